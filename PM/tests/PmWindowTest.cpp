// PmWindowTest.cpp: a window's presentation side: creation from the record, removal, the
// window operations, modal windows and the handle table behind the records.
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include "PmFixture.h"

namespace {

using WindowTest = PmFixture;

// Creates windows from records and checks the frame, the client inside it and the slot in PMWnd
// that ties them to the record. Records speak in dialog units with y counted upwards from the
// bottom, while Qt uses pixels from the top, so many checks convert between the two. A record
// counts as a live window only while its slot points back to it and its widgets still exist;
// operations on other records are refused or do nothing. Removal deletes widgets later from the
// event loop, but shut-down deletes them at once.
int screenHeight() { return PMAttr.screenHeight; }

TEST_F(WindowTest, CreationBuildsAHiddenFrameAtTheDesignRectangle)
{
    // Position (10, 20) and size (100, 50) in units are 20, 40 and 200, 100 in pixels. On a screen
    // 1000 pixels high the top edge is at 1000 - 40 - 100 = 860.
    WNDREC *w = create(2, WndFtitlebar, 10, 20, 100, 50);
    ASSERT_NE(w, nullptr);
    PmFrame *f = frame(w);
    // The client's window() returns the record, not Qt's top-level widget.
    PmClient *c = client(w);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->window(), w);  // word 0
    EXPECT_EQ(c->parentWidget(), f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->isWindow());
    // Dialog units of 2 x 2 pixels; PM's y is the lower edge, counted from the bottom.
    EXPECT_EQ(f->geometry(), QRect(20, screenHeight() - 40 - 100, 200, 100));
    EXPECT_EQ(c->size(), QSize(200, 100));
    const PMWNDREC &s = slot(w);
    EXPECT_EQ(s.flags, PmSlotInUse);
    EXPECT_EQ(s.window, w);
    EXPECT_EQ(s.background, PmColorSystem);
    EXPECT_EQ(s.wndFlags, WndFtitlebar);
    EXPECT_EQ(s.clientWidth, 200);
    EXPECT_EQ(s.clientHeight, 100);
    // The creating mark is off again once the call returns.
    EXPECT_FALSE(s.creating);
    EXPECT_EQ(c->image().size(), QSize(200, 100));

    LONG cx = 0, cy = 0, x = 0, y = 0;
    EXPECT_EQ(GuiQueryWindowSize(w, &cx, &cy), RtnOk);
    EXPECT_EQ(GuiQueryWindowPosition(w, &x, &y), RtnOk);
    // The queries convert back, so they return the units of the record and not pixels.
    EXPECT_EQ(QPoint(cx, cy), QPoint(100, 50));
    EXPECT_EQ(QPoint(x, y), QPoint(10, 20));
    // Nothing of the window ran while it was built.
    EXPECT_TRUE(FakeRoutes().empty());
    // The table keeps slots up to the handle; slot 1 is free.
    EXPECT_EQ(PMWnd.size(), 3u);
    EXPECT_EQ(PMWnd[1].flags, 0);
    EXPECT_EQ(PMWnd[1].background, PmColorDefault);
}

TEST_F(WindowTest, DecorationsSurroundTheClientUnlessTheSizeIsTheFrames)
{
    // Taken from the style in use, so the sizes hold for any style.
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    WNDREC *w = create(1, WndFtitlebar | WndFhorizontalscrollbar | WndFverticalscrollbar);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(client(w)->size(), QSize(200, 100));
    // Without WndFframesize the rectangle is the client's, and the frame grows around it: the
    // vertical bar adds to the width, the horizontal one to the height.
    EXPECT_EQ(frame(w)->size(), QSize(200 + extent, 100 + extent));
    EXPECT_EQ(slot(w).decoRight, extent);
    EXPECT_EQ(slot(w).decoBottom, extent);
    EXPECT_EQ(client(w)->pos(), QPoint(0, 0));

    WNDREC *framed = create(2, WndFtitlebar | WndFverticalscrollbar | WndFframesize);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(frame(framed)->size(), QSize(200, 100));
    // With WndFframesize the rectangle is the frame's, so the scroll bar takes its width from the
    // client.
    EXPECT_EQ(client(framed)->size(), QSize(200 - extent, 100));
    LONG cx = 0, cy = 0;
    GuiQueryWindowSize(framed, &cx, &cy);
    EXPECT_EQ(QPoint(cx, cy), QPoint(100, 50));  // the frame's size

    MNUREC menu{};
    menu.sysClass = SysClassTmenu;
    WNDREC *withMenu = record(3);
    ASSERT_EQ(GuiCreateWindow(withMenu, &menu, nullptr), RtnOk);
    EXPECT_GT(slot(withMenu).decoTop, 0);
    // The menu pushes the client down by its height but takes nothing from it.
    EXPECT_EQ(client(withMenu)->size(), QSize(200, 100));
    EXPECT_EQ(client(withMenu)->y(), slot(withMenu).decoTop);
}

