// ADMMODS.cpp: the framework's module table and its start-up.
#include "ADMMOD.h"
#include "ADMPRO.h"

namespace {
// Start-up order; shut-down runs it backwards.
constexpr ADMMODULE frameworkModules[] = {
    {"Mem", MemInitialize, MemTerminate},
    {"Var", VarInitialize, VarTerminate},
    {"Act", ActInitialize, ActTerminate},
    {"Gui", GuiInitialize, GuiTerminate},
    {"Sys", SysInitialize, SysTerminate},
    {"Db", DbInitialize, DbTerminate},
    {"Wnd", WndInitialize, WndTerminate},
    {"Res", ResInitialize, ResTerminate},
    {"Dlg", DlgInitialize, DlgTerminate},
    {"Mnu", MnuInitialize, MnuTerminate},
    {"Mdl", MdlInitialize, MdlTerminate},
    {"Plt", PltInitialize, PltTerminate},
    {"Dbg", DbgInitialize, DbgTerminate},
};
}  // namespace

std::span<const ADMMODULE> AdmFrameworkModules() { return frameworkModules; }

RtnStatus AdmInitialize() { return AdmStartModules(frameworkModules); }
