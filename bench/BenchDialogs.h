// BenchDialogs.h: the resource group the loading and memory benchmarks share: dialogs of
// items cycling through entry fields, check boxes, push buttons and statics, each dialog in
// a hidden window of its own, and a hidden base window in a group of its own.
#pragma once
#include <string>

#include "MEMPRO.h"
#include "RES_PRO.h"
#include "TOLMODB.h"

namespace bench {

// What the dialogs carry beside their items' classes, labels and variables.
enum class Dress {
    Plain,  // nothing more
    Full,   // titles, an event handler on every item, check boxes' on and off values
};

inline String text(const std::string &t) { return MemStrDup(t.c_str()); }

inline VARREC *guiVar(const std::string &name)
{
    auto v = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    v->vtype = VarTgui;
    v->u.gui.varLo = static_cast<GUIVARREC *>(MemCalloc(1, sizeof(GUIVARREC)));
    v->u.gui.varLo->varName = text(name);
    return v;
}

// An event handler answering select that sets a variable from another.
inline ACTONREC *handler(const std::string &item)
{
    auto h = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    h->actMsgMask = ActMsgBit(ActMsgTselect);
    auto a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    a->type = ActTsetvar;
    a->u.setVar.var = guiVar("Last$");
    a->u.setVar.value = text("\"" + item);
    h->actions = a;
    return h;
}

inline std::string dialogName(int d) { return "Dialog" + std::to_string(d); }
inline std::string windowName(int d) { return "Window" + std::to_string(d); }

inline DLGREC *dialog(int d, int items, Dress dress)
{
    const bool full = dress == Dress::Full;
    auto dlg = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    dlg->sysClass = SysClassTdialog;
    dlg->resName = text(dialogName(d));
    if (full)
        dlg->title = text("\"Dialog " + std::to_string(d));
    dlg->cx = 300;
    dlg->cy = static_cast<std::int16_t>(20 * items);
    DLGITMREC *prev = nullptr;
    for (int i = 0; i < items; ++i) {
        auto it = static_cast<DLGITMREC *>(MemCalloc(1, sizeof(DLGITMREC)));
        it->sysClass = SysClassTdialogitem;
        const std::string name = "Item" + std::to_string(d) + "_" + std::to_string(i);
        it->resName = text(name);
        it->x = 10;
        it->y = static_cast<std::int16_t>(20 * i);
        it->cx = 200;
        it->cy = 16;
        if (full)
            it->actionOns = handler(name);
        switch (i % 4) {
        case 0:
            it->itemClass = DlgItmClassTentryfield;
            it->u.entryField.var = guiVar(name + "$");
            break;
        case 1:
            it->itemClass = DlgItmClassTcheckbox;
            it->u.checkBox.label = text("\"Check " + name);
            it->u.checkBox.var = guiVar(name + "%");
            if (full) {
                it->u.checkBox.onValue = text("\"1");
                it->u.checkBox.offValue = text("\"0");
            }
            break;
        case 2:
            it->itemClass = DlgItmClassTpushbutton;
            it->u.pushButton.label = text("\"Push " + name);
            break;
        default:
            it->itemClass = DlgItmClassTstatic;
            it->u.staticText.label = text("\"Label " + name);
            break;
        }
        if (prev)
            prev->next = it, it->prev = prev;
        else
            dlg->firstItem = it;
        prev = it;
    }
    return dlg;
}

// A hidden window showing the dialog (none for an empty name).
inline WNDREC *window(const std::string &name, const std::string &dialog, int items, Dress dress)
{
    auto w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = text(name);
    if (dress == Dress::Full)
        w->title = text("\"" + name);
    if (!dialog.empty())
        w->dlgResName = text(dialog);
    w->flags = WndFtitlebar | WndFhidden;
    w->cx = 300;
    w->cy = static_cast<std::int16_t>(20 * items);
    return w;
}

// Creates the resource database: dialogs Dialog0.. and windows Window0.. in group, and the
// window "Base" without a dialog in baseGroup.
inline void buildDatabase(const std::string &db, const char *group, const char *baseGroup, int dialogs, int items,
                          Dress dress)
{
    btCreateDb(db.c_str());
    ResUpdateDbVersionString("002.200.000");
    for (int d = 0; d < dialogs; ++d) {
        DLGREC *dlg = dialog(d, items, dress);
        ResSaveDialog(db.c_str(), group, dlg);
        ResDestroyDialog(dlg);
        MemFree(dlg);
        WNDREC *w = window(windowName(d), dialogName(d), items, dress);
        ResSaveWindow(db.c_str(), group, w);
        ResDestroyWindow(w);
        MemFree(w);
    }
    WNDREC *base = window("Base", "", items, dress);
    ResSaveWindow(db.c_str(), baseGroup, base);
    ResDestroyWindow(base);
    MemFree(base);
    btCloseDb();
}

}  // namespace bench
