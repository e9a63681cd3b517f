// The scanner: token kinds and texts at the edges of the rules.
#include <gtest/gtest.h>

#include "ExprTestUtil.h"

namespace {

// Control characters and bytes of 0x80 and above shown as \xNN.
std::string visible(std::string_view text)
{
    // Taking the bytes as unsigned char matters where char is signed: 0xC3 would be negative there
    // and print as more than two hex digits. 0x7F is escaped too.
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Every token of input as "NAME:text", separated by blanks.
std::string scan(std::string_view input)
{
    REDPARSESTATE ps{};
    initLex(&ps, input);
    std::string out;
    // The bound turns a scanner that never reports the end into a failed comparison, marked "<no
    // end>", instead of an endless loop.
    for (int guard = 0; guard < 1000; guard++) {
        LexType token = yylex(&ps);
        if (token == LexTend)
            return out;
        const REDTOKENROW *row = REdTokenRow(token);
        // The text is taken from the state right after the yylex call that set it. A token without
        // a row in the token table shows as "?", which no expected text contains.
        out += (out.empty() ? "" : " ") + std::string(row ? row->name : "?") + ":" + visible(ps.pLexValue);
    }
    return out + " <no end>";
}

struct ScanCase {
    std::string input;
    std::string tokens;
};

// Cut to 40 characters because the token length rows are over 250 bytes long.
void PrintTo(const ScanCase &c, std::ostream *os) { *os << "[" << visible(c.input).substr(0, 40) << "]"; }

class ScanTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, Tokens)
{
    EXPECT_EQ(scan(GetParam().input), GetParam().tokens) << "input: " << visible(GetParam().input);
}

// Exactly at the limit by itself; one more byte makes it too long. With a limit of 255, substr(1)
// has 254 characters, and adding "$" gives a name of 255 that still passes, while tooLong + "$"
// has 256 and fails. For a literal the opening marker counts and the closing quote does not: a
// quote and 254 characters pass, a quote and 255 fail.
const std::string tooLong(REdMaxTokenText, 'x');

INSTANTIATE_TEST_SUITE_P(
    Scanner, ScanTable,
    ::testing::Values(
        // The sign belongs to a number written right after it.
        ScanCase{"a%+1", "TT_STRING:a% TT_INTEGER:+1"},
        ScanCase{"a% + 1", "TT_STRING:a% TT_PLUS:+ TT_INTEGER:1"},
        ScanCase{"a% -1", "TT_STRING:a% TT_INTEGER:-1"},
        ScanCase{"- 5 -5", "TT_DASH:- TT_INTEGER:5 TT_INTEGER:-5"},
        ScanCase{"3--1", "TT_INTEGER:3 TT_DASH:- TT_INTEGER:-1"},
        ScanCase{"-2.25 +0.5", "TT_FLOAT:-2.25 TT_FLOAT:+0.5"},
        ScanCase{"1. .5", "TT_INTEGER:1 TT_OTHER:. TT_OTHER:. TT_INTEGER:5"},
        ScanCase{"1.5.3", "TT_FLOAT:1.5 TT_OTHER:. TT_INTEGER:3"},
        ScanCase{"12abc", "TT_INTEGER:12 TT_SYMBOL:abc"},
        // Keywords in upper case, and only where no longer name matches.
        ScanCase{"AND ANDY and OR NOT", "TT_AND:AND TT_SYMBOL:ANDY TT_SYMBOL:and TT_OR:OR TT_NOT:NOT"},
        ScanCase{"CONDITIONAL LET", "TT_CONDITIONAL:CONDITIONAL TT_LET:LET"},
        ScanCase{"STR$(x%)", "TT_STR:STR$ TT_LPAR:( TT_STRING:x% TT_RPAR:)"},
        ScanCase{"STRING$ STR", "TT_STRING:STRING$ TT_SYMBOL:STR"},
        ScanCase{"VAL$", "TT_VAL:VAL TT_OTHER:$"},
        ScanCase{"INT% LET$", "TT_INT:INT TT_OTHER:% TT_LET:LET TT_OTHER:$"},
        ScanCase{"{ } BEGIN END", "TT_BEGIN:{ TT_END:} TT_BEGIN:BEGIN TT_END:END"},
        // Names: suffix, then an index right after it, blanks dropped.
        ScanCase{"x x$ x! _x% ^WndHandle%", "TT_SYMBOL:x TT_STRING:x$ TT_STRING:x! TT_STRING:_x% TT_STRING:^WndHandle%"},
        ScanCase{"Count%( wnd , 3 )", "TT_STRING:Count%(wnd,3)"},
        ScanCase{"x$ (1)", "TT_STRING:x$ TT_LPAR:( TT_INTEGER:1 TT_RPAR:)"},
        ScanCase{"x%(a(b)\t\nc)+", "TT_STRING:x%(a(b)c) TT_PLUS:+"},
        ScanCase{"N$(\"a b\")", "TT_STRING:N$(\"ab\")"},
        ScanCase{"x%(1", "TT_OTHER:x%(1"},
        ScanCase{"a%b", "TT_STRING:a% TT_SYMBOL:b"},
        // Literals: marker and text, escapes, the closing quote is always '"'.
        ScanCase{"\"a\\\"b\"", "TT_STRING:\"a\"b"},
        ScanCase{"\"n\\nt\\tb\\\\q\\q\"", "TT_STRING:\"n\\x0At\\x09b\\qq"},
        ScanCase{"'abc\" x%", "TT_STRING:\"abc TT_STRING:x%"},
        ScanCase{"'abc'", "TT_OTHER:'abc'"},
        ScanCase{"\"open", "TT_OTHER:\"open"},
        ScanCase{"\"ends in backslash\\", "TT_OTHER:\"ends in backslash\\"},
        ScanCase{"\"\"", "TT_STRING:\""},
        // Comments, white space, the carriage return.
        ScanCase{"a% /* note */ > /**/1", "TT_STRING:a% TT_GREATER:> TT_INTEGER:1"},
        ScanCase{"/* open", "TT_OTHER:/* open"},
        ScanCase{"/*/ x", "TT_OTHER:/*/ x"},
        ScanCase{"a\r", "TT_SYMBOL:a TT_OTHER:\\x0D"},
        ScanCase{">= <= <> > < = ; ( ) * /", "TT_GREATEREQUAL:>= TT_LESSEQUAL:<= TT_NOTEQUAL:<> TT_GREATER:> "
                                             "TT_LESS:< TT_EQUALSIGN:= TT_SEMICOLON:; TT_LPAR:( TT_RPAR:) "
                                             "TT_STAR:* TT_SLASH:/"},
        ScanCase{"# ! ,", "TT_OTHER:# TT_OTHER:! TT_OTHER:,"},
        // UTF-8: bytes are copied inside literals and indexes, single tokens outside.
        ScanCase{"\"\xC3\xA9\xE3\x81\x82\"", "TT_STRING:\"\\xC3\\xA9\\xE3\\x81\\x82"},
        ScanCase{"\"\\\xE3\x81\x82\"", "TT_STRING:\"\\xE3\\x81\\x82"},
        ScanCase{"x$(\"\xE3\x81\x82\")", "TT_STRING:x$(\"\\xE3\\x81\\x82\")"},
        ScanCase{"\xC3\xA9", "TT_OTHER:\\xC3 TT_OTHER:\\xA9"},
        // Token length: 255 bytes at most.
        ScanCase{"\"" + tooLong.substr(1) + "\"", "TT_STRING:\"" + tooLong.substr(1)},
        ScanCase{"\"" + tooLong + "\"", "TT_OTHER:\"" + tooLong + "\""},
        ScanCase{tooLong.substr(1) + "$", "TT_STRING:" + tooLong.substr(1) + "$"},
        ScanCase{tooLong + "$", "TT_OTHER:" + tooLong + "$"},
        ScanCase{std::string(REdMaxTokenText, '7'), "TT_INTEGER:" + std::string(REdMaxTokenText, '7')},
        ScanCase{std::string(REdMaxTokenText + 1, '7'), "TT_OTHER:" + std::string(REdMaxTokenText + 1, '7')}));

TEST(Scanner, ClassifiesNames)
{
    // These functions are called directly on finished texts, without a scanner state, so they have
    // to judge the whole text and not just its beginning.
    EXPECT_TRUE(TolmoGuiVar("x$"));
    EXPECT_TRUE(TolmoGuiVar("x%(1,2)"));
    EXPECT_FALSE(TolmoGuiVar("x"));       // no suffix
    EXPECT_FALSE(TolmoGuiVar("x%(1"));    // unbalanced
    EXPECT_FALSE(TolmoGuiVar("x%(1)a"));  // ends in neither suffix nor ")"
    EXPECT_TRUE(TolmoSymbol("name_1"));
    EXPECT_FALSE(TolmoSymbol("a,b"));
}

TEST(Scanner, ReadsNumbersInRange)
{
    LONG i = 0;
    EXPECT_TRUE(REdReadInteger("-2147483648", &i));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_TRUE(REdReadInteger("+2147483647", &i));
    EXPECT_EQ(i, INT32_MAX);
    // One more than the largest LONG is refused and not wrapped round to a negative value.
    EXPECT_FALSE(REdReadInteger("2147483648", &i));
    // Only one sign may stand before the digits, and in the next check nothing may follow them.
    EXPECT_FALSE(REdReadInteger("+-5", &i));
    EXPECT_FALSE(REdReadInteger("5x", &i));
    float f = 0;
    EXPECT_TRUE(REdReadFloat("-0.5", &f));
    // 0.5 has an exact binary form, so comparing with == is reliable here.
    EXPECT_EQ(f, -0.5f);
    // Forty nines are close to 1e40, above the largest float of about 3.4e38.
    EXPECT_FALSE(REdReadFloat(std::string(40, '9') + ".0", &f));                 // overflow
    // The value is 1e-61, far below the smallest float, and is refused instead of being read as 0.
    EXPECT_FALSE(REdReadFloat("0." + std::string(60, '0') + "1", &f));          // underflow
    // Common library conversions accept "inf" as a number; here it is not one.
    EXPECT_FALSE(REdReadFloat("inf", &f));
}

}  // namespace
