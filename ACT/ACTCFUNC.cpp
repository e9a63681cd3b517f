// ACTCFUNC.cpp: the registry of C functions that resources call by name.
//
// Resources never hold code addresses: a host program registers its functions under names,
// and the call-C action looks a name up here (once; the action keeps what it found).
// State: the registry, sorted by name in byte order (case-sensitive), one entry per name;
// registering a name again updates its entry in place. It lives from the first
// registration to ActTerminate.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ACTPRO.h"
#include "ACT_LOC.h"
#include "DBGPRO.h"
#include "VARPRO.h"

namespace {

struct ActCFuncRec {
    std::string name;
    RegCFunc address;
    DataType dType;
};

std::vector<ActCFuncRec> registry;

constexpr MemIndex ListRoom = 10;

std::vector<ActCFuncRec>::iterator findSlot(std::string_view name)
{
    return std::lower_bound(registry.begin(), registry.end(), name,
                            [](const ActCFuncRec &rec, std::string_view key) { return rec.name < key; });
}

ActCFuncRec *find(const char *name)
{
    if (!name)
        return nullptr;
    auto it = findSlot(name);
    return it != registry.end() && it->name == name ? &*it : nullptr;
}

const char *typeName(DataType type)
{
    switch (type) {
    case DataTnone: return "DataTnone";
    case DataTstring: return "DataTstring";
    case DataTshort: return "DataTshort";
    case DataTlong: return "DataTlong";
    case DataTfloat: return "DataTfloat";
    case DataTdouble: return "DataTdouble";
    case DataTchar: return "DataTchar";
    default: return "UNKNOWN";
    }
}

// Appends the text through the format; false when the format refuses it.
bool appendFormatted(String **list, const char *text, const char *format)
{
    String entry = nullptr;
    if (format && *format) {
        if (VarFormatString(DataTstring, &text, format, &entry) != RtnOk)
            return false;
        if (entry == NULL_CHARARRAY)
            entry = MemStrDup("");
    } else {
        entry = MemStrDup(text);
    }
    MemListInsert(list, MemListMaxEntries, &entry);
    return true;
}

// A new list with one entry per shown function, each text(rec) through the format.
template <class F>
MemIndex listRegistry(const char *format, String **list, F &&text)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, ListRoom, 0));
    for (const ActCFuncRec &rec : registry) {
        if (DbgIsNameSuppressed(rec.name.c_str()))
            continue;
        if (!appendFormatted(list, text(rec).c_str(), format))
            break;
    }
    return MemListCount(*list);
}

}  // namespace

RtnStatus ActRegisterCFunction(const char *name, RegCFunc address, DataType type)
{
    if (!name)
        return RtnOk;
    if (ActCFuncRec *rec = find(name)) {
        rec->address = address;
        rec->dType = type;
        return RtnOk;
    }
    registry.insert(findSlot(name), ActCFuncRec{name, address, type});
    return RtnOk;
}

RtnStatus ActRemoveCFunction(const char *name)
{
    if (!name)
        return RtnOk;
    auto it = findSlot(name);
    if (it == registry.end() || it->name != name)
        return RtnError;
    registry.erase(it);
    return RtnOk;
}

RtnStatus ActLookUpCFunction(const char *name, RegCFunc *address, DataType *type)
{
    const ActCFuncRec *rec = find(name);
    if (address)
        *address = rec ? rec->address : nullptr;
    if (type)
        *type = rec ? rec->dType : DataTnone;
    return rec ? RtnOk : RtnError;
}

MemIndex ActRetrieveRegCFuncNames(const char *format, String **list)
{
    return listRegistry(format, list, [](const ActCFuncRec &rec) { return rec.name; });
}

MemIndex ActRetrieveRegCFuncAddresses(const char *format, String **list)
{
    // The address itself goes through the format, so that "%08lX" shows it in hex.
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, ListRoom, 0));
    for (const ActCFuncRec &rec : registry) {
        if (DbgIsNameSuppressed(rec.name.c_str()))
            continue;
        String entry = nullptr;
        if (VarFormatAddress(reinterpret_cast<const void *>(rec.address), format, &entry) != RtnOk)
            break;
        if (entry == NULL_CHARARRAY)
            entry = MemStrDup("");
        MemListInsert(list, MemListMaxEntries, &entry);
    }
    return MemListCount(*list);
}

MemIndex ActRetrieveRegCFuncTypes(const char *format, String **list)
{
    return listRegistry(format, list, [](const ActCFuncRec &rec) { return std::string(typeName(rec.dType)); });
}

void actFreeCFunctions() { registry = {}; }
