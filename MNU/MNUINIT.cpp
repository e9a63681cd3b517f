// MNUINIT.cpp: the menu module's start and stop (nothing to set up yet).
#include "MNUPRO.h"

RtnStatus MnuInitialize() { return RtnOk; }

RtnStatus MnuTerminate() { return RtnOk; }
