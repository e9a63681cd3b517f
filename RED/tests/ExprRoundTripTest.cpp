// Round trip: random well-typed conditions and assignments compile, print, and compile
// again to the same list, whose text prints the same again.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include "ExprTestUtil.h"

namespace {

// Types as the compiler sees them.
constexpr int TString = ExprTstring;
constexpr int TLong = ExprTlong;
constexpr int TFloat = ExprTfloat;

// An expression text with the type the compiler is expected to give it. The type decides how the
// text may be used further: number() works out result types from its operands, and integral()
// wraps a float in INT.
struct Typed {
    std::string text;
    int type;
};

// Texts of random expressions of a wanted kind. Every binary operation is written in
// parentheses, so the odd precedence of comparisons cannot regroup operands; the
// printed form is what tests the precedence.
class Generator {
public:
    // The seed fixes the sequence of choices, so with the same build a failing text comes up again
    // at the same iteration.
    explicit Generator(unsigned seed) : rng_(seed) {}

    // At depth 0 or below only the first four cases, the leaves, can be picked, and each recursive
    // call passes depth - 1, so the recursion ends.
    Typed number(int depth)
    {
        switch (depth <= 0 ? pick(4) : pick(12)) {
        case 0:
            return {integer(), TLong};
        case 1:
            return {real(), TFloat};
        case 2:
            return {variable('%'), TLong};
        case 3:
            return {variable('!'), TFloat};
        case 4:
        case 5: {
            static const char *ops[] = {"+", "-", "*", "/"};
            const char *op = ops[pick(4)];
            Typed l = number(depth - 1), r = number(depth - 1);
            // Division gives a float even for two integers, as 7 / 2 = 3.5 does in the evaluator's
            // tests. So (3 + 4) is long, while (3 / 4) and (3 * 2.5) are floats.
            int type = *op == '/' || l.type == TFloat || r.type == TFloat ? TFloat : TLong;
            return {binary(l.text, op, r.text), type};
        }
        case 6: {
            static const char *ops[] = {"=", ">", ">=", "<", "<=", "<>"};
            // One draw decides the kind of both sides, so a string is not compared with a number.
            // The result is an integer in either case.
            bool strings = pick(2) == 0;
            Typed l = strings ? string(depth - 1) : number(depth - 1);
            Typed r = strings ? string(depth - 1) : number(depth - 1);
            return {binary(l.text, ops[pick(6)], r.text), TLong};
        }
        case 7: {
            Typed l = number(depth - 1), r = number(depth - 1);
            // AND and OR take the type of their right operand: (1.5 AND 2) is long and (2 AND 1.5)
            // is a float. A wrong type here would let integral() hand NOT a float.
            return {binary(l.text, pick(2) ? "AND" : "OR", r.text), r.type};
        }
        case 8: {
            Typed operand = number(depth - 1);
            // The blank is required: "-" written right before 5 would be scanned as the number -5
            // and no unary minus would be tested.
            return {"-" + blank(true) + operand.text, operand.type};
        }
        case 9:
            return {call("INT", number(depth - 1).text), TLong};
        case 10:
            return {call("VAL", string(depth - 1).text), TLong};
        default:
            return {call("NOT", integral(depth - 1)), TLong};
        }
    }

    // Works like number(): depth 0 leaves only a literal or a variable. The last case puts a unary
    // minus before a string, which the compiler accepts and which keeps the string type.
    Typed string(int depth)
    {
        switch (depth <= 0 ? pick(2) : pick(6)) {
        case 0:
            return {literal(), TString};
        case 1:
            return {variable('$'), TString};
        case 2:
        case 3:
            return {binary(string(depth - 1).text, "+", string(depth - 1).text), TString};
        case 4:
            return {call("STR$", number(depth - 1).text), TString};
        default:
            return {"-" + blank(true) + string(depth - 1).text, TString};
        }
    }

    // A condition of either kind.
    std::string condition()
    {
        return pick(3) == 0 ? string(pick(4)).text : number(pick(5)).text;
    }

    // "target = value" with a value of the target's kind; a literal target takes a string.
    std::string assignment()
    {
        switch (pick(4)) {
        case 0:
            return variable('$') + blank(true) + "=" + blank(true) + string(pick(4)).text;
        case 1:
            return literal() + blank(true) + "=" + blank(true) + string(pick(3)).text;
        default:
            // The value may be of either numeric type whatever the suffix, so a float can be
            // assigned to a "%" target and is converted when stored.
            return variable(pick(2) ? '%' : '!') + blank(true) + "=" + blank(true) + number(pick(5)).text;
        }
    }

private:
    // Gives 0 to n - 1, so n has to be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // White space and comments between tokens; one blank at least where required.
    std::string blank(bool required)
    {
        switch (pick(6)) {
        case 0:
            return required ? " " : "";
        case 1:
            return "  ";
        case 2:
            return "\t";
        case 3:
            return "\n";
        case 4:
            return " /* note */ ";
        default:
            return " ";
        }
    }

