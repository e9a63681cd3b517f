// MEMPRO.h: memory lists, allocation with the emergency reserve, and typed values.
//
// Ownership: every list and text handed out is the caller's; NULL_CHARARRAY is shared
// and never freed (compare before freeing a text that may be it).
#pragma once
#include "TOLMO.h"

// ---- Memory lists ------------------------------------------------------------------
// A list is one block: MEMLISTHDR, then the elements. It is handed around as a pointer to
// element 0; the header sits immediately before it. Insertion may move the list, so it
// takes the list's address.
//
// Limits: 32000 elements and 64000 bytes per block. Pointer elements (types 1 and 10) are
// counted at a nominal 4 bytes against the byte limit and in the growth rule, so their
// capacities and the 15998-element limit are those of the 32-bit original; the block
// itself is allocated at the real width. Passing a limit writes a message to standard
// error and ends the process with exit code 0.
struct MEMLISTHDR {
    std::uint16_t capacity; // elements that fit in the current block (up to 63992 for chars,
                            // so unsigned: a signed field would go negative)
    MemIndex count;         // elements in use
    MemSize elemSize;       // bytes per element
    std::int16_t type;      // element type (DataType codes, 9 record, 10 owned pointer)
};
static_assert(sizeof(MEMLISTHDR) == 8, "element 0 must stay 8-aligned");

inline constexpr MemIndex MemListMaxEntries = 32000;  // also "append" as an insertion index
inline constexpr long MemListMaxBytes = 64000;

inline MEMLISTHDR *MemListHeader(const void *list)
{
    return list ? reinterpret_cast<MEMLISTHDR *>(const_cast<char *>(static_cast<const char *>(list)) - sizeof(MEMLISTHDR)) : nullptr;
}
// Number of elements; 0 for no list.
inline MemIndex MemListCount(const void *list) { return list ? MemListHeader(list)->count : 0; }

// A new empty list with room for count elements (size used only for types 9 and 11);
// null for an unknown type or a size of 0. Owned by the caller.
void *MemListMalloc(std::int16_t type, MemIndex count, MemSize size);
void *MemListRealloc(void *list, MemIndex count);
void MemListFree(void *list);
void MemListFreeFree(void *list);
// Inserts a copy of *element at index (past the count, or MemListMaxEntries, appends; a
// negative index counts as 0) and returns where it went; 0 and nothing done when the
// address, the list or the element is null. listAddr is the address of the list pointer.
MemIndex MemListInsert(void *listAddr, MemIndex index, const void *element);
void MemListDelete(void *list, MemIndex index);
void MemListDeleteFree(void *list, MemIndex index);
void MemListDeleteRange(void *list, MemIndex first, MemIndex last);
void MemListDeleteRangeFree(void *list, MemIndex first, MemIndex last);
// Searches by a key field at byte offset of each element (key types 1, 11, 2, 4, 5, 6, 7);
// the found element or null, *index (if given) its index or, for BFind, the insertion point.
void *MemListBFind(const void *list, std::int16_t keyType, MemSize offset, const void *key, MemIndex *index);
void *MemListLFind(const void *list, std::int16_t keyType, MemSize offset, const void *key, MemIndex *index);
void *MemListFindName(const void *list, const char *name, MemIndex *index);

// ---- Allocation ----------------------------------------------------------------------
// MemMalloc, MemCalloc and MemRealloc never return null: the first failure gives back the
// 64000-byte reserve taken by MemInitialize, warns through AdmTolmoError (severity 1) and
// retries once; a failure after that ends the process with exit code -1. A request for 0
// bytes gets a block. MemFree ignores null and NULL_CHARARRAY; MemRealloc of
// NULL_CHARARRAY gives a new block. Tests make allocations fail through MEM/MemAllocHook.h.
extern char NULL_CHARARRAY[1];

RtnStatus MemInitialize();
RtnStatus MemTerminate();
RtnStatus MemAllocInitialize();
RtnStatus MemAllocTerminate();
void *MemMalloc(std::size_t size);
void *MemCalloc(std::size_t count, std::size_t size);
void *MemRealloc(void *block, std::size_t size);
void MemFree(void *block);
// A new String holding a copy of text (null stays null).
String MemStrDup(const char *text);

// ---- Typed values --------------------------------------------------------------------
// A typed value is a DataType code and a pointer to the value (type 1: to the String).
// Results are 0 or -1; on failure the destination holds its type's empty value. Texts
// handed out are the caller's and may be NULL_CHARARRAY (an empty text without a format).
// A format is literal text, "%%" and at most one conversion of the letters
// "ouxXdifeEgGcs" with flags "-+ #0", width and precision digits (at most 4096) and a
// modifier h, hh, l, ll or L; any other format ("%n", "*", two conversions) fails with -1.
// Numbers are printed and read in the C locale.
void VarNullifyMemoryVariable(std::int16_t type, void *destination);
RtnStatus VarFormatString(std::int16_t type, const void *value, const char *format, String *text);
// An address as a text: decimal without a format; through a format with an integer
// conversion ("%08lX") the whole address is printed by it, whatever its size modifier;
// any other format applies to the decimal text.
RtnStatus VarFormatAddress(const void *address, const char *format, String *text);
// Converts into a destination of dstType; length is the buffer's size for type 11 (at
// least 1). Floating values travel in double precision.
RtnStatus VarCopyMemoryVariable(std::int16_t srcType, const void *value, const char *format,
                                std::int16_t dstType, void *destination, std::int16_t length);
// A new list of dstType (the caller's) from elements first..last of list, the range
// clamped to the list; *newList is the address of the new list's pointer.
RtnStatus VarCopyMemList(const void *list, MemIndex first, MemIndex last, const char *format,
                         std::int16_t dstType, void *newList, MemSize elemSize);
