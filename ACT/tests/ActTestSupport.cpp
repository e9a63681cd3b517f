// ActTestSupport.cpp: builders, the log, stand-in object classes and the fixture of the
// action tests.
#include "ActTestSupport.h"

#include <cstdlib>
#include <ctime>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "DBGPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TestSupport.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

template <class T>
T *newRecord()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

void *logFunction(ArgsList args)
{
    std::string line;
    for (MemIndex i = 0; i < MemListCount(args); ++i)
        line += (i ? "," : "") + std::string(args[i] ? args[i] : "");
    ActLog().push_back(line);
    return nullptr;
}

HandleType enter(WNDREC *window, SystemClass sysClass, void *record)
{
    WNDOBJREC entry{sysClass, record};
    return static_cast<HandleType>(MemListInsert(&window->objects, MemListMaxEntries, &entry));
}

// ---- Stand-in classes ------------------------------------------------------------------------

struct ObjectView {
    WNDREC *owner;
    SubClass subClass;
    HandleType handle;
    const char *resName;
    ACTONREC *handlers;
};

ObjectView view(const void *record)
{
    switch (*static_cast<const SystemClass *>(record)) {
    case SysClassTdialog: {
        auto *d = static_cast<const DLGREC *>(record);
        return {d->owner, 0, d->handle, d->resName, d->actionOns};
    }
    case SysClassTdialogitem: {
        auto *i = static_cast<const DLGITMREC *>(record);
        return {i->owner, i->itemClass, i->handle, i->resName, i->actionOns};
    }
    case SysClassTmenuitem: {
        auto *i = static_cast<const MNUITMREC *>(record);
        return {i->owner, i->itemClass, i->handle, i->resName, i->actionOns};
    }
    default: {
        auto *m = static_cast<const MNUREC *>(record);
        return {m->owner, 0, m->handle, m->resName, m->actionOns};
    }
    }
}

RtnStatus standInAction(void *record, ACTREC *action, ArgsList params)
{
    if (action->type != ActTsendmessage)
        return ActDefaultActionHandler(action, params);
    ObjectView v = view(record);
    ArgsList texts = nullptr;
    ActMessageRouter(v.owner, *static_cast<SystemClass *>(record), v.subClass, record, action->u.sendMsg.target,
                     action->u.sendMsg.sysMsg, action->u.sendMsg.userMsg, ActMsgTnone, texts);
    return RtnOk;
}

RtnStatus standInActMsg(void *record, ActMsgType actMsg, ArgsList)
{
    ActLog().push_back(std::string(view(record).resName) + ":a" + std::to_string(actMsg));
    return RtnOk;
}

RtnStatus standInSysMsg(void *record, SysMsgType sysMsg, ArgsList)
{
    ActLog().push_back(std::string(view(record).resName) + ":s" + std::to_string(sysMsg));
    return RtnOk;
}

const WNDROUTECLASS &standInClass(SystemClass sysClass)
{
    static WNDROUTECLASS classes[SysClassTwindow + 1];
    WNDROUTECLASS &c = classes[sysClass];
    c.monitorClass = sysClass;
    c.nullRecord = RtnError;
    c.noMessage = RtnError;
    c.nullUserRecord = RtnError;
    c.identify = [](const void *r) {
        ObjectView v = view(r);
        return OBJIDREC{v.owner ? v.owner->handle : HandleTnone, *static_cast<const SystemClass *>(r), v.subClass,
                        v.handle};
    };
    c.owner = [](const void *r) { return view(r).owner; };
    c.handlers = [](const void *r) { return view(r).handlers; };
    c.actionHandler = standInAction;
    c.actMsgHandler = standInActMsg;
    c.sysMsgHandler = standInSysMsg;
    return c;
}

constexpr SystemClass standInClasses[] = {SysClassTdialog, SysClassTmenu, SysClassTdialogitem, SysClassTmenuitem,
                                          SysClassTpopup};
