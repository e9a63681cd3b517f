// WNDCREATE.cpp: window creation and destruction, pop-up installation, and the update of a
// window from its value strings.
//
// Creation runs messages (create, post-create, the dialog's and menu's first updates)
// whose handlers may destroy the new window; after each one the window is looked for
// again by its liveness token, and creation stops with 0 once it is gone. Nothing here
// keeps state.
#include <cstring>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "ScopeExit.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "WND_LOC.h"

namespace {

// Builds a window record from a built-in default or a resource, gives it its objects and takes all
// of it apart again. WndCreateWindow settles flags, name and parent, enters the window, installs
// dialog, menu and pop-up records, creates the presentation side and only then sends create and
// post-create messages. A failure before the messages releases the record here; afterwards a
// window that is gone must not be touched. WndDestroyWindow takes the window out first and
// releases the record last. WndUpdateWindow evaluates the stored value strings and hands the
// results to GuiModifyWindow.
struct DefaultWindow {
    const char *name;
    std::int16_t cx, cy;
    WndFlags flags;
};

constexpr WndFlags ModelFlags = WndFmoveable | WndFresizable | WndFhorizontalscrollbar | WndFverticalscrollbar |
                                WndFminimizable | WndFmaximizable | WndFsystemmenu | WndFtitlebar;
constexpr WndFlags PlotFlags =
    WndFmoveable | WndFresizable | WndFminimizable | WndFmaximizable | WndFsystemmenu | WndFtitlebar;
constexpr WndFlags PlainFlags = WndFmoveable | WndFtitlebar;
// Pins the combined bits, so that renumbering a window flag stops the build. The model and plot
// values differ by 0x18, the two scroll bars.
static_assert(ModelFlags == 0x2FE && PlotFlags == 0x2E6 && PlainFlags == 0x202);

constexpr DefaultWindow defaultWindows[] = {
    {WndDefaultModel, 300, 200, ModelFlags},      {WndDefaultPlot, 200, 200, PlotFlags},
    {WndDefaultDialog, 150, 150, PlainFlags},     {WndDefaultMdi, 150, 150, PlainFlags},
    {WndDefaultPrimary, 150, 150, PlainFlags},    {WndDefaultSecondary, 150, 150, PlainFlags},
};

// The flags in each of these two groups are treated as alternatives: WndCreateWindow drops the
// whole inherited group when the caller passes a flag from it.
constexpr WndFlags OwnerFlags = WndFparentowned | WndFbaseowned;
constexpr WndFlags SizeStateFlags = WndFmaximized | WndFminimized;
constexpr char LiteralMarker = '"';
// The window with this handle gets the focus at creation even when its flags say it should not.
constexpr HandleType BaseWindow = 1;

// Null equals nothing, not even another null, so a bitmap without a name yet counts as changed.
bool namesEqual(const char *a, const char *b) { return a && b && std::strcmp(a, b) == 0; }

// Takes over text and frees the old value first, so text must be an allocation of its own and not
// point into the field being replaced.
void replaceText(String *field, String text)
{
    MemFree(*field);
    *field = text;
}

// A text stored as a value string that yields exactly the text.
String literalValue(const char *text)
{
    // A text that already starts with the marker is copied as it is; a second marker would become
    // part of the visible text.
    if (text[0] == LiteralMarker)
        return MemStrDup(text);
    // "Hi" has n = 2 and needs four bytes: the marker, two characters and the terminator, which
    // the n + 1 in the copy brings along.
    std::size_t n = std::strlen(text);
    auto value = static_cast<String>(MemMalloc(n + 2));
    value[0] = LiteralMarker;
    std::memcpy(value + 1, text, n + 1);
    return value;
}

// The name an object of the window is installed under: the given name as constant text,
// else the template's value string evaluated.
bool objectName(const char *given, const char *value, WndText *name)
{
    if (const char *plain = wndPlainName(given)) {
        *name->out() = MemStrDup(plain);
        return true;
    }
    // A template value that evaluates to an empty text means that the window has no such object,
    // the same as having no value at all.
    return value && wndEvaluate(value, name) && !name->empty();
}

// The install function reports only a status, so the new record is found again by its name. Record
// must be the type that sysClass stands for, since the cast is not checked.
template <class Record>
Record *installObject(RtnStatus (*install)(const char *, const String *, WNDREC *), const char *name,
                      WNDREC *w, SystemClass sysClass)
{
    if (install(name, w->args, w) != RtnOk)
        return nullptr;
    return static_cast<Record *>(WndGetObjectRecord(w, HandleTnone, sysClass, SubClassTall, name));
}

// Children no longer point at a destroyed parent, whose slot another window may take.
void orphanChildren(HandleType parent)
{
    // The walk continues from the handle of the window just seen. Only the parent identity is
    // cleared; the children themselves stay open.
    for (WNDREC *w = WndGetNextWindowRecord(HandleTnone, nullptr); w; w = WndGetNextWindowRecord(w->handle, nullptr))
        if (w->parent.window == parent)
            w->parent = OBJIDREC{};
}

// One colour component from its value string into its byte of rgb; kept when absent or
// when it does not evaluate.
void colorComponent(const char *value, int shift, LONG *rgb)
{
    // Only the low byte of a component counts, so 300 becomes 44. For green, shift 8, an rgb of
    // 0x102030 then turns into 0x102C30 with red and blue unchanged.
    LONG component = 0;
    if (!value || VarRetrieveValue(value, nullptr, DataTlong, &component, 0) != RtnOk)
        return;
    *rgb = static_cast<LONG>((static_cast<ULONG>(*rgb) & ~(0xFFu << shift)) | ((component & 0xFFu) << shift));
}

// The window gets the focus, then its last child that may take it.
void focusWindow(WNDREC *w, WNDLIVEREC live)
{
    GuiSetWindowFocus(w);
    // Setting the focus can run handlers that close the window, and the child search below reads
    // its record.
    if (!WndIsLive(live))
        return;
    WNDREC *last = nullptr;
    for (WNDREC *c = WndGetNextChildWindowRecord(w, nullptr); c; c = WndGetNextChildWindowRecord(w, c))
        last = c;
    // Only the last child is considered; if it is hidden, minimized or refuses the focus, no
    // earlier one is tried and the focus stays on the window.
    if (last && !(last->flags & (WndFhidden | WndFnofocus | WndFminimized)))
        GuiSetWindowFocus(last);
}

// Sends one action message to the window, its dialog and its menu in that order (an absent
// one is skipped); false once the window is gone.
bool sendToAll(WNDREC *w, WNDLIVEREC live, DLGREC *dialog, MNUREC *menu, ActMsgType msg)
{
    WndWindowMessageRouter(w, SysMsgTnone, nullptr, msg, nullptr);
    if (!WndIsLive(live))
        return false;
    for (void *object : {static_cast<void *>(dialog), static_cast<void *>(menu)}) {
        if (!object)
            continue;
        WndObjectMessageRouter(object, SysMsgTnone, nullptr, msg, nullptr);
        // The dialog and menu belong to the window, so once it is gone the remaining pointer must
        // not be used either.
        if (!WndIsLive(live))
            return false;
    }
    return true;
}

}  // namespace

