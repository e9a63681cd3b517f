// TOLMODEMO.h: the demo program's own functions, variable and images.
//
// The demo registers its C functions from tables (DEMOCFUNCROW) and the C variable
// "Value"; the colour and eyes demos register theirs through RegColorCFuncs and
// RegEyeBallCFuncs. Everything the user sees comes from the resource databases "DBRED"
// and "DBDEMO" beside the program.
#pragma once
#include "TOLMO.h"

// One registered C function of the demo; a table ends with a null name.
struct DEMOCFUNCROW {
    const char *name;
    RegCFunc function;
    DataType type;
};

// Registers every row of a table (ActRegisterCFunction); 0.
RtnStatus DemoRegisterCFunctions(const DEMOCFUNCROW *table);

// ---- Start-up and shut-down ---------------------------------------------------------------
// The program's steps around its message loop, in this order, after AdmInitialize and
// before AdmTerminate. Tests that drive the program in-process run the same steps.

// The demo's front window and the program's base window.
inline constexpr const char *DemoBaseWindow = "DemoBase";

// Starts the resource editor and registers its C functions and variables, then the demo's
// (DemoCFuncTable, "Value") and the colour and eyes demos'.
void DemoRegister();
// Loads the editor's main group and the demo's group, checks that the windows the start
// needs are there, and opens "DemoBase"; its handle, or 0 when a group could not be
// loaded, a needed window is missing (reported, naming the database) or the window was not
// opened.
HandleType DemoOpenBase();
// The program's error hook notes each report here, so that a group that fails to load
// without a report naming its database is reported, with the database's name.
void DemoNoteError(const char *text);
// Frees the editor's groups (when DemoOpenBase loaded them) and stops the editor.
void DemoShutdown();

// ---- "Invert" and "Value" -----------------------------------------------------------------

// The C variable "Value": one double, where "Invert" leaves its result.
extern double Value;
inline constexpr const char *DemoValueName = "Value";

// "Invert" [x]: with exactly one argument that reads as a finite, non-zero decimal number,
// stores 1 / x in Value and returns the address of Value. Anything else (no list, another
// number of arguments, text that is not a number, zero, a result that is not finite)
// returns null, which gives no value, and leaves Value as it was.
void *Invert(ArgsList args);

// The demo's own functions: "Invert" (data type double).
extern const DEMOCFUNCROW DemoCFuncTable[];

// ---- The colour and eyes demos ------------------------------------------------------------
// Each registers the C functions its windows call (DEMOCOLR.h, DEMOEYES.h).
extern const DEMOCFUNCROW DemoColorCFuncTable[];
extern const DEMOCFUNCROW DemoEyeBallCFuncTable[];
RtnStatus RegColorCFuncs();
RtnStatus RegEyeBallCFuncs();
