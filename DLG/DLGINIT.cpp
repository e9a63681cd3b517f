// DLGINIT.cpp: the dialog module's start and stop (nothing to set up yet).
#include "DLGPRO.h"

RtnStatus DlgInitialize() { return RtnOk; }

RtnStatus DlgTerminate() { return RtnOk; }
