// REDCANVAS.cpp: the canvas's geometry: rectangles, hit tests, handle centres, the
// proportional mapping of a resize and the selection's bounding box.
//
// Coordinates arrive from records that commands and drags keep moving, so every sum and
// product is worked out in 64 bits and held within 32 bits (canvas coordinates) before it
// is stored; no rectangle is assumed normalised unless the function normalises it.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "MEMPRO.h"
#include "REDCANVAS.h"

SHORT DlgItmID = 1;
SHORT REdDlgInfoWndHandle = 0;

namespace {

using Wide = std::int64_t;

// Clamps before narrowing, so 2147483647 + 1 comes out as 2147483647 instead of wrapping. An
// argument must already be widened: a sum formed in 32 bits would have overflowed before it got
// here.
LONG held(Wide v) { return static_cast<LONG>(std::clamp<Wide>(v, INT32_MIN, INT32_MAX)); }

// Works on a copy, so the record or rectangle passed in keeps its own edge order.
REDRECT normalised(REDRECT r)
{
    REdSwapRectCoord(&r);
    return r;
}

// The braces rely on REDRECT declaring its fields in the order left, bottom, right, top. The edges
// are taken as stored, possibly reversed.
REDRECT rectOf(const DLGCTRLREC &c) { return {c.xLeft, c.yBottom, c.xRight, c.yTop}; }

// Whether the point lies within reach of the centre on both axes, edges included.
bool nearCentre(const REDPOINT &p, Wide cx, Wide cy, Wide reach)
{
    return p.x >= cx - reach && p.x <= cx + reach && p.y >= cy - reach && p.y <= cy + reach;
}

// The centre of handle code of r, in 64 bits (a handle of an extreme rectangle lies
// outside the 32-bit range).
struct WidePoint {
    Wide x, y;
};
WidePoint handleCentre(const REDRECT &r, SHORT code)
{
    // Division truncates toward zero: edges -5 and 2 sum to -3 and give -1, not -2.
    const Wide xm = (Wide{r.xLeft} + r.xRight) / 2;
    const Wide ym = (Wide{r.yBottom} + r.yTop) / 2;
    // The offsets assume ordered edges. With xLeft 10 and xRight 0 the centres fall at 8 and 2,
    // between the edges instead of outside them.
    const Wide left = Wide{r.xLeft} - REdHandleOffset, right = Wide{r.xRight} + REdHandleOffset;
    const Wide bottom = Wide{r.yBottom} - REdHandleOffset, top = Wide{r.yTop} + REdHandleOffset;
    switch (static_cast<REdHitCode>(code)) {
    case REdHitInside: return {xm, ym};
    case REdHitBottomLeft: return {left, bottom};
    case REdHitTopRight: return {right, top};
    case REdHitTopLeft: return {left, top};
    case REdHitBottomRight: return {right, bottom};
    case REdHitLeft: return {left, ym};
    case REdHitRight: return {right, ym};
    case REdHitBottom: return {xm, bottom};
    case REdHitTop: return {xm, top};
    }
    return {xm, ym};
}

bool validHitCode(SHORT code) { return code >= 0 && code < REdHitCodeCount; }

// One coordinate of the proportional mapping.
LONG mapped(LONG v, LONG from, LONG to, LONG oldExtent, LONG newExtent)
{
    // Only zero is replaced, to keep the division defined; negative extents pass through and
    // mirror the result.
    const Wide oldE = oldExtent == 0 ? 1 : oldExtent;
    const Wide newE = newExtent == 0 ? 1 : newExtent;
    // Multiplying before dividing keeps the precision: v 15, from 10, to 100, extents 20 to 30
    // give 30 * 5 / 20 = 7, then 107. With 32-bit inputs the product is at most 2^63 - 2^31 in
    // size, so adding the new origin still fits in 64 bits.
    return held(newE * (Wide{v} - from) / oldE + to);
}

}  // namespace

// ---- Rectangles and points -----------------------------------------------------------------

