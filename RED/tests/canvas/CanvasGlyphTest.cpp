// CanvasGlyphTest.cpp: the faces of the user-drawn tool buttons, as the calls of the
// drawing primitives that the recording presentation layer sees, for every button, in the
// enabled and the disabled state; and the arrangement faces checked against the commands
// they stand for (their bars meet the guides).
#include <algorithm>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"

namespace {

using Calls = std::vector<std::string>;

// W and K are the white and black that the tables use as line or background colour. Keep is the -1
// that SetColors records in the background place when a face passes no colour there.
constexpr LONG W = ColorTwhite, K = ColorTblack, Keep = -1;

// The expected calls, on drawing handle 0.
std::string colors(LONG line, LONG background) { return Call("SetColors", {0, line, background}); }
std::string fill(LONG style) { return Call("SetFillContext", {0, style}); }
std::string width(LONG w) { return Call("SetLineContext", {0, LineStyleTsolid, w}); }
// A rectangle takes four numbers, and the recorded call puts the handle and the rectangle count in
// front of them. Twelve coordinates therefore become 0, 3 and the twelve, fourteen numbers in all.
// The count is worked out before the insertion changes the size.
std::string rects(std::vector<LONG> xy)
{
    xy.insert(xy.begin(), {0, static_cast<LONG>(xy.size() / 4)});
    return Call("DrawRectangles", xy);
}
// Four numbers a segment, from one end to the other. The segments are independent and need not
// join.
std::string lines(std::vector<LONG> xy)
{
    xy.insert(xy.begin(), {0, static_cast<LONG>(xy.size() / 4)});
    return Call("DrawLines", xy);
}
// A polygon is counted in corners, so the divisor is 2, not 4: the fourteen numbers of the
// _selectRad arrow make 7 corners.
std::string polygon(std::vector<LONG> xy)
{
    xy.insert(xy.begin(), {0, static_cast<LONG>(xy.size() / 2)});
    return Call("DrawPolygon", xy);
}
// Four numbers an ellipse: centre x, centre y and the two radii. {500, 200, 400, 100} spans x 100
// to 900 and y 100 to 300.
std::string ellipses(std::vector<LONG> xy)
{
    xy.insert(xy.begin(), {0, static_cast<LONG>(xy.size() / 4)});
    return Call("DrawEllipses", xy);
}

// Clears the recording first and returns every call after it, not just the drawing ones. A face
// that sets one colour too many, or sets it in another order, therefore fails the comparison. The
// return value of 1 is expected for unknown names as well.
Calls drawnTools(const char *name)
{
    GuiFakeClearCalls();
    EXPECT_EQ(REdPaintToolButtons(9, 4, name, 0), 1);
    return Trace();
}
// The same for the toolbox, whose faces also depend on the state. This painter has no opening
// colour call, so an unknown name gives an empty list.
Calls drawnToolbox(const char *name, ULONG state)
{
    GuiFakeClearCalls();
    EXPECT_EQ(REdPaintEditToolButtons(9, 4, name, state), 1);
    return Trace();
}

class Glyphs : public ::testing::Test {
protected:
    void SetUp() override { GuiFakeReset(); }
};

// ---- The dialog-tools window ---------------------------------------------------------------------

TEST_F(Glyphs, ControlKindButtons)
{
    // Every face in this window begins with this call, before the name is looked at: an unknown
    // name still records it and nothing else.
    const std::string start = colors(W, Keep);
    const LONG grey = ColorTdarkgrey;
    const struct {
        const char *name;
        Calls calls;
    } cases[] = {
        {"_selectRad",
         {start, colors(K, Keep), fill(FillStyleTsolid),
          polygon({200, 800, 600, 800, 450, 650, 800, 300, 700, 200, 350, 550, 200, 400})}},
        {"_checkRad",
         {start, colors(K, W), rects({250, 250, 750, 750}), colors(ColorTred, Keep),
          lines({260, 740, 740, 260, 740, 740, 260, 260})}},
        {"_comboRad",
         {start, colors(K, ColorTcyan), rects({100, 100, 900, 900}),
          lines({100, 700, 900, 700, 650, 700, 650, 100, 650, 500, 900, 500, 650, 300, 900, 300}),
          colors(grey, Keep), fill(FillStyleTsolid), polygon({700, 550, 850, 550, 775, 675}),
          polygon({700, 250, 850, 250, 775, 125})}},
        {"_entryRad",
         {start, colors(ColorTblue, W), rects({100, 250, 900, 750}),
          lines({250, 625, 100, 375, 250, 625, 400, 375, 175, 500, 325, 500}), colors(K, Keep),
          width(LineWidthTthick), lines({450, 625, 450, 375}), width(LineWidthTthin)}},
        {"_frameRad", {start, colors(ColorTblue, W), rects({100, 100, 900, 900})}},
        {"_labelRad",
         {start, colors(ColorTblue, Keep), lines({500, 850, 250, 150, 500, 850, 750, 150, 350, 400, 650, 400})}},
        {"_listRad",
         {start, colors(K, ColorTcyan), rects({100, 100, 900, 900}),
          lines({650, 900, 650, 100, 650, 700, 900, 700, 650, 300, 900, 300}), colors(grey, Keep),
          fill(FillStyleTsolid), polygon({700, 750, 850, 750, 775, 875}), polygon({700, 250, 850, 250, 775, 125})}},
        {"_buttonRad",
         {start, colors(K, W), rects({100, 250, 900, 750}), colors(ColorTred, Keep), fill(FillStyleTnone),
          polygon({200, 400, 200, 600, 250, 650, 350, 650, 400, 600, 400, 400, 350, 350, 250, 350}),
          lines({600, 650, 600, 350, 600, 500, 800, 650, 600, 500, 800, 350})}},
        {"_radioRad",
         {start, colors(K, W), ellipses({500, 500, 300, 300}), colors(ColorTred, ColorTred),
          ellipses({500, 500, 150, 150})}},
        {"_scrollRad",
         {start, colors(K, ColorTcyan), rects({100, 350, 900, 650}), lines({300, 650, 300, 350, 700, 650, 700, 350}),
          colors(grey, Keep), fill(FillStyleTsolid), polygon({125, 500, 275, 375, 275, 625}),
          polygon({875, 500, 725, 375, 725, 625})}},
    };
    // The vectors are compared in order. Colours, fill style and line width apply to the shapes
    // that follow them, so a swapped pair of calls is a different picture even if the same calls
    // are present.
    for (const auto &c : cases)
        EXPECT_EQ(drawnTools(c.name), c.calls) << c.name;
}

// All twelve faces follow one pattern of five calls: the opening colours, the bar colours on
// white, three bars, the guide colour, and one to three guide lines. The table holds only what
// differs, and the loop builds the calls from it.
TEST_F(Glyphs, ArrangementButtons)
{
    const std::string start = colors(W, Keep);
    const LONG blue = ColorTblue, teal = 0x008080, red = ColorTred, magenta = ColorTmagenta;
    const struct {
        const char *name;
        LONG bar;
        std::vector<LONG> bars;
        LONG guide;
        std::vector<LONG> guides;
    } cases[] = {
        {"_topAlignBtn", blue, {100, 350, 300, 800, 400, 500, 600, 800, 700, 200, 900, 800}, red, {0, 850, 999, 850}},
        {"_hAlignBtn", blue, {100, 275, 300, 725, 400, 350, 600, 650, 700, 200, 900, 800}, red, {0, 500, 999, 500}},
        {"_bottomAlignBtn", blue, {100, 200, 300, 650, 400, 200, 600, 500, 700, 200, 900, 800}, red,
         {0, 150, 999, 150}},
        {"_leftAlignBtn", blue, {200, 700, 650, 900, 200, 400, 500, 600, 200, 100, 800, 300}, red, {150, 0, 150, 999}},
        {"_vAlignBtn", blue, {275, 700, 725, 900, 350, 400, 650, 600, 200, 100, 800, 300}, red, {500, 0, 500, 999}},
        {"_rightAlignBtn", blue, {350, 700, 800, 900, 500, 400, 800, 600, 200, 100, 800, 300}, red,
         {850, 0, 850, 999}},
        {"_hCenterBtn", teal, {250, 200, 400, 650, 425, 200, 575, 500, 600, 200, 750, 800}, K,
         {50, 150, 250, 150, 950, 150, 750, 150}},
        {"_vCenterBtn", teal, {350, 600, 800, 750, 500, 475, 800, 525, 200, 250, 800, 400}, K,
         {850, 950, 850, 750, 850, 50, 850, 250}},
        {"_xSpaceBtn", red, {75, 200, 225, 650, 425, 200, 575, 500, 775, 200, 925, 800}, K,
         {225, 150, 425, 150, 575, 150, 775, 150}},
        {"_ySpaceBtn", red, {350, 775, 800, 925, 500, 425, 800, 575, 200, 75, 800, 225}, K,
         {850, 775, 850, 575, 850, 425, 850, 225}},
        {"_xSizeBtn", magenta, {101, 200, 299, 650, 399, 200, 599, 500, 699, 200, 899, 800}, K,
         {101, 150, 299, 150, 399, 150, 599, 150, 699, 150, 899, 150}},
        {"_ySizeBtn", magenta, {350, 699, 800, 899, 500, 399, 800, 599, 200, 101, 800, 299}, K,
         {850, 899, 850, 699, 850, 599, 850, 399, 850, 299, 850, 101}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawnTools(c.name), (Calls{start, colors(c.bar, W), rects(c.bars), colors(c.guide, Keep),
                                             lines(c.guides)}))
            << c.name;
}

// The three bars of an arrangement face as drawn.
struct Bar {
    LONG l, b, r, t;
};
// Paints one face and returns its bars in drawing order. It clears the recording first, so
// afterwards the recording holds that face alone, and callers can read its guide lines from it. A
// face without exactly one rectangle call of three bars gives an empty list.
std::vector<Bar> barsOf(const char *name)
{
    GuiFakeClearCalls();
    REdPaintToolButtons(9, 4, name, 0);
    const std::vector<GuiFakeCall> drawn = GuiFakeCallsOf("GuiDrawRectangles");
    std::vector<Bar> bars;
    // Handle, count and three times four coordinates make 14 numbers.
    if (drawn.size() != 1 || drawn[0].numbers.size() != 14)
        return bars;
    // Skips the handle and the count, so the bars start at positions 2, 6 and 10.
    for (std::size_t i = 2; i < 14; i += 4)
        bars.push_back({drawn[0].numbers[i], drawn[0].numbers[i + 1], drawn[0].numbers[i + 2], drawn[0].numbers[i + 3]});
    return bars;
}

TEST_F(Glyphs, ArrangementBarsShowWhatTheirCommandsDo)
{
    // True only for exactly three bars that agree in the value picked out. An empty list from
    // barsOf gives false, so a face that could not be read does not pass as aligned.
    auto all = [](const std::vector<Bar> &bars, auto value) {
        return bars.size() == 3 && value(bars[0]) == value(bars[1]) && value(bars[1]) == value(bars[2]);
    };
    EXPECT_TRUE(all(barsOf("_topAlignBtn"), [](Bar b) { return b.t; }));
    EXPECT_EQ(barsOf("_topAlignBtn")[0].t, 800);
    EXPECT_TRUE(all(barsOf("_bottomAlignBtn"), [](Bar b) { return b.b; }));
    EXPECT_TRUE(all(barsOf("_leftAlignBtn"), [](Bar b) { return b.l; }));
    EXPECT_TRUE(all(barsOf("_rightAlignBtn"), [](Bar b) { return b.r; }));
    // Middles rather than edges are compared here. The bars 275..725, 350..650 and 200..800 all
    // have their middle at 500, which is also the height of the guide.
    EXPECT_TRUE(all(barsOf("_hAlignBtn"), [](Bar b) { return (b.b + b.t) / 2; }));
    EXPECT_TRUE(all(barsOf("_vAlignBtn"), [](Bar b) { return (b.l + b.r) / 2; }));
    // Same size: each guide spans its bar exactly (widths of 198 or 200 units).
    const std::vector<Bar> w = barsOf("_xSizeBtn");
    // Must directly follow the barsOf call for the same face. Another barsOf in between would
    // replace the recording, and the guides would belong to a different button.
    const std::vector<GuiFakeCall> wGuides = GuiFakeCallsOf("GuiDrawLines");
    // Stops the test here, because the loop indexes three bars and the first line call without
    // further checks.
    ASSERT_EQ(w.size(), 3u);
    ASSERT_EQ(wGuides.size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Segment i starts at position 2 + 4 * i, with its x values there and two further on. For
        // i = 1 these are positions 6 and 8, holding 399 and 599, the edges of the middle bar.
        EXPECT_EQ(wGuides[0].numbers[2 + 4 * i], w[i].l);
        EXPECT_EQ(wGuides[0].numbers[4 + 4 * i], w[i].r);
        // The first bar runs from 101 to 299, which is 198; the other two are 200 wide.
        EXPECT_TRUE(w[i].r - w[i].l == 198 || w[i].r - w[i].l == 200);
    }
    const std::vector<Bar> hgt = barsOf("_ySizeBtn");
    const std::vector<GuiFakeCall> hGuides = GuiFakeCallsOf("GuiDrawLines");
    ASSERT_EQ(hgt.size(), 3u);
    ASSERT_EQ(hGuides.size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The y values sit one position after the x values. These guides are drawn downwards, so
        // the first end meets the top of the bar and the second its bottom.
        EXPECT_EQ(hGuides[0].numbers[3 + 4 * i], hgt[i].t);
        EXPECT_EQ(hGuides[0].numbers[5 + 4 * i], hgt[i].b);
    }
    // Even spacing: equal gaps between neighbours.
    const std::vector<Bar> x = barsOf("_xSpaceBtn");
    ASSERT_EQ(x.size(), 3u);
    // 425 - 225 and 775 - 575 are both 200.
    EXPECT_EQ(x[1].l - x[0].r, x[2].l - x[1].r);
    const std::vector<Bar> y = barsOf("_ySpaceBtn");
    ASSERT_EQ(y.size(), 3u);
    // These bars are listed from the top down, so a gap is the bottom of one bar less the top of
    // the next: 775 - 575 and 425 - 225, again 200 each.
    EXPECT_EQ(y[0].b - y[1].t, y[1].b - y[2].t);
    // Centred: the group is as far from the left as from the right of the face's guides.
    const std::vector<Bar> h = barsOf("_hCenterBtn");
    ASSERT_EQ(h.size(), 3u);
    // 50 and 950 are the outer ends of the two guide lines. The group runs from 250 to 750 and
    // leaves 200 on either side.
    EXPECT_EQ(h[0].l - 50, 950 - h[2].r);
}

// ---- The toolbox ------------------------------------------------------------------------------------

TEST_F(Glyphs, ToolboxButtons)
{
    const LONG green = ColorTgreen, purple = 0x800080, navy = 0x000080;
    // The dark cells of a 5 by 5 chequerboard for _bitmapPropBtn. Cells are 180 wide from 50, so
    // the last ends at 50 + 5 * 180 = 950, the edge of the white square behind them. Cells with an
    // even row and column sum are kept: 3 + 2 + 3 + 2 + 3 = 13. Rows form the outer loop because
    // the order of the rectangles is compared too.
    std::vector<LONG> cells;
    for (LONG row = 0; row < 5; ++row)
        for (LONG col = 0; col < 5; ++col)
            if ((row + col) % 2 == 0)
                cells.insert(cells.end(), {50 + 180 * col, 50 + 180 * row, 230 + 180 * col, 230 + 180 * row});
    ASSERT_EQ(cells.size(), 13u * 4);
    const Calls clapper = {
        colors(K, W),
        fill(FillStyleTblank),
        rects({100, 100, 900, 600}),
        lines({100, 500, 900, 500}),
        polygon({100, 600, 100, 700, 800, 900, 850, 800}),
        fill(FillStyleTsolid),
        rects({100, 500, 200, 600, 400, 500, 500, 600, 700, 500, 800, 600}),
        polygon({150, 625, 250, 650, 200, 750, 100, 725}),
        polygon({450, 700, 550, 725, 500, 825, 400, 800}),
        polygon({750, 775, 850, 800, 800, 900, 700, 875}),
    };
    const Calls pliers = {
        colors(ColorTred, Keep), fill(FillStyleTsolid), polygon({400, 800, 475, 600, 175, 500, 100, 700}),
        colors(ColorTblue, Keep), polygon({600, 800, 525, 600, 825, 500, 900, 700}), colors(K, Keep),
        lines({400, 200, 600, 800, 600, 200, 400, 800}),
    };
    // Six swatches in two rows of three. Neighbours end and start on adjacent units, 349 and 350,
    // so they do not overlap. The fill style is set once and holds for all six; only the colour
    // changes in between.
    const Calls palette = {
        fill(FillStyleTsolid),       colors(ColorTred, Keep),     rects({50, 500, 349, 949}),
        colors(green, Keep),         rects({350, 500, 649, 949}), colors(ColorTblue, Keep),
        rects({650, 500, 949, 949}), colors(ColorTyellow, Keep),  rects({50, 50, 349, 499}),
        colors(ColorTmagenta, Keep), rects({350, 50, 649, 499}),  colors(ColorTcyan, Keep),
        rects({650, 50, 949, 499}),
    };
    // Eight separate segments: a slanted stroke on either side, and two stars of three strokes
    // crossing at (300, 500) and (700, 500).
    const Calls comment = {
        colors(purple, Keep),
        lines({100, 300, 200, 700, 800, 300, 900, 700, 300, 400, 300, 600, 200, 450, 400, 550, 200, 550, 400, 450,
               700, 400, 700, 600, 600, 450, 800, 550, 600, 550, 800, 450}),
    };
    // The two states differ in the colour alone, blue when enabled and black when disabled. The
    // text context has to be set before the letter is drawn.
    auto font = [](LONG color) {
        return Calls{colors(color, Keep),
                     Call("SetTextContext",
                          {0, FontFaceTtimes, 1000, FontStyleFbold | FontStyleFitalic, 0,
                           FontPosFcenterhorizontal | FontPosFbaselinealign},
                          "(null)"),
                     Call("DrawCharString", {0, 500, 200}, "F")};
    };
    // Drawn from the bottom up: lower ellipse, body, upper ellipse, then the two sides. The
    // enabled face changes its fill style twice on the way. The disabled one sets FillStyleTnone
    // once and keeps it, so those two calls are absent and their places in the list are dropped
    // before the comparison.
    auto cylinder = [](bool enabled) {
        const LONG none = FillStyleTnone;
        return Calls{colors(K, ColorTdarkgreen),
                     fill(enabled ? FillStyleTblank : none),
                     ellipses({500, 200, 400, 100}),
                     colors(ColorTdarkgreen, K),
                     enabled ? fill(FillStyleTsolid) : "",
                     rects({100, 200, 900, 800}),
                     colors(K, ColorTdarkgreen),
                     enabled ? fill(FillStyleTblank) : "",
                     ellipses({500, 800, 400, 100}),
                     lines({100, 200, 100, 800, 900, 200, 900, 800})};
    };
    // The pages overlap between 400 and 600 on both axes. When enabled the fill style changes
    // before the second page is drawn; when disabled both pages are drawn with FillStyleTnone.
    auto pages = [](bool enabled) {
        return Calls{colors(K, ColorTgreen),
                     fill(FillStyleTnone),
                     rects({100, 400, 600, 900}),
                     lines({350, 800, 200, 500, 350, 800, 500, 500, 275, 650, 425, 650}),
                     enabled ? fill(FillStyleTblank) : "",
                     rects({400, 100, 900, 600}),
                     lines({650, 500, 500, 200, 650, 500, 800, 200, 575, 350, 725, 350})};
    };
    // The colour is set again for the rings only if it differs from the blades. The enabled face,
    // yellow and red, thus has one call more than the disabled one, which is black throughout. The
    // light grey centres are the same in both states.
    auto scissors = [](LONG blades, LONG rings) {
        Calls c = {fill(FillStyleTsolid), colors(blades, Keep), polygon({550, 300, 300, 800, 250, 750, 600, 250}),
                   polygon({450, 300, 700, 800, 750, 750, 400, 250})};
        if (rings != blades)
            c.push_back(colors(rings, Keep));
        c.insert(c.end(), {ellipses({300, 200, 150, 150, 700, 200, 150, 150}), colors(ColorTlightgrey, Keep),
                           ellipses({300, 200, 50, 50, 700, 200, 50, 50})});
        return c;
    };
    const struct {
        const char *name;
        // Faces that do not depend on the state name the same list twice. _columnPropBtn changes
        // only its fill style, while disabled _bitmapPropBtn leaves out the white square and draws
        // the cells in black.
        Calls enabled, disabled;
    } cases[] = {
        {"_actionsBtn", clapper, clapper},
        {"_propertyBtn", pliers, pliers},
        {"_dataPropBtn", cylinder(true), cylinder(false)},
        {"_columnPropBtn",
         {colors(K, ColorTcyan), fill(FillStyleTblank), rects({200, 100, 800, 900}),
          lines({400, 100, 400, 900, 600, 100, 600, 900})},
         {colors(K, ColorTcyan), fill(FillStyleTnone), rects({200, 100, 800, 900}),
          lines({400, 100, 400, 900, 600, 100, 600, 900})}},
        {"_colorPropBtn", palette, palette},
        {"_bitmapPropBtn",
         {fill(FillStyleTsolid), colors(W, Keep), rects({50, 50, 950, 950}), colors(navy, Keep), rects(cells)},
         {fill(FillStyleTsolid), colors(K, Keep), rects(cells)}},
        {"_fontPropBtn", font(ColorTblue), font(K)},
        {"_commentPropBtn", comment, comment},
        {"_dupBtn", pages(true), pages(false)},
        {"_cutBtn", scissors(ColorTyellow, ColorTred), scissors(K, K)},
    };
    for (const auto &c : cases) {
        // The table is const, so the absent calls are removed from copies.
        Calls enabled = c.enabled, disabled = c.disabled;
        for (Calls *calls : {&enabled, &disabled})
            calls->erase(std::remove(calls->begin(), calls->end(), ""), calls->end());
        EXPECT_EQ(drawnToolbox(c.name, 0), enabled) << c.name;
        // State 1 must draw the enabled face as well; of the three states tried only
        // REdButtonStateDisabled selects the other list.
        EXPECT_EQ(drawnToolbox(c.name, 1), enabled) << c.name << " (state 1)";
        EXPECT_EQ(drawnToolbox(c.name, REdButtonStateDisabled), disabled) << c.name << " (disabled)";
    }
}

TEST_F(Glyphs, UnknownNamesDrawNothing)
{
    // Names have to match exactly: a different case or a trailing space is already unknown. The
    // cast gives the null entry the same type as the string literals, without which the type of
    // the list could not be deduced.
    for (const char *name : {"_nosuchBtn", "_cutbtn", "_selectRad ", "", static_cast<const char *>(nullptr)}) {
        EXPECT_EQ(drawnTools(name), (Calls{colors(W, Keep)})) << (name ? name : "(null)");
        EXPECT_TRUE(drawnToolbox(name, 0).empty()) << (name ? name : "(null)");
    }
    // Each window knows only its own buttons.
    EXPECT_TRUE(drawnToolbox("_selectRad", 0).empty());
    // A toolbox name counts as unknown in the dialog-tools window, so just the opening colour call
    // is recorded.
    EXPECT_EQ(drawnTools("_cutBtn"), (Calls{colors(W, Keep)}));
}

}  // namespace
