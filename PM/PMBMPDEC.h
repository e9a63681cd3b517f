// PMBMPDEC.h: the reader of bitmap files (the OS/2 bitmap format, also what Windows
// writes): single bitmaps and bitmap arrays, old (12-byte) and new (16 to 64 bytes, or a
// longer header of which the first 64 bytes count) info headers, 1, 4, 8 and 24 bits per
// pixel, uncompressed or run-length encoded (RLE8, RLE4).
//
// Everything in a file is outside input: every offset, length, size and index is checked
// against the file before it is used, bitmap array chains are walked a bounded number of
// steps, and a file that does not hold what its headers say is refused. No Qt here, so
// the fuzz target can take the reader alone.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "TOLMO.h"

// The largest bitmap read: each side and the number of pixels (8,388,608: a 3840 x 2160
// screen fits, and its image holds 32 MiB). A few bytes of run-length code can declare any
// size, so the declared size is what is limited.
inline constexpr std::int64_t PmBmpMaxSide = 32768;
inline constexpr std::int64_t PmBmpMaxPixels = std::int64_t{1} << 23;

struct PMBITMAPDATA {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t planes = 0;
    std::int32_t bitsPerPixel = 0;
    // 0xFFRRGGBB, rows from the top one down (the file stores them bottom-up).
    std::vector<std::uint32_t> pixels;
};

// Decodes the bitmap of a whole file. In a bitmap array the first member after the first
// whose display size is the screen's is taken, else the first member. Colour icons and
// colour pointers ("CI", "CP") and anything that is not a bitmap are refused. 0, or -1
// with out cleared.
RtnStatus PMDecodeBitmapFile(std::span<const std::uint8_t> file, std::int32_t screenWidth,
                             std::int32_t screenHeight, PMBITMAPDATA *out);
