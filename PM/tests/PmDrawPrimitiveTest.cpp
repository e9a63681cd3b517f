// PmDrawPrimitiveTest.cpp: each drawing primitive's pixels in the backing image, the mixes,
// the markers' own line settings, text alignment and extent, and the argument checks.
#include <functional>

#include "PmDrawFixture.h"

namespace {

using PrimitiveTest = DrawFixture;

TEST_F(PrimitiveTest, PointsArePixelsInTheForeground)
{
    // The last point lies outside the window and must neither fail the call nor stop the others.
    // The points at both far corners make the drawn area the whole client.
    const GUIPOINTREC points[] = {{10, 10}, {199, 99}, {0, 0}, {500, 500}};
    ASSERT_EQ(GuiDrawPoints(kWindow, 4, points), RtnOk);
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(199, 99), kRed);
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(11, 10), kWhite);
    EXPECT_EQ(drawnBounds(), QRect(0, 0, 200, 100));
}

TEST_F(PrimitiveTest, RectanglesAreFilledUntilTheFillStyleIsNone)
{
    // From 10 to 20 and 10 to 30 with both ends drawn is 11 by 21 pixels, the size expected with
    // and without a fill.
    const GUIRECTREC r{10, 10, 20, 30};
    ASSERT_EQ(GuiSetColors(kWindow, kRed, kBlue), RtnOk);
    // A new world fills solid: outline and inside in the foreground, both corners included.
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    EXPECT_EQ(drawnBounds(), QRect(10, 10, 11, 21));
    EXPECT_EQ(at(15, 20), kRed);
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    EXPECT_EQ(drawnBounds(), QRect(10, 10, 11, 21));
    EXPECT_EQ(at(10, 20), kRed);
    EXPECT_EQ(at(20, 20), kRed);
    EXPECT_EQ(at(15, 30), kRed);
    // Without a fill the inside is not painted at all, not even in the blue background.
    EXPECT_EQ(at(15, 20), kWhite);
    // A pattern under overpaint shows the background colour in its gaps.
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTgrid), RtnOk);
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    // The loops leave out the outline and look at 9 by 19 = 171 inner pixels. More than 50 of each
    // colour proves that pattern and gaps are both there without fixing the pattern's exact shape.
    int red = 0, blue = 0;
    for (int y = 11; y < 30; ++y)
        for (int x = 11; x < 20; ++x)
            if (at(x, y) == kRed)
                ++red;
            else if (at(x, y) == kBlue)
                ++blue;
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    // The blank pattern is all background.
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTblank), RtnOk);
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    EXPECT_EQ(at(15, 20), kBlue);
    // The outline keeps the foreground even when the fill is pure background.
    EXPECT_EQ(at(10, 10), kRed);
}

TEST_F(PrimitiveTest, LinesIncludeBothEndsAndWideLinesAreStroked)
{
    // The horizontal line tells whether the last point is drawn and the next one is not; the
    // vertical one does the same job for the other direction. Later calls pass a count of 1 and so
    // use the first line alone.
    const GUIPOINTREC from[] = {{10, 50}, {100, 10}}, to[] = {{60, 50}, {100, 30}};
    ASSERT_EQ(GuiDrawLines(kWindow, 2, from, to), RtnOk);
    EXPECT_EQ(at(10, 50), kRed);
    EXPECT_EQ(at(60, 50), kRed);
    EXPECT_EQ(at(61, 50), kWhite);
    EXPECT_EQ(at(35, 51), kWhite);
    EXPECT_EQ(at(100, 10), kRed);
    EXPECT_EQ(at(100, 30), kRed);
    image().fill(Qt::white);
    // The -1 keeps the line style. A positive width is in world units, which here are pixels: 6
    // reaches about 3 to either side of y = 50, so 48 and 52 are covered and 54 is not.
    ASSERT_EQ(GuiSetLineContext(kWindow, -1, 6), RtnOk);
    ASSERT_EQ(GuiDrawLines(kWindow, 1, from, to), RtnOk);
    EXPECT_EQ(at(35, 52), kRed);
    EXPECT_EQ(at(35, 48), kRed);
    EXPECT_EQ(at(35, 54), kWhite);
    // Flat ends: nothing before the start.
    EXPECT_EQ(at(8, 50), kWhite);
    // Thick cosmetic lines are two pixels.
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetLineContext(kWindow, -1, LineWidthTthick), RtnOk);
    ASSERT_EQ(GuiDrawLines(kWindow, 1, from, to), RtnOk);
    EXPECT_EQ(drawnBounds().height(), 2);
}

