// RecordFixture.cpp: builders, release and comparison of resource records for tests.
#include "RecordFixture.h"

#include <cstring>
#include <iterator>

#include "MEMPRO.h"

namespace {

// ==== Building ===========================================================================

std::string at(const std::string &path, const char *field) { return path + "." + field; }
std::string at(const std::string &path, int index) { return path + "[" + std::to_string(index) + "]"; }

String text(const std::string &value) { return MemStrDup(value.c_str()); }

template <class T>
T *record()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

ArgsList textList(const std::string &path, int count)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, static_cast<MemIndex>(count > 0 ? count : 1), 0));
    for (int i = 0; i < count; ++i) {
        String value = text(at(path, i));
        MemListInsert(&list, MemListMaxEntries, &value);
    }
    return list;
}

// ---- Expressions ----------------------------------------------------------------------

struct ExprBuilder {
    EXPRREC *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 16, sizeof(EXPRREC)));

    void add(EXPRREC entry) { MemListInsert(&list, MemListMaxEntries, &entry); }
    void header(std::int32_t count) { add(EXPRREC{ExprTheader, 0, {.ival = count}}); }
    void op(ExprOperator code) { add(EXPRREC{ExprToperator, 0, {.ival = code}}); }
    void longConst(std::int32_t value) { add(EXPRREC{ExprTlong, ExprFconstant, {.ival = value}}); }
    void floatConst(float value) { add(EXPRREC{ExprTfloat, ExprFconstant, {.fval = value}}); }
    void textEntry(std::uint8_t type, std::uint8_t flags, const std::string &value)
    {
        add(EXPRREC{type, flags, {.sval = text(value)}});
    }
};

EXPRREC *makeCondition(const std::string &path)
{
    ExprBuilder b;
    b.header(3);
    b.textEntry(ExprTlong, ExprFvariable, at(path, "x") + "%");
    b.longConst(5);
    b.op(ExprOpTgreater);
    b.header(0);
    return b.list;
}

EXPRREC *makeCalculation(const std::string &path)
{
    ExprBuilder b;
    // y% = (x% + 7) * 2.5
    b.header(7);
    b.textEntry(ExprTlong, ExprFvariable | ExprFtarget, at(path, "y") + "%");
    b.textEntry(ExprTlong, ExprFvariable, at(path, "x") + "%");
    b.longConst(7);
    b.op(ExprOpTadd);
    b.floatConst(2.5f);
    b.op(ExprOpTmultiply);
    b.op(ExprOpTassign);
    // s$ = name$ + "lit" + "c"
    b.header(7);
    b.textEntry(ExprTstring, ExprFvariable | ExprFtarget, at(path, "s") + "$");
    b.textEntry(ExprTstring, ExprFvariable, at(path, "name") + "$");
    b.textEntry(ExprTstring, 0, "\"" + at(path, "lit"));
    b.op(ExprOpTadd);
    b.textEntry(ExprTstring, ExprFconstant, "\"" + at(path, "c"));
    b.op(ExprOpTadd);
    b.op(ExprOpTassign);
    b.header(0);
    return b.list;
}

// ---- Targets and variables ------------------------------------------------------------

TARGETIDREC targetId(const std::string &path, TargetFlags status, HandleType handle = 0)
{
    if (status == TargetFhandle)
        return {nullptr, status, handle};
    return {text(path), status, 0};
}

TARGETOBJECTREC *makeTarget(const std::string &path, int objectCount)
{
    auto *t = record<TARGETOBJECTREC>();
    t->appId = targetId(at(path, "app"), TargetFname);
    t->windowId = targetId("^" + at(path, "window"), TargetFvalue);
    if (objectCount == 1) {
        t->objectId = targetId(at(path, "object"), TargetFname);
    } else if (objectCount > 1) {
        t->objectIds = static_cast<TARGETIDREC *>(MemListMalloc(DataTrecord, static_cast<MemIndex>(objectCount),
                                                                 sizeof(TARGETIDREC)));
        const TargetFlags forms[] = {TargetFname, TargetFhandle, TargetFliteral, TargetFvalue};
        for (int i = 0; i < objectCount; ++i) {
            TargetFlags form = forms[i % std::size(forms)];
            TARGETIDREC id = targetId(at(at(path, "objectIds"), i), form, static_cast<HandleType>(5 + i));
            MemListInsert(&t->objectIds, MemListMaxEntries, &id);
        }
    }
    t->subclass = targetId("", TargetFhandle, SubClassTall);
    t->sysclass = SysClassTdialogitem;
    return t;
}

DBVARREC *makeDbPart(const std::string &path)
{
    auto *d = record<DBVARREC>();
    d->dbname = text(at(path, "dbname"));
    d->rectype = text(at(path, "rectype"));
    d->recname = text(at(path, "recname"));
    d->field = text(at(path, "field"));
    d->index = text(at(path, "index"));
    return d;
}

VARREC *makeVariable(const std::string &path, VarType kind, bool range)
{
    auto *v = record<VARREC>();
    v->defval = text(at(path, "defval"));
    v->flags = 0x5;
    v->vtype = kind;
    auto gui = [](const std::string &p) {
        auto *g = record<GUIVARREC>();
        g->varName = text(at(p, "varName") + "%");
        g->index = text(at(p, "index"));
        return g;
    };
    auto db = [](const std::string &p) { return makeDbPart(p); };
    auto c = [](const std::string &p) {
        auto *r = record<CVARREC>();
        r->varName = text(at(p, "varName"));
        r->index = text(at(p, "index"));
        return r;
    };
    auto prop = [](const std::string &p) {
        auto *r = record<PROPVARREC>();
        r->object = makeTarget(at(p, "object"), 1);
        r->propname = text(at(p, "propname"));
        r->index = text(at(p, "index"));
        r->proptype = ObjPropTlabel;
        return r;
    };
    const std::string lo = at(path, "varLo"), hi = at(path, "varHi");
    switch (kind) {
    case VarTgui:
        v->u.gui.varLo = gui(lo);
        v->u.gui.varHi = range ? gui(hi) : nullptr;
        break;
    case VarTdb:
        v->u.db.varLo = db(lo);
        v->u.db.varHi = range ? db(hi) : nullptr;
        break;
    case VarTc:
        v->u.c.varLo = c(lo);
        v->u.c.varHi = range ? c(hi) : nullptr;
        break;
    case VarTproperty:
        v->u.prop.varLo = prop(lo);
        v->u.prop.varHi = range ? prop(hi) : nullptr;
        break;
    case VarTprofile: {
        auto *r = record<PROFILEVARREC>();
        const std::string p = at(path, "var");
        r->filename = text(at(p, "filename"));
        r->appname = text(at(p, "appname"));
        r->key = text(at(p, "key"));
        v->u.profile.var = r;
        break;
    }
    case VarTuser: {
        auto *r = record<USERVARREC>();
        const std::string p = at(path, "var");
        r->vartype = text(at(p, "vartype"));
        r->args = textList(at(p, "args"), 2);
        v->u.user.var = r;
        break;
    }
    case VarTdde: {
        auto *r = record<DDEVARREC>();
        const std::string p = at(path, "var");
        r->appname = text(at(p, "appname"));
        r->topic = text(at(p, "topic"));
        r->item = text(at(p, "item"));
        v->u.dde.var = r;
        break;
    }
    }
    return v;
}

// ---- Actions --------------------------------------------------------------------------

HELPIDREC helpId(const std::string &path)
{
    return {text(at(path, "file")), text(at(path, "name")), HelpThelp, 0};
}

TIMEVALUEREC *timeValue(const std::string &path, bool withMillisecond)
{
    auto *t = record<TIMEVALUEREC>();
    t->hour = text(at(path, "hour"));
    t->minute = text(at(path, "minute"));
    t->second = text(at(path, "second"));
    t->millisecond = withMillisecond ? text(at(path, "millisecond")) : nullptr;
    return t;
}

ACTREC *makeAction(const std::string &path, ActType type)
{
    auto *a = record<ACTREC>();
    a->type = type;
    if (type % 2 == 0)
        a->conditional = makeCondition(at(path, "conditional"));
    const std::string u = at(path, "u");
    auto t = [&](const char *field) { return text(at(u, field)); };
    auto args = [&](const char *field, int n) { return textList(at(u, field), n); };
    switch (type) {
    case ActTnone: break;
    case ActTcallc:
        a->u.callC = {t("procName"), nullptr, args("args", 2), DataTlong, makeVariable(at(u, "var"), VarTgui, false)};
        break;
    case ActTexecute: a->u.execute = {t("name"), args("args", 3)}; break;
    case ActTfreeguivar: a->u.freeGuiVar = {t("name"), args("names", 2)}; break;
    case ActTsetvar:
        a->u.setVar = {makeVariable(at(u, "var"), VarTdb, true), makeVariable(at(u, "srcvar"), VarTc, false),
                       t("value"), t("format")};
        break;
    case ActTcalculate: a->u.calc.expr = makeCalculation(at(u, "expr")); break;
    case ActTsendmessage:
        a->u.sendMsg = {makeTarget(at(u, "target"), 3), t("userMsg"), args("params", 2), SysMsgTrefresh};
        break;
    case ActTdeletefile: a->u.delFile = {t("file")}; break;
    case ActTrenamefile: a->u.renameFile = {t("file"), t("newfile")}; break;
    case ActTcopyfile: a->u.copyFile = {t("file"), t("newfile")}; break;
    case ActTloadresourcegroup: a->u.loadResGroup = {t("databaseName"), t("groupName")}; break;
    case ActTfreeresourcegroup: a->u.freeResGroup = {t("groupName")}; break;
    case ActTcreatewindow: {
        auto *r = record<ACTCREATEWNDREC>();
        const std::string p = at(u, "pRec");
        auto f = [&](const char *field) { return text(at(p, field)); };
        *r = {f("wndName"), f("wndResName"), f("wndParentName"), f("wndParentHandle"), f("mnuResName"),
              f("dlgResName"), f("pltResName"), f("mdlResName"), f("popResName"), f("title"),
              WndFmoveable | WndFtitlebar | WndFmaximized, textList(at(p, "args"), 2)};
        a->u.createWnd.pRec = r;
        break;
    }
    case ActTchangedirectory: a->u.chDir = {t("directory")}; break;
    case ActTmakedirectory: a->u.mkDir = {t("directory")}; break;
    case ActTremovedirectory: a->u.rmDir = {t("directory")}; break;
    case ActTdeletedatabase: a->u.delDBase = {t("database")}; break;
    case ActTrenamedatabase: a->u.renameDBase = {t("database"), t("newdatabase")}; break;
    case ActTcopydatabase: a->u.copyDBase = {t("database"), t("newdatabase")}; break;
    case ActTclosedatabase: a->u.closeDBase = {t("database")}; break;
    case ActTchangedrive: a->u.chDrive = {t("drive")}; break;
    case ActTinitiatetimer: {
        auto *r = record<ACTINITIMERREC>();
        const std::string p = at(u, "pRec");
        *r = {text(at(p, "timer")), text(at(p, "wndName")), text(at(p, "wndHandle")),
              timeValue(at(p, "interval"), true), timeValue(at(p, "start"), false),
              timeValue(at(p, "stop"), true), nullptr};
        a->u.initiateTimer.pRec = r;
        break;
    }
    case ActTterminatetimer: a->u.terminateTimer = {t("timer")}; break;
    case ActTinvokemessagebox: {
        auto *r = record<ACTMSGBOXREC>();
        const std::string p = at(u, "pRec");
        *r = {makeVariable(at(p, "var"), VarTgui, false), text(at(p, "title")), text(at(p, "text")),
              MsgBoxTyesnocancel, MsgBoxSymTquestion, MsgBoxBtnTno};
        a->u.invokeMessageBox.pRec = r;
        break;
    }
    case ActTinvokehelp: a->u.invokeHelp.help = helpId(at(u, "help")); break;
    case ActTinvokepopup: a->u.invokePopup = {t("popResName")}; break;
    case ActTinstallpopup: a->u.installPopup = {t("wndName"), t("wndHandle"), t("popResName"), args("args", 1)}; break;
    }
    return a;
}

