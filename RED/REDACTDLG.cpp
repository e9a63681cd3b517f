// REDACTDLG.cpp: the dialogs behind the action editor's lines: the event dialog, the new
// action's type, the exchange of the action buffer with the 26 action dialogs, the
// send-message target lists, the calculate editor and the enabling by the selected line.

#include <algorithm>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "REDACT.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "TOLMOTBL.h"
#include "VARPRO.h"

// Fills, reads and updates the lists and buttons of the action editor's dialogs. Name lists are
// built from static tables and type tables, registered as read-only C variables, and then shown by
// sending refresh and search messages to the dialog items. The event dialog depends on
// REdActMsgList, so REdFillActMsgList has to run before its masks are read or written. The
// calculate editor changes an expression list, calcPtr, and rebuilds a parallel list of text lines
// after each change. The functions called from the dialogs take text arguments, and the calculate
// commands also report through the shared REdActStatus.
const char **REdActMsgList = nullptr;

namespace {

const char **sysMsgList = nullptr;      // "_REdActSysMsgList"
// Owned here, and null while there are no assignments. Section k of this list matches line k of
// calcList, which is why a list box index can be used directly as a section index.
EXPRREC *calcPtr = nullptr;             // the calculate dialog's working list
String *calcList = nullptr;             // its lines, "_REdCalcList"
const char **targSubClassList = nullptr;  // "_REdTargSubClassArray"

constexpr const char *ActMsgListVar = "_REdActActMsgList";
constexpr const char *SysMsgListVar = "_REdActSysMsgList";
constexpr const char *CalcListVar = "_REdCalcList";
constexpr const char *TargSubClassVar = "_REdTargSubClassArray";

// ---- The availability tables --------------------------------------------------------------

constexpr ActMsgMask acts(std::initializer_list<ActMsgType> list)
{
    // Evaluated at compile time for the table below; the order of the list has no effect, as the
    // bits are or-ed together.
    ActMsgMask m = 0;
    for (ActMsgType t : list)
        m |= ActMsgBit(t);
    return m;
}
constexpr ULONG sys(std::initializer_list<SysMsgType> list)
{
    // Bit n stands for the message whose enum value is n, the same numbering fillSysMsgList tests
    // against the type column of sysMsgTypeTable.
    ULONG m = 0;
    for (SysMsgType t : list)
        m |= ULONG{1} << t;
    return m;
}

struct ActMsgAvailRow {
    // Both values have to equal those of the edited object; unlike the system message table, this
    // one has no wildcard handling.
    SHORT sysClass, subClass;
    ActMsgMask messages;
};
struct SysMsgMapRow {
    // -1 is an ordinary key here and is matched literally; fillSysMsgList translates the dialog's
    // choices into these keys before it searches.
    SHORT sysClass, subClass;
    ULONG messages;  // bit n: system message n
};

// Which action messages an object of a class and sub-class can act on.
constexpr ActMsgAvailRow REdActMsgAvailTable[] = {
    {9, 0, acts({ActMsgTclose, ActMsgTcreate, ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTpopup,
                 ActMsgTposition, ActMsgTpostcreate, ActMsgTrefresh, ActMsgTsize, ActMsgTsystemclose, ActMsgTtimer,
                 ActMsgTminimize, ActMsgTmaximize, ActMsgTrestore})},
    {1, 0, acts({ActMsgTclose, ActMsgTcreate, ActMsgThelp, ActMsgTpopup, ActMsgTpostcreate, ActMsgTrefresh})},
    {2, 0, acts({ActMsgTclose, ActMsgTcreate, ActMsgTpostcreate, ActMsgTrefresh})},
    {8, 0, acts({ActMsgTclose, ActMsgTcreate, ActMsgTpostcreate, ActMsgTrefresh})},
    {3, 1, acts({ActMsgTenter, ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTpopup, ActMsgTrefresh,
                 ActMsgTselect})},
    {3, 2, acts({ActMsgTrefresh})},
    {3, 3, acts({ActMsgTenter, ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTpopup, ActMsgTrefresh})},
    {3, 9, acts({ActMsgTpopup, ActMsgTrefresh})},
    {3, 4, acts({ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTmodified, ActMsgTpopup, ActMsgTrefresh})},
    {3, 5, acts({ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTpopup, ActMsgTrefresh, ActMsgTselect})},
    {3, 7, acts({ActMsgTgainfocus, ActMsgThelp, ActMsgTlinedecrement, ActMsgTlineincrement, ActMsgTlosefocus,
                 ActMsgTpagedecrement, ActMsgTpageincrement, ActMsgTpopup, ActMsgTposition, ActMsgTrefresh})},
    {3, 8, acts({ActMsgTenter, ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTrefresh, ActMsgTselect})},
    {3, 6, acts({ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTpopup, ActMsgTrefresh, ActMsgTselect})},
    {3, 10, acts({ActMsgTenter, ActMsgTgainfocus, ActMsgThelp, ActMsgTlosefocus, ActMsgTmodified, ActMsgTpopup,
                  ActMsgTrefresh, ActMsgTselect})},
    {4, 1, acts({ActMsgTgainfocus, ActMsgTlosefocus, ActMsgTrefresh})},
    {4, 6, acts({ActMsgTrefresh})},
    {4, 2, acts({ActMsgTenter, ActMsgTgainfocus, ActMsgTlosefocus, ActMsgTrefresh})},
    {4, 3, acts({ActMsgTrefresh})},
    {4, 4, acts({ActMsgTgainfocus, ActMsgTlosefocus, ActMsgTrefresh, ActMsgTselect})},
    {4, 5, acts({ActMsgTgainfocus, ActMsgTlosefocus, ActMsgTrefresh, ActMsgTselect})},
};
// Adding or removing a row means changing this count as well, otherwise the build stops.
static_assert(std::size(REdActMsgAvailTable) == 20);

constexpr ULONG firstRow =
    sys({SysMsgTnone, SysMsgTclose, SysMsgTrefresh, SysMsgTminimize, SysMsgTmaximize, SysMsgTrestore, SysMsgTsetfocus,
         SysMsgTdisable, SysMsgTenable, SysMsgThide, SysMsgTshow, SysMsgTsetposition, SysMsgTsetsize, SysMsgThelp,
         SysMsgTtilechildren, SysMsgTcascadechildren});
// (1 << 25) - 1 sets bits 0 to 24, the same range fillSysMsgList accepts with its type < 25 test;
// the bit of the save message is then cleared. A message numbered 25 or more would need both
// places changed.
constexpr ULONG everyButSave = ((ULONG{1} << 25) - 1) & ~(ULONG{1} << SysMsgTsave);
constexpr ULONG plainMenu = sys({SysMsgTnone, SysMsgTrefresh, SysMsgTdisable, SysMsgTenable, SysMsgThelp});
// The base set for dialog items; rows add the messages that fit their sub-class, such as the
// slider position for {3, 7}.
constexpr ULONG groupItem = sys({SysMsgTnone, SysMsgTrefresh, SysMsgTsetfocus, SysMsgTdisable, SysMsgTenable,
                                 SysMsgThide, SysMsgTshow, SysMsgTsetposition, SysMsgTsetsize, SysMsgThelp});

// Which system messages a send-message action may send to a target of a class and sub-class.
constexpr SysMsgMapRow REdSysMsgMapTable[] = {
    {-1, 0, firstRow},
    {-1, -1, everyButSave},
    {9, 0, firstRow},
    {1, 0, plainMenu},
    {2, 0, plainMenu},
    {8, 0, plainMenu},
    {3, -1, groupItem | sys({SysMsgTsetlisthilite, SysMsgTsetlistposition, SysMsgTsetradio, SysMsgTsetcheck,
                             SysMsgTclearcheck, SysMsgTsettextposition, SysMsgTsetsliderposition,
                             SysMsgTsearchlist})},
    {3, 1, groupItem | sys({SysMsgTsetlisthilite, SysMsgTsetlistposition, SysMsgTsearchlist})},
    {3, 2, groupItem},
    {3, 3, groupItem},
    {3, 9, groupItem},
    {3, 4, groupItem | sys({SysMsgTsettextposition})},
    {3, 5, groupItem | sys({SysMsgTsetcheck, SysMsgTclearcheck})},
    {3, 7, groupItem | sys({SysMsgTsetsliderposition})},
    {3, 8, sys({SysMsgTnone, SysMsgTrefresh, SysMsgThelp})},
    {3, 6, groupItem | sys({SysMsgTsetradio})},
    {3, 10, groupItem | sys({SysMsgTsetlisthilite, SysMsgTsearchlist})},
    {4, -1, plainMenu | sys({SysMsgTsetradio, SysMsgTsetcheck, SysMsgTclearcheck, SysMsgTsearchlist})},
    {4, 1, plainMenu},
    {4, 6, plainMenu},
    {4, 2, plainMenu},
    {4, 3, plainMenu},
    {4, 4, plainMenu | sys({SysMsgTsetcheck, SysMsgTclearcheck})},
    {4, 5, plainMenu | sys({SysMsgTsetradio})},
};
// Row order matters as well as the count: fillSysMsgList stops at the first match, and with a
// class of -2 it compares the sub-class alone.
static_assert(std::size(REdSysMsgMapTable) == 24);

// ---- Helpers -------------------------------------------------------------------------------

void *status(SHORT value)
{
    // The result is the address of the shared variable, not a copy, so a later call that sets the
    // status also changes what an earlier result points to.
    REdActStatus = value;
    return &REdActStatus;
}


// Returns an empty string both for a variable that can't be read and for one without text; the
// optional flag tells the two apart. The retrieved text is owned here and is freed once copied.
std::string guiText(const std::string &name, bool *set = nullptr)
{
    String value = nullptr;
    bool found = VarRetrieveGuiVariable(name.c_str(), nullptr, DataTstring, &value, 0) == RtnOk;
    std::string text = found && value ? value : "";
    MemFree(value);
    if (set)
        *set = found;
    return text;
}

void putText(const std::string &name, const std::string &value) { redPutText(name, value); }

// A list of constant names, registered read-only as a C variable.
void registerNames(const char *var, const char **&list, const std::vector<const char *> &names)
{
    // The list takes the pointers themselves, so the names must outlive it; callers pass names
    // held by the type tables. The C variable still refers to the old list until it is registered
    // again below, so nothing may read it in between.
    MemListFree(list);
    // One entry more than needed is requested, so even an empty selection yields a list that can
    // be registered, with a count of 0.
    list = static_cast<const char **>(
        MemListMalloc(9, static_cast<MemIndex>(names.size() + 1), sizeof(const char *)));
    for (const char *n : names)
        MemListInsert(&list, MemListMaxEntries, &n);
    VarRegisterCVariable(var, DataTstring, list, 0, sizeof(const char *), 0, static_cast<SHORT>(MemListCount(list)),
                         VarCFreadonly);
}

// A message to a dialog item (class 3) or menu item (class 4) of this application.
void sendToItem(HandleType w, const char *wndName, SystemClass cls, SubClass sub, const char *item, SysMsgType msg,
                const std::vector<std::string> &params = {})
{
    String *list = nullptr;
    if (!params.empty()) {
        // Parameters travel as a memory list of duplicated texts that is freed once the send
        // returns. Without parameters the list stays null, which REdActFreeTexts ignores.
        list = static_cast<String *>(MemListMalloc(DataTstring, static_cast<MemIndex>(params.size()), 0));
        for (const std::string &p : params) {
            String copy = MemStrDup(p.c_str());
            MemListInsert(&list, MemListMaxEntries, &copy);
        }
    }
    ActSendMessage(nullptr, HandleTself, wndName, w, cls, sub, nullptr, item, 0, msg, nullptr, list);
    REdActFreeTexts(list);
}

bool isNamed(const char *text) { return text && *text; }

// The type-table value of a name (0 when no row has it).
SHORT valueOf(const TypeTableEntry *table, const std::string &name)
{
    MemIndex row = DbgTypeRowByName(table, name);
    // A result of 0 is therefore ambiguous: it means an unknown name or a row whose type is 0.
    return row >= 0 ? table[row].type : 0;
}

}  // namespace

