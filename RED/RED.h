// RED.h: the resource editor's public interface.
//
// Expressions: the editor keeps conditions and calculate assignments as compiled
// expression lists (EXPRREC, TOLMOREC.h), the form the runtime evaluates. REdParseExpr
// turns the user's text into such a list; REdDcpExpr turns a list back into text that
// REdParseExpr reads back to the same list.
#pragma once
#include <cstddef>
#include <string>

#include "REDTBL.h"
#include "TOLMO.h"

// Modes of REdParseExpr.
inline constexpr SHORT REdExprCondition = 1;   // the text is a condition
inline constexpr SHORT REdExprAssignment = 2;  // the text is "target = expression"

// Compiles text into a new expression list of one section (header, postfix entries, end
// entry). Mode REdExprCondition reads a condition; any other mode an assignment.
// Returns 0 and the list in *list, which the caller owns with its texts; on failure -1
// and *list is null: for no out parameter, no or empty text, a syntax error, a type
// error or too many entries. Type errors and the entry limit leave their message in
// the GUI variable "_REdActError$" (the last one wins); a syntax error writes nothing.
RtnStatus REdParseExpr(const char *text, SHORT mode, EXPRREC **list);

// Appends to *text the text form of the expression whose last entry is at index last,
// reading backwards but not at or below index stop, and returns the index just below
// the entries it consumed. For section k of a list pass last = the header's index + its
// count and stop = the header's index. A last beyond the list is taken as its last
// entry. Never fails; entries of unknown kinds add no text.
MemIndex REdDcpExpr(const EXPRREC *list, MemIndex last, MemIndex stop, std::string *text);

// ==== Start-up, registration and staged loading ==========================================
//
// The host starts the editor after AdmInitialize and before it loads any resource group
// (the editor's resources read the C variables that REdInitialize registers):
//   REdInitialize, REdRegisterCFunctions, REdRegisterActCFunctions,
//   REdRegisterMnuCFunctions, REdRegisterDlgCFunctions, REdRegisterWndCFunctions;
// and stops it before AdmTerminate: REdTerminateAct, REdTerminateMnu, REdTerminate.
// Before REdInitialize no editor C function may run.
//
// Calling convention of every editor C function (the call-C action):
// - it gets one ArgsList, the caller's (freed after the call), or null for an action
//   without arguments; a function may change the argument texts in place;
// - most check that the list is there and holds exactly the arguments they take (a few
//   at least one) and otherwise return at once without effect (REdArgsExactly,
//   REdArgsAtLeast);
// - argument 0 is, as a rule, the calling editor window's handle as decimal text
//   (REdArgHandle): the owner of its message boxes and the first index of the editor's
//   GUI variables;
// - numbers travel as decimal text; results the resources need go into GUI variables;
// - it returns a pointer to its result: null for data type 0, the address of the action
//   editor's status short for data type 2.


RtnStatus REdInitialize();
RtnStatus REdTerminate();
RtnStatus REdTerminateAct();
RtnStatus REdTerminateMnu();

// One row of a registration table; the tables end with a row whose name is null. A row
// whose function is null names a function whose module is not built yet: it is listed
// so that the table is the whole set, and is not registered.
struct REDCFUNCROW {
    const char *name;
    RegCFunc function;
    DataType type;
};

// The editor's C functions by the module that registers them, in registration order:
// 44 of the editor's main module, 24 of the action editor, 20 of the menu editor, 37 of
// the dialog editor and 6 of the window editor.
extern const REDCFUNCROW REdMainCFuncTable[];
extern const REDCFUNCROW REdActCFuncTable[];
extern const REDCFUNCROW REdMnuCFuncTable[];
extern const REDCFUNCROW REdDlgCFuncTable[];
extern const REDCFUNCROW REdWndCFuncTable[];

