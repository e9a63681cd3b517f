// The expression evaluator: every operator over every type mix, the failure rules and
// the limits of its stack and pool.
#include <limits>
#include <string>

#include "VarTestSupport.h"

namespace {

using Entries = std::vector<EXPRREC>;

// Seeds a few variables and offers two ways to run entries: Condition gives back the truth of the
// values left on the stack, Assign stores a value and gives back whether that worked. Names that
// are not seeded here, such as x% or none$, are missing at the start, and some rows rely on that.
class VarExprTest : public VarTest {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so it has to be called by hand, and before the
        // seeding, which needs the state it leaves behind.
        VarTest::SetUp();
        SetLong("i%", 7);
        SetLong("z%", 0);
        SetDouble("f!", 2.5);
        SetText("s$", "abc");
        SetText("n$", "12");
    }
    // A condition: the entries and the no-operation the compiler ends it with.
    static SHORT Condition(Entries entries)
    {
        // The entries come in by value, so the added operator stays out of the caller's vector.
        // The stack test relies on this: it evaluates its oversized vector here and then builds a
        // list from it.
        entries.push_back(EOp(ExprOpTconditional));
        // One inner vector becomes one expression, so the returned result belongs to these entries
        // alone.
        ExprList list({entries});
        return VarEvaluateExpression(list.get());
    }
    // An assignment of the entries' value to a target; the result of the evaluation.
    static SHORT Assign(std::uint8_t type, const char *target, const Entries &value)
    {
        // Entries are in postfix order with the target at the bottom. For "2 + 3" the list reads
        // r%, 2, 3, add, assign: the add leaves 5, and the assign then finds the value on top and
        // the target below it.
        Entries entries{ETarget(type, target)};
        entries.insert(entries.end(), value.begin(), value.end());
        entries.push_back(EOp(ExprOpTassign));
        ExprList list({entries});
        return VarEvaluateExpression(list.get());
    }
};

// Short names keep the tables readable. They serve both as the kind of a row's target and as the
// kind of a variable operand.
constexpr std::uint8_t L = ExprTlong;
constexpr std::uint8_t F = ExprTfloat;
constexpr std::uint8_t S = ExprTstring;

