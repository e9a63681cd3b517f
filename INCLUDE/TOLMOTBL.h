// TOLMOTBL.h: the name tables of every enumeration and flag set.
#pragma once
#include "TOLMO.h"
