// PMUSER.cpp: window callbacks and the drawing context: world and viewport, coordinate
// mapping, invalidation, clipping, mouse capture, the settings of lines, fills, colours,
// mixes, markers and text with their queries, the font cache, and the context of
// user-drawn dialog items (slot 0).
//
// Settings: each is compared with the value stored in the window's PMUSERREC and reaches
// its presentation space only when it changes; -1 in a stored value means not yet set,
// so that the next setting of that kind always gets through.
//
// Font cache (PMAttr.fonts, at most 20 entries): face, style and window name a font; the
// entries are chained from the oldest to the newest use (PMAttr.fontOldest/fontNewest).
// Identifiers are unique among the entries: an appended entry takes its index + 1 unless
// an older entry of another window holds that number, and then the lowest free one; an
// entry that replaces the oldest takes the replaced identifier. The Qt font of each
// identifier is kept beside the list (fontById), valid while an entry holds the identifier.
//
// State: the presentation space made for the user-drawn item being painted (userDrawnPs),
// from PMInitializeUserDrawn to PMTerminateUserDrawn.
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "MEMPRO.h"
#include "PMDRAW.h"
#include "PMWIN.h"

namespace {

// Also the highest identifier: freshId gives out 1 to 20, and 0 stands for the application's
// default font.
constexpr std::size_t kFontCacheSize = 20;
// Values of a setting that is not yet set.
constexpr LONG kNotSet = -1;
constexpr SHORT kNotSetShort = -1;
constexpr ULONG kNotSetFlags = 0xFFFFFFFFu;
// The world of a user-drawn item.
constexpr GUIRECTREC kItemWorld = {0, 0, 1000, 1000};

// Indexed by the identifier itself, hence one element more than the cache has entries; element 0
// is not used.
std::array<QFont, kFontCacheSize + 1> fontById;
// Differs from PmNoHandle only while an item begun with a QPainter is open; that is how a second
// one is refused and how the end knows what to delete.
PmHandle userDrawnPs = PmNoHandle;

// Extents and scaled sizes are worked out in 64 bits and brought back here, so a result out of
// range stops at the nearest limit instead of wrapping round.
LONG clampLong(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

// The slot of a window with a drawing context (queries); positive refuses handle 0.
PMWNDREC *contextSlot(HandleType window, bool positive)
{
    if (positive && window <= 0)
        return nullptr;
    PMWNDREC *slot = PMSlot(window);
    // A slot handed back has its user record, so callers use slot->user without a test of their
    // own.
    return slot && (slot->flags & PmSlotInUse) && slot->user ? slot : nullptr;
}

// The slot and presentation space of a window whose settings change.
PMWNDREC *settingSlot(HandleType window, PmPs **ps)
{
    // The setters test only the slot and then use *ps directly, so a slot that comes back from
    // here must have a current presentation space.
    PMWNDREC *slot = PMDrawingSlot(window, true);
    *ps = slot ? PMCurrentPs(*slot) : nullptr;
    return slot;
}

// Colours are 0xRRGGBB, so 0xFF0000 is red; whatever lies above the low 24 bits is dropped.
QColor rgbColor(LONG rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb) & 0xFFFFFFu); }

QColor systemColor(PropType code)
{
    LONG rgb = 0;
    // The status can be ignored: for a code it does not know, the query leaves 0, which gives
    // black.
    GuiQuerySystemColor(code, &rgb);
    return rgbColor(rgb);
}

Qt::PenStyle lineTypeOf(LONG style)
{
    switch (style) {
    case LineStyleTnone: return Qt::NoPen;
    case LineStyleTdot: return Qt::DotLine;
    case LineStyleTdash: return Qt::DashLine;
    case LineStyleTdotdash: return Qt::DashDotLine;
    case LineStyleTdotdotdash: return Qt::DashDotDotLine;
    // Solid also serves any style without a case of its own; GuiSetLineContext calls this only for
    // styles up to LineStyleTdotdotdash.
    default: return Qt::SolidLine;
    }
}

// The platform's patterns: none and blank are blank; "\" lines for lefthash and "/" for
// righthash.
Qt::BrushStyle patternOf(LONG style)
{
    switch (style) {
    case FillStyleTsolid: return Qt::SolidPattern;
    case FillStyleTvertical: return Qt::VerPattern;
    case FillStyleThorizontal: return Qt::HorPattern;
    // Grid and crosshash become dot densities, not ruled lines: Dense4Pattern fills about half of
    // the dots and Dense1Pattern nearly all.
    case FillStyleTgrid: return Qt::Dense4Pattern;
    case FillStyleTlefthash: return Qt::FDiagPattern;
    case FillStyleTrighthash: return Qt::BDiagPattern;
    case FillStyleTcrosshash: return Qt::Dense1Pattern;
    default: return Qt::NoBrush;
    }
}

