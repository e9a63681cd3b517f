// MDLPRO.h: models: named by the framework, with no behaviour of their own.
#pragma once
#include "TOLMO.h"

RtnStatus MdlInitialize();
RtnStatus MdlTerminate();
