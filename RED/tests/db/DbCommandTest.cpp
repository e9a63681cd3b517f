// DbCommandTest.cpp: the editor's commands on resource databases, its housekeeping commands
// and its identifier checks, on the real database engine and resource store in a temporary
// drive T:, with the recording fake of the presentation layer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../../../OS2/tests/TempDrive.h"
#include "ADMPRO.h"
#include "DBGPRO.h"
#include "DB_LOC.h"
#include "GUIPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

using Command = void *(*)(ArgsList);

// Command rows pass this handle as the text "7", and Warnings compares each box's owner with it,
// so the number and the texts in the tables have to change together.
constexpr HandleType EditorWindow = 7;
constexpr const char *Version = "002.200.000";

// Each text goes in as its own heap copy, and the list holds the pointers. The list is handed to
// MemListInsert by address, so an insert can replace it, and only the value left in it after the
// last insert may be returned. The order of the texts matters: tests read the results back by
// position, such as after[2] for the group name.
ArgsList MakeArgs(const std::vector<std::string> &texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 6, 0));
    for (const std::string &t : texts) {
        String s = MemStrDup(t.c_str());
        MemListInsert(&list, MemListMaxEntries, &s);
    }
    return list;
}

// Runs a command on the texts and gives the argument texts as the command left them.
std::vector<std::string> Call(Command command, const std::vector<std::string> &texts)
{
    // The same list is read again after the command because some commands change their arguments
    // in place, for example by upper-casing a group name. Every command is expected to return
    // nullptr even when it refuses the call, so success has to be judged from variables, message
    // boxes or the database.
    ArgsList args = MakeArgs(texts);
    EXPECT_EQ(command(args), nullptr);
    return TakeTexts(args);
}

// The value of an integer GUI variable; nullopt when it is not set.
std::optional<LONG> Number(const char *name)
{
    // An unset variable and a variable holding 0 are kept apart: a lookup that found nothing gives
    // 0, while a command that never reached its answer gives nullopt.
    LONG value = 0;
    if (VarRetrieveGuiVariable(name, nullptr, DataTlong, &value, 0) != RtnOk)
        return std::nullopt;
    return value;
}

// The texts of the editor's warning boxes since the last clear (each checked to be the
// editor's warning box owned by the window).
std::vector<std::string> Warnings(HandleType owner = EditorWindow)
{
    // The first text of each box has to be empty and the last one is the message. A caller testing
    // a command that gets no window argument passes HandleTnone as the owner.
    std::vector<std::string> texts;
    for (const GuiFakeCall &c : GuiFakeCallsOf("GuiCreateMessageBox")) {
        EXPECT_EQ(c.numbers, (std::vector<LONG>{MsgBoxTok, MsgBoxSymTwarning, MsgBoxBtnTok, owner}));
        EXPECT_EQ(c.texts.front(), "");
        texts.push_back(c.texts.back());
    }
    return texts;
}

// Gives every test an empty drive, a started runtime and an initialised editor, plus helpers that
// build databases and read them back. The helpers close what they open, so that a command under
// test starts with no database left open by them.
class DbCommands : public TempDrive {
protected:
    void SetUp() override
    {
        // The drive is set up first because everything after it may touch files. The fake is reset
        // before the runtime starts, and the editor comes last because it is built on the runtime.
        TempDrive::SetUp();
        GuiFakeReset();
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
    }
    void TearDown() override
    {
        // Shutdown runs in the reverse order of SetUp: the editor, then the runtime under it, and
        // the drive's files last.
        REdTerminate();
        AdmTerminate();
        TempDrive::TearDown();
    }

    // A database of the keyed record store, with the version record when one is given.
    static void MakeDb(const char *name, const char *version = Version)
    {
        // ResUpdateDbVersionString takes no database name and works on the open one, so it has to
        // run between create and close. A failed ASSERT here leaves only this helper; the calling
        // test goes on.
        ASSERT_NE(btCreateDb(name), 0) << name;
        if (version) {
            ASSERT_EQ(ResUpdateDbVersionString(version), RtnOk);
        }
        ASSERT_NE(btCloseDb(), 0);
    }
    // Saves an empty dialog (or window) of that name into the group.
    static void Save(const char *db, const char *group, const char *name, SystemClass sysClass = SysClassTdialog)
    {
        // The record needs a writable char pointer, so the name is copied into a local string,
        // which has to outlive the save call below.
        std::string resName = name;
        if (sysClass == SysClassTwindow) {
            WNDREC w{};
            w.sysClass = SysClassTwindow;
            w.resName = resName.data();
            ASSERT_EQ(ResSaveWindow(db, group, &w), RtnOk);
        } else {
            DLGREC d{};
            d.sysClass = SysClassTdialog;
            d.resName = resName.data();
            ASSERT_EQ(ResSaveDialog(db, group, &d), RtnOk);
        }
        // Closes the database after the save so that the next helper or command starts afresh.
        // Unlike in MakeDb, the result is not checked.
        btCloseDb();
    }
    // "RESDB": DEMO (Dlg1, Dlg2, Win3), OTHER (Dlg9) and _MAIN_GROUP (_hidden).
    static void MakeResourceDb()
    {
        MakeDb("RESDB");
        Save("RESDB", "DEMO", "Dlg1");
        Save("RESDB", "DEMO", "Dlg2");
        Save("RESDB", "DEMO", "Win3", SysClassTwindow);
        Save("RESDB", "OTHER", "Dlg9");
        Save("RESDB", "_MAIN_GROUP", "_hidden");
    }

