// REDCANVAS.h: the dialog canvas's records, geometry, selection and tool button faces.
//
// The canvas shows the dialog being edited (the current dialog) as one DLGCTRLREC per
// visible control in REdDlgCtrlList (RED.h), whose order is the z-order: index 0 is at the
// back and is drawn first, hit testing goes from the last element down. The records, the
// selection group and the paste buffer are the canvas state of RED.h; this header adds the
// operations on them, the modes of the canvas, the handle geometry and the faces of the
// user-drawn tool buttons.
//
// Geometry. Canvas coordinates are the edited dialog's dialog units, origin at its
// bottom-left corner, y upward; the dialog covers (0, 0)-(cx - 1, cy - 1). A rectangle
// (REDRECT) has inclusive edges: its width is xRight - xLeft + 1. Normalised means
// xLeft <= xRight and yBottom <= yTop. Nothing here assumes a rectangle is normalised
// unless it says so, and no arithmetic on coordinates overflows: sums and products are
// worked out in 64 bits and results that leave the 32-bit range are held at its ends
// (16 bits where a dialog item's fields take them).
//
// Invariants of the canvas state, kept by every operation here:
//   1. No record of REdDlgCtrlList is a group or a list column.
//   2. Every entry of REdDlgGroupList is an index into REdDlgCtrlList, each at most once.
//   3. With a non-empty group, 0 <= REdDlgGroupIndex < its count, and REdDlgGroupRectPtr
//      is the bounding box of the members; with none it is the dialog's rectangle (or, in
//      the placing modes, the rectangle of what is being placed).
//   4. A record owns font (with its face text), bitmap, text and resName; no two records
//      share any of them. item belongs to the current dialog.
#pragma once
#include "RED.h"

// ==== Modes ===============================================================================
//
// REdDlgCurMode (RED.h) holds one of these. Select is the idle mode; every canvas command
// except new control, select control and the spacing values runs only there.
//
//                      "_REdInitDlgDrawWindow"
//        None (0) -------------------------------> Select (6) <--------------------+
//                                                  |  |  |  |  |                   |
//              "_REdNewcontrol" (from any mode)    |  |  |  |  | button 1 down     |
//   NewCtrl (1) <----------------------------------+  |  |  |  | on empty space    |
//     |  button 1 up / "_REdSelectcontrol"            |  |  |  +--> NewGroup (7) --+
//     +---------------------------------> Select      |  |  |                      |
//                                                     |  |  | on a control         |
//   Paste (9) <---- "_REdPaste", buffer filled -------+  |  +-----> Move (8) ------+
//     |  button 1 up                                     |                         |
//     +---------------------------------> Select         | on a selection handle   |
//                                                        +--------> Resize (10) ---+
//              on handle 2, 6 or 8 of the dialog, nothing selected                 |
//                                        Select -----> SizingDialog (11) ----------+
//                                                          button 1 up (7, 8, 10, 11)
//
// Transitions and who makes them:
//   None -> Select             REdInitDlgWindow
//   any -> NewCtrl             REdNewDlgCtrl (the new record from REdInitNewDlgCtrl)
//   NewCtrl -> Select          REdButtonDlgNewCtrl (drop), REdSelectDlgCtrl (cancel)
//   Select -> Paste            REdRegPasteDlgCtrl;  Paste -> Select  REdButtonDlgPaste
//   Select -> Resize, SizingDialog, Move, NewGroup   REdButtonDlgSelect (button 1 down)
//   Resize, SizingDialog, Move, NewGroup -> Select   their button handlers (button 1 up)
enum REdDlgMode : SHORT {
    REdDlgModeNone = 0,          // the canvas window is not set up yet
    REdDlgModeNewCtrl = 1,       // a new control (REdDlgCtrlPtr, in no list) follows the pointer
    REdDlgModeSelect = 6,        // idle: hover feedback, selection, commands
    REdDlgModeNewGroup = 7,      // rubber-band selection while button 1 is down
    REdDlgModeMove = 8,          // the selection follows the pointer while button 1 is down
    REdDlgModePaste = 9,         // the paste buffer follows the pointer
    REdDlgModeResize = 10,       // the selection is resized by a handle
    REdDlgModeSizingDialog = 11, // the dialog is resized by its top-right handles
};

