// CDM_LOC.h: the lower database engine's private interface: variable arrays, the index
// files (block I/O, block cache, free list, entry order) and their B-trees, the data file
// (slots, pieces, space table, data block cache), the consistency checker and the command
// trail. The dictionary, typed objects and open databases build on it (CDM_DICT.h and the
// cdm_dict*.cpp / cdm_open*.cpp files).
//
// Every stored number is little-endian and goes through the codec below, field by field;
// no record is ever copied to or from a file as a whole. The file layouts are drawn at the
// top of cdm_index.cpp (index files) and cdm_data.cpp (data and space table files).
//
// Result conventions of this layer (kept as the callers expect them):
//   tree and file routines     0 success, -1 failure, -2 end of the index
//   data and checker routines  1 success, 0 failure (record routines: number or -1)
// A damaged file never trips an assert: every block read from a file is validated first,
// and a block that fails gives the failure result of the routine that wanted it.
//
// Process-wide engine state (one thread, nothing is re-entrant):
//   pci        current index descriptor (each descriptor-taking routine sets it)
//   dt         data descriptor of the current database
//   def_entry  definition entry of the current record type (compare and packing read it)
//   saved_dd   written-since-save flag of the current database
// They are defined here (cdm_index.cpp, cdm_data.cpp); switching databases copies them
// in and out of the per-database nodes, which belong to the open-database module.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "TOLMO.h"

// ==== Little-endian codec ================================================================
inline std::uint16_t GetU16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline void PutU16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline std::uint32_t GetU32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void PutU32(std::uint8_t *p, std::uint32_t v)
{
    PutU16(p, static_cast<std::uint16_t>(v));
    PutU16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
inline std::int16_t GetI16(const std::uint8_t *p) { return static_cast<std::int16_t>(GetU16(p)); }
inline void PutI16(std::uint8_t *p, std::int16_t v) { PutU16(p, static_cast<std::uint16_t>(v)); }
inline std::int32_t GetI32(const std::uint8_t *p) { return static_cast<std::int32_t>(GetU32(p)); }
inline void PutI32(std::uint8_t *p, std::int32_t v) { PutU32(p, static_cast<std::uint32_t>(v)); }
inline double GetF64(const std::uint8_t *p)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(GetU32(p)) |
                                 static_cast<std::uint64_t>(GetU32(p + 4)) << 32);
}
inline void PutF64(std::uint8_t *p, double v)
{
    auto bits = std::bit_cast<std::uint64_t>(v);
    PutU32(p, static_cast<std::uint32_t>(bits));
    PutU32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}

// ==== Variable arrays (VARR) =============================================================
// A header allocated on its own, pointing at a separate buffer of capacity elements.
// Elements are plain bytes: the array never frees what they point to.
struct VARR {
    void *buffer;              // capacity * elementSize bytes, contiguous
    std::int16_t elementSize;  // bytes per element
    std::int16_t capacity;     // elements that fit (at least 1)
    std::int16_t count;        // elements in use, from index 0
};

inline constexpr std::int16_t VarrMaxElements = 32750;
inline constexpr std::int32_t VarrMaxBytes = 65500;

// New array of capacity elements (0 or less: 1), zero-filled, count 0. Null only for an
// element size or capacity outside the limits. The caller frees it with fre_ar.
VARR *new_vl(std::int16_t elementSize, std::int16_t capacity);
// Makes room for n more elements (1), or shrinks to count + n for n < 0 (count follows).
// 0 when the limits would be passed; the array is then unchanged.
std::int16_t ver_arr(VARR *array, std::int16_t n);
// Appends n elements copied from source (null: counted, left zero). 1 or 0 as ver_arr.
std::int16_t add_els(VARR *array, std::int16_t n, const void *source);
// Inserts n elements at index (0..count), moving the rest up. 1 or 0.
std::int16_t ins_els(VARR *array, std::int16_t index, std::int16_t n, const void *source);
// Removes n elements at index. A range outside the count removes nothing.
void del_els(VARR *array, std::int16_t index, std::int16_t n);
// Moves the n elements at from so that they stand at index to of the array that results
// after their removal (to = count - n moves them to the end).
void mov_els(VARR *array, std::int16_t from, std::int16_t to, std::int16_t n);
// Frees the buffer and the header (null is ignored).
void fre_ar(VARR *array);
// memmove with the engine's 16-bit length.
void mover(void *destination, const void *source, std::uint16_t length);
// Search by halving: 1 with index of an equal element, 0 with the insertion index.
std::int16_t bin_search(const void *key, const void *base, std::int16_t elementSize,
                        std::int16_t count, int (*compare)(const void *key, const void *element),
                        std::int16_t *index);

