// DbText.cpp: dump and load of user databases through the Db... interface.
#include "DbText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "MEMPRO.h"
#include "RcText.h"
#include "TOLMODB.h"

namespace dbtext {

namespace {

struct DataTypeName {
    SHORT type;
    const char *name;
};
// The dump writes these words and Loader::field looks them up again, so a word changed here no
// longer matches files dumped before.
constexpr DataTypeName DataTypes[] = {
    {DbFieldShort, "short"}, {DbFieldLong, "long"}, {DbFieldDouble, "double"},
    {DbFieldString, "string"}, {DbFieldBytes, "bytes"},
};
struct KeyTypeName {
    SHORT type;
    const char *name;
};
// A key type outside this table is dumped as its number, and Loader::field takes that number back.
constexpr KeyTypeName KeyTypes[] = {{DbKeyUnique, "unique"}, {DbKeyKeyed, "keyed"}, {DbKeyNone, "none"}};

// Null for a type outside the table; fieldNode then writes the number, and the loader's message
// shows "?".
const char *dataTypeName(SHORT type)
{
    for (const auto &d : DataTypes)
        if (d.type == type)
            return d.name;
    return nullptr;
}

// The size of a number field's element, which its text leaves out; 0 for the others.
SHORT NumberSize(SHORT dataType)
{
    // fieldNode leaves out a size equal to this one and Loader::field fills it in again, so both
    // sides must use this function. A long field of size 4 is dumped without "size", a string of
    // size 80 with it.
    return dataType == DbFieldShort ? 2 : dataType == DbFieldLong ? 4 : dataType == DbFieldDouble ? 8 : 0;
}

// A field's elements are texts (strings and byte strings), whole numbers or doubles.
enum class Kind { Text, Whole, Double };
// A data type that is not one of the three number types, even an unknown one, is treated as text.
Kind kindOf(const FIELDREC *f)
{
    switch (f->dataType) {
    case DbFieldShort:
    case DbFieldLong: return Kind::Whole;
    case DbFieldDouble: return Kind::Double;
    default: return Kind::Text;
    }
}
// A string or byte string without an element size holds one text, the whole value.
bool wholeValue(const FIELDREC *f) { return kindOf(f) == Kind::Text && f->elementSize <= 0; }

// Gives a double a form that strtod reads back in Loader::value. The words for NaN and the
// infinities come first because the ".0" rule at the end would turn them into "nan.0" and "inf.0".
rc::Arg doubleArg(double v)
{
    rc::Arg a;
    if (std::isnan(v)) {
        a.kind = rc::Arg::Word;
        a.text = "nan";
        return a;
    }
    if (std::isinf(v)) {
        a.kind = rc::Arg::Word;
        a.text = v < 0 ? "-inf" : "inf";
        return a;
    }
    char buf[64];
    // The shortest form of a double has at most 24 characters, so the buffer is always large
    // enough and ec needs no check.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);  // the shortest text that reads back
    a.kind = rc::Arg::Number;
    a.text.assign(buf, p);
    // Keeps a whole double recognisable as a double: 3 is written as "3.0", while 0.5 and 1e+30
    // stay as they are.
    if (a.text.find_first_of(".eE") == std::string::npos)
        a.text += ".0";
    return a;
}

rc::Node statement(std::string key, std::vector<rc::Arg> args = {})
{
    rc::Node n;
    n.key = std::move(key);
    n.args = std::move(args);
    return n;
}

// Every field of a type, those of its base types first, in attribute order.
std::vector<FIELDREC *> allFields(RECORDTYPEREC *rt)
{
    std::vector<FIELDREC *> fields;
    SHORT index = 0, count = 0;
    FIELDREC *f = nullptr;
    // The call moves index on to the next field; a negative index, a failed call or a null field
    // ends the walk. The pointers are the ones the type handed out, so callers must not free them.
    while (index >= 0 && DbFindFieldByIndex(rt, &index, &count, &f) == RtnOk && f)
        fields.push_back(f);
    return fields;
}

// The type's own fields: those after its base's.
std::vector<FIELDREC *> ownFields(RECORDTYPEREC *rt)
{
    std::vector<FIELDREC *> fields = allFields(rt);
    // Relies on allFields giving the inherited fields first: with 5 fields in all and 3 in the
    // base, the last 2 remain. The min below keeps the erase inside the list.
    std::size_t inherited = rt->base ? allFields(rt->base).size() : 0;
    fields.erase(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(std::min(inherited, fields.size())));
    return fields;
}

// Writes only the parts that differ from what Loader::field assumes when they are absent: the
// natural size of a number, array 0, no key and no default. Changing an assumption on one side
// means changing it on the other.
rc::Node fieldNode(const FIELDREC *f)
{
    const char *type = dataTypeName(f->dataType);
    rc::Node n = statement("field", {rc::TextArg(f->name), type ? rc::WordArg(type) : rc::NumberArg(f->dataType)});
    auto add = [&](rc::Node child) {
        n.children.push_back(std::move(child));
        n.block = true;
    };
    if (f->elementSize != 0 && f->elementSize != NumberSize(f->dataType))
        add(statement("size", {rc::NumberArg(f->elementSize)}));
    if (f->arraySize != 0)
        add(statement("array", {rc::NumberArg(f->arraySize)}));
    const char *key = nullptr;
    for (const auto &k : KeyTypes)
        if (k.type == f->keyType)
            key = k.name;
    if (f->keyType != DbKeyNone)
        add(statement("key", {key ? rc::WordArg(key) : rc::NumberArg(f->keyType)}));
    // Tests for null and not for an empty text, because an empty default is still a default and is
    // written as such.
    if (f->defaultValue)
        add(statement("default", {rc::TextArg(f->defaultValue)}));
    if (f->secondText)
        add(statement("text", {rc::TextArg(f->secondText)}));
    return n;
}

// The elements of one field of a record, as arguments.
bool fieldValues(SHORT handle, RECORDTYPEREC *rt, const char *record, const FIELDREC *f, std::vector<rc::Arg> *args,
                 std::string *error)
{
    Kind kind = kindOf(f);
    // Short fields are read as longs too, so that one 32-bit cast below serves both whole-number
    // types. The list type chosen here must agree with the casts in the loop.
    SHORT listType = kind == Kind::Text ? DataTstring : kind == Kind::Whole ? DataTlong : DataTdouble;
    void *list = nullptr;
    if (DbLoadValueArray(handle, rt->name, record, f->name, listType, &list, 0) != RtnOk) {
        *error = std::string("the field \"") + f->name + "\" of the record \"" + record + "\" of the type \"" +
                 rt->name + "\" cannot be read";
        return false;
    }
    // An empty list adds no arguments, which leaves a value statement with the field's name alone;
    // the loader reads that as a field with no elements.
    for (MemIndex i = 0; i < MemListCount(list); ++i) {
        switch (kind) {
        case Kind::Text: {
            const char *t = static_cast<String *>(list)[i];
            args->push_back(rc::TextArg(t ? t : ""));
            break;
        }
        case Kind::Whole: args->push_back(rc::NumberArg(static_cast<std::int32_t *>(list)[i])); break;
        case Kind::Double: args->push_back(doubleArg(static_cast<double *>(list)[i])); break;
        }
    }
    // A text list holds pointers to separate strings, which have to be freed with it; a number
    // list holds its values in place.
    if (kind == Kind::Text)
        MemListFreeFree(list);
    else
        MemListFree(list);
    return true;
}

}  // namespace

// The text is assigned only at the very end, so after a failure the caller's string is unchanged
// and only the error is set.
bool DumpDatabase(SHORT handle, std::string *text, std::string *error)
{
    std::vector<RECORDTYPEREC *> types;
    SHORT index = 0;
    RECORDTYPEREC *rt = nullptr;
    while (DbFindRecordTypeByIndex(handle, &index, &rt) == RtnOk && rt)
        types.push_back(rt);

    // Bases before the types derived from them; otherwise in name order.
    std::vector<RECORDTYPEREC *> ordered;
    std::set<RECORDTYPEREC *> placed;
    // A generic lambda cannot name itself, so it receives itself as its first argument. The base
    // is placed before the type is appended: for A derived from C, with B and C following in the
    // list, the result is C, A, B. The loader depends on this, since it refuses a base that is not
    // yet defined.
    auto place = [&](auto &&self, RECORDTYPEREC *t, int depth) -> void {
        if (!t || placed.count(t) || depth > 1000)
            return;
        self(self, t->base, depth + 1);
        placed.insert(t);
        ordered.push_back(t);
    };
    for (RECORDTYPEREC *t : types)
        place(place, t, 0);

    std::vector<rc::Node> nodes;
    for (RECORDTYPEREC *t : ordered) {
        rc::Node n = statement("type", {rc::TextArg(t->name)});
        n.block = true;
        if (t->secondText)
            n.children.push_back(statement("text", {rc::TextArg(t->secondText)}));
        if (t->base)
            n.children.push_back(statement("base", {rc::TextArg(t->base->name)}));
        for (const FIELDREC *f : ownFields(t))
            n.children.push_back(fieldNode(f));
        nodes.push_back(std::move(n));
    }
    // Records follow after all the types, because the loader looks up a record's type when it
    // reaches the record.
    for (RECORDTYPEREC *t : ordered) {
        // The names first: reading values moves the cursor the enumeration walks on.
        std::vector<std::string> names;
        SHORT at = 0;
        String name = nullptr;
        while (DbFindRecordNameByIndex(handle, t->name, &at, &name) == RtnOk) {
            names.emplace_back(name ? name : "");
            // Each name returned is ours to free once it has been copied; the pointer is cleared
            // so that the next call starts from null.
            MemFree(name);
            name = nullptr;
        }
        // A record carries values for the inherited fields as well, so this takes all the fields
        // and not just the type's own.
        std::vector<FIELDREC *> fields = allFields(t);
        for (const std::string &record : names) {
            rc::Node n = statement("record", {rc::TextArg(t->name), rc::TextArg(record)});
            n.block = true;
            for (const FIELDREC *f : fields) {
                rc::Node v = statement("value", {rc::TextArg(f->name)});
                if (!fieldValues(handle, t, record.c_str(), f, &v.args, error))
                    return false;
                n.children.push_back(std::move(v));
            }
            nodes.push_back(std::move(n));
        }
    }
    *text = "# A user database, written by tolmodb dump; tolmodb load builds it back.\n" + rc::PrintNodes(nodes);
    return true;
}

// ---- Load ---------------------------------------------------------------------------------

namespace {

// Carries out one parsed statement at a time against the database. A problem leaves through fail
// as an exception, which LoadDatabase turns into its error text, so whatever a method holds at
// that moment must be owned by an object that frees it.
struct Loader {
    SHORT handle;
    std::string file;

