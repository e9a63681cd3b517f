// The parser: which statements it accepts, the trees of those it accepts, and what
// REdParseExpr makes of them.
#include <gtest/gtest.h>

#include "ExprTestUtil.h"

namespace {

// The angle brackets keep this apart from a dumped tree: the expected trees in the tables start
// with "(conditional" or "(assignment".
constexpr const char *Rejected = "<rejected>";

// The statement REdParseExpr parses for text in mode.
std::string wrap(const std::string &text, SHORT mode)
{
    // A mode other than REdExprCondition gets LET, which is how the row with mode 7 is parsed as
    // an assignment. The text goes in unchanged and the ";" is added here, so "1;" becomes
    // "CONDITIONAL 1;;" and fails on the second semicolon, and "LET a% = 1" becomes "CONDITIONAL
    // LET a% = 1;".
    return (mode == REdExprCondition ? "CONDITIONAL " : "LET ") + text + ";";
}

// The tree of the statement node, or Rejected.
std::string parse(const std::string &text, SHORT mode)
{
    TestParse p(wrap(text, mode));
    if (!p.accepted())
        return p.root() ? "<accepted without a root>" : Rejected;
    // The dump starts one level below the root, at the statement node.
    // Parser.RootHoldsTheStatement checks the root itself.
    return DumpTree(p.root()->firstChild);
}

// What REdParseExpr gives for a syntax error: -1 and nothing in "_REdActError$".
const std::string SyntaxError = "error: ";

// One text checked along two routes: the parser alone gives tree, and the whole compilation gives
// list. Keeping both in a row shows whether a wrong list comes from the grouping or from the step
// after it.
struct ParseCase {
    std::string text;
    SHORT mode;
    std::string tree;                // of the statement node, or Rejected
    // Rows that leave this out expect a syntax error; in the tables those are the rejected ones. A
    // text can also parse and still fail to compile: VAL(x$) + INT(y!) * STR$(z%) has a tree, but
    // it multiplies a number by a string, so its list is "error: Type mismatch".
    std::string list = SyntaxError;  // compiled, or "error: " and the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. The mode is printed because the same text can stand in both tables: "a% > 1" is
// accepted as a condition and rejected as an assignment.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << "[" << c.text << "] mode " << c.mode; }

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, Tree)
{
    EXPECT_EQ(parse(GetParam().text, GetParam().mode), GetParam().tree);
    // ActError() becomes part of the compared text when no list comes back. Without clearing it, a
    // message left by an earlier row, such as "Type mismatch", would show up in a row that expects
    // a bare syntax error.
    SetActError("");
    ExprListPtr list = Compile(GetParam().text, GetParam().mode);
    EXPECT_EQ(list ? DumpList(list.get()) : "error: " + ActError(), GetParam().list);
}

constexpr SHORT C = REdExprCondition;
constexpr SHORT A = REdExprAssignment;

// The lists are in postfix order, operands before their operator. In "a% > 1" the entries a% and 1
// come first, then [102,0,10] for ">", then [102,0,16], which ends a condition where [102,0,15]
// ends an assignment. The last number of the opening entry counts the entries between it and the
// closing [101,0,0], here 4. Parentheses leave no entry of their own: "((((1.5))))" has the list
// of a plain 1.5. A new row has to keep this count in step with its entries.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseTable,
    ::testing::Values(
        ParseCase{"a% > 1", C, "(conditional (compare > a% 1))",
                  "[101,0,4] [4,2,a%] [4,1,1] [102,0,10] [102,0,16] [101,0,0]"},
        ParseCase{"a% + 1", C, "(conditional (plus a% 1))",
                  "[101,0,4] [4,2,a%] [4,1,1] [102,0,1] [102,0,16] [101,0,0]"},
        ParseCase{"1", C, "(conditional 1)",
                  "[101,0,2] [4,1,1] [102,0,16] [101,0,0]"},
        ParseCase{"-5", C, "(conditional -5)",
                  "[101,0,2] [4,1,-5] [102,0,16] [101,0,0]"},
        ParseCase{"- 5", C, "(conditional (unary minus 5))",
                  "[101,0,3] [4,1,5] [102,0,8] [102,0,16] [101,0,0]"},
        ParseCase{"3--1", C, "(conditional (subtract 3 -1))",
                  "[101,0,4] [4,1,3] [4,1,-1] [102,0,2] [102,0,16] [101,0,0]"},
        ParseCase{"NOT(a%)", C, "(conditional (not a%))",
                  "[101,0,3] [4,2,a%] [102,0,7] [102,0,16] [101,0,0]"},
        ParseCase{"VAL(x$) + INT(y!) * STR$(z%)", C,
                  "(conditional (plus (transfer val x$) (mult (transfer int y!) (transfer str z%))))",
                  "error: Type mismatch"},
        ParseCase{"Count%( wnd , 3 ) = 1", C, "(conditional (compare = Count%(wnd,3) 1))",
                  "[101,0,4] [4,2,Count%(wnd,3)] [4,1,1] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"x$ /* note */ = \"a\\\"b\"", C, "(conditional (compare = x$ \"a\"b))",
                  "[101,0,4] [1,2,x$] [1,0,\"a\"b] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"x$", C, "(conditional x$)",
                  "[101,0,2] [1,2,x$] [102,0,16] [101,0,0]"},
        ParseCase{"((((1.5))))", C, "(conditional 1.5)",
                  "[101,0,2] [5,1,1.5] [102,0,16] [101,0,0]"},
        ParseCase{"a%<>b%", C, "(conditional (compare <> a% b%))",
                  "[101,0,4] [4,2,a%] [4,2,b%] [102,0,14] [102,0,16] [101,0,0]"},
        ParseCase{"\"\xE3\x81\x82\" = x$", C, "(conditional (compare = \"\xE3\x81\x82 x$))",
                  "[101,0,4] [1,0,\"\xE3\x81\x82] [1,2,x$] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"-2147483648 < 2147483647", C, "(conditional (compare < -2147483648 2147483647))",
                  "[101,0,4] [4,1,-2147483648] [4,1,2147483647] [102,0,12] [102,0,16] [101,0,0]"},
        // Precedence and associativity, the surprising readings included.
        ParseCase{"a% = 1 OR b% = 2", C, "(conditional (compare = a% (compare = (disjunction 1 b%) 2)))",
                  "[101,0,8] [4,2,a%] [4,1,1] [4,2,b%] [102,0,5] [4,1,2] [102,0,9] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"(a% = 1) OR (b% = 2)", C, "(conditional (disjunction (compare = a% 1) (compare = b% 2)))",
                  "[101,0,8] [4,2,a%] [4,1,1] [102,0,9] [4,2,b%] [4,1,2] [102,0,9] [102,0,5] [102,0,16] [101,0,0]"},
        ParseCase{"a% > 1 AND b% < 2", C, "(conditional (compare < (compare > a% (conjunction 1 b%)) 2))",
                  "[101,0,8] [4,2,a%] [4,1,1] [4,2,b%] [102,0,6] [102,0,10] [4,1,2] [102,0,12] [102,0,16] [101,0,0]"},
        ParseCase{"a% = b% = c%", C, "(conditional (compare = a% (compare = b% c%)))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [4,2,c%] [102,0,9] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"a% > b% > c%", C, "(conditional (compare > (compare > a% b%) c%))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [102,0,10] [4,2,c%] [102,0,10] [102,0,16] [101,0,0]"},
        ParseCase{"a% > b% = c%", C, "(conditional (compare = (compare > a% b%) c%))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [102,0,10] [4,2,c%] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"a% = b% > c%", C, "(conditional (compare = a% (compare > b% c%)))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [4,2,c%] [102,0,10] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"a% <= b% <> c% >= d%", C, "(conditional (compare >= (compare <> (compare <= a% b%) c%) d%))",
                  "[101,0,8] [4,2,a%] [4,2,b%] [102,0,13] [4,2,c%] [102,0,14] [4,2,d%] [102,0,11] [102,0,16] [101,0,0]"},
        ParseCase{"a% OR b% AND c%", C, "(conditional (disjunction a% (conjunction b% c%)))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [4,2,c%] [102,0,6] [102,0,5] [102,0,16] [101,0,0]"},
        ParseCase{"a% AND b% OR c%", C, "(conditional (disjunction (conjunction a% b%) c%))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [102,0,6] [4,2,c%] [102,0,5] [102,0,16] [101,0,0]"},
        ParseCase{"a% OR b% OR c%", C, "(conditional (disjunction (disjunction a% b%) c%))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [102,0,5] [4,2,c%] [102,0,5] [102,0,16] [101,0,0]"},
        ParseCase{"a% AND b% + c%", C, "(conditional (conjunction a% (plus b% c%)))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [4,2,c%] [102,0,1] [102,0,6] [102,0,16] [101,0,0]"},
        ParseCase{"a% - b% - c%", C, "(conditional (subtract (subtract a% b%) c%))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [102,0,2] [4,2,c%] [102,0,2] [102,0,16] [101,0,0]"},
        ParseCase{"a% / b% * c%", C, "(conditional (mult (divide a% b%) c%))",
                  "[101,0,6] [4,2,a%] [4,2,b%] [102,0,4] [4,2,c%] [102,0,3] [102,0,16] [101,0,0]"},
        ParseCase{"a% + b% * c% - d%", C, "(conditional (subtract (plus a% (mult b% c%)) d%))",
                  "[101,0,8] [4,2,a%] [4,2,b%] [4,2,c%] [102,0,3] [102,0,1] [4,2,d%] [102,0,2] [102,0,16] [101,0,0]"},
        ParseCase{"- a% * b%", C, "(conditional (mult (unary minus a%) b%))",
                  "[101,0,5] [4,2,a%] [102,0,8] [4,2,b%] [102,0,3] [102,0,16] [101,0,0]"},
        ParseCase{"a% * - b%", C, "(conditional (mult a% (unary minus b%)))",
                  "[101,0,5] [4,2,a%] [4,2,b%] [102,0,8] [102,0,3] [102,0,16] [101,0,0]"},
        ParseCase{"- - a% = b%", C, "(conditional (compare = (unary minus (unary minus a%)) b%))",
                  "[101,0,6] [4,2,a%] [102,0,8] [102,0,8] [4,2,b%] [102,0,9] [102,0,16] [101,0,0]"},
        ParseCase{"- (a% + b%)", C, "(conditional (unary minus (plus a% b%)))",
                  "[101,0,5] [4,2,a%] [4,2,b%] [102,0,1] [102,0,8] [102,0,16] [101,0,0]"},
        // Assignments: the target is any string token, literals included.
        ParseCase{"b! = - a! * 2.5", A, "(assignment b! (mult (unary minus a!) 2.5))",
                  "[101,0,6] [5,6,b!] [5,2,a!] [102,0,8] [5,1,2.5] [102,0,3] [102,0,15] [101,0,0]"},
        ParseCase{"a% = b% = 1", A, "(assignment a% (compare = b% 1))",
                  "[101,0,5] [4,6,a%] [4,2,b%] [4,1,1] [102,0,9] [102,0,15] [101,0,0]"},
        ParseCase{"\"lit\" = \"x\"", A, "(assignment \"lit \"x)",
                  "[101,0,3] [1,4,\"lit] [1,0,\"x] [102,0,15] [101,0,0]"},
        ParseCase{"x$(1) = 'a\"", 7, "(assignment x$(1) \"a)",
                  "[101,0,3] [1,6,x$(1)] [1,0,\"a] [102,0,15] [101,0,0]"}));

// The sign rule follows from the scanner, which joins a sign to the digits right after it: "a%+1"
// arrives as a% and +1, two operands with no operator between them, while "a% + 1" is a sum. The
// same joining lets -2147483648 be read as one number in the accepted table, although 2147483648
// by itself is out of range here. A literal opened by a single quote still needs a double quote to
// close it, so "'abc'" is unterminated.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseTable,
    ::testing::Values(
        // The sign rule.
        ParseCase{"a%+1", C, Rejected}, ParseCase{"a%-1", C, Rejected}, ParseCase{"2-1", C, Rejected},
        ParseCase{"a% -1", C, Rejected},
        // Lower-case keywords are names; bare names are symbols; NOT needs parentheses.
        ParseCase{"and", C, Rejected}, ParseCase{"val(x$)", C, Rejected}, ParseCase{"not(a%)", C, Rejected},
        ParseCase{"x", C, Rejected}, ParseCase{"NOT a%", C, Rejected}, ParseCase{"STR$ x%", C, Rejected},
        ParseCase{"VAL$(x$)", C, Rejected}, ParseCase{"INT%(1)", C, Rejected},
        // Tokens that no rule takes.
        ParseCase{"{", C, Rejected}, ParseCase{"}", C, Rejected}, ParseCase{"BEGIN", C, Rejected},
        ParseCase{"END", C, Rejected}, ParseCase{"#", C, Rejected}, ParseCase{"!", C, Rejected},
        ParseCase{"a% > 1\r", C, Rejected}, ParseCase{"\ra%", C, Rejected}, ParseCase{"\xC3\xA9", C, Rejected},
        // Structure.
        ParseCase{"1;2", C, Rejected}, ParseCase{"1;", C, Rejected}, ParseCase{"x$ (1)", C, Rejected},
        ParseCase{"a% a%", C, Rejected}, ParseCase{"a% +", C, Rejected}, ParseCase{"( a%", C, Rejected},
        ParseCase{"a% )", C, Rejected}, ParseCase{"()", C, Rejected}, ParseCase{"", C, Rejected},
        ParseCase{"LET a% = 1", C, Rejected}, ParseCase{"CONDITIONAL 1", C, Rejected},
        // Unterminated pieces and numbers out of range.
        ParseCase{"'abc'", C, Rejected}, ParseCase{"\"open", C, Rejected}, ParseCase{"x$(1", C, Rejected},
        ParseCase{"1 /* open", C, Rejected}, ParseCase{"2147483648", C, Rejected},
        ParseCase{"-2147483649", C, Rejected}, ParseCase{std::string(40, '9') + ".5", C, Rejected},
        // Assignments need a string target and an "=".
        ParseCase{"a%", A, Rejected}, ParseCase{"1 = 2", A, Rejected}, ParseCase{"(a%) = 1", A, Rejected},
        ParseCase{"x = 1", A, Rejected}, ParseCase{"a% =", A, Rejected}, ParseCase{"a% > 1", A, Rejected}));