// Element access; the caller keeps index inside the count.
template <class T>
inline T *VarrAt(VARR *array, std::int16_t index)
{
    return static_cast<T *>(array->buffer) + index;
}
template <class T>
inline const T *VarrAt(const VARR *array, std::int16_t index)
{
    return static_cast<const T *>(array->buffer) + index;
}
// Bytes held: elementSize * count.
inline std::int32_t VarrByteCount(const VARR *array)
{
    return array ? static_cast<std::int32_t>(array->elementSize) * array->count : 0;
}

// ==== Block mirror ========================================================================
// A read-through copy of a file's blocks exactly as the file holds them, below the block
// caches: filled when a block is read from the file, replaced by every write that reaches
// the file, forgotten when a write fails, cut with the file, cleared on revert and freed on
// close. It changes nothing of what is written or when (the caches alone decide that); a
// cache miss costs a copy instead of a read. Each block held also carries a tag of what was
// found when it was checked (index: the level; data: the bytes used), -1 until then, so an
// unchanged block is checked once. One process owns a file set while it is open; nothing
// else writes the files meanwhile.
//
// Memory: at most the file's size (65535 index blocks, 32750 data blocks).
struct CDMMIRROR;
inline constexpr std::int16_t MirrorUnchecked = -1;
CDMMIRROR *MirrorNew(std::int32_t blockSize, std::int32_t maxBlocks);
void MirrorFree(CDMMIRROR *mirror);  // null is ignored
// Copies block n into out (true) when the mirror holds it.
bool MirrorGet(const CDMMIRROR *mirror, std::int32_t n, std::uint8_t *out);
// Block n's bytes in the mirror, or null when it does not hold it. Valid until block n is
// put, dropped or cut; writes of other blocks leave it in place.
const std::uint8_t *MirrorPeek(const CDMMIRROR *mirror, std::int32_t n);
// The file now holds bytes as block n (a write that reached the file, or a read).
void MirrorPut(CDMMIRROR *mirror, std::int32_t n, const std::uint8_t *bytes);
// The file's block n is no longer known (a failed or short write).
void MirrorDrop(CDMMIRROR *mirror, std::int32_t n);
// The file was cut to blocks blocks; 0 forgets everything.
void MirrorTruncate(CDMMIRROR *mirror, std::int32_t blocks);
// The check tag of a held block (MirrorUnchecked when not held or not checked).
std::int16_t MirrorTag(const CDMMIRROR *mirror, std::int32_t n);
void MirrorSetTag(CDMMIRROR *mirror, std::int32_t n, std::int16_t tag);

// ==== Rollback journal =====================================================================
// Nothing of the last saved state of a set's files is overwritten between saves: a write
// that would (a cache eviction) is held in memory below the caches, and reads see it. New
// blocks beyond the saved lengths go to the files, once a journal beside the set (base name
// + ".jnl") names those lengths. A save puts every unit it will overwrite (512 bytes of an
// index, 1024 of the data or space table file) into the journal with one sync, writes the
// held and changed blocks, syncs the files and removes the journal: that is its commit
// point. An open that finds a journal with a valid head rolls the set back to the saved
// state it describes (before-images back, files cut to their saved lengths).
//
// Journal file: a 64-byte head {"TOLMOJNL", version 1, nonce, the four files' saved
// lengths, checksum}, then records {file, offset, length, the bytes, checksum}; a record's
// checksum covers the nonce, so a record left from an older journal never counts. Records
// after the first that does not check are not used (they were not synced, so the bytes
// they guard were not overwritten yet).
//
// The journal also holds the set's lock: an exclusive lock on the object index file for a
// writer, a shared one for a reader.
inline constexpr int JnlIndex = 0;       // ".idx"
inline constexpr int JnlDefinition = 1;  // ".dfn" (none in a named-object database)
inline constexpr int JnlData = 2;        // ".dat"
inline constexpr int JnlSpace = 3;       // ".inf"
inline constexpr int JnlFileCount = 4;
struct CDMJOURNAL;
extern CDMJOURNAL *cdm_jnl;  // the current database's journal (switched with it)

