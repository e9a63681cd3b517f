// cdm_dict.cpp: the data dictionary (record types in the definition index), typed objects
// in the object index and data file, keyed search, and the named-object interface.
//
// Definition entry (one per type, also the layout of def_entry, the current type):
//   record field  the record number of the type's own stored object, -1 for none
//   type          1..0x7ffe
//   +6 count n, +7 base type (0: none), +8 n descriptors {data type, flags}
// A type's list is flattened: its base's full list first, then its own attributes.
//
// Object-index entries of an object: one keyed entry {record number, type, attribute,
// length, value} per keyed attribute. Among equal keys an added object goes in front, an
// entry rewritten by an update behind. Keyed values hold at most 255 bytes; a longer value
// cannot be represented and its object is refused (cutting it would make keys collide).
// Named entries (type 0 or below) map a name of at most 255 characters to a record.
//
// State: entry, the work entry (switched with the database); the object index cursor
// lives in ixd. def_entry is defined with the index files; a type of 0 there means that
// no type is current.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CDM_DICT.h"
#include "MEMPRO.h"

std::uint8_t entry[IxEntryMax];

// ---- Standard types -------------------------------------------------------------------

const DDATRDEF DbBinaryAtrDefs[1] = {{DdTbytes, 0x00}};
const DDATRDEF DbKeyedAtrDefs[2] = {{DdTstring, DdFkeyed | DdFunique}, {DdTlong, 4}};
const DDATRDEF DbBaseAtrDefs[1] = {{DdTstring, DdFkeyed | DdFunique | 21}};
const DDATRDEF DbKeyedModelAtrDefs[1] = {{DdTshort, 2}};
const DDATRDEF DbKeyedComponentAtrDefs[1] = {{DdTshort, 2}};

const DDRECORDDEF DbRecordDefs[DdStandardTypes] = {
    {{1, 0}, DbBinaryAtrDefs},          {{2, 0}, DbKeyedAtrDefs}, {{1, 0}, DbBaseAtrDefs},
    {{0, 2}, nullptr},                  {{0, 2}, nullptr},        {{1, 2}, DbKeyedModelAtrDefs},
    {{1, 2}, DbKeyedComponentAtrDefs},  {{0, 2}, nullptr},        {{0, 2}, nullptr},
    {{0, 2}, nullptr},
};

namespace {

using Entry = std::uint8_t[IxEntryMax];

// A type number that no definition holds; def_entry carries it while a named-object
// operation packs with uniform attributes.
constexpr std::int16_t UniformType = DdMaxTypeNumber;
constexpr int ConvBatch = 250;

bool engineReady() { return ixd.file >= 0 && DdCurrentBase() != nullptr; }

bool isKeyed(int attribute) { return (DefFlags(def_entry, attribute) & DdFkeyed) != 0; }
bool isUnique(int attribute) { return (DefFlags(def_entry, attribute) & DdFunique) != 0; }
int fixedSize(int attribute) { return DefFlags(def_entry, attribute) & DdFsizeMask; }

int keyedCount()
{
    int n = 0;
    for (int a = 0; a < CurAtrCount(); ++a)
        n += isKeyed(a) ? 1 : 0;
    return n;
}

// The value bytes of a key: from a VARR, or raw data read as the attribute's type says.
// False when the value cannot be keyed (longer than 255 bytes, or no value).
bool keyValue(int attribute, const VARR *valueArray, const void *rawValue, std::vector<std::uint8_t> *out)
{
    out->clear();
    if (attribute < 0 || attribute >= CurAtrCount())
        return false;
    if (valueArray) {
        const auto *bytes = static_cast<const std::uint8_t *>(valueArray->buffer);
        out->assign(bytes, bytes + VarrByteCount(valueArray));
    } else if (rawValue) {
        const auto *raw = static_cast<const std::uint8_t *>(rawValue);
        int fixed = fixedSize(attribute);
        switch (DefDataType(def_entry, attribute)) {
        case DdTshort: out->assign(raw, raw + 2); break;
        case DdTlong: out->assign(raw, raw + 4); break;
        case DdTdouble: out->assign(raw, raw + 8); break;
        case DdTstring: {
            std::size_t n = strnlen(reinterpret_cast<const char *>(raw), DdMaxKeyValue + 1);
            if (fixed) {  // cut to the size less one character, zero-filled
                out->assign(static_cast<std::size_t>(fixed), 0);
                std::memcpy(out->data(), raw, std::min<std::size_t>(n, static_cast<std::size_t>(fixed - 1)));
                return true;
            }
            if (n > DdMaxKeyValue - 1)
                return false;
            out->assign(raw, raw + n + 1);
            return true;
        }
        case DdTbytes: out->assign(raw + 1, raw + 1 + raw[0]); break;
        default:
            if (!fixed)
                return false;
            out->assign(raw, raw + fixed);
            return true;
        }
        if (fixed && out->size() != static_cast<std::size_t>(fixed))
            out->resize(static_cast<std::size_t>(fixed), 0);
    } else {
        return false;
    }
    // A NaN is neither below, above nor equal to any number: as a key it would break the
    // order of the index.
    if (DefDataType(def_entry, attribute) == DdTdouble && out->size() >= 8 && std::isnan(GetF64(out->data())))
        return false;
    return out->size() <= DdMaxKeyValue;
}

}  // namespace

bool DdKeyOfValue(int attribute, const VARR *value, std::vector<std::uint8_t> *key)
{
    return value && keyValue(attribute, value, nullptr, key);
}

