// DemoColorEyesTest.cpp: the colour picker's and the eyes' C functions and callbacks,
// against the recording presentation layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ACTPRO.h"
#include "DEMOCOLR.h"
#include "DEMOEYES.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "TOLMODEMO.h"
#include "VARPRO.h"

namespace {

// Checks the colour picker and the eyes by calling their C functions and callbacks directly, then
// reading back variables, the eyes' state and the drawing calls that the fake layer recorded.
// Arguments go in as string lists owned by a small holder, which frees them when it leaves scope.
// The fixture starts memory, variables and actions afresh for each test and resets the fake layer
// and the eyes' shared state, so no test inherits another's zoom, blink or move count. Where a
// test clears the recorded calls halfway, the expectations after it count from that point.
class Args {
public:
    explicit Args(std::initializer_list<const char *> texts)
    {
        list_ = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
        for (const char *t : texts) {
            // The list gets its own copy of each text, because the destructor frees the strings
            // along with the list and literals must not be freed.
            String copy = MemStrDup(t);
            MemListInsert(&list_, MemListMaxEntries, &copy);
        }
    }
    ~Args() { MemListFreeFree(list_); }
    // A copied holder would free the same list a second time, so copying is ruled out.
    Args(const Args &) = delete;
    Args &operator=(const Args &) = delete;
    ArgsList get() const { return list_; }

private:
    ArgsList list_ = nullptr;
};

// A variable that cannot be read comes back as -12345, a value no test expects, so a missing
// variable fails the comparison instead of passing as 0.
LONG longVar(const std::string &name)
{
    LONG value = -12345;
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTlong, &value, 0) != RtnOk)
        return -12345;
    return value;
}
void setLong(const char *name, LONG value) { VarModifyGuiVariable(name, nullptr, DataTlong, &value); }
// Red, green and blue in that order, so one comparison covers the three component variables.
std::vector<LONG> rgb() { return {longVar("rgbRed%"), longVar("rgbGreen%"), longVar("rgbBlue%")}; }
// Name of one element of the shade array, for example defColor%(9) for n = 9.
std::string shade(int n) { return "defColor%(" + std::to_string(n) + ")"; }

class DemoWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Memory comes first because the argument lists and the other two modules rest on it;
        // TearDown stops the three in the reverse order.
        ASSERT_EQ(MemInitialize(), RtnOk);
        ASSERT_EQ(VarInitialize(), RtnOk);
        ASSERT_EQ(ActInitialize(), RtnOk);
        GuiFakeReset();
        DemoEyesReset();
    }
    void TearDown() override
    {
        ActTerminate();
        VarTerminate();
        MemTerminate();
    }
};

// ---- Colour picker ---------------------------------------------------------------------------

TEST_F(DemoWindowsTest, RegistersTheDemosFunctionsWithoutResult)
{
    ASSERT_EQ(RegColorCFuncs(), RtnOk);
    ASSERT_EQ(RegEyeBallCFuncs(), RtnOk);
    struct Row {
        const char *name;
        RegCFunc function;
    } rows[] = {{"InitColorWin", RegInitColorWin},
                {"SetDefColors", RegSetDefColors},
                {"MakeRGBFromColor", RegMakeRGBFromColor},
                {"MakeColorFromRGB", RegMakeColorFromRGB},
                {"EyeBallRegisterCallbacks", EyeBallRegisterCallbacks},
                {"ZoomFunc", ZoomFunc}};
    for (const Row &row : rows) {
        RegCFunc found = nullptr;
        // Preset to a type the demos do not register, so finding DataTnone below proves that the
        // lookup wrote it.
        DataType type = DataTstring;
        ASSERT_EQ(ActLookUpCFunction(row.name, &found, &type), RtnOk) << row.name;
        EXPECT_EQ(found, row.function) << row.name;
        EXPECT_EQ(type, DataTnone) << row.name;
    }
}

