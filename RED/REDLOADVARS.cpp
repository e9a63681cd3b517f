// REDLOADVARS.cpp: loading resource records into the editor's variables.
//
// Each loader writes one kind of record part (a value string, a flag set, a colour, a
// font, a help reference, a variable reference, a message target, an expression list)
// into the GUI variables that the editor's dialogs are bound to, named by the scheme of
// RED.h; the dialogs then refresh from the variables. REDSAVEVARS.cpp reads the same
// variables back.
//
// A dialog shows one record after another in the same variables, so a loader writes every
// variable that its saver reads, also where the part is absent: a value left from the
// record shown before would otherwise be saved into this one. The variable editor goes
// further and clears its row before loading, since each kind reads its own fields.
//
// No state; nothing is shown to the user.
#include <initializer_list>
#include <string>

#include "MEMPRO.h"
#include "RED.h"
#include "RED_LOC.h"
#include "VARPRO.h"

namespace {

bool present(const char *text) { return text && *text; }

const char *orEmpty(const char *text) { return text ? text : ""; }

// The first status that fails of a run of writes.
struct Writes {
    RtnStatus status = RtnOk;
    void operator+=(RtnStatus s)
    {
        if (s != RtnOk)
            status = s;
    }
};

// Flag words of the table rows: a 32-bit value compares as its bits.
ULONG asFlag(LONG value) { return static_cast<ULONG>(value); }

// ---- Targets ------------------------------------------------------------------------------

String copyOf(const std::string &text) { return MemStrDup(text.c_str()); }

// A handle as its row's name, or in decimal where the table has no row for it (a window or
// object handle of 1 or more); none for a handle that no text can show.
String handleText(const TypeTableEntry *table, HandleType handle, bool numbers)
{
    if (const char *name = DbgTypeName(table, handle))
        return MemStrDup(name);
    if (numbers && handle > 0)
        return copyOf(std::to_string(handle));
    return nullptr;
}

// One part of a target into its handle text or name. A string without the name bit is a
// handle given as text (the editor marks it REdTargetFhandleText; stored resources need not).
void splitPart(const TARGETIDREC &id, const TypeTableEntry *table, bool numbers, String *handle, String *name)
{
    if (id.status & TargetFhandle)
        *handle = handleText(table, id.handle, numbers);
    else if (id.status & TargetFname)
        *name = copyOf(REdDisplayTarget(id));
    else if (id.string)
        *handle = copyOf(REdDisplayTarget(id));
}

const TypeTableEntry *subClassTable(SystemClass sysClass)
{
    switch (sysClass) {
    case SysClassTmenuitem: return REdMnuItmClassTable;
    case SysClassTdialogitem: return REdDlgItmClassTable;
    default: return REdSubClassTable;
    }
}

// The default sub-class: none for objects without sub-classes.
const char *defaultSubClass()
{
    switch (REdActCurrentSysClass) {
    case SysClassTwindow:
    case SysClassTdialog:
    case SysClassTmenu:
    case SysClassTpopup: return "[None]";
    default: return "[All]";
    }
}

void appendName(String **list, const std::string &name)
{
    if (!*list)
        *list = static_cast<String *>(MemListMalloc(DataTstring, 4, 0));
    String copy = copyOf(name);
    MemListInsert(list, MemListMaxEntries, &copy);
}

// ---- The variable editor --------------------------------------------------------------------

// Frees the variable editor's variables of one row, so that a kind's fields never show
// what another reference left there.
void clearVariableRow(HandleType w, SHORT i)
{
#define X(role, base) VarFreeGuiVariable(REdVarName(base, '$', w, i).c_str());
    RED_VAR_EDITOR_TEXTS(X)
#undef X
#define X(role, base) VarFreeGuiVariable(REdVarName(base, '%', w, i).c_str());
    RED_VAR_EDITOR_NUMBERS(X)
#undef X
    std::string count = REdCountName(REdVUserArgsBase, w, i);
    LONG n = 0;
    if (redGetLong(count, &n))
        for (LONG k = 0; k < n && k <= VarGuiLastIndex; k++)
            VarFreeGuiVariable(REdVarName(REdVUserArgsBase, '$', w, i, static_cast<SHORT>(k)).c_str());
    VarFreeGuiVariable(count.c_str());
}

// ", text" for each non-empty stored text.
void appendFields(std::string *summary, std::initializer_list<const char *> fields)
{
    for (const char *field : fields)
        if (present(field))
            *summary += std::string(", ") + field;
}

// The property's category and row name by its code.
struct PropCategory {
    SHORT low, high;
    const char *name;
    const TypeTableEntry *table;
};
constexpr PropCategory PropCategories[] = {
    {1, 100, "Object", REdObjPropTable},
    {101, 200, "Action", REdActionPropTable},
    {201, 300, "System", REdSystemPropTable},
    {301, 400, "TOLMO", REdTolmoPropTable},
};

}  // namespace

