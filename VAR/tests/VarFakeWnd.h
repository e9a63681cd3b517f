// A window table for the variable tests: the tests place window records in slots.
#pragma once
#include "TOLMO.h"

// Puts a window into its slot (window->handle); null empties the slot.
void TestWndSet(HandleType handle, WNDREC *window);
// Empties every slot.
void TestWndClear();

// The last call of the window property handler stand-in (TOLMO_FAKE_WndWindowPropHandler):
// its window, code and index range. The stand-in answers the name (5), the handle and the
// window handle (10, 11) and the arguments (1, a list too); every other code fails.
struct TestWndPropCall {
    const WNDREC *window = nullptr;
    PropType code = PropTnone;
    SHORT low = 0;
    SHORT high = 0;
};
TestWndPropCall TestLastWndPropCall();
void TestClearWndPropCall();