enum class JnlOpenResult { Ok, Busy, HotReadOnly, Failed };
// Locks the set named by its file paths (index path names the lock file; a null path is a
// file the set does not have), and rolls back a hot journal when writable. HotReadOnly: a
// hot journal stands beside a set that cannot be written, which is not opened.
JnlOpenResult JnlOpen(const char *const paths[JnlFileCount], bool writable, CDMJOURNAL **journal);
// The descriptor through which file i is written, once it is open; its current length is
// taken as the saved length.
void JnlAttach(CDMJOURNAL *journal, int file, int fd);
// Every write of a set's file goes through here: length bytes at offset, or -1. Outside a
// save the saved units are held in memory; within a save (and beyond the saved lengths)
// the bytes reach the file, after the journal holds what they overwrite.
long JnlWrite(int fd, long offset, const void *buffer, long length);
// Every read of a set's file: the file's bytes with the held writes over them.
long JnlRead(int fd, long offset, void *buffer, long length);
// Before a file of the set is cut to length: the journal must name the saved lengths.
bool JnlBeforeCut(int fd, long length);
// Keeps the saved bytes in [offset, offset + length) of the file written through fd: their
// units go to the journal (not yet synced). false when the journal cannot be written.
bool JnlProtect(int fd, long offset, long length);
// A save begins: the held units go to the journal (not yet synced) and writes reach the
// files from now on. false when the journal cannot be written.
bool JnlBeginSave();
// Makes what was protected durable (the journal and, when new, its directory entry), then
// writes the held units to their files. false on failure.
bool JnlSyncAndWriteHeld();
// The save is complete (every file synced): the journal goes, the lengths now are saved.
bool JnlCommit();
// A save that failed: writes are held again; the journal stays for a later save or open.
void JnlEndFailedSave();
// Puts the files back to the last save (before-images, lengths) and syncs them; the journal
// goes. The caller drops everything it holds of the files.
bool JnlRollback();
// Whether anything of the saved state was overwritten or is held since the last save.
bool JnlHot();
// Releases the lock and frees the journal (a hot journal stays on disk for the next open).
void JnlClose(CDMJOURNAL *journal);
// For measuring what the journal costs, only: off, nothing goes to a journal and a kill
// between saves can damage the set as it could before there was one. On by default.
void JnlSetEnabled(bool enabled);

// ==== Index files: blocks, entries and order =============================================
inline constexpr std::int32_t IxBlockSize = 512;
inline constexpr std::int16_t IxAreaSize = 504;       // split_size: the entry area
inline constexpr std::int16_t IxCombSize = 252;       // comb_size: merge below this
inline constexpr std::int16_t IxEntryMax = 264;       // longest entry; every entry buffer
inline constexpr std::int16_t IxHeaderSize = 276;     // header at offset 0 of the file
inline constexpr std::int16_t IxMaxHeight = 255;      // levels 0..254 (255 marks free)
inline constexpr std::uint16_t IxMaxBlocks = 65535;   // block count is unsigned 16-bit
inline constexpr std::int16_t IxCacheCapacity = 10;

// Block head (IXBLOCK) offsets.
inline constexpr int IxBlkOwn = 0;      // 4: own offset (not relied on when reading)
inline constexpr int IxBlkUsed = 4;     // 2: bytes used by entries, 0..504
inline constexpr int IxBlkLevel = 6;    // 1: 0 leaf, height - 1 root, 255 free
inline constexpr int IxBlkChanged = 7;  // 1: changed mark, 0 in the file
inline constexpr int IxBlkEntries = 8;  // 504: entries, packed
inline constexpr std::uint8_t IxFreeLevel = 255;
static_assert(IxBlkEntries + IxAreaSize == IxBlockSize);

