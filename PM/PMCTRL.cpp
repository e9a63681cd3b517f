// PMCTRL.cpp: the control classes of dialog items: their event handlers (the control
// procedures) and the translation of the Qt signals that a user's action raises into the
// dialog client's notifications (PMDialogNotify).
//
//   Qt                                          notification / action message
//   push button clicked                         Command
//   check box, radio button clicked             Clicked
//   list box itemActivated, itemSelectionChanged ListEnter, ListSelect
//   entry field focus in, out; textEdited       EntrySetFocus, EntryKillFocus, EntryChange
//   multi-line field focus in, out; textChanged as the entry field
//   combo box activated (a line chosen)         ComboListSelect
//   combo box entry textEdited, returnPressed   ComboEntryChange, ComboEnter
//   scroll bar arrows and page areas            line/page increment or decrement (8-11)
//   scroll bar slider released                  position (6)
//   focus of the other controls                 gain focus (5); modified (4), lose focus (3)
//   double click of the pop-up button           pop-up (16) to the item or its window
//
// Programmatic changes are made under QSignalBlocker (PMCTLOPS.cpp), so none of these
// signals fires for them. No state beyond the controls' own.
#include <QtCore/QMimeData>
#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>

#include <optional>

#include "DLGPRO.h"
#include "PMCTL.h"
#include "VARPRO.h"
#include "MEMPRO.h"

namespace {

bool isTabKey(const QKeyEvent *event) { return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab; }

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The mouse button whose double click asks for a pop-up: the third button of a
// three-button mouse, else the second.
Qt::MouseButton popupButton() { return PMAttr.mouseButtons == 3 ? Qt::MiddleButton : Qt::RightButton; }

void dropOverridePointer()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// The pointer of an item's pointer record: the pointer named by its value, else the one of
// its type; false when the record asks for none.
bool itemPointer(const CURSORREC *cursor, QCursor *shape)
{
    if (cursor->name) {
        String name = nullptr;
        const bool named = VarRetrieveValue(cursor->name, nullptr, DataTstring, &name, 0) == RtnOk && name && *name;
        bool found = false;
        if (named)
            found = PMNamedCursor(name, shape);
        MemFree(name);
        if (named) {
            if (!found)
                *shape = PMCursorOf(CursorTnone);  // an unknown name shows no pointer
            return true;
        }
    }
    if (cursor->type == -1)
        return false;
    *shape = PMCursorOf(cursor->type);
    return true;
}

// The character filter of entry fields. Only printable characters typed without Ctrl or
// Alt take part: control characters (Tab, Enter, Backspace) and shortcuts keep working.
bool printable(const QKeyEvent *event)
{
    if (event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    for (const QChar ch : event->text())
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    return true;
}

bool numericChar(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'E' || c == u'e';
}

// The text an entry field gets for the typed text: null when it is discarded.
std::optional<QString> filteredText(const DLGITMREC *item, const QString &typed)
{
    QString text = typed;
    if (item->flags & DlgEntFnumerical) {
        for (const QChar ch : text)
            if (!numericChar(ch))
                return std::nullopt;
        return text;
    }
    for (QChar &ch : text) {
        const char16_t c = ch.unicode();
        if ((item->flags & DlgEntFuppercase) && c >= u'a' && c <= u'z')
            ch = QChar(c - u'a' + u'A');
        else if (!(item->flags & DlgEntFuppercase) && (item->flags & DlgEntFlowercase) && c >= u'A' && c <= u'Z')
            ch = QChar(c - u'A' + u'a');
    }
    return text;
}

// Hands the key press to the control's own handler with the filtered text; a discarded
// key is consumed without effect.
template <class Pass>
void filteredKeyPress(const DLGITMREC *item, QKeyEvent *event, Pass pass)
{
    if (!item || !printable(event)) {
        pass(event);
        return;
    }
    const std::optional<QString> text = filteredText(item, event->text());
    if (!text) {
        event->accept();
        return;
    }
    if (*text == event->text()) {
        pass(event);
        return;
    }
    QKeyEvent converted(event->type(), event->key(), event->modifiers(), *text, event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
    pass(&converted);
    event->setAccepted(converted.isAccepted());
}

}  // namespace

// ---- Word 0 --------------------------------------------------------------------------------

PmControl *PMControlOf(const DLGITMREC *item)
{
    if (!item || item->system == PmNoHandle)
        return nullptr;
    return dynamic_cast<PmControl *>(PMHandleObject(item->system));
}

PmControl *PMControlOfWidget(QWidget *widget) { return dynamic_cast<PmControl *>(widget); }

LONG PMRgbOf(const QColor &color) { return static_cast<LONG>(color.rgb() & 0xFFFFFF); }
QColor PMColorOf(LONG rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb) | 0xFF000000u); }