    [[noreturn]] void fail(int line, const std::string &message) const { throw rc::SourceError{file, line, message}; }

    // The reference points into the parsed node, so it is valid only while LoadDatabase keeps its
    // nodes.
    const std::string &text(const rc::Node &n, std::size_t i, const char *what) const
    {
        if (i >= n.args.size() || n.args[i].kind != rc::Arg::Text)
            fail(n.line, std::string("expected ") + what + " as a text in quotes");
        return n.args[i].text;
    }

    long number(const rc::Arg &a, int line, long low, long high) const
    {
        // Base 0 lets strtol take the 0x form as well, so 0x10 is 16. The whole text must be used
        // up: "1.5" stops at the point and is refused.
        char *end = nullptr;
        long v = a.kind == rc::Arg::Number ? std::strtol(a.text.c_str(), &end, 0) : 0;
        if (a.kind != rc::Arg::Number || !end || *end || v < low || v > high)
            fail(line, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                           ", not " + rc::PrintArg(a));
        return v;
    }

    // Has to run before a caller reads args[0], since it is what guarantees that the argument is
    // there.
    void oneArg(const rc::Node &n) const
    {
        if (n.args.size() != 1 || n.block)
            fail(n.line, "\"" + n.key + "\" takes one value");
    }

    // Returns a new field record that the caller owns. All the parts are checked before the record
    // is made, so a failure among them has nothing to free.
    FIELDREC *field(const rc::Node &n)
    {
        const std::string &name = text(n, 0, "the field's name");
        if (n.args.size() != 2)
            fail(n.line, "expected a field's name and its data type");
        SHORT dataType = 0;
        const rc::Arg &t = n.args[1];
        for (const auto &d : DataTypes)
            if (t.kind == rc::Arg::Word && t.text == d.name)
                dataType = d.type;
        // No word matched, so the argument has to be a number from 1 to 5; an unknown word fails
        // inside number with its message.
        if (!dataType)
            dataType = static_cast<SHORT>(number(t, n.line, 1, 5));
        long size = 0, array = 0, key = DbKeyNone;
        std::string defaultValue, secondText;
        bool hasDefault = false;
        for (const rc::Node &c : n.children) {
            if (c.key == "size") {
                oneArg(c);
                size = number(c.args[0], c.line, -32768, 32767);
            } else if (c.key == "array") {
                oneArg(c);
                array = number(c.args[0], c.line, -32768, 32767);
            } else if (c.key == "key") {
                oneArg(c);
                bool named = false;
                for (const auto &k : KeyTypes)
                    if (c.args[0].kind == rc::Arg::Word && c.args[0].text == k.name)
                        key = k.type, named = true;
                if (!named)
                    key = number(c.args[0], c.line, -32768, 32767);
            } else if (c.key == "default") {
                oneArg(c);
                defaultValue = text(c, 0, "the default value");
                // Remembered apart from the text, because an empty default is passed on as an
                // empty string while a missing one is passed as null.
                hasDefault = true;
            } else if (c.key == "text") {
                oneArg(c);
                secondText = text(c, 0, "the field's second text");
            } else {
                fail(c.line, "unknown field part \"" + c.key + "\"; expected one of: size, array, key, default, text");
            }
        }
        // A number's size goes without saying.
        bool sized = false;
        // Looks for the statement itself and not for a size of 0, so that a size of 0 given
        // explicitly is kept. A string without a size ends up with 0, which wholeValue takes to
        // mean one single text.
        for (const rc::Node &c : n.children)
            sized = sized || c.key == "size";
        if (!sized)
            size = NumberSize(dataType);
        FIELDREC *f = nullptr;
        if (DbMakeFieldRec(name.c_str(), secondText.c_str(), hasDefault ? defaultValue.c_str() : nullptr, dataType,
                           static_cast<SHORT>(size), static_cast<SHORT>(array), static_cast<SHORT>(key), &f) != RtnOk)
            fail(n.line, "the field \"" + name + "\" cannot be made");
        return f;
    }