// ==== Scalars ===============================================================================

RtnStatus REdLoadString(const char *base, HandleType w, SHORT i, const char *value)
{
    return redPutText(REdVarName(base, '$', w, i), REdDisplayValue(value));
}

RtnStatus REdLoadGuiVarName(const char *base, HandleType w, SHORT i, const char *value)
{
    const char *name = !value ? "" : *value == REdLiteralMarker ? value + 1 : value;
    return redPutText(REdVarName(base, '$', w, i), name);
}

RtnStatus REdLoadShort(const char *base, HandleType w, SHORT i, SHORT value)
{
    return redPutLong(REdVarName(base, '%', w, i), value);
}

RtnStatus REdLoadTypeTableEntry(const char *base, HandleType w, SHORT i, SHORT value, const TypeTableEntry *table)
{
    MemIndex row = DbgTypeRow(table, value);
    if (row < 0)
        return RtnError;
    return redPutLong(REdVarName(base, '%', w, i), row);
}

RtnStatus REdLoadLTypeTableEntry(const char *base, HandleType w, SHORT i, LONG value, const FlagTableEntry *table)
{
    MemIndex row = DbgFlagRow(table, asFlag(value));
    if (row < 0)
        return RtnError;
    return redPutLong(REdVarName(base, '%', w, i), row);
}

RtnStatus REdLoadTypeTableName(const char *base, HandleType w, SHORT i, SHORT value, const TypeTableEntry *table)
{
    const char *name = DbgTypeName(table, value);
    if (!name)
        return RtnError;
    return redPutText(REdVarName(base, '$', w, i), name);
}

RtnStatus REdLoadLTypeTableName(const char *base, HandleType w, SHORT i, LONG value, const FlagTableEntry *table)
{
    const char *name = DbgFlagName(table, asFlag(value));
    if (!name)
        return RtnError;
    return redPutText(REdVarName(base, '$', w, i), name);
}

// ==== Flags and lists =========================================================================

RtnStatus REdLoadFlags(const char *base, HandleType w, ULONG flags, const FlagTableEntry *table)
{
    Writes writes;
    MemIndex rows = DbgTableRows(table);
    for (MemIndex r = 0; r < rows; r++)
        writes += redPutLong(REdVarName(base, '%', w, r), (flags & table[r].flag) != 0 ? 1 : 0);
    return writes.status;
}

RtnStatus REdLoadArgs(const char *base, HandleType w, SHORT i, const String *list)
{
    Writes writes;
    MemIndex n = MemListCount(list);
    for (MemIndex k = 0; k < n; k++)
        writes += redPutText(REdVarName(base, '$', w, i, k), REdDisplayValue(list[k]));
    writes += redPutLong(REdCountName(base, w, i), n);
    return writes.status;
}

RtnStatus REdLoadGuiVarNames(const char *base, HandleType w, const String *list)
{
    Writes writes;
    MemIndex n = MemListCount(list);
    for (MemIndex k = 0; k < n; k++)
        writes += REdLoadGuiVarName(base, w, k, list[k]);
    writes += redPutLong(REdCountName(base, w), n);
    return writes.status;
}

// ==== Help, icon, pointer =======================================================================

