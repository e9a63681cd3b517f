// RESFMT.h: the stored format of resource databases, and its one codec.
//
// A resource database is a keyed-record-store database. Integers are little-endian and
// written field by field; nothing is ever copied to or from a block as a structure.
//
// Keys: ESC "RS" <GROUP> -> first directory record of the group; ESC "VR" "VersionNo" ->
// the 32-byte version record.
//
// Directory record (1102 bytes), chained per group:
//   0 next (int32 record number, 0 = last)   4 count (int16, 0..28)
//   6 password field (32 bytes)              38 28 entries of 38 bytes:
//       0 int16 class (9 window, 1 dialog, 2 menu)  2 name[32]  34 int32 first block
//
// Block (1024 bytes), chained per object:
//   +------+------+-----------+----------------+------+--------------------------+
//   | next | root | firstFree | slots[64]      | used | data area (884 bytes)    |
//   | 0    | 4    | 8         | 10             | 138  | 140                      |
//   +------+------+-----------+----------------+------+--------------------------+
//   A used slot holds the offset of its item in the data area; a free slot the index of
//   the next free slot (-1 ends the free list). Items are appended at data + used and never
//   move: a text item is the text and its zero byte, a record item an int16 size and the
//   bytes. An item handle is (slot + 1) << 16 | block number counted from 1; 0 is none.
//
// The sizes of the stored records are the constants below; the place of every field is in
// the records' descriptions (RESDESC.h), except for the explicit codecs' targets.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace resfmt {

// ---- Codec -------------------------------------------------------------------------------
// Every access is bounds-checked by the caller's span; the helpers assert nothing because
// they only ever see offsets named below, inside records of the matching size.
inline std::uint8_t GetU8(std::span<const std::uint8_t> b, std::size_t off) { return b[off]; }
inline std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}
inline std::int16_t GetI16(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::int16_t>(GetU16(b, off));
}
inline std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint32_t>(b[off]) | static_cast<std::uint32_t>(b[off + 1]) << 8 |
           static_cast<std::uint32_t>(b[off + 2]) << 16 | static_cast<std::uint32_t>(b[off + 3]) << 24;
}
inline std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::int32_t>(GetU32(b, off));
}
inline float GetF32(std::span<const std::uint8_t> b, std::size_t off) { return std::bit_cast<float>(GetU32(b, off)); }