TEST(Parser, RootHoldsTheStatement)
{
    TestParse p("CONDITIONAL a% > 1;");
    ASSERT_TRUE(p.accepted());
    EXPECT_EQ(p.root()->nodeType, NodeTroot);
    EXPECT_STREQ(p.root()->value, "root");
    // Equal first and last children mean that the root has exactly one child, the statement.
    EXPECT_EQ(p.root()->firstChild, p.root()->lastChild);
    // Two steps down: from the root to the conditional node, and from there to its expression.
    NodeRecPtr compare = p.root()->firstChild->firstChild;
    EXPECT_EQ(compare->nodeType, NodeTgreater);
    EXPECT_EQ(compare->firstChild->nodeType, NodeTstring);
    EXPECT_EQ(compare->lastChild->nodeType, NodeTinteger);
}

TEST(Parser, LeafTypes)
{
    // The sum groups to the left, so outer is (1.5 + "s") + -7 and inner is 1.5 + "s". The minus
    // touches the 7 and belongs to the number, which makes the last child an integer leaf and not
    // a unary minus. Adding a number to a string is no obstacle here, because the parser does not
    // check types.
    TestParse p("CONDITIONAL 1.5 + \"s\" + -7;");
    ASSERT_TRUE(p.accepted());
    NodeRecPtr outer = p.root()->firstChild->firstChild;
    NodeRecPtr inner = outer->firstChild;
    EXPECT_EQ(inner->firstChild->nodeType, NodeTfloat);
    EXPECT_EQ(inner->lastChild->nodeType, NodeTstring);
    EXPECT_EQ(outer->lastChild->nodeType, NodeTinteger);
}

