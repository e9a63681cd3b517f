// REDCOLOR.cpp: the colour dialog's C functions, its palette and the button callback of
// its drawing window.
//
// The resources draw the cells (statics whose background is bound to "_defColor%(q)" and
// to the base colours, placed over the cells of REdColorCellTable) and the scroll bars;
// the host side only moves values between GUI variables. No state of its own.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "ACTPRO.h"
#include "GUIPRO.h"
#include "REDWND.h"
#include "RED_LOC.h"
#include "VARPRO.h"

const LONG REdDefColorTable[REdColorBases * REdColorShades] = {
    0xFF80CB, 0xFF55BA, 0xFF2AA8, 0xFF0096, 0xD5007C, 0xAA0063, 0x7F004A,
    0xFF80AE, 0xFF5592, 0xFF2A76, 0xFF005A, 0xD5004A, 0xAA003B, 0x7F002C,
    0xFF8080, 0xFF5555, 0xFF2A2A, 0xFF0000, 0xD50000, 0xAA0000, 0x7F0000,
    0xFFA680, 0xFF8855, 0xFF6A2A, 0xFF4B00, 0xD53E00, 0xAA3100, 0x7F2500,
    0xFFC480, 0xFFB055, 0xFF9C2A, 0xFF8700, 0xD57000, 0xAA5900, 0x7F4200,
    0xFFDA80, 0xFFCE55, 0xFFC12A, 0xFFB400, 0xD59500, 0xAA7700, 0x7F5900,
    0xFFE980, 0xFFE255, 0xFFDA2A, 0xFFD200, 0xD5AE00, 0xAA8B00, 0x7F6800,
    0xFFFF80, 0xFFFF55, 0xFFFF2A, 0xFFFF00, 0xD5D500, 0xAAAA00, 0x7F7F00,
    0xF1FF80, 0xECFF55, 0xE7FF2A, 0xE1FF00, 0xBBD500, 0x95AA00, 0x6F7F00,
    0xE2FF80, 0xD8FF55, 0xCEFF2A, 0xC3FF00, 0xA2D500, 0x81AA00, 0x607F00,
    0xCBFF80, 0xBAFF55, 0xA8FF2A, 0x96FF00, 0x7CD500, 0x63AA00, 0x4A7F00,
    0xAEFF80, 0x92FF55, 0x76FF2A, 0x5AFF00, 0x4AD500, 0x3BAA00, 0x2C7F00,
    0x80FF80, 0x55FF55, 0x2AFF2A, 0x00FF00, 0x00D500, 0x00AA00, 0x007F00,
    0x80FFA6, 0x55FF88, 0x2AFF6A, 0x00FF4B, 0x00D53E, 0x00AA31, 0x007F25,
    0x80FFC4, 0x55FFB0, 0x2AFF9C, 0x00FF87, 0x00D570, 0x00AA59, 0x007F42,
    0x80FFDA, 0x55FFCE, 0x2AFFC1, 0x00FFB4, 0x00D595, 0x00AA77, 0x007F59,
    0x80FFE9, 0x55FFE2, 0x2AFFDA, 0x00FFD2, 0x00D5AE, 0x00AA8B, 0x007F68,
    0x80FFFF, 0x55FFFF, 0x2AFFFF, 0x00FFFF, 0x00D5D5, 0x00AAAA, 0x007F7F,
    0x80F1FF, 0x55ECFF, 0x2AE7FF, 0x00E1FF, 0x00BBD5, 0x0095AA, 0x006F7F,
    0x80E2FF, 0x55D8FF, 0x2ACEFF, 0x00C3FF, 0x00A2D5, 0x0081AA, 0x00607F,
    0x80CBFF, 0x55BAFF, 0x2AA8FF, 0x0096FF, 0x007CD5, 0x0063AA, 0x004A7F,
    0x80AEFF, 0x5592FF, 0x2A76FF, 0x005AFF, 0x004AD5, 0x003BAA, 0x002C7F,
    0x8080FF, 0x5555FF, 0x2A2AFF, 0x0000FF, 0x0000D5, 0x0000AA, 0x00007F,
    0xA680FF, 0x8855FF, 0x6A2AFF, 0x4B00FF, 0x3E00D5, 0x3100AA, 0x25007F,
    0xC480FF, 0xB055FF, 0x9C2AFF, 0x8700FF, 0x7000D5, 0x5900AA, 0x42007F,
    0xDA80FF, 0xCE55FF, 0xC12AFF, 0xB400FF, 0x9500D5, 0x7700AA, 0x59007F,
    0xE980FF, 0xE255FF, 0xDA2AFF, 0xD200FF, 0xAE00D5, 0x8B00AA, 0x68007F,
    0xFF80FF, 0xFF55FF, 0xFF2AFF, 0xFF00FF, 0xD500D5, 0xAA00AA, 0x7F007F,
    0xFF80F1, 0xFF55EC, 0xFF2AE7, 0xFF00E1, 0xD500BB, 0xAA0095, 0x7F006F,
    0xFF80E2, 0xFF55D8, 0xFF2ACE, 0xFF00C3, 0xD500A2, 0xAA0081, 0x7F0060,
    0xFFFFFF, 0xFBFBFB, 0xF7F7F7, 0xF3F3F3, 0xEFEFEF, 0xEBEBEB, 0xE7E7E7,
    0xE3E3E3, 0xDFDFDF, 0xDBDBDB, 0xD7D7D7, 0xD3D3D3, 0xCFCFCF, 0xCCCCCC,
    0xC7C7C7, 0xC3C3C3, 0xC0C0C0, 0xBBBBBB, 0xB7B7B7, 0xB3B3B3, 0xAFAFAF,
    0xABABAB, 0xA7A7A7, 0xA3A3A3, 0xA0A0A0, 0x9D9D9D, 0x9A9A9A, 0x979797,
    0x949494, 0x919191, 0x8E8E8E, 0x8B8B8B, 0x888888, 0x858585, 0x828282,
    0x808080, 0x7C7C7C, 0x797979, 0x767676, 0x737373, 0x707070, 0x6D6D6D,
    0x6A6A6A, 0x676767, 0x646464, 0x606060, 0x5C5C5C, 0x585858, 0x545454,
    0x505050, 0x4C4C4C, 0x484848, 0x444444, 0x404040, 0x3C3C3C, 0x383838,
    0x343434, 0x303030, 0x2C2C2C, 0x282828, 0x242424, 0x202020, 0x1C1C1C,
    0x181818, 0x141414, 0x101010, 0x0C0C0C, 0x080808, 0x040404, 0x000000,
};

