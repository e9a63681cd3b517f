// DBGMON.cpp: the debug monitor: its C variables and the trace lines of routed messages.
//
// The monitor is an ordinary application window with list boxes. It is connected by
// writing its window handle and the object handles of its list boxes into the C variables
// below (any set-variable action or host code can), and cut off by writing 0 into
// "__snpMonitor".
//
// State, process-wide on the one thread: the five handles (0 from program start, and again
// after DbgInitialize), registered as C variables from DbgInitialize to DbgTerminate; and
// the mark that a line is being written, so that a list box that routes messages while it
// changes cannot make the monitor trace itself without end.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "DBGPRO.h"
#include "DBG_LOC.h"
#include "GUIPRO.h"
#include "ScopeExit.h"
#include "TOLMOTBL.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

SHORT monitorWindow = 0;  // "__snpMonitor": window handle of the monitor; 0 = off
SHORT sysMsgList = 0;     // object handles of the monitor's list boxes; 0 = not traced
SHORT actMsgList = 0;
SHORT userMsgList = 0;
SHORT actionList = 0;
bool writing = false;

struct MonitorVariable {
    const char *name;
    SHORT *value;
};
const MonitorVariable monitorVariables[] = {
    {"__snpMonitor", &monitorWindow}, {"__snpSysMsg", &sysMsgList}, {"__snpActMsg", &actMsgList},
    {"__snpUserMsg", &userMsgList},   {"__snpAction", &actionList}, {"__snpLevel", &dbgSuppressionLevel},
};

constexpr SHORT VariableLength = sizeof(SHORT);

// Widths of the columns of a line, and of the list box's one column.
constexpr int MessageChars = 18;
constexpr int ClassChars = 10;
constexpr int WindowNameChars = 15;
constexpr int ItemClassChars = 10;
constexpr int ObjectNameChars = 10;
constexpr SHORT ListColumnChars = 84;
// The list keeps the newest lines and shows the last few of them.
constexpr SHORT MaxLines = 150;
constexpr SHORT LinesShownAbove = 8;
// Prefixes cut from the table rows' names ("SysClassT", "DlgItmClassT", "MnuItmClassT").
constexpr std::size_t SysClassPrefix = 9;
constexpr std::size_t ItemClassPrefix = 12;

// The object a line is about.
struct Subject {
    const WNDREC *window = nullptr;
    const char *objectName = nullptr;  // null for a window
    HandleType object = 0;
    const char *itemClass = "";  // item class word of an item, else empty
};

bool describe(SystemClass sysClass, const void *record, Subject *s)
{
    switch (sysClass) {
    case SysClassTdialog: {
        const auto *d = static_cast<const DLGREC *>(record);
        *s = {d->owner, d->resName ? d->resName : "", d->handle, ""};
        break;
    }
    case SysClassTmenu:
    case SysClassTpopup: {
        const auto *m = static_cast<const MNUREC *>(record);
        *s = {m->owner, m->resName ? m->resName : "", m->handle, ""};
        break;
    }
    case SysClassTdialogitem: {
        const auto *i = static_cast<const DLGITMREC *>(record);
        const char *cls = DbgTypeName(dlgItmClassTypeTable, i->itemClass, ItemClassPrefix);
        *s = {i->owner, i->resName ? i->resName : "", i->handle, cls ? cls : ""};
        break;
    }
    case SysClassTmenuitem: {
        const auto *i = static_cast<const MNUITMREC *>(record);
        const char *cls = DbgTypeName(mnuItemClassTypeTable, i->itemClass, ItemClassPrefix);
        *s = {i->owner, i->resName ? i->resName : "", i->handle, cls ? cls : ""};
        break;
    }
    case SysClassTwindow: *s = {static_cast<const WNDREC *>(record), nullptr, 0, ""}; break;
    default: return false;
    }
    return s->window != nullptr;
}

// The number of bytes of at most max characters' worth of the text, not cutting a UTF-8
// sequence (so printf's precision keeps whole characters).
int clip(const char *text, int max)
{
    int n = static_cast<int>(std::strlen(text));
    if (n <= max)
        return n;
    while (max > 0 && (static_cast<unsigned char>(text[max]) & 0xC0) == 0x80)
        --max;
    return max;
}

