// Updates of items from their variables: the first update (defaults, privilege, framework
// colours) and refreshes, by class; list boxes and combo boxes selecting again what was
// selected; handlers that destroy the window in the middle of an update; and a refresh
// that its own select handler starts again.
#include <functional>

#include "ADMPRO.h"
#include "DLGPRO.h"
#include "DlgTestSupport.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

class DlgUpdateTest : public DlgTest {
protected:
    // Goes through the message router as a real refresh does, and drops the result; tests that
    // need the return code call the router or the update function themselves.
    static void Refresh(DLGITMREC *item) { DlgItemActMsgRouter(item, ActMsgTrefresh, nullptr); }
    static void SetLines(const std::string &array, const Strings &values)
    {
        // The whole array goes first. Otherwise, going from ten lines to three would leave
        // elements 3 to 9 behind and the list would still show them. With no values the variable
        // does not exist at all.
        VarFreeGuiVariable((array + "(*)").c_str());
        for (std::size_t i = 0; i < values.size(); ++i)
            SetGui(array + "(" + std::to_string(i) + ")", values[i]);
    }
};

// With no such call the result is empty, so a comparison with expected numbers fails instead of
// reading past the end.
std::vector<LONG> numbersOfLast(const char *name)
{
    auto calls = GuiFakeCallsOf(name);
    return calls.empty() ? std::vector<LONG>{} : calls.back().numbers;
}

Strings textsOfLast(const char *name)
{
    auto calls = GuiFakeCallsOf(name);
    return calls.empty() ? Strings{} : calls.back().texts;
}

// ---- Check boxes and radio buttons -----------------------------------------------------------

struct CheckCase {
    const char *what;
    const char *value;
    // Put straight into the fake control, without a message; it is the state that the refresh
    // compares with the variable.
    SHORT checkedBefore;
    SHORT checkedAfter;
    const char *valueAfter;
    // Expected exactly when the box changes state, since the fake routes select only from the
    // calls that set or clear it.
    bool selectSent;
};

TEST_F(DlgUpdateTest, CheckBoxesFollowTheirVariable)
{
    // In the "perhaps" case the value matches neither setting, so the checked box is cleared. That
    // call routes select back to the item, and the select stores the off value, turning "perhaps"
    // into "N". With "N" and a box already clear there is no call, and so no select.
    const CheckCase cases[] = {
        {"on value checks", "Y", 0, 1, "Y", true},
        {"off value clears", "N", 1, 0, "N", true},
        {"neither clears, and the select writes the off value", "perhaps", 1, 0, "N", true},
        {"no change sends nothing", "N", 0, 0, "N", false},
        {"checked and on stays", "Y", 1, 1, "Y", false},
    };
    DialogTemplate t("D");
    DLGITMREC *c = t.Add(DlgItmClassTcheckbox, "C");
    c->u.checkBox.var = GuiVar("Chk$");
    c->u.checkBox.onValue = Lit("Y");
    c->u.checkBox.offValue = Lit("N");
    AddLog(AddHandler(&c->actionOns, ActMsgBit(ActMsgTselect)), "select");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "C");
    for (const CheckCase &k : cases) {
        SCOPED_TRACE(k.what);
        SetGui("Chk$", k.value);
        // Writing the fake's field sets the box without running a hook, so the log holds only what
        // the refresh causes.
        GuiFakeControlOf(item).checked = k.checkedBefore;
        TestLog().clear();
        Refresh(item);
        EXPECT_EQ(GuiFakeControlOf(item).checked, k.checkedAfter);
        EXPECT_EQ(GuiValue("Chk$"), k.valueAfter);
        EXPECT_EQ(TestLog(), k.selectSent ? Strings{"select"} : Strings{});
    }
}

