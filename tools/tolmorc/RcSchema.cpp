// RcSchema.cpp: the field tables of every resource record, read from and written to
// source statements.
//
// A record's statement holds one child statement per field that is set, in table order.
// Reading takes the fields in table order too, so a field that another depends on (an
// item's class, a list column's coltype) is always known first. Names of enumeration
// values and flags come from the framework's name tables; numbers are accepted wherever a
// name is, so every stored value can be written.
#include "RcSchema.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>

#include "MEMPRO.h"
#include "RESDESC.h"
#include "RES_PRO.h"
#include "TOLMOTBL.h"
#ifdef TOLMORC_HAVE_RED
#include "RED.h"
#endif

namespace rc {
namespace {

// Modes of the expression texts: a condition, or assignments.
constexpr SHORT kConditionMode = 1;
// The mode goes to REdParseExpr and also steers parseExpr: a condition takes exactly one text,
// while assignments may have several, one section each.
constexpr SHORT kAssignmentMode = 2;

// ==== Errors ===========================================================================================

struct In {
    // A reference, so an In must not outlive the string it was made from. BuildObjects makes one
    // per call and hands it down through the parsers, so that an error deep in a block can still
    // name its source.
    const std::string &file;
};

// The exception unwinds through the catch blocks of the record parsers, which free the record they
// were filling and rethrow, up to BuildObjects, which frees the finished objects. A parser must
// therefore have its memory attached to a record before it calls anything that can fail.
[[noreturn]] void fail(const In &in, int line, const std::string &message) { throw SourceError{in.file, line, message}; }

// ==== Names ============================================================================================

struct NameRow {
    std::string name;
    long long value;
};
using Names = std::vector<NameRow>;

// The rows end at a null or empty name. The prefix length is handed to DbgSkipPrefix for each
// name, so tables for statement headers can give short words while field values keep the full
// table names.
Names typeNames(const TypeTableEntry *t, std::size_t prefix = 0)
{
    Names n;
    for (; t->name && *t->name; ++t)
        n.push_back({DbgSkipPrefix(t->name, prefix), t->type});
    return n;
}

// The sign has to agree with how the field is read, because nameOf compares 64-bit values. A row
// of 0xFFFFFFFF becomes -1 when signed and 4294967295 otherwise, and a signed field holding -1
// would not find its name in the unsigned form.
Names flagNames(const FlagTableEntry *t, bool asSigned)
{
    Names n;
    for (; t->name && *t->name; ++t)
        n.push_back({t->name, asSigned ? static_cast<long long>(static_cast<std::int32_t>(t->flag)) : static_cast<long long>(t->flag)});
    return n;
}

// Rows are kept only where DbgItemFlagApplies accepts them for the class, so a flag name of
// another class is refused on reading and not chosen on writing. The result depends on the class,
// so it is built per call and not cached like the tables below.
Names itemFlagNames(const ItemFlagTableEntry *t, std::int16_t itemClass)
{
    Names n;
    for (; t->name && *t->name; ++t)
        if (DbgItemFlagApplies(*t, itemClass))
            n.push_back({t->name, t->flag});
    return n;
}

// The table is a local static, built on the first call and kept until the program ends. Field
// tables can thus hold the function's address during start-up without building the names, and the
// character pointers returned by nameOf stay valid.
#define NAMES(fn, expr)                 \
    const Names &fn()                   \
    {                                   \
        static const Names names = expr; \
        return names;                   \
    }
NAMES(helpTypes, typeNames(helpTypeTable))
NAMES(iconTypes, typeNames(iconTypeTable))
NAMES(cursorTypes, flagNames(cursorTypeTable, true))
NAMES(colorNames, flagNames(itmColorTable, true))
NAMES(fontFaces, typeNames(fontFaceTable))
NAMES(fontStyles, flagNames(fontStyleTable, false))
NAMES(fontSizes, flagNames(fontSizeTable, true))
NAMES(wndFlags, flagNames(wndFlagTable, false))
NAMES(dlgFlags, flagNames(dlgFlagTable, false))
NAMES(mnuFlags, flagNames(mnuFlagTable, false))
NAMES(actMsgs, typeNames(actMsgTypeTable))
NAMES(sysMsgs, typeNames(sysMsgTypeTable))
NAMES(sysClasses, typeNames(sysClassTable))
NAMES(handles, typeNames(handleTypeTable))
NAMES(propTypes, typeNames(propTypeTable))
NAMES(colTypes, typeNames(lstColTypeTable))
NAMES(boxTypes, typeNames(msgboxTypeTable))
NAMES(boxSymbols, typeNames(msgboxSymbolTable))
NAMES(boxButtons, typeNames(msgboxButtonTable))
NAMES(vkeys, typeNames(accelVKeyTable))
// Words of the statement headers: the table names without their prefixes.
NAMES(dlgItemClasses, typeNames(dlgItmClassTypeTable, std::strlen("DlgItmClassT")))
NAMES(mnuItemClasses, typeNames(mnuItemClassTypeTable, std::strlen("MnuItmClassT")))
NAMES(actTypes, typeNames(actTypeTable, std::strlen("ActT")))
NAMES(varTypes, typeNames(varTypeTable, std::strlen("VarT")))
// Names without a table of their own.
NAMES(dataTypes, (Names{{"DataTnone", DataTnone},
                        {"DataTstring", DataTstring},
                        {"DataTshort", DataTshort},
                        {"DataTlong", DataTlong},
                        {"DataTfloat", DataTfloat},
                        {"DataTdouble", DataTdouble},
                        {"DataTchar", DataTchar},
                        {"DataTchararray", DataTchararray}}))
NAMES(accelFlags, ([] {
          // Two key flags are listed by hand ahead of the rows of accelFlagTable. flagWords tries
          // rows from the front, so these two are the first to claim their bits.
          Names n{{"KeyFchar", KeyFchar}, {"KeyFvirtual", KeyFvirtual}};
          for (const NameRow &r : flagNames(accelFlagTable, false))
              n.push_back(r);
          return n;
      }()))
NAMES(exprTypes, (Names{{"string", ExprTstring}, {"long", ExprTlong}, {"float", ExprTfloat}, {"header", ExprTheader}, {"op", ExprToperator}}))
#undef NAMES

const char *nameOf(const Names &names, long long value)
{
    // The first row with the value wins. If two names share a value, both can be read but the
    // earlier one is written. A null result tells the callers to write the number instead.
    for (const NameRow &r : names)
        if (r.value == value)
            return r.name.c_str();
    return nullptr;
}

// The comparison is exact, including case. *value is left alone when the name is not found.
bool valueOf(const Names &names, const std::string &name, long long *value)
{
    for (const NameRow &r : names)
        if (r.name == name) {
            *value = r.value;
            return true;
        }
    return false;
}

// ==== Reading arguments ====================================================================================

long long parseNumber(const In &in, const Arg &a)
{
    // The sign is taken off before the base is chosen, so negative hex works: "-0x1F" loses its
    // minus, then its "0x", reads 1F as 31 and returns -31. A bare "0x" is too short for the hex
    // branch, so it is read as decimal, stops at the x and is refused.
    std::string_view t = a.text;
    bool negative = !t.empty() && t[0] == '-';
    if (negative)
        t.remove_prefix(1);
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    unsigned long long v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    // ec catches a text without digits and a value beyond 64 bits; the pointer test catches
    // trailing characters, as in "12ab", where the conversion stops after 12 without an error.
    if (ec != std::errc() || p != t.data() + t.size())
        fail(in, a.line, "expected a whole number, found \"" + a.text + "\"");
    return negative ? -static_cast<long long>(v) : static_cast<long long>(v);
}

// A number, or a name of the table (when one is given).
long long numberArg(const In &in, const Arg &a, const Names *names, long long lo, long long hi, const char *what)
{
    // For a word the look-up happens inside the condition and fills v, so that branch has nothing
    // left to do. A word that is not in the table, or one given where there is no table, falls
    // through to the error. The range test that follows covers named values as well as numbers.
    long long v = 0;
    if (a.kind == Arg::Number) {
        v = parseNumber(in, a);
    } else if (a.kind == Arg::Word && names && valueOf(*names, a.text, &v)) {
    } else {
        fail(in, a.line, std::string("expected ") + what + (names ? " (a number or a name of its table)" : " (a number)") +
                             ", found " + (a.kind == Arg::Word ? "\"" + a.text + "\"" : "a text or list"));
    }
    if (v < lo || v > hi)
        fail(in, a.line, std::string("expected ") + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " +
                             a.text);
    return v;
}

// Callers index n.args straight after this, relying on the exact count. It also refuses a block,
// so braces after a plain field are reported instead of being ignored.
void expectArgs(const In &in, const Node &n, std::size_t count, const char *what)
{
    if (n.args.size() != count)
        fail(in, n.line, "expected \"" + n.key + "\" followed by " + what);
    if (n.block)
        fail(in, n.line, "\"" + n.key + "\" takes no block");
}

std::string textArg(const In &in, const Node &n)
{
    expectArgs(in, n, 1, "one text");
    if (n.args[0].kind != Arg::Text)
        fail(in, n.line, "expected a text after \"" + n.key + "\"");
    return n.args[0].text;
}

// The copy comes from the framework's allocator because the record that receives it is later
// released by the framework's destroy functions and MemFree.
String newText(const std::string &s) { return MemStrDup(s.c_str()); }

// The flags of the arguments: names of the table or numbers, ORed.
ULONG flagArgs(const In &in, const Node &n, const Names &names)
{
    if (n.args.empty())
        fail(in, n.line, "expected flag names or numbers after \"" + n.key + "\"");
    // Names and numbers may be mixed: a name worth 0x2 followed by 0x10 gives 0x12. This is what
    // lets flagWords write bits without a name as a trailing number.
    ULONG flags = 0;
    for (const Arg &a : n.args)
        flags |= static_cast<ULONG>(numberArg(in, a, &names, 0, 0xFFFFFFFFLL, "a flag"));
    return flags;
}

template <class T>
T *newRecord()
{
    // The parsers depend on the memory being zeroed: setText frees the old pointer, parseSub tests
    // for null, and the chains of items end at a null next. A zero also stands for a field the
    // source did not give.
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

// ==== Writing statements ====================================================================================

Node stmt(const std::string &key, std::vector<Arg> args = {})
{
    Node n;
    n.key = key;
    n.args = std::move(args);
    return n;
}

Node blockStmt(const std::string &key, std::vector<Arg> args, std::vector<Node> children)
{
    // block is set even when there are no children, since the readers of items, actions, handlers
    // and sub-records refuse a statement without one.
    Node n = stmt(key, std::move(args));
    n.block = true;
    n.children = std::move(children);
    return n;
}

// The number is the fallback that keeps a value outside the table writable; numberArg accepts both
// forms when the text is read again.
Arg nameOrNumber(const Names &names, long long value)
{
    if (const char *name = nameOf(names, value))
        return WordArg(name);
    return NumberArg(value);
}

std::vector<Arg> flagWords(const Names &names, ULONG flags)
{
    std::vector<Arg> out;
    // rest holds the bits not yet written. With rows worth 1 and 2, the value 0x13 gives the two
    // names and then 0x10, and ORing the three on reading gives 0x13 again.
    ULONG rest = flags;
    for (const NameRow &r : names) {
        ULONG f = static_cast<ULONG>(r.value);
        // A row needs all its bits still in rest, so a name made of several bits is used only if
        // no earlier row took one of them. Zero rows are skipped, as they would match every value.
        if (f != 0 && (rest & f) == f) {
            out.push_back(WordArg(r.name));
            rest &= ~f;
        }
    }
    if (rest)
        out.push_back(HexArg(rest));
    return out;
}

// ==== Field tables ==============================================================================================

// How a number field of a record description reads and writes: a name table (or none),
// whether its value is flags ORed, and what the error messages call it.
struct NumText {
    const char *key;
    // A function instead of a table, so that a row can be made during start-up while the names are
    // built at first use. Null means that the field takes plain numbers.
    const Names &(*names)();
    const char *what;
    // When true, names must not be null: reading and writing flags dereference the table. A field
    // without flag names uses noNames for this.
    bool flags = false;
};

// The largest size_t, which cannot be the offset of a member, so 0 stays usable as a real offset.
constexpr std::size_t kInRecord = static_cast<std::size_t>(-1);

// A row either has parse and dump functions of its own, or is a field of the record's
// description (desc), read and written by its kind.
template <class R>
struct Field {
    std::string key;
    // Allows several statements of this key in one record, as for handlers and items. Without it,
    // parseFields refuses the second one.
    bool repeat;
    bool (*applies)(const R &);  // null: always
    void (*parse)(const In &, const Node &, R &);
    void (*dump)(const R &, std::vector<Node> &);
    // Null in a row with functions of its own. parseFields and dumpFields go through desc when the
    // function is null, so a row needs either both functions or a description. The row keeps only
    // the address, so the description has to outlive it.
    const resdesc::Field *desc = nullptr;
    NumText num{};
    std::size_t via = kInRecord;  // else the offset of the pointer to the record holding desc
};

template <class R>
using Fields = std::span<const Field<R>>;

template <class R>
const Field<R> *findField(std::initializer_list<Fields<R>> tables, const std::string &key)
{
    // The applies condition is ignored here. parseFields uses the search to tell a key that exists
    // nowhere from one that exists but belongs to another kind of record, which gets a different
    // message.
    for (Fields<R> t : tables)
        for (const Field<R> &f : t)
            if (key == f.key)
                return &f;
    return nullptr;
}

template <class R>
std::string fieldList(std::initializer_list<Fields<R>> tables)
{
    std::string out;
    for (Fields<R> t : tables)
        for (const Field<R> &f : t)
            out += (out.empty() ? "" : ", ") + std::string(f.key);
    return out;
}

// The text form of a field holding a record of its own (a variable, a colour...), by its
// kind and sub-record; null functions when it has none.
struct SubCodec {
    void (*parse)(const In &, const Node &, void *member);
    void (*dump)(std::vector<Node> &, const char *key, const void *member);
};
// Declared ahead because parseDescribed and described use it, while its table refers to parsers
// defined further down. described calls it during start-up, before some field tables exist; that
// works because the codecs name those tables inside their function bodies and touch them only when
// run.
SubCodec subCodec(const resdesc::Field &f);

void parseDescribed(const In &in, const Node &n, void *rec, const std::string &key, const resdesc::Field &f,
                    const NumText &num);
void dumpDescribed(const void *rec, const std::string &key, const resdesc::Field &f, const NumText &num,
                   std::vector<Node> &out);

// Reads the children of n in table order. Rows may share a key when they apply to
// different records (a "var" of a check box, of an entry field...): the applicable row
// takes the statement.
template <class R>
void parseFields(const In &in, const Node &n, R &r, std::initializer_list<Fields<R>> tables, const char *what)
{
    // Unknown keys are refused before any field is read, so a misspelt key is reported ahead of
    // errors in the values around it.
    for (const Node &c : n.children)
        if (!findField(tables, c.key))
            fail(in, c.line, "unknown field \"" + c.key + "\" in " + what + "; expected one of: " + fieldList(tables));
    std::vector<bool> used(n.children.size(), false);
    for (Fields<R> t : tables)
        for (const Field<R> &f : t) {
            // The condition is tested when its row is reached, with the earlier rows already
            // stored. A list column's "coltype" is therefore known before the rows of its source
            // are asked, wherever it stands in the block.
            if (f.applies && !f.applies(r))
                continue;
            const Node *first = nullptr;
            for (std::size_t k = 0; k < n.children.size(); ++k) {
                const Node &c = n.children[k];
                // A statement taken by an earlier row with the same key is passed over, so two
                // applicable rows cannot both read it.
                if (c.key != f.key || used[k])
                    continue;
                // first is kept per row, so this finds a second statement for the same row. Rows
                // marked repeat go on and take their statements in source order.
                if (first && !f.repeat)
                    fail(in, c.line, "field \"" + c.key + "\" given twice (first on line " + std::to_string(first->line) + ")");
                first = &c;
                used[k] = true;
                // A row without a parse function reads by its description. If via is set, the
                // description belongs to a record reached through a pointer stored at that offset,
                // and the row's condition has to ensure that this pointer is not null.
                if (f.parse)
                    f.parse(in, c, r);
                else
                    parseDescribed(in, c, f.via == kInRecord ? &r : resdesc::Get<void *>(&r, f.via), f.key, *f.desc, f.num);
            }
        }
    // What is left has a key known to the tables but no applicable row took it, such as "coltype"
    // in a push button.
    for (std::size_t k = 0; k < n.children.size(); ++k)
        if (!used[k])
            fail(in, n.children[k].line, "field \"" + n.children[k].key + "\" does not belong to this " + what);
}

template <class R>
std::vector<Node> dumpFields(const R &r, std::initializer_list<Fields<R>> tables)
{
    // Rows are tested against the record itself, so rows sharing a key write only the one that
    // applies. A row reached through via is not dereferenced unless its condition holds.
    std::vector<Node> out;
    for (Fields<R> t : tables)
        for (const Field<R> &f : t)
            if (f.applies && !f.applies(r))
                continue;
            else if (f.dump)
                f.dump(r, out);
            else
                dumpDescribed(f.via == kInRecord ? &r : resdesc::Get<const void *>(&r, f.via), f.key, *f.desc, f.num, out);
    return out;
}

void setText(const In &in, const Node &n, String &field)
{
    // The new text is read before the old one is freed. If the statement is refused, the field
    // still holds a valid pointer for the record's destroy function.
    std::string t = textArg(in, n);
    MemFree(field);
    field = newText(t);
}

void dumpText(std::vector<Node> &out, const char *key, const char *value)
{
    // Null writes nothing, while an empty text is written as such, so the two remain different
    // after reading back.
    if (value)
        out.push_back(stmt(key, {TextArg(value)}));
}

template <class T>
void setInt(const In &in, const Node &n, T &field, const Names *names, const char *what)
{
    using I = typename resdesc::IntOf<T>::type;
    // The limits come from the integer type behind the field, so a signed 16-bit field takes
    // -32768 to 32767 and anything wider is reported instead of being cut by the casts.
    expectArgs(in, n, 1, what);
    long long lo = static_cast<long long>(std::numeric_limits<I>::min());
    long long hi = static_cast<long long>(std::numeric_limits<I>::max());
    field = static_cast<T>(static_cast<I>(numberArg(in, n.args[0], names, lo, hi, what)));
}

template <class T>
void dumpInt(std::vector<Node> &out, const char *key, T value, const Names *names)
{
    // Zero is left out because a new record starts zeroed, so a missing statement reads back as
    // the same value. Pairs and flags follow the same rule.
    if (value != 0)
        out.push_back(stmt(key, {names ? nameOrNumber(*names, value) : NumberArg(value)}));
}

void setPair(const In &in, const Node &n, std::int16_t &a, std::int16_t &b)
{
    expectArgs(in, n, 2, "two numbers");
    a = static_cast<std::int16_t>(numberArg(in, n.args[0], nullptr, -32768, 32767, "a 16-bit number"));
    b = static_cast<std::int16_t>(numberArg(in, n.args[1], nullptr, -32768, 32767, "a 16-bit number"));
}

void dumpPair(std::vector<Node> &out, const char *key, std::int16_t a, std::int16_t b)
{
    // One value that is not zero is enough to write both, so a position of 0, 10 keeps its zero
    // and setPair finds the two numbers it demands.
    if (a || b)
        out.push_back(stmt(key, {NumberArg(a), NumberArg(b)}));
}


void dumpFlags(std::vector<Node> &out, const char *key, ULONG value, const Names &names)
{
    if (value)
        out.push_back(stmt(key, flagWords(names, value)));
}

void setTextList(const In &in, const Node &n, String *&list)
{
    if (n.block)
        fail(in, n.line, "\"" + n.key + "\" takes no block");
    // A second statement would overwrite the pointer and lose the first list, so it is refused
    // even when the caller's table allows it.
    if (list)
        fail(in, n.line, "\"" + n.key + "\" given twice");
    if (n.args.empty())
        fail(in, n.line, "expected texts after \"" + n.key + "\"");
    // The list is stored in the record's field before it is filled, and texts are added one at a
    // time. MemListMaxEntries as the position appends, which keeps source order, and the list is
    // passed by address so that an insertion may replace it.
    list = static_cast<String *>(MemListMalloc(DataTstring, static_cast<MemIndex>(n.args.size()), 0));
    for (const Arg &a : n.args) {
        if (a.kind != Arg::Text)
            fail(in, a.line, "expected only texts after \"" + n.key + "\"");
        String t = newText(a.text);
        MemListInsert(&list, MemListMaxEntries, &t);
    }
}

void dumpTextList(std::vector<Node> &out, const char *key, const String *list)
{
    if (MemListCount(list) == 0)
        return;
    std::vector<Arg> args;
    // A null entry is written as an empty text so that the entries after it keep their positions.
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        args.push_back(TextArg(list[i] ? list[i] : ""));
    out.push_back(stmt(key, std::move(args)));
}

// ---- Fields of the record descriptions ----

long long numberRangeLo(const resdesc::Field &f)
{
    // Together with numberRangeHi this gives the range a described number may have. A signed I16
    // field runs from -32768 to 32767 and an unsigned one from 0 to 65535; the other number kind
    // uses the 32-bit limits in the same way.
    if (!f.isSigned)
        return 0;
    return f.kind == resdesc::Kind::I16 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
}
long long numberRangeHi(const resdesc::Field &f)
{
    if (f.kind == resdesc::Kind::I16)
        return f.isSigned ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::uint16_t>::max();
    return f.isSigned ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::uint32_t>::max();
}
long long getNumber(const void *rec, const resdesc::Field &f)
{
    // Widened one by one: the two branches of a conditional would meet in an unsigned type.
    if (f.kind == resdesc::Kind::I16) {
        if (f.isSigned)
            return resdesc::Get<std::int16_t>(rec, f.member);
        return resdesc::Get<std::uint16_t>(rec, f.member);
    }
    if (f.isSigned)
        return resdesc::Get<std::int32_t>(rec, f.member);
    return resdesc::Get<std::uint32_t>(rec, f.member);
}
void setNumber(void *rec, const resdesc::Field &f, long long v)
{
    // The value is stored as an unsigned number of the field's width, whatever its sign. -1 in an
    // I16 field becomes 0xFFFF, and getNumber reads it back as -1 when the field is signed and as
    // 65535 when it is not. The caller has already checked the range.
    if (f.kind == resdesc::Kind::I16)
        resdesc::Set(rec, f.member, static_cast<std::uint16_t>(v));
    else
        resdesc::Set(rec, f.member, static_cast<std::uint32_t>(v));
}

void parseDescribed(const In &in, const Node &n, void *rec, const std::string &, const resdesc::Field &f,
                    const NumText &num)
{
    const Names *names = num.names ? &num.names() : nullptr;
    if (f.kind == resdesc::Kind::Text) {
        // The pointer is copied out, replaced and stored back. setText throws before it frees
        // anything, so after a refused statement the record still holds its old, valid pointer.
        String text = resdesc::Get<String>(rec, f.member);
        setText(in, n, text);
        resdesc::Set(rec, f.member, text);
    } else if (f.kind == resdesc::Kind::TextList) {
        // Built in the record's own field, so that a list refused half way is freed with the record.
        setTextList(in, n, *static_cast<String **>(resdesc::At(rec, f.member)));
    } else if (f.kind != resdesc::Kind::I16 && f.kind != resdesc::Kind::I32) {
        // The parse function is used without a null test because described has already refused, at
        // start-up, a field whose kind has no codec.
        subCodec(f).parse(in, n, resdesc::At(rec, f.member));
    } else if (num.flags) {
        setNumber(rec, f, flagArgs(in, n, *names));
    } else {
        expectArgs(in, n, 1, num.what);
        setNumber(rec, f, numberArg(in, n.args[0], names, numberRangeLo(f), numberRangeHi(f), num.what));
    }
}

void dumpDescribed(const void *rec, const std::string &key, const resdesc::Field &f, const NumText &num,
                   std::vector<Node> &out)
{
    const Names *names = num.names ? &num.names() : nullptr;
    // The tests follow the same order as in parseDescribed. A kind added to one has to be added to
    // the other, or text written by the program could not be read back.
    if (f.kind == resdesc::Kind::Text)
        dumpText(out, key.c_str(), resdesc::Get<const char *>(rec, f.member));
    else if (f.kind == resdesc::Kind::TextList)
        dumpTextList(out, key.c_str(), resdesc::Get<const String *>(rec, f.member));
    else if (f.kind != resdesc::Kind::I16 && f.kind != resdesc::Kind::I32)
        subCodec(f).dump(out, key.c_str(), resdesc::At(rec, f.member));
    else if (num.flags)
        dumpFlags(out, key.c_str(), static_cast<ULONG>(getNumber(rec, f)), *names);
    else
        dumpInt(out, key.c_str(), getNumber(rec, f), names);
}

// A field's key in the text: its member's name in lower case, unless the description
// gives another.
std::string textKey(const resdesc::Field &f)
{
    if (f.key)
        return f.key;
    std::string_view name = f.name;
    // Only the part after the last dot counts, so a member named "u.listColumn.colType" has the
    // key "coltype". The case is changed for the ASCII letters alone, which keeps the keys
    // independent of the locale.
    if (std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);
    std::string key(name);
    for (char &c : key)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return key;
}

// The text rows of a record's fields, in their order or in the order of the keys given:
// texts, lists and sub-records as their kinds say, numbers by their entry of nums, and
// what the description cannot say plainly by the rows of own, which take the place of the
// field of their key, or when an order is given may be rows the record has no field for
// (a pair of numbers, the handlers). Fields of the skipped keys are written elsewhere (in
// the statement's header, or by a row of their own). applies and via are those of every
// row made. A field left without a
// text form is a fault of this file, found when tolmorc starts.
template <class R>
std::vector<Field<R>> described(std::span<const resdesc::Field> fields, std::initializer_list<NumText> nums,
                                std::initializer_list<Field<R>> own = {}, std::initializer_list<const char *> order = {},
                                bool (*applies)(const R &) = nullptr, std::size_t via = kInRecord,
                                std::initializer_list<const char *> skip = {})
{
    std::vector<Field<R>> rows;
    std::size_t ownUsed = 0;
    for (const resdesc::Field &f : fields) {
        std::string key = textKey(f);
        // Skipping comes before the search for an own row. Thus "actionons" can be skipped while
        // the handlers come in as a row of their own under the key "on".
        if (std::find(skip.begin(), skip.end(), key) != skip.end())
            continue;
        const Field<R> *mine = nullptr;
        for (const Field<R> &o : own)
            if (o.key == key)
                mine = &o;
        // The own row is taken as it stands, including its condition; the applies and via
        // arguments go only to rows built from the description.
        if (mine) {
            rows.push_back(*mine);
            ++ownUsed;
            continue;
        }
        // Both functions stay null, which sends the row through parseDescribed and dumpDescribed.
        // The address of f is kept, so the span has to refer to a description that lives on, not
        // to a temporary one.
        Field<R> row{key, false, applies, nullptr, nullptr, &f, {}, via};
        if (f.kind == resdesc::Kind::I16 || f.kind == resdesc::Kind::I32) {
            const NumText *num = nullptr;
            for (const NumText &t : nums)
                if (key == t.key)
                    num = &t;
            // A number field added to a description needs an entry in nums, even one without a
            // name table, because its messages need to say what was expected.
            if (!num)
                throw std::logic_error("no text form for the number \"" + key + "\"");
            row.num = *num;
        } else if (f.kind != resdesc::Kind::Text && f.kind != resdesc::Kind::TextList && !subCodec(f).parse) {
            throw std::logic_error("no text form for the field \"" + key + "\"");
        }
        rows.push_back(std::move(row));
    }
    // Some own rows matched no field of the description. Without an order there is no place to put
    // them, so this is an error; with one they are appended here and moved to their place below.
    if (ownUsed != own.size()) {
        if (order.size() == 0)
            throw std::logic_error("a row of its own names no field of the record");
        for (const Field<R> &o : own)
            if (std::none_of(rows.begin(), rows.end(), [&](const Field<R> &r) { return r.key == o.key; }))
                rows.push_back(o);
    }
    if (order.size() != 0) {
        // This first count finds a row that the order forgot; the count after sorting finds a key
        // that matched no row. The menu table, for example, orders seven keys, of which "on" and
        // "item" come from own. A field added to a description must therefore also be named in the
        // order or in skip.
        if (order.size() != rows.size())
            throw std::logic_error("the text order does not name every field");
        std::vector<Field<R>> ordered;
        for (const char *key : order)
            for (const Field<R> &r : rows)
                if (r.key == key)
                    ordered.push_back(r);
        if (ordered.size() != rows.size())
            throw std::logic_error("the text order names a field the record lacks");
        rows = std::move(ordered);
    }
    return rows;
}
template <class R>
std::vector<Field<R>> described(const resdesc::Desc &d, std::initializer_list<NumText> nums,
                                std::initializer_list<Field<R>> own = {})
{
    return described<R>(d.fields, nums, own);
}

// The rows of several tables, in order.
template <class R>
std::vector<Field<R>> join(std::initializer_list<std::vector<Field<R>>> parts)
{
    // The order of the parts becomes the reading order, so a part whose conditions depend on a
    // field must follow the part that holds it.
    std::vector<Field<R>> rows;
    for (const std::vector<Field<R>> &p : parts)
        rows.insert(rows.end(), p.begin(), p.end());
    return rows;
}

// The field makers. EXPR names the field inside the record r.
#define F_INT(R, KEY, EXPR, NAMES, WHAT)                                                          \
    Field<R>                                                                                      \
    {                                                                                             \
        KEY, false, nullptr, [](const In &in, const Node &n, R &r) { setInt(in, n, r.EXPR, NAMES, WHAT); }, \
            [](const R &r, std::vector<Node> &out) { dumpInt(out, KEY, r.EXPR, NAMES); }          \
    }
// The lambdas capture nothing, because a row stores plain function pointers. The two members are
// fixed by the macro's arguments, and the pair has no single field in the description to refer to.
#define F_PAIR(R, KEY, A, B)                                                                   \
    Field<R>                                                                                   \
    {                                                                                          \
        KEY, false, nullptr, [](const In &in, const Node &n, R &r) { setPair(in, n, r.A, r.B); }, \
            [](const R &r, std::vector<Node> &out) { dumpPair(out, KEY, r.A, r.B); }          \
    }
// A field with parse and dump functions of its own, taking the field's place.
#define F_WITH(R, KEY, EXPR, PARSE, DUMP)                                                  \
    Field<R>                                                                               \
    {                                                                                      \
        KEY, false, nullptr, [](const In &in, const Node &n, R &r) { PARSE(in, n, r.EXPR); }, \
            [](const R &r, std::vector<Node> &out) { DUMP(out, KEY, r.EXPR); }             \
    }

// Sub-records held through a pointer, read and written as a block of their own fields.
template <class S>
void parseSub(const In &in, const Node &n, S *&field, Fields<S> fields, const char *what)
{
    if (!n.args.empty() || !n.block)
        fail(in, n.line, "expected \"" + n.key + " {\" and the fields of the " + what);
    // The new record is put into the owner's field before its contents are read, so an error
    // inside the block frees it with the owner. An existing record is filled in place, which is
    // how the inline variants use this function.
    if (!field)
        field = newRecord<S>();
    parseFields(in, n, *field, {fields}, what);
}

template <class S>
void dumpSub(std::vector<Node> &out, const char *key, const S *field, Fields<S> fields)
{
    // A record without any set field still gives an empty block, so reading it back makes a record
    // again and not a null pointer.
    if (field)
        out.push_back(blockStmt(key, {}, dumpFields(*field, {fields})));
}

// ==== Parts ===============================================================================================

const auto kHelpFields = described<HELPIDREC>(resdesc::kHelp, {{"type", helpTypes, "a help type"}});

// The pointer is passed by reference, so a missing help record is created in its owner's field.
// The checks on the statement's shape are those of parseSub.
void parseHelp(const In &in, const Node &n, HELPIDREC *&h) { parseSub<HELPIDREC>(in, n, h, kHelpFields, "help reference"); }
// Loaded templates always carry a help reference; an empty one is not written.
void dumpHelp(std::vector<Node> &out, const char *key, const HELPIDREC *h)
{
    if (h && (h->file || h->name || h->type))
        dumpSub<HELPIDREC>(out, key, h, kHelpFields);
}
void parseInlineHelp(const In &in, const Node &n, HELPIDREC &h)
{
    // parseSub takes a pointer it may fill. This local one already points at the embedded record,
    // so nothing is allocated and the fields are written straight into h.
    HELPIDREC *p = &h;
    parseSub<HELPIDREC>(in, n, p, kHelpFields, "help reference");
}
// The address of an embedded record is never null, so the test for an empty help reference in
// dumpHelp is what keeps an unused one out of the text.
void dumpInlineHelp(std::vector<Node> &out, const char *key, const HELPIDREC &h) { dumpHelp(out, key, &h); }

const auto kBitmapFields = described<BITMAPIDREC>(resdesc::kBitmap, {});
void parseInlineBitmap(const In &in, const Node &n, BITMAPIDREC &b)
{
    BITMAPIDREC *p = &b;
    parseSub<BITMAPIDREC>(in, n, p, kBitmapFields, "bitmap");
}
void dumpInlineBitmap(std::vector<Node> &out, const char *key, const BITMAPIDREC &b)
{
    // An embedded bitmap exists in every record of its type, so its contents decide whether it was
    // set.
    if (b.value || b.name)
        dumpSub<BITMAPIDREC>(out, key, &b, kBitmapFields);
}

const Field<BITMAP3STATEREC> kBitmapsFields[] = {
    F_WITH(BITMAP3STATEREC, "normal", normal, parseInlineBitmap, dumpInlineBitmap),
    F_WITH(BITMAP3STATEREC, "select", select, parseInlineBitmap, dumpInlineBitmap),
    F_WITH(BITMAP3STATEREC, "disable", disable, parseInlineBitmap, dumpInlineBitmap),
};

const auto kIconFields = described<ICONREC>(resdesc::kIcon, {{"type", iconTypes, "an icon type"}});

const auto kCursorFields = described<CURSORREC>(resdesc::kCursor, {{"type", cursorTypes, "a pointer type"}});

// Colour values read as names of the colour table or numbers and are written as names, or
// in hex when the table has none.
std::int32_t colorValue(const In &in, const Arg &a)
{
    // The range joins the signed and the unsigned 32-bit range, so -1 and 0xFFFFFFFF are both
    // accepted and store the same bits.
    return static_cast<std::int32_t>(numberArg(in, a, &colorNames(), INT32_MIN, 0xFFFFFFFFLL, "a colour"));
}
Arg colorArg(std::int32_t rgb)
{
    // The unsigned cast keeps a negative value to eight hex digits: -2 is written as 0xFFFFFFFE,
    // which colorValue turns back into -2.
    if (const char *name = nameOf(colorNames(), rgb))
        return WordArg(name);
    return HexArg(static_cast<std::uint32_t>(rgb));
}
void parseRgb(const In &in, const Node &n, std::int32_t &rgb)
{
    expectArgs(in, n, 1, "a colour");
    rgb = colorValue(in, n.args[0]);
}
void dumpRgb(std::vector<Node> &out, const char *key, std::int32_t rgb)
{
    if (rgb)
        out.push_back(stmt(key, {colorArg(rgb)}));
}

// The value reads as a name of the colour table or a number and is written in hex when
// the table has no name for it: unlike other numbers, so it keeps a row of its own.
const auto kColorFields = described<COLORREC>(resdesc::kColor, {}, {F_WITH(COLORREC, "rgb", rgb, parseRgb, dumpRgb)});
// A colour is written "fgcolor ColorTred" (or a number) when only its value is set.
void parseColor(const In &in, const Node &n, COLORREC *&c)
{
    // The short form below assigns a new record without looking at the old one, so a second
    // statement would lose the first record.
    if (c)
        fail(in, n.line, "\"" + n.key + "\" given twice");
    if (!n.block) {
        expectArgs(in, n, 1, "a colour value or a block of colour fields");
        // The record is attached before its value is read, so a refused colour does not leak it.
        c = newRecord<COLORREC>();
        c->rgb = colorValue(in, n.args[0]);
        return;
    }
    parseSub<COLORREC>(in, n, c, kColorFields, "colour");
}
void dumpColor(std::vector<Node> &out, const char *key, const COLORREC *c)
{
    if (!c)
        return;
    // The short form has room for one value, so it is used when the other four fields are zero. It
    // is written even for an rgb of 0, because the statement also records that the colour exists.
    if (!c->red && !c->blue && !c->green && !c->color)
        out.push_back(stmt(key, {colorArg(c->rgb)}));
    else
        dumpSub<COLORREC>(out, key, c, kColorFields);
}

// The style is a set of flags and may list several names; the face and the size are single values
// and take one argument each.
const auto kFontFields = described<FONTREC>(resdesc::kFont, {{"facetype", fontFaces, "a font face"},
                                                               {"style", fontStyles, "font styles", true},
                                                               {"size", fontSizes, "a font size"}});

const auto kTimeFields = described<TIMEVALUEREC>(resdesc::kTimeValue, {});

// ==== Targets =================================================================================================

// A target id is written as word-value pairs: "handle N", "name T", "value T", "literal T"
// for the usual forms, "string T" and "status N" for any other combination.
void parseIdPairs(const In &in, const std::vector<Arg> &args, int line, TARGETIDREC &id)
{
    if (args.empty() || args.size() % 2)
        fail(in, line, "expected pairs of \"handle N\", \"name T\", \"value T\", \"literal T\", \"string T\" or \"status N\"");
    // flags collects what the words imply, and statusGiven tells at the end whether an explicit
    // status replaces it. That decision waits until the last pair, so the place of "status" among
    // the pairs does not matter.
    bool statusGiven = false;
    TargetFlags flags = 0;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const Arg &w = args[i], &v = args[i + 1];
        if (w.kind != Arg::Word)
            fail(in, w.line, "expected handle, name, value, literal, string or status");
        if (w.text == "handle") {
            id.handle = static_cast<HandleType>(numberArg(in, v, &handles(), -32768, 32767, "a handle"));
            flags |= TargetFhandle;
        } else if (w.text == "status") {
            id.status = static_cast<TargetFlags>(numberArg(in, v, nullptr, 0, 0xFFFFFFFFLL, "a status"));
            statusGiven = true;
        } else if (w.text == "name" || w.text == "value" || w.text == "literal" || w.text == "string") {
            if (v.kind != Arg::Text)
                fail(in, v.line, "expected a text after \"" + w.text + "\"");
            // A target id has one text, so a later text word replaces an earlier one, and the old
            // copy is freed first. The flags of both words stay set.
            MemFree(id.string);
            id.string = newText(v.text);
            flags |= w.text == "name" ? TargetFname : w.text == "value" ? TargetFvalue : w.text == "literal" ? TargetFliteral : 0;
        } else {
            fail(in, w.line, "expected handle, name, value, literal, string or status, found \"" + w.text + "\"");
        }
    }
    // An explicit status is stored exactly and the collected flags are dropped. "name T status 0"
    // thus gives a text with status 0, which the words alone could not express.
    if (!statusGiven)
        id.status = flags;
}

std::vector<Arg> idPairs(const TARGETIDREC &id)
{
    struct Form {
        TargetFlags status;
        const char *word;
    };
    static const Form forms[] = {{TargetFname, "name"}, {TargetFvalue, "value"}, {TargetFliteral, "literal"}};
    // The short forms are used when their words alone lead parseIdPairs to the same status. A
    // handle may not come with a text, and a text may not come with a handle, since the short form
    // would drop the other one.
    if (id.status == TargetFhandle && !id.string)
        return {WordArg("handle"), nameOrNumber(handles(), id.handle)};
    for (const Form &f : forms)
        if (id.status == f.status && id.handle == 0 && id.string)
            return {WordArg(f.word), TextArg(id.string)};
    // The general form writes the text as "string", which implies no flag, and ends with the
    // status as stored. An id with both a handle and a text becomes "string T handle N status
    // 0x...", and the status overrides the flag implied by "handle".
    std::vector<Arg> out;
    if (id.string) {
        out.push_back(WordArg("string"));
        out.push_back(TextArg(id.string));
    }
    if (id.handle) {
        out.push_back(WordArg("handle"));
        out.push_back(nameOrNumber(handles(), id.handle));
    }
    out.push_back(WordArg("status"));
    out.push_back(HexArg(id.status));
    return out;
}

// A status by itself counts as content, so such an id is still written.
bool idEmpty(const TARGETIDREC &id) { return !id.string && !id.handle && !id.status; }

void parseId(const In &in, const Node &n, TARGETIDREC &id)
{
    if (n.block)
        fail(in, n.line, "\"" + n.key + "\" takes no block");
    parseIdPairs(in, n.args, n.line, id);
}
void dumpId(std::vector<Node> &out, const char *key, const TARGETIDREC &id)
{
    if (!idEmpty(id))
        out.push_back(stmt(key, idPairs(id)));
}

void parseIds(const In &in, const Node &n, TARGETIDREC *&ids)
{
    if (!n.args.empty() || !n.block || n.children.empty())
        fail(in, n.line, "expected \"objects {\" and one target id per line");
    if (ids)
        fail(in, n.line, "\"objects\" given twice");
    // The list goes into the target before it is filled, so an error in a later line frees the
    // earlier ids with the record.
    ids = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(n.children.size()), sizeof(TARGETIDREC)));
    for (const Node &c : n.children) {
        if (c.block)
            fail(in, c.line, "a target id takes no block");
        // In the list, the first word of a line was parsed as a statement key. It is put back in
        // front as a word, with its line number for the messages, so that parseIdPairs sees
        // complete pairs: the key "name" with one argument becomes the pair of "name" and its
        // text.
        std::vector<Arg> args = c.args;
        Arg key = WordArg(c.key);
        key.line = c.line;
        args.insert(args.begin(), key);
        TARGETIDREC id{};
        // An empty id is inserted first and then filled inside the list. A text read before an
        // error thus already belongs to the list. The element is looked up after the insertion
        // because that call may have moved the list.
        MemListInsert(&ids, MemListMaxEntries, &id);
        parseIdPairs(in, args, c.line, ids[MemListCount(ids) - 1]);
    }
}
void dumpIds(std::vector<Node> &out, const char *key, const TARGETIDREC *ids)
{
    if (MemListCount(ids) == 0)
        return;
    std::vector<Node> children;
    for (MemIndex i = 0; i < MemListCount(ids); ++i) {
        std::vector<Arg> pairs = idPairs(ids[i]);
        // The reverse of the reading in parseIds: the first word becomes the key and the rest its
        // arguments. idPairs returns at least two arguments, so the first one can be taken without
        // a test.
        Node c = stmt(pairs[0].text, std::vector<Arg>(pairs.begin() + 1, pairs.end()));
        children.push_back(c);
    }
    out.push_back(blockStmt(key, {}, std::move(children)));
}

