// Damage is never reported as success: a table of damaged files, each made from a sound
// saved set by changing a few bytes, with what the key walk and the checker must say.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_DICT.h"
#include "DB_LOC.h"
#include "DbSchemaBuilder.h"
#include "DbTestSupport.h"
#include "TOLMODB.h"
#include "TestSupport.h"

using dbtest::Bytes;
using dbtest::DbFixture;

namespace {

constexpr int kKeys = 300;  // several leaf blocks of keys

std::string keyName(int i)
{
    char text[16];
    std::snprintf(text, sizeof text, "key%04d", i);
    return text;
}

int errorsWith(const std::string &part)
{
    int n = 0;
    for (const auto &e : TestErrors())
        n += e.text.find(part) != std::string::npos;
    return n;
}

// The saved set: kKeys keys each on a small record, and two raw records of several pieces.
struct Made {
    LONG big = 0;
    LONG big2 = 0;
};

// Offset in the file of the first byte sequence equal to text, or -1.
long find(const Bytes &file, const std::string &text)
{
    auto it = std::search(file.begin(), file.end(), text.begin(), text.end());
    return it == file.end() ? -1 : static_cast<long>(it - file.begin());
}

void putI32(Bytes &b, long at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

std::int32_t getI32(const Bytes &b, long at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(b[static_cast<std::size_t>(at + i)]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// Offset of the piece of a record in the data file.
long pieceAt(const Bytes &dat, LONG record)
{
    long block = record / 1024, slot = record % 1024;
    long offset = static_cast<std::int16_t>(dat[static_cast<std::size_t>(block * 1024 + 2 * slot)] |
                                            dat[static_cast<std::size_t>(block * 1024 + 2 * slot + 1)] << 8);
    return block * 1024 + offset;
}

class DamageTest : public DbFixture {
protected:
    Made make()
    {
        Made m;
        path = dir.path("dmg");
        EXPECT_EQ(btCreateDb(path.c_str()), 1);
        for (int i = 0; i < kKeys; ++i) {
            std::string k = keyName(i);
            EXPECT_EQ(btAddKey(k.c_str(), btAddRec(k.data(), static_cast<LONG>(k.size()))), 1);
        }
        Bytes big(3000, 0x5a);
        m.big = btAddRec(big.data(), static_cast<LONG>(big.size()));
        m.big2 = btAddRec(big.data(), static_cast<LONG>(big.size()));
        EXPECT_EQ(btCloseDb(), 1);
        return m;
    }
    std::string path;
};

struct Case {
    const char *name;
    // Changes the saved files (index, data).
    std::function<void(Bytes &idx, Bytes &dat, const Made &m)> damage;
    bool walkFails;   // the walk must report an error and end early
    bool checkFails;  // CheckCDM must fail
};

TEST_F(DamageTest, TheWalkAndTheCheckerReportEveryDamage)
{
    const Case cases[] = {
        {"a leaf in the middle of the keys does not read",
         [](Bytes &idx, Bytes &, const Made &) {
             long at = find(idx, keyName(kKeys / 2));
             ASSERT_GT(at, 0);
             idx[static_cast<std::size_t>(at / 512 * 512 + 6)] = 7;  // the block's level
         },
         true, true},
        {"an index entry names another key's object",
         [](Bytes &idx, Bytes &, const Made &) {
             long at = find(idx, keyName(40)), other = find(idx, keyName(41));
             ASSERT_GT(at, 0);
             putI32(idx, at - 8, getI32(idx, other - 8));
         },
         true, true},
        {"a raw record's chain leads to a free slot",
         [](Bytes &, Bytes &dat, const Made &m) {
             long piece = pieceAt(dat, m.big);
             putI32(dat, piece + 2, static_cast<std::int32_t>(m.big / 1024 * 1024 + 900));
         },
         false, true},
        {"two raw records share a piece",
         [](Bytes &, Bytes &dat, const Made &m) {
             long a = pieceAt(dat, m.big), b = pieceAt(dat, m.big2);
             putI32(dat, b + 2, getI32(dat, a + 2));
         },
         false, true},
        {"a raw record's chain runs in a loop",
         [](Bytes &, Bytes &dat, const Made &m) {
             long a = pieceAt(dat, m.big);
             std::int32_t second = getI32(dat, a + 2);
             long b = pieceAt(dat, second);
             ASSERT_LT(static_cast<std::int16_t>(dat[b] | dat[b + 1] << 8), 0) << "the second piece continues";
             putI32(dat, b + 2, second);  // the second piece continues with itself
         },
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Made m = make();
        Bytes idx = dbtest::ReadFile(dir.file("dmg.idx"));
        Bytes dat = dbtest::ReadFile(dir.file("dmg.dat"));
        c.damage(idx, dat, m);
        dbtest::WriteFile(dir.file("dmg.idx"), idx);
        dbtest::WriteFile(dir.file("dmg.dat"), dat);
        TestClearErrors();
        ASSERT_EQ(btOpenDb(path.c_str()), 1);
        int walked = 0;
        char key[btKeyBufferSize];
        for (LONG r = btFirstKey(key); r != 0; r = btNextKey(key))
            ++walked;
        int walkErrors = errorsWith("btFirstKey: error") + errorsWith("btNextKey: error");
        if (c.walkFails) {
            EXPECT_LT(walked, kKeys);
            EXPECT_GE(walkErrors, 1) << "a shortened walk must say so";
        } else {
            EXPECT_EQ(walked, kKeys);
            EXPECT_EQ(walkErrors, 0);
        }
        EXPECT_EQ(CheckCDM(), c.checkFails ? 0 : 1);
        btCloseDb();
        for (const char *e : {".idx", ".dfn", ".dat", ".inf", ".err"})
            std::remove(dir.file(std::string("dmg") + e).c_str());
    }
    TestClearErrors();
}

// A walk over a type's records that meets damage is no list of all of them: deleting the
// type is refused instead of deleting the records before the damage and leaving the rest.
TEST_F(DbFixture, ATypeWhoseRecordsCannotAllBeReachedIsNotDeleted)
{
    std::string path = dir.path("usr");
    SHORT h = 0;
    ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
    ASSERT_NE(dbtest::CreateType(h, "Item", nullptr, {{"n", DbFieldLong, 4, 0, DbKeyNone}}), nullptr);
    for (LONG i = 0; i < 400; ++i)
        ASSERT_EQ(DbSaveValue(h, "Item", keyName(static_cast<int>(i)).c_str(), "n", 0, DataTlong, &i), RtnOk);
    ASSERT_EQ(DbClose(h), RtnOk);
    Bytes idx = dbtest::ReadFile(dir.file("usr.idx"));
    long at = find(idx, keyName(200));
    ASSERT_GT(at, 0);
    idx[static_cast<std::size_t>(at / 512 * 512 + 6)] = 9;  // that leaf's level
    dbtest::WriteFile(dir.file("usr.idx"), idx);
    ASSERT_EQ(DbOpen(path.c_str(), 0, &h), RtnOk);
    EXPECT_EQ(DbDeleteRecordType(h, "Item"), RtnError);
    RECORDTYPEREC *rt = nullptr;
    EXPECT_EQ(DbFindRecordTypeByName(h, "Item", &rt), RtnOk);
    LONG first = -1;
    EXPECT_EQ(DbLoadValue(h, "Item", keyName(0).c_str(), "n", 0, DataTlong, &first, 0), RtnOk);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(DbClose(h), RtnOk);
    TestClearErrors();
}

// A NaN compares neither below, above nor equal to any number: it is refused as a key,
// while an ordinary double key next to it is taken.
TEST_F(DbFixture, ANaNKeyIsRefused)
{
    ASSERT_EQ(btCreateDb(dir.path("nan").c_str()), 1);
    const DDATRDEF atrs[] = {{DdTdouble, DdFkeyed | 8}};
    std::int16_t type = DefType({1, 0}, atrs, nullptr);
    ASSERT_GT(type, DdStandardTypes);
    auto add = [&](double v) {
        AtrSet set(1);
        std::uint8_t bytes[8];
        PutF64(bytes, v);
        set.assign(0, bytes, 8);
        LONG r = 0;
        return AddObj(type, set.set(), &r);
    };
    EXPECT_EQ(add(1.5), DdOk);
    EXPECT_EQ(add(std::numeric_limits<double>::quiet_NaN()), DdFail);
    EXPECT_EQ(add(-std::numeric_limits<double>::quiet_NaN()), DdFail);
    EXPECT_EQ(add(2.5), DdOk);
    EXPECT_EQ(CheckCDM(), 1);
    EXPECT_EQ(btCloseDb(), 1);
}

}  // namespace
