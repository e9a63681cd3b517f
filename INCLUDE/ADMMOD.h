// ADMMOD.h: the headers that declare the start and stop functions of every framework
// module, for the administration's module table. Each returns 0, or -1 when it fails.
#pragma once
#include "ACTPRO.h"
#include "DBGPRO.h"
#include "DLGPRO.h"
#include "GUIPRO.h"
#include "MDLPRO.h"
#include "MEMPRO.h"
#include "MNUPRO.h"
#include "PLTPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"
#include "WNDPRO.h"
