// RED.h: the resource editor's public interface.
//
// Expressions: the editor keeps conditions and calculate assignments as compiled
// expression lists (EXPRREC, TOLMOREC.h), the form the runtime evaluates. REdParseExpr
// turns the user's text into such a list; REdDcpExpr turns a list back into text that
// REdParseExpr reads back to the same list.
#pragma once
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
