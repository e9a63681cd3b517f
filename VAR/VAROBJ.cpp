// VAROBJ.cpp: the object that a property variable names, relative to the current object.
//
// A target names a class, a sub-class, a window and an object, each by a value, a special
// handle or (window and object) by name. The current object {window w, class c, sub-class
// s, object o} comes from the object context, its parent from w's window record.
//
// Cache: a window found by name or number, and an object found by a literal name in a
// window and sub-class given by handle, are written back into the target (TargetFhandle
// and the handle), so the next resolution skips the search. The target keeps its string
// and status bits, and a cached handle is used again only while the window in its slot
// still has that name (or the object in its slot that resource name): a window may be
// destroyed and its slot taken by another. A handle that comes with the target itself
// (TargetFhandle and no string) is used as it is.
#include "ADMPRO.h"
#include "VAR_LOC.h"
#include "WNDPRO.h"

namespace {

constexpr TargetFlags SearchFlags = TargetFname | TargetFvalue | TargetFliteral;

struct Context {
    OBJIDREC current{};
    OBJIDREC parent{};
};

Context currentContext()
{
    Context context;
    OBJIDREC &cur = context.current;
    AdmQueryObject(&cur.window, &cur.sysClass, &cur.subClass, &cur.object);
    if (const WNDREC *window = WndGetWindowRecord(cur.window, nullptr))
        context.parent = window->parent;
    return context;
}

bool hasHandle(const TARGETIDREC &id) { return (id.status & TargetFhandle) != 0; }
// The handle was found by this module and written back (the target still has its string).
bool isCached(const TARGETIDREC &id) { return hasHandle(id) && id.string && (id.status & SearchFlags); }

// The text a search uses: the string, evaluated first for TargetFvalue.
class SearchText {
public:
    explicit SearchText(const TARGETIDREC &id)
    {
        if (!id.string)
            return;
        if (id.status & TargetFvalue) {
            if (VarRetrieveValue(id.string, nullptr, DataTstring, &owned_, 0) == RtnOk)
                text_ = owned_;
        } else {
            text_ = id.string;
        }
    }
    ~SearchText() { varFreeText(owned_); }
    SearchText(const SearchText &) = delete;
    SearchText &operator=(const SearchText &) = delete;