// Entry offsets. Every entry: record field (record number in a leaf, child offset above),
// type; even length.
inline constexpr int EntRec = 0;      // 4, signed
inline constexpr int EntType = 4;     // 2, signed
inline constexpr int EntName = 6;     // named entry (type <= 0): zero-terminated name
inline constexpr int EntAttr = 6;     // keyed entry (type 1..0x7ffe): attribute number
inline constexpr int EntKeyLen = 7;   //   key length L, 0..255
inline constexpr int EntKey = 8;      //   L key bytes
inline constexpr int DefAtrCount = 6; // definition entry: attribute count n
inline constexpr int DefBase = 7;     //   base type number (0 = none)
inline constexpr int DefAtrs = 8;     //   n pairs {data type, flags}
inline constexpr std::int16_t IxEndType = 0x7fff;  // type of the end marker
inline constexpr std::int16_t ndum = 6;            // length of the end marker
inline constexpr std::int16_t DefMaxAtrs = 128;
inline constexpr std::int16_t IxMaxName = 255;

inline std::int32_t EntRecord(const std::uint8_t *e) { return GetI32(e + EntRec); }
inline void SetEntRecord(std::uint8_t *e, std::int32_t r) { PutI32(e + EntRec, r); }
inline std::int16_t EntTypeOf(const std::uint8_t *e) { return GetI16(e + EntType); }
inline void SetEntType(std::uint8_t *e, std::int16_t t) { PutI16(e + EntType, t); }

// The standard end marker: record field -1, type 0x7fff.
extern const std::uint8_t dume[ndum];

// Attribute descriptors {data type, flags} as the definition entries hold them.
inline constexpr std::uint8_t AtrDtShort = 1;   // signed 16-bit numbers
inline constexpr std::uint8_t AtrDtLong = 2;    // signed 32-bit numbers
inline constexpr std::uint8_t AtrDtDouble = 3;  // doubles
inline constexpr std::uint8_t AtrDtString = 4;  // zero-terminated string
inline constexpr std::uint8_t AtrDtBytes = 5;   // byte string with a length
inline constexpr std::uint8_t AtrFkeyed = 0x40;
inline constexpr std::uint8_t AtrFunique = 0x80;
inline constexpr std::uint8_t AtrFsize = 0x3f;  // fixed size in bytes; 0 = variable

// The current record type: its definition entry, in the stored entry layout. A type field
// of 0 means that no type is current (the attribute count is then 0 as well).
extern std::uint8_t def_entry[IxEntryMax];
inline std::int16_t DefTypeOf(const std::uint8_t *d) { return GetI16(d + EntType); }
inline std::int16_t DefCountOf(const std::uint8_t *d) { return d[DefAtrCount]; }
inline std::uint8_t DefDataType(const std::uint8_t *d, int atr) { return d[DefAtrs + 2 * atr]; }
inline std::uint8_t DefFlags(const std::uint8_t *d, int atr) { return d[DefAtrs + 2 * atr + 1]; }

// Entry order and length routines of the two kinds of index file. compare(key, entry)
// gives the sign of key - entry; the record field takes no part. A size routine reads at
// most 262 bytes of its entry and gives -1 for an entry that cannot be valid.
using IxCompareFn = std::int16_t (*)(const std::uint8_t *key, const std::uint8_t *entry);
using IxSizeFn = std::int16_t (*)(const std::uint8_t *entry);
std::int16_t comp_entry(const std::uint8_t *key, const std::uint8_t *entry);
std::int16_t size_entry(const std::uint8_t *entry);
// size_entry itself, for the tree routines' inner loops.
inline std::int16_t SizeEntryOf(const std::uint8_t *entry)
{
    std::int16_t type = EntTypeOf(entry);
    if (type == IxEndType)
        return ndum;
    if (type <= 0) {
        std::size_t n = strnlen(reinterpret_cast<const char *>(entry + EntName), IxMaxName + 1);
        if (n > static_cast<std::size_t>(IxMaxName))
            return -1;
        return static_cast<std::int16_t>(EntName + ((n + 2) & ~std::size_t{1}));
    }
    return static_cast<std::int16_t>(EntKey + ((entry[EntKeyLen] + 1) & ~1));
}
std::int16_t comp_def_entry(const std::uint8_t *key, const std::uint8_t *entry);
std::int16_t size_def_entry(const std::uint8_t *entry);
// Compares two key values of an attribute of the current type (lengths at offset 7).
std::int16_t comp_key(std::uint8_t attribute, const std::uint8_t *key, const std::uint8_t *entry);
std::int16_t comp_binary(std::int16_t lengthA, const std::uint8_t *a, std::int16_t lengthB,
                         const std::uint8_t *b);

