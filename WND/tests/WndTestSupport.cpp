// WndTestSupport.cpp: the window tests' fixture, builders and stand-in classes.
#include "WndTestSupport.h"

#include <cstring>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "DBGPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "TestSupport.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

template <class T>
T *newRecord()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

template <class T>
void appendTemplate(T ***registry, T *record)
{
    MemListInsert(registry, MemListMaxEntries, &record);
}

template <class T>
void appendToChain(T **chain, T *record)
{
    while (*chain)
        chain = &(*chain)->next;
    *chain = record;
}

std::string literal(const std::string &text) { return "\"" + text; }

ACTREC *appendAction(ACTONREC *handler, ActType type, EXPRREC *condition)
{
    auto *a = newRecord<ACTREC>();
    a->type = type;
    a->conditional = condition;
    appendToChain(&handler->actions, a);
    return a;
}

// ---- C functions the handlers call ---------------------------------------------------------

std::string joined(ArgsList args)
{
    std::string text;
    for (MemIndex i = 0; i < MemListCount(args); ++i)
        text += (i ? "," : "") + std::string(args[i] ? args[i] : "");
    return text;
}

WNDREC *currentWindow()
{
    HandleType window = 0;
    AdmQueryObject(&window, nullptr, nullptr, nullptr);
    return WndGetWindowRecord(window, nullptr);
}

void *logFunction(ArgsList args)
{
    TestLog().push_back(joined(args));
    return nullptr;
}

void *destroySelf(ArgsList)
{
    WndDestroyWindow(currentWindow());
    return nullptr;
}

void *recreate(ArgsList args)
{
    WndDestroyWindow(currentWindow());
    HandleType h = MemListCount(args) ? Create(args[0]) : 0;
    TestLog().push_back("recreated:" + std::to_string(h));
    return nullptr;
}

void *createChild(ArgsList args)
{
    if (MemListCount(args))
        WndCreateWindow(nullptr, args[0], nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    return nullptr;
}

// ---- Stand-in classes for dialogs, menus and pop-up menus ----------------------------------

template <class Record>
OBJIDREC identifyObject(const void *record)
{
    const auto *r = static_cast<const Record *>(record);
    return {r->owner ? r->owner->handle : HandleTnone, r->sysClass, SubClassTnone, r->handle};
}

template <class Record>
WNDREC *ownerOf(const void *record)
{
    return static_cast<const Record *>(record)->owner;
}

template <class Record>
ACTONREC *handlersOf(const void *record)
{
    return static_cast<const Record *>(record)->actionOns;
}

template <class Record>
RtnStatus objectAction(void *record, ACTREC *action, ArgsList params)
{
    auto *r = static_cast<Record *>(record);
    if (action->type != ActTsendmessage)
        return ActDefaultActionHandler(action, params);
    return ActMessageRouter(r->owner, r->sysClass, SubClassTall, r, action->u.sendMsg.target, action->u.sendMsg.sysMsg,
                            action->u.sendMsg.userMsg, ActMsgTnone, nullptr);
}

template <class Record>
RtnStatus logFill(void *record)
{
    TestLog().push_back(std::string("fill:") + static_cast<Record *>(record)->resName);
    return RtnOk;
}

template <class Record>
constexpr WNDROUTECLASS standInClass(SystemClass monitorClass)
{
    return {
        .monitorClass = monitorClass,
        .nullRecord = RtnOk,
        .noMessage = RtnOk,
        .nullUserRecord = RtnOk,
        .identify = identifyObject<Record>,
        .owner = ownerOf<Record>,
        .handlers = handlersOf<Record>,
        .firstChild = nullptr,
        .nextChild = nullptr,
        .storeVariable = nullptr,
        .actionHandler = objectAction<Record>,
        .actMsgHandler = [](void *, ActMsgType m, ArgsList p) { return ActDefaultActMsgHandler(m, p); },
        .sysMsgHandler = [](void *, SysMsgType m, ArgsList p) { return ActDefaultSysMsgHandler(m, p); },
        .firstUpdate = logFill<Record>,
    };
}

constexpr WNDROUTECLASS dialogClass = standInClass<DLGREC>(SysClassTdialog);
constexpr WNDROUTECLASS menuClass = standInClass<MNUREC>(SysClassTmenu);
constexpr SystemClass standInClasses[] = {SysClassTdialog, SysClassTmenu, SysClassTpopup};
const WNDROUTECLASS *savedClasses[3] = {};

}  // namespace

Strings &TestLog()
{
    static Strings log;
    return log;
}

// ---- Builders ------------------------------------------------------------------------------

String Text(const char *text) { return MemStrDup(text); }

EXPRREC *Condition(bool holds)
{
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 4, sizeof(EXPRREC)));
    EXPRREC entries[4] = {};
    entries[0].type = ExprTheader;
    entries[0].value.ival = 2;
    entries[1].type = ExprTlong;
    entries[1].flags = ExprFconstant;
    entries[1].value.ival = holds ? 1 : 0;
    entries[2].type = ExprToperator;
    entries[2].value.ival = ExprOpTconditional;
    entries[3].type = ExprTheader;
    for (const EXPRREC &e : entries)
        MemListInsert(&list, MemListMaxEntries, &e);
    return list;
}

