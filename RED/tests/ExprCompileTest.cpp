// The compiler: lists of accepted texts, the type messages and their order, the entry
// limit around its thresholds, and the printer's text form.
#include <gtest/gtest.h>

#include <cstring>

#include "ExprTestUtil.h"

namespace {

constexpr SHORT C = REdExprCondition;
constexpr SHORT A = REdExprAssignment;

// Result of compiling: the list, or "error: " and the message left in "_REdActError$".
std::string compile(const std::string &text, SHORT mode)
{
    SetActError("");
    EXPRREC *list = reinterpret_cast<EXPRREC *>(&list);  // must be reset
    RtnStatus status = REdParseExpr(text.c_str(), mode, &list);
    ExprListPtr owned(status == RtnOk ? list : nullptr);
    if (status != RtnOk)
        return list ? "error with a list" : "error: " + ActError();
    return DumpList(list);
}

struct CompileCase {
    std::string text;
    SHORT mode;
    std::string result;
};

void PrintTo(const CompileCase &c, std::ostream *os) { *os << "[" << c.text.substr(0, 40) << "] mode " << c.mode; }

class CompileTable : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileTable, List)
{
    EXPECT_EQ(compile(GetParam().text, GetParam().mode), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CompileTable,
    ::testing::Values(
        CompileCase{"a% > 1", C, "[101,0,4] [4,2,a%] [4,1,1] [102,0,10] [102,0,16] [101,0,0]"},
        CompileCase{"1", C, "[101,0,2] [4,1,1] [102,0,16] [101,0,0]"},
        CompileCase{"1 + 2.5", C, "[101,0,4] [4,1,1] [5,1,2.5] [102,0,1] [102,0,16] [101,0,0]"},
        CompileCase{"INT(a!)", C, "[101,0,3] [5,2,a!] [102,0,18] [102,0,16] [101,0,0]"},
        CompileCase{"-5 - - 5", C, "[101,0,5] [4,1,-5] [4,1,5] [102,0,8] [102,0,2] [102,0,16] [101,0,0]"},
        CompileCase{"3--1", C, "[101,0,4] [4,1,3] [4,1,-1] [102,0,2] [102,0,16] [101,0,0]"},
        CompileCase{"x$ = 'a\\\"b\"", C, "[101,0,4] [1,2,x$] [1,0,\"a\"b] [102,0,9] [102,0,16] [101,0,0]"},
        CompileCase{"\"\" <> \"\xE3\x81\x82\"", C, "[101,0,4] [1,0,\"] [1,0,\"\xE3\x81\x82] [102,0,14] [102,0,16] [101,0,0]"},
        // The type of a reference is its first suffix character.
        CompileCase{"a%(b$) + f!(1)", C, "[101,0,4] [4,2,a%(b$)] [5,2,f!(1)] [102,0,1] [102,0,16] [101,0,0]"},
        CompileCase{"s$(i%)", C, "[101,0,2] [1,2,s$(i%)] [102,0,16] [101,0,0]"},
        CompileCase{"^WndHandle% >= Count%( wnd , 3 )", C,
                    "[101,0,4] [4,2,^WndHandle%] [4,2,Count%(wnd,3)] [102,0,11] [102,0,16] [101,0,0]"},
        CompileCase{"a% = 1 OR b% = 2", C,
                    "[101,0,8] [4,2,a%] [4,1,1] [4,2,b%] [102,0,5] [4,1,2] [102,0,9] [102,0,9] [102,0,16] [101,0,0]"},
        CompileCase{"NOT(a% < 1) AND VAL(s$) <= 2", C,
                    "[101,0,10] [4,2,a%] [4,1,1] [102,0,12] [102,0,7] [1,2,s$] [102,0,17] [102,0,6] [4,1,2] "
                    "[102,0,13] [102,0,16] [101,0,0]"},
        CompileCase{"STR$(1.5) + \"x\" = s$", C,
                    "[101,0,7] [5,1,1.5] [102,0,19] [1,0,\"x] [102,0,1] [1,2,s$] [102,0,9] [102,0,16] [101,0,0]"},
        CompileCase{"\"x\" AND \"y\" OR - s$", C,
                    "[101,0,7] [1,0,\"x] [1,0,\"y] [102,0,6] [1,2,s$] [102,0,8] [102,0,5] [102,0,16] [101,0,0]"},
        CompileCase{"NOT(2 * 3 - 1)", C, "[101,0,7] [4,1,2] [4,1,3] [102,0,3] [4,1,1] [102,0,2] [102,0,7] [102,0,16] [101,0,0]"},
        CompileCase{"-2147483648 < 2147483647", C,
                    "[101,0,4] [4,1,-2147483648] [4,1,2147483647] [102,0,12] [102,0,16] [101,0,0]"},
        // Assignments: the target carries flag 4; any mode but 1 is an assignment.
        CompileCase{"b! = - a! * 2.5", A,
                    "[101,0,6] [5,6,b!] [5,2,a!] [102,0,8] [5,1,2.5] [102,0,3] [102,0,15] [101,0,0]"},
        CompileCase{"a% = 2.5", 0, "[101,0,3] [4,6,a%] [5,1,2.5] [102,0,15] [101,0,0]"},
        CompileCase{"s$(i%) = s$ + \"!\"", -1,
                    "[101,0,5] [1,6,s$(i%)] [1,2,s$] [1,0,\"!] [102,0,1] [102,0,15] [101,0,0]"},
        CompileCase{"\"lit\" = \"x\"", A, "[101,0,3] [1,4,\"lit] [1,0,\"x] [102,0,15] [101,0,0]"},
        CompileCase{"a% = b% = 1", A, "[101,0,5] [4,6,a%] [4,2,b%] [4,1,1] [102,0,9] [102,0,15] [101,0,0]"}));

INSTANTIATE_TEST_SUITE_P(
    Messages, CompileTable,
    ::testing::Values(
        CompileCase{"a$ + 1", C, "error: Type mismatch"},
        CompileCase{"1 + a$", C, "error: Type mismatch"},
        CompileCase{"a$ = 1", C, "error: Type mismatch"},
        CompileCase{"NOT(1.5)", C, "error: Type mismatch in NOT()."},
        CompileCase{"NOT(a$)", C, "error: Type mismatch in NOT()."},
        CompileCase{"VAL(3)", C, "error: Type mismatch in VAL()."},
        CompileCase{"STR$(a$)", C, "error: Type mismatch in STR$()."},
        CompileCase{"INT(a$)", C, "error: Type mismatch in INT()."},
        CompileCase{"a$ = 1", A, "error: Type mismatch"},
        CompileCase{"\"lit\" = 1", A, "error: Type mismatch"},
        // The evaluator divides as floats and mixes to floats, so NOT() of such a value
        // would always fail at run time: it is refused here.
        CompileCase{"NOT(4 / 2)", C, "error: Type mismatch in NOT()."},
        CompileCase{"NOT(2.5 + 1)", C, "error: Type mismatch in NOT()."},
        CompileCase{"NOT(1 - 2.5)", C, "error: Type mismatch in NOT()."},
        // Compilation goes on after an error, and the last message stays.
        CompileCase{"NOT(1.5) + \"x\"", C, "error: Type mismatch"},
        CompileCase{"a$ + 1 = NOT(1.5)", C, "error: Type mismatch in NOT()."},
        CompileCase{"VAL(3) + STR$(\"x\")", C, "error: Type mismatch"},
        CompileCase{"VAL(3) + INT(\"x\")", C, "error: Type mismatch in INT()."},
        CompileCase{"INT(\"x\") + 1 = 1 + 1 = VAL(1)", C, "error: Type mismatch in VAL()."}));

TEST(Compiler, FailureLeavesNoList)
{
    EXPRREC *list = reinterpret_cast<EXPRREC *>(&list);
    EXPECT_EQ(REdParseExpr("a$ + 1", C, &list), RtnError);
    EXPECT_EQ(list, nullptr);
    list = reinterpret_cast<EXPRREC *>(&list);
    EXPECT_EQ(REdParseExpr(nullptr, C, &list), RtnError);
    EXPECT_EQ(list, nullptr);
    list = reinterpret_cast<EXPRREC *>(&list);
    EXPECT_EQ(REdParseExpr("", C, &list), RtnError);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(REdParseExpr("1", C, nullptr), RtnError);
}

TEST(Compiler, SyntaxErrorWritesNoMessage)
{
    SetActError("earlier");
    EXPRREC *list = nullptr;
    EXPECT_EQ(REdParseExpr("a%+1", C, &list), RtnError);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(ActError(), "earlier");
}

TEST(Compiler, ListOwnsCopiesOfItsTexts)
{
    ExprListPtr list = Compile("x$ = \"abc\"", C);
    ASSERT_TRUE(list);
    EXPECT_STREQ(list.get()[1].value.sval, "x$");
    EXPECT_STREQ(list.get()[2].value.sval, "\"abc");
    EXPECT_NE(list.get()[1].value.sval, list.get()[2].value.sval);
    EXPECT_EQ(MemListHeader(list.get())->type, DataTrecord);
    EXPECT_EQ(MemListHeader(list.get())->elemSize, sizeof(EXPRREC));
}

// A condition with exactly `entries` entries in its list, header and end included:
// integers joined by "+", and one unary minus for an odd count.
std::string conditionOfSize(int entries)
{
    int operands = (entries - 2) / 2;
    bool negate = (entries - 2) % 2 != 0;
    if (negate)
        operands = (entries - 3) / 2;
    std::string text = negate ? "- 1" : "1";
    for (int i = 1; i < operands; i++)
        text += " + 1";
    return text;
}

TEST(Compiler, EntryLimit)
{
    struct Case {
        int entries;
        const char *result;  // null: compiles
    };
    const Case cases[] = {
        {125, nullptr},
        {126, nullptr},
        {127, "Too many expressions."},  // the end entry passes the limit
        {128, "Too many expressions"},   // an entry of the section does
        {129, "Too many expressions"},
        {147, "Too many expressions"},
        {148, "Too many expressions."},  // the end entry causes the next growth
        {149, "Too many expressions"},
        {170, "Too many expressions."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entries);
        std::string text = conditionOfSize(c.entries);
        std::string result = compile(text, C);
        if (!c.result) {
            ExprListPtr list = Compile(text, C);
            ASSERT_TRUE(list) << result;
            EXPECT_EQ(MemListCount(list.get()), c.entries);
            EXPECT_EQ(list.get()[0].value.ival, c.entries - 2);
        } else {
            EXPECT_EQ(result, std::string("error: ") + c.result);
        }
    }
}

TEST(Compiler, EntryLimitOfAssignments)
{
    // Target, operands and "+" operators, assignment: 2k + 3 entries with k operands.
    std::string value = "1";
    for (int i = 1; i < 61; i++)
        value += " + 1";
    EXPECT_TRUE(Compile("a% = " + value, A));                                   // 125
    EXPECT_TRUE(Compile("a% = - " + value, A));                                 // 126
    EXPECT_EQ(compile("a% = - - " + value, A), "error: Too many expressions.");  // 127
}

TEST(Compiler, MessageAfterTheLimitStays)
{
    // 64 operands: the 127th entry (the last operand) passes the limit, then the last
    // "+" meets a string.
    std::string text = "1";
    for (int i = 1; i < 63; i++)
        text += " + 1";
    text += " + \"x\"";
    EXPECT_EQ(compile(text, C), "error: Type mismatch");
}

TEST(Compiler, VeryLongStatementsFailCleanly)
{
    std::string text = "a%";
    for (int i = 0; i < 200000; i++)
        text += " + a%";
    EXPECT_EQ(compile(text, C).substr(0, 27), "error: Too many expressions");
}

// ---- Printing ---------------------------------------------------------------------------

std::string print(const std::string &text, SHORT mode)
{
    ExprListPtr list = Compile(text, mode);
    return list ? PrintSection(list.get()) : "<no list>";
}

TEST(Printer, TextForms)
{
    EXPECT_EQ(print("a% > 1", C), "( a% > 1 )");
    EXPECT_EQ(print("b! = - a! * 2.5", A), "( b! = ( - a! * 2.500000 ) )");
    EXPECT_EQ(print("INT(a!)", C), "INT( a! )");
    EXPECT_EQ(print("1", C), "1");
    EXPECT_EQ(print("+007", C), "7");
    EXPECT_EQ(print("-0.0", C), "-0.000000");
    EXPECT_EQ(print("NOT(VAL(s$)) OR INT(x!) = 1", C), "( ( NOT( VAL( s$ ) ) OR INT( x! ) ) = 1 )");
    EXPECT_EQ(print("STR$(x%) = \"1\"", C), "( STR$( x% ) = \"1\" )");
    EXPECT_EQ(print("a% = 1 OR b% = 2", C), "( a% = ( ( 1 OR b% ) = 2 ) )");
    EXPECT_EQ(print("x$ = \"q\\\"b\\\\s\\nn\\tt\"", C), "( x$ = \"q\\\"b\\\\s\\nn\\tt\" )");
    EXPECT_EQ(print("x$ = 'raw\ttab\nline\rcr\xC3\xA9\"", C), "( x$ = \"raw\\ttab\\nline\rcr\xC3\xA9\" )");
    EXPECT_EQ(print("\"lit\" = \"x\"", A), "( \"lit\" = \"x\" )");
    EXPECT_EQ(print("Count%( wnd , 3 ) <> -2147483648", C), "( Count%(wnd,3) <> -2147483648 )");
}

TEST(Printer, FloatsReadBackAsTheSameValue)
{
    EXPECT_EQ(print("0.0000001", C), "0.0000001");
    EXPECT_EQ(print("1.1", C), "1.100000");
    EXPECT_EQ(print("16777217.0", C), "16777216.000000");
    EXPECT_EQ(print("340282346638528859811704183484516925440.0", C),
              "340282346638528859811704183484516925440.000000");
    // The smallest float needs 45 decimals.
    EXPECT_EQ(print("0." + std::string(44, '0') + "14", C), "0." + std::string(44, '0') + "1");
}

// Printing follows the stop and the list's end, whatever the entries say.
TEST(Printer, UntrustedLists)
{
    ExprListPtr list = Compile("a% > 1", C);
    ASSERT_TRUE(list);
    std::string text;
    EXPECT_EQ(REdDcpExpr(list.get(), 4, 0, &text), 0);  // the operator 16 entry
    EXPECT_EQ(text, "( a% > 1 )");
    text.clear();
    EXPECT_EQ(REdDcpExpr(list.get(), 3, 0, &text), 0);  // the comparison alone
    EXPECT_EQ(text, "( a% > 1 )");
    text.clear();
    EXPECT_EQ(REdDcpExpr(list.get(), 3, 1, &text), 1);  // stop cuts the left operand
    EXPECT_EQ(text, "(  > 1 )");
    text.clear();
    EXPECT_EQ(REdDcpExpr(list.get(), 4, 4, &text), 4);  // stop at last: nothing
    EXPECT_EQ(text, "");
    EXPECT_EQ(REdDcpExpr(list.get(), 3000, 0, &text), 4);  // past the end: the end entry
    EXPECT_EQ(text, "");
    EXPECT_EQ(REdDcpExpr(nullptr, 3, 0, &text), 3);

    // A list of nothing but operators: every operand is missing, nothing overruns, and a
    // long chain does not recurse.
    constexpr MemIndex count = 3000;
    auto *ops = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, count, sizeof(EXPRREC)));
    for (MemIndex i = 0; i < count; i++) {
        EXPRREC e{};
        e.type = ExprToperator;
        e.value.ival = i % 2 ? ExprOpTnegate : ExprOpTadd;
        MemListInsert(&ops, MemListMaxEntries, &e);
    }
    text.clear();
    EXPECT_EQ(REdDcpExpr(ops, count - 1, -1, &text), -1);
    EXPECT_GT(text.size(), std::size_t{count});
    text.clear();
    EXPECT_EQ(REdDcpExpr(ops, count - 1, -5, &text), -1);  // a stop below -1 is -1
    ResDestroyExprList(ops);

    // Unknown types print nothing; an unknown operator code passes its operand through.
    EXPRREC odd[3] = {};
    auto *mixed = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 3, sizeof(EXPRREC)));
    odd[0].type = 77;
    odd[1].type = ExprToperator;
    odd[1].value.ival = 99;
    odd[2].type = ExprToperator;
    odd[2].value.ival = ExprOpTnot;
    for (const EXPRREC &e : odd)
        MemListInsert(&mixed, MemListMaxEntries, &e);
    text.clear();
    EXPECT_EQ(REdDcpExpr(mixed, 2, -1, &text), -1);
    EXPECT_EQ(text, "NOT(  )");
    ResDestroyExprList(mixed);
}

}  // namespace
