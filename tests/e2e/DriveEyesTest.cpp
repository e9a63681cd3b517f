// DriveEyesTest.cpp: the eyes demo, opened from the demo's menu, followed by the pointer,
// clicked shut and zoomed from its own menu.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "DEMOEYES.h"
#include "TestSupport.h"
#include "TolmoDriver.h"

namespace {

using Units = TolmoDriver::Units;
using namespace std::chrono_literals;

constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Black = 0xFF000000;

class DriveEyes : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        const HandleType base = drv.waitWindow("DemoBase");
        ASSERT_TRUE(drv.chooseMenu(base, "EyesMbtn")) << drv.error();
        eyes = drv.waitWindow("EyesDemo", 5s);
        ASSERT_NE(eyes, HandleTnone) << drv.error();
        drv.run(20ms);
    }
    // The colour of the backing image at a world point.
    QRgb at(LONG x, LONG y)
    {
        const QImage image = drv.image(eyes);
        const QPoint p = drv.clientPoint(eyes, {x, y, Units::World});
        return image.valid(p) ? image.pixel(p) | 0xFF000000 : 0;
    }
    // Moves the pointer there often enough for the eyes to look (every third move counts),
    // each to another pixel (Qt drops a move that goes nowhere).
    void lookAt(LONG x, LONG y)
    {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(drv.move(eyes, {x + 8 * i, y, Units::World})) << drv.error();
    }

    TolmoDriver drv;
    HandleType eyes = HandleTnone;
};

TEST_F(DriveEyes, TheEyeballsFollowThePointer)
{
    lookAt(900, 900);
    const GUIPOINTREC left = DemoEyeballPosition(400, 500, 916, 900);
    const GUIPOINTREC right = DemoEyeballPosition(600, 500, 916, 900);
    EXPECT_EQ(at(left.x, left.y), Blue);
    EXPECT_EQ(at(right.x, right.y), Blue);

    lookAt(100, 100);
    const GUIPOINTREC left2 = DemoEyeballPosition(400, 500, 116, 100);
    EXPECT_EQ(at(left2.x, left2.y), Blue);
    // Where the eyeball was is erased.
    EXPECT_NE(at(left.x, left.y), Blue);
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

TEST_F(DriveEyes, AClickClosesAnEyeAndTheNextOpensIt)
{
    // The closed eye is a black upper half; the open one is white there.
    EXPECT_NE(at(400, 540), Black);
    ASSERT_TRUE(drv.click(eyes, {200, 200, Units::World}));
    EXPECT_EQ(DemoEyesState().leftEyeBlink, 1);
    EXPECT_EQ(at(400, 540), Black);
    EXPECT_NE(at(600, 540), Black);
    // Button 2 closes the right eye.
    ASSERT_TRUE(drv.click(eyes, {200, 200, Units::World}, Qt::RightButton));
    EXPECT_EQ(at(600, 540), Black);
    ASSERT_TRUE(drv.click(eyes, {200, 200, Units::World}));
    EXPECT_NE(at(400, 540), Black);
    EXPECT_EQ(DemoEyesState().leftEyeBlink, 0);
}

TEST_F(DriveEyes, TheZoomMenuEnlargesTheDrawing)
{
    lookAt(900, 900);
    const QPoint before = drv.clientPoint(eyes, {600, 500, Units::World}) - drv.clientPoint(eyes, {400, 500, Units::World});
    ASSERT_TRUE(drv.chooseMenu(eyes, "EyesZoomInMbtn")) << drv.error();
    drv.run(20ms);
    EXPECT_DOUBLE_EQ(DemoEyesState().zoom, 1.5);
    const QPoint after = drv.clientPoint(eyes, {600, 500, Units::World}) - drv.clientPoint(eyes, {400, 500, Units::World});
    EXPECT_NEAR(after.x(), before.x() * 1.5, 2.0);
    // Drawn again at the new scale: the eyeball is where the world says.
    const GUIPOINTREC left = DemoEyeballPosition(400, 500, 916, 900);
    EXPECT_EQ(at(left.x, left.y), Blue);

    ASSERT_TRUE(drv.chooseMenu(eyes, "EyesZoomOutMbtn")) << drv.error();
    ASSERT_TRUE(drv.chooseMenu(eyes, "EyesZoomOutMbtn")) << drv.error();
    EXPECT_DOUBLE_EQ(DemoEyesState().zoom, 1.0);
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

}  // namespace
