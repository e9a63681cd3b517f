// PmBitmapTest.cpp: the reader of bitmap files (every depth and header form, run-length
// bits, bitmap arrays, damaged files), the bitmap cache (slots, hints, the budget and its
// eviction order), drawing bitmaps into windows, and icons from the host's table.
#include <QtGui/QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MEMPRO.h"
#include "PMBMPDEC.h"
#include "PmDrawFixture.h"
#include "SYSPRO.h"
#include "TOLMORES.h"

// The host's table of icon names, for PMloadicon.
namespace {
// An XPM header gives width, height, number of colours and characters per pixel, so this is a 2 x
// 2 icon whose one colour, written as a, is red.
const char *const kIconXpm[] = {"2 2 1 1", "a c #FF0000", "aa", "aa"};
}  // namespace
// Maps a name to a number, which the image table below maps to an image. TestIcon leads to 1,
// which has an icon. NoImage leads to 2, which has no row there, so a known name without an image
// can be tested. Both tables end with TolmoResEndId.
const TOLMORESTRANREC TolmoResTranTable[] = {{"TestIcon", 1}, {"NoImage", 2}, {"", TolmoResEndId}};
const TOLMORESIMAGEREC TolmoResImageTable[] = {{1, TolmoResIcon, kIconXpm, 0, 0}, {TolmoResEndId, 0, nullptr, 0, 0}};

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits of v, low byte first, and drops the rest. The bytes at and at + 1 must
// already exist, since the index is not checked.
void put16(Bytes &b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Writes the low half first, so 0x12345678 ends up as the bytes 78 56 34 12. The four bytes must
// already exist.
void put32(Bytes &b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A bitmap file: pixels top-down (palette indexes up to 8 bits, else 0xRRGGBB); header
// 12 is the old form. Raw bits (run-length data) replace the pixels when given.
struct BmpSpec {
    // Without raw bits, pixels must hold width times height entries, because makeBmp reads that
    // many without checking.
    int width = 1, height = 1, bits = 24, header = 40;
    std::vector<QRgb> pixels;
    std::vector<QRgb> palette;
    std::uint32_t compression = 0;
    Bytes raw;
    const char *type = "BM";
};

// Lays out a 14-byte file header, the info header, the palette and then the bits, and fills in the
// length and offset fields from those sizes. The spec is not checked, so tests can declare sizes
// that the bits do not back up.
Bytes makeBmp(const BmpSpec &s)
{
    // The 12-byte header goes with palette entries of three bytes. The others use four, and the
    // fourth stays zero.
    const std::size_t entry = s.header == 12 ? 3 : 4;
    // Rows are rounded up to a multiple of four bytes. At width 13 and 24 bits, (312 + 31) / 32
    // gives 10 units or 40 bytes, of which 39 hold pixels.
    const std::size_t row = (static_cast<std::size_t>(s.width) * s.bits + 31) / 32 * 4;
    const std::size_t bitsSize = s.raw.empty() ? row * s.height : s.raw.size();
    // With a 40-byte header and 256 colours the bits start at 14 + 40 + 1024 = 1078.
    const std::size_t off = 14 + s.header + s.palette.size() * entry;
    // The zero fill supplies the reserved fields and the row padding, and the 4-bit and 1-bit
    // cases below need it because they OR their pixels into the bytes.
    Bytes b(off + bitsSize, 0);
    b[0] = static_cast<std::uint8_t>(s.type[0]);
    b[1] = static_cast<std::uint8_t>(s.type[1]);
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(off));
    put32(b, 14, static_cast<std::uint32_t>(s.header));
    // The old form keeps width and height in 16 bits, so planes and depth sit at 22 and 24 instead
    // of 26 and 28.
    if (s.header == 12) {
        put16(b, 18, s.width);
        put16(b, 20, s.height);
        put16(b, 22, 1);
        put16(b, 24, s.bits);
    } else {
        put32(b, 18, s.width);
        put32(b, 22, s.height);
        put16(b, 26, 1);
        put16(b, 28, s.bits);
        // A short header ends before the later fields. One of 16 bytes ends at offset 30, where
        // the compression field would land in the palette or the pixels.
        if (s.header >= 20)
            put32(b, 30, s.compression);
        if (s.header >= 24)
            put32(b, 34, static_cast<std::uint32_t>(bitsSize));
    }
    // Palette entries are stored blue, green, red, the reverse of the order in a QRgb.
    for (std::size_t i = 0; i < s.palette.size(); ++i) {
        const std::size_t at = 14 + s.header + i * entry;
        b[at] = qBlue(s.palette[i]);
        b[at + 1] = qGreen(s.palette[i]);
        b[at + 2] = qRed(s.palette[i]);
    }
    // Raw bits go in as they are, and pixels is not read, so it may stay empty.
    if (!s.raw.empty()) {
        std::copy(s.raw.begin(), s.raw.end(), b.begin() + static_cast<std::ptrdiff_t>(off));
        return b;
    }
    for (int y = 0; y < s.height; ++y) {
        // With three rows, y = 0 is written at off + 2 * row, the last row of the file.
        const std::size_t line = off + static_cast<std::size_t>(s.height - 1 - y) * row;  // bottom-up
        for (int x = 0; x < s.width; ++x) {
            const QRgb v = s.pixels[static_cast<std::size_t>(y * s.width + x)];
            switch (s.bits) {
            case 24:
                b[line + x * 3] = qBlue(v);
                b[line + x * 3 + 1] = qGreen(v);
                b[line + x * 3 + 2] = qRed(v);
                break;
            case 8: b[line + x] = static_cast<std::uint8_t>(v); break;
            // Two pixels share a byte, and the left one takes the high half: pixel 0 is shifted by
            // 4, pixel 1 by 0.
            case 4: b[line + x / 2] |= static_cast<std::uint8_t>(v << (x % 2 ? 0 : 4)); break;
            // This is the 1-bit case, with the leftmost pixel in the highest bit. Pixel 9 goes to
            // byte 1, bit 6.
            default: b[line + x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
            }
        }
    }
    return b;
}

// Makes a full table for the depth. 37 is odd, so the red values of up to 256 entries all differ
// and a wrong index shows up as a wrong colour. Entry 1 is (37, 91, 60). The alpha byte is masked
// off to match what rgbOf returns.
std::vector<QRgb> paletteOf(int bits)
{
    std::vector<QRgb> p;
    for (int i = 0; i < (1 << bits); ++i)
        p.push_back(qRgb(i * 37 % 256, i * 91 % 256, (i * 53 + 7) % 256) & 0xFFFFFF);
    return p;
}

// The decoded pixels without the alpha byte.
std::vector<QRgb> rgbOf(const PMBITMAPDATA &d)
{
    std::vector<QRgb> out;
    for (std::uint32_t p : d.pixels)
        out.push_back(p & 0xFFFFFF);
    return out;
}

// ---- The reader ----

TEST(BitmapReader, ReadsEveryDepthInEveryHeaderForm)
{
    for (int bits : {1, 4, 8, 24}) {
        // Header 12 brings 16-bit sizes and 3-byte colours, header 16 stops before the compression
        // field, and 64 puts the palette further on than 40 does.
        for (int header : {12, 16, 40, 64}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, header " << header);
            BmpSpec s;
            s.width = 13;  // rows that need padding
            s.height = 3;
            s.bits = bits;
            s.header = header;
            std::vector<QRgb> expected;
            if (bits <= 8)
                s.palette = paletteOf(bits);
            for (int i = 0; i < s.width * s.height; ++i) {
                // Indexes step by 5 and wrap at the table size: 1, 6, 11, 0 for 4 bits.
                // Neighbouring pixels therefore differ, and swapped halves or a shifted row cannot
                // go unnoticed.
                const QRgb v = bits <= 8 ? static_cast<QRgb>((i * 5 + 1) % (1 << bits)) : qRgb(i * 7, 255 - i, i * 3) & 0xFFFFFF;
                s.pixels.push_back(v);
                expected.push_back(bits <= 8 ? s.palette[v] : v);
            }
            PMBITMAPDATA d;
            // The two zeros are the screen size, which matters for bitmap arrays; this file holds
            // a single bitmap.
            ASSERT_EQ(PMDecodeBitmapFile(makeBmp(s), 0, 0, &d), RtnOk);
            EXPECT_EQ(d.width, 13);
            EXPECT_EQ(d.height, 3);
            EXPECT_EQ(d.bitsPerPixel, bits);
            EXPECT_EQ(rgbOf(d), expected);
        }
    }
}

TEST(BitmapReader, ReadsRunLengthEncodedBits)
{
    BmpSpec s;
    s.width = 4;
    s.height = 3;
    s.bits = 8;
    s.palette = paletteOf(8);
    s.compression = 1;
    // Bottom row: four of 1; middle: a literal run 2 3 1 and one 2; top: move right by 2,
    // two of 3, end.
    s.raw = {4, 1, 0, 0, 0, 3, 2, 3, 1, 0, 1, 2, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1};
    PMBITMAPDATA d;
    ASSERT_EQ(PMDecodeBitmapFile(makeBmp(s), 0, 0, &d), RtnOk);
    const auto &p = s.palette;
    // The expected list is top-down while the code above starts with the bottom row, so the rows
    // appear in reverse.
    EXPECT_EQ(rgbOf(d), (std::vector<QRgb>{p[0], p[0], p[3], p[3], p[2], p[3], p[1], p[2], p[1], p[1], p[1], p[1]}));

    BmpSpec s4;
    s4.width = 4;
    s4.height = 2;
    s4.bits = 4;
    s4.palette = paletteOf(4);
    s4.compression = 2;
    // In the 4-bit form a run alternates the two halves of its byte: 4, 0x12 gives 1 2 1 2. The
    // literal run of three takes 3, 1 and 2 from two bytes, which is already even, so no padding
    // follows. The fourth pixel of that row stays 0.
    s4.raw = {4, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1};
    ASSERT_EQ(PMDecodeBitmapFile(makeBmp(s4), 0, 0, &d), RtnOk);
    const auto &q = s4.palette;
    EXPECT_EQ(rgbOf(d), (std::vector<QRgb>{q[3], q[1], q[2], q[0], q[1], q[2], q[1], q[2]}));

    // Data that ends early, runs past the row and moves past the top stay inside.
    s.raw = {200, 5, 0, 2, 0, 200, 0, 3, 9};
    ASSERT_EQ(PMDecodeBitmapFile(makeBmp(s), 0, 0, &d), RtnOk);
    EXPECT_EQ(d.pixels.size(), 12u);
    // Pixel 8 is the first of the bottom row (2 * 4 + 0), where the overlong run began, so what
    // fits of it is still drawn.
    EXPECT_EQ(rgbOf(d)[8], p[5]);
}

// A bitmap array of members (display width, height, bitmap file).
Bytes makeArray(const std::vector<std::tuple<int, int, Bytes>> &members, bool loop = false)
{
    Bytes out;
    std::vector<std::size_t> headers;
    for (const auto &[cx, cy, file] : members) {
        const std::size_t at = out.size();
        headers.push_back(at);
        // The new header is zeroed, so its link to the next member stays 0 unless it is set below,
        // and a 0 link ends the chain.
        out.resize(at + 14, 0);
        out[at] = 'B';
        out[at + 1] = 'A';
        put32(out, at + 2, 14);
        put16(out, at + 10, cx);
        put16(out, at + 12, cy);
        Bytes member = file;
        // The bits' offset counts from the file's start.
        const std::uint32_t bitsAt = member[10] | member[11] << 8 | member[12] << 16 | member[13] << 24;
        // At this point out ends just after the array header, which is where the member will
        // start. For the first member that is 14, so a bits offset of 54 becomes 68.
        put32(member, 10, static_cast<std::uint32_t>(bitsAt + out.size()));
        out.insert(out.end(), member.begin(), member.end());
    }
    // The links are set last, when the positions of all headers are known. Writing the test as i +
    // 1 < size keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < headers.size(); ++i)
        put32(out, headers[i] + 6, static_cast<std::uint32_t>(headers[i + 1]));
    // Makes the last header name itself as the next one. This needs at least one member.
    if (loop)
        put32(out, headers.back() + 6, static_cast<std::uint32_t>(headers.back()));
    return out;
}

// Makes a 24-bit file of one colour. A 2 x 2 bitmap takes 54 + 2 * 8 = 70 bytes, so the tests that
// need a certain file size pad it.
Bytes solid(int w, int h, QRgb color)
{
    BmpSpec s;
    s.width = w;
    s.height = h;
    s.pixels.assign(static_cast<std::size_t>(w * h), color);
    return makeBmp(s);
}

TEST(BitmapReader, ArraysShowTheMemberMadeForTheScreen)
{
    // The members are 1, 2 and 3 pixels wide, so the decoded width tells which one was taken.
    const Bytes file = makeArray({{0, 0, solid(1, 1, 0xFF0000)}, {640, 480, solid(2, 1, 0x0000FF)},
                                  {1024, 768, solid(3, 1, 0x00FF00)}});
    PMBITMAPDATA d;
    ASSERT_EQ(PMDecodeBitmapFile(file, 1024, 768, &d), RtnOk);
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(rgbOf(d)[0], 0x00FF00u);
    ASSERT_EQ(PMDecodeBitmapFile(file, 640, 480, &d), RtnOk);
    EXPECT_EQ(d.width, 2);
    // No member for this screen: the first.
    ASSERT_EQ(PMDecodeBitmapFile(file, 800, 600, &d), RtnOk);
    EXPECT_EQ(d.width, 1);
    EXPECT_EQ(rgbOf(d)[0], 0xFF0000u);
    // A chain that points back at itself ends.
    const Bytes looping = makeArray({{0, 0, solid(1, 1, 0xFF0000)}, {5, 5, solid(2, 2, 0)}}, true);
    ASSERT_EQ(PMDecodeBitmapFile(looping, 800, 600, &d), RtnOk);
    EXPECT_EQ(d.width, 1);
}

// One way to spoil a good file. The function changes the bytes in place; the lambdas capture
// nothing, which lets them convert to a plain function pointer.
struct DamageRow {
    const char *what;
    void (*damage)(Bytes &);
};

TEST(BitmapReader, DamagedFilesAreRefused)
{
    BmpSpec s;
    s.width = 6;
    s.height = 4;
    s.bits = 8;
    s.palette = paletteOf(8);
    s.pixels.assign(24, 3);
    // The file is 1078 bytes of headers and palette and four rows of 8 bytes, 1110 in all.
    // Decoding it first shows that the refusals below come from the damage.
    const Bytes good = makeBmp(s);
    PMBITMAPDATA d;
    ASSERT_EQ(PMDecodeBitmapFile(good, 0, 0, &d), RtnOk);
    // Every cut of the file lacks part of what its headers say.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // At the first cut d still holds the good picture, so the checks on it also show that a
        // refusal empties the result instead of leaving the old one.
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(PMDecodeBitmapFile(cut, 0, 0, &d), RtnError) << n;
        ASSERT_TRUE(d.pixels.empty());
        ASSERT_EQ(d.width, 0);
    }
    // The patched offsets are those of the 40-byte header: 10 for the bits, 14 for the header
    // length, 18 and 22 for the size, 26 planes, 28 depth, 30 compression. An offset of 0xFFFFFFF0
    // plus the 32 bytes of pixels would wrap round to 16 in 32-bit arithmetic, so the range check
    // must not be fooled by the sum.
    const DamageRow rows[] = {
        {"colour icon", [](Bytes &b) { b[0] = 'C', b[1] = 'I'; }},
        {"colour pointer", [](Bytes &b) { b[0] = 'C', b[1] = 'P'; }},
        {"not a bitmap", [](Bytes &b) { b[0] = 'X', b[1] = 'X'; }},
        {"bits past the end", [](Bytes &b) { put32(b, 10, static_cast<std::uint32_t>(b.size()) - 10); }},
        {"bits far away", [](Bytes &b) { put32(b, 10, 0xFFFFFFF0u); }},
        {"info length 0", [](Bytes &b) { put32(b, 14, 0); }},
        {"info length 15", [](Bytes &b) { put32(b, 14, 15); }},
        {"info length huge", [](Bytes &b) { put32(b, 14, 0xFFFFFFFFu); }},
        {"width 0", [](Bytes &b) { put32(b, 18, 0); }},
        {"height 0", [](Bytes &b) { put32(b, 22, 0); }},
        {"negative height", [](Bytes &b) { put32(b, 22, static_cast<std::uint32_t>(-4)); }},
        {"too wide", [](Bytes &b) { put32(b, 18, 40000); }},
        {"too many pixels", [](Bytes &b) { put32(b, 18, 5000), put32(b, 22, 5000); }},
        {"two bits", [](Bytes &b) { put16(b, 28, 2); }},
        {"sixteen bits", [](Bytes &b) { put16(b, 28, 16); }},
        {"thirty-two bits", [](Bytes &b) { put16(b, 28, 32); }},
        {"two planes", [](Bytes &b) { put16(b, 26, 2); }},
        {"no planes", [](Bytes &b) { put16(b, 26, 0); }},
        {"unknown compression", [](Bytes &b) { put32(b, 30, 3); }},
        {"RLE4 on eight bits", [](Bytes &b) { put32(b, 30, 2); }},
        {"array header cut", [](Bytes &b) { b.resize(10), b[0] = 'B', b[1] = 'A'; }},
    };
    for (const DamageRow &row : rows) {
        SCOPED_TRACE(row.what);
        // Damage goes into a fresh copy, so one row cannot spoil the next.
        Bytes bad = good;
        row.damage(bad);
        EXPECT_EQ(PMDecodeBitmapFile(bad, 0, 0, &d), RtnError);
        EXPECT_TRUE(d.pixels.empty());
    }
    // A colour count past the depth takes the whole table only; the types of mono icons
    // and pointers are bitmaps too.
    for (const char *type : {"IC", "PT"}) {
        Bytes other = good;
        other[0] = static_cast<std::uint8_t>(type[0]);
        other[1] = static_cast<std::uint8_t>(type[1]);
        // Offset 46 is the count of colours used, 32 bytes into the info header. Eight bits allow
        // 256, and taking 100000 literally would run far past the file.
        put32(other, 46, 100000);
        EXPECT_EQ(PMDecodeBitmapFile(other, 0, 0, &d), RtnOk) << type;
    }
}

// ---- The cache ----

std::int64_t fakeNow = 0;
// The cache reads its time here, so a test ages bitmaps by setting fakeNow and never has to wait.
std::int64_t fakeClock() { return fakeNow; }

// Gives a test its own directory for bitmap files and a clock that stands still until the test
// moves it, on top of the window that DrawFixture sets up.
class BitmapTest : public DrawFixture {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so it needs an array that can be
        // changed, not a literal.
        char pattern[] = "/tmp/pmbmpXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fakeNow = 1000;
        // The clock is replaced before the base fixture starts, so nothing set up there is timed
        // by the real one.
        SysSetClock(fakeClock);
        DrawFixture::SetUp();
    }
    void TearDown() override
    {
        // Undone in reverse order: the window goes first, while the clock and the files it may use
        // are still there.
        DrawFixture::TearDown();
        SysSetClock(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Writes the file (padded with zeros to size bytes when given); its path.
    std::string write(const std::string &name, Bytes bytes, std::size_t size = 0)
    {
        // Only ever lengthens. The zeros come after the bits, so the picture stays the same while
        // the file grows.
        if (size > bytes.size())
            bytes.resize(size, 0);
        const std::string path = dir_ + "/" + name;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its path is handed out.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Four quadrants: top-left red, top-right green, bottom-left blue, bottom-right grey.
    std::string quadrants(const std::string &name, int bits = 24)
    {
        BmpSpec s;
        s.width = s.height = 4;
        s.bits = bits;
        const QRgb colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
        // The colours are entries 0 to 3, so a pixel is simply its quadrant's number. The table is
        // filled up with black further down, since makeBmp writes no colour count and the full
        // table is expected. A palette depth must therefore be 4 or 8 here.
        if (bits <= 8)
            s.palette.assign(colours, colours + 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int q = (y < 2 ? 0 : 2) + (x < 2 ? 0 : 1);
                s.pixels.push_back(bits <= 8 ? static_cast<QRgb>(q) : colours[q]);
            }
        if (bits <= 8)
            s.palette.resize(static_cast<std::size_t>(1) << bits, 0);
        return write(name, makeBmp(s));
    }
    // Draws the file at its natural size into the window's corner; the hint.
    ULONG drawNatural(const std::string &path, int times = 1)
    {
        // The hint is carried from one draw to the next, so repeated draws count as uses of the
        // same slot. A result of 0 means the bitmap went to the scratch slot.
        ULONG hint = 0;
        for (int i = 0; i < times; ++i)
            EXPECT_EQ(PMdrawbitmap(path.c_str(), &hint, kWindow, 0, 0, 0, 10, 10, ColorTdefault, PmBmpFclip), RtnOk);
        return hint;
    }
    // Slot 0 is the scratch slot, so a number above 0 means that the cache keeps the bitmap.
    static bool cached(const std::string &path) { return PMfindbitmap(path.c_str(), nullptr, 0, 0, PmBmpFnatural) > 0; }
    static int slotsInUse()
    {
        int n = 0;
        // Counts slot 0 too, so a bitmap in the scratch slot would show here.
        for (int i = 0; i < PmBmpSlots; ++i)
            n += PMBitmapSlot(i).inUse ? 1 : 0;
        return n;
    }

    std::string dir_;
};

TEST_F(BitmapTest, OnlyBitmapNamesAreRead)
{
    const Bytes file = solid(2, 2, 0x123456);
    ULONG hint = 0;
    // The contents are a good bitmap, so the name alone decides: another extension, mixed case,
    // and no dot. All lower or all upper case is accepted below.
    for (const char *name : {"pic.dat", "pic.Bmp", "picbmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PMreadbitmap(write(name, file).c_str(), &hint, 0, 0, PmBmpFnatural), RtnError);
    }
    EXPECT_EQ(slotsInUse(), 0);
    EXPECT_EQ(PMreadbitmap(write("pic.bmp", file).c_str(), &hint, 0, 0, PmBmpFnatural), RtnOk);
    EXPECT_EQ(PMreadbitmap(write("PIC.BMP", file).c_str(), &hint, 0, 0, PmBmpFnatural), RtnOk);
    EXPECT_EQ(PMreadbitmap((dir_ + "/missing.bmp").c_str(), &hint, 0, 0, PmBmpFnatural), RtnError);
    // The name is right but the contents are not. Like the missing file it must take no slot,
    // which leaves the two good ones in the count.
    EXPECT_EQ(PMreadbitmap(write("bad.bmp", Bytes(100, 7)).c_str(), &hint, 0, 0, PmBmpFnatural), RtnError);
    EXPECT_EQ(slotsInUse(), 2);
}

TEST_F(BitmapTest, NaturalSizeIsCroppedFromTheLowerLeftCorner)
{
    const std::string path = quadrants("q.bmp");
    // Nothing is cached yet, so 77 is a wrong hint. It must not be believed, and the real slot
    // replaces it.
    ULONG hint = 77;
    const GUIRECTREC r{10, 10, 12, 50};  // three pixels wide: the bitmap is cut to two columns
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r, GuiBitmapFnatural, &hint), RtnOk);
    EXPECT_GE(hint, 1u);
    // Window coordinates count from the lower left, so the file's bottom-left quarter appears at
    // the target's origin and red starts two rows higher.
    EXPECT_EQ(at(10, 10), kBlue);
    EXPECT_EQ(at(11, 11), kBlue);
    EXPECT_EQ(at(10, 12), kRed);
    EXPECT_EQ(at(11, 13), kRed);
    EXPECT_EQ(at(10, 14), kWhite);  // the bitmap is only four high
    EXPECT_EQ(at(12, 10), kWhite);  // right edge excluded
    EXPECT_EQ(drawnBounds(), QRect(10, 10, 2, 4));
    // Drawn again from the hint, counted.
    const ULONG first = hint;
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r, GuiBitmapFnatural, &hint), RtnOk);
    EXPECT_EQ(hint, first);
    // The first draw counted as one use, and the draw from the hint makes two.
    EXPECT_EQ(PMBitmapSlot(static_cast<int>(hint)).useCount, 2u);
}