// ---- The event dialog ----------------------------------------------------------------------

void *REdFillActMsgList(ArgsList)
{
    // The names come out in the order of actMsgTypeTable, not in that of the availability row. For
    // class 2, sub-class 0 these are the close, create, postcreate and refresh messages. An object
    // without a row gets an empty list.
    std::vector<const char *> names;
    for (const ActMsgAvailRow &row : REdActMsgAvailTable) {
        if (row.sysClass != REdActCurrentSysClass || row.subClass != REdActCurrentSubClass)
            continue;
        for (const TypeTableEntry *t = actMsgTypeTable; t->name[0]; ++t)
            if (row.messages & ActMsgBit(static_cast<ActMsgType>(t->type)))
                names.push_back(DbgSkipPrefix(t->name, 7));
    }
    // Besides feeding the list box, this list sets how many choices REdActOnDlgToMasks reads and
    // which names REdActOnMasksToDlg may select.
    registerNames(ActMsgListVar, REdActMsgList, names);
    return nullptr;
}

RtnStatus REdActOnDlgToMasks(HandleType w, ActMsgMask *mask, String **userMsgs)
{
    *mask = 0;
    *userMsgs = nullptr;
    // There can be as many choices as names on offer, so the length of that list bounds the
    // elements of _REdActMsgType that are read.
    for (MemIndex i = 0; i < MemListCount(REdActMsgList); ++i) {
        String chosen = REdSaveString("_REdActMsgType", w, static_cast<SHORT>(i));
        if (isNamed(chosen)) {
            MemIndex row = DbgTypeRowByName(actMsgTypeTable, chosen);
            // The choice may be a full table name or the shortened one shown in the list, which
            // lacks the 7-character prefix. The second search compares shortened names and ends as
            // soon as a row is set; a name found neither way adds no bit.
            if (row < 0)
                for (const TypeTableEntry *t = actMsgTypeTable; t->name[0] && row < 0; ++t)
                    if (std::string(DbgSkipPrefix(t->name, 7)) == chosen)
                        row = t - actMsgTypeTable;
            if (row >= 0)
                *mask |= ActMsgBit(static_cast<ActMsgType>(actMsgTypeTable[row].type));
        }
        MemFree(chosen);
    }
    std::string typed = guiText("_REdUserEvents$");
    // Undoes the quoting that REdActOnMasksToDlg applies: "Foo" | "Bar" becomes Foo|Bar. Blanks
    // inside a name are dropped too.
    std::erase_if(typed, [](char c) { return c == ' ' || c == '"'; });
    // The closing bar lets the loop treat the last name like the others. Foo|Bar| has bars at 3
    // and 7, giving the pieces 0 to 3 and 4 to 7; an empty field becomes a single bar and gives no
    // piece.
    typed += '|';
    // Empty pieces are no messages: a handler never gets a user message without a name.
    std::size_t start = 0;
    for (std::size_t bar = typed.find('|'); bar != std::string::npos; start = bar + 1, bar = typed.find('|', start)) {
        if (bar == start)
            continue;
        // Created on the first real name, so a null list means that there are no user messages.
        // The return value relies on this, and the caller owns the list.
        if (!*userMsgs)
            *userMsgs = static_cast<String *>(MemListMalloc(DataTstring, 4, 0));
        String piece = MemStrDup(typed.substr(start, bar - start).c_str());
        MemListInsert(userMsgs, MemListMaxEntries, &piece);
    }
    return *mask || *userMsgs ? RtnOk : RtnError;
}

