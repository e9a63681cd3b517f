// DEMOCOLR.h: the colour demo's palette, cells and button callback.
//
// The palette is drawn by the window's resources; the host only keeps the GUI variables
// those resources show ("defColor%(n)", "rgbRed%", "rgbGreen%", "rgbBlue%") and maps
// clicks in the window's world (0, 0)-(325, 124) to the cells under them.
#pragma once
#include "TOLMO.h"

inline constexpr int DemoColorBases = 8;
inline constexpr int DemoColorShades = 35;  // 5 columns of 7 entries, n = 7 * column + entry
inline constexpr int DemoColorCells = DemoColorBases + DemoColorShades;

extern const LONG DemoColorPalette[DemoColorBases][DemoColorShades];
extern const LONG DemoColorBase[DemoColorBases];

// The first cell holding (x, y), bounds included: 0-7 a base cell, 8 + n shade n; -1 none.
int DemoColorCellAt(LONG x, LONG y);

// Stores the 35 shades of base k (0 for a k outside 0-7) and the base's components.
void DemoSetDefColors(LONG k);

// Button callback of the colour window: handles the first button going up over a cell.
LONG ColorWinButtonCallBack(HandleType window, ULONG flags, LONG event, LONG x, LONG y);

void *RegInitColorWin(ArgsList args);
void *RegSetDefColors(ArgsList args);
void *RegMakeRGBFromColor(ArgsList args);
void *RegMakeColorFromRGB(ArgsList args);