// ==== Handles =============================================================================
// Eight handles around a rectangle, numbered by hit code; a handle is the 5 by 5 square
// (edges included) around its centre, which lies 2 units outside the rectangle. xm and ym
// are the rectangle's middle, halved toward zero.
enum REdHitCode : SHORT {
    REdHitInside = 0,       // (xm, ym): inside the rectangle
    REdHitBottomLeft = 1,   // (xLeft - 2, yBottom - 2)
    REdHitTopRight = 2,     // (xRight + 2, yTop + 2)
    REdHitTopLeft = 3,      // (xLeft - 2, yTop + 2)
    REdHitBottomRight = 4,  // (xRight + 2, yBottom - 2)
    REdHitLeft = 5,         // (xLeft - 2, ym)
    REdHitRight = 6,        // (xRight + 2, ym)
    REdHitBottom = 7,       // (xm, yBottom - 2)
    REdHitTop = 8,          // (xm, yTop + 2)
};
inline constexpr SHORT REdHitCodeCount = 9;
inline constexpr LONG REdHandleOffset = 2;  // centre distance outside the rectangle
inline constexpr LONG REdHandleReach = 2;   // half the side of a handle's square

// ==== Canvas state beside RED.h's =========================================================

// The counter from which new item identifiers "item%d" are proposed: a new or opened
// dialog sets it to 1; the canvas only counts it upward.
extern SHORT DlgItmID;
// The dialog-tools (info) window, set when that window is made the tools window.
extern SHORT REdDlgInfoWndHandle;
// The form of proposed item identifiers, with DlgItmID.
inline constexpr const char *REdItemIdFormat = "item%d";

// The info area of the dialog-tools window, in its world: a light grey box with the
// position line at the bottom and the size line above it.
inline constexpr REDRECT REdInfoAreaRect = {36, 61, 96, 79};
inline constexpr REDRECT REdInfoPositionRect = {36, 61, 96, 69};
inline constexpr REDRECT REdInfoSizeRect = {36, 71, 96, 79};

// The window of the editor's toolbox, and the GUI variables of the canvas window.
inline constexpr const char *REdToolboxWindow = "_editToolboxWnd";
inline constexpr const char *REdItemTypeBase = "_REdItemType";  // "_REdItemType"$(w)
inline constexpr const char *REdIdBase = "_REdId";              // "_REdId"$(w)
inline constexpr const char *REdLabelBase = "_REdLabel";        // "_REdLabel"$(w)
inline constexpr const char *REdToolOpenBase = "_toolOpen";     // "_toolOpen"%(w)

// Initial capacities of the control list and of a list that a record is first added to.
inline constexpr MemIndex REdDlgCtrlListCapacity = 20;
inline constexpr MemIndex REdDlgAddListCapacity = 1;

// ==== Rectangles and points ===============================================================

// Swaps xLeft with xRight when xRight < xLeft and yBottom with yTop when yTop < yBottom.
// -1 for a null rectangle.
RtnStatus REdSwapRectCoord(REDRECT *rect);
// 1 when xLeft <= x <= xRight and yBottom <= y <= yTop (the rectangle as it is, not
// normalised), else 0 (also for a null argument).
SHORT REdPointInRegion(const REDPOINT *point, const REDRECT *rect);
// Normalises both rectangles in place, then 1 when they meet (touching edges count), else
// 0 (also for a null argument).
SHORT REdRectInRegion(REDRECT *a, REDRECT *b);

// The width and height of a rectangle as it is (xRight - xLeft + 1), held in 32 bits.
LONG REdRectWidth(const REDRECT &rect);
LONG REdRectHeight(const REDRECT &rect);

// ==== Records =============================================================================

