// RESBLK.cpp: the block store (the chain of 1024-byte blocks that holds one object),
// the raw records of the keyed record store that the resource store uses, and the
// version record.
//
// Module state: the blocks of the one object being written or read (a vector of blocks,
// index 0 is block number 1), the block that receives new items, and a failure flag that
// a refused item sets and the next blkStartBlks clears. Loading, saving and deleting
// never interleave, so one set is enough. Everything in a loaded block is checked before
// use: a handle names a block of the chain and a used slot, and an item lies inside the
// used part of the data area.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "ADMPRO.h"
#include "MEMPRO.h"
#include "RES_LOC.h"
#include "TOLMODB.h"

using namespace resfmt;

namespace {

using Block = std::array<std::uint8_t, kBlkSize>;

struct BlockState {
    std::vector<Block> blocks;
    std::vector<std::uint64_t> usedSlots;  // per loaded block, bit i: slot i holds an item
    std::size_t current = 0;
    bool failed = false;
};
BlockState state;

std::span<std::uint8_t> dataArea(Block &b) { return std::span<std::uint8_t>(b).subspan(kBlkDataOff, kBlkDataSize); }
std::span<const std::uint8_t> dataArea(const Block &b)
{
    return std::span<const std::uint8_t>(b).subspan(kBlkDataOff, kBlkDataSize);
}

// Finds room for an item of need bytes, starting a new block when the current one has
// no free slot or too little space. -1 when the object already has its maximum of blocks.
int placeItem(std::size_t need, const char *who)
{
    Block *b = &state.blocks[state.current];
    if (GetI16(*b, kBlkFirstFreeOff) < 0 || kBlkDataSize - GetI16(*b, kBlkUsedOff) < need) {
        if (state.blocks.size() >= kMaxBlocks) {
            char text[80];
            std::snprintf(text, sizeof text, "(%s) Too many DB blocks", who);
            AdmTolmoError(text, AdmSevCritical);
            return -1;
        }
        state.blocks.emplace_back();
        blkInitBlk(state.blocks.back());
        state.current = state.blocks.size() - 1;
        b = &state.blocks[state.current];
    }
    return GetI16(*b, kBlkFirstFreeOff);
}

// Puts the item bytes (already framed) into the current block at the slot found above.
Handle storeItem(int slot, std::span<const std::uint8_t> framed)
{
    Block &b = state.blocks[state.current];
    std::uint16_t used = GetU16(b, kBlkUsedOff);
    std::size_t slotOff = kBlkSlotsOff + 2 * static_cast<std::size_t>(slot);
    PutI16(b, kBlkFirstFreeOff, GetI16(b, slotOff));
    PutU16(b, slotOff, used);
    std::copy(framed.begin(), framed.end(), dataArea(b).begin() + used);
    PutU16(b, kBlkUsedOff, static_cast<std::uint16_t>(used + framed.size()));
    return MakeHandle(slot, state.current + 1);
}

// The checked place of an item: its block and its offset in the data area.
struct ItemPlace {
    const Block *block;
    std::uint16_t offset;
    std::uint16_t used;
};
bool findItem(Handle h, ItemPlace *place)
{
    std::size_t blockNo = HandleBlock(h);
    int slot = HandleSlot(h);
    if (h == 0 || blockNo < 1 || blockNo > state.blocks.size() || slot < 0 || slot >= kBlkSlotCount)
        return false;
    if (blockNo > state.usedSlots.size() || !(state.usedSlots[blockNo - 1] >> slot & 1))
        return false;
    const Block &b = state.blocks[blockNo - 1];
    std::uint16_t used = GetU16(b, kBlkUsedOff);
    std::uint16_t off = GetU16(b, kBlkSlotsOff + 2 * static_cast<std::size_t>(slot));
    if (off >= used)
        return false;
    *place = {&b, off, used};
    return true;
}

// Checks one block read from the database and works out which of its slots hold items.
bool checkBlock(const Block &b, std::uint64_t *usedMask)
{
    std::uint16_t used = GetU16(b, kBlkUsedOff);
    if (used > kBlkDataSize)
        return false;
    std::uint64_t freeMask = 0;
    int slot = GetI16(b, kBlkFirstFreeOff);
    for (int steps = 0; slot != -1; ++steps) {
        if (slot < 0 || slot >= kBlkSlotCount || steps >= kBlkSlotCount || (freeMask >> slot & 1))
            return false;
        freeMask |= std::uint64_t{1} << slot;
        slot = GetI16(b, kBlkSlotsOff + 2 * static_cast<std::size_t>(slot));
    }
    *usedMask = ~freeMask;
    return true;
}

}  // namespace

