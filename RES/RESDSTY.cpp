// RESDSTY.cpp: freeing everything that a resource record owns.
//
// The window, dialog, menu, item and variable records themselves belong to their caller,
// who unlinks and frees them; the records below them (items of a chain, handlers, actions,
// variable parts, targets, colours, fonts and the other parts) are freed here. Chains are
// walked by reading the next link before the current record goes. The shared empty text
// is never freed.
#include "MEMPRO.h"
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

template <class T>
void freeRecord(T *&record)
{
    MemFree(record);
    record = nullptr;
}

void freeHelp(HELPIDREC *&help)
{
    if (!help)
        return;
    freeText(help->file);
    freeText(help->name);
    freeRecord(help);
}

void freeColor(COLORREC *&color)
{
    if (!color)
        return;
    freeText(color->red);
    freeText(color->blue);
    freeText(color->green);
    freeText(color->color);
    freeRecord(color);
}

void freeFont(FONTREC *&font)
{
    if (!font)
        return;
    freeText(font->face);
    freeRecord(font);
}

void freeIcon(ICONREC *&icon)
{
    if (!icon)
        return;
    freeText(icon->name);
    freeRecord(icon);
}

void freeCursor(CURSORREC *&cursor)
{
    if (!cursor)
        return;
    freeText(cursor->name);
    freeRecord(cursor);
}

void freeBitmapPtr(BITMAPIDREC *&bitmap)
{
    if (!bitmap)
        return;
    dstyFreeBitmapIDRec(bitmap);
    freeRecord(bitmap);
}

void freeBitmaps(BITMAP3STATEREC *&bitmaps)
{
    if (!bitmaps)
        return;
    dstyFreeBitmapIDRec(&bitmaps->normal);
    dstyFreeBitmapIDRec(&bitmaps->select);
    dstyFreeBitmapIDRec(&bitmaps->disable);
    freeRecord(bitmaps);
}

void freeVar(VARREC *&var)
{
    if (!var)
        return;
    ResDestroyVariable(var);
    freeRecord(var);
}

void freeTime(TIMEVALUEREC *&time)
{
    if (!time)
        return;
    freeText(time->hour);
    freeText(time->minute);
    freeText(time->second);
    freeText(time->millisecond);
    freeRecord(time);
}

void freeTargetId(TARGETIDREC &id) { freeText(id.string); }

void freeExprs(EXPRREC *&list)
{
    ResDestroyExprList(list);
    list = nullptr;
}

void freeColSource(DLGITMREC *item)
{
    DLGLSTCOLSRC &s = item->u.listColumn.src;
    switch (ResColumnSource(item->u.listColumn.colType)) {
    case ResColSource::Var: freeVar(s.value.var); break;
    case ResColSource::Db:
        ResDestroyDbVar(s.db.dbLo);
        ResDestroyDbVar(s.db.dbHi);
        s.db.dbLo = s.db.dbHi = nullptr;
        break;
    case ResColSource::Count:
        freeText(s.count.low);
        freeText(s.count.high);
        freeText(s.count.step);
        break;
    case ResColSource::ClassName: freeText(s.className.name); break;
    case ResColSource::Object:
        freeText(s.object.wndName);
        freeText(s.object.wndHandle);
        break;
    case ResColSource::Resource:
        freeText(s.resource.database);
        freeText(s.resource.group);
        break;
    case ResColSource::File: freeText(s.file.fileSpec); break;
    case ResColSource::None: break;
    }
}

void freeItemChain(DLGITMREC *&first)
{
    for (DLGITMREC *it = first; it;) {
        DLGITMREC *next = it->next;
        ResDestroyDialogItem(it);
        MemFree(it);
        it = next;
    }
    first = nullptr;
}

void freeMenuItemChain(MNUITMREC *&first)
{
    for (MNUITMREC *it = first; it;) {
        MNUITMREC *next = it->next;
        ResDestroyMenuItem(it);
        MemFree(it);
        it = next;
    }
    first = nullptr;
}

}  // namespace

