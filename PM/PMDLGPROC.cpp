// PMDLGPROC.cpp: the dialog client procedure: what the controls' notifications become
// (PMDialogNotify), the proportional re-layout of the controls on resize, the focus keys
// (Tab, back tab, arrows) and Enter for the default push button.
//
//   notification       item class       action message
//   Command            push button      enter (1); help (15) from a help push button
//   ListEnter          list box         enter (1), the list columns first
//   ListSelect         list box         select (2), the list columns first
//   EntrySetFocus      entry field      changed flag reset; gain focus (5)
//   EntryKillFocus     entry field      modified (4) when changed, then lose focus (3)
//   EntryChange        entry field      modified (4) with DlgEntFmodifiedmessage
//   Clicked            check box        the state toggled (GuiSet/ClearCheckBoxState: select)
//   Clicked            radio button     DlgSetClearRadios (select for a newly set one)
//   ComboListSelect    combo box        select (2), the columns first; then modified (4)
//                                       with DlgCBoxFmodifiedmessage
//   ComboEntryChange   combo box        modified (4) with DlgCBoxFmodifiedmessage
//   ComboEnter         combo box        enter (1)
//
// A list selection of a combo box and the typing into its entry field arrive as separate
// notifications, so a combo box needs no pending-selection flag of its own.
//
// State: the dialog client object of each dialog window (a child of its client).
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>

#include "DLGPRO.h"
#include "PMCTL.h"

namespace {

// One design value scaled to the client's new size: metric × new units × value / (design ×
// units per character), 16-bit.
SHORT scaled(LONG metric, LONG newUnits, SHORT value, LONG design, LONG unitsPerChar)
{
    return PMToShort(std::int64_t{metric} * newUnits * value / (std::int64_t{design} * unitsPerChar));
}

std::vector<PmControl *> controlsOf(QWidget *client)
{
    std::vector<PmControl *> controls;
    for (QObject *child : client->children())
        if (auto *widget = qobject_cast<QWidget *>(child))
            if (PmControl *control = PMControlOfWidget(widget))
                controls.push_back(control);
    return controls;
}

constexpr const char *kDialogClientProperty = "tolmoDialogClient";

}  // namespace

// ---- Notifications -------------------------------------------------------------------------

bool PMDialogNotify(PmControl *control, PmNotify code)
{
    DLGITMREC *item = control ? control->dialogItem() : nullptr;
    if (!item)
        return control && control->slot();
    // The window's identity, for after the routes that may remove it with the control.
    const HandleType window = control->window();
    const PmHandle client = control->client();
    switch (code) {
    case PmNotify::Command:
        if (item->itemClass != DlgItmClassTpushbutton)
            return true;
        return PMRouteItem(control, (item->flags & DlgBtnFhelp) ? ActMsgThelp : ActMsgTenter);
    case PmNotify::ListEnter: return PMRouteItem(control, ActMsgTenter, true);
    case PmNotify::ListSelect: return PMRouteItem(control, ActMsgTselect, true);
    case PmNotify::EntrySetFocus:
        control->takeChanged();
        return PMRouteItem(control, ActMsgTgainfocus);
    case PmNotify::EntryKillFocus:
        if (control->takeChanged() && !PMRouteItem(control, ActMsgTmodified))
            return false;
        return PMRouteItem(control, ActMsgTlosefocus);
    case PmNotify::EntryChange:
        return (item->flags & DlgEntFmodifiedmessage) ? PMRouteItem(control, ActMsgTmodified) : true;
    case PmNotify::Clicked:
        if (item->itemClass == DlgItmClassTcheckbox) {
            SHORT checked = 0;
            if (GuiQueryCheckBoxState(item, &checked) == RtnOk)
                checked ? GuiClearCheckBoxState(item) : GuiSetCheckBoxState(item);
        } else if (item->itemClass == DlgItmClassTradiobutton) {
            DlgSetClearRadios(item);
        }
        return PMLiveSlot(window, client) != nullptr;
    case PmNotify::ComboListSelect: {
        if (!PMRouteItem(control, ActMsgTselect, true))
            return false;
        DLGITMREC *still = control->dialogItem();
        if (!still || !PMControlOf(still) || !(still->flags & DlgCBoxFmodifiedmessage))
            return true;
        return PMRouteItem(control, ActMsgTmodified);
    }
    case PmNotify::ComboEntryChange:
        return (item->flags & DlgCBoxFmodifiedmessage) ? PMRouteItem(control, ActMsgTmodified) : true;
    case PmNotify::ComboEnter: return PMRouteItem(control, ActMsgTenter);
    }
    return true;
}

// ---- Focus keys ----------------------------------------------------------------------------

