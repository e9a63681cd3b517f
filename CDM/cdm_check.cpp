// cdm_check.cpp: the consistency checker and the command trail.
//
// The checker walks the index files and the data file of the current database as they
// stand (cached changes included; nothing enters a cache) and writes every inconsistency
// to the checker log, base name + ".err": the message text, " Block Number %d\n" and a
// line break. The log opens (truncating) at the first message while none is open and
// stays open until the database's names are freed (chk_close_log).
//
// What it tests, by walk:
//   index tree   block offsets (I1, message 1), bytes used and level (I2, I3: 2), entry
//                order (T1: 3), the last entry against the parent's key (T2, T3: 4),
//                entry lengths against bytes used (I3: 5)
//   free list    offsets (1), free mark and empty (7)
//   data file    table count (10) and bytes used (11), readable blocks (12), slot count
//                (13) and offsets (14, D2), piece walk (18, 19, 21 -> 22, D3)
//   records      of object-index leaf entries: block (15), slot (16), slot in use (17),
//                piece offset (14), following the continuation chain
//   keys         of the keyed store (type 2): the object holds the entry's key (20)
//   chains       of every record, indexed or not: each link to a piece in use (15, 17),
//                no piece linked twice or in a loop (19)
// A damaged file cannot make it loop, recurse without bound or read outside a block:
// each index walk marks the blocks it has seen (a block reached twice, in the tree or the
// free list, is message 1 and ends that walk), the tree is walked at most height levels
// deep, a record's chain may not return to a piece it passed (message 19), and every
// offset is checked before the bytes behind it are read.
//
// The check flag and the counters are reset at the start of every check.
//
// The command trail (base name + ".trl", appended to) records the named-object commands
// while the trail switch is on; it closes after SAVE and CLOSE.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CDM_DICT.h"
#include "CDM_LOC.h"
#include "SYSPRO.h"

std::int16_t chk_ok = 1;
std::int32_t num_dat = 0;
std::int32_t num_dt_link = 0;
std::int32_t num_idx = 0;
std::int16_t trl_on = 0;
std::int16_t cur_atr = 0;