    const char *text() const { return text_; }
    SHORT number() const
    {
        SHORT value = 0;
        if (text_)
            VarCopyMemoryVariable(DataTstring, &text_, nullptr, DataTshort, &value, 0);
        return value;
    }

private:
    const char *text_ = nullptr;
    String owned_ = nullptr;
};

bool sameText(const char *a, const char *b) { return a && b && std::strcmp(a, b) == 0; }

// The resource name of a live object record, by its class.
const char *objectResName(const void *record)
{
    switch (*static_cast<const SystemClass *>(record)) {
    case SysClassTdialog: return static_cast<const DLGREC *>(record)->resName;
    case SysClassTmenu:
    case SysClassTpopup: return static_cast<const MNUREC *>(record)->resName;
    case SysClassTdialogitem: return static_cast<const DLGITMREC *>(record)->resName;
    case SysClassTmenuitem: return static_cast<const MNUITMREC *>(record)->resName;
    default: return nullptr;
    }
}

// The handle of an object record in its window: its slot in the object list.
HandleType objectHandle(const WNDREC *window, const void *record)
{
    MemIndex count = MemListCount(window->objects);
    for (MemIndex i = 1; i < count; ++i)
        if (window->objects[i].record == record)
            return i;
    return HandleTnone;
}

const void *objectInSlot(const WNDREC *window, HandleType handle)
{
    if (!window || handle < 1 || handle >= MemListCount(window->objects))
        return nullptr;
    return window->objects[handle].record;
}

bool resolveClass(SystemClass sysClass, const Context &context, SystemClass *out)
{
    if (sysClass == SysClassTself)
        *out = context.current.sysClass;
    else if (sysClass >= 1 || sysClass == SysClassTall)
        *out = sysClass;
    else if (sysClass == SysClassTparent)
        *out = context.parent.sysClass;
    else
        return false;
    return true;
}

bool resolveSubClass(HandleType subClass, const Context &context, SubClass *out)
{
    if (subClass >= 1 || subClass == SubClassTall || subClass == SubClassTnone)
        *out = subClass;
    else if (subClass == SubClassTself)
        *out = context.current.subClass;
    else if (subClass == SubClassTparent)
        *out = context.parent.subClass;
    else
        return false;
    return true;
}

// The window that a search text names: by name for TargetFname, else by its number.
HandleType findWindow(const TARGETIDREC &id, const SearchText &text)
{
    if (!text.text())
        return HandleTnone;
    if (id.status & TargetFname) {
        const WNDREC *window = WndGetWindowRecord(HandleTnone, text.text());
        return window ? window->handle : HandleTnone;
    }
    HandleType handle = text.number();
    return handle >= 1 && WndGetWindowRecord(handle, nullptr) ? handle : HandleTnone;
}

bool cachedWindowHolds(const TARGETIDREC &id, const SearchText &text)
{
    const WNDREC *window = WndGetWindowRecord(id.handle, nullptr);
    if (!window || !text.text())
        return false;
    return (id.status & TargetFname) ? sameText(window->name, text.text()) : id.handle == text.number();
}

bool resolveWindow(TARGETIDREC &id, const Context &context, HandleType *out)
{
    if (hasHandle(id) && !isCached(id)) {
        HandleType handle = id.handle;
        if (handle >= 1 || handle == HandleTall)
            *out = handle;
        else if (handle == HandleTparent)
            *out = context.parent.window;
        else if (handle == HandleTself)
            *out = context.current.window;
        else
            return false;
        return true;
    }
    SearchText text(id);
    if (isCached(id) && cachedWindowHolds(id, text)) {
        *out = id.handle;
        return true;
    }
    HandleType handle = findWindow(id, text);
    if (handle == HandleTnone)
        return false;
    id.handle = handle;
    id.status |= TargetFhandle;
    *out = handle;
    return true;
}

bool cachedObjectHolds(const TARGETIDREC &id, const WNDREC *window, SystemClass sysClass, const SearchText &text)
{
    const void *record = objectInSlot(window, id.handle);
    if (!record || !text.text())
        return false;
    if (sysClass >= 1 && *static_cast<const SystemClass *>(record) != sysClass)
        return false;
    return (id.status & TargetFname) ? sameText(objectResName(record), text.text()) : id.handle == text.number();
}

bool resolveObject(TARGETOBJECTREC &target, const Context &context, OBJIDREC &out)
{
    TARGETIDREC &id = target.objectId;
    if (hasHandle(id) && !isCached(id)) {
        HandleType handle = id.handle;
        if (handle >= 1 || handle == HandleTnone)
            out.object = handle;
        else if (handle == HandleTparent)
            out.object = context.parent.object;
        else if (handle == HandleTself)
            out.object = context.current.sysClass == SysClassTwindow ? HandleTnone : context.current.object;
        else
            return false;
        return true;
    }
    WNDREC *window = WndGetWindowRecord(out.window, nullptr);
    if (!window)
        return false;
    SearchText text(id);
    if (isCached(id) && cachedObjectHolds(id, window, out.sysClass, text)) {
        out.sysClass = *static_cast<const SystemClass *>(objectInSlot(window, id.handle));
        out.object = id.handle;
        return true;
    }
    if (!text.text())
        return false;
    void *record = nullptr;
    HandleType handle = HandleTnone;
    if (id.status & TargetFname) {
        record = WndGetObjectRecord(window, HandleTnone, out.sysClass, out.subClass, text.text());
        handle = record ? objectHandle(window, record) : HandleTnone;
    } else {
        handle = text.number();
        record = handle >= 1 ? WndGetObjectRecord(window, handle, out.sysClass, out.subClass, nullptr) : nullptr;
    }
    if (!record || handle == HandleTnone)
        return false;
    out.sysClass = *static_cast<const SystemClass *>(record);
    out.object = handle;
    bool cacheable = hasHandle(target.windowId) && hasHandle(target.subclass) && (id.status & TargetFliteral);
    if (cacheable) {
        id.handle = handle;
        id.status |= TargetFhandle;
    }
    return true;
}

}  // namespace

RtnStatus VarResolveObject(TARGETOBJECTREC *target, OBJIDREC **object)
{
    if (!object)
        return RtnError;
    *object = nullptr;
    if (!target)
        return RtnOk;
    Context context = currentContext();
    OBJIDREC resolved{};
    if (!resolveClass(target->sysclass, context, &resolved.sysClass) ||
        !resolveSubClass(target->subclass.handle, context, &resolved.subClass) ||
        !resolveWindow(target->windowId, context, &resolved.window) ||
        !resolveObject(*target, context, resolved))
        return RtnError;
    *object = static_cast<OBJIDREC *>(MemMalloc(sizeof(OBJIDREC)));
    **object = resolved;
    return RtnOk;
}