RtnStatus REdActOnMasksToDlg(ActMsgMask mask, const String *userMsgs)
{
    // A bit whose name isn't in REdActMsgList is left out, because the list box has no row to
    // select for it.
    std::vector<std::string> names;
    for (const TypeTableEntry *t = actMsgTypeTable; t->name[0]; ++t) {
        if (!(mask & ActMsgBit(static_cast<ActMsgType>(t->type))))
            continue;
        const char *name = DbgSkipPrefix(t->name, 7);
        for (MemIndex k = 0; k < MemListCount(REdActMsgList); ++k)
            if (std::string(REdActMsgList[k]) == name)
                names.push_back(name);
    }
    std::string users;
    // Each name is quoted and joined with a bar, so Foo and Bar give "Foo" | "Bar", the form
    // REdActOnDlgToMasks takes apart again.
    for (MemIndex k = 0; k < MemListCount(userMsgs); ++k)
        users += (k ? " | \"" : "\"") + std::string(userMsgs[k] ? userMsgs[k] : "") + "\"";
    putText("_REdUserEvents$", users);
    // The search message carries the names as its parameters, one per row to select; with none
    // there is nothing to search for.
    if (!names.empty())
        sendToItem(0, "_actiononWnd", SysClassTdialogitem, DlgItmClassTlistbox, "_actMsgList", SysMsgTsearchlist,
                   names);
    sendToItem(0, "_actiononWnd", SysClassTdialogitem, DlgItmClassTentryfield, "_userEnt", SysMsgTrefresh);
    return RtnOk;
}

