// The name tables: shape of every table, the row orders the editor depends on, and the
// lookup rules (first match by value, exact names, prefixes, walks ending at the name).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TOLMOTBL.h"

namespace {

// Widths the records and stored formats rely on.
static_assert(sizeof(ActType) == 2 && sizeof(SysMsgType) == 2 && sizeof(ActMsgType) == 2);
static_assert(sizeof(SystemClass) == 2 && sizeof(DlgItmClassType) == 2 && sizeof(MnuItemClassType) == 2);
static_assert(sizeof(VarType) == 2 && sizeof(PropType) == 2 && sizeof(HelpType) == 2);
static_assert(sizeof(MsgBoxType) == 2 && sizeof(MsgBoxSymbol) == 2 && sizeof(MsgBoxButton) == 2);
static_assert(sizeof(HandleType) == 2 && sizeof(SubClass) == 2 && sizeof(DlgLstColType) == 2);
// WndFlags needs the four bytes: row 30 of wndFlagTable holds 0x40000000, which a two-byte field
// would cut to 0.
static_assert(sizeof(WndFlags) == 4 && sizeof(CursorType) == 4 && sizeof(FontSizeType) == 4);

// Tells which of the three entry structs a TableCase's untyped pointer leads to. rowsOf and
// countRows cast by it, so a wrong kind would walk the rows with the wrong layout.
enum class Kind { type, flag, itemFlag };

// Each table with the number of rows it must have and whether its names or its values
// are unique and whether its values ascend.
struct TableCase {
    // The table's own identifier, put there by the macros and shown by SCOPED_TRACE when a check
    // fails.
    const char *name;
    Kind kind;
    const void *table;
    // Counts named rows only; the end row is left out, so an empty table has 0 here.
    MemIndex rows;
    // Number of array elements with the end row included, taken by std::size at the definition
    // because the pointer in table no longer knows it.
    std::size_t arraySize;
    // False where two rows share a name: operatorTable shows "-" for both subtract and negate.
    // False only skips the check; it does not demand a duplicate.
    bool uniqueNames;
    // False where a value repeats, as 0xCCCCCC does in itmColorTable under the spellings lightgray
    // and lightgrey.
    bool uniqueValues;
    // Means strictly ascending, as neighbours are compared with EXPECT_LT; a table marked true can
    // therefore hold no equal neighbours.
    bool ascending;
};

// The argument must be the array itself: #tbl turns its name into the trace text, and std::size
// does not compile for a pointer.
#define T_CASE(tbl, rows, names, values, asc) {#tbl, Kind::type, tbl, rows, std::size(tbl), names, values, asc}
#define F_CASE(tbl, rows, names, values, asc) {#tbl, Kind::flag, tbl, rows, std::size(tbl), names, values, asc}
// Item flag tables fix the last three answers. Names are unique, but the same bit serves several
// item classes (0x100 is DlgBtnFdefault for class 3 and DlgChkF3dborder for class 5), so values
// repeat and do not ascend.
#define I_CASE(tbl, rows) {#tbl, Kind::itemFlag, tbl, rows, std::size(tbl), true, false, false}

// A table added here also raises the count of 47 that the first test expects. Tables with 0 rows
// pass the uniqueness and order checks trivially; for them the counts and the end row are what is
// tested.
const TableCase tableCases[] = {
    T_CASE(actTypeTable, 26, true, true, false),
    T_CASE(sysMsgTypeTable, 25, true, true, true),
    T_CASE(actMsgTypeTable, 24, true, true, false),
    T_CASE(sysClassTable, 14, true, true, false),
    T_CASE(dlgItmClassTypeTable, 14, true, true, false),
    T_CASE(mnuItemClassTypeTable, 10, true, true, false),
    T_CASE(subClassTypeTable, 4, true, true, false),
    T_CASE(handleTypeTable, 5, true, true, false),
    T_CASE(varTypeTable, 7, true, true, true),
    F_CASE(varFlagTable, 0, true, true, true),
    T_CASE(propTypeTable, 100, true, true, true),
    T_CASE(operatorTable, 18, false, true, true),
    T_CASE(msgboxTypeTable, 5, true, true, true),
    T_CASE(msgboxSymbolTable, 6, true, true, true),
    T_CASE(msgboxButtonTable, 6, true, true, true),
    T_CASE(helpTypeTable, 3, true, true, true),
    T_CASE(iconTypeTable, 2, true, true, true),
    F_CASE(cursorTypeTable, 9, true, true, true),
    F_CASE(wndFlagTable, 31, true, true, false),
    F_CASE(dlgFlagTable, 1, true, true, true),
    I_CASE(dlgItmFlagTable, 67),
    F_CASE(mnuFlagTable, 0, true, true, true),
    I_CASE(mnuItemFlagTable, 7),
    F_CASE(accelFlagTable, 2, true, true, true),
    T_CASE(accelVKeyTable, 28, true, true, false),
    T_CASE(lstColTypeTable, 57, true, true, false),
    F_CASE(itmColorTable, 19, true, false, false),
    F_CASE(fontStyleTable, 4, true, true, true),
    T_CASE(fontFaceTable, 4, true, true, true),
    F_CASE(fontSizeTable, 7, true, true, true),
    F_CASE(fontAngleTable, 4, true, true, true),
    F_CASE(fontPosFlagTable, 5, true, true, true),
    T_CASE(markerTypeTable, 8, true, true, true),
    F_CASE(markerFlagTable, 2, true, true, true),
    T_CASE(mixModeTypeTable, 9, true, true, true),
    T_CASE(fillstyleTable, 9, true, true, true),
    T_CASE(linestyleTable, 6, true, true, true),
    F_CASE(linewidthTable, 2, true, true, false),
    T_CASE(mdlClassTypeTable, 4, true, true, false),
    T_CASE(cmpClassTypeTable, 4, true, true, false),
    F_CASE(mdlClsFlagTable, 0, true, true, true),
    F_CASE(cmpClsFlagTable, 0, true, true, true),
    F_CASE(primFlagTable, 0, true, true, true),
    F_CASE(propFlagTable, 0, true, true, true),
    T_CASE(primTypeTable, 15, true, true, true),
    F_CASE(portFlagTable, 1, true, true, true),
    F_CASE(conctFlagTable, 4, true, true, true),
};

// Common form of the three entry types, so that one set of checks can serve all tables.
struct Row {
    std::string name;
    long long value;  // the value as its type reads it (negative flags stay negative)
};

// The rows up to the end row, and the end row itself, as one shape.
std::vector<Row> rowsOf(const TableCase &c, Row *end)
{
    std::vector<Row> rows;
    // Generic, so the one walk is compiled for each entry type; the value argument is a small
    // function that knows how to read that type's number.
    auto collect = [&](auto *table, auto value) {
        MemIndex i = 0;
        // Only an empty name stops the walk, so the table must have an end row. A blank name in
        // the middle would end it early and show up as a wrong row count. After the loop i is the
        // end row's index, which is why it is declared outside.
        for (; table[i].name[0] != '\0'; ++i)
            rows.push_back({table[i].name, value(table[i])});
        *end = {table[i].name, value(table[i])};
    };
    switch (c.kind) {
    case Kind::type:
        // The type field is signed, so widening keeps negatives: SysClassTself stays -4 and the
        // end row reads as -1.
        collect(static_cast<const TypeTableEntry *>(c.table), [](const TypeTableEntry &r) { return (long long)r.type; });
        break;
    case Kind::flag:
        // The flag is unsigned. Going through a 32-bit signed integer makes 0xFFFFFFFF read as -1
        // and 0xFFFFFFF0 as -16; widened directly, the end row would give 4294967295 and fail the
        // comparison with -1.
        collect(static_cast<const FlagTableEntry *>(c.table),
                [](const FlagTableEntry &r) { return (long long)static_cast<std::int32_t>(r.flag); });
        break;
    case Kind::itemFlag:
        collect(static_cast<const ItemFlagTableEntry *>(c.table),
                [](const ItemFlagTableEntry &r) { return (long long)static_cast<std::int32_t>(r.flag); });
        break;
    }
    return rows;
}

// Counts with the library's own function, independently of the walk in rowsOf. The cast also picks
// the DbgTableRows overload for the entry type.
MemIndex countRows(const TableCase &c)
{
    switch (c.kind) {
    case Kind::type: return DbgTableRows(static_cast<const TypeTableEntry *>(c.table));
    case Kind::flag: return DbgTableRows(static_cast<const FlagTableEntry *>(c.table));
    case Kind::itemFlag: return DbgTableRows(static_cast<const ItemFlagTableEntry *>(c.table));
    }
    // Reached only for a kind outside the enum; -1 equals no expected row count, so such a case
    // fails.
    return -1;
}

TEST(NameTables, EveryTableHasItsRowsAndEndRow)
{
    // Guards the list itself: a table dropped from tableCases would otherwise go untested without
    // a sign.
    EXPECT_EQ(std::size(tableCases), 47u);
    for (const TableCase &c : tableCases) {
        SCOPED_TRACE(c.name);
        Row end;
        std::vector<Row> rows = rowsOf(c, &end);
        // The row count is checked twice, once by the walk written here and once by DbgTableRows,
        // so an error in either one shows.
        EXPECT_EQ(static_cast<MemIndex>(rows.size()), c.rows);
        EXPECT_EQ(countRows(c), c.rows);
        // For actTypeTable 26 rows require 27 elements. A row placed after the end row would be
        // invisible to both walks, and only this comparison reveals it.
        EXPECT_EQ(c.arraySize, static_cast<std::size_t>(c.rows) + 1) << "the end row is the last element";
        EXPECT_EQ(end.name, "");
        EXPECT_EQ(end.value, -1) << "end rows hold -1 / 0xFFFFFFFF";
        // Only this entry type has an itemClass, so the field is read after a cast of its own.
        // Index c.rows is the end row.
        if (c.kind == Kind::itemFlag) {
            EXPECT_EQ(static_cast<const ItemFlagTableEntry *>(c.table)[c.rows].itemClass, 0);
        }

        std::set<std::string> names;
        std::set<long long> values;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            names.insert(rows[i].name);
            values.insert(rows[i].value);
            // The test for i > 0 comes first because i is unsigned and i - 1 would wrap round at
            // the first row.
            if (c.ascending && i > 0) {
                EXPECT_LT(rows[i - 1].value, rows[i].value) << "row " << i << " " << rows[i].name;
            }
        }
        // A set keeps one copy of equal names, so it is smaller than the list as soon as one
        // repeats.
        if (c.uniqueNames) {
            EXPECT_EQ(names.size(), rows.size());
        }
        if (c.uniqueValues) {
            EXPECT_EQ(values.size(), rows.size());
        }
    }
}

