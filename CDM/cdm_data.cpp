// cdm_data.cpp: the data file (".dat") with its slotted 1024-byte blocks, the space
// table file (".inf"), the data block cache, and the packing of a record's attribute
// values into a chain of pieces. Little-endian, field by field (CDM_LOC.h codec).
//
// Data file: no header; block N at N * 1024.
//   +0          2      slot count n (5 in a new block, grows by 5)
//   +2s         2      slot s (1..n): offset of the slot's piece in the block, -1 free
//   +2+2n       ...    pieces, packed one after another, in no slot order
//   bytes used = 2 + 2n + the pieces' lengths (a new block uses 12); the rest is zero
//
//   +-------+----------------------+----------------------------+-----------+
//   | count | slot 1 .. slot n     | piece | piece | ...        | free      |
//   +-------+----------------------+----------------------------+-----------+
//   0       2                      2+2n                      used        1024
//
// Record number: block * 1024 + slot (slots from 1, so never 0).
// Piece: +0 2 size. Negative: a continued piece of -size bytes, +2 4 the next piece's
// record number, data from +6. Positive: the last piece, data from +2. Lengths are even.
// Piece data: the attributes of the record's type in order. A fixed attribute (flags &
// 0x3f) is its bytes and a filler when odd, never divided. A variable one is a 2-byte
// length word (data bytes + 2; negative: the value goes on at the start of the next
// piece with another word), the data and a filler when odd.
//
// Space table file: +0 2 block count B, then B 2-byte values, the bytes used per block.
//
// Checks on reading a block (D1-D3; a block that fails is not used):
//   D1  0 <= n and 2 + 2n <= 1024
//   D2  every used slot points at an even offset behind the slot table; the piece there
//       has an even length (at least 2, at least 6 when continued) inside the block
//   D3  the pieces tile the block from the slot table's end without gaps or overlaps
// A block's bytes used are taken from its own slots and pieces; the space table only
// says where to look for room, and is corrected from each block read. Blocks the data
// file holds beyond the table's count (a table lost or not saved) are added to it at
// open, so new blocks never overwrite them.
//
// Below the cache the data file has a mirror of its blocks (CDM_LOC.h), and the space table
// a tree of the blocks' room for placement. Files that cannot be written are opened for
// reading; nothing is written to them, and at open nothing is written to any file that
// exists.
//
// State: dt, the current data descriptor; the packing and unpacking positions, which
// carry over from one piece of a record to the next.
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CDM_LOC.h"
#include "MEMPRO.h"
#include "SYSPRO.h"

DTDESC dt = DtClosedDesc();