    void type(const rc::Node &n)
    {
        const std::string &name = text(n, 0, "the type's name");
        if (n.args.size() != 1)
            fail(n.line, "expected the type's name alone");
        RECORDTYPEREC *existing = nullptr;
        if (DbFindRecordTypeByName(handle, name.c_str(), &existing) == RtnOk)
            fail(n.line, "the type \"" + name + "\" is already defined");
        std::string secondText;
        RECORDTYPEREC *base = nullptr;
        // The first pass reads everything but the fields, because the record must be made with its
        // base before fields can go in. The parts of a type may therefore stand in any order in
        // the source.
        for (const rc::Node &c : n.children) {
            if (c.key == "text") {
                oneArg(c);
                secondText = text(c, 0, "the type's second text");
            } else if (c.key == "base") {
                oneArg(c);
                const std::string &b = text(c, 0, "the base type's name");
                if (DbFindRecordTypeByName(handle, b.c_str(), &base) != RtnOk)
                    fail(c.line, "the base type \"" + b + "\" is not defined above");
            } else if (c.key != "field") {
                fail(c.line, "unknown type part \"" + c.key + "\"; expected one of: text, base, field");
            }
        }
        RECORDTYPEREC *made = nullptr;
        if (DbMakeRecordTypeRec(name.c_str(), secondText.c_str(), base, &made) != RtnOk)
            fail(n.line, "the type \"" + name + "\" cannot be made");
        // The type is ours, with its fields, until the database takes it.
        std::unique_ptr<RECORDTYPEREC, void (*)(RECORDTYPEREC *)> rt(made, DbFreeRecordTypeRec);
        std::set<std::string> names;
        for (const rc::Node &c : n.children) {
            if (c.key != "field")
                continue;
            const std::string &fieldName = text(c, 0, "the field's name");
            // Compares only the fields written in this type; inherited names are not looked at
            // here.
            if (!names.insert(fieldName).second)
                fail(c.line, "the field \"" + fieldName + "\" is already defined in \"" + name + "\"");
            // The field is ours until the insertion succeeds and belongs to the type afterwards.
            // Without the release below it would be freed twice, once here and once with the type.
            std::unique_ptr<FIELDREC, void (*)(FIELDREC *)> f(field(c), DbFreeFieldRec);
            // The name is already in the set, so the first field gets position 0 and the third
            // gets 2. Positions count the type's own fields only.
            f->position = static_cast<SHORT>(names.size() - 1);
            if (DbInsertFieldPtr(rt->fieldsByPosition, rt->fieldsByName, f.get()) != RtnOk)
                fail(c.line, "the field \"" + fieldName + "\" cannot be added");
            f.release();
        }
        if (DbCreateRecordType(handle, rt.get()) != RtnOk)
            fail(n.line, "the type \"" + name + "\" cannot be stored");
        // The database holds the type from here on, so it must no longer be freed here.
        rt.release();
    }