namespace {

// The checker log and the trail (process-wide, not switched with the database).
std::FILE *errLog = nullptr;
std::FILE *trail = nullptr;
std::FILE *trailIn = nullptr;

enum CheckMessage : std::int16_t {
    MsgCountMismatch = 0,
    MsgBadPointer = 1,
    MsgBadBlockHead = 2,
    MsgOrder = 3,
    MsgHighKey = 4,
    MsgBlockEnd = 5,
    MsgFreeBlock = 7,
    MsgBlockCount = 10,
    MsgBlockSize = 11,
    MsgUnreadable = 12,
    MsgRecordCount = 13,
    MsgRecordOffset = 14,
    MsgBlockNumber = 15,
    MsgOffsetNumber = 16,
    MsgMissingOffset = 17,
    MsgOddSize = 18,
    MsgPieceOffset = 19,
    MsgFieldSize = 20,
    MsgPieceCount = 21,
    MsgBlockData = 22,
};

constexpr const char *Messages[] = {
    "Number of index entries does not match data entries",
    "Record pointer is invalid",
    "Wrong rec/end/level",
    "Entry is out of order or duplicate",
    "Inconsistent key on higher level",
    "End of block incorrect",
    "",
    "Wrong data in free block",
    "",
    "",
    "Invalid number of blocks",
    "Invalid block size",
    "Can't retreive the block",
    "Invalid number of records",
    "Invalid record offset",
    "Invalid block number",
    "Invalid offset number",
    "Missing record offset",
    "Odd record size",
    "Mismatch of record and its offset",
    "Size mismatch of record and its fields",
    "Mismatch of number of records and offsets",
    "Data in block inconsistent",
};
static_assert(std::size(Messages) == MsgBlockData + 1);

using IxImage = std::array<std::uint8_t, IxBlockSize>;
using DtImage = std::array<std::uint8_t, DtBlockSize>;

std::FILE *openStream(int which, const char *mode)
{
    const char *path = dd_file[which];
    std::string native;
    if (!path || SysMapPath(path, &native) != RtnOk)
        return nullptr;
    return std::fopen(native.c_str(), mode);
}

// ---- Reading as things stand, without entering a cache ----

// The first four bytes stay as found: a free block's link to the next one.
bool peekIndex(std::int32_t offset, IxImage &image)
{
    std::int16_t index = chk_cache(offset);
    if (index >= 0)
        get_cache(index, image);
    else if (read_block(offset, image) != 0)
        return false;
    return true;
}

bool peekData(std::int16_t block, DtImage &image)
{
    if (block < 0)
        return false;
    for (std::int16_t i = 0; dt.cache && i < dt.cache->count; ++i) {
        const DTCACHE *entry = VarrAt<DTCACHE>(dt.cache, i);
        if (entry->block == block) {
            std::memcpy(image.data(), entry->image, DtBlockSize);
            return true;
        }
    }
    return read_dblock(block, image.data()) == 1;
}

std::int16_t spaceCount() { return dt.space ? dt.space->count : 0; }
std::int16_t spaceOf(std::int16_t block) { return *VarrAt<std::int16_t>(dt.space, block); }

// ---- Index walk state ----

struct IndexWalk {
    IXDESC *descriptor = nullptr;
    bool objectIndex = false;
    std::vector<bool> inTree;  // per block number
    std::vector<bool> inFreeList;
};
IndexWalk walk;

bool offsetValid(std::int32_t offset)
{
    return offset > 0 && offset % IxBlockSize == 0 &&
           offset < static_cast<std::int32_t>(walk.descriptor->header.blockCount) * IxBlockSize;
}

// An entry's length within avail bytes, or -1.
std::int16_t entryLength(const std::uint8_t *entry, std::int32_t avail)
{
    std::uint8_t copy[IxEntryMax] = {};
    std::memcpy(copy, entry, static_cast<std::size_t>(std::min<std::int32_t>(avail, IxEntryMax)));
    std::int16_t length = walk.descriptor->size(copy);
    return length < ndum || length % 2 != 0 || length > avail ? -1 : length;
}

// Whether two entries carry the same key. An empty keyed value sorts before everything and
// never compares equal, yet a parent's copy of one is the same key.
bool sameKey(const std::uint8_t *a, const std::uint8_t *b)
{
    std::int16_t type = EntTypeOf(a);
    if (walk.objectIndex && type > 0 && type != IxEndType && a[EntKeyLen] == 0)
        return EntTypeOf(b) == type && b[EntAttr] == a[EntAttr] && b[EntKeyLen] == 0;
    return walk.descriptor->compare(a, b) == 0;
}

// Keys of the object index compare by their type's attributes: make it current.
void typeFor(const std::uint8_t *entry)
{
    std::int16_t type = EntTypeOf(entry);
    if (walk.objectIndex && type > 0 && type != IxEndType && type != DefTypeOf(def_entry))
        SetType(type);
    pci = walk.descriptor;
}

}  // namespace

// ---- Messages ------------------------------------------------------------------------------

std::int16_t dd_errmsg(std::int16_t index, std::int32_t blockNumber)
{
    chk_ok = 0;
    if (index < 0 || index > MsgBlockData)
        return 0;
    if (!errLog)
        errLog = openStream(DdFileLog, "w");
    if (!errLog)
        return 0;
    std::fprintf(errLog, "%s", Messages[index]);
    std::fprintf(errLog, " Block Number %d\n", static_cast<int>(blockNumber));
    std::fprintf(errLog, "\n");
    std::fflush(errLog);
    return 0;
}

void chk_close_log()
{
    if (errLog)
        std::fclose(errLog);
    errLog = nullptr;
}

// ---- Index files ---------------------------------------------------------------------------

namespace {

// Whether the object a keyed leaf entry names holds the entry's key (the type of the entry
// is current). The record is read from its pieces as they stand, without a cache.
bool keyMatchesRecord(const std::uint8_t *entry, std::int32_t record)
{
    int attribute = entry[EntAttr];
    int count = DefCountOf(def_entry);
    if (DefTypeOf(def_entry) != EntTypeOf(entry) || attribute >= count)
        return false;
    VARR **set = MakeAtrCount(count);
    if (!set)
        return true;  // no memory to look: not a finding about the file
    for (int a = 0; a < count; ++a)
        if (a != attribute) {
            fre_ar(set[a]);
            set[a] = nullptr;
        }
    bool ok = true;
    DtImage image;
    for (std::int16_t piece = 0; ok; ++piece) {
        std::int32_t block = record > 0 ? DtBlockOf(record) : -1;
        if (block < 0 || block >= spaceCount() || !peekData(static_cast<std::int16_t>(block), image)) {
            ok = false;
            break;
        }
        std::int32_t slot = DtSlotOf(record);
        std::int32_t slots = GetI16(image.data() + DtSlotCountAt);
        std::int32_t offset = slot >= 1 && slot <= slots && 2 * slot + 2 <= DtBlockSize
                                  ? GetI16(image.data() + DtSlotTableAt + 2 * (slot - 1))
                                  : -1;
        if (offset < DtSlotTableAt || offset + DtHeadLast > DtBlockSize) {
            ok = false;
            break;
        }
        std::int32_t size = GetI16(image.data() + offset);
        std::int32_t length = size < 0 ? -size : size;
        if (offset + length > DtBlockSize || (size < 0 && length < DtHeadCont) || piece > DtMaxBlocks) {
            ok = false;
            break;
        }
        ok = m_data_to_user(piece, image.data() + offset, set) == 1;
        if (size >= 0)
            break;
        record = GetI32(image.data() + offset + DtPieceNextAt);
    }
    std::vector<std::uint8_t> key;
    ok = ok && DdKeyOfValue(attribute, set[attribute], &key) && key.size() == entry[EntKeyLen] &&
         std::memcmp(key.data(), entry + EntKey, key.size()) == 0;
    FreeAtr(set);
    return ok;
}

}  // namespace

