// BadInputTest.cpp: variables holding what no record can take (numbers that are none or
// out of range, names of no row, selections past a table, expressions that do not
// compile) are refused with a note, and the form's save shows the first note in the
// editor's warning box.
#include <functional>

#include "FormTestSupport.h"

namespace {

// Fills the editor's variables with values the savers must refuse, runs a saver and compares both
// what it returns and the note it leaves. A table pairs a fill with a save for the single
// refusals, and small helpers set the variables that several cases share. The pending note is
// state the savers share and REdSaveBegin starts afresh, so the order is begin, fill, save, then
// read the note. Separate tests cover a list that grows too long, the warning box at the end of a
// save, and odd texts handed to one saver after another.
class BadInput : public FormTest {};

// An ASSERT that fails inside save leaves that function alone, so the loop still goes on to
// compare the note.
struct BadCase {
    const char *what;
    std::function<void()> fill;   // the variables as the user left them
    std::function<void()> save;   // the saver, with checks on what it returns
    const char *note;
};

void colorFill(const char *whole, const char *red)
{
    // Flag 0 means "not the default colour"; with 1 there would be no colour to save. Green 2 and
    // blue 3 stay valid, so a refused red counts as 0 and leaves 0x000203.
    SetNumber("_REdFrgFlag%(7)", 0);
    SetText("_REdFrgColor$(7)", whole);
    SetText("_REdFrgRed$(7)", red);
    SetText("_REdFrgGreen$(7)", "2");
    SetText("_REdFrgBlue$(7)", "3");
}

void colorSave(LONG rgb)
{
    // A refused part does not cost the user the record: the saver still returns one, with 0 in
    // place of what it could not read.
    Owned<COLORREC> c = Own(REdSaveColor("_REdFrg", W));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rgb, rgb);
}

void targetFill(const char *sysClass, const char *subClass)
{
    // Window and object stay "[Self]", so the class texts are the one thing that can be refused.
    SetText("_REdVarType$(7,0)", "Property");
    SetText("_REdVPropType$(7,0)", "Object");
    SetText("_REdVProperty$(7,0)", "Value");
    SetText("_REdVPropSysClass$(7,0)", sysClass);
    SetText("_REdVPropSubClass$(7,0)", subClass);
    SetText("_REdVPropWndId$(7,0)", "[Self]");
    SetText("_REdVPropObjId$(7,0)", "[Self]");
}

EXPRREC *compiled(const char *base, SHORT mode)
{
    // The list starts as a pointer that is not null and is never followed. A null result therefore
    // proves that the saver itself cleared it on failure.
    EXPRREC *list = reinterpret_cast<EXPRREC *>(1);
    EXPECT_EQ(REdSaveExprList(base, W, -1, mode, &list), RtnError);
    return list;
}