namespace {

void buildKeyed(std::int16_t type, int attribute, const std::vector<std::uint8_t> &value, LONG record,
                std::uint8_t *e)
{
    std::memset(e, 0, IxEntryMax);
    SetEntRecord(e, record);
    SetEntType(e, type);
    e[EntAttr] = static_cast<std::uint8_t>(attribute);
    e[EntKeyLen] = static_cast<std::uint8_t>(value.size());
    if (!value.empty())
        std::memcpy(e + EntKey, value.data(), value.size());
}

// A key of a type's attribute with no value: sorts before every entry of the attribute.
void buildEmpty(std::int16_t type, int attribute, std::uint8_t *e)
{
    buildKeyed(type, attribute, {}, 0, e);
}

bool keyedEntry(const std::uint8_t *e) { return EntTypeOf(e) > 0 && EntTypeOf(e) != IxEndType; }

// Copies an entry's value into a VARR (contents replaced) and/or a buffer (data type 5
// with its leading length byte).
void copyValue(const std::uint8_t *e, VARR *valueArray, void *buffer)
{
    int length = e[EntKeyLen];
    if (valueArray)
        VarrAssign(valueArray, e + EntKey, length);
    if (buffer) {
        auto *out = static_cast<std::uint8_t *>(buffer);
        bool withLength = CurType() == EntTypeOf(e) && e[EntAttr] < CurAtrCount() &&
                          DefDataType(def_entry, e[EntAttr]) == DdTbytes;
        if (withLength)
            *out++ = static_cast<std::uint8_t>(length);
        std::memcpy(out, e + EntKey, static_cast<std::size_t>(length));
    }
}

bool currentEntry(std::uint8_t *e) { return engineReady() && get_current(e, &ixd) == IxOk; }

// The values of a set's keyed attributes, all checked before anything changes.
bool keyValues(VARR **attributes, std::vector<std::vector<std::uint8_t>> *values)
{
    values->resize(static_cast<std::size_t>(CurAtrCount()));
    for (auto &v : *values)
        v.clear();  // keeping the room of a list used before
    for (int a = 0; a < CurAtrCount(); ++a) {
        if (!isKeyed(a))
            continue;
        if (!attributes[a] || !keyValue(a, attributes[a], nullptr, &(*values)[static_cast<std::size_t>(a)]))
            return false;
    }
    return true;
}

bool setComplete(VARR **attributes)
{
    if (!attributes || AtrCount(attributes) < CurAtrCount())
        return false;
    for (int a = 0; a < CurAtrCount(); ++a)
        if (!attributes[a])
            return false;
    return true;
}

// Stores an object of the current type: its data (into the slot of record when it is
// above 0) and an entry per keyed attribute.
std::int16_t insertObject(std::int16_t type, VARR **attributes, LONG record, LONG *recordNumber)
{
    // Reused from call to call (the engine is never re-entered): most objects are added
    // one after another, and their key values need no new room each time.
    static std::vector<std::vector<std::uint8_t>> values;
    if (!setComplete(attributes) || !keyValues(attributes, &values))
        return DdFail;
    LONG number = m_insert_rec(attributes, record > 0 ? record : -1);
    if (number <= 0)
        return DdFail;
    static std::vector<int> inserted;
    inserted.clear();
    std::int16_t result = DdOk;
    Entry e;
    for (int a = 0; a < CurAtrCount() && result == DdOk; ++a) {
        if (!isKeyed(a))
            continue;
        buildKeyed(type, a, values[static_cast<std::size_t>(a)], number, e);
        std::int16_t found = find_ix(e, &ixd);
        if (found == IxCorrupt)
            result = DdFail;
        else if (found == IxOk && isUnique(a))
            result = DdUnique;
        else {
            SetEntRecord(e, number);
            if (insert_ix(e, &ixd) != IxOk)
                result = DdFail;
            else
                inserted.push_back(a);
        }
    }
    if (result != DdOk) {
        for (int a : inserted) {
            buildKeyed(type, a, values[static_cast<std::size_t>(a)], number, e);
            find_del(e, &ixd);
        }
        m_delete_rec(number);
        return result;
    }
    if (recordNumber)
        *recordNumber = number;
    return DdOk;
}

// Makes def_entry a uniform type of count variable byte strings.
void uniformType(int count)
{
    std::memset(def_entry, 0, IxEntryMax);
    SetEntRecord(def_entry, -1);
    SetEntType(def_entry, UniformType);
    SetUniType(count);
}

bool validEntry(const std::uint8_t *d)
{
    int n = d[DefAtrCount];
    return n <= DdMaxAttributes && EntTypeOf(d) > 0 && EntTypeOf(d) <= DdMaxTypeNumber;
}

}  // namespace

// ---- Attribute sets --------------------------------------------------------------------
// A set is an array of count + 1 pointers whose hidden first slot holds the count.

VARR **MakeAtrCount(int count)
{
    if (count < 0 || count > DdMaxAttributes)
        return nullptr;
    auto **block = static_cast<VARR **>(MemCalloc(static_cast<std::size_t>(count) + 1, sizeof(VARR *)));
    block[0] = reinterpret_cast<VARR *>(static_cast<std::uintptr_t>(count));
    VARR **set = block + 1;
    for (int a = 0; a < count; ++a) {
        set[a] = new_vl(1, 2);
        if (!set[a]) {
            FreeAtr(set);
            return nullptr;
        }
    }
    return set;
}

VARR **MakeAtr() { return MakeAtrCount(CurAtrCount()); }

int AtrCount(VARR **set) { return set ? static_cast<int>(reinterpret_cast<std::uintptr_t>(set[-1])) : 0; }

void FreeAtr(VARR **set)
{
    if (!set)
        return;
    for (int a = 0; a < AtrCount(set); ++a)
        fre_ar(set[a]);
    MemFree(set - 1);
}

AtrSet::AtrSet(int count, bool wanted) : set_(MakeAtrCount(count))
{
    if (set_ && !wanted)
        for (int a = 0; a < count; ++a)
            drop(a);
}

AtrSet::AtrSet(AtrSet &&other) noexcept : set_(other.set_) { other.set_ = nullptr; }

AtrSet &AtrSet::operator=(AtrSet &&other) noexcept
{
    if (this != &other) {
        FreeAtr(set_);
        set_ = other.set_;
        other.set_ = nullptr;
    }
    return *this;
}

AtrSet::~AtrSet() { FreeAtr(set_); }

bool AtrSet::want(int i)
{
    if (!set_ || i < 0 || i >= count())
        return false;
    if (!set_[i])
        set_[i] = new_vl(1, 2);
    return set_[i] != nullptr;
}

void AtrSet::drop(int i)
{
    if (set_ && i >= 0 && i < count() && set_[i]) {
        fre_ar(set_[i]);
        set_[i] = nullptr;
    }
}

const std::uint8_t *AtrSet::bytes(int i) const
{
    return set_ && set_[i] ? static_cast<const std::uint8_t *>(set_[i]->buffer) : nullptr;
}

int AtrSet::length(int i) const { return set_ && set_[i] ? VarrByteCount(set_[i]) : 0; }

