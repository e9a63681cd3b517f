// PMWND.cpp: the presentation side of a window: its creation from the window record,
// its removal, and the window operations of the runtime engine.
//
// The frame rectangle is the frame widget's geometry(): the window manager's title bar
// and borders lie outside it and count 0 among the decoration sizes, which are the menu
// bar above the client and the frame's own scroll bars. Creation, the size and position
// operations and their queries all use this one rule, so their numbers round-trip.
//
// State: every frame made, as a weak list, so that shut-down can delete what is left.
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <limits>
#include <utility>

#include "PMDRAW.h"
#include "PMWIN.h"
#include "WNDPRO.h"

namespace {

// An entry turns null by itself when Qt deletes its frame. GuiCreateWindow sweeps null entries out
// before it adds a new one, so the list does not grow with windows long gone.
std::vector<QPointer<PmFrame>> &allFrames()
{
    static std::vector<QPointer<PmFrame>> frames;
    return frames;
}

// The flags are zero here, so inUse() reads the slot as free. Removal and creation both start from
// this state, and nothing of an earlier window carries over.
PMWNDREC clearedSlot()
{
    PMWNDREC slot{};
    slot.background = PmColorDefault;
    return slot;
}

// A null slot counts as not in use, so the result of PMSlot can be passed in directly.
bool inUse(const PMWNDREC *slot) { return slot && (slot->flags & PmSlotInUse); }

// The height of what a frame is placed in: the screen, or the client that clips it.
int parentHeight(const QWidget *frame)
{
    // PM rectangles count y upward from the lower edge, so each conversion needs the height of the
    // surrounding area. A frame clipped to its owner has the owner's client as its parent widget;
    // any other frame has none and is measured against the screen.
    const QWidget *parent = frame->parentWidget();
    return parent ? parent->height() : PMAttr.screenHeight;
}

QRect framePmRect(const PmFrame *frame) { return PMFromQt(frame->geometry(), parentHeight(frame)); }

void placeFrame(const PMWNDREC &slot, PmFrame *frame, const QRect &pmRect)
{
    const QRect qt = PMToQt(pmRect, parentHeight(frame));
    // A frame without a sizing border keeps the size the framework gives it.
    if (!(slot.wndFlags & (WndFresizable | WndFmaximizable)))
        frame->setFixedSize(qt.size());
    // This comes after setFixedSize because Qt bounds setGeometry by the widget's minimum and
    // maximum size. With the old fixed size still in force, a new size would not be taken.
    frame->setGeometry(qt);
    // A hidden frame gets its resize event only when shown.
    frame->layoutChildren();
}

bool minimizedOrMaximized(const QWidget *frame)
{
    return frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
}

// The slot keeps the normal rectangle in SHORT fields. A value out of range sticks at the limit,
// so 40000 becomes 32767 instead of wrapping to a negative number.
SHORT clampShort(int value)
{
    return static_cast<SHORT>(std::clamp<int>(value, std::numeric_limits<SHORT>::min(),
                                              std::numeric_limits<SHORT>::max()));
}

// The normal frame rectangle, kept while the frame is minimized or maximized.
void rememberNormal(PMWNDREC &slot, const PmFrame *frame)
{
    // In these states the geometry is not the normal one. Minimizing a window that is already
    // maximized therefore keeps the rectangle from before it was maximized.
    if (minimizedOrMaximized(frame))
        return;
    const QRect pm = framePmRect(frame);
    slot.normalX = clampShort(pm.x());
    slot.normalY = clampShort(pm.y());
    slot.normalCx = clampShort(pm.width());
    slot.normalCy = clampShort(pm.height());
}

int menuBarHeight()
{
    // Measured once, on a throwaway bar with a single entry, and kept for all later windows.
    // GuiCreateWindow needs the number before the real menu bar exists.
    static int height = [] {
        QMenuBar bar;
        bar.addMenu(QStringLiteral("M"));
        return bar.sizeHint().height();
    }();
    return height;
}

int scrollBarExtent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// The pointer of a client from the window's cursor reference.
QCursor ownCursor(const CURSORREC *cursor, CursorType *code)
{
    *code = CursorTarrow;
    // No cursor reference, or type -1, means the arrow.
    if (!cursor || cursor->type == -1)
        return PMCursorOf(CursorTarrow);
    // Within the range of built-in codes CursorTdefault is turned into the arrow, so the slot's
    // pointer code names a definite shape.
    if (cursor->type >= CursorTnone && cursor->type <= CursorTcrosshair) {
        *code = cursor->type == CursorTdefault ? CursorTarrow : cursor->type;
        return PMCursorOf(*code);
    }
    // Types outside that range are looked up by name; a name without an image ends in no pointer
    // at all.
    QCursor named;
    if (PMNamedCursor(cursor->name, &named))
        return named;
    *code = CursorTnone;
    return PMCursorOf(CursorTnone);
}

// Proposals for WndFsystemposition: a cascade from the upper-left corner of the screen.
QPoint systemPosition(int frameHeight)
{
    // The counter is shared by all windows and k runs from 1 to 8, so the ninth window starts the
    // cascade again. With a character height of 16 the step is 32: the first frame lies 32 pixels
    // from the left and its top edge 32 pixels below the top of the screen, since the frame's
    // height is taken off the PM y.
    static int next = 0;
    const int step = 2 * std::max<LONG>(PMAttr.charHeight, 1);
    const int k = next++ % 8 + 1;
    return QPoint(step * k, PMAttr.screenHeight - step * k - frameHeight);
}

// A point of the screen (PM form) in the PM form of what the frame is placed in.
QPoint screenToParent(const QPoint &screenPm, const QWidget *parent)
{
    if (!parent)
        return screenPm;
    // mapFromGlobal works in Qt's top-left coordinates, so the point goes from PM to Qt by the
    // screen's height and back to PM by the parent's height.
    const QPoint global = PMToQt(screenPm, PMAttr.screenHeight);
    return PMFromQt(parent->mapFromGlobal(global), parent->height());
}

QString escapedTitle(const char *title)
{
    // Qt reads "[*]" as the modified marker; doubled, it stands for itself.
    return PMToQString(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

void deleteHandleObject(PmHandle handle)
{
    // The object is looked up while its handle is still registered; releasing the handle first
    // would lose the way to it. PMRetire ignores a null object.
    PMRetire(PMHandleObject(handle));
    PMReleaseHandle(handle);
}

// Objects removed inside a nested loop, waiting for control to come back out of it.
std::vector<QPointer<QObject>> &retired()
{
    // Weak pointers, because a waiting object may be deleted together with its parent before its
    // turn comes.
    static std::vector<QPointer<QObject>> objects;
    return objects;
}
// Milliseconds between two looks at whether the nested loop has ended.
constexpr int RetiredCheckMs = 20;

void checkRetired()
{
    // The timer also fires inside a nested loop, so the level is tested each time and the timer
    // started again until control is back at the dispatch loop.
    if (QThread::currentThread()->loopLevel() > PMDispatchLoopLevel()) {
        QTimer::singleShot(RetiredCheckMs, qApp, checkRetired);
        return;
    }
    PMRetireAll();
}

// Takes the widgets of a removed slot (already cleared) off the screen.
void retireWidgets(const PMWNDREC &old)
{
    // These objects are retired by their own handles, before the frame. The client gets no such
    // call: it is a child of the frame and is deleted with it, so only its handle is released
    // below.
    deleteHandleObject(old.accelTable);
    deleteHandleObject(old.menuBar);
    deleteHandleObject(old.drawPs);
    // Detached before hide(), so events set off by hiding find no window record. GuiRemoveWindow
    // has done this already, but PMDestroySlot relies on it here.
    if (PmClient *client = PMHandleLookup<PmClient>(old.client))
        client->detach();
    if (PmFrame *frame = PMHandleLookup<PmFrame>(old.frame)) {
        frame->hide();
        // Later: the removal may run inside an event handler of this very window.
        PMRetire(frame);
    }
    PMReleaseHandle(old.client);
    PMReleaseHandle(old.frame);
}

// The slot of a window record for the operations: in use for that record.
PMWNDREC *operationSlot(WNDREC *window, PmFrame **frame, PmClient **client)
{
    // Succeeds only when the slot, its frame and its client all exist. Without a slot the two
    // output pointers are left unset, so a caller must test the result before using them.
    PMWNDREC *slot = PMWindowSlot(window);
    if (!slot)
        return nullptr;
    *frame = PMFrameOf(*slot);
    *client = PMClientOf(*slot);
    return *frame && *client ? slot : nullptr;
}

}  // namespace

// ---- Records -------------------------------------------------------------------------------

PmFrame *PMFrameOf(const PMWNDREC &slot) { return PMHandleLookup<PmFrame>(slot.frame); }
PmClient *PMClientOf(const PMWNDREC &slot) { return PMHandleLookup<PmClient>(slot.client); }

Qt::WindowFlags PMFrameFlags(WndFlags flags, bool childFrame)
{
    // A clipped frame is a plain child widget, so the window manager gives it no title bar,
    // buttons or border.
    if (childFrame)
        return Qt::Widget;
    // CustomizeWindowHint turns off Qt's default decorations, leaving just the hints added below.
    // A title bar with a system menu and WndFnosystemclose, for example, gets the title and the
    // menu but no close button.
    Qt::WindowFlags qt = Qt::Window | Qt::CustomizeWindowHint;
    if (flags & (WndFmoveable | WndFtitlebar))
        qt |= Qt::WindowTitleHint;
    if (flags & WndFsystemmenu) {
        qt |= Qt::WindowSystemMenuHint;
        if (!(flags & WndFnosystemclose))
            qt |= Qt::WindowCloseButtonHint;
    }
    if (flags & WndFminimizable)
        qt |= Qt::WindowMinimizeButtonHint;
    if (flags & WndFmaximizable)
        qt |= Qt::WindowMaximizeButtonHint;
    // Frameless needs more than WndFnoborder: a sizing border, a dialog border or a title (also
    // the one that WndFmoveable brings) overrules it.
    const bool bordered = flags & (WndFresizable | WndFdialogborder);
    if ((flags & WndFnoborder) && !bordered && !(qt & Qt::WindowTitleHint))
        qt |= Qt::FramelessWindowHint;
    return qt;
}

// Deletes an object once no handler of it can still be running. Qt carries out deleteLater when
// control returns to the loop it was called from. Called inside a nested loop, it would delete the
// object there, while an outer handler of the same object may still be on the stack. Such objects
// wait in retired() until the dispatch loop is reached again.
void PMRetire(QObject *object)
{
    if (!object)
        return;
    if (QThread::currentThread()->loopLevel() <= PMDispatchLoopLevel()) {
        object->deleteLater();
        return;
    }
    std::vector<QPointer<QObject>> &waiting = retired();
    // Only the first waiting object starts the timer; after that checkRetired renews it itself.
    if (waiting.empty())
        QTimer::singleShot(RetiredCheckMs, qApp, checkRetired);
    waiting.emplace_back(object);
}

void PMRetireAll()
{
    // The list is emptied before the walk, so the next PMRetire from a nested loop finds it empty
    // and starts a timer again.
    std::vector<QPointer<QObject>> waiting = std::exchange(retired(), {});
    for (const QPointer<QObject> &object : waiting)
        if (object)
            object->deleteLater();
}

void PMDestroySlot(HandleType handle)
{
    PMWNDREC *slot = PMSlot(handle);
    if (!inUse(slot))
        return;
    // The slot is freed before the widgets are taken down, so events caused by hiding them find no
    // window under this handle. The copy in old now owns the user record, which is deleted last.
    PMWNDREC old = std::exchange(*slot, clearedSlot());
    PMRemoveWindowFonts(handle);
    retireWidgets(old);
    delete old.user;
}

void PMDeleteFrames()
{
    // Frames are deleted at once, not later, so this must not run inside an event handler of one
    // of them. A frame clipped to another window is a child of that window's client and goes with
    // it; its entry is then null, and deleting null does nothing.
    for (QPointer<PmFrame> &frame : allFrames())
        delete frame.data();
    allFrames().clear();
}

// ---- Creation and removal ------------------------------------------------------------------

RtnStatus GuiCreateWindow(WNDREC *window, MNUREC *menu, DLGREC *dialog)
{
    // Window handles start at 1, and widgets cannot be made before the QApplication exists.
    if (!window || window->handle <= 0 || !qApp)
        return RtnError;
    const HandleType handle = window->handle;
    // The table is indexed by handle. With 3 slots and handle 5, three cleared slots are added,
    // which makes 6 and gives index 5 a place.
    while (PMWnd.size() <= static_cast<std::size_t>(handle))
        PMWnd.push_back(clearedSlot());
    // A handle may be used again while its former window still exists; that window goes first.
    PMDestroySlot(handle);

    // A modal window is never clipped to its owner.
    if (window->flags & WndFmodal)
        window->flags &= ~WndFownerclipped;
    // Read after the modal rule has changed the record, so the frame, the slot and the record
    // agree on the flags.
    const WndFlags flags = window->flags;

    // The parent named in the record comes first, then the base window. If WndFparentowned is set
    // but the parent's slot is free, WndFbaseowned can still supply the base window. A window
    // never owns itself, and without a match it has no owner.
    PMWNDREC *owner = nullptr;
    const HandleType parentHandle = window->parent.window;
    if ((flags & WndFparentowned) && parentHandle > 0 && parentHandle != handle && inUse(PMSlot(parentHandle)))
        owner = PMSlot(parentHandle);
    else if ((flags & WndFbaseowned) && handle != PmBaseWindow && inUse(PMSlot(PmBaseWindow)))
        owner = PMSlot(PmBaseWindow);
    PmFrame *ownerFrame = owner ? PMFrameOf(*owner) : nullptr;
    PmClient *ownerClient = owner ? PMClientOf(*owner) : nullptr;

    // Clipped to the owner's client when it is a plain, enabled client.
    PmClient *clipParent = nullptr;
    // WA_ForceDisabled is set by disabling the client itself, as GuiDisableWindow does. A client
    // that is disabled only because a modal window disabled its frame does not have it and can
    // still clip.
    if ((flags & WndFownerclipped) && ownerClient && !(owner->flags & PmSlotHasDialog) &&
        !ownerClient->testAttribute(Qt::WA_ForceDisabled))
        clipParent = ownerClient;

    auto *frame = new PmFrame(handle, PMFrameFlags(flags, clipParent != nullptr), clipParent);
    auto *client = new PmClient(handle, window, frame);
    std::erase_if(allFrames(), [](const QPointer<PmFrame> &f) { return f.isNull(); });
    allFrames().push_back(frame);
    const PmHandle frameHandle = PMRegisterHandle(frame);
    const PmHandle clientHandle = PMRegisterHandle(client);
    // The client handle is the window's identity. Together with the window handle it lets
    // PMLiveSlot tell this window from a later one in the same slot.
    client->setSelf(clientHandle);
    window->system = clientHandle;
    if (ownerFrame && !clipParent) {
        // windowHandle() is null until the native window exists, and winId() creates it. The
        // transient parent ties the frame to its owner on the desktop without making it a child
        // widget, so deleting the owner does not delete this frame.
        frame->winId();
        ownerFrame->winId();
        frame->windowHandle()->setTransientParent(ownerFrame->windowHandle());
    }

    PMWNDREC &slot = PMWnd[handle];
    slot = clearedSlot();
    slot.flags = PmSlotInUse;
    slot.frame = frameHandle;
    slot.client = clientHandle;
    slot.background = PmColorSystem;
    slot.wndFlags = flags;
    slot.window = window;
    slot.creating = true;
    // The decoration sizes must be known before the frame's size is worked out and before
    // placeFrame lays out the children.
    if (menu)
        slot.decoTop += menuBarHeight();
    if (flags & WndFhorizontalscrollbar)
        slot.decoBottom += scrollBarExtent();
    if (flags & WndFverticalscrollbar)
        slot.decoRight += scrollBarExtent();
    client->setOwnCursor(ownCursor(window->cursor, &slot.pointer));
    client->setCursor(client->ownCursor());

    // Every other window waits until this one is gone. Done once the frame exists, so a
    // window that fails to come up leaves nobody disabled.
    if (flags & WndFmodal) {
        for (std::size_t h = 1; h < PMWnd.size(); ++h) {
            PMWNDREC &other = PMWnd[h];
            if (static_cast<HandleType>(h) == handle || !inUse(&other))
                continue;
            // Noted for every other window in use, even if its frame is not disabled below. One
            // entry per modal window lets a window wait for several at once.
            other.disabledBy.push_back(handle);
            PmClient *otherClient = PMClientOf(other);
            if (PmFrame *otherFrame = PMFrameOf(other); otherFrame && otherClient &&
                                                       !otherClient->testAttribute(Qt::WA_ForceDisabled))
                otherFrame->setEnabled(false);
        }
    }

    // Size and position of the frame, from the design rectangle in dialog units.
    const QPoint designPos = PMDluToPixels(window->x, window->y);
    // The design size is the client's unless WndFframesize is set. A client of 200 by 100 pixels
    // with a menu bar of 22 and two scroll bars of 16 gives a frame of 216 by 138.
    QPoint size = PMDluToPixels(window->cx, window->cy);
    if (!(flags & WndFframesize))
        size += QPoint(slot.decoLeft + slot.decoRight, slot.decoTop + slot.decoBottom);
    size = QPoint(std::max(0, size.x()), std::max(0, size.y()));
    QPoint position = designPos;
    // The design position serves as an offset from the mouse or from the owner's corner, and
    // WndFsystemposition ignores it. In a PM rectangle topLeft() holds the smallest x and y, which
    // is the lower-left corner on the screen. A clipped frame skips the owner case because its
    // position already counts from the owner's client.
    if (flags & WndFmouseposition)
        position = screenToParent(PMFromQt(QCursor::pos(), PMAttr.screenHeight) + designPos, clipParent);
    else if (flags & WndFsystemposition)
        position = screenToParent(systemPosition(size.y()), clipParent);
    else if ((flags & WndFownerposition) && ownerFrame && !clipParent)
        position = framePmRect(ownerFrame).topLeft() + designPos;
    frame->setScrollBars(flags & WndFhorizontalscrollbar, flags & WndFverticalscrollbar);
    placeFrame(slot, frame, QRect(position, QSize(size.x(), size.y())));
    frame->setClient(client);

    const QIcon icon = PMWindowIcon(window->icon);
    if (!icon.isNull())
        frame->setWindowIcon(icon);

    if (menu)
        PMCreateMenu(window, menu);
    if (dialog) {
        PMCreateDialog(window, dialog);
        PMWnd[handle].flags |= PmSlotHasDialog;
    }
    // Done after placing, so the rectangle remembered for GuiRestoreWindow is the one just set. If
    // both flags are set, minimizing wins.
    if (flags & WndFminimized)
        GuiMinimizeWindow(window);
    else if (flags & WndFmaximized)
        GuiMaximizeWindow(window);
    if (flags & WndFdisabled)
        GuiDisableWindow(window);
    // Cleared through a new lookup by handle, not through the reference taken before the menu and
    // dialog were made. Nothing in this function shows the frame; GuiShowWindow does that.
    PMWnd[handle].creating = false;
    return RtnOk;
}

RtnStatus GuiRemoveWindow(WNDREC *window)
{
    if (!window)
        return RtnError;
    PMWNDREC *slot = PMWindowSlot(window);
    // A window that has no slot counts as removed, so a second removal succeeds and does nothing.
    if (!slot)
        return RtnOk;
    const HandleType handle = window->handle;
    // The slot is free from here on, so whatever the steps below set off finds nothing.
    PMWNDREC old = std::exchange(*slot, clearedSlot());
    if (PmClient *client = PMHandleLookup<PmClient>(old.client))
        client->detach();

    if (old.wndFlags & WndFmodal) {
        // A window is enabled again only when the last modal window it waits for is gone. With 4
        // and 6 in its list, removing 6 leaves 4 and the frame stays disabled. Windows that did
        // not wait for this handle are left alone.
        for (PMWNDREC &other : PMWnd) {
            auto &list = other.disabledBy;
            const auto it = std::remove(list.begin(), list.end(), handle);
            if (it == list.end())
                continue;
            list.erase(it, list.end());
            if (list.empty()) {
                std::vector<HandleType>().swap(list);
                if (PmFrame *frame = PMFrameOf(other))
                    frame->setEnabled(true);
            }
        }
    }

    // Comes after the frames are enabled again, because a disabled window cannot take the focus,
    // and before this window's own frame is hidden.
    if (old.active && window->parent.window > 0 && window->parent.window != handle)
        if (WNDREC *parent = WndGetWindowRecord(window->parent.window, nullptr))
            GuiSetWindowFocus(parent);

    // Its fonts go with its presentation space.
    PMRemoveWindowFonts(handle);

    // The base window ends the message loop; its widgets go like every other window's.
    if (handle == PmBaseWindow)
        PMPostQuit();
    retireWidgets(old);
    delete old.user;
    return RtnOk;
}

// ---- Window operations ---------------------------------------------------------------------

RtnStatus GuiModifyWindow(WNDREC *window, const char *title, LONG background)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot)
        return RtnError;
    if (title)
        frame->setWindowTitle(escapedTitle(title));
    // PmColorSystem means that the colour stays as it is. Another negative code drops the client's
    // own palette; a value from 0 up is read as 0xRRGGBB, so 0xFF8000 is red 255, green 128, blue
    // 0.
    if (background != PmColorSystem && background != slot->background) {
        slot->background = background;
        if (background < 0) {
            client->setPalette(QPalette());
        } else {
            QPalette palette = client->palette();
            const QColor color = QColor::fromRgb(static_cast<QRgb>(background));
            palette.setColor(QPalette::Window, color);
            palette.setColor(QPalette::HighlightedText, color);
            client->setPalette(palette);
        }
    }
    // The whole client is painted again even if only the title was given.
    client->invalidateAll();
    return RtnOk;
}

