// MenuEditorTest.cpp: the menu editor's tree edits, item rows and their C variables, the
// accelerator encoding of the item form, and saving and opening menus, on the real runtime
// and resource store in a temporary drive, with the recording fake of the presentation layer.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "EditorTestUtil.h"
#include "../../../OS2/tests/TempDrive.h"
#include "ADMPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDMNU.h"
#include "REDWND.h"
#include "RES_PRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"

namespace {

constexpr HandleType W = 5;  // the editor window: first index of the form variables



std::string Wn() { return std::to_string(W); }

std::string F(const char *base, char kind) { return REdVarName(base, kind, W); }

// The rows as "resid|label|type|accel", read through the four C variables.
std::vector<std::string> Rows()
{
    std::vector<std::string> rows;
    SHORT count = -1;
    EXPECT_EQ(VarLookUpCVariable("_Mnulabel", nullptr, nullptr, nullptr, nullptr, nullptr, &count), RtnOk);
    for (SHORT i = 0; i < count; ++i) {
        std::string row;
        for (const char *v : {"_Mnuresid", "_Mnulabel", "_Mnutype", "_Mnuaccel"}) {
            char text[256] = {};
            EXPECT_EQ(VarRetrieveRegCVariable(v, i, nullptr, DataTchararray, text, sizeof text), RtnOk) << v << i;
            row += (row.empty() ? "" : "|") + std::string(text);
        }
        rows.push_back(row);
    }
    return rows;
}

// The message boxes shown since the last clear, as "title/text".
std::vector<std::string> Boxes()
{
    std::vector<std::string> out;
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiCreateMessageBox"))
        out.push_back(c.texts.at(0) + "/" + c.texts.at(1));
    GuiFakeClearCalls();
    return out;
}

// Checks the links of the menu: each chain's prev/next agree, first and last are its ends,
// and every child points at its container.
void CheckLinks(MNUITMREC *first, MNUITMREC *last, MNUITMREC *parent)
{
    MNUITMREC *prev = nullptr;
    for (MNUITMREC *i = first; i; prev = i, i = i->next) {
        EXPECT_EQ(i->prev, prev) << i->resName;
        EXPECT_EQ(i->parent, parent) << i->resName;
        if (i->itemClass == MnuItmClassTsubmenu || i->itemClass == MnuItmClassTgroup)
            CheckLinks(MnuItmChildren(i)->firstChild, MnuItmChildren(i)->lastChild, i);
    }
    EXPECT_EQ(last, prev);
}
void CheckMenu()
{
    MNUREC *m = REdGetCurMnu();
    ASSERT_NE(m, nullptr);
    CheckLinks(m->firstItem, m->lastItem, nullptr);
}

class MenuEditor : public TempDrive {
protected:
    void SetUp() override
    {
        TempDrive::SetUp();
        GuiFakeReset();
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
        ASSERT_EQ(REdRegisterCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterMnuCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterWndCFunctions(), RtnOk);
        ASSERT_NE(btCreateDb("RESDB"), 0);
        ASSERT_EQ(ResUpdateDbVersionString("002.200.000"), RtnOk);
        ASSERT_NE(btCloseDb(), 0);
        Call(REdNewMenu, {Wn(), "RESDB", "DEMO"});
    }
    void TearDown() override
    {
        REdTerminateMnu();
        REdTerminate();
        AdmTerminate();
        TempDrive::TearDown();
    }

    // Fills the form as the user would and inserts after row n.
    void Insert(SHORT n, const std::string &id, const char *kind, const std::string &label,
                const std::string &mod = "[None]", const std::string &key = "[None]")
    {
        Call(REdNewMenuItem, {Wn()});
        SHORT row = -1;
        for (SHORT r = 0; *REdMnuItmTypeTable[r].name; ++r)
            if (std::string(REdMnuItmTypeTable[r].name) == kind)
                row = r;
        ASSERT_GE(row, 0) << kind;
        PutLong(F("_REdSubclassIdx", '%'), row);
        PutText(F("_REdLabel", '$'), label);
        PutText(F("_REdAccelMod", '$'), mod);
        PutText(F("_REdAccelKey", '$'), key);
        Call(REdInsertMenuItem, {Wn(), std::to_string(n), id});
        CheckMenu();
    }

