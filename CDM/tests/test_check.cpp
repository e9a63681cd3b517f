// Consistency checker and command trail: clean databases pass without a log (also under
// many thousands of random changes, across save, close and reopen); a table of damage
// injected into copies of real files gives the expected message and no crash; the trail
// writes its commands in its formats.
#include <fstream>
#include <sstream>

#include "CDM_DICT.h"
#include "cdm_tree_walk.h"

namespace {

using namespace cdmtest;

// A file that does not exist gives an empty string, because inserting from an unopened stream
// buffer adds nothing. Comparisons with a log or a trail therefore fail on their content and not
// with an exception.
std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fixture that creates a new database in a temporary directory and defines one type with three
// keyed byte attributes. Store fills records of that type, and the damage tests below build on the
// same members. The error log sits beside the database files as base plus ".err".
class Checked : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = dir.file("db");
        ASSERT_EQ(OpenCDM(1, base.c_str()), 1);
        // Store passes three arrays in this order, so the number of attributes here and the array
        // in Store must change together.
        const DDATRDEF keyed[] = {{AtrDtBytes, AtrFkeyed}, {AtrDtBytes, AtrFkeyed}, {AtrDtBytes, AtrFkeyed}};
        type = DefType({3, 0}, keyed, nullptr);
        ASSERT_GT(type, 0);
    }
    void TearDown() override
    {
        // A test may have closed the database itself, in which case the loop does not run.
        // Otherwise it closes until no database is open, so that the next test does not inherit
        // global state.
        while (DdOpenCount() > 0)
            CloseCDM();
    }
    std::string Log() { return ReadText(base + ".err"); }
    bool HasLog() { return Exists(base + ".err"); }
    void Reopen()
    {
        // Closing and opening with flag 0 makes the following checks work on what the files hold,
        // not on blocks still in memory.
        ASSERT_EQ(CloseCDM(), 1);
        ASSERT_EQ(OpenCDM(0, base.c_str()), 1);
    }
    // A data record of the current type, referenced by an index entry of key k.
    std::int32_t Store(const ModelKey &k, std::int32_t size)
    {
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_EQ(SetType(type), 1);
        // The first attribute only sets the record's size, the second carries the key bytes and
        // the third is empty. Nothing is put into the index here: callers pass the returned number
        // to find_ins themselves.
        VARR *a[3] = {ByteArray(Bytes(static_cast<std::size_t>(size), 'v')), ByteArray(k.key), ByteArray({})};
        std::int32_t r = m_insert_rec(a, -1);
        for (VARR *v : a)
            fre_ar(v);
        return r;
    }

    TempDir dir;
    std::string base;
    std::int16_t type = 0;
};

TEST_F(Checked, AFreshDatabaseWithOneKeyPasses)
{
    const DDATRDEF raw[] = {{AtrDtBytes, 0}};
    const DDATRDEF key[] = {{AtrDtString, 0xc0}, {AtrDtLong, 0x04}};
    ASSERT_GT(DefType({1, 0}, raw, nullptr), 0);
    std::int16_t keyType = DefType({2, 0}, key, nullptr);
    ASSERT_GT(keyType, 0);
    ASSERT_EQ(SetType(keyType), 1);
    AtrSet set(2);
    // Four bytes for a word of three letters: the terminating zero of the literal is part of the
    // value.
    ASSERT_TRUE(set.assign(0, "key", 4));
    const std::uint8_t number[4] = {1, 0, 0, 0};
    ASSERT_TRUE(set.assign(1, number, 4));
    LONG record = 0;
    EXPECT_EQ(AddObj(keyType, set.set(), &record), 1);
    ASSERT_EQ(SaveCDM(), 1);
    // The check runs once with the saved database still open and once after reopening, so both the
    // state in memory and the files have to pass. A missing ".err" file is part of passing.
    EXPECT_EQ(CheckCDM(), 1);
    EXPECT_FALSE(HasLog());
    Reopen();
    EXPECT_EQ(CheckCDM(), 1);
    EXPECT_FALSE(HasLog());
}