const WNDROUTECLASS *savedClasses[std::size(standInClasses)];

std::int64_t clockNow = 0;
std::int64_t testClock() { return clockNow; }
// 2024-01-01 00:00:00 UTC.
constexpr std::int64_t Day0 = 1704067200;

}  // namespace

Strings &ActLog()
{
    static Strings log;
    return log;
}

// ---- Records ----------------------------------------------------------------------------------

String Text(const char *text) { return text ? MemStrDup(text) : nullptr; }

ArgsList Args(const Strings &texts)
{
    if (texts.empty())
        return nullptr;
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
    for (const std::string &t : texts) {
        String s = MemStrDup(t.c_str());
        MemListInsert(&list, MemListMaxEntries, &s);
    }
    return list;
}

ACTREC *NewAction(ActType type)
{
    auto *a = newRecord<ACTREC>();
    a->type = type;
    return a;
}

void FreeAction(ACTREC *action)
{
    ResDestroyAction(action);
    MemFree(action);
}

VARREC *GuiVar(const char *name)
{
    auto *v = newRecord<VARREC>();
    v->vtype = VarTgui;
    v->u.gui.varLo = newRecord<GUIVARREC>();
    v->u.gui.varLo->varName = Text(("\"" + std::string(name)).c_str());
    return v;
}

std::string GuiText(const char *name)
{
    String text = nullptr;
    if (VarRetrieveGuiVariable(name, nullptr, DataTstring, &text, 0) != RtnOk)
        return "<none>";
    std::string value = text ? text : "";
    MemFree(text);
    return value;
}

void SetGuiText(const char *name, const char *value)
{
    ASSERT_EQ(VarModifyGuiVariable(name, nullptr, DataTstring, &value), RtnOk);
}

ACTONREC *AddHandler(ACTONREC **chain, ActMsgMask mask, const Strings &userMsgs)
{
    auto *h = newRecord<ACTONREC>();
    h->actMsgMask = mask;
    h->userMsgMask = Args(userMsgs);
    while (*chain)
        chain = &(*chain)->next;
    *chain = h;
    return h;
}

ACTREC *Append(ACTONREC *handler, ACTREC *action)
{
    ACTREC **at = &handler->actions;
    while (*at)
        at = &(*at)->next;
    *at = action;
    return action;
}

ACTREC *CallC(const char *function, const Strings &args)
{
    ACTREC *a = NewAction(ActTcallc);
    a->u.callC.procName = Text(("\"" + std::string(function)).c_str());
    a->u.callC.args = Args(args);
    return a;
}

ACTREC *SendMessage(TARGETOBJECTREC *target, const char *userMsg, SysMsgType sysMsg)
{
    ACTREC *a = NewAction(ActTsendmessage);
    a->u.sendMsg.target = target;
    a->u.sendMsg.userMsg = Text(userMsg);
    a->u.sendMsg.sysMsg = sysMsg;
    return a;
}

// ---- Targets --------------------------------------------------------------------------------

TARGETIDREC ById(HandleType handle) { return {nullptr, TargetFhandle, handle}; }
TARGETIDREC ByName(const char *name, TargetFlags more) { return {Text(name), TargetFname | more, HandleTnone}; }
TARGETIDREC ByText(const char *text, TargetFlags status) { return {Text(text), status, HandleTnone}; }

TARGETOBJECTREC *NewTarget(TARGETIDREC window, TARGETIDREC object, SystemClass sysClass, TARGETIDREC subclass)
{
    auto *t = newRecord<TARGETOBJECTREC>();
    t->appId = ById(HandleTself);
    t->windowId = window;
    t->objectId = object;
    t->subclass = subclass;
    t->sysclass = sysClass;
    return t;
}

void FreeTarget(TARGETOBJECTREC *target) { ResDestroyTarget(target); }

// ---- Windows and objects -------------------------------------------------------------------

HandleType NewWindow(const char *name, HandleType parent)
{
    return WndCreateWindow(name, WndDefaultDialog, nullptr, parent, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, 0);
}