// The record's rectangle, normalised, into *rect; -1 for a null pointer.
RtnStatus REdGetDlgCtrlRect(const DLGCTRLREC *ctrl, REDRECT *rect);
// Moves the record by dx and dy; -1 for a null record.
RtnStatus REdMoveDlgCtrl(DLGCTRLREC *ctrl, LONG dx, LONG dy);
// Maps the source's rectangle from the frame with origin *from and extents oldWidth,
// oldHeight onto the frame with origin *to and extents newWidth, newHeight, into the
// target's four coordinates (nothing else of the target changes):
//   x' = newWidth * (x - from.x) / oldWidth + to.x, likewise y with the heights,
// each quotient truncated toward zero; an extent of 0 counts as 1. -1 for a null pointer.
RtnStatus REdResizeDlgCtrl(const DLGCTRLREC *source, DLGCTRLREC *target, const REDPOINT *from,
                           const REDPOINT *to, LONG oldWidth, LONG newWidth, LONG oldHeight, LONG newHeight);
// The index of the front-most record whose normalised rectangle holds the point (edges
// included), searching from the last record down and skipping records of a negative
// class; -1 when none does, for no list or no point.
SHORT REdFindDlgCtrl(const DLGCTRLREC *list, const REDPOINT *point);

// Deep copy of a record into a reusable slot: a record already in *slot has its owned
// parts freed first and is overwritten; an empty slot gets a new record (the caller's, to
// be freed with REdFreeDlgCtrl and MemFree). -1 for a null pointer.
RtnStatus REdCopyDlgCtrl(const DLGCTRLREC *ctrl, DLGCTRLREC **slot);
// Appends the record to *list (a new list of REdDlgAddListCapacity when *list is null)
// and hands its owned parts over: the source's font, bitmap, text and resName become
// null. The list may move. -1 for a null pointer.
RtnStatus REdAddDlgCtrlToDlg(DLGCTRLREC **list, DLGCTRLREC *ctrl);
// Appends a deep copy of the record to *list (created as above). -1 for a null pointer.
RtnStatus REdCopyDlgCtrlToDlg(DLGCTRLREC **list, const DLGCTRLREC *ctrl);
// Frees record index's owned parts and removes it; nothing for no list or an index outside.
void REdDeleteDlgCtrl(DLGCTRLREC *list, SHORT index);
// Moves record index to the end of the list (the front of the z-order), or to index 0 (the
// back); the others keep their order. Nothing for no list, an index outside it, or a
// record already there.
void REdPopFrontDlgCtrl(DLGCTRLREC *list, SHORT index);
void REdPushBackDlgCtrl(DLGCTRLREC *list, SHORT index);

// Fills *ctrl (which the caller has zeroed) as a new control of the kind (1-11, the order
// of REdDlgCtrlNames): class, size at the origin, the class's system colours as they are
// now, flags and the label "Text" where the kind has one. Kind 11, the label, is a
// static. -1, and *ctrl unchanged, for a null record or any other kind (a group, a list
// column or an unknown class would break invariant 1).
RtnStatus REdInitNewDlgCtrl(DLGCTRLREC *ctrl, SHORT kind);
// Gives record index of REdDlgCtrlList the identifier "item%d" of DlgItmID (a record that
// has one loses it). The window is not used. -1 for an index outside the list.
RtnStatus REdSetDlgCtrlResid(HandleType window, SHORT index);

// ==== Records and dialog items ============================================================