// Percent of the character height for the FontSizeT codes (other faces, Courier).
struct SizeRow {
    // Codes have to be negative, because GuiSetTextContext looks up only negative sizes and takes
    // the others as world units.
    LONG code;
    LONG other, courier;
};
constexpr SizeRow kSizeRows[] = {
    {FontSizeTtiny, 74, 75},    {FontSizeTverysmall, 75, 88}, {FontSizeTsmall, 88, 100},
    {FontSizeTmedium, 100, 138}, {FontSizeTlarge, 125, 150},   {FontSizeTverylarge, 163, 175},
    {FontSizeThuge, 213, 238},
};

const SizeRow *sizeRow(LONG code)
{
    for (const SizeRow &row : kSizeRows)
        if (row.code == code)
            return &row;
    // The null tells GuiSetTextContext to refuse the call before it has stored anything.
    return nullptr;
}

// ---- Font cache chain ----

std::vector<PMFONTREC> &fonts() { return PMAttr.fonts; }

// Takes entry i out of the use chain, whose links are indexes with -1 for an end. In a chain 0, 1,
// 2, unlinking 1 makes 2 the newer neighbour of 0 and 0 the older neighbour of 2. The entry must
// be in the chain: with both links at -1 it counts as the sole entry, and both ends of the chain
// are set to -1.
void unlinkFont(SHORT i)
{
    PMFONTREC &e = fonts()[i];
    if (e.older >= 0)
        fonts()[e.older].newer = e.newer;
    else
        PMAttr.fontOldest = e.newer;
    if (e.newer >= 0)
        fonts()[e.newer].older = e.older;
    else
        PMAttr.fontNewest = e.older;
    e.newer = e.older = -1;
}

// Appends entry i at the newest end. It must not be in the chain at the time, since its links are
// overwritten without mending its neighbours; in an empty chain it becomes the oldest as well.
void linkNewest(SHORT i)
{
    PMFONTREC &e = fonts()[i];
    e.older = PMAttr.fontNewest;
    e.newer = -1;
    if (PMAttr.fontNewest >= 0)
        fonts()[PMAttr.fontNewest].newer = i;
    else
        PMAttr.fontOldest = i;
    PMAttr.fontNewest = i;
}

bool idHeld(LONG id)
{
    return std::any_of(fonts().begin(), fonts().end(), [id](const PMFONTREC &e) { return e.id == id; });
}

// Works for a cache that is not full, where one of the 20 numbers is sure to be free. With
// identifiers 1, 2 and 4 in the list, index 3 proposes 4, which is held; the loop then tries 1 and
// 2 and stops at 3.
LONG freshId(std::size_t index)
{
    LONG id = static_cast<LONG>(index) + 1;
    for (LONG candidate = 1; idHeld(id) && candidate <= static_cast<LONG>(kFontCacheSize); ++candidate)
        id = candidate;
    return id;
}

// Every window that shows the identifier gets the default font back.
void dropSelections(LONG id)
{
    // Runs before an identifier passes to another font. A slot that kept the number would
    // otherwise name the new font while its presentation spaces still drew with the old one.
    for (PMWNDREC &slot : PMWnd) {
        if (slot.fontId != id)
            continue;
        slot.fontId = 0;
        // A slot can have a presentation space of its own and one for the painting in progress;
        // both may carry the font.
        for (PmHandle handle : {slot.drawPs, slot.paintPs})
            if (PmPs *ps = PMPsOf(handle))
                ps->setFont(0, QGuiApplication::font());
    }
}

QPoint worldToPixel(const PMWNDREC &slot, LONG x, LONG y) { return PMWorldToPixel(slot, QPoint(x, y)); }

// A world rectangle in PM pixels of the client: between the converted corners, the right
// and top pixel included or not.
QRect pixelRect(const PMWNDREC &slot, const GUIRECTREC &rect, bool inclusive)
{
    // The corners may come out in either order on each axis, so the smaller coordinate gives the
    // origin and the distance gives the size.
    const QPoint a = worldToPixel(slot, rect.left, rect.bottom), b = worldToPixel(slot, rect.right, rect.top);
    const int extra = inclusive ? 1 : 0;
    // With corners (10, 20) and (30, 50) the result is 21 by 31 pixels when inclusive and 20 by 30
    // when not.
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()) + extra,
                 std::abs(b.y() - a.y()) + extra);
}

// Needed whenever a presentation space starts afresh: a setter that found its old value still
// stored would take the setting as made and skip the presentation space. The face is not among
// these fields, but an unset text style is enough to have the font chosen again.
void markNotSet(PMUSERREC &user)
{
    user.lineWidth = kNotSet;
    user.lineStyle = kNotSetShort;
    user.fillStyle = kNotSetShort;
    user.mixMode = kNotSetShort;
    user.foreground = kNotSet;
    user.background = kNotSet;
    user.textAngle = kNotSet;
    user.textAlign = kNotSetFlags;
    user.textStyle = kNotSetFlags;
}

}  // namespace

// ---- Callbacks -----------------------------------------------------------------------------

