// WNDPRO.h: the window table, window creation and window message routing.
#pragma once
#include "TOLMO.h"

RtnStatus WndInitialize();
RtnStatus WndTerminate();

// ---- Lookups of records --------------------------------------------------------------------

// The window in the handle's slot (0 < handle < table size; null for an empty slot), else
// the first window whose instance name equals the name (case-sensitive), else null.
WNDREC *WndGetWindowRecord(HandleType handle, const char *name);
// An object of the window: by handle when it is a valid slot (the class must match unless
// it is below 1), else by resource name among the objects of the class (-1: of every
// class); the sub-class is not used. The live record (it begins with its SystemClass), or null.
void *WndGetObjectRecord(WNDREC *window, HandleType object, SystemClass sysClass, SubClass subClass,
                         const char *name);
