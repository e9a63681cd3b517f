// PMBMPDEC.cpp: the reader of bitmap files. Little-endian, field by field; offsets in
// bytes from the start of each structure unless said otherwise.
//
//   Bitmap array header (one per member, chained)      Bitmap file header
//    0  type "BA"                  2 bytes              0  type "BM" (also "IC", "PT")  2
//    2  size of the header         4                    2  size                         4
//    6  next array header, from    4                    6  hot spot x, y                2+2
//       the file's start (0: last)                     10  bits, from the file's start  4
//   10  display width, height      2+2                 14  info header
//   14  the member's bitmap file header
//
//   Info header, old form (length 12)     Info header, new form (length 16 to 64; more is
//    0  length 12              4           allowed, the first 64 bytes count)
//    4  width, height          2+2          0  length                  4
//    8  planes, bits per pixel 2+2          4  width, height           4+4
//   then RGB triples                       12  planes, bits per pixel  2+2
//                                          16  compression             4   (from 20 bytes)
//                                          20  size of the bits        4   (from 24 bytes)
//                                          32  colours used            4   (from 36 bytes)
//                                          then blue-green-red-pad quads, after the
//                                          whole header
//
// The bits are rows from the bottom one up, each padded to 4 bytes; run-length encoded
// bits are (count, value) pairs with the escapes 0 end of row, 1 end of bitmap, 2 move
// (dx, dy) and 3 or more a literal run padded to 2 bytes.
#include "PMBMPDEC.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kArrayType = 0, kArrayNext = 6, kArrayDisplayCx = 10, kArrayDisplayCy = 12;
constexpr std::size_t kArrayMember = 14;
constexpr std::size_t kFileType = 0, kFileBits = 10, kFileInfo = 14;
constexpr std::size_t kInfoLength = 0;
constexpr std::size_t kOldCx = 4, kOldCy = 6, kOldPlanes = 8, kOldBits = 10, kOldLength = 12;
constexpr std::size_t kNewCx = 4, kNewCy = 8, kNewPlanes = 12, kNewBits = 14, kNewCompression = 16,
                      kNewSizeImage = 20, kNewColorsUsed = 32;
constexpr std::uint32_t kNewMinLength = 16, kNewMaxTaken = 64;
constexpr std::size_t kOldEntry = 3, kNewEntry = 4;
static_assert(kArrayMember == kFileInfo, "an array header is a file header's size");

// Compression codes.
constexpr std::uint32_t kUncompressed = 0, kRle8 = 1, kRle4 = 2;
// Run-length escapes (after a zero count).
constexpr std::uint8_t kEscEndOfRow = 0, kEscEndOfBitmap = 1, kEscDelta = 2;

// Members of an array looked at, at most; a chain that loops ends here.
constexpr int kMaxArrayMembers = 256;

