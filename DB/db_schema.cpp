// db_schema.cpp: editing the schema of a user database: creating, copying, renaming and
// deleting record types; adding, copying, renaming, deleting and changing their fields.
//
// Edits that change the layout of records rebuild the type: a copy is stored under
// DbNewRecordTypeName, every record is converted into it, and then the copy takes the old
// type's place. The commit is one write, the "DbRecordTypeArray" record naming the copy in
// place of the old type; before it every failure removes the copy and leaves the old type
// and its records as they were, after it the old type is only garbage to remove. So a
// failing step never loses a record.
//
// Rewriting a type's texts (names, defaults) writes new field, field-list and string-table
// records and then switches the type's definition record over to them in one write.
//
// A type that another type derives from is neither deleted nor rebuilt: the derived type's
// records embed its fields.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "DB_LOC.h"
#include "MEMPRO.h"
#include "ScopeExit.h"

using namespace dbi;

namespace {

// Keeps the in-memory type list of a handle and its stored definition records in step while a
// schema is edited. The public calls find the type and field, then take one of two roads: edits of
// names and defaults go through updateTexts, edits of the record layout become an Edit for
// rebuild, which chains copyTypeRec, applyEdit, createType and convertRecord. Memory is usually
// changed first, the store is written from it, and a refused write puts the memory back. A
// successful rebuild frees the old RECORDTYPEREC with its fields, so pointers to them must not be
// used afterwards.
constexpr const char *TypeArrayKey = "DbRecordTypeArray";
// Three 4-byte record numbers and five 2-byte values make 22 bytes; the last two stay zero.
// readRefs refuses a record of another size, so a change here has to go together with typeDef.
constexpr int TypeDefSize = 24;
// Eight 2-byte values, in the order fieldDef lists them.
constexpr int FieldDefSize = 16;

bool empty(const char *text) { return !text || !*text; }
bool isTempName(const char *name) { return name && std::strcmp(name, DbNewRecordTypeName) == 0; }
// Null and "" both become null, so an absent text has a single form in memory and MemFree is the
// only clean-up it needs.
String copyText(const char *text) { return empty(text) ? nullptr : MemStrDup(text); }

// Record numbers that the stored definition of a type points to. 0 stands for no record, as in the
// field list of a type without own fields.
struct TypeRefs {
    LONG fieldList = 0;
    LONG table = 0;
};

// Reads what the store holds now, not what memory says. The size test comes before the fixed
// offsets 4 and 8 are touched, and on false *refs keeps its values.
bool readRefs(const RECORDTYPEREC *rt, TypeRefs *refs)
{
    Bytes def;
    if (!ReadRec(rt->id, &def) || def.size() != TypeDefSize)
        return false;
    refs->fieldList = static_cast<LONG>(GetU32(&def[4]));
    refs->table = static_cast<LONG>(GetU32(&def[8]));
    return true;
}

// ---- The string table -----------------------------------------------------------------

struct FieldTexts {
    // Offsets into the string table; -1 marks a text that is not there.
    SHORT name = -1, text = -1, def = -1;
};

// The string table being built, with the offsets of its texts. fields runs parallel to
// fieldsByName, so entry i belongs to the i-th field by name.
struct Table {
    Bytes bytes;
    SHORT name = -1, text = -1;
    std::vector<FieldTexts> fields;  // in name order
};

// Appends the text with its final zero and reports where it starts. In an empty table "AB" gets
// offset 0 and takes 3 bytes, so the next text starts at 3. An empty text adds nothing and still
// succeeds, with offset -1.
bool addText(Table *t, const char *text, SHORT *offset)
{
    *offset = -1;
    if (empty(text))
        return true;
    std::size_t n = std::strlen(text) + 1;
    // The table has to fit in one record, and offsets are stored as 16-bit values, so the smaller
    // of both limits holds.
    if (t->bytes.size() + n > static_cast<std::size_t>(std::min<LONG>(btMaxRecordSize, SHRT_MAX)))
        return false;
    *offset = static_cast<SHORT>(t->bytes.size());
    t->bytes.insert(t->bytes.end(), text, text + n);
    return true;
}

// Lays out the type's name and second text, then name, second text and default of each field. Type
// "Car" without a second text and a field "Id" give the offsets 0, -1 and 4. False means the texts
// do not fit.
bool buildTable(const RECORDTYPEREC *rt, Table *t)
{
    *t = {};
    if (!addText(t, rt->name, &t->name) || !addText(t, rt->secondText, &t->text))
        return false;
    for (SHORT i = 0; i < FieldCount(rt->fieldsByName); ++i) {
        const FIELDREC *f = FieldAt(rt->fieldsByName, i);
        FieldTexts ft;
        if (!addText(t, f->name, &ft.name) || !addText(t, f->secondText, &ft.text) ||
            !addText(t, f->defaultValue, &ft.def))
            return false;
        t->fields.push_back(ft);
    }
    return true;
}

Bytes fieldDef(const FIELDREC *f, const FieldTexts &texts)
{
    Bytes def(FieldDefSize, 0);
    // The order is the stored format. An offset of -1 goes out as 0xFFFF through the cast below.
    const SHORT values[] = {f->dataType, f->elementSize, f->arraySize, f->keyType, f->position,
                            texts.name, texts.text, texts.def};
    for (int i = 0; i < 8; ++i)
        PutU16(&def[i * 2], static_cast<std::uint16_t>(values[i]));
    return def;
}

// The base is stored by record number, so it must have been stored before. fieldCount and dictType
// are taken as they stand in rt, which means both must be up to date when this is called.
Bytes typeDef(const RECORDTYPEREC *rt, LONG fieldList, LONG table, const Table &t)
{
    Bytes def(TypeDefSize, 0);
    PutU32(&def[0], static_cast<std::uint32_t>(rt->base ? rt->base->id : 0));
    PutU32(&def[4], static_cast<std::uint32_t>(fieldList));
    PutU32(&def[8], static_cast<std::uint32_t>(table));
    PutU16(&def[12], static_cast<std::uint16_t>(t.bytes.size()));
    PutU16(&def[14], static_cast<std::uint16_t>(rt->fieldCount));
    PutU16(&def[16], static_cast<std::uint16_t>(rt->dictType));
    PutU16(&def[18], static_cast<std::uint16_t>(t.name));
    PutU16(&def[20], static_cast<std::uint16_t>(t.text));
    return def;
}

// Results are ignored on purpose: these records are no longer referred to, or never were, and one
// that stays only takes room. Zeros are skipped, so callers may pass the 0 of an absent field
// list.
void deleteRecords(const std::vector<LONG> &records)
{
    for (LONG r : records)
        if (r)
            DeleteRec(r);
}

// Writes the field definition records, the field list and the string table of a type (new
// records each); their numbers go to *written, field ids in name order to *ids.
bool writeTexts(const RECORDTYPEREC *rt, std::vector<LONG> *ids, LONG *fieldList, LONG *table, Table *t,
                std::vector<LONG> *written)
{
    // Nothing is cleaned up here on failure. Each number goes into *written as soon as its record
    // exists, so the caller can delete exactly what was added.
    if (!buildTable(rt, t))
        return false;
    ids->clear();
    *fieldList = 0;
    for (SHORT i = 0; i < FieldCount(rt->fieldsByName); ++i) {
        Bytes def = fieldDef(FieldAt(rt->fieldsByName, i), t->fields[static_cast<std::size_t>(i)]);
        LONG id = AddRec(def.data(), FieldDefSize);
        if (!id)
            return false;
        written->push_back(id);
        ids->push_back(id);
    }
    // A type without own fields gets no list record; *fieldList stays 0.
    if (!ids->empty()) {
        Bytes list(ids->size() * 4);
        for (std::size_t i = 0; i < ids->size(); ++i)
            PutU32(&list[i * 4], static_cast<std::uint32_t>((*ids)[i]));
        *fieldList = AddRec(list.data(), static_cast<LONG>(list.size()));
        if (!*fieldList)
            return false;
        written->push_back(*fieldList);
    }
    *table = AddRec(t->bytes.data(), static_cast<LONG>(t->bytes.size()));
    if (!*table)
        return false;
    written->push_back(*table);
    return true;
}

// Called only once the new records have been written. ids must hold one entry per field in name
// order, as writeTexts fills it.
void setFieldIds(RECORDTYPEREC *rt, const std::vector<LONG> &ids)
{
    for (SHORT i = 0; i < FieldCount(rt->fieldsByName); ++i)
        FieldAt(rt->fieldsByName, i)->id = ids[static_cast<std::size_t>(i)];
}

// Rewrites the texts of a stored type from memory (copy on write, one switching write).
bool updateTexts(RECORDTYPEREC *rt)
{
    TypeRefs old;
    if (!readRefs(rt, &old))
        return false;
    std::vector<LONG> oldIds;
    // Collected before setFieldIds overwrites them, since memory is where these numbers are taken
    // from.
    for (SHORT i = 0; i < FieldCount(rt->fieldsByName); ++i)
        oldIds.push_back(FieldAt(rt->fieldsByName, i)->id);
    std::vector<LONG> ids, written;
    LONG fieldList = 0, table = 0;
    Table t;
    if (!writeTexts(rt, &ids, &fieldList, &table, &t, &written)) {
        // The stored definition still points to the old records, so deleting the new ones undoes
        // the whole attempt.
        deleteRecords(written);
        return false;
    }
    Bytes def = typeDef(rt, fieldList, table, t);
    // Written in place, so the type keeps its record number. The type array and derived types,
    // which refer to it by that number, need no change.
    if (!WriteRec(rt->id, def.data(), TypeDefSize)) {
        deleteRecords(written);
        return false;
    }
    // From here on the new records are in force. The ids in memory follow, and only then are the
    // old records deleted.
    setFieldIds(rt, ids);
    oldIds.push_back(old.fieldList);
    oldIds.push_back(old.table);
    deleteRecords(oldIds);
    return true;
}

// ---- The type array ---------------------------------------------------------------------

bool writeTypeArray(VARR *list)
{
    // Stores the record numbers of the list's types in list order. Callers change the list first
    // and call this afterwards; on false they have to put the list back themselves.
    LONG record = SearchKey(TypeArrayKey);
    SHORT count = TypeCount(list);
    // An empty list is stored as no record and no key at all.
    if (count == 0) {
        if (!record)
            return true;
        // The key goes first. If that fails, it still leads to a record that exists; if the record
        // deletion after it fails, the record is merely out of reach.
        if (!DeleteKey(TypeArrayKey))
            return false;
        DeleteRec(record);
        return true;
    }
    Bytes ids(static_cast<std::size_t>(count) * 4);
    for (SHORT i = 0; i < count; ++i)
        PutU32(&ids[static_cast<std::size_t>(i) * 4], static_cast<std::uint32_t>(TypeAt(list, i)->id));
    // The record is rewritten under the same number, so the key does not have to change when types
    // come or go.
    if (record)
        return WriteRec(record, ids.data(), static_cast<LONG>(ids.size()));
    record = AddRec(ids.data(), static_cast<LONG>(ids.size()));
    if (!record)
        return false;
    // Without its key the new record could not be found again, so it is removed.
    if (!AddKey(TypeArrayKey, record)) {
        DeleteRec(record);
        return false;
    }
    return true;
}

// Compares pointers, not names. It therefore also works while a type has just been renamed and the
// list is out of name order. Returns -1 when the type is not in the list.
SHORT indexOf(VARR *list, const RECORDTYPEREC *rt)
{
    for (SHORT i = 0; i < TypeCount(list); ++i)
        if (TypeAt(list, i) == rt)
            return i;
    return -1;
}

// ---- Checks ---------------------------------------------------------------------------

bool validField(const FIELDREC *f)
{
    if (!f || empty(f->name) || f->dataType < DbFieldShort || f->dataType > DbFieldBytes)
        return false;
    // A numeric type must have exactly its natural element size, because convertElement writes
    // that many bytes into the element. For strings and bytes the natural size is 0 and every
    // element size passes.
    SHORT natural = NumericSize(f->dataType);
    return !natural || f->elementSize == natural;
}

// Whether a field name is seen by lookups in the type: in it, its bases or a type derived
// from it.
bool nameTaken(VARR *list, const RECORDTYPEREC *rt, const char *name, const FIELDREC *except = nullptr)
{
    SHORT index = 0;
    // Walks up from the type itself through its bases.
    for (const RECORDTYPEREC *t = rt; t; t = t->base)
        if (FindFieldIndex(t->fieldsByName, name, &index) && FieldAt(t->fieldsByName, index) != except)
            return true;
    // Walks down: a type counts as derived when rt appears anywhere in its chain of bases, so
    // grandchildren are checked too.
    for (SHORT i = 0; i < TypeCount(list); ++i) {
        RECORDTYPEREC *other = TypeAt(list, i);
        for (const RECORDTYPEREC *b = other->base; b; b = b->base)
            if (b == rt && FindFieldIndex(other->fieldsByName, name, &index))
                return true;
    }
    return false;
}

// Looks in the type's own fields only. An inherited field gives null, which is why it can be
// edited only through the type that declares it.
FIELDREC *ownField(RECORDTYPEREC *rt, const char *name)
{
    SHORT index = 0;
    return !empty(name) && FindFieldIndex(rt->fieldsByName, name, &index) ? FieldAt(rt->fieldsByName, index) : nullptr;
}

// Checks a record type built in memory and numbers its fields by position.
bool validType(VARR *list, RECORDTYPEREC *rt)
{
    if (!rt || empty(rt->name) || !rt->fieldsByPosition || !rt->fieldsByName)
        return false;
    SHORT n = FieldCount(rt->fieldsByPosition);
    if (FieldCount(rt->fieldsByName) != n)
        return false;
    // The base must be another type of the same list, because its record number and dictionary
    // type go into the new definition.
    if (rt->base && (rt->base == rt || indexOf(list, rt->base) < 0))
        return false;
    // Set from the list, whatever the caller had put there; typeDef stores this value.
    rt->fieldCount = n;
    if (AttributeCount(rt) > DdMaxAttributes)
        return false;
    for (SHORT i = 0; i < n; ++i) {
        FIELDREC *f = FieldAt(rt->fieldsByPosition, i);
        f->position = i;
        if (!validField(f))
            return false;
        // The name must lead back to this very field. Together with the equal counts this shows
        // that both lists hold the same fields.
        SHORT index = 0;
        if (!FindFieldIndex(rt->fieldsByName, f->name, &index) || FieldAt(rt->fieldsByName, index) != f)
            return false;
        for (const RECORDTYPEREC *b = rt->base; b; b = b->base)
            if (FindFieldIndex(b->fieldsByName, f->name, &index))
                return false;
    }
    // Strictly ascending names: an equal pair fails as well as a wrong order. The search by
    // halving depends on this.
    for (SHORT i = 1; i < n; ++i)
        if (std::strcmp(FieldAt(rt->fieldsByName, static_cast<SHORT>(i - 1))->name, FieldAt(rt->fieldsByName, i)->name) >= 0)
            return false;
    return true;
}

// ---- Creating and dropping types --------------------------------------------------------

bool createType(SHORT handle, RECORDTYPEREC *rt, bool allowTemp)
{
    // On success the list holds rt and owns it. On failure rt is out of the list with its ids
    // zeroed, and it still belongs to the caller, who has to free it.
    VARR *list = RecordTypes(handle);
    // The temporary name is kept for rebuild, since dropLeftover deletes whatever type it finds
    // under that name.
    if (!list || DbOpenHandle(handle) != RtnOk || !validType(list, rt) || (isTempName(rt->name) && !allowTemp))
        return false;
    SHORT at = 0;
    // Inserted before anything is stored, because writeTypeArray writes from the list. at is the
    // place that keeps the names in order, and a name already there is refused.
    if (FindTypeIndex(list, rt->name, &at) || !PtrInsert(list, at, rt))
        return false;
    std::vector<LONG> ids, written;
    LONG fieldList = 0, table = 0;
    Table t;
    // DbDefineType sets rt->dictType, which typeDef stores, so it has to run before the definition
    // is built.
    bool ok = writeTexts(rt, &ids, &fieldList, &table, &t, &written) && DbDefineType(rt) == RtnOk;
    if (ok) {
        Bytes def = typeDef(rt, fieldList, table, t);
        rt->id = AddRec(def.data(), TypeDefSize);
        ok = rt->id != 0;
        if (ok)
            written.push_back(rt->id);
    }
    if (ok) {
        setFieldIds(rt, ids);
        // The array is written last. Until then no stored list names the type, and its records can
        // be deleted without a trace in the schema.
        ok = writeTypeArray(list);
    }
    if (!ok) {
        PtrDelete(list, at);
        deleteRecords(written);
        rt->id = 0;
        for (SHORT i = 0; i < FieldCount(rt->fieldsByName); ++i)
            FieldAt(rt->fieldsByName, i)->id = 0;
        return false;
    }
    return true;
}

// Deletes a type's records, then the type itself (the type array first, then its schema
// records). False leaves the type in place (perhaps with fewer records).
bool dropType(SHORT handle, RECORDTYPEREC *rt)
{
    VARR *list = RecordTypes(handle);
    // A derived type holds a pointer to its base, and its records contain the base's fields, so
    // the base has to stay.
    if (!list || DerivedType(list, rt))
        return false;
    std::vector<LONG> records;
    // All numbers are gathered before the first deletion, so the walk over the records does not
    // run while they disappear.
    if (!AllRecords(rt, &records))
        return false;
    for (LONG r : records)
        if (DeleteObject(rt->dictType, r) != DdOk)
            return false;
    TypeRefs refs;
    // Read before the definition record is deleted. A failure does not stop the drop: the field
    // list and string table are then simply left behind.
    bool haveRefs = readRefs(rt, &refs);
    SHORT at = indexOf(list, rt);
    // Taken out first because the array is written from the list. Should the write fail, the same
    // index puts it back in name order.
    PtrDelete(list, at);
    if (!writeTypeArray(list)) {
        PtrInsert(list, at, rt);
        return false;
    }
    std::vector<LONG> schema;
    for (SHORT i = 0; i < FieldCount(rt->fieldsByName); ++i)
        schema.push_back(FieldAt(rt->fieldsByName, i)->id);
    if (haveRefs) {
        schema.push_back(refs.fieldList);
        schema.push_back(refs.table);
    }
    schema.push_back(rt->id);
    deleteRecords(schema);
    // Frees the fields too, so after a true result the caller's rt and each pointer to its fields
    // are dead.
    DbFreeRecordTypeRec(rt);
    return true;
}

// A copy left by an interrupted rebuild was never committed: it goes.
bool dropLeftover(SHORT handle)
{
    // A lookup that does not find the name counts as success, as there is nothing to drop. False
    // means the old copy is still in the way, and rebuild then stops before it changes anything.
    RECORDTYPEREC *left = nullptr;
    if (DbFindRecordTypeByName(handle, DbNewRecordTypeName, &left) != RtnOk)
        return true;
    return dropType(handle, left);
}

// Makes an independent field with its own texts and id 0, since the id belongs to the stored
// record of f. A null newName keeps the name.
FIELDREC *copyField(const FIELDREC *f, const char *newName)
{
    FIELDREC *copy = nullptr;
    if (DbMakeFieldRec(newName ? newName : f->name, f->secondText, f->defaultValue, f->dataType, f->elementSize,
                       f->arraySize, f->keyType, &copy) != RtnOk)
        return nullptr;
    copy->position = f->position;
    return copy;
}

// Builds the copy in memory only: nothing is stored, and it is not in the list. It shares the base
// pointer but has its own fields. newName must not be in use in the list.
bool copyTypeRec(VARR *list, RECORDTYPEREC *rt, const char *newName, RECORDTYPEREC **copy)
{
    *copy = nullptr;
    SHORT index = 0;
    if (!list || !rt || empty(newName) || FindTypeIndex(list, newName, &index))
        return false;
    RECORDTYPEREC *c = nullptr;
    if (DbMakeRecordTypeRec(newName, rt->secondText, rt->base, &c) != RtnOk)
        return false;
    // Going by position gives the copies the same positions, as DbInsertFieldPtr appends.
    // convertRecord relies on that when it pairs old and new fields.
    for (SHORT i = 0; i < FieldCount(rt->fieldsByPosition); ++i) {
        FIELDREC *f = copyField(FieldAt(rt->fieldsByPosition, i), nullptr);
        if (!f || DbInsertFieldPtr(c->fieldsByPosition, c->fieldsByName, f) != RtnOk) {
            // This field did not get into the lists, so freeing the type would not reach it.
            // DbFreeFieldRec accepts null.
            DbFreeFieldRec(f);
            DbFreeRecordTypeRec(c);
            return false;
        }
    }
    c->fieldCount = FieldCount(c->fieldsByPosition);
    *copy = c;
    return true;
}

// ---- Element conversions ------------------------------------------------------------------

std::vector<Bytes> elementsOf(const Bytes &value, SHORT elementSize)
{
    // A size of 0 or less means the whole value is one element. Otherwise only full elements
    // count: 10 bytes at size 4 give two elements, and the last 2 bytes are dropped.
    std::vector<Bytes> elements;
    if (elementSize <= 0) {
        elements.push_back(value);
        return elements;
    }
    for (std::size_t at = 0; at + elementSize <= value.size(); at += elementSize)
        elements.emplace_back(value.begin() + static_cast<std::ptrdiff_t>(at),
                              value.begin() + static_cast<std::ptrdiff_t>(at + elementSize));
    return elements;
}

// Stops at the first zero or at the end of the element, so an element without a final zero is read
// no further than its size.
std::string textOf(const Bytes &element)
{
    std::size_t n = 0;
    while (n < element.size() && element[n])
        ++n;
    return std::string(reinterpret_cast<const char *>(element.data()), n);
}

// A text cut into an element of a size, ending with a zero in its last byte at the latest.
Bytes textElement(std::string_view text, SHORT size)
{
    // "-32768" in 7 bytes keeps its text and a zero; in 4 bytes it becomes "-32" and a zero. With
    // size 0 nothing is copied.
    Bytes element(static_cast<std::size_t>(size), 0);
    std::memcpy(element.data(), text.data(), std::min<std::size_t>(text.size(), size > 0 ? size - 1 : 0));
    return element;
}

// Cuts towards zero and clamps to the range of T: for 16 bits 40000.7 gives 32767 and -1.9 gives
// -1. The limits are tested before the cast because casting a double outside the target range is
// undefined. NaN gives 0.
template <typename T>
T clampTruncated(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::trunc(v);
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

std::string numberText(SHORT type, const void *value)
{
    String text = nullptr;
    // The text comes back in allocated memory, so it is copied into result and then freed; a null
    // text gives "".
    VarFormatString(type, value, nullptr, &text);
    std::string result = text ? text : "";
    MemFree(text);
    return result;
}

template <typename T>
T textNumber(const std::string &text, SHORT type)
{
    // Starts at zero, which is the result if the conversion writes nothing. The source is passed
    // as the address of a char pointer, the form used here for DataTstring.
    T v{};
    const char *t = text.c_str();
    VarCopyMemoryVariable(DataTstring, &t, nullptr, type, &v, 0);
    return v;
}

// One element from data type `from` to data type `to` with the new element size.
Bytes convertElement(SHORT from, SHORT to, const Bytes &e, SHORT size)
{
    // Bytes past the end of the element read as zero, so a short element is widened instead of
    // being read beyond its end.
    auto byteAt = [&](std::size_t i) -> std::uint8_t { return i < e.size() ? e[i] : 0; };
    std::uint8_t raw[8];
    for (int i = 0; i < 8; ++i)
        raw[i] = byteAt(static_cast<std::size_t>(i));
    // The same leading bytes are read in three ways in advance; the switches below use the reading
    // that fits the source type.
    auto i16 = static_cast<std::int16_t>(GetU16(raw));
    auto i32 = static_cast<std::int32_t>(GetU32(raw));
    double d = GetF64(raw);
    // The numeric cases write 2, 4 or 8 bytes into out, so size must be the natural size of the
    // target. applyEdit has checked that with validField before a record is converted.
    Bytes out(static_cast<std::size_t>(std::max<SHORT>(size, 0)), 0);
    switch (to) {
    case DbFieldShort: {
        std::int16_t v = 0;
        switch (from) {
        // 70000 becomes 4464 here, while the double 70000.0 is clamped to 32767 in the next case.
        case DbFieldLong: v = static_cast<std::int16_t>(i32); break;  // the low 16 bits
        case DbFieldDouble: v = clampTruncated<std::int16_t>(d); break;
        case DbFieldString: v = textNumber<std::int16_t>(textOf(e), DataTshort); break;
        default: v = i16; break;  // the first 2 bytes
        }
        PutU16(out.data(), static_cast<std::uint16_t>(v));
        return out;
    }
    case DbFieldLong: {
        std::int32_t v = 0;
        switch (from) {
        case DbFieldShort: v = i16; break;
        case DbFieldDouble: v = clampTruncated<std::int32_t>(d); break;
        case DbFieldString: v = textNumber<std::int32_t>(textOf(e), DataTlong); break;
        default: v = i32; break;
        }
        PutU32(out.data(), static_cast<std::uint32_t>(v));
        return out;
    }
    case DbFieldDouble: {
        double v = 0;
        switch (from) {
        case DbFieldShort: v = i16; break;
        case DbFieldLong: v = i32; break;
        case DbFieldString: v = textNumber<double>(textOf(e), DataTdouble); break;
        default: v = d; break;
        }
        PutF64(out.data(), v);
        return out;
    }
    case DbFieldString:
        switch (from) {
        case DbFieldShort: return textElement(numberText(DataTshort, &i16), size);
        case DbFieldLong: return textElement(numberText(DataTlong, &i32), size);
        case DbFieldDouble: return textElement(numberText(DataTdouble, &d), size);
        default:  // the bytes, last byte zero
            // The last byte gives way to the zero even when it held data: the 4 bytes "ABCD"
            // become "ABC" and a zero. The size does not change.
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = byteAt(i);
            if (!out.empty())
                out.back() = 0;
            return out;
        }
    default:  // the bytes
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = byteAt(i);
        return out;
    }
}

using Converter = std::function<bool(const FIELDREC &from, const FIELDREC &to, const Bytes &in, Bytes *out)>;

// Each element is converted on its own, so their number stays: three shorts of 2 bytes become
// three texts of 7 bytes, 21 in all. A source without element size is one element, so a variable
// text turns into a single number.
bool convertDataType(const FIELDREC &from, const FIELDREC &to, const Bytes &in, Bytes *out)
{
    if (to.elementSize <= 0) {  // variable: only a text changes, its last byte a zero
        *out = in;
        if (to.dataType == DbFieldString) {
            // An empty value becomes a single zero byte, since there is no last byte to overwrite.
            if (out->empty())
                out->push_back(0);
            out->back() = 0;
        }
        return true;
    }
    out->clear();
    for (const Bytes &e : elementsOf(in, from.elementSize)) {
        Bytes n = convertElement(from.dataType, to.dataType, e, to.elementSize);
        out->insert(out->end(), n.begin(), n.end());
    }
    return true;
}

// Cuts or zero-fills each element to the new size. The text "ABCDEF" in 8 bytes becomes "ABC" and
// a zero in 4. When the new size is variable the bytes are kept as they are.
bool convertDataSize(const FIELDREC &from, const FIELDREC &to, const Bytes &in, Bytes *out)
{
    if (to.elementSize <= 0) {
        *out = in;
        return true;
    }
    out->clear();
    // Taken by value because resize changes it.
    for (Bytes e : elementsOf(in, from.elementSize)) {
        e.resize(static_cast<std::size_t>(to.elementSize), 0);
        if (to.dataType == DbFieldString)
            e.back() = 0;
        out->insert(out->end(), e.begin(), e.end());
    }
    return true;
}

bool convertArraySize(const FIELDREC &from, const FIELDREC &to, const Bytes &in, Bytes *out)
{
    SHORT es = from.elementSize;
    std::vector<Bytes> elements = elementsOf(in, es);
    // The array size decides when there is one; without it a fixed attribute keeps one element,
    // and a variable attribute keeps as many as the value has.
    std::size_t count = to.arraySize > 0 ? static_cast<std::size_t>(to.arraySize)
                        : FixedAttribute(&to) ? 1
                                              : elements.size();
    Bytes fill;
    if (!InitialValue(&to, &fill))
        return false;
    // InitialValue may repeat the default over the whole array; only its first element is needed.
    // From 2 to 4 elements the two old ones stay and two of these follow; from 4 to 2 the last two
    // are lost.
    fill.resize(static_cast<std::size_t>(es), 0);
    out->clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes &e = i < elements.size() ? elements[i] : fill;
        out->insert(out->end(), e.begin(), e.end());
    }
    return true;
}

// ---- The rebuild ------------------------------------------------------------------------

struct Edit {
    // Says which of the members below count. An added field goes to the end of the type, so it
    // needs no position.
    enum Kind { add, remove, modify } kind;
    SHORT position = -1;                        // remove, modify
    FIELDREC *added = nullptr;                  // add: taken by the copy
    std::function<void(FIELDREC *)> change;     // modify: applied to the copy's field
    // Receives the old field and the already changed one, and must return the value in the new
    // layout.
    Converter convert;                          // modify: the values
};

// Works on the copy before it is stored or listed, so on false the caller only has to free it. The
// registered type is not touched.
bool applyEdit(VARR *list, RECORDTYPEREC *copy, Edit &edit)
{
    switch (edit.kind) {
    case Edit::add:
        if (!validField(edit.added) || nameTaken(list, copy, edit.added->name))
            return false;
        if (DbInsertFieldPtr(copy->fieldsByPosition, copy->fieldsByName, edit.added) != RtnOk)
            return false;
        // The copy owns the field now. Null keeps the clean-up in rebuild from freeing it a second
        // time.
        edit.added = nullptr;
        break;
    case Edit::remove: {
        // Fetched first, because DbDeleteFieldPtr only unlinks the field and its position then
        // belongs to the next one.
        FIELDREC *f = FieldAt(copy->fieldsByPosition, edit.position);
        if (DbDeleteFieldPtr(copy->fieldsByPosition, copy->fieldsByName, edit.position) != RtnOk)
            return false;
        DbFreeFieldRec(f);
        break;
    }
    case Edit::modify:
        edit.change(FieldAt(copy->fieldsByPosition, edit.position));
        // Checked after the change, since the new type and size have to fit together before values
        // are converted to them.
        if (!validField(FieldAt(copy->fieldsByPosition, edit.position)))
            return false;
        break;
    }
    copy->fieldCount = FieldCount(copy->fieldsByPosition);
    return true;
}

// A record of the old type converted into the layout of the new one.
bool convertRecord(RECORDTYPEREC *old, RECORDTYPEREC *copy, const Edit &edit, const AtrSet &from, AtrSet *to)
{
    SHORT first = FirstOwnAttribute(old);
    *to = AtrSet(AttributeCount(copy));
    if (!to->ok())
        return false;
    // The attributes before the type's own fields are the record name and the base fields. Old
    // type and copy share the base, so these are taken over byte for byte.
    for (SHORT a = 0; a < first; ++a)
        if (!to->assign(a, from.bytes(a), from.length(a)))
            return false;
    for (SHORT j = 0; j < copy->fieldCount; ++j) {
        FIELDREC *nf = FieldAt(copy->fieldsByPosition, j);
        // Finds the old field behind the new position. Removing position 1 of four fields maps the
        // new 0, 1, 2 to the old 0, 2, 3; after adding one, the last position has no old field.
        SHORT oldPosition = j;
        if (edit.kind == Edit::add && j >= old->fieldCount)
            oldPosition = -1;
        else if (edit.kind == Edit::remove && j >= edit.position)
            oldPosition = static_cast<SHORT>(j + 1);
        Bytes value;
        if (oldPosition < 0) {
            // Existing records get the added field's default, or zeros, just like a new record.
            if (!InitialValue(nf, &value))
                return false;
        } else {
            value = from.value(first + oldPosition);
            if (edit.kind == Edit::modify && j == edit.position) {
                Bytes converted;
                if (!edit.convert(*FieldAt(old->fieldsByPosition, j), *nf, value, &converted))
                    return false;
                value = std::move(converted);
            }
        }
        // A fixed attribute holds exactly its size.
        int fixed = AttributeOf(nf).flags & DdFsizeMask;
        if (fixed)
            value.resize(static_cast<std::size_t>(fixed), 0);
        // One value that cannot be held ends the conversion, and rebuild then gives up the copy
        // with the old type still in place.
        if (value.size() > static_cast<std::size_t>(btMaxRecordSize) ||
            !to->assign(first + j, value.data(), static_cast<int>(value.size())))
            return false;
    }
    return true;
}

// On success rt is freed and *result, if asked for, is the type that replaced it. On failure rt
// stays valid and *result is not touched.
RtnStatus rebuild(SHORT handle, RECORDTYPEREC *rt, Edit edit, RECORDTYPEREC **result)
{
    // Frees the field to add on every return until applyEdit has handed it over; afterwards the
    // pointer is null and this does nothing.
    ScopeExit freeAdded([&] { DbFreeFieldRec(edit.added); });
    VARR *list = RecordTypes(handle);
    if (!list || !rt || DbOpenHandle(handle) != RtnOk || indexOf(list, rt) < 0 || DerivedType(list, rt))
        return RtnError;
    // Must come before the copy is made, as copyTypeRec refuses a name that is in use.
    if (!dropLeftover(handle))
        return RtnError;
    RECORDTYPEREC *copy = nullptr;
    if (!copyTypeRec(list, rt, DbNewRecordTypeName, &copy))
        return RtnError;
    if (!applyEdit(list, copy, edit) || !createType(handle, copy, true)) {
        // Here the copy is not in the list, since createType takes it out again on failure.
        // Freeing it is enough; once createType has succeeded, abandon has to drop it instead.
        DbFreeRecordTypeRec(copy);
        return RtnError;
    }
    // The result of dropType is ignored. A copy that cannot be dropped stays under the temporary
    // name, and the next rebuild tries again through dropLeftover.
    auto abandon = [&] {
        dropType(handle, copy);
        return RtnError;
    };
    std::vector<LONG> records;
    if (!AllRecords(rt, &records))
        return abandon();
    // Each record is added anew to the copy's dictionary type and gets its number from there, so
    // record numbers noted before a rebuild no longer hold after it.
    for (LONG r : records) {
        AtrSet from(AttributeCount(rt)), to;
        LONG added = 0;
        if (!from.ok() || GetObj(rt->dictType, r, from.set()) != DdOk || !convertRecord(rt, copy, edit, from, &to) ||
            AddObject(copy->dictType, to, &added) != DdOk)
            return abandon();
    }
    // Commit: the copy takes the old name (its texts), then the old type's place (the type
    // array).
    String tempName = copy->name;
    // Until the swap below, two types in the list bear this name and the order by name is broken.
    // Only indexOf, which goes by pointer, is used in between.
    copy->name = MemStrDup(rt->name);
    if (!updateTexts(copy)) {
        MemFree(copy->name);
        copy->name = tempName;
        return abandon();
    }
    SHORT copyAt = indexOf(list, copy);
    PtrDelete(list, copyAt);
    // Looked up after the copy is gone, because its removal may have shifted the old type. With
    // the copy at 0 and the old type at 2, oldAt is 1. The equal name makes that place right for
    // the copy.
    SHORT oldAt = indexOf(list, rt);
    PtrDelete(list, oldAt);
    PtrInsert(list, oldAt, copy);
    if (!writeTypeArray(list)) {
        // Undone in reverse order, so both indexes are valid again: the old type returns to 1,
        // then the copy to 0, which moves the old type back to 2.
        PtrDelete(list, oldAt);
        PtrInsert(list, oldAt, rt);
        PtrInsert(list, copyAt, copy);
        MemFree(copy->name);
        copy->name = tempName;
        // The stored name goes back as well, so that a copy which cannot be dropped is found as a
        // leftover and not as a second type with the old name.
        updateTexts(copy);
        return abandon();
    }
    MemFree(tempName);
    // The old type is garbage now; what cannot be removed only takes room.
    for (LONG r : records)
        DeleteObject(rt->dictType, r);
    TypeRefs refs;
    std::vector<LONG> schema;
    // Read while the old definition still exists, since it is deleted together with the rest
    // below.
    if (readRefs(rt, &refs))
        schema = {refs.fieldList, refs.table};
    for (SHORT i = 0; i < FieldCount(rt->fieldsByName); ++i)
        schema.push_back(FieldAt(rt->fieldsByName, i)->id);
    schema.push_back(rt->id);
    deleteRecords(schema);
    DbFreeRecordTypeRec(rt);
    // Replaces the caller's pointer, which would otherwise still point to the freed type.
    if (result)
        *result = copy;
    return RtnOk;
}

// Finds the type and one of its own fields by name.
bool locateOwn(SHORT handle, const char *typeName, const char *fieldName, RECORDTYPEREC **rt, FIELDREC **f)
{
    // Only a field declared by the type itself is accepted. *rt may already be set when the result
    // is false.
    if (DbOpenHandle(handle) != RtnOk || DbFindRecordTypeByName(handle, typeName, rt) != RtnOk)
        return false;
    *f = ownField(*rt, fieldName);
    return *f != nullptr;
}

// A success frees rt and f, so callers may not read them afterwards. They work by name and hold no
// type pointer of their caller, hence the null result.
RtnStatus modifyField(SHORT handle, RECORDTYPEREC *rt, FIELDREC *f, std::function<void(FIELDREC *)> change,
                      Converter convert)
{
    Edit edit{Edit::modify, f->position, nullptr, std::move(change), std::move(convert)};
    return rebuild(handle, rt, std::move(edit), nullptr);
}

}  // namespace

