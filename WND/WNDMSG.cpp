// WNDMSG.cpp: the window class's routers, action handler, built-in behaviour, system
// messages and properties.
//
// The routers are the shared skeleton (WNDROUTE.cpp) with the window's parts; nothing here
// keeps state.
#include <charconv>
#include <string_view>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "ScopeExit.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "WND_LOC.h"

namespace {

// The casts in this group are unchecked: the routing skeleton hands records around as void
// pointers, so only a WNDREC may be routed with wndWindowClass. Null stays null through this one,
// and the handlers below answer it with RtnError.
WNDREC *asWindow(void *record) { return static_cast<WNDREC *>(record); }

// A window is its own object, so its handle fills both the object's and the window's place. With
// handle 5 the result is 5, window class, no sub-class, 5. The record must not be null here.
OBJIDREC identifyWindow(const void *record)
{
    const auto *w = static_cast<const WNDREC *>(record);
    return {w->handle, SysClassTwindow, SubClassTnone, w->handle};
}

// A window owns itself, so the same record comes back. The const_cast is needed because the
// skeleton passes the record as const while the owner is returned as changeable.
WNDREC *ownerOfWindow(const void *record) { return const_cast<WNDREC *>(static_cast<const WNDREC *>(record)); }
ACTONREC *windowHandlers(const void *record) { return static_cast<const WNDREC *>(record)->actionOns; }

// Help of the two types tested first counts even without texts; any other type needs a non-empty
// name or file. The null test comes first, so a window without help is simply false.
bool hasHelp(const HELPIDREC *help)
{
    return help && (help->type == HelpThelp || help->type == HelpTindex || (help->name && *help->name) ||
                    (help->file && *help->file));
}

// ---- Actions the window performs itself ----------------------------------------------------

// Every value string of the list evaluated, into a new list of texts (null for none).
ArgsList evaluateParams(const MsgParam values)
{
    MemIndex count = MemListCount(values);
    if (count == 0)
        return nullptr;
    // The count only sizes the new list; its entries are added one by one in the loop, in the
    // order of the values.
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, count, 0));
    for (MemIndex i = 0; i < count; ++i) {
        WndText text;
        // A value that cannot be evaluated still takes its place as an empty text. Otherwise the
        // later parameters would move up: of three values with the second failing, the third must
        // remain the third.
        if (!wndEvaluate(values[i], &text))
            *text.out() = MemStrDup("");
        // The text is released before it goes into the list, so that the WndText does not free at
        // the end of this pass what the list now holds. The list's user frees the texts together
        // with the list.
        String owned = text.release();
        MemListInsert(&list, MemListMaxEntries, &owned);
    }
    return list;
}

RtnStatus sendMessage(WNDREC *w, ACTSENDMSGREC &send)
{
    // The parameters are evaluated before routing, while the sending window is certainly still
    // there. They belong to this call, and the guard frees list and texts once the router has
    // returned, so a receiver must not keep them.
    ArgsList params = evaluateParams(send.params);
    ScopeExit freeParams([params] { MemListFreeFree(params); });
    ActMessageRouter(w, SysClassTwindow, SubClassTnone, w, send.target, send.sysMsg, send.userMsg, ActMsgTnone,
                     params);
    // The router's own status is dropped: sending counts as done whatever the receivers answered.
    // The window is not touched after the routing, since a message may have closed it.
    return RtnOk;
}

RtnStatus invokePopup(WNDREC *w, const ACTPOPUPREC &popup)
{
    // A name that cannot be evaluated opens no pop-up and is not reported as an error.
    WndText name;
    if (!wndEvaluate(popup.popResName, &name))
        return RtnOk;
    // Preset, so that the comparison below has a defined value even if the query stores nothing.
    // The last argument of GuiInvokePopup is true only while the message being handled is itself
    // the pop-up message.
    ActMsgType current = ActMsgTnone;
    AdmQueryMessage(nullptr, &current, nullptr);
    GuiInvokePopup(w->handle, HandleTnone, name.get(), HandleTnone, current == ActMsgTpopup);
    return RtnOk;
}

// ---- Close ---------------------------------------------------------------------------------

// A target of the sending window's own application and window: every object of a class
// with every sub-class, or (for windows) the window itself of every child window.
TARGETOBJECTREC closeTarget(HandleType window, HandleType object, SystemClass sysClass)
{
    // Each part of the target is given by handle, with a null text. The caller varies only window,
    // object and system class; the application is always the sender's own, and the sub-class
    // always all.
    TARGETOBJECTREC target{};
    target.appId = {nullptr, TargetFhandle, HandleTself};
    target.windowId = {nullptr, TargetFhandle, window};
    target.objectId = {nullptr, TargetFhandle, object};
    target.subclass = {nullptr, TargetFhandle, SubClassTall};
    target.sysclass = sysClass;
    return target;
}