inline void PutU8(std::span<std::uint8_t> b, std::size_t off, std::uint8_t v) { b[off] = v; }
inline void PutU16(std::span<std::uint8_t> b, std::size_t off, std::uint16_t v)
{
    b[off] = static_cast<std::uint8_t>(v);
    b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutI16(std::span<std::uint8_t> b, std::size_t off, std::int16_t v) { PutU16(b, off, static_cast<std::uint16_t>(v)); }
inline void PutU32(std::span<std::uint8_t> b, std::size_t off, std::uint32_t v)
{
    b[off] = static_cast<std::uint8_t>(v);
    b[off + 1] = static_cast<std::uint8_t>(v >> 8);
    b[off + 2] = static_cast<std::uint8_t>(v >> 16);
    b[off + 3] = static_cast<std::uint8_t>(v >> 24);
}
inline void PutI32(std::span<std::uint8_t> b, std::size_t off, std::int32_t v) { PutU32(b, off, static_cast<std::uint32_t>(v)); }
inline void PutF32(std::span<std::uint8_t> b, std::size_t off, float v) { PutU32(b, off, std::bit_cast<std::uint32_t>(v)); }

// ---- Keys and version ----------------------------------------------------------------------
inline constexpr char kGroupKeyType[] = "RS";
inline constexpr char kVersionKeyType[] = "VR";
inline constexpr char kVersionKeyName[] = "VersionNo";
inline constexpr char kExeVersion[] = "002.200.000";
inline constexpr char kLowestVersion[] = "002.040.000";
inline constexpr std::size_t kVersionRecSize = 32;
inline constexpr std::size_t kVersionMaxLen = 31;
// Room for a key read back by the key walk (the store hands out at most 255 bytes).
inline constexpr std::size_t kKeyBufferSize = 256;

// ---- Directory record ----------------------------------------------------------------------
inline constexpr std::size_t kDirNextOff = 0;
inline constexpr std::size_t kDirCountOff = 4;
inline constexpr std::size_t kDirPasswordOff = 6;
inline constexpr std::size_t kDirPasswordSize = 32;
inline constexpr std::size_t kDirEntriesOff = 38;
inline constexpr std::size_t kDirEntrySize = 38;
inline constexpr int kDirMaxEntries = 28;
inline constexpr std::size_t kDirRecSize = 1102;
inline constexpr std::size_t kEntClassOff = 0;
inline constexpr std::size_t kEntNameOff = 2;
inline constexpr std::size_t kEntNameSize = 32;  // at most 31 characters and a zero byte
inline constexpr std::size_t kEntFirstBlockOff = 34;
static_assert(kDirEntriesOff + kDirMaxEntries * kDirEntrySize == kDirRecSize);
static_assert(kEntFirstBlockOff + 4 == kDirEntrySize);
static_assert(kDirPasswordOff + kDirPasswordSize == kDirEntriesOff);

// ---- Block ---------------------------------------------------------------------------------
inline constexpr std::size_t kBlkSize = 1024;
inline constexpr std::size_t kBlkNextOff = 0;
inline constexpr std::size_t kBlkRootOff = 4;
inline constexpr std::size_t kBlkFirstFreeOff = 8;
inline constexpr std::size_t kBlkSlotsOff = 10;
inline constexpr int kBlkSlotCount = 64;
inline constexpr std::size_t kBlkUsedOff = 138;
inline constexpr std::size_t kBlkDataOff = 140;
inline constexpr std::size_t kBlkDataSize = 884;
static_assert(kBlkSlotsOff + kBlkSlotCount * 2 == kBlkUsedOff);
static_assert(kBlkDataOff + kBlkDataSize == kBlkSize);
// Largest items that fit an empty block: a record item (2-byte size and the bytes) and a
// text item (the text and its zero byte).
inline constexpr std::size_t kMaxRecItem = kBlkDataSize - 2;   // 882
inline constexpr std::size_t kMaxTextItem = kBlkDataSize - 1;  // 883 characters
// Blocks of one object; a new block is refused once an object holds more than 16001.
inline constexpr std::size_t kMaxBlocks = 16002;

using Handle = std::uint32_t;
inline constexpr Handle MakeHandle(int slot, std::size_t block) // block counted from 1
{
    return static_cast<Handle>(slot + 1) << 16 | static_cast<Handle>(block);
}
inline constexpr int HandleSlot(Handle h) { return static_cast<int>(h >> 16) - 1; }
inline constexpr std::size_t HandleBlock(Handle h) { return h & 0xFFFFu; }
static_assert(MakeHandle(0, 1) == 0x00010001u);

// ---- Inline forms and lists of the explicit codecs ----------------------------------------
inline constexpr std::size_t kTargetIdSize = 10;   // 0 string, 4 int16 handle, 6 uint32 status
inline constexpr std::size_t kListHeadSize = 2;    // int16 n, then n entries
inline constexpr std::size_t kTextListEntry = 4;
inline constexpr std::size_t kExprEntrySize = 6;   // uint8 type, uint8 flags, 4 value/handle

// ---- Records stored as record items ----------------------------------------------------------
inline constexpr std::size_t kTopRecSize = 110;    // 0 int32 0, 4 int16 class, 6 body
inline constexpr std::size_t kTopClassOff = 4;
inline constexpr std::size_t kTopBodyOff = 6;
inline constexpr std::size_t kBodySize = 104;
static_assert(kTopBodyOff + kBodySize == kTopRecSize);

inline constexpr std::size_t kActOnSize = 20;      // 0 next, 4 mask, 8 user msgs, 12 cond, 16 actions
inline constexpr std::size_t kActionSize = 58;     // 0 next, 4 cond, 8 int16 type, 10 arguments
inline constexpr std::size_t kVarSize = 18;        // 0 defval, 4 flags, 8 vtype, 10 lo/part, 14 hi
inline constexpr std::size_t kTargetSize = 36;     // 0 app, 10 window, 20 ids, 24 subclass, 34 class
inline constexpr std::size_t kDlgItemSize = 116;
inline constexpr std::size_t kMnuItemSize = 72;

// Every chained record holds the handle of the next one at offset 0.
inline constexpr std::size_t kChainNextOff = 0;

// Event handler record.
namespace aon {
inline constexpr std::size_t kNext = 0;
}

// Target record.
namespace tgt {
inline constexpr std::size_t kApp = 0, kWindow = 10, kIds = 20, kSubclass = 24, kSysclass = 34;
inline constexpr std::size_t kIdString = 0, kIdHandle = 4, kIdStatus = 6;
static_assert(kSysclass + 2 == kTargetSize && kIdStatus + 4 == kTargetIdSize);
}  // namespace tgt

}  // namespace resfmt
