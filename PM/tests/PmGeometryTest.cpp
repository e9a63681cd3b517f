// PmGeometryTest.cpp: conversions of the layer that need no window: dialog units, the
// turn of the y axis, world units, the handle table, and the translation tables of keys,
// buttons and frame styles.
#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include "PMWIN.h"

namespace {

// The conversions read the character metrics from the global PMAttr, so the fixture pins them for
// each test and puts the whole record back afterwards. The sizes 7 by 15 leave remainders when
// divided by 4 and 8, so rounding shows in the results.
class Metrics : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = PMAttr;
        PMAttr.charWidth = 7;
        PMAttr.charHeight = 15;
    }
    void TearDown() override { PMAttr = saved_; }
    PMATTRREC saved_;
};

TEST_F(Metrics, DialogUnitsTruncateTowardZero)
{
    // Horizontal pixels are units x 7 / 4 and vertical ones units x 15 / 8. For 5 units that is
    // 8.75 and 9.375, giving 8 and 9; for -5 it is -8 and -9, where rounding down would give -9
    // and -10.
    struct Row {
        LONG units, pixelsX, pixelsY;
    } rows[] = {
        {0, 0, 0}, {4, 7, 7}, {8, 14, 15}, {5, 8, 9}, {-5, -8, -9}, {3, 5, 5}, {1000, 1750, 1875},
    };
    for (const Row &r : rows) {
        const QPoint px = PMDluToPixels(r.units, r.units);
        EXPECT_EQ(px.x(), r.pixelsX) << r.units;
        EXPECT_EQ(px.y(), r.pixelsY) << r.units;
    }
    // Back: 4 px/7 and 8 px/15, truncated.
    EXPECT_EQ(PMPixelsToDlu(7, 15), QPoint(4, 8));
    EXPECT_EQ(PMPixelsToDlu(13, 29), QPoint(7, 15));
    EXPECT_EQ(PMPixelsToDlu(-13, -29), QPoint(-7, -15));
}

TEST_F(Metrics, ZeroMetricsDoNotDivideByZero)
{
    PMAttr.charWidth = 0;
    PMAttr.charHeight = 0;
    // A zero metric counts as 1: 10 x 4 / 1 is 40 and 10 x 8 / 1 is 80. The other way, 8 x 1 / 4
    // and 16 x 1 / 8 both give 2.
    EXPECT_EQ(PMPixelsToDlu(10, 10), QPoint(40, 80));
    EXPECT_EQ(PMDluToPixels(8, 16), QPoint(2, 2));
}

// The new y of a rectangle is parent height - y - own height, here 100 - 5 - 10 = 85, and that of
// a point is parent height - 1 - y. Each formula is its own inverse, so PMToQt and PMFromQt give
// equal results for equal input.
TEST(Flip, RectanglesAndPointsTurnOverInTheirParent)
{
    // A 30 x 10 rectangle 5 above the bottom of a 100 high parent is 85 below its top.
    EXPECT_EQ(PMToQt(QRect(20, 5, 30, 10), 100), QRect(20, 85, 30, 10));
    EXPECT_EQ(PMFromQt(QRect(20, 85, 30, 10), 100), QRect(20, 5, 30, 10));
    // The bottom pixel row of PM is Qt's last row.
    EXPECT_EQ(PMToQt(QPoint(3, 0), 100), QPoint(3, 99));
    EXPECT_EQ(PMFromQt(QPoint(3, 0), 100), QPoint(3, 99));
    for (const QRect &r : {QRect(0, 0, 1, 1), QRect(-5, 120, 40, 7), QRect(10, 10, 0, 0)})
        EXPECT_EQ(PMFromQt(PMToQt(r, 480), 480), r);
}

TEST(World, PixelsMapOntoTheViewport)
{
    PMWNDREC slot{};
    slot.clientWidth = 201;
    slot.clientHeight = 101;
    slot.viewWidth = 1001;
    slot.viewHeight = 51;
    slot.viewX = -500;
    slot.viewY = 10;
    EXPECT_EQ(PMPixelToWorld(slot, QPoint(0, 0)), QPoint(-500, 10));
    EXPECT_EQ(PMPixelToWorld(slot, QPoint(200, 100)), QPoint(500, 60));
    // Extents are used less one, so that the last pixel meets the last world unit: x is -500 + 1 x
    // 1000 / 200 = -495, and y is 10 + 3 x 50 / 100 = 11.5, cut to 11.
    EXPECT_EQ(PMPixelToWorld(slot, QPoint(1, 3)), QPoint(-495, 11));
    EXPECT_EQ(PMWorldToPixel(slot, QPoint(500, 60)), QPoint(200, 100));
    EXPECT_EQ(PMWorldToPixel(slot, QPoint(-500, 10)), QPoint(0, 0));

    // Large worlds need 64-bit products: 10^6 units over 3001 pixels.
    slot.clientWidth = 3001;
    slot.viewWidth = 1000001;
    slot.viewX = 0;
    // 3000 x 1000000 is 3 x 10^9, past the 2147483647 that a signed 32-bit product can hold.
    EXPECT_EQ(PMPixelToWorld(slot, QPoint(3000, 0)).x(), 1000000);
    EXPECT_EQ(PMWorldToPixel(slot, QPoint(1000000, 10)).x(), 3000);
}

