// PMDRAW.h: what the drawing context, the drawing primitives and the bitmap cache of the
// layer share: presentation spaces, the font cache and the bitmap cache.
//
// A presentation space (PmPs, behind the handles drawPs and paintPs of a slot) is where a
// drawing context draws, with the platform's attributes of the moment: colours, mix and
// background mix, line type and widths, fill pattern, font, character box and direction,
// clip. It draws either into a client's backing image (the window's drawing presentation
// space) or, for the time a user-drawn item is painted, through that control's painter
// onto part of it. Coordinates at its interface are PM pixels of its area (lower-left
// origin, y upward); it turns them over itself.
//
// Mixes: copy draws with Qt's painter as it is. Every other mix draws the shape's pixels
// into a mask first and then combines each covered pixel once with the foreground colour,
// so that a shape drawn twice in exclusive-or leaves the image as it was, however its
// outline and fill overlap. Background mix "overpaint" (copy with a fill style) fills the
// gaps of fill patterns and the boxes of characters with the background colour.
//
// Ownership: the PS of a window belongs to the handle table and the slot (drawPs), and is
// deleted with the window; one made for a user-drawn item lives until
// PMTerminateUserDrawn.
#pragma once
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QRegion>

#include <functional>
#include <memory>
#include <string>

#include "PMINT.h"

class PmClient;
class QPainter;

// Background mixes of a presentation space.
enum class PmBackMix : std::uint8_t { leaveAlone, overpaint };

class PmPs : public QObject {
public:
    // Draws into the client's backing image; outside painting what it draws is shown at once.
    explicit PmPs(PmClient *client);
    // Draws through a painter onto an area of its device (Qt form); the painter must
    // outlive the PS.
    PmPs(QPainter *painter, const QRect &area);

    // The drawing area's size in pixels (0 x 0 when it is gone).
    QSize size() const;
    // Back to the attributes of a new presentation space: no clip, default font.
    void reset();

    // ---- Attributes (each setter counts one write, for the change checks) ----
    void setColor(const QColor &color);
    void setBackColor(const QColor &color);
    void setMix(MixModeType mix);  // MixModeTnone: draws nothing
    void setBackMix(PmBackMix mix);
    void setLineType(Qt::PenStyle style);
    void setCosmeticWidth(int width);
    void setGeometricWidth(int width);
    void setPattern(Qt::BrushStyle pattern);  // Qt::NoBrush: blank
    void setFont(LONG id, const QFont &font);
    void setCharBox(int width, int height);  // pixels; 0 x 0: the font's own size
    void setCharAngle(int dx, int dy);
    // Clip to a rectangle (PM pixels of the area); none removes it.
    void setClip(const QRect *pmRect);
    // While a window paints: only its invalid part (Qt form) may change.
    void setPaintRegion(const QRegion *region);

    LONG fontId() const { return fontId_; }
    const QColor &color() const { return color_; }
    const QColor &backColor() const { return backColor_; }
    MixModeType mix() const { return mix_; }
    std::uint64_t writes() const { return writes_; }

    // ---- Drawing: PM pixels of the area ----
    enum class Fill : std::uint8_t { none, pattern };
    enum class Outline : std::uint8_t { none, cosmetic, geometric };
    // A path: filled with the pattern (odd-even rule) and/or outlined.
    void drawPath(const QPainterPath &path, Fill fill, Outline outline);
    // A box between two pixels, both included.
    void drawBox(const QPoint &a, const QPoint &b, Fill fill, Outline outline);
    void drawPixel(const QPoint &p);
    // Text whose baseline starts at the point.
    void drawText(const QPoint &start, const QString &text);
    // The text box of a text in the current font: the corners of PM's text box (bottom
    // left, bottom right, top left, top right) relative to the start point, in pixels,
    // turned by the character direction.
    void textBox(const QString &text, QPointF corners[4]) const;