TEST_F(PrimitiveTest, DottedLinesLeaveGaps)
{
    const GUIPOINTREC from{10, 50}, to{110, 50};
    ASSERT_EQ(GuiSetLineContext(kWindow, LineStyleTdot, -1), RtnOk);
    ASSERT_EQ(GuiDrawLines(kWindow, 1, &from, &to), RtnOk);
    // The line spans 101 pixels. The wide limits of 20 and 80 tell dots from a solid or an absent
    // line and leave the exact dot pattern open.
    int drawn = 0;
    for (int x = 10; x <= 110; ++x)
        drawn += at(x, 50) == kRed;
    EXPECT_GT(drawn, 20);
    EXPECT_LT(drawn, 80);
    image().fill(Qt::white);
    // A line style of none is a valid setting, so the call succeeds and simply leaves no pixel.
    ASSERT_EQ(GuiSetLineContext(kWindow, LineStyleTnone, -1), RtnOk);
    ASSERT_EQ(GuiDrawLines(kWindow, 1, &from, &to), RtnOk);
    EXPECT_TRUE(drawnBounds().isEmpty());
}

TEST_F(PrimitiveTest, PolylinesStayOpenAndPolygonsClose)
{
    // At y = 50 the right side passes x = 65 and the left, closing side x = 35, halfway along
    // each. The probes use near() because a slanted line may be rounded to a neighbouring pixel.
    const GUIPOINTREC tri[] = {{20, 20}, {80, 20}, {50, 80}};
    ASSERT_EQ(GuiDrawPolyLine(kWindow, 3, tri), RtnOk);
    EXPECT_EQ(at(50, 20), kRed);
    EXPECT_TRUE(near(65, 50, kRed));
    EXPECT_FALSE(near(35, 50, kRed));  // the closing side is not drawn
    image().fill(Qt::white);
    // Three points without fill: three sides, the inside untouched.
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);
    ASSERT_EQ(GuiDrawPolygon(kWindow, 3, tri), RtnOk);
    EXPECT_EQ(at(50, 20), kRed);
    EXPECT_TRUE(near(35, 50, kRed));
    EXPECT_TRUE(near(65, 50, kRed));
    EXPECT_EQ(at(50, 40), kWhite);
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTsolid), RtnOk);
    ASSERT_EQ(GuiDrawPolygon(kWindow, 3, tri), RtnOk);
    // (50, 40) is inside the triangle and (25, 70) is outside it but within its bounding box, so
    // filling the whole box would fail the next check.
    EXPECT_EQ(at(50, 40), kRed);
    EXPECT_EQ(at(25, 70), kWhite);
    // A polyline needs two points.
    EXPECT_EQ(GuiDrawPolyLine(kWindow, 1, tri), RtnError);
}

TEST_F(PrimitiveTest, MarkersAreSolidWhateverTheLineStyleAndLeaveItAsItWas)
{
    // These settings would show in the marker if it used them: dots would leave gaps and the thick
    // width would add a row and a column.
    ASSERT_EQ(GuiSetLineContext(kWindow, LineStyleTdot, LineWidthTthick), RtnOk);
    ASSERT_EQ(GuiSetMarker(kWindow, MarkerTplus, MarkerFsizable, 20, 10), RtnOk);
    // The box of 20 by 10 reaches 10 to each side and 5 up and down, so the plus covers 40 to 60
    // and 45 to 55, both ends included.
    const GUIPOINTREC at1{50, 50};
    ASSERT_EQ(GuiDrawMarkers(kWindow, 1, &at1), RtnOk);
    for (int x = 40; x <= 60; ++x)
        EXPECT_EQ(at(x, 50), kRed) << x;
    for (int y = 45; y <= 55; ++y)
        EXPECT_EQ(at(50, y), kRed) << y;
    EXPECT_EQ(drawnBounds(), QRect(40, 45, 21, 11));  // thin
    // Markers are drawn with line settings of their own, so the window's settings are queried
    // afterwards to show that they were put back.
    SHORT style = 0, fill = 0;
    LONG width = 0;
    ASSERT_EQ(GuiQueryLineContext(kWindow, &style, &width), RtnOk);
    ASSERT_EQ(GuiQueryFillContext(kWindow, &fill), RtnOk);
    EXPECT_EQ(style, LineStyleTdot);
    EXPECT_EQ(width, LineWidthTthick);
    EXPECT_EQ(fill, FillStyleTsolid);
}

