// PmMenuFixture.h: windows with live menu records: menu bars, pop-up menus and their
// items entered in the window's object list (the item's handle is its index there), as
// the window table and the resource store would leave them.
#pragma once
#include <deque>
#include <string>

#include "MEMPRO.h"
#include "PMMENU.h"
#include "PmFixture.h"

class MenuFixture : public PmFixture {
protected:
    void TearDown() override
    {
        PmFixture::TearDown();
        for (MNUITMREC &i : items_)
            MemFree(i.accelText);
        for (WNDREC &w : windows_)
            MemListFree(w.objects);
    }

    // A window record whose object list has its empty slot 0.
    WNDREC *window(HandleType handle, WndFlags flags = WndFtitlebar | WndFresizable)
    {
        WNDREC *w = record(handle, flags);
        w->objects = static_cast<WNDOBJREC *>(MemListMalloc(DataTrecord, 8, sizeof(WNDOBJREC)));
        const WNDOBJREC none{};
        MemListInsert(&w->objects, MemListMaxEntries, &none);
        return w;
    }

    HandleType enter(WNDREC *w, SystemClass sysClass, void *record)
    {
        const WNDOBJREC entry{sysClass, record};
        return MemListInsert(&w->objects, MemListMaxEntries, &entry);
    }

    MNUREC *menu(WNDREC *w, SystemClass sysClass = SysClassTmenu, const char *name = "Bar")
    {
        MNUREC &m = menus_.emplace_back();
        m.sysClass = sysClass;
        m.owner = w;
        m.resName = text(name);
        m.handle = enter(w, sysClass, &m);
        return &m;
    }

    // An item appended to its parent's children, or to the menu's top level. The label is
    // a literal value string.
    MNUITMREC *item(MNUREC *m, MnuItemClassType itemClass, const std::string &label, MNUITMREC *parent = nullptr,
                    MnuItmFlags flags = 0)
    {
        MNUITMREC &i = items_.emplace_back();
        i.sysClass = SysClassTmenuitem;
        i.itemClass = itemClass;
        i.flags = flags;
        i.owner = m->owner;
        i.menu = m;
        i.parent = parent;
        i.label = label.empty() ? nullptr : text("\"" + label);
        i.resName = text(label);
        MNUITMREC **first = parent ? &MnuItmChildren(parent)->firstChild : &m->firstItem;
        MNUITMREC **last = parent ? &MnuItmChildren(parent)->lastChild : &m->lastItem;
        if (*last) {
            (*last)->next = &i;
            i.prev = *last;
        } else {
            *first = &i;
        }
        *last = &i;
        i.handle = enter(m->owner, SysClassTmenuitem, &i);
        return &i;
    }

    MNUITMREC *accel(MNUITMREC *i, KeyFlags flags, std::int16_t key)
    {
        i->accelFlags = flags;
        i->accelKey = key;
        return i;
    }

    char *text(const std::string &s) { return texts_.emplace_back(s).data(); }

    static QAction *action(const MNUITMREC *i) { return PMHandleLookup<QAction>(i->system); }
    static QWidget *menuWindow(const MNUREC *m) { return PMHandleLookup<QWidget>(m->system); }
    static std::vector<FakeObjectRoute> itemRoutes() { return FakeObjectRoutes(); }

    std::deque<MNUREC> menus_;
    std::deque<MNUITMREC> items_;
    std::deque<std::string> texts_;
};