// Close reaches the window's dialogs, menus and pop-up menus, then its child windows, each
// through its own close handlers; then the window goes, unless one of them took it.
RtnStatus closeWindow(WNDREC *w)
{
    // Taken before any routing, because a close handler may destroy this very window. Afterwards
    // the record may no longer be read, so the question whether it still exists goes through this
    // snapshot rather than through w.
    const WNDLIVEREC live = WndQueryLive(w);
    struct Step {
        HandleType window;
        HandleType object;
        SystemClass sysClass;
    };
    // The order matters: the window's own dialogs, menus and pop-up menus are closed while the
    // child windows still exist, and the window itself is destroyed only after all four steps.
    static constexpr Step steps[] = {
        {HandleTself, HandleTall, SysClassTdialog},
        {HandleTself, HandleTall, SysClassTmenu},
        {HandleTself, HandleTall, SysClassTpopup},
        {HandleTchildren, HandleTnone, SysClassTwindow},
    };
    for (const Step &step : steps) {
        TARGETOBJECTREC target = closeTarget(step.window, step.object, step.sysClass);
        ActMessageRouter(w, SysClassTwindow, SubClassTnone, w, &target, SysMsgTnone, nullptr, ActMsgTclose, nullptr);
        // Tested after every step, not just at the end, since the next step passes w to the router
        // again. A window that has gone meanwhile counts as closed, hence RtnOk and no second
        // destruction.
        if (!WndIsLive(live))
            return RtnOk;
    }
    return WndDestroyWindow(w);
}

// ---- System messages -----------------------------------------------------------------------

// A parameter as a long: the whole text (blanks around it aside) must be one, as for dialog
// items, so that "abc" does not move a window to 0 nor "12abc" to 12.
bool paramLong(const char *text, LONG *result)
{
    if (!text)
        return false;
    // Only a view of the caller's text, nothing is copied. A text that is empty or all blanks has
    // no first non-blank and is refused.
    std::string_view t = text;
    const auto first = t.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    // For "  +42 " the first non-blank is at 2 and the last at 4, so three characters, "+42", are
    // kept.
    t = t.substr(first, t.find_last_not_of(' ') - first + 1);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped here. A lone
    // "+" leaves an empty view, which the conversion then refuses.
    if (t.front() == '+')
        t.remove_prefix(1);
    LONG value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Both tests are needed: the error code catches texts without digits and numbers too large for
    // a LONG, the end position catches trailing characters, as in "12abc", where conversion stops
    // at the "a". The result is left as it was on failure.
    if (ec != std::errc() || end != t.data() + t.size())
        return false;
    *result = value;
    return true;
}

// The two parameters of a position or size as longs; false with fewer or unreadable ones.
bool twoLongs(ArgsList params, LONG *a, LONG *b)
{
    // The count is tested before the entries are read. The first long may already be stored when
    // the second fails, as with "10" and "abc", so callers use the pair only on true. Further
    // parameters are ignored.
    return MemListCount(params) >= 2 && paramLong(params[0], a) && paramLong(params[1], b);
}

// One command and its function; the handler runs the first row that matches. The functions are
// lambdas without captures, which is what lets them convert to plain function pointers.
struct SysMsgRow {
    SysMsgType msg;
    RtnStatus (*run)(WNDREC *w, ArgsList params);
};

