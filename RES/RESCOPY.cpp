// RESCOPY.cpp: the template registries, instantiation of templates into live windows, and
// the deep copies of every resource record.
//
// State: the three registries (WndTemplateListHead, DlgTemplateListHead,
// MnuTemplateListHead), made by ResInitialize and freed with every template they hold by
// ResTerminate (RESINIT.cpp). A copy shares nothing with its source: every text, list and
// sub-record is duplicated, so freeing one never touches the other. The described fields
// are copied through the records' tables (RESDESC.h); the named copy functions add what
// only templates and live records hold.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "ADMPRO.h"
#include "MEMPRO.h"
#include "RESDESC.h"
#include "RES_LOC.h"

WNDREC **WndTemplateListHead = nullptr;
DLGREC **DlgTemplateListHead = nullptr;
MNUREC **MnuTemplateListHead = nullptr;

// ---- Helpers ----------------------------------------------------------------------------------

void *resNewPointerList()
{
    void *list = MemListMalloc(DataTrecord, 10, sizeof(void *));
    void *none = nullptr;
    MemListInsert(&list, MemListMaxEntries, &none);
    return list;
}

void resAppendPointer(void *listAddr, void *record) { MemListInsert(listAddr, MemListMaxEntries, &record); }

void resFreeText(String *text)
{
    if (*text && *text != NULL_CHARARRAY)
        MemFree(*text);
    *text = nullptr;
}