// Operands keep their own types until an operator mixes them: 2 * 1.25 becomes the float 2.5, and
// 7 / 2 gives 3.5 although both sides are longs. Long arithmetic keeps the low 32 bits, so 65536 *
// 65536 = 2^32 leaves 0, and AND, OR and the comparisons give 0 or 1 whatever the size of their
// operands.
TEST_F(VarExprTest, OperatorsComputeByTheirOperandsTypes)
{
    struct Case {
        const char *what;
        // The kind of the target, not of the value. It decides the last conversion: the float 2.5
        // stored through L is rounded half away from zero and becomes 3, while the same value
        // stored through F would stay 2.5.
        std::uint8_t type;
        Entries value;
        const char *result;  // the target's text afterwards
    } cases[] = {
        {"2 + 3", L, {ELong(2), ELong(3), EOp(ExprOpTadd)}, "5"},
        {"2 - 5", L, {ELong(2), ELong(5), EOp(ExprOpTsubtract)}, "-3"},
        {"6 * 7", L, {ELong(6), ELong(7), EOp(ExprOpTmultiply)}, "42"},
        {"7 / 2 is a float", F, {ELong(7), ELong(2), EOp(ExprOpTdivide)}, "3.5"},
        {"1.5 + 2", F, {EFloat(1.5f), ELong(2), EOp(ExprOpTadd)}, "3.5"},
        {"2 * 1.25", F, {ELong(2), EFloat(1.25f), EOp(ExprOpTmultiply)}, "2.5"},
        {"5 - 0.5", F, {ELong(5), EFloat(0.5f), EOp(ExprOpTsubtract)}, "4.5"},
        {"strings add", S, {EText("\"ab"), EText("\"cd"), EOp(ExprOpTadd)}, "abcd"},
        {"variable + literal", S, {EVar(S, "s$"), EText("\"!"), EOp(ExprOpTadd)}, "abc!"},
        {"long wraps", L, {ELong(2147483647), ELong(1), EOp(ExprOpTadd)}, "-2147483648"},
        {"product wraps", L, {ELong(65536), ELong(65536), EOp(ExprOpTmultiply)}, "0"},
        {"1 AND 0", L, {ELong(1), ELong(0), EOp(ExprOpTand)}, "0"},
        {"2 AND 3", L, {ELong(2), ELong(3), EOp(ExprOpTand)}, "1"},
        {"0 OR 4", L, {ELong(0), ELong(4), EOp(ExprOpTor)}, "1"},
        {"0 OR 0", L, {ELong(0), ELong(0), EOp(ExprOpTor)}, "0"},
        {"NOT 0", L, {ELong(0), EOp(ExprOpTnot)}, "1"},
        {"NOT 5", L, {ELong(5), EOp(ExprOpTnot)}, "0"},
        {"- 5", L, {ELong(5), EOp(ExprOpTnegate)}, "-5"},
        {"- 2.5", F, {EFloat(2.5f), EOp(ExprOpTnegate)}, "-2.5"},
        {"- text stays", S, {EText("\"t"), EOp(ExprOpTnegate)}, "t"},
        {"INT(-2.5)", L, {EFloat(-2.5f), EOp(ExprOpTint)}, "-3"},
        {"INT(-2.0)", L, {EFloat(-2.0f), EOp(ExprOpTint)}, "-2"},
        {"INT(2.7)", L, {EFloat(2.7f), EOp(ExprOpTint)}, "2"},
        {"INT(7)", L, {ELong(7), EOp(ExprOpTint)}, "7"},
        {"2.5 rounds to 3", L, {EFloat(2.5f)}, "3"},
        {"-2.5 rounds to -3", L, {EFloat(-2.5f)}, "-3"},
        {"0.49999997 rounds to 0", L, {EFloat(0.49999997f)}, "0"},
        {"long into float", F, {EVar(L, "i%")}, "7"},
        {"VAL(12)", L, {EText("\"12"), EOp(ExprOpTval)}, "12"},
        {"VAL(1.5)", F, {EText("\"1.5"), EOp(ExprOpTval)}, "1.5"},
        {"VAL()", L, {EText("\""), EOp(ExprOpTval)}, "0"},
        {"VAL(n$)", L, {EVar(S, "n$"), EOp(ExprOpTval)}, "12"},
        {"STR$(42)", S, {ELong(42), EOp(ExprOpTstr)}, "42"},
        {"STR$(1.5)", S, {EFloat(1.5f), EOp(ExprOpTstr)}, "1.5"},
        {"STR$(1e-5)", S, {EFloat(1e-5f), EOp(ExprOpTstr)}, "1e-05"},
        {"STR$(-7) + x", S, {ELong(-7), EOp(ExprOpTstr), EText("\"x"), EOp(ExprOpTadd)}, "-7x"},
        {"3 > 2", L, {ELong(3), ELong(2), EOp(ExprOpTgreater)}, "1"},
        {"2 >= 2", L, {ELong(2), ELong(2), EOp(ExprOpTgreaterequal)}, "1"},
        {"1 < 2", L, {ELong(1), ELong(2), EOp(ExprOpTless)}, "1"},
        {"2 <= 1", L, {ELong(2), ELong(1), EOp(ExprOpTlessequal)}, "0"},
        {"1 = 1", L, {ELong(1), ELong(1), EOp(ExprOpTequal)}, "1"},
        {"1 <> 1", L, {ELong(1), ELong(1), EOp(ExprOpTnotequal)}, "0"},
        {"2.5 > 2", L, {EFloat(2.5f), ELong(2), EOp(ExprOpTgreater)}, "1"},
        {"abc < abd", L, {EVar(S, "s$"), EText("\"abd"), EOp(ExprOpTless)}, "1"},
        {"B < a (byte order)", L, {EText("\"B"), EText("\"a"), EOp(ExprOpTless)}, "1"},
        {"missing reads 0", L, {EVar(L, "x%"), ELong(1), EOp(ExprOpTadd)}, "1"},
        {"missing string is empty", S, {EVar(S, "none$"), EText("\"!"), EOp(ExprOpTadd)}, "!"},
        {"float variable", F, {EVar(F, "f!"), ELong(2), EOp(ExprOpTmultiply)}, "5"},
        {"special", L, {EVar(L, "^BaseWndHandle%"), ELong(1), EOp(ExprOpTadd)}, "2"},
        {"string variable read as a long", L, {EVar(L, "n$")}, "12"},
    };
    for (const Case &c : cases) {
        // All three possible targets are removed before a row runs. Neighbouring rows often expect
        // the same text ("3 > 2" and "2 >= 2" both give 1), so a leftover could pass for a fresh
        // result.
        VarFreeGuiVariable("r%");
        VarFreeGuiVariable("r!");
        VarFreeGuiVariable("r$");
        // The target's suffix has to agree with the row's kind, because the name decides what the
        // variable stores.
        const char *target = c.type == L ? "r%" : c.type == F ? "r!" : "r$";
        // An assignment reports success, not the value: "0 OR 0" stores 0 and still returns 1
        // here.
        EXPECT_EQ(Assign(c.type, target, c.value), 1) << c.what;
        EXPECT_EQ(GuiText(target), c.result) << c.what;
    }
}

