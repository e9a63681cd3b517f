// RESCOPY.cpp: the template registries, instantiation of templates into live windows, and
// the deep copies of every resource record.
//
// State: the three registries (WndTemplateListHead, DlgTemplateListHead,
// MnuTemplateListHead), made by ResInitialize and freed with every template they hold by
// ResTerminate (RESINIT.cpp). A copy shares nothing with its source: every text, list and
// sub-record is duplicated, so freeing one never touches the other.
#include <algorithm>
#include <cstring>

#include "ADMPRO.h"
#include "MEMPRO.h"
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

ValuePtr *resActText(ACTREC *a)
{
    switch (a->type) {
    case ActTdeletefile: return &a->u.delFile.file;
    case ActTfreeresourcegroup: return &a->u.freeResGroup.groupName;
    case ActTchangedirectory: return &a->u.chDir.directory;
    case ActTmakedirectory: return &a->u.mkDir.directory;
    case ActTremovedirectory: return &a->u.rmDir.directory;
    case ActTinvokepopup: return &a->u.invokePopup.popResName;
    case ActTdeletedatabase: return &a->u.delDBase.database;
    case ActTclosedatabase: return &a->u.closeDBase.database;
    case ActTterminatetimer: return &a->u.terminateTimer.timer;
    case ActTchangedrive: return &a->u.chDrive.drive;
    default: return nullptr;
    }
}

void resActTwoTexts(ACTREC *a, ValuePtr **first, ValuePtr **second)
{
    *first = *second = nullptr;
    switch (a->type) {
    case ActTrenamefile: *first = &a->u.renameFile.file, *second = &a->u.renameFile.newfile; break;
    case ActTcopyfile: *first = &a->u.copyFile.file, *second = &a->u.copyFile.newfile; break;
    case ActTrenamedatabase: *first = &a->u.renameDBase.database, *second = &a->u.renameDBase.newdatabase; break;
    case ActTcopydatabase: *first = &a->u.copyDBase.database, *second = &a->u.copyDBase.newdatabase; break;
    case ActTloadresourcegroup:
        *first = &a->u.loadResGroup.databaseName, *second = &a->u.loadResGroup.groupName;
        break;
    default: break;
    }
}