bool AtrSet::assign(int i, const void *data, int length)
{
    return set_ && i >= 0 && i < count() && want(i) && VarrAssign(set_[i], data, length);
}

std::vector<std::uint8_t> AtrSet::value(int i) const
{
    const std::uint8_t *b = bytes(i);
    return b ? std::vector<std::uint8_t>(b, b + length(i)) : std::vector<std::uint8_t>{};
}

std::uint8_t *VarrBytes(VARR *array) { return array ? static_cast<std::uint8_t *>(array->buffer) : nullptr; }
int VarrLength(const VARR *array) { return VarrByteCount(array); }

bool VarrAssign(VARR *array, const void *data, int length)
{
    if (!array || length < 0 || array->elementSize <= 0)
        return false;
    int count = (length + array->elementSize - 1) / array->elementSize;
    if (count > VarrMaxElements)
        return false;
    array->count = 0;
    if (count > 0 && !ver_arr(array, static_cast<std::int16_t>(count)))
        return false;
    if (length > 0)
        std::memcpy(array->buffer, data, static_cast<std::size_t>(length));
    std::memset(static_cast<std::uint8_t *>(array->buffer) + length, 0,
                static_cast<std::size_t>(count) * array->elementSize - static_cast<std::size_t>(length));
    array->count = static_cast<std::int16_t>(count);
    return true;
}

VARR *NewPointerList(int capacity) { return new_vl(sizeof(void *), static_cast<std::int16_t>(capacity)); }
int PtrCount(const VARR *list) { return list ? list->count : 0; }
void *PtrAt(const VARR *list, int index) { return *VarrAt<void *>(list, static_cast<std::int16_t>(index)); }

bool PtrInsert(VARR *list, int index, void *pointer)
{
    return list && index >= 0 && index <= list->count &&
           ins_els(list, static_cast<std::int16_t>(index), 1, &pointer) != 0;
}

void PtrDelete(VARR *list, int index)
{
    if (list && index >= 0 && index < list->count)
        del_els(list, static_cast<std::int16_t>(index), 1);
}

// ---- Types ------------------------------------------------------------------------------

std::int16_t CurType() { return DefTypeOf(def_entry); }
int CurAtrCount() { return CurType() > 0 ? DefCountOf(def_entry) : 0; }
DDATRDEF CurAtr(int attribute) { return {DefDataType(def_entry, attribute), DefFlags(def_entry, attribute)}; }
void ClearCurType() { std::memset(def_entry, 0, IxEntryMax); }

namespace {

// Definitions found lately, by the definition index's stamp: while the index is one root
// leaf held in a cache that is not full, its search reads nothing from the file and moves
// no image, so the remembered result (entry and cursor) is exactly what it would give.
struct TypeMemo {
    std::uint32_t generation = 0;
    std::int16_t type = 0;
    std::int16_t position = 0;
    Entry definition = {};
};
constexpr int TypeMemoSize = 8;
TypeMemo typeMemo[TypeMemoSize];
int typeMemoNext = 0;

bool memoUsable()
{
    pci = &def_ix;
    return def_ix.header.height == 1 && def_ix.path && def_ix.path->count == 1 && def_ix.cache &&
           def_ix.cache->count < def_ix.cacheCapacity && chk_cache(def_ix.header.root) >= 0;
}

bool fromMemo(std::int16_t type)
{
    for (const TypeMemo &m : typeMemo) {
        if (m.type != type || m.generation != def_ix.generation || !memoUsable())
            continue;
        *VarrAt<IXPATHSTEP>(def_ix.path, 0) = {def_ix.header.root, m.position};
        def_ix.pathOk = 1;
        def_ix.pathStamp = def_ix.generation;
        std::memcpy(def_entry, m.definition, static_cast<std::size_t>(size_def_entry(m.definition)));
        return true;
    }
    return false;
}

void remember(std::int16_t type, const std::uint8_t *definition)
{
    if (!memoUsable() || !def_ix.pathOk)
        return;
    TypeMemo &m = typeMemo[typeMemoNext];
    typeMemoNext = (typeMemoNext + 1) % TypeMemoSize;
    m.generation = def_ix.generation;
    m.type = type;
    m.position = VarrAt<IXPATHSTEP>(def_ix.path, 0)->entry;
    std::memset(m.definition, 0, IxEntryMax);
    std::memcpy(m.definition, definition, static_cast<std::size_t>(size_def_entry(definition)));
}

}  // namespace

std::int16_t SetType(std::int16_t type)
{
    if (type > 0 && type != UniformType && type == CurType())
        return DdOk;
    ClearCurType();
    if (type <= 0 || type > DdMaxTypeNumber || !engineReady() || def_ix.file < 0)
        return DdFail;
    if (fromMemo(type))
        return DdOk;
    Entry key = {};
    SetEntRecord(key, -1);
    SetEntType(key, type);
    Entry found;
    if (find_ix(key, &def_ix) != IxOk || get_current(found, &def_ix) != IxOk || !validEntry(found) ||
        EntTypeOf(found) != type)
        return DdFail;
    std::memcpy(def_entry, found, static_cast<std::size_t>(size_def_entry(found)));
    remember(type, found);
    return DdOk;
}

void MakeType(std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors, std::uint8_t *entryBuffer)
{
    std::memset(entryBuffer, 0, IxEntryMax);
    SetEntRecord(entryBuffer, -1);
    SetEntType(entryBuffer, type);
    entryBuffer[DefAtrCount] = static_cast<std::uint8_t>(header.count);
    entryBuffer[DefBase] = static_cast<std::uint8_t>(header.base);
    for (int a = 0; a < header.count; ++a) {
        entryBuffer[DefAtrs + 2 * a] = descriptors[a].dataType;
        entryBuffer[DefAtrs + 2 * a + 1] = descriptors[a].flags;
    }
}

void SetUniType(int count)
{
    count = std::clamp(count, 0, DdMaxAttributes);
    def_entry[DefAtrCount] = static_cast<std::uint8_t>(count);
    for (int a = 0; a < count; ++a) {
        def_entry[DefAtrs + 2 * a] = DdTbytes;
        def_entry[DefAtrs + 2 * a + 1] &= DdFkeyed | DdFunique;
    }
}