// ---- In-memory records ----------------------------------------------------------------------

RtnStatus DbMakeRecordTypeRec(const char *name, const char *secondText, RECORDTYPEREC *base,
                              RECORDTYPEREC **recordType)
{
    if (!recordType)
        return RtnError;
    *recordType = nullptr;
    if (empty(name))
        return RtnError;
    // Zeroed memory leaves id and dictType at 0 until createType stores the type.
    auto *rt = static_cast<RECORDTYPEREC *>(MemCalloc(1, sizeof(RECORDTYPEREC)));
    rt->name = MemStrDup(name);
    rt->secondText = copyText(secondText);
    // Only referred to: DbFreeRecordTypeRec does not free the base.
    rt->base = base;
    rt->fieldsByPosition = NewPointerList(4);
    rt->fieldsByName = NewPointerList(4);
    if (!rt->fieldsByPosition || !rt->fieldsByName) {
        DbFreeRecordTypeRec(rt);
        return RtnError;
    }
    *recordType = rt;
    return RtnOk;
}

RtnStatus DbMakeFieldRec(const char *name, const char *secondText, const char *defaultValue, SHORT dataType,
                         SHORT elementSize, SHORT arraySize, SHORT keyType, FIELDREC **field)
{
    if (!field)
        return RtnError;
    *field = nullptr;
    if (empty(name))
        return RtnError;
    // Only the name has been checked. Data type and sizes are tested by validField when the field
    // gets into a stored type. The texts are copied, so the caller's strings stay its own.
    auto *f = static_cast<FIELDREC *>(MemCalloc(1, sizeof(FIELDREC)));
    f->name = MemStrDup(name);
    f->secondText = copyText(secondText);
    f->defaultValue = copyText(defaultValue);
    f->dataType = dataType;
    f->elementSize = elementSize;
    f->arraySize = arraySize;
    f->keyType = keyType;
    *field = f;
    return RtnOk;
}

