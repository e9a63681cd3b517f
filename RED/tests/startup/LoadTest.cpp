// LoadTest.cpp: the editor's staged loading, driven as in the program: the timer ticks
// reach "_dialogEditorWin", whose timer handler calls "_REdLoadResources" with the timer's
// name, against resource databases "dbred" and "dbsnoop" made for the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "TestSupport.h"
#include "WNDPRO.h"

namespace {

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/red_load_test_XXXXXX";
        if (mkdtemp(pattern))
            path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

ArgsList textList(std::initializer_list<const char *> texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
    for (const char *t : texts) {
        String s = MemStrDup(t);
        MemListInsert(&list, MemListMaxEntries, &s);
    }
    return list;
}

WNDREC *windowTemplate(const char *name, WndFlags flags = 0)
{
    auto *w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = MemStrDup(name);
    w->help = static_cast<HELPIDREC *>(MemCalloc(1, sizeof(HELPIDREC)));
    w->flags = WndFtitlebar | flags;
    w->cx = 100;
    w->cy = 60;
    return w;
}

// The timer handler of "_dialogEditorWin": call "_REdLoadResources" with the timer's name.
ACTONREC *timerHandler()
{
    auto *action = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    action->type = ActTcallc;
    action->u.callC.procName = MemStrDup("_REdLoadResources");
    action->u.callC.args = textList({"^Param$"});
    action->u.callC.dType = DataTnone;
    auto *handler = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    handler->actMsgMask = ActMsgBit(ActMsgTtimer);
    handler->actions = action;
    return handler;
}

// The copyright window's dialog with its progress bar.
DLGREC *copyrightDialog()
{
    auto *item = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
    item->sysClass = SysClassTdialogitem;
    item->itemClass = DlgItmClassTstatic;
    item->resName = MemStrDup("_scaleGrph");
    item->flags = DlgStatFfilled;
    item->cy = 10;
    auto *d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    d->resName = MemStrDup("_copyrightDlg");
    d->cx = 160;
    d->cy = 60;
    d->firstItem = item;
    return d;
}

void save(const std::string &db, const char *group, WNDREC *w)
{
    EXPECT_EQ(ResSaveWindow(db.c_str(), group, w), RtnOk) << w->resName;
    ResDestroyWindow(w);
    MemFree(w);
}

// Messages the dialog items receive, recorded by a class of dialog items of the test's.
struct Received {
    std::string item;
    SysMsgType message;
    std::vector<std::string> params;
};
std::vector<Received> received;

OBJIDREC identifyItem(const void *record)
{
    auto *i = static_cast<const DLGITMREC *>(record);
    return {i->owner ? i->owner->handle : HandleTnone, SysClassTdialogitem, i->itemClass, i->handle};
}
WNDREC *itemOwner(const void *record) { return static_cast<const DLGITMREC *>(record)->owner; }
ACTONREC *itemHandlers(const void *record) { return static_cast<const DLGITMREC *>(record)->actionOns; }
RtnStatus itemAction(void *, ACTREC *action, ArgsList params) { return ActDefaultActionHandler(action, params); }
RtnStatus itemActMsg(void *, ActMsgType, ArgsList) { return RtnOk; }
RtnStatus itemSysMsg(void *record, SysMsgType message, ArgsList params)
{
    Received r{static_cast<const DLGITMREC *>(record)->resName, message, {}};
    for (MemIndex i = 0; i < MemListCount(params); ++i)
        r.params.emplace_back(params[i]);
    received.push_back(r);
    return RtnOk;
}
const WNDROUTECLASS RecordingItems = {
    SysClassTdialogitem, RtnError, RtnError, RtnOk, identifyItem, itemOwner, itemHandlers, nullptr, nullptr,
    nullptr,             itemAction, itemActMsg, itemSysMsg, nullptr,
};

class StagedLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        GuiFakeReset();
        TestClearErrors();
        received.clear();
        std::fill(std::begin(loadedGroupFlags), std::end(loadedGroupFlags), SHORT{0});
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
        ASSERT_EQ(REdRegisterCFunctions(), RtnOk);
        previousItems = WndQueryRouteClass(SysClassTdialogitem);
        ASSERT_EQ(WndRegisterRouteClass(SysClassTdialogitem, &RecordingItems), RtnOk);
    }
    void TearDown() override
    {
        WndRegisterRouteClass(SysClassTdialogitem, previousItems);
        REdTerminate();
        AdmTerminate();
    }

    // "dbred" with the editor's groups (one window each, the editor windows of the last
    // step among them) and the main group, and "dbsnoop" with the monitor's group.
    void makeDatabases(bool withSnooper = true)
    {
        String version = nullptr;
        ASSERT_EQ(ResQueryExeVersionString(&version), RtnOk);
        const std::string red = dir.path() + "/dbred";
        ASSERT_NE(btCreateDb(red.c_str()), 0);
        ASSERT_EQ(ResUpdateDbVersionString(version), RtnOk);
        WNDREC *copyright = windowTemplate("_copyrightWnd");
        copyright->dlgResName = MemStrDup("_copyrightDlg");
        save(red, "_MAIN_GROUP", copyright);
        DLGREC *dialog = copyrightDialog();
        EXPECT_EQ(ResSaveDialog(red.c_str(), "_MAIN_GROUP", dialog), RtnOk);
        ResDestroyDialog(dialog);
        MemFree(dialog);
        WNDREC *editor = windowTemplate("_dialogEditorWin", WndFhidden);
        editor->actionOns = timerHandler();
        save(red, "_MAIN_GROUP", editor);
        save(red, "_MAIN_GROUP", windowTemplate("DemoBase"));
        save(red, "_VAR_GROUP", windowTemplate("VarWin", WndFhidden));
        save(red, "_ACT_GROUP", windowTemplate("ActWin", WndFhidden));
        save(red, "_DLG_GROUP", windowTemplate("_editToolboxWnd"));
        save(red, "_WND_GROUP", windowTemplate("_windowEditorWin"));
        save(red, "_MNU_GROUP", windowTemplate("_menueditor"));
        save(red, "_RED_GROUP", windowTemplate("RedWin", WndFhidden));
        btCloseDb();
        if (withSnooper) {
            const std::string snoop = dir.path() + "/dbsnoop";
            ASSERT_NE(btCreateDb(snoop.c_str()), 0);
            ASSERT_EQ(ResUpdateDbVersionString(version), RtnOk);
            save(snoop, "SNOOPER", windowTemplate("SnoopWin", WndFhidden));
            btCloseDb();
        }
        MemFree(version);
        ASSERT_EQ(SysSetCurrentPath(dir.path().c_str()), RtnOk);
    }

    // The windows that exist when the chain starts: the demo's, the dialog editor's (the
    // timers' window) and the copyright window with the progress bar.
    void openStartWindows()
    {
        ASSERT_EQ(ResLoadResource("dbred", "_MAIN_GROUP"), RtnOk);
        for (const char *name : {"DemoBase", "_dialogEditorWin", "_copyrightWnd"})
            ASSERT_NE(WndCreateWindow(name, name, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, 0),
                      0)
                << name;
        GuiFakeClearCalls();
    }

    static void call(const char *step)
    {
        ArgsList args = textList({step});
        EXPECT_EQ(REdLoadResources(args), nullptr);
        MemListFreeFree(args);
    }
    static std::vector<std::string> timerNames(const char *call)
    {
        std::vector<std::string> names;
        for (const GuiFakeCall &c : GuiFakeCallsOf(call))
            names.push_back(c.texts.at(0));
        return names;
    }
    static std::vector<std::string> progress()
    {
        std::vector<std::string> widths;
        for (const Received &r : received) {
            EXPECT_EQ(r.item, "_scaleGrph");
            EXPECT_EQ(r.message, SysMsgTsetsize);
            EXPECT_EQ(r.params.size(), 2u);
            if (r.params.size() == 2) {
                EXPECT_EQ(r.params[1], "10");
                widths.push_back(r.params[0]);
            }
        }
        return widths;
    }
    static int templatesNamed(const char *name)
    {
        int n = 0;
        for (MemIndex i = 1; i < MemListCount(WndTemplateListHead); ++i)
            n += WndTemplateListHead[i] && std::string(WndTemplateListHead[i]->resName) == name;
        return n;
    }

    TempDir dir;
    const WNDROUTECLASS *previousItems = nullptr;
};