const Field<TARGETOBJECTREC> kTargetFields[] = {
    F_WITH(TARGETOBJECTREC, "app", appId, parseId, dumpId),
    F_WITH(TARGETOBJECTREC, "window", windowId, parseId, dumpId),
    F_WITH(TARGETOBJECTREC, "object", objectId, parseId, dumpId),
    F_WITH(TARGETOBJECTREC, "objects", objectIds, parseIds, dumpIds),
    F_WITH(TARGETOBJECTREC, "subclass", subclass, parseId, dumpId),
    F_INT(TARGETOBJECTREC, "sysclass", sysclass, &sysClasses(), "a system class"),
};
void parseTarget(const In &in, const Node &n, TARGETOBJECTREC *&t)
{
    parseSub<TARGETOBJECTREC>(in, n, t, kTargetFields, "target");
    // This is tested after the whole block was read, since the two statements may come in either
    // order. The target already belongs to its owner and is freed with it.
    if (t->objectIds && !idEmpty(t->objectId))
        fail(in, n.line, "a target names either one \"object\" or a list of \"objects\"");
}
void dumpTarget(std::vector<Node> &out, const char *key, const TARGETOBJECTREC *t) { dumpSub<TARGETOBJECTREC>(out, key, t, kTargetFields); }

// ==== Variables ================================================================================================

