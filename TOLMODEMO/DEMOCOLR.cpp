// DEMOCOLR.cpp: the colour demo's C functions.
//
// The colour picker's window ("InitColorWin", "SetDefColors", "MakeRGBFromColor",
// "MakeColorFromRGB") is not built yet, so its table is empty and RegColorCFuncs
// registers nothing; the demo's start-up calls it already, in its place.
#include "TOLMODEMO.h"

const DEMOCFUNCROW DemoColorCFuncTable[] = {
    {nullptr, nullptr, DataTnone},
};

RtnStatus RegColorCFuncs() { return DemoRegisterCFunctions(DemoColorCFuncTable); }
