// DEMOEYES.cpp: the eyes demo's C functions and window callbacks.
//
// Everything is drawn with the presentation layer's primitives in the window's world;
// the eyeballs are erased and drawn again in place instead of repainting the window.
// State: the module's DEMOEYESSTATE, shared by every window of the demo.
#include "DEMOEYES.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "TOLMODEMO.h"
#include "VARPRO.h"

namespace {

// Draws two eyes whose eyeballs follow the pointer, lets the mouse buttons close and open them,
// and zooms the view. EyeBallRegisterCallbacks has to run first: it installs the callbacks, sets
// the 1000 by 1000 world the coordinates assume and fetches the background colour used for
// erasing. Painting draws the whole picture, while mouse moves redraw only the eyeballs, relying
// on the previous positions kept in the state.
DEMOEYESSTATE state;

constexpr LONG EyeRadius = 80;
constexpr LONG EyeballRadius = 30;
// 80 - 30 - 5 = 45. The eyeball's edge thus reaches at most 75 from the eye's centre, and erasing
// it leaves the outline at 80 intact.
constexpr LONG EyeballDistance = EyeRadius - EyeballRadius - 5;
constexpr GUIPOINTREC LeftEye{400, 500};
constexpr GUIPOINTREC RightEye{600, 500};
constexpr GUIPOINTREC LeftBrow{400, 600};
constexpr GUIPOINTREC RightBrow{600, 600};
constexpr LONG BrowStart = 1800, BrowEnd = 9000;  // 30 to 150 degrees
// Angles count sixtieths of a degree, so 10800 is 180 degrees.
constexpr LONG UpperHalfStart = 0, UpperHalfEnd = 10800;
constexpr LONG Black = 0x000000;
constexpr LONG Blue = 0x0000FF;
constexpr LONG ButtonOneUp = 4, ButtonTwoUp = 6;
// Three steps lead from one limit to the other: 1.5 * 1.5 * 1.5 = 3.375.
constexpr double ZoomStep = 1.5, ZoomMin = 1.0, ZoomMax = 3.375;
constexpr int MovesPerRedraw = 3;

// Sets every attribute the drawing helpers depend on, so none of them inherits the colour, fill or
// line of the one before.
void setContext(HandleType window, LONG foreground, LONG fill, LONG width)
{
    GuiSetMixMode(window, MixModeTcopy);
    GuiSetColors(window, foreground, ColorTdefault);
    GuiSetFillContext(window, fill);
    GuiSetLineContext(window, LineStyleTsolid, width);
}

void circle(HandleType window, GUIPOINTREC centre, LONG radius)
{
    GuiDrawEllipses(window, 1, &centre, &radius, &radius);
}

void drawBrows(HandleType window)
{
    setContext(window, Black, FillStyleTnone, LineWidthTthick);
    const GUIPOINTREC centres[2] = {LeftBrow, RightBrow};
    const LONG radii[2] = {EyeRadius, EyeRadius};
    const LONG starts[2] = {BrowStart, BrowStart};
    const LONG ends[2] = {BrowEnd, BrowEnd};
    GuiDrawArcs(window, 2, centres, radii, radii, starts, ends);
}

// Erases the old eyeballs, then draws the new ones and records where they are for the next erase.
// A closed eye is skipped in both passes, so its stored position stays as it was until it opens
// again.
void drawEyeballs(HandleType window)
{
    setContext(window, state.bkgColor, FillStyleTsolid, LineWidthTthin);
    if (!state.leftEyeBlink)
        circle(window, state.prevLeftEyeballPos, EyeballRadius);
    if (!state.rightEyeBlink)
        circle(window, state.prevRightEyeballPos, EyeballRadius);

    setContext(window, Blue, FillStyleTsolid, LineWidthTthin);
    if (!state.leftEyeBlink) {
        state.prevLeftEyeballPos = DemoEyeballPosition(LeftEye.x, LeftEye.y, state.cursorPos.x, state.cursorPos.y);
        circle(window, state.prevLeftEyeballPos, EyeballRadius);
    }
    if (!state.rightEyeBlink) {
        state.prevRightEyeballPos =
            DemoEyeballPosition(RightEye.x, RightEye.y, state.cursorPos.x, state.cursorPos.y);
        circle(window, state.prevRightEyeballPos, EyeballRadius);
    }
}

void drawEyes(HandleType window)
{
    setContext(window, Black, FillStyleTnone, LineWidthTthin);
    if (!state.leftEyeBlink)
        circle(window, LeftEye, EyeRadius);
    if (!state.rightEyeBlink)
        circle(window, RightEye, EyeRadius);
    if (!state.leftEyeBlink || !state.rightEyeBlink)
        drawEyeballs(window);
    for (const auto &[closed, centre] : {std::pair{state.leftEyeBlink, LeftEye}, std::pair{state.rightEyeBlink, RightEye}}) {
        if (!closed)
            continue;
        // Needed for each closed eye, because drawEyeballs may have left a blue fill behind.
        setContext(window, Black, FillStyleTsolid, LineWidthTthin);
        const LONG radius = EyeRadius, start = UpperHalfStart, end = UpperHalfEnd;
        GuiDrawPies(window, 1, &centre, &radius, &radius, &start, &end);
    }
}

// Fills both discs with the background, which removes outline, eyeball and lid at once. The eyes
// end at y = 580 and the brow arcs start at 640, so the brows need no redrawing.
void clearEyes(HandleType window)
{
    setContext(window, state.bkgColor, FillStyleTsolid, LineWidthTthin);
    circle(window, LeftEye, EyeRadius);
    circle(window, RightEye, EyeRadius);
}

// A window handle as decimal text; 0 for anything else.
HandleType readHandle(const char *text)
{
    if (!text || !*text)
        return HandleTnone;
    char *end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Rejects trailing characters, as in "12x", and anything outside 1 to 32767 before the cast.
    if (errno != 0 || *end != '\0' || value <= 0 || value > 0x7FFF)
        return HandleTnone;
    return static_cast<HandleType>(value);
}

}  // namespace