const ActType everyActionType[] = {
#define X(id, value) id,
    ACT_TYPE_TABLE(X)
#undef X
};

ACTREC *makeActionChain(const std::string &path, std::initializer_list<ActType> types)
{
    ACTREC *first = nullptr, **link = &first;
    int i = 0;
    for (ActType type : types) {
        *link = makeAction(at(path, i++), type);
        link = &(*link)->next;
    }
    return first;
}

ACTONREC *makeActionOns(const std::string &path, bool full)
{
    auto *h1 = record<ACTONREC>();
    if (full) {
        h1->actMsgMask = ActMsgBit(ActMsgTcreate) | ActMsgBit(ActMsgTclose);
        h1->userMsgMask = textList(at(at(path, 0), "userMsgMask"), 2);
        h1->conditional = makeCondition(at(at(path, 0), "conditional"));
        ACTREC **link = &h1->actions;
        int i = 0;
        for (ActType type : everyActionType) {
            *link = makeAction(at(at(at(path, 0), "actions"), i++), type);
            link = &(*link)->next;
        }
        auto *h2 = record<ACTONREC>();
        h2->userMsgMask = textList(at(at(path, 1), "userMsgMask"), 1);
        h2->actions = makeActionChain(at(at(path, 1), "actions"), {ActTsetvar});
        h1->next = h2;
        h2->next = record<ACTONREC>();
    } else {
        h1->actMsgMask = ActMsgBit(ActMsgTenter) | ActMsgBit(ActMsgTselect);
        h1->actions = makeActionChain(at(at(path, 0), "actions"), {ActTsetvar, ActTsendmessage});
    }
    return h1;
}

// ---- Parts ----------------------------------------------------------------------------

COLORREC *makeColor(const std::string &path, bool whole)
{
    auto *c = record<COLORREC>();
    if (whole) {
        c->color = text(at(path, "color") + "%");
        c->rgb = ColorTdefault;
    } else {
        c->red = text(at(path, "red") + "%");
        c->blue = text("\"200");
        c->green = text(at(path, "green") + "%");
        c->rgb = 0x00C800;
    }
    return c;
}

FONTREC *makeFont(const std::string &path, FontSizeType size)
{
    auto *f = record<FONTREC>();
    *f = {text(at(path, "face")), FontFaceThelvetica, FontStyleFbold | FontStyleFitalic, size};
    return f;
}

HELPIDREC *makeHelp(const std::string &path)
{
    auto *h = record<HELPIDREC>();
    *h = helpId(path);
    return h;
}

CURSORREC *makeCursor(const std::string &path)
{
    auto *c = record<CURSORREC>();
    *c = {text(at(path, "name")), CursorTarrow, 0};
    return c;
}

BITMAPIDREC bitmapId(const std::string &path, bool byValue)
{
    return {byValue ? text(at(path, "value") + "$") : nullptr, text(at(path, "name") + ".BMP"), 0};
}

BITMAP3STATEREC *makeBitmaps(const std::string &path)
{
    auto *b = record<BITMAP3STATEREC>();
    *b = {bitmapId(at(path, "normal"), true), bitmapId(at(path, "select"), false), bitmapId(at(path, "disable"), true)};
    return b;
}

// ---- Dialog items ---------------------------------------------------------------------

// Appends the item to a chain and links it to its siblings and container; templates keep
// only the first child, so the caller's last pointer is only a building aid.
void appendItem(DLGITMREC *&first, DLGITMREC *&last, DLGITMREC *item, DLGITMREC *parent)
{
    item->parent = parent;
    item->prev = last;
    if (last)
        last->next = item;
    else
        first = item;
    last = item;
}

DLGITMREC *makeItemCommon(const std::string &path, DlgItmClassType itemClass, int place)
{
    auto *i = record<DLGITMREC>();
    i->sysClass = SysClassTdialogitem;
    i->itemClass = itemClass;
    i->help = makeHelp(at(path, "help"));
    i->cursor = place % 2 ? makeCursor(at(path, "cursor")) : nullptr;
    i->flags = DlgItmFtabstop | (place % 3 ? 0x100u : 0u);
    i->actionOns = makeActionOns(at(path, "actionOns"), false);
    i->resName = text(at(path, "resName"));
    i->fgColor = makeColor(at(path, "fgColor"), false);
    i->bgColor = place % 2 ? makeColor(at(path, "bgColor"), true) : nullptr;
    i->borderColor = place % 3 ? nullptr : makeColor(at(path, "borderColor"), false);
    i->privilege = text("\"" + std::to_string(place));
    i->font = place % 2 ? makeFont(at(path, "font"), 10 + place) : nullptr;
    i->comment = text(at(path, "comment"));
    i->cx = static_cast<std::int16_t>(40 + place);
    i->cy = 12;
    i->x = static_cast<std::int16_t>(place * 5);
    i->y = static_cast<std::int16_t>(-place);
    return i;
}

DLGITMREC *makeListColumn(const std::string &path, DlgLstColType colType, int place)
{
    DLGITMREC *i = makeItemCommon(path, DlgItmClassTlistcolumn, place);
    auto &c = i->u.listColumn;
    const std::string u = at(path, "u");
    c.format = text(at(u, "format"));
    c.width = text("\"" + std::to_string(10 + place));
    c.heading = text(at(u, "heading"));
    c.colType = colType;
    const std::string s = at(u, "src");
    switch (colType) {
    case DlgLstColTvalue: c.src.value.var = makeVariable(at(s, "var"), VarTgui, true); break;
    case DlgLstColTrecordtype:
    case DlgLstColTrecordname:
    case DlgLstColTfieldname:
        c.src.db.dbLo = makeDbPart(at(s, "dbLo"));
        c.src.db.dbHi = colType == DlgLstColTfieldname ? makeDbPart(at(s, "dbHi")) : nullptr;
        break;
    case DlgLstColTcount:
        c.src.count = {text(at(s, "low")), text(at(s, "high")), text(at(s, "step"))};
        break;
    case DlgLstColTmodelclassname:
    case DlgLstColTcmpclassproperty: c.src.className.name = text(at(s, "name")); break;
    case DlgLstColTobjecthandle: c.src.object = {text(at(s, "wndName")), text(at(s, "wndHandle"))}; break;
    case DlgLstColTresourcegroup:
        c.src.resource = {text(at(s, "database")), text(at(s, "group")), SysClassTdialog};
        break;
    case DlgLstColTfilename: c.src.file.fileSpec = text(at(s, "fileSpec")); break;
    default: break;
    }
    return i;
}

