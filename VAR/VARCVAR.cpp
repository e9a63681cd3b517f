// VARCVAR.cpp: C variables: host memory that resources read and write by name.
//
// Records: VarCRec, one per registered name, in a registry sorted by name in byte order
// (the one lookup is findCVariable). A record describes where the elements lie; no value
// is ever copied into the registry, so the host sees every write at once.
// Invariants of a record:
// 1. length is the element size of the type (8 for a String, the given length for a
//    character array, 0 for a type that has no elements);
// 2. structLength >= length and 0 <= offset <= structLength - length, so element i of
//    `count` lies inside the host's stride at address + offset + i * structLength;
// 3. count >= 0.
// Elements may sit at any alignment inside a host structure, so every access copies them
// byte-wise. A string element holds a String of the framework's allocator: a write frees
// the old one (never NULL_CHARARRAY). A read-only variable (VarCFreadonly, for tables of
// constant texts) refuses every write.
//
// State: the registry, process-wide; VarTerminate frees the names.
#include <algorithm>
#include <charconv>
#include <vector>

#include "DBGPRO.h"
#include "VAR_LOC.h"

namespace {

constexpr MemIndex RegistryRoom = 10;
constexpr MemIndex RangeListRoom = 20;
constexpr const char *UnknownTypeName = "NONE";

std::vector<VarCRec> registry;

std::vector<VarCRec>::iterator lowerBound(const char *name)
{
    return std::lower_bound(registry.begin(), registry.end(), name,
                            [](const VarCRec &rec, const char *key) { return std::strcmp(rec.name, key) < 0; });
}

VarCRec *findCVariable(const char *name)
{
    if (!name)
        return nullptr;
    auto it = lowerBound(name);
    return it != registry.end() && std::strcmp(it->name, name) == 0 ? &*it : nullptr;
}

SHORT lengthOfType(std::int16_t type, SHORT given)
{
    switch (type) {
    case DataTstring: return sizeof(String);
    case DataTshort: return sizeof(SHORT);
    case DataTlong: return sizeof(LONG);
    case DataTfloat: return sizeof(float);
    case DataTdouble: return sizeof(double);
    case DataTchar: return 1;
    case DataTchararray: return std::max<SHORT>(given, 0);
    default: return 0;
    }
}

const char *typeName(std::int16_t type)
{
    switch (type) {
    case DataTstring: return "DataTstring";
    case DataTshort: return "DataTshort";
    case DataTlong: return "DataTlong";
    case DataTfloat: return "DataTfloat";
    case DataTdouble: return "DataTdouble";
    case DataTchar: return "DataTchar";
    case DataTchararray: return "DataTchararray";
    default: return UnknownTypeName;
    }
}

bool inRange(const VarCRec &rec, int index) { return rec.length > 0 && index >= 0 && index < rec.count; }

unsigned char *elementAt(const VarCRec &rec, int index)
{
    return static_cast<unsigned char *>(rec.address) + rec.offset + static_cast<std::ptrdiff_t>(index) * rec.structLength;
}

// Element index of a record, converted (its index must be in range).
RtnStatus readElement(const VarCRec &rec, int index, const char *format, std::int16_t dstType, void *destination,
                      std::int16_t length)
{
    const unsigned char *element = elementAt(rec, index);
    if (rec.type == DataTchararray) {
        // The host's text need not end inside its field.
        std::string text(reinterpret_cast<const char *>(element),
                         strnlen(reinterpret_cast<const char *>(element), rec.length));
        return VarCopyMemoryVariable(DataTchararray, text.c_str(), format, dstType, destination, length);
    }
    alignas(double) unsigned char value[sizeof(double)];
    std::memcpy(value, element, rec.length);
    return VarCopyMemoryVariable(rec.type, value, format, dstType, destination, length);
}

RtnStatus writeElement(const VarCRec &rec, int index, const char *format, std::int16_t srcType, const void *source)
{
    if (rec.flags & VarCFreadonly)
        return RtnError;
    unsigned char *element = elementAt(rec, index);
    switch (rec.type) {
    case DataTstring: {
        String text = nullptr;
        if (VarFormatString(srcType, source, format, &text) != RtnOk)
            return RtnError;
        String old = nullptr;
        std::memcpy(&old, element, sizeof old);
        varFreeText(old);
        std::memcpy(element, &text, sizeof text);
        return RtnOk;
    }
    case DataTchararray:
        return VarCopyMemoryVariable(srcType, source, format, DataTchararray, element, rec.length);
    default: {
        alignas(double) unsigned char value[sizeof(double)];
        if (VarCopyMemoryVariable(srcType, source, nullptr, rec.type, value, 0) != RtnOk)
            return RtnError;
        std::memcpy(element, value, rec.length);
        return RtnOk;
    }
    }
}

// The registered variable of a range's low part and its first and last index, both
// limited to the elements; false when a part or the variable is missing.
struct CRange {
    VarCRec *rec = nullptr;
    int first = 0;
    int last = 0;
};

bool writeRange(const CVARREC *low, const CVARREC *high, CRange &range)
{
    if (!low || !high)
        return false;
    VarNamePart name(low->varName);
    range.rec = name.usable() ? findCVariable(name.text()) : nullptr;
    if (!range.rec)
        return false;
    int lastElement = range.rec->count - 1;
    range.first = std::max<int>(varEvalIndex(low->index, 0), 0);
    range.last = varIsDash(high->index) ? lastElement : std::min<int>(varEvalIndex(high->index, 0), lastElement);
    return true;
}

// A new list of strings, one entry per registered variable that the suppression level
// shows, each appended by entry(rec, list).
template <class F>
MemIndex listRegistry(String **list, F &&entry)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, RegistryRoom, 0));
    for (const VarCRec &rec : registry) {
        if (DbgIsNameSuppressed(rec.name))
            continue;
        if (!entry(rec, reinterpret_cast<void **>(list)))
            break;
    }
    return MemListCount(*list);
}

