// REDGLYPH.cpp: the faces of the canvas's user-drawn tool buttons.
//
// Each face is a short list of drawing steps in the 1000 by 1000 world that the
// presentation layer gives a user-drawn item (drawing handle 0, origin bottom-left).
// Colours are (line, background) pairs; a filled figure sets the fill to solid first, a
// figure on its background colour sets it to blank, and every other figure keeps the fill
// the layer set up for the item. A toolbox face may change in the disabled state: a step
// marked Enabled or Disabled is taken only in that state.
//
// The arrangement buttons of the dialog-tools window draw three bars and guide lines that
// meet them exactly where the matching command puts the controls (common top 800 for
// align top, equal widths for same width, and so on).
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "GUIPRO.h"
#include "REDCANVAS.h"

namespace {

constexpr HandleType ItemDrawing = 0;  // the scratch drawing context of a user-drawn item
constexpr LONG Keep = -1;              // background left as it is
constexpr LONG Purple = ColorTdarkmagenta;  // 0x800080

enum class Op { Colors, Fill, LineWidth, Rects, Lines, Polygon, Ellipses, Text };
enum class When { Always, Enabled, Disabled };

struct TextSpec {
    const char *text;
    LONG face, size, style, alignment;
    GUIPOINTREC at;
};

// One drawing step. Rects: left, bottom, right, top each; Lines: x1, y1, x2, y2 each;
// Polygon: x, y of each point; Ellipses: centre x, y, radius x, y each.
struct Step {
    Op op;
    When when = When::Always;
    LONG a = 0, b = 0;  // colours (line, background); fill style; line width
    std::span<const LONG> xy = {};
    const TextSpec *text = nullptr;
};

constexpr Step colors(LONG line, LONG background, When when = When::Always)
{
    return {.op = Op::Colors, .when = when, .a = line, .b = background};
}
constexpr Step fill(LONG style, When when = When::Always) { return {.op = Op::Fill, .when = when, .a = style}; }
constexpr Step lineWidth(LONG width) { return {.op = Op::LineWidth, .a = width}; }
constexpr Step rects(std::span<const LONG> xy, When when = When::Always)
{
    return {.op = Op::Rects, .when = when, .xy = xy};
}
constexpr Step lines(std::span<const LONG> xy) { return {.op = Op::Lines, .xy = xy}; }
constexpr Step polygon(std::span<const LONG> xy) { return {.op = Op::Polygon, .xy = xy}; }
constexpr Step ellipses(std::span<const LONG> xy) { return {.op = Op::Ellipses, .xy = xy}; }
constexpr Step text(const TextSpec &spec) { return {.op = Op::Text, .text = &spec}; }

struct Glyph {
    std::string_view name;
    std::span<const Step> steps;
};

// ---- The dialog-tools window: control kinds ---------------------------------------------------

// The mouse pointer, tip at the upper left.
constexpr LONG selectArrow[] = {200, 800, 600, 800, 450, 650, 800, 300, 700, 200, 350, 550, 200, 400};
constexpr Step selectSteps[] = {colors(ColorTblack, Keep), fill(FillStyleTsolid), polygon(selectArrow)};

// A ticked box.
constexpr LONG checkBox[] = {250, 250, 750, 750};
constexpr LONG checkCross[] = {260, 740, 740, 260, 740, 740, 260, 260};
constexpr Step checkSteps[] = {colors(ColorTblack, ColorTwhite), rects(checkBox), colors(ColorTred, Keep),
                               lines(checkCross)};

// A combo box: the entry part above, a scroll strip with two arrows on the right.
constexpr LONG comboFrame[] = {100, 100, 900, 900};
constexpr LONG comboLines[] = {100, 700, 900, 700, 650, 700, 650, 100, 650, 500, 900, 500, 650, 300, 900, 300};
constexpr LONG comboUp[] = {700, 550, 850, 550, 775, 675};
constexpr LONG comboDown[] = {700, 250, 850, 250, 775, 125};
constexpr Step comboSteps[] = {colors(ColorTblack, ColorTcyan), rects(comboFrame),      lines(comboLines),
                               colors(ColorTdarkgrey, Keep),    fill(FillStyleTsolid), polygon(comboUp),
                               polygon(comboDown)};

// An entry field holding an A and the text cursor.
constexpr LONG entryFrame[] = {100, 250, 900, 750};
constexpr LONG entryLetter[] = {250, 625, 100, 375, 250, 625, 400, 375, 175, 500, 325, 500};
constexpr LONG entryCursor[] = {450, 625, 450, 375};
constexpr Step entrySteps[] = {colors(ColorTblue, ColorTwhite), rects(entryFrame),        lines(entryLetter),
                               colors(ColorTblack, Keep),       lineWidth(LineWidthTthick), lines(entryCursor),
                               lineWidth(LineWidthTthin)};

constexpr LONG frameBox[] = {100, 100, 900, 900};
constexpr Step frameSteps[] = {colors(ColorTblue, ColorTwhite), rects(frameBox)};

// A large letter A.
constexpr LONG labelLetter[] = {500, 850, 250, 150, 500, 850, 750, 150, 350, 400, 650, 400};
constexpr Step labelSteps[] = {colors(ColorTblue, Keep), lines(labelLetter)};

// A list box with its scroll strip.
constexpr LONG listFrame[] = {100, 100, 900, 900};
constexpr LONG listLines[] = {650, 900, 650, 100, 650, 700, 900, 700, 650, 300, 900, 300};
constexpr LONG listUp[] = {700, 750, 850, 750, 775, 875};
constexpr LONG listDown[] = {700, 250, 850, 250, 775, 125};
constexpr Step listSteps[] = {colors(ColorTblack, ColorTcyan), rects(listFrame),       lines(listLines),
                              colors(ColorTdarkgrey, Keep),    fill(FillStyleTsolid), polygon(listUp),
                              polygon(listDown)};

// A push button saying OK.
constexpr LONG buttonFrame[] = {100, 250, 900, 750};
constexpr LONG buttonO[] = {200, 400, 200, 600, 250, 650, 350, 650, 400, 600, 400, 400, 350, 350, 250, 350};
constexpr LONG buttonK[] = {600, 650, 600, 350, 600, 500, 800, 650, 600, 500, 800, 350};
constexpr Step buttonSteps[] = {colors(ColorTblack, ColorTwhite), rects(buttonFrame),   colors(ColorTred, Keep),
                                fill(FillStyleTnone),             polygon(buttonO),     lines(buttonK)};

// A chosen radio button.
constexpr LONG radioRing[] = {500, 500, 300, 300};
constexpr LONG radioDot[] = {500, 500, 150, 150};
constexpr Step radioSteps[] = {colors(ColorTblack, ColorTwhite), ellipses(radioRing), colors(ColorTred, ColorTred),
                               ellipses(radioDot)};

// A horizontal scroll bar.
constexpr LONG scrollFrame[] = {100, 350, 900, 650};
constexpr LONG scrollLines[] = {300, 650, 300, 350, 700, 650, 700, 350};
constexpr LONG scrollLeft[] = {125, 500, 275, 375, 275, 625};
constexpr LONG scrollRight[] = {875, 500, 725, 375, 725, 625};
constexpr Step scrollSteps[] = {colors(ColorTblack, ColorTcyan), rects(scrollFrame),     lines(scrollLines),
                                colors(ColorTdarkgrey, Keep),    fill(FillStyleTsolid), polygon(scrollLeft),
                                polygon(scrollRight)};

constexpr Glyph kindGlyphs[] = {
    {"_selectRad", selectSteps}, {"_checkRad", checkSteps}, {"_comboRad", comboSteps},
    {"_entryRad", entrySteps},   {"_frameRad", frameSteps}, {"_labelRad", labelSteps},
    {"_listRad", listSteps},     {"_buttonRad", buttonSteps}, {"_radioRad", radioSteps},
    {"_scrollRad", scrollSteps},
};

// ---- The dialog-tools window: arrangement ------------------------------------------------------

// Three bars (colours: bar colour on white) and the guide lines that they meet (colours:
// guide colour, background kept).
struct Arrangement {
    std::string_view name;
    LONG barColor;
    LONG bars[12];
    LONG guideColor;
    std::span<const LONG> guides;
};

constexpr LONG topGuide[] = {0, 850, 999, 850};
constexpr LONG hAlignGuide[] = {0, 500, 999, 500};
constexpr LONG bottomGuide[] = {0, 150, 999, 150};
constexpr LONG leftGuide[] = {150, 0, 150, 999};
constexpr LONG vAlignGuide[] = {500, 0, 500, 999};
constexpr LONG rightGuide[] = {850, 0, 850, 999};
constexpr LONG hCenterGuides[] = {50, 150, 250, 150, 950, 150, 750, 150};
constexpr LONG vCenterGuides[] = {850, 950, 850, 750, 850, 50, 850, 250};
constexpr LONG xSpaceGuides[] = {225, 150, 425, 150, 575, 150, 775, 150};
constexpr LONG ySpaceGuides[] = {850, 775, 850, 575, 850, 425, 850, 225};
constexpr LONG xSizeGuides[] = {101, 150, 299, 150, 399, 150, 599, 150, 699, 150, 899, 150};
constexpr LONG ySizeGuides[] = {850, 899, 850, 699, 850, 599, 850, 399, 850, 299, 850, 101};

constexpr Arrangement arrangements[] = {
    {"_topAlignBtn", ColorTblue, {100, 350, 300, 800, 400, 500, 600, 800, 700, 200, 900, 800}, ColorTred, topGuide},
    {"_hAlignBtn", ColorTblue, {100, 275, 300, 725, 400, 350, 600, 650, 700, 200, 900, 800}, ColorTred, hAlignGuide},
    {"_bottomAlignBtn", ColorTblue, {100, 200, 300, 650, 400, 200, 600, 500, 700, 200, 900, 800}, ColorTred,
     bottomGuide},
    {"_leftAlignBtn", ColorTblue, {200, 700, 650, 900, 200, 400, 500, 600, 200, 100, 800, 300}, ColorTred, leftGuide},
    {"_vAlignBtn", ColorTblue, {275, 700, 725, 900, 350, 400, 650, 600, 200, 100, 800, 300}, ColorTred, vAlignGuide},
    {"_rightAlignBtn", ColorTblue, {350, 700, 800, 900, 500, 400, 800, 600, 200, 100, 800, 300}, ColorTred,
     rightGuide},
    {"_hCenterBtn", ColorTdarkcyan, {250, 200, 400, 650, 425, 200, 575, 500, 600, 200, 750, 800}, ColorTblack,
     hCenterGuides},
    {"_vCenterBtn", ColorTdarkcyan, {350, 600, 800, 750, 500, 475, 800, 525, 200, 250, 800, 400}, ColorTblack,
     vCenterGuides},
    {"_xSpaceBtn", ColorTred, {75, 200, 225, 650, 425, 200, 575, 500, 775, 200, 925, 800}, ColorTblack,
     xSpaceGuides},
    {"_ySpaceBtn", ColorTred, {350, 775, 800, 925, 500, 425, 800, 575, 200, 75, 800, 225}, ColorTblack,
     ySpaceGuides},
    {"_xSizeBtn", ColorTmagenta, {101, 200, 299, 650, 399, 200, 599, 500, 699, 200, 899, 800}, ColorTblack,
     xSizeGuides},
    {"_ySizeBtn", ColorTmagenta, {350, 699, 800, 899, 500, 399, 800, 599, 200, 101, 800, 299}, ColorTblack,
     ySizeGuides},
};

// ---- The toolbox -------------------------------------------------------------------------------

// A clapperboard: body, band and slanted clapper on white, black squares on the band and
// stripes on the clapper (each stripe 300 to the right and 75 higher than the one before).
constexpr LONG clapperBody[] = {100, 100, 900, 600};
constexpr LONG clapperBand[] = {100, 500, 900, 500};
constexpr LONG clapperTop[] = {100, 600, 100, 700, 800, 900, 850, 800};
constexpr LONG clapperSquares[] = {100, 500, 200, 600, 400, 500, 500, 600, 700, 500, 800, 600};
constexpr LONG clapperStripe1[] = {150, 625, 250, 650, 200, 750, 100, 725};
constexpr LONG clapperStripe2[] = {450, 700, 550, 725, 500, 825, 400, 800};
constexpr LONG clapperStripe3[] = {750, 775, 850, 800, 800, 900, 700, 875};
constexpr Step actionsSteps[] = {
    colors(ColorTblack, ColorTwhite), fill(FillStyleTblank), rects(clapperBody),      lines(clapperBand),
    polygon(clapperTop),              fill(FillStyleTsolid), rects(clapperSquares),   polygon(clapperStripe1),
    polygon(clapperStripe2),          polygon(clapperStripe3),
};

// A pair of pliers.
constexpr LONG pliersRed[] = {400, 800, 475, 600, 175, 500, 100, 700};
constexpr LONG pliersBlue[] = {600, 800, 525, 600, 825, 500, 900, 700};
constexpr LONG pliersArms[] = {400, 200, 600, 800, 600, 200, 400, 800};
constexpr Step propertySteps[] = {colors(ColorTred, Keep),   fill(FillStyleTsolid),    polygon(pliersRed),
                                  colors(ColorTblue, Keep),  polygon(pliersBlue),      colors(ColorTblack, Keep),
                                  lines(pliersArms)};

// A database cylinder; disabled, outlines only.
constexpr LONG cylinderBottom[] = {500, 200, 400, 100};
constexpr LONG cylinderBody[] = {100, 200, 900, 800};
constexpr LONG cylinderTop[] = {500, 800, 400, 100};
constexpr LONG cylinderSides[] = {100, 200, 100, 800, 900, 200, 900, 800};
constexpr Step dataSteps[] = {
    colors(ColorTblack, ColorTdarkgreen), fill(FillStyleTblank, When::Enabled), fill(FillStyleTnone, When::Disabled),
    ellipses(cylinderBottom),             colors(ColorTdarkgreen, ColorTblack), fill(FillStyleTsolid, When::Enabled),
    rects(cylinderBody),                  colors(ColorTblack, ColorTdarkgreen), fill(FillStyleTblank, When::Enabled),
    ellipses(cylinderTop),                lines(cylinderSides),
};

// List columns; disabled without fill.
constexpr LONG columnsFrame[] = {200, 100, 800, 900};
constexpr LONG columnsLines[] = {400, 100, 400, 900, 600, 100, 600, 900};
constexpr Step columnSteps[] = {colors(ColorTblack, ColorTcyan), fill(FillStyleTblank, When::Enabled),
                                fill(FillStyleTnone, When::Disabled), rects(columnsFrame), lines(columnsLines)};

// A palette of six blocks.
constexpr LONG paletteRed[] = {50, 500, 349, 949};
constexpr LONG paletteGreen[] = {350, 500, 649, 949};
constexpr LONG paletteBlue[] = {650, 500, 949, 949};
constexpr LONG paletteYellow[] = {50, 50, 349, 499};
constexpr LONG paletteMagenta[] = {350, 50, 649, 499};
constexpr LONG paletteCyan[] = {650, 50, 949, 499};
constexpr Step colorSteps[] = {
    fill(FillStyleTsolid),          colors(ColorTred, Keep),     rects(paletteRed),
    colors(ColorTgreen, Keep),      rects(paletteGreen),         colors(ColorTblue, Keep),
    rects(paletteBlue),             colors(ColorTyellow, Keep),  rects(paletteYellow),
    colors(ColorTmagenta, Keep),    rects(paletteMagenta),       colors(ColorTcyan, Keep),
    rects(paletteCyan),
};

// A bitmap: a 5 by 5 checkerboard of 180-unit cells from the bottom-left corner, the 13
// cells whose row and column add up to an even number.
constexpr LONG CellOrigin = 50, CellSide = 180, Cells = 5;
constexpr auto checkerCells = [] {
    std::array<LONG, 13 * 4> xy{};
    std::size_t n = 0;
    for (LONG row = 0; row < Cells; ++row)
        for (LONG col = 0; col < Cells; ++col)
            if ((row + col) % 2 == 0) {
                const LONG x = CellOrigin + CellSide * col, y = CellOrigin + CellSide * row;
                xy[n++] = x;
                xy[n++] = y;
                xy[n++] = x + CellSide;
                xy[n++] = y + CellSide;
            }
    return xy;
}();
constexpr LONG bitmapSquare[] = {50, 50, 950, 950};
constexpr Step bitmapSteps[] = {
    fill(FillStyleTsolid),
    colors(ColorTwhite, Keep, When::Enabled),
    rects(bitmapSquare, When::Enabled),
    colors(ColorTdarkblue, Keep, When::Enabled),
    colors(ColorTblack, Keep, When::Disabled),
    rects(checkerCells),
};

// The letter F.
constexpr TextSpec fontLetter = {"F", FontFaceTtimes, 1000, FontStyleFbold | FontStyleFitalic,
                                 FontPosFcenterhorizontal | FontPosFbaselinealign, {500, 200}};
constexpr Step fontSteps[] = {colors(ColorTblue, Keep, When::Enabled), colors(ColorTblack, Keep, When::Disabled),
                              text(fontLetter)};

// A comment sign: two slashes around two asterisks.
constexpr LONG commentLines[] = {
    100, 300, 200, 700, 800, 300, 900, 700,                    // slashes
    300, 400, 300, 600, 200, 450, 400, 550, 200, 550, 400, 450,  // asterisk at (300, 500)
    700, 400, 700, 600, 600, 450, 800, 550, 600, 550, 800, 450,  // asterisk at (700, 500)
};
constexpr Step commentSteps[] = {colors(Purple, Keep), lines(commentLines)};

// Two overlapping pages, each with an A; disabled, the front page is not filled.
constexpr LONG backPage[] = {100, 400, 600, 900};
constexpr LONG backLetter[] = {350, 800, 200, 500, 350, 800, 500, 500, 275, 650, 425, 650};
constexpr LONG frontPage[] = {400, 100, 900, 600};
constexpr LONG frontLetter[] = {650, 500, 500, 200, 650, 500, 800, 200, 575, 350, 725, 350};
constexpr Step dupSteps[] = {colors(ColorTblack, ColorTgreen), fill(FillStyleTnone),  rects(backPage),
                             lines(backLetter),                fill(FillStyleTblank, When::Enabled),
                             rects(frontPage),                 lines(frontLetter)};

// Scissors: two crossing blades and two rings with holes; disabled, black blades and rings.
constexpr LONG bladeA[] = {550, 300, 300, 800, 250, 750, 600, 250};
constexpr LONG bladeB[] = {450, 300, 700, 800, 750, 750, 400, 250};
constexpr LONG rings[] = {300, 200, 150, 150, 700, 200, 150, 150};
constexpr LONG holes[] = {300, 200, 50, 50, 700, 200, 50, 50};
constexpr Step cutSteps[] = {
    fill(FillStyleTsolid),         colors(ColorTyellow, Keep, When::Enabled), colors(ColorTblack, Keep, When::Disabled),
    polygon(bladeA),               polygon(bladeB),                           colors(ColorTred, Keep, When::Enabled),
    ellipses(rings),               colors(ColorTlightgrey, Keep),             ellipses(holes),
};

constexpr Glyph toolboxGlyphs[] = {
    {"_actionsBtn", actionsSteps},   {"_propertyBtn", propertySteps}, {"_dataPropBtn", dataSteps},
    {"_columnPropBtn", columnSteps}, {"_colorPropBtn", colorSteps},   {"_bitmapPropBtn", bitmapSteps},
    {"_fontPropBtn", fontSteps},     {"_commentPropBtn", commentSteps}, {"_dupBtn", dupSteps},
    {"_cutBtn", cutSteps},
};

// ---- Drawing -----------------------------------------------------------------------------------

std::vector<GUIPOINTREC> points(std::span<const LONG> xy, std::size_t first, std::size_t stride)
{
    std::vector<GUIPOINTREC> p;
    for (std::size_t i = first; i + 1 < xy.size(); i += stride)
        p.push_back({xy[i], xy[i + 1]});
    return p;
}

void draw(const Step &s)
{
    switch (s.op) {
    case Op::Colors: GuiSetColors(ItemDrawing, s.a, s.b); return;
    case Op::Fill: GuiSetFillContext(ItemDrawing, s.a); return;
    case Op::LineWidth: GuiSetLineContext(ItemDrawing, LineStyleTsolid, s.a); return;
    case Op::Rects: {
        std::vector<GUIRECTREC> r;
        for (std::size_t i = 0; i + 3 < s.xy.size(); i += 4)
            r.push_back({s.xy[i], s.xy[i + 1], s.xy[i + 2], s.xy[i + 3]});
        GuiDrawRectangles(ItemDrawing, static_cast<LONG>(r.size()), r.data());
        return;
    }
    case Op::Lines: {
        const std::vector<GUIPOINTREC> starts = points(s.xy, 0, 4), ends = points(s.xy, 2, 4);
        GuiDrawLines(ItemDrawing, static_cast<LONG>(starts.size()), starts.data(), ends.data());
        return;
    }
    case Op::Polygon: {
        const std::vector<GUIPOINTREC> p = points(s.xy, 0, 2);
        GuiDrawPolygon(ItemDrawing, static_cast<LONG>(p.size()), p.data());
        return;
    }
    case Op::Ellipses: {
        const std::vector<GUIPOINTREC> centres = points(s.xy, 0, 4);
        std::vector<LONG> rx, ry;
        for (std::size_t i = 2; i + 1 < s.xy.size(); i += 4) {
            rx.push_back(s.xy[i]);
            ry.push_back(s.xy[i + 1]);
        }
        GuiDrawEllipses(ItemDrawing, static_cast<LONG>(centres.size()), centres.data(), rx.data(), ry.data());
        return;
    }
    case Op::Text: {
        const TextSpec &t = *s.text;
        GuiSetTextContext(ItemDrawing, nullptr, t.face, t.size, t.style, FontAngleTforwards, t.alignment);
        GuiDrawCharString(ItemDrawing, t.text, &t.at);
        return;
    }
    }
}

void drawGlyph(const Glyph &g, bool disabled)
{
    for (const Step &s : g.steps)
        if (s.when == When::Always || (s.when == When::Disabled) == disabled)
            draw(s);
}

void drawArrangement(const Arrangement &a)
{
    GuiSetColors(ItemDrawing, a.barColor, ColorTwhite);
    const GUIRECTREC bars[] = {{a.bars[0], a.bars[1], a.bars[2], a.bars[3]},
                               {a.bars[4], a.bars[5], a.bars[6], a.bars[7]},
                               {a.bars[8], a.bars[9], a.bars[10], a.bars[11]}};
    GuiDrawRectangles(ItemDrawing, static_cast<LONG>(std::size(bars)), bars);
    GuiSetColors(ItemDrawing, a.guideColor, Keep);
    const std::vector<GUIPOINTREC> starts = points(a.guides, 0, 4), ends = points(a.guides, 2, 4);
    GuiDrawLines(ItemDrawing, static_cast<LONG>(starts.size()), starts.data(), ends.data());
}

template <class Row, std::size_t N>
const Row *named(const Row (&rows)[N], const char *name)
{
    if (!name)
        return nullptr;
    const std::string_view wanted(name);
    auto it = std::find_if(std::begin(rows), std::end(rows), [wanted](const Row &r) { return r.name == wanted; });
    return it == std::end(rows) ? nullptr : &*it;
}

constexpr LONG Painted = 1;

}  // namespace

LONG REdPaintToolButtons(HandleType, HandleType, const char *name, ULONG)
{
    GuiSetColors(ItemDrawing, ColorTwhite, Keep);
    if (const Glyph *g = named(kindGlyphs, name))
        drawGlyph(*g, false);
    else if (const Arrangement *a = named(arrangements, name))
        drawArrangement(*a);
    return Painted;
}

LONG REdPaintEditToolButtons(HandleType, HandleType, const char *name, ULONG state)
{
    if (const Glyph *g = named(toolboxGlyphs, name))
        drawGlyph(*g, state == REdButtonStateDisabled);
    return Painted;
}
