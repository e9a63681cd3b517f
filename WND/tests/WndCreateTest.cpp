// Window creation: the order of its steps and messages, the stops when a handler destroys
// the window, the single-instance rule, flags, parents, title and size from the dialog,
// focus, pop-ups, and the updates of title, bitmap and background.
#include "ACTPRO.h"
#include "ADMPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "WndTestSupport.h"

namespace {

class WndCreate : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        ActRegisterCFunction("LogContext", logContext, DataTnone);
    }
    // Logs the object context: "ctx:window,class,sub-class,object".
    static void *logContext(ArgsList)
    {
        HandleType w = 0, o = 0;
        SystemClass c = SysClassTnone;
        SubClass s = 0;
        AdmQueryObject(&w, &c, &s, &o);
        TestLog().push_back("ctx:" + std::to_string(w) + "," + std::to_string(c) + "," + std::to_string(s) + "," +
                            std::to_string(o));
        return nullptr;
    }
    static void ExpectContextsBalanced()
    {
        EXPECT_EQ(AdmObjectDepth(), 1);
        EXPECT_EQ(AdmMessageDepth(), 1);
        EXPECT_EQ(AdmActionDepth(), 1);
    }
    // A window template "Main" with a dialog "Dlg", a menu "Mnu" and a pop-up "Pop", each
    // logging create and post-create.
    WNDREC *MainWithObjects()
    {
        WNDREC *w = AddWindowTemplate("Main");
        w->dlgResName = Text("\"Dlg");
        w->mnuResName = Text("\"Mnu");
        w->popResName = Text("\"Pop");
        DLGREC *d = AddDialogTemplate("Dlg");
        MNUREC *m = AddMenuTemplate("Mnu");
        AddMenuTemplate("Pop");
        AddLog(AddHandler(&w->actionOns, ActMsgBit(ActMsgTcreate)), "create:window");
        AddLog(AddHandler(&w->actionOns, ActMsgBit(ActMsgTpostcreate)), "post:window");
        AddLog(AddHandler(&d->actionOns, ActMsgBit(ActMsgTcreate)), "create:dialog");
        AddLog(AddHandler(&d->actionOns, ActMsgBit(ActMsgTpostcreate)), "post:dialog");
        AddLog(AddHandler(&m->actionOns, ActMsgBit(ActMsgTcreate)), "create:menu");
        AddLog(AddHandler(&m->actionOns, ActMsgBit(ActMsgTpostcreate)), "post:menu");
        return w;
    }
};

TEST_F(WndCreate, BuildsThenSendsCreateUpdatesAndPostCreateThenShows)
{
    WNDREC *t = MainWithObjects();
    AddCallC(AddHandler(&t->actionOns, ActMsgBit(ActMsgTcreate)), "LogContext");
    WatchGui({"GuiCreateWindow", "GuiCreatePopup", "GuiModifyWindow", "GuiShowWindow", "GuiSetWindowFocus"});

    HandleType h = Create("Main");
    ASSERT_EQ(h, 1);
    EXPECT_EQ(TestLog(), (Strings{"GuiCreateWindow:1", "GuiCreatePopup:1", "fill:Pop", "create:window", "ctx:1,9,0,1",
                                  "GuiModifyWindow:1", "create:dialog", "fill:Dlg", "create:menu", "fill:Mnu",
                                  "post:window", "post:dialog", "post:menu", "GuiShowWindow:1",
                                  "GuiSetWindowFocus:1"}));
    ExpectContextsBalanced();

    WNDREC *w = WndGetWindowRecord(h, nullptr);
    EXPECT_STREQ(w->name, "Main") << "the template's name when none is given";
    GuiFakeCall built = GuiFakeCallsOf("GuiCreateWindow").front();
    EXPECT_EQ(built.numbers, (std::vector<LONG>{2, 1})) << "menu handle 2, dialog handle 1";
    EXPECT_EQ(WndGetObject(h, SysClassTpopup, 0, "Pop"), 3);
}

