// The debug monitor: when it writes, the form of its lines, the 150-line list, the
// suppression of the framework's own windows, and the checks on its C variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ADMPRO.h"
#include "DBGPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

using Strings = std::vector<std::string>;

// The record is zeroed, and both it and its name come from the MEM allocator, so a test may
// replace the name with MemFree and MemStrDup.
DLGITMREC *newItem(const char *name, DlgItmClassType itemClass)
{
    auto *item = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    item->sysClass = SysClassTdialogitem;
    item->itemClass = itemClass;
    item->resName = MemStrDup(name);
    return item;
}

// A window template with a dialog of the items, registered in the store.
void addWindow(const char *resName, const char *dialog, std::vector<DLGITMREC *> items)
{
    auto *w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = MemStrDup(resName);
    w->flags = WndFmultipleinstance;
    w->dlgResName = MemStrDup((std::string("\"") + dialog).c_str());
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &w);
    auto *d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    d->resName = MemStrDup(dialog);
    // Items are pushed onto the head of the list, so walking them backwards leaves them in the
    // order given. The handle constants of the fixture depend on that order.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        (*it)->next = d->firstItem;
        d->firstItem = *it;
    }
    MemListInsert(&DlgTemplateListHead, MemListMaxEntries, &d);
}

// Writes through the C variable registry, as an action would, since the handles are private to the
// monitor's source file. A failed ASSERT leaves only this helper; the calling test is marked
// failed but runs on.
void setVariable(const char *name, SHORT value)
{
    ASSERT_EQ(VarModifyRegCVariable(name, 0, nullptr, DataTshort, &value), RtnOk) << name;
}

// Gives each test a monitor window with four list boxes and a button, and three windows to trace
// whose names differ in their leading underscores. Tests switch lists on through the C variables,
// send messages with DbgMonitor or a router, and read the lines back from the GUI fake.
class Monitor : public ::testing::Test {
protected:
    // Handles in the monitor window: dialog 1, then its items in order.
    static constexpr SHORT SysList = 2, ActList = 3, UserList = 4, ActionList = 5, Button = 6;

    void SetUp() override
    {
        GuiFakeReset();
        ASSERT_EQ(AdmStartModules({}), RtnOk);
        ASSERT_EQ(VarInitialize(), RtnOk);
        ASSERT_EQ(WndInitialize(), RtnOk);
        ASSERT_EQ(ResInitialize(), RtnOk);
        // Needs VarInitialize before it, because it registers the monitor's C variables.
        ASSERT_EQ(DbgInitialize(), RtnOk);
        addWindow("_Snooper", "_SnoopDlg",
                  {newItem("Sys", DlgItmClassTlistbox), newItem("Act", DlgItmClassTlistbox),
                   newItem("User", DlgItmClassTlistbox), newItem("Action", DlgItmClassTlistbox),
                   newItem("Btn", DlgItmClassTpushbutton)});
        // The item and window names are longer than their columns, so the expected lines also show
        // the cut: "OkButtonLongName" becomes "OkButtonLo" at 10 characters.
        addWindow("App", "AppDlg", {newItem("OkButtonLongName", DlgItmClassTpushbutton)});
        // One leading underscore: hidden at level 2 only.
        addWindow("_Editor", "_EdDlg", {newItem("_Field", DlgItmClassTentryfield)});
        // Two leading underscores on the window alone: hidden from level 1 on. The item is plainly
        // named, so only the window's name can suppress its lines.
        addWindow("__Inner", "InnerDlg", {newItem("Plain", DlgItmClassTentryfield)});
        // The templates must be in the store before windows are created from them. The creation
        // order also fixes the window handles: the application window comes second, and the
        // expected lines show it as 2.
        monitor = create("_Snooper", nullptr);
        app = create("App", "AppWindowWithALongName");
        editor = create("_Editor", nullptr);
        inner = create("__Inner", nullptr);
        // Drops the calls made while the windows were created, so that a test counts only its own.
        GuiFakeClearCalls();
    }
    void TearDown() override
    {
        DbgTerminate();
        WndTerminate();
        ResTerminate();
        VarTerminate();
        AdmTerminate();
        // DbgInitialize leaves the suppression level alone, so a level set by one test would carry
        // over into the next without this.
        DbgSetSuppression(DbgSuppressEditor);
    }