TEST(World, TinyClientsAndViewportsMapToZero)
{
    PMWNDREC slot{};
    slot.viewWidth = 100;
    slot.viewHeight = 100;
    slot.viewX = 7;
    slot.viewY = 7;
    // An extent below 2 would leave a divisor of zero or less. It zeroes both coordinates, also on
    // the axis that could still be mapped, and the viewport's origin of 7 is not added.
    for (QSize client : {QSize(0, 0), QSize(1, 50), QSize(50, 1)}) {
        slot.clientWidth = client.width();
        slot.clientHeight = client.height();
        EXPECT_EQ(PMPixelToWorld(slot, QPoint(10, 10)), QPoint(0, 0));
    }
    slot.clientWidth = slot.clientHeight = 50;
    // In this direction the viewport gives the divisor, 1 - 1 = 0, while the client is large
    // enough.
    slot.viewWidth = 1;
    EXPECT_EQ(PMWorldToPixel(slot, QPoint(30, 30)), QPoint(0, 0));
}

TEST(Handles, DeletedObjectsLookUpAsNoneAndHandlesAreNeverReused)
{
    auto *first = new QObject;
    auto *second = new QWidget;
    const PmHandle a = PMRegisterHandle(first);
    const PmHandle b = PMRegisterHandle(second);
    EXPECT_NE(a, PmNoHandle);
    EXPECT_GT(b, a);
    EXPECT_EQ(PMHandleObject(a), first);
    EXPECT_EQ(PMHandleLookup<QWidget>(b), second);
    EXPECT_EQ(PMHandleLookup<QWidget>(a), nullptr);  // not a widget

    // Destruction alone must empty the entry; PMReleaseHandle does the same below for an object
    // that lives on.
    delete second;
    EXPECT_EQ(PMHandleObject(b), nullptr);
    PMReleaseHandle(a);
    EXPECT_EQ(PMHandleObject(a), nullptr);
    EXPECT_EQ(PMHandleObject(PmNoHandle), nullptr);
    EXPECT_EQ(PMHandleObject(0xFFFFFFF0u), nullptr);

    // The next object gets a new number, not the freed ones.
    const PmHandle c = PMRegisterHandle(first);
    EXPECT_GT(c, b);
    EXPECT_EQ(PMHandleObject(a), nullptr);
    EXPECT_EQ(PMHandleObject(c), first);
    delete first;
    EXPECT_EQ(PMHandleObject(c), nullptr);
    EXPECT_EQ(PMRegisterHandle(nullptr), PmNoHandle);
}

TEST(Keys, VirtualKeysTranslate)
{
    // The three results vary independently. Key_Return has a platform code but no virtual key,
    // whereas Key_Enter has both; F13 goes on from F12's 0x2B to 0x2C without a virtual key; Key_A
    // has only the character mark.
    struct Row {
        int qt;
        LONG vkey, platform;
        bool character;
    } rows[] = {
        {Qt::Key_Backspace, VKeyTbackspace, 0x05, true}, {Qt::Key_Tab, VKeyTtab, 0x06, true},
        {Qt::Key_Backtab, VKeyTbacktab, 0x07, false},   {Qt::Key_Escape, VKeyTescape, 0x0F, true},
        {Qt::Key_Space, VKeyTspace, 0x10, true},         {Qt::Key_PageUp, VKeyTpageup, 0x11, false},
        {Qt::Key_PageDown, VKeyTpagedown, 0x12, false},  {Qt::Key_End, VKeyTend, 0x13, false},
        {Qt::Key_Home, VKeyThome, 0x14, false},          {Qt::Key_Left, VKeyTleft, 0x15, false},
        {Qt::Key_Up, VKeyTup, 0x16, false},              {Qt::Key_Right, VKeyTright, 0x17, false},
        {Qt::Key_Down, VKeyTdown, 0x18, false},          {Qt::Key_Insert, VKeyTinsert, 0x1A, false},
        {Qt::Key_Delete, VKeyTdelete, 0x1B, false},      {Qt::Key_Enter, VKeyTenter, 0x1E, true},
        {Qt::Key_Return, 0, 0x08, true},                 {Qt::Key_F1, VKeyTf1, 0x20, false},
        {Qt::Key_F12, VKeyTf12, 0x2B, false},            {Qt::Key_F13, 0, 0x2C, false},
        {Qt::Key_Shift, 0, 0x09, false},                 {Qt::Key_A, 0, 0, true},
    };
    for (const Row &r : rows) {
        const PmKeyCode code = PMTranslateKey(r.qt, Qt::NoModifier);
        EXPECT_EQ(code.vkey, r.vkey) << std::hex << r.qt;
        EXPECT_EQ(code.platformKey, r.platform) << std::hex << r.qt;
        EXPECT_EQ(code.hasCharacter, r.character) << std::hex << r.qt;
    }
}