WNDREC *Window(HandleType handle) { return WndGetWindowRecord(handle, nullptr); }

ACTONREC **Handlers(HandleType window) { return &Window(window)->actionOns; }

DLGREC *AddDialog(WNDREC *window, const char *resName)
{
    auto *d = newRecord<DLGREC>();
    d->sysClass = SysClassTdialog;
    d->resName = Text(resName);
    d->owner = window;
    d->handle = enter(window, SysClassTdialog, d);
    return d;
}

DLGITMREC *AddItem(WNDREC *window, DLGREC *dialog, DLGITMREC *container, DlgItmClassType itemClass,
                   const char *resName)
{
    auto *item = newRecord<DLGITMREC>();
    item->sysClass = SysClassTdialogitem;
    item->itemClass = itemClass;
    item->resName = Text(resName);
    item->owner = window;
    item->dialog = dialog;
    item->parent = container;
    DLGITMREC **at = container ? &DlgItmChildren(container)->firstChild : &dialog->firstItem;
    DLGITMREC *prev = nullptr;
    while (*at) {
        prev = *at;
        at = &(*at)->next;
    }
    *at = item;
    item->prev = prev;
    if (container)
        DlgItmChildren(container)->lastChild = item;
    else
        dialog->lastItem = item;
    item->handle = enter(window, SysClassTdialogitem, item);
    return item;
}

MNUREC *AddMenu(WNDREC *window, const char *resName, SystemClass sysClass)
{
    auto *m = newRecord<MNUREC>();
    m->sysClass = sysClass;
    m->resName = Text(resName);
    m->owner = window;
    m->handle = enter(window, sysClass, m);
    return m;
}

MNUITMREC *AddMenuItem(WNDREC *window, MNUREC *menu, MnuItemClassType itemClass, const char *resName)
{
    auto *item = newRecord<MNUITMREC>();
    item->sysClass = SysClassTmenuitem;
    item->itemClass = itemClass;
    item->resName = Text(resName);
    item->owner = window;
    item->menu = menu;
    item->prev = menu->lastItem;
    if (menu->lastItem)
        menu->lastItem->next = item;
    else
        menu->firstItem = item;
    menu->lastItem = item;
    item->handle = enter(window, SysClassTmenuitem, item);
    return item;
}

// ---- Fixture --------------------------------------------------------------------------------

void ActTest::SetUp()
{
    setenv("TZ", "UTC", 1);
    tzset();
    SetClock(10, 0, 0);
    SysSetClock(testClock);
    GuiFakeReset();
    TestClearErrors();
    ActLog().clear();
    ASSERT_EQ(AdmStartModules({}), RtnOk);
    ASSERT_EQ(VarInitialize(), RtnOk);
    ASSERT_EQ(ActInitialize(), RtnOk);
    ASSERT_EQ(WndInitialize(), RtnOk);
    ASSERT_EQ(ResInitialize(), RtnOk);
    DbgSetSuppression(DbgSuppressNone);
    ActRegisterCFunction("Log", logFunction, DataTnone);
    for (std::size_t i = 0; i < std::size(standInClasses); ++i) {
        savedClasses[i] = WndQueryRouteClass(standInClasses[i]);
        WndRegisterRouteClass(standInClasses[i], &standInClass(standInClasses[i]));
    }
}

void ActTest::TearDown()
{
    WndTerminate();
    ResTerminate();
    ActTerminate();
    VarTerminate();
    AdmTerminate();
    for (std::size_t i = 0; i < std::size(standInClasses); ++i)
        WndRegisterRouteClass(standInClasses[i], savedClasses[i]);
    DbgSetSuppression(DbgSuppressEditor);
    SysSetClock(nullptr);
}

void ActTest::SetClock(int hour, int minute, int second) { clockNow = Day0 + hour * 3600 + minute * 60 + second; }

void ActTest::AdvanceClock(std::int64_t seconds) { clockNow += seconds; }