const auto kGuiPartFields = described<GUIVARREC>(resdesc::kGuiPart, {});
const auto kCPartFields = described<CVARREC>(resdesc::kCPart, {});
const auto kDbPartFields = described<DBVARREC>(resdesc::kDbPart, {});
// A target is a record of id pairs and an id list, written in a form of its own.
const auto kPropPartFields = described<PROPVARREC>(resdesc::kPropPart, {{"type", propTypes, "a property"}},
                                                   {F_WITH(PROPVARREC, "target", object, parseTarget, dumpTarget)});
const auto kProfilePartFields = described<PROFILEVARREC>(resdesc::kProfilePart, {});
const auto kUserPartFields = described<USERVARREC>(resdesc::kUserPart, {});
const auto kDdePartFields = described<DDEVARREC>(resdesc::kDdePart, {});


bool isKind(const VARREC &v, VarType t) { return v.vtype == t; }
// The keys "lo" and "hi" serve several kinds, so the condition picks the row by vtype. parseVar
// stores the kind before it reads the fields; without that, the rows would test a zeroed record.
#define KIND_FIELD(KEY, KIND, EXPR, TYPE, FIELDS)                                                               \
    Field<VARREC>                                                                                               \
    {                                                                                                           \
        KEY, false, [](const VARREC &v) { return isKind(v, KIND); },                                           \
            [](const In &in, const Node &n, VARREC &v) { parseSub<TYPE>(in, n, v.EXPR, FIELDS, "variable part"); }, \
            [](const VARREC &v, std::vector<Node> &out) { dumpSub<TYPE>(out, KEY, v.EXPR, FIELDS); }          \
    }