    // What the database holds, every name listed; the database is closed again.
    static std::vector<std::string> Groups(const char *db)
    {
        // Without suppression the listing also includes names such as _MAIN_GROUP, which the
        // expected lists contain. Afterwards the level is set to the editor's fixed value, not to
        // whatever it was before, so a test that uses another level must set it again after this
        // call.
        DbgSetSuppression(DbgSuppressNone);
        String *list = nullptr;
        SHORT n = ResRetrieveGroupNames(db, nullptr, &list);
        DbgSetSuppression(DbgSuppressEditor);
        // ResListNoGroup is a negative result that still leaves the database open, so it needs the
        // close as well. After the other negative results there is nothing to close.
        if (n >= 0 || n == ResListNoGroup)
            btCloseDb();
        return TakeTexts(list);
    }
    static std::vector<std::string> Objects(const char *db, const char *group)
    {
        // Works like Groups, with -1 in place of a class so that dialogs and windows are listed
        // together: DEMO gives Dlg1, Dlg2 and Win3. A group that does not exist gives an empty
        // list, which the delete test relies on.
        DbgSetSuppression(DbgSuppressNone);
        String *list = nullptr;
        SHORT n = ResRetrieveObjectNames(db, group, -1, nullptr, &list);
        DbgSetSuppression(DbgSuppressEditor);
        if (n >= 0 || n == ResListNoGroup)
            btCloseDb();
        return TakeTexts(list);
    }
    // A copy of the database's files under a new name: what reached the disk.
    std::string OnDisk(const std::string &db)
    {
        // The counter keeps rising within a test, even when the drive's directory is emptied
        // between rows, so every copy gets a new name: DISK1, DISK2 and so on. A new name matters
        // twice: copy_file fails on an existing target, and nothing the engine may remember about
        // the original can stand in for what is in the files.
        const std::string copy = "DISK" + std::to_string(++copies_);
        // All four files have to exist; copy_file throws when one is missing, and that fails the
        // test.
        for (const char *ext : {".idx", ".dfn", ".dat", ".inf"})
            std::filesystem::copy_file(Native(db + ext), Native(copy + ext));
        return copy;
    }
    static bool Accepted(const char *db)
    {
        // False means either that the database did not open or that its version was refused. Where
        // the difference matters, tests also check for the .idx file with Exists.
        if (!btOpenDb(db))
            return false;
        const bool accepted = ResCheckDbVersion() == 1;
        btCloseDb();
        return accepted;
    }

private:
    int copies_ = 0;
};

using Texts = std::vector<std::string>;

// ---- Creating and finding databases --------------------------------------------------------

TEST_F(DbCommands, CreateNewFileMakesAResourceDatabaseOnceAndWarnsOverOthers)
{
    MakeDb("PLAIN", nullptr);           // a database, but no resource database
    MakeDb("OLD", "001.000.000");       // a resource database of a refused version
    MakeResourceDb();
    MakeDir("sub");

    // The field acceptedAfter is compared only for rows with two arguments and a non-empty name.
    // The rows with a wrong argument count are covered by the Exists checks after the loop.
    struct Row {
        const char *name;
        Texts args;
        Texts warnings;
        bool acceptedAfter;
    } rows[] = {
        {"new", {"7", "NEWDB"}, {}, true},
        {"new in a directory", {"7", "sub\\INNER"}, {}, true},
        {"accepted", {"7", "RESDB"}, {}, true},
        {"no version", {"7", "PLAIN"}, {"Database exists and is NOT a resource database!"}, false},
        {"refused version", {"7", "OLD"}, {"Database exists and is NOT a resource database!"}, false},
        {"missing directory", {"7", "nodir\\X"}, {"Can't create database!"}, false},
        {"empty name", {"7", ""}, {"Can't create database!"}, false},
        {"one argument", {"NEWDB2"}, {}, false},
        {"three arguments", {"7", "NEWDB3", "x"}, {}, false},
    };
    // The databases are made once, before the loop, so the rows share them and a row must not
    // depend on state that an earlier one changed.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        GuiFakeClearCalls();
        Call(REdCreateNewFile, r.args);
        EXPECT_EQ(Warnings(), r.warnings);
        if (r.args.size() == 2 && !r.args[1].empty()) {
            EXPECT_EQ(Accepted(r.args[1].c_str()), r.acceptedAfter);
        }
    }
    // The new database reached the disk with its version; nothing was made for the
    // refused calls; the existing ones kept what they held.
    EXPECT_TRUE(Accepted(OnDisk("NEWDB").c_str()));
    EXPECT_FALSE(Exists("NEWDB2.idx"));
    EXPECT_FALSE(Exists("NEWDB3.idx"));
    EXPECT_FALSE(Exists("nodir"));
    EXPECT_EQ(Groups("RESDB"), (Texts{"DEMO", "OTHER", "_MAIN_GROUP"}));
    EXPECT_FALSE(Accepted("PLAIN"));
}

