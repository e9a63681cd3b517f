// VAREXT.cpp: the variable kinds whose values live outside the framework's own stores:
// database fields, properties, profile keys, user kinds and DDE items.
//
// The references of these kinds are read and written through VARREF.cpp, which evaluates
// their parts and calls the functions below with plain texts. Database, property, profile
// and user variables are not connected to their stores yet: they answer -1 with the
// destination empty, exactly as a variable that does not exist, so that readers fall back
// to the reference's default. DDE items are accepted in resources and never answer.
//
// State: the registry of user variable kinds (kept here for their store), process-wide,
// emptied by VarTerminate.
#include <vector>

#include "VAR_LOC.h"

namespace {

constexpr std::size_t UserKindRoom = 3;

std::vector<VarUserRec> userKinds;

RtnStatus noValue(std::int16_t dstType, void *destination)
{
    varNullify(dstType, destination);
    return RtnError;
}

// A range of a kind that cannot be read as a list: an empty list when one was asked for.
MemIndex noList(std::int16_t dstType, void **list, MemSize elemLen)
{
    if (list)
        *list = MemListMalloc(dstType, 0, elemLen);
    return 0;
}

}  // namespace

void varReserveUserKinds() { userKinds.reserve(UserKindRoom); }

void varFreeUserKinds()
{
    for (VarUserRec &kind : userKinds)
        MemFree(kind.name);
    userKinds.clear();
}

// ---- Database -------------------------------------------------------------------------------

RtnStatus VarRetrieveDbVariable(const char *, const char *, const char *, const char *, SHORT, const char *,
                                std::int16_t dstType, void *destination, std::int16_t)
{
    return noValue(dstType, destination);
}

RtnStatus VarModifyDbVariable(const char *, const char *, const char *, const char *, SHORT, const char *,
                              std::int16_t, const void *)
{
    return RtnError;
}

MemIndex VarRetrieveDbVariables(const DBVARREC *, const DBVARREC *, const char *, std::int16_t dstType, void **list,
                                MemSize elemLen)
{
    return noList(dstType, list, elemLen);
}

RtnStatus VarModifyDbVariables(const DBVARREC *, const DBVARREC *, const char *, const void *) { return RtnError; }

RtnStatus VarInitializeDbVariables(const DBVARREC *, const DBVARREC *, const char *, std::int16_t, const void *)
{
    return RtnError;
}

// ---- Properties -----------------------------------------------------------------------------

RtnStatus VarRetrievePropertyVariable(const OBJIDREC *, const char *, PropType, SHORT, const char *,
                                      std::int16_t dstType, void *destination, std::int16_t)
{
    return noValue(dstType, destination);
}

RtnStatus VarModifyPropertyVariable(const OBJIDREC *, const char *, PropType, SHORT, const char *, std::int16_t,
                                    const void *)
{
    return RtnError;
}

MemIndex VarRetrievePropertyVariables(const PROPVARREC *, const PROPVARREC *, const char *, std::int16_t dstType,
                                      void **list, MemSize elemLen)
{
    return noList(dstType, list, elemLen);
}

RtnStatus VarModifyPropertyVariables(const PROPVARREC *, const PROPVARREC *, const char *, const void *)
{
    return RtnError;
}

RtnStatus VarInitializePropertyVariables(const PROPVARREC *, const PROPVARREC *, const char *, std::int16_t,
                                         const void *)
{
    return RtnError;
}

// ---- Profiles -------------------------------------------------------------------------------

RtnStatus VarRetrieveProfileVariable(const char *, const char *, const char *, const char *, std::int16_t dstType,
                                     void *destination, std::int16_t)
{
    return noValue(dstType, destination);
}

RtnStatus VarModifyProfileVariable(const char *, const char *, const char *, const char *, std::int16_t,
                                   const void *)
{
    return RtnError;
}

// ---- User kinds -----------------------------------------------------------------------------

RtnStatus VarRetrieveUserVariable(const char *, ArgsList, const char *, std::int16_t dstType, void *destination,
                                  std::int16_t)
{
    return noValue(dstType, destination);
}

RtnStatus VarModifyUserVariable(const char *, ArgsList, const char *, std::int16_t, const void *) { return RtnError; }

MemIndex VarRetrieveUserVariables(const USERVARREC *, const char *, std::int16_t dstType, void **list,
                                  MemSize elemLen)
{
    return noList(dstType, list, elemLen);
}

RtnStatus VarModifyUserVariables(const USERVARREC *, const char *, const void *) { return RtnError; }

// ---- DDE ------------------------------------------------------------------------------------

RtnStatus VarRetrieveDDEVariable(const char *, const char *, const char *, const char *, std::int16_t dstType,
                                 void *destination, std::int16_t)
{
    return noValue(dstType, destination);
}

RtnStatus VarModifyDDEVariable(const char *, const char *, const char *, const char *, std::int16_t, const void *)
{
    return RtnError;
}
