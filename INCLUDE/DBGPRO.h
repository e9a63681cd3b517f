// DBGPRO.h: the debug monitor's module: start and stop, the trace of routed messages and
// the name-suppression level. Its name tables and their lookups are in TOLMOTBL.h.
#pragma once
#include "TOLMO.h"

// Suppression levels: names beginning with "_" belong to the framework and its editor.
inline constexpr SHORT DbgSuppressNone = 0;        // hide nothing
inline constexpr SHORT DbgSuppressFramework = 1;   // hide names beginning with "__"
inline constexpr SHORT DbgSuppressEditor = 2;      // hide names beginning with "_" (start value)

// Registers the monitor's six C variables ("__snpMonitor", "__snpSysMsg", "__snpActMsg",
// "__snpUserMsg", "__snpAction", "__snpLevel"); the result of the last registration.
RtnStatus DbgInitialize();
// Removes them; the result of the last removal.
RtnStatus DbgTerminate();

// Copies the level; -1 when level is null.
RtnStatus DbgQuerySuppression(SHORT *level);
// Stores a level of 0 to 2; -1 (and no change) for any other.
RtnStatus DbgSetSuppression(SHORT level);

// The rule of every name list: true when the name is hidden at the level. An absent or
// empty name is never hidden; a level outside 0..2 hides nothing. A list reads the level
// once (DbgQuerySuppression) and asks for each name.
bool DbgIsNameSuppressed(const char *name, SHORT level);
// The same at the current level.
bool DbgIsNameSuppressed(const char *name);

// Writes one trace line for a routed message or action into the monitor window's list
// box for its kind, when the monitor is on: sysClass and record are the object (its live
// record), and exactly one of sysMsg, userMsg, actMsg, action is given. 0 when a line was
// written or none was wanted; -1 for a null record, an object without a window, a value
// without a name, or a suppression level outside 0..2. Never reports to the user.
RtnStatus DbgMonitor(SystemClass sysClass, const void *record, SysMsgType sysMsg, const char *userMsg,
                     ActMsgType actMsg, ActType action);
