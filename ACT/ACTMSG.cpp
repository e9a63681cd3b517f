// ACTMSG.cpp: message targets: resolving a target relative to the sending object and
// delivering a message to every object that it names, here or in other applications.
//
// A target (TARGETOBJECTREC) has an application, a window, one or several objects and a
// sub-class, each a handle (with the specials -1 all, -2 parent, -3 children, -4 self; in
// the sub-class -3 is self), a name, a number, or a value string that gives one; and a
// class. The application self delivers here: each window named, each object named in it,
// through the message router of the object's class (WndObjectMessageRouter). Any other
// application gets the message as an inter-application record (GuiSendMessage).
//
// Receivers run handlers, and handlers may destroy the sender, the receivers, their
// windows and the very target being walked, or create new ones. So the router works on a
// copy of the target, its texts and the parameters; walks over windows and objects take
// their list first, as liveness tokens (handle and serial) or (handle, record) pairs, and
// look each up again before it gets the message; a walk over a window's objects stops
// when that window is gone. Resolved handles are written back into the caller's target
// only while the sender's window still exists (the target belongs to the sender's
// records).
//
// No state: everything lives for one call.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "ACT_LOC.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "WNDPRO.h"

namespace {

constexpr HandleType BaseWindow = 1;

// ---- Object records ------------------------------------------------------------------------

SystemClass classOf(const void *record) { return *static_cast<const SystemClass *>(record); }

HandleType handleOf(const void *record)
{
    switch (classOf(record)) {
    case SysClassTdialog: return static_cast<const DLGREC *>(record)->handle;
    case SysClassTmenu:
    case SysClassTpopup: return static_cast<const MNUREC *>(record)->handle;
    case SysClassTdialogitem: return static_cast<const DLGITMREC *>(record)->handle;
    case SysClassTmenuitem: return static_cast<const MNUITMREC *>(record)->handle;
    case SysClassTwindow: return static_cast<const WNDREC *>(record)->handle;
    default: return HandleTnone;
    }
}

const char *resNameOf(const void *record)
{
    switch (classOf(record)) {
    case SysClassTdialog: return static_cast<const DLGREC *>(record)->resName;
    case SysClassTmenu:
    case SysClassTpopup: return static_cast<const MNUREC *>(record)->resName;
    case SysClassTdialogitem: return static_cast<const DLGITMREC *>(record)->resName;
    case SysClassTmenuitem: return static_cast<const MNUITMREC *>(record)->resName;
    default: return nullptr;
    }
}

// An item held by a group, list box, combo box or submenu.
bool isNestedItem(const void *record)
{
    switch (classOf(record)) {
    case SysClassTdialogitem: return static_cast<const DLGITMREC *>(record)->parent != nullptr;
    case SysClassTmenuitem: return static_cast<const MNUITMREC *>(record)->parent != nullptr;
    default: return false;
    }
}

// The record is still one of the window's objects (found by address, never read first).
bool objectInWindow(const WNDREC *window, const void *record)
{
    for (MemIndex i = 1; window && record && i < MemListCount(window->objects); ++i)
        if (window->objects[i].record == record)
            return true;
    return false;
}

bool sameText(const char *a, const char *b) { return a && b && std::strcmp(a, b) == 0; }

// A name or number without its literal marker.
const char *plain(const std::string &text)
{
    return text.c_str() + (!text.empty() && text[0] == ActLiteralMarker ? 1 : 0);
}

// The number in a text (blanks around it allowed); false for anything else.
bool numberIn(const char *text, HandleType *handle)
{
    char *end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    while (*end == ' ')
        ++end;
    if (*end != '\0' || v < INT16_MIN || v > INT16_MAX)
        return false;
    *handle = static_cast<HandleType>(v);
    return true;
}

// ---- The route of one message --------------------------------------------------------------

// One part of the target, copied, with the place in the caller's target it came from.
struct IdCopy {
    TARGETIDREC *origin;
    bool hasText;
    std::string text;
    TargetFlags status;
    HandleType handle;

