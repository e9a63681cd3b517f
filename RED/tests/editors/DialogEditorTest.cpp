// DialogEditorTest.cpp: the dialog editor's new, open, rename and save of dialogs, the
// dialog and item forms by class, the item-flag page, identifiers and labels, and the
// action editor's entry points, on the real runtime and resource store in a temporary
// drive, with the recording fake of the presentation layer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EditorTestUtil.h"
#include "../../../OS2/tests/TempDrive.h"
#include "ADMPRO.h"
#include "DBGPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDACT.h"
#include "REDDLG.h"
#include "REDMNU.h"
#include "REDWND.h"
#include "RES_PRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"

namespace {

constexpr HandleType W = 7;  // the form window: first index of the form variables



// The editor functions are called here with text arguments, so the window number travels as the
// string "7".
std::string Wn() { return std::to_string(W); }

// Names a form variable of window W. The tests pair kind '$' with text and '%' with numbers. The
// default index of -1 is for variables without an index, while F("_REdFlags", '%', 74) names one
// position of an array.
std::string F(const char *base, char kind, SHORT i = -1) { return REdVarName(base, kind, W, i); }

// Joins the first two texts of each recorded message box with a slash, so a box whose first text
// is empty reads "/No such dialog!!".
std::vector<std::string> Boxes()
{
    std::vector<std::string> out;
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiCreateMessageBox"))
        out.push_back(c.texts.at(0) + "/" + c.texts.at(1));
    // This empties the whole record, not just the boxes. A second call reports only newer boxes,
    // and a test that needs other recorded calls must read them first.
    GuiFakeClearCalls();
    return out;
}

// Hands over a heap copy, since the record that holds the string is later torn down by its destroy
// function. Texts that went through the form are compared with a leading quote mark: "My Title" in
// the form is "\"My Title" in the record.
String Lit(const char *text) { return REdPatchString(MemStrDup(text)); }
std::string S(const char *text) { return text ? text : "<none>"; }

// Each item gets the same size, 40 by 12; only the position varies. The caller fills the class
// part of u and links the item into a list.
DLGITMREC *Item(SHORT itemClass, const char *id, SHORT x = 10, SHORT y = 10)
{
    DLGITMREC *i = MemMallocDlgItm(itemClass, id);
    i->x = x;
    i->y = y;
    i->cx = 40;
    i->cy = 12;
    return i;
}

void Append(DLGITMREC **first, DLGITMREC *item)
{
    // Walks the address of the link rather than the item. In an empty list slot still points at
    // the head, so the same assignment serves the first item and later ones. The item's own next
    // must be null, or its chain comes along.
    DLGITMREC **slot = first;
    while (*slot)
        slot = &(*slot)->next;
    *slot = item;
}

ACTONREC *Handler()
{
    // Zeroed memory leaves the remaining fields null or 0, so the handler carries one message bit
    // and nothing else.
    auto *h = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    h->actMsgMask = ActMsgBit(ActMsgTenter);
    return h;
}

// A dialog with one item of every class the form edits, a list box holding two columns
// and a group holding a push button; the entry field and the list box carry handlers.
void SaveSample(const char *name)
{
    // The record itself lives on the stack, but its strings and items are heap memory, which
    // ResDestroyDialog releases at the end.
    DLGREC d{};
    d.sysClass = SysClassTdialog;
    d.resName = MemStrDup(name);
    d.title = Lit("Sample");
    d.cx = 220;
    d.cy = 160;
    DLGITMREC *push = Item(DlgItmClassTpushbutton, "okBtn");
    push->u.pushButton.label = Lit("OK");
    DLGITMREC *entry = Item(DlgItmClassTentryfield, "nameEnt", 10, 30);
    // Two flags, so tests can clear one and see the other survive. On the flag page multiline is
    // position 74. No columns are set here, and the item form round trip counts on that to see the
    // default of 20.
    entry->flags = DlgItmFtabstop | DlgEntFmultiline;
    entry->u.entryField.format = Lit("%s");
    entry->actionOns = Handler();
    DLGITMREC *check = Item(DlgItmClassTcheckbox, "chk", 10, 50);
    check->u.checkBox.label = Lit("Check");
    check->u.checkBox.onValue = Lit("Y");
    check->u.checkBox.offValue = Lit("N");
    DLGITMREC *radio = Item(DlgItmClassTradiobutton, "rad", 10, 70);
    radio->u.radioButton.label = Lit("Radio");
    radio->u.radioButton.value = Lit("3");
    DLGITMREC *scroll = Item(DlgItmClassTscrollbar, "scr", 60, 10);
    scroll->u.scrollBar.low = Lit("0");
    scroll->u.scrollBar.high = Lit("100");
    scroll->u.scrollBar.line = Lit("1");
    scroll->u.scrollBar.page = Lit("10");
    DLGITMREC *stat = Item(DlgItmClassTstatic, "lbl", 60, 30);
    stat->u.staticText.label = Lit("Label");
    DLGITMREC *combo = Item(DlgItmClassTcombobox, "cbo", 60, 50);
    combo->u.comboBox.format = Lit("%s");
    combo->u.comboBox.columns = Lit("12");
    DLGITMREC *list = Item(DlgItmClassTlistbox, "lst", 100, 10);
    list->actionOns = Handler();
    // The columns are chained by hand and hang from the list box by firstChild only. Parent and
    // lastChild are left alone here; the open test checks that they are set once the dialog is
    // opened.
    DLGITMREC *c1 = Item(DlgItmClassTlistcolumn, "col1");
    c1->u.listColumn.heading = Lit("Name");
    c1->u.listColumn.colType = DlgLstColTvalue;
    DLGITMREC *c2 = Item(DlgItmClassTlistcolumn, "col2");
    c2->u.listColumn.colType = DlgLstColTcount;
    c2->u.listColumn.src.count.low = Lit("1");
    c1->next = c2;
    list->u.listBox.firstChild = c1;
    // The inner button is linked under the group only. That gives 9 top-level items, and 12 with
    // the two columns and the inner button, which is the row count the item-tree test expects.
    DLGITMREC *group = Item(DlgItmClassTgroup, "grp", 100, 60);
    DLGITMREC *inner = Item(DlgItmClassTpushbutton, "innerBtn", 100, 60);
    inner->u.pushButton.label = Lit("Inner");
    group->u.group.firstChild = inner;
    // The order of this list fixes the row numbers of the item-tree test: okBtn is row 0, lst row
    // 7, its columns 8 and 9, grp row 10 and innerBtn row 11.
    for (DLGITMREC *i : {push, entry, check, radio, scroll, stat, combo, list, group})
        Append(&d.firstItem, i);
    // A fatal assertion returns from this helper only. The calling test goes on and then fails
    // where it opens the dialog.
    ASSERT_EQ(ResSaveDialog("RESDB", "DEMO", &d), RtnOk);
    btCloseDb();
    ResDestroyDialog(&d);
}

// Gives each test a fresh drive with an empty resource database RESDB and a started editor, plus
// helpers that pick controls and items by identifier.
class DialogEditor : public TempDrive {
protected:
    void SetUp() override
    {
        TempDrive::SetUp();
        GuiFakeReset();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-started editor.
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
        ASSERT_EQ(REdRegisterCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterActCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterMnuCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterDlgCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterWndCFunctions(), RtnOk);
        // The bt functions checked here report success as nonzero, unlike the neighbouring calls,
        // which return RtnOk. The version string is written while the new database is still open.
        ASSERT_NE(btCreateDb("RESDB"), 0);
        ASSERT_EQ(ResUpdateDbVersionString("002.200.000"), RtnOk);
        ASSERT_NE(btCloseDb(), 0);
        // The name counter is global and outlives a test. Without this reset, names such as
        // "dialog1" would depend on which tests ran before in the same process.
        ObjResID = 0;
    }
    void TearDown() override
    {
        // The action and menu editors end before the editor core, then the runtime, and the
        // temporary drive goes last so that it is still there while the others close down.
        REdTerminateAct();
        REdTerminateMnu();
        REdTerminate();
        AdmTerminate();
        TempDrive::TearDown();
    }

