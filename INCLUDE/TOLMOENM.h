// TOLMOENM.h: every enumeration and flag set that has a name table (TOLMOTBL.h).
//
// Each table is one X-macro list, in table row order, with the values of the framework.
// The same list makes the constants here and the table rows in DBG, so a value and its
// name cannot drift apart. Row order is display order, not value order, and the editor
// stores row indexes: never sort, tidy or insert into a list without its dialogs.
//
// List forms:
//   X(id, value)             enumeration or flag rows (TypeTableEntry / FlagTableEntry)
//   X(id, value, itemClass)  per-class flag rows (ItemFlagTableEntry; -1 = every class)
//   X(id, value, text)       rows whose name is not the constant's name (operators)
//
// Enumerations named by the records are enums sized as the records say (int16_t).
// Flag words and 32-bit codes are constants of ULONG or LONG; codes that mix with plain
// numbers (handles, sub-classes) are int16_t constants of an alias type.
#pragma once
#include <cstdint>

// Generators shared by the lists below and by the table definitions.
#define TOLMO_ENUMERATOR(id, value, ...) id = (value),
// Generators whose rows end in their own semicolon, so a list is expanded on a line by itself with
// nothing after it. The trailing ... swallows a third column such as an item class.
// Copy-initialisation lets a value above 32767 change silently on its way into int16_t, whereas
// the same value in an int16_t enum is a compile error. Keep wide codes out of lists that use this
// one.
#define TOLMO_SHORT_CONST(id, value, ...) inline constexpr std::int16_t id = (value);
// Signed 32-bit form for codes that mix negative specials with large plain numbers. A colour such
// as 0xFFFFFF (16777215) would not fit 16 bits, and the default colour -2 needs the sign.
#define TOLMO_LONG_CONST(id, value, ...) inline constexpr std::int32_t id = (value);
// Unsigned form for flag words. Combining rows with | or clearing one with & ~flag stays in 32-bit
// unsigned arithmetic, so even a flag in bit 31 would bring no sign trouble.
#define TOLMO_ULONG_CONST(id, value, ...) inline constexpr std::uint32_t id = (value);
// Turns each row into "+1", so writing 0 in front of an expanded list gives its row count at
// compile time: 0 MSGBOX_TYPE_TABLE(TOLMO_COUNT_ROW) becomes 0 +1 +1 +1 +1 +1, which is 5. The
// leading 0 matters for the empty lists, which expand to nothing and would otherwise leave no
// expression at all.
#define TOLMO_COUNT_ROW(...) +1

// ==== Runtime enumerations ===============================================================

// Action types, in display order (calculate is 24 but the fifth row).
#define ACT_TYPE_TABLE(X)            \
    X(ActTcallc, 1)                  \
    X(ActTexecute, 2)                \
    X(ActTfreeguivar, 3)             \
    X(ActTsetvar, 4)                 \
    X(ActTcalculate, 24)             \
    X(ActTsendmessage, 5)            \
    X(ActTdeletefile, 6)             \
    X(ActTrenamefile, 7)             \
    X(ActTcopyfile, 8)               \
    X(ActTloadresourcegroup, 9)      \
    X(ActTfreeresourcegroup, 10)     \
    X(ActTcreatewindow, 11)          \
    X(ActTchangedirectory, 12)       \
    X(ActTmakedirectory, 13)         \
    X(ActTremovedirectory, 14)       \
    X(ActTdeletedatabase, 16)        \
    X(ActTrenamedatabase, 17)        \
    X(ActTcopydatabase, 18)          \
    X(ActTclosedatabase, 19)         \
    X(ActTchangedrive, 26)           \
    X(ActTinitiatetimer, 20)         \
    X(ActTterminatetimer, 21)        \
    X(ActTinvokemessagebox, 22)      \
    X(ActTinvokehelp, 23)            \
    X(ActTinvokepopup, 15)           \
    X(ActTinstallpopup, 25)
// 0 is "no action" on the action context stack; it has no row.
enum ActType : std::int16_t { ActTnone = 0, ACT_TYPE_TABLE(TOLMO_ENUMERATOR) };

// System messages: commands to an object.
#define SYS_MSG_TYPE_TABLE(X)        \
    X(SysMsgTnone, 0)                \
    X(SysMsgTclose, 1)               \
    X(SysMsgTsave, 2)                \
    X(SysMsgTrefresh, 3)             \
    X(SysMsgTminimize, 4)            \
    X(SysMsgTmaximize, 5)            \
    X(SysMsgTrestore, 6)             \
    X(SysMsgTsetfocus, 7)            \
    X(SysMsgTdisable, 8)             \
    X(SysMsgTenable, 9)              \
    X(SysMsgThide, 10)               \
    X(SysMsgTshow, 11)               \
    X(SysMsgTsetposition, 12)        \
    X(SysMsgTsetsize, 13)            \
    X(SysMsgTsetlisthilite, 14)      \
    X(SysMsgTsetlistposition, 15)    \
    X(SysMsgTsetradio, 16)           \
    X(SysMsgTsetcheck, 17)           \
    X(SysMsgTclearcheck, 18)         \
    X(SysMsgTsettextposition, 19)    \
    X(SysMsgTsetsliderposition, 20)  \
    X(SysMsgThelp, 21)               \
    X(SysMsgTsearchlist, 22)         \
    X(SysMsgTtilechildren, 23)       \
    X(SysMsgTcascadechildren, 24)
