// MDLINIT.cpp: models: the framework names them but gives them no behaviour, so there is nothing to start or stop.
#include "MDLPRO.h"

RtnStatus MdlInitialize() { return RtnOk; }

RtnStatus MdlTerminate() { return RtnOk; }
