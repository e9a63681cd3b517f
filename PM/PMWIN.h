// PMWIN.h: the two widgets of every framework window: the frame (a top-level widget with
// the menu bar, the client and the frame's own scroll bars) and the client, whose event
// handlers are the framework's window procedure: they turn Qt events into action
// messages for WndWindowActMsgRouter and calls of the window's callbacks.
//
// Lifetime: both are made by GuiCreateWindow and deleted (later, never inside their own
// event handlers) by GuiRemoveWindow or GuiTerminate. The client keeps its window record
// as its word 0; GuiRemoveWindow clears it first, so an event that reaches a client on
// its way out does nothing.
//
// A dialog client reaches the events before these handlers through an event filter on
// the client and passes on what it does not handle.
#pragma once
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <limits>

#include "PMINT.h"

class PmClient;

class PmFrame : public QWidget {
public:
    PmFrame(HandleType handle, Qt::WindowFlags flags, QWidget *parent);

    HandleType handle() const { return handle_; }
    PmClient *client() const { return client_; }
    void setClient(PmClient *client);
    // The menu bar above the client (owned by the frame from then on; null removes it).
    void setMenuBar(QWidget *menuBar);
    QWidget *menuBar() const { return menuBar_; }
    // The frame's own scroll bars; they send nothing to the framework.
    void setScrollBars(bool horizontal, bool vertical);
    // Places menu bar, scroll bars and client by the slot's decoration sizes.
    void layoutChildren();

protected:
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Routes position when the frame's lower-left corner moved (PM's position).
    bool notePosition();

    HandleType handle_;
    QPoint lastPosition_{std::numeric_limits<int>::min(), 0};
    QPointer<PmClient> client_;
    QPointer<QWidget> menuBar_;
    QPointer<QScrollBar> hScroll_, vScroll_;
};

class PmClient : public QWidget {
public:
    PmClient(HandleType handle, WNDREC *window, QWidget *parent);

    HandleType handle() const { return handle_; }
    // Word 0: the window record, null once the window is being removed.
    WNDREC *window() const { return window_; }
    void detach() { window_ = nullptr; }
    PmHandle self() const { return self_; }
    void setSelf(PmHandle self) { self_ = self; }
    // The window's own pointer, shown while no callback asks for another.
    const QCursor &ownCursor() const { return ownCursor_; }
    void setOwnCursor(const QCursor &cursor) { ownCursor_ = cursor; }

    // The backing image: everything the window shows of its own (Qt's top-left form,
    // one pixel per pixel). Drawing goes into it; paint events only copy it. It is made at
    // the client's size when first asked for, so a window never drawn nor shown (a hidden
    // one) holds none.
    QImage &image()
    {
        if (image_.size() != size())
            image_ = QImage(size(), QImage::Format_RGB32);
        return image_;
    }
    // Marks part of the client (Qt form) for painting again: background or bitmap, then
    // the paint callback, at the next paint event.
    void invalidate(const QRect &rect);
    void invalidateAll() { invalidate(rect()); }
    // Shows what was drawn into the image there, without painting it again.
    void flush(const QRect &rect) { update(rect); }
    // Paints what is invalid into the image now (also done by every paint event).
    void render();
    // Takes on the client's size while it is hidden (Qt sends no resize event then):
    // image, slot and viewport follow, and nothing is routed.
    void adoptSize() { takeSize(); }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PMWNDREC *slot() const { return PMLiveSlot(handle_, self_); }
    // The image given up when the size changed (all of it to paint, into a new one made on
    // demand), the size in the slot and a clip-client's viewport rescaled; false when the
    // window has no slot any more.
    bool takeSize();
    void buttonEvent(QMouseEvent *event, int phase);

    HandleType handle_;
    WNDREC *window_;
    PmHandle self_ = PmNoHandle;
    QImage image_;
    QRegion invalid_;
    QCursor ownCursor_;
};

// Routes an action message to the window of a client; false when the window is gone
// (or its slot holds another window) afterwards. Takes the client's identity by value:
// once it returns false the client may be gone too, and its caller must not touch it.
bool PMRouteWindow(HandleType handle, PmHandle client, ActMsgType msg);

// The mouse pointer of a CursorT... code or a pointer name's code (GUIPRO.h); unknown
// codes show no pointer.
QCursor PMCursorOf(CursorType type);
// Shows the pointer over the client (a code; -1 is the client's own pointer), dropping a
// pointer that GuiSetCursorType set meanwhile, as the next mouse move does.
void PMShowPointer(PmClient *client, CursorType type);

// Key translation of one Qt key: the framework's VKeyT... code (0 for none), the low byte
// of the platform virtual key, and whether the key also carries its character.
struct PmKeyCode {
    LONG vkey;
    LONG platformKey;
    bool hasCharacter;
};
PmKeyCode PMTranslateKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The button event code of a Qt button and phase (0 down, 1 up, 2 double click) and the
// state bit of a held button, for the mouse's number of buttons; 0 for a button the
// framework does not know.
LONG PMButtonEvent(Qt::MouseButton button, int phase, SHORT mouseButtons);
ULONG PMButtonStateFlags(Qt::MouseButtons buttons, SHORT mouseButtons);

// The Qt window flags of a frame with these window flags.
Qt::WindowFlags PMFrameFlags(WndFlags flags, bool childFrame);

// The frame of a slot, the client of a slot (null when gone).
PmFrame *PMFrameOf(const PMWNDREC &slot);
PmClient *PMClientOf(const PMWNDREC &slot);

// The seams to the modules of the layer that build menus (PMMENU.cpp), dialog clients,
// icons and bitmaps (PMBITMAP.cpp) and named pointers (PMPOINTER.cpp).
// The menu bar of a window: its menu window in the frame above the client and its
// accelerator table (the slot's menuBar and accelTable). -1 for a null record, a null
// menu, a pop-up menu or a window without its frame.
RtnStatus PMCreateMenu(WNDREC *window, MNUREC *menu);
RtnStatus PMCreateDialog(WNDREC *window, DLGREC *dialog);
// The icon of an icon reference; a null icon for the system's application icon.
QIcon PMWindowIcon(const ICONREC *icon);
// The pointer of that name from the host's tables (TOLMORES.h); false when the table has
// no pointer image of that name.
bool PMNamedCursor(const char *name, QCursor *cursor);
// Draws the window's bitmap over the whole client of the image by the window flags
// (clip, AND, OR), changing only the region (Qt form); false when there is none or it
// cannot be drawn.
bool PMPaintWindowBitmap(const PMWNDREC &slot, QImage &image, const QRegion &region);
