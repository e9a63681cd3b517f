// TOLMODEMO.cpp: the demo program: its entry point and the framework's error hook.
//
// main starts the framework and the resource editor, registers the demo's functions and
// variable, loads the editor's main group and the demo's group, opens "DemoBase" and runs
// the message loop until the user closes it; then it shuts everything down in order. A
// start-up that finds no resources shows "Could not load resource." and shuts down the
// same way: the run is still an orderly one and ends with exit code 0. So does a start-up
// whose databases are damaged so that a group or a window the start needs is missing;
// before the box, a report names the database and what is missing.
//
// Headless runs: with TOLMO_DEMO_AUTOCLOSE set, the program reports on standard error the
// base window it opened and every step of the editor's staged loading, and closes its base
// window once the last step has run, so that a run ends by itself (the end-to-end test).
//
// State: whether the automatic close is on (read once at start); the number of error
// reports made so far.
#include <cstdio>
#include <cstdlib>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "TOLMODEMO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

constexpr const char *BaseWindow = "DemoBase";
constexpr const char *EditorDatabase = "DBRED";
constexpr const char *EditorMainGroup = "_MAIN_GROUP";
constexpr const char *DemoDatabase = "DBDEMO";
constexpr const char *DemoGroup = "DEMO";

// The editor's groups, in the order they are freed after the loop.
constexpr const char *EditorGroups[] = {
    "_MAIN_GROUP", "_RED_GROUP", "_ACT_GROUP", "_VAR_GROUP", "_DLG_GROUP", "_WND_GROUP", "_MNU_GROUP",
};

// The windows the start-up needs: the demo's front window, the editor's copyright window,
// which starts the editor's staged loading, and the window its timers tick on.
struct NeededWindow {
    const char *database;
    const char *name;
};
constexpr NeededWindow NeededWindows[] = {
    {DemoDatabase, BaseWindow},
    {EditorDatabase, "_copyrightWnd"},
    {EditorDatabase, "_dialogEditorWin"},
};

constexpr const char *LoadFailedTitle = "Error";
constexpr const char *LoadFailedText = "Could not load resource.";

// Exit codes: an orderly run (also one that found no resources), and a framework that
// could not start (no screen, for one).
constexpr int ExitOrderly = 0;
constexpr int ExitNoFramework = 1;

constexpr const char *AutoCloseVariable = "TOLMO_DEMO_AUTOCLOSE";
bool autoClose = false;
int errorReports = 0;

void reportMissing(const char *what, const char *name, const char *database)
{
    char text[200];
    std::snprintf(text, sizeof text, "Resource database %s: the %s %s is missing or cannot be read", database, what, name);
    AdmTolmoError(text, AdmSevCritical);
}

// A group the start needs. The resource store reports a database it cannot open or
// refuses, and damage; a group that is simply absent is reported here.
bool loadNeededGroup(const char *database, const char *group)
{
    const int before = errorReports;
    if (ResLoadResource(database, group) == RtnOk)
        return true;
    if (errorReports == before)
        reportMissing("group", group, database);
    return false;
}

bool neededWindowsPresent()
{
    for (const NeededWindow &w : NeededWindows)
        if (!ResFindWindowTemplate(w.name)) {
            reportMissing("window", w.name, w.database);
            return false;
        }
    return true;
}

// "_REdLoadResources" as the automatic close runs it: reports the step, runs it and,
// after the tick that ends the chain, closes the base window.
void *loadResourcesThenClose(ArgsList args)
{
    const char *step = args && MemListCount(args) > 0 && args[0] ? args[0] : "";
    std::fprintf(stderr, "tolmodemo: _REdLoadResources %s\n", step);
    void *result = REdLoadResources(args);
    if (REdArgsAtLeast(args, 1) && REdArgShort(args, 0) == REdLoadSteps) {
        std::fprintf(stderr, "tolmodemo: closing %s\n", BaseWindow);
        ActSendMessage(nullptr, HandleTself, BaseWindow, HandleTnone, SysClassTwindow, 0, nullptr, nullptr,
                       HandleTnone, SysMsgTclose, nullptr, nullptr);
    }
    return result;
}

void startAutoClose()
{
    const char *value = std::getenv(AutoCloseVariable);
    autoClose = value && *value;
    if (autoClose)
        ActRegisterCFunction("_REdLoadResources", loadResourcesThenClose, DataTnone);
}

}  // namespace

// The framework's error report: a message box owned by the base window; before the
// presentation layer runs, after it has stopped, or without a screen, the text goes to
// standard error instead. A fatal report ends the process at once.
RtnStatus AdmTolmoError(const char *text, std::int16_t severity)
{
    const char *title = AdmErrorTitle(severity);
    if (!title)
        return RtnOk;
    ++errorReports;
    if (GuiCreateMessageBox(MsgBoxTok, title, text, AdmErrorSymbol(severity), MsgBoxBtnTok, HandleTnone) ==
        MsgBoxBtnTnone)
        AdmWriteError(text, severity);
    if (severity == AdmSevFatal) {
        std::fflush(nullptr);
        std::_Exit(AdmFatalExitCode);
    }
    return RtnOk;
}

int main()
{
    // The framework. Without it (no screen, for one) nothing below could run.
    if (AdmInitialize() != RtnOk) {
        AdmWriteError("The framework could not be started.", AdmSevCritical);
        AdmTerminate();
        return ExitNoFramework;
    }

    // The editor, whose resources read its C variables and call its C functions.
    REdInitialize();
    REdRegisterCFunctions();
    REdRegisterActCFunctions();
    REdRegisterMnuCFunctions();
    REdRegisterDlgCFunctions();
    REdRegisterWndCFunctions();
    startAutoClose();

    // The demo's own function and variable, then the colour and eyes demos.
    DemoRegisterCFunctions(DemoCFuncTable);
    VarRegisterCVariable(DemoValueName, DataTdouble, &Value, sizeof Value, 0, 0, 1);
    RegColorCFuncs();
    RegEyeBallCFuncs();

    // The editor's main group, the demo's group, and the demo's front window.
    HandleType base = HandleTnone;
    if (loadNeededGroup(EditorDatabase, EditorMainGroup) && loadNeededGroup(DemoDatabase, DemoGroup) &&
        neededWindowsPresent())
        base = WndCreateWindow(BaseWindow, BaseWindow, nullptr, HandleTnone, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, 0);
    if (autoClose)
        std::fprintf(stderr, "tolmodemo: %s is window %d\n", BaseWindow, base);

    if (base != HandleTnone) {
        GuiEventProcessor();
        for (const char *group : EditorGroups)
            ResFreeResource(group);
    } else {
        GuiCreateMessageBox(MsgBoxTok, LoadFailedTitle, LoadFailedText, MsgBoxSymTwarning, MsgBoxBtnTok, HandleTnone);
    }

    // Shut-down, in every case. The framework frees the templates still registered.
    REdTerminateAct();
    REdTerminateMnu();
    REdTerminate();
    AdmTerminate();
    return ExitOrderly;
}