    // File (Open Ctrl-O, Exit), Edit (Group (Cut, Copy)), Help.
    void Sample()
    {
        Insert(-1, "File", "Submenu", "~File");
        Insert(0, "Edit", "Submenu", "~Edit");
        Insert(1, "Help", "Submenu", "~Help");
        Call(REdShiftMenuItem, {Wn(), "1", "up"});  // Edit, File, Help
        Call(REdShiftMenuItem, {Wn(), "0", "down"});  // File, Edit, Help
        Insert(0, "Open", "Button", "~Open", "Ctrl", "O");
        Call(REdShiftMenuItem, {Wn(), "1", "right"});  // Open into File
        Insert(1, "Exit", "Button", "E~xit");
        Insert(3, "Grp", "Group", "");
        Call(REdShiftMenuItem, {Wn(), "4", "right"});  // Grp into Edit
        Insert(4, "Cut", "Button", "Cu~t", "Shift", "Delete");
        Call(REdShiftMenuItem, {Wn(), "5", "right"});  // Cut into Grp
        Insert(5, "Copy", "Button", "~Copy", "Ctrl", "Insert");
    }
};

TEST_F(MenuEditor, NewMenuNamesAndEmptyRows)
{
    EXPECT_EQ(Text(F("_REdId", '$')), "menu1");
    EXPECT_TRUE(Rows().empty());
    // A group that holds menu1 gets menu2.
    Call(REdSaveMnuToDbase, {Wn(), "RESDB", "DEMO", "menu1"});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 1);
    MnuObjResID = 0;
    Call(REdNewMenu, {Wn(), "RESDB", "DEMO"});
    EXPECT_EQ(Text(F("_REdId", '$')), "menu2");
    EXPECT_EQ(MnuObjResID, 2);
}

TEST_F(MenuEditor, RowsFollowEveryEdit)
{
    Sample();
    const std::vector<std::string> sample = {
        "File|~File|Submenu|",
        "Open|    ~Open|Button|Ctrl-O",
        "Exit|    E~xit|Button|",
        "Edit|~Edit|Submenu|",
        "Grp|    (group)|Group|",
        "Cut|        Cu~t|Button|Shift-Delete",
        "Copy|        ~Copy|Button|Ctrl-Insert",
        "Help|~Help|Submenu|",
    };
    EXPECT_EQ(Rows(), sample);

    // Cut Grp (with its children) and paste it after Help: the identifiers are still free,
    // so they stay.
    Call(REdCutMenuItem, {Wn(), "4"});
    CheckMenu();
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Long(F("_REdMnuItmCount", '%')), 5);
    Call(REdPasteMenuItem, {Wn(), "4"});
    CheckMenu();
    EXPECT_EQ(Rows().back(), "Copy|    ~Copy|Button|Ctrl-Insert");
    // Pasting again makes every identifier of the copy unique.
    Call(REdPasteMenuItem, {Wn(), "7"});
    CheckMenu();
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 11u);
    // After Copy, in Copy's container.
    EXPECT_EQ(rows[8], "Grp1|    (group)|Group|");
    EXPECT_EQ(rows[9], "Cut1|        Cu~t|Button|Shift-Delete");
    EXPECT_EQ(rows[10], "Copy1|        ~Copy|Button|Ctrl-Insert");

    // Shift left takes an item out of its container, after it.
    Call(REdShiftMenuItem, {Wn(), "10", "left"});
    CheckMenu();
    EXPECT_EQ(Rows()[10], "Copy1|    ~Copy|Button|Ctrl-Insert");
    EXPECT_EQ(Long(F("_REdSelectedIdx", '%')), 10);

    // Replace keeps the children of a container that stays one, and its handlers.
    Call(REdEditMenuItem, {Wn(), "8"});
    EXPECT_EQ(Text(F("_REdItmId", '$')), "Grp1");
    PutLong(F("_REdSubclassIdx", '%'), 0);  // Submenu
    PutText(F("_REdLabel", '$'), "More");
    Call(REdReplaceMenuItem, {Wn(), "8", "More"});
    CheckMenu();
    EXPECT_EQ(Rows()[8], "More|    More|Submenu|");
    EXPECT_EQ(Rows()[9], "Cut1|        Cu~t|Button|Shift-Delete");
    EXPECT_EQ(Long(F("_REdReplaced", '%')), 1);

    // Delete goes to the undo slot, not the clipboard.
    MNUITMREC *clip = REdMnuClipItem;
    Call(REdDeleteMenuItem, {Wn(), "10"});
    CheckMenu();
    EXPECT_EQ(REdMnuClipItem, clip);
    ASSERT_NE(REdMnuUndoItem, nullptr);
    EXPECT_STREQ(REdMnuUndoItem->resName, "Copy1");
    EXPECT_EQ(Rows().size(), 10u);
    // The last row went: the selection moves up to the new last row.
    EXPECT_EQ(Long(F("_REdSelectedIdx", '%')), 9);
}

