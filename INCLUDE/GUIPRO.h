// GUIPRO.h: the presentation layer's operations (Gui...).
#pragma once
#include "TOLMO.h"

RtnStatus GuiInitialize();
RtnStatus GuiTerminate();
// Runs the message loop until the base window (handle 1) is removed; 0. Returns at once
// when the base window was removed before the loop started.
RtnStatus GuiEventProcessor();

// Sets the mouse pointer from a CursorT... code (-1 leaves it as it is) or a code of a
// pointer name (below); 0. Nothing happens while no screen exists.
RtnStatus GuiSetCursorType(CursorType pointer);
// Sets the mouse pointer of that name: the host's pointer image of the name in
// TolmoResTranTable (TOLMORES.h); a name that is not there (or null) hides the pointer. The
// pointer last shown by name is kept, so showing it again loads nothing. 0.
RtnStatus GuiSetCursorType(const char *name);
// Pointer names as 32-bit codes, for callbacks that answer with a pointer: the code of the
// name's row of TolmoResTranTable counts from GuiCursorNamedFirst; CursorTnone for a name
// that is not in the table.
inline constexpr CursorType GuiCursorNamedFirst = 0x10000;
CursorType GuiQueryCursorCode(const char *name);

// ---- Windows -------------------------------------------------------------------------------
// Operations on a window record return -1 for a null record or a window whose presentation
// side does not exist, unless said otherwise. Sizes and positions are in dialog units.

// Builds the hidden presentation side of a window whose handle the window table has
// assigned: frame, client, menu bar (menu may be null) and the dialog's controls (dialog
// may be null). 0, or -1 when the frame cannot be made.
RtnStatus GuiCreateWindow(WNDREC *window, MNUREC *menu, DLGREC *dialog);
// Removes the presentation side of a window; for the base window (handle 1) this ends
// the message loop. 0; -1 for a null record.
RtnStatus GuiRemoveWindow(WNDREC *window);
// A title (null: unchanged) and a background colour (0xRRGGBB; -1 unchanged, -2 the
// system default).
RtnStatus GuiModifyWindow(WNDREC *window, const char *title, LONG background);
// The client's background colour (0xRRGGBB).
RtnStatus GuiQueryWindowColor(WNDREC *window, LONG *color);
// The client size (the frame size with WndFframesize) and the frame position.
RtnStatus GuiQueryWindowSize(WNDREC *window, LONG *cx, LONG *cy);
RtnStatus GuiQueryWindowPosition(WNDREC *window, LONG *x, LONG *y);
RtnStatus GuiSetWindowSize(WNDREC *window, LONG cx, LONG cy);
RtnStatus GuiSetWindowPosition(WNDREC *window, LONG x, LONG y);
// Focus to the window's last focused control, else to its client.
RtnStatus GuiSetWindowFocus(WNDREC *window);
RtnStatus GuiDisableWindow(WNDREC *window);
RtnStatus GuiEnableWindow(WNDREC *window);
RtnStatus GuiMinimizeWindow(WNDREC *window);
RtnStatus GuiMaximizeWindow(WNDREC *window);
RtnStatus GuiRestoreWindow(WNDREC *window);
RtnStatus GuiHideWindow(WNDREC *window);
RtnStatus GuiShowWindow(WNDREC *window);
// Stop and resume the repainting of the client.
RtnStatus GuiDisableWindowUpdate(WNDREC *window);
RtnStatus GuiEnableWindowUpdate(WNDREC *window);

// The window's registered callbacks, in the order of its callback record.
using GuiCallbackKind = std::int16_t;
inline constexpr GuiCallbackKind GuiCallbackPaint = 0;
inline constexpr GuiCallbackKind GuiCallbackKey = 1;
inline constexpr GuiCallbackKind GuiCallbackMouseMove = 2;
inline constexpr GuiCallbackKind GuiCallbackButton = 3;
inline constexpr GuiCallbackKind GuiCallbackDlgItm = 4;
inline constexpr GuiCallbackKind GuiCallbackMnuItm = 5;
// The address of one callback registered for the window; -1 (and null) when it has none.
RtnStatus GuiQueryWindowCallback(WNDREC *window, GuiCallbackKind kind, void **address);

