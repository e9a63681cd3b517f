// REDACTVARS.cpp: the action buffer to and from the variables of its action dialog.
//
// Loading writes every field of the buffer into the dialog's variables (window index w);
// saving builds a new action of the buffer's type from them and puts it in the buffer's
// place only when every typed value was sound, so that a mistyped field keeps the action
// as it was (the first problem is shown in the editor's warning box).

#include <string>

#include "MEMPRO.h"
#include "REDACT.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "TOLMOTBL.h"
#include "VARPRO.h"

namespace {

// Variable bases that several action types share. Loading and saving both go through these
// constants, so the two directions cannot drift apart in spelling.
constexpr const char *Name = "_REdName";
constexpr const char *DBName = "_REdDBName";
constexpr const char *Argument = "_REdArgument";

// The single text field of the one-text actions, with the variable that shows it.
ValuePtr *oneText(ACTREC *a, const char **base)
{
    *base = Name;
    // The result points at the field inside the action itself, so one table serves both
    // directions: load reads through it and save assigns through it. A new one-text action needs
    // just a case here and none in the switches of load and save.
    auto &u = a->u;
    switch (a->type) {
    case ActTdeletefile: return &u.delFile.file;
    case ActTfreeresourcegroup: return &u.freeResGroup.groupName;
    case ActTchangedirectory: return &u.chDir.directory;
    case ActTmakedirectory: return &u.mkDir.directory;
    case ActTremovedirectory: return &u.rmDir.directory;
    case ActTinvokepopup: return &u.invokePopup.popResName;
    case ActTterminatetimer: return &u.terminateTimer.timer;
    case ActTchangedrive: return &u.chDrive.drive;
    case ActTdeletedatabase: *base = DBName; return &u.delDBase.database;
    case ActTclosedatabase: *base = DBName; return &u.closeDBase.database;
    // Null sends the caller on to twoTexts and then to its own switch. By now *base has already
    // been set to Name, so only the returned pointer tells whether a case matched.
    default: return nullptr;
    }
}

// The two text fields of the pair actions: the variables (base, 0) and (base, 1), or for
// a resource group "_REdDBName"$(w) and "_REdGroupName"$(w).
bool twoTexts(ACTREC *a, ValuePtr **first, ValuePtr **second, const char **base)
{
    // Like oneText, this hands out pointers into the action, for reading or assigning. When it
    // returns false, neither the two pointers nor *base has been touched, so callers may use them
    // only after true.
    auto &u = a->u;
    switch (a->type) {
    // Renaming and copying go through the same member of u; the database pair below does likewise.
    case ActTrenamefile:
    case ActTcopyfile:
        *first = &u.renameFile.file;
        *second = &u.renameFile.newfile;
        *base = Name;
        return true;
    case ActTrenamedatabase:
    case ActTcopydatabase:
        *first = &u.renameDBase.database;
        *second = &u.renameDBase.newdatabase;
        *base = DBName;
        return true;
    // A null base tells load and save that the two texts live under different variable names,
    // instead of under one base with indexes 0 and 1.
    case ActTloadresourcegroup:
        *first = &u.loadResGroup.databaseName;
        *second = &u.loadResGroup.groupName;
        *base = nullptr;
        return true;
    default:
        return false;
    }
}

// The parts of a timer action: the variable base and how many fields it shows.
struct TimePart {
    // The variables are indexed from 0 to fields - 1, and index k stands for timeFields[k]. With
    // fields = 3, "_REdStop" has hour, minute and second at 0, 1 and 2, and no variable for
    // milliseconds.
    const char *base;
    int fields;
    // A pointer to member, so that one loop can reach all the parts of whichever record it is
    // given; the part it selects is itself a pointer and may be null.
    TIMEVALUEREC *ACTINITIMERREC::*part;
};
constexpr TimePart timeParts[] = {
    {"_REdInterval", 4, &ACTINITIMERREC::interval},
    {"_REdDuration", 4, &ACTINITIMERREC::duration},
    {"_REdStart", 2, &ACTINITIMERREC::start},
    {"_REdStop", 3, &ACTINITIMERREC::stop},
};
// The order is the index order of the dialog's variables. Since a part shows only its first few
// entries, reordering this array would change what the shorter parts load and save.
ValuePtr TIMEVALUEREC::*const timeFields[] = {&TIMEVALUEREC::hour, &TIMEVALUEREC::minute, &TIMEVALUEREC::second,
                                             &TIMEVALUEREC::millisecond};

// Binds the window index once, so that the load cases name just a base and a value. An index i of
// -1 means the variable has no second index: text(DBName, s) fills "_REdDBName"$(w), while
// text(base, s, 1) fills the one at (w,1).
class Loader {
public:
    explicit Loader(HandleType w) : w_(w) {}
    void text(const char *base, const char *value, SHORT i = -1) { REdLoadString(base, w_, i, value); }
    void number(const char *base, SHORT value, SHORT i = -1) { REdLoadShort(base, w_, i, value); }
    void args(const char *base, const String *list) { REdLoadArgs(base, w_, -1, list); }
    void raw(const std::string &name, const std::string &value) { redPutText(name, value); }
    HandleType w() const { return w_; }

private:
    HandleType w_;
};

// The reading counterpart of Loader, with the same bases and indexes. The strings it returns
// belong to the caller, who either stores them in the new action or frees them with MemFree.
class Saver {
public:
    explicit Saver(HandleType w) : w_(w) {}
    // Passes the typed text through REdPatchString; plain below skips that step and is used for
    // handles, class names and the kind of a variable.
    String text(const char *base, SHORT i = -1) { return REdPatchString(REdSaveString(base, w_, i)); }
    String plain(const char *base, SHORT i = -1) { return REdSaveString(base, w_, i); }
    SHORT number(const char *base, SHORT i = -1) { return REdSaveShort(base, w_, i); }
    ArgsList args(const char *base) { return REdSaveArgs(base, w_, -1); }
    // A text field that the user left empty is no field.
    String optional(const char *base, SHORT i = -1)
    {
        String t = text(base, i);
        // An empty string is freed and becomes null, so the record holds either null or real text.
        // The timer case depends on this to tell whether anything was typed.
        if (t && !*t) {
            MemFree(t);
            return nullptr;
        }
        return t;
    }
    HandleType w() const { return w_; }

private:
    HandleType w_;
};


// ---- Send message --------------------------------------------------------------------------

void loadSendMessage(Loader &ld, const ACTSENDMSGREC &m)
{
    HandleType w = ld.w();
    // The class shown as the dialog's own comes from the editor's global state, not from the
    // message record.
    const char *self = DbgTypeName(REdSysClassTable, REdActCurrentSysClass);
    ld.raw(REdVarName("_REdSelfSysClass", '$', w), self ? self : "");
    // A user message is shown in quotes and a system message by its bare table name. For example,
    // a user message Hello appears as "Hello" with the quotes, and saveSendMessage strips them
    // again.
    if (m.userMsg) {
        ld.raw(REdVarName("_REdMessage", '$', w), std::string("\"") + m.userMsg + "\"");
    } else {
        const char *name = DbgTypeName(sysMsgTypeTable, m.sysMsg, 7);
        ld.raw(REdVarName("_REdMessage", '$', w), name ? name : "");
    }
    ld.args(Argument, m.params);

    String sysClass, subClass, appHandle, appName, wndHandle, wndName, objHandle;
    String *objNames;
    REdGetTargetObjects(m.target, &sysClass, &subClass, &appHandle, &appName, &wndHandle, &wndName, &objHandle,
                        &objNames);
    auto show = [](String t) { return std::string(t ? t : ""); };
    ld.raw(REdVarName("_REdSysClass", '$', w), show(sysClass));
    ld.raw(REdVarName("_REdSubClass", '$', w), show(subClass));
    // The number variable and the text variable share the base "_REdAppName". The number is 1 when
    // the text is a name and 0 when it is a handle, and saving reads it to decide which of the two
    // to fill. "_REdWndName" works the same way.
    ld.number("_REdAppName", appName ? 1 : 0);
    ld.raw(REdVarName("_REdAppName", '$', w), show(appName ? appName : appHandle));
    ld.number("_REdWndName", wndName ? 1 : 0);
    ld.raw(REdVarName("_REdWndName", '$', w), show(wndName ? wndName : wndHandle));
    // Listed object names give 2, whatever the subclass. Without names, a specific subclass gives
    // 0, and "[All]" or no subclass gives 1. Saving distinguishes only 2, which reads the name
    // list, from the lower values, which read the object handle.
    SHORT objIds = MemListCount(objNames) > 0 ? 2 : (subClass && std::string(subClass) != "[All]") ? 0 : 1;
    ld.number("_REdObjIds", objIds);
    ld.raw(REdVarName("_REdObjHandle", '$', w), show(objHandle));
    for (MemIndex k = 0; k < MemListCount(objNames); ++k)
        ld.raw(REdVarName("_REdResId", '$', w, static_cast<SHORT>(k)), show(objNames[k]));
    // The count is written even when it is 0, so that a longer list shown earlier does not leave
    // its old count behind.
    redPutLong(REdCountName("_REdResId", w), MemListCount(objNames));

    // Must come before the strings are freed, because show reads them here once more.
    REdActPrepareTargetLists(show(sysClass), show(subClass));
    // The strings and the name list that REdGetTargetObjects hands back are this function's to
    // release.
    for (String t : {sysClass, subClass, appHandle, appName, wndHandle, wndName, objHandle})
        MemFree(t);
    REdActFreeTexts(objNames);
}

void saveSendMessage(Saver &sv, ACTSENDMSGREC &m)
{
    HandleType w = sv.w();
    String typed = nullptr;
    std::string message;
    if (VarRetrieveGuiVariable(REdVarName("_REdMessage", '$', w).c_str(), nullptr, DataTstring, &typed, 0) == RtnOk &&
        typed)
        message = typed;
    MemFree(typed);
    // The table is searched first, and text it does not know becomes a user message. An empty
    // field skips the search and ends as SysMsgTnone with a null userMsg.
    MemIndex row = message.empty() ? -1 : DbgTypeRowByName(sysMsgTypeTable, message, 7);
    if (row >= 0) {
        m.sysMsg = static_cast<SysMsgType>(sysMsgTypeTable[row].type);
    } else {
        m.sysMsg = SysMsgTnone;
        // At most one quote is dropped from each end, and a missing one is tolerated. If the field
        // holds a single quote character, the first test empties the string, the second is guarded
        // against that, and userMsg becomes null.
        if (!message.empty() && message.back() == '"')
            message.pop_back();
        if (!message.empty() && message.front() == '"')
            message.erase(0, 1);
        m.userMsg = message.empty() ? nullptr : MemStrDup(message.c_str());
    }
    m.params = sv.args(Argument);

    String sysClass = sv.plain("_REdSysClass"), subClass = sv.plain("_REdSubClass");
    String appHandle = nullptr, appName = nullptr, wndHandle = nullptr, wndName = nullptr, objHandle = nullptr;
    String *objNames = nullptr;
    // Only one of appName and appHandle is filled and the other stays null; the window pair and
    // the object pair below follow the same rule.
    if (sv.number("_REdAppName"))
        appName = sv.text("_REdAppName");
    else
        appHandle = sv.plain("_REdAppName");
    if (sv.number("_REdWndName"))
        wndName = sv.text("_REdWndName");
    else
        wndHandle = sv.plain("_REdWndName");
    if (sv.number("_REdObjIds") > 1)
        objNames = REdSaveResIds("_REdResId", w, -1);
    else
        objHandle = sv.plain("_REdObjHandle");
    REdPutTargetObjects(&m.target, sysClass, subClass, appHandle, appName, wndHandle, wndName, objHandle, objNames);
    for (String t : {sysClass, subClass, appHandle, appName, wndHandle, wndName, objHandle})
        MemFree(t);
    REdActFreeTexts(objNames);
}

// ---- One action -------------------------------------------------------------------------------

void load(Loader &ld, ACTREC *a)
{
    HandleType w = ld.w();
    auto &u = a->u;
    const char *base = nullptr;
    // The two helpers are tried before the switch, so an action type they know never reaches a
    // case below.
    if (ValuePtr *field = oneText(a, &base)) {
        ld.text(base, *field);
        return;
    }
    ValuePtr *first, *second;
    if (twoTexts(a, &first, &second, &base)) {
        if (base) {
            ld.text(base, *first, 0);
            ld.text(base, *second, 1);
        } else {
            ld.text(DBName, *first);
            ld.text("_REdGroupName", *second);
        }
        return;
    }
    switch (a->type) {
    case ActTcallc:
        ld.text(Name, u.callC.procName);
        ld.args(Argument, u.callC.args);
        REdLoadVariable(w, 0, u.callC.var);
        break;
    case ActTexecute:
        ld.text(Name, u.execute.name);
        ld.args(Argument, u.execute.args);
        break;
    case ActTfreeguivar:
        // A single name is stored in its own field and is shown as a list of one: index 0 with a
        // count of 1. Saving reverses this, using name for a count of 1 and names from 2 upwards.
        if (u.freeGuiVar.name) {
            REdLoadGuiVarName(Argument, w, 0, u.freeGuiVar.name);
            redPutLong(REdCountName(Argument, w), 1);
        } else {
            REdLoadGuiVarNames(Argument, w, u.freeGuiVar.names);
        }
        break;
    case ActTsetvar:
        REdLoadVariable(w, 0, u.setVar.var);
        // The dialog's "_REdVDefault"$(w) is the action's format, apart from the
        // destination's own default in "_REdVDefault"$(w,0).
        ld.text(redv::Default, u.setVar.format);
        REdLoadVariable(w, 1, u.setVar.srcvar);
        // A constant source is written after REdLoadVariable has handled index 1, so that its
        // kind, row and text are the ones that remain. Moving this block above that call would let
        // the call overwrite them.
        if (u.setVar.value) {
            ld.raw(REdVarName(redv::Kind, '$', w, 1), "Constant");
            redPutLong(REdVarName(redv::KindRow, '%', w, 1), DbgTypeRowByName(REdVarTypeTable, "Constant"));
            ld.text(redv::Name, u.setVar.value, 1);
        }
        break;
    case ActTsendmessage:
        loadSendMessage(ld, u.sendMsg);
        break;
    case ActTcreatewindow: {
        const ACTCREATEWNDREC *r = u.createWnd.pRec;
        // An action without a window record is shown from this zeroed one, which clears the fields
        // of the dialog instead of leaving those of an action shown before.
        ACTCREATEWNDREC none{};
        if (!r)
            r = &none;
        ld.text("_REdWndName", r->wndName);
        ld.text("_REdWndResId", r->wndResName);
        ld.number("_REdParentWndName", r->wndParentName ? 1 : 0);
        ld.text("_REdParentWndName", r->wndParentName ? r->wndParentName : r->wndParentHandle);
        ld.text("_REdDialog", r->dlgResName);
        ld.text("_REdMenu", r->mnuResName);
        ld.text("_REdPopup", r->popResName);
        ld.text("_REdTitle", r->title);
        REdLoadFlags("_REdFlags", w, r->flags, wndFlagTable);
        ld.args(Argument, r->args);
        break;
    }
    case ActTinitiatetimer: {
        const ACTINITIMERREC *r = u.initiateTimer.pRec;
        if (!r)
            break;
        ld.text("_REdTimer", r->timer);
        ld.text("_REdTargWndName", r->wndName);
        ld.text("_REdTargWndHandle", r->wndHandle);
        // A part that is null in the record is skipped. For a present part, p.part picks the time
        // value and timeFields[k] the text within it, which goes to index k.
        for (const TimePart &p : timeParts)
            if (const TIMEVALUEREC *t = r->*p.part)
                for (int k = 0; k < p.fields; ++k)
                    ld.text(p.base, t->*timeFields[k], static_cast<SHORT>(k));
        break;
    }
    case ActTinvokemessagebox: {
        const ACTMSGBOXREC *r = u.invokeMessageBox.pRec;
        // Without a record the three choices still get a valid table name each, so the dialog has
        // something to select.
        if (!r) {
            ld.raw(REdVarName("_REdMsgType", '$', w), "MsgBoxTok");
            ld.raw(REdVarName("_REdMsgSymbol", '$', w), "MsgBoxSymTnone");
            ld.raw(REdVarName("_REdMsgDefBtn", '$', w), "MsgBoxBtnTnone");
            break;
        }
        REdLoadVariable(w, 0, r->var);
        ld.text("_REdMsgTitle", r->title);
        // The dialog shows the unescaped text, and saving escapes it again. The unescaped string
        // is a temporary, freed once it has been loaded.
        String shown = REdUnescapeString(r->text);
        ld.text("_REdMsgText", shown);
        MemFree(shown);
        REdLoadTypeTableName("_REdMsgType", w, -1, r->type, msgboxTypeTable);
        REdLoadTypeTableName("_REdMsgSymbol", w, -1, r->symbol, msgboxSymbolTable);
        REdLoadTypeTableName("_REdMsgDefBtn", w, -1, r->defbutton, msgboxButtonTable);
        break;
    }
    case ActTinvokehelp:
        REdLoadHelp(w, &u.invokeHelp.help);
        break;
    case ActTcalculate:
        REdActLoadCalc(u.calc.expr);
        break;
    case ActTinstallpopup:
        ld.text(Name, u.installPopup.popResName);
        ld.text("_REdTargWndName", u.installPopup.wndName);
        ld.text("_REdTargWndHandle", u.installPopup.wndHandle);
        ld.args(Argument, u.installPopup.args);
        break;
    default:
        break;
    }
}

// Builds the fields of a new action n from the dialog; old is the action it replaces.
void save(Saver &sv, ACTREC *n, const ACTREC *old)
{
    // The new action arrives zeroed with only its type set, so whatever a case does not assign
    // stays null or 0.
    HandleType w = sv.w();
    auto &u = n->u;
    const char *base = nullptr;
    if (ValuePtr *field = oneText(n, &base)) {
        *field = sv.text(base);
        return;
    }
    ValuePtr *first, *second;
    if (twoTexts(n, &first, &second, &base)) {
        *first = base ? sv.text(base, 0) : sv.text(DBName);
        *second = base ? sv.text(base, 1) : sv.text("_REdGroupName");
        return;
    }
    switch (n->type) {
    case ActTcallc:
        u.callC.procName = sv.text(Name);
        u.callC.args = sv.args(Argument);
        u.callC.var = REdSaveVariable(w, 0);
        break;
    case ActTexecute:
        u.execute.name = sv.text(Name);
        u.execute.args = sv.args(Argument);
        break;
    case ActTfreeguivar: {
        // With a count of 0 neither field is set, and the action names no variable.
        SHORT count = sv.number("_REdArgumentCount");
        if (count >= 2)
            u.freeGuiVar.names = REdSaveGuiVarNames(Argument, w);
        else if (count == 1)
            u.freeGuiVar.name = REdSaveGuiVarName(Argument, w, 0);
        break;
    }
    case ActTsetvar: {
        u.setVar.var = REdSaveVariable(w, 0);
        u.setVar.format = sv.optional(redv::Default);
        // The kind decides between value and srcvar, and just one of them is assigned. Loading
        // relies on this, since a non-null value makes it show "Constant".
        String kind = sv.plain(redv::Kind, 1);
        if (kind && std::string(kind) == "Constant")
            u.setVar.value = sv.text(redv::Name, 1);
        else
            u.setVar.srcvar = REdSaveVariable(w, 1);
        MemFree(kind);
        break;
    }
    case ActTsendmessage:
        saveSendMessage(sv, u.sendMsg);
        break;
    case ActTcreatewindow: {
        auto *r = static_cast<ACTCREATEWNDREC *>(MemCalloc(1, sizeof(ACTCREATEWNDREC)));
        u.createWnd.pRec = r;
        r->wndName = sv.optional("_REdWndName");
        r->wndResName = sv.optional("_REdWndResId");
        if (sv.number("_REdParentWndName"))
            r->wndParentName = sv.optional("_REdParentWndName");
        else
            r->wndParentHandle = sv.optional("_REdParentWndName");
        r->dlgResName = sv.optional("_REdDialog");
        r->mnuResName = sv.optional("_REdMenu");
        r->popResName = sv.optional("_REdPopup");
        r->title = sv.optional("_REdTitle");
        r->flags = REdSaveFlags("_REdFlags", w, wndFlagTable);
        r->args = sv.args(Argument);
        // The dialog does not show the plot and model names: they stay as they were.
        if (old && old->type == ActTcreatewindow && old->u.createWnd.pRec) {
            // Copies are needed because the old action is destroyed once the save succeeds; taking
            // over its pointers would leave the new record with freed strings.
            ResCopyString(old->u.createWnd.pRec->pltResName, &r->pltResName);
            ResCopyString(old->u.createWnd.pRec->mdlResName, &r->mdlResName);
        }
        break;
    }
    case ActTinitiatetimer: {
        auto *r = static_cast<ACTINITIMERREC *>(MemCalloc(1, sizeof(ACTINITIMERREC)));
        r->timer = sv.optional("_REdTimer");
        r->wndName = sv.optional("_REdTargWndName");
        r->wndHandle = sv.optional("_REdTargWndHandle");
        bool any = r->timer || r->wndName || r->wndHandle;
        for (const TimePart &p : timeParts) {
            // The texts are collected in a local value first, and a part is allocated only if at
            // least one of them was filled in. If only the minute of "_REdInterval" is typed,
            // interval gets a record with minute set and the rest null, while the untouched parts
            // stay null.
            TIMEVALUEREC t{};
            bool set = false;
            for (int k = 0; k < p.fields; ++k) {
                t.*timeFields[k] = sv.optional(p.base, static_cast<SHORT>(k));
                set = set || t.*timeFields[k];
            }
            if (set) {
                r->*p.part = static_cast<TIMEVALUEREC *>(MemCalloc(1, sizeof(TIMEVALUEREC)));
                *(r->*p.part) = t;
                any = true;
            }
        }
        // If nothing at all was typed, the record is dropped and pRec stays null, which load
        // accepts as an action with no timer data.
        if (any)
            u.initiateTimer.pRec = r;
        else
            MemFree(r);
        break;
    }
    case ActTinvokemessagebox: {
        auto *r = static_cast<ACTMSGBOXREC *>(MemCalloc(1, sizeof(ACTMSGBOXREC)));
        u.invokeMessageBox.pRec = r;
        r->var = REdSaveVariable(w, 0);
        r->title = sv.text("_REdMsgTitle");
        r->text = REdEscapeString(sv.text("_REdMsgText"));
        SHORT value = 0;
        REdSaveTableName("_REdMsgType", w, -1, &value, msgboxTypeTable);
        r->type = static_cast<MsgBoxType>(value);
        // Reset before each lookup, so that a value found for one table cannot carry over into the
        // next field.
        value = 0;
        REdSaveTableName("_REdMsgSymbol", w, -1, &value, msgboxSymbolTable);
        r->symbol = static_cast<MsgBoxSymbol>(value);
        value = 0;
        REdSaveTableName("_REdMsgDefBtn", w, -1, &value, msgboxButtonTable);
        r->defbutton = static_cast<MsgBoxButton>(value);
        break;
    }
    case ActTinvokehelp:
        // The structure is copied by value and only its outer block is freed, so the strings it
        // points to now belong to the new action. When there is no help record, the zeroed one
        // stays.
        if (HELPIDREC *h = REdSaveHelp(w)) {
            u.invokeHelp.help = *h;
            u.invokeHelp.help.sysinfo = 0;
            MemFree(h);
        }
        break;
    case ActTcalculate:
        // A copy: the dialog keeps its list for a second save.
        ResCopyExprList(REdActCalcList(), &u.calc.expr);
        break;
    case ActTinstallpopup:
        u.installPopup.popResName = sv.text(Name);
        u.installPopup.wndName = sv.optional("_REdTargWndName");
        u.installPopup.wndHandle = sv.optional("_REdTargWndHandle");
        u.installPopup.args = sv.args(Argument);
        break;
    default:
        break;
    }
}

}  // namespace

