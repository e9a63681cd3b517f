// db_user.cpp: user databases: opening, creating, saving, closing, deleting, copying and
// renaming them; their schema (record types with fields) and the values of their records.
//
// Stored schema (raw records, little-endian):
//   key "DbVersion"         -> 2 bytes: DbVersionNumber
//   key "DbRecordTypeArray" -> 4 bytes per record type: its definition record, in name order
//   definition record (24): base definition 4, field list 4, string table 4, table size 2,
//       own field count 2, dictionary type 2, name offset 2, second-text offset 2, zero 2
//   field list: 4 bytes per own field: its field definition record, in name order
//   string table: zero-terminated texts: the type's name and second text, then per field
//       (field list order) its name, second text and default, each only when present
//   field definition record (16): data type, element size, array size, key type, position,
//       name offset, second-text offset, default offset (2 bytes each, -1: none)
//
// Records of a record type are objects of its dictionary type: attribute 0 the 21-byte name
// (standard type 3), then the fields of the root-most base type, then those of each derived
// type, each type's fields in position order.
//
// Everything read from a file is checked: a schema that does not agree with itself or with
// the data dictionary is refused as a whole (the database does not open).
//
// State: the record-name cursor of DbFindRecordNameByIndex.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "DB_LOC.h"
#include "MEMPRO.h"
#include "ScopeExit.h"
#include "SYSPRO.h"

namespace {

constexpr const char *VersionKey = "DbVersion";
constexpr const char *TypeArrayKey = "DbRecordTypeArray";
constexpr int TypeDefSize = 24;
constexpr int FieldDefSize = 16;
// A base name of 117 characters is still accepted and one of 118 is refused. The three
// whole-database functions apply this same limit before they append an extension.
constexpr std::size_t MaxBaseLength = 117;  // longest base name of delete, copy and rename
// The order matters to DbRenameDatabase, which undoes a failed rename by walking back through this
// list. The journal is not in it, because it need not exist; DbDeleteDatabase treats it
// separately.
constexpr const char *DatabaseFiles[] = {".idx", ".dfn", ".inf", ".dat"};

// A String of the caller's that frees itself.
struct OwnedText {
    // Passed by address to the conversion routines, which put an allocated text here. Copying is
    // deleted because two owners would free the same text twice.
    String text = nullptr;
    OwnedText() = default;
    explicit OwnedText(String t) : text(t) {}
    OwnedText(const OwnedText &) = delete;
    OwnedText &operator=(const OwnedText &) = delete;
    ~OwnedText() { MemFree(text); }
};

bool empty(const char *text) { return !text || !*text; }

// The record-name cursor: database, type and the last name handed out.
struct NameCursor {
    // Zero means that no walk is under way; a registered handle is positive.
    SHORT handle = 0;
    std::string typeName;
    // The whole zero-filled name attribute rather than a plain string, so that it can be handed
    // back unchanged as the key of the next seek.
    dbi::Bytes lastName;
} nameCursor;

}  // namespace

