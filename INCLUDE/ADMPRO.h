// ADMPRO.h: administration: start-up and shut-down, context stacks, privilege,
// colour table and the error report.
#pragma once
#include <cstdio>
#include <span>

#include "TOLMO.h"

// ---- Start-up and shut-down ----------------------------------------------------------------

// One module of the framework: its start and stop functions, each 0 or -1.
struct ADMMODULE {
    const char *name;
    RtnStatus (*initialize)();
    RtnStatus (*terminate)();
};

// The framework's modules in start-up order: memory, variables, actions, presentation,
// system services, database, windows, resources, dialogs, menus, models, plots, debug
// monitor. The table is constant and lives for the whole process.
std::span<const ADMMODULE> AdmFrameworkModules();

// Starts the framework's modules (AdmStartModules over AdmFrameworkModules()).
RtnStatus AdmInitialize();
// Starts the modules in table order; at the first that fails returns -1 at once, leaving
// the earlier ones started and creating no stacks and no colour table. Otherwise creates
// the action, message and object stacks, each with its zero bottom entry, and the colour
// table with every entry ColorTdefault, and returns 0. The table must outlive AdmTerminate.
RtnStatus AdmStartModules(std::span<const ADMMODULE> modules);
// Frees the colour table and the stacks, then stops every module that started, in
// reverse order, going on past one that fails so that each gets its chance to save and
// close (the database among them). -1 when any of them failed, else 0.
RtnStatus AdmTerminate();

// ---- Context stacks ------------------------------------------------------------------------
// Three stacks tell a running action which object, message and action it serves. Each has
// a bottom entry of zeros that popping never removes, so a query outside any routing finds
// window 0, class 0, no message and action 0. Without the stacks (before start-up, after
// shut-down) pushes and pops do nothing and queries give the zero entry.

// Message context entry. It refers to the router caller's text and list and owns neither.
struct ADMMSGREC {
    const char *userMsg;  // null for a system or action message
    ActMsgType actMsg;    // ActMsgTnone for a user message
    ArgsList params;      // may be null
};

// Append an entry; always 0.
RtnStatus AdmPushObject(HandleType window, SystemClass sysClass, SubClass subClass, HandleType object);
RtnStatus AdmPushMessage(const char *userMsg, ActMsgType actMsg, ArgsList params);
RtnStatus AdmPushAction(ActType type);
// Remove the top entry (never the bottom one). AdmPopObject: -1 without the stack.
RtnStatus AdmPopObject();
RtnStatus AdmPopMessage();
RtnStatus AdmPopAction();
// Copy the top entry into the out-parameters that are not null.
// AdmQueryObject: -1 without the stack (the out-parameters then get zeros).
RtnStatus AdmQueryObject(HandleType *window, SystemClass *sysClass, SubClass *subClass, HandleType *object);
RtnStatus AdmQueryMessage(const char **userMsg, ActMsgType *actMsg, ArgsList *params);
RtnStatus AdmQueryAction(ActType *type);

// Number of entries on a stack, the bottom one included (0 without the stack).
MemIndex AdmObjectDepth();
MemIndex AdmMessageDepth();
MemIndex AdmActionDepth();

// Pushes the three contexts of one routed message and pops them when it goes out of
// scope, on every path out of the router.
class [[nodiscard]] AdmContextGuard {
public:
    AdmContextGuard(const OBJIDREC &object, const char *userMsg, ActMsgType actMsg, ArgsList params,
                    ActType action = ActTnone)
    {
        AdmPushObject(object.window, object.sysClass, object.subClass, object.object);
        AdmPushMessage(userMsg, actMsg, params);
        AdmPushAction(action);
    }
    AdmContextGuard(const AdmContextGuard &) = delete;
    AdmContextGuard &operator=(const AdmContextGuard &) = delete;
    ~AdmContextGuard()
    {
        AdmPopAction();
        AdmPopMessage();
        AdmPopObject();
    }
};

// ---- Privilege -----------------------------------------------------------------------------
// The level compared by the dialog and menu updates; 0 at start, kept for the process.
RtnStatus AdmSetPrivilege(SHORT level);
// -1 when level is null.
RtnStatus AdmQueryPrivilege(SHORT *level);

// ---- Framework colours ---------------------------------------------------------------------
// One entry per code TolmoColorFirst..TolmoColorLast (311..347), also for the codes without
// a name; each 0xRRGGBB or ColorTdefault (-2). The table exists from start-up to shut-down.

// -1 when color is null, the code is outside 311..347 or there is no table.
RtnStatus AdmQueryTolmoColor(SHORT code, LONG *color);
// -1 (nothing changes) when the code is outside 311..347 or there is no table.
RtnStatus AdmModifyTolmoColor(SHORT code, LONG color);

// ---- Error report --------------------------------------------------------------------------

// Severities of AdmTolmoError.
inline constexpr std::int16_t AdmSevInformation = 0;
inline constexpr std::int16_t AdmSevWarning = 1;
inline constexpr std::int16_t AdmSevSerious = 2;
inline constexpr std::int16_t AdmSevCritical = 3;
inline constexpr std::int16_t AdmSevFatal = 4;
// Exit code of the process after a fatal report.
inline constexpr int AdmFatalExitCode = -1;

// The error hook: defined by each host program (the demo shows a message box; tests
// record; tools write to standard error). Returns 0; for severity 4 it does not return
// (the process ends with exit code -1).
RtnStatus AdmTolmoError(const char *text, std::int16_t severity);

// What a hook shows for a severity: the box's title and symbol, or null and
// MsgBoxSymTnone for a severity that shows nothing.
const char *AdmErrorTitle(std::int16_t severity);
MsgBoxSymbol AdmErrorSymbol(std::int16_t severity);

// The report without a screen (tools, and before the presentation layer starts): writes
// "<title>: <text>" and a newline to the stream (standard error when null) for the
// severities that have a title, nothing for the others; returns 0. Does not end the
// process: a hook calls it, then exits with AdmFatalExitCode for severity 4.
RtnStatus AdmWriteError(const char *text, std::int16_t severity, std::FILE *stream = nullptr);
