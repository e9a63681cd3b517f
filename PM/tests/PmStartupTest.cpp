// PmStartupTest.cpp: the layer's start and stop in a program without a QApplication of
// its own, and the program name.
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "PMINT.h"

namespace {

// Starts and stops the layer in a process that has no QApplication, and checks how the program
// name is cut from a path. The start-up tests expect qApp to be null when they begin and leave it
// null, so a GuiInitialize that succeeds must be paired with GuiTerminate. The platform is chosen
// through environment variables, which belong to the whole process.
TEST(ProgramName, FileNameWithoutDirectoryAndExtension)
{
    // Only the last dot of the file name counts: "./a.b.c" gives "a.b", and the dot in
    // "/opt/app.v2/demo" belongs to a directory and cuts nothing.
    struct Row {
        const char *path, *name;
    } rows[] = {
        {"/usr/bin/tolmodemo", "tolmodemo"}, {"/opt/demo.v2/run.bin", "run"}, {"/opt/app.v2/demo", "demo"},
        {"demo.exe", "demo"},                {"demo", "demo"},                {"./a.b.c", "a.b"},
        {"", ""},                            {"/dir/", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(PMProgramName(r.path), r.name) << r.path;
}

TEST(Startup, MakesAndEndsItsOwnApplication)
{
    ASSERT_EQ(qApp, nullptr);
    ASSERT_EQ(GuiInitialize(), RtnOk);
    ASSERT_NE(qApp, nullptr);
    EXPECT_EQ(GuiInitialize(), RtnError);  // once only
    EXPECT_GT(PMAttr.screenWidth, 0);
    EXPECT_GT(PMAttr.screenHeight, 0);
    EXPECT_GT(PMAttr.charWidth, 0);
    EXPECT_GT(PMAttr.charHeight, PMAttr.charWidth);
    EXPECT_GT(PMAttr.colorBits, 0);
    EXPECT_EQ(PMAttr.mouseButtons, 2);
    // Taken from the executable, so the test program has to be built under this name.
    EXPECT_EQ(PMAttr.programName, "pm_startup_tests");
    EXPECT_EQ(PMAttr.helpFile, "pm_startup_tests.hlp");
    EXPECT_EQ(PMAttr.helpLibrary, PMAttr.helpFile);
    // Slot 0 exists from the start with a callback record of its own; windows use handles from 1.
    ASSERT_EQ(PMWnd.size(), 1u);
    EXPECT_NE(PMWnd[0].user, nullptr);

    WNDREC window{};
    window.sysClass = SysClassTwindow;
    window.handle = 1;
    window.cx = 100;
    window.cy = 50;
    ASSERT_EQ(GuiCreateWindow(&window, nullptr, nullptr), RtnOk);
    ASSERT_EQ(GuiInitiateTimer("T", 1000), RtnOk);
    const PmHandle client = window.system;
    ASSERT_NE(PMHandleObject(client), nullptr);

    // Shut-down removes what is left: windows, timers and the application.
    EXPECT_EQ(GuiTerminate(), RtnOk);
    EXPECT_EQ(qApp, nullptr);
    EXPECT_EQ(PMHandleCount(), 0u);
    EXPECT_TRUE(PMWnd.empty());
    EXPECT_TRUE(PMAttr.timers.empty());
    // Stopping a layer that is already stopped succeeds.
    EXPECT_EQ(GuiTerminate(), RtnOk);

    // And starts again.
    ASSERT_EQ(GuiInitialize(), RtnOk);
    EXPECT_EQ(GuiTerminate(), RtnOk);
}

// Qt aborts the process when its platform cannot start; the layer finds out first.
TEST(Startup, RefusesAPlatformThatCannotStart)
{
    ASSERT_EQ(qApp, nullptr);
    // Copied, because later setenv calls may invalidate the text getenv returned.
    const std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    const char *display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    struct Row {
        const char *platform;
        const char *display;  // null: unset
        bool starts;
    } rows[] = {
        {"nosuchplatform", nullptr, false},
        {"xcb", nullptr, false},
        {"xcb", ":5987", false},            // no server there
        {"xcb", "127.0.0.1:5987", false},   // nor over TCP
        {"xcb", "garbage", false},
        {"wayland", nullptr, false},
        {"nosuchplatform;offscreen", nullptr, true},  // Qt falls back along the list
        {"offscreen:fontengine=freetype", nullptr, true},
    };
    for (const Row &r : rows) {
        setenv("QT_QPA_PLATFORM", r.platform, 1);
        if (r.display)
            setenv("DISPLAY", r.display, 1);
        else
            unsetenv("DISPLAY");
        // Names a compositor that does not exist, so the wayland row cannot connect to a real
        // session.
        setenv("WAYLAND_DISPLAY", "tolmo-no-such-compositor", 1);
        EXPECT_EQ(GuiInitialize(), r.starts ? RtnOk : RtnError) << r.platform << " " << (r.display ? r.display : "");
        EXPECT_EQ(qApp != nullptr, r.starts) << r.platform;
        // Runs after refused starts too, so the next row begins without an application.
        GuiTerminate();
    }
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    if (display)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace

int main(int argc, char **argv)
{
    // The last argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