    // Makes the control of the item the current control and the selection's anchor.
    void Select(const char *id)
    {
        // Only items with a control can be found this way. Groups and list columns have none, so
        // selecting "grp" or "col1" reports a failure and leaves the earlier selection in place.
        const MemIndex n = MemListCount(REdDlgCtrlList);
        for (MemIndex k = 0; k < n; ++k)
            if (REdDlgCtrlList[k].item && std::strcmp(REdDlgCtrlList[k].item->resName, id) == 0) {
                // Adds to the selection without clearing it. Tests that select several items in
                // turn therefore call REdFreeDlgGroup(0) in between.
                REdAddToDlgGroup(static_cast<SHORT>(k), 0);
                REdDlgCtrlPtr = &REdDlgCtrlList[k];
                // The type variable belongs to the dialog window's handle, not to W. Editor
                // functions such as the label save and the action entry read it to choose between
                // the dialog and the selected item.
                PutText(REdVarName(REdItemTypeBase, '$', REdDlgWndHandle), "item");
                return;
            }
        ADD_FAILURE() << "no control " << id;
    }
    // Starts from the current dialog on each call and also reaches nested items such as col1 and
    // innerBtn. Returns null for an unknown identifier. A dialog must be open, since the current
    // one is dereferenced unchecked.
    DLGITMREC *Find(const char *id) { return REdSearchDlgItem(REdGetCurDlg()->firstItem, id); }
};

// The counter starts at 0 and skips names already stored in the group: dialog1 and dialog2 are
// taken, so the new dialog is dialog3 and the counter stays at 3.
TEST_F(DialogEditor, NewDialogTakesTheFirstFreeName)
{
    for (const char *name : {"dialog1", "dialog2"}) {
        DLGREC d{};
        d.sysClass = SysClassTdialog;
        d.resName = MemStrDup(name);
        ASSERT_EQ(ResSaveDialog("RESDB", "DEMO", &d), RtnOk);
        ResDestroyDialog(&d);
    }
    btCloseDb();
    Call(REdNewDialog, {Wn(), "RESDB", "DEMO"});
    const DLGREC *d = REdGetCurDlg();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->resName, "dialog3");
    EXPECT_EQ(ObjResID, 3);
    EXPECT_EQ(d->flags, DlgFoverridesize);
    EXPECT_EQ(d->cx, 200);
    EXPECT_EQ(d->cy, 150);
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 0);
    EXPECT_EQ(REdDlgCurMode, REdDlgModeSelect);
    EXPECT_EQ(DlgItmID, 1);
    // Without a database the counter alone names it.
    Call(REdNewDialog, {Wn(), "", ""});
    EXPECT_STREQ(REdGetCurDlg()->resName, "dialog4");
    // A wrong argument count changes nothing.
    Call(REdNewDialog, {Wn(), "RESDB"});
    EXPECT_STREQ(REdGetCurDlg()->resName, "dialog4");
}