namespace {

constexpr std::int16_t FreeSlot = -1;
// Space table file: the count, then the values; read in chunks of 1024 bytes.
constexpr int InfCountAt = 0;
constexpr int InfValuesAt = 2;
constexpr std::int32_t InfChunk = 1024;
constexpr std::int16_t InfFirstValues = 511;
static_assert(InfValuesAt + 2 * InfFirstValues == InfChunk);
// The length word in front of each part of a variable attribute's value.
constexpr std::int32_t LengthWord = 2;

// The pieces of one record as it is packed: the first in place (most records are one
// piece), further ones in a buffer grown as they come. A piece never passes 1024 bytes.
class Pieces {
public:
    std::uint8_t *add()
    {
        if (count_ > 0)
            rest_.resize(count_ * static_cast<std::size_t>(DtBlockSize));
        return (*this)[count_++];
    }
    std::size_t size() const { return count_; }
    std::uint8_t *operator[](std::size_t i)
    {
        return i == 0 ? first_.data() : rest_.data() + (i - 1) * static_cast<std::size_t>(DtBlockSize);
    }

private:
    std::array<std::uint8_t, DtBlockSize> first_;
    std::vector<std::uint8_t> rest_;
    std::size_t count_ = 0;
};

// Record numbers of the pieces of a chain: a few in place, more in a vector.
class Records {
public:
    void push_back(std::int32_t record)
    {
        if (many_.empty() && count_ < few_.size()) {
            few_[count_++] = record;
            return;
        }
        if (many_.empty())
            many_.assign(few_.begin(), few_.begin() + static_cast<std::ptrdiff_t>(count_));
        many_.push_back(record);
        ++count_;
    }
    void clear()
    {
        count_ = 0;
        many_.clear();
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::int32_t *begin() const { return many_.empty() ? few_.data() : many_.data(); }
    const std::int32_t *end() const { return begin() + count_; }
    std::int32_t operator[](std::size_t i) const { return begin()[i]; }
    std::int32_t front() const { return begin()[0]; }

private:
    std::array<std::int32_t, 8> few_{};
    std::vector<std::int32_t> many_;
    std::size_t count_ = 0;
};

std::int16_t spaceCount() { return dt.space ? dt.space->count : 0; }
std::int16_t spaceOf(std::int16_t block) { return *VarrAt<std::int16_t>(dt.space, block); }
std::int16_t room(std::int16_t used) { return static_cast<std::int16_t>(DtPlaceRoom - used); }

}  // namespace

// The room of every block (1014 - bytes used) in a tree of maxima, so that the first block
// in table order with room for a piece is found in a few steps. It follows the table: a
// changed value is entered at once, blocks appended to the table are entered at the next
// search, and a table read anew is entered whole.
struct DTROOMS {
    std::vector<std::int16_t> max;  // node i has children 2i and 2i + 1; leaves from size on
    std::int32_t size = 0;          // leaves, a power of two
    std::int32_t count = -1;        // table entries entered; -1: enter the whole table
};

namespace {

constexpr std::int16_t NoRoom = INT16_MIN;

void roomsLeaf(DTROOMS &r, std::int32_t block, std::int16_t value)
{
    std::size_t i = static_cast<std::size_t>(r.size + block);
    r.max[i] = value;
    for (i /= 2; i >= 1; i /= 2)
        r.max[i] = std::max(r.max[2 * i], r.max[2 * i + 1]);
}

// Brings the tree up to the table.
DTROOMS *roomsSynced()
{
    if (!dt.rooms)
        dt.rooms = new DTROOMS;
    DTROOMS &r = *dt.rooms;
    std::int32_t n = spaceCount();
    if (r.count < 0 || r.count > n || n > r.size) {
        std::int32_t size = 16;
        while (size < n)
            size *= 2;
        r.size = size;
        r.max.assign(static_cast<std::size_t>(2 * size), NoRoom);
        for (std::int32_t b = 0; b < n; ++b)
            r.max[static_cast<std::size_t>(size + b)] = room(spaceOf(static_cast<std::int16_t>(b)));
        for (std::int32_t i = size - 1; i >= 1; --i)
            r.max[static_cast<std::size_t>(i)] =
                std::max(r.max[static_cast<std::size_t>(2 * i)], r.max[static_cast<std::size_t>(2 * i + 1)]);
        r.count = n;
    }
    for (; r.count < n; ++r.count)
        roomsLeaf(r, r.count, room(spaceOf(static_cast<std::int16_t>(r.count))));
    return &r;
}

void roomsForget()
{
    if (dt.rooms)
        dt.rooms->count = -1;
}

void roomsFree()
{
    delete dt.rooms;
    dt.rooms = nullptr;
}

// The first block from block from on whose room is at least length, or -1.
std::int32_t roomsFirst(std::int32_t from, std::int32_t length)
{
    DTROOMS &r = *roomsSynced();
    if (from >= r.count || r.max[1] < length)
        return -1;
    // Up from the leaf of from until a subtree to the right can hold it, then down.
    std::size_t i = static_cast<std::size_t>(r.size + from);
    if (r.max[i] >= length)
        return from;
    for (;;) {
        if (i == 1)
            return -1;
        if (i % 2 == 0 && r.max[i + 1] >= length) {
            i = i + 1;
            break;
        }
        i /= 2;
    }
    while (i < static_cast<std::size_t>(r.size))
        i = r.max[2 * i] >= length ? 2 * i : 2 * i + 1;
    std::int32_t block = static_cast<std::int32_t>(i) - r.size;
    return block < r.count ? block : -1;
}

void setSpace(std::int16_t block, std::int16_t used)
{
    std::int16_t &value = *VarrAt<std::int16_t>(dt.space, block);
    if (value == used)
        return;
    value = used;
    if (dt.rooms && block < dt.rooms->count)
        roomsLeaf(*dt.rooms, block, room(used));
}

DTCACHE &cacheEntry(std::int16_t index) { return *VarrAt<DTCACHE>(dt.cache, index); }

std::int16_t cacheFind(std::int16_t block)
{
    if (!dt.cache)
        return -1;
    const DTCACHE *entries = VarrAt<DTCACHE>(dt.cache, 0);
    for (std::int16_t i = static_cast<std::int16_t>(dt.cache->count - 1); i >= 0; --i)
        if (entries[i].block == block)
            return i;
    return -1;
}

void cacheDrop(std::int16_t index)
{
    MemFree(cacheEntry(index).image);
    del_els(dt.cache, index, 1);
}

void cacheFreeAll()
{
    if (!dt.cache)
        return;
    while (dt.cache->count > 0)
        cacheDrop(static_cast<std::int16_t>(dt.cache->count - 1));
    fre_ar(dt.cache);
    dt.cache = nullptr;
}

std::int16_t slotCount(const std::uint8_t *image) { return GetI16(image + DtSlotCountAt); }
std::int16_t slotOffset(const std::uint8_t *image, std::int32_t slot) { return GetI16(image + DtSlotTableAt + 2 * (slot - 1)); }
void setSlot(std::uint8_t *image, std::int32_t slot, std::int16_t offset) { PutI16(image + DtSlotTableAt + 2 * (slot - 1), offset); }
std::int32_t pieceLength(const std::uint8_t *piece)
{
    std::int32_t size = GetI16(piece + DtPieceSizeAt);
    return size < 0 ? -size : size;
}
bool continued(const std::uint8_t *piece) { return GetI16(piece + DtPieceSizeAt) < 0; }
std::int32_t nextPiece(const std::uint8_t *piece) { return GetI32(piece + DtPieceNextAt); }
void setNextPiece(std::uint8_t *piece, std::int32_t record) { PutI32(piece + DtPieceNextAt, record); }

// The pieces of one chain met so far: a chain that comes back to one of them loops. Most
// chains are a piece or two, kept in place; long ones move to a hash set.
class ChainSeen {
public:
    bool insert(std::int32_t record)
    {
        if (many_.empty()) {
            for (std::size_t i = 0; i < count_; ++i)
                if (few_[i] == record)
                    return false;
            if (count_ < few_.size()) {
                few_[count_++] = record;
                return true;
            }
            many_.insert(few_.begin(), few_.end());
        }
        return many_.insert(record).second;
    }

private:
    std::array<std::int32_t, 16> few_{};
    std::size_t count_ = 0;
    std::unordered_set<std::int32_t> many_;
};

bool writeBlockRaw(std::int16_t block, const std::uint8_t *image)
{
    if (dt.readOnly)
        return false;
    long at = static_cast<long>(block) * DtBlockSize;
    if (JnlWrite(dt.dataFile, at, image, DtBlockSize) != DtBlockSize) {
        MirrorDrop(dt.mirror, block);  // what the file holds there is unknown
        return false;
    }
    MirrorPut(dt.mirror, block, image);
    return true;
}

// The piece of a record in a checked cached image, or null when the slot is not in use.
std::uint8_t *pieceOf(std::uint8_t *image, std::int32_t record)
{
    std::int32_t slot = DtSlotOf(record);
    if (slot < 1 || slot > slotCount(image))
        return nullptr;
    std::int16_t offset = slotOffset(image, slot);
    return offset == FreeSlot ? nullptr : image + offset;
}

bool recordBlock(std::int32_t record, std::int16_t *block)
{
    if (record <= 0)
        return false;
    std::int32_t b = DtBlockOf(record);
    if (b >= spaceCount())
        return false;
    *block = static_cast<std::int16_t>(b);
    return true;
}

// The cached image of a record's block and its piece there.
bool locate(std::int32_t record, std::uint8_t **image, std::uint8_t **piece)
{
    std::int16_t block;
    if (!recordBlock(record, &block) || !ret_dblock(block, image))
        return false;
    *piece = pieceOf(*image, record);
    return *piece != nullptr;
}

}  // namespace

std::int16_t DtBlockUsed(std::span<const std::uint8_t, DtBlockSize> image)
{
    std::int32_t n = slotCount(image.data());
    std::int32_t tableEnd = DtSlotTableAt + 2 * n;
    if (n < 0 || tableEnd > DtBlockSize)
        return -1;
    std::array<std::pair<std::int32_t, std::int32_t>, DtBlockSize / 2> pieces;
    std::size_t count = 0;
    for (std::int32_t s = 1; s <= n; ++s) {
        std::int32_t offset = slotOffset(image.data(), s);
        if (offset == FreeSlot)
            continue;
        if (offset < tableEnd || offset % 2 != 0 || offset + 2 > DtBlockSize)
            return -1;
        std::int32_t size = GetI16(image.data() + offset);
        std::int32_t length = size < 0 ? -size : size;
        if (length % 2 != 0 || length < (size < 0 ? DtHeadCont : DtHeadLast) || offset + length > DtBlockSize)
            return -1;
        pieces[count++] = {offset, length};
    }
    std::sort(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(count));
    std::int32_t expected = tableEnd;
    for (std::size_t i = 0; i < count; ++i) {
        if (pieces[i].first != expected)
            return -1;
        expected += pieces[i].second;
    }
    return static_cast<std::int16_t>(expected);
}

// ---- Data block cache -------------------------------------------------------------------

// On a descriptor being opened: whatever dt.cache pointed at is not this database's.
void init_dcache()
{
    dt.cache = new_vl(sizeof(DTCACHE), DtCacheCapacity);
    dt.cacheCapacity = DtCacheCapacity;
}

std::uint8_t *chk_dcache(std::int16_t block)
{
    std::int16_t index = cacheFind(block);
    if (index < 0)
        return nullptr;
    std::int16_t last = static_cast<std::int16_t>(dt.cache->count - 1);
    std::uint8_t *image = cacheEntry(index).image;
    if (dt.cache->count >= dt.cacheCapacity && index != last)
        mov_els(dt.cache, index, last, 1);
    return image;
}

std::int16_t unchg_dbl()
{
    for (std::int16_t i = 0; i < dt.cache->count; ++i)
        if (cacheEntry(i).changed == 0)
            return i;
    return 0;
}

// A changed victim is written first; if that fails it stays, and the cache holds one
// block more until a later eviction or save gets it out.
void put_dcache(std::int16_t block, std::uint8_t *image)
{
    while (dt.cache->count > dt.cacheCapacity) {
        std::int16_t clean = unchg_dbl();
        if (cacheEntry(clean).changed != 0)
            break;
        cacheDrop(clean);
    }
    if (dt.cache->count >= dt.cacheCapacity) {
        std::int16_t victim = unchg_dbl();
        if (cacheEntry(victim).changed == 0 || write_dblock(victim)) {
            MemFree(cacheEntry(victim).image);
            cacheEntry(victim) = {image, block, 0};
            mov_els(dt.cache, victim, static_cast<std::int16_t>(dt.cache->count - 1), 1);
            return;
        }
    }
    DTCACHE entry = {image, block, 0};
    if (!add_els(dt.cache, 1, &entry)) {
        MemFree(image);
        ++dt.writeFailures;  // the block could be kept nowhere
    }
}

namespace {

// put_dcache for a block whose bytes are in a buffer: the victim's image takes them in
// place of being freed for a new image. The cached image, or null when it could be kept
// nowhere.
std::uint8_t *storeCopy(std::int16_t block, const std::uint8_t *bytes)
{
    while (dt.cache->count > dt.cacheCapacity) {
        std::int16_t clean = unchg_dbl();
        if (cacheEntry(clean).changed != 0)
            break;
        cacheDrop(clean);
    }
    if (dt.cache->count >= dt.cacheCapacity) {
        std::int16_t victim = unchg_dbl();
        if (cacheEntry(victim).changed == 0 || write_dblock(victim)) {
            std::uint8_t *image = cacheEntry(victim).image;
            std::memcpy(image, bytes, DtBlockSize);
            cacheEntry(victim) = {image, block, 0};
            mov_els(dt.cache, victim, static_cast<std::int16_t>(dt.cache->count - 1), 1);
            return image;
        }
    }
    auto *image = static_cast<std::uint8_t *>(MemMalloc(DtBlockSize));
    std::memcpy(image, bytes, DtBlockSize);
    DTCACHE entry = {image, block, 0};
    if (!add_els(dt.cache, 1, &entry)) {
        MemFree(image);
        ++dt.writeFailures;  // the block could be kept nowhere
        return nullptr;
    }
    return image;
}

}  // namespace

void set_save(std::int16_t block)
{
    std::int16_t index = cacheFind(block);
    if (index >= 0)
        cacheEntry(index).changed = 1;
}

// Through the mirror: a block read once is copied from memory until the file changes.
std::int16_t read_dblock(std::int16_t block, std::uint8_t *image)
{
    if (dt.dataFile < 0 || block < 0)
        return 0;
    if (MirrorGet(dt.mirror, block, image))
        return 1;
    if (JnlRead(dt.dataFile, static_cast<long>(block) * DtBlockSize, image, DtBlockSize) != DtBlockSize)
        return 0;
    MirrorPut(dt.mirror, block, image);
    return 1;
}

std::int16_t write_dblock(std::int16_t cacheIndex)
{
    DTCACHE &entry = cacheEntry(cacheIndex);
    if (dt.readOnly) {  // nothing can reach the file: it still holds the saved state
        ++dt.writeFailures;
        return 0;
    }
    saved_dd = 1;
    if (!writeBlockRaw(entry.block, entry.image)) {
        ++dt.writeFailures;
        return 0;
    }
    // A cached image was checked when read or built here, and the table holds its bytes
    // used: the block written needs no new check.
    if (entry.block < spaceCount())
        MirrorSetTag(dt.mirror, entry.block, spaceOf(entry.block));
    entry.changed = 0;
    return 1;
}

std::int16_t ret_dblock(std::int16_t block, std::uint8_t **image)
{
    if (block < 0 || block >= spaceCount())
        return 0;
    if ((*image = chk_dcache(block)) != nullptr)
        return 1;
    std::array<std::uint8_t, DtBlockSize> fresh;
    // A block the mirror holds goes from there straight into the cache: one copy, not two.
    const std::uint8_t *bytes = dt.dataFile >= 0 ? MirrorPeek(dt.mirror, block) : nullptr;
    bool read = bytes || read_dblock(block, fresh.data()) == 1;
    if (!bytes)
        bytes = fresh.data();
    // A block is checked once, until the file changes it; its bytes used are its tag.
    std::int16_t used = read ? MirrorTag(dt.mirror, block) : -1;
    if (read && used < 0) {
        used = DtBlockUsed(std::span<const std::uint8_t, DtBlockSize>(bytes, DtBlockSize));
        if (used >= 0)
            MirrorSetTag(dt.mirror, block, used);
    }
    if (used < 0)
        return 0;
    setSpace(block, used);
    *image = storeCopy(block, bytes);
    return *image ? 1 : 0;
}

// ---- Inside a block ------------------------------------------------------------------------

std::int16_t check_dt_ind(std::span<const std::uint8_t, DtBlockSize> image)
{
    std::int16_t n = slotCount(image.data());
    for (std::int16_t s = 1; s <= n; ++s)
        if (slotOffset(image.data(), s) == FreeSlot)
            return s;
    return -1;
}

std::int16_t exp_dt_ind(std::int16_t block, std::span<std::uint8_t, DtBlockSize> image)
{
    std::uint8_t *b = image.data();
    std::int32_t n = slotCount(b);
    std::int32_t used = spaceOf(block);
    std::int32_t grow = 2 * DtSlotStep;
    std::int32_t tableEnd = DtSlotTableAt + 2 * n;
    if (used + grow > DtBlockSize || n + DtSlotStep >= DtBlockSize)
        return -1;
    std::memmove(b + tableEnd + grow, b + tableEnd, static_cast<std::size_t>(used - tableEnd));
    for (std::int32_t s = 1; s <= n; ++s)
        if (slotOffset(b, s) != FreeSlot)
            setSlot(b, s, static_cast<std::int16_t>(slotOffset(b, s) + grow));
    for (std::int32_t s = n + 1; s <= n + DtSlotStep; ++s)
        setSlot(b, s, FreeSlot);
    PutI16(b + DtSlotCountAt, static_cast<std::int16_t>(n + DtSlotStep));
    setSpace(block, static_cast<std::int16_t>(used + grow));
    set_save(block);
    return static_cast<std::int16_t>(n + 1);
}

std::int16_t init_dblock(std::uint8_t **image)
{
    std::int16_t block = spaceCount();
    if (block >= DtMaxBlocks)
        return -1;
    std::array<std::uint8_t, DtBlockSize> fresh{};
    PutI16(fresh.data() + DtSlotCountAt, DtSlotStep);
    for (std::int32_t s = 1; s <= DtSlotStep; ++s)
        setSlot(fresh.data(), s, FreeSlot);
    std::int16_t used = DtNewUsed;
    // Written at once, to extend the file; this is not a change since the last save.
    if (!writeBlockRaw(block, fresh.data()) || !add_els(dt.space, 1, &used)) {
        ++dt.writeFailures;
        return -1;
    }
    MirrorSetTag(dt.mirror, block, used);
    if (!(*image = storeCopy(block, fresh.data())))
        return -1;
    return block;
}

std::int16_t ins_rec(std::int32_t record, const std::uint8_t *piece)
{
    std::int16_t block;
    std::uint8_t *image;
    if (!recordBlock(record, &block) || !ret_dblock(block, &image))
        return 0;
    std::int32_t slot = DtSlotOf(record);
    std::int32_t used = spaceOf(block);
    std::int32_t length = pieceLength(piece);
    if (slot < 1 || slot > slotCount(image) || slotOffset(image, slot) != FreeSlot || used + length > DtBlockSize)
        return 0;
    std::memcpy(image + used, piece, static_cast<std::size_t>(length));
    setSlot(image, slot, static_cast<std::int16_t>(used));
    setSpace(block, static_cast<std::int16_t>(used + length));
    set_save(block);
    return 1;
}

std::int16_t del_rec(std::int32_t record, std::span<std::uint8_t, DtBlockSize> image)
{
    std::uint8_t *b = image.data();
    std::int16_t block;
    std::uint8_t *piece = recordBlock(record, &block) ? pieceOf(b, record) : nullptr;
    if (!piece)
        return 0;
    std::int32_t offset = static_cast<std::int32_t>(piece - b);
    std::int32_t length = pieceLength(piece);
    std::int32_t used = spaceOf(block);
    std::memmove(b + offset, b + offset + length, static_cast<std::size_t>(used - offset - length));
    std::memset(b + used - length, 0, static_cast<std::size_t>(length));
    std::int16_t n = slotCount(b);
    for (std::int16_t s = 1; s <= n; ++s)
        if (slotOffset(b, s) != FreeSlot && slotOffset(b, s) > offset)
            setSlot(b, s, static_cast<std::int16_t>(slotOffset(b, s) - length));
    setSlot(b, DtSlotOf(record), FreeSlot);
    setSpace(block, static_cast<std::int16_t>(used - length));
    set_save(block);
    return 1;
}

std::int16_t replace_rec(std::int32_t record, std::span<std::uint8_t, DtBlockSize> image,
                         const std::uint8_t *piece)
{
    std::uint8_t *b = image.data();
    std::int16_t block;
    std::uint8_t *old = recordBlock(record, &block) ? pieceOf(b, record) : nullptr;
    if (!old)
        return 0;
    std::int32_t length = pieceLength(piece);
    if (pieceLength(old) == length) {
        std::memcpy(old, piece, static_cast<std::size_t>(length));
        set_save(block);
        return 1;
    }
    if (spaceOf(block) - pieceLength(old) + length > DtBlockSize)
        return 0;
    del_rec(record, image);
    std::int32_t used = spaceOf(block);
    std::memcpy(b + used, piece, static_cast<std::size_t>(length));
    setSlot(b, DtSlotOf(record), static_cast<std::int16_t>(used));
    setSpace(block, static_cast<std::int16_t>(used + length));
    set_save(block);
    return 1;
}

// ---- Placement ---------------------------------------------------------------------------

std::int16_t fit_ch_block(std::int16_t length)
{
    for (std::int16_t i = 0; i < dt.cache->count; ++i)
        if (room(spaceOf(cacheEntry(i).block)) >= length)
            return i;
    return -1;
}

std::int16_t fit_dt_block(std::int16_t length)
{
    return static_cast<std::int16_t>(roomsFirst(0, length));
}

namespace {

// insert_rec, keeping clear of one block (the first piece's, during an update).
std::int32_t placePiece(const std::uint8_t *piece, std::int16_t avoid)
{
    std::int32_t length = pieceLength(piece);
    std::int16_t block = -1;
    std::uint8_t *image = nullptr;
    for (std::int16_t i = 0; i < dt.cache->count && block < 0; ++i)
        if (cacheEntry(i).block != avoid && room(spaceOf(cacheEntry(i).block)) >= length)
            block = cacheEntry(i).block;
    for (std::int32_t b = 0; block < 0 && (b = roomsFirst(b, length)) >= 0; ++b) {
        // The table may be stale: the block's own slots, read now, have the last word.
        auto candidate = static_cast<std::int16_t>(b);
        if (candidate != avoid && ret_dblock(candidate, &image) && room(spaceOf(candidate)) >= length)
            block = candidate;
    }
    if (block < 0)
        block = init_dblock(&image);
    if (block < 0 || !ret_dblock(block, &image))
        return -1;
    std::span<std::uint8_t, DtBlockSize> view(image, DtBlockSize);
    std::int16_t slot = check_dt_ind(view);
    if (slot < 0)
        slot = exp_dt_ind(block, view);
    if (slot < 0)
        return -1;
    std::int32_t record = DtRecord(block, slot);
    return ins_rec(record, piece) ? record : -1;
}

void setNext(std::int32_t record, std::int32_t next)
{
    std::uint8_t *image;
    std::uint8_t *piece;
    if (locate(record, &image, &piece) && continued(piece)) {
        setNextPiece(piece, next);
        set_save(DtBlockOf(record));
    }
}

// ---- Packing ---------------------------------------------------------------------------

struct Packing {
    std::int16_t attribute = 0;  // attribute being packed
    std::int32_t offset = 0;     // bytes of it already packed
};
Packing packing;

struct Unpacking {
    std::int16_t attribute = 0;
    bool inValue = false;               // the attribute's value goes on in the next piece
    std::vector<std::uint8_t> pending;  // the attribute's bytes gathered so far
};
Unpacking unpacking;

std::int16_t atrCount() { return DefTypeOf(def_entry) == 0 ? 0 : DefCountOf(def_entry); }
std::int16_t fixedSize(std::int16_t attribute) { return DefFlags(def_entry, attribute) & AtrFsize; }
std::int32_t even(std::int32_t n) { return (n + 1) & ~1; }

// Every attribute present, fixed ones of exactly their size.
bool attributesValid(AtrArrays attributes)
{
    std::int16_t n = atrCount();
    for (std::int16_t a = 0; a < n; ++a) {
        if (!attributes || !attributes[a])
            return false;
        std::int16_t fixed = fixedSize(a);
        if (fixed != 0 && VarrByteCount(attributes[a]) != fixed)
            return false;
    }
    return true;
}

// Packs a whole record: the first piece up to firstLimit, the others up to 1002 bytes.
bool packAll(AtrArrays attributes, std::int16_t firstLimit, Pieces *pieces)
{
    if (!attributesValid(attributes))
        return false;
    for (std::int16_t k = 0;; ++k) {
        Packing before = packing;
        std::int16_t limit = k == 0 ? firstLimit : DtMaxPiece;
        std::uint8_t *buffer = pieces->add();
        if (!m_user_to_data(k, attributes, buffer, limit))
            return false;
        if (k > 0 && packing.attribute == before.attribute && packing.offset == before.offset && continued(buffer))
            return false;  // no progress: cannot happen within 1002 bytes, refuse anyway
        if (!continued(buffer))
            return true;
    }
}

void freePieces(const Records &records, std::size_t first = 0)
{
    for (std::size_t i = first; i < records.size(); ++i)
        delete_rec(records[i]);
}

// Places pieces from index first on freely, links them, and gives their numbers.
bool placeChain(Pieces &pieces, std::size_t first, std::int16_t avoid, Records *records)
{
    for (std::size_t i = first; i < pieces.size(); ++i) {
        std::int32_t r = placePiece(pieces[i], avoid);
        if (r < 0) {
            freePieces(*records);
            records->clear();
            return false;
        }
        records->push_back(r);
    }
    for (std::size_t i = 0; i + 1 < records->size(); ++i)
        setNext((*records)[i], (*records)[i + 1]);
    return true;
}

// The record numbers of a record's pieces, checked to form a chain without loops.
bool collectChain(std::int32_t record, Records *records, std::int32_t *firstLength)
{
    ChainSeen seen;
    for (std::int32_t r = record;;) {
        std::uint8_t *image;
        std::uint8_t *piece;
        if (!seen.insert(r) || !locate(r, &image, &piece))
            return false;
        if (records->empty())
            *firstLength = pieceLength(piece);
        records->push_back(r);
        if (!continued(piece))
            return true;
        r = nextPiece(piece);
    }
}

// Frees need bytes in a block for a record that must keep its number there: pieces that
// continue other records (named by their predecessor's link alone) move to other blocks,
// their bytes unchanged. Pieces of the chain in keep stay. Whether the room is there now.
bool makeRoom(std::int16_t block, std::int32_t need, const Records &keep)
{
    auto free = [&] { return DtBlockSize - spaceOf(block); };
    for (std::int16_t b = 0; b < spaceCount() && free() < need; ++b) {
        std::uint8_t *image;
        if (!ret_dblock(b, &image))
            continue;
        for (std::int32_t slot = 1; slot <= slotCount(image) && free() < need; ++slot) {
            std::int16_t offset = slotOffset(image, slot);
            if (offset == FreeSlot || !continued(image + offset))
                continue;
            std::int32_t target = nextPiece(image + offset);
            if (DtBlockOf(target) != block || std::find(keep.begin(), keep.end(), target) != keep.end() ||
                std::find(keep.begin(), keep.end(), DtRecord(b, slot)) != keep.end())
                continue;
            std::uint8_t *targetImage;
            std::uint8_t *targetPiece;
            if (!locate(target, &targetImage, &targetPiece))
                continue;
            std::array<std::uint8_t, DtBlockSize> copy;
            std::memcpy(copy.data(), targetPiece, static_cast<std::size_t>(pieceLength(targetPiece)));
            std::int32_t moved = placePiece(copy.data(), block);
            if (moved < 0)
                return false;
            setNext(DtRecord(b, slot), moved);
            if (!delete_rec(target))
                return false;
            if (!ret_dblock(b, &image))  // the cache may have moved it
                break;
        }
    }
    return free() >= need;
}

}  // namespace

std::int32_t insert_rec(const std::uint8_t *piece) { return placePiece(piece, -1); }

std::int16_t delete_rec(std::int32_t record)
{
    std::uint8_t *image;
    std::uint8_t *piece;
    if (!locate(record, &image, &piece))
        return 0;
    return del_rec(record, std::span<std::uint8_t, DtBlockSize>(image, DtBlockSize));
}

std::int32_t update_rec(std::int32_t record, const std::uint8_t *piece)
{
    std::uint8_t *image;
    std::uint8_t *old;
    if (!locate(record, &image, &old))
        return -1;
    std::int32_t growth = pieceLength(piece) - pieceLength(old);
    if (DtBlockSize - spaceOf(DtBlockOf(record)) >= growth)
        return replace_rec(record, std::span<std::uint8_t, DtBlockSize>(image, DtBlockSize), piece) ? record : -1;
    if (!delete_rec(record))
        return -1;
    return insert_rec(piece);
}

// Lengths count the head as 6 bytes while the data is written behind a 2-byte head; a
// piece that continues then moves its data up behind the 6-byte head.
std::int16_t m_user_to_data(std::int16_t pieceIndex, AtrArrays attributes, std::uint8_t *piece,
                            std::int16_t limit)
{
    if (pieceIndex == 0)
        packing = Packing{};
    if (limit < DtHeadCont || limit > DtBlockSize || !attributes)
        return 0;
    std::int16_t n = atrCount();
    std::int32_t length = DtHeadCont;
    std::uint8_t *out = piece + DtHeadLast;
    while (length < limit && packing.attribute < n) {
        VARR *value = attributes[packing.attribute];
        if (!value)
            return 0;
        const auto *data = static_cast<const std::uint8_t *>(value->buffer);
        std::int32_t bytes = VarrByteCount(value);
        std::int16_t fixed = fixedSize(packing.attribute);
        if (fixed != 0) {
            if (bytes != fixed)
                return 0;
            std::int32_t take = even(fixed);
            if (length + take > limit)
                break;
            std::memcpy(out, data, static_cast<std::size_t>(fixed));
            if (take != fixed)
                out[fixed] = 0;
            out += take;
            length += take;
        } else {
            std::int32_t rest = bytes - packing.offset;
            std::int32_t take = LengthWord + even(rest);
            if (length + take <= limit) {
                PutI16(out, static_cast<std::int16_t>(rest + LengthWord));
                std::memcpy(out + LengthWord, data + packing.offset, static_cast<std::size_t>(rest));
                if (rest % 2 != 0)
                    out[LengthWord + rest] = 0;
                out += take;
                length += take;
            } else {
                std::int32_t part = (limit - length - LengthWord) & ~1;
                if (part < 2)
                    break;  // at least two bytes of it, or the piece ends before it
                PutI16(out, static_cast<std::int16_t>(-(part + LengthWord)));
                std::memcpy(out + LengthWord, data + packing.offset, static_cast<std::size_t>(part));
                out += LengthWord + part;
                length += LengthWord + part;
                packing.offset += part;
                continue;
            }
        }
        ++packing.attribute;
        packing.offset = 0;
    }
    if (packing.attribute < n) {
        std::memmove(piece + DtHeadCont, piece + DtHeadLast, static_cast<std::size_t>(length - DtHeadCont));
        PutI16(piece + DtPieceSizeAt, static_cast<std::int16_t>(-length));
        setNextPiece(piece, 0);
    } else {
        PutI16(piece + DtPieceSizeAt, static_cast<std::int16_t>(length - (DtHeadCont - DtHeadLast)));
    }
    return 1;
}

namespace {

// The attribute's whole value (from the piece itself when it lies in one piece).
bool deliver(AtrArrays attributes, const std::uint8_t *value, std::size_t bytes)
{
    VARR *target = attributes[unpacking.attribute];
    if (target) {
        std::int32_t elements = static_cast<std::int32_t>(bytes) / target->elementSize;
        if (elements > VarrMaxElements || !add_els(target, static_cast<std::int16_t>(elements), value))
            return false;
    }
    unpacking.pending.clear();
    unpacking.inValue = false;
    ++unpacking.attribute;
    return true;
}

}  // namespace

std::int16_t m_data_to_user(std::int16_t pieceIndex, const std::uint8_t *piece, AtrArrays attributes)
{
    if (pieceIndex == 0) {  // a new record (the buffer keeps its room)
        unpacking.attribute = 0;
        unpacking.inValue = false;
        unpacking.pending.clear();
    }
    std::int16_t n = atrCount();
    bool more = continued(piece);
    std::int32_t end = pieceLength(piece);
    std::int32_t p = more ? DtHeadCont : DtHeadLast;
    if (end < p)
        return 0;
    while (p < end) {
        if (unpacking.attribute >= n)
            return 0;
        std::int16_t fixed = fixedSize(unpacking.attribute);
        if (fixed != 0) {
            std::int32_t take = even(fixed);
            if (unpacking.inValue || p + take > end)
                return 0;
            if (!deliver(attributes, piece + p, static_cast<std::size_t>(fixed)))
                return 0;
            p += take;
            continue;
        }
        if (p + LengthWord > end)
            return 0;
        std::int32_t word = GetI16(piece + p);
        std::int32_t bytes = (word < 0 ? -word : word) - LengthWord;
        if (bytes < 0 || p + LengthWord + bytes > end)
            return 0;
        const std::uint8_t *value = piece + p + LengthWord;
        p += LengthWord + even(bytes);
        if (word < 0) {
            // The value goes on in the next piece: nothing may follow it in this one.
            if (!more || p != end)
                return 0;
            unpacking.pending.insert(unpacking.pending.end(), value, value + bytes);
            unpacking.inValue = true;
        } else if (unpacking.pending.empty()) {
            if (!deliver(attributes, value, static_cast<std::size_t>(bytes)))
                return 0;
        } else {
            unpacking.pending.insert(unpacking.pending.end(), value, value + bytes);
            if (!deliver(attributes, unpacking.pending.data(), unpacking.pending.size()))
                return 0;
        }
    }
    if (p != end)
        return 0;
    return more ? (unpacking.attribute < n ? 1 : 0) : (unpacking.attribute == n ? 1 : 0);
}

// ---- Records ---------------------------------------------------------------------------------

std::int32_t m_insert_rec(AtrArrays attributes, std::int32_t record)
{
    if (!dt.cache || !dt.space)
        return -1;
    std::int16_t firstLimit = DtMaxPiece;
    if (record != -1) {
        std::int16_t block;
        std::uint8_t *image;
        if (!recordBlock(record, &block) || !ret_dblock(block, &image))
            return -1;
        std::int32_t slot = DtSlotOf(record);
        if (slot < 1 || slot > slotCount(image) || slotOffset(image, slot) != FreeSlot)
            return -1;
        firstLimit = static_cast<std::int16_t>(DtBlockSize - spaceOf(block));
    }
    Pieces pieces;
    if (!packAll(attributes, firstLimit, &pieces))
        return -1;
    Records records;
    if (record != -1) {
        if (!ins_rec(record, pieces[0]))
            return -1;
        records.push_back(record);
        Records rest;
        if (!placeChain(pieces, 1, -1, &rest)) {
            delete_rec(record);
            return -1;
        }
        if (!rest.empty())
            setNext(record, rest.front());
        return record;
    }
    if (!placeChain(pieces, 0, -1, &records))
        return -1;
    return records.front();
}

std::int16_t m_read_rec(std::int32_t record, AtrArrays attributes)
{
    if (!attributes || !dt.cache)
        return 0;
    std::int16_t n = atrCount();
    for (std::int16_t a = 0; a < n; ++a)
        if (attributes[a])
            attributes[a]->count = 0;
    ChainSeen seen;
    std::array<std::uint8_t, DtBlockSize> copy;
    for (std::int16_t k = 0;; ++k) {
        std::uint8_t *image;
        std::uint8_t *piece;
        if (!seen.insert(record) || !locate(record, &image, &piece))
            return 0;
        std::memcpy(copy.data(), piece, static_cast<std::size_t>(pieceLength(piece)));
        if (!m_data_to_user(k, copy.data(), attributes))
            return 0;
        if (!continued(copy.data()))
            return 1;
        record = nextPiece(copy.data());
        if (k == INT16_MAX)
            return 0;
    }
}

// The new chain is built beside the old one, whose first piece is then replaced in its
// slot: a failure on the way leaves the old record whole.
std::int32_t m_update_rec(std::int32_t record, AtrArrays attributes)
{
    if (!dt.cache)
        return -1;
    Records old;
    std::int32_t firstLength = 0;
    if (!collectChain(record, &old, &firstLength))
        return -1;
    std::int16_t block = static_cast<std::int16_t>(DtBlockOf(record));
    // Growth in place keeps room for a piece head in the block, so that every record there
    // can still be rebuilt under its number; a block that has less room lends none.
    std::int32_t free = DtBlockSize - spaceOf(block);
    std::int32_t limit = firstLength + (free >= DtHeadCont ? free - DtHeadCont : 0);
    if (limit < DtHeadCont) {
        // Not even a head fits: pieces of other records make room by moving elsewhere.
        if (!makeRoom(block, DtHeadCont - firstLength, old))
            return -1;
        limit = DtHeadCont;
    }
    Pieces pieces;
    if (!packAll(attributes, static_cast<std::int16_t>(std::min<std::int32_t>(limit, DtBlockSize)), &pieces))
        return -1;
    Records fresh;
    if (pieces.size() > 1) {
        if (!placeChain(pieces, 1, block, &fresh))
            return -1;
        setNextPiece(pieces[0], fresh.front());
    }
    std::uint8_t *image;
    std::uint8_t *piece;
    if (!locate(record, &image, &piece) ||
        !replace_rec(record, std::span<std::uint8_t, DtBlockSize>(image, DtBlockSize), pieces[0])) {
        freePieces(fresh);
        return -1;
    }
    freePieces(old, 1);  // the first piece's slot holds the new one
    return record;
}

std::int16_t m_delete_rec(std::int32_t record)
{
    if (!dt.cache)
        return 0;
    Records chain;
    std::int32_t firstLength = 0;
    if (!collectChain(record, &chain, &firstLength))
        return 0;
    std::int16_t result = 1;
    for (std::int32_t r : chain)
        if (!delete_rec(r))
            result = 0;
    return result;
}

// ---- Files -----------------------------------------------------------------------------------

namespace {

std::int16_t openFile(const char *path, int mode)
{
    int fd = SysFileOpen(path, mode);
    if (fd > INT16_MAX) {
        SysFileClose(fd);
        return -1;
    }
    return static_cast<std::int16_t>(fd < 0 ? -1 : fd);
}

// An existing file, for reading and writing unless it cannot be written (files installed
// without write access are read through a descriptor that cannot write).
std::int16_t openExisting(const char *path)
{
    bool writable = SysFileWritable(path) == 1;
    errno = 0;
    std::int16_t fd = openFile(path, writable ? SysFileReadWrite : SysFileRead);
    if (fd < 0 && writable && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        writable = false;
        fd = openFile(path, SysFileRead);
    }
    if (fd >= 0 && !writable)
        dt.readOnly = 1;
    return fd;
}

// The table as its file holds it, for telling whether a save must write it.
void rememberDiskSpace()
{
    fre_ar(dt.diskSpace);
    dt.diskSpace = new_vl(sizeof(std::int16_t), std::max<std::int16_t>(spaceCount(), 1));
    if (dt.diskSpace && spaceCount() > 0 && !add_els(dt.diskSpace, spaceCount(), dt.space->buffer)) {
        fre_ar(dt.diskSpace);
        dt.diskSpace = nullptr;
    }
}

bool writeSpaceTable()
{
    if (dt.readOnly)
        return false;
    std::int32_t count = spaceCount();
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(InfValuesAt + 2 * count));
    PutI16(raw.data() + InfCountAt, static_cast<std::int16_t>(count));
    for (std::int16_t b = 0; b < count; ++b)
        PutI16(raw.data() + InfValuesAt + 2 * b, spaceOf(b));
    long size = static_cast<long>(raw.size());
    if (JnlWrite(dt.spaceFile, 0, raw.data(), size) != size)
        return false;
    rememberDiskSpace();
    return true;
}

// Adds the blocks of the data file behind the table's count (a table that was lost or not
// saved after new blocks were written): a block that does not parse counts as full.
bool adoptTrailingBlocks(bool *added)
{
    *added = false;
    long size = SysFileSize(dt.dataFile);
    if (size < 0)
        return false;
    long blocks = size / DtBlockSize;
    if (blocks > DtMaxBlocks)
        return false;
    std::array<std::uint8_t, DtBlockSize> image;
    for (long b = spaceCount(); b < blocks; ++b) {
        std::int16_t used = read_dblock(static_cast<std::int16_t>(b), image.data()) ? DtBlockUsed(image) : -1;
        if (used < 0)
            used = static_cast<std::int16_t>(DtBlockSize);
        if (!add_els(dt.space, 1, &used))
            return false;
        *added = true;
    }
    return true;
}

void closeFiles()
{
    if (dt.dataFile >= 0)
        SysFileClose(dt.dataFile);
    if (dt.spaceFile >= 0)
        SysFileClose(dt.spaceFile);
    dt.dataFile = dt.spaceFile = -1;
}

}  // namespace