// ---- Menus ---------------------------------------------------------------------------------

// Builds a pop-up menu (class SysClassTpopup only, else -1) owned by the window's client.
RtnStatus GuiCreatePopup(WNDREC *window, MNUREC *popup);
// Shows the pop-up menu of the window found by handle or name: at the mouse pointer when
// atPointer is non-zero, else at the centre of the dialog item with that handle, else of
// the client. -1 when the window or the pop-up does not exist.
RtnStatus GuiInvokePopup(HandleType window, HandleType item, const char *name, HandleType popup, BOOL atPointer);

// Operations on a menu bar or pop-up menu return -1 for a null menu or one whose menu
// window does not exist, without effect.
// Sets the colours (0xRRGGBB) that are not negative: the foreground also becomes the
// highlight background, the background the highlight foreground.
RtnStatus GuiModifyMenu(MNUREC *menu, LONG foreground, LONG background, LONG border);
// The menu window's colours into the out-parameters that are not null.
RtnStatus GuiQueryMenuColor(MNUREC *menu, LONG *foreground, LONG *background, LONG *border);
// Disable or enable the whole menu window while its window exists.
RtnStatus GuiDisableMenu(MNUREC *menu);
RtnStatus GuiEnableMenu(MNUREC *menu);

// Operations on a menu item return -1 for a null item, an item without its menu or one
// whose menu window does not exist, without effect. The item is found by its handle in
// its menu window, also inside submenus.
// Set or clear the checked mark, then route ActMsgTselect to the item
// (MnuItemActMsgRouter), so that it stores its new state and its select handlers run.
RtnStatus GuiSetMenuCheckItemState(MNUITMREC *item);
RtnStatus GuiClearMenuCheckItemState(MNUITMREC *item);
// 1 when the item is checked, else 0.
RtnStatus GuiQueryMenuCheckItemState(MNUITMREC *item, SHORT *checked);
// Setting checks the item and routes ActMsgTselect to it; clearing only removes the mark.
// The query is the check query.
RtnStatus GuiSetMenuRadioItemState(MNUITMREC *item);
RtnStatus GuiClearMenuRadioItemState(MNUITMREC *item);
RtnStatus GuiQueryMenuRadioItemState(MNUITMREC *item, SHORT *checked);
// One operation under the item classes' names: an item with a bitmap is left alone (it
// shows its bitmap when next drawn); otherwise a text that is not null becomes the item's
// text (at most 80 characters) followed by its accelerator text (at most 19).
RtnStatus GuiModifyMenuCheckItem(MNUITMREC *item, const char *text);
RtnStatus GuiModifyMenuRadioItem(MNUITMREC *item, const char *text);
RtnStatus GuiModifyMenuButtonItem(MNUITMREC *item, const char *text);
RtnStatus GuiModifyMenuSubMenuItem(MNUITMREC *item, const char *text);
RtnStatus GuiModifyMenuStaticItem(MNUITMREC *item, const char *text);
// Set or clear the item's disabled attribute.
RtnStatus GuiDisableMenuItem(MNUITMREC *item);
RtnStatus GuiEnableMenuItem(MNUITMREC *item);

// ---- Help ----------------------------------------------------------------------------------

// Shows help for a reference (window and object are not used); -1 for a null reference.
RtnStatus GuiInvokeHelp(WNDREC *window, void *object, HELPIDREC *help);

// ---- List boxes ----------------------------------------------------------------------------
// Operations on a dialog item return -1 for a null item or one without a control. Line
// numbers count from 0.

