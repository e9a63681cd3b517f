// PMBITMAP.cpp: the bitmap cache: bitmap files read once into 100 slots within a budget,
// drawn at their natural size (cropped) or stretched into rectangles; and window icons
// from the host's table.
//
// Slots: slot 0 is the scratch slot, holding the one bitmap that is not cached (charged
// more than 300,000 bytes, or no room); slots 1 to 99 are the cache, whose charged bytes
// stay within 1,000,000. A slot is charged what it holds: a cached bitmap is a QImage
// (RGB32, 4 bytes a pixel) whatever the file's depth or compression, so a bitmap at its
// natural size is charged its image's bytes (its file's size when that is larger), and a
// copy made for a rectangle's size (stretch) its image's bytes. Files that declare more
// than PmBmpMaxPixels pixels are refused before anything is allocated. "bitmap" is a
// non-zero serial while the slot holds one.
//
// Eviction (PMgetbitmapslot): of the three least recently used slots A, B, C, A goes
// when B was used within a minute after it or more often; then B by the same test against
// C; then C when it was used within a minute after A and more often than both; then, while
// still over budget, A, B and C in turn; and again with the next three.
//
// Callers keep a slot hint (a 32-bit variable of theirs) that the cache sets to the slot
// where it found or put the bitmap, so a repeated draw checks one slot only.
//
// State: the slots, the total charged bytes of slots 1 to 99, and whether the cache was
// terminated; from PMbitmapInitialize (GuiInitialize) to PMbitmapTerminate (GuiTerminate).
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "MEMPRO.h"
#include "PMBMPDEC.h"
#include "PMDRAW.h"
#include "PMWIN.h"
#include "SYSPRO.h"
#include "TOLMORES.h"
#include "VARPRO.h"