TEST_F(StagedLoading, EveryStepRunsOnceOnTheTickOfItsTimer)
{
    makeDatabases();
    openStartWindows();
    const HandleType base = WndGetWindow("DemoBase");
    const HandleType editor = WndGetWindow("_dialogEditorWin");

    call("0");  // as the editor's resources start it
    for (const char *tick : {"1", "2", "3", "4", "5", "6", "7"}) {
        ASSERT_EQ(timerNames("GuiInitiateTimer").back(), tick) << "the previous step starts the timer";
        ASSERT_EQ(ActProcessTimer(tick), RtnOk);
    }

    EXPECT_EQ(timerNames("GuiInitiateTimer"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiInitiateTimer"))
        EXPECT_EQ(c.numbers, std::vector<LONG>{REdLoadTimerInterval});
    EXPECT_EQ(timerNames("GuiTerminateTimer"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}))
        << "each timer stops once its step is done";
    EXPECT_EQ(progress(), (std::vector<std::string>{"0000000021", "0000000042", "0000000063", "0000000084",
                                                    "0000000105", "0000000126"}));
    for (const char *name : {"SnoopWin", "VarWin", "ActWin", "_editToolboxWnd", "_windowEditorWin", "_menueditor",
                             "RedWin"})
        EXPECT_EQ(templatesNamed(name), 1) << name;
    for (SHORT flag : loadedGroupFlags)
        EXPECT_EQ(flag, 1);

    // The last step: the copyright window closed, the editor's windows opened under the
    // dialog editor's window (two of them hidden), the demo's window shown and focused.
    EXPECT_EQ(WndGetWindow("_copyrightWnd"), HandleTnone);
    struct Opened {
        const char *name;
        bool hidden;
    };
    for (const Opened &o : {Opened{"_editToolboxWnd", false}, Opened{"_windowEditorWin", true},
                            Opened{"_menueditor", true}}) {
        WNDREC *w = WndGetWindowRecord(HandleTnone, o.name);
        ASSERT_NE(w, nullptr) << o.name;
        EXPECT_EQ(w->parent.window, editor) << o.name;
        EXPECT_EQ((w->flags & WndFhidden) != 0, o.hidden) << o.name;
    }
    const std::vector<std::string> trace = GuiFakeTrace("GuiS");
    const std::string show = "GuiShowWindow:" + std::to_string(base);
    const std::string focus = "GuiSetWindowFocus:" + std::to_string(base);
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[trace.size() - 2], show);
    EXPECT_EQ(trace.back(), focus);

    // Nothing ticks any more, and a late call changes nothing.
    GuiFakeClearCalls();
    received.clear();
    EXPECT_EQ(ActProcessTimer("3"), RtnOk);
    call("3");
    call("7");
    EXPECT_EQ(GuiFakeCount("GuiInitiateTimer"), 0u);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(templatesNamed("ActWin"), 1);
    EXPECT_TRUE(TestErrors().empty());
}