// ---- Windows, dialogs and menus -------------------------------------------------------------------

RtnStatus ResDestroyWindow(WNDREC *w)
{
    if (!w)
        return RtnOk;
    freeText(w->name);
    freeArgs(w->args);
    freeText(w->title);
    ResDestroyActionOnList(w->actionOns);
    w->actionOns = nullptr;
    freeHelp(w->help);
    freeCursor(w->cursor);
    freeBitmapPtr(w->bitmap);
    freeIcon(w->icon);
    freeText(w->group);
    freeText(w->resName);
    freeText(w->comment);
    freeColor(w->color);
    freeText(w->reserved);
    freeText(w->mnuResName);
    freeText(w->dlgResName);
    freeText(w->mdlResName);
    freeText(w->pltResName);
    freeText(w->popResName);
    return RtnOk;
}

RtnStatus ResDestroyDialog(DLGREC *d)
{
    if (!d)
        return RtnOk;
    freeText(d->group);
    freeText(d->resName);
    freeText(d->comment);
    freeText(d->title);
    freeItemChain(d->firstItem);
    d->lastItem = nullptr;
    freeHelp(d->help);
    ResDestroyActionOnList(d->actionOns);
    d->actionOns = nullptr;
    return RtnOk;
}

RtnStatus ResDestroyMenu(MNUREC *m)
{
    if (!m)
        return RtnOk;
    freeColor(m->bgColor);
    freeColor(m->fgColor);
    freeColor(m->borderColor);
    freeMenuItemChain(m->firstItem);
    m->lastItem = nullptr;
    ResDestroyActionOnList(m->actionOns);
    m->actionOns = nullptr;
    freeText(m->group);
    freeText(m->resName);
    freeText(m->comment);
    return RtnOk;
}

// ---- Items -----------------------------------------------------------------------------------------

RtnStatus ResDestroyDialogItem(DLGITMREC *i)
{
    if (!i)
        return RtnOk;
    freeText(i->resName);
    freeText(i->comment);
    freeHelp(i->help);
    freeCursor(i->cursor);
    ResDestroyActionOnList(i->actionOns);
    i->actionOns = nullptr;
    freeColor(i->fgColor);
    freeColor(i->bgColor);
    freeColor(i->borderColor);
    freeText(i->privilege);
    freeFont(i->font);
    switch (i->itemClass) {
    case DlgItmClassTlistbox:
    case DlgItmClassTgroup: {
        DLGITMCHILDREN *c = DlgItmChildren(i);
        freeItemChain(c->firstChild);
        c->lastChild = nullptr;
        break;
    }
    case DlgItmClassTpushbutton:
        freeText(i->u.pushButton.label);
        freeBitmaps(i->u.pushButton.bitmaps);
        break;
    case DlgItmClassTcheckbox:
        freeText(i->u.checkBox.label);
        freeBitmaps(i->u.checkBox.bitmaps);
        freeVar(i->u.checkBox.var);
        freeText(i->u.checkBox.onValue);
        freeText(i->u.checkBox.offValue);
        break;
    case DlgItmClassTradiobutton:
        freeText(i->u.radioButton.label);
        freeBitmaps(i->u.radioButton.bitmaps);
        freeVar(i->u.radioButton.var);
        freeText(i->u.radioButton.value);
        break;
    case DlgItmClassTscrollbar:
        freeVar(i->u.scrollBar.var);
        freeText(i->u.scrollBar.low);
        freeText(i->u.scrollBar.high);
        freeText(i->u.scrollBar.line);
        freeText(i->u.scrollBar.page);
        break;
    case DlgItmClassTlistcolumn:
        freeColSource(i);
        freeText(i->u.listColumn.format);
        freeText(i->u.listColumn.width);
        freeText(i->u.listColumn.heading);
        break;
    case DlgItmClassTstatic:
        freeText(i->u.staticText.label);
        dstyFreeBitmapIDRec(&i->u.staticText.bitmap);
        break;
    case DlgItmClassTcombobox: {
        DLGITMCHILDREN *c = DlgItmChildren(i);
        freeItemChain(c->firstChild);
        c->lastChild = nullptr;
        freeVar(i->u.comboBox.var);
        freeText(i->u.comboBox.format);
        freeText(i->u.comboBox.columns);
        break;
    }
    case DlgItmClassTentryfield:
        freeVar(i->u.entryField.var);
        freeText(i->u.entryField.format);
        freeText(i->u.entryField.columns);
        break;
    default: break;  // an unknown class keeps its union
    }
    return RtnOk;
}

