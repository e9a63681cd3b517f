// DBG_LOC.h: what the debug monitor's files share.
#pragma once
#include "TOLMO.h"

// The name-suppression level, process-wide, 2 from program start; also the C variable
// "__snpLevel", through which anything may be written into it. Kept across
// DbgInitialize/DbgTerminate.
extern SHORT dbgSuppressionLevel;
