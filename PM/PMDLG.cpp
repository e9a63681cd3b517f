// PMDLG.cpp: the controls of a window's dialog: which control class and styles each item
// class and flag gives, where the control is placed, the defaults of values that an item
// leaves empty, the initial focus and the default push button.
//
//   item class        control                     flags -> Qt
//   1 list box        PmListBox (QListWidget)     horizontal scroll bar, multiple selection
//   3 push button     PmPushButton, PmUserButton  default emphasis, help, drawn by us with
//                                                 three-state bitmaps or DlgBtnFuserdrawn
//   4 entry field     PmEntryField (QLineEdit)    read-only, right/centre, margin = frame,
//                                                 hidden = password echo, text limit
//     multi-line      PmMultiLineEntry            read-only, word wrap (else horizontal
//                                                 scroll bar), vertical scroll bar, border
//   5 check box       PmCheckBox, PmUserButton    drawn by us with bitmaps, 3D, user-drawn
//   6 radio button    PmRadioButton, PmUserButton as check boxes
//   7 scroll bar      PmScrollBar                 vertical without DlgSBarFhorizontal
//   9 static          PmStatic                    all painting ours, never focused
//   10 combo box      PmComboBox, PmSimpleCombo   drop-down list (read-only entry field),
//                                                 drop-down, or simple (list always shown)
//   2 group, 8 list column: no control.
//
// Live items change at creation: a bordered entry field's rectangle shrinks, a vertical
// scroll bar's invert flag toggles, and a disabled item keeps its flag. No state.
#include <QtGui/QFont>
#include <QtWidgets/QApplication>

#include "DLGPRO.h"
#include "PMCTL.h"
#include "VARPRO.h"

namespace {

constexpr int kDefaultTextLimit = 20;
constexpr float kDefaultLineStep = 1, kDefaultPageStep = 10, kDefaultMinimum = 0, kDefaultMaximum = 100;

// The design rectangle of an item in pixels of its client (PM form), 16-bit.
QRect designPixels(const DLGITMREC *item)
{
    const QPoint at = PMDluToPixels(item->x, item->y);
    const QPoint size = PMDluToPixels(item->cx, item->cy);
    return QRect(PMToShort(at.x()), PMToShort(at.y()), std::max<int>(0, PMToShort(size.x())),
                 std::max<int>(0, PMToShort(size.y())));
}

// The text after the leading double quote of a literal label; none for any other value.
QString literalLabel(const char *label)
{
    return label && label[0] == '"' ? PMToQString(label + 1) : QString();
}

bool hasBitmaps(const BITMAP3STATEREC *bitmaps)
{
    if (!bitmaps)
        return false;
    for (const BITMAPIDREC *b : {&bitmaps->normal, &bitmaps->select, &bitmaps->disable})
        if (b->value || b->name)
            return true;
    return false;
}

// A value resolved as a float, the default when it is missing or does not resolve.
float floatValue(const char *value, float fallback)
{
    float result = 0;
    if (!value || VarRetrieveValue(value, nullptr, DataTfloat, &result, 0) != RtnOk)
        return fallback;
    return result;
}

// The client of an item's window while it is there.
struct Owner {
    PMWNDREC *slot = nullptr;
    PmClient *client = nullptr;
};

Owner ownerOf(const DLGITMREC *item)
{
    Owner owner;
    owner.slot = item ? PMWindowSlot(item->owner) : nullptr;
    owner.client = owner.slot ? PMClientOf(*owner.slot) : nullptr;
    if (!owner.client)
        owner.slot = nullptr;
    return owner;
}

// The steps every control takes: its place, its handle both ways, its font, its pointer,
// shown on top of the controls made before it, and disabled for a disabled item.
template <class Control>
RtnStatus finish(DLGITMREC *item, Control *control)
{
    QWidget *widget = control->widget();
    PMPlaceControl(control, designPixels(item));
    const PmHandle handle = PMRegisterHandle(widget);
    control->setHandle(handle);
    item->system = handle;
    if (QFont font; PMItemFont(item->font, &font))
        widget->setFont(font);
    if (item->cursor)
        control->pointerWidget()->setMouseTracking(true);
    widget->show();
    widget->raise();
    if (item->flags & DlgItmFdisabled)
        GuiDisableDialogItem(item);
    return RtnOk;
}

// Walks the items in chain order, depth first, making their controls; remembers the last
// item met that asks for the initial focus.
void walk(DLGITMREC *first, DLGITMREC **initial)
{
    for (DLGITMREC *item = first; item; item = item->next) {
        if (item->flags & DlgItmFinitialfocus)
            *initial = item;
        switch (item->itemClass) {
        case DlgItmClassTlistbox:
            PMCreateListBox(item);
            walk(item->u.listBox.firstChild, initial);
            break;
        case DlgItmClassTgroup: walk(item->u.group.firstChild, initial); break;
        case DlgItmClassTcombobox:
            PMCreateComboBox(item);
            walk(item->u.comboBox.children.firstChild, initial);
            break;
        case DlgItmClassTpushbutton: PMCreatePushButton(item); break;
        case DlgItmClassTentryfield: PMCreateEntryField(item); break;
        case DlgItmClassTcheckbox: PMCreateCheckBox(item); break;
        case DlgItmClassTradiobutton: PMCreateRadioButton(item); break;
        case DlgItmClassTscrollbar: PMCreateScrollBar(item); break;
        case DlgItmClassTstatic: PMCreateStatic(item); break;
        default: break;  // list columns and unknown classes have no control
        }
    }
}

// Check boxes and radio buttons: the platform's, or drawn by the framework.
RtnStatus createCheckOrRadio(DLGITMREC *item, PmButtonKind kind, DlgItmFlags drawnFlags)
{
    const Owner owner = ownerOf(item);
    if (!owner.client)
        return RtnError;
    const bool check = kind == PmButtonKind::Check;
    const char *label = check ? item->u.checkBox.label : item->u.radioButton.label;
    const BITMAP3STATEREC *bitmaps = check ? item->u.checkBox.bitmaps : item->u.radioButton.bitmaps;
    const HandleType window = item->owner->handle;
    QAbstractButton *button;
    PmControl *control;
    if (hasBitmaps(bitmaps) || (item->flags & drawnFlags)) {
        auto *user = new PmUserButton(item, window, owner.slot->client, kind, owner.client);
        button = user;
        control = user;
    } else if (check) {
        auto *box = new PmCheckBox(item, window, owner.slot->client, owner.client);
        button = box;
        control = box;
    } else {
        auto *radio = new PmRadioButton(item, window, owner.slot->client, owner.client);
        radio->setAutoExclusive(false);
        button = radio;
        control = radio;
    }
    button->setCheckable(true);
    button->setText(PMButtonText(literalLabel(label)));
    QObject::connect(button, &QAbstractButton::clicked, button, [control] { PMDialogNotify(control, PmNotify::Clicked); });
    return finish(item, control);
}

}  // namespace

