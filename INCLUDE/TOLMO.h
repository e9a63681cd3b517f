// TOLMO.h: the framework's shared types.
//
// Widths follow the platform rules: the framework's "short" is int16_t, its "long" is
// int32_t (never the 64-bit C long), pointers are native. Enumerations with name tables
// come from TOLMOENM.h, the resource records from TOLMOREC.h.
#pragma once

#include <cstddef>
#include <cstdint>

// Result of most framework functions.
using RtnStatus = std::int16_t;
inline constexpr RtnStatus RtnOk = 0;
inline constexpr RtnStatus RtnError = -1;

// Index and element size of memory lists.
using MemIndex = std::int16_t;
using MemSize = std::uint16_t;

// An owned, zero-terminated UTF-8 text; null is "no text".
using String = char *;
// A value string held in a resource (literal, special name, GUI variable or constant).
using ValuePtr = char *;
// A memory list of String: arguments of actions, messages and C functions.
using ArgsList = String *;

using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;

// Value type codes; memory lists are typed with the same numbers (plus 9 and 10).
enum DataType : std::int16_t {
    DataTnone = 0,
    DataTstring = 1,     // String*
    DataTshort = 2,      // int16_t
    DataTlong = 4,       // int32_t
    DataTfloat = 5,      // float
    DataTdouble = 6,     // double
    DataTchar = 7,       // one byte, read unsigned
    DataTrecord = 9,     // memory lists only: a record of a given size
    DataTpointer = 10,   // memory lists only: an owned allocated block
    DataTchararray = 11  // inline text in a buffer of a given length
};

#include "TOLMOENM.h"
#include "TOLMOREC.h"