// Each registers the functions of its table that exist (ActRegisterCFunction); 0.
RtnStatus REdRegisterCFunctions();
RtnStatus REdRegisterActCFunctions();
RtnStatus REdRegisterMnuCFunctions();
RtnStatus REdRegisterDlgCFunctions();
RtnStatus REdRegisterWndCFunctions();

// The string C variables over the editor's name tables, registered by REdInitialize in
// this order, each read-only (writing through them would free constant texts).
struct REDCVARROW {
    const char *name;
    const void *address;  // the name field of row 0
    SHORT stride;         // one table row, or one array element
    SHORT count;          // rows without the end row
};
extern const REDCVARROW REdNameTableVariables[];
inline constexpr int REdNameTableVariableCount = 11;

// ---- Arguments of editor C functions ------------------------------------------------------

// True when the list is there and holds exactly / at least count arguments.
bool REdArgsExactly(ArgsList args, MemIndex count);
bool REdArgsAtLeast(ArgsList args, MemIndex count);
// Argument i read as a decimal number (leading blanks, an optional sign, the digits that
// follow; no digits give 0; kept within a short); 0 when the argument is not there.
SHORT REdArgShort(ArgsList args, MemIndex i);
// Argument 0 as the calling editor window's handle.
inline HandleType REdArgHandle(ArgsList args) { return REdArgShort(args, 0); }

// The editor's warning: an OK box with an empty title, the warning symbol and OK as the
// default, owned by the editor window. Returns the button pressed.
MsgBoxButton REdWarningBox(HandleType window, const char *text);

// ---- Staged loading -----------------------------------------------------------------------
// "_REdLoadResources" [step] loads the editor's remaining groups one step per tick of a
// 100 ms timer on "_dialogEditorWin" while the progress bar "_scaleGrph" of the copyright
// window grows, and opens the editor's windows at the last step:
//   0 "dbsnoop" SNOOPER, 1 "dbred" _VAR_GROUP, 2 _ACT_GROUP, 3 _DLG_GROUP,
//   4 _WND_GROUP and _MNU_GROUP, 5 _RED_GROUP, 6 the editor's windows.
// The resources call it with "0"; each step starts the timer named after the next step
// ("1" to "7"), whose ticks call it with that name. Each step runs once per process.

inline constexpr int REdLoadSteps = 7;
// Entry n becomes 1 once step n has been taken; nothing clears it.
extern SHORT loadedGroupFlags[REdLoadSteps];
// The timer that drives the steps and the window it ticks on.
inline constexpr const char *REdLoadTimerWindow = "_dialogEditorWin";
inline constexpr LONG REdLoadTimerInterval = 100;

// Runs step n of the argument (see above): null, always.
void *REdLoadResources(ArgsList args);

// ==== Dialog canvas state ================================================================
// One canvas at a time, process-wide. REdInitialize gives every field its start value,
// REdTerminate frees what the canvas holds. The canvas commands and the mouse handling
// own the meaning of each field.

// A canvas rectangle: inclusive edges, in the edited dialog's dialog units, y upward.
struct REDRECT {
    LONG xLeft, yBottom, xRight, yTop;
};
struct REDPOINT {
    LONG x, y;
};

// One visible control as the canvas draws it. The record owns font (with its face text),
// bitmap, text and resName; item belongs to the current dialog.
struct DLGCTRLREC {
    SHORT dragging;  // 1 while moved or resized with the mouse
    LONG xLeft, yBottom, xRight, yTop;
    SHORT itemClass;  // DlgItmClassT; never a group or a list column
    ULONG itemFlags;
    LONG fgColor, bgColor, borderColor;  // 0xRRGGBB
    FONTREC *font;                       // null: the default font
    String bitmap;
    String text;  // the label without a literal marker
    String resName;
    DLGITMREC *item;
};

