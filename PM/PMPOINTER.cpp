// PMPOINTER.cpp: the mouse pointer: the system pointers by CursorT... code and the
// program's own pointers by name.
//
// GuiSetCursorType shows its pointer over every window of the program (Qt's override
// cursor, kept at one level); the arrow drops it, so that each window shows its own
// pointer again. A mouse move over a framework window drops it as well, as the window
// then sets its own pointer (PMShowPointer).
//
// Named pointers are images of the host program: TolmoResTranTable turns a name into an
// id, TolmoResImageTable an id into an XPM image with its hot spot (TOLMORES.h). The
// pointer last shown by name is kept (PMAttr.customPointer, a PmNamedPointer) until
// another name is shown or the layer stops, so showing the same name again loads nothing.
//
// Codes from GuiCursorNamedFirst on stand for the names of the host's table by row, so that a
// callback that answers with a 32-bit pointer value can name a pointer.
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>

#include <cstring>

#include "PMWIN.h"
#include "TOLMORES.h"

namespace {

// The pointer last loaded by name.
class PmNamedPointer : public QObject {
public:
    explicit PmNamedPointer(const QCursor &cursor) : cursor(cursor) {}
    QCursor cursor;
};

void dropOverride()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void showOverride(const QCursor &cursor)
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

// The name of a table row code; null for any other code.
const char *nameOfCode(CursorType code)
{
    if (code < GuiCursorNamedFirst || !TolmoResTranTable)
        return nullptr;
    const CursorType row = code - GuiCursorNamedFirst;
    for (CursorType i = 0; TolmoResTranTable[i].id != TolmoResEndId && TolmoResTranTable[i].name &&
                           *TolmoResTranTable[i].name;
         ++i)
        if (i == row)
            return TolmoResTranTable[i].name;
    return nullptr;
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
    default: break;
    }
    QCursor named;
    if (const char *name = nameOfCode(type); name && PMNamedCursor(name, &named))
        return named;
    return QCursor(Qt::BlankCursor);
}

bool PMNamedCursor(const char *name, QCursor *cursor)
{
    const TOLMORESIMAGEREC *image = TolmoResFindImage(TolmoResFindId(name));
    if (!image || image->kind != TolmoResPointer || !image->xpm)
        return false;
    const QPixmap pixmap(image->xpm);
    if (pixmap.isNull())
        return false;
    *cursor = QCursor(pixmap, image->hotX, image->hotY);
    return true;
}

void PMShowPointer(PmClient *client, CursorType type)
{
    dropOverride();
    client->setCursor(type == -1 ? client->ownCursor() : PMCursorOf(type));
}

void PMPointerTerminate()
{
    if (QObject *pointer = PMHandleObject(PMAttr.customPointer))
        delete pointer;
    PMReleaseHandle(PMAttr.customPointer);
    PMAttr.customPointer = PmNoHandle;
    PMAttr.customPointerName.clear();
}

RtnStatus GuiSetCursorType(CursorType pointer)
{
    if (!qApp || pointer == -1)
        return RtnOk;
    if (pointer == CursorTdefault || pointer == CursorTarrow) {
        dropOverride();
        return RtnOk;
    }
    if (const char *name = nameOfCode(pointer))
        return GuiSetCursorType(name);
    showOverride(PMCursorOf(pointer));
    return RtnOk;
}

RtnStatus GuiSetCursorType(const char *name)
{
    if (!qApp)
        return RtnOk;
    if (!name) {
        showOverride(QCursor(Qt::BlankCursor));
        return RtnOk;
    }
    if (auto *current = PMHandleLookup<PmNamedPointer>(PMAttr.customPointer);
        current && PMAttr.customPointerName == name) {
        showOverride(current->cursor);
        return RtnOk;
    }
    QCursor cursor;
    if (!PMNamedCursor(name, &cursor)) {
        // An unknown name hides the pointer rather than keeping the last one.
        showOverride(QCursor(Qt::BlankCursor));
        return RtnOk;
    }
    PMPointerTerminate();
    auto *loaded = new PmNamedPointer(cursor);
    PMAttr.customPointer = PMRegisterHandle(loaded);
    PMAttr.customPointerName = name;
    showOverride(cursor);
    return RtnOk;
}

CursorType GuiQueryCursorCode(const char *name)
{
    if (!name || !TolmoResTranTable)
        return CursorTnone;
    for (CursorType i = 0; TolmoResTranTable[i].id != TolmoResEndId && TolmoResTranTable[i].name &&
                           *TolmoResTranTable[i].name;
         ++i)
        if (std::strcmp(TolmoResTranTable[i].name, name) == 0)
            return GuiCursorNamedFirst + i;
    return CursorTnone;
}
