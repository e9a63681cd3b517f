// WndFakeAct.cpp: stand-ins for the action module's functions that it does not provide
// yet. Each is compiled only while the module lacks it (TOLMO_FAKE_<name>, set by the
// tests' CMakeLists), so the tests use the real one as soon as it exists. They do what the
// window tests need of the real ones, no more: call-C, set-variable and create-window
// actions, local delivery of send-message targets, and the bookkeeping of C functions and
// timers.
#include <map>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

[[maybe_unused]] String evaluated(const char *value)
{
    String text = nullptr;
    if (!value || VarRetrieveValue(value, nullptr, DataTstring, &text, 0) != RtnOk)
        return nullptr;
    return text;
}

[[maybe_unused]] ArgsList evaluatedList(const String *values)
{
    if (MemListCount(values) == 0)
        return nullptr;
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, MemListCount(values), 0));
    for (MemIndex i = 0; i < MemListCount(values); ++i) {
        String text = evaluated(values[i]);
        if (!text)
            text = MemStrDup("");
        MemListInsert(&list, MemListMaxEntries, &text);
    }
    return list;
}

}  // namespace

#ifdef TOLMO_FAKE_ActQueryError
namespace {
SHORT actionError = 0;
}
RtnStatus ActQueryError(SHORT *code)
{
    if (code)
        *code = actionError;
    return RtnOk;
}
#endif

#ifdef TOLMO_FAKE_ActSetError
RtnStatus ActSetError(SHORT code)
{
#ifdef TOLMO_FAKE_ActQueryError
    actionError = code;
#else
    (void)code;
#endif
    return RtnOk;
}
#endif

#if defined(TOLMO_FAKE_ActRegisterCFunction) || defined(TOLMO_FAKE_ActLookUpCFunction)
namespace {
std::map<std::string, std::pair<RegCFunc, DataType>> &cFunctions()
{
    static std::map<std::string, std::pair<RegCFunc, DataType>> registry;
    return registry;
}
}  // namespace
#endif

#ifdef TOLMO_FAKE_ActRegisterCFunction
RtnStatus ActRegisterCFunction(const char *name, RegCFunc address, DataType type)
{
    if (name)
        cFunctions()[name] = {address, type};
    return RtnOk;
}
#endif

#ifdef TOLMO_FAKE_ActLookUpCFunction
RtnStatus ActLookUpCFunction(const char *name, RegCFunc *address, DataType *type)
{
    auto it = name ? cFunctions().find(name) : cFunctions().end();
    bool found = it != cFunctions().end();
    if (address)
        *address = found ? it->second.first : nullptr;
    if (type)
        *type = found ? it->second.second : DataTnone;
    return found ? RtnOk : RtnError;
}
#endif

#ifdef TOLMO_FAKE_ActDefaultActionHandler
RtnStatus ActDefaultActionHandler(ACTREC *action, ArgsList)
{
    if (!action)
        return RtnError;
    ActSetError(0);
    switch (action->type) {
    case ActTcallc: {
        String name = evaluated(action->u.callC.procName);
        RegCFunc function = nullptr;
        bool found = name && ActLookUpCFunction(name, &function, nullptr) == RtnOk && function;
        MemFree(name);
        if (!found) {
            ActSetError(1);
            return RtnOk;
        }
        ArgsList args = evaluatedList(action->u.callC.args);
        function(args);
        MemListFreeFree(args);
        return RtnOk;
    }
    case ActTsetvar: {
        const char *value = action->u.setVar.value;
        if (!value)
            return RtnOk;
        RtnStatus result;
        if (*value == '"') {
            result = VarModifyVariable(action->u.setVar.var, action->u.setVar.format, DataTchararray, value + 1);
        } else {
            String text = evaluated(value);
            result = text ? VarModifyVariable(action->u.setVar.var, action->u.setVar.format, DataTstring, &text)
                          : RtnError;
            MemFree(text);
        }
        if (result != RtnOk)
            ActSetError(1);
        return RtnOk;
    }
    case ActTcreatewindow: {
        const ACTCREATEWNDREC *c = action->u.createWnd.pRec;
        String resName = c ? evaluated(c->wndResName) : nullptr;
        if (resName) {
            String name = evaluated(c->wndName);
            WndCreateWindow(name, resName, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            c->flags);
            MemFree(name);
        }
        MemFree(resName);
        return RtnOk;
    }
    default: return RtnOk;
    }
}
#endif

