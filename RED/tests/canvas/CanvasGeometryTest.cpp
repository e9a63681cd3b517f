// CanvasGeometryTest.cpp: rectangles, hit tests, handles, the proportional mapping of a
// resize and the selection's bounding box, at edges, with swapped corners and at the ends
// of the coordinate range.
#include <climits>

#include "CanvasTestSupport.h"

namespace {

// Edges in the order left, bottom, right, top. Nothing sorts them, so a table row can state a
// reversed rectangle such as {3, 2, 1, 4} as plainly as a normal one.
struct R {
    LONG l, b, r, t;
};
REDRECT rect(R v) { return {v.l, v.b, v.r, v.t}; }
bool same(const REDRECT &a, R v) { return a.xLeft == v.l && a.yBottom == v.b && a.xRight == v.r && a.yTop == v.t; }

// The two axes are sorted independently: {3, 2, 1, 4} exchanges only left and right, {1, 4, 3, 2}
// only bottom and top. The last row spans the whole LONG range, so the ends have to trade places
// without their values changing.
TEST(CanvasRect, NormalisingSwapsOnlyReversedEdges)
{
    const struct {
        R in, out;
    } cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}},     {{3, 2, 1, 4}, {1, 2, 3, 4}},  {{1, 4, 3, 2}, {1, 2, 3, 4}},
        {{3, 4, 1, 2}, {1, 2, 3, 4}},     {{5, 5, 5, 5}, {5, 5, 5, 5}},  {{INT32_MAX, 0, INT32_MIN, 0}, {INT32_MIN, 0, INT32_MAX, 0}},
    };
    for (const auto &c : cases) {
        REDRECT r = rect(c.in);
        EXPECT_EQ(REdSwapRectCoord(&r), RtnOk);
        EXPECT_TRUE(same(r, c.out)) << c.in.l << "," << c.in.b << "," << c.in.r << "," << c.in.t;
    }
    EXPECT_EQ(REdSwapRectCoord(nullptr), RtnError);
}

// The bounds are inclusive, so a corner point counts. A reversed rectangle contains nothing: with
// left 30 and right 10 no x is both at least 30 and at most 10. A caller holding unsorted corners
// has to sort them first.
TEST(CanvasRect, PointInRegionCountsEdgesAndDoesNotNormalise)
{
    const REDRECT box = {10, 20, 30, 40};
    const REDRECT reversed = {30, 40, 10, 20};
    const struct {
        REDPOINT p;
        const REDRECT *r;
        SHORT inside;
    } cases[] = {
        {{10, 20}, &box, 1}, {{30, 40}, &box, 1}, {{20, 30}, &box, 1}, {{9, 30}, &box, 0},
        {{31, 30}, &box, 0}, {{20, 19}, &box, 0}, {{20, 41}, &box, 0}, {{20, 30}, &reversed, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(REdPointInRegion(&c.p, c.r), c.inside) << c.p.x << "," << c.p.y;
    // A missing point or rectangle gives the same 0 as a point outside; there is no separate error
    // code here.
    EXPECT_EQ(REdPointInRegion(nullptr, &box), 0);
    EXPECT_EQ(REdPointInRegion(&cases[0].p, nullptr), 0);
}

// Edges are inclusive, so x = 10 belongs to both 0..10 and 10..20 and they meet, while 0..10 and
// 11..20 share no unit. In the reversed row the rectangles become 0,0..10,10 and 10,5..20,15,
// which share x = 10 for y from 5 to 10.
TEST(CanvasRect, RectanglesMeetWhenTouchingAndAreNormalisedInPlace)
{
    const struct {
        R a, b;
        SHORT meet;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, 1},    // overlap
        {{0, 0, 10, 10}, {10, 0, 20, 10}, 1},   // shared right edge
        {{0, 0, 10, 10}, {10, 10, 20, 20}, 1},  // shared corner
        {{0, 0, 10, 10}, {11, 0, 20, 10}, 0},   // one unit apart
        {{0, 0, 10, 10}, {0, 11, 10, 20}, 0},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, 1},      // contained
        {{10, 10, 0, 0}, {20, 5, 10, 15}, 1},   // both reversed: a band drawn right to left
        {{0, 0, 10, 10}, {-5, -5, -1, -1}, 0},
    };
    for (const auto &c : cases) {
        // The call sorts both rectangles where they stand, so it needs writable copies; the checks
        // after it read those same copies.
        REDRECT a = rect(c.a), b = rect(c.b);
        EXPECT_EQ(REdRectInRegion(&a, &b), c.meet) << c.a.l << "," << c.b.l;
        EXPECT_TRUE(a.xLeft <= a.xRight && a.yBottom <= a.yTop);
        EXPECT_TRUE(b.xLeft <= b.xRight && b.yBottom <= b.yTop);
    }
}

