// ACTINIT.cpp: the action module's start and stop.
//
// The registries, the timer list and the channel exist from their first use; stopping
// frees them all. By then the presentation layer has stopped (it starts after this module
// and stops before it), so no presentation-layer timer is stopped here.
#include "ACTPRO.h"
#include "ACT_LOC.h"
#include "SYSPRO.h"

RtnStatus ActInitialize() { return ActSetError(0); }

RtnStatus ActTerminate()
{
    actCloseChannel();
    actFreeTimers();
    actFreeCFunctions();
    SysReapProcesses();
    return ActSetError(0);
}