// ---- Helpers shared in the module ----------------------------------------------------------

void wndFreeWindow(WNDREC *w)
{
    // The object records go first because they are reached through the list, then the list, and
    // the window record last.
    WndClearWindowObjects(w);
    MemListFree(w->objects);
    // Cleared before ResDestroyWindow receives the record, so that the freed list cannot be
    // reached through it.
    w->objects = nullptr;
    ResDestroyWindow(w);
    MemFree(w);
}

// A failed evaluation leaves text empty, but a null value returns before text is touched, so
// callers must go by the result and not by the old content.
bool wndEvaluate(const char *value, WndText *text)
{
    if (!value)
        return false;
    if (VarRetrieveValue(value, nullptr, DataTstring, text->out(), 0) == RtnOk)
        return true;
    text->reset();
    return false;
}

// Strips one leading marker: "\"Main" gives Main, while null, an empty text and a lone marker give
// null. The result points into the argument and lives only as long as it does.
const char *wndPlainName(const char *name)
{
    if (name && *name == LiteralMarker)
        ++name;
    return name && *name ? name : nullptr;
}

// ---- Creation ------------------------------------------------------------------------------

RtnStatus WndInstantiateDefaultWindow(const char *resName, ArgsList args, WNDREC *window)
{
    if (!resName || !window)
        return RtnError;
    for (const DefaultWindow &d : defaultWindows) {
        if (std::strcmp(d.name, resName) != 0)
            continue;
        window->cx = d.cx;
        window->cy = d.cy;
        // The flags are added to those already in the record, whereas the size is overwritten.
        window->flags |= d.flags;
        ResCopyArgs(args, &window->args);
        replaceText(&window->resName, MemStrDup(resName));
        return RtnOk;
    }
    // This only means that the name is not a built-in one; WndCreateWindow then tries the resource
    // of that name.
    return RtnError;
}

