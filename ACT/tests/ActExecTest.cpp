// The default action handler: every action type with its effect and the action error
// code, one table row per case; then the call-C cache and the code as "^Error$".
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ACTPRO.h"
#include "ActTestSupport.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace fs = std::filesystem;

namespace {

// A registered function returns a pointer to its result, so the value must outlive the call; a
// global does.
LONG answer = 42;
void *answerFunction(ArgsList) { return &answer; }
// Registered below with a result type although it returns no result, which the call-C action has
// to report as a failure.
void *nullFunction(ArgsList) { return nullptr; }
LONG other = 7;
void *otherFunction(ArgsList) { return &other; }

// Maps drive T to a temporary directory, starts the database engine and opens window "Base". An
// action then works on framework paths such as T:\a.txt, while the checks look at the same files
// through the host's file system.
class ActExecTest : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        char pattern[] = "/tmp/tolmo-act-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // The variable has to be set before SysResetDrives, because drive T must be known when it
        // is made current on the next step.
        setenv("TOLMO_DRIVES", ("T=" + root).c_str(), 1);
        SysResetDrives();
        ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
        ASSERT_EQ(DbInitialize(), RtnOk);
        ActRegisterCFunction("Answer", answerFunction, DataTlong);
        ActRegisterCFunction("Null", nullFunction, DataTlong);
        ASSERT_EQ(NewWindow("Base"), 1);
    }
    void TearDown() override
    {
        // The database engine ends before its files are removed. The drives are reset only after
        // the variable is gone, so that no later test still sees drive T.
        DbTerminate();
        ActTest::TearDown();
        fs::remove_all(root);
        unsetenv("TOLMO_DRIVES");
        SysResetDrives();
    }

public:
    // A literal framework path on the test's drive.
    static String Path(const std::string &name) { return Text(("\"T:\\" + name).c_str()); }
    // Gives the host path of a name on drive T, so that effects are checked without relying on the
    // framework calls under test.
    std::string Native(const std::string &name) const { return root + "/" + name; }
    void Touch(const std::string &name) const { std::ofstream(Native(name)) << name; }
    bool Exists(const std::string &name) const { return fs::exists(Native(name)); }
    // A database of the engine under the base name, created and closed.
    void MakeDatabase(const std::string &base) const
    {
        SHORT handle = 0;
        ASSERT_EQ(DbCreate(("T:\\" + base).c_str(), &handle), RtnOk);
        // The database is closed again, so an action meets files on disk and not an open handle.
        ASSERT_EQ(DbClose(handle), RtnOk);
    }
    bool DatabaseExists(const std::string &base) const { return Exists(base + ".dat"); }

    std::string root;
};

using Build = std::function<ACTREC *(ActExecTest &)>;
using Check = std::function<void(ActExecTest &)>;

// One case of the table: build prepares the surroundings and returns the action, code is the error
// code expected afterwards, and check looks at the effect. An empty check means that the code
// alone is tested.
struct Row {
    const char *name;
    Build build;
    SHORT code;          // the action error code after the action
    Check check = {};
    bool keepsCode = false;  // performed by the class handlers: the code stays
};

ACTREC *OnePath(ActType type, const char *name)
{
    // Writes through delFile whatever the type is, which works only while the path is the first
    // field of each one-path member. A leading "!" passes the rest on as a raw value string:
    // "!Unset$" becomes Unset$, while "A.TXT" becomes a literal path on drive T.
    ACTREC *a = NewAction(type);
    // Every one-path member has its path first.
    a->u.delFile.file = name[0] == '!' ? Text(name + 1) : ActExecTest::Path(name);
    return a;
}

// Serves renaming and copying, for files and databases alike, through the renameFile member. The
// other members must therefore keep the same two fields in the same order.
ACTREC *TwoPaths(ActType type, const char *from, const char *to)
{
    ACTREC *a = NewAction(type);
    a->u.renameFile.file = ActExecTest::Path(from);
    a->u.renameFile.newfile = ActExecTest::Path(to);
    return a;
}