namespace dbi {

// ---- Registrations --------------------------------------------------------------------

DBDATABASEREC *Registration(SHORT handle)
{
    // Zero and negative handles never name a registration. DbSave and DbClose use them to mean all
    // databases, so they are refused before the lookup.
    SHORT index = 0;
    if (handle <= 0 || DbFindIndexByHandle(handle, &index) != RtnOk)
        return nullptr;
    return DbRegistrationAt(index);
}

VARR *RecordTypes(SHORT handle)
{
    DBDATABASEREC *reg = Registration(handle);
    return reg ? reg->recordTypes : nullptr;
}

// Empties the list but keeps the list itself, because the registration still points to it and
// DbLoadRecordTypes fills it again. Every RECORDTYPEREC pointer obtained from the list is invalid
// afterwards.
void FreeRecordTypes(VARR *list)
{
    if (!list)
        return;
    // The records are freed while their pointers can still be read from the list; only then are
    // the entries removed, from the end.
    for (SHORT i = TypeCount(list) - 1; i >= 0; --i)
        DbFreeRecordTypeRec(TypeAt(list, i));
    while (PtrCount(list) > 0)
        PtrDelete(list, PtrCount(list) - 1);
}

// The types must go first: they are reached through the registration, which DbDeleteHandle
// removes. The name cursor is cleared too, so that a walk cannot continue under a number that now
// belongs to no database or to another one.
void Unregister(SHORT handle)
{
    FreeRecordTypes(RecordTypes(handle));
    if (nameCursor.handle == handle)
        nameCursor = {};
    DbDeleteHandle(handle);
}

// ---- Record types in memory ------------------------------------------------------------

SHORT TypeCount(VARR *list) { return list ? static_cast<SHORT>(PtrCount(list)) : 0; }
RECORDTYPEREC *TypeAt(VARR *list, SHORT index) { return static_cast<RECORDTYPEREC *>(PtrAt(list, index)); }
SHORT FieldCount(VARR *list) { return list ? static_cast<SHORT>(PtrCount(list)) : 0; }
FIELDREC *FieldAt(VARR *list, SHORT index) { return static_cast<FIELDREC *>(PtrAt(list, index)); }

// Binary search in a list sorted by name. On a miss, index receives the place where the name would
// have to be inserted. With A, C, E and the name D, low moves to 2 after C, high moves to 2 after
// E, and the result is false with index 2.
template <typename T>
bool findByName(VARR *list, std::string_view name, SHORT *index)
{
    SHORT low = 0, high = static_cast<SHORT>(list ? PtrCount(list) : 0);
    while (low < high) {
        SHORT mid = static_cast<SHORT>((low + high) / 2);
        // This compares bytes as unsigned values, the same order as the strcmp used for sorting
        // and checking the lists. A different comparison here would miss names that are present.
        int c = std::string_view(static_cast<T *>(PtrAt(list, mid))->name).compare(name);
        if (c == 0) {
            *index = mid;
            return true;
        }
        if (c < 0)
            low = static_cast<SHORT>(mid + 1);
        else
            high = mid;
    }
    *index = low;
    return false;
}

bool FindTypeIndex(VARR *list, std::string_view name, SHORT *index) { return findByName<RECORDTYPEREC>(list, name, index); }
bool FindFieldIndex(VARR *byName, std::string_view name, SHORT *index) { return findByName<FIELDREC>(byName, name, index); }

// Adds up the fields of all bases, since their attributes come before the type's own. For a base
// with 3 fields and a derived type with 2, the base starts at attribute 1 and the derived type at
// 1 + 3 = 4. The base chain must end, which DbLoadRecordTypes checks before anything calls this.
SHORT FirstOwnAttribute(const RECORDTYPEREC *recordType)
{
    // Attribute 0 is the record name, so fields start at 1 even in a type without a base.
    int first = 1;
    for (const RECORDTYPEREC *b = recordType->base; b; b = b->base)
        first += b->fieldCount;
    return static_cast<SHORT>(first);
}

// Includes the name attribute: a type with 2 own fields and a base with 3 has 4 + 2 = 6
// attributes, numbered 0 to 5.
SHORT AttributeCount(const RECORDTYPEREC *recordType)
{
    return static_cast<SHORT>(FirstOwnAttribute(recordType) + recordType->fieldCount);
}

// Walks from the type up to its bases until the attribute falls into a type's own range. With 3
// base fields and 2 own fields, attribute 5 is position 1 of the derived type and attribute 2 is
// position 1 of the base. Attribute 0 and numbers past the end give null.
FIELDREC *FieldOfAttribute(RECORDTYPEREC *recordType, SHORT attribute)
{
    for (RECORDTYPEREC *t = recordType; t; t = t->base) {
        SHORT first = FirstOwnAttribute(t);
        if (attribute >= first && attribute < first + t->fieldCount)
            return FieldAt(t->fieldsByPosition, static_cast<SHORT>(attribute - first));
    }
    return nullptr;
}

// Finds the first type in name order that names this one as its direct base. Null means that
// nothing is derived from it; types derived over several steps are not considered.
RECORDTYPEREC *DerivedType(VARR *list, const RECORDTYPEREC *recordType)
{
    for (SHORT i = 0; i < TypeCount(list); ++i)
        if (TypeAt(list, i)->base == recordType)
            return TypeAt(list, i);
    return nullptr;
}

// ---- Fields ---------------------------------------------------------------------------

SHORT NumericSize(SHORT dataType)
{
    // Zero means that the type has no natural size. DbLoadField takes it as permission for any
    // element size, which strings and bytes need.
    switch (dataType) {
    case DbFieldShort: return 2;
    case DbFieldLong: return 4;
    case DbFieldDouble: return 8;
    default: return 0;
    }
}

// Builds the dictionary descriptor that a field must have. The same rule serves the comparison
// with the stored dictionary and the layout comparison of DbCopyRecord, so a change here makes
// existing databases fail to load.
DDATRDEF AttributeOf(const FIELDREC *field)
{
    std::uint8_t flags = 0;
    if (field->keyType == DbKeyUnique)
        flags = DdFkeyed | DdFunique;
    else if (field->keyType == DbKeyKeyed)
        flags = DdFkeyed;
    // An array size of zero or less still takes up one element. A long without an array size gives
    // 4 bytes, one with array size 3 gives 12.
    int elements = std::max<int>(field->arraySize, 1);
    int size = field->elementSize > 0 ? field->elementSize * elements : 0;
    // The byte size shares one byte with the key flags, so it must fit under the mask. Anything
    // larger, and any field without an element size, becomes a variable-length attribute below,
    // which keeps only its key flags.
    if (size > 0 && size <= DdFsizeMask)
        return {static_cast<std::uint8_t>(field->dataType), static_cast<std::uint8_t>(flags | size)};
    return {DdTbytes, flags};
}

// Tells how a stored value is cut into elements and which variable type each element has. Bytes
// fields are seen as text as well. Element size 0 marks a variable text, where the whole value is
// the single element.
View ViewOf(const FIELDREC *field)
{
    switch (field->dataType) {
    case DbFieldShort: return {DataTshort, 2};
    case DbFieldLong: return {DataTlong, 4};
    case DbFieldDouble: return {DataTdouble, 8};
    default: return {DataTstring, static_cast<SHORT>(field->elementSize > 0 ? field->elementSize : 0)};
    }
}

// The number of elements that may be written, or -1 when the array can grow. A declared array size
// wins; a fixed attribute or a variable text without one holds a single element.
LONG ElementLimit(const FIELDREC *field)
{
    if (field->arraySize > 0)
        return field->arraySize;
    return FixedAttribute(field) || ViewOf(field).elementSize == 0 ? 1 : -1;
}

// Builds the value of a field in a new record: zeros, with the default text converted and repeated
// in every element. A short field with array size 3 and default "7" becomes the bytes 7, 0, 7, 0,
// 7, 0.
bool InitialValue(const FIELDREC *field, Bytes *value)
{
    int elements = std::max<int>(field->arraySize, 1);
    int es = field->elementSize;
    // A field without an element size starts as one zero byte, which is an empty text and not an
    // empty value. ElementBytes refuses an empty value.
    value->assign(es > 0 ? static_cast<std::size_t>(es) * elements : 1, 0);
    const char *def = field->defaultValue;
    // Without a default the zeros stand, whatever the data type; an unknown data type is noticed
    // only when there is a default to convert.
    if (empty(def))
        return true;
    // Puts the same n bytes at the start of each element and leaves the rest of the element zero.
    // The element size must be positive and n must not exceed it, or the copies run into each
    // other and past the end.
    auto repeat = [&](const std::uint8_t *bytes, int n) {
        for (int e = 0; e < elements; ++e)
            std::memcpy(value->data() + static_cast<std::size_t>(e) * es, bytes, static_cast<std::size_t>(n));
    };
    std::uint8_t number[8] = {};
    switch (field->dataType) {
    case DbFieldShort: {
        std::int16_t v = 0;
        VarCopyMemoryVariable(DataTstring, &def, nullptr, DataTshort, &v, 0);
        PutU16(number, static_cast<std::uint16_t>(v));
        repeat(number, std::min<int>(2, es));
        return true;
    }
    case DbFieldLong: {
        std::int32_t v = 0;
        VarCopyMemoryVariable(DataTstring, &def, nullptr, DataTlong, &v, 0);
        PutU32(number, static_cast<std::uint32_t>(v));
        repeat(number, std::min<int>(4, es));
        return true;
    }
    case DbFieldDouble: {
        double v = 0;
        VarCopyMemoryVariable(DataTstring, &def, nullptr, DataTdouble, &v, 0);
        PutF64(number, v);
        repeat(number, std::min<int>(8, es));
        return true;
    }
    case DbFieldString: {
        int n = static_cast<int>(std::strlen(def));
        if (es <= 0) {
            // The terminating zero is stored as part of a variable text, hence the + 1. putElement
            // stores such texts in the same way.
            value->assign(def, def + n + 1);
            return true;
        }
        // One byte is kept back for the terminating zero: "ABCDE" in a 4-byte element is stored as
        // ABC and a zero.
        repeat(reinterpret_cast<const std::uint8_t *>(def), std::min(n, es - 1));
        return true;
    }
    case DbFieldBytes: {
        int n = static_cast<int>(std::strlen(def));
        if (es <= 0) {
            // Unlike a string, a variable bytes value is stored without a terminating zero.
            value->assign(def, def + n);
            return true;
        }
        // Bytes may fill their element completely, so "ABCDE" in 4 bytes is stored as ABCD with no
        // zero after it. Readers therefore append a zero before they treat an element as text.
        repeat(reinterpret_cast<const std::uint8_t *>(def), std::min(n, es));
        return true;
    }
    default:
        return false;
    }
}

// Copies one element out of a stored value. False means that the element does not exist in this
// value, even where the field would allow it, because arrays without a size are only as long as
// what was saved.
bool ElementBytes(const FIELDREC *field, const Bytes &value, SHORT element, Bytes *bytes)
{
    View view = ViewOf(field);
    bytes->clear();
    if (element < 0)
        return false;
    if (view.elementSize == 0) {
        if (element != 0 || value.empty())
            return false;
        *bytes = value;
        return true;
    }
    std::size_t begin = static_cast<std::size_t>(element) * view.elementSize;
    // The element must lie completely within the value. With 4-byte elements and 8 stored bytes,
    // element 1 covers bytes 4 to 7, while element 2 would need 12 bytes and is refused.
    if (begin + view.elementSize > value.size())
        return false;
    bytes->assign(value.begin() + begin, value.begin() + begin + view.elementSize);
    return true;
}

// ---- Records by name ------------------------------------------------------------------

Bytes NameValue(std::string_view name)
{
    // The vector is zero-filled, so a shorter name is padded and a full one still ends with a
    // zero. Equal names thus give equal bytes, which the search by key depends on.
    Bytes value(DbMaxRecordNameLength + 1, 0);
    // Longer names are cut without an error. Two names that agree up to DbMaxRecordNameLength
    // characters therefore mean the same record everywhere in this file.
    std::size_t n = std::min<std::size_t>(name.size(), DbMaxRecordNameLength);
    std::memcpy(value.data(), name.data(), n);
    return value;
}

std::string NameOf(const Bytes &value)
{
    // Stops at the first zero or at the end of the value, so a value without a terminating zero is
    // not read beyond its end.
    std::size_t n = 0;
    while (n < value.size() && value[n])
        ++n;
    return std::string(reinterpret_cast<const char *>(value.data()), n);
}

// Searches the name attribute for an exact match and returns the record number. Zero stands for
// both "no such record" and a failed search. The database of the type must be the current one,
// because a dictionary type number means something only there.
LONG FindRecord(const RECORDTYPEREC *recordType, std::string_view name)
{
    AtrSet key(1);
    VARR *found = new_vl(4, 4);
    if (!key.ok() || !found)
        return 0;
    // The result list is released on every return from here on, also after the record number has
    // been read from it.
    ScopeExit freeFound([&] { fre_ar(found); });
    Bytes value = NameValue(name);
    key.assign(0, value.data(), static_cast<int>(value.size()));
    if (FindMatch(recordType->dictType, DdFindEqual, 0, key.at(0), nullptr, found) != DdOk || PtrCount(found) == 0)
        return 0;
    // The list holds record numbers of 4 bytes each; the first one is taken.
    return static_cast<LONG>(GetU32(VarrBytes(found)));
}

// Collects the record numbers by walking the name attribute from its first value to its last. True
// with an empty list means that there are no records; false means that the list must not be relied
// on.
bool AllRecords(const RECORDTYPEREC *recordType, std::vector<LONG> *records)
{
    records->clear();
    AtrSet value(1);
    if (!value.ok())
        return false;
    // A failed first step has two meanings, an empty type or a damaged walk, and only the damage
    // flag tells them apart.
    if (FirstObj(recordType->dictType, 0, value.at(0), nullptr) != DdOk)
        return !DdWalkDamaged();  // no record, or none that can be reached
    do {
        std::int16_t type = 0;
        int attribute = 0;
        LONG recordNumber = 0;
        // The walk calls deliver the value, but the number of the record they stand on has to be
        // asked for separately.
        if (CurInfo(&type, &attribute, nullptr, nullptr, &recordNumber) != DdOk)
            return false;
        records->push_back(recordNumber);
    } while (NextObj(value.at(0), nullptr) == DdOk);
    // A walk cut short by damage is no list of all records (a rebuild would lose the rest).
    return !DdWalkDamaged();
}

}  // namespace dbi

using namespace dbi;