RtnStatus GuiRegisterCallbacks(HandleType window, GuiPaintCallback paint, GuiMouseMoveCallback mouseMove,
                               GuiKeyCallback key, GuiButtonCallback button, GuiDlgItmCallback dlgItem,
                               GuiMnuItmCallback mnuItem)
{
    // The first call for a window creates its user record and default world; later calls replace
    // the callbacks alone and leave world and settings as they are. contextSlot cannot be used
    // here, as it refuses a slot that has no user record yet.
    PMWNDREC *slot = PMSlot(window);
    if (!slot || !(slot->flags & PmSlotInUse))
        return RtnError;
    if (!slot->user) {
        // Has to be in place before GuiSetWorld is called, which works only on a slot with a user
        // record.
        slot->user = new PMUSERREC{};
        const WNDREC *record = slot->window;
        const GUIRECTREC world = {0, 0, record ? record->cx : 0, record ? record->cy : 0};
        // A design size of nothing leaves the world to the window's own GuiSetWorld.
        (void)GuiSetWorld(window, &world);
    }
    PMUSERREC &user = *slot->user;
    user.paint = paint;
    user.mouseMove = mouseMove;
    user.key = key;
    user.button = button;
    user.dlgItem = dlgItem;
    user.mnuItem = mnuItem;
    return RtnOk;
}

// ---- World and viewport --------------------------------------------------------------------

RtnStatus GuiSetWorld(HandleType window, const GUIRECTREC *world)
{
    // Starts the window's drawing context over: presentation space, world, viewport, clip and all
    // settings. Anything set earlier must be set again by the caller.
    PMWNDREC *slot = contextSlot(window, true);
    if (!slot || !world)
        return RtnError;
    PmPs *ps = PMPsOf(slot->drawPs);
    if (!ps) {
        // Without a client there is nothing to draw on, and the call ends before the stored world
        // or any setting has changed.
        PmClient *client = PMClientOf(*slot);
        if (!client)
            return RtnError;
        ps = new PmPs(client);
        ps->setParent(client);
        slot->drawPs = PMRegisterHandle(ps);
    } else {
        // A new presentation space in all but identity, so that a paint callback that
        // sets its world keeps drawing where it paints.
        ps->reset();
    }
    // The text setting further down selects a font again and stores its identifier.
    slot->fontId = 0;
    PMUSERREC &user = *slot->user;
    user.worldLeft = world->left;
    user.worldBottom = world->bottom;
    user.worldRight = world->right;
    user.worldTop = world->top;
    // The new presentation space has no clip.
    user.clipLeft = user.clipBottom = user.clipRight = user.clipTop = 0;
    // The viewport starts with the same numbers as the world. An empty world is refused here, yet
    // the defaults below are still applied, so the status is kept for the end. It comes before the
    // text setting because the character box is computed from the viewport's height.
    const RtnStatus viewport = GuiSetViewport(window, world);

    // The presentation space no longer has the recorded settings, so the record is cleared to let
    // each default through. Fill comes before mix mode: while the mix mode is unset the fill
    // setter leaves the background alone, and GuiSetMixMode then settles the back mix from the
    // stored fill style.
    markNotSet(user);
    (void)GuiSetLineContext(window, LineStyleTsolid, LineWidthTthin);
    (void)GuiSetFillContext(window, FillStyleTsolid);
    (void)GuiSetTextContext(window, nullptr, FontFaceTsystem, FontSizeTmedium, 0, 0, 0);
    (void)GuiSetColors(window, ColorTdefault, ColorTdefault);
    (void)GuiSetMixMode(window, MixModeTcopy);
    (void)GuiSetMarker(window, MarkerTsquare, MarkerFnone, 0, 0);
    return viewport;
}

// Handle 0 is refused here, in GuiQueryViewport and in GuiQueryMarker; the queries of clip, lines,
// fills, colours, mix and text let it through, so a user-drawn item can read those.
RtnStatus GuiQueryWorld(HandleType window, GUIRECTREC *world)
{
    const PMWNDREC *slot = contextSlot(window, true);
    if (!slot || !world)
        return RtnError;
    const PMUSERREC &user = *slot->user;
    *world = {user.worldLeft, user.worldBottom, user.worldRight, user.worldTop};
    return RtnOk;
}

RtnStatus GuiSetViewport(HandleType window, const GUIRECTREC *viewport)
{
    // Both extents must be positive; a rectangle that is empty or reversed is refused and the
    // former viewport stays.
    PMWNDREC *slot = contextSlot(window, true);
    if (!slot || !viewport || viewport->right <= viewport->left || viewport->top <= viewport->bottom)
        return RtnError;
    PMUSERREC &user = *slot->user;
    user.viewLeft = viewport->left;
    user.viewBottom = viewport->bottom;
    user.viewRight = viewport->right;
    user.viewTop = viewport->top;
    // The user record keeps the corners as given, for GuiQueryViewport; the slot keeps the origin
    // and the extent.
    slot->viewX = viewport->left;
    slot->viewY = viewport->bottom;
    // Both edges belong to the viewport, so 0 to 999 is 1000 units wide. The subtraction is done
    // in 64 bits because two distant edges can differ by more than a LONG holds.
    slot->viewWidth = clampLong(std::int64_t{viewport->right} - viewport->left + 1);
    slot->viewHeight = clampLong(std::int64_t{viewport->top} - viewport->bottom + 1);
    // The character box is in pixels and depends on the viewport's height. The flag makes the next
    // GuiSetTextContext compute it again even for an unchanged size; until then the old box
    // remains.
    slot->textSizeDirty = 1;
    return RtnOk;
}

