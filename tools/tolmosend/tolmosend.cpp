// tolmosend: sends a system message to a window of a running framework program, through
// the framework's inter-application message, as another framework program would.
//
//   tolmosend PROGRAM WINDOW show|hide|close|setfocus
//
// PROGRAM is the receiving program's name ("tolmodemo"), WINDOW the instance name of one
// of its windows. Both programs must share XDG_RUNTIME_DIR. Exits with 0 when the message
// was sent, 1 otherwise. Used by tools/screenshot.sh to bring up the editor's windows.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ACTPRO.h"
#include "ADMPRO.h"

// Reports go to standard error: this program shows no window.
RtnStatus AdmTolmoError(const char *text, std::int16_t severity)
{
    if (AdmErrorTitle(severity))
        AdmWriteError(text, severity);
    if (severity == AdmSevFatal) {
        std::fflush(nullptr);
        std::_Exit(AdmFatalExitCode);
    }
    return RtnOk;
}

int main(int argc, char **argv)
{
    static const struct {
        const char *name;
        SysMsgType msg;
    } messages[] = {
        {"show", SysMsgTshow}, {"hide", SysMsgThide}, {"close", SysMsgTclose}, {"setfocus", SysMsgTsetfocus}};
    if (argc != 4) {
        std::fprintf(stderr, "usage: tolmosend PROGRAM WINDOW show|hide|close|setfocus\n");
        return 1;
    }
    SysMsgType msg = SysMsgTnone;
    for (const auto &m : messages)
        if (std::strcmp(argv[3], m.name) == 0)
            msg = m.msg;
    if (msg == SysMsgTnone) {
        std::fprintf(stderr, "tolmosend: unknown message \"%s\"\n", argv[3]);
        return 1;
    }
    if (AdmInitialize() != RtnOk) {
        std::fprintf(stderr, "tolmosend: the framework did not start\n");
        return 1;
    }
    const RtnStatus sent = ActSendMessage(argv[1], HandleTnone, argv[2], HandleTnone, SysClassTwindow, 0, nullptr,
                                          nullptr, HandleTnone, msg, nullptr, nullptr);
    AdmTerminate();
    if (sent != RtnOk)
        std::fprintf(stderr, "tolmosend: no program \"%s\" took the message\n", argv[1]);
    return sent == RtnOk ? 0 : 1;
}