RtnStatus GuiQueryListBoxCount(DLGITMREC *item, SHORT *count);
// Appends the line (in order with DlgLBoxFalphabetize; the line number does not place it).
RtnStatus GuiInsertListBoxLine(DLGITMREC *item, SHORT line, const char *text);
RtnStatus GuiDeleteListBoxLine(DLGITMREC *item, SHORT line);
// Scrolls so that the line is the top line.
RtnStatus GuiSetListBoxPosition(DLGITMREC *item, SHORT line);
// The columns of the lines: count widths in characters and count headings (headings may
// be null); the arrays are the caller's.
RtnStatus GuiSetListBoxColumns(DLGITMREC *item, SHORT count, const SHORT *widths, const String *headings);

// ---- Dialog controls -----------------------------------------------------------------------
// The dialog items' controls, beside the list box operations above. Each operation takes
// the item whose `system` field holds the control and returns -1 for a null item or one
// without a control (exceptions noted), changing nothing. Colours are 0xRRGGBB, -1 leaves
// one unchanged and -2 restores the system default; a changed foreground also becomes the
// highlight background and a changed background the highlight foreground, so that selected
// lines show the two swapped. Sizes and positions are in dialog units. Texts and lists
// handed out are the caller's; text and list out-parameters are set to null first.
//
// Programmatic changes send no framework message, except those that imitate a user's
// change: GuiSetCheckBoxState, GuiClearCheckBoxState and GuiSetRadioButtonState send the
// item select (DlgItemActMsgRouter), GuiSetScrollBarPos position (DlgItemActMsgRouter),
// GuiSelectListBoxLine with notify and GuiSelectComboBoxLine select through
// DlgItemMessageRouter (the item's columns first).

// List box and combo box lines; combo boxes keep a single selection.
RtnStatus GuiQueryComboBoxCount(DLGITMREC *item, SHORT *count);
// The first selected line, -1 when none.
RtnStatus GuiQueryListBoxIndex(DLGITMREC *item, SHORT *line);
RtnStatus GuiQueryComboBoxIndex(DLGITMREC *item, SHORT *line);
// Every selected line in ascending order as a new list of shorts; no list when the box
// has no lines.
RtnStatus GuiQueryListBoxIndices(DLGITMREC *item, SHORT **lines);
// The text length of a line; a negative line or an empty line gives length 0 and -1.
RtnStatus GuiQueryListBoxLength(DLGITMREC *item, SHORT line, SHORT *length);
RtnStatus GuiQueryComboBoxLength(DLGITMREC *item, SHORT line, SHORT *length);
// The line's text without trailing blanks, a new String.
RtnStatus GuiQueryListBoxLine(DLGITMREC *item, SHORT line, String *text);
RtnStatus GuiQueryComboBoxLine(DLGITMREC *item, SHORT line, String *text);
// As GuiInsertListBoxLine, in order with DlgCBoxFalphabetize.
RtnStatus GuiInsertComboBoxLine(DLGITMREC *item, SHORT line, const char *text);
RtnStatus GuiModifyListBoxLine(DLGITMREC *item, SHORT line, const char *text);
RtnStatus GuiModifyComboBoxLine(DLGITMREC *item, SHORT line, const char *text);
RtnStatus GuiDeleteComboBoxLine(DLGITMREC *item, SHORT line);
// Delete every line.
RtnStatus GuiClearListBox(DLGITMREC *item);
RtnStatus GuiClearComboBox(DLGITMREC *item);
// Selects the line (in a multiple-selection box it joins the selection); with notify
// non-zero the item then gets select. -1 when the control refuses the line.
RtnStatus GuiSelectListBoxLine(DLGITMREC *item, SHORT line, BOOL notify);
// Selects the line (the entry field shows its text) and always sends select.
RtnStatus GuiSelectComboBoxLine(DLGITMREC *item, SHORT line);
// Takes the line out of the selection, without a message.
RtnStatus GuiDeselectListBoxLine(DLGITMREC *item, SHORT line);
RtnStatus GuiDeselectComboBoxLine(DLGITMREC *item, SHORT line);
// The first line from the top that contains the text (case-sensitive), -1 when none; a
// null text gives the result -1.
RtnStatus GuiFindListBoxLine(DLGITMREC *item, const char *text, SHORT *line);
RtnStatus GuiFindComboBoxLine(DLGITMREC *item, const char *text, SHORT *line);
// The top line.
RtnStatus GuiQueryListBoxPosition(DLGITMREC *item, SHORT *line);
// As GuiSetListBoxColumns: no effect on the control; 0 when it exists.
RtnStatus GuiSetComboBoxColumns(DLGITMREC *item, SHORT count, const SHORT *widths, const String *headings);