// ==== Index descriptor ===================================================================
struct IXPATHSTEP {
    std::int32_t block;  // offset of the block the cursor passes through
    std::int16_t entry;  // byte position of the step's entry in the entry area
};

// The 276-byte file header, decoded.
struct IXHEADER {
    std::int16_t height;       // levels; 1 when the root is a leaf
    std::uint16_t blockCount;  // blocks in the file, header block included
    std::int32_t root;         // offset of the root block
    std::int32_t freeHead;     // first free block, -1 for none
    std::uint8_t marker[IxEntryMax];  // end-marker area (the marker in its first 6 bytes)
};

struct IXDESC {
    std::int16_t file;        // open file, -1 when closed
    VARR *path;               // IXPATHSTEP per level: index 0 leaf, height - 1 root
    IxCompareFn compare;
    IxSizeFn size;
    VARR *cache;              // pointers to 512-byte block images, in cache order
    IXHEADER header;
    std::int16_t cacheCapacity;  // 10
    // Not in the file: whether the path designates an entry on every level (cleared by
    // a failed positioning; changes refuse a cursor without it), and the writes that
    // failed since the file was opened (a failed eviction keeps the block cached).
    std::int16_t pathOk;
    std::int32_t writeFailures;
    // The header as the file holds it (a save or close writes the header only when it
    // differs), whether the file was opened for reading only (nothing is ever written to
    // it), and the mirror of its blocks below the cache.
    IXHEADER diskHeader;
    std::int16_t readOnly;
    struct CDMMIRROR *mirror;
    // A stamp taken from one process-wide count at every change of a block or of the
    // header (and at open and revert), so no two states of any index share one; and the
    // stamp at which the path was last known to designate an entry on every level.
    std::uint32_t generation;
    std::uint32_t pathStamp;
};

extern IXDESC *pci;  // the current index descriptor

// Tree-routine results.
inline constexpr std::int16_t IxOk = 0;
inline constexpr std::int16_t IxFail = -1;
inline constexpr std::int16_t IxEnd = -2;
inline constexpr std::int16_t IxCorrupt = -3;  // find_ix: a block on the way failed to read

// ---- File level (0 / -1 unless stated) ----
// 1 when the file is open; a missing file is created only with create set. 0 otherwise.
std::int16_t init_ix_file(std::int16_t create, const char *path, IXDESC *descriptor,
                          IxCompareFn compare, IxSizeFn size);
std::int16_t creatix(const char *path, IXDESC *descriptor, const std::uint8_t *marker,
                     std::int16_t markerLength);
std::int16_t openix(const char *path, IXDESC *descriptor, IxCompareFn compare, IxSizeFn size);
// Writes every changed cached block, then the header. -1 when any write fails; a file
// opened for reading only is not written: -1 when it has anything to write, else 0.
std::int16_t saveix(IXDESC *descriptor);
// Puts into the journal what a save of the descriptor would overwrite (not synced).
bool IxProtectChanged(IXDESC *descriptor);
// Writes the header when it changed, frees cache and path without writing blocks, closes
// (file = -1). A read-only file is closed without writing; -1 when its header changed.
std::int16_t closeix(IXDESC *descriptor);
// Whether the header in memory differs from the file's (1) or not (0).
std::int16_t IxHeaderChanged(const IXDESC *descriptor);
// Gives the descriptor a new stamp: its blocks or header changed.
void IxTouch(IXDESC *descriptor);
// Drops the changed cached blocks, rereads the header, cursor on the first entry. 1 or 0.
std::int16_t flush_idx(IXDESC *descriptor);
// flush_idx after the file was put back under the cache: every cached block goes.
std::int16_t IxReload(IXDESC *descriptor);

// ---- Raw access on the current descriptor's file ----
// Opens an existing file for reading and writing, or for reading only when it cannot be
// written (readOnly, when given, tells which).
std::int16_t open_if(const char *path, std::int16_t *readOnly = nullptr);
std::int16_t creat_if(const char *path);
std::int16_t close_if();
// Bytes moved, or -1; anything but size is a failure for the caller.
std::int32_t read_if(std::int32_t offset, void *buffer, std::int32_t size);
std::int32_t write_if(std::int32_t offset, const void *buffer, std::int32_t size);
std::int16_t read_block(std::int32_t offset, std::span<std::uint8_t, IxBlockSize> buffer);
// Sets the written-since-save flag.
std::int16_t write_block(std::int32_t offset, std::span<const std::uint8_t, IxBlockSize> buffer);

