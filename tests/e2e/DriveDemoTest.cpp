// DriveDemoTest.cpp: the demo's front window, driven as a user drives it.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <utility>

#include "TestSupport.h"
#include "TolmoDriver.h"

namespace {

// GoogleTest makes a new fixture object for each test, so each one starts with its own driver and
// front window.
class DriveDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Empties the error list first, so that the checks ending the tests see only errors raised
        // from here on.
        TestClearErrors();
        ASSERT_TRUE(drv.start()) << drv.error();
        base = drv.waitWindow("DemoBase");
        ASSERT_NE(base, HandleTnone) << drv.error();
    }
    TolmoDriver drv;
    HandleType base = HandleTnone;
};

TEST_F(DriveDemo, InvertTypedNumberShowsItsInverse)
{
    QWidget *entry = drv.control(base, "InvertEnt");
    QWidget *result = drv.control(base, "ValueEnt");
    ASSERT_TRUE(entry && result);

    // The click comes before the typing to put the keyboard focus in the entry field.
    ASSERT_TRUE(drv.clickControl(entry));
    ASSERT_TRUE(drv.type("8"));
    EXPECT_EQ(TolmoDriver::text(entry), "8");
    ASSERT_TRUE(drv.clickItem(base, "InvertBtn")) << drv.error();
    // Polls for up to 5 seconds instead of reading the field at once. On a timeout the message
    // shows the text that was there.
    ASSERT_TRUE(drv.runUntil([&] { return TolmoDriver::text(result) == "0.125"; }, std::chrono::seconds(5)))
        << TolmoDriver::text(result);
    EXPECT_EQ(drv.guiText("InvertArg$"), "8");
    // 1/8 is exact in binary floating point, so no rounding enters the comparison.
    EXPECT_DOUBLE_EQ(drv.guiDouble("InvertResult!"), 0.125);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

TEST_F(DriveDemo, DemoMenuOpensTheEyesAndColourWindows)
{
    for (const auto &[item, name] : {std::pair{"EyesMbtn", "EyesDemo"}, std::pair{"ColorMbtn", "ColorDemo"}}) {
        // The window must be absent beforehand, otherwise finding it later would not prove that
        // the menu opened it.
        EXPECT_EQ(drv.window(name), HandleTnone);
        ASSERT_TRUE(drv.chooseMenu(base, item)) << drv.error();
        EXPECT_NE(drv.waitWindow(name, std::chrono::seconds(5)), HandleTnone) << name;
    }
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

TEST_F(DriveDemo, ResourceEditorShowsTheEditorsWindowsAndExitEndsTheProgram)
{
    // Loaded behind the front window, and hidden until asked for.
    ASSERT_NE(drv.window("_dialogEditorWin"), HandleTnone);
    // A hidden window still has a handle, so window() finding it says nothing about visibility;
    // shown() is asked separately.
    EXPECT_FALSE(drv.shown(drv.window("_dialogEditorWin")));
    ASSERT_TRUE(drv.chooseMenu(base, "EditorMbtn")) << drv.error();
    EXPECT_NE(drv.waitWindow("_dialogEditorWin", std::chrono::seconds(5)), HandleTnone) << drv.error();
    EXPECT_NE(drv.waitWindow("_editToolboxWnd", std::chrono::seconds(5)), HandleTnone) << drv.error();

    // Exit is chosen while the editor's windows are still open, so the program has to end with
    // them up.
    ASSERT_TRUE(drv.chooseMenu(base, "ExitMbtn")) << drv.error();
    EXPECT_TRUE(drv.runUntil([&] { return drv.window("DemoBase") == HandleTnone; }, std::chrono::seconds(5)));
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

TEST_F(DriveDemo, TheTitleBarsCloseButtonClosesTheDemosWindows)
{
    for (const auto &[item, name] : {std::pair{"EyesMbtn", "EyesDemo"}, std::pair{"ColorMbtn", "ColorDemo"},
                                     std::pair{"MonitorMbtn", "SnoopMonitor"}}) {
        // Each window is opened from the front window's menu, which is why the front window is
        // closed last.
        ASSERT_TRUE(drv.chooseMenu(base, item)) << drv.error();
        const HandleType window = drv.waitWindow(name, std::chrono::seconds(5));
        ASSERT_NE(window, HandleTnone) << name;
        ASSERT_TRUE(drv.closeFrame(window));
        EXPECT_TRUE(drv.runUntil([&] { return drv.window(name) == HandleTnone; }, std::chrono::seconds(5))) << name;
    }
    // The front window's ends the program: the window goes, and with it the loop.
    ASSERT_TRUE(drv.closeFrame(base));
    EXPECT_TRUE(drv.runUntil([&] { return drv.window("DemoBase") == HandleTnone; }, std::chrono::seconds(5)));
    EXPECT_TRUE(TestErrors().empty()) << TestErrors().front().text;
}

}  // namespace
