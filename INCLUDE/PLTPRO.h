// PLTPRO.h: plots: named by the framework, with no behaviour of their own.
#pragma once
#include "TOLMO.h"

RtnStatus PltInitialize();
RtnStatus PltTerminate();
