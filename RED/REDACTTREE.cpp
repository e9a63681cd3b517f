// REDACTTREE.cpp: the action editor's tree: the working copy of an object's event
// handlers, its text lines, the line operations, the clipboard and the save back.
//
// The tree is shown as numbered lines: per handler its line, one line per section of its
// condition, then per action the action's line and one line per section of the action's
// condition. Every C function finds its line again by walking the tree; no pointer into
// the working copy outlives a call.

#include <algorithm>
#include <functional>
#include <utility>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "REDACT.h"
#include "RES_PRO.h"
#include "TOLMOTBL.h"
#include "VARPRO.h"
#include "WNDPRO.h"

// The session owns this list. REdSetActionTreeInfo replaces it with a copy of the object's
// handlers and REdFreeActVars frees it. Null means an empty tree, which insertHandlerAt treats as
// a case of its own.
ACTONREC *REdActCurrentActOnHeadPtr = nullptr;
// The address of the object's own handler field, borrowed and not owned. It is kept so that
// REdSaveActionTree can replace the list behind it; null means there is nowhere to save.
ACTONREC **REdActOrigActOnHeadPtr = nullptr;
SHORT REdActCurrentSubClass = 0;
// One action under edit, owned here and held without conditions when it is loaded from the tree.
// Inserting and replacing work on copies of it, so it stays usable for the next insert.
ACTREC *REdActBufferPtr = nullptr;
SHORT REdActStatus = 0;
SHORT REdActCurrentSelectedType = 0;
String REdActObjectName = nullptr;
// The type tells which union member holds the owned copy. The clipboard outlives REdFreeActVars,
// so a line copied from one object can be pasted into the next one opened.
REDACTCLIP REdActClipBoard = {REdClipEmpty, {nullptr}};
String *REdActLineList = nullptr;

namespace {

constexpr const char *LineListVar = "_REdActActionList";
constexpr const char *TypeListVar = "_REdActActTypeList";
constexpr const char *WndHandleListVar = "_REdActWndHandleList";
constexpr const char *CalcListVar = "_REdCalcList";

// The action type names without "ActT", in table order; the window-handle texts.
const char **typeNames = nullptr;
const char *const wndHandleTexts[] = {"^WndHandle%", "^ParentWndHandle%", "^BaseWndHandle%"};

// The line functions return the address of this one shared variable, so a caller must read the
// value before the next call overwrites it.
void *status(SHORT value)
{
    REdActStatus = value;
    return &REdActStatus;
}

void setGuiText(const char *name, const std::string &value)
{
    const char *text = value.c_str();
    VarModifyGuiVariable(name, nullptr, DataTstring, &text);
}

// The retrieved string belongs to this function and is freed here. A failed retrieval and a null
// value both come back as empty text, so callers cannot tell them from an empty variable.
std::string guiText(const char *name)
{
    String value = nullptr;
    std::string text;
    if (VarRetrieveGuiVariable(name, nullptr, DataTstring, &value, 0) == RtnOk && value)
        text = value;
    MemFree(value);
    return text;
}

// Releases what the record holds, then the record itself. The record must already be out of its
// chain; REdDeleteActionLine also clears its next link first.
void freeHandler(ACTONREC *h)
{
    ResDestroyActionOn(h);
    MemFree(h);
}

void freeAction(ACTREC *a)
{
    ResDestroyAction(a);
    MemFree(a);
}

// ---- Sections of an expression list -------------------------------------------------------

// Entries [header, header + count] of a section.
MemIndex sectionEnd(const EXPRREC *list, MemIndex header) { return header + list[header].value.ival; }

// Both ends are included, and a first above last frees nothing. REdExprInsertSection relies on
// that when no entries follow the moved section.
void freeEntryTexts(EXPRREC *list, MemIndex first, MemIndex last)
{
    for (MemIndex i = first; i <= last; ++i)
        if (ExprOwnsText(list[i]))
            MemFree(list[i].value.sval);
}

// Removes section k; a list left with its end entry only is freed.
}  // namespace

// Takes the address of the list pointer because removing the last section frees the list and sets
// the pointer to null, which stands for "no condition". An index out of range changes nothing.
void REdExprRemoveSection(EXPRREC **list, int k)
{
    std::vector<MemIndex> headers = REdExprSections(*list);
    if (k < 0 || k >= static_cast<int>(headers.size()))
        return;
    MemIndex first = headers[k], last = sectionEnd(*list, first);
    // The texts have to be freed while their entries are still in the list; after the range is
    // deleted, nothing points to them.
    freeEntryTexts(*list, first, last);
    MemListDeleteRange(*list, first, last);
    if (REdExprSections(*list).empty()) {
        ResDestroyExprList(*list);
        *list = nullptr;
    }
}

// Moves the one section of `section` (a list of its own, consumed) into *list so that it
// becomes section k (k past the end appends it).
void REdExprInsertSection(EXPRREC **list, int k, EXPRREC *section)
{
    if (!section)
        return;
    // With no list to insert into, the given list is taken over whole, its end entry included, and
    // k plays no part.
    if (!*list) {
        *list = section;
        return;
    }
    // Example: with sections at entries 0 to 3 and 4 to 6, k = 1 inserts at entry 4 and k = 2 at
    // entry 7, just after the last section and before the end entry. A k of 0 or less inserts at
    // entry 0.
    std::vector<MemIndex> headers = REdExprSections(*list);
    MemIndex at = 0;
    if (k >= static_cast<int>(headers.size()))
        at = headers.empty() ? 0 : sectionEnd(*list, headers.back()) + 1;
    else if (k > 0)
        at = headers[k];
    std::vector<MemIndex> own = REdExprSections(section);
    if (!own.empty()) {
        MemIndex last = sectionEnd(section, own[0]);
        // The entries are copied as they are, so their text pointers now belong to *list. The list
        // goes in by address because an insert may move it.
        for (MemIndex i = own[0]; i <= last; ++i)
            MemListInsert(list, at++, &section[i]);
        // The texts moved with the entries; only the rest of the list is freed.
        freeEntryTexts(section, last + 1, MemListCount(section) - 1);
    }
    // Just the list block is released. ResDestroyExprList would also free the texts that *list now
    // owns.
    MemListFree(section);
}