void PmControl::applyColors()
{
    QWidget *w = widget();
    w->setPalette(QPalette());
    const PmPresColors &c = colors_;
    if (c.foreground < 0 && c.background < 0 && c.hiliteForeground < 0 && c.hiliteBackground < 0)
        return;
    QPalette palette = w->palette();
    if (c.foreground >= 0)
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, PMColorOf(c.foreground));
    if (c.background >= 0)
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, PMColorOf(c.background));
    if (c.hiliteBackground >= 0)
        palette.setColor(QPalette::Highlight, PMColorOf(c.hiliteBackground));
    if (c.hiliteForeground >= 0)
        palette.setColor(QPalette::HighlightedText, PMColorOf(c.hiliteForeground));
    w->setPalette(palette);
}

// ---- Routing -------------------------------------------------------------------------------

bool PMRouteItem(PmControl *control, ActMsgType msg, bool children)
{
    if (!control)
        return false;
    DLGITMREC *item = control->dialogItem();
    PMWNDREC *slot = control->slot();
    if (!item || !slot)
        return slot != nullptr;
    // The window table sends create once the window is built: nothing runs before.
    if (slot->creating)
        return true;
    const HandleType window = control->window();
    const PmHandle client = control->client();
    if (children)
        DlgItemMessageRouter(item, SysMsgTnone, nullptr, msg, nullptr);
    else
        DlgItemActMsgRouter(item, msg, nullptr);
    return PMLiveSlot(window, client) != nullptr;
}

// ---- Behaviour of every control ------------------------------------------------------------

template <class Base>
bool PmControlWidget<Base>::event(QEvent *event)
{
    // Tab and back tab belong to the dialog client: unhandled here, the key goes up to it.
    if (event->type() == QEvent::KeyPress && isTabKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return false;
    }
    return Base::event(event);
}

template <class Base>
void PmControlWidget<Base>::focusInEvent(QFocusEvent *event)
{
    // A pop-up of the control (a combo box's list) takes the focus for a moment only.
    const FocusReport report = focusReport();
    if (event->reason() == Qt::PopupFocusReason || report == FocusReport::None) {
        Base::focusInEvent(event);
        return;
    }
    const bool live = report == FocusReport::Client ? PMDialogNotify(this, PmNotify::EntrySetFocus)
                                                    : PMRouteItem(this, ActMsgTgainfocus);
    // Once the window is gone the control may be too.
    if (!live)
        return;
    if (PMWNDREC *s = slot())
        s->lastFocus = handle();
    Base::focusInEvent(event);
}

template <class Base>
void PmControlWidget<Base>::focusOutEvent(QFocusEvent *event)
{
    const FocusReport report = focusReport();
    if (event->reason() == Qt::PopupFocusReason || report == FocusReport::None) {
        Base::focusOutEvent(event);
        return;
    }
    bool live;
    if (report == FocusReport::Client)
        live = PMDialogNotify(this, PmNotify::EntryKillFocus);
    else
        live = (!takeChanged() || PMRouteItem(this, ActMsgTmodified)) && PMRouteItem(this, ActMsgTlosefocus);
    if (!live)
        return;
    if (PMWNDREC *s = slot())
        s->lastFocus = handle();
    Base::focusOutEvent(event);
}