// Rows whose place the editor's dialogs depend on, where display order is not value order.
struct PlacedRow {
    // Expects the entry at an exact index. The row is read by direct indexing, so row must lie
    // within the table.
    const TypeTableEntry *table;
    MemIndex row;
    const char *name;
    // Signed, since the tables contain types such as -3 and -4.
    std::int16_t value;
};

// The chosen rows lie mostly where display order leaves value order or where values jump. In
// actTypeTable row 4 holds 24 and row 5 goes back to 5; in propTypeTable row 21 holds 21 and row
// 22 starts again at 101. Sorting a table by value would break these cases.
TEST(NameTables, TypeRowsStandInDisplayOrder)
{
    const PlacedRow cases[] = {
        {actTypeTable, 0, "ActTcallc", 1},
        {actTypeTable, 4, "ActTcalculate", 24},
        {actTypeTable, 5, "ActTsendmessage", 5},
        {actTypeTable, 15, "ActTdeletedatabase", 16},
        {actTypeTable, 19, "ActTchangedrive", 26},
        {actTypeTable, 20, "ActTinitiatetimer", 20},
        {actTypeTable, 24, "ActTinvokepopup", 15},
        {actTypeTable, 25, "ActTinstallpopup", 25},
        {actMsgTypeTable, 1, "ActMsgTclose", 7},
        {actMsgTypeTable, 17, "ActMsgTselect", 2},
        {actMsgTypeTable, 20, "ActMsgTtimer", 19},
        {actMsgTypeTable, 23, "ActMsgTrestore", 23},
        {sysClassTable, 8, "SysClassTwindow", 9},
        {sysClassTable, 9, "SysClassTnone", 0},
        {sysClassTable, 13, "SysClassTself", -4},
        {dlgItmClassTypeTable, 3, "DlgItmClassTstatic", 9},
        {dlgItmClassTypeTable, 4, "DlgItmClassTentryfield", 4},
        {dlgItmClassTypeTable, 13, "DlgItmClassTself", -3},
        {mnuItemClassTypeTable, 9, "MnuItmClassTself", -3},
        {handleTypeTable, 3, "HandleTchildren", -3},
        {subClassTypeTable, 3, "SubClassTself", -3},
        {propTypeTable, 21, "ObjPropTsystem", 21},
        {propTypeTable, 22, "ActPropTactionmessage", 101},
        {propTypeTable, 37, "SysPropTwindowbkg", 221},
        {propTypeTable, 38, "SysPropTlistboxfrg", 223},
        {propTypeTable, 65, "TolmoPropTprivilege", 301},
        {propTypeTable, 66, "TolmoPropTwindowbkg", 311},
        {propTypeTable, 67, "TolmoPropTlistboxfrg", 313},
        {propTypeTable, 99, "TolmoPropTpopupbrdr", 347},
        {operatorTable, 7, "-", 8},
        {operatorTable, 14, "=", 15},
        {operatorTable, 15, "VAL", 17},
        {accelVKeyTable, 16, "VKeyTbackspace", 20},
        {accelVKeyTable, 17, "VKeyTspace", 25},
        {accelVKeyTable, 18, "VKeyTpageup", 21},
        {accelVKeyTable, 27, "VKeyTescape", 31},
        {lstColTypeTable, 5, "DlgLstColTguivarintegername", 41},
        {lstColTypeTable, 6, "DlgLstColTguivarstringname", 40},
        {lstColTypeTable, 9, "DlgLstColTguivarstringvalue", 43},
        {lstColTypeTable, 14, "DlgLstColTcvarstructlength", 15},
        {lstColTypeTable, 16, "DlgLstColTcvaraddress", 13},
        {lstColTypeTable, 33, "DlgLstColTmodelname", 80},
        {lstColTypeTable, 35, "DlgLstColTobjectsystemclass", 70},
        {lstColTypeTable, 56, "DlgLstColTmenuitemcallback", 135},
        {mdlClassTypeTable, 3, "MdlClassTself", -3},
    };
    // No lookup function is involved, so a misplaced row cannot be hidden by a search that finds
    // it elsewhere.
    for (const PlacedRow &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.table[c.row].name, c.name);
        EXPECT_EQ(c.table[c.row].type, c.value);
    }
}

