// RESDSTY.cpp: freeing everything that a resource record owns.
//
// The window, dialog, menu, item and variable records themselves belong to their caller,
// who unlinks and frees them; the records below them (items of a chain, handlers, actions,
// variable parts, targets, colours, fonts and the other parts) are freed here. Chains are
// walked by reading the next link before the current record goes. The shared empty text
// is never freed. The described fields are freed through the records' tables (RESDESC.h).
#include "MEMPRO.h"
#include "RESDESC.h"
#include "RES_LOC.h"

namespace {

void freeText(String &text) { resFreeText(&text); }

void freeArgs(String *&list)
{
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        freeText(list[i]);
    MemListFree(list);
    list = nullptr;
}

void freeTargetId(TARGETIDREC &id) { freeText(id.string); }

using resdesc::At;
using resdesc::Get;
using resdesc::Set;

void freeRec(const resdesc::Desc &d, void *rec);

// Frees what the fields own and clears them; the record itself stays.
void freeFields(std::span<const resdesc::Field> fields, void *rec)
{
    using resdesc::Kind;
    for (const resdesc::Field &f : fields) {
        switch (f.kind) {
        case Kind::Text: resFreeText(static_cast<String *>(At(rec, f.member))); break;
        case Kind::I16:
        case Kind::I32: break;
        case Kind::Rec:
        case Kind::InlinePtr:
        case Kind::InlineOpt: freeRec(*f.sub, Get<void *>(rec, f.member)); break;
        case Kind::Inline: freeFields(f.sub->fields, At(rec, f.member)); continue;
        case Kind::TextList: freeArgs(*static_cast<String **>(At(rec, f.member))); continue;
        case Kind::ExprList: ResDestroyExprList(Get<EXPRREC *>(rec, f.member)); break;
        case Kind::Var: {
            VARREC *var = Get<VARREC *>(rec, f.member);
            ResDestroyVariable(var);
            MemFree(var);
            break;
        }
        case Kind::Target: ResDestroyTarget(Get<TARGETOBJECTREC *>(rec, f.member)); break;
        case Kind::Handlers: ResDestroyActionOnList(Get<ACTONREC *>(rec, f.member)); break;
        }
        if (f.kind != Kind::Text && f.kind != Kind::I16 && f.kind != Kind::I32)
            Set<void *>(rec, f.member, nullptr);
    }
}

// Frees a record of its own with what it owns; null is ignored.
void freeRec(const resdesc::Desc &d, void *rec)
{
    if (!rec)
        return;
    freeFields(d.fields, rec);
    MemFree(rec);
}

RtnStatus destroyItem(DLGITMREC *i) { return ResDestroyDialogItem(i); }
RtnStatus destroyItem(MNUITMREC *i) { return ResDestroyMenuItem(i); }
DLGITMCHILDREN *childrenOf(DLGITMREC *i) { return DlgItmChildren(i); }
MNUITMCHILDREN *childrenOf(MNUITMREC *i) { return MnuItmChildren(i); }

template <class Item>
void freeItemChain(Item *&first)
{
    for (Item *it = first; it;) {
        Item *next = it->next;
        destroyItem(it);
        MemFree(it);
        it = next;
    }
    first = nullptr;
}

// The described fields and children of an item; an unknown class keeps its union.
template <class Item>
void freeItem(Item *i)
{
    freeFields(resdesc::CommonFields(*i).fields, i);
    const resdesc::ItemPart part = resdesc::ClassPart(*i);
    freeFields(part.source, i);
    freeFields(part.fields, i);
    if (part.children) {
        auto *c = childrenOf(i);
        freeItemChain(c->firstChild);
        c->lastChild = nullptr;
    }
}

}  // namespace

// ---- Windows, dialogs and menus -------------------------------------------------------------------

RtnStatus ResDestroyWindow(WNDREC *w)
{
    if (!w)
        return RtnOk;
    freeFields(resdesc::kWindow.fields, w);
    freeText(w->name);
    freeArgs(w->args);
    freeText(w->group);
    return RtnOk;
}

