// PMCTL.h: the dialog controls of a window: the dialog client, the control classes, the
// shared parts of their event handlers, the scroll bar arithmetic and the painting of
// statics and of the buttons that the framework draws.
//
// A window with a dialog has its controls as children of its client (PmClient). Each
// control is a Qt widget of one of the classes below that also derives from PmControl,
// the control's word 0: its item and the window it belongs to. The item's `system` field
// holds the control's handle from the handle table; no pointer travels in 32 bits.
//
// The control classes' event handlers are the control procedures. Notifications (user
// actions reported by Qt signals and focus events) go to PMDialogNotify, the dialog
// client's table of notifications, which turns them into action messages for the item
// routers (DlgItemActMsgRouter, or DlgItemMessageRouter where the item's list columns see
// the message first). The rest of the dialog client procedure (re-layout on resize, focus
// keys, Enter for the default push button) is an event filter on the client
// (PmDialogClient) that sees the client's events before the window procedure and passes on
// what it does not handle.
//
// Signals: only signals raised by a user's action are connected to notifications; every
// programmatic change of a control (the Gui... operations) runs under QSignalBlocker, so
// the operations that imitate a user's change send their action message explicitly.
//
// Lifetime: controls live as long as their client and are deleted with it (later, never
// inside their own handlers). A control reads its item only while its window's slot still
// holds its client (PMLiveSlot): once the window is removed the item is freed. Every
// handler that routed checks the slot again before going on.
#pragma once
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <limits>
#include <utility>

#include "PMWIN.h"

class QPainter;

// Design values and pixel positions of controls are 16-bit.
inline SHORT PMToShort(std::int64_t value)
{
    return static_cast<SHORT>(std::clamp<std::int64_t>(value, std::numeric_limits<SHORT>::min(),
                                                       std::numeric_limits<SHORT>::max()));
}

// ---- Presentation colours of a control -----------------------------------------------------

// The colour parameters set on a control, each 0xRRGGBB or PmColorUnset. The highlight pair
// is what selected lines show.
inline constexpr LONG PmColorUnset = -1;
struct PmPresColors {
    LONG foreground = PmColorUnset;
    LONG background = PmColorUnset;
    LONG border = PmColorUnset;
    LONG hiliteForeground = PmColorUnset;
    LONG hiliteBackground = PmColorUnset;
};

// ---- The control's word 0 ------------------------------------------------------------------

class PmControl {
public:
    PmControl(DLGITMREC *item, HandleType window, PmHandle client) : item_(item), window_(window), client_(client) {}
    virtual ~PmControl() = default;
    PmControl(const PmControl &) = delete;
    PmControl &operator=(const PmControl &) = delete;

    // The item while the window still has this client; null once it is being removed.
    DLGITMREC *dialogItem() const { return PMLiveSlot(window_, client_) ? item_ : nullptr; }
    // The window's slot while it is there; null afterwards.
    PMWNDREC *slot() const { return PMLiveSlot(window_, client_); }
    HandleType window() const { return window_; }
    PmHandle client() const { return client_; }
    // The control's own handle (the item's `system` field).
    PmHandle handle() const { return handle_; }
    void setHandle(PmHandle handle) { handle_ = handle; }

    // The Qt widget of the control.
    virtual QWidget *widget() = 0;
    // The widget that shows the mouse pointer (a scroll area's viewport).
    virtual QWidget *pointerWidget() { return widget(); }
    // Whether the user changed the control since the last query; the query resets it (the
    // entry fields' changed flag). False for controls without one.
    virtual bool takeChanged() { return false; }

    PmPresColors &colors() { return colors_; }
    const PmPresColors &colors() const { return colors_; }
    // Puts the colour parameters into the widget's palette (and its parts'); unset ones
    // come from the parent again.
    virtual void applyColors();

private:
    DLGITMREC *item_;
    HandleType window_;
    PmHandle client_;
    PmHandle handle_ = PmNoHandle;
    PmPresColors colors_;
};

// The control of an item (its `system` handle looked up); null for a null item, an item
// without control, or a control that is gone.
PmControl *PMControlOf(const DLGITMREC *item);
template <class T>
T *PMControlAs(const DLGITMREC *item)
{
    return dynamic_cast<T *>(PMControlOf(item));
}
// The control behind a widget (the focus widget, say); null for any other widget.
PmControl *PMControlOfWidget(QWidget *widget);

// ---- Routing and the dialog client's notifications -----------------------------------------

