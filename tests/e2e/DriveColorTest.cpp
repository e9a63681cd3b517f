// DriveColorTest.cpp: the colour demo picked with the mouse.
//
// The window's world is its dialog-unit grid ((0, 0)-(325, 124)): base cells are 12 x 10
// from (221 + 12 k, 23), shade cells 20 x 11 from (219 + 20 c, 100 - 11 r) for shade
// n = 7 c + r.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QWidget>

#include <string>

#include "DEMOCOLR.h"
#include "TestSupport.h"
#include "TolmoDriver.h"

namespace {

using Units = TolmoDriver::Units;
using namespace std::chrono_literals;

// Aims at the middle of a cell: half its width of 12 across, half its height of 10 up. Base 2
// gives (221 + 24 + 6, 28) = (251, 28).
TolmoDriver::At baseCell(int k) { return {221 + 12 * k + 6, 28, Units::World}; }
// Shades run up a column of seven before moving right, so n / 7 is the column and n % 7 the row.
// Shade 17 is column 2, row 3: x = 219 + 40 + 10 = 269, y = 100 - 33 + 5 = 72.
TolmoDriver::At shadeCell(int n) { return {219 + 20 * (n / 7) + 10, 100 - 11 * (n % 7) + 5, Units::World}; }

// QRgb carries alpha in its top byte, so the mask is needed before comparing with a 0xRRGGBB
// value. An invalid colour becomes -1, which no masked colour can equal.
LONG rgbOf(const QColor &c) { return c.isValid() ? static_cast<LONG>(c.rgb() & 0xFFFFFF) : -1; }

class DriveColor : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on an open
    // colour window.
    void SetUp() override
    {
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        const HandleType base = drv.waitWindow("DemoBase");
        ASSERT_TRUE(drv.chooseMenu(base, "ColorMbtn")) << drv.error();
        color = drv.waitWindow("ColorDemo", 5s);
        ASSERT_NE(color, HandleTnone) << drv.error();
        drv.run(20ms);
    }
    // Reads the demo's own variables, while scrolls() reads the widgets. Both use the "r,g,b" form
    // of components(), so one expected string checks the two and shows whether they agree.
    std::string rgb() const
    {
        return std::to_string(drv.guiLong("rgbRed%")) + "," + std::to_string(drv.guiLong("rgbGreen%")) + "," +
               std::to_string(drv.guiLong("rgbBlue%"));
    }
    std::string scrolls() const
    {
        return std::to_string(TolmoDriver::scrollPosition(drv.control(color, "rgbRedScr"))) + "," +
               std::to_string(TolmoDriver::scrollPosition(drv.control(color, "rgbGreenScr"))) + "," +
               std::to_string(TolmoDriver::scrollPosition(drv.control(color, "rgbBlueScr")));
    }
    // Red is the high byte and blue the low one: 0x1000FF becomes "16,0,255".
    static std::string components(LONG c)
    {
        return std::to_string((c >> 16) & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," +
               std::to_string(c & 0xFF);
    }
    // Samples a single point of the preview. Unlike the cell helpers, it is given in dialog units,
    // not world units.
    LONG previewPixel() { return rgbOf(drv.pixel(color, {120, 38, Units::Dialog})); }

    TolmoDriver drv;
    HandleType color = HandleTnone;
};

// Nothing is clicked here: the state checked is the one the window opens with, which must match
// what a click on base 0 would give.
TEST_F(DriveColor, OpensWithTheFirstBaseShownAndTheScrollBarsOnItsColour)
{
    for (int n = 0; n < DemoColorShades; ++n)
        EXPECT_EQ(rgbOf(drv.pixel(color, shadeCell(n))), DemoColorPalette[0][n]) << "shade " << n;
    EXPECT_EQ(rgb(), components(DemoColorBase[0]));
    EXPECT_EQ(scrolls(), components(DemoColorBase[0]));
    EXPECT_EQ(previewPixel(), DemoColorBase[0]);
}

TEST_F(DriveColor, EachBaseCellFillsTheShadeFieldWithItsColours)
{
    for (int k = 0; k < DemoColorBases; ++k) {
        ASSERT_TRUE(drv.click(color, baseCell(k))) << drv.error();
        drv.run(10ms);
        // ASSERT rather than EXPECT, so a wrong field stops at its first bad shade instead of
        // reporting every one after it.
        for (int n = 0; n < DemoColorShades; ++n)
            ASSERT_EQ(rgbOf(drv.pixel(color, shadeCell(n))), DemoColorPalette[k][n]) << "base " << k << " shade " << n;
        EXPECT_EQ(rgb(), components(DemoColorBase[k])) << "base " << k;
        EXPECT_EQ(scrolls(), components(DemoColorBase[k])) << "base " << k;
        EXPECT_EQ(previewPixel(), DemoColorBase[k]) << "base " << k;
    }
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

TEST_F(DriveColor, AShadeCellSetsTheComponentsTheScrollBarsAndThePreview)
{
    ASSERT_TRUE(drv.click(color, baseCell(4)));  // blue
    // Shade 0 is the bottom of the first column, 6 its top, 17 lies in column 2, row 3, and 34 is
    // the top of column 4. Together they catch swapped rows and columns.
    for (int n : {0, 6, 17, 34}) {
        ASSERT_TRUE(drv.click(color, shadeCell(n))) << drv.error();
        drv.run(10ms);
        const LONG want = DemoColorPalette[4][n];
        EXPECT_EQ(rgb(), components(want)) << "shade " << n;
        EXPECT_EQ(scrolls(), components(want)) << "shade " << n;
        EXPECT_EQ(drv.guiLong("rgbColor%"), want) << "shade " << n;
        EXPECT_EQ(previewPixel(), want) << "shade " << n;
        // The shade field stays as it was.
        EXPECT_EQ(rgbOf(drv.pixel(color, shadeCell(34 - n))), DemoColorPalette[4][34 - n]);
    }
}

TEST_F(DriveColor, ClicksBetweenCellsOrWithTheSecondButtonChangeNothing)
{
    // A base other than the first, so a reset to the opening state would also show up as a change.
    ASSERT_TRUE(drv.click(color, baseCell(2)));  // green
    const std::string before = rgb();
    const LONG preview = previewPixel();
    const TolmoDriver::At misses[] = {
        {100, 115, Units::World},  // the empty top left
        {210, 28, Units::World},   // left of the base row
        {210, 70, Units::World},   // left of the shade field
        {270, 16, Units::World},   // below the base row
    };
    for (const TolmoDriver::At &at : misses) {
        ASSERT_TRUE(drv.click(color, at)) << drv.error();
        EXPECT_EQ(rgb(), before) << at.x << "," << at.y;
    }
    // These hit real cells, so only the button differs from a click that would select base 5 or
    // shade 3.
    ASSERT_TRUE(drv.click(color, baseCell(5), Qt::RightButton));
    ASSERT_TRUE(drv.click(color, shadeCell(3), Qt::RightButton));
    drv.run(10ms);
    EXPECT_EQ(rgb(), before);
    EXPECT_EQ(scrolls(), before);
    EXPECT_EQ(previewPixel(), preview);
    // The field must still hold base 2's shades; base 5's would mean that the right click was
    // taken.
    for (int n = 0; n < DemoColorShades; ++n)
        ASSERT_EQ(rgbOf(drv.pixel(color, shadeCell(n))), DemoColorPalette[2][n]) << "shade " << n;
}

TEST_F(DriveColor, TheScrollBarsSetTheComponentsAndThePreview)
{
    // Black puts all three components at 0, so the values expected below come from the scroll bars
    // alone.
    ASSERT_TRUE(drv.click(color, baseCell(7)));  // black
    auto *red = qobject_cast<QScrollBar *>(drv.control(color, "rgbRedScr"));
    auto *blue = qobject_cast<QScrollBar *>(drv.control(color, "rgbBlueScr"));
    ASSERT_TRUE(red && blue);
    // A click in the trough right of the slider pages up by 16.
    ASSERT_TRUE(drv.clickControl(red, QPoint(red->width() - 20, red->height() / 2)));
    drv.run(10ms);
    EXPECT_EQ(drv.guiLong("rgbRed%"), 16);
    EXPECT_EQ(previewPixel(), 0x100000);

    // The blue slider dragged to the far right end.
    QStyleOptionSlider option;
    // Rebuilds the bar's style option by hand, because QScrollBar's own initStyleOption is
    // protected. The style needs range, value and page step to work out where the slider is drawn.
    option.initFrom(blue);
    option.orientation = blue->orientation();
    option.minimum = blue->minimum();
    option.maximum = blue->maximum();
    option.sliderPosition = option.sliderValue = blue->value();
    option.pageStep = blue->pageStep();
    option.singleStep = blue->singleStep();
    const QRect handle = blue->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, blue);
    ASSERT_FALSE(handle.isEmpty());
    // Qt measures the slider's y down from the top, and the subtraction turns it into a row
    // counted up from the bottom. In a bar 17 high, y = 5 becomes 11.
    const QPoint grip(handle.center().x(), blue->height() - 1 - handle.center().y());
    ASSERT_TRUE(drv.pressControl(blue, grip));
    // Moves in steps of 40 pixels with the button still down, as a hand would, rather than in one
    // jump. The move after the loop goes to the same end point whatever the bar's width.
    for (int x = grip.x(); x < blue->width() - 1; x += 40)
        ASSERT_TRUE(drv.moveControl(blue, QPoint(x, grip.y())));
    ASSERT_TRUE(drv.moveControl(blue, QPoint(blue->width() - 2, grip.y())));
    ASSERT_TRUE(drv.releaseControl(blue, QPoint(blue->width() - 2, grip.y())));
    drv.run(10ms);
    EXPECT_EQ(drv.guiLong("rgbBlue%"), 255);
    EXPECT_EQ(TolmoDriver::scrollPosition(blue), 255);
    // Red keeps the 16 from the page click while blue goes to 255, so dragging one bar must leave
    // the others' components alone.
    EXPECT_EQ(previewPixel(), 0x1000FF);
}

}  // namespace