RtnStatus ResDestroyDialog(DLGREC *d)
{
    if (!d)
        return RtnOk;
    freeFields(resdesc::kDialog.fields, d);
    freeText(d->group);
    freeItemChain(d->firstItem);
    d->lastItem = nullptr;
    return RtnOk;
}

RtnStatus ResDestroyMenu(MNUREC *m)
{
    if (!m)
        return RtnOk;
    freeFields(resdesc::kMenu.fields, m);
    freeText(m->group);
    freeItemChain(m->firstItem);
    m->lastItem = nullptr;
    return RtnOk;
}

// ---- Items -----------------------------------------------------------------------------------------

RtnStatus ResDestroyDialogItem(DLGITMREC *i)
{
    if (i)
        freeItem(i);
    return RtnOk;
}

RtnStatus ResDestroyMenuItem(MNUITMREC *i)
{
    if (!i)
        return RtnOk;
    freeItem(i);
    freeText(i->accelText);
    return RtnOk;
}

RtnStatus dstyFreeBitmapIDRec(BITMAPIDREC *bitmap)
{
    if (bitmap)
        freeFields(resdesc::kBitmap.fields, bitmap);
    return RtnOk;
}

// ---- Event handlers and actions ----------------------------------------------------------------------

RtnStatus ResDestroyActionOnList(ACTONREC *first)
{
    for (ACTONREC *h = first; h;) {
        ACTONREC *next = h->next;
        ResDestroyActionOn(h);
        MemFree(h);
        h = next;
    }
    return RtnOk;
}

RtnStatus ResDestroyActionOn(ACTONREC *h)
{
    if (!h)
        return RtnOk;
    freeFields(resdesc::kHandler.fields, h);
    for (ACTREC *a = h->actions; a;) {
        ACTREC *next = a->next;
        ResDestroyAction(a);
        MemFree(a);
        a = next;
    }
    h->actions = nullptr;
    return RtnOk;
}

RtnStatus ResDestroyAction(ACTREC *a)
{
    if (!a)
        return RtnOk;
    freeFields(resdesc::kAction.fields, a);
    freeFields(resdesc::ActionArgs(a->type), a);
    return RtnOk;
}

// ---- Variables, targets and expressions ------------------------------------------------------------

RtnStatus ResDestroyVariable(VARREC *v)
{
    if (!v)
        return RtnOk;
    freeFields(resdesc::kVar.fields, v);
    if (const resdesc::Desc *parts = resdesc::VarParts(v->vtype))
        freeFields(parts->fields, v);
    return RtnOk;
}

// The parts free the part record too.
RtnStatus ResDestroyGuiVar(GUIVARREC *p) { return freeRec(resdesc::kGuiPart, p), RtnOk; }
RtnStatus ResDestroyCVar(CVARREC *p) { return freeRec(resdesc::kCPart, p), RtnOk; }
RtnStatus ResDestroyDbVar(DBVARREC *p) { return freeRec(resdesc::kDbPart, p), RtnOk; }
RtnStatus ResDestroyPropVar(PROPVARREC *p) { return freeRec(resdesc::kPropPart, p), RtnOk; }
RtnStatus ResDestroyProfileVar(PROFILEVARREC *p) { return freeRec(resdesc::kProfilePart, p), RtnOk; }
RtnStatus ResDestroyUserVar(USERVARREC *p) { return freeRec(resdesc::kUserPart, p), RtnOk; }
RtnStatus ResDestroyDDEVar(DDEVARREC *p) { return freeRec(resdesc::kDdePart, p), RtnOk; }

RtnStatus ResDestroyTarget(TARGETOBJECTREC *t)
{
    if (!t)
        return RtnOk;
    freeTargetId(t->appId);
    freeTargetId(t->windowId);
    freeTargetId(t->objectId);
    freeTargetId(t->subclass);
    for (MemIndex i = 0; i < MemListCount(t->objectIds); ++i)
        freeTargetId(t->objectIds[i]);
    MemListFree(t->objectIds);
    MemFree(t);
    return RtnOk;
}

RtnStatus ResDestroyExprList(EXPRREC *list)
{
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        if (ExprOwnsText(list[i]))
            freeText(list[i].value.sval);
    MemListFree(list);
    return RtnOk;
}