TEST_F(DbCommands, FileExistOpensAnyDatabase)
{
    MakeDb("PLAIN", nullptr);
    MakeResourceDb();
    // PLAIN has no version record and still gives 1, because this command only asks whether the
    // database opens. A missing database gives 0, and a wrong argument count leaves the variable
    // unset.
    struct Row {
        Texts args;
        std::optional<LONG> result;
    } rows[] = {
        {{"RESDB", "_exists%"}, 1},
        {{"resdb", "_exists%"}, 1},  // names are found without regard to case
        {{"PLAIN", "_exists%"}, 1},
        {{"NONE", "_exists%"}, 0},
        {{"", "_exists%"}, 0},
        {{"RESDB"}, std::nullopt},
        {{"RESDB", "_exists%", "x"}, std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.args.front());
        // Freed before each row; otherwise the 1 from the row before could pass for this row's
        // answer.
        VarFreeGuiVariable("_exists%");
        Call(REdFileExist, r.args);
        EXPECT_EQ(Number("_exists%"), r.result);
    }
    EXPECT_TRUE(GuiFakeCallsOf("GuiCreateMessageBox").empty());
}

// ---- Existence of groups and objects -------------------------------------------------------

TEST_F(DbCommands, ResgroupExistFindsEveryGroupWhateverItsCase)
{
    MakeResourceDb();
    MakeDb("OLD", "001.000.000");
    // The field groupAfter is the third argument as the command left it: "demo" comes back as
    // "DEMO". The row with "DEM" makes sure that the beginning of a group's name is not taken for
    // a match.
    struct Row {
        Texts args;
        std::optional<LONG> result;
        Texts warnings;
        std::string groupAfter;
    } rows[] = {
        {{"7", "RESDB", "DEMO", "_found%"}, 1, {}, "DEMO"},
        {{"7", "RESDB", "demo", "_found%"}, 1, {}, "DEMO"},
        {{"7", "RESDB", "_MAIN_GROUP", "_found%"}, 1, {}, "_MAIN_GROUP"},
        {{"7", "RESDB", "DEM", "_found%"}, 0, {}, "DEM"},
        {{"7", "RESDB", "NONE", "_found%"}, 0, {}, "NONE"},
        {{"7", "NODB", "DEMO", "_found%"}, std::nullopt, {"Can't open database!"}, "DEMO"},
        {{"7", "OLD", "DEMO", "_found%"}, std::nullopt, {"Database version error!"}, "DEMO"},
        {{"7", "RESDB", "DEMO"}, std::nullopt, {}, "DEMO"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.args[1] + " " + r.args[2]);
        VarFreeGuiVariable("_found%");
        GuiFakeClearCalls();
        // A database that cannot be used leaves _found% unset and shows a warning, while a missing
        // group gives 0 and no warning, so a caller can tell the two apart.
        const Texts after = Call(REdResgroupExist, r.args);
        EXPECT_EQ(Number("_found%"), r.result);
        EXPECT_EQ(Warnings(), r.warnings);
        if (r.args.size() == 4) {
            EXPECT_EQ(after[2], r.groupAfter);
        }
    }
    // The listing was made with every name shown; the level is the user's again.
    SHORT level = -1;
    DbgQuerySuppression(&level);
    EXPECT_EQ(level, DbgSuppressEditor);
}

