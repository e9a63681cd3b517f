// TOLMODEMO.cpp: the demo program: its entry point and the framework's error hook.
//
// main starts the framework and the resource editor, registers the demo's functions and
// variable, loads the editor's main group and the demo's group, opens "DemoBase" and runs
// the message loop until the user closes it; then it shuts everything down in order. The
// steps around the loop are in DEMOSTART.cpp, which the in-process test driver runs too. A
// start-up that finds no resources shows "Could not load resource." and shuts down the
// same way: the run is still an orderly one and ends with exit code 0. So does a start-up
// whose databases are damaged so that a group or a window the start needs is missing;
// before the box, a report names the database and what is missing.
//
// Headless runs: with TOLMO_DEMO_AUTOCLOSE set, the program reports on standard error the
// base window it opened and every step of the editor's staged loading, and closes its base
// window once the last step has run, so that a run ends by itself (the end-to-end test).
//
// State: whether the automatic close is on (read once at start).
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

constexpr const char *BaseWindow = DemoBaseWindow;

constexpr const char *LoadFailedTitle = "Error";
constexpr const char *LoadFailedText = "Could not load resource.";

// Exit codes: an orderly run (also one that found no resources), and a framework that
// could not start (no screen, for one).
constexpr int ExitOrderly = 0;
constexpr int ExitNoFramework = 1;

constexpr const char *AutoCloseVariable = "TOLMO_DEMO_AUTOCLOSE";
bool autoClose = false;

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
    DemoNoteError(text);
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

    DemoRegister();
    startAutoClose();

    const HandleType base = DemoOpenBase();
    if (autoClose)
        std::fprintf(stderr, "tolmodemo: %s is window %d\n", BaseWindow, base);
    if (base != HandleTnone)
        GuiEventProcessor();
    else
        GuiCreateMessageBox(MsgBoxTok, LoadFailedTitle, LoadFailedText, MsgBoxSymTwarning, MsgBoxBtnTok, HandleTnone);

    // Shut-down, in every case. The framework frees the templates still registered.
    DemoShutdown();
    AdmTerminate();
    return ExitOrderly;
}