// Writes the record's rectangle (normalised) into the item: x, y the bottom-left corner,
// cx, cy the width and height, each held within the item's 16-bit fields. -1 for a null
// pointer.
RtnStatus REdUpdateDlgItmSizePos(const DLGCTRLREC *ctrl, DLGITMREC *item);
// Fills a freshly allocated item (its optional parts empty) from a record: class, flags,
// geometry; the bitmap (push buttons, check boxes and radio buttons as the normal state of
// a new three-state record, statics as their bitmap) and the label (those four classes)
// as value strings (REdPatchString); a copy of the font; and a COLORREC, holding the
// record's colour as decimal text, for each colour of the class that differs from the
// class's system colour (an equal colour leaves the item following the system). -1 for a
// null pointer.
RtnStatus REdCopyDlgCtrlToDlgItem(const DLGCTRLREC *ctrl, DLGITMREC *item);
// The item for the current control (REdDlgCtrlPtr) being dropped: proposes "item%d" from
// DlgItmID, counting DlgItmID up past identifiers the current dialog already has, makes
// an item of the control's class with it and appends it after the dialog's last top-level
// item. The item belongs to the current dialog. Null without a current dialog or control,
// or when the counter runs out.
DLGITMREC *REdDlgAllocateItem();

// Appends to REdDlgCtrlList one record for every item of the chain from first, groups
// flattened depth-first in item order (a group and a list column get no record): the
// rectangle (sizes below 2 count as 2), the identifier, label and bitmap without a leading
// literal marker, a copy of the font, class, flags, and the colours (the item's resolved
// COLORREC, else the class's system colour; check boxes and radio buttons keep border 0).
// 0; -1 when the list cannot be had.
RtnStatus REdLoadDialogList(DLGITMREC *first);
// The anchor of the selection, else the current control when it is a record of the list;
// null when there is neither.
DLGCTRLREC *REdAnchorDlgCtrl();
// Renews the anchor control's record from its item (identifier, class, flags, text,
// bitmap, font, colours); the rectangle stays the canvas's, and a check box's or radio
// button's border its own. -1 without an anchor, for no item, a group or a list column.
RtnStatus REdUpdateDlgCtrlList(DLGITMREC *item);
// "_REdUpdDrawList": frees the selection, rebuilds the control list from the current
// dialog, repaints the info area's lines and refreshes the canvas. Arguments not used;
// returns null.
void *REdRecreateDlgCtrlList(ArgsList args);

// ==== The current dialog ==================================================================
// The dialog editor's one dialog: a template the editor owns, none at start.

DLGREC *REdGetCurDlg();
// Stores the dialog as the current one and returns it (the previous one is the caller's
// to have freed first).
DLGREC *REdSetCurDlg(DLGREC *dialog);
// Frees the current dialog's parts (ResDestroyDialog), keeping the record.
void REdClearCurDlg();
// Frees the current dialog's record and makes none current.
void REdFreeCurDlg();
// A new zeroed dialog item of the class with a copy of the identifier; the caller's.
DLGITMREC *MemMallocDlgItm(SHORT itemClass, const char *resName);
// The first item, depth-first through the children of list boxes, groups and combo boxes,
// whose identifier equals the text exactly; null when none has it or for a null argument.
DLGITMREC *REdSearchDlgItem(DLGITMREC *first, const char *resName);

// ==== Selection ===========================================================================
// The flag says whether the handles around the group rectangle are erased and redrawn
// with the member marks. All marks are drawn in exclusive-or mode on REdDlgWndHandle.

// Sets REdDlgGroupRectPtr to the bounding box of the selected records' normalised
// rectangles. -1, and the rectangle unchanged, without a selection.
RtnStatus REdGetGroupRectPtr();
// With members: erases the marks, frees the group, anchor 0, and disables the commands
// that need a selection. A missing or empty group is left alone.
void REdFreeDlgGroup(SHORT flag);
// Adds control index to the selection (creating it, and enabling the selection commands,
// when there is none) and makes it the anchor; recomputes the group rectangle and redraws
// the marks. Nothing for an index outside the control list.
void REdAddToDlgGroup(SHORT index, SHORT flag);
// Removes group position pos. The last member frees the group (flag 1); otherwise a
// position below the anchor keeps the same control as anchor, removing the anchor makes
// the last member the anchor. Nothing without members or for a position outside.
void REdDeleteFromDlgGroup(SHORT pos, SHORT flag);
// Makes group position pos the anchor and redraws the two marks that change; only with
// two or more members and a position inside the group.
void REdModifyGroupIndex(SHORT pos);

// ==== Hit tests ===========================================================================

