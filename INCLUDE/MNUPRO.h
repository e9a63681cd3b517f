// MNUPRO.h: menu and menu item routing, behaviour and updates.
#pragma once
#include "TOLMO.h"

RtnStatus MnuInitialize();
RtnStatus MnuTerminate();