std::int16_t AddType(DDTYPEHDR header, const DDATRDEF *descriptors, VARR **object)
{
    if (!engineReady() || def_ix.file < 0 || header.count < 0 || header.count > DdMaxAttributes ||
        header.base < 0 || header.base > 0xff || (header.count > 0 && !descriptors))
        return 0;
    Entry last;
    std::int16_t highest = 0;
    if (go_last(&def_ix) != IxOk)
        return 0;
    std::int16_t r = get_previous(last, &def_ix);
    if (r == IxOk)
        highest = EntTypeOf(last);
    else if (r != IxEnd)
        return 0;
    if (highest >= DdMaxTypeNumber)
        return 0;
    auto type = static_cast<std::int16_t>(highest + 1);
    Entry e;
    MakeType(type, header, descriptors, e);
    if (object) {
        std::memcpy(def_entry, e, IxEntryMax);
        SetUniType(header.count);
        LONG number = m_insert_rec(object, -1);
        ClearCurType();
        if (number <= 0)
            return 0;
        SetEntRecord(e, number);
    }
    if (find_ix(e, &def_ix) == IxCorrupt || insert_ix(e, &def_ix) != IxOk) {
        if (EntRecord(e) > 0) {
            uniformType(header.count);
            m_delete_rec(EntRecord(e));
            ClearCurType();
        }
        return 0;
    }
    std::memcpy(def_entry, e, IxEntryMax);
    return type;
}

std::int16_t DefType(DDTYPEHDR header, const DDATRDEF *descriptors, VARR **object)
{
    if (header.count < 0 || (header.count > 0 && !descriptors))
        return 0;
    std::vector<DDATRDEF> all;
    if (header.base > 0) {
        if (SetType(header.base) != DdOk)
            return 0;
        for (int a = 0; a < CurAtrCount(); ++a)
            all.push_back(CurAtr(a));
    }
    for (int a = 0; a < header.count; ++a)
        all.push_back(descriptors[a]);
    if (all.size() > static_cast<std::size_t>(DdMaxAttributes))
        return 0;
    return AddType({static_cast<std::int16_t>(all.size()), header.base}, all.data(), object);
}

std::int16_t ReadType(std::int16_t type, DDTYPEHDR *header, DDATRDEF *descriptors, VARR **object)
{
    if (SetType(type) != DdOk)
        return DdFail;
    if (header)
        *header = {static_cast<std::int16_t>(CurAtrCount()), def_entry[DefBase]};
    if (descriptors)
        for (int a = 0; a < CurAtrCount(); ++a)
            descriptors[a] = CurAtr(a);
    LONG own = EntRecord(def_entry);
    if (!object || own <= 0)
        return DdOk;
    Entry saved;
    std::memcpy(saved, def_entry, IxEntryMax);
    SetUniType(CurAtrCount());
    std::int16_t r = m_read_rec(own, object);
    std::memcpy(def_entry, saved, IxEntryMax);
    return r == 1 ? DdOk : DdFail;
}

std::int16_t ConvObjList(VARR *records, std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors,
                         DDCONVERT convert)
{
    Entry oldDef, newDef;
    if (SetType(type) != DdOk)
        return DdFail;
    std::memcpy(oldDef, def_entry, IxEntryMax);
    MakeType(type, header, descriptors, newDef);
    SetEntRecord(newDef, EntRecord(oldDef));
    for (int i = 0; i < records->count; ++i) {
        LONG number = *VarrAt<std::int32_t>(records, static_cast<std::int16_t>(i));
        std::memcpy(def_entry, oldDef, IxEntryMax);
        AtrSet from(CurAtrCount());
        if (!from.ok() || GetObj(type, number, from.set()) != DdOk || DeleteObj(type, number, from.set()) != DdOk)
            return DdFail;
        std::memcpy(def_entry, newDef, IxEntryMax);
        AtrSet to(CurAtrCount());
        if (!to.ok() || convert(from.set(), to.set()) != 1 || insertObject(type, to.set(), number, nullptr) != DdOk) {
            ClearCurType();
            return DdFail;
        }
    }
    ClearCurType();
    return DdOk;
}

std::int16_t ConvType(int attribute, std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors,
                      DDCONVERT convert)
{
    // Every record number is collected first, so the conversion cannot lose its place in
    // an index it changes; the batches only bound the work list.
    if (SetType(type) != DdOk)
        return DdFail;
    std::vector<std::int32_t> numbers;
    Entry e;
    buildEmpty(type, attribute, e);
    if (find_ix(e, &ixd) == IxCorrupt)
        return DdFail;
    while (get_current(e, &ixd) == IxOk && EntTypeOf(e) == type && e[EntAttr] == attribute) {
        numbers.push_back(EntRecord(e));
        if (get_next(e, &ixd) != IxOk)
            break;
    }
    VARR *batch = new_vl(4, ConvBatch);
    if (!batch)
        return DdFail;
    std::int16_t result = DdOk;
    for (std::size_t at = 0; at < numbers.size() && result == DdOk; at += ConvBatch) {
        batch->count = 0;
        std::size_t n = std::min<std::size_t>(ConvBatch, numbers.size() - at);
        add_els(batch, static_cast<std::int16_t>(n), numbers.data() + at);
        result = ConvObjList(batch, type, header, descriptors, convert);
    }
    fre_ar(batch);
    return result;
}

std::int16_t ChgType(std::int16_t type, DDTYPEHDR header, const DDATRDEF *descriptors, VARR **object,
                     DDCONVERT convert)
{
    if (header.count < 0 || header.count > DdMaxAttributes || SetType(type) != DdOk)
        return DdFail;
    Entry old;
    std::memcpy(old, def_entry, IxEntryMax);
    int keyed = -1;
    for (int a = 0; a < CurAtrCount() && keyed < 0; ++a)
        if (isKeyed(a))
            keyed = a;
    if (keyed >= 0 && convert && ConvType(keyed, type, header, descriptors, convert) != DdOk)
        return DdFail;
    Entry e;
    MakeType(type, header, descriptors, e);
    LONG own = EntRecord(old);
    if (own > 0) {  // the type's own record goes, the new object (if any) takes its place
        uniformType(old[DefAtrCount]);
        m_delete_rec(own);
    }
    if (object) {
        uniformType(header.count);
        LONG number = m_insert_rec(object, -1);
        if (number > 0)
            SetEntRecord(e, number);
    }
    ClearCurType();
    // The entry has a new length, so it cannot be rewritten in place: out and in again,
    // putting the old one back when the new one does not go in.
    Entry key;
    std::memcpy(key, old, IxEntryMax);
    if (find_ix(key, &def_ix) != IxOk || delete_ix(&def_ix) != IxOk)
        return DdFail;
    if (find_ix(e, &def_ix) == IxCorrupt || insert_ix(e, &def_ix) != IxOk) {
        find_ix(old, &def_ix);
        insert_ix(old, &def_ix);
        return DdFail;
    }
    std::memcpy(def_entry, e, IxEntryMax);
    return DdOk;
}

