// REDTBL.h: the editor's name tables.
//
// The editor's dialogs show these tables in list boxes and combo boxes (through the
// string C variables that REdInitialize registers over their name columns) and store the
// index of the chosen row in their GUI variables. Row order is therefore display order
// and part of what the editor stores: never sort or reorder a table, and add rows only at
// the end. Values may repeat ("User Defined" and "ORACLE" are both 6); a reverse lookup
// takes the first row, which is why the editor keeps row indexes, not values.
//
// The TypeTableEntry and FlagTableEntry tables end with an empty name (TOLMOTBL.h rules:
// a walk stops at the empty name, never at a value). The String arrays and the control
// kind names have no end row. Everything here is constant: the C variables over it are
// registered read-only.
#pragma once
#include <iterator>

#include "TOLMO.h"
#include "TOLMOTBL.h"

// ---- Control kinds of the dialog canvas ---------------------------------------------------
// By control kind 1-11 (row kind - 1): the words of new control names and of the
// canvas's item-type variable. Fixed width, zero-filled.
inline constexpr int REdDlgCtrlKinds = 11;
inline constexpr int REdDlgCtrlNameBytes = 15;
inline constexpr char REdDlgCtrlNames[REdDlgCtrlKinds][REdDlgCtrlNameBytes] = {
    "listbox",  "group",      "pushbutton", "entryfield", "checkbox", "radiobutton",
    "scrollbar", "listcolumn", "static",     "combobox",   "label",
};

// ---- String arrays ------------------------------------------------------------------------

// Source kinds of a list column, as the list-column editor shows them.
inline constexpr const char *REdListColTypeArray[] = {
    "Value",     "Count",       "Directory Name", "File Name",  "File Date",
    "File size", "Record Type", "Record Name",    "Field Name", "System Reserved",
};
static_assert(std::size(REdListColTypeArray) == 10);

// Categories of properties.
inline constexpr const char *REdPropTypeArray[] = {"Object", "TOLMO", "System", "Action"};
static_assert(std::size(REdPropTypeArray) == 4);

// ---- Variables, pointers, help and icons --------------------------------------------------

// Kinds of a variable reference (VarType numbers; -1 for "no variable" and a constant).
inline constexpr TypeTableEntry REdVarTypeTable[] = {
    {"[None]", -1},  {"GUI", 1},          {"C", 3},      {"TOLMO Database", 2}, {"Property", 4},
    {"Profile", 5},  {"User Defined", 6}, {"ORACLE", 6}, {"Constant", -1},      {"", TblEndType},
};
// Mouse pointers (CursorT codes, which are 32-bit).
inline constexpr FlagTableEntry REdCursorTable[] = {
    {"[None]", 0},         {"[Default]", 1},  {"[Wait]", 2},         {"NE/SW Arrow", 3},
    {"NW/SE Arrow", 4},    {"N/S Arrow", 5},  {"E/W Arrow", 6},      {"Standard Arrow", 7},
    {"Crosshair", 8},      {"", TblEndFlag},
};
// Help types.
inline constexpr TypeTableEntry REdHelpTable[] = {
    {"[None]", 0}, {"Help on Help", 1}, {"Index", 2}, {"", TblEndType},
};
// Icon types.
inline constexpr TypeTableEntry REdIconTable[] = {
    {"[Default]", 1}, {"", TblEndType},
};

// ---- Message targets ----------------------------------------------------------------------

