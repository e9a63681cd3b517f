// DialogFake.cpp: the dialog module's functions that the control layer calls besides the
// item router (RuntimeFake.cpp records that one): the router that hands a message to an
// item's children first, the radio groups and the focus order, each as the dialog module
// does it, over the live item tree.
#include <vector>

#include "DLGPRO.h"
#include "GUIPRO.h"
#include "WNDPRO.h"

namespace {

// Only the listed control classes can take the focus, and only while not disabled; a group itself
// never can, though its children may.
bool focusable(const DLGITMREC *item)
{
    switch (item->itemClass) {
    case DlgItmClassTlistbox:
    case DlgItmClassTpushbutton:
    case DlgItmClassTentryfield:
    case DlgItmClassTcheckbox:
    case DlgItmClassTradiobutton:
    case DlgItmClassTscrollbar:
    case DlgItmClassTcombobox: return !(item->flags & DlgItmFdisabled);
    default: return false;
    }
}

// The items of a chain in walk order, groups entered (list columns are never focused).
void flatten(DLGITMREC *first, std::vector<DLGITMREC *> *items)
{
    for (DLGITMREC *item = first; item; item = item->next) {
        // A group goes in ahead of its children, so the walk order is parent first, then its
        // contents, then its next sibling.
        items->push_back(item);
        if (item->itemClass == DlgItmClassTgroup)
            flatten(item->u.group.firstChild, items);
    }
}

// Walks the order as a ring from the item and gives the first focusable one, or the item itself
// when no other qualifies.
DLGITMREC *step(const std::vector<DLGITMREC *> &order, DLGITMREC *item, int direction, bool tab)
{
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[i] == item)
            at = i;
    // An item outside the order has no neighbours, so the focus stays put.
    if (at < 0)
        return item;
    for (int k = 1; k <= n; ++k) {
        // The remainder of a negative number is negative in C++, hence the added n: with n = 4, at
        // = 0 and direction -1, -1 % 4 + 4 gives index 3, the last item.
        DLGITMREC *next = order[((at + direction * k) % n + n) % n];
        if (next == item)
            break;
        if (focusable(next) && (!tab || (next->flags & DlgItmFtabstop)))
            return next;
    }
    return item;
}

// Tab walks the whole dialog; arrows stay among the item's siblings.
std::vector<DLGITMREC *> orderFor(DLGREC *dialog, DLGITMREC *item, bool tab)
{
    std::vector<DLGITMREC *> order;
    if (tab) {
        flatten(dialog->firstItem, &order);
    } else {
        DLGITMREC *first = item->parent ? DlgItmChildren(item->parent)->firstChild : dialog->firstItem;
        for (DLGITMREC *i = first; i; i = i->next)
            order.push_back(i);
    }
    return order;
}

DLGITMREC *query(DLGREC *dialog, DLGITMREC *item, int direction, bool tab)
{
    if (!dialog || !item)
        return nullptr;
    return step(orderFor(dialog, item, tab), item, direction, tab);
}

}  // namespace

RtnStatus DlgItemMessageRouter(DLGITMREC *item, SysMsgType, const char *, ActMsgType actMsg, ArgsList params)
{
    if (!item)
        return RtnError;
    // Taken before any handler runs, since the item may be gone by the time the window is checked.
    const HandleType window = item->owner ? item->owner->handle : 0;
    if (DLGITMCHILDREN *children = DlgItmChildren(item))
        for (DLGITMREC *child = children->firstChild; child;) {
            // Read ahead of the call because the child's handler may remove the child.
            DLGITMREC *next = child->next;
            DlgItemMessageRouter(child, SysMsgTnone, nullptr, actMsg, params);
            // Once the window is gone its items must not be touched, so the walk ends without
            // routing to the parent.
            if (!WndGetWindowRecord(window, nullptr))
                return RtnOk;
            child = next;
        }
    // Without an action message the item itself has nothing to route and reports an error, even
    // though its children were walked.
    return actMsg != ActMsgTnone ? DlgItemActMsgRouter(item, actMsg, params) : RtnError;
}

RtnStatus DlgSetClearRadios(DLGITMREC *item)
{
    if (!item)
        return RtnError;
    SHORT checked = 0;
    if (GuiQueryRadioButtonState(item, &checked) == RtnOk && checked)
        return RtnOk;
    // Radio buttons sharing a parent form one group; top-level ones hang directly off the dialog.
    DLGITMREC *first = item->parent ? DlgItmChildren(item->parent)->firstChild : item->dialog->firstItem;
    for (DLGITMREC *sibling = first; sibling; sibling = sibling->next) {
        SHORT on = 0;
        if (sibling->itemClass == DlgItmClassTradiobutton && GuiQueryRadioButtonState(sibling, &on) == RtnOk && on) {
            GuiClearRadioButtonState(sibling);
            // At most one sibling is expected to be checked, so the search ends at the first.
            break;
        }
    }
    return GuiSetRadioButtonState(item);
}

DLGITMREC *DlgQueryFirstFocusItem(DLGREC *dialog)
{
    if (!dialog)
        return nullptr;
    std::vector<DLGITMREC *> order;
    flatten(dialog->firstItem, &order);
    // Unlike the Tab walk, this ignores the tab stop flag.
    for (DLGITMREC *item : order)
        if (focusable(item))
            return item;
    return nullptr;
}

DLGITMREC *DlgQueryNextFocusTab(DLGREC *dialog, DLGITMREC *item) { return query(dialog, item, 1, true); }
DLGITMREC *DlgQueryPrevFocusTab(DLGREC *dialog, DLGITMREC *item) { return query(dialog, item, -1, true); }
DLGITMREC *DlgQueryNextFocusItem(DLGREC *dialog, DLGITMREC *item) { return query(dialog, item, 1, false); }
DLGITMREC *DlgQueryPrevFocusItem(DLGREC *dialog, DLGITMREC *item) { return query(dialog, item, -1, false); }
