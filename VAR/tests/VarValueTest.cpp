// Value strings, special names, variable references of every kind, object resolution and
// count lists.
#include <clocale>
#include <cstdlib>

#include "ScopeExit.h"
#include "VarTestSupport.h"

namespace {

// Tests put variables into the GUI table with the SetText, SetLong and SetDouble helpers, call the
// VarRetrieve, VarModify and VarCopy functions, and look at the table again through GuiText and
// GuiExists. They move from plain value strings to VARREC references, then to array ranges, copies
// and generated lists. Retrieval answers through both a status and an output argument, so many
// tests check the two together, including what the output holds after a failure. The fixture
// itself adds nothing to VarTest.
class VarValueTest : public VarTest {};

// ---- Classification ----------------------------------------------------------------------------

TEST_F(VarValueTest, ValueStringsAreClassifiedInOrder)
{
    SetDouble("A!", 2.5);
    SetText("n$", "text");
    SetLong("i%(3)", 33);
    // The type suffix decides how an unquoted name is taken: missing$ counts as a variable and
    // fails because none exists, while word has no suffix and comes back as constant text.
    struct Case {
        const char *value;
        RtnStatus status;
        const char *text;
    } cases[] = {
        {"\"12", RtnOk, "12"},            // literal
        {"12", RtnOk, "12"},              // constant
        {"A!", RtnOk, "2.5"},             // GUI variable
        {"\"A!", RtnOk, "A!"},            // a literal is never a variable
        {"n$", RtnOk, "text"},
        {"i%(3)", RtnOk, "33"},
        {"%", RtnOk, "%"},                // one character: constant text
        {"word", RtnOk, "word"},
        {"", RtnOk, ""},
        {"\"", RtnOk, ""},
        {"missing$", RtnError, "<failed>"},
        {"^BaseWndHandle%", RtnOk, "1"},
        {"^Foo", RtnError, "<failed>"},
        {"^", RtnError, "<failed>"},
        {"^Paradise", RtnError, "<failed>"},
        {"^Arg$x", RtnError, "<failed>"},
    };
    for (const Case &c : cases) {
        // Both the text and the status are compared, because a failure shows up in ValueText as
        // the text "<failed>", which a constant could also spell.
        RtnStatus status = 0;
        EXPECT_EQ(ValueText(c.value, &status), c.text) << c.value;
        EXPECT_EQ(status, c.status) << c.value;
    }
    RtnStatus status = 0;
    // The quote only says that the rest is literal; conversion to the requested type comes
    // afterwards, so the quoted and the plain 12 give the same number.
    EXPECT_EQ(ValueLong("\"12", &status), 12);
    EXPECT_EQ(ValueLong("12"), 12);
    // A null value string is an error, unlike the empty string above, which is a valid empty text.
    EXPECT_EQ(ValueLong(nullptr, &status), 0);
    EXPECT_EQ(status, RtnError);
}

TEST_F(VarValueTest, ConstantsConvertToEveryType)
{
    SHORT s = 0;
    EXPECT_EQ(VarRetrieveConstant("\"70000", nullptr, DataTshort, &s, 0), RtnOk);
    // A number too large for the type is narrowed, not refused: with a 16-bit SHORT, 70000 - 65536
    // leaves 4464 and the status is still RtnOk.
    EXPECT_EQ(s, static_cast<SHORT>(70000));
    float f = 0;
    EXPECT_EQ(VarRetrieveConstant("2.5e1", nullptr, DataTfloat, &f, 0), RtnOk);
    EXPECT_EQ(f, 25.0f);
    char c = 0;
    EXPECT_EQ(VarRetrieveConstant("xyz", nullptr, DataTchar, &c, 0), RtnOk);
    EXPECT_EQ(c, 'x');
    // Four bytes hold three characters and the terminator, so "abcdef" is cut to "abc" and the
    // call still succeeds. The size argument has to be the real size of the buffer.
    char buffer[4];
    EXPECT_EQ(VarRetrieveConstant("abcdef", nullptr, DataTchararray, buffer, sizeof buffer), RtnOk);
    EXPECT_STREQ(buffer, "abc");
    // The format is applied to the text before it is stored; "[7]" fills the same four bytes
    // exactly.
    EXPECT_EQ(VarRetrieveConstant("7", "[%s]", DataTchararray, buffer, sizeof buffer), RtnOk);
    EXPECT_STREQ(buffer, "[7]");
    String text = nullptr;
    EXPECT_EQ(VarRetrieveConstant("", nullptr, DataTstring, &text, 0), RtnOk);
    // This compares addresses: an empty text is answered with the shared NULL_CHARARRAY, which is
    // why it is not passed to Take as the next result is.
    EXPECT_EQ(text, NULL_CHARARRAY);
    EXPECT_EQ(VarRetrieveConstant("5", "<%s>", DataTstring, &text, 0), RtnOk);
    EXPECT_EQ(Take(text), "<5>");
    void *pointer = nullptr;
    // Text has no conversion to a pointer, so this type is refused even for a valid constant.
    EXPECT_EQ(VarRetrieveConstant("5", nullptr, DataTpointer, &pointer, 0), RtnError);
}

// ---- References --------------------------------------------------------------------------------

TEST_F(VarValueTest, UseDefaultStoresTheDefaultWithoutReading)
{
    GuiRef ref(Text("\"x%"), nullptr);
    // The default is a value string too, so the quote marks a literal 7 rather than being part of
    // the result.
    ref.var.defval = Text("\"7");
    SetLong("x%", 3);
    LONG value = 0;
    // Without the flag: the variable.
    ASSERT_EQ(VarRetrieveVariable(false, &ref.var, nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 3);
    // With it: the default, stored into the variable.
    ASSERT_EQ(VarRetrieveVariable(true, &ref.var, nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(GuiText("x%"), "7");
    // A failed read falls back to the default without storing it.
    VarFreeGuiVariable("x%");
    // The default changes from 7 to 9 so that the fallback below cannot be confused with the value
    // stored a moment ago.
    ref.var.defval = Text("\"9");
    ASSERT_EQ(VarRetrieveVariable(false, &ref.var, nullptr, DataTlong, &value, 0), RtnOk);
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(GuiExists("x%"));
    // A default that does not evaluate fails in both ways.
    ref.var.defval = Text("^Nothing");
    EXPECT_EQ(VarRetrieveVariable(true, &ref.var, nullptr, DataTlong, &value, 0), RtnError);
    EXPECT_EQ(VarRetrieveVariable(false, &ref.var, nullptr, DataTlong, &value, 0), RtnError);
    // The output still held 9 from the earlier fallback, so 0 shows that a failed read clears it
    // rather than leaving an old value behind.
    EXPECT_EQ(value, 0);
    // Without a default a missing variable fails.
    ref.var.defval = nullptr;
    // Asking for the default when there is none is an error; it does not turn into an ordinary
    // read.
    EXPECT_EQ(VarRetrieveVariable(true, &ref.var, nullptr, DataTlong, &value, 0), RtnError);
    EXPECT_EQ(VarRetrieveVariable(false, nullptr, nullptr, DataTlong, &value, 0), RtnError);
    EXPECT_EQ(VarRetrieveVariable(false, &ref.var, nullptr, DataTlong, nullptr, 0), RtnError);
}

TEST_F(VarValueTest, NamePartsAreValueStrings)
{
    // The unquoted name n$ takes two steps: n$ yields "real%", and real% yields 42. The quoted
    // form "\"real%" skips the first step.
    SetText("n$", "real%");
    SetLong("real%", 42);
    SetLong("i%", 3);
    SetLong("x%(3)", 30);
    // The plain x% and the element x%(3) are separate variables; the different values 1 and 30
    // tell which one was read.
    SetLong("x%", 1);
    struct Case {
        const char *name, *index;
        LONG value;
    } cases[] = {
        {"\"real%", nullptr, 42},  // literal: as written
        {"n$", nullptr, 42},       // evaluated: the value names the variable
        {"\"x%", "i%", 30},        // the index evaluated too
        {"\"x%", "\"3", 30},
        {"\"x%", nullptr, 1},
    };
    for (const Case &c : cases) {
        GuiRef ref(Text(c.name), c.index ? Text(c.index) : nullptr);
        LONG value = 0;
        ASSERT_EQ(VarRetrieveVariable(false, &ref.var, nullptr, DataTlong, &value, 0), RtnOk) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    // Writing evaluates the parts in the same way: n$ gives real%, the index gives 5, and the
    // value lands in real%(5).
    GuiRef target(Text("n$"), Text("\"5"));
    LONG six = 6;
    ASSERT_EQ(VarModifyVariable(&target.var, nullptr, DataTlong, &six), RtnOk);
    EXPECT_EQ(GuiText("real%(5)"), "6");
}

TEST_F(VarValueTest, ArrayReferencesReadWriteAndInitialise)
{
    // Both bounds are included, so 1 to 3 names three elements; the checks on a$(0) and a$(4)
    // below guard the two edges.
    GuiRef array(Text("\"a$"), Text("\"1"), Text("\"3"), true);
    EXPECT_EQ(VarIsArrayVariable(&array.var), 1);
    GuiRef single(Text("\"a$"), Text("\"1"));
    EXPECT_EQ(VarIsArrayVariable(&single.var), 0);
    const char *text = "x";
    // A single value written through an array reference goes into every element of the range.
    ASSERT_EQ(VarModifyVariable(&array.var, nullptr, DataTstring, &text), RtnOk);
    String *list = nullptr;
    // The return value is the number of elements, and the format is applied to each of them
    // separately.
    EXPECT_EQ(VarRetrieveVariables(&array.var, "<%s>", DataTstring, reinterpret_cast<void **>(&list), 0), 3);
    EXPECT_EQ(TakeList(list), (Strings{"<x>", "<x>", "<x>"}));
    EXPECT_FALSE(GuiExists("a$(0)"));
    EXPECT_FALSE(GuiExists("a$(4)"));
    EXPECT_EQ(VarModifyVariables(&array.var, nullptr, nullptr), RtnError);
    EXPECT_EQ(VarModifyVariables(nullptr, nullptr, &text), RtnError);
    EXPECT_EQ(VarRetrieveVariables(nullptr, nullptr, DataTstring, reinterpret_cast<void **>(&list), 0), 0);
    // The variable still held the address of the list already taken, so null proves that the call
    // resets the output even when it finds nothing.
    EXPECT_EQ(list, nullptr);
}

TEST_F(VarValueTest, CopyingGoesThroughText)
{
    SetText("src$(0)", "a");
    SetText("src$(1)", "b");
    SetDouble("one!", 1.5);
    // A "-" leaves a bound open. Here both ends are open, so the copy covers the elements that
    // exist, 0 and 1.
    GuiRef array(Text("\"src$"), Text("\"-"), Text("\"-"), true);
    // Only the lower bound is given, so the two source elements land in 4 and 5 whatever their own
    // indexes were.
    GuiRef toArray(Text("\"dst%"), Text("\"4"), Text("\"-"), true);
    GuiRef single(Text("\"one!"), nullptr);
    GuiRef toSingle(Text("\"copy$"), nullptr);
    GuiRef missing(Text("\"missing$"), nullptr);
    // Array to array.
    SetText("src$(1)", "12");
    ASSERT_EQ(VarCopyVariable(&array.var, nullptr, &toArray.var), RtnOk);
    // The text "a" is no number and becomes 0 in a % variable, without failing the copy as a
    // whole.
    EXPECT_EQ(GuiText("dst%(4)"), "0");
    EXPECT_EQ(GuiText("dst%(5)"), "12");
    // Array into a single value: nothing written.
    EXPECT_EQ(VarCopyVariable(&array.var, nullptr, &toSingle.var), RtnError);
    EXPECT_FALSE(GuiExists("copy$"));
    // Single to single, through the format.
    ASSERT_EQ(VarCopyVariable(&single.var, "%.3f", &toSingle.var), RtnOk);
    EXPECT_EQ(GuiText("copy$"), "1.500");
    // Single to every element of an array.
    GuiRef fill(Text("\"fill$"), Text("\"1"), Text("\"2"), true);
    ASSERT_EQ(VarCopyVariable(&single.var, nullptr, &fill.var), RtnOk);
    EXPECT_EQ(GuiText("fill$(1)"), "1.5");
    EXPECT_EQ(GuiText("fill$(2)"), "1.5");
    // A source that cannot be read copies the empty text and reports it.
    EXPECT_EQ(VarCopyVariable(&missing.var, nullptr, &toSingle.var), RtnError);
    // copy$ held "1.500" from the formatted copy, so the empty text shows that the target was
    // really overwritten.
    EXPECT_EQ(GuiText("copy$"), "");
    EXPECT_EQ(VarCopyVariable(nullptr, nullptr, &toSingle.var), RtnError);
}

// Variables of every kind that find nothing answer like missing variables, so defaults
// apply. (None of them may reach a real file: the drive Q: is not configured.)
TEST_F(VarValueTest, VariablesThatFindNothingFallBackToTheDefault)
{
    DBVARREC db{Text("\"Q:\\DB"), Text("\"T"), Text("\"R"), Text("\"F"), nullptr};
    PROPVARREC prop{nullptr, nullptr, nullptr, static_cast<PropType>(299)};
    PROFILEVARREC profile{Text("\"Q:\\none.ini"), Text("\"App"), Text("\"Key")};
    USERVARREC user{Text("\"Kind"), nullptr};
    DDEVARREC dde{Text("\"App"), Text("\"Topic"), Text("\"Item")};
    VARREC refs[5]{};
    // The kind in vtype decides which union member is read, so each reference must set the two as
    // a matching pair.
    refs[0].vtype = VarTdb;
    refs[0].u.db.varLo = &db;
    refs[1].vtype = VarTproperty;
    refs[1].u.prop.varLo = &prop;
    refs[2].vtype = VarTprofile;
    refs[2].u.profile.var = &profile;
    refs[3].vtype = VarTuser;
    refs[3].u.user.var = &user;
    refs[4].vtype = VarTdde;
    refs[4].u.dde.var = &dde;
    for (VARREC &ref : refs) {
        String text = nullptr;
        EXPECT_EQ(VarRetrieveVariable(false, &ref, nullptr, DataTstring, &text, 0), RtnError) << ref.vtype;
        EXPECT_EQ(text, nullptr);
        // The same reference is read again with only the default added, so the change from
        // RtnError to RtnOk can come from nothing else.
        ref.defval = Text("\"fallback");
        ASSERT_EQ(VarRetrieveVariable(false, &ref, nullptr, DataTstring, &text, 0), RtnOk) << ref.vtype;
        EXPECT_EQ(Take(text), "fallback");
        const char *value = "v";
        // A default helps reading only; writing to the same reference still fails.
        EXPECT_EQ(VarModifyVariable(&ref, nullptr, DataTstring, &value), RtnError) << ref.vtype;
    }
    VARREC unknown{};
    // A kind that the dispatch does not handle is refused for reading and writing alike.
    unknown.vtype = static_cast<VarType>(8);
    LONG value = 0;
    EXPECT_EQ(VarRetrieveVariable(false, &unknown, nullptr, DataTlong, &value, 0), RtnError);
    EXPECT_EQ(VarModifyVariable(&unknown, nullptr, DataTlong, &value), RtnError);
}

// ---- Count lists ------------------------------------------------------------------------------

TEST_F(VarValueTest, CountListsStepUpAndDown)
{
    // The returned count is ignored here and the list alone is compared.
    auto count = [](float start, float stop, float step, const char *format = nullptr) {
        String *list = nullptr;
        VarRetrieveCountList(start, stop, step, format, &list);
        return TakeList(list);
    };
    // The stop value belongs to the list: 1, 1.5 and 2 are three values.
    EXPECT_EQ(count(1, 2, 0.5f), (Strings{"1", "1.5", "2"}));
    EXPECT_EQ(count(5, 1, -2), (Strings{"5", "3", "1"}));
    // 0.1f has no exact binary form, so a careless loop could miss or overshoot the stop value.
    // Eleven entries ending in exactly "1" rule that out.
    EXPECT_EQ(count(0, 1, 0.1f).size(), 11u);
    EXPECT_EQ(count(0, 1, 0.1f).back(), "1");
    EXPECT_EQ(count(1, 3, 1, "%.1f"), (Strings{"1.0", "2.0", "3.0"}));
    // A step that leads away from the stop value gives an empty list, not an endless one.
    EXPECT_EQ(count(3, 1, 1), Strings{});
    // With a zero step the order of the bounds decides: from 2 down to 1 the list fills up to
    // VarCountListMax, from 1 up to 2 it stays empty.
    EXPECT_EQ(count(2, 1, 0).size(), static_cast<std::size_t>(VarCountListMax));
    EXPECT_EQ(count(1, 2, 0), Strings{});
    // Counting to a million would need 1000001 entries, so the list is cut off at the limit.
    EXPECT_EQ(count(0, 1e6f, 1).size(), static_cast<std::size_t>(VarCountListMax));
    EXPECT_EQ(VarRetrieveCountList(1, 2, 1, nullptr, nullptr), 0);
}

// ---- Locale ------------------------------------------------------------------------------------

// Numbers never take the user's decimal comma.
TEST_F(VarValueTest, NumbersIgnoreTheUsersLocale)
{
#ifdef TOLMO_TEST_LOCPATH
    // The C library looks at LOCPATH when a locale is loaded, so it has to be set before the
    // setlocale call that asks for the German one.
    setenv("LOCPATH", TOLMO_TEST_LOCPATH, 1);
#endif
    // The result is copied into a string because later setlocale calls may overwrite the buffer
    // that the returned pointer refers to.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // The locale belongs to the whole process; restoring it on scope exit also covers an assertion
    // that leaves the test early.
    ScopeExit restore([&] { std::setlocale(LC_ALL, previous.c_str()); });
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Without this check the test would also pass in a locale with a decimal point and prove
    // nothing.
    ASSERT_STREQ(probe, "1,5") << "the locale should have a decimal comma";
    SetDouble("f!", 1.5);
    EXPECT_EQ(GuiText("f!"), "1.5");
    float f = 0;
    EXPECT_EQ(VarRetrieveConstant("2.5", nullptr, DataTfloat, &f, 0), RtnOk);
    EXPECT_EQ(f, 2.5f);
    String *list = nullptr;
    VarRetrieveCountList(0.5f, 1, 0.5f, nullptr, &list);
    EXPECT_EQ(TakeList(list), (Strings{"0.5", "1"}));
    // The number is turned into text and compared with "0.25", so a result of 1 means that the
    // text was written with a point.
    ExprList str({{EFloat(0.25f), EOp(ExprOpTstr), EText("\"0.25"), EOp(ExprOpTequal), EOp(ExprOpTconditional)}});
    EXPECT_EQ(VarEvaluateExpression(str.get()), 1);
    // This is the opposite direction: the text is parsed as a number and assigned to v!, where
    // parsing that expected a comma would stop at 3.
    ExprList val({{ETarget(ExprTfloat, "v!"), EText("\"3.75"), EOp(ExprOpTval), EOp(ExprOpTassign)}});
    EXPECT_EQ(VarEvaluateExpression(val.get()), 1);
    EXPECT_EQ(GuiText("v!"), "3.75");
}

}  // namespace