// ---- Free list and new blocks ----
// Offset of a block to use (free-list head or a new block), or -1.
std::int32_t get_free();
void write_free(std::int32_t offset, std::span<std::uint8_t, IxBlockSize> buffer);
std::int16_t get_block(std::int16_t level, std::span<std::uint8_t, IxBlockSize> buffer);
void put_free(std::span<std::uint8_t, IxBlockSize> buffer);

// ---- Block cache ----
void init_bio();
void init_cache();
std::int16_t chk_cache(std::int32_t offset);
void get_cache(std::int16_t index, std::span<std::uint8_t, IxBlockSize> buffer);
std::uint8_t *put_cache(std::span<const std::uint8_t, IxBlockSize> buffer);
std::int16_t unchg_bl();
// The block at offset into buffer, checked against level; keep: enters the cache.
std::int16_t retrieve_block(std::int16_t level, std::int32_t offset,
                            std::span<std::uint8_t, IxBlockSize> buffer, std::int16_t keep);
void update_block(std::span<std::uint8_t, IxBlockSize> buffer);
// The position of the first entry of a checked block that key does not exceed under the
// current descriptor's order, and the comparison there (1 and bytes used for none).
std::int16_t IxSearchBlock(const std::uint8_t *key, const std::uint8_t *block, std::int16_t *result);
// retrieve_block with keep set, for a caller that only reads the block: the cached image
// itself (null on failure), valid until the next call of a block or cache routine.
const std::uint8_t *peek_block(std::int16_t level, std::int32_t offset);

// ==== B-tree =============================================================================
// Key and entry buffers are IxEntryMax bytes.
std::int16_t find_ix(std::uint8_t *key, IXDESC *descriptor);
std::int16_t go_first(IXDESC *descriptor);
std::int16_t go_last(IXDESC *descriptor);
std::int16_t get_current(std::uint8_t *buffer, IXDESC *descriptor);
std::int16_t copy_current(std::int16_t level, std::uint8_t *buffer);
std::int16_t upd_current(std::int16_t level, const std::uint8_t *entry);
std::int16_t get_next(std::uint8_t *buffer, IXDESC *descriptor);
std::int16_t get_previous(std::uint8_t *buffer, IXDESC *descriptor);
// Inserts in front of the current entry; the cursor stays on that entry.
std::int16_t insert_ix(const std::uint8_t *entry, IXDESC *descriptor);
// Deletes the current entry; the cursor goes to the entry that followed it.
std::int16_t delete_ix(IXDESC *descriptor);
std::int16_t find_exact(const std::uint8_t *entry, IXDESC *descriptor);
std::int16_t find_ins(const std::uint8_t *entry, IXDESC *descriptor);
std::int16_t find_del(const std::uint8_t *entry, IXDESC *descriptor);

// ==== Data file ==========================================================================
inline constexpr std::int32_t DtBlockSize = 1024;
inline constexpr std::int16_t DtSlotStep = 5;        // slots in a new block, and per growth
inline constexpr std::int16_t DtNewUsed = 12;        // bytes used of a new block
inline constexpr std::int16_t DtPlaceRoom = 1014;    // a new piece needs 1014 - used >= P
inline constexpr std::int16_t DtMaxPiece = 1002;     // a piece placed freely
inline constexpr std::int16_t DtHeadLast = 2;        // head of a last piece
inline constexpr std::int16_t DtHeadCont = 6;        // head of a continued piece
inline constexpr int DtSlotCountAt = 0;              // block: slot count
inline constexpr int DtSlotTableAt = 2;              //   slot s at 2 * s (s from 1)
inline constexpr int DtPieceSizeAt = 0;              // piece: signed size
inline constexpr int DtPieceNextAt = 2;              //   continued: next piece's record
static_assert(DtHeadLast == DtPieceSizeAt + 2 && DtHeadCont == DtPieceNextAt + 4);
static_assert(DtNewUsed == DtSlotTableAt + 2 * DtSlotStep);
static_assert(DtPlaceRoom == DtBlockSize - 2 * DtSlotStep && DtMaxPiece == DtPlaceRoom - DtNewUsed);
inline constexpr std::int16_t DtMaxBlocks = VarrMaxElements;
inline constexpr std::int16_t DtCacheCapacity = 10;