TEST_F(WindowTest, SizeAndPositionRoundTripAndKeepTheLowerLeftCorner)
{
    WNDREC *w = create(1, WndFtitlebar | WndFresizable);
    ASSERT_NE(w, nullptr);
    // 150 by 80 units are 300 by 160 pixels. The lower edge stays 40 pixels above the bottom of
    // the screen, so the frame's top edge moves up by 60.
    ASSERT_EQ(GuiSetWindowSize(w, 150, 80), RtnOk);
    LONG cx = 0, cy = 0, x = 0, y = 0;
    GuiQueryWindowSize(w, &cx, &cy);
    GuiQueryWindowPosition(w, &x, &y);
    EXPECT_EQ(QPoint(cx, cy), QPoint(150, 80));
    EXPECT_EQ(QPoint(x, y), QPoint(10, 20));
    EXPECT_EQ(frame(w)->geometry(), QRect(20, screenHeight() - 40 - 160, 300, 160));

    // A position may be negative, unlike a size.
    ASSERT_EQ(GuiSetWindowPosition(w, -5, 33), RtnOk);
    GuiQueryWindowPosition(w, &x, &y);
    GuiQueryWindowSize(w, &cx, &cy);
    EXPECT_EQ(QPoint(x, y), QPoint(-5, 33));
    EXPECT_EQ(QPoint(cx, cy), QPoint(150, 80));

    EXPECT_EQ(GuiSetWindowSize(w, -1, 10), RtnError);
    EXPECT_EQ(GuiSetWindowSize(w, 10, -1), RtnError);
    // A frame without a sizing border keeps the size it is given, and takes a new one.
    WNDREC *fixed = create(2, WndFtitlebar);
    ASSERT_EQ(GuiSetWindowSize(fixed, 60, 30), RtnOk);
    // The size is fixed by an equal minimum and maximum. Both must move with the new size, or Qt
    // would hold the frame at the old one.
    EXPECT_EQ(frame(fixed)->minimumSize(), QSize(120, 60));
    EXPECT_EQ(frame(fixed)->maximumSize(), QSize(120, 60));
}

TEST_F(WindowTest, MinimizeMaximizeAndRestoreRememberTheNormalFrame)
{
    WNDREC *w = create(1, WndFtitlebar | WndFresizable | WndFminimizable | WndFmaximizable);
    ASSERT_NE(w, nullptr);
    // There is nothing to restore, so the call fails; it fails again once the frame is back to
    // normal.
    EXPECT_EQ(GuiRestoreWindow(w), RtnError);  // a normal frame
    const QRect normal = frame(w)->geometry();
    ASSERT_EQ(GuiMaximizeWindow(w), RtnOk);
    EXPECT_TRUE(frame(w)->windowState() & Qt::WindowMaximized);
    // While maximized, sizes do not change; minimizing keeps the normal frame remembered.
    EXPECT_EQ(GuiSetWindowSize(w, 20, 20), RtnOk);
    ASSERT_EQ(GuiMinimizeWindow(w), RtnOk);
    EXPECT_TRUE(frame(w)->windowState() & Qt::WindowMinimized);
    // The remembered rectangle is in pixels but keeps PM's y from the bottom: 20 units are 40. It
    // still holds the frame from before maximizing, as minimizing a maximized window must not
    // overwrite it.
    EXPECT_EQ(QRect(slot(w).normalX, slot(w).normalY, slot(w).normalCx, slot(w).normalCy),
              QRect(20, 40, 200, 100));
    // One call leads from minimized straight to normal, without a stop at maximized.
    ASSERT_EQ(GuiRestoreWindow(w), RtnOk);
    EXPECT_EQ(frame(w)->windowState(), Qt::WindowNoState);
    EXPECT_EQ(frame(w)->geometry(), normal);
    EXPECT_EQ(GuiRestoreWindow(w), RtnError);
}