void *REdLoadActionGuiVars(ArgsList args)
{
    // Expects the window handle as the sole argument and an action in the buffer; otherwise the
    // call does nothing. The result is null in every case.
    if (!REdArgsExactly(args, 1) || !REdActBufferPtr)
        return nullptr;
    Loader ld(REdArgHandle(args));
    load(ld, REdActBufferPtr);
    return nullptr;
}

void *REdSaveActionGuiVars(ArgsList args)
{
    if (!REdArgsExactly(args, 1) || !REdActBufferPtr)
        return nullptr;
    HandleType w = REdArgHandle(args);
    auto *n = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    // The type has to be set before save runs, because it selects the fields to be read.
    n->type = REdActBufferPtr->type;
    Saver sv(w);
    // Opens the pass whose outcome REdSaveEnd reports, so all reading of typed values has to
    // happen between the two calls.
    REdSaveBegin();
    save(sv, n, REdActBufferPtr);
    // On a bad value the half-filled action is thrown away: first what it holds, then its own
    // block. The buffer has not been touched up to here.
    if (REdSaveEnd(w) != RtnOk) {
        ResDestroyAction(n);
        MemFree(n);
        return nullptr;
    }
    // The old action may go only now, since save reads it for the names the window dialog does not
    // show. Any pointer to it kept elsewhere is invalid from here on.
    ResDestroyAction(REdActBufferPtr);
    MemFree(REdActBufferPtr);
    REdActBufferPtr = n;
    return nullptr;
}