void DbFreeFieldRec(FIELDREC *field)
{
    if (!field)
        return;
    MemFree(field->name);
    MemFree(field->secondText);
    MemFree(field->defaultValue);
    *field = {};
    MemFree(field);
}

void DbFreeRecordTypeRec(RECORDTYPEREC *recordType)
{
    if (!recordType)
        return;
    if (recordType->fieldsByPosition) {
        // Both lists hold the same pointers, so the fields are freed through the position list
        // only; doing it through both would free them twice.
        for (SHORT i = 0; i < FieldCount(recordType->fieldsByPosition); ++i)
            DbFreeFieldRec(FieldAt(recordType->fieldsByPosition, i));
        fre_ar(recordType->fieldsByPosition);
    }
    if (recordType->fieldsByName)
        fre_ar(recordType->fieldsByName);
    MemFree(recordType->name);
    MemFree(recordType->secondText);
    *recordType = {};
    MemFree(recordType);
}

// Enters the field in both lists or in neither: by name at its sorted place, by position at the
// end. A name already there is refused. On success the field belongs to the type that owns the
// lists.
RtnStatus DbInsertFieldPtr(VARR *byPosition, VARR *byName, FIELDREC *field)
{
    SHORT index = 0;
    if (!byPosition || !byName || !field || empty(field->name) || FindFieldIndex(byName, field->name, &index))
        return RtnError;
    if (!PtrInsert(byName, index, field))
        return RtnError;
    if (!PtrInsert(byPosition, PtrCount(byPosition), field)) {
        PtrDelete(byName, index);
        return RtnError;
    }
    field->position = static_cast<SHORT>(PtrCount(byPosition) - 1);
    return RtnOk;
}