// Application, window and object handles (HandleT specials).
inline constexpr TypeTableEntry REdAppHandleTable[] = {
    {"[All]", -1}, {"[Self]", -4}, {"", TblEndType},
};
inline constexpr TypeTableEntry REdWndHandleTable[] = {
    {"[All]", -1}, {"[Children]", -3}, {"[Parent]", -2}, {"[Self]", -4}, {"", TblEndType},
};
inline constexpr TypeTableEntry REdObjHandleTable[] = {
    {"[All]", -1}, {"[Parent]", -2}, {"[Self]", -4}, {"[None]", 0}, {"", TblEndType},
};
// System classes (SysClassT numbers and the handle specials).
inline constexpr TypeTableEntry REdSysClassTable[] = {
    {"[All]", -1},         {"[Parent]", -2}, {"[Self]", -4},      {"Window", 9},      {"Menu", 2},
    {"Menu Item", 4},      {"Popup Menu", 8}, {"Dialog", 1},      {"Dialog Item", 3}, {"", TblEndType},
};
// Sub-classes: the specials (for sub-classes "[Self]" is -3), the dialog item classes,
// then the menu item classes.
inline constexpr TypeTableEntry REdSubClassTable[] = {
    {"[All]", -1},        {"[Parent]", -2},    {"[Self]", -3},       {"[None]", 0},
    {"Check Box", 5},     {"Combo Box", 10},   {"Entry Field", 4},   {"Group", 2},
    {"List Box", 1},      {"List Column", 8},  {"Push Button", 3},   {"Radio Button", 6},
    {"Scroll Bar", 7},    {"Static", 9},       {"Submenu", 1},       {"Menu Button", 2},
    {"Menu Check", 4},    {"Menu Group", 6},   {"Menu Radio", 5},    {"Menu Static", 3},
    {"", TblEndType},
};
// The first three rows of REdSubClassTable, then its ten dialog item rows.
inline constexpr TypeTableEntry REdDlgItmClassTable[] = {
    {"[All]", -1},       {"[Parent]", -2},   {"[Self]", -3},      {"Check Box", 5},
    {"Combo Box", 10},   {"Entry Field", 4}, {"Group", 2},        {"List Box", 1},
    {"List Column", 8},  {"Push Button", 3}, {"Radio Button", 6}, {"Scroll Bar", 7},
    {"Static", 9},       {"", TblEndType},
};
// The first three rows of REdSubClassTable, then its six menu item rows.
inline constexpr TypeTableEntry REdMnuItmClassTable[] = {
    {"[All]", -1},        {"[Parent]", -2},   {"[Self]", -3},      {"Submenu", 1},
    {"Menu Button", 2},   {"Menu Check", 4},  {"Menu Group", 6},   {"Menu Radio", 5},
    {"Menu Static", 3},   {"", TblEndType},
};

// ---- Properties (PropT codes) -------------------------------------------------------------

inline constexpr TypeTableEntry REdObjPropTable[] = {
    {"Value", 7},             {"Index", 3},
    {"Count", 2},             {"Argument", 1},
    {"Resource ID", 13},      {"Name", 5},
    {"Label", 4},             {"Size", 6},
    {"Width", 14},            {"Height", 15},
    {"X Position", 16},       {"Y Position", 17},
    {"Foreground Color", 18}, {"Background Color", 19},
    {"Border Color", 20},     {"Subclass", 8},
    {"System Class", 9},      {"Handle", 10},
    {"Window Handle", 11},    {"Parent Window Handle", 12},
    {"System", 21},           {"", TblEndType},
};
inline constexpr TypeTableEntry REdActionPropTable[] = {
    {"Action Message", 101}, {"Action Type", 102}, {"Argument", 103}, {"User Message", 104}, {"", TblEndType},
};
inline constexpr TypeTableEntry REdSystemPropTable[] = {
    {"Time", 204},
    {"Date", 201},
    {"Day", 202},
    {"Month", 203},
    {"Year", 205},
    {"Current Drive", 206},
    {"Current Path", 207},
    {"Application Path", 208},
    {"System Path", 209},
    {"Screen X Pixels", 250},
    {"Screen Y Pixels", 251},
    {"Screen Colors", 252},
    {"Operating System", 210},
    {"Window Manager", 211},
    {"Window Background", 221},
    {"Menu Foreground", 246},
    {"Menu Background", 247},
    {"Menu Border", 248},
    {"Check Box Foreground", 233},
    {"Check Box Background", 234},
    {"Combo Box Foreground", 243},
    {"Combo Box Background", 244},
    {"Combo Box Border", 245},
    {"Entry Field Foreground", 230},
    {"Entry Field Background", 231},
    {"Entry Field Border", 232},
    {"List Box Foreground", 223},
    {"List Box Background", 224},
    {"List Box Border", 225},
    {"Push Button Foreground", 226},
    {"Push Button Background", 227},
    {"Radio Button Foreground", 235},
    {"Radio Button Background", 236},
    {"Scroll Bar Foreground", 237},
    {"Scroll Bar Background", 238},
    {"Scroll Bar Border", 239},
    {"Static Foreground", 240},
    {"Static Background", 241},
    {"Static Border", 242},
    {"", TblEndType},
};
inline constexpr TypeTableEntry REdTolmoPropTable[] = {
    {"Privilege", 301},
    {"Windowbkg", 311},
    {"Menu Foreground", 342},
    {"Menu Background", 343},
    {"Menu Border", 344},
    {"Popup Foreground", 345},
    {"Popup Background", 346},
    {"Popup Border", 347},
    {"Check Box Foreground", 329},
    {"Check Box Background", 330},
    {"Combo Box Foreground", 339},
    {"Combo Box Background", 340},
    {"Combo Box Border", 341},
    {"Entry Field Foreground", 320},
    {"Entry Field Background", 321},
    {"Entry Field Border", 322},
    {"Entry Readonly Foreground", 323},
    {"Entry Readonly Background", 324},
    {"Entry Readonly Border", 325},
    {"Entry Modified Foreground", 326},
    {"Entry Modified Background", 327},
    {"Entry Modified Border", 328},
    {"List Box Foreground", 313},
    {"List Box Background", 314},
    {"List Box Border", 315},
    {"Push Button Foreground", 316},
    {"Push Button Background", 317},
    {"Radio Button Foreground", 331},
    {"Radio Button Background", 332},
    {"Scroll Bar Foreground", 333},
    {"Scroll Bar Background", 334},
    {"Scroll Bar Border", 335},
    {"Static Foreground", 336},
    {"Static Background", 337},
    {"Static Border", 338},
    {"", TblEndType},
};