HandleType WndCreateWindow(const char *wndName, const char *resName, const char *parentName,
                           HandleType parentHandle, const char *mnuName, const char *dlgName,
                           const char *mdlName, const char *pltName, const char *popName, ArgsList args,
                           const char *title, WndFlags flags)
{
    const char *resource = wndPlainName(resName);
    if (!resource)
        return HandleTnone;
    // Without a name of its own the window takes the name of its resource, so creating the same
    // resource twice meets the single-instance check below.
    const char *instance = wndPlainName(wndName);
    if (!instance)
        instance = resource;

    // One instance of a name, unless it allows more.
    if (WNDREC *existing = WndGetWindowRecord(HandleTnone, instance)) {
        if (!(existing->flags & WndFmultipleinstance)) {
            // Focusing routes messages, which can close the window: its handle is given
            // only while it is still there.
            const WNDLIVEREC live = WndQueryLive(existing);
            if (!(existing->flags & WndFnofocus))
                GuiSetWindowFocus(existing);
            return WndIsLive(live) ? live.handle : HandleTnone;
        }
    }

    // Zeroed memory makes every pointer null, which lets replaceText and wndFreeWindow work on a
    // record that is only partly filled.
    auto *w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->objects = wndNewObjectList();
    // Built-in names are tried first, so a resource with the same name as one of them is not
    // consulted.
    if (WndInstantiateDefaultWindow(resource, args, w) != RtnOk && ResInstantiateWindow(resource, args, w) != RtnOk) {
        wndFreeWindow(w);
        return HandleTnone;
    }

    // A minimized template opened with WndFmaximized must not end up with both states, so the
    // caller's choice replaces the inherited group. Flags outside the two groups are simply
    // combined.
    WndFlags inherited = w->flags;
    if (flags & OwnerFlags)
        inherited &= ~OwnerFlags;
    if (flags & SizeStateFlags)
        inherited &= ~SizeStateFlags;
    w->flags = inherited | flags;
    replaceText(&w->name, MemStrDup(instance));

    // The parent is looked up by handle, then by name. If neither finds a window, the object whose
    // handler is running becomes the parent.
    WNDREC *parent = parentHandle > 0 ? WndGetWindowRecord(parentHandle, nullptr) : nullptr;
    if (!parent && wndPlainName(parentName))
        parent = WndGetWindowRecord(HandleTnone, wndPlainName(parentName));
    if (parent)
        w->parent = {parent->handle, SysClassTwindow, SubClassTnone, HandleTnone};
    else
        AdmQueryObject(&w->parent.window, &w->parent.sysClass, &w->parent.subClass, &w->parent.object);

    // If entering fails there is nothing to take out again, so the record is simply freed. From
    // here on, failures must call wndRemoveWindow first.
    if (!wndEnterWindow(w)) {
        wndFreeWindow(w);
        return HandleTnone;
    }
    // Taken once the window has been entered; later checks use this copy because w may already be
    // freed when they run.
    const WNDLIVEREC live = WndQueryLive(w);

    WndText name;
    // A dialog that cannot be installed leaves a null pointer and does not stop creation; the same
    // holds for the menu and the pop-up.
    DLGREC *dialog = objectName(dlgName, w->dlgResName, &name)
                         ? installObject<DLGREC>(ResInstallDialog, name.get(), w, SysClassTdialog)
                         : nullptr;
    MNUREC *menu = objectName(mnuName, w->mnuResName, &name)
                       ? installObject<MNUREC>(ResInstallMenu, name.get(), w, SysClassTmenu)
                       : nullptr;
    // The pop-up's record now; its presentation side once the window has one.
    MNUREC *popup = objectName(popName, w->popResName, &name)
                        ? installObject<MNUREC>(ResInstallPopupMenu, name.get(), w, SysClassTpopup)
                        : nullptr;
    // The framework has no models or plots: their names are resolved and dropped.
    objectName(mdlName, w->mdlResName, &name);
    objectName(pltName, w->pltResName, &name);

    // The title comes from the caller, then the dialog, then the template. The caller's is marked
    // as literal, because a title such as "A!" would otherwise be read as a variable when the
    // window is updated.
    if (title && *title)
        replaceText(&w->title, literalValue(title));
    else if (dialog && dialog->title)
        replaceText(&w->title, MemStrDup(dialog->title));
    // The dialog's size has to be in the record before GuiCreateWindow builds the window from it.
    if (dialog && (dialog->flags & DlgFoverridesize)) {
        w->cx = dialog->cx;
        w->cy = dialog->cy;
    }

    if (GuiCreateWindow(w, menu, dialog) != RtnOk) {
        // The window has been entered by now, so it is removed before its memory is released.
        wndRemoveWindow(w);
        wndFreeWindow(w);
        return HandleTnone;
    }
    if (popup) {
        GuiCreatePopup(w, popup);
        WndObjectFirstUpdate(popup);
        if (!WndIsLive(live))
            return HandleTnone;
    }

    WndWindowMessageRouter(w, SysMsgTnone, nullptr, ActMsgTcreate, nullptr);
    if (!WndIsLive(live))
        return HandleTnone;
    {
        // Makes the new window the current object, so that special names such as ^WndHandle% in
        // its value strings refer to it. The guard also pops it on the early returns below.
        AdmPushObject(w->handle, SysClassTwindow, SubClassTnone, w->handle);
        ScopeExit popObject([] { AdmPopObject(); });
        WndUpdateWindow(1, w);
        if (!WndIsLive(live))
            return HandleTnone;
        // Each object gets its create message before its first update, so what a handler sets
        // there is ready when the value strings are read.
        for (void *object : {static_cast<void *>(dialog), static_cast<void *>(menu)}) {
            if (!object)
                continue;
            WndObjectMessageRouter(object, SysMsgTnone, nullptr, ActMsgTcreate, nullptr);
            if (!WndIsLive(live))
                return HandleTnone;
            WndObjectFirstUpdate(object);
            if (!WndIsLive(live))
                return HandleTnone;
        }
    }
    // Sent after the first updates of all objects, and with the window no longer pushed as the
    // current object.
    if (!sendToAll(w, live, dialog, menu, ActMsgTpostcreate))
        return HandleTnone;

    // The flags are read again from the record because a create handler may have hidden the window
    // in the meantime.
    if (!(w->flags & WndFhidden)) {
        GuiShowWindow(w);
        if (!WndIsLive(live))
            return HandleTnone;
        if (!(w->flags & (WndFnofocus | WndFminimized)) || w->handle == BaseWindow) {
            focusWindow(w, live);
            if (!WndIsLive(live))
                return HandleTnone;
        }
    }
    return w->handle;
}