template <class Base>
void PmControlWidget<Base>::mouseMoveEvent(QMouseEvent *event)
{
    const DLGITMREC *item = this->dialogItem();
    QCursor shape;
    if (item && item->cursor && itemPointer(item->cursor, &shape)) {
        dropOverridePointer();
        pointerWidget()->setCursor(shape);
        event->accept();
        return;
    }
    Base::mouseMoveEvent(event);
    event->accept();
}

template <class Base>
void PmControlWidget<Base>::mousePressEvent(QMouseEvent *event)
{
    Base::mousePressEvent(event);
    event->accept();
}

template <class Base>
void PmControlWidget<Base>::mouseReleaseEvent(QMouseEvent *event)
{
    Base::mouseReleaseEvent(event);
    event->accept();
}

template <class Base>
void PmControlWidget<Base>::mouseDoubleClickEvent(QMouseEvent *event)
{
    const DLGITMREC *item = this->dialogItem();
    if (item && event->button() == popupButton()) {
        const bool live = (item->flags & DlgItmFtrappopup) ? PMRouteItem(this, ActMsgTpopup, popupToChildren())
                                                           : PMRouteWindow(window(), client(), ActMsgTpopup);
        if (!live) {
            event->accept();
            return;
        }
    }
    Base::mouseDoubleClickEvent(event);
    event->accept();
}

template class PmControlWidget<QAbstractButton>;
template class PmControlWidget<QPushButton>;
template class PmControlWidget<QCheckBox>;
template class PmControlWidget<QRadioButton>;
template class PmControlWidget<QLineEdit>;
template class PmControlWidget<QPlainTextEdit>;
template class PmControlWidget<QListWidget>;
template class PmControlWidget<QScrollBar>;
template class PmControlWidget<QWidget>;
template class PmControlWidget<QComboBox>;

// ---- Buttons -------------------------------------------------------------------------------

template <class Base>
void PmButtonWidget<Base>::keyPressEvent(QKeyEvent *event)
{
    // Arrows move the focus through the dialog's order, not Qt's.
    if (isArrowKey(event->key())) {
        event->ignore();
        return;
    }
    Base::keyPressEvent(event);
}

template class PmButtonWidget<QAbstractButton>;
template class PmButtonWidget<QPushButton>;
template class PmButtonWidget<QCheckBox>;
template class PmButtonWidget<QRadioButton>;

PmUserButton::PmUserButton(DLGITMREC *item, HandleType window, PmHandle client, PmButtonKind kind, QWidget *parent)
    : PmButtonWidget<QAbstractButton>(item, window, client, parent), kind_(kind)
{
    setCheckable(kind != PmButtonKind::Push);
}

void PmUserButton::setDefault(bool on)
{
    if (default_ == on)
        return;
    default_ = on;
    update();
}

void PmUserButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DLGITMREC *item = this->dialogItem();
    if (!item || PMUserButtonProc(item, this, painter) != RtnOk)
        painter.fillRect(rect(), palette().color(QPalette::Button));
}

bool PMSetDefaultEmphasis(PmControl *control, bool on)
{
    if (auto *push = dynamic_cast<PmPushButton *>(control)) {
        push->setDefault(on);
        return true;
    }
    if (auto *user = dynamic_cast<PmUserButton *>(control); user && user->kind() == PmButtonKind::Push) {
        user->setDefault(on);
        return true;
    }
    return false;
}

// ---- Entry fields --------------------------------------------------------------------------

PmEntryField::PmEntryField(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent)
    : PmControlWidget<QLineEdit>(item, window, client, parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { PMDialogNotify(this, PmNotify::EntryChange); });
}

bool PmEntryField::takeChanged()
{
    const bool changed = isModified();
    setModified(false);
    return changed;
}

void PmEntryField::keyPressEvent(QKeyEvent *event)
{
    filteredKeyPress(dialogItem(), event, [this](QKeyEvent *e) { QLineEdit::keyPressEvent(e); });
}

PmMultiLineEntry::PmMultiLineEntry(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent)
    : PmControlWidget<QPlainTextEdit>(item, window, client, parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { PMDialogNotify(this, PmNotify::EntryChange); });
}