    // Paints in copy mode within the clip, whatever the mix: the painter and the area
    // (device form) whose PM pixels the painting maps itself.
    void paintPlain(const std::function<void(QPainter &, const QRect &area)> &painting);

    // The device point (Qt form) of a PM pixel of the area.
    QPointF toDevice(const QPointF &pm) const;
    // The font that text is drawn in now.
    QFont drawingFont() const;

private:
    using Painting = std::function<void(QPainter &, bool mask)>;
    // Runs the painting within bounds (device form), with the clip and the mix.
    void paint(const QRectF &bounds, const Painting &painting);
    void paintMasked(const QRect &bounds, const QRegion &clip, const Painting &painting);
    QRegion clipRegion() const;
    QRect area() const;
    QPen cosmeticPen(bool mask) const;
    QPen geometricPen(bool mask) const;
    void fillPath(QPainter &painter, const QPainterPath &path, bool mask) const;
    void touched() { ++writes_; }

    QPointer<PmClient> client_;
    QPainter *painter_ = nullptr;
    QRect painterArea_;

    QColor color_ = Qt::black, backColor_ = Qt::white;
    MixModeType mix_ = MixModeTcopy;
    PmBackMix backMix_ = PmBackMix::leaveAlone;
    Qt::PenStyle lineType_ = Qt::SolidLine;
    int cosmeticWidth_ = 1, geometricWidth_ = 0;
    Qt::BrushStyle pattern_ = Qt::SolidPattern;
    LONG fontId_ = 0;
    QFont font_;
    QSize charBox_;
    int angleDx_ = 100, angleDy_ = 0;
    bool clipped_ = false;
    QRect clipPm_;
    bool painting_ = false;
    QRegion paintRegion_;
    std::uint64_t writes_ = 0;
};

PmPs *PMPsOf(PmHandle ps);
// The current presentation space of a slot: its paint PS while it paints, else its drawing
// PS; null when it has none.
PmPs *PMCurrentPs(const PMWNDREC &slot);
// The slot of a handle that draws (in use, with a current presentation space); with
// needContext also with a drawing context. Null otherwise.
PMWNDREC *PMDrawingSlot(HandleType window, bool needContext);

// ---- Font cache (PMUSER.cpp) ----------------------------------------------------------------

// The font identifier of face and style for the window, creating it (the least recently
// used of the 20 is replaced when the cache is full); 0 for the default font.
LONG PMQueryCachedFont(SHORT face, ULONG style, HandleType window, PmPs *ps);
// The Qt font of a cached identifier; false when no entry has it.
bool PMCachedFont(LONG id, QFont *font);
// Forgets every cache entry of the window (its removal).
void PMRemoveWindowFonts(HandleType window);

// ---- Drawing context (PMUSER.cpp) -----------------------------------------------------------

// The default marker box in world units: one character wide and half a character high.
void PMDefaultMarkerSize(const PMWNDREC &slot, LONG *width, LONG *height);
// Sets up slot 0 to draw a user-drawn item on the presentation space: the viewport (world
// units), foreground and background (0xRRGGBB, -2 system), the font of the item or none.
RtnStatus PMInitializeUserDrawn(PmHandle ps, const GUIRECTREC *world, const GUIRECTREC *viewport,
                                LONG foreground, LONG background, const FONTREC *font);
// The same through the control's painter: the face (PM pixels of the painter's device,
// lower-left corner and size) shows the world 0..1000 by 0..1000. False when it cannot.
bool PMInitializeUserDrawn(QPainter *painter, const QRect &viewport, LONG foreground, LONG background,
                           const FONTREC *font);
// Ends it: -1 when none was set up.
RtnStatus PMTerminateUserDrawn();
// While a window paints, its paint callback may change only the invalid part of the client.
void PMBeginPaint(PMWNDREC &slot, const QRegion &region);
void PMEndPaint(PMWNDREC &slot);

// ---- Bitmap cache (PMBITMAP.cpp) -------------------------------------------------------------

