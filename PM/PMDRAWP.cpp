// PMDRAWP.cpp: the drawing primitives: points, rectangles, lines, polylines, polygons,
// markers, arcs, chords, pies, ellipses, text and bitmap files, in world coordinates,
// drawn at once into the window's current presentation space with the settings of its
// drawing context.
//
// Each element is converted and drawn on its own, so that under exclusive-or every
// element changes each of its pixels once. Points are converted with the viewport
// (PMWorldToPixel), radii by scale alone (r * client size / viewport size); shapes are
// built in PM pixels (y upward) and turned over by the presentation space.
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "PMDRAW.h"
#include "PMWIN.h"

namespace {

// Device coordinates are kept within this range, far past any screen, so that a world
// point far outside the viewport cannot overflow the rasterizer.
constexpr LONG kDeviceLimit = 1 << 24;
constexpr double kPi = 3.14159;
// Angles arrive in arc minutes, so a half turn is 180 * 60 = 10800 of them; the sine and cosine
// need radians, whereas the Qt path calls take degrees.
constexpr LONG kArcMinutesPerHalfTurn = 10800;
constexpr double kArcMinutesPerDegree = 60.0;

LONG clampDevice(std::int64_t v) { return static_cast<LONG>(std::clamp<std::int64_t>(v, -kDeviceLimit, kDeviceLimit)); }

// World coordinates come in as 64 bits so that callers may add offsets to a LONG without overflow.
// They are clamped to the LONG range before narrowing, and the converted point is clamped once
// more to the device range. A point far outside therefore ends up at the limit instead of wrapping
// round to the other side.
QPoint pixel(const PMWNDREC &slot, std::int64_t x, std::int64_t y)
{
    const auto lx = static_cast<LONG>(std::clamp<std::int64_t>(x, std::numeric_limits<LONG>::min(),
                                                              std::numeric_limits<LONG>::max()));
    const auto ly = static_cast<LONG>(std::clamp<std::int64_t>(y, std::numeric_limits<LONG>::min(),
                                                              std::numeric_limits<LONG>::max()));
    // A viewport less than 2 units wide or high converts every point to (0, 0), so shapes then
    // gather at the window's origin rather than being refused.
    const QPoint p = PMWorldToPixel(slot, QPoint(lx, ly));
    return QPoint(clampDevice(p.x()), clampDevice(p.y()));
}

QPoint pixel(const PMWNDREC &slot, const GUIPOINTREC &p) { return pixel(slot, p.x, p.y); }

// A world length in pixels, by scale alone.
double radiusX(const PMWNDREC &slot, LONG r)
{
    // The division is done in integers before the result becomes a double, so fractions are
    // dropped: r = 5 with 100 client pixels over 300 world units gives 500 / 300 = 1. A viewport
    // without positive width gives radius 0 and avoids dividing by zero.
    return slot.viewWidth > 0 ? clampDevice(std::int64_t{r} * slot.clientWidth / slot.viewWidth) : 0;
}

double radiusY(const PMWNDREC &slot, LONG r)
{
    return slot.viewHeight > 0 ? clampDevice(std::int64_t{r} * slot.clientHeight / slot.viewHeight) : 0;
}

// A slot without a user record counts as unfilled, which lets callers ask without testing the
// pointer first.
bool filled(const PMWNDREC &slot) { return slot.user && slot.user->fillStyle != FillStyleTnone; }

PmPs::Fill fillOf(const PMWNDREC &slot) { return filled(slot) ? PmPs::Fill::pattern : PmPs::Fill::none; }

// Which part of an ellipse an arc is.
enum class ArcKind : std::uint8_t { arc, chord, pie };

// Shared body of arcs, chords and pies. The five arrays run in parallel with count entries each,
// and a null array or a count of zero or less fails before anything is drawn.
RtnStatus drawArcs(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii, const LONG *yRadii,
                   const LONG *starts, const LONG *ends, ArcKind kind)
{
    PMWNDREC *slot = PMDrawingSlot(window, kind != ArcKind::arc);
    if (!slot || count <= 0 || !centres || !xRadii || !yRadii || !starts || !ends)
        return RtnError;
    PmPs *ps = PMCurrentPs(*slot);
    for (LONG i = 0; i < count; ++i) {
        const LONG start = starts[i], end = ends[i];
        // An element with a negative start, or an end below its start, is passed over while the
        // rest are still drawn and the call succeeds. Angles do not wrap: an arc from 270 to 90
        // degrees through zero has to be given as 16200 to 27000.
        if (start < 0 || end < start)
            continue;
        const QPoint centre = pixel(*slot, centres[i]);
        const double rx = radiusX(*slot, xRadii[i]), ry = radiusY(*slot, yRadii[i]);
        const double a = start * kPi / kArcMinutesPerHalfTurn;
        // The start point is worked out in world units and then converted like any other point.
        // With centre (0, 0), both radii 100 and start 5400, the angle is a quarter turn and the
        // point is (0, 100), straight above the centre.
        const QPoint from = pixel(*slot, centres[i].x + std::llround(xRadii[i] * std::cos(a)),
                                  centres[i].y + std::llround(yRadii[i] * std::sin(a)));
        // Built with y upward: Qt's angles turn the other way there.
        const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
        QPainterPath path;
        // arcTo joins the current point to the start of the arc with a straight line. Beginning at
        // the centre therefore gives a pie its first edge, while beginning at the arc's own start
        // adds next to nothing for the other kinds.
        path.moveTo(kind == ArcKind::pie ? QPointF(centre) : QPointF(from));
        // Both angles are negated because Qt counts counter-clockwise with y downward. Start 5400
        // and end 10800 become a start of -90 and a sweep of -90 degrees, which runs from the top
        // to the left in y upward pixels.
        path.arcTo(box, -start / kArcMinutesPerDegree, -(static_cast<double>(end) - start) / kArcMinutesPerDegree);
        PmPs::Fill fill = PmPs::Fill::none;
        PmPs::Outline outline = PmPs::Outline::cosmetic;
        if (kind != ArcKind::arc) {
            // Closing draws the last edge: from the arc's end back to its start for a chord, back
            // to the centre for a pie.
            path.closeSubpath();
            if (filled(*slot)) {
                fill = PmPs::Fill::pattern;
                // A filled chord or pie has no outline; the cosmetic outline remains only when
                // there is no fill.
                outline = PmPs::Outline::none;
            }
        }
        ps->drawPath(path, fill, outline);
    }
    return RtnOk;
}

// The moveTo starts a new subpath, so several lines can share one path without being joined to
// each other.
void addLine(QPainterPath &path, const QPoint &a, const QPoint &b)
{
    path.moveTo(a);
    path.lineTo(b);
}

// One marker around the world point.
void drawMarker(const PMWNDREC &slot, PmPs *ps, const GUIPOINTREC &at, LONG w, LONG h)
{
    // Halves are whole world units, so an odd size loses one: w = 5 gives hw = 2 and a marker 4
    // units across.
    const std::int64_t x = at.x, y = at.y, hw = w / 2, hh = h / 2;
    auto p = [&](std::int64_t px, std::int64_t py) { return pixel(slot, px, py); };
    QPainterPath path;
    switch (slot.user->markerType) {
    case MarkerTcross:
        // Both strokes go into one path and one drawing call. Drawn by separate calls under
        // exclusive-or, the second would undo the pixel where they cross.
        addLine(path, p(x - hw, y - hh), p(x + hw, y + hh));
        addLine(path, p(x - hw, y + hh), p(x + hw, y - hh));
        break;
    case MarkerTplus:
        addLine(path, p(x - hw, y), p(x + hw, y));
        addLine(path, p(x, y - hh), p(x, y + hh));
        break;
    case MarkerTdiamond:
        path.moveTo(p(x, y + hh));
        path.lineTo(p(x + hw, y));
        path.lineTo(p(x, y - hh));
        path.lineTo(p(x - hw, y));
        path.lineTo(p(x, y + hh));
        break;
    case MarkerTsquare: ps->drawBox(p(x - hw, y - hh), p(x + hw, y + hh), PmPs::Fill::none, PmPs::Outline::cosmetic); return;
    case MarkerTcircle: {
        // The full size is converted to pixels before halving, which keeps half pixels: a width of
        // 7 pixels gives a radius of 3.5.
        const double rx = radiusX(slot, w) / 2, ry = radiusY(slot, h) / 2;
        path.addEllipse(QPointF(p(x, y)), rx, ry);
        break;
    }
    case MarkerTstar: {
        // The diagonal arms reach 3/8 of the size along each axis against 1/2 for the straight
        // ones, so all look about equally long: for w = h = 16 a diagonal arm is 6 * sqrt(2),
        // about 8.5, beside 8.
        const std::int64_t sw = 3 * std::int64_t{w} / 8, sh = 3 * std::int64_t{h} / 8;
        addLine(path, p(x - sw, y - sh), p(x + sw, y + sh));
        addLine(path, p(x - sw, y + sh), p(x + sw, y - sh));
        addLine(path, p(x - hw, y), p(x + hw, y));
        addLine(path, p(x, y - hh), p(x, y + hh));
        break;
    }
    // A dot is a single pixel, whatever the marker size.
    case MarkerTdot: ps->drawPixel(p(x, y)); return;
    default: return;
    }
    ps->drawPath(path, PmPs::Fill::none, PmPs::Outline::cosmetic);
}

// Text at a world point by the stored alignment.
void drawText(PMWNDREC &slot, HandleType window, PmPs *ps, const char *text, const GUIPOINTREC &at)
{
    if (!text)
        return;
    // The font is looked up on first use and its id kept in the slot; while the id is nonzero, a
    // changed face or style has no effect here. If the lookup fails the id stays 0, so the text is
    // drawn with the font already in place and the next text tries again.
    if (slot.fontId == 0) {
        const LONG id = PMQueryCachedFont(slot.user->face, slot.user->textStyle, window, ps);
        QFont font;
        if (id != 0 && PMCachedFont(id, &font)) {
            slot.fontId = id;
            ps->setFont(id, font);
        }
    }
    const QString string = PMToQString(text);
    QPointF box[4];
    ps->textBox(string, box);
    const double w = box[3].x(), ascent = box[3].y();
    const ULONG align = slot.user->textAlign;
    QPointF start(pixel(slot, at));
    // Right alignment wins if both horizontal flags are set, and with neither the text starts at
    // the point itself.
    if (align & FontPosFrightalign)
        start.rx() -= w;
    else if (align & FontPosFcenterhorizontal)
        start.rx() -= w / 2;
    // With y upward, subtracting lowers the text. For an ascent of 12, top alignment moves the
    // start down 9 pixels, baseline alignment leaves it, and anything else moves it up 3. Top wins
    // over baseline if both are set.
    if (align & FontPosFtopalign)
        start.ry() -= 3 * ascent / 4;
    else if (!(align & FontPosFbaselinealign))
        start.ry() += ascent / 4;
    // Rounding happens once, after both shifts, so the half pixel of a centred odd width survives
    // until here: 10 - 3.5 = 6.5 becomes 7.
    ps->drawText(QPoint(static_cast<int>(std::lround(start.x())), static_cast<int>(std::lround(start.y()))), string);
}

// The drawing flags of the bitmap cache for the primitives' flags.
ULONG bitmapFlags(ULONG flags, bool cacheStretched)
{
    // The natural size flag wins over stretching, so clip and stretch are never set together; the
    // two shrink flags below are independent of that choice.
    ULONG out = (flags & GuiBitmapFnatural) ? PmBmpFclip : (cacheStretched ? PmBmpFstretch : 0);
    if (flags & GuiBitmapFor)
        out |= PmBmpFshrinkOr;
    if (flags & GuiBitmapFand)
        out |= PmBmpFshrinkAnd;
    return out;
}

PmHandle currentPsHandle(const PMWNDREC &slot) { return slot.paintPs ? slot.paintPs : slot.drawPs; }

// A world rectangle into the bitmap cache's target (pixels, right and top excluded).
RtnStatus drawBitmap(const PMWNDREC &slot, const char *file, const GUIRECTREC &rect, ULONG flags, ULONG *hint)
{
    // The corners are put in order after conversion, so a rectangle given with left and right or
    // top and bottom exchanged still yields an ordered target.
    const QPoint a = pixel(slot, rect.left, rect.bottom), b = pixel(slot, rect.right, rect.top);
    return PMdrawbitmap(file, hint, 0, currentPsHandle(slot), std::min(a.x(), b.x()), std::min(a.y(), b.y()),
                        std::max(a.x(), b.x()), std::max(a.y(), b.y()), ColorTdefault, flags);
}

}  // namespace

