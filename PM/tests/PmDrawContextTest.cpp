// PmDrawContextTest.cpp: window callbacks, world and viewport, coordinate mapping,
// invalidation, clipping, the settings and their presentation space, the font cache and
// the context of user-drawn items.
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <vector>

#include "MEMPRO.h"
#include "PmDrawFixture.h"

namespace {

// What the callbacks were called with.
struct Call {
    char kind;
    HandleType window;
    // What a to e hold depends on kind: left, bottom, right, top for 'P'; flags, key, character,
    // platform for 'K'; flags, x, y, in for 'M'; flags, event, x, y for 'B'. No recorder uses e,
    // which stays 0 so that the defaulted comparison of whole records works.
    LONG a, b, c, d, e;
    bool operator==(const Call &) const = default;
};
// The callbacks are plain functions without a user pointer, so what they record has to live
// outside the test object. It outlasts a test, which is why SetUp empties it.
std::vector<Call> calls;
// Extra work for recordPaint to do while a paint is in progress. It is a plain function pointer,
// so just functions and lambdas without captures fit.
void (*duringPaint)() = nullptr;

LONG recordPaint(HandleType w, LONG l, LONG b, LONG r, LONG t)
{
    // The call is recorded before the hook runs, so it is in the list whatever the hook does.
    calls.push_back({'P', w, l, b, r, t, 0});
    if (duringPaint)
        duringPaint();
    return 0;
}
LONG recordKey(HandleType w, ULONG flags, LONG key, LONG ch, LONG platform)
{
    calls.push_back({'K', w, static_cast<LONG>(flags), key, ch, platform, 0});
    return 0;
}
LONG recordMove(HandleType w, ULONG flags, LONG x, LONG y, LONG in)
{
    calls.push_back({'M', w, static_cast<LONG>(flags), x, y, in, 0});
    return -1;
}
LONG recordButton(HandleType w, ULONG flags, LONG event, LONG x, LONG y)
{
    calls.push_back({'B', w, static_cast<LONG>(flags), event, x, y, 0});
    return 0;
}
LONG otherButton(HandleType, ULONG, LONG, LONG, LONG) { return 0; }

class DrawContextTest : public DrawFixture {
protected:
    void SetUp() override
    {
        calls.clear();
        // Both globals are reset before the base class builds the window, so nothing from the
        // previous test is seen during set-up.
        duringPaint = nullptr;
        DrawFixture::SetUp();
    }
    void TearDown() override
    {
        // Cleared before the window is taken down: a paint during the base class's tear-down would
        // otherwise run drawing code against a window that is going away.
        duringPaint = nullptr;
        DrawFixture::TearDown();
    }
    // Delivers the event synchronously, so its callback has run when this returns. sendEvent does
    // not take ownership of the event; callers pass one made with new, and it is deleted here.
    static void send(QObject *to, QEvent *event)
    {
        QCoreApplication::sendEvent(to, event);
        delete event;
    }
};

// ---- Registration and the world ----

TEST_F(DrawContextTest, FirstRegistrationGivesTheDesignWorldAndDefaults)
{
    // This window is made without the fixture's registration, so it has no presentation space
    // until GuiRegisterCallbacks gives it one.
    WNDREC *w = create(3, WndFtitlebar, 0, 0, 60, 40);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(slot(w).drawPs, PmNoHandle);
    EXPECT_EQ(GuiSetLineContext(3, LineStyleTdot, LineWidthTthin), RtnError);  // no context yet
    ASSERT_EQ(GuiRegisterCallbacks(3, recordPaint, nullptr, nullptr, nullptr, nullptr, nullptr), RtnOk);
    GUIRECTREC world{}, view{};
    ASSERT_EQ(GuiQueryWorld(3, &world), RtnOk);
    ASSERT_EQ(GuiQueryViewport(3, &view), RtnOk);
    // QRect serves here as a carrier of four numbers that compares and prints in one go. Its third
    // and fourth values are right and top, not a width and a height, and the later rectangle
    // comparisons with q do the same.
    EXPECT_EQ(QRect(world.left, world.bottom, world.right, world.top), QRect(0, 0, 60, 40));
    EXPECT_EQ(QRect(view.left, view.bottom, view.right, view.top), QRect(0, 0, 60, 40));
    // Both ends of the world count, so 0 to 60 is 61 units wide and 0 to 40 is 41 high.
    EXPECT_EQ(slot(w).viewWidth, 61);
    EXPECT_EQ(slot(w).viewHeight, 41);

    SHORT style = 0, fill = 0, mix = 0, face = 0, marker = 0;
    // The angle starts at -5, and the text style and alignment at 9, because 0 is the expected
    // answer for all three: a query that wrote nothing would otherwise pass.
    LONG width = 0, fg = 0, bg = 0, size = 0, angle = -5;
    ULONG textStyle = 9, align = 9;
    String name = nullptr;
    EXPECT_EQ(GuiQueryLineContext(3, &style, &width), RtnOk);
    EXPECT_EQ(GuiQueryFillContext(3, &fill), RtnOk);
    EXPECT_EQ(GuiQueryMixMode(3, &mix), RtnOk);
    EXPECT_EQ(GuiQueryColors(3, &fg, &bg), RtnOk);
    // The two size results are optional; a null pointer skips them and the query still succeeds.
    EXPECT_EQ(GuiQueryMarker(3, &marker, nullptr, nullptr), RtnOk);
    EXPECT_EQ(GuiQueryTextContext(3, &name, &face, &size, &textStyle, &angle, &align), RtnOk);
    EXPECT_EQ(style, LineStyleTsolid);
    EXPECT_EQ(width, LineWidthTthin);
    EXPECT_EQ(fill, FillStyleTsolid);
    EXPECT_EQ(mix, MixModeTcopy);
    EXPECT_EQ(fg, ColorTdefault);
    EXPECT_EQ(bg, ColorTdefault);
    EXPECT_EQ(marker, MarkerTsquare);
    EXPECT_EQ(name, nullptr);  // the layer never sets a face name
    EXPECT_EQ(face, FontFaceTsystem);
    EXPECT_EQ(size, 8);  // medium with a 16-pixel character
    EXPECT_EQ(textStyle, 0u);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(align, 0u);
}

TEST_F(DrawContextTest, RegisteringAgainKeepsWorldAndSettingsAndReplacesTheCallbacks)
{
    const GUIRECTREC world{10, 20, 310, 220};
    ASSERT_EQ(GuiSetWorld(kWindow, &world), RtnOk);
    ASSERT_EQ(GuiSetColors(kWindow, kBlue, kBlack), RtnOk);
    // The button callback is set here and replaced by the next call, while paint goes from null to
    // recordPaint. The second registration must win for both, and neither may reset the world or
    // the colours set above.
    ASSERT_EQ(GuiRegisterCallbacks(kWindow, nullptr, nullptr, nullptr, recordButton, nullptr, nullptr), RtnOk);
    ASSERT_EQ(GuiRegisterCallbacks(kWindow, recordPaint, nullptr, nullptr, otherButton, nullptr, nullptr), RtnOk);
    GUIRECTREC q{};
    LONG fg = 0, bg = 0;
    ASSERT_EQ(GuiQueryWorld(kWindow, &q), RtnOk);
    ASSERT_EQ(GuiQueryColors(kWindow, &fg, &bg), RtnOk);
    EXPECT_EQ(QRect(q.left, q.bottom, q.right, q.top), QRect(10, 20, 310, 220));
    EXPECT_EQ(fg, LONG{kBlue});
    EXPECT_EQ(bg, LONG{kBlack});
    void *address = nullptr;
    ASSERT_EQ(GuiQueryWindowCallback(window_, GuiCallbackButton, &address), RtnOk);
    EXPECT_EQ(address, reinterpret_cast<void *>(otherButton));
    ASSERT_EQ(GuiQueryWindowCallback(window_, GuiCallbackPaint, &address), RtnOk);
    EXPECT_EQ(address, reinterpret_cast<void *>(recordPaint));
}

TEST_F(DrawContextTest, HandlesAreCheckedBeforeAnything)
{
    GUIRECTREC r{0, 0, 10, 10};
    // The range covers a negative handle, the reserved 0, a slot without a window and a number far
    // above the windows in use. None of them may be used as an index before it is checked.
    for (HandleType h : {HandleType{-1}, HandleType{0}, HandleType{1}, HandleType{99}}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(GuiRegisterCallbacks(h, recordPaint, nullptr, nullptr, nullptr, nullptr, nullptr), RtnError);
        EXPECT_EQ(GuiSetWorld(h, &r), RtnError);
        EXPECT_EQ(GuiQueryViewport(h, &r), RtnError);
        EXPECT_EQ(GuiSetColors(h, 1, 1), RtnError);
        EXPECT_EQ(GuiSetMarker(h, MarkerTcross, 0, 0, 0), RtnError);
        EXPECT_EQ(GuiInvalidateRegion(h, &r, 0), RtnError);
    }
    // Slot 0 holds a context for user-drawn items only while one is drawn.
    EXPECT_EQ(GuiSetLineContext(0, LineStyleTdot, LineWidthTthin), RtnError);
    EXPECT_EQ(GuiSetViewport(kWindow, nullptr), RtnError);
    // Both rectangles have a span of zero: left and right are 0 in the first, bottom and top are
    // 10 in the second. Mapping scales by the client's span over the viewport's, so a zero span
    // would have no scale.
    const GUIRECTREC flat{0, 0, 0, 10}, upside{0, 10, 10, 10};
    EXPECT_EQ(GuiSetViewport(kWindow, &flat), RtnError);
    EXPECT_EQ(GuiSetViewport(kWindow, &upside), RtnError);
}

// ---- Mapping ----

struct MapRow {
    // Left, bottom, right, top in world units; right and top map to the last pixel, not to one
    // past it.
    GUIRECTREC viewport;
    GUIPOINTREC world;
    GUIPOINTREC pixel;       // the world point in pixels (client 200 x 100)
    // This can differ from world, because both directions cut off fractions.
    GUIPOINTREC backToWorld;  // those pixels in world units again
};

TEST_F(DrawContextTest, WorldAndPixelsMapByTheViewport)
{
    // A pixel is (world - left) * 199 / (right - left) across and the same with 99 upward, cut to
    // an integer. For 500 in 0 to 1000 that is 99.5, so 99, and back 99 * 1000 / 199 = 497. In the
    // last row 2000000000 * 199 does not fit in 32 bits, so the product needs a wider type.
    const MapRow rows[] = {
        {{0, 0, 199, 99}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0, 199, 99}, {199, 99}, {199, 99}, {199, 99}},
        {{0, 0, 199, 99}, {-5, 120}, {-5, 120}, {-5, 120}},
        {{0, 0, 1000, 1000}, {500, 500}, {99, 49}, {497, 494}},
        {{0, 0, 1000, 1000}, {1000, 1000}, {199, 99}, {1000, 1000}},
        {{-100, -50, 99, 49}, {0, 0}, {100, 50}, {0, 0}},
        // Half the width: the same world point lies twice as far right.
        {{0, 0, 99, 99}, {50, 30}, {100, 30}, {49, 30}},
        {{1000, 1000, 1199, 1099}, {1100, 1010}, {100, 10}, {1100, 1010}},
        // Large worlds stay in range.
        {{0, 0, 2000000000, 2000000000}, {2000000000, 1000000000}, {199, 49}, {2000000000, 989898989}},
    };
    for (const MapRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.viewport.right << " " << row.world.x << "," << row.world.y);
        ASSERT_EQ(GuiSetViewport(kWindow, &row.viewport), RtnOk);
        // The points are converted in place, so p holds pixels after the first call and is the
        // input of the second. The code 0 stands for pixels in these calls.
        GUIPOINTREC p = row.world;
        ASSERT_EQ(GuiMapCoordinates(kWindow, 1, &p, GuiCoordWorld, 0), RtnOk);
        EXPECT_EQ(QPoint(p.x, p.y), QPoint(row.pixel.x, row.pixel.y));
        ASSERT_EQ(GuiMapCoordinates(kWindow, 1, &p, 0, GuiCoordWorld), RtnOk);
        EXPECT_EQ(QPoint(p.x, p.y), QPoint(row.backToWorld.x, row.backToWorld.y));
    }
}

