// DBGPRO.h: the debug monitor's module: start and stop, and the name-suppression level.
// Its name tables and their lookups are in TOLMOTBL.h.
#pragma once
#include "TOLMO.h"

// Suppression levels: names beginning with "_" belong to the framework and its editor.
inline constexpr SHORT DbgSuppressNone = 0;        // hide nothing
inline constexpr SHORT DbgSuppressFramework = 1;   // hide names beginning with "__"
inline constexpr SHORT DbgSuppressEditor = 2;      // hide names beginning with "_" (start value)

RtnStatus DbgInitialize();
RtnStatus DbgTerminate();

// Copies the level; -1 when level is null.
RtnStatus DbgQuerySuppression(SHORT *level);
// Stores a level of 0 to 2; -1 (and no change) for any other.
RtnStatus DbgSetSuppression(SHORT level);

// True when a name list should hide the name at the current level. An absent or empty
// name is never hidden; a level outside 0..2 hides nothing.
bool DbgIsNameSuppressed(const char *name);