// Entry fields and the entry field of a combo box. Texts are read into a buffer of the
// item's text limit (its `columns` value, 20 without one) and lose their trailing blanks.
// Setting a null text does nothing (0). Entry field texts are first turned into capitals
// with DlgEntFuppercase, else into small letters with DlgEntFlowercase.
RtnStatus GuiSetEntryFieldText(DLGITMREC *item, const char *text);
RtnStatus GuiQueryEntryFieldText(DLGITMREC *item, String *text);
// Makes the character at the offset the first one shown.
RtnStatus GuiSetEntryFieldTextPosition(DLGITMREC *item, SHORT offset);
// Multi-line fields: the whole text becomes the strings one after the other, without
// separators (null strings skipped); -1 and no change for an empty or missing list.
RtnStatus GuiSetEntryFieldLines(DLGITMREC *item, const String *lines);
// Multi-line fields: the text cut into its lines, each with its line end, as a new list of
// strings. The number of lines (no list for none); 0 when there is no control.
RtnStatus GuiQueryEntryFieldLines(DLGITMREC *item, String **lines);
// Multi-line fields: the number of lines (0 and result 0 when there is no control).
RtnStatus GuiQueryEntryFieldCount(DLGITMREC *item, SHORT *count);
RtnStatus GuiSetComboBoxText(DLGITMREC *item, const char *text);
RtnStatus GuiQueryComboBoxText(DLGITMREC *item, String *text);

// Check boxes and radio buttons; states are 1 checked, 0 not. Clearing a radio button sends
// nothing.
RtnStatus GuiSetCheckBoxState(DLGITMREC *item);
RtnStatus GuiClearCheckBoxState(DLGITMREC *item);
RtnStatus GuiQueryCheckBoxState(DLGITMREC *item, SHORT *state);
RtnStatus GuiSetRadioButtonState(DLGITMREC *item);
RtnStatus GuiClearRadioButtonState(DLGITMREC *item);
RtnStatus GuiQueryRadioButtonState(DLGITMREC *item, SHORT *state);

// Scroll bars: the value, clamped to the control's minimum and maximum, is stored and
// shown by the slider (from the other end with DlgSBarFinvert).
RtnStatus GuiSetScrollBarPos(DLGITMREC *item, float value);
RtnStatus GuiQueryScrollBarPos(DLGITMREC *item, float *value);

// Colours, and the window text when a label is given (null: unchanged). Buttons have no
// border colour; push buttons, check boxes and radio buttons with three-state bitmaps and
// statics with a bitmap are repainted.
RtnStatus GuiModifyListBox(DLGITMREC *item, LONG foreground, LONG background, LONG border);
RtnStatus GuiModifyEntryField(DLGITMREC *item, LONG foreground, LONG background, LONG border);
RtnStatus GuiModifyComboBox(DLGITMREC *item, LONG foreground, LONG background, LONG border);
RtnStatus GuiModifyScrollBar(DLGITMREC *item, LONG foreground, LONG background, LONG border);
RtnStatus GuiModifyPushButton(DLGITMREC *item, const char *label, LONG foreground, LONG background);
RtnStatus GuiModifyCheckBox(DLGITMREC *item, const char *label, LONG foreground, LONG background);
RtnStatus GuiModifyRadioButton(DLGITMREC *item, const char *label, LONG foreground, LONG background);
RtnStatus GuiModifyStatic(DLGITMREC *item, const char *label, LONG foreground, LONG background, LONG border);
// The colours set on the control into the out-parameters that are not null (one stays as
// it is when the control has no such colour); -1 for groups and list columns.
RtnStatus GuiQueryDialogItemColor(DLGITMREC *item, LONG *foreground, LONG *background, LONG *border);