struct MarkerRow {
    LONG type;
    // For a marker that draws nothing this is a default QRect, which equals what drawnBounds()
    // returns when no pixel was found.
    QRect bounds;            // what the marker covers (PM pixels)
    std::vector<QPoint> on;  // pixels drawn
    std::vector<QPoint> off; // pixels not drawn
};

TEST_F(PrimitiveTest, EachMarkerHasItsShape)
{
    // A box of 20 around (100, 50) reaches 10 each way, hence 90 to 110 and 40 to 60. In the star
    // the slanted arms reach 20 * 3 / 8 = 7, so they end at (93, 43) and (107, 57). The dot is one
    // pixel whatever the box. The centres of diamond and square stay white although the window's
    // fill style is solid.
    const MarkerRow rows[] = {
        {MarkerTcross, QRect(90, 40, 21, 21), {{90, 40}, {110, 60}, {90, 60}, {100, 50}}, {{100, 60}}},
        {MarkerTplus, QRect(90, 40, 21, 21), {{90, 50}, {100, 60}}, {{90, 40}}},
        {MarkerTdiamond, QRect(90, 40, 21, 21), {{100, 60}, {110, 50}, {100, 40}, {90, 50}}, {{100, 50}, {90, 40}}},
        {MarkerTsquare, QRect(90, 40, 21, 21), {{90, 40}, {110, 60}, {100, 40}}, {{100, 50}}},
        {MarkerTdot, QRect(100, 50, 1, 1), {{100, 50}}, {}},
        {MarkerTnone, QRect(), {}, {{100, 50}}},
        // A star: a cross of three eighths and a plus of one half.
        {MarkerTstar, QRect(90, 40, 21, 21), {{90, 50}, {100, 60}, {93, 43}, {107, 57}}, {{90, 40}}},
    };
    for (const MarkerRow &row : rows) {
        SCOPED_TRACE(row.type);
        // The bounds are taken over the whole image, so the previous marker has to be erased
        // first.
        image().fill(Qt::white);
        ASSERT_EQ(GuiSetMarker(kWindow, row.type, MarkerFsizable, 20, 20), RtnOk);
        const GUIPOINTREC p{100, 50};
        ASSERT_EQ(GuiDrawMarkers(kWindow, 1, &p), RtnOk);
        EXPECT_EQ(drawnBounds(), row.bounds);
        for (const QPoint &q : row.on)
            EXPECT_EQ(at(q.x(), q.y()), kRed) << q.x() << "," << q.y();
        for (const QPoint &q : row.off)
            EXPECT_EQ(at(q.x(), q.y()), kWhite) << q.x() << "," << q.y();
    }
    // A circle of the marker box: radii of half the box.
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetMarker(kWindow, MarkerTcircle, MarkerFsizable, 20, 20), RtnOk);
    const GUIPOINTREC p{100, 50};
    ASSERT_EQ(GuiDrawMarkers(kWindow, 1, &p), RtnOk);
    // The limits allow a pixel or two, since how a curve is rounded to pixels is not part of what
    // is tested. The centre must stay white, as for the other closed markers.
    const QRect circle = drawnBounds();
    EXPECT_NEAR(circle.center().x(), 100, 1);
    EXPECT_NEAR(circle.width(), 21, 2);
    EXPECT_EQ(at(100, 50), kWhite);
}