namespace {

String dup(const char *text) { return text ? MemStrDup(text) : nullptr; }

template <class T>
T *findTemplate(T **registry, const char *resName)
{
    if (!registry || !resName)
        return nullptr;
    for (MemIndex i = 1; i < MemListCount(registry); ++i)
        if (registry[i] && registry[i]->resName && std::strcmp(registry[i]->resName, resName) == 0)
            return registry[i];
    return nullptr;
}

// Appends a live object to its window's list; its handle, or 0 when there is no list.
HandleType enterObject(WNDREC *window, SystemClass sysClass, void *record)
{
    if (!window || !window->objects)
        return 0;
    WNDOBJREC entry{sysClass, record};
    return MemListInsert(&window->objects, MemListMaxEntries, &entry);
}

void copyTargetId(const TARGETIDREC &from, TARGETIDREC *to)
{
    to->status = from.status;
    if (from.status & TargetFhandle) {
        to->handle = from.handle;
        to->string = nullptr;
    } else {
        to->handle = 0;
        to->string = dup(from.string);
    }
}

using resdesc::At;
using resdesc::Get;
using resdesc::Set;

void *copyRec(const resdesc::Desc &d, const void *from);

// Copies the fields of from into to; to's other fields are left as they are.
void copyFields(std::span<const resdesc::Field> fields, const void *from, void *to)
{
    using resdesc::Kind;
    for (const resdesc::Field &f : fields) {
        switch (f.kind) {
        case Kind::Text: Set<String>(to, f.member, dup(Get<const char *>(from, f.member))); break;
        case Kind::I16: Set(to, f.member, Get<std::int16_t>(from, f.member)); break;
        case Kind::I32: Set(to, f.member, Get<std::uint32_t>(from, f.member)); break;
        case Kind::Rec:
        case Kind::InlinePtr:
        case Kind::InlineOpt: Set(to, f.member, copyRec(*f.sub, Get<const void *>(from, f.member))); break;
        case Kind::Inline: copyFields(f.sub->fields, At(from, f.member), At(to, f.member)); break;
        case Kind::TextList:
            ResCopyArgs(Get<const String *>(from, f.member), static_cast<ArgsList *>(At(to, f.member)));
            break;
        case Kind::ExprList:
            ResCopyExprList(Get<const EXPRREC *>(from, f.member), static_cast<EXPRREC **>(At(to, f.member)));
            break;
        case Kind::Var: ResCopyVar(Get<const VARREC *>(from, f.member), static_cast<VARREC **>(At(to, f.member))); break;
        case Kind::Target:
            ResCopyTarget(Get<const TARGETOBJECTREC *>(from, f.member), static_cast<TARGETOBJECTREC **>(At(to, f.member)));
            break;
        case Kind::Handlers:
            ResCopyActionOnList(Get<const ACTONREC *>(from, f.member), static_cast<ACTONREC **>(At(to, f.member)));
            break;
        }
    }
}

// A new copy of a record of its own; null for none.
void *copyRec(const resdesc::Desc &d, const void *from)
{
    if (!from)
        return nullptr;
    void *to = MemCalloc(1, d.size);
    copyFields(d.fields, from, to);
    return to;
}

// The named copy functions of the parts: a new copy in *copy.
template <class T>
RtnStatus copyPart(const resdesc::Desc &d, const T *from, T **copy)
{
    if (!copy)
        return RtnError;
    *copy = static_cast<T *>(copyRec(d, from));
    return RtnOk;
}

RtnStatus copyItem(const DLGITMREC *s, DLGITMREC *parent, DLGREC *dialog, bool install, DLGITMREC **copy)
{
    return ResCopyItm(s, parent, dialog, install, copy);
}
RtnStatus copyItem(const MNUITMREC *s, MNUITMREC *parent, MNUREC *menu, bool install, MNUITMREC **copy)
{
    return ResCopyMnuItm(s, parent, menu, install, copy);
}
DLGITMCHILDREN *childrenOf(DLGITMREC *i) { return DlgItmChildren(i); }
MNUITMCHILDREN *childrenOf(MNUITMREC *i) { return MnuItmChildren(i); }
void setContainer(DLGITMREC *i, DLGREC *dialog) { i->dialog = dialog; }
void setContainer(MNUITMREC *i, MNUREC *menu) { i->menu = menu; }

// Copies a chain of items below a container (or at the top of a dialog or menu), linking
// next and prev; the ends go to *first and *last.
template <class Item, class Container>
void copyItemChain(const Item *from, std::type_identity_t<Item> *parent, Container *container, bool install, Item **first,
                   Item **last)
{
    *first = *last = nullptr;
    for (const Item *it = from; it; it = it->next) {
        Item *copy = nullptr;
        copyItem(it, parent, container, install, &copy);
        copy->prev = *last;
        if (*last)
            (*last)->next = copy;
        else
            *first = copy;
        *last = copy;
    }
}

// A new copy of an item in the container, entered into the owner's objects when installed.
template <class Item, class Container>
Item *copyItemRecord(const Item *s, Item *parent, Container *container, bool install)
{
    Item *d = resNew<Item>();
    d->sysClass = std::is_same_v<Item, MNUITMREC> ? SysClassTmenuitem : SysClassTdialogitem;
    WNDREC *owner = container ? container->owner : nullptr;
    if (install)
        d->handle = enterObject(owner, d->sysClass, d);
    setContainer(d, container);
    d->owner = owner;
    d->parent = parent;
    copyFields(resdesc::CommonFields(*s).fields, s, d);
    const resdesc::ItemPart part = resdesc::ClassPart(*s);  // an unknown class has none
    if (part.children) {
        auto *to = childrenOf(d);
        copyItemChain(childrenOf(const_cast<Item *>(s))->firstChild, d, container, install, &to->firstChild,
                      &to->lastChild);
    }
    copyFields(part.fields, s, d);
    copyFields(part.source, s, d);
    return d;
}

RtnStatus installMenu(const char *resName, WNDREC *window, SystemClass sysClass)
{
    MNUREC *tmpl = findTemplate(MnuTemplateListHead, resName);
    if (!tmpl || !window || !window->objects)
        return RtnError;
    MNUREC *menu = resNew<MNUREC>();
    menu->sysClass = sysClass;
    menu->owner = window;
    menu->handle = enterObject(window, sysClass, menu);
    return ResCopyMnu(tmpl, menu);
}

}  // namespace

// ---- Lookups and instantiation ------------------------------------------------------------------

WNDREC *ResFindWindowTemplate(const char *resName) { return findTemplate(WndTemplateListHead, resName); }
DLGREC *ResFindDialogTemplate(const char *resName) { return findTemplate(DlgTemplateListHead, resName); }
MNUREC *ResFindMenuTemplate(const char *resName) { return findTemplate(MnuTemplateListHead, resName); }

RtnStatus ResInstantiateWindow(const char *resName, const String *args, WNDREC *window)
{
    const WNDREC *tmpl = ResFindWindowTemplate(resName);
    if (!tmpl || !window)
        return RtnError;
    ResCopyArgs(args, &window->args);
    return ResCopyWnd(tmpl, window);
}