TEST_F(DrawContextTest, DialogUnitsMapThroughPixelsOfTheWindow)
{
    const GUIRECTREC world{0, 0, 1000, 1000};
    ASSERT_EQ(GuiSetWorld(kWindow, &world), RtnOk);
    // The first point becomes pixel (20, 20) and then world (100, 202); the second becomes (198,
    // 98) and then (994, 989). Going through whole pixels is what fixes these values.
    GUIPOINTREC points[2] = {{10, 10}, {99, 49}};  // dialog units of 2 x 2 pixels
    ASSERT_EQ(GuiMapCoordinates(kWindow, 2, points, GuiCoordDialog, GuiCoordWorld), RtnOk);
    EXPECT_EQ(QPoint(points[0].x, points[0].y), QPoint(1000 * 20 / 199, 1000 * 20 / 99));
    EXPECT_EQ(QPoint(points[1].x, points[1].y), QPoint(1000 * 198 / 199, 1000 * 98 / 99));
    GUIPOINTREC back = {1000, 1000};
    // World 1000 is pixel (199, 99), and halving that with the fraction cut off gives (99, 49).
    ASSERT_EQ(GuiMapCoordinates(kWindow, 1, &back, GuiCoordWorld, GuiCoordDialog), RtnOk);
    EXPECT_EQ(QPoint(back.x, back.y), QPoint(99, 49));
    // No drawing context needed; counts and arrays are checked.
    WNDREC *plain = create(4);
    ASSERT_NE(plain, nullptr);
    GUIPOINTREC p = {10, 10};
    EXPECT_EQ(GuiMapCoordinates(4, 1, &p, GuiCoordDialog, 0), RtnOk);
    EXPECT_EQ(QPoint(p.x, p.y), QPoint(20, 20));
    // A count of 0, a null array and window 0 are each refused, with the other arguments left
    // valid so that one cause is tested at a time.
    EXPECT_EQ(GuiMapCoordinates(4, 0, &p, 1, 0), RtnError);
    EXPECT_EQ(GuiMapCoordinates(4, 1, nullptr, 1, 0), RtnError);
    EXPECT_EQ(GuiMapCoordinates(0, 1, &p, 1, 0), RtnError);
}