    bool isHandle() const { return (status & TargetFhandle) && !hasText; }
    // A handle found by name earlier and kept with the name.
    bool isCached() const { return (status & TargetFhandle) && hasText; }
};

IdCopy copyId(TARGETIDREC *id)
{
    return {id, id->string != nullptr, id->string ? id->string : "", id->status, id->handle};
}

struct Route {
    // The sender.
    WNDLIVEREC sender;
    bool hadSender;
    SystemClass senderClass;
    SubClass senderSubClass;
    void *senderRecord;
    // The message, copied.
    SysMsgType sysMsg;
    bool hasUserMsg;
    std::string userMsg;
    ActMsgType actMsg;
    ActList params;
    // The target, resolved and copied.
    SystemClass sysClass;
    SubClass subClass;
    IdCopy app, window;
    std::vector<IdCopy> objects;
    bool cacheObjects = false;

    WNDREC *senderWindow() const
    {
        return WndIsLive(sender) ? WndGetWindowRecord(sender.handle, nullptr) : nullptr;
    }
    // The caller's target belongs to the sender's records: it may be written while they exist.
    bool targetWritable() const { return !hadSender || WndIsLive(sender); }
    const char *user() const { return hasUserMsg ? userMsg.c_str() : nullptr; }

    void keep(IdCopy &id, HandleType handle)
    {
        id.status |= TargetFhandle;
        id.handle = handle;
        if (targetWritable()) {
            id.origin->status |= TargetFhandle;
            id.origin->handle = handle;
        }
    }
    void drop(IdCopy &id)
    {
        id.status &= ~TargetFhandle;
        id.handle = HandleTnone;
        if (targetWritable()) {
            id.origin->status &= ~TargetFhandle;
            id.origin->handle = HandleTnone;
        }
    }
    void send(void *record) const { WndObjectMessageRouter(record, sysMsg, user(), actMsg, params.get()); }
};

// The text of a part: evaluated when it is a value string. False when it does not evaluate.
bool textOf(const IdCopy &id, ActText *value, const char **text)
{
    if (id.status & TargetFvalue) {
        if (!actEvaluate(id.text.c_str(), value))
            return false;
        *text = value->orEmpty();
        return true;
    }
    *text = plain(id.text);
    return true;
}

// Kept handles are cached only from plain names and numbers, whose meaning cannot change.
bool cachable(const IdCopy &id) { return !(id.status & TargetFvalue); }

// ---- Class and sub-class -------------------------------------------------------------------

bool resolveClass(const Route &r, SystemClass target, SystemClass *sysClass)
{
    if (target == SysClassTself) {
        *sysClass = r.senderClass;
        return true;
    }
    if (target >= 1 || target == SysClassTall) {
        *sysClass = target;
        return true;
    }
    if (target == SysClassTparent) {
        const WNDREC *w = r.senderWindow();
        if (!w)
            return false;
        *sysClass = w->parent.sysClass;
        return true;
    }
    return false;
}

// A sub-class given by name is refused.
bool resolveSubClass(const Route &r, const TARGETIDREC &id, SubClass *subClass)
{
    if (!(id.status & TargetFhandle))
        return false;
    if (id.handle >= 0 || id.handle == SubClassTall) {
        *subClass = id.handle;
        return true;
    }
    if (id.handle == SubClassTself) {
        *subClass = r.senderSubClass;
        return true;
    }
    if (id.handle == SubClassTparent) {
        const WNDREC *w = r.senderWindow();
        if (!w)
            return false;
        *subClass = w->parent.subClass;
        return true;
    }
    return false;
}

// ---- Objects of one window -----------------------------------------------------------------

bool classMatches(SystemClass wanted, SystemClass actual) { return wanted == SysClassTall || wanted == actual; }

void deliverAllObjects(Route &r, WNDLIVEREC window)
{
    struct Entry {
        HandleType handle;
        void *record;
    };
    std::vector<Entry> entries;
    WNDREC *w = WndGetWindowRecord(window.handle, nullptr);
    for (void *o = WndGetNextObjectRecord(w, r.sysClass, r.subClass, 0, nullptr); o;
         o = WndGetNextObjectRecord(w, r.sysClass, r.subClass, handleOf(o), nullptr)) {
        // With every sub-class, containers pass the message on to their own items.
        if (r.subClass == SubClassTall && isNestedItem(o))
            continue;
        entries.push_back({handleOf(o), o});
    }
    for (const Entry &e : entries) {
        if (!WndIsLive(window))
            return;
        w = WndGetWindowRecord(window.handle, nullptr);
        if (WndGetObjectRecord(w, e.handle, SysClassTall, SubClassTall, nullptr) == e.record)
            r.send(e.record);
    }
}

void deliverParentObject(Route &r, WNDREC *w)
{
    const WNDREC *sender = r.senderWindow();
    if (!sender)
        return;
    const OBJIDREC parent = sender->parent;
    if (parent.window != w->handle || !classMatches(r.sysClass, parent.sysClass) ||
        (r.subClass != SubClassTall && parent.subClass != r.subClass))
        return;
    if (parent.sysClass == SysClassTwindow) {
        r.send(w);
        return;
    }
    if (void *o = WndGetObjectRecord(w, parent.object, parent.sysClass, SubClassTall, nullptr))
        r.send(o);
}

void deliverSelf(Route &r, WNDREC *w)
{
    if (r.senderClass == SysClassTwindow || !r.senderRecord) {
        r.send(w);
        return;
    }
    const WNDREC *sender = r.senderWindow();
    if (objectInWindow(sender, r.senderRecord))
        r.send(r.senderRecord);
}

// An object found by name or number, checked against what was kept.
void *findObject(Route &r, IdCopy &id, WNDREC *w)
{
    if (id.isCached()) {
        void *o = WndGetObjectRecord(w, id.handle, r.sysClass, SubClassTall, nullptr);
        if (o && (!(id.status & TargetFname) || sameText(resNameOf(o), plain(id.text))))
            return o;
        r.drop(id);
    }
    if (!id.hasText)
        return nullptr;
    ActText value;
    const char *text = nullptr;
    if (!textOf(id, &value, &text))
        return nullptr;
    void *o = nullptr;
    HandleType number = HandleTnone;
    if (id.status & TargetFname)
        o = WndGetObjectRecord(w, HandleTnone, r.sysClass, r.subClass, text);
    else if (numberIn(text, &number) && number >= 1)
        o = WndGetObjectRecord(w, number, r.sysClass, r.subClass, nullptr);
    if (o && r.cacheObjects && (id.status & TargetFliteral) && cachable(id))
        r.keep(id, handleOf(o));
    return o;
}

void deliverToWindow(Route &r, WNDLIVEREC window)
{
    for (IdCopy &id : r.objects) {
        if (!WndIsLive(window))
            return;
        WNDREC *w = WndGetWindowRecord(window.handle, nullptr);
        if (!id.isHandle()) {
            if (void *o = findObject(r, id, w))
                r.send(o);
            continue;
        }
        if (id.handle >= 1) {
            if (void *o = WndGetObjectRecord(w, id.handle, r.sysClass, r.subClass, nullptr))
                r.send(o);
        } else if (id.handle == HandleTall) {
            deliverAllObjects(r, window);
        } else if (id.handle == HandleTparent) {
            deliverParentObject(r, w);
        } else if (id.handle == HandleTself) {
            deliverSelf(r, w);
        } else if (id.handle == HandleTnone) {
            r.send(w);
        }
    }
}

// ---- Windows -------------------------------------------------------------------------------

RtnStatus deliverToWindows(Route &r, const std::vector<WNDLIVEREC> &windows)
{
    for (WNDLIVEREC t : windows)
        if (WndIsLive(t))
            deliverToWindow(r, t);
    return RtnOk;
}

RtnStatus deliverOne(Route &r, WNDREC *w)
{
    if (!w)
        return RtnError;
    deliverToWindow(r, WndQueryLive(w));
    return RtnOk;
}

// A window by the name or number of the target's window part.
WNDREC *findWindow(Route &r)
{
    IdCopy &id = r.window;
    if (id.isCached()) {
        WNDREC *w = WndGetWindowRecord(id.handle, nullptr);
        if (w && (!(id.status & TargetFname) || sameText(w->name, plain(id.text))))
            return w;
        r.drop(id);
    }
    ActText value;
    const char *text = nullptr;
    if (!id.hasText || !textOf(id, &value, &text))
        return nullptr;
    WNDREC *w = nullptr;
    HandleType number = HandleTnone;
    if (id.status & TargetFname)
        w = WndGetWindowRecord(HandleTnone, text);
    else if (numberIn(text, &number) && number >= 1)
        w = WndGetWindowRecord(number, nullptr);
    const WNDREC *sender = r.senderWindow();
    if (w && cachable(id) && (w->handle == BaseWindow || (sender && w->handle == sender->parent.window)))
        r.keep(id, w->handle);
    return w;
}

RtnStatus deliverLocal(Route &r)
{
    IdCopy &id = r.window;
    if (!id.isHandle()) {
        WNDREC *w = findWindow(r);
        r.cacheObjects = r.window.isCached();
        return deliverOne(r, w);
    }
    r.cacheObjects = id.handle != HandleTall && id.handle != HandleTchildren;
    WNDREC *sender = r.senderWindow();
    switch (id.handle) {
    case HandleTall: {
        std::vector<WNDLIVEREC> all;
        for (WNDREC *w = WndGetNextWindowRecord(HandleTnone, nullptr); w; w = WndGetNextWindowRecord(w->handle, nullptr))
            all.push_back(WndQueryLive(w));
        return deliverToWindows(r, all);
    }
    case HandleTchildren: {
        if (!sender)
            return RtnError;
        std::vector<WNDLIVEREC> children;
        for (WNDREC *w = WndGetNextWindowRecord(HandleTnone, nullptr); w; w = WndGetNextWindowRecord(w->handle, nullptr))
            if (w != sender && w->parent.window == sender->handle)
                children.push_back(WndQueryLive(w));
        for (WNDLIVEREC child : children) {
            // A child that lost its parent meanwhile is no child any more.
            WNDREC *c = WndIsLive(child) ? WndGetWindowRecord(child.handle, nullptr) : nullptr;
            sender = r.senderWindow();
            if (c && sender && c->parent.window == sender->handle)
                deliverToWindow(r, child);
        }
        return RtnOk;
    }
    case HandleTparent:
        return deliverOne(r, sender && sender->parent.window >= 1 ? WndGetWindowRecord(sender->parent.window, nullptr)
                                                                  : nullptr);
    case HandleTself: return deliverOne(r, sender);
    default: return id.handle >= 1 ? deliverOne(r, WndGetWindowRecord(id.handle, nullptr)) : RtnError;
    }
}

// ---- Other applications --------------------------------------------------------------------

// A part of the record: a name (evaluated when it is a value string), else one of the
// allowed handles. False when the part is missing or holds another value.
bool remotePart(const IdCopy &id, std::initializer_list<HandleType> allowed, ActText *name, HandleType *handle)
{
    *handle = HandleTnone;
    if (id.hasText) {
        const char *text = nullptr;
        if (!textOf(id, name, &text))
            return false;
        if (!name->get())
            *name->out() = MemStrDup(text);
        return true;
    }
    if (!(id.status & TargetFhandle))
        return false;
    for (HandleType h : allowed)
        if (id.handle == h) {
            *handle = h;
            return true;
        }
    return false;
}

RtnStatus sendToApplications(Route &r)
{
    if (r.objects.size() != 1 || (r.sysMsg == SysMsgTnone && !(r.hasUserMsg && !r.userMsg.empty())))
        return RtnError;
    APPMSGREC record{};
    ActText appName, wndName, objName;
    if (!remotePart(r.app, {HandleTall, HandleTparent, HandleTchildren}, &appName, &record.appHandle) ||
        !remotePart(r.window, {BaseWindow, HandleTall}, &wndName, &record.wndHandle) ||
        !remotePart(r.objects.front(), {HandleTnone, HandleTall}, &objName, &record.objHandle))
        return RtnError;
    record.appName = appName.get();
    record.wndName = wndName.get();
    record.objName = objName.get();
    record.sysClass = r.sysClass;
    record.subClass = r.subClass;
    record.sysMsg = r.sysMsg;
    record.userMsg = r.hasUserMsg ? r.userMsg.data() : nullptr;
    record.params = r.params.get();
    return GuiSendMessage(&record);
}

// The target of a message without one: the sender itself.
TARGETOBJECTREC selfTarget()
{
    TARGETOBJECTREC t{};
    t.appId = {nullptr, TargetFhandle, HandleTself};
    t.windowId = {nullptr, TargetFhandle, HandleTself};
    t.objectId = {nullptr, TargetFhandle, HandleTself};
    t.subclass = {nullptr, TargetFhandle, SubClassTself};
    t.sysclass = SysClassTself;
    return t;
}

// A part by its name when one is given, else by its handle.
TARGETIDREC partOf(const char *name, HandleType handle)
{
    return name && *name ? TARGETIDREC{const_cast<char *>(name), TargetFname, HandleTnone}
                : TARGETIDREC{nullptr, TargetFhandle, handle};
}

}  // namespace