RtnStatus REdLoadHelp(HandleType w, const HELPIDREC *help)
{
    Writes writes;
    std::string id, file;
    if (help) {
        // Without a panel name the type shows as its row, "[None]" for none, so that the
        // help of the record shown before is never kept.
        id = present(help->name) ? REdDisplayValue(help->name) : orEmpty(DbgTypeName(REdHelpTable, help->type));
        file = REdDisplayValue(help->file);
    }
    writes += redPutText(REdVarName(REdHelpIdBase, '$', w), id);
    writes += redPutText(REdVarName(REdHelpFileBase, '$', w), file);
    return writes.status;
}

RtnStatus REdLoadIcon(HandleType w, const ICONREC *icon)
{
    std::string text;
    if (icon)
        text = present(icon->name) ? REdDisplayValue(icon->name) : orEmpty(DbgTypeName(REdIconTable, icon->type));
    return redPutText(REdVarName(REdIconBase, '$', w), text);
}

RtnStatus REdLoadCursor(HandleType w, const CURSORREC *cursor)
{
    std::string text;
    if (cursor)
        text = present(cursor->name) ? REdDisplayValue(cursor->name)
                                     : orEmpty(DbgFlagName(REdCursorTable, asFlag(cursor->type)));
    return redPutText(REdVarName(REdCursorBase, '$', w), text);
}

// ==== Colour, bitmap, font ========================================================================

RtnStatus REdLoadColor(const char *base, HandleType w, const COLORREC *color)
{
    std::string b = base ? base : "";
    auto name = [&](const char *part, char kind) { return REdVarName((b + part).c_str(), kind, w); };
    Writes writes;
    // Every path writes all three components, so that clearing the whole colour or
    // unticking "default" never saves the components the previous record left.
    static constexpr const char *ComponentParts[] = {"Red", "Green", "Blue"};
    auto clearComponents = [&] {
        for (const char *part : ComponentParts)
            writes += redPutText(name(part, '$'), "");
    };
    if (!color) {
        writes += redPutLong(name("Flag", '%'), 1);
        writes += redPutText(name("Color", '$'), "");
        clearComponents();
        return writes.status;
    }
    writes += redPutLong(name("Flag", '%'), 0);
    if (present(color->color)) {
        writes += redPutText(name("Color", '$'), REdDisplayValue(color->color));
        clearComponents();
        return writes.status;
    }
    // A special value such as ColorTdefault has no components: it shows as its row.
    bool components = present(color->red) || present(color->green) || present(color->blue);
    const char *special = color->rgb < 0 && !components ? DbgFlagName(itmColorTable, asFlag(color->rgb)) : nullptr;
    writes += redPutText(name("Color", '$'), orEmpty(special));
    if (special) {
        clearComponents();
        return writes.status;
    }
    struct Component {
        const char *part;
        const char *reference;
        int shift;
    };
    const Component parts[] = {{"Red", color->red, 16}, {"Green", color->green, 8}, {"Blue", color->blue, 0}};
    for (const Component &c : parts) {
        std::string text = present(c.reference) ? REdDisplayValue(c.reference)
                                                : std::to_string((static_cast<ULONG>(color->rgb) >> c.shift) & 0xFF);
        writes += redPutText(name(c.part, '$'), text);
    }
    return writes.status;
}

RtnStatus REdLoadBitmap(const char *base, HandleType w, const BITMAPIDREC *bitmap)
{
    std::string text;
    if (bitmap && present(bitmap->value)) {
        text = REdDisplayValue(bitmap->value);
    } else if (bitmap && present(bitmap->name)) {
        // A file name that reads as a reference is quoted, so that it saves as a name again.
        text = REdCheckIfGuiVar(bitmap->name) ? std::string(1, REdLiteralMarker) + bitmap->name + REdLiteralMarker
                                              : bitmap->name;
    }
    return redPutText(REdVarName(base, '$', w), text);
}