// A failed expression must return 0 and must not create its target. The numeric rows fail on
// range: 1e10 is above 2147483647, and 3e38 * 10 is above the largest float, about 3.4e38. The
// other rows fail on a zero divisor, on types the operator or target does not take, on an unknown
// operator or on a lack of operands.
TEST_F(VarExprTest, TypeErrorsAndBadNumbersFailCleanly)
{
    struct Case {
        const char *what;
        // Kind of the target. Conversion is not symmetric: a long may go into a float target, as
        // the table of the previous test shows, but not into a string one, and a string literal
        // may not go into a long.
        std::uint8_t type;
        Entries value;
    } cases[] = {
        {"long into a string target", S, {ELong(1)}},
        {"string into a long target", L, {EText("\"1")}},
        {"float beyond a long", L, {EFloat(1e10f)}},
        {"1 / 0", F, {ELong(1), ELong(0), EOp(ExprOpTdivide)}},
        {"1.5 / 0.0", F, {EFloat(1.5f), EFloat(0.0f), EOp(ExprOpTdivide)}},
        {"1 / z%", F, {ELong(1), EVar(L, "z%"), EOp(ExprOpTdivide)}},
        {"float overflow", F, {EFloat(3e38f), ELong(10), EOp(ExprOpTmultiply)}},
        {"INT(1e10)", L, {EFloat(1e10f), EOp(ExprOpTint)}},
        {"INT(text)", L, {EText("\"1"), EOp(ExprOpTint)}},
        {"text - 1 has no type", L, {EText("\"a"), ELong(1), EOp(ExprOpTsubtract)}},
        {"text AND 1 has no type", L, {EText("\"a"), ELong(1), EOp(ExprOpTand)}},
        {"1.5 AND 1 has no type", L, {EFloat(1.5f), ELong(1), EOp(ExprOpTand)}},
        {"text * text has no type", S, {EText("\"a"), EText("\"b"), EOp(ExprOpTmultiply)}},
        {"NOT text", L, {EText("\"a"), EOp(ExprOpTnot)}},
        {"NOT 1.5", L, {EFloat(1.5f), EOp(ExprOpTnot)}},
        {"VAL(1)", L, {ELong(1), EOp(ExprOpTval)}},
        {"STR$(text)", S, {EText("\"a"), EOp(ExprOpTstr)}},
        {"text = 1", L, {EText("\"a"), ELong(1), EOp(ExprOpTequal)}},
        {"unknown operator", L, {ELong(1), EOp(99)}},
        {"operator 0", L, {ELong(1), EOp(0)}},
        {"too few operands", L, {EOp(ExprOpTadd)}},
    };
    for (const Case &c : cases) {
        // Without these deletes the check for "<missing>" would say nothing about the row, since
        // an earlier value could still be there.
        VarFreeGuiVariable("r%");
        VarFreeGuiVariable("r!");
        VarFreeGuiVariable("r$");
        const char *target = c.type == L ? "r%" : c.type == F ? "r!" : "r$";
        EXPECT_EQ(Assign(c.type, target, c.value), 0) << c.what;
        EXPECT_EQ(GuiText(target), "<missing>") << c.what;
    }
}

