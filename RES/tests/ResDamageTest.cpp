// Damaged resource databases: every fault gives an error report, loads nothing wrong and
// never crashes or hangs; the undamaged objects still load.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ResMutate.h"
#include "ResTestUtil.h"

namespace {

using namespace resfmt;

// The bed holds a prepared database along with the original bytes of its records, so a test can
// damage one record and later put everything back.
class ResDamageTest : public ResTest {
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        ASSERT_TRUE(bed.create(dir.path() + "/DMG"));
        // Reports made while the database was built are dropped, so that a test sees only those of
        // its own load.
        TestClearErrors();
    }
    // Changes one stored record, then loads every group.
    void damage(LONG rec, const std::function<void(std::vector<std::uint8_t> &)> &change)
    {
        std::size_t i = 0;
        while (i < bed.records() && bed.recordNumber(i) != rec)
            ++i;
        // An unknown record number ends the helper here, before original() would be asked for an
        // index past the end. The assertion leaves only this function, not the calling test.
        ASSERT_LT(i, bed.records());
        // The change starts from the original bytes and not from what is stored now, so earlier
        // damage to the record does not add up.
        std::vector<std::uint8_t> bytes = bed.original(i);
        change(bytes);
        btOpenDb(bed.db().c_str());
        ASSERT_TRUE(MutationBed::write(rec, bytes));
        // The database is closed again because the load that follows opens it by name.
        btCloseDb();
    }
    MutationBed bed;
};