// Exchanges sections k and k + 1 (runs of different lengths move whole).
void REdExprSwapSections(EXPRREC *list, int k)
{
    // Sections lie back to back, so the pair fills one unbroken range. With a 3-entry section at 0
    // and a 5-entry one at 3, moved receives entries 3 to 7, then 0 to 2, and is written back from
    // entry 0. The total length is unchanged, so later sections stay where they are.
    std::vector<MemIndex> headers = REdExprSections(list);
    if (k < 0 || k + 1 >= static_cast<int>(headers.size()))
        return;
    MemIndex a = headers[k], b = headers[k + 1], end = sectionEnd(list, b);
    std::vector<EXPRREC> moved(list + b, list + end + 1);
    moved.insert(moved.end(), list + a, list + b);
    std::copy(moved.begin(), moved.end(), list + a);
}

namespace {

// ---- Line texts ----------------------------------------------------------------------------

// Appends parameters: a separator, then the text; the first separator is "{".
class Params {
public:
    std::string text;
    // The first parameter gets "{" whatever separator the caller passes. A null value still writes
    // its separator, so the following parameters keep their position in the text.
    void add(const char *value, char sep = ';')
    {
        text += first_ ? '{' : sep;
        first_ = false;
        if (value)
            text += value;
    }
    void add(const std::string &value, char sep = ';') { add(value.c_str(), sep); }
    // The first three elements joined by ",", "..." when there are more.
    void addList(const String *list, char sep = ';') { add(listText(list), sep); }
    bool empty() const { return first_; }

