// RecordFixture.cpp: builders, release and comparison of resource records for tests.
#include "RecordFixture.h"

#include <cstring>
#include <iterator>
#include <type_traits>

#include "MEMPRO.h"
#include "RESDESC.h"

namespace {

// ==== Building ===========================================================================

std::string at(const std::string &path, const char *field) { return path + "." + field; }
// Paths grow by nesting these two overloads: at(at("dlg", "items"), 0) gives "dlg.items[0]". A
// literal 0 picks this one, because int is an exact match while the other overload would need a
// conversion to a null pointer.
std::string at(const std::string &path, int index) { return path + "[" + std::to_string(index) + "]"; }

// Gives the field its own heap copy, so two separately built records hold equal texts at different
// addresses. The release code and the distinct check of Diff both rely on one block per text
// field.
String text(const std::string &value) { return MemStrDup(value.c_str()); }

// Allocates a zeroed block without running a constructor, so T has to be plain data. Because of
// the zeroing, builders set just the members they want and leave the other pointers null, chain
// ends such as next included.
template <class T>
T *record()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

// A new record whose every described text holds its own path ("act20.u.pRec.timer"); the
// other fields are 0, for the caller to set.
template <class T>
T *textRecord(const resdesc::Desc &d, const std::string &path)
{
    auto *r = record<T>();
    // Walks the description, so a text field added to it gets filled here without a change. Fields
    // of other kinds, such as nested records and lists, stay null until the caller sets them.
    for (const resdesc::Field &f : d.fields)
        if (f.kind == resdesc::Kind::Text)
            resdesc::Set<String>(r, f.member, text(at(path, f.name)));
    return r;
}

// Makes a list of count texts named "path[0]", "path[1]" and so on. Its counterpart is
// MemListFreeFree, not the plain MemListFree that is used for lists of records.
ArgsList textList(const std::string &path, int count)
{
    // A count of 0 still asks for room for one entry, so the result is an empty list and not a
    // null one.
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, static_cast<MemIndex>(count > 0 ? count : 1), 0));
    for (int i = 0; i < count; ++i) {
        String value = text(at(path, i));
        // The insert gets the address of the list pointer and may replace it, so the variable is
        // read again after the loop and no earlier copy of it is kept.
        MemListInsert(&list, MemListMaxEntries, &value);
    }
    return list;
}

// ---- Expressions ----------------------------------------------------------------------

struct ExprBuilder {
    // makeCalculation adds 17 entries (1 + 7, 1 + 7, 1) to a list started with 16. Take this
    // pointer only after the last add, since add() hands its address to the insert.
    EXPRREC *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 16, sizeof(EXPRREC)));

    // The position MemListMaxEntries appends. Order matters because the entries form a postfix
    // program.
    void add(EXPRREC entry) { MemListInsert(&list, MemListMaxEntries, &entry); }
    // Opens a statement; count is the number of entries that follow up to the next header,
    // operators included. A header with count 0 ends the whole expression.
    void header(std::int32_t count) { add(EXPRREC{ExprTheader, 0, {.ival = count}}); }
    void op(ExprOperator code) { add(EXPRREC{ExprToperator, 0, {.ival = code}}); }
    // A constant keeps its number in the union's ival, while a variable of the same type ExprTlong
    // keeps its name in sval. Type and flags together tell which member is valid, so code that
    // frees or compares entries asks ExprOwnsText and does not look at the type alone.
    void longConst(std::int32_t value) { add(EXPRREC{ExprTlong, ExprFconstant, {.ival = value}}); }
    void floatConst(float value) { add(EXPRREC{ExprTfloat, ExprFconstant, {.fval = value}}); }
    // For entries whose value is a text: variables of whatever type, by name, and string literals.
    // The copy made here belongs to the list and is released by FixtureFreeExpression.
    void textEntry(std::uint8_t type, std::uint8_t flags, const std::string &value)
    {
        add(EXPRREC{type, flags, {.sval = text(value)}});
    }
};

// Builds "x% > 5" in postfix order, with both operands ahead of the operator.
EXPRREC *makeCondition(const std::string &path)
{
    ExprBuilder b;
    // Three entries follow: the variable, the constant 5 and the operator. Keep the count in step
    // when entries are added.
    b.header(3);
    b.textEntry(ExprTlong, ExprFvariable, at(path, "x") + "%");
    b.longConst(5);
    b.op(ExprOpTgreater);
    b.header(0);
    return b.list;
}

// Builds two assignments in one list, so that readers have to step from one header to the next.
// With x% = 3 the first one works out as (3 + 7) * 2.5 = 25.
EXPRREC *makeCalculation(const std::string &path)
{
    ExprBuilder b;
    // y% = (x% + 7) * 2.5
    b.header(7);
    // The assignment's target comes first, marked with ExprFtarget, and waits below the computed
    // value until the ExprOpTassign at the end of the statement takes both.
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
    // The two literals of this statement differ in their flags: this one has none, the later one
    // has ExprFconstant. Both forms therefore pass through copying, release and comparison.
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
    // The handle form carries no text, so path is dropped and string stays null. Code that walks
    // targets has to accept a null string here.
    if (status == TargetFhandle)
        return {nullptr, status, handle};
    // The other forms drop the handle, so a caller may pass one regardless of the form, as the
    // loop in makeTarget does.
    return {text(path), status, 0};
}

// objectCount chooses how objects are named: 0 leaves both members empty, 1 fills the single
// objectId, and more than 1 fills the objectIds list and leaves objectId zeroed.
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
        // The list cycles through these four forms. With objectCount 3 the entries are a name, the
        // handle 6 (5 + 1) and a literal; the value form appears from 4 objects on.
        const TargetFlags forms[] = {TargetFname, TargetFhandle, TargetFliteral, TargetFvalue};
        for (int i = 0; i < objectCount; ++i) {
            TargetFlags form = forms[i % std::size(forms)];
            TARGETIDREC id = targetId(at(at(path, "objectIds"), i), form, static_cast<HandleType>(5 + i));
            MemListInsert(&t->objectIds, MemListMaxEntries, &id);
        }
    }
    // Held in handle form, so the empty path is not used and the entry has no text to free.
    t->subclass = targetId("", TargetFhandle, SubClassTall);
    t->sysclass = SysClassTdialogitem;
    return t;
}