bool PmMultiLineEntry::takeChanged()
{
    const bool changed = document()->isModified();
    document()->setModified(false);
    return changed;
}

int PmMultiLineEntry::room() const
{
    const QTextCursor cursor = textCursor();
    return limit_ - static_cast<int>(toPlainText().size()) + static_cast<int>(cursor.selectedText().size());
}

void PmMultiLineEntry::keyPressEvent(QKeyEvent *event)
{
    // A character that the text has no room for is not taken; a new line is a character.
    const bool inserts = printable(event) || (isEnterKey(event->key()) && !isReadOnly());
    if (inserts && room() < std::max<int>(1, static_cast<int>(event->text().size()))) {
        event->accept();
        return;
    }
    filteredKeyPress(dialogItem(), event, [this](QKeyEvent *e) { QPlainTextEdit::keyPressEvent(e); });
}

void PmMultiLineEntry::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int room = this->room();
    if (room <= 0)
        return;
    if (text.size() > room)
        text.truncate(room);
    insertPlainText(text);
}

// ---- List boxes ----------------------------------------------------------------------------

PmListBox::PmListBox(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent)
    : PmControlWidget<QListWidget>(item, window, client, parent)
{
    // Whole lines scroll, so the top line is the scroll position.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, [this] { PMDialogNotify(this, PmNotify::ListEnter); });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { PMDialogNotify(this, PmNotify::ListSelect); });
}

int PmListBox::topLine()
{
    if (count() == 0)
        return -1;
    doItemsLayout();
    return verticalScrollBar()->value();
}

void PmListBox::setTopLine(int line)
{
    doItemsLayout();
    verticalScrollBar()->setValue(line);
}

void PmListBox::keyPressEvent(QKeyEvent *event)
{
    PmControlWidget<QListWidget>::keyPressEvent(event);
    // Enter enters the line and is the list box's own.
    if (isEnterKey(event->key()))
        event->accept();
}

// ---- Scroll bars ---------------------------------------------------------------------------

PmScrollBar::PmScrollBar(DLGITMREC *item, HandleType window, PmHandle client, Qt::Orientation orientation,
                         QWidget *parent)
    : PmControlWidget<QScrollBar>(item, window, client, orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int a) { action(a); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { released(); });
}

// The arrows and page areas; the new slider position set here overrides Qt's.
void PmScrollBar::action(int qtAction)
{
    DLGITMREC *item = this->dialogItem();
    if (!item)
        return;
    const bool inverted = item->flags & DlgSBarFinvert;
    const bool readOnly = item->flags & DlgSBarFreadonly;
    float next = current;
    ActMsgType msg = ActMsgTnone;
    switch (qtAction) {
    case SliderSingleStepSub:
        next = inverted ? current + lineDelta : current - lineDelta;
        msg = inverted ? ActMsgTlineincrement : ActMsgTlinedecrement;
        break;
    case SliderSingleStepAdd:
        next = inverted ? current - lineDelta : current + lineDelta;
        msg = inverted ? ActMsgTlinedecrement : ActMsgTlineincrement;
        break;
    case SliderPageStepSub:
        next = inverted ? current + pageDelta : current - pageDelta;
        msg = inverted ? ActMsgTpageincrement : ActMsgTpagedecrement;
        break;
    case SliderPageStepAdd:
        next = inverted ? current - pageDelta : current + pageDelta;
        msg = inverted ? ActMsgTpagedecrement : ActMsgTpageincrement;
        break;
    case SliderMove:
        return;  // the user drags the slider: nothing until it is released
    default:
        break;  // the ends (Home, End): no framework message
    }
    if (readOnly || msg == ActMsgTnone) {
        // Only the framework moves the slider.
        setSliderPosition(PMScrollSlider(*this, current, inverted));
        return;
    }
    PMSetScrollBarPos(item, next);
    PMRouteItem(this, msg);
}

