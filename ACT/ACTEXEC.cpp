// ACTEXEC.cpp: action execution: the default action handler and the action error code.
//
// The router of an object's class runs each action through the class's action handler,
// which performs send message and invoke pop-up itself and hands every other action here.
// One runner per action type, all named from the one list of action types (TOLMOENM.h), is
// dispatched by the type's value. Related actions share a generic routine: one path or two
// (files, directories, drives, databases), with the wait pointer shown or all databases
// closed first as the action needs.
//
// Every value string an action needs is evaluated first; an action that cannot evaluate
// one does nothing and fails, like an action whose operation fails: both set the action
// error code to 1 (it is 0 after every action performed here without failure). Temporary
// texts and lists are owned by guards and freed on every path.
//
// State: the action error code, a short, 0 at start; read by resources as "^Error$".
#include <array>
#include <cstring>
#include <optional>

#include "ACTPRO.h"
#include "ACT_LOC.h"
#include "ADMPRO.h"
#include "GUIPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

SHORT actionError = 0;

constexpr SHORT ErrorNone = 0;
constexpr SHORT ErrorFailed = 1;
constexpr SHORT CloseAllDatabases = 0;

// What one runner did.
struct Outcome {
    enum Kind : std::uint8_t { done, failed, notHere } kind;
    RtnStatus value;  // the handler's result
};
constexpr Outcome Done{Outcome::done, RtnOk};
constexpr Outcome Failed{Outcome::failed, RtnOk};
constexpr Outcome NotHere{Outcome::notHere, RtnOk};

Outcome doneIf(bool ok) { return ok ? Done : Failed; }
Outcome byStatus(RtnStatus status) { return doneIf(status == RtnOk); }