RtnStatus ResInstallDialog(const char *resName, const String *, WNDREC *window)
{
    const DLGREC *tmpl = ResFindDialogTemplate(resName);
    if (!tmpl || !window || !window->objects)
        return RtnError;
    DLGREC *dialog = resNew<DLGREC>();
    dialog->sysClass = SysClassTdialog;
    dialog->owner = window;
    dialog->handle = enterObject(window, SysClassTdialog, dialog);
    return ResCopyDlg(tmpl, true, dialog);
}

RtnStatus ResInstallMenu(const char *resName, const String *, WNDREC *window)
{
    return installMenu(resName, window, SysClassTmenu);
}

RtnStatus ResInstallPopupMenu(const char *resName, const String *, WNDREC *window)
{
    return installMenu(resName, window, SysClassTpopup);
}

// ---- Windows, dialogs and menus -------------------------------------------------------------------

RtnStatus ResCopyWnd(const WNDREC *t, WNDREC *w)
{
    if (!w)
        return RtnError;
    if (!t)
        return RtnOk;
    WndFlags created = w->flags;  // window creation may have set some flags already
    copyFields(resdesc::kWindow.fields, t, w);
    w->flags |= created;
    w->parent = t->parent;
    w->group = dup(t->group);
    w->system = 0;
    return RtnOk;
}

RtnStatus ResCopyDlg(const DLGREC *t, bool install, DLGREC *d)
{
    if (!d)
        return RtnError;
    if (!t)
        return RtnOk;
    copyFields(resdesc::kDialog.fields, t, d);
    d->group = dup(t->group);
    d->system = 0;
    copyItemChain(t->firstItem, nullptr, d, install, &d->firstItem, &d->lastItem);
    return RtnOk;
}

RtnStatus ResCopyMnu(const MNUREC *t, MNUREC *m)
{
    if (!m || (t && !m->owner))
        return RtnError;
    if (!t)
        return RtnOk;
    copyFields(resdesc::kMenu.fields, t, m);
    m->group = dup(t->group);
    m->system = 0;
    copyItemChain(t->firstItem, nullptr, m, true, &m->firstItem, &m->lastItem);
    return RtnOk;
}

// ---- Items ---------------------------------------------------------------------------------------

RtnStatus ResCopyItm(const DLGITMREC *s, DLGITMREC *parent, DLGREC *dialog, bool install, DLGITMREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = s ? copyItemRecord(s, parent, dialog, install) : nullptr;
    return RtnOk;
}

RtnStatus ResCopyMnuItm(const MNUITMREC *s, MNUITMREC *parent, MNUREC *menu, bool install, MNUITMREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    if (!resdesc::ClassPart(*s).known)
        AdmTolmoError("(ResCopyMnuItm) Bad menu type", AdmSevCritical);
    *copy = copyItemRecord(s, parent, menu, install);
    return RtnOk;
}

// ---- Event handlers and actions ----------------------------------------------------------------------

RtnStatus ResCopyActionOnList(const ACTONREC *first, ACTONREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    ACTONREC **link = copy;
    for (const ACTONREC *h = first; h; h = h->next) {
        ResCopyActionOn(h, link);
        link = &(*link)->next;
    }
    return RtnOk;
}

RtnStatus ResCopyActionOn(const ACTONREC *s, ACTONREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    ACTONREC *d = resNew<ACTONREC>();
    copyFields(resdesc::kHandler.fields, s, d);
    ACTREC **link = &d->actions;
    for (const ACTREC *a = s->actions; a; a = a->next) {
        ResCopyAction(a, link);
        link = &(*link)->next;
    }
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyAction(const ACTREC *s, ACTREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    ACTREC *d = resNew<ACTREC>();
    copyFields(resdesc::kAction.fields, s, d);
    copyFields(resdesc::ActionArgs(s->type), s, d);
    if (s->type == ActTcallc) {  // the function found at the first call, and its result type
        d->u.callC.procAddr = s->u.callC.procAddr;
    }
    *copy = d;
    return RtnOk;
}

// ---- Variables and targets ------------------------------------------------------------------------

RtnStatus ResCopyVar(const VARREC *s, VARREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    VARREC *d = resNew<VARREC>();
    copyFields(resdesc::kVar.fields, s, d);
    if (const resdesc::Desc *parts = resdesc::VarParts(s->vtype))
        copyFields(parts->fields, s, d);
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyDbSpec(const DBVARREC *s, DBVARREC **copy) { return copyPart(resdesc::kDbPart, s, copy); }

RtnStatus ResCopyTarget(const TARGETOBJECTREC *s, TARGETOBJECTREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    TARGETOBJECTREC *d = resNew<TARGETOBJECTREC>();
    d->sysclass = s->sysclass;
    copyTargetId(s->appId, &d->appId);
    copyTargetId(s->windowId, &d->windowId);
    copyTargetId(s->subclass, &d->subclass);
    if (s->objectIds && MemListCount(s->objectIds) > 0) {
        MemIndex n = MemListCount(s->objectIds);
        d->objectIds = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, n, sizeof(TARGETIDREC)));
        for (MemIndex i = 0; i < n; ++i) {
            TARGETIDREC id{};
            copyTargetId(s->objectIds[i], &id);
            MemListInsert(&d->objectIds, MemListMaxEntries, &id);
        }
    } else {
        copyTargetId(s->objectId, &d->objectId);
    }
    *copy = d;
    return RtnOk;
}