// Random keyed and named entries, each naming a record of its own, checked against a
// multimap; the checker passes after every batch and after save, close and reopen.
TEST_F(Checked, ManyRandomChangesKeepTheDatabaseConsistent)
{
    // A fixed seed repeats the same sequence of changes, so a failing batch can be run again.
    std::mt19937 rng(4242);
    Model model;
    std::map<std::int32_t, ModelKey> records;
    // Compares the index with the model first and runs the checker afterwards, so a wrong tree is
    // reported even if the checker would accept it.
    auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        Shape shape = Walk(&ixd);
        // The walk is expected to find one leaf element more than the model has, so an empty model
        // still expects one. Forward and Backward, in contrast, must give exactly the model's
        // entries.
        ASSERT_EQ(shape.leaves.size(), model.size() + 1);
        std::vector<Bytes> expected = ModelEntries(model);
        ASSERT_EQ(Forward(&ixd), expected);
        ASSERT_EQ(Backward(&ixd), expected);
        ASSERT_EQ(CheckCDM(), 1) << Log();
        ASSERT_FALSE(HasLog()) << Log();
    };
    int maxHeight = 1;
    for (int batch = 0; batch < 24; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        // There are 24 * 250 = 6000 changes. The first 14 batches gain about 100 entries each (175
        // inserts, 75 deletes), the last 10 lose about as many, so the tree first grows and then
        // shrinks, and splitting and merging of blocks both get their turn.
        int insertPercent = batch < 14 ? 70 : 30;
        for (int op = 0; op < 250; ++op) {
            // An empty model forces an insert, since the other branch takes a remainder by
            // model.size() and needs an entry to delete.
            if (model.empty() || static_cast<int>(rng() % 100) < insertPercent) {
                ModelKey k = RandomKey(rng);
                // Entries with a negative attribute keep the type that RandomKey gave them.
                if (k.attribute >= 0)
                    k.type = type;  // the defined type, whose attributes order the keys
                // Sizes run from 0 to 2399 bytes, so some records fit into a 1024-byte data block
                // and others need a chain of pieces.
                std::int32_t r = Store(k, static_cast<std::int32_t>(rng() % 2400));
                ASSERT_GT(r, 0);
                ASSERT_EQ(find_ins(ToEntry(k, r).data(), &ixd), IxOk);
                model.insert({k, r});
            } else {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                // The entry is found by key and record number together, because the same key may
                // stand in the index several times with different records. Entry and record are
                // both removed, or the checker would meet one without the other.
                ASSERT_EQ(find_del(ToEntry(it->first, it->second).data(), &ixd), IxOk);
                ASSERT_EQ(m_delete_rec(it->second), 1);
                model.erase(it);
            }
        }
        // Taken after each batch and not at the end, because the deleting batches may lower the
        // tree again.
        maxHeight = std::max<int>(maxHeight, ixd.header.height);
        check("after the batch");
        // True for batches 5, 11, 17 and 23, so the growing phase, the shrinking phase and the
        // final state are all reopened.
        if (batch % 6 == 5) {
            ASSERT_EQ(SaveCDM(), 1);
            check("after save");
            Reopen();
            check("after close and reopen");
        }
    }
    // Guards the test itself: with fewer than three levels, blocks between root and leaves would
    // not have been exercised.
    EXPECT_GE(maxHeight, 3);
}

// ---- Damage ------------------------------------------------------------------------------

struct Built {
    // Taken while the database is open. The injuries look up block offsets here, because they edit
    // file copies while the database is closed.
    Shape shape;          // of the object index
    IXHEADER header;
    // Only records that survived the deletions in Build, so each of them is still named by an
    // index entry.
    std::vector<std::int32_t> records;
};

