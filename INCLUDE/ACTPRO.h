// ACTPRO.h: actions: action execution, the C-function registry and named timers.
#pragma once
#include "TOLMO.h"

RtnStatus ActInitialize();
RtnStatus ActTerminate();

// ---- Action error code ---------------------------------------------------------------------
// Cleared by the default action handler before every action it performs and set to 1 when
// the action fails; also read through the special value "^Error$".

// Copies the code when code is not null; 0.
RtnStatus ActQueryError(SHORT *code);
// Stores the code; 0.
RtnStatus ActSetError(SHORT code);
