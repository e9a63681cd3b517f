// PmEventTest.cpp: the window procedure: which Qt events become which action messages
// and callback calls, with their parameters, and windows that vanish in the middle.
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include "PmFixture.h"

namespace {

// One recorded callback, whatever its kind. The callbacks fill a to d in the order of their own
// arguments, so a field's meaning depends on kind: a is the left edge for "paint", the virtual key
// for "key", x for "move" and the event code for "button". Values a callback does not have are
// stored as 0.
struct CallbackCall {
    std::string kind;
    HandleType window;
    ULONG flags;
    LONG a, b, c, d;
};

// The callbacks are plain functions and cannot reach the fixture, so they leave their records here
// for the tests to read. The list outlives each test, which is why SetUp() empties it.
std::vector<CallbackCall> &calls()
{
    static std::vector<CallbackCall> c;
    return c;
}

// What onMove() returns to the window procedure: a cursor type to show, or -1 for none. A test
// sets it before it sends a move.
LONG pointerAnswer = -1;

// The rectangle arrives as left, bottom, right, top, and the tests rely on that order in a, b, c
// and d.
LONG onPaint(HandleType w, LONG l, LONG b, LONG r, LONG t)
{
    calls().push_back({"paint", w, 0, l, b, r, t});
    return 0;
}
LONG onKey(HandleType w, ULONG flags, LONG key, LONG ch, LONG platform)
{
    calls().push_back({"key", w, flags, key, ch, platform, 0});
    return 0;
}
LONG onMove(HandleType w, ULONG flags, LONG x, LONG y, LONG inWindow)
{
    calls().push_back({"move", w, flags, x, y, inWindow, 0});
    return pointerAnswer;
}
// The event code comes first here, so the point is in b and c, while onMove() has it in a and b.
LONG onButton(HandleType w, ULONG flags, LONG event, LONG x, LONG y)
{
    calls().push_back({"button", w, flags, event, x, y, 0});
    return 0;
}

class EventTest : public PmFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first. The two resets after it stop records and a cursor answer of
        // one test from leaking into the next.
        PmFixture::SetUp();
        calls().clear();
        pointerAnswer = -1;
    }

    // A shown window whose events reach it, with every callback and a world of one unit
    // per pixel over its 200 x 100 pixel client.
    WNDREC *shown(HandleType handle, WndFlags flags = WndFtitlebar | WndFsystemmenu | WndFresizable)
    {
        WNDREC *w = create(handle, flags);
        auto *user = new PMUSERREC{};
        user->paint = onPaint;
        user->key = onKey;
        user->mouseMove = onMove;
        user->button = onButton;
        PMWNDREC &s = slot(w);
        s.user = user;
        s.viewWidth = 200;
        s.viewHeight = 100;
        // Showing causes routes and paint calls of its own. settle() lets them arrive before both
        // records are cleared, so a test sees only what it triggers itself. Clearing before
        // settle() would leave late events in the lists that the tests compare exactly.
        GuiShowWindow(w);
        settle();
        FakeClearRecords();
        calls().clear();
        return w;
    }

    static void mouse(PmClient *c, QEvent::Type type, Qt::MouseButton button, QPoint at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt's buttons() is the state after the event: a press or double click includes its own
        // button, a release no longer does. A left press therefore arrives with PmKeyFbutton1 set,
        // a left release with no button flag.
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, c->mapToGlobal(at), button, held, modifiers);
        // sendEvent() delivers before it returns, so the event can live on the stack and calls()
        // can be checked on the next line.
        QApplication::sendEvent(c, &event);
    }

    static void key(PmClient *c, int qtKey, Qt::KeyboardModifiers modifiers, const QString &text,
                    QEvent::Type type = QEvent::KeyPress)
    {
        QKeyEvent event(type, qtKey, modifiers, text);
        QApplication::sendEvent(c, &event);
    }
};