namespace {

// A bitmap file larger than this is not read.
constexpr long kMaxFileBytes = 64L << 20;
// Last uses this close together count as one burst of use.
constexpr LONG kRecentSeconds = 60;
constexpr LONG kNoColor = -2;

struct BitmapCache {
    std::array<BMPSLOT, PmBmpSlots> entries{};
    ULONG total = 0;
    bool terminated = false;
    ULONG serial = 0;
};

BitmapCache &cache()
{
    static BitmapCache c;
    return c;
}

LONG now() { return static_cast<LONG>(SysNow()); }

bool matches(const BMPSLOT &slot, std::string_view file, LONG width, LONG height, ULONG cacheFlags)
{
    return slot.inUse && slot.fileName == file && slot.cacheFlags == cacheFlags &&
           ((cacheFlags & PmBmpFnatural) || (slot.width == width && slot.height == height));
}

bool isBitmapName(std::string_view file)
{
    return file.find(".BMP") != std::string_view::npos || file.find(".bmp") != std::string_view::npos;
}

// The whole file, through the framework's paths; false when it cannot be read.
bool readFile(const char *file, std::vector<std::uint8_t> *bytes)
{
    const int fd = SysFileOpen(file, SysFileRead);
    if (fd < 0)
        return false;
    const long size = SysFileSize(fd);
    bool ok = size > 0 && size <= kMaxFileBytes;
    if (ok) {
        bytes->resize(static_cast<std::size_t>(size));
        ok = SysFileReadAt(fd, 0, bytes->data(), size) == size;
    }
    SysFileClose(fd);
    return ok;
}

QImage imageOf(const PMBITMAPDATA &data)
{
    QImage image(data.width, data.height, QImage::Format_RGB32);
    for (int y = 0; y < data.height; ++y)
        std::copy_n(data.pixels.data() + static_cast<std::size_t>(y) * data.width, data.width,
                    reinterpret_cast<QRgb *>(image.scanLine(y)));
    return image;
}

ULONG chargedOf(std::int64_t bytes)
{
    return static_cast<ULONG>(std::clamp<std::int64_t>(bytes, 0, std::numeric_limits<ULONG>::max()));
}

bool stretchable(LONG width, LONG height)
{
    return width > 0 && height > 0 && width <= PmBmpMaxSide && height <= PmBmpMaxSide &&
           std::int64_t{width} * height <= PmBmpMaxPixels;
}

QPainter::CompositionMode rasterOpOf(ULONG flags)
{
    if (flags & PmBmpFxor)
        return QPainter::RasterOp_SourceXorDestination;
    if (flags & PmBmpFor)
        return QPainter::RasterOp_SourceOrDestination;
    if (flags & PmBmpFandNot)
        return QPainter::RasterOp_SourceAndNotDestination;
    return QPainter::CompositionMode_Source;
}

// A PM rectangle (lower-left corner, size) of a space whose top-left device point is
// origin and which is that high, in device form.
QRect deviceRect(const QRect &pm, const QPoint &origin, int height) { return PMToQt(pm, height).translated(origin); }

// Draws a bitmap file into the PM rectangle left..right, bottom..top (right and top
// excluded) of the space at origin of that height, through the painter.
RtnStatus drawBitmap(QPainter &painter, const QPoint &origin, int height, const char *file, ULONG *hint,
                     LONG left, LONG bottom, LONG right, LONG top, LONG color, ULONG flags)
{
    if (!file || !*file)
        return RtnError;
    ULONG scratchHint = 0;
    if (!hint)
        hint = &scratchHint;
    const std::int64_t tw = std::int64_t{right} - left, th = std::int64_t{top} - bottom;
    if (tw <= 0 || th <= 0 || tw > std::numeric_limits<int>::max() || th > std::numeric_limits<int>::max())
        return RtnError;
    // A copy larger than a bitmap may be is not made; the natural bitmap is scaled as it
    // is drawn instead, which shows the same.
    if ((flags & PmBmpFstretch) && !stretchable(static_cast<LONG>(tw), static_cast<LONG>(th)))
        flags &= ~PmBmpFstretch;
    LONG wantW = 0, wantH = 0;
    ULONG cacheFlags = PmBmpFnatural;
    if (flags & PmBmpFstretch) {
        wantW = static_cast<LONG>(tw);
        wantH = static_cast<LONG>(th);
        cacheFlags = PmBmpFstretch | (flags & (PmBmpFinverted | PmBmpFshrinkAnd | PmBmpFshrinkOr));
    }
    LONG index = PMfindbitmap(file, hint, wantW, wantH, cacheFlags);
    if (index < 0) {
        if (PMreadbitmap(file, hint, wantW, wantH, cacheFlags) != RtnOk)
            return RtnError;
        index = static_cast<LONG>(*hint);
    }
    BMPSLOT &slot = cache().entries[static_cast<std::size_t>(index)];

    QRect target(left, bottom, static_cast<int>(tw), static_cast<int>(th));
    QRect source(0, 0, slot.width, slot.height);  // PM form: from the bitmap's lower-left corner
    if (flags & PmBmpFclip) {
        if (color != kNoColor)
            painter.fillRect(deviceRect(target, origin, height), QColor::fromRgb(static_cast<QRgb>(color) & 0xFFFFFFu));
        if (slot.width < target.width())
            target.setWidth(slot.width);
        else
            source.setWidth(target.width());
        if (slot.height < target.height())
            target.setHeight(slot.height);
        else
            source.setHeight(target.height());
    }
    slot.lastUse = now();
    ++slot.useCount;

    const QRect to = deviceRect(target, origin, height);
    const QRect from = PMToQt(source, slot.height);
    painter.save();
    painter.setCompositionMode(rasterOpOf(flags));
    if (from.size() == to.size()) {
        painter.drawImage(to.topLeft(), slot.image, from);
    } else {
        // Only what can show is scaled.
        QRect visible = to & QRect(QPoint(0, 0), QSize(painter.device()->width(), painter.device()->height()));
        if (painter.hasClipping())
            visible &= painter.clipBoundingRect().toAlignedRect();
        if (!visible.isEmpty()) {
            const QImage part = PMScaleBitmap(slot.image.copy(from), to.size(), flags & (PmBmpFshrinkAnd | PmBmpFshrinkOr),
                                              visible.translated(-to.topLeft()));
            painter.drawImage(visible.topLeft(), part);
        }
    }
    painter.restore();
    return RtnOk;
}

// The icon behind an icon handle.
class PmIcon : public QObject {
public:
    explicit PmIcon(const QIcon &icon) : icon(icon) {}
    QIcon icon;
};

}  // namespace

// ---- Scaling -------------------------------------------------------------------------------

