// WNDTABLE.cpp: the window table, the liveness of windows and the lookups of windows and
// objects.
//
// State, process-wide on the one thread, from WndInitialize to WndTerminate: the table,
// one slot per window handle. Slot 0 is never used; a destroyed window's slot becomes
// empty and is given to the next window (lowest free slot from 1). Each slot also keeps
// the serial of the window in it, from one counter that only grows, so that a token taken
// from a window stops being live when that window leaves, even if another window takes
// the same slot (and perhaps the same address) later.
//
// This file calls nothing outside memory lists, so the modules that only look windows up
// can link it alone.
#include <cstring>
#include <limits>
#include <vector>

#include "WNDPRO.h"
#include "WND_LOC.h"

namespace {

struct Slot {
    WNDREC *window = nullptr;
    ULONG serial = 0;
};

constexpr std::size_t MaxSlots = std::numeric_limits<HandleType>::max();  // handles are 16-bit
constexpr MemIndex ObjectListRoom = 20;

bool tableOpen = false;
std::vector<Slot> table;
ULONG lastSerial = 0;

bool validSlot(HandleType handle) { return handle > 0 && static_cast<std::size_t>(handle) < table.size(); }

bool namesEqual(const char *a, const char *b) { return a && b && std::strcmp(a, b) == 0; }

// The next window after the handle whose parent is the window `parent`.
WNDREC *nextChild(HandleType parent, HandleType after)
{
    if (parent <= 0)
        return nullptr;
    for (std::size_t h = after < 0 ? 1 : after + 1; h < table.size(); ++h) {
        WNDREC *w = table[h].window;
        if (w && w->handle != parent && w->parent.window == parent)
            return w;
    }
    return nullptr;
}

bool subClassMatches(SubClass wanted, const void *candidate, const void *afterRecord)
{
    if (wanted == SubClassTall)
        return true;
    if (wanted == SubClassTself)
        return afterRecord && wndObjectSubClass(candidate) == wndObjectSubClass(afterRecord);
    return wndObjectSubClass(candidate) == wanted;
}

}  // namespace

// ---- Table ---------------------------------------------------------------------------------

void wndCreateTable()
{
    table.assign(1, Slot{});
    tableOpen = true;
}

void wndFreeTable()
{
    table.clear();
    table.shrink_to_fit();
    tableOpen = false;
}

HandleType wndSlotCount() { return static_cast<HandleType>(table.size()); }

HandleType wndEnterWindow(WNDREC *window)
{
    if (!tableOpen || !window)
        return 0;
    std::size_t h = 1;
    while (h < table.size() && table[h].window)
        ++h;
    if (h == table.size()) {
        if (table.size() >= MaxSlots)
            return 0;
        table.emplace_back();
    }
    table[h] = Slot{window, ++lastSerial};
    window->handle = static_cast<HandleType>(h);
    return window->handle;
}

bool wndRemoveWindow(const WNDREC *window)
{
    if (!window || !validSlot(window->handle) || table[window->handle].window != window)
        return false;
    table[window->handle] = Slot{};
    return true;
}

// ---- Liveness ------------------------------------------------------------------------------

WNDLIVEREC WndQueryLive(const WNDREC *window)
{
    if (!window || !validSlot(window->handle) || table[window->handle].window != window)
        return {HandleTnone, 0};
    return {window->handle, table[window->handle].serial};
}

bool WndIsLive(WNDLIVEREC token)
{
    return token.serial != 0 && validSlot(token.handle) && table[token.handle].serial == token.serial;
}

// ---- Objects -------------------------------------------------------------------------------

const char *wndObjectResName(const void *record)
{
    if (!record)
        return nullptr;
    switch (*static_cast<const SystemClass *>(record)) {
    case SysClassTdialog: return static_cast<const DLGREC *>(record)->resName;
    case SysClassTmenu:
    case SysClassTpopup: return static_cast<const MNUREC *>(record)->resName;
    case SysClassTdialogitem: return static_cast<const DLGITMREC *>(record)->resName;
    case SysClassTmenuitem: return static_cast<const MNUITMREC *>(record)->resName;
    case SysClassTwindow: return static_cast<const WNDREC *>(record)->resName;
    default: return nullptr;
    }
}

HandleType wndObjectHandle(const void *record)
{
    if (!record)
        return 0;
    switch (*static_cast<const SystemClass *>(record)) {
    case SysClassTdialog: return static_cast<const DLGREC *>(record)->handle;
    case SysClassTmenu:
    case SysClassTpopup: return static_cast<const MNUREC *>(record)->handle;
    case SysClassTdialogitem: return static_cast<const DLGITMREC *>(record)->handle;
    case SysClassTmenuitem: return static_cast<const MNUITMREC *>(record)->handle;
    case SysClassTwindow: return static_cast<const WNDREC *>(record)->handle;
    default: return 0;
    }
}