// The flags of a variable have no names, but flag fields need a table. With this empty one,
// flagArgs accepts numbers only and flagWords writes the whole value as one hex number.
const Names &noNames()
{
    static const Names none;
    return none;
}

// The kind is the statement's header; the parts of each kind are blocks of their own.
const std::vector<Field<VARREC>> kVarFields = join<VARREC>({
    described<VARREC>(resdesc::kVar.fields, {{"flags", noNames, nullptr, true}}, {}, {}, nullptr, kInRecord, {"vtype"}),
    {
    KIND_FIELD("lo", VarTgui, u.gui.varLo, GUIVARREC, kGuiPartFields),
    KIND_FIELD("hi", VarTgui, u.gui.varHi, GUIVARREC, kGuiPartFields),
    KIND_FIELD("lo", VarTdb, u.db.varLo, DBVARREC, kDbPartFields),
    KIND_FIELD("hi", VarTdb, u.db.varHi, DBVARREC, kDbPartFields),
    KIND_FIELD("lo", VarTc, u.c.varLo, CVARREC, kCPartFields),
    KIND_FIELD("hi", VarTc, u.c.varHi, CVARREC, kCPartFields),
    KIND_FIELD("lo", VarTproperty, u.prop.varLo, PROPVARREC, kPropPartFields),
    KIND_FIELD("hi", VarTproperty, u.prop.varHi, PROPVARREC, kPropPartFields),
    KIND_FIELD("part", VarTprofile, u.profile.var, PROFILEVARREC, kProfilePartFields),
    KIND_FIELD("part", VarTuser, u.user.var, USERVARREC, kUserPartFields),
    KIND_FIELD("part", VarTdde, u.dde.var, DDEVARREC, kDdePartFields),
    },
});
#undef KIND_FIELD

// The low part's name of a GUI or C variable, which the short form "var gui "X$"" gives.
String *shortName(VARREC &v)
{
    // The low part is created when the block did not give one, so the short form works without a
    // block. The result is the address of the name field, so that the caller can see a name that
    // is already there; null means that the kind has no short form.
    if (v.vtype == VarTgui) {
        if (!v.u.gui.varLo)
            v.u.gui.varLo = newRecord<GUIVARREC>();
        return &v.u.gui.varLo->varName;
    }
    if (v.vtype == VarTc) {
        if (!v.u.c.varLo)
            v.u.c.varLo = newRecord<CVARREC>();
        return &v.u.c.varLo->varName;
    }
    return nullptr;
}

// var KIND ["name"] [{ fields }]
void parseVar(const In &in, const Node &n, VARREC *&v)
{
    if (v)
        fail(in, n.line, "\"" + n.key + "\" given twice");
    if (n.args.empty() || n.args.size() > 2)
        fail(in, n.line, "expected \"" + n.key + "\" followed by a variable kind (gui, db, c, property, profile, user, dde)");
    // v is the owner's field, so an unknown kind or a bad field below leaves the new record
    // attached and it is freed with the owner.
    v = newRecord<VARREC>();
    v->vtype = static_cast<VarType>(numberArg(in, n.args[0], &varTypes(), -32768, 32767, "a variable kind"));
    // The parts are read first, so that the short form's name can find its part.
    Node body = n;
    body.args.clear();
    parseFields(in, body, *v, {Fields<VARREC>(kVarFields)}, "variable");
    if (n.args.size() == 2) {
        String *name = shortName(*v);
        if (!name || n.args[1].kind != Arg::Text)
            fail(in, n.line, "only gui and c variables take a name after their kind");
        // The name may come from the header or from the "lo" block, but not from both. The block
        // has been read by now, so a name found here came from it.
        if (*name)
            fail(in, n.line, "the variable's name is given twice");
        *name = newText(n.args[1].text);
    }
}