DBVARREC *makeDbPart(const std::string &path) { return textRecord<DBVARREC>(resdesc::kDbPart, path); }

// Builds a variable of the given kind with both its common fields and its kind's part. range adds
// a second end, varHi, for the gui, db, c and property kinds; the profile, user and dde kinds have
// a single part and ignore it.
VARREC *makeVariable(const std::string &path, VarType kind, bool range)
{
    auto *v = record<VARREC>();
    v->defval = text(at(path, "defval"));
    v->flags = 0x5;
    // vtype selects the union member for the release and comparison code too, through
    // resdesc::VarParts. It must agree with the member filled in the switch below, or the wrong
    // pointers would be followed.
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
    // A property variable owns a whole target record, so freeing or comparing a variable can lead
    // on into the target functions.
    auto prop = [](const std::string &p) {
        auto *r = record<PROPVARREC>();
        r->object = makeTarget(at(p, "object"), 1);
        r->propname = text(at(p, "propname"));
        r->index = text(at(p, "index"));
        r->proptype = ObjPropTlabel;
        return r;
    };
    // The two ends get different paths, so a mix-up of varLo and varHi shows up as a text
    // difference.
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
    case VarTprofile: v->u.profile.var = textRecord<PROFILEVARREC>(resdesc::kProfilePart, at(path, "var")); break;
    // Built by hand because args is a list, which textRecord would leave null.
    case VarTuser: {
        auto *r = record<USERVARREC>();
        const std::string p = at(path, "var");
        r->vartype = text(at(p, "vartype"));
        r->args = textList(at(p, "args"), 2);
        v->u.user.var = r;
        break;
    }
    case VarTdde: v->u.dde.var = textRecord<DDEVARREC>(resdesc::kDdePart, at(path, "var")); break;
    }
    return v;
}

// ---- Actions --------------------------------------------------------------------------

HELPIDREC helpId(const std::string &path)
{
    return {text(at(path, "file")), text(at(path, "name")), HelpThelp, 0};
}

// Makes a time value with a text in each described text field, or with millisecond missing when
// the flag is false.
TIMEVALUEREC *timeValue(const std::string &path, bool withMillisecond)
{
    auto *t = textRecord<TIMEVALUEREC>(resdesc::kTimeValue, path);
    if (!withMillisecond) {
        // textRecord has already filled the field, so its text is freed before the pointer is
        // cleared; clearing it alone would leak the block.
        MemFree(t->millisecond);
        t->millisecond = nullptr;
    }
    return t;
}

// Builds one action whose argument texts carry the path "path.u.field". A type without a case here
// gets a record with zeroed arguments, so a new entry in ACT_TYPE_TABLE needs a case of its own to
// be exercised properly.
ACTREC *makeAction(const std::string &path, ActType type)
{
    auto *a = record<ACTREC>();
    a->type = type;
    // Types with an even value get a condition and odd ones get none, which puts both shapes into
    // the full action chain.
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
        // A range of database fields as the destination and a single C variable as the source.
        // Since makeActionOns uses this action in both of its shapes, database variables turn up
        // under each handler chain it builds.
        a->u.setVar = {makeVariable(at(u, "var"), VarTdb, true), makeVariable(at(u, "srcvar"), VarTc, false),
                       t("value"), t("format")};
        break;
    case ActTcalculate: a->u.calc.expr = makeCalculation(at(u, "expr")); break;
    case ActTsendmessage:
        // Three objects make the target use the objectIds list, here with a name, a handle and a
        // literal.
        a->u.sendMsg = {makeTarget(at(u, "target"), 3), t("userMsg"), args("params", 2), SysMsgTrefresh};
        break;
    case ActTdeletefile: a->u.delFile = {t("file")}; break;
    case ActTrenamefile: a->u.renameFile = {t("file"), t("newfile")}; break;
    case ActTcopyfile: a->u.copyFile = {t("file"), t("newfile")}; break;
    case ActTloadresourcegroup: a->u.loadResGroup = {t("databaseName"), t("groupName")}; break;
    case ActTfreeresourcegroup: a->u.freeResGroup = {t("groupName")}; break;
    // This action, like the timer and message box ones, keeps its arguments in a separately
    // allocated record behind pRec, hence the extra path step "u.pRec".
    case ActTcreatewindow: {
        const std::string p = at(u, "pRec");
        auto *r = textRecord<ACTCREATEWNDREC>(resdesc::kCreateWnd, p);
        r->flags = WndFmoveable | WndFtitlebar | WndFmaximized;
        // The argument list is not a text field, so textRecord left it null and it is added here.
        r->args = textList(at(p, "args"), 2);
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
        const std::string p = at(u, "pRec");
        auto *r = textRecord<ACTINITIMERREC>(resdesc::kTimer, p);
        r->interval = timeValue(at(p, "interval"), true);
        // Only the start time lacks its millisecond, so a null text stands between two complete
        // time values.
        r->start = timeValue(at(p, "start"), false);
        r->stop = timeValue(at(p, "stop"), true);
        a->u.initiateTimer.pRec = r;
        break;
    }
    case ActTterminatetimer: a->u.terminateTimer = {t("timer")}; break;
    case ActTinvokemessagebox: {
        const std::string p = at(u, "pRec");
        auto *r = textRecord<ACTMSGBOXREC>(resdesc::kMsgBox, p);
        r->var = makeVariable(at(p, "var"), VarTgui, false);
        r->type = MsgBoxTyesnocancel;
        r->symbol = MsgBoxSymTquestion;
        r->defbutton = MsgBoxBtnTno;
        a->u.invokeMessageBox.pRec = r;
        break;
    }
    case ActTinvokehelp: a->u.invokeHelp.help = helpId(at(u, "help")); break;
    case ActTinvokepopup: a->u.invokePopup = {t("popResName")}; break;
    case ActTinstallpopup: a->u.installPopup = {t("wndName"), t("wndHandle"), t("popResName"), args("args", 1)}; break;
    }
    return a;
}

