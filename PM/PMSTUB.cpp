// PMSTUB.cpp: the places where window creation and painting hand over to the modules of
// the layer that build menu bars, dialog clients, icons, named pointers and window
// bitmaps. Until those modules exist, a window has none of them: each function below does
// the least that keeps a window whole, and goes when its module arrives.
#include "PMWIN.h"

// A menu bar appears above the client once menus are built; the decoration is kept.
RtnStatus PMCreateMenu(WNDREC *window, MNUREC *menu)
{
    if (!window || !menu || menu->sysClass == SysClassTpopup)
        return RtnError;
    return RtnOk;
}

// The dialog's client is the window's client; its controls come with the control module.
RtnStatus PMCreateDialog(WNDREC *window, DLGREC *dialog)
{
    if (!window || !dialog)
        return RtnError;
    dialog->system = window->system;
    return RtnOk;
}

// The system's application icon.
QIcon PMWindowIcon(const ICONREC *) { return QIcon(); }

// Every named pointer shows the arrow.
bool PMNamedCursor(const char *, QCursor *cursor)
{
    *cursor = QCursor(Qt::ArrowCursor);
    return true;
}

// The background colour paints the client.
bool PMPaintWindowBitmap(const PMWNDREC &, QImage &) { return false; }