extern DLGCTRLREC *REdDlgCtrlList;        // memory list (type 9), index 0 at the back
extern DLGCTRLREC *REdDlgCtrlPtr;         // the current control, or null
extern DLGCTRLREC *REdDlgCtrlBufferPtr;   // scratch record of copies
extern SHORT *REdDlgGroupList;            // the selection: indexes into the control list
extern DLGCTRLREC *REdDlgCtrlBufferList;  // the paste buffer's records
extern DLGITMREC *REdDlgItemBufferHead;   // the paste buffer's items (a chain)
extern DLGCTRLREC *REdDlgCtrlResizeList;  // copies of the selection while resizing
extern REDRECT *REdDlgGroupRectPtr;       // the selection's bounding box
extern SHORT REdDlgGroupIndex;            // the anchor's position in the selection
extern SHORT REdDlgCtrlBufferIndex;       // the anchor's position when cut or copied
extern SHORT REdDlgCurMode;
extern SHORT REdDlgWndHandle;
extern SHORT REdPreMoveModeFlag;
extern SHORT REdPreMoveModeFlag2;
extern REDPOINT REdDlgPrevCursorCoord;
extern REDPOINT REdDlgStartCursorCoord;

// Frees what one record owns and clears the references (the record's storage is its
// list's); null is ignored.
void REdFreeDlgCtrl(DLGCTRLREC *ctrl);
// Frees every record of a control list, then the list, and sets *list to null.
void REdFreeDlgCtrlList(DLGCTRLREC **list);

// ==== Action editor clipboard ============================================================

// What REdActClipBoard holds.
inline constexpr SHORT REdClipEmpty = 0;
inline constexpr SHORT REdClipActOn = 1;      // an event handler with its condition and actions
inline constexpr SHORT REdClipCondition = 2;  // one condition section and the end entry
inline constexpr SHORT REdClipAction = 3;     // an action with its condition

// The clipboard owns its content; REdTerminateAct frees it.
struct REDACTCLIP {
    SHORT type;
    union {
        ACTONREC *actOn;
        EXPRREC *cond;
        ACTREC *act;
    } u;
};
extern REDACTCLIP REdActClipBoard;

// Opens the action editor on an object: the editor works on a deep copy of the chain in
// *handlerField and writes it back there only on "_REdSaveActionTree". The class and
// sub-class choose the messages the object can act on; the name is for the title. 0.
// The caller then creates the window "_actionWnd" (template "_actionWnd"), which shows
// the tree; closing that window ends the session.
RtnStatus REdSetActionTreeInfo(SystemClass sysClass, SubClass subClass, const char *name, ACTONREC **handlerField);
// An object editor calls this before it frees or moves a record of `size` bytes: when the
// open action session's handler field lies inside it, the session forgets the field, and
// a later save writes nowhere instead of into freed memory.
void REdActObjectFreed(const void *record, std::size_t size);
// The text of the section whose header is at index header of list, after prefix: the
// printed expression without its outer parentheses; "*** error ***" for no list. The new
// String is the caller's. -1 for no out-parameter.
RtnStatus REdBuildConditString(const EXPRREC *list, MemIndex header, String *text, const char *prefix);

