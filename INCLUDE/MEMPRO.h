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
struct MEMLISTHDR {
    std::int16_t capacity;  // elements that fit in the current block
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

void *MemListMalloc(std::int16_t type, MemIndex count, MemSize size);
void *MemListRealloc(void *list, MemIndex count);
void MemListFree(void *list);
void MemListFreeFree(void *list);
MemIndex MemListInsert(void *listAddr, MemIndex index, const void *element);
void MemListDelete(void *list, MemIndex index);
void MemListDeleteFree(void *list, MemIndex index);
void MemListDeleteRange(void *list, MemIndex first, MemIndex last);
void MemListDeleteRangeFree(void *list, MemIndex first, MemIndex last);
void *MemListBFind(const void *list, std::int16_t keyType, MemSize offset, const void *key, MemIndex *index);
void *MemListLFind(const void *list, std::int16_t keyType, MemSize offset, const void *key, MemIndex *index);
void *MemListFindName(const void *list, const char *name, MemIndex *index);

// ---- Allocation ----------------------------------------------------------------------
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
void VarNullifyMemoryVariable(std::int16_t type, void *destination);
RtnStatus VarFormatString(std::int16_t type, const void *value, const char *format, String *text);
RtnStatus VarCopyMemoryVariable(std::int16_t srcType, const void *value, const char *format,
                                std::int16_t dstType, void *destination, std::int16_t length);
RtnStatus VarCopyMemList(const void *list, MemIndex first, MemIndex last, const char *format,
                         std::int16_t dstType, void *newList, MemSize elemSize);
