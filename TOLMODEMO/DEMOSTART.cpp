// DEMOSTART.cpp: the demo program's start-up and shut-down around the message loop,
// shared by the program and by tests that drive the program in-process.
//
// State: whether the groups were loaded, so that DemoShutdown frees only what DemoOpenBase
// loaded.
#include "ACTPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "TOLMODEMO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

constexpr const char *EditorDatabase = "DBRED";
constexpr const char *EditorMainGroup = "_MAIN_GROUP";
constexpr const char *DemoDatabase = "DBDEMO";
constexpr const char *DemoGroup = "DEMO";

// The editor's groups, in the order they are freed after the loop.
constexpr const char *EditorGroups[] = {
    "_MAIN_GROUP", "_RED_GROUP", "_ACT_GROUP", "_VAR_GROUP", "_DLG_GROUP", "_WND_GROUP", "_MNU_GROUP",
};

bool groupsLoaded = false;

}  // namespace

void DemoRegister()
{
    // The editor, whose resources read its C variables and call its C functions.
    REdInitialize();
    REdRegisterCFunctions();
    REdRegisterActCFunctions();
    REdRegisterMnuCFunctions();
    REdRegisterDlgCFunctions();
    REdRegisterWndCFunctions();

    // The demo's own function and variable, then the colour and eyes demos.
    DemoRegisterCFunctions(DemoCFuncTable);
    VarRegisterCVariable(DemoValueName, DataTdouble, &Value, sizeof Value, 0, 0, 1);
    RegColorCFuncs();
    RegEyeBallCFuncs();
}

HandleType DemoOpenBase()
{
    groupsLoaded = false;
    if (ResLoadResource(EditorDatabase, EditorMainGroup) != RtnOk || ResLoadResource(DemoDatabase, DemoGroup) != RtnOk)
        return HandleTnone;
    groupsLoaded = true;
    return WndCreateWindow(DemoBaseWindow, DemoBaseWindow, nullptr, HandleTnone, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, 0);
}

void DemoShutdown()
{
    if (groupsLoaded)
        for (const char *group : EditorGroups)
            ResFreeResource(group);
    groupsLoaded = false;
    REdTerminateAct();
    REdTerminateMnu();
    REdTerminate();
}