RtnStatus GuiDrawPoints(HandleType window, LONG count, const GUIPOINTREC *points)
{
    PMWNDREC *slot = PMDrawingSlot(window, false);
    if (!slot || count <= 0 || !points)
        return RtnError;
    PmPs *ps = PMCurrentPs(*slot);
    for (LONG i = 0; i < count; ++i)
        ps->drawPixel(pixel(*slot, points[i]));
    return RtnOk;
}

// A filled rectangle is also outlined, unlike a filled polygon, chord or pie, which gets the fill
// alone.
RtnStatus GuiDrawRectangles(HandleType window, LONG count, const GUIRECTREC *rects)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || count <= 0 || !rects)
        return RtnError;
    PmPs *ps = PMCurrentPs(*slot);
    for (LONG i = 0; i < count; ++i)
        ps->drawBox(pixel(*slot, rects[i].left, rects[i].bottom), pixel(*slot, rects[i].right, rects[i].top),
                    fillOf(*slot), PmPs::Outline::cosmetic);
    return RtnOk;
}

RtnStatus GuiDrawLines(HandleType window, LONG count, const GUIPOINTREC *starts, const GUIPOINTREC *ends)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || count <= 0 || !starts || !ends)
        return RtnError;
    PmPs *ps = PMCurrentPs(*slot);
    // A geometric width of one pixel or more strokes the line as a path.
    const PmPs::Outline outline = slot->user->lineWidth >= 1 ? PmPs::Outline::geometric : PmPs::Outline::cosmetic;
    for (LONG i = 0; i < count; ++i) {
        QPainterPath path;
        addLine(path, pixel(*slot, starts[i]), pixel(*slot, ends[i]));
        ps->drawPath(path, PmPs::Fill::none, outline);
    }
    return RtnOk;
}

