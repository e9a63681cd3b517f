// PMPS.cpp: presentation spaces: the platform attributes that drawing uses and the
// painting of shapes with them (see PMDRAW.h for the rules of mixes and background mix).
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PMDRAW.h"
#include "PMWIN.h"

namespace {

// Mixes work on whole 32-bit values and can clear the alpha byte, so mixPixel puts it back with
// this.
constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kRgbMask = 0x00FFFFFFu;
// A mask pixel counts as drawn from this alpha on.
constexpr int kMaskThreshold = 128;
// Room around a shape's control points for pens and glyph overhangs, in pixels.
constexpr int kBoundsMargin = 3;

// One covered pixel under a mix other than copy.
QRgb mixPixel(MixModeType mix, QRgb destination, QRgb source)
{
    // Starting from the destination means that a mix value outside the cases leaves the pixel's
    // colour as it was. Worked case for xor: red 0xFFFF0000 with source 0x000000FF gives
    // 0xFFFF00FF, and the same source again gives the red back.
    QRgb out = destination;
    switch (mix) {
    case MixModeTxor: out = destination ^ source; break;
    case MixModeTor: out = destination | source; break;
    case MixModeTand: out = destination & source; break;
    case MixModeTclear: out = 0; break;
    case MixModeTset: out = kRgbMask; break;
    case MixModeTinvert: out = ~destination; break;
    case MixModeTcopyinvert: out = ~source; break;
    case MixModeTnone:
    case MixModeTcopy: out = source; break;
    }
    // And, clear and invert leave alpha 0 for an opaque destination, which would make the pixel
    // transparent in the image.
    return (out & kRgbMask) | kOpaque;
}

// The same mixes as Qt raster operations, for painters onto devices the layer cannot
// read back.
QPainter::CompositionMode rasterOp(MixModeType mix)
{
    switch (mix) {
    case MixModeTxor: return QPainter::RasterOp_SourceXorDestination;
    case MixModeTor: return QPainter::RasterOp_SourceOrDestination;
    case MixModeTand: return QPainter::RasterOp_SourceAndDestination;
    case MixModeTclear: return QPainter::RasterOp_ClearDestination;
    case MixModeTset: return QPainter::RasterOp_SetDestination;
    case MixModeTinvert: return QPainter::RasterOp_NotDestination;
    case MixModeTcopyinvert: return QPainter::RasterOp_NotSource;
    case MixModeTnone:
    case MixModeTcopy: break;
    }
    // paint() handles none and copy before a raster operation is needed, so this is the plain
    // answer for values without one.
    return QPainter::CompositionMode_SourceOver;
}

}  // namespace

// ---- Construction --------------------------------------------------------------------------

PmPs::PmPs(PmClient *client) : client_(client) { reset(); }

// The area is the caller's part of the device. Its height decides where PM's y = 0 falls, so it
// must match the page or widget part being drawn.
PmPs::PmPs(QPainter *painter, const QRect &area) : painter_(painter), painterArea_(area) { reset(); }

// Puts back the attributes only. The paint region and the painting flag stay, so a reset in the
// middle of a paint keeps drawing inside the region being painted.
void PmPs::reset()
{
    color_ = Qt::black;
    backColor_ = Qt::white;
    mix_ = MixModeTcopy;
    backMix_ = PmBackMix::leaveAlone;
    lineType_ = Qt::SolidLine;
    cosmeticWidth_ = 1;
    geometricWidth_ = 0;
    pattern_ = Qt::SolidPattern;
    fontId_ = 0;
    font_ = QGuiApplication::font();
    charBox_ = QSize();
    // The angle is kept as a direction, and (100, 0) is horizontal text.
    angleDx_ = 100;
    angleDy_ = 0;
    clipped_ = false;
    clipPm_ = QRect();
}

// The painter's area wins over the client's image. With neither, the rectangle is empty and
// paint() draws nothing.
QRect PmPs::area() const
{
    if (painter_)
        return painterArea_;
    return client_ ? QRect(QPoint(0, 0), client_->image().size()) : QRect();
}

