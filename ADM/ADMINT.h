// ADMINT.h: the administration's own links between its files.
#pragma once
#include "TOLMO.h"

// Create the three stacks with their zero entries and the colour table (all default);
// -1 when it cannot, leaving none of them.
RtnStatus admCreateContexts();
// Free the colour table and the stacks; harmless when they do not exist.
void admFreeContexts();