TEST_F(DbCommands, ObjectExistFindsObjectsOfEveryClassByTheirExactName)
{
    MakeResourceDb();
    MakeDb("OLD", "001.000.000");
    // The field done is the expected _RtnOk%. It is 1 whenever the lookup could be carried out,
    // even if nothing was found, and 0 when the database was unusable or an argument was missing.
    // Group names match in any case, but object names do not: "demo" with "Dlg2" is found, "DEMO"
    // with "dlg1" is not.
    struct Row {
        Texts args;
        std::optional<LONG> result, done;
        Texts warnings;
    } rows[] = {
        {{"7", "RESDB", "DEMO", "Dlg1", "_found%"}, 1, 1, {}},
        {{"7", "RESDB", "DEMO", "Win3", "_found%"}, 1, 1, {}},
        {{"7", "RESDB", "demo", "Dlg2", "_found%"}, 1, 1, {}},
        {{"7", "RESDB", "DEMO", "dlg1", "_found%"}, 0, 1, {}},
        {{"7", "RESDB", "DEMO", "Dlg9", "_found%"}, 0, 1, {}},
        {{"7", "RESDB", "_MAIN_GROUP", "_hidden", "_found%"}, 1, 1, {}},
        {{"7", "RESDB", "NOGROUP", "Dlg1", "_found%"}, 0, 1, {}},
        {{"7", "NODB", "DEMO", "Dlg1", "_found%"}, std::nullopt, 0, {"Can't open database!"}},
        {{"7", "OLD", "DEMO", "Dlg1", "_found%"}, std::nullopt, 0, {"Database version error!"}},
        {{"7", "RESDB", "DEMO", "Dlg1"}, std::nullopt, 0, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.args[1] + " " + r.args[2] + " " + r.args[3]);
        VarFreeGuiVariable("_found%");
        // The value 5 is neither 0 nor 1, so a command that leaves _RtnOk% untouched fails the
        // row, including the row with too few arguments.
        LONG stale = 5;
        VarModifyGuiVariable("_RtnOk%", nullptr, DataTlong, &stale);
        GuiFakeClearCalls();
        Call(REdObjectExist, r.args);
        EXPECT_EQ(Number("_found%"), r.result);
        EXPECT_EQ(Number("_RtnOk%"), r.done);
        EXPECT_EQ(Warnings(), r.warnings);
    }
}

// ---- Renaming and deleting -----------------------------------------------------------------

TEST_F(DbCommands, RenameResgroupMovesTheKeyOnlyToAFreeValidName)
{
    const Texts before{"DEMO", "OTHER", "_MAIN_GROUP"};
    // The two long names mark the limit: 124 characters are accepted and 125 are refused with a
    // warning. An existing target, the group's own name and a missing group are all refused
    // silently.
    struct Row {
        const char *name;
        Texts args;
        Texts groupsAfter;
        Texts warnings;
    } rows[] = {
        {"free name", {"RESDB", "demo", "new"}, {"NEW", "OTHER", "_MAIN_GROUP"}, {}},
        {"existing name", {"RESDB", "DEMO", "other"}, before, {}},
        {"same name", {"RESDB", "DEMO", "Demo"}, before, {}},
        {"missing group", {"RESDB", "NONE", "NEW"}, before, {}},
        {"path in the name", {"RESDB", "DEMO", "A/B"}, before, {"Invalid group name!"}},
        {"drive in the name", {"RESDB", "DEMO", "C:X"}, before, {"Invalid group name!"}},
        {"parent directory", {"RESDB", "DEMO", ".."}, before, {"Invalid group name!"}},
        {"empty name", {"RESDB", "DEMO", ""}, before, {"Invalid group name!"}},
        {"too long", {"RESDB", "DEMO", std::string(125, 'A')}, before, {"Invalid group name!"}},
        {"longest", {"RESDB", "DEMO", std::string(124, 'A')}, {std::string(124, 'A'), "OTHER", "_MAIN_GROUP"}, {}},
        {"two arguments", {"RESDB", "DEMO"}, before, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // A successful rename changes the database, so every row starts from an emptied drive and
        // a newly built RESDB.
        std::filesystem::remove_all(root);
        std::filesystem::create_directory(root);
        MakeResourceDb();
        GuiFakeClearCalls();
        const Texts after = Call(REdRenameResgroup, r.args);
        EXPECT_EQ(Groups(OnDisk("RESDB").c_str()), r.groupsAfter);
        // The command receives no window argument, so its warning box is expected to have no
        // owner.
        EXPECT_EQ(Warnings(HandleTnone), r.warnings);
        // This also covers the silently refused renames: the arguments are upper-cased even when
        // the group keeps its name.
        if (r.args.size() == 3 && r.warnings.empty()) {
            // Both names were upper-cased in place; the objects went with the group.
            for (const std::string &t : {after[1], after[2]})
                for (char c : t)
                    EXPECT_FALSE(c >= 'a' && c <= 'z') << t;
            // The group that began as DEMO comes first in every expected list, whether it is now
            // NEW, the 124 letters A or still DEMO, so the front entry is the one that must hold
            // the three objects.
            const std::string moved = r.groupsAfter.front();
            EXPECT_EQ(Objects("RESDB", moved.c_str()), (Texts{"Dlg1", "Dlg2", "Win3"}));
        }
    }
    // A database that does not open, or is of a refused version, is left alone.
    MakeDb("OLD", "001.000.000");
    for (const char *db : {"NODB", "OLD"}) {
        GuiFakeClearCalls();
        // The lower-case "demo" is the probe: it comes back unchanged, which shows that the
        // command stopped before upper-casing its arguments.
        const Texts after = Call(REdRenameResgroup, {db, "demo", "new"});
        EXPECT_EQ(after[1], "demo");
        EXPECT_TRUE(Warnings().empty());
    }
    // Trying to rename in a missing database must not create it.
    EXPECT_FALSE(Exists("NODB.idx"));
}

// A rename refused at any store step leaves the group under its old name alone, never under
// both or neither.
TEST_F(DbCommands, ARenameRefusedAtAnyStepKeepsTheOldNameOnly)
{
    const Texts before{"DEMO", "OTHER", "_MAIN_GROUP"};
    const Texts renamed{"NEW", "OTHER", "_MAIN_GROUP"};
    int refused = 0;
    // Each pass makes the n-th store step fail. The first pass in which no failure was injected
    // means the rename needs fewer than n steps, so every step has been tried and the loop ends.
    // The bound of 200 only keeps the loop finite.
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        std::filesystem::remove_all(root);
        std::filesystem::create_directory(root);
        MakeResourceDb();
        // Set after the database is built, so that the count covers the rename's own steps and not
        // those of the setup.
        dbi::SetFailureCountdown(n);
        Call(REdRenameResgroup, {"RESDB", "DEMO", "NEW"});
        bool injected = dbi::FailuresInjected() > 0;
        // Switched off before the copy is read, or a countdown still running could make Groups
        // fail instead of the rename.
        dbi::SetFailureCountdown(0);
        Texts groups = Groups(OnDisk("RESDB").c_str());
        if (!injected) {
            EXPECT_EQ(groups, renamed);
            break;
        }
        // A failure in a late step may find the rename already complete, so either whole state
        // passes. A list with both names, or with neither, equals none of the two.
        EXPECT_TRUE(groups == before || groups == renamed) << ::testing::PrintToString(groups);
        refused += groups == before;
    }
    // Guards against an empty success: if no failure were ever injected, the loop would end in its
    // first pass with refused still 0.
    EXPECT_GE(refused, 1);
    TestClearErrors();
}