// ---- Start and stop ------------------------------------------------------------------------

RtnStatus blkInitialize(LONG)
{
    state = BlockState{};
    return RtnOk;
}

RtnStatus blkTerminate()
{
    state = BlockState{};
    return RtnOk;
}

// ---- Writing an object ---------------------------------------------------------------------

void blkInitBlk(std::span<std::uint8_t, kBlkSize> block)
{
    std::fill(block.begin(), block.end(), 0);
    PutI16(block, kBlkFirstFreeOff, 0);
    for (int i = 0; i < kBlkSlotCount; ++i)
        PutI16(block, kBlkSlotsOff + 2 * static_cast<std::size_t>(i), static_cast<std::int16_t>(i + 1 < kBlkSlotCount ? i + 1 : -1));
    PutU16(block, kBlkUsedOff, 0);
}

void blkStartBlks()
{
    state = BlockState{};
    state.blocks.emplace_back();
    blkInitBlk(state.blocks.back());
}

bool blkFailed() { return state.failed; }

Handle blkMakeDbRec(std::span<const std::uint8_t> bytes)
{
    if (state.blocks.empty())
        blkStartBlks();
    if (bytes.size() > kMaxRecItem) {
        AdmTolmoError("(makeDbRec) String too big", AdmSevCritical);
        state.failed = true;
        return 0;
    }
    int slot = placeItem(bytes.size() + 2, "makeDbRec");
    if (slot < 0) {
        state.failed = true;
        return 0;
    }
    std::array<std::uint8_t, kMaxRecItem + 2> framed{};
    PutI16(framed, 0, static_cast<std::int16_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), framed.begin() + 2);
    return storeItem(slot, std::span<const std::uint8_t>(framed).first(bytes.size() + 2));
}

Handle blkMakeDbString(const char *text)
{
    if (!text || !*text)
        return 0;
    if (state.blocks.empty())
        blkStartBlks();
    std::size_t len = std::strlen(text);
    if (len > kMaxTextItem) {
        AdmTolmoError("(makeDbString) String too big", AdmSevCritical);
        state.failed = true;
        return 0;
    }
    int slot = placeItem(len + 1, "makeDbString");
    if (slot < 0) {
        state.failed = true;
        return 0;
    }
    auto bytes = reinterpret_cast<const std::uint8_t *>(text);
    return storeItem(slot, std::span<const std::uint8_t>(bytes, len + 1));
}

// Rewrites a record item of the object being written, in place and at the same size.
bool blkWriteDbRec(Handle h, std::span<const std::uint8_t> bytes)
{
    std::size_t blockNo = HandleBlock(h);
    int slot = HandleSlot(h);
    if (h == 0 || blockNo < 1 || blockNo > state.blocks.size() || slot < 0 || slot >= kBlkSlotCount)
        return false;
    Block &b = state.blocks[blockNo - 1];
    std::uint16_t off = GetU16(b, kBlkSlotsOff + 2 * static_cast<std::size_t>(slot));
    auto data = dataArea(b);
    if (off + 2u > GetU16(b, kBlkUsedOff) || GetI16(data, off) != static_cast<std::int16_t>(bytes.size()))
        return false;
    std::copy(bytes.begin(), bytes.end(), data.begin() + off + 2);
    return true;
}

// Reads a record item of the object being written (for patching a chain link).
bool blkReadBackRec(Handle h, std::span<std::uint8_t> dest)
{
    std::size_t blockNo = HandleBlock(h);
    int slot = HandleSlot(h);
    if (h == 0 || blockNo < 1 || blockNo > state.blocks.size() || slot < 0 || slot >= kBlkSlotCount)
        return false;
    Block &b = state.blocks[blockNo - 1];
    std::uint16_t off = GetU16(b, kBlkSlotsOff + 2 * static_cast<std::size_t>(slot));
    auto data = dataArea(b);
    if (off + 2u > GetU16(b, kBlkUsedOff) || GetI16(data, off) != static_cast<std::int16_t>(dest.size()))
        return false;
    std::copy_n(data.begin() + off + 2, dest.size(), dest.begin());
    return true;
}