template <class T>
auto numberEntry(const char *format, T VarCRec::*field)
{
    return [format, field](const VarCRec &rec, void **list) {
        SHORT value = rec.*field;
        return varAppendConverted(list, DataTstring, 0, DataTshort, &value, format);
    };
}

}  // namespace

// ---- Module lifetime ------------------------------------------------------------------------

void varReserveCVariables() { registry.reserve(RegistryRoom); }

void varFreeCVariables()
{
    for (VarCRec &rec : registry)
        MemFree(rec.name);
    registry.clear();
}

// ---- Registration ---------------------------------------------------------------------------

RtnStatus VarRegisterCVariable(const char *name, std::int16_t type, void *address, SHORT length,
                               SHORT structLength, SHORT offset, SHORT count, VarCFlags flags)
{
    if (!name)
        return RtnOk;
    VarCRec rec{};
    rec.address = address;
    rec.type = type;
    rec.length = lengthOfType(type, length);
    rec.structLength = std::max(structLength, rec.length);
    rec.offset = std::clamp<SHORT>(offset, 0, static_cast<SHORT>(rec.structLength - rec.length));
    rec.count = std::max<SHORT>(count, 0);
    rec.flags = flags;
    if (VarCRec *old = findCVariable(name)) {
        rec.name = old->name;
        *old = rec;
    } else {
        rec.name = MemStrDup(name);
        registry.insert(lowerBound(name), rec);
    }
    return RtnOk;
}

RtnStatus VarRemoveCVariable(const char *name)
{
    if (!name)
        return RtnOk;
    VarCRec *rec = findCVariable(name);
    if (!rec)
        return RtnError;
    MemFree(rec->name);
    registry.erase(registry.begin() + (rec - registry.data()));
    return RtnOk;
}

RtnStatus VarLookUpCVariable(const char *name, void **address, std::int16_t *type, SHORT *length,
                             SHORT *structLength, SHORT *offset, SHORT *count)
{
    const VarCRec *rec = findCVariable(name);
    VarCRec none{};
    const VarCRec &found = rec ? *rec : none;
    if (address)
        *address = found.address;
    if (type)
        *type = found.type;
    if (length)
        *length = found.length;
    if (structLength)
        *structLength = found.structLength;
    if (offset)
        *offset = found.offset;
    if (count)
        *count = found.count;
    return rec ? RtnOk : RtnError;
}

// ---- One element ----------------------------------------------------------------------------

RtnStatus VarRetrieveRegCVariable(const char *name, SHORT index, const char *format, std::int16_t dstType,
                                  void *destination, std::int16_t length)
{
    varNullify(dstType, destination);
    const VarCRec *rec = findCVariable(name);
    if (!rec || !inRange(*rec, index))
        return RtnError;
    return readElement(*rec, index, format, dstType, destination, length);
}

