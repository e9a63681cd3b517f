// DEMOEYES.h: the eyes demo's drawing, state and callbacks.
//
// Two eyes with brows in a world of 1000 x 1000 whose eyeballs follow the pointer; the
// state is the module's, shared by every window that uses the demo.
#pragma once
#include "GUIPRO.h"
#include "TOLMO.h"

struct DEMOEYESSTATE {
    GUIPOINTREC cursorPos{0, 0};            // last pointer position taken
    GUIPOINTREC prevLeftEyeballPos{0, 0};   // where each eyeball was last drawn
    GUIPOINTREC prevRightEyeballPos{0, 0};
    SHORT leftEyeBlink = 0;                 // 1 while the eye is closed
    SHORT rightEyeBlink = 0;
    LONG bkgColor = 0;                      // the window's background, for erasing
    double zoom = 1.0;                      // 1.0 to 3.375
    int moves = 0;                          // pointer moves since the last redraw, 0-2
};

// The module's state; DemoEyesReset puts it back to its start.
DEMOEYESSTATE &DemoEyesState();
void DemoEyesReset();

// Where the eyeball of an eye centred at (cx, cy) sits with the pointer at (mx, my).
GUIPOINTREC DemoEyeballPosition(LONG cx, LONG cy, LONG mx, LONG my);

LONG EyeBallPaintCallback(HandleType window, LONG left, LONG bottom, LONG right, LONG top);
LONG EyeBallMouseCallback(HandleType window, ULONG flags, LONG x, LONG y, LONG inWindow);
LONG EyeBallButtonCallback(HandleType window, ULONG flags, LONG event, LONG x, LONG y);

void *EyeBallRegisterCallbacks(ArgsList args);
void *ZoomFunc(ArgsList args);
