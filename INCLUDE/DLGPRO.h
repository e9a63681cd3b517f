// DLGPRO.h: dialogs and dialog items: their routers, their behaviour by class, their
// updates from variables (list columns included), focus order and radio groups.
//
// Every router is the shared routing skeleton (WNDPRO.h) with the parts of the dialog or
// of the item's class; DlgInitialize registers those parts, and the property handlers with
// the variables module. Handlers and updates may run messages (the control operations
// that imitate a user's change send select or position), and a message may destroy the
// window with its dialog and items: code here looks the window up again (WndIsLive) after
// anything that can route, and stops once it is gone.
//
// Ownership: nothing is handed out except by the property handlers, whose texts and lists
// belong to the caller. Updates change controls, never templates; the bitmap names that an
// update stores in a live item stay until its next update.
#pragma once
#include "TOLMO.h"

// Nothing to set up beyond the registrations; 0 (-1 when a registration is refused).
RtnStatus DlgInitialize();
// Removes the registrations; 0.
RtnStatus DlgTerminate();

// ---- Routers -------------------------------------------------------------------------------
// A non-zero system message goes to the system router, else a non-empty user message to
// the user router, else a non-zero action message to the action router. The dialog's gives
// 0 without a message and -1 for a null dialog; the item's gives -1 for both, and first
// hands the same message to each child of a group, list box or combo box (depth first),
// stopping at once (result 0) when the window goes meanwhile.
RtnStatus DlgDialogMessageRouter(DLGREC *dialog, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                                 ArgsList params);
RtnStatus DlgItemMessageRouter(DLGITMREC *item, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                               ArgsList params);
// The routers of one kind of message. Null records: 0, except -1 from DlgItemUserMsgRouter.
// The item's action router first stores the control's state in the bound variable (the
// StoreVariable functions below, for the messages listed there).
RtnStatus DlgDialogUserMsgRouter(DLGREC *dialog, const char *userMsg, ArgsList params);
RtnStatus DlgDialogActMsgRouter(DLGREC *dialog, ActMsgType actMsg, ArgsList params);
RtnStatus DlgDialogSysMsgRouter(DLGREC *dialog, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemUserMsgRouter(DLGITMREC *item, const char *userMsg, ArgsList params);
RtnStatus DlgItemActMsgRouter(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemSysMsgRouter(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);

// ---- Storing a control's state in its variable ---------------------------------------------
// Each writes the control's state, without a format, into the item's bound variable (none:
// nothing); a failed write is ignored. 0; -1 for a null item. The action router calls
// them for: entry field modified; check box and radio button select; scroll bar position
// and the line and page messages; combo box select and modified.

// The text, or for a multi-line field bound to an array every line into the array.
RtnStatus DlgItemEntryFieldStoreVariable(DLGITMREC *item, ActMsgType actMsg);
// The on value when checked, else the off value (each resolved to text).
RtnStatus DlgItemCheckBoxStoreVariable(DLGITMREC *item, ActMsgType actMsg);
// The radio button's own value (resolved to text).
RtnStatus DlgItemRadioButtonStoreVariable(DLGITMREC *item, ActMsgType actMsg);
// The position, as a float.
RtnStatus DlgItemScrollBarStoreVariable(DLGITMREC *item, ActMsgType actMsg);
// The entry field's text without trailing blanks.
RtnStatus DlgItemComboBoxStoreVariable(DLGITMREC *item, ActMsgType actMsg);

// ---- Handlers: the dialog and the members shared by every item class -----------------------
// All give -1 for a null record.

// Send message: the parameters evaluated, then ActMessageRouter from the object; invoke
// pop-up (items only): the pop-up at the mouse pointer for an action message, at the
// item's centre for a user message. Every other action: ActDefaultActionHandler.
RtnStatus DlgDialogActionHandler(DLGREC *dialog, ACTREC *action, ArgsList params);
RtnStatus DlgItemDefaultActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
// Refresh (the dialog: no update of its own) and help (the object's help reference, else
// the dialog's, else the window's help).
RtnStatus DlgDialogActMsgHandler(DLGREC *dialog, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemDefaultActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
// Close, save, refresh and help become action messages; focus, enable and disable go to
// the window (dialog) or the control (items), which also hide, show, move and size.
RtnStatus DlgDialogSysMsgHandler(DLGREC *dialog, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemDefaultSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);

// Property handlers: one property (PropType 1-21) converted to dstType through the format
// into the destination (a buffer of `length` bytes for character arrays), or, for the
// properties that have several values and a list destination, a new list of dstType (the
// caller's) of the values low..high. -1 for a property the class does not have.
RtnStatus DlgDialogPropHandler(DLGREC *dialog, PropType code, SHORT low, SHORT high, const char *format,
                               std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemDefaultPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);

// ---- Handlers of the item classes ----------------------------------------------------------
// Each class adds its own cases to the shared members and hands every other case to them.
// Action handlers add nothing. Built-in behaviour: refresh updates the control (groups and
// list columns have none); an entry field also keeps its modified flag (cleared on gain
// focus, set on modified) and takes the modified colours with DlgEntFautocolor. System
// messages: setcheck, clearcheck (check box), setradio (radio button), settextposition
// (entry field), setsliderposition (scroll bar), setlistposition, setlisthilite and
// searchlist (list box; the last two also combo box).

RtnStatus DlgItemListBoxActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemGroupActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemPushButtonActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemEntryFieldActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemCheckBoxActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemRadioButtonActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemScrollBarActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemListColumnActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemStaticActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);
RtnStatus DlgItemComboBoxActionHandler(DLGITMREC *item, ACTREC *action, ArgsList params);

RtnStatus DlgItemListBoxActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemGroupActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemPushButtonActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemEntryFieldActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemCheckBoxActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemRadioButtonActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemScrollBarActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemListColumnActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemStaticActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus DlgItemComboBoxActMsgHandler(DLGITMREC *item, ActMsgType actMsg, ArgsList params);

RtnStatus DlgItemListBoxSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemGroupSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemPushButtonSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemEntryFieldSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemCheckBoxSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemRadioButtonSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemScrollBarSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemListColumnSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemStaticSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus DlgItemComboBoxSysMsgHandler(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);

RtnStatus DlgItemListBoxPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemGroupPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemPushButtonPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                       std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemEntryFieldPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                       std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemCheckBoxPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                     std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemRadioButtonPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                        std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemScrollBarPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                      std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemListColumnPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                       std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemStaticPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemComboBoxPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                     std::int16_t dstType, void *destination, void **list, std::int16_t length);

// ---- Updates from variables ----------------------------------------------------------------
// An update reads the item's variable, label, bitmaps and colours and changes the control.
// The first update (firstUpdate 1, once per created dialog) also disables the control when
// the item's privilege level is above the current one, reads variables with their default
// values, and gives items without colour settings their class's framework colours; later
// updates (0) leave the enabled state and unset colours alone. Check boxes, radio buttons,
// scroll bars, list boxes and combo boxes that change their selection or state send select
// or position, so their handlers run inside the update. An item's update that its own
// handlers start again while it runs does nothing (0): a select handler that refreshes its
// list cannot loop. -1 for a missing item.

// The first update of the dialog and of every item, in chain order, depth first; stops
// when the window goes. The dialog's create has been routed before. 0; -1 for null.
RtnStatus DlgCreateDialog(DLGREC *dialog);
// A dialog has no update of its own: 0.
RtnStatus DlgUpdateDialog(SHORT firstUpdate, DLGREC *dialog);
RtnStatus DlgUpdateCheckBox(SHORT firstUpdate, DLGITMREC *item);
RtnStatus DlgUpdateRadioButton(SHORT firstUpdate, DLGITMREC *item);
RtnStatus DlgUpdatePushButton(SHORT firstUpdate, DLGITMREC *item);
RtnStatus DlgUpdateStatic(SHORT firstUpdate, DLGITMREC *item);
RtnStatus DlgUpdateEntryField(SHORT firstUpdate, DLGITMREC *item);
// 0 also when the variable cannot be read.
RtnStatus DlgUpdateScrollBar(SHORT firstUpdate, DLGITMREC *item);
// Refills the list from its columns and selects again what was selected (sending select
// for a line whose text changed; a combo box always sends it). The status of DlgUpdateList.
RtnStatus DlgUpdateComboBox(SHORT firstUpdate, DLGITMREC *item);
RtnStatus DlgUpdateListBox(SHORT firstUpdate, DLGITMREC *item);
// The colours to apply, each 0xRRGGBB or -1 (leave unchanged). 0; -1 and all three -1 for
// a missing item, a group or a list column.
RtnStatus DlgGetDialogItemColor(SHORT firstUpdate, DLGITMREC *item, LONG *foreground, LONG *background,
                                LONG *border);
// Fills a list box or combo box from its list columns: every column's values (by its
// source) side by side, each cut to the column's width (10 without one; a width of 0 or
// less leaves the column out). -1 when the item has no columns, else 0.
RtnStatus DlgUpdateList(DLGITMREC *item);

// ---- Focus order and radio groups ----------------------------------------------------------
// Focusable classes: list box, push button, entry field, check box, radio button, scroll
// bar, combo box. Statics are passed over, groups entered, list columns never focused.

// The first item of the dialog's window, in object order, that is focusable and not
// disabled; null when none (or for a null dialog).
DLGITMREC *DlgQueryFirstFocusItem(DLGREC *dialog);
// The next or previous item that is focusable, has DlgItmFtabstop and is not disabled,
// leaving groups after their last item and wrapping at the dialog's ends (Tab, back-tab);
// or the next or previous focusable item that is not disabled within the item's group
// (arrow keys). The item itself when there is none; null for a null dialog or item.
DLGITMREC *DlgQueryNextFocusTab(DLGREC *dialog, DLGITMREC *item);
DLGITMREC *DlgQueryPrevFocusTab(DLGREC *dialog, DLGITMREC *item);
DLGITMREC *DlgQueryNextFocusItem(DLGREC *dialog, DLGITMREC *item);
DLGITMREC *DlgQueryPrevFocusItem(DLGREC *dialog, DLGITMREC *item);
// One step of the walk: the next (previous) sibling; past the end of the top level the
// dialog's first (last) item; past the end of a group, with climb the step from the group,
// without climb the group's first (last) item. Null for a null dialog or item.
DLGITMREC *Dlgfindnextitem(DLGREC *dialog, DLGITMREC *item, BOOL climb);
DLGITMREC *Dlgfindprevitem(DLGREC *dialog, DLGITMREC *item, BOOL climb);
// Sets the radio button: nothing when it is checked already; otherwise the first checked
// radio button among its siblings (top level or its group) is cleared without a message,
// then this one is set, which sends it select. 0; -1 for a null item.
RtnStatus DlgSetClearRadios(DLGITMREC *item);

// ---- Property handlers ---------------------------------------------------------------------
// Each copies one property of the record into the destination, converted to dstType
// through the format (or, for a property with ranges and list not null, low..high as a new
// list of dstType, the caller's); -1 for a property the class does not have. The property
// variables reach them through VarRegisterPropHandler (VARPRO.h): DlgInitialize registers
// them (SysClassTdialog, and SysClassTdialogitem with each item class) and DlgTerminate
// removes them.
RtnStatus DlgDialogPropHandler(DLGREC *dialog, PropType code, SHORT low, SHORT high, const char *format,
                               std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemDefaultPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemListBoxPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemGroupPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemPushButtonPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                       std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemEntryFieldPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                       std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemCheckBoxPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                     std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemRadioButtonPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                        std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemScrollBarPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                      std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemListColumnPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                       std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemStaticPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus DlgItemComboBoxPropHandler(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                     std::int16_t dstType, void *destination, void **list, std::int16_t length);
