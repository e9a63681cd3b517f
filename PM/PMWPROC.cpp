// PMWPROC.cpp: the framework window procedure: the event handlers of the frame and the
// client, which turn Qt events into action messages of the window and calls of its
// callbacks.
//
//   Qt event                        framework
//   frame moved                     route position (6)
//   client resized                  store the size (rescale a clip-client's viewport),
//                                   route size (17), then position (6)
//   frame (de)activated             store the flag, route gain (5) / lose focus (3)
//   close request                   route close (7) with WndFautosystemclose, else
//                                   system close (20); the frame stays
//   minimized, maximized, restored  route minimize (21), maximize (22), restore (23)
//   paint                           background or bitmap, then the paint callback, into
//                                   the backing image; the screen gets a copy of it
//   mouse move                      mouse-move callback, then the pointer
//   button down, up, double click   button callback (a double click of the last button
//                                   routes pop-up (16) first)
//   key press                       key callback
//
// Every router and callback may remove the window: after each, the handler asks whether
// the slot still holds this client (PMLiveSlot) and touches nothing of it when not.
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>

#include <array>

#include "PMDRAW.h"
#include "PMWIN.h"
#include "WNDPRO.h"

namespace {

// Platform virtual-key numbers (their low byte reaches the key callback).
enum PlatformKey : LONG {
    PkBackspace = 0x05, PkTab = 0x06, PkBacktab = 0x07, PkNewline = 0x08, PkShift = 0x09, PkCtrl = 0x0A,
    PkAlt = 0x0B, PkAltGraf = 0x0C, PkPause = 0x0D, PkCapsLock = 0x0E, PkEsc = 0x0F, PkSpace = 0x10,
    PkPageUp = 0x11, PkPageDown = 0x12, PkEnd = 0x13, PkHome = 0x14, PkLeft = 0x15, PkUp = 0x16,
    PkRight = 0x17, PkDown = 0x18, PkPrintScreen = 0x19, PkInsert = 0x1A, PkDelete = 0x1B,
    PkScrollLock = 0x1C, PkNumLock = 0x1D, PkEnter = 0x1E, PkSysRq = 0x1F, PkF1 = 0x20
};

struct KeyRow {
    int qtKey;
    PmKeyCode code;
};

// Keys with a virtual key; every other key is a character key.
constexpr KeyRow kKeyRows[] = {
    {Qt::Key_Backspace, {VKeyTbackspace, PkBackspace, true}},
    {Qt::Key_Tab, {VKeyTtab, PkTab, true}},
    {Qt::Key_Backtab, {VKeyTbacktab, PkBacktab, false}},
    {Qt::Key_Return, {0, PkNewline, true}},  // the main Enter key is a character
    {Qt::Key_Enter, {VKeyTenter, PkEnter, true}},
    {Qt::Key_Shift, {0, PkShift, false}},
    {Qt::Key_Control, {0, PkCtrl, false}},
    {Qt::Key_Alt, {0, PkAlt, false}},
    {Qt::Key_AltGr, {0, PkAltGraf, false}},
    {Qt::Key_Pause, {0, PkPause, false}},
    {Qt::Key_CapsLock, {0, PkCapsLock, false}},
    {Qt::Key_Escape, {VKeyTescape, PkEsc, true}},
    {Qt::Key_Space, {VKeyTspace, PkSpace, true}},
    {Qt::Key_PageUp, {VKeyTpageup, PkPageUp, false}},
    {Qt::Key_PageDown, {VKeyTpagedown, PkPageDown, false}},
    {Qt::Key_End, {VKeyTend, PkEnd, false}},
    {Qt::Key_Home, {VKeyThome, PkHome, false}},
    {Qt::Key_Left, {VKeyTleft, PkLeft, false}},
    {Qt::Key_Up, {VKeyTup, PkUp, false}},
    {Qt::Key_Right, {VKeyTright, PkRight, false}},
    {Qt::Key_Down, {VKeyTdown, PkDown, false}},
    {Qt::Key_Print, {0, PkPrintScreen, false}},
    {Qt::Key_Insert, {VKeyTinsert, PkInsert, false}},
    {Qt::Key_Delete, {VKeyTdelete, PkDelete, false}},
    {Qt::Key_ScrollLock, {0, PkScrollLock, false}},
    {Qt::Key_NumLock, {0, PkNumLock, false}},
    {Qt::Key_SysReq, {0, PkSysRq, false}},
};

constexpr std::array<VKeyType, 12> kFunctionKeys = {VKeyTf1, VKeyTf2, VKeyTf3, VKeyTf4,  VKeyTf5,  VKeyTf6,
                                                    VKeyTf7, VKeyTf8, VKeyTf9, VKeyTf10, VKeyTf11, VKeyTf12};

bool isDeadKey(int key) { return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay; }

ULONG modifierFlags(Qt::KeyboardModifiers modifiers)
{
    ULONG flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= KeyFctrl;
    if (modifiers & Qt::ShiftModifier)
        flags |= KeyFshift;
    return flags;
}

// The character a key press carries: its text, except that Ctrl with a letter gives the
// letter rather than a control code.
LONG keyCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    LONG ch = static_cast<LONG>(text.toUcs4().value(0));
    const int key = event->key();
    if (ch < 0x20 && (event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        ch = (event->modifiers() & Qt::ShiftModifier) ? key : key - Qt::Key_A + 'a';
    return ch;
}

// The pointer position of a mouse event in the window's world.
QPoint worldOf(const PMWNDREC &slot, const PmClient *client, const QMouseEvent *event)
{
    return PMPixelToWorld(slot, PMFromQt(event->position().toPoint(), client->height()));
}

}  // namespace

// ---- Translations --------------------------------------------------------------------------

PmKeyCode PMTranslateKey(int qtKey, Qt::KeyboardModifiers)
{
    for (const KeyRow &row : kKeyRows)
        if (row.qtKey == qtKey)
            return row.code;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        const int n = qtKey - Qt::Key_F1;
        const LONG vkey = n < static_cast<int>(kFunctionKeys.size()) ? kFunctionKeys[n] : 0;
        return {vkey, PkF1 + n, false};
    }
    return {0, 0, true};
}

