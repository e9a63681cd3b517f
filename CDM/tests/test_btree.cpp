// B-tree: the shapes the algorithms must produce (first split, the long-entry split,
// carrying a changed last key up, freeing and merging, shrinking), and a model-based test
// of many thousands of random insertions and deletions against a std::multimap, with the
// tree's invariants walked after every batch and across save, close and reopen.
#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "cdm_tree_walk.h"

namespace {

using namespace cdmtest;

// ---- Fixture ----------------------------------------------------------------------------

class Tree : public ::testing::Test {
protected:
    // Each test starts on a new index in its own directory. The current type gets three keyed byte
    // attributes, which covers the attribute numbers 0 to 2 that RandomKey draws.
    void SetUp() override
    {
        cdmtest::SetCurrentType(1, {{AtrDtBytes, AtrFkeyed}, {AtrDtBytes, AtrFkeyed}, {AtrDtBytes, AtrFkeyed}});
        path = dir.file("t.idx");
        // Value-initialising d leaves file at 0, which TearDown would take for an open file. With
        // -1 it skips closeix if the set-up stops before a file is open.
        d.file = -1;
        ASSERT_EQ(init_ix_file(1, path.c_str(), &d, comp_entry, size_entry), 1);
    }
    void TearDown() override
    {
        if (d.file >= 0)
            closeix(&d);
    }
    // Saves before closing, then opens with 0 as first argument where SetUp passes 1 for a new
    // file. Checks made afterwards therefore rest on what reached the disk.
    void Reopen()
    {
        ASSERT_EQ(saveix(&d), 0);
        ASSERT_EQ(closeix(&d), 0);
        ASSERT_EQ(init_ix_file(0, path.c_str(), &d, comp_entry, size_entry), 1);
    }
    std::int16_t Insert(const Bytes &e) { return find_ins(e.data(), &d); }
    std::int16_t Remove(const Bytes &e) { return find_del(e.data(), &d); }
    Bytes Current()
    {
        std::uint8_t e[IxEntryMax];
        EXPECT_EQ(get_current(e, &d), IxOk);
        return EntryBytes(e);
    }
    // Fetches a copy of one block, level 0 being the leaves. The final 0 keeps the block out of
    // the cache, so looking at the tree does not change what is cached.
    Block Read(std::int32_t offset, int level)
    {
        Block b{};
        EXPECT_EQ(retrieve_block(static_cast<std::int16_t>(level), offset, b, 0), 0);
        return b;
    }
    // Entries lie back to back without an index, so each one's measured size gives the start of
    // the next. The list includes the end marker if the block holds it.
    std::vector<Bytes> Entries(std::int32_t offset, int level)
    {
        Block b = Read(offset, level);
        std::vector<Bytes> out;
        for (std::int32_t p = 0; p < GetI16(b.data() + IxBlkUsed);) {
            out.push_back(EntryBytes(b.data() + IxBlkEntries + p));
            p += static_cast<std::int32_t>(out.back().size());
        }
        return out;
    }

    // Removed with its contents by its destructor, which runs after TearDown has closed the index
    // file.
    cdmtest::TempDir dir;
    std::string path;
    IXDESC d{};
};

Bytes Key(char c, std::size_t length) { return Bytes(length, static_cast<std::uint8_t>(c)); }
// Cuts the full-size buffer to the entry's measured length, so that entries compare with ==. An
// entry takes 8 bytes plus its key, rounded up to even: a 10-byte key gives 18, a 255-byte key
// 264. EntryBytes measures through pci, so a descriptor must be current.
Bytes Entry(std::int32_t record, const Bytes &key, std::int16_t type = 1) { return EntryBytes(cdmtest::KeyedEntry(record, type, 0, key).data()); }

TEST_F(Tree, FirstEntriesAndTheFirstSplit)
{
    // Into an empty tree: in front of the end marker, and the cursor back on the marker.
    ASSERT_EQ(Insert(Entry(1, Key('m', 10))), IxOk);
    EXPECT_EQ(EntTypeOf(Current().data()), IxEndType);
    std::vector<Bytes> root = Entries(d.header.root, 0);
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root[0], Entry(1, Key('m', 10)));

