// VARDB.cpp: database variables: an element of a field of a named record in a user
// database (TOLMODB.h), and ranges of them over record names or over a field's elements.
//
// A database variable opens its database by path and leaves it open (the engine keeps it
// registered until an action or the program closes it). It only opens databases that
// exist: opening through the engine creates a missing database, and a variable must not
// turn a mistyped name, or a name taken from what a user typed, into four new files (a
// new database has no record types, so nothing could be written to it anyway).
//
// Values travel through the field's view type (short, long, double or text): an element
// is read in that type and converted through the format into the reader's type, so a
// numeric format works on a numeric field and a double keeps its precision.
//
// Writing an index range replaces the elements from the first to the last index and keeps
// every other element where it was: the field's whole array is read, the range replaced,
// and the array written back.
//
// State: none (the open databases are the engine's).
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "SYSPRO.h"
#include "ScopeExit.h"
#include "TOLMODB.h"
#include "VAR_LOC.h"

namespace {

// DbRetrieveFieldDataType's type of a byte string field; its elements are read as texts.
constexpr SHORT BytesViewType = DataTrecord;
constexpr MemIndex NameListRoom = 20;

bool hasText(const char *text) { return text && text[0] != '\0'; }

// The database at a framework path, opened only when its data file exists. The engine's
// own rule names the files: the full path up to the first dot of its last name.
bool openExisting(const char *path, SHORT *handle)
{
    String full = nullptr;
    if (!hasText(path) || SysMakeFullPath(path, &full) != RtnOk || !full)
        return false;
    std::string base = full;
    MemFree(full);
    std::size_t name = base.find_last_of("\\:");
    std::size_t dot = base.find('.', name == std::string::npos ? 0 : name + 1);
    if (dot != std::string::npos)
        base.erase(dot);
    if (SysFileExists((base + ".dat").c_str()) != 1)
        return false;
    return DbOpen(path, 0, handle) == RtnOk;
}

// The type in which a field's elements travel, and the field's array size; DataTnone when
// the field does not exist.
SHORT viewTypeOf(SHORT handle, const char *recordType, const char *field, SHORT *arraySize = nullptr)
{
    SHORT view = DataTnone, size = 0;
    if (DbRetrieveFieldDataType(handle, recordType, field, &view, &size) != RtnOk)
        return DataTnone;
    if (arraySize)
        *arraySize = size;
    return view == BytesViewType ? static_cast<SHORT>(DataTstring) : view;
}

// One value of a view type (a String is owned).
class ViewValue {
public:
    explicit ViewValue(SHORT type) : type_(type) {}
    ~ViewValue()
    {
        if (type_ == DataTstring)
            varFreeText(value_.text);
    }
    ViewValue(const ViewValue &) = delete;
    ViewValue &operator=(const ViewValue &) = delete;
    void *get() { return &value_; }

private:
    SHORT type_;
    union {
        String text;
        SHORT shortValue;
        LONG longValue;
        double doubleValue;
    } value_{};
};

RtnStatus loadElement(SHORT handle, const char *recordType, const char *recordName, const char *field, SHORT index,
                      const char *format, std::int16_t dstType, void *destination, std::int16_t length)
{
    SHORT view = viewTypeOf(handle, recordType, field);
    if (view == DataTnone)
        return RtnError;
    ViewValue value(view);
    if (DbLoadValue(handle, recordType, recordName, field, index, view, value.get(), 0) != RtnOk)
        return RtnError;
    return VarCopyMemoryVariable(view, value.get(), format, dstType, destination, length);
}

// One element written from a typed value; with a format, as the formatted text.
RtnStatus saveElement(SHORT handle, const char *recordType, const char *recordName, const char *field, SHORT index,
                      const char *format, std::int16_t srcType, const void *source)
{
    if (!source)
        return RtnError;
    if (!format || format[0] == '\0')
        return DbSaveValue(handle, recordType, recordName, field, index, srcType, source);
    String text = nullptr;
    ScopeExit freeText([&] { varFreeText(text); });
    if (VarFormatString(srcType, source, format, &text) != RtnOk || !text)
        return RtnError;
    return DbSaveValue(handle, recordType, recordName, field, index, DataTstring, &text);
}

// ---- Ranges ---------------------------------------------------------------------------------

// The evaluated parts of a range's low part, with its database opened.
class RangeParts {
public:
    explicit RangeParts(const DBVARREC &low)
        : database(low.dbname), recordType(low.rectype), recordName(low.recname), field(low.field),
          index(varEvalIndex(low.index, 0))
    {
        opened_ = database.usable() && recordType.usable() && recordName.usable() && field.usable() &&
                  openExisting(database.text(), &handle);
    }
    bool opened() const { return opened_; }