// ==== Exchange between resource records and the editor's variables ======================
//
// The editor shows a record's fields in its own dialogs, whose fields are bound to GUI
// variables: the loaders (REDLOADVARS.cpp) write a record part into variables under the
// names below, the savers (REDSAVEVARS.cpp) build a new record part from them. The texts
// both sides share are in REDLOADTEXT.cpp.
//
// Naming scheme. A name is a base, a kind character and an index list:
// - kind "$" string, "%" integer, "!" float;
// - index 1: the editor window w that shows the value (argument 0 of every editor C
//   function), so that several editor windows can show records at once;
// - index 2: a row i (an action argument, a list element, a flag, a property target) where
//   one window shows several values of one kind; a negative i means the one-index form
//   (callers pass -1);
// - lists: element k of list B is B$(w,k), or B$(w,i,k) for the list of row i; the count is
//   BCount%(w) or BCount%(w,i);
// - flag sets: B%(w,r) is 1 when the flag of table row r is set, else 0;
// - table fields: the row index B%(w) (radio groups, list positions) or the row name B$(w)
//   (combo boxes), never the value: row order is display order;
// - colours: BFlag%(w), BColor$(w), BRed$(w), BGreen$(w), BBlue$(w) for the bases
//   "_REdFrg", "_REdBkg" and "_REdBrdr".
// A name longer than VarGuiMaxName is outside the scheme: the variable store refuses it.
//
// Display form of a value string. A stored value string is a variable reference unless it
// begins with the literal marker (a double quote). The editor hides the marker and puts a
// literal between double quotes only where it would read as a variable reference:
//   none -> the empty text;  x$ or abc (no marker) -> as stored;  "x$ -> "x$";  "abc -> abc.
// Typed text back to a stored value string (REdSaveString, then REdPatchString):
//   unset -> none;  empty -> the empty text;  x$, Count%(3,1) -> the reference as typed;
//   "x$" or "x$ -> the literal x$;  "abc" -> the literal abc;  abc, 50 -> the literal.
// So a literal is typed bare, and quoted only when it would otherwise read as a reference
// (50% is a reference unless quoted).
//
// Checking what the user typed. Every text and number the savers read is checked before it
// becomes part of a record: a number that is no number or is out of range, a name that is no
// row of a table that takes only row names, a row index past its table, an expression that
// does not compile. Such a value is left out of the part (the saver goes on with what the
// field holds when nothing is chosen) and the problem is noted. A form's save brackets its
// savers and keeps its old record when anything was noted:
//     REdSaveBegin();
//     ... the savers ...
//     if (REdSaveEnd(w) != RtnOk) { free what was built; keep the old record; }

inline constexpr char REdLiteralMarker = '"';

// The name of one variable of the scheme: base, kind ('$', '%' or '!'), then (w), (w,i) or
// (w,i,k); a negative i drops i, a negative k drops k.
std::string REdVarName(const char *base, char kind, HandleType w, SHORT i = -1, SHORT k = -1);
// The element count of list base: baseCount%(w) or baseCount%(w,i).
std::string REdCountName(const char *base, HandleType w, SHORT i = -1);

// 1 when text reads as a GUI variable reference (holds one of "!$%", ends in one of ")%$!",
// balanced parentheses, and the name part before "(" holds none of the characters that
// names cannot hold; a double quote may), else 0 (also for null).
SHORT REdCheckIfGuiVar(const char *text);

// The display form of a stored value string, and of the string of a target part (a string
// without TargetFvalue is a literal: its marker is put back before the display rule).
std::string REdDisplayValue(const char *value);
std::string REdDisplayTarget(const TARGETIDREC &id);

// Multi-line texts in an entry field: REdUnescapeString shows a double quote, a backslash,
// a tab and a newline as \" \\ \t \n from the second character on (the first, normally
// the literal marker, is copied); REdEscapeString turns them back (and frees its input).
// Bytes are taken one by one: the escapes are ASCII and never split a UTF-8 sequence.
// Both return a new String, none for none.
String REdUnescapeString(const char *text);
String REdEscapeString(String text);

// New copies: with a leading double quote (makeQuoteString), without one leading double
// quote (makeNoQuoteString), unchanged (makeString). None for none; each frees its input
// when flag is not 0.
String makeQuoteString(String text, SHORT flag);
String makeNoQuoteString(String text, SHORT flag);
String makeString(String text, SHORT flag);

// Table helpers: 0 and a new copy of the name of the first row with the value, from
// character skipChars on (-1 and *text null when no row has it); 0 and the value of the
// first row whose name from character skipChars on equals text exactly (-1 and *value 0).
RtnStatus getTypeTableEntryName(const TypeTableEntry *table, SHORT value, SHORT skipChars, String *text);
RtnStatus getTypeTableEntryValue(const TypeTableEntry *table, const char *text, SHORT skipChars, SHORT *value);

