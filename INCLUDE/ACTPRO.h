// ACTPRO.h: actions: action execution, message targets and the inter-application message,
// the C-function registry and named timers.
//
// Ownership: lists handed out by the ActRetrieve… functions belong to the caller
// (MemListFreeFree); a decoded inter-application record belongs to the caller
// (ActFreeTolmoMessage). Nothing here reports to the user: failures are -1 results, and
// for actions the action error code.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "TOLMO.h"

RtnStatus ActInitialize();
// Frees every registered name and timer, closes the inter-application channel and reaps
// the programs started by execute actions that have ended; 0.
RtnStatus ActTerminate();

// ---- Action error code ---------------------------------------------------------------------
// Cleared by the default action handler before every action it performs and set to 1 when
// the action fails; also read through the special value "^Error$".

// Copies the code when code is not null; 0.
RtnStatus ActQueryError(SHORT *code);
// Stores the code; 0.
RtnStatus ActSetError(SHORT code);

// ---- Action execution ----------------------------------------------------------------------

// Performs one action that the object's class does not perform itself (everything but
// send message and invoke pop-up, which leave the code alone), with the parameters of the
// message being handled; clears the action error code first and sets it to 1 when the
// action fails, which includes a value it needs that cannot be evaluated. 0, except that a
// calculate action returns its expression's result (1 true, 0 false); -1 for a null action.
RtnStatus ActDefaultActionHandler(ACTREC *action, ArgsList params);
// The built-in behaviour and system-message handling of a class that has none: 0.
RtnStatus ActDefaultActMsgHandler(ActMsgType msg, ArgsList params);
RtnStatus ActDefaultSysMsgHandler(SysMsgType msg, ArgsList params);
// A property that no class handler serves: -1.
RtnStatus ActDefaultPropHandler();

// ---- Message targets -----------------------------------------------------------------------

// Delivers one message (exactly one of sysMsg, userMsg, actMsg given) to every object that
// the target names, relative to the sending object: its window, class, sub-class and
// record (for a window, the window record); a null target is the sender itself. For
// another application the result of sending the inter-application message; otherwise 0,
// or -1 when a part of the target cannot be resolved. Handles found by name for the base
// window, the sender's parent and literal objects are kept in the target (it keeps its
// text and gains TargetFhandle) and checked against the name before they are used again.
// Receivers' handlers may create and destroy windows and objects meanwhile: each receiver
// is looked up again, and checked to be the same, before it gets the message.
RtnStatus ActMessageRouter(WNDREC *window, SystemClass sysClass, SubClass subClass, void *record,
                           TARGETOBJECTREC *target, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                           ArgsList params);
// The same for host code with plain names and handles, from the current object: each part
// by its name when one is given, else by its handle. -1 when the class is 0 or neither a
// system message nor a user message is given (action messages cannot be sent this way),
// and for a sub-class given by name.
RtnStatus ActSendMessage(const char *appName, HandleType appHandle, const char *wndName, HandleType wndHandle,
                         SystemClass sysClass, SubClass subHandle, const char *subName, const char *objName,
                         HandleType objHandle, SysMsgType sysMsg, const char *userMsg, ArgsList params);

// ---- The inter-application message ---------------------------------------------------------
// A send-message action whose target lies in other applications becomes this record; it
// reaches every framework program of the user (this one included) and each routes it in
// itself when it accepts it: when appHandle is -1, or appName equals the program's name
// without regard to case, and the program has its base window. Records for the parent
// (-2) or the children (-3) are accepted by no program.
//
// Between programs the record travels by value (ActEncodeTolmoMessage), through the
// sockets of the OS2 layer: each send waits for the receiver to have handled it, at most
// for the timeout, and serves messages that arrive meanwhile, so that two programs that
// message each other never wait for each other for ever.

// The window message that carries the record between framework programs.
inline constexpr ULONG ActTolmoMessageId = 5453;

struct APPMSGREC {
    HandleType appHandle;  // -1 all applications, -2 parent, -3 children, 0 with a name
    String appName;
    HandleType wndHandle;  // 1 the base window, -1 all windows, 0 with a name
    String wndName;        // the window's instance name
    HandleType objHandle;  // 0 the window itself, -1 all objects, 0 with a name
    String objName;        // the object's resource name
    SystemClass sysClass;  // resolved class
    SubClass subClass;     // resolved sub-class
    String subClassName;   // always null
    SysMsgType sysMsg;     // or 0
    String userMsg;        // or null
    ArgsList params;       // texts, or null
};

// Routes a received record in this program: ActSendMessage with the application self, the
// record's window, object, classes, messages and parameters. -1 for a null record.
RtnStatus ActReceiveTolmoMessage(APPMSGREC *record);

// Limits of a record between programs.
inline constexpr std::size_t ActTolmoMessageMaxBytes = 65536;
inline constexpr MemIndex ActTolmoMessageMaxParams = 1000;
// Milliseconds a send waits for one program before it goes on to the next.
inline constexpr int ActTolmoMessageTimeout = 3000;