// 1 and *hitCode when the point is inside the rectangle (0) or on one of its handles
// (1-8), tested in the order 0..8, first match; 0 otherwise, *hitCode unchanged.
SHORT REdPointOnHitPoints(const REDPOINT *point, const REDRECT *rect, SHORT *hitCode);
// The same for the selection: 0 is inside the anchor's rectangle, 1-8 the handles of the
// group rectangle. 0 without a selection.
SHORT REdPointOnGroupPoints(const REDPOINT *point, SHORT *hitCode);
// The centre of handle hitCode of the rectangle into *point: 1; 0 for a code outside 0..8
// or a null pointer.
SHORT REdFindHitPointCoord(const REDRECT *rect, SHORT hitCode, REDPOINT *point);

// ==== Marks and repaints ==================================================================

// Asks for the rectangle grown by 1 on every side to be repainted (at once when now is
// not 0). -1 for a null rectangle or when the layer refuses.
RtnStatus REdInvalidateRegion(HandleType window, const REDRECT *rect, BOOL now);
// The handle frame of a rectangle: the rectangle grown by 2 and eight square markers at
// its corners and edge midpoints, in exclusive-or mode (drawn again, it disappears).
void REdHighlightRegion(HandleType window, const REDRECT *rect);
// The handle frame of the current dialog's rectangle.
void REdHighlightDlgFrame(HandleType window);
// The selection marks (with two or more members: a cross on the anchor, diagonals on the
// others) and, with a non-zero flag, the handle frame of the group rectangle.
void REdHighlightGroup(HandleType window, SHORT flag);
// Ask for the info area's position or size line to be repainted later, while the
// canvas window's "_toolOpen"%(w) is not 0.
void REdInvalidateDlgInfoXY();
void REdInvalidateDlgInfoSize();

// ==== The current object and the commands it allows =======================================

// The dialog as the current object of the canvas window w: "_REdItemType"$(w) "dialog",
// "_REdId"$(w) its name, "_REdLabel"$(w) its title without a leading literal marker. -1
// when a variable cannot be written.
RtnStatus REdSetDlgParams(HandleType w);
// Record index of the control list as the current object: the kind word of its class,
// its identifier, and its label (empty for list boxes, entry fields, scroll bars and combo
// boxes). -1 for an index outside the list or when a variable cannot be written.
RtnStatus REdSetDlgCtrlParams(HandleType w, SHORT index);
// Enables (flag not 0) or disables cut, copy, delete and duplicate in the canvas menu and
// the toolbox.
void REdUpdateBufferCutMenuItems(SHORT flag);
// Enables the property commands that fit the current control; without one disables the
// property group of the menu and of the toolbox.
void REdUpdateChildPropMenuItems();

// ==== Tool button faces ===================================================================
// User-drawn item callbacks (GuiDlgItmCallback) of the dialog-tools window and of the
// toolbox: draw the face of the button named, in the 1000 by 1000 world of the scratch
// drawing handle 0; a name they do not know draws nothing. The toolbox draws some faces
// without colour or fill in the disabled state (REdButtonStateDisabled). Both return 1.
inline constexpr ULONG REdButtonStateDisabled = 2;
LONG REdPaintToolButtons(HandleType window, HandleType item, const char *name, ULONG state);
LONG REdPaintEditToolButtons(HandleType window, HandleType item, const char *name, ULONG state);

// ==== Shared by the canvas's files ========================================================

// The system colours of a class of control (SysPropT… codes, values from
// GuiQuerySystemColor). loadBorder: a record built from an item reads the border colour;
// itemBorder: the border is part of the item's colours (otherwise it is used for drawing
// only and never written into an item).
struct REDCLASSCOLORS {
    SHORT itemClass;
    PropType foreground, background, border;
    bool loadBorder;
    bool itemBorder;
};
// The row of the class, or null for a class without system colours.
const REDCLASSCOLORS *REdClassColors(SHORT itemClass);
// The current value of a system colour; 0 when the layer does not know the code.
LONG REdSystemColor(PropType code);

