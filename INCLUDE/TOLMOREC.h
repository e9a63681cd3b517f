// TOLMOREC.h: the in-memory resource records (windows, dialogs, items, menus,
// event handlers, actions, expressions, variable references, message targets).
#pragma once