namespace {

// ---- Schema records ---------------------------------------------------------------------

// A text of the string table at an offset: null for -1, false when the offset or the text
// lies outside the table.
bool tableText(const Bytes &table, SHORT offset, String *text)
{
    *text = nullptr;
    // The offsets are read as signed 16-bit numbers, so a stored 0xFFFF arrives here as -1, the
    // mark for an absent text.
    if (offset == -1)
        return true;
    if (offset < 0 || static_cast<std::size_t>(offset) >= table.size())
        return false;
    const auto *begin = table.data() + offset;
    // The terminating zero must be found within the table; without this check the copy below could
    // read past its end.
    const void *end = std::memchr(begin, 0, table.size() - offset);
    if (!end)
        return false;
    // An empty text counts as valid but leaves the pointer null. That is how the callers, which
    // demand a non-null name, also refuse an empty name.
    if (*begin)
        *text = MemStrDup(reinterpret_cast<const char *>(begin));
    return true;
}

// The two lists will hold the same FIELDREC pointers in two orders: by position for attribute
// numbers, by name for binary search. The remaining members start as zero, so the type has no base
// yet.
RECORDTYPEREC *newRecordType()
{
    auto *rt = static_cast<RECORDTYPEREC *>(MemCalloc(1, sizeof(RECORDTYPEREC)));
    rt->fieldsByPosition = NewPointerList(4);
    rt->fieldsByName = NewPointerList(4);
    return rt;
}

// The flags contain the key bits as well as the size, so a field that differs only in its key type
// does not match.
bool sameAttribute(DDATRDEF a, DDATRDEF b) { return a.dataType == b.dataType && a.flags == b.flags; }

// Whether the data dictionary's type agrees with the record type's fields.
bool agreesWithDictionary(RECORDTYPEREC *rt)
{
    // Compares every attribute, including those inherited, with the dictionary's descriptors. The
    // base pointers must be set and the chains known to end before this runs, because counting
    // attributes follows them.
    DDTYPEHDR header{};
    DDATRDEF descriptors[DdMaxAttributes];
    if (rt->dictType <= DdStandardTypes || ReadType(rt->dictType, &header, descriptors, nullptr) != DdOk)
        return false;
    SHORT count = AttributeCount(rt);
    // The counts must be equal and within the array before the loop below indexes the descriptors.
    if (header.count != count || count > DdMaxAttributes || !sameAttribute(descriptors[0], DbBaseAtrDefs[0]))
        return false;
    for (SHORT a = 1; a < count; ++a) {
        FIELDREC *f = FieldOfAttribute(rt, a);
        if (!f || !sameAttribute(descriptors[a], AttributeOf(f)))
            return false;
    }
    return true;
}

// Reads one record type (without resolving its base).
bool loadRecordType(LONG id, RECORDTYPEREC **out)
{
    *out = nullptr;
    // The definition record must have exactly its fixed size, so that all the offsets read below
    // lie within it.
    Bytes def;
    if (!ReadRec(id, &def) || def.size() != TypeDefSize)
        return false;
    LONG baseId = static_cast<LONG>(GetU32(&def[0]));
    LONG fieldList = static_cast<LONG>(GetU32(&def[4]));
    LONG tableRecord = static_cast<LONG>(GetU32(&def[8]));
    // These values are stored as 16 bits and interpreted as signed. A table size or field count
    // above 32767 turns negative and is refused below.
    auto tableSize = static_cast<SHORT>(GetU16(&def[12]));
    auto fieldCount = static_cast<SHORT>(GetU16(&def[14]));
    auto dictType = static_cast<SHORT>(GetU16(&def[16]));
    auto nameOffset = static_cast<SHORT>(GetU16(&def[18]));
    auto textOffset = static_cast<SHORT>(GetU16(&def[20]));
    if (tableSize < 0 || fieldCount < 0 || fieldCount >= DdMaxAttributes)
        return false;
    Bytes table;
    if (tableSize > 0 && (!ReadRec(tableRecord, &table) || table.size() != static_cast<std::size_t>(tableSize)))
        return false;
    // The half-built type is released by every early return that follows; release() at the end
    // hands it to the caller.
    std::unique_ptr<RECORDTYPEREC, void (*)(RECORDTYPEREC *)> rt(newRecordType(), DbFreeRecordTypeRec);
    rt->id = id;
    rt->dictType = dictType;
    rt->baseId = baseId;
    // The name is required, the second text may be absent. An offset that is set but invalid is an
    // error for both.
    if (!tableText(table, nameOffset, &rt->name) || !rt->name || !tableText(table, textOffset, &rt->secondText))
        return false;
    if (fieldCount > 0) {
        Bytes ids;
        if (!ReadRec(fieldList, &ids) || ids.size() != static_cast<std::size_t>(fieldCount) * 4)
            return false;
        for (SHORT i = 0; i < fieldCount; ++i) {
            FIELDREC *field = nullptr;
            if (DbLoadField(static_cast<LONG>(GetU32(&ids[i * 4])), reinterpret_cast<const char *>(table.data()),
                            static_cast<LONG>(table.size()), &field) != RtnOk)
                return false;
            // By name in stored order; by position behind fields of equal position.
            SHORT at = FieldCount(rt->fieldsByPosition);
            // One step of an insertion sort: positions arriving as 2, 0, 1 give the lists 2, then
            // 0 2, then 0 1 2.
            while (at > 0 && FieldAt(rt->fieldsByPosition, static_cast<SHORT>(at - 1))->position > field->position)
                --at;
            // A field that has not entered any list cannot be reached through rt, so it has to be
            // freed here.
            if (!PtrInsert(rt->fieldsByName, PtrCount(rt->fieldsByName), field)) {
                DbFreeFieldRec(field);
                return false;
            }
            if (!PtrInsert(rt->fieldsByPosition, at, field))
                return false;
        }
        // The positions must number the fields from 0 and the names be ordered and unique:
        // attribute indexes and lookups rely on both.
        for (SHORT i = 0; i < fieldCount; ++i) {
            // After sorting, position i must stand at index i. Positions 0, 1, 1 fail at index 2,
            // and 0, 2 fail at index 1.
            if (FieldAt(rt->fieldsByPosition, i)->position != i)
                return false;
            // Greater or equal is refused, so the same check catches both a wrong order and a
            // duplicate name.
            if (i > 0 && std::strcmp(FieldAt(rt->fieldsByName, static_cast<SHORT>(i - 1))->name,
                                     FieldAt(rt->fieldsByName, i)->name) >= 0)
                return false;
        }
    }
    // The stored count is set only now that both lists hold exactly this many fields; all
    // attribute arithmetic uses this number and not the length of the lists.
    rt->fieldCount = fieldCount;
    *out = rt.release();
    return true;
}

}  // namespace

// ---- Schema lookups -----------------------------------------------------------------------

RtnStatus DbLoadField(LONG recordNumber, const char *stringTable, LONG tableSize, FIELDREC **field)
{
    if (!field)
        return RtnError;
    *field = nullptr;
    Bytes def;
    // A null string table is accepted only together with size 0. Every text offset other than -1
    // then fails, and so does the field, because it needs a name.
    if (!ReadRec(recordNumber, &def) || def.size() != FieldDefSize || tableSize < 0 || (!stringTable && tableSize > 0))
        return RtnError;
    // The table is copied into a vector that knows its size, which tableText needs for its range
    // checks.
    Bytes table(stringTable, stringTable + tableSize);
    auto *f = static_cast<FIELDREC *>(MemCalloc(1, sizeof(FIELDREC)));
    f->id = recordNumber;
    f->dataType = static_cast<SHORT>(GetU16(&def[0]));
    f->elementSize = static_cast<SHORT>(GetU16(&def[2]));
    f->arraySize = static_cast<SHORT>(GetU16(&def[4]));
    f->keyType = static_cast<SHORT>(GetU16(&def[6]));
    f->position = static_cast<SHORT>(GetU16(&def[8]));
    // The evaluation stops at the first bad text. Texts already duplicated hang on f and are
    // released with it below.
    bool ok = tableText(table, static_cast<SHORT>(GetU16(&def[10])), &f->name) && f->name &&
              tableText(table, static_cast<SHORT>(GetU16(&def[12])), &f->secondText) &&
              tableText(table, static_cast<SHORT>(GetU16(&def[14])), &f->defaultValue);
    // Numbers are read and written with their natural sizes.
    SHORT natural = NumericSize(f->dataType);
    // A long with a stored element size of 8 is refused, for instance. Later code copies 2, 4 or 8
    // bytes according to the type and relies on the element size being the same.
    if (natural && f->elementSize != natural)
        ok = false;
    if (!ok) {
        DbFreeFieldRec(f);
        return RtnError;
    }
    *field = f;
    return RtnOk;
}