// Expands the table to a list of its ids; the numeric values are ignored. FixtureAction checks its
// argument against this list and the full handler chain has one action per entry, so both follow
// the table when it changes.
const ActType everyActionType[] = {
#define X(id, value) id,
    ACT_TYPE_TABLE(X)
#undef X
};

// Links the actions in the order of types, with "path[i]" as their paths. An empty list gives
// null.
ACTREC *makeActionChain(const std::string &path, std::initializer_list<ActType> types)
{
    // link points at the pointer that the next action goes into: first to begin with, then the
    // next member of the latest action. This way the first element needs no special case.
    ACTREC *first = nullptr, **link = &first;
    int i = 0;
    for (ActType type : types) {
        *link = makeAction(at(path, i++), type);
        link = &(*link)->next;
    }
    return first;
}

// With full set, makes three handlers: one with a message mask, user messages, a condition and an
// action of each type, one with a single user message and action, and an empty one. Otherwise it
// makes a single handler with two actions, which keeps the many items of a dialog or menu small.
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
        // This handler has no message mask and no condition, so it is reached by its user message
        // text alone.
        h2->userMsgMask = textList(at(at(path, 1), "userMsgMask"), 1);
        h2->actions = makeActionChain(at(at(path, 1), "actions"), {ActTsetvar});
        h1->next = h2;
        // A handler with nothing in it ends the chain. Code that copies or stores chains has to
        // keep it, or the comparison reports an extra element.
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
    // A colour comes in two shapes: one text for the whole colour, or three component texts. The
    // members of the other shape stay null.
    auto *c = record<COLORREC>();
    if (whole) {
        c->color = text(at(path, "color") + "%");
        c->rgb = ColorTdefault;
    } else {
        c->red = text(at(path, "red") + "%");
        c->blue = text("\"200");
        c->green = text(at(path, "green") + "%");
        // The one component given as a number is 200, which is 0xC8, the middle byte here; the
        // components given by name leave their bytes 0.
        c->rgb = 0x00C800;
    }
    return c;
}

// size is either a named size such as FontSizeTsmall or a plain number, as in the dialog items,
// which pass 10 + place.
FONTREC *makeFont(const std::string &path, FontSizeType size)
{
    auto *f = record<FONTREC>();
    *f = {text(at(path, "face")), FontFaceThelvetica, FontStyleFbold | FontStyleFitalic, size};
    return f;
}

// Heap version of helpId for records that point to their help; the invoke-help action holds the
// same structure inline and uses helpId directly.
HELPIDREC *makeHelp(const std::string &path)
{
    auto *h = record<HELPIDREC>();
    *h = helpId(path);
    return h;
}

CURSORREC *makeCursor(const std::string &path)
{
    auto *c = textRecord<CURSORREC>(resdesc::kCursor, path);
    c->type = CursorTarrow;
    return c;
}

// Without byValue the value text is null and just the file name is set, which gives both shapes of
// the record.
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

// Appends the item to a chain and links it to its siblings and container; dialog templates
// keep only the first child, so there the caller's last pointer is only a building aid.
template <class Item>
void appendItem(Item *&first, Item *&last, Item *item, std::type_identity_t<Item> *parent)
{
    // The identity type on parent keeps it out of template deduction, so top-level callers can
    // pass nullptr. next is not set here; it is null because the item was made by record().
    item->parent = parent;
    item->prev = last;
    // last decides whether the chain is empty, so first and last must start out null together and
    // be passed as a pair on each call.
    if (last)
        last->next = item;
    else
        first = item;
    last = item;
}

// Fills what dialog items of all classes share; the caller adds the part of the class. place
// varies the optional parts: at 0 there is a border colour but no cursor, background colour or
// font, at 1 it is the other way round, and at 3 all four are set.
DLGITMREC *makeItemCommon(const std::string &path, DlgItmClassType itemClass, int place)
{
    auto *i = record<DLGITMREC>();
    i->sysClass = SysClassTdialogitem;
    i->itemClass = itemClass;
    i->help = makeHelp(at(path, "help"));
    i->cursor = place % 2 ? makeCursor(at(path, "cursor")) : nullptr;
    // The extra bit is left out when place is a multiple of 3, so neighbouring items differ in
    // their flags.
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
    // Zero or negative, so a 16-bit coordinate that loses its sign on the way shows up in the
    // comparison.
    i->y = static_cast<std::int16_t>(-place);
    return i;
}

// Builds a list column and the source that belongs to colType. The column is a dialog item itself,
// with the common parts chosen by place.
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
    // colType selects the member of the src union, and it must agree with what is filled because
    // ClassPart later picks the source description from the item.
    switch (colType) {
    case DlgLstColTvalue: c.src.value.var = makeVariable(at(s, "var"), VarTgui, true); break;
    case DlgLstColTrecordtype:
    case DlgLstColTrecordname:
    case DlgLstColTfieldname:
        c.src.db.dbLo = makeDbPart(at(s, "dbLo"));
        // The three database forms share one member, but only the field name form gets an upper
        // end; for the other two dbHi stays null.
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
    // Column types such as DlgLstColTcvarname and DlgLstColTdirectoryname get no source, so their
    // union stays zeroed.
    default: break;
    }
    return i;
}