#ifdef TOLMO_FAKE_ActDefaultActMsgHandler
RtnStatus ActDefaultActMsgHandler(ActMsgType, ArgsList) { return RtnOk; }
#endif
#ifdef TOLMO_FAKE_ActDefaultSysMsgHandler
RtnStatus ActDefaultSysMsgHandler(SysMsgType, ArgsList) { return RtnOk; }
#endif
#ifdef TOLMO_FAKE_ActDefaultPropHandler
RtnStatus ActDefaultPropHandler() { return RtnError; }
#endif

#ifdef TOLMO_FAKE_ActMessageRouter
// Local delivery only: windows self (-4), children (-3), all (-1) or by handle; objects
// the window (0), self (-4), all of the class (-1) or by handle. Every receiver is looked
// up again before it gets the message.
RtnStatus ActMessageRouter(WNDREC *window, SystemClass sysClass, SubClass, void *record, TARGETOBJECTREC *target,
                           SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg, ArgsList params)
{
    if (!target)
        return WndObjectMessageRouter(record, sysMsg, userMsg, actMsg, params);
    if (target->appId.handle != HandleTself)
        return RtnError;
    SystemClass cls = target->sysclass == SysClassTself ? sysClass : target->sysclass;
    std::vector<HandleType> windows;
    HandleType self = window ? window->handle : HandleTnone;
    switch (target->windowId.handle) {
    case HandleTself: windows.push_back(self); break;
    case HandleTchildren:
        for (HandleType h = WndGetNextChildWindow(self, 0); h; h = WndGetNextChildWindow(self, h))
            windows.push_back(h);
        break;
    case HandleTall:
        for (HandleType h = WndGetNextWindow(0); h; h = WndGetNextWindow(h))
            windows.push_back(h);
        break;
    default: windows.push_back(target->windowId.handle); break;
    }
    for (HandleType h : windows) {
        WNDREC *w = WndGetWindowRecord(h, nullptr);
        if (!w)
            continue;
        HandleType object = target->objectId.handle;
        if (object == HandleTnone || (object == HandleTself && (!record || record == window))) {
            WndObjectMessageRouter(w, sysMsg, userMsg, actMsg, params);
        } else if (object == HandleTself) {
            WndObjectMessageRouter(record, sysMsg, userMsg, actMsg, params);
        } else if (object == HandleTall) {
            WNDLIVEREC live = WndQueryLive(w);
            for (MemIndex i = 1; WndIsLive(live) && i < MemListCount(w->objects); ++i)
                if (cls == SysClassTall || w->objects[i].sysClass == cls)
                    WndObjectMessageRouter(w->objects[i].record, sysMsg, userMsg, actMsg, params);
        } else if (void *o = WndGetObjectRecord(w, object, cls, SubClassTall, nullptr)) {
            WndObjectMessageRouter(o, sysMsg, userMsg, actMsg, params);
        }
    }
    return RtnOk;
}
#endif

#if defined(TOLMO_FAKE_ActInitiateTimer) || defined(TOLMO_FAKE_ActTerminateTimer) || \
    defined(TOLMO_FAKE_ActRemoveWindowTimers)
namespace {
std::map<std::string, HandleType> &timers()
{
    static std::map<std::string, HandleType> running;
    return running;
}
}  // namespace
#endif

#ifdef TOLMO_FAKE_ActInitiateTimer
RtnStatus ActInitiateTimer(const char *name, const char *wndName, HandleType wndHandle, LONG interval, LONG, LONG,
                           LONG)
{
    if (!name || interval < 1)
        return RtnError;
    HandleType window = wndName ? WndGetWindow(wndName) : wndHandle;
    timers()[name] = window ? window : 1;
    return RtnOk;
}
#endif

#ifdef TOLMO_FAKE_ActTerminateTimer
RtnStatus ActTerminateTimer(const char *name) { return name && timers().erase(name) ? RtnOk : RtnError; }
#endif

#ifdef TOLMO_FAKE_ActRemoveWindowTimers
RtnStatus ActRemoveWindowTimers(HandleType window)
{
    std::erase_if(timers(), [window](const auto &t) { return t.second == window; });
    return RtnOk;
}
#endif