LONG PMButtonEvent(Qt::MouseButton button, int phase, SHORT mouseButtons)
{
    const bool three = mouseButtons == 3;
    LONG first = 0;
    switch (button) {
    case Qt::LeftButton: first = 1; break;
    case Qt::RightButton: first = three ? 2 : 3; break;
    case Qt::MiddleButton: first = three ? 3 : 0; break;
    default: break;
    }
    return first ? first + 3 * phase : 0;
}

ULONG PMButtonStateFlags(Qt::MouseButtons buttons, SHORT mouseButtons)
{
    const bool three = mouseButtons == 3;
    ULONG flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= PmKeyFbutton1;
    if (buttons & Qt::RightButton)
        flags |= three ? PmKeyFbutton3 : PmKeyFbutton2;
    if ((buttons & Qt::MiddleButton) && three)
        flags |= PmKeyFbutton3;
    return flags;
}

bool PMRouteWindow(HandleType handle, PmHandle client, ActMsgType msg)
{
    PMWNDREC *slot = PMLiveSlot(handle, client);
    if (!slot || !slot->window)
        return false;
    // The window table has not sent create yet: nothing of the window may run.
    if (slot->creating)
        return true;
    WndWindowActMsgRouter(slot->window, msg, nullptr);
    return PMLiveSlot(handle, client) != nullptr;
}

// ---- Frame ---------------------------------------------------------------------------------

PmFrame::PmFrame(HandleType handle, Qt::WindowFlags flags, QWidget *parent) : QWidget(parent, flags), handle_(handle)
{
}

