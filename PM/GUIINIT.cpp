// GUIINIT.cpp: the presentation layer's start and stop (nothing to set up yet).
#include "GUIPRO.h"

RtnStatus GuiInitialize() { return RtnOk; }

RtnStatus GuiTerminate() { return RtnOk; }