TEST_F(DbCommands, TheRenamedGroupLoadsUnderItsNewName)
{
    MakeResourceDb();
    Call(REdRenameResgroup, {"RESDB", "DEMO", "RENAMED"});
    // The old name is tried first and has to fail, so the templates found below can only have come
    // from the load under the new name. That load uses lower case to show that a group is found
    // whatever its case.
    EXPECT_EQ(ResLoadResource("RESDB", "DEMO"), RtnError);
    EXPECT_EQ(ResLoadResource("RESDB", "renamed"), RtnOk);
    EXPECT_NE(ResFindDialogTemplate("Dlg2"), nullptr);
    EXPECT_NE(ResFindWindowTemplate("Win3"), nullptr);
}

TEST_F(DbCommands, DeleteResgroupAndDeleteObject)
{
    const Texts all{"DEMO", "OTHER", "_MAIN_GROUP"};
    // One table serves both commands. The field demoAfter lists DEMO's objects and is empty only
    // when the whole group was deleted; in all other rows a group or object that was not hit has
    // to stay complete.
    struct Row {
        const char *name;
        Command command;
        Texts args;
        Texts groupsAfter;
        Texts demoAfter;
    } rows[] = {
        {"group", REdDeleteResgroup, {"RESDB", "demo"}, {"OTHER", "_MAIN_GROUP"}, {}},
        {"missing group", REdDeleteResgroup, {"RESDB", "NONE"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"group, no database", REdDeleteResgroup, {"NODB", "DEMO"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"group, refused version", REdDeleteResgroup, {"OLD", "DEMO"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"group, three arguments", REdDeleteResgroup, {"RESDB", "DEMO", "x"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"middle object", REdDeleteObject, {"RESDB", "demo", "Dlg2"}, all, {"Dlg1", "Win3"}},
        {"window", REdDeleteObject, {"RESDB", "DEMO", "Win3"}, all, {"Dlg1", "Dlg2"}},
        {"object name in another case", REdDeleteObject, {"RESDB", "DEMO", "dlg2"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"object of another group", REdDeleteObject, {"RESDB", "DEMO", "Dlg9"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"object, missing group", REdDeleteObject, {"RESDB", "NONE", "Dlg1"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"object, refused version", REdDeleteObject, {"OLD", "DEMO", "Dlg1"}, all, {"Dlg1", "Dlg2", "Win3"}},
        {"object, two arguments", REdDeleteObject, {"RESDB", "DEMO"}, all, {"Dlg1", "Dlg2", "Win3"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directory(root);
        MakeResourceDb();
        MakeDb("OLD", "001.000.000");
        GuiFakeClearCalls();
        Call(r.command, r.args);
        // One copy taken after the command serves all three listings, so they describe the same
        // state on disk.
        const std::string disk = OnDisk("RESDB");
        EXPECT_EQ(Groups(disk.c_str()), r.groupsAfter);
        EXPECT_EQ(Objects(disk.c_str(), "DEMO"), r.demoAfter);
        EXPECT_EQ(Objects(disk.c_str(), "OTHER"), (Texts{"Dlg9"}));
        // Neither command shows a box, even for a missing database or a refused version, so a
        // refusal shows only in the unchanged data.
        EXPECT_TRUE(GuiFakeCallsOf("GuiCreateMessageBox").empty());
    }
}

TEST_F(DbCommands, ADeletedGroupCanBeSavedAgain)
{
    MakeResourceDb();
    Call(REdDeleteResgroup, {"RESDB", "DEMO"});
    Save("RESDB", "DEMO", "Dlg1");
    // Only the newly saved Dlg1 may appear. Dlg2 or Win3 in the list would mean that the deletion
    // had left objects behind under the group's name.
    EXPECT_EQ(Objects("RESDB", "DEMO"), (Texts{"Dlg1"}));
    EXPECT_EQ(ResLoadResource("RESDB", "DEMO"), RtnOk);
    EXPECT_NE(ResFindDialogTemplate("Dlg1"), nullptr);
    EXPECT_EQ(ResFindDialogTemplate("Dlg2"), nullptr);
}

// ---- Editor variables ----------------------------------------------------------------------

TEST_F(DbCommands, FreeVariableAndColorGuiFreeTheirDialogsVariablesOnly)
{
    // The type follows the name: a name containing '%' is stored as an integer, any other as a
    // string.
    auto set = [](const std::string &name) {
        LONG one = 1;
        const char *text = "x";
        const bool integer = name.find('%') != std::string::npos;
        ASSERT_EQ(integer ? VarModifyGuiVariable(name.c_str(), nullptr, DataTlong, &one)
                          : VarModifyGuiVariable(name.c_str(), nullptr, DataTstring, &text),
                  RtnOk)
            << name;
    };
    // Integer variables are also fetched as strings, since only the return code matters. The text
    // received is freed unless it is null or the shared NULL_CHARARRAY, which is recognised by its
    // address and must not go to MemFree.
    auto isSet = [](const std::string &name) {
        String text = nullptr;
        const bool found = VarRetrieveGuiVariable(name.c_str(), nullptr, DataTstring, &text, 0) == RtnOk;
        if (text && text != NULL_CHARARRAY)
            MemFree(text);
        return found;
    };
    // The first index is the number passed to the command, the second varies from 0 to 4, so
    // freeing has to reach beyond the entries with second index 0.
    const Texts variableOf3{"_REdVariable$(3,0)", "_REdVarType%(3,2)",      "_REdVTypeLabel$(3)",
                            "_REdVDbNameHi$(3,1)", "_REdVPropObjFlag%(3,0)", "_REdVUserArgs$(3,4)",
                            "_REdVUserArgsCount%(3,0)"};
    const Texts colorOf3{"_REdFrgFlag%(3)", "_REdBkgBlue$(3)", "_REdBrdrColor$(3)", "_frgColor$(3)",
                         "_brdrColor$(3)"};
    // These must survive both commands. The index 30 catches a match on the leading digit 3 alone,
    // and _REdId$(3) has the right number but belongs to neither set.
    const Texts others{"_REdVariable$(4,0)", "_REdFrgFlag%(4)", "_REdVName$(30,0)", "_REdId$(3)", "_REdVTypeLabel$(4)"};
    for (const Texts *group : {&variableOf3, &colorOf3, &others})
        for (const std::string &name : *group)
            set(name);

    Call(REdFreeVariableGui, {"3"});
    for (const std::string &name : variableOf3)
        EXPECT_FALSE(isSet(name)) << name;
    for (const std::string &name : colorOf3)
        EXPECT_TRUE(isSet(name)) << name;

    Call(REdFreeColorGui, {"3", "extra"});  // the wrong count frees nothing
    for (const std::string &name : colorOf3)
        EXPECT_TRUE(isSet(name)) << name;
    Call(REdFreeColorGui, {"3"});
    for (const std::string &name : colorOf3)
        EXPECT_FALSE(isSet(name)) << name;
    for (const std::string &name : others)
        EXPECT_TRUE(isSet(name)) << name;
}

// ---- Keeping a window on the screen --------------------------------------------------------

class AdjustWinPos : public DbCommands {
protected:
    void SetUp() override
    {
        DbCommands::SetUp();
        // The template is a heap record put straight into the runtime's template list, so
        // WndCreateWindow can find "Edited" by name without loading a database.
        auto *t = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
        t->sysClass = SysClassTwindow;
        t->resName = MemStrDup("Edited");
        // Set from the start so that the tests can see it cleared while the position is read and
        // set again after the command.
        t->flags = WndFownerposition;
        MemListInsert(&WndTemplateListHead, MemListMaxEntries, &t);
        handle = WndCreateWindow("Edited", "Edited", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, 0);
        ASSERT_GT(handle, 0);
        // The screen: 1000 x 800 pixels, 400 x 300 dialog units.
        GuiFakeOnCall("GuiQuerySystemMetrics", [](const GuiFakeCall &c) {
            GuiFakeSetOutputs("GuiQuerySystemMetrics", {c.numbers[0] == SysPropTscreenxpix ? 1000 : 800});
        });
        GuiFakeSetOutputs("GuiMapCoordinates", {400, 300});
        // The owner-position flag is clear while the position is read.
        GuiFakeOnCall("GuiQueryWindowPosition", [](const GuiFakeCall &c) {
            EXPECT_FALSE(static_cast<const WNDREC *>(c.record)->flags & WndFownerposition);
        });
        GuiFakeClearCalls();
    }
    // Places the window and adjusts it: the position it was moved to, if any.
    std::optional<std::pair<LONG, LONG>> Adjust(LONG x, LONG y, LONG cx, LONG cy)
    {
        // The geometry exists only in the fake. Clearing the calls afterwards keeps these outputs
        // but drops earlier moves, so the moves found below belong to this one command.
        GuiFakeSetOutputs("GuiQueryWindowSize", {cx, cy});
        GuiFakeSetOutputs("GuiQueryWindowPosition", {x, y});
        GuiFakeClearCalls();
        Call(REdAdjustWinPos, {std::to_string(handle)});
        const auto moves = GuiFakeCallsOf("GuiSetWindowPosition");
        // Both axes have to be corrected by a single move, as in the row beyond both edges.
        EXPECT_LE(moves.size(), 1u);
        if (moves.empty())
            return std::nullopt;
        EXPECT_EQ(moves[0].window, handle);
        return std::make_pair(moves[0].numbers[0], moves[0].numbers[1]);
    }
    HandleType handle = 0;
};

TEST_F(AdjustWinPos, MovesAWindowBackOntoTheScreen)
{
    using Pos = std::optional<std::pair<LONG, LONG>>;
    // The numbers follow from the 400 x 300 screen. With x 299 and width 100 the right edge is 399
    // and the window stays; with x 300 it is 400 and the window goes to 400 - 100 - 5 = 295.
    // Vertically, 280 + 50 = 330 passes 300, which gives 300 - 50 - 21 = 229. Where that sum would
    // be negative, as in 400 - 500 - 5 = -105, the expected position is 0, as it is for a window
    // that starts below 0.
    struct Row {
        const char *name;
        LONG x, y, cx, cy;
        Pos moved;
    } rows[] = {
        {"inside", 10, 20, 100, 50, std::nullopt},
        {"at the origin", 0, 0, 100, 50, std::nullopt},
        {"one short of both edges", 299, 249, 100, 50, std::nullopt},
        {"right edge reaches the screen's", 300, 20, 100, 50, Pos({295, 20})},
        {"beyond the right", 380, 20, 100, 50, Pos({295, 20})},
        {"above the top", 10, 280, 100, 50, Pos({10, 229})},
        {"left of the screen", -30, 20, 100, 50, Pos({0, 20})},
        {"below the screen", 10, -5, 100, 50, Pos({10, 0})},
        {"wider than the screen", 10, 20, 500, 50, Pos({0, 20})},
        {"taller than the screen", 10, 20, 100, 400, Pos({10, 0})},
        {"beyond both", 390, 290, 100, 50, Pos({295, 229})},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Adjust(r.x, r.y, r.cx, r.cy), r.moved);
    }
    // The screen's pixels were converted to dialog units of the window; its flags are as
    // they were.
    const auto maps = GuiFakeCallsOf("GuiMapCoordinates");
    // Adjust clears the recorded calls, so only the conversion made for the last row is left here.
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].numbers, (std::vector<LONG>{handle, 1, 0, GuiCoordDialog, 1000, 800}));
    EXPECT_EQ(WndGetWindowRecord(handle, nullptr)->flags & WndFownerposition, WndFownerposition);
}

TEST_F(AdjustWinPos, DoesNothingWithoutAWindowOrItsGeometry)
{
    for (const Texts &args : {Texts{}, Texts{"0"}, Texts{"99"}, Texts{"x"}}) {
        GuiFakeClearCalls();
        // The empty entry stands for a null list, which Call cannot produce because it always
        // builds one, so the command is called directly.
        if (args.empty())
            EXPECT_EQ(REdAdjustWinPos(nullptr), nullptr);
        else
            Call(REdAdjustWinPos, args);
        EXPECT_TRUE(GuiFakeCallsOf("GuiSetWindowPosition").empty());
        EXPECT_TRUE(GuiFakeCallsOf("GuiQueryWindowSize").empty());
    }
    // A window whose size cannot be read, or a screen that cannot be converted, stays.
    GuiFakeSetResult("GuiQueryWindowSize", RtnError);
    // At x 390 the right edge would be 490, so the window would move if its geometry were known.
    // Staying put is therefore caused by the failing query.
    EXPECT_EQ(Adjust(390, 20, 100, 50), std::nullopt);
    // Restored before the next result is made to fail, so that each check has a single cause.
    GuiFakeSetResult("GuiQueryWindowSize", RtnOk);
    GuiFakeSetResult("GuiMapCoordinates", RtnError);
    EXPECT_EQ(Adjust(390, 20, 100, 50), std::nullopt);
    // More arguments than the window are allowed.
    GuiFakeSetResult("GuiMapCoordinates", RtnOk);
    GuiFakeClearCalls();
    // The fake still holds the geometry of the last Adjust, x 390 and width 100, so one move is
    // due.
    Call(REdAdjustWinPos, {std::to_string(handle), "more"});
    EXPECT_EQ(GuiFakeCallsOf("GuiSetWindowPosition").size(), 1u);
}

// ---- Identifier checks ---------------------------------------------------------------------

TEST(IdentifierChecks, CheckValidIdTrimsInPlaceAndRefusesSeparators)
{
    // Only spaces are trimmed: "line\n" keeps its newline and is refused. Trimming happens even
    // when the name is refused, as " a.b " shows, and an empty or all-blank text counts as valid.
    struct Row {
        const char *text;
        SHORT valid;
        const char *after;
    } rows[] = {
        {"name", 1, "name"},
        {"  name  ", 1, "name"},
        {"dialog_1", 1, "dialog_1"},
        {"Grüße", 1, "Grüße"},
        {"a\\b", 1, "a\\b"},
        {"a(1)$!%+|{}", 1, "a(1)$!%+|{}"},
        {"", 1, ""},
        {"   ", 1, ""},
        {"a b", 0, "a b"},
        {" a.b ", 0, "a.b"},
        {"tab\tin", 0, "tab\tin"},
        {"line\n", 0, "line\n"},
    };
    for (const Row &r : rows) {
        // The check writes into its argument, so it gets a copy, never the string literal.
        std::string buffer = r.text;
        EXPECT_EQ(REdCheckValidId(buffer.data()), r.valid) << r.text;
        EXPECT_STREQ(buffer.c_str(), r.after) << r.text;
    }
    // Each of the characters an identifier cannot hold, anywhere inside.
    for (char c : std::string_view("@#^&*-=[]/?,.<>~`;:'\"")) {
        std::string text = std::string("ab") + c + "cd";
        EXPECT_EQ(REdCheckValidId(text.data()), 0) << c;
    }
    // Null is refused although an empty text is accepted.
    EXPECT_EQ(REdCheckValidId(nullptr), 0);
}

TEST(IdentifierChecks, GroupNamesHoldNoPathAndFitAKey)
{
    // The rules differ from those for identifiers: blanks inside a name and dots are allowed, but
    // an empty name is not. Only "." and ".." are refused as names made of dots; "..." passes. The
    // limit of 124 characters is the one the rename test meets.
    struct Row {
        std::string name;
        SHORT valid;
    } rows[] = {
        {"DEMO", 1},       {"_MAIN_GROUP", 1}, {"MY GROUP", 1},  {"V1.2", 1},  {"...", 1},
        {"", 0},           {".", 0},           {"..", 0},        {"A/B", 0},   {"A\\B", 0},
        {"C:", 0},         {"TAB\t", 0},       {std::string(124, 'G'), 1},     {std::string(125, 'G'), 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(REdCheckGroupName(r.name.c_str()), r.valid) << r.name;
    EXPECT_EQ(REdCheckGroupName(nullptr), 0);
}

TEST(IdentifierChecks, GuiVariableReferences)
{
    // A reference ends in one of the signs $, % or !, optionally followed by a parenthesised index
    // that closes exactly at the end. Nested parentheses are fine, as in "x$(a(1))", but "x$(" and
    // "x%(1))" do not balance, and a trailing blank is refused too.
    struct Row {
        const char *text;
        SHORT reference;
    } rows[] = {
        {"x$", 1},     {"x$(1,2)", 1}, {"Count%", 1}, {"f!", 1},    {"x$(a(1))", 1}, {"\"x$", 1},
        {"x", 0},      {"x$(", 0},     {"a-b%", 0},   {"x(1)", 0},  {"x$ ", 0},      {"a b$", 0},
        {"x%(1))", 0}, {"", 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(REdCheckIfGuiVar(r.text), r.reference) << r.text;
    EXPECT_EQ(REdCheckIfGuiVar(nullptr), 0);
}

TEST(IdentifierChecks, KanjiLeadBytes)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. The two ranges are the lead bytes of Shift-JIS double-byte characters, and the result
    // has to be exactly 1 or 0.
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(isKanji(static_cast<unsigned char>(b)), lead ? 1 : 0) << b;
    }
}

}  // namespace