RtnStatus DbDeleteFieldPtr(VARR *byPosition, VARR *byName, SHORT position)
{
    if (!byPosition || !byName || position < 0 || position >= FieldCount(byPosition))
        return RtnError;
    FIELDREC *f = FieldAt(byPosition, position);
    // Found by pointer, as its index by name has nothing to do with its position. The field itself
    // is not freed; the caller has to fetch it beforehand and free it.
    for (SHORT i = 0; i < FieldCount(byName); ++i)
        if (FieldAt(byName, i) == f) {
            PtrDelete(byName, i);
            break;
        }
    PtrDelete(byPosition, position);
    // The positions stay without gaps: after removing 1 from 0 to 3, the fields at 2 and 3 become
    // 1 and 2.
    for (SHORT i = position; i < FieldCount(byPosition); ++i)
        FieldAt(byPosition, i)->position = i;
    return RtnOk;
}

RtnStatus DbCopyRecordTypeRec(SHORT handle, RECORDTYPEREC *recordType, const char *newName, RECORDTYPEREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    // The copy exists only in memory and belongs to the caller, who passes it to
    // DbCreateRecordType or frees it.
    return copyTypeRec(RecordTypes(handle), recordType, newName, copy) ? RtnOk : RtnError;
}

// ---- Building blocks ------------------------------------------------------------------------