void PmScrollBar::released()
{
    DLGITMREC *item = this->dialogItem();
    if (!item)
        return;
    const bool inverted = item->flags & DlgSBarFinvert;
    if (item->flags & DlgSBarFreadonly) {
        setSliderPosition(PMScrollSlider(*this, current, inverted));
        return;
    }
    PMSetScrollBarPos(item, PMScrollValue(*this, sliderPosition(), inverted));
    PMRouteItem(this, ActMsgTposition);
}

void PmScrollBar::keyPressEvent(QKeyEvent *event)
{
    // The arrows and pages as the platform's bar has them (Qt turns a horizontal bar's
    // arrow keys round); its ends are no framework message.
    QAbstractSlider::SliderAction qtAction = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: qtAction = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: qtAction = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: qtAction = SliderPageStepSub; break;
    case Qt::Key_PageDown: qtAction = SliderPageStepAdd; break;
    case Qt::Key_Home:
    case Qt::Key_End: event->accept(); return;
    default: PmControlWidget<QScrollBar>::keyPressEvent(event); return;
    }
    event->accept();
    triggerAction(qtAction);
}

void PmScrollBar::wheelEvent(QWheelEvent *event)
{
    // One line per notch, as the arrows.
    const QPoint delta = event->angleDelta();
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    event->accept();
    if (d != 0)
        triggerAction(d > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
}

// ---- Statics -------------------------------------------------------------------------------

PmStatic::PmStatic(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent)
    : PmControlWidget<QWidget>(item, window, client, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PmStatic::mousePressEvent(QMouseEvent *event) { event->ignore(); }

void PmStatic::mouseReleaseEvent(QMouseEvent *event) { event->ignore(); }

void PmStatic::mouseDoubleClickEvent(QMouseEvent *event)
{
    const DLGITMREC *item = dialogItem();
    if (item && (item->flags & DlgItmFtrappopup) && event->button() == popupButton()) {
        PmControlWidget<QWidget>::mouseDoubleClickEvent(event);
        return;
    }
    event->ignore();
}

void PmStatic::setLabel(const QString &label)
{
    if (label_ == label)
        return;
    label_ = label;
    update();
}

void PmStatic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (DLGITMREC *item = this->dialogItem())
        PMPaintStatic(item, this, painter);
}

// ---- Combo boxes ---------------------------------------------------------------------------

PmComboEntry::PmComboEntry(DLGITMREC *item, HandleType window, PmHandle client, bool readOnlyList, bool standalone,
                           QWidget *parent)
    : PmControlWidget<QLineEdit>(item, window, client, parent), readOnlyList_(readOnlyList), standalone_(standalone)
{
    setReadOnly(readOnlyList);
    connect(this, &QLineEdit::textEdited, this, [this] { PMDialogNotify(this, PmNotify::ComboEntryChange); });
    connect(this, &QLineEdit::returnPressed, this, [this] { PMDialogNotify(this, PmNotify::ComboEnter); });
}

bool PmComboEntry::takeChanged()
{
    const bool changed = isModified();
    setModified(false);
    return changed;
}

void PmComboEntry::mousePressEvent(QMouseEvent *event)
{
    // The entry field of a drop-down list opens the list.
    if (readOnlyList_ && event->button() == Qt::LeftButton)
        if (auto *box = dynamic_cast<QComboBox *>(parentWidget())) {
            event->accept();
            box->showPopup();
            return;
        }
    PmControlWidget<QLineEdit>::mousePressEvent(event);
}

void PmComboEntry::keyPressEvent(QKeyEvent *event)
{
    if (standalone_)
        if (auto *simple = dynamic_cast<PmSimpleCombo *>(parentWidget())) {
            if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
                const int line = simple->selected() + (event->key() == Qt::Key_Up ? -1 : 1);
                event->accept();
                if (line >= 0 && line < simple->count())
                    simple->choose(line);
                return;
            }
        }
    PmControlWidget<QLineEdit>::keyPressEvent(event);
    // Enter is the combo box's own: it does not press the default push button.
    if (isEnterKey(event->key()))
        event->accept();
}