// Commands a window answers; every other system message does nothing.
constexpr SysMsgRow sysMsgRows[] = {
    {SysMsgTclose, [](WNDREC *w, ArgsList p) { return WndWindowActMsgRouter(w, ActMsgTclose, p); }},
    {SysMsgTsave, [](WNDREC *w, ArgsList p) { return WndWindowActMsgRouter(w, ActMsgTsave, p); }},
    {SysMsgTrefresh, [](WNDREC *w, ArgsList p) { return WndWindowActMsgRouter(w, ActMsgTrefresh, p); }},
    {SysMsgThelp, [](WNDREC *w, ArgsList p) { return WndWindowActMsgRouter(w, ActMsgThelp, p); }},
    {SysMsgTminimize, [](WNDREC *w, ArgsList) { return GuiMinimizeWindow(w); }},
    {SysMsgTmaximize, [](WNDREC *w, ArgsList) { return GuiMaximizeWindow(w); }},
    {SysMsgTrestore, [](WNDREC *w, ArgsList) { return GuiRestoreWindow(w); }},
    {SysMsgTsetfocus, [](WNDREC *w, ArgsList) { return GuiSetWindowFocus(w); }},
    {SysMsgTdisable, [](WNDREC *w, ArgsList) { return GuiDisableWindow(w); }},
    {SysMsgTenable, [](WNDREC *w, ArgsList) { return GuiEnableWindow(w); }},
    {SysMsgThide, [](WNDREC *w, ArgsList) { return GuiHideWindow(w); }},
    {SysMsgTshow, [](WNDREC *w, ArgsList) { return GuiShowWindow(w); }},
    {SysMsgTsetposition,
     [](WNDREC *w, ArgsList p) {
         LONG x, y;
         // The longs are uninitialised until both have been read, so they are used only on true.
         // Missing or unreadable parameters leave the window where it is and still give RtnOk.
         return twoLongs(p, &x, &y) ? GuiSetWindowPosition(w, x, y) : RtnOk;
     }},
    {SysMsgTsetsize,
     [](WNDREC *w, ArgsList p) {
         LONG cx, cy;
         return twoLongs(p, &cx, &cy) ? GuiSetWindowSize(w, cx, cy) : RtnOk;
     }},
};

// ---- Properties ----------------------------------------------------------------------------

RtnStatus copyValue(std::int16_t srcType, const void *value, const char *format, std::int16_t dstType,
                    void *destination, std::int16_t length)
{
    return VarCopyMemoryVariable(srcType, value, format, dstType, destination, length);
}

RtnStatus copyShort(SHORT value, const char *format, std::int16_t dstType, void *destination, std::int16_t length)
{
    // The value is passed by address together with its type, so the type constant must match the
    // variable: a short here, a long in copyLong.
    return copyValue(DataTshort, &value, format, dstType, destination, length);
}

RtnStatus copyLong(LONG value, const char *format, std::int16_t dstType, void *destination, std::int16_t length)
{
    return copyValue(DataTlong, &value, format, dstType, destination, length);
}

RtnStatus copyText(const char *text, const char *format, std::int16_t dstType, void *destination,
                   std::int16_t length)
{
    // A text is passed as the address of its pointer, not as the pointer itself. Null becomes an
    // empty text, so a window without a name gives an empty property.
    const char *value = text ? text : "";
    return copyValue(DataTstring, &value, format, dstType, destination, length);
}

// The creation arguments: one by index (empty outside them), or low..high as a new list.
RtnStatus argumentProperty(const WNDREC *w, SHORT low, SHORT high, const char *format, std::int16_t dstType,
                           void *destination, void **list, std::int16_t length)
{
    MemIndex count = MemListCount(w->args);
    if (list) {
        // With three arguments, -2..1 becomes 0..1, while 3..5 and 2..1 give an empty list.
        // Clamping comes first, so that a range lying wholly below zero, such as -3..-1, also ends
        // up empty.
        if (low < 0)
            low = 0;
        if (low >= count || high < low) {
            *list = MemListMalloc(dstType, 0, static_cast<MemSize>(length));
            // The empty list is still a real list of the wanted type; null here means that it
            // could not be allocated.
            return *list ? RtnOk : RtnError;
        }
        return VarCopyMemList(w->args, low, high, format, dstType, list, static_cast<MemSize>(length));
    }
    if (low < 0 || low >= count) {
        VarNullifyMemoryVariable(dstType, destination);
        return RtnOk;
    }
    return copyText(w->args[low], format, dstType, destination, length);
}

}  // namespace

// The window class's parts of the routing skeleton.
const WNDROUTECLASS wndWindowClass = {
    .monitorClass = SysClassTwindow,
    .nullRecord = RtnError,
    .noMessage = RtnError,
    .nullUserRecord = RtnOk,
    .identify = identifyWindow,
    .owner = ownerOfWindow,
    .handlers = windowHandlers,
    .firstChild = nullptr,
    .nextChild = nullptr,
    .storeVariable = nullptr,
    .actionHandler = [](void *r, ACTREC *a, ArgsList p) { return WndWindowActionHandler(asWindow(r), a, p); },
    .actMsgHandler = [](void *r, ActMsgType m, ArgsList p) { return WndWindowActMsgHandler(asWindow(r), m, p); },
    .sysMsgHandler = [](void *r, SysMsgType m, ArgsList p) { return WndWindowSysMsgHandler(asWindow(r), m, p); },
    .firstUpdate = nullptr,
};

// ---- Routers -------------------------------------------------------------------------------

