// TOLMORES.h: the host program's own icons and mouse pointers.
//
// Icon and pointer records (ICONREC, CURSORREC) name their image; the host program maps
// the names to numbered images that it carries, and the presentation layer reads both
// tables to show a window's icon or a named pointer:
//
//   "DemoIcon" --TolmoResTranTable--> id 1 --TolmoResImageTable--> 16 x 16 XPM image
//
// The host defines both tables. Programs without images of their own (tools, tests)
// define neither: the declarations are weak, so such a program links and the tables'
// addresses are null there, which the lookups below treat as empty tables.
#pragma once
#include <cstring>

#include "TOLMO.h"

// One name of TolmoResTranTable; the table ends with the empty name and id -1.
struct TOLMORESTRANREC {
    const char *name;
    SHORT id;
};
inline constexpr SHORT TolmoResEndId = -1;

// What an image is for.
inline constexpr SHORT TolmoResIcon = 1;     // a window icon
inline constexpr SHORT TolmoResPointer = 2;  // a mouse pointer, with its hot spot

// One image of TolmoResImageTable; the table ends with id -1. The image is XPM text (the
// lines of an XPM file as a C array), the hot spot in pixels from the top-left corner.
struct TOLMORESIMAGEREC {
    SHORT id;
    SHORT kind;
    const char *const *xpm;
    SHORT hotX, hotY;
};

extern const TOLMORESTRANREC TolmoResTranTable[] __attribute__((weak));
extern const TOLMORESIMAGEREC TolmoResImageTable[] __attribute__((weak));

// The id of a name (compared exactly), or -1 for a null name, a name not in the table,
// or a program without the table.
inline SHORT TolmoResFindId(const char *name)
{
    if (!name || !TolmoResTranTable)
        return TolmoResEndId;
    for (const TOLMORESTRANREC *row = TolmoResTranTable; row->id != TolmoResEndId && row->name && *row->name; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row->id;
    return TolmoResEndId;
}

// The image of an id, or null.
inline const TOLMORESIMAGEREC *TolmoResFindImage(SHORT id)
{
    if (id == TolmoResEndId || !TolmoResImageTable)
        return nullptr;
    for (const TOLMORESIMAGEREC *row = TolmoResImageTable; row->id != TolmoResEndId; ++row)
        if (row->id == id)
            return row;
    return nullptr;
}