ACTREC *SetVar(const char *target, const char *value, const char *source = nullptr)
{
    // The new value comes either from a value string or from a source variable. A case for the
    // second passes null as the value.
    ACTREC *a = NewAction(ActTsetvar);
    a->u.setVar.var = GuiVar(target);
    a->u.setVar.value = Text(value);
    a->u.setVar.srcvar = source ? GuiVar(source) : nullptr;
    return a;
}

ACTREC *FreeGuiVar(const char *name, const Strings &names = {})
{
    // Frees either the single name or a list of names. Both are value strings, so a variable's
    // name needs the literal marker; without it the variable's content would be taken as the name.
    ACTREC *a = NewAction(ActTfreeguivar);
    a->u.freeGuiVar.name = Text(name);
    a->u.freeGuiVar.names = Args(names);
    return a;
}

ACTREC *CreateWindow(const char *resName, const char *wndName)
{
    ACTREC *a = NewAction(ActTcreatewindow);
    // The zero fill leaves the fields that are not set here null, which the action reads as not
    // given.
    auto *p = static_cast<ACTCREATEWNDREC *>(MemCalloc(1, sizeof(ACTCREATEWNDREC)));
    p->wndResName = Text(resName);
    p->wndName = Text(wndName);
    a->u.createWnd.pRec = p;
    return a;
}

TIMEVALUEREC *Seconds(const char *seconds)
{
    auto *t = static_cast<TIMEVALUEREC *>(MemCalloc(1, sizeof(TIMEVALUEREC)));
    t->second = Text(seconds);
    return t;
}

ACTREC *InitiateTimer(const char *name, const char *seconds)
{
    ACTREC *a = NewAction(ActTinitiatetimer);
    auto *p = static_cast<ACTINITIMERREC *>(MemCalloc(1, sizeof(ACTINITIMERREC)));
    p->timer = Text(name);
    // Without seconds the interval itself is null, which differs from an interval whose part does
    // not evaluate; the table has a case for each.
    p->interval = seconds ? Seconds(seconds) : nullptr;
    a->u.initiateTimer.pRec = p;
    return a;
}

ACTREC *MessageBox(MsgBoxButton pressed)
{
    // The fake's answer is set while the action is being built. This works because the test loop
    // resets the fake before it calls build; a later reset would lose the answer.
    GuiFakeSetResult("GuiCreateMessageBox", pressed);
    ACTREC *a = NewAction(ActTinvokemessagebox);
    auto *p = static_cast<ACTMSGBOXREC *>(MemCalloc(1, sizeof(ACTMSGBOXREC)));
    p->var = GuiVar("Button$");
    p->title = Text("\"Title");
    p->type = MsgBoxTyesno;
    a->u.invokeMessageBox.pRec = p;
    return a;
}

ACTREC *Calculate(bool constant)
{
    ACTREC *a = NewAction(ActTcalculate);
    if (!constant)
        return a;  // no expression: true
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 4, sizeof(EXPRREC)));
    // The only operand is the constant 0, so the expression is false and the action must return 0.
    // The version without an expression must return 1.
    EXPRREC entries[] = {{ExprTheader, 0, {.ival = 1}}, {ExprTlong, ExprFconstant, {.ival = 0}},
                         {ExprTheader, 0, {.ival = 0}}};
    for (EXPRREC &e : entries)
        MemListInsert(&list, MemListMaxEntries, &e);
    a->u.calc.expr = list;
    return a;
}

// Lists the pointer types in the order they were set. A copy gives "2" and then "1": the wait
// pointer goes on before the work and is put back after it, also when the copy fails.
Strings cursorTrace()
{
    Strings trace;
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiSetCursorType"))
        trace.push_back(std::to_string(c.numbers[0]));
    return trace;
}