DLGITMREC *makeDialogItems(const std::string &path)
{
    DLGITMREC *first = nullptr, *last = nullptr;
    int place = 0;
    std::string here;  // path of the item just made
    auto next = [&](DlgItmClassType cls) {
        here = at(path, place);
        DLGITMREC *i = makeItemCommon(here, cls, place);
        ++place;
        appendItem(first, last, i, nullptr);
        return i;
    };

    // A list box with one column of every source form.
    DLGITMREC *listBox = next(DlgItmClassTlistbox);
    {
        const DlgLstColType columns[] = {DlgLstColTvalue, DlgLstColTrecordtype, DlgLstColTfieldname,
                                         DlgLstColTcount, DlgLstColTmodelclassname, DlgLstColTcmpclassproperty,
                                         DlgLstColTobjecthandle, DlgLstColTresourcegroup, DlgLstColTfilename,
                                         DlgLstColTcvarname};
        DLGITMREC *cLast = nullptr;
        int n = 0;
        for (DlgLstColType colType : columns) {
            DLGITMREC *col = makeListColumn(at(at(here, "u.listBox"), n), colType, n);
            ++n;
            appendItem(listBox->u.listBox.firstChild, cLast, col, listBox);
        }
    }

    // A group of a push button, two radio buttons and a check box.
    DLGITMREC *group = next(DlgItmClassTgroup);
    {
        DLGITMREC *gLast = nullptr;
        const std::string g = at(here, "u.group");
        DLGITMREC *push = makeItemCommon(at(g, 0), DlgItmClassTpushbutton, 1);
        push->u.pushButton = {text("\"" + at(g, "0.label")), makeBitmaps(at(g, "0.bitmaps"))};
        appendItem(group->u.group.firstChild, gLast, push, group);
        for (int r = 1; r <= 2; ++r) {
            DLGITMREC *radio = makeItemCommon(at(g, r), DlgItmClassTradiobutton, r + 1);
            radio->u.radioButton = {text(at(at(g, r), "label")), r == 1 ? makeBitmaps(at(at(g, r), "bitmaps")) : nullptr,
                                    makeVariable(at(at(g, r), "var"), VarTgui, false), text("\"" + std::to_string(r))};
            appendItem(group->u.group.firstChild, gLast, radio, group);
        }
        DLGITMREC *check = makeItemCommon(at(g, 3), DlgItmClassTcheckbox, 4);
        check->u.checkBox = {text(at(at(g, 3), "label")), makeBitmaps(at(at(g, 3), "bitmaps")),
                             makeVariable(at(at(g, 3), "var"), VarTc, false), text("\"ON"), text("\"OFF")};
        appendItem(group->u.group.firstChild, gLast, check, group);
    }

    DLGITMREC *entry = next(DlgItmClassTentryfield);
    entry->u.entryField = {makeVariable(at(here, "var"), VarTprofile, false),
                           text(at(here, "format")), text("\"30"), 1};

    DLGITMREC *scroll = next(DlgItmClassTscrollbar);
    scroll->u.scrollBar = {makeVariable(at(here, "var"), VarTuser, false), text("\"0"), text("\"100"),
                           text("\"1"), text("\"10")};

    DLGITMREC *stat = next(DlgItmClassTstatic);
    stat->u.staticText.label = text("\"" + at(here, "label"));
    stat->u.staticText.bitmap = bitmapId(at(here, "bitmap"), false);

    DLGITMREC *combo = next(DlgItmClassTcombobox);
    {
        const std::string c = at(here, "u.comboBox");
        combo->u.comboBox.var = makeVariable(at(c, "var"), VarTproperty, true);
        combo->u.comboBox.format = text(at(c, "format"));
        combo->u.comboBox.columns = text("\"20");
        combo->u.comboBox.modified = 0;
        DLGITMREC *cLast = nullptr;
        appendItem(combo->u.comboBox.children.firstChild, cLast, makeListColumn(at(c, 0), DlgLstColTvalue, 0), combo);
        appendItem(combo->u.comboBox.children.firstChild, cLast, makeListColumn(at(c, 1), DlgLstColTdirectoryname, 1),
                   combo);
    }

    // A push button without bitmaps and a check box bound to a DDE item, so that every
    // variable kind appears somewhere in the dialog.
    DLGITMREC *push = next(DlgItmClassTpushbutton);
    push->u.pushButton = {text(at(here, "label")), nullptr};
    DLGITMREC *check = next(DlgItmClassTcheckbox);
    check->u.checkBox = {nullptr, nullptr, makeVariable(at(here, "var"), VarTdde, false), text("\"1"),
                         nullptr};
    return first;
}

// ---- Menu items -----------------------------------------------------------------------

void appendMenuItem(MNUITMREC *&first, MNUITMREC *&last, MNUITMREC *item, MNUITMREC *parent)
{
    item->parent = parent;
    item->prev = last;
    if (last)
        last->next = item;
    else
        first = item;
    last = item;
}

MNUITMREC *makeMenuItem(const std::string &path, MnuItemClassType itemClass, int place)
{
    auto *i = record<MNUITMREC>();
    i->sysClass = SysClassTmenuitem;
    i->itemClass = itemClass;
    i->flags = place % 3 ? 0u : MnuItmFdisabled;
    i->actionOns = makeActionOns(at(path, "actionOns"), false);
    i->resName = text(at(path, "resName"));
    i->label = text("\"" + at(path, "label"));
    i->bitmap = bitmapId(at(path, "bitmap"), place % 2 != 0);
    i->privilege = place % 2 ? text("\"1") : nullptr;
    i->font = place % 2 ? nullptr : makeFont(at(path, "font"), FontSizeTsmall);
    i->comment = text(at(path, "comment"));
    i->cx = static_cast<std::int16_t>(place);
    i->cy = static_cast<std::int16_t>(2 * place);
    return i;
}

MNUITMREC *makeMenuItems(const std::string &path, MNUITMREC **lastTop)
{
    MNUITMREC *first = nullptr, *last = nullptr;

    MNUITMREC *file = makeMenuItem(at(path, 0), MnuItmClassTsubmenu, 0);
    appendMenuItem(first, last, file, nullptr);
    {
        const std::string s = at(at(path, 0), "u.subMenu");
        MNUITMREC *open = makeMenuItem(at(s, 0), MnuItmClassTbutton, 1);
        open->accelFlags = KeyFchar | KeyFctrl;
        open->accelKey = 'O';
        MNUITMREC *sep = makeMenuItem(at(s, 1), MnuItmClassTstatic, 2);
        sep->flags |= MnuStatFseparator;
        MNUITMREC *help = makeMenuItem(at(s, 2), MnuItmClassTbutton, 3);
        help->flags |= MnuBtnFhelp;
        help->accelFlags = KeyFvirtual | KeyFshift;
        help->accelKey = VKeyTf1;
        for (MNUITMREC *item : {open, sep, help})
            appendMenuItem(file->u.subMenu.firstChild, file->u.subMenu.lastChild, item, file);
    }

    MNUITMREC *check = makeMenuItem(at(path, 1), MnuItmClassTcheck, 4);
    check->u.check = {makeVariable(at(at(path, 1), "var"), VarTgui, false), text("\"Y"), text("\"N")};
    appendMenuItem(first, last, check, nullptr);

    MNUITMREC *group = makeMenuItem(at(path, 2), MnuItmClassTgroup, 5);
    appendMenuItem(first, last, group, nullptr);
    for (int r = 0; r < 2; ++r) {
        const std::string p = at(at(at(path, 2), "u.group"), r);
        MNUITMREC *radio = makeMenuItem(p, MnuItmClassTradio, 6 + r);
        radio->u.radio = {makeVariable(at(p, "var"), VarTgui, false), text("\"" + std::to_string(r))};
        appendMenuItem(group->u.group.firstChild, group->u.group.lastChild, radio, group);
    }

    MNUITMREC *quit = makeMenuItem(at(path, 3), MnuItmClassTbutton, 8);
    quit->accelFlags = KeyFvirtual;
    quit->accelKey = VKeyTescape;
    appendMenuItem(first, last, quit, nullptr);

    *lastTop = last;
    return first;
}

// ==== Release ============================================================================

void freeText(String text)
{
    if (text && text != NULL_CHARARRAY)
        MemFree(text);
}

void freeTargetId(TARGETIDREC &id) { freeText(id.string); }

void freeHelpId(HELPIDREC &h)
{
    freeText(h.file);
    freeText(h.name);
}

void freeBitmapId(BITMAPIDREC &b)
{
    freeText(b.value);
    freeText(b.name);
}

void freeColor(COLORREC *c)
{
    if (!c)
        return;
    freeText(c->red);
    freeText(c->blue);
    freeText(c->green);
    freeText(c->color);
    MemFree(c);
}

void freeFont(FONTREC *f)
{
    if (!f)
        return;
    freeText(f->face);
    MemFree(f);
}

void freeHelp(HELPIDREC *h)
{
    if (!h)
        return;
    freeHelpId(*h);
    MemFree(h);
}

void freeBitmaps(BITMAP3STATEREC *b)
{
    if (!b)
        return;
    freeBitmapId(b->normal);
    freeBitmapId(b->select);
    freeBitmapId(b->disable);
    MemFree(b);
}

void freeTimeValue(TIMEVALUEREC *t)
{
    if (!t)
        return;
    freeText(t->hour);
    freeText(t->minute);
    freeText(t->second);
    freeText(t->millisecond);
    MemFree(t);
}

template <class Part>
void freeParts(Part *lo, Part *hi, void (*each)(Part *))
{
    each(lo);
    each(hi);
}

void freeGuiPart(GUIVARREC *p)
{
    if (!p)
        return;
    freeText(p->varName);
    freeText(p->index);
    MemFree(p);
}

void freeDbPart(DBVARREC *p)
{
    if (!p)
        return;
    freeText(p->dbname);
    freeText(p->rectype);
    freeText(p->recname);
    freeText(p->field);
    freeText(p->index);
    MemFree(p);
}

void freeCPart(CVARREC *p)
{
    if (!p)
        return;
    freeText(p->varName);
    freeText(p->index);
    MemFree(p);
}

void freePropPart(PROPVARREC *p)
{
    if (!p)
        return;
    FixtureFree(p->object);
    freeText(p->propname);
    freeText(p->index);
    MemFree(p);
}

void freeItems(DLGITMREC *item);
void freeMenuItems(MNUITMREC *item);