std::int16_t chk_blocks(std::int32_t offset, const std::uint8_t *lowerKey, const std::uint8_t *highKey,
                        std::int16_t level)
{
    pci = walk.descriptor;
    std::int32_t blockNumber = offset / IxBlockSize;
    if (!offsetValid(offset) || walk.inTree[static_cast<std::size_t>(blockNumber)]) {
        dd_errmsg(MsgBadPointer, blockNumber);
        return 0;
    }
    walk.inTree[static_cast<std::size_t>(blockNumber)] = true;
    IxImage block;
    if (!peekIndex(offset, block)) {
        dd_errmsg(MsgBadPointer, blockNumber);
        return 0;
    }
    // The own offset is not relied on in the file (the first leaf holds 0 there): the
    // block is where it was read from.
    PutI32(block.data() + IxBlkOwn, offset);
    std::int16_t used = GetI16(block.data() + IxBlkUsed);
    if (GetI32(block.data() + IxBlkOwn) != offset || used < 1 || used > IxBlockSize - 1 ||
        block[IxBlkLevel] != level)
        dd_errmsg(MsgBadBlockHead, blockNumber);

    const std::uint8_t *area = block.data() + IxBlkEntries;
    std::int32_t end = std::clamp<std::int32_t>(used, 0, IxAreaSize);
    const std::uint8_t *previous = lowerKey;
    const std::uint8_t *last = nullptr;
    std::int32_t sum = 0;
    for (std::int32_t pos = 0; pos < end;) {
        const std::uint8_t *entry = area + pos;
        std::int16_t length = entryLength(entry, end - pos);
        if (length < 0)
            break;
        typeFor(entry);
        if (previous) {
            std::int16_t c = walk.descriptor->compare(previous, entry);
            if (sameKey(previous, entry))
                c = 0;
            if (!(c < 0 || (c == 0 && EntRecord(previous) != EntRecord(entry))))
                dd_errmsg(MsgOrder, blockNumber);
        }
        std::int32_t record = EntRecord(entry);
        if (record != -1) {
            if (level == 0) {
                if (walk.objectIndex) {
                    if (!chk_drec(record))
                        return 0;
                    // The keyed store's keys (type 2) must be their objects' own: the walk
                    // hands them out as stored.
                    if (EntTypeOf(entry) == DdTypeKey && chk_ok && !keyMatchesRecord(entry, record))
                        dd_errmsg(MsgFieldSize, record / DtBlockSize);
                    ++num_idx;
                }
            } else if (!chk_blocks(record, previous, entry, static_cast<std::int16_t>(level - 1))) {
                return 0;
            }
            pci = walk.descriptor;
        }
        previous = entry;
        last = entry;
        sum += length;
        pos += length;
    }
    bool highOk;
    if (!last) {
        highOk = false;
    } else if (EntTypeOf(highKey) == IxEndType) {
        highOk = EntTypeOf(last) == IxEndType;
    } else {
        typeFor(last);
        highOk = sameKey(highKey, last);
    }
    if (!highOk)
        dd_errmsg(MsgHighKey, blockNumber);
    if (sum != used)
        dd_errmsg(MsgBlockEnd, blockNumber);
    return 1;
}