TEST_F(PrimitiveTest, AQuarterArcRunsFromTheTopToTheLeftmostPoint)
{
    const GUIPOINTREC centre{100, 50};
    // Angles count 60 to a degree, anticlockwise from the right: 5400 is 90 degrees, the top, and
    // 10800 is 180 degrees, the leftmost point.
    const LONG r = 40, start = 5400, end = 10800;
    ASSERT_EQ(GuiDrawArcs(kWindow, 1, &centre, &r, &r, &start, &end), RtnOk);
    EXPECT_TRUE(near(100, 90, kRed));
    EXPECT_TRUE(near(60, 50, kRed));
    // 40 * cos 45 is about 28, which gives x = 100 - 28 = 72 and y = 50 + 28 = 78. The mirrored
    // point (128, 78) below would be hit if the arc ran the other way.
    EXPECT_TRUE(near(72, 78, kRed));  // 45 degrees up and left
    EXPECT_FALSE(near(140, 50, kRed));
    EXPECT_FALSE(near(100, 10, kRed));
    EXPECT_FALSE(near(128, 78, kRed));
    const QRect bounds = drawnBounds();
    EXPECT_NEAR(bounds.left(), 60, 1);
    EXPECT_NEAR(bounds.right(), 100, 1);
    EXPECT_NEAR(bounds.bottom(), 90, 1);  // QRect's bottom is the largest y: PM's top
    EXPECT_NEAR(bounds.top(), 50, 1);
    // Arcs that start below 0 or end before they start are skipped.
    image().fill(Qt::white);
    // The first arc starts at -1, the second ends one unit before its start. Skipping them is not
    // an error, so the call still returns RtnOk.
    const LONG badStart[] = {-1, 5400}, badEnd[] = {5400, 5399};
    const GUIPOINTREC centres[] = {centre, centre};
    const LONG radii[] = {r, r};
    ASSERT_EQ(GuiDrawArcs(kWindow, 2, centres, radii, radii, badStart, badEnd), RtnOk);
    EXPECT_TRUE(drawnBounds().isEmpty());
}

TEST_F(PrimitiveTest, ChordsShowArcAndClosingLineOrAFilledSegment)
{
    const GUIPOINTREC centre{100, 50};
    // Half a turn from the right to the left, so the closing line is the diameter at y = 50 and
    // the segment is the upper half.
    const LONG r = 40, start = 0, end = 10800;
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);
    ASSERT_EQ(GuiDrawChords(kWindow, 1, &centre, &r, &r, &start, &end), RtnOk);
    EXPECT_TRUE(near(100, 90, kRed));
    EXPECT_EQ(at(100, 50), kRed);  // on the closing line
    EXPECT_EQ(at(80, 50), kRed);
    EXPECT_EQ(at(100, 70), kWhite);
    EXPECT_FALSE(near(100, 30, kRed));
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTsolid), RtnOk);
    ASSERT_EQ(GuiDrawChords(kWindow, 1, &centre, &r, &r, &start, &end), RtnOk);
    EXPECT_EQ(at(100, 70), kRed);
    // The point lies inside the full circle but below the closing line, so it tells a filled
    // segment from a filled ellipse.
    EXPECT_EQ(at(100, 30), kWhite);
}

TEST_F(PrimitiveTest, PiesJoinTheCentre)
{
    const GUIPOINTREC centre{100, 50};
    // A quarter from the right to the top. Its two straight sides run from the centre along y = 50
    // and along x = 100, which is where the first two probes are.
    const LONG r = 40, start = 0, end = 5400;
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);
    ASSERT_EQ(GuiDrawPies(kWindow, 1, &centre, &r, &r, &start, &end), RtnOk);
    EXPECT_EQ(at(120, 50), kRed);  // centre to the start
    EXPECT_EQ(at(100, 70), kRed);  // the end back to the centre
    EXPECT_EQ(at(110, 60), kWhite);
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTsolid), RtnOk);
    ASSERT_EQ(GuiDrawPies(kWindow, 1, &centre, &r, &r, &start, &end), RtnOk);
    EXPECT_EQ(at(110, 60), kRed);
    // These two probes lie in the neighbouring quarters, left of and below the filled one, at the
    // same distance from the centre as the filled point.
    EXPECT_EQ(at(90, 60), kWhite);
    EXPECT_EQ(at(110, 40), kWhite);
}