TEST_F(DemoWindowsTest, CellsIncludeTheirEdgesAndTheFirstHitCounts)
{
    // Cells 0 to 7 are the base colours, each 12 wide from x = 221, so cell 7 covers 305 to 316
    // and 317 misses. Cells 8 to 42 are the 35 shades in five columns of seven, 20 wide from x =
    // 219 and 11 high, counted down from y = 110: (239, 105) is column 1, entry 0, hence 8 + 7 + 0
    // = 15.
    struct Case {
        LONG x, y;
        int cell;
    } cases[] = {
        {221, 23, 0},  {232, 32, 0},  {233, 23, 1},  {305, 32, 7},   {317, 28, -1}, {220, 28, -1},
        {226, 22, -1}, {226, 33, -1}, {219, 100, 8}, {238, 110, 8},  {219, 99, 9},  {219, 34, 14},
        {239, 105, 15}, {318, 34, 42}, {319, 34, -1}, {300, 120, -1}, {0, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DemoColorCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(DemoWindowsTest, SetDefColorsFillsTheShadesAndTheBaseComponents)
{
    Args cyan({"3"});
    RegSetDefColors(cyan.get());
    for (int n = 0; n < DemoColorShades; ++n)
        EXPECT_EQ(longVar(shade(n)), DemoColorPalette[3][n]) << n;
    EXPECT_EQ(longVar(shade(0)), 0x80FFDA);
    EXPECT_EQ(longVar(shade(34)), 0x00607F);
    EXPECT_EQ(rgb(), (std::vector<LONG>{0, 255, 255}));

    // An index past the palette, a negative one and a text that is no number all end at base 0,
    // red, whose pure colour is entry 17, the middle of the 35 shades.
    for (const char *outside : {"9", "-1", "x"}) {
        Args args({outside});
        RegSetDefColors(args.get());
        EXPECT_EQ(longVar(shade(17)), 0xFF0000) << outside;
        EXPECT_EQ(rgb(), (std::vector<LONG>{255, 0, 0})) << outside;
    }

    RegSetDefColors(nullptr);  // no list: nothing
    Args none({});
    RegSetDefColors(none.get());
    EXPECT_EQ(rgb(), (std::vector<LONG>{255, 0, 0}));
}

TEST_F(DemoWindowsTest, ColourAndComponentsConvertBothWays)
{
    Args make({"mix%", "1", "2", "3"});
    RegMakeColorFromRGB(make.get());
    // Red is the high byte: 1 * 65536 + 2 * 256 + 3 = 66051.
    EXPECT_EQ(longVar("mix%"), 66051);

    Args split({"r%", "g%", "b%", "66051"});
    RegMakeRGBFromColor(split.get());
    EXPECT_EQ(longVar("r%"), 1);
    EXPECT_EQ(longVar("g%"), 2);
    EXPECT_EQ(longVar("b%"), 3);

    // Unmasked components carry over into the next byte.
    Args big({"mix%", "0", "1", "256"});
    RegMakeColorFromRGB(big.get());
    // The components are added, not merged bit by bit: 1 * 256 + 256 = 512, where an OR of the two
    // would give 256.
    EXPECT_EQ(longVar("mix%"), 512);

    // Another number of arguments, or text that is no number: nothing.
    Args three({"mix%", "9", "9"});
    Args five({"mix%", "9", "9", "9", "9"});
    Args word({"mix%", "9", "x", "9"});
    for (const Args *args : {&three, &five, &word})
        RegMakeColorFromRGB(args->get());
    EXPECT_EQ(longVar("mix%"), 512);
    Args shortSplit({"r%", "g%", "7"});
    RegMakeRGBFromColor(shortSplit.get());
    EXPECT_EQ(longVar("r%"), 1);
}

TEST_F(DemoWindowsTest, InitColorWinInstallsTheButtonCallbackAndWorld)
{
    Args args({"3"});
    RegInitColorWin(args.get());
    const auto registered = GuiFakeCallsOf("GuiRegisterCallbacks");
    ASSERT_EQ(registered.size(), 1u);
    // The first number is the window and the following ones flag which callbacks were given; here
    // the button callback alone is set.
    EXPECT_EQ(registered[0].numbers, (std::vector<LONG>{3, 0, 0, 0, 1, 0, 0}));
    const auto world = GuiFakeCallsOf("GuiSetWorld");
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].numbers, (std::vector<LONG>{3, 0, 0, 325, 124}));
    EXPECT_EQ(longVar(shade(0)), 0xFF80CB);
    EXPECT_EQ(rgb(), (std::vector<LONG>{255, 0, 0}));

    // Cleared so that the count of 0 below speaks for the two rejected calls alone.
    GuiFakeClearCalls();
    Args bad({"window"});
    RegInitColorWin(bad.get());
    RegInitColorWin(nullptr);
    EXPECT_EQ(GuiFakeCount("GuiRegisterCallbacks"), 0u);
}

TEST_F(DemoWindowsTest, ClicksPickBasesAndShades)
{
    DemoSetDefColors(0);
    // Base green, then its shade at column 1, entry 2 (n = 9).
    EXPECT_EQ(ColorWinButtonCallBack(2, 0, 4, 245, 30), 0);
    EXPECT_EQ(longVar(shade(9)), 0x76FF2A);
    EXPECT_EQ(rgb(), (std::vector<LONG>{0, 255, 0}));
    // Column (245 - 219) / 20 = 1 and entry (110 - 80) / 11 = 2 give n = 7 + 2 = 9. The components
    // then take that shade, 0x76FF2A, split into its bytes.
    ColorWinButtonCallBack(2, 0, 4, 245, 80);
    EXPECT_EQ(rgb(), (std::vector<LONG>{0x76, 0xFF, 0x2A}));

    // Other buttons, other events and clicks between cells change nothing.
    ColorWinButtonCallBack(2, 0, 6, 221, 23);
    ColorWinButtonCallBack(2, 0, 1, 221, 23);
    ColorWinButtonCallBack(2, 0, 4, 10, 10);
    EXPECT_EQ(rgb(), (std::vector<LONG>{0x76, 0xFF, 0x2A}));
    EXPECT_EQ(longVar(shade(9)), 0x76FF2A);

    // All three scroll bars disabled: ignored; two are not enough.
    setLong("redScrlDisabled%", 1);
    setLong("greenScrlDisabled%", 1);
    setLong("blueScrlDisabled%", 1);
    ColorWinButtonCallBack(2, 0, 4, 221, 23);
    EXPECT_EQ(longVar(shade(9)), 0x76FF2A);
    setLong("blueScrlDisabled%", 0);
    ColorWinButtonCallBack(2, 0, 4, 221, 23);
    EXPECT_EQ(longVar(shade(9)), 0xFF2A76);
    EXPECT_EQ(rgb(), (std::vector<LONG>{255, 0, 0}));
}

// ---- Eyes ----------------------------------------------------------------------------------

TEST_F(DemoWindowsTest, EyeballsLookTowardsThePointer)
{
    // The eye is centred at (400, 500), y grows upwards and the eyeball sits 45 from the centre
    // however far the pointer is. Offsets lose their fraction before they are added, so 31.8 gives
    // 431 on the right and 369, not 368, on the left. At a level pointer the angle 1.0 gives 45
    // sin 1.0 = 37.9 and 45 cos 1.0 = 24.3, hence (437, 524).
    struct Case {
        LONG mx, my, x, y;
    } cases[] = {
        {400, 900, 400, 545},  // straight above
        {400, 100, 400, 455},  // straight below
        {800, 900, 431, 531},  // up right: 45 sin 45 deg = 31.8
        {0, 900, 369, 531},    // up left
        {800, 100, 431, 469},  // down right
        {0, 100, 369, 469},    // down left
        {900, 500, 437, 524},  // level right: the fixed angle 1.0
        {0, 500, 437, 524},    // level left: the same
        {500, 600, 431, 531},
    };
    for (const Case &c : cases) {
        const GUIPOINTREC p = DemoEyeballPosition(400, 500, c.mx, c.my);
        EXPECT_EQ(p.x, c.x) << c.mx << "," << c.my;
        EXPECT_EQ(p.y, c.y) << c.mx << "," << c.my;
    }
}

// Ellipses of one radius drawn since the calls were cleared, as (x, y) pairs.
std::vector<std::pair<LONG, LONG>> circles(LONG radius)
{
    std::vector<std::pair<LONG, LONG>> found;
    // The recorded numbers are window, count, centre x and y, then the two radii; six of them
    // means a call that drew a single ellipse.
    for (const auto &call : GuiFakeCallsOf("GuiDrawEllipses"))
        if (call.numbers.size() == 6 && call.numbers[4] == radius)
            found.emplace_back(call.numbers[2], call.numbers[3]);
    return found;
}

TEST_F(DemoWindowsTest, EveryThirdMoveRedrawsTheEyeballs)
{
    GuiFakeSetOutputs("GuiQueryCursorCode", {GuiCursorNamedFirst + 7});
    DemoEyesState().bkgColor = 0x123456;
    EXPECT_EQ(EyeBallMouseCallback(5, 0, 400, 900, 1), GuiCursorNamedFirst + 7);
    EyeBallMouseCallback(5, 0, 400, 900, 1);
    EXPECT_EQ(GuiFakeCount("GuiDrawEllipses"), 0u);
    EyeBallMouseCallback(5, 0, 400, 100, 1);
    EXPECT_EQ(GuiFakeCallsOf("GuiQueryCursorCode").back().texts, (std::vector<std::string>{"Fly"}));

    // Erase both old eyeballs in the background, then draw the new ones in blue.
    EXPECT_EQ(circles(30), (std::vector<std::pair<LONG, LONG>>{{0, 0}, {0, 0}, {400, 455}, {580, 460}}));
    const auto colours = GuiFakeCallsOf("GuiSetColors");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].numbers, (std::vector<LONG>{5, 0x123456, ColorTdefault}));
    EXPECT_EQ(colours[1].numbers, (std::vector<LONG>{5, 0x0000FF, ColorTdefault}));
    EXPECT_EQ(DemoEyesState().cursorPos.y, 100);
    EXPECT_EQ(DemoEyesState().moves, 0);

    GuiFakeClearCalls();
    EyeBallMouseCallback(5, 0, 400, 900, 1);
    EyeBallMouseCallback(5, 0, 400, 900, 1);
    EXPECT_EQ(GuiFakeCount("GuiDrawEllipses"), 0u);
    EyeBallMouseCallback(5, 0, 400, 900, 1);
    // The first pair is where the previous redraw left the eyeballs, which shows that each redraw
    // stores its positions for the next erase.
    EXPECT_EQ(circles(30), (std::vector<std::pair<LONG, LONG>>{{400, 455}, {580, 460}, {400, 545}, {580, 540}}));
}