// A failed open must not disturb the dialog being edited.
TEST_F(DialogEditor, OpenBuildsTheCanvasAndAMissingDialogKeepsTheOld)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    DLGREC *d = REdGetCurDlg();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->resName, "Sample");
    // Groups and list columns get no control: 8 top-level controls and the inner button.
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 9);
    DLGITMREC *list = Find("lst");
    ASSERT_NE(list, nullptr);
    // SaveSample set neither parent nor lastChild, so these links come from saving, loading and
    // opening the dialog. Top-level items keep a null parent.
    EXPECT_EQ(list->u.listBox.firstChild->parent, list);
    EXPECT_EQ(list->u.listBox.lastChild, Find("col2"));
    EXPECT_EQ(Find("innerBtn")->parent, Find("grp"));
    EXPECT_EQ(Find("okBtn")->parent, nullptr);

    GuiFakeClearCalls();
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "NoSuch"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"/No such dialog!!"});
    // Compares the pointer, not the contents: the very same record stays current, rather than a
    // reloaded equal one.
    EXPECT_EQ(REdGetCurDlg(), d);
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 9);
}

TEST_F(DialogEditor, DialogFormRoundTrip)
{
    Call(REdNewDialog, {Wn(), "RESDB", "DEMO"});
    PutText(F("_REdLabel", '$'), "My Title");
    // A new dialog starts with DlgFoverridesize set. With position 0 at zero, the save leaves no
    // flag at all.
    PutLong(F("_REdFlags", '%', 0), 0);
    PutText(F("_REdComment", '$'), "note");
    Call(REdSaveDlgGuiVars, {Wn()});
    const DLGREC *d = REdGetCurDlg();
    EXPECT_STREQ(d->title, "\"My Title");
    EXPECT_EQ(d->flags, 0u);
    EXPECT_STREQ(d->comment, "\"note");
    // Loads into window 9 instead of 7, so the values read back can only come from the dialog
    // record and not from what the test typed. The leading quote mark is gone again in the form.
    Call(REdLoadDlgGuiVars, {"9"});
    EXPECT_EQ(Text(REdVarName("_REdLabel", '$', 9)), "My Title");
    EXPECT_EQ(Text(REdVarName("_REdId", '$', 9)), "dialog1");
    EXPECT_EQ(Long(REdVarName("_REdFlags", '%', 9, 0)), 0);
}

// Every class: the form loaded from the item and saved back gives the same fields.
TEST_F(DialogEditor, ItemFormRoundTripKeepsEveryClassField)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    // The inner button stands for nested items. The group and the columns are left out because
    // Select needs a control.
    for (const char *id : {"okBtn", "nameEnt", "chk", "rad", "scr", "lbl", "cbo", "lst", "innerBtn"}) {
        SCOPED_TRACE(id);
        Select(id);
        DLGITMREC *item = Find(id);
        const SHORT itemClass = item->itemClass;
        // Handlers, neighbour and parent are not form fields, so a save that rebuilt the item from
        // the form alone would lose them. They are noted before and compared by address
        // afterwards.
        ACTONREC *handlers = item->actionOns;
        DLGITMREC *next = item->next;
        DLGITMREC *parent = item->parent;
        Call(REdLoadDlgItemGuiVars, {Wn(), "x"});
        EXPECT_EQ(Text(F("_REdId", '$')), id);
        Call(REdSaveDlgItemGuiVars, {Wn(), "x"});
        ASSERT_EQ(Find(id), item);
        EXPECT_EQ(item->itemClass, itemClass);
        EXPECT_EQ(item->actionOns, handlers);
        EXPECT_EQ(item->next, next);
        EXPECT_EQ(item->parent, parent);
        // Empties the selection so that the next round works on one item only.
        REdFreeDlgGroup(0);
    }
    EXPECT_EQ(S(Find("okBtn")->u.pushButton.label), "\"OK");
    // Empty bitmap fields in the form must not create a bitmap table in the item.
    EXPECT_EQ(Find("okBtn")->u.pushButton.bitmaps, nullptr);
    EXPECT_EQ(Find("nameEnt")->flags, DlgItmFtabstop | DlgEntFmultiline);
    EXPECT_EQ(S(Find("nameEnt")->u.entryField.format), "\"%s");
    // An entry field without columns shows the default, which is then stored.
    EXPECT_EQ(S(Find("nameEnt")->u.entryField.columns), "\"20");
    EXPECT_EQ(S(Find("chk")->u.checkBox.onValue), "\"Y");
    EXPECT_EQ(S(Find("chk")->u.checkBox.offValue), "\"N");
    EXPECT_EQ(S(Find("rad")->u.radioButton.value), "\"3");
    EXPECT_EQ(S(Find("scr")->u.scrollBar.high), "\"100");
    EXPECT_EQ(S(Find("scr")->u.scrollBar.page), "\"10");
    EXPECT_EQ(S(Find("lbl")->u.staticText.label), "\"Label");
    EXPECT_EQ(S(Find("cbo")->u.comboBox.columns), "\"12");
    // The list box keeps its columns, the group its button.
    EXPECT_EQ(Find("lst")->u.listBox.firstChild, Find("col1"));
    EXPECT_EQ(Find("col1")->next, Find("col2"));
    EXPECT_EQ(Find("grp")->u.group.firstChild, Find("innerBtn"));
    EXPECT_NE(Find("nameEnt")->actionOns, nullptr);
}