TEST_F(EventTest, SizeRoutesSizeThenPositionAndMoveRoutesPosition)
{
    WNDREC *w = shown(1);
    // Growing from 100 to 150 pixels with the upper edge fixed puts the lower edge 50 pixels
    // further down, so PM's position changes along with the size. The lists are compared whole: an
    // extra route or another order fails as well.
    frame(w)->resize(300, 150);  // the upper edge stays: the lower-left corner moves
    EXPECT_EQ(FakeRoutesOf(1), (std::vector<ActMsgType>{ActMsgTposition, ActMsgTsize, ActMsgTposition}));
    EXPECT_EQ(slot(w).clientWidth, 300);
    EXPECT_EQ(slot(w).clientHeight, 150);

    FakeClearRecords();
    ASSERT_EQ(GuiSetWindowSize(w, 120, 60), RtnOk);  // keeps the lower-left corner
    EXPECT_EQ(FakeRoutesOf(1), (std::vector<ActMsgType>{ActMsgTsize, ActMsgTposition}));
    FakeClearRecords();
    ASSERT_EQ(GuiSetWindowPosition(w, 40, 40), RtnOk);
    EXPECT_EQ(FakeRoutesOf(1), std::vector<ActMsgType>{ActMsgTposition});
    FakeClearRecords();
    // Moving a frame to where it already is changes nothing and must not reach the program as a
    // position message.
    frame(w)->move(frame(w)->pos());
    EXPECT_TRUE(FakeRoutes().empty());
}

TEST_F(EventTest, ClipClientResizeKeepsTheWorldsScale)
{
    WNDREC *clip = shown(1, WndFtitlebar | WndFresizable | WndFclipclient);
    // 1000 units over 200 pixels are 5 units per pixel. At 400 pixels the clipping window must
    // show 400 * 5 = 2000 units; the height stays at 100 pixels and so at 500 units. The
    // stretching window below keeps its 1000 units, and its scale drops from 5 to 2.5 units per
    // pixel.
    slot(clip).viewWidth = 1000;
    slot(clip).viewHeight = 500;
    frame(clip)->resize(400, 100);
    EXPECT_EQ(slot(clip).viewWidth, 2000);
    EXPECT_EQ(slot(clip).viewHeight, 500);

    WNDREC *stretch = shown(2, WndFtitlebar | WndFresizable);
    slot(stretch).viewWidth = 1000;
    frame(stretch)->resize(400, 100);
    EXPECT_EQ(slot(stretch).viewWidth, 1000);
}

TEST_F(EventTest, CloseRoutesSystemCloseOrCloseAndTheFrameStays)
{
    WNDREC *plain = shown(1);
    // close() returns false when the close event was ignored. The user's close is only a request
    // to the program, and WndFautosystemclose merely selects which message carries it.
    EXPECT_FALSE(frame(plain)->close());
    EXPECT_EQ(FakeRoutesOf(1), std::vector<ActMsgType>{ActMsgTsystemclose});
    EXPECT_TRUE(frame(plain)->isVisible());

    WNDREC *automatic = shown(2, WndFtitlebar | WndFsystemmenu | WndFautosystemclose);
    EXPECT_FALSE(frame(automatic)->close());
    EXPECT_EQ(FakeRoutesOf(2), std::vector<ActMsgType>{ActMsgTclose});
    EXPECT_TRUE(frame(automatic)->isVisible());
}

TEST_F(EventTest, StateChangesRouteMinimizeMaximizeRestore)
{
    WNDREC *w = shown(1, WndFtitlebar | WndFresizable | WndFminimizable | WndFmaximizable);
    GuiMinimizeWindow(w);
    GuiRestoreWindow(w);
    GuiMaximizeWindow(w);
    GuiRestoreWindow(w);
    // Changing state may also move and resize the window. Those messages are filtered out, leaving
    // one message for each of the four calls, in the order of the calls.
    std::vector<ActMsgType> states;
    for (ActMsgType m : FakeRoutesOf(1))
        if (m != ActMsgTsize && m != ActMsgTposition)
            states.push_back(m);
    EXPECT_EQ(states, (std::vector<ActMsgType>{ActMsgTminimize, ActMsgTrestore, ActMsgTmaximize, ActMsgTrestore}));
}