void freeItem(DLGITMREC *i)
{
    freeHelp(i->help);
    if (i->cursor) {
        freeText(i->cursor->name);
        MemFree(i->cursor);
    }
    FixtureFree(i->actionOns);
    freeText(i->resName);
    freeColor(i->fgColor);
    freeColor(i->bgColor);
    freeColor(i->borderColor);
    freeText(i->privilege);
    freeFont(i->font);
    freeText(i->comment);
    auto &u = i->u;
    switch (i->itemClass) {
    case DlgItmClassTlistbox: freeItems(u.listBox.firstChild); break;
    case DlgItmClassTgroup: freeItems(u.group.firstChild); break;
    case DlgItmClassTpushbutton:
        freeText(u.pushButton.label);
        freeBitmaps(u.pushButton.bitmaps);
        break;
    case DlgItmClassTentryfield:
        FixtureFree(u.entryField.var);
        freeText(u.entryField.format);
        freeText(u.entryField.columns);
        break;
    case DlgItmClassTcheckbox:
        freeText(u.checkBox.label);
        freeBitmaps(u.checkBox.bitmaps);
        FixtureFree(u.checkBox.var);
        freeText(u.checkBox.onValue);
        freeText(u.checkBox.offValue);
        break;
    case DlgItmClassTradiobutton:
        freeText(u.radioButton.label);
        freeBitmaps(u.radioButton.bitmaps);
        FixtureFree(u.radioButton.var);
        freeText(u.radioButton.value);
        break;
    case DlgItmClassTscrollbar:
        FixtureFree(u.scrollBar.var);
        freeText(u.scrollBar.low);
        freeText(u.scrollBar.high);
        freeText(u.scrollBar.line);
        freeText(u.scrollBar.page);
        break;
    case DlgItmClassTlistcolumn: {
        auto &c = u.listColumn;
        freeText(c.format);
        freeText(c.width);
        freeText(c.heading);
        switch (c.colType) {
        case DlgLstColTvalue: FixtureFree(c.src.value.var); break;
        case DlgLstColTrecordtype:
        case DlgLstColTrecordname:
        case DlgLstColTfieldname:
            freeDbPart(c.src.db.dbLo);
            freeDbPart(c.src.db.dbHi);
            break;
        case DlgLstColTcount:
            freeText(c.src.count.low);
            freeText(c.src.count.high);
            freeText(c.src.count.step);
            break;
        case DlgLstColTmodelclassname:
        case DlgLstColTmodelclassparent:
        case DlgLstColTmodelclassproperty:
        case DlgLstColTcmpclassname:
        case DlgLstColTcmpclassparent:
        case DlgLstColTcmpclassproperty: freeText(c.src.className.name); break;
        case DlgLstColTobjectsystemclass:
        case DlgLstColTobjectsubclass:
        case DlgLstColTobjecthandle:
        case DlgLstColTobjectresourceid:
            freeText(c.src.object.wndName);
            freeText(c.src.object.wndHandle);
            break;
        case DlgLstColTresourcegroup:
        case DlgLstColTresourceobjectname:
            freeText(c.src.resource.database);
            freeText(c.src.resource.group);
            break;
        case DlgLstColTfilename:
        case DlgLstColTfiledate:
        case DlgLstColTfilesize: freeText(c.src.file.fileSpec); break;
        default: break;
        }
        break;
    }
    case DlgItmClassTstatic:
        freeText(u.staticText.label);
        freeBitmapId(u.staticText.bitmap);
        break;
    case DlgItmClassTcombobox:
        FixtureFree(u.comboBox.var);
        freeText(u.comboBox.format);
        freeText(u.comboBox.columns);
        freeItems(u.comboBox.children.firstChild);
        break;
    default: break;
    }
    MemFree(i);
}

void freeItems(DLGITMREC *item)
{
    while (item) {
        DLGITMREC *next = item->next;
        freeItem(item);
        item = next;
    }
}

void freeMenuItems(MNUITMREC *item)
{
    while (item) {
        MNUITMREC *next = item->next;
        FixtureFree(item->actionOns);
        freeText(item->resName);
        freeText(item->label);
        freeBitmapId(item->bitmap);
        freeText(item->privilege);
        freeFont(item->font);
        freeText(item->accelText);
        freeText(item->comment);
        switch (item->itemClass) {
        case MnuItmClassTsubmenu: freeMenuItems(item->u.subMenu.firstChild); break;
        case MnuItmClassTgroup: freeMenuItems(item->u.group.firstChild); break;
        case MnuItmClassTcheck:
            FixtureFree(item->u.check.var);
            freeText(item->u.check.onValue);
            freeText(item->u.check.offValue);
            break;
        case MnuItmClassTradio:
            FixtureFree(item->u.radio.var);
            freeText(item->u.radio.value);
            break;
        default: break;
        }
        MemFree(item);
        item = next;
    }
}

// ==== Comparison =========================================================================

class Diff {
public:
    explicit Diff(FixtureCompare how) : how_(how) {}
    std::string result() const { return where_; }
    bool failed() const { return !where_.empty(); }

    void fail(const std::string &path, const std::string &why)
    {
        if (where_.empty())
            where_ = path + ": " + why;
    }

    template <class T>
    void num(const std::string &path, T a, T b)
    {
        if (a != b)
            fail(path, std::to_string(static_cast<long long>(a)) + " vs " + std::to_string(static_cast<long long>(b)));
    }

    void text(const std::string &path, const char *a, const char *b)
    {
        if (!a || !b) {
            if (a != b)
                fail(path, std::string(a ? "'" + std::string(a) + "'" : "null") + " vs " +
                               (b ? "'" + std::string(b) + "'" : "null"));
            return;
        }
        if (std::strcmp(a, b) != 0)
            fail(path, "'" + std::string(a) + "' vs '" + b + "'");
        else if (how_.distinct && a == b && a != NULL_CHARARRAY)
            fail(path, "shared text");
    }

    void texts(const std::string &path, const String *a, const String *b)
    {
        if (!owned(path, a, b))
            return;
        num(at(path, "count"), MemListCount(a), MemListCount(b));
        for (MemIndex i = 0; i < MemListCount(a) && i < MemListCount(b); ++i)
            text(at(path, i), a[i], b[i]);
    }

    // True when both are set and their contents are to be compared.
    template <class T>
    bool owned(const std::string &path, const T *a, const T *b)
    {
        if (failed())
            return false;
        if (!a || !b) {
            if (a != b)
                fail(path, a ? "set vs null" : "null vs set");
            return false;
        }
        if (how_.distinct && a == b) {
            fail(path, "shared");
            return false;
        }
        return true;
    }

    // A link that only refers: compared by presence.
    void link(const std::string &path, const void *a, const void *b)
    {
        if ((a == nullptr) != (b == nullptr))
            fail(path, a ? "set vs null" : "null vs set");
    }

    void targetId(const std::string &path, const TARGETIDREC &a, const TARGETIDREC &b)
    {
        text(at(path, "string"), a.string, b.string);
        num(at(path, "status"), a.status, b.status);
        num(at(path, "handle"), a.handle, b.handle);
    }

    void target(const std::string &path, const TARGETOBJECTREC *a, const TARGETOBJECTREC *b)
    {
        if (!owned(path, a, b))
            return;
        targetId(at(path, "appId"), a->appId, b->appId);
        targetId(at(path, "windowId"), a->windowId, b->windowId);
        targetId(at(path, "objectId"), a->objectId, b->objectId);
        const std::string ids = at(path, "objectIds");
        if (owned(ids, a->objectIds, b->objectIds)) {
            num(at(ids, "count"), MemListCount(a->objectIds), MemListCount(b->objectIds));
            for (MemIndex i = 0; i < MemListCount(a->objectIds) && i < MemListCount(b->objectIds); ++i)
                targetId(at(ids, i), a->objectIds[i], b->objectIds[i]);
        }
        targetId(at(path, "subclass"), a->subclass, b->subclass);
        num(at(path, "sysclass"), a->sysclass, b->sysclass);
    }

    void expression(const std::string &path, const EXPRREC *a, const EXPRREC *b)
    {
        if (!owned(path, a, b))
            return;
        num(at(path, "count"), MemListCount(a), MemListCount(b));
        for (MemIndex i = 0; i < MemListCount(a) && i < MemListCount(b) && !failed(); ++i) {
            const std::string p = at(path, i);
            num(at(p, "type"), a[i].type, b[i].type);
            num(at(p, "flags"), a[i].flags, b[i].flags);
            if (failed())
                return;
            if (ExprOwnsText(a[i]))
                text(at(p, "value"), a[i].value.sval, b[i].value.sval);
            else if (a[i].type == ExprTfloat && a[i].value.fval != b[i].value.fval)
                fail(at(p, "value"), std::to_string(a[i].value.fval) + " vs " + std::to_string(b[i].value.fval));
            else if (a[i].type == ExprTfloat)
                continue;
            else
                num(at(p, "value"), a[i].value.ival, b[i].value.ival);
        }
    }

    template <class Part, class Each>
    void part(const std::string &path, const Part *a, const Part *b, Each each)
    {
        if (owned(path, a, b))
            each(*a, *b);
    }

    void variable(const std::string &path, const VARREC *a, const VARREC *b)
    {
        if (!owned(path, a, b))
            return;
        text(at(path, "defval"), a->defval, b->defval);
        num(at(path, "flags"), a->flags, b->flags);
        num(at(path, "vtype"), a->vtype, b->vtype);
        if (failed())
            return;
        auto gui = [&](const std::string &p) {
            return [&, p](const GUIVARREC &x, const GUIVARREC &y) {
                text(at(p, "varName"), x.varName, y.varName);
                text(at(p, "index"), x.index, y.index);
            };
        };
        auto c = [&](const std::string &p) {
            return [&, p](const CVARREC &x, const CVARREC &y) {
                text(at(p, "varName"), x.varName, y.varName);
                text(at(p, "index"), x.index, y.index);
            };
        };
        auto prop = [&](const std::string &p) {
            return [&, p](const PROPVARREC &x, const PROPVARREC &y) {
                target(at(p, "object"), x.object, y.object);
                text(at(p, "propname"), x.propname, y.propname);
                text(at(p, "index"), x.index, y.index);
                num(at(p, "proptype"), x.proptype, y.proptype);
            };
        };
        const std::string lo = at(path, "varLo"), hi = at(path, "varHi"), one = at(path, "var");
        switch (a->vtype) {
        case VarTgui:
            part(lo, a->u.gui.varLo, b->u.gui.varLo, gui(lo));
            part(hi, a->u.gui.varHi, b->u.gui.varHi, gui(hi));
            break;
        case VarTdb:
            dbPart(lo, a->u.db.varLo, b->u.db.varLo);
            dbPart(hi, a->u.db.varHi, b->u.db.varHi);
            break;
        case VarTc:
            part(lo, a->u.c.varLo, b->u.c.varLo, c(lo));
            part(hi, a->u.c.varHi, b->u.c.varHi, c(hi));
            break;
        case VarTproperty:
            part(lo, a->u.prop.varLo, b->u.prop.varLo, prop(lo));
            part(hi, a->u.prop.varHi, b->u.prop.varHi, prop(hi));
            break;
        case VarTprofile:
            part(one, a->u.profile.var, b->u.profile.var, [&](const PROFILEVARREC &x, const PROFILEVARREC &y) {
                text(at(one, "filename"), x.filename, y.filename);
                text(at(one, "appname"), x.appname, y.appname);
                text(at(one, "key"), x.key, y.key);
            });
            break;
        case VarTuser:
            part(one, a->u.user.var, b->u.user.var, [&](const USERVARREC &x, const USERVARREC &y) {
                text(at(one, "vartype"), x.vartype, y.vartype);
                texts(at(one, "args"), x.args, y.args);
            });
            break;
        case VarTdde:
            part(one, a->u.dde.var, b->u.dde.var, [&](const DDEVARREC &x, const DDEVARREC &y) {
                text(at(one, "appname"), x.appname, y.appname);
                text(at(one, "topic"), x.topic, y.topic);
                text(at(one, "item"), x.item, y.item);
            });
            break;
        }
    }