TEST_F(DrawContextTest, HalfTheViewportDrawsTwiceAsWideAndRecomputesTheCharacterBox)
{
    // Both corners are drawn, so 10 to 20 covers 11 pixels while the world and the pixels agree.
    const GUIRECTREC r{10, 10, 20, 20};
    ASSERT_EQ(GuiSetFillContext(kWindow, FillStyleTnone), RtnOk);
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    EXPECT_EQ(drawnBounds(), QRect(10, 10, 11, 11));
    image().fill(Qt::white);
    // Only the width is halved: 10 and 20 go to 10 * 199 / 99 = 20 and 20 * 199 / 99 = 40, which
    // is 21 pixels across, and the height stays at 11.
    const GUIRECTREC half{0, 0, 99, 99};
    ASSERT_EQ(GuiSetViewport(kWindow, &half), RtnOk);
    EXPECT_EQ(slot(window_).textSizeDirty, 1);
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &r), RtnOk);
    EXPECT_EQ(drawnBounds(), QRect(20, 10, 21, 11));
    // The same size again still sets the character box for the new viewport.
    const std::uint64_t before = ps()->writes();
    // The size of 8 equals the one already stored, so comparing sizes alone would skip the write.
    // The dirty flag forces it, and the flag is cleared once the box is set.
    ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, -1, 8, -1, -1, -1), RtnOk);
    EXPECT_EQ(ps()->writes(), before + 1);
    EXPECT_EQ(slot(window_).textSizeDirty, 0);
}

