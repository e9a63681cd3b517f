// PMGEOM.cpp: PM coordinates against Qt's, dialog units against pixels, world units
// against pixels, and the text codec. Every conversion of the layer goes through here.
#include <algorithm>
#include <limits>

#include "PMINT.h"

namespace {

// The y of a span of the given extent after turning the axis over in a parent of that
// height; the same formula maps both ways.
int flipY(int y, int extent, int parentHeight) { return parentHeight - y - extent; }

LONG clampLong(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

LONG metric(LONG value) { return value > 0 ? value : 1; }

}  // namespace

// ---- PM and Qt -----------------------------------------------------------------------------

QRect PMToQt(const QRect &pmRect, int parentHeight)
{
    return QRect(pmRect.x(), flipY(pmRect.y(), pmRect.height(), parentHeight), pmRect.width(), pmRect.height());
}

QRect PMFromQt(const QRect &qtRect, int parentHeight)
{
    return QRect(qtRect.x(), flipY(qtRect.y(), qtRect.height(), parentHeight), qtRect.width(), qtRect.height());
}

QPoint PMToQt(const QPoint &pmPoint, int parentHeight)
{
    return PMToQt(QRect(pmPoint, QSize(1, 1)), parentHeight).topLeft();
}

QPoint PMFromQt(const QPoint &qtPoint, int parentHeight)
{
    return PMFromQt(QRect(qtPoint, QSize(1, 1)), parentHeight).topLeft();
}

// ---- Dialog units --------------------------------------------------------------------------

QPoint PMDluToPixels(LONG x, LONG y)
{
    return QPoint(clampLong(std::int64_t{x} * metric(PMAttr.charWidth) / 4),
                  clampLong(std::int64_t{y} * metric(PMAttr.charHeight) / 8));
}

QPoint PMPixelsToDlu(LONG px, LONG py)
{
    return QPoint(clampLong(std::int64_t{px} * 4 / metric(PMAttr.charWidth)),
                  clampLong(std::int64_t{py} * 8 / metric(PMAttr.charHeight)));
}

// ---- World units ---------------------------------------------------------------------------

QPoint PMPixelToWorld(const PMWNDREC &slot, const QPoint &pixel)
{
    const std::int64_t cw = slot.clientWidth, ch = slot.clientHeight;
    if (cw < 2 || ch < 2)
        return QPoint(0, 0);
    return QPoint(clampLong((std::int64_t{slot.viewWidth} - 1) * pixel.x() / (cw - 1) + slot.viewX),
                  clampLong((std::int64_t{slot.viewHeight} - 1) * pixel.y() / (ch - 1) + slot.viewY));
}

QPoint PMWorldToPixel(const PMWNDREC &slot, const QPoint &world)
{
    const std::int64_t vw = slot.viewWidth, vh = slot.viewHeight;
    if (vw < 2 || vh < 2)
        return QPoint(0, 0);
    return QPoint(clampLong((std::int64_t{slot.clientWidth} - 1) * (std::int64_t{world.x()} - slot.viewX) / (vw - 1)),
                  clampLong((std::int64_t{slot.clientHeight} - 1) * (std::int64_t{world.y()} - slot.viewY) / (vh - 1)));
}

// ---- Texts ---------------------------------------------------------------------------------

QString PMToQString(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

std::string PMFromQString(const QString &text) { return text.toUtf8().toStdString(); }