TEST_F(BadInput, RefusedWithANote)
{
    const BadCase cases[] = {
        {"component past 255", [] { colorFill("", "300"); }, [] { colorSave(0x000203); },
         "Invalid color component: 300"},
        {"component no number", [] { colorFill("", "red"); }, [] { colorSave(0x000203); },
         "Invalid color component: red"},
        {"negative component", [] { colorFill("", "-1"); }, [] { colorSave(0x000203); },
         "Invalid color component: -1"},
        {"component with a tail", [] { colorFill("", "12abc"); }, [] { colorSave(0x000203); },
         "Invalid color component: 12abc"},
        {"whole colour no name", [] { colorFill("ColorTpurple", ""); }, [] { colorSave(0); },
         "Invalid color: ColorTpurple"},
        {"whole colour past 24 bits", [] { colorFill("16777216", ""); }, [] { colorSave(0); },
         "Invalid color: 16777216"},
        {"font size past its table",
         [] { SetNumber("_REdFontSize%(7)", 9); },
         [] {
             // The refused row leaves size 0 in a font record that is still returned.
             Owned<FONTREC> f = Own(REdSaveFont(W));
             ASSERT_TRUE(f);
             EXPECT_EQ(f->size, 0);
         },
         "Invalid selection: 9"},
        {"point size no number",
         [] {
             // Row -1 sends the saver to the typed size. "12pt" has to be refused as a whole, not
             // read as 12.
             SetNumber("_REdFontSize%(7)", -1);
             SetText("_REdFontSize$(7)", "12pt");
         },
         [] { Own(REdSaveFont(W)); }, "Invalid font size: 12pt"},
        {"point size too large",
         [] {
             SetNumber("_REdFontSize%(7)", -1);
             SetText("_REdFontSize$(7)", "5000");
         },
         [] { Own(REdSaveFont(W)); }, "Invalid font size: 5000"},
        {"variable kind of no row",
         [] { SetText("_REdVarType$(7,0)", "Gui"); },
         [] { EXPECT_EQ(REdSaveVariable(W, 0), nullptr); },
         "Unknown variable type: Gui"},
        {"selection past the table",
         [] { SetNumber("_REdSubClass%(7)", 40); },
         [] {
             // Starting from 5 shows that the saver writes 0 even when it returns RtnError.
             SHORT value = 5;
             EXPECT_EQ(REdSaveTableEntry("_REdSubClass", W, -1, &value, dlgItmClassTypeTable), RtnError);
             EXPECT_EQ(value, 0);
         },
         "Invalid selection: 40"},
        {"32-bit selection past the table",
         [] { SetNumber("_REdCursorIdx%(7)", 9); },
         [] {
             LONG value = 5;
             EXPECT_EQ(REdSaveLTableEntry("_REdCursorIdx", W, -1, &value, REdCursorTable), RtnError);
             EXPECT_EQ(value, 0);
         },
         "Invalid selection: 9"},
        {"number past 16 bits",
         [] { SetNumber("_REdWidth%(7)", 70000); },
         [] { EXPECT_EQ(REdSaveShort("_REdWidth", W, -1), 0); }, "Number out of range: 70000"},
        {"list count past the index range",
         [] { SetNumber("_REdArgumentCount%(7)", 20000); },
         [] { EXPECT_EQ(REdSaveArgs("_REdArgument", W, -1), nullptr); },
         "A list holds more than 10000 elements."},
        {"system class of no row",
         [] { targetFill("Dialogs", "[All]"); },
         [] {
             // The target is kept with class 0 although its class text names no row, so the
             // reference itself survives.
             Owned<VARREC> v = Own(REdSaveVariable(W, 0));
             ASSERT_TRUE(v);
             ASSERT_TRUE(v->u.prop.varLo->object);
             EXPECT_EQ(v->u.prop.varLo->object->sysclass, 0);
         },
         "Unknown system class: Dialogs"},
        {"sub-class of no row", [] { targetFill("Dialog Item", "Button"); },
         [] { Own(REdSaveVariable(W, 0)); }, "Unknown sub-class: Button"},
        {"property without a property",
         [] {
             SetText("_REdVarType$(7,0)", "Property");
             SetText("_REdVPropType$(7,0)", "System");
         },
         [] { Own(REdSaveVariable(W, 0)); }, "No property chosen."},
        {"condition that does not parse",
         [] {
             SetNumber("_REdConditCount%(7)", 1);
             SetText("_REdCondit$(7,0)", "a% >");
         },
         [] { EXPECT_EQ(compiled("_REdCondit", REdExprCondition), nullptr); }, "Syntax error: a% >"},
        {"condition of mixed types",
         [] {
             // The first line is valid on its own. The second one fails, and the whole list is
             // given up instead of returning the part already compiled.
             SetNumber("_REdConditCount%(7)", 2);
             SetText("_REdCondit$(7,0)", "a% = 1");
             SetText("_REdCondit$(7,1)", "a$ + 1");
         },
         [] { EXPECT_EQ(compiled("_REdCondit", REdExprCondition), nullptr); },
         "Type mismatch: a$ + 1"},
        {"assignment without a target",
         [] {
             // In assignment mode a bare sum is an error, since nothing stands on the left to
             // receive the value.
             SetNumber("_REdCalcCount%(7)", 1);
             SetText("_REdCalc$(7,0)", "1 + 2");
         },
         [] { EXPECT_EQ(compiled("_REdCalc", REdExprAssignment), nullptr); }, "Syntax error: 1 + 2"},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Variables set by the case before would otherwise be read by a saver that looks at more
        // than this case fills.
        ClearVariables();
        REdSaveBegin();
        c.fill();
        c.save();
        // Note also begins a new save, so the note of one case cannot hide that of the next.
        EXPECT_EQ(Note(), c.note);
    }
}