void PmFrame::setClient(PmClient *client)
{
    client_ = client;
    layoutChildren();
}

void PmFrame::setMenuBar(QWidget *menuBar)
{
    if (menuBar_ && menuBar_ != menuBar) {
        menuBar_->hide();
        PMRetire(menuBar_);
    }
    menuBar_ = menuBar;
    if (menuBar) {
        menuBar->setParent(this);
        menuBar->show();
    }
    layoutChildren();
}

void PmFrame::setScrollBars(bool horizontal, bool vertical)
{
    if (horizontal && !hScroll_)
        hScroll_ = new QScrollBar(Qt::Horizontal, this);
    if (vertical && !vScroll_)
        vScroll_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar *bar : {hScroll_.data(), vScroll_.data()})
        if (bar)
            bar->setFocusPolicy(Qt::NoFocus);
    layoutChildren();
}

void PmFrame::layoutChildren()
{
    const PMWNDREC *slot = client_ ? PMLiveSlot(handle_, client_->self()) : nullptr;
    const int left = slot ? slot->decoLeft : 0, right = slot ? slot->decoRight : 0;
    const int top = slot ? slot->decoTop : 0, bottom = slot ? slot->decoBottom : 0;
    const int w = std::max(0, width() - left - right), h = std::max(0, height() - top - bottom);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), top);
    if (hScroll_)
        hScroll_->setGeometry(left, top + h, w, bottom);
    if (vScroll_)
        vScroll_->setGeometry(left + w, top, right, h);
    if (client_) {
        client_->setGeometry(left, top, w, h);
        if (!client_->isVisible())
            client_->adoptSize();
    }
}

bool PmFrame::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        const bool active = event->type() == QEvent::WindowActivate;
        const PmHandle client = client_ ? client_->self() : PmNoHandle;
        const HandleType handle = handle_;
        if (PMWNDREC *slot = PMLiveSlot(handle, client)) {
            slot->active = active ? 1 : 0;
            PMRouteWindow(handle, client, active ? ActMsgTgainfocus : ActMsgTlosefocus);
        }
        if (!PMLiveSlot(handle, client))
            return true;
    }
    return QWidget::event(event);
}

bool PmFrame::notePosition()
{
    const QWidget *parent = parentWidget();
    const QPoint position = PMFromQt(geometry(), parent ? parent->height() : PMAttr.screenHeight).topLeft();
    if (position == lastPosition_ || !client_)
        return true;
    lastPosition_ = position;
    return PMRouteWindow(handle_, client_->self(), ActMsgTposition);
}

void PmFrame::moveEvent(QMoveEvent *event)
{
    if (!notePosition())
        return;
    QWidget::moveEvent(event);
}

void PmFrame::resizeEvent(QResizeEvent *event)
{
    // Growing at the bottom moves the frame's lower-left corner.
    if (!notePosition())
        return;
    layoutChildren();
    QWidget::resizeEvent(event);
}

void PmFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && client_) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        const Qt::WindowStates now = windowState();
        constexpr Qt::WindowStates sized = Qt::WindowMinimized | Qt::WindowMaximized;
        ActMsgType msg = ActMsgTnone;
        if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
            msg = ActMsgTminimize;
        else if ((now & Qt::WindowMaximized) && !(now & Qt::WindowMinimized) && before != now)
            msg = ActMsgTmaximize;
        else if (!(now & sized) && (before & sized))
            msg = ActMsgTrestore;
        if (msg != ActMsgTnone && !PMRouteWindow(handle_, client_->self(), msg))
            return;
    }
    QWidget::changeEvent(event);
}

