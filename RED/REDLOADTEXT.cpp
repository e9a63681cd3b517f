// REDLOADTEXT.cpp: the texts that the editor's loaders and savers share: the names of the
// editor's variables, the reference test, the display form of value strings and target
// strings, the backslash forms of multi-line texts, and small copy and table helpers.
//
// A value string is a variable reference unless it begins with the literal marker. The
// editor never shows the marker; it quotes a literal only where the bare text would read
// as a reference, and the savers read a quoted text back as a literal. Both directions
// rest on one test, REdCheckIfGuiVar, so that they cannot disagree.
//
// State: the system class of the action editor's object (REdActCurrentSysClass), which the
// action editor sets and the target loaders read.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "MEMPRO.h"
#include "RED.h"
#include "RED_LOC.h"
#include "VARPRO.h"

SHORT REdActCurrentSysClass = 0;

namespace {

// Characters that the name part of a reference cannot hold.
constexpr std::string_view NameForbidden = " #&'*+,-./:;<=>?@[\\]`{|}~";
static_assert(NameForbidden.size() == 25);
// Only this much of a text is taken as its name part.
constexpr std::size_t NamePartChars = 127;

String newString(std::string_view text)
{
    auto *copy = static_cast<String>(MemMalloc(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// Frees a String that a helper took over (never the shared empty text).
void freeTaken(String text, SHORT flag)
{
    if (flag && text)
        MemFree(text);
}

}  // namespace

// ==== The kinds of variable references ====================================================

namespace {
constexpr TypeTableEntry VarKindRows[] = {
    {"[None]", -1},  {"GUI", VarTgui},       {"C", VarTc},       {"TOLMO Database", VarTdb}, {"Property", VarTproperty},
    {"Profile", VarTprofile}, {"User Defined", VarTuser}, {"ORACLE", VarTuser}, {"Constant", -1},
    {REdVarKindDde, VarTdde}, {"", TblEndType},
};

// The dialog stores row indexes of REdVarTypeTable: the rows it shares must stay equal.
consteval bool kindTableExtendsTypeTable()
{
    std::size_t rows = std::size(REdVarTypeTable) - 1;
    for (std::size_t r = 0; r < rows; r++)
        if (std::string_view(REdVarTypeTable[r].name) != VarKindRows[r].name ||
            REdVarTypeTable[r].type != VarKindRows[r].type)
            return false;
    return std::size(VarKindRows) == std::size(REdVarTypeTable) + 1;
}
static_assert(kindTableExtendsTypeTable());
}  // namespace

const TypeTableEntry *const REdVarKindTable = VarKindRows;

// ==== Names of the editor's variables ======================================================

std::string REdVarName(const char *base, char kind, HandleType w, SHORT i, SHORT k)
{
    std::string name = base ? base : "";
    name += kind;
    name += '(';
    name += std::to_string(w);
    if (i >= 0)
        name += ',' + std::to_string(i);
    if (k >= 0)
        name += ',' + std::to_string(k);
    name += ')';
    return name;
}

std::string REdCountName(const char *base, HandleType w, SHORT i)
{
    std::string name = base ? base : "";
    name += "Count%(" + std::to_string(w);
    if (i >= 0)
        name += ',' + std::to_string(i);
    name += ')';
    return name;
}

// ==== GUI variable access ===================================================================

RtnStatus redPutText(const std::string &name, const char *text)
{
    const char *value = text ? text : "";
    return VarModifyGuiVariable(name.c_str(), nullptr, DataTstring, &value);
}

RtnStatus redPutText(const std::string &name, const std::string &text) { return redPutText(name, text.c_str()); }

RtnStatus redPutLong(const std::string &name, LONG value)
{
    return VarModifyGuiVariable(name.c_str(), nullptr, DataTlong, &value);
}

bool redGetText(const std::string &name, std::string *text)
{
    String value = nullptr;
    bool set = VarRetrieveGuiVariable(name.c_str(), nullptr, DataTstring, &value, 0) == RtnOk;
    text->assign(set && value ? value : "");
    MemFree(value);
    return set;
}

bool redGetLong(const std::string &name, LONG *value)
{
    *value = 0;
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTlong, value, 0) == RtnOk)
        return true;
    *value = 0;
    return false;
}

bool redReadDecimal(std::string_view text, LONG low, LONG high, LONG *value)
{
    *value = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    long long number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return false;
    *value = static_cast<LONG>(number);
    return true;
}

// ==== Reference test and display forms ======================================================

SHORT REdCheckIfGuiVar(const char *text)
{
    if (!text || !*text)
        return 0;
    std::string_view t(text);
    if (t.find_first_of("!$%") == std::string_view::npos)
        return 0;
    if (std::string_view(")%$!").find(t.back()) == std::string_view::npos)
        return 0;
    long balance = 0;
    for (char c : t)
        balance += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (balance != 0)
        return 0;
    std::string_view name = t.substr(0, std::min(t.size(), NamePartChars));
    name = name.substr(0, name.find('('));
    return name.find_first_of(NameForbidden) == std::string_view::npos ? 1 : 0;
}

std::string REdDisplayValue(const char *value)
{
    if (!value)
        return {};
    if (*value != REdLiteralMarker)
        return value;
    const char *rest = value + 1;
    if (REdCheckIfGuiVar(rest))
        return std::string(1, REdLiteralMarker) + rest + REdLiteralMarker;
    return rest;
}

std::string REdDisplayTarget(const TARGETIDREC &id)
{
    if (!id.string)
        return {};
    if (id.status & TargetFvalue)
        return REdDisplayValue(id.string);
    return REdDisplayValue((std::string(1, REdLiteralMarker) + id.string).c_str());
}

// ==== Backslash forms =======================================================================

String REdUnescapeString(const char *text)
{
    if (!text)
        return nullptr;
    std::string_view in(text);
    std::string out;
    out.reserve(2 * in.size());
    for (std::size_t n = 0; n < in.size(); n++) {
        char c = in[n];
        if (n == 0) {
            out += c;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    return newString(out);
}

String REdEscapeString(String text)
{
    if (!text)
        return nullptr;
    std::string_view in(text);
    std::string out;
    out.reserve(in.size());
    for (std::size_t n = 0; n < in.size(); n++) {
        char c = in[n];
        if (n > 0 && c == '\\' && n + 1 < in.size()) {
            char next = in[n + 1];
            char plain = next == '"' ? '"' : next == '\\' ? '\\' : next == 't' ? '\t' : next == 'n' ? '\n' : 0;
            if (plain) {
                out += plain;
                n++;
                continue;
            }
        }
        out += c;
    }
    MemFree(text);
    return newString(out);
}

// ==== Copies and tables =====================================================================

String makeQuoteString(String text, SHORT flag)
{
    if (!text)
        return nullptr;
    String copy = newString(std::string(1, REdLiteralMarker) + text);
    freeTaken(text, flag);
    return copy;
}

String makeNoQuoteString(String text, SHORT flag)
{
    if (!text)
        return nullptr;
    String copy = MemStrDup(*text == REdLiteralMarker ? text + 1 : text);
    freeTaken(text, flag);
    return copy;
}

String makeString(String text, SHORT flag)
{
    if (!text)
        return nullptr;
    String copy = MemStrDup(text);
    freeTaken(text, flag);
    return copy;
}

RtnStatus getTypeTableEntryName(const TypeTableEntry *table, SHORT value, SHORT skipChars, String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    const char *name = DbgTypeName(table, value, skipChars > 0 ? static_cast<std::size_t>(skipChars) : 0);
    if (!name)
        return RtnError;
    *text = MemStrDup(name);
    return RtnOk;
}

RtnStatus getTypeTableEntryValue(const TypeTableEntry *table, const char *text, SHORT skipChars, SHORT *value)
{
    if (!value)
        return RtnError;
    *value = 0;
    if (!text)
        return RtnError;
    MemIndex row = DbgTypeRowByName(table, text, skipChars > 0 ? static_cast<std::size_t>(skipChars) : 0);
    if (row < 0)
        return RtnError;
    *value = table[row].type;
    return RtnOk;
}
