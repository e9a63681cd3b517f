// REDMNU.h: the menu editor (REDMNU.cpp) and its accelerators.
//
// The editor edits one menu at a time, the current menu: a template of its own (never one
// of the resource store's registries). The user sees its items as rows (identifier,
// indented label, kind, accelerator) through four C variables over REdMnuRows, and edits
// one item at a time in a form of GUI variables of the editor window w:
//   "_REdItmId"$, "_REdSubclassIdx"% / "_REdSubclass"$ (a row of REdMnuItmTypeTable),
//   "_REdFlags"%(w,r) over the seven rows of mnuItemFlagTable, "_REdLabel"$,
//   "_REdComment"$, "_REdWidth"%, "_REdHeight"%, "_REdNormalBitmap"$, "_REdPrivilege"$,
//   "_REdAccelModIdx"% / "_REdAccelMod"$, "_REdAccelKeyIdx"% / "_REdAccelKey"$,
//   "_REdSubMenu"$, the variable editor of row 0, "_REdValueon"$, "_REdValueoff"$;
// and the menu's own form: the colour groups "_REdFrg", "_REdBkg", "_REdBrdr" and
// "_REdMnuComment"$.
//
// Item n is the item at row n (depth first, each item before its children); -1 is none.
#pragma once
#include "RED.h"

// One row of the item list; the four texts are the row's own.
struct REDMNUROW {
    String resid;
    String label;
    String type;
    String accel;
};

// Row value of a character key in REdAccelKeyTable.
inline constexpr SHORT REdAccelCharKey = 9999;
inline constexpr int REdAccelKeyRows = 65;
inline constexpr int REdAccelModRows = 3;

extern const TypeTableEntry REdMnuItmTypeTable[];  // "Submenu" 1 ... "Group" 6
extern const FlagTableEntry REdAccelModTable[];    // "[None]", "Ctrl", "Shift"
extern const TypeTableEntry REdAccelKeyTable[];    // "[None]", virtual keys, "A"-"Z", "0"-"9"

// The state; REdRegisterMnuCFunctions sets the start values, REdTerminateMnu frees it.
extern MNUITMREC *REdMnuClipItem;
extern MNUITMREC *REdMnuWorkItem;
extern MNUITMREC *REdMnuUndoItem;
extern REDMNUROW *REdMnuRows;  // memory list, in row order
extern SHORT REdMnuEditEnabled;
extern SHORT MnuObjResID;

MNUREC *REdGetCurMnu();
void REdSetCurMnu(MNUREC *menu);
// Frees what the current menu owns (the record stays); REdFreeCurMnu then frees the record.
void REdClearCurMnu();
void REdFreeCurMnu();

// The item of the current menu with that identifier; null for none.
MNUITMREC *REdSearchMnuItem(const char *resName);
// The item at row n of the current menu; null when there is none.
MNUITMREC *REdMnuItemAt(SHORT n);

// Start values, then the C functions of REdMnuCFuncTable and the six C variables.
void REdInitMnuState();

// The accelerator as a row shows it ("Ctrl-F1", "Ctrl-Shift-Q", "q"); empty for none.
std::string REdAccelText(ULONG accelFlags, SHORT accelKey);

// The C functions (data type 0, result null).
void *REdInitMenuEd(ArgsList args);
void *REdNewMenu(ArgsList args);
void *REdOpenMenu(ArgsList args);
void *REdUnLoadMenuItems(ArgsList args);
void *REdLoadMenuItemList(ArgsList args);
void *REdSelectMenuItem(ArgsList args);
void *REdEditMenuItem(ArgsList args);
void *REdCopyMenuItem(ArgsList args);
void *REdCutMenuItem(ArgsList args);
void *REdDeleteMenuItem(ArgsList args);
void *REdNewMenuItem(ArgsList args);
void *REdInsertMenuItem(ArgsList args);
void *REdReplaceMenuItem(ArgsList args);
void *REdPasteMenuItem(ArgsList args);
void *REdShiftMenuItem(ArgsList args);
void *REdSaveMnuToDbase(ArgsList args);
void *REdNeedNewMenuName(ArgsList args);
void *REdBuildFilePath(ArgsList args);
void *REdEnableMenuObjs(ArgsList args);

// The item form's enable table: per control and item class (Submenu 1 ... Group 6) what
// "_REdEnableMenuObjs" does.
enum class REdMnuObjOp : char {
    Enable,
    Disable,
    Refresh,
    Hilite0Disable,  // list highlight 0, then disable (a group box that holds combos)
    EnableOnDisableOff,  // radio: label and on-value on, off-value off and cleared
};
struct REDMNUOBJROW {
    const char *control;
    SubClass subClass;                  // DlgItmClassT… of the control
    REdMnuObjOp op[6];                  // by class 1 ... 6
    const char *clearVar[2];            // variables a disable clears: base and kind, "(w,0)" for row 0
    const char *clearControl[2];        // the controls refreshed after a clear
    SHORT flagRow;                      // >= 0: the disable clears "_REdFlags"%(w,flagRow)
};
extern const REDMNUOBJROW REdMnuObjTable[];
extern const int REdMnuObjRows;
