// REDDLG.h: the dialog editor (REDDLG.cpp) and its item lists (REDDLGLIST.cpp).
//
// The dialog editor holds one dialog at a time, the current dialog (REDCANVAS.h), and
// moves the fields of the dialog and of the selected item (the item of the current
// control, REdDlgCtrlPtr) into the GUI variables of an editor form and back, by the
// naming scheme of RED.h. Every form save reads the whole form first and keeps the old
// record when a field is refused (REdSaveBegin / REdSaveEnd).
#pragma once
#include "RED.h"
#include "REDCANVAS.h"

// The number of the last proposed "dialog%d"; 0 at start.
extern SHORT ObjResID;

// A new zeroed dialog, system class dialog, named "dialog%d" of the number; the caller's.
DLGREC *MemMallocDlg(SHORT number);
// Sets the parent link of every item of the chain (recursively, the items themselves
// becoming the parents of their children) and the last-child links of the containers.
void REdFillDlgItmParent(DLGITMREC *first, DLGITMREC *parent);
// A new copy without one leading double quote; null for null.
String REdDlgCtrlListString(const char *text);
// The selected item: the item of the current control; null when the dialog is selected.
DLGITMREC *REdSelectedDlgItem();
// Frees the current dialog (its parts and its record) after telling the action editor;
// the canvas's records that pointed into it must be gone first.
void REdDropCurDlg();

// Reads "_REdId"$(w): 1 and the identifier (blanks trimmed, a new String the caller's),
// or 0 after a "Warning!" box (blank, leading "_" at suppression level 2, invalid); a
// missing variable gives 0 silently.
SHORT REdRetrieveValidId(HandleType w, String *id);

// The item-flag page: positions 0-75 of REdDlgItmFlagTableIndex as "_REdFlags"%(w,p).
// Loading writes only the positions of the rows that apply to the class; saving ORs the
// flags of the positions that are 1 among those same positions, so that a position left
// on by an item of another class never becomes a flag of this one.
RtnStatus REdLoadDlgItemFlags(HandleType w, ULONG flags, const ItemFlagTableEntry *table, SHORT itemClass);
ULONG REdSaveDlgItmFlags(HandleType w, const ItemFlagTableEntry *table, SHORT itemClass);

// An item's fields into the form variables of w, common and by class (list columns with
// their type and source), and back into a zeroed item whose class is set. The saver goes
// through the savers' checks; the caller brackets it with REdSaveBegin / REdSaveEnd.
RtnStatus REdLoadDlgItem(const DLGITMREC *item, HandleType w);
RtnStatus REdSaveDlgItem(HandleType w, DLGITMREC *item);

// The editor's list column type index ("_REdColType"%(w)) of a column type, and back
// (an index outside 0-8 gives -1: the type stays as it was).
SHORT REdListColTypeIndex(SHORT colType);
SHORT REdListColTypeOf(SHORT index);

// ---- C functions of the dialog editor ------------------------------------------------------
void *REdNewDialog(ArgsList args);           // "_REdNewDialog" w, database, group
void *REdOpenDialog(ArgsList args);          // "_REdOpenDialog" w, database, group, name
void *REdLoadDlgGuiVars(ArgsList args);      // "_REdLoadDlgGuiVars" w
void *REdSaveDlgGuiVars(ArgsList args);      // "_REdSaveDlgGuiVars" w
void *REdLoadDlgItemGuiVars(ArgsList args);  // "_REdLoadDlgItemGuiVars" w, text
void *REdSaveDlgItemGuiVars(ArgsList args);  // "_REdSaveDlgItemGuiVars" w, text
void *REdSaveDlgId(ArgsList args);           // "_REdSaveDlgId" w
void *REdSaveDlgItemId(ArgsList args);       // "_REdSaveDlgItemId" w
void *REdSaveDlgREdLabel(ArgsList args);     // "_REdSaveDlgREdLabel" w
void *REdSaveDlgToDbase(ArgsList args);      // "_REdSaveDlgToDbase" database, group
void *REdDialogAction(ArgsList args);        // "_REdDialogAction"

// The action editor on the menu or one of its items, and on the current window.
void *REdSetMenuAction(ArgsList args);  // "_REdSetMenuAction" w, "menu" or other, n
void *REdWindowAction(ArgsList args);   // "_REdWindowAction"

// ---- The list-column editor and the item-tree editor (REDDLGLIST.cpp) ----------------------
// Both work on copies: the columns of a deep copy of the selected list box or combo box,
// and a deep copy of the current dialog; save hands the copy over, unload frees it.

extern DLGITMREC *REdListColWorkItem;   // the selected list box or combo box, copied
extern DLGITMREC *REdListColWorkCol;    // the column last shown, without handlers
extern String *REdListColRows;          // "REdListColsArray": 60-character rows
extern DLGREC *REdDlgListWorkDlg;       // the current dialog, copied
extern DLGITMREC *REdDlgListWorkGroup;  // the template of inserted and replacing groups

void *REdLoadListCols(ArgsList args);         // "_REdLoadListCols" w
void *REdSaveListCols(ArgsList args);         // "_REdSaveListCols"
void *REdUnLoadListCols(ArgsList args);       // "_REdUnLoadListCols"
void *REdLoadListColGuiVars(ArgsList args);   // "_REdLoadListColGuiVars" w, n
void *REdNewListCol(ArgsList args);           // "_REdNewListCol" w
void *REdInsertListCol(ArgsList args);        // "_REdInsertListCol" w
void *REdReplaceListCol(ArgsList args);       // "_REdReplaceListCol" f, l
void *REdDeleteListCol(ArgsList args);        // "_REdDeleteListCol" w
void *REdShiftUpListCol(ArgsList args);       // "_REdShiftUpListCol" w
void *REdShiftDownListCol(ArgsList args);     // "_REdShiftDownListCol" w
void *REdSelectLstList(ArgsList args);        // "_REdSelectLstList" w, n
void *REdListColAction(ArgsList args);        // "_REdListColAction" n

void *REdLoadDlgList(ArgsList args);          // "_REdLoadDlgList" w
void *REdSaveDlgList(ArgsList args);          // "_REdSaveDlgList"
void *REdUnLoadDlgList(ArgsList args);        // "_REdUnLoadDlgList"
void *REdLoadDlgListGuiVars(ArgsList args);   // "_REdLoadDlgListGuiVars" w, n
void *REdSelectDlgList(ArgsList args);        // "_REdSelectDlgList" w, n
void *REdNewDlgList(ArgsList args);           // "_REdNewDlgList" w
void *REdInsertDlgList(ArgsList args);        // "_REdInsertDlgList" w, n, identifier
void *REdReplaceDlgList(ArgsList args);       // "_REdReplaceDlgList" f, l, n, identifier
void *REdDeleteDlgList(ArgsList args);        // "_REdDeleteDlgList" w, n
void *REdShiftUpDlgList(ArgsList args);       // "_REdShiftUpDlgList" w, n
void *REdShiftDownDlgList(ArgsList args);     // "_REdShiftDownDlgList" w, n
void *REdShiftLeftDlgList(ArgsList args);     // "_REdShiftLeftDlgList" w, n
void *REdShiftRightDlgList(ArgsList args);    // "_REdShiftRightDlgList" w, n
void *REdDlgListAction(ArgsList args);        // "_REdDlgListAction" w, n

// Frees both editors' state (shut-down).
void REdFreeDlgLists();
