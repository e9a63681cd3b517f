// Check and radio items, and menus and items shown from their variables: the choice of a
// check or radio item, the first update and refreshes, colours, privilege, labels and
// bitmaps, and updates whose select handlers destroy the window.
#include <cstring>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "MNUPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "MnuTestSupport.h"

namespace {

// The templates start without items: a test adds them to bar, calls Create, and then works on the
// live records found by Item. A handler added to a template item can run during creation; one
// added to the live item sees just what comes later.
class MnuUpdate : public MnuTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the templates below go into lists of the modules it starts.
        MnuTest::SetUp();
        AddWindowTemplate("W", "Bar", "Pop");
        bar = AddMenuTemplate("Bar");
        pop = AddMenuTemplate("Pop");
    }

    // Logs "sel:<name>" and the variable's value when the item is selected.
    static void LogSelect(MNUITMREC *item, const char *var)
    {
        // The two actions run in the order added, so the variable's value is logged after the name
        // and shows what was stored by the time the handlers ran.
        ACTONREC *h = AddHandler(&item->actionOns, ActMsgBit(ActMsgTselect));
        AddLog(h, (std::string("sel:") + item->resName).c_str());
        if (var)
            AddLogValue(h, var);
    }

    static bool Checked(MNUITMREC *item) { return GuiFakeMenuItemChecked(item); }

    // Gives the names of the calls made on one record, in the order made. A name shorter than the
    // prefix simply doesn't match.
    static Strings CallsOn(const void *record, std::string_view prefix = "Gui")
    {
        Strings names;
        for (const GuiFakeCall &c : GuiFakeCalls())
            if (c.record == record && c.name.compare(0, prefix.size(), prefix) == 0)
                names.push_back(c.name);
        return names;
    }

    // Keeps calls that change a mark and drops those that read it: GuiSetMenuCheckItemState stays,
    // GuiQueryMenuCheckItemState goes.
    static Strings MarkChanges(const void *record)
    {
        Strings names;
        for (const std::string &n : CallsOn(record))
            if (n.find("ItemState") != std::string::npos && n.rfind("GuiQuery", 0) != 0)
                names.push_back(n);
        return names;
    }

    // Both are owned by the template list, so the fixture doesn't free them.
    MNUREC *bar = nullptr;
    MNUREC *pop = nullptr;
};

// ---- Check items ---------------------------------------------------------------------------

TEST_F(MnuUpdate, ChoosingACheckItemTogglesItAndStoresTheValueBeforeItsHandlersRun)
{
    MNUITMREC *sub = AddItem(bar, nullptr, MnuItmClassTsubmenu, "Options");
    AddCheck(bar, sub, "Chk", GuiVar("Opt$"), "\"yes", "\"no");
    HandleType w = Create();
    MNUITMREC *chk = Item(w, "Chk");
    // Added to the live item after creation, so the first update can't leave lines in the log.
    LogSelect(chk, "Opt$");
    ASSERT_FALSE(Checked(chk));

    Choose(chk);
    EXPECT_TRUE(Checked(chk));
    EXPECT_EQ(Var("Opt$"), "yes");
    // The last entry is the variable as the select handler read it. Had the value been stored
    // after the handlers, the new yes would not be there.
    EXPECT_EQ(TestLog(), (Strings{"set:Chk", "sel:Chk", "yes"}));
    TestLog().clear();
    Choose(chk);
    EXPECT_FALSE(Checked(chk));
    EXPECT_EQ(Var("Opt$"), "no");
    EXPECT_EQ(TestLog(), (Strings{"clear:Chk", "sel:Chk", "no"}));
    ExpectContextsBalanced();
}