RtnStatus ResDestroyMenuItem(MNUITMREC *i)
{
    if (!i)
        return RtnOk;
    freeFont(i->font);
    ResDestroyActionOnList(i->actionOns);
    i->actionOns = nullptr;
    freeText(i->resName);
    freeText(i->comment);
    freeText(i->label);
    dstyFreeBitmapIDRec(&i->bitmap);
    freeText(i->privilege);
    freeText(i->accelText);
    switch (i->itemClass) {
    case MnuItmClassTsubmenu:
    case MnuItmClassTgroup: {
        MNUITMCHILDREN *c = MnuItmChildren(i);
        freeMenuItemChain(c->firstChild);
        c->lastChild = nullptr;
        break;
    }
    case MnuItmClassTcheck:
        freeVar(i->u.check.var);
        freeText(i->u.check.onValue);
        freeText(i->u.check.offValue);
        break;
    case MnuItmClassTradio:
        freeVar(i->u.radio.var);
        freeText(i->u.radio.value);
        break;
    default: break;
    }
    return RtnOk;
}

RtnStatus dstyFreeBitmapIDRec(BITMAPIDREC *bitmap)
{
    if (!bitmap)
        return RtnOk;
    freeText(bitmap->value);
    freeText(bitmap->name);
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
    freeArgs(h->userMsgMask);
    freeExprs(h->conditional);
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
    freeExprs(a->conditional);
    switch (ResActionForm(a->type)) {
    case ResActForm::CallC:
        freeText(a->u.callC.procName);
        freeArgs(a->u.callC.args);
        freeVar(a->u.callC.var);
        break;
    case ResActForm::NameArgs: {
        String *name;
        ArgsList *args;
        resActNameArgs(a, &name, &args);
        freeText(*name);
        freeArgs(*args);
        break;
    }
    case ResActForm::SetVar:
        freeVar(a->u.setVar.var);
        freeVar(a->u.setVar.srcvar);
        freeText(a->u.setVar.value);
        freeText(a->u.setVar.format);
        break;
    case ResActForm::SendMsg:
        ResDestroyTarget(a->u.sendMsg.target);
        a->u.sendMsg.target = nullptr;
        freeText(a->u.sendMsg.userMsg);
        freeArgs(a->u.sendMsg.params);
        break;
    case ResActForm::OneText: freeText(*resActText(a)); break;
    case ResActForm::TwoText: {
        ValuePtr *first, *second;
        resActTwoTexts(a, &first, &second);
        freeText(*first);
        freeText(*second);
        break;
    }
    case ResActForm::CreateWnd:
        if (ACTCREATEWNDREC *r = a->u.createWnd.pRec) {
            for (ValuePtr *t : {&r->wndName, &r->wndResName, &r->wndParentName, &r->wndParentHandle, &r->mnuResName,
                                &r->dlgResName, &r->pltResName, &r->mdlResName, &r->popResName, &r->title})
                freeText(*t);
            freeArgs(r->args);
            freeRecord(a->u.createWnd.pRec);
        }
        break;
    case ResActForm::Timer:
        if (ACTINITIMERREC *r = a->u.initiateTimer.pRec) {
            freeText(r->timer);
            freeText(r->wndName);
            freeText(r->wndHandle);
            freeTime(r->interval);
            freeTime(r->start);
            freeTime(r->stop);
            freeTime(r->duration);
            freeRecord(a->u.initiateTimer.pRec);
        }
        break;
    case ResActForm::MsgBox:
        if (ACTMSGBOXREC *r = a->u.invokeMessageBox.pRec) {
            freeVar(r->var);
            freeText(r->title);
            freeText(r->text);
            freeRecord(a->u.invokeMessageBox.pRec);
        }
        break;
    case ResActForm::Help:
        freeText(a->u.invokeHelp.help.file);
        freeText(a->u.invokeHelp.help.name);
        break;
    case ResActForm::Calc: freeExprs(a->u.calc.expr); break;
    case ResActForm::InstallPopup:
        freeText(a->u.installPopup.wndName);
        freeText(a->u.installPopup.wndHandle);
        freeText(a->u.installPopup.popResName);
        freeArgs(a->u.installPopup.args);
        break;
    case ResActForm::None: break;
    }
    return RtnOk;
}