// ==== The dialog editor's item chain routines ==============================================

// Takes the item out of its sibling chain: the dialog's first item, the predecessor's next
// link or the parent's first-child link moves on to the successor, the successor's prev
// link takes the predecessor, and a last-item or last-child link that named the item
// moves back to the predecessor. The item's own links stay. -1 for a null argument.
RtnStatus REdCutDlgItm(DLGREC *dialog, DLGITMREC *item);
// Links the item into the chain at *head: an empty chain gets it as its head (its links
// untouched); with a predecessor it goes right after it; without one in front of the
// head. -1 for a null head slot or item.
RtnStatus InsertDlgItm(DLGITMREC **head, DLGITMREC *prev, DLGITMREC *item);
// Gives every item of the chain from first, children included, an identifier that no item
// of tree a has and no other item of tree b has: a trailing number counts up ("item9"
// becomes "item10"), else "1" is appended. Identifiers are compared without a leading
// literal marker and kept within 127 characters.
void redGenerateUniqueIds(DLGITMREC *a, DLGITMREC *b, DLGITMREC *first);
// Whether two identifiers are the same, a leading literal marker on either side aside.
bool REdSameId(const char *a, const char *b);

// ==== Commands ============================================================================
// The editor C functions of the canvas's menus and tool windows (registered with data type
// none; each returns null and does nothing outside its mode or without what it needs).

// The empty units that even spacing leaves between neighbours, 0..99.
extern SHORT REdDlgEvenSpaceX;
extern SHORT REdDlgEvenSpaceY;

void *REdRegCutDlgCtrl(ArgsList args);        // "_REdCut"
void *REdRegCopyDlgCtrl(ArgsList args);       // "_REdCopy"
void *REdRegPasteDlgCtrl(ArgsList args);      // "_REdPaste"
void *REdRegDeleteDlgCtrl(ArgsList args);     // "_REdDiscard"
void *REdRegPopFrontDlgCtrl(ArgsList args);   // "_REdPopup"
void *REdRegPushBackDlgCtrl(ArgsList args);   // "_REdPushback"
void *REdNewDlgCtrl(ArgsList args);           // "_REdNewcontrol" kind
void *REdSelectDlgCtrl(ArgsList args);        // "_REdSelectcontrol"
void *REdRegAlignTop(ArgsList args);          // "_REdAligntop"
void *REdRegAlignBottom(ArgsList args);       // "_REdAlignbottom"
void *REdRegAlignLeft(ArgsList args);         // "_REdAlignleft"
void *REdRegAlignRight(ArgsList args);        // "_REdAlignright"
void *REdRegAlignCenterHorz(ArgsList args);   // "_REdAligncenterhorz"
void *REdRegAlignCenterVert(ArgsList args);   // "_REdAligncentervert"
void *REdRegSameWidth(ArgsList args);         // "_REdSamewidth"
void *REdRegSameHeight(ArgsList args);        // "_REdSameheight"
void *REdRegEvenSpaceHorz(ArgsList args);     // "_REdEvenspacehorz"
void *REdRegEvenSpaceVert(ArgsList args);     // "_REdEvenspacevert"
void *REdRegSetXSpacing(ArgsList args);       // "_REdSetXspacing" value
void *REdRegSetYSpacing(ArgsList args);       // "_REdSetYspacing" value
void *REdRegCenterHorz(ArgsList args);        // "_REdCenterhorz"
void *REdRegCenterVert(ArgsList args);        // "_REdCentervert"

// Frees the paste buffer's records and items.
void REdEmptyPasteBuffer();
// The dialog as the selected object: the group rectangle becomes the dialog's, its handles
// are drawn, the dialog is the current object, the info window is told and its label
// field enabled, and the property commands follow.
void REdSelectDialog();
// The current control's class decides whether the info window's label field is enabled.
void REdEnableLabelField(SHORT itemClass);
// The system message to the canvas window that repaints it.
void REdRefreshCanvas();
// The user message "UpdateStatus" to the info window.
void REdUpdateInfoStatus();
// Enables or disables a menu item of the canvas window (sub-class button or group).
void REdEnableCanvasMenuItem(const char *name, SubClass subClass, bool enable);
// Frees what the canvas holds (REdTerminate, and a second REdInitialize).
void REdFreeCanvasState();

