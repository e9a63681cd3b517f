// WNDINIT.cpp: the window module's start and stop (nothing to set up yet).
#include "WNDPRO.h"

RtnStatus WndInitialize() { return RtnOk; }

RtnStatus WndTerminate() { return RtnOk; }