std::int16_t chk_free_bl()
{
    pci = walk.descriptor;
    for (std::int32_t offset = walk.descriptor->header.freeHead; offset != -1;) {
        std::int32_t blockNumber = offset / IxBlockSize;
        if (!offsetValid(offset) || walk.inFreeList[static_cast<std::size_t>(blockNumber)]) {
            dd_errmsg(MsgBadPointer, blockNumber);
            return 0;
        }
        walk.inFreeList[static_cast<std::size_t>(blockNumber)] = true;
        IxImage block;
        if (!peekIndex(offset, block)) {
            dd_errmsg(MsgBadPointer, blockNumber);
            return 0;
        }
        if (block[IxBlkLevel] != IxFreeLevel || GetI16(block.data() + IxBlkUsed) != 0 ||
            walk.inTree[static_cast<std::size_t>(blockNumber)])
            dd_errmsg(MsgFreeBlock, blockNumber);
        if (chk_cache(offset) >= 0)  // a cached block is live: its first bytes are no link
            offset = -1;
        else
            offset = GetI32(block.data());
    }
    return 1;
}

std::int16_t chk_idx(IXDESC *descriptor)
{
    if (!descriptor || descriptor->file < 0 || !descriptor->cache)
        return 0;
    walk = IndexWalk{};
    walk.descriptor = descriptor;
    walk.objectIndex = descriptor->compare == comp_entry;
    walk.inTree.assign(descriptor->header.blockCount, false);
    walk.inFreeList.assign(descriptor->header.blockCount, false);
    pci = descriptor;
    num_idx = 0;
    std::uint8_t marker[ndum];
    std::memcpy(marker, descriptor->header.marker, ndum);
    std::int16_t ok = chk_blocks(descriptor->header.root, nullptr, marker,
                                 static_cast<std::int16_t>(descriptor->header.height - 1));
    if (ok)
        ok = chk_free_bl();
    pci = descriptor;
    return ok ? chk_ok : 0;
}

// ---- Data file -------------------------------------------------------------------------------

std::int16_t ver_dbl(std::span<const std::uint8_t, DtBlockSize> image, std::int16_t slotCount,
                     std::int16_t bytesUsed)
{
    const std::uint8_t *b = image.data();
    std::int32_t usedSlots = 0;
    std::vector<std::int16_t> offsets;
    for (std::int32_t s = 1; s <= slotCount; ++s) {
        std::int16_t offset = GetI16(b + DtSlotTableAt + 2 * (s - 1));
        if (offset != -1) {
            ++usedSlots;
            offsets.push_back(offset);
        }
    }
    std::int32_t pieces = 0;
    for (std::int32_t pos = 2 * (slotCount + 1); pos < bytesUsed;) {
        if (pos % 2 != 0) {
            dd_errmsg(MsgOddSize, 0);
            return 0;
        }
        if (std::find(offsets.begin(), offsets.end(), pos) == offsets.end())
            dd_errmsg(MsgPieceOffset, 0);
        std::int32_t size = GetI16(b + pos);
        std::int32_t length = size < 0 ? -size : size;
        if (length == 0)
            return 0;
        pos += length;
        ++pieces;
    }
    if (pieces != usedSlots)
        dd_errmsg(MsgPieceCount, 0);
    return 1;
}

std::int16_t chk_dbl(std::int16_t block)
{
    DtImage image;
    if (!peekData(block, image)) {
        dd_errmsg(MsgUnreadable, block);
        return 0;
    }
    std::int16_t count = GetI16(image.data() + DtSlotCountAt);
    if (count < DtSlotStep || count > 256) {
        dd_errmsg(MsgRecordCount, block);
        return 0;
    }
    std::int16_t used = spaceOf(block);
    for (std::int32_t s = 1; s <= count; ++s) {
        std::int16_t offset = GetI16(image.data() + DtSlotTableAt + 2 * (s - 1));
        if (offset == -1)
            continue;
        if (offset < 2 * (count + 1) || offset >= used)
            dd_errmsg(MsgRecordOffset, block);
        ++num_dat;
    }
    if (!ver_dbl(image, count, used))
        dd_errmsg(MsgBlockData, block);
    return 1;
}

