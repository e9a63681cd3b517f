// WNDPRO.h: the window table, window creation and destruction, window message routing,
// and the routing skeleton that every object class shares.
//
// Ownership: a live window record, its object list and every dialog, menu, pop-up menu
// and item in that list belong to the window and are freed with it (WndDestroyWindow).
// Lists handed out by the WndRetrieve… functions belong to the caller (MemListFreeFree).
//
// Window handles are slots of the window table (1 is the base window); a destroyed
// window's slot is given to the next window created. A handle alone therefore cannot tell
// whether the window it was read from still exists: code that runs messages (which may
// destroy windows) keeps a WNDLIVEREC and asks WndIsLive afterwards.
#pragma once
#include "TOLMO.h"

RtnStatus WndInitialize();
// Destroys every remaining window (slots 1 up) and frees the table; 0.
RtnStatus WndTerminate();

// ---- Creation and destruction --------------------------------------------------------------

// Built-in window names used in place of a template name.
inline constexpr const char *WndDefaultModel = "DEFMDL";
inline constexpr const char *WndDefaultPlot = "DEFPLT";
inline constexpr const char *WndDefaultDialog = "DEFDLG";
inline constexpr const char *WndDefaultMdi = "DEFMDI";
inline constexpr const char *WndDefaultPrimary = "DEFPRIMARY";
inline constexpr const char *WndDefaultSecondary = "DEFSECONDARY";

// Creates a window from the template (or built-in window) resName with its dialog, menu
// bar and pop-up menu, sends it create and post-create and shows it. The names are plain
// text (a leading literal marker is skipped); an empty name means the template's own; the
// arguments are copied; flags are added to the template's. Returns the new window's
// handle; the existing window's when one of that instance name exists without
// WndFmultipleinstance (it is only focused); 0 when the template does not exist, the
// presentation side cannot be made or an event handler destroyed the window meanwhile.
HandleType WndCreateWindow(const char *wndName, const char *resName, const char *parentName,
                           HandleType parentHandle, const char *mnuName, const char *dlgName,
                           const char *mdlName, const char *pltName, const char *popName, ArgsList args,
                           const char *title, WndFlags flags);
// Takes a window out of the table, stops its timers, removes its presentation side and
// frees it with everything it owns. Its child windows stay (they lose their parent link).
// 0; -1 for a null record or one that is not in the table.
RtnStatus WndDestroyWindow(WNDREC *window);
// Frees the window's dialogs, menus and pop-up menus with their items and leaves only the
// dummy slot 0 in its object list; 0 (also for null).
RtnStatus WndClearWindowObjects(WNDREC *window);
// Fills a window from a built-in window of that name: its size and flags, a copy of the
// arguments and the resource name. -1 when the name is none of the six.
RtnStatus WndInstantiateDefaultWindow(const char *resName, ArgsList args, WNDREC *window);
// Installs a pop-up menu in the window (by handle, else by name) once, creates and fills
// it; its object handle, or 0 without a pop-up name, without a window or when the template
// does not exist. Without arguments the window's creation arguments are used.
HandleType WndInstallPopup(const char *wndName, HandleType wndHandle, const char *popName, ArgsList args);

// ---- Liveness ------------------------------------------------------------------------------

// One window as it was when the token was taken: its handle and the serial that the table
// gave the window when it entered its slot. A later window in the same slot has another.
struct WNDLIVEREC {
    HandleType handle;
    ULONG serial;
};
// The token of a window in the table; {0, 0} (never live) for null or a record not in it.
WNDLIVEREC WndQueryLive(const WNDREC *window);
// True while the window of the token is still in the table.
bool WndIsLive(WNDLIVEREC token);

// ---- Lookups of records --------------------------------------------------------------------

// The window in the handle's slot (0 < handle < table size; null for an empty slot), else
// the first window whose instance name equals the name (case-sensitive), else null.
WNDREC *WndGetWindowRecord(HandleType handle, const char *name);
// The next existing window after the record (or after the handle without a record).
WNDREC *WndGetNextWindowRecord(HandleType handle, WNDREC *record);
// The next child window of the window after the child (from the start without one).
WNDREC *WndGetNextChildWindowRecord(WNDREC *window, WNDREC *child);
// An object of the window: by handle when it is a valid slot (the class must match unless
// it is below 1), else by resource name among the objects of the class (-1: of every
// class); the sub-class is not used. The live record (it begins with its SystemClass), or null.
void *WndGetObjectRecord(WNDREC *window, HandleType object, SystemClass sysClass, SubClass subClass,
                         const char *name);