TEST_F(WndCreate, ADestroyedWindowEndsCreationWithContextsBalanced)
{
    struct Case {
        const char *where;
        ActMsgType msg;
        bool inDialog;
        Strings log;
    } cases[] = {
        {"window create", ActMsgTcreate, false, {}},
        {"dialog create", ActMsgTcreate, true, {"create:window"}},
        {"dialog post-create", ActMsgTpostcreate, true, {"create:window", "create:dialog", "fill:Dlg", "create:menu",
                                                         "fill:Mnu", "post:window"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        TearDown();
        SetUp();
        WNDREC *t = MainWithObjects();
        ACTONREC **chain = c.inDialog ? &DlgTemplateListHead[1]->actionOns : &t->actionOns;
        // The destroying handler goes first; the logging ones after it never run.
        auto *first = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
        first->actMsgMask = ActMsgBit(c.msg);
        first->next = *chain;
        *chain = first;
        AddCallC(first, "DestroySelf");
        AddLog(first, "after-destroy");
        TestLog().erase(TestLog().begin(), TestLog().end());
        // Only the messages: the pop-up's fill comes before them all.
        EXPECT_EQ(Create("Main"), 0);
        Strings log = TestLog();
        std::erase(log, "fill:Pop");
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(GuiFakeCount("GuiShowWindow"), 0u);
        EXPECT_EQ(GuiFakeCount("GuiRemoveWindow"), 1u);
        EXPECT_EQ(WndGetWindowRecord(1, nullptr), nullptr);
        ExpectContextsBalanced();
    }
}

TEST_F(WndCreate, ANameWithoutMultipleInstancesIsOnlyFocusedAgain)
{
    AddWindowTemplate("DemoBase");
    AddWindowTemplate("Many", WndFmultipleinstance);
    AddWindowTemplate("Quiet", WndFnofocus);
    ASSERT_EQ(Create("DemoBase"), 1);
    GuiFakeClearCalls();
    EXPECT_EQ(Create("DemoBase"), 1);
    EXPECT_EQ(GuiFakeTrace(), Strings{"GuiSetWindowFocus:1"});

    EXPECT_EQ(Create("Many"), 2);
    EXPECT_EQ(Create("Many"), 3);
    EXPECT_EQ(Create("DemoBase", 0, 0, "Other"), 4) << "another instance name";

    ASSERT_EQ(Create("Quiet"), 5);
    GuiFakeClearCalls();
    EXPECT_EQ(Create("Quiet"), 5);
    EXPECT_TRUE(GuiFakeTrace().empty()) << "a window that takes no focus is not focused";
}

TEST_F(WndCreate, AnExistingWindowThatClosesWhenFocusedGivesNoHandle)
{
    AddWindowTemplate("DemoBase");
    ASSERT_EQ(Create("DemoBase"), 1);
    GuiFakeOnCall("GuiSetWindowFocus", [](const GuiFakeCall &) {
        if (WNDREC *w = WndGetWindowRecord(1, nullptr))
            WndDestroyWindow(w);
    });
    EXPECT_EQ(Create("DemoBase"), HandleTnone);
    GuiFakeOnCall("GuiSetWindowFocus", nullptr);
    EXPECT_EQ(WndGetWindowRecord(1, nullptr), nullptr);
    EXPECT_EQ(Create("DemoBase"), 1) << "made anew";
}

TEST_F(WndCreate, AFailedPresentationSideLeavesNoWindow)
{
    WNDREC *t = MainWithObjects();
    (void)t;
    GuiFakeSetResult("GuiCreateWindow", RtnError);
    EXPECT_EQ(Create("Main"), 0);
    EXPECT_TRUE(TestLog().empty()) << "no message reaches a window that was never built";
    EXPECT_EQ(GuiFakeCount("GuiCreatePopup"), 0u);
    EXPECT_EQ(WndGetNextWindow(0), 0);
    GuiFakeReset();
    EXPECT_EQ(Create("Main"), 1) << "the slot is free again";
}

TEST_F(WndCreate, FlagsGivenReplaceTheirCounterpartsOfTheTemplate)
{
    struct Case {
        WndFlags inherited, given, result;
    } cases[] = {
        {WndFparentowned | WndFmoveable, WndFbaseowned, WndFbaseowned | WndFmoveable},
        {WndFbaseowned, WndFparentowned, WndFparentowned},
        {WndFmaximized | WndFtitlebar, WndFminimized, WndFminimized | WndFtitlebar},
        {WndFparentowned | WndFminimized, WndFmaximized, WndFparentowned | WndFmaximized},
        {WndFbaseowned | WndFmaximized, WndFhidden, WndFbaseowned | WndFmaximized | WndFhidden},
    };
    int i = 0;
    for (const Case &c : cases) {
        std::string name = "F" + std::to_string(i++);
        SCOPED_TRACE(name);
        AddWindowTemplate(name.c_str(), c.inherited);
        WNDREC *w = WndGetWindowRecord(Create(name.c_str(), 0, c.given), nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->flags, c.result);
    }
}

TEST_F(WndCreate, ParentIsTheGivenWindowElseTheCurrentObject)
{
    WNDREC *t = AddWindowTemplate("Top", WndFmultipleinstance);
    AddCallC(AddHandler(&t->actionOns, ActMsgBit(ActMsgTenter)), "Create", {"Kid"});
    AddWindowTemplate("Kid", WndFmultipleinstance);
    HandleType top = Create("Top", 0, 0, "TopName");
    ASSERT_EQ(top, 1);
    EXPECT_EQ(WndGetWindowRecord(top, nullptr)->parent.window, 0) << "no current object outside routing";

    HandleType byHandle = Create("Kid", top);
    HandleType byName = WndCreateWindow(nullptr, "Kid", "\"TopName", 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, 0);
    EXPECT_EQ(WndGetWindowRecord(byHandle, nullptr)->parent.window, top);
    EXPECT_EQ(WndGetWindowRecord(byName, nullptr)->parent.window, top);
    EXPECT_EQ(WndGetWindowRecord(byName, nullptr)->parent.sysClass, SysClassTwindow);

    WndWindowActMsgRouter(WndGetWindowRecord(top, nullptr), ActMsgTenter, nullptr);
    WNDREC *made = WndGetWindowRecord(4, nullptr);
    ASSERT_NE(made, nullptr) << "created by the enter handler";
    EXPECT_EQ(made->parent.window, top);
    EXPECT_EQ(made->parent.sysClass, SysClassTwindow);
    EXPECT_EQ(made->parent.object, top) << "the window's own object context";
}

TEST_F(WndCreate, DialogGivesItsSizeAndTitleUnlessATitleIsGiven)
{
    WNDREC *t = AddWindowTemplate("W", WndFmultipleinstance);
    t->dlgResName = Text("\"Dlg");
    t->title = Text("\"Own title");
    DLGREC *d = AddDialogTemplate("Dlg");
    d->title = Text("\"Dialog title");
    d->flags = DlgFoverridesize;
    d->cx = 220;
    d->cy = 80;

    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cx, 220);
    EXPECT_EQ(w->cy, 80);
    EXPECT_STREQ(w->title, "\"Dialog title");

    HandleType given = WndCreateWindow(nullptr, "W", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       "Cost in $", 0);
    WNDREC *g = WndGetWindowRecord(given, nullptr);
    ASSERT_NE(g, nullptr);
    GuiFakeCall update = GuiFakeCallsOf("GuiModifyWindow").back();
    EXPECT_EQ(update.texts, Strings{"Cost in $"}) << "a given title is text, never a variable name";

    d->flags = 0;
    WNDREC *plain = WndGetWindowRecord(Create("W"), nullptr);
    EXPECT_EQ(plain->cx, 100) << "without the flag the window keeps its own size";
}

TEST_F(WndCreate, HiddenWindowsAreNotShownAndFocusEndsOnTheLastChild)
{
    AddWindowTemplate("Hidden", WndFhidden);
    Create("Hidden");
    EXPECT_EQ(GuiFakeCount("GuiShowWindow"), 0u);
    EXPECT_EQ(GuiFakeCount("GuiSetWindowFocus"), 0u);

    // A window whose create handler opens two children: it gets the focus, then the last child.
    WNDREC *t = AddWindowTemplate("Parent");
    ACTONREC *create = AddHandler(&t->actionOns, ActMsgBit(ActMsgTcreate));
    AddCallC(create, "Create", {"Kid"});
    AddCallC(create, "Create", {"Kid"});
    AddWindowTemplate("Kid", WndFmultipleinstance | WndFnofocus);
    GuiFakeClearCalls();
    HandleType parent = Create("Parent");
    ASSERT_EQ(parent, 2);
    std::vector<GuiFakeCall> focus = GuiFakeCallsOf("GuiSetWindowFocus");
    ASSERT_EQ(focus.size(), 1u) << "a child with WndFnofocus does not take it";
    EXPECT_EQ(focus[0].window, parent);

    AddWindowTemplate("Kid2", WndFmultipleinstance);
    WNDREC *t2 = AddWindowTemplate("Parent2");
    AddCallC(AddHandler(&t2->actionOns, ActMsgBit(ActMsgTcreate)), "Create", {"Kid2"});
    GuiFakeClearCalls();
    HandleType p2 = Create("Parent2");
    std::vector<HandleType> order;
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiSetWindowFocus"))
        order.push_back(c.window);
    EXPECT_EQ(order, (std::vector<HandleType>{static_cast<HandleType>(p2 + 1), p2, static_cast<HandleType>(p2 + 1)}));

    // A minimized window is not focused, unless it is the base window.
    AddWindowTemplate("Small", WndFminimized | WndFmultipleinstance);
    GuiFakeClearCalls();
    Create("Small");
    EXPECT_EQ(GuiFakeCount("GuiShowWindow"), 1u);
    EXPECT_EQ(GuiFakeCount("GuiSetWindowFocus"), 0u);
}

TEST_F(WndCreate, APopupIsInstalledOnce)
{
    AddWindowTemplate("W");
    AddMenuTemplate("Pop");
    HandleType w = Create("W");
    EXPECT_EQ(WndInstallPopup(nullptr, 0, "Pop", nullptr), 0) << "no window given";
    EXPECT_EQ(WndInstallPopup("W", 0, nullptr, nullptr), 0) << "no pop-up given";
    EXPECT_EQ(WndInstallPopup("W", 0, "Nope", nullptr), 0);
    HandleType first = WndInstallPopup("W", 0, "Pop", nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(WndInstallPopup(nullptr, w, "Pop", nullptr), first);
    EXPECT_EQ(GuiFakeCount("GuiCreatePopup"), 1u);
    EXPECT_EQ(TestLog(), Strings{"fill:Pop"});
}

TEST_F(WndCreate, BackgroundResolvesFromItsColourSetting)
{
    ASSERT_EQ(AdmModifyTolmoColor(TolmoPropTwindowbkg, 0x102030), RtnOk);
    LONG value = 0x123456;
    ASSERT_EQ(VarModifyGuiVariable("Red%", nullptr, DataTlong, &value), RtnOk);
    struct Case {
        const char *what;
        bool hasColor;
        const char *color, *red, *green, *blue;
        LONG rgbBefore;
        BOOL first;
        LONG background;
    } cases[] = {
        {"no setting, first update: framework colour", false, nullptr, nullptr, nullptr, nullptr, 0, 1, 0x102030},
        {"no setting, refresh: unchanged", false, nullptr, nullptr, nullptr, nullptr, 0, 0, -1},
        {"whole value", true, "4660", nullptr, nullptr, nullptr, 0x777777, 0, 4660},
        {"whole value that does not evaluate", true, "Nothing%", nullptr, nullptr, nullptr, 0x777777, 0, -1},
        {"components over the last colour", true, nullptr, "\"255", nullptr, "\"1", 0x00AB00, 0, 0xFFAB01},
        {"low byte of a component", true, nullptr, nullptr, "\"511", nullptr, 0x000000, 1, 0x00FF00},
        {"a component that does not evaluate keeps its byte", true, nullptr, "Nothing%", "Red%", nullptr, 0xAA0000,
         0, 0xAA5600},
        {"constants only", true, nullptr, nullptr, nullptr, nullptr, 0x010203, 0, 0x010203},
    };
    AddWindowTemplate("W");
    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hasColor) {
            w->color = static_cast<COLORREC *>(MemCalloc(1, sizeof(COLORREC)));
            w->color->color = c.color ? Text(c.color) : nullptr;
            w->color->red = c.red ? Text(c.red) : nullptr;
            w->color->green = c.green ? Text(c.green) : nullptr;
            w->color->blue = c.blue ? Text(c.blue) : nullptr;
            w->color->rgb = c.rgbBefore;
        }
        LONG fg = 0, bg = 0, border = 0;
        ASSERT_EQ(WndGetWindowColor(c.first, w, &fg, &bg, &border), RtnOk);
        EXPECT_EQ(fg, -1);
        EXPECT_EQ(border, -1);
        EXPECT_EQ(bg, c.background);
        if (c.hasColor) {
            if (c.background != -1) {
                EXPECT_EQ(w->color->rgb, c.background) << "remembered as the last colour";
            }
            MemFree(w->color->color);
            MemFree(w->color->red);
            MemFree(w->color->green);
            MemFree(w->color->blue);
            MemFree(w->color);
            w->color = nullptr;
        }
    }
}