// ---- Settings ----

TEST_F(DrawContextTest, SettingsReachThePresentationSpaceOnlyWhenTheyChange)
{
    // One call and the number of writes to the presentation space it may cause. The lambdas
    // capture nothing, which lets them convert to a plain function pointer.
    struct Step {
        const char *what;
        RtnStatus (*apply)();
        int writes;
    };
    // The order matters, since each row starts from the state the rows before it left: "same
    // colours" writes nothing just because the row above set those values. Reordering or inserting
    // rows changes the expected counts.
    const Step steps[] = {
        {"colours", [] { return GuiSetColors(kWindow, 0x123456, 0x654321); }, 2},
        {"same colours", [] { return GuiSetColors(kWindow, 0x123456, 0x654321); }, 0},
        {"-1 leaves both", [] { return GuiSetColors(kWindow, -1, -1); }, 0},
        {"other negatives too", [] { return GuiSetColors(kWindow, -7, -100); }, 0},
        {"line style and width", [] { return GuiSetLineContext(kWindow, LineStyleTdot, LineWidthTthick); }, 2},
        {"same line", [] { return GuiSetLineContext(kWindow, LineStyleTdot, LineWidthTthick); }, 0},
        {"unknown width", [] { return GuiSetLineContext(kWindow, -1, -5); }, 0},
        {"geometric width", [] { return GuiSetLineContext(kWindow, -1, 4); }, 1},
        {"fill and its background mix", [] { return GuiSetFillContext(kWindow, FillStyleTgrid); }, 2},
        {"same fill", [] { return GuiSetFillContext(kWindow, FillStyleTgrid); }, 0},
        {"negative fill", [] { return GuiSetFillContext(kWindow, -3); }, 0},
        {"xor and its background mix", [] { return GuiSetMixMode(kWindow, MixModeTxor); }, 2},
        {"same mix", [] { return GuiSetMixMode(kWindow, MixModeTxor); }, 0},
        {"mix past the table is kept only", [] { return GuiSetMixMode(kWindow, 12); }, 0},
        {"marker", [] { return GuiSetMarker(kWindow, MarkerTcross, MarkerFsizable, 3, 4); }, 0},
        {"angle", [] { return GuiSetTextContext(kWindow, nullptr, -1, 8, -1, 5400, -1); }, 1},
        {"same text", [] { return GuiSetTextContext(kWindow, nullptr, -1, 8, -1, 5400, -1); }, 0},
        {"face selects a font", [] { return GuiSetTextContext(kWindow, nullptr, FontFaceTcourier, 8, -1, -1, -1); }, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // The counter keeps running, so the difference across one call is compared, not its value.
        const std::uint64_t before = ps()->writes();
        EXPECT_EQ(step.apply(), RtnOk);
        EXPECT_EQ(ps()->writes() - before, static_cast<std::uint64_t>(step.writes));
    }
    // The stored setting and the presentation space part ways here: the query reports 12 as it was
    // set, while the space still has the exclusive-or from the earlier step.
    SHORT mix = 0;
    ASSERT_EQ(GuiQueryMixMode(kWindow, &mix), RtnOk);
    EXPECT_EQ(mix, 12);
    EXPECT_EQ(ps()->mix(), MixModeTxor);
    SHORT marker = 0;
    LONG mw = 0, mh = 0;
    // The marker step wrote nothing to the presentation space, yet its size is kept and can be
    // queried, so it lives in the window's own settings.
    ASSERT_EQ(GuiQueryMarker(kWindow, &marker, &mw, &mh), RtnOk);
    EXPECT_EQ(QPoint(mw, mh), QPoint(3, 4));
}

TEST_F(DrawContextTest, DefaultColoursAreTheSystemsWindowTextAndBackground)
{
    // Other colours are set first, so that going back to the defaults is a real change that must
    // reach the presentation space.
    ASSERT_EQ(GuiSetColors(kWindow, 0x123456, 0x654321), RtnOk);
    ASSERT_EQ(GuiSetColors(kWindow, ColorTdefault, ColorTdefault), RtnOk);
    LONG text = 0, window = 0;
    ASSERT_EQ(GuiQuerySystemColor(SysPropTlistboxfrg, &text), RtnOk);
    ASSERT_EQ(GuiQuerySystemColor(SysPropTwindowbkg, &window), RtnOk);
    // QColor::rgb() puts 0xFF in the top byte, which the system colour is not expected to carry,
    // so the comparison is limited to the three colour bytes.
    EXPECT_EQ(ps()->color().rgb() & 0xFFFFFF, static_cast<QRgb>(text));
    EXPECT_EQ(ps()->backColor().rgb() & 0xFFFFFF, static_cast<QRgb>(window));
    LONG fg = 0, bg = 0;
    // The query returns the default code as it was set, not the colour it was resolved to above.
    ASSERT_EQ(GuiQueryColors(kWindow, &fg, &bg), RtnOk);
    EXPECT_EQ(fg, ColorTdefault);
    EXPECT_EQ(bg, ColorTdefault);
}

TEST_F(DrawContextTest, MarkerSizeIsTheDefaultUnlessSizable)
{
    const GUIRECTREC world{0, 0, 399, 199};  // two units a pixel
    ASSERT_EQ(GuiSetWorld(kWindow, &world), RtnOk);
    LONG w = 0, h = 0;
    ASSERT_EQ(GuiQueryMarker(kWindow, nullptr, &w, &h), RtnOk);
    EXPECT_EQ(QPoint(w, h), QPoint(8 * 400 / 200, 16 * 200 / 200));  // a character wide, half high
    // Without the sizable flag the 30 by 30 is not used and the default of 16 by 16 remains.
    ASSERT_EQ(GuiSetMarker(kWindow, MarkerTcross, MarkerFnone, 30, 30), RtnOk);
    ASSERT_EQ(GuiQueryMarker(kWindow, nullptr, &w, &h), RtnOk);
    EXPECT_EQ(QPoint(w, h), QPoint(16, 16));
    ASSERT_EQ(GuiSetMarker(kWindow, -1, MarkerFsizable, 30, 0), RtnOk);  // not both above 0
    ASSERT_EQ(GuiQueryMarker(kWindow, nullptr, &w, &h), RtnOk);
    EXPECT_EQ(QPoint(w, h), QPoint(16, 16));
    // Passing -1 keeps the marker and its flags. The sizable flag from the previous call was
    // therefore stored even though its height of 0 made the size unusable, and with 30 by 20 it
    // now takes effect.
    ASSERT_EQ(GuiSetMarker(kWindow, -1, -1, 30, 20), RtnOk);
    ASSERT_EQ(GuiQueryMarker(kWindow, nullptr, &w, &h), RtnOk);
    EXPECT_EQ(QPoint(w, h), QPoint(30, 20));
}

struct TextSizeRow {
    // A size code, or a plain positive size such as the 42 in the last row, which is taken as
    // world units without any scaling by face.
    LONG face, size, world;
};

TEST_F(DrawContextTest, TextSizeCodesBecomeWorldUnits)
{
    // Character height 16 (the fixture's): ((16 * p) / 100) * 8 / 16.
    const TextSizeRow rows[] = {
        {FontFaceTsystem, FontSizeTmedium, 8},      {FontFaceTcourier, FontSizeTmedium, 11},
        {FontFaceThelvetica, FontSizeTtiny, 5},     {FontFaceTcourier, FontSizeTtiny, 6},
        {FontFaceTtimes, FontSizeThuge, 17},        {FontFaceTcourier, FontSizeThuge, 19},
        {FontFaceThelvetica, FontSizeTlarge, 10},   {FontFaceTsystem, 42, 42},
    };
    for (const TextSizeRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.face << " " << row.size);
        ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, row.face, row.size, -1, -1, -1), RtnOk);
        LONG size = 0;
        ASSERT_EQ(GuiQueryTextContext(kWindow, nullptr, nullptr, &size, nullptr, nullptr, nullptr), RtnOk);
        EXPECT_EQ(size, row.world);
    }
    // Another negative size changes nothing at all.
    SHORT face = 0;
    // The call is refused as a whole, so the face that comes with the bad size must not be applied
    // either.
    EXPECT_EQ(GuiSetTextContext(kWindow, nullptr, FontFaceTsystem, -3, -1, -1, -1), RtnError);
    ASSERT_EQ(GuiQueryTextContext(kWindow, nullptr, &face, nullptr, nullptr, nullptr, nullptr), RtnOk);
    EXPECT_EQ(face, FontFaceTsystem);
}