TEST_F(DlgUpdateTest, ARadioButtonEqualToItsVariableIsSetAndItsSiblingCleared)
{
    DialogTemplate t("D");
    DLGITMREC *g = t.Add(DlgItmClassTgroup, "G");
    for (const char *name : {"R1", "R2"}) {
        DLGITMREC *r = t.Add(DlgItmClassTradiobutton, name, g);
        r->u.radioButton.var = GuiVar("Sel$");
        r->u.radioButton.value = Lit(name);
        AddLog(AddHandler(&r->actionOns, ActMsgBit(ActMsgTselect)), std::string("select ") + name);
    }
    // Set before the window is made, so that the first update finds R1 equal to the variable and
    // sets it.
    SetGui("Sel$", "R1");
    HandleType w = OpenDialog("D");
    DLGITMREC *r1 = ItemOf(w, "R1");
    DLGITMREC *r2 = ItemOf(w, "R2");
    EXPECT_EQ(GuiFakeControlOf(r1).checked, 1) << "the first update set it";
    EXPECT_EQ(TestLog(), Strings{"select R1"});

    SetGui("Sel$", "R2");
    TestLog().clear();
    // From here the calls counted are those of the two refreshes alone, not those of the window's
    // creation.
    GuiFakeClearCalls();
    Refresh(r1);  // differs: keeps its state
    EXPECT_EQ(GuiFakeControlOf(r1).checked, 1);
    Refresh(r2);
    EXPECT_EQ(GuiFakeControlOf(r1).checked, 0);
    EXPECT_EQ(GuiFakeControlOf(r2).checked, 1);
    // The clearing of R1 comes from setting R2, not from R1's own refresh. The fixture has no hook
    // on this call, which matches the real behaviour that a cleared sibling hears nothing.
    EXPECT_EQ(GuiFakeCount("GuiClearRadioButtonState"), 1u);
    EXPECT_EQ(TestLog(), Strings{"select R2"}) << "the cleared one gets no message";
    EXPECT_EQ(GuiValue("Sel$"), "R2");
    TestLog().clear();
    Refresh(r2);
    EXPECT_EQ(TestLog(), Strings{}) << "an already set button sends nothing";
}

// ---- The first update ------------------------------------------------------------------------

TEST_F(DlgUpdateTest, TheFirstUpdateTakesDefaultsPrivilegeAndFrameworkColours)
{
    // Must come before the window is made: framework colours are passed in the first update only.
    AdmModifyTolmoColor(TolmoPropTpushbuttonfrg, 0x010203);
    AdmModifyTolmoColor(TolmoPropTpushbuttonbkg, 0x040506);
    DialogTemplate t("D");
    DLGITMREC *p = t.Add(DlgItmClassTpushbutton, "P");
    p->privilege = Text("5");
    DLGITMREC *e = t.Add(DlgItmClassTentryfield, "E");
    e->u.entryField.var = GuiVar("Name$");
    e->u.entryField.var->defval = Lit("default");
    DLGITMREC *low = t.Add(DlgItmClassTstatic, "Low");
    low->privilege = Text("0");
    // The variable already has a value, so the test shows that the default replaces it and does
    // not merely fill in for a missing one.
    SetGui("Name$", "stored");
    HandleType w = OpenDialog("D");
    DLGITMREC *button = ItemOf(w, "P");
    DLGITMREC *entry = ItemOf(w, "E");

    EXPECT_TRUE(button->flags & DlgItmFdisabled) << "privilege 5 is above the current 0";
    EXPECT_FALSE(ItemOf(w, "Low")->flags & DlgItmFdisabled);
    EXPECT_EQ(numbersOfLast("GuiModifyPushButton"), (std::vector<LONG>{0x010203, 0x040506}));
    EXPECT_EQ(GuiFakeControlOf(entry).text, "default");
    EXPECT_EQ(GuiValue("Name$"), "default") << "the default is stored";

    // Enabled by hand although its privilege is still 5. If a refresh checked the privilege again,
    // the button would be disabled once more.
    GuiEnableDialogItem(button);
    SetGui("Name$", "later");
    GuiFakeClearCalls();
    Refresh(button);
    Refresh(entry);
    EXPECT_FALSE(button->flags & DlgItmFdisabled) << "refreshes leave the enabled state alone";
    // Minus one means no setting, so the control keeps the colours that the first update gave it.
    EXPECT_EQ(numbersOfLast("GuiModifyPushButton"), (std::vector<LONG>{-1, -1}));
    EXPECT_EQ(GuiFakeControlOf(entry).text, "later");
}