std::int16_t read_inf()
{
    std::array<std::uint8_t, InfChunk> chunk;
    long got = JnlRead(dt.spaceFile, 0, chunk.data(), InfChunk);
    if (got < InfValuesAt)
        return 0;
    std::int16_t count = GetI16(chunk.data() + InfCountAt);
    if (count < 0 || count > DtMaxBlocks)
        return 0;
    fre_ar(dt.space);
    roomsForget();
    dt.space = new_vl(sizeof(std::int16_t), std::max<std::int16_t>(count, 10));
    if (!dt.space)
        return 0;
    auto take = [&](const std::uint8_t *values, long available) {
        for (long i = 0; i < available && dt.space->count < count; ++i) {
            std::int16_t v = GetI16(values + 2 * i);
            add_els(dt.space, 1, &v);
        }
    };
    take(chunk.data() + InfValuesAt, std::min<long>((got - InfValuesAt) / 2, InfFirstValues));
    long further = static_cast<long>(count) * 2 / InfChunk;
    for (long c = 1; c <= further; ++c) {
        got = JnlRead(dt.spaceFile, c * InfChunk, chunk.data(), InfChunk);
        if (got <= 0)
            break;
        take(chunk.data(), got / 2);
    }
    return 1;
}

std::int16_t init_inf(const char *spacePath)
{
    dt.space = nullptr;
    if (!SysFileExists(spacePath)) {
        dt.spaceFile = openFile(spacePath, SysFileCreate);
        dt.space = new_vl(sizeof(std::int16_t), 10);
        // The count goes in at once, durably: a space table file is never empty.
        return dt.spaceFile >= 0 && dt.space && writeSpaceTable() && SysFileSync(dt.spaceFile) == RtnOk ? 1 : 0;
    }
    dt.spaceFile = openExisting(spacePath);
    if (dt.spaceFile < 0 || !read_inf())
        return 0;
    rememberDiskSpace();
    return dt.diskSpace ? 1 : 0;
}