QImage PMScaleBitmap(const QImage &source, const QSize &size, ULONG shrinkFlags, const QRect &part)
{
    const QRect wanted = part & QRect(QPoint(0, 0), size);
    if (source.isNull() || wanted.isEmpty())
        return QImage();
    const QImage in = source.convertToFormat(QImage::Format_RGB32);
    QImage out(wanted.size(), QImage::Format_RGB32);
    const std::int64_t sw = in.width(), sh = in.height(), dw = size.width(), dh = size.height();
    const bool combineAnd = shrinkFlags & PmBmpFshrinkAnd, combineOr = !combineAnd && (shrinkFlags & PmBmpFshrinkOr);
    // The source span of a target pixel: what falls onto it, at least one pixel.
    auto span = [](std::int64_t d, std::int64_t s, std::int64_t n) {
        const std::int64_t first = d * s / n;
        return std::pair<int, int>(static_cast<int>(first), static_cast<int>(std::max(first + 1, (d + 1) * s / n)));
    };
    for (int y = wanted.top(); y <= wanted.bottom(); ++y) {
        const auto [y0, y1] = span(y, sh, dh);
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y - wanted.top()));
        for (int x = wanted.left(); x <= wanted.right(); ++x) {
            const auto [x0, x1] = span(x, sw, dw);
            QRgb value = reinterpret_cast<const QRgb *>(in.constScanLine(y0))[x0];
            if (combineAnd || combineOr) {
                for (int sy = y0; sy < y1; ++sy) {
                    const QRgb *row = reinterpret_cast<const QRgb *>(in.constScanLine(sy));
                    for (int sx = x0; sx < x1; ++sx)
                        value = combineAnd ? (value & row[sx]) : (value | row[sx]);
                }
            }
            line[x - wanted.left()] = value | 0xFF000000u;
        }
    }
    return out;
}

// ---- Slots ---------------------------------------------------------------------------------

const BMPSLOT &PMBitmapSlot(int slot) { return cache().entries.at(static_cast<std::size_t>(slot)); }
ULONG PMBitmapBytes() { return cache().total; }

RtnStatus PMclearBMPslot(LONG index)
{
    if (index < 0 || index >= PmBmpSlots)
        return RtnError;
    BMPSLOT &slot = cache().entries[static_cast<std::size_t>(index)];
    if (!slot.inUse)
        return RtnOk;
    if (index != 0)
        cache().total -= std::min(cache().total, slot.charged);
    slot = BMPSLOT{};
    return RtnOk;
}

RtnStatus PMgetbitmapslot(ULONG bytes, LONG *result)
{
    if (!result)
        return RtnError;
    BitmapCache &c = cache();
    *result = 0;
    if (bytes > PmBmpMaxCached) {
        PMclearBMPslot(0);
        return RtnOk;
    }
    auto over = [&] { return std::uint64_t{c.total} + bytes > PmBmpBudget; };
    while (over()) {
        // The three least recently used slots; among equal times the lower number first.
        std::array<LONG, 3> lru = {-1, -1, -1};
        for (LONG i = 1; i < PmBmpSlots; ++i) {
            if (!c.entries[static_cast<std::size_t>(i)].inUse)
                continue;
            LONG candidate = i;
            for (LONG &pick : lru) {
                if (pick < 0) {
                    pick = candidate;
                    break;
                }
                const auto &cand = c.entries[static_cast<std::size_t>(candidate)];
                if (cand.lastUse < c.entries[static_cast<std::size_t>(pick)].lastUse)
                    std::swap(pick, candidate);
            }
        }
        if (lru[0] < 0) {
            PMclearBMPslot(0);
            return RtnOk;
        }
        // Last uses and counts as they were before any of the three goes.
        struct Seen {
            bool present;
            std::int64_t last;
            ULONG uses;
        };
        std::array<Seen, 3> seen{};
        for (std::size_t k = 0; k < 3; ++k)
            if (lru[k] >= 0)
                seen[k] = {true, c.entries[static_cast<std::size_t>(lru[k])].lastUse,
                           c.entries[static_cast<std::size_t>(lru[k])].useCount};
        const Seen &a = seen[0], &b = seen[1], &sc = seen[2];
        std::array<bool, 3> evicted = {false, false, false};
        auto evict = [&](int k) {
            PMclearBMPslot(lru[static_cast<std::size_t>(k)]);
            evicted[static_cast<std::size_t>(k)] = true;
        };
        if (b.present && (b.last - a.last < kRecentSeconds || a.uses < b.uses))
            evict(0);
        if (over() && b.present && sc.present && (sc.last - b.last < kRecentSeconds || b.uses < sc.uses))
            evict(1);
        if (over() && sc.present && sc.last - a.last < kRecentSeconds && sc.uses > a.uses && sc.uses > b.uses)
            evict(2);
        for (int k = 0; k < 3; ++k)
            if (over() && lru[static_cast<std::size_t>(k)] >= 0 && !evicted[static_cast<std::size_t>(k)])
                evict(k);
    }
    for (LONG i = 1; i < PmBmpSlots; ++i) {
        if (!c.entries[static_cast<std::size_t>(i)].inUse) {
            c.total += bytes;
            *result = i;
            return RtnOk;
        }
    }
    PMclearBMPslot(0);
    return RtnOk;
}