// The closing operator looks at all values the expression left, not just the top one: 0 followed
// by 1 is false. No values at all means that none is zero, so the empty expression is true.
TEST_F(VarExprTest, ConditionsAreFalseWhenAValueIsZeroOrTheLastExpressionFailed)
{
    struct Case {
        const char *what;
        Entries entries;
        // 0 stands for both "false" and "failed". The undefined x% row is an honest comparison, 0
        // > 5, whereas s$ = 1 gives 0 because a string cannot be compared with a long.
        SHORT result;
    } cases[] = {
        {"undefined x% > 5 compares 0", {EVar(L, "x%"), ELong(5), EOp(ExprOpTgreater)}, 0},
        {"i% > 5", {EVar(L, "i%"), ELong(5), EOp(ExprOpTgreater)}, 1},
        {"a string with a long fails", {EVar(S, "s$"), ELong(1), EOp(ExprOpTequal)}, 0},
        {"a string alone is true", {EText("\"")}, 1},
        {"0", {ELong(0)}, 0},
        {"0.0", {EFloat(0.0f)}, 0},
        {"-0.0 is zero too", {EFloat(-0.0f)}, 0},
        {"2.5", {EFloat(2.5f)}, 1},
        {"s$ = abc", {EVar(S, "s$"), EText("\"abc"), EOp(ExprOpTequal)}, 1},
        {"no type is 0", {EText("\"a"), ELong(1), EOp(ExprOpTsubtract)}, 0},
        {"any zero left decides", {ELong(0), ELong(1)}, 0},
        {"an empty expression", {}, 1},
        {"an unknown entry type", {[] {
                                        // Zero-initialising the record leaves the type as the one
                                        // field with a value, so the row depends on the unknown
                                        // type and not on stray contents.
                                        EXPRREC e{};
                                        e.type = 7;
                                        return e;
                                    }()},
         0},
        {"a variable without a name", {EVar(L, nullptr)}, 0},
        {"a value where the target belongs", {ELong(1), ELong(2), EOp(ExprOpTassign)}, 0},
        {"assignment to a name without a kind", {ETarget(L, "plain"), ELong(1), EOp(ExprOpTassign)}, 0},
    };
    // Condition adds its own operator to each row, so in the two assignment rows it follows the
    // assign. The failure before it must still decide the result.
    for (const Case &c : cases)
        EXPECT_EQ(Condition(c.entries), c.result) << c.what;
    // A null list counts as nothing to object to and gives 1, the same answer as an empty
    // expression.
    EXPECT_EQ(VarEvaluateExpression(nullptr), 1);
    EXPECT_EQ(VarEvaluateConditional(nullptr), 1);
    // No expressions, just the end header that the second argument asks for. The walk ends at once
    // and the starting result of 1 stands.
    ExprList endOnly(std::vector<std::vector<EXPRREC>>{}, true);
    EXPECT_EQ(VarEvaluateExpression(endOnly.get()), 1);
}

// Expressions in a list run from first to last. A failure ends its own expression, and the result
// of the list is that of the last one.
TEST_F(VarExprTest, AFailingAssignmentSkipsOnlyItsOwnExpression)
{
    // The middle assignment fails because a long target does not take a string. The third still
    // runs and succeeds, so the list returns 1 and the return value tells nothing about b%.
    ExprList calc({
        {ETarget(L, "a%"), ELong(1), EOp(ExprOpTassign)},
        {ETarget(L, "b%"), EText("\"x"), EOp(ExprOpTassign)},
        {ETarget(L, "c%"), ELong(3), EOp(ExprOpTassign)},
    });
    EXPECT_EQ(VarEvaluateExpression(calc.get()), 1);
    EXPECT_EQ(GuiText("a%"), "1");
    EXPECT_EQ(GuiText("b%"), "<missing>");
    EXPECT_EQ(GuiText("c%"), "3");
    // When the last one fails, so does the list.
    ExprList lastFails({
        {ETarget(L, "d%"), ELong(4), EOp(ExprOpTassign)},
        {ETarget(L, "e%"), ELong(1), ELong(0), EOp(ExprOpTdivide), EOp(ExprOpTassign)},
    });
    EXPECT_EQ(VarEvaluateExpression(lastFails.get()), 0);
    // Nothing is rolled back: d% keeps its 4 although the division by zero after it makes the
    // whole list return 0.
    EXPECT_EQ(GuiText("d%"), "4");
    // Later expressions see what earlier ones wrote.
    ExprList chain({
        {ETarget(L, "g%"), ELong(5), EOp(ExprOpTassign)},
        {ETarget(L, "h%"), EVar(L, "g%"), ELong(2), EOp(ExprOpTmultiply), EOp(ExprOpTassign)},
    });
    // g% does not exist when the list starts. The second expression has to find the 5 just written
    // for h% to become 5 * 2 = 10.
    EXPECT_EQ(VarEvaluateExpression(chain.get()), 1);
    EXPECT_EQ(GuiText("h%"), "10");
}