// Build makes one database, closes it and keeps its files as byte strings in memory. A case then
// calls Restore, writes damaged copies over the files and opens them. The offsets in built stay
// valid for these copies because the cases change bytes in place or cut off the end.
class Damaged : public Checked {
public:
    // A database with a tree of three levels or more, free blocks and chained records.
    void Build()
    {
        std::mt19937 rng(5);
        Model model;
        // Both conditions must hold: Inner(1) needs a level between root and leaves, and the
        // deletions below need plenty of entries.
        while (ixd.header.height < 3 || model.size() < 300) {
            ModelKey k = RandomKey(rng);
            k.type = type;
            k.attribute = 0;
            // When the model's size is a multiple of five the record gets 3000 bytes, too many for
            // one 1024-byte block. These chained records are what the looping chain case searches
            // for.
            std::int32_t r = Store(k, model.size() % 5 == 0 ? 3000 : 20);
            ASSERT_EQ(find_ins(ToEntry(k, r).data(), &ixd), IxOk);
            model.insert({k, r});
        }
        for (int i = 0; i < 60; ++i) {  // some blocks go to the free list
            auto it = model.begin();
            std::advance(it, static_cast<long>(rng() % model.size()));
            ASSERT_EQ(find_del(ToEntry(it->first, it->second).data(), &ixd), IxOk);
            ASSERT_EQ(m_delete_rec(it->second), 1);
            model.erase(it);
        }
        for (const auto &[k, r] : model)
            built.records.push_back(r);
        // Walk reads the open index, so it has to run before CloseCDM, and after the deletions so
        // that the free blocks are in the snapshot.
        built.shape = Walk(&ixd);
        built.header = ixd.header;
        ASSERT_FALSE(built.shape.freeBlocks.empty());
        ASSERT_EQ(CloseCDM(), 1);
        // Read only after the close, so these bytes are what a later OpenCDM will find.
        for (const char *ext : {".idx", ".dfn", ".dat", ".inf"})
            saved[ext] = ReadFile(base + ext);
    }
    void Restore()
    {
        // Rewrites whole files, which also brings back the length of one that an earlier case
        // truncated.
        for (const auto &[ext, bytes] : saved)
            WriteFile(base + ext, bytes);
        // Without this a log left by the previous case could supply the expected message. Removing
        // a file that is not there is no error.
        std::filesystem::remove(base + ".err");
    }
    // A block away from the leftmost path (which opening reads) at a level; at the leaves
    // one that is not the rightmost and holds three entries or more.
    std::int32_t Inner(int level) const
    {
        // Level 0 holds the leaves. Build must have run, since the block list and the saved index
        // copy both come from it.
        const std::vector<std::int32_t> &blocks = built.shape.levels[static_cast<std::size_t>(level)];
        if (level > 0)
            return blocks.back();
        // Starts at 1 and stops before the last block, which leaves out the leftmost and the
        // rightmost leaf. Entries vary in length, so they are counted by stepping with size_entry
        // over the bytes in use.
        for (std::size_t i = 1; i + 1 < blocks.size(); ++i) {
            const std::uint8_t *b = saved.at(".idx").data() + blocks[i];
            int entries = 0;
            for (int p = 0; p < GetI16(b + IxBlkUsed); p += size_entry(b + IxBlkEntries + p))
                ++entries;
            if (entries >= 3)
                return blocks[i];
        }
        // Reports the failure but still returns an existing block, so that the caller has a usable
        // offset.
        ADD_FAILURE() << "no inner leaf of three entries";
        return blocks.back();
    }
    std::size_t At(std::int32_t offset) const { return static_cast<std::size_t>(offset); }

    Built built;
    std::map<std::string, Bytes> saved;
};

// One row of the damage table. The expected message has to appear in the log; the block number is
// checked as well where the row has a function for it.
struct Injury {
    const char *name;
    // Gets a copy of the saved files, keyed by extension, and edits it in memory.
    std::function<void(Damaged &, std::map<std::string, Bytes> &)> apply;
    const char *message;
    std::function<std::int32_t(Damaged &)> block;  // the block number logged, or null
};