TEST_F(EventTest, ActivationRoutesGainAndLoseFocus)
{
    WNDREC *w = shown(1);
    // The activation events are sent by hand, so the test does not depend on the window system
    // really activating the frame.
    QEvent on(QEvent::WindowActivate), off(QEvent::WindowDeactivate);
    QApplication::sendEvent(frame(w), &on);
    EXPECT_EQ(slot(w).active, 1);
    QApplication::sendEvent(frame(w), &off);
    EXPECT_EQ(slot(w).active, 0);
    EXPECT_EQ(FakeRoutesOf(1), (std::vector<ActMsgType>{ActMsgTgainfocus, ActMsgTlosefocus}));
}

TEST_F(EventTest, ButtonsGiveEventCodesStateAndWorldPoints)
{
    WNDREC *w = shown(1);
    PmClient *c = client(w);
    // The event code is the button's number plus 0 for a press, 3 for a release and 6 for a double
    // click. The right button is number 3 on a two-button mouse and 2 on a three-button one, where
    // the middle button is 3: a right double click gives 2 + 6 = 8 there. The state flag is a
    // column of its own and does not follow that number.
    struct Row {
        SHORT buttons;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        LONG event;
        ULONG flags;
    } rows[] = {
        {2, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, 1, PmKeyFbutton1},
        {2, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::ShiftModifier, 4, KeyFshift},
        {2, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::ControlModifier, 7, KeyFctrl | PmKeyFbutton1},
        {2, QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier, 3, PmKeyFbutton2},
        {2, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoModifier, 6, 0},
        {3, QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier, 2, PmKeyFbutton3},
        {3, QEvent::MouseButtonDblClick, Qt::RightButton, Qt::NoModifier, 8, PmKeyFbutton3},
        {3, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::NoModifier, 3, PmKeyFbutton3},
        {3, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoModifier, 6, 0},
    };
    for (const Row &r : rows) {
        PMAttr.mouseButtons = r.buttons;
        calls().clear();
        // Qt's (10, 20) of a 100 pixel high client is PM's (10, 79): world units.
        mouse(c, r.type, r.button, QPoint(10, 20), r.modifiers);
        // ASSERT, not EXPECT, because calls()[0] is read next and must exist. The event code in
        // the message tells which row failed.
        ASSERT_EQ(calls().size(), 1u) << r.event;
        const CallbackCall &call = calls()[0];
        EXPECT_EQ(call.kind, "button");
        EXPECT_EQ(call.window, 1);
        EXPECT_EQ(call.a, r.event);
        EXPECT_EQ(call.flags, r.flags) << r.event;
        EXPECT_EQ(call.b, 10);
        EXPECT_EQ(call.c, 79);
    }
    // A middle button that a two-button mouse does not have gives nothing.
    PMAttr.mouseButtons = 2;
    calls().clear();
    mouse(c, QEvent::MouseButtonPress, Qt::MiddleButton, QPoint(1, 1));
    EXPECT_TRUE(calls().empty());
    // No route was cleared since shown(), so this covers all the rows too. A double click of the
    // last button, code 9, does route a message and therefore has a test of its own.
    EXPECT_TRUE(FakeRoutes().empty());
}

TEST_F(EventTest, ADoubleClickOfTheLastButtonRoutesPopupFirst)
{
    WNDREC *w = shown(1);
    std::vector<std::string> order;
    FakeOnRoute([&](WNDREC *, ActMsgType m) { order.push_back("route " + std::to_string(m)); });
    // The lowest pixel row, y = 99 of 100, is world y 99 - 99 = 0. The code is 3 + 6 = 9, with the
    // right button as the last one.
    mouse(client(w), QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(0, 99));
    for (const CallbackCall &call : calls())
        order.push_back(call.kind + " " + std::to_string(call.a));
    EXPECT_EQ(order, (std::vector<std::string>{"route 16", "button 9"}));
    EXPECT_EQ(calls()[0].b, 0);
    EXPECT_EQ(calls()[0].c, 0);

    // Without callbacks the window still gets its pop-up request.
    WNDREC *bare = create(2);
    GuiShowWindow(bare);
    FakeReset();
    mouse(client(bare), QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(5, 5));
    EXPECT_EQ(FakeRoutesOf(2), std::vector<ActMsgType>{ActMsgTpopup});
}

