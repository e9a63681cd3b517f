// DEMORES.cpp: the demo's icons and mouse pointer, and the table of their names.
//
// Ids 1 to 5 are 16 x 16 colour icons (1 is the demo's window icon), id 6 the mouse
// pointer that every named pointer of the table uses. The images are XPM text in
// icons/, kept as source.
#include "TOLMORES.h"

#include "icons/color.xpm"
#include "icons/demo.xpm"
#include "icons/editor.xpm"
#include "icons/eyes.xpm"
#include "icons/fly.xpm"
#include "icons/monitor.xpm"

namespace {

constexpr SHORT DemoIconId = 1;
constexpr SHORT ColorIconId = 2;
constexpr SHORT EyesIconId = 3;
constexpr SHORT EditorIconId = 4;
constexpr SHORT MonitorIconId = 5;
constexpr SHORT PointerId = 6;

// The fly's head.
constexpr SHORT PointerHotX = 7;
constexpr SHORT PointerHotY = 2;

}  // namespace

const TOLMORESTRANREC TolmoResTranTable[] = {
    {"DemoIcon", DemoIconId},    {"Maintenance", PointerId}, {"Accounting", PointerId},
    {"HumanResources", PointerId}, {"Engineering", PointerId}, {"Elevator", PointerId},
    {"GraphArts", PointerId},    {"Fly", PointerId},         {"", TolmoResEndId},
};

const TOLMORESIMAGEREC TolmoResImageTable[] = {
    {DemoIconId, TolmoResIcon, demo_xpm, 0, 0},
    {ColorIconId, TolmoResIcon, color_xpm, 0, 0},
    {EyesIconId, TolmoResIcon, eyes_xpm, 0, 0},
    {EditorIconId, TolmoResIcon, editor_xpm, 0, 0},
    {MonitorIconId, TolmoResIcon, monitor_xpm, 0, 0},
    {PointerId, TolmoResPointer, fly_xpm, PointerHotX, PointerHotY},
    {TolmoResEndId, 0, nullptr, 0, 0},
};