LONG PMfindbitmap(const char *file, ULONG *hint, LONG width, LONG height, ULONG cacheFlags)
{
    if (!file)
        return -1;
    const auto &entries = cache().entries;
    if (hint && *hint < static_cast<ULONG>(PmBmpSlots) && matches(entries[*hint], file, width, height, cacheFlags))
        return static_cast<LONG>(*hint);
    for (LONG i = 0; i < PmBmpSlots; ++i) {
        if (matches(entries[static_cast<std::size_t>(i)], file, width, height, cacheFlags)) {
            if (hint)
                *hint = static_cast<ULONG>(i);
            return i;
        }
    }
    return -1;
}

RtnStatus PMreadbitmap(const char *file, ULONG *hint, LONG width, LONG height, ULONG cacheFlags)
{
    if (!file || !isBitmapName(file))
        return RtnError;
    std::vector<std::uint8_t> bytes;
    if (!readFile(file, &bytes))
        return RtnError;
    PMBITMAPDATA data;
    if (PMDecodeBitmapFile(bytes, PMAttr.screenWidth, PMAttr.screenHeight, &data) != RtnOk)
        return RtnError;
    QImage image = imageOf(data);
    data.pixels = {};
    ULONG charged;
    if (cacheFlags & PmBmpFstretch) {
        if (!stretchable(width, height))
            return RtnError;
        const QRect all(0, 0, width, height);
        image = PMScaleBitmap(image, all.size(), cacheFlags & (PmBmpFshrinkAnd | PmBmpFshrinkOr), all);
        if (cacheFlags & PmBmpFinverted)
            image.invertPixels();
    }
    if (image.isNull())
        return RtnError;
    // What the slot holds: the image's pixels (a compressed file is far smaller), and never
    // less than the file for a bitmap at its natural size.
    const std::int64_t held = image.sizeInBytes();
    charged = chargedOf((cacheFlags & PmBmpFstretch) ? held : std::max<std::int64_t>(held, bytes.size()));
    LONG index = 0;
    PMgetbitmapslot(charged, &index);
    BMPSLOT &slot = cache().entries[static_cast<std::size_t>(index)];
    slot.fileName = file;
    slot.inUse = 1;
    slot.lastUse = now();
    slot.useCount = 0;
    slot.charged = charged;
    if (++cache().serial == 0)
        ++cache().serial;
    slot.bitmap = cache().serial;
    slot.width = image.width();
    slot.height = image.height();
    slot.cacheFlags = cacheFlags;
    slot.image = std::move(image);
    if (hint)
        *hint = static_cast<ULONG>(index);
    return RtnOk;
}

RtnStatus PMflushbitmap(const char *file, ULONG *hint, LONG width, LONG height, ULONG cacheFlags)
{
    const LONG index = PMfindbitmap(file, hint, width, height, cacheFlags);
    return index < 0 ? RtnError : PMclearBMPslot(index);
}

RtnStatus PMflushallbitmaps()
{
    for (LONG i = 0; i < PmBmpSlots; ++i)
        PMclearBMPslot(i);
    cache().total = 0;
    return RtnOk;
}

// ---- Drawing -------------------------------------------------------------------------------

RtnStatus PMDrawBitmapOn(QPainter &painter, int deviceHeight, const char *file, ULONG *hint, LONG left, LONG bottom,
                         LONG right, LONG top, LONG color, ULONG flags)
{
    return drawBitmap(painter, QPoint(0, 0), deviceHeight, file, hint, left, bottom, right, top, color, flags);
}

RtnStatus PMdrawbitmap(const char *file, ULONG *hint, HandleType window, PmHandle psHandle, LONG left, LONG bottom,
                       LONG right, LONG top, LONG color, ULONG flags)
{
    if (!file || !*file)
        return RtnError;
    const PMWNDREC *slot = window > 0 ? PMSlot(window) : nullptr;
    PmClient *client = slot && (slot->flags & PmSlotInUse) ? PMClientOf(*slot) : nullptr;
    if (client) {
        QImage &image = client->image();
        if (image.isNull())
            return RtnError;
        if (right == 0 && top == 0) {
            right = image.width();
            top = image.height();
        }
        RtnStatus status;
        {
            QPainter painter(&image);
            status = drawBitmap(painter, QPoint(0, 0), image.height(), file, hint, left, bottom, right, top, color, flags);
        }
        if (status == RtnOk && slot->paintPs == PmNoHandle)
            client->flush(PMToQt(QRect(left, bottom, right - left, top - bottom), image.height()));
        return status;
    }
    PmPs *ps = PMPsOf(psHandle);
    if (!ps)
        return RtnError;
    RtnStatus status = RtnError;
    ps->paintPlain([&](QPainter &painter, const QRect &area) {
        status = drawBitmap(painter, area.topLeft(), area.height(), file, hint, left, bottom, right, top, color, flags);
    });
    return status;
}