// Steps may come in any order: each runs once with its own progress and starts the timer
// of the step after it; repeated, out-of-range and empty calls do nothing.
TEST_F(StagedLoading, StepsRunOutOfOrderAndOnlyOnce)
{
    makeDatabases();
    openStartWindows();
    call("2");
    call("1");
    call("2");
    call("9");
    call("-1");
    call("");
    EXPECT_EQ(REdLoadResources(nullptr), nullptr);
    EXPECT_EQ(progress(), (std::vector<std::string>{"0000000063", "0000000042"}));
    EXPECT_EQ(timerNames("GuiInitiateTimer"), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(templatesNamed("ActWin"), 1);
    EXPECT_EQ(templatesNamed("VarWin"), 1);
    EXPECT_EQ(templatesNamed("SnoopWin"), 0);
    // Text without leading digits is step 0.
    call("start");
    EXPECT_EQ(templatesNamed("SnoopWin"), 1);
    EXPECT_EQ(progress().back(), "0000000021");
}

// A step's loads run the message loop (the wait pointer, an error box), in which its timer
// can tick again: the step still runs once.
TEST_F(StagedLoading, ATickDuringItsOwnStepDoesNotRunItAgain)
{
    makeDatabases();
    openStartWindows();
    call("0");
    bool nested = false;
    GuiFakeOnCall("GuiSetCursorType", [&](const GuiFakeCall &) {
        if (!nested) {
            nested = true;
            call("1");
        }
    });
    ASSERT_EQ(ActProcessTimer("1"), RtnOk);
    EXPECT_TRUE(nested);
    EXPECT_EQ(templatesNamed("VarWin"), 1);
    EXPECT_EQ(progress(), (std::vector<std::string>{"0000000021", "0000000042"}));
}

// A group that does not load stays absent; the store has said why, and the chain goes on.
TEST_F(StagedLoading, AMissingDatabaseIsReportedAndTheChainGoesOn)
{
    makeDatabases(false);
    openStartWindows();
    call("0");
    ASSERT_EQ(TestErrors().size(), 1u);
    EXPECT_EQ(TestErrors()[0].text, "Can't open resource database: dbsnoop");
    EXPECT_EQ(timerNames("GuiInitiateTimer"), std::vector<std::string>{"1"});
    EXPECT_EQ(progress(), std::vector<std::string>{"0000000021"});
}

}  // namespace