    std::string binary(const std::string &l, const char *op, const std::string &r)
    {
        // The blank after the operator is required because of the sign rule: "(a% +5)" would be
        // scanned as a% followed by the number +5, with no operator left.
        return "(" + blank(false) + l + blank(true) + op + blank(true) + r + blank(false) + ")";
    }

    std::string call(const char *name, const std::string &operand)
    {
        return std::string(name) + "(" + blank(false) + operand + blank(false) + ")";
    }

    // A number expression the compiler types as an integer.
    std::string integral(int depth)
    {
        Typed n = number(depth);
        // For example (7 / 2) is a float and becomes INT((7 / 2)), while (7 + 2) is returned as it
        // is.
        return n.type == TLong ? n.text : call("INT", n.text);
    }

    std::string integer()
    {
        switch (pick(4)) {
        case 0:
            return std::to_string(pick(10));
        case 1:
            // The whole range of LONG, both ends included. The lowest value is written with its
            // minus attached, which is the only way it can be read as one number.
            return std::to_string(std::uniform_int_distribution<LONG>(INT32_MIN, INT32_MAX)(rng_));
        case 2:
            return "+" + std::to_string(pick(1000));
        default:
            return "-00" + std::to_string(pick(100));
        }
    }

    // Short decimals, and floats of any magnitude written with enough digits.
    std::string real()
    {
        if (pick(2)) {
            std::string text = (pick(3) == 0 ? "-" : "") + std::to_string(pick(1000)) + ".";
            // Runs pick(8) + 1 times, so 1 to 8 digits follow the point. At least one is needed,
            // since the scanner does not take "1." as a float.
            for (int i = pick(8); i >= 0; i--)
                text += static_cast<char>('0' + pick(10));
            return text;
        }
        float value;
        do {
            // Random bits cover all magnitudes and both signs. Infinities and NaN have no number
            // text and are drawn again.
            value = std::bit_cast<float>(std::uniform_int_distribution<std::uint32_t>()(rng_));
        } while (!std::isfinite(value));
        char buffer[128];
        // Sixty decimals leave about 16 significant digits even for the smallest float, near
        // 1.4e-45, and 9 are enough to identify a float. The longest text has a sign, 39 digits,
        // the point and 60 decimals, 101 characters in all, which fits the buffer.
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 60);
        std::string text(buffer, r.ptr);
        // Cuts trailing zeros but keeps one character after the last that is not "0", so a digit
        // always follows the point: "3.000" becomes "3.0" and "2.500" becomes "2.50".
        return text.substr(0, text.find_last_not_of('0') + 2);
    }

    std::string variable(char suffix)
    {
        // STRING and ANDY begin like the keywords STR$ and AND, and must still be scanned as whole
        // names.
        static const char *names[] = {"a", "Count", "_x", "^WndHandle", "name_12", "STRING", "ANDY", "v"};
        std::string text = names[pick(8)];
        text += suffix;
        switch (pick(4)) {
        case 0:
            text += "(" + blank(false) + std::to_string(pick(5)) + blank(false) + ")";
            break;
        case 1:
            text += "( i% ," + blank(false) + std::to_string(pick(5)) + " )";
            break;
        case 2:
            text += "(n%(1), \"k\")";
            break;
        default:
            break;
        }
        return text;
    }

    // A literal with quotes, backslashes, tabs, newlines, a carriage return, comment and
    // statement characters and UTF-8, written with escapes of both kinds.
    std::string literal()
    {
        // "n" and "t" are there to follow an escaped backslash: the pair has to stay a backslash
        // and a letter and not turn into a newline or a tab. The pick(20) below has to match the
        // number of pieces.
        static const char *pieces[] = {"a", "Z", " ", "\"", "\\", "'", "\t", "\n", "\r", "(", ")", ";",
                                       "/*", "*/", "%", "$", "\xC3\xA9", "\xE3\x81\x82", "n", "t"};
        std::string text = pick(4) == 0 ? "'" : "\"";
        for (int i = pick(12); i > 0; i--) {
            std::string piece = pieces[pick(20)];
            if (piece == "\"" || piece == "\\")
                text += "\\" + piece;
            else if (piece == "\t" && pick(2))
                text += "\\t";
            else if (piece == "\n" && pick(2))
                text += "\\n";
            else if (piece == "a" && pick(2))
                text += "\\a";  // a needless backslash
            else
                text += piece;
        }
        // The closing quote is a double quote even when a single quote opened the literal.
        return text + "\"";
    }