    // Fill the root leaf until it splits.
    for (std::int32_t record = 2; d.header.height == 1; ++record)
        ASSERT_EQ(Insert(Entry(record, Key(static_cast<char>('a' + record % 20), 60))), IxOk);
    // Worked through: 18 bytes for the first entry, 6 for the marker and 68 for each 60-byte key.
    // Records 2 to 8 bring the leaf to 500 of its 504 bytes, so record 9 forces the split.
    ASSERT_EQ(d.header.height, 2);
    std::vector<Bytes> top = Entries(d.header.root, 1);
    ASSERT_EQ(top.size(), 2u) << "a copy of the left leaf's last entry, and an end marker";
    // In a block above the leaves, an entry's record field holds the offset of the child block.
    std::int32_t left = EntRecord(top[0].data());
    EXPECT_EQ(EntRecord(top[1].data()), 512) << "the old block keeps the upper half";
    EXPECT_EQ(EntTypeOf(top[1].data()), IxEndType);
    std::vector<Bytes> lower = Entries(left, 0);
    // The first 4 bytes are the record field, a record number in the leaf but a child offset in
    // the parent, so only the rest can match.
    EXPECT_TRUE(std::equal(lower.back().begin() + 4, lower.back().end(), top[0].begin() + 4));
    EXPECT_EQ(EntTypeOf(Entries(512, 0).back().data()), IxEndType);
    Walk(&d);
}

TEST_F(Tree, LongEntryWithNoFittingCutStillLeavesNoEmptyBlock)
{
    // Root leaf, exactly full: 242 bytes of small entries, a 256-byte entry, the marker.
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(Insert(Entry(i + 1, Bytes{static_cast<std::uint8_t>('a'), static_cast<std::uint8_t>('a' + i), 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0})),
                  IxOk);
    Bytes big = Entry(100, Key('z', 248));
    ASSERT_EQ(big.size(), 256u);
    ASSERT_EQ(Insert(big), IxOk);
    // 11 entries of 22 bytes, one of 256 and the 6-byte marker: 242 + 256 + 6 = 504.
    ASSERT_EQ(GetI16(Read(d.header.root, 0).data() + IxBlkUsed), 504);
    ASSERT_EQ(d.header.height, 1);

    // A 264-byte entry between them straddles every cut that would leave both halves in
    // a block (242 | 264 | 262): the block is divided first, then the entry goes in.
    Bytes longest = Entry(200, Key('m', 255));
    ASSERT_EQ(longest.size(), 264u);
    // Cutting before the new entry leaves 264 + 262 = 526 bytes on the right, cutting after it 242
    // + 264 = 506 on the left. Both exceed 504, so two blocks cannot hold the result and three
    // leaves are expected below.
    ASSERT_EQ(Insert(longest), IxOk);
    EXPECT_EQ(Current(), big) << "the cursor is back on the entry that was current";
    Shape shape = Walk(&d);
    ASSERT_EQ(shape.levels.size(), 2u);
    EXPECT_EQ(shape.levels[0].size(), 3u);
    EXPECT_EQ(shape.leaves.size(), 14u);
    std::uint8_t e[IxEntryMax];
    ASSERT_EQ(go_first(&d), 0);
    // Starts at 1 because go_first already stands on the first entry. get_next also delivers the
    // end marker with IxOk, so the total is 11 + 1 + 1 entries and the marker.
    int n = 1;
    while (get_next(e, &d) == IxOk)
        ++n;
    EXPECT_EQ(n, 14);
}

TEST_F(Tree, DeletingCarriesKeysUpFreesLeavesAndShrinks)
{
    std::vector<Bytes> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back(Entry(i + 1, Key(static_cast<char>('A' + i), 40)));
    for (const Bytes &e : entries)
        ASSERT_EQ(Insert(e), IxOk);
    ASSERT_EQ(d.header.height, 2);
    Walk(&d);

    // The last entry of a leaf that is not the rightmost: its parent's key follows.
    std::vector<Bytes> top = Entries(d.header.root, 1);
    std::vector<Bytes> first = Entries(EntRecord(top[0].data()), 0);
    Bytes lastOfFirst = first.back();
    ASSERT_EQ(Remove(lastOfFirst), IxOk);
    // Looked up while the deleted entry is still in the list, as its neighbour there is the entry
    // the cursor must reach.
    auto next = std::find(entries.begin(), entries.end(), lastOfFirst) + 1;
    EXPECT_EQ(Current(), *next) << "on the entry that followed";
    Walk(&d);

    // A single remaining entry of a leaf, deleted: the leaf is freed or merged, the cursor
    // goes on to the next entry.
    entries.erase(std::find(entries.begin(), entries.end(), lastOfFirst));
    std::uint8_t e[IxEntryMax];
    // Taking the middle entry each time empties inner leaves instead of only the outer ones.
    // Walking after every deletion ties a broken invariant to the step that caused it.
    while (entries.size() > 3) {
        Bytes victim = entries[entries.size() / 2];
        auto after = std::find(entries.begin(), entries.end(), victim) + 1;
        Bytes expected = after == entries.end() ? Bytes{} : *after;
        ASSERT_EQ(Remove(victim), IxOk);
        ASSERT_EQ(get_current(e, &d), IxOk);
        if (expected.empty())
            EXPECT_EQ(EntTypeOf(e), IxEndType);
        else
            EXPECT_EQ(EntryBytes(e), expected);
        entries.erase(std::find(entries.begin(), entries.end(), victim));
        Walk(&d);
    }
    // Three entries of 48 bytes and the marker need 150 bytes, which one leaf holds easily.
    EXPECT_EQ(d.header.height, 1) << "the tree shrank";
    EXPECT_EQ(Remove(Entry(999, Key('q', 3))), IxFail) << "absent";
    // go_last stands on the end marker itself, not on the last real entry, so delete_ix is being
    // asked to remove the marker.
    ASSERT_EQ(go_last(&d), IxOk);
    EXPECT_EQ(delete_ix(&d), IxFail) << "the end marker stays";
}