TEST_F(DlgUpdateTest, ColoursFromColourSettings)
{
    DialogTemplate t("D");
    DLGITMREC *s = t.Add(DlgItmClassTstatic, "S");
    s->fgColor = WholeColor("255");
    // Red "1" gives 0x01, the null green takes 0xBB out of the stored 0x00AABBCC, and blue 0x103
    // is cut to its low byte 0x03, which makes 0x01BB03.
    s->bgColor = ComponentColor("1", nullptr, "Blue%", 0x00AABBCC);
    t.Add(DlgItmClassTgroup, "G");
    t.Add(DlgItmClassTradiobutton, "R");
    // Larger than a byte on purpose: if it were not cut, the extra bit would spill into green.
    const LONG blue = 0x103;
    ASSERT_EQ(VarModifyGuiVariable("Blue%", nullptr, DataTlong, &blue), RtnOk);
    HandleType w = OpenDialog("D");

    LONG fg = 0, bg = 0, border = 0;
    // The first argument is 0 for a refresh and 1 for the first update, where framework colours
    // fill in for settings that are missing.
    EXPECT_EQ(DlgGetDialogItemColor(0, ItemOf(w, "S"), &fg, &bg, &border), RtnOk);
    EXPECT_EQ(fg, 255);
    EXPECT_EQ(bg, 0x01BB03) << "red from its value, green from the stored rgb, the low byte of blue";
    EXPECT_EQ(border, -1) << "no setting on a refresh";
    EXPECT_EQ(DlgGetDialogItemColor(1, ItemOf(w, "R"), &fg, &bg, &border), RtnOk);
    EXPECT_EQ(border, -1) << "radio buttons have no border colour";
    // A group is refused, yet the outputs are still set to -1, so a caller that ignores the result
    // does not go on with the colours of an earlier item.
    EXPECT_EQ(DlgGetDialogItemColor(1, ItemOf(w, "G"), &fg, &bg, &border), RtnError);
    EXPECT_EQ(fg, -1);
    EXPECT_EQ(bg, -1);
}

// ---- Labels, bitmaps, entry fields and scroll bars -------------------------------------------

TEST_F(DlgUpdateTest, LabelsAndBitmaps)
{
    DialogTemplate t("D");
    DLGITMREC *literal = t.Add(DlgItmClassTpushbutton, "Literal");
    // A literal label cannot change later, whereas the check box below reads its caption from a
    // variable and has to be given it by the update.
    literal->u.pushButton.label = Lit("OK");
    DLGITMREC *variable = t.Add(DlgItmClassTcheckbox, "Variable");
    variable->u.checkBox.label = Text("Caption$");
    variable->u.checkBox.bitmaps = static_cast<BITMAP3STATEREC *>(MemCalloc(1, sizeof(BITMAP3STATEREC)));
    // Only the normal state gets a value. The select state stays null from the allocation, and the
    // last check expects that it still has no name.
    variable->u.checkBox.bitmaps->normal.value = Text("Bitmap$");
    DLGITMREC *st = t.Add(DlgItmClassTstatic, "Static");
    st->u.staticText.label = Lit("Always");
    SetGui("Caption$", "From variable");
    SetGui("Bitmap$", "a.bmp");
    HandleType w = OpenDialog("D");

    auto modifiedLabel = [](const char *name, const char *item) {
        for (const GuiFakeCall &c : GuiFakeCallsOf(name))
            if (std::string(static_cast<const DLGITMREC *>(c.record)->resName) == item)
                return c.texts[0];
        return std::string("<none>");
    };
    EXPECT_EQ(modifiedLabel("GuiModifyPushButton", "Literal"), "(null)") << "the control has it from creation";
    EXPECT_EQ(modifiedLabel("GuiModifyCheckBox", "Variable"), "From variable");
    EXPECT_EQ(modifiedLabel("GuiModifyStatic", "Static"), "Always") << "statics take every label every time";
    EXPECT_STREQ(ItemOf(w, "Variable")->u.checkBox.bitmaps->normal.name, "a.bmp");

    // The loaded name has to follow the variable on a refresh, not just at creation.
    SetGui("Bitmap$", "b.bmp");
    Refresh(ItemOf(w, "Variable"));
    EXPECT_STREQ(ItemOf(w, "Variable")->u.checkBox.bitmaps->normal.name, "b.bmp");
    EXPECT_EQ(ItemOf(w, "Variable")->u.checkBox.bitmaps->select.name, nullptr);
}