PmComboBox::PmComboBox(DLGITMREC *item, HandleType window, PmHandle client, bool readOnlyList, QWidget *parent)
    : PmControlWidget<QComboBox>(item, window, client, parent)
{
    auto *edit = new PmComboEntry(item, window, client, readOnlyList, false, this);
    setLineEdit(edit);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Text that the user types never selects a line by itself.
    disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, [this] { PMDialogNotify(this, PmNotify::ComboListSelect); });
}

bool PmComboBox::takeChanged() { return static_cast<PmComboEntry *>(lineEdit())->takeChanged(); }

void PmComboBox::keyPressEvent(QKeyEvent *event)
{
    PmControlWidget<QComboBox>::keyPressEvent(event);
    if (isEnterKey(event->key()))
        event->accept();
}

void PmComboBox::applyColors()
{
    PmControl::applyColors();
    lineEdit()->setPalette(palette());
    if (view())
        view()->setPalette(palette());
}

void PmComboBox::clearLines()
{
    const QString text = lineEdit()->text();
    clear();
    lineEdit()->setText(text);
}

void PmComboBox::deselect(int line)
{
    if (line != currentIndex())
        return;
    const QString text = lineEdit()->text();
    setCurrentIndex(-1);
    lineEdit()->setText(text);
}

QRect PmComboBox::fullGeometry() const
{
    QRect r = geometry();
    r.setHeight(std::max(fullHeight_, r.height()));
    return r;
}

void PmComboBox::setFullGeometry(const QRect &rect)
{
    // The list drops below the entry field; the rectangle's height includes it.
    fullHeight_ = rect.height();
    const int entryHeight = std::min(rect.height(), sizeHint().height());
    setGeometry(QRect(rect.x(), rect.y(), rect.width(), std::max(0, entryHeight)));
    const int rowHeight = std::max(1, fontMetrics().height() + 2);
    setMaxVisibleItems(std::max(1, (rect.height() - entryHeight) / rowHeight));
}

PmSimpleCombo::PmSimpleCombo(DLGITMREC *item, HandleType window, PmHandle client, QWidget *parent)
    : PmControlWidget<QWidget>(item, window, client, parent),
      entry_(new PmComboEntry(item, window, client, false, true, this)),
      list_(new QListWidget(this))
{
    setFocusProxy(entry_);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const int line = list_->currentRow();
        if (line >= 0)
            choose(line);
    });
    connect(list_, &QListWidget::itemActivated, this, [this] { PMDialogNotify(this, PmNotify::ComboEnter); });
}

bool PmSimpleCombo::takeChanged() { return entry_->takeChanged(); }

void PmSimpleCombo::applyColors()
{
    PmControl::applyColors();
    entry_->setPalette(palette());
    list_->setPalette(palette());
}

QString PmSimpleCombo::lineText(int line) const
{
    const QListWidgetItem *it = list_->item(line);
    return it ? it->text() : QString();
}

void PmSimpleCombo::setLineText(int line, const QString &text)
{
    if (QListWidgetItem *it = list_->item(line))
        it->setText(text);
}

int PmSimpleCombo::selected() const
{
    const QList<QListWidgetItem *> items = list_->selectedItems();
    return items.isEmpty() ? -1 : list_->row(items.first());
}

void PmSimpleCombo::select(int line)
{
    const QSignalBlocker block(list_);
    list_->setCurrentRow(line);
    entry_->setText(lineText(line));
}

void PmSimpleCombo::deselect(int line)
{
    const QSignalBlocker block(list_);
    if (QListWidgetItem *it = list_->item(line))
        it->setSelected(false);
}

void PmSimpleCombo::choose(int line)
{
    {
        const QSignalBlocker blockList(list_);
        const QSignalBlocker blockEntry(entry_);
        list_->setCurrentRow(line);
        entry_->setText(lineText(line));
    }
    PMDialogNotify(this, PmNotify::ComboListSelect);
}

void PmSimpleCombo::resizeEvent(QResizeEvent *event)
{
    const int entryHeight = std::min(height(), entry_->sizeHint().height());
    entry_->setGeometry(0, 0, width(), entryHeight);
    list_->setGeometry(0, entryHeight, width(), std::max(0, height() - entryHeight));
    PmControlWidget<QWidget>::resizeEvent(event);
}