// ---- Variables, targets and expressions ------------------------------------------------------------

RtnStatus ResDestroyVariable(VARREC *v)
{
    if (!v)
        return RtnOk;
    freeText(v->defval);
    switch (v->vtype) {
    case VarTgui:
        ResDestroyGuiVar(v->u.gui.varLo);
        ResDestroyGuiVar(v->u.gui.varHi);
        v->u.gui.varLo = v->u.gui.varHi = nullptr;
        break;
    case VarTdb:
        ResDestroyDbVar(v->u.db.varLo);
        ResDestroyDbVar(v->u.db.varHi);
        v->u.db.varLo = v->u.db.varHi = nullptr;
        break;
    case VarTc:
        ResDestroyCVar(v->u.c.varLo);
        ResDestroyCVar(v->u.c.varHi);
        v->u.c.varLo = v->u.c.varHi = nullptr;
        break;
    case VarTproperty:
        ResDestroyPropVar(v->u.prop.varLo);
        ResDestroyPropVar(v->u.prop.varHi);
        v->u.prop.varLo = v->u.prop.varHi = nullptr;
        break;
    case VarTprofile:
        ResDestroyProfileVar(v->u.profile.var);
        v->u.profile.var = nullptr;
        break;
    case VarTuser:
        ResDestroyUserVar(v->u.user.var);
        v->u.user.var = nullptr;
        break;
    case VarTdde:
        ResDestroyDDEVar(v->u.dde.var);
        v->u.dde.var = nullptr;
        break;
    }
    return RtnOk;
}

RtnStatus ResDestroyGuiVar(GUIVARREC *p)
{
    if (!p)
        return RtnOk;
    freeText(p->varName);
    freeText(p->index);
    MemFree(p);
    return RtnOk;
}

RtnStatus ResDestroyCVar(CVARREC *p)
{
    if (!p)
        return RtnOk;
    freeText(p->varName);
    freeText(p->index);
    MemFree(p);
    return RtnOk;
}

RtnStatus ResDestroyDbVar(DBVARREC *p)
{
    if (!p)
        return RtnOk;
    freeText(p->dbname);
    freeText(p->rectype);
    freeText(p->recname);
    freeText(p->field);
    freeText(p->index);
    MemFree(p);
    return RtnOk;
}

RtnStatus ResDestroyPropVar(PROPVARREC *p)
{
    if (!p)
        return RtnOk;
    ResDestroyTarget(p->object);
    freeText(p->propname);
    freeText(p->index);
    MemFree(p);
    return RtnOk;
}

RtnStatus ResDestroyProfileVar(PROFILEVARREC *p)
{
    if (!p)
        return RtnOk;
    freeText(p->filename);
    freeText(p->appname);
    freeText(p->key);
    MemFree(p);
    return RtnOk;
}

RtnStatus ResDestroyUserVar(USERVARREC *p)
{
    if (!p)
        return RtnOk;
    freeText(p->vartype);
    freeArgs(p->args);
    MemFree(p);
    return RtnOk;
}

RtnStatus ResDestroyDDEVar(DDEVARREC *p)
{
    if (!p)
        return RtnOk;
    freeText(p->appname);
    freeText(p->topic);
    freeText(p->item);
    MemFree(p);
    return RtnOk;
}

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