void dumpVar(std::vector<Node> &out, const char *key, const VARREC *v)
{
    if (!v)
        return;
    std::vector<Arg> args{nameOrNumber(varTypes(), v->vtype)};
    // The short form carries the low part's name when that part has nothing else.
    VARREC copy = *v;
    // The short form has no place for an index, so a low part with one is written as a block. The
    // copy is shallow: clearing its pointer hides the low part from dumpFields, while the caller's
    // record keeps it and nothing is freed.
    if (v->vtype == VarTgui && v->u.gui.varLo && v->u.gui.varLo->varName && !v->u.gui.varLo->index) {
        args.push_back(TextArg(v->u.gui.varLo->varName));
        copy.u.gui.varLo = nullptr;
    } else if (v->vtype == VarTc && v->u.c.varLo && v->u.c.varLo->varName && !v->u.c.varLo->index) {
        args.push_back(TextArg(v->u.c.varLo->varName));
        copy.u.c.varLo = nullptr;
    }
    std::vector<Node> fields = dumpFields(copy, {Fields<VARREC>(kVarFields)});
    Node s = stmt(key, std::move(args));
    // Without further fields the statement stays a single line, which parseVar accepts because it
    // does not demand a block.
    if (!fields.empty()) {
        s.block = true;
        s.children = std::move(fields);
    }
    out.push_back(std::move(s));
}

// ==== Expressions ===============================================================================================

EXPRREC *newExprList(std::size_t room)
{
    // An empty block would ask for no room, so at least one entry is requested.
    return static_cast<EXPRREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(room ? room : 1), sizeof(EXPRREC)));
}

void appendEntry(EXPRREC *&list, const EXPRREC &e) { MemListInsert(&list, MemListMaxEntries, &e); }

// Raw entries: "e TYPE FLAGS VALUE", the value a text when the entry owns one, else a number.
void parseRawEntries(const In &in, const Node &n, EXPRREC *&list)
{
    // The list is stored in the owner's field at once, so entries read before an error are freed
    // with the record.
    list = newExprList(n.children.size());
    for (const Node &c : n.children) {
        if (c.key != "e" || c.args.size() != 3 || c.block)
            fail(in, c.line, "expected an entry \"e TYPE FLAGS VALUE\"");
        EXPRREC e{};
        e.type = static_cast<std::uint8_t>(numberArg(in, c.args[0], &exprTypes(), 0, 255, "an entry type"));
        e.flags = static_cast<std::uint8_t>(numberArg(in, c.args[1], nullptr, 0, 255, "entry flags"));
        const Arg &v = c.args[2];
        // The type and flags are filled in before this test, which takes the entry to decide how
        // its value is held. The text is copied after its last check, so a refused entry has
        // nothing to free; once appended, the list owns the copy.
        if (ExprOwnsText(e)) {
            if (v.kind != Arg::Text)
                fail(in, v.line, "expected a text: entries of type 1 and variable entries hold one");
            e.value.sval = newText(v.text);
        } else if (e.type == ExprTfloat) {
            float f = 0;
            auto [p, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), f);
            // The argument has to be a number and be used up completely, so a text or trailing
            // characters are refused even where the conversion of the first digits succeeded.
            if (v.kind != Arg::Number || ec != std::errc() || p != v.text.data() + v.text.size())
                fail(in, v.line, "expected a floating number");
            e.value.fval = f;
        } else {
            e.value.ival = static_cast<std::int32_t>(numberArg(in, v, nullptr, INT32_MIN, INT32_MAX, "a 32-bit number"));
        }
        appendEntry(list, e);
    }
}

std::vector<Node> rawEntries(const EXPRREC *list)
{
    std::vector<Node> out;
    // The whole list is written, including its end entry. parseRawEntries adds nothing by itself,
    // so the two give back the same number of entries, even for a list that is not well formed.
    for (MemIndex i = 0; i < MemListCount(list); ++i) {
        const EXPRREC &e = list[i];
        Arg value;
        if (ExprOwnsText(e))
            value = TextArg(e.value.sval ? e.value.sval : "");
        else if (e.type == ExprTfloat)
            value = FloatArg(e.value.fval);
        else
            value = NumberArg(e.value.ival);
        out.push_back(stmt("e", {nameOrNumber(exprTypes(), e.type), NumberArg(e.flags), value}));
    }
    return out;
}

#ifdef TOLMORC_HAVE_RED
bool sameEntry(const EXPRREC &a, const EXPRREC &b)
{
    if (a.type != b.type || a.flags != b.flags)
        return false;
    // Texts are compared by content, and a null text equals only another null. Other entries are
    // compared through ival whatever their type.
    if (ExprOwnsText(a))
        return (a.value.sval && b.value.sval) ? std::strcmp(a.value.sval, b.value.sval) == 0 : a.value.sval == b.value.sval;
    return a.value.ival == b.value.ival;
}

// Sections of a well-formed list: [header index, count]; false when the list is not a
// sequence of sections closed by one end entry.
bool sections(const EXPRREC *list, std::vector<std::pair<MemIndex, MemIndex>> *out)
{
    MemIndex n = MemListCount(list), i = 0;
    // A list of five entries, a header of 3, three entries and a header of 0, runs as follows: the
    // first header gives the pair 0, 3 and moves i to 4; the count there is 0, i is the last index
    // and a section was found, so the result is true.
    while (i < n) {
        if (list[i].type != ExprTheader || list[i].flags != 0)
            return false;
        std::int32_t count = list[i].value.ival;
        // The end entry has to be the last one and follow at least one section. Anything after it,
        // or an end entry alone, makes the caller fall back to raw entries.
        if (count == 0)
            return i == n - 1 && !out->empty();
        // n - i - 1 is the number of entries after the header. A larger count would lead
        // sectionText past the end of the list, and a negative one would move i backwards.
        if (count < 0 || count > n - i - 1)
            return false;
        out->push_back({i, static_cast<MemIndex>(count)});
        i = static_cast<MemIndex>(i + count + 1);
    }
    return false;
}

// The text of one section, when reading it back gives exactly the same entries.
bool sectionText(const EXPRREC *list, MemIndex header, MemIndex count, SHORT mode, std::string *text)
{
    text->clear();
    REdDcpExpr(list, static_cast<MemIndex>(header + count), header, text);
    // The text is trusted only after the parser has turned it into the same entries again, so a
    // section whose text form would change it is written raw instead.
    auto readsBack = [&](const std::string &t) {
        EXPRREC *back = nullptr;
        if (t.empty() || REdParseExpr(t.c_str(), mode, &back) != RtnOk)
            return false;
        // A parsed section has its header, count entries and an end entry, hence count + 2. The
        // loop compares the header and the count entries; the end entry is covered by the length
        // alone.
        bool same = MemListCount(back) == count + 2;
        for (MemIndex i = 0; same && i <= count; ++i)
            same = sameEntry(back[i], list[header + i]);
        ResDestroyExprList(back);
        return same;
    };
    if (readsBack(*text))
        return true;
    // An assignment comes back in parentheses, which the parser does not take around one.
    if (text->size() > 4 && text->compare(0, 2, "( ") == 0 && text->compare(text->size() - 2, 2, " )") == 0) {
        // Two characters go at each end: "( a = b )" has nine characters, so five are taken from
        // position 2, which gives "a = b". The size test above ensures that something is left. The
        // shorter text also has to read back before it is used.
        std::string inner = text->substr(2, text->size() - 4);
        if (readsBack(inner)) {
            *text = inner;
            return true;
        }
    }
    return false;
}
#endif

// "if TEXT" / "calc TEXT..." or the raw block of entries.
void parseExpr(const In &in, const Node &n, EXPRREC *&list, SHORT mode)
{
    if (list)
        fail(in, n.line, "\"" + n.key + "\" given twice");
    // A block is read as raw entries whatever the mode, so a list without a text form can be
    // entered for conditions and assignments alike, also in a build without the expression
    // language.
    if (n.block) {
        if (!n.args.empty())
            fail(in, n.line, "expected either expression texts or a block of entries after \"" + n.key + "\"");
        parseRawEntries(in, n, list);
        return;
    }
    if (n.args.empty() || (mode == kConditionMode && n.args.size() != 1))
        fail(in, n.line, mode == kConditionMode ? "expected one condition text after \"if\"" : "expected assignment texts after \"calc\"");
#ifdef TOLMORC_HAVE_RED
    // The list belongs to the owner's field while it grows, so an expression refused later frees
    // the sections already added.
    list = newExprList(8);
    for (const Arg &a : n.args) {
        if (a.kind != Arg::Text)
            fail(in, a.line, "expected an expression text");
        EXPRREC *section = nullptr;
        if (REdParseExpr(a.text.c_str(), mode, &section) != RtnOk)
            fail(in, a.line, std::string("expected a valid ") + (mode == kConditionMode ? "condition" : "assignment") +
                                 ", found \"" + a.text + "\"");
        for (MemIndex i = 0; i + 1 < MemListCount(section); ++i) {  // all but its end entry
            EXPRREC e = section[i];
            // The section is destroyed after this loop together with its texts, so the entry
            // copied into the list needs a text of its own.
            if (ExprOwnsText(e))
                e.value.sval = MemStrDup(e.value.sval);
            appendEntry(list, e);
        }
        ResDestroyExprList(section);
    }
    // The end entry of each parsed section was left out above, so one is added after the last
    // section: a header with a count of 0, which is the end that sections looks for.
    EXPRREC end{};
    end.type = ExprTheader;
    appendEntry(list, end);
#else
    fail(in, n.line, "expression texts need the expression language, which this build lacks; write the entries");
#endif
}

void dumpExpr(std::vector<Node> &out, const char *key, const EXPRREC *list, SHORT mode)
{
    if (MemListCount(list) == 0)
        return;
#ifdef TOLMORC_HAVE_RED
    std::vector<std::pair<MemIndex, MemIndex>> parts;
    // A condition with more than one section has no text form, since parseExpr takes a single text
    // for it, so it goes to the raw entries.
    if (sections(list, &parts) && (mode != kConditionMode || parts.size() == 1)) {
        std::vector<Arg> texts;
        for (auto [header, count] : parts) {
            std::string text;
            if (!sectionText(list, header, count, mode, &text))
                break;
            texts.push_back(TextArg(text));
        }
        // The loop stops at the first section without a text that reads back, and the sizes then
        // differ. Texts and raw entries cannot be mixed in one statement, so one such section
        // sends the whole list to the raw form.
        if (texts.size() == parts.size()) {
            out.push_back(stmt(key, std::move(texts)));
            return;
        }
    }
#else
    (void)mode;
#endif
    out.push_back(blockStmt(key, {}, rawEntries(list)));
}

// This function and the three after it fix the mode, which gives them the parameter lists that the
// field macros call with.
void parseCondition(const In &in, const Node &n, EXPRREC *&list) { parseExpr(in, n, list, kConditionMode); }
void dumpCondition(std::vector<Node> &out, const char *key, const EXPRREC *list) { dumpExpr(out, key, list, kConditionMode); }
void parseCalc(const In &in, const Node &n, EXPRREC *&list) { parseExpr(in, n, list, kAssignmentMode); }
void dumpCalc(std::vector<Node> &out, const char *key, const EXPRREC *list) { dumpExpr(out, key, list, kAssignmentMode); }

// Fields holding records of their own, by kind and sub-record.
#define SUB_PTR(T, PARSE, DUMP)                                                                          \
    SubCodec                                                                                             \
    {                                                                                                    \
        [](const In &in, const Node &n, void *m) { PARSE(in, n, *static_cast<T **>(m)); },               \
            [](std::vector<Node> &out, const char *key, const void *m) { DUMP(out, key, *static_cast<T *const *>(m)); } \
    }
// A sub-record read and written as a block of the fields of its table.
#define SUB_REC(T, FIELDS, WHAT)                                                                         \
    SubCodec                                                                                             \
    {                                                                                                    \
        [](const In &in, const Node &n, void *m) { parseSub<T>(in, n, *static_cast<T **>(m), FIELDS, WHAT); }, \
            [](std::vector<Node> &out, const char *key, const void *m) { dumpSub<T>(out, key, *static_cast<T *const *>(m), FIELDS); } \
    }
// Here the member is the record itself, so the pointer is cast to T and not to a pointer to T.
// Using the pointer variant for an embedded record would take its first bytes for an address.
#define SUB_INLINE(T, PARSE, DUMP)                                                                       \
    SubCodec                                                                                             \
    {                                                                                                    \
        [](const In &in, const Node &n, void *m) { PARSE(in, n, *static_cast<T *>(m)); },                \
            [](std::vector<Node> &out, const char *key, const void *m) { DUMP(out, key, *static_cast<const T *>(m)); } \
    }
