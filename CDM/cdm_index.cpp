// cdm_index.cpp: index files: their format, block input and output, the free-block list,
// the block cache and the entry order of the two kinds of index.
//
// Every database has two index files of the same layout, the object index (".idx") and
// the definition index (".dfn"); they differ in their entries, which each descriptor
// orders and measures with its compare and size routines. All numbers are little-endian,
// read and written field by field (CDM_LOC.h codec). A block's position is its offset, a
// multiple of 512.
//
// Header, offset 0 (276 bytes; the rest of the first block is zero and never read):
//   +0   2  height (levels, 1 when the root is a leaf), signed
//   +2   2  block count, header block included, unsigned; a new block goes at count * 512
//   +4   4  root offset, signed
//   +8   4  first free block, -1 for none
//   +12 264 end-marker area: the marker given at creation, then zeros
//
// Block (IXBLOCK, 512 bytes, every offset from 512 on):
//   +0   4  own offset (not relied on; the first leaf written at creation holds 0)
//   +4   2  bytes used by entries, 0..504
//   +6   1  level: 0 leaf, height - 1 root, 255 free
//   +7   1  changed mark: 0 in the file, set in memory while a cached copy differs
//   +8 504  entries, packed from +8 without gaps
// Free block: zero but for +0 (next free offset, -1 at the end) and +6 (255).
//
// Entries (even lengths; record field +0 4, type +4 2):
//   end marker     6 bytes, type 0x7fff; record -1 in a leaf, the child above
//   named entry    type <= 0; +6 name, zero-terminated, at most 255 characters;
//                  length 6 + name length + 1, rounded up to even
//   keyed entry    type 1..0x7ffe; +6 attribute, +7 key length L, +8 key; 8 + L, even
//   definition     +6 attribute count n, +7 base type, +8 n {data type, flags}; 8 + 2n
//
// Checks on reading (a block that fails any of them is not used, the routine fails):
//   I1  a block offset is a multiple of 512, at least 512, below block count * 512
//   I2  the level byte is the level the block was reached at
//   I3  bytes used are 6..504, and the entries' lengths (each even, at least 6) add up
//       to exactly bytes used
//   I4  above the leaves every record field is a block offset (I1)
// The header read at open must have height 1..255, a block count of at least 2 within the
// file's size, a root and free head that pass I1 (or -1), and an end marker in its area.
//
// Below the cache each descriptor has a mirror of the file's blocks (CDM_LOC.h): reads are
// served from it once a block was read or written, writes reach the file as before. A file
// that cannot be written is opened for reading; nothing is written to it, ever.
//
// State: pci, the current descriptor (set by every routine that takes one); def_entry,
// the current record type read by comp_key; saved_dd, the written-since-save flag; the
// count the descriptors' change stamps come from.
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#include "CDM_LOC.h"
#include "MEMPRO.h"
#include "SYSPRO.h"

IXDESC *pci = nullptr;
namespace {
std::uint32_t lastGeneration = 0;  // the count the descriptors' stamps come from
}  // namespace

// Stamp 0 is never given: it is the stamp of a path not known to be sound.
void IxTouch(IXDESC *descriptor)
{
    if (++lastGeneration == 0)
        ++lastGeneration;
    descriptor->generation = lastGeneration;
}
std::uint8_t def_entry[IxEntryMax];
std::int16_t saved_dd = 0;
const std::uint8_t dume[ndum] = {0xff, 0xff, 0xff, 0xff, 0xff, 0x7f};