// Reads the schema of the current database into its registration: load each type, link the bases,
// check the chains, compare with the dictionary, then sort and publish. Each step relies on the
// ones before it, and a failure leaves the registration with no types.
RtnStatus DbLoadRecordTypes()
{
    VARR *list = RecordTypes(DbCurrentHandle);
    if (!list)
        return RtnError;
    // The old types go before anything is read, so pointers to record types or fields that callers
    // still hold become invalid on every reload.
    FreeRecordTypes(list);
    LONG arrayRecord = SearchKey(TypeArrayKey);
    if (arrayRecord == 0)
        return RtnOk;  // no record types
    Bytes ids;
    if (!ReadRec(arrayRecord, &ids) || ids.size() % 4 != 0)
        return RtnError;
    // Types are gathered here and enter the registered list only after all checks, so that no
    // lookup can find an unchecked one.
    std::vector<RECORDTYPEREC *> loaded;
    auto fail = [&] {
        for (RECORDTYPEREC *rt : loaded)
            DbFreeRecordTypeRec(rt);
        return RtnError;
    };
    for (std::size_t i = 0; i < ids.size(); i += 4) {
        RECORDTYPEREC *rt = nullptr;
        if (!loadRecordType(static_cast<LONG>(GetU32(&ids[i])), &rt))
            return fail();
        loaded.push_back(rt);
    }
    // Bases by definition record; a chain must end.
    for (RECORDTYPEREC *rt : loaded) {
        // A base id of 0 means that the type has no base. Any other id must be found among the
        // loaded types, or the whole schema is refused.
        if (rt->baseId == 0)
            continue;
        for (RECORDTYPEREC *other : loaded)
            if (other->id == rt->baseId)
                rt->base = other;
        if (!rt->base)
            return fail();
    }
    for (RECORDTYPEREC *rt : loaded) {
        // A chain without a loop has fewer steps than there are types. If two types name each
        // other as base, the third step exceeds 2 and the load fails. Without this check the
        // attribute counting that follows would never end.
        std::size_t steps = 0;
        for (RECORDTYPEREC *b = rt->base; b; b = b->base)
            if (++steps > loaded.size())
                return fail();
    }
    for (RECORDTYPEREC *rt : loaded)
        if (!agreesWithDictionary(rt))
            return fail();
    // Name order; of two types with one name (an interrupted rebuild left both, each with
    // every record) the first in the stored order stays.
    std::stable_sort(loaded.begin(), loaded.end(),
                     [](RECORDTYPEREC *a, RECORDTYPEREC *b) { return std::strcmp(a->name, b->name) < 0; });
    // The index stays in place after an erase, so a third type of the same name is compared with
    // the same survivor.
    for (std::size_t i = 1; i < loaded.size();) {
        if (std::strcmp(loaded[i - 1]->name, loaded[i]->name) != 0) {
            ++i;
            continue;
        }
        // The duplicate is about to be freed, so a type that uses it as its base would be left
        // with a dangling pointer. Such a schema is refused.
        for (RECORDTYPEREC *rt : loaded)
            if (rt->base == loaded[i])
                return fail();
        DbFreeRecordTypeRec(loaded[i]);
        loaded.erase(loaded.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Appending in sorted order gives the list the name order that the binary search requires.
    for (RECORDTYPEREC *rt : loaded)
        if (!PtrInsert(list, PtrCount(list), rt)) {
            FreeRecordTypes(list);
            loaded.clear();
            return RtnError;
        }
    return RtnOk;
}

// The record returned belongs to the registration and must not be freed. It stays valid until the
// types are reloaded or the database is unregistered.
RtnStatus DbFindRecordTypeByName(SHORT handle, const char *name, RECORDTYPEREC **recordType)
{
    if (!recordType)
        return RtnError;
    *recordType = nullptr;
    VARR *list = RecordTypes(handle);
    SHORT index = 0;
    if (!list || empty(name) || !FindTypeIndex(list, name, &index))
        return RtnError;
    *recordType = TypeAt(list, index);
    return RtnOk;
}

// Steps through the types in name order: start with 0 and call until it fails. The index is
// advanced only on success, so after the last type it stays equal to the number of types.
RtnStatus DbFindRecordTypeByIndex(SHORT handle, SHORT *index, RECORDTYPEREC **recordType)
{
    if (!index || !recordType)
        return RtnError;
    *recordType = nullptr;
    VARR *list = RecordTypes(handle);
    if (!list || *index < 0 || *index >= TypeCount(list))
        return RtnError;
    *recordType = TypeAt(list, (*index)++);
    return RtnOk;
}

// Searches the type's own fields first and then each base in turn, so a field of a derived type
// hides a base field of the same name.
RtnStatus DbFindFieldByName(RECORDTYPEREC *recordType, const char *name, SHORT *attributeIndex,
                            SHORT *attributeCount, FIELDREC **field)
{
    if (field)
        *field = nullptr;
    if (!recordType || empty(name))
        return RtnError;
    for (RECORDTYPEREC *t = recordType; t; t = t->base) {
        SHORT index = 0;
        if (!FindFieldIndex(t->fieldsByName, name, &index))
            continue;
        FIELDREC *f = FieldAt(t->fieldsByName, index);
        // The attribute number is counted from the type that owns the field. A base field at
        // position 1 in a base without further bases is attribute 1 + 1 = 2, also when it is
        // looked up through a derived type.
        if (attributeIndex)
            *attributeIndex = static_cast<SHORT>(FirstOwnAttribute(t) + f->position);
        // This is the count of the type that was asked for, not of the base in which the field was
        // found, because records are read with all attributes of their own type.
        if (attributeCount)
            *attributeCount = AttributeCount(recordType);
        if (field)
            *field = f;
        return RtnOk;
    }
    return RtnError;
}

// Steps through all fields, inherited ones first. With two fields, a call with index 0 gives count
// 1 and index 1; the next gives count 2 and index -1, and a further call fails. The last field is
// thus announced together with its own result.
RtnStatus DbFindFieldByIndex(RECORDTYPEREC *recordType, SHORT *index, SHORT *count, FIELDREC **field)
{
    if (field)
        *field = nullptr;
    if (!recordType || !index)
        return RtnError;
    if (*index < 0) {
        *index = -1;
        return RtnError;
    }
    // The name attribute is not a field, so the field index runs one below the attribute number.
    SHORT total = static_cast<SHORT>(AttributeCount(recordType) - 1);
    if (*index >= total) {
        *index = -1;
        return RtnError;
    }
    FIELDREC *f = FieldOfAttribute(recordType, static_cast<SHORT>(*index + 1));
    if (!f)
        return RtnError;
    if (field)
        *field = f;
    ++*index;
    if (count)
        *count = *index;
    // The index becomes -1 on the last successful call; callers must look at the status and not
    // take -1 as a failure.
    if (*index >= total)
        *index = -1;
    return RtnOk;
}

// Builds a list in which entry number and attribute number agree. The entries are borrowed from
// the record type, so the list is released with DbFreeFieldPtrs and must not be used after the
// types are reloaded.
RtnStatus DbGetFieldPtrs(RECORDTYPEREC *recordType, VARR **list, SHORT *count)
{
    if (!list)
        return RtnError;
    *list = nullptr;
    if (!recordType)
        return RtnError;
    SHORT attributes = AttributeCount(recordType);
    // Set before the check for fields, so a type without any still reports 1, its name attribute,
    // although the call fails.
    if (count)
        *count = attributes;
    if (attributes <= 1)
        return RtnError;
    VARR *fields = NewPointerList(attributes);
    if (!fields)
        return RtnError;
    // Entry 0 is null, standing for the record name, which has no field record. Without it all
    // other entries would be shifted by one.
    for (SHORT a = 0; a < attributes; ++a)
        if (!PtrInsert(fields, a, a == 0 ? nullptr : FieldOfAttribute(recordType, a))) {
            fre_ar(fields);
            return RtnError;
        }
    *list = fields;
    return RtnOk;
}

void DbFreeFieldPtrs(VARR *list)
{
    if (list)
        fre_ar(list);
}

namespace {

// Makes the database current and finds a type and (when a name is given) a field.
bool locate(SHORT handle, const char *typeName, const char *fieldName, RECORDTYPEREC **rt, FIELDREC **field,
            SHORT *attribute)
{
    // Opening the handle comes first, because the dictionary calls that follow in the callers work
    // on whichever database is current.
    if (DbOpenHandle(handle) != RtnOk || DbFindRecordTypeByName(handle, typeName, rt) != RtnOk)
        return false;
    // A null field name asks for the type alone; field and attribute are then left untouched and
    // may be null.
    if (!fieldName)
        return true;
    SHORT count = 0;
    return DbFindFieldByName(*rt, fieldName, attribute, &count, field) == RtnOk;
}

}  // namespace

RtnStatus DbRetrieveFieldDataType(SHORT handle, const char *typeName, const char *fieldName, SHORT *variableType,
                                  SHORT *arraySize)
{
    if (variableType)
        *variableType = 0;
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    SHORT attribute = 0;
    if (!variableType || !locate(handle, typeName, fieldName, &rt, &f, &attribute))
        return RtnError;
    // Indexed by data type minus 1, so the entries must stay in the order of the field type
    // numbers, from DbFieldShort to DbFieldBytes.
    static constexpr SHORT types[] = {DataTshort, DataTlong, DataTdouble, DataTstring, 9};
    // The schema load does not restrict the data type to known numbers, so the range is checked
    // before it is used as an index.
    if (f->dataType < DbFieldShort || f->dataType > DbFieldBytes)
        return RtnError;
    *variableType = types[f->dataType - 1];
    if (arraySize)
        *arraySize = f->arraySize;
    return RtnOk;
}

// ---- Records ------------------------------------------------------------------------------

namespace {

// Reads every attribute of a record.
bool readRecord(RECORDTYPEREC *rt, LONG recordNumber, AtrSet *set)
{
    *set = AtrSet(AttributeCount(rt));
    // The set is sized for all attributes of the type, bases included, and requests every one of
    // them. UpdateObject is later given such a complete set, so partly read records must not come
    // from here.
    return set->ok() && GetObj(rt->dictType, recordNumber, set->set()) == DdOk;
}

// A new record with default values; its number through *recordNumber.
bool createRecord(RECORDTYPEREC *rt, const char *name, LONG *recordNumber)
{
    AtrSet set(AttributeCount(rt));
    if (!set.ok() || empty(name))
        return false;
    Bytes value = NameValue(name);
    set.assign(0, value.data(), static_cast<int>(value.size()));
    // Every attribute needs a value, inherited ones too. A default that cannot be built ends the
    // call before anything is added.
    for (SHORT a = 1; a < set.count(); ++a) {
        FIELDREC *f = FieldOfAttribute(rt, a);
        if (!f || !InitialValue(f, &value) || !set.assign(a, value.data(), static_cast<int>(value.size())))
            return false;
    }
    // A local number keeps the caller's variable unchanged when adding fails.
    LONG number = 0;
    if (AddObject(rt->dictType, set, &number) != DdOk)
        return false;
    if (recordNumber)
        *recordNumber = number;
    return true;
}

}  // namespace

RtnStatus DbCreateRecord(SHORT handle, const char *typeName, const char *name, LONG *recordNumber)
{
    return DbCreateRecordWithPtr(handle, nullptr, typeName, name, recordNumber);
}

// The type is given either as a pointer or by name; the name is looked up only when the pointer is
// null. A pointer must come from the database of this handle, as its dictionary type number is
// used there.
RtnStatus DbCreateRecordWithPtr(SHORT handle, RECORDTYPEREC *recordType, const char *typeName, const char *name,
                                LONG *recordNumber)
{
    if (recordNumber)
        *recordNumber = 0;
    // Needed even when the type pointer is given, because the object is added to the current
    // database.
    if (DbOpenHandle(handle) != RtnOk || empty(name))
        return RtnError;
    if (!recordType && DbFindRecordTypeByName(handle, typeName, &recordType) != RtnOk)
        return RtnError;
    return createRecord(recordType, name, recordNumber) ? RtnOk : RtnError;
}

RtnStatus DbDeleteRecord(SHORT handle, const char *typeName, const char *name)
{
    return DbDeleteRecordWithPtr(handle, nullptr, typeName, name);
}

RtnStatus DbDeleteRecordWithPtr(SHORT handle, RECORDTYPEREC *recordType, const char *typeName, const char *name)
{
    if (DbOpenHandle(handle) != RtnOk || empty(name))
        return RtnError;
    if (!recordType && DbFindRecordTypeByName(handle, typeName, &recordType) != RtnOk)
        return RtnError;
    // FindRecord returns 0 when there is no such record, and then nothing is deleted and the call
    // fails.
    LONG recordNumber = FindRecord(recordType, name);
    return recordNumber && DeleteObject(recordType->dictType, recordNumber) == DdOk ? RtnOk : RtnError;
}

RtnStatus DbRenameRecord(SHORT handle, const char *typeName, const char *name, const char *newName)
{
    RECORDTYPEREC *rt = nullptr;
    if (empty(name) || empty(newName) || !locate(handle, typeName, nullptr, &rt, nullptr, nullptr))
        return RtnError;
    // The new name must be free. Because names are cut to their maximum length, a new name that
    // differs only behind that length finds the record itself and is refused.
    LONG recordNumber = FindRecord(rt, name);
    if (!recordNumber || FindRecord(rt, newName))
        return RtnError;
    // The whole record is read, its name replaced, and everything written back under the same
    // record number.
    AtrSet set;
    if (!readRecord(rt, recordNumber, &set))
        return RtnError;
    Bytes value = NameValue(newName);
    set.assign(0, value.data(), static_cast<int>(value.size()));
    return UpdateObject(rt->dictType, recordNumber, set) == DdOk ? RtnOk : RtnError;
}

// Copies a record into the same or another database. An existing record of the new name is
// overwritten, otherwise one is added; this differs from DbRenameRecord, which refuses a name in
// use.
RtnStatus DbCopyRecord(SHORT handle, const char *typeName, const char *name, SHORT newHandle,
                       const char *newTypeName, const char *newName)
{
    if (empty(name) || empty(newName) || empty(typeName) || empty(newTypeName))
        return RtnError;
    // The names are compared in stored form, so two that differ only beyond the maximum length
    // also count as the same record.
    if (handle == newHandle && std::strcmp(typeName, newTypeName) == 0 && NameValue(name) == NameValue(newName))
        return RtnError;  // onto itself
    RECORDTYPEREC *from = nullptr;
    RECORDTYPEREC *to = nullptr;
    // The target type is only looked up in the registry. The source is located second, which
    // leaves the source database current for the reads below.
    if (DbFindRecordTypeByName(newHandle, newTypeName, &to) != RtnOk ||
        !locate(handle, typeName, nullptr, &from, nullptr, nullptr))
        return RtnError;
    // The attributes travel as they are: both types must lay their records out alike.
    SHORT count = AttributeCount(from);
    // Equal counts must be established first, or the loop below could ask the target for an
    // attribute it does not have and get null.
    if (AttributeCount(to) != count)
        return RtnError;
    // Compares data type, size and key flags, not field names. Attribute 0 can be left out because
    // the name has the same layout in all types.
    for (SHORT a = 1; a < count; ++a)
        if (!sameAttribute(AttributeOf(FieldOfAttribute(from, a)), AttributeOf(FieldOfAttribute(to, a))))
            return RtnError;
    LONG recordNumber = FindRecord(from, name);
    AtrSet set;
    if (!recordNumber || !readRecord(from, recordNumber, &set))
        return RtnError;
    Bytes value = NameValue(newName);
    set.assign(0, value.data(), static_cast<int>(value.size()));
    // The record is completely in memory by now, so the current database can change. The search
    // and the write that follow must reach the target.
    if (DbOpenHandle(newHandle) != RtnOk)
        return RtnError;
    LONG target = FindRecord(to, newName);
    std::int16_t result = target ? UpdateObject(to->dictType, target, set) : AddObject(to->dictType, set, &target);
    return result == DdOk ? RtnOk : RtnError;
}

// Hands out record names one by one. A start with index 0 takes the first name; further calls pass
// the returned index back. The index only counts: the position comes from the single shared
// cursor, so a positive index cannot be used to jump.
RtnStatus DbFindRecordNameByIndex(SHORT handle, const char *typeName, SHORT *index, String *name)
{
    if (name)
        *name = nullptr;
    if (!index || !name || empty(typeName))
        return RtnError;
    RECORDTYPEREC *rt = nullptr;
    if (!locate(handle, typeName, nullptr, &rt, nullptr, nullptr))
        return RtnError;
    AtrSet value(1);
    if (!value.ok())
        return RtnError;
    if (*index <= 0) {
        if (FirstObj(rt->dictType, 0, value.at(0), nullptr) != DdOk)
            return RtnError;
        *index = 1;
    } else {
        // Continue after the last name handed out, wherever the cursor went meanwhile.
        if (nameCursor.handle != handle || nameCursor.typeName != typeName)
            return RtnError;
        AtrSet last(1);
        last.assign(0, nameCursor.lastName.data(), static_cast<int>(nameCursor.lastName.size()));
        LONG recordNumber = 0;
        // The seek looks for the name behind the remembered value and does not use a record
        // number, so it starts from the name alone.
        if (SeekAfterObj(rt->dictType, 0, last.at(0), nullptr, value.at(0), &recordNumber) != DdOk)
            return RtnError;
        ++*index;
    }
    // The cursor is updated only after success, so a failed call leaves the last position as it
    // was. The returned name is an allocated copy that the caller frees.
    nameCursor = {handle, typeName, value.value(0)};
    *name = MemStrDup(NameOf(nameCursor.lastName).c_str());
    return RtnOk;
}

// Fills several requests from one read of the record. It takes no handle, so the database of the
// record type must already be current.
RtnStatus DbLoadRecordValues(RECORDTYPEREC *recordType, const char *name, SHORT count, DBVALUEREQREC *requests)
{
    if (!recordType || empty(name) || count < 0 || (!requests && count > 0))
        return RtnError;
    // All results are cleared before anything can fail, so a caller may look through every request
    // after an error without meeting old pointers.
    for (SHORT i = 0; i < count; ++i)
        requests[i].type = 0, requests[i].value = nullptr;
    LONG recordNumber = FindRecord(recordType, name);
    AtrSet set;
    if (!recordNumber || !readRecord(recordType, recordNumber, &set))
        return RtnError;
    RtnStatus status = RtnOk;
    for (SHORT i = 0; i < count; ++i) {
        DBVALUEREQREC &r = requests[i];
        if (!r.wanted)
            continue;
        // The record name is requested with -1. Attribute 0, where the name is stored, is not
        // accepted as a request and falls into the error below.
        if (r.attribute == -1) {
            r.type = DataTstring;
            r.value = MemStrDup(NameOf(set.value(0)).c_str());
            continue;
        }
        FIELDREC *f = r.attribute > 0 ? FieldOfAttribute(recordType, r.attribute) : nullptr;
        Bytes element;
        // A bad request is skipped and not fatal: the others are still filled, and the status
        // reports that at least one failed. The caller has to free the values delivered even then.
        if (!f || !ElementBytes(f, set.value(r.attribute), r.element, &element)) {
            status = RtnError;
            continue;
        }
        View view = ViewOf(f);
        r.type = view.type;
        switch (view.type) {
        case DataTshort: {
            auto *v = static_cast<std::int16_t *>(MemMalloc(sizeof(std::int16_t)));
            *v = static_cast<std::int16_t>(GetU16(element.data()));
            r.value = v;
            break;
        }
        case DataTlong: {
            auto *v = static_cast<std::int32_t *>(MemMalloc(sizeof(std::int32_t)));
            *v = static_cast<std::int32_t>(GetU32(element.data()));
            r.value = v;
            break;
        }
        case DataTdouble: {
            auto *v = static_cast<double *>(MemMalloc(sizeof(double)));
            *v = GetF64(element.data());
            r.value = v;
            break;
        }
        default:
            // A bytes element may be full to its last byte, so a zero is added before the copy.
            // The text ends at the first zero within the element.
            element.push_back(0);
            r.value = MemStrDup(reinterpret_cast<const char *>(element.data()));
            break;
        }
    }
    return status;
}

// ---- Values -------------------------------------------------------------------------------

namespace {

// The value of a field converted into the field's view: numbers as their bytes, texts as a
// String (owned by *text).
struct ViewValue {
    // Only one of the two members is filled, chosen by the view of the field. The number is
    // already in stored byte order.
    std::uint8_t number[8] = {};
    OwnedText text;
};

// Converts a caller's variable into the form in which the field is stored, without touching any
// record. The save functions call it first, so a value that cannot be converted changes nothing.
bool toView(const FIELDREC *f, SHORT type, const void *value, ViewValue *out)
{
    View view = ViewOf(f);
    if (!value)
        return false;
    switch (view.type) {
    case DataTshort: {
        std::int16_t v = 0;
        if (VarCopyMemoryVariable(type, value, nullptr, DataTshort, &v, 0) != RtnOk)
            return false;
        PutU16(out->number, static_cast<std::uint16_t>(v));
        return true;
    }
    case DataTlong: {
        std::int32_t v = 0;
        if (VarCopyMemoryVariable(type, value, nullptr, DataTlong, &v, 0) != RtnOk)
            return false;
        PutU32(out->number, static_cast<std::uint32_t>(v));
        return true;
    }
    case DataTdouble: {
        double v = 0;
        if (VarCopyMemoryVariable(type, value, nullptr, DataTdouble, &v, 0) != RtnOk)
            return false;
        PutF64(out->number, v);
        return true;
    }
    default:
        // The conversion allocates the text; it is freed when the ViewValue goes out of scope.
        return VarCopyMemoryVariable(type, value, nullptr, DataTstring, &out->text.text, 0) == RtnOk;
    }
}

// Writes one element (seen through the view) into a value of a field. Strings end within
// their element, with a zero in its last byte at the latest, and the rest of the element
// zero-filled.
void putElement(const FIELDREC *f, const ViewValue &v, SHORT element, Bytes *value)
{
    View view = ViewOf(f);
    if (view.elementSize == 0) {  // a variable string: the whole value
        const char *t = v.text.text ? v.text.text : "";
        // The element number plays no part here: the old text is replaced as a whole, including
        // its terminating zero.
        value->assign(t, t + std::strlen(t) + 1);
        return;
    }
    std::size_t begin = static_cast<std::size_t>(element) * view.elementSize;
    // An array without a size grows to reach the element. With 4-byte elements and 4 bytes stored,
    // writing element 3 extends the value to 16 bytes, and elements 1 and 2 read as zero.
    if (value->size() < begin + view.elementSize)
        value->resize(begin + view.elementSize, 0);
    std::uint8_t *at = value->data() + begin;
    if (view.type != DataTstring) {
        std::memcpy(at, v.number, static_cast<std::size_t>(view.elementSize));
        return;
    }
    const char *t = v.text.text ? v.text.text : "";
    std::size_t n = std::min<std::size_t>(std::strlen(t), static_cast<std::size_t>(view.elementSize - 1));
    // Clears what is left of a longer earlier text, so that equal texts also have equal bytes.
    std::memset(at, 0, static_cast<std::size_t>(view.elementSize));
    std::memcpy(at, t, n);
}

// Reads the record of a name (creating it with defaults when there is none).
bool recordForWrite(RECORDTYPEREC *rt, const char *name, LONG *recordNumber, AtrSet *set)
{
    *recordNumber = FindRecord(rt, name);
    // After creating the record it is read back, so the set has the same origin in both cases and
    // the caller can go on without distinguishing them.
    if (!*recordNumber && !createRecord(rt, name, recordNumber))
        return false;
    return readRecord(rt, *recordNumber, set);
}

// Whether a list of a type and element size can hold count elements without passing the
// memory-list limits (which end the process).
bool listFits(SHORT type, MemSize elementSize, LONG count)
{
    long size;
    // The element size given by the caller counts only for records and character arrays; the other
    // types have a fixed size. An unknown type is refused.
    switch (type) {
    case DataTstring:
    case DataTpointer: size = sizeof(void *); break;
    case DataTshort: size = 2; break;
    case DataTlong:
    case DataTfloat: size = 4; break;
    case DataTdouble: size = 8; break;
    case DataTchar: size = 1; break;
    case DataTrecord:
    case DataTchararray: size = elementSize; break;
    default: return false;
    }
    // The count stays below the entry limit, and 64 bytes of the byte limit are left free beside
    // the elements.
    return size > 0 && count < MemListMaxEntries && count * size + 64 <= MemListMaxBytes;
}

}  // namespace

RtnStatus DbLoadValue(SHORT handle, const char *typeName, const char *recordName, const char *fieldName,
                      SHORT element, SHORT variableType, void *output, SHORT length)
{
    if (!output)
        return RtnError;
    // The output is cleared before the first check, so it holds a null value of its type after
    // every failure.
    VarNullifyMemoryVariable(variableType, output);
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    SHORT attribute = 0;
    if (empty(recordName) || element < 0 || !locate(handle, typeName, fieldName, &rt, &f, &attribute))
        return RtnError;
    LONG recordNumber = FindRecord(rt, recordName);
    // This set starts with no attribute requested and asks for one only, which spares the copying
    // of all others. It must not be used for an update.
    AtrSet set(AttributeCount(rt), false);
    if (!recordNumber || !set.ok() || !set.want(attribute) || GetObj(rt->dictType, recordNumber, set.set()) != DdOk)
        return RtnError;
    Bytes bytes;
    if (!ElementBytes(f, set.value(attribute), element, &bytes))
        return RtnError;
    View view = ViewOf(f);
    RtnStatus status;
    switch (view.type) {
    case DataTshort: {
        auto v = static_cast<std::int16_t>(GetU16(bytes.data()));
        status = VarCopyMemoryVariable(DataTshort, &v, nullptr, variableType, output, length);
        break;
    }
    case DataTlong: {
        auto v = static_cast<std::int32_t>(GetU32(bytes.data()));
        status = VarCopyMemoryVariable(DataTlong, &v, nullptr, variableType, output, length);
        break;
    }
    case DataTdouble: {
        double v = GetF64(bytes.data());
        status = VarCopyMemoryVariable(DataTdouble, &v, nullptr, variableType, output, length);
        break;
    }
    default: {
        // The added zero ends a bytes value that fills its element, and does no harm to a string
        // that already has one.
        bytes.push_back(0);
        const char *text = reinterpret_cast<const char *>(bytes.data());
        status = VarCopyMemoryVariable(DataTstring, &text, nullptr, variableType, output, length);
        break;
    }
    }
    // A conversion may have written something before it failed; clearing again keeps to the rule
    // that an error leaves a null value.
    if (status != RtnOk)
        VarNullifyMemoryVariable(variableType, output);
    return status;
}

// Converts the value, reads the record or creates it with defaults, replaces one element and
// writes the whole record back.
RtnStatus DbSaveValue(SHORT handle, const char *typeName, const char *recordName, const char *fieldName,
                      SHORT element, SHORT variableType, const void *value)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    SHORT attribute = 0;
    if (empty(recordName) || element < 0 || !locate(handle, typeName, fieldName, &rt, &f, &attribute))
        return RtnError;
    // An element beyond the field's elements would overrun the record's layout.
    LONG limit = ElementLimit(f);
    // For a field with array size 3, elements 0 to 2 pass and 3 is refused. A limit of -1 lets the
    // array grow, and a variable text ignores the element number.
    if (ViewOf(f).elementSize > 0 && limit >= 0 && element >= limit)
        return RtnError;
    ViewValue v;
    // Done before recordForWrite, so that a value that does not convert leaves no new record
    // behind.
    if (!toView(f, variableType, value, &v))
        return RtnError;
    LONG recordNumber = 0;
    AtrSet set;
    if (!recordForWrite(rt, recordName, &recordNumber, &set))
        return RtnError;
    Bytes field = set.value(attribute);
    putElement(f, v, element, &field);
    // An array without a size grows with the element number, so the result is measured before it
    // is stored. A record that recordForWrite has just created remains, with its defaults, when
    // this fails.
    if (field.size() > static_cast<std::size_t>(btMaxRecordSize) ||
        !set.assign(attribute, field.data(), static_cast<int>(field.size())))
        return RtnError;
    return UpdateObject(rt->dictType, recordNumber, set) == DdOk ? RtnOk : RtnError;
}

// Returns all stored elements as a newly allocated memory list of the requested type, which the
// caller frees. A null list accompanies every error; a value without elements gives an empty list
// and success.
RtnStatus DbLoadValueArray(SHORT handle, const char *typeName, const char *recordName, const char *fieldName,
                           SHORT listType, void **list, MemSize elementSize)
{
    if (!list)
        return RtnError;
    *list = nullptr;
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    SHORT attribute = 0;
    if (empty(recordName) || !locate(handle, typeName, fieldName, &rt, &f, &attribute))
        return RtnError;
    LONG recordNumber = FindRecord(rt, recordName);
    AtrSet set(AttributeCount(rt), false);
    if (!recordNumber || !set.ok() || !set.want(attribute) || GetObj(rt->dictType, recordNumber, set.set()) != DdOk)
        return RtnError;
    Bytes stored = set.value(attribute);
    View view = ViewOf(f);
    // Only whole elements count: 10 stored bytes with 4-byte elements give 2. A variable text is
    // one element, or none when nothing is stored.
    LONG count = view.elementSize == 0 ? (stored.empty() ? 0 : 1) : static_cast<LONG>(stored.size() / view.elementSize);
    if (!listFits(listType, elementSize, count))
        return RtnError;
    // Room for at least one entry is requested, so that an empty value also yields a list and not
    // a null pointer.
    void *result = MemListMalloc(listType, static_cast<MemIndex>(std::max<LONG>(count, 1)), elementSize);
    if (!result)
        return RtnError;
    // Receives one converted element at a time. At least 17 bytes are provided, enough for a
    // pointer or a double when no element size is given.
    std::vector<char> scratch(std::max<std::size_t>(elementSize, 16) + 1, 0);
    for (LONG e = 0; e < count; ++e) {
        Bytes bytes;
        ElementBytes(f, stored, static_cast<SHORT>(e), &bytes);
        // Each element starts from zeros; a text pointer left by the element before must not look
        // like this one's old value.
        std::fill(scratch.begin(), scratch.end(), 0);
        RtnStatus status;
        // The length parameter is a signed 16-bit number, so larger element sizes are capped at
        // 32000.
        auto length = static_cast<std::int16_t>(std::min<std::size_t>(elementSize, 32000));
        switch (view.type) {
        case DataTshort: {
            auto v = static_cast<std::int16_t>(GetU16(bytes.data()));
            status = VarCopyMemoryVariable(DataTshort, &v, nullptr, listType, scratch.data(), length);
            break;
        }
        case DataTlong: {
            auto v = static_cast<std::int32_t>(GetU32(bytes.data()));
            status = VarCopyMemoryVariable(DataTlong, &v, nullptr, listType, scratch.data(), length);
            break;
        }
        case DataTdouble: {
            double v = GetF64(bytes.data());
            status = VarCopyMemoryVariable(DataTdouble, &v, nullptr, listType, scratch.data(), length);
            break;
        }
        default: {
            bytes.push_back(0);
            const char *text = reinterpret_cast<const char *>(bytes.data());
            status = VarCopyMemoryVariable(DataTstring, &text, nullptr, listType, scratch.data(), length);
            break;
        }
        }
        if (status != RtnOk) {
            MemListFreeFree(result);
            return RtnError;
        }
        // The index is above that of any existing entry, since listFits keeps the count below this
        // limit. The list pointer is passed by address, so the current one is in result
        // afterwards.
        MemListInsert(&result, MemListMaxEntries, scratch.data());
    }
    *list = result;
    return RtnOk;
}

// Writes a memory list over the field from element 0 onwards. All elements are converted and
// collected before the record is touched, so one bad element leaves it unchanged and creates no
// record.
RtnStatus DbSaveValueArray(SHORT handle, const char *typeName, const char *recordName, const char *fieldName,
                           const void *list)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    SHORT attribute = 0;
    if (!list || empty(recordName) || !locate(handle, typeName, fieldName, &rt, &f, &attribute))
        return RtnError;
    View view = ViewOf(f);
    if (view.elementSize == 0)
        return RtnError;  // a variable string holds one text
    const MEMLISTHDR *header = MemListHeader(list);
    LONG count = header->count;
    LONG limit = ElementLimit(f);
    // Surplus entries are dropped without an error: a list of 5 for a field with 3 elements saves
    // the first 3.
    if (limit >= 0)
        count = std::min(count, limit);
    if (count * view.elementSize > btMaxRecordSize)
        return RtnError;
    Bytes elements(static_cast<std::size_t>(count) * view.elementSize, 0);
    for (LONG e = 0; e < count; ++e) {
        ViewValue v;
        // The list's own header tells type and entry size, so the caller need not repeat them and
        // the entries are addressed by that size.
        if (!toView(f, header->type, static_cast<const char *>(list) + e * header->elemSize, &v))
            return RtnError;
        putElement(f, v, static_cast<SHORT>(e), &elements);
    }
    LONG recordNumber = 0;
    AtrSet set;
    if (!recordForWrite(rt, recordName, &recordNumber, &set))
        return RtnError;
    Bytes field = set.value(attribute);
    // A fixed array keeps its later elements; an array without a size ends with the list.
    if (limit < 0 || field.size() < elements.size())
        field.resize(elements.size(), 0);
    // For a fixed field of 5 shorts, 10 bytes, a list of 2 replaces the first 4 bytes and the
    // other 6 keep their values.
    std::copy(elements.begin(), elements.end(), field.begin());
    if (!set.assign(attribute, field.data(), static_cast<int>(field.size())))
        return RtnError;
    return UpdateObject(rt->dictType, recordNumber, set) == DdOk ? RtnOk : RtnError;
}