RtnStatus GuiQueryViewport(HandleType window, GUIRECTREC *viewport)
{
    const PMWNDREC *slot = contextSlot(window, true);
    if (!slot || !viewport)
        return RtnError;
    const PMUSERREC &user = *slot->user;
    *viewport = {user.viewLeft, user.viewBottom, user.viewRight, user.viewTop};
    return RtnOk;
}

RtnStatus GuiMapCoordinates(HandleType window, LONG count, GUIPOINTREC *points, LONG from, LONG to)
{
    // Converts the points in place, each in two steps by way of client pixels, so that every pair
    // of systems needs only the conversions to and from pixels. No drawing context is required,
    // just a window slot in use.
    const PMWNDREC *slot = window > 0 ? PMSlot(window) : nullptr;
    if (!slot || !(slot->flags & PmSlotInUse) || count <= 0 || !points)
        return RtnError;
    for (LONG i = 0; i < count; ++i) {
        GUIPOINTREC &p = points[i];
        // Any code other than world or dialog counts as pixels, for the source and the target
        // alike, and leaves the numbers as they are at that step.
        QPoint pixel(p.x, p.y);
        if (from == GuiCoordWorld)
            pixel = worldToPixel(*slot, p.x, p.y);
        else if (from == GuiCoordDialog)
            pixel = PMDluToPixels(p.x, p.y);
        QPoint out = pixel;
        if (to == GuiCoordWorld)
            out = PMPixelToWorld(*slot, pixel);
        else if (to == GuiCoordDialog)
            out = PMPixelsToDlu(pixel.x(), pixel.y());
        p = {out.x(), out.y()};
    }
    return RtnOk;
}

// ---- Invalidation, clipping, capture -------------------------------------------------------

RtnStatus GuiInvalidateRegion(HandleType window, const GUIRECTREC *rect, BOOL now)
{
    PMWNDREC *slot = contextSlot(window, true);
    PmClient *client = slot ? PMClientOf(*slot) : nullptr;
    if (!client || !rect)
        return RtnError;
    // The edge pixels are included so that a line drawn along the right or top border is repainted
    // too. The client's height is needed to turn PM rows, which count upward, into Qt's, which
    // count downward.
    client->invalidate(PMToQt(pixelRect(*slot, *rect, true), client->height()));
    // Painting at once, but never inside the window's own painting; a hidden window
    // paints when it is shown.
    if (now && slot->paintPs == PmNoHandle && client->isVisible())
        client->render();
    return RtnOk;
}

RtnStatus GuiSetClipRegion(HandleType window, const GUIRECTREC *rect)
{
    PmPs *ps;
    PMWNDREC *slot = settingSlot(window, &ps);
    if (!slot)
        return RtnError;
    PMUSERREC &user = *slot->user;
    // No rectangle means no clip, recorded as four zeros; that is also what GuiQueryClipRegion
    // reports until a clip is set.
    if (!rect) {
        user.clipLeft = user.clipBottom = user.clipRight = user.clipTop = 0;
        ps->setClip(nullptr);
        return RtnOk;
    }
    // The record holds world units, so the query returns the rectangle as given. The presentation
    // space gets pixels worked out now: a later GuiSetViewport does not move the clip, and
    // GuiSetWorld removes it.
    user.clipLeft = rect->left;
    user.clipBottom = rect->bottom;
    user.clipRight = rect->right;
    user.clipTop = rect->top;
    const QRect pixels = pixelRect(*slot, *rect, false);
    ps->setClip(&pixels);
    return RtnOk;
}

RtnStatus GuiQueryClipRegion(HandleType window, GUIRECTREC *rect)
{
    const PMWNDREC *slot = contextSlot(window, false);
    if (!slot || !rect)
        return RtnError;
    const PMUSERREC &user = *slot->user;
    *rect = {user.clipLeft, user.clipBottom, user.clipRight, user.clipTop};
    return RtnOk;
}

RtnStatus GuiSetMouseCapture(HandleType window)
{
    const PMWNDREC *slot = contextSlot(window, true);
    PmClient *client = slot ? PMClientOf(*slot) : nullptr;
    if (!client)
        return RtnError;
    client->grabMouse();
    return RtnOk;
}

RtnStatus GuiReleaseMouseCapture()
{
    // Releases whichever widget of the application holds the mouse, not just a client that
    // GuiSetMouseCapture chose; with no grabber the call still succeeds.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return RtnOk;
}

// ---- Settings ------------------------------------------------------------------------------

