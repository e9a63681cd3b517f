// VAREXT.cpp: DDE items, the variable kind that resources may name but that no store
// serves: a read leaves the destination empty and fails, so that the reference's default
// is used; a write fails. The other kinds served outside the framework's own stores are in
// VARDB.cpp (database fields), VARPROP.cpp (properties), VARPROF.cpp (profile keys) and
// VARUSER.cpp (user kinds).
#include "VAR_LOC.h"

RtnStatus VarRetrieveDDEVariable(const char *, const char *, const char *, const char *, std::int16_t dstType,
                                 void *destination, std::int16_t)
{
    varNullify(dstType, destination);
    return RtnError;
}

RtnStatus VarModifyDDEVariable(const char *, const char *, const char *, const char *, std::int16_t, const void *)
{
    return RtnError;
}
