// TOLMOENM.h: enumerations and flag sets that have name tables (see TOLMOTBL.h).
#pragma once