    std::mt19937 rng_;
};

// Entry by entry, bit for bit, texts by content.
bool sameList(const EXPRREC *a, const EXPRREC *b)
{
    // Equal counts come first, so that the loop can index both lists with one i.
    if (MemListCount(a) != MemListCount(b))
        return false;
    for (MemIndex i = 0; i < MemListCount(a); i++) {
        if (a[i].type != b[i].type || a[i].flags != b[i].flags || ExprOwnsText(a[i]) != ExprOwnsText(b[i]))
            return false;
        // Ownership of the text was just found equal in both entries, so asking a[i] is enough to
        // choose the member for both.
        if (ExprOwnsText(a[i]) ? std::strcmp(a[i].value.sval, b[i].value.sval) != 0
                               : std::memcmp(&a[i].value.ival, &b[i].value.ival, sizeof(LONG)) != 0)
            return false;
    }
    return true;
}

// The variables the generated expressions read, in a fixed state.
void resetVariables()
{
    // Starting the variables afresh keeps a target assigned by one evaluation from being seen by
    // the next.
    VarTerminate();
    VarInitialize();
    auto set = [](const char *name, std::int16_t type, const void *value) {
        VarModifyGuiVariable(name, nullptr, type, value);
    };
    // i% and n%(1) are set because variable() uses them as indexes. The strings hold "12", so VAL
    // has a number to read.
    LONG three = 3, one = 1, two = 2;
    float half = 2.5f;
    const char *text = "12";
    set("a%", DataTlong, &three);
    set("i%", DataTlong, &one);
    set("n%(1)", DataTlong, &two);
    set("Count!", DataTfloat, &half);
    set("v$", DataTstring, &text);
    set("ANDY$(1)", DataTstring, &text);
}

// The result of evaluating a list in the fixed state, and for an assignment the value
// its target has afterwards.
std::string evaluate(const EXPRREC *list)
{
    resetVariables();
    std::string result = std::to_string(VarEvaluateExpression(list));
    // Entry 0 opens the list, so entry 1 is the first operand, and in an assignment that is the
    // target. Its value is fetched as text, which lets one comparison serve numbers and strings.
    if (list[1].flags & ExprFtarget) {
        char value[256] = "";
        VarRetrieveValue(list[1].value.sval, nullptr, DataTchararray, value, sizeof value);
        result += std::string(" ") + value;
    }
    return result;
}

void roundTrip(const std::string &text, SHORT mode)
{
    SCOPED_TRACE("text: " + text);
    ExprListPtr first = Compile(text, mode);
    ASSERT_TRUE(first) << "does not compile: " << ActError();
    std::string printed = PrintSection(first.get());
    SCOPED_TRACE("printed: " + printed);
    // The outer parentheses have to go for an assignment, because its target must be the first
    // token after LET: "(a%) = 1" is a syntax error.
    ExprListPtr second = Compile(StripOuterParens(printed), mode);
    ASSERT_TRUE(second) << "printed text does not compile";
    EXPECT_TRUE(sameList(first.get(), second.get())) << DumpList(first.get()) << "\n" << DumpList(second.get());
    EXPECT_EQ(PrintSection(second.get()), printed);
    EXPECT_EQ(evaluate(first.get()), evaluate(second.get()));
    if (mode == REdExprCondition) {
        // Unstripped, the outer parentheses change nothing.
        ExprListPtr third = Compile(printed, mode);
        ASSERT_TRUE(third);
        EXPECT_TRUE(sameList(first.get(), third.get()));
    }
}

TEST(RoundTrip, Conditions)
{
    Generator g(20240611);
    for (int i = 0; i < 3000; i++) {
        roundTrip(g.condition(), REdExprCondition);
        // The ASSERT macros leave only roundTrip, so the loop has to ask for failures itself. It
        // stops at the first one, whose text and printed form are in the traces.
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

TEST(RoundTrip, Assignments)
{
    Generator g(1511);
    for (int i = 0; i < 3000; i++) {
        roundTrip(g.assignment(), REdExprAssignment);
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

}  // namespace