// A control on the canvas holds its own text, bitmap and flags, so a form save has to update both
// the item and the control.
TEST_F(DialogEditor, ItemFormChangesReachTheItemAndTheCanvas)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Select("nameEnt");
    Call(REdLoadDlgItemGuiVars, {Wn(), "x"});
    PutText(F("_REdVariable", '$', 0), "Name$");
    PutText(F("_REdVarType", '$', 0), "GUI");
    PutLong(F("_REdVarType", '%', 0), 1);
    PutText(F("_REdVName", '$', 0), "Name$");
    PutText(F("_REdColumns", '$'), "30");
    // The sample's entry field has tabstop and multiline. Clearing position 74 must leave tabstop
    // alone, in the item and in the control.
    PutLong(F("_REdFlags", '%', 74), 0);  // multiline off
    Call(REdSaveDlgItemGuiVars, {Wn(), "x"});
    DLGITMREC *e = Find("nameEnt");
    ASSERT_NE(e->u.entryField.var, nullptr);
    EXPECT_EQ(S(e->u.entryField.columns), "\"30");
    EXPECT_EQ(e->flags, DlgItmFtabstop);
    EXPECT_EQ(REdDlgCtrlPtr->itemFlags, DlgItmFtabstop);
    REdFreeDlgGroup(0);

    Select("okBtn");
    Call(REdLoadDlgItemGuiVars, {Wn(), "x"});
    PutText(F("_REdLabel", '$'), "Greet");
    PutText(F("_REdNormalBitmap", '$'), "ok.bmp");
    Call(REdSaveDlgItemGuiVars, {Wn(), "x"});
    DLGITMREC *b = Find("okBtn");
    EXPECT_EQ(S(b->u.pushButton.label), "\"Greet");
    // The table is null until a bitmap is typed; the round-trip test checks the empty case.
    ASSERT_NE(b->u.pushButton.bitmaps, nullptr);
    // The control holds the plain text "Greet", while the item's label carries the leading quote
    // mark.
    EXPECT_EQ(S(REdDlgCtrlPtr->text), "Greet");
    EXPECT_EQ(S(REdDlgCtrlPtr->bitmap), "ok.bmp");
}

// The flag variables are shared by the pages of all item classes, so a page can find values
// another class left behind. Loading and saving must therefore touch only the positions of the
// class at hand.
TEST_F(DialogEditor, FlagPageWritesAndSavesOnlyTheClassPositions)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    // The entry field's page sets position 74 (multiline).
    Select("nameEnt");
    Call(REdLoadDlgItemGuiVars, {Wn(), "x"});
    EXPECT_EQ(Long(F("_REdFlags", '%', 74)), 1);
    EXPECT_EQ(Long(F("_REdFlags", '%', 0)), 1);
    REdFreeDlgGroup(0);
    // The push button's page leaves 74 as it was, and its save does not take it.
    Select("okBtn");
    Call(REdLoadDlgItemGuiVars, {Wn(), "x"});
    EXPECT_EQ(Long(F("_REdFlags", '%', 74)), 1);
    // Position 74 still reads 1 from the entry field here. A save that read the whole array would
    // give the push button the multiline flag.
    Call(REdSaveDlgItemGuiVars, {Wn(), "x"});
    EXPECT_EQ(Find("okBtn")->flags & DlgEntFmultiline, 0u);
    // The same form values read for the entry field class do give the multiline flag, so the class
    // argument is what decides.
    EXPECT_EQ(REdSaveDlgItmFlags(W, dlgItmFlagTable, DlgItmClassTentryfield) & DlgEntFmultiline, DlgEntFmultiline);
}

// A save takes all fields or none. The color text is refused, and the valid label typed beside it
// must not reach the item either.
TEST_F(DialogEditor, RefusedFieldKeepsTheItem)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Select("okBtn");
    Call(REdLoadDlgItemGuiVars, {Wn(), "x"});
    PutText(F("_REdLabel", '$'), "Changed");
    PutLong(F("_REdFrgFlag", '%'), 0);
    PutText(F("_REdFrgColor", '$'), "99999999");
    GuiFakeClearCalls();
    Call(REdSaveDlgItemGuiVars, {Wn(), "x"});
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(S(Find("okBtn")->u.pushButton.label), "\"OK");
}