// Geometry. Sizes and positions set here also become the item's design values, so that
// the proportional layout keeps them; negative sizes give -1.
RtnStatus GuiQueryDialogItemSize(DLGITMREC *item, LONG *cx, LONG *cy);
RtnStatus GuiQueryDialogItemPosition(DLGITMREC *item, LONG *x, LONG *y);
RtnStatus GuiSetDialogItemSize(DLGITMREC *item, LONG cx, LONG cy);
RtnStatus GuiSetDialogItemPosition(DLGITMREC *item, LONG x, LONG y);

// Focus, enabled state and visibility. Disabling and enabling set and clear
// DlgItmFdisabled in the item when the control accepts; -1 when it refuses. Hiding and
// showing give 0 also for a missing item or control.
RtnStatus GuiSetItemFocus(DLGITMREC *item);
RtnStatus GuiDisableDialogItem(DLGITMREC *item);
RtnStatus GuiEnableDialogItem(DLGITMREC *item);
RtnStatus GuiHideDialogItem(DLGITMREC *item);
RtnStatus GuiShowDialogItem(DLGITMREC *item);
// Stop and resume repainting the control (used while a list box or combo box is refilled);
// the control keeps its place, visibility and focus meanwhile.
RtnStatus GuiDisableDialogItemUpdate(DLGITMREC *item);
RtnStatus GuiEnableDialogItemUpdate(DLGITMREC *item);

// ---- Window callbacks ----------------------------------------------------------------------
// Host functions that draw for a window and follow its mouse and keyboard (registered per
// window; coordinates in the window's world units). Key and button state flags: 0x1 a
// character, 0x2 a virtual key (VKeyT...), KeyFctrl, KeyFshift, 0x100 mouse button 1
// down, 0x200 button 2 of a two-button mouse, 0x400 button 3 (and button 2 of a
// three-button mouse). Button events: 1-3 button 1-3 down, 4-6 up, 7-9 double-clicked.

// The invalid rectangle of the client, in world units.
using GuiPaintCallback = LONG (*)(HandleType window, LONG left, LONG bottom, LONG right, LONG top);
// A key: its flags, VKeyT... code (0 for none), character (0 for none) and the low byte of
// the key's platform virtual-key number.
using GuiKeyCallback = LONG (*)(HandleType window, ULONG flags, LONG key, LONG character, LONG platformKey);
// The pointer at (x, y); inWindow is 1 while the client itself is under it. Returns a
// CursorT... code to show, or -1 for the window's own pointer.
using GuiMouseMoveCallback = LONG (*)(HandleType window, ULONG flags, LONG x, LONG y, LONG inWindow);
using GuiButtonCallback = LONG (*)(HandleType window, ULONG flags, LONG event, LONG x, LONG y);
// Paints a user-drawn dialog item: the item's handle, resource name and state.
using GuiDlgItmCallback = LONG (*)(HandleType window, HandleType item, const char *name, ULONG state);
// Stored with the others; the layer does not call it.
using GuiMnuItmCallback = LONG (*)(HandleType window, HandleType item, const char *name, ULONG state);

// Installs the six callbacks of a window whose presentation side exists (any may be null;
// they replace the ones stored). The first call gives the window its drawing context,
// with the world (0, 0, design width, design height) in dialog units. -1 for a window
// without presentation side.
RtnStatus GuiRegisterCallbacks(HandleType window, GuiPaintCallback paint, GuiMouseMoveCallback mouseMove,
                               GuiKeyCallback key, GuiButtonCallback button, GuiDlgItmCallback dlgItem,
                               GuiMnuItmCallback mnuItem);