QSize PmPs::size() const { return area().size(); }

// PM's y grows upwards from the bottom row, Qt's downwards from the top. In an area at (0, 0) that
// is 100 high, y = 0 becomes row 99 and y = 99 becomes row 0; without the - 1 the bottom row would
// fall outside.
QPointF PmPs::toDevice(const QPointF &pm) const
{
    const QRect a = area();
    return QPointF(a.x() + pm.x(), a.y() + a.height() - 1 - pm.y());
}

// ---- Attributes ----------------------------------------------------------------------------

void PmPs::setColor(const QColor &color)
{
    color_ = color;
    touched();
}

void PmPs::setBackColor(const QColor &color)
{
    backColor_ = color;
    touched();
}

void PmPs::setMix(MixModeType mix)
{
    mix_ = mix;
    touched();
}

void PmPs::setBackMix(PmBackMix mix)
{
    backMix_ = mix;
    touched();
}

void PmPs::setLineType(Qt::PenStyle style)
{
    lineType_ = style;
    touched();
}

void PmPs::setCosmeticWidth(int width)
{
    cosmeticWidth_ = std::max(1, width);
    touched();
}

void PmPs::setGeometricWidth(int width)
{
    geometricWidth_ = std::max(0, width);
    touched();
}

void PmPs::setPattern(Qt::BrushStyle pattern)
{
    pattern_ = pattern;
    touched();
}

void PmPs::setFont(LONG id, const QFont &font)
{
    fontId_ = id;
    font_ = font;
    touched();
}

// Any values are stored; drawingFont() ignores a height of 0 or less and raises the width to at
// least 1.
void PmPs::setCharBox(int width, int height)
{
    charBox_ = QSize(width, height);
    touched();
}

// Only the direction counts, not the length: (1, 1) and (100, 100) both turn text by 45 degrees.
void PmPs::setCharAngle(int dx, int dy)
{
    angleDx_ = dx;
    angleDy_ = dy;
    touched();
}

// The rectangle is in PM coordinates, with y at its bottom edge, and is copied. Null takes the
// clip away, while an empty rectangle clips everything.
void PmPs::setClip(const QRect *pmRect)
{
    clipped_ = pmRect != nullptr;
    clipPm_ = pmRect ? *pmRect : QRect();
    touched();
}

// The region is in device coordinates and is not flipped. A non-null region also marks the space
// as painting, which stops paint() and paintPlain() from flushing, so it must be set back to null
// when the painting ends.
void PmPs::setPaintRegion(const QRegion *region)
{
    painting_ = region != nullptr;
    paintRegion_ = region ? *region : QRegion();
}

QFont PmPs::drawingFont() const
{
    QFont font = font_;
    // The default font keeps its own size, as the platform's system font does; the faces
    // that scale take the character box.
    if (fontId_ != 0 && charBox_.height() > 0) {
        font.setPixelSize(charBox_.height());
        // The stretch is the box's width as a percentage of its height: 6 by 12 gives 50, 12 by 12
        // gives 100. The 64-bit product keeps 100 * width from overflowing an int.
        const int stretch = static_cast<int>(std::int64_t{100} * std::max(1, charBox_.width()) / charBox_.height());
        // Qt takes stretch factors from 1 to 4000.
        font.setStretch(std::clamp(stretch, 1, 4000));
    }
    return font;
}

// ---- Painting ------------------------------------------------------------------------------

QRegion PmPs::clipRegion() const
{
    const QRect a = area();
    QRegion region(a);
    // The flip here works on edges, not on points, so there is no - 1. With an area 100 high, a
    // clip at y = 10 and 20 high starts at row 70 and ends at row 89, the row that toDevice()
    // gives for y = 10.
    if (clipped_)
        region &= QRect(a.x() + clipPm_.x(), a.y() + a.height() - clipPm_.y() - clipPm_.height(), clipPm_.width(),
                        clipPm_.height());
    if (painting_)
        region &= paintRegion_;
    return region;
}