std::int16_t init_dt(const char *dataPath, const char *spacePath)
{
    // Whatever dt held belongs to another database's stored state, or was freed at close.
    dt = DtClosedDesc();
    init_dcache();
    dt.mirror = MirrorNew(DtBlockSize, DtMaxBlocks);
    bool ok = dt.cache && init_inf(spacePath);
    if (ok && !SysFileExists(dataPath)) {
        // A table that names blocks beside a missing data file is a damaged set.
        std::int16_t fd = spaceCount() == 0 ? openFile(dataPath, SysFileCreate) : -1;
        ok = fd >= 0 && SysFileClose(fd) == RtnOk;
    }
    if (ok) {
        dt.dataFile = openExisting(dataPath);
        bool added = false;
        // Blocks the table does not name are taken in memory; the next save writes the
        // table (files that cannot be written keep theirs).
        ok = dt.dataFile >= 0 && adoptTrailingBlocks(&added);
        if (ok && dt.readOnly)
            rememberDiskSpace();
        ok = ok && (!dt.readOnly || dt.diskSpace);
        dt.savedBlocks = spaceCount();
    }
    if (ok)
        return 1;
    closeFiles();
    cacheFreeAll();
    fre_ar(dt.space);
    fre_ar(dt.diskSpace);
    MirrorFree(dt.mirror);
    roomsFree();
    dt.space = dt.diskSpace = nullptr;
    dt.mirror = nullptr;
    return 0;
}