RtnStatus GuiDrawPolyLine(HandleType window, LONG count, const GUIPOINTREC *points)
{
    PMWNDREC *slot = PMDrawingSlot(window, false);
    // One point makes no line, so fewer than two is an error here, whereas a polygon accepts a
    // single point.
    if (!slot || count < 2 || !points)
        return RtnError;
    // The count has been checked by now; a negative one would turn into a huge size in this cast.
    std::vector<QPointF> converted(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i)
        converted[static_cast<std::size_t>(i)] = pixel(*slot, points[i]);
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(converted.begin(), converted.end())));
    PMCurrentPs(*slot)->drawPath(path, PmPs::Fill::none, PmPs::Outline::cosmetic);
    return RtnOk;
}

RtnStatus GuiDrawPolygon(HandleType window, LONG count, const GUIPOINTREC *points)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || count <= 0 || !points)
        return RtnError;
    std::vector<QPointF> converted(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i)
        converted[static_cast<std::size_t>(i)] = pixel(*slot, points[i]);
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(converted.begin(), converted.end())));
    // addPolygon leaves the figure open, so this adds the edge from the last point to the first;
    // callers need not repeat the first point.
    path.closeSubpath();
    if (filled(*slot))
        PMCurrentPs(*slot)->drawPath(path, PmPs::Fill::pattern, PmPs::Outline::none);
    else
        PMCurrentPs(*slot)->drawPath(path, PmPs::Fill::none, PmPs::Outline::cosmetic);
    return RtnOk;
}

