// DLGFOCUS.cpp: which item of a dialog gets the focus (first, Tab, back-tab, arrow keys)
// and which radio button is cleared when another one is set.
//
// The walk goes over the live item tree: siblings by next and prev, a group's children
// by its first and last child, the top level by the dialog's first and last item. A walk
// that does not climb wraps inside a group for ever, and an inner group without a
// qualifying item would never bring it back to where it started: every search is bounded
// by the number of items in the dialog. No state.
#include "DLGPRO.h"
#include "DLG_LOC.h"
#include "GUIPRO.h"
#include "WNDPRO.h"

namespace {

enum class ItemKind { Focusable, Passed, Entered, Ends };

ItemKind kindOf(const DLGITMREC *item)
{
    switch (item->itemClass) {
    case DlgItmClassTlistbox:
    case DlgItmClassTpushbutton:
    case DlgItmClassTentryfield:
    case DlgItmClassTcheckbox:
    case DlgItmClassTradiobutton:
    case DlgItmClassTscrollbar:
    case DlgItmClassTcombobox: return ItemKind::Focusable;
    case DlgItmClassTstatic: return ItemKind::Passed;
    case DlgItmClassTgroup: return ItemKind::Entered;
    default: return ItemKind::Ends;
    }
}

bool disabled(const DLGITMREC *item) { return (item->flags & DlgItmFdisabled) != 0; }

// The last item of a chain (a live dialog keeps it, but a chain is walked when it does not).
DLGITMREC *lastOf(DLGITMREC *first, DLGITMREC *last)
{
    if (last || !first)
        return last;
    while (first->next)
        first = first->next;
    return first;
}

DLGITMREC *firstChild(DLGITMREC *group) { return group->u.group.firstChild; }
DLGITMREC *lastChild(DLGITMREC *group) { return lastOf(group->u.group.firstChild, group->u.group.lastChild); }

int countItems(const DLGITMREC *first)
{
    int n = 0;
    for (const DLGITMREC *i = first; i; i = i->next) {
        ++n;
        if (const DLGITMCHILDREN *c = DlgItmChildren(const_cast<DLGITMREC *>(i)))
            n += countItems(c->firstChild);
    }
    return n;
}

struct Direction {
    DLGITMREC *(*step)(DLGREC *, DLGITMREC *, BOOL);
    DLGITMREC *(*into)(DLGITMREC *group);
};
constexpr Direction forwards = {Dlgfindnextitem, firstChild};
constexpr Direction backwards = {Dlgfindprevitem, lastChild};

// The search from the item: the item found, else the item itself.
DLGITMREC *search(DLGREC *dialog, DLGITMREC *item, const Direction &dir, bool tab)
{
    if (!dialog || !item)
        return nullptr;
    const int limit = 2 * countItems(dialog->firstItem) + 2;
    DLGITMREC *at = dir.step(dialog, item, tab);
    for (int steps = 0; at && at != item && steps < limit; ++steps) {
        switch (kindOf(at)) {
        case ItemKind::Passed: at = dir.step(dialog, at, tab); break;
        case ItemKind::Focusable:
            if (!disabled(at) && (!tab || (at->flags & DlgItmFtabstop)))
                return at;
            at = dir.step(dialog, at, tab);
            break;
        case ItemKind::Entered: at = dir.into(at); break;
        case ItemKind::Ends: return item;
        }
    }
    return item;
}

}  // namespace

// ---- One step --------------------------------------------------------------------------------

DLGITMREC *Dlgfindnextitem(DLGREC *dialog, DLGITMREC *item, BOOL climb)
{
    if (!dialog || !item)
        return nullptr;
    // Climbing out of nested groups is bounded by their depth.
    while (!item->next) {
        if (!item->parent)
            return dialog->firstItem;
        if (!climb)
            return DlgItmChildren(item->parent) ? DlgItmChildren(item->parent)->firstChild : nullptr;
        item = item->parent;
    }
    return item->next;
}

DLGITMREC *Dlgfindprevitem(DLGREC *dialog, DLGITMREC *item, BOOL climb)
{
    if (!dialog || !item)
        return nullptr;
    while (!item->prev) {
        if (!item->parent)
            return lastOf(dialog->firstItem, dialog->lastItem);
        if (!climb) {
            DLGITMCHILDREN *c = DlgItmChildren(item->parent);
            return c ? lastOf(c->firstChild, c->lastChild) : nullptr;
        }
        item = item->parent;
    }
    return item->prev;
}

// ---- Searches --------------------------------------------------------------------------------

DLGITMREC *DlgQueryFirstFocusItem(DLGREC *dialog)
{
    if (!dialog || !dialog->owner)
        return nullptr;
    void *record = nullptr;
    while ((record = WndGetNextObjectRecord(dialog->owner, SysClassTdialogitem, SubClassTall, HandleTnone, record))) {
        auto *item = static_cast<DLGITMREC *>(record);
        if (kindOf(item) == ItemKind::Focusable && !disabled(item))
            return item;
    }
    return nullptr;
}

DLGITMREC *DlgQueryNextFocusTab(DLGREC *dialog, DLGITMREC *item) { return search(dialog, item, forwards, true); }
DLGITMREC *DlgQueryPrevFocusTab(DLGREC *dialog, DLGITMREC *item) { return search(dialog, item, backwards, true); }
DLGITMREC *DlgQueryNextFocusItem(DLGREC *dialog, DLGITMREC *item) { return search(dialog, item, forwards, false); }
DLGITMREC *DlgQueryPrevFocusItem(DLGREC *dialog, DLGITMREC *item) { return search(dialog, item, backwards, false); }

// ---- Radio groups ----------------------------------------------------------------------------

RtnStatus DlgSetClearRadios(DLGITMREC *item)
{
    if (!item)
        return RtnError;
    SHORT checked = 0;
    if (GuiQueryRadioButtonState(item, &checked) == RtnOk && checked)
        return RtnOk;
    DLGITMREC *first = nullptr;
    if (!item->parent)
        first = item->dialog ? item->dialog->firstItem : nullptr;
    else if (item->parent->itemClass == DlgItmClassTgroup)
        first = item->parent->u.group.firstChild;
    for (DLGITMREC *sibling = first; sibling; sibling = sibling->next) {
        SHORT on = 0;
        if (sibling->itemClass == DlgItmClassTradiobutton && GuiQueryRadioButtonState(sibling, &on) == RtnOk && on) {
            GuiClearRadioButtonState(sibling);
            break;
        }
    }
    return GuiSetRadioButtonState(item);
}