RtnStatus DbDefineType(RECORDTYPEREC *recordType)
{
    if (!recordType)
        return RtnError;
    SHORT n = FieldCount(recordType->fieldsByPosition);
    // Tested before the loop, as the descriptor array has room for DdMaxAttributes entries.
    if (AttributeCount(recordType) > DdMaxAttributes)
        return RtnError;
    DDATRDEF descriptors[DdMaxAttributes];
    for (SHORT i = 0; i < n; ++i)
        descriptors[i] = AttributeOf(FieldAt(recordType->fieldsByPosition, i));
    // Only the type's own fields are described; the inherited ones come through the base's
    // dictionary type. A type without base hangs on DdTypeNamed. dictType changes only when a
    // positive number comes back.
    DDTYPEHDR header{n, recordType->base ? recordType->base->dictType : DdTypeNamed};
    std::int16_t type = DefType(header, descriptors, nullptr);
    if (type <= 0)
        return RtnError;
    recordType->dictType = type;
    return RtnOk;
}

RtnStatus DbCreateField(FIELDREC *field, char *stringTable, SHORT *offset, LONG *recordNumber)
{
    if (!field || !stringTable || !offset || !recordNumber || empty(field->name))
        return RtnError;
    FieldTexts texts;
    // Copies a text with its zero to *offset and moves *offset behind it. The caller must provide
    // room for the three texts, as the size of the table is not known here. Empty texts keep the
    // offset -1.
    auto put = [&](const char *text, SHORT *at) {
        if (empty(text))
            return;
        *at = *offset;
        std::size_t n = std::strlen(text) + 1;
        std::memcpy(stringTable + *offset, text, n);
        *offset = static_cast<SHORT>(*offset + n);
    };
    put(field->name, &texts.name);
    put(field->secondText, &texts.text);
    put(field->defaultValue, &texts.def);
    Bytes def = fieldDef(field, texts);
    *recordNumber = AddRec(def.data(), FieldDefSize);
    if (!*recordNumber)
        return RtnError;
    field->id = *recordNumber;
    return RtnOk;
}