LONG blkFlushBlk(Handle root)
{
    if (state.blocks.empty() || state.failed) {
        state = BlockState{};
        return 0;
    }
    PutU32(state.blocks[0], kBlkRootOff, root);
    LONG next = 0;
    std::vector<LONG> written;
    for (std::size_t i = state.blocks.size(); i-- > 0;) {
        PutI32(state.blocks[i], kBlkNextOff, next);
        next = blkAddNativeRec(state.blocks[i]);
        if (next == 0) {
            // Take back what this object has written so far: no half chain stays behind.
            for (LONG rec : written)
                blkDeleteNativeRec(rec);
            state = BlockState{};
            return 0;
        }
        written.push_back(next);
    }
    state = BlockState{};
    return next;
}

std::size_t blkBlockCount() { return state.blocks.size(); }


// ---- Reading an object ---------------------------------------------------------------------

Handle blkLoadBlkBlks(LONG firstRecord)
{
    state = BlockState{};
    std::unordered_set<LONG> seen;
    for (LONG rec = firstRecord; rec != 0;) {
        if (rec < 0 || state.blocks.size() >= kMaxBlocks || !seen.insert(rec).second) {
            state = BlockState{};
            return 0;
        }
        Block b;
        std::uint64_t usedMask = 0;
        if (blkReadNativeRec(rec, b) != static_cast<long>(kBlkSize) || !checkBlock(b, &usedMask)) {
            state = BlockState{};
            return 0;
        }
        state.blocks.push_back(b);
        state.usedSlots.push_back(usedMask);
        rec = GetI32(b, kBlkNextOff);
    }
    if (state.blocks.empty())
        return 0;
    return GetU32(state.blocks[0], kBlkRootOff);
}

void blkUnloadBlkBlks() { state = BlockState{}; }

bool blkGetRecView(Handle h, std::span<const std::uint8_t> *bytes)
{
    ItemPlace p;
    if (!findItem(h, &p) || p.offset + 2u > p.used)
        return false;
    auto data = dataArea(*p.block);
    std::int16_t size = GetI16(data, p.offset);
    if (size < 0 || p.offset + 2u + static_cast<unsigned>(size) > p.used)
        return false;
    *bytes = data.subspan(p.offset + 2u, static_cast<std::size_t>(size));
    return true;
}

bool blkGetRec(Handle h, std::span<std::uint8_t> dest)
{
    std::span<const std::uint8_t> bytes;
    if (!blkGetRecView(h, &bytes))
        return false;
    std::size_t n = std::min(bytes.size(), dest.size());
    std::copy_n(bytes.begin(), n, dest.begin());
    std::fill(dest.begin() + static_cast<std::ptrdiff_t>(n), dest.end(), 0);
    return true;
}

const char *blkFindStr(Handle h)
{
    ItemPlace p;
    if (!findItem(h, &p))
        return nullptr;
    auto data = dataArea(*p.block);
    auto end = data.begin() + p.used;
    auto zero = std::find(data.begin() + p.offset, end, std::uint8_t{0});
    if (zero == end)
        return nullptr;
    return reinterpret_cast<const char *>(data.data() + p.offset);
}

// ---- Deleting an object ----------------------------------------------------------------------

RtnStatus blkDeleteDbRecs(LONG firstRecord, bool *refused)
{
    if (refused)
        *refused = false;
    // Gather the chain first so that a damaged link stops the walk before anything is lost
    // that a later link would still need; a loop ends at the first repeat.
    std::vector<LONG> chain;
    std::unordered_set<LONG> seen;
    RtnStatus result = RtnOk;
    for (LONG rec = firstRecord; rec != 0;) {
        if (rec < 0 || chain.size() >= kMaxBlocks || !seen.insert(rec).second) {
            result = RtnError;
            break;
        }
        Block b;
        if (blkReadNativeRec(rec, b) != static_cast<long>(kBlkSize)) {
            result = RtnError;
            break;
        }
        chain.push_back(rec);
        rec = GetI32(b, kBlkNextOff);
    }
    for (LONG rec : chain)
        if (!blkDeleteNativeRec(rec)) {
            result = RtnError;
            if (refused)
                *refused = true;
        }
    return result;
}

