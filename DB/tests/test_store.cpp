// Tests of the keyed record store: raw records, keys with their classes and order, error
// reports, persistence across close and reopen.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_LOC.h"
#include "DbTestSupport.h"
#include "TOLMODB.h"
#include "TestSupport.h"

using dbtest::Bytes;
using dbtest::DbFixture;

namespace {

class StoreTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        path = dir.path("store");
        ASSERT_EQ(btCreateDb(path.c_str()), 1);
    }
    std::string path;
};

Bytes pattern(std::size_t n, unsigned seed)
{
    Bytes b(n);
    std::mt19937 rng(seed);
    for (auto &x : b)
        x = static_cast<std::uint8_t>(rng());
    return b;
}

Bytes readBack(LONG recordNumber)
{
    Bytes b(btMaxRecordSize);
    LONG length = -1;
    if (btReadRec(recordNumber, b.data(), static_cast<LONG>(b.size()), &length) != 1)
        return {};
    b.resize(static_cast<std::size_t>(length));
    return b;
}

std::string lastError() { return TestErrors().empty() ? "" : TestErrors().back().text; }

TEST_F(StoreTest, FirstRecordOfNewDatabaseIsOne)
{
    const char data[] = "hello";
    EXPECT_EQ(btAddRec(data, 5), 1);
}

TEST_F(StoreTest, RecordsOfEverySizeRoundTripAndKeepTheirNumbers)
{
    const std::size_t sizes[] = {0, 1, 2, 99, 1000, 1002, 5000, 32750};
    std::map<LONG, Bytes> stored;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        Bytes b = pattern(sizes[i], static_cast<unsigned>(i));
        LONG r = btAddRec(b.data(), static_cast<LONG>(b.size()));
        ASSERT_GT(r, 0) << sizes[i];
        stored[r] = b;
    }
    // Grow, shrink and grow again: the number stays.
    for (auto &[r, b] : stored) {
        Bytes grown = pattern(std::min<std::size_t>(b.size() * 3 + 7, btMaxRecordSize), static_cast<unsigned>(r));
        ASSERT_EQ(btWriteRec(r, grown.data(), static_cast<LONG>(grown.size())), r);
        b = grown;
    }
    for (auto &[r, b] : stored)
        EXPECT_EQ(readBack(r), b) << r;
    ASSERT_EQ(btCloseDb(), 1);
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    for (auto &[r, b] : stored)
        EXPECT_EQ(readBack(r), b) << r;
    for (auto &[r, b] : stored)
        EXPECT_EQ(btDeleteRec(r), 1);
    EXPECT_TRUE(TestErrors().empty());
}

TEST_F(StoreTest, FailuresReportTheirTextsAndAreNotFatal)
{
    Bytes big(btMaxRecordSize + 1, 1);
    struct Case {
        LONG result;
        const char *text;
    };
    const Case cases[] = {
        {btAddRec(big.data(), static_cast<LONG>(big.size())), "btAddRec: error AddObj size = 32751\n"},
        {btWriteRec(77, "x", 1), "btWriteRec: error UpdObj id = 77, size = 1\n"},
        {btReadRec(77, big.data(), static_cast<LONG>(big.size())), "btReadRec: error GetObj id = 77\n"},
        {btDeleteRec(77), "btDelRec: error DeleteObj id = 77\n"},
        {btDeleteKey("absent"), "btDelKey: error DelMatchObj key = absent\n"},
    };
    ASSERT_EQ(TestErrors().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result, 0) << cases[i].text;
        EXPECT_EQ(TestErrors()[i].text, cases[i].text);
        EXPECT_EQ(TestErrors()[i].severity, 2);
    }
    // The database still works after every one of them.
    LONG r = btAddRec("abc", 3);
    EXPECT_GT(r, 0);
    EXPECT_EQ(readBack(r), (Bytes{'a', 'b', 'c'}));
}