// Builds eight top-level items: list box, group, entry field, scroll bar, static, combo box, push
// button and check box. The first three-level nesting comes from the list box, the group and the
// combo box, whose children are items too. Returns the first; the last is not handed out, as
// dialog templates do not keep it.
DLGITMREC *makeDialogItems(const std::string &path)
{
    DLGITMREC *first = nullptr, *last = nullptr;
    int place = 0;
    std::string here;  // path of the item just made
    auto next = [&](DlgItmClassType cls) {
        // here is set before place moves on, so it names the item just returned: "dlg.items[0]"
        // for the first. It is overwritten by the following call of next, so child paths have to
        // be built from it before then.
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
        // Only a building aid: list boxes and combo boxes built here do not record their last
        // child, which is the state FixtureCheckLinks expects of a template.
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
        // The last argument is not the position in the group but the choice of optional parts;
        // with 1 the first child gets a cursor, a background colour and a font.
        DLGITMREC *push = makeItemCommon(at(g, 0), DlgItmClassTpushbutton, 1);
        push->u.pushButton = {text("\"" + at(g, "0.label")), makeBitmaps(at(g, "0.bitmaps"))};
        appendItem(group->u.group.firstChild, gLast, push, group);
        for (int r = 1; r <= 2; ++r) {
            DLGITMREC *radio = makeItemCommon(at(g, r), DlgItmClassTradiobutton, r + 1);
            // The first radio button has bitmaps and the second has none. Their values are "1 and
            // "2 with a leading quote, as in the other literal texts of the fixture.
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
        // A range of property variables, so this one item leads to two targets, one under varLo
        // and one under varHi.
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
    // Label, bitmaps and the last text are null here, in contrast to the check box in the group.
    // The database kind of variable is not bound to an item; it comes in through the set-variable
    // action in the items' handlers.
    check->u.checkBox = {nullptr, nullptr, makeVariable(at(here, "var"), VarTdde, false), text("\"1"),
                         nullptr};
    return first;
}

// ---- Menu items -----------------------------------------------------------------------

MNUITMREC *makeMenuItem(const std::string &path, MnuItemClassType itemClass, int place)
{
    // As with dialog items, place decides the optional parts: multiples of 3 are disabled, odd
    // places get a privilege and a bitmap value, even ones a font.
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
    // Twice the width, so that swapped cx and cy are noticed for each place but 0.
    i->cy = static_cast<std::int16_t>(2 * place);
    return i;
}

// Builds four top-level items: a submenu with three children, a check item, a group with two radio
// items and a button. Returns the first and stores the last through lastTop, because a menu record
// keeps both ends of its chain.
MNUITMREC *makeMenuItems(const std::string &path, MNUITMREC **lastTop)
{
    MNUITMREC *first = nullptr, *last = nullptr;

    MNUITMREC *file = makeMenuItem(at(path, 0), MnuItmClassTsubmenu, 0);
    appendItem(first, last, file, nullptr);
    {
        const std::string s = at(at(path, 0), "u.subMenu");
        MNUITMREC *open = makeMenuItem(at(s, 0), MnuItmClassTbutton, 1);
        open->accelFlags = KeyFchar | KeyFctrl;
        open->accelKey = 'O';
        MNUITMREC *sep = makeMenuItem(at(s, 1), MnuItmClassTstatic, 2);
        sep->flags |= MnuStatFseparator;
        MNUITMREC *help = makeMenuItem(at(s, 2), MnuItmClassTbutton, 3);
        // Added with |= because place 3 has already set MnuItmFdisabled; a plain assignment would
        // lose that bit. The item ends up with both.
        help->flags |= MnuBtnFhelp;
        help->accelFlags = KeyFvirtual | KeyFshift;
        help->accelKey = VKeyTf1;
        // Menus record the last child in the item itself, so appendItem works directly on the
        // record's own first and last pointers and leaves them correct.
        for (MNUITMREC *item : {open, sep, help})
            appendItem(file->u.subMenu.firstChild, file->u.subMenu.lastChild, item, file);
    }

    MNUITMREC *check = makeMenuItem(at(path, 1), MnuItmClassTcheck, 4);
    check->u.check = {makeVariable(at(at(path, 1), "var"), VarTgui, false), text("\"Y"), text("\"N")};
    appendItem(first, last, check, nullptr);

    MNUITMREC *group = makeMenuItem(at(path, 2), MnuItmClassTgroup, 5);
    appendItem(first, last, group, nullptr);
    for (int r = 0; r < 2; ++r) {
        const std::string p = at(at(at(path, 2), "u.group"), r);
        // The places 6 and 7 make the first radio item disabled and with a font, and the second
        // enabled and with a privilege.
        MNUITMREC *radio = makeMenuItem(p, MnuItmClassTradio, 6 + r);
        radio->u.radio = {makeVariable(at(p, "var"), VarTgui, false), text("\"" + std::to_string(r))};
        appendItem(group->u.group.firstChild, group->u.group.lastChild, radio, group);
    }

    MNUITMREC *quit = makeMenuItem(at(path, 3), MnuItmClassTbutton, 8);
    quit->accelFlags = KeyFvirtual;
    quit->accelKey = VKeyTescape;
    appendItem(first, last, quit, nullptr);

    *lastTop = last;
    return first;
}

// ==== Release ============================================================================
// The described fields of a record are freed through its description; the fields that
// only templates or live records hold, and the chains, are freed by hand.

void freeText(String text)
{
    // NULL_CHARARRAY is recognised by its address: a field may point to this shared constant
    // instead of to a block of its own, and then there is nothing to free.
    if (text && text != NULL_CHARARRAY)
        MemFree(text);
}

void freeTargetId(TARGETIDREC &id) { freeText(id.string); }

using resdesc::At;
using resdesc::Get;

// Declared ahead because freeRec and freeFields call each other for nested records.
void freeFields(std::span<const resdesc::Field> fields, void *rec);

// Releases a separately allocated record and what its description lists. The fields go first,
// since their pointers are stored in the block that is freed last.
void freeRec(const resdesc::Desc &d, void *rec)
{
    if (!rec)
        return;
    freeFields(d.fields, rec);
    MemFree(rec);
}

// Releases what the listed fields own but not rec itself, and does not clear the pointers. It must
// run once per record and set of fields, with the block freed soon after.
void freeFields(std::span<const resdesc::Field> fields, void *rec)
{
    using resdesc::Kind;
    for (const resdesc::Field &f : fields) {
        switch (f.kind) {
        case Kind::Text: freeText(Get<String>(rec, f.member)); break;
        case Kind::I16:
        case Kind::I32: break;
        // These three kinds are handled alike: the member is a pointer to a block of its own,
        // which may be null.
        case Kind::Rec:
        case Kind::InlinePtr:
        case Kind::InlineOpt: freeRec(*f.sub, Get<void *>(rec, f.member)); break;
        // The nested structure lies inside the record, so its fields are freed but its address is
        // not passed to MemFree.
        case Kind::Inline: freeFields(f.sub->fields, At(rec, f.member)); break;
        // The texts belong to the list, so they are released together with it.
        case Kind::TextList: MemListFreeFree(Get<String *>(rec, f.member)); break;
        case Kind::ExprList: FixtureFreeExpression(Get<EXPRREC *>(rec, f.member)); break;
        // From here the release can go several levels deep, for example from an item to its
        // handlers, their actions, a variable and the target inside a property variable.
        case Kind::Var: FixtureFree(Get<VARREC *>(rec, f.member)); break;
        case Kind::Target: FixtureFree(Get<TARGETOBJECTREC *>(rec, f.member)); break;
        case Kind::Handlers: FixtureFree(Get<ACTONREC *>(rec, f.member)); break;
        }
    }
}

// One name for both item types lets the templates below serve dialogs and menus alike. The result
// is null for an item whose class has no children.
DLGITMCHILDREN *childrenOf(DLGITMREC *i) { return DlgItmChildren(i); }
MNUITMCHILDREN *childrenOf(MNUITMREC *i) { return MnuItmChildren(i); }
// The lookup takes a non-const item, so the const is cast away for the call and put back on the
// result.
const DLGITMCHILDREN *childrenOf(const DLGITMREC *i) { return DlgItmChildren(const_cast<DLGITMREC *>(i)); }
const MNUITMCHILDREN *childrenOf(const MNUITMREC *i) { return MnuItmChildren(const_cast<MNUITMREC *>(i)); }

template <class Item>
void freeItems(Item *item)
{
    while (item) {
        // Read before the item is freed, because the loop needs it after the block is gone.
        Item *next = item->next;
        freeFields(resdesc::CommonFields(*item).fields, item);
        // ClassPart reads the item to find the descriptions, so it has to run before MemFree.
        // Freeing the common fields first does not disturb it, as numbers such as the class stay
        // in place.
        const resdesc::ItemPart part = resdesc::ClassPart(*item);
        freeFields(part.fields, item);
        freeFields(part.source, item);
        // Siblings are handled by the loop and children by recursion, so the stack depth follows
        // the nesting of items and not their number.
        if (part.children)
            freeItems(childrenOf(item)->firstChild);
        // Only menu items have this member; constexpr keeps the statement from being compiled for
        // dialog items. It is freed by hand, apart from the described fields.
        if constexpr (std::is_same_v<Item, MNUITMREC>)
            freeText(item->accelText);
        MemFree(item);
        item = next;
    }
}

// ==== Comparison =========================================================================

// Fields of the parts that only live records use; loaded and copied parts hold 0.
struct LiveOnly {
    const resdesc::Desc *desc;
    // Byte offset of the field in the record, for use with resdesc::Get.
    std::size_t member;
    const char *name;
};
// described() reads these fields as std::uint32_t through their offsets, so a change of size has
// to stop the build and not read neighbouring bytes.
static_assert(sizeof(HELPIDREC::sysinfo) == 4 && sizeof(BITMAPIDREC::slot) == 4 && sizeof(ICONREC::spare) == 4 &&
              sizeof(CURSORREC::spare) == 4);
const LiveOnly kLiveOnly[] = {{&resdesc::kHelp, offsetof(HELPIDREC, sysinfo), "sysinfo"},
                              {&resdesc::kBitmap, offsetof(BITMAPIDREC, slot), "slot"},
                              {&resdesc::kIcon, offsetof(ICONREC, spare), "spare"},
                              {&resdesc::kCursor, offsetof(CURSORREC, spare), "spare"}};

// Walks two records side by side and keeps the first difference as "path: why"; an empty text
// means that they are equal. The walk functions test failed() where going on would be wasteful or
// would read data of the wrong shape. An object serves one comparison, since the stored difference
// is not reset.
class Diff {
public:
    explicit Diff(FixtureCompare how) : how_(how) {}
    std::string result() const { return where_; }
    bool failed() const { return !where_.empty(); }

    void fail(const std::string &path, const std::string &why)
    {
        // Later differences are dropped, so the order of the comparisons decides which one a test
        // reports.
        if (where_.empty())
            where_ = path + ": " + why;
    }

    // Both values share one type T, which may be an enumeration; for the message they are
    // converted to long long.
    template <class T>
    void num(const std::string &path, T a, T b)
    {
        if (a != b)
            fail(path, std::to_string(static_cast<long long>(a)) + " vs " + std::to_string(static_cast<long long>(b)));
    }

    void text(const std::string &path, const char *a, const char *b)
    {
        // Two nulls are equal, but a null and an empty text are not: that gives "null vs ''".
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
        // Stops at the shorter list. With 2 and 3 texts the count has been reported already, and
        // the third text is not read on either side.
        for (MemIndex i = 0; i < MemListCount(a) && i < MemListCount(b); ++i)
            text(at(path, i), a[i], b[i]);
    }

    // True when both are set and their contents are to be compared.
    template <class T>
    bool owned(const std::string &path, const T *a, const T *b)
    {
        // Also false after an earlier difference, so a caller that tests this result stops
        // descending as soon as something was found.
        if (failed())
            return false;
        if (!a || !b) {
            // Two nulls give false without a difference: they are equal and there is nothing to
            // descend into.
            if (a != b)
                fail(path, a ? "set vs null" : "null vs set");
            return false;
        }
        // With distinct set, one block used by both records counts as a difference even though its
        // contents are trivially the same.
        if (how_.distinct && a == b) {
            fail(path, "shared");
            return false;
        }
        return true;
    }

    // A link that only refers: compared by presence.
    void link(const std::string &path, const void *a, const void *b)
    {
        // The addresses of two equal trees differ, so they cannot be compared. Following the
        // pointer would not do either: parent and prev lead back to records already visited, and
        // the walk would not end.
        if ((a == nullptr) != (b == nullptr))
            fail(path, a ? "set vs null" : "null vs set");
    }

    // The described fields of two records, each under path.name.
    void fields(const std::string &path, std::span<const resdesc::Field> fs, const void *a, const void *b)
    {
        using resdesc::Kind;
        for (const resdesc::Field &f : fs) {
            if (failed())
                return;
            const std::string p = at(path, f.name);
            switch (f.kind) {
            case Kind::Text: text(p, Get<const char *>(a, f.member), Get<const char *>(b, f.member)); break;
            case Kind::I16: num(p, Get<std::int16_t>(a, f.member), Get<std::int16_t>(b, f.member)); break;
            case Kind::I32: num(p, Get<std::int32_t>(a, f.member), Get<std::int32_t>(b, f.member)); break;
            // A block of its own goes through record(), which checks for null and sharing. An
            // inline structure goes straight to described(), as it has no pointer that could be
            // null.
            case Kind::Rec:
            case Kind::InlinePtr:
            case Kind::InlineOpt: record(p, *f.sub, Get<const void *>(a, f.member), Get<const void *>(b, f.member)); break;
            case Kind::Inline: described(p, *f.sub, At(a, f.member), At(b, f.member)); break;
            case Kind::TextList: texts(p, Get<const String *>(a, f.member), Get<const String *>(b, f.member)); break;
            case Kind::ExprList:
                expression(p, Get<const EXPRREC *>(a, f.member), Get<const EXPRREC *>(b, f.member));
                break;
            case Kind::Var: variable(p, Get<const VARREC *>(a, f.member), Get<const VARREC *>(b, f.member)); break;
            case Kind::Target:
                target(p, Get<const TARGETOBJECTREC *>(a, f.member), Get<const TARGETOBJECTREC *>(b, f.member));
                break;
            case Kind::Handlers:
                actionOns(p, Get<const ACTONREC *>(a, f.member), Get<const ACTONREC *>(b, f.member));
                break;
            }
        }
    }

    void described(const std::string &path, const resdesc::Desc &d, const void *a, const void *b)
    {
        fields(path, d.fields, a, b);
        // The description is matched by its address, so d must be the resdesc object itself and
        // not a copy of it. Most descriptions match no entry and add nothing.
        for (const LiveOnly &l : kLiveOnly)
            if (l.desc == &d)
                num(at(path, l.name), Get<std::uint32_t>(a, l.member), Get<std::uint32_t>(b, l.member));
    }

    void record(const std::string &path, const resdesc::Desc &d, const void *a, const void *b)
    {
        if (owned(path, a, b))
            described(path, d, a, b);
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
        // objectId and objectIds are both compared whichever one is in use, so a target that moved
        // from one form to the other is noticed.
        targetId(at(path, "objectId"), a->objectId, b->objectId);
        const std::string ids = at(path, "objectIds");
        // If the two lists are both null, as with a single object, this is false and the
        // comparison simply goes on with the subclass.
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
            // Type and flags must agree before the union is read: ExprOwnsText is asked about the
            // left entry only, and a number on the right would otherwise be taken for a text
            // pointer.
            if (failed())
                return;
            // Floats are compared as numbers, and equal ones skip the integer comparison. 0.0f and
            // -0.0f are therefore equal, although their bits differ.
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

    void variable(const std::string &path, const VARREC *a, const VARREC *b)
    {
        if (!owned(path, a, b))
            return;
        fields(path, resdesc::kVar.fields, a, b);
        // The parts are chosen by the left record's vtype, so they are compared only while the
        // common fields agree. A kind without a description ends here.
        if (const resdesc::Desc *parts = resdesc::VarParts(a->vtype); parts && !failed())
            fields(path, parts->fields, a, b);
    }

    void action(const std::string &path, const ACTREC *a, const ACTREC *b)
    {
        fields(path, resdesc::kAction.fields, a, b);
        if (failed())
            return;
        // Which arguments exist is taken from the left action's type, hence the return above when
        // the common fields differ.
        fields(path, resdesc::ActionArgs(a->type), a, b);
        // The procedure address is compared by presence alone, as it is a value of the running
        // program; the procedure's name takes part as a text.
        if (a->type == ActTcallc)
            link(at(path, "u.callC.procAddr"), reinterpret_cast<const void *>(a->u.callC.procAddr),
                 reinterpret_cast<const void *>(b->u.callC.procAddr));
    }

    // Chains are compared element by element; a different length is a difference.
    template <class Rec, class Each>
    void chain(const std::string &path, const Rec *a, const Rec *b, Rec *Rec::*next, Each each)
    {
        // next is a pointer to member, so one loop serves actions, handlers and both kinds of
        // items. With three elements on the left and two on the right it reports "path[2]: extra
        // element on the left".
        int i = 0;
        for (; a && b && !failed(); a = a->*next, b = b->*next, ++i) {
            if (how_.distinct && a == b) {
                fail(at(path, i), "shared");
                return;
            }
            each(at(path, i), a, b);
        }
        // i stands at the first position that has no partner. After a difference inside an element
        // the two pointers may still be set, so failed() is tested first.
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
            fields(p, resdesc::kHandler.fields, x, y);
            // The action chain is not reached through the handler's description, so it is walked
            // here, just as FixtureFree for handlers releases it by hand.
            actions(at(p, "actions"), x->actions, y->actions);
        });
    }

    // The fields that only templates or live items hold, then the described ones.
    void itemLinks(const std::string &path, const DLGITMREC *a, const DLGITMREC *b)
    {
        link(at(path, "dialog"), a->dialog, b->dialog);
    }
    // The overload for menu items also compares accelText by content, a text that dialog items do
    // not have.
    void itemLinks(const std::string &path, const MNUITMREC *a, const MNUITMREC *b)
    {
        link(at(path, "menu"), a->menu, b->menu);
        text(at(path, "accelText"), a->accelText, b->accelText);
    }

    // Compares one item and, through items(), its whole subtree. Links to neighbours and owners
    // are checked for presence only; whether they point to the right item is the task of
    // FixtureCheckLinks.
    template <class Item>
    void item(const std::string &path, const Item *a, const Item *b)
    {
        num(at(path, "sysClass"), a->sysClass, b->sysClass);
        link(at(path, "prev"), a->prev, b->prev);
        link(at(path, "parent"), a->parent, b->parent);
        link(at(path, "owner"), a->owner, b->owner);
        itemLinks(path, a, b);
        num(at(path, "system"), a->system, b->system);
        num(at(path, "handle"), a->handle, b->handle);
        fields(path, resdesc::CommonFields(*a).fields, a, b);
        if (failed())
            return;
        // The class part is looked up from the left item alone and then applied to both, so the
        // common fields have to agree first.
        const resdesc::ItemPart part = resdesc::ClassPart(*a);
        fields(path, part.fields, a, b);
        fields(path, part.source, a, b);
        if (part.children) {
            link(at(path, "children.lastChild"), childrenOf(a)->lastChild, childrenOf(b)->lastChild);
            items(at(path, "children.firstChild"), childrenOf(a)->firstChild, childrenOf(b)->firstChild);
        }
    }

    template <class Item>
    void items(const std::string &path, const Item *a, const Item *b)
    {
        chain(path, a, b, &Item::next, [&](const std::string &p, const Item *x, const Item *y) { item(p, x, y); });
    }

private:
    FixtureCompare how_;
    // Empty as long as no difference was found; failed() is derived from this and needs no flag of
    // its own.
    std::string where_;
};

// ---- Link checks ----------------------------------------------------------------------

// The links of a chain of items and of the chains below it. last is the chain's last item
// where the record keeps it (menus, live dialogs) and null where it does not.
template <class Item>
std::string checkItemLinks(const std::string &path, const Item *first, const std::type_identity_t<Item> *parent,
                           const Item *last, bool keepsLast)
{
    // Returns the path of the first wrong link, or an empty text when the chain is consistent.
    // Here the addresses themselves are compared within one tree, which Diff cannot do between
    // two.
    const SystemClass sysClass = std::is_same_v<Item, MNUITMREC> ? SysClassTmenuitem : SysClassTdialogitem;
    const Item *prev = nullptr;
    int i = 0;
    // After the loop prev is the last item of the chain, or null when the chain is empty; the
    // check of last depends on that.
    for (const Item *item = first; item; prev = item, item = item->next, ++i) {
        const std::string p = at(path, i);
        if (item->prev != prev)
            return p + ".prev";
        if (item->parent != parent)
            return p + ".parent";
        if (item->sysClass != sysClass)
            return p + ".sysClass";
        if (const auto *kids = childrenOf(item)) {
            // The current item is the expected parent of its children, and keepsLast holds for the
            // nested chains as for the top one.
            std::string inner = checkItemLinks(p + ".children", kids->firstChild, item, kids->lastChild, keepsLast);
            if (!inner.empty())
                return inner;
        }
    }
    // Where the last item is kept it must be the one the walk ended on, which for an empty chain
    // is null. Where it is not kept it must be null even if there are items.
    if (keepsLast ? last != prev : last != nullptr)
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
    // The window gets the full handler chain and so an action of each type; the dialog and the
    // menu get the short one.
    w->actionOns = makeActionOns(at(p, "actionOns"), true);
    w->help = makeHelp(at(p, "help"));
    w->bitmap = record<BITMAPIDREC>();
    *w->bitmap = bitmapId(at(p, "bitmap"), true);
    w->icon = record<ICONREC>();
    *w->icon = {text(at(p, "icon.name")), IconTdefault, 0};
    w->cursor = makeCursor(at(p, "cursor"));
    // The group and the resource names are fixed and not paths: the three fixtures share the
    // group, and the menu and dialog names here are the resource names of FixtureMenu and
    // FixtureDialog, so the window refers to records that a test can build beside it.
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
    // lastItem stays null, as in a template. FixtureCheckLinks accepts this with liveRecord false
    // and refuses it with true.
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
    // The builder sets lastItem through its second argument, because FixtureCheckLinks requires it
    // for menus.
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

// Returns one unchained action, or null for a value that is not in the action table. The path
// starts with the number of the type, so type 20 gives texts such as "act20.u.pRec.timer".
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
    // The texts are released while the list still exists, since ExprOwnsText and the pointers are
    // read from its entries.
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
    // objectIds is null for targets with fewer than two objects, so this loop and the MemListFree
    // after it are also run on a null list.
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
    freeFields(resdesc::kVar.fields, v);
    // Uses vtype after the common fields were freed but before the block is; a number stays
    // readable until then.
    if (const resdesc::Desc *parts = resdesc::VarParts(v->vtype))
        freeFields(parts->fields, v);
    MemFree(v);
}

void FixtureFree(ACTREC *a)
{
    // Frees this action and the ones after it. Pass the head of a chain: a preceding action would
    // keep a pointer to freed memory.
    while (a) {
        ACTREC *next = a->next;
        freeFields(resdesc::kAction.fields, a);
        freeFields(resdesc::ActionArgs(a->type), a);
        MemFree(a);
        a = next;
    }
}

void FixtureFree(ACTONREC *h)
{
    while (h) {
        ACTONREC *next = h->next;
        freeFields(resdesc::kHandler.fields, h);
        // The actions are released through their own chain function, after the described fields
        // and before the handler that points to them.
        FixtureFree(h->actions);
        MemFree(h);
        h = next;
    }
}

void FixtureFree(DLGREC *d)
{
    if (!d)
        return;
    freeFields(resdesc::kDialog.fields, d);
    freeItems(d->firstItem);
    // group is released apart from the description, and the comparison treats it separately in the
    // same way.
    freeText(d->group);
    MemFree(d);
}

void FixtureFree(MNUREC *m)
{
    if (!m)
        return;
    freeFields(resdesc::kMenu.fields, m);
    freeItems(m->firstItem);
    freeText(m->group);
    MemFree(m);
}

void FixtureFree(WNDREC *w)
{
    if (!w)
        return;
    freeFields(resdesc::kWindow.fields, w);
    // name, objects and args are left null by FixtureWindow; they are released here for windows
    // that have them. The objects list is freed without its entries, the args list together with
    // its texts.
    freeText(w->name);
    MemListFree(w->objects);
    freeText(w->group);
    MemListFreeFree(w->args);
    MemFree(w);
}

// ==== Comparison =========================================================================

std::string FixtureDiff(const WNDREC *a, const WNDREC *b, FixtureCompare how)
{
    Diff d(how);
    const std::string p = "window";
    // Two null windows give an empty result, meaning equal; one null gives "window: set vs null"
    // or the reverse.
    if (!d.owned(p, a, b))
        return d.result();
    d.num(at(p, "sysClass"), a->sysClass, b->sysClass);
    d.text(at(p, "name"), a->name, b->name);
    // Just the number of objects is compared, not the objects.
    d.num(at(p, "objects.count"), MemListCount(a->objects), MemListCount(b->objects));
    d.num(at(p, "parent.window"), a->parent.window, b->parent.window);
    d.num(at(p, "parent.sysClass"), a->parent.sysClass, b->parent.sysClass);
    d.num(at(p, "parent.subClass"), a->parent.subClass, b->parent.subClass);
    d.num(at(p, "parent.object"), a->parent.object, b->parent.object);
    d.text(at(p, "group"), a->group, b->group);
    d.link(at(p, "callbacks"), a->callbacks, b->callbacks);
    d.num(at(p, "system"), a->system, b->system);
    d.texts(at(p, "args"), a->args, b->args);
    d.num(at(p, "handle"), a->handle, b->handle);
    d.fields(p, resdesc::kWindow.fields, a, b);
    return d.result();
}

namespace {

// Dialogs and menus: their items, then what only templates or live records hold, then the
// described fields.
template <class Top>
std::string diffContainer(const char *p, const resdesc::Desc &desc, const Top *a, const Top *b, FixtureCompare how)
{
    Diff d(how);
    if (!d.owned(p, a, b))
        return d.result();
    d.num(at(p, "sysClass"), a->sysClass, b->sysClass);
    // The items come before the container's own described fields, so when both differ the message
    // names the item.
    d.items(at(p, "firstItem"), a->firstItem, b->firstItem);
    d.link(at(p, "lastItem"), a->lastItem, b->lastItem);
    d.num(at(p, "system"), a->system, b->system);
    d.text(at(p, "group"), a->group, b->group);
    d.link(at(p, "owner"), a->owner, b->owner);
    d.num(at(p, "handle"), a->handle, b->handle);
    d.fields(p, desc.fields, a, b);
    return d.result();
}

// One part of a record with the comparison of its kind.
template <class Rec>
std::string diffPart(const char *p, void (Diff::*compare)(const std::string &, const Rec *, const Rec *), const Rec *a,
                     const Rec *b, FixtureCompare how)
{
    // The walk is passed as a member pointer, so the overloads below differ only in the path they
    // start with and the function they name.
    Diff d(how);
    (d.*compare)(p, a, b);
    return d.result();
}

}  // namespace

std::string FixtureDiff(const DLGREC *a, const DLGREC *b, FixtureCompare how)
{
    return diffContainer("dialog", resdesc::kDialog, a, b, how);
}

std::string FixtureDiff(const MNUREC *a, const MNUREC *b, FixtureCompare how)
{
    return diffContainer("menu", resdesc::kMenu, a, b, how);
}

std::string FixtureDiff(const ACTONREC *a, const ACTONREC *b, FixtureCompare how)
{
    // Compares the whole chain that starts at the given handler, so chains of different length are
    // unequal.
    return diffPart("actionOns", &Diff::actionOns, a, b, how);
}

std::string FixtureDiff(const ACTREC *a, const ACTREC *b, FixtureCompare how)
{
    // Takes chains too: actions linked behind a and b are part of the comparison. A single action
    // is a chain of one.
    return diffPart("actions", &Diff::actions, a, b, how);
}

std::string FixtureDiff(const VARREC *a, const VARREC *b, FixtureCompare how)
{
    return diffPart("variable", &Diff::variable, a, b, how);
}

std::string FixtureDiff(const TARGETOBJECTREC *a, const TARGETOBJECTREC *b, FixtureCompare how)
{
    return diffPart("target", &Diff::target, a, b, how);
}

std::string FixtureDiffExpression(const EXPRREC *a, const EXPRREC *b, FixtureCompare how)
{
    return diffPart("expression", &Diff::expression, a, b, how);
}

std::string FixtureCheckLinks(const DLGREC *dialog, bool liveRecord)
{
    // A null record yields a non-empty text, so a test that expects "" fails instead of passing
    // with nothing checked.
    if (!dialog)
        return "dialog";
    // liveRecord states whether lastItem and the lastChild members must be set; top-level items
    // are expected to have no parent.
    return checkItemLinks("dialog.items", dialog->firstItem, nullptr, dialog->lastItem, liveRecord);
}

std::string FixtureCheckLinks(const MNUREC *menu)
{
    if (!menu)
        return "menu";
    // Menus keep the last item at each level, so there is no flag to choose here.
    return checkItemLinks("menu.items", menu->firstItem, nullptr, menu->lastItem, true);
}