// Nesting up to the limit parses (each level costs at least one byte, so every
// statement of 2048 bytes fits); beyond it is a syntax error, not a crash.
TEST(Parser, NestingIsBounded)
{
    auto nested = [](int levels) { return std::string(levels, '(') + "1" + std::string(levels, ')'); };
    // 1017 is the deepest nesting that fits in 2048 bytes: 12 for "CONDITIONAL ", 2 * 1017 + 1 =
    // 2035 for the parentheses and the 1, and 1 for the semicolon.
    EXPECT_EQ(parse(nested(1017), C), "(conditional 1)");
    EXPECT_EQ(parse(nested(REdMaxNesting), C), "(conditional 1)");
    // One level past the limit fails, which together with the line before pins the limit exactly.
    EXPECT_EQ(parse(nested(REdMaxNesting + 1), C), Rejected);
    EXPECT_EQ(parse(nested(100000), C), Rejected);
    // Repeated minus signs nest as parentheses do. The last one touches the 1 and is scanned as
    // part of the number, so the tree has one unary minus fewer than there are signs. Only the
    // first 26 characters are compared, 13 for "(conditional " and 13 for "(unary minus ".
    EXPECT_EQ(parse(std::string(REdMaxNesting, '-') + "1", C).substr(0, 26), "(conditional (unary minus ");
    EXPECT_EQ(parse(std::string(100000, '-') + "1", C), Rejected);
    // "=" groups to the right, as "a% = b% = c%" shows in the table, so each further "=" goes one
    // level deeper and a long chain runs into the same limit.
    std::string chain = "a%";
    for (int i = 0; i < 100000; i++)
        chain += " = a%";
    EXPECT_EQ(parse(chain, C), Rejected);
}

// Left-associative chains are loops, not recursion: any length parses.
TEST(Parser, LongChainsParse)
{
    std::string chain = "a%";
    for (int i = 0; i < 50000; i++)
        chain += " + a%";
    // Only acceptance is checked. The tree leans to the left and is about as deep as the chain is
    // long, 50000 sums, and it is not dumped.
    TestParse p(wrap(chain, C));
    EXPECT_TRUE(p.accepted());
}

TEST(Parser, TreeTextIsCut)
{
    // The node is made directly, without scanning, because the scanner would not pass on a token
    // of 5000 bytes: its limit is REdMaxTokenText.
    REDPARSESTATE ps{};
    pTreeInit(&ps);
    std::string longText(5000, 'z');
    NodeRecPtr node = makeNode(&ps, NodeTstring, longText);
    // The size is that of the text up to its terminator, so REdMaxNodeText counts characters
    // without the closing zero. The check reads the node in place and therefore comes before
    // pTreeCleanup.
    EXPECT_EQ(std::string_view(node->value).size(), REdMaxNodeText);
    pTreeCleanup(&ps, RtnOk);
}

}  // namespace
