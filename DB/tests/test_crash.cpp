// Kill tests of the database engine: a child process runs a seeded sequence of adds,
// rewrites (multi-block records too) and deletes over several saves, with cache evictions
// between them, and dies at a chosen file operation or at a random moment. After each death
// the set must open, pass CheckCDM and hold exactly the records of the last completed save
// (or of the save in progress, once it had committed).
//
// TOLMO_CRASH_SEEDS=n runs n further sequences (./tolmo crashtest does).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_DICT.h"
#include "CrashHarness.h"
#include "SYSPRO.h"
#include "DbTestSupport.h"
#include "TOLMODB.h"
#include "TestSupport.h"

namespace fs = std::filesystem;
using dbtest::Bytes;

namespace {

using Model = std::map<std::string, Bytes>;

struct Step {
    enum Kind { Add, Rewrite, Delete, Save } kind;
    std::string key;
    Bytes bytes;
    int save = 0;
};

struct Sequence {
    Model initial;              // saved before the child starts (save 0)
    std::vector<Step> steps;    // run by the child
    std::vector<Model> saved;   // the model after save k (saved[0] = initial)
};

Bytes randomBytes(std::mt19937 &rng, bool large)
{
    std::uniform_int_distribution<int> size(large ? 1000 : 4, large ? 3600 : 300);
    Bytes b(static_cast<std::size_t>(size(rng)));
    for (auto &c : b)
        c = static_cast<std::uint8_t>(rng());
    return b;
}

// Three phases of changes ended by saves 1 and 2, then changes never saved.
Sequence makeSequence(unsigned seed, int perPhase, int initial = 120)
{
    std::mt19937 rng(seed);
    Sequence s;
    int next = 0;
    auto newKey = [&] { return "r" + std::to_string(next++); };
    for (int i = 0; i < initial; ++i)
        s.initial[newKey()] = randomBytes(rng, i % 8 == 0);
    s.saved.push_back(s.initial);
    Model model = s.initial;
    for (int phase = 1; phase <= 3; ++phase) {
        for (int i = 0; i < perPhase; ++i) {
            int pick = static_cast<int>(rng() % 10);
            bool large = rng() % 3 == 0;
            if (model.size() < 4 || pick < 4) {
                Step st{Step::Add, newKey(), randomBytes(rng, large)};
                model[st.key] = st.bytes;
                s.steps.push_back(st);
            } else {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                if (pick < 8) {
                    Step st{Step::Rewrite, it->first, randomBytes(rng, large)};
                    it->second = st.bytes;
                    s.steps.push_back(st);
                } else {
                    s.steps.push_back({Step::Delete, it->first, {}});
                    model.erase(it);
                }
            }
        }
        if (phase < 3) {
            Step st{Step::Save, {}, {}, phase};
            s.steps.push_back(st);
            s.saved.push_back(model);
        }
    }
    return s;
}

bool addRecord(const std::string &key, const Bytes &bytes)
{
    LONG r = btAddRec(bytes.data(), static_cast<LONG>(bytes.size()));
    return r > 0 && btAddKey(key.c_str(), r) == 1;
}

// The child's work: exit code 0 when every step ran, 3 when one failed.
void runSteps(const std::string &path, const Sequence &s, crash::Reporter &report)
{
    if (btOpenDb(path.c_str()) != 1)
        _exit(3);
    for (const Step &st : s.steps) {
        bool ok = true;
        switch (st.kind) {
        case Step::Add:
            ok = addRecord(st.key, st.bytes);
            break;
        case Step::Rewrite: {
            LONG r = btSearchKey(st.key.c_str());
            ok = r > 0 && btWriteRec(r, st.bytes.data(), static_cast<LONG>(st.bytes.size())) == r;
            break;
        }
        case Step::Delete: {
            LONG r = btSearchKey(st.key.c_str());
            ok = r > 0 && btDeleteRec(r) == 1 && btDeleteKey(st.key.c_str()) == 1;
            break;
        }
        case Step::Save:
            report.begin(st.save);
            ok = SaveCDM() == DdOk;
            if (ok)
                report.end(st.save);
            break;
        }
        if (!ok)
            _exit(3);
    }
    // Ends without closing: what followed the last save must not survive.
}

// "" when the open set holds exactly the model, else what differs.
std::string differences(const Model &model)
{
    std::map<std::string, LONG> keys;
    char key[btKeyBufferSize];
    for (LONG r = btFirstKey(key); r != 0; r = btNextKey(key))
        if (!keys.emplace(key, r).second)
            return std::string("key twice: ") + key;
    if (keys.size() != model.size())
        return "keys: " + std::to_string(keys.size()) + ", expected " + std::to_string(model.size());
    for (const auto &[k, bytes] : model) {
        auto it = keys.find(k);
        if (it == keys.end())
            return "missing key " + k;
        Bytes got(40000);
        LONG length = 0;
        if (btReadRec(it->second, got.data(), static_cast<LONG>(got.size()), &length) != 1)
            return "unreadable record of " + k;
        got.resize(static_cast<std::size_t>(length));
        if (got != bytes)
            return "record of " + k + " differs";
    }
    return "";
}

class CrashTest : public dbtest::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        root = crash::ScratchRoot() / ("tolmo-crash-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "seed");
    }
    void TearDown() override
    {
        fs::remove_all(root);
        DbFixture::TearDown();
    }

