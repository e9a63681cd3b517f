// A resource-store operation is all or nothing: a store operation refused in the middle of
// a save, or a kill at any file operation of it, leaves the group as it was before or as
// the save makes it, whole, in a set that passes the checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "CDM_DICT.h"
#include "CrashHarness.h"
#include "DB_LOC.h"
#include "RecordFixture.h"
#include "ResTestUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindows = 29;  // two directory records

// The caller owns the record: ResDestroyWindow frees its contents and MemFree the record itself.
// MemCalloc leaves the remaining fields zero.
WNDREC *namedWindow(const std::string &name)
{
    auto w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = MemStrDup(name.c_str());
    w->title = MemStrDup(("\"" + name).c_str());
    return w;
}

// The fixture's dialog under the name of one of the windows, which it replaces.
DLGREC *replacingDialog()
{
    // FixtureDialog's own name is freed before the new one takes its place. W3 has to be one of
    // the names makeGroup stores, W0 to W28; a save takes out every entry of the same name
    // whatever its class, so the dialog displaces the window.
    DLGREC *d = FixtureDialog();
    MemFree(d->resName);
    d->resName = MemStrDup("W3");
    return d;
}

// Names of the objects of one class in group G. They are copied out before the list is freed.
// Unlike the template registries, whose slot 0 is a null entry, this list is read from index 0.
std::vector<std::string> objectNames(const std::string &db, SHORT sysClass)
{
    String *list = nullptr;
    ResRetrieveObjectNames(db.c_str(), "G", sysClass, nullptr, &list);
    std::vector<std::string> out;
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        out.emplace_back(list[i]);
    MemListFreeFree(list);
    return out;
}

// Loads the object; a dialog must equal the one saved.
bool loads(const std::string &db, const std::string &name, SHORT sysClass)
{
    void *rec = nullptr;
    if (ResLoadResourceObject(db.c_str(), "G", name.c_str(), sysClass, &rec) != RtnOk || !rec)
        return false;
    bool whole = true;
    if (sysClass == SysClassTwindow) {
        ResDestroyWindow(static_cast<WNDREC *>(rec));
    } else {
        DLGREC *d = static_cast<DLGREC *>(rec);
        DLGREC *expected = replacingDialog();
        // Loading stamps the record with the group name, which the freshly built fixture has not
        // been through. Giving both the same group keeps the comparison to what was saved.
        MemFree(d->group);
        d->group = expected->group ? MemStrDup(expected->group) : nullptr;
        whole = FixtureDiff(expected, d).empty();
        FixtureFree(expected);
        ResDestroyDialog(d);
    }
    MemFree(rec);
    return whole;
}

// "before", "after", or what is wrong.
std::string groupState(const std::string &db)
{
    // The database stays open on return, so callers close it before they touch its files. The open
    // also has to come before CheckCDM and the reads.
    if (btOpenDb(db.c_str()) != 1)
        return "does not open";
    if (CheckCDM() != 1)
        return "CheckCDM fails";
    std::vector<std::string> windows = objectNames(db, SysClassTwindow);
    std::vector<std::string> dialogs = objectNames(db, SysClassTdialog);
    for (const std::string &w : windows)
        if (!loads(db, w, SysClassTwindow))
            return "window " + w + " does not load";
    bool hasW3 = std::find(windows.begin(), windows.end(), "W3") != windows.end();
    // The counts tell a whole state from a mixed one: 29 windows with W3 and no dialog is
    // "before", 28 windows without W3 plus the dialog W3 is "after". A new entry added without the
    // old one taken out would give "29 windows, 1 dialogs".
    if (dialogs.empty() && windows.size() == kWindows && hasW3)
        return "before";
    if (dialogs == std::vector<std::string>{"W3"} && windows.size() == kWindows - 1 && !hasW3)
        return loads(db, "W3", SysClassTdialog) ? "after" : "the new dialog does not load whole";
    return std::to_string(windows.size()) + " windows, " + std::to_string(dialogs.size()) + " dialogs";
}

class ResAtomicTest : public ResTest {
protected:
    std::string makeGroup(const std::string &name)
    {
        std::string db = newDb(name);
        for (int i = 0; i < kWindows; ++i) {
            WNDREC *w = namedWindow("W" + std::to_string(i));
            EXPECT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnOk);
            ResDestroyWindow(w);
            MemFree(w);
        }
        // Closed here so that the tests can copy the files or start from a fresh open.
        btCloseDb();
        return db;
    }
};

TEST_F(ResAtomicTest, ASaveRefusedAtAnyStepLeavesTheGroupAsItWas)
{
    std::string db = makeGroup("REFUSE");
    DLGREC *dialog = replacingDialog();
    int refused = 0;
    // Each round refuses a later step of the save, until n lies past its last step and no failure
    // is injected. If a save took 40 steps, n = 41 would be the first round to go through, and it
    // ends the loop.
    for (int n = 1; n < 2000; ++n) {
        dbi::SetFailureCountdown(n);
        RtnStatus r = ResSaveDialog(db.c_str(), "G", dialog);
        bool injected = dbi::FailuresInjected() > 0;
        // Injection is switched off before the state is examined, so that groupState's own reads
        // are not refused.
        dbi::SetFailureCountdown(0);
        if (!injected) {
            EXPECT_EQ(r, RtnOk);
            EXPECT_EQ(groupState(db), "after");
            break;
        }
        ++refused;
        EXPECT_EQ(r, RtnError) << "step " << n;
        // An assertion, not an expectation: nothing is restored between rounds, so the next one is
        // only meaningful if this one left the group untouched.
        ASSERT_EQ(groupState(db), "before") << "refused at step " << n;
        btCloseDb();
    }
    EXPECT_GT(refused, 10);
    btCloseDb();
    FixtureFree(dialog);
    TestClearErrors();
}

