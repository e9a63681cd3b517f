// DLGINIT.cpp: the dialog module's start and stop. The module has no state of its own to
// set up: starting registers the parts of dialogs and dialog items with the routing
// skeleton and their property handlers with the variables module; stopping removes them.
#include "DLGPRO.h"
#include "DLG_LOC.h"

RtnStatus DlgInitialize() { return dlgRegisterClasses(true); }

RtnStatus DlgTerminate()
{
    dlgRegisterClasses(false);
    return RtnOk;
}