const Row rows[] = {
    {"call-C unregistered", [](auto &) { return CallC("Nope"); }, 1},
    {"call-C result by its type",
     [](auto &) {
         // The function is registered as DataTlong, so the returned pointer is read as a LONG and
         // 42 arrives in the variable as the text "42".
         ACTREC *a = CallC("Answer");
         a->u.callC.var = GuiVar("Result%");
         return a;
     },
     0, [](auto &) { EXPECT_EQ(GuiText("Result%"), "42"); }},
    {"call-C typed function without a result",
     [](auto &) {
         // With a null result there is nothing to store: the code becomes 1 and the variable is
         // not created.
         ACTREC *a = CallC("Null");
         a->u.callC.var = GuiVar("Result%");
         return a;
     },
     1, [](auto &) { EXPECT_EQ(GuiText("Result%"), "<none>"); }},
    {"call-C argument that does not evaluate", [](auto &) { return CallC("Log", {"Unset$"}); }, 1,
     [](auto &) { EXPECT_TRUE(ActLog().empty()); }},
    {"call-C arguments evaluated",
     [](auto &) {
         // Covers three kinds of argument: a variable gives its content, a marked text loses its
         // quote, and a plain word passes unchanged. The log joins them as "Fred,a b,plain".
         SetGuiText("Name$", "Fred");
         return CallC("Log", {"Name$", "\"a b", "plain"});
     },
     0, [](auto &) { EXPECT_EQ(ActLog(), (Strings{"Fred,a b,plain"})); }},
    {"execute a missing program",
     [](auto &) {
         ACTREC *a = NewAction(ActTexecute);
         a->u.execute.name = ActExecTest::Path("missing-program");
         return a;
     },
     1},
    {"free one GUI variable",
     [](auto &) {
         // The quoted name stands for the variable itself. Unquoted, it would evaluate to "x" and
         // address another variable.
         SetGuiText("Gone$", "x");
         return FreeGuiVar("\"Gone$");
     },
     0, [](auto &) { EXPECT_EQ(GuiText("Gone$"), "<none>"); }},
    {"free GUI variables, one name does not evaluate",
     [](auto &) {
         // The name that does not evaluate sets the code to 1, but A$ is freed all the same, so
         // one bad name does not undo the others.
         SetGuiText("A$", "x");
         return FreeGuiVar(nullptr, {"\"A$", "Unset$"});
     },
     1, [](auto &) { EXPECT_EQ(GuiText("A$"), "<none>"); }},
    {"set a literal", [](auto &) { return SetVar("Result$", "\"abc"); }, 0,
     [](auto &) { EXPECT_EQ(GuiText("Result$"), "abc"); }},
    {"set the value of a GUI variable",
     [](auto &) {
         SetGuiText("Name$", "Fred");
         return SetVar("Result$", "Name$");
     },
     0, [](auto &) { EXPECT_EQ(GuiText("Result$"), "Fred"); }},
    {"set from a source variable",
     [](auto &) {
         SetGuiText("Name$", "Ann");
         return SetVar("Result$", nullptr, "Name$");
     },
     0, [](auto &) { EXPECT_EQ(GuiText("Result$"), "Ann"); }},
    {"set a value that does not evaluate", [](auto &) { return SetVar("Result$", "Unset$"); }, 1,
     [](auto &) { EXPECT_EQ(GuiText("Result$"), "<none>"); }},
    {"send message is the class's", [](auto &) { return NewAction(ActTsendmessage); }, 1, {}, true},
    {"invoke pop-up is the class's", [](auto &) { return NewAction(ActTinvokepopup); }, 1, {}, true},
    {"delete a file",
     [](auto &t) {
         // The file is made in lower case and deleted as "A.TXT", which also shows that framework
         // paths find files whatever their case.
         t.Touch("a.txt");
         return OnePath(ActTdeletefile, "A.TXT");
     },
     0, [](auto &t) { EXPECT_FALSE(t.Exists("a.txt")); }},
    {"delete a missing file", [](auto &) { return OnePath(ActTdeletefile, "none.txt"); }, 1},
    {"delete a file whose name does not evaluate", [](auto &) { return OnePath(ActTdeletefile, "!Unset$"); }, 1},
    {"rename a file",
     [](auto &t) {
         t.Touch("a.txt");
         return TwoPaths(ActTrenamefile, "a.txt", "b.txt");
     },
     0, [](auto &t) { EXPECT_TRUE(!t.Exists("a.txt") && t.Exists("b.txt")); }},
    {"rename onto an existing file",
     [](auto &t) {
         // Renaming must not replace an existing target: the code is 1 and the source stays in
         // place.
         t.Touch("a.txt");
         t.Touch("b.txt");
         return TwoPaths(ActTrenamefile, "a.txt", "b.txt");
     },
     1, [](auto &t) { EXPECT_TRUE(t.Exists("a.txt")); }},
    {"copy a file with the wait pointer",
     [](auto &t) {
         t.Touch("a.txt");
         return TwoPaths(ActTcopyfile, "a.txt", "c.txt");
     },
     0,
     [](auto &t) {
         EXPECT_TRUE(t.Exists("a.txt") && t.Exists("c.txt"));
         EXPECT_EQ(cursorTrace(), (Strings{"2", "1"}));
     }},
    {"copy a missing file", [](auto &) { return TwoPaths(ActTcopyfile, "none.txt", "c.txt"); }, 1,
     [](auto &) { EXPECT_EQ(cursorTrace(), (Strings{"2", "1"})); }},
    {"load a group of a missing database",
     [](auto &) {
         ACTREC *a = NewAction(ActTloadresourcegroup);
         a->u.loadResGroup.databaseName = ActExecTest::Path("nodb");
         a->u.loadResGroup.groupName = Text("\"GROUP");
         return a;
     },
     1},
    {"free a group",
     [](auto &) {
         // The group was not loaded here; freeing it still counts as success.
         ACTREC *a = NewAction(ActTfreeresourcegroup);
         a->u.freeResGroup.groupName = Text("\"GROUP");
         return a;
     },
     0},
    {"create a built-in window", [](auto &) { return CreateWindow("\"DEFDLG", "\"Made"); }, 0,
     [](auto &) {
         // The check destroys the window it finds. Left open, "Made" would break the next two
         // rows, which expect no window of that name.
         WNDREC *made = WndGetWindowRecord(0, "Made");
         ASSERT_NE(made, nullptr);
         WndDestroyWindow(made);
     }},
    {"create a window whose name does not evaluate", [](auto &) { return CreateWindow("Unset$", "\"Made"); }, 1,
     [](auto &) { EXPECT_EQ(WndGetWindowRecord(0, "Made"), nullptr); }},
    {"create a window without a template", [](auto &) { return CreateWindow("\"NOSUCH", "\"Made"); }, 0,
     [](auto &) { EXPECT_EQ(WndGetWindowRecord(0, "Made"), nullptr); }},
    {"make a directory", [](auto &) { return OnePath(ActTmakedirectory, "dir"); }, 0,
     [](auto &t) { EXPECT_TRUE(fs::is_directory(t.Native("dir"))); }},
    {"make an existing directory",
     [](auto &t) {
         fs::create_directory(t.Native("dir"));
         return OnePath(ActTmakedirectory, "dir");
     },
     1},
    {"change directory",
     [](auto &t) {
         fs::create_directory(t.Native("dir"));
         return OnePath(ActTchangedirectory, "dir");
     },
     0,
     [](auto &) {
         // Reads the directory back from the framework, which returns it with a closing backslash
         // in a text that the caller must free.
         String path = nullptr;
         ASSERT_EQ(SysGetCurrentPath(&path), RtnOk);
         EXPECT_STREQ(path, "T:\\dir\\");
         MemFree(path);
     }},
    {"change to a missing directory", [](auto &) { return OnePath(ActTchangedirectory, "none"); }, 1},
    {"remove a directory",
     [](auto &t) {
         fs::create_directory(t.Native("dir"));
         return OnePath(ActTremovedirectory, "dir");
     },
     0, [](auto &t) { EXPECT_FALSE(t.Exists("dir")); }},
    {"remove a missing directory", [](auto &) { return OnePath(ActTremovedirectory, "none"); }, 1},
    {"change drive", [](auto &) { return OnePath(ActTchangedrive, "!C"); }, 0},
    {"change to an unknown drive", [](auto &) { return OnePath(ActTchangedrive, "!Q"); }, 1},
    {"delete a database",
     [](auto &t) {
         t.MakeDatabase("db1");
         return OnePath(ActTdeletedatabase, "db1");
     },
     0, [](auto &t) { EXPECT_FALSE(t.DatabaseExists("db1")); }},
    {"delete a missing database closes the open ones",
     [](auto &) {
         // Leaves a database open on purpose. The action closes the open databases even though the
         // one it should delete is missing, so handle 1 is unknown by the time of the check.
         SHORT handle = 0;
         EXPECT_EQ(DbCreate("T:\\open", &handle), RtnOk);
         return OnePath(ActTdeletedatabase, "none");
     },
     1, [](auto &) { EXPECT_EQ(DbClose(1), RtnError) << "the open database is still registered"; }},
    {"rename a database",
     [](auto &t) {
         t.MakeDatabase("db1");
         return TwoPaths(ActTrenamedatabase, "db1", "db2");
     },
     0, [](auto &t) { EXPECT_TRUE(!t.DatabaseExists("db1") && t.DatabaseExists("db2")); }},
    {"copy a database with the wait pointer",
     [](auto &t) {
         t.MakeDatabase("db1");
         return TwoPaths(ActTcopydatabase, "db1", "db3");
     },
     0,
     [](auto &t) {
         EXPECT_TRUE(t.DatabaseExists("db1") && t.DatabaseExists("db3"));
         EXPECT_EQ(cursorTrace(), (Strings{"2", "1"}));
     }},
    {"close every database",
     [](auto &) {
         // The name given to the action plays no part; the open database is closed although the
         // action names another.
         SHORT handle = 0;
         EXPECT_EQ(DbCreate("T:\\open", &handle), RtnOk);
         return OnePath(ActTclosedatabase, "ignored");
     },
     0, [](auto &) { EXPECT_EQ(DbClose(1), RtnError); }},
    {"start a timer", [](auto &) { return InitiateTimer("\"T1", "2"); }, 0,
     [](auto &) {
         // The interval of "2" seconds must reach the window system as 2000 milliseconds. Stopping
         // T1 proves that it was registered under its name and keeps it from running on into later
         // rows.
         ASSERT_EQ(GuiFakeCount("GuiInitiateTimer"), 1u);
         EXPECT_EQ(GuiFakeCallsOf("GuiInitiateTimer")[0].numbers[0], 2000);
         EXPECT_EQ(ActTerminateTimer("T1"), RtnOk);
     }},
    {"start a timer without an interval", [](auto &) { return InitiateTimer("\"T1", nullptr); }, 1},
    {"start a timer whose interval does not evaluate", [](auto &) { return InitiateTimer("\"T1", "Unset%"); }, 1},
    {"stop a timer that does not run",
     [](auto &) {
         // The wanted state already holds when the timer is not running, so the code is 0.
         ACTREC *a = NewAction(ActTterminatetimer);
         a->u.terminateTimer.timer = Text("\"T9");
         return a;
     },
     0},
    {"message box answered", [](auto &) { return MessageBox(MsgBoxBtnTyes); }, 0,
     [](auto &) {
         // The button is stored as a word, "YES" here, and "ERROR" when the box closes without
         // one. The fields that the action leaves out reach the box as an empty text, no symbol
         // and no default button.
         EXPECT_EQ(GuiText("Button$"), "YES");
         ASSERT_EQ(GuiFakeCount("GuiCreateMessageBox"), 1u);
         GuiFakeCall c = GuiFakeCallsOf("GuiCreateMessageBox")[0];
         EXPECT_EQ(c.texts, (Strings{"Title", ""}));
         EXPECT_EQ(c.numbers, (std::vector<LONG>{MsgBoxTyesno, MsgBoxSymTnone, MsgBoxBtnTnone, 0}));
     }},
    {"message box closed without a button", [](auto &) { return MessageBox(MsgBoxBtnTnone); }, 0,
     [](auto &) { EXPECT_EQ(GuiText("Button$"), "ERROR"); }},
    {"help", [](auto &) { return NewAction(ActTinvokehelp); }, 0,
     [](auto &) { EXPECT_EQ(GuiFakeCount("GuiInvokeHelp"), 1u); }},
    {"help that cannot be shown",
     [](auto &) {
         GuiFakeSetResult("GuiInvokeHelp", RtnError);
         return NewAction(ActTinvokehelp);
     },
     1},
    {"install a pop-up without a template",
     [](auto &) {
         ACTREC *a = NewAction(ActTinstallpopup);
         a->u.installPopup.popResName = Text("\"NOPOPUP");
         return a;
     },
     1},
};

}  // namespace

