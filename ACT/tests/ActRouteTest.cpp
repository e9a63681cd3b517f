// Message targets: resolution of every part with its specials, handles kept from names,
// walks that survive handlers which destroy and create windows, and the record sent to
// other applications.
#include "ACTPRO.h"
#include "ADMPRO.h"
#include "ActTestSupport.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// The current object's window.
WNDREC *currentWindow()
{
    HandleType w = 0;
    AdmQueryObject(&w, nullptr, nullptr, nullptr);
    return Window(w);
}

void *destroyCurrent(ArgsList)
{
    WndDestroyWindow(currentWindow());
    return nullptr;
}

void *destroyWindow(ArgsList args)
{
    WndDestroyWindow(WndGetWindowRecord(0, args[0]));
    return nullptr;
}

// Destroys the window named by the first argument, creates "New" (which takes its slot)
// with a handler that would log if it got the message being delivered.
void *recreate(ArgsList args)
{
    WndDestroyWindow(WndGetWindowRecord(0, args[0]));
    HandleType h = NewWindow("New");
    Append(AddHandler(Handlers(h), 0, {"Ping"}), CallC("Log", {"\"New"}));
    return nullptr;
}

enum class Sender { none, base, child1, grand, push };

class ActRouteTest : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        ASSERT_EQ(NewWindow("Base"), 1);
        ASSERT_EQ(NewWindow("Child1", 1), 2);
        ASSERT_EQ(NewWindow("Child2", 1), 3);
        ASSERT_EQ(NewWindow("Grand", 2), 4);
        WNDREC *base = Window(1);
        DLGREC *d = AddDialog(base, "D1");
        push = AddItem(base, d, nullptr, DlgItmClassTpushbutton, "Push");
        DLGITMREC *group = AddItem(base, d, nullptr, DlgItmClassTgroup, "Grp");
        AddItem(base, d, group, DlgItmClassTcheckbox, "Check");
        AddItem(base, d, nullptr, DlgItmClassTentryfield, "Entry");
        MNUREC *m = AddMenu(base, "M1");
        AddMenuItem(base, m, MnuItmClassTbutton, "File");
        AddMenu(base, "P1", SysClassTpopup);
        // Every window logs its name for "Ping"; hidden windows show in the log as "W<n>".
        for (HandleType h = 1; h <= 4; ++h)
            Append(AddHandler(Handlers(h), 0, {"Ping"}), CallC("Log", {"\"" + std::string(Window(h)->name)}));
        for (const char *item : {"Push", "Grp", "Entry"}) {
            auto *rec = static_cast<DLGITMREC *>(WndGetObjectRecord(base, 0, SysClassTdialogitem, 0, item));
            Append(AddHandler(&rec->actionOns, 0, {"Ping"}), CallC("Log", {"\"" + std::string(item)}));
        }
        GuiFakeOnCall("GuiHideWindow", [](const GuiFakeCall &c) { ActLog().push_back("W" + std::to_string(c.window)); });
        ActRegisterCFunction("DestroyCurrent", destroyCurrent, DataTnone);
        ActRegisterCFunction("DestroyWindow", destroyWindow, DataTnone);
        ActRegisterCFunction("Recreate", recreate, DataTnone);
        ActLog().clear();
    }

    RtnStatus Send(Sender sender, TARGETOBJECTREC *target, SysMsgType sysMsg, const char *userMsg = nullptr,
                   ActMsgType actMsg = ActMsgTnone)
    {
        switch (sender) {
        case Sender::none: return ActMessageRouter(nullptr, SysClassTnone, 0, nullptr, target, sysMsg, userMsg, actMsg, nullptr);
        case Sender::push:
            return ActMessageRouter(Window(1), SysClassTdialogitem, DlgItmClassTpushbutton, push, target, sysMsg,
                                    userMsg, actMsg, nullptr);
        default: {
            WNDREC *w = Window(sender == Sender::base ? 1 : sender == Sender::child1 ? 2 : 4);
            return ActMessageRouter(w, SysClassTwindow, 0, w, target, sysMsg, userMsg, actMsg, nullptr);
        }
        }
    }

    DLGITMREC *push = nullptr;
};

struct Row {
    const char *name;
    Sender sender;
    TARGETIDREC window;
    TARGETIDREC object;
    SystemClass sysClass;
    TARGETIDREC subclass;
    RtnStatus result;
    Strings log;
};

}  // namespace

