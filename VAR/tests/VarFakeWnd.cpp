// The window module's record lookups over a table that the tests fill, and its window
// property handler, for the tests that place windows themselves (and for builds without
// the window module: TOLMO_FAKE_<name>).
#include "VarFakeWnd.h"

#include <cstring>
#include <vector>

#include "MEMPRO.h"
#include "WNDPRO.h"

namespace {
// The index is the window's handle. Slot 0 is there from the start, but lookups by handle begin at
// 1. The table just points to the tests' records and never frees them.
std::vector<WNDREC *> table(1, nullptr);
TestWndPropCall lastPropCall;

// Reads the class from the start of the record and then casts to the matching type, so the record
// must begin with its SystemClass. Classes that are not listed give null, which the search by name
// skips.
[[maybe_unused]] const char *resNameOf(const void *record)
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
}  // namespace

void TestWndSet(HandleType handle, WNDREC *window)
{
    // Setting handle 5 in a fresh table grows it to six slots, with 1 to 4 empty. The handle must
    // not be negative.
    if (handle >= static_cast<HandleType>(table.size()))
        table.resize(handle + 1, nullptr);
    table[handle] = window;
}

void TestWndClear() { table.assign(1, nullptr); }

TestWndPropCall TestLastWndPropCall() { return lastPropCall; }
void TestClearWndPropCall() { lastPropCall = {}; }

#ifdef TOLMO_FAKE_WndGetWindowRecord
// A handle inside the table decides alone: an empty slot gives null, and the name is not tried.
// The name counts for handles that are 0, negative or past the end, and the lowest matching slot
// wins.
WNDREC *WndGetWindowRecord(HandleType handle, const char *name)
{
    if (handle > 0 && handle < static_cast<HandleType>(table.size()))
        return table[handle];
    if (!name)
        return nullptr;
    for (WNDREC *window : table)
        if (window && window->name && std::strcmp(window->name, name) == 0)
            return window;
    return nullptr;
}
#endif

#ifdef TOLMO_FAKE_WndGetObjectRecord
void *WndGetObjectRecord(WNDREC *window, HandleType object, SystemClass sysClass, SubClass, const char *name)
{
    if (!window)
        return nullptr;
    MemIndex count = MemListCount(window->objects);
    if (object > 0 && object < count) {
        const WNDOBJREC &entry = window->objects[object];
        // A record of the wrong class ends the lookup with null instead of falling back to the
        // name. A class below 1 accepts any record.
        return sysClass < 1 || entry.sysClass == sysClass ? entry.record : nullptr;
    }
    if (!name)
        return nullptr;
    for (MemIndex i = 1; i < count; ++i) {
        const WNDOBJREC &entry = window->objects[i];
        if ((sysClass == SysClassTall || entry.sysClass == sysClass) && entry.record) {
            const char *resName = resNameOf(entry.record);
            if (resName && std::strcmp(resName, name) == 0)
                return entry.record;
        }
    }
    return nullptr;
}
#endif

#ifdef TOLMO_FAKE_WndWindowPropHandler
RtnStatus WndWindowPropHandler(WNDREC *window, PropType code, SHORT low, SHORT high, const char *format,
                               std::int16_t dstType, void *destination, void **list, std::int16_t length)
{
    // Recorded before the window is checked, so a test can also see calls that fail.
    lastPropCall = {window, code, low, high};
    if (!window)
        return RtnError;
    switch (code) {
    case ObjPropTargument:
        if (list)
            return VarCopyMemList(window->args, low, high, format, dstType, list, static_cast<MemSize>(length));
        // The single argument is indexed directly below, so its range has to be checked here
        // first.
        if (low < 0 || low >= MemListCount(window->args))
            return RtnError;
        return VarCopyMemoryVariable(DataTstring, &window->args[low], format, dstType, destination, length);
    case ObjPropTname:
        return VarCopyMemoryVariable(DataTstring, &window->name, format, dstType, destination, length);
    case ObjPropThandle:
    case ObjPropTwindowhandle:
        return VarCopyMemoryVariable(DataTshort, &window->handle, format, dstType, destination, length);
    default: return RtnError;
    }
}
#endif