    VarNamePart database, recordType, recordName, field;
    SHORT index;
    SHORT handle = 0;

private:
    bool opened_ = false;
};

// Bounds of a name range: each a value string; absent, a dash or not evaluating: open.
class Bounds {
public:
    Bounds(const char *low, const char *high) : first_(bound(low)), last_(bound(high)) {}
    bool contains(const char *name) const
    {
        return (!first_ || std::strcmp(name, first_->c_str()) >= 0) &&
               (!last_ || std::strcmp(name, last_->c_str()) <= 0);
    }

private:
    static std::optional<std::string> bound(const char *value)
    {
        VarNamePart part(value);
        if (!part.text() || varIsDash(part.text()))
            return std::nullopt;
        return std::string(part.text());
    }
    std::optional<std::string> first_, last_;
};

// The record names of a type within the bounds, in the database's name order. The names
// are all collected before any record is read, so no read moves the engine's name cursor.
std::vector<std::string> recordNames(SHORT handle, const char *recordType, const Bounds &bounds)
{
    std::vector<std::string> names;
    SHORT index = 0;
    String name = nullptr;
    while (DbFindRecordNameByIndex(handle, recordType, &index, &name) == RtnOk) {
        if (name && bounds.contains(name))
            names.emplace_back(name);
        varFreeText(name);
    }
    return names;
}

// The index range of a field in one record: from the low part's index to the high part's
// (a dash: the first or the last of `count` elements).
struct IndexRange {
    int first;
    int last;
};
IndexRange indexRange(const DBVARREC &low, const DBVARREC &high, int count)
{
    return {varIsDash(low.index) ? 0 : varEvalIndex(low.index, 0),
            varIsDash(high.index) ? count - 1 : varEvalIndex(high.index, 0)};
}

// Writes elements first..last of a field (within its size) from valueAt(i - first), and
// keeps the others. A record that does not exist is created first, so that the elements
// outside the range keep its defaults.
template <class F>
RtnStatus writeElements(SHORT handle, const char *recordType, const char *recordName, const char *field, int first,
                        std::optional<int> last, int values, F &&valueAt)
{
    SHORT arraySize = 0;
    SHORT view = viewTypeOf(handle, recordType, field, &arraySize);
    if (view == DataTnone)
        return RtnError;
    int size = std::max<int>(arraySize, 1);
    first = std::max(first, 0);
    int end = std::min({last.value_or(size - 1), size - 1, first + values - 1});
    if (first >= size)
        return RtnError;
    if (end < first)
        return RtnOk;
    void *old = nullptr;
    if (DbLoadValueArray(handle, recordType, recordName, field, view, &old, 0) != RtnOk) {
        if (DbCreateRecord(handle, recordType, recordName, nullptr) != RtnOk ||
            DbLoadValueArray(handle, recordType, recordName, field, view, &old, 0) != RtnOk)
            return RtnError;
    }
    ScopeExit freeOld([&] { MemListFreeFree(old); });
    int total = std::max<int>(MemListCount(old), end + 1);
    void *array = MemListMalloc(view, static_cast<MemIndex>(total), 0);
    ScopeExit freeArray([&] { MemListFreeFree(array); });
    for (int e = 0; e < total; ++e) {
        alignas(double) unsigned char holder[sizeof(double)] = {};
        if (e >= first && e <= end) {
            auto [type, value] = valueAt(e - first);
            if (VarCopyMemoryVariable(type, value, nullptr, view, holder, 0) != RtnOk)
                return RtnError;
        } else if (e < MemListCount(old)) {
            // The element moves over; a text leaves the old list, which then frees nothing.
            void *element = static_cast<char *>(old) + static_cast<std::size_t>(e) * MemListHeader(old)->elemSize;
            std::memcpy(holder, element, MemListHeader(old)->elemSize);
            std::memset(element, 0, MemListHeader(old)->elemSize);
        } else {
            VarNullifyMemoryVariable(view, holder);
        }
        MemListInsert(&array, MemListMaxEntries, holder);
    }
    return DbSaveValueArray(handle, recordType, recordName, field, array);
}

}  // namespace

// ---- One element ----------------------------------------------------------------------------