TEST_F(BitmapTest, StretchedCopiesAreCachedPerSize)
{
    const std::string path = quadrants("q.bmp", 8);
    ULONG hint = 0;
    const GUIRECTREC r8{20, 20, 28, 28}, r6{40, 40, 46, 46};
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r8, 0, &hint), RtnOk);
    // The stretched copy is the only slot in use afterwards: the bitmap at its own size takes
    // none.
    const BMPSLOT &eight = PMBitmapSlot(static_cast<int>(hint));
    EXPECT_EQ(QSize(eight.width, eight.height), QSize(8, 8));
    EXPECT_EQ(eight.charged, 8u * 8u * 4u);  // what its image holds, whatever the file's depth
    EXPECT_EQ(at(20, 20), kBlue);
    // Four pixels stretched to eight double each one, so the colour changes between 23 and 24.
    EXPECT_EQ(at(23, 23), kBlue);
    EXPECT_EQ(at(24, 24), 0x00FF00u);
    EXPECT_EQ(at(27, 20), 0x808080u);
    EXPECT_EQ(at(28, 28), kWhite);
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r8, 0, &hint), RtnOk);
    EXPECT_EQ(slotsInUse(), 1);
    ULONG other = 0;
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r6, 0, &other), RtnOk);
    EXPECT_EQ(slotsInUse(), 2);
    EXPECT_NE(other, hint);
    // Twenty-four bits hold as much.
    const std::string deep = quadrants("deep.bmp", 24);
    ASSERT_EQ(GuiDrawBitmap(kWindow, deep.c_str(), &r8, 0, &other), RtnOk);
    EXPECT_EQ(PMBitmapSlot(static_cast<int>(other)).charged, 8u * 8u * 4u);
    // Without a hint the cache still finds it.
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r6, 0, nullptr), RtnOk);
    // The three are 8 x 8 and 6 x 6 of the first file and 8 x 8 of the second. The draw without a
    // hint added none.
    EXPECT_EQ(slotsInUse(), 3);
}