TEST_F(MnuUpdate, StoringValuesThatDoNotResolve)
{
    // Without an off value the variable is emptied, so that a refresh does not check the
    // item again; a value that does not evaluate writes the empty text too.
    AddCheck(bar, nullptr, "NoOff", GuiVar("A$"), "\"on", nullptr);
    // Missing$ has no leading quote, so it is read as a variable, and nothing sets it.
    AddCheck(bar, nullptr, "BadOn", GuiVar("B$"), "Missing$", "\"off");
    AddCheck(bar, nullptr, "NoVar", nullptr, "\"on", "\"off");
    HandleType w = Create();

    Choose(Item(w, "NoOff"));
    EXPECT_EQ(Var("A$"), "on");
    Choose(Item(w, "NoOff"));
    EXPECT_EQ(Var("A$"), "");
    // A$ is now empty and differs from the on value, so the refresh finds nothing to check. Had A$
    // kept "on", the item would be checked again.
    MnuItemActMsgRouter(Item(w, "NoOff"), ActMsgTrefresh, nullptr);
    EXPECT_FALSE(Checked(Item(w, "NoOff")));

    Choose(Item(w, "BadOn"));
    EXPECT_TRUE(Checked(Item(w, "BadOn")));
    EXPECT_EQ(Var("B$"), "");

    Choose(Item(w, "NoVar"));
    EXPECT_TRUE(Checked(Item(w, "NoVar")));
    // Having no variable counts as success with nothing to store, while having no item, as in the
    // next two lines, is an error.
    EXPECT_EQ(MnuItemCheckStoreVariable(Item(w, "NoVar")), RtnOk);
    EXPECT_EQ(MnuItemCheckStoreVariable(nullptr), RtnError);
    EXPECT_EQ(MnuItemCheckStoreVariable(Item(w, "Nothing")), RtnError);
}

// Kept$ holds "no" before creation, yet the default "yes" wins and is written back to it. Without
// a default and without a variable, the item stays unchecked, no mark call is made and the
// variable is not created.
TEST_F(MnuUpdate, TheFirstUpdateTakesTheDefaultValue)
{
    AddCheck(bar, nullptr, "ByDefault", GuiVar("Opt$", "\"yes"), "\"yes", "\"no");
    AddCheck(bar, nullptr, "OverDefault", GuiVar("Kept$", "\"yes"), "\"yes", "\"no");
    AddCheck(bar, nullptr, "NoDefault", GuiVar("Other$"), "\"yes", "\"no");
    SetVar("Kept$", "no");
    HandleType w = Create();
    ASSERT_NE(w, 0);

    EXPECT_TRUE(Checked(Item(w, "ByDefault")));
    EXPECT_EQ(Var("Opt$"), "yes");
    EXPECT_TRUE(Checked(Item(w, "OverDefault"))) << "the first update uses the default";
    EXPECT_EQ(Var("Kept$"), "yes");
    EXPECT_FALSE(Checked(Item(w, "NoDefault")));
    EXPECT_EQ(Var("Other$"), "(none)");
    EXPECT_TRUE(MarkChanges(Item(w, "NoDefault")).empty());

    // Later updates read the variable itself.
    SetVar("Kept$", "no");
    // The second update ignores the default: Kept$ is "no", which differs from the on value, so
    // the mark is cleared.
    MnuItemActMsgRouter(Item(w, "OverDefault"), ActMsgTrefresh, nullptr);
    EXPECT_FALSE(Checked(Item(w, "OverDefault")));
    EXPECT_EQ(Var("Kept$"), "no");
}