RtnStatus VarRetrieveDbVariable(const char *database, const char *recordType, const char *recordName,
                                const char *field, SHORT index, const char *format, std::int16_t dstType,
                                void *destination, std::int16_t length)
{
    varNullify(dstType, destination);
    SHORT handle = 0;
    if (!destination || !hasText(database) || !hasText(recordType) || !hasText(recordName) || !hasText(field) ||
        index < 0 || !openExisting(database, &handle))
        return RtnError;
    return loadElement(handle, recordType, recordName, field, index, format, dstType, destination, length);
}

RtnStatus VarModifyDbVariable(const char *database, const char *recordType, const char *recordName,
                              const char *field, SHORT index, const char *format, std::int16_t srcType,
                              const void *source)
{
    SHORT handle = 0;
    if (!hasText(database) || !hasText(recordType) || !hasText(recordName) || !hasText(field) || index < 0 ||
        !openExisting(database, &handle))
        return RtnError;
    return saveElement(handle, recordType, recordName, field, index, format, srcType, source);
}

// ---- Ranges ---------------------------------------------------------------------------------

MemIndex VarRetrieveDbVariables(const DBVARREC *low, const DBVARREC *high, const char *format, std::int16_t dstType,
                                void **list, MemSize elemLen)
{
    if (!list)
        return 0;
    *list = MemListMalloc(dstType, NameListRoom, elemLen);
    if (!*list || !low || !high)
        return 0;
    RangeParts parts(*low);
    if (!parts.opened())
        return 0;
    if (high->recname) {
        Bounds bounds(low->recname, high->recname);
        for (const std::string &name : recordNames(parts.handle, parts.recordType.text(), bounds))
            if (!varAppend(list, dstType, elemLen, [&](void *holder, std::int16_t length) {
                    return loadElement(parts.handle, parts.recordType.text(), name.c_str(), parts.field.text(),
                                       parts.index, format, dstType, holder, length);
                }))
                break;
        return MemListCount(*list);
    }
    if (!high->index)
        return 0;
    SHORT view = viewTypeOf(parts.handle, parts.recordType.text(), parts.field.text());
    void *array = nullptr;
    if (view == DataTnone || DbLoadValueArray(parts.handle, parts.recordType.text(), parts.recordName.text(),
                                              parts.field.text(), view, &array, 0) != RtnOk)
        return 0;
    ScopeExit freeArray([&] { MemListFreeFree(array); });
    IndexRange range = indexRange(*low, *high, MemListCount(array));
    if (range.first < 0 || range.first > range.last || range.last >= MemListCount(array))
        return 0;
    void *values = nullptr;
    if (VarCopyMemList(array, static_cast<MemIndex>(range.first), static_cast<MemIndex>(range.last), format, dstType,
                       &values, elemLen) != RtnOk || !values)
        return 0;
    MemListFreeFree(*list);
    *list = values;
    return MemListCount(*list);
}

RtnStatus VarModifyDbVariables(const DBVARREC *low, const DBVARREC *high, const char *, const void *list)
{
    if (!low || !high || !list)
        return RtnError;
    RangeParts parts(*low);
    if (!parts.opened())
        return RtnError;
    std::int16_t listType = varListType(list);
    MemIndex count = MemListCount(list);
    auto elementAt = [&](int i) { return std::pair{listType, varListElement(list, static_cast<MemIndex>(i))}; };
    if (high->recname) {
        std::vector<std::string> names =
            recordNames(parts.handle, parts.recordType.text(), Bounds(low->recname, high->recname));
        RtnStatus status = RtnOk;
        for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(count); ++i) {
            auto [type, value] = elementAt(static_cast<int>(i));
            if (DbSaveValue(parts.handle, parts.recordType.text(), names[i].c_str(), parts.field.text(), parts.index,
                            type, value) != RtnOk)
                status = RtnError;
        }
        return status;
    }
    if (!high->index)
        return RtnError;
    std::optional<int> last;
    if (!varIsDash(high->index))
        last = varEvalIndex(high->index, 0);
    int first = varIsDash(low->index) ? 0 : varEvalIndex(low->index, 0);
    return writeElements(parts.handle, parts.recordType.text(), parts.recordName.text(), parts.field.text(), first,
                         last, count, elementAt);
}