// In this list the value equals the zero-based row position, from 0 to 24, so a new command keeps
// that match only when it is appended as 25. The numbers are not those of the events with similar
// names: close is 1 here and 7 in ActMsgType, refresh is 3 here and 14 there. A code carried
// through a plain integer must therefore keep track of which of the two lists it came from.
enum SysMsgType : std::int16_t { SYS_MSG_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Action messages: events of an object. Value n is bit n of an event handler's mask.
// Alphabetical, then the last three.
#define ACT_MSG_TYPE_TABLE(X)        \
    X(ActMsgTnone, 0)                \
    X(ActMsgTclose, 7)               \
    X(ActMsgTcreate, 12)             \
    X(ActMsgTenter, 1)               \
    X(ActMsgTgainfocus, 5)           \
    X(ActMsgThelp, 15)               \
    X(ActMsgTlinedecrement, 9)       \
    X(ActMsgTlineincrement, 8)       \
    X(ActMsgTlosefocus, 3)           \
    X(ActMsgTmodified, 4)            \
    X(ActMsgTpagedecrement, 11)      \
    X(ActMsgTpageincrement, 10)      \
    X(ActMsgTpopup, 16)              \
    X(ActMsgTposition, 6)            \
    X(ActMsgTpostcreate, 18)         \
    X(ActMsgTrefresh, 14)            \
    X(ActMsgTsave, 13)               \
    X(ActMsgTselect, 2)              \
    X(ActMsgTsize, 17)               \
    X(ActMsgTsystemclose, 20)        \
    X(ActMsgTtimer, 19)              \
    X(ActMsgTminimize, 21)           \
    X(ActMsgTmaximize, 22)           \
    X(ActMsgTrestore, 23)
// Since the value is a bit number, test a mask with 1 << value and not with the value itself:
// select (2) is mask 0x4 and restore (23) is mask 0x800000. The values run from 0 to 23 without a
// gap, so a mask needs at least 24 bits and the next event would be 24. Renumbering a row would
// change the meaning of masks that already exist. Row position is no substitute for the value:
// close stands in row 1, counted from 0, but is bit 7.
enum ActMsgType : std::int16_t { ACT_MSG_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Object classes; every live object record begins with one. The negative rows are the
// handle specials used where a class selects targets.
#define SYS_CLASS_TABLE(X)           \
    X(SysClassTdialog, 1)            \
    X(SysClassTmenu, 2)              \
    X(SysClassTdialogitem, 3)        \
    X(SysClassTmenuitem, 4)          \
    X(SysClassTplot, 5)              \
    X(SysClassTcomponent, 6)         \
    X(SysClassTmodel, 7)             \
    X(SysClassTpopup, 8)             \
    X(SysClassTwindow, 9)            \
    X(SysClassTnone, 0)              \
    X(SysClassTall, -1)              \
    X(SysClassTparent, -2)           \
    X(SysClassTchildren, -3)         \
    X(SysClassTself, -4)
// The real classes are 1 to 9, so a test for greater than 0 separates them from none and the
// specials. The specials carry the same numbers as the HandleT constants (children -3, self -4)
// and have to stay equal to them. Positive numbers have no such link: 1 is the dialog class here
// but an index when it is a handle.
enum SystemClass : std::int16_t { SYS_CLASS_TABLE(TOLMO_ENUMERATOR) };

// Dialog item classes (static, 9, is the fourth row).
#define DLG_ITM_CLASS_TYPE_TABLE(X)  \
    X(DlgItmClassTlistbox, 1)        \
    X(DlgItmClassTgroup, 2)          \
    X(DlgItmClassTpushbutton, 3)     \
    X(DlgItmClassTstatic, 9)         \
    X(DlgItmClassTentryfield, 4)     \
    X(DlgItmClassTcheckbox, 5)       \
    X(DlgItmClassTradiobutton, 6)    \
    X(DlgItmClassTscrollbar, 7)      \
    X(DlgItmClassTlistcolumn, 8)     \
    X(DlgItmClassTcombobox, 10)      \
    X(DlgItmClassTnone, 0)           \
    X(DlgItmClassTall, -1)           \
    X(DlgItmClassTparent, -2)        \
    X(DlgItmClassTself, -3)
// The specials differ from those of SystemClass: there is no "children", and self is -3 instead of
// -4. DlgItmClassTall (-1) also serves as the wildcard in the class column of DLG_ITM_FLAG_TABLE,
// so changing it changes which flags apply to each class. Because static (9) sits in row 3,
// counted from 0, a class must be found by its value and not by its row.
enum DlgItmClassType : std::int16_t { DLG_ITM_CLASS_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Menu item classes.
#define MNU_ITEM_CLASS_TYPE_TABLE(X) \
    X(MnuItmClassTsubmenu, 1)        \
    X(MnuItmClassTbutton, 2)         \
    X(MnuItmClassTstatic, 3)         \
    X(MnuItmClassTcheck, 4)          \
    X(MnuItmClassTradio, 5)          \
    X(MnuItmClassTgroup, 6)          \
    X(MnuItmClassTnone, 0)           \
    X(MnuItmClassTall, -1)           \
    X(MnuItmClassTparent, -2)        \
    X(MnuItmClassTself, -3)
// The positive numbers overlap with the dialog item classes but mean other things: 3 is a static
// item here and a push button there, 2 is a button here and a group there. An item class number
// can only be read together with the system class that says whether the object is a dialog item or
// a menu item.
enum MnuItemClassType : std::int16_t { MNU_ITEM_CLASS_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Sub-class specials. A sub-class is otherwise an item class number, so it stays a
// plain 16-bit number. Note -3 is "self" here but "children" among handles.
using SubClass = std::int16_t;
// These four numbers repeat the specials at the end of both DLG_ITM_CLASS_TYPE_TABLE and
// MNU_ITEM_CLASS_TYPE_TABLE. A sub-class can hold a number from either list, so a special has to
// mean the same in all three; change them together. Real item classes are positive and cannot
// collide with them.
#define SUB_CLASS_TYPE_TABLE(X)      \
    X(SubClassTnone, 0)              \
    X(SubClassTall, -1)              \
    X(SubClassTparent, -2)           \
    X(SubClassTself, -3)
// Expands to four complete definitions, the first being inline constexpr std::int16_t
// SubClassTnone = (0); and so needs no semicolon of its own. Being inline, the constants may be
// defined in every source file that includes this header.
SUB_CLASS_TYPE_TABLE(TOLMO_SHORT_CONST)

// Window and object handles: indexes into the window table and a window's object list,
// with these specials.
using HandleType = std::int16_t;
// With 0 taken by "none" and the specials below it, a usable index has to be positive. Code that
// receives a handle must resolve the negative values before using it as an index; -1 or -4 would
// otherwise address memory in front of the table.
#define HANDLE_TYPE_TABLE(X)         \
    X(HandleTnone, 0)                \
    X(HandleTall, -1)                \
    X(HandleTparent, -2)             \
    X(HandleTchildren, -3)           \
    X(HandleTself, -4)
// HandleType and SubClass are both aliases of int16_t, so the compiler does not object when one is
// passed for the other. HandleTchildren (-3) read as a sub-class means "self", and HandleTself
// (-4) has no meaning there at all.
HANDLE_TYPE_TABLE(TOLMO_SHORT_CONST)

// Variable kinds.
#define VAR_TYPE_TABLE(X)            \
    X(VarTgui, 1)                    \
    X(VarTdb, 2)                     \
    X(VarTc, 3)                      \
    X(VarTproperty, 4)               \
    X(VarTprofile, 5)                \
    X(VarTuser, 6)                   \
    X(VarTdde, 7)
enum VarType : std::int16_t { VAR_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Variable flags: none is named; the word is stored and copied.
using VarFlags = std::uint32_t;
// Expands to nothing for every generator. An array built from this list needs a row of its own,
// such as a terminator, because C++ has no arrays of length zero.
#define VAR_FLAG_TABLE(X)

// Property codes, in value order.
#define PROP_TYPE_TABLE(X)                \
    X(PropTnone, 0)                       \
    X(ObjPropTargument, 1)                \
    X(ObjPropTcount, 2)                   \
    X(ObjPropTindex, 3)                   \
    X(ObjPropTlabel, 4)                   \
    X(ObjPropTname, 5)                    \
    X(ObjPropTsize, 6)                    \
    X(ObjPropTvalue, 7)                   \
    X(ObjPropTsubclass, 8)                \
    X(ObjPropTsystemclass, 9)             \
    X(ObjPropThandle, 10)                 \
    X(ObjPropTwindowhandle, 11)           \
    X(ObjPropTparentwindowhandle, 12)     \
    X(ObjPropTresourceid, 13)             \
    X(ObjPropTwidth, 14)                  \
    X(ObjPropTheight, 15)                 \
    X(ObjPropTxposition, 16)              \
    X(ObjPropTyposition, 17)              \
    X(ObjPropTforegroundcolor, 18)        \
    X(ObjPropTbackgroundcolor, 19)        \
    X(ObjPropTbordercolor, 20)            \
    X(ObjPropTsystem, 21)                 \
    X(ActPropTactionmessage, 101)         \
    X(ActPropTactiontype, 102)            \
    X(ActPropTargument, 103)              \
    X(ActPropTusermessage, 104)           \
    X(SysPropTdate, 201)                  \
    X(SysPropTday, 202)                   \
    X(SysPropTmonth, 203)                 \
    X(SysPropTtime, 204)                  \
    X(SysPropTyear, 205)                  \
    X(SysPropTdrive, 206)                 \
    X(SysPropTpath, 207)                  \
    X(SysPropTapplicationpath, 208)       \
    X(SysPropTsystempath, 209)            \
    X(SysPropToperatingsystem, 210)       \
    X(SysPropTwindowmanager, 211)         \
    X(SysPropTwindowbkg, 221)             \
    X(SysPropTlistboxfrg, 223)            \
    X(SysPropTlistboxbkg, 224)            \
    X(SysPropTlistboxbrdr, 225)           \
    X(SysPropTpushbuttonfrg, 226)         \
    X(SysPropTpushbuttonbkg, 227)         \
    X(SysPropTentryfieldfrg, 230)         \
    X(SysPropTentryfieldbkg, 231)         \
    X(SysPropTentryfieldbrdr, 232)        \
    X(SysPropTcheckboxfrg, 233)           \
    X(SysPropTcheckboxbkg, 234)           \
    X(SysPropTradiobuttonfrg, 235)        \
    X(SysPropTradiobuttonbkg, 236)        \
    X(SysPropTscrollbarfrg, 237)          \
    X(SysPropTscrollbarbkg, 238)          \
    X(SysPropTscrollbarbrdr, 239)         \
    X(SysPropTstaticfrg, 240)             \
    X(SysPropTstaticbkg, 241)             \
    X(SysPropTstaticbrdr, 242)            \
    X(SysPropTcomboboxfrg, 243)           \
    X(SysPropTcomboboxbkg, 244)           \
    X(SysPropTcomboboxbrdr, 245)          \
    X(SysPropTmenufrg, 246)               \
    X(SysPropTmenubkg, 247)               \
    X(SysPropTmenubrdr, 248)              \
    X(SysPropTscreenxpix, 250)            \
    X(SysPropTscreenypix, 251)            \
    X(SysPropTscreencolors, 252)          \
    X(TolmoPropTprivilege, 301)           \
    X(TolmoPropTwindowbkg, 311)           \
    X(TolmoPropTlistboxfrg, 313)          \
    X(TolmoPropTlistboxbkg, 314)          \
    X(TolmoPropTlistboxbrdr, 315)         \
    X(TolmoPropTpushbuttonfrg, 316)       \
    X(TolmoPropTpushbuttonbkg, 317)       \
    X(TolmoPropTentryfieldfrg, 320)       \
    X(TolmoPropTentryfieldbkg, 321)       \
    X(TolmoPropTentryfieldbrdr, 322)      \
    X(TolmoPropTentryfieldrofrg, 323)     \
    X(TolmoPropTentryfieldrobkg, 324)     \
    X(TolmoPropTentryfieldrobrdr, 325)    \
    X(TolmoPropTentryfieldmodfrg, 326)    \
    X(TolmoPropTentryfieldmodbkg, 327)    \
    X(TolmoPropTentryfieldmodbrdr, 328)   \
    X(TolmoPropTcheckboxfrg, 329)         \
    X(TolmoPropTcheckboxbkg, 330)         \
    X(TolmoPropTradiobuttonfrg, 331)      \
    X(TolmoPropTradiobuttonbkg, 332)      \
    X(TolmoPropTscrollbarfrg, 333)        \
    X(TolmoPropTscrollbarbkg, 334)        \
    X(TolmoPropTscrollbarbrdr, 335)       \
    X(TolmoPropTstaticfrg, 336)           \
    X(TolmoPropTstaticbkg, 337)           \
    X(TolmoPropTstaticbrdr, 338)          \
    X(TolmoPropTcomboboxfrg, 339)         \
    X(TolmoPropTcomboboxbkg, 340)         \
    X(TolmoPropTcomboboxbrdr, 341)        \
    X(TolmoPropTmenufrg, 342)             \
    X(TolmoPropTmenubkg, 343)             \
    X(TolmoPropTmenubrdr, 344)            \
    X(TolmoPropTpopupfrg, 345)            \
    X(TolmoPropTpopupbkg, 346)            \
    X(TolmoPropTpopupbrdr, 347)
// The prefixes follow ranges: Obj codes are 1 to 21, Act 101 to 104, Sys 201 to 252 and Tolmo 301
// to 347, with gaps inside the last two. Row position equals the code only up to 21;
// ActPropTactionmessage (101) is row 22, so a code has to be searched for. Nor is there a fixed
// step from a Sys colour to its Tolmo counterpart: list box foreground goes from 223 to 313 (90
// more), check box foreground from 233 to 329 (96 more).
enum PropType : std::int16_t { PROP_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Framework colour codes: every code from the first to the last has an entry in the
// framework colour table, also the three without a name (312, 318, 319).
inline constexpr std::int16_t TolmoColorFirst = TolmoPropTwindowbkg;
// Inclusive end of the range. It is tied to one named row and not worked out from the list, so a
// colour added after 347 must also be named here, or the count below leaves it out.
inline constexpr std::int16_t TolmoColorLast = TolmoPropTpopupbrdr;
// 347 - 311 + 1 = 37 entries, of which 34 have a name. A colour's position in a table laid out by
// code is code - TolmoColorFirst: TolmoPropTmenufrg gives 342 - 311 = 31. Check the range first,
// since other property codes would give an index outside 0 to 36.
inline constexpr std::int16_t TolmoColorCount = TolmoColorLast - TolmoColorFirst + 1;

// Operator and function codes of compiled expressions, with their texts. The names
// "-" and "=" appear twice; a lookup by name takes the first (subtract, comparison).
#define OPERATOR_TABLE(X)              \
    X(ExprOpTadd, 1, "+")              \
    X(ExprOpTsubtract, 2, "-")         \
    X(ExprOpTmultiply, 3, "*")         \
    X(ExprOpTdivide, 4, "/")           \
    X(ExprOpTor, 5, "OR")              \
    X(ExprOpTand, 6, "AND")            \
    X(ExprOpTnot, 7, "NOT")            \
    X(ExprOpTnegate, 8, "-")           \
    X(ExprOpTequal, 9, "=")            \
    X(ExprOpTgreater, 10, ">")         \
    X(ExprOpTgreaterequal, 11, ">=")   \
    X(ExprOpTless, 12, "<")            \
    X(ExprOpTlessequal, 13, "<=")      \
    X(ExprOpTnotequal, 14, "<>")       \
    X(ExprOpTassign, 15, "=")          \
    X(ExprOpTval, 17, "VAL")           \
    X(ExprOpTint, 18, "INT")           \
    X(ExprOpTstr, 19, "STR$")
// 16 is the conditional (no operation) and has no text, hence no row.
enum ExprOperator : std::int16_t { OPERATOR_TABLE(TOLMO_ENUMERATOR) ExprOpTconditional = 16 };

// Message boxes.
#define MSGBOX_TYPE_TABLE(X)         \
    X(MsgBoxTyesno, 1)               \
    X(MsgBoxTretrycancel, 2)         \
    X(MsgBoxTokcancel, 3)            \
    X(MsgBoxTok, 4)                  \
    X(MsgBoxTyesnocancel, 5)
// Says which set of buttons a box offers, not which one was chosen; that is a MsgBoxButton. The
// numbers must not be compared across the two: 4 is the OK-only box here but the cancel button
// there, where OK is 5. There is no 0 row, so a zeroed field names no valid box.
enum MsgBoxType : std::int16_t { MSGBOX_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Row position and value agree from 0 to 5 here, unlike in the lists that keep a separate display
// order. Inserting a row in the middle would break that match as well as shift the stored row
// indexes.
#define MSGBOX_SYMBOL_TABLE(X)       \
    X(MsgBoxSymTnone, 0)             \
    X(MsgBoxSymTerror, 1)            \
    X(MsgBoxSymTwarning, 2)          \
    X(MsgBoxSymTinformation, 3)      \
    X(MsgBoxSymTquestion, 4)         \
    X(MsgBoxSymTworking, 5)
enum MsgBoxSymbol : std::int16_t { MSGBOX_SYMBOL_TABLE(TOLMO_ENUMERATOR) };

// The single buttons that the box types are made of: type 5 (yes, no, cancel) corresponds to
// buttons 1, 2 and 4. 0 stays reserved for "no button", so it can be told apart from every real
// answer.
#define MSGBOX_BUTTON_TABLE(X)       \
    X(MsgBoxBtnTnone, 0)             \
    X(MsgBoxBtnTyes, 1)              \
    X(MsgBoxBtnTno, 2)               \
    X(MsgBoxBtnTretry, 3)            \
    X(MsgBoxBtnTcancel, 4)           \
    X(MsgBoxBtnTok, 5)
enum MsgBoxButton : std::int16_t { MSGBOX_BUTTON_TABLE(TOLMO_ENUMERATOR) };

// Help, icons and mouse pointers.
#define HELP_TYPE_TABLE(X)           \
    X(HelpTnone, 0)                  \
    X(HelpThelp, 1)                  \
    X(HelpTindex, 2)
// The underlying type is fixed at int16_t, so a field of this type takes two bytes in a record.
// Adding a row does not change that size.
enum HelpType : std::int16_t { HELP_TYPE_TABLE(TOLMO_ENUMERATOR) };

// Both rows are placeholders for "no icon" and "the default one"; no particular picture has a code
// here.
#define ICON_TYPE_TABLE(X)           \
    X(IconTnone, 0)                  \
    X(IconTdefault, 1)
enum IconType : std::int16_t { ICON_TYPE_TABLE(TOLMO_ENUMERATOR) };

using CursorType = std::int32_t;
// Unlike icons, these are 32-bit constants and not an enum, so a CursorType can hold numbers
// outside the nine named ones and the compiler will not flag them. Code that switches on the value
// needs a default branch.
#define CURSOR_TYPE_TABLE(X)         \
    X(CursorTnone, 0)                \
    X(CursorTdefault, 1)             \
    X(CursorTwait, 2)                \
    X(CursorTarrownesw, 3)           \
    X(CursorTarrownwse, 4)           \
    X(CursorTarrowns, 5)             \
    X(CursorTarrowew, 6)             \
    X(CursorTarrow, 7)               \
    X(CursorTcrosshair, 8)
CURSOR_TYPE_TABLE(TOLMO_LONG_CONST)

// ==== Flags of windows, dialogs, items and menus =========================================

// Window flags (maximized, 0x20000, stands before minimized, 0x10000).
using WndFlags = std::uint32_t;
// The 31 rows use bits 0 to 30 once each; only 0x80000000 is still free. A flag cannot be computed
// as 1 << row, because maximized is in row 16 but is bit 17, and minimized is in row 17 but is bit
// 16. The bitmap flags are 0x8000000 to 0x20000000 here and 0x10 to 0x40 for dialog and menu
// items, so these bits cannot be copied from a window's word to an item's word unchanged.
#define WND_FLAG_TABLE(X)                   \
    X(WndFnoborder, 0x1)                    \
    X(WndFmoveable, 0x2)                    \
    X(WndFresizable, 0x4)                   \
    X(WndFhorizontalscrollbar, 0x8)         \
    X(WndFverticalscrollbar, 0x10)          \
    X(WndFminimizable, 0x20)                \
    X(WndFmaximizable, 0x40)                \
    X(WndFsystemmenu, 0x80)                 \
    X(WndFmultipleinstance, 0x100)          \
    X(WndFtitlebar, 0x200)                  \
    X(WndFlockaspectratio, 0x400)           \
    X(WndFclipclient, 0x800)                \
    X(WndFmodal, 0x1000)                    \
    X(WndFautosystemclose, 0x2000)          \
    X(WndFownerclipped, 0x4000)             \
    X(WndFnofocus, 0x8000)                  \
    X(WndFmaximized, 0x20000)               \
    X(WndFminimized, 0x10000)               \
    X(WndFhidden, 0x40000)                  \
    X(WndFdisabled, 0x80000)                \
    X(WndFmouseposition, 0x100000)          \
    X(WndFsystemposition, 0x200000)         \
    X(WndFparentowned, 0x400000)            \
    X(WndFbaseowned, 0x800000)              \
    X(WndFframesize, 0x1000000)             \
    X(WndFnosystemclose, 0x2000000)         \
    X(WndFownerposition, 0x4000000)         \
    X(WndFbitmapclip, 0x8000000)            \
    X(WndFbitmapand, 0x10000000)            \
    X(WndFbitmapor, 0x20000000)             \
    X(WndFdialogborder, 0x40000000)
// One constant per bit, to be combined with |: WndFtitlebar | WndFmodal is 0x200 | 0x1000 =
// 0x1200. Nothing here keeps contradictory pairs apart, such as WndFmaximized with WndFminimized.
WND_FLAG_TABLE(TOLMO_ULONG_CONST)

using DlgFlags = std::uint32_t;
// A list of one row still goes through the X form, so the constant and its name row come from the
// same place, and further flags can be added as for the larger lists.
#define DLG_FLAG_TABLE(X) X(DlgFoverridesize, 0x1)
DLG_FLAG_TABLE(TOLMO_ULONG_CONST)

// Dialog item flags: 0x1-0x40 for every class, from 0x100 up one meaning per class.
// Group items have no flags of their own.
using DlgItmFlags = std::uint32_t;
// A row applies when its class column is -1 or equals the item's class, so decoding a word needs
// both the word and the class. 0x101 on a push button is tabstop plus default; on a scroll bar it
// is tabstop plus horizontal. A new class flag must be unique only among that class's rows and the
// shared ones. Entry fields already use all sixteen bits from 0x100 to 0x800000, so their next
// free bit is 0x1000000. If an item's class changes, its bits from 0x100 up take on new meanings
// and must be converted or cleared.
#define DLG_ITM_FLAG_TABLE(X)                                            \
    X(DlgItmFtabstop, 0x1, DlgItmClassTall)                              \
    X(DlgItmFdisabled, 0x2, DlgItmClassTall)                             \
    X(DlgItmFtrappopup, 0x4, DlgItmClassTall)                            \
    X(DlgItmFinitialfocus, 0x8, DlgItmClassTall)                         \
    X(DlgItmFbitmapclip, 0x10, DlgItmClassTall)                          \
    X(DlgItmFbitmapand, 0x20, DlgItmClassTall)                           \
    X(DlgItmFbitmapor, 0x40, DlgItmClassTall)                            \
    X(DlgBtnFdefault, 0x100, DlgItmClassTpushbutton)                     \
    X(DlgBtnF3dborder, 0x400, DlgItmClassTpushbutton)                    \
    X(DlgBtnFhelp, 0x200, DlgItmClassTpushbutton)                        \
    X(DlgBtnFuserdrawn, 0x800, DlgItmClassTpushbutton)                   \
    X(DlgEntFreadonly, 0x100, DlgItmClassTentryfield)                    \
    X(DlgEntFrightalign, 0x200, DlgItmClassTentryfield)                  \
    X(DlgEntFcenter, 0x400, DlgItmClassTentryfield)                      \
    X(DlgEntFhorizontalscrollbar, 0x1000, DlgItmClassTentryfield)        \
    X(DlgEntFverticalscrollbar, 0x2000, DlgItmClassTentryfield)          \
    X(DlgEntFautohorizontalscroll, 0x100000, DlgItmClassTentryfield)     \
    X(DlgEntFautoverticalscroll, 0x200000, DlgItmClassTentryfield)       \
    X(DlgEntFborder, 0x4000, DlgItmClassTentryfield)                     \
    X(DlgEntFhidden, 0x8000, DlgItmClassTentryfield)                     \
    X(DlgEntFautocolor, 0x10000, DlgItmClassTentryfield)                 \
    X(DlgEntFwordwrap, 0x800, DlgItmClassTentryfield)                    \
    X(DlgEntFnumerical, 0x20000, DlgItmClassTentryfield)                 \
    X(DlgEntFuppercase, 0x40000, DlgItmClassTentryfield)                 \
    X(DlgEntFlowercase, 0x80000, DlgItmClassTentryfield)                 \
    X(DlgEntFmodifiedmessage, 0x400000, DlgItmClassTentryfield)          \
    X(DlgEntFmultiline, 0x800000, DlgItmClassTentryfield)                \
    X(DlgChkF3dborder, 0x100, DlgItmClassTcheckbox)                      \
    X(DlgChkFuserdrawn, 0x200, DlgItmClassTcheckbox)                     \
    X(DlgRadF3dborder, 0x100, DlgItmClassTradiobutton)                   \
    X(DlgRadFuserdrawn, 0x200, DlgItmClassTradiobutton)                  \
    X(DlgCBoxFreadonly, 0x100, DlgItmClassTcombobox)                     \
    X(DlgCBoxFdropdown, 0x200, DlgItmClassTcombobox)                     \
    X(DlgCBoxFhorizontalscrollbar, 0x400, DlgItmClassTcombobox)          \
    X(DlgCBoxFverticalscrollbar, 0x800, DlgItmClassTcombobox)            \
    X(DlgCBoxFautocolor, 0x1000, DlgItmClassTcombobox)                   \
    X(DlgCBoxForiginalsize, 0x2000, DlgItmClassTcombobox)                \
    X(DlgCBoxFmodifiedmessage, 0x4000, DlgItmClassTcombobox)             \
    X(DlgCBoxFalphabetize, 0x8000, DlgItmClassTcombobox)                 \
    X(DlgLBoxFhorizontalscrollbar, 0x100, DlgItmClassTlistbox)           \
    X(DlgLBoxFverticalscrollbar, 0x200, DlgItmClassTlistbox)             \
    X(DlgLBoxFmultipleselect, 0x400, DlgItmClassTlistbox)                \
    X(DlgLBoxForiginalsize, 0x800, DlgItmClassTlistbox)                  \
    X(DlgLBoxFalphabetize, 0x1000, DlgItmClassTlistbox)                  \
    X(DlgLstColFrightalign, 0x100, DlgItmClassTlistcolumn)               \
    X(DlgLstColFcenter, 0x200, DlgItmClassTlistcolumn)                   \
    X(DlgLstColFhidden, 0x10000, DlgItmClassTlistcolumn)                 \
    X(DlgLstColFdirectory, 0x40000, DlgItmClassTlistcolumn)              \
    X(DlgLstColFvolume, 0x80000, DlgItmClassTlistcolumn)                 \
    X(DlgLstColFnoextension, 0x20000, DlgItmClassTlistcolumn)            \
    X(DlgSBarFhorizontal, 0x100, DlgItmClassTscrollbar)                  \
    X(DlgSBarFvertical, 0x200, DlgItmClassTscrollbar)                    \
    X(DlgSBarFreadonly, 0x400, DlgItmClassTscrollbar)                    \
    X(DlgSBarFinvert, 0x800, DlgItmClassTscrollbar)                      \
    X(DlgStatFrightalign, 0x100, DlgItmClassTstatic)                     \
    X(DlgStatFtopalign, 0x200, DlgItmClassTstatic)                       \
    X(DlgStatFcentervertical, 0x400, DlgItmClassTstatic)                 \
    X(DlgStatFcenterhorizontal, 0x800, DlgItmClassTstatic)               \
    X(DlgStatFwordwrap, 0x1000, DlgItmClassTstatic)                      \
    X(DlgStatFborder, 0x2000, DlgItmClassTstatic)                        \
    X(DlgStatFwideborder, 0x4000, DlgItmClassTstatic)                    \
    X(DlgStatFshallow, 0x8000, DlgItmClassTstatic)                       \
    X(DlgStatFdeep, 0x10000, DlgItmClassTstatic)                         \
    X(DlgStatFlow, 0x20000, DlgItmClassTstatic)                          \
    X(DlgStatFhigh, 0x40000, DlgItmClassTstatic)                         \
    X(DlgStatFfilled, 0x80000, DlgItmClassTstatic)                       \
    X(DlgStatFuserdrawn, 0x100000, DlgItmClassTstatic)
// The generator drops the class column, so the constants do not know which class they belong to.
// DlgBtnFdefault and DlgEntFreadonly are both plain 0x100, and the compiler accepts either one on
// the wrong kind of item.
DLG_ITM_FLAG_TABLE(TOLMO_ULONG_CONST)

// Menu flags: none is named.
using MnuFlags = std::uint32_t;
// Empty in the same way as VAR_FLAG_TABLE: it yields no constants and no rows. This concerns the
// menu as a whole; its items have the flags listed next.
#define MNU_FLAG_TABLE(X)

// Menu item flags; 0x10000 means help for a button and separator for a static item.
using MnuItmFlags = std::uint32_t;
// The bitmap bits 0x10, 0x20 and 0x40 match those of dialog items, but the low bits do not:
// disabled is 0x1 here and 0x2 there, and 0x2 here means user-drawn. Translate flags by name when
// moving between the two kinds of item. As with dialog items, the class column decides which row a
// shared bit belongs to.
#define MNU_ITEM_FLAG_TABLE(X)                       \
    X(MnuItmFdisabled, 0x1, MnuItmClassTall)         \
    X(MnuItmFuserdrawn, 0x2, MnuItmClassTall)        \
    X(MnuItmFbitmapclip, 0x10, MnuItmClassTall)      \
    X(MnuItmFbitmapand, 0x20, MnuItmClassTall)       \
    X(MnuItmFbitmapor, 0x40, MnuItmClassTall)        \
    X(MnuBtnFhelp, 0x10000, MnuItmClassTbutton)      \
    X(MnuStatFseparator, 0x10000, MnuItmClassTstatic)
// MnuBtnFhelp and MnuStatFseparator come out as the same number, 0x10000. A switch with a case for
// each would not compile, and a test for one also succeeds for the other unless the item class is
// checked first.
MNU_ITEM_FLAG_TABLE(TOLMO_ULONG_CONST)

// Accelerator modifiers (the key kinds 1 and 2 of accelFlags are in TOLMOREC.h).
using KeyFlags = std::uint32_t;
// The modifiers start at 0x10, which leaves the low bits of accelFlags to the key kinds. Kind 2
// with Ctrl is 0x12, and with Ctrl and Shift 0x32, so test a modifier with & and mask the
// modifiers off before comparing the kind.
#define ACCEL_FLAG_TABLE(X)          \
    X(KeyFctrl, 0x10)                \
    X(KeyFshift, 0x20)
ACCEL_FLAG_TABLE(TOLMO_ULONG_CONST)

// Accelerator virtual keys (space, 25, follows backspace, 20).
#define ACCEL_VKEY_TABLE(X)          \
    X(VKeyTf1, 1)                    \
    X(VKeyTf2, 2)                    \
    X(VKeyTf3, 3)                    \
    X(VKeyTf4, 4)                    \
    X(VKeyTf5, 5)                    \
    X(VKeyTf6, 6)                    \
    X(VKeyTf7, 7)                    \
    X(VKeyTf8, 8)                    \
    X(VKeyTf9, 9)                    \
    X(VKeyTf10, 10)                  \
    X(VKeyTf11, 11)                  \
    X(VKeyTf12, 12)                  \
    X(VKeyTinsert, 16)               \
    X(VKeyTdelete, 17)               \
    X(VKeyTtab, 18)                  \
    X(VKeyTenter, 19)                \
    X(VKeyTbackspace, 20)            \
    X(VKeyTspace, 25)                \
    X(VKeyTpageup, 21)               \
    X(VKeyTpagedown, 22)             \
    X(VKeyThome, 23)                 \
    X(VKeyTend, 24)                  \
    X(VKeyTbacktab, 26)              \
    X(VKeyTleft, 27)                 \
    X(VKeyTright, 28)                \
    X(VKeyTup, 29)                   \
    X(VKeyTdown, 30)                 \
    X(VKeyTescape, 31)
enum VKeyType : std::int16_t { ACCEL_VKEY_TABLE(TOLMO_ENUMERATOR) };

// Sources of a list column's lines, grouped by tens per source.
#define LST_COL_TYPE_TABLE(X)                    \
    X(DlgLstColTvalue, 1)                        \
    X(DlgLstColTrecordtype, 2)                   \
    X(DlgLstColTrecordname, 3)                   \
    X(DlgLstColTfieldname, 4)                    \
    X(DlgLstColTcount, 5)                        \
    X(DlgLstColTguivarintegername, 41)           \
    X(DlgLstColTguivarstringname, 40)            \
    X(DlgLstColTguivarfloatname, 42)             \
    X(DlgLstColTguivarintegervalue, 44)          \
    X(DlgLstColTguivarstringvalue, 43)           \
    X(DlgLstColTguivarfloatvalue, 45)            \
    X(DlgLstColTcvarname, 10)                    \
    X(DlgLstColTcvartype, 11)                    \
    X(DlgLstColTcvarlength, 12)                  \
    X(DlgLstColTcvarstructlength, 15)            \
    X(DlgLstColTcvaroffset, 16)                  \
    X(DlgLstColTcvaraddress, 13)                 \
    X(DlgLstColTcvarindex, 14)                   \
    X(DlgLstColTcvarvalue, 17)                   \
    X(DlgLstColTcfunctionname, 20)               \
    X(DlgLstColTcfunctiontype, 21)               \
    X(DlgLstColTcfunctionaddress, 22)            \
    X(DlgLstColTwindowresourceid, 30)            \
    X(DlgLstColTwindowname, 31)                  \
    X(DlgLstColTwindowhandle, 32)                \
    X(DlgLstColTwindowtitle, 33)                 \
    X(DlgLstColTwindowparent, 34)                \
    X(DlgLstColTmodelclassname, 50)              \
    X(DlgLstColTmodelclassparent, 51)            \
    X(DlgLstColTmodelclassproperty, 52)          \
    X(DlgLstColTcmpclassname, 60)                \
    X(DlgLstColTcmpclassparent, 61)              \
    X(DlgLstColTcmpclassproperty, 62)            \
    X(DlgLstColTmodelname, 80)                   \
    X(DlgLstColTcmpname, 90)                     \
    X(DlgLstColTobjectsystemclass, 70)           \
    X(DlgLstColTobjectsubclass, 71)              \
    X(DlgLstColTobjecthandle, 72)                \
    X(DlgLstColTobjectresourceid, 73)            \
    X(DlgLstColTresourcegroup, 100)              \
    X(DlgLstColTresourceobjectname, 101)         \
    X(DlgLstColTfilename, 110)                   \
    X(DlgLstColTfiledate, 111)                   \
    X(DlgLstColTfilesize, 112)                   \
    X(DlgLstColTdirectoryname, 113)              \
    X(DlgLstColTuservarname, 120)                \
    X(DlgLstColTretrievevaraddress, 121)         \
    X(DlgLstColTmodifyvaraddress, 122)           \
    X(DlgLstColTretrievevarsaddress, 123)        \
    X(DlgLstColTmodifyvarsaddress, 124)          \
    X(DlgLstColTinitvarsaddress, 125)            \
    X(DlgLstColTpaintcallback, 130)              \
    X(DlgLstColTbuttoncallback, 131)             \
    X(DlgLstColTmousecallback, 132)              \
    X(DlgLstColTkeycallback, 133)                \
    X(DlgLstColTdialogitemcallback, 134)         \
    X(DlgLstColTmenuitemcallback, 135)
// Dividing by ten gives the source group: 10 to 17 are C variables, 40 to 45 GUI variables, 110 to
// 113 files and directories. The rows run in another order, both between and within groups; row 5,
// counted from 0, is 41 and is followed by 40. A stored row index therefore has to go through the
// table to become a type. No row has the value 0, so a zeroed column has no valid source.
enum DlgLstColType : std::int16_t { LST_COL_TYPE_TABLE(TOLMO_ENUMERATOR) };

// ==== Colours and fonts ==================================================================

// Colour names to 0xRRGGBB; the default row is -2 (the item takes its class's colour).
// Values repeat: a lookup by value gives the first spelling (gray before grey).
using ColorType = std::int32_t;
// Red is the high byte and blue the low one: brown, 0x808000, is red 128, green 128, blue 0. Real
// colours run from 0 to 0xFFFFFF, so the negative default can never be mistaken for one. It must
// be replaced by the class's colour before the value is split into bytes, because the bytes of -2
// would look like an almost white colour.
#define ITM_COLOR_TABLE(X)           \
    X(ColorTdefault, -2)             \
    X(ColorTblack, 0x000000)         \
    X(ColorTdarkblue, 0x000080)      \
    X(ColorTdarkgreen, 0x008000)     \
    X(ColorTdarkcyan, 0x008080)      \
    X(ColorTdarkred, 0x800000)       \
    X(ColorTdarkmagenta, 0x800080)   \
    X(ColorTbrown, 0x808000)         \
    X(ColorTlightgray, 0xCCCCCC)     \
    X(ColorTlightgrey, 0xCCCCCC)     \
    X(ColorTdarkgray, 0x808080)      \
    X(ColorTdarkgrey, 0x808080)      \
    X(ColorTblue, 0x0000FF)          \
    X(ColorTgreen, 0x00FF00)         \
    X(ColorTcyan, 0x00FFFF)          \
    X(ColorTred, 0xFF0000)           \
    X(ColorTmagenta, 0xFF00FF)       \
    X(ColorTyellow, 0xFFFF00)        \
    X(ColorTwhite, 0xFFFFFF)
// ColorTblack is 0, so a colour field that was merely zeroed asks for black. To take the class's
// colour it has to be set to ColorTdefault explicitly.
ITM_COLOR_TABLE(TOLMO_LONG_CONST)

using FontStyleFlags = std::uint32_t;
// Bold, italic and underscore are separate bits, so bold italic is 1 | 2 = 3. The none row is no
// bit: (style & 0) == 0 holds for every style, so a loop that turns flags into names must treat
// that row apart and use it only when the whole word is 0.
#define FONT_STYLE_TABLE(X)          \
    X(FontStyleFnone, 0)             \
    X(FontStyleFbold, 1)             \
    X(FontStyleFitalic, 2)           \
    X(FontStyleFunderscore, 4)
FONT_STYLE_TABLE(TOLMO_ULONG_CONST)

#define FONT_FACE_TABLE(X)           \
    X(FontFaceTsystem, 1)            \
    X(FontFaceTcourier, 2)           \
    X(FontFaceThelvetica, 3)         \
    X(FontFaceTtimes, 4)
enum FontFaceType : std::int16_t { FONT_FACE_TABLE(TOLMO_ENUMERATOR) };

// Symbolic font sizes; positive sizes are points.
using FontSizeType = std::int32_t;
// The codes rise with the size, from tiny (-16) to huge (-10), so row position and value are
// linked by value = row - 16. Since points are positive, the sign alone tells a symbolic size from
// a real one.
#define FONT_SIZE_TABLE(X)           \
    X(FontSizeTtiny, -16)            \
    X(FontSizeTverysmall, -15)       \
    X(FontSizeTsmall, -14)           \
    X(FontSizeTmedium, -13)          \
    X(FontSizeTlarge, -12)           \
    X(FontSizeTverylarge, -11)       \
    X(FontSizeThuge, -10)
// A symbolic size has to be turned into points before any arithmetic. Doubling FontSizeTsmall
// gives -28, which is neither a named size nor a point size.
FONT_SIZE_TABLE(TOLMO_LONG_CONST)

// Text angles in minutes of arc.
using FontAngleType = std::int32_t;
// Sixty units make one degree: up is 90 * 60 = 5400, backwards 180 * 60 = 10800 and down 270 * 60
// = 16200. A full turn would be 21600.
#define FONT_ANGLE_TABLE(X)          \
    X(FontAngleTforwards, 0)         \
    X(FontAngleTup, 5400)            \
    X(FontAngleTbackwards, 10800)    \
    X(FontAngleTdown, 16200)
// Only quarter turns have names, but the type is a plain number, so an angle in between can be
// written directly: 45 degrees is 2700. A lookup from value to name must expect to find no row for
// such angles.
FONT_ANGLE_TABLE(TOLMO_LONG_CONST)

using FontPosFlags = std::uint32_t;
// The flags can be combined, right and top together being 1 | 8 = 9. Left alignment has no row,
// since it is not a flag. As in FONT_STYLE_TABLE, none is the whole word being 0 and cannot be
// tested with &.
#define FONT_POS_FLAG_TABLE(X)           \
    X(FontPosFnone, 0)                   \
    X(FontPosFrightalign, 1)             \
    X(FontPosFcenterhorizontal, 2)       \
    X(FontPosFbaselinealign, 4)          \
    X(FontPosFtopalign, 8)
FONT_POS_FLAG_TABLE(TOLMO_ULONG_CONST)

// ==== Drawing ============================================================================

#define MARKER_TYPE_TABLE(X)         \
    X(MarkerTnone, 0)                \
    X(MarkerTcross, 1)               \
    X(MarkerTplus, 2)                \
    X(MarkerTdiamond, 3)             \
    X(MarkerTsquare, 4)              \
    X(MarkerTcircle, 5)              \
    X(MarkerTstar, 6)                \
    X(MarkerTdot, 7)
enum MarkerType : std::int16_t { MARKER_TYPE_TABLE(TOLMO_ENUMERATOR) };

using MarkerFlags = std::uint32_t;
// Sizable is the only bit. The none row gives an empty word a name to show, and is again matched
// by comparing the whole word.
#define MARKER_FLAG_TABLE(X)         \
    X(MarkerFnone, 0)                \
    X(MarkerFsizable, 1)
MARKER_FLAG_TABLE(TOLMO_ULONG_CONST)

#define MIX_MODE_TYPE_TABLE(X)       \
    X(MixModeTnone, 0)               \
    X(MixModeTcopy, 1)               \
    X(MixModeTxor, 2)                \
    X(MixModeTor, 3)                 \
    X(MixModeTand, 4)                \
    X(MixModeTclear, 5)              \
    X(MixModeTset, 6)                \
    X(MixModeTinvert, 7)             \
    X(MixModeTcopyinvert, 8)
enum MixModeType : std::int16_t { MIX_MODE_TYPE_TABLE(TOLMO_ENUMERATOR) };

// None (0) and blank (8) are separate codes, so code that tests only for 0 does not catch blank.
// Values and row positions agree from 0 to 8.
#define FILLSTYLE_TABLE(X)           \
    X(FillStyleTnone, 0)             \
    X(FillStyleTsolid, 1)            \
    X(FillStyleTvertical, 2)         \
    X(FillStyleThorizontal, 3)       \
    X(FillStyleTgrid, 4)             \
    X(FillStyleTlefthash, 5)         \
    X(FillStyleTrighthash, 6)        \
    X(FillStyleTcrosshash, 7)        \
    X(FillStyleTblank, 8)
enum FillStyleType : std::int16_t { FILLSTYLE_TABLE(TOLMO_ENUMERATOR) };

// Only none (0) and solid (1) have the same numbers as in the fill styles; 2 is a dotted line here
// and a vertical fill there. A style number must stay with the kind of style it was chosen for.
#define LINESTYLE_TABLE(X)           \
    X(LineStyleTnone, 0)             \
    X(LineStyleTsolid, 1)            \
    X(LineStyleTdot, 2)              \
    X(LineStyleTdash, 3)             \
    X(LineStyleTdotdash, 4)          \
    X(LineStyleTdotdotdash, 5)
enum LineStyleType : std::int16_t { LINESTYLE_TABLE(TOLMO_ENUMERATOR) };

// Symbolic line widths; positive widths are pixels.
using LineWidthType = std::int32_t;
// The codes run against the widths: thick (-11) is numerically less than thin (-10), so symbolic
// widths cannot be ordered with < or >. The ranges also overlap with other symbolic codes, as -10
// is FontSizeThuge in the font sizes.
#define LINEWIDTH_TABLE(X)           \
    X(LineWidthTthin, -10)           \
    X(LineWidthTthick, -11)
// The sign separates these two from pixel widths. Resolve a negative value to pixels before it is
// used in a calculation or handed on as a width.
LINEWIDTH_TABLE(TOLMO_LONG_CONST)

// ==== Models, components and primitives (named only; no behaviour) =======================

using MdlClassType = std::int16_t;
// Only the specials have names, with the numbers of the SubClass constants (self is -3, not the -4
// used for handles). That leaves the positive numbers free for actual classes, and is why this is
// a plain int16_t and not an enum.
#define MDL_CLASS_TYPE_TABLE(X)      \
    X(MdlClassTnone, 0)              \
    X(MdlClassTall, -1)              \
    X(MdlClassTparent, -2)           \
    X(MdlClassTself, -3)
MDL_CLASS_TYPE_TABLE(TOLMO_SHORT_CONST)

using CmpClassType = std::int16_t;
// Keeps the same four numbers as MDL_CLASS_TYPE_TABLE. Both aliases are int16_t, so the compiler
// will not notice a model class being passed where a component class is meant.
#define CMP_CLASS_TYPE_TABLE(X)      \
    X(CmpClassTnone, 0)              \
    X(CmpClassTall, -1)              \
    X(CmpClassTparent, -2)           \
    X(CmpClassTself, -3)
CMP_CLASS_TYPE_TABLE(TOLMO_SHORT_CONST)

#define MDL_CLS_FLAG_TABLE(X)
#define CMP_CLS_FLAG_TABLE(X)
#define PRIM_FLAG_TABLE(X)
#define PROP_FLAG_TABLE(X)

#define PRIM_TYPE_TABLE(X)           \
    X(PrimTtext, 1)                  \
    X(PrimTline, 2)                  \
    X(PrimTcircle, 3)                \
    X(PrimTellipse, 4)               \
    X(PrimTarc, 5)                   \
    X(PrimTsquare, 6)                \
    X(PrimTrectangle, 7)             \
    X(PrimTpolygon, 8)               \
    X(PrimTtriangle, 9)              \
    X(PrimTbitmap, 10)               \
    X(PrimTpolyline, 11)             \
    X(PrimTpie, 12)                  \
    X(PrimTchord, 13)                \
    X(PrimTpoint, 14)                \
    X(PrimTmarker, 15)
enum PrimType : std::int16_t { PRIM_TYPE_TABLE(TOLMO_ENUMERATOR) };

using PortFlags = std::uint32_t;
// A one-row list like DLG_FLAG_TABLE; its only flag is bit 0, and the next one would be 0x2.
#define PORT_FLAG_TABLE(X) X(PortFsingleuse, 1)
PORT_FLAG_TABLE(TOLMO_ULONG_CONST)

using ConctFlags = std::uint32_t;
// The values are not consecutive bits: the fourth row jumps from 0x4 to 0x800. Take flags from the
// constants and do not shift by row position, which would give 0x8 for that row. The bits between
// 0x8 and 0x400 have no names, so code that rewrites a word should change only the bits it knows.
#define CONCT_FLAG_TABLE(X)              \
    X(ConctFdominantarrow, 0x1)          \
    X(ConctFsubordinantarrow, 0x2)       \
    X(ConctFbreakpointarrow, 0x4)        \
    X(ConctFscalingwidth, 0x800)
// Arrows at both ends with a scaling width come to 0x1 | 0x2 | 0x800 = 0x803.
CONCT_FLAG_TABLE(TOLMO_ULONG_CONST)
