// DLGPRO.h: dialog and dialog item routing, behaviour and updates.
#pragma once
#include "TOLMO.h"

RtnStatus DlgInitialize();
RtnStatus DlgTerminate();