// The cases run in order on one item and build on each other: the first renames okBtn to goBtn, so
// the refused ones after it must still find "goBtn".
TEST_F(DialogEditor, Identifiers)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Select("okBtn");
    struct Case {
        const char *typed;
        const char *box;  // null: stored
        const char *stored;
    };
    // The suppression level changes the rules: at 2 a leading underscore is refused, at 1 it is
    // accepted.
    ASSERT_EQ(DbgSetSuppression(2), RtnOk);
    const Case cases[] = {
        {"  goBtn  ", nullptr, "goBtn"},
        {"goBtn", nullptr, "goBtn"},  // its own identifier again
        {"lbl", "Cannot save/Resource ID must be unique.", "goBtn"},
        {"col1", "Cannot save/Resource ID must be unique.", "goBtn"},
        {"   ", "Warning!/Cannot have blank Id!", "goBtn"},
        {"_x", "Warning!/Cannot have Id begin with underscore!", "goBtn"},
        {"a-b", "Warning!/Invalid Id!", "goBtn"},
        {"12ab", nullptr, "12ab"},
    };
    // The "col1" case shows that the uniqueness check also covers the columns inside a list box,
    // not just top-level items.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        GuiFakeClearCalls();
        PutText(F("_REdId", '$'), c.typed);
        // Reset before each save, so a 1 can only come from this case and not from an earlier one.
        PutLong(F("_REdIdSaved", '%'), 0);
        Call(REdSaveDlgItemId, {Wn()});
        // Read once into a variable, because Boxes empties the record.
        const std::vector<std::string> boxes = Boxes();
        if (c.box) {
            EXPECT_EQ(boxes, std::vector<std::string>{c.box});
            EXPECT_EQ(Long(F("_REdIdSaved", '%')), 0);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(Long(F("_REdIdSaved", '%')), 1);
        }
        EXPECT_EQ(S(REdDlgCtrlPtr->item->resName), c.stored);
        // The control keeps a copy of the identifier, which must follow the item's.
        EXPECT_EQ(S(REdDlgCtrlPtr->resName), c.stored);
    }
    // The last case stored "12ab"; the number variable of the same name then holds its leading
    // digits, 12.
    EXPECT_EQ(Long(F("_REdId", '%')), 12);
    // At level 1 a leading underscore is allowed.
    ASSERT_EQ(DbgSetSuppression(1), RtnOk);
    PutText(F("_REdId", '$'), "_hidden");
    Call(REdSaveDlgItemId, {Wn()});
    EXPECT_EQ(S(Find("_hidden") ? Find("_hidden")->resName : nullptr), "_hidden");

    // The dialog's name: renamed when the form's database is a resource database.
    PutText(F("_REdDatabase", '$'), "RESDB");
    // The blanks around the name are dropped, as they are for item identifiers.
    PutText(F("_REdId", '$'), " Renamed ");
    Call(REdSaveDlgId, {Wn()});
    EXPECT_STREQ(REdGetCurDlg()->resName, "Renamed");
}

// One function saves the label for the dialog and for items. The type variable and the selection
// decide where the text goes.
TEST_F(DialogEditor, Labels)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Select("lst");
    PutText(F("_REdLabel", '$'), "ignored");
    Call(REdSaveDlgREdLabel, {Wn()});
    // A list box does not take the label, and the attempt must leave its columns linked.
    EXPECT_EQ(Find("lst")->u.listBox.firstChild, Find("col1"));
    REdFreeDlgGroup(0);
    Select("lbl");
    PutText(F("_REdLabel", '$'), "Hello");
    Call(REdSaveDlgREdLabel, {Wn()});
    EXPECT_EQ(S(Find("lbl")->u.staticText.label), "\"Hello");
    EXPECT_EQ(S(REdDlgCtrlPtr->text), "Hello");
    // The static text is still selected, but the type now says "dialog", so the same call writes
    // the dialog's title.
    PutText(REdVarName(REdItemTypeBase, '$', REdDlgWndHandle), "dialog");
    PutText(F("_REdLabel", '$'), "Title");
    Call(REdSaveDlgREdLabel, {Wn()});
    EXPECT_EQ(S(REdGetCurDlg()->title), "\"Title");
}

// The action editor keeps the address of the object's actionOns field, not a copy of the list.
// That address is valid only as long as the object lives, so a session has to end when its object
// goes.
TEST_F(DialogEditor, ActionEditorOpensOnTheDialogOrTheSelectedItem)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    const std::string type = REdVarName(REdItemTypeBase, '$', REdDlgWndHandle);
    PutText(type, "dialog");
    Call(REdDialogAction, {});
    EXPECT_EQ(REdActOrigActOnHeadPtr, &REdGetCurDlg()->actionOns);
    EXPECT_EQ(REdActCurrentSysClass, SysClassTdialog);
    Select("nameEnt");
    PutText(type, "entryfield");
    Call(REdDialogAction, {});
    EXPECT_EQ(REdActOrigActOnHeadPtr, &Find("nameEnt")->actionOns);
    EXPECT_EQ(REdActCurrentSubClass, DlgItmClassTentryfield);
    for (const char *other : {"group", "listcolumn"}) {
        // Cleared by hand, so a session left from the round before cannot pass for one opened
        // here.
        REdActOrigActOnHeadPtr = nullptr;
        PutText(type, other);
        Call(REdDialogAction, {});
        EXPECT_EQ(REdActOrigActOnHeadPtr, nullptr) << other;
    }
    // A session on an item of a dialog that is then replaced writes nowhere.
    PutText(type, "entryfield");
    Call(REdDialogAction, {});
    // The session still points into the old dialog's entry field. Replacing the dialog must reset
    // the pointer to null.
    Call(REdNewDialog, {Wn(), "", ""});
    EXPECT_EQ(REdActOrigActOnHeadPtr, nullptr);
}