RtnStatus DbUpdateStringTbl(SHORT handle, RECORDTYPEREC *recordType, SHORT)
{
    // The handle is opened first because the store calls below work on the current database.
    if (!recordType || DbOpenHandle(handle) != RtnOk)
        return RtnError;
    return updateTexts(recordType) ? RtnOk : RtnError;
}

RtnStatus DbCreateRecordType(SHORT handle, RECORDTYPEREC *recordType)
{
    // After RtnOk the registered list owns recordType; after RtnError the caller still does.
    return createType(handle, recordType, false) ? RtnOk : RtnError;
}

// ---- Record types ---------------------------------------------------------------------------

RtnStatus DbCopyRecordType(SHORT handle, const char *name, const char *newName)
{
    RECORDTYPEREC *rt = nullptr;
    RECORDTYPEREC *copy = nullptr;
    // Copies the definition only: the new type has the same base and fields but no records.
    if (isTempName(newName) || DbOpenHandle(handle) != RtnOk || DbFindRecordTypeByName(handle, name, &rt) != RtnOk ||
        !copyTypeRec(RecordTypes(handle), rt, newName, &copy))
        return RtnError;
    if (!createType(handle, copy, false)) {
        DbFreeRecordTypeRec(copy);
        return RtnError;
    }
    return RtnOk;
}