void PmFrame::closeEvent(QCloseEvent *event)
{
    // The window's handlers decide; the frame stays until they remove the window.
    event->ignore();
    const PMWNDREC *slot = client_ ? PMLiveSlot(handle_, client_->self()) : nullptr;
    if (!slot)
        return;
    // A window without a usable Close item gets no close request from the system.
    const bool canClose = (slot->wndFlags & WndFsystemmenu) && !(slot->wndFlags & WndFnosystemclose);
    if (event->spontaneous() && !canClose)
        return;
    PMRouteWindow(handle_, client_->self(),
                  (slot->wndFlags & WndFautosystemclose) ? ActMsgTclose : ActMsgTsystemclose);
}

// ---- Client --------------------------------------------------------------------------------

PmClient::PmClient(HandleType handle, WNDREC *window, QWidget *parent)
    : QWidget(parent), handle_(handle), window_(window)
{
    // The backing image covers every pixel: nothing to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

bool PmClient::event(QEvent *event)
{
    // Tab and back tab are keys of the window, not focus moves (a dialog client filters
    // them before they get here).
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void PmClient::invalidate(const QRect &area)
{
    const QRect part = area & rect();
    if (part.isEmpty())
        return;
    invalid_ += part;
    update(part);
}

void PmClient::render()
{
    if (invalid_.isEmpty())
        return;
    const QRegion area = invalid_;
    invalid_ = QRegion();
    PMWNDREC *slot = this->slot();
    if (!slot || size().isEmpty())
        return;
    QImage &image = this->image();

    if (!PMPaintWindowBitmap(*slot, image, area)) {
        LONG color = slot->background;
        const QColor fill = color >= 0 ? QColor::fromRgb(static_cast<QRgb>(color))
                                       : QApplication::palette().color(QPalette::Base);
        QPainter painter(&image);
        for (const QRect &r : area)
            painter.fillRect(r, fill);
    }

    PMUSERREC *user = slot->user;
    if (!user || !user->paint)
        return;
    // The update rectangle in world units: its lower-left corner and the corner past its
    // upper-right pixel, as the platform hands out update rectangles.
    const QRect pm = PMFromQt(area.boundingRect(), height());
    const QPoint lowerLeft = PMPixelToWorld(*slot, pm.topLeft());
    const QPoint upperRight = PMPixelToWorld(*slot, QPoint(pm.x() + pm.width(), pm.y() + pm.height()));
    slot->paintPs = slot->drawPs;
    // As on the platform, painting changes only what is invalid.
    PMBeginPaint(*slot, area);
    const HandleType handle = handle_;
    const PmHandle self = self_;
    user->paint(handle, lowerLeft.x(), lowerLeft.y(), upperRight.x(), upperRight.y());
    if (PMWNDREC *after = PMLiveSlot(handle, self)) {
        PMEndPaint(*after);
        after->paintPs = PmNoHandle;
    }
}

bool PmClient::takeSize()
{
    if (image_.size() != size()) {
        image_ = QImage();
        invalid_ = QRegion(rect());
    }
    PMWNDREC *slot = this->slot();
    if (!slot)
        return false;
    const LONG w = width(), h = height();
    if (w == slot->clientWidth && h == slot->clientHeight)
        return true;
    // A clip-client keeps the scale of its world: the visible part grows with the client.
    if ((slot->wndFlags & WndFclipclient) && slot->clientWidth != 0 && slot->clientHeight != 0) {
        slot->viewWidth = static_cast<LONG>(std::int64_t{w} * slot->viewWidth / slot->clientWidth);
        slot->viewHeight = static_cast<LONG>(std::int64_t{h} * slot->viewHeight / slot->clientHeight);
        slot->textSizeDirty = 1;
        if (PMUSERREC *user = slot->user) {
            user->viewRight = user->viewLeft + slot->viewWidth - 1;
            user->viewTop = user->viewBottom + slot->viewHeight - 1;
        }
    }
    slot->clientWidth = w;
    slot->clientHeight = h;
    return true;
}

void PmClient::resizeEvent(QResizeEvent *event)
{
    if (!takeSize())
        return;
    const HandleType handle = handle_;
    const PmHandle self = self_;
    if (!PMRouteWindow(handle, self, ActMsgTsize) || !PMRouteWindow(handle, self, ActMsgTposition))
        return;
    QWidget::resizeEvent(event);
}

void PmClient::paintEvent(QPaintEvent *event)
{
    const HandleType handle = handle_;
    const PmHandle self = self_;
    render();
    if (!PMLiveSlot(handle, self))
        return;
    QPainter painter(this);
    const QImage &image = this->image();
    for (const QRect &r : event->region())
        painter.drawImage(r, image, r);
}

void PmClient::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    PMWNDREC *slot = this->slot();
    if (!slot)
        return;
    CursorType pointer = -1;
    if (slot->user && slot->user->mouseMove) {
        // Over the client itself, or over another window lying above it.
        const LONG inWindow = QApplication::widgetAt(event->globalPosition().toPoint()) == this ? 1 : 0;
        const QPoint world = worldOf(*slot, this, event);
        const ULONG flags = modifierFlags(event->modifiers()) |
                            PMButtonStateFlags(event->buttons(), PMAttr.mouseButtons);
        const HandleType handle = handle_;
        const PmHandle self = self_;
        pointer = slot->user->mouseMove(handle, flags, world.x(), world.y(), inWindow);
        if (!PMLiveSlot(handle, self))
            return;
    }
    PMShowPointer(this, pointer);
}

void PmClient::buttonEvent(QMouseEvent *event, int phase)
{
    const HandleType handle = handle_;
    const PmHandle self = self_;
    if (slot()) {
        const LONG code = PMButtonEvent(event->button(), phase, PMAttr.mouseButtons);
        // A double click of the last button asks for the window's pop-up menu first.
        constexpr LONG popupEvent = 9;
        if (code == popupEvent && !PMRouteWindow(handle, self, ActMsgTpopup)) {
            event->accept();
            return;
        }
        PMWNDREC *slot = PMLiveSlot(handle, self);
        if (code != 0 && slot && slot->user && slot->user->button) {
            const QPoint world = worldOf(*slot, this, event);
            const ULONG flags = modifierFlags(event->modifiers()) |
                                PMButtonStateFlags(event->buttons(), PMAttr.mouseButtons);
            slot->user->button(handle, flags, code, world.x(), world.y());
            if (!PMLiveSlot(handle, self)) {
                event->accept();
                return;
            }
        }
    }
    // The rest is Qt's; its double click would press once more.
    switch (phase) {
    case 0: QWidget::mousePressEvent(event); break;
    case 1: QWidget::mouseReleaseEvent(event); break;
    default: event->ignore(); break;
    }
}

void PmClient::mousePressEvent(QMouseEvent *event) { buttonEvent(event, 0); }
void PmClient::mouseReleaseEvent(QMouseEvent *event) { buttonEvent(event, 1); }
void PmClient::mouseDoubleClickEvent(QMouseEvent *event) { buttonEvent(event, 2); }

void PmClient::keyPressEvent(QKeyEvent *event)
{
    PMWNDREC *slot = this->slot();
    if (slot && slot->user && slot->user->key && !isDeadKey(event->key()) && event->key() != 0) {
        const PmKeyCode code = PMTranslateKey(event->key(), event->modifiers());
        const LONG ch = code.hasCharacter ? keyCharacter(event) : 0;
        ULONG flags = modifierFlags(event->modifiers()) | PMButtonStateFlags(QGuiApplication::mouseButtons(),
                                                                              PMAttr.mouseButtons);
        if (ch != 0)
            flags |= PmKeyFchar;
        if (code.vkey != 0)
            flags |= PmKeyFvirtual;
        if (flags & (PmKeyFchar | PmKeyFvirtual)) {
            const HandleType handle = handle_;
            const PmHandle self = self_;
            slot->user->key(handle, flags, code.vkey, ch, code.platformKey & 0xFF);
            if (!PMLiveSlot(handle, self)) {
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