// ---- A new action and the enabling ---------------------------------------------------------------

void *REdNewAct(ArgsList args)
{
    if (!REdArgsExactly(args, 1) || !args[0])
        return nullptr;
    // The name is looked up before the old action is touched, so an unknown type leaves the buffer
    // as it was.
    MemIndex row = DbgTypeRowByName(actTypeTable, args[0], 4);
    if (row < 0)
        return nullptr;
    // The action's contents are destroyed first and its record is freed separately. The new record
    // starts zeroed, so apart from the type no field carries over from the old action.
    ResDestroyAction(REdActBufferPtr);
    MemFree(REdActBufferPtr);
    REdActBufferPtr = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    REdActBufferPtr->type = static_cast<ActType>(actTypeTable[row].type);
    return nullptr;
}

void *REdActEnableDisable(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1))
        return nullptr;
    HandleType w = REdArgHandle(args);
    bool clip = REdActClipBoard.type != REdClipEmpty;
    // With no line selected, a handler on the clipboard can still be pasted, while a condition or
    // an action needs a line to go to. Once a line is found, paste is allowed for whatever the
    // clipboard holds.
    bool insert = false, up = false, down = false, edit = false, paste = REdActClipBoard.type == REdClipActOn;
    // Reset first, so a missing, empty or unknown line number leaves the shared selection at none.
    REdActCurrentSelectedType = REdLineNone;
    if (MemListCount(args) >= 2 && args[1] && *args[1]) {
        REDACTLINE at = REdActFindLine(REdArgShort(args, 1));
        if (at.kind != REdLineNone) {
            insert = edit = true;
            paste = clip;
            REdActCurrentSelectedType = at.kind;
            if (at.kind == REdLineActOn) {
                // Handlers and actions move among their neighbours in the chain, so the first
                // can't go up and the last can't go down.
                up = at.prevHandler != nullptr;
                down = at.handler->next != nullptr;
            } else if (at.kind == REdLineAction) {
                up = at.prevAction != nullptr;
                down = at.action->next != nullptr;
            } else {
                // A condition line moves within its owner's expression list. With 3 sections,
                // section 0 can go down only, section 1 both ways and section 2 up only.
                int sections = static_cast<int>(REdExprSections(*at.condField).size());
                up = at.section > 0;
                down = at.section < sections - 1;
            }
        }
    }
    auto set = [&](SystemClass cls, const char *item, bool on) {
        sendToItem(w, nullptr, cls, DlgItmClassTpushbutton, item, on ? SysMsgTenable : SysMsgTdisable);
    };
    for (const char *b : {"_conditionalBtn", "_actionBtn"})
        set(SysClassTdialogitem, b, insert);
    set(SysClassTdialogitem, "_upListBtn", up);
    set(SysClassTdialogitem, "_downListBtn", down);
    for (const char *b : {"_copyPushBtn", "_cutPushBtn", "_deletePushBtn"})
        set(SysClassTdialogitem, b, edit);
    set(SysClassTdialogitem, "_pastePushBtn", paste);
    for (const char *b : {"_copyBtn", "_cutBtn", "_deleteBtn", "_modifyBtn"})
        set(SysClassTmenuitem, b, edit);
    set(SysClassTmenuitem, "_pasteBtn", paste);
    return nullptr;
}