TEST_F(WndCreate, RefreshReadsTitleAndBitmapAgain)
{
    const char *first = "First";
    ASSERT_EQ(VarModifyGuiVariable("Title$", nullptr, DataTchararray, first), RtnOk);
    ASSERT_EQ(VarModifyGuiVariable("File$", nullptr, DataTchararray, "a.bmp"), RtnOk);
    WNDREC *t = AddWindowTemplate("W");
    t->title = Text("Title$");
    t->bitmap = static_cast<BITMAPIDREC *>(MemCalloc(1, sizeof(BITMAPIDREC)));
    t->bitmap->value = Text("File$");
    WNDREC *w = WndGetWindowRecord(Create("W"), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->bitmap->name, "a.bmp");
    GuiFakeCall update = GuiFakeCallsOf("GuiModifyWindow").back();
    EXPECT_EQ(update.texts, Strings{"First"});
    EXPECT_EQ(update.numbers, std::vector<LONG>{ColorTdefault}) << "the framework colour starts as the default";

    ASSERT_EQ(VarModifyGuiVariable("Title$", nullptr, DataTchararray, "Second"), RtnOk);
    ASSERT_EQ(VarModifyGuiVariable("File$", nullptr, DataTchararray, "b.bmp"), RtnOk);
    EXPECT_EQ(WndWindowSysMsgRouter(w, SysMsgTrefresh, nullptr), RtnOk);
    update = GuiFakeCallsOf("GuiModifyWindow").back();
    EXPECT_EQ(update.texts, Strings{"Second"});
    EXPECT_EQ(update.numbers, std::vector<LONG>{-1});
    EXPECT_STREQ(w->bitmap->name, "b.bmp");

    VarFreeGuiVariable("Title$");
    WndWindowActMsgRouter(w, ActMsgTrefresh, nullptr);
    EXPECT_EQ(GuiFakeCallsOf("GuiModifyWindow").back().texts, Strings{"(null)"}) << "a title that does not evaluate";
}

}  // namespace