// ---- Expressions and text lists ----------------------------------------------------------------------

RtnStatus ResCopyExprList(const EXPRREC *list, EXPRREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    MemIndex n = MemListCount(list);
    if (n == 0)
        return RtnOk;
    EXPRREC *d = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, n, sizeof(EXPRREC)));
    for (MemIndex i = 0; i < n; ++i) {
        EXPRREC e = list[i];
        if (ExprOwnsText(e))
            e.value.sval = dup(e.value.sval);
        MemListInsert(&d, MemListMaxEntries, &e);
    }
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyExpr(const EXPRREC *list, MemIndex header, EXPRREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    MemIndex n = MemListCount(list);
    if (header < 0 || header >= n || list[header].type != ExprTheader || list[header].value.ival <= 0)
        return RtnOk;
    // A count running past the end of the list (a damaged or half-edited list) is cut there.
    std::int32_t count = std::min<std::int32_t>(list[header].value.ival, n - header - 1);
    EXPRREC *d = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(count + 2), sizeof(EXPRREC)));
    EXPRREC head{};
    head.type = ExprTheader;
    head.value.ival = count;
    MemListInsert(&d, MemListMaxEntries, &head);
    for (std::int32_t i = 1; i <= count; ++i) {
        EXPRREC e = list[header + i];
        if (ExprOwnsText(e))
            e.value.sval = dup(e.value.sval);
        MemListInsert(&d, MemListMaxEntries, &e);
    }
    EXPRREC end{};
    end.type = ExprTheader;
    end.value.ival = 0;
    MemListInsert(&d, MemListMaxEntries, &end);
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyArgs(const String *list, ArgsList *copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    MemIndex n = MemListCount(list);
    if (n == 0)
        return RtnOk;
    ArgsList d = static_cast<ArgsList>(MemListMalloc(DataTstring, n, 0));
    for (MemIndex i = 0; i < n; ++i) {
        String text = dup(list[i]);
        MemListInsert(&d, MemListMaxEntries, &text);
    }
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyString(const char *text, String *copy)
{
    if (!copy)
        return RtnError;
    *copy = dup(text);
    return RtnOk;
}

// ---- Parts ---------------------------------------------------------------------------------------------

RtnStatus ResCopyColor(const COLORREC *s, COLORREC **copy) { return copyPart(resdesc::kColor, s, copy); }
RtnStatus ResCopyIcon(const ICONREC *s, ICONREC **copy) { return copyPart(resdesc::kIcon, s, copy); }
RtnStatus ResCopyHelp(const HELPIDREC *s, HELPIDREC **copy) { return copyPart(resdesc::kHelp, s, copy); }
RtnStatus ResCopyCursor(const CURSORREC *s, CURSORREC **copy) { return copyPart(resdesc::kCursor, s, copy); }
RtnStatus ResCopyFont(const FONTREC *s, FONTREC **copy) { return copyPart(resdesc::kFont, s, copy); }
RtnStatus ResCopyBitmapPtr(const BITMAPIDREC *s, BITMAPIDREC **copy) { return copyPart(resdesc::kBitmap, s, copy); }
RtnStatus ResCopyBitmap3state(const BITMAP3STATEREC *s, BITMAP3STATEREC **copy)
{
    return copyPart(resdesc::kBitmap3, s, copy);
}

RtnStatus ResCopyBitmap(const BITMAPIDREC *s, BITMAPIDREC *d)
{
    if (!d)
        return RtnError;
    d->value = d->name = nullptr;
    if (s)
        copyFields(resdesc::kBitmap.fields, s, d);
    d->slot = 0;
    return RtnOk;
}