TEST_F(MenuEditor, ImpossibleShiftsAndRefusedEditsChangeNothing)
{
    Sample();
    const std::vector<std::string> before = Rows();
    GuiFakeClearCalls();
    // First item up, last down, a top item left, right onto a button, an unknown direction.
    for (auto [n, dir] : std::vector<std::pair<const char *, const char *>>{
             {"0", "up"}, {"7", "down"}, {"0", "left"}, {"2", "right"}, {"1", "sideways"}, {"6", "down"}}) {
        Call(REdShiftMenuItem, {Wn(), n, dir});
        EXPECT_EQ(Rows(), before) << n << " " << dir;
        CheckMenu();
    }
    EXPECT_TRUE(Boxes().empty());

    Call(REdShiftMenuItem, {Wn(), "8", "up"});
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Warning/Can't find menu item."}));

    Call(REdEditMenuItem, {Wn(), "3"});
    PutLong(F("_REdSubclassIdx", '%'), 1);  // Button: Edit has children
    Call(REdReplaceMenuItem, {Wn(), "3", "Edit"});
    Call(REdReplaceMenuItem, {Wn(), "2", "Open"});  // Open is another item's identifier
    Call(REdInsertMenuItem, {Wn(), "0", "Open"});
    Call(REdInsertMenuItem, {Wn(), "0", ""});
    Call(REdInsertMenuItem, {Wn(), "0", "   "});
    Call(REdInsertMenuItem, {Wn(), "0", "a-b"});
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Can't replace/Cannot convert submenu that contains sub-items.",
                           "Cannot replace/Item resource ID is not unique.",
                           "Cannot insert/Menu item resource ID is not unique.",
                           "Can't insert/Enter a menu item ID.",
                           "Can't insert/Enter a menu item ID.",
                           "Info/Item ID not valid.",
                       }));
    EXPECT_EQ(Rows(), before);
}

TEST_F(MenuEditor, InsertWithoutSelectionAppends)
{
    Insert(-1, "A", "Button", "A");
    Insert(-1, "B", "Button", "B");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A|A|Button|", "B|B|Button|"}));
    // A new item proposes a free identifier and shows a submenu.
    Call(REdNewMenuItem, {Wn()});
    EXPECT_EQ(Text(F("_REdItmId", '$')), "item1");
    EXPECT_EQ(Long(F("_REdSubclassIdx", '%')), 0);
    Insert(1, "item1", "Button", "x");
    Call(REdNewMenuItem, {Wn()});
    EXPECT_EQ(Text(F("_REdItmId", '$')), "item2");
}