TEST_F(ActRouteTest, ResolutionOfEveryPart)
{
    SetGuiText("Which$", "Grand");
    const Row rows[] = {
        {"self window", Sender::child1, ById(-4), ById(0), SysClassTself, ById(-3), 0, {"W2"}},
        {"children in handle order", Sender::base, ById(-3), ById(0), SysClassTwindow, ById(-1), 0, {"W2", "W3"}},
        {"all windows", Sender::none, ById(-1), ById(0), SysClassTwindow, ById(-1), 0, {"W1", "W2", "W3", "W4"}},
        {"parent window", Sender::grand, ById(-2), ById(0), SysClassTwindow, ById(0), 0, {"W2"}},
        {"window by name", Sender::none, ByName("Child2"), ById(0), SysClassTwindow, ById(0), 0, {"W3"}},
        {"window by number", Sender::none, ByText("3", 0), ById(0), SysClassTwindow, ById(0), 0, {"W3"}},
        {"window by value string", Sender::none, ByText("Which$", TargetFname | TargetFvalue), ById(0),
         SysClassTwindow, ById(0), 0, {"W4"}},
        {"no window of that name", Sender::none, ByName("Nope"), ById(0), SysClassTwindow, ById(0), -1, {}},
        {"empty slot", Sender::none, ById(9), ById(0), SysClassTwindow, ById(0), -1, {}},
        {"children without a sender", Sender::none, ById(-3), ById(0), SysClassTwindow, ById(0), -1, {}},
        {"top-level items only", Sender::none, ById(1), ById(-1), SysClassTdialogitem, ById(-1), 0,
         {"Push:s10", "Grp:s10", "Entry:s10"}},
        {"items of one sub-class, nested too", Sender::none, ById(1), ById(-1), SysClassTdialogitem,
         ById(DlgItmClassTcheckbox), 0, {"Check:s10"}},
        {"every object of every class", Sender::none, ById(1), ById(-1), SysClassTall, ById(-1), 0,
         {"D1:s10", "Push:s10", "Grp:s10", "Entry:s10", "M1:s10", "File:s10", "P1:s10"}},
        {"object by name", Sender::none, ById(1), ByName("Entry"), SysClassTdialogitem, ById(-1), 0, {"Entry:s10"}},
        {"object by name of another class", Sender::none, ById(1), ByName("Entry"), SysClassTdialog, ById(-1), 0, {}},
        {"object by handle", Sender::none, ById(1), ById(5), SysClassTall, ById(-1), 0, {"Entry:s10"}},
        {"object by number", Sender::none, ById(1), ByText("7", 0), SysClassTmenuitem, ById(-1), 0, {"File:s10"}},
        {"self object", Sender::push, ById(-4), ById(-4), SysClassTself, ById(-3), 0, {"Push:s10"}},
        {"sub-class of the sender", Sender::push, ById(1), ById(-1), SysClassTdialogitem, ById(-3), 0,
         {"Push:s10"}},
        {"self object of a window", Sender::child1, ById(-4), ById(-4), SysClassTself, ById(-3), 0, {"W2"}},
        {"parent object", Sender::child1, ById(-2), ById(-2), SysClassTall, ById(-1), 0, {"W1"}},
        {"parent object of another class", Sender::child1, ById(-2), ById(-2), SysClassTdialog, ById(-1), 0, {}},
        {"class of the parent", Sender::child1, ById(1), ById(0), SysClassTparent, ById(-2), 0, {"W1"}},
        {"sub-class by name", Sender::none, ById(1), ById(0), SysClassTwindow, ByName("pushbutton"), -1, {}},
        {"class none", Sender::none, ById(1), ById(0), SysClassTnone, ById(0), -1, {}},
        {"class children", Sender::none, ById(1), ById(0), SysClassTchildren, ById(0), -1, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ActLog().clear();
        TARGETOBJECTREC *t = NewTarget(row.window, row.object, row.sysClass, row.subclass);
        EXPECT_EQ(Send(row.sender, t, SysMsgThide), row.result);
        EXPECT_EQ(ActLog(), row.log);
        FreeTarget(t);
    }
}

TEST_F(ActRouteTest, SeveralObjectsInOrder)
{
    TARGETOBJECTREC *t = NewTarget(ById(1), {}, SysClassTall);
    t->objectIds = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, 4, sizeof(TARGETIDREC)));
    for (TARGETIDREC id : {ByName("Push"), ById(0), ById(6), ById(-3)})
        MemListInsert(&t->objectIds, MemListMaxEntries, &id);
    EXPECT_EQ(Send(Sender::none, t, SysMsgThide), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Push:s10", "W1", "M1:s10"}));
    FreeTarget(t);
}