RtnStatus GuiDrawMarkers(HandleType window, LONG count, const GUIPOINTREC *points)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || count <= 0 || !points)
        return RtnError;
    PMUSERREC &user = *slot->user;
    LONG w = user.markerWidth, h = user.markerHeight;
    // One negative dimension is enough to ask for the default size. The locals are copies, so the
    // stored marker size is not overwritten.
    if (w < 0 || h < 0)
        PMDefaultMarkerSize(*slot, &w, &h);
    // Markers are drawn in solid thin lines without fill, whatever the context says.
    const SHORT style = user.lineStyle, fill = user.fillStyle;
    const LONG width = user.lineWidth;
    (void)GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
    (void)GuiSetFillContext(window, FillStyleTnone);
    PmPs *ps = PMCurrentPs(*slot);
    for (LONG i = 0; i < count; ++i)
        drawMarker(*slot, ps, points[i], w, h);
    (void)GuiSetLineContext(window, style, width);
    (void)GuiSetFillContext(window, fill);
    return RtnOk;
}

RtnStatus GuiDrawArcs(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                      const LONG *yRadii, const LONG *startAngles, const LONG *endAngles)
{
    return drawArcs(window, count, centres, xRadii, yRadii, startAngles, endAngles, ArcKind::arc);
}

RtnStatus GuiDrawChords(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                        const LONG *yRadii, const LONG *startAngles, const LONG *endAngles)
{
    return drawArcs(window, count, centres, xRadii, yRadii, startAngles, endAngles, ArcKind::chord);
}