RtnStatus WndWindowMessageRouter(WNDREC *window, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                                 ArgsList params)
{
    // The four routers differ only in their entry to the skeleton. wndWindowClass carries the way
    // back: its function pointers lead to the handlers below.
    return WndRouteMessage(wndWindowClass, window, sysMsg, userMsg, actMsg, params);
}

RtnStatus WndWindowUserMsgRouter(WNDREC *window, const char *userMsg, ArgsList params)
{
    return WndRouteUserMsg(wndWindowClass, window, userMsg, params);
}

RtnStatus WndWindowActMsgRouter(WNDREC *window, ActMsgType actMsg, ArgsList params)
{
    return WndRouteActMsg(wndWindowClass, window, actMsg, params);
}

RtnStatus WndWindowSysMsgRouter(WNDREC *window, SysMsgType sysMsg, ArgsList params)
{
    return WndRouteSysMsg(wndWindowClass, window, sysMsg, params);
}

// ---- Handlers ------------------------------------------------------------------------------

RtnStatus WndWindowActionHandler(WNDREC *window, ACTREC *action, ArgsList params)
{
    if (!window || !action)
        return RtnError;
    // The type decides which member of the action's union is valid, so each member is read only
    // under its own case. The incoming parameters go to the default handler alone; a sent message
    // evaluates its own.
    switch (action->type) {
    case ActTsendmessage: return sendMessage(window, action->u.sendMsg);
    case ActTinvokepopup: return invokePopup(window, action->u.invokePopup);
    default: return ActDefaultActionHandler(action, params);
    }
}

RtnStatus WndWindowActMsgHandler(WNDREC *window, ActMsgType actMsg, ArgsList params)
{
    if (!window)
        return RtnError;
    switch (actMsg) {
    case ActMsgTrefresh: return WndUpdateWindow(0, window);
    case ActMsgThelp: return hasHelp(window->help) ? GuiInvokeHelp(window, nullptr, window->help) : RtnOk;
    // The window may be gone when this returns, so a caller must not use the record afterwards
    // without checking that it is live.
    case ActMsgTclose: return closeWindow(window);
    default: return ActDefaultActMsgHandler(actMsg, params);
    }
}

RtnStatus WndWindowSysMsgHandler(WNDREC *window, SysMsgType sysMsg, ArgsList params)
{
    if (!window)
        return RtnError;
    for (const SysMsgRow &row : sysMsgRows)
        if (row.msg == sysMsg)
            return row.run(window, params);
    return ActDefaultSysMsgHandler(sysMsg, params);
}

RtnStatus WndWindowPropHandler(WNDREC *window, PropType code, SHORT low, SHORT high, const char *format,
                               std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    if (!window)
        return RtnError;
    LONG a = 0, b = 0;
    switch (code) {
    case ObjPropTargument:
        return argumentProperty(window, low, high, format, dstType, destination, list, length);
    case ObjPropTlabel:
        // The title is a value to be evaluated, unlike the name and resource name, which are
        // copied as they stand.
        return VarRetrieveValue(window->title, format, dstType, destination, length);
    case ObjPropTname: return copyText(window->name, format, dstType, destination, length);
    case ObjPropTsubclass: return copyShort(SubClassTnone, format, dstType, destination, length);
    case ObjPropTsystemclass: return copyShort(SysClassTwindow, format, dstType, destination, length);
    case ObjPropThandle:
    case ObjPropTwindowhandle: return copyShort(window->handle, format, dstType, destination, length);
    case ObjPropTparentwindowhandle: return copyShort(window->parent.window, format, dstType, destination, length);
    case ObjPropTresourceid: return copyText(window->resName, format, dstType, destination, length);
    case ObjPropTwidth:
    case ObjPropTheight:
        // One query yields both figures, and the property code picks one: width is the first,
        // height the second. The position below works the same way with x and y. If the query
        // fails, the destination is not written.
        if (GuiQueryWindowSize(window, &a, &b) != RtnOk)
            return RtnError;
        return copyLong(code == ObjPropTwidth ? a : b, format, dstType, destination, length);
    case ObjPropTxposition:
    case ObjPropTyposition:
        if (GuiQueryWindowPosition(window, &a, &b) != RtnOk)
            return RtnError;
        return copyLong(code == ObjPropTxposition ? a : b, format, dstType, destination, length);
    case ObjPropTbackgroundcolor:
        if (GuiQueryWindowColor(window, &a) != RtnOk)
            return RtnError;
        return copyLong(a, format, dstType, destination, length);
    case ObjPropTsystem: return copyLong(static_cast<LONG>(window->system), format, dstType, destination, length);
    default: return ActDefaultPropHandler();
    }
}