// Width is right - left + 1: 0..63 gives 64 and a single column gives 1. Reversed edges are not
// sorted, so 5..3 gives 3 - 5 + 1 = -1. The full range would be 2^32 units, which a LONG cannot
// hold, and the result stops at INT32_MAX.
TEST(CanvasRect, WidthAndHeightAreInclusiveAndHeld)
{
    EXPECT_EQ(REdRectWidth({0, 0, 63, 31}), 64);
    EXPECT_EQ(REdRectHeight({0, 0, 63, 31}), 32);
    EXPECT_EQ(REdRectWidth({5, 0, 5, 0}), 1);
    EXPECT_EQ(REdRectWidth({5, 0, 3, 0}), -1);  // as it is: not normalised
    EXPECT_EQ(REdRectWidth({INT32_MIN, 0, INT32_MAX, 0}), INT32_MAX);
}

// ---- Records -------------------------------------------------------------------------------

TEST(CanvasRecord, RectangleIsNormalisedCopy)
{
    DLGCTRLREC c = Ctrl(DlgItmClassTstatic, 30, 40, 10, 20);
    REDRECT r{};
    EXPECT_EQ(REdGetDlgCtrlRect(&c, &r), RtnOk);
    EXPECT_TRUE(same(r, {10, 20, 30, 40}));
    EXPECT_EQ(c.xLeft, 30);  // the record itself is left alone
    EXPECT_EQ(REdGetDlgCtrlRect(nullptr, &r), RtnError);
    EXPECT_EQ(REdGetDlgCtrlRect(&c, nullptr), RtnError);
}

// Each edge is clamped on its own, so a record pushed against an end of the range loses its size.
// Here x from INT32_MAX - 5 to INT32_MAX - 1 moved by 100 ends with both edges at INT32_MAX, and
// moving back by -100 would not restore the width.
TEST(CanvasRecord, MoveIsHeldAtTheEndsOfTheRange)
{
    DLGCTRLREC c = Ctrl(DlgItmClassTstatic, 0, 0, 9, 9);
    EXPECT_EQ(REdMoveDlgCtrl(&c, 5, -3), RtnOk);
    EXPECT_EQ(c.xLeft, 5);
    EXPECT_EQ(c.xRight, 14);
    EXPECT_EQ(c.yBottom, -3);
    EXPECT_EQ(c.yTop, 6);
    c = Ctrl(DlgItmClassTstatic, INT32_MAX - 5, INT32_MIN + 5, INT32_MAX - 1, INT32_MIN + 9);
    EXPECT_EQ(REdMoveDlgCtrl(&c, 100, -100), RtnOk);
    EXPECT_EQ(c.xLeft, INT32_MAX);
    EXPECT_EQ(c.xRight, INT32_MAX);
    EXPECT_EQ(c.yBottom, INT32_MIN);
    EXPECT_EQ(c.yTop, INT32_MIN);
    EXPECT_EQ(REdMoveDlgCtrl(nullptr, 1, 1), RtnError);
}

