// TextFormTest.cpp: the naming scheme, the reference test, the display form of value
// strings and target strings, typed text back to stored value strings, the backslash
// forms, lists, flags and table fields.
#include "FormTestSupport.h"

namespace {

// Cases inside one TEST_F share the same variables, because googletest builds a new fixture object
// per test, not per loop pass. A loop that needs an unset variable therefore has to clear the
// variables itself.
class TextForms : public FormTest {};

// An index of -1 is left out of the name, while 0 is a real index: (3, -1, 4) gives "(3,4)" but
// (3, 0, 2) gives "(3,0,2)". Count names put "Count%" after the base name and take the indexes of
// the list's owner, not of an element.
TEST_F(TextForms, NamesFollowTheScheme)
{
    struct Case {
        std::string formed, expected;
    } cases[] = {
        {REdVarName("_REdHelpId", '$', 3), "_REdHelpId$(3)"},
        {REdVarName("_REdVName", '$', 3, 1), "_REdVName$(3,1)"},
        {REdVarName("_REdArgument", '$', 3, -1, 4), "_REdArgument$(3,4)"},
        {REdVarName("_REdVUserArgs", '$', 3, 0, 2), "_REdVUserArgs$(3,0,2)"},
        {REdVarName("_REdFlags", '%', 12, 30), "_REdFlags%(12,30)"},
        {REdVarName("_REdFrgFlag", '%', 3), "_REdFrgFlag%(3)"},
        {REdCountName("_REdArgument", 3), "_REdArgumentCount%(3)"},
        {REdCountName("_REdVUserArgs", 3, 1), "_REdVUserArgsCount%(3,1)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.formed, c.expected);
}

// The test looks only at the form of the text, not at whether such a variable exists. A type sign
// must end the name, or be followed by a closed pair of parentheses. "50%" passes, which is why
// such a text needs a quote to be stored as a literal. A leading quote is skipped, so "x$ still
// counts. Characters that are refused in the name are accepted inside the parentheses: "a-b%"
// gives 0, "t$(a-b)" gives 1.
TEST_F(TextForms, ReferenceTest)
{
    struct Case {
        const char *text;
        SHORT expected;
    } cases[] = {
        {"x$", 1},         {"x$(1,2)", 1},   {"Count%(3,1)", 1}, {"50%", 1},      {"^Handle%", 1},
        {"\"x$", 1},       {"n!", 1},        {"x", 0},           {"x$(", 0},      {"a-b%", 0},
        {"x(1)", 0},       {"a.b%", 0},      {"a b$", 0},        {"x$)", 0},      {"", 0},
        {nullptr, 0},      {"x$y", 0},       {"t$(a-b)", 1},     {"[x]%", 0},     {"a\\b$", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(REdCheckIfGuiVar(c.text), c.expected) << Shown(c.text);
}

// Stored value strings and what the editor shows.
struct DisplayCase {
    // A leading quote in the stored string marks a literal; stored may also be null, which shows
    // as empty text.
    const char *stored, *shown;
};
// The quotes are shown only where the text would otherwise read as a reference. "abc loses its
// quote, while "x$ keeps it and gains a closing one. "x$(1 is shown bare because its parenthesis
// is not closed, so it cannot be taken for a reference.
const DisplayCase DisplayCases[] = {
    {nullptr, ""},       {"x$", "x$"},          {"abc", "abc"},      {"\"x$", "\"x$\""},
    {"\"abc", "abc"},    {"\"", ""},            {"\"50%", "\"50%\""}, {"Count%(3,1)", "Count%(3,1)"},
    {"\"a b", "a b"},    {"\"x$(1", "x$(1"},
};

TEST_F(TextForms, DisplayFormOfValueStrings)
{
    for (const DisplayCase &c : DisplayCases) {
        EXPECT_EQ(REdDisplayValue(c.stored), c.shown) << Shown(c.stored);
        // The same table is run through the load as well, so the text in the variable must match
        // what REdDisplayValue returns. The assert ends the test on a failed load, since the next
        // line would then read text left by an earlier case.
        ASSERT_EQ(REdLoadString("_REdLabel", W, -1, c.stored), RtnOk);
        EXPECT_EQ(Text("_REdLabel$(7)"), c.shown) << Shown(c.stored);
    }
}

// For a target the flag marks a literal, not a leading quote in the text. The same "x$" is shown
// bare with TargetFvalue and quoted with TargetFliteral. A handle target has no text and shows as
// empty.
TEST_F(TextForms, DisplayFormOfTargetStrings)
{
    char ref[] = "x$", literal[] = "Main", literalRef[] = "x$";
    EXPECT_EQ(REdDisplayTarget({ref, TargetFname | TargetFvalue, 0}), "x$");
    EXPECT_EQ(REdDisplayTarget({literal, TargetFname | TargetFliteral, 0}), "Main");
    EXPECT_EQ(REdDisplayTarget({literalRef, TargetFname | TargetFliteral, 0}), "\"x$\"");
    EXPECT_EQ(REdDisplayTarget({nullptr, TargetFhandle, HandleTself}), "");
}

// What the user types and what is stored.
TEST_F(TextForms, TypedTextBecomesStoredValueStrings)
{
    struct Case {
        const char *typed;  // null: the variable is not set
        const char *stored;
    } cases[] = {
        {nullptr, "<none>"},        {"", ""},               {"x$", "x$"},           {"Count%(3,1)", "Count%(3,1)"},
        {"\"x$\"", "\"x$"},         {"\"x$", "\"x$"},       {"\"abc\"", "\"abc"},   {"abc", "\"abc"},
        {"50%", "50%"},             {"\"50%\"", "\"50%"},   {"\"", ""},             {"\"\"", ""},
        {"a b", "\"a b"},           {"12", "\"12"},
    };
    for (const Case &c : cases) {
        // Clearing first keeps the unset case independent of its place in the table; otherwise it
        // would read the text of the case before it.
        ClearVariables();
        if (c.typed)
            SetText("_REdLabel$(7)", c.typed);
        EXPECT_EQ(Take(REdPatchString(REdSaveString("_REdLabel", W, -1))), c.stored) << Shown(c.typed);
    }
}

TEST_F(TextForms, ShownValuesSaveAsStored)
{
    // Each value is already in stored form. A bare abc would not fit here, because it comes back
    // as "abc with a leading quote.
    const char *stored[] = {"x$", "\"x$", "\"abc", "\"50%", "Count%(3,1)", "\"a b", "\"x$(1", "^Handle%"};
    for (const char *value : stored) {
        ASSERT_EQ(REdLoadString("_REdLabel", W, 2, value), RtnOk);
        EXPECT_EQ(Take(REdPatchString(REdSaveString("_REdLabel", W, 2))), value);
    }
}

// A name is never taken as a reference to another variable, so "x$ and x$ both load as x$ and both
// save as "x$. Unlike a value string, an empty name is stored as a lone quote.
TEST_F(TextForms, GuiVariableNamesAreLiterals)
{
    struct Case {
        const char *stored, *shown;
    } loads[] = {{nullptr, ""}, {"\"x$", "x$"}, {"x$", "x$"}, {"\"", ""}};
    for (const auto &c : loads) {
        ASSERT_EQ(REdLoadGuiVarName("_REdVName", W, 0, c.stored), RtnOk);
        EXPECT_EQ(Text("_REdVName$(7,0)"), c.shown) << Shown(c.stored);
    }
    struct Typed {
        const char *typed, *stored;
    } saves[] = {{nullptr, "<none>"}, {"", "\""}, {"x$", "\"x$"}, {"\"x$\"", "\"x$"}, {"\"x$", "\"x$"}, {"a.b%", "\"a.b%"}};
    for (const auto &c : saves) {
        ClearVariables();
        if (c.typed)
            SetText("_REdVName$(7,0)", c.typed);
        EXPECT_EQ(Take(REdSaveGuiVarName("_REdVName", W, 0)), c.stored) << Shown(c.typed);
    }
}

// REdUnescapeString makes the shown form, turning a newline into backslash and n, and
// REdEscapeString turns typed forms back. The first character is passed over because that is where
// the literal's own quote stands. So in "say "hi" only the two inner quotes gain a backslash.
TEST_F(TextForms, BackslashForms)
{
    struct Case {
        const char *text, *shown;
    } cases[] = {
        {"", ""},
        {"\"", "\""},
        {"\"line 1\nline 2", "\"line 1\\nline 2"},
        {"\"a\tb", "\"a\\tb"},
        {"\"say \"hi\"", "\"say \\\"hi\\\""},
        {"\"C:\\dir\\", "\"C:\\\\dir\\\\"},
        {"\nfirst", "\nfirst"},                            // the first character is never changed
        {"\"\xC4\x9F\"", "\"\xC4\x9F\\\""},                // a UTF-8 byte before a quote is no lead byte
        {"\"\xE6\x97\xA5\xE6\x9C\xAC", "\"\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    for (const Case &c : cases) {
        std::string shown = Take(REdUnescapeString(c.text));
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(Take(REdEscapeString(MemStrDup(shown.c_str()))), c.text) << c.text;
    }
    EXPECT_EQ(REdUnescapeString(nullptr), nullptr);
    EXPECT_EQ(REdEscapeString(nullptr), nullptr);
    // Typed backslash forms the editor does not know, and a backslash at the end, stay.
    EXPECT_EQ(Take(REdEscapeString(MemStrDup("\"a\\qb\\"))), "\"a\\qb\\");
    // The backslash is the first character here, so it is left alone and does not join with the n.
    EXPECT_EQ(Take(REdEscapeString(MemStrDup("\\n"))), "\\n");
}

TEST_F(TextForms, CopiesAndTableHelpers)
{
    EXPECT_EQ(Take(makeQuoteString(MemStrDup("abc"), 1)), "\"abc");
    // At most one leading quote is removed, so two quotes before abc leave one.
    EXPECT_EQ(Take(makeNoQuoteString(MemStrDup("\"\"abc"), 1)), "\"abc");
    EXPECT_EQ(Take(makeNoQuoteString(MemStrDup("abc"), 1)), "abc");
    char kept[] = "kept";
    // The array is on the stack and must not be freed, so it goes with 0; the heap copies above go
    // with 1.
    EXPECT_EQ(Take(makeString(kept, 0)), "kept");
    EXPECT_EQ(makeQuoteString(nullptr, 1), nullptr);

    String name = nullptr;
    EXPECT_EQ(getTypeTableEntryName(sysClassTable, SysClassTdialogitem, 9, &name), RtnOk);
    EXPECT_EQ(Take(name), "dialogitem");
    EXPECT_EQ(getTypeTableEntryName(sysClassTable, 77, 0, &name), RtnError);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(getTypeTableEntryName(nullptr, 1, 0, &name), RtnError);
    // Starting from 5 proves that a successful lookup writes the value. The failed lookup below
    // then resets it to 0, just as a failed name lookup resets the name to null. Names are matched
    // by case.
    SHORT value = 5;
    EXPECT_EQ(getTypeTableEntryValue(dlgItmClassTypeTable, "static", 12, &value), RtnOk);
    EXPECT_EQ(value, DlgItmClassTstatic);
    EXPECT_EQ(getTypeTableEntryValue(dlgItmClassTypeTable, "Static", 12, &value), RtnError);
    EXPECT_EQ(value, 0);
}

TEST_F(TextForms, ArgumentListsRoundTrip)
{
    // Loading leaves the list with the caller, so the test frees it after the save. The saved list
    // is a separate one with its own owner.
    ArgsList args = MakeList({"x$", "\"abc", "\"x$", "plain", "\""});
    ASSERT_EQ(REdLoadArgs("_REdArgument", W, -1, args), RtnOk);
    EXPECT_EQ(Text("_REdArgument$(7,0)"), "x$");
    EXPECT_EQ(Text("_REdArgument$(7,2)"), "\"x$\"");
    EXPECT_EQ(Text("_REdArgument$(7,4)"), "");
    EXPECT_EQ(Number("_REdArgumentCount%(7)"), 5);
    Owned<String> saved = Own(REdSaveArgs("_REdArgument", W, -1));
    // A plain text becomes a literal; an empty element the empty literal.
    EXPECT_EQ(ListTexts(saved.get()), (std::vector<std::string>{"x$", "\"abc", "\"x$", "\"plain", "\""}));
    MemListFreeFree(args);

    // The list of a row: three indexes.
    ArgsList row = MakeList({"a$"});
    ASSERT_EQ(REdLoadArgs("_REdVUserArgs", W, 2, row), RtnOk);
    EXPECT_EQ(Text("_REdVUserArgs$(7,2,0)"), "a$");
    EXPECT_EQ(Number("_REdVUserArgsCount%(7,2)"), 1);
    MemListFreeFree(row);

    // A null list is kept as a count of 0, and a count of 0 saves as null again.
    ASSERT_EQ(REdLoadArgs("_REdArgument", W, -1, nullptr), RtnOk);
    EXPECT_EQ(Number("_REdArgumentCount%(7)"), 0);
    EXPECT_EQ(REdSaveArgs("_REdArgument", W, -1), nullptr);
    // Unset elements within the count are the empty literal.
    ClearVariables();
    SetNumber("_REdArgumentCount%(7)", 2);
    Owned<String> unset = Own(REdSaveArgs("_REdArgument", W, -1));
    EXPECT_EQ(ListTexts(unset.get()), (std::vector<std::string>{"\"", "\""}));
}

TEST_F(TextForms, GuiVariableNameLists)
{
    // The quote is dropped on load and added on save, so b% comes back as "b% although it was
    // loaded without one.
    ArgsList names = MakeList({"\"a$", "b%"});
    ASSERT_EQ(REdLoadGuiVarNames("_REdArgument", W, names), RtnOk);
    EXPECT_EQ(Text("_REdArgument$(7,0)"), "a$");
    EXPECT_EQ(Text("_REdArgument$(7,1)"), "b%");
    Owned<String> saved = Own(REdSaveGuiVarNames("_REdArgument", W));
    EXPECT_EQ(ListTexts(saved.get()), (std::vector<std::string>{"\"a$", "\"b%"}));
    MemListFreeFree(names);
}

TEST_F(TextForms, ResourceIdsKeepQuotedLiterals)
{
    SetNumber("_REdResIdCount%(7)", 4);
    SetText("_REdResId$(7,0)", "okBtn");
    SetText("_REdResId$(7,1)", "\"Total$\"");
    SetText("_REdResId$(7,2)", "x$");
    Owned<String> ids = Own(REdSaveResIds("_REdResId", W, -1));
    EXPECT_EQ(ListTexts(ids.get()), (std::vector<std::string>{"okBtn", "\"Total$", "x$", "<none>"}));
}

TEST_F(TextForms, FlagsByRow)
{
    ASSERT_EQ(REdLoadFlags("_REdFlags", W, WndFmaximized | WndFminimized, wndFlagTable), RtnOk);
    // Every row is checked, so a flag that also switched on a wrong row would be noticed.
    for (MemIndex r = 0; r < DbgTableRows(wndFlagTable); r++)
        EXPECT_EQ(Number(REdVarName("_REdFlags", '%', W, r)), r == 16 || r == 17 ? 1 : 0) << r;
    EXPECT_EQ(REdSaveFlags("_REdFlags", W, wndFlagTable), WndFmaximized | WndFminimized);

    // A row of flag 0 is never on; an empty table saves 0.
    ASSERT_EQ(REdLoadFlags("_REdFontStyle", W, FontStyleFbold | FontStyleFunderscore, fontStyleTable), RtnOk);
    EXPECT_EQ(Number("_REdFontStyle%(7,0)"), 0);
    EXPECT_EQ(Number("_REdFontStyle%(7,3)"), 1);
    EXPECT_EQ(REdSaveFlags("_REdFontStyle", W, fontStyleTable), FontStyleFbold | FontStyleFunderscore);
    // Rows 16 and 17 still hold 1 from the first load, yet they add nothing, because the table
    // passed in decides which rows are read.
    EXPECT_EQ(REdSaveFlags("_REdFlags", W, mnuFlagTable), 0u);
    // Only 1 is on.
    SetNumber("_REdFlags%(7,0)", 2);
    SetNumber("_REdFlags%(7,1)", 1);
    EXPECT_EQ(REdSaveFlags("_REdFlags", W, dlgFlagTable), 0u);
}

TEST_F(TextForms, TableFieldsStoreRowsNotValues)
{
    // Static (9) is the fourth row of the item classes.
    ASSERT_EQ(REdLoadTypeTableEntry("_REdSubClass", W, -1, DlgItmClassTstatic, dlgItmClassTypeTable), RtnOk);
    // The variable holds the row counted from 0, so value 9 in the fourth row is kept as 3, and
    // saving looks up row 3 to get 9 back.
    EXPECT_EQ(Number("_REdSubClass%(7)"), 3);
    SHORT value = 0;
    EXPECT_EQ(REdSaveTableEntry("_REdSubClass", W, -1, &value, dlgItmClassTypeTable), RtnOk);
    EXPECT_EQ(value, DlgItmClassTstatic);
    // No row: nothing written.
    EXPECT_EQ(REdLoadTypeTableEntry("_REdSubClass", W, -1, 77, dlgItmClassTypeTable), RtnError);
    // The failed load leaves the earlier row in place.
    EXPECT_EQ(Number("_REdSubClass%(7)"), 3);

    // 32-bit tables: 0xCCCCCC shows its first spelling.
    ASSERT_EQ(REdLoadLTypeTableEntry("_REdColorIdx", W, -1, 0xCCCCCC, itmColorTable), RtnOk);
    EXPECT_EQ(Number("_REdColorIdx%(7)"), 8);
    ASSERT_EQ(REdLoadLTypeTableName("_REdColorName", W, -1, ColorTdefault, itmColorTable), RtnOk);
    EXPECT_EQ(Text("_REdColorName$(7)"), "ColorTdefault");
    LONG color = 0;
    EXPECT_EQ(REdSaveLTableName("_REdColorName", W, -1, &color, itmColorTable), RtnOk);
    EXPECT_EQ(color, ColorTdefault);
    // The row variable still holds 8 from the load above, so the color changes from ColorTdefault
    // back to 0xCCCCCC.
    EXPECT_EQ(REdSaveLTableEntry("_REdColorIdx", W, -1, &color, itmColorTable), RtnOk);
    EXPECT_EQ(color, 0xCCCCCC);

    ASSERT_EQ(REdLoadTypeTableName("_REdMsgType", W, -1, MsgBoxTok, msgboxTypeTable), RtnOk);
    EXPECT_EQ(Text("_REdMsgType$(7)"), "MsgBoxTok");
    EXPECT_EQ(REdSaveTableName("_REdMsgType", W, -1, &value, msgboxTypeTable), RtnOk);
    EXPECT_EQ(value, MsgBoxTok);
    EXPECT_EQ(REdLoadTypeTableName("_REdMsgType", W, -1, 99, msgboxTypeTable), RtnError);
    EXPECT_EQ(Text("_REdMsgType$(7)"), "MsgBoxTok");

    // No selection, no such name: -1 and 0, without a note (the caller decides).
    SetNumber("_REdSubClass%(7)", -1);
    EXPECT_EQ(REdSaveTableEntry("_REdSubClass", W, -1, &value, dlgItmClassTypeTable), RtnError);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(REdSaveTableEntry("_REdNothing", W, -1, &value, dlgItmClassTypeTable), RtnError);
    SetText("_REdMsgType$(7)", "MsgBoxTmaybe");
    EXPECT_EQ(REdSaveTableName("_REdMsgType", W, -1, &value, msgboxTypeTable), RtnError);
    EXPECT_EQ(Note(), "");

    EXPECT_EQ(REdLoadShort("_REdWidth", W, -1, -120), RtnOk);
    EXPECT_EQ(REdSaveShort("_REdWidth", W, -1), -120);
    // An unset number saves as 0, so the result alone does not tell it from a stored 0.
    EXPECT_EQ(REdSaveShort("_REdNothing", W, -1), 0);
}

}  // namespace
