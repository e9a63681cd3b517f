// DEMOSTART.cpp: the demo program's start-up and shut-down around the message loop,
// shared by the program and by tests that drive the program in-process.
//
// State: whether the groups were loaded, so that DemoShutdown frees only what DemoOpenBase
// loaded; while a needed group loads, whether a report named its database.
#include <cstdio>
#include <cstring>
#include <string>

#include "ACTPRO.h"
#include "ADMPRO.h"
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

// The windows the start-up needs: the demo's front window, the editor's copyright window,
// which starts the editor's staged loading, and the window its timers tick on.
struct NeededWindow {
    const char *database;
    const char *name;
};
constexpr NeededWindow NeededWindows[] = {
    {DemoDatabase, DemoBaseWindow},
    {EditorDatabase, "_copyrightWnd"},
    {EditorDatabase, "_dialogEditorWin"},
};

bool groupsLoaded = false;
const char *watchedDatabase = nullptr;
bool watchedNamed = false;

void reportMissing(const char *what, const char *name, const char *database)
{
    char text[200];
    std::snprintf(text, sizeof text, "Resource database %s: the %s %s is missing or cannot be read", database, what, name);
    AdmTolmoError(text, AdmSevCritical);
}

// A group the start needs. The resource store reports a database it cannot open or
// refuses, and damage; a group that is absent, or whose loss only the engine reported
// (without the database's name), is reported here.
bool loadNeededGroup(const char *database, const char *group)
{
    watchedDatabase = database;
    watchedNamed = false;
    const bool loaded = ResLoadResource(database, group) == RtnOk;
    watchedDatabase = nullptr;
    if (!loaded && !watchedNamed)
        reportMissing("group", group, database);
    return loaded;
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

}  // namespace

void DemoNoteError(const char *text)
{
    if (watchedDatabase && text && std::strstr(text, watchedDatabase))
        watchedNamed = true;
}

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
    if (!loadNeededGroup(EditorDatabase, EditorMainGroup) || !loadNeededGroup(DemoDatabase, DemoGroup))
        return HandleTnone;
    groupsLoaded = true;
    if (!neededWindowsPresent())
        return HandleTnone;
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