TEST_F(DlgUpdateTest, EntryFieldsSetOnlyWhatDiffers)
{
    DialogTemplate t("D");
    DLGITMREC *e = t.Add(DlgItmClassTentryfield, "E");
    e->u.entryField.var = GuiVar("Amount!");
    // The value 2.5 is shown as "2.50". The comparison on a refresh must therefore use the
    // formatted text, or each refresh would set the field again.
    e->u.entryField.format = Lit("%.2f");
    DLGITMREC *m = t.Add(DlgItmClassTentryfield, "M", nullptr, DlgEntFmultiline);
    m->u.entryField.var = GuiArray("Text$");
    SetGui("Amount!", "2.5");
    // The line break belongs to the element. The lines are put together with nothing added between
    // them, so "one\n" and "two" become "one\ntwo".
    SetGui("Text$(0)", "one\n");
    SetGui("Text$(1)", "two");
    HandleType w = OpenDialog("D");
    DLGITMREC *entry = ItemOf(w, "E");
    EXPECT_EQ(GuiFakeControlOf(entry).text, "2.50") << "through the format";
    EXPECT_EQ(GuiFakeControlOf(ItemOf(w, "M")).text, "one\ntwo");
    EXPECT_EQ(textsOfLast("GuiSetEntryFieldLines"), (Strings{"one\n", "two"}));

    GuiFakeClearCalls();
    Refresh(entry);
    EXPECT_EQ(GuiFakeCount("GuiSetEntryFieldText"), 0u);
    // Imitates typing that has not reached the variable; the refresh then finds a difference and
    // puts the variable's text back.
    GuiFakeControlOf(entry).text = "typed";
    Refresh(entry);
    EXPECT_EQ(GuiFakeCount("GuiSetEntryFieldText"), 1u);
    EXPECT_EQ(GuiFakeControlOf(entry).text, "2.50");
}

TEST_F(DlgUpdateTest, ScrollBarsMoveOnlyWhenTheirVariableDiffers)
{
    DialogTemplate t("D");
    DLGITMREC *s = t.Add(DlgItmClassTscrollbar, "S");
    s->u.scrollBar.var = GuiVar("Pos!");
    AddCallC(AddHandler(&s->actionOns, ActMsgBit(ActMsgTposition)), "LogVar", {"Pos!"});
    // Beyond the end of the range. The control stops at 100, the hook routes the position message,
    // and by the time the handler logs the variable it holds 100 instead of 150.
    SetGui("Pos!", "150");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "S");
    // The control keeps the value within its range and the position message stores it.
    EXPECT_EQ(GuiFakeControlOf(item).scrollPos, 100);
    EXPECT_EQ(TestLog(), Strings{"Pos!=100"});

    TestLog().clear();
    // Variable and control now both hold 100, so there is no move and no position message.
    Refresh(item);
    EXPECT_EQ(TestLog(), Strings{});
    VarFreeGuiVariable("Pos!");
    // Called directly to see the return code, which Refresh drops.
    EXPECT_EQ(DlgUpdateScrollBar(0, item), RtnOk) << "a variable that cannot be read changes nothing";
    EXPECT_EQ(TestLog(), Strings{});
}

// ---- List boxes and combo boxes --------------------------------------------------------------

struct RestoreCase {
    const char *what;
    // Flags of the list box item: 0 for single selection, or the multiple selection flag.
    DlgItmFlags flags;
    Strings before;
    // Line numbers count from 0, here and in selectedAfter.
    std::set<SHORT> selected;
    SHORT top;
    Strings after;
    std::set<SHORT> selectedAfter;
    // How many select messages the refresh may send, which can be fewer than the lines selected
    // again: a line whose text is unchanged is selected silently.
    std::size_t selects;
    SHORT topAfter;
};