// ---- Geometry ------------------------------------------------------------------------------

namespace {

// The height that the client's controls are placed for.
int placementHeight(PmControl *control)
{
    if (PMWNDREC *slot = control->slot())
        if (PmDialogClient *dialog = PMDialogClientOf(*slot))
            return dialog->placedHeight();
    QWidget *parent = control->widget()->parentWidget();
    return parent ? parent->height() : 0;
}

}  // namespace

void PMPlaceControl(PmControl *control, const QRect &pmPixels)
{
    const QRect pm(pmPixels.x(), pmPixels.y(), std::max(0, pmPixels.width()), std::max(0, pmPixels.height()));
    const QRect qt = PMToQt(pm, placementHeight(control));
    if (auto *combo = dynamic_cast<PmComboOps *>(control))
        combo->setFullGeometry(qt);
    else
        control->widget()->setGeometry(qt);
}

QRect PMControlRect(PmControl *control)
{
    auto *combo = dynamic_cast<PmComboOps *>(control);
    const QRect qt = combo ? combo->fullGeometry() : control->widget()->geometry();
    return PMFromQt(qt, placementHeight(control));
}

int PMTextLimit(const DLGITMREC *item)
{
    const char *columns = nullptr;
    if (item && item->itemClass == DlgItmClassTentryfield)
        columns = item->u.entryField.columns;
    else if (item && item->itemClass == DlgItmClassTcombobox)
        columns = item->u.comboBox.columns;
    SHORT limit = 0;
    if (!columns || VarRetrieveValue(columns, nullptr, DataTshort, &limit, 0) != RtnOk || limit < 1)
        return kDefaultTextLimit;
    return limit;
}

// ---- The dialog ----------------------------------------------------------------------------