// Each edge becomes to + (edge - from) * new / old. In the second row the left edge is 100 + 2 *
// 20 / 10 = 104 and the bottom 50 + 2 * 10 / 10 = 52. Multiplying comes before dividing: 3 * 3 / 2
// is 4, whereas a ratio cut to 1 first would give 3. The product needs more than 32 bits, as the
// last row shows with INT32_MAX * INT32_MAX.
TEST(CanvasRecord, ResizeMapsProportionallyTruncatingTowardZero)
{
    struct Case {
        const char *what;
        R source;
        REDPOINT from, to;
        LONG oldW, newW, oldH, newH;
        R target;
    };
    const Case cases[] = {
        {"identity", {3, 4, 9, 8}, {0, 0}, {0, 0}, 10, 10, 10, 10, {3, 4, 9, 8}},
        {"twice as wide, moved", {2, 2, 4, 4}, {0, 0}, {100, 50}, 10, 20, 10, 10, {104, 52, 108, 54}},
        // A at 0..9 and B at 20..29 in a frame 0..29 whose right edge goes to 58.
        {"group member A", {0, 0, 9, 5}, {0, 0}, {0, 0}, 29, 58, 5, 5, {0, 0, 18, 5}},
        {"group member B", {20, 0, 29, 5}, {0, 0}, {0, 0}, 29, 58, 5, 5, {40, 0, 58, 5}},
        {"old extent 0 counts as 1", {0, 0, 1, 1}, {0, 0}, {0, 0}, 0, 3, 0, 3, {0, 0, 3, 3}},
        {"new extent 0 counts as 1", {0, 0, 4, 4}, {0, 0}, {0, 0}, 4, 0, 4, 0, {0, 0, 1, 1}},
        // 3 * -1 / 2 is -1 (toward zero), not -2.
        {"negative offsets truncate toward zero", {-1, -3, 1, 3}, {0, 0}, {0, 0}, 2, 3, 2, 3, {-1, -4, 1, 4}},
        {"beyond the range is held", {0, 0, INT32_MAX, 1}, {0, 0}, {0, 0}, 1, INT32_MAX, 1, 1,
         {0, 0, INT32_MAX, 1}},
    };
    for (const Case &c : cases) {
        DLGCTRLREC source = Ctrl(DlgItmClassTstatic, c.source.l, c.source.b, c.source.r, c.source.t);
        // The target starts with another class, its own flags and edges that match no expected
        // result. The checks below thereby show that a resize writes the four edges and leaves
        // class and flags alone.
        DLGCTRLREC target = Ctrl(DlgItmClassTcheckbox, 7, 7, 7, 7);
        target.itemFlags = 0x55;
        ASSERT_EQ(REdResizeDlgCtrl(&source, &target, &c.from, &c.to, c.oldW, c.newW, c.oldH, c.newH), RtnOk);
        EXPECT_TRUE(same({target.xLeft, target.yBottom, target.xRight, target.yTop}, c.target))
            << c.what << ": " << target.xLeft << "," << target.yBottom << "," << target.xRight << "," << target.yTop;
        EXPECT_EQ(target.itemClass, DlgItmClassTcheckbox) << c.what;
        EXPECT_EQ(target.itemFlags, 0x55u) << c.what;
    }
    // Source and target may be the same record. Doubling both extents takes 1 to 2 and 2 to 4,
    // each edge computed from its own old value.
    DLGCTRLREC self = Ctrl(DlgItmClassTstatic, 1, 1, 2, 2);
    const REDPOINT origin{0, 0};
    EXPECT_EQ(REdResizeDlgCtrl(&self, &self, &origin, &origin, 1, 2, 1, 2), RtnOk);
    EXPECT_TRUE(same({self.xLeft, self.yBottom, self.xRight, self.yTop}, {2, 2, 4, 4}));
    EXPECT_EQ(REdResizeDlgCtrl(nullptr, &self, &origin, &origin, 1, 1, 1, 1), RtnError);
    EXPECT_EQ(REdResizeDlgCtrl(&self, &self, nullptr, &origin, 1, 1, 1, 1), RtnError);
}