    static WNDREC *create(const char *resName, const char *name)
    {
        return WndGetWindowRecord(WndCreateWindow(name, resName, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, 0),
                                  nullptr);
    }
    DLGITMREC *list(SHORT handle) const
    {
        return static_cast<DLGITMREC *>(WndGetObjectRecord(monitor, handle, SysClassTdialogitem, -1, nullptr));
    }
    // Slot 1 of the window's objects holds the dialog, so slot 2 is its first item.
    static DLGITMREC *firstItem(WNDREC *w) { return static_cast<DLGITMREC *>(w->objects[2].record); }
    // The argument serves twice: it picks the variable to set and is itself the list box handle
    // written there. Lists switched on earlier stay on.
    void switchOn(SHORT which)
    {
        setVariable("__snpMonitor", monitor->handle);
        setVariable(which == SysList      ? "__snpSysMsg"
                    : which == ActList    ? "__snpActMsg"
                    : which == UserList   ? "__snpUserMsg"
                                          : "__snpAction",
                    which);
    }

    WNDREC *monitor = nullptr, *app = nullptr, *editor = nullptr, *inner = nullptr;
};

// Both halves of the switch are tried alone: a monitor window without a list, then a list without
// a monitor window. Neither may reach the GUI, and both count as success.
TEST_F(Monitor, WritesNothingWhileOff)
{
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnOk);
    setVariable("__snpMonitor", monitor->handle);
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnOk)
        << "on, but no list box named";
    setVariable("__snpMonitor", 0);
    setVariable("__snpActMsg", ActList);
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnOk);
    EXPECT_TRUE(GuiFakeCalls().empty());
    // The record is checked before the monitor's state, so null is an error even while tracing is
    // off.
    EXPECT_EQ(DbgMonitor(SysClassTwindow, nullptr, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnError);
}

TEST_F(Monitor, AnActionMessageWritesOneLineAndItsActionsNone)
{
    switchOn(ActList);
    // A window handler with two actions: the message is traced, its actions are not.
    auto *handler = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    // The handler is made to answer this one message, so the router has actions to run.
    handler->actMsgMask = ActMsgBit(ActMsgTenter);
    for (int i = 0; i < 2; ++i) {
        auto *a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
        a->type = ActTinvokepopup;
        a->next = handler->actions;
        handler->actions = a;
    }
    app->actionOns = handler;
    // Goes through the router instead of calling DbgMonitor, which shows that routing a message
    // does trace it.
    EXPECT_EQ(WndWindowActMsgRouter(app, ActMsgTenter, nullptr), RtnOk);
    // The message is padded to 18 characters, the class to 10, and the window name is cut to 15;
    // the handle takes three places. A window has no object columns, so the line ends there.
    EXPECT_EQ(GuiFakeListBoxLines(list(ActList)),
              Strings{"ActMsgTenter       window     AppWindowWithAL   2"});
    EXPECT_EQ(GuiFakeListBoxColumns(list(ActList)), std::vector<SHORT>{84}) << "one column for the first line";
    EXPECT_TRUE(GuiFakeListBoxLines(list(ActionList)).empty());
}

