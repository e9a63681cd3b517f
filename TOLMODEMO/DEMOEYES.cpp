// DEMOEYES.cpp: the eyes demo's C functions.
//
// The eyes window ("EyeBallRegisterCallbacks", "ZoomFunc") is not built yet, so its table
// is empty and RegEyeBallCFuncs registers nothing; the demo's start-up calls it already,
// in its place.
#include "TOLMODEMO.h"

const DEMOCFUNCROW DemoEyeBallCFuncTable[] = {
    {nullptr, nullptr, DataTnone},
};

RtnStatus RegEyeBallCFuncs() { return DemoRegisterCFunctions(DemoEyeBallCFuncTable); }