RtnStatus DbRenameRecordType(SHORT handle, const char *name, const char *newName)
{
    RECORDTYPEREC *rt = nullptr;
    VARR *list = RecordTypes(handle);
    SHORT index = 0;
    // The same name is an error, not a silent success. Derived types are no obstacle, since they
    // refer to their base by pointer and record number, and neither changes.
    if (empty(name) || empty(newName) || std::strcmp(name, newName) == 0 || isTempName(newName) ||
        DbOpenHandle(handle) != RtnOk || DbFindRecordTypeByName(handle, name, &rt) != RtnOk ||
        FindTypeIndex(list, newName, &index))
        return RtnError;
    String oldName = rt->name;
    rt->name = MemStrDup(newName);
    if (!updateTexts(rt)) {
        MemFree(rt->name);
        rt->name = oldName;
        return RtnError;
    }
    SHORT oldAt = indexOf(list, rt);
    // Removed before the search, because the new name at the old place would break the order the
    // search needs. Renaming A to D in A, C, F leaves C, F and inserts at 1.
    PtrDelete(list, oldAt);
    FindTypeIndex(list, newName, &index);
    PtrInsert(list, index, rt);
    if (!writeTypeArray(list)) {
        // The stored order is only a convenience (a load sorts), but report the failure and
        // go back to the old name.
        PtrDelete(list, index);
        PtrInsert(list, oldAt, rt);
        MemFree(rt->name);
        rt->name = oldName;
        updateTexts(rt);
        return RtnError;
    }
    MemFree(oldName);
    return RtnOk;
}

RtnStatus DbDeleteRecordType(SHORT handle, const char *name)
{
    RECORDTYPEREC *rt = nullptr;
    if (DbOpenHandle(handle) != RtnOk || DbFindRecordTypeByName(handle, name, &rt) != RtnOk)
        return RtnError;
    // The records of the type go with it. After RtnError the type is still there but may have lost
    // some of them.
    return dropType(handle, rt) ? RtnOk : RtnError;
}

// ---- Fields -----------------------------------------------------------------------------------

RtnStatus DbRenameField(SHORT handle, const char *typeName, const char *name, const char *newName)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    if (empty(newName) || !locateOwn(handle, typeName, name, &rt, &f) || std::strcmp(name, newName) == 0 ||
        nameTaken(RecordTypes(handle), rt, newName))
        return RtnError;
    SHORT oldIndex = 0, newIndex = 0;
    FindFieldIndex(rt->fieldsByName, f->name, &oldIndex);
    String oldName = f->name;
    // Taken out under the old name. Changing the name while the field is in the list would put the
    // list out of order for the search after it.
    PtrDelete(rt->fieldsByName, oldIndex);
    f->name = MemStrDup(newName);
    FindFieldIndex(rt->fieldsByName, f->name, &newIndex);
    PtrInsert(rt->fieldsByName, newIndex, f);
    // A name is not part of the record layout, so rewriting the texts is enough and no record is
    // converted.
    if (!updateTexts(rt)) {
        PtrDelete(rt->fieldsByName, newIndex);
        MemFree(f->name);
        f->name = oldName;
        PtrInsert(rt->fieldsByName, oldIndex, f);
        return RtnError;
    }
    MemFree(oldName);
    return RtnOk;
}