std::int16_t DtSpaceChanged()
{
    if (!dt.space)
        return 0;
    if (!dt.diskSpace || dt.diskSpace->count != dt.space->count)
        return 1;
    return std::memcmp(dt.space->buffer, dt.diskSpace->buffer, static_cast<std::size_t>(VarrByteCount(dt.space))) != 0
               ? 1
               : 0;
}

bool DtProtectChanged()
{
    if (dt.dataFile < 0 || dt.spaceFile < 0 || !dt.cache || dt.readOnly)
        return true;
    for (std::int16_t i = 0; i < dt.cache->count; ++i) {
        const DTCACHE &e = cacheEntry(i);
        if (e.changed && !JnlProtect(dt.dataFile, static_cast<long>(e.block) * DtBlockSize, DtBlockSize))
            return false;
    }
    return !DtSpaceChanged() || JnlProtect(dt.spaceFile, 0, InfValuesAt + 2L * spaceCount());
}

// Blocks first, then the table that describes them, then the disk.
std::int16_t save_dt()
{
    if (dt.dataFile < 0 || dt.spaceFile < 0 || !dt.cache)
        return 0;
    if (dt.readOnly) {
        bool changed = DtSpaceChanged() != 0;
        for (std::int16_t i = 0; i < dt.cache->count && !changed; ++i)
            changed = cacheEntry(i).changed != 0;
        return changed ? 0 : 1;
    }
    std::int16_t result = 1;
    bool wroteData = saved_dd != 0;  // blocks evicted since the last save reached the file
    for (std::int16_t i = 0; i < dt.cache->count; ++i)
        if (cacheEntry(i).changed) {
            wroteData = true;
            if (!write_dblock(i))
                result = 0;
        }
    bool wroteSpace = false;
    if (DtSpaceChanged()) {
        wroteSpace = true;
        if (!writeSpaceTable())
            result = 0;
    }
    // New blocks were written at once: the data file is synced whenever the table changed.
    if ((wroteData || wroteSpace) && SysFileSync(dt.dataFile) != RtnOk)
        result = 0;
    if (wroteSpace && SysFileSync(dt.spaceFile) != RtnOk)
        result = 0;
    if (result)
        dt.savedBlocks = spaceCount();
    return result;
}