TEST_F(StoreTest, ReadNeverWritesPastTheBuffer)
{
    Bytes b = pattern(300, 3);
    LONG r = btAddRec(b.data(), 300);
    std::vector<std::uint8_t> buffer(400, 0xee);
    LONG length = 0;
    EXPECT_EQ(btReadRec(r, buffer.data(), 299, &length), 0);
    EXPECT_EQ(lastError(), "btReadRec: error GetObj id = " + std::to_string(r) + "\n");
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t x) { return x == 0xee; }));
    EXPECT_EQ(btReadRec(r, buffer.data(), 300, &length), 1);
    EXPECT_EQ(length, 300);
    EXPECT_TRUE(std::equal(b.begin(), b.end(), buffer.begin()));
    EXPECT_EQ(buffer[300], 0xee);
}

TEST_F(StoreTest, KeysMapToRecordsAndAreUnique)
{
    ASSERT_EQ(btAddKey("alpha", 11), 1);
    ASSERT_EQ(btAddKey("beta", 22), 1);
    EXPECT_EQ(btSearchKey("alpha"), 11);
    EXPECT_EQ(btSearchKey("beta"), 22);
    EXPECT_EQ(btSearchKey("alph"), 0);   // a prefix is another key
    EXPECT_EQ(btSearchKey("alphas"), 0);
    EXPECT_TRUE(TestErrors().empty());   // absence is not a failure
    EXPECT_EQ(btAddKey("alpha", 33), 0);
    EXPECT_EQ(lastError(), "btAddKey: error AddObj key = alpha, recno = 33\n");
    EXPECT_EQ(btSearchKey("alpha"), 11);
    std::string tooLong(btMaxKeyLength + 1, 'k');
    EXPECT_EQ(btAddKey(tooLong.c_str(), 1), 0);
    EXPECT_EQ(btSearchKey(tooLong.c_str()), 0);
    std::string longest(btMaxKeyLength, 'k');
    EXPECT_EQ(btAddKey(longest.c_str(), 44), 1);
    EXPECT_EQ(btSearchKey(longest.c_str()), 44);
    EXPECT_EQ(btDeleteKey("alpha"), 1);
    EXPECT_EQ(btSearchKey("alpha"), 0);
    EXPECT_EQ(btDeleteKey("alpha"), 0);
}

TEST_F(StoreTest, KeyClassesSortBeforePrintableKeys)
{
    char group[btKeyClassBufferSize], version[btKeyClassBufferSize], other[btKeyClassBufferSize];
    ASSERT_NE(btAddEscToKey("DEMO", "RS", group), nullptr);
    ASSERT_NE(btAddEscToKey("VersionNo", "VR", version), nullptr);
    ASSERT_NE(btAddEscToKey("ALPHA", "RS", other), nullptr);
    for (const char *key : {"DbVersion", "DbRecordTypeArray", "zeta"})
        ASSERT_EQ(btAddKey(key, 1), 1);
    ASSERT_EQ(btAddKey(group, 2), 1);
    ASSERT_EQ(btAddKey(version, 3), 1);
    ASSERT_EQ(btAddKey(other, 4), 1);
    std::vector<std::string> order;
    for (const auto &[key, r] : dbtest::Keys())
        order.push_back(key);
    const std::vector<std::string> expected = {other, group, version, "DbRecordTypeArray", "DbVersion", "zeta"};
    EXPECT_EQ(order, expected);
    char buffer[btKeyBufferSize];
    EXPECT_EQ(btFirstKey(buffer), 4);
    EXPECT_STREQ(buffer, other);
}

TEST_F(StoreTest, KeyWalkCoversManyKeysInOrderAcrossReopen)
{
    std::map<std::string, LONG> model;
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string key = "k" + std::to_string(rng() % 100000);
        if (model.count(key))
            continue;
        model[key] = i + 1;
        ASSERT_EQ(btAddKey(key.c_str(), i + 1), 1) << key;
    }
    int removed = 0;
    for (auto it = model.begin(); it != model.end();)
        if (++removed % 3 == 0) {
            ASSERT_EQ(btDeleteKey(it->first.c_str()), 1);
            it = model.erase(it);
        } else {
            ++it;
        }
    auto expected = std::vector<std::pair<std::string, LONG>>(model.begin(), model.end());
    EXPECT_EQ(dbtest::Keys(), expected);
    EXPECT_TRUE(dbtest::Checked(dir, "store"));
    ASSERT_EQ(btCloseDb(), 1);
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    EXPECT_EQ(dbtest::Keys(), expected);
    for (const auto &[key, r] : model)
        ASSERT_EQ(btSearchKey(key.c_str()), r);
    EXPECT_TRUE(dbtest::Checked(dir, "store"));
}