TEST(NameTables, FlagRowsStandInDisplayOrder)
{
    // Maximized (0x20000) stands before minimized (0x10000). This pair is a reason wndFlagTable is
    // not marked ascending.
    EXPECT_STREQ(wndFlagTable[16].name, "WndFmaximized");
    EXPECT_EQ(wndFlagTable[16].flag, 0x20000u);
    EXPECT_STREQ(wndFlagTable[17].name, "WndFminimized");
    EXPECT_EQ(wndFlagTable[17].flag, 0x10000u);
    // Row 30 is the last of the 31 named rows; index 31 would be the end row.
    EXPECT_EQ(wndFlagTable[30].flag, 0x40000000u);

    // Negative values in the unsigned flag.
    EXPECT_EQ(itmColorTable[0].flag, 0xFFFFFFFEu);
    // The cast converts -16 to the unsigned type of the field, where 32 bits hold it as
    // 0xFFFFFFF0.
    EXPECT_EQ(fontSizeTable[0].flag, static_cast<ULONG>(-16));
    EXPECT_EQ(fontSizeTable[6].flag, static_cast<ULONG>(-10));
    EXPECT_EQ(linewidthTable[1].flag, static_cast<ULONG>(-11));

    // Like PlacedRow, with the item class as a third column, because a flag value alone does not
    // identify a row in these tables.
    struct ItemRow {
        const ItemFlagTableEntry *table;
        MemIndex row;
        const char *name;
        ULONG flag;
        // -1 marks a row shared by all item classes; another value limits the row to that class,
        // as 3 does for the push button rows.
        std::int16_t itemClass;
    };
    // Flags need not ascend even inside one class: rows 8 and 9 hold 0x400 and then 0x200. Row 6
    // is the last shared row, row 7 starts the push button rows, and row 66 is the last row of the
    // table.
    const ItemRow cases[] = {
        {dlgItmFlagTable, 0, "DlgItmFtabstop", 0x1, -1},
        {dlgItmFlagTable, 6, "DlgItmFbitmapor", 0x40, -1},
        {dlgItmFlagTable, 7, "DlgBtnFdefault", 0x100, 3},
        {dlgItmFlagTable, 8, "DlgBtnF3dborder", 0x400, 3},
        {dlgItmFlagTable, 9, "DlgBtnFhelp", 0x200, 3},
        {dlgItmFlagTable, 16, "DlgEntFautohorizontalscroll", 0x100000, 4},
        {dlgItmFlagTable, 21, "DlgEntFwordwrap", 0x800, 4},
        {dlgItmFlagTable, 26, "DlgEntFmultiline", 0x800000, 4},
        {dlgItmFlagTable, 27, "DlgChkF3dborder", 0x100, 5},
        {dlgItmFlagTable, 31, "DlgCBoxFreadonly", 0x100, 10},
        {dlgItmFlagTable, 39, "DlgLBoxFhorizontalscrollbar", 0x100, 1},
        {dlgItmFlagTable, 46, "DlgLstColFhidden", 0x10000, 8},
        {dlgItmFlagTable, 49, "DlgLstColFnoextension", 0x20000, 8},
        {dlgItmFlagTable, 50, "DlgSBarFhorizontal", 0x100, 7},
        {dlgItmFlagTable, 54, "DlgStatFrightalign", 0x100, 9},
        {dlgItmFlagTable, 66, "DlgStatFuserdrawn", 0x100000, 9},
        {mnuItemFlagTable, 4, "MnuItmFbitmapor", 0x40, -1},
        {mnuItemFlagTable, 5, "MnuBtnFhelp", 0x10000, 2},
        {mnuItemFlagTable, 6, "MnuStatFseparator", 0x10000, 3},
    };
    for (const ItemRow &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.table[c.row].name, c.name);
        EXPECT_EQ(c.table[c.row].flag, c.flag);
        EXPECT_EQ(c.table[c.row].itemClass, c.itemClass);
    }
}