// ---- Hit tests -----------------------------------------------------------------------------

class CanvasHit : public CanvasTest {};

// A higher index lies further in front. (30, 30) is inside records 0, 1 and 2; record 2 is passed
// over for its negative class and 1 wins over 0. (51, 50) is only inside record 2, so the answer
// is -1. Record 3 is found as 60..80 although its corners are stored reversed.
TEST_F(CanvasHit, FindTakesTheFrontMostRecordAndCountsEdges)
{
    AddCtrl(Ctrl(DlgItmClassTstatic, 0, 0, 50, 50));       // 0, at the back
    AddCtrl(Ctrl(DlgItmClassTpushbutton, 20, 20, 40, 40));  // 1, over it
    AddCtrl(Ctrl(-1, 0, 0, 100, 100));                      // 2, a negative class: never hit
    AddCtrl(Ctrl(DlgItmClassTcheckbox, 80, 80, 60, 60));    // 3, corners swapped
    const struct {
        REDPOINT p;
        SHORT index;
    } cases[] = {
        {{30, 30}, 1}, {{20, 20}, 1}, {{40, 40}, 1}, {{19, 30}, 0}, {{41, 30}, 0}, {{0, 0}, 0},
        {{50, 50}, 0}, {{51, 50}, -1}, {{70, 70}, 3}, {{60, 80}, 3}, {{90, 90}, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(REdFindDlgCtrl(REdDlgCtrlList, &c.p), c.index) << c.p.x << "," << c.p.y;
    EXPECT_EQ(REdFindDlgCtrl(nullptr, &cases[0].p), -1);
    EXPECT_EQ(REdFindDlgCtrl(REdDlgCtrlList, nullptr), -1);
}

// The corner handle centred on (8, 8) covers 6 to 10 on both axes, so (6, 6) hits it and (5, 8)
// misses by one. (10, 10) lies on that handle too but reports the inside, because code 0 is tried
// first. (8, 18) falls in the gap between the left handle, y 13 to 17, and the top-left one, y 20
// to 24.
TEST(CanvasHandles, PointsOnHandlesInCodeOrder)
{
    // Middle (20, 15); handles 2 outside, each 5 by 5.
    const REDRECT r = {10, 10, 30, 20};
    const struct {
        REDPOINT p;
        SHORT hit;  // -1: none
    } cases[] = {
        {{20, 15}, REdHitInside},    {{10, 10}, REdHitInside},  {{30, 20}, REdHitInside},
        {{8, 8}, REdHitBottomLeft},  {{6, 6}, REdHitBottomLeft}, {{5, 8}, -1},
        {{32, 22}, REdHitTopRight},  {{8, 22}, REdHitTopLeft},  {{32, 8}, REdHitBottomRight},
        {{6, 15}, REdHitLeft},       // 4 left of the left edge at the middle
        {{5, 15}, -1},               // 5 left
        {{8, 18}, -1},               // 3 above the middle, left of the edge
        {{34, 17}, REdHitRight},     {{20, 6}, REdHitBottom},   {{22, 24}, REdHitTop},
        {{20, 25}, -1},
    };
    for (const auto &c : cases) {
        // 99 is no hit code. A miss has to leave the caller's variable untouched, so the value
        // must still be 99 afterwards.
        SHORT hit = 99;
        const SHORT found = REdPointOnHitPoints(&c.p, &r, &hit);
        EXPECT_EQ(found, c.hit >= 0) << c.p.x << "," << c.p.y;
        EXPECT_EQ(hit, c.hit >= 0 ? c.hit : 99) << c.p.x << "," << c.p.y;
    }
}

// Here the bottom-left handle covers y 6 to 10 and the left handle y 9 to 13, both around x = 8.
// The point (8, 9) is on both, and code 1 is reported rather than 5.
TEST(CanvasHandles, FirstMatchingCodeWins)
{
    // A flat rectangle: its corner and edge handles overlap; the lower code comes first.
    const REDRECT flat = {10, 10, 30, 12};
    const REDPOINT p = {8, 9};  // on handle 1 (8, 8) and handle 5 (8, 11)
    SHORT hit = -7;
    EXPECT_EQ(REdPointOnHitPoints(&p, &flat, &hit), 1);
    EXPECT_EQ(hit, REdHitBottomLeft);
}

TEST(CanvasHandles, CentresByCode)
{
    const REDRECT r = {10, 10, 31, 21};  // middle (20, 15), halved toward zero
    // Indexed by hit code: the middle, the four corners, then left, right, bottom and top. The
    // loop runs to REdHitCodeCount, so a new code needs a new entry here or the loop reads past
    // the end.
    const REDPOINT centres[] = {{20, 15}, {8, 8}, {33, 23}, {8, 23}, {33, 8}, {8, 15}, {33, 15}, {20, 8}, {20, 23}};
    for (SHORT code = 0; code < REdHitCodeCount; ++code) {
        REDPOINT p{};
        EXPECT_EQ(REdFindHitPointCoord(&r, code, &p), 1);
        EXPECT_EQ(p.x, centres[code].x) << code;
        EXPECT_EQ(p.y, centres[code].y) << code;
    }
    // The sums are -41 and -31, so the halves are -20.5 and -15.5. Rounding down would give (-21,
    // -16).
    const REDRECT negative = {-31, -21, -10, -10};  // middle (-20, -15), toward zero
    REDPOINT p{};
    EXPECT_EQ(REdFindHitPointCoord(&negative, REdHitInside, &p), 1);
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, -15);
    for (SHORT code : {SHORT(-1), SHORT(9)})
        EXPECT_EQ(REdFindHitPointCoord(&r, code, &p), 0);
    EXPECT_EQ(REdFindHitPointCoord(nullptr, 0, &p), 0);
    EXPECT_EQ(REdFindHitPointCoord(&r, 0, nullptr), 0);
}

TEST(CanvasHandles, ExtremeAndDegenerateRectangles)
{
    // Handles of a rectangle at the ends of the range lie outside it: held there, never
    // wrapped to the other side.
    const REDRECT huge = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    REDPOINT p{};
    EXPECT_EQ(REdFindHitPointCoord(&huge, REdHitTopRight, &p), 1);
    EXPECT_EQ(p.x, INT32_MAX);
    EXPECT_EQ(p.y, INT32_MAX);
    EXPECT_EQ(REdFindHitPointCoord(&huge, REdHitBottomLeft, &p), 1);
    EXPECT_EQ(p.x, INT32_MIN);
    EXPECT_EQ(REdFindHitPointCoord(&huge, REdHitInside, &p), 1);
    EXPECT_EQ(p.x, 0);  // (INT32_MIN + INT32_MAX) / 2 toward zero
    SHORT hit = -7;
    // This corner is both an edge point of the rectangle and the clamped centre of the top-right
    // handle. The inside has the lower code and wins.
    const REDPOINT corner = {INT32_MAX, INT32_MAX};
    EXPECT_EQ(REdPointOnHitPoints(&corner, &huge, &hit), 1);
    EXPECT_EQ(hit, REdHitInside);

    // A point rectangle has all its handles around it.
    const REDRECT dot = {5, 5, 5, 5};
    // Three handles cover (5, 1): bottom-left, bottom-right and bottom, centred on (3, 3), (7, 3)
    // and (5, 3). The lowest code is reported. One unit further down, at (5, 0), none of them
    // reaches.
    const REDPOINT below = {5, 1};
    EXPECT_EQ(REdPointOnHitPoints(&below, &dot, &hit), 1);
    EXPECT_EQ(hit, REdHitBottomLeft);
    const REDPOINT away = {5, 0};
    hit = -7;
    EXPECT_EQ(REdPointOnHitPoints(&away, &dot, &hit), 0);
    EXPECT_EQ(hit, -7);
}

TEST_F(CanvasHit, GroupPointsPreferTheAnchorsInside)
{
    AddCtrl(Ctrl(DlgItmClassTstatic, 0, 0, 20, 20));
    AddCtrl(Ctrl(DlgItmClassTstatic, 30, 0, 50, 20));
    SHORT hit = -7;
    const REDPOINT p = {1, 1};
    EXPECT_EQ(REdPointOnGroupPoints(&p, &hit), 0);  // no selection
    // Record 0 is added last and acts as the anchor: a point inside it reports REdHitInside, while
    // (40, 10) inside record 1 reports nothing.
    REdAddToDlgGroup(1, 1);
    REdAddToDlgGroup(0, 1);  // the anchor: 0..20, group rectangle 0..50
    // (1, 1) is inside the anchor and on the group's bottom-left handle: inside wins.
    EXPECT_EQ(REdPointOnGroupPoints(&p, &hit), 1);
    EXPECT_EQ(hit, REdHitInside);
    // Inside the other member, away from every handle: nothing.
    const REDPOINT other = {40, 10};
    hit = -7;
    EXPECT_EQ(REdPointOnGroupPoints(&other, &hit), 0);
    EXPECT_EQ(hit, -7);
    // The handles belong to the group's box, not to the anchor. The box ends at x = 50, so its
    // right handle is centred on (52, 10); the anchor alone would have its own at (22, 10).
    const REDPOINT right = {52, 10};
    EXPECT_EQ(REdPointOnGroupPoints(&right, &hit), 1);
    EXPECT_EQ(hit, REdHitRight);
}

TEST_F(CanvasHit, GroupRectangleIsTheMembersBoundingBox)
{
    AddCtrl(Ctrl(DlgItmClassTstatic, 10, 10, 20, 20));
    AddCtrl(Ctrl(DlgItmClassTstatic, 50, 5, 40, 15));  // corners swapped
    AddCtrl(Ctrl(DlgItmClassTstatic, 0, 0, 100, 100));
    *REdDlgGroupRectPtr = {1, 2, 3, 4};
    // With nothing selected the call fails and must leave the stored rectangle as it was, hence
    // the marker values.
    EXPECT_EQ(REdGetGroupRectPtr(), RtnError);
    EXPECT_TRUE(same(*REdDlgGroupRectPtr, {1, 2, 3, 4}));
    REdAddToDlgGroup(0, 0);
    REdAddToDlgGroup(1, 0);
    // No explicit recalculation comes before this, so adding a member updates the box by itself.
    // The x edges run from 10 to 50 and the y edges from 5 to 20; record 2 is larger but not
    // selected and has no influence.
    EXPECT_TRUE(same(*REdDlgGroupRectPtr, {10, 5, 50, 20}));
}

// {20, 30, 10, 5} is sorted to {10, 5, 20, 30} and then grown to {9, 4, 21, 31}. At the ends of
// the range an edge stays put instead of wrapping, while y = 0 still grows to -1..1. The null
// rectangle leaves no entry in the trace.
TEST_F(CanvasHit, InvalidateGrowsTheNormalisedRectangleByOne)
{
    const REDRECT r = {20, 30, 10, 5};
    EXPECT_EQ(REdInvalidateRegion(3, &r, 1), RtnOk);
    const REDRECT edge = {INT32_MIN, 0, INT32_MAX, 0};
    EXPECT_EQ(REdInvalidateRegion(3, &edge, 0), RtnOk);
    EXPECT_EQ(REdInvalidateRegion(3, nullptr, 0), RtnError);
    EXPECT_EQ(Trace("GuiInvalidate"),
              (std::vector<std::string>{Call("InvalidateRegion", {3, 9, 4, 21, 31, 1}),
                                        Call("InvalidateRegion", {3, INT32_MIN, -1, INT32_MAX, 1, 0})}));
}

}  // namespace