// For a mask the pen is opaque black whatever the colour: only the mask's alpha is read, and a
// translucent colour could fall below kMaskThreshold and vanish.
QPen PmPs::cosmeticPen(bool mask) const
{
    QPen pen(mask ? QColor(Qt::black) : color_);
    pen.setCosmetic(true);
    pen.setWidth(cosmeticWidth_);
    pen.setStyle(lineType_);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The line type does not apply here; a geometric outline is solid.
QPen PmPs::geometricPen(bool mask) const
{
    QPen pen(mask ? QColor(Qt::black) : color_);
    pen.setCosmetic(false);
    pen.setWidth(geometricWidth_);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// In a mask the gaps of a pattern stay transparent, so a mix changes only the pattern's own
// pixels, whatever the background mix.
void PmPs::fillPath(QPainter &painter, const QPainterPath &path, bool mask) const
{
    // Under overpaint the pattern's gaps show the background colour; a blank pattern is
    // all background.
    const bool overpaint = !mask && backMix_ == PmBackMix::overpaint;
    // The background has to go first, or it would cover the pattern. A solid pattern has no gaps
    // to show it.
    if (overpaint && pattern_ != Qt::SolidPattern)
        painter.fillPath(path, backColor_);
    if (pattern_ != Qt::NoBrush)
        painter.fillPath(path, QBrush(mask ? QColor(Qt::black) : color_, pattern_));
}

// Every shape comes through here. The bounds and the callback use device coordinates, and the
// bounds must hold all that the callback draws, since they size the mask and the flushed part. The
// callback's flag says whether it draws for real or onto a mask.
void PmPs::paint(const QRectF &bounds, const Painting &painting)
{
    if (mix_ == MixModeTnone)
        return;
    const QRegion clip = clipRegion();
    // toAlignedRect() rounds outwards, so no partly covered pixel is lost. Cutting with the clip
    // also keeps the box inside the client's image, on which the direct pixel access of
    // paintMasked() relies.
    const QRect box = bounds.toAlignedRect().adjusted(-kBoundsMargin, -kBoundsMargin, kBoundsMargin, kBoundsMargin) &
                      clip.boundingRect();
    if (box.isEmpty())
        return;
    if (mix_ != MixModeTcopy) {
        paintMasked(box, clip, painting);
    } else if (painter_) {
        painter_->save();
        // The painter may arrive with a clip of its own; intersecting keeps drawing inside it, and
        // save() and restore() give the painter back unchanged.
        painter_->setClipRegion(clip, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painting(*painter_, false);
        painter_->restore();
    } else {
        // This painter ends with the block, so the image has no active painter when flush() is
        // called.
        QPainter painter(&client_->image());
        painter.setClipRegion(clip);
        painting(painter, false);
    }
    // Drawn outside painting: shown now. While painting, the paint event shows it.
    if (client_ && !painting_)
        client_->flush(box);
}

// For drawing that brings its own colours: clip and paint region apply, but the mix does not. No
// bounds are known, so the whole clip is flushed.
void PmPs::paintPlain(const std::function<void(QPainter &, const QRect &area)> &painting)
{
    const QRegion clip = clipRegion();
    if (clip.isEmpty())
        return;
    if (painter_) {
        painter_->save();
        painter_->setClipRegion(clip, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painting(*painter_, area());
        painter_->restore();
    } else {
        QPainter painter(&client_->image());
        painter.setClipRegion(clip);
        painting(painter, area());
    }
    if (client_ && !painting_)
        client_->flush(clip.boundingRect());
}

// The shape is drawn once into a mask and each covered pixel is then mixed once. Drawn directly
// under xor, an outline over its own fill would be mixed twice and cancel out where they overlap.
void PmPs::paintMasked(const QRect &box, const QRegion &clip, const Painting &painting)
{
    QImage mask(box.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        // Moves the box's corner to the mask's (0, 0): with a box at (40, 30), device pixel (45,
        // 32) lands at (5, 2).
        painter.translate(-box.x(), -box.y());
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painting(painter, true);
    }
    // The mix takes the colour without its alpha, so a translucent colour mixes as a full one.
    const QRgb source = color_.rgb() & kRgbMask;
    if (painter_) {
        // Another painter's device: through its own raster operations, clipped to the mask.
        QRegion covered;
        for (int y = 0; y < box.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
            // Collects runs of covered pixels, so that the region gets one rectangle for each run
            // and not one for each pixel. Alphas 0, 0, 255, 255, 0 give one run from x = 2, 2
            // wide.
            for (int x = 0; x < box.width();) {
                if (qAlpha(line[x]) < kMaskThreshold) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < box.width() && qAlpha(line[x]) >= kMaskThreshold)
                    ++x;
                covered += QRect(box.x() + start, box.y() + y, x - start, 1);
            }
        }
        covered &= clip;
        painter_->save();
        painter_->setClipRegion(covered, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painter_->setCompositionMode(rasterOp(mix_));
        // The clip already has the shape, so one fill of the box mixes each covered pixel once.
        painter_->fillRect(box, QColor::fromRgb(source));
        painter_->restore();
        return;
    }
    QImage &image = client_->image();
    // The rectangles of a QRegion do not overlap, so no pixel is mixed twice.
    for (const QRect &part : clip) {
        // Where the two do not meet, the result is an empty rectangle whose bottom lies above its
        // top, and the loops below make no pass.
        const QRect r = part & box;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(mask.constScanLine(y - box.y()));
            QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                if (qAlpha(in[x - box.x()]) >= kMaskThreshold)
                    out[x] = mixPixel(mix_, out[x], source);
        }
    }
}

void PmPs::drawPath(const QPainterPath &path, Fill fill, Outline outline)
{
    const QRect a = area();
    // The same flip as toDevice(), as a matrix for whole paths; the two must stay in step, or
    // paths and boxes would no longer line up.
    const QTransform flip(1, 0, 0, -1, a.x(), a.y() + a.height() - 1);
    QPainterPath device = flip.map(path);
    // Overlapping parts of a path alternate between filled and empty: a rectangle inside another
    // leaves a hole.
    device.setFillRule(Qt::OddEvenFill);
    // A pen reaches half its width past the path; the full width on each side leaves room for
    // corners.
    const int penRoom = outline == Outline::geometric ? geometricWidth_ : cosmeticWidth_;
    const QRectF bounds = device.controlPointRect().adjusted(-penRoom, -penRoom, penRoom, penRoom);
    paint(bounds, [&](QPainter &painter, bool mask) {
        // Fill before outline, so that the outline stays whole on top.
        if (fill == Fill::pattern)
            fillPath(painter, device, mask);
        if (outline == Outline::cosmetic) {
            painter.setPen(cosmeticPen(mask));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(device);
        } else if (outline == Outline::geometric) {
            painter.strokePath(device, geometricPen(mask));
        }
    });
}

// The corners may come in any order. In an area 100 high, (10, 10) and (20, 15) become columns 10
// to 20 and rows 84 to 89, a box of 11 by 6 pixels.
void PmPs::drawBox(const QPoint &a, const QPoint &b, Fill fill, Outline outline)
{
    // Both corners count (QRect::normalized would drop a row and a column).
    const QPoint p = toDevice(a).toPoint(), q = toDevice(b).toPoint();
    const QRect box(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                    QPoint(std::max(p.x(), q.x()), std::max(p.y(), q.y())));
    paint(box, [&](QPainter &painter, bool mask) {
        if (fill == Fill::pattern) {
            QPainterPath path;
            path.addRect(QRectF(box));
            fillPath(painter, path, mask);
        }
        // Both kinds of outline use the cosmetic pen on a box.
        if (outline != Outline::none) {
            painter.setPen(cosmeticPen(mask));
            painter.setBrush(Qt::NoBrush);
            // Qt's drawPolygon() closes the shape itself, so the first corner is not repeated.
            const QPolygon sides({box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()});
            painter.drawPolygon(sides);
        }
    });
}

void PmPs::drawPixel(const QPoint &p)
{
    const QPoint d = toDevice(p).toPoint();
    // A filled square of one pixel and not a point, so that pen width and line type have no
    // effect, while mix and clip still apply.
    paint(QRectF(d, QSizeF(1, 1)), [&](QPainter &painter, bool mask) {
        painter.fillRect(QRect(d, QSize(1, 1)), mask ? QColor(Qt::black) : color_);
    });
}

// The corners are offsets from the text's start, with y upwards, in the order bottom left, bottom
// right, top left, top right. With advance 50, descent 3 and an angle of 90 degrees, the bottom
// right corner (50, -3) turns into (3, 50).
void PmPs::textBox(const QString &text, QPointF corners[4]) const
{
    const QFontMetricsF metrics(drawingFont());
    const qreal advance = metrics.horizontalAdvance(text), ascent = metrics.ascent(), descent = metrics.descent();
    // atan2 copes with a zero dx, for vertical text, and gives 0 when both parts are zero.
    const qreal angle = std::atan2(static_cast<qreal>(angleDy_), static_cast<qreal>(angleDx_));
    const qreal c = std::cos(angle), s = std::sin(angle);
    const QPointF plain[4] = {{0, -descent}, {advance, -descent}, {0, ascent}, {advance, ascent}};
    for (int i = 0; i < 4; ++i)
        corners[i] = QPointF(plain[i].x() * c - plain[i].y() * s, plain[i].x() * s + plain[i].y() * c);
}

void PmPs::drawText(const QPoint &start, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFont font = drawingFont();
    const QFontMetricsF metrics(font);
    QPointF corners[4];
    textBox(text, corners);
    const QPointF origin = toDevice(start);
    QRectF bounds(origin, QSizeF(0, 0));
    // The size of 1 by 1 matters: a union of QRectF ignores a rectangle without any size, so bare
    // points would not widen the bounds. The y is negated because textBox() counts upwards.
    for (const QPointF &corner : corners)
        bounds |= QRectF(origin + QPointF(corner.x(), -corner.y()), QSizeF(1, 1));
    // Italic and overhanging glyphs reach past the advance.
    const qreal room = metrics.height() / 4;
    bounds.adjust(-room, -room, room, room);
    const qreal degrees = std::atan2(static_cast<qreal>(angleDy_), static_cast<qreal>(angleDx_)) * 180 / std::numbers::pi;
    paint(bounds, [&](QPainter &painter, bool mask) {
        QFont f = font;
        // Without smoothing, glyph pixels are either full or empty, and kMaskThreshold does not
        // thin the strokes.
        if (mask)
            f.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(f);
        // Adds to the painter's transform and does not replace it, since a mask's painter is
        // already shifted to its box.
        painter.translate(origin);
        // Qt turns clockwise for positive angles, PM's angles run the other way.
        painter.rotate(-degrees);
        // Left out of a mask, where the background would count as covered and the mix would hit
        // the whole rectangle instead of the glyphs.
        if (!mask && backMix_ == PmBackMix::overpaint)
            painter.fillRect(QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()), backColor_);
        painter.setPen(mask ? QColor(Qt::black) : color_);
        painter.drawText(QPointF(0, 0), text);
    });
}

// ---- Lookups -------------------------------------------------------------------------------

PmPs *PMPsOf(PmHandle ps) { return PMHandleLookup<PmPs>(ps); }

// A paint in progress comes first: while the slot has a paint space, drawing goes there and not to
// the lasting one.
PmPs *PMCurrentPs(const PMWNDREC &slot) { return PMPsOf(slot.paintPs ? slot.paintPs : slot.drawPs); }

// Gives the slot only when it is in use and has a space to draw with, so callers that get a slot
// can count on PMCurrentPs() giving one too. With needContext the slot's user pointer must be set
// as well.
PMWNDREC *PMDrawingSlot(HandleType window, bool needContext)
{
    PMWNDREC *slot = PMSlot(window);
    if (!slot || !(slot->flags & PmSlotInUse) || (needContext && !slot->user) || !PMCurrentPs(*slot))
        return nullptr;
    return slot;
}