TEST_F(PrimitiveTest, EllipsesTakeRadiiByScale)
{
    // Two world units a pixel across, one up: radii 40 and 20 world units are 20 pixels.
    const GUIRECTREC world{1000, 0, 1399, 99};
    ASSERT_EQ(GuiSetWorld(kWindow, &world), RtnOk);
    ASSERT_EQ(GuiSetColors(kWindow, kRed, kWhite), RtnOk);
    // Less the origin of 1000, the centre is pixel 200 * 199 / 399 = 99, and the radius of 40
    // becomes 40 * 199 / 399, just under 20. That rounding is why the limits allow one pixel. A
    // radius is a length, so the origin must not be subtracted from it.
    const GUIPOINTREC centre{1200, 50};
    const LONG rx = 40, ry = 20;
    ASSERT_EQ(GuiDrawEllipses(kWindow, 1, &centre, &rx, &ry), RtnOk);
    const QRect bounds = drawnBounds();
    EXPECT_NEAR(bounds.left(), 80, 1);
    EXPECT_NEAR(bounds.right(), 120, 1);
    EXPECT_NEAR(bounds.top(), 30, 1);
    EXPECT_NEAR(bounds.bottom(), 70, 1);
    EXPECT_EQ(at(100, 50), kRed);
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);
    ASSERT_EQ(GuiDrawEllipses(kWindow, 1, &centre, &rx, &ry), RtnOk);
    EXPECT_EQ(at(100, 50), kWhite);
    EXPECT_TRUE(near(80, 50, kRed));
}

// A picture under the drawing, so that a mix that is not undone shows.
void paintGradient(QImage &image)
{
    // x stays below 200 and y * 2 below 200, so both fit in a byte, while the product has to be
    // cut to one: at (20, 30) it is 600 & 0xFF = 88. Neighbouring pixels differ, so a shifted or
    // lost pixel is noticed.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y * 2, (x * y) & 0xFF));
}

TEST_F(PrimitiveTest, ExclusiveOrTwiceLeavesTheImageAsItWas)
{
    paintGradient(image());
    const QImage before = image().copy();
    ASSERT_EQ(GuiSetColors(kWindow, 0x5A3CF0, kWhite), RtnOk);
    ASSERT_EQ(GuiSetMixMode(kWindow, MixModeTxor), RtnOk);
    ASSERT_EQ(GuiSetMarker(kWindow, MarkerTstar, MarkerFsizable, 12, 12), RtnOk);
    // The results of the calls are not looked at here; a call that failed would leave the image
    // unchanged and be caught by the inequality below. The last entry sets a line width of 5 that
    // stays in force for the rest of the test, so it belongs at the end.
    const std::function<void()> drawings[] = {
        [] { const GUIRECTREC r{10, 10, 60, 40}; GuiDrawRectangles(kWindow, 1, &r); },
        [] { const GUIPOINTREC c{100, 50}; const LONG rx = 30, ry = 20; GuiDrawEllipses(kWindow, 1, &c, &rx, &ry); },
        [] { const GUIPOINTREC pts[] = {{0, 0}, {50, 90}, {100, 0}, {150, 90}, {0, 0}}; GuiDrawPolyLine(kWindow, 5, pts); },
        [] { const GUIPOINTREC pts[] = {{120, 10}, {190, 10}, {150, 90}}; GuiDrawPolygon(kWindow, 3, pts); },
        [] { const GUIPOINTREC pts[] = {{30, 70}, {170, 20}}; GuiDrawMarkers(kWindow, 2, pts); },
        [] { const GUIPOINTREC c{60, 60}; const LONG r = 25, s = 1000, e = 15000; GuiDrawPies(kWindow, 1, &c, &r, &r, &s, &e); },
        [] { const GUIPOINTREC c{140, 50}; const LONG r = 25, s = 0, e = 12000; GuiDrawChords(kWindow, 1, &c, &r, &r, &s, &e); },
        [] { const GUIPOINTREC p{20, 80}; GuiDrawCharString(kWindow, "Hello, XOR", &p); },
        [] { const GUIPOINTREC a{5, 5}, b{190, 95}; GuiSetLineContext(kWindow, -1, 5); GuiDrawLines(kWindow, 1, &a, &b); },
    };
    for (std::size_t i = 0; i < std::size(drawings); ++i) {
        SCOPED_TRACE(i);
        drawings[i]();
        EXPECT_NE(image(), before);
        // Exclusive-or undoes itself when the second pass touches the same pixels with the same
        // colour. Smoothed edges, or a mix that fell back to copy for part of a shape, would leave
        // traces over the gradient.
        drawings[i]();
        EXPECT_EQ(image(), before);
    }
    // Grid pattern fill under xor: the pattern's pixels change, its gaps do not.
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTgrid), RtnOk);
    const GUIRECTREC r{10, 10, 60, 40};
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    // The loops cover 49 by 29 = 1421 pixels inside the rectangle. No change at all would mean a
    // missing pattern, and a change of nearly all of them would mean that the gaps were painted
    // too.
    int changed = 0;
    for (int y = 11; y < 40; ++y)
        for (int x = 11; x < 60; ++x)
            changed += image().pixel(x, 99 - y) != before.pixel(x, 99 - y);
    EXPECT_GT(changed, 400);
    EXPECT_LT(changed, 1100);
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    EXPECT_EQ(image(), before);
}