TEST_F(Tree, EqualKeysAndStepping)
{
    // Three entries that differ only in their record number. They compare as equal keys and keep
    // their order of insertion.
    Bytes a = Entry(10, Key('k', 5)), b = Entry(20, Key('k', 5)), c = Entry(30, Key('k', 5));
    ASSERT_EQ(Insert(a), IxOk);
    ASSERT_EQ(Insert(b), IxOk);
    EXPECT_EQ(find_exact(b.data(), &d), IxOk);
    EXPECT_EQ(Current(), b) << "reached by stepping over the first";
    ASSERT_EQ(Insert(c), IxOk);
    EXPECT_EQ(Insert(c), IxFail) << "the identical entry";
    std::uint8_t e[IxEntryMax];
    ASSERT_EQ(go_first(&d), IxOk);
    EXPECT_EQ(Current(), a);
    EXPECT_EQ(get_previous(e, &d), IxEnd);
    EXPECT_EQ(Current(), a) << "the cursor stays";
    ASSERT_EQ(get_next(e, &d), IxOk);
    EXPECT_EQ(EntryBytes(e), b);
    ASSERT_EQ(get_next(e, &d), IxOk);
    EXPECT_EQ(EntryBytes(e), c) << "behind both";
    // The record passed in plays no part in the search. find_ix writes the record it found into
    // this buffer, so the key has to be a modifiable copy.
    Bytes key = Entry(0, Key('k', 5));
    EXPECT_EQ(find_ix(key.data(), &d), IxOk);
    EXPECT_EQ(EntRecord(key.data()), 10) << "the first equal entry's record";
    Bytes missing = Entry(0, Key('j', 9));
    EXPECT_EQ(find_ix(missing.data(), &d), IxFail);
    EXPECT_EQ(Current(), a) << "on the first greater entry";
    Bytes endKey(IxEntryMax, 0);
    std::memcpy(endKey.data(), dume, ndum);
    // The result is 1, not the 0 of IxOk, yet the cursor is left on the end marker.
    EXPECT_EQ(find_ix(endKey.data(), &d), 1);
    EXPECT_EQ(EntTypeOf(Current().data()), IxEndType);

    // upd_current rewrites the record field in place.
    ASSERT_EQ(find_exact(b.data(), &d), IxOk);
    Bytes moved = Entry(21, Key('k', 5));
    ASSERT_EQ(upd_current(0, moved.data()), IxOk);
    EXPECT_EQ(find_exact(moved.data(), &d), IxOk);
    EXPECT_NE(find_exact(b.data(), &d), IxOk);
    // A 7-byte key makes an entry of 16 bytes, where the current one has 14. Rewriting in place
    // only works at equal length.
    EXPECT_EQ(upd_current(0, Entry(5, Key('k', 7)).data()), IxFail) << "another length";
}

// ---- Model-based test ----------------------------------------------------------------------

