// TOLMOTBL.h: the name tables of every enumeration and flag set, and their lookups.
//
// The tables are constant data of the debug monitor's module (DBG), generated from the
// lists of TOLMOENM.h, so each row stands in list order: row order is display order and
// the editor stores row indexes. Each table ends with a row whose name is empty
// (value -1, flag 0xFFFFFFFF, class 0). Nothing writes to a table.
//
// Readers follow these rules, and the lookups below implement them:
// - a walk starts at row 0 and stops at the first row with an empty name, never at a
//   value (the end row's 0xFFFFFFFF is also a colour's "unchanged" -1);
// - a lookup by value takes the first row with that value (duplicate values show the
//   first spelling); with no match it fails with -1 or null;
// - a lookup by name compares the whole name exactly and case-sensitively and takes the
//   first match; some readers compare the name after a fixed number of leading prefix
//   characters (for example 9 for "SysClassT"), given as `prefix`;
// - a flag table shows one check box per row, on when the flag word ANDed with the row's
//   flag is not zero; saving ORs the flags of the rows that are on;
// - a per-class row applies to an item when its class equals the item's class or is -1.
#pragma once
#include <cstddef>
#include <string_view>

#include "TOLMO.h"

typedef struct s_TypeTableEntry {
    const char *name;
    std::int16_t type;
} TypeTableEntry;

// Some tables keep negative values in the unsigned flag (-2 is 0xFFFFFFFE).
typedef struct s_FlagTableEntry {
    const char *name;
    ULONG flag;
} FlagTableEntry, *FlagTablePtr;

typedef struct s_ItemFlagTableEntry {
    const char *name;
    ULONG flag;
    std::int16_t itemClass;  // dialog or menu item class; -1 = every class
} ItemFlagTableEntry;

inline constexpr std::int16_t TblEndType = -1;
inline constexpr ULONG TblEndFlag = 0xFFFFFFFFu;
inline constexpr std::int16_t TblEndItemClass = 0;
inline constexpr std::int16_t TblEveryClass = -1;

// Rows of each table without its end row, counted from its list.
#define TOLMO_TABLE_ROWS(LIST) (0 LIST(TOLMO_COUNT_ROW))

// The tables, each with its rows plus the end row.
#define TOLMO_TYPE_TABLES(T)                                \
    T(actTypeTable, ACT_TYPE_TABLE)                         \
    T(sysMsgTypeTable, SYS_MSG_TYPE_TABLE)                  \
    T(actMsgTypeTable, ACT_MSG_TYPE_TABLE)                  \
    T(sysClassTable, SYS_CLASS_TABLE)                       \
    T(dlgItmClassTypeTable, DLG_ITM_CLASS_TYPE_TABLE)       \
    T(mnuItemClassTypeTable, MNU_ITEM_CLASS_TYPE_TABLE)     \
    T(subClassTypeTable, SUB_CLASS_TYPE_TABLE)              \
    T(handleTypeTable, HANDLE_TYPE_TABLE)                   \
    T(varTypeTable, VAR_TYPE_TABLE)                         \
    T(propTypeTable, PROP_TYPE_TABLE)                       \
    T(msgboxTypeTable, MSGBOX_TYPE_TABLE)                   \
    T(msgboxSymbolTable, MSGBOX_SYMBOL_TABLE)               \
    T(msgboxButtonTable, MSGBOX_BUTTON_TABLE)               \
    T(helpTypeTable, HELP_TYPE_TABLE)                       \
    T(iconTypeTable, ICON_TYPE_TABLE)                       \
    T(accelVKeyTable, ACCEL_VKEY_TABLE)                     \
    T(lstColTypeTable, LST_COL_TYPE_TABLE)                  \
    T(fontFaceTable, FONT_FACE_TABLE)                       \
    T(markerTypeTable, MARKER_TYPE_TABLE)                   \
    T(mixModeTypeTable, MIX_MODE_TYPE_TABLE)                \
    T(fillstyleTable, FILLSTYLE_TABLE)                      \
    T(linestyleTable, LINESTYLE_TABLE)                      \
    T(mdlClassTypeTable, MDL_CLASS_TYPE_TABLE)              \
    T(cmpClassTypeTable, CMP_CLASS_TYPE_TABLE)              \
    T(primTypeTable, PRIM_TYPE_TABLE)