TEST_F(WindowTest, StartStatesComeFromTheFlags)
{
    // When both start states are asked for, minimized wins.
    WNDREC *minimized = create(1, WndFtitlebar | WndFminimized | WndFmaximized | WndFdisabled);
    ASSERT_NE(minimized, nullptr);
    EXPECT_TRUE(frame(minimized)->windowState() & Qt::WindowMinimized);
    // Disabling acts on the client. isEnabledTo() leaves the frame's own state out of the answer.
    EXPECT_FALSE(client(minimized)->isEnabledTo(frame(minimized)));
    EXPECT_FALSE(frame(minimized)->isVisible());
    WNDREC *maximized = create(2, WndFtitlebar | WndFmaximized);
    EXPECT_TRUE(frame(maximized)->windowState() & Qt::WindowMaximized);
    // States set while building route nothing: the window has not been created yet.
    EXPECT_TRUE(FakeRoutes().empty());
}

TEST_F(WindowTest, ModifySetsTitleAndBackground)
{
    WNDREC *w = create(1);
    // Qt reads "[*]" in a widget title as the place of its modified mark, so the layer has to take
    // care that the text appears as written.
    ASSERT_EQ(GuiModifyWindow(w, "Demo [*] window", 0x102030), RtnOk);
    // Makes the native window, without which windowHandle() would be null. The title is read there
    // because it is the one the user sees.
    frame(w)->winId();
    EXPECT_EQ(frame(w)->windowHandle()->title(), QStringLiteral("Demo [*] window"));
    EXPECT_EQ(slot(w).background, 0x102030);
    // The colour is 0xRRGGBB, so 0x102030 is red 0x10, green 0x20 and blue 0x30.
    EXPECT_EQ(client(w)->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(client(w)->palette().color(QPalette::HighlightedText), QColor(0x10, 0x20, 0x30));
    LONG color = 0;
    EXPECT_EQ(GuiQueryWindowColor(w, &color), RtnOk);
    EXPECT_EQ(color, 0x102030);

    // -1 and a null title change nothing.
    ASSERT_EQ(GuiModifyWindow(w, nullptr, -1), RtnOk);
    EXPECT_EQ(frame(w)->windowHandle()->title(), QStringLiteral("Demo [*] window"));
    EXPECT_EQ(slot(w).background, 0x102030);

    // -2 goes back to the system colour.
    ASSERT_EQ(GuiModifyWindow(w, "\xC3\x84rger", -2), RtnOk);
    EXPECT_EQ(frame(w)->windowHandle()->title(), QString::fromUtf8("\xC3\x84rger"));
    EXPECT_EQ(slot(w).background, PmColorDefault);
    GuiQueryWindowColor(w, &color);
    // With the default colour the query reports the palette's Base colour, while the client's
    // Window role returns to that of the application.
    EXPECT_EQ(color, static_cast<LONG>(QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFF));
    EXPECT_EQ(client(w)->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(GuiQueryWindowColor(w, nullptr), RtnError);
}

TEST_F(WindowTest, OperationsRefuseRecordsWithoutAPresentationSide)
{
    // Four kinds of record are tried: null, one that was not created, one already removed, and a
    // copy.
    WNDREC *never = record(4);
    WNDREC *removed = create(2);
    ASSERT_EQ(GuiRemoveWindow(removed), RtnOk);
    // The copy has the right handle, but the slot points to the original, so a match of handles
    // alone is not enough.
    WNDREC stranger = *create(3);  // a copy: the slot belongs to another record
    using Op = RtnStatus (*)(WNDREC *);
    const Op ops[] = {GuiSetWindowFocus, GuiDisableWindow,       GuiEnableWindow,   GuiDisableWindowUpdate,
                      GuiEnableWindowUpdate, GuiMaximizeWindow,  GuiRestoreWindow,  GuiHideWindow,
                      GuiShowWindow};
    LONG a = 0, b = 0;
    for (WNDREC *w : {static_cast<WNDREC *>(nullptr), never, removed, &stranger}) {
        for (Op op : ops)
            EXPECT_EQ(op(w), RtnError);
        EXPECT_EQ(GuiMinimizeWindow(w), RtnOk);  // left alone
        EXPECT_EQ(GuiModifyWindow(w, "x", 1), RtnError);
        EXPECT_EQ(GuiQueryWindowColor(w, &a), RtnError);
        EXPECT_EQ(GuiQueryWindowSize(w, &a, &b), RtnError);
        EXPECT_EQ(GuiQueryWindowPosition(w, &a, &b), RtnError);
        EXPECT_EQ(GuiSetWindowSize(w, 1, 1), RtnError);
        EXPECT_EQ(GuiSetWindowPosition(w, 1, 1), RtnError);
    }
    EXPECT_EQ(GuiRemoveWindow(nullptr), RtnError);
    // Removing a window that is not there succeeds, so clean-up code may remove a record twice;
    // only null is an error.
    EXPECT_EQ(GuiRemoveWindow(never), RtnOk);
    EXPECT_EQ(GuiRemoveWindow(removed), RtnOk);
    EXPECT_EQ(GuiCreateWindow(nullptr, nullptr, nullptr), RtnError);
    // Handles must be positive, as slot 0 is no window's.
    EXPECT_EQ(GuiCreateWindow(record(0), nullptr, nullptr), RtnError);
    EXPECT_EQ(GuiCreateWindow(record(-3), nullptr, nullptr), RtnError);
}

TEST_F(WindowTest, RemovalClearsTheSlotAndTheHandlesFindNothing)
{
    WNDREC *w = create(2, WndFtitlebar | WndFmaximizable);
    const PmHandle clientHandle = w->system;
    const PmHandle frameHandle = slot(w).frame;
    // A QPointer turns null when its widget is deleted, which tells a deleted widget from a hidden
    // one.
    QPointer<PmFrame> f = frame(w);
    QPointer<PmClient> c = client(w);
    slot(w).user = new PMUSERREC{};
    ASSERT_EQ(GuiRemoveWindow(w), RtnOk);
    // The slot stays in the table and is reset, so other handles keep their places.
    const PMWNDREC &s = PMWnd[2];
    EXPECT_EQ(s.flags, 0);
    EXPECT_EQ(s.window, nullptr);
    EXPECT_EQ(s.user, nullptr);
    EXPECT_EQ(s.background, PmColorDefault);
    EXPECT_EQ(PMHandleObject(clientHandle), nullptr);
    EXPECT_EQ(PMHandleObject(frameHandle), nullptr);
    // The widgets leave the screen at once and are deleted from the event loop.
    ASSERT_TRUE(c);
    // Until it is deleted the client may still get events; without its record it cannot reach the
    // removed window.
    EXPECT_EQ(c->window(), nullptr);
    EXPECT_FALSE(f->isVisible());
    // Runs the pending deletions.
    settle();
    EXPECT_FALSE(f);
    EXPECT_FALSE(c);

    // A new window in the same slot gets new handles.
    WNDREC *again = create(2);
    EXPECT_NE(again->system, clientHandle);
    // Handles rise and are not given out again here, so an old one cannot find the new window.
    EXPECT_GT(again->system, clientHandle);
    EXPECT_EQ(PMHandleObject(clientHandle), nullptr);
}

TEST_F(WindowTest, AWidgetDeletedBehindTheLayersBackIsNotReached)
{
    WNDREC *w = create(1);
    // Deletes the widgets without telling the layer. The record keeps its handle, but the lookup
    // must find nothing, so the operations fail and do not touch freed memory.
    delete frame(w);  // takes the client with it
    EXPECT_EQ(PMHandleObject(w->system), nullptr);
    LONG cx = 0, cy = 0;
    EXPECT_EQ(GuiQueryWindowSize(w, &cx, &cy), RtnError);
    EXPECT_EQ(GuiShowWindow(w), RtnError);
    EXPECT_EQ(GuiModifyWindow(w, "t", 5), RtnError);
    // Removal still works, as the slot has to be freed even when the widgets are gone.
    EXPECT_EQ(GuiRemoveWindow(w), RtnOk);
}

// Each slot lists the handles of the modal windows that disable it, in disabledBy. The frame is
// enabled again when the list is empty, so modal windows may end in any order.
TEST_F(WindowTest, ModalWindowsDisableTheOthersUntilAllAreGone)
{
    WNDREC *base = create(1);
    WNDREC *other = create(2);
    WNDREC *first = create(3, WndFtitlebar | WndFmodal | WndFownerclipped);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->flags & WndFownerclipped, 0u);  // cleared in the record itself
    EXPECT_FALSE(frame(base)->isEnabled());
    EXPECT_FALSE(frame(other)->isEnabled());
    EXPECT_TRUE(frame(first)->isEnabled());
    EXPECT_EQ(slot(base).disabledBy, std::vector<HandleType>{3});

    WNDREC *second = create(4, WndFtitlebar | WndFmodal);
    EXPECT_FALSE(frame(first)->isEnabled());
    // The second modal window is added to the list and also disables the first: base holds {3, 4},
    // first holds {4}.
    EXPECT_EQ(slot(base).disabledBy, (std::vector<HandleType>{3, 4}));
    EXPECT_EQ(slot(first).disabledBy, std::vector<HandleType>{4});

    // Removing one modal window leaves the others disabled by the second.
    ASSERT_EQ(GuiRemoveWindow(first), RtnOk);
    EXPECT_FALSE(frame(base)->isEnabled());
    EXPECT_FALSE(frame(other)->isEnabled());
    // Only handle 3 was taken out, so 4 still holds the frame disabled.
    EXPECT_EQ(slot(base).disabledBy, std::vector<HandleType>{4});
    ASSERT_EQ(GuiRemoveWindow(second), RtnOk);
    EXPECT_TRUE(frame(base)->isEnabled());
    EXPECT_TRUE(frame(other)->isEnabled());
    EXPECT_TRUE(slot(base).disabledBy.empty());
    // The client's own enabling stays the window's.
    EXPECT_TRUE(client(base)->isEnabled());
}

TEST_F(WindowTest, AModalWindowLeavesAClientThatIsDisabledAlone)
{
    WNDREC *base = create(1);
    ASSERT_EQ(GuiDisableWindow(base), RtnOk);
    WNDREC *modal = create(2, WndFtitlebar | WndFmodal);
    // The client is already disabled, so the frame is left enabled, yet the modal window is still
    // entered in the list.
    EXPECT_TRUE(frame(base)->isEnabled());
    EXPECT_EQ(slot(base).disabledBy, std::vector<HandleType>{2});
    ASSERT_EQ(GuiRemoveWindow(modal), RtnOk);
    EXPECT_TRUE(frame(base)->isEnabled());
    // The end of the modal window must not enable a client that the program itself disabled.
    EXPECT_FALSE(client(base)->isEnabled());
    ASSERT_EQ(GuiEnableWindow(base), RtnOk);
    EXPECT_TRUE(client(base)->isEnabled());
}

TEST_F(WindowTest, OwnersAndPositions)
{
    // Handle 1 is the base window, which WndFbaseowned below refers to.
    WNDREC *base = create(1, WndFtitlebar, 30, 40);
    WNDREC *owned = record(2, WndFtitlebar | WndFbaseowned | WndFownerposition, 5, 6);
    ASSERT_EQ(GuiCreateWindow(owned, nullptr, nullptr), RtnOk);
    ASSERT_NE(frame(owned)->windowHandle(), nullptr);
    EXPECT_EQ(frame(owned)->windowHandle()->transientParent(), frame(base)->windowHandle());
    LONG x = 0, y = 0;
    GuiQueryWindowPosition(owned, &x, &y);
    // With WndFownerposition the position counts from the owner: 30 + 5 and 40 + 6.
    EXPECT_EQ(QPoint(x, y), QPoint(35, 46));

    // Parent-owned: the parent window owns it; without a live parent, nobody does.
    WNDREC *child = record(3, WndFtitlebar | WndFparentowned);
    child->parent.window = 2;
    ASSERT_EQ(GuiCreateWindow(child, nullptr, nullptr), RtnOk);
    EXPECT_EQ(frame(child)->windowHandle()->transientParent(), frame(owned)->windowHandle());
    WNDREC *orphan = record(4, WndFtitlebar | WndFparentowned);
    // No window has handle 9.
    orphan->parent.window = 9;
    ASSERT_EQ(GuiCreateWindow(orphan, nullptr, nullptr), RtnOk);
    // Without an owner the native window may not have been made yet, so a null handle is accepted
    // too.
    EXPECT_TRUE(frame(orphan)->windowHandle() == nullptr || frame(orphan)->windowHandle()->transientParent() == nullptr);

    // Owner-clipped: a child of the owner's client, placed in it.
    WNDREC *clipped = record(5, WndFownerclipped | WndFbaseowned, 10, 5, 20, 10);
    ASSERT_EQ(GuiCreateWindow(clipped, nullptr, nullptr), RtnOk);
    EXPECT_EQ(frame(clipped)->parentWidget(), client(base));
    EXPECT_FALSE(frame(clipped)->isWindow());
    // Inside the client y counts from the client's lower edge, not the screen's: the client is 100
    // pixels high, so the top is 100 - 10 - 20 = 70.
    EXPECT_EQ(frame(clipped)->geometry(), QRect(20, 100 - 10 - 20, 40, 20));
    GuiQueryWindowPosition(clipped, &x, &y);
    EXPECT_EQ(QPoint(x, y), QPoint(10, 5));
}

TEST_F(WindowTest, PointersOfTheCursorReference)
{
    struct Row {
        CursorType type;
        Qt::CursorShape shape;
    } rows[] = {
        {CursorTnone, Qt::BlankCursor},         {CursorTdefault, Qt::ArrowCursor},
        {CursorTarrow, Qt::ArrowCursor},        {-1, Qt::ArrowCursor},
        {CursorTwait, Qt::WaitCursor},          {CursorTarrownesw, Qt::SizeBDiagCursor},
        {CursorTarrownwse, Qt::SizeFDiagCursor}, {CursorTarrowns, Qt::SizeVerCursor},
        {CursorTarrowew, Qt::SizeHorCursor},    {CursorTcrosshair, Qt::SizeAllCursor},
    };
    HandleType h = 1;
    for (const Row &r : rows) {
        // Without a name the type decides the shape. An unset type of -1 gives the arrow, as does
        // a window without any cursor record.
        CURSORREC cursor{nullptr, r.type, 0};
        WNDREC *w = record(h++);
        w->cursor = &cursor;
        ASSERT_EQ(GuiCreateWindow(w, nullptr, nullptr), RtnOk);
        EXPECT_EQ(client(w)->cursor().shape(), r.shape) << r.type;
        // The cursor record ends with this pass, so the window record must let go of it.
        w->cursor = nullptr;
    }
    WNDREC *plain = create(h);
    EXPECT_EQ(client(plain)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowTest, CallbackAddressesComeFromTheCallbackRecord)
{
    WNDREC *w = create(1);
    // Starts with a value other than null, so the check sees that the failed query clears it.
    void *address = reinterpret_cast<void *>(1);
    EXPECT_EQ(GuiQueryWindowCallback(w, GuiCallbackPaint, &address), RtnError);
    EXPECT_EQ(address, nullptr);
    auto *user = new PMUSERREC{};
    user->button = [](HandleType, ULONG, LONG, LONG, LONG) -> LONG { return 0; };
    slot(w).user = user;
    EXPECT_EQ(GuiQueryWindowCallback(w, GuiCallbackButton, &address), RtnOk);
    EXPECT_EQ(address, reinterpret_cast<void *>(user->button));
    // The callback record exists by now, but its key entry is empty, which counts as an error like
    // a missing record.
    EXPECT_EQ(GuiQueryWindowCallback(w, GuiCallbackKey, &address), RtnError);
    EXPECT_EQ(GuiQueryWindowCallback(w, 17, &address), RtnError);
    EXPECT_EQ(GuiQueryWindowCallback(w, GuiCallbackButton, nullptr), RtnError);
}

TEST_F(WindowTest, ShutDownRemovesEveryWindow)
{
    QPointer<PmFrame> a = frame(create(1));
    QPointer<PmFrame> b = frame(create(2));
    // One window is shown and the other stays hidden; shut-down must remove both.
    GuiShowWindow(&windows_.back());
    ASSERT_EQ(GuiTerminate(), RtnOk);
    // The widgets are gone on return, without the settle() that GuiRemoveWindow needs.
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(PMHandleCount(), 0u);
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<PmFrame *>(top), nullptr);
    ASSERT_EQ(GuiInitialize(), RtnOk);  // for TearDown
}

}  // namespace