// A negative background code has no colour value of its own, so the application's base colour is
// reported. The mask removes Qt's alpha byte: opaque white, 0xFFFFFFFF, comes back as 0xFFFFFF.
RtnStatus GuiQueryWindowColor(WNDREC *window, LONG *color)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot || !color)
        return RtnError;
    *color = slot->background >= 0
                 ? slot->background
                 : static_cast<LONG>(QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFF);
    return RtnOk;
}

RtnStatus GuiQueryWindowSize(WNDREC *window, LONG *cx, LONG *cy)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot)
        return RtnError;
    // The same choice as at creation and in GuiSetWindowSize, so the size asked for and the size
    // set mean the same rectangle. Either output pointer may be null.
    const QSize pixels = (slot->wndFlags & WndFframesize) ? frame->size() : client->size();
    const QPoint units = PMPixelsToDlu(pixels.width(), pixels.height());
    if (cx)
        *cx = units.x();
    if (cy)
        *cy = units.y();
    return RtnOk;
}

RtnStatus GuiQueryWindowPosition(WNDREC *window, LONG *x, LONG *y)
{
    PmFrame *frame;
    PmClient *client;
    if (!operationSlot(window, &frame, &client))
        return RtnError;
    // The lower-left corner of the frame, counted from the owner's client if the frame is clipped
    // to it, otherwise from the screen.
    const QRect pm = framePmRect(frame);
    const QPoint units = PMPixelsToDlu(pm.x(), pm.y());
    if (x)
        *x = units.x();
    if (y)
        *y = units.y();
    return RtnOk;
}