// ---- Whole databases ----------------------------------------------------------------------

namespace {

// The full path of a name up to the first dot of its last component.
bool databaseBase(const char *path, std::string *base)
{
    String full = nullptr;
    if (empty(path) || SysMakeFullPath(path, &full) != RtnOk || !full)
        return false;
    *base = full;
    MemFree(full);
    // The search for the dot starts behind the last separator, so dots in directory names survive.
    // The first dot counts, not the last: C:\data.v1\stock.2.idx becomes C:\data.v1\stock.
    std::size_t lastSeparator = base->find_last_of("\\:");
    std::size_t dot = base->find('.', lastSeparator == std::string::npos ? 0 : lastSeparator + 1);
    if (dot != std::string::npos)
        base->erase(dot);
    return !base->empty() && base->back() != '\\' && base->back() != ':';
}

// Registration of the current database under a base name, loading its schema when new.
RtnStatus registerOpen(const char *base, SHORT *handle)
{
    // This must be asked before DbCreateHandle, after which the base is registered in either case.
    // The answer decides whether the schema still has to be loaded; a known registration keeps its
    // types and the pointers to them.
    bool known = DbFindHandleByName(base, handle) == RtnOk;
    if (DbCreateHandle(base, handle) != RtnOk)
        return RtnError;
    if (!known && DbLoadRecordTypes() != RtnOk) {
        // A refused schema undoes both steps, the registration and the open made by the caller, so
        // nothing of the database stays behind.
        Unregister(*handle);
        *handle = 0;
        CloseCDM();
        return RtnError;
    }
    return RtnOk;
}

// Saves, closes and unregisters every open state of a file set (registered or not).
bool closeSet(const char *base)
{
    std::string canonical;
    // Registrations are compared by canonical name, so different spellings of one path find the
    // same file set.
    if (!DdCanonicalBase(base, &canonical))
        return false;
    bool ok = true;
    // Runs backwards because DbClose removes the registration at the current index; the lower ones
    // still to be visited keep their places.
    for (SHORT i = static_cast<SHORT>(DbRegistrationCount() - 1); i >= 0; --i) {
        DBDATABASEREC *reg = DbRegistrationAt(i);
        // DbClose stands before ok in the condition, so it is called for each matching
        // registration even after an earlier failure.
        if (reg->canonical && *reg->canonical == canonical)
            ok = DbClose(reg->handle) == RtnOk && ok;
    }
    // Handles sets that were opened without a registration or are still open. Opening makes the
    // set current, since CloseCDM closes the current one.
    while (DdIsOpen(base)) {
        if (OpenCDM(0, base) != DdOk || CloseCDM() != DdOk)
            return false;
    }
    return ok;
}

std::string fileOf(const std::string &base, const char *extension) { return base + extension; }

}  // namespace

