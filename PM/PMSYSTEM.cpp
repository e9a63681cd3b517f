// PMSYSTEM.cpp: the system colours, the screen metrics and the window system's version,
// as the system properties read them.
//
// The platform's system colours come from the application's palette: window background
// Base, dialog background Window, window text Text, window frame Dark, button middle
// Button, scroll bar Mid, static text WindowText, menu text and background the menu
// palette's WindowText and Window.
#include <QtCore/QLibraryInfo>
#include <QtCore/QVersionNumber>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

#include <cstdio>

#include "MEMPRO.h"
#include "PMINT.h"

namespace {

enum class Source { Palette, MenuPalette, Black };

struct ColorRow {
    PropType code;
    Source source;
    QPalette::ColorRole role;
};

constexpr ColorRow kColors[] = {
    {SysPropTwindowbkg, Source::Palette, QPalette::Base},
    {static_cast<PropType>(222), Source::Palette, QPalette::Window},  // dialog background
    {SysPropTlistboxbkg, Source::Palette, QPalette::Base},
    {SysPropTentryfieldbkg, Source::Palette, QPalette::Base},
    {SysPropTcheckboxbkg, Source::Palette, QPalette::Base},
    {SysPropTradiobuttonbkg, Source::Palette, QPalette::Base},
    {SysPropTstaticbkg, Source::Palette, QPalette::Base},
    {SysPropTcomboboxbkg, Source::Palette, QPalette::Base},
    {SysPropTlistboxfrg, Source::Palette, QPalette::Text},
    {SysPropTentryfieldfrg, Source::Palette, QPalette::Text},
    {SysPropTcheckboxfrg, Source::Palette, QPalette::Text},
    {SysPropTradiobuttonfrg, Source::Palette, QPalette::Text},
    {SysPropTcomboboxfrg, Source::Palette, QPalette::Text},
    {SysPropTlistboxbrdr, Source::Palette, QPalette::Dark},
    {SysPropTentryfieldbrdr, Source::Palette, QPalette::Dark},
    {SysPropTscrollbarbrdr, Source::Palette, QPalette::Dark},
    {SysPropTstaticbrdr, Source::Palette, QPalette::Dark},
    {SysPropTcomboboxbrdr, Source::Palette, QPalette::Dark},
    {SysPropTmenubrdr, Source::Palette, QPalette::Dark},
    {SysPropTpushbuttonfrg, Source::Black, QPalette::NoRole},
    {SysPropTpushbuttonbkg, Source::Palette, QPalette::Button},
    {SysPropTscrollbarfrg, Source::Palette, QPalette::Button},
    {SysPropTscrollbarbkg, Source::Palette, QPalette::Mid},
    {SysPropTstaticfrg, Source::Palette, QPalette::WindowText},
    {SysPropTmenufrg, Source::MenuPalette, QPalette::WindowText},
    {SysPropTmenubkg, Source::MenuPalette, QPalette::Window},
};

LONG rgbOf(const QColor &color) { return static_cast<LONG>(color.rgb() & 0xFFFFFF); }

// Room for "PM %d.%d", as the platform gives it out.
constexpr std::size_t kWindowManagerBytes = 20;

}  // namespace

RtnStatus GuiQuerySystemColor(PropType code, LONG *rgb)
{
    if (!rgb)
        return RtnError;
    *rgb = 0;
    for (const ColorRow &row : kColors) {
        if (row.code != code)
            continue;
        switch (row.source) {
        case Source::Black: return RtnOk;
        case Source::Palette: *rgb = rgbOf(QApplication::palette().color(row.role)); return RtnOk;
        case Source::MenuPalette: *rgb = rgbOf(QApplication::palette("QMenu").color(row.role)); return RtnOk;
        }
    }
    return RtnError;
}

RtnStatus GuiQuerySystemMetrics(PropType code, LONG *value)
{
    if (!value)
        return RtnError;
    *value = 0;
    switch (code) {
    case SysPropTscreenxpix: *value = PMAttr.screenWidth; return RtnOk;
    case SysPropTscreenypix: *value = PMAttr.screenHeight; return RtnOk;
    case SysPropTscreencolors:
        *value = PMAttr.colorBits >= 32 || PMAttr.colorBits < 0 ? 0 : LONG{1} << PMAttr.colorBits;
        return RtnOk;
    default: return RtnError;
    }
}

RtnStatus GuiQueryWindowManager(String *text)
{
    if (!text)
        return RtnError;
    const QVersionNumber version = QLibraryInfo::version();
    *text = static_cast<String>(MemMalloc(kWindowManagerBytes));
    std::snprintf(*text, kWindowManagerBytes, "PM %d.%d", version.majorVersion(), version.minorVersion());
    return RtnOk;
}