// ---- Keys -------------------------------------------------------------------------------

std::int16_t m_make_key(std::int16_t type, int attribute, VARR *valueArray, const void *rawValue, LONG recordNumber,
                        std::uint8_t *entryBuffer)
{
    if (SetType(type) != DdOk)
        return DdFail;
    static std::vector<std::uint8_t> value;  // reused: the engine is never re-entered
    if (!keyValue(attribute, valueArray, rawValue, &value))
        return DdFail;
    buildKeyed(type, attribute, value, recordNumber, entryBuffer);
    return DdOk;
}

int key_size(int attribute, const void *rawValue)
{
    std::vector<std::uint8_t> value;
    return keyValue(attribute, nullptr, rawValue, &value) ? static_cast<int>(value.size()) : -1;
}

std::int16_t get_key_val(const std::uint8_t *entryBuffer, VARR *valueArray, void *buffer)
{
    if (!keyedEntry(entryBuffer))
        return DdFail;
    copyValue(entryBuffer, valueArray, buffer);
    return DdOk;
}

std::int16_t m_get_key(const std::uint8_t *entryBuffer, std::int16_t *type, int *attribute, VARR *valueArray,
                       void *buffer)
{
    if (!keyedEntry(entryBuffer))
        return DdFail;
    if (type)
        *type = EntTypeOf(entryBuffer);
    if (attribute)
        *attribute = entryBuffer[EntAttr];
    return get_key_val(entryBuffer, valueArray, buffer);
}

int comp_key_val(int attribute, const VARR *a, const VARR *b)
{
    std::vector<std::uint8_t> va, vb;
    if (!keyValue(attribute, a, nullptr, &va) || !keyValue(attribute, b, nullptr, &vb))
        return va.size() == vb.size() ? std::memcmp(va.data(), vb.data(), va.size())
                                      : static_cast<int>(va.size()) - static_cast<int>(vb.size());
    Entry ea, eb;
    buildKeyed(CurType(), attribute, va, 0, ea);
    buildKeyed(CurType(), attribute, vb, 0, eb);
    if (va.empty() || vb.empty())
        return static_cast<int>(va.size()) - static_cast<int>(vb.size());
    return comp_key(static_cast<std::uint8_t>(attribute), ea, eb);
}

std::int16_t CheckUniqKey(std::int16_t type, int attribute, const VARR *newValue, const VARR *oldValue)
{
    if (SetType(type) != DdOk)
        return 0;
    if (oldValue && comp_key_val(attribute, newValue, oldValue) == 0)
        return 1;
    std::vector<std::uint8_t> value;
    if (!keyValue(attribute, newValue, nullptr, &value))
        return 0;
    if (value.empty())
        return 1;  // an empty value never violates uniqueness
    Entry e;
    buildKeyed(type, attribute, value, 0, e);
    return find_ix(e, &ixd) == IxOk ? 0 : 1;
}

std::int16_t UpdateKey(std::int16_t type, LONG newRecord, LONG oldRecord, int attribute, const VARR *newValue,
                       const VARR *oldValue)
{
    if (SetType(type) != DdOk)
        return DdFail;
    std::vector<std::uint8_t> nv, ov;
    if (!keyValue(attribute, newValue, nullptr, &nv) || !keyValue(attribute, oldValue, nullptr, &ov))
        return DdFail;
    Entry oldEntry, newEntry;
    buildKeyed(type, attribute, ov, oldRecord, oldEntry);
    buildKeyed(type, attribute, nv, newRecord, newEntry);
    if (comp_key_val(attribute, newValue, oldValue) != 0) {
        if (find_del(oldEntry, &ixd) != IxOk)
            return DdFail;
        if (find_ins(newEntry, &ixd) != IxOk) {
            find_ins(oldEntry, &ixd);
            return DdFail;
        }
        return DdOk;
    }
    if (newRecord != oldRecord) {
        if (find_exact(oldEntry, &ixd) != IxOk)
            return DdFail;
        return upd_current(0, newEntry) == IxOk ? DdOk : DdFail;
    }
    return DdOk;
}

// ---- Objects ------------------------------------------------------------------------------

std::int16_t m_ins_obj(std::int16_t type, VARR **attributes, LONG *recordNumber)
{
    if (SetType(type) != DdOk)
        return DdFail;
    return insertObject(type, attributes, -1, recordNumber);
}

std::int16_t AddObj(std::int16_t type, VARR **attributes, LONG *recordNumber)
{
    return m_ins_obj(type, attributes, recordNumber);
}

std::int16_t GetObj(std::int16_t type, LONG recordNumber, VARR **attributes)
{
    if (recordNumber <= 0 || SetType(type) != DdOk || !attributes || AtrCount(attributes) < CurAtrCount())
        return DdFail;
    return m_read_rec(recordNumber, attributes) == 1 ? DdOk : DdFail;
}

