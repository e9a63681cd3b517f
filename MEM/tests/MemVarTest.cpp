// Typed values: formatting, conversion, clearing and list conversion; formats from outside.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MEMPRO.h"

namespace {

// One typed value and its storage.
struct Val {
    // Selects the member that ptr() hands out. The other members have default initialisers, so
    // Val{DataTshort} sets the type and leaves the rest zero or null.
    std::int16_t type;
    std::int16_t s = 0;
    std::int32_t l = 0;
    float f = 0;
    double d = 0;
    unsigned char c = 0;
    const char *text = nullptr;  // type 1: the String; type 11: the buffer's text
    char array[64] = {};

    // Gives the address in the form the tested calls take for each type: for a String the address
    // of the pointer, for a character array the first character itself. Records and unknown types
    // get the address of l, so a call that refuses them does so because of the type and not
    // because of a null pointer.
    const void *ptr() const
    {
        switch (type) {
        case DataTshort: return &s;
        case DataTlong: return &l;
        case DataTfloat: return &f;
        case DataTdouble: return &d;
        case DataTchar: return &c;
        case DataTstring: return &text;
        case DataTchararray: return array;
        default: return &l;
        }
    }
};

Val Short(std::int16_t v) { Val x{DataTshort}; x.s = v; return x; }
Val Long(std::int32_t v) { Val x{DataTlong}; x.l = v; return x; }
Val Float(float v) { Val x{DataTfloat}; x.f = v; return x; }
Val Double(double v) { Val x{DataTdouble}; x.d = v; return x; }
Val Char(unsigned char v) { Val x{DataTchar}; x.c = v; return x; }
Val Text(const char *v) { Val x{DataTstring}; x.text = v; return x; }
Val Array(const char *v)
{
    Val x{DataTchararray};
    // Copies at most 63 characters. The array starts zeroed, so the last byte stays '\0' even when
    // v is longer and gets cut.
    std::strncpy(x.array, v, sizeof x.array - 1);
    return x;
}
Val Record() { return Val{DataTrecord}; }

// The text VarFormatString makes, or nothing when it fails.
std::optional<std::string> format(const Val &v, const char *fmt)
{
    String text = NULL_CHARARRAY + 0;  // must be replaced
    RtnStatus rc = VarFormatString(v.type, v.ptr(), fmt, &text);
    if (rc != RtnOk) {
        // A failed call must also overwrite the place for the result: the value preset above may
        // not survive.
        EXPECT_EQ(text, nullptr);
        return std::nullopt;
    }
    EXPECT_NE(text, nullptr);
    if (!text)
        return std::nullopt;
    // The result is allocated for the caller, so it is copied into a std::string before it is
    // freed.
    std::string out = text;
    MemFree(text);
    return out;
}

struct FormatCase {
    Val value;
    const char *format;
    // No value means that the call must fail and leave a null text.
    std::optional<std::string> expected;
};

void runFormatCases(const std::vector<FormatCase> &cases)
{
    for (const FormatCase &c : cases) {
        // The cases share one assertion, so the trace tells which row failed.
        SCOPED_TRACE(testing::Message() << "type " << c.value.type << " format \""
                                        << (c.format ? c.format : "(null)") << "\"");
        EXPECT_EQ(format(c.value, c.format), c.expected);
    }
}

const std::nullopt_t fails = std::nullopt;

TEST(VarFormatString, WithoutAFormat)
{
    // A null and an empty format mean the same. Floating values come out with six significant
    // digits, as %g prints them: 1234567.0 becomes 1.23457e+06. A null String and a record have no
    // text and fail.
    runFormatCases({
        {Short(-5), nullptr, "-5"},
        {Long(100000), "", "100000"},
        {Float(0.1f), nullptr, "0.1"},
        {Double(0.1), nullptr, "0.1"},
        {Double(1234567.0), nullptr, "1.23457e+06"},
        {Double(-0.0001), nullptr, "-0.0001"},
        {Char('A'), nullptr, "A"},
        {Text("hello"), nullptr, "hello"},
        {Array("inline"), nullptr, "inline"},
        {Text(nullptr), nullptr, fails},
        {Record(), nullptr, fails},
    });
}

// The value is first converted to the class the format asks for and then printed, so the same
// value can give different texts. The class is short or float unless the letter l occurs somewhere
// in the format, which makes it long or double.
TEST(VarFormatString, ClassComesFromTheFirstPercentAndTheLetterL)
{
    // 100000 is 0x186A0; its low 16 bits, 0x86A0, read as a signed short give -31072. In the same
    // way the text 70000 gives 70000 - 65536 = 4464 under %d. The float class turns 1e300 into
    // inf, while the long class stops 1e12 at 2147483647. Texts are parsed up to the first
    // character that does not fit, so "  42abc" gives 42. Under %s a number first takes its
    // default text and is then padded or cut like any other text.
    runFormatCases({
        {Long(100000), "%d", "-31072"},  // the short class takes 16 bits
        {Long(100000), "%ld", "100000"},
        {Long(100000), "%d files", "100000 files"},  // the "l" of "files"
        {Long(100000), "%hd", "-31072"},
        {Long(-1), "%lx", "ffffffff"},  // our long is 32 bits
        {Long(-1), "%lu", "4294967295"},
        {Short(-1), "%x", "ffffffff"},
        {Short(-1), "%hx", "ffff"},
        {Short(8), "%#o", "010"},
        {Short(42), "%+05d", "+0042"},
        {Short(42), "[%-4d]", "[42  ]"},
        {Double(3.14159), "%5.2f", " 3.14"},
        {Double(0.1), "%.10g", "0.1000000015"},  // float class: single precision
        {Double(0.1), "%.10lg", "0.1"},
        {Double(1e300), "%g", "inf"},
        {Float(2.9f), "%d", "2"},
        {Float(-2.9f), "%d", "-2"},
        {Double(1e12), "%ld", "2147483647"},
        {Char(200), "%d", "200"},
        {Char('z'), "%s", "z"},
        {Short(65), "%c", "A"},
        {Long(0x141), "%c", "A"},  // the low byte
        {Short(42), "%s", "42"},
        {Double(2.5), "%5s", "  2.5"},
        {Float(0.1f), "<%s>", "<0.1>"},
        {Text("  42abc"), "%d", "42"},
        {Text("70000"), "%d", "4464"},
        {Text("70000"), "%ld", "70000"},
        {Text("1.5e1"), "%f", "15.000000"},
        {Text("xyz"), "%c", "x"},
        {Text("abc"), "%.2s|%%", "ab|%"},
        {Array("12"), "%03d", "012"},
        {Text(nullptr), "%d", fails},
        {Text(nullptr), "%s", fails},
        {Record(), "%d", fails},
    });
}

TEST(VarFormatString, FormatsWithoutAConversion)
{
    // Without a conversion the value is never needed, so a null text and a record succeed here
    // although they fail with %d. A %% is literal text: it prints one percent sign, and the %d
    // after it in the last row is still converted.
    runFormatCases({
        {Long(7), "Total", "Total"},
        {Text(nullptr), "Total", "Total"},  // whatever the value
        {Record(), "Total", "Total"},
        {Long(7), "100%%", "100%"},
        {Long(7), "%%d", "%d"},
        {Short(5), "100%% %d", "100% 5"},
    });
}

TEST(VarFormatString, EmptyTextGivesTheSharedEmptyTextOnlyWithoutAFormat)
{
    Val empty = Text("");
    String text = nullptr;
    ASSERT_EQ(VarFormatString(DataTstring, empty.ptr(), nullptr, &text), RtnOk);
    // Compares addresses, not characters: the result is the shared constant itself. No allocation
    // stands behind it, so these first two results are not freed.
    EXPECT_EQ(text, NULL_CHARARRAY);
    Val emptyArray = Array("");
    ASSERT_EQ(VarFormatString(DataTchararray, emptyArray.ptr(), "", &text), RtnOk);
    EXPECT_EQ(text, NULL_CHARARRAY);
    ASSERT_EQ(VarFormatString(DataTstring, empty.ptr(), "%s", &text), RtnOk);
    // With a format even an empty result is a fresh allocation, which the caller has to free.
    EXPECT_NE(text, NULL_CHARARRAY);
    EXPECT_STREQ(text, "");
    MemFree(text);
}

TEST(VarFormatString, MissingPlacesFail)
{
    Val v = Short(1);
    EXPECT_EQ(VarFormatString(DataTshort, v.ptr(), "%d", nullptr), RtnError);
    String text = NULL_CHARARRAY;
    // A null value fails like a bad format does, and the result place is still set to null.
    EXPECT_EQ(VarFormatString(DataTshort, nullptr, "%d", &text), RtnError);
    EXPECT_EQ(text, nullptr);
}

// Formats come from resources: none of these may read or write past the value or the
// buffer, whatever they say.
TEST(VarFormatString, HostileFormatsFailCleanly)
{
    // One value is passed, so a second conversion, a * or a positional argument cannot be served.
    // %n would write through the value, and the remaining entries are incomplete, of an
    // unsupported kind or too wide. A width or precision of 10000 is refused here, while
    // LongResultsAreWhole needs 4096 to work.
    const char *formats[] = {
        "%n",     "%d%n",   "%hn",    "%*d",     "%.*f",   "%-*s",   "%d %s", "%s%s", "%d%d",
        "%s %c",  "%10000d", "%.10000f", "%99999999999999d", "%",   "abc%",  "%q",   "%p",
        "%a",     "%'d",    "%1$d",   "%ls %n",  "%jd",    "%zd",    "%lld %d", "%5",
    };
    for (const char *f : formats) {
        // An integer, a text, a double and a character are tried with each format, so that the
        // refusal does not depend on the class of the value.
        for (const Val &v : {Short(1), Text("text"), Double(1.5), Char('c')}) {
            SCOPED_TRACE(testing::Message() << "format \"" << f << "\" type " << v.type);
            EXPECT_EQ(format(v, f), fails);
        }
    }
    // A conversion that does not fit the class of the first "%" is refused too.
    EXPECT_EQ(format(Short(1), "%% of %s"), fails);
}

// Addresses are wider than the framework's long: an integer format prints the whole
// address whatever its size modifier; a text format takes the decimal text.
TEST(VarFormatAddress, IntegerFormatsPrintTheWholeAddress)
{
    // This address needs 47 bits. Cut to 32 bits it would lose its upper part, 0x7F12, and print
    // as ABCD5678.
    const void *address = reinterpret_cast<const void *>(std::uintptr_t{0x7F12ABCD5678});
    // The width is a minimum: %08lX still prints twelve digits, while %016lx pads the same twelve
    // with four zeros. A precision on %s cuts the decimal text, so %.4s leaves 1397.
    const struct {
        const char *format;
        std::optional<std::string> text;
    } cases[] = {
        {nullptr, "139718168499832"},
        {"", "139718168499832"},
        {"%08lX", "7F12ABCD5678"},
        {"0x%016lx", "0x00007f12abcd5678"},
        {"%hX", "7F12ABCD5678"},
        {"%d", "139718168499832"},
        {"%lu!", "139718168499832!"},
        {"<%s>", "<139718168499832>"},
        {"%.4s", "1397"},
        {"[%%]", "[%]"},
        {"%n", std::nullopt},
        {"%x%x", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format ? c.format : "(null)");
        String text = nullptr;
        RtnStatus status = VarFormatAddress(address, c.format, &text);
        if (!c.text) {
            EXPECT_EQ(status, RtnError);
            continue;
        }
        ASSERT_EQ(status, RtnOk);
        EXPECT_EQ(text, *c.text);
        MemFree(text);
    }
    String text = nullptr;
    // A null address is an ordinary value here and prints as zero. VarFormatString, in contrast,
    // takes a null pointer as a missing value and fails.
    ASSERT_EQ(VarFormatAddress(nullptr, "%04X", &text), RtnOk);
    EXPECT_STREQ(text, "0000");
    MemFree(text);
    EXPECT_EQ(VarFormatAddress(address, "%d", nullptr), RtnError);
}

TEST(VarFormatString, LongResultsAreWhole)
{
    // Results longer than a few thousand characters must arrive uncut. A width of 4096 gives 4095
    // spaces and the digit; a precision of 4096 gives "1." and 4096 decimals, 4098 characters in
    // total.
    EXPECT_EQ(format(Short(7), "%4096d"), std::string(4095, ' ') + "7");
    EXPECT_EQ(format(Double(1.0), "%.4096f")->size(), 4098u);
    EXPECT_EQ(format(Text("abc"), "%-300s|"), "abc" + std::string(297, ' ') + "|");

    // At 5000 characters the text exceeds the widest field tried above: the limit on widths and
    // precisions does not limit the length of a text.
    std::string longText(5000, 'x');
    Val v = Text(longText.c_str());
    EXPECT_EQ(format(v, "%s"), longText);
    EXPECT_EQ(format(v, nullptr), longText);
    EXPECT_EQ(format(v, "%.3s"), "xxx");

    // The literal parts on both sides of the conversion are long too. The %%%d in the middle reads
    // as a literal percent sign followed by %d, hence "%-3".
    std::string longFormat = std::string(2500, 'a') + "%%%d" + std::string(2500, 'b');
    EXPECT_EQ(format(Short(-3), longFormat.c_str()), std::string(2500, 'a') + "%-3" + std::string(2500, 'b'));
    std::string literal(5000, 'z');
    EXPECT_EQ(format(Short(1), literal.c_str()), literal);
}

TEST(VarFormatString, NumbersIgnoreTheUserLocale)
{
    const char *previous = std::setlocale(LC_ALL, nullptr);
    // A later setlocale may overwrite the string that the earlier call returned, so the name is
    // copied before the locale is switched.
    std::string saved = previous ? previous : "C";
    bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#ifdef TOLMO_TEST_LOCPATH
    if (!switched) {
        // The copy compiled into the build tree.
        setenv("LOCPATH", TOLMO_TEST_LOCPATH, 1);
        // Tries again now that LOCPATH tells the C library where to look for locale data.
        switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
#endif
    // Where the locale uses a point anyway, the checks below would pass without proving anything.
    // Skipping needs no restore, because a failed setlocale leaves the locale as it was.
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");  // the locale is in force
    runFormatCases({
        {Double(0.5), "%f", "0.500000"},
        {Double(0.5), nullptr, "0.5"},
        {Text("1.5"), "%lg", "1.5"},
    });
    // The opposite direction: under this locale strtod would stop at the point and give 2 instead
    // of 2.25.
    double d = 0;
    Val text = Text("2.25");
    EXPECT_EQ(VarCopyMemoryVariable(DataTstring, text.ptr(), nullptr, DataTdouble, &d, 0), RtnOk);
    EXPECT_EQ(d, 2.25);
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

// ---- Copies ---------------------------------------------------------------------------

TEST(VarCopyMemoryVariable, IntoNumbers)
{
    struct Case {
        Val value;
        std::int16_t dstType;
        // A double holds each 16-bit, 32-bit and float value exactly, so one field serves for the
        // different target types.
        double expected;
    };
    const double intMax = std::numeric_limits<std::int32_t>::max();
    // A text gives the number at its start, after blanks: "-12.5e-1x" is -1.25, and "0x10" stops
    // at the x and gives 0. A character target takes the first character instead, here the blank.
    // Long targets stop at their limits, short ones keep the low 16 bits, and fractions are cut
    // towards zero. 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216; a
    // double keeps it.
    const Case cases[] = {
        {Text("  42abc"), DataTlong, 42},
        {Text("  42abc"), DataTchar, ' '},
        {Text("  42abc"), DataTshort, 42},
        {Text("  42abc"), DataTdouble, 42},
        {Text("-12.5e-1x"), DataTdouble, -1.25},
        {Text("+7"), DataTlong, 7},
        {Text("1e3"), DataTfloat, 1000},
        {Text("0x10"), DataTlong, 0},
        {Text("0x10"), DataTdouble, 0},  // no hexadecimal
        {Text("inf"), DataTdouble, 0},
        {Text("abc"), DataTshort, 0},
        {Text("70000"), DataTshort, 4464},
        {Text("99999999999"), DataTlong, intMax},
        {Text("-99999999999"), DataTlong, -intMax - 1},
        {Array("3.5"), DataTdouble, 3.5},
        {Float(2.9f), DataTshort, 2},
        {Float(-2.9f), DataTshort, -2},
        {Float(2.9f), DataTlong, 2},
        {Float(66.7f), DataTchar, 66},
        {Float(0.1f), DataTdouble, static_cast<double>(0.1f)},
        {Long(100000), DataTshort, -31072},
        {Long(100000), DataTchar, 0xA0},
        {Long(16777217), DataTfloat, 16777216},
        {Char(200), DataTshort, 200},
        {Char(200), DataTlong, 200},
        {Short(-2), DataTlong, -2},
        // Doubles and longs keep their value in a double.
        {Double(0.1), DataTdouble, 0.1},
        {Long(16777217), DataTdouble, 16777217},
        {Double(16777217.0), DataTlong, 16777217},
        {Double(0.1), DataTfloat, static_cast<double>(0.1f)},
        {Double(1e300), DataTlong, intMax},
        {Double(std::nan("")), DataTlong, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "from type " << c.value.type << " to " << c.dstType);
        Val out{c.dstType};
        // No row expects 77, so a copy that reports success without writing is noticed.
        out.s = 77, out.l = 77, out.f = 77, out.d = 77, out.c = 77;
        void *dst = const_cast<void *>(out.ptr());
        // The format plays no part when the target is a number, and neither does the length, which
        // is 0 here.
        ASSERT_EQ(VarCopyMemoryVariable(c.value.type, c.value.ptr(), "ignored %s", c.dstType, dst, 0), RtnOk);
        double got = c.dstType == DataTshort  ? out.s
                     : c.dstType == DataTlong ? out.l
                     : c.dstType == DataTfloat ? out.f
                     : c.dstType == DataTdouble ? out.d
                                                : out.c;
        EXPECT_EQ(got, c.expected);
    }
    float f = 0;
    Val huge = Double(1e300);
    // A float target overflows to infinity, whereas the long target above stops at its limit.
    EXPECT_EQ(VarCopyMemoryVariable(DataTdouble, huge.ptr(), nullptr, DataTfloat, &f, 0), RtnOk);
    EXPECT_TRUE(std::isinf(f));
}

TEST(VarCopyMemoryVariable, IntoTexts)
{
    String text = nullptr;
    Val five = Short(5);
    ASSERT_EQ(VarCopyMemoryVariable(DataTshort, five.ptr(), "%03d", DataTstring, &text, 0), RtnOk);
    EXPECT_STREQ(text, "005");
    MemFree(text);

    struct Case {
        Val value;
        const char *format;
        // The size of the target buffer in bytes, with room for the terminator: length 4 keeps
        // "abc" of "abcde", and length 1 leaves just the empty text.
        std::int16_t length;
        const char *expected;
    };
    const Case cases[] = {
        {Text("abcde"), nullptr, 4, "abc"},
        {Text("ab"), nullptr, 4, "ab"},
        {Short(5), "%03d", 3, "00"},
        {Text(""), nullptr, 4, ""},
        {Double(0.25), nullptr, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        char buffer[8];
        // The buffer is larger than the lengths in the table, so there is always a '#' behind the
        // target that an overrun would destroy. For "ab" with length 4, bytes 2 and 3 must be zero
        // and byte 4 still '#'.
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(VarCopyMemoryVariable(c.value.type, c.value.ptr(), c.format, DataTchararray, buffer, c.length), RtnOk);
        EXPECT_STREQ(buffer, c.expected);
        for (int i = static_cast<int>(std::strlen(c.expected)); i < c.length; ++i)
            EXPECT_EQ(buffer[i], '\0');  // padded
        EXPECT_EQ(buffer[c.length], '#');  // nothing past the length
    }
}

TEST(VarCopyMemoryVariable, FailuresLeaveTheEmptyValue)
{
    // 77 is set again before each call, since a failure has to write the empty value and not
    // merely leave the old one in place.
    std::int32_t l = 77;
    Val nullText = Text(nullptr);
    EXPECT_EQ(VarCopyMemoryVariable(DataTstring, nullText.ptr(), nullptr, DataTlong, &l, 0), RtnError);
    EXPECT_EQ(l, 0);
    l = 77;
    Val record = Record();
    EXPECT_EQ(VarCopyMemoryVariable(DataTrecord, record.ptr(), nullptr, DataTlong, &l, 0), RtnError);
    EXPECT_EQ(l, 0);
    l = 77;
    EXPECT_EQ(VarCopyMemoryVariable(DataTlong, nullptr, nullptr, DataTlong, &l, 0), RtnError);
    EXPECT_EQ(l, 0);

    String text = NULL_CHARARRAY;
    EXPECT_EQ(VarCopyMemoryVariable(DataTstring, nullText.ptr(), "%s", DataTstring, &text, 0), RtnError);
    EXPECT_EQ(text, nullptr);
    char buffer[4] = "xyz";
    Val v = Short(1);
    // The refused format empties the buffer; the old text must not pass for a result.
    EXPECT_EQ(VarCopyMemoryVariable(DataTshort, v.ptr(), "%n", DataTchararray, buffer, 4), RtnError);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "xyz");
    // With length 0 there is no room even for a terminator, so the call fails without writing.
    EXPECT_EQ(VarCopyMemoryVariable(DataTshort, v.ptr(), nullptr, DataTchararray, buffer, 0), RtnError);
    EXPECT_STREQ(buffer, "xyz");  // a zero-length buffer is not touched
    std::int32_t record9[2] = {5, 5};
    EXPECT_EQ(VarCopyMemoryVariable(DataTshort, v.ptr(), nullptr, DataTrecord, record9, 8), RtnError);
    EXPECT_EQ(VarCopyMemoryVariable(DataTshort, v.ptr(), nullptr, DataTlong, nullptr, 0), RtnError);
}

TEST(VarNullifyMemoryVariable, EachTypeGetsItsEmptyValue)
{
    // The type is not used in this test: the members are passed directly, each with its own type
    // code.
    Val v{0};
    // Each member starts out non-empty, so that a call that does nothing is noticed.
    v.s = 1, v.l = 1, v.f = 1, v.d = 1, v.c = 1, v.text = "x", v.array[0] = 'x';
    void *pointer = &v;
    VarNullifyMemoryVariable(DataTstring, &v.text);
    VarNullifyMemoryVariable(DataTpointer, &pointer);
    VarNullifyMemoryVariable(DataTshort, &v.s);
    VarNullifyMemoryVariable(DataTlong, &v.l);
    VarNullifyMemoryVariable(DataTfloat, &v.f);
    VarNullifyMemoryVariable(DataTdouble, &v.d);
    VarNullifyMemoryVariable(DataTchar, &v.c);
    VarNullifyMemoryVariable(DataTchararray, v.array);
    EXPECT_EQ(v.text, nullptr);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(v.s, 0);
    EXPECT_EQ(v.l, 0);
    EXPECT_EQ(v.f, 0.0f);
    EXPECT_EQ(v.d, 0.0);
    EXPECT_EQ(v.c, 0);
    EXPECT_EQ(v.array[0], '\0');
    // The function gets no length, so it cannot know how much of a record to clear. It leaves
    // records alone, and type code 3 as well.
    std::int32_t untouched = 5;
    VarNullifyMemoryVariable(DataTrecord, &untouched);
    VarNullifyMemoryVariable(3, &untouched);
    EXPECT_EQ(untouched, 5);
    // A null place has to be tolerated; getting past this call is the whole check.
    VarNullifyMemoryVariable(DataTlong, nullptr);
}

// ---- Lists ------------------------------------------------------------------------------

std::vector<std::string> texts(const String *list)
{
    std::vector<std::string> out;
    // Null elements get a text of their own, so that a comparison can tell them from empty ones.
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        out.push_back(list[i] ? list[i] : "(null)");
    return out;
}

// Builds a list that the caller releases with MemListFree. Insertion takes the address of the list
// pointer because the list may move as it grows.
std::int32_t *longList(std::initializer_list<std::int32_t> values)
{
    auto *list = static_cast<std::int32_t *>(MemListMalloc(DataTlong, 0, 0));
    for (std::int32_t v : values)
        MemListInsert(&list, MemListMaxEntries, &v);
    return list;
}

TEST(VarCopyMemList, RangesAreClamped)
{
    struct Case {
        MemIndex first, last;
        std::vector<std::string> expected;
    };
    // The first index is brought into range before the last one is compared with it. In {7, 1}
    // first becomes 2, the last element; last is then below it and becomes 2 too, which gives "3".
    const Case cases[] = {
        {-5, 1000, {"1", "2", "3"}},
        {1, 0, {"2"}},  // a last below first becomes first
        {7, 1, {"3"}},  // a first past the count becomes the last element
        {0, 1, {"1", "2"}},
    };
    std::int32_t *list = longList({1, 2, 3});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        String *copy = nullptr;
        ASSERT_EQ(VarCopyMemList(list, c.first, c.last, nullptr, DataTstring, &copy, 0), RtnOk);
        EXPECT_EQ(texts(copy), c.expected);
        EXPECT_EQ(MemListHeader(copy)->type, DataTstring);
        // Frees the element texts along with the list. Lists of plain numbers take MemListFree
        // instead.
        MemListFreeFree(copy);
    }
    MemListFree(list);
}

TEST(VarCopyMemList, ConvertsEveryElementAndKeepsFailuresEmpty)
{
    auto *source = static_cast<String *>(MemListMalloc(DataTstring, 0, 0));
    for (const char *t : std::initializer_list<const char *>{" 12", "", nullptr, "4.75"}) {
        // The list owns its texts, as MemListFreeFree releases them at the end, so each literal is
        // duplicated. The null stays a null element.
        String copy = t ? MemStrDup(t) : nullptr;
        MemListInsert(&source, MemListMaxEntries, &copy);
    }
    std::int16_t *numbers = nullptr;
    // An element that cannot be converted does not fail the call or shift the others: the null
    // text leaves 0 in its own place.
    ASSERT_EQ(VarCopyMemList(source, 0, 3, nullptr, DataTshort, &numbers, 0), RtnOk);
    ASSERT_EQ(MemListCount(numbers), 4);
    EXPECT_EQ(std::vector<int>(numbers, numbers + 4), (std::vector<int>{12, 0, 0, 4}));
    MemListFree(numbers);

    // The empty text comes back shared; the list frees safely.
    String *copies = nullptr;
    ASSERT_EQ(VarCopyMemList(source, 0, 3, nullptr, DataTstring, &copies, 0), RtnOk);
    EXPECT_EQ(copies[1], NULL_CHARARRAY);
    EXPECT_EQ(copies[2], nullptr);
    EXPECT_EQ(texts(copies), (std::vector<std::string>{" 12", "", "(null)", "4.75"}));
    MemListFreeFree(copies);

    char *inline3 = nullptr;
    // Each element takes exactly 3 bytes, so element i starts at offset 3 * i. The first text
    // formats to "< 12>", of which two characters and the terminator fit; the null element fails
    // and stays empty.
    ASSERT_EQ(VarCopyMemList(source, 0, 3, "<%s>", DataTchararray, &inline3, 3), RtnOk);
    ASSERT_EQ(MemListCount(inline3), 4);
    EXPECT_STREQ(inline3 + 0, "< ");
    EXPECT_STREQ(inline3 + 3, "<>");
    EXPECT_STREQ(inline3 + 6, "");
    EXPECT_STREQ(inline3 + 9, "<4");
    MemListFree(inline3);
    MemListFreeFree(source);

    std::int32_t *longs = longList({1, -2});
    double *doubles = nullptr;
    ASSERT_EQ(VarCopyMemList(longs, 0, 1, nullptr, DataTdouble, &doubles, 0), RtnOk);
    EXPECT_EQ(doubles[1], -2.0);
    MemListFree(doubles);
    struct Pair {
        std::int32_t a, b;
    };
    Pair *records = nullptr;
    // For records the last argument is the element size; records[1] is found at the right place
    // only if the new list uses it.
    ASSERT_EQ(VarCopyMemList(longs, 0, 1, nullptr, DataTrecord, &records, sizeof(Pair)), RtnOk);
    ASSERT_EQ(MemListCount(records), 2);
    EXPECT_EQ(records[1].a, 0);  // records are not a conversion target: empty
    MemListFree(records);
    MemListFree(longs);
}

TEST(VarCopyMemList, EmptyNullAndBadTargets)
{
    std::int32_t *empty = longList({});
    String *copy = reinterpret_cast<String *>(&empty);  // must be replaced
    // The range 0..0 names an element that an empty list does not have, yet this succeeds with a
    // new empty list that must be freed.
    ASSERT_EQ(VarCopyMemList(empty, 0, 0, nullptr, DataTstring, &copy, 0), RtnOk);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(MemListCount(copy), 0);
    MemListFreeFree(copy);

    // No list at all is an error, unlike an empty one, and the result becomes null.
    EXPECT_EQ(VarCopyMemList(nullptr, 0, 0, nullptr, DataTstring, &copy, 0), RtnError);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(VarCopyMemList(empty, 0, 0, nullptr, DataTstring, nullptr, 0), RtnError);
    std::int32_t *list = longList({1});
    void *bad = &list;
    // An unusable target type fails the whole call, whereas a single bad element does not.
    EXPECT_EQ(VarCopyMemList(list, 0, 0, nullptr, 3, &bad, 0), RtnError);
    EXPECT_EQ(bad, nullptr);
    // A character array target needs an element length, so 0 is refused.
    EXPECT_EQ(VarCopyMemList(list, 0, 0, nullptr, DataTchararray, &bad, 0), RtnError);
    MemListFree(list);
    MemListFree(empty);
}

}  // namespace