RtnStatus REdSwapRectCoord(REDRECT *rect)
{
    if (!rect)
        return RtnError;
    if (rect->xRight < rect->xLeft)
        std::swap(rect->xLeft, rect->xRight);
    if (rect->yTop < rect->yBottom)
        std::swap(rect->yBottom, rect->yTop);
    return RtnOk;
}

SHORT REdPointInRegion(const REDPOINT *point, const REDRECT *rect)
{
    if (!point || !rect)
        return 0;
    // A reversed rectangle contains no point, since x cannot be both at least 10 and at most 0;
    // callers that hold raw record edges normalise them first.
    return point->x >= rect->xLeft && point->x <= rect->xRight && point->y >= rect->yBottom &&
           point->y <= rect->yTop;
}

SHORT REdRectInRegion(REDRECT *a, REDRECT *b)
{
    if (!a || !b)
        return 0;
    REdSwapRectCoord(a);
    REdSwapRectCoord(b);
    // The rectangles miss each other only if one ends strictly before the other begins on some
    // axis. Spans 0..5 and 5..9 meet, 0..5 and 6..9 do not. This needs ordered edges, hence the
    // swaps above.
    return !(a->xRight < b->xLeft || b->xRight < a->xLeft || a->yTop < b->yBottom || b->yTop < a->yBottom);
}

// The + 1 counts both inclusive edges, so 3..3 has width 1. Reversed edges give a result of zero
// or less: 10 to 0 yields -9.
LONG REdRectWidth(const REDRECT &rect) { return held(Wide{rect.xRight} - rect.xLeft + 1); }
LONG REdRectHeight(const REDRECT &rect) { return held(Wide{rect.yTop} - rect.yBottom + 1); }

// ---- Records -------------------------------------------------------------------------------

RtnStatus REdGetDlgCtrlRect(const DLGCTRLREC *ctrl, REDRECT *rect)
{
    if (!ctrl || !rect)
        return RtnError;
    *rect = normalised(rectOf(*ctrl));
    return RtnOk;
}

RtnStatus REdMoveDlgCtrl(DLGCTRLREC *ctrl, LONG dx, LONG dy)
{
    if (!ctrl)
        return RtnError;
    // Each edge is held on its own, so the size is preserved only while no edge reaches the end of
    // the 32-bit range.
    ctrl->xLeft = held(Wide{ctrl->xLeft} + dx);
    ctrl->xRight = held(Wide{ctrl->xRight} + dx);
    ctrl->yBottom = held(Wide{ctrl->yBottom} + dy);
    ctrl->yTop = held(Wide{ctrl->yTop} + dy);
    return RtnOk;
}

RtnStatus REdResizeDlgCtrl(const DLGCTRLREC *source, DLGCTRLREC *target, const REDPOINT *from,
                           const REDPOINT *to, LONG oldWidth, LONG newWidth, LONG oldHeight, LONG newHeight)
{
    if (!source || !target || !from || !to)
        return RtnError;
    // Read the source whole first: target may be source.
    const REDRECT s = rectOf(*source);
    // Edges are mapped independently and stored without normalising. Extents 10 to -10 with both
    // origins 0 turn 2..6 into -2..-6, so readers of the target must expect reversed edges.
    target->xLeft = mapped(s.xLeft, from->x, to->x, oldWidth, newWidth);
    target->xRight = mapped(s.xRight, from->x, to->x, oldWidth, newWidth);
    target->yBottom = mapped(s.yBottom, from->y, to->y, oldHeight, newHeight);
    target->yTop = mapped(s.yTop, from->y, to->y, oldHeight, newHeight);
    return RtnOk;
}

SHORT REdFindDlgCtrl(const DLGCTRLREC *list, const REDPOINT *point)
{
    if (!list || !point)
        return -1;
    // Counting down makes the front-most record win where several overlap. An empty list starts at
    // -1 and skips the loop, which relies on a signed index.
    for (MemIndex i = MemListCount(list) - 1; i >= 0; --i) {
        if (list[i].itemClass < 0)
            continue;
        const REDRECT r = normalised(rectOf(list[i]));
        if (REdPointInRegion(point, &r))
            return i;
    }
    return -1;
}