namespace {

// Every record's chain, whether or not an index entry names the record (raw records have
// none): each continued piece must point at a piece in use that no other piece points at,
// and every piece must be reached from the head of a chain (none stands in a loop). A
// chain broken by an interrupted rewrite is found here.
void checkChains()
{
    std::unordered_map<std::int32_t, std::int32_t> next;  // continued piece -> the next
    std::unordered_set<std::int32_t> used;
    DtImage image;
    for (std::int16_t b = 0; b < spaceCount(); ++b) {
        if (!peekData(b, image))
            continue;  // reported by the block walk
        std::int32_t count = GetI16(image.data() + DtSlotCountAt);
        std::int32_t tableEnd = DtSlotTableAt + 2 * count;
        if (count < 0 || tableEnd > DtBlockSize)
            continue;
        for (std::int32_t slot = 1; slot <= count; ++slot) {
            std::int32_t offset = GetI16(image.data() + DtSlotTableAt + 2 * (slot - 1));
            if (offset == -1 || offset < tableEnd || offset + DtHeadLast > DtBlockSize)
                continue;
            std::int32_t record = DtRecord(b, slot);
            used.insert(record);
            if (GetI16(image.data() + offset) < 0 && offset + DtHeadCont <= DtBlockSize)
                next[record] = GetI32(image.data() + offset + DtPieceNextAt);
        }
    }
    std::unordered_set<std::int32_t> pointedAt;
    for (const auto &[record, to] : next) {
        if (!used.count(to)) {
            dd_errmsg(to > 0 && DtBlockOf(to) < spaceCount() ? MsgMissingOffset : MsgBlockNumber, DtBlockOf(record));
            continue;
        }
        if (!pointedAt.insert(to).second)
            dd_errmsg(MsgPieceOffset, DtBlockOf(to));  // two chains share a piece
    }
    std::unordered_set<std::int32_t> reached;
    for (std::int32_t head : used) {
        if (pointedAt.count(head))
            continue;
        for (std::int32_t r = head; used.count(r) && reached.insert(r).second;) {
            auto it = next.find(r);
            if (it == next.end())
                break;
            r = it->second;
        }
    }
    for (std::int32_t r : used)
        if (!reached.count(r)) {
            dd_errmsg(MsgPieceOffset, DtBlockOf(r));  // a loop no chain leads into
            break;
        }
}

}  // namespace

std::int16_t chk_dat()
{
    num_dat = 0;
    num_dt_link = 0;
    if (dt.dataFile < 0 || !dt.space)
        return 0;
    if (spaceCount() < 0) {
        dd_errmsg(MsgBlockCount, 0);
        return 0;
    }
    for (std::int16_t b = 0; b < spaceCount(); ++b) {
        std::int16_t used = spaceOf(b);
        if (used < 0 || used > DtBlockSize) {
            dd_errmsg(MsgBlockSize, 0);
            return 0;
        }
        if (!chk_dbl(b))
            return 0;
    }
    checkChains();
    return 1;
}

// After a bad slot the record gives no piece to follow: it is logged and the walk of the
// index goes on (result 1); only a record outside the file or an unreadable block stops it.
std::int16_t chk_drec(std::int32_t record)
{
    std::unordered_set<std::int32_t> seen;
    for (;;) {
        std::int32_t block = record > 0 ? DtBlockOf(record) : -1;
        if (block < 0 || block >= spaceCount()) {
            dd_errmsg(MsgBlockNumber, block);
            return 0;
        }
        DtImage image;
        if (!peekData(static_cast<std::int16_t>(block), image)) {
            dd_errmsg(MsgUnreadable, block);
            return 0;
        }
        std::int32_t slot = DtSlotOf(record);
        std::int32_t slots = GetI16(image.data() + DtSlotCountAt);
        if (slot < 1 || slot > slots || 2 * slot + 2 > DtBlockSize) {
            dd_errmsg(MsgOffsetNumber, block);
            return 1;
        }
        std::int32_t offset = GetI16(image.data() + DtSlotTableAt + 2 * (slot - 1));
        if (offset == -1) {
            dd_errmsg(MsgMissingOffset, block);
            return 1;
        }
        if (offset < 0 || offset + 2 > DtBlockSize) {
            dd_errmsg(MsgRecordOffset, block);
            return 1;
        }
        if (GetI16(image.data() + offset) >= 0)
            return 1;
        if (offset + DtHeadCont > DtBlockSize) {
            dd_errmsg(MsgRecordOffset, block);
            return 1;
        }
        ++num_dt_link;
        seen.insert(record);
        record = GetI32(image.data() + offset + DtPieceNextAt);
        if (seen.count(record)) {
            dd_errmsg(MsgPieceOffset, 0);
            return 1;
        }
    }
}

// ---- Whole database --------------------------------------------------------------------------