// ---- Send-message targets ----------------------------------------------------------------------

namespace {

bool editingMenuItem() { return REdActCurrentSysClass == SysClassTmenuitem; }
bool editingDialogItem() { return REdActCurrentSysClass == SysClassTdialogitem; }

void fillSubClassList(const std::string &sysClass)
{
    // Starts from a single row of the general sub-class table; each branch changes the table or
    // the range. The branches mirror those of REdActFillSubClassList, which picks the selection,
    // so the two must be changed together.
    const TypeTableEntry *table = REdSubClassTable;
    MemIndex first = 0, count = 1;
    if (sysClass == "[All]") {
        // [All] and the two rows after it ([Self] sits in between): the selection logic
        // picks [All] or [None], so both must be there to pick.
        first = 0;
        // Rows 0 to 3 are visited and row 1 is passed over below, which leaves rows 0, 2 and 3.
        count = 4;
    } else if (sysClass == "[Parent]") {
        count = DbgTableRows(REdSubClassTable);
    } else if (sysClass == "Menu Item" || (sysClass == "[Self]" && editingMenuItem())) {
        table = REdMnuItmClassTable;
        count = DbgTableRows(table);
    } else if (sysClass == "Dialog Item" || (sysClass == "[Self]" && editingDialogItem())) {
        table = REdDlgItmClassTable;
        count = DbgTableRows(table);
    } else {
        // Also reached by [Self] when the edited object is neither a menu item nor a dialog item,
        // as there is no sub-class to choose then.
        first = 3;  // [None]
    }
    std::vector<const char *> names;
    for (MemIndex r = first; r < first + count; ++r)
        if (!(sysClass == "[All]" && r == 1))  // [Parent] has no meaning under [All]
            names.push_back(table[r].name);
    registerNames(TargSubClassVar, targSubClassList, names);
}

void fillSysMsgList(const std::string &sysClassText, const std::string &subClassText)
{
    // The dialog's texts are turned into table keys: the class for [Self] becomes that of the
    // edited object, sub-class -3 becomes its sub-class, and -2 becomes -1, the key of the rows
    // for a whole class.
    SHORT cls = valueOf(REdSysClassTable, sysClassText);
    if (cls == SysClassTself)
        cls = REdActCurrentSysClass;
    SHORT sub = valueOf(REdSubClassTable, subClassText);
    if (sub == -3)
        sub = REdActCurrentSubClass;
    else if (sub == -2)
        sub = -1;
    std::vector<const char *> names;
    for (const SysMsgMapRow &row : REdSysMsgMapTable) {
        // Class -2 matches a row of any class, so the sub-class decides alone. With sub-class -1
        // the first hit is {-1, -1}, which offers everything but save; with 0 it is {-1, 0}.
        if (row.subClass != sub || (cls != -2 && row.sysClass != cls))
            continue;
        for (const TypeTableEntry *t = sysMsgTypeTable; t->name[0]; ++t)
            if (t->type >= 0 && t->type < 25 && (row.messages & (ULONG{1} << t->type)))
                names.push_back(DbgSkipPrefix(t->name, 7));
        // The first matching row wins; without a match an empty list is registered, which also
        // clears the previous target's names.
        break;
    }
    registerNames(SysMsgListVar, sysMsgList, names);
}

bool isSysMsgName(const std::string &text) { return DbgTypeRowByName(sysMsgTypeTable, text, 7) >= 0; }

}  // namespace