// ---- Font cache ----

// The chain from the oldest entry to the newest, checked both ways.
std::vector<LONG> chainIds()
{
    std::vector<LONG> ids;
    // The value -1 ends the chain on both sides: the oldest entry has no older one and the newest
    // no newer one. It also makes the final check hold for an empty cache.
    SHORT previous = -1;
    for (SHORT i = PMAttr.fontOldest; i >= 0; i = PMAttr.fonts[i].newer) {
        EXPECT_EQ(PMAttr.fonts[i].older, previous);
        ids.push_back(PMAttr.fonts[i].id);
        previous = i;
        // Bad links could form a loop. Stopping after one entry too many ends the walk and makes
        // the size comparison below fail instead of hanging the test.
        if (ids.size() > PMAttr.fonts.size())
            break;
    }
    EXPECT_EQ(PMAttr.fontNewest, previous);
    EXPECT_EQ(ids.size(), PMAttr.fonts.size());
    return ids;
}

TEST_F(DrawContextTest, FontCacheReplacesTheLeastRecentlyUsedFont)
{
    // The entries link by index, so both ends must be reset together with the list; an old index
    // would point into an empty one.
    PMAttr.fonts.clear();
    PMAttr.fontOldest = PMAttr.fontNewest = -1;
    std::vector<LONG> ids;
    for (ULONG style = 0; style < 20; ++style)
        ids.push_back(PMQueryCachedFont(FontFaceThelvetica, style, 5, ps()));
    for (LONG i = 0; i < 20; ++i)
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], i + 1);
    // Using the first again makes the second the oldest.
    EXPECT_EQ(PMQueryCachedFont(FontFaceThelvetica, 0, 5, ps()), 1);
    // The window and its presentation space are made to show font 2, the entry about to be
    // replaced, so that the clean-up of its users can be seen.
    slot(window_).fontId = 2;
    ps()->setFont(2, QFont());
    // The cache is full at 20 entries, so the new face takes over the oldest entry and its
    // identifier 2, and then stands at the newest end of the chain.
    const LONG id = PMQueryCachedFont(FontFaceTtimes, 0, 5, ps());
    EXPECT_EQ(id, 2);
    EXPECT_EQ(PMAttr.fonts.size(), 20u);
    // The window that showed the replaced font has the default one again.
    EXPECT_EQ(slot(window_).fontId, 0);
    EXPECT_EQ(ps()->fontId(), 0);
    QFont font;
    ASSERT_TRUE(PMCachedFont(2, &font));
    std::vector<LONG> expected = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 2};
    EXPECT_EQ(chainIds(), expected);
    // Only the known faces make fonts.
    EXPECT_EQ(PMQueryCachedFont(9, 0, 5, ps()), 0);
}