RtnStatus VarInitializeDbVariables(const DBVARREC *low, const DBVARREC *high, const char *format,
                                   std::int16_t srcType, const void *source)
{
    if (!low || !high || !source)
        return RtnError;
    RangeParts parts(*low);
    if (!parts.opened())
        return RtnError;
    if (high->recname) {
        std::vector<std::string> names =
            recordNames(parts.handle, parts.recordType.text(), Bounds(low->recname, high->recname));
        RtnStatus status = RtnOk;
        for (const std::string &name : names)
            if (saveElement(parts.handle, parts.recordType.text(), name.c_str(), parts.field.text(), parts.index,
                            format, srcType, source) != RtnOk)
                status = RtnError;
        return status;
    }
    if (!high->index)
        return RtnError;
    // With a format every element gets the formatted text.
    String text = nullptr;
    ScopeExit freeText([&] { varFreeText(text); });
    std::int16_t type = srcType;
    const void *value = source;
    if (format && format[0] != '\0') {
        if (VarFormatString(srcType, source, format, &text) != RtnOk || !text)
            return RtnError;
        type = DataTstring;
        value = &text;
    }
    std::optional<int> last;
    if (!varIsDash(high->index))
        last = varEvalIndex(high->index, 0);
    int first = varIsDash(low->index) ? 0 : varEvalIndex(low->index, 0);
    return writeElements(parts.handle, parts.recordType.text(), parts.recordName.text(), parts.field.text(), first,
                         last, std::numeric_limits<MemIndex>::max(), [&](int) { return std::pair{type, value}; });
}

// ---- Names for list columns -----------------------------------------------------------------

namespace {

// A new list of strings of the names, each through the format.
template <class Names>
MemIndex nameList(const Names &names, const char *format, String **list)
{
    for (const std::string &name : names) {
        const char *text = name.c_str();
        if (!varAppendConverted(reinterpret_cast<void **>(list), DataTstring, 0, DataTstring, &text, format))
            break;
    }
    return MemListCount(*list);
}

// The database and record type of a listing's low part, each needed only when asked for.
bool openListing(const DBVARREC *low, bool needsType, SHORT *handle, std::string *recordType)
{
    if (!low)
        return false;
    VarNamePart database(low->dbname);
    if (!database.usable())
        return false;
    if (needsType) {
        VarNamePart type(low->rectype);
        if (!type.usable())
            return false;
        *recordType = type.text();
    }
    return openExisting(database.text(), handle);
}

String **newNameList(String **list)
{
    *list = static_cast<String *>(MemListMalloc(DataTstring, NameListRoom, 0));
    return list;
}

}  // namespace

MemIndex VarRetrieveDbRecordTypes(const DBVARREC *low, const DBVARREC *high, const char *format, String **list)
{
    if (!list)
        return 0;
    newNameList(list);
    SHORT handle = 0;
    std::string unused;
    if (!openListing(low, false, &handle, &unused))
        return 0;
    Bounds bounds(low->rectype, high ? high->rectype : nullptr);
    std::vector<std::string> names;
    SHORT index = 0;
    RECORDTYPEREC *type = nullptr;
    while (DbFindRecordTypeByIndex(handle, &index, &type) == RtnOk)
        if (type && type->name && bounds.contains(type->name))
            names.emplace_back(type->name);
    return nameList(names, format, list);
}

MemIndex VarRetrieveDbRecordNames(const DBVARREC *low, const DBVARREC *high, const char *format, String **list)
{
    if (!list)
        return 0;
    newNameList(list);
    SHORT handle = 0;
    std::string recordType;
    if (!openListing(low, true, &handle, &recordType))
        return 0;
    return nameList(recordNames(handle, recordType.c_str(), Bounds(low->recname, high ? high->recname : nullptr)),
                    format, list);
}

MemIndex VarRetrieveDbFieldNames(const DBVARREC *low, const DBVARREC *high, const char *format, String **list)
{
    if (!list)
        return 0;
    newNameList(list);
    SHORT handle = 0;
    std::string typeName;
    RECORDTYPEREC *type = nullptr;
    if (!openListing(low, true, &handle, &typeName) ||
        DbFindRecordTypeByName(handle, typeName.c_str(), &type) != RtnOk)
        return 0;
    Bounds bounds(low->field, high ? high->field : nullptr);
    std::set<std::string> names;
    SHORT index = 0, count = 0;
    FIELDREC *field = nullptr;
    while (index >= 0 && DbFindFieldByIndex(type, &index, &count, &field) == RtnOk)
        if (field && field->name && bounds.contains(field->name))
            names.insert(field->name);
    return nameList(names, format, list);
}