TEST_F(MnuUpdate, ARefreshChangesTheMarkOnlyWhenItDiffers)
{
    AddCheck(bar, nullptr, "Chk", GuiVar("Opt$"), "\"yes", "\"no");
    HandleType w = Create();
    MNUITMREC *chk = Item(w, "Chk");
    LogSelect(chk, "Opt$");
    // The rows build on one another, since the same item keeps its mark from row to row. "maybe"
    // meets a checked item, so the mark is cleared and the off value "no" replaces it in the
    // variable. "YES" meets an unchecked item: the comparison heeds case, nothing changes, and the
    // variable keeps its odd text.
    struct Case {
        const char *value;
        bool checked;
        Strings log;
        std::string stored;
    } cases[] = {
        {"yes", true, {"set:Chk", "sel:Chk", "yes"}, "yes"},
        {"yes", true, {}, "yes"},
        {"maybe", false, {"clear:Chk", "sel:Chk", "no"}, "no"},
        {"no", false, {}, "no"},
        {"YES", false, {}, "YES"},
        {"yes", true, {"set:Chk", "sel:Chk", "yes"}, "yes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Emptied per row, so an empty expected log proves that neither a mark change nor a select
        // took place.
        TestLog().clear();
        SetVar("Opt$", c.value);
        EXPECT_EQ(MnuItemActMsgRouter(chk, ActMsgTrefresh, nullptr), RtnOk);
        EXPECT_EQ(Checked(chk), c.checked);
        EXPECT_EQ(TestLog(), c.log);
        EXPECT_EQ(Var("Opt$"), c.stored);
    }
}

// ---- Radio items ---------------------------------------------------------------------------

TEST_F(MnuUpdate, SelectingARadioItemClearsItsCheckedSiblingWithoutASelect)
{
    // A group of three in a submenu, and a fourth of the same variable at the top level.
    MNUITMREC *sub = AddItem(bar, nullptr, MnuItmClassTsubmenu, "View");
    // R1 to R3 are siblings because they share this parent; Top shares their variable but not
    // their parent, which separates the effect of the two.
    MNUITMREC *grp = AddItem(bar, sub, MnuItmClassTgroup, "Modes");
    for (const char *name : {"R1", "R2", "R3"})
        AddRadio(bar, grp, name, GuiVar("Pick$"), (std::string("\"") + name).c_str());
    AddRadio(bar, nullptr, "Top", GuiVar("Pick$"), "\"Top");
    AddItem(bar, nullptr, MnuItmClassTbutton, "Btn");
    HandleType w = Create();
    for (const char *name : {"R1", "R2", "R3", "Top"})
        LogSelect(Item(w, name), "Pick$");

    Choose(Item(w, "R1"));
    EXPECT_EQ(TestLog(), (Strings{"radio:R1", "sel:R1", "R1"}));
    TestLog().clear();
    Choose(Item(w, "R3"));
    // The old mark goes before the new one is set. R1 has a select handler too, so the absence of
    // sel:R1 shows that losing the mark routes no select.
    EXPECT_EQ(TestLog(), (Strings{"unradio:R1", "radio:R3", "sel:R3", "R3"}));
    EXPECT_FALSE(Checked(Item(w, "R1")));
    EXPECT_TRUE(Checked(Item(w, "R3")));
    TestLog().clear();
    Choose(Item(w, "R3"));
    EXPECT_TRUE(TestLog().empty()) << "a checked item stays as it is";

    // The top level is another family: its selection leaves the group's mark alone.
    Choose(Item(w, "Top"));
    EXPECT_EQ(TestLog(), (Strings{"radio:Top", "sel:Top", "Top"}));
    EXPECT_TRUE(Checked(Item(w, "R3")));
    // The variable has moved on to Top while R3 keeps its mark: choosing an item clears siblings,
    // not other items that use the variable.
    EXPECT_EQ(Var("Pick$"), "Top");

    EXPECT_EQ(MnuSetClearRadios(nullptr), RtnError);
    // A button is refused just as a null item is, since neither is a radio item.
    EXPECT_EQ(MnuSetClearRadios(Item(w, "Btn")), RtnError);
    ExpectContextsBalanced();
}

TEST_F(MnuUpdate, RadioItemsFollowTheirVariableOnlyWhenItEqualsTheirValue)
{
    for (const char *name : {"A", "B"})
        AddRadio(bar, nullptr, name, GuiVar("Pick$"), (std::string("\"") + name).c_str());
    // Set before creation and with no default on the items, so the first update falls back on the
    // variable itself and selects B.
    SetVar("Pick$", "B");
    HandleType w = Create();
    EXPECT_FALSE(Checked(Item(w, "A")));
    EXPECT_TRUE(Checked(Item(w, "B"))) << "selected by the first update";
    EXPECT_EQ(TestLog(), Strings{"radio:B"});
    // Added after creation, which is why the line above expects the mark alone. The null leaves
    // out the variable's value, so a select logs one line.
    for (const char *name : {"A", "B"})
        LogSelect(Item(w, name), nullptr);
    TestLog().clear();

    SetVar("Pick$", "neither");
    // Sends the refresh as a system message instead of an action message. The outcome differs from
    // a check item's, which loses its mark when the variable doesn't match.
    for (const char *name : {"A", "B"})
        MnuItemMessageRouter(Item(w, name), SysMsgTrefresh, nullptr, ActMsgTnone, nullptr);
    EXPECT_TRUE(Checked(Item(w, "B"))) << "a value that matches no item leaves the mark";
    EXPECT_TRUE(TestLog().empty());

    SetVar("Pick$", "A");
    // Refreshing A alone is enough: its selection clears B on the way, so B needs no refresh of
    // its own.
    MnuItemActMsgRouter(Item(w, "A"), ActMsgTrefresh, nullptr);
    EXPECT_TRUE(Checked(Item(w, "A")));
    EXPECT_FALSE(Checked(Item(w, "B")));
    EXPECT_EQ(TestLog(), (Strings{"unradio:B", "radio:A", "sel:A"}));
}

// ---- Menus ---------------------------------------------------------------------------------

TEST_F(MnuUpdate, MenusTakeTheFrameworkColoursOfTheirClassOnlyOnCreation)
{
    // Giving each property its own code times 1000 makes a colour name its source: 342000 can have
    // come from property 342 and no other.
    for (SHORT code = TolmoPropTmenufrg; code <= TolmoPropTpopupbrdr; ++code)
        AdmModifyTolmoColor(code, code * 1000);
    HandleType w = Create();
    const std::vector<GuiFakeCall> calls = GuiFakeCallsOf("GuiModifyMenu");
    ASSERT_EQ(calls.size(), 2u);
    // The order in which the bar and the pop-up are created is left open, so the two calls are
    // told apart by their record.
    const bool barFirst = calls[0].record == Menu(w);
    EXPECT_EQ(calls[barFirst ? 0 : 1].numbers, (std::vector<LONG>{342000, 343000, 344000}));
    EXPECT_EQ(calls[barFirst ? 1 : 0].numbers, (std::vector<LONG>{345000, 346000, 347000}));

    GuiFakeClearCalls();
    MnuMenuActMsgRouter(Menu(w), ActMsgTrefresh, nullptr);
    MnuMenuActMsgRouter(Menu(w, SysClassTpopup), ActMsgTrefresh, nullptr);
    // On a refresh no framework colour is passed again; -1 takes the place of each of the three.
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiModifyMenu"))
        EXPECT_EQ(c.numbers, (std::vector<LONG>{-1, -1, -1}));
    // Needed beside the loop, which would pass without checking anything if no call had been made.
    EXPECT_EQ(GuiFakeCount("GuiModifyMenu"), 2u);
}

TEST_F(MnuUpdate, MenuColoursFromTheirSettings)
{
    SetVar("Whole%", "1193046");  // 0x123456
    SetVar("Red%", "511");         // low byte 0xFF
    SetVar("Blue%", "16");
    bar->fgColor = Color("Whole%", nullptr, nullptr, nullptr, 0);
    // The three parts combine to 0xFFAB10: 511 is 0x1FF and gives its low byte FF, NoGreen%
    // doesn't exist so AB comes from the stored 0x00AB00, and 16 gives 10.
    bar->bgColor = Color(nullptr, "Red%", "NoGreen%", "Blue%", 0x00AB00);  // green from the stored colour
    // A whole-colour setting whose variable is missing yields -1; the stored 0x777777 is not used,
    // unlike the stored green above.
    bar->borderColor = Color("NoSuch%", nullptr, nullptr, nullptr, 0x777777);
    HandleType w = Create();
    MNUREC *menu = Menu(w);
    // The settings must give the same colours on the first update and on later ones.
    struct Case {
        BOOL first;
        std::vector<LONG> colors;
    } cases[] = {{1, {0x123456, 0xFFAB10, -1}}, {0, {0x123456, 0xFFAB10, -1}}};
    for (const Case &c : cases) {
        LONG fg = 0, bg = 0, border = 0;
        EXPECT_EQ(MnuMenuColor(c.first, menu, &fg, &bg, &border), RtnOk);
        EXPECT_EQ((std::vector<LONG>{fg, bg, border}), c.colors);
    }
    EXPECT_EQ(menu->bgColor->rgb, 0x00AB00) << "the stored colour stays";

    // Starting from 5 shows that the three results are set to -1 even when the call fails.
    LONG fg = 5, bg = 5, border = 5;
    EXPECT_EQ(MnuMenuColor(1, nullptr, &fg, &bg, &border), RtnError);
    EXPECT_EQ((std::vector<LONG>{fg, bg, border}), (std::vector<LONG>{-1, -1, -1}));
    EXPECT_EQ(MnuUpdateMenu(0, nullptr), RtnError);
    EXPECT_EQ(MnuCreateMenu(nullptr), RtnError);
}

// ---- Items: privilege, labels, bitmaps -----------------------------------------------------

TEST_F(MnuUpdate, APrivilegeAboveTheCurrentLevelDisablesTheItemOnceAndForAll)
{
    // The current level is 3, so 5 and 9 disable their items while an equal 3 does not. NoLevel%
    // has no value, and an item whose privilege can't be read stays enabled.
    AddItem(bar, nullptr, MnuItmClassTbutton, "High")->privilege = Text("\"5");
    AddItem(bar, nullptr, MnuItmClassTbutton, "Equal")->privilege = Text("\"3");
    AddItem(bar, nullptr, MnuItmClassTbutton, "Unreadable")->privilege = Text("NoLevel%");
    AddCheck(bar, nullptr, "CheckHigh", nullptr, "\"on", "\"off")->privilege = Text("\"9");
    AdmSetPrivilege(3);
    HandleType w = Create();
    for (auto [name, disabled] : {std::pair{"High", true}, {"Equal", false}, {"Unreadable", false},
                                  {"CheckHigh", true}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GuiFakeMenuItemDisabled(Item(w, name)), disabled);
    }

    // Level 9 would allow High and CheckHigh, and level 0 would forbid Equal, if refreshes looked
    // at the privilege again. The count of 0 for both calls shows that it is settled at creation.
    AdmSetPrivilege(9);
    GuiFakeClearCalls();
    for (const char *name : {"High", "Equal", "CheckHigh"})
        MnuItemActMsgRouter(Item(w, name), ActMsgTrefresh, nullptr);
    AdmSetPrivilege(0);
    for (const char *name : {"High", "Equal", "CheckHigh"})
        MnuItemActMsgRouter(Item(w, name), ActMsgTrefresh, nullptr);
    EXPECT_EQ(GuiFakeCount("GuiDisableMenuItem") + GuiFakeCount("GuiEnableMenuItem"), 0u);
    EXPECT_TRUE(GuiFakeMenuItemDisabled(Item(w, "High")));
}

TEST_F(MnuUpdate, LabelsComeFromTheirValueStringsThroughTheClassesModifyOperation)
{
    // The rows without a modify call are a quoted label, a variable that was not set, no label,
    // and a group, whose label has a value but is still not shown.
    struct Case {
        MnuItemClassType itemClass;
        const char *name;
        const char *label;
        const char *modify;  // null: no modify call
    } cases[] = {
        {MnuItmClassTsubmenu, "Sub", "SubText$", "GuiModifyMenuSubMenuItem"},
        {MnuItmClassTbutton, "Btn", "BtnText$", "GuiModifyMenuButtonItem"},
        {MnuItmClassTstatic, "Stat", "StatText$", "GuiModifyMenuStaticItem"},
        {MnuItmClassTcheck, "Chk", "ChkText$", "GuiModifyMenuCheckItem"},
        {MnuItmClassTradio, "Rad", "RadText$", "GuiModifyMenuRadioItem"},
        {MnuItmClassTbutton, "Literal", "\"Fixed", nullptr},
        {MnuItmClassTbutton, "Unset", "NotSet$", nullptr},
        {MnuItmClassTbutton, "NoLabel", nullptr, nullptr},
        {MnuItmClassTgroup, "Grp", "GrpText$", nullptr},
    };
    for (const Case &c : cases)
        AddItem(bar, nullptr, c.itemClass, c.name, c.label);
    for (const Case &c : cases)
        if (c.modify)
            SetVar(c.label, (std::string(c.name) + " 1").c_str());
    HandleType w = Create();

    // Round 1 checks what creation did, with texts such as "Btn 1". Its end then sets "Btn 2" and
    // refreshes, and round 2 checks that result.
    for (int round = 1; round <= 2; ++round) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
            MNUITMREC *item = Item(w, c.name);
            // Comparing the whole list also catches a second modify call or one meant for another
            // class.
            EXPECT_EQ(CallsOn(item, "GuiModify"), c.modify ? Strings{c.modify} : Strings{});
            if (c.modify) {
                EXPECT_EQ(GuiFakeMenuItemText(item), std::string(c.name) + " " + std::to_string(round));
            }
        }
        // Cleared before the refreshes, so the next round sees their calls and not those already
        // checked.
        GuiFakeClearCalls();
        for (const Case &c : cases) {
            if (c.modify)
                SetVar(c.label, (std::string(c.name) + " 2").c_str());
            MnuItemActMsgRouter(Item(w, c.name), ActMsgTrefresh, nullptr);
        }
    }
}

