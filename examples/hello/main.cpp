// hello: a first application on the Tolmo framework.
//
// Everything the user sees comes from the resource database HELLO beside the program
// (built from hello.trs): a window with a field and a button. The program itself starts
// the framework, gives it the error hook, registers the one C function the button calls,
// loads its resource group, opens its window and runs until the window is closed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "WNDPRO.h"

namespace {

// The answer of "Greet", kept until the next call; the call-C action copies it.
std::string greeting;
const char *greetingText = nullptr;

// "Greet": one argument, the name typed in the field; the result is a text (DataTstring:
// the address of a const char *).
void *Greet(ArgsList args)
{
    const char *name = args && MemListCount(args) == 1 && args[0] && *args[0] ? args[0] : "world";
    greeting = std::string("Hello, ") + name + "!";
    greetingText = greeting.c_str();
    return &greetingText;
}

}  // namespace

// The framework reports errors through this hook, which every program defines: here a
// message box, or standard error when there is no screen to show one on.
RtnStatus AdmTolmoError(const char *text, std::int16_t severity)
{
    const char *title = AdmErrorTitle(severity);
    if (!title)
        return RtnOk;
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
    if (AdmInitialize() != RtnOk) {
        AdmWriteError("The framework could not be started.", AdmSevCritical);
        AdmTerminate();
        return 1;
    }
    ActRegisterCFunction("Greet", Greet, DataTstring);

    int status = 0;
    if (ResLoadResource("HELLO", "HELLO") == RtnOk &&
        WndCreateWindow("HelloWnd", "HelloWnd", nullptr, HandleTnone, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, 0) != HandleTnone) {
        GuiEventProcessor();  // until the window is closed
    } else {
        std::fprintf(stderr, "hello: could not load the resource group HELLO\n");
        status = 1;
    }
    AdmTerminate();
    return status;
}