RtnStatus REdLoadFont(HandleType w, const FONTREC *font)
{
    Writes writes;
    const std::string face = REdVarName(REdFontFaceBase, '%', w);
    const std::string faceName = REdVarName(REdFontFaceBase, '$', w);
    const std::string size = REdVarName(REdFontSizeBase, '%', w);
    const std::string points = REdVarName(REdFontSizeBase, '$', w);
    const MemIndex systemRow = DbgTypeRow(fontFaceTable, FontFaceTsystem);
    if (!font) {
        writes += redPutLong(face, systemRow);
        writes += redPutText(faceName, "");
        writes += REdLoadFlags(REdFontStyleBase, w, 0, fontStyleTable);
        writes += redPutLong(size, DbgFlagRow(fontSizeTable, asFlag(FontSizeTsmall)));
        writes += redPutText(points, "");
        return writes.status;
    }
    if (present(font->face)) {
        writes += redPutLong(face, REdNamedFace);
        writes += redPutText(faceName, REdDisplayValue(font->face));
    } else {
        MemIndex row = DbgTypeRow(fontFaceTable, font->faceType);
        writes += redPutLong(face, row >= 0 ? row : systemRow);
        writes += redPutText(faceName, "");
    }
    writes += REdLoadFlags(REdFontStyleBase, w, font->style, fontStyleTable);
    // A size in points has no row: the list shows no choice and the text holds the points.
    MemIndex row = DbgFlagRow(fontSizeTable, asFlag(font->size));
    writes += redPutLong(size, row);
    writes += redPutText(points, row >= 0 ? std::string() : std::to_string(font->size));
    return writes.status;
}

// ==== Targets =====================================================================================

RtnStatus REdGetTargetObjects(const TARGETOBJECTREC *target, String *sysClassStr, String *subClassStr,
                              String *appHandleStr, String *appNameStr, String *wndHandleStr,
                              String *wndNameStr, String *objHandleStr, String **objNameStrs)
{
    if (!sysClassStr || !subClassStr || !appHandleStr || !appNameStr || !wndHandleStr || !wndNameStr ||
        !objHandleStr || !objNameStrs)
        return RtnError;
    *sysClassStr = *subClassStr = *appHandleStr = *appNameStr = nullptr;
    *wndHandleStr = *wndNameStr = *objHandleStr = nullptr;
    *objNameStrs = nullptr;
    if (!target) {
        *sysClassStr = MemStrDup("[Self]");
        *subClassStr = MemStrDup(defaultSubClass());
        *appHandleStr = MemStrDup("[Self]");
        *wndHandleStr = MemStrDup("[Self]");
        *objHandleStr = MemStrDup("[All]");
        return RtnOk;
    }
    splitPart(target->appId, REdAppHandleTable, false, appHandleStr, appNameStr);
    splitPart(target->windowId, REdWndHandleTable, true, wndHandleStr, wndNameStr);
    if (MemListCount(target->objectIds) > 0) {
        for (MemIndex k = 0; k < MemListCount(target->objectIds); k++)
            appendName(objNameStrs, REdDisplayTarget(target->objectIds[k]));
    } else {
        String name = nullptr;
        splitPart(target->objectId, REdObjHandleTable, true, objHandleStr, &name);
        if (name) {
            appendName(objNameStrs, name);
            MemFree(name);
        }
    }
    if (const char *name = DbgTypeName(REdSysClassTable, target->sysclass))
        *sysClassStr = MemStrDup(name);
    if (target->subclass.status & TargetFhandle) {
        if (const char *name = DbgTypeName(subClassTable(target->sysclass), target->subclass.handle))
            *subClassStr = MemStrDup(name);
    } else {
        *subClassStr = MemStrDup("[All]");
    }
    return RtnOk;
}