RtnStatus GuiSetLineContext(HandleType window, LONG style, LONG width)
{
    PmPs *ps;
    PMWNDREC *slot = settingSlot(window, &ps);
    if (!slot)
        return RtnError;
    PMUSERREC &user = *slot->user;
    // A negative style means no change. One beyond the last known style is stored, limited to what
    // a SHORT holds, but the presentation space keeps its line type.
    if (style >= 0 && style != user.lineStyle) {
        user.lineStyle = static_cast<SHORT>(std::min<LONG>(style, std::numeric_limits<SHORT>::max()));
        if (style <= LineStyleTdotdotdash)
            ps->setLineType(lineTypeOf(style));
    }
    // Thin and thick are codes for cosmetic widths of 1 and 2; they are tested before plain widths
    // so that a code is not taken for a measure. Any other negative width is ignored.
    const bool known = width == LineWidthTthin || width == LineWidthTthick || width >= 0;
    if (known && width != user.lineWidth) {
        user.lineWidth = width;
        if (width == LineWidthTthin)
            ps->setCosmeticWidth(1);
        else if (width == LineWidthTthick)
            ps->setCosmeticWidth(2);
        else
            ps->setGeometricWidth(width);
    }
    return RtnOk;
}

// Reports the values as they were set: a thin line gives LineWidthTthin, not the width of 1 it is
// drawn with. Either pointer may be null.
RtnStatus GuiQueryLineContext(HandleType window, SHORT *style, LONG *width)
{
    const PMWNDREC *slot = contextSlot(window, false);
    if (!slot)
        return RtnError;
    if (style)
        *style = slot->user->lineStyle;
    if (width)
        *width = slot->user->lineWidth;
    return RtnOk;
}

RtnStatus GuiSetFillContext(HandleType window, LONG style)
{
    PmPs *ps;
    PMWNDREC *slot = settingSlot(window, &ps);
    if (!slot)
        return RtnError;
    PMUSERREC &user = *slot->user;
    // A negative style means no change, and a repeated one has nothing to do; both count as
    // success.
    if (style < 0 || style == user.fillStyle)
        return RtnOk;
    user.fillStyle = static_cast<SHORT>(std::min<LONG>(style, std::numeric_limits<SHORT>::max()));
    if (style <= FillStyleTblank)
        ps->setPattern(patternOf(style));
    // The background is painted over only for a fill other than none in copy mode. GuiSetMixMode
    // applies the same rule from its side, so a change to one has to be made in both.
    ps->setBackMix(style != FillStyleTnone && user.mixMode == MixModeTcopy ? PmBackMix::overpaint
                                                                          : PmBackMix::leaveAlone);
    return RtnOk;
}

RtnStatus GuiQueryFillContext(HandleType window, SHORT *style)
{
    const PMWNDREC *slot = contextSlot(window, false);
    if (!slot)
        return RtnError;
    if (style)
        *style = slot->user->fillStyle;
    return RtnOk;
}

RtnStatus GuiSetColors(HandleType window, LONG foreground, LONG background)
{
    PmPs *ps;
    PMWNDREC *slot = settingSlot(window, &ps);
    if (!slot)
        return RtnError;
    PMUSERREC &user = *slot->user;
    // ColorTdefault is let through by name, while other negative values leave the colour alone.
    // The code itself is stored, so GuiQueryColors reports the default as such; the actual colour
    // is looked up once, at this moment.
    if ((foreground >= 0 || foreground == ColorTdefault) && foreground != user.foreground) {
        user.foreground = foreground;
        ps->setColor(foreground >= 0 ? rgbColor(foreground) : systemColor(SysPropTlistboxfrg));
    }
    if ((background >= 0 || background == ColorTdefault) && background != user.background) {
        user.background = background;
        ps->setBackColor(background >= 0 ? rgbColor(background) : systemColor(SysPropTwindowbkg));
    }
    return RtnOk;
}

RtnStatus GuiQueryColors(HandleType window, LONG *foreground, LONG *background)
{
    const PMWNDREC *slot = contextSlot(window, false);
    if (!slot)
        return RtnError;
    if (foreground)
        *foreground = slot->user->foreground;
    if (background)
        *background = slot->user->background;
    return RtnOk;
}

RtnStatus GuiSetMixMode(HandleType window, LONG mode)
{
    PmPs *ps;
    PMWNDREC *slot = settingSlot(window, &ps);
    if (!slot)
        return RtnError;
    PMUSERREC &user = *slot->user;
    if (mode < 0 || mode == user.mixMode)
        return RtnOk;
    user.mixMode = static_cast<SHORT>(std::min<LONG>(mode, std::numeric_limits<SHORT>::max()));
    // A mode beyond the last known one is only recorded; mix and back mix stay as they were.
    if (mode > MixModeTcopyinvert)
        return RtnOk;
    ps->setMix(static_cast<MixModeType>(mode));
    // Outside copy mode the background must not be painted. On the return to copy mode it is
    // painted again only if the stored fill style asks for it; an unset style, -1, changes
    // nothing.
    if (mode != MixModeTcopy)
        ps->setBackMix(PmBackMix::leaveAlone);
    else if (user.fillStyle > FillStyleTnone)
        ps->setBackMix(PmBackMix::overpaint);
    return RtnOk;
}

RtnStatus GuiQueryMixMode(HandleType window, SHORT *mode)
{
    const PMWNDREC *slot = contextSlot(window, false);
    if (!slot)
        return RtnError;
    if (mode)
        *mode = slot->user->mixMode;
    return RtnOk;
}