    // A null element leaves its place empty: the elements a, null, c, d give "a,,c...".
    static std::string listText(const String *list)
    {
        std::string out;
        MemIndex n = MemListCount(list);
        for (MemIndex k = 0; k < n && k < 3; ++k) {
            if (k > 0)
                out += ',';
            if (list[k])
                out += list[k];
        }
        if (n > 3)
            out += "...";
        return out;
    }

private:
    bool first_ = true;
};

std::string text(const char *value) { return value ? value : ""; }

// A value without a row in the table gives empty text, so a line can still be built for it.
std::string tableName(const TypeTableEntry *table, SHORT value)
{
    const char *name = DbgTypeName(table, value);
    return name ? name : "";
}

// The target texts of REdGetTargetObjects, freed on leaving.
struct TargetTexts {
    String sysClass = nullptr, subClass = nullptr, appHandle = nullptr, appName = nullptr;
    String wndHandle = nullptr, wndName = nullptr, objHandle = nullptr;
    String *objNames = nullptr;
    explicit TargetTexts(const TARGETOBJECTREC *target)
    {
        // Fills all eight fields at once. Callers show the handle text when there is one and the
        // name otherwise.
        REdGetTargetObjects(target, &sysClass, &subClass, &appHandle, &appName, &wndHandle, &wndName, &objHandle,
                            &objNames);
    }
    ~TargetTexts()
    {
        for (String t : {sysClass, subClass, appHandle, appName, wndHandle, wndName, objHandle})
            MemFree(t);
        for (MemIndex k = 0; k < MemListCount(objNames); ++k)
            MemFree(objNames[k]);
        MemListFree(objNames);
    }
    // A copy would hold the same pointers, and both destructors would free them.
    TargetTexts(const TargetTexts &) = delete;
    TargetTexts &operator=(const TargetTexts &) = delete;
};

// A variable x with index 2 and an upper index 5 gives "gui:x,2,5". The upper variable adds its
// index but not its name, and without a lower name the result is the bare prefix.
std::string guiPart(const char *prefix, const GUIVARREC *lo, const GUIVARREC *hi)
{
    std::string out = prefix;
    if (lo && lo->varName) {
        out += text(lo->varName) + "," + text(lo->index);
        if (hi)
            out += "," + text(hi->index);
    }
    return out;
}

std::string dbFields(const DBVARREC *p)
{
    return text(p->dbname) + "," + text(p->rectype) + "," + text(p->recname) + "," + text(p->field) + "," +
           text(p->index);
}

std::string variableText(const VARREC *v)
{
    if (!v)
        return "";
    switch (v->vtype) {
    case VarTgui:
        return guiPart("gui:", v->u.gui.varLo, v->u.gui.varHi);
    case VarTc: {
        // The C part has the GUI part's shape.
        static_assert(sizeof(CVARREC) == sizeof(GUIVARREC));
        return guiPart("c:", reinterpret_cast<const GUIVARREC *>(v->u.c.varLo),
                       reinterpret_cast<const GUIVARREC *>(v->u.c.varHi));
    }
    case VarTdb: {
        std::string out = "db:";
        // Each end of the range contributes five comma-separated fields, with missing ones left
        // empty, so a field keeps its position in the text.
        if (v->u.db.varLo)
            out += dbFields(v->u.db.varLo);
        if (v->u.db.varHi)
            out += "," + dbFields(v->u.db.varHi);
        return out;
    }
    case VarTproperty: {
        std::string out = "prop:";
        if (const PROPVARREC *p = v->u.prop.varLo) {
            // The target's texts live as long as t, so they are copied into out before the block
            // ends. From several object names, the first is shown.
            TargetTexts t(p->object);
            out += tableName(propTypeTable, p->proptype);
            out += ",sys:" + text(t.sysClass) + ",sub:" + text(t.subClass);
            out += ",wnd:" + text(t.wndHandle ? t.wndHandle : t.wndName);
            out += ",obj:" + text(t.objHandle ? t.objHandle : MemListCount(t.objNames) ? t.objNames[0] : nullptr);
        }
        return out;
    }
    case VarTprofile: {
        const PROFILEVARREC *p = v->u.profile.var;
        // A missing record still writes both commas, so the text has the same three places as a
        // filled one.
        return "prof:" + (p ? text(p->filename) + "," + text(p->appname) + "," + text(p->key) : std::string(",,"));
    }
    case VarTuser: {
        const USERVARREC *p = v->u.user.var;
        std::string out = "user:" + (p ? text(p->vartype) : std::string()) + ",";
        MemIndex n = p ? MemListCount(p->args) : 0;
        // With four arguments a, b, c, d and the type t, the text becomes "user:t,a,b,c,...".
        for (MemIndex k = 0; k < n && k < 3; ++k)
            out += (k ? "," : "") + text(p->args[k]);
        if (n > 3)
            out += ",...";
        return out;
    }
    case VarTdde: {
        const DDEVARREC *p = v->u.dde.var;
        return "dde:" + (p ? text(p->appname) + "," + text(p->topic) + "," + text(p->item) : std::string(",,"));
    }
    default:
        return "";
    }
}

void addTarget(Params &p, const TARGETOBJECTREC *target)
{
    TargetTexts t(target);
    // The first part is joined with the default ";" and the others with ",", so the whole target
    // reads as one parameter after those already in p.
    p.add("sys:" + text(t.sysClass));
    p.add("sub:" + text(t.subClass), ',');
    p.add("app:" + text(t.appHandle ? t.appHandle : t.appName), ',');
    p.add("wnd:" + text(t.wndHandle ? t.wndHandle : t.wndName), ',');
    p.add("obj:" + (t.objHandle ? text(t.objHandle) : Params::listText(t.objNames)), ',');
}

// Produces the parameter part of an action's line, starting with "{" at the first parameter;
// actionText adds the closing brace. It reads the union member that belongs to a->type, so type
// and union must agree.
std::string actionParams(const ACTREC *a)
{
    Params p;
    const auto &u = a->u;
    switch (a->type) {
    case ActTcallc:
        p.add(u.callC.procName);
        p.addList(u.callC.args);
        break;
    case ActTexecute:
        p.add(u.execute.name);
        p.addList(u.execute.args);
        break;
    case ActTfreeguivar:
        if (u.freeGuiVar.name)
            p.add(u.freeGuiVar.name);
        else
            p.addList(u.freeGuiVar.names);
        break;
    case ActTsetvar:
        p.add("dst:" + variableText(u.setVar.var));
        // A literal value wins over a source variable; variableText is used for the source when
        // the value is null.
        p.add("src:" + (u.setVar.value ? text(u.setVar.value) : variableText(u.setVar.srcvar)));
        break;
    case ActTsendmessage:
        // A user message text takes precedence, and the system message number is looked up when
        // there is none.
        if (u.sendMsg.userMsg)
            p.add(u.sendMsg.userMsg);
        else
            p.add(tableName(sysMsgTypeTable, u.sendMsg.sysMsg));
        p.addList(u.sendMsg.params);
        addTarget(p, u.sendMsg.target);
        break;
    case ActTdeletefile: p.add(u.delFile.file); break;
    case ActTfreeresourcegroup: p.add(u.freeResGroup.groupName); break;
    case ActTchangedirectory: p.add(u.chDir.directory); break;
    case ActTmakedirectory: p.add(u.mkDir.directory); break;
    case ActTremovedirectory: p.add(u.rmDir.directory); break;
    case ActTinvokepopup: p.add(u.invokePopup.popResName); break;
    case ActTdeletedatabase: p.add(u.delDBase.database); break;
    case ActTclosedatabase: p.add(u.closeDBase.database); break;
    case ActTterminatetimer: p.add(u.terminateTimer.timer); break;
    case ActTchangedrive: p.add(u.chDrive.drive); break;
    case ActTrenamefile: p.add(u.renameFile.file); break;
    case ActTcopyfile: p.add(u.copyFile.file); break;
    case ActTloadresourcegroup:
        p.add(u.loadResGroup.databaseName);
        p.add(u.loadResGroup.groupName);
        break;
    case ActTrenamedatabase:
        p.add(u.renameDBase.database);
        p.add(u.renameDBase.newdatabase);
        break;
    case ActTcopydatabase:
        p.add(u.copyDBase.database);
        p.add(u.copyDBase.newdatabase);
        break;
    case ActTcreatewindow:
        if (const ACTCREATEWNDREC *r = u.createWnd.pRec) {
            p.add(r->wndResName);
            p.add(r->wndName);
            p.add(r->title);
        }
        break;
    case ActTinitiatetimer:
        if (const ACTINITIMERREC *r = u.initiateTimer.pRec) {
            p.add(r->timer);
            if (r->wndHandle)
                p.add(r->wndHandle);
            else if (r->wndName)
                p.add(r->wndName);
        }
        break;
    case ActTinvokemessagebox:
        if (const ACTMSGBOXREC *r = u.invokeMessageBox.pRec) {
            p.add(r->title);
            p.add(tableName(msgboxSymbolTable, r->symbol));
            p.add(tableName(msgboxTypeTable, r->type));
        }
        break;
    case ActTinvokehelp:
        p.add(u.invokeHelp.help.file);
        // A nonzero help type is shown by its table name; type 0 means the help is identified by
        // its own name.
        if (u.invokeHelp.help.type != 0)
            p.add(tableName(helpTypeTable, u.invokeHelp.help.type));
        else
            p.add(u.invokeHelp.help.name);
        break;
    case ActTcalculate: {
        std::vector<std::string> lines = REdCalcLines(u.calc.expr);
        std::string joined;
        // Shows the first three lines of the calculation. With more than three, "..." follows the
        // third directly, without a comma.
        for (std::size_t k = 0; k < lines.size() && k < 3; ++k)
            joined += (k ? "," : "") + lines[k];
        if (lines.size() > 3)
            joined += "...";
        p.add(joined);
        break;
    }
    case ActTinstallpopup:
        p.add(u.installPopup.popResName);
        p.add(u.installPopup.wndHandle ? u.installPopup.wndHandle : u.installPopup.wndName);
        p.addList(u.installPopup.args);
        break;
    default:
        break;
    }
    return p.text;
}

std::string handlerText(const ACTONREC *h)
{
    std::string out = "ACTIONON  ";
    bool first = true;
    auto item = [&](const std::string &s) {
        if (!first)
            out += " | ";
        first = false;
        out += s;
    };
    // The table ends at a row with an empty name. Types outside 0 to 31 are skipped before
    // ActMsgBit is formed, because the mask is tested by bit. Names appear in table order,
    // followed by the quoted user messages.
    for (const TypeTableEntry *row = actMsgTypeTable; row->name[0]; ++row)
        if (row->type >= 0 && row->type < 32 && (h->actMsgMask & ActMsgBit(static_cast<ActMsgType>(row->type))))
            item(row->name);
    for (MemIndex k = 0; k < MemListCount(h->userMsgMask); ++k)
        item("\"" + text(h->userMsgMask[k]) + "\"");
    return out;
}

std::string actionText(const ACTREC *a)
{
    return "     ACTION  " + tableName(actTypeTable, a->type) + " " + actionParams(a) + "}";
}

// The header is the entry index of a section's first entry, as REdExprSections returns it, and not
// the section's number.
std::string conditText(const EXPRREC *list, MemIndex header, const char *prefix)
{
    String t = nullptr;
    REdBuildConditString(list, header, &t, prefix);
    std::string out = text(t);
    MemFree(t);
    return out;
}

void appendLines(std::vector<std::string> &lines, const EXPRREC *list, const char *prefix)
{
    for (MemIndex h : REdExprSections(list))
        lines.push_back(conditText(list, h, prefix));
}

// The order here must match the counting in REdActFindLine, or a selected line leads to the wrong
// element. Example: a handler with two condition sections, one action with one section and one
// action with none gives the handler at 0, its conditions at 1 and 2, the first action at 3, its
// condition at 4 and the second action at 5.
std::vector<std::string> treeLines(const ACTONREC *head)
{
    std::vector<std::string> lines;
    for (const ACTONREC *h = head; h; h = h->next) {
        lines.push_back(handlerText(h));
        appendLines(lines, h->conditional, "     CONDITIONAL  ");
        for (const ACTREC *a = h->actions; a; a = a->next) {
            lines.push_back(actionText(a));
            appendLines(lines, a->conditional, "          CONDITIONAL  ");
        }
    }
    return lines;
}

// The C variable may still refer to this list, so REdFillActionList registers the new list and
// REdFreeActVars removes the variable before returning. Setting the pointer to null makes a
// repeated call harmless.
void freeLineList()
{
    for (MemIndex k = 0; k < MemListCount(REdActLineList); ++k)
        MemFree(REdActLineList[k]);
    MemListFree(REdActLineList);
    REdActLineList = nullptr;
}

// ---- Reading the line arguments ---------------------------------------------------------------

// The one line argument of a status function; false when the list has another length.
bool lineArg(ArgsList args, MemIndex count, int *line)
{
    // The line is the last of count arguments. On failure *line is left unwritten, so callers
    // return before reading it.
    if (!REdArgsExactly(args, count))
        return false;
    *line = REdArgShort(args, count - 1);
    return true;
}

// Drops the conditions, because they are lines of their own in the tree: an inserted action starts
// without any, and REdReplaceAct carries over those of the action it replaces.
ACTREC *bufferCopy()
{
    ACTREC *copy = nullptr;
    ResCopyAction(REdActBufferPtr, &copy);
    if (copy) {
        ResDestroyExprList(copy->conditional);
        copy->conditional = nullptr;
    }
    return copy;
}

// Inserts a new action (consumed) at the place a line gives: the handler's first action at
// its handler or condition lines, else right after the action whose block holds the line.
// Returns the new action's line, or -1 (the action is then freed).
int insertActionAt(int line, ACTREC *action)
{
    REDACTLINE at = REdActFindLine(line);
    if (at.kind == REdLineNone || !action) {
        freeAction(action);
        return -1;
    }
    if (!at.action) {
        action->next = at.handler->actions;
        at.handler->actions = action;
        return at.handlerLine + 1 + static_cast<int>(REdExprSections(at.handler->conditional).size());
    }
    action->next = at.action->next;
    at.action->next = action;
    return at.actionLine + REdActionLines(at.action);
}

// Inserts a condition section (a list of one section, consumed): the first section of the
// element at a handler or action line, right after the section at a condition line.
int insertConditionAt(int line, EXPRREC *section)
{
    REDACTLINE at = REdActFindLine(line);
    if (at.kind == REdLineNone || !section) {
        ResDestroyExprList(section);
        return -1;
    }
    // In all three cases the new section appears directly below the given line, which is why line
    // + 1 is the result throughout. At a condition line, section + 1 may lie past the end, and
    // REdExprInsertSection then appends.
    if (at.kind == REdLineCondition)
        REdExprInsertSection(at.condField, at.section + 1, section);
    else if (at.kind == REdLineAction)
        REdExprInsertSection(&at.action->conditional, 0, section);
    else
        REdExprInsertSection(&at.handler->conditional, 0, section);
    return line + 1;
}

// Inserts a handler (consumed) after the handler whose block holds the line; into an empty
// tree as its only handler.
int insertHandlerAt(int line, ACTONREC *handler)
{
    // An empty tree has no line to find, so the line argument is ignored here; otherwise the first
    // handler could not be inserted.
    if (!REdActCurrentActOnHeadPtr) {
        REdActCurrentActOnHeadPtr = handler;
        return 0;
    }
    REDACTLINE at = REdActFindLine(line);
    if (at.kind == REdLineNone) {
        freeHandler(handler);
        return -1;
    }
    handler->next = at.handler->next;
    at.handler->next = handler;
    return at.handlerLine + REdActOnLines(at.handler);
}

// Compiles the condition the user typed in "_REdCondit$". A syntax error leaves no
// message of the compiler's own: the window then shows one of ours beside the field.
EXPRREC *compileCondition()
{
    // Cleared first, so that any text found after a failed parse comes from this attempt and not
    // from an earlier one. If it is still empty, a message is written here. Callers take the null
    // result as failure and own the section otherwise.
    setGuiText("_REdActError$", "");
    EXPRREC *section = nullptr;
    std::string typed = guiText("_REdCondit$");
    if (REdParseExpr(typed.c_str(), REdExprCondition, &section) != RtnOk) {
        if (guiText("_REdActError$").empty())
            setGuiText("_REdActError$", typed.empty() ? "Type a condition." : "Syntax error in the condition.");
        return nullptr;
    }
    return section;
}

void freeClipboard()
{
    switch (REdActClipBoard.type) {
    case REdClipActOn:
        freeHandler(REdActClipBoard.u.actOn);
        break;
    case REdClipCondition:
        ResDestroyExprList(REdActClipBoard.u.cond);
        break;
    case REdClipAction:
        freeAction(REdActClipBoard.u.act);
        break;
    default:
        break;
    }
    // Marks the clipboard empty and clears the pointer, so a second call frees nothing and the
    // next copy starts from a null member.
    REdActClipBoard = {REdClipEmpty, {nullptr}};
}

}  // namespace

