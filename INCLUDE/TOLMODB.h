// TOLMODB.h: the database interfaces (keyed record store bt..., user databases Db...).
#pragma once
#include "TOLMO.h"