TEST_F(PrimitiveTest, PatternsLineUpWhateverTheMix)
{
    // A pattern drawn in white over black by exclusive-or sets the pixels that copy paints.
    for (LONG style : {FillStyleTlefthash, FillStyleTrighthash, FillStyleTgrid, FillStyleTvertical}) {
        SCOPED_TRACE(style);
        // The corner (13, 17) is not a round position, so a pattern that was anchored differently
        // in the two mixes would come out shifted.
        const GUIRECTREC r{13, 17, 40, 35};
        image().fill(Qt::white);
        // The previous pass of the loop leaves exclusive-or set, so copy has to be selected again.
        ASSERT_EQ(GuiSetMixMode(kWindow, MixModeTcopy), RtnOk);
        ASSERT_EQ(GuiSetColors(kWindow, kBlack, kWhite), RtnOk);
        ASSERT_EQ(GuiSetFillContext(kWindow, style), RtnOk);
        ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
        const QImage copied = image().copy();
        image().fill(Qt::white);
        ASSERT_EQ(GuiSetMixMode(kWindow, MixModeTxor), RtnOk);
        // White over white gives 0xFFFFFF ^ 0xFFFFFF = 0, which is black on the pattern's pixels,
        // and the gaps stay white. That is the same picture as the copied one, so the whole images
        // can be compared.
        ASSERT_EQ(GuiSetColors(kWindow, kWhite, -1), RtnOk);
        ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
        EXPECT_EQ(image(), copied);
    }
}

struct MixRow {
    LONG mode;
    QRgb expected;  // over 0x0F0F0F with the colour 0x336699
};

TEST_F(PrimitiveTest, MixesCombineTheColourWithWhatIsThere)
{
    // Worked out, exclusive-or gives 0x3C6996, or gives 0x3F6F9F and and gives 0x030609. The
    // inverting mixes differ in what they turn over: 0xF0F0F0 comes from the pixel that was there,
    // 0xCC9966 from the drawing colour.
    const MixRow rows[] = {
        {MixModeTcopy, 0x336699},       {MixModeTxor, 0x0F0F0F ^ 0x336699}, {MixModeTor, 0x0F0F0F | 0x336699},
        {MixModeTand, 0x0F0F0F & 0x336699}, {MixModeTclear, 0x000000},       {MixModeTset, 0xFFFFFF},
        {MixModeTinvert, 0xF0F0F0},      {MixModeTcopyinvert, 0xCC9966},     {MixModeTnone, 0x0F0F0F},
    };
    for (const MixRow &row : rows) {
        SCOPED_TRACE(row.mode);
        // The mixes depend on what is already there, so the result of the previous row has to be
        // replaced by the known grey.
        image().fill(QColor::fromRgb(0x0F0F0F));
        ASSERT_EQ(GuiSetColors(kWindow, 0x336699, -1), RtnOk);
        ASSERT_EQ(GuiSetMixMode(kWindow, row.mode), RtnOk);
        const GUIPOINTREC p{50, 50};
        ASSERT_EQ(GuiDrawPoints(kWindow, 1, &p), RtnOk);
        EXPECT_EQ(at(50, 50), row.expected);
        // at() masks the top byte away, so it is read directly: a bit operation on the whole
        // pixel, such as clear, must not take it down from 0xFF. Row 49 from the top is y = 50
        // from the bottom.
        EXPECT_EQ(image().pixel(50, 49) >> 24, 0xFFu);
    }
}