TEST_F(BadInput, TooManyExpressionsForOneList)
{
    // Each line compiles to about a hundred entries; forty of them pass what a list holds.
    std::string line = "x% = 1";
    // The line ends up with 51 ones and 50 plus signs, about 100 entries. Forty such lines make
    // about 4000, while each line alone is valid.
    for (int n = 0; n < 50; n++)
        line += " + 1";
    SetNumber("_REdCalcCount%(7)", 40);
    // With -1 as the middle index the names have just window and line, from _REdCalc$(7,0) to
    // _REdCalc$(7,39).
    for (SHORT k = 0; k < 40; k++)
        SetText(REdVarName("_REdCalc", '$', W, -1, k), line);
    EXPECT_EQ(compiled("_REdCalc", REdExprAssignment), nullptr);
    EXPECT_EQ(Note(), "Too many expressions.");
}

TEST_F(BadInput, TheFormShowsTheFirstNoteOnce)
{
    colorFill("", "300");
    Own(REdSaveColor("_REdFrg", W));
    // This second problem comes after the colour's. It must not replace the note already held.
    SetText("_REdVarType$(7,0)", "Gui");
    EXPECT_EQ(REdSaveVariable(W, 0), nullptr);
    EXPECT_EQ(REdSaveEnd(W), RtnError);
    std::vector<GuiFakeCall> boxes = GuiFakeCallsOf("GuiCreateMessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].texts, (std::vector<std::string>{"", "Invalid color component: 300"}));
    EXPECT_EQ(boxes[0].numbers, (std::vector<LONG>{MsgBoxTok, MsgBoxSymTwarning, MsgBoxBtnTok, W}));
    // The note is gone with the box; a clean save shows nothing.
    EXPECT_EQ(REdSaveProblem(), nullptr);
    REdSaveBegin();
    colorFill("", "30");
    Own(REdSaveColor("_REdFrg", W));
    EXPECT_EQ(REdSaveEnd(W), RtnOk);
    // The fake keeps its calls for the whole test, so a count that is still 1 means the clean save
    // added no box.
    EXPECT_EQ(GuiFakeCallsOf("GuiCreateMessageBox").size(), 1u);
}

TEST_F(BadInput, NoTextCrashesTheSavers)
{
    // Texts at the edges of the store and of the rules: each saver copes.
    static const std::string percents(120, '%');
    // There is nothing to compare here beyond getting through. The texts are lone, paired and
    // tripled quotes, brackets, a bare suffix, backslashes and a run of 120 percent signs.
    const char *texts[] = {"\"", "\"\"", "\"\"\"", "(", ")", "$", "%(", "\\", "\"\\", percents.c_str()};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        ClearVariables();
        for (const char *base : {"_REdHelpId", "_REdHelpFile", "_REdIcon", "_REdCursor", "_REdNormalBitmap",
                                 "_REdFrgColor", "_REdFontFace", "_REdFontSize"})
            SetText(REdVarName(base, '$', W), text);
        // These two choices make the font saver read the typed face and size; with table rows
        // chosen the odd texts would go unread.
        SetNumber("_REdFontFace%(7)", REdNamedFace);
        SetNumber("_REdFontSize%(7)", -1);
        Own(REdSaveHelp(W));
        Own(REdSaveIcon(W));
        Own(REdSaveCursor(W));
        Own(REdSaveBitmap("_REdNormalBitmap", W));
        Own(REdSaveColor("_REdFrg", W));
        Own(REdSaveFont(W));
        // The escape call gets a copy of its own, the unescape call the text itself, and Take
        // frees what each returns.
        Take(REdEscapeString(MemStrDup(text)));
        Take(REdUnescapeString(text));
        // Refusals are expected here, so their notes are dropped before the next text.
        REdSaveBegin();
    }
}

}  // namespace