TEST_F(DialogEditor, ActionEditorOpensOnTheMenuItsItemsAndTheWindow)
{
    Call(REdNewMenu, {Wn(), "RESDB", "DEMO"});
    MNUREC *menu = REdGetCurMnu();
    ASSERT_NE(menu, nullptr);
    Call(REdSetMenuAction, {Wn(), "menu", "0"});
    EXPECT_EQ(REdActOrigActOnHeadPtr, &menu->actionOns);
    EXPECT_EQ(REdActCurrentSysClass, SysClassTmenu);
    // An item position that does not exist opens nothing.
    REdActOrigActOnHeadPtr = nullptr;
    // The opening calls must check the position first: the new menu has no item 3, and the cleared
    // pointer stays null.
    Call(REdSetMenuAction, {Wn(), "item", "3"});
    EXPECT_EQ(REdActOrigActOnHeadPtr, nullptr);
    Call(REdNewWindow, {Wn(), "RESDB", "DEMO"});
    ASSERT_NE(REdGetCurWnd(), nullptr);
    Call(REdWindowAction, {});
    EXPECT_EQ(REdActOrigActOnHeadPtr, &REdGetCurWnd()->actionOns);
    EXPECT_EQ(REdActCurrentSysClass, SysClassTwindow);

    // A session whose object the editor then frees forgets it: a save writes nowhere.
    Call(REdNewWindow, {Wn(), "RESDB", "DEMO"});
    EXPECT_EQ(REdActOrigActOnHeadPtr, nullptr);
    Call(REdSetMenuAction, {Wn(), "menu", "0"});
    Call(REdNewMenu, {Wn(), "RESDB", "DEMO"});
    EXPECT_EQ(REdActOrigActOnHeadPtr, nullptr);
    // A save without a session must do nothing and return.
    Call(REdSaveActionTree, {});
}

TEST_F(DialogEditor, DeletingAControlEndsTheActionSessionOnIt)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Select("nameEnt");
    PutText(REdVarName(REdItemTypeBase, '$', REdDlgWndHandle), "entryfield");
    Call(REdDialogAction, {});
    ASSERT_EQ(REdActOrigActOnHeadPtr, &Find("nameEnt")->actionOns);
    // Deletes the selected control together with its item, which holds the handler list the
    // session was opened on.
    Call(REdRegDeleteDlgCtrl, {});
    EXPECT_EQ(Find("nameEnt"), nullptr);
    EXPECT_EQ(REdActOrigActOnHeadPtr, nullptr);
    Call(REdSaveActionTree, {});
}

// Names are unique in a group across object classes, so a dialog cannot take the name of a window.
// The rename in memory goes through; the refusal comes at the save to the database.
TEST_F(DialogEditor, SaveRefusesTheNameOfAnotherObjectOfTheGroup)
{
    SaveSample("Sample");
    WNDREC other{};
    other.sysClass = SysClassTwindow;
    other.resName = MemStrDup("OtherWnd");
    ASSERT_EQ(ResSaveWindow("RESDB", "DEMO", &other), RtnOk);
    btCloseDb();
    // Only the name was allocated, so it is freed by itself; the record is on the stack.
    MemFree(other.resName);
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    PutText(F("_REdId", '$'), "OtherWnd");
    Call(REdSaveDlgId, {Wn()});
    // Drops anything the rename recorded, so the expected box can only come from the save.
    GuiFakeClearCalls();
    Call(REdSaveDlgToDbase, {"RESDB", "DEMO"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"/Another object of the group has this name!"});
    void *record = nullptr;
    // Loading the window again proves that the refused save did not replace it. The caller owns
    // the result: ResDestroyWindow releases the contents and MemFree the record.
    ASSERT_EQ(ResLoadResourceObject("RESDB", "DEMO", "OtherWnd", SysClassTwindow, &record), RtnOk);
    ResDestroyWindow(static_cast<WNDREC *>(record));
    MemFree(record);
    btCloseDb();
    // Back under its own name it saves; a chosen database file names its database.
    PutText(F("_REdId", '$'), "Sample");
    Call(REdSaveDlgId, {Wn()});
    // The extension is dropped, so "RESDB.idx" leads to the database RESDB.
    Call(REdSaveDlgToDbase, {"RESDB.idx", "DEMO"});
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DialogEditor, SaveAndOpenAgainGivesTheSameDialog)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    PutText(REdVarName(REdItemTypeBase, '$', REdDlgWndHandle), "dialog");
    PutText(F("_REdLabel", '$'), "Saved title");
    Call(REdSaveDlgREdLabel, {Wn()});
    Call(REdSaveDlgToDbase, {"RESDB", "DEMO"});
    // Replaces the dialog in memory, so the title checked below must have come from the database.
    Call(REdNewDialog, {Wn(), "", ""});
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    EXPECT_EQ(S(REdGetCurDlg()->title), "\"Saved title");
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 9);
    EXPECT_NE(Find("nameEnt")->actionOns, nullptr);
}

// ---- The list-column editor -------------------------------------------------------------------