// The wait pointer for the length of a long operation.
class WaitPointer {
public:
    WaitPointer() { GuiSetCursorType(CursorTwait); }
    ~WaitPointer() { GuiSetCursorType(CursorTdefault); }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

HandleType currentWindow()
{
    HandleType window = HandleTnone;
    AdmQueryObject(&window, nullptr, nullptr, nullptr);
    return window;
}

// A name that is used as written when it is literal, else evaluated (GUI variable names
// of the free action).
bool nameOf(const char *value, ActText *text)
{
    if (value && value[0] == ActLiteralMarker) {
        *text->out() = MemStrDup(value + 1);
        return true;
    }
    return actEvaluate(value, text);
}

// ---- Generic routines ----------------------------------------------------------------------

using PathOp = RtnStatus (*)(const char *);
using PathPairOp = RtnStatus (*)(const char *, const char *);

enum PathFlags : unsigned {
    PathFnone = 0,
    PathFwait = 0x1,        // the wait pointer meanwhile
    PathFcloseAll = 0x2,    // close every open database first
};

Outcome pathAction(ValuePtr path, PathOp op, unsigned flags)
{
    ActText text;
    if (!actEvaluate(path, &text))
        return Failed;
    if (flags & PathFcloseAll)
        DbClose(CloseAllDatabases);
    return byStatus(op(text.get()));
}

Outcome pathPairAction(ValuePtr path, ValuePtr newPath, PathPairOp op, unsigned flags)
{
    ActText from, to;
    if (!actEvaluate(path, &from) || !actEvaluate(newPath, &to))
        return Failed;
    std::optional<WaitPointer> wait;
    if (flags & PathFwait)
        wait.emplace();
    if (flags & PathFcloseAll)
        DbClose(CloseAllDatabases);
    return byStatus(op(from.get(), to.get()));
}

// A window handle value if given, else a window name if given, else the current object's
// window.
bool windowOf(ValuePtr handleValue, ValuePtr nameValue, HandleType *handle, ActText *name)
{
    *handle = HandleTnone;
    if (handleValue)
        return actEvaluateNumber(handleValue, DataTshort, handle);
    if (nameValue)
        return actEvaluate(nameValue, name);
    *handle = currentWindow();
    return true;
}

const char *buttonName(MsgBoxButton button)
{
    switch (button) {
    case MsgBoxBtnTyes: return "YES";
    case MsgBoxBtnTno: return "NO";
    case MsgBoxBtnTretry: return "RETRY";
    case MsgBoxBtnTcancel: return "CANCEL";
    case MsgBoxBtnTok: return "OK";
    case MsgBoxBtnTnone: break;
    }
    return "ERROR";
}

// ---- One runner per action type ------------------------------------------------------------

Outcome runActTcallc(ACTREC *a)
{
    ACTCALLCREC &c = a->u.callC;
    if (!c.procAddr) {
        ActText name;
        RegCFunc address = nullptr;
        DataType type = DataTnone;
        if (!actEvaluate(c.procName, &name) || ActLookUpCFunction(name.get(), &address, &type) != RtnOk || !address)
            return Failed;
        c.procAddr = address;
        c.dType = type;
    }
    ActList args;
    if (!actEvaluateList(c.args, &args))
        return Failed;
    void *result = c.procAddr(args.get());
    if (!c.var || c.dType == DataTnone)
        return Done;
    // A function that returns no value for a typed result has failed.
    return doneIf(result && VarModifyVariable(c.var, nullptr, c.dType, result) == RtnOk);
}

Outcome runActTexecute(ACTREC *a)
{
    ActText program;
    ActList args;
    if (!actEvaluate(a->u.execute.name, &program) || !actEvaluateList(a->u.execute.args, &args))
        return Failed;
    return byStatus(SysSpawnProcess(program.get(), args.get()));
}

Outcome runActTfreeguivar(ACTREC *a)
{
    const ACTFREEGUIVARREC &f = a->u.freeGuiVar;
    auto freeOne = [](const char *value) {
        ActText name;
        return nameOf(value, &name) && VarFreeGuiVariable(name.get()) == RtnOk;
    };
    if (f.name)
        return doneIf(freeOne(f.name));
    if (MemListCount(f.names) == 0)
        return Failed;
    bool ok = true;
    for (MemIndex i = 0; i < MemListCount(f.names); ++i)
        ok = freeOne(f.names[i]) && ok;
    return doneIf(ok);
}

Outcome runActTsetvar(ACTREC *a)
{
    const ACTSETVARREC &s = a->u.setVar;
    ActText format;
    if (!s.var || !actEvaluateOptional(s.format, &format))
        return Failed;
    if (s.srcvar)
        return byStatus(VarCopyVariable(s.srcvar, format.get(), s.var));
    if (!s.value)
        return Failed;
    if (s.value[0] == ActLiteralMarker)
        return byStatus(VarModifyVariable(s.var, format.get(), DataTchararray, s.value + 1));
    ActText value;
    if (!actEvaluate(s.value, &value))
        return Failed;
    String text = value.get();
    return byStatus(VarModifyVariable(s.var, format.get(), DataTstring, &text));
}

Outcome runActTsendmessage(ACTREC *) { return NotHere; }
Outcome runActTinvokepopup(ACTREC *) { return NotHere; }

Outcome runActTdeletefile(ACTREC *a) { return pathAction(a->u.delFile.file, SysDeleteFile, PathFnone); }

Outcome runActTrenamefile(ACTREC *a)
{
    return pathPairAction(a->u.renameFile.file, a->u.renameFile.newfile, SysRenameFile, PathFnone);
}

Outcome runActTcopyfile(ACTREC *a)
{
    return pathPairAction(a->u.copyFile.file, a->u.copyFile.newfile, SysCopyFile, PathFwait);
}

Outcome runActTloadresourcegroup(ACTREC *a)
{
    ActText database, group;
    if (!actEvaluate(a->u.loadResGroup.databaseName, &database) || !actEvaluate(a->u.loadResGroup.groupName, &group))
        return Failed;
    return byStatus(ResLoadResource(database.get(), group.get()));
}

Outcome runActTfreeresourcegroup(ACTREC *a)
{
    ActText group;
    if (!actEvaluate(a->u.freeResGroup.groupName, &group))
        return Failed;
    return byStatus(ResFreeResource(group.get()));
}

Outcome runActTcreatewindow(ACTREC *a)
{
    const ACTCREATEWNDREC *p = a->u.createWnd.pRec;
    if (!p)
        return Failed;
    ActText resName, wndName, parentName, mnu, dlg, plt, mdl, pop, title;
    HandleType parent = HandleTnone;
    ActList args;
    bool ok = actEvaluate(p->wndResName, &resName) && actEvaluateOptional(p->wndName, &wndName) &&
              actEvaluateOptional(p->wndParentName, &parentName) && actEvaluateOptional(p->mnuResName, &mnu) &&
              actEvaluateOptional(p->dlgResName, &dlg) && actEvaluateOptional(p->pltResName, &plt) &&
              actEvaluateOptional(p->mdlResName, &mdl) && actEvaluateOptional(p->popResName, &pop) &&
              actEvaluateOptional(p->title, &title) &&
              (!p->wndParentHandle || actEvaluateNumber(p->wndParentHandle, DataTshort, &parent)) &&
              actEvaluateList(p->args, &args);
    if (!ok)
        return Failed;
    // The window may close itself while it is created, so its handle says nothing about
    // success: the code stays as it is.
    WndCreateWindow(wndName.orEmpty(), resName.get(), parentName.orEmpty(), parent, mnu.orEmpty(), dlg.orEmpty(),
                    mdl.orEmpty(), plt.orEmpty(), pop.orEmpty(), args.get(), title.orEmpty(), p->flags);
    return Done;
}

Outcome runActTchangedirectory(ACTREC *a) { return pathAction(a->u.chDir.directory, SysSetCurrentPath, PathFnone); }
Outcome runActTmakedirectory(ACTREC *a) { return pathAction(a->u.mkDir.directory, SysCreateDirectory, PathFnone); }
Outcome runActTremovedirectory(ACTREC *a) { return pathAction(a->u.rmDir.directory, SysRemoveDirectory, PathFnone); }
Outcome runActTchangedrive(ACTREC *a) { return pathAction(a->u.chDrive.drive, SysSetCurrentDrive, PathFnone); }

Outcome runActTdeletedatabase(ACTREC *a)
{
    return pathAction(a->u.delDBase.database, DbDeleteDatabase, PathFcloseAll);
}

Outcome runActTrenamedatabase(ACTREC *a)
{
    return pathPairAction(a->u.renameDBase.database, a->u.renameDBase.newdatabase, DbRenameDatabase, PathFcloseAll);
}

Outcome runActTcopydatabase(ACTREC *a)
{
    return pathPairAction(a->u.copyDBase.database, a->u.copyDBase.newdatabase, DbCopyDatabase,
                          PathFwait | PathFcloseAll);
}

// The action's database name is not used: every open database is closed.
Outcome runActTclosedatabase(ACTREC *) { return byStatus(DbClose(CloseAllDatabases)); }

Outcome runActTinitiatetimer(ACTREC *a)
{
    const ACTINITIMERREC *p = a->u.initiateTimer.pRec;
    if (!p)
        return Failed;
    ActText name, wndName;
    LONG interval = 0, start = 0, stop = 0, duration = 0;
    HandleType window = HandleTnone;
    bool ok = actEvaluate(p->timer, &name) && actTimeValue(p->interval, &interval) &&
              actTimeValue(p->start, &start) && actTimeValue(p->stop, &stop) &&
              actTimeValue(p->duration, &duration) && windowOf(p->wndHandle, p->wndName, &window, &wndName);
    if (!ok)
        return Failed;
    return byStatus(ActInitiateTimer(name.get(), wndName.get(), window, interval, start, stop, duration));
}

// Stopping a timer that no longer runs is no failure.
Outcome runActTterminatetimer(ACTREC *a)
{
    ActText name;
    if (!actEvaluate(a->u.terminateTimer.timer, &name))
        return Failed;
    ActTerminateTimer(name.get());
    return Done;
}

Outcome runActTinvokemessagebox(ACTREC *a)
{
    const ACTMSGBOXREC *p = a->u.invokeMessageBox.pRec;
    if (!p)
        return Failed;
    ActText title, text;
    if (!actEvaluateOptional(p->title, &title) || !actEvaluateOptional(p->text, &text))
        return Failed;
    MsgBoxButton pressed =
        GuiCreateMessageBox(p->type, title.orEmpty(), text.orEmpty(), p->symbol, p->defbutton, currentWindow());
    if (!p->var)
        return Done;
    const char *answer = buttonName(pressed);
    return byStatus(VarModifyVariable(p->var, nullptr, DataTstring, &answer));
}

Outcome runActTinvokehelp(ACTREC *a)
{
    return byStatus(GuiInvokeHelp(WndGetWindowRecord(currentWindow(), nullptr), nullptr, &a->u.invokeHelp.help));
}

Outcome runActTcalculate(ACTREC *a) { return {Outcome::done, VarEvaluateExpression(a->u.calc.expr)}; }

Outcome runActTinstallpopup(ACTREC *a)
{
    const ACTINSTALLPOPUPREC &p = a->u.installPopup;
    ActText popup, wndName;
    HandleType window = HandleTnone;
    ActList args;
    if (!actEvaluate(p.popResName, &popup) || !windowOf(p.wndHandle, p.wndName, &window, &wndName) ||
        !actEvaluateList(p.args, &args))
        return Failed;
    return doneIf(WndInstallPopup(wndName.get(), window, popup.get(), args.get()) != HandleTnone);
}

// ---- Dispatch by value ---------------------------------------------------------------------

using Runner = Outcome (*)(ACTREC *);

struct RunnerRow {
    ActType type;
    Runner run;
};

// One row per action type, from the list of action types: a type without a runner does
// not compile.
constexpr RunnerRow RunnerRows[] = {
#define ACT_RUNNER_ROW(id, value) {.type = id, .run = run##id},
    ACT_TYPE_TABLE(ACT_RUNNER_ROW)
#undef ACT_RUNNER_ROW
};

constexpr int HighestType = [] {
    int high = 0;
    for (const RunnerRow &row : RunnerRows)
        high = row.type > high ? row.type : high;
    return high;
}();

// Every value from 1 to the highest appears exactly once.
consteval bool everyValueOnce()
{
    std::array<int, HighestType + 1> seen{};
    for (const RunnerRow &row : RunnerRows) {
        if (row.type < 1)
            return false;
        ++seen[row.type];
    }
    for (int v = 1; v <= HighestType; ++v)
        if (seen[v] != 1)
            return false;
    return true;
}
static_assert(everyValueOnce(), "every action type needs exactly one runner");
static_assert(std::size(RunnerRows) == 26);

constexpr std::array<Runner, HighestType + 1> Runners = [] {
    std::array<Runner, HighestType + 1> byValue{};
    for (const RunnerRow &row : RunnerRows)
        byValue[row.type] = row.run;
    return byValue;
}();

}  // namespace

RtnStatus ActDefaultActionHandler(ACTREC *action, ArgsList)
{
    SysReapProcesses();
    if (!action)
        return RtnError;
    if (action->type < 1 || action->type > HighestType)
        return RtnOk;
    SHORT before = actionError;
    actionError = ErrorNone;
    Outcome outcome = Runners[action->type](action);
    if (outcome.kind == Outcome::notHere)
        actionError = before;  // the class handlers perform it
    else if (outcome.kind == Outcome::failed)
        actionError = ErrorFailed;
    return outcome.value;
}

RtnStatus ActQueryError(SHORT *code)
{
    if (code)
        *code = actionError;
    return RtnOk;
}

RtnStatus ActSetError(SHORT code)
{
    actionError = code;
    return RtnOk;
}

RtnStatus ActDefaultActMsgHandler(ActMsgType, ArgsList) { return RtnOk; }
RtnStatus ActDefaultSysMsgHandler(SysMsgType, ArgsList) { return RtnOk; }
RtnStatus ActDefaultPropHandler() { return RtnError; }