TEST_F(DemoWindowsTest, ButtonsCloseAndOpenEachEye)
{
    // The button callback's own x and y are 0 here; the eyeball is placed from this stored pointer
    // position.
    DemoEyesState().cursorPos = {400, 900};
    EyeBallButtonCallback(5, 0, 4, 0, 0);
    EXPECT_EQ(DemoEyesState().leftEyeBlink, 1);
    // Cleared with two discs, then only the right eye's outline and eyeball, and the
    // closed left eye's upper half.
    EXPECT_EQ(circles(80), (std::vector<std::pair<LONG, LONG>>{{400, 500}, {600, 500}, {600, 500}}));
    EXPECT_EQ(circles(30), (std::vector<std::pair<LONG, LONG>>{{0, 0}, {580, 540}}));
    const auto pies = GuiFakeCallsOf("GuiDrawPies");
    ASSERT_EQ(pies.size(), 1u);
    // The half disc runs from 0 to 10800, which is 180 degrees at 60 units to the degree.
    EXPECT_EQ(pies[0].numbers, (std::vector<LONG>{5, 1, 400, 500, 80, 80, 0, 10800}));

    // Both closed: no eyeballs at all; the paint still draws the brows.
    EyeBallButtonCallback(5, 0, 6, 0, 0);
    GuiFakeClearCalls();
    EyeBallPaintCallback(5, 0, 0, 1000, 1000);
    EXPECT_TRUE(circles(30).empty());
    EXPECT_EQ(GuiFakeCount("GuiDrawPies"), 2u);
    const auto arcs = GuiFakeCallsOf("GuiDrawArcs");
    ASSERT_EQ(arcs.size(), 1u);
    // One call draws both brows, hence the count of 2, each centred 100 above its eye.
    EXPECT_EQ(arcs[0].numbers,
              (std::vector<LONG>{5, 2, 400, 600, 80, 80, 1800, 9000, 600, 600, 80, 80, 1800, 9000}));

    // Other events change nothing; the same buttons open the eyes again.
    GuiFakeClearCalls();
    EyeBallButtonCallback(5, 0, 1, 0, 0);
    EyeBallButtonCallback(5, 0, 5, 0, 0);
    EXPECT_TRUE(GuiFakeCalls().empty());
    EyeBallButtonCallback(5, 0, 4, 0, 0);
    EyeBallButtonCallback(5, 0, 6, 0, 0);
    EXPECT_EQ(DemoEyesState().leftEyeBlink, 0);
    EXPECT_EQ(DemoEyesState().rightEyeBlink, 0);
}