SHORT PMDialogKeyFocusProc(LONG vkey)
{
    PmControl *control = PMControlOfWidget(QApplication::focusWidget());
    DLGITMREC *item = control ? control->dialogItem() : nullptr;
    if (!item || item->sysClass != SysClassTdialogitem)
        return -1;
    DLGITMREC *found = nullptr;
    switch (vkey) {
    case VKeyTtab: found = DlgQueryNextFocusTab(item->dialog, item); break;
    case VKeyTbacktab: found = DlgQueryPrevFocusTab(item->dialog, item); break;
    case VKeyTleft:
    case VKeyTup: found = DlgQueryPrevFocusItem(item->dialog, item); break;
    case VKeyTright:
    case VKeyTdown: found = DlgQueryNextFocusItem(item->dialog, item); break;
    default: return -1;
    }
    PMWNDREC *slot = control->slot();
    if (!found || !slot)
        return -1;
    // A push button that takes the focus becomes the default one; leaving the push buttons
    // gives the emphasis back to the declared default.
    DLGITMREC *next = nullptr;
    if (found->itemClass == DlgItmClassTpushbutton)
        next = found;
    else if (slot->declaredDefault && slot->declaredDefault != slot->currentDefault)
        next = slot->declaredDefault;
    if (next && next != slot->currentDefault) {
        PMSetDefaultEmphasis(PMControlOf(slot->currentDefault), false);
        slot->currentDefault = next;
        PMSetDefaultEmphasis(PMControlOf(next), true);
    }
    GuiSetItemFocus(found);
    return 0;
}

// ---- The dialog client ---------------------------------------------------------------------

PmDialogClient::PmDialogClient(HandleType window, PmHandle client, QWidget *clientWidget)
    : QObject(clientWidget), window_(window), client_(client), placedHeight_(clientWidget->height())
{
    clientWidget->installEventFilter(this);
    // The client's pointer to its child, which lives as long as it.
    clientWidget->setProperty(kDialogClientProperty, QVariant::fromValue(static_cast<QObject *>(this)));
}

PmDialogClient *PMDialogClientOf(const PMWNDREC &slot)
{
    PmClient *client = PMClientOf(slot);
    return client ? dynamic_cast<PmDialogClient *>(qvariant_cast<QObject *>(client->property(kDialogClientProperty)))
                  : nullptr;
}

bool PmDialogClient::eventFilter(QObject *watched, QEvent *event)
{
    auto *client = qobject_cast<QWidget *>(watched);
    if (!client || !PMLiveSlot(window_, client_))
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        // Before the window procedure routes size and position.
        relayout(client);
        return false;
    case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent *>(event));
    default: return false;
    }
}

void PmDialogClient::relayout(QWidget *client)
{
    PMWNDREC *slot = PMLiveSlot(window_, client_);
    const int oldHeight = placedHeight_;
    placedHeight_ = client->height();
    if (!slot || !slot->window)
        return;
    const WNDREC *window = slot->window;
    const std::vector<PmControl *> controls = controlsOf(client);
    const QPoint units = PMPixelsToDlu(client->width(), client->height());
    const bool proportional = !(slot->wndFlags & WndFclipclient) && units.x() != 0 && units.y() != 0 &&
                              window->cx > 0 && window->cy > 0;
    for (PmControl *control : controls) {
        DLGITMREC *item = control->dialogItem();
        if (!item)
            continue;
        if (proportional) {
            const LONG cw = PMAttr.charWidth, ch = PMAttr.charHeight;
            const QRect pm(scaled(cw, units.x(), item->x, window->cx, 4), scaled(ch, units.y(), item->y, window->cy, 8),
                           scaled(cw, units.x(), item->cx, window->cx, 4),
                           scaled(ch, units.y(), item->cy, window->cy, 8));
            PMPlaceControl(control, pm);
        } else {
            // The controls keep their lower-left corners, as the client's origin is there.
            const QRect qt = control->widget()->geometry();
            auto *combo = dynamic_cast<PmComboOps *>(control);
            const QRect full = combo ? combo->fullGeometry() : qt;
            PMPlaceControl(control, PMFromQt(full, oldHeight));
        }
    }
}

bool PmDialogClient::keyPress(QKeyEvent *event)
{
    const int key = event->key();
    LONG vkey = 0;
    switch (key) {
    case Qt::Key_Tab: vkey = VKeyTtab; break;
    case Qt::Key_Backtab: vkey = VKeyTbacktab; break;
    case Qt::Key_Left: vkey = VKeyTleft; break;
    case Qt::Key_Up: vkey = VKeyTup; break;
    case Qt::Key_Right: vkey = VKeyTright; break;
    case Qt::Key_Down: vkey = VKeyTdown; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        PMWNDREC *slot = PMLiveSlot(window_, client_);
        DLGITMREC *button = slot ? slot->currentDefault : nullptr;
        if (!button)
            return false;
        event->accept();
        if (!slot->creating)
            DlgItemActMsgRouter(button, ActMsgTenter, nullptr);
        return true;
    }
    default: return false;
    }
    if (PMDialogKeyFocusProc(vkey) != 0)
        return false;
    event->accept();
    return true;
}