inline std::int32_t DtRecord(std::int32_t block, std::int32_t slot) { return block * DtBlockSize + slot; }
inline std::int32_t DtBlockOf(std::int32_t record) { return record / DtBlockSize; }
inline std::int32_t DtSlotOf(std::int32_t record) { return record % DtBlockSize; }

struct DTCACHE {
    std::uint8_t *image;  // 1024 bytes
    std::int16_t block;
    std::int16_t changed;  // 1 while the image differs from the file
};

struct DTDESC {
    std::int16_t dataFile;   // ".dat", -1 when closed
    std::int16_t spaceFile;  // ".inf", -1 when closed
    VARR *space;             // int16_t bytes used per block, index = block number
    VARR *cache;             // DTCACHE, in cache order
    std::int16_t cacheCapacity;  // 10
    // Not in the files: failed writes since opening, the space table as its file holds it
    // (a save writes the table only when it differs), whether the files were opened for
    // reading only, and the mirror of the data file's blocks below the cache.
    std::int32_t writeFailures;
    VARR *diskSpace;
    std::int16_t readOnly;
    struct CDMMIRROR *mirror;
    // Blocks of the data file at the last save or the open: a revert cuts the file back
    // to them (the blocks appended since), and takes back those its table does not name.
    std::int16_t savedBlocks;
    // Finds the first block with room for a piece without walking the table.
    struct DTROOMS *rooms;
};

extern DTDESC dt;

// A descriptor of no open data file.
inline DTDESC DtClosedDesc()
{
    DTDESC d{};
    d.dataFile = d.spaceFile = -1;
    d.cacheCapacity = DtCacheCapacity;
    return d;
}

// An attribute set: one VARR per attribute of the current type (null on reading: not
// wanted). Fixed-size attributes must hold exactly their size in bytes.
using AtrArrays = VARR **;

// ---- Records (current type drives the packing) ----
// Record number, or -1. record = -1 places freely; a record number whose slot is free puts
// the first piece back into that slot.
std::int32_t m_insert_rec(AtrArrays attributes, std::int32_t record);
std::int16_t m_read_rec(std::int32_t record, AtrArrays attributes);
// Keeps the number; on failure the old record stays as it was. Record number or -1.
std::int32_t m_update_rec(std::int32_t record, AtrArrays attributes);
std::int16_t m_delete_rec(std::int32_t record);

// ---- Pieces ----
std::int32_t insert_rec(const std::uint8_t *piece);
std::int32_t update_rec(std::int32_t record, const std::uint8_t *piece);
std::int16_t delete_rec(std::int32_t record);
std::int16_t ins_rec(std::int32_t record, const std::uint8_t *piece);
std::int16_t del_rec(std::int32_t record, std::span<std::uint8_t, DtBlockSize> image);
std::int16_t replace_rec(std::int32_t record, std::span<std::uint8_t, DtBlockSize> image,
                         const std::uint8_t *piece);
std::int16_t check_dt_ind(std::span<const std::uint8_t, DtBlockSize> image);
std::int16_t exp_dt_ind(std::int16_t block, std::span<std::uint8_t, DtBlockSize> image);
std::int16_t init_dblock(std::uint8_t **image);
std::int16_t fit_ch_block(std::int16_t length);
std::int16_t fit_dt_block(std::int16_t length);
std::int16_t m_user_to_data(std::int16_t pieceIndex, AtrArrays attributes, std::uint8_t *piece,
                            std::int16_t limit);
std::int16_t m_data_to_user(std::int16_t pieceIndex, const std::uint8_t *piece,
                            AtrArrays attributes);