TEST_F(DemoWindowsTest, ZoomStaysBetweenItsLimits)
{
    GuiFakeSetOutputs("GuiQueryViewport", {0, 0, 1000, 1000});
    // Reads the latest recorded call, so it may be used only after a zoom has set a viewport.
    auto lastViewport = [] { return GuiFakeCallsOf("GuiSetViewport").back().numbers; };
    Args out({"5", "OUT"});
    ZoomFunc(out.get());
    EXPECT_EQ(lastViewport(), (std::vector<LONG>{5, 0, 0, 1000, 1000}));
    EXPECT_DOUBLE_EQ(DemoEyesState().zoom, 1.0);

    Args in({"5", "IN"});
    ZoomFunc(in.get());
    // One step multiplies the zoom by 1.5 and the viewport shrinks about its centre: 1000 / 1.5 =
    // 666.7, so 500 - 333.3 rounds to 167 and 500 + 333.3 to 833.
    EXPECT_EQ(lastViewport(), (std::vector<LONG>{5, 167, 167, 833, 833}));
    // Steps two and three reach 2.25 and 3.375; the fourth is held at that limit. The side is then
    // 1000 / 3.375 = 296.3, which gives 352 to 648.
    for (int i = 0; i < 3; ++i)
        ZoomFunc(in.get());
    EXPECT_DOUBLE_EQ(DemoEyesState().zoom, 3.375);
    EXPECT_EQ(lastViewport(), (std::vector<LONG>{5, 352, 352, 648, 648}));
    const auto invalidated = GuiFakeCallsOf("GuiInvalidateRegion").back().numbers;
    EXPECT_EQ(invalidated, (std::vector<LONG>{5, 352, 352, 648, 648, 0}));

    GuiFakeClearCalls();
    // The direction is compared with its case, so "in" is no direction.
    Args other({"5", "in"});
    Args one({"5"});
    ZoomFunc(other.get());
    ZoomFunc(one.get());
    ZoomFunc(nullptr);
    EXPECT_EQ(GuiFakeCount("GuiSetViewport"), 0u);
}

TEST_F(DemoWindowsTest, EyeBallRegisterCallbacksInstallsThreeCallbacksAndTheWorld)
{
    Args args({"4"});
    EyeBallRegisterCallbacks(args.get());
    const auto registered = GuiFakeCallsOf("GuiRegisterCallbacks");
    ASSERT_EQ(registered.size(), 1u);
    // Three flags are set here: the button's, in the same place as for the colour window, and
    // those of the paint and mouse callbacks.
    EXPECT_EQ(registered[0].numbers, (std::vector<LONG>{4, 1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(GuiFakeCallsOf("GuiSetWorld")[0].numbers, (std::vector<LONG>{4, 0, 0, 1000, 1000}));

    GuiFakeClearCalls();
    Args none({});
    EyeBallRegisterCallbacks(none.get());
    EyeBallRegisterCallbacks(nullptr);
    EXPECT_TRUE(GuiFakeCalls().empty());
}

}  // namespace
