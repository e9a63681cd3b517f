// TOLMOPRO.h: the prototypes of every component, gathered for host programs.
#pragma once
#include "TOLMO.h"
#include "MEMPRO.h"
#include "SYSPRO.h"
#include "ADMPRO.h"