void *REdActFillSubClassList(ArgsList args)
{
    // The null test has to come first, since a std::string can't be built from a null pointer.
    if (!REdArgsAtLeast(args, 2) || !args[1])
        return nullptr;
    HandleType w = REdArgHandle(args);
    std::string cls = args[1];
    // The sub-class is optional. If it is missing, or isn't valid for the chosen class, the
    // default selection is used, so a choice left over from another class doesn't survive.
    bool hasSub = MemListCount(args) >= 3 && args[2];
    std::string sub = hasSub ? args[2] : "";
    std::string selection = "[All]";
    if (cls == "[All]") {
        // Under [All] a specific sub-class makes no sense, so anything other than [All] itself is
        // turned into [None].
        if (hasSub && sub != "[All]")
            selection = "[None]";
    } else if (cls == "[Parent]") {
        if (hasSub && DbgTypeRowByName(REdSubClassTable, sub) >= 0)
            selection = sub;
    } else if (cls == "Menu Item" || (cls == "[Self]" && editingMenuItem())) {
        if (hasSub && DbgTypeRowByName(REdMnuItmClassTable, sub) >= 0)
            selection = sub;
    } else if (cls == "Dialog Item" || (cls == "[Self]" && editingDialogItem())) {
        if (hasSub && DbgTypeRowByName(REdDlgItmClassTable, sub) >= 0)
            selection = sub;
    } else {
        selection = "[None]";
    }
    // The order counts: the list is replaced, then the combo box is refreshed to take it over, and
    // only then is the selection searched for in it.
    fillSubClassList(cls);
    sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTcombobox, "_SubclassCmbx", SysMsgTrefresh);
    sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTcombobox, "_SubclassCmbx", SysMsgTsearchlist,
               {selection});
    return nullptr;
}

void *REdActFillSysMsgList(ArgsList args)
{
    if (!REdArgsAtLeast(args, 3) || !args[1] || !args[2])
        return nullptr;
    HandleType w = REdArgHandle(args);
    // Done while the old list is still in place: if the field shows a system message name, index
    // -1, which is no row, is highlighted before the names change. Other text in the field doesn't
    // trigger this.
    if (isSysMsgName(guiText(REdVarName("_REdMessage", '$', w))))
        sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTcombobox, "_MessageCmbx", SysMsgTsetlisthilite,
                   {"-1"});
    fillSysMsgList(args[1], args[2]);
    sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTcombobox, "_MessageCmbx", SysMsgTrefresh);
    // The optional fourth argument is the message to select again. It is searched for only if the
    // new target offers it under exactly that name.
    if (MemListCount(args) >= 4 && args[3]) {
        for (MemIndex k = 0; k < MemListCount(sysMsgList); ++k)
            if (std::string(sysMsgList[k]) == args[3]) {
                sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTcombobox, "_MessageCmbx",
                           SysMsgTsearchlist, {args[3]});
                break;
            }
    }
    return nullptr;
}