TEST(NameTables, EmptyTablesWalkNoRowsAndSaveZero)
{
    // The single true lies where a walk would look if it took the end row for a real one; the flag
    // word would then come out as 0xFFFFFFFF instead of 0.
    const bool allOn[1] = {true};
    for (const FlagTableEntry *table : {varFlagTable, mnuFlagTable, mdlClsFlagTable, cmpClsFlagTable,
                                        primFlagTable, propFlagTable}) {
        EXPECT_EQ(DbgTableRows(table), 0);
        EXPECT_EQ(DbgFlagsFromRows(table, allOn), 0u);
        // Asks for the very value the end row carries, so the search has to stop at the end row
        // before comparing it.
        EXPECT_EQ(DbgFlagRow(table, TblEndFlag), -1) << "the end row is never found";
    }
}

TEST(NameTables, LookupByValueTakesTheFirstRow)
{
    // A type without a row gives -1, which callers must test before using the result as an index.
    EXPECT_EQ(DbgTypeRow(operatorTable, ExprOpTconditional), -1);
    EXPECT_EQ(DbgTypeRow(operatorTable, ExprOpTassign), 14);
    // By value, negate finds its own row and shows "-"; the search by name for "-" leads to
    // subtract instead.
    EXPECT_STREQ(DbgTypeName(operatorTable, ExprOpTnegate), "-");

    // Two rows carry 0xCCCCCC and the first one names it. A colour entered as ColorTlightgrey is
    // therefore shown as ColorTlightgray afterwards.
    EXPECT_STREQ(DbgFlagName(itmColorTable, 0xCCCCCC), "ColorTlightgray");
    EXPECT_STREQ(DbgFlagName(itmColorTable, 0x808080), "ColorTdarkgray");
    EXPECT_STREQ(DbgFlagName(itmColorTable, static_cast<ULONG>(ColorTdefault)), "ColorTdefault");
    // The end row's 0xFFFFFFFF is also the colour "unchanged" (-1): not a row.
    EXPECT_EQ(DbgFlagRow(itmColorTable, 0xFFFFFFFFu), -1);
    // With no matching row the name is a null pointer, not an empty text.
    EXPECT_EQ(DbgFlagName(itmColorTable, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(DbgTypeRow(actTypeTable, TblEndType), -1);

    // Static has value 9 but stands in row 3, so a type must not be used as a row index without
    // this lookup.
    EXPECT_EQ(DbgTypeRow(dlgItmClassTypeTable, DlgItmClassTstatic), 3);
    EXPECT_EQ(DbgTypeRow(actTypeTable, ActTcalculate), 4);
    EXPECT_EQ(DbgTypeRow(actTypeTable, ActTnone), -1);
    EXPECT_EQ(DbgFlagRow(fontSizeTable, static_cast<ULONG>(FontSizeTtiny)), 0);
    EXPECT_EQ(DbgFlagRow(linewidthTable, static_cast<ULONG>(LineWidthTthick)), 1);
    // A null table is accepted and counts as having no rows.
    EXPECT_EQ(DbgTypeRow(nullptr, 1), -1);
}

TEST(NameTables, LookupByNameIsExactAndFirst)
{
    // "=" names both equal and assign, and equal stands earlier. Reading "=" back therefore gives
    // ExprOpTequal, although assign has row 14 when searched by value.
    EXPECT_EQ(operatorTable[DbgTypeRowByName(operatorTable, "=")].type, ExprOpTequal);
    EXPECT_EQ(operatorTable[DbgTypeRowByName(operatorTable, "-")].type, ExprOpTsubtract);
    // The second spelling can still be found by name; only the search by value prefers the first.
    EXPECT_EQ(itmColorTable[DbgFlagRowByName(itmColorTable, "ColorTlightgrey")].flag, 0xCCCCCCu);

    EXPECT_EQ(DbgTypeRowByName(actTypeTable, "ActTcallc"), 0);
    EXPECT_EQ(DbgTypeRowByName(actTypeTable, "acttcallc"), -1) << "case-sensitive";
    EXPECT_EQ(DbgTypeRowByName(actTypeTable, "ActTcall"), -1) << "whole name";
    // The opposite of the case above: here the sought text is longer than the name, so comparing
    // only the name's length would wrongly match.
    EXPECT_EQ(DbgTypeRowByName(actTypeTable, "ActTcallcx"), -1);
    EXPECT_EQ(DbgTypeRowByName(actTypeTable, ""), -1) << "the end row is never found";
    EXPECT_EQ(DbgFlagRowByName(varFlagTable, ""), -1);
    // Needs no item class, unlike the search by flag, because names are unique in the item flag
    // tables.
    EXPECT_EQ(DbgItemFlagRowByName(dlgItmFlagTable, "DlgStatFdeep"), 62);
}

TEST(NameTables, ReadersSkipFixedPrefixes)
{
    // The last argument is the number of characters skipped in the table's name, not in the sought
    // text. "SysClassT" has 9, so "SysClassTwindow" is compared as "window" and row 8 matches.
    EXPECT_EQ(DbgTypeRowByName(sysClassTable, "window", 9), 8);
    // Skipping a prefix does not relax the case-sensitive comparison.
    EXPECT_EQ(DbgTypeRowByName(sysClassTable, "Window", 9), -1);
    EXPECT_EQ(DbgTypeRowByName(dlgItmClassTypeTable, "static", 12), 3);
    EXPECT_EQ(DbgTypeRowByName(mnuItemClassTypeTable, "submenu", 12), 0);
    EXPECT_STREQ(DbgTypeName(dlgItmClassTypeTable, DlgItmClassTcombobox, 12), "combobox");
    EXPECT_STREQ(DbgTypeName(sysClassTable, SysClassTpopup, 9), "popup");
    // Without the prefix argument the full name comes back.
    EXPECT_STREQ(DbgTypeName(actMsgTypeTable, ActMsgTlinedecrement), "ActMsgTlinedecrement");
    // A prefix longer than the name leaves nothing, and nothing matches an empty name.
    EXPECT_STREQ(DbgSkipPrefix("ab", 9), "");
    // The operator's name is shorter than 9 characters, so an empty text is returned. It is not
    // null, since the row was found.
    EXPECT_STREQ(DbgTypeName(operatorTable, ExprOpTadd, 9), "");
    EXPECT_EQ(DbgTypeRowByName(operatorTable, "", 9), -1);
}

TEST(NameTables, FlagWordsShowAsCheckBoxRows)
{
    // 0x30000 is 0x20000 | 0x10000, the maximized and minimized bits, so exactly rows 16 and 17
    // must be on.
    const ULONG flags = 0x30000;
    std::vector<MemIndex> on;
    for (MemIndex row = 0; row < DbgTableRows(wndFlagTable); ++row) {
        if (DbgFlagRowOn(wndFlagTable[row].flag, flags))
            on.push_back(row);
    }
    EXPECT_EQ(on, (std::vector<MemIndex>{16, 17}));

    // Saving ORs the rows that are on: a flag word survives the round trip.
    const ULONG word = WndFmoveable | WndFtitlebar | WndFmaximized | WndFdialogborder;
    // One box per array element, the end row included; its box stays false from the initialiser.
    bool boxes[std::size(wndFlagTable)] = {};
    for (MemIndex row = 0; row < DbgTableRows(wndFlagTable); ++row)
        boxes[row] = DbgFlagRowOn(wndFlagTable[row].flag, word);
    EXPECT_EQ(DbgFlagsFromRows(wndFlagTable, boxes), word);
    // Null in place of the boxes means no row is on, giving an empty flag word.
    EXPECT_EQ(DbgFlagsFromRows(wndFlagTable, nullptr), 0u);
}

// In the item flag tables one bit has several meanings, and the class decides which row applies. A
// search takes rows of the given class and rows marked -1.
TEST(NameTables, ItemClassChoosesTheFlagRow)
{
    struct Case {
        std::int16_t itemClass;
        ULONG flag;
        const char *name;  // null: no row of that class has the flag
    };
    // The first nine cases share the flag 0x100 and differ only in class. Group has no row for it,
    // yet finds 0x1, because that row is shared.
    const Case cases[] = {
        {DlgItmClassTpushbutton, 0x100, "DlgBtnFdefault"},
        {DlgItmClassTentryfield, 0x100, "DlgEntFreadonly"},
        {DlgItmClassTcombobox, 0x100, "DlgCBoxFreadonly"},
        {DlgItmClassTcheckbox, 0x100, "DlgChkF3dborder"},
        {DlgItmClassTradiobutton, 0x100, "DlgRadF3dborder"},
        {DlgItmClassTlistbox, 0x100, "DlgLBoxFhorizontalscrollbar"},
        {DlgItmClassTlistcolumn, 0x100, "DlgLstColFrightalign"},
        {DlgItmClassTstatic, 0x100, "DlgStatFrightalign"},
        {DlgItmClassTscrollbar, 0x100, "DlgSBarFhorizontal"},
        {DlgItmClassTgroup, 0x100, nullptr},
        {DlgItmClassTgroup, 0x1, "DlgItmFtabstop"},
        {DlgItmClassTstatic, 0x40, "DlgItmFbitmapor"},
        {DlgItmClassTentryfield, 0x10000, "DlgEntFautocolor"},
        {DlgItmClassTstatic, 0x10000, "DlgStatFdeep"},
        {DlgItmClassTlistcolumn, 0x10000, "DlgLstColFhidden"},
        {DlgItmClassTpushbutton, 0x10000, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.itemClass) + " " + std::to_string(c.flag));
        MemIndex row = DbgItemFlagRow(dlgItmFlagTable, c.flag, c.itemClass);
        // ASSERT_GE ends the whole test here, so a missing row is reported before -1 can be
        // compared as a name.
        if (c.name) {
            ASSERT_GE(row, 0) << c.name;
        }
        // EXPECT_STREQ takes two null pointers as equal. Where name is null, the check passes only
        // if no row was found.
        EXPECT_STREQ(row < 0 ? nullptr : dlgItmFlagTable[row].name, c.name);
    }

    EXPECT_STREQ(mnuItemFlagTable[DbgItemFlagRow(mnuItemFlagTable, 0x10000, MnuItmClassTbutton)].name, "MnuBtnFhelp");
    EXPECT_STREQ(mnuItemFlagTable[DbgItemFlagRow(mnuItemFlagTable, 0x10000, MnuItmClassTstatic)].name,
                 "MnuStatFseparator");
    // Button and static each have their own 0x10000 row; check has none and must not borrow
    // either.
    EXPECT_EQ(DbgItemFlagRow(mnuItemFlagTable, 0x10000, MnuItmClassTcheck), -1);
    EXPECT_EQ(DbgItemFlagRow(mnuItemFlagTable, 0x1, MnuItmClassTradio), 0);

    // The rows that apply to one class: its own and those of every class.
    MemIndex applying = 0;
    // The result for each row is added as 0 or 1, so the sum is the number of rows that apply.
    for (MemIndex row = 0; row < DbgTableRows(dlgItmFlagTable); ++row)
        applying += DbgItemFlagApplies(dlgItmFlagTable[row], DlgItmClassTstatic);
    // Seven shared rows (0 to 6) and thirteen static rows (54 to 66).
    EXPECT_EQ(applying, 7 + 13);
    // Seven values are given, for the shared rows; the remaining boxes are false by
    // initialisation.
    const bool allOn[std::size(dlgItmFlagTable)] = {true, true, true, true, true, true, true};
    // Seven single-bit flags from 0x1 to 0x40 combine to 0x7F.
    EXPECT_EQ(DbgItemFlagsFromRows(dlgItmFlagTable, allOn), 0x7Fu);
}

}  // namespace