RtnStatus GuiSetWindowSize(WNDREC *window, LONG cx, LONG cy)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot || cx < 0 || cy < 0)
        return RtnError;
    // The request is dropped with success: neither the frame nor the rectangle kept for restoring
    // changes.
    if (minimizedOrMaximized(frame))
        return RtnOk;
    QPoint size = PMDluToPixels(cx, cy);
    if (!(slot->wndFlags & WndFframesize))
        size += QPoint(slot->decoLeft + slot->decoRight, slot->decoTop + slot->decoBottom);
    // PM keeps the lower-left corner in place.
    QRect pm = framePmRect(frame);
    // setSize leaves x and y alone, and in PM form these are the lower-left corner. A frame that
    // grows from 200 to 250 pixels in height therefore moves its top edge up by 50.
    pm.setSize(QSize(size.x(), size.y()));
    placeFrame(*slot, frame, pm);
    return RtnOk;
}

RtnStatus GuiSetWindowPosition(WNDREC *window, LONG x, LONG y)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot)
        return RtnError;
    QRect pm = framePmRect(frame);
    pm.moveTo(PMDluToPixels(x, y));
    placeFrame(*slot, frame, pm);
    return RtnOk;
}

RtnStatus GuiSetWindowFocus(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot)
        return RtnError;
    // Focus goes back to the widget recorded in the slot, or to the client if that handle no
    // longer leads to a widget.
    QWidget *target = PMHandleLookup<QWidget>(slot->lastFocus);
    if (!target)
        target = client;
    // Raising and activating apply to top-level frames; a clipped frame just passes the focus on.
    if (frame->isWindow()) {
        frame->raise();
        frame->activateWindow();
    }
    target->setFocus(Qt::OtherFocusReason);
    return RtnOk;
}

