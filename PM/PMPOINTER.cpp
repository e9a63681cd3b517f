// PMPTR.cpp: the mouse pointer.
//
// GuiSetCursorType shows its pointer over every window of the program (Qt's override
// cursor, kept at one level); the arrow drops it, so that each window shows its own
// pointer again. A mouse move over a framework window drops it as well, as the window
// then sets its own pointer (PMShowPointer).
#include <QtGui/QGuiApplication>

#include "PMWIN.h"

namespace {

void dropOverride()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace

QCursor PMCursorOf(CursorType type)
{
    switch (type) {
    case CursorTdefault:
    case CursorTarrow: return QCursor(Qt::ArrowCursor);
    case CursorTwait: return QCursor(Qt::WaitCursor);
    case CursorTarrownesw: return QCursor(Qt::SizeBDiagCursor);
    case CursorTarrownwse: return QCursor(Qt::SizeFDiagCursor);
    case CursorTarrowns: return QCursor(Qt::SizeVerCursor);
    case CursorTarrowew: return QCursor(Qt::SizeHorCursor);
    // The platform's move pointer.
    case CursorTcrosshair: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::BlankCursor);
    }
}

void PMShowPointer(PmClient *client, CursorType type)
{
    dropOverride();
    client->setCursor(type == -1 ? client->ownCursor() : PMCursorOf(type));
}

RtnStatus GuiSetCursorType(CursorType pointer)
{
    if (!qApp || pointer == -1)
        return RtnOk;
    if (pointer == CursorTdefault || pointer == CursorTarrow) {
        dropOverride();
        return RtnOk;
    }
    const QCursor cursor = PMCursorOf(pointer);
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    return RtnOk;
}