RtnStatus REdLoadPropertyObject(HandleType w, SHORT i, const TARGETOBJECTREC *target)
{
    String sysClass, subClass, appHandle, appName, wndHandle, wndName, objHandle;
    String *objNames;
    if (REdGetTargetObjects(target, &sysClass, &subClass, &appHandle, &appName, &wndHandle, &wndName, &objHandle,
                            &objNames) != RtnOk)
        return RtnError;
    auto name = [&](const char *base, char kind) { return REdVarName(base, kind, w, i); };
    Writes writes;
    writes += redPutText(name(redv::PropSysClass, '$'), sysClass);
    writes += redPutText(name(redv::PropSubClass, '$'), subClass);
    bool byName = present(wndName);
    writes += redPutLong(name(redv::PropWndFlag, '%'), byName ? 1 : 0);
    writes += redPutText(name(redv::PropWndId, '$'), byName ? wndName : wndHandle);
    bool objectNamed = MemListCount(objNames) > 0;
    writes += redPutLong(name(redv::PropObjFlag, '%'), objectNamed ? 1 : 0);
    writes += redPutText(name(redv::PropObjId, '$'), objectNamed ? objNames[0] : objHandle);
    for (String text : {sysClass, subClass, appHandle, appName, wndHandle, wndName, objHandle})
        MemFree(text);
    MemListFreeFree(objNames);
    return writes.status;
}

// ==== Variable references =========================================================================