TEST_F(ActRouteTest, HandlesFoundByNameAreKeptForTheBaseWindowOnly)
{
    TARGETOBJECTREC *base = NewTarget(ByName("Base"), ByName("Entry", TargetFliteral), SysClassTdialogitem);
    TARGETOBJECTREC *other = NewTarget(ByName("Child2"), ById(0), SysClassTwindow);
    EXPECT_EQ(Send(Sender::none, base, SysMsgThide), RtnOk);
    EXPECT_EQ(Send(Sender::none, other, SysMsgThide), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Entry:s10", "W3"}));
    EXPECT_EQ(base->windowId.status, TargetFname | TargetFhandle);
    EXPECT_EQ(base->windowId.handle, 1);
    EXPECT_STREQ(base->windowId.string, "Base");
    EXPECT_EQ(base->objectId.handle, 5);
    EXPECT_TRUE(base->objectId.status & TargetFhandle);
    EXPECT_EQ(other->windowId.status, TargetFname);
    // A kept handle is checked against the name before it is used.
    base->objectId.handle = 2;
    ActLog().clear();
    EXPECT_EQ(Send(Sender::none, base, SysMsgThide), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Entry:s10"}));
    EXPECT_EQ(base->objectId.handle, 5);
    FreeTarget(base);
    FreeTarget(other);
}

TEST_F(ActRouteTest, KeptParentHandleDoesNotReachAWindowInItsSlot)
{
    TARGETOBJECTREC *t = NewTarget(ByName("Child1"), ById(0), SysClassTwindow);
    EXPECT_EQ(Send(Sender::grand, t, SysMsgThide), RtnOk);
    ASSERT_EQ(t->windowId.handle, 2);  // the sender's parent: kept
    WndDestroyWindow(Window(2));
    ASSERT_EQ(NewWindow("Impostor"), 2);
    ActLog().clear();
    EXPECT_EQ(Send(Sender::grand, t, SysMsgThide), RtnError);
    EXPECT_TRUE(ActLog().empty());
    EXPECT_FALSE(t->windowId.status & TargetFhandle);
    FreeTarget(t);
}

TEST_F(ActRouteTest, CloseReachesEveryChildInHandleOrder)
{
    GuiFakeOnCall("GuiRemoveWindow", [](const GuiFakeCall &c) { ActLog().push_back("gone" + std::to_string(c.window)); });
    TARGETOBJECTREC *t = NewTarget(ById(-3), ById(0), SysClassTwindow);
    EXPECT_EQ(Send(Sender::base, t, SysMsgTnone, nullptr, ActMsgTclose), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"gone4", "gone2", "gone3"}));
    EXPECT_NE(Window(1), nullptr);
    FreeTarget(t);
}