// The next object after the record (or after the handle without one) of the class (-1:
// any) and sub-class (-1: any; -3: the record's own sub-class, none without a record).
void *WndGetNextObjectRecord(WNDREC *window, SystemClass sysClass, SubClass subClass, HandleType after,
                             void *afterRecord);

// ---- Lookups of handles --------------------------------------------------------------------
// As the record lookups; 0 when there is none.
HandleType WndGetWindow(const char *name);
HandleType WndGetNextWindow(HandleType handle);
HandleType WndGetNextChildWindow(HandleType parent, HandleType handle);
HandleType WndGetNextObject(HandleType window, SystemClass sysClass, SubClass subClass, HandleType after);
HandleType WndGetObject(HandleType window, SystemClass sysClass, SubClass subClass, const char *name);

// ---- Lists for list columns ----------------------------------------------------------------
// Each makes a new list of strings (the caller's), every entry through the format, and
// returns its number of entries. The window lists go over all windows in handle order and
// leave out windows whose resource name the suppression level hides; the object lists go
// over one window's objects in handle order.

MemIndex WndRetrieveWindowHandles(const char *format, String **list);
MemIndex WndRetrieveWindowResIds(const char *format, String **list);
MemIndex WndRetrieveWindowNames(const char *format, String **list);
MemIndex WndRetrieveWindowTitles(const char *format, String **list);
MemIndex WndRetrieveWindowParents(const char *format, String **list);
// The address of a registered callback, printed in full in decimal, or "NONE".
MemIndex WndRetrieveWindowPaintAddress(const char *format, String **list);
MemIndex WndRetrieveWindowButtonAddress(const char *format, String **list);
MemIndex WndRetrieveWindowMouseAddress(const char *format, String **list);
MemIndex WndRetrieveWindowKeyAddress(const char *format, String **list);
MemIndex WndRetrieveWindowDlgItmAddress(const char *format, String **list);
MemIndex WndRetrieveWindowMnuItmAddress(const char *format, String **list);
// An object of a class these lists do not know ends the list with "ERROR" (handles: -1).
MemIndex WndRetrieveObjectSystemClasses(WNDREC *window, const char *format, String **list);
MemIndex WndRetrieveObjectSubClasses(WNDREC *window, const char *format, String **list);
MemIndex WndRetrieveObjectHandles(WNDREC *window, const char *format, String **list);
MemIndex WndRetrieveObjectResourceIds(WNDREC *window, const char *format, String **list);

// ---- Updates -------------------------------------------------------------------------------

// Title, bitmap file name and background from their value strings, to the presentation
// layer; on the first update a window without a colour takes the framework colour 311.
RtnStatus WndUpdateWindow(BOOL firstUpdate, WNDREC *window);
// The window's colours: foreground and border always -1 (unchanged), the background as
// its colour setting resolves (remembered in the setting), or as above without one.
RtnStatus WndGetWindowColor(BOOL firstUpdate, WNDREC *window, LONG *foreground, LONG *background,
                            LONG *border);

// ---- Window routers and handlers -----------------------------------------------------------

// Exactly one message is used: a non-zero system message, else a user message, else a
// non-zero action message; -1 with none or for a null record.
RtnStatus WndWindowMessageRouter(WNDREC *window, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                                 ArgsList params);
// The routers of one kind of message; 0 for a null record.
RtnStatus WndWindowUserMsgRouter(WNDREC *window, const char *userMsg, ArgsList params);
RtnStatus WndWindowActMsgRouter(WNDREC *window, ActMsgType actMsg, ArgsList params);
RtnStatus WndWindowSysMsgRouter(WNDREC *window, SysMsgType sysMsg, ArgsList params);
// Runs one action for the window: send message and invoke pop-up here, every other type
// through ActDefaultActionHandler (its result).
RtnStatus WndWindowActionHandler(WNDREC *window, ACTREC *action, ArgsList params);
// The window's built-in behaviour: refresh, help and close.
RtnStatus WndWindowActMsgHandler(WNDREC *window, ActMsgType actMsg, ArgsList params);
RtnStatus WndWindowSysMsgHandler(WNDREC *window, SysMsgType sysMsg, ArgsList params);
// One property of the window into the destination (converted to dstType through the
// format; length for character arrays), or, for the argument property with list not
// null, the arguments low..high as a new list of dstType (the caller's). -1 for a property
// that windows do not have.
RtnStatus WndWindowPropHandler(WNDREC *window, PropType code, SHORT low, SHORT high, const char *format,
                               std::int16_t dstType, void *destination, void **list, std::int16_t length);