TEST_F(ActExecTest, EveryActionTypeAndItsErrorCode)
{
    // Indexed directly by action type, 1 to 26, with entry 0 unused. The loop near the end fails
    // for a type without a case, so a new type needs a row and a larger array.
    bool seen[27] = {};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Runs before build, which may itself program the fake or fill variables that the action
        // needs.
        GuiFakeReset();
        ActLog().clear();
        ACTREC *a = row.build(*this);
        seen[a->type] = true;
        // Starts from the opposite code, so the action has to write the expected one: an expected
        // 0 starts from 1. Rows with keepsCode start from the expected value, which must still be
        // there afterwards.
        SHORT before = row.keepsCode ? row.code : static_cast<SHORT>(!row.code);
        ActSetError(before);
        // The handler returns RtnOk for failing actions too; the failure shows only in the error
        // code.
        EXPECT_EQ(ActDefaultActionHandler(a, nullptr), RtnOk);
        SHORT code = -1;
        ActQueryError(&code);
        EXPECT_EQ(code, row.code);
        if (row.check)
            row.check(*this);
        FreeAction(a);
        // Moves back to the root first, since a row may have made a subdirectory or another drive
        // current. The directory is then emptied for the next row.
        ASSERT_EQ(SysSetCurrentPath("T:\\"), RtnOk);
        fs::remove_all(root);
        fs::create_directory(root);
        for (const char *all : {"*%", "*$", "*!"})
            VarFreeGuiVariable(all);
    }
    // Calculate returns its expression's result.
    for (bool constant : {false, true}) {
        ACTREC *a = Calculate(constant);
        ActSetError(1);
        seen[a->type] = true;
        // Here the return value is the expression's result and not a status: 1 without an
        // expression, 0 for the constant 0. The error code is cleared in both cases, so a false
        // result does not count as an error.
        EXPECT_EQ(ActDefaultActionHandler(a, nullptr), constant ? 0 : 1);
        SHORT code = -1;
        ActQueryError(&code);
        EXPECT_EQ(code, 0);
        FreeAction(a);
    }
    for (int type = 1; type <= 26; ++type)
        EXPECT_TRUE(seen[type]) << "no case for action type " << type;
    EXPECT_EQ(ActDefaultActionHandler(nullptr, nullptr), RtnError);
}