// The system class of the object the action editor works on (SystemClass; 0 before it
// opens). The target loaders read it for their default sub-class.
extern SHORT REdActCurrentSysClass;

// ---- Loaders -------------------------------------------------------------------------------
// Each writes its variables with VarModifyGuiVariable and returns 0, or -1 when a variable
// could not be written (a name outside the scheme). Nothing is shown to the user. A part
// that is not there loads as the dialog's defaults, and every variable a saver reads is
// written (never left from the record shown before).

// base$(w[,i]) = the value in display form.
RtnStatus REdLoadString(const char *base, HandleType w, SHORT i, const char *value);
// base$(w[,i]) = a GUI variable's name: none -> empty; a literal -> the text after the
// marker; else as stored.
RtnStatus REdLoadGuiVarName(const char *base, HandleType w, SHORT i, const char *value);
// base%(w[,i]) = the number.
RtnStatus REdLoadShort(const char *base, HandleType w, SHORT i, SHORT value);
// base%(w[,i]) = the index of the first row with the value; -1 without writing when no row
// has it (the caller decides). The L forms take a table of 32-bit values.
RtnStatus REdLoadTypeTableEntry(const char *base, HandleType w, SHORT i, SHORT value, const TypeTableEntry *table);
RtnStatus REdLoadLTypeTableEntry(const char *base, HandleType w, SHORT i, LONG value, const FlagTableEntry *table);
// base$(w[,i]) = the name of the first row with the value; -1 without writing when none.
RtnStatus REdLoadTypeTableName(const char *base, HandleType w, SHORT i, SHORT value, const TypeTableEntry *table);
RtnStatus REdLoadLTypeTableName(const char *base, HandleType w, SHORT i, LONG value, const FlagTableEntry *table);

// base%(w,r) = 1 when flags shares a bit with row r's flag, else 0 (a row of flag 0: 0).
RtnStatus REdLoadFlags(const char *base, HandleType w, ULONG flags, const FlagTableEntry *table);
// Element k in display form into base$(w,k) (base$(w,i,k) for i >= 0), then
// baseCount%(w[,i]) = the count (0 for no list).
RtnStatus REdLoadArgs(const char *base, HandleType w, SHORT i, const String *list);
// Element k by the name rule of REdLoadGuiVarName into base$(w,k), then baseCount%(w).
RtnStatus REdLoadGuiVarNames(const char *base, HandleType w, const String *list);
// "_REdHelpId"$(w) = the panel name, else the row name of the help type in REdHelpTable;
// "_REdHelpFile"$(w) = the file. No help: both empty.
RtnStatus REdLoadHelp(HandleType w, const HELPIDREC *help);
// "_REdIcon"$(w) = the name, else the row name of the type in REdIconTable, else empty.
RtnStatus REdLoadIcon(HandleType w, const ICONREC *icon);
// "_REdCursor"$(w) = the name, else the row name of the type in REdCursorTable (type 0:
// "[None]"); no pointer: empty.
RtnStatus REdLoadCursor(HandleType w, const CURSORREC *cursor);
// No colour: baseFlag%(w) = 1 and baseColor$(w) empty. Else baseFlag%(w) = 0 and either
// baseColor$(w) = the whole-colour reference, or baseColor$(w) empty and each of baseRed$,
// baseGreen$, baseBlue$ = the component's reference, else its byte of rgb in decimal.
RtnStatus REdLoadColor(const char *base, HandleType w, const COLORREC *color);
// base$(w) = the bitmap's value reference, else its file name (quoted where it would read
// as a reference); empty for none.
RtnStatus REdLoadBitmap(const char *base, HandleType w, const BITMAPIDREC *bitmap);
// "_REdFontFace"%(w): the row of the face type in fontFaceTable, or REdNamedFace with the
// face name in "_REdFontFace"$(w); "_REdFontStyle"%(w,r) by fontStyleTable;
// "_REdFontSize"%(w): the row of the size in fontSizeTable, or -1 with a size in points in
// "_REdFontSize"$(w). No font: system face, no style, FontSizeTsmall.
inline constexpr SHORT REdNamedFace = 5;  // the named-face choice (no row of fontFaceTable)
RtnStatus REdLoadFont(HandleType w, const FONTREC *font);
// The variable editor of row i (index list (w) or (w,i)): "_REdVarType"%/$ (kind),
// "_REdVDefault"$, the kind's fields ("_REdVName"$, "_REdVIndex"$, "_REdVIndexHi"$,
// "_REdVDbName"$ ... ) and the summary line "_REdVariable"$. The editor's variables of
// that row are cleared first. No variable: the "GUI" kind with an empty summary.
RtnStatus REdLoadVariable(HandleType w, SHORT i, const VARREC *variable);
// The target of a property variable: "_REdVPropSysClass"$, "_REdVPropSubClass"$,
// "_REdVPropWndFlag"% with "_REdVPropWndId"$, "_REdVPropObjFlag"% with "_REdVPropObjId"$.
// None: the defaults (the current object). The application part is not shown.
RtnStatus REdLoadPropertyObject(HandleType w, SHORT i, const TARGETOBJECTREC *target);
// Section k of an expression list (a condition, or the assignments of a calculation) as
// the editor shows it, without the outer parentheses, into base$(w,k) (base$(w,i,k)),
// then baseCount%(w[,i]) = the number of sections (0 for no list).
RtnStatus REdLoadExprList(const char *base, HandleType w, SHORT i, const EXPRREC *list);