RtnStatus ActMessageRouter(WNDREC *window, SystemClass sysClass, SubClass subClass, void *record,
                           TARGETOBJECTREC *target, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                           ArgsList params)
{
    TARGETOBJECTREC self = selfTarget();
    if (!target)
        target = &self;
    Route r{};
    r.sender = WndQueryLive(window);
    r.hadSender = window != nullptr;
    r.senderClass = sysClass;
    r.senderSubClass = subClass;
    r.senderRecord = record;
    r.sysMsg = sysMsg;
    r.hasUserMsg = userMsg != nullptr;
    r.userMsg = userMsg ? userMsg : "";
    r.actMsg = actMsg;
    actCopyList(params, &r.params);
    if (!resolveClass(r, target->sysclass, &r.sysClass) || !resolveSubClass(r, target->subclass, &r.subClass))
        return RtnError;
    r.app = copyId(&target->appId);
    r.window = copyId(&target->windowId);
    if (target->objectIds) {
        for (MemIndex i = 0; i < MemListCount(target->objectIds); ++i)
            r.objects.push_back(copyId(&target->objectIds[i]));
    } else {
        r.objects.push_back(copyId(&target->objectId));
    }
    if (r.app.isHandle() && r.app.handle == HandleTself)
        return deliverLocal(r);
    return sendToApplications(r);
}