    void dbPart(const std::string &p, const DBVARREC *a, const DBVARREC *b)
    {
        part(p, a, b, [&](const DBVARREC &x, const DBVARREC &y) {
            text(at(p, "dbname"), x.dbname, y.dbname);
            text(at(p, "rectype"), x.rectype, y.rectype);
            text(at(p, "recname"), x.recname, y.recname);
            text(at(p, "field"), x.field, y.field);
            text(at(p, "index"), x.index, y.index);
        });
    }

    void helpId(const std::string &p, const HELPIDREC &a, const HELPIDREC &b)
    {
        text(at(p, "file"), a.file, b.file);
        text(at(p, "name"), a.name, b.name);
        num(at(p, "type"), a.type, b.type);
        num(at(p, "sysinfo"), a.sysinfo, b.sysinfo);
    }

    void help(const std::string &p, const HELPIDREC *a, const HELPIDREC *b)
    {
        part(p, a, b, [&](const HELPIDREC &x, const HELPIDREC &y) { helpId(p, x, y); });
    }

    void bitmapId(const std::string &p, const BITMAPIDREC &a, const BITMAPIDREC &b)
    {
        text(at(p, "value"), a.value, b.value);
        text(at(p, "name"), a.name, b.name);
        num(at(p, "slot"), a.slot, b.slot);
    }

    void bitmaps(const std::string &p, const BITMAP3STATEREC *a, const BITMAP3STATEREC *b)
    {
        part(p, a, b, [&](const BITMAP3STATEREC &x, const BITMAP3STATEREC &y) {
            bitmapId(at(p, "normal"), x.normal, y.normal);
            bitmapId(at(p, "select"), x.select, y.select);
            bitmapId(at(p, "disable"), x.disable, y.disable);
        });
    }

    void color(const std::string &p, const COLORREC *a, const COLORREC *b)
    {
        part(p, a, b, [&](const COLORREC &x, const COLORREC &y) {
            text(at(p, "red"), x.red, y.red);
            text(at(p, "blue"), x.blue, y.blue);
            text(at(p, "green"), x.green, y.green);
            text(at(p, "color"), x.color, y.color);
            num(at(p, "rgb"), x.rgb, y.rgb);
        });
    }

    void font(const std::string &p, const FONTREC *a, const FONTREC *b)
    {
        part(p, a, b, [&](const FONTREC &x, const FONTREC &y) {
            text(at(p, "face"), x.face, y.face);
            num(at(p, "faceType"), x.faceType, y.faceType);
            num(at(p, "style"), x.style, y.style);
            num(at(p, "size"), x.size, y.size);
        });
    }

    void cursor(const std::string &p, const CURSORREC *a, const CURSORREC *b)
    {
        part(p, a, b, [&](const CURSORREC &x, const CURSORREC &y) {
            text(at(p, "name"), x.name, y.name);
            num(at(p, "type"), x.type, y.type);
            num(at(p, "spare"), x.spare, y.spare);
        });
    }

    void icon(const std::string &p, const ICONREC *a, const ICONREC *b)
    {
        part(p, a, b, [&](const ICONREC &x, const ICONREC &y) {
            text(at(p, "name"), x.name, y.name);
            num(at(p, "type"), x.type, y.type);
            num(at(p, "spare"), x.spare, y.spare);
        });
    }

    void timeValue(const std::string &p, const TIMEVALUEREC *a, const TIMEVALUEREC *b)
    {
        part(p, a, b, [&](const TIMEVALUEREC &x, const TIMEVALUEREC &y) {
            text(at(p, "hour"), x.hour, y.hour);
            text(at(p, "minute"), x.minute, y.minute);
            text(at(p, "second"), x.second, y.second);
            text(at(p, "millisecond"), x.millisecond, y.millisecond);
        });
    }

    void action(const std::string &path, const ACTREC *a, const ACTREC *b)
    {
        expression(at(path, "conditional"), a->conditional, b->conditional);
        num(at(path, "type"), a->type, b->type);
        if (failed())
            return;
        const std::string u = at(path, "u");
        auto t = [&](const char *field, const char *x, const char *y) { text(at(u, field), x, y); };
        const auto &x = a->u, &y = b->u;
        switch (a->type) {
        case ActTnone: break;
        case ActTcallc:
            t("procName", x.callC.procName, y.callC.procName);
            link(at(u, "procAddr"), reinterpret_cast<const void *>(x.callC.procAddr),
                 reinterpret_cast<const void *>(y.callC.procAddr));
            texts(at(u, "args"), x.callC.args, y.callC.args);
            num(at(u, "dType"), x.callC.dType, y.callC.dType);
            variable(at(u, "var"), x.callC.var, y.callC.var);
            break;
        case ActTexecute:
            t("name", x.execute.name, y.execute.name);
            texts(at(u, "args"), x.execute.args, y.execute.args);
            break;
        case ActTfreeguivar:
            t("name", x.freeGuiVar.name, y.freeGuiVar.name);
            texts(at(u, "names"), x.freeGuiVar.names, y.freeGuiVar.names);
            break;
        case ActTsetvar:
            variable(at(u, "var"), x.setVar.var, y.setVar.var);
            variable(at(u, "srcvar"), x.setVar.srcvar, y.setVar.srcvar);
            t("value", x.setVar.value, y.setVar.value);
            t("format", x.setVar.format, y.setVar.format);
            break;
        case ActTcalculate: expression(at(u, "expr"), x.calc.expr, y.calc.expr); break;
        case ActTsendmessage:
            target(at(u, "target"), x.sendMsg.target, y.sendMsg.target);
            t("userMsg", x.sendMsg.userMsg, y.sendMsg.userMsg);
            texts(at(u, "params"), x.sendMsg.params, y.sendMsg.params);
            num(at(u, "sysMsg"), x.sendMsg.sysMsg, y.sendMsg.sysMsg);
            break;
        case ActTdeletefile: t("file", x.delFile.file, y.delFile.file); break;
        case ActTrenamefile:
        case ActTcopyfile:
            t("file", x.renameFile.file, y.renameFile.file);
            t("newfile", x.renameFile.newfile, y.renameFile.newfile);
            break;
        case ActTloadresourcegroup:
            t("databaseName", x.loadResGroup.databaseName, y.loadResGroup.databaseName);
            t("groupName", x.loadResGroup.groupName, y.loadResGroup.groupName);
            break;
        case ActTfreeresourcegroup: t("groupName", x.freeResGroup.groupName, y.freeResGroup.groupName); break;
        case ActTcreatewindow: {
            const std::string p = at(u, "pRec");
            part(p, x.createWnd.pRec, y.createWnd.pRec, [&](const ACTCREATEWNDREC &m, const ACTCREATEWNDREC &n) {
                text(at(p, "wndName"), m.wndName, n.wndName);
                text(at(p, "wndResName"), m.wndResName, n.wndResName);
                text(at(p, "wndParentName"), m.wndParentName, n.wndParentName);
                text(at(p, "wndParentHandle"), m.wndParentHandle, n.wndParentHandle);
                text(at(p, "mnuResName"), m.mnuResName, n.mnuResName);
                text(at(p, "dlgResName"), m.dlgResName, n.dlgResName);
                text(at(p, "pltResName"), m.pltResName, n.pltResName);
                text(at(p, "mdlResName"), m.mdlResName, n.mdlResName);
                text(at(p, "popResName"), m.popResName, n.popResName);
                text(at(p, "title"), m.title, n.title);
                num(at(p, "flags"), m.flags, n.flags);
                texts(at(p, "args"), m.args, n.args);
            });
            break;
        }
        case ActTchangedirectory:
        case ActTmakedirectory:
        case ActTremovedirectory: t("directory", x.chDir.directory, y.chDir.directory); break;
        case ActTinvokepopup: t("popResName", x.invokePopup.popResName, y.invokePopup.popResName); break;
        case ActTdeletedatabase:
        case ActTclosedatabase: t("database", x.delDBase.database, y.delDBase.database); break;
        case ActTrenamedatabase:
        case ActTcopydatabase:
            t("database", x.renameDBase.database, y.renameDBase.database);
            t("newdatabase", x.renameDBase.newdatabase, y.renameDBase.newdatabase);
            break;
        case ActTinitiatetimer: {
            const std::string p = at(u, "pRec");
            part(p, x.initiateTimer.pRec, y.initiateTimer.pRec, [&](const ACTINITIMERREC &m, const ACTINITIMERREC &n) {
                text(at(p, "timer"), m.timer, n.timer);
                text(at(p, "wndName"), m.wndName, n.wndName);
                text(at(p, "wndHandle"), m.wndHandle, n.wndHandle);
                timeValue(at(p, "interval"), m.interval, n.interval);
                timeValue(at(p, "start"), m.start, n.start);
                timeValue(at(p, "stop"), m.stop, n.stop);
                timeValue(at(p, "duration"), m.duration, n.duration);
            });
            break;
        }
        case ActTterminatetimer: t("timer", x.terminateTimer.timer, y.terminateTimer.timer); break;
        case ActTinvokemessagebox: {
            const std::string p = at(u, "pRec");
            part(p, x.invokeMessageBox.pRec, y.invokeMessageBox.pRec, [&](const ACTMSGBOXREC &m, const ACTMSGBOXREC &n) {
                variable(at(p, "var"), m.var, n.var);
                text(at(p, "title"), m.title, n.title);
                text(at(p, "text"), m.text, n.text);
                num(at(p, "type"), m.type, n.type);
                num(at(p, "symbol"), m.symbol, n.symbol);
                num(at(p, "defbutton"), m.defbutton, n.defbutton);
            });
            break;
        }
        case ActTinvokehelp: helpId(at(u, "help"), x.invokeHelp.help, y.invokeHelp.help); break;
        case ActTinstallpopup:
            t("wndName", x.installPopup.wndName, y.installPopup.wndName);
            t("wndHandle", x.installPopup.wndHandle, y.installPopup.wndHandle);
            t("popResName", x.installPopup.popResName, y.installPopup.popResName);
            texts(at(u, "args"), x.installPopup.args, y.installPopup.args);
            break;
        case ActTchangedrive: t("drive", x.chDrive.drive, y.chDrive.drive); break;
        }
    }

