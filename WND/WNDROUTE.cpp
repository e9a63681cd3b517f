// WNDROUTE.cpp: the routing skeleton that every object class shares, and the registry of
// the classes' parts.
//
// State, process-wide on the one thread:
// - the class parts by SystemClass: the window class's from program start, the others
//   while their module runs (registered by its Initialize, removed by its Terminate);
// - the routing depth: the number of routers running, nested through actions that send
//   messages; and the abandon mark, set when the depth passes WndRouteDepthLimit and
//   cleared when the outermost router returns. While it is set no router runs anything,
//   so a handler that keeps triggering itself ends with one error report instead of
//   overflowing the stack (or running 2^n times when it triggers itself twice);
// - the windows destroyed while routing, out of the table already and freed when the
//   outermost router returns, so that the code that ran for one of them (an action, a
//   target walk, a router) may still read its records on the way out.
#include <cstring>
#include <vector>

#include "ADMPRO.h"
#include "DBGPRO.h"
#include "ScopeExit.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "WND_LOC.h"

namespace {

constexpr const char *TooDeepText = "(WndRouteMessage) Messages nested too deeply; the message is abandoned";

const WNDROUTECLASS *classes[SysClassTwindow + 1] = {};
int routeDepth = 0;
bool abandoned = false;
std::vector<WNDREC *> released;

// One router running. Past the depth limit it refuses and marks the outermost message
// abandoned (reported once); every level then refuses or stops.
class RouteLevel {
public:
    RouteLevel()
    {
        if (++routeDepth > WndRouteDepthLimit && !abandoned) {
            abandoned = true;
            AdmTolmoError(TooDeepText, AdmSevSerious);
        }
    }
    ~RouteLevel()
    {
        if (--routeDepth == 0) {
            abandoned = false;
            wndFreeReleasedWindows();
        }
    }
    RouteLevel(const RouteLevel &) = delete;
    RouteLevel &operator=(const RouteLevel &) = delete;

    bool refused() const { return abandoned; }
};

bool namesMessage(const ACTONREC &handler, const char *userMsg)
{
    for (MemIndex i = 0; i < MemListCount(handler.userMsgMask); ++i) {
        const char *name = handler.userMsgMask[i];
        if (name && std::strcmp(name, userMsg) == 0)
            return true;
    }
    return false;
}

// Runs the event handlers that `selects` accepts and whose condition holds, each action
// whose own condition holds, until the object's window is gone. The next handler and the
// next action are taken before an action runs.
template <class Selects>
void runHandlers(const WNDROUTECLASS &cls, void *record, WNDLIVEREC live, ArgsList params, Selects selects)
{
    for (ACTONREC *handler = cls.handlers(record); handler;) {
        ACTONREC *nextHandler = handler->next;
        if (selects(*handler) && VarEvaluateConditional(handler->conditional)) {
            for (ACTREC *action = handler->actions; action;) {
                ACTREC *nextAction = action->next;
                {
                    AdmPushAction(action->type);
                    ScopeExit popAction([] { AdmPopAction(); });
                    if (VarEvaluateConditional(action->conditional)) {
                        DbgMonitor(cls.monitorClass, record, SysMsgTnone, nullptr, ActMsgTnone, action->type);
                        cls.actionHandler(record, action, params);
                    }
                }
                if (!WndIsLive(live) || abandoned)
                    return;
                action = nextAction;
            }
        }
        handler = nextHandler;
    }
}

}  // namespace

// ---- Routers -------------------------------------------------------------------------------

RtnStatus WndRouteMessage(const WNDROUTECLASS &cls, void *record, SysMsgType sysMsg, const char *userMsg,
                          ActMsgType actMsg, ArgsList params)
{
    if (!record)
        return cls.nullRecord;
    if (cls.firstChild) {
        // Children first, depth first; none of them, nor the container, once the window is gone.
        WNDLIVEREC live = WndQueryLive(cls.owner(record));
        for (void *child = cls.firstChild(record); child;) {
            void *next = cls.nextChild(child);
            WndRouteMessage(cls, child, sysMsg, userMsg, actMsg, params);
            if (!WndIsLive(live))
                return RtnOk;
            child = next;
        }
    }
    if (sysMsg != SysMsgTnone)
        return WndRouteSysMsg(cls, record, sysMsg, params);
    if (userMsg && *userMsg)
        return WndRouteUserMsg(cls, record, userMsg, params);
    if (actMsg != ActMsgTnone)
        return WndRouteActMsg(cls, record, actMsg, params);
    return cls.noMessage;
}