// For lists that own their strings: the texts go first, then the list. A list whose elements point
// into static tables must not come here.
void REdActFreeTexts(String *list)
{
    for (MemIndex k = 0; k < MemListCount(list); ++k)
        MemFree(list[k]);
    MemListFree(list);
}

// ---- Line model ------------------------------------------------------------------------------

std::vector<MemIndex> REdExprSections(const EXPRREC *list)
{
    std::vector<MemIndex> headers;
    MemIndex count = MemListCount(list);
    // A header's ival counts the entries after it, so a header at 0 with ival 3 covers entries 0
    // to 3 and the next header is expected at 4. The walk ends at the first entry that is no
    // header or has no positive count, such as the end entry.
    for (MemIndex h = 0; h < count && list[h].type == ExprTheader && list[h].value.ival > 0;) {
        // The sum is formed as a LONG and checked against the count before it is narrowed to
        // MemIndex.
        LONG last = h + static_cast<LONG>(list[h].value.ival);
        if (last >= count)
            break;  // a damaged list: only the whole sections count
        headers.push_back(h);
        h = static_cast<MemIndex>(last + 1);
    }
    return headers;
}

int REdActionLines(const ACTREC *action) { return 1 + static_cast<int>(REdExprSections(action->conditional).size()); }

// Adds up the handler's line, its condition sections and the block of each action. It must agree
// with the lines treeLines writes, because REdActFindLine skips whole handlers by this count.
int REdActOnLines(const ACTONREC *handler)
{
    int lines = 1 + static_cast<int>(REdExprSections(handler->conditional).size());
    for (const ACTREC *a = handler->actions; a; a = a->next)
        lines += REdActionLines(a);
    return lines;
}