    // Chains are compared element by element; a different length is a difference.
    template <class Rec, class Each>
    void chain(const std::string &path, const Rec *a, const Rec *b, Rec *Rec::*next, Each each)
    {
        int i = 0;
        for (; a && b && !failed(); a = a->*next, b = b->*next, ++i) {
            if (how_.distinct && a == b) {
                fail(at(path, i), "shared");
                return;
            }
            each(at(path, i), a, b);
        }
        if (!failed() && (a || b))
            fail(at(path, i), a ? "extra element on the left" : "extra element on the right");
    }

    void actions(const std::string &path, const ACTREC *a, const ACTREC *b)
    {
        chain(path, a, b, &ACTREC::next, [&](const std::string &p, const ACTREC *x, const ACTREC *y) { action(p, x, y); });
    }

    void actionOns(const std::string &path, const ACTONREC *a, const ACTONREC *b)
    {
        chain(path, a, b, &ACTONREC::next, [&](const std::string &p, const ACTONREC *x, const ACTONREC *y) {
            num(at(p, "actMsgMask"), x->actMsgMask, y->actMsgMask);
            texts(at(p, "userMsgMask"), x->userMsgMask, y->userMsgMask);
            expression(at(p, "conditional"), x->conditional, y->conditional);
            actions(at(p, "actions"), x->actions, y->actions);
        });
    }

    void listColumn(const std::string &u, const DLGITMREC *a, const DLGITMREC *b)
    {
        const auto &x = a->u.listColumn, &y = b->u.listColumn;
        text(at(u, "format"), x.format, y.format);
        text(at(u, "width"), x.width, y.width);
        text(at(u, "heading"), x.heading, y.heading);
        num(at(u, "colType"), x.colType, y.colType);
        if (failed())
            return;
        const std::string s = at(u, "src");
        switch (x.colType) {
        case DlgLstColTvalue: variable(at(s, "var"), x.src.value.var, y.src.value.var); break;
        case DlgLstColTrecordtype:
        case DlgLstColTrecordname:
        case DlgLstColTfieldname:
            dbPart(at(s, "dbLo"), x.src.db.dbLo, y.src.db.dbLo);
            dbPart(at(s, "dbHi"), x.src.db.dbHi, y.src.db.dbHi);
            break;
        case DlgLstColTcount:
            text(at(s, "low"), x.src.count.low, y.src.count.low);
            text(at(s, "high"), x.src.count.high, y.src.count.high);
            text(at(s, "step"), x.src.count.step, y.src.count.step);
            break;
        case DlgLstColTmodelclassname:
        case DlgLstColTmodelclassparent:
        case DlgLstColTmodelclassproperty:
        case DlgLstColTcmpclassname:
        case DlgLstColTcmpclassparent:
        case DlgLstColTcmpclassproperty: text(at(s, "name"), x.src.className.name, y.src.className.name); break;
        case DlgLstColTobjectsystemclass:
        case DlgLstColTobjectsubclass:
        case DlgLstColTobjecthandle:
        case DlgLstColTobjectresourceid:
            text(at(s, "wndName"), x.src.object.wndName, y.src.object.wndName);
            text(at(s, "wndHandle"), x.src.object.wndHandle, y.src.object.wndHandle);
            break;
        case DlgLstColTresourcegroup:
        case DlgLstColTresourceobjectname:
            text(at(s, "database"), x.src.resource.database, y.src.resource.database);
            text(at(s, "group"), x.src.resource.group, y.src.resource.group);
            num(at(s, "sysClass"), x.src.resource.sysClass, y.src.resource.sysClass);
            break;
        case DlgLstColTfilename:
        case DlgLstColTfiledate:
        case DlgLstColTfilesize: text(at(s, "fileSpec"), x.src.file.fileSpec, y.src.file.fileSpec); break;
        default: break;
        }
    }

    void item(const std::string &path, const DLGITMREC *a, const DLGITMREC *b)
    {
        num(at(path, "sysClass"), a->sysClass, b->sysClass);
        link(at(path, "prev"), a->prev, b->prev);
        link(at(path, "parent"), a->parent, b->parent);
        link(at(path, "owner"), a->owner, b->owner);
        link(at(path, "dialog"), a->dialog, b->dialog);
        help(at(path, "help"), a->help, b->help);
        cursor(at(path, "cursor"), a->cursor, b->cursor);
        num(at(path, "flags"), a->flags, b->flags);
        actionOns(at(path, "actionOns"), a->actionOns, b->actionOns);
        text(at(path, "resName"), a->resName, b->resName);
        num(at(path, "system"), a->system, b->system);
        color(at(path, "fgColor"), a->fgColor, b->fgColor);
        color(at(path, "bgColor"), a->bgColor, b->bgColor);
        color(at(path, "borderColor"), a->borderColor, b->borderColor);
        text(at(path, "privilege"), a->privilege, b->privilege);
        font(at(path, "font"), a->font, b->font);
        text(at(path, "comment"), a->comment, b->comment);
        num(at(path, "handle"), a->handle, b->handle);
        num(at(path, "itemClass"), a->itemClass, b->itemClass);
        num(at(path, "cx"), a->cx, b->cx);
        num(at(path, "cy"), a->cy, b->cy);
        num(at(path, "x"), a->x, b->x);
        num(at(path, "y"), a->y, b->y);
        if (failed())
            return;
        const auto &x = a->u, &y = b->u;
        switch (a->itemClass) {
        case DlgItmClassTlistbox: children(at(path, "u.listBox"), x.listBox, y.listBox); break;
        case DlgItmClassTgroup: children(at(path, "u.group"), x.group, y.group); break;
        case DlgItmClassTpushbutton:
            text(at(path, "u.pushButton.label"), x.pushButton.label, y.pushButton.label);
            bitmaps(at(path, "u.pushButton.bitmaps"), x.pushButton.bitmaps, y.pushButton.bitmaps);
            break;
        case DlgItmClassTentryfield:
            variable(at(path, "u.entryField.var"), x.entryField.var, y.entryField.var);
            text(at(path, "u.entryField.format"), x.entryField.format, y.entryField.format);
            text(at(path, "u.entryField.columns"), x.entryField.columns, y.entryField.columns);
            num(at(path, "u.entryField.modified"), x.entryField.modified, y.entryField.modified);
            break;
        case DlgItmClassTcheckbox:
            text(at(path, "u.checkBox.label"), x.checkBox.label, y.checkBox.label);
            bitmaps(at(path, "u.checkBox.bitmaps"), x.checkBox.bitmaps, y.checkBox.bitmaps);
            variable(at(path, "u.checkBox.var"), x.checkBox.var, y.checkBox.var);
            text(at(path, "u.checkBox.onValue"), x.checkBox.onValue, y.checkBox.onValue);
            text(at(path, "u.checkBox.offValue"), x.checkBox.offValue, y.checkBox.offValue);
            break;
        case DlgItmClassTradiobutton:
            text(at(path, "u.radioButton.label"), x.radioButton.label, y.radioButton.label);
            bitmaps(at(path, "u.radioButton.bitmaps"), x.radioButton.bitmaps, y.radioButton.bitmaps);
            variable(at(path, "u.radioButton.var"), x.radioButton.var, y.radioButton.var);
            text(at(path, "u.radioButton.value"), x.radioButton.value, y.radioButton.value);
            break;
        case DlgItmClassTscrollbar:
            variable(at(path, "u.scrollBar.var"), x.scrollBar.var, y.scrollBar.var);
            text(at(path, "u.scrollBar.low"), x.scrollBar.low, y.scrollBar.low);
            text(at(path, "u.scrollBar.high"), x.scrollBar.high, y.scrollBar.high);
            text(at(path, "u.scrollBar.line"), x.scrollBar.line, y.scrollBar.line);
            text(at(path, "u.scrollBar.page"), x.scrollBar.page, y.scrollBar.page);
            break;
        case DlgItmClassTlistcolumn: listColumn(at(path, "u.listColumn"), a, b); break;
        case DlgItmClassTstatic:
            text(at(path, "u.staticText.label"), x.staticText.label, y.staticText.label);
            bitmapId(at(path, "u.staticText.bitmap"), x.staticText.bitmap, y.staticText.bitmap);
            break;
        case DlgItmClassTcombobox:
            variable(at(path, "u.comboBox.var"), x.comboBox.var, y.comboBox.var);
            text(at(path, "u.comboBox.format"), x.comboBox.format, y.comboBox.format);
            text(at(path, "u.comboBox.columns"), x.comboBox.columns, y.comboBox.columns);
            num(at(path, "u.comboBox.modified"), x.comboBox.modified, y.comboBox.modified);
            children(at(path, "u.comboBox.children"), x.comboBox.children, y.comboBox.children);
            break;
        default: break;
        }
    }

    void children(const std::string &path, const DLGITMCHILDREN &a, const DLGITMCHILDREN &b)
    {
        link(at(path, "lastChild"), a.lastChild, b.lastChild);
        items(at(path, "firstChild"), a.firstChild, b.firstChild);
    }

    void items(const std::string &path, const DLGITMREC *a, const DLGITMREC *b)
    {
        chain(path, a, b, &DLGITMREC::next, [&](const std::string &p, const DLGITMREC *x, const DLGITMREC *y) { item(p, x, y); });
    }