TEST_F(DrawContextTest, RemovingAWindowsFontsRelinksTheRest)
{
    PMAttr.fonts.clear();
    PMAttr.fontOldest = PMAttr.fontNewest = -1;
    // Even styles belong to window 8 and get identifiers 1, 3 and 5; odd styles belong to window 7
    // and get 2, 4 and 6.
    for (ULONG style = 0; style < 6; ++style)
        PMQueryCachedFont(FontFaceTcourier, style, style % 2 ? 7 : 8, ps());
    PMQueryCachedFont(FontFaceTcourier, 1, 7, ps());  // id 2 becomes the newest
    PMRemoveWindowFonts(8);
    EXPECT_EQ(PMAttr.fonts.size(), 3u);
    // Entries 1, 3 and 5 are gone from between the others, and 2 comes last because it was used
    // again. Removal moves entries in the list, so the links have to follow.
    EXPECT_EQ(chainIds(), (std::vector<LONG>{4, 6, 2}));
    // A new entry never takes an identifier that another still holds.
    const LONG id = PMQueryCachedFont(FontFaceTtimes, 0, 7, ps());
    EXPECT_NE(id, 2);
    EXPECT_NE(id, 4);
    EXPECT_NE(id, 6);
    EXPECT_GT(id, 0);
    PMRemoveWindowFonts(7);
    EXPECT_TRUE(PMAttr.fonts.empty());
    EXPECT_EQ(PMAttr.fontOldest, -1);
    EXPECT_EQ(PMAttr.fontNewest, -1);
}

TEST_F(DrawContextTest, RemovingTheWindowDropsItsFonts)
{
    ASSERT_EQ(GuiSetTextContext(kWindow, nullptr, FontFaceTtimes, 20, FontStyleFbold, -1, -1), RtnOk);
    EXPECT_NE(slot(window_).fontId, 0);
    // Entries are found by window number, not through the window record, so the count can still be
    // taken after the window has been removed.
    const auto ofWindow = [] {
        return std::count_if(PMAttr.fonts.begin(), PMAttr.fonts.end(),
                             [](const PMFONTREC &e) { return e.window == kWindow; });
    };
    EXPECT_GE(ofWindow(), 2);
    ASSERT_EQ(GuiRemoveWindow(window_), RtnOk);
    EXPECT_EQ(ofWindow(), 0);
}

// ---- Invalidation, clipping, capture ----