// Splits a target into texts (new Strings or none, the caller's): system class, sub-class,
// application handle or name, window handle or name, object handle, and a new list of the
// object names (or none). Names are in display form, handles as their rows' names. No
// target: "[Self]", "[None]" (editing a window, dialog, menu or pop-up) or "[All]",
// "[Self]", "[Self]", "[All]" and no names. 0 (-1 for a null out-parameter).
RtnStatus REdGetTargetObjects(const TARGETOBJECTREC *target, String *sysClassStr, String *subClassStr,
                              String *appHandleStr, String *appNameStr, String *wndHandleStr,
                              String *wndNameStr, String *objHandleStr, String **objNameStrs);

// ---- Savers --------------------------------------------------------------------------------
// Every text, list and record returned is new and the caller's. Unset variables read as none
// (texts) or 0 (numbers); a part whose dialog holds only its defaults is none.

// Notes of a save (see "Checking what the user typed" above).
void REdSaveBegin();
// 0 when nothing was noted since REdSaveBegin; else shows the first note in the editor's
// warning box owned by w and returns -1.
RtnStatus REdSaveEnd(HandleType w);
// The first note since REdSaveBegin, or null.
const char *REdSaveProblem();

// The text of base$(w[,i]) as the user means it: none when unset; a text beginning with a
// double quote loses a final double quote, and keeps its opening one only when the rest
// reads as a reference (so it stays a literal); any other text is returned unchanged.
String REdSaveString(const char *base, HandleType w, SHORT i);
// A text from REdSaveString as a stored value string: none stays none, a reference and the
// empty text stay, any other text becomes a literal (the old String is freed).
String REdPatchString(String text);
// A GUI variable's name, always stored as a literal: base$(w[,i]) less one final double
// quote, with the marker in front unless it begins with one (empty: a lone marker).
String REdSaveGuiVarName(const char *base, HandleType w, SHORT i);
// base%(w[,i]); 0 when unset, and 0 with a note when it does not fit 16 bits.
SHORT REdSaveShort(const char *base, HandleType w, SHORT i);
// The OR of the flags of the rows r whose base%(w,r) is 1.
ULONG REdSaveFlags(const char *base, HandleType w, const FlagTableEntry *table);
// The row selected by the index in base%(w[,i]): 0 and its value; -1 and 0 for no
// selection (negative or unset), -1 and 0 with a note for an index past the table.
RtnStatus REdSaveTableEntry(const char *base, HandleType w, SHORT i, SHORT *value, const TypeTableEntry *table);
RtnStatus REdSaveLTableEntry(const char *base, HandleType w, SHORT i, LONG *value, const FlagTableEntry *table);
// The row named by the text of base$(w[,i]) (exactly): 0 and its value; -1 and 0 for an
// unset or empty text or no such row (the caller decides what that means).
RtnStatus REdSaveTableName(const char *base, HandleType w, SHORT i, SHORT *value, const TypeTableEntry *table);
RtnStatus REdSaveLTableName(const char *base, HandleType w, SHORT i, LONG *value, const FlagTableEntry *table);