    void menuItem(const std::string &path, const MNUITMREC *a, const MNUITMREC *b)
    {
        num(at(path, "sysClass"), a->sysClass, b->sysClass);
        link(at(path, "prev"), a->prev, b->prev);
        link(at(path, "parent"), a->parent, b->parent);
        link(at(path, "owner"), a->owner, b->owner);
        link(at(path, "menu"), a->menu, b->menu);
        num(at(path, "flags"), a->flags, b->flags);
        actionOns(at(path, "actionOns"), a->actionOns, b->actionOns);
        text(at(path, "resName"), a->resName, b->resName);
        num(at(path, "system"), a->system, b->system);
        text(at(path, "label"), a->label, b->label);
        bitmapId(at(path, "bitmap"), a->bitmap, b->bitmap);
        text(at(path, "privilege"), a->privilege, b->privilege);
        font(at(path, "font"), a->font, b->font);
        num(at(path, "accelFlags"), a->accelFlags, b->accelFlags);
        text(at(path, "accelText"), a->accelText, b->accelText);
        text(at(path, "comment"), a->comment, b->comment);
        num(at(path, "accelKey"), a->accelKey, b->accelKey);
        num(at(path, "cx"), a->cx, b->cx);
        num(at(path, "cy"), a->cy, b->cy);
        num(at(path, "handle"), a->handle, b->handle);
        num(at(path, "itemClass"), a->itemClass, b->itemClass);
        if (failed())
            return;
        switch (a->itemClass) {
        case MnuItmClassTsubmenu: menuChildren(at(path, "u.subMenu"), a->u.subMenu, b->u.subMenu); break;
        case MnuItmClassTgroup: menuChildren(at(path, "u.group"), a->u.group, b->u.group); break;
        case MnuItmClassTcheck:
            variable(at(path, "u.check.var"), a->u.check.var, b->u.check.var);
            text(at(path, "u.check.onValue"), a->u.check.onValue, b->u.check.onValue);
            text(at(path, "u.check.offValue"), a->u.check.offValue, b->u.check.offValue);
            break;
        case MnuItmClassTradio:
            variable(at(path, "u.radio.var"), a->u.radio.var, b->u.radio.var);
            text(at(path, "u.radio.value"), a->u.radio.value, b->u.radio.value);
            break;
        default: break;
        }
    }

    void menuChildren(const std::string &path, const MNUITMCHILDREN &a, const MNUITMCHILDREN &b)
    {
        link(at(path, "lastChild"), a.lastChild, b.lastChild);
        menuItems(at(path, "firstChild"), a.firstChild, b.firstChild);
    }

    void menuItems(const std::string &path, const MNUITMREC *a, const MNUITMREC *b)
    {
        chain(path, a, b, &MNUITMREC::next, [&](const std::string &p, const MNUITMREC *x, const MNUITMREC *y) {
            menuItem(p, x, y);
        });
    }

private:
    FixtureCompare how_;
    std::string where_;
};

// ---- Link checks ----------------------------------------------------------------------

std::string checkItemLinks(const std::string &path, const DLGITMREC *first, const DLGITMREC *parent,
                           const DLGITMREC *last, bool live)
{
    const DLGITMREC *prev = nullptr;
    int i = 0;
    for (const DLGITMREC *item = first; item; prev = item, item = item->next, ++i) {
        const std::string p = at(path, i);
        if (item->prev != prev)
            return p + ".prev";
        if (item->parent != parent)
            return p + ".parent";
        if (item->sysClass != SysClassTdialogitem)
            return p + ".sysClass";
        const DLGITMCHILDREN *kids = DlgItmChildren(const_cast<DLGITMREC *>(item));
        if (kids) {
            std::string inner = checkItemLinks(p + ".children", kids->firstChild, item, kids->lastChild, live);
            if (!inner.empty())
                return inner;
        }
    }
    if (live ? last != prev : last != nullptr)
        return path + ".last";
    return "";
}

std::string checkMenuLinks(const std::string &path, const MNUITMREC *first, const MNUITMREC *parent,
                           const MNUITMREC *last)
{
    const MNUITMREC *prev = nullptr;
    int i = 0;
    for (const MNUITMREC *item = first; item; prev = item, item = item->next, ++i) {
        const std::string p = at(path, i);
        if (item->prev != prev)
            return p + ".prev";
        if (item->parent != parent)
            return p + ".parent";
        if (item->sysClass != SysClassTmenuitem)
            return p + ".sysClass";
        const MNUITMCHILDREN *kids = MnuItmChildren(const_cast<MNUITMREC *>(item));
        if (kids) {
            std::string inner = checkMenuLinks(p + ".children", kids->firstChild, item, kids->lastChild);
            if (!inner.empty())
                return inner;
        }
    }
    if (last != prev)
        return path + ".last";
    return "";
}

}  // namespace

// ==== Builders ===========================================================================

WNDREC *FixtureWindow()
{
    const std::string p = "wnd";
    auto *w = record<WNDREC>();
    w->sysClass = SysClassTwindow;
    w->title = text("\"" + at(p, "title"));
    w->actionOns = makeActionOns(at(p, "actionOns"), true);
    w->help = makeHelp(at(p, "help"));
    w->bitmap = record<BITMAPIDREC>();
    *w->bitmap = bitmapId(at(p, "bitmap"), true);
    w->icon = record<ICONREC>();
    *w->icon = {text(at(p, "icon.name")), IconTdefault, 0};
    w->cursor = makeCursor(at(p, "cursor"));
    w->group = text("FIXTURE");
    w->resName = text("FixtureWindow");
    w->mnuResName = text("FixtureMenu");
    w->dlgResName = text("FixtureDialog");
    w->mdlResName = text(at(p, "mdlResName"));
    w->pltResName = text(at(p, "pltResName"));
    w->popResName = text(at(p, "popResName"));
    w->color = makeColor(at(p, "color"), false);
    w->flags = WndFmoveable | WndFresizable | WndFsystemmenu | WndFtitlebar | WndFminimized | WndFdialogborder;
    w->reserved = text(at(p, "reserved"));
    w->comment = text(at(p, "comment"));
    w->cx = 300;
    w->cy = 200;
    w->x = 10;
    w->y = -20;
    return w;
}

DLGREC *FixtureDialog()
{
    const std::string p = "dlg";
    auto *d = record<DLGREC>();
    d->sysClass = SysClassTdialog;
    d->title = text(at(p, "title") + "$");
    d->firstItem = makeDialogItems(at(p, "items"));
    d->flags = DlgFoverridesize;
    d->help = makeHelp(at(p, "help"));
    d->actionOns = makeActionOns(at(p, "actionOns"), false);
    d->group = text("FIXTURE");
    d->resName = text("FixtureDialog");
    d->comment = text(at(p, "comment"));
    d->cx = 250;
    d->cy = 150;
    return d;
}

MNUREC *FixtureMenu()
{
    const std::string p = "mnu";
    auto *m = record<MNUREC>();
    m->sysClass = SysClassTmenu;
    m->firstItem = makeMenuItems(at(p, "items"), &m->lastItem);
    m->actionOns = makeActionOns(at(p, "actionOns"), false);
    m->group = text("FIXTURE");
    m->resName = text("FixtureMenu");
    m->fgColor = makeColor(at(p, "fgColor"), true);
    m->bgColor = makeColor(at(p, "bgColor"), false);
    m->comment = text(at(p, "comment"));
    return m;
}

ACTONREC *FixtureActionOns() { return makeActionOns("actionOns", true); }

ACTREC *FixtureAction(ActType type)
{
    for (ActType known : everyActionType) {
        if (known == type)
            return makeAction("act" + std::to_string(type), type);
    }
    return nullptr;
}

VARREC *FixtureVariable(VarType kind, bool range) { return makeVariable("var", kind, range); }

TARGETOBJECTREC *FixtureTarget(int objectCount) { return makeTarget("target", objectCount); }

EXPRREC *FixtureExpression() { return makeCalculation("expr"); }

EXPRREC *FixtureCondition() { return makeCondition("cond"); }

// ==== Release ============================================================================

void FixtureFreeExpression(EXPRREC *list)
{
    for (MemIndex i = 0; i < MemListCount(list); ++i) {
        if (ExprOwnsText(list[i]))
            freeText(list[i].value.sval);
    }
    MemListFree(list);
}

void FixtureFree(TARGETOBJECTREC *t)
{
    if (!t)
        return;
    freeTargetId(t->appId);
    freeTargetId(t->windowId);
    freeTargetId(t->objectId);
    for (MemIndex i = 0; i < MemListCount(t->objectIds); ++i)
        freeTargetId(t->objectIds[i]);
    MemListFree(t->objectIds);
    freeTargetId(t->subclass);
    MemFree(t);
}

void FixtureFree(VARREC *v)
{
    if (!v)
        return;
    freeText(v->defval);
    switch (v->vtype) {
    case VarTgui: freeParts(v->u.gui.varLo, v->u.gui.varHi, freeGuiPart); break;
    case VarTdb: freeParts(v->u.db.varLo, v->u.db.varHi, freeDbPart); break;
    case VarTc: freeParts(v->u.c.varLo, v->u.c.varHi, freeCPart); break;
    case VarTproperty: freeParts(v->u.prop.varLo, v->u.prop.varHi, freePropPart); break;
    case VarTprofile:
        if (PROFILEVARREC *r = v->u.profile.var) {
            freeText(r->filename);
            freeText(r->appname);
            freeText(r->key);
            MemFree(r);
        }
        break;
    case VarTuser:
        if (USERVARREC *r = v->u.user.var) {
            freeText(r->vartype);
            MemListFreeFree(r->args);
            MemFree(r);
        }
        break;
    case VarTdde:
        if (DDEVARREC *r = v->u.dde.var) {
            freeText(r->appname);
            freeText(r->topic);
            freeText(r->item);
            MemFree(r);
        }
        break;
    }
    MemFree(v);
}