TEST_F(Tree, RandomInsertionsAndDeletionsAgreeWithAModel)
{
    // The fixed seed and the plain use of rng() with % repeat the same sequence on every run, so a
    // failing batch can be reproduced.
    std::mt19937 rng(20240607);
    Model model;
    // Never reused, so no two entries are identical; the tree would refuse the second of such a
    // pair.
    std::int32_t nextRecord = 1;
    // Compares the tree with the model in three ways: the leaves as walked, stepping forward and
    // stepping backward. The leaves hold one entry more than the model, the end marker.
    auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        Shape shape = Walk(&d);
        std::vector<Bytes> expected = ModelEntries(model);
        ASSERT_EQ(shape.leaves.size(), expected.size() + 1);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), shape.leaves.begin()));
        ASSERT_EQ(Forward(&d), expected);
        ASSERT_EQ(Backward(&d), expected);
    };

    int maxHeight = 1;
    const int batches = 48;
    for (int batch = 0; batch < batches; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        // At 70 percent a batch gains about 100 entries, so 24 batches reach roughly 2400. At 25
        // percent it loses about 125, enough for the second half to bring the tree down to nearly
        // empty.
        int insertPercent = batch < batches / 2 ? 70 : 25;
        for (int op = 0; op < 250; ++op) {
            bool insert = model.empty() || static_cast<int>(rng() % 100) < insertPercent;
            if (insert) {
                ModelKey k;
                // Reusing a key builds runs of equal entries that can cross block boundaries. The
                // test for an empty model comes first because the modulo below needs a size above
                // zero.
                if (!model.empty() && rng() % 8 == 0) {  // an equal key, another record
                    auto it = model.begin();
                    std::advance(it, static_cast<long>(rng() % model.size()));
                    k = it->first;
                } else {
                    k = RandomKey(rng);
                }
                std::int32_t record = nextRecord++;
                Bytes e = ToEntry(k, record);
                ASSERT_EQ(Insert(e), IxOk);
                // A multimap places a new element behind those with an equal key, as the tree
                // does, so both keep the same order among duplicates.
                auto at = model.insert({k, record});
                auto after = std::next(at);
                Bytes current = Current();
                if (after == model.end())
                    ASSERT_EQ(EntTypeOf(current.data()), IxEndType);
                else
                    ASSERT_EQ(current, ToEntry(after->first, after->second)) << "back on the old current entry";
            } else {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                Bytes e = ToEntry(it->first, it->second);
                ASSERT_EQ(Remove(e), IxOk);
                // erase returns the element that followed, which is where the deletion must leave
                // the cursor.
                auto after = model.erase(it);
                Bytes current = Current();
                if (after == model.end())
                    ASSERT_EQ(EntTypeOf(current.data()), IxEndType);
                else
                    ASSERT_EQ(current, ToEntry(after->first, after->second)) << "on the entry that followed";
                ASSERT_NE(find_exact(e.data(), &d), IxOk);
            }
        }
        maxHeight = std::max<int>(maxHeight, d.header.height);
        check("after the batch");
        if (batch % 8 == 7) {
            Reopen();
            check("after save, close and reopen");
        }
    }
    EXPECT_GE(maxHeight, 3) << "the test should reach a deep tree";

    // Everything out again: back to a single leaf holding the end marker.
    while (!model.empty()) {
        ASSERT_EQ(Remove(ToEntry(model.begin()->first, model.begin()->second)), IxOk);
        model.erase(model.begin());
    }
    check("emptied");
    EXPECT_EQ(d.header.height, 1);
    Reopen();
    check("emptied and reopened");
}

}  // namespace

namespace {

TEST_F(Tree, AFileThatCannotGrowFailsInsertionsCleanly)
{
    std::mt19937 rng(7);
    Model model;
    std::int32_t record = 1;
    while (model.size() < 400) {
        ModelKey k = RandomKey(rng);
        ASSERT_EQ(Insert(ToEntry(k, record)), IxOk);
        model.insert({k, record++});
    }
    // Saving first brings every block to disk, so the file's size is a fair limit for the next
    // part.
    Reopen();
    int refused = 0;
    {
        // With the limit at the present size, existing blocks can still be rewritten but none can
        // be appended. The limit is lifted at the end of this scope, before the final Reopen.
        cdmtest::WriteLimit limit(static_cast<rlim_t>(cdmtest::ReadFile(path).size()));
        for (int op = 0; op < 600; ++op) {
            // Two insertions to each deletion. The 200 deletions cannot empty a model that starts
            // with 400 entries, and blocks they free can serve later insertions without the file
            // growing.
            if (op % 3 != 0) {
                ModelKey k = RandomKey(rng);
                Bytes e = ToEntry(k, record);
                if (Insert(e) == IxOk) {
                    model.insert({k, record});
                } else {
                    ++refused;
                    ASSERT_NE(find_exact(e.data(), &d), IxOk) << "a refused entry is not in the tree";
                }
                ++record;
            } else {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                ASSERT_EQ(Remove(ToEntry(it->first, it->second)), IxOk);
                model.erase(it);
            }
            // Exact parent keys are not demanded here, since correcting a key may itself fail when
            // the file cannot grow.
            Shape shape = Walk(&d, false);
            // A failed ASSERT inside Walk only leaves its inner lambda, so the test has to stop
            // itself here.
            ASSERT_FALSE(HasFailure()) << "after operation " << op;
            ASSERT_EQ(Forward(&d), ModelEntries(model));
            // Stepping along the leaves does not show that the parents' keys still lead to them;
            // searching for each entry does.
            for (const auto &[k, r] : model)
                ASSERT_EQ(find_exact(ToEntry(k, r).data(), &d), IxOk);
        }
    }
    // Without a single refusal the limit was never met and the checks above would prove nothing
    // about it.
    EXPECT_GT(refused, 0);
    Reopen();
    Walk(&d, false);
    EXPECT_EQ(Forward(&d), ModelEntries(model));
}

}  // namespace

