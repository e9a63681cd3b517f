// DEMOFUNC.cpp: the demo's C function "Invert", its C variable "Value", and the
// registration of the demo's tables.
//
// State: Value, the host's memory behind the C variable; only "Invert" and the resources
// (through the C variable) change it.
#include <charconv>
#include <cmath>
#include <cstring>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "TOLMODEMO.h"

double Value = 0.0;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A whole text as a decimal number: blanks around it, an optional sign; false for
// anything else, including texts that only begin with a number.
bool readDecimal(const char *text, double *value)
{
    const char *begin = text;
    const char *end = text + std::strlen(text);
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    if (begin < end && *begin == '+')
        ++begin;
    if (begin == end)
        return false;
    const auto [stop, error] = std::from_chars(begin, end, *value, std::chars_format::general);
    return error == std::errc() && stop == end;
}

}  // namespace

void *Invert(ArgsList args)
{
    if (!args || MemListCount(args) != 1 || !args[0])
        return nullptr;
    double x = 0.0;
    if (!readDecimal(args[0], &x) || !std::isfinite(x) || x == 0.0)
        return nullptr;
    const double result = 1.0 / x;
    if (!std::isfinite(result))
        return nullptr;
    Value = result;
    return &Value;
}

const DEMOCFUNCROW DemoCFuncTable[] = {
    {"Invert", Invert, DataTdouble},
    {nullptr, nullptr, DataTnone},
};

RtnStatus DemoRegisterCFunctions(const DEMOCFUNCROW *table)
{
    for (const DEMOCFUNCROW *row = table; row && row->name; ++row)
        ActRegisterCFunction(row->name, row->function, row->type);
    return RtnOk;
}