SubClass wndObjectSubClass(const void *record)
{
    if (!record)
        return SubClassTnone;
    switch (*static_cast<const SystemClass *>(record)) {
    case SysClassTdialogitem: return static_cast<const DLGITMREC *>(record)->itemClass;
    case SysClassTmenuitem: return static_cast<const MNUITMREC *>(record)->itemClass;
    default: return SubClassTnone;
    }
}

WNDOBJREC *wndNewObjectList()
{
    auto *list = static_cast<WNDOBJREC *>(MemListMalloc(DataTrecord, ObjectListRoom, sizeof(WNDOBJREC)));
    WNDOBJREC dummy{SysClassTnone, nullptr};
    MemListInsert(&list, 0, &dummy);
    return list;
}

// ---- Lookups of records --------------------------------------------------------------------

WNDREC *WndGetWindowRecord(HandleType handle, const char *name)
{
    if (validSlot(handle))
        return table[handle].window;
    if (!name)
        return nullptr;
    for (const Slot &slot : table)
        if (slot.window && namesEqual(slot.window->name, name))
            return slot.window;
    return nullptr;
}

WNDREC *WndGetNextWindowRecord(HandleType handle, WNDREC *record)
{
    HandleType after = record ? record->handle : handle;
    for (std::size_t h = after < 0 ? 1 : after + 1; h < table.size(); ++h)
        if (table[h].window)
            return table[h].window;
    return nullptr;
}

WNDREC *WndGetNextChildWindowRecord(WNDREC *window, WNDREC *child)
{
    return window ? nextChild(window->handle, child ? child->handle : HandleTnone) : nullptr;
}

void *WndGetObjectRecord(WNDREC *window, HandleType object, SystemClass sysClass, SubClass, const char *name)
{
    if (!window)
        return nullptr;
    MemIndex count = MemListCount(window->objects);
    if (object > 0 && object < count) {
        const WNDOBJREC &entry = window->objects[object];
        return sysClass < 1 || entry.sysClass == sysClass ? entry.record : nullptr;
    }
    if (!name)
        return nullptr;
    for (MemIndex i = 1; i < count; ++i) {
        const WNDOBJREC &entry = window->objects[i];
        if (entry.record && (sysClass == SysClassTall || entry.sysClass == sysClass) &&
            namesEqual(wndObjectResName(entry.record), name))
            return entry.record;
    }
    return nullptr;
}

void *WndGetNextObjectRecord(WNDREC *window, SystemClass sysClass, SubClass subClass, HandleType after,
                             void *afterRecord)
{
    if (!window)
        return nullptr;
    MemIndex count = MemListCount(window->objects);
    MemIndex start = after;
    if (afterRecord) {
        start = -1;
        for (MemIndex i = 1; i < count && start < 0; ++i)
            if (window->objects[i].record == afterRecord)
                start = i;
        if (start < 0)
            return nullptr;
    }
    for (MemIndex i = start < 0 ? 1 : static_cast<MemIndex>(start + 1); i < count; ++i) {
        const WNDOBJREC &entry = window->objects[i];
        if (entry.record && (sysClass == SysClassTall || entry.sysClass == sysClass) &&
            subClassMatches(subClass, entry.record, afterRecord))
            return entry.record;
    }
    return nullptr;
}

// ---- Lookups of handles --------------------------------------------------------------------

HandleType WndGetWindow(const char *name)
{
    const WNDREC *w = name ? WndGetWindowRecord(HandleTnone, name) : nullptr;
    return w ? w->handle : HandleTnone;
}

HandleType WndGetNextWindow(HandleType handle)
{
    const WNDREC *w = WndGetNextWindowRecord(handle, nullptr);
    return w ? w->handle : HandleTnone;
}

HandleType WndGetNextChildWindow(HandleType parent, HandleType handle)
{
    const WNDREC *w = validSlot(parent) && table[parent].window ? nextChild(parent, handle) : nullptr;
    return w ? w->handle : HandleTnone;
}

HandleType WndGetNextObject(HandleType window, SystemClass sysClass, SubClass subClass, HandleType after)
{
    WNDREC *w = WndGetWindowRecord(window, nullptr);
    if (!w)
        return HandleTnone;
    void *afterRecord = after > 0 && after < MemListCount(w->objects) ? w->objects[after].record : nullptr;
    const void *next = subClass == SubClassTself ? WndGetNextObjectRecord(w, sysClass, subClass, 0, afterRecord)
                                                 : WndGetNextObjectRecord(w, sysClass, subClass, after, nullptr);
    return wndObjectHandle(next);
}

HandleType WndGetObject(HandleType window, SystemClass sysClass, SubClass subClass, const char *name)
{
    WNDREC *w = WndGetWindowRecord(window, nullptr);
    return name ? wndObjectHandle(WndGetObjectRecord(w, HandleTnone, sysClass, subClass, name)) : HandleTnone;
}