    static std::string frameworkPath(const fs::path &p)
    {
        std::string s = "C:" + p.string();
        for (char &c : s)
            if (c == '/')
                c = '\\';
        return s;
    }

    // The saved starting set of a sequence, in seed/.
    void prepare(const Sequence &s)
    {
        fs::remove_all(root / "seed");
        fs::create_directories(root / "seed");
        std::string path = frameworkPath(root / "seed" / "crash");
        ASSERT_EQ(btCreateDb(path.c_str()), 1);
        for (const auto &[k, bytes] : s.initial)
            ASSERT_TRUE(addRecord(k, bytes));
        ASSERT_EQ(btCloseDb(), 1);
    }

    // One run from the starting set; "" when the set came through intact.
    std::string runOnce(const Sequence &s, long killAt, bool torn, long delayMicros, crash::Outcome *outcome)
    {
        fs::path work = root / "work";
        crash::CopyDirectory(root / "seed", work);
        std::string path = frameworkPath(work / "crash");
        *outcome = crash::Run([&](crash::Reporter &r) { runSteps(path, s, r); }, killAt, torn, delayMicros);
        if (!outcome->killed && outcome->exitCode != 0)
            return "the child failed (exit " + std::to_string(outcome->exitCode) + ")";
        journalLeft = fs::exists(work / "crash.jnl");
        if (btOpenDb(path.c_str()) != 1)
            return "does not open";
        std::string result;
        if (CheckCDM() != 1) {
            result = "CheckCDM fails";
        } else {
            int last = std::max(outcome->lastEnded, 0);
            result = differences(s.saved[static_cast<std::size_t>(last)]);
            if (!result.empty() && outcome->inProgress >= 0 &&
                differences(s.saved[static_cast<std::size_t>(outcome->inProgress)]).empty())
                result.clear();
        }
        btCloseDb();
        if (result.empty() && fs::exists(work / "crash.jnl"))
            result = "the journal stays after a clean open and close";
        return result;
    }