std::int16_t UpdObj(std::int16_t type, LONG recordNumber, VARR **attributes)
{
    if (recordNumber <= 0 || SetType(type) != DdOk || !setComplete(attributes))
        return DdFail;
    int n = CurAtrCount();
    AtrSet old(n);
    std::vector<std::vector<std::uint8_t>> values;
    if (!old.ok() || m_read_rec(recordNumber, old.set()) != 1 || !keyValues(attributes, &values))
        return DdFail;
    // A unique value taken by another object: nothing changes.
    for (int a = 0; a < n; ++a) {
        if (!isKeyed(a) || !isUnique(a) || comp_key_val(a, attributes[a], old.at(a)) == 0)
            continue;
        const auto &v = values[static_cast<std::size_t>(a)];
        if (v.empty())
            continue;
        Entry e;
        buildKeyed(type, a, v, 0, e);
        std::int16_t found = find_ix(e, &ixd);
        if (found == IxCorrupt)
            return DdFail;
        if (found == IxOk)
            return DdUnique;
    }
    if (m_update_rec(recordNumber, attributes) != recordNumber)
        return DdFail;
    std::vector<int> moved;
    for (int a = 0; a < n; ++a) {
        if (!isKeyed(a))
            continue;
        if (UpdateKey(type, recordNumber, recordNumber, a, attributes[a], old.at(a)) != DdOk) {
            // Put back what was changed: the keys moved so far, then the data.
            for (int b : moved)
                UpdateKey(type, recordNumber, recordNumber, b, old.at(b), attributes[b]);
            m_update_rec(recordNumber, old.set());
            return DdFail;
        }
        moved.push_back(a);
    }
    return DdOk;
}

std::int16_t DeleteObj(std::int16_t type, LONG recordNumber, VARR **attributes)
{
    if (recordNumber <= 0 || SetType(type) != DdOk)
        return DdFail;
    int keyed = keyedCount();
    AtrSet own;
    if (keyed > 0 && !attributes) {
        own = AtrSet(CurAtrCount());
        if (!own.ok() || m_read_rec(recordNumber, own.set()) != 1)
            return DdFail;
        attributes = own.set();
    }
    std::vector<std::vector<std::uint8_t>> values;
    if (keyed > 0 && (AtrCount(attributes) < CurAtrCount() || !keyValues(attributes, &values)))
        return DdFail;
    Entry e;
    if (keyed > 1) {  // every entry must be there before any goes
        for (int a = 0; a < CurAtrCount(); ++a) {
            if (!isKeyed(a))
                continue;
            buildKeyed(type, a, values[static_cast<std::size_t>(a)], recordNumber, e);
            if (find_exact(e, &ixd) != IxOk)
                return DdFail;
        }
    }
    for (int a = 0; a < CurAtrCount(); ++a) {
        if (!isKeyed(a))
            continue;
        buildKeyed(type, a, values[static_cast<std::size_t>(a)], recordNumber, e);
        if (find_exact(e, &ixd) != IxOk || delete_ix(&ixd) != IxOk)
            return DdFail;
    }
    return m_delete_rec(recordNumber) == 1 ? DdOk : DdFail;
}

std::int16_t DelMatchObj(std::int16_t type, int attribute, VARR *valueArray, const void *rawValue)
{
    int deleted = 0;
    for (;;) {
        Entry e;
        if (m_make_key(type, attribute, valueArray, rawValue, 0, e) != DdOk)
            return DdFail;
        if (find_ix(e, &ixd) != IxOk)
            break;
        LONG number = EntRecord(e);
        AtrSet set(CurAtrCount());
        if (!set.ok() || GetObj(type, number, set.set()) != DdOk || DeleteObj(type, number, set.set()) != DdOk)
            return DdFail;
        ++deleted;
    }
    return deleted > 0 ? DdOk : DdFail;
}

namespace {

bool relationHolds(std::int16_t mode, std::int16_t c)  // c: sign of key - entry
{
    switch (mode) {
    case DdFindLess: return c > 0;
    case DdFindLessEqual: return c >= 0;
    case DdFindEqual: return c == 0;
    case DdFindGreaterEqual: return c <= 0;
    case DdFindGreater: return c < 0;
    default: return false;
    }
}

bool sameAttribute(const std::uint8_t *e, std::int16_t type, int attribute)
{
    return EntTypeOf(e) == type && e[EntAttr] == attribute;
}

void take(const std::uint8_t *e, VARR *list)
{
    if (!list || list->elementSize <= 0)
        return;
    std::uint8_t element[IxEntryMax] = {};
    int n = std::min<int>(list->elementSize, size_entry(e));
    if (list->elementSize > IxEntryMax)
        return;
    std::memcpy(element, e, static_cast<std::size_t>(n));
    add_els(list, 1, element);
}

// Positions on the last entry of a type's attribute; false when it has none.
bool lastOfAttribute(std::int16_t type, int attribute, std::uint8_t *e)
{
    buildEmpty(type, attribute + 1, e);
    if (find_ix(e, &ixd) == IxCorrupt || get_previous(e, &ixd) != IxOk)
        return false;
    return sameAttribute(e, type, attribute);
}

}  // namespace

std::int16_t FindMatch(std::int16_t type, std::int16_t mode, int attribute, VARR *valueArray, const void *rawValue,
                       VARR *list)
{
    if (mode < DdFindLess || mode > DdFindGreater)
        return DdFail;
    Entry key;
    if (m_make_key(type, attribute, valueArray, rawValue, 0, key) != DdOk)
        return DdFail;
    Entry e;
    bool forward = mode <= DdFindEqual;
    if (mode == DdFindEqual) {
        Entry k;
        std::memcpy(k, key, IxEntryMax);
        if (find_ix(k, &ixd) != IxOk || get_current(e, &ixd) != IxOk)
            return DdFail;
    } else if (forward) {
        buildEmpty(type, attribute, e);
        if (find_ix(e, &ixd) == IxCorrupt || get_current(e, &ixd) != IxOk || !sameAttribute(e, type, attribute))
            return DdFail;
    } else if (!lastOfAttribute(type, attribute, e)) {
        return DdFail;
    }
    for (;;) {
        if (!sameAttribute(e, type, attribute) || !relationHolds(mode, ixd.compare(key, e)))
            break;
        take(e, list);
        if (mode == DdFindEqual && isUnique(attribute))
            break;  // a unique value has one entry
        std::int16_t r = forward ? get_next(e, &ixd) : get_previous(e, &ixd);
        if (r != IxOk)
            break;
    }
    return DdOk;
}

namespace {
bool walkDamaged = false;
}  // namespace

bool DdWalkDamaged() { return walkDamaged; }

std::int16_t FirstObj(std::int16_t type, int attribute, VARR *valueArray, void *buffer)
{
    walkDamaged = false;
    if (SetType(type) != DdOk)
        return DdFail;
    Entry e;
    buildEmpty(type, attribute, e);
    if (find_ix(e, &ixd) == IxCorrupt || get_current(e, &ixd) != IxOk) {
        walkDamaged = true;  // the positioning itself always lands on an entry
        return DdFail;
    }
    if (!sameAttribute(e, type, attribute))
        return DdFail;
    copyValue(e, valueArray, buffer);
    return DdOk;
}