// ---- Drawing -------------------------------------------------------------------------------
// The drawing context of a window with callbacks: its world, the viewport (the part of the
// world that the client shows, lower-left pixel at its left and bottom), and the settings
// that the primitives draw with. Window handle 0 is the context of a user-drawn dialog
// item while its callback runs (world 0..1000 by 0..1000 over the item's face).
//
// Unless said otherwise these return -1 for a negative handle, one past the window table,
// a window without presentation side or without drawing context; "window > 0" refuses
// handle 0 too. Settings and drawing also need a presentation space (a window has one
// from its first registration; handle 0 only while an item is drawn). A negative setting
// (other than the codes named) leaves that setting as it is; a setting equal to the stored
// one changes nothing.

struct GUIPOINTREC {
    LONG x, y;
};
struct GUIRECTREC {
    LONG left, bottom, right, top;
};

// Mapping targets of GuiMapCoordinates; any other value means pixels of the client.
inline constexpr LONG GuiCoordWorld = 1;
inline constexpr LONG GuiCoordDialog = 2;

// The world (window > 0): setting it also makes it the viewport and puts every setting
// back to its default (solid thin lines, solid fill, the system font in medium size, the
// system colours, copy mix, square markers).
RtnStatus GuiSetWorld(HandleType window, const GUIRECTREC *world);
RtnStatus GuiQueryWorld(HandleType window, GUIRECTREC *world);
// The viewport (window > 0); -1 when right <= left or top <= bottom. Nothing is repainted.
RtnStatus GuiSetViewport(HandleType window, const GUIRECTREC *viewport);
RtnStatus GuiQueryViewport(HandleType window, GUIRECTREC *viewport);
// Converts count points in place (window > 0, no drawing context needed) from and to
// world units, dialog units or pixels, always through pixels of the client; -1 for a
// count of 0 or less or no points.
RtnStatus GuiMapCoordinates(HandleType window, LONG count, GUIPOINTREC *points, LONG from, LONG to);
// Has the world rectangle painted again (window > 0): at the next paint, or before
// returning when now is non-zero.
RtnStatus GuiInvalidateRegion(HandleType window, const GUIRECTREC *rect, BOOL now);
// Drawing stays inside the world rectangle; null removes the clip. The query gives the
// stored rectangle (all 0: no clip).
RtnStatus GuiSetClipRegion(HandleType window, const GUIRECTREC *rect);
RtnStatus GuiQueryClipRegion(HandleType window, GUIRECTREC *rect);
// The mouse goes to the window's client until released (window > 0).
RtnStatus GuiSetMouseCapture(HandleType window);
RtnStatus GuiReleaseMouseCapture();
// Line style (LineStyleT...) and width (LineWidthTthin, LineWidthTthick or a width of 0 or
// more pixels, which lines of 1 or more are stroked with).
RtnStatus GuiSetLineContext(HandleType window, LONG style, LONG width);
RtnStatus GuiQueryLineContext(HandleType window, SHORT *style, LONG *width);
// Fill style (FillStyleT...); every style but none fills the area primitives.
RtnStatus GuiSetFillContext(HandleType window, LONG style);
RtnStatus GuiQueryFillContext(HandleType window, SHORT *style);
// Colours 0xRRGGBB; ColorTdefault (-2) the system's window text and window background.
RtnStatus GuiSetColors(HandleType window, LONG foreground, LONG background);
RtnStatus GuiQueryColors(HandleType window, LONG *foreground, LONG *background);
// Mix mode (MixModeT...); a mode past MixModeTcopyinvert is kept without effect.
RtnStatus GuiSetMixMode(HandleType window, LONG mode);
RtnStatus GuiQueryMixMode(HandleType window, SHORT *mode);
// Marker type (MarkerT...), flags (MarkerFsizable: the size is used) and size in world
// units (window > 0). The query gives the default size (one character wide, half a
// character high) while no size is set.
RtnStatus GuiSetMarker(HandleType window, LONG type, LONG flags, LONG width, LONG height);
RtnStatus GuiQueryMarker(HandleType window, SHORT *type, LONG *width, LONG *height);
// Face (FontFaceT...), size (world units or a FontSizeT... code; another negative size
// gives -1), style (FontStyleF...), angle (arc minutes, FontAngleT...) and alignment
// (FontPosF...) of text; the face name is not used. The query's face name is a new text
// (the caller's), null when there is none.
RtnStatus GuiSetTextContext(HandleType window, const char *faceName, LONG face, LONG size, LONG style, LONG angle,
                            LONG alignment);