TEST_F(EventTest, APopupHandlerThatRemovesTheWindowEndsTheEvent)
{
    WNDREC *w = shown(1);
    FakeOnRoute([](WNDREC *window, ActMsgType m) {
        if (m == ActMsgTpopup)
            GuiRemoveWindow(window);
    });
    QPointer<PmClient> c = client(w);
    mouse(c, QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(3, 3));
    EXPECT_TRUE(calls().empty());  // the button callback belonged to the removed window
    // The slot is free at once, while the client is still handling the event when the handler
    // removes it. The end of the widget is therefore checked only after settle(), through a
    // QPointer that turns null when the object is destroyed.
    EXPECT_EQ(PMWnd[1].flags, 0);
    settle();
    EXPECT_FALSE(c);
}

TEST_F(EventTest, KeysReachTheKeyCallback)
{
    WNDREC *w = shown(1);
    PmClient *c = client(w);
    // PmKeyFchar says that ch is valid and PmKeyFvirtual that vkey is; a key such as Tab sets
    // both. Ctrl+A has the control character 1 as its text but must report 'a', and Delete's text
    // 0x7F does not count as a character. The keypad modifier adds no flag. The last row's two
    // UTF-8 bytes are one character, 0xE9.
    struct Row {
        int qt;
        Qt::KeyboardModifiers modifiers;
        QString text;
        ULONG flags;
        LONG vkey, ch, platform;
    } rows[] = {
        {Qt::Key_A, Qt::NoModifier, "a", PmKeyFchar, 0, 'a', 0},
        {Qt::Key_A, Qt::ShiftModifier, "A", PmKeyFchar | KeyFshift, 0, 'A', 0},
        {Qt::Key_A, Qt::ControlModifier, "\x01", PmKeyFchar | KeyFctrl, 0, 'a', 0},
        {Qt::Key_Return, Qt::NoModifier, "\r", PmKeyFchar, 0, '\r', 0x08},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", PmKeyFchar | PmKeyFvirtual, VKeyTenter, '\r', 0x1E},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", PmKeyFchar | PmKeyFvirtual, VKeyTbackspace, 8, 0x05},
        {Qt::Key_Tab, Qt::NoModifier, "\t", PmKeyFchar | PmKeyFvirtual, VKeyTtab, 9, 0x06},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", PmKeyFvirtual | KeyFshift, VKeyTbacktab, 0, 0x07},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", PmKeyFchar | PmKeyFvirtual, VKeyTescape, 27, 0x0F},
        {Qt::Key_Space, Qt::NoModifier, " ", PmKeyFchar | PmKeyFvirtual, VKeyTspace, ' ', 0x10},
        {Qt::Key_Left, Qt::ControlModifier, "", PmKeyFvirtual | KeyFctrl, VKeyTleft, 0, 0x15},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", PmKeyFvirtual, VKeyTdelete, 0, 0x1B},
        {Qt::Key_F5, Qt::NoModifier, "", PmKeyFvirtual, VKeyTf5, 0, 0x24},
        {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"), PmKeyFchar, 0, 0xE9, 0},
    };
    for (const Row &r : rows) {
        calls().clear();
        key(c, r.qt, r.modifiers, r.text);
        ASSERT_EQ(calls().size(), 1u) << std::hex << r.qt;
        const CallbackCall &call = calls()[0];
        EXPECT_EQ(call.flags, r.flags) << std::hex << r.qt;
        EXPECT_EQ(call.a, r.vkey) << std::hex << r.qt;
        EXPECT_EQ(call.b, r.ch) << std::hex << r.qt;
        EXPECT_EQ(call.c, r.platform) << std::hex << r.qt;
    }
    // Keys going up, dead keys and keys without a character or virtual key give nothing.
    calls().clear();
    key(c, Qt::Key_A, Qt::NoModifier, "a", QEvent::KeyRelease);
    key(c, Qt::Key_Dead_Acute, Qt::NoModifier, "");
    key(c, Qt::Key_Shift, Qt::ShiftModifier, "");
    key(c, Qt::Key_F13, Qt::NoModifier, "");
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(FakeRoutes().empty());
}