TEST_F(Damaged, EachDamageGivesItsMessage)
{
    Build();
    // The child offset is the first four bytes of an entry. Offset 700 is no multiple of the
    // 512-byte index block and is logged as block 700 / 512 = 1; 512 * 60000 is aligned but lies
    // beyond the file and is logged as block 60000.
    const Injury cases[] = {
        {"bad child offset",
         [](Damaged &t, auto &f) { PutI32(&f[".idx"][t.At(t.Inner(1)) + IxBlkEntries], 700); },
         "Record pointer is invalid", [](Damaged &) { return 700 / 512; }},
        {"child offset past the file",
         [](Damaged &t, auto &f) { PutI32(&f[".idx"][t.At(t.Inner(1)) + IxBlkEntries], 512 * 60000); },
         "Record pointer is invalid", [](Damaged &) { return 60000; }},
        {"a child that is its own ancestor",
         [](Damaged &t, auto &f) { PutI32(&f[".idx"][t.At(t.Inner(1)) + IxBlkEntries], t.built.header.root); },
         "Record pointer is invalid", nullptr},
        {"keys out of order",
         [](Damaged &t, auto &f) {
             Bytes &idx = f[".idx"];
             std::size_t b = t.At(t.Inner(0)) + IxBlkEntries;
             // Two neighbours swapped: same lengths, so only the order breaks.
             std::size_t first = b, len = 8 + ((idx[first + 7] + 1) & ~1);
             std::size_t second = first + len, len2 = 8 + ((idx[second + 7] + 1) & ~1);
             // Both entries are copied out before either is written back, because the first write
             // would overwrite part of the other one if their lengths differ.
             Bytes a(idx.begin() + static_cast<long>(first), idx.begin() + static_cast<long>(second));
             Bytes c(idx.begin() + static_cast<long>(second), idx.begin() + static_cast<long>(second + len2));
             std::copy(c.begin(), c.end(), idx.begin() + static_cast<long>(first));
             // The old first entry now starts after the old second one. With lengths 12 and 14 it
             // moves from 0 to 14, and the pair still covers 26 bytes, so the used count stays
             // right.
             std::copy(a.begin(), a.end(), idx.begin() + static_cast<long>(first + len2));
         },
         "Entry is out of order or duplicate", [](Damaged &t) { return t.Inner(0) / 512; }},
        {"wrong bytes used",
         [](Damaged &t, auto &f) { PutI16(&f[".idx"][t.At(t.Inner(0)) + IxBlkUsed], 600); },
         "Wrong rec/end/level", [](Damaged &t) { return t.Inner(0) / 512; }},
        {"bytes used short of the entries",
         [](Damaged &t, auto &f) {
             std::size_t at = t.At(t.Inner(0)) + IxBlkUsed;
             // Two bytes less than the entries take, so the last one ends beyond the count. The
             // count itself is still plausible, unlike the 600 above, which exceeds a whole block
             // and gives another message.
             PutI16(&f[".idx"][at], static_cast<std::int16_t>(GetI16(&f[".idx"][at]) - 2));
         },
         "End of block incorrect", [](Damaged &t) { return t.Inner(0) / 512; }},
        {"a block at the wrong level",
         [](Damaged &t, auto &f) { f[".idx"][t.At(t.Inner(0)) + IxBlkLevel] = 1; },
         "Wrong rec/end/level", [](Damaged &t) { return t.Inner(0) / 512; }},
        {"a parent key that does not match its child",
         [](Damaged &t, auto &f) {
             std::size_t e = t.At(t.Inner(1)) + IxBlkEntries;
             Bytes &idx = f[".idx"];
             // Flips one bit of the key's first byte or, for an empty key, of the head byte before
             // the length. The child offset and the entry length stay intact, so only the
             // comparison with the child can notice.
             if (idx[e + 7] > 0)
                 idx[e + 8] ^= 0x01;
             else
                 idx[e + 6] ^= 0x01;
         },
         "Inconsistent key on higher level", nullptr},
        {"a live block on the free list",
         [](Damaged &t, auto &f) { PutI32(&f[".idx"][8], t.Inner(0)); },
         "Wrong data in free block", [](Damaged &t) { return t.Inner(0) / 512; }},
        {"a free list that loops",
         [](Damaged &t, auto &f) {
             std::int32_t head = t.built.header.freeHead;
             // A free block starts with the offset of the next free one. The head now names
             // itself, and following the list would not end without a check for blocks already
             // seen.
             PutI32(&f[".idx"][t.At(head)], head);
         },
         "Record pointer is invalid", [](Damaged &t) { return t.built.header.freeHead / 512; }},
        {"slot offset out of range",
         [](Damaged &t, auto &f) {
             std::int32_t r = t.built.records.back();
             // A slot lies at block * 1024 + 2 * slot in the data file. Slot 2 of block 3 is at
             // byte 3072 + 4 = 3076.
             PutI16(&f[".dat"][static_cast<std::size_t>(DtBlockOf(r) * 1024 + 2 * DtSlotOf(r))], 1000);
         },
         "Invalid record offset", [](Damaged &t) { return DtBlockOf(t.built.records.back()); }},
        {"dangling record: its slot is free",
         [](Damaged &t, auto &f) {
             std::int32_t r = t.built.records.back();
             // The value -1 marks a free slot, while the index entry still names the record.
             PutI16(&f[".dat"][static_cast<std::size_t>(DtBlockOf(r) * 1024 + 2 * DtSlotOf(r))], -1);
         },
         "Missing record offset", [](Damaged &t) { return DtBlockOf(t.built.records.back()); }},
        {"dangling record: beyond the data file",
         [](Damaged &t, auto &f) {
             // The first leaf entry of an inner leaf names a block the file does not have.
             PutI32(&f[".idx"][t.At(t.Inner(0)) + IxBlkEntries], 30000 * 1024 + 1);
         },
         "Invalid block number", [](Damaged &) { return 30000; }},
        {"slot count out of range",
         [](Damaged &, auto &f) { PutI16(&f[".dat"][2048], 300); },
         "Invalid number of records", [](Damaged &) { return 2; }},
        {"odd piece length",
         [](Damaged &, auto &f) {
             // The first piece of a block that holds more than one.
             Bytes &dat = f[".dat"];
             // Looks for the first block with at least two slots in use and damages only that one.
             for (std::size_t block = 0; block + 1024 <= dat.size(); block += 1024) {
                 std::int16_t n = GetI16(&dat[block]);
                 int pieces = 0;
                 for (int s = 1; s <= n; ++s)
                     pieces += GetI16(&dat[block + static_cast<std::size_t>(2 * s)]) != -1;
                 if (pieces < 2)
                     continue;
                 // The first piece follows the slot table directly: with 5 slots it starts at 2 +
                 // 10 = 12.
                 std::size_t piece = block + static_cast<std::size_t>(2 + 2 * n);
                 std::int16_t size = GetI16(&dat[piece]);
                 // A negative size means that the chain goes on, so the length is its absolute
                 // value. Moving away from zero makes both kinds one byte longer: 8 becomes 9, and
                 // -1002 becomes -1003.
                 PutI16(&dat[piece], static_cast<std::int16_t>(size < 0 ? size - 1 : size + 1));
                 return;
             }
         },
         "Odd record size", nullptr},
        {"a chain that loops",
         [](Damaged &t, auto &f) {
             for (std::int32_t r : t.built.records) {
                 std::size_t slot = static_cast<std::size_t>(DtBlockOf(r) * 1024 + 2 * DtSlotOf(r));
                 std::size_t piece = static_cast<std::size_t>(DtBlockOf(r) * 1024) + static_cast<std::size_t>(GetI16(&f[".dat"][slot]));
                 // A negative size shows that the record continues in another piece, whose number
                 // follows in the next four bytes. It is replaced by the record's own number,
                 // which leads back to the first piece.
                 if (GetI16(&f[".dat"][piece]) < 0) {
                     PutI32(&f[".dat"][piece + 2], r);
                     return;
                 }
             }
         },
         "Mismatch of record and its offset", nullptr},
        {"truncated data file",
         [](Damaged &, auto &f) { f[".dat"].resize(f[".dat"].size() - 3 * 1024); },
         "Can't retreive the block", nullptr},
    };
    for (const Injury &c : cases) {
        SCOPED_TRACE(c.name);
        Restore();
        // A fresh copy for each case, so that saved stays undamaged for the next Restore.
        std::map<std::string, Bytes> files = saved;
        c.apply(*this, files);
        for (const auto &[ext, bytes] : files)
            WriteFile(base + ext, bytes);
        // Opening has to succeed here, which is why the injuries keep away from what it reads.
        // Damage that opening itself meets is tested separately below.
        ASSERT_EQ(OpenCDM(0, base.c_str()), 1);
        EXPECT_EQ(CheckCDM(), 0);
        std::string log = Log();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        if (c.block) {
            // The log line is the message, the block number and an empty line, as in "Record
            // pointer is invalid Block Number 1".
            std::string line = std::string(c.message) + " Block Number " + std::to_string(c.block(*this)) + "\n\n";
            EXPECT_NE(log.find(line), std::string::npos) << log;
        }
        // Closed before the next Restore, which replaces the files on disk.
        ASSERT_EQ(CloseCDM(), 1);
    }
    // The clean copy passes again: the checker's state starts afresh with every check.
    Restore();
    ASSERT_EQ(OpenCDM(0, base.c_str()), 1);
    EXPECT_EQ(CheckCDM(), 1);
    EXPECT_FALSE(HasLog());
}

