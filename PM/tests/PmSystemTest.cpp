// PmSystemTest.cpp: system colours, screen metrics and the window system's version.
#include <QtWidgets/QApplication>

#include "MEMPRO.h"
#include "PmFixture.h"

namespace {

using SystemTest = PmFixture;

// Asks the layer for system colours and screen metrics by property code and compares the answers
// with Qt's palette and with PMAttr. Colours are compared as 0xRRGGBB, with the alpha byte of Qt's
// value masked off. Both queries return a status and write through a pointer, and a code of the
// wrong kind is refused with the output set to 0.
LONG rgb(QPalette::ColorRole role, const char *widget = nullptr)
{
    return static_cast<LONG>(QApplication::palette(widget).color(role).rgb() & 0xFFFFFF);
}

TEST_F(SystemTest, SystemColoursComeFromThePalette)
{
    struct Row {
        PropType code;
        LONG expected;
    } rows[] = {
        {SysPropTwindowbkg, rgb(QPalette::Base)},
        {static_cast<PropType>(222), rgb(QPalette::Window)},
        {SysPropTcomboboxbkg, rgb(QPalette::Base)},
        {SysPropTlistboxfrg, rgb(QPalette::Text)},
        {SysPropTmenubrdr, rgb(QPalette::Dark)},
        {SysPropTpushbuttonfrg, 0},
        {SysPropTpushbuttonbkg, rgb(QPalette::Button)},
        {SysPropTscrollbarfrg, rgb(QPalette::Button)},
        {SysPropTscrollbarbkg, rgb(QPalette::Mid)},
        {SysPropTstaticfrg, rgb(QPalette::WindowText)},
        {SysPropTmenufrg, rgb(QPalette::WindowText, "QMenu")},
        {SysPropTmenubkg, rgb(QPalette::Window, "QMenu")},
    };
    for (const Row &r : rows) {
        // No colour is negative, so an output the call did not write shows up.
        LONG value = -5;
        EXPECT_EQ(GuiQuerySystemColor(r.code, &value), RtnOk) << r.code;
        EXPECT_EQ(value, r.expected) << r.code;
    }
    LONG value = -5;
    // Screen and date properties are no colours, and neither is 228.
    for (PropType code : {SysPropTscreenxpix, static_cast<PropType>(228), SysPropTdate}) {
        EXPECT_EQ(GuiQuerySystemColor(code, &value), RtnError);
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(GuiQuerySystemColor(SysPropTwindowbkg, nullptr), RtnError);
}

TEST_F(SystemTest, ScreenMetricsAndTheWindowSystem)
{
    LONG value = 0;
    EXPECT_EQ(GuiQuerySystemMetrics(SysPropTscreenxpix, &value), RtnOk);
    EXPECT_EQ(value, PMAttr.screenWidth);
    EXPECT_EQ(GuiQuerySystemMetrics(SysPropTscreenypix, &value), RtnOk);
    EXPECT_EQ(value, PMAttr.screenHeight);
    // The count is 2 to the power of the bits, so 8 gives 256 and 24 gives 16777216; 32 bits are
    // reported as 0.
    for (auto [bits, colours] : {std::pair{8, 256}, {16, 65536}, {24, 16777216}, {32, 0}}) {
        PMAttr.colorBits = bits;
        EXPECT_EQ(GuiQuerySystemMetrics(SysPropTscreencolors, &value), RtnOk);
        EXPECT_EQ(value, colours) << bits;
    }
    EXPECT_EQ(GuiQuerySystemMetrics(SysPropTwindowbkg, &value), RtnError);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GuiQuerySystemMetrics(SysPropTscreenxpix, nullptr), RtnError);

    String text = nullptr;
    ASSERT_EQ(GuiQueryWindowManager(&text), RtnOk);
    EXPECT_EQ(std::string(text), "PM " + std::to_string(QT_VERSION_MAJOR) + "." + std::to_string(QT_VERSION_MINOR));
    // The text belongs to the caller and is released with MemFree.
    MemFree(text);
    EXPECT_EQ(GuiQueryWindowManager(nullptr), RtnError);
}

}  // namespace