RtnStatus GuiSetMarker(HandleType window, LONG type, LONG flags, LONG width, LONG height)
{
    PmPs *ps;
    // Slot 0 has no markers of its own. The other setters accept it, so the handle is tested here.
    PMWNDREC *slot = window > 0 ? settingSlot(window, &ps) : nullptr;
    if (!slot)
        return RtnError;
    PMUSERREC &user = *slot->user;
    if (type >= 0)
        user.markerType = static_cast<SHORT>(std::min<LONG>(type, std::numeric_limits<SHORT>::max()));
    if (flags >= 0)
        user.markerFlags = static_cast<ULONG>(flags);
    // Without MarkerFsizable any earlier size is forgotten and GuiQueryMarker falls back to the
    // default. With it, a size counts only when both numbers are positive; otherwise the previous
    // pair stays.
    if (!(user.markerFlags & MarkerFsizable)) {
        user.markerWidth = kNotSet;
        user.markerHeight = kNotSet;
    } else if (width > 0 && height > 0) {
        user.markerWidth = width;
        user.markerHeight = height;
    }
    return RtnOk;
}

// Turns one character's width and half its height from pixels into world units. With characters of
// 8 by 16 pixels, a view of 1001 by 1001 and a client of 500 by 400, the width is 8 * 1001 / 500 =
// 16 and the height 16 * 1001 / 800 = 20.
void PMDefaultMarkerSize(const PMWNDREC &slot, LONG *width, LONG *height)
{
    // A client of no size yet has no characters to measure by.
    const std::int64_t cw = slot.clientWidth, ch = slot.clientHeight;
    *width = cw > 0 ? clampLong(std::int64_t{PMAttr.charWidth} * slot.viewWidth / cw) : 0;
    *height = ch > 0 ? clampLong(std::int64_t{PMAttr.charHeight} * slot.viewHeight / (ch * 2)) : 0;
}

RtnStatus GuiQueryMarker(HandleType window, SHORT *type, LONG *width, LONG *height)
{
    const PMWNDREC *slot = contextSlot(window, true);
    if (!slot)
        return RtnError;
    const PMUSERREC &user = *slot->user;
    LONG w = user.markerWidth, h = user.markerHeight;
    // The two are used as a pair: if one is unset, both are replaced by the default.
    if (w == kNotSet || h == kNotSet)
        PMDefaultMarkerSize(*slot, &w, &h);
    if (type)
        *type = user.markerType;
    if (width)
        *width = w;
    if (height)
        *height = h;
    return RtnOk;
}

// The face code, not the name, selects the font. A face below 1 and a negative style, angle or
// alignment each keep the current value; a negative size must be one of the size codes.
RtnStatus GuiSetTextContext(HandleType window, const char *, LONG face, LONG size, LONG style, LONG angle,
                            LONG alignment)
{
    PmPs *ps;
    PMWNDREC *slot = settingSlot(window, &ps);
    if (!slot)
        return RtnError;
    // A size is world units or a size code; nothing changes for any other.
    const LONG charHeight = std::max<LONG>(PMAttr.charHeight, 1), charWidth = std::max<LONG>(PMAttr.charWidth, 1);
    LONG worldSize = size;
    if (size < 0) {
        const SizeRow *row = sizeRow(size);
        if (!row)
            return RtnError;
        const LONG p = face == FontFaceTcourier ? row->courier : row->other;
        // One character height counts as 8 world units, and the percentage is rounded down in
        // pixels first. With a height of 16, 100 percent gives 16 * 8 / 16 = 8, and 88 percent
        // gives 14 * 8 / 16 = 7.
        worldSize = clampLong(std::int64_t{charHeight} * p / 100 * 8 / charHeight);
    }
    PMUSERREC &user = *slot->user;
    bool fontChanged = false;
    if (face >= 1 && face != user.face) {
        user.face = static_cast<SHORT>(std::min<LONG>(face, std::numeric_limits<SHORT>::max()));
        fontChanged = true;
    }
    if (worldSize != user.textSize || slot->textSizeDirty) {
        user.textSize = worldSize;
        slot->textSizeDirty = 0;
        // From world units to pixels: size 40 in a view 1000 high on a client of 500 pixels is 20.
        // The width follows the system font's proportions times 2.5; for characters of 8 by 16
        // that is 20 * 8 * 25 / 160 = 25.
        const std::int64_t h = slot->viewHeight > 0 ? std::int64_t{worldSize} * slot->clientHeight / slot->viewHeight : 0;
        const std::int64_t w = h * charWidth * 25 / (std::int64_t{charHeight} * 10);
        ps->setCharBox(clampLong(w), clampLong(h));
    }
    if (style >= 0 && static_cast<ULONG>(style) != user.textStyle) {
        user.textStyle = static_cast<ULONG>(style);
        fontChanged = true;
    }
    if (angle >= 0 && angle != user.textAngle) {
        user.textAngle = angle;
        // The angle is in minutes of arc, 60 to the degree. It is passed on as a direction in
        // whole hundredths, so 2700 (45 degrees) becomes 70, 70.
        const double a = angle * 3.14159 / (180 * 60);
        ps->setCharAngle(static_cast<int>(std::cos(a) * 100), static_cast<int>(std::sin(a) * 100));
    }
    // Only recorded; nothing is sent to the presentation space, so no comparison is needed.
    if (alignment >= 0)
        user.textAlign = static_cast<ULONG>(alignment);
    // Face and style are both settled by now, so a call that changes the two asks the cache once.
    if (fontChanged) {
        const LONG id = PMQueryCachedFont(user.face, user.textStyle, window, ps);
        // Stored after the lookup, because reusing the oldest entry can reset this very slot's
        // fontId to 0.
        slot->fontId = id;
        // Identifier 0 means no font could be made for the face; the application's font then
        // serves instead.
        QFont font = QGuiApplication::font();
        if (id != 0)
            PMCachedFont(id, &font);
        ps->setFont(id, font);
    }
    return RtnOk;
}