HandleType WndInstallPopup(const char *wndName, HandleType wndHandle, const char *popName, ArgsList args)
{
    const char *pop = wndPlainName(popName);
    const char *window = wndPlainName(wndName);
    if (!pop || (!window && wndHandle <= 0))
        return HandleTnone;
    // The handle wins; the name is used only when no window has that handle.
    WNDREC *w = wndHandle > 0 ? WndGetWindowRecord(wndHandle, nullptr) : nullptr;
    if (!w && window)
        w = WndGetWindowRecord(HandleTnone, window);
    if (!w)
        return HandleTnone;
    // A pop-up that is already installed is not installed again; its present handle is returned
    // without another update.
    if (auto *installed = static_cast<MNUREC *>(WndGetObjectRecord(w, HandleTnone, SysClassTpopup, SubClassTall, pop)))
        return installed->handle;
    // Without arguments of its own the pop-up uses those of the window.
    if (ResInstallPopupMenu(pop, args ? args : w->args, w) != RtnOk)
        return HandleTnone;
    auto *popup = static_cast<MNUREC *>(WndGetObjectRecord(w, HandleTnone, SysClassTpopup, SubClassTall, pop));
    if (!popup)
        return HandleTnone;
    const WNDLIVEREC live = WndQueryLive(w);
    // Copied before the update runs, because the pop-up's record goes away with its window if a
    // handler closes it.
    const HandleType handle = popup->handle;
    GuiCreatePopup(w, popup);
    WndObjectFirstUpdate(popup);
    return WndIsLive(live) ? handle : HandleTnone;
}

// ---- Destruction ---------------------------------------------------------------------------