// Turns a line number into the element it shows, along with the predecessors and first lines that
// editing needs. A line outside the tree returns the default result, which callers test as
// REdLineNone. The pointers are valid until the tree changes.
REDACTLINE REdActFindLine(int line)
{
    REDACTLINE found;
    if (line < 0)
        return found;
    int n = 0;
    ACTONREC *prev = nullptr;
    for (ACTONREC *h = REdActCurrentActOnHeadPtr; h; prev = h, h = h->next) {
        int lines = REdActOnLines(h);
        // The line lies beyond this block, so n moves to the first line of the next handler.
        if (line >= n + lines) {
            n += lines;
            continue;
        }
        found.line = line;
        found.handler = h;
        found.prevHandler = prev;
        found.handlerLine = n;
        if (line == n) {
            found.kind = REdLineActOn;
            return found;
        }
        int sections = static_cast<int>(REdExprSections(h->conditional).size());
        // Lines n + 1 to n + sections are the handler's own conditions. found.action stays null
        // for them, which is how insertActionAt tells them from an action's conditions.
        if (line <= n + sections) {
            found.kind = REdLineCondition;
            // The address of the field is returned, not the list, because removing or inserting a
            // section can replace or null the list pointer.
            found.condField = &h->conditional;
            found.section = line - n - 1;
            return found;
        }
        n += 1 + sections;
        ACTREC *prevAct = nullptr;
        for (ACTREC *a = h->actions; a; prevAct = a, a = a->next) {
            int alines = REdActionLines(a);
            if (line < n + alines) {
                found.action = a;
                // Null for the handler's first action; unlinking then has to change
                // handler->actions instead of a next field.
                found.prevAction = prevAct;
                found.actionLine = n;
                if (line == n) {
                    found.kind = REdLineAction;
                } else {
                    found.kind = REdLineCondition;
                    found.condField = &a->conditional;
                    found.section = line - n - 1;
                }
                return found;
            }
            n += alines;
        }
        return REDACTLINE{};  // not reached: the block's count covers its lines
    }
    return found;
}

RtnStatus REdBuildConditString(const EXPRREC *list, MemIndex header, String *out, const char *prefix)
{
    if (!out)
        return RtnError;
    // A null list or a header out of range gives a visible marker and RtnOk, so the tree still
    // shows a line. RtnError is returned when there is nowhere to put the text. The caller frees
    // the string.
    if (!list || header < 0 || header >= MemListCount(list)) {
        *out = MemStrDup("*** error ***");
        return RtnOk;
    }
    std::string shown;
    REdDcpExpr(list, sectionEnd(list, header), header, &shown);
    if (shown.size() >= 2 && shown.front() == '(' && shown.back() == ')')
        shown = shown.substr(1, shown.size() - 2);
    *out = MemStrDup((text(prefix) + shown).c_str());
    return RtnOk;
}

std::vector<std::string> REdActLineTexts() { return treeLines(REdActCurrentActOnHeadPtr); }

// ---- Opening, saving and closing ---------------------------------------------------------------

RtnStatus REdSetActionTreeInfo(SystemClass sysClass, SubClass subClass, const char *name, ACTONREC **handlerField)
{
    // A second open replaces the first session's working copy without saving it.
    ResDestroyActionOnList(REdActCurrentActOnHeadPtr);
    // Cleared before copying, so that a null handlerField opens an empty tree instead of leaving a
    // pointer to the destroyed one.
    REdActCurrentActOnHeadPtr = nullptr;
    REdActCurrentSysClass = sysClass;
    REdActCurrentSubClass = subClass;
    REdActOrigActOnHeadPtr = handlerField;
    if (handlerField)
        ResCopyActionOnList(*handlerField, &REdActCurrentActOnHeadPtr);
    MemFree(REdActObjectName);
    REdActObjectName = name ? MemStrDup(name) : nullptr;
    return RtnOk;
}