RtnStatus WndRouteActMsg(const WNDROUTECLASS &cls, void *record, ActMsgType actMsg, ArgsList params)
{
    if (!record)
        return RtnOk;
    RouteLevel level;
    if (level.refused())
        return RtnError;
    DbgMonitor(cls.monitorClass, record, SysMsgTnone, nullptr, actMsg, ActTnone);
    // An object whose window is not (or no longer) in the table gets nothing.
    WNDLIVEREC live = WndQueryLive(cls.owner(record));
    if (!WndIsLive(live))
        return RtnOk;
    AdmContextGuard contexts(cls.identify(record), nullptr, actMsg, params);
    if (cls.storeVariable)
        cls.storeVariable(record, actMsg);
    const ActMsgMask bit = ActMsgBit(static_cast<ActMsgType>(actMsg & 31));
    if (WndIsLive(live))
        runHandlers(cls, record, live, params, [bit](const ACTONREC &h) { return (h.actMsgMask & bit) != 0; });
    if (WndIsLive(live) && !abandoned)
        cls.actMsgHandler(record, actMsg, params);
    return RtnOk;
}

RtnStatus WndRouteUserMsg(const WNDROUTECLASS &cls, void *record, const char *userMsg, ArgsList params)
{
    if (!record)
        return cls.nullUserRecord;
    if (!userMsg)
        return RtnOk;
    RouteLevel level;
    if (level.refused())
        return RtnError;
    DbgMonitor(cls.monitorClass, record, SysMsgTnone, userMsg, ActMsgTnone, ActTnone);
    WNDLIVEREC live = WndQueryLive(cls.owner(record));
    if (!WndIsLive(live))
        return RtnOk;
    AdmContextGuard contexts(cls.identify(record), userMsg, ActMsgTnone, params);
    runHandlers(cls, record, live, params, [userMsg](const ACTONREC &h) { return namesMessage(h, userMsg); });
    return RtnOk;
}

RtnStatus WndRouteSysMsg(const WNDROUTECLASS &cls, void *record, SysMsgType sysMsg, ArgsList params)
{
    if (!record)
        return RtnOk;
    RouteLevel level;
    if (level.refused())
        return RtnError;
    DbgMonitor(cls.monitorClass, record, sysMsg, nullptr, ActMsgTnone, ActTnone);
    if (!WndIsLive(WndQueryLive(cls.owner(record))))
        return RtnOk;
    return cls.sysMsgHandler(record, sysMsg, params);
}

// ---- Windows destroyed while routing -------------------------------------------------------

void wndReleaseWindow(WNDREC *window)
{
    if (routeDepth > 0)
        released.push_back(window);
    else
        wndFreeWindow(window);
}

void wndFreeReleasedWindows()
{
    if (released.empty())
        return;
    // Freeing runs no messages, so nothing is added meanwhile.
    std::vector<WNDREC *> windows;
    windows.swap(released);
    for (WNDREC *w : windows)
        wndFreeWindow(w);
}

// ---- Class registry ------------------------------------------------------------------------

RtnStatus WndRegisterRouteClass(SystemClass sysClass, const WNDROUTECLASS *cls)
{
    if (sysClass < SysClassTdialog || sysClass >= SysClassTwindow)
        return RtnError;
    classes[sysClass] = cls;
    return RtnOk;
}

const WNDROUTECLASS *WndQueryRouteClass(SystemClass sysClass)
{
    if (sysClass == SysClassTwindow)
        return &wndWindowClass;
    if (sysClass < SysClassTdialog || sysClass > SysClassTwindow)
        return nullptr;
    return classes[sysClass];
}

RtnStatus WndObjectMessageRouter(void *record, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                                 ArgsList params)
{
    if (!record)
        return RtnError;
    const WNDROUTECLASS *cls = WndQueryRouteClass(*static_cast<const SystemClass *>(record));
    return cls ? WndRouteMessage(*cls, record, sysMsg, userMsg, actMsg, params) : RtnOk;
}

RtnStatus WndObjectFirstUpdate(void *record)
{
    if (!record)
        return RtnError;
    const WNDROUTECLASS *cls = WndQueryRouteClass(*static_cast<const SystemClass *>(record));
    return cls && cls->firstUpdate ? cls->firstUpdate(record) : RtnOk;
}