namespace {

// Header offsets.
constexpr int IxHdrHeight = 0;
constexpr int IxHdrCount = 2;
constexpr int IxHdrRoot = 4;
constexpr int IxHdrFree = 8;
constexpr int IxHdrMarker = 12;
static_assert(IxHdrMarker + IxEntryMax == IxHeaderSize);
static_assert(IxHeaderSize <= IxBlockSize);

constexpr int SizeReadBound = 262;  // bytes a size routine may read

using Block = std::array<std::uint8_t, IxBlockSize>;

void encodeHeader(const IXHEADER &h, std::uint8_t *out)
{
    std::memset(out, 0, IxHeaderSize);
    PutI16(out + IxHdrHeight, h.height);
    PutU16(out + IxHdrCount, h.blockCount);
    PutI32(out + IxHdrRoot, h.root);
    PutI32(out + IxHdrFree, h.freeHead);
    std::memcpy(out + IxHdrMarker, h.marker, IxEntryMax);
}

void decodeHeader(const std::uint8_t *in, IXHEADER *h)
{
    h->height = GetI16(in + IxHdrHeight);
    h->blockCount = GetU16(in + IxHdrCount);
    h->root = GetI32(in + IxHdrRoot);
    h->freeHead = GetI32(in + IxHdrFree);
    std::memcpy(h->marker, in + IxHdrMarker, IxEntryMax);
}

bool offsetValid(const IXHEADER &h, std::int32_t offset)
{
    return offset >= IxBlockSize && offset % IxBlockSize == 0 &&
           offset < static_cast<std::int32_t>(h.blockCount) * IxBlockSize;
}

bool headerValid(const IXHEADER &h, long fileSize)
{
    return h.height >= 1 && h.height <= IxMaxHeight && h.blockCount >= 2 &&
           fileSize >= static_cast<long>(h.blockCount) * IxBlockSize && offsetValid(h, h.root) &&
           (h.freeHead == -1 || offsetValid(h, h.freeHead)) && EntTypeOf(h.marker) == IxEndType;
}

std::int16_t readHeader(IXDESC *d)
{
    std::uint8_t raw[IxHeaderSize];
    if (read_if(0, raw, IxHeaderSize) != IxHeaderSize)
        return -1;
    IXHEADER h;
    decodeHeader(raw, &h);
    if (!headerValid(h, SysFileSize(d->file)))
        return -1;
    d->header = h;
    d->diskHeader = h;
    return 0;
}

std::int16_t writeHeader(IXDESC *d)
{
    std::uint8_t raw[IxHeaderSize];
    encodeHeader(d->header, raw);
    if (d->readOnly || write_if(0, raw, IxHeaderSize) != IxHeaderSize) {
        ++d->writeFailures;
        return -1;
    }
    d->diskHeader = d->header;
    return 0;
}

bool headerChanged(const IXDESC *d)
{
    std::uint8_t now[IxHeaderSize];
    std::uint8_t disk[IxHeaderSize];
    encodeHeader(d->header, now);
    encodeHeader(d->diskHeader, disk);
    return std::memcmp(now, disk, IxHeaderSize) != 0;
}

std::uint8_t *cacheImage(std::int16_t index) { return *VarrAt<std::uint8_t *>(pci->cache, index); }

std::int32_t ownOffset(const std::uint8_t *image) { return GetI32(image + IxBlkOwn); }

// Plain lookup, without the root rule of chk_cache.
std::int16_t cacheFind(std::int32_t offset)
{
    if (!pci->cache)
        return -1;
    std::uint8_t *const *images = VarrAt<std::uint8_t *>(pci->cache, 0);
    for (std::int16_t i = static_cast<std::int16_t>(pci->cache->count - 1); i >= 0; --i)
        if (ownOffset(images[i]) == offset)
            return i;
    return -1;
}

void cacheDrop(std::int16_t index)
{
    MemFree(cacheImage(index));
    del_els(pci->cache, index, 1);
}

void cacheFreeAll(IXDESC *d)
{
    if (!d->cache)
        return;
    for (std::int16_t i = 0; i < d->cache->count; ++i)
        MemFree(*VarrAt<std::uint8_t *>(d->cache, i));
    fre_ar(d->cache);
    d->cache = nullptr;
}

bool pathToHeight(IXDESC *d)
{
    if (!d->path)
        d->path = new_vl(sizeof(IXPATHSTEP), d->header.height);
    if (!d->path)
        return false;
    std::int16_t delta = static_cast<std::int16_t>(d->header.height - d->path->count);
    if (delta > 0)
        return add_els(d->path, delta, nullptr) == 1;
    if (delta < 0)
        del_els(d->path, d->path->count + delta, static_cast<std::int16_t>(-delta));
    return true;
}

// I2-I4 on a block just read from the file. The entries are measured in a copy of the
// used area followed by zeros, so that no size routine reads past what is used (a size
// routine reads at most 262 bytes of its entry).
bool blockValid(std::span<const std::uint8_t, IxBlockSize> b, std::int16_t level)
{
    if (b[IxBlkLevel] != level)
        return false;
    std::int16_t used = GetI16(b.data() + IxBlkUsed);
    if (used < ndum || used > IxAreaSize)
        return false;
    std::uint8_t padded[IxAreaSize + SizeReadBound];
    std::memcpy(padded, b.data() + IxBlkEntries, static_cast<std::size_t>(used));
    std::memset(padded + used, 0, sizeof padded - static_cast<std::size_t>(used));
    const std::uint8_t *area = padded;
    std::int32_t pos = 0;
    while (pos < used) {
        std::int16_t length = pci->size == size_entry ? SizeEntryOf(area + pos) : pci->size(area + pos);
        if (length < ndum || length % 2 != 0 || length > used - pos)
            return false;
        if (level > 0 && !offsetValid(pci->header, EntRecord(area + pos)))
            return false;
        pos += length;
    }
    return pos == used;
}

}  // namespace