constexpr std::uint32_t kOpaque = 0xFF000000u;

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }
    bool has(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    std::uint8_t u8(std::uint64_t offset) const { return bytes_[offset]; }
    std::uint16_t u16(std::uint64_t offset) const
    {
        return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::uint32_t u32(std::uint64_t offset) const
    {
        return static_cast<std::uint32_t>(bytes_[offset]) | static_cast<std::uint32_t>(bytes_[offset + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[offset + 2]) << 16 |
               static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
    }
    bool typeIs(std::uint64_t offset, const char (&type)[3]) const
    {
        return has(offset, 2) && bytes_[offset] == static_cast<std::uint8_t>(type[0]) &&
               bytes_[offset + 1] == static_cast<std::uint8_t>(type[1]);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

struct Info {
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bits = 0, compression = kUncompressed, sizeImage = 0, colorsUsed = 0;
    std::uint64_t table = 0;  // offset of the colour table
    std::size_t entry = 0;    // bytes per colour table entry
};

bool readInfo(const Reader &r, std::uint64_t infoAt, Info *info)
{
    if (!r.has(infoAt, 4))
        return false;
    const std::uint32_t length = r.u32(infoAt + kInfoLength);
    if (length == kOldLength) {
        if (!r.has(infoAt, kOldLength))
            return false;
        info->width = r.u16(infoAt + kOldCx);
        info->height = r.u16(infoAt + kOldCy);
        info->planes = r.u16(infoAt + kOldPlanes);
        info->bits = r.u16(infoAt + kOldBits);
        info->table = infoAt + kOldLength;
        info->entry = kOldEntry;
        return true;
    }
    if (length < kNewMinLength)
        return false;
    const std::uint32_t taken = std::min(length, kNewMaxTaken);
    if (!r.has(infoAt, taken))
        return false;
    info->width = r.u32(infoAt + kNewCx);
    // Unsigned, as the format has it: a negative height (top-down rows) is out of range.
    info->height = r.u32(infoAt + kNewCy);
    info->planes = r.u16(infoAt + kNewPlanes);
    info->bits = r.u16(infoAt + kNewBits);
    if (taken >= kNewCompression + 4)
        info->compression = r.u32(infoAt + kNewCompression);
    if (taken >= kNewSizeImage + 4)
        info->sizeImage = r.u32(infoAt + kNewSizeImage);
    if (taken >= kNewColorsUsed + 4)
        info->colorsUsed = r.u32(infoAt + kNewColorsUsed);
    info->table = infoAt + length;
    info->entry = kNewEntry;
    return true;
}

bool validInfo(const Info &info)
{
    if (info.planes != 1 || (info.bits != 1 && info.bits != 4 && info.bits != 8 && info.bits != 24))
        return false;
    if (info.width < 1 || info.height < 1 || info.width > PmBmpMaxSide || info.height > PmBmpMaxSide ||
        info.width * info.height > PmBmpMaxPixels)
        return false;
    switch (info.compression) {
    case kUncompressed: return true;
    case kRle8: return info.bits == 8;
    case kRle4: return info.bits == 4;
    default: return false;
    }
}

// The colour table; indexes past its end show black.
bool readPalette(const Reader &r, const Info &info, std::array<std::uint32_t, 256> *palette)
{
    palette->fill(kOpaque);
    if (info.bits > 8)
        return true;
    const std::uint32_t most = 1u << info.bits;
    const std::uint32_t count = info.colorsUsed == 0 ? most : std::min(info.colorsUsed, most);
    if (!r.has(info.table, std::uint64_t{count} * info.entry))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = info.table + std::uint64_t{i} * info.entry;
        (*palette)[i] = kOpaque | std::uint32_t{r.u8(at + 2)} << 16 | std::uint32_t{r.u8(at + 1)} << 8 | r.u8(at);
    }
    return true;
}

class Canvas {
public:
    Canvas(PMBITMAPDATA *out, std::uint32_t background) : out_(out)
    {
        out_->pixels.assign(static_cast<std::size_t>(out_->width) * static_cast<std::size_t>(out_->height),
                            background);
    }
    // Row y counts from the bottom, as the file does.
    void put(std::int64_t x, std::int64_t y, std::uint32_t rgb)
    {
        if (x < 0 || y < 0 || x >= out_->width || y >= out_->height)
            return;
        out_->pixels[static_cast<std::size_t>((out_->height - 1 - y) * out_->width + x)] = rgb;
    }

private:
    PMBITMAPDATA *out_;
};

bool readUncompressed(const Reader &r, std::uint64_t bitsAt, const Info &info,
                      const std::array<std::uint32_t, 256> &palette, Canvas &canvas)
{
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(info.width) * info.bits + 31) / 32 * 4;
    if (!r.has(bitsAt, rowBytes * static_cast<std::uint64_t>(info.height)))
        return false;
    for (std::int64_t y = 0; y < info.height; ++y) {
        const std::uint64_t row = bitsAt + static_cast<std::uint64_t>(y) * rowBytes;
        for (std::int64_t x = 0; x < info.width; ++x) {
            const auto ux = static_cast<std::uint64_t>(x);
            switch (info.bits) {
            case 24: {
                const std::uint64_t at = row + ux * 3;
                canvas.put(x, y, kOpaque | std::uint32_t{r.u8(at + 2)} << 16 | std::uint32_t{r.u8(at + 1)} << 8 |
                                     r.u8(at));
                break;
            }
            case 8: canvas.put(x, y, palette[r.u8(row + ux)]); break;
            case 4: canvas.put(x, y, palette[(r.u8(row + ux / 2) >> (ux % 2 ? 0 : 4)) & 0xF]); break;
            default: canvas.put(x, y, palette[(r.u8(row + ux / 8) >> (7 - ux % 8)) & 0x1]); break;
            }
        }
    }
    return true;
}

// Run-length encoded bits up to the end of the data; what the data leaves out shows the
// first colour. A run cut short by the end of the data ends the bitmap there.
void readRunLength(const Reader &r, std::uint64_t bitsAt, const Info &info,
                   const std::array<std::uint32_t, 256> &palette, Canvas &canvas)
{
    std::uint64_t end = r.size();
    if (info.sizeImage != 0 && r.has(bitsAt, info.sizeImage))
        end = bitsAt + info.sizeImage;
    const bool rle4 = info.compression == kRle4;
    std::int64_t x = 0, y = 0;
    std::uint64_t at = bitsAt;
    while (at + 2 <= end && y < info.height) {
        const std::uint8_t count = r.u8(at), value = r.u8(at + 1);
        at += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k, ++x)
                canvas.put(x, y, palette[rle4 ? (k % 2 ? value & 0xF : value >> 4) : value]);
            continue;
        }
        if (value == kEscEndOfRow) {
            x = 0;
            ++y;
        } else if (value == kEscEndOfBitmap) {
            return;
        } else if (value == kEscDelta) {
            if (at + 2 > end)
                return;
            x += r.u8(at);
            y += r.u8(at + 1);
            at += 2;
        } else {
            const std::uint64_t bytes = rle4 ? (value + 1u) / 2 : value;
            const std::uint64_t padded = (bytes + 1) & ~std::uint64_t{1};
            if (at + padded > end)
                return;
            for (int k = 0; k < value; ++k, ++x) {
                const std::uint8_t byte = r.u8(at + (rle4 ? static_cast<std::uint64_t>(k / 2) : k));
                canvas.put(x, y, palette[rle4 ? (k % 2 ? byte & 0xF : byte >> 4) : byte]);
            }
            at += padded;
        }
    }
}