// ---- The calculate editor ----------------------------------------------------------------------

std::vector<std::string> REdCalcLines(const EXPRREC *list)
{
    // Exactly one line is produced per section, an empty one if no text could be built. Skipping a
    // section would shift the line numbers against the section numbers that REdCalcAdjust works
    // with.
    std::vector<std::string> lines;
    for (MemIndex h : REdExprSections(list)) {
        String t = nullptr;
        REdBuildConditString(list, h, &t, "LET ");
        lines.push_back(t ? t : "");
        MemFree(t);
    }
    return lines;
}

namespace {

void buildCalcList()
{
    // The C variable keeps pointing to the freed list until it is registered again, so every
    // caller must do that right after this; rebuild does it through refreshCalcList,
    // REdActLoadCalc itself.
    REdActFreeTexts(calcList);
    calcList = nullptr;
    std::vector<std::string> lines = REdCalcLines(calcPtr);
    calcList = static_cast<String *>(MemListMalloc(DataTstring, static_cast<MemIndex>(lines.size() + 1), 0));
    for (const std::string &l : lines) {
        String copy = MemStrDup(l.c_str());
        MemListInsert(&calcList, MemListMaxEntries, &copy);
    }
}

void refreshCalcList(HandleType w)
{
    VarRegisterCVariable(CalcListVar, DataTstring, calcList, 0, sizeof(String), 0,
                         static_cast<SHORT>(MemListCount(calcList)), VarCFreadonly);
    sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTlistbox, "_ExprLbx", SysMsgTrefresh);
}

void setCalcListHilite(HandleType w, int n)
{
    sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTlistbox, "_ExprLbx", SysMsgTsetlisthilite,
               {std::to_string(n)});
}

void rebuild(HandleType w, int hilite)
{
    // To be called after each change to calcPtr. The lines are built, registered and shown before
    // the highlight is set, because the index refers to the new rows.
    buildCalcList();
    refreshCalcList(w);
    setCalcListHilite(w, hilite);
}

}  // namespace

void REdActFreeCalcVars()
{
    // Registering a null list with count 0 first detaches the variable, so it doesn't refer to the
    // texts while they are freed.
    VarRegisterCVariable(CalcListVar, DataTstring, nullptr, 0, sizeof(String), 0, 0, VarCFreadonly);
    ResDestroyExprList(calcPtr);
    calcPtr = nullptr;
    REdActFreeTexts(calcList);
    calcList = nullptr;
}