RtnStatus PMCreateDialog(WNDREC *window, DLGREC *dialog)
{
    if (!window || !dialog)
        return RtnError;
    dialog->system = window->system;
    PMWNDREC *slot = PMWindowSlot(window);
    PmClient *client = slot ? PMClientOf(*slot) : nullptr;
    if (!client)
        return RtnOk;
    new PmDialogClient(window->handle, slot->client, client);

    DLGITMREC *initial = nullptr;
    walk(dialog->firstItem, &initial);
    DLGITMREC *focus = initial ? initial : DlgQueryFirstFocusItem(dialog);
    // The focus goes there when the window is activated.
    const PmControl *control = PMControlOf(focus);
    PMWnd[window->handle].lastFocus = control ? control->handle() : PmNoHandle;
    return RtnOk;
}

// ---- Controls ------------------------------------------------------------------------------

RtnStatus PMCreateListBox(DLGITMREC *item)
{
    const Owner owner = ownerOf(item);
    if (!owner.client)
        return RtnError;
    auto *list = new PmListBox(item, item->owner->handle, owner.slot->client, owner.client);
    list->setHorizontalScrollBarPolicy((item->flags & DlgLBoxFhorizontalscrollbar) ? Qt::ScrollBarAsNeeded
                                                                                    : Qt::ScrollBarAlwaysOff);
    list->setSelectionMode((item->flags & DlgLBoxFmultipleselect) ? QAbstractItemView::MultiSelection
                                                                   : QAbstractItemView::SingleSelection);
    return finish(item, list);
}

RtnStatus PMCreatePushButton(DLGITMREC *item)
{
    const Owner owner = ownerOf(item);
    if (!owner.client)
        return RtnError;
    const HandleType window = item->owner->handle;
    QAbstractButton *button;
    PmControl *control;
    if (hasBitmaps(item->u.pushButton.bitmaps) || (item->flags & DlgBtnFuserdrawn)) {
        auto *user = new PmUserButton(item, window, owner.slot->client, PmButtonKind::Push, owner.client);
        button = user;
        control = user;
    } else {
        auto *push = new PmPushButton(item, window, owner.slot->client, owner.client);
        // Enter presses the framework's default push button, not Qt's.
        push->setAutoDefault(false);
        button = push;
        control = push;
    }
    button->setText(PMButtonText(literalLabel(item->u.pushButton.label)));
    QObject::connect(button, &QAbstractButton::clicked, button, [control] { PMDialogNotify(control, PmNotify::Command); });
    const RtnStatus status = finish(item, control);
    if (item->flags & DlgBtnFdefault) {
        // The last default push button made is the default.
        PMWNDREC *slot = owner.slot;
        if (slot->currentDefault && slot->currentDefault != item)
            PMSetDefaultEmphasis(PMControlOf(slot->currentDefault), false);
        slot->declaredDefault = item;
        slot->currentDefault = item;
        PMSetDefaultEmphasis(control, true);
    }
    return status;
}

