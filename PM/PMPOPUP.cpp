// PMPOPUP.cpp: pop-up menus: their menu windows (children of the window's client, so
// they go with it) and their display.
//
// A pop-up menu is shown without blocking (the message loop goes on, as on the platform);
// Qt keeps it on the screen, operable with any mouse button and the keyboard, and nothing
// is highlighted when it appears. Its items' events take the menu sub-procedure's path.
#include <QtGui/QCursor>

#include "PMMENU.h"
#include "PMWIN.h"
#include "WNDPRO.h"

namespace {

// The centre of a PM rectangle of the client, as a point on the screen.
QPoint centreOnScreen(const PmClient *client, const QRect &pmRect)
{
    const QPoint pmCentre(pmRect.x() + pmRect.width() / 2, pmRect.y() + pmRect.height() / 2);
    return client->mapToGlobal(PMToQt(pmCentre, client->height()));
}

}  // namespace

RtnStatus GuiCreatePopup(WNDREC *window, MNUREC *popup)
{
    if (!window || !popup || popup->sysClass != SysClassTpopup)
        return RtnError;
    PMWNDREC *slot = PMWindowSlot(window);
    PmClient *client = slot ? PMClientOf(*slot) : nullptr;
    if (!client)
        return RtnError;
    if (auto *old = PMHandleLookup<PmPopupMenu>(popup->system))
        PMRetire(old);
    PMReleaseHandle(popup->system);

    auto *menu = new PmPopupMenu(client);
    menu->data.menu = popup;
    menu->data.window = window->handle;
    menu->data.client = slot->client;
    const PmHandle menuWindow = PMRegisterHandle(menu);
    PmMenuBuild build{&menu->data, menuWindow, nullptr, {}};
    PMFillMenu(menu, build, popup->firstItem);
    popup->system = menuWindow;
    return RtnOk;
}

RtnStatus GuiInvokePopup(HandleType windowHandle, HandleType itemHandle, const char *name, HandleType popupHandle,
                         BOOL atPointer)
{
    WNDREC *window = WndGetWindowRecord(windowHandle, nullptr);
    if (!window)
        return RtnError;
    auto *popup = static_cast<MNUREC *>(WndGetObjectRecord(window, popupHandle, SysClassTpopup, SubClassTall, name));
    if (!popup || popup->sysClass != SysClassTpopup)
        return RtnError;
    QWidget *widget = nullptr;
    PmMenuData *data = PMMenuData(popup->system, &widget);
    const PMWNDREC *slot = PMWindowSlot(window);
    PmClient *client = slot ? PMClientOf(*slot) : nullptr;
    if (!data || data->menu != popup || !client)
        return RtnError;

    QPoint at;
    if (atPointer) {
        at = QCursor::pos();
    } else {
        auto *item = itemHandle > 0 ? static_cast<DLGITMREC *>(WndGetObjectRecord(window, itemHandle,
                                                                                   SysClassTdialogitem,
                                                                                   SubClassTall, nullptr))
                                    : nullptr;
        QWidget *control = item && item->sysClass == SysClassTdialogitem ? PMHandleLookup<QWidget>(item->system)
                                                                          : nullptr;
        if (control && client->isAncestorOf(control)) {
            const QRect inClient(control->mapTo(client, QPoint(0, 0)), control->size());
            at = centreOnScreen(client, PMFromQt(inClient, client->height()));
        } else {
            at = centreOnScreen(client, QRect(0, 0, client->width(), client->height()));
        }
    }
    static_cast<QMenu *>(widget)->popup(at);
    return RtnOk;
}