TEST_F(ResDamageTest, EachFaultIsReportedAndTheRestLoads)
{
    enum Where { Block, Small, Directory };  // the fixture window's first block, "Small", "FUZZ"
    struct Case {
        const char *what;
        Where where;
        std::function<void(std::vector<std::uint8_t> &)> change;
    };
    // A slot holds an offset into the data area, so the callers add kBlkDataOff to reach the item.
    // A record item begins there with its 16-bit size.
    auto slotOffset = [](const std::vector<std::uint8_t> &b, int slot) { return GetU16(b, kBlkSlotsOff + 2 * slot); };
    // Most numbers lie just past a limit. A directory record has room for 28 entries, so 29 is one
    // too many; the data area has 884 bytes, so a used part of 900 runs over it. The text case
    // ends the used part one byte after the text starts, which puts its terminator outside.
    const Case cases[] = {
        {"a block chain that loops", Block, [&](auto &b) { PutI32(b, kBlkNextOff, bed.blocks()[0]); }},
        {"a chain to a missing record", Block, [](auto &b) { PutI32(b, kBlkNextOff, 0x7FFF0001); }},
        {"a root naming no item", Small, [](auto &b) { PutU32(b, kBlkRootOff, MakeHandle(63, 9)); }},
        {"a root naming a free slot", Small, [](auto &b) { PutU32(b, kBlkRootOff, MakeHandle(5, 1)); }},
        {"a used part past the data area", Block, [](auto &b) { PutU16(b, kBlkUsedOff, 900); }},
        {"a free list that loops", Block, [](auto &b) { PutI16(b, kBlkSlotsOff + 2 * 63, 0); PutI16(b, kBlkFirstFreeOff, 62); }},
        {"an item size past the used part", Small, [&](auto &b) { PutI16(b, kBlkDataOff + slotOffset(b, 2), 30000); }},
        {"a text without its end", Small, [&](auto &b) { PutU16(b, kBlkUsedOff, static_cast<std::uint16_t>(slotOffset(b, 1) + 1)); }},
        {"a top record of a bad class", Small, [&](auto &b) { PutI16(b, kBlkDataOff + slotOffset(b, 2) + 2 + kTopClassOff, 5); }},
        {"a directory count past its entries", Directory, [](auto &b) { PutI16(b, kDirCountOff, 29); }},
        {"a directory chain that loops", Directory, [&](auto &b) { PutI32(b, kDirNextOff, bed.directory()); }},
        {"an entry naming no block", Directory, [](auto &b) { PutI32(b, kDirEntriesOff + kEntFirstBlockOff, 123456); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the undamaged database, so the reports belong to one fault alone.
        bed.restore();
        TestClearErrors();
        damage(c.where == Directory ? bed.directory() : c.where == Small ? bed.smallBlock() : bed.blocks()[0], c.change);
        // Damage shows in the reports and not in the status: the load still returns RtnOk.
        EXPECT_EQ(ResLoadResource(bed.db().c_str(), "ALL"), RtnOk);
        ASSERT_FALSE(TestErrors().empty());
        // Whatever the damage, the last report names the database and what was lost.
        EXPECT_EQ(TestErrors().back().text.rfind("Resource database " + bed.db() + " is damaged: group ALL loaded incompletely (", 0), 0u)
            << TestErrors().back().text;
        EXPECT_NE(ResFindWindowTemplate("Other"), nullptr) << "the other group still loads";
        // Without this, "Other" from one round would still be registered in the next and hide a
        // failed load.
        ResFreeResource("ALL");
    }
}

TEST_F(ResDamageTest, AChainBackToItselfIsCaught)
{
    // A window with one event handler running one delete-file action: the writer places
    // the file text in slot 0, the action in slot 1 and the handler in slot 2.
    std::string db = newDb("LOOP");
    auto w = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    w->sysClass = SysClassTwindow;
    w->resName = MemStrDup("Loop");
    w->actionOns = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    w->actionOns->actMsgMask = 2;
    w->actionOns->actions = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    w->actionOns->actions->type = ActTdeletefile;
    w->actionOns->actions->u.delFile.file = MemStrDup("F");
    ASSERT_EQ(ResSaveWindow(db.c_str(), "G", w), RtnOk);
    ResDestroyWindow(w);
    MemFree(w);
    LONG block = firstBlocks("G")[0];
    std::vector<std::uint8_t> b = readRecord(block, kBlkSize);
    std::uint16_t handlerAt = GetU16(b, kBlkSlotsOff + 2 * 2);
    // Makes sure that slot 2 really holds the handler before it is changed. If the writer placed
    // its items in another order, the test would stop here and not patch some other item.
    ASSERT_EQ(GetI16(b, kBlkDataOff + handlerAt), static_cast<int>(kActOnSize));
    // The 2 steps over the size field. MakeHandle(2, 1) names slot 2 of block 1, the handler
    // itself, so its next link leads back to it.
    PutU32(b, kBlkDataOff + handlerAt + 2 + aon::kNext, MakeHandle(2, 1));
    ASSERT_TRUE(MutationBed::write(block, b));
    btCloseDb();

    EXPECT_EQ(ResLoadResource(db.c_str(), "G"), RtnOk);
    EXPECT_EQ(errorsWith("Damaged resource object Loop"), 1);
    EXPECT_EQ(ResFindWindowTemplate("Loop"), nullptr) << "a damaged object is skipped, not half loaded";
}

TEST_F(ResDamageTest, RandomDamageNeverBreaksTheLoader)
{
    // The fixed seed makes the generator give the same sequence on each run, so a failing round
    // can be repeated.
    std::mt19937 random(20240229);
    int damaged = 0, loaded = 0;
    for (int round = 0; round < 150; ++round) {
        // Gives 4 to 32 bytes, in steps of 4.
        std::vector<std::uint8_t> ops(4 * (1 + random() % 8));
        for (auto &b : ops)
            b = static_cast<std::uint8_t>(random());
        TestClearErrors();
        bed.mutate(ops.data(), ops.size());
        if (bed.loadAll() == RtnOk)
            ++loaded;
        if (!TestErrors().empty())
            ++damaged;
    }
    // Guards the test itself: if the mutations hardly touched anything, the rounds would pass
    // without testing the loader.
    EXPECT_GT(damaged, 50) << "most rounds damage something that the loader notices";
    EXPECT_GT(loaded, 0);
}

}  // namespace