WNDREC *AddWindowTemplate(const char *resName, WndFlags flags)
{
    auto *t = newRecord<WNDREC>();
    t->sysClass = SysClassTwindow;
    t->resName = Text(resName);
    t->flags = flags;
    t->cx = 100;
    t->cy = 50;
    appendTemplate(&WndTemplateListHead, t);
    return t;
}

DLGREC *AddDialogTemplate(const char *resName)
{
    auto *t = newRecord<DLGREC>();
    t->sysClass = SysClassTdialog;
    t->resName = Text(resName);
    appendTemplate(&DlgTemplateListHead, t);
    return t;
}

MNUREC *AddMenuTemplate(const char *resName)
{
    auto *t = newRecord<MNUREC>();
    t->sysClass = SysClassTmenu;
    t->resName = Text(resName);
    appendTemplate(&MnuTemplateListHead, t);
    return t;
}

ArgsList MakeArgs(const Strings &texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
    for (const std::string &t : texts) {
        String copy = Text(t.c_str());
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    return list;
}

ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs, EXPRREC *condition)
{
    auto *h = newRecord<ACTONREC>();
    h->actMsgMask = mask;
    h->conditional = condition;
    if (!userMsgs.empty())
        h->userMsgMask = MakeArgs(userMsgs);
    appendToChain(chain, h);
    return h;
}

ACTREC *AddCallC(ACTONREC *handler, const char *function, const Strings &args, EXPRREC *condition)
{
    ACTREC *a = appendAction(handler, ActTcallc, condition);
    a->u.callC.procName = Text(literal(function).c_str());
    Strings values;
    for (const std::string &arg : args)
        values.push_back(literal(arg));
    if (!values.empty())
        a->u.callC.args = MakeArgs(values);
    return a;
}

ACTREC *AddLog(ACTONREC *handler, const char *text, EXPRREC *condition)
{
    return AddCallC(handler, "Log", {text}, condition);
}

ACTREC *AddSendToSelf(ACTONREC *handler, const char *userMsg, SysMsgType sysMsg)
{
    ACTREC *a = appendAction(handler, ActTsendmessage, nullptr);
    auto *t = newRecord<TARGETOBJECTREC>();
    t->appId = {nullptr, TargetFhandle, HandleTself};
    t->windowId = {nullptr, TargetFhandle, HandleTself};
    t->objectId = {nullptr, TargetFhandle, HandleTself};
    t->subclass = {nullptr, TargetFhandle, SubClassTself};
    t->sysclass = SysClassTself;
    a->u.sendMsg.target = t;
    a->u.sendMsg.userMsg = userMsg ? Text(userMsg) : nullptr;
    a->u.sendMsg.sysMsg = sysMsg;
    return a;
}

ACTREC *AddInvokePopup(ACTONREC *handler, const char *popup)
{
    ACTREC *a = appendAction(handler, ActTinvokepopup, nullptr);
    a->u.invokePopup.popResName = Text(literal(popup).c_str());
    return a;
}

HandleType Create(const char *resName, HandleType parent, WndFlags flags, const char *wndName)
{
    return WndCreateWindow(wndName, resName, nullptr, parent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, flags);
}

// ---- Fixture -------------------------------------------------------------------------------

void WndTest::SetUp()
{
    GuiFakeReset();
    TestClearErrors();
    TestLog().clear();
    ASSERT_EQ(AdmStartModules({}), RtnOk);
    ASSERT_EQ(VarInitialize(), RtnOk);
    ASSERT_EQ(ActInitialize(), RtnOk);
    ASSERT_EQ(WndInitialize(), RtnOk);
    ASSERT_EQ(ResInitialize(), RtnOk);
    ActRegisterCFunction("Log", logFunction, DataTnone);
    ActRegisterCFunction("DestroySelf", destroySelf, DataTnone);
    ActRegisterCFunction("Recreate", recreate, DataTnone);
    ActRegisterCFunction("Create", createChild, DataTnone);
    for (int i = 0; i < 3; ++i) {
        savedClasses[i] = WndQueryRouteClass(standInClasses[i]);
        WndRegisterRouteClass(standInClasses[i], standInClasses[i] == SysClassTdialog ? &dialogClass : &menuClass);
    }
}

void WndTest::TearDown()
{
    WndTerminate();
    ResTerminate();
    ActTerminate();
    VarTerminate();
    AdmTerminate();
    for (int i = 0; i < 3; ++i)
        WndRegisterRouteClass(standInClasses[i], savedClasses[i]);
    DbgSetSuppression(DbgSuppressEditor);
}

void WndTest::WatchGui(const Strings &names)
{
    for (const std::string &name : names)
        GuiFakeOnCall(name, [](const GuiFakeCall &c) { TestLog().push_back(c.name + ":" + std::to_string(c.window)); });
}