const LONG REdBaseColorTable[REdColorBases] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                               0x0000FF, 0xFF00FF, 0xFFFFFF, 0x000000};

namespace {

constexpr REDCOLORCELL base(const char *name, LONG k) { return {name, 221 + 12 * k, 23, 232 + 12 * k, 32}; }
constexpr REDCOLORCELL shade(const char *name, LONG q)
{
    return {name, 219 + 20 * (q / 7), 100 - 11 * (q % 7), 238 + 20 * (q / 7), 110 - 11 * (q % 7)};
}

}  // namespace

const REDCOLORCELL REdColorCellTable[REdColorCells] = {
    base("_baseRed", 0),   base("_baseYellow", 1),  base("_baseGreen", 2), base("_baseCyan", 3),
    base("_baseBlue", 4),  base("_baseMagenta", 5), base("_baseWhite", 6), base("_baseBlack", 7),
    shade("_0", 0),   shade("_1", 1),   shade("_2", 2),   shade("_3", 3),   shade("_4", 4),   shade("_5", 5),
    shade("_6", 6),   shade("_7", 7),   shade("_8", 8),   shade("_9", 9),   shade("_10", 10), shade("_11", 11),
    shade("_12", 12), shade("_13", 13), shade("_14", 14), shade("_15", 15), shade("_16", 16), shade("_17", 17),
    shade("_18", 18), shade("_19", 19), shade("_20", 20), shade("_21", 21), shade("_22", 22), shade("_23", 23),
    shade("_24", 24), shade("_25", 25), shade("_26", 26), shade("_27", 27), shade("_28", 28), shade("_29", 29),
    shade("_30", 30), shade("_31", 31), shade("_32", 32), shade("_33", 33), shade("_34", 34),
};