RtnStatus GuiQueryTextContext(HandleType window, String *faceName, SHORT *face, LONG *size, ULONG *style,
                              LONG *angle, ULONG *alignment);

// Primitives: world coordinates, drawn at once with the window's settings into what the
// client shows. Each returns -1 before drawing anything for a window that cannot draw
// (above), a count of 0 or less or a missing array, else 0. Angles are arc minutes
// (21600 a full turn) counter-clockwise from the positive x axis; an arc, chord or pie
// whose start is negative or whose end lies below its start is skipped.
RtnStatus GuiDrawPoints(HandleType window, LONG count, const GUIPOINTREC *points);
RtnStatus GuiDrawRectangles(HandleType window, LONG count, const GUIRECTREC *rects);
RtnStatus GuiDrawLines(HandleType window, LONG count, const GUIPOINTREC *starts, const GUIPOINTREC *ends);
// At least 2 points, joined in order.
RtnStatus GuiDrawPolyLine(HandleType window, LONG count, const GUIPOINTREC *points);
// Joined in order and closed; filled (odd-even rule) without outline, or outlined.
RtnStatus GuiDrawPolygon(HandleType window, LONG count, const GUIPOINTREC *points);
// Markers of the marker type, always in solid thin lines.
RtnStatus GuiDrawMarkers(HandleType window, LONG count, const GUIPOINTREC *points);
RtnStatus GuiDrawArcs(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                      const LONG *yRadii, const LONG *startAngles, const LONG *endAngles);
RtnStatus GuiDrawChords(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                        const LONG *yRadii, const LONG *startAngles, const LONG *endAngles);
RtnStatus GuiDrawPies(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                      const LONG *yRadii, const LONG *startAngles, const LONG *endAngles);
RtnStatus GuiDrawEllipses(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                          const LONG *yRadii);
// Text at the point by the alignment (without flags the point is the lower left of the
// text); a null text is skipped.
RtnStatus GuiDrawCharString(HandleType window, const char *text, const GUIPOINTREC *point);
RtnStatus GuiDrawCharStrings(HandleType window, LONG count, const char *const *texts, const GUIPOINTREC *points);
// Width and height of the text in the current font, in world units.
RtnStatus GuiQueryCharStringExtent(HandleType window, const char *text, LONG *width, LONG *height);
// A bitmap file (".BMP" or ".bmp") into a world rectangle. Flags: 0x1 natural size cropped
// to the rectangle, else stretched to it (that size is cached); on shrinking 0x2 combines
// the rows and columns that fall away with OR, 0x4 with AND, else they are dropped. The
// hint (may be null) is the caller's variable that the bitmap cache keeps its slot in.
inline constexpr ULONG GuiBitmapFnatural = 0x1;
inline constexpr ULONG GuiBitmapFor = 0x2;
inline constexpr ULONG GuiBitmapFand = 0x4;
RtnStatus GuiDrawBitmap(HandleType window, const char *file, const GUIRECTREC *rect, ULONG flags, ULONG *hint);
// Bitmap i into rectangle i with flags i (low byte; no array: 0) and hint i (no array or a
// null element: none); without 0x1 the natural bitmap is scaled as it is drawn. A file
// that cannot be read is passed over.
RtnStatus GuiDrawBitmaps(HandleType window, LONG count, const char *const *files, const GUIRECTREC *rects,
                         const ULONG *flags, ULONG *const *hints);

// ---- Timers --------------------------------------------------------------------------------
// The system timers behind the named timers: each tick of a running timer calls
// ActProcessTimer with its name, from the message loop.

// Starts a timer under the name (a running timer of that name is stopped first) that
// ticks every interval milliseconds; 0, or -1 for a null name, an interval below 1 or
// when the system refuses.
RtnStatus GuiInitiateTimer(const char *name, LONG interval);
// Stops and forgets the timer; -1 when no timer has that name.
RtnStatus GuiTerminateTimer(const char *name);