// Sends the action message to the control's item: through DlgItemActMsgRouter, or with
// children through DlgItemMessageRouter (its list columns first). Nothing is routed while
// the window is being built. False once the window is gone afterwards: the caller must not
// touch the item or the slot then.
bool PMRouteItem(PmControl *control, ActMsgType msg, bool children = false);

// The notifications that controls give their dialog client.
enum class PmNotify {
    Command,          // a push button was pressed
    ListEnter,        // a list box line was entered (double click, Enter)
    ListSelect,       // the user changed a list box's selection
    EntrySetFocus,    // an entry field got the focus
    EntryKillFocus,   // an entry field lost the focus
    EntryChange,      // the user changed an entry field's text
    Clicked,          // a check box or radio button was clicked
    ComboListSelect,  // the user chose a line of a combo box's list (its entry shows it)
    ComboEntryChange, // the user typed into a combo box's entry field
    ComboEnter,       // Enter in a combo box
};
// The dialog client's answer to a notification (PMDialogWndProc's table). False once the
// window is gone afterwards.
bool PMDialogNotify(PmControl *control, PmNotify code);

// Focus movement for Tab, back tab and the arrow keys (VKeyT... codes) from the control
// that has the focus: 0 when it moved the focus, -1 when the key is not one of those or the
// focus is not on a dialog item.
SHORT PMDialogKeyFocusProc(LONG vkey);

