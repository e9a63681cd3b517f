// cdm_varr.cpp: the engine's variable arrays (VARR) and its two small utilities.
//
// A VARR is a header allocated on its own and a separate element buffer; every growable
// collection of the engine is one (cursor paths, block caches, space tables, attribute
// values, record-number lists, state nodes). Limits: 32750 elements and 65500 bytes.
//
// Growth (ver_arr, n > 0): nothing while count + n fits; otherwise the step is the larger
// of n and min(32 / elementSize, capacity), so small arrays double until they hold 32
// bytes' worth and then grow by 32 bytes' worth; elements above 32 bytes grow by n.
// Capacity grown is zero-filled, so elements counted without a source read as zero.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "CDM_LOC.h"
#include "MEMPRO.h"

namespace {

constexpr std::int32_t GrowBytes = 32;

bool withinLimits(std::int32_t capacity, std::int32_t elementSize)
{
    return capacity > 0 && capacity <= VarrMaxElements && capacity * elementSize <= VarrMaxBytes;
}

// Re-allocates to newCapacity elements, zero-filling what is new. False: unchanged.
bool resize(VARR *array, std::int32_t newCapacity)
{
    if (!withinLimits(newCapacity, array->elementSize))
        return false;
    std::size_t oldBytes = static_cast<std::size_t>(array->capacity) * array->elementSize;
    std::size_t newBytes = static_cast<std::size_t>(newCapacity) * array->elementSize;
    void *buffer = MemRealloc(array->buffer, newBytes);
    if (!buffer)
        return false;
    if (newBytes > oldBytes)
        std::memset(static_cast<char *>(buffer) + oldBytes, 0, newBytes - oldBytes);
    array->buffer = buffer;
    array->capacity = static_cast<std::int16_t>(newCapacity);
    return true;
}

char *elementAt(VARR *array, std::int32_t index)
{
    return static_cast<char *>(array->buffer) + index * array->elementSize;
}

}  // namespace

VARR *new_vl(std::int16_t elementSize, std::int16_t capacity)
{
    if (capacity <= 0)
        capacity = 1;
    if (elementSize <= 0 || !withinLimits(capacity, elementSize))
        return nullptr;
    auto *array = static_cast<VARR *>(MemCalloc(1, sizeof(VARR)));
    if (!array)
        return nullptr;
    array->buffer = MemCalloc(static_cast<std::size_t>(capacity), static_cast<std::size_t>(elementSize));
    if (!array->buffer) {
        MemFree(array);
        return nullptr;
    }
    array->elementSize = elementSize;
    array->capacity = capacity;
    array->count = 0;
    return array;
}

std::int16_t ver_arr(VARR *array, std::int16_t n)
{
    if (!array)
        return 0;
    if (n == 0)
        return 1;
    if (n < 0) {
        std::int32_t count = array->count + n;
        if (count < 0)
            return 0;
        if (!resize(array, count > 0 ? count : 1))
            return 0;
        array->count = static_cast<std::int16_t>(count);
        return 1;
    }
    std::int32_t needed = static_cast<std::int32_t>(array->count) + n;
    if (needed <= array->capacity)
        return 1;
    std::int32_t byElements = GrowBytes / array->elementSize;
    std::int32_t step = n;
    std::int32_t natural = byElements < array->capacity ? byElements : array->capacity;
    if (natural > step)
        step = natural;
    return resize(array, array->count + step) ? 1 : 0;
}

std::int16_t add_els(VARR *array, std::int16_t n, const void *source)
{
    if (!array)
        return 0;
    return ins_els(array, array->count, n, source);
}