// ---- Hit tests -----------------------------------------------------------------------------

SHORT REdFindHitPointCoord(const REDRECT *rect, SHORT hitCode, REDPOINT *point)
{
    if (!rect || !point || !validHitCode(hitCode))
        return 0;
    const WidePoint c = handleCentre(*rect, hitCode);
    *point = {held(c.x), held(c.y)};
    return 1;
}

SHORT REdPointOnHitPoints(const REDPOINT *point, const REDRECT *rect, SHORT *hitCode)
{
    if (!point || !rect || !hitCode)
        return 0;
    // Testing the inside first settles the shared edge: with xRight 100 the right handle is
    // centred at 102 and covers 100..104, yet a point at x 100 within the height counts as inside.
    if (REdPointInRegion(point, rect)) {
        *hitCode = REdHitInside;
        return 1;
    }
    // On small rectangles the handle squares overlap, and the numbering lets corners beat edge
    // midpoints. For 0..2 on both axes, the point (0, -2) lies on handles 1 and 7 and reports 1.
    for (SHORT code = REdHitBottomLeft; code < REdHitCodeCount; ++code) {
        const WidePoint c = handleCentre(*rect, code);
        if (nearCentre(*point, c.x, c.y, REdHandleReach)) {
            *hitCode = code;
            return 1;
        }
    }
    return 0;
}

SHORT REdPointOnGroupPoints(const REDPOINT *point, SHORT *hitCode)
{
    if (!point || !hitCode || MemListCount(REdDlgGroupList) == 0 || !REdDlgGroupRectPtr)
        return 0;
    // An anchor position outside the group becomes -1, which skips the inside test but still lets
    // the handles be tested.
    const SHORT anchor =
        REdDlgGroupIndex >= 0 && REdDlgGroupIndex < MemListCount(REdDlgGroupList) ? REdDlgGroupList[REdDlgGroupIndex] : -1;
    if (anchor >= 0 && anchor < MemListCount(REdDlgCtrlList)) {
        const REDRECT r = normalised(rectOf(REdDlgCtrlList[anchor]));
        // Only the anchor counts as inside; a point over another member reports 0 unless it also
        // falls on a handle of the group rectangle.
        if (REdPointInRegion(point, &r)) {
            *hitCode = REdHitInside;
            return 1;
        }
    }
    for (SHORT code = REdHitBottomLeft; code < REdHitCodeCount; ++code) {
        // Uses the stored group rectangle, so REdGetGroupRectPtr has to run after members move or
        // change, or the handles are tested at their old places.
        const WidePoint c = handleCentre(*REdDlgGroupRectPtr, code);
        if (nearCentre(*point, c.x, c.y, REdHandleReach)) {
            *hitCode = code;
            return 1;
        }
    }
    return 0;
}

// ---- The selection's rectangle -------------------------------------------------------------

RtnStatus REdGetGroupRectPtr()
{
    const MemIndex members = MemListCount(REdDlgGroupList);
    const MemIndex controls = MemListCount(REdDlgCtrlList);
    if (!REdDlgGroupRectPtr)
        return RtnError;
    bool any = false;
    REDRECT box{};
    for (MemIndex i = 0; i < members; ++i) {
        const SHORT n = REdDlgGroupList[i];
        // An index that no longer names a control is passed over, so the box covers just the
        // members that exist.
        if (n < 0 || n >= controls)
            continue;
        // Taking the minimum and maximum edge by edge is right only for ordered edges.
        const REDRECT r = normalised(rectOf(REdDlgCtrlList[n]));
        // The first valid member seeds the box. Starting from the zeroed box would pull the origin
        // in: a member spanning 50..80 would give 0..80.
        if (!any) {
            box = r;
            any = true;
            continue;
        }
        box.xLeft = std::min(box.xLeft, r.xLeft);
        box.yBottom = std::min(box.yBottom, r.yBottom);
        box.xRight = std::max(box.xRight, r.xRight);
        box.yTop = std::max(box.yTop, r.yTop);
    }
    if (!any)
        return RtnError;
    *REdDlgGroupRectPtr = box;
    return RtnOk;
}