// ---- Item flag check boxes ----------------------------------------------------------------
// The dialog editor's item-flag page has check boxes at positions 0-75; entry p is the row
// of dlgItmFlagTable that position p shows. Positions without a check box hold 0.
inline constexpr int REdDlgItmFlagPositions = 76;
inline constexpr SHORT REdDlgItmFlagTableIndex[REdDlgItmFlagPositions] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,   // 0-9: rows 0-9
    0,  0,  0,  0,  0,                       // 10-14: none
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20,  // 15-24: rows 11-20
    21, 22, 23, 24, 25,                      // 25-29: rows 21-25
    27, 29,                                  // 30, 31
    31, 32, 33, 34, 35, 36,                  // 32-37: rows 31-36
    0,  0,                                   // 38, 39: none
    37,                                      // 40
    39, 40, 41, 42,                          // 41-44: rows 39-42
    44, 45,                                  // 45, 46
    0,                                       // 47: none
    46, 47, 48, 49, 50, 51, 52, 53, 54, 55,  // 48-57: rows 46-55
    56, 57, 58, 59, 60, 61, 62, 63, 64, 65,  // 58-67: rows 56-65
    38, 43,                                  // 68, 69
    10, 28, 30, 66,                          // 70-73
    26,                                      // 74
    0,                                       // 75: none
};

// The row counts the editor's resources rely on (end rows not counted).
static_assert(std::size(REdVarTypeTable) - 1 == 9);
static_assert(std::size(REdCursorTable) - 1 == 9);
static_assert(std::size(REdHelpTable) - 1 == 3);
static_assert(std::size(REdIconTable) - 1 == 1);
static_assert(std::size(REdAppHandleTable) - 1 == 2);
static_assert(std::size(REdWndHandleTable) - 1 == 4);
static_assert(std::size(REdObjHandleTable) - 1 == 4);
static_assert(std::size(REdSysClassTable) - 1 == 9);
static_assert(std::size(REdSubClassTable) - 1 == 20);
static_assert(std::size(REdDlgItmClassTable) - 1 == 13);
static_assert(std::size(REdMnuItmClassTable) - 1 == 9);
static_assert(std::size(REdObjPropTable) - 1 == 21);
static_assert(std::size(REdActionPropTable) - 1 == 4);
static_assert(std::size(REdSystemPropTable) - 1 == 39);
static_assert(std::size(REdTolmoPropTable) - 1 == 35);