TEST_F(DlgUpdateTest, ARefreshSelectsAgainWhatWasSelected)
{
    const Strings ten = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};
    const RestoreCase cases[] = {
        {"line 5 of 10 becomes the last of 3, whose text differs", 0, ten, {5}, 0, {"a", "b", "c"}, {2}, 1, 0},
        {"the same text is selected without a message", 0, ten, {5}, 0, ten, {5}, 0, 0},
        {"a changed text at the selected line sends select", 0, ten, {5}, 0,
         {"L0", "L1", "L2", "L3", "L4", "new"}, {5}, 1, 0},
        {"multiple: each line again, select for changed texts only", DlgLBoxFmultipleselect, ten, {1, 3}, 0,
         {"L0", "L1", "L2", "x3"}, {1, 3}, 1, 0},
        {"multiple: lines that no longer exist select nothing", DlgLBoxFmultipleselect, ten, {1, 8}, 0,
         {"L0", "L1", "L2"}, {1}, 0, 0},
        {"the top line is kept within the lines", 0, ten, {}, 7, {"a", "b", "c"}, {}, 0, 2},
        {"the top line is kept", 0, ten, {}, 4, ten, {}, 0, 4},
        {"an empty list selects nothing", 0, ten, {3}, 2, {}, {}, 0, 0},
    };
    int n = 0;
    for (const RestoreCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a dialog name of its own, because the templates of earlier cases stay
        // registered until the end of the test.
        const std::string dlg = "R" + std::to_string(n++);
        DialogTemplate t(dlg.c_str());
        DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L", nullptr, c.flags);
        t.Column(list, DlgLstColTvalue)->u.listColumn.src.value.var = GuiArray("Lines$");
        AddLog(AddHandler(&list->actionOns, ActMsgBit(ActMsgTselect)), "select");
        SetLines("Lines$", c.before);
        HandleType w = OpenDialog(dlg.c_str());
        DLGITMREC *item = ItemOf(w, "L");
        // Makes sure that the starting lines are there; a failure ends the whole test and not just
        // this case.
        ASSERT_EQ(GuiFakeListBoxLines(item), c.before);
        // Set in the fake and not through a call, so that no select is routed before the refresh.
        GuiFakeControlOf(item).selected = c.selected;
        GuiSetListBoxPosition(item, c.top);
        SetLines("Lines$", c.after);
        // Cleared last, after the window and the starting state are made, so that only the refresh
        // is measured.
        TestLog().clear();
        GuiFakeClearCalls();

        Refresh(item);
        EXPECT_EQ(GuiFakeListBoxLines(item), c.after);
        EXPECT_EQ(GuiFakeControlOf(item).selected, c.selectedAfter);
        EXPECT_EQ(TestLog().size(), c.selects);
        // A top line past the end moves to the last line: 7 with three lines gives 2, and an empty
        // list gives 0.
        EXPECT_EQ(GuiFakeListBoxTop(item), c.topAfter);
        // Drawing must be released and the cursor put back in each case, the empty list included.
        EXPECT_FALSE(GuiFakeControlOf(item).frozen);
        EXPECT_EQ(numbersOfLast("GuiSetCursorType"), std::vector<LONG>{CursorTdefault});
    }
}

TEST_F(DlgUpdateTest, ComboBoxesTakeTheirEntryTextAndSelectAgain)
{
    DialogTemplate t("D");
    DLGITMREC *combo = t.Add(DlgItmClassTcombobox, "C");
    combo->u.comboBox.var = GuiVar("Pick$");
    t.Column(combo, DlgLstColTvalue)->u.listColumn.src.value.var = GuiArray("Choices$");
    AddLog(AddHandler(&combo->actionOns, ActMsgBit(ActMsgTselect)), "select");
    // Shares variable and choices with the first combo box, so any difference between the two
    // comes from the read-only flag.
    DLGITMREC *ro = t.Add(DlgItmClassTcombobox, "RO", nullptr, DlgCBoxFreadonly);
    ro->u.comboBox.var = GuiVar("Pick$");
    t.Column(ro, DlgLstColTvalue)->u.listColumn.src.value.var = GuiArray("Choices$");
    AddLog(AddHandler(&ro->actionOns, ActMsgBit(ActMsgTselect)), "select ro");
    SetLines("Choices$", {"red", "green", "blue"});
    SetGui("Pick$", "green");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "C");
    DLGITMREC *readOnly = ItemOf(w, "RO");
    EXPECT_EQ(GuiFakeControlOf(item).text, "green");
    EXPECT_EQ(GuiFakeControlOf(readOnly).text, "") << "a read-only combo box does not take its variable";
    EXPECT_EQ(GuiFakeListBoxLines(readOnly), (Strings{"red", "green", "blue"}));

    // With its variable read the entry text decides: no selection again.
    GuiSelectComboBoxLine(item, 2);
    // Set after the selection, so that anything the selection stored in the variable is
    // overwritten.
    SetGui("Pick$", "red");
    TestLog().clear();
    Refresh(item);
    EXPECT_EQ(GuiFakeControlOf(item).text, "red");
    EXPECT_EQ(TestLog(), Strings{});

    // Without it, the selection is made again, which always sends select.
    GuiSelectComboBoxLine(readOnly, 2);
    SetLines("Choices$", {"red", "green"});
    TestLog().clear();
    Refresh(readOnly);
    EXPECT_EQ(GuiFakeControlOf(readOnly).selected, std::set<SHORT>{1});
    EXPECT_EQ(TestLog(), Strings{"select ro"});
    EXPECT_EQ(GuiValue("Pick$"), "green") << "the select stored the entry text";
}

// ---- Windows that go in the middle of an update ----------------------------------------------