TEST_F(BitmapTest, ShrinkingCombinesWhatFallsAway)
{
    QImage four(2, 2, QImage::Format_RGB32);
    four.setPixel(0, 0, 0xFFFF0000);
    four.setPixel(1, 0, 0xFF00FF00);
    four.setPixel(0, 1, 0xFF0000FF);
    four.setPixel(1, 1, 0xFFFFFFFF);
    const QRect one(0, 0, 1, 1);
    // AND of red, green, blue and white leaves no bit, and OR sets them all. With no flag the
    // top-left pixel stands for the four.
    EXPECT_EQ(PMScaleBitmap(four, QSize(1, 1), PmBmpFshrinkAnd, one).pixel(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(PMScaleBitmap(four, QSize(1, 1), PmBmpFshrinkOr, one).pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(PMScaleBitmap(four, QSize(1, 1), 0, one).pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    // Growing repeats; only the part asked for is made.
    const QImage grown = PMScaleBitmap(four, QSize(4, 4), 0, QRect(2, 2, 2, 2));
    EXPECT_EQ(grown.size(), QSize(2, 2));
    EXPECT_EQ(grown.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    // Through the primitives: flag 0x4 combines with AND, 0x2 with OR.
    BmpSpec s;
    s.width = s.height = 2;
    s.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const std::string path = write("four.bmp", makeBmp(s));
    const GUIRECTREC r{30, 30, 31, 31}, r2{40, 40, 41, 41};
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r, GuiBitmapFand, nullptr), RtnOk);
    ASSERT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r2, GuiBitmapFor, nullptr), RtnOk);
    EXPECT_EQ(at(30, 30), kBlack);
    EXPECT_EQ(at(40, 40), kWhite);
    // The OR result is white on a white window, so only the black pixel counts as drawn.
    EXPECT_EQ(drawnBounds(), QRect(30, 30, 1, 1));
}

TEST_F(BitmapTest, OnlyBitmapsUpTo300000BytesAreCached)
{
    // The two files hold the same picture and differ by one byte of padding, on either side of the
    // limit.
    const std::string fits = write("fits.bmp", solid(2, 2, 0x0000FF), 300000);
    const std::string big = write("big.bmp", solid(2, 2, 0x0000FF), 300001);
    const ULONG a = drawNatural(fits);
    EXPECT_GE(a, 1u);
    // The 2 x 2 image itself needs 16 bytes; the charge is the file's 300000.
    EXPECT_EQ(PMBitmapSlot(static_cast<int>(a)).charged, 300000u);
    EXPECT_EQ(PMBitmapBytes(), 300000u);
    EXPECT_EQ(at(0, 0), kBlue);
    // Wiped because the next bitmap has the same colour and place, and blue left from the first
    // would hide a failed draw.
    image().fill(Qt::white);
    // Drawn all the same, from the scratch slot, and charged nothing.
    EXPECT_EQ(drawNatural(big), 0u);
    EXPECT_EQ(at(0, 0), kBlue);
    EXPECT_EQ(PMBitmapBytes(), 300000u);
    // The next uncached bitmap takes the scratch slot's place.
    const std::string big2 = write("big2.bmp", solid(2, 2, 0xFF0000), 400000);
    EXPECT_EQ(drawNatural(big2), 0u);
    EXPECT_EQ(PMBitmapSlot(0).fileName, big2);
    // Flushing gives the charge back, and a second flush has nothing left to find.
    EXPECT_EQ(PMflushbitmap(fits.c_str(), nullptr, 0, 0, PmBmpFnatural), RtnOk);
    EXPECT_EQ(PMBitmapBytes(), 0u);
    EXPECT_EQ(PMflushbitmap(fits.c_str(), nullptr, 0, 0, PmBmpFnatural), RtnError);
}

// A few bytes of run-length code can declare a huge bitmap: the cache charges the image it
// holds, not the file, and refuses sizes past its limit before allocating anything.
TEST_F(BitmapTest, ChargesTheImageItHoldsNotTheFile)
{
    auto rleSolid = [](int w, int h) {
        BmpSpec s;
        s.width = w;
        s.height = h;
        s.bits = 8;
        s.palette = paletteOf(8);
        s.compression = 1;
        // Each row: runs of 255 and one of the rest, then end of line; end of bitmap.
        for (int y = 0; y < h; ++y) {
            // A run length is one byte, so wide rows are split: 1000 becomes 255, 255, 255 and
            // 235.
            for (int left = w; left > 0; left -= 255) {
                s.raw.push_back(static_cast<std::uint8_t>(std::min(left, 255)));
                s.raw.push_back(1);
            }
            s.raw.push_back(0);
            s.raw.push_back(0);
        }
        s.raw.push_back(0);
        s.raw.push_back(1);
        return makeBmp(s);
    };
    // 200 x 200 in a file of about 1.6 KB holds 160,000 bytes: cached, and charged that.
    const Bytes small = rleSolid(200, 200);
    // Confirms that the file is small, so a charge of 160,000 can only come from the image.
    ASSERT_LT(small.size(), 4000u);
    const ULONG a = drawNatural(write("small.bmp", small));
    ASSERT_GE(a, 1u);
    EXPECT_EQ(PMBitmapSlot(static_cast<int>(a)).charged, 200u * 200u * 4u);
    EXPECT_EQ(PMBitmapBytes(), 200u * 200u * 4u);
    // 1000 x 1000 holds 4 MB: past what is cached, so drawn from the scratch slot.
    EXPECT_EQ(drawNatural(write("wide.bmp", rleSolid(1000, 1000))), 0u);
    EXPECT_EQ(PMBitmapBytes(), 200u * 200u * 4u);

    // 4096 x 4096 (64 MiB held) declared by a file of a few bytes: refused.
    BmpSpec huge;
    huge.width = huge.height = 4096;
    huge.bits = 8;
    huge.palette = paletteOf(8);
    huge.compression = 1;
    // The data is just an end-of-bitmap code, which is well formed, so the declared size is the
    // ground for refusal.
    huge.raw = {0, 1};
    const std::string path = write("huge.bmp", makeBmp(huge));
    const GUIRECTREC r{0, 0, 10, 10};
    EXPECT_EQ(GuiDrawBitmap(kWindow, path.c_str(), &r, GuiBitmapFnatural, nullptr), RtnError);
    PMBITMAPDATA d;
    EXPECT_EQ(PMDecodeBitmapFile(makeBmp(huge), 0, 0, &d), RtnError);
    EXPECT_TRUE(d.pixels.empty());
    // The refused bitmap must leave the earlier one cached and the sum unchanged.
    EXPECT_EQ(PMBitmapBytes(), 200u * 200u * 4u);
}

// Times are seconds after a common start, and uses is how often the bitmap is drawn at that time.
struct EvictionRow {
    const char *what;
    std::int64_t times[4];
    int uses[4];
    int evicted;  // which of the four goes
};

TEST_F(BitmapTest, TheBudgetEvictsByAgeAndUse)
{
    // Four bitmaps of 250,000 bytes fill the budget; a fifth needs one of them to go.
    const EvictionRow rows[] = {
        {"the oldest", {0, 100, 200, 300}, {1, 1, 1, 1}, 0},
        {"the next when the oldest is used more and the next less than the third", {0, 100, 200, 300}, {3, 1, 2, 1}, 1},
        {"the oldest when the next came within a minute", {0, 30, 200, 300}, {3, 1, 1, 1}, 0},
        {"the oldest when nothing else qualifies", {0, 100, 200, 300}, {3, 2, 1, 1}, 0},
        {"the lowest slot among equal times", {0, 0, 0, 0}, {1, 1, 1, 1}, 0},
        {"the oldest when the next is used more", {0, 100, 200, 300}, {1, 2, 1, 1}, 0},
    };
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(write("b" + std::to_string(i) + ".bmp", solid(2, 2, 0x00FF00), 250000));
    for (const EvictionRow &row : rows) {
        SCOPED_TRACE(row.what);
        // Starts each row from an empty cache; use counts left from the row before would change
        // who goes.
        ASSERT_EQ(PMflushallbitmaps(), RtnOk);
        for (int i = 0; i < 4; ++i) {
            // All draws of one bitmap happen at the same fake time, so its age and its use count
            // are set independently. In the second row the oldest has 3 uses and the next 1, fewer
            // than the 2 of the third, so the next goes.
            fakeNow = 10000 + row.times[i];
            drawNatural(paths[static_cast<std::size_t>(i)], row.uses[i]);
        }
        ASSERT_EQ(PMBitmapBytes(), 1000000u);
        fakeNow = 20000;
        EXPECT_GE(drawNatural(paths[4]), 1u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cached(paths[static_cast<std::size_t>(i)]), i != row.evicted) << i;
        // Back at exactly 1,000,000, which shows that one bitmap went and no more.
        EXPECT_EQ(PMBitmapBytes(), 1000000u);
    }
}

TEST_F(BitmapTest, EvictionGoesOnUntilTheBitmapFits)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) {
        fakeNow = 1000 + 100 * i;
        paths.push_back(write("s" + std::to_string(i) + ".bmp", solid(2, 2, 0), 100000));
        drawNatural(paths.back());
    }
    ASSERT_EQ(PMBitmapBytes(), 1000000u);
    fakeNow = 5000;
    const std::string large = write("large.bmp", solid(2, 2, 0), 290000);
    EXPECT_GE(drawNatural(large), 1u);
    // Three of the oldest made room.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cached(paths[static_cast<std::size_t>(i)]), i >= 3) << i;
    // 290,000 bytes do not fit after two evictions (800,000 + 290,000) but do after three: 700,000
    // + 290,000 = 990,000.
    EXPECT_EQ(PMBitmapBytes(), 990000u);
}

