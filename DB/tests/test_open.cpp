// Tests of open databases: several at once with switching, the registry's handles and its
// rule of at most three open, one file set under several spellings, save, revert and close.
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_DICT.h"
#include "DbTestSupport.h"
#include "TOLMODB.h"
#include "TestSupport.h"

using dbtest::Bytes;
using dbtest::DbFixture;

namespace {

std::vector<std::pair<std::string, LONG>> keysOf(const std::string &path)
{
    EXPECT_EQ(btOpenDb(path.c_str()), 1);
    return dbtest::Keys();
}

std::string readText(LONG recordNumber)
{
    char buffer[64] = {};
    LONG length = 0;
    if (btReadRec(recordNumber, buffer, sizeof buffer - 1, &length) != 1)
        return "<unreadable>";
    return std::string(buffer, static_cast<std::size_t>(length));
}

class OpenTest : public DbFixture {
protected:
    std::string make(const std::string &name)
    {
        std::string path = dir.path(name);
        EXPECT_EQ(btCreateDb(path.c_str()), 1);
        EXPECT_EQ(btCloseDb(), 1);
        return path;
    }
};

TEST_F(OpenTest, InterleavedDatabasesEachKeepOnlyTheirOwnRecords)
{
    std::vector<std::string> paths;
    for (const char *name : {"a", "b", "c", "d"})
        paths.push_back(make(name));
    std::map<std::string, std::vector<std::pair<std::string, LONG>>> expected;
    // Round robin over four databases: the registry keeps three open and the fourth
    // reopens on its next use, closing another, so every switch kind is exercised.
    for (int round = 0; round < 60; ++round) {
        for (std::size_t d = 0; d < paths.size(); ++d) {
            ASSERT_EQ(btOpenDb(paths[d].c_str()), 1);
            EXPECT_LE(DdOpenCount(), DbMaxOpen);
            std::string text = "db" + std::to_string(d) + "-" + std::to_string(round);
            LONG r = btAddRec(text.data(), static_cast<LONG>(text.size()));
            ASSERT_GT(r, 0);
            std::string key = "key" + std::to_string(round) + "-" + std::to_string(d);
            ASSERT_EQ(btAddKey(key.c_str(), r), 1);
            expected[paths[d]].emplace_back(key, r);
        }
    }
    EXPECT_EQ(DbClose(0), RtnOk);
    EXPECT_EQ(DdOpenCount(), 0);
    for (std::size_t d = 0; d < paths.size(); ++d) {
        auto &want = expected[paths[d]];
        std::sort(want.begin(), want.end());
        EXPECT_EQ(keysOf(paths[d]), want) << paths[d];
        for (const auto &[key, r] : want) {
            std::string round = key.substr(3, key.find('-') - 3);
            EXPECT_EQ(readText(r), "db" + std::to_string(d) + "-" + round);
        }
        EXPECT_TRUE(dbtest::Checked(dir, std::string(1, static_cast<char>('a' + d))));
    }
    EXPECT_TRUE(TestErrors().empty());
}

TEST_F(OpenTest, AtMostThreeRegisteredDatabasesAreOpen)
{
    std::vector<std::string> paths;
    std::vector<SHORT> handles;
    for (const char *name : {"a", "b", "c", "d"}) {
        paths.push_back(dir.path(name));
        SHORT h = 0;
        ASSERT_EQ(DbOpen(paths.back().c_str(), 0, &h), RtnOk);
        handles.push_back(h);
    }
    for (std::size_t i = 1; i < handles.size(); ++i)
        EXPECT_EQ(handles[i], handles[0] + static_cast<SHORT>(i));
    EXPECT_EQ(DdOpenCount(), 3);
    EXPECT_FALSE(DdIsOpen(paths[0].c_str()));  // the earliest registered went
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(DdIsOpen(paths[i].c_str()));
    // The closed one's handle still works: it opens again and closes the next earliest.
    EXPECT_EQ(DbOpenHandle(handles[0]), RtnOk);
    EXPECT_TRUE(DdIsOpen(paths[0].c_str()));
    EXPECT_FALSE(DdIsOpen(paths[1].c_str()));
    EXPECT_EQ(DdOpenCount(), 3);
    EXPECT_EQ(btSearchKey("DbVersion") > 0, true);
    // A handle names its database whatever became current meanwhile.
    for (int i = 3; i >= 0; --i) {
        ASSERT_EQ(DbOpenHandle(handles[static_cast<std::size_t>(i)]), RtnOk);
        EXPECT_STREQ(DdCurrentBase(), DbRegistrationAt(static_cast<SHORT>(i))->path);
    }
    EXPECT_EQ(DbClose(handles[2]), RtnOk);
    EXPECT_EQ(DbOpenHandle(handles[2]), RtnError);  // no longer registered
    SHORT again = 0;
    ASSERT_EQ(DbOpen(paths[2].c_str(), 0, &again), RtnOk);
    EXPECT_EQ(again, handles[3] + 1);  // handles are never reused
}

TEST_F(OpenTest, OneFileSetUnderEverySpellingIsOneDatabase)
{
    std::string path = make("Mixed");
    std::string sub = dir.native() + "/sub";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    std::string viaParent = dir.path("sub\\..\\Mixed");
    std::string otherCase = dir.path("MIXED");
    std::string withSlashes = "C:" + dir.native() + "/./Mixed";
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    LONG r = btAddRec("one", 3);
    ASSERT_EQ(btAddKey("unsaved", r), 1);  // still only in the caches
    for (const std::string &spelling : {viaParent, otherCase, withSlashes}) {
        ASSERT_EQ(btOpenDb(spelling.c_str()), 1) << spelling;
        EXPECT_EQ(DdOpenCount(), 1) << spelling;
        EXPECT_EQ(btSearchKey("unsaved"), r) << spelling;  // the same caches
    }
    SHORT h1 = 0, h2 = 0;
    ASSERT_EQ(DbOpen(path.c_str(), 0, &h1), RtnOk);
    ASSERT_EQ(DbOpen(otherCase.c_str(), 0, &h2), RtnOk);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(DbRegistrationCount(), 1);
}

TEST_F(OpenTest, CloseLeavesNoHandleNamingTheClosedDatabase)
{
    std::string a = dir.path("a"), b = dir.path("b");
    SHORT ha = 0, hb = 0;
    ASSERT_EQ(DbOpen(a.c_str(), 0, &ha), RtnOk);
    ASSERT_EQ(DbOpen(b.c_str(), 0, &hb), RtnOk);
    ASSERT_EQ(DbOpenHandle(ha), RtnOk);
    EXPECT_EQ(DbCurrentHandle, ha);
    ASSERT_EQ(btCloseDb(), 1);  // closes a below the registry
    EXPECT_EQ(DbCurrentHandle, 0);
    EXPECT_EQ(DdCurrentBase(), nullptr);
    EXPECT_EQ(btAddRec("lost?", 5), 0);  // no database is current: refused, not misdirected
    TestClearErrors();
    // The handle opens its database again instead of acting on whatever is left.
    ASSERT_EQ(DbOpenHandle(ha), RtnOk);
    EXPECT_TRUE(DdIsOpen(a.c_str()));
    EXPECT_EQ(btSearchKey("DbVersion") > 0, true);
    // Closing the last node leaves no node at all; the next open starts afresh.
    EXPECT_EQ(DbClose(0), RtnOk);
    EXPECT_EQ(DdOpenCount(), 0);
    EXPECT_EQ(CloseCDM(), 0);
    ASSERT_EQ(btOpenDb(b.c_str()), 1);
    EXPECT_EQ(DdOpenCount(), 1);
}

TEST_F(OpenTest, OpeningTheSameNameTwiceOnlySwitches)
{
    std::string a = make("a"), b = make("b");
    ASSERT_EQ(OpenCDM(0, a.c_str()), 1);
    LONG ra = btAddRec("in a", 4);
    ASSERT_EQ(OpenCDM(0, b.c_str()), 1);
    LONG rb = btAddRec("in b", 4);
    ASSERT_EQ(OpenCDM(0, a.c_str()), 1);
    EXPECT_EQ(DdOpenCount(), 2);
    EXPECT_EQ(readText(ra), "in a");
    ASSERT_EQ(OpenCDM(0, b.c_str()), 1);
    EXPECT_EQ(readText(rb), "in b");
    EXPECT_EQ(CloseCDM(), 1);
    EXPECT_EQ(CloseCDM(), 1);
    EXPECT_EQ(CloseCDM(), 0);
}

TEST_F(OpenTest, RevertReturnsToTheLastSaveUnlessABlockWasWritten)
{
    std::string path = make("r");
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    LONG kept = btAddRec("kept", 4);
    ASSERT_EQ(btAddKey("kept", kept), 1);
    ASSERT_EQ(SaveCDM(), 1);
    EXPECT_EQ(RevertCDM(), 1);  // right after a save
    ASSERT_EQ(btAddKey("dropped", kept), 1);
    EXPECT_EQ(saved_dd, 0);
    EXPECT_EQ(RevertCDM(), 1);
    EXPECT_EQ(btSearchKey("dropped"), 0);
    EXPECT_EQ(btSearchKey("kept"), kept);
    // Enough changes to evict a changed block from a cache: the files no longer hold the
    // saved state and the revert is refused, changing nothing.
    int added = 0;
    while (saved_dd == 0 && added < 5000) {
        std::string key = "k" + std::to_string(added++);
        ASSERT_EQ(btAddKey(key.c_str(), kept), 1);
    }
    ASSERT_EQ(saved_dd, 1);
    EXPECT_EQ(RevertCDM(), 0);
    EXPECT_EQ(btSearchKey("k0"), kept);
    EXPECT_EQ(SaveCDM(), 1);
    EXPECT_EQ(saved_dd, 0);
    EXPECT_EQ(RevertCDM(), 1);
    EXPECT_EQ(btSearchKey("k0"), kept);
}

TEST_F(OpenTest, ASaveWithNothingToWriteWritesNothing)
{
    std::string path = make("s");
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    auto before = dbtest::Snapshot(dir.native());
    EXPECT_EQ(SaveCDM(), 1);
    EXPECT_EQ(SaveCDM(), 1);
    EXPECT_EQ(dbtest::Snapshot(dir.native()), before);
    btAddRec("x", 1);
    EXPECT_EQ(SaveCDM(), 1);
    EXPECT_NE(dbtest::Snapshot(dir.native()), before);
}

TEST_F(OpenTest, ReadOnlyDatabasesOpenAndReadWithoutWriting)
{
    std::string path = dir.path("ro");
    ASSERT_EQ(btCreateDb(path.c_str()), 1);
    LONG r = btAddRec("resource", 8);
    ASSERT_EQ(btAddKey("group", r), 1);
    ASSERT_EQ(btCloseDb(), 1);
    for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
        ASSERT_EQ(chmod(dir.file(std::string("ro") + e).c_str(), 0444), 0);
    auto before = dbtest::Snapshot(dir.native());
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    EXPECT_TRUE(DdCurrentReadOnly());
    EXPECT_EQ(btSearchKey("group"), r);
    EXPECT_EQ(readText(r), "resource");
    EXPECT_EQ(btCloseDb(), 1);
    EXPECT_EQ(dbtest::Snapshot(dir.native()), before);
    EXPECT_TRUE(TestErrors().empty());
}

// An open that fails half-way (here at the space table) while other databases hold
// unsaved changes: their caches, tables and names are theirs alone, untouched by it.
TEST_F(OpenTest, AFailedOpenLeavesTheOtherDatabasesWhole)
{
    std::string a = make("a"), b = make("b"), bad = make("bad");
    Bytes table = dbtest::ReadFile(dir.file("bad.inf"));
    PutI16(table.data(), -3);
    dbtest::WriteFile(dir.file("bad.inf"), table);
    ASSERT_EQ(btOpenDb(a.c_str()), 1);
    LONG ra = btAddRec("in a", 4);
    ASSERT_EQ(btAddKey("ka", ra), 1);
    ASSERT_EQ(btOpenDb(b.c_str()), 1);
    LONG rb = btAddRec("in b", 4);
    ASSERT_EQ(btAddKey("kb", rb), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(btOpenDb(bad.c_str()), 0);
        EXPECT_EQ(OpenCDM(0, bad.c_str()), 0);
    }
    EXPECT_EQ(DdOpenCount(), 2);
    ASSERT_EQ(btOpenDb(a.c_str()), 1);
    EXPECT_EQ(btSearchKey("ka"), ra);
    EXPECT_EQ(readText(ra), "in a");
    EXPECT_TRUE(dbtest::Checked(dir, "a"));
    ASSERT_EQ(btOpenDb(b.c_str()), 1);
    EXPECT_EQ(btSearchKey("kb"), rb);
    EXPECT_EQ(DbClose(0), RtnOk);
    EXPECT_EQ(keysOf(a), (std::vector<std::pair<std::string, LONG>>{{"ka", ra}}));
    ASSERT_EQ(btOpenDb(b.c_str()), 1);
    EXPECT_EQ(readText(rb), "in b");
    TestClearErrors();
}

TEST_F(OpenTest, ChangesToAReadOnlyDatabaseAreRefusedAtTheSave)
{
    std::string path = dir.path("ro");
    ASSERT_EQ(btCreateDb(path.c_str()), 1);
    LONG r = btAddRec("resource", 8);
    ASSERT_EQ(btAddKey("group", r), 1);
    ASSERT_EQ(btCloseDb(), 1);
    for (const char *e : {".idx", ".dfn", ".dat", ".inf"})
        ASSERT_EQ(chmod(dir.file(std::string("ro") + e).c_str(), 0444), 0);
    auto before = dbtest::Snapshot(dir.native());

    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    LONG added = btAddRec("edited", 6);  // room in a cached block: held in memory
    ASSERT_GT(added, 0);
    ASSERT_EQ(btAddKey("edit", added), 1);
    EXPECT_EQ(SaveCDM(), 0) << "the files cannot take the change";
    EXPECT_EQ(RevertCDM(), 1) << "nothing reached the files";
    EXPECT_EQ(btSearchKey("edit"), 0);
    EXPECT_EQ(btSearchKey("group"), r);
    EXPECT_EQ(SaveCDM(), 1);
    ASSERT_EQ(btAddKey("edit", added), 1);
    EXPECT_EQ(btCloseDb(), 0) << "closing reports the change it could not save";
    EXPECT_EQ(dbtest::Snapshot(dir.native()), before);

    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    EXPECT_EQ(btSearchKey("edit"), 0);
    EXPECT_EQ(readText(r), "resource");
    EXPECT_EQ(btCloseDb(), 1);
    EXPECT_EQ(dbtest::Snapshot(dir.native()), before);
}

// Names keep their case: of two folders that differ in case only, the one spelled is
// opened, and files added to a set later take the set's spelling, whatever the caller's.
TEST_F(DbFixture, PathsKeepTheirCase)
{
    for (const char *d : {"MyDir", "mydir"})
        ASSERT_EQ(mkdir(dir.file(d).c_str(), 0755), 0);
    for (const char *d : {"MyDir", "mydir"}) {
        std::string path = dir.path(std::string(d) + "\\db");
        ASSERT_EQ(btCreateDb(path.c_str()), 1);
        ASSERT_EQ(btAddKey(d, btAddRec(d, static_cast<LONG>(std::strlen(d)))), 1);
        ASSERT_EQ(btCloseDb(), 1);
    }
    EXPECT_TRUE(dbtest::Exists(dir.file("MyDir/db.idx")));
    EXPECT_TRUE(dbtest::Exists(dir.file("mydir/db.idx")));
    for (const char *d : {"MyDir", "mydir"}) {
        ASSERT_EQ(btOpenDb(dir.path(std::string(d) + "\\db").c_str()), 1);
        EXPECT_GT(btSearchKey(d), 0) << d;
        ASSERT_EQ(btCloseDb(), 1);
    }

    // A set spelled "db" opened as "DB": the journal its changes need is "db.jnl".
    ASSERT_EQ(btOpenDb(dir.path("mydir\\DB").c_str()), 1);
    std::string big(900, 'b');
    for (int i = 0; i < 40; ++i)
        ASSERT_GT(btAddRec(big.data(), static_cast<LONG>(big.size())), 0);
    ASSERT_EQ(SaveCDM(), 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_GT(btAddRec(big.data(), static_cast<LONG>(big.size())), 0);  // new blocks: a journal names the lengths
    EXPECT_TRUE(dbtest::Exists(dir.file("mydir/db.jnl")));
    EXPECT_FALSE(dbtest::Exists(dir.file("mydir/DB.jnl")));
    ASSERT_EQ(btCloseDb(), 1);
    EXPECT_FALSE(dbtest::Exists(dir.file("mydir/db.jnl")));
}

}  // namespace
