// ACTINIT.cpp: the action module's start and stop (nothing to set up yet).
#include "ACTPRO.h"

RtnStatus ActInitialize() { return RtnOk; }

RtnStatus ActTerminate() { return RtnOk; }
