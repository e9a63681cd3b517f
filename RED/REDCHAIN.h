// REDCHAIN.h: the links of the chains the editors edit: dialog items under their dialog or
// a parent item, menu items under their menu or a submenu or group. Every item has prev,
// next and parent; a chain's end links are in its parent's children part, or in the owner
// (dialog or menu) for the top level.
#pragma once
#include <vector>

#include "TOLMOREC.h"

template <class Item>
struct REdChainEnds {
    Item **first;
    Item **last;
};

inline REdChainEnds<DLGITMREC> REdChainOf(DLGREC *dialog, DLGITMREC *parent)
{
    if (parent) {
        DLGITMCHILDREN *c = DlgItmChildren(parent);
        return {&c->firstChild, &c->lastChild};
    }
    return {&dialog->firstItem, &dialog->lastItem};
}

inline REdChainEnds<MNUITMREC> REdChainOf(MNUREC *menu, MNUITMREC *parent)
{
    if (parent) {
        MNUITMCHILDREN *c = MnuItmChildren(parent);
        return {&c->firstChild, &c->lastChild};
    }
    return {&menu->firstItem, &menu->lastItem};
}

// Takes the item out of its chain; the end links follow, the item's own links are cleared
// (its children stay with it).
template <class Owner, class Item>
void REdChainUnlink(Owner *owner, Item *item)
{
    REdChainEnds<Item> ends = REdChainOf(owner, item->parent);
    if (item->prev)
        item->prev->next = item->next;
    else
        *ends.first = item->next;
    if (item->next)
        item->next->prev = item->prev;
    else
        *ends.last = item->prev;
    item->prev = item->next = item->parent = nullptr;
}

// Links the item in directly after `after`, in after's chain.
template <class Owner, class Item>
void REdChainLinkAfter(Owner *owner, Item *after, Item *item)
{
    REdChainEnds<Item> ends = REdChainOf(owner, after->parent);
    item->parent = after->parent;
    item->prev = after;
    item->next = after->next;
    if (after->next)
        after->next->prev = item;
    else
        *ends.last = item;
    after->next = item;
}

// Appends the item to the chain of parent (null: the owner's top level). The last item is
// found from the first, since a template's top-level last link is not kept.
template <class Owner, class Item>
void REdChainLinkLast(Owner *owner, Item *parent, Item *item)
{
    REdChainEnds<Item> ends = REdChainOf(owner, parent);
    Item *last = *ends.first;
    while (last && last->next)
        last = last->next;
    item->parent = parent;
    item->next = nullptr;
    item->prev = last;
    if (last)
        last->next = item;
    else
        *ends.first = item;
    *ends.last = item;
}

// The first dialog item of the tree from first (its chain, depth first through children)
// for which found holds; null for none. Without recursion: a tree read from a file may
// nest deeply.
template <class Found>
DLGITMREC *REdFindDlgItem(DLGITMREC *first, Found &&found)
{
    std::vector<DLGITMREC *> pending;
    if (first)
        pending.push_back(first);
    while (!pending.empty()) {
        DLGITMREC *item = pending.back();
        pending.pop_back();
        if (found(item))
            return item;
        if (item->next)
            pending.push_back(item->next);
        if (DLGITMCHILDREN *children = DlgItmChildren(item); children && children->firstChild)
            pending.push_back(children->firstChild);
    }
    return nullptr;
}