// Deleting an object or the whole group, refused at any store step: the group is as it was,
// or (a refused read taken for damage, which a delete goes past) the delete went through
// whole.
TEST_F(ResAtomicTest, ADeleteRefusedAtAnyStepLeavesTheGroupAsItWas)
{
    std::string db = makeGroup("DELETE");
    fs::path seed = fs::path(dir.path()) / "seed";
    fs::create_directories(seed);
    for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
        fs::copy_file(db + e, seed / (std::string("DELETE") + e));
    // The database is closed before its files are swapped. The old files must go first because
    // copy_file fails on an existing target, and .jnl, which the seed lacks, is removed so that
    // nothing of the last round carries over.
    auto restore = [&] {
        btCloseDb();
        for (const char *e : {".idx", ".dfn", ".dat", ".inf", ".jnl"})
            fs::remove(db + e);
        for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
            fs::copy_file(seed / (std::string("DELETE") + e), db + e);
    };
    // One delete operation and the test that it went through completely.
    struct Op {
        const char *name;
        std::function<RtnStatus()> run;
        std::function<bool()> after;
    } ops[] = {
        {"object", [&] { return ResDeleteResourceObject(db.c_str(), "G", "W3"); },
         [&] {
             std::vector<std::string> w = objectNames(db, SysClassTwindow);
             return w.size() == kWindows - 1 && std::find(w.begin(), w.end(), "W3") == w.end() && CheckCDM() == 1;
         }},
        {"group", [&] { return ResDeleteResourceGroup(db.c_str(), "G"); },
         [&] {
             String *list = nullptr;
             SHORT r = ResRetrieveObjectNames(db.c_str(), "G", -1, nullptr, &list);
             MemListFreeFree(list);
             return r == ResListNoGroup && CheckCDM() == 1;
         }},
    };
    for (const Op &op : ops) {
        SCOPED_TRACE(op.name);
        int refused = 0;
        for (int n = 1; n < 2000; ++n) {
            // Needed in every round, since a delete may succeed despite an injected refusal and
            // leave the group changed.
            restore();
            dbi::SetFailureCountdown(n);
            RtnStatus r = op.run();
            bool injected = dbi::FailuresInjected() > 0;
            dbi::SetFailureCountdown(0);
            if (r == RtnOk) {
                EXPECT_TRUE(op.after()) << "step " << n;
            } else {
                ++refused;
                EXPECT_EQ(groupState(db), "before") << "refused at step " << n;
            }
            if (!injected) {
                EXPECT_EQ(r, RtnOk);
                break;
            }
        }
        EXPECT_GE(refused, 1);
    }
    btCloseDb();
    TestClearErrors();
}

TEST_F(ResAtomicTest, AKillDuringASaveLeavesTheGroupBeforeOrAfterWhole)
{
    std::string db = makeGroup("KILL");
    fs::path seed = fs::path(dir.path()) / "seed";
    fs::create_directories(seed);
    for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
        fs::copy_file(db + e, seed / (std::string("KILL") + e));
    DLGREC *dialog = replacingDialog();
    // A failed save exits with code 3, which the reference run below would show. The begin and end
    // marks tell how far the save had come when it was killed.
    auto save = [&](crash::Reporter &r) {
        r.begin(1);
        if (ResSaveDialog(db.c_str(), "G", dialog) != RtnOk)
            _exit(3);
        r.end(1);
    };
    auto restore = [&] {
        for (const char *e : {".idx", ".dfn", ".dat", ".inf", ".jnl"})
            fs::remove(db + e);
        for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
            fs::copy_file(seed / (std::string("KILL") + e), db + e);
    };
    // A run without a kill: it proves that the save works and counts its file operations, which
    // bounds the loop. Every count is tried twice, plain and torn, so 50 operations would make 100
    // kill points.
    crash::Outcome reference = crash::Run(save, 0, false);
    ASSERT_EQ(reference.exitCode, 0);
    ASSERT_EQ(groupState(db), "after");
    btCloseDb();
    int points = 0, damaged = 0;
    for (int torn = 0; torn < 2; ++torn)
        for (long n = 1; n <= reference.operations; ++n) {
            restore();
            crash::Outcome o = crash::Run(save, n, torn == 1);
            ++points;
            std::string state = groupState(db);
            btCloseDb();
            // "before" is acceptable only while the save has not reported its end; "after" only
            // once it has begun. A kill between the two marks may leave either state, but after
            // the end mark the saved dialog must be there.
            bool fine = state == "before" ? o.lastEnded < 1 : state == "after" && (o.inProgress == 1 || o.lastEnded == 1);
            if (!fine) {
                ++damaged;
                ADD_FAILURE() << "kill at operation " << n << (torn ? " (torn)" : "") << ": " << state;
            }
        }
    std::cout << "[ crash ] ResSaveDialog: " << points << " kill points, " << damaged << " damaged\n";
    FixtureFree(dialog);
    TestClearErrors();
}

}  // namespace
