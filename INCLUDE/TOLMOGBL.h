// TOLMOGBL.h: process-wide globals shared between components.
#pragma once
#include "TOLMO.h"