// ---- Directory password field ------------------------------------------------------------------

void encodePassword(std::span<const std::uint8_t, kDirPasswordSize> source, std::span<std::uint8_t, kDirPasswordSize> destination)
{
    for (std::size_t i = 0; i < kDirPasswordSize; ++i)
        destination[i] = static_cast<std::uint8_t>(~source[i]);
}

void decodePassword(std::span<const std::uint8_t, kDirPasswordSize> source, std::span<std::uint8_t, kDirPasswordSize> destination)
{
    encodePassword(source, destination);
}

// ---- Version record ------------------------------------------------------------------------------

namespace {
LONG versionRecord()
{
    char key[kKeyBufferSize];
    btAddEscToKey(kVersionKeyName, kVersionKeyType, key);
    return btSearchKey(key);
}
}  // namespace

RtnStatus ResQueryDbVersionString(String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    LONG rec = versionRecord();
    if (rec == 0)
        return RtnError;
    std::array<std::uint8_t, kVersionRecSize> buf{};
    long got = blkReadNativeRec(rec, buf);
    if (got <= 0)
        return RtnError;
    std::size_t len = 0;
    while (len < static_cast<std::size_t>(got) && len < kVersionMaxLen && buf[len] != 0)
        ++len;
    std::string version(reinterpret_cast<const char *>(buf.data()), len);
    *text = MemStrDup(version.c_str());
    return RtnOk;
}

RtnStatus ResUpdateDbVersionString(const char *text)
{
    if (!text || std::strlen(text) > kVersionMaxLen)
        return RtnError;
    std::array<std::uint8_t, kVersionRecSize> buf{};
    std::memcpy(buf.data(), text, std::strlen(text));
    LONG rec = versionRecord();
    if (rec != 0)
        return blkWriteNativeRec(rec, buf) != 0 ? RtnOk : RtnError;
    rec = blkAddNativeRec(buf);
    if (rec == 0)
        return RtnError;
    char key[kKeyBufferSize];
    btAddEscToKey(kVersionKeyName, kVersionKeyType, key);
    if (!btAddKey(key, rec)) {
        blkDeleteNativeRec(rec);
        return RtnError;
    }
    return RtnOk;
}

RtnStatus ResQueryExeVersionString(String *text)
{
    if (!text)
        return RtnError;
    *text = MemStrDup(kExeVersion);
    return RtnOk;
}

SHORT ResCompareVersionString(const char *a, const char *b)
{
    // Fields separated by "."; an empty text has none.
    auto fields = [](const char *text) {
        std::string copy(text ? text : "");
        if (copy.size() > 127)
            copy.resize(127);
        for (char &c : copy)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::vector<std::string> out;
        if (copy.empty())
            return out;
        std::size_t start = 0;
        for (std::size_t dot; (dot = copy.find('.', start)) != std::string::npos; start = dot + 1)
            out.push_back(copy.substr(start, dot - start));
        out.push_back(copy.substr(start));
        return out;
    };
    std::vector<std::string> fa = fields(a), fb = fields(b);
    for (std::size_t k = 0;; ++k) {
        SHORT field = static_cast<SHORT>(k + 1);
        bool endA = k >= fa.size(), endB = k >= fb.size();
        if (endA && endB)
            return 0;
        if (endA)
            return static_cast<SHORT>(-field);
        if (endB)
            return field;
        int c = std::strcmp(fa[k].c_str(), fb[k].c_str());
        if (c > 0)
            return field;
        if (c < 0)
            return static_cast<SHORT>(-field);
    }
}

SHORT ResCheckDbVersion()
{
    String version = nullptr;
    if (ResQueryDbVersionString(&version) != RtnOk)
        return 0;
    bool accepted = ResCompareVersionString(version, kLowestVersion) >= 0 && ResCompareVersionString(version, kExeVersion) <= 0;
    MemFree(version);
    return accepted ? 1 : 0;
}