TEST_F(ActRouteTest, WalkSkipsAWindowThatTookTheSlotOfADestroyedOne)
{
    Append(AddHandler(Handlers(2), 0, {"Ping"}), CallC("Recreate", {"\"Child2"}));
    TARGETOBJECTREC *t = NewTarget(ById(-1), ById(0), SysClassTwindow);
    EXPECT_EQ(Send(Sender::none, t, SysMsgTnone, "Ping"), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Base", "Child1", "Grand"}));
    EXPECT_STREQ(Window(3)->name, "New");
    FreeTarget(t);
}

TEST_F(ActRouteTest, WalkGoesOnWhenTheSenderAndItsTargetAreDestroyed)
{
    // Child1 sends "Ping" to every window from its own handler; the base window's handler
    // destroys Child1 and with it the action and target being used.
    ACTONREC *go = AddHandler(Handlers(2), 0, {"Go"});
    Append(go, SendMessage(NewTarget(ById(-1), ById(0), SysClassTwindow), "Ping"));
    Append(AddHandler(Handlers(1), 0, {"Ping"}), CallC("DestroyWindow", {"\"Child1"}));
    TARGETOBJECTREC *t = NewTarget(ByName("Child1"), ById(0), SysClassTwindow);
    EXPECT_EQ(Send(Sender::none, t, SysMsgTnone, "Go"), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Base", "Child2", "Grand"}));
    EXPECT_EQ(Window(2), nullptr);
    FreeTarget(t);
}

TEST_F(ActRouteTest, ObjectWalkStopsWhenItsWindowIsDestroyed)
{
    auto *p = static_cast<DLGITMREC *>(WndGetObjectRecord(Window(1), 0, SysClassTdialogitem, 0, "Push"));
    Append(AddHandler(&p->actionOns, 0, {"Ping"}), CallC("DestroyCurrent"));
    TARGETOBJECTREC *t = NewTarget(ById(1), ById(-1), SysClassTdialogitem);
    EXPECT_EQ(Send(Sender::none, t, SysMsgTnone, "Ping"), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Push"}));
    EXPECT_EQ(Window(1), nullptr);
    FreeTarget(t);
}

TEST_F(ActRouteTest, OtherApplicationsGetARecord)
{
    struct Case {
        const char *name;
        TARGETIDREC app, window, object;
        RtnStatus result;
        std::vector<LONG> numbers;
        Strings texts;
    } cases[] = {
        {"by names", ByName("Other"), ByName("Main"), ByName("Btn"), 0, {0, 0, 0, 3, -1, 0}, {"Other", "Main", "Btn", "Hello", "p 1"}},
        {"by handles", ById(-1), ById(1), ById(0), 0, {-1, 1, 0, 3, -1, 0}, {"(null)", "(null)", "(null)", "Hello", "p 1"}},
        {"parent application", ById(-2), ById(-1), ById(-1), 0, {-2, -1, -1, 3, -1, 0}, {"(null)", "(null)", "(null)", "Hello", "p 1"}},
        {"window children", ById(-1), ById(-3), ById(0), -1, {}, {}},
        {"object by handle", ById(-1), ById(1), ById(5), -1, {}, {}},
        {"application self by name", ByText("Which$", TargetFname | TargetFvalue), ById(1), ById(0), 0,
         {0, 1, 0, 3, -1, 0}, {"Grand", "(null)", "(null)", "Hello", "p 1"}},
    };
    SetGuiText("Which$", "Grand");
    ArgsList params = Args({"p 1"});
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        GuiFakeClearCalls();
        TARGETOBJECTREC *t = NewTarget(c.window, c.object, SysClassTdialogitem);
        t->appId = c.app;
        EXPECT_EQ(ActMessageRouter(nullptr, SysClassTnone, 0, nullptr, t, SysMsgTnone, "Hello", ActMsgTnone, params), c.result);
        if (c.result == RtnOk) {
            ASSERT_EQ(GuiFakeCount("GuiSendMessage"), 1u);
            GuiFakeCall call = GuiFakeCallsOf("GuiSendMessage")[0];
            EXPECT_EQ(call.numbers, c.numbers);
            EXPECT_EQ(call.texts, c.texts);
        } else {
            EXPECT_EQ(GuiFakeCount("GuiSendMessage"), 0u);
        }
        FreeTarget(t);
    }
    // Only system and user messages travel, and the result is the send's.
    GuiFakeClearCalls();
    TARGETOBJECTREC *t = NewTarget(ById(1), ById(0), SysClassTwindow);
    t->appId = ById(-1);
    EXPECT_EQ(ActMessageRouter(nullptr, SysClassTnone, 0, nullptr, t, SysMsgTnone, nullptr, ActMsgTclose, nullptr), RtnError);
    GuiFakeSetResult("GuiSendMessage", RtnError);
    EXPECT_EQ(ActMessageRouter(nullptr, SysClassTnone, 0, nullptr, t, SysMsgThide, nullptr, ActMsgTnone, nullptr), RtnError);
    EXPECT_EQ(GuiFakeCount("GuiSendMessage"), 1u);
    FreeTarget(t);
    MemListFreeFree(params);
}

TEST_F(ActRouteTest, HostCodeAndReceivedRecords)
{
    EXPECT_EQ(ActSendMessage(nullptr, -4, "Child2", 0, SysClassTwindow, 0, nullptr, nullptr, 0, SysMsgThide,
                             nullptr, nullptr),
              RtnOk);
    EXPECT_EQ(ActSendMessage(nullptr, -4, nullptr, 1, SysClassTdialogitem, -1, nullptr, "Entry", 0, SysMsgThide,
                             nullptr, nullptr),
              RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"W3", "Entry:s10"}));
    EXPECT_EQ(ActSendMessage(nullptr, -4, nullptr, 1, SysClassTnone, 0, nullptr, nullptr, 0, SysMsgThide, nullptr,
                             nullptr),
              RtnError);
    EXPECT_EQ(ActSendMessage(nullptr, -4, nullptr, 1, SysClassTwindow, 0, nullptr, nullptr, 0, SysMsgTnone, "",
                             nullptr),
              RtnError);
    EXPECT_EQ(ActSendMessage(nullptr, -4, nullptr, 1, SysClassTwindow, 0, "listbox", nullptr, 0, SysMsgThide,
                             nullptr, nullptr),
              RtnError);

    ActLog().clear();
    EXPECT_EQ(ActReceiveTolmoMessage(nullptr), RtnError);
    ArgsList params = Args({"x"});
    APPMSGREC record{-1, nullptr, -1, nullptr, 0, nullptr, SysClassTwindow, 0, nullptr, SysMsgTnone,
                     const_cast<char *>("Ping"), params};
    EXPECT_EQ(ActReceiveTolmoMessage(&record), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Base", "Child1", "Child2", "Grand"}));
    MemListFreeFree(params);
}
