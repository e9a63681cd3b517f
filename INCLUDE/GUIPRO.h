// GUIPRO.h: the presentation layer's operations (Gui...).
#pragma once
#include "TOLMO.h"

RtnStatus GuiInitialize();
RtnStatus GuiTerminate();

// Sets the mouse pointer from a CursorT... code (-1 leaves it as it is); 0. Nothing happens
// while no screen exists.
RtnStatus GuiSetCursorType(CursorType pointer);