// Opens an existing database or, when none of its files exist, creates it. The path may have any
// extension, because it is reduced to the base name first.
RtnStatus DbOpen(const char *path, SHORT, SHORT *handle)
{
    if (!handle)
        return RtnError;
    *handle = 0;
    std::string base;
    if (!databaseBase(path, &base) || !EnsureWorkArrays())
        return RtnError;
    if (DbOpenSlot(base.c_str(), 0) != RtnOk)
        return RtnError;
    if (OpenCDM(0, base.c_str()) == DdOk)
        return registerOpen(base.c_str(), handle);
    // Only a database without any file is created: an open that fails on existing files
    // must not replace them.
    if (DdFileSetExists(base.c_str()))
        return RtnError;
    return DbCreate(base.c_str(), handle);
}

// Creates the file set, the standard types and the version record, saves them and registers the
// database. The base is used as given; only DbOpen cuts off an extension.
RtnStatus DbCreate(const char *base, SHORT *handle)
{
    if (!handle)
        return RtnError;
    *handle = 0;
    if (empty(base) || !EnsureWorkArrays() || DbOpenSlot(base, 0) != RtnOk)
        return RtnError;
    // Existing files or an open set end the call before anything is written. The cleanup below
    // relies on it: whatever files it removes were made by this call.
    if (DdIsOpen(base) || DdFileSetExists(base) || OpenCDM(1, base) != DdOk)
        return RtnError;
    std::uint8_t version[2];
    PutU16(version, static_cast<std::uint16_t>(DbVersionNumber));
    bool ok = DefineStandardTypes() && DbCreateHandle(base, handle) == RtnOk;
    if (ok) {
        FreeRecordTypes(RecordTypes(*handle));  // a registration left from a deleted set
        LONG record = AddRec(version, 2);
        // Saving belongs to the creation, so a database that was created successfully already has
        // its version record in its files.
        ok = record && AddKey(VersionKey, record) && SaveCDM() == DdOk;
    }
    if (!ok) {
        // The order of the cleanup counts: unregister, close, then remove the files, which are in
        // use until they are closed.
        if (*handle)
            Unregister(*handle);
        *handle = 0;
        CloseCDM();
        DdRemoveFiles(base);
        return RtnError;
    }
    return RtnOk;
}

