// RES_PRO.h: the resource store's prototypes.
#pragma once
#include "TOLMO.h"