TEST_F(EventTest, MouseMovesReachTheCallbackAndSetThePointer)
{
    WNDREC *w = shown(1);
    PmClient *c = client(w);
    pointerAnswer = CursorTwait;
    // For a move Qt passes NoButton as the button and the held ones separately, and it is the held
    // ones that become PmKeyFbutton1. World y is 99 - 0 = 99.
    QMouseEvent move(QEvent::MouseMove, QPoint(199, 0), c->mapToGlobal(QPoint(199, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(c, &move);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].kind, "move");
    EXPECT_EQ(calls()[0].flags, KeyFshift | PmKeyFbutton1);
    EXPECT_EQ(calls()[0].a, 199);
    EXPECT_EQ(calls()[0].b, 99);
    // Whether the client is really the widget under that point depends on the screen, so the
    // expected value is computed and not fixed.
    EXPECT_EQ(calls()[0].c, QApplication::widgetAt(c->mapToGlobal(QPoint(199, 0))) == c ? 1 : 0);
    EXPECT_EQ(c->cursor().shape(), Qt::WaitCursor);

    // -1: the window's own pointer again; a pointer set meanwhile for the program goes.
    GuiSetCursorType(CursorTcrosshair);
    pointerAnswer = -1;
    QApplication::sendEvent(c, &move);
    EXPECT_EQ(c->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(EventTest, PaintFillsTheBackgroundAndCallsThePaintCallbackOnce)
{
    WNDREC *w = shown(1);
    PmClient *c = client(w);
    ASSERT_EQ(GuiModifyWindow(w, nullptr, 0x336699), RtnOk);
    c->repaint();
    ASSERT_EQ(calls().size(), 1u);
    const CallbackCall &call = calls()[0];
    EXPECT_EQ(call.kind, "paint");
    // QRect serves only to compare four numbers at once: left and bottom 0, right 200, top 100.
    EXPECT_EQ(QRect(QPoint(call.a, call.b), QPoint(call.c, call.d)), QRect(QPoint(0, 0), QPoint(200, 100)));
    // 0x336699 is read as red 0x33, green 0x66, blue 0x99. The first and the last pixel together
    // show that the fill reaches both corners.
    EXPECT_EQ(c->image().pixelColor(0, 0), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(c->image().pixelColor(199, 99), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(slot(w).paintPs, PmNoHandle);
    // The screen shows the image.
    c->image().setPixelColor(5, 5, QColor(0xFF, 0, 0));
    c->flush(QRect(5, 5, 1, 1));
    const QImage shot = c->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0xFF, 0, 0));
    EXPECT_EQ(shot.pixelColor(6, 5), QColor(0x33, 0x66, 0x99));

    // Showing what was drawn into the image paints nothing again.
    calls().clear();
    c->flush(QRect(0, 0, 10, 10));
    // repaint() paints before it returns, so a callback made by mistake would already be recorded
    // at the check below.
    c->repaint(QRect(0, 0, 10, 10));
    EXPECT_TRUE(calls().empty());

    // Part of the client: the rectangle in world units (PM's y upward).
    c->invalidate(QRect(10, 0, 20, 30));
    c->render();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].a, 10);
    EXPECT_EQ(calls()[0].b, 70);
    EXPECT_EQ(calls()[0].c, 30);
    EXPECT_EQ(calls()[0].d, 100);
}

TEST_F(EventTest, RoutersThatRemoveTheWindowStopTheRest)
{
    WNDREC *w = shown(1);
    FakeOnRoute([](WNDREC *window, ActMsgType m) {
        if (m == ActMsgTsize)
            GuiRemoveWindow(window);
    });
    QPointer<PmFrame> f = frame(w);
    // An ordinary resize ends with a position message after the size. Here the size handler has
    // removed the window, so size must be the last message, whatever came before it.
    f->resize(250, 120);
    // Size came, position did not: the window was gone.
    EXPECT_EQ(FakeRoutesOf(1).back(), ActMsgTsize);
    EXPECT_EQ(PMWnd[1].flags, 0);
    settle();
    EXPECT_FALSE(f);
}

TEST_F(EventTest, TimerIdsAboveTheRangeAreNotTheFrameworks)
{
    // The long interval keeps the timer from ticking by itself during the test; the ticks are
    // handed in by direct calls. True means the id belonged to a timer of the framework and its
    // tick was delivered. The ids refused below must add no tick, so the count stays at 1.
    ASSERT_EQ(GuiInitiateTimer("T", 100000), RtnOk);
    const LONG id = PMAttr.timers.at(0).id;
    EXPECT_TRUE(PMProcessTimerTick(id));
    EXPECT_EQ(FakeTimerTicks(), std::vector<std::string>{"T"});
    EXPECT_FALSE(PMProcessTimerTick(32767));
    EXPECT_FALSE(PMProcessTimerTick(40000));
    EXPECT_FALSE(PMProcessTimerTick(id + 1));
    EXPECT_EQ(FakeTimerTicks().size(), 1u);
}

}  // namespace

