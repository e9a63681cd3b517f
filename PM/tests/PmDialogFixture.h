// PmDialogFixture.h: windows with a live dialog: items of every class chained as the
// resource store leaves them (owner, dialog, parent, links) and entered in the window's
// object list (the item's handle is its index there). A dialog unit is 2 x 2 pixels, and
// the window of 100 x 50 units has a client of 200 x 100 pixels.
#pragma once
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "MEMPRO.h"
#include "PMCTL.h"
#include "PmFixture.h"

// The widget of an item's control; null when it has none.
template <class T = QWidget>
T *itemWidget(const DLGITMREC *item)
{
    PmControl *control = PMControlOf(item);
    return control ? dynamic_cast<T *>(control->widget()) : nullptr;
}

class DialogFixture : public PmFixture {
protected:
    void TearDown() override
    {
        PmFixture::TearDown();
        for (WNDREC &w : windows_)
            MemListFree(w.objects);
    }

    // A window record with its object list and a dialog (not yet created).
    WNDREC *dialogWindow(HandleType handle, WndFlags flags = WndFtitlebar | WndFresizable)
    {
        WNDREC *w = record(handle, flags);
        w->objects = static_cast<WNDOBJREC *>(MemListMalloc(DataTrecord, 8, sizeof(WNDOBJREC)));
        const WNDOBJREC none{};
        MemListInsert(&w->objects, MemListMaxEntries, &none);
        DLGREC &d = dialogs_.emplace_back();
        d.sysClass = SysClassTdialog;
        d.owner = w;
        d.handle = enter(w, SysClassTdialog, &d);
        dialogOf_.emplace_back(w, &d);
        return w;
    }

    DLGREC *dialog(const WNDREC *w)
    {
        for (auto &[window, d] : dialogOf_)
            if (window == w)
                return d;
        return nullptr;
    }

    // An item appended to its parent's children, or to the dialog's top level.
    DLGITMREC *item(WNDREC *w, DlgItmClassType itemClass, DlgItmFlags flags = DlgItmFtabstop, QRect design = {10, 10, 40, 12},
                    DLGITMREC *parent = nullptr)
    {
        DLGITMREC &i = items_.emplace_back();
        i.sysClass = SysClassTdialogitem;
        i.itemClass = itemClass;
        i.flags = flags;
        i.owner = w;
        i.dialog = dialog(w);
        i.parent = parent;
        i.x = static_cast<SHORT>(design.x());
        i.y = static_cast<SHORT>(design.y());
        i.cx = static_cast<SHORT>(design.width());
        i.cy = static_cast<SHORT>(design.height());
        i.resName = text("Item" + std::to_string(items_.size()));
        DLGITMCHILDREN *children = DlgItmChildren(parent);
        DLGITMREC **first = children ? &children->firstChild : &i.dialog->firstItem;
        DLGITMREC **last = children ? &children->lastChild : &i.dialog->lastItem;
        if (*last) {
            (*last)->next = &i;
            i.prev = *last;
        } else {
            *first = &i;
        }
        *last = &i;
        i.handle = enter(w, SysClassTdialogitem, &i);
        return &i;
    }

    // Builds the window with its dialog's controls; null when it failed.
    WNDREC *build(WNDREC *w)
    {
        if (GuiCreateWindow(w, nullptr, dialog(w)) != RtnOk)
            return nullptr;
        settle();
        return w;
    }

    // Shows the window, makes it the active one and clears what that routed.
    void show(WNDREC *w)
    {
        GuiShowWindow(w);
        PmFrame *f = frame(w);
        f->activateWindow();
        QApplication::setActiveWindow(f);
        settle();
        FakeClearRecords();
    }

    template <class T = QWidget>
    static T *widget(const DLGITMREC *item)
    {
        return itemWidget<T>(item);
    }

    // Gives the control the focus as the user would, and clears what that routed.
    static void focus(const DLGITMREC *item)
    {
        widget(item)->setFocus(Qt::MouseFocusReason);
        settle();
    }

    // The item routes since the last clear: (item handle, action message).
    static std::vector<std::pair<HandleType, ActMsgType>> itemRoutes()
    {
        std::vector<std::pair<HandleType, ActMsgType>> routes;
        for (const FakeObjectRoute &r : FakeObjectRoutes())
            if (r.sysClass == SysClassTdialogitem)
                routes.emplace_back(r.object, r.msg);
        return routes;
    }
    static std::vector<ActMsgType> routesOf(const DLGITMREC *item)
    {
        std::vector<ActMsgType> msgs;
        for (const auto &[handle, msg] : itemRoutes())
            if (handle == item->handle)
                msgs.push_back(msg);
        return msgs;
    }

    // A text that lives as long as the fixture.
    char *text(const std::string &s) { return texts_.emplace_back(s).data(); }
    char *literal(const std::string &s) { return text("\"" + s); }

    HandleType enter(WNDREC *w, SystemClass sysClass, void *record)
    {
        const WNDOBJREC entry{sysClass, record};
        return MemListInsert(&w->objects, MemListMaxEntries, &entry);
    }

    std::deque<DLGREC> dialogs_;
    std::deque<DLGITMREC> items_;
    std::deque<std::string> texts_;
    std::vector<std::pair<const WNDREC *, DLGREC *>> dialogOf_;
};

// Keeps a text handed out by the layer and frees it.
struct OwnedText {
    String text = nullptr;
    ~OwnedText() { MemFree(text); }
    std::string str() const { return text ? text : "(null)"; }
};