TEST_F(Monitor, LinesOfEachKindAndClass)
{
    // With all four lists on, the target depends only on which argument is not "none" or null.
    for (SHORT which : {SysList, ActList, UserList, ActionList})
        switchOn(which);
    DLGITMREC *ok = firstItem(app);
    auto *dialog = static_cast<DLGREC *>(app->objects[1].record);

    EXPECT_EQ(DbgMonitor(SysClassTdialogitem, ok, SysMsgTnone, nullptr, ActMsgTlinedecrement, ActTnone), RtnOk);
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTrefresh, nullptr, ActMsgTnone, ActTnone), RtnOk);
    // A dialog has no item class, so that column is ten blanks; its own handle, 1, closes the
    // line. The user message is used as given and cut to 18 characters.
    EXPECT_EQ(DbgMonitor(SysClassTdialog, dialog, SysMsgTnone, "AVeryLongUserMessageName", ActMsgTnone, ActTnone),
              RtnOk);
    EXPECT_EQ(DbgMonitor(SysClassTdialogitem, ok, SysMsgTnone, nullptr, ActMsgTnone, ActTcalculate), RtnOk);

    EXPECT_EQ(GuiFakeListBoxLines(list(ActList)),
              Strings{"ActMsgTlinedecreme dialogitem AppWindowWithAL   2 pushbutton OkButtonLo   2"});
    EXPECT_EQ(GuiFakeListBoxLines(list(SysList)), Strings{"SysMsgTrefresh     window     AppWindowWithAL   2"});
    EXPECT_EQ(GuiFakeListBoxLines(list(UserList)),
              Strings{"AVeryLongUserMessa dialog     AppWindowWithAL   2            AppDlg       1"});
    EXPECT_EQ(GuiFakeListBoxLines(list(ActionList)),
              Strings{"ActTcalculate      dialogitem AppWindowWithAL   2 pushbutton OkButtonLo   2"});

    // 99 has no row in the message table, so there is no text to write.
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, static_cast<SysMsgType>(99), nullptr, ActMsgTnone, ActTnone), RtnError)
        << "a message without a name";
    // A class that names no window, dialog, menu or item is refused before the record is read, so
    // passing a window here does no harm.
    EXPECT_EQ(DbgMonitor(SysClassTmodel, app, SysMsgTrefresh, nullptr, ActMsgTnone, ActTnone), RtnError);
}

TEST_F(Monitor, KeepsTheNewest150LinesAndShowsTheLastOnes)
{
    switchOn(ActList);
    DLGITMREC *box = list(ActList);
    // Messages alternate, so the front line tells what was dropped: message 0 is ActMsgTselect and
    // message 1 is ActMsgTenter. The 151st line pushes out message 0.
    for (int i = 0; i < 151; ++i)
        DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, i % 2 ? ActMsgTenter : ActMsgTselect, ActTnone);
    Strings lines = GuiFakeListBoxLines(box);
    ASSERT_EQ(lines.size(), 150u);
    EXPECT_EQ(lines.front().substr(0, 12), "ActMsgTenter") << "the first line went";
    // The last line goes in at index 149, and the list is positioned 8 lines above it: 149 - 8 =
    // 141.
    EXPECT_EQ(GuiFakeListBoxTop(box), 141);

    // A list that others filled beyond the limit is cut back to it.
    GuiFakeFillListBox(box, Strings(200, "old"));
    // From 200 lines, 51 are deleted at the front, leaving 149, and the new line makes 150.
    DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone);
    EXPECT_EQ(GuiFakeListBoxLines(box).size(), 150u);
}

TEST_F(Monitor, FrameworkWindowsAreSuppressedByLevel)
{
    switchOn(ActList);
    struct Case {
        SHORT level;
        WNDREC *window;
        bool written;
    };
    // Level 0 hides nothing, level 1 names starting with two underscores, level 2 names starting
    // with one or more. The application window at level 2 shows that ordinary names still pass.
    const Case cases[] = {
        {0, editor, true}, {0, inner, true}, {1, editor, true}, {1, inner, false},
        {2, editor, false}, {2, inner, false}, {2, app, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.window->resName);
        setVariable("__snpLevel", c.level);
        // Emptied for each case, so the count is that of this case alone.
        GuiFakeFillListBox(list(ActList), {});
        // A suppressed message also returns RtnOk, so only the number of lines tells the two
        // outcomes apart.
        EXPECT_EQ(DbgMonitor(SysClassTdialogitem, firstItem(c.window), SysMsgTnone, nullptr, ActMsgTenter, ActTnone),
                  RtnOk);
        EXPECT_EQ(GuiFakeListBoxLines(list(ActList)).size(), c.written ? 1u : 0u);
    }
    // An item whose own name is hidden, in a window that is not.
    DbgSetSuppression(DbgSuppressEditor);
    GuiFakeFillListBox(list(ActList), {});
    DLGITMREC *hiddenItem = firstItem(app);
    // The record owns its name, so the old one is released before it is replaced.
    MemFree(hiddenItem->resName);
    hiddenItem->resName = MemStrDup("_Ok");
    DbgMonitor(SysClassTdialogitem, hiddenItem, SysMsgTnone, nullptr, ActMsgTenter, ActTnone);
    EXPECT_TRUE(GuiFakeListBoxLines(list(ActList)).empty());

    // A level written through the C variable outside 0..2 traces nothing.
    setVariable("__snpLevel", 3);
    // DbgSetSuppression would refuse 3, but the variable takes it, so DbgMonitor checks the range
    // itself on each call.
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnError);
    SHORT level = 0;
    DbgQuerySuppression(&level);
    EXPECT_EQ(level, 3);
    EXPECT_FALSE(DbgIsNameSuppressed("_x", level)) << "and name lists then hide nothing";
}