    // Every kill point of one sequence, clean and torn, then timed kills. Gives the damaged.
    int sweep(unsigned seed, int perPhase, int timedKills, int *points)
    {
        Sequence s = makeSequence(seed, perPhase);
        prepare(s);
        crash::Outcome reference;
        std::string first = runOnce(s, 0, false, 0, &reference);
        EXPECT_EQ(first, "") << "seed " << seed << " without a kill";
        EXPECT_TRUE(journalLeft) << "the changes after the last save overwrote nothing saved";
        EXPECT_EQ(reference.lastEnded, 2);
        EXPECT_GT(reference.operations, 0);
        int damaged = 0;
        *points = 0;
        for (int torn = 0; torn < 2; ++torn)
            for (long n = 1; n <= reference.operations; ++n) {
                crash::Outcome o;
                std::string r = runOnce(s, n, torn == 1, 0, &o);
                ++*points;
                EXPECT_TRUE(o.killed) << "kill point " << n;
                if (!r.empty()) {
                    ++damaged;
                    ADD_FAILURE() << "seed " << seed << ", kill at operation " << n << (torn ? " (torn)" : "")
                                  << ": " << r;
                }
            }
        std::mt19937 rng(seed * 7919u);
        for (int i = 0; i < timedKills; ++i) {
            crash::Outcome o;
            long delay = 1 + static_cast<long>(rng() % 20000);
            std::string r = runOnce(s, 0, false, delay, &o);
            ++*points;
            if (!r.empty()) {
                ++damaged;
                ADD_FAILURE() << "seed " << seed << ", SIGKILL after " << delay << " us: " << r;
            }
        }
        return damaged;
    }

    fs::path root;
    bool journalLeft = false;  // the last run left a journal beside the set
};

TEST_F(CrashTest, EveryKillPointLeavesTheLastCompletedSave)
{
    int points = 0;
    int damaged = sweep(20270103u, 36, 30, &points);
    std::cout << "[ crash ] " << points << " kill points, " << damaged << " damaged\n";
    EXPECT_EQ(damaged, 0);
}

int errorsWith(const std::string &part)
{
    int n = 0;
    for (const auto &e : TestErrors())
        n += e.text.find(part) != std::string::npos;
    return n;
}

// A second program that holds the set open for writing keeps this one out with a clear
// error; once it is gone the set opens.
TEST_F(CrashTest, ASecondWriterIsRefused)
{
    Sequence s = makeSequence(7u, 4);
    prepare(s);
    std::string path = frameworkPath(root / "seed" / "crash");
    int other = SysFileOpen((path + ".idx").c_str(), SysFileRead);  // as another program's lock
    ASSERT_GE(other, 0);
    ASSERT_EQ(SysFileLock(other, true), RtnOk);
    TestClearErrors();
    EXPECT_EQ(btOpenDb(path.c_str()), 0);
    EXPECT_EQ(errorsWith("is open in another program"), 1);
    SysFileClose(other);
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    EXPECT_EQ(differences(s.initial), "");
    // While it is open here, another writer cannot lock it.
    other = SysFileOpen((path + ".idx").c_str(), SysFileRead);
    EXPECT_EQ(SysFileLock(other, true), RtnError);
    EXPECT_EQ(SysFileLock(other, false), RtnError);
    SysFileClose(other);
    EXPECT_EQ(btCloseDb(), 1);
    TestClearErrors();
}