    void record(const rc::Node &n)
    {
        const std::string &typeName = text(n, 0, "the record's type");
        const std::string &name = text(n, 1, "the record's name");
        if (n.args.size() != 2)
            fail(n.line, "expected the record's type and name");
        RECORDTYPEREC *rt = nullptr;
        if (DbFindRecordTypeByName(handle, typeName.c_str(), &rt) != RtnOk)
            fail(n.line, "the type \"" + typeName + "\" is not defined above");
        // Checked before the record is created, so a bad name leaves nothing behind in the
        // database.
        if (name.empty() || name.size() > static_cast<std::size_t>(DbMaxRecordNameLength))
            fail(n.line, "a record's name has 1 to " + std::to_string(DbMaxRecordNameLength) + " characters");
        LONG recordNumber = 0;
        // The record has to exist before its values can be saved, which is why it is created first
        // and filled afterwards. The record number is not needed further.
        if (DbCreateRecord(handle, typeName.c_str(), name.c_str(), &recordNumber) != RtnOk)
            fail(n.line, "the record \"" + name + "\" cannot be created (is it there twice?)");
        for (const rc::Node &c : n.children) {
            if (c.key != "value")
                fail(c.line, "unknown record part \"" + c.key + "\"; expected value");
            value(rt, name, c);
        }
    }