namespace {

TEST_F(EventTest, TheProgramsPointerIsOneOverrideCursor)
{
    // The rows depend on their order: -1 keeps the wait cursor set by the row before it. An
    // unknown type such as 99 still returns RtnOk and gives the blank cursor.
    struct Row {
        CursorType type;
        Qt::CursorShape shape;  // Qt::CustomCursor: no override
    } rows[] = {
        {CursorTwait, Qt::WaitCursor},          {-1, Qt::WaitCursor},
        {CursorTarrowns, Qt::SizeVerCursor},    {CursorTnone, Qt::BlankCursor},
        {CursorTcrosshair, Qt::SizeAllCursor},  {CursorTarrow, Qt::CustomCursor},
        {CursorTarrownesw, Qt::SizeBDiagCursor}, {CursorTdefault, Qt::CustomCursor},
        {99, Qt::BlankCursor},                  {CursorTdefault, Qt::CustomCursor},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(GuiSetCursorType(r.type), RtnOk);
        const QCursor *override = QGuiApplication::overrideCursor();
        if (r.shape == Qt::CustomCursor) {
            EXPECT_EQ(override, nullptr) << r.type;
        } else {
            ASSERT_NE(override, nullptr) << r.type;
            EXPECT_EQ(override->shape(), r.shape) << r.type;
        }
    }
    // Never stacked: one arrow takes any number of pointers away.
    GuiSetCursorType(CursorTwait);
    // Qt keeps override cursors on a stack and a restore takes off only one. If each call pushed
    // another, the single arrow at the end would uncover an older pointer instead of leaving none.
    GuiSetCursorType(CursorTwait);
    GuiSetCursorType(CursorTarrowew);
    GuiSetCursorType(CursorTarrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(EventTest, AnActiveWindowGivesTheFocusToItsParentWhenRemoved)
{
    WNDREC *parent = shown(1);
    WNDREC *child = shown(2);
    child->parent.window = 1;
    QEvent on(QEvent::WindowActivate);
    QApplication::sendEvent(frame(child), &on);
    ASSERT_EQ(slot(child).active, 1);
    // The parent's focus is taken away first, so that finding it there afterwards can only be the
    // work of the removal. focusWidget() of the frame also answers while the window is not active.
    client(parent)->clearFocus();
    ASSERT_EQ(frame(parent)->focusWidget(), nullptr);
    ASSERT_EQ(GuiRemoveWindow(child), RtnOk);
    EXPECT_EQ(frame(parent)->focusWidget(), client(parent));

    // A parent that no longer exists is no fault.
    WNDREC *orphan = shown(3);
    orphan->parent.window = 7;
    QApplication::sendEvent(frame(orphan), &on);
    EXPECT_EQ(GuiRemoveWindow(orphan), RtnOk);
}

}  // namespace
