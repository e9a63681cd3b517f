// ADMERR.cpp: what an error report shows for each severity, and the report written to a
// stream for programs without a screen. The hook AdmTolmoError itself belongs to each
// host program.
#include <cstdio>

#include "ADMPRO.h"

namespace {

struct SeverityRow {
    std::int16_t severity;
    const char *title;
    MsgBoxSymbol symbol;
};

constexpr SeverityRow severityRows[] = {
    {AdmSevInformation, "Tolmo Information", MsgBoxSymTinformation},
    {AdmSevWarning, "Tolmo Warning", MsgBoxSymTwarning},
    {AdmSevSerious, "Serious Tolmo Error", MsgBoxSymTerror},
    {AdmSevCritical, "Critical Tolmo Error", MsgBoxSymTerror},
    {AdmSevFatal, "Fatal Tolmo Error", MsgBoxSymTerror},
};

const SeverityRow *findSeverity(std::int16_t severity)
{
    for (const SeverityRow &row : severityRows) {
        if (row.severity == severity)
            return &row;
    }
    return nullptr;
}

}  // namespace

const char *AdmErrorTitle(std::int16_t severity)
{
    const SeverityRow *row = findSeverity(severity);
    return row ? row->title : nullptr;
}

MsgBoxSymbol AdmErrorSymbol(std::int16_t severity)
{
    const SeverityRow *row = findSeverity(severity);
    return row ? row->symbol : MsgBoxSymTnone;
}

RtnStatus AdmWriteError(const char *text, std::int16_t severity, std::FILE *stream)
{
    const char *title = AdmErrorTitle(severity);
    if (!title)
        return RtnOk;
    std::FILE *out = stream ? stream : stderr;
    std::fprintf(out, "%s: %s\n", title, text ? text : "");
    std::fflush(out);
    return RtnOk;
}