namespace {

constexpr const char *RedVariable = "_rgbRed%";
constexpr const char *GreenVariable = "_rgbGreen%";
constexpr const char *BlueVariable = "_rgbBlue%";
constexpr const char *ColorGroup = "_colorGrp";
constexpr const char *SetScrollsMessage = "setScrolls";
constexpr LONG ButtonOneUp = 4;
constexpr LONG WorldWidth = 325;
constexpr LONG WorldHeight = 139;

// A whole decimal text (blanks around it allowed) as a 64-bit number; false otherwise.
bool readNumber(const char *text, long long *value)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (!*text)
        return false;
    char *end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (errno != 0 || end == text || *end != '\0')
        return false;
    *value = v;
    return true;
}

void putLong(const char *name, LONG value) { (void)VarModifyGuiVariable(name, nullptr, DataTlong, &value); }

LONG getLong(const char *name)
{
    LONG value = 0;
    if (VarRetrieveGuiVariable(name, nullptr, DataTlong, &value, 0) != RtnOk)
        return 0;
    return value;
}

std::string shadeName(int q) { return "_defColor%(" + std::to_string(q) + ")"; }

LONG clampComponent(long long v) { return static_cast<LONG>(v < 0 ? 0 : v > 255 ? 255 : v); }

// The system property of each colour (foreground, background, border) of a control kind;
// 0 for none.
struct SysColorRow {
    LONG kind;
    SHORT codes[3];
};
constexpr SysColorRow SysColorRows[] = {
    {0, {SysPropTlistboxfrg, SysPropTlistboxbkg, SysPropTlistboxbrdr}},
    {2, {SysPropTpushbuttonfrg, SysPropTpushbuttonbkg, 0}},
    {3, {SysPropTstaticfrg, SysPropTstaticbkg, SysPropTstaticbrdr}},
    {4, {SysPropTentryfieldfrg, SysPropTentryfieldbkg, SysPropTentryfieldbrdr}},
    {5, {SysPropTcheckboxfrg, SysPropTcheckboxbkg, 0}},
    {6, {SysPropTradiobuttonfrg, SysPropTradiobuttonbkg, 0}},
    {7, {SysPropTscrollbarfrg, SysPropTscrollbarbkg, SysPropTscrollbarbrdr}},
    {9, {SysPropTcomboboxfrg, SysPropTcomboboxbkg, SysPropTcomboboxbrdr}},
};

}  // namespace

int REdColorCellAt(LONG x, LONG y)
{
    for (int c = 0; c < REdColorCells; ++c) {
        const REDCOLORCELL &cell = REdColorCellTable[c];
        if (x >= cell.xLeft && x <= cell.xRight && y >= cell.yBottom && y <= cell.yTop)
            return c;
    }
    return -1;
}

void makeRGBFromColor(const char *rv, const char *gv, const char *bv, LONG c)
{
    putLong(rv, (c >> 16) & 0xFF);
    putLong(gv, (c >> 8) & 0xFF);
    putLong(bv, c & 0xFF);
}

void setDefColors(LONG k)
{
    if (k < 0 || k >= REdColorBases)
        k = 0;
    for (int q = 0; q < REdColorShades; ++q)
        putLong(shadeName(q).c_str(), REdDefColorTable[k * REdColorShades + q]);
    makeRGBFromColor(RedVariable, GreenVariable, BlueVariable, REdBaseColorTable[k]);
}