TEST_F(Monitor, WritesOnlyIntoAListBoxOfTheMonitorWindow)
{
    // Three handles that lead to no list box are tried in turn: an item of another class, an
    // object number not in the window, and a window number not in use. Each message is dropped
    // with RtnOk.
    setVariable("__snpMonitor", monitor->handle);
    setVariable("__snpActMsg", Button);
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnOk);
    setVariable("__snpActMsg", 99);
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnOk);
    setVariable("__snpMonitor", 42);
    setVariable("__snpActMsg", ActList);
    EXPECT_EQ(DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone), RtnOk);
    // Counting insert calls covers all the list boxes at once, instead of reading each one.
    EXPECT_EQ(GuiFakeCount("GuiInsertListBoxLine"), 0u);
}

TEST_F(Monitor, AListBoxThatRoutesWhileWrittenIsNotTracedAgain)
{
    switchOn(ActList);
    WNDREC *traced = app;
    // The callback runs inside the insertion of the first line, while the monitor's writing mark
    // is set, so the nested call returns before it touches a list. Without the mark each insertion
    // would start another, without end.
    GuiFakeOnCall("GuiInsertListBoxLine", [traced](const GuiFakeCall &) {
        DbgMonitor(SysClassTwindow, traced, SysMsgTnone, nullptr, ActMsgTselect, ActTnone);
    });
    DbgMonitor(SysClassTwindow, app, SysMsgTnone, nullptr, ActMsgTenter, ActTnone);
    // The single line is that of the outer call.
    EXPECT_EQ(GuiFakeListBoxLines(list(ActList)).size(), 1u);
}

TEST_F(Monitor, VariablesAreRegisteredWhileTheModuleRuns)
{
    void *address = nullptr;
    std::int16_t type = 0;
    SHORT length = 0, stride = 0, offset = 0, count = 0;
    // All six variables must have the same form: one SHORT of two bytes, at offset 0.
    for (const char *name : {"__snpMonitor", "__snpSysMsg", "__snpActMsg", "__snpUserMsg", "__snpAction", "__snpLevel"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(VarLookUpCVariable(name, &address, &type, &length, &stride, &offset, &count), RtnOk);
        EXPECT_EQ(type, DataTshort);
        EXPECT_EQ(length, 2);
        EXPECT_EQ(stride, 2);
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(count, 1);
    }
    setVariable("__snpLevel", 1);
    SHORT level = 0;
    // Reads the level through the function after writing it through the variable, so both must be
    // the same storage.
    DbgQuerySuppression(&level);
    EXPECT_EQ(level, 1) << "the level is the variable";
    ASSERT_EQ(DbgTerminate(), RtnOk);
    EXPECT_EQ(VarLookUpCVariable("__snpLevel", &address, nullptr, nullptr, nullptr, nullptr, nullptr), RtnError);
    // Registers the variables again, so that DbgTerminate in TearDown has something to remove.
    ASSERT_EQ(DbgInitialize(), RtnOk);
}

}  // namespace