    void value(RECORDTYPEREC *rt, const std::string &record, const rc::Node &n)
    {
        const std::string &fieldName = text(n, 0, "the field's name");
        SHORT attribute = 0, count = 0;
        FIELDREC *f = nullptr;
        if (DbFindFieldByName(rt, fieldName.c_str(), &attribute, &count, &f) != RtnOk || !f)
            fail(n.line, "the type \"" + std::string(rt->name) + "\" has no field \"" + fieldName + "\"");
        Kind kind = kindOf(f);
        std::vector<std::string> elements;
        // Argument 0 is the field's name, so the elements start at 1.
        for (std::size_t i = 1; i < n.args.size(); ++i) {
            const rc::Arg &a = n.args[i];
            bool ok = kind == Kind::Text ? a.kind == rc::Arg::Text
                      : kind == Kind::Whole ? a.kind == rc::Arg::Number
                                            : a.kind == rc::Arg::Number || a.kind == rc::Arg::Word;
            // Fails by itself when the argument is no whole number or is out of range for the
            // field: 40000 is refused for a short and accepted for a long.
            if (kind == Kind::Whole)
                number(a, n.line, f->dataType == DbFieldShort ? -32768 : INT32_MIN,
                       f->dataType == DbFieldShort ? 32767 : INT32_MAX);
            // Words are allowed for doubles because of nan, inf and -inf, which strtod
            // understands. Any other word leaves characters unread and is refused.
            if (kind == Kind::Double) {
                char *end = nullptr;
                std::strtod(a.text.c_str(), &end);
                ok = ok && end && !*end;
            }
            if (!ok)
                fail(n.line, "the value " + rc::PrintArg(a) + " does not fit the " +
                                 (dataTypeName(f->dataType) ? dataTypeName(f->dataType) : "?") + " field \"" +
                                 fieldName + "\"");
            // Elements stay texts whatever the field's type, and both ways of saving below hand
            // them over as strings.
            elements.push_back(a.text);
        }
        RtnStatus status;
        if (wholeValue(f)) {
            if (elements.size() != 1)
                fail(n.line, "the field \"" + fieldName + "\" holds one text");
            const char *t = elements[0].c_str();
            status = DbSaveValue(handle, rt->name, record.c_str(), f->name, 0, DataTstring, &t);
        } else {
            // Room is asked for at least one entry, even when the statement has no elements and
            // the list stays empty.
            void *list = MemListMalloc(DataTstring, static_cast<MemIndex>(std::max<std::size_t>(elements.size(), 1)),
                                       sizeof(String));
            for (const std::string &e : elements) {
                // Each entry needs a copy of its own, because MemListFreeFree frees the strings
                // together with the list, and those inside the elements vector are not ours to
                // free that way.
                String copy = MemStrDup(e.c_str());
                MemListInsert(&list, MemListMaxEntries, &copy);
            }
            status = DbSaveValueArray(handle, rt->name, record.c_str(), f->name, list);
            // Freed before the status is checked, since fail throws and would otherwise leave the
            // list behind.
            MemListFreeFree(list);
        }
        if (status != RtnOk)
            fail(n.line, "the value of the field \"" + fieldName + "\" cannot be stored");
    }
};

}  // namespace

// The whole source is parsed before the first statement is carried out, so a syntax error changes
// nothing in the database. An error in a later statement returns false with the earlier ones
// already stored. Only SourceError is caught; other exceptions pass to the caller.
bool LoadDatabase(SHORT handle, const std::string &text, const std::string &file, std::string *error)
{
    try {
        std::vector<rc::Node> nodes = rc::ParseSource(text, file);
        Loader loader{handle, file};
        // Statements run in the order of the file, so a type must stand above the types derived
        // from it and above its records, unless the database already has it.
        for (const rc::Node &n : nodes) {
            if (n.key == "type")
                loader.type(n);
            else if (n.key == "record")
                loader.record(n);
            else
                loader.fail(n.line, "unknown statement \"" + n.key + "\"; expected type or record");
        }
        return true;
    } catch (const rc::SourceError &e) {
        *error = e.text();
        return false;
    }
}

}  // namespace dbtext