RtnStatus GuiQueryTextContext(HandleType window, String *faceName, SHORT *face, LONG *size, ULONG *style,
                              LONG *angle, ULONG *alignment)
{
    // Cleared before any test, so the caller has a null pointer even on failure. A stored name is
    // handed out as a copy made with MemStrDup.
    if (faceName)
        *faceName = nullptr;
    const PMWNDREC *slot = contextSlot(window, false);
    if (!slot)
        return RtnError;
    const PMUSERREC &user = *slot->user;
    if (faceName && !user.faceName.empty())
        *faceName = MemStrDup(user.faceName.c_str());
    if (face)
        *face = user.face;
    if (size)
        *size = user.textSize;
    if (style)
        *style = user.textStyle;
    if (angle)
        *angle = user.textAngle;
    if (alignment)
        *alignment = user.textAlign;
    return RtnOk;
}

// ---- Font cache ----------------------------------------------------------------------------

LONG PMQueryCachedFont(SHORT face, ULONG style, HandleType window, PmPs *)
{
    std::vector<PMFONTREC> &list = fonts();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The window is part of the key, so two windows using the same face and style hold an
        // entry each, and removing one window's fonts does not touch the other's.
        if (list[i].face == face && list[i].style == style && list[i].window == window) {
            // A hit moves the entry to the newest end, which keeps fonts in use from being the
            // next to be replaced.
            unlinkFont(static_cast<SHORT>(i));
            linkNewest(static_cast<SHORT>(i));
            return list[i].id;
        }
    }
    QFont font;
    // The font is made before the cache is touched, so a failure neither adds an entry nor pushes
    // one out.
    if (!PMFaceFont(face, style, &font))
        return 0;
    SHORT index;
    LONG id;
    if (list.size() < kFontCacheSize) {
        index = static_cast<SHORT>(list.size());
        id = freshId(list.size());
        list.push_back(PMFONTREC{id, face, style, window, -1, -1});
    } else {
        index = PMAttr.fontOldest;
        id = list[index].id;
        // Selections of the old font have to go while the identifier still stands for it.
        dropSelections(id);
        // Must come before the entry is overwritten: the new record has links of -1, and the
        // neighbours could no longer be joined.
        unlinkFont(index);
        list[index] = PMFONTREC{id, face, style, window, -1, -1};
    }
    fontById[id] = font;
    linkNewest(index);
    return id;
}

bool PMCachedFont(LONG id, QFont *font)
{
    // On failure *font is left alone, which lets a caller fill in a fallback beforehand, as
    // GuiSetTextContext does.
    if (id <= 0 || id > static_cast<LONG>(kFontCacheSize) || !idHeld(id))
        return false;
    *font = fontById[id];
    return true;
}

void PMRemoveWindowFonts(HandleType window)
{
    std::vector<PMFONTREC> &list = fonts();
    // Runs from the end, since erasing shifts only the entries behind, which have been looked at
    // already.
    for (std::size_t n = list.size(); n-- > 0;) {
        if (list[n].window != window)
            continue;
        const SHORT i = static_cast<SHORT>(n);
        unlinkFont(i);
        list.erase(list.begin() + i);
        // Links are indexes, so those above the erased one go down by one: after index 1 is
        // removed, a link to 3 becomes 2. No link can equal i, as the entry was unlinked first.
        // Identifiers do not shift, which is why they can later differ from index + 1.
        for (PMFONTREC &e : list) {
            if (e.newer > i)
                --e.newer;
            if (e.older > i)
                --e.older;
        }
        if (PMAttr.fontOldest > i)
            --PMAttr.fontOldest;
        if (PMAttr.fontNewest > i)
            --PMAttr.fontNewest;
    }
}

// ---- Painting and user-drawn items ---------------------------------------------------------

void PMBeginPaint(PMWNDREC &slot, const QRegion &region)
{
    // The region applies until PMEndPaint takes it off, so the two calls belong in pairs. A window
    // whose world was never set has no presentation space, and nothing happens.
    if (PmPs *ps = PMPsOf(slot.drawPs))
        ps->setPaintRegion(&region);
}