// Every stored accelerator survives a load into the form and a save from it unchanged, and
// the form's own choices encode as the item stores them.
TEST_F(MenuEditor, AcceleratorsRoundTrip)
{
    struct Case {
        ULONG flags;
        SHORT key;
    };
    std::vector<Case> cases;
    for (ULONG mod : {0u, KeyFctrl, KeyFshift, KeyFctrl | KeyFshift}) {
        for (SHORT c : {'A', 'q', '7'})
            cases.push_back({KeyFchar | mod, c});
        for (SHORT v : {VKeyTf1, VKeyTescape, VKeyTspace})
            cases.push_back({KeyFvirtual | mod, v});
    }
    Insert(-1, "It", "Button", "It");
    MNUITMREC *item = REdMnuItemAt(0);
    ASSERT_NE(item, nullptr);
    for (const Case &c : cases) {
        item = REdMnuItemAt(0);
        item->accelFlags = c.flags;
        item->accelKey = c.key;
        Call(REdLoadMenuItemList, {Wn()});
        const std::string shown = REdAccelText(c.flags, c.key);
        EXPECT_EQ(Rows()[0], "It|It|Button|" + shown);
        Call(REdEditMenuItem, {Wn(), "0"});
        PutText(F("_REdComment", '$'), "edited");
        Call(REdReplaceMenuItem, {Wn(), "0", "It"});
        item = REdMnuItemAt(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->accelFlags, c.flags) << shown;
        EXPECT_EQ(item->accelKey, c.key) << shown;
        EXPECT_STREQ(item->comment, "\"edited");
    }
    EXPECT_EQ(REdAccelText(KeyFvirtual | KeyFctrl, VKeyTf1), "Ctrl-F1");
    EXPECT_EQ(REdAccelText(KeyFchar | KeyFctrl | KeyFshift, 'q'), "Ctrl-Shift-q");

    // A lower-case key shows its letter's row in the form, so choosing "[None]" removes it.
    item->accelFlags = KeyFchar | KeyFctrl;
    item->accelKey = 'q';
    Call(REdEditMenuItem, {Wn(), "0"});
    EXPECT_EQ(Text(F("_REdAccelKey", '$')), "Q");
    EXPECT_EQ(Text(F("_REdAccelMod", '$')), "Ctrl");
    PutText(F("_REdAccelKey", '$'), "[None]");
    Call(REdReplaceMenuItem, {Wn(), "0", "It"});
    EXPECT_EQ(REdMnuItemAt(0)->accelFlags, 0u);
    EXPECT_EQ(REdMnuItemAt(0)->accelKey, 0);

    // Every key row with every modifier row, chosen in the form.
    for (SHORT m = 0; m < REdAccelModRows; ++m)
        for (SHORT k = 1; k < REdAccelKeyRows; ++k) {
            Call(REdEditMenuItem, {Wn(), "0"});
            PutText(F("_REdAccelMod", '$'), REdAccelModTable[m].name);
            PutText(F("_REdAccelKey", '$'), REdAccelKeyTable[k].name);
            Call(REdReplaceMenuItem, {Wn(), "0", "It"});
            const MNUITMREC *i = REdMnuItemAt(0);
            const bool character = REdAccelKeyTable[k].type == REdAccelCharKey;
            EXPECT_EQ(i->accelFlags, (character ? KeyFchar : KeyFvirtual) | REdAccelModTable[m].flag)
                << REdAccelKeyTable[k].name;
            EXPECT_EQ(i->accelKey, character ? REdAccelKeyTable[k].name[0] : REdAccelKeyTable[k].type);
            const std::string mod = m ? std::string(REdAccelModTable[m].name) + "-" : "";
            EXPECT_EQ(Rows()[0], "It|It|Button|" + mod + REdAccelKeyTable[k].name);
            // And it shows the same rows when loaded again.
            Call(REdEditMenuItem, {Wn(), "0"});
            EXPECT_EQ(Long(F("_REdAccelKeyIdx", '%')), k);
            EXPECT_EQ(Long(F("_REdAccelModIdx", '%')), m);
        }
}

TEST_F(MenuEditor, TablesAsTheFormListsThem)
{
    EXPECT_STREQ(REdAccelKeyTable[0].name, "[None]");
    EXPECT_STREQ(REdAccelKeyTable[17].name, "Backspace");
    EXPECT_EQ(REdAccelKeyTable[18].type, VKeyTspace);
    EXPECT_STREQ(REdAccelKeyTable[29].name, "A");
    EXPECT_STREQ(REdAccelKeyTable[64].name, "9");
    EXPECT_EQ(REdAccelKeyTable[64].type, REdAccelCharKey);
    char text[32] = {};
    EXPECT_EQ(VarRetrieveRegCVariable("_REdAccelKeyArray", 64, nullptr, DataTchararray, text, sizeof text), RtnOk);
    EXPECT_STREQ(text, "9");
    EXPECT_EQ(VarRetrieveRegCVariable("_REdAccelModArray", 2, nullptr, DataTchararray, text, sizeof text), RtnOk);
    EXPECT_STREQ(text, "Shift");
    SHORT count = 0;
    VarLookUpCVariable("_REdAccelKeyArray", nullptr, nullptr, nullptr, nullptr, nullptr, &count);
    EXPECT_EQ(count, 65);
    VarLookUpCVariable("_REdAccelModArray", nullptr, nullptr, nullptr, nullptr, nullptr, &count);
    EXPECT_EQ(count, 3);
}