TEST_F(DrawContextTest, InvalidatingPaintsTheRectangleWithThePaintCallback)
{
    ASSERT_EQ(GuiRegisterCallbacks(kWindow, recordPaint, nullptr, nullptr, nullptr, nullptr, nullptr), RtnOk);
    frame(window_)->show();
    settle();
    // Showing the window may already have painted it, so those calls are dropped before the one
    // under test.
    calls.clear();
    const GUIRECTREC r{10, 20, 29, 39};
    ASSERT_EQ(GuiInvalidateRegion(kWindow, &r, 1), RtnOk);
    // At once: the rectangle (right and top included), as the lower-left corner and the
    // corner past the upper-right pixel.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Call{'P', kWindow, 10, 20, 30, 40, 0}));
    // Later: nothing until the next paint.
    calls.clear();
    ASSERT_EQ(GuiInvalidateRegion(kWindow, &r, 0), RtnOk);
    EXPECT_TRUE(calls.empty());
    client(window_)->render();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DrawContextTest, PaintingChangesOnlyTheInvalidPart)
{
    ASSERT_EQ(GuiRegisterCallbacks(kWindow, recordPaint, nullptr, nullptr, nullptr, nullptr, nullptr), RtnOk);
    // Gets the initial full paint out of the way while the hook is still null; otherwise the whole
    // client would be invalid and the small rectangle below would prove nothing.
    client(window_)->render();  // the first paint of the whole client
    image().fill(Qt::white);
    // The callback sets its world and fills everything: only the invalid part changes.
    duringPaint = [] {
        // Setting the world in the middle of a paint replaces the presentation space, and the
        // limit to the invalid part has to carry over to the new one.
        ASSERT_EQ(GuiSetWorld(kWindow, &kIdentity), RtnOk);
        ASSERT_EQ(GuiSetColors(kWindow, kBlue, kBlue), RtnOk);
        const GUIRECTREC all{0, 0, 199, 99};
        ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &all), RtnOk);
    };
    const GUIRECTREC r{50, 50, 59, 59};
    ASSERT_EQ(GuiInvalidateRegion(kWindow, &r, 0), RtnOk);
    client(window_)->render();
    EXPECT_EQ(at(55, 55), kBlue);
    EXPECT_EQ(at(50, 50), kBlue);
    EXPECT_EQ(at(49, 55), kWhite);
    EXPECT_EQ(at(60, 55), kWhite);
    EXPECT_EQ(at(0, 0), kWhite);
    // The paint's own presentation space is released when painting ends. If it stayed set, the
    // drawing that follows would still be limited to the old rectangle.
    EXPECT_EQ(slot(window_).paintPs, PmNoHandle);
    // Outside painting the same drawing reaches everywhere.
    duringPaint();
    EXPECT_EQ(at(0, 0), kBlue);
}

TEST_F(DrawContextTest, ClipKeepsDrawingInsideItsRectangle)
{
    const GUIRECTREC clip{20, 20, 40, 40}, all{0, 0, 199, 99};
    ASSERT_EQ(GuiSetClipRegion(kWindow, &clip), RtnOk);
    GUIRECTREC q{};
    ASSERT_EQ(GuiQueryClipRegion(kWindow, &q), RtnOk);
    EXPECT_EQ(QRect(q.left, q.bottom, q.right, q.top), QRect(20, 20, 40, 40));
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &all), RtnOk);
    // Right and top edges are outside the region.
    EXPECT_EQ(drawnBounds(), QRect(20, 20, 20, 20));
    image().fill(Qt::white);
    ASSERT_EQ(GuiSetClipRegion(kWindow, nullptr), RtnOk);
    ASSERT_EQ(GuiQueryClipRegion(kWindow, &q), RtnOk);
    // Without a clip the query succeeds and returns four zeros, so a caller cannot tell this from
    // an error by the rectangle alone.
    EXPECT_EQ(QRect(q.left, q.bottom, q.right, q.top), QRect(0, 0, 0, 0));
    ASSERT_EQ(GuiDrawRectangles(kWindow, 1, &all), RtnOk);
    EXPECT_EQ(drawnBounds(), QRect(0, 0, 200, 100));
    // A new world is a new presentation space, without a clip.
    ASSERT_EQ(GuiSetClipRegion(kWindow, &clip), RtnOk);
    ASSERT_EQ(GuiSetWorld(kWindow, &kIdentity), RtnOk);
    ASSERT_EQ(GuiQueryClipRegion(kWindow, &q), RtnOk);
    EXPECT_EQ(QRect(q.left, q.bottom, q.right, q.top), QRect(0, 0, 0, 0));
}

TEST_F(DrawContextTest, MouseCaptureGoesToTheClient)
{
    // Qt lets a visible widget grab the mouse, so the frame is shown and the events are handled
    // first.
    frame(window_)->show();
    settle();
    ASSERT_EQ(GuiSetMouseCapture(kWindow), RtnOk);
    EXPECT_EQ(QWidget::mouseGrabber(), client(window_));
    ASSERT_EQ(GuiReleaseMouseCapture(), RtnOk);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // Releasing when nothing is captured is not an error.
    EXPECT_EQ(GuiReleaseMouseCapture(), RtnOk);
}

// ---- Callbacks from the window procedure ----