SubCodec subCodec(const resdesc::Field &f)
{
    struct Row {
        // The description is matched by its address, so a new sub-record type needs a row here
        // that points to the same object its fields refer to.
        const resdesc::Desc *sub;
        SubCodec codec;
    };
    // Sub-records held through a pointer, however they are stored.
    static const Row pointed[] = {
        {&resdesc::kBitmap3, SUB_REC(BITMAP3STATEREC, kBitmapsFields, "bitmaps")},
        {&resdesc::kDbPart, SUB_REC(DBVARREC, kDbPartFields, "database variable part")},
        {&resdesc::kTimeValue, SUB_REC(TIMEVALUEREC, kTimeFields, "time value")},
        {&resdesc::kColor, SUB_PTR(COLORREC, parseColor, dumpColor)},
        {&resdesc::kFont, SUB_REC(FONTREC, kFontFields, "font")},
        {&resdesc::kHelp, SUB_PTR(HELPIDREC, parseHelp, dumpHelp)},
        {&resdesc::kBitmap, SUB_REC(BITMAPIDREC, kBitmapFields, "bitmap")},
        {&resdesc::kIcon, SUB_REC(ICONREC, kIconFields, "icon")},
        {&resdesc::kCursor, SUB_REC(CURSORREC, kCursorFields, "pointer")},
    };
    // Embedded records have a table of their own because the same description can occur both ways.
    // A description in the pointer table alone has no codec when it is embedded.
    static const Row inlined[] = {
        {&resdesc::kBitmap, SUB_INLINE(BITMAPIDREC, parseInlineBitmap, dumpInlineBitmap)},
        {&resdesc::kHelp, SUB_INLINE(HELPIDREC, parseInlineHelp, dumpInlineHelp)},
    };
    using resdesc::Kind;
    std::span<const Row> rows;
    // A variable or a target has one record type, so the kind alone decides. The other kinds
    // select a table to search; an unlisted kind leaves rows empty and ends in null functions,
    // which described reports at start-up.
    switch (f.kind) {
    case Kind::Var: return SUB_PTR(VARREC, parseVar, dumpVar);
    case Kind::Target: return SUB_PTR(TARGETOBJECTREC, parseTarget, dumpTarget);
    case Kind::Rec:
    case Kind::InlinePtr:
    case Kind::InlineOpt: rows = pointed; break;
    case Kind::Inline: rows = inlined; break;
    default: break;
    }
    for (const Row &r : rows)
        if (r.sub == f.sub)
            return r.codec;
    return {};
}
#undef SUB_PTR
#undef SUB_INLINE
#undef SUB_REC

// ==== Actions ===================================================================================================

bool formIs(const ACTREC &a, ResActForm f) { return ResActionForm(a.type) == f; }
// For forms that share one layout among their types, the form is enough to choose the fields.
#define FORM(F) [](const ACTREC &a) { return formIs(a, ResActForm::F); }
// For arguments that are stored in a different member for each type, though their form may be the
// same. The row has to apply to that type alone, or it would read and write the member of another
// action.
#define ONLY(TYPE) [](const ACTREC &a) { return a.type == TYPE; }
// The forms whose arguments are a record of their own apply only once it exists.
#define WITH_REC(F, P) [](const ACTREC &a) { return formIs(a, ResActForm::F) && a.u.P != nullptr; }
// A field of an action, for the actions of one form or one type.
#define A_FIELD(KEY, WHEN, PARSE, DUMP, EXPR)                                                                        \
    Field<ACTREC>                                                                                                    \
    {                                                                                                                \
        KEY, false, WHEN, [](const In &in, const Node &n, ACTREC &a) { PARSE(in, n, a.EXPR); },                    \
            [](const ACTREC &a, std::vector<Node> &out) { DUMP(out, KEY, a.EXPR); }                                 \
    }
// These four adapt the text and list functions to the parameters that A_FIELD passes.
void parseTextField(const In &in, const Node &n, String &f) { setText(in, n, f); }
void dumpTextField(std::vector<Node> &out, const char *key, const char *f) { dumpText(out, key, f); }
void parseListField(const In &in, const Node &n, String *&f) { setTextList(in, n, f); }
void dumpListField(std::vector<Node> &out, const char *key, const String *f) { dumpTextList(out, key, f); }


constexpr const char *kTableValue = "a value of its table";

// The argument forms come from their descriptions. Kept as rows of their own: the condition
// and the calculation (expression texts, read by their mode), and the forms shared by
// several types, whose keys depend on the type (the one text of a delete file is "file", of
// a change directory "directory").
const std::vector<Field<ACTREC>> kActionFields = join<ACTREC>({
    {A_FIELD("if", nullptr, parseCondition, dumpCondition, conditional)},
    described<ACTREC>(resdesc::kCallCFields, {{"dtype", dataTypes, kTableValue}}, {}, {}, FORM(CallC)),
    {
    // execute, free GUI variables
    A_FIELD("name", ONLY(ActTexecute), parseTextField, dumpTextField, u.execute.name),
    A_FIELD("args", ONLY(ActTexecute), parseListField, dumpListField, u.execute.args),
    A_FIELD("name", ONLY(ActTfreeguivar), parseTextField, dumpTextField, u.freeGuiVar.name),
    A_FIELD("names", ONLY(ActTfreeguivar), parseListField, dumpListField, u.freeGuiVar.names),
    },
    described<ACTREC>(resdesc::kSetVarFields, {}, {}, {}, FORM(SetVar)),
    described<ACTREC>(resdesc::kSendMsgFields, {{"sysmsg", sysMsgs, kTableValue}}, {},
                      {"target", "usermsg", "params", "sysmsg"}, FORM(SendMsg)),
    {
    // one text
    A_FIELD("file", ONLY(ActTdeletefile), parseTextField, dumpTextField, u.delFile.file),
    A_FIELD("group", ONLY(ActTfreeresourcegroup), parseTextField, dumpTextField, u.freeResGroup.groupName),
    A_FIELD("directory", ONLY(ActTchangedirectory), parseTextField, dumpTextField, u.chDir.directory),
    A_FIELD("directory", ONLY(ActTmakedirectory), parseTextField, dumpTextField, u.mkDir.directory),
    A_FIELD("directory", ONLY(ActTremovedirectory), parseTextField, dumpTextField, u.rmDir.directory),
    A_FIELD("popup", ONLY(ActTinvokepopup), parseTextField, dumpTextField, u.invokePopup.popResName),
    A_FIELD("database", ONLY(ActTdeletedatabase), parseTextField, dumpTextField, u.delDBase.database),
    A_FIELD("database", ONLY(ActTclosedatabase), parseTextField, dumpTextField, u.closeDBase.database),
    A_FIELD("timer", ONLY(ActTterminatetimer), parseTextField, dumpTextField, u.terminateTimer.timer),
    A_FIELD("drive", ONLY(ActTchangedrive), parseTextField, dumpTextField, u.chDrive.drive),
    // two texts
    A_FIELD("file", ONLY(ActTrenamefile), parseTextField, dumpTextField, u.renameFile.file),
    A_FIELD("newfile", ONLY(ActTrenamefile), parseTextField, dumpTextField, u.renameFile.newfile),
    A_FIELD("file", ONLY(ActTcopyfile), parseTextField, dumpTextField, u.copyFile.file),
    A_FIELD("newfile", ONLY(ActTcopyfile), parseTextField, dumpTextField, u.copyFile.newfile),
    A_FIELD("database", ONLY(ActTrenamedatabase), parseTextField, dumpTextField, u.renameDBase.database),
    A_FIELD("newdatabase", ONLY(ActTrenamedatabase), parseTextField, dumpTextField, u.renameDBase.newdatabase),
    A_FIELD("database", ONLY(ActTcopydatabase), parseTextField, dumpTextField, u.copyDBase.database),
    A_FIELD("newdatabase", ONLY(ActTcopydatabase), parseTextField, dumpTextField, u.copyDBase.newdatabase),
    A_FIELD("database", ONLY(ActTloadresourcegroup), parseTextField, dumpTextField, u.loadResGroup.databaseName),
    A_FIELD("group", ONLY(ActTloadresourcegroup), parseTextField, dumpTextField, u.loadResGroup.groupName),
    },
    described<ACTREC>(resdesc::kCreateWnd.fields, {{"flags", wndFlags, nullptr, true}}, {},
                      {"wndname", "wndresname", "parentname", "parenthandle", "menu", "dialog", "plot", "model",
                       "popup", "title", "flags", "args"},
                      WITH_REC(CreateWnd, createWnd.pRec), offsetof(ACTREC, u.createWnd.pRec)),
    described<ACTREC>(resdesc::kTimer.fields, {}, {}, {}, WITH_REC(Timer, initiateTimer.pRec),
                      offsetof(ACTREC, u.initiateTimer.pRec)),
    described<ACTREC>(resdesc::kMsgBox.fields,
                      {{"type", boxTypes, kTableValue}, {"symbol", boxSymbols, kTableValue}, {"button", boxButtons, kTableValue}},
                      {}, {}, WITH_REC(MsgBox, invokeMessageBox.pRec), offsetof(ACTREC, u.invokeMessageBox.pRec)),
    described<ACTREC>(resdesc::kHelpArgFields, {}, {}, {}, FORM(Help)),
    {A_FIELD("calc", FORM(Calc), parseCalc, dumpCalc, u.calc.expr)},
    described<ACTREC>(resdesc::kInstallPopupFields, {}, {}, {}, FORM(InstallPopup)),
});
#undef A_FIELD
#undef FORM
#undef ONLY
#undef WITH_REC

ACTREC *parseAction(const In &in, const Node &n)
{
    if (n.args.size() != 1 || !n.block)
        fail(in, n.line, "expected \"action TYPE {\" (a type such as setvar, callc, sendmessage)");
    ACTREC *a = newRecord<ACTREC>();
    try {
        // The type is stored before the fields are read, because the conditions of the argument
        // rows depend on it.
        a->type = static_cast<ActType>(numberArg(in, n.args[0], &actTypes(), -32768, 32767, "an action type"));
        // The rows of these three forms apply once the pointer is set and reach their fields
        // through it. Without the record made here, their statements would be refused as not
        // belonging to the action.
        switch (ResActionForm(a->type)) {  // these forms always have their record
        case ResActForm::CreateWnd: a->u.createWnd.pRec = newRecord<ACTCREATEWNDREC>(); break;
        case ResActForm::Timer: a->u.initiateTimer.pRec = newRecord<ACTINITIMERREC>(); break;
        case ResActForm::MsgBox: a->u.invokeMessageBox.pRec = newRecord<ACTMSGBOXREC>(); break;
        default: break;
        }
        parseFields(in, n, *a, {Fields<ACTREC>(kActionFields)}, "action");
    } catch (...) {
        // The destroy function releases what the action holds, and MemFree the record itself. The
        // action is not linked to a handler yet, so nobody else frees it.
        ResDestroyAction(a);
        MemFree(a);
        throw;
    }
    return a;
}

Node dumpAction(const ACTREC &a)
{
    return blockStmt("action", {nameOrNumber(actTypes(), a.type)}, dumpFields(a, {Fields<ACTREC>(kActionFields)}));
}

// ==== Event handlers =========================================================================================


// The message mask is the statement's header; the condition is an expression text.
const auto kHandlerFields =
    described<ACTONREC>(resdesc::kHandler.fields, {}, {F_WITH(ACTONREC, "if", conditional, parseCondition, dumpCondition)},
                        {}, nullptr, kInRecord, {"actmsgmask"});

ACTONREC *parseHandler(const In &in, const Node &n)
{
    if (!n.block)
        fail(in, n.line, "expected \"on MESSAGE... {\" and the handler's actions");
    ACTONREC *h = newRecord<ACTONREC>();
    try {
        for (const Arg &a : n.args) {
            // The argument is the number of a bit, not a mask: 3 sets 0x8. The range of 0 to 31
            // keeps the shift within the 32 bits that dumpHandler looks at.
            long long bit = numberArg(in, a, &actMsgs(), 0, 31, "an action message (a name, or a bit number 0-31)");
            h->actMsgMask |= ActMsgMask{1} << bit;
        }
        // The copy receives the statements other than actions. parseFields would refuse "action"
        // as an unknown key, since the handler's table has no row for it.
        Node fields = n;
        fields.children.clear();
        // link points to the place for the next action, first the head and then the next field of
        // the last action, so the chain keeps source order without being walked again. Actions
        // already linked are freed with the handler if a later one fails.
        ACTREC **link = &h->actions;
        for (const Node &c : n.children) {
            if (c.key == "action") {
                *link = parseAction(in, c);
                link = &(*link)->next;
            } else {
                fields.children.push_back(c);
            }
        }
        parseFields(in, fields, *h, {Fields<ACTONREC>(kHandlerFields)}, "event handler (or \"action\")");
    } catch (...) {
        ResDestroyActionOn(h);
        MemFree(h);
        throw;
    }
    return h;
}