TEST_F(MnuUpdate, ABitmapItemTakesItsNewFileNameAndIsRedrawnWithoutText)
{
    MNUITMREC *t = AddItem(bar, nullptr, MnuItmClassTbutton, "Pic", "Label$");
    // With a value string the file name can follow File$; the Fixed item below has just a name, so
    // a refresh has nothing to replace it with.
    t->bitmap.value = Text("File$");
    t->bitmap.name = Text("old.bmp");
    MNUITMREC *fixed = AddItem(bar, nullptr, MnuItmClassTbutton, "Fixed", "Label$");
    fixed->bitmap.name = Text("fixed.bmp");
    SetVar("Label$", "text");
    // Equal to the name already stored, so creation leaves the item with old.bmp.
    SetVar("File$", "old.bmp");
    HandleType w = Create();
    MNUITMREC *pic = Item(w, "Pic");
    const char *before = pic->bitmap.name;
    EXPECT_EQ(before, std::string("old.bmp"));

    SetVar("File$", "new.bmp");
    GuiFakeClearCalls();
    MnuItemActMsgRouter(pic, ActMsgTrefresh, nullptr);
    MnuItemActMsgRouter(Item(w, "Fixed"), ActMsgTrefresh, nullptr);
    EXPECT_STREQ(pic->bitmap.name, "new.bmp");
    EXPECT_STREQ(Item(w, "Fixed")->bitmap.name, "fixed.bmp");
    const std::vector<GuiFakeCall> calls = GuiFakeCallsOf("GuiModifyMenuButtonItem");
    ASSERT_EQ(calls.size(), 2u);
    // Label$ holds "text", but an item with a bitmap is redrawn with a null text. This goes for
    // Fixed too, though its file name didn't change.
    for (const GuiFakeCall &c : calls)
        EXPECT_EQ(c.texts, Strings{"(null)"});
    EXPECT_EQ(GuiFakeMenuItemText(pic), "");
}