TEST_F(VarExprTest, AssignmentTargetsMayBeIndexed)
{
    // The index is worked out when the expression runs: i% is 7, so the value lands in a%(7).
    EXPECT_EQ(Assign(L, "a%(i%)", {ELong(5)}), 1);
    EXPECT_EQ(GuiText("a%(7)"), "5");
    // A literal target names its variable by its text.
    ExprList literal({{[] {
                           // The leading quote marks a literal. With the target flag set, the text
                           // after the quote is taken as the variable's name, here q$, instead of
                           // as a value.
                           EXPRREC e = EText("\"q$");
                           e.flags = ExprFtarget;
                           return e;
                       }(),
                       EText("\"v"), EOp(ExprOpTassign)}});
    EXPECT_EQ(VarEvaluateExpression(literal.get()), 1);
    EXPECT_EQ(GuiText("q$"), "v");
}

// Ones are used throughout so that no value can make the condition false: a 0 can come from the
// overflow alone. The full stack also shows that the closing operator needs no slot of its own.
TEST_F(VarExprTest, TheStackHoldsSixtyThreeSlots)
{
    Entries full(VarExprStackSlots, ELong(1));
    EXPECT_EQ(Condition(full), 1);
    Entries over(VarExprStackSlots + 1, ELong(1));
    EXPECT_EQ(Condition(over), 0);
    // The overflow cuts only its own expression.
    std::vector<std::vector<EXPRREC>> twice{over, {ELong(1)}};
    ExprList list(twice, true);
    // The single 1 needs a free slot, so this also shows that the slots of the expression that
    // overflowed are given back before the next one starts.
    EXPECT_EQ(VarEvaluateExpression(list.get()), 1);
}

// A string left on the stack counts as true, so a result of 0 in this test means that the pool ran
// out, not that a value was zero.
TEST_F(VarExprTest, TheStringPoolIsBounded)
{
    // The quote only marks the literal, so 600 characters are stored. One such text fits, but two
    // of them and their sum do not.
    std::string half = "\"" + std::string(600, 'x');
    EXPECT_EQ(Condition({EText(half.c_str())}), 1);
    EXPECT_EQ(Condition({EText(half.c_str()), EText(half.c_str()), EOp(ExprOpTadd)}), 0);
    // A variable's string needs more than 80 bytes left.
    std::string most = "\"" + std::string(VarExprPoolBytes - 82, 'y');
    // The text and its terminator take VarExprPoolBytes - 81 bytes, which leaves 81, one more than
    // the limit. The next case is one character longer and leaves exactly 80, which is refused
    // although "abc" itself would fit.
    EXPECT_EQ(Condition({EText(most.c_str()), EVar(S, "s$")}), 1);
    std::string more = "\"" + std::string(VarExprPoolBytes - 81, 'y');
    EXPECT_EQ(Condition({EText(more.c_str()), EVar(S, "s$")}), 0);
    // Long concatenations until the pool is full fail without overrunning it.
    SetText("big$", std::string(300, 'z').c_str());
    // Adding after each push keeps at most two values on the stack, so its slot limit cannot be
    // what fails. The sums grow by 300 characters a round, from 600 up to 1800, until the pool
    // refuses one.
    Entries grow{EVar(S, "big$")};
    for (int i = 0; i < 5; ++i) {
        grow.push_back(EVar(S, "big$"));
        grow.push_back(EOp(ExprOpTadd));
    }
    EXPECT_EQ(Condition(grow), 0);
}

// The walk must be bounded by the list's real length, because neither the header counts nor the
// end header can be relied on here. Each shape also has a fixed result.
TEST_F(VarExprTest, MalformedListsNeverLeaveTheList)
{
    // No end header: the walk stops at the end of the list.
    ExprList noEnd({{ELong(1), ELong(1), EOp(ExprOpTequal)}}, false);
    EXPECT_EQ(VarEvaluateExpression(noEnd.get()), 1);
    // A header that counts more entries than there are.
    ExprList overCount(Entries{ExprList::Header(100), ELong(2), ExprList::Header(0)});
    // The header promises 100 entries but two follow. Trusting the count would read far past the
    // list.
    EXPECT_EQ(VarEvaluateExpression(overCount.get()), 1);
    // Entries without any header, and operators below the expression's mark.
    ExprList noHeader(Entries{ELong(3)});
    EXPECT_EQ(VarEvaluateExpression(noHeader.get()), 1);
    // The first expression leaves a 3 behind. The second holds just NOT, which must not reach
    // below its own starting point for that 3, so it has no operand and the list gives 0.
    ExprList belowMark(Entries{ExprList::Header(1), ELong(3), ExprList::Header(1), EOp(ExprOpTnot),
                               ExprList::Header(0)});
    EXPECT_EQ(VarEvaluateExpression(belowMark.get()), 0);
    // An empty list and one holding only an operator.
    ExprList empty(Entries{});
    EXPECT_EQ(VarEvaluateExpression(empty.get()), 1);
    ExprList onlyOperator(Entries{EOp(ExprOpTassign)});
    // With neither a target nor a value on the stack the assign fails, while the list with no
    // entries at all above gives 1.
    EXPECT_EQ(VarEvaluateExpression(onlyOperator.get()), 0);
}