// ---- Entry order and lengths ------------------------------------------------------------

std::int16_t comp_binary(std::int16_t lengthA, const std::uint8_t *a, std::int16_t lengthB,
                         const std::uint8_t *b)
{
    std::int16_t common = std::min(lengthA, lengthB);
    for (std::int16_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return static_cast<std::int16_t>(a[i] - b[i]);
    return static_cast<std::int16_t>(lengthA - lengthB);
}

namespace {

// String order over values that end at their zero byte or at their length. With held
// set every byte within the lengths exists (keyed values), so whole words may be read;
// otherwise (names, found by their zero byte) no byte behind a zero is read.
[[gnu::always_inline]] inline std::int16_t compareStrings(std::int16_t la, const std::uint8_t *a, std::int16_t lb,
                                                          const std::uint8_t *b, bool held)
{
    std::int16_t common = std::min(la, lb);
    std::int16_t i = 0;
    if (std::endian::native == std::endian::little && held) {
        // Eight bytes at a time: the first byte that differs, and the first zero byte of a
        // (the lowest flagged byte of the zero test is exact), decide within a word.
        for (; i + 8 <= common; i += 8) {
            std::uint64_t wa, wb;
            std::memcpy(&wa, a + i, 8);
            std::memcpy(&wb, b + i, 8);
            std::uint64_t differ = wa ^ wb;
            std::uint64_t zero = (wa - 0x0101010101010101ull) & ~wa & 0x8080808080808080ull;
            int d = differ ? std::countr_zero(differ) / 8 : 8;
            int z = zero ? std::countr_zero(zero) / 8 : 8;
            if (z < d)
                return 0;  // both end there
            if (d < 8)
                return static_cast<std::int16_t>(a[i + d] - b[i + d]);
        }
    }
    for (; i < common; ++i) {
        if (a[i] != b[i])
            return static_cast<std::int16_t>(a[i] - b[i]);
        if (a[i] == 0)
            return 0;
    }
    // One value ended (as if by a zero): the other is greater unless it ends there too.
    std::uint8_t ca = common < la ? a[common] : 0;
    std::uint8_t cb = common < lb ? b[common] : 0;
    return static_cast<std::int16_t>(ca - cb);
}

template <class T>
std::int16_t sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

namespace {

// Keys of an attribute the current type does not have, and numeric keys shorter than
// their number, compare as byte strings: order stays total on any file.
[[gnu::always_inline]] inline std::int16_t compKey(std::uint8_t attribute, const std::uint8_t *key,
                                                   const std::uint8_t *entry)
{
    std::int16_t la = key[EntKeyLen];
    std::int16_t lb = entry[EntKeyLen];
    const std::uint8_t *a = key + EntKey;
    const std::uint8_t *b = entry + EntKey;
    if (DefTypeOf(def_entry) == 0 || attribute >= DefCountOf(def_entry))
        return comp_binary(la, a, lb, b);
    std::uint8_t flags = DefFlags(def_entry, attribute);
    switch (DefDataType(def_entry, attribute)) {
    case AtrDtShort:
        if (la < 2 || lb < 2)
            return comp_binary(la, a, lb, b);
        return sign(GetI16(a), GetI16(b));
    case AtrDtLong:
        if (la < 4 || lb < 4)
            return comp_binary(la, a, lb, b);
        return sign(GetI32(a), GetI32(b));
    case AtrDtDouble:
        if (la < 8 || lb < 8)
            return comp_binary(la, a, lb, b);
    {
        // NaN (refused as a key, but a file may hold one) sorts after every number, so the
        // order stays total.
        double x = GetF64(a), y = GetF64(b);
        bool nx = x != x, ny = y != y;
        if (nx || ny)
            return static_cast<std::int16_t>(nx - ny);
        return sign(x, y);
    }
    case AtrDtString:
        return compareStrings(la, a, lb, b, true);
    case AtrDtBytes:
        return comp_binary(la, a, lb, b);
    default: {
        std::int16_t fixed = flags & AtrFsize;
        if (fixed == 0)
            return 0;
        return comp_binary(std::min(fixed, la), a, std::min(fixed, lb), b);
    }
    }
}

[[gnu::always_inline]] inline std::int16_t compEntry(const std::uint8_t *key, const std::uint8_t *entry)
{
    std::int16_t tk = EntTypeOf(key);
    std::int16_t te = EntTypeOf(entry);
    if (tk != te)
        return tk < te ? -1 : 1;
    if (tk == IxEndType)
        return 0;
    if (tk <= 0)
        return compareStrings(IxMaxName + 1, key + EntName, IxMaxName + 1, entry + EntName, false);
    std::uint8_t ka = key[EntAttr];
    std::uint8_t ea = entry[EntAttr];
    if (ka != ea)
        return ka < ea ? -1 : 1;
    if (key[EntKeyLen] == 0)
        return -1;
    if (entry[EntKeyLen] == 0)
        return 1;
    return compKey(ka, key, entry);
}

// The first entry of a block that the key does not exceed, and the comparison there (1 and
// the bytes used when there is none), scanning the ascending entries (T1) in order.
template <class Compare, class Size>
std::int16_t searchBlock(const std::uint8_t *key, const std::uint8_t *block, std::int16_t *result, Compare compare,
                         Size size)
{
    const std::uint8_t *area = block + IxBlkEntries;
    std::int32_t u = GetI16(block + IxBlkUsed);
    for (std::int32_t p = 0; p < u; p += size(area + p)) {
        std::int16_t r = compare(key, area + p);
        if (r <= 0) {
            *result = r;
            return static_cast<std::int16_t>(p);
        }
    }
    *result = 1;
    return static_cast<std::int16_t>(u);
}

// searchBlock for a keyed search key of the object index: what compEntry decides from the
// search key alone (its type, attribute, length, and how the current definition orders that
// attribute) is settled once per block instead of once per entry. Entries of the key's own
// type are sized without SizeEntryOf's type dispatch.
template <class KeyCompare>
std::int16_t searchKeyed(const std::uint8_t *key, const std::uint8_t *block, std::int16_t *result,
                         KeyCompare compareKey)
{
    const std::uint8_t *area = block + IxBlkEntries;
    std::int32_t u = GetI16(block + IxBlkUsed);
    std::int16_t tk = EntTypeOf(key);
    std::uint8_t ka = key[EntAttr];
    for (std::int32_t p = 0; p < u;) {
        const std::uint8_t *e = area + p;
        std::int16_t te = EntTypeOf(e);
        std::int16_t r;
        if (te != tk) {
            r = tk < te ? -1 : 1;
        } else {
            std::uint8_t ea = e[EntAttr];
            if (ka != ea)
                r = ka < ea ? -1 : 1;
            else if (e[EntKeyLen] == 0)
                r = 1;
            else
                r = compareKey(e);
        }
        if (r <= 0) {
            *result = r;
            return static_cast<std::int16_t>(p);
        }
        p += te == tk ? EntKey + ((e[EntKeyLen] + 1) & ~1) : SizeEntryOf(e);
    }
    *result = 1;
    return static_cast<std::int16_t>(u);
}

std::int16_t searchObjectIndex(const std::uint8_t *key, const std::uint8_t *block, std::int16_t *result)
{
    std::int16_t tk = EntTypeOf(key);
    std::uint8_t ka = key[EntAttr];
    if (tk <= 0 || tk == IxEndType || key[EntKeyLen] == 0)
        return searchBlock(key, block, result, compEntry, SizeEntryOf);
    std::int16_t la = key[EntKeyLen];
    const std::uint8_t *a = key + EntKey;
    bool defined = DefTypeOf(def_entry) != 0 && ka < DefCountOf(def_entry);
    if (defined && DefDataType(def_entry, ka) == AtrDtString)
        return searchKeyed(key, block, result, [la, a](const std::uint8_t *e) {
            return compareStrings(la, a, e[EntKeyLen], e + EntKey, true);
        });
    return searchKeyed(key, block, result, [ka, key](const std::uint8_t *e) { return compKey(ka, key, e); });
}

}  // namespace

std::int16_t comp_key(std::uint8_t attribute, const std::uint8_t *key, const std::uint8_t *entry)
{
    return compKey(attribute, key, entry);
}

std::int16_t comp_entry(const std::uint8_t *key, const std::uint8_t *entry) { return compEntry(key, entry); }

std::int16_t size_entry(const std::uint8_t *entry) { return SizeEntryOf(entry); }

std::int16_t IxSearchBlock(const std::uint8_t *key, const std::uint8_t *block, std::int16_t *result)
{
    if (pci->compare == comp_entry && pci->size == size_entry)  // the object index: inline
        return searchObjectIndex(key, block, result);
    return searchBlock(key, block, result, pci->compare, pci->size);
}

std::int16_t comp_def_entry(const std::uint8_t *key, const std::uint8_t *entry)
{
    return sign(EntTypeOf(key), EntTypeOf(entry));
}

std::int16_t size_def_entry(const std::uint8_t *entry)
{
    if (EntTypeOf(entry) == IxEndType)
        return ndum;
    std::int16_t n = entry[DefAtrCount];
    if (n > DefMaxAtrs)
        return -1;
    return static_cast<std::int16_t>(DefAtrs + 2 * n);
}

// ---- Raw file access ----------------------------------------------------------------------

// Files installed without write access (resource databases beside the program) are read
// through a descriptor that cannot write.
std::int16_t open_if(const char *path, std::int16_t *readOnly)
{
    bool writable = SysFileWritable(path) == 1;
    errno = 0;
    int fd = SysFileOpen(path, writable ? SysFileReadWrite : SysFileRead);
    if (fd < 0 && writable && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        writable = false;
        fd = SysFileOpen(path, SysFileRead);
    }
    if (fd > INT16_MAX) {
        SysFileClose(fd);
        fd = -1;
    }
    if (readOnly)
        *readOnly = writable ? 0 : 1;
    return static_cast<std::int16_t>(fd < 0 ? -1 : fd);
}

std::int16_t creat_if(const char *path)
{
    int fd = SysFileOpen(path, SysFileCreate);
    if (fd > INT16_MAX) {
        SysFileClose(fd);
        fd = -1;
    }
    return static_cast<std::int16_t>(fd < 0 ? -1 : fd);
}

std::int16_t close_if()
{
    if (!pci || pci->file < 0)
        return -1;
    RtnStatus r = SysFileClose(pci->file);
    pci->file = -1;
    return r == RtnOk ? 0 : -1;
}

std::int32_t read_if(std::int32_t offset, void *buffer, std::int32_t size)
{
    if (!pci || pci->file < 0 || offset < 0)
        return -1;
    return static_cast<std::int32_t>(JnlRead(pci->file, offset, buffer, size));
}

std::int32_t write_if(std::int32_t offset, const void *buffer, std::int32_t size)
{
    if (!pci || pci->file < 0 || offset < 0 || pci->readOnly)
        return -1;
    // The last saved state is never overwritten between saves (the journal holds it).
    return static_cast<std::int32_t>(JnlWrite(pci->file, offset, buffer, size));
}

// Through the mirror: a block read once is copied from memory until the file changes.
std::int16_t read_block(std::int32_t offset, std::span<std::uint8_t, IxBlockSize> buffer)
{
    if (!pci || offset < 0)
        return -1;
    if (MirrorGet(pci->mirror, offset / IxBlockSize, buffer.data()))
        return 0;
    if (read_if(offset, buffer.data(), IxBlockSize) != IxBlockSize)
        return -1;
    MirrorPut(pci->mirror, offset / IxBlockSize, buffer.data());
    return 0;
}

std::int16_t write_block(std::int32_t offset, std::span<const std::uint8_t, IxBlockSize> buffer)
{
    if (pci->readOnly) {  // nothing can reach the file: it still holds the saved state
        ++pci->writeFailures;
        return -1;
    }
    saved_dd = 1;
    if (write_if(offset, buffer.data(), IxBlockSize) != IxBlockSize) {
        MirrorDrop(pci->mirror, offset / IxBlockSize);  // what the file holds there is unknown
        ++pci->writeFailures;
        return -1;
    }
    MirrorPut(pci->mirror, offset / IxBlockSize, buffer.data());
    return 0;
}

namespace {

// A cached image to its place in the file. The cache holds only images that were checked
// when read or built by the tree routines, which keep I2-I4: once written, the block needs
// no new check at its own level.
std::int16_t writeImage(const std::uint8_t *image)
{
    std::int32_t offset = ownOffset(image);
    if (write_block(offset, std::span<const std::uint8_t, IxBlockSize>(image, IxBlockSize)) != 0)
        return -1;
    MirrorSetTag(pci->mirror, offset / IxBlockSize, image[IxBlkLevel]);
    return 0;
}

}  // namespace

// ---- Free list and new blocks ----------------------------------------------------------

std::int32_t get_free()
{
    IXHEADER &h = pci->header;
    if (h.freeHead != -1) {
        std::int32_t offset = h.freeHead;
        Block b;
        // A free block is never cached; one that is, or that lacks the free mark, means
        // the list runs into live blocks: refuse it rather than overwrite them.
        if (!offsetValid(h, offset) || cacheFind(offset) >= 0 || read_block(offset, b) != 0 ||
            b[IxBlkLevel] != IxFreeLevel)
            return -1;
        std::int32_t next = GetI32(b.data());
        if (next != -1 && !offsetValid(h, next))
            return -1;
        h.freeHead = next;
        IxTouch(pci);
        return offset;
    }
    if (h.blockCount >= IxMaxBlocks)
        return -1;
    std::int32_t offset = static_cast<std::int32_t>(h.blockCount) * IxBlockSize;
    Block zero{};
    if (write_if(offset, zero.data(), IxBlockSize) != IxBlockSize) {
        MirrorDrop(pci->mirror, offset / IxBlockSize);
        ++pci->writeFailures;
        return -1;
    }
    MirrorPut(pci->mirror, offset / IxBlockSize, zero.data());
    ++h.blockCount;
    IxTouch(pci);
    return offset;
}

void write_free(std::int32_t offset, std::span<std::uint8_t, IxBlockSize> buffer)
{
    IxTouch(pci);
    std::fill(buffer.begin(), buffer.end(), 0);
    PutI32(buffer.data() + IxBlkOwn, pci->header.freeHead);
    buffer[IxBlkLevel] = IxFreeLevel;
    // A block whose free image did not reach the file stays off the list (lost space,
    // never a live block handed out again).
    if (write_block(offset, buffer) == 0)
        pci->header.freeHead = offset;
}

std::int16_t get_block(std::int16_t level, std::span<std::uint8_t, IxBlockSize> buffer)
{
    std::int32_t offset = get_free();
    if (offset < 0)
        return -1;
    std::fill(buffer.begin(), buffer.end(), 0);
    PutI32(buffer.data() + IxBlkOwn, offset);
    buffer[IxBlkLevel] = static_cast<std::uint8_t>(level);
    return 0;
}

void put_free(std::span<std::uint8_t, IxBlockSize> buffer)
{
    IxTouch(pci);
    std::int32_t offset = ownOffset(buffer.data());
    std::int16_t index = cacheFind(offset);
    if (index >= 0)
        cacheDrop(index);
    write_free(offset, buffer);
}

// ---- Block cache ------------------------------------------------------------------------

void init_cache()
{
    cacheFreeAll(pci);
    pci->cache = new_vl(sizeof(std::uint8_t *), IxCacheCapacity);
    pci->cacheCapacity = IxCacheCapacity;
}

void init_bio() { init_cache(); }

std::int16_t chk_cache(std::int32_t offset)
{
    std::int16_t index = cacheFind(offset);
    if (index < 0)
        return -1;
    std::int16_t last = static_cast<std::int16_t>(pci->cache->count - 1);
    if (pci->cache->count >= pci->cacheCapacity && index != last &&
        cacheImage(index)[IxBlkLevel] == pci->header.height - 1) {
        mov_els(pci->cache, index, last, 1);
        return last;
    }
    return index;
}

void get_cache(std::int16_t index, std::span<std::uint8_t, IxBlockSize> buffer)
{
    std::memcpy(buffer.data(), cacheImage(index), IxBlockSize);
}

std::int16_t unchg_bl()
{
    std::uint8_t *const *images = VarrAt<std::uint8_t *>(pci->cache, 0);
    for (std::int16_t i = 0, n = pci->cache->count; i < n; ++i)
        if (images[i][IxBlkChanged] == 0)
            return i;
    return 0;
}

// When the cache is full the victim is the first clean image (else image 0); a changed
// victim is written first. If that write fails the victim stays, changed, and the cache
// holds one image more until a later eviction or save gets it out.
std::uint8_t *put_cache(std::span<const std::uint8_t, IxBlockSize> buffer)
{
    VARR *cache = pci->cache;
    std::uint8_t *image = nullptr;
    while (cache->count > pci->cacheCapacity) {  // shed what a failed write left over
        std::int16_t clean = unchg_bl();
        if (cacheImage(clean)[IxBlkChanged] != 0)
            break;
        cacheDrop(clean);
    }
    if (cache->count >= pci->cacheCapacity) {
        std::int16_t victim = unchg_bl();
        std::uint8_t *v = cacheImage(victim);
        bool reusable = true;
        if (v[IxBlkChanged] != 0) {
            v[IxBlkChanged] = 0;
            if (writeImage(v) != 0) {
                v[IxBlkChanged] = 1;
                reusable = false;
            }
        }
        if (reusable) {
            mov_els(cache, victim, static_cast<std::int16_t>(cache->count - 1), 1);
            image = cacheImage(static_cast<std::int16_t>(cache->count - 1));
        }
    }
    if (!image) {
        image = static_cast<std::uint8_t *>(MemCalloc(1, IxBlockSize));
        if (!image || !add_els(cache, 1, &image)) {
            MemFree(image);
            ++pci->writeFailures;  // the block could be kept nowhere
            return nullptr;
        }
    }
    std::memcpy(image, buffer.data(), IxBlockSize);
    return image;
}

std::int16_t retrieve_block(std::int16_t level, std::int32_t offset,
                            std::span<std::uint8_t, IxBlockSize> buffer, std::int16_t keep)
{
    if (!offsetValid(pci->header, offset))
        return -1;
    std::int16_t index = chk_cache(offset);
    if (index >= 0) {
        get_cache(index, buffer);
        PutI32(buffer.data() + IxBlkOwn, offset);
        return buffer[IxBlkLevel] == level ? 0 : -1;
    }
    if (read_block(offset, buffer) != 0)
        return -1;
    PutI32(buffer.data() + IxBlkOwn, offset);
    buffer[IxBlkChanged] = 0;
    // A block is checked once for each level it is read at, until the file changes it.
    std::int32_t n = offset / IxBlockSize;
    if (MirrorTag(pci->mirror, n) != level) {
        if (!blockValid(buffer, level))
            return -1;
        MirrorSetTag(pci->mirror, n, level);
    }
    if (keep)
        put_cache(buffer);
    return 0;
}

const std::uint8_t *peek_block(std::int16_t level, std::int32_t offset)
{
    // Holds the block when the cache could keep it nowhere (a failed eviction write).
    static Block unkept;
    if (!offsetValid(pci->header, offset))
        return nullptr;
    std::int16_t index = chk_cache(offset);
    if (index >= 0) {
        const std::uint8_t *image = cacheImage(index);
        return image[IxBlkLevel] == level ? image : nullptr;
    }
    // A block the mirror holds, checked at this level, goes from there straight into the
    // cache: one copy, not two.
    std::int32_t n = offset / IxBlockSize;
    const std::uint8_t *held = MirrorPeek(pci->mirror, n);
    if (held && MirrorTag(pci->mirror, n) == level) {
        std::uint8_t *image = put_cache(std::span<const std::uint8_t, IxBlockSize>(held, IxBlockSize));
        if (!image) {
            std::memcpy(unkept.data(), held, IxBlockSize);
            image = unkept.data();
        }
        PutI32(image + IxBlkOwn, offset);
        image[IxBlkChanged] = 0;
        return image;
    }
    Block b;
    if (retrieve_block(level, offset, b, 0) != 0)
        return nullptr;
    const std::uint8_t *image = put_cache(b);
    if (image)
        return image;
    unkept = b;
    return unkept.data();
}

void update_block(std::span<std::uint8_t, IxBlockSize> buffer)
{
    IxTouch(pci);
    buffer[IxBlkChanged] = 1;
    std::int16_t index = cacheFind(ownOffset(buffer.data()));
    if (index < 0) {
        put_cache(buffer);
        return;
    }
    std::memcpy(cacheImage(index), buffer.data(), IxBlockSize);
    std::int16_t last = static_cast<std::int16_t>(pci->cache->count - 1);
    if (pci->cache->count >= pci->cacheCapacity && index != last)
        mov_els(pci->cache, index, last, 1);
}

// ---- File level -------------------------------------------------------------------------

std::int16_t creatix(const char *path, IXDESC *descriptor, const std::uint8_t *marker,
                     std::int16_t markerLength)
{
    if (markerLength < ndum || markerLength > IxEntryMax)
        return -1;
    pci = descriptor;
    *descriptor = IXDESC{};
    descriptor->file = creat_if(path);
    if (descriptor->file < 0)
        return -1;
    IXHEADER &h = descriptor->header;
    h.height = 1;
    h.blockCount = 2;
    h.root = IxBlockSize;
    h.freeHead = -1;
    std::memcpy(h.marker, marker, static_cast<std::size_t>(markerLength));

    Block zero{};
    Block leaf{};  // own offset 0, as the first leaf has always been written
    PutI16(leaf.data() + IxBlkUsed, markerLength);
    std::memcpy(leaf.data() + IxBlkEntries, marker, static_cast<std::size_t>(markerLength));
    SetEntRecord(leaf.data() + IxBlkEntries, -1);
    // A new index is durable at once: a set never holds an empty or torn index file.
    bool ok = write_if(0, zero.data(), IxBlockSize) == IxBlockSize &&
              write_if(IxBlockSize, leaf.data(), IxBlockSize) == IxBlockSize &&
              SysFileSync(descriptor->file) == RtnOk;
    ok = closeix(descriptor) == 0 && ok;
    if (!ok)
        SysDeleteFile(path);  // leave no half-written index behind
    return ok ? 0 : -1;
}

std::int16_t openix(const char *path, IXDESC *descriptor, IxCompareFn compare, IxSizeFn size)
{
    pci = descriptor;
    *descriptor = IXDESC{};
    descriptor->file = open_if(path, &descriptor->readOnly);
    if (descriptor->file < 0)
        return -1;
    descriptor->compare = compare;
    descriptor->size = size;
    descriptor->cacheCapacity = IxCacheCapacity;
    descriptor->mirror = MirrorNew(IxBlockSize, IxMaxBlocks);
    IxTouch(descriptor);
    if (readHeader(descriptor) == 0 && pathToHeight(descriptor)) {
        init_bio();
        if (descriptor->cache && go_first(descriptor) == 0)
            return 0;
    }
    cacheFreeAll(descriptor);
    fre_ar(descriptor->path);
    descriptor->path = nullptr;
    MirrorFree(descriptor->mirror);
    descriptor->mirror = nullptr;
    pci = descriptor;
    close_if();
    return -1;
}

std::int16_t init_ix_file(std::int16_t create, const char *path, IXDESC *descriptor,
                          IxCompareFn compare, IxSizeFn size)
{
    if (!SysFileExists(path)) {
        if (!create || creatix(path, descriptor, dume, ndum) != 0)
            return 0;
    }
    return openix(path, descriptor, compare, size) == 0 ? 1 : 0;
}

std::int16_t IxHeaderChanged(const IXDESC *descriptor) { return headerChanged(descriptor) ? 1 : 0; }

// Blocks first, then the header that names them, then the disk.
std::int16_t saveix(IXDESC *descriptor)
{
    pci = descriptor;
    if (descriptor->file < 0)
        return -1;
    if (descriptor->readOnly) {
        bool changed = headerChanged(descriptor);
        for (std::int16_t i = 0; i < descriptor->cache->count && !changed; ++i)
            changed = cacheImage(i)[IxBlkChanged] != 0;
        return changed ? -1 : 0;
    }
    std::int16_t result = 0;
    bool wrote = false;
    for (std::int16_t i = 0; i < descriptor->cache->count; ++i) {
        std::uint8_t *image = cacheImage(i);
        if (image[IxBlkChanged] == 0)
            continue;
        image[IxBlkChanged] = 0;
        wrote = true;
        if (writeImage(image) != 0) {
            image[IxBlkChanged] = 1;
            result = -1;
        }
    }
    if (headerChanged(descriptor))
        wrote = true;
    if (writeHeader(descriptor) != 0)
        result = -1;
    // Blocks evicted since the last save reached the file at the start of the save.
    if ((wrote || saved_dd) && SysFileSync(descriptor->file) != RtnOk)
        result = -1;
    return result;
}

bool IxProtectChanged(IXDESC *descriptor)
{
    pci = descriptor;
    if (descriptor->file < 0 || descriptor->readOnly || !descriptor->cache)
        return true;
    for (std::int16_t i = 0; i < descriptor->cache->count; ++i) {
        const std::uint8_t *image = cacheImage(i);
        if (image[IxBlkChanged] != 0 && !JnlProtect(descriptor->file, ownOffset(image), IxBlockSize))
            return false;
    }
    return JnlProtect(descriptor->file, 0, IxHeaderSize);  // the save writes it in any case
}

std::int16_t closeix(IXDESC *descriptor)
{
    pci = descriptor;
    if (descriptor->file < 0)
        return -1;
    std::int16_t result = headerChanged(descriptor) ? writeHeader(descriptor) : 0;
    cacheFreeAll(descriptor);
    fre_ar(descriptor->path);
    descriptor->path = nullptr;
    MirrorFree(descriptor->mirror);
    descriptor->mirror = nullptr;
    if (close_if() != 0)
        result = -1;
    return result;
}

std::int16_t IxReload(IXDESC *descriptor)
{
    pci = descriptor;
    if (descriptor->file < 0 || !descriptor->cache)
        return 0;
    while (descriptor->cache->count > 0)
        cacheDrop(static_cast<std::int16_t>(descriptor->cache->count - 1));
    return flush_idx(descriptor);
}

std::int16_t flush_idx(IXDESC *descriptor)
{
    pci = descriptor;
    if (descriptor->file < 0 || !descriptor->cache)
        return 0;
    for (std::int16_t i = static_cast<std::int16_t>(descriptor->cache->count - 1); i >= 0; --i)
        if (cacheImage(i)[IxBlkChanged] != 0)
            cacheDrop(i);
    MirrorTruncate(descriptor->mirror, 0);
    IxTouch(descriptor);
    if (readHeader(descriptor) != 0 || !pathToHeight(descriptor))
        return 0;
    return go_first(descriptor) == 0 ? 1 : 0;
}