// A set left in the middle of a change whose files cannot be written is refused, saying so,
// and nothing is read from it; a program that may write it puts the saved state back.
TEST_F(CrashTest, AHotJournalBesideReadOnlyFilesIsRefused)
{
    Sequence s = makeSequence(11u, 150);
    prepare(s);
    fs::path work = root / "work";
    crash::CopyDirectory(root / "seed", work);
    std::string path = frameworkPath(work / "crash");
    Sequence firstPhase = s;
    firstPhase.steps.resize(150);  // changes with evictions, no save
    crash::Outcome o = crash::Run([&](crash::Reporter &r) { runSteps(path, firstPhase, r); }, 0, false);
    ASSERT_EQ(o.exitCode, 0);
    ASSERT_TRUE(fs::exists(work / "crash.jnl"));
    auto files = {"crash.idx", "crash.dfn", "crash.dat", "crash.inf"};
    for (const char *f : files)
        fs::permissions(work / f, fs::perms::owner_read | fs::perms::group_read);
    TestClearErrors();
    EXPECT_EQ(btOpenDb(path.c_str()), 0);
    EXPECT_EQ(errorsWith("left in the middle of a change"), 1);
    EXPECT_TRUE(fs::exists(work / "crash.jnl"));
    for (const char *f : files)
        fs::permissions(work / f, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    EXPECT_FALSE(fs::exists(work / "crash.jnl"));
    EXPECT_EQ(CheckCDM(), 1);
    EXPECT_EQ(differences(s.initial), "");
    EXPECT_EQ(btCloseDb(), 1);
    TestClearErrors();
}

// A set left in the middle of a change is put back before its files are copied or moved:
// neither the copy nor the moved set may carry the torn state.
TEST_F(CrashTest, AnInterruptedSetIsPutBackBeforeItIsCopiedOrMoved)
{
    Sequence s = makeSequence(17u, 150);
    prepare(s);
    std::string path = frameworkPath(root / "seed" / "crash");
    Sequence firstPhase = s;
    firstPhase.steps.resize(150);
    ASSERT_EQ(crash::Run([&](crash::Reporter &r) { runSteps(path, firstPhase, r); }, 0, false).exitCode, 0);
    ASSERT_TRUE(fs::exists(root / "seed" / "crash.jnl"));
    std::string copy = frameworkPath(root / "seed" / "copy");
    std::string moved = frameworkPath(root / "seed" / "moved");
    ASSERT_EQ(DbCopyDatabase(path.c_str(), copy.c_str()), RtnOk);
    ASSERT_EQ(DbRenameDatabase(path.c_str(), moved.c_str()), RtnOk);
    EXPECT_FALSE(fs::exists(root / "seed" / "crash.jnl"));
    for (const std::string &p : {copy, moved}) {
        ASSERT_EQ(btOpenDb(p.c_str()), 1) << p;
        EXPECT_EQ(CheckCDM(), 1);
        EXPECT_EQ(differences(s.initial), "") << p;
        EXPECT_EQ(btCloseDb(), 1);
    }
}

// A journal that is cold (its head invalid: its save committed, or it never reached an
// overwrite) stops no reader, and a revert leaves none behind.
TEST_F(CrashTest, ColdJournalsStopNothingAndRevertLeavesNone)
{
    Sequence s = makeSequence(19u, 4);
    prepare(s);
    fs::path seed = root / "seed";
    std::string path = frameworkPath(seed / "crash");
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    Bytes big(900, 1);
    for (int i = 0; i < 4; ++i)  // new blocks, all kept in the cache
        ASSERT_GT(btAddRec(big.data(), static_cast<LONG>(big.size())), 0);
    EXPECT_TRUE(fs::exists(seed / "crash.jnl"));
    ASSERT_EQ(RevertCDM(), 1);
    EXPECT_EQ(btCloseDb(), 1);
    EXPECT_FALSE(fs::exists(seed / "crash.jnl"));

    // Bytes that are no journal head (a zeroed head, noise, a cut head) are cold too.
    for (const Bytes &junk : {Bytes(7, 0x54), Bytes(5000, 0xa5), Bytes{'T', 'O', 'L', 'M', 'O', 'J', 'N', 'L', 1}}) {
        dbtest::WriteFile((seed / "crash.jnl").string(), junk);
        ASSERT_EQ(btOpenDb(path.c_str()), 1);
        EXPECT_EQ(differences(s.initial), "");
        EXPECT_EQ(btCloseDb(), 1);
        EXPECT_FALSE(fs::exists(seed / "crash.jnl"));
    }
    dbtest::WriteFile((seed / "crash.jnl").string(), Bytes(64, 0));
    for (const char *f : {"crash.idx", "crash.dfn", "crash.dat", "crash.inf"})
        fs::permissions(seed / f, fs::perms::owner_read);
    TestClearErrors();
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    EXPECT_EQ(differences(s.initial), "");
    EXPECT_EQ(btCloseDb(), 1);
    EXPECT_TRUE(TestErrors().empty());
    for (const char *f : {"crash.idx", "crash.dfn", "crash.dat", "crash.inf"})
        fs::permissions(seed / f, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(btOpenDb(path.c_str()), 1);  // a writer clears it away
    EXPECT_EQ(btCloseDb(), 1);
    EXPECT_FALSE(fs::exists(seed / "crash.jnl"));
}

// A failure in the middle of a change can take the whole change back in the same process,
// also after evictions wrote over saved blocks.
TEST_F(CrashTest, RollbackReturnsToTheLastSaveInProcess)
{
    Sequence s = makeSequence(13u, 150);
    prepare(s);
    std::string path = frameworkPath(root / "seed" / "crash");
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    for (std::size_t i = 0; i < 150; ++i) {
        const Step &st = s.steps[i];
        if (st.kind == Step::Add)
            ASSERT_TRUE(addRecord(st.key, st.bytes));
        else if (st.kind == Step::Rewrite)
            btWriteRec(btSearchKey(st.key.c_str()), st.bytes.data(), static_cast<LONG>(st.bytes.size()));
        else if (st.kind == Step::Delete) {
            btDeleteRec(btSearchKey(st.key.c_str()));
            btDeleteKey(st.key.c_str());
        }
    }
    EXPECT_TRUE(fs::exists(root / "seed" / "crash.jnl"));
    EXPECT_EQ(btRollbackDb(), 1);
    EXPECT_EQ(CheckCDM(), 1);
    EXPECT_EQ(differences(s.initial), "");
    // The store goes on from there.
    ASSERT_TRUE(addRecord("after", Bytes(2000, 7)));
    EXPECT_EQ(btCloseDb(), 1);
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    Model expected = s.initial;
    expected["after"] = Bytes(2000, 7);
    EXPECT_EQ(differences(expected), "");
    EXPECT_EQ(CheckCDM(), 1);
    EXPECT_EQ(btCloseDb(), 1);
}

// SIGKILL at random moments while the files are on the disk, where syncs take time and a
// kill can land inside one.
TEST_F(CrashTest, RandomKillsOnTheDiskLeaveTheLastCompletedSave)
{
    fs::remove_all(root);
    root = fs::temp_directory_path() / ("tolmo-crash-disk-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "seed");
    Sequence s = makeSequence(20270104u, 36);
    prepare(s);
    auto start = std::chrono::steady_clock::now();
    crash::Outcome reference;
    ASSERT_EQ(runOnce(s, 0, false, 0, &reference), "");
    long span = std::max<long>(1000, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now() - start).count()));
    const char *env = std::getenv("TOLMO_CRASH_SEEDS");
    int kills = env && std::atoi(env) > 0 ? 20 * std::atoi(env) : 20;
    std::mt19937 rng(4711);
    int damaged = 0;
    for (int i = 0; i < kills; ++i) {
        crash::Outcome o;
        long delay = 1 + static_cast<long>(rng() % static_cast<unsigned long>(span));
        std::string r = runOnce(s, 0, false, delay, &o);
        if (!r.empty()) {
            ++damaged;
            ADD_FAILURE() << "SIGKILL after " << delay << " us: " << r;
        }
    }
    std::cout << "[ crash ] on the disk: " << kills << " random kills, " << damaged << " damaged\n";
}

TEST_F(CrashTest, LongerRunsOnRequest)
{
    const char *env = std::getenv("TOLMO_CRASH_SEEDS");
    int seeds = env ? std::atoi(env) : 0;
    if (seeds <= 0)
        GTEST_SKIP() << "set TOLMO_CRASH_SEEDS (./tolmo crashtest)";
    int total = 0, damaged = 0;
    for (int i = 0; i < seeds; ++i) {
        int points = 0;
        damaged += sweep(1000u + static_cast<unsigned>(i), 60, 100, &points);
        total += points;
    }
    std::cout << "[ crash ] " << seeds << " sequences, " << total << " kill points, " << damaged << " damaged\n";
    EXPECT_EQ(damaged, 0);
}

}  // namespace