TEST_F(StoreTest, NextKeyPastTheLastReturnsZero)
{
    char buffer[btKeyBufferSize];
    EXPECT_EQ(btFirstKey(buffer), 0);
    EXPECT_STREQ(buffer, "");
    ASSERT_EQ(btAddKey("only", 5), 1);
    LONG r = btAddRec("x", 1);  // a raw record is no key
    ASSERT_GT(r, 0);
    EXPECT_EQ(btFirstKey(buffer), 5);
    EXPECT_EQ(btNextKey(buffer), 0);
    EXPECT_TRUE(TestErrors().empty());
}

struct ClassCase {
    const char *name;
    const char *code;
    bool made;
};

TEST(KeyClasses, BuildStripAndTest)
{
    char key[btKeyClassBufferSize], stripped[btKeyClassBufferSize];
    ASSERT_EQ(btAddEscToKey("DEMO", "RS", key), key);
    EXPECT_EQ(std::strlen(key), 7u);
    EXPECT_EQ(key[0], 0x1b);
    EXPECT_EQ(std::string(key + 1), "RSDEMO");
    EXPECT_STREQ(btStripEscFromKey(key, stripped), "DEMO");
    EXPECT_EQ(btTestKeyType(key, "RS"), 1);
    EXPECT_EQ(btTestKeyType(key, "VR"), 0);
    EXPECT_EQ(btTestKeyType(nullptr, "RS"), 0);
    EXPECT_EQ(btTestKeyType(key, nullptr), 0);
    EXPECT_STREQ(btStripEscFromKey("plain key", stripped), "plain key");
    EXPECT_EQ(btTestKeyType("plain key", "RS"), 0);

    const std::string longest(btMaxClassNameLength, 'n');
    const ClassCase cases[] = {
        {"", "RS", true},
        {"x", "R", false},
        {"x", "RSX", false},
        {longest.c_str(), "RS", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(btAddEscToKey(c.name, c.code, key) != nullptr, c.made) << c.code;
    std::string tooLong(btMaxClassNameLength + 1, 'n');
    EXPECT_EQ(btAddEscToKey(tooLong.c_str(), "RS", key), nullptr);
    EXPECT_STREQ(key, "");
}

TEST_F(DbFixture, OpenRefusesWhatIsNotADatabaseAndCreatesNothing)
{
    std::string path = dir.path("none");
    EXPECT_EQ(btOpenDb(path.c_str()), 0);
    EXPECT_EQ(btOpenDb(nullptr), 0);
    EXPECT_EQ(btOpenDb(""), 0);
    EXPECT_TRUE(dbtest::Snapshot(dir.native()).empty());
    EXPECT_TRUE(TestErrors().empty());
    // An index alone is no database; the other files are not made.
    dbtest::WriteFile(dir.file("none.idx"), Bytes(1024, 0));
    EXPECT_EQ(btOpenDb(path.c_str()), 0);
    EXPECT_EQ(dbtest::Snapshot(dir.native()).size(), 1u);
}

TEST_F(DbFixture, CreateNeverReplacesAnExistingFileSet)
{
    std::string path = dir.path("db");
    ASSERT_EQ(btCreateDb(path.c_str()), 1);
    LONG r = btAddRec("keep", 4);
    ASSERT_EQ(btAddKey("k", r), 1);
    ASSERT_EQ(btCloseDb(), 1);
    EXPECT_EQ(btCreateDb(path.c_str()), 0);
    ASSERT_EQ(btOpenDb(path.c_str()), 1);
    EXPECT_EQ(btSearchKey("k"), r);
    EXPECT_EQ(btCreateDb(path.c_str()), 0);  // also not while it is open
    EXPECT_EQ(btSearchKey("k"), r);
}

}  // namespace