#define TOLMO_FLAG_TABLES(T)                                \
    T(varFlagTable, VAR_FLAG_TABLE)                         \
    T(cursorTypeTable, CURSOR_TYPE_TABLE)                   \
    T(wndFlagTable, WND_FLAG_TABLE)                         \
    T(dlgFlagTable, DLG_FLAG_TABLE)                         \
    T(mnuFlagTable, MNU_FLAG_TABLE)                         \
    T(accelFlagTable, ACCEL_FLAG_TABLE)                     \
    T(itmColorTable, ITM_COLOR_TABLE)                       \
    T(fontStyleTable, FONT_STYLE_TABLE)                     \
    T(fontSizeTable, FONT_SIZE_TABLE)                       \
    T(fontAngleTable, FONT_ANGLE_TABLE)                     \
    T(fontPosFlagTable, FONT_POS_FLAG_TABLE)                \
    T(markerFlagTable, MARKER_FLAG_TABLE)                   \
    T(linewidthTable, LINEWIDTH_TABLE)                      \
    T(mdlClsFlagTable, MDL_CLS_FLAG_TABLE)                  \
    T(cmpClsFlagTable, CMP_CLS_FLAG_TABLE)                  \
    T(primFlagTable, PRIM_FLAG_TABLE)                       \
    T(propFlagTable, PROP_FLAG_TABLE)                       \
    T(portFlagTable, PORT_FLAG_TABLE)                       \
    T(conctFlagTable, CONCT_FLAG_TABLE)

#define TOLMO_ITEM_FLAG_TABLES(T)                           \
    T(dlgItmFlagTable, DLG_ITM_FLAG_TABLE)                  \
    T(mnuItemFlagTable, MNU_ITEM_FLAG_TABLE)

#define TOLMO_DECLARE_TYPE_TABLE(name, LIST) \
    extern const TypeTableEntry name[TOLMO_TABLE_ROWS(LIST) + 1];
#define TOLMO_DECLARE_FLAG_TABLE(name, LIST) \
    extern const FlagTableEntry name[TOLMO_TABLE_ROWS(LIST) + 1];
#define TOLMO_DECLARE_ITEM_FLAG_TABLE(name, LIST) \
    extern const ItemFlagTableEntry name[TOLMO_TABLE_ROWS(LIST) + 1];

TOLMO_TYPE_TABLES(TOLMO_DECLARE_TYPE_TABLE)
TOLMO_FLAG_TABLES(TOLMO_DECLARE_FLAG_TABLE)
TOLMO_ITEM_FLAG_TABLES(TOLMO_DECLARE_ITEM_FLAG_TABLE)
// Operator texts: the names are the texts, not the constants' names.
extern const TypeTableEntry operatorTable[TOLMO_TABLE_ROWS(OPERATOR_TABLE) + 1];

// ---- Lookups -----------------------------------------------------------------------------
// Row indexes count from 0; -1 means not found (also for a null table). A null or empty
// name is never found, so the end row cannot be matched.

// Rows before the end row (0 for a null table).
MemIndex DbgTableRows(const TypeTableEntry *table);
MemIndex DbgTableRows(const FlagTableEntry *table);
MemIndex DbgTableRows(const ItemFlagTableEntry *table);

// First row with the value.
MemIndex DbgTypeRow(const TypeTableEntry *table, std::int16_t value);
MemIndex DbgFlagRow(const FlagTableEntry *table, ULONG flag);
// First row with the flag that applies to the item class (the class's own rows and the
// rows of every class, whichever comes first).
MemIndex DbgItemFlagRow(const ItemFlagTableEntry *table, ULONG flag, std::int16_t itemClass);

// First row whose name, after `prefix` leading characters, equals `name` exactly.
MemIndex DbgTypeRowByName(const TypeTableEntry *table, std::string_view name, std::size_t prefix = 0);
MemIndex DbgFlagRowByName(const FlagTableEntry *table, std::string_view name, std::size_t prefix = 0);
MemIndex DbgItemFlagRowByName(const ItemFlagTableEntry *table, std::string_view name,
                              std::size_t prefix = 0);

// The name of the first row with the value, after `prefix` characters; null when none.
// The text is the table's own constant (never freed).
const char *DbgTypeName(const TypeTableEntry *table, std::int16_t value, std::size_t prefix = 0);
const char *DbgFlagName(const FlagTableEntry *table, ULONG flag, std::size_t prefix = 0);

// A name without its first `prefix` characters ("" when it is shorter).
const char *DbgSkipPrefix(const char *name, std::size_t prefix);

// True when the item class's row applies (its class or every class).
constexpr bool DbgItemFlagApplies(const ItemFlagTableEntry &row, std::int16_t itemClass)
{
    return row.itemClass == itemClass || row.itemClass == TblEveryClass;
}
// True when the check box of the row is on for the flag word.
constexpr bool DbgFlagRowOn(ULONG flagRow, ULONG flags) { return (flags & flagRow) != 0; }

// The flag word of the check boxes: the OR of the flags of the rows that are on
// (on[row] for each row before the end row; a null on gives 0).
ULONG DbgFlagsFromRows(const FlagTableEntry *table, const bool *on);
ULONG DbgItemFlagsFromRows(const ItemFlagTableEntry *table, const bool *on);