RtnStatus GuiDisableWindow(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    if (!operationSlot(window, &frame, &client))
        return RtnError;
    // Only the client is disabled, while modal windows disable the frame. The two states are
    // separate, so ending one does not undo the other.
    client->setEnabled(false);
    return RtnOk;
}

RtnStatus GuiEnableWindow(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    if (!operationSlot(window, &frame, &client))
        return RtnError;
    // While a modal window keeps the frame disabled, Qt leaves the client without input; it
    // becomes usable when the frame is enabled again.
    client->setEnabled(true);
    return RtnOk;
}

RtnStatus GuiDisableWindowUpdate(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    if (!operationSlot(window, &frame, &client))
        return RtnError;
    client->setUpdatesEnabled(false);
    return RtnOk;
}

RtnStatus GuiEnableWindowUpdate(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    if (!operationSlot(window, &frame, &client))
        return RtnError;
    // Update requests made while updates were off had no effect, so the whole client is requested
    // once.
    client->setUpdatesEnabled(true);
    client->update();
    return RtnOk;
}

RtnStatus GuiMinimizeWindow(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot)
        return RtnOk;
    // Must come before the state change, since rememberNormal does nothing once the frame is
    // minimized.
    rememberNormal(*slot, frame);
    frame->setWindowState(Qt::WindowMinimized);
    return RtnOk;
}