// ---- Message boxes -------------------------------------------------------------------------

// Shows a modal message box owned by the client of the window (0: the base window) and
// returns the button pressed, MsgBoxBtnTnone when the box closes otherwise. Type: Yes/No,
// Retry/Cancel, OK/Cancel, Yes/No/Cancel, else OK. Default button: MsgBoxBtnTno the second,
// MsgBoxBtnTcancel the third of a Yes/No/Cancel box and the second of any other, anything
// else the first.
MsgBoxButton GuiCreateMessageBox(MsgBoxType type, const char *title, const char *text, MsgBoxSymbol symbol,
                                 MsgBoxButton defButton, HandleType window);

// A box as it is about to be shown: its buttons in order (MsgBoxBtnTnone past the last),
// the one that has the focus, and the texts (valid during the hook's call only).
struct GUIMSGBOXREC {
    MsgBoxType type;
    MsgBoxSymbol symbol;
    MsgBoxButton buttons[3];
    MsgBoxButton defButton;
    HandleType window;
    const char *title;
    const char *text;
};
// Tests and headless runs: a hook that answers every box in place of the user (the box is
// built and answered as if that button had been pressed; a button the box does not have
// closes it with MsgBoxBtnTnone). Null removes it; returns the previous hook.
using GuiMessageBoxHook = MsgBoxButton (*)(const GUIMSGBOXREC *box);
GuiMessageBoxHook GuiSetMessageBoxHook(GuiMessageBoxHook hook);
// Answers the next box that no hook answers with the button; answers queue up in order.
void GuiQueueMessageBoxAnswer(MsgBoxButton button);
// Without a hook or a queued answer, the environment variable TOLMO_MSGBOX_AUTO ("yes",
// "no", "retry", "cancel", "ok", "none", "default") answers every box; on a platform
// without a screen (offscreen, minimal) a box is answered with its default button.

// ---- Profiles ------------------------------------------------------------------------------
// Profile strings of a profile file (a framework path), or of the system profile when the
// file is null or empty (SYSPRO.h).

// Stores the text under application and key (a null text deletes the key, a null key the
// application). 0; -1 for a null or empty application, or when the profile cannot be
// written (the file is then left as it was).
RtnStatus GuiWriteProfileString(const char *file, const char *application, const char *key, const char *text);
// The text under application and key into the caller's buffer of size bytes (cut to fit,
// never inside a UTF-8 character). 0 when a text was read; -1 when there is none, the
// profile cannot be read, application, key or buffer is missing or the size is below 3
// (the buffer then holds the empty text when given).
RtnStatus GuiReadProfileString(const char *file, const char *application, const char *key, LONG size,
                               char *buffer);

// ---- The inter-application message ---------------------------------------------------------

struct APPMSGREC;
// Sends the record (ACTPRO.h) to every framework program of the user, this one included,
// one after the other, each send waiting for the program to have handled it (at most for
// the action module's timeout); the work is ActPostTolmoMessage's. -1 for a null record or
// when the programs cannot be listed.
RtnStatus GuiSendMessage(const APPMSGREC *record);

// ---- System colours, screen and window manager ---------------------------------------------
// The answers of the system properties.

// The current system colour (0xRRGGBB) of a SysPropT… colour code (221-227, 230-248; 222
// is the dialog background). -1 for a null out value; 0 and -1 for any other code.
RtnStatus GuiQuerySystemColor(PropType code, LONG *rgb);
// SysPropTscreenxpix and SysPropTscreenypix: the screen's width and height in pixels;
// SysPropTscreencolors: the number of colours, 2 to the power of the colour bits (0 for 32
// bits or more). -1 for a null out value; 0 and -1 for any other code.
RtnStatus GuiQuerySystemMetrics(PropType code, LONG *value);
// A new text (the caller's) "PM <major>.<minor>" of the window system's version. -1 for a
// null out value.
RtnStatus GuiQueryWindowManager(String *text);