// The list base$(w[,i],k) for k below baseCount%(w[,i]); none for a count of 0. Each element
// is a stored value string: unset or empty gives the empty literal (a lone marker), a
// quoted text a literal of what is inside, anything else as by REdPatchString.
ArgsList REdSaveArgs(const char *base, HandleType w, SHORT i);
// Object names of a target, as REdPutTargetObjects takes them: a quoted text keeps its
// opening quote (a literal whatever it looks like), other texts unchanged; an unset
// element gives a none entry.
String *REdSaveResIds(const char *base, HandleType w, SHORT i);
// The list base$(w,k) by REdSaveGuiVarName, for k below baseCount%(w); none for 0.
String *REdSaveGuiVarNames(const char *base, HandleType w);
// Help from "_REdHelpId"$(w) (a row name of REdHelpTable gives the type, other text the
// panel name) and "_REdHelpFile"$(w); none for type 0 without name and file.
HELPIDREC *REdSaveHelp(HandleType w);
// Icon from "_REdIcon"$(w) (a row name of REdIconTable gives the type, other text the
// name); none for type 0 without a name.
ICONREC *REdSaveIcon(HandleType w);
// Pointer from "_REdCursor"$(w): a row name of REdCursorTable gives a record of its type
// ("[None]" too), other text a named pointer; unset or empty gives none.
CURSORREC *REdSaveCursor(HandleType w);
// Colour of base: none when baseFlag%(w) is 1. Otherwise baseColor$(w) is a whole-colour
// reference, a row name of itmColorTable, or a decimal RGB value (0 to 0xFFFFFF); when it
// is empty, baseRed$, baseGreen$ and baseBlue$ are each a reference or a decimal 0-255.
COLORREC *REdSaveColor(const char *base, HandleType w);
// Bitmap from base$(w): a reference gives its value string, other text (a quoted one
// without its quotes) its file name; unset or empty gives none.
BITMAPIDREC *REdSaveBitmap(const char *base, HandleType w);
// Font from the variables of REdLoadFont; none for the defaults (system face, no style,
// FontSizeTsmall). A point size in "_REdFontSize"$(w) is 0 to REdMaxPointSize.
inline constexpr LONG REdMaxPointSize = 999;
FONTREC *REdSaveFont(HandleType w);
// The variable editor of row i as a variable reference; none for the kinds "[None]" and
// "Constant", and for a GUI or C reference without name and default.
VARREC *REdSaveVariable(HandleType w, SHORT i);
// The target of a property variable; none for the default (the current object).
TARGETOBJECTREC *REdSavePropertyObject(HandleType w, SHORT i);
// Builds *target (new, the caller's) from texts as REdGetTargetObjects gives them: a
// handle text that is a row name gives that handle, other texts and names are literals
// when they carry the marker or read as plain text, references when they read as one.
// Missing texts give [Self] (application, window, object). 0; -1 for no out-parameter.
RtnStatus REdPutTargetObjects(TARGETOBJECTREC **target, const char *sysClassStr, const char *subClassStr,
                              const char *appHandleStr, const char *appNameStr, const char *wndHandleStr,
                              const char *wndNameStr, const char *objHandleStr, const String *objNameStrs);