TEST_F(MenuEditor, RowLabels)
{
    Insert(-1, "Sep", "Static", "");
    REdMnuItemAt(0)->flags = MnuStatFseparator;
    Insert(0, "G", "Group", "");
    Insert(1, "Pic", "Button", "");
    MNUITMREC *pic = REdMnuItemAt(2);
    pic->bitmap.name = MemStrDup("open.bmp");
    Insert(2, "Long", "Button", std::string(200, 'x'));
    Call(REdLoadMenuItemList, {Wn()});
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Sep|----------|Static|");
    EXPECT_EQ(rows[1], "G|(group)|Group|");
    EXPECT_EQ(rows[2], "Pic|open.bmp|Button|");
    EXPECT_EQ(rows[3], "Long|" + std::string(127, 'x') + "|Button|");
}

TEST_F(MenuEditor, SaveAndOpen)
{
    Sample();
    PutText(F("_REdMnuComment", '$'), "The main menu");
    Call(REdSaveMnuToDbase, {Wn(), "RESDB", "DEMO", "MainMenu"});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 1);
    EXPECT_TRUE(Boxes().empty());
    const std::vector<std::string> saved = Rows();

    Call(REdNewMenu, {Wn(), "RESDB", "DEMO"});
    EXPECT_TRUE(Rows().empty());
    Call(REdOpenMenu, {Wn(), "RESDB", "DEMO", "MainMenu"});
    CheckMenu();
    EXPECT_EQ(Rows(), saved);
    EXPECT_EQ(Text(F("_REdMnuComment", '$')), "The main menu");
    EXPECT_EQ(REdMnuEditEnabled, 1);

    // A stored accelerator and label come back as the form made them.
    MNUITMREC *open = REdSearchMnuItem("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->accelFlags, KeyFchar | KeyFctrl);
    EXPECT_EQ(open->accelKey, 'O');
    EXPECT_STREQ(open->label, "\"~Open");
    ASSERT_NE(open->parent, nullptr);
    EXPECT_STREQ(open->parent->resName, "File");

    GuiFakeClearCalls();
    Call(REdOpenMenu, {Wn(), "RESDB", "DEMO", "NoSuchMenu"});
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error!/No such menu."}));
    EXPECT_EQ(Rows(), saved);

    // Saving under the name of another object of the group is refused; that object stays.
    WNDREC other{};
    other.sysClass = SysClassTwindow;
    std::string name = "OtherWnd";
    other.resName = name.data();
    ASSERT_EQ(ResSaveWindow("RESDB", "DEMO", &other), RtnOk);
    btCloseDb();
    Call(REdSaveMnuToDbase, {Wn(), "RESDB", "DEMO", "OtherWnd"});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 0);
    EXPECT_EQ(Boxes().size(), 1u);
    void *record = nullptr;
    EXPECT_EQ(ResLoadResourceObject("RESDB", "DEMO", "OtherWnd", SysClassTwindow, &record), RtnOk);
    btCloseDb();
    ASSERT_NE(record, nullptr);
    ResDestroyWindow(static_cast<WNDREC *>(record));
    MemListFree(static_cast<WNDREC *>(record)->objects);
    MemFree(record);
}