std::int16_t ins_els(VARR *array, std::int16_t index, std::int16_t n, const void *source)
{
    if (!array || n < 0 || index < 0 || index > array->count)
        return 0;
    if (!ver_arr(array, n))
        return 0;
    std::int32_t tail = array->count - index;
    if (tail > 0)
        std::memmove(elementAt(array, index + n), elementAt(array, index),
                     static_cast<std::size_t>(tail) * array->elementSize);
    std::size_t bytes = static_cast<std::size_t>(n) * array->elementSize;
    if (source)
        std::memcpy(elementAt(array, index), source, bytes);
    else
        std::memset(elementAt(array, index), 0, bytes);
    array->count = static_cast<std::int16_t>(array->count + n);
    return 1;
}

void del_els(VARR *array, std::int16_t index, std::int16_t n)
{
    if (!array || n <= 0 || index < 0 || index + n > array->count)
        return;
    std::int32_t tail = array->count - index - n;
    if (tail > 0)
        std::memmove(elementAt(array, index), elementAt(array, index + n),
                     static_cast<std::size_t>(tail) * array->elementSize);
    array->count = static_cast<std::int16_t>(array->count - n);
    std::memset(elementAt(array, array->count), 0, static_cast<std::size_t>(n) * array->elementSize);
}

namespace {

// Moves the element of width W at from to to, shifting those between by one.
template <std::size_t W>
void rotateOne(unsigned char *base, std::int32_t from, std::int32_t to)
{
    unsigned char moved[W];
    std::memcpy(moved, base + from * W, W);
    for (; from < to; ++from)
        std::memcpy(base + from * W, base + (from + 1) * W, W);
    for (; from > to; --from)
        std::memcpy(base + from * W, base + (from - 1) * W, W);
    std::memcpy(base + to * W, moved, W);
}

}  // namespace

void mov_els(VARR *array, std::int16_t from, std::int16_t to, std::int16_t n)
{
    if (!array || from == to || n <= 0 || from < 0 || from + n > array->count || to < 0 ||
        to + n > array->count)
        return;
    // The caches move one pointer or one entry at a time.
    if (n == 1 && array->elementSize == 8) {
        rotateOne<8>(static_cast<unsigned char *>(array->buffer), from, to);
        return;
    }
    if (n == 1 && array->elementSize == 16) {
        rotateOne<16>(static_cast<unsigned char *>(array->buffer), from, to);
        return;
    }
    std::size_t bytes = static_cast<std::size_t>(n) * array->elementSize;
    // Other small moves go through the stack.
    alignas(std::max_align_t) unsigned char local[256];
    void *moved = bytes <= sizeof local ? local : std::malloc(bytes);
    if (!moved)
        return;
    std::memcpy(moved, elementAt(array, from), bytes);
    // Close the gap, then open one at the target within the array so reduced.
    std::size_t width = array->elementSize;
    if (to < from)
        std::memmove(elementAt(array, to + n), elementAt(array, to), (from - to) * width);
    else
        std::memmove(elementAt(array, from), elementAt(array, from + n), (to - from) * width);
    std::memcpy(elementAt(array, to), moved, bytes);
    if (moved != local)
        std::free(moved);
}

void fre_ar(VARR *array)
{
    if (!array)
        return;
    MemFree(array->buffer);
    MemFree(array);
}

void mover(void *destination, const void *source, std::uint16_t length)
{
    if (length)
        std::memmove(destination, source, length);
}

std::int16_t bin_search(const void *key, const void *base, std::int16_t elementSize,
                        std::int16_t count, int (*compare)(const void *key, const void *element),
                        std::int16_t *index)
{
    std::int32_t low = 0;
    std::int32_t high = count;  // the answer lies in [low, high]
    const char *bytes = static_cast<const char *>(base);
    while (low < high) {
        std::int32_t mid = (low + high) / 2;
        int r = compare(key, bytes + mid * elementSize);
        if (r == 0) {
            *index = static_cast<std::int16_t>(mid);
            return 1;
        }
        if (r < 0)
            high = mid;
        else
            low = mid + 1;
    }
    *index = static_cast<std::int16_t>(low);
    return 0;
}