// Compiles the list base$(w[,i],k), k below baseCount%(w[,i]), each a condition (mode
// REdExprCondition) or an assignment, into one new expression list of one section per
// element (unset and empty elements are skipped). 0 and the list (none for no elements);
// -1, no list and a note when an element does not compile.
RtnStatus REdSaveExprList(const char *base, HandleType w, SHORT i, SHORT mode, EXPRREC **list);

// ==== Resource database commands and identifier checks (REDDB.cpp) ======================
//
// The editor's file dialogs work on resource databases through these commands, each a C
// function of the calling convention above (data type 0, result null). A command does
// nothing when its argument list is missing or holds another number than the one given.
// Group names are upper-cased in place (the caller's argument text changes), object names
// are used as given. The commands that open a database close it again before they return;
// the existence tests list every name, whatever the debug monitor's suppression level.
// Warns: the editor's warning box owned by the window of argument 0.

// [window, database]: creates a resource database carrying the program's version. An
// existing accepted resource database stays as it is; any other existing database warns
// "Database exists and is NOT a resource database!", one that cannot be made warns "Can't
// create database!".
void *REdCreateNewFile(ArgsList args);
// The file forms offer the database files that exist ("NAME.idx"): the commands that take
// a database name cut such an ending off in place, so that a file chosen from the list
// names its database.
void REdStripDbExtension(String text);
// [database, result variable]: 1 into the variable when the database opens, else 0.
void *REdFileExist(ArgsList args);
// [window, database, group, result variable]: 1 into the variable when the database holds
// the group, else 0. A database that does not open warns "Can't open database!", one of a
// refused version "Database version error!"; both leave the variable unset.
void *REdResgroupExist(ArgsList args);
// [window, database, group, object, result variable]: 1 into the variable when the group
// holds an object of that resource name (any class), else 0 (also for a missing group);
// "_RtnOk%" = 1. Warnings as above with "_RtnOk%" = 0 and the variable unset; a wrong
// argument count sets "_RtnOk%" = 0 only.
void *REdObjectExist(ArgsList args);
// [database, old group, new group]: renames a group by giving its directory the key of the
// new name. Nothing changes when the database does not open or is not an accepted resource
// database, the old group is missing or the new name exists. A new name that fails
// REdCheckGroupName warns "Invalid group name!" (owned by the base window).
void *REdRenameResgroup(ArgsList args);
// [database, group]: deletes the group with all its objects.
void *REdDeleteResgroup(ArgsList args);
// [database, group, object]: deletes the group's objects of that resource name.
void *REdDeleteObject(ArgsList args);
// [dialog number n]: frees the variable editor's GUI variables of n ("_REdVariable$(n,*)",
// ...), and the colour editor's ("_REdFrgFlag%(n)", ...).
void *REdFreeVariableGui(ArgsList args);
void *REdFreeColorGui(ArgsList args);
// [window, ...]: moves the window back onto the screen when its right or top edge lies
// beyond it or its left or bottom edge below 0 (system message set position).
void *REdAdjustWinPos(ArgsList args);

// Trims the blanks around text in place; 1 when what is left holds none of the characters
// an identifier cannot hold (blank @ # ^ & * - = [ ] / ? , . < > ~ ` ; : ' ", and control
// characters), else 0. The empty text is valid here (callers refuse blank identifiers
// first); null is not.
SHORT REdCheckValidId(String text);
// 1 when name can be the name of a new resource group: 1 to btMaxClassNameLength bytes,
// no control characters, no "/", "\" or ":" and not "." or ".." (a group name never
// becomes a path component), else 0 (also for null).
SHORT REdCheckGroupName(const char *name);
// 1 when the byte is a Shift JIS lead byte (0x81-0x9F, 0xE0-0xFC), else 0. The system's
// texts are UTF-8: code that walks them does not use this test.
SHORT isKanji(unsigned char byte);