RtnStatus REdLoadVariable(HandleType w, SHORT i, const VARREC *variable)
{
    clearVariableRow(w, i);
    Writes writes;
    writes += REdLoadPropertyObject(w, i, nullptr);
    auto text = [&](const char *base) { return REdVarName(base, '$', w, i); };
    auto put = [&](const char *base, const char *value) { writes += redPutText(text(base), REdDisplayValue(value)); };

    MemIndex row = variable ? DbgTypeRow(REdVarKindTable, variable->vtype) : -1;
    if (row < 0) {
        writes += redPutText(text(redv::Summary), "");
        writes += redPutText(text(redv::Kind), DbgTypeName(REdVarKindTable, VarTgui));
        writes += redPutLong(REdVarName(redv::KindRow, '%', w, i), DbgTypeRow(REdVarKindTable, VarTgui));
        return writes.status;
    }
    writes += redPutLong(REdVarName(redv::KindRow, '%', w, i), row);
    writes += redPutText(text(redv::Kind), REdVarKindTable[row].name);
    put(redv::Default, variable->defval);

    std::string summary;
    switch (variable->vtype) {
    case VarTgui: {
        const GUIVARREC *lo = variable->u.gui.varLo, *hi = variable->u.gui.varHi;
        if (lo) {
            writes += REdLoadGuiVarName(redv::Name, w, i, lo->varName);
            put(redv::Index, lo->index);
            summary = std::string("GUI: ") + orEmpty(lo->varName) + ", " + orEmpty(lo->index);
        }
        if (hi) {
            put(redv::IndexHi, hi->index);
            if (!summary.empty() && hi->index)
                summary += std::string(", ") + hi->index;
        }
        break;
    }
    case VarTdb: {
        const DBVARREC *lo = variable->u.db.varLo, *hi = variable->u.db.varHi;
        if (lo) {
            put(redv::DbName, lo->dbname);
            put(redv::RecType, lo->rectype);
            put(redv::RecName, lo->recname);
            put(redv::FieldName, lo->field);
            put(redv::Index, lo->index);
            summary = std::string("DB: ") + orEmpty(lo->dbname);
            appendFields(&summary, {lo->rectype, lo->recname, lo->field, lo->index});
            if (hi)
                appendFields(&summary, {hi->dbname, hi->rectype, hi->recname, hi->field, hi->index});
        }
        if (hi) {
            put(redv::DbNameHi, hi->dbname);
            put(redv::RecTypeHi, hi->rectype);
            put(redv::RecNameHi, hi->recname);
            put(redv::FieldNameHi, hi->field);
            put(redv::IndexHi, hi->index);
        }
        break;
    }
    case VarTc: {
        const CVARREC *lo = variable->u.c.varLo, *hi = variable->u.c.varHi;
        if (lo) {
            put(redv::Name, lo->varName);
            put(redv::Index, lo->index);
            summary = std::string("C: ") + orEmpty(lo->varName) + ", " + orEmpty(lo->index);
        }
        put(redv::IndexHi, hi ? hi->index : nullptr);
        if (!summary.empty() && hi && hi->index)
            summary += std::string(", ") + hi->index;
        break;
    }
    case VarTproperty: {
        const PROPVARREC *lo = variable->u.prop.varLo, *hi = variable->u.prop.varHi;
        if (lo) {
            writes += REdLoadPropertyObject(w, i, lo->object);
            // The code is what runs when both are given (the name only counts without
            // one), so the code is shown.
            const PropCategory *category = nullptr;
            for (const PropCategory &c : PropCategories)
                if (lo->proptype >= c.low && lo->proptype <= c.high)
                    category = &c;
            if (category || !present(lo->propname)) {
                writes += redPutText(text(redv::PropType), category ? category->name : "");
                const char *property = category ? DbgTypeName(category->table, lo->proptype) : nullptr;
                writes += redPutText(text(redv::Property), orEmpty(property));
            } else {
                put(redv::Property, lo->propname);
                // A named property of another object keeps its target.
                if (lo->object)
                    writes += redPutText(text(redv::PropType), "Object");
            }
            put(redv::Index, lo->index);
            String shown = REdSaveString(redv::Property, w, i);
            summary = std::string("Prop: ") + orEmpty(shown);
            MemFree(shown);
        }
        if (hi)
            put(redv::IndexHi, hi->index);
        break;
    }
    case VarTprofile:
        if (const PROFILEVARREC *p = variable->u.profile.var) {
            put(redv::FileName, p->filename);
            put(redv::Appl, p->appname);
            put(redv::Key, p->key);
            summary = std::string("Profile: ") + orEmpty(p->filename);
            appendFields(&summary, {p->appname, p->key});
        }
        break;
    case VarTuser:
        if (const USERVARREC *u = variable->u.user.var) {
            put(redv::UserType, u->vartype);
            writes += REdLoadArgs(REdVUserArgsBase, w, i, u->args);
            // A kind stored as the literal ORACLE shows its own row of the user kinds.
            if (present(u->vartype))
                for (MemIndex r = 0; r < DbgTableRows(REdVarKindTable); r++)
                    if (REdVarKindTable[r].type == VarTuser && std::string_view(REdVarKindTable[r].name) == u->vartype + 1) {
                        writes += redPutText(text(redv::Kind), REdVarKindTable[r].name);
                        break;
                    }
            summary = std::string("User Defined: ") + orEmpty(u->vartype);
            MemIndex n = MemListCount(u->args);
            for (MemIndex k = 0; k < n && k < 2; k++)
                summary += std::string(",") + orEmpty(u->args[k]);
            if (n > 2)
                summary += ",...";
        }
        break;
    case VarTdde:
        if (const DDEVARREC *d = variable->u.dde.var) {
            put(redv::Appl, d->appname);
            put(redv::Topic, d->topic);
            put(redv::Item, d->item);
            summary = std::string("DDE: ") + orEmpty(d->appname);
            appendFields(&summary, {d->topic, d->item});
        }
        break;
    }
    writes += redPutText(text(redv::Summary), summary);
    return writes.status;
}

// ==== Expressions =================================================================================

RtnStatus REdLoadExprList(const char *base, HandleType w, SHORT i, const EXPRREC *list)
{
    Writes writes;
    MemIndex count = MemListCount(list);
    SHORT sections = 0;
    for (MemIndex h = 0; h < count && list[h].type == ExprTheader && list[h].value.ival > 0;) {
        LONG last = h + static_cast<LONG>(list[h].value.ival);
        if (last >= count)
            break;  // a damaged list: show what is whole
        std::string shown;
        REdDcpExpr(list, static_cast<MemIndex>(last), h, &shown);
        if (shown.size() >= 2 && shown.front() == '(' && shown.back() == ')')
            shown = shown.substr(1, shown.size() - 2);
        std::size_t first = shown.find_first_not_of(' '), end = shown.find_last_not_of(' ');
        shown = first == std::string::npos ? std::string() : shown.substr(first, end - first + 1);
        writes += redPutText(REdVarName(base, '$', w, i, sections), shown);
        sections++;
        h = static_cast<MemIndex>(last + 1);
    }
    writes += redPutLong(REdCountName(base, w, i), sections);
    return writes.status;
}