void PMEndPaint(PMWNDREC &slot)
{
    if (PmPs *ps = PMPsOf(slot.drawPs))
        ps->setPaintRegion(nullptr);
}

RtnStatus PMInitializeUserDrawn(PmHandle psHandle, const GUIRECTREC *, const GUIRECTREC *viewport, LONG foreground,
                                LONG background, const FONTREC *font)
{
    PmPs *ps = PMPsOf(psHandle);
    // The viewport has to pass the same test as in GuiSetViewport. This is the sole way to fail,
    // and it comes before slot 0 is changed.
    if (PMWnd.empty() || !ps || !viewport || viewport->right <= viewport->left || viewport->top <= viewport->bottom)
        return RtnError;
    PMWNDREC &slot = PMWnd[0];
    // The record outlives the item: PMTerminateUserDrawn leaves it in place and the next item uses
    // it again.
    if (!slot.user)
        slot.user = new PMUSERREC{};
    slot.flags |= PmSlotInUse;
    slot.paintPs = psHandle;
    slot.fontId = 0;
    slot.clientWidth = ps->size().width();
    slot.clientHeight = ps->size().height();
    PMUSERREC &user = *slot.user;
    user.paint = nullptr;
    // World and viewport take the same numbers, and the client size comes from the presentation
    // space, so the item's whole area spans the viewport whatever its size in pixels.
    user.worldLeft = viewport->left;
    user.worldBottom = viewport->bottom;
    user.worldRight = viewport->right;
    user.worldTop = viewport->top;
    user.clipLeft = user.clipBottom = user.clipRight = user.clipTop = 0;
    // GuiSetViewport takes windows only; slot 0 gets its viewport here.
    user.viewLeft = viewport->left;
    user.viewBottom = viewport->bottom;
    user.viewRight = viewport->right;
    user.viewTop = viewport->top;
    slot.viewX = viewport->left;
    slot.viewY = viewport->bottom;
    slot.viewWidth = clampLong(std::int64_t{viewport->right} - viewport->left + 1);
    slot.viewHeight = clampLong(std::int64_t{viewport->top} - viewport->bottom + 1);
    slot.textSizeDirty = 1;

    markNotSet(user);
    // Face 0 matches no real face, so the first text setting is sure to count as a change,
    // whatever the previous item used.
    user.face = 0;
    (void)GuiSetLineContext(0, LineStyleTsolid, LineWidthTthin);
    (void)GuiSetFillContext(0, FillStyleTblank);
    // Stays false when no font is given or its size code is unknown; the item then gets the system
    // face in the small size.
    bool text = false;
    if (font) {
        // The records' "default" face and size.
        const LONG face = font->faceType > 0 ? font->faceType : FontFaceTsystem;
        const LONG size = font->size == -1 ? FontSizeTmedium : font->size;
        text = GuiSetTextContext(0, font->face, face, size, static_cast<LONG>(font->style), 0, 0) == RtnOk;
    }
    if (!text)
        (void)GuiSetTextContext(0, nullptr, FontFaceTsystem, FontSizeTsmall, 0, 0, 0);
    (void)GuiSetColors(0, foreground, background);
    (void)GuiSetMixMode(0, MixModeTcopy);
    return RtnOk;
}

// Wraps the painter in a presentation space for one item at a time: until PMTerminateUserDrawn has
// run, another call returns false.
bool PMInitializeUserDrawn(QPainter *painter, const QRect &viewport, LONG foreground, LONG background,
                           const FONTREC *font)
{
    if (!painter || !painter->device() || viewport.isEmpty() || userDrawnPs != PmNoHandle)
        return false;
    auto *ps = new PmPs(painter, PMToQt(viewport, painter->device()->height()));
    // Registered first, because the other overload finds the presentation space through its
    // handle.
    userDrawnPs = PMRegisterHandle(ps);
    if (PMInitializeUserDrawn(userDrawnPs, &kItemWorld, &kItemWorld, foreground, background, font) != RtnOk) {
        PMReleaseHandle(userDrawnPs);
        userDrawnPs = PmNoHandle;
        delete ps;
        return false;
    }
    return true;
}

// Ends either kind of start. A presentation space made here for a painter is deleted; one that
// came in by handle is only detached and remains its owner's.
RtnStatus PMTerminateUserDrawn()
{
    if (PMWnd.empty() || PMWnd[0].paintPs == PmNoHandle)
        return RtnError;
    PMWNDREC &slot = PMWnd[0];
    if (slot.paintPs == userDrawnPs) {
        // Deleted before the handle is released, since the handle is what leads to the object.
        delete PMPsOf(userDrawnPs);
        PMReleaseHandle(userDrawnPs);
        userDrawnPs = PmNoHandle;
    }
    slot.paintPs = PmNoHandle;
    slot.drawPs = PmNoHandle;
    slot.fontId = 0;
    // With the flag gone, queries on handle 0 fail until the next item begins.
    slot.flags &= static_cast<USHORT>(~PmSlotInUse);
    return RtnOk;
}
