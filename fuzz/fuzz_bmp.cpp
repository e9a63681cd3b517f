// Bitmap files are outside input: whatever a file holds, the reader either refuses it or
// hands back a bitmap whose pixels fill exactly its stated size.
#include <cstdint>
#include <span>

#include "PMBMPDEC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first two bytes choose the screen that an array's member is picked for.
    const std::int32_t screen = size >= 2 ? (data[0] | data[1] << 8) : 0;
    PMBITMAPDATA bitmap;
    if (PMDecodeBitmapFile(std::span(data, size), screen, screen / 2, &bitmap) != RtnOk) {
        if (bitmap.width != 0 || !bitmap.pixels.empty())
            __builtin_trap();
        return 0;
    }
    if (bitmap.width < 1 || bitmap.height < 1 || bitmap.width > PmBmpMaxSide || bitmap.height > PmBmpMaxSide ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
        __builtin_trap();
    for (std::uint32_t pixel : bitmap.pixels)
        if ((pixel >> 24) != 0xFF)
            __builtin_trap();
    return 0;
}
