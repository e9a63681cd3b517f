// GUIPRO.h: the presentation layer's operations (Gui...).
#pragma once
#include "TOLMO.h"

RtnStatus GuiInitialize();
RtnStatus GuiTerminate();
// Runs the message loop until the base window (handle 1) is removed; 0. Returns at once
// when the base window was removed before the loop started.
RtnStatus GuiEventProcessor();

// Sets the mouse pointer from a CursorT... code (-1 leaves it as it is); 0. Nothing happens
// while no screen exists.
RtnStatus GuiSetCursorType(CursorType pointer);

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

// ---- The inter-application message ---------------------------------------------------------

struct APPMSGREC;
// Sends the record (ACTPRO.h) to every framework program of the user, this one included,
// one after the other, each send waiting for the program to have handled it (at most for
// the action module's timeout); the work is ActPostTolmoMessage's. -1 for a null record or
// when the programs cannot be listed.
RtnStatus GuiSendMessage(const APPMSGREC *record);