void FixtureFree(ACTREC *a)
{
    while (a) {
        ACTREC *next = a->next;
        FixtureFreeExpression(a->conditional);
        auto &u = a->u;
        switch (a->type) {
        case ActTnone: break;
        case ActTcallc:
            freeText(u.callC.procName);
            MemListFreeFree(u.callC.args);
            FixtureFree(u.callC.var);
            break;
        case ActTexecute:
            freeText(u.execute.name);
            MemListFreeFree(u.execute.args);
            break;
        case ActTfreeguivar:
            freeText(u.freeGuiVar.name);
            MemListFreeFree(u.freeGuiVar.names);
            break;
        case ActTsetvar:
            FixtureFree(u.setVar.var);
            FixtureFree(u.setVar.srcvar);
            freeText(u.setVar.value);
            freeText(u.setVar.format);
            break;
        case ActTcalculate: FixtureFreeExpression(u.calc.expr); break;
        case ActTsendmessage:
            FixtureFree(u.sendMsg.target);
            freeText(u.sendMsg.userMsg);
            MemListFreeFree(u.sendMsg.params);
            break;
        case ActTdeletefile: freeText(u.delFile.file); break;
        case ActTrenamefile:
        case ActTcopyfile:
            freeText(u.renameFile.file);
            freeText(u.renameFile.newfile);
            break;
        case ActTloadresourcegroup:
            freeText(u.loadResGroup.databaseName);
            freeText(u.loadResGroup.groupName);
            break;
        case ActTfreeresourcegroup: freeText(u.freeResGroup.groupName); break;
        case ActTcreatewindow:
            if (ACTCREATEWNDREC *r = u.createWnd.pRec) {
                for (ValuePtr s : {r->wndName, r->wndResName, r->wndParentName, r->wndParentHandle, r->mnuResName,
                                   r->dlgResName, r->pltResName, r->mdlResName, r->popResName, r->title})
                    freeText(s);
                MemListFreeFree(r->args);
                MemFree(r);
            }
            break;
        case ActTchangedirectory:
        case ActTmakedirectory:
        case ActTremovedirectory: freeText(u.chDir.directory); break;
        case ActTinvokepopup: freeText(u.invokePopup.popResName); break;
        case ActTdeletedatabase:
        case ActTclosedatabase: freeText(u.delDBase.database); break;
        case ActTrenamedatabase:
        case ActTcopydatabase:
            freeText(u.renameDBase.database);
            freeText(u.renameDBase.newdatabase);
            break;
        case ActTinitiatetimer:
            if (ACTINITIMERREC *r = u.initiateTimer.pRec) {
                freeText(r->timer);
                freeText(r->wndName);
                freeText(r->wndHandle);
                freeTimeValue(r->interval);
                freeTimeValue(r->start);
                freeTimeValue(r->stop);
                freeTimeValue(r->duration);
                MemFree(r);
            }
            break;
        case ActTterminatetimer: freeText(u.terminateTimer.timer); break;
        case ActTinvokemessagebox:
            if (ACTMSGBOXREC *r = u.invokeMessageBox.pRec) {
                FixtureFree(r->var);
                freeText(r->title);
                freeText(r->text);
                MemFree(r);
            }
            break;
        case ActTinvokehelp: freeHelpId(u.invokeHelp.help); break;
        case ActTinstallpopup:
            freeText(u.installPopup.wndName);
            freeText(u.installPopup.wndHandle);
            freeText(u.installPopup.popResName);
            MemListFreeFree(u.installPopup.args);
            break;
        case ActTchangedrive: freeText(u.chDrive.drive); break;
        }
        MemFree(a);
        a = next;
    }
}

void FixtureFree(ACTONREC *h)
{
    while (h) {
        ACTONREC *next = h->next;
        MemListFreeFree(h->userMsgMask);
        FixtureFreeExpression(h->conditional);
        FixtureFree(h->actions);
        MemFree(h);
        h = next;
    }
}

void FixtureFree(DLGREC *d)
{
    if (!d)
        return;
    freeText(d->title);
    freeItems(d->firstItem);
    freeHelp(d->help);
    FixtureFree(d->actionOns);
    freeText(d->group);
    freeText(d->resName);
    freeText(d->comment);
    MemFree(d);
}

void FixtureFree(MNUREC *m)
{
    if (!m)
        return;
    freeMenuItems(m->firstItem);
    FixtureFree(m->actionOns);
    freeText(m->group);
    freeText(m->resName);
    freeColor(m->fgColor);
    freeColor(m->bgColor);
    freeColor(m->borderColor);
    freeText(m->comment);
    MemFree(m);
}

void FixtureFree(WNDREC *w)
{
    if (!w)
        return;
    freeText(w->name);
    MemListFree(w->objects);
    freeText(w->title);
    FixtureFree(w->actionOns);
    freeHelp(w->help);
    if (w->bitmap) {
        freeBitmapId(*w->bitmap);
        MemFree(w->bitmap);
    }
    if (w->icon) {
        freeText(w->icon->name);
        MemFree(w->icon);
    }
    if (w->cursor) {
        freeText(w->cursor->name);
        MemFree(w->cursor);
    }
    for (String s : {w->group, w->resName, w->mnuResName, w->dlgResName, w->mdlResName, w->pltResName, w->popResName})
        freeText(s);
    freeColor(w->color);
    MemListFreeFree(w->args);
    freeText(w->reserved);
    freeText(w->comment);
    MemFree(w);
}

// ==== Comparison =========================================================================

std::string FixtureDiff(const WNDREC *a, const WNDREC *b, FixtureCompare how)
{
    Diff d(how);
    const std::string p = "window";
    if (!d.owned(p, a, b))
        return d.result();
    d.num(at(p, "sysClass"), a->sysClass, b->sysClass);
    d.text(at(p, "name"), a->name, b->name);
    d.num(at(p, "objects.count"), MemListCount(a->objects), MemListCount(b->objects));
    d.num(at(p, "parent.window"), a->parent.window, b->parent.window);
    d.num(at(p, "parent.sysClass"), a->parent.sysClass, b->parent.sysClass);
    d.num(at(p, "parent.subClass"), a->parent.subClass, b->parent.subClass);
    d.num(at(p, "parent.object"), a->parent.object, b->parent.object);
    d.text(at(p, "title"), a->title, b->title);
    d.actionOns(at(p, "actionOns"), a->actionOns, b->actionOns);
    d.help(at(p, "help"), a->help, b->help);
    d.part(at(p, "bitmap"), a->bitmap, b->bitmap,
           [&](const BITMAPIDREC &x, const BITMAPIDREC &y) { d.bitmapId(at(p, "bitmap"), x, y); });
    d.icon(at(p, "icon"), a->icon, b->icon);
    d.cursor(at(p, "cursor"), a->cursor, b->cursor);
    d.text(at(p, "group"), a->group, b->group);
    d.text(at(p, "resName"), a->resName, b->resName);
    d.link(at(p, "callbacks"), a->callbacks, b->callbacks);
    d.text(at(p, "mnuResName"), a->mnuResName, b->mnuResName);
    d.text(at(p, "dlgResName"), a->dlgResName, b->dlgResName);
    d.text(at(p, "mdlResName"), a->mdlResName, b->mdlResName);
    d.text(at(p, "pltResName"), a->pltResName, b->pltResName);
    d.text(at(p, "popResName"), a->popResName, b->popResName);
    d.num(at(p, "system"), a->system, b->system);
    d.color(at(p, "color"), a->color, b->color);
    d.num(at(p, "flags"), a->flags, b->flags);
    d.texts(at(p, "args"), a->args, b->args);
    d.text(at(p, "reserved"), a->reserved, b->reserved);
    d.text(at(p, "comment"), a->comment, b->comment);
    d.num(at(p, "handle"), a->handle, b->handle);
    d.num(at(p, "cx"), a->cx, b->cx);
    d.num(at(p, "cy"), a->cy, b->cy);
    d.num(at(p, "x"), a->x, b->x);
    d.num(at(p, "y"), a->y, b->y);
    return d.result();
}

std::string FixtureDiff(const DLGREC *a, const DLGREC *b, FixtureCompare how)
{
    Diff d(how);
    const std::string p = "dialog";
    if (!d.owned(p, a, b))
        return d.result();
    d.num(at(p, "sysClass"), a->sysClass, b->sysClass);
    d.text(at(p, "title"), a->title, b->title);
    d.items(at(p, "firstItem"), a->firstItem, b->firstItem);
    d.link(at(p, "lastItem"), a->lastItem, b->lastItem);
    d.num(at(p, "flags"), a->flags, b->flags);
    d.help(at(p, "help"), a->help, b->help);
    d.actionOns(at(p, "actionOns"), a->actionOns, b->actionOns);
    d.num(at(p, "system"), a->system, b->system);
    d.text(at(p, "group"), a->group, b->group);
    d.text(at(p, "resName"), a->resName, b->resName);
    d.link(at(p, "owner"), a->owner, b->owner);
    d.text(at(p, "comment"), a->comment, b->comment);
    d.num(at(p, "handle"), a->handle, b->handle);
    d.num(at(p, "cx"), a->cx, b->cx);
    d.num(at(p, "cy"), a->cy, b->cy);
    return d.result();
}

std::string FixtureDiff(const MNUREC *a, const MNUREC *b, FixtureCompare how)
{
    Diff d(how);
    const std::string p = "menu";
    if (!d.owned(p, a, b))
        return d.result();
    d.num(at(p, "sysClass"), a->sysClass, b->sysClass);
    d.menuItems(at(p, "firstItem"), a->firstItem, b->firstItem);
    d.link(at(p, "lastItem"), a->lastItem, b->lastItem);
    d.num(at(p, "flags"), a->flags, b->flags);
    d.actionOns(at(p, "actionOns"), a->actionOns, b->actionOns);
    d.num(at(p, "system"), a->system, b->system);
    d.text(at(p, "group"), a->group, b->group);
    d.text(at(p, "resName"), a->resName, b->resName);
    d.color(at(p, "fgColor"), a->fgColor, b->fgColor);
    d.color(at(p, "bgColor"), a->bgColor, b->bgColor);
    d.color(at(p, "borderColor"), a->borderColor, b->borderColor);
    d.text(at(p, "comment"), a->comment, b->comment);
    d.link(at(p, "owner"), a->owner, b->owner);
    d.num(at(p, "handle"), a->handle, b->handle);
    return d.result();
}

std::string FixtureDiff(const ACTONREC *a, const ACTONREC *b, FixtureCompare how)
{
    Diff d(how);
    d.actionOns("actionOns", a, b);
    return d.result();
}

std::string FixtureDiff(const ACTREC *a, const ACTREC *b, FixtureCompare how)
{
    Diff d(how);
    d.actions("actions", a, b);
    return d.result();
}

std::string FixtureDiff(const VARREC *a, const VARREC *b, FixtureCompare how)
{
    Diff d(how);
    d.variable("variable", a, b);
    return d.result();
}

std::string FixtureDiff(const TARGETOBJECTREC *a, const TARGETOBJECTREC *b, FixtureCompare how)
{
    Diff d(how);
    d.target("target", a, b);
    return d.result();
}

std::string FixtureDiffExpression(const EXPRREC *a, const EXPRREC *b, FixtureCompare how)
{
    Diff d(how);
    d.expression("expression", a, b);
    return d.result();
}

std::string FixtureCheckLinks(const DLGREC *dialog, bool liveRecord)
{
    if (!dialog)
        return "dialog";
    return checkItemLinks("dialog.items", dialog->firstItem, nullptr, dialog->lastItem, liveRecord);
}

std::string FixtureCheckLinks(const MNUREC *menu)
{
    if (!menu)
        return "menu";
    return checkMenuLinks("menu.items", menu->firstItem, nullptr, menu->lastItem);
}
