// VARUSER.cpp: user variables: kinds of variable that the host program serves with
// callbacks registered under a kind name.
//
// Records: VarUserRec, one per kind, in a registry sorted by name in byte order (the one
// lookup is findKind). Registering a name again replaces its callbacks in place. A
// reference's arguments are evaluated to texts before every call (VarUserParts), so a
// callback sees plain values and never keeps the list.
//
// State: the registry, process-wide, from registration to VarRemoveUserVariable or
// VarTerminate (which frees the names).
#include <algorithm>
#include <vector>

#include "DBGPRO.h"
#include "VAR_LOC.h"

namespace {

constexpr std::size_t RegistryRoom = 3;
constexpr MemIndex ListingRoom = 10;

std::vector<VarUserRec> registry;

std::vector<VarUserRec>::iterator lowerBound(const char *name)
{
    return std::lower_bound(registry.begin(), registry.end(), name,
                            [](const VarUserRec &rec, const char *key) { return std::strcmp(rec.name, key) < 0; });
}

VarUserRec *findKind(const char *name)
{
    if (!name)
        return nullptr;
    auto it = lowerBound(name);
    return it != registry.end() && std::strcmp(it->name, name) == 0 ? &*it : nullptr;
}

// A new list of strings, one entry per kind that the suppression level shows.
template <class F>
MemIndex listKinds(String **list, F &&entry)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, ListingRoom, 0));
    for (const VarUserRec &rec : registry) {
        if (DbgIsNameSuppressed(rec.name))
            continue;
        if (!entry(rec, reinterpret_cast<void **>(list)))
            break;
    }
    return MemListCount(*list);
}

// An address does not fit the framework's 32-bit long: it is printed in full as decimal
// text, and the format applies to that text.
template <class Fn>
auto addressEntry(const char *format, Fn VarUserRec::*callback)
{
    return [format, callback](const VarUserRec &rec, void **out) {
        return varAppendAddress(out, reinterpret_cast<const void *>(rec.*callback), format);
    };
}

}  // namespace

// ---- Module lifetime ------------------------------------------------------------------------

void varReserveUserKinds() { registry.reserve(RegistryRoom); }

void varFreeUserKinds()
{
    for (VarUserRec &rec : registry)
        MemFree(rec.name);
    registry.clear();
}

VarUserParts::VarUserParts(const USERVARREC &part) : kind_(part.vartype)
{
    MemIndex count = MemListCount(part.args);
    args_ = static_cast<ArgsList>(MemListMalloc(DataTstring, count, 0));
    for (MemIndex i = 0; i < count; ++i) {
        String text = nullptr;
        if (VarRetrieveValue(part.args[i], nullptr, DataTstring, &text, 0) != RtnOk || !text)
            text = NULL_CHARARRAY;
        MemListInsert(&args_, MemListMaxEntries, &text);
    }
}

// ---- Registration ---------------------------------------------------------------------------

RtnStatus VarRegisterUserVariable(const char *name, VarUserRetrieveFn retrieve, VarUserModifyFn modify,
                                  VarUserRetrieveListFn retrieveList, VarUserModifyListFn modifyList)
{
    if (!name)
        return RtnOk;
    if (VarUserRec *old = findKind(name)) {
        old->retrieve = retrieve;
        old->modify = modify;
        old->retrieveList = retrieveList;
        old->modifyList = modifyList;
        return RtnOk;
    }
    registry.insert(lowerBound(name), VarUserRec{MemStrDup(name), retrieve, modify, retrieveList, modifyList});
    return RtnOk;
}

RtnStatus VarRemoveUserVariable(const char *name)
{
    VarUserRec *rec = findKind(name);
    if (!rec)
        return RtnError;
    MemFree(rec->name);
    registry.erase(registry.begin() + (rec - registry.data()));
    return RtnOk;
}

RtnStatus VarLookUpUserVariable(const char *name, VarUserRetrieveFn *retrieve, VarUserModifyFn *modify,
                                VarUserRetrieveListFn *retrieveList, VarUserModifyListFn *modifyList)
{
    const VarUserRec *rec = findKind(name);
    const VarUserRec none{};
    const VarUserRec &found = rec ? *rec : none;
    if (retrieve)
        *retrieve = found.retrieve;
    if (modify)
        *modify = found.modify;
    if (retrieveList)
        *retrieveList = found.retrieveList;
    if (modifyList)
        *modifyList = found.modifyList;
    return rec ? RtnOk : RtnError;
}

// ---- Values ---------------------------------------------------------------------------------

RtnStatus VarRetrieveUserVariable(const char *kind, ArgsList args, const char *format, std::int16_t dstType,
                                  void *destination, std::int16_t length)
{
    varNullify(dstType, destination);
    const VarUserRec *rec = findKind(kind);
    if (!rec || !rec->retrieve || !destination)
        return RtnError;
    return rec->retrieve(args, format, dstType, destination, length);
}

RtnStatus VarModifyUserVariable(const char *kind, ArgsList args, const char *format, std::int16_t srcType,
                                const void *source)
{
    const VarUserRec *rec = findKind(kind);
    if (!rec || !rec->modify)
        return RtnError;
    return rec->modify(args, format, srcType, source);
}

MemIndex VarRetrieveUserVariables(const USERVARREC *part, const char *format, std::int16_t dstType, void **list,
                                  MemSize elemLen)
{
    if (!list)
        return 0;
    *list = nullptr;
    if (part) {
        VarUserParts parts(*part);
        const VarUserRec *rec = findKind(parts.kind());
        if (rec && rec->retrieveList) {
            if (rec->retrieveList(parts.args(), format, dstType, list, elemLen) == RtnOk && *list)
                return MemListCount(*list);
            MemListFreeFree(*list);
            *list = nullptr;
        }
    }
    // Whatever failed, the reader gets an empty list, as from the other kinds.
    *list = MemListMalloc(dstType, 0, elemLen);
    return 0;
}

RtnStatus VarModifyUserVariables(const USERVARREC *part, const char *format, const void *list)
{
    if (!part || !list)
        return RtnError;
    VarUserParts parts(*part);
    const VarUserRec *rec = findKind(parts.kind());
    if (!rec || !rec->modifyList)
        return RtnError;
    return rec->modifyList(parts.args(), format, list);
}

// ---- Listings -------------------------------------------------------------------------------

MemIndex VarRetrieveUserVarNames(const char *format, String **list)
{
    return listKinds(list, [format](const VarUserRec &rec, void **out) {
        return varAppendConverted(out, DataTstring, 0, DataTstring, &rec.name, format);
    });
}

MemIndex VarRetrieveUserVarRVarAddr(const char *format, String **list)
{
    return listKinds(list, addressEntry(format, &VarUserRec::retrieve));
}

MemIndex VarRetrieveUserVarMVarAddr(const char *format, String **list)
{
    return listKinds(list, addressEntry(format, &VarUserRec::modify));
}

MemIndex VarRetrieveUserVarRVarsAddr(const char *format, String **list)
{
    return listKinds(list, addressEntry(format, &VarUserRec::retrieveList));
}

MemIndex VarRetrieveUserVarMVarsAddr(const char *format, String **list)
{
    return listKinds(list, addressEntry(format, &VarUserRec::modifyList));
}

// A kind has no initialise callback (initialising goes through modify): the column of
// initialise addresses shows modifyList's.
MemIndex VarRetrieveUserVarIVarsAddr(const char *format, String **list)
{
    return listKinds(list, addressEntry(format, &VarUserRec::modifyList));
}