TEST_F(MnuUpdate, UpdatesOfMissingItems)
{
    // The five functions share one signature, so a single loop can give each a null item.
    for (auto update : {MnuUpdateSubMenuItem, MnuUpdateButtonItem, MnuUpdateStaticItem, MnuUpdateCheckItem,
                        MnuUpdateRadioItem})
        EXPECT_EQ(update(1, nullptr), RtnError);
}

// ---- Handlers that destroy the window during an update -------------------------------------

TEST_F(MnuUpdate, ASelectHandlerThatDestroysTheWindowDuringCreationEndsTheFirstUpdate)
{
    MNUITMREC *sub = AddItem(bar, nullptr, MnuItmClassTsubmenu, "Sub", "SubText$");
    MNUITMREC *chk = AddCheck(bar, sub, "Chk", GuiVar("Opt$", "\"yes"), "\"yes", "\"no");
    chk->label = Text("ChkText$");
    // Goes on the template item, because the handler has to be there already when the first update
    // runs inside Create.
    ACTONREC *h = AddHandler(&chk->actionOns, ActMsgBit(ActMsgTselect));
    AddLog(h, "select");
    AddCallC(h, "DestroySelf");
    AddItem(bar, sub, MnuItmClassTbutton, "After", "AfterText$");
    AddItem(bar, nullptr, MnuItmClassTbutton, "Later", "LaterText$");
    // Gives the four labels a value, so an update that went on too far would show up as an extra
    // modify call.
    for (const char *v : {"SubText$", "ChkText$", "AfterText$", "LaterText$"})
        SetVar(v, "x");

    // The default yes checks Chk, the mark routes select, and the handler destroys the window
    // before creation is over, so the caller gets 0 and not a stale handle.
    EXPECT_EQ(Create(), 0);
    EXPECT_EQ(TestLog(), (Strings{"set:Chk", "select"}));
    // The submenu's own label is updated before its children, hence this one call.
    EXPECT_EQ(GuiFakeCount("GuiModifyMenuSubMenuItem"), 1u);
    EXPECT_EQ(GuiFakeCount("GuiModifyMenuCheckItem"), 0u) << "nothing more for the item";
    EXPECT_EQ(GuiFakeCount("GuiModifyMenuButtonItem"), 0u) << "nor for the items after it";
    EXPECT_EQ(GuiFakeCount("GuiRemoveWindow"), 1u);
    ExpectContextsBalanced();
}