RtnStatus WndClearWindowObjects(WNDREC *window)
{
    // Clearing nothing counts as success, so callers need no check of their own.
    if (!window)
        return RtnOk;
    MemIndex count = MemListCount(window->objects);
    // Starts at 1 because slot 0 is not an object; the range deletion below keeps it as well.
    for (MemIndex i = 1; i < count; ++i) {
        WNDOBJREC &entry = window->objects[i];
        switch (entry.sysClass) {
        case SysClassTdialog:
            ResDestroyDialog(static_cast<DLGREC *>(entry.record));
            MemFree(entry.record);
            break;
        case SysClassTmenu:
        case SysClassTpopup:
            ResDestroyMenu(static_cast<MNUREC *>(entry.record));
            MemFree(entry.record);
            break;
        default: break;  // items go with their dialog or menu
        }
        entry.record = nullptr;
    }
    // With four entries, slots 1 to 3 are removed. An empty list, or one with only slot 0, is left
    // alone.
    if (count > 1)
        MemListDeleteRange(window->objects, 1, static_cast<MemIndex>(count - 1));
    return RtnOk;
}

RtnStatus WndDestroyWindow(WNDREC *window)
{
    // Leaving the window table comes first and decides about the rest: if it fails, timers,
    // children and the record stay untouched.
    if (!wndRemoveWindow(window))
        return RtnError;
    const HandleType handle = window->handle;
    ActRemoveWindowTimers(handle);
    GuiRemoveWindow(window);
    // Done before the release, while the handle can still belong only to this window.
    orphanChildren(handle);
    // The record must not be used after this call.
    wndReleaseWindow(window);
    return RtnOk;
}

// ---- Updates -------------------------------------------------------------------------------

RtnStatus WndGetWindowColor(BOOL firstUpdate, WNDREC *window, LONG *foreground, LONG *background, LONG *border)
{
    // -1 means that no colour is given. Foreground and border have no setting here, so -1 is their
    // only result.
    if (foreground)
        *foreground = -1;
    if (border)
        *border = -1;
    if (!window)
        return RtnError;
    LONG color = -1;
    if (COLORREC *setting = window->color) {
        // A whole colour takes precedence over the components. If it does not evaluate, the result
        // stays -1 and the stored rgb is kept.
        if (setting->color) {
            LONG whole = 0;
            if (VarRetrieveValue(setting->color, nullptr, DataTlong, &whole, 0) == RtnOk)
                color = setting->rgb = whole;
        } else {
            // Starts from the last stored colour, so a component that is absent or fails keeps its
            // earlier byte.
            LONG rgb = setting->rgb;
            colorComponent(setting->red, 16, &rgb);
            colorComponent(setting->green, 8, &rgb);
            colorComponent(setting->blue, 0, &rgb);
            color = setting->rgb = rgb;
        }
    } else if (firstUpdate) {
        // Without a setting, the general background colour is asked for on the first update only;
        // later updates answer -1.
        if (AdmQueryTolmoColor(TolmoPropTwindowbkg, &color) != RtnOk)
            color = ColorTdefault;
    }
    if (background)
        *background = color;
    return RtnOk;
}

RtnStatus WndUpdateWindow(BOOL firstUpdate, WNDREC *window)
{
    if (!window)
        return RtnError;
    if (BITMAPIDREC *bitmap = window->bitmap; bitmap && bitmap->value) {
        WndText file;
        // The bitmap is replaced only if its value evaluates to a non-empty name that differs from
        // the current one, so an unchanged name keeps its slot.
        if (wndEvaluate(bitmap->value, &file) && !file.empty() && !namesEqual(file.get(), bitmap->name)) {
            // release hands the text over to the record, so file no longer frees it.
            replaceText(&bitmap->name, file.release());
            // The slot belonged to the previous name and must not be used for the new one.
            bitmap->slot = 0;
        }
    }
    // Left uninitialised because WndGetWindowColor fills all three for a window that is not null.
    // Only the background is passed on.
    LONG foreground, background, border;
    WndGetWindowColor(firstUpdate, window, &foreground, &background, &border);
    WndText title;
    // If the title does not evaluate, null is passed in its place. The text belongs to title and
    // is freed when this function returns.
    bool hasTitle = wndEvaluate(window->title, &title);
    return GuiModifyWindow(window, hasTitle ? title.get() : nullptr, background);
}