// The code is the button's number, plus 3 for up or 6 for a double click, so left gives 1, 4 and
// 7. With two buttons the right one takes number 3; with three it takes 2 and the middle one 3.
TEST(Buttons, EventCodesDependOnTheNumberOfButtons)
{
    // Left, right and middle (platform buttons 1, 2, 3), down / up / double click.
    EXPECT_EQ(PMButtonEvent(Qt::LeftButton, 0, 2), 1);
    EXPECT_EQ(PMButtonEvent(Qt::LeftButton, 1, 2), 4);
    EXPECT_EQ(PMButtonEvent(Qt::LeftButton, 2, 3), 7);
    EXPECT_EQ(PMButtonEvent(Qt::RightButton, 0, 2), 3);
    EXPECT_EQ(PMButtonEvent(Qt::RightButton, 1, 2), 6);
    EXPECT_EQ(PMButtonEvent(Qt::RightButton, 2, 2), 9);
    EXPECT_EQ(PMButtonEvent(Qt::RightButton, 0, 3), 2);
    EXPECT_EQ(PMButtonEvent(Qt::RightButton, 2, 3), 8);
    EXPECT_EQ(PMButtonEvent(Qt::MiddleButton, 0, 3), 3);
    EXPECT_EQ(PMButtonEvent(Qt::MiddleButton, 2, 3), 9);
    EXPECT_EQ(PMButtonEvent(Qt::MiddleButton, 0, 2), 0);
    EXPECT_EQ(PMButtonEvent(Qt::BackButton, 0, 3), 0);

    // The state flags number differently from the event codes: with two buttons the right one is
    // button 2 here but 3 above.
    EXPECT_EQ(PMButtonStateFlags(Qt::LeftButton, 2), PmKeyFbutton1);
    EXPECT_EQ(PMButtonStateFlags(Qt::RightButton, 2), PmKeyFbutton2);
    EXPECT_EQ(PMButtonStateFlags(Qt::RightButton, 3), PmKeyFbutton3);
    EXPECT_EQ(PMButtonStateFlags(Qt::MiddleButton, 3), PmKeyFbutton3);
    EXPECT_EQ(PMButtonStateFlags(Qt::LeftButton | Qt::RightButton, 2), PmKeyFbutton1 | PmKeyFbutton2);
    EXPECT_EQ(PMButtonStateFlags(Qt::NoButton, 3), 0u);
}

TEST(Frames, WindowFlagsBecomeQtWindowFlags)
{
    // CustomizeWindowHint turns off Qt's default decorations, so each hint has to be asked for by
    // a flag.
    const Qt::WindowFlags base = Qt::Window | Qt::CustomizeWindowHint;
    // WndFnoborder leads to a frameless window only when neither WndFresizable nor WndFtitlebar
    // stands beside it. WndFmoveable alone already brings a title bar.
    struct Row {
        WndFlags flags;
        Qt::WindowFlags qt;
    } rows[] = {
        {0, base},
        {WndFmoveable, base | Qt::WindowTitleHint},
        {WndFtitlebar | WndFsystemmenu, base | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                            Qt::WindowCloseButtonHint},
        {WndFtitlebar | WndFsystemmenu | WndFnosystemclose, base | Qt::WindowTitleHint | Qt::WindowSystemMenuHint},
        {WndFtitlebar | WndFminimizable | WndFmaximizable,
         base | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint},
        {WndFnoborder, base | Qt::FramelessWindowHint},
        {WndFnoborder | WndFresizable, base},
        {WndFnoborder | WndFtitlebar, base | Qt::WindowTitleHint},
    };
    for (const Row &r : rows)
        EXPECT_EQ(PMFrameFlags(r.flags, false), r.qt) << std::hex << r.flags;
    EXPECT_EQ(PMFrameFlags(WndFtitlebar, true), Qt::Widget);
}

}  // namespace
