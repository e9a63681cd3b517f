// A window table for the variable tests: the tests place window records in slots.
#pragma once
#include "TOLMO.h"

// Puts a window into its slot (window->handle); null empties the slot.
void TestWndSet(HandleType handle, WNDREC *window);
// Empties every slot.
void TestWndClear();