// A positive handle saves that database, any other value saves all that are open. Saving switches
// the current database, so callers must not expect the former one to be current afterwards.
RtnStatus DbSave(SHORT handle)
{
    if (handle > 0) {
        DBDATABASEREC *reg = Registration(handle);
        if (!reg)
            return RtnError;
        if (!DdIsOpen(reg->path))
            return RtnOk;  // saved when it was closed
        return DbOpenHandle(handle) == RtnOk && SaveCDM() == DdOk ? RtnOk : RtnError;
    }
    for (SHORT i = 0; i < DbRegistrationCount(); ++i) {
        DBDATABASEREC *reg = DbRegistrationAt(i);
        if (!DdIsOpen(reg->path))
            continue;
        // Stops at the first failure, leaving later databases unsaved, whereas DbClose continues
        // with the rest.
        if (DbOpenHandle(reg->handle) != RtnOk || SaveCDM() != DdOk)
            return RtnError;
    }
    return RtnOk;
}

// A positive handle closes that database, any other value closes all. The handle and every type
// pointer obtained through it are invalid afterwards, also when an error is returned.
RtnStatus DbClose(SHORT handle)
{
    if (handle > 0) {
        DBDATABASEREC *reg = Registration(handle);
        if (!reg)
            return RtnError;
        RtnStatus status = RtnOk;
        // A registered database may already be closed; then only its registration is removed and
        // the call succeeds.
        if (DdIsOpen(reg->path))
            status = DbOpenHandle(handle) == RtnOk && CloseCDM() == DdOk ? RtnOk : RtnError;
        // Done even if closing failed. The loop below depends on it: it always takes the first
        // registration and would never end if one could remain.
        Unregister(handle);
        return status;
    }
    RtnStatus status = RtnOk;
    while (DbRegistrationCount() > 0)
        if (DbClose(DbRegistrationAt(0)->handle) != RtnOk)
            status = RtnError;
    return status;
}