// ---- The routing skeleton ------------------------------------------------------------------
// Every object class routes its messages the same way; a class gives only its parts. The
// class parts of the window class are built in; the dialog, dialog item, menu, pop-up
// menu and menu item classes register theirs when their module starts.
//
// Action messages: report to the debug monitor; push the message, action and object
// contexts; let the object store its control's state; run each event handler whose mask
// has the message's bit (the number modulo 32) and whose condition holds, each of its
// actions whose condition holds; run the built-in behaviour; pop. User messages: the same
// with handlers chosen by name, without storing and without built-in behaviour. System
// messages: report and call the class's handler, without contexts. Once the object's
// window is gone (the window itself, not whatever took its slot) nothing more of the
// object runs. Routing nested deeper than WndRouteDepthLimit is refused with one error
// report, and the whole outermost message is abandoned.

inline constexpr int WndRouteDepthLimit = 100;

struct WNDROUTECLASS {
    SystemClass monitorClass;  // the class reported to the debug monitor
    // Results of the message router for a null record and without a message, and of the
    // user-message router for a null record (the other routers give 0).
    RtnStatus nullRecord;
    RtnStatus noMessage;
    RtnStatus nullUserRecord;
    // The object's context entry {window handle, class, sub-class, object handle} and its
    // window (the record itself for a window).
    OBJIDREC (*identify)(const void *record);
    WNDREC *(*owner)(const void *record);
    ACTONREC *(*handlers)(const void *record);
    // Containers: the children that get each message first (null: none).
    void *(*firstChild)(void *record);
    void *(*nextChild)(void *child);
    // Copies the control's state into its bound variable before any handler (null: none).
    void (*storeVariable)(void *record, ActMsgType actMsg);
    RtnStatus (*actionHandler)(void *record, ACTREC *action, ArgsList params);
    RtnStatus (*actMsgHandler)(void *record, ActMsgType actMsg, ArgsList params);
    RtnStatus (*sysMsgHandler)(void *record, SysMsgType sysMsg, ArgsList params);
    // The first update after create: fills the object from its variables (null: none).
    RtnStatus (*firstUpdate)(void *record);
};

// Routes one message to an object of the class (the routers of every class are these).
RtnStatus WndRouteMessage(const WNDROUTECLASS &cls, void *record, SysMsgType sysMsg, const char *userMsg,
                          ActMsgType actMsg, ArgsList params);
RtnStatus WndRouteUserMsg(const WNDROUTECLASS &cls, void *record, const char *userMsg, ArgsList params);
RtnStatus WndRouteActMsg(const WNDROUTECLASS &cls, void *record, ActMsgType actMsg, ArgsList params);
RtnStatus WndRouteSysMsg(const WNDROUTECLASS &cls, void *record, SysMsgType sysMsg, ArgsList params);

// The class parts for objects of one class (1 to 9); a module registers its classes when
// it starts and removes them (null) when it stops. -1 for a class outside 1..9 or the
// window class, whose parts are fixed.
RtnStatus WndRegisterRouteClass(SystemClass sysClass, const WNDROUTECLASS *cls);
// The registered parts of a class, or null.
const WNDROUTECLASS *WndQueryRouteClass(SystemClass sysClass);
// Routes a message to any object record through its class's message router. A null
// record gives -1; an object of a class without registered parts receives nothing (0).
RtnStatus WndObjectMessageRouter(void *record, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                                 ArgsList params);
// The first update of an object after it received create (dialogs, menus, pop-up menus);
// 0 for a class without one.
RtnStatus WndObjectFirstUpdate(void *record);
