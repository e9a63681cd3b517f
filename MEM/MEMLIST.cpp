// MEMLIST.cpp: memory lists, the one container of the system.
//
// A list is one block: MEMLISTHDR (8 bytes), then the elements; callers hold a pointer to
// element 0. Invariants: count <= capacity; count <= 32000; the nominal block size (the
// growth rule's, with pointer elements counted at 4 bytes) <= 64000; the type is one of
// 1, 2, 4, 5, 6, 7, 9, 10, 11. planFor is the one place that applies the growth rule and
// the byte limit; MemListInsert alone applies the entry limit.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "MEMPRO.h"

namespace {

constexpr long HeaderSize = sizeof(MEMLISTHDR);
constexpr long FirstBlockSize = 20;
// Pointer elements count at their 32-bit width against the byte limit and in the growth
// rule, so that capacities and limits do not halve on a 64-bit platform.
constexpr long NominalPointerSize = 4;
// A failure status: a tool that passes a limit must not look as if it succeeded.
constexpr int LimitExit = EXIT_FAILURE;
constexpr const char *TooLargeMessage = "A list required a too large a size";
constexpr const char *TooManyMessage = "A list required too many entries";

[[noreturn]] void limitFailure(const char *message)
{
    std::fputs(message, stderr);
    std::fflush(stderr);
    std::exit(LimitExit);
}

bool ownsElements(std::int16_t type) { return type == DataTstring || type == DataTpointer; }

// Element size of a type, or 0 for a type that lists do not take.
MemSize elementSize(std::int16_t type, MemSize given)
{
    switch (type) {
    case DataTstring:
    case DataTpointer: return sizeof(void *);
    case DataTshort: return sizeof(std::int16_t);
    case DataTlong: return sizeof(std::int32_t);
    case DataTfloat: return sizeof(float);
    case DataTdouble: return sizeof(double);
    case DataTchar: return 1;
    case DataTrecord:
    case DataTchararray: return given;
    default: return 0;
    }
}

long nominalSize(const MEMLISTHDR *hdr)
{
    return ownsElements(hdr->type) ? NominalPointerSize : hdr->elemSize;
}

// The growth rule: from 20 bytes, add half until the need is met; at most 64000.
long blockSizeFor(long need)
{
    long size = FirstBlockSize;
    while (size < need)
        size += size / 2;
    return std::min(size, MemListMaxBytes);
}

struct BlockPlan {
    std::size_t bytes;        // real bytes to allocate, header included
    std::uint16_t capacity;
};

// Room for count elements, or the process ends when that passes the byte limit.
BlockPlan planFor(long nominal, MemSize elemSize, MemIndex count)
{
    long need = nominal * std::max<long>(count, 0) + HeaderSize;
    if (need > MemListMaxBytes)
        limitFailure(TooLargeMessage);
    long block = blockSizeFor(need);
    long capacity = (block - HeaderSize) / nominal;
    long real = std::max(block, HeaderSize + capacity * static_cast<long>(elemSize));
    return {static_cast<std::size_t>(real), static_cast<std::uint16_t>(capacity)};
}

[[maybe_unused]] bool listIsSound(const MEMLISTHDR *hdr)
{
    return hdr->count >= 0 && hdr->count <= hdr->capacity && hdr->count <= MemListMaxEntries &&
           elementSize(hdr->type, hdr->elemSize) == hdr->elemSize && hdr->elemSize > 0 &&
           HeaderSize + nominalSize(hdr) * hdr->capacity <= MemListMaxBytes;
}

char *elementAt(void *list, long index)
{
    return static_cast<char *>(list) + index * MemListHeader(list)->elemSize;
}

// Makes room for count elements; returns the list, which may have moved.
void *growTo(void *list, MemIndex count)
{
    MEMLISTHDR *hdr = MemListHeader(list);
    if (count <= hdr->capacity)
        return list;
    BlockPlan plan = planFor(nominalSize(hdr), hdr->elemSize, count);
    hdr = static_cast<MEMLISTHDR *>(MemRealloc(hdr, plan.bytes));
    hdr->capacity = plan.capacity;
    return hdr + 1;
}

void freeElements(void *list, MemIndex first, MemIndex last)
{
    if (!ownsElements(MemListHeader(list)->type))
        return;
    void **elements = static_cast<void **>(list);
    for (long i = first; i <= last; ++i)
        MemFree(elements[i]);
}

bool rangeIsValid(const void *list, MemIndex first, MemIndex last)
{
    MemIndex count = MemListCount(list);
    return list && first >= 0 && first <= last && last < count;
}

// ---- Keys of the searches ----------------------------------------------------------------

// Byte-wise order of two texts of known lengths (bytes compared unsigned).
int compareBytes(const char *a, std::size_t aLength, const char *b, std::size_t bLength)
{
    int order = std::memcmp(a, b, std::min(aLength, bLength));
    if (order != 0)
        return order;
    return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
}

template <class T>
int compareNumbers(T key, T field)
{
    // For floats an unordered pair (a NaN) counts as equal.
    return key < field ? -1 : field < key ? 1 : 0;
}

template <class T>
T readField(const char *field)
{
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// Bytes of the key field of a key type, or 0 for a key type the searches do not take.
std::size_t keyFieldSize(std::int16_t keyType)
{
    switch (keyType) {
    case DataTstring: return sizeof(char *);
    case DataTchararray: return 1;
    case DataTshort: return sizeof(std::int16_t);
    case DataTlong: return sizeof(std::int32_t);
    case DataTfloat: return sizeof(float);
    case DataTdouble: return sizeof(double);
    case DataTchar: return 1;
    default: return 0;
    }
}

// A numeric key: the key read once, compared with each element's field.
template <class T>
auto numberComparer(const void *key, MemSize offset)
{
    T k = readField<T>(static_cast<const char *>(key));
    return [k, offset](const char *element) { return compareNumbers(k, readField<T>(element + offset)); };
}

// Calls search with the comparison of the key type (key order against one element), or
// returns false when the list, key type, offset or key is unusable (a key field that
// would reach past the element counts as unusable).
template <class Search>
bool withComparer(const void *list, std::int16_t keyType, MemSize offset, const void *key, Search &&search)
{
    if (!list || !key)
        return false;
    std::size_t fieldSize = keyFieldSize(keyType);
    MemSize elemSize = MemListHeader(list)->elemSize;
    if (fieldSize == 0 || offset + fieldSize > elemSize)
        return false;
    switch (keyType) {
    case DataTstring: {
        const char *text = *static_cast<const char *const *>(key);
        std::string_view k = text ? text : "";
        search([k, offset](const char *element) {
            const char *field = readField<const char *>(element + offset);
            return compareBytes(k.data(), k.size(), field ? field : "", field ? std::strlen(field) : 0);
        });
        return true;
    }
    case DataTchararray: {
        std::string_view k = static_cast<const char *>(key);
        std::size_t room = elemSize - offset;
        search([k, offset, room](const char *element) {
            const char *field = element + offset;
            return compareBytes(k.data(), k.size(), field, strnlen(field, room));
        });
        return true;
    }
    case DataTshort: search(numberComparer<std::int16_t>(key, offset)); return true;
    case DataTlong: search(numberComparer<std::int32_t>(key, offset)); return true;
    case DataTfloat: search(numberComparer<float>(key, offset)); return true;
    case DataTdouble: search(numberComparer<double>(key, offset)); return true;
    case DataTchar: search(numberComparer<unsigned char>(key, offset)); return true;
    }
    return false;
}

void setIndex(MemIndex *index, long value)
{
    if (index)
        *index = static_cast<MemIndex>(value);
}

}  // namespace

// ---- Lists -----------------------------------------------------------------------------

void *MemListMalloc(std::int16_t type, MemIndex count, MemSize size)
{
    MemSize elemSize = elementSize(type, size);
    if (elemSize == 0)
        return nullptr;
    long nominal = ownsElements(type) ? NominalPointerSize : elemSize;
    BlockPlan plan = planFor(nominal, elemSize, count);
    auto *hdr = static_cast<MEMLISTHDR *>(MemMalloc(plan.bytes));
    *hdr = {plan.capacity, 0, elemSize, type};
    return hdr + 1;
}

void *MemListRealloc(void *list, MemIndex count)
{
    return list ? growTo(list, count) : nullptr;
}

void MemListFree(void *list)
{
    if (list)
        MemFree(MemListHeader(list));
}

void MemListFreeFree(void *list)
{
    if (!list)
        return;
    freeElements(list, 0, MemListCount(list) - 1);
    MemListFree(list);
}

MemIndex MemListInsert(void *listAddr, MemIndex index, const void *element)
{
    void **address = static_cast<void **>(listAddr);
    if (!address || !*address || !element)
        return 0;
    void *list = *address;
    MEMLISTHDR *old = MemListHeader(list);
    MemIndex oldCount = old->count;
    if (oldCount + 1 > MemListMaxEntries)
        limitFailure(TooManyMessage);
    // An element taken from this very list would move with it or be shifted over: copy
    // it out first.
    alignas(8) char local[64];
    char *copied = nullptr;
    const char *from = static_cast<const char *>(element);
    const char *begin = static_cast<const char *>(list);
    const char *end = begin + std::size_t{old->capacity} * old->elemSize;
    if (std::less_equal<>()(begin, from) && std::less<>()(from, end)) {
        copied = old->elemSize <= sizeof local ? local : static_cast<char *>(MemMalloc(old->elemSize));
        std::size_t inBlock = std::min<std::size_t>(old->elemSize, static_cast<std::size_t>(end - from));
        std::memcpy(copied, from, inBlock);
        std::memset(copied + inBlock, 0, old->elemSize - inBlock);
        element = copied;
    }
    list = growTo(list, static_cast<MemIndex>(oldCount + 1));
    MEMLISTHDR *hdr = MemListHeader(list);
    assert(listIsSound(hdr));
    index = std::clamp<MemIndex>(index, 0, oldCount);
    char *slot = elementAt(list, index);
    std::memmove(slot + hdr->elemSize, slot, static_cast<std::size_t>(oldCount - index) * hdr->elemSize);
    if (hdr->type == DataTchararray) {
        std::strncpy(slot, static_cast<const char *>(element), hdr->elemSize);
        slot[hdr->elemSize - 1] = '\0';
    } else {
        std::memcpy(slot, element, hdr->elemSize);
    }
    hdr->count = static_cast<MemIndex>(oldCount + 1);
    if (copied != local)
        MemFree(copied);
    *address = list;
    return index;
}

void MemListDelete(void *list, MemIndex index)
{
    MemListDeleteRange(list, index, index);
}

void MemListDeleteFree(void *list, MemIndex index)
{
    MemListDeleteRangeFree(list, index, index);
}

void MemListDeleteRange(void *list, MemIndex first, MemIndex last)
{
    // Not clamped: a range that reaches past the count is ignored as a whole.
    if (!rangeIsValid(list, first, last))
        return;
    MEMLISTHDR *hdr = MemListHeader(list);
    long removed = last - first + 1;
    std::memmove(elementAt(list, first), elementAt(list, last + 1),
                 static_cast<std::size_t>(hdr->count - last - 1) * hdr->elemSize);
    hdr->count = static_cast<MemIndex>(hdr->count - removed);
}

void MemListDeleteRangeFree(void *list, MemIndex first, MemIndex last)
{
    if (!rangeIsValid(list, first, last))
        return;
    freeElements(list, first, last);
    MemListDeleteRange(list, first, last);
}

// ---- Searches ------------------------------------------------------------------------------

void *MemListBFind(const void *list, std::int16_t keyType, MemSize offset, const void *key, MemIndex *index)
{
    char *found = nullptr;
    long at = 0;
    withComparer(list, keyType, offset, key, [&](auto compare) {
        char *elements = const_cast<char *>(static_cast<const char *>(list));
        const MEMLISTHDR *hdr = MemListHeader(list);
        auto halve = [&](auto byteOffset) {
            std::size_t low = 0, high = static_cast<std::size_t>(hdr->count);
            while (low < high) {
                std::size_t middle = (low + high) / 2;
                char *element = elements + byteOffset(middle);
                int order = compare(element);
                if (order == 0) {
                    found = element;
                    at = static_cast<long>(middle);
                    return;
                }
                if (order < 0)
                    high = middle;
                else
                    low = middle + 1;
            }
            at = static_cast<long>(high);
        };
        // A shift instead of a multiply on the probe's path when the size allows.
        std::size_t size = hdr->elemSize;
        if ((size & (size - 1)) == 0) {
            int shift = std::countr_zero(size);
            halve([shift](std::size_t i) { return i << shift; });
        } else {
            halve([size](std::size_t i) { return i * size; });
        }
    });
    setIndex(index, at);
    return found;
}

void *MemListLFind(const void *list, std::int16_t keyType, MemSize offset, const void *key, MemIndex *index)
{
    char *found = nullptr;
    long at = 0;
    withComparer(list, keyType, offset, key, [&](auto compare) {
        char *elements = const_cast<char *>(static_cast<const char *>(list));
        const MEMLISTHDR *hdr = MemListHeader(list);
        for (at = 0; at < hdr->count; ++at) {
            char *element = elements + at * hdr->elemSize;
            if (compare(element) == 0) {
                found = element;
                return;
            }
        }
    });
    setIndex(index, at);
    return found;
}

void *MemListFindName(const void *list, const char *name, MemIndex *index)
{
    return MemListBFind(list, DataTstring, 0, &name, index);
}
