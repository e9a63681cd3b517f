// WNDINIT.cpp: the window module's start and stop.
#include "WNDPRO.h"
#include "WND_LOC.h"

RtnStatus WndInitialize()
{
    wndCreateTable();
    return RtnOk;
}

// Windows are destroyed from slot 1 up; a window's destruction does not touch the others.
RtnStatus WndTerminate()
{
    for (HandleType h = 1; h < wndSlotCount(); ++h)
        if (WNDREC *w = WndGetWindowRecord(h, nullptr))
            WndDestroyWindow(w);
    wndFreeReleasedWindows();
    wndFreeTable();
    return RtnOk;
}