DEMOEYESSTATE &DemoEyesState() { return state; }
void DemoEyesReset() { state = DEMOEYESSTATE{}; }

// Places the eyeball's centre 45 units from the eye's centre (cx, cy) towards the pointer (mx,
// my). The angle is measured from the vertical, which is why x uses the sine and y the cosine.
GUIPOINTREC DemoEyeballPosition(LONG cx, LONG cy, LONG mx, LONG my)
{
    const double d = EyeballDistance;
    // Level with the eye the quotient has no value: the eyeball takes the fixed angle 1.0,
    // up and to the right, whichever side the pointer is on.
    const double a = my == cy ? 1.0 : std::atan(static_cast<double>(cx - mx) / static_cast<double>(cy - my));
    // For eye (400, 500) and pointer (500, 600), a = atan(1), both offsets are trunc(31.8) = 31
    // and the result is (431, 531). A level pointer also lands here and gives (437, 524).
    if (my >= cy)
        return {cx + static_cast<LONG>(std::trunc(d * std::sin(a))), cy + static_cast<LONG>(std::trunc(d * std::cos(a)))};
    // Below the eye the angle changes sign and y is subtracted: pointer (500, 400) gives (431,
    // 469).
    return {cx + static_cast<LONG>(std::trunc(d * std::sin(-a))), cy - static_cast<LONG>(std::trunc(d * std::cos(-a)))};
}

LONG EyeBallPaintCallback(HandleType window, LONG, LONG, LONG, LONG)
{
    drawBrows(window);
    drawEyes(window);
    return 0;
}