// The list box of the monitor window that the handle names; null unless it is a list box.
DLGITMREC *traceList(SHORT handle)
{
    WNDREC *monitor = WndGetWindowRecord(monitorWindow, nullptr);
    auto *item = static_cast<DLGITMREC *>(WndGetObjectRecord(monitor, handle, SysClassTdialogitem, SubClassTall, nullptr));
    return item && item->sysClass == SysClassTdialogitem && item->itemClass == DlgItmClassTlistbox ? item : nullptr;
}

RtnStatus appendLine(DLGITMREC *list, const char *line)
{
    SHORT n = 0;
    if (GuiQueryListBoxCount(list, &n) != RtnOk)
        return RtnError;
    if (n == 0) {
        SHORT width = ListColumnChars;
        GuiSetListBoxColumns(list, 1, &width, nullptr);
    }
    // A list filled by others may hold more than the limit: it is cut back to it.
    for (; n >= MaxLines; --n)
        if (GuiDeleteListBoxLine(list, 0) != RtnOk)
            return RtnError;
    if (GuiInsertListBoxLine(list, n, line) != RtnOk)
        return RtnError;
    GuiSetListBoxPosition(list, std::max<SHORT>(static_cast<SHORT>(n - LinesShownAbove), 0));
    return RtnOk;
}

}  // namespace

// ---- Trace ---------------------------------------------------------------------------------

RtnStatus DbgMonitor(SystemClass sysClass, const void *record, SysMsgType sysMsg, const char *userMsg,
                     ActMsgType actMsg, ActType action)
{
    if (!record)
        return RtnError;
    if (monitorWindow == 0 || (sysMsgList == 0 && actMsgList == 0 && userMsgList == 0 && actionList == 0))
        return RtnOk;
    if (writing)
        return RtnOk;
    writing = true;
    ScopeExit done([] { writing = false; });

    Subject s;
    if (!describe(sysClass, record, &s))
        return RtnError;
    const SHORT level = dbgSuppressionLevel;
    if (level < DbgSuppressNone || level > DbgSuppressEditor)
        return RtnError;
    if (DbgIsNameSuppressed(s.objectName, level) || DbgIsNameSuppressed(s.window->resName, level))
        return RtnOk;

    const char *message = nullptr;
    SHORT target = 0;
    if (sysMsgList && sysMsg != SysMsgTnone) {
        message = DbgTypeName(sysMsgTypeTable, sysMsg);
        target = sysMsgList;
    } else if (actMsgList && actMsg != ActMsgTnone) {
        message = DbgTypeName(actMsgTypeTable, actMsg);
        target = actMsgList;
    } else if (userMsgList && userMsg) {
        message = userMsg;
        target = userMsgList;
    } else if (actionList && action != ActTnone) {
        message = DbgTypeName(actTypeTable, action);
        if (!message)
            message = "";
        target = actionList;
    }
    if (!message)
        return RtnError;

    const char *className = DbgTypeName(sysClassTable, sysClass, SysClassPrefix);
    if (!className)
        className = "";
    const char *windowName = s.window->name ? s.window->name : "";
    char line[160];
    if (s.objectName) {
        std::snprintf(line, sizeof line, "%-*.*s %-*.*s %-*.*s %3i %-*.*s %-*.*s %3i", MessageChars,
                      clip(message, MessageChars), message, ClassChars, clip(className, ClassChars), className,
                      WindowNameChars, clip(windowName, WindowNameChars), windowName, s.window->handle,
                      ItemClassChars, clip(s.itemClass, ItemClassChars), s.itemClass, ObjectNameChars,
                      clip(s.objectName, ObjectNameChars), s.objectName, s.object);
    } else {
        std::snprintf(line, sizeof line, "%-*.*s %-*.*s %-*.*s %3i", MessageChars, clip(message, MessageChars),
                      message, ClassChars, clip(className, ClassChars), className, WindowNameChars,
                      clip(windowName, WindowNameChars), windowName, s.window->handle);
    }

    DLGITMREC *list = traceList(target);
    return list ? appendLine(list, line) : RtnOk;
}

// ---- Start and stop ------------------------------------------------------------------------

RtnStatus DbgInitialize()
{
    RtnStatus result = RtnOk;
    for (const MonitorVariable &v : monitorVariables) {
        if (v.value != &dbgSuppressionLevel)
            *v.value = 0;
        result = VarRegisterCVariable(v.name, DataTshort, v.value, VariableLength, VariableLength, 0, 1);
    }
    return result;
}

RtnStatus DbgTerminate()
{
    RtnStatus result = RtnOk;
    for (const MonitorVariable &v : monitorVariables)
        result = VarRemoveCVariable(v.name);
    return result;
}
