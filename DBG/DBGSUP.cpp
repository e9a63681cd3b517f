// DBGSUP.cpp: the name-suppression level and the rule that every name list follows.
//
// Kept apart from the monitor so that the modules that list names link nothing more.
#include "DBGPRO.h"
#include "DBG_LOC.h"

SHORT dbgSuppressionLevel = DbgSuppressEditor;

RtnStatus DbgQuerySuppression(SHORT *level)
{
    if (!level)
        return RtnError;
    *level = dbgSuppressionLevel;
    return RtnOk;
}

RtnStatus DbgSetSuppression(SHORT level)
{
    if (level < DbgSuppressNone || level > DbgSuppressEditor)
        return RtnError;
    dbgSuppressionLevel = level;
    return RtnOk;
}

bool DbgIsNameSuppressed(const char *name, SHORT level)
{
    if (!name || name[0] != '_')
        return false;
    switch (level) {
    case DbgSuppressFramework: return name[1] == '_';
    case DbgSuppressEditor: return true;
    default: return false;
    }
}

bool DbgIsNameSuppressed(const char *name) { return DbgIsNameSuppressed(name, dbgSuppressionLevel); }