// ---- Data cache and files ----
// The block's cached image (valid until the next cache call), read and checked on a miss.
std::int16_t ret_dblock(std::int16_t block, std::uint8_t **image);
std::uint8_t *chk_dcache(std::int16_t block);
void put_dcache(std::int16_t block, std::uint8_t *image);
std::int16_t unchg_dbl();
void set_save(std::int16_t block);
std::int16_t read_dblock(std::int16_t block, std::uint8_t *image);
std::int16_t write_dblock(std::int16_t cacheIndex);
// Opens both files (1), creating what is missing; 0 on failure (nothing left open). dt is
// taken as closed: whatever it pointed at belongs to another database or was freed.
// Nothing is written to files that exist.
std::int16_t init_dt(const char *dataPath, const char *spacePath);
// Writes every changed cached block, then the space table when it changed. 0 when a write
// fails, or when read-only files have anything to write.
std::int16_t save_dt();
// Puts into the journal what save_dt would overwrite (not synced).
bool DtProtectChanged();
// Whether the space table in memory differs from its file's (1) or not (0).
std::int16_t DtSpaceChanged();
std::int16_t close_dt();
std::int16_t flush_dat();
// flush_dat after the files were put back under the cache: every cached block goes.
std::int16_t DtReload();
std::int16_t init_inf(const char *spacePath);
std::int16_t read_inf();
void init_dcache();

// Bytes used of a data block, from its slot table and pieces; -1 when the block is not a
// well-formed data block (slots out of range, pieces overlapping or not packed).
std::int16_t DtBlockUsed(std::span<const std::uint8_t, DtBlockSize> image);

// ==== Open-database state this layer uses =================================================
// Written-since-save flag: set by every block write of an index or data file (not by the
// writes that extend a file); the open-database module clears it at open and after a save.
extern std::int16_t saved_dd;

// ---- Defined by the open-database and dictionary modules (cdm_open*.cpp, cdm_dict*.cpp) ---
// The checker walks these as they stand: the caller makes the database current first.
// It also takes the log and trail names from dd_file (CDM_DICT.h) and makes the types of
// object-index entries current with SetType while it compares their keys.
extern IXDESC ixd;     // object index
extern IXDESC def_ix;  // definition index
// Makes a record type current (1) or leaves none current (0).
std::int16_t SetType(std::int16_t type);

// ==== Consistency checker ================================================================
extern std::int16_t chk_ok;       // 0 once an error was logged in the current check
extern std::int32_t num_dat;      // used slots found in the data file
extern std::int32_t num_dt_link;  // continuation pieces followed from index entries
extern std::int32_t num_idx;      // object-index entries whose record passed

// 1 when the definition index, the object index and the data file walk clean, else 0.
std::int16_t CheckCDM();
// Named-object databases: data file and object index, then the count check.
std::int16_t SCheckCDM();
std::int16_t chk_idx(IXDESC *descriptor);
std::int16_t chk_blocks(std::int32_t offset, const std::uint8_t *lowerKey,
                        const std::uint8_t *highKey, std::int16_t level);
std::int16_t chk_free_bl();
std::int16_t chk_dat();
std::int16_t chk_dbl(std::int16_t block);
std::int16_t ver_dbl(std::span<const std::uint8_t, DtBlockSize> image, std::int16_t slotCount,
                     std::int16_t bytesUsed);
std::int16_t chk_drec(std::int32_t record);
// Logs message index with a block number into the checker log (opened on first use).
std::int16_t dd_errmsg(std::int16_t index, std::int32_t blockNumber);
// Closes the checker log; free_names calls it when a database's names are freed.
void chk_close_log();

// ==== Command trail ======================================================================
// Trail switch: set by SOpenCDM, cleared by m_OpenDD.
extern std::int16_t trl_on;
// Attribute arrays created by get_atr in its caller's table.
extern std::int16_t cur_atr;
inline constexpr int TrlWordMax = 16;   // command word buffer of get_cmd
inline constexpr int TrlNameMax = 256;  // name buffer of get_obj

// Writes "\n %s " (opening the trail in append mode first); CLOSE and SAVE close it.
void trl_cmd(const char *word);
// Writes " %d " and, with a name, " %s".
void trl_obj(std::int16_t number, const char *name);
// Writes " %d " with the count and, with attributes, per attribute " %d " and its bytes.
void trl_atr(std::int16_t count, AtrArrays attributes);
void trl_close();
// Readers of the same items (the trail file is opened for reading on first use and
// closed by trl_close). 1 or 0. The name buffer holds TrlNameMax bytes; the attribute
// table holds DefMaxAtrs pointers.
std::int16_t get_cmd(char *wordBuffer);
std::int16_t get_obj(std::int16_t *number, char *nameBuffer);
std::int16_t get_atr(std::int16_t *count, AtrArrays attributes);