std::vector<std::string> CRows(const char *variable)
{
    std::vector<std::string> rows;
    // An array that is not registered gives the single row "<unregistered>", which differs from a
    // registered array with no rows.
    SHORT count = -1;
    if (VarLookUpCVariable(variable, nullptr, nullptr, nullptr, nullptr, nullptr, &count) != RtnOk)
        return {"<unregistered>"};
    for (SHORT i = 0; i < count; ++i) {
        char text[256] = {};
        // A nonfatal check, because gtest's fatal assertions need a function that returns void.
        EXPECT_EQ(VarRetrieveRegCVariable(variable, i, nullptr, DataTchararray, text, sizeof text), RtnOk);
        rows.push_back(text);
    }
    return rows;
}

std::string ColRow(std::string id, std::string type, std::string heading, std::string width)
{
    // Builds a row of four fields of 15 characters, 60 in all. Resizing pads a short text with
    // blanks and cuts a longer one; the parameters are passed by value so they can be changed
    // here.
    std::string row;
    for (std::string *f : {&id, &type, &heading, &width}) {
        f->resize(15, ' ');
        row += *f;
    }
    return row;
}

// The column editor works on a copy of the list box's columns. The dialog sees nothing of it until
// REdSaveListCols.
TEST_F(DialogEditor, ListColumnsAreEditedOnACopyAndHandedOver)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Select("lst");
    Call(REdLoadListCols, {Wn()});
    EXPECT_EQ(Long(F("_REdListColsCount", '%')), 2);
    EXPECT_EQ(Long(F("_REdListColsIndex", '%')), 0);
    EXPECT_EQ(CRows("REdListColsArray"),
              (std::vector<std::string>{ColRow("col1", "Value", "Name", ""), ColRow("col2", "Count", "", "")}));

    // A new column, proposed and inserted after the last row: appended.
    Call(REdNewListCol, {Wn()});
    EXPECT_EQ(Text(F("_REdId", '$')), "item1");
    PutText(F("_REdId", '$'), "averyveryverylongcolumnid");
    PutText(F("_REdLabel", '$'), "Heading");
    PutText(F("_REdWidth", '$'), "12");
    PutLong(F("_REdColType", '%'), 1);  // Count
    // Row 1 is the last of the two columns, so the insert lands in row 2 and the index moves
    // there.
    PutLong(F("_REdListColsIndex", '%'), 1);
    Call(REdInsertListCol, {Wn()});
    ASSERT_EQ(CRows("REdListColsArray").size(), 3u);
    // The list shows only the first 14 characters of an identifier, which leaves a blank before
    // the next field. The column keeps the full identifier, as the check after the save shows.
    EXPECT_EQ(CRows("REdListColsArray")[2], ColRow("averyveryveryl", "Count", "Heading", "12"));
    EXPECT_EQ(Long(F("_REdListColsIndex", '%')), 2);
    // The dialog is not touched before the save.
    EXPECT_EQ(Find("averyveryverylongcolumnid"), nullptr);

    // Refused: a used identifier, and the reserved type.
    GuiFakeClearCalls();
    // The identifier belongs to a push button elsewhere in the dialog, so the check looks beyond
    // the copied columns.
    PutText(F("_REdId", '$'), "okBtn");
    Call(REdInsertListCol, {Wn()});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Cannot save/Resource ID must be unique."});
    PutText(F("_REdId", '$'), "fresh");
    PutLong(F("_REdColType", '%'), 9);
    Call(REdInsertListCol, {Wn()});
    EXPECT_EQ(CRows("REdListColsArray").size(), 3u);

    // Up moves the last column to the middle.
    Call(REdShiftUpListCol, {Wn()});
    EXPECT_EQ(Long(F("_REdListColsIndex", '%')), 1);
    EXPECT_EQ(CRows("REdListColsArray")[1].substr(0, 14), "averyveryveryl");

    // Saved: the list box holds the three columns, each with the list box as parent.
    Call(REdSaveListCols, {});
    DLGITMREC *lst = Find("lst");
    std::vector<std::string> ids;
    for (DLGITMREC *c = lst->u.listBox.firstChild; c; c = c->next) {
        ids.push_back(c->resName);
        EXPECT_EQ(c->parent, lst);
    }
    // The moved column sits in the middle, and lastChild must again name the true end of the
    // chain, col2.
    EXPECT_EQ(ids, (std::vector<std::string>{"col1", "averyveryverylongcolumnid", "col2"}));
    EXPECT_EQ(lst->u.listBox.lastChild, Find("col2"));
    Call(REdUnLoadListCols, {});
    // Unloading also removes the array's registration, so a list still bound to it can no longer
    // read rows.
    EXPECT_EQ(CRows("REdListColsArray"), std::vector<std::string>{"<unregistered>"});
}

TEST_F(DialogEditor, ListColumnsDeleteDownToNone)
{
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Select("lst");
    Call(REdLoadListCols, {Wn()});
    // Row 1 is col2, whose type Count is number 1 in the form and whose lower bound was stored as
    // "1".
    Call(REdLoadListColGuiVars, {Wn(), "1"});
    EXPECT_EQ(Long(F("_REdColType", '%')), 1);
    EXPECT_EQ(Text(F("_REdIndexLow", '$')), "1");
    PutLong(F("_REdListColsIndex", '%'), 1);
    Call(REdDeleteListCol, {Wn()});
    // Deleting the last row moves the index back by one, from 1 to 0; deleting the only row left
    // gives -1, meaning no row.
    EXPECT_EQ(Long(F("_REdListColsIndex", '%')), 0);
    Call(REdDeleteListCol, {Wn()});
    EXPECT_EQ(Long(F("_REdListColsIndex", '%')), -1);
    EXPECT_EQ(Long(F("_REdListColsCount", '%')), 0);
    // With index -1 and no columns, a further delete must change nothing.
    Call(REdDeleteListCol, {Wn()});  // nothing left
    Call(REdSaveListCols, {});
    EXPECT_EQ(Find("lst")->u.listBox.firstChild, nullptr);
    EXPECT_EQ(Find("col1"), nullptr);
}