bool PMPaintWindowBitmap(const PMWNDREC &slot, QImage &image, const QRegion &region)
{
    WNDREC *window = slot.window;
    if (!window || !window->bitmap || !window->bitmap->name || !*window->bitmap->name || image.isNull())
        return false;
    const WndFlags wf = slot.wndFlags;
    ULONG flags = (wf & WndFbitmapclip) ? PmBmpFclip : PmBmpFstretch;
    if (wf & WndFbitmapand)
        flags |= PmBmpFshrinkAnd;
    else if (wf & WndFbitmapor)
        flags |= PmBmpFshrinkOr;
    LONG color = slot.background;
    if (color < 0)
        GuiQuerySystemColor(SysPropTwindowbkg, &color);
    QPainter painter(&image);
    painter.setClipRegion(region);
    return drawBitmap(painter, QPoint(0, 0), image.height(), window->bitmap->name, &window->bitmap->slot, 0, 0,
                      image.width(), image.height(), color, flags) == RtnOk;
}

bool PMDrawItemBitmap(QPainter &painter, const QRect &rect, BITMAPIDREC *bitmap, DlgItmFlags flags)
{
    if (!bitmap || !bitmap->name || !*bitmap->name || !painter.device() || rect.isEmpty())
        return false;
    const int height = painter.device()->height();
    const QRect pm = PMFromQt(rect, height);
    ULONG drawFlags = (flags & DlgItmFbitmapclip) ? PmBmpFclip : PmBmpFstretch;
    if (flags & DlgItmFbitmapand)
        drawFlags |= PmBmpFshrinkAnd;
    else if (flags & DlgItmFbitmapor)
        drawFlags |= PmBmpFshrinkOr;
    return drawBitmap(painter, QPoint(0, 0), height, bitmap->name, &bitmap->slot, pm.x(), pm.y(), pm.x() + pm.width(),
                      pm.y() + pm.height(), kNoColor, drawFlags) == RtnOk;
}

// ---- Icons ---------------------------------------------------------------------------------

RtnStatus PMloadicon(const char *value, PmHandle *pointer)
{
    if (!pointer)
        return RtnError;
    *pointer = PmNoHandle;
    String name = nullptr;
    if (!value || VarRetrieveValue(value, nullptr, DataTstring, &name, 0) != RtnOk)
        return RtnError;
    const TOLMORESIMAGEREC *image = TolmoResFindImage(TolmoResFindId(name));
    MemFree(name);
    if (!image || !image->xpm)
        return RtnError;
    const QPixmap pixmap(image->xpm);
    if (pixmap.isNull())
        return RtnError;
    *pointer = PMRegisterHandle(new PmIcon(QIcon(pixmap)));
    return RtnOk;
}

QIcon PMIconOf(PmHandle pointer)
{
    const PmIcon *icon = PMHandleLookup<PmIcon>(pointer);
    return icon ? icon->icon : QIcon();
}

void PMReleaseIcon(PmHandle pointer)
{
    delete PMHandleLookup<PmIcon>(pointer);
    PMReleaseHandle(pointer);
}

QIcon PMWindowIcon(const ICONREC *icon)
{
    PmHandle handle = PmNoHandle;
    if (!icon || PMloadicon(icon->name, &handle) != RtnOk)
        return QIcon();
    const QIcon loaded = PMIconOf(handle);
    PMReleaseIcon(handle);
    return loaded;
}

// ---- Start and stop ------------------------------------------------------------------------

RtnStatus PMbitmapInitialize()
{
    BitmapCache &c = cache();
    for (BMPSLOT &slot : c.entries)
        slot = BMPSLOT{};
    c.total = 0;
    c.terminated = false;
    return RtnOk;
}

RtnStatus PMbitmapTerminate()
{
    BitmapCache &c = cache();
    if (c.terminated)
        return RtnOk;
    PMflushallbitmaps();
    c.terminated = true;
    return RtnOk;
}