namespace {

TEST_F(Tree, FlushReturnsToTheSavedTree)
{
    std::mt19937 rng(11);
    Model model;
    for (std::int32_t r = 1; r <= 60; ++r) {
        ModelKey k = RandomKey(rng);
        ASSERT_EQ(Insert(ToEntry(k, r)), IxOk);
        model.insert({k, r});
    }
    ASSERT_EQ(saveix(&d), 0);
    const IXHEADER saved = d.header;
    saved_dd = 0;
    // A few changes that stay in the cache (ten blocks hold them): flushed away.
    for (std::int32_t r = 100; r < 103; ++r)
        ASSERT_EQ(Insert(ToEntry(RandomKey(rng), r)), IxOk);
    // The model is left as it was on purpose: it describes the saved tree, which the flush must
    // bring back.
    ASSERT_EQ(Remove(ToEntry(model.begin()->first, model.begin()->second)), IxOk);
    ASSERT_EQ(saved_dd, 0) << "nothing was written";
    ASSERT_EQ(flush_idx(&d), 1);
    EXPECT_EQ(d.header.root, saved.root);
    EXPECT_EQ(d.header.height, saved.height);
    EXPECT_EQ(d.header.blockCount, saved.blockCount);
    EXPECT_EQ(Forward(&d), ModelEntries(model));
    Walk(&d);
}

TEST_F(Tree, ADamagedBlockOnTheWayFailsAndChangesNothing)
{
    std::mt19937 rng(12);
    Model model;
    for (std::int32_t r = 1; model.size() < 200; ++r) {
        ModelKey k = RandomKey(rng);
        ASSERT_EQ(Insert(ToEntry(k, r)), IxOk);
        model.insert({k, r});
    }
    Shape shape = Walk(&d);
    ASSERT_GE(shape.levels[0].size(), 3u);
    ASSERT_EQ(saveix(&d), 0);
    ASSERT_EQ(closeix(&d), 0);
    // A leaf away from the leftmost path (which opening reads): bytes used beyond its area.
    std::int32_t leaf = shape.levels[0][shape.levels[0].size() / 2];
    // Kept with the damage included, for the byte-by-byte comparison at the end.
    Bytes file = ReadFile(path);
    Bytes firstEntry(file.begin() + leaf + IxBlkEntries, file.begin() + leaf + IxBlkEntries + IxEntryMax);
    PutI16(&file[static_cast<std::size_t>(leaf) + IxBlkUsed], 600);
    WriteFile(path, file);
    // Opening still succeeds, because the damaged leaf is not among the blocks it reads.
    ASSERT_EQ(init_ix_file(0, path.c_str(), &d, comp_entry, size_entry), 1);

    firstEntry.resize(static_cast<std::size_t>(size_entry(firstEntry.data())));
    Bytes key = firstEntry;
    EXPECT_EQ(find_ix(key.data(), &d), IxCorrupt);
    std::uint8_t e[IxEntryMax];
    EXPECT_EQ(get_current(e, &d), IxFail) << "no cursor after a failed search";
    // insert_ix and delete_ix work at the cursor and fail for lack of one. find_ins and find_del
    // search for themselves and meet the damaged leaf on the way.
    EXPECT_EQ(insert_ix(firstEntry.data(), &d), IxFail);
    EXPECT_EQ(delete_ix(&d), IxFail);
    EXPECT_NE(find_ins(firstEntry.data(), &d), IxOk);
    EXPECT_NE(find_del(firstEntry.data(), &d), IxOk);
    // Stepping runs into it too, and stops there.
    ASSERT_EQ(go_first(&d), IxOk);
    int steps = 0;
    while (get_next(e, &d) == IxOk)
        ++steps;
    EXPECT_LT(steps, static_cast<int>(model.size()));
    ASSERT_EQ(saveix(&d), 0);
    EXPECT_EQ(ReadFile(path), file) << "nothing written over the damage";
}

}  // namespace