std::int16_t LastObj(std::int16_t type, int attribute, VARR *valueArray, void *buffer)
{
    walkDamaged = false;
    if (SetType(type) != DdOk)
        return DdFail;
    Entry e;
    if (!lastOfAttribute(type, attribute, e))
        return DdFail;
    copyValue(e, valueArray, buffer);
    return DdOk;
}

namespace {

std::int16_t stepObj(bool forward, VARR *valueArray, void *buffer)
{
    walkDamaged = false;
    Entry here, e;
    if (!currentEntry(here) || !keyedEntry(here))
        return DdFail;
    std::int16_t r = forward ? get_next(e, &ixd) : get_previous(e, &ixd);
    if (r == IxEnd)
        return DdFail;
    if (r != IxOk) {
        walkDamaged = true;  // a block on the way does not read
        return DdFail;
    }
    if (!sameAttribute(e, EntTypeOf(here), here[EntAttr]))
        return DdFail;
    // Neighbours never stand against the order (equal values may, in a non-unique key).
    SetType(EntTypeOf(e));
    std::int16_t order = ixd.compare(e, here);
    if (forward ? order < 0 : order > 0) {
        walkDamaged = true;
        return DdFail;
    }
    SetType(EntTypeOf(e));
    copyValue(e, valueArray, buffer);
    return DdOk;
}

}  // namespace

std::int16_t NextObj(VARR *valueArray, void *buffer) { return stepObj(true, valueArray, buffer); }
std::int16_t PrevObj(VARR *valueArray, void *buffer) { return stepObj(false, valueArray, buffer); }

std::int16_t CurInfo(std::int16_t *type, int *attribute, VARR *valueArray, void *buffer, LONG *recordNumber)
{
    Entry e;
    if (!currentEntry(e) || EntTypeOf(e) == IxEndType)
        return DdFail;
    if (type)
        *type = EntTypeOf(e);
    if (recordNumber)
        *recordNumber = EntRecord(e);
    if (!keyedEntry(e))
        return DdFail;
    if (SetType(EntTypeOf(e)) != DdOk)
        return DdFail;
    if (attribute)
        *attribute = e[EntAttr];
    copyValue(e, valueArray, buffer);
    return DdOk;
}

std::int16_t IsCurKey(std::int16_t type, int attribute, VARR *valueArray, void *buffer)
{
    Entry e;
    if (!currentEntry(e) || !keyedEntry(e) || !sameAttribute(e, type, attribute))
        return DdFail;
    SetType(type);
    copyValue(e, valueArray, buffer);
    return DdOk;
}

std::int16_t GetCur(VARR **attributes)
{
    Entry e;
    if (!currentEntry(e) || !keyedEntry(e))
        return DdFail;
    return GetObj(EntTypeOf(e), EntRecord(e), attributes);
}

std::int16_t SeekAfterObj(std::int16_t type, int attribute, VARR *valueArray, const void *rawValue, VARR *resultValue,
                          LONG *recordNumber)
{
    Entry key, e;
    if (m_make_key(type, attribute, valueArray, rawValue, 0, key) != DdOk)
        return DdFail;
    Entry k;
    std::memcpy(k, key, IxEntryMax);
    if (find_ix(k, &ixd) == IxCorrupt || get_current(e, &ixd) != IxOk)
        return DdFail;
    while (sameAttribute(e, type, attribute) && ixd.compare(key, e) == 0)
        if (get_next(e, &ixd) != IxOk)
            return DdFail;
    if (!sameAttribute(e, type, attribute))
        return DdFail;
    copyValue(e, resultValue, nullptr);
    if (recordNumber)
        *recordNumber = EntRecord(e);
    return DdOk;
}

// ---- Cursor over any entry -------------------------------------------------------------------

std::int16_t FindAnyFirst() { return engineReady() && go_first(&ixd) == IxOk ? DdOk : DdFail; }

std::int16_t FindAnyNext()
{
    Entry e;
    return engineReady() && get_next(e, &ixd) == IxOk ? DdOk : DdFail;
}

std::int16_t FindAnyPrev()
{
    Entry e;
    return engineReady() && get_previous(e, &ixd) == IxOk ? DdOk : DdFail;
}

// ---- Named objects ---------------------------------------------------------------------------

std::int16_t make_key(std::int16_t type, const char *name, std::uint8_t *entryBuffer)
{
    std::memset(entryBuffer, 0, IxEntryMax);
    if (!name || type > 0)
        return DdFail;
    std::size_t n = strnlen(name, DdMaxName + 1);
    if (n > static_cast<std::size_t>(DdMaxName))
        return DdFail;  // refused rather than cut: two long names would share an entry
    SetEntType(entryBuffer, type);
    std::memcpy(entryBuffer + EntName, name, n);
    return DdOk;
}

std::int16_t get_key(const std::uint8_t *entryBuffer, std::int16_t *type, char *nameBuffer)
{
    if (EntTypeOf(entryBuffer) > 0)
        return DdFail;
    if (type)
        *type = EntTypeOf(entryBuffer);
    if (nameBuffer) {
        std::size_t n = strnlen(reinterpret_cast<const char *>(entryBuffer + EntName), DdMaxName);
        std::memcpy(nameBuffer, entryBuffer + EntName, n);
        nameBuffer[n] = '\0';
    }
    return DdOk;
}

std::int16_t SFindObj(std::int16_t type, const char *name)
{
    Entry e;
    if (!engineReady() || make_key(type, name, e) != DdOk)
        return DdFail;
    return find_ix(e, &ixd) == IxOk ? DdOk : DdFail;
}