TEST_F(PrimitiveTest, TextCentredAndTopAlignedHangsBelowThePoint)
{
    // A filled box would be counted by drawnBounds(), and the limits below would then measure the
    // box and not the letters.
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);  // no character boxes
    const GUIPOINTREC p{100, 50};
    ASSERT_EQ(GuiDrawCharString(kWindow, "Middle", &p), RtnOk);
    const QRect plain = drawnBounds();
    ASSERT_FALSE(plain.isEmpty());
    // Without flags the point is the lower-left of the text.
    EXPECT_GE(plain.left(), 99);
    EXPECT_GE(plain.top(), 49);  // QRect top: the smallest y (PM's bottom)
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, -1, 8, -1, -1, FontPosFcenterhorizontal | FontPosFtopalign),
              RtnOk);
    ASSERT_EQ(GuiDrawCharString(kWindow, "Middle", &p), RtnOk);
    const QRect hung = drawnBounds();
    ASSERT_FALSE(hung.isEmpty());
    // The middle may be off by up to 3 pixels, because the letters do not fill their character
    // cells evenly at both ends.
    EXPECT_NEAR((hung.left() + hung.right()) / 2.0, 100, 3);
    EXPECT_LE(hung.bottom(), 51);  // QRect bottom: the largest y (PM's top)
    EXPECT_LT(hung.top(), 50);
    // A null text is skipped; a missing point is an error.
    EXPECT_EQ(GuiDrawCharString(kWindow, nullptr, &p), RtnOk);
    EXPECT_EQ(GuiDrawCharString(kWindow, "x", nullptr), RtnError);
    // Texts and points are paired by index, so the null in the middle also uses up its point: "B"
    // has to land at (150, 10), which the check on the right edge shows.
    const char *texts[] = {"A", nullptr, "B"};
    const GUIPOINTREC points[] = {{10, 10}, {50, 50}, {150, 10}};
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, -1, 8, -1, -1, FontPosFnone), RtnOk);
    ASSERT_EQ(GuiDrawCharStrings(kWindow, 3, texts, points), RtnOk);
    const QRect both = drawnBounds();
    EXPECT_LE(both.left(), 12);
    EXPECT_GE(both.right(), 150);
}

TEST_F(PrimitiveTest, TextExtentDoesNotDependOnTheViewportsOrigin)
{
    LONG w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_EQ(GuiQueryCharStringExtent(kWindow, "Extent", &w1, &h1), RtnOk);
    EXPECT_GT(w1, 10);
    EXPECT_GT(h1, 5);
    // The spans are 199 and 99 as before, so just the origin moves. An extent converted like a
    // position, with the origin taken into account, would come out shifted by thousands.
    const GUIRECTREC moved{5000, -300, 5199, -201};
    ASSERT_EQ(GuiSetViewport(kWindow, &moved), RtnOk);
    ASSERT_EQ(GuiQueryCharStringExtent(kWindow, "Extent", &w2, &h2), RtnOk);
    EXPECT_EQ(w2, w1);
    EXPECT_EQ(h2, h1);
    // Twice the world units a pixel: twice the extent.
    const GUIRECTREC wide{0, 0, 398, 198};
    ASSERT_EQ(GuiSetViewport(kWindow, &wide), RtnOk);
    ASSERT_EQ(GuiQueryCharStringExtent(kWindow, "Extent", &w2, &h2), RtnOk);
    // The text stays the same number of pixels, and 398 / 199 and 198 / 99 are both exactly 2, so
    // no rounding tolerance is needed.
    EXPECT_EQ(w2, 2 * w1);
    EXPECT_EQ(h2, 2 * h1);
    EXPECT_EQ(GuiQueryCharStringExtent(kWindow, nullptr, &w2, &h2), RtnError);
}