TEST_F(BitmapTest, UnreadableBitmapsDrawNothing)
{
    const GUIRECTREC r{10, 10, 20, 20};
    EXPECT_EQ(GuiDrawBitmap(kWindow, (dir_ + "/none.bmp").c_str(), &r, 0, nullptr), RtnError);
    EXPECT_EQ(GuiDrawBitmap(kWindow, "", &r, 0, nullptr), RtnError);
    EXPECT_TRUE(drawnBounds().isEmpty());
    // The list goes on past a file that cannot be read.
    const std::string good = quadrants("q.bmp");
    const std::string missing = dir_ + "/none.bmp";
    // The first name cannot be read and the third is null. Neither stops the list or spoils its
    // status.
    const char *files[] = {missing.c_str(), good.c_str(), nullptr};
    const GUIRECTREC rects[] = {{0, 0, 5, 5}, {50, 50, 57, 57}, {0, 0, 1, 1}};
    const ULONG flags[] = {0, 0x100, 0};
    ULONG hint = 0;
    // A null entry means that the caller keeps no hint for that bitmap.
    ULONG *hints[] = {nullptr, &hint, nullptr};
    ASSERT_EQ(GuiDrawBitmaps(kWindow, 3, files, rects, flags, hints), RtnOk);
    // Scaled as it is drawn: no copy of that size is kept.
    EXPECT_EQ(at(50, 50), kBlue);
    EXPECT_EQ(at(56, 56), 0x00FF00u);
    EXPECT_EQ(drawnBounds(), QRect(50, 50, 7, 7));
    // The cached copy is the one at the file's own size, although 7 x 7 pixels were drawn.
    EXPECT_TRUE(PMBitmapSlot(static_cast<int>(hint)).cacheFlags & PmBmpFnatural);
}

