// What an error report shows by severity, and the report on a stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ADMPRO.h"

namespace {

TEST(AdmErrors, TitleAndSymbolBySeverity)
{
    // The last two rows sit just outside the known range of 0 to 4, one on each side, and must
    // give a null title and the empty symbol.
    struct Case {
        std::int16_t severity;
        const char *title;
        MsgBoxSymbol symbol;
    };
    const Case cases[] = {
        {0, "Tolmo Information", MsgBoxSymTinformation},
        {1, "Tolmo Warning", MsgBoxSymTwarning},
        {2, "Serious Tolmo Error", MsgBoxSymTerror},
        {3, "Critical Tolmo Error", MsgBoxSymTerror},
        {4, "Fatal Tolmo Error", MsgBoxSymTerror},
        {5, nullptr, MsgBoxSymTnone},
        {-1, nullptr, MsgBoxSymTnone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.severity);
        // EXPECT_STREQ compares the characters, not the pointers, and accepts a null title only
        // where null is expected.
        EXPECT_STREQ(AdmErrorTitle(c.severity), c.title);
        EXPECT_EQ(AdmErrorSymbol(c.severity), c.symbol);
    }
}

// Returns exactly what one report writes, and expects RtnOk even for a severity that writes
// nothing.
std::string written(const char *text, std::int16_t severity)
{
    char *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *stream = open_memstream(&buffer, &size);
    EXPECT_EQ(AdmWriteError(text, severity, stream), RtnOk);
    // Closing flushes the stream and brings buffer and size up to date, so it must come before the
    // string is built. The buffer outlives the stream and stays the caller's to free.
    std::fclose(stream);
    std::string result(buffer, size);
    std::free(buffer);
    return result;
}

TEST(AdmErrors, StreamReportCarriesTitleAndText)
{
    EXPECT_EQ(written("Database not found", AdmSevSerious), "Serious Tolmo Error: Database not found\n");
    EXPECT_EQ(written("Emergency!  Out of memory!  Get out quick!", AdmSevWarning),
              "Tolmo Warning: Emergency!  Out of memory!  Get out quick!\n");
    EXPECT_EQ(written(nullptr, AdmSevInformation), "Tolmo Information: \n");
    EXPECT_EQ(written("ignored", 5), "") << "other severities show nothing";
    EXPECT_EQ(written("x", AdmSevFatal), "Fatal Tolmo Error: x\n") << "the caller ends the process";
}

}  // namespace