// The record by value: field by field, little-endian, texts with their lengths. -1 for a
// null record or one beyond the limits above.
RtnStatus ActEncodeTolmoMessage(const APPMSGREC *record, std::vector<std::uint8_t> *bytes);
// A new record (the caller's) from bytes that ActEncodeTolmoMessage made. -1 for anything
// else: a wrong version, a length or count past the data or the limits, a text holding a
// zero byte, a handle or message outside its values, bytes left over.
RtnStatus ActDecodeTolmoMessage(std::span<const std::uint8_t> bytes, APPMSGREC **record);
// Frees a record made by ActDecodeTolmoMessage with its texts and list; null is ignored.
void ActFreeTolmoMessage(APPMSGREC *record);

// Opens this program's end of the channel under its program name (null: the name the
// process was started with). -1 when the runtime directory is unusable or the socket
// cannot be made. The presentation layer watches ActTolmoChannelDescriptor and calls
// ActServeTolmoChannel when it is readable.
RtnStatus ActOpenTolmoChannel(const char *programName);
// Closes it and removes its socket (at ActTerminate at the latest); 0.
RtnStatus ActCloseTolmoChannel();
// The listening descriptor, or -1 while the channel is closed.
int ActTolmoChannelDescriptor();
// Handles the records that other programs have sent (never waiting for more); 0, or -1
// while the channel is closed. A malformed record, or one from a program that does not
// send all of it in time, is dropped.
RtnStatus ActServeTolmoChannel();
// Sends the record to every framework program of the user, this one included, one after
// the other (the work of GuiSendMessage). 0 when every program that listens acknowledged
// it; -1 for a null record, one beyond the limits, an unusable runtime directory, or when
// a program did not take it in time (the others still get it).
RtnStatus ActPostTolmoMessage(const APPMSGREC *record);
// The time a send waits for one program (ActTolmoMessageTimeout at start); values below 1
// restore it.
void ActSetTolmoMessageTimeout(int milliseconds);

// ---- C functions ---------------------------------------------------------------------------
// Registered functions in name order (byte order, case-sensitive).

// Registers a name (the registry keeps its own copy) or replaces the address and result
// type of a registered one; a null name does nothing; 0.
RtnStatus ActRegisterCFunction(const char *name, RegCFunc address, DataType type);
// -1 when the name is not registered; a null name does nothing.
RtnStatus ActRemoveCFunction(const char *name);
// Fills the out-parameters that are not null; an unregistered or null name sets them to
// 0 and gives -1.
RtnStatus ActLookUpCFunction(const char *name, RegCFunc *address, DataType *type);
// New lists of one entry per function in name order, leaving out names that the
// suppression level hides, each entry through the format: the names, the addresses (in
// full, in decimal: an address does not fit the framework's long) and the type names
// ("DataTnone", "DataTstring", "DataTshort", "DataTlong", "DataTfloat", "DataTdouble",
// "DataTchar" or "UNKNOWN"). The number of entries; 0 and no list without an out-parameter.
MemIndex ActRetrieveRegCFuncNames(const char *format, String **list);
MemIndex ActRetrieveRegCFuncAddresses(const char *format, String **list);
MemIndex ActRetrieveRegCFuncTypes(const char *format, String **list);

// ---- Named timers --------------------------------------------------------------------------
// A named timer ticks through a presentation-layer timer of the same name and sends the
// timer action message, with its name as the parameter, to its window. One that starts
// later waits for the agent, a presentation-layer timer of one minute. Times come from the
// system clock (SysNow, SysGetDateTime). Start and stop are times of day: a stop time at
// or before the start (or before now) means that time on the next day, and a duration
// counts from the start, so that a timer whose end lies past midnight stops then.

// The agent's name; no named timer may take it.
inline constexpr const char *ActAgentTimerName = "ActAgentStart";
inline constexpr LONG ActAgentTimerInterval = 60000;

// Starts a named timer for the window given by name, else by handle (0, or a name that no
// window has: the base window), replacing a timer of that name; times in milliseconds
// (start and stop since midnight, 0: not given; a start not later than now starts it at
// once). -1 without a name, for the agent's name, with an interval below 1, or when the
// presentation layer cannot start the timer (nothing is kept then).
RtnStatus ActInitiateTimer(const char *name, const char *wndName, HandleType wndHandle, LONG interval, LONG start,
                           LONG stop, LONG duration);
// Stops and forgets the timer; -1 for a null name or one that no timer has.
RtnStatus ActTerminateTimer(const char *name);
// Stops and forgets every timer of the window. WndDestroyWindow calls it for every window
// it destroys; 0.
RtnStatus ActRemoveWindowTimers(HandleType window);
// One tick of a presentation-layer timer of that name (the agent's included); -1 for a
// null name, else 0. A timer past its stop time stops without a message; a name that no
// timer has does nothing.
RtnStatus ActProcessTimer(const char *name);
// Stops the agent when it runs and no timer waits for its start; 0.
RtnStatus ActCheckAgentTimerMode();
// The milliseconds of a time value: hour, minute, second and millisecond each read as a
// long (absent, or not evaluating: 0); 0 for null. Kept within the range of a long.
LONG ActTimeValuesToMS(const TIMEVALUEREC *time);