// Tells the editor that a memory block is going away. If the borrowed field address lies in
// [record, record + size), it is dropped, and a later save does nothing instead of writing to
// freed memory. The working copy stays open.
void REdActObjectFreed(const void *record, std::size_t size)
{
    auto field = reinterpret_cast<const char *>(REdActOrigActOnHeadPtr);
    auto begin = static_cast<const char *>(record);
    // The two pointers may belong to unrelated blocks, for which the built-in comparison gives no
    // dependable order; std::less and std::less_equal do.
    std::less_equal<const char *> notAfter;
    std::less<const char *> before;
    if (field && begin && notAfter(begin, field) && before(field, begin + size))
        REdActOrigActOnHeadPtr = nullptr;
}

void *REdSaveActionTree(ArgsList)
{
    if (!REdActOrigActOnHeadPtr)
        return nullptr;
    // The object gets a copy: the window stays open on the working copy, and a second
    // save must not store an emptied tree.
    ACTONREC *copy = nullptr;
    ResCopyActionOnList(REdActCurrentActOnHeadPtr, &copy);
    // The old list goes after the copy has been made, and the field is then set at once, so the
    // object is not left pointing to destroyed handlers.
    ResDestroyActionOnList(*REdActOrigActOnHeadPtr);
    *REdActOrigActOnHeadPtr = copy;
    return nullptr;
}

// Ends the session and resets its pointers to null, so REdTerminateAct can call it again after the
// window has already closed. The arguments are not used, which lets that call pass null. The
// clipboard is left alone.
void *REdFreeActVars(ArgsList)
{
    ResDestroyActionOnList(REdActCurrentActOnHeadPtr);
    REdActCurrentActOnHeadPtr = nullptr;
    REdActOrigActOnHeadPtr = nullptr;
    freeAction(REdActBufferPtr);
    REdActBufferPtr = nullptr;
    freeLineList();
    REdActFreeDlgVars();
    MemFree(REdActObjectName);
    REdActObjectName = nullptr;
    VarRemoveCVariable(LineListVar);
    VarRemoveCVariable("_REdActActMsgList");
    VarRemoveCVariable("_REdActSysMsgList");
    return status(0);
}

void *REdActSetWindowTitle(ArgsList)
{
    // This text stays when the class is not handled below or its name is not in the table, so the
    // title can still be built.
    std::string kind = "???";
    const char *name = nullptr;
    switch (REdActCurrentSysClass) {
    case SysClassTdialog:
    case SysClassTmenu:
    case SysClassTpopup:
    case SysClassTwindow:
        name = DbgTypeName(sysClassTable, REdActCurrentSysClass, 9);
        break;
    case SysClassTdialogitem:
        name = DbgTypeName(dlgItmClassTypeTable, REdActCurrentSubClass, 12);
        break;
    case SysClassTmenuitem:
        if (const char *item = DbgTypeName(mnuItemClassTypeTable, REdActCurrentSubClass, 12))
            kind = std::string("menu ") + item;
        break;
    default:
        break;
    }
    if (name)
        kind = name;
    setGuiText("_REdActWindowTitle$",
               "Actions  (" + kind + ": " + (REdActObjectName ? REdActObjectName : "???") + ")");
    return nullptr;
}

void *REdFillActionList(ArgsList)
{
    freeLineList();
    std::vector<std::string> lines = treeLines(REdActCurrentActOnHeadPtr);
    // One element more than there are lines keeps the requested size above zero for an empty tree.
    REdActLineList = static_cast<String *>(MemListMalloc(DataTstring, static_cast<MemIndex>(lines.size() + 1), 0));
    for (const std::string &l : lines) {
        String copy = MemStrDup(l.c_str());
        MemListInsert(&REdActLineList, MemListMaxEntries, &copy);
    }
    // Registered again on each fill, because both the address of the list and its number of rows
    // change. The list must stay allocated until the next fill or the end of the session.
    VarRegisterCVariable(LineListVar, DataTstring, REdActLineList, 0, sizeof(String), 0,
                         static_cast<SHORT>(MemListCount(REdActLineList)), VarCFreadonly);
    return nullptr;
}

// ---- Line operations ---------------------------------------------------------------------------

void *REdActionListToBuffer(ArgsList args)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    // The resulting status tells the caller which window was opened: 1 for events, 2 for a
    // condition, 3 for an action and 0 when the line does not exist.
    REDACTLINE at = REdActFindLine(line);
    switch (at.kind) {
    case REdLineActOn:
        WndCreateWindow("_actiononWnd", "_actiononWnd", "_actionWnd", 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, "Events to Act On", 0);
        // The window is created first, because the masks are written to its controls.
        REdActOnMasksToDlg(at.handler->actMsgMask, at.handler->userMsgMask);
        return status(1);
    case REdLineCondition: {
        WndCreateWindow("_conditionalWnd", "_conditionalWnd", "_actionWnd", 0, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, "Conditional", 0);
        // The section number from REdActFindLine is turned back into an entry index, and the
        // prefix is empty so that the field holds the bare condition. The refresh that follows
        // makes the entry field show the new value.
        setGuiText("_REdCondit$", conditText(*at.condField, REdExprSections(*at.condField)[at.section], ""));
        ActSendMessage(nullptr, HandleTself, "_conditionalWnd", 0, SysClassTdialogitem, DlgItmClassTentryfield,
                       nullptr, "_condEnt", 0, SysMsgTrefresh, nullptr, nullptr);
        return status(2);
    }
    case REdLineAction: {
        // The previous buffer is discarded, and the new one is a copy without conditions, so edits
        // in the window do not reach the tree until REdReplaceAct or REdInsertAct runs.
        freeAction(REdActBufferPtr);
        REdActBufferPtr = nullptr;
        ResCopyAction(at.action, &REdActBufferPtr);
        ResDestroyExprList(REdActBufferPtr->conditional);
        REdActBufferPtr->conditional = nullptr;
        const char *type = DbgTypeName(actTypeTable, at.action->type, 4);
        // The resource name is built from the type name without its "ActT" prefix, so adding an
        // action type also requires a window resource named to this pattern. ActTsetvar opens its
        // resource under the window name "_variableWin".
        std::string resName = std::string("_ActT") + (type ? type : "") + "Wnd";
        const char *wndName = at.action->type == ActTsetvar ? "_variableWin" : resName.c_str();
        WndCreateWindow(wndName, resName.c_str(), "_actionWnd", 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, 0);
        return status(3);
    }
    default:
        return status(0);
    }
}

