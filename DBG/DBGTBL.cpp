// DBGTBL.cpp: the name tables of every enumeration and flag set, and their lookups.
//
// The rows come from the lists of TOLMOENM.h, in list order, so a constant and its row
// cannot disagree; only the end rows are written here.
#include <algorithm>
#include <array>
#include <cstring>

#include "TOLMOTBL.h"

// ---- Tables ------------------------------------------------------------------------------

#define TYPE_ROW(id, value, ...) {#id, static_cast<std::int16_t>(id)},
// The constant is used as number and, through #id, as text, so the row's name is the spelling of
// the enumerator itself.
#define FLAG_ROW(id, value, ...) {#id, static_cast<ULONG>(id)},
// The item class is kept beside the bit, because DbgItemFlagRow matches on both: one bit may have
// a row for each of several item classes.
#define ITEM_FLAG_ROW(id, value, itemClass) {#id, static_cast<ULONG>(id), static_cast<std::int16_t>(itemClass)},
// Here the name is the operator's text from the list, not the identifier of the constant.
#define OPERATOR_ROW(id, value, text) {text, static_cast<std::int16_t>(id)},

// The extra element is the end row. Its empty name is what stops the walks below, so a listed row
// must not have an empty name.
#define DEFINE_TYPE_TABLE(name, LIST) \
    const TypeTableEntry name[TOLMO_TABLE_ROWS(LIST) + 1] = {LIST(TYPE_ROW){"", TblEndType}};
#define DEFINE_FLAG_TABLE(name, LIST) \
    const FlagTableEntry name[TOLMO_TABLE_ROWS(LIST) + 1] = {LIST(FLAG_ROW){"", TblEndFlag}};
#define DEFINE_ITEM_FLAG_TABLE(name, LIST)                                   \
    const ItemFlagTableEntry name[TOLMO_TABLE_ROWS(LIST) + 1] = {           \
        LIST(ITEM_FLAG_ROW){"", TblEndFlag, TblEndItemClass}};

TOLMO_TYPE_TABLES(DEFINE_TYPE_TABLE)
TOLMO_FLAG_TABLES(DEFINE_FLAG_TABLE)
TOLMO_ITEM_FLAG_TABLES(DEFINE_ITEM_FLAG_TABLE)
const TypeTableEntry operatorTable[TOLMO_TABLE_ROWS(OPERATOR_TABLE) + 1] = {
    OPERATOR_TABLE(OPERATOR_ROW){"", TblEndType}};

namespace {

// Action dispatch goes by value: every type from 1 to the row count exactly once.
constexpr bool actTypesDense()
{
    constexpr std::int16_t values[] = {
#define X(id, value) id,
        ACT_TYPE_TABLE(X)
#undef X
    };
    // One slot more than there are values, so that a value from 1 to n indexes its own counter;
    // slot 0 stays unused.
    std::array<int, std::size(values) + 1> seen{};
    for (std::int16_t v : values) {
        // The range is tested before seen[v] is read, which keeps the index inside the array. A
        // repeat is caught by its counter: for 1, 2, 2 the second 2 finds seen[2] already 1.
        if (v < 1 || v > static_cast<int>(std::size(values)) || seen[v]++)
            return false;
    }
    // n values within 1..n and none repeated leave no gap either.
    return true;
}
static_assert(actTypesDense(), "action types must be 1..n, each once");

// ---- Walks -------------------------------------------------------------------------------

template <class Row>
bool atEnd(const Row &row)
{
    return row.name == nullptr || row.name[0] == '\0';
}

// With prefix 9, "SysClassTwindow" gives "window". A name shorter than the prefix gives an empty
// view, since substr would throw past the end.
std::string_view afterPrefix(const char *name, std::size_t prefix)
{
    std::string_view text(name);
    return prefix <= text.size() ? text.substr(prefix) : std::string_view();
}

template <class Row>
MemIndex rowCount(const Row *table)
{
    if (!table)
        return 0;
    MemIndex row = 0;
    while (!atEnd(table[row]))
        ++row;
    return row;
}

// Returns the first matching row, or -1 for a null table or no match. Rows that share a value are
// therefore represented by the earliest one in list order.
template <class Row, class Match>
MemIndex findRow(const Row *table, Match match)
{
    if (!table)
        return -1;
    for (MemIndex row = 0; !atEnd(table[row]); ++row) {
        if (match(table[row]))
            return row;
    }
    return -1;
}

template <class Row>
MemIndex findName(const Row *table, std::string_view name, std::size_t prefix)
{
    // An empty name would otherwise match a row whose whole name is used up by the prefix.
    if (name.empty())
        return -1;
    return findRow(table, [&](const Row &row) { return afterPrefix(row.name, prefix) == name; });
}

// The array on runs parallel to the table and needs an entry for each row before the end row. With
// flags 1, 2, 4 and rows 0 and 2 on, the result is 5.
template <class Row>
ULONG flagsFromRows(const Row *table, const bool *on)
{
    ULONG flags = 0;
    if (!table || !on)
        return 0;
    for (MemIndex row = 0; !atEnd(table[row]); ++row) {
        if (on[row])
            flags |= table[row].flag;
    }
    return flags;
}

}  // namespace