// ---- The item-tree editor ---------------------------------------------------------------------

TEST_F(DialogEditor, ItemTreeMovesGroupsAndSavesTheCopy)
{
    // The tree editor also works on a copy, here of the whole dialog. Rows list the items depth
    // first, each level indented by four blanks, and calls address items by row number.
    SaveSample("Sample");
    Call(REdOpenDialog, {Wn(), "RESDB", "DEMO", "Sample"});
    Call(REdLoadDlgList, {Wn()});
    const std::vector<std::string> ids = CRows("REdDlgListIdArray");
    // Fatal, because the lines below index up to row 11.
    ASSERT_EQ(ids.size(), 12u);
    EXPECT_EQ(ids[7], "lst");
    EXPECT_EQ(ids[8], "    col1");
    EXPECT_EQ(ids[11], "    innerBtn");
    EXPECT_EQ(CRows("REdDlgListTypeArray")[7], "listbox");
    EXPECT_EQ(CRows("REdDlgListLabelArray")[0], "OK");
    EXPECT_EQ(CRows("REdDlgListLabelArray")[8], "Name");

    // A group with items cannot go; an empty one inserted at the end can.
    GuiFakeClearCalls();
    // Row 10 is grp, which still holds innerBtn.
    Call(REdDeleteDlgList, {Wn(), "10"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Info/Listbox/combobox/group contains sub-items.  Can't delete."});
    // Position -1 appends at the end of the top level.
    Call(REdInsertDlgList, {Wn(), "-1", "outer"});
    EXPECT_EQ(CRows("REdDlgListIdArray").back(), "outer");
    // Cannot insert inside a list box.
    Call(REdInsertDlgList, {Wn(), "8", "bad"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Cannot insert/Must be at top level or inside group."});
    Call(REdInsertDlgList, {Wn(), "-1", "outer"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Cannot insert/Item ID is not unique."});

    // grp goes into the empty group after it... first the group moves below grp's button.
    const SHORT grpRow = 10;
    EXPECT_EQ(CRows("REdDlgListIdArray")[grpRow], "grp");
    // A group moves with its contents: grp changes places with outer, so the rows are outer 10,
    // grp 11 and innerBtn 12.
    Call(REdShiftDownDlgList, {Wn(), std::to_string(grpRow)});  // outer, grp
    EXPECT_EQ(CRows("REdDlgListIdArray")[10], "outer");
    // Moving right puts an item into the group just before it on the same level.
    Call(REdShiftRightDlgList, {Wn(), "11"});  // grp into outer: its only child
    std::vector<std::string> rows = CRows("REdDlgListIdArray");
    EXPECT_EQ(rows[10], "outer");
    EXPECT_EQ(rows[11], "    grp");
    EXPECT_EQ(rows[12], "        innerBtn");  // depth 2
    EXPECT_EQ(Long(F("_REdItmListIndex", '%')), 11);
    // Moving left takes the item out of its group and places it right after. The row number stays
    // 11; only the indent goes.
    Call(REdShiftLeftDlgList, {Wn(), "11"});  // back after outer
    rows = CRows("REdDlgListIdArray");
    EXPECT_EQ(rows[11], "grp");
    // Back into outer, since the replacement and the final checks expect the group there.
    Call(REdShiftRightDlgList, {Wn(), "11"});

    // Replacing the group keeps its children and handlers.
    PutText(F("_REdId", '$'), "grp2");
    Call(REdReplaceDlgList, {Wn(), Wn(), "11", "grp2"});
    EXPECT_EQ(Long(F("_REdReplaced", '%')), 1);
    rows = CRows("REdDlgListIdArray");
    EXPECT_EQ(rows[11], "    grp2");
    EXPECT_EQ(rows[12], "        innerBtn");
    // Row 0 is a push button, so the replacement is refused.
    Call(REdReplaceDlgList, {Wn(), Wn(), "0", "x"});
    EXPECT_EQ(Boxes().back(), "Info/Can only replace groups.");

    // The current dialog is untouched until the save; then the canvas shows the copy.
    EXPECT_NE(Find("grp"), nullptr);
    const DLGREC *before = REdGetCurDlg();
    Call(REdSaveDlgList, {});
    // The save makes the copy the current dialog, so items must be looked up again with Find;
    // pointers from before belong to the old one.
    EXPECT_NE(REdGetCurDlg(), before);
    EXPECT_EQ(Find("grp"), nullptr);
    DLGITMREC *outer = Find("outer");
    DLGITMREC *grp2 = Find("grp2");
    ASSERT_TRUE(outer && grp2);
    EXPECT_EQ(grp2->parent, outer);
    EXPECT_EQ(Find("innerBtn")->parent, grp2);
    // Still 9, because outer and grp2 are groups and get no control.
    EXPECT_EQ(MemListCount(REdDlgCtrlList), 9);
    Call(REdUnLoadDlgList, {});
}

}  // namespace