TEST_F(ActExecTest, ErrorCodeReadsAsErrorValue)
{
    // Runs a failing action and then a working one. "^Error$" must turn from "TRUE" to "FALSE", so
    // it reports the latest action and does not hold on to an earlier failure.
    ACTREC *fails = CallC("Nope");
    ACTREC *works = OnePath(ActTmakedirectory, "d");
    String text = nullptr;
    ActDefaultActionHandler(fails, nullptr);
    ASSERT_EQ(VarRetrieveValue("^Error$", nullptr, DataTstring, &text, 0), RtnOk);
    EXPECT_STREQ(text, "TRUE");
    MemFree(text);
    ActDefaultActionHandler(works, nullptr);
    ASSERT_EQ(VarRetrieveValue("^Error$", nullptr, DataTstring, &text, 0), RtnOk);
    EXPECT_STREQ(text, "FALSE");
    MemFree(text);
    FreeAction(fails);
    FreeAction(works);
}

TEST_F(ActExecTest, CallCKeepsTheFunctionItFoundFirst)
{
    ACTREC *a = CallC("Answer");
    a->u.callC.var = GuiVar("Result%");
    ASSERT_EQ(ActDefaultActionHandler(a, nullptr), RtnOk);
    EXPECT_EQ(GuiText("Result%"), "42");
    // Registers another function under the same name. The action that has already run keeps
    // calling the first one and still gives 42, while a new action looks the name up and gives 7.
    // A replacement therefore does not reach actions that have already been performed.
    ActRegisterCFunction("Answer", otherFunction, DataTlong);
    ASSERT_EQ(ActDefaultActionHandler(a, nullptr), RtnOk);
    EXPECT_EQ(GuiText("Result%"), "42");
    ACTREC *fresh = CallC("Answer");
    fresh->u.callC.var = GuiVar("Result%");
    ASSERT_EQ(ActDefaultActionHandler(fresh, nullptr), RtnOk);
    EXPECT_EQ(GuiText("Result%"), "7");
    FreeAction(a);
    FreeAction(fresh);
}
