// Window message routing: which handlers and actions run, what a handler that destroys
// its window stops, the close cascade, the depth limit, contexts, system messages,
// pop-ups and properties.
#include "ACTPRO.h"
#include "ADMPRO.h"
#include "MEMPRO.h"
#include "TestSupport.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "WndTestSupport.h"

namespace {

class WndRoute : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        ActRegisterCFunction("LogMessage", logMessage, DataTnone);
    }
    // Logs the message and action contexts: "msg:<user message or ->,<action message>,<action>".
    static void *logMessage(ArgsList)
    {
        const char *user = nullptr;
        ActMsgType msg = ActMsgTnone;
        ArgsList params = nullptr;
        ActType action = ActTnone;
        AdmQueryMessage(&user, &msg, &params);
        AdmQueryAction(&action);
        TestLog().push_back(std::string("msg:") + (user ? user : "-") + "," + std::to_string(msg) + "," +
                            std::to_string(action) + "," + std::to_string(MemListCount(params)));
        return nullptr;
    }
    static void ExpectContextsBalanced()
    {
        EXPECT_EQ(AdmObjectDepth(), 1);
        EXPECT_EQ(AdmMessageDepth(), 1);
        EXPECT_EQ(AdmActionDepth(), 1);
    }
};

TEST_F(WndRoute, HandlersAndActionsRunByMaskNameAndCondition)
{
    WNDREC *t = AddWindowTemplate("W");
    ACTONREC *h1 = AddHandler(&t->actionOns, ActMsgBit(ActMsgTenter));
    AddLog(h1, "h1a");
    AddLog(h1, "h1b", Condition(false));
    AddLog(h1, "h1c", Condition(true));
    AddLog(AddHandler(&t->actionOns, ActMsgBit(ActMsgTenter), {}, Condition(false)), "h2");
    AddLog(AddHandler(&t->actionOns, ActMsgBit(ActMsgTselect) | ActMsgBit(ActMsgTenter), {}, Condition(true)), "h3");
    AddLog(AddHandler(&t->actionOns, 0, {"Go", "Stop"}), "h4");
    AddLog(AddHandler(&t->actionOns, ActMsgBit(ActMsgTclose), {"go"}), "h5");
    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    ASSERT_NE(w, nullptr);

    struct Case {
        const char *what;
        ActMsgType actMsg;
        const char *userMsg;
        Strings ran;
    } cases[] = {
        {"enter", ActMsgTenter, nullptr, {"h1a", "h1c", "h3"}},
        {"33 selects by bit 33 mod 32", static_cast<ActMsgType>(32 + ActMsgTenter), nullptr, {"h1a", "h1c", "h3"}},
        {"select", ActMsgTselect, nullptr, {"h3"}},
        {"a message no mask has", ActMsgTsize, nullptr, {}},
        {"user message by name", ActMsgTnone, "Go", {"h4"}},
        {"second name of a list", ActMsgTnone, "Stop", {"h4"}},
        {"names compare with case", ActMsgTnone, "go", {"h5"}},
        {"a user message no handler names", ActMsgTnone, "Nobody", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestLog().clear();
        EXPECT_EQ(WndWindowMessageRouter(w, SysMsgTnone, c.userMsg, c.actMsg, nullptr), RtnOk);
        EXPECT_EQ(TestLog(), c.ran);
        ExpectContextsBalanced();
    }
    EXPECT_EQ(WndWindowMessageRouter(w, SysMsgTnone, nullptr, ActMsgTnone, nullptr), RtnError) << "no message";
    EXPECT_EQ(WndWindowMessageRouter(nullptr, SysMsgTnone, nullptr, ActMsgTenter, nullptr), RtnError);
    EXPECT_EQ(WndWindowActMsgRouter(nullptr, ActMsgTenter, nullptr), RtnOk);
    EXPECT_EQ(WndWindowUserMsgRouter(nullptr, "Go", nullptr), RtnOk);
    EXPECT_EQ(WndWindowSysMsgRouter(nullptr, SysMsgTshow, nullptr), RtnOk);
}

TEST_F(WndRoute, ActionsSeeTheirMessageAndActionContexts)
{
    WNDREC *t = AddWindowTemplate("W");
    AddCallC(AddHandler(&t->actionOns, ActMsgBit(ActMsgTenter), {"Ping"}), "LogMessage");
    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    ArgsList params = MakeArgs({"p0", "p1"});
    WndWindowUserMsgRouter(w, "Ping", params);
    WndWindowActMsgRouter(w, ActMsgTenter, nullptr);
    MemListFreeFree(params);
    EXPECT_EQ(TestLog(), (Strings{"msg:Ping,0,1,2", "msg:-,1,1,0"}));
    ExpectContextsBalanced();
}

TEST_F(WndRoute, AHandlerThatDestroysItsWindowStopsTheRoute)
{
    WNDREC *t = AddWindowTemplate("W");
    ACTONREC *close = AddHandler(&t->actionOns, ActMsgBit(ActMsgTclose));
    AddLog(close, "before");
    AddCallC(close, "DestroySelf");
    AddLog(close, "after");
    AddLog(AddHandler(&t->actionOns, ActMsgBit(ActMsgTclose)), "next handler");
    HandleType h = Create("W");
    GuiFakeClearCalls();

    EXPECT_EQ(WndWindowActMsgRouter(WndGetWindowRecord(h, nullptr), ActMsgTclose, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), Strings{"before"});
    EXPECT_EQ(GuiFakeCount("GuiRemoveWindow"), 1u) << "the built-in close does not run again";
    EXPECT_EQ(WndGetWindowRecord(h, nullptr), nullptr);
    ExpectContextsBalanced();
}

TEST_F(WndRoute, AWindowRecreatedInItsOwnSlotGetsNothingOfTheOldRoute)
{
    // The close handler destroys its window and creates one of the same template, which
    // takes the same slot: the rest of the old window's route must not reach it.
    WNDREC *t = AddWindowTemplate("W");
    ACTONREC *close = AddHandler(&t->actionOns, ActMsgBit(ActMsgTclose));
    AddCallC(close, "Recreate", {"W"});
    AddLog(close, "after");
    AddLog(AddHandler(&t->actionOns, ActMsgBit(ActMsgTclose)), "next handler");
    HandleType h = Create("W");
    WNDREC *old = WndGetWindowRecord(h, nullptr);
    const WNDLIVEREC oldToken = WndQueryLive(old);

    EXPECT_EQ(WndWindowActMsgRouter(old, ActMsgTclose, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), Strings{"recreated:1"});
    WNDREC *now = WndGetWindowRecord(h, nullptr);
    ASSERT_NE(now, nullptr) << "the built-in close did not take the new window";
    EXPECT_FALSE(WndIsLive(oldToken));
    EXPECT_TRUE(WndIsLive(WndQueryLive(now)));
    ExpectContextsBalanced();
}

TEST_F(WndRoute, CloseReachesDialogMenuPopupAndChildrenBeforeTheWindowGoes)
{
    WNDREC *t = AddWindowTemplate("Main");
    t->dlgResName = Text("\"Dlg");
    t->mnuResName = Text("\"Mnu");
    t->popResName = Text("\"Pop");
    AddLog(AddHandler(&t->actionOns, ActMsgBit(ActMsgTclose)), "window");
    AddLog(AddHandler(&AddDialogTemplate("Dlg")->actionOns, ActMsgBit(ActMsgTclose)), "dialog");
    AddLog(AddHandler(&AddMenuTemplate("Mnu")->actionOns, ActMsgBit(ActMsgTclose)), "menu");
    AddLog(AddHandler(&AddMenuTemplate("Pop")->actionOns, ActMsgBit(ActMsgTclose)), "popup");
    WNDREC *kid = AddWindowTemplate("Kid", WndFmultipleinstance);
    AddCallC(AddHandler(&kid->actionOns, ActMsgBit(ActMsgTclose)), "LogContext2");
    ActRegisterCFunction("LogContext2", [](ArgsList) -> void * {
        HandleType w = 0;
        AdmQueryObject(&w, nullptr, nullptr, nullptr);
        TestLog().push_back("child " + std::to_string(w));
        return nullptr;
    }, DataTnone);

    HandleType main = Create("Main");
    HandleType k1 = Create("Kid", main);
    HandleType k2 = Create("Kid", main);
    AddWindowTemplate("Stranger");
    HandleType stranger = Create("Stranger");
    TestLog().clear();
    WatchGui({"GuiRemoveWindow"});

    EXPECT_EQ(WndWindowSysMsgRouter(WndGetWindowRecord(main, nullptr), SysMsgTclose, nullptr), RtnOk);
    EXPECT_EQ(TestLog(), (Strings{"window", "dialog", "menu", "popup", "child " + std::to_string(k1),
                                  "GuiRemoveWindow:" + std::to_string(k1), "child " + std::to_string(k2),
                                  "GuiRemoveWindow:" + std::to_string(k2), "GuiRemoveWindow:1"}));
    EXPECT_EQ(WndGetNextWindow(0), stranger);
    ExpectContextsBalanced();
}

TEST_F(WndRoute, AChildThatDestroysItsParentEndsTheCascade)
{
    WNDREC *t = AddWindowTemplate("Main");
    AddLog(AddHandler(&t->actionOns, ActMsgBit(ActMsgTclose)), "window");
    WNDREC *kid = AddWindowTemplate("Kid", WndFmultipleinstance);
    ActRegisterCFunction("DestroyParent", [](ArgsList) -> void * {
        HandleType w = 0;
        AdmQueryObject(&w, nullptr, nullptr, nullptr);
        WNDREC *child = WndGetWindowRecord(w, nullptr);
        WndDestroyWindow(WndGetWindowRecord(child->parent.window, nullptr));
        return nullptr;
    }, DataTnone);
    AddCallC(AddHandler(&kid->actionOns, ActMsgBit(ActMsgTclose)), "DestroyParent");
    HandleType main = Create("Main");
    Create("Kid", main);
    HandleType k2 = Create("Kid", main);
    GuiFakeClearCalls();

    WndWindowActMsgRouter(WndGetWindowRecord(main, nullptr), ActMsgTclose, nullptr);
    EXPECT_EQ(GuiFakeCount("GuiRemoveWindow"), 2u) << "the parent and the first child, each once";
    EXPECT_EQ(WndGetWindowRecord(main, nullptr), nullptr);
    EXPECT_NE(WndGetWindowRecord(k2, nullptr), nullptr) << "the cascade stopped with its window";
    ExpectContextsBalanced();
}

TEST_F(WndRoute, RoutingThatTriggersItselfEndsWithOneError)
{
    struct Case {
        const char *what;
        int sendsPerHandler;
    } cases[] = {{"once", 1}, {"twice (would double at every level)", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        WNDREC *t = AddWindowTemplate("Echo");
        ACTONREC *h = AddHandler(&t->actionOns, 0, {"Again"});
        for (int i = 0; i < c.sendsPerHandler; ++i)
            AddSendToSelf(h, "Again");
        AddLog(h, "returned");
        WNDREC *w = WndGetWindowRecord(Create("Echo"), nullptr);
        ASSERT_NE(w, nullptr);

        EXPECT_EQ(WndWindowUserMsgRouter(w, "Again", nullptr), RtnOk);
        ASSERT_EQ(TestErrors().size(), 1u);
        EXPECT_EQ(TestErrors()[0].severity, AdmSevSerious);
        EXPECT_TRUE(TestLog().empty()) << "the abandoned message runs nothing more";
        ExpectContextsBalanced();

        // The next message routes normally again.
        TestClearErrors();
        AddLog(AddHandler(&w->actionOns, ActMsgBit(ActMsgTenter)), "enter");
        EXPECT_EQ(WndWindowActMsgRouter(w, ActMsgTenter, nullptr), RtnOk);
        EXPECT_EQ(TestLog(), Strings{"enter"});
        EXPECT_TRUE(TestErrors().empty());
    }
}

TEST_F(WndRoute, SystemMessagesBecomeWindowOperations)
{
    struct Case {
        SysMsgType msg;
        Strings params;
        Strings calls;
    } cases[] = {
        {SysMsgTminimize, {}, {"GuiMinimizeWindow:1"}},
        {SysMsgTmaximize, {}, {"GuiMaximizeWindow:1"}},
        {SysMsgTrestore, {}, {"GuiRestoreWindow:1"}},
        {SysMsgTsetfocus, {}, {"GuiSetWindowFocus:1"}},
        {SysMsgTdisable, {}, {"GuiDisableWindow:1"}},
        {SysMsgTenable, {}, {"GuiEnableWindow:1"}},
        {SysMsgThide, {}, {"GuiHideWindow:1"}},
        {SysMsgTshow, {}, {"GuiShowWindow:1"}},
        {SysMsgTsetposition, {"10", "20"}, {"GuiSetWindowPosition:1"}},
        {SysMsgTsetposition, {"10"}, {}},
        {SysMsgTsetsize, {"30", "40", "extra"}, {"GuiSetWindowSize:1"}},
        // Parameters are read strictly, as dialog items read them.
        {SysMsgTsetposition, {"abc", "20"}, {}},
        {SysMsgTsetposition, {"12abc", "20"}, {}},
        {SysMsgTsetsize, {"30", ""}, {}},
        {SysMsgTsetsize, {"30", "4.5"}, {}},
        {SysMsgTsetsize, {" 30 ", "+40"}, {"GuiSetWindowSize:1"}},
        {SysMsgTrefresh, {}, {"GuiModifyWindow:1"}},
        {SysMsgThelp, {}, {}},
        {SysMsgTtilechildren, {}, {}},
        {SysMsgTcascadechildren, {}, {}},
        {SysMsgTsetcheck, {}, {}},
    };
    AddWindowTemplate("W");
    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.msg);
        GuiFakeClearCalls();
        ArgsList params = c.params.empty() ? nullptr : MakeArgs(c.params);
        EXPECT_EQ(WndWindowMessageRouter(w, c.msg, nullptr, ActMsgTnone, params), RtnOk);
        MemListFreeFree(params);
        EXPECT_EQ(GuiFakeTrace(), c.calls);
    }
    GuiFakeClearCalls();
    ArgsList params = MakeArgs({"-5", "7"});
    WndWindowSysMsgRouter(w, SysMsgTsetposition, params);
    MemListFreeFree(params);
    EXPECT_EQ(GuiFakeCallsOf("GuiSetWindowPosition").at(0).numbers, (std::vector<LONG>{-5, 7}));

    w->help = static_cast<HELPIDREC *>(MemCalloc(1, sizeof(HELPIDREC)));
    w->help->name = Text("Panel");
    GuiFakeClearCalls();
    WndWindowSysMsgRouter(w, SysMsgThelp, nullptr);
    EXPECT_EQ(GuiFakeTrace(), Strings{"GuiInvokeHelp:1"});
}