// Drawing flags.
inline constexpr ULONG PmBmpFstretch = 0x20000;
inline constexpr ULONG PmBmpFclip = 0x200;
inline constexpr ULONG PmBmpFshrinkAnd = 0x40;
inline constexpr ULONG PmBmpFshrinkOr = 0x20;
inline constexpr ULONG PmBmpFxor = 0x2;
inline constexpr ULONG PmBmpFor = 0x4;
inline constexpr ULONG PmBmpFandNot = 0x8;
inline constexpr ULONG PmBmpFinverted = 0x2000;
// Cache flags beside the drawing flags kept with a copy.
inline constexpr ULONG PmBmpFnatural = 0x10000;

inline constexpr int PmBmpSlots = 100;
inline constexpr ULONG PmBmpBudget = 1000000;
inline constexpr ULONG PmBmpMaxCached = 300000;

// One slot of the cache; slot 0 is the scratch slot.
struct BMPSLOT {
    std::string fileName;
    SHORT inUse;
    LONG lastUse;  // seconds
    ULONG useCount;
    ULONG charged;
    ULONG bitmap;  // non-zero while the slot holds an image
    LONG width, height;
    ULONG cacheFlags;
    QImage image;
};

RtnStatus PMbitmapInitialize();
RtnStatus PMbitmapTerminate();
// Draws a bitmap file into a rectangle in pixels (PM form; right and top excluded) of the
// window's client (right and top both 0: all of it) or of the presentation space. 0 when
// drawn; -1 when the file cannot be read or nothing could be drawn.
RtnStatus PMdrawbitmap(const char *file, ULONG *hint, HandleType window, PmHandle ps, LONG left, LONG bottom,
                       LONG right, LONG top, LONG color, ULONG flags);
// The same through a painter onto a device of that height, clipped to the painter's clip.
RtnStatus PMDrawBitmapOn(QPainter &painter, int deviceHeight, const char *file, ULONG *hint, LONG left, LONG bottom,
                         LONG right, LONG top, LONG color, ULONG flags);
// The slot of the bitmap in the cache (the hint first), -1 when it is not there.
LONG PMfindbitmap(const char *file, ULONG *hint, LONG width, LONG height, ULONG cacheFlags);
// Reads the file into a slot; 0 with the hint set to it, -1 when it cannot be read.
RtnStatus PMreadbitmap(const char *file, ULONG *hint, LONG width, LONG height, ULONG cacheFlags);
// A slot for a bitmap charged that many bytes, evicting by the rules of the cache.
RtnStatus PMgetbitmapslot(ULONG bytes, LONG *slot);
RtnStatus PMclearBMPslot(LONG slot);
RtnStatus PMflushbitmap(const char *file, ULONG *hint, LONG width, LONG height, ULONG cacheFlags);
RtnStatus PMflushallbitmaps();
// The icon of an icon name value (resolved, then looked up in the host's table): 0 with a
// handle of the icon (the caller releases it with PMReleaseIcon), or -1 and 0.
RtnStatus PMloadicon(const char *value, PmHandle *pointer);
QIcon PMIconOf(PmHandle pointer);
void PMReleaseIcon(PmHandle pointer);

// The cache as it stands, for checks.
const BMPSLOT &PMBitmapSlot(int slot);
ULONG PMBitmapBytes();
// Turns an image into the combined form of a size: rows and columns that fall away on
// shrinking are combined with AND or OR (shrinkFlags PmBmpFshrinkAnd / PmBmpFshrinkOr),
// else dropped; growing repeats them. Only the part of the result is made.
QImage PMScaleBitmap(const QImage &source, const QSize &size, ULONG shrinkFlags, const QRect &part);

// Draws the bitmap of a bitmap reference (its file name) into the rectangle (Qt form) with
// an item's bitmap flags (DlgItmFbitmapclip, DlgItmFbitmapand, DlgItmFbitmapor); false when
// nothing was drawn.
bool PMDrawItemBitmap(QPainter &painter, const QRect &rect, BITMAPIDREC *bitmap, DlgItmFlags flags);