TEST_F(BitmapTest, ExclusiveOrBitmapsTwiceLeaveTheImage)
{
    const std::string path = quadrants("q.bmp");
    // Gives the pixels varying colours, so the second draw must restore many different values and
    // not just one background.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            image().setPixel(x, y, qRgb(x, y, 77));
    const QImage before = image().copy();
    ULONG hint = 0;
    ASSERT_EQ(PMdrawbitmap(path.c_str(), &hint, kWindow, 0, 5, 5, 45, 25, ColorTdefault, PmBmpFstretch | PmBmpFxor),
              RtnOk);
    // Without this check a draw that did nothing would pass the test.
    EXPECT_NE(image(), before);
    ASSERT_EQ(PMdrawbitmap(path.c_str(), &hint, kWindow, 0, 5, 5, 45, 25, ColorTdefault, PmBmpFstretch | PmBmpFxor),
              RtnOk);
    EXPECT_EQ(image(), before);
    // Clip fills the rest of the target with the colour; an inverted copy is cached apart.
    ASSERT_EQ(PMdrawbitmap(path.c_str(), &hint, kWindow, 0, 100, 0, 110, 10, 0x00FFFF, PmBmpFclip), RtnOk);
    // The bitmap keeps its 4 x 4 pixels in the lower-left corner of the 10 x 10 target, and (109,
    // 9) lies in the filled rest.
    EXPECT_EQ(at(100, 0), kBlue);
    EXPECT_EQ(at(109, 9), 0x00FFFFu);
    ULONG inverted = 0;
    ASSERT_EQ(PMdrawbitmap(path.c_str(), &inverted, kWindow, 0, 150, 0, 154, 4, ColorTdefault,
                           PmBmpFstretch | PmBmpFinverted), RtnOk);
    // Blue 0x0000FF inverted is 0xFFFF00. The copy needs its own slot, or a later plain draw would
    // show the inverted colours.
    EXPECT_EQ(at(150, 0), 0xFFFF00u);
    EXPECT_NE(inverted, hint);
}

