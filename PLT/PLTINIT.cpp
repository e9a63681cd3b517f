// PLTINIT.cpp: plots: the framework names them but gives them no behaviour, so there is nothing to start or stop.
#include "PLTPRO.h"

RtnStatus PltInitialize() { return RtnOk; }

RtnStatus PltTerminate() { return RtnOk; }