// The dialog client procedure: installed on the client by PMCreateDialog.
class PmDialogClient : public QObject {
public:
    PmDialogClient(HandleType window, PmHandle client, QWidget *clientWidget);
    HandleType window() const { return window_; }
    // The client height that the controls were placed for (they keep their lower-left
    // corners when the client changes height).
    int placedHeight() const { return placedHeight_; }
    void setPlacedHeight(int height) { placedHeight_ = height; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Moves and sizes every control for the client's new size.
    void relayout(QWidget *client);
    bool keyPress(QKeyEvent *event);

    HandleType window_;
    PmHandle client_;
    int placedHeight_;
};
// The dialog client of a window's client; null when it has none.
PmDialogClient *PMDialogClientOf(const PMWNDREC &slot);

// ---- The control classes -------------------------------------------------------------------
// Behaviour shared by every class (the control subclass procedures): Tab and back tab go to
// the dialog client; a mouse move over a control whose item has a pointer shows that
// pointer; a double click of the pop-up button asks for the item's pop-up (with
// DlgItmFtrappopup) or the window's, then reaches the control; focus changes route gain
// focus (5), or modified (4) when the user changed the control and lose focus (3), and then
// record the window's last focused control.

template <class Base>
class PmControlWidget : public Base, public PmControl {
public:
    template <class... Args>
    PmControlWidget(DLGITMREC *item, HandleType window, PmHandle client, Args &&...args)
        : Base(std::forward<Args>(args)...), PmControl(item, window, client)
    {
    }
    QWidget *widget() override { return this; }

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The mouse over a control is the control's: the client below never sees it (statics
    // excepted, below).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // How the control reports focus changes: itself (buttons, list boxes, scroll bars, combo
    // boxes), through the dialog client (entry fields), or not at all (the entry field
    // inside a QComboBox: the combo box gets the focus events first).
    enum class FocusReport { Self, Client, None };
    virtual FocusReport focusReport() const { return FocusReport::Self; }
    // Pop-up through DlgItemMessageRouter (the entry field of an editable combo box).
    virtual bool popupToChildren() const { return false; }
};

// Buttons: the key handling of push buttons, check boxes and radio buttons. Arrow keys go to
// the dialog client (focus movement), and a check box or radio button never changes its
// own state: a click reaches the framework, which sets the state.
template <class Base>
class PmButtonWidget : public PmControlWidget<Base> {
public:
    using PmControlWidget<Base>::PmControlWidget;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void nextCheckState() override {}
    // The whole control takes the click, as the platform's buttons do.
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

using PmPushButton = PmButtonWidget<QPushButton>;
using PmCheckBox = PmButtonWidget<QCheckBox>;
using PmRadioButton = PmButtonWidget<QRadioButton>;

enum class PmButtonKind { Push, Check, Radio };

// A push button, check box or radio button that the framework draws (BS_USERBUTTON).
class PmUserButton : public PmButtonWidget<QAbstractButton> {
public:
    PmUserButton(DLGITMREC *item, HandleType window, PmHandle client, PmButtonKind kind, QWidget *parent);
    PmButtonKind kind() const { return kind_; }
    // The default emphasis of a push button.
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    QSize sizeHint() const override { return {40, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PmButtonKind kind_;
    bool default_ = false;
};

// The default emphasis of a push button of either form; false for other controls.
bool PMSetDefaultEmphasis(PmControl *control, bool on);

// Single-line entry field, with the character filter of the number and case flags.
class PmEntryField : public PmControlWidget<QLineEdit> {
public:
    PmEntryField(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent);
    bool takeChanged() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    FocusReport focusReport() const override { return FocusReport::Client; }
};

// Multi-line entry field; its text limit counts the characters of the whole text, as the
// single-line field's does.
class PmMultiLineEntry : public PmControlWidget<QPlainTextEdit> {
public:
    PmMultiLineEntry(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent);
    bool takeChanged() override;
    QWidget *pointerWidget() override { return viewport(); }
    int textLimit() const { return limit_; }
    void setTextLimit(int bytes) { limit_ = bytes; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    FocusReport focusReport() const override { return FocusReport::Client; }

private:
    // How many more bytes the text may take (the selection that input replaces counts).
    int room() const;
    int limit_ = 0;
};

class PmListBox : public PmControlWidget<QListWidget> {
public:
    PmListBox(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent);
    QWidget *pointerWidget() override { return viewport(); }
    // The top line (-1 when empty) and scrolling a line to the top, on the laid-out list.
    int topLine();
    void setTopLine(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The framework's scroll bar: a slider over 0..kSliderRange and five values of its own.
class PmScrollBar : public PmControlWidget<QScrollBar> {
public:
    static constexpr int kSliderRange = 30000;
    PmScrollBar(DLGITMREC *item, HandleType window, PmHandle client, Qt::Orientation orientation, QWidget *parent);

    // The framework's values kept with the bar: line and page step, the ends, the value.
    float lineDelta = 1, pageDelta = 10, low = 0, high = 100, current = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void action(int qtAction);
    void released();
};

// A static: all its painting is the framework's.
class PmStatic : public PmControlWidget<QWidget> {
public:
    PmStatic(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent);
    const QString &label() const { return label_; }
    void setLabel(const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A static takes no clicks: as on the platform, they pass to its owner, the client,
    // whose button callback gets them (a palette drawn by statics is clicked through
    // them). Only a static that traps the pop-up request keeps that double click.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString label_;
};

// What the control operations use of a combo box, whichever form it has.
class PmComboOps {
public:
    virtual ~PmComboOps() = default;
    virtual QLineEdit *entry() = 0;
    virtual int count() const = 0;
    virtual QString lineText(int line) const = 0;
    virtual void insertLine(int at, const QString &text) = 0;
    virtual void setLineText(int line, const QString &text) = 0;
    virtual void removeLine(int line) = 0;
    virtual void clearLines() = 0;
    virtual int selected() const = 0;
    // Selects the line; the entry field shows its text.
    virtual void select(int line) = 0;
    virtual void deselect(int line) = 0;
    // The control's rectangle in its client (Qt form), the list's part included.
    virtual QRect fullGeometry() const = 0;
    virtual void setFullGeometry(const QRect &rect) = 0;
};

// The entry field of a combo box: it carries the combo box's item.
class PmComboEntry : public PmControlWidget<QLineEdit> {
public:
    PmComboEntry(DLGITMREC *item, HandleType window, PmHandle client, bool readOnlyList, bool standalone,
                 QWidget *parent);
    bool takeChanged() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    FocusReport focusReport() const override { return standalone_ ? FocusReport::Self : FocusReport::None; }
    bool popupToChildren() const override { return !readOnlyList_; }

private:
    bool readOnlyList_;
    bool standalone_;
};

// Drop-down and drop-down list combo boxes (a drop-down list has a read-only entry field).
class PmComboBox : public PmControlWidget<QComboBox>, public PmComboOps {
public:
    PmComboBox(DLGITMREC *item, HandleType window, PmHandle client, bool readOnlyList, QWidget *parent);
    bool takeChanged() override;
    void applyColors() override;
    QLineEdit *entry() override { return lineEdit(); }
    int count() const override { return QComboBox::count(); }
    QString lineText(int line) const override { return itemText(line); }
    void insertLine(int at, const QString &text) override { insertItem(at, text); }
    void setLineText(int line, const QString &text) override { setItemText(line, text); }
    void removeLine(int line) override { removeItem(line); }
    void clearLines() override;
    int selected() const override { return currentIndex(); }
    void select(int line) override { setCurrentIndex(line); }
    void deselect(int line) override;
    QRect fullGeometry() const override;
    void setFullGeometry(const QRect &rect) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int fullHeight_ = 0;
};

// A simple combo box: an entry field above a list that is always shown.
class PmSimpleCombo : public PmControlWidget<QWidget>, public PmComboOps {
public:
    PmSimpleCombo(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent);
    bool takeChanged() override;
    void applyColors() override;
    QLineEdit *entry() override { return entry_; }
    int count() const override { return list_->count(); }
    QString lineText(int line) const override;
    void insertLine(int at, const QString &text) override { list_->insertItem(at, text); }
    void setLineText(int line, const QString &text) override;
    void removeLine(int line) override { delete list_->takeItem(line); }
    void clearLines() override { list_->clear(); }
    int selected() const override;
    void select(int line) override;
    void deselect(int line) override;
    QRect fullGeometry() const override { return geometry(); }
    void setFullGeometry(const QRect &rect) override { setGeometry(rect); }
    QListWidget *list() const { return list_; }
    // A line chosen by the user (list click, arrow keys in the entry field).
    void choose(int line);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PmComboEntry *entry_;
    QListWidget *list_;
};

// ---- Creation (PMDLG.cpp) ------------------------------------------------------------------
// One function per item class with a control: the control in the item's `system` field and
// the item in the control. -1 for a null item or when the control cannot be made.
RtnStatus PMCreateListBox(DLGITMREC *item);
RtnStatus PMCreatePushButton(DLGITMREC *item);
RtnStatus PMCreateEntryField(DLGITMREC *item);
RtnStatus PMCreateCheckBox(DLGITMREC *item);
RtnStatus PMCreateRadioButton(DLGITMREC *item);
RtnStatus PMCreateScrollBar(DLGITMREC *item);
RtnStatus PMCreateStatic(DLGITMREC *item);
RtnStatus PMCreateComboBox(DLGITMREC *item);

// The text limit of an entry field or combo box in characters: its `columns` value as a
// short, 20 when it has none (or one below 1).
int PMTextLimit(const DLGITMREC *item);

// Places a control at a PM rectangle of its client, in pixels.
void PMPlaceControl(PmControl *control, const QRect &pmPixels);
// The control's PM rectangle in its client, in pixels.
QRect PMControlRect(PmControl *control);

// ---- Scroll bar arithmetic (PMCTLOPS.cpp) --------------------------------------------------

// Clamps the value to the bar's minimum and maximum, stores it and shows it by the slider
// (from the other end with DlgSBarFinvert); no action message. -1 without a scroll bar.
RtnStatus PMSetScrollBarPos(DLGITMREC *item, float value);
// The slider position (0..30000) of a value, and the value of a slider position.
int PMScrollSlider(const PmScrollBar &bar, float value, bool inverted);
float PMScrollValue(const PmScrollBar &bar, int slider, bool inverted);

// ---- Painting (PMCTLPNT.cpp) ---------------------------------------------------------------

// The darker and lighter shade of a colour; either output may be null.
void PMGetColorShades(LONG rgb, LONG *dark, LONG *light);
// Draws nested one-pixel rings inside the rectangle (Qt form), shrinking it by one pixel
// on every side per ring: outer rings A on the upper and left edges and C on the lower and
// right ones, middle rings all B, inner rings C upper and left, A lower and right.
void PMDraw3DBorder(QPainter &painter, QRect &rect, LONG colorA, LONG colorB, LONG colorC, int outer, int middle,
                    int inner);
// Paints a button that the framework draws; 0 when painted.
RtnStatus PMUserButtonProc(DLGITMREC *item, PmUserButton *button, QPainter &painter);
// Paints a static.
void PMPaintStatic(DLGITMREC *item, PmStatic *control, QPainter &painter);
// Lets the window's user-drawn item callback paint the item into the face rectangle (Qt
// form) of the control (state 0 normal, 1 pressed or checked, 2 disabled): the callback's
// result, -1 when it cannot be called.
LONG PMProcessUserDrawnDlgItem(DLGITMREC *item, QPainter *painter, const QRect &control, const QRect &face,
                               LONG foreground, LONG background, const FONTREC *font, ULONG state);
// A colour as 0xRRGGBB, and back.
LONG PMRgbOf(const QColor &color);
QColor PMColorOf(LONG rgb);
// A button's label in Qt's form: the platform marks the mnemonic with "~", Qt with "&".
QString PMButtonText(const QString &label);
// The number of characters of the rest of a static's text that its next word-wrapped line
// shows, from the width of the whole rest as one line; the blank that ends the line (at
// the position returned) is skipped.
int PMWrapCount(const QString &rest, int innerWidth, int measuredWidth);