RtnStatus GuiDrawPies(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                      const LONG *yRadii, const LONG *startAngles, const LONG *endAngles)
{
    return drawArcs(window, count, centres, xRadii, yRadii, startAngles, endAngles, ArcKind::pie);
}

// Ellipses follow the rectangles' rule: the fill, if there is one, and the outline are drawn
// together.
RtnStatus GuiDrawEllipses(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                          const LONG *yRadii)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || count <= 0 || !centres || !xRadii || !yRadii)
        return RtnError;
    PmPs *ps = PMCurrentPs(*slot);
    for (LONG i = 0; i < count; ++i) {
        QPainterPath path;
        path.addEllipse(QPointF(pixel(*slot, centres[i])), radiusX(*slot, xRadii[i]), radiusY(*slot, yRadii[i]));
        ps->drawPath(path, fillOf(*slot), PmPs::Outline::cosmetic);
    }
    return RtnOk;
}

// A null text draws nothing but still succeeds; only a missing slot or point is an error.
RtnStatus GuiDrawCharString(HandleType window, const char *text, const GUIPOINTREC *point)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || !point)
        return RtnError;
    drawText(*slot, window, PMCurrentPs(*slot), text, *point);
    return RtnOk;
}

RtnStatus GuiDrawCharStrings(HandleType window, LONG count, const char *const *texts, const GUIPOINTREC *points)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || count <= 0 || !texts || !points)
        return RtnError;
    PmPs *ps = PMCurrentPs(*slot);
    for (LONG i = 0; i < count; ++i)
        drawText(*slot, window, ps, texts[i], points[i]);
    return RtnOk;
}

RtnStatus GuiQueryCharStringExtent(HandleType window, const char *text, LONG *width, LONG *height)
{
    PMWNDREC *slot = PMDrawingSlot(window, true);
    if (!slot || !text)
        return RtnError;
    QPointF box[4];
    PMCurrentPs(*slot)->textBox(PMToQString(text), box);
    double left = box[0].x(), right = left, bottom = box[0].y(), top = bottom;
    // Taking the extremes over the corners makes the result independent of their order in the
    // array.
    for (const QPointF &corner : box) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        bottom = std::min(bottom, corner.y());
        top = std::max(top, corner.y());
    }
    // Pixels to world units by scale alone, so that the viewport's origin plays no part.
    const std::int64_t w = std::llround(right - left), h = std::llround(top - bottom);
    const std::int64_t cw = slot->clientWidth, ch = slot->clientHeight;
    // This uses the factor of PMPixelToWorld without its origin: 50 pixels with a view width of
    // 1001 and a client width of 501 give 50 * 1000 / 500 = 100 units. A client one pixel wide or
    // less yields 0 instead of dividing by zero. Either output pointer may be null.
    if (width)
        *width = cw > 1 ? static_cast<LONG>(w * (std::int64_t{slot->viewWidth} - 1) / (cw - 1)) : 0;
    if (height)
        *height = ch > 1 ? static_cast<LONG>(h * (std::int64_t{slot->viewHeight} - 1) / (ch - 1)) : 0;
    return RtnOk;
}

RtnStatus GuiDrawBitmap(HandleType window, const char *file, const GUIRECTREC *rect, ULONG flags, ULONG *hint)
{
    const PMWNDREC *slot = PMDrawingSlot(window, false);
    if (!slot || !file || !rect)
        return RtnError;
    // A single bitmap asks for stretching unless the natural size flag is set, and its drawing
    // status goes back to the caller.
    return drawBitmap(*slot, file, *rect, bitmapFlags(flags, true), hint);
}

RtnStatus GuiDrawBitmaps(HandleType window, LONG count, const char *const *files, const GUIRECTREC *rects,
                         const ULONG *flags, ULONG *const *hints)
{
    const PMWNDREC *slot = PMDrawingSlot(window, false);
    if (!slot || count <= 0 || !files || !rects)
        return RtnError;
    for (LONG i = 0; i < count; ++i) {
        // Only the low byte of each entry counts, so 0x101 acts as 0x01; a null flags array means
        // no flags for any bitmap.
        const ULONG f = flags ? flags[i] & 0xFFu : 0;
        ULONG *hint = hints ? hints[i] : nullptr;
        (void)drawBitmap(*slot, files[i], rects[i], bitmapFlags(f, false), hint);
    }
    // The status of each bitmap is dropped, so one that fails does not stop those after it and the
    // call still succeeds.
    return RtnOk;
}