void resActNameArgs(ACTREC *a, String **name, ArgsList **args)
{
    *name = nullptr;
    *args = nullptr;
    if (a->type == ActTexecute)
        *name = &a->u.execute.name, *args = &a->u.execute.args;
    else if (a->type == ActTfreeguivar)
        *name = &a->u.freeGuiVar.name, *args = &a->u.freeGuiVar.names;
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

void copyTimeValue(const TIMEVALUEREC *from, TIMEVALUEREC **to)
{
    *to = nullptr;
    if (!from)
        return;
    TIMEVALUEREC *t = resNew<TIMEVALUEREC>();
    t->hour = dup(from->hour);
    t->minute = dup(from->minute);
    t->second = dup(from->second);
    t->millisecond = dup(from->millisecond);
    *to = t;
}

template <class Part>
Part *copyTwoTextPart(const Part *from)
{
    if (!from)
        return nullptr;
    Part *p = resNew<Part>();
    p->varName = dup(from->varName);
    p->index = dup(from->index);
    return p;
}

PROPVARREC *copyPropPart(const PROPVARREC *from)
{
    if (!from)
        return nullptr;
    PROPVARREC *p = resNew<PROPVARREC>();
    ResCopyTarget(from->object, &p->object);
    p->propname = dup(from->propname);
    p->index = dup(from->index);
    p->proptype = from->proptype;
    return p;
}

template <class Part>
Part *copyTriplePart(const Part *from, ValuePtr Part::*a, ValuePtr Part::*b, ValuePtr Part::*c)
{
    if (!from)
        return nullptr;
    Part *p = resNew<Part>();
    p->*a = dup(from->*a);
    p->*b = dup(from->*b);
    p->*c = dup(from->*c);
    return p;
}

USERVARREC *copyUserPart(const USERVARREC *from)
{
    if (!from)
        return nullptr;
    USERVARREC *p = resNew<USERVARREC>();
    p->vartype = dup(from->vartype);
    ResCopyArgs(from->args, &p->args);
    return p;
}

void copyColSource(const DLGITMREC *from, DLGITMREC *to)
{
    const DLGLSTCOLSRC &s = from->u.listColumn.src;
    DLGLSTCOLSRC &d = to->u.listColumn.src;
    switch (ResColumnSource(from->u.listColumn.colType)) {
    case ResColSource::Var: ResCopyVar(s.value.var, &d.value.var); break;
    case ResColSource::Db:
        ResCopyDbSpec(s.db.dbLo, &d.db.dbLo);
        ResCopyDbSpec(s.db.dbHi, &d.db.dbHi);
        break;
    case ResColSource::Count:
        d.count.low = dup(s.count.low);
        d.count.high = dup(s.count.high);
        d.count.step = dup(s.count.step);
        break;
    case ResColSource::ClassName: d.className.name = dup(s.className.name); break;
    case ResColSource::Object:
        d.object.wndName = dup(s.object.wndName);
        d.object.wndHandle = dup(s.object.wndHandle);
        break;
    case ResColSource::Resource:
        d.resource.database = dup(s.resource.database);
        d.resource.group = dup(s.resource.group);
        d.resource.sysClass = s.resource.sysClass;
        break;
    case ResColSource::File: d.file.fileSpec = dup(s.file.fileSpec); break;
    case ResColSource::None: break;
    }
}

// Copies a chain of dialog items below a container (or at the top of a dialog), linking
// next and prev; the ends go to *first and *last.
void copyItemChain(const DLGITMREC *from, DLGITMREC *parent, DLGREC *dialog, bool install, DLGITMREC **first,
                   DLGITMREC **last)
{
    *first = *last = nullptr;
    for (const DLGITMREC *it = from; it; it = it->next) {
        DLGITMREC *copy = nullptr;
        ResCopyItm(it, parent, dialog, install, &copy);
        copy->prev = *last;
        if (*last)
            (*last)->next = copy;
        else
            *first = copy;
        *last = copy;
    }
}

void copyMenuItemChain(const MNUITMREC *from, MNUITMREC *parent, MNUREC *menu, bool install, MNUITMREC **first,
                       MNUITMREC **last)
{
    *first = *last = nullptr;
    for (const MNUITMREC *it = from; it; it = it->next) {
        MNUITMREC *copy = nullptr;
        ResCopyMnuItm(it, parent, menu, install, &copy);
        copy->prev = *last;
        if (*last)
            (*last)->next = copy;
        else
            *first = copy;
        *last = copy;
    }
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
    w->parent = t->parent;
    w->title = dup(t->title);
    ResCopyActionOnList(t->actionOns, &w->actionOns);
    ResCopyHelp(t->help, &w->help);
    ResCopyCursor(t->cursor, &w->cursor);
    ResCopyBitmapPtr(t->bitmap, &w->bitmap);
    ResCopyIcon(t->icon, &w->icon);
    w->group = dup(t->group);
    w->resName = dup(t->resName);
    w->comment = dup(t->comment);
    ResCopyColor(t->color, &w->color);
    w->reserved = dup(t->reserved);
    w->cx = t->cx;
    w->cy = t->cy;
    w->x = t->x;
    w->y = t->y;
    w->mnuResName = dup(t->mnuResName);
    w->dlgResName = dup(t->dlgResName);
    w->mdlResName = dup(t->mdlResName);
    w->pltResName = dup(t->pltResName);
    w->popResName = dup(t->popResName);
    w->system = 0;
    w->flags |= t->flags;  // window creation may have set some flags already
    return RtnOk;
}

RtnStatus ResCopyDlg(const DLGREC *t, bool install, DLGREC *d)
{
    if (!d)
        return RtnError;
    if (!t)
        return RtnOk;
    d->group = dup(t->group);
    d->resName = dup(t->resName);
    d->comment = dup(t->comment);
    d->cx = t->cx;
    d->cy = t->cy;
    d->title = dup(t->title);
    d->flags = t->flags;
    ResCopyHelp(t->help, &d->help);
    ResCopyActionOnList(t->actionOns, &d->actionOns);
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
    m->group = dup(t->group);
    m->resName = dup(t->resName);
    m->comment = dup(t->comment);
    m->flags = t->flags;
    ResCopyActionOnList(t->actionOns, &m->actionOns);
    ResCopyColor(t->fgColor, &m->fgColor);
    ResCopyColor(t->bgColor, &m->bgColor);
    ResCopyColor(t->borderColor, &m->borderColor);
    m->system = 0;
    copyMenuItemChain(t->firstItem, nullptr, m, true, &m->firstItem, &m->lastItem);
    return RtnOk;
}

// ---- Items ---------------------------------------------------------------------------------------

RtnStatus ResCopyItm(const DLGITMREC *s, DLGITMREC *parent, DLGREC *dialog, bool install, DLGITMREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    DLGITMREC *d = resNew<DLGITMREC>();
    d->sysClass = SysClassTdialogitem;
    WNDREC *owner = dialog ? dialog->owner : nullptr;
    if (install)
        d->handle = enterObject(owner, SysClassTdialogitem, d);
    d->dialog = dialog;
    d->owner = owner;
    d->parent = parent;
    d->resName = dup(s->resName);
    d->comment = dup(s->comment);
    ResCopyHelp(s->help, &d->help);
    ResCopyCursor(s->cursor, &d->cursor);
    d->flags = s->flags;
    ResCopyActionOnList(s->actionOns, &d->actionOns);
    ResCopyColor(s->fgColor, &d->fgColor);
    ResCopyColor(s->bgColor, &d->bgColor);
    ResCopyColor(s->borderColor, &d->borderColor);
    d->privilege = dup(s->privilege);
    ResCopyFont(s->font, &d->font);
    d->itemClass = s->itemClass;
    d->cx = s->cx;
    d->cy = s->cy;
    d->x = s->x;
    d->y = s->y;
    switch (s->itemClass) {
    case DlgItmClassTlistbox:
    case DlgItmClassTgroup: {
        const DLGITMCHILDREN *from = resItmChildren(s);
        DLGITMCHILDREN *to = DlgItmChildren(d);
        copyItemChain(from->firstChild, d, dialog, install, &to->firstChild, &to->lastChild);
        break;
    }
    case DlgItmClassTpushbutton:
        d->u.pushButton.label = dup(s->u.pushButton.label);
        ResCopyBitmap3state(s->u.pushButton.bitmaps, &d->u.pushButton.bitmaps);
        break;
    case DlgItmClassTcheckbox:
        d->u.checkBox.label = dup(s->u.checkBox.label);
        ResCopyBitmap3state(s->u.checkBox.bitmaps, &d->u.checkBox.bitmaps);
        ResCopyVar(s->u.checkBox.var, &d->u.checkBox.var);
        d->u.checkBox.onValue = dup(s->u.checkBox.onValue);
        d->u.checkBox.offValue = dup(s->u.checkBox.offValue);
        break;
    case DlgItmClassTradiobutton:
        d->u.radioButton.label = dup(s->u.radioButton.label);
        ResCopyBitmap3state(s->u.radioButton.bitmaps, &d->u.radioButton.bitmaps);
        ResCopyVar(s->u.radioButton.var, &d->u.radioButton.var);
        d->u.radioButton.value = dup(s->u.radioButton.value);
        break;
    case DlgItmClassTscrollbar:
        ResCopyVar(s->u.scrollBar.var, &d->u.scrollBar.var);
        d->u.scrollBar.low = dup(s->u.scrollBar.low);
        d->u.scrollBar.high = dup(s->u.scrollBar.high);
        d->u.scrollBar.line = dup(s->u.scrollBar.line);
        d->u.scrollBar.page = dup(s->u.scrollBar.page);
        break;
    case DlgItmClassTstatic:
        d->u.staticText.label = dup(s->u.staticText.label);
        ResCopyBitmap(&s->u.staticText.bitmap, &d->u.staticText.bitmap);
        break;
    case DlgItmClassTentryfield:
        ResCopyVar(s->u.entryField.var, &d->u.entryField.var);
        d->u.entryField.format = dup(s->u.entryField.format);
        d->u.entryField.columns = dup(s->u.entryField.columns);
        d->u.entryField.modified = s->u.entryField.modified;
        break;
    case DlgItmClassTcombobox: {
        const DLGITMCHILDREN *from = resItmChildren(s);
        DLGITMCHILDREN *to = DlgItmChildren(d);
        copyItemChain(from->firstChild, d, dialog, install, &to->firstChild, &to->lastChild);
        ResCopyVar(s->u.comboBox.var, &d->u.comboBox.var);
        d->u.comboBox.format = dup(s->u.comboBox.format);
        d->u.comboBox.columns = dup(s->u.comboBox.columns);
        d->u.comboBox.modified = s->u.comboBox.modified;
        break;
    }
    case DlgItmClassTlistcolumn:
        d->u.listColumn.colType = s->u.listColumn.colType;
        copyColSource(s, d);
        d->u.listColumn.format = dup(s->u.listColumn.format);
        d->u.listColumn.width = dup(s->u.listColumn.width);
        d->u.listColumn.heading = dup(s->u.listColumn.heading);
        break;
    default: break;  // an unknown class has no class part
    }
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyMnuItm(const MNUITMREC *s, MNUITMREC *parent, MNUREC *menu, bool install, MNUITMREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    MNUITMREC *d = resNew<MNUITMREC>();
    d->sysClass = SysClassTmenuitem;
    WNDREC *owner = menu ? menu->owner : nullptr;
    if (install)
        d->handle = enterObject(owner, SysClassTmenuitem, d);
    ResCopyFont(s->font, &d->font);
    d->flags = s->flags;
    ResCopyActionOnList(s->actionOns, &d->actionOns);
    d->resName = dup(s->resName);
    d->comment = dup(s->comment);
    d->itemClass = s->itemClass;
    d->label = dup(s->label);
    ResCopyBitmap(&s->bitmap, &d->bitmap);
    d->cx = s->cx;
    d->cy = s->cy;
    d->privilege = dup(s->privilege);
    d->accelFlags = s->accelFlags;
    d->accelKey = s->accelKey;
    d->menu = menu;
    d->owner = owner;
    d->parent = parent;
    switch (s->itemClass) {
    case MnuItmClassTsubmenu:
    case MnuItmClassTgroup: {
        const MNUITMCHILDREN *from = resMnuItmChildren(s);
        MNUITMCHILDREN *to = MnuItmChildren(d);
        copyMenuItemChain(from->firstChild, d, menu, install, &to->firstChild, &to->lastChild);
        break;
    }
    case MnuItmClassTcheck:
        ResCopyVar(s->u.check.var, &d->u.check.var);
        d->u.check.onValue = dup(s->u.check.onValue);
        d->u.check.offValue = dup(s->u.check.offValue);
        break;
    case MnuItmClassTradio:
        ResCopyVar(s->u.radio.var, &d->u.radio.var);
        d->u.radio.value = dup(s->u.radio.value);
        break;
    case MnuItmClassTbutton:
    case MnuItmClassTstatic: break;
    default: AdmTolmoError("(ResCopyMnuItm) Bad menu type", AdmSevCritical); break;
    }
    *copy = d;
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
    d->actMsgMask = s->actMsgMask;
    ResCopyArgs(s->userMsgMask, &d->userMsgMask);
    ResCopyExprList(s->conditional, &d->conditional);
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
    d->type = s->type;
    ResCopyExprList(s->conditional, &d->conditional);
    ACTREC *src = const_cast<ACTREC *>(s);  // only for the field accessors; nothing is written
    switch (ResActionForm(s->type)) {
    case ResActForm::CallC:
        d->u.callC.procName = dup(s->u.callC.procName);
        d->u.callC.procAddr = s->u.callC.procAddr;
        ResCopyArgs(s->u.callC.args, &d->u.callC.args);
        d->u.callC.dType = s->u.callC.dType;
        ResCopyVar(s->u.callC.var, &d->u.callC.var);
        break;
    case ResActForm::NameArgs: {
        String *sName, *dName;
        ArgsList *sArgs, *dArgs;
        resActNameArgs(src, &sName, &sArgs);
        resActNameArgs(d, &dName, &dArgs);
        *dName = dup(*sName);
        ResCopyArgs(*sArgs, dArgs);
        break;
    }
    case ResActForm::SetVar:
        ResCopyVar(s->u.setVar.var, &d->u.setVar.var);
        ResCopyVar(s->u.setVar.srcvar, &d->u.setVar.srcvar);
        d->u.setVar.value = dup(s->u.setVar.value);
        d->u.setVar.format = dup(s->u.setVar.format);
        break;
    case ResActForm::SendMsg:
        ResCopyTarget(s->u.sendMsg.target, &d->u.sendMsg.target);
        d->u.sendMsg.userMsg = dup(s->u.sendMsg.userMsg);
        ResCopyArgs(s->u.sendMsg.params, &d->u.sendMsg.params);
        d->u.sendMsg.sysMsg = s->u.sendMsg.sysMsg;
        break;
    case ResActForm::OneText: *resActText(d) = dup(*resActText(src)); break;
    case ResActForm::TwoText: {
        ValuePtr *s1, *s2, *d1, *d2;
        resActTwoTexts(src, &s1, &s2);
        resActTwoTexts(d, &d1, &d2);
        *d1 = dup(*s1);
        *d2 = dup(*s2);
        break;
    }
    case ResActForm::CreateWnd:
        if (const ACTCREATEWNDREC *f = s->u.createWnd.pRec) {
            ACTCREATEWNDREC *t = resNew<ACTCREATEWNDREC>();
            t->wndName = dup(f->wndName);
            t->wndResName = dup(f->wndResName);
            t->wndParentName = dup(f->wndParentName);
            t->wndParentHandle = dup(f->wndParentHandle);
            t->mnuResName = dup(f->mnuResName);
            t->dlgResName = dup(f->dlgResName);
            t->pltResName = dup(f->pltResName);
            t->mdlResName = dup(f->mdlResName);
            t->popResName = dup(f->popResName);
            t->title = dup(f->title);
            t->flags = f->flags;
            ResCopyArgs(f->args, &t->args);
            d->u.createWnd.pRec = t;
        }
        break;
    case ResActForm::Timer:
        if (const ACTINITIMERREC *f = s->u.initiateTimer.pRec) {
            ACTINITIMERREC *t = resNew<ACTINITIMERREC>();
            t->timer = dup(f->timer);
            t->wndName = dup(f->wndName);
            t->wndHandle = dup(f->wndHandle);
            copyTimeValue(f->interval, &t->interval);
            copyTimeValue(f->start, &t->start);
            copyTimeValue(f->stop, &t->stop);
            copyTimeValue(f->duration, &t->duration);
            d->u.initiateTimer.pRec = t;
        }
        break;
    case ResActForm::MsgBox:
        if (const ACTMSGBOXREC *f = s->u.invokeMessageBox.pRec) {
            ACTMSGBOXREC *t = resNew<ACTMSGBOXREC>();
            ResCopyVar(f->var, &t->var);
            t->title = dup(f->title);
            t->text = dup(f->text);
            t->type = f->type;
            t->symbol = f->symbol;
            t->defbutton = f->defbutton;
            d->u.invokeMessageBox.pRec = t;
        }
        break;
    case ResActForm::Help:
        d->u.invokeHelp.help.file = dup(s->u.invokeHelp.help.file);
        d->u.invokeHelp.help.name = dup(s->u.invokeHelp.help.name);
        d->u.invokeHelp.help.type = s->u.invokeHelp.help.type;
        d->u.invokeHelp.help.sysinfo = 0;
        break;
    case ResActForm::Calc: ResCopyExprList(s->u.calc.expr, &d->u.calc.expr); break;
    case ResActForm::InstallPopup:
        d->u.installPopup.wndName = dup(s->u.installPopup.wndName);
        d->u.installPopup.wndHandle = dup(s->u.installPopup.wndHandle);
        d->u.installPopup.popResName = dup(s->u.installPopup.popResName);
        ResCopyArgs(s->u.installPopup.args, &d->u.installPopup.args);
        break;
    case ResActForm::None: break;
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
    d->defval = dup(s->defval);
    d->flags = s->flags;
    d->vtype = s->vtype;
    switch (s->vtype) {
    case VarTgui:
        d->u.gui.varLo = copyTwoTextPart(s->u.gui.varLo);
        d->u.gui.varHi = copyTwoTextPart(s->u.gui.varHi);
        break;
    case VarTdb:
        ResCopyDbSpec(s->u.db.varLo, &d->u.db.varLo);
        ResCopyDbSpec(s->u.db.varHi, &d->u.db.varHi);
        break;
    case VarTc:
        d->u.c.varLo = copyTwoTextPart(s->u.c.varLo);
        d->u.c.varHi = copyTwoTextPart(s->u.c.varHi);
        break;
    case VarTproperty:
        d->u.prop.varLo = copyPropPart(s->u.prop.varLo);
        d->u.prop.varHi = copyPropPart(s->u.prop.varHi);
        break;
    case VarTprofile:
        d->u.profile.var = copyTriplePart(s->u.profile.var, &PROFILEVARREC::filename, &PROFILEVARREC::appname,
                                          &PROFILEVARREC::key);
        break;
    case VarTuser: d->u.user.var = copyUserPart(s->u.user.var); break;
    case VarTdde:
        d->u.dde.var = copyTriplePart(s->u.dde.var, &DDEVARREC::appname, &DDEVARREC::topic, &DDEVARREC::item);
        break;
    }
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyDbSpec(const DBVARREC *s, DBVARREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    DBVARREC *d = resNew<DBVARREC>();
    d->dbname = dup(s->dbname);
    d->rectype = dup(s->rectype);
    d->recname = dup(s->recname);
    d->field = dup(s->field);
    d->index = dup(s->index);
    *copy = d;
    return RtnOk;
}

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

RtnStatus ResCopyColor(const COLORREC *s, COLORREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    COLORREC *d = resNew<COLORREC>();
    d->red = dup(s->red);
    d->blue = dup(s->blue);
    d->green = dup(s->green);
    d->color = dup(s->color);
    d->rgb = s->rgb;
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyIcon(const ICONREC *s, ICONREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    ICONREC *d = resNew<ICONREC>();
    d->name = dup(s->name);
    d->type = s->type;
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyHelp(const HELPIDREC *s, HELPIDREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    HELPIDREC *d = resNew<HELPIDREC>();
    d->file = dup(s->file);
    d->name = dup(s->name);
    d->type = s->type;
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyCursor(const CURSORREC *s, CURSORREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    CURSORREC *d = resNew<CURSORREC>();
    d->name = dup(s->name);
    d->type = s->type;
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyFont(const FONTREC *s, FONTREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    FONTREC *d = resNew<FONTREC>();
    d->face = dup(s->face);
    d->faceType = s->faceType;
    d->style = s->style;
    d->size = s->size;
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyBitmap(const BITMAPIDREC *s, BITMAPIDREC *d)
{
    if (!d)
        return RtnError;
    d->value = s ? dup(s->value) : nullptr;
    d->name = s ? dup(s->name) : nullptr;
    d->slot = 0;
    return RtnOk;
}

RtnStatus ResCopyBitmapPtr(const BITMAPIDREC *s, BITMAPIDREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    BITMAPIDREC *d = resNew<BITMAPIDREC>();
    ResCopyBitmap(s, d);
    *copy = d;
    return RtnOk;
}

RtnStatus ResCopyBitmap3state(const BITMAP3STATEREC *s, BITMAP3STATEREC **copy)
{
    if (!copy)
        return RtnError;
    *copy = nullptr;
    if (!s)
        return RtnOk;
    BITMAP3STATEREC *d = resNew<BITMAP3STATEREC>();
    ResCopyBitmap(&s->normal, &d->normal);
    ResCopyBitmap(&s->select, &d->select);
    ResCopyBitmap(&s->disable, &d->disable);
    *copy = d;
    return RtnOk;
}
