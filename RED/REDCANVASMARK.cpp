// REDCANVASMARK.cpp: the selection's marks on the canvas (handle frames, the anchor's
// cross, the other members' diagonals) and the repaint requests of the canvas and of the
// info area.
//
// Every mark is drawn in exclusive-or mode in white, so drawing it a second time removes
// it: callers erase by drawing the same marks again before they change the selection.
#include <climits>
#include <cstdint>
#include <iterator>

#include "GUIPRO.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "RED_LOC.h"

namespace {

constexpr LONG MarkColor = ColorTwhite;
constexpr LONG KeepBackground = -1;
constexpr LONG HandleMarkerSize = 4;  // world units, as the hit test's squares
constexpr LONG FrameGrowth = 2;       // the handle frame lies this far outside
constexpr LONG RepaintGrowth = 1;     // repaints take this much around a rectangle

constexpr REdHitCode handleOrder[] = {REdHitBottomLeft, REdHitTopRight, REdHitTopLeft, REdHitBottomRight,
                                      REdHitLeft,       REdHitRight,    REdHitBottom,  REdHitTop};

GUIRECTREC guiRect(const REDRECT &r) { return {r.xLeft, r.yBottom, r.xRight, r.yTop}; }

LONG grown(LONG v, LONG by)
{
    const std::int64_t w = std::int64_t{v} + by;
    return static_cast<LONG>(w < INT32_MIN ? INT32_MIN : w > INT32_MAX ? INT32_MAX : w);
}

REDRECT grownRect(const REDRECT &rect, LONG by)
{
    REDRECT r = rect;
    REdSwapRectCoord(&r);
    return {grown(r.xLeft, -by), grown(r.yBottom, -by), grown(r.xRight, by), grown(r.yTop, by)};
}

void xorPen(HandleType window, LONG width)
{
    GuiSetMixMode(window, MixModeTxor);
    GuiSetColors(window, MarkColor, KeepBackground);
    GuiSetLineContext(window, LineStyleTsolid, width);
}

// The record of control index, or null.
const DLGCTRLREC *control(SHORT index)
{
    return index >= 0 && index < MemListCount(REdDlgCtrlList) ? &REdDlgCtrlList[index] : nullptr;
}
const DLGCTRLREC *memberControl(MemIndex pos)
{
    return pos >= 0 && pos < MemListCount(REdDlgGroupList) ? control(REdDlgGroupList[pos]) : nullptr;
}

// The anchor's cross: a vertical and a horizontal line through the middle.
void drawCross(HandleType window, const DLGCTRLREC &c)
{
    const LONG xm = static_cast<LONG>((std::int64_t{c.xLeft} + c.xRight) / 2);
    const LONG ym = static_cast<LONG>((std::int64_t{c.yBottom} + c.yTop) / 2);
    const GUIPOINTREC starts[] = {{xm, c.yBottom}, {c.xLeft, ym}};
    const GUIPOINTREC ends[] = {{xm, c.yTop}, {c.xRight, ym}};
    GuiDrawLines(window, 2, starts, ends);
}

// Another member's mark: its two diagonals.
void drawDiagonals(HandleType window, const DLGCTRLREC &c)
{
    const GUIPOINTREC starts[] = {{c.xLeft, c.yBottom}, {c.xLeft, c.yTop}};
    const GUIPOINTREC ends[] = {{c.xRight, c.yTop}, {c.xRight, c.yBottom}};
    GuiDrawLines(window, 2, starts, ends);
}

// The canvas window's "_toolOpen"%(w): the info lines are repainted only while it is set.
bool toolsOpen()
{
    LONG open = 0;
    return redGetLong(REdVarName(REdToolOpenBase, '%', REdDlgWndHandle), &open) && open != 0;
}

void invalidateInfo(const REDRECT &line)
{
    if (REdDlgInfoWndHandle <= 0 || !toolsOpen())
        return;
    const GUIRECTREC r = guiRect(line);
    GuiInvalidateRegion(REdDlgInfoWndHandle, &r, 0);
}

}  // namespace

// ---- Repaints ------------------------------------------------------------------------------

RtnStatus REdInvalidateRegion(HandleType window, const REDRECT *rect, BOOL now)
{
    if (!rect)
        return RtnError;
    const GUIRECTREC r = guiRect(grownRect(*rect, RepaintGrowth));
    return GuiInvalidateRegion(window, &r, now);
}

void REdInvalidateDlgInfoXY() { invalidateInfo(REdInfoPositionRect); }
void REdInvalidateDlgInfoSize() { invalidateInfo(REdInfoSizeRect); }

// ---- Handle frames -------------------------------------------------------------------------

void REdHighlightRegion(HandleType window, const REDRECT *rect)
{
    if (!rect)
        return;
    xorPen(window, LineWidthTthick);
    GuiSetFillContext(window, FillStyleTnone);
    GuiSetMarker(window, MarkerTsquare, MarkerFsizable, HandleMarkerSize, HandleMarkerSize);
    const REDRECT frame = grownRect(*rect, FrameGrowth);
    const GUIRECTREC box = guiRect(frame);
    GuiDrawRectangles(window, 1, &box);
    // The frame's corners and edge midpoints are the handle centres of the rectangle.
    const REDRECT inner = grownRect(*rect, 0);
    GUIPOINTREC markers[std::size(handleOrder)];
    for (std::size_t i = 0; i < std::size(handleOrder); ++i) {
        REDPOINT p{};
        REdFindHitPointCoord(&inner, handleOrder[i], &p);
        markers[i] = {p.x, p.y};
    }
    GuiDrawMarkers(window, static_cast<LONG>(std::size(markers)), markers);
}

void REdHighlightDlgFrame(HandleType window)
{
    const DLGREC *dialog = REdGetCurDlg();
    if (!dialog)
        return;
    const REDRECT r = {0, 0, dialog->cx - 1, dialog->cy - 1};
    REdHighlightRegion(window, &r);
}

// ---- Selection marks -----------------------------------------------------------------------

void REdHighlightGroup(HandleType window, SHORT flag)
{
    const MemIndex members = MemListCount(REdDlgGroupList);
    if (members == 0)
        return;
    if (members >= 2) {
        xorPen(window, LineWidthTthin);
        for (MemIndex pos = 0; pos < members; ++pos) {
            const DLGCTRLREC *c = memberControl(pos);
            if (!c)
                continue;
            if (pos == REdDlgGroupIndex)
                drawCross(window, *c);
            else
                drawDiagonals(window, *c);
        }
    }
    if (flag && REdDlgGroupRectPtr)
        REdHighlightRegion(window, REdDlgGroupRectPtr);
}

void REdModifyGroupIndex(SHORT pos)
{
    const MemIndex members = MemListCount(REdDlgGroupList);
    if (members < 2 || pos < 0 || pos >= members)
        return;
    const HandleType window = REdDlgWndHandle;
    xorPen(window, LineWidthTthin);
    if (const DLGCTRLREC *old = memberControl(REdDlgGroupIndex)) {
        drawCross(window, *old);
        drawDiagonals(window, *old);
    }
    REdDlgGroupIndex = pos;
    if (const DLGCTRLREC *anchor = memberControl(pos)) {
        drawDiagonals(window, *anchor);
        drawCross(window, *anchor);
    }
}
