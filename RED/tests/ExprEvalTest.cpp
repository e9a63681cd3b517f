// Compiled lists as the runtime evaluates them: the compiler's codes, flags and layout
// mean to the evaluator what the text says, the odd precedence included.
#include <gtest/gtest.h>

#include "ExprTestUtil.h"

namespace {

struct EvalCase {
    const char *text;
    SHORT mode;
    SHORT result;
};

void PrintTo(const EvalCase &c, std::ostream *os) { *os << "[" << c.text << "]"; }

class EvalTable : public ::testing::TestWithParam<EvalCase> {
protected:
    void SetUp() override
    {
        SetInteger("a%", 1);
        SetInteger("b%", 5);
        SetInteger("i%", 2);
        const char *text = "abc";
        VarModifyGuiVariable("s$", nullptr, DataTstring, &text);
        float half = 2.5f;
        VarModifyGuiVariable("f!", nullptr, DataTfloat, &half);
    }
    void TearDown() override { VarFreeGuiVariable("*%"); }
    static void SetInteger(const char *name, LONG value)
    {
        VarModifyGuiVariable(name, nullptr, DataTlong, &value);
    }
};

TEST_P(EvalTable, Result)
{
    ExprListPtr list = Compile(GetParam().text, GetParam().mode);
    ASSERT_TRUE(list) << ActError();
    EXPECT_EQ(VarEvaluateExpression(list.get()), GetParam().result);
}

constexpr SHORT C = REdExprCondition;

INSTANTIATE_TEST_SUITE_P(
    Evaluator, EvalTable,
    ::testing::Values(
        EvalCase{"a% > 0", C, 1}, EvalCase{"a% > 1", C, 0}, EvalCase{"-5 < - 4", C, 1},
        // a% = ((1 OR b%) = 2): false although a% is 1.
        EvalCase{"a% = 1 OR b% = 2", C, 0}, EvalCase{"(a% = 1) OR (b% = 2)", C, 1},
        // (a% > (1 AND b%)) < 2: 0 < 2.
        EvalCase{"a% > 1 AND b% < 2", C, 1},
        EvalCase{"7 / 2 = 3.5", C, 1}, EvalCase{"INT(-2.5) = -3", C, 1}, EvalCase{"INT(f!) = 2", C, 1},
        EvalCase{"VAL(\"12\") + a% = 13", C, 1}, EvalCase{"STR$(f!) = \"2.5\"", C, 1},
        EvalCase{"s$ + \"d\" = \"abcd\"", C, 1}, EvalCase{"NOT(a% - 1)", C, 1},
        EvalCase{"s$", C, 1}, EvalCase{"x$(i%) = \"\"", C, 1},
        // A calculate list: the assignment is performed and the result is true.
        EvalCase{"c% = f! * 2 + a%", REdExprAssignment, 1}));

TEST_F(EvalTable, AssignmentsStoreConverted)
{
    ExprListPtr list = Compile("c%(i%) = f! + 0.1", REdExprAssignment);
    ASSERT_TRUE(list);
    EXPECT_EQ(VarEvaluateExpression(list.get()), 1);
    LONG value = 0;
    EXPECT_EQ(VarRetrieveGuiVariable("c%(2)", nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 3);  // 2.6 rounded
}

}  // namespace