LONG REdColorWinButtonCallBack(HandleType window, ULONG, LONG event, LONG x, LONG y)
{
    if (event != ButtonOneUp)
        return 0;
    if (getLong("_redScrlDisabled%") && getLong("_greenScrlDisabled%") && getLong("_blueScrlDisabled%"))
        return 0;
    const int cell = REdColorCellAt(x, y);
    if (cell < 0)
        return 0;
    if (cell < REdColorBases) {
        setDefColors(cell);
        ActSendMessage(nullptr, HandleTself, nullptr, window, SysClassTdialogitem, DlgItmClassTgroup, nullptr,
                       ColorGroup, HandleTnone, SysMsgTrefresh, nullptr, nullptr);
    } else {
        makeRGBFromColor(RedVariable, GreenVariable, BlueVariable, getLong(shadeName(cell - REdColorBases).c_str()));
    }
    ActSendMessage(nullptr, HandleTself, nullptr, window, SysClassTwindow, SubClassTnone, nullptr, nullptr,
                   HandleTnone, SysMsgTnone, SetScrollsMessage, nullptr);
    return 0;
}

void *REdInitColorWin(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    const HandleType window = REdArgHandle(args);
    if (window <= 0 ||
        GuiRegisterCallbacks(window, nullptr, nullptr, nullptr, REdColorWinButtonCallBack, nullptr, nullptr) != RtnOk)
        return nullptr;
    const GUIRECTREC world{0, 0, WorldWidth, WorldHeight};
    GuiSetWorld(window, &world);
    setDefColors(0);
    return nullptr;
}

void *REdSetDefColors(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    long long k = 0;
    // Text that is no number picks base 0, as any base out of range does.
    if (!readNumber(args[0], &k) || k < 0 || k >= REdColorBases)
        k = 0;
    setDefColors(static_cast<LONG>(k));
    return nullptr;
}

void *REdMakeRGBFromColor(ArgsList args)
{
    long long color = 0;
    if (!REdArgsExactly(args, 4) || !readNumber(args[3], &color))
        return nullptr;
    makeRGBFromColor(args[0], args[1], args[2], static_cast<LONG>(color & 0xFFFFFF));
    return nullptr;
}

// Each component is kept within 0-255: a sum out of range would come out as -1 or -2,
// which colour fields read as "unchanged" and "system default".
void *REdMakeColorFromRGB(ArgsList args)
{
    long long r = 0, g = 0, b = 0;
    if (!REdArgsExactly(args, 4) || !readNumber(args[1], &r) || !readNumber(args[2], &g) || !readNumber(args[3], &b))
        return nullptr;
    putLong(args[0], (clampComponent(r) << 16) + clampComponent(g) * 256 + clampComponent(b));
    return nullptr;
}

void *REdGetSysColors(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return nullptr;
    const LONG t = getLong("_typeIdx%");
    const std::string object = args[0] ? args[0] : "";
    SHORT code = 0;
    if (object == "window") {
        code = SysPropTwindowbkg;
    } else if (object == "menu") {
        if (t >= 0 && t <= 2)
            code = static_cast<SHORT>(SysPropTmenufrg + t);
    } else {
        long long kind = -1;
        if (!readNumber(args[1], &kind))
            kind = -1;
        for (const SysColorRow &row : SysColorRows)
            if (row.kind == kind && t >= 0 && t <= 2)
                code = row.codes[t];
    }
    LONG color = 0;
    if (code == 0 || VarRetrievePropertyVariable(nullptr, nullptr, static_cast<PropType>(code), 0, nullptr, DataTlong,
                                                 &color, 0) != RtnOk)
        color = 0;
    redPutLong("_btnColor%(" + std::to_string(t) + ")", color);
    return nullptr;
}