TEST_F(PrimitiveTest, ScalableFacesFollowTheCharacterBox)
{
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);
    LONG small = 0, large = 0;
    ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, FontFaceThelvetica, 10, -1, -1, -1), RtnOk);
    // A null pointer is accepted for the result that is not wanted, here the width.
    ASSERT_EQ(GuiQueryCharStringExtent(kWindow, "Size", nullptr, &small), RtnOk);
    ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, FontFaceThelvetica, 40, -1, -1, -1), RtnOk);
    ASSERT_EQ(GuiQueryCharStringExtent(kWindow, "Size", nullptr, &large), RtnOk);
    // The box grows four times. Asking for more than three leaves room for the rounding of font
    // heights to whole pixels.
    EXPECT_GT(large, 3 * small);
    // Turned up a quarter, text runs upward.
    ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, -1, 20, -1, FontAngleTup, -1), RtnOk);
    const GUIPOINTREC p{100, 10};
    ASSERT_EQ(GuiDrawCharString(kWindow, "Upward", &p), RtnOk);
    const QRect box = drawnBounds();
    // For a word of six letters the longer side shows the direction in which it runs.
    EXPECT_GT(box.height(), box.width());
}

// ---- Argument checks ----

struct ErrorRow {
    const char *what;
    // A std::function rather than a plain pointer, because these calls capture the local
    // arguments. They are captured by reference and must be run before the test function returns.
    std::function<RtnStatus()> call;
};

TEST_F(PrimitiveTest, InvalidArgumentsDrawNothing)
{
    WNDREC *plain = create(3);  // no drawing context
    ASSERT_NE(plain, nullptr);
    // Each array is at least as long as the count passed with it, and the arguments not under test
    // are valid, so a row can be refused for its named reason alone.
    const GUIPOINTREC p[2] = {{1, 1}, {5, 5}};
    const GUIRECTREC r{1, 1, 5, 5};
    const LONG v[1] = {5};
    const char *texts[1] = {"a"};
    const ErrorRow rows[] = {
        {"negative window", [&] { return GuiDrawPoints(-1, 1, p); }},
        {"window past the table", [&] { return GuiDrawPoints(200, 1, p); }},
        {"slot not in use", [&] { return GuiDrawPoints(1, 1, p); }},
        {"no drawing context", [&] { return GuiDrawPoints(3, 1, p); }},
        {"no context for rectangles", [&] { return GuiDrawRectangles(3, 1, &r); }},
        {"count 0", [&] { return GuiDrawPoints(kWindow, 0, p); }},
        {"negative count", [&] { return GuiDrawRectangles(kWindow, -2, &r); }},
        {"no points", [&] { return GuiDrawPoints(kWindow, 1, nullptr); }},
        {"no ends", [&] { return GuiDrawLines(kWindow, 1, p, nullptr); }},
        {"no polygon", [&] { return GuiDrawPolygon(kWindow, 3, nullptr); }},
        {"no markers", [&] { return GuiDrawMarkers(kWindow, 0, p); }},
        {"no radii", [&] { return GuiDrawArcs(kWindow, 1, p, nullptr, v, v, v); }},
        {"no end angles", [&] { return GuiDrawChords(kWindow, 1, p, v, v, v, nullptr); }},
        {"no start angles", [&] { return GuiDrawPies(kWindow, 1, p, v, v, nullptr, v); }},
        {"no y radii", [&] { return GuiDrawEllipses(kWindow, 1, p, v, nullptr); }},
        {"no texts", [&] { return GuiDrawCharStrings(kWindow, 1, nullptr, p); }},
        {"no text points", [&] { return GuiDrawCharStrings(kWindow, 1, texts, nullptr); }},
        {"no bitmap rectangle", [&] { return GuiDrawBitmap(kWindow, "a.bmp", nullptr, 0, nullptr); }},
        {"no bitmap files", [&] { return GuiDrawBitmaps(kWindow, 1, nullptr, &r, nullptr, nullptr); }},
    };
    for (const ErrorRow &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.call(), RtnError);
    }
    // The image belongs to the fixture's window, so this shows that the refused calls with its
    // handle stopped before any pixel was drawn.
    EXPECT_TRUE(drawnBounds().isEmpty());
}

}  // namespace