void *REdDeleteActionLine(ArgsList args)
{
    // Fewer than two arguments change nothing; the status is returned all the same, so
    // the call-C action never reads through a null result.
    if (!REdArgsAtLeast(args, 2))
        return status(REdActStatus);
    // The line is the first argument here, unlike in the handler functions below, where it is the
    // second.
    int line = REdArgShort(args, 0);
    REDACTLINE at = REdActFindLine(line);
    switch (at.kind) {
    case REdLineCondition:
        REdExprRemoveSection(at.condField, at.section);
        return status(static_cast<SHORT>(line));
    case REdLineAction:
        (at.prevAction ? at.prevAction->next : at.handler->actions) = at.action->next;
        // The action is already out of the chain; clearing its link keeps the actions after it
        // apart from the one being freed.
        at.action->next = nullptr;
        freeAction(at.action);
        return status(static_cast<SHORT>(line));
    case REdLineActOn: {
        bool last = at.handler->next == nullptr;
        (at.prevHandler ? at.prevHandler->next : REdActCurrentActOnHeadPtr) = at.handler->next;
        at.handler->next = nullptr;
        freeHandler(at.handler);
        return status(static_cast<SHORT>(last && line > 0 ? line - 1 : line));
    }
    default:
        return status(-1);
    }
}

void *REdInsertActOn(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return status(REdActStatus);
    ActMsgMask mask = 0;
    String *users = nullptr;
    if (REdActOnDlgToMasks(REdArgHandle(args), &mask, &users) != RtnOk)
        return status(-1);
    // The zeroed record has no conditions, no actions and no next link. It takes over the users
    // list, and insertHandlerAt consumes the record even when the line is not found.
    auto handler = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    handler->actMsgMask = mask;
    handler->userMsgMask = users;
    return status(static_cast<SHORT>(insertHandlerAt(REdArgShort(args, 1), handler)));
}

void *REdReplaceActOn(ArgsList args)
{
    if (!REdArgsExactly(args, 2))
        return status(REdActStatus);
    ActMsgMask mask = 0;
    String *users = nullptr;
    if (REdActOnDlgToMasks(REdArgHandle(args), &mask, &users) != RtnOk)
        return status(-1);
    int line = REdArgShort(args, 1);
    REDACTLINE at = REdActFindLine(line);
    // The new user messages have no owner yet, so they are freed when the line is not a handler's
    // own line.
    if (at.kind != REdLineActOn) {
        REdActFreeTexts(users);
        return status(-1);
    }
    // The event masks are exchanged and the handler record stays, so its conditions and actions
    // are kept and the line numbers do not change.
    REdActFreeTexts(at.handler->userMsgMask);
    at.handler->actMsgMask = mask;
    at.handler->userMsgMask = users;
    return status(static_cast<SHORT>(line));
}

void *REdInsertCondit(ArgsList args)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    EXPRREC *section = compileCondition();
    if (!section)
        return status(-1);
    // insertConditionAt takes over the section, and also frees it when the line does not exist.
    return status(static_cast<SHORT>(insertConditionAt(line, section)));
}

void *REdReplaceCondit(ArgsList args)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    EXPRREC *section = compileCondition();
    if (!section)
        return status(-1);
    REDACTLINE at = REdActFindLine(line);
    if (at.kind != REdLineCondition) {
        ResDestroyExprList(section);
        return status(-1);
    }
    // condField stays valid through both calls, because it is the address of a field in the
    // handler or action. If the sole section is removed, the list becomes null and the insert
    // installs the new list in its place; if the last of several is removed, the insert appends.
    REdExprRemoveSection(at.condField, at.section);
    REdExprInsertSection(at.condField, at.section, section);
    return status(static_cast<SHORT>(line));
}

void *REdInsertAct(ArgsList args)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    if (!REdActBufferPtr)
        return status(-1);
    return status(static_cast<SHORT>(insertActionAt(line, bufferCopy())));
}

void *REdReplaceAct(ArgsList args)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    if (!REdActBufferPtr)
        return status(-1);
    REDACTLINE at = REdActFindLine(line);
    if (at.kind != REdLineAction)
        return status(-1);
    ACTREC *copy = bufferCopy();
    // The conditions move to the new action, and the null left behind keeps freeAction from
    // destroying them. The block therefore keeps its length and the line number stays right.
    copy->conditional = std::exchange(at.action->conditional, nullptr);
    copy->next = at.action->next;
    (at.prevAction ? at.prevAction->next : at.handler->actions) = copy;
    at.action->next = nullptr;
    freeAction(at.action);
    return status(static_cast<SHORT>(line));
}

void *REdActionListToClip(ArgsList args)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    REDACTLINE at = REdActFindLine(line);
    // A line that does not exist leaves the clipboard as it was.
    if (at.kind == REdLineNone)
        return status(0);
    // Runs after the line check and before the copy: the union holds one pointer, so the old
    // content must be freed by its own type first.
    freeClipboard();
    switch (at.kind) {
    case REdLineActOn:
        ResCopyActionOn(at.handler, &REdActClipBoard.u.actOn);
        REdActClipBoard.type = REdClipActOn;
        break;
    case REdLineCondition:
        // Copies the one selected section into a list of its own, which is the form
        // insertConditionAt expects when it is pasted.
        ResCopyExpr(*at.condField, REdExprSections(*at.condField)[at.section], &REdActClipBoard.u.cond);
        REdActClipBoard.type = REdClipCondition;
        break;
    default:
        ResCopyAction(at.action, &REdActClipBoard.u.act);
        REdActClipBoard.type = REdClipAction;
        break;
    }
    return status(1);
}