TEST_F(BitmapTest, WindowsShowTheirBitmapBehindThePaintCallback)
{
    const std::string path = quadrants("q.bmp");
    // The test owns this record and its name. Both windows point at it in turn, so the name is
    // freed after the second is removed. Drawing fills in the slot, which starts at 0.
    BITMAPIDREC bitmap{nullptr, MemStrDup(path.c_str()), 0};
    WNDREC *stretched = record(5);
    stretched->bitmap = &bitmap;
    ASSERT_EQ(GuiCreateWindow(stretched, nullptr, nullptr), RtnOk);
    PmClient *c = client(stretched);
    c->render();
    // Turns the image's top-down rows into coordinates from the lower left. It captures c by
    // reference, so it reads the second window once c is set to that one.
    auto pixel = [&](int x, int y) { return c->image().pixel(x, c->image().height() - 1 - y) & 0xFFFFFF; };
    EXPECT_EQ(pixel(0, 0), kBlue);
    EXPECT_EQ(pixel(199, 0), 0x808080u);
    EXPECT_EQ(pixel(0, 99), kRed);
    EXPECT_EQ(pixel(150, 75), 0x00FF00u);
    EXPECT_GE(bitmap.slot, 1u);
    ASSERT_EQ(GuiRemoveWindow(stretched), RtnOk);

    WNDREC *clipped = record(6, WndFtitlebar | WndFbitmapclip);
    clipped->bitmap = &bitmap;
    ASSERT_EQ(GuiCreateWindow(clipped, nullptr, nullptr), RtnOk);
    ASSERT_EQ(GuiModifyWindow(clipped, nullptr, 0x00FFFF), RtnOk);
    c = client(clipped);
    c->render();
    EXPECT_EQ(pixel(0, 0), kBlue);
    // (3, 3) is the bitmap's last pixel and (4, 4) the first outside it, which shows the
    // background colour.
    EXPECT_EQ(pixel(3, 3), 0x00FF00u);
    EXPECT_EQ(pixel(4, 4), 0x00FFFFu);
    EXPECT_EQ(pixel(150, 75), 0x00FFFFu);
    ASSERT_EQ(GuiRemoveWindow(clipped), RtnOk);
    MemFree(bitmap.name);
}

TEST_F(BitmapTest, IconsComeFromTheHostsTable)
{
    // Starts as a value other than PmNoHandle, so the failures below can be seen to overwrite the
    // handle.
    PmHandle icon = 99;
    ASSERT_EQ(PMloadicon("\"TestIcon", &icon), RtnOk);
    EXPECT_NE(icon, PmNoHandle);
    EXPECT_FALSE(PMIconOf(icon).isNull());
    PMReleaseIcon(icon);
    EXPECT_TRUE(PMIconOf(icon).isNull());
    // A name without an image, a name missing from the table, and one without the leading quote
    // mark.
    for (const char *name : {"\"NoImage", "\"Unknown", "unresolved"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PMloadicon(name, &icon), RtnError);
        EXPECT_EQ(icon, PmNoHandle);
    }
    ICONREC record{const_cast<char *>("\"TestIcon"), IconTnone, 0};
    EXPECT_FALSE(PMWindowIcon(&record).isNull());
    EXPECT_TRUE(PMWindowIcon(nullptr).isNull());
}

}  // namespace