LONG EyeBallMouseCallback(HandleType window, ULONG, LONG x, LONG y, LONG)
{
    // Two of three moves are only counted; the third stores the pointer position and redraws. The
    // cursor code is returned for every move.
    if (++state.moves >= MovesPerRedraw) {
        state.moves = 0;
        state.cursorPos = {x, y};
        drawEyeballs(window);
    }
    return GuiQueryCursorCode("Fly");
}

LONG EyeBallButtonCallback(HandleType window, ULONG, LONG event, LONG, LONG)
{
    if (event == ButtonOneUp)
        state.leftEyeBlink = !state.leftEyeBlink;
    else if (event == ButtonTwoUp)
        state.rightEyeBlink = !state.rightEyeBlink;
    else
        return 0;
    // The discs are wiped first because a lid and an open eye cover different areas. The eyeballs
    // then use the last stored pointer position, not that of the click.
    clearEyes(window);
    drawEyes(window);
    return 0;
}

void *EyeBallRegisterCallbacks(ArgsList args)
{
    const HandleType window = MemListCount(args) >= 1 ? readHandle(args[0]) : HandleTnone;
    if (window == HandleTnone)
        return nullptr;
    if (GuiRegisterCallbacks(window, EyeBallPaintCallback, EyeBallMouseCallback, nullptr, EyeBallButtonCallback,
                             nullptr, nullptr) != RtnOk)
        return nullptr;
    const GUIRECTREC world{0, 0, 1000, 1000};
    GuiSetWorld(window, &world);
    // The background of the window drawn in, whichever object's handler made the call.
    const OBJIDREC self{window, SysClassTwindow, SubClassTnone, HandleTnone};
    // If the property cannot be read, the state keeps its previous background colour.
    LONG color = 0;
    if (VarRetrievePropertyVariable(&self, nullptr, ObjPropTbackgroundcolor, 0, nullptr, DataTlong, &color, 0) ==
        RtnOk)
        state.bkgColor = color;
    return nullptr;
}

void *ZoomFunc(ArgsList args)
{
    if (MemListCount(args) < 2 || !args[1])
        return nullptr;
    const HandleType window = readHandle(args[0]);
    if (window == HandleTnone)
        return nullptr;
    // Works on a copy, so a failed viewport query leaves the stored zoom unchanged.
    double zoom = state.zoom;
    if (std::strcmp(args[1], "IN") == 0)
        zoom *= ZoomStep;
    else if (std::strcmp(args[1], "OUT") == 0)
        zoom /= ZoomStep;
    else
        return nullptr;
    zoom = std::clamp(zoom, ZoomMin, ZoomMax);

    GUIRECTREC viewport{};
    if (GuiQueryViewport(window, &viewport) != RtnOk)
        return nullptr;
    state.zoom = zoom;
    const LONG centreX = (viewport.left + viewport.right) / 2;
    const LONG centreY = (viewport.bottom + viewport.top) / 2;
    // Half the side of the visible square: 500 at zoom 1.0, 333 at 1.5 and 148 at 3.375. Around
    // centre 500, a zoom of 1.5 shows 167 to 833.
    const auto h = static_cast<LONG>(std::trunc(500.0 / zoom));
    const GUIRECTREC zoomed{std::max<LONG>(centreX - h, 0), std::max<LONG>(centreY - h, 0), centreX + h, centreY + h};
    GuiSetViewport(window, &zoomed);
    GuiInvalidateRegion(window, &zoomed, 0);
    return nullptr;
}

// The row of null pointers marks the end of the table and must stay last.
const DEMOCFUNCROW DemoEyeBallCFuncTable[] = {
    {"EyeBallRegisterCallbacks", EyeBallRegisterCallbacks, DataTnone},
    {"ZoomFunc", ZoomFunc, DataTnone},
    {nullptr, nullptr, DataTnone},
};

RtnStatus RegEyeBallCFuncs() { return DemoRegisterCFunctions(DemoEyeBallCFuncTable); }