// A check item's variable and values, and a radio item's, come back into the form.
TEST_F(MenuEditor, CheckAndRadioItemsKeepTheirVariables)
{
    Call(REdNewMenuItem, {Wn()});
    PutLong(F("_REdSubclassIdx", '%'), 3);  // Check
    PutText(REdVarName("_REdVName", '$', W, 0), "Wrap%");
    PutText(F("_REdValueon", '$'), "1");
    PutText(F("_REdValueoff", '$'), "0");
    Call(REdInsertMenuItem, {Wn(), "-1", "Wrap"});
    Call(REdNewMenuItem, {Wn()});
    PutLong(F("_REdSubclassIdx", '%'), 4);  // Radio
    PutText(REdVarName("_REdVName", '$', W, 0), "Mode$");
    PutText(F("_REdValueon", '$'), "fast");
    Call(REdInsertMenuItem, {Wn(), "0", "Fast"});
    EXPECT_TRUE(Boxes().empty());

    const MNUITMREC *wrap = REdSearchMnuItem("Wrap");
    ASSERT_TRUE(wrap && wrap->itemClass == MnuItmClassTcheck);
    ASSERT_NE(wrap->u.check.var, nullptr);
    EXPECT_EQ(wrap->u.check.var->vtype, VarTgui);
    EXPECT_STREQ(wrap->u.check.onValue, "\"1");
    const MNUITMREC *fast = REdSearchMnuItem("Fast");
    ASSERT_TRUE(fast && fast->itemClass == MnuItmClassTradio);
    ASSERT_NE(fast->u.radio.var, nullptr);
    EXPECT_STREQ(fast->u.radio.value, "\"fast");

    for (auto [row, name, on, off] : std::vector<std::tuple<const char *, const char *, const char *, const char *>>{
             {"0", "Wrap%", "1", "0"}, {"1", "Mode$", "fast", ""}}) {
        Call(REdEditMenuItem, {Wn(), row});
        EXPECT_EQ(Text(REdVarName("_REdVName", '$', W, 0)), name);
        EXPECT_EQ(Text(F("_REdValueon", '$')), on);
        EXPECT_EQ(Text(F("_REdValueoff", '$')), off);
    }
}

TEST_F(MenuEditor, SaveRefusesNamesNoIdentifierCanBe)
{
    Insert(-1, "A", "Button", "A");
    for (auto [name, box] : std::vector<std::pair<const char *, const char *>>{
             {"", "Warning!/Cannot have blank Id!"}, {"  ", "Warning!/Cannot have blank Id!"},
             {"a b", "Warning!/Invalid Id!"}, {"x.y", "Warning!/Invalid Id!"}}) {
        Call(REdSaveMnuToDbase, {Wn(), "RESDB", "DEMO", name});
        EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 0) << name;
        EXPECT_EQ(Boxes(), (std::vector<std::string>{box})) << name;
    }
    Call(REdSaveMnuToDbase, {Wn(), "RESDB", "DEMO", " Main "});
    EXPECT_EQ(Long("_REdIdSaved%(" + Wn() + ")"), 1);
    EXPECT_STREQ(REdGetCurMnu()->resName, "Main");
}

TEST_F(MenuEditor, NeedNewMenuName)
{
    for (auto [name, reply] : std::vector<std::pair<const char *, const char *>>{
             {"NONAME12", "YES"}, {"NONAM", "NO"}, {"noname1", "NO"}}) {
        MemFree(REdGetCurMnu()->resName);
        REdGetCurMnu()->resName = MemStrDup(name);
        Call(REdNeedNewMenuName, {Wn()});
        EXPECT_EQ(Text(F("_REdReply", '$')), reply) << name;
    }
}

TEST_F(MenuEditor, ShutDownFreesEverything)
{
    Sample();
    Call(REdCopyMenuItem, {Wn(), "0"});
    Call(REdDeleteMenuItem, {Wn(), "7"});
    ASSERT_NE(REdMnuClipItem, nullptr);
    ASSERT_NE(REdMnuUndoItem, nullptr);
    REdTerminateMnu();
    EXPECT_EQ(REdMnuClipItem, nullptr);
    EXPECT_EQ(REdMnuUndoItem, nullptr);
    EXPECT_EQ(REdMnuWorkItem, nullptr);
    EXPECT_EQ(REdGetCurMnu(), nullptr);
    EXPECT_EQ(REdMnuRows, nullptr);
    SHORT count = -1;
    EXPECT_EQ(VarLookUpCVariable("_Mnuresid", nullptr, nullptr, nullptr, nullptr, nullptr, &count), RtnOk);
    EXPECT_EQ(count, 0);
}

}  // namespace