TEST_F(MnuUpdate, ASelectHandlerThatDestroysTheWindowDuringARefreshEndsIt)
{
    MNUITMREC *grp = AddItem(bar, nullptr, MnuItmClassTgroup, "Grp");
    MNUITMREC *chk = AddCheck(bar, grp, "Chk", GuiVar("Opt$"), "\"yes", "\"no");
    chk->label = Text("ChkText$");
    AddRadio(bar, grp, "Rad", GuiVar("Pick$"), "\"r")->label = Text("RadText$");
    AddItem(bar, grp, MnuItmClassTbutton, "After", "AfterText$");
    for (const char *v : {"ChkText$", "RadText$", "AfterText$"})
        SetVar(v, "x");
    // Pick$ doesn't exist yet, so Rad starts unchecked and its later selection comes from the
    // refresh under test.
    HandleType w = Create();
    ASSERT_NE(w, 0);
    ACTONREC *h = AddHandler(&Item(w, "Rad")->actionOns, ActMsgBit(ActMsgTselect));
    AddLog(h, "select");
    AddCallC(h, "DestroySelf");
    // This line would reach the log if the refresh went on past the radio item.
    AddLog(AddHandler(&Item(w, "After")->actionOns, ActMsgBit(ActMsgTrefresh)), "after refreshed");
    SetVar("Pick$", "r");
    GuiFakeClearCalls();

    // The refresh reaches the group's items in turn: the radio item's selection takes the
    // window, so neither its label nor the next item is updated.
    EXPECT_EQ(MnuItemMessageRouter(Item(w, "Grp"), SysMsgTnone, nullptr, ActMsgTrefresh, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), (Strings{"radio:Rad", "select"}));
    // Chk stands before Rad in the group, so its label was updated while the window still existed.
    EXPECT_EQ(GuiFakeCount("GuiModifyMenuCheckItem"), 1u);
    EXPECT_EQ(GuiFakeCount("GuiModifyMenuRadioItem"), 0u);
    EXPECT_EQ(GuiFakeCount("GuiModifyMenuButtonItem"), 0u);
    EXPECT_EQ(Window(w), nullptr);
    ExpectContextsBalanced();
}

}  // namespace