void *REdCalcAdjust(ArgsList args)
{
    // Returns the status unchanged when arguments are missing, unlike the commands below, which
    // set it to 0 or 1.
    if (!REdArgsAtLeast(args, 3) || !args[2])
        return status(REdActStatus);
    HandleType w = REdArgHandle(args);
    // The zero-based row of the list box, used as a section index. It may be out of range, for
    // instance negative with nothing selected, so each command that needs a section checks it.
    int n = REdArgShort(args, 1);
    std::string command = args[2];
    int sections = static_cast<int>(REdExprSections(calcPtr).size());
    REdActStatus = 0;
    if (command == "ENABLEDISABLE") {
        if (!calcList)
            return status(0);
        // Goes by the displayed lines, not by calcPtr. With 3 lines, row 0 enables only the down
        // button of the pair and row 2 only the up button; with no lines both stay off whatever n
        // is.
        int lines = static_cast<int>(MemListCount(calcList));
        auto set = [&](const char *item, bool on) {
            sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTpushbutton, item,
                       on ? SysMsgTenable : SysMsgTdisable);
        };
        for (const char *b : {"_editExprBtn", "_replaceExprBtn", "_delExprBtn"})
            set(b, lines > 0);
        set("_upExprBtn", n > 0 && n < lines);
        set("_downExprBtn", n >= 0 && n < lines - 1);
        return status(0);
    }
    if (command == "FILL") {
        rebuild(w, 0);
        return status(0);
    }
    if (command == "INSERT" || command == "REPLACE") {
        EXPRREC *section = nullptr;
        // Cleared before parsing, so any text found afterwards belongs to this attempt and decides
        // whether the general message is needed.
        putText("_REdActError$", "");
        if (REdParseExpr(guiText(REdVarName("_Expr", '$', w)).c_str(), REdExprAssignment, &section) != RtnOk) {
            // A syntax error leaves no message of the compiler's own.
            if (guiText("_REdActError$").empty())
                putText("_REdActError$", "Syntax error in the assignment.");
            return status(1);
        }
        if (command == "INSERT") {
            // The first assignment becomes the list itself, whatever row number was passed.
            if (!calcPtr) {
                calcPtr = section;
                rebuild(w, 0);
                return status(0);
            }
            if (n < 0 || n >= sections) {
                // Nowhere to put it: say so rather than drop the typed assignment.
                ResDestroyExprList(section);
                return status(1);
            }
            // Inserts behind the selected row: with row 1 of 3 the new section gets index 2, and
            // behind the last row it is appended. The section is consumed by the call and must not
            // be freed here; the exits above that don't hand it over destroy it.
            REdExprInsertSection(&calcPtr, n + 1, section);
            rebuild(w, n + 1);
            return status(0);
        }
        if (!calcPtr || n < 0 || n >= sections) {
            ResDestroyExprList(section);
            return status(1);
        }
        // The old section is removed only after the new text has parsed and the row has been
        // checked, so a failed replace leaves the assignment in place.
        REdExprRemoveSection(&calcPtr, n);
        REdExprInsertSection(&calcPtr, n, section);
        rebuild(w, n);
        return status(0);
    }
    // The remaining commands work on an existing section; without one they do nothing and still
    // report 0. An unknown command ends the same way.
    if (!calcPtr || n < 0 || n >= sections)
        return status(0);
    if (command == "UP" && n > 0) {
        // Swapping n - 1 with n moves the assignment up, and the highlight follows it, so repeated
        // clicks keep moving the same one.
        REdExprSwapSections(calcPtr, n - 1);
        rebuild(w, n - 1);
    } else if (command == "DOWN" && n + 1 < sections) {
        REdExprSwapSections(calcPtr, n);
        rebuild(w, n + 1);
    } else if (command == "DELETE") {
        // Deleting section 0 of 3 leaves index 0 on what was section 1. Removing the only section
        // frees the list and sets calcPtr to null, and then -1 is passed as there is no row left.
        REdExprRemoveSection(&calcPtr, n);
        if (!calcPtr)
            n = -1;
        rebuild(w, n);
    } else if (command == "EDIT") {
        String t = nullptr;
        // Built without the LET prefix of the displayed line, since this text goes into the field
        // that INSERT and REPLACE parse. The list itself isn't changed until one of them is
        // called.
        REdBuildConditString(calcPtr, REdExprSections(calcPtr)[n], &t, "");
        putText(REdVarName("_Expr", '$', w), t ? t : "");
        MemFree(t);
        sendToItem(w, nullptr, SysClassTdialogitem, DlgItmClassTentryfield, "_ExprEf", SysMsgTrefresh);
    }
    return status(0);
}

// The list stays owned here. The pointer holds only until the next edit, load or release, so a
// caller that wants to keep the assignments has to copy them.
const EXPRREC *REdActCalcList() { return calcPtr; }

void REdActLoadCalc(const EXPRREC *list)
{
    // The old list is destroyed before the copy is made, so the argument must not be the pointer
    // returned by REdActCalcList.
    ResDestroyExprList(calcPtr);
    calcPtr = nullptr;
    ResCopyExprList(list, &calcPtr);
    // No window is known here, so the lines are registered without a refresh message; the FILL
    // command does that for an open dialog.
    buildCalcList();
    VarRegisterCVariable(CalcListVar, DataTstring, calcList, 0, sizeof(String), 0,
                         static_cast<SHORT>(MemListCount(calcList)), VarCFreadonly);
}

void REdActPrepareTargetLists(const std::string &sysClass, const std::string &subClass)
{
    // Builds and registers both lists without sending any message, so it doesn't need the dialog's
    // window, unlike the two functions above that serve the combo boxes.
    fillSubClassList(sysClass);
    fillSysMsgList(sysClass, subClass);
}

// ---- Shut-down of the dialog side --------------------------------------------------------------

void REdActFreeDlgVars()
{
    // These lists hold pointers to names in the type tables, so just the lists are released, not
    // the texts. Setting them to null lets the next fill start afresh.
    MemListFree(REdActMsgList);
    REdActMsgList = nullptr;
    MemListFree(sysMsgList);
    sysMsgList = nullptr;
    MemListFree(targSubClassList);
    targSubClassList = nullptr;
    VarRemoveCVariable(TargSubClassVar);
}