TEST_F(DrawContextTest, CallbacksGetWorldCoordinatesAndTheirCodes)
{
    // Pixel 10 becomes 10 * 398 / 199 = 20 across and 10 * 198 / 99 = 20 upward, so a callback
    // that was handed pixels would report 10.
    const GUIRECTREC world{0, 0, 398, 198};  // two units a pixel
    ASSERT_EQ(GuiSetWorld(kWindow, &world), RtnOk);
    ASSERT_EQ(GuiRegisterCallbacks(kWindow, nullptr, recordMove, recordKey, recordButton, nullptr, nullptr), RtnOk);
    PmClient *c = client(window_);
    // Qt's point (10, 89) is PM's pixel (10, 10).
    const QPointF at(10, 89);
    send(c, new QMouseEvent(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::ShiftModifier));
    send(c, new QMouseEvent(QEvent::MouseButtonRelease, at, c->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier));
    send(c, new QMouseEvent(QEvent::MouseMove, at, c->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                            Qt::ControlModifier));
    send(c, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    send(c, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], (Call{'B', kWindow, LONG(KeyFshift | 0x100), 1, 20, 20, 0}));
    EXPECT_EQ(calls[1], (Call{'B', kWindow, 0, 4, 20, 20, 0}));
    EXPECT_EQ(calls[2].kind, 'M');
    EXPECT_EQ(calls[2].a, LONG{KeyFctrl});
    EXPECT_EQ(QPoint(calls[2].b, calls[2].c), QPoint(20, 20));
    // A character key arrives with its character and key code 0. F2 below has no character: its
    // flags are 0x2 and the key code is filled in instead.
    EXPECT_EQ(calls[3], (Call{'K', kWindow, 0x1, 0, 'a', 0, 0}));
    EXPECT_EQ(calls[4].kind, 'K');
    EXPECT_EQ(calls[4].a, 0x2);
    EXPECT_EQ(calls[4].b, LONG{VKeyTf2});
}

// ---- User-drawn items ----

TEST_F(DrawContextTest, UserDrawnItemsDrawOnTheirFaceInAThousandByAThousandWorld)
{
    QImage control(60, 40, QImage::Format_RGB32);
    control.fill(Qt::white);
    QPainter painter(&control);
    // The face: PM pixels (10, 5) to (29, 24) of the control.
    ASSERT_TRUE(PMInitializeUserDrawn(&painter, QRect(10, 5, 20, 20), kRed, kBlue, nullptr));
    // The refused second call must leave the first context as it was, since all the drawing below
    // uses it.
    EXPECT_FALSE(PMInitializeUserDrawn(&painter, QRect(10, 5, 20, 20), kRed, kBlue, nullptr));  // one at a time
    GUIRECTREC world{};
    SHORT fill = 0;
    ASSERT_EQ(GuiQueryWorld(0, &world), RtnError);  // handle 0 is refused there
    ASSERT_EQ(GuiQueryFillContext(0, &fill), RtnOk);
    EXPECT_EQ(fill, FillStyleTblank);
    // The far corner 1000 maps to 19 * 1000 / 1000 = 19, the last pixel of the 20-pixel face, so
    // this rectangle covers the face exactly.
    const GUIRECTREC all{0, 0, 1000, 1000};
    ASSERT_EQ(GuiDrawRectangles(0, 1, &all), RtnOk);
    const GUIPOINTREC centre{500, 500};
    ASSERT_EQ(GuiDrawPoints(0, 1, &centre), RtnOk);
    // Outline in the foreground, the blank fill in the background (overpaint).
    auto pixel = [&](int x, int y) { return control.pixel(x, 39 - y) & 0xFFFFFF; };
    EXPECT_EQ(pixel(10, 5), kRed);
    EXPECT_EQ(pixel(29, 24), kRed);
    EXPECT_EQ(pixel(15, 15), kBlue);
    EXPECT_EQ(pixel(19, 14), kRed);  // (500, 500) -> 19 * 500 / 1000 = 9 from the face's corner
    EXPECT_EQ(pixel(9, 5), kWhite);
    EXPECT_EQ(pixel(30, 24), kWhite);
    // Exclusive-or through the control's painter, twice, leaves the face as it was.
    const QImage before = control.copy();
    ASSERT_EQ(GuiSetMixMode(0, MixModeTxor), RtnOk);
    // The fill was blank, which paints with the background; solid makes the inside take part in
    // the exclusive-or with the foreground.
    ASSERT_EQ(GuiSetFillContext(0, FillStyleTsolid), RtnOk);
    ASSERT_EQ(GuiDrawRectangles(0, 1, &all), RtnOk);
    EXPECT_NE(control, before);
    ASSERT_EQ(GuiDrawRectangles(0, 1, &all), RtnOk);
    EXPECT_EQ(control, before);
    EXPECT_EQ(PMTerminateUserDrawn(), RtnOk);
    // Ending the context frees slot 0 again: a second call finds nothing to end, and drawing with
    // handle 0 is refused as before.
    EXPECT_EQ(PMTerminateUserDrawn(), RtnError);
    EXPECT_EQ(GuiDrawPoints(0, 1, &centre), RtnError);
}

}  // namespace
