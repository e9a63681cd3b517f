// DBGMON.cpp: the debug monitor's start and stop and the name-suppression level.
//
// State: the suppression level, process-wide, 2 from program start; it keeps its value
// across DbgInitialize/DbgTerminate.
#include "DBGPRO.h"

namespace {
SHORT suppressionLevel = DbgSuppressEditor;
}

// ---- Suppression -------------------------------------------------------------------------

RtnStatus DbgQuerySuppression(SHORT *level)
{
    if (!level)
        return RtnError;
    *level = suppressionLevel;
    return RtnOk;
}

RtnStatus DbgSetSuppression(SHORT level)
{
    if (level < DbgSuppressNone || level > DbgSuppressEditor)
        return RtnError;
    suppressionLevel = level;
    return RtnOk;
}

bool DbgIsNameSuppressed(const char *name)
{
    if (!name || name[0] != '_')
        return false;
    switch (suppressionLevel) {
    case DbgSuppressFramework: return name[1] == '_';
    case DbgSuppressEditor: return true;
    default: return false;
    }
}

// ---- Start and stop ----------------------------------------------------------------------

RtnStatus DbgInitialize() { return RtnOk; }

RtnStatus DbgTerminate() { return RtnOk; }