Node dumpHandler(const ACTONREC &h)
{
    std::vector<Arg> msgs;
    // The messages come out by rising bit number, whatever their order in the source: a mask of
    // 0x5 gives bits 0 and 2. A bit without a name is written as its number, which parseHandler
    // accepts.
    for (int bit = 0; bit < 32; ++bit)
        if (h.actMsgMask & (ActMsgMask{1} << bit))
            msgs.push_back(nameOrNumber(actMsgs(), bit));
    std::vector<Node> children = dumpFields(h, {Fields<ACTONREC>(kHandlerFields)});
    for (const ACTREC *a = h.actions; a; a = a->next)
        children.push_back(dumpAction(*a));
    return blockStmt("on", std::move(msgs), std::move(children));
}

// Handlers are a repeated field of every object and item.
template <class R>
void parseHandlerField(const In &in, const Node &n, R &r)
{
    // A new handler goes to the end of the chain, so handlers stay in source order. It is linked
    // after it has been read completely; a failed one has already freed itself.
    ACTONREC **link = &r.actionOns;
    while (*link)
        link = &(*link)->next;
    *link = parseHandler(in, n);
}
template <class R>
void dumpHandlers(const R &r, std::vector<Node> &out)
{
    for (const ACTONREC *h = r.actionOns; h; h = h->next)
        out.push_back(dumpHandler(*h));
}
#define F_HANDLERS(R) \
    Field<R> { "on", true, nullptr, parseHandlerField<R>, dumpHandlers<R> }

// ==== Dialog items =============================================================================================

DLGITMREC *parseDlgItem(const In &in, const Node &n);
// Declared ahead together with parseDlgItem because items contain items: the child row of an
// item's table calls back into these two.
Node dumpDlgItem(const DLGITMREC &i);

bool itemIs(const DLGITMREC &i, DlgItmClassType c) { return i.itemClass == c; }

// Child items of containers: a repeated "item" field appending to the chain.
void parseChildItem(const In &in, const Node &n, DLGITMREC &parent)
{
    // The pointer is used without a test because the "item" row applies only to list boxes, groups
    // and combo boxes. A class added to that condition must also have children in DlgItmChildren.
    DLGITMCHILDREN *c = DlgItmChildren(&parent);
    DLGITMREC *child = parseDlgItem(in, n);
    child->parent = &parent;
    // The chain has no pointer to its last child here, so it is walked to the end, keeping the
    // last item seen for the prev link of the new one. An only child gets a null prev.
    DLGITMREC **link = &c->firstChild, *prev = nullptr;
    while (*link) {
        prev = *link;
        link = &(*link)->next;
    }
    *link = child;
    child->prev = prev;
}
void dumpChildItems(const DLGITMREC &i, std::vector<Node> &out)
{
    // The accessor takes a pointer that is not const, but the children are only read here. A null
    // result stands for an item without children and writes nothing.
    const DLGITMCHILDREN *c = DlgItmChildren(const_cast<DLGITMREC *>(&i));
    for (const DLGITMREC *child = c ? c->firstChild : nullptr; child; child = child->next)
        out.push_back(dumpDlgItem(*child));
}

void parseItemFlags(const In &in, const Node &n, DLGITMREC &i)
{
    // The names depend on the class, which parseDlgItem has stored from the header before it reads
    // the fields. A class set later would make valid flag names unknown.
    i.flags = flagArgs(in, n, itemFlagNames(dlgItmFlagTable, i.itemClass));
}
void dumpItemFlags(const DLGITMREC &i, std::vector<Node> &out)
{
    dumpFlags(out, "flags", i.flags, itemFlagNames(dlgItmFlagTable, i.itemClass));
}

#define ITEM_IS(C) [](const DLGITMREC &i) { return itemIs(i, C); }
// The class is tested first, because colType has a meaning only in a list column. The columns'
// common rows come earlier in the table, so the type has been read when this is asked.
#define COL_IS(S) \
    [](const DLGITMREC &i) { return itemIs(i, DlgItmClassTlistcolumn) && ResColumnSource(i.u.listColumn.colType) == ResColSource::S; }

// The common fields come from the description, in the text's order. An item's name and
// class are in its header, position and size are written as pairs, and its flags have
// names by its class; the handlers come last, after the class part.
const auto kItemFields = described<DLGITMREC>(
    resdesc::kItem.fields, {},
    {F_PAIR(DLGITMREC, "pos", x, y), F_PAIR(DLGITMREC, "size", cx, cy),
     Field<DLGITMREC>{"flags", false, nullptr, parseItemFlags, dumpItemFlags}},
    {"pos", "size", "flags", "help", "cursor", "fgcolor", "bgcolor", "bordercolor", "privilege", "font", "comment"},
    nullptr, kInRecord, {"resname", "itemclass", "cx", "cy", "x", "y", "actionons"});
constexpr const char *kNumber16 = "a 16-bit number";
// The class parts come from their descriptions; a list column's type comes first, since
// its source fields depend on it.
const std::vector<Field<DLGITMREC>> kItemPartFields = join<DLGITMREC>({
    described<DLGITMREC>(resdesc::kPushButtonFields, {}, {}, {}, ITEM_IS(DlgItmClassTpushbutton)),
    described<DLGITMREC>(resdesc::kCheckBoxFields, {}, {}, {}, ITEM_IS(DlgItmClassTcheckbox)),
    described<DLGITMREC>(resdesc::kRadioButtonFields, {}, {}, {}, ITEM_IS(DlgItmClassTradiobutton)),
    described<DLGITMREC>(resdesc::kEntryFieldFields, {{"modified", nullptr, kNumber16}}, {}, {},
                         ITEM_IS(DlgItmClassTentryfield)),
    described<DLGITMREC>(resdesc::kComboBoxFields, {{"modified", nullptr, kNumber16}}, {}, {},
                         ITEM_IS(DlgItmClassTcombobox)),
    described<DLGITMREC>(resdesc::kScrollBarFields, {}, {}, {}, ITEM_IS(DlgItmClassTscrollbar)),
    described<DLGITMREC>(resdesc::kStaticFields, {}, {}, {}, ITEM_IS(DlgItmClassTstatic)),
    described<DLGITMREC>(resdesc::kListColumnFields, {{"coltype", colTypes, "a list column type"}}, {},
                         {"coltype", "format", "width", "heading"}, ITEM_IS(DlgItmClassTlistcolumn)),
    described<DLGITMREC>(resdesc::kColVarFields, {}, {}, {}, COL_IS(Var)),
    described<DLGITMREC>(resdesc::kColDbFields, {}, {}, {}, COL_IS(Db)),
    described<DLGITMREC>(resdesc::kColCountFields, {}, {}, {}, COL_IS(Count)),
    described<DLGITMREC>(resdesc::kColClassFields, {}, {}, {}, COL_IS(ClassName)),
    described<DLGITMREC>(resdesc::kColObjectFields, {}, {}, {}, COL_IS(Object)),
    described<DLGITMREC>(resdesc::kColResourceFields, {{"sysclass", sysClasses, "a system class"}}, {}, {},
                         COL_IS(Resource)),
    described<DLGITMREC>(resdesc::kColFileFields, {}, {}, {}, COL_IS(File)),
});
const Field<DLGITMREC> kItemEndFields[] = {
    // handlers, then the contained items of list boxes, groups and combo boxes
    F_HANDLERS(DLGITMREC),
    Field<DLGITMREC>{"item", true,
                     [](const DLGITMREC &i) {
                         return itemIs(i, DlgItmClassTlistbox) || itemIs(i, DlgItmClassTgroup) || itemIs(i, DlgItmClassTcombobox);
                     },
                     parseChildItem, dumpChildItems},
};
#undef ITEM_IS
#undef COL_IS

// item CLASS "resName" { fields }
DLGITMREC *parseDlgItem(const In &in, const Node &n)
{
    // The name may be left out, but the class and the block are required, also for an item without
    // fields.
    if (n.args.empty() || n.args.size() > 2 || !n.block)
        fail(in, n.line, "expected \"item CLASS \\\"name\\\" {\" (a class such as pushbutton, entryfield, group)");
    DLGITMREC *i = newRecord<DLGITMREC>();
    i->sysClass = SysClassTdialogitem;
    try {
        // The class comes before the fields since the flag names, the class part and the right to
        // contain items depend on it.
        i->itemClass = static_cast<DlgItmClassType>(numberArg(in, n.args[0], &dlgItemClasses(), -32768, 32767, "an item class"));
        if (n.args.size() == 2) {
            if (n.args[1].kind != Arg::Text)
                fail(in, n.line, "expected the item's name as a text");
            i->resName = newText(n.args[1].text);
        }
        // The three tables are read as one, in this order: common fields, class part, then
        // handlers and contained items. The items' own blocks are read by a nested call of this
        // function.
        parseFields(in, n, *i, {Fields<DLGITMREC>(kItemFields), Fields<DLGITMREC>(kItemPartFields), Fields<DLGITMREC>(kItemEndFields)}, "dialog item");
    } catch (...) {
        // The item is not linked into a parent yet, so it is freed here. The contents go first,
        // then the record.
        ResDestroyDialogItem(i);
        MemFree(i);
        throw;
    }
    return i;
}

Node dumpDlgItem(const DLGITMREC &i)
{
    std::vector<Arg> args{nameOrNumber(dlgItemClasses(), i.itemClass)};
    // A null name leaves the argument out, while an empty name is written as an empty text, so
    // both read back as they were.
    if (i.resName)
        args.push_back(TextArg(i.resName));
    return blockStmt("item", std::move(args), dumpFields(i, {Fields<DLGITMREC>(kItemFields), Fields<DLGITMREC>(kItemPartFields), Fields<DLGITMREC>(kItemEndFields)}));
}

// ==== Menu items ===============================================================================================

MNUITMREC *parseMnuItem(const In &in, const Node &n);
Node dumpMnuItem(const MNUITMREC &i);

void parseChildMenuItem(const In &in, const Node &n, MNUITMREC &parent)
{
    // As with dialog items, no null test is needed because the "item" row is limited to submenus
    // and groups. These chains keep their last child, so appending does not walk them.
    MNUITMCHILDREN *c = MnuItmChildren(&parent);
    MNUITMREC *child = parseMnuItem(in, n);
    child->parent = &parent;
    // The links are set before lastChild moves on. The first child has a null prev and becomes
    // firstChild; a later one is hung on the old last child. If lastChild were not updated, the
    // next child would replace this one in the chain.
    child->prev = c->lastChild;
    if (c->lastChild)
        c->lastChild->next = child;
    else
        c->firstChild = child;
    c->lastChild = child;
}
void dumpChildMenuItems(const MNUITMREC &i, std::vector<Node> &out)
{
    const MNUITMCHILDREN *c = MnuItmChildren(const_cast<MNUITMREC *>(&i));
    for (const MNUITMREC *child = c ? c->firstChild : nullptr; child; child = child->next)
        out.push_back(dumpMnuItem(*child));
}

void parseMnuItemFlags(const In &in, const Node &n, MNUITMREC &i)
{
    // The class from the item's header chooses the names, so a flag name of another class is
    // refused. The value replaces the old flags and is not added to them.
    i.flags = flagArgs(in, n, itemFlagNames(mnuItemFlagTable, i.itemClass));
}
void dumpMnuItemFlags(const MNUITMREC &i, std::vector<Node> &out)
{
    dumpFlags(out, "flags", i.flags, itemFlagNames(mnuItemFlagTable, i.itemClass));
}

// The accelerator key: a one-character text, a VKeyT… name or a number.
void parseAccelKey(const In &in, const Node &n, MNUITMREC &i)
{
    expectArgs(in, n, 1, "a character, a virtual key name or a number");
    const Arg &a = n.args[0];
    if (a.kind == Arg::Text) {
        // The text has to be one byte long, so a character encoded in several bytes is refused.
        // The cast through unsigned char keeps a byte such as 0xE9 at 233 instead of a negative
        // key.
        if (a.text.size() != 1)
            fail(in, n.line, "expected one character as the accelerator key");
        i.accelKey = static_cast<std::int16_t>(static_cast<unsigned char>(a.text[0]));
    } else {
        // Texts and numbers fill accelKey alone; whether the key is a character or a virtual key
        // is stated separately by "accelflags".
        i.accelKey = static_cast<std::int16_t>(numberArg(in, a, &vkeys(), -32768, 32767, "an accelerator key"));
    }
}
void dumpAccelKey(const MNUITMREC &i, std::vector<Node> &out)
{
    if (!i.accelKey)
        return;
    // The flags decide how the number is shown: a name for a virtual key that has one, a text for
    // a character key. 65 with KeyFchar is written as "A". Spaces, control characters, quotes,
    // backslashes and codes from 127 up are written as numbers, as are keys without a matching
    // flag. parseAccelKey reads the three forms back to the same value.
    if ((i.accelFlags & KeyFvirtual) && nameOf(vkeys(), i.accelKey))
        out.push_back(stmt("accelkey", {WordArg(nameOf(vkeys(), i.accelKey))}));
    else if ((i.accelFlags & KeyFchar) && i.accelKey > 32 && i.accelKey < 127 && i.accelKey != '"' && i.accelKey != '\\')
        out.push_back(stmt("accelkey", {TextArg(std::string(1, static_cast<char>(i.accelKey)))}));
    else
        out.push_back(stmt("accelkey", {NumberArg(i.accelKey)}));
}

