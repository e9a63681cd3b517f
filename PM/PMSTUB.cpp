// PMSTUB.cpp: presentation operations that other components call before the screen
// exists; each does nothing until the presentation layer replaces it.
#include "GUIPRO.h"

RtnStatus GuiSetCursorType(CursorType) { return RtnOk; }