bool decodeMember(const Reader &r, std::uint64_t fileAt, PMBITMAPDATA *out)
{
    if (!r.has(fileAt, kFileInfo))
        return false;
    // Colour icons and pointers ("CI", "CP") are not bitmaps to show, nor is anything
    // whose type is none of the bitmap types.
    if (!r.typeIs(fileAt + kFileType, "BM") && !r.typeIs(fileAt + kFileType, "IC") &&
        !r.typeIs(fileAt + kFileType, "PT"))
        return false;
    const std::uint64_t bitsAt = r.u32(fileAt + kFileBits);
    Info info;
    if (!readInfo(r, fileAt + kFileInfo, &info) || !validInfo(info))
        return false;
    std::array<std::uint32_t, 256> palette;
    if (!readPalette(r, info, &palette) || bitsAt > r.size())
        return false;
    out->width = static_cast<std::int32_t>(info.width);
    out->height = static_cast<std::int32_t>(info.height);
    out->planes = static_cast<std::int32_t>(info.planes);
    out->bitsPerPixel = static_cast<std::int32_t>(info.bits);
    Canvas canvas(out, palette[0]);
    if (info.compression == kUncompressed)
        return readUncompressed(r, bitsAt, info, palette, canvas);
    readRunLength(r, bitsAt, info, palette, canvas);
    return true;
}

// The file header of the member to show: in an array the first member after the first
// made for the screen's size, else the first; in any other file the header at 0.
std::uint64_t chooseMember(const Reader &r, std::int32_t screenWidth, std::int32_t screenHeight)
{
    if (!r.typeIs(kArrayType, "BA") || !r.has(0, kArrayMember))
        return 0;
    std::uint64_t next = r.u32(kArrayNext);
    for (int step = 0; next != 0 && step < kMaxArrayMembers; ++step) {
        if (!r.has(next, kArrayMember) || !r.typeIs(next + kArrayType, "BA"))
            break;
        if (r.u16(next + kArrayDisplayCx) == screenWidth && r.u16(next + kArrayDisplayCy) == screenHeight)
            return next + kArrayMember;
        next = r.u32(next + kArrayNext);
    }
    return kArrayMember;
}

}  // namespace

RtnStatus PMDecodeBitmapFile(std::span<const std::uint8_t> file, std::int32_t screenWidth,
                             std::int32_t screenHeight, PMBITMAPDATA *out)
{
    if (!out)
        return RtnError;
    *out = PMBITMAPDATA{};
    const Reader r(file);
    if (decodeMember(r, chooseMember(r, screenWidth, screenHeight), out))
        return RtnOk;
    *out = PMBITMAPDATA{};
    return RtnError;
}