RtnStatus PMCreateEntryField(DLGITMREC *item)
{
    const Owner owner = ownerOf(item);
    if (!owner.client)
        return RtnError;
    const DlgItmFlags flags = item->flags;
    if (flags & DlgEntFborder) {
        // The border lies inside the design rectangle; later moves and sizes start here.
        item->x = PMToShort(item->x + 2);
        item->y = PMToShort(item->y + 2);
        item->cx = static_cast<SHORT>(std::max(0, item->cx - 4));
        item->cy = static_cast<SHORT>(std::max(0, item->cy - 4));
    }
    const int limit = PMTextLimit(item);
    const HandleType window = item->owner->handle;
    if (flags & DlgEntFmultiline) {
        auto *field = new PmMultiLineEntry(item, window, owner.slot->client, owner.client);
        field->setReadOnly(flags & DlgEntFreadonly);
        field->setTabChangesFocus(true);
        if (flags & DlgEntFwordwrap) {
            field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        } else {
            field->setLineWrapMode(QPlainTextEdit::NoWrap);
            field->setHorizontalScrollBarPolicy((flags & DlgEntFhorizontalscrollbar) ? Qt::ScrollBarAlwaysOn
                                                                                    : Qt::ScrollBarAlwaysOff);
        }
        field->setVerticalScrollBarPolicy((flags & DlgEntFverticalscrollbar) ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
        field->setFrameShape((flags & DlgEntFborder) ? QFrame::StyledPanel : QFrame::NoFrame);
        field->setTextLimit(limit);
        return finish(item, field);
    }
    auto *field = new PmEntryField(item, window, owner.slot->client, owner.client);
    field->setReadOnly(flags & DlgEntFreadonly);
    if (flags & DlgEntFrightalign)
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (flags & DlgEntFcenter)
        field->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    field->setFrame(flags & DlgEntFborder);
    if (flags & DlgEntFhidden)
        field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(limit);
    return finish(item, field);
}

RtnStatus PMCreateCheckBox(DLGITMREC *item)
{
    if (!item)
        return RtnError;
    return createCheckOrRadio(item, PmButtonKind::Check, DlgChkF3dborder | DlgChkFuserdrawn);
}

RtnStatus PMCreateRadioButton(DLGITMREC *item)
{
    if (!item)
        return RtnError;
    return createCheckOrRadio(item, PmButtonKind::Radio, DlgRadF3dborder | DlgRadFuserdrawn);
}

RtnStatus PMCreateScrollBar(DLGITMREC *item)
{
    const Owner owner = ownerOf(item);
    if (!owner.client)
        return RtnError;
    const bool vertical = (item->flags & DlgSBarFvertical) && !(item->flags & DlgSBarFhorizontal);
    // By default the upper end of a vertical bar is its maximum.
    if (vertical)
        item->flags ^= DlgSBarFinvert;
    auto *bar = new PmScrollBar(item, item->owner->handle, owner.slot->client,
                                vertical ? Qt::Vertical : Qt::Horizontal, owner.client);
    bar->setRange(0, PmScrollBar::kSliderRange);
    bar->setSingleStep(1);
    bar->setPageStep(1);  // the thumb shows 1 of the range
    bar->setValue((item->flags & DlgSBarFinvert) ? PmScrollBar::kSliderRange : 0);
    bar->lineDelta = floatValue(item->u.scrollBar.line, kDefaultLineStep);
    bar->pageDelta = floatValue(item->u.scrollBar.page, kDefaultPageStep);
    bar->low = floatValue(item->u.scrollBar.low, kDefaultMinimum);
    bar->high = floatValue(item->u.scrollBar.high, kDefaultMaximum);
    bar->current = 0;
    return finish(item, bar);
}

RtnStatus PMCreateStatic(DLGITMREC *item)
{
    const Owner owner = ownerOf(item);
    if (!owner.client)
        return RtnError;
    auto *text = new PmStatic(item, item->owner->handle, owner.slot->client, owner.client);
    text->setLabel(literalLabel(item->u.staticText.label));
    // As the platform's statics, transparent to the mouse: what lies under it gets the
    // clicks (a control, or the client and its button callback). A static with its own
    // pointer or that traps the pop-up request sees the mouse, and passes clicks to the
    // client (PmStatic).
    if (!item->cursor && !(item->flags & DlgItmFtrappopup))
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return finish(item, text);
}

RtnStatus PMCreateComboBox(DLGITMREC *item)
{
    const Owner owner = ownerOf(item);
    if (!owner.client)
        return RtnError;
    const DlgItmFlags flags = item->flags;
    const HandleType window = item->owner->handle;
    const Qt::ScrollBarPolicy horizontal =
        (flags & DlgCBoxFhorizontalscrollbar) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    const int limit = PMTextLimit(item);
    if (flags & DlgCBoxFdropdown) {
        auto *box = new PmComboBox(item, window, owner.slot->client, flags & DlgCBoxFreadonly, owner.client);
        box->lineEdit()->setMaxLength(limit);
        if (box->view())
            box->view()->setHorizontalScrollBarPolicy(horizontal);
        const RtnStatus status = finish(item, box);
        static_cast<PmControl *>(static_cast<PmComboEntry *>(box->lineEdit()))->setHandle(box->handle());
        return status;
    }
    auto *simple = new PmSimpleCombo(item, window, owner.slot->client, owner.client);
    simple->entry()->setMaxLength(limit);
    simple->list()->setHorizontalScrollBarPolicy(horizontal);
    const RtnStatus status = finish(item, simple);
    // The entry field is the combo box as far as the window's last focus goes.
    static_cast<PmControl *>(static_cast<PmComboEntry *>(simple->entry()))->setHandle(simple->handle());
    return status;
}