#define M_IS(C) [](const MNUITMREC &i) { return i.itemClass == C; }
// "size" is not a field of the description, which has cx and cy; these are skipped and the pair
// takes its place in the order list. A field added to the description has to be added to that list
// or to the skipped keys, or start-up fails.
const auto kMnuItemFields = described<MNUITMREC>(
    resdesc::kMenuItem.fields, {{"accelflags", accelFlags, nullptr, true}},
    {F_PAIR(MNUITMREC, "size", cx, cy), Field<MNUITMREC>{"flags", false, nullptr, parseMnuItemFlags, dumpMnuItemFlags},
     Field<MNUITMREC>{"accelkey", false, nullptr, parseAccelKey, dumpAccelKey}},
    {"size", "flags", "label", "bitmap", "privilege", "font", "accelflags", "accelkey", "comment"}, nullptr, kInRecord,
    {"resname", "itemclass", "cx", "cy", "actionons"});
// The classes not listed here have no fields of their own, and a statement belonging to a check or
// radio item is refused for them.
const std::vector<Field<MNUITMREC>> kMnuItemPartFields = join<MNUITMREC>({
    described<MNUITMREC>(resdesc::kMenuCheckFields, {}, {}, {}, M_IS(MnuItmClassTcheck)),
    described<MNUITMREC>(resdesc::kMenuRadioFields, {}, {}, {}, M_IS(MnuItmClassTradio)),
});
const Field<MNUITMREC> kMnuItemEndFields[] = {
    F_HANDLERS(MNUITMREC),
    Field<MNUITMREC>{"item", true, [](const MNUITMREC &i) { return i.itemClass == MnuItmClassTsubmenu || i.itemClass == MnuItmClassTgroup; },
                     parseChildMenuItem, dumpChildMenuItems},
};
#undef M_IS

MNUITMREC *parseMnuItem(const In &in, const Node &n)
{
    if (n.args.empty() || n.args.size() > 2 || !n.block)
        fail(in, n.line, "expected \"item CLASS \\\"name\\\" {\" (a class such as submenu, button, check)");
    MNUITMREC *i = newRecord<MNUITMREC>();
    i->sysClass = SysClassTmenuitem;
    try {
        // The class is stored first because the flag names, the part fields and the "item" row
        // test it.
        i->itemClass = static_cast<MnuItemClassType>(numberArg(in, n.args[0], &mnuItemClasses(), -32768, 32767, "a menu item class"));
        if (n.args.size() == 2) {
            if (n.args[1].kind != Arg::Text)
                fail(in, n.line, "expected the item's name as a text");
            i->resName = newText(n.args[1].text);
        }
        parseFields(in, n, *i, {Fields<MNUITMREC>(kMnuItemFields), Fields<MNUITMREC>(kMnuItemPartFields), Fields<MNUITMREC>(kMnuItemEndFields)}, "menu item");
    } catch (...) {
        // The item has no parent yet, so its contents and then the record are freed here before
        // the error goes on.
        ResDestroyMenuItem(i);
        MemFree(i);
        throw;
    }
    return i;
}

Node dumpMnuItem(const MNUITMREC &i)
{
    std::vector<Arg> args{nameOrNumber(mnuItemClasses(), i.itemClass)};
    if (i.resName)
        args.push_back(TextArg(i.resName));
    // The tables are the same three, in the same order, that parseMnuItem reads, so a field with a
    // row in them is both written and accepted.
    return blockStmt("item", std::move(args), dumpFields(i, {Fields<MNUITMREC>(kMnuItemFields), Fields<MNUITMREC>(kMnuItemPartFields), Fields<MNUITMREC>(kMnuItemEndFields)}));
}

// ==== Windows, dialogs and menus ===================================================================================

// The top records take their fields from their descriptions, in the text's order. Their
// names are in the statement's header, position and size are written as pairs, and the
// handlers and items as statements of their own.
const auto kWindowFields = described<WNDREC>(
    resdesc::kWindow.fields, {{"flags", wndFlags, nullptr, true}},
    {F_PAIR(WNDREC, "pos", x, y), F_PAIR(WNDREC, "size", cx, cy), F_HANDLERS(WNDREC)},
    {"title", "flags", "pos", "size", "dialog", "menu", "popup", "model", "plot", "help", "bitmap", "icon", "cursor",
     "color", "reserved", "comment", "on"},
    nullptr, kInRecord, {"resname", "cx", "cy", "x", "y", "actionons"});

void parseTopItem(const In &in, const Node &n, DLGREC &d)
{
    DLGITMREC *item = parseDlgItem(in, n);
    // The items of a dialog form a chain like the children of an item, with the dialog's firstItem
    // as its head. Their parent stays null, which differs from parseChildItem. The new item goes
    // to the end, so source order is kept.
    DLGITMREC **link = &d.firstItem, *prev = nullptr;
    while (*link) {
        prev = *link;
        link = &(*link)->next;
    }
    *link = item;
    item->prev = prev;
}
void dumpTopItems(const DLGREC &d, std::vector<Node> &out)
{
    for (const DLGITMREC *i = d.firstItem; i; i = i->next)
        out.push_back(dumpDlgItem(*i));
}

// "on" and "item" stand last in the order, so the dialog's own fields are written before its
// handlers and items, the longest parts.
const auto kDialogFields = described<DLGREC>(
    resdesc::kDialog.fields, {{"flags", dlgFlags, nullptr, true}},
    {F_PAIR(DLGREC, "size", cx, cy), F_HANDLERS(DLGREC), Field<DLGREC>{"item", true, nullptr, parseTopItem, dumpTopItems}},
    {"title", "flags", "size", "help", "comment", "on", "item"}, nullptr, kInRecord, {"resname", "cx", "cy", "actionons"});

void parseTopMenuItem(const In &in, const Node &n, MNUREC &m)
{
    MNUITMREC *item = parseMnuItem(in, n);
    // The new item is linked to the old last one before lastItem moves on. In an empty menu
    // lastItem is null, so the item gets a null prev and becomes the first. As in a dialog, top
    // items have no parent.
    item->prev = m.lastItem;
    if (m.lastItem)
        m.lastItem->next = item;
    else
        m.firstItem = item;
    m.lastItem = item;
}
void dumpTopMenuItems(const MNUREC &m, std::vector<Node> &out)
{
    for (const MNUITMREC *i = m.firstItem; i; i = i->next)
        out.push_back(dumpMnuItem(*i));
}

// A menu has no title or size among its ordered keys. The colours come straight from the
// description, with parseColor and dumpColor found by their sub-record.
const auto kMenuFields = described<MNUREC>(
    resdesc::kMenu.fields, {{"flags", mnuFlags, nullptr, true}},
    {F_HANDLERS(MNUREC), Field<MNUREC>{"item", true, nullptr, parseTopMenuItem, dumpTopMenuItems}},
    {"flags", "fgcolor", "bgcolor", "bordercolor", "comment", "on", "item"}, nullptr, kInRecord, {"resname", "actionons"});

void freeRecord(SHORT sysClass, void *record)
{
    // The destroy functions are typed, so the class has to match the record it was made for. For a
    // class other than these three the function returns before MemFree and leaves the record
    // alone.
    switch (sysClass) {
    case SysClassTwindow: ResDestroyWindow(static_cast<WNDREC *>(record)); break;
    case SysClassTdialog: ResDestroyDialog(static_cast<DLGREC *>(record)); break;
    case SysClassTmenu: ResDestroyMenu(static_cast<MNUREC *>(record)); break;
    default: return;
    }
    MemFree(record);
}

template <class R>
R *parseTop(const In &in, const Node &n, SystemClass sysClass, Fields<R> fields, const char *what)
{
    if (n.args.size() != 1 || n.args[0].kind != Arg::Text || !n.block)
        fail(in, n.line, "expected \"" + n.key + " \\\"name\\\" {\" and the " + what + "'s fields");
    R *r = newRecord<R>();
    // The class is stored in the record as well as passed on, and the same value goes to
    // freeRecord if reading fails, so the right destroy function runs.
    r->sysClass = sysClass;
    try {
        r->resName = newText(n.args[0].text);
        // The handlers and items of the object are rows of its table, so this one call reads the
        // whole tree below the object.
        parseFields(in, n, *r, {fields}, what);
    } catch (...) {
        freeRecord(sysClass, r);
        throw;
    }
    return r;
}

}  // namespace

bool ExpressionTextAvailable()
{
#ifdef TOLMORC_HAVE_RED
    // The same macro selects the branch in parseExpr, so a true result means that "if" and "calc"
    // accept texts and not only blocks of entries.
    return true;
#else
    return false;
#endif
}

// A "group" statement holds for the objects after it until the next one, so one source can fill
// several groups. The result is all or nothing: after an error, the objects built so far are freed
// and the exception goes on.
std::vector<Object> BuildObjects(const std::vector<Node> &nodes, const std::string &file)
{
    In in{file};
    std::vector<Object> out;
    std::string group;
    try {
        for (const Node &n : nodes) {
            if (n.key == "group") {
                group = textArg(in, n);
                // An empty group name is refused because an empty string is also how the loop
                // below knows that no group has been given yet.
                if (group.empty())
                    fail(in, n.line, "expected a group name");
                continue;
            }
            Object o;
            o.file = file;
            // The line is that of the object's own statement; messages about the finished object,
            // such as a name defined twice, refer to it.
            o.line = n.line;
            if (n.key == "window") {
                o.sysClass = SysClassTwindow;
                // If parseTop throws, it has freed its record and o has not been added to out, so
                // the handler below does not free it a second time.
                o.record = parseTop<WNDREC>(in, n, SysClassTwindow, kWindowFields, "window");
            } else if (n.key == "dialog") {
                o.sysClass = SysClassTdialog;
                o.record = parseTop<DLGREC>(in, n, SysClassTdialog, kDialogFields, "dialog");
            } else if (n.key == "menu") {
                o.sysClass = SysClassTmenu;
                o.record = parseTop<MNUREC>(in, n, SysClassTmenu, kMenuFields, "menu");
            } else {
                fail(in, n.line, "expected group, window, dialog or menu, found \"" + n.key + "\"");
            }
            o.group = group;
            // The object is added before the test for a missing group, so that a failure there
            // lets FreeObjects release it with the others.
            out.push_back(o);
            if (group.empty())
                fail(in, n.line, "expected a \"group\" statement before the first object");
        }
    } catch (...) {
        FreeObjects(&out);
        throw;
    }
    return out;
}

void FreeObjects(std::vector<Object> *objects)
{
    // Each object's record is freed with everything it holds. The vector is then cleared, so no
    // pointer to freed memory stays in it and a second call does nothing.
    for (Object &o : *objects)
        freeRecord(o.sysClass, o.record);
    objects->clear();
}

Node DumpObject(SHORT sysClass, const void *record)
{
    switch (sysClass) {
    case SysClassTwindow: {
        auto w = static_cast<const WNDREC *>(record);
        // The header needs exactly one text, so a null name is written as an empty one. parseTop
        // reads it back as an empty name, not as null.
        return blockStmt("window", {TextArg(w->resName ? w->resName : "")}, dumpFields(*w, {Fields<WNDREC>(kWindowFields)}));
    }
    case SysClassTdialog: {
        auto d = static_cast<const DLGREC *>(record);
        return blockStmt("dialog", {TextArg(d->resName ? d->resName : "")}, dumpFields(*d, {Fields<DLGREC>(kDialogFields)}));
    }
    case SysClassTmenu: {
        auto m = static_cast<const MNUREC *>(record);
        return blockStmt("menu", {TextArg(m->resName ? m->resName : "")}, dumpFields(*m, {Fields<MNUREC>(kMenuFields)}));
    }
    // A class without a text form gives a statement with the key "#" and no block, so the caller
    // still gets a node to print.
    default: return stmt("#");
    }
}

std::string DumpGroup(const std::string &group, const std::vector<Object> &objects)
{
    // The group statement comes first, since BuildObjects refuses an object before it, and holds
    // for the objects below. Each object is printed by itself with a line break in front, in the
    // order of the vector.
    std::string out = PrintNodes({stmt("group", {TextArg(group)})});
    for (const Object &o : objects)
        out += "\n" + PrintNodes({DumpObject(o.sysClass, o.record)});
    return out;
}

}  // namespace rc