// Lookups are remembered between evaluations; they must follow the store and the text.
TEST_F(VarExprTest, RememberedLookupsFollowTheStoreAndTheText)
{
    // The same list is evaluated again and again while x% changes around it, so whatever was
    // remembered for its entries is put to the test at each step.
    ExprList read({{EVar(L, "x%"), ELong(5), EOp(ExprOpTgreater), EOp(ExprOpTconditional)}});
    EXPECT_EQ(VarEvaluateExpression(read.get()), 0);  // missing
    SetLong("x%", 9);
    EXPECT_EQ(VarEvaluateExpression(read.get()), 1);  // created since
    SetLong("x%", 2);
    EXPECT_EQ(VarEvaluateExpression(read.get()), 0);  // changed in place
    // The variable is set to 8 right before it is deleted. A stale lookup would still see 8 > 5
    // and answer 1.
    SetLong("x%", 8);
    VarFreeGuiVariable("x%");
    EXPECT_EQ(VarEvaluateExpression(read.get()), 0);  // deleted
    SetLong("x%", 7);
    EXPECT_EQ(VarEvaluateExpression(read.get()), 1);  // created again, elsewhere
    // The same address holding another name (a list freed and another made in its place).
    char name[] = "x%";
    // The 4 counts the entries up to the conditional operator, and the header with 0 ends the
    // list.
    EXPRREC entries[] = {ExprList::Header(4), EVar(L, name), ELong(5), EOp(ExprOpTgreater),
                         EOp(ExprOpTconditional), ExprList::Header(0)};
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 6, sizeof(EXPRREC)));
    // The records are copied with their name pointer, so the list keeps pointing at the array
    // above. The list's address is passed because an insert may move it.
    for (const EXPRREC &entry : entries)
        MemListInsert(&list, MemListMaxEntries, &entry);
    EXPECT_EQ(VarEvaluateExpression(list), 1);
    // x% is still 7, so a lookup recognised by address alone would go on answering 1. With the
    // text checked as well, the entry reads z% and 0 > 5 is false.
    name[0] = 'z';  // z% is 0
    EXPECT_EQ(VarEvaluateExpression(list), 0);
    MemListFree(list);
    // After the module stops, nothing remembered survives.
    VarTerminate();
    // x% held 7 before the stop. After the restart the store is empty, so the name reads as 0, and
    // anything still remembered would point to storage that is gone.
    VarInitialize();
    EXPECT_EQ(VarEvaluateExpression(read.get()), 0);
}

// Rounding goes half away from zero and floor goes down, so -0.4 gives 0 and -1. 2147483520 is the
// largest float below 2^31, as floats are 128 apart there. The next one, 2^31, no longer fits a
// LONG, while -2^31 is exactly its minimum and does.
TEST_F(VarExprTest, RoundingHelpersRefuseWhatDoesNotFit)
{
    struct Case {
        float value;
        RtnStatus roundStatus;
        LONG rounded;
        RtnStatus floorStatus;
        LONG floored;
    } cases[] = {
        {2.5f, RtnOk, 3, RtnOk, 2},
        {-2.5f, RtnOk, -3, RtnOk, -3},
        {-0.4f, RtnOk, 0, RtnOk, -1},
        {2147483520.0f, RtnOk, 2147483520, RtnOk, 2147483520},
        {2147483648.0f, RtnError, 0, RtnError, 0},
        {-2147483648.0f, RtnOk, std::numeric_limits<LONG>::min(), RtnOk, std::numeric_limits<LONG>::min()},
        {std::numeric_limits<float>::infinity(), RtnError, 0, RtnError, 0},
        {std::numeric_limits<float>::quiet_NaN(), RtnError, 0, RtnError, 0},
    };
    for (const Case &c : cases) {
        // No row expects 99, so a refused value must really store 0 for the first check to hold.
        LONG result = 99;
        EXPECT_EQ(VarRoundToLong(c.value, &result), c.roundStatus) << c.value;
        EXPECT_EQ(result, c.rounded) << c.value;
        EXPECT_EQ(VarFloorToLong(c.value, &result), c.floorStatus) << c.value;
        EXPECT_EQ(result, c.floored) << c.value;
    }
}

}  // namespace