// ==== Drawing ==============================================================================
// In the canvas window's world (dialog units). The mix mode that the window has decides the
// form: overpaint draws the control as it looks, exclusive-or only white outlines, so that
// drawing twice leaves the window as it was.

// The dialog's right and top edges (black in overpaint mode, white otherwise).
void REdDrawDlgFrame(HandleType window);
// Repaints the dialog's rectangle at once.
void REdInvalidateDlgFrame(HandleType window);
// One control by its class; classes without a figure draw nothing.
void REdDrawDlgCtrl(HandleType window, DLGCTRLREC *ctrl);
void REdDrawBitmap(HandleType window, DLGCTRLREC *ctrl);
void REdDrawRadioBtn(HandleType window, DLGCTRLREC *ctrl);
void REdDrawCheckBox(HandleType window, DLGCTRLREC *ctrl);
void REdDrawVertScroll(HandleType window, DLGCTRLREC *ctrl);
void REdDrawHorizScroll(HandleType window, DLGCTRLREC *ctrl);
void REdDrawScroll(HandleType window, BOOL horizontal, const REDRECT *rect, LONG foreground, LONG background,
                   LONG border);
void REdDrawComboBox(HandleType window, DLGCTRLREC *ctrl);
void REdDrawListBox(HandleType window, DLGCTRLREC *ctrl);
void REdDrawPushBtn(HandleType window, DLGCTRLREC *ctrl);
void REdDrawEntryfield(HandleType window, DLGCTRLREC *ctrl);
void REdDrawStatic(HandleType window, DLGCTRLREC *ctrl);
// Each record of a list in the mix mode given (the mode stays set).
void REdDrawDlgCtrlList(HandleType window, DLGCTRLREC *list, LONG mixMode);
// The selected records in the mix mode given.
void REdDrawDlgGroup(HandleType window, LONG mixMode);

// ==== Window manager ========================================================================
// The canvas window's callbacks follow the mode (REdDlgCurMode). Drag state:
// REdDlgPrevCursorCoord.x is -1 while nothing is drawn yet (the next move takes its start
// from the point) and -2 when the next move is only to set it to -1.

extern SHORT REdDlgCurHitPoint;      // hit code of the last hover test, or the handle dragged
extern SHORT REdDlgMouseCapture;     // 1 while the canvas holds the mouse capture
extern SHORT REdDlgButtonCapture;    // 1 from a button-1-down that starts a drag to its up
extern REDRECT REdDlgViewport;       // the canvas's viewport, renewed at every paint

inline constexpr const char *REdDlgEdFocusBase = "_REdDlgEdFocus";  // "_REdDlgEdFocus"%(w)
inline constexpr const char *REdOpenBase = "_Open";                 // "_Open"%(w)
inline constexpr const char *REdDialogPopup = "_dialogEditPop";
inline constexpr LONG REdCanvasWorldExtent = 10000;

void *REdInitDlgWindow(ArgsList args);        // "_REdInitDlgDrawWindow" window
void *REdInitDlgToolsWindow(ArgsList args);   // "_REdInitDlgToolsWin" window
void *REdInitEditToolboxWnd(ArgsList args);   // "_REdInitEditToolboxWnd" window

LONG REdPaintDlgCallBack(HandleType window, LONG left, LONG bottom, LONG right, LONG top);
LONG REdMoveDlgCallBack(HandleType window, ULONG flags, LONG x, LONG y, LONG inWindow);
LONG REdButtonDlgCallBack(HandleType window, ULONG flags, LONG event, LONG x, LONG y);
LONG REdPaintDlgToolsCallBack(HandleType window, LONG left, LONG bottom, LONG right, LONG top);