RtnStatus DbModifyDefaultVal(SHORT handle, const char *typeName, const char *fieldName, const char *defaultValue)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    if (!locateOwn(handle, typeName, fieldName, &rt, &f))
        return RtnError;
    // Null and "" count as the same default. Setting what is already there returns RtnError,
    // whereas the calls that change key type, data type or sizes return RtnOk in that case.
    bool had = !empty(f->defaultValue), will = !empty(defaultValue);
    if ((!had && !will) || (had && will && std::strcmp(f->defaultValue, defaultValue) == 0))
        return RtnError;  // nothing would change
    String old = f->defaultValue;
    // Existing records keep their values; the new default serves for values created later. The old
    // text is held until the write succeeds.
    f->defaultValue = copyText(defaultValue);
    if (!updateTexts(rt)) {
        MemFree(f->defaultValue);
        f->defaultValue = old;
        return RtnError;
    }
    MemFree(old);
    return RtnOk;
}

RtnStatus DbAddField(SHORT handle, RECORDTYPEREC **recordType, FIELDREC *field)
{
    if (!recordType || !*recordType || !field)
        return RtnError;
    // The type gets its own copy, so field stays with the caller whatever the outcome. From here
    // rebuild takes care of the copy, also on failure.
    FIELDREC *copy = copyField(field, nullptr);
    if (!copy)
        return RtnError;
    Edit edit{Edit::add, -1, copy, {}, {}};
    return rebuild(handle, *recordType, std::move(edit), recordType);
}

RtnStatus DbCopyField(SHORT handle, RECORDTYPEREC **recordType, const char *fieldName, const char *newFieldName)
{
    if (!recordType || !*recordType || empty(newFieldName) || DbOpenHandle(handle) != RtnOk)
        return RtnError;
    FIELDREC *f = nullptr;
    if (DbFindFieldByName(*recordType, fieldName, nullptr, nullptr, &f) != RtnOk ||
        nameTaken(RecordTypes(handle), *recordType, newFieldName))
        return RtnError;
    FIELDREC *copy = copyField(f, newFieldName);
    if (!copy)
        return RtnError;
    // Only the definition is copied. In existing records the new field starts with its default,
    // not with the values of the field it was copied from.
    Edit edit{Edit::add, -1, copy, {}, {}};
    return rebuild(handle, *recordType, std::move(edit), recordType);
}

RtnStatus DbDeleteField(SHORT handle, RECORDTYPEREC **recordType, const char *fieldName)
{
    if (!recordType || !*recordType || DbOpenHandle(handle) != RtnOk)
        return RtnError;
    FIELDREC *f = ownField(*recordType, fieldName);
    if (!f)
        return RtnError;
    // The position is read now, because f is freed with the old type. On success *recordType is
    // replaced by the rebuilt type.
    Edit edit{Edit::remove, f->position, nullptr, {}, {}};
    return rebuild(handle, *recordType, std::move(edit), recordType);
}

RtnStatus DbModifyKeyType(SHORT handle, const char *typeName, const char *fieldName, SHORT keyType)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    if (keyType < DbKeyUnique || keyType > DbKeyNone || !locateOwn(handle, typeName, fieldName, &rt, &f))
        return RtnError;
    if (f->keyType == keyType)
        return RtnOk;
    // The values do not change, but each record is added again under the new key type. If the
    // engine refuses one, for instance for a double value under a unique key, the rebuild gives up
    // and the old type stays.
    return modifyField(
        handle, rt, f, [keyType](FIELDREC *c) { c->keyType = keyType; },
        [](const FIELDREC &, const FIELDREC &, const Bytes &in, Bytes *out) {
            *out = in;
            return true;
        });
}

RtnStatus DbModifyDataType(SHORT handle, const char *typeName, const char *fieldName, SHORT dataType,
                           SHORT *elementSize)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    if (!elementSize || dataType < DbFieldShort || dataType > DbFieldBytes ||
        !locateOwn(handle, typeName, fieldName, &rt, &f))
        return RtnError;
    if (f->dataType == dataType) {
        *elementSize = f->elementSize;
        return RtnOk;
    }
    // Numeric targets take their natural size; the two other types are settled below.
    SHORT size = NumericSize(dataType);
    if (dataType == DbFieldString) {
        // Room for the longest text of the number and its zero: "-32768" has 6 characters and
        // needs 7 bytes. From bytes the size is kept.
        switch (f->dataType) {
        case DbFieldShort: size = 7; break;   // "-32768"
        case DbFieldLong: size = 12; break;   // "-2147483648"
        case DbFieldDouble: size = 14; break;  // "-1.23457e+308"
        default: size = f->elementSize; break;
        }
    } else if (dataType == DbFieldBytes) {
        // The raw bytes are kept, so a long becomes 4 bytes with the same content.
        size = f->elementSize;
    }
    RtnStatus status = modifyField(
        handle, rt, f,
        [dataType, size](FIELDREC *c) {
            c->dataType = dataType;
            c->elementSize = size;
        },
        convertDataType);
    // The caller's size is written only when the change has been made; f is already freed here, so
    // the local value is used.
    if (status == RtnOk)
        *elementSize = size;
    return status;
}

RtnStatus DbModifyDataSize(SHORT handle, const char *typeName, const char *fieldName, SHORT size)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    // Size 0 makes the value variable. It is refused for arrays of more than one element, because
    // without an element size the value could not be split.
    if (size < 0 || !locateOwn(handle, typeName, fieldName, &rt, &f) ||
        (f->dataType != DbFieldString && f->dataType != DbFieldBytes) || (size == 0 && f->arraySize > 1))
        return RtnError;
    if (f->elementSize == size || (size == 0 && f->elementSize <= 0))
        return RtnOk;
    return modifyField(handle, rt, f, [size](FIELDREC *c) { c->elementSize = size; }, convertDataSize);
}

RtnStatus DbModifyArraySize(SHORT handle, const char *typeName, const char *fieldName, SHORT arraySize)
{
    RECORDTYPEREC *rt = nullptr;
    FIELDREC *f = nullptr;
    // Needs a real element size, as convertArraySize splits the value and fills new elements by
    // it.
    if (arraySize < 0 || !locateOwn(handle, typeName, fieldName, &rt, &f) || f->elementSize <= 0)
        return RtnError;
    // 0 and negative array sizes both mean that none is set, so going from one to the other needs
    // no rebuild.
    if (f->arraySize == arraySize || (arraySize == 0 && f->arraySize <= 0))
        return RtnOk;
    return modifyField(handle, rt, f, [arraySize](FIELDREC *c) { c->arraySize = arraySize; }, convertArraySize);
}