// Inserts a copy of the clipboard, so the same content can be pasted repeatedly. The content's
// type picks the insertion rule, and the line supplies just the place. A pasted action brings its
// conditions along, unlike one inserted from the buffer.
void *REdClipToActionList(ArgsList args)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    switch (REdActClipBoard.type) {
    case REdClipActOn: {
        ACTONREC *copy = nullptr;
        ResCopyActionOn(REdActClipBoard.u.actOn, &copy);
        return status(static_cast<SHORT>(insertHandlerAt(line, copy)));
    }
    case REdClipAction: {
        ACTREC *copy = nullptr;
        ResCopyAction(REdActClipBoard.u.act, &copy);
        return status(static_cast<SHORT>(insertActionAt(line, copy)));
    }
    case REdClipCondition: {
        EXPRREC *copy = nullptr;
        ResCopyExprList(REdActClipBoard.u.cond, &copy);
        return status(static_cast<SHORT>(insertConditionAt(line, copy)));
    }
    default:
        return status(-1);
    }
}

namespace {

// Exchanges the contents of two handlers (or actions), keeping their chain links.
template <class T>
void swapContents(T *a, T *b)
{
    // The records stay in place and their contents change sides. In a chain a, b, c a plain swap
    // would leave b pointing to itself, so the saved links are put back.
    T *nextA = a->next, *nextB = b->next;
    std::swap(*a, *b);
    a->next = nextA;
    b->next = nextB;
}

void *shift(ArgsList args, bool up)
{
    int line;
    if (!lineArg(args, 1, &line))
        return status(REdActStatus);
    REDACTLINE at = REdActFindLine(line);
    if (at.kind == REdLineNone)
        return status(-1);
    // The selected type decides what moves, not the kind of the line. With a handler selected, a
    // line anywhere in its block moves the whole handler.
    switch (REdActCurrentSelectedType) {
    case REdLineActOn: {
        ACTONREC *other = up ? at.prevHandler : at.handler->next;
        if (!other)
            return status(-1);
        // Worked out before the swap, because afterwards other holds the moved contents. With a
        // 6-line handler at 0 and a 4-line one at 6, moving the first down gives 0 + 4 = 4, and
        // moving the second up gives 6 - 6 = 0.
        int moved = up ? line - REdActOnLines(other) : line + REdActOnLines(other);
        swapContents(at.handler, other);
        return status(static_cast<SHORT>(moved));
    }
    case REdLineAction: {
        // A handler's line and its own condition lines belong to no action. On an action's
        // condition line, the whole action moves and the result keeps the line's offset within it.
        if (!at.action)
            return status(-1);
        ACTREC *other = up ? at.prevAction : at.action->next;
        if (!other)
            return status(-1);
        int moved = up ? line - REdActionLines(other) : line + REdActionLines(other);
        swapContents(at.action, other);
        return status(static_cast<SHORT>(moved));
    }
    case REdLineCondition: {
        if (at.kind != REdLineCondition)
            return status(-1);
        int sections = static_cast<int>(REdExprSections(*at.condField).size());
        // The index of the upper section of the pair. Moving section 2 up exchanges 1 and 2;
        // moving it down exchanges 2 and 3. The first section cannot go up and the last cannot go
        // down, and a section stays within its own condition list.
        int first = up ? at.section - 1 : at.section;
        if (first < 0 || first + 1 >= sections)
            return status(-1);
        REdExprSwapSections(*at.condField, first);
        return status(static_cast<SHORT>(up ? line - 1 : line + 1));
    }
    default:
        return status(-1);
    }
}

}  // namespace

void *REdActShiftUp(ArgsList args) { return shift(args, true); }
void *REdActShiftDown(ArgsList args) { return shift(args, false); }

// ---- Registration and shut-down ----------------------------------------------------------------

RtnStatus REdActRegisterVariables()
{
    // The list is built once and kept until REdTerminateAct, while the registrations below run on
    // each call.
    if (!typeNames) {
        typeNames = static_cast<const char **>(
            MemListMalloc(9, static_cast<MemIndex>(DbgTableRows(actTypeTable)), sizeof(const char *)));
        for (const TypeTableEntry *row = actTypeTable; row->name[0]; ++row) {
            // The pointer leads into the table's own text, so the list owns no strings and must be
            // released with MemListFree and not REdActFreeTexts.
            const char *name = DbgSkipPrefix(row->name, 4);
            MemListInsert(&typeNames, MemListMaxEntries, &name);
        }
    }
    VarRegisterCVariable(TypeListVar, DataTstring, typeNames, 0, sizeof(const char *), 0,
                         static_cast<SHORT>(MemListCount(typeNames)), VarCFreadonly);
    VarRegisterCVariable(WndHandleListVar, DataTstring, const_cast<const char **>(wndHandleTexts), 0,
                         sizeof(const char *), 0, static_cast<SHORT>(std::size(wndHandleTexts)), VarCFreadonly);
    // Registered with no data and no rows, so the variable exists before there is any calculation
    // to show.
    VarRegisterCVariable(CalcListVar, DataTstring, nullptr, 0, sizeof(String), 0, 0, VarCFreadonly);
    return RtnOk;
}

RtnStatus REdTerminateAct()
{
    freeClipboard();
    // The session too, when the editor stops with the action window open.
    REdFreeActVars(nullptr);
    REdActFreeCalcVars();
    MemListFree(typeNames);
    // Null makes a later REdActRegisterVariables build the list again instead of registering freed
    // memory.
    typeNames = nullptr;
    VarRemoveCVariable(TypeListVar);
    VarRemoveCVariable(WndHandleListVar);
    VarRemoveCVariable(CalcListVar);
    return RtnOk;
}