// ---- Lookups -----------------------------------------------------------------------------

MemIndex DbgTableRows(const TypeTableEntry *table) { return rowCount(table); }
MemIndex DbgTableRows(const FlagTableEntry *table) { return rowCount(table); }
MemIndex DbgTableRows(const ItemFlagTableEntry *table) { return rowCount(table); }

MemIndex DbgTypeRow(const TypeTableEntry *table, std::int16_t value)
{
    return findRow(table, [&](const TypeTableEntry &row) { return row.type == value; });
}

// The flag is compared whole, not as a mask: a combination such as 1|2 is found only if some row
// holds exactly 3.
MemIndex DbgFlagRow(const FlagTableEntry *table, ULONG flag)
{
    return findRow(table, [&](const FlagTableEntry &row) { return row.flag == flag; });
}

MemIndex DbgItemFlagRow(const ItemFlagTableEntry *table, ULONG flag, std::int16_t itemClass)
{
    return findRow(table, [&](const ItemFlagTableEntry &row) {
        return row.flag == flag && DbgItemFlagApplies(row, itemClass);
    });
}

MemIndex DbgTypeRowByName(const TypeTableEntry *table, std::string_view name, std::size_t prefix)
{
    return findName(table, name, prefix);
}

MemIndex DbgFlagRowByName(const FlagTableEntry *table, std::string_view name, std::size_t prefix)
{
    return findName(table, name, prefix);
}

MemIndex DbgItemFlagRowByName(const ItemFlagTableEntry *table, std::string_view name, std::size_t prefix)
{
    return findName(table, name, prefix);
}

// The result points into the given name and is not a copy, so it lives as long as that name. A
// name shorter than the prefix gives "", never null; null comes only from a null name.
const char *DbgSkipPrefix(const char *name, std::size_t prefix)
{
    if (!name)
        return nullptr;
    return std::strlen(name) >= prefix ? name + prefix : "";
}

// Null means that no row has the value, which callers can tell from the "" of a name that the
// prefix uses up. DbgMonitor turns a null system or action message name into RtnError.
const char *DbgTypeName(const TypeTableEntry *table, std::int16_t value, std::size_t prefix)
{
    MemIndex row = DbgTypeRow(table, value);
    return row < 0 ? nullptr : DbgSkipPrefix(table[row].name, prefix);
}

const char *DbgFlagName(const FlagTableEntry *table, ULONG flag, std::size_t prefix)
{
    MemIndex row = DbgFlagRow(table, flag);
    return row < 0 ? nullptr : DbgSkipPrefix(table[row].name, prefix);
}

ULONG DbgFlagsFromRows(const FlagTableEntry *table, const bool *on) { return flagsFromRows(table, on); }
// The item classes of the rows are not looked at: each row that is on adds its bit, whatever class
// it belongs to.
ULONG DbgItemFlagsFromRows(const ItemFlagTableEntry *table, const bool *on) { return flagsFromRows(table, on); }