std::int16_t SAddObj(std::int16_t type, const char *name, int count, VARR **attributes)
{
    if (trl_on) {
        trl_cmd("NEW");
        trl_obj(type, name);
        trl_atr(static_cast<std::int16_t>(count), attributes);
    }
    Entry e;
    if (!engineReady() || make_key(type, name, e) != DdOk || count < 0 || count > DdMaxAttributes ||
        AtrCount(attributes) < count)
        return DdFail;
    if (find_ix(e, &ixd) != IxFail)
        return DdFail;  // the name exists (or the index cannot be read)
    uniformType(count);
    LONG number = m_insert_rec(attributes, -1);
    ClearCurType();
    if (number <= 0)
        return DdFail;
    SetEntRecord(e, number);
    if (find_ix(e, &ixd) == IxCorrupt || insert_ix(e, &ixd) != IxOk) {
        uniformType(count);
        m_delete_rec(number);
        ClearCurType();
        return DdFail;
    }
    return DdOk;
}

std::int16_t SGetCur(int count, VARR **attributes)
{
    Entry e;
    if (!currentEntry(e) || EntTypeOf(e) > 0 || AtrCount(attributes) < count)
        return DdFail;
    uniformType(count);
    std::int16_t r = m_read_rec(EntRecord(e), attributes);
    ClearCurType();
    return r == 1 ? DdOk : DdFail;
}

std::int16_t SUpdCur(int count, VARR **attributes)
{
    Entry e;
    if (!currentEntry(e) || EntTypeOf(e) > 0 || AtrCount(attributes) < count)
        return DdFail;
    uniformType(count);
    LONG number = m_update_rec(EntRecord(e), attributes);
    ClearCurType();
    if (number <= 0)
        return DdFail;
    if (number != EntRecord(e)) {
        SetEntRecord(e, number);
        return upd_current(0, e) == IxOk ? DdOk : DdFail;
    }
    return DdOk;
}

std::int16_t DelCur()
{
    Entry e;
    if (!currentEntry(e) || EntTypeOf(e) > 0)
        return DdFail;
    if (delete_ix(&ixd) != IxOk)
        return DdFail;
    return m_delete_rec(EntRecord(e)) == 1 ? DdOk : DdFail;
}

std::int16_t SRenCur(std::int16_t newType, const char *newName)
{
    Entry old, e;
    if (newType == IxEndType || !currentEntry(old) || EntTypeOf(old) > 0 || make_key(newType, newName, e) != DdOk)
        return DdFail;
    if (delete_ix(&ixd) != IxOk)
        return DdFail;
    SetEntRecord(e, EntRecord(old));
    Entry k;
    std::memcpy(k, e, IxEntryMax);
    std::int16_t found = find_ix(k, &ixd);
    if (found == IxFail && insert_ix(e, &ixd) == IxOk)
        return DdOk;
    std::memcpy(k, old, IxEntryMax);  // the new name exists: the old entry goes back
    find_ix(k, &ixd);
    insert_ix(old, &ixd);
    return DdFail;
}

std::int16_t SGetObj(std::int16_t type, const char *name, int count, VARR **attributes)
{
    if (trl_on) {
        trl_cmd("READ");
        trl_obj(type, name);
        trl_atr(static_cast<std::int16_t>(count), nullptr);
    }
    return SFindObj(type, name) == DdOk ? SGetCur(count, attributes) : DdFail;
}

std::int16_t SUpdObj(std::int16_t type, const char *name, int count, VARR **attributes)
{
    if (trl_on) {
        trl_cmd("UPDATE");
        trl_obj(type, name);
        trl_atr(static_cast<std::int16_t>(count), attributes);
    }
    return SFindObj(type, name) == DdOk ? SUpdCur(count, attributes) : DdFail;
}

std::int16_t SDelObj(std::int16_t type, const char *name)
{
    if (trl_on) {
        trl_cmd("DELETE");
        trl_obj(type, name);
    }
    return SFindObj(type, name) == DdOk ? DelCur() : DdFail;
}

std::int16_t SRenObj(std::int16_t type, const char *name, std::int16_t newType, const char *newName)
{
    if (trl_on) {
        trl_cmd("RENAME");
        trl_obj(type, name);
        trl_obj(newType, newName);
    }
    if (newType == IxEndType)
        return DdFail;
    return SFindObj(type, name) == DdOk ? SRenCur(newType, newName) : DdFail;
}

std::int16_t IsCurType(std::int16_t type)
{
    Entry e;
    return currentEntry(e) && EntTypeOf(e) == type ? DdOk : DdFail;
}

std::int16_t SCurObj(std::int16_t *type, char *nameBuffer)
{
    Entry e;
    if (!currentEntry(e) || EntTypeOf(e) == IxEndType || EntTypeOf(e) > 0)
        return DdFail;
    return get_key(e, type, nameBuffer);
}

std::int16_t SFirstObj(std::int16_t type, char *nameBuffer)
{
    if (trl_on) {
        trl_cmd("FIRST");
        trl_obj(type, nullptr);
    }
    Entry e;
    if (!engineReady() || make_key(type, "", e) != DdOk || find_ix(e, &ixd) == IxCorrupt || !currentEntry(e) ||
        EntTypeOf(e) != type)
        return DdFail;
    return get_key(e, nullptr, nameBuffer);
}

std::int16_t SLastObj(std::int16_t type, char *nameBuffer)
{
    if (trl_on) {
        trl_cmd("LAST");
        trl_obj(type, nullptr);
    }
    Entry e;
    if (!engineReady() || type > 0)
        return DdFail;
    auto next = static_cast<std::int16_t>(type + 1);
    if (next > 0)
        buildEmpty(next, 0, e);
    else
        make_key(next, "", e);
    if (find_ix(e, &ixd) == IxCorrupt || get_previous(e, &ixd) != IxOk || EntTypeOf(e) != type)
        return DdFail;
    return get_key(e, nullptr, nameBuffer);
}

namespace {

std::int16_t stepNamed(bool forward, char *nameBuffer)
{
    Entry here, e;
    if (!currentEntry(here) || EntTypeOf(here) > 0)
        return DdFail;
    std::int16_t r = forward ? get_next(e, &ixd) : get_previous(e, &ixd);
    if (r != IxOk || EntTypeOf(e) != EntTypeOf(here))
        return DdFail;
    return get_key(e, nullptr, nameBuffer);
}

}  // namespace

std::int16_t SNextObj(char *nameBuffer)
{
    if (trl_on)
        trl_cmd("NEXT");
    return stepNamed(true, nameBuffer);
}

std::int16_t SPrevObj(char *nameBuffer)
{
    if (trl_on)
        trl_cmd("PREVIOUS");
    return stepNamed(false, nameBuffer);
}