RtnStatus VarModifyRegCVariable(const char *name, SHORT index, const char *format, std::int16_t srcType,
                                const void *source)
{
    const VarCRec *rec = findCVariable(name);
    if (!rec || !inRange(*rec, index))
        return RtnError;
    return writeElement(*rec, index, format, srcType, source);
}

// ---- Ranges ---------------------------------------------------------------------------------

MemIndex VarRetrieveRegCVariables(const CVARREC *low, const CVARREC *high, const char *format,
                                  std::int16_t dstType, void **list, MemSize elemLen)
{
    if (!list)
        return 0;
    *list = MemListMalloc(dstType, RangeListRoom, elemLen);
    if (!*list || !low || !high)
        return 0;
    VarNamePart name(low->varName);
    const VarCRec *rec = name.usable() ? findCVariable(name.text()) : nullptr;
    if (!rec || rec->length == 0)
        return 0;
    int first = varEvalIndex(low->index, 0);
    int last = varIsDash(high->index) ? rec->count - 1 : varEvalIndex(high->index, 0);
    if (first < 0 || last < first || last >= rec->count)
        return 0;
    for (int i = first; i <= last; ++i)
        if (!varAppend(list, dstType, elemLen, [&](void *holder, std::int16_t length) {
                return readElement(*rec, i, format, dstType, holder, length);
            }))
            break;
    return MemListCount(*list);
}

RtnStatus VarModifyRegCVariables(const CVARREC *low, const CVARREC *high, const char *format, const void *list)
{
    CRange range;
    if (!list || !writeRange(low, high, range))
        return RtnError;
    MemIndex count = MemListCount(list);
    std::int16_t listType = varListType(list);
    RtnStatus status = RtnOk;
    for (int j = 0; j < count && range.first + j <= range.last; ++j)
        if (writeElement(*range.rec, range.first + j, format, listType, varListElement(list, static_cast<MemIndex>(j))) !=
            RtnOk)
            status = RtnError;
    return status;
}

RtnStatus VarInitializeRegCVariables(const CVARREC *low, const CVARREC *high, const char *format,
                                     std::int16_t srcType, const void *source)
{
    CRange range;
    if (!writeRange(low, high, range))
        return RtnError;
    RtnStatus status = RtnOk;
    for (int i = range.first; i <= range.last; ++i)
        if (writeElement(*range.rec, i, format, srcType, source) != RtnOk)
            status = RtnError;
    return status;
}

// ---- Listings -------------------------------------------------------------------------------

MemIndex VarRetrieveRegCVarNames(const char *format, String **list)
{
    return listRegistry(list, [format](const VarCRec &rec, void **out) {
        return varAppendConverted(out, DataTstring, 0, DataTstring, &rec.name, format);
    });
}

MemIndex VarRetrieveRegCVarTypes(const char *format, String **list)
{
    return listRegistry(list, [format](const VarCRec &rec, void **out) {
        const char *name = typeName(rec.type);
        return varAppendConverted(out, DataTstring, 0, DataTstring, &name, format);
    });
}

MemIndex VarRetrieveRegCVarLengths(const char *format, String **list)
{
    return listRegistry(list, numberEntry(format, &VarCRec::length));
}

MemIndex VarRetrieveRegCVarStructLengths(const char *format, String **list)
{
    return listRegistry(list, numberEntry(format, &VarCRec::structLength));
}

MemIndex VarRetrieveRegCVarOffsets(const char *format, String **list)
{
    return listRegistry(list, numberEntry(format, &VarCRec::offset));
}

MemIndex VarRetrieveRegCVarIndeces(const char *format, String **list)
{
    return listRegistry(list, numberEntry(format, &VarCRec::count));
}

MemIndex VarRetrieveRegCVarAddresses(const char *format, String **list)
{
    // An address does not fit the framework's 32-bit long: without a format it is its
    // decimal text, and an integer format prints it whole.
    return listRegistry(list, [format](const VarCRec &rec, void **out) {
        return varAppendAddress(out, rec.address, format);
    });
}

MemIndex VarRetrieveRegCVarValues(const char *format, String **list)
{
    return listRegistry(list, [format](const VarCRec &rec, void **out) {
        return varAppend(out, DataTstring, 0, [&](void *holder, std::int16_t) {
            return inRange(rec, 0) ? readElement(rec, 0, format, DataTstring, holder, 0) : RtnError;
        });
    });
}
