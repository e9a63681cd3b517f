// tolmo_send: sends one inter-application message to a running framework program, as a
// send-message action of another program would.
//
//   tolmo_send APP WINDOW USERMSG          the user message to the window
//   tolmo_send APP WINDOW OBJECT USERMSG   the user message to a dialog item of the window
//   tolmo_send APP WINDOW close            the close system message to the window
//
// Exit status 0 when every program that listens took the record.
#include <cstdio>
#include <cstring>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "MEMPRO.h"

RtnStatus AdmTolmoError(const char *text, std::int16_t)
{
    std::fprintf(stderr, "tolmo_send: %s\n", text ? text : "");
    return RtnOk;
}

int main(int argc, char **argv)
{
    APPMSGREC r{};
    r.appHandle = HandleTnone;
    r.wndHandle = HandleTnone;
    r.objHandle = HandleTnone;
    if (argc == 4 && std::strcmp(argv[3], "close") == 0) {
        r.sysClass = SysClassTwindow;
        r.sysMsg = SysMsgTclose;
    } else if (argc == 4) {
        r.sysClass = SysClassTwindow;
        r.userMsg = argv[3];
    } else if (argc == 5) {
        r.objName = argv[3];
        r.sysClass = SysClassTdialogitem;
        r.subClass = SubClassTall;  // an item of any class
        r.userMsg = argv[4];
    } else {
        std::fprintf(stderr, "usage: tolmo_send APP WINDOW [OBJECT] USERMSG | tolmo_send APP WINDOW close\n");
        return 2;
    }
    r.appName = argv[1];
    // "1" is the base window by its handle; anything else a window's instance name.
    if (std::strcmp(argv[2], "1") == 0)
        r.wndHandle = 1;
    else
        r.wndName = argv[2];
    MemInitialize();
    RtnStatus status = ActPostTolmoMessage(&r);
    MemTerminate();
    return status == RtnOk ? 0 : 1;
}