RtnStatus GuiMaximizeWindow(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot)
        return RtnError;
    rememberNormal(*slot, frame);
    frame->setWindowState(Qt::WindowMaximized);
    return RtnOk;
}

RtnStatus GuiRestoreWindow(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    PMWNDREC *slot = operationSlot(window, &frame, &client);
    if (!slot || !minimizedOrMaximized(frame))
        return RtnError;
    // The rectangle and the window's identity are copied out first, because the slot may be
    // cleared or hold another window after the state change.
    const QRect normal(slot->normalX, slot->normalY, slot->normalCx, slot->normalCy);
    const HandleType handle = window->handle;
    const PmHandle self = slot->client;
    frame->setWindowState(Qt::WindowNoState);
    // The restore message may have removed the window.
    if (PMWNDREC *live = PMLiveSlot(handle, self))
        placeFrame(*live, frame, normal);
    return RtnOk;
}

RtnStatus GuiHideWindow(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    if (!operationSlot(window, &frame, &client))
        return RtnError;
    frame->hide();
    return RtnOk;
}

RtnStatus GuiShowWindow(WNDREC *window)
{
    PmFrame *frame;
    PmClient *client;
    if (!operationSlot(window, &frame, &client))
        return RtnError;
    frame->show();
    return RtnOk;
}

RtnStatus GuiQueryWindowCallback(WNDREC *window, GuiCallbackKind kind, void **address)
{
    // Cleared first, so a caller that passes an address finds null there after every failure.
    if (address)
        *address = nullptr;
    const PMWNDREC *slot = PMWindowSlot(window);
    if (!slot || !slot->user || !address)
        return RtnError;
    const PMUSERREC &user = *slot->user;
    void *found = nullptr;
    // A kind not listed and a callback that was never set both leave null and end in RtnError.
    switch (kind) {
    case GuiCallbackPaint: found = reinterpret_cast<void *>(user.paint); break;
    case GuiCallbackKey: found = reinterpret_cast<void *>(user.key); break;
    case GuiCallbackMouseMove: found = reinterpret_cast<void *>(user.mouseMove); break;
    case GuiCallbackButton: found = reinterpret_cast<void *>(user.button); break;
    case GuiCallbackDlgItm: found = reinterpret_cast<void *>(user.dlgItem); break;
    case GuiCallbackMnuItm: found = reinterpret_cast<void *>(user.mnuItem); break;
    default: break;
    }
    *address = found;
    return found ? RtnOk : RtnError;
}