namespace {

void resetCheck()
{
    chk_ok = 1;
    num_dat = 0;
    num_dt_link = 0;
    num_idx = 0;
}

// The walks make record types current; the caller's current type comes back afterwards.
struct TypeKeeper {
    std::uint8_t saved[IxEntryMax];
    IXDESC *savedPci;
    TypeKeeper() : savedPci(pci) { std::memcpy(saved, def_entry, IxEntryMax); }
    ~TypeKeeper()
    {
        std::memcpy(def_entry, saved, IxEntryMax);
        pci = savedPci;
    }
};

}  // namespace

std::int16_t CheckCDM()
{
    resetCheck();
    if (def_ix.file < 0 || ixd.file < 0 || dt.dataFile < 0)
        return 0;
    TypeKeeper keep;
    bool definitions = chk_idx(&def_ix) != 0;
    bool objects = chk_idx(&ixd) != 0;
    bool data = chk_dat() != 0;
    return definitions && objects && data && chk_ok ? 1 : 0;
}

std::int16_t SCheckCDM()
{
    if (trl_on)
        trl_cmd("CHECK");
    resetCheck();
    if (ixd.file < 0 || dt.dataFile < 0)
        return 0;
    TypeKeeper keep;
    bool data = chk_dat() != 0;
    bool objects = chk_idx(&ixd) != 0;
    if (data && objects && num_dat - num_dt_link != num_idx)
        dd_errmsg(MsgCountMismatch, 0);
    return data && objects ? chk_ok : 0;
}

// ---- Command trail ---------------------------------------------------------------------------

void trl_close()
{
    if (trail)
        std::fclose(trail);
    if (trailIn)
        std::fclose(trailIn);
    trail = trailIn = nullptr;
}

void trl_cmd(const char *word)
{
    if (!trail)
        trail = openStream(DdFileTrail, "a");
    if (!trail || !word)
        return;
    std::fprintf(trail, "\n %s ", word);
    if (std::strcmp(word, "CLOSE") == 0 || std::strcmp(word, "SAVE") == 0)
        trl_close();
    else
        std::fflush(trail);
}

void trl_obj(std::int16_t number, const char *name)
{
    if (!trail)
        return;
    std::fprintf(trail, " %d ", number);
    if (name)
        std::fprintf(trail, " %s", name);
    std::fflush(trail);
}

void trl_atr(std::int16_t count, AtrArrays attributes)
{
    if (!trail)
        return;
    std::fprintf(trail, " %d ", count);
    for (std::int16_t i = 0; attributes && i < count; ++i) {
        VARR *value = attributes[i];
        std::fprintf(trail, " %d ", value ? value->count : 0);
        std::int32_t bytes = VarrByteCount(value);
        const auto *data = value ? static_cast<const std::uint8_t *>(value->buffer) : nullptr;
        for (std::int32_t b = 0; b < bytes; ++b)
            std::fprintf(trail, "%c", data[b]);
    }
    std::fflush(trail);
}

namespace {

std::FILE *trailReader()
{
    if (!trailIn)
        trailIn = openStream(DdFileTrail, "r");
    return trailIn;
}

}  // namespace

std::int16_t get_cmd(char *wordBuffer)
{
    std::FILE *in = trailReader();
    static_assert(TrlWordMax == 16, "the width below");
    return in && std::fscanf(in, " %15s", wordBuffer) == 1 ? 1 : 0;
}

std::int16_t get_obj(std::int16_t *number, char *nameBuffer)
{
    std::FILE *in = trailReader();
    static_assert(TrlNameMax == 256, "the width below");
    return in && std::fscanf(in, " %hd ", number) == 1 && std::fscanf(in, " %255s", nameBuffer) == 1 ? 1 : 0;
}

std::int16_t get_atr(std::int16_t *count, AtrArrays attributes)
{
    std::FILE *in = trailReader();
    if (!in || std::fscanf(in, " %hd ", count) != 1 || *count < 0 || *count > DefMaxAtrs)
        return 0;
    for (; cur_atr < *count; ++cur_atr) {
        attributes[cur_atr] = new_vl(1, 20);
        if (!attributes[cur_atr])
            return 0;
    }
    for (std::int16_t i = 0; i < *count; ++i) {
        std::int16_t elements;
        if (std::fscanf(in, " %hd ", &elements) != 1 || elements < 0)
            return 0;
        VARR *value = attributes[i];
        value->count = 0;
        for (std::int16_t e = 0; e < elements; ++e) {
            int c = std::fgetc(in);
            if (c == EOF)
                return 0;
            auto byte = static_cast<std::uint8_t>(c);
            if (!add_els(value, 1, &byte))
                return 0;
        }
    }
    return 1;
}