TEST_F(WndRoute, APopupOpensAtThePointerOnlyForThePopupMessage)
{
    WNDREC *t = AddWindowTemplate("W");
    AddInvokePopup(AddHandler(&t->actionOns, ActMsgBit(ActMsgTpopup) | ActMsgBit(ActMsgTenter)), "Menu");
    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    WndWindowActMsgRouter(w, ActMsgTpopup, nullptr);
    WndWindowActMsgRouter(w, ActMsgTenter, nullptr);
    std::vector<GuiFakeCall> shown = GuiFakeCallsOf("GuiInvokePopup");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].numbers, (std::vector<LONG>{1, 0, 0, 1}));
    EXPECT_EQ(shown[0].texts, Strings{"Menu"});
    EXPECT_EQ(shown[1].numbers, (std::vector<LONG>{1, 0, 0, 0})) << "centre of the client";
}

TEST_F(WndRoute, PropertiesOfAWindow)
{
    AddWindowTemplate("Parent");
    WNDREC *t = AddWindowTemplate("Tmpl");
    t->title = Text("\"The title");
    HandleType parent = Create("Parent");
    ArgsList args = MakeArgs({"zero", "one", "two"});
    HandleType h = WndCreateWindow("Inst", "Tmpl", nullptr, parent, nullptr, nullptr, nullptr, nullptr, nullptr, args,
                                   nullptr, 0);
    MemListFreeFree(args);
    WNDREC *w = WndGetWindowRecord(h, nullptr);
    ASSERT_NE(w, nullptr);
    w->system = 4711;
    GuiFakeSetOutputs("GuiQueryWindowSize", {120, 90});
    GuiFakeSetOutputs("GuiQueryWindowPosition", {5, 6});
    GuiFakeSetOutputs("GuiQueryWindowColor", {0xABCDEF});

    struct Case {
        PropType code;
        SHORT index;
        RtnStatus result;
        const char *value;
    } cases[] = {
        {ObjPropTargument, 1, RtnOk, "one"},
        {ObjPropTargument, 3, RtnOk, ""},
        {ObjPropTargument, -1, RtnOk, ""},
        {ObjPropTlabel, 0, RtnOk, "The title"},
        {ObjPropTname, 0, RtnOk, "Inst"},
        {ObjPropTsubclass, 0, RtnOk, "0"},
        {ObjPropTsystemclass, 0, RtnOk, "9"},
        {ObjPropThandle, 0, RtnOk, "2"},
        {ObjPropTwindowhandle, 0, RtnOk, "2"},
        {ObjPropTparentwindowhandle, 0, RtnOk, "1"},
        {ObjPropTresourceid, 0, RtnOk, "Tmpl"},
        {ObjPropTwidth, 0, RtnOk, "120"},
        {ObjPropTheight, 0, RtnOk, "90"},
        {ObjPropTxposition, 0, RtnOk, "5"},
        {ObjPropTyposition, 0, RtnOk, "6"},
        {ObjPropTbackgroundcolor, 0, RtnOk, "11259375"},
        {ObjPropTsystem, 0, RtnOk, "4711"},
        {ObjPropTcount, 0, RtnError, nullptr},
        {ObjPropTforegroundcolor, 0, RtnError, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        char value[64] = "unchanged";
        EXPECT_EQ(WndWindowPropHandler(w, c.code, c.index, c.index, nullptr, DataTchararray, value, nullptr,
                                       sizeof value),
                  c.result);
        if (c.value) {
            EXPECT_STREQ(value, c.value);
        }
    }

    String *list = nullptr;
    ASSERT_EQ(WndWindowPropHandler(w, ObjPropTargument, 1, 9999, nullptr, DataTstring, nullptr,
                                   reinterpret_cast<void **>(&list), 0),
              RtnOk);
    ASSERT_EQ(MemListCount(list), 2);
    EXPECT_STREQ(list[0], "one");
    EXPECT_STREQ(list[1], "two");
    MemListFreeFree(list);
    ASSERT_EQ(WndWindowPropHandler(w, ObjPropTargument, 5, 9, nullptr, DataTstring, nullptr,
                                   reinterpret_cast<void **>(&list), 0),
              RtnOk);
    EXPECT_EQ(MemListCount(list), 0);
    MemListFreeFree(list);
}

}  // namespace