// The counterpart of the table above: a halved index, a wrong child in the root and a root beyond
// the file lie where opening looks. OpenCDM has to return 0 and leave the index file byte for byte
// as it was.
TEST_F(Damaged, DamageThatOpeningMeetsFailsTheOpenCleanly)
{
    Build();
    struct Case {
        const char *name;
        std::function<void(std::map<std::string, Bytes> &)> apply;
    } cases[] = {
        {"truncated index", [](auto &f) { f[".idx"].resize(f[".idx"].size() / 2); }},
        {"root child offset off its block", [this](auto &f) { PutI32(&f[".idx"][At(built.header.root) + IxBlkEntries], 700); }},
        {"header root outside the file", [](auto &f) { PutI32(&f[".idx"][4], 512 * 60000); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Restore();
        std::map<std::string, Bytes> files = saved;
        c.apply(files);
        for (const auto &[ext, bytes] : files)
            WriteFile(base + ext, bytes);
        // A failed open leaves nothing to close, so the loop has no CloseCDM.
        EXPECT_EQ(OpenCDM(0, base.c_str()), 0);
        EXPECT_EQ(ReadFile(base + ".idx"), files[".idx"]) << "nothing written";
    }
}

// ---- Command trail -----------------------------------------------------------------------

TEST(Trail, CommandsInTheirFormats)
{
    TempDir dir;
    std::string base = dir.file("named");
    ASSERT_EQ(SOpenCDM(1, base.c_str(), 1), 1);
    // Read while the database is still open, so the command must already have reached the file.
    std::string trail = ReadText(base + ".trl");
    EXPECT_EQ(trail, "\n OPEN  1  " + base) << "a line break, the word, the flag and the name";

    VARR *a[2] = {ByteArray(Bytes{'x', 'y'}), ByteArray(Bytes{})};
    trl_cmd("NEW");
    trl_obj(-1, "obj");
    // With arrays the trail gets the count and then a length and the bytes for each value: "2", "2
    // xy" and "0". With a null pointer, as for READ below, only the count is written.
    trl_atr(2, a);
    trl_cmd("READ");
    trl_obj(-1, "obj");
    trl_atr(2, nullptr);
    trl_cmd("SAVE");  // closes the trail
    EXPECT_EQ(ReadText(base + ".trl"), "\n OPEN  1  " + base + "\n NEW  -1  obj 2  2 xy 0 \n READ  -1  obj 2 \n SAVE ");

    // Read back with the same formats.
    char word[TrlWordMax];
    char name[TrlNameMax];
    std::int16_t number = 0, count = 0;
    // Starts with null pointers; reading NEW is expected to fill the first two.
    VARR *in[DefMaxAtrs] = {};
    cur_atr = 0;
    // SAVE has closed the trail, yet reading begins at its first command.
    ASSERT_EQ(get_cmd(word), 1);
    EXPECT_STREQ(word, "OPEN");
    // OPEN has the same shape as the object commands, a number and a name, so get_obj reads its
    // flag as the number.
    ASSERT_EQ(get_obj(&number, name), 1);
    EXPECT_EQ(number, 1);
    ASSERT_EQ(get_cmd(word), 1);
    EXPECT_STREQ(word, "NEW");
    ASSERT_EQ(get_obj(&number, name), 1);
    EXPECT_EQ(number, -1);
    EXPECT_STREQ(name, "obj");
    ASSERT_EQ(get_atr(&count, in), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ArrayBytes(in[0]), (Bytes{'x', 'y'}));
    EXPECT_EQ(in[1]->count, 0);
    // Reading stops after NEW, so the trail is still open and is closed explicitly before the
    // database.
    trl_close();
    for (VARR *v : in)
        fre_ar(v);
    for (VARR *v : a)
        fre_ar(v);
    EXPECT_EQ(SCloseCDM(), 1);
}

}  // namespace