TEST_F(DlgUpdateTest, ASelectHandlerThatDestroysTheWindowEndsTheRefresh)
{
    DialogTemplate t("D");
    DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L");
    t.Column(list, DlgLstColTvalue)->u.listColumn.src.value.var = GuiArray("Lines$");
    AddCallC(AddHandler(&list->actionOns, ActMsgBit(ActMsgTselect)), "DestroySelf");
    SetLines("Lines$", {"a", "b"});
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "L");
    // Taken while the window exists. Afterwards neither the item nor the window record may be
    // touched, and this is what tells whether the window is still there.
    const WNDLIVEREC live = WndQueryLive(Window(w));
    GuiFakeControlOf(item).selected = {1};
    // Gives the refresh a top line to restore, so the check that no position was set has a
    // meaning.
    GuiSetListBoxPosition(item, 1);
    SetLines("Lines$", {"x", "y"});
    GuiFakeClearCalls();

    // The window going away is not an error for the caller.
    EXPECT_EQ(DlgItemActMsgRouter(item, ActMsgTrefresh, nullptr), RtnOk);
    EXPECT_FALSE(WndIsLive(live));
    // Nothing touched the item after the select: no top line, no repainting.
    EXPECT_EQ(GuiFakeCount("GuiSetListBoxPosition"), 0u);
    EXPECT_EQ(GuiFakeCount("GuiEnableDialogItemUpdate"), 0u);
    // The cursor does not belong to the item, so it must be put back even when the update stops
    // early.
    EXPECT_EQ(numbersOfLast("GuiSetCursorType"), std::vector<LONG>{CursorTdefault});
    // The contexts pushed for the refresh and for its handler were popped again, although their
    // window had gone.
    EXPECT_EQ(AdmObjectDepth(), 1);
}

TEST_F(DlgUpdateTest, AHandlerThatDestroysTheWindowEndsTheFirstUpdate)
{
    DialogTemplate t("D");
    DLGITMREC *c = t.Add(DlgItmClassTcheckbox, "C");
    c->u.checkBox.var = GuiVar("Chk$");
    c->u.checkBox.onValue = Lit("Y");
    AddCallC(AddHandler(&c->actionOns, ActMsgBit(ActMsgTselect)), "DestroySelf");
    // A later item with a child of its own, to show that the update stops both for the following
    // items and for those nested in them.
    DLGITMREC *g = t.Add(DlgItmClassTgroup, "G");
    t.Add(DlgItmClassTentryfield, "E", g);
    // Makes the first update check the box, and the select routed from that call destroys the
    // window.
    SetGui("Chk$", "Y");

    EXPECT_EQ(OpenDialog("D"), 0) << "the window went during its creation";
    // The state call did happen, once. The modify call of the same check box comes after it and
    // must not be made on an item that no longer exists.
    EXPECT_EQ(GuiFakeCount("GuiSetCheckBoxState"), 1u);
    EXPECT_EQ(GuiFakeCount("GuiModifyCheckBox"), 0u);
    EXPECT_EQ(GuiFakeCount("GuiModifyEntryField"), 0u) << "the items after it got no update";
}

TEST_F(DlgUpdateTest, ARefreshThatItsOwnSelectHandlerStartsAgainRunsOnce)
{
    DialogTemplate t("D");
    // Read-only and without a variable, so each refresh makes the selection again and sends
    // select. That is what closes the circle with the handler.
    DLGITMREC *combo = t.Add(DlgItmClassTcombobox, "C", nullptr, DlgCBoxFreadonly);
    t.Column(combo, DlgLstColTvalue)->u.listColumn.src.value.var = GuiArray("Choices$");
    ACTONREC *h = AddHandler(&combo->actionOns, ActMsgBit(ActMsgTselect));
    AddLog(h, "select");
    // Refresh sends select, and select asks for a refresh; if the inner one were not turned away,
    // this would go on without end.
    AddSendToSelf(h, nullptr, SysMsgTrefresh);
    SetLines("Choices$", {"red", "green"});
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "C");
    GuiFakeControlOf(item).selected = {0};
    TestLog().clear();

    Refresh(item);
    // A single entry shows that the inner refresh selected nothing.
    EXPECT_EQ(TestLog(), Strings{"select"});
    EXPECT_TRUE(WndIsLive(WndQueryLive(Window(w))));
    // A second refresh from outside runs again.
    Refresh(item);
    // The mark that turns away inner refreshes must be gone once the outer one ends, or the item
    // would never update again.
    EXPECT_EQ(TestLog(), (Strings{"select", "select"}));
}

}  // namespace