RtnStatus ActSendMessage(const char *appName, HandleType appHandle, const char *wndName, HandleType wndHandle,
                         SystemClass sysClass, SubClass subHandle, const char *subName, const char *objName,
                         HandleType objHandle, SysMsgType sysMsg, const char *userMsg, ArgsList params)
{
    if (sysClass == SysClassTnone || (sysMsg == SysMsgTnone && !(userMsg && *userMsg)))
        return RtnError;
    TARGETOBJECTREC target{};
    target.appId = partOf(appName, appHandle);
    target.windowId = partOf(wndName, wndHandle);
    target.objectId = partOf(objName, objHandle);
    target.subclass = partOf(subName, subHandle);
    target.sysclass = sysClass;

    HandleType window = HandleTnone, object = HandleTnone;
    SystemClass cls = SysClassTnone;
    SubClass sub = SubClassTnone;
    AdmQueryObject(&window, &cls, &sub, &object);
    WNDREC *w = WndGetWindowRecord(window, nullptr);
    void *record = cls == SysClassTwindow ? w : WndGetObjectRecord(w, object, cls, sub, nullptr);
    return ActMessageRouter(w, cls, sub, record, &target, sysMsg, userMsg, ActMsgTnone, params);
}

RtnStatus ActReceiveTolmoMessage(APPMSGREC *record)
{
    if (!record)
        return RtnError;
    return ActSendMessage(nullptr, HandleTself, record->wndName, record->wndHandle, record->sysClass,
                          record->subClass, record->subClassName, record->objName, record->objHandle,
                          record->sysMsg, record->userMsg, record->params);
}