RtnStatus DbDeleteDatabase(const char *base)
{
    if (empty(base) || std::strlen(base) >= MaxBaseLength + 1)
        return RtnError;
    std::string b = base;
    // The existence check comes before closeSet, so a wrong name does not close anything.
    if (!SysFileExists(fileOf(b, ".dat").c_str()) || !closeSet(base))
        return RtnError;
    RtnStatus status = RtnOk;
    // A file that cannot be deleted does not stop the others; the error is reported at the end.
    for (const char *extension : DatabaseFiles)
        if (SysDeleteFile(fileOf(b, extension).c_str()) != RtnOk)
            status = RtnError;
    // The journal may be absent, which is no error, while each of the four database files must be
    // deleted successfully.
    std::string journal = fileOf(b, ".jnl");
    if (SysFileExists(journal.c_str()) && SysFileRemove(journal.c_str()) != RtnOk)
        status = RtnError;
    return status;
}

RtnStatus DbCopyDatabase(const char *base, const char *newBase)
{
    if (empty(base) || empty(newBase) || std::strlen(base) > MaxBaseLength || std::strlen(newBase) > MaxBaseLength)
        return RtnError;
    std::string from = base, to = newBase;
    std::string fromCanonical, toCanonical;
    // Two spellings of one path are recognised here. Otherwise the target, which is the source
    // itself, would be closed and then copied onto itself.
    if (!DdCanonicalBase(base, &fromCanonical) || !DdCanonicalBase(newBase, &toCanonical) ||
        fromCanonical == toCanonical)
        return RtnError;
    for (const char *extension : DatabaseFiles)
        if (!SysFileExists(fileOf(from, extension).c_str()))
            return RtnError;
    // The copy must be the saved state of the source, and the target must not be open.
    if (!closeSet(newBase) || !DdRecoverSet(base) || !DdRecoverSet(newBase))
        return RtnError;
    // An open source is saved and stays open with its handle valid; only the target's
    // registrations are closed.
    if (DdIsOpen(base)) {
        if (OpenCDM(0, base) != DdOk || SaveCDM() != DdOk)
            return RtnError;
    }
    for (const char *extension : DatabaseFiles)
        if (SysCopyFile(fileOf(from, extension).c_str(), fileOf(to, extension).c_str()) != RtnOk) {
            for (const char *e : DatabaseFiles)  // no half a database under the new name
                if (SysFileExists(fileOf(to, e).c_str()))
                    SysDeleteFile(fileOf(to, e).c_str());
            return RtnError;
        }
    return RtnOk;
}

// Renames the four files as a unit. Both names are closed first and the source is not opened
// again, so handles to it are invalid afterwards.
RtnStatus DbRenameDatabase(const char *base, const char *newBase)
{
    if (empty(base) || empty(newBase) || std::strlen(base) > MaxBaseLength || std::strlen(newBase) > MaxBaseLength)
        return RtnError;
    std::string from = base, to = newBase;
    for (const char *extension : DatabaseFiles)
        if (!SysFileExists(fileOf(from, extension).c_str()) || SysFileExists(fileOf(to, extension).c_str()))
            return RtnError;  // an incomplete source, or a target that would be overwritten
    if (!closeSet(base) || !closeSet(newBase) || !DdRecoverSet(base) || !DdRecoverSet(newBase))
        return RtnError;
    // Counts the files already renamed. If the third one, .inf, fails, moved is 2 and the undo
    // takes back .dfn and then .idx.
    int moved = 0;
    for (const char *extension : DatabaseFiles) {
        if (SysRenameFile(fileOf(from, extension).c_str(), fileOf(to, extension).c_str()) != RtnOk) {
            for (int i = moved - 1; i >= 0; --i)  // undo: a file set is never split
                SysRenameFile(fileOf(to, DatabaseFiles[i]).c_str(), fileOf(from, DatabaseFiles[i]).c_str());
            return RtnError;
        }
        ++moved;
    }
    return RtnOk;
}

// ---- Start and stop -------------------------------------------------------------------------

RtnStatus DbInitialize() { return EnsureWorkArrays() ? RtnOk : RtnError; }

// Saves and closes everything at the end of the program. The work arrays go last, after all calls
// that still work on a database, and the result is success even if a database could not be saved.
RtnStatus DbTerminate()
{
    DbSave(0);
    DbClose(0);
    while (DdOpenCount() > 0)  // databases opened below the registry
        if (CloseCDM() != DdOk)
            break;
    FreeWorkArrays();
    return RtnOk;
}