std::int16_t close_dt()
{
    std::int16_t result = 1;
    if (dt.dataFile >= 0 && SysFileClose(dt.dataFile) != RtnOk)
        result = 0;
    if (dt.spaceFile >= 0 && SysFileClose(dt.spaceFile) != RtnOk)
        result = 0;
    dt.dataFile = dt.spaceFile = -1;
    cacheFreeAll();
    fre_ar(dt.space);
    fre_ar(dt.diskSpace);
    MirrorFree(dt.mirror);
    roomsFree();
    dt.space = dt.diskSpace = nullptr;
    dt.mirror = nullptr;
    dt.readOnly = 0;
    return result;
}

std::int16_t DtReload()
{
    if (dt.dataFile < 0 || !dt.cache)
        return 0;
    while (dt.cache->count > 0)
        cacheDrop(static_cast<std::int16_t>(dt.cache->count - 1));
    return flush_dat();
}

// Back to the last save: blocks appended since then hold nothing the saved state names,
// so the data file is cut back to the reloaded table's blocks.
std::int16_t flush_dat()
{
    if (dt.dataFile < 0 || !dt.cache)
        return 0;
    for (std::int16_t i = static_cast<std::int16_t>(dt.cache->count - 1); i >= 0; --i)
        if (cacheEntry(i).changed)
            cacheDrop(i);
    MirrorTruncate(dt.mirror, 0);
    if (!read_inf())
        return 0;
    rememberDiskSpace();
    long keep = static_cast<long>(dt.savedBlocks) * DtBlockSize;
    long size = SysFileSize(dt.dataFile);
    if (size > keep && (!JnlBeforeCut(dt.dataFile, keep) || SysFileTruncate(dt.dataFile, keep) != RtnOk))
        return 0;
    // A table older than the saved state (lost, or not written since the open) is
    // completed from the blocks again.
    bool added = false;
    if (!adoptTrailingBlocks(&added))
        return 0;
    if (dt.readOnly)
        rememberDiskSpace();
    for (std::int16_t i = static_cast<std::int16_t>(dt.cache->count - 1); i >= 0; --i)
        if (cacheEntry(i).block >= spaceCount())
            cacheDrop(i);
    return 1;
}
