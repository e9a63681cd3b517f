// Data file: record numbers, the layout of pieces and slots, the space table, round trips
// of records from a few bytes to beyond 32 KB, reuse of space, updates that keep their
// numbers, a model-based churn test, failed writes and damaged files.
#include <sys/stat.h>

#include <array>
#include <functional>
#include <map>
#include <random>

#include "cdm_test_util.h"

namespace {

using cdmtest::Bytes;
using Atrs = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// A record's values, one byte string per attribute.
using Values = std::vector<Bytes>;

// Owns the VARRs of an attribute set.
class AtrSetOf {
public:
    // Makes filled arrays for writing, one for each value and in the order of the type's
    // attributes.
    explicit AtrSetOf(const Values &values)
    {
        for (const Bytes &v : values) {
            // Byte arrays hold up to 32750 bytes; longer values travel as 2-byte elements.
            std::int16_t size = v.size() > 32750 ? 2 : 1;
            VARR *a = new_vl(size, 1);
            // The count is in elements: 40000 bytes become 20000 elements of 2 bytes, which fits
            // 16 bits. A value above 32750 bytes needs an even length, since the division drops an
            // odd last byte.
            add_els(a, static_cast<std::int16_t>(v.size() / static_cast<std::size_t>(size)), v.data());
            arrays_.push_back(a);
        }
    }
    // Makes empty arrays that m_read_rec fills.
    explicit AtrSetOf(std::size_t count, std::int16_t elementSize = 1)
    {
        for (std::size_t i = 0; i < count; ++i)
            arrays_.push_back(new_vl(elementSize, 1));
    }
    ~AtrSetOf()
    {
        for (VARR *a : arrays_)
            fre_ar(a);
    }
    // Points into the vector, so it is valid only as long as this object lives. widen and drop
    // replace elements without changing the number of arrays.
    AtrArrays set() { return arrays_.data(); }
    Values values() const
    {
        Values out;
        // A dropped attribute comes back as an empty byte string, the same as a stored empty
        // value.
        for (VARR *a : arrays_)
            out.push_back(a ? cdmtest::ArrayBytes(a) : Bytes{});
        return out;
    }
    // Needed before reading a value of more than 32750 bytes. The array is replaced by an empty
    // one, so anything in it is lost.
    void widen(std::size_t i)  // 2-byte elements
    {
        fre_ar(arrays_[i]);
        arrays_[i] = new_vl(2, 1);
    }
    // A null pointer tells m_read_rec that this attribute is not wanted.
    void drop(std::size_t i)
    {
        fre_ar(arrays_[i]);
        arrays_[i] = nullptr;
    }

private:
    std::vector<VARR *> arrays_;
};

// Fixture that drives the data file functions directly, without an index or an open database. The
// open file and the space table live in the global dt, the attribute layout in the current type,
// so a test sets its type before it stores records.
class DataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dat = dir.file("d.dat");
        inf = dir.file("d.inf");
        Type({{AtrDtBytes, 0}});
        // A global that outlives the test, so it is reset for tests that look at it.
        saved_dd = 0;
        ASSERT_EQ(init_dt(dat.c_str(), inf.c_str()), 1);
    }
    void TearDown() override
    {
        // The handle is negative once the file is closed, so tests that close it themselves are
        // not closed twice.
        if (dt.dataFile >= 0)
            close_dt();
    }
    void Type(const Atrs &atrs) { cdmtest::SetCurrentType(1, atrs); }
    void Reopen()
    {
        // Saving first and then opening again makes later reads come from the two files and not
        // from cached blocks.
        ASSERT_EQ(save_dt(), 1);
        ASSERT_EQ(close_dt(), 1);
        ASSERT_EQ(init_dt(dat.c_str(), inf.c_str()), 1);
    }
    std::int32_t Insert(const Values &v)
    {
        AtrSetOf set(v);
        // Gives the new record's number, or -1 when nothing was stored.
        return m_insert_rec(set.set(), -1);
    }
    bool Read(std::int32_t record, Values *out, std::size_t count)
    {
        AtrSetOf set(count);
        // On failure *out keeps its old contents. Tests that expect damage to be noticed use this
        // form; ReadBack is for records that must be readable.
        if (!m_read_rec(record, set.set()))
            return false;
        *out = set.values();
        return true;
    }
    Values ReadBack(std::int32_t record, std::size_t count)
    {
        Values v;
        EXPECT_TRUE(Read(record, &v, count)) << record;
        return v;
    }
    std::int32_t Update(std::int32_t record, const Values &v)
    {
        AtrSetOf set(v);
        // Gives back the same record number on success and -1 on refusal.
        return m_update_rec(record, set.set());
    }
    // The bytes in use according to the space table, which counts the slot table as well as the
    // pieces.
    std::int16_t Used(std::int16_t block) { return *VarrAt<std::int16_t>(dt.space, block); }
    Bytes Block(std::int16_t block)
    {
        // Saves before reading the file, so the bytes show the current state. This also means that
        // a call ends the span of unsaved changes.
        EXPECT_EQ(save_dt(), 1);
        Bytes file = cdmtest::ReadFile(dat);
        return Bytes(file.begin() + block * 1024, file.begin() + (block + 1) * 1024);
    }

    cdmtest::TempDir dir;
    std::string dat, inf;
};

// The same length and seed give the same bytes, so expected values can be made again instead of
// being kept. Different lengths with one seed share their beginning.
Bytes Fill(std::size_t n, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto &c : b)
        c = static_cast<std::uint8_t>(rng());
    return b;
}

TEST_F(DataFile, NewFilesAndTheFirstRecord)
{
    EXPECT_TRUE(cdmtest::Exists(dat));
    EXPECT_EQ(cdmtest::ReadFile(dat).size(), 0u);
    // The table starts with a 2-byte block count, here zero, and has no entries yet.
    EXPECT_EQ(cdmtest::ReadFile(inf), (Bytes{0, 0}));
    // A record number is block * 1024 + slot, so the first one is 0 * 1024 + 1.
    EXPECT_EQ(Insert({Bytes{'a', 'b', 'c'}}), 1) << "block 0, slot 1";
    Bytes b = Block(0);
    EXPECT_EQ(GetI16(&b[0]), 5);
    // The slot count takes 2 bytes and five slots take 10, so pieces start at 12.
    EXPECT_EQ(GetI16(&b[2]), 12) << "slot 1 at the end of the slot table";
    for (int s = 2; s <= 5; ++s)
        EXPECT_EQ(GetI16(&b[2 * s]), -1);
    EXPECT_EQ(GetI16(&b[12]), 8) << "a last piece: head 2, word 2, 3 bytes and a filler";
    EXPECT_EQ(GetI16(&b[14]), 5);
    EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 20), (Bytes{'a', 'b', 'c', 0}));
    // 12 bytes of slot table and a piece of 8.
    EXPECT_EQ(Used(0), 20);
    Bytes table = cdmtest::ReadFile(inf);
    // One block, then its 20 bytes in use, both as 2-byte numbers with the low byte first.
    EXPECT_EQ(table, (Bytes{1, 0, 20, 0}));
}

TEST_F(DataFile, AThousandBytesMakeTwoPiecesInTwoNewBlocks)
{
    Bytes value = Fill(1000, 1);
    EXPECT_EQ(Insert({value}), 1);
    Bytes b0 = Block(0), b1 = Block(1);
    // A continued piece has a head of 6 bytes, the size and the next piece's number. With the
    // 2-byte length word and 994 bytes of data that makes 1002.
    EXPECT_EQ(GetI16(&b0[12]), -1002) << "piece 0: continued, 1002 bytes";
    EXPECT_EQ(GetI32(&b0[14]), 1025) << "next: block 1, slot 1";
    EXPECT_EQ(GetI16(&b0[18]), -996) << "length word: 994 bytes that go on";
    EXPECT_EQ(Bytes(b0.begin() + 20, b0.begin() + 1014), Bytes(value.begin(), value.begin() + 994));
    // The remaining 6 bytes need a head of 2 and a length word of 2. The word is 8 because it
    // counts itself.
    EXPECT_EQ(GetI16(&b1[12]), 10) << "piece 1: last, 10 bytes";
    EXPECT_EQ(GetI16(&b1[14]), 8);
    EXPECT_EQ(Bytes(b1.begin() + 16, b1.begin() + 22), Bytes(value.begin() + 994, value.end()));
    // 12 + 1002 = 1014, which leaves exactly the ten bytes that five more slots would take.
    EXPECT_EQ(Used(0), 1014);
    EXPECT_EQ(Used(1), 22);
    EXPECT_EQ(ReadBack(1, 1), Values{value});
}

TEST_F(DataFile, TheSixthRecordOfABlockAddsFiveSlots)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Insert({Bytes(4, static_cast<std::uint8_t>('a' + i))}), i + 1);
    Bytes before = Block(0);
    // All five slots are taken, so the table grows from 12 to 22 bytes before the new piece is
    // placed.
    ASSERT_EQ(Insert({Bytes(4, 'f')}), 6);
    Bytes after = Block(0);
    EXPECT_EQ(GetI16(&after[0]), 10);
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(GetI16(&after[2 * s]), GetI16(&before[2 * s]) + 10) << "pieces moved up by 10";
    // Six pieces of 2 + 2 + 4 = 8 bytes after a table of 22 give 70 bytes in use, so the last
    // piece starts at 62.
    EXPECT_EQ(GetI16(&after[12]), Used(0) - 8) << "slot 6: the new piece at the end";
    for (int s = 7; s <= 10; ++s)
        EXPECT_EQ(GetI16(&after[2 * s]), -1);
    // The five old pieces, 40 bytes together, are moved as they were, from 12 to 22.
    EXPECT_EQ(Bytes(after.begin() + 22, after.begin() + 62), Bytes(before.begin() + 12, before.begin() + 52));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ReadBack(i + 1, 1), Values{Bytes(4, static_cast<std::uint8_t>('a' + i))});
}

TEST_F(DataFile, DeletedSlotsAndSpaceAreReused)
{
    std::int32_t a = Insert({Bytes(10, 'a')});
    std::int32_t b = Insert({Bytes(10, 'b')});
    std::int32_t c = Insert({Bytes(10, 'c')});
    // Pieces take 14 bytes here, at 12, 26 and 40. Deleting the middle one closes the gap, but the
    // third record keeps its slot and with it its number.
    ASSERT_EQ(m_delete_rec(b), 1);
    Bytes blk = Block(0);
    EXPECT_EQ(GetI16(&blk[2 * b]), -1) << "the slot is free";
    EXPECT_EQ(ReadBack(a, 1), Values{Bytes(10, 'a')});
    EXPECT_EQ(ReadBack(c, 1), Values{Bytes(10, 'c')}) << "moved down over the gap";
    Values gone;
    EXPECT_FALSE(Read(b, &gone, 1));
    EXPECT_EQ(Insert({Bytes(10, 'd')}), b) << "the free slot is taken again";
    // This number means slot 575 of block 976, far beyond the single block there is.
    EXPECT_EQ(m_delete_rec(999999), 0);

    // Records deleted and stored again: one piece each, the freed blocks take them all.
    std::vector<std::int32_t> records;
    // A 900-byte value makes a piece of 904 bytes, so no two of them share a block.
    for (int i = 0; i < 20; ++i)
        records.push_back(Insert({Fill(900, static_cast<std::uint32_t>(i))}));
    // Reopened before measuring, so that the file size belongs to a saved state.
    Reopen();
    std::size_t size = cdmtest::ReadFile(dat).size();
    for (std::int32_t r : records)
        ASSERT_EQ(m_delete_rec(r), 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_GT(Insert({Fill(900, static_cast<std::uint32_t>(100 + i))}), 0);
    Reopen();
    EXPECT_EQ(cdmtest::ReadFile(dat).size(), size);

    // Chains of pieces: their last pieces may take a freed block first, so a little more.
    records.clear();
    for (int i = 0; i < 20; ++i)
        records.push_back(Insert({Fill(3000, static_cast<std::uint32_t>(i))}));
    Reopen();
    size = cdmtest::ReadFile(dat).size();
    for (std::int32_t r : records)
        ASSERT_EQ(m_delete_rec(r), 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_GT(Insert({Fill(3000, static_cast<std::uint32_t>(100 + i))}), 0);
    Reopen();
    // A tenth more is allowed, because last pieces are small and may occupy a block that a full
    // piece would have needed.
    EXPECT_LE(cdmtest::ReadFile(dat).size(), size + size / 10);
}

TEST_F(DataFile, RecordsOfEverySizeComeBackByteForByte)
{
    // The second and fourth attributes have fixed sizes, 4 and 3 bytes; the other three take any
    // length, so long, short and fixed values follow each other in one record.
    Type({{AtrDtBytes, 0}, {AtrDtLong, 4}, {AtrDtBytes, 0}, {9, 3}, {AtrDtBytes, 0}});
    // The lengths from 993 to 1001 lie around 994, the data that the first piece of a long value
    // takes, where an error of one byte in splitting would show.
    std::vector<std::size_t> sizes = {0, 1, 2, 3, 7, 100, 993, 994, 995, 996, 1000, 1001, 2003, 5000, 16000, 32750};
    std::map<std::int32_t, Values> stored;
    std::uint32_t seed = 1;
    for (std::size_t n : sizes) {
        Values v = {Fill(n, seed++), Fill(4, seed++), Fill(n / 3, seed++), Fill(3, seed++), Fill(n % 17, seed++)};
        std::int32_t r = Insert(v);
        ASSERT_GT(r, 0) << n;
        stored[r] = v;
    }
    // Over 32 KB in one record: 40000 bytes in 2-byte elements, plus the others.
    Values large = {Fill(40000, 77), Fill(4, 78), Fill(32000, 79), Fill(3, 80), Fill(999, 81)};
    {
        AtrSetOf set(large);
        std::int32_t r = m_insert_rec(set.set(), -1);
        ASSERT_GT(r, 0);
        stored[r] = large;
    }
    Reopen();
    for (const auto &[r, v] : stored) {
        SCOPED_TRACE(r);
        // Built by hand instead of through ReadBack, because the first array may have to be
        // widened before the read.
        AtrSetOf out(5);
        if (v[0].size() > 32750)
            out.widen(0);
        ASSERT_EQ(m_read_rec(r, out.set()), 1);
        EXPECT_EQ(out.values(), v);
    }
    // Attributes not wanted are skipped.
    AtrSetOf some(5);
    some.drop(0);
    some.drop(2);
    // The map is ordered by record number, so this relies on the large record, stored last, having
    // the highest one.
    ASSERT_EQ(m_read_rec(stored.rbegin()->first, some.set()), 1);
    Values got = some.values();
    // Attributes behind a skipped one must still be found at the right place.
    EXPECT_EQ(got[1], large[1]);
    EXPECT_EQ(got[4], large[4]);
}

TEST_F(DataFile, WrongFixedSizesChangeNothing)
{
    Type({{AtrDtLong, 4}, {AtrDtBytes, 0}});
    std::int32_t r = Insert({Fill(4, 1), Fill(50, 2)});
    ASSERT_GT(r, 0);
    Bytes before = Block(0);
    // The first attribute must have exactly 4 bytes, so both 3 and 5 are refused.
    EXPECT_EQ(Insert({Fill(3, 1), Fill(50, 2)}), -1);
    // The second value would need several pieces. The sizes therefore have to be checked before
    // the first piece is rewritten, or the old record would be half gone.
    EXPECT_EQ(Update(r, {Fill(5, 1), Fill(2000, 2)}), -1);
    EXPECT_EQ(Block(0), before);
    EXPECT_EQ(ReadBack(r, 2), (Values{Fill(4, 1), Fill(50, 2)}));
}

TEST_F(DataFile, UpdatesKeepTheirNumbers)
{
    std::int32_t r = Insert({Fill(20, 1)});
    // A neighbour in the same block, read again after each step to show that moving pieces does
    // not harm it.
    std::int32_t other = Insert({Fill(20, 2)});
    // The steps run in this order on one record, so it grows into a chain, shrinks within it,
    // returns to one piece and ends empty.
    struct Step {
        const char *name;
        std::size_t length;
    } steps[] = {{"same length, in place", 20}, {"longer, one piece", 300}, {"shorter", 10},
                 {"many pieces", 9000}, {"still many", 4000}, {"one piece again", 30}, {"empty", 0}};
    std::uint32_t seed = 10;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        Bytes v = Fill(s.length, seed++);
        // The number must not change, because whoever refers to the record knows only this number.
        ASSERT_EQ(Update(r, {v}), r);
        EXPECT_EQ(ReadBack(r, 1), Values{v});
        EXPECT_EQ(ReadBack(other, 1), Values{Fill(20, 2)});
    }
    // An emptied block keeps its slot table: with five slots its used size is 2 + 2 * 5 = 12,
    // which the loop below expects.
    Reopen();
    EXPECT_EQ(ReadBack(r, 1), Values{Bytes{}});
    // Once shrunk, no stray pieces are left: every block but the first is empty again.
    for (std::int16_t b = 1; b < dt.space->count; ++b)
        EXPECT_EQ(DtBlockUsed(std::span<const std::uint8_t, 1024>(Block(b).data(), 1024)), 2 + 2 * GetI16(Block(b).data()))
            << b;
}

TEST_F(DataFile, GrowthInPlaceLeavesRoomForAPieceHead)
{
    // A tiny record beside one that grows to take all the block's room: the growth keeps
    // six bytes, so the tiny one can still become a chain under its number.
    std::int32_t tiny = Insert({Bytes{}});
    std::int32_t big = Insert({Fill(900, 1)});
    ASSERT_EQ(DtBlockOf(tiny), 0);
    ASSERT_EQ(DtBlockOf(big), 0);
    // 12 bytes of slot table, 4 for the empty record and 904 for the other give 920, so 104 bytes
    // are left.
    std::int32_t room = 1024 - Used(0);
    // Growing by exactly the 104 bytes that are left would fit in one piece and fill the block.
    // Because six bytes are kept free, the value has to be split and its end goes to another
    // block.
    ASSERT_EQ(Update(big, {Fill(static_cast<std::size_t>(900 + room), 2)}), big);
    EXPECT_EQ(Used(0), 1024 - 6);
    // The 4 bytes of the tiny piece and the six free ones make 10, enough for a head that names
    // the next piece.
    ASSERT_EQ(Update(tiny, {Fill(5000, 3)}), tiny);
    EXPECT_EQ(ReadBack(tiny, 1), Values{Fill(5000, 3)});
    EXPECT_EQ(ReadBack(big, 1), Values{Fill(static_cast<std::size_t>(900 + room), 2)});
}

// Block 0 full to the last byte by placement (the sixth slot's table growth takes the
// last ten bytes): a tiny record there must still take a longer value under its number.
TEST_F(DataFile, AnUpdateInAFullBlockMovesOtherChainsPiecesOut)
{
    // Both rounds fill block 0 to 1024 bytes. In the first a later piece of another chain lies
    // there and can give way; in the second the block holds only first pieces, whose places are
    // fixed by their record numbers.
    for (bool movable : {true, false}) {
        SCOPED_TRACE(movable ? "a piece of another chain is there" : "nothing can move");
        // Two rounds in one test need files of their own. The old ones are closed and removed
        // first, since init_dt would otherwise open them with their records.
        TearDown();
        std::remove(dat.c_str());
        std::remove(inf.c_str());
        SetUp();
        std::int32_t tiny = Insert({Bytes{}});
        // The first 994 bytes fill a block of their own; the other 106 make a last piece of 110
        // bytes, which fits beside the tiny record.
        std::int32_t chain = movable ? Insert({Fill(1100, 1)}) : -1;  // its last piece lands in block 0
        for (int i = 0; i < (movable ? 3 : 4); ++i)
            ASSERT_EQ(DtBlockOf(Insert({Fill(2, 10 + i)})), 0);
        // The five slots are used up, so this record also pays 10 bytes for new slots, and 4 for
        // its head and length word. In the first round 144 bytes are in use before, so it gets 866
        // bytes.
        std::int32_t last = Insert({Fill(static_cast<std::size_t>(1024 - 10 - Used(0) - 4), 4)});
        ASSERT_EQ(DtBlockOf(last), 0);
        ASSERT_EQ(Used(0), 1024);
        Bytes before = Block(0);
        if (!movable) {
            // A refused update must be complete in its refusal: the number -1, an unchanged block
            // and the old value still readable.
            EXPECT_EQ(Update(tiny, {Fill(5000, 3)}), -1);  // refused, intact
            EXPECT_EQ(Block(0), before);
            EXPECT_EQ(ReadBack(tiny, 1), Values{Bytes{}});
            continue;
        }
        ASSERT_EQ(Update(tiny, {Fill(5000, 3)}), tiny);
        Reopen();
        EXPECT_EQ(ReadBack(tiny, 1), Values{Fill(5000, 3)});
        // The moved piece has a new place, so this read succeeds only if the piece before it was
        // made to name that place.
        EXPECT_EQ(ReadBack(chain, 1), Values{Fill(1100, 1)});
        // The length is written out with 144, the use of block 0 before this record, because
        // Used(0) gives another value by now.
        EXPECT_EQ(ReadBack(last, 1), Values{Fill(static_cast<std::size_t>(1024 - 10 - 144 - 4), 4)});
        for (std::int16_t b = 0; b < dt.space->count; ++b)
            EXPECT_EQ(DtBlockUsed(std::span<const std::uint8_t, 1024>(Block(b).data(), 1024)), Used(b)) << b;
    }
}

TEST_F(DataFile, ChurnAgainstAModel)
{
    Type({{AtrDtBytes, 0}, {AtrDtShort, 2}, {AtrDtBytes, 0}});
    std::mt19937 rng(99);
    std::map<std::int32_t, Values> model;
    auto randomValues = [&]() {
        // A mix of lengths: 0 to 7, 0 to 1099, 900 to 1199 around the limit of a single piece, and
        // up to 5999 for longer chains.
        auto length = [&]() -> std::size_t {
            switch (rng() % 4) {
            case 0: return rng() % 8;
            case 1: return rng() % 1100;
            case 2: return 900 + rng() % 300;
            default: return rng() % 6000;
            }
        };
        return Values{Fill(length(), static_cast<std::uint32_t>(rng())), Fill(2, static_cast<std::uint32_t>(rng())),
                      Fill(length(), static_cast<std::uint32_t>(rng()))};
    };
    for (int round = 0; round < 6; ++round) {
        for (int op = 0; op < 300; ++op) {
            // Of ten draws four insert, three update and three delete. An empty model forces an
            // insert, since the other two pick an existing record.
            int what = static_cast<int>(rng() % 10);
            if (model.empty() || what < 4) {
                Values v = randomValues();
                std::int32_t r = Insert(v);
                ASSERT_GT(r, 0);
                // The number of a deleted record may come back, but not one that still belongs to
                // a stored record.
                ASSERT_EQ(model.count(r), 0u) << "a live number handed out again";
                model[r] = v;
            } else if (what < 7) {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                Values v = randomValues();
                // The new value may be longer or shorter than the old one, so chains are extended
                // and cut here in changing order.
                ASSERT_EQ(Update(it->first, v), it->first);
                it->second = v;
            } else {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                ASSERT_EQ(m_delete_rec(it->first), 1);
                model.erase(it);
            }
        }
        // Compared twice, once from memory and once after reopening, to tell a wrong change from a
        // wrong save.
        for (const auto &[r, v] : model)
            ASSERT_EQ(ReadBack(r, 3), v) << r;
        Reopen();
        for (const auto &[r, v] : model)
            ASSERT_EQ(ReadBack(r, 3), v) << r;
        // The space table agrees with every block's own slots and pieces.
        Bytes file = cdmtest::ReadFile(dat);
        // The file has exactly the blocks that the table names. Their use is then computed from
        // the blocks themselves, so table and blocks cannot be wrong in the same way unnoticed.
        ASSERT_EQ(file.size(), static_cast<std::size_t>(dt.space->count) * 1024);
        for (std::int16_t b = 0; b < dt.space->count; ++b)
            ASSERT_EQ(DtBlockUsed(std::span<const std::uint8_t, 1024>(file.data() + b * 1024, 1024)), Used(b));
    }
}

// Beyond the cached blocks a piece goes to the first block with room in table order,
// however far the table runs, and never to one whose own slots say it is full.
TEST_F(DataFile, PiecesGoToTheFirstBlockWithRoomInTableOrder)
{
    // A 990-byte value gives 12 + 994 = 1006 bytes in use. The 18 left hold no further record of
    // this size, so record i lies in block i.
    std::vector<std::int32_t> full;
    for (int i = 0; i < 40; ++i)
        full.push_back(Insert({Fill(990, static_cast<std::uint32_t>(i))}));  // a block each
    ASSERT_EQ(dt.space->count, 40);
    ASSERT_EQ(m_delete_rec(full[31]), 1);
    ASSERT_EQ(m_delete_rec(full[3]), 1);
    Reopen();  // nothing cached: the table decides
    // A piece of 504 bytes takes block 3 to 516 in use. Ten of the 508 bytes left stay reserved
    // for more slots, which gives the 498 below.
    std::int32_t first = Insert({Fill(500, 100)});
    EXPECT_EQ(DtBlockOf(first), 3);
    // It needs 504 bytes, six more than block 3 offers, so the search goes on to block 31.
    std::int32_t second = Insert({Fill(500, 101)});  // block 3 has 498 bytes left now
    EXPECT_EQ(DtBlockOf(second), 31);
    // 404 bytes are within the 498, so the earlier block is chosen although 31 has room too.
    std::int32_t small = Insert({Fill(400, 102)});
    EXPECT_EQ(DtBlockOf(small), 3) << "room enough again in the first one";
    // A table that promises room a block does not have: the block's slots have the last word.
    Reopen();
    *VarrAt<std::int16_t>(dt.space, 7) = 12;
    // Needs 464 bytes. Block 3 is at 920 and has too little, block 7 only claims to be empty, and
    // block 31 is at 516 and takes it.
    std::int32_t third = Insert({Fill(460, 103)});
    EXPECT_EQ(DtBlockOf(third), 31);
    EXPECT_EQ(Used(7), 12 + 994) << "corrected from the block";
    std::int32_t fresh = Insert({Fill(900, 104)});
    EXPECT_EQ(DtBlockOf(fresh), 40) << "no room anywhere: a new block";
    for (std::int32_t r : {first, second, small, third, fresh})
        EXPECT_EQ(ReadBack(r, 1).front().size() > 0, true);
}

TEST_F(DataFile, ASpaceTableOf600BlocksTakesTwoChunks)
{
    std::vector<std::int32_t> records;
    for (int i = 0; i < 600; ++i)
        records.push_back(Insert({Fill(990, static_cast<std::uint32_t>(i))}));
    ASSERT_EQ(dt.space->count, 600);
    Reopen();
    // 2 bytes for the count and 2 for each of 600 blocks.
    EXPECT_EQ(cdmtest::ReadFile(inf).size(), 1202u);
    ASSERT_EQ(dt.space->count, 600);
    for (std::int16_t b = 0; b < 600; ++b)
        ASSERT_EQ(Used(b), 12 + 994) << b;
    // The last record lies in the last block, so reading it needs the far end of the table to be
    // right.
    EXPECT_EQ(ReadBack(records[599], 1), Values{Fill(990, 599)});
}

TEST_F(DataFile, RevertDropsChangesAndAppendedBlocks)
{
    std::int32_t r = Insert({Fill(100, 1)});
    // Saves the first value; this is the state that flush_dat has to return to.
    Reopen();
    saved_dd = 0;
    // The same length, so this replaces the value in block 0 and must not reach the file before
    // the revert.
    ASSERT_EQ(Update(r, {Fill(100, 2)}), r);
    std::int32_t s = Insert({Fill(1000, 3)});  // needs a new block, written at once
    EXPECT_EQ(saved_dd, 0) << "appending a block is not a change since the save";
    ASSERT_EQ(flush_dat(), 1);
    // The appended block is gone from the table and from the file, and the old value of the first
    // record is back.
    EXPECT_EQ(dt.space->count, 1);
    EXPECT_EQ(cdmtest::ReadFile(dat).size(), 1024u);
    EXPECT_EQ(ReadBack(r, 1), Values{Fill(100, 1)});
    Values none;
    EXPECT_FALSE(Read(s, &none, 1));
}

TEST_F(DataFile, FailedWritesReachTheCaller)
{
    std::int32_t r = Insert({Fill(500, 1)});
    ASSERT_EQ(save_dt(), 1);
    {
        // The scopes matter: a limit holds only until its block ends, and the writes after it have
        // to succeed again.
        cdmtest::WriteLimit limit(1024);  // no second block
        EXPECT_EQ(Insert({Fill(900, 2)}), -1) << "no room, no new block";
        EXPECT_EQ(dt.space->count, 1);
    }
    // Leaves a change that is not yet saved, so the two saves below have something to write.
    ASSERT_EQ(Update(r, {Fill(500, 3)}), r);
    {
        cdmtest::WriteLimit limit(2);  // the space table's values cannot be written
        EXPECT_EQ(save_dt(), 0);
    }
    {
        cdmtest::WriteLimit limit(0);
        EXPECT_EQ(save_dt(), 0) << "nor the block";
    }
    // The failed saves must not have marked the change as written, or this save would report
    // success without storing it.
    ASSERT_EQ(save_dt(), 1);
    Reopen();
    EXPECT_EQ(ReadBack(r, 1), Values{Fill(500, 3)});
}

TEST_F(DataFile, DamagedFilesFailCleanly)
{
    std::int32_t a = Insert({Fill(30, 1)});
    std::int32_t chained = Insert({Fill(2500, 2)});
    Reopen();
    ASSERT_EQ(close_dt(), 1);
    // Undamaged copies, taken after the close. The cases start from them, so damage does not add
    // up.
    const Bytes good = cdmtest::ReadFile(dat);
    const Bytes table = cdmtest::ReadFile(inf);

    auto slotAt = [](std::int32_t record) {
        return static_cast<std::size_t>(DtBlockOf(record) * 1024 + 2 * DtSlotOf(record));
    };
    // Takes the offset from the undamaged copy, so a case can reach the piece whatever it does to
    // the slot.
    auto pieceAt = [&](std::int32_t record) {
        return static_cast<std::size_t>(DtBlockOf(record) * 1024 + GetI16(&good[slotAt(record)]));
    };
    struct Damage {
        const char *name;
        std::function<void(Bytes &)> apply;
        std::int32_t record;
        bool structural;  // the block or chain is bad: no operation may use the record
    };
    // Offset 1030 lies behind the 1024-byte block and offset 4 inside a slot table of 12 bytes. A
    // count of 600 slots would need 1202 bytes. The number 500 * 1024 + 1 names block 500, which
    // does not exist. The length word 400 is larger than the 34 bytes of its piece.
    const Damage cases[] = {
        {"slot offset beyond the block", [&](Bytes &f) { PutI16(&f[slotAt(a)], 1030); }, a, true},
        {"slot offset inside the slot table", [&](Bytes &f) { PutI16(&f[slotAt(a)], 4); }, a, true},
        {"piece size running past the block", [&](Bytes &f) { PutI16(&f[pieceAt(a)], 2000); }, a, true},
        {"pieces overlapping", [&](Bytes &f) { PutI16(&f[pieceAt(a)], 20); }, a, true},
        {"slot count too large", [&](Bytes &f) { PutI16(&f[DtBlockOf(a) * 1024], 600); }, a, true},
        {"a chain that loops back", [&](Bytes &f) { PutI32(&f[pieceAt(chained) + 2], chained); }, chained, true},
        {"a chain into nowhere", [&](Bytes &f) { PutI32(&f[pieceAt(chained) + 2], 500 * 1024 + 1); }, chained, true},
        {"a length word longer than its piece", [&](Bytes &f) { PutI16(&f[pieceAt(a) + 2], 400); }, a, false},
    };
    for (const Damage &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        c.apply(bad);
        cdmtest::WriteFile(dat, bad);
        cdmtest::WriteFile(inf, table);
        // Opening succeeds in spite of the damage; it is noticed when the record is used.
        ASSERT_EQ(init_dt(dat.c_str(), inf.c_str()), 1);
        Values v;
        EXPECT_FALSE(Read(c.record, &v, 1));
        // With a wrong length word the block and the chain are still sound, so only reading has to
        // fail. For the others, delete and update must be refused too.
        if (c.structural) {
            EXPECT_EQ(m_delete_rec(c.record), 0);
            EXPECT_EQ(Update(c.record, {Fill(10, 9)}), -1);
            // Nothing was changed, so saving succeeds, and the file must still equal the damaged
            // copy.
            EXPECT_EQ(save_dt(), 1);
            EXPECT_EQ(cdmtest::ReadFile(dat), bad) << "nothing written over the damage";
        }
        ASSERT_EQ(close_dt(), 1);
    }
    // Truncated data file: the blocks behind its end cannot be read.
    cdmtest::WriteFile(dat, Bytes(good.begin(), good.begin() + 1024));
    cdmtest::WriteFile(inf, table);
    ASSERT_EQ(init_dt(dat.c_str(), inf.c_str()), 1);
    Values v;
    EXPECT_FALSE(Read(chained, &v, 1));
    EXPECT_EQ(m_delete_rec(chained), 0);
    ASSERT_EQ(close_dt(), 1);
}

// A table older than the data file (a save that never came) is completed in memory at
// open without writing anything; the next save writes it, and a revert before that keeps
// the blocks it does not name.
TEST_F(DataFile, AnOldSpaceTableIsCompletedWithoutWritingAtOpen)
{
    std::int32_t first = Insert({Fill(900, 1)});
    Reopen();
    // Names one block only. The four records stored next take a block each, so the data file ends
    // up with five.
    const Bytes oldTable = cdmtest::ReadFile(inf);
    std::vector<std::int32_t> later;
    for (int i = 0; i < 4; ++i)
        later.push_back(Insert({Fill(900, static_cast<std::uint32_t>(10 + i))}));
    Reopen();
    ASSERT_EQ(close_dt(), 1);
    // Puts the short table beside the longer data file, as if only the table had missed the last
    // save.
    cdmtest::WriteFile(inf, oldTable);
    const Bytes data = cdmtest::ReadFile(dat);

    ASSERT_EQ(init_dt(dat.c_str(), inf.c_str()), 1);
    EXPECT_EQ(dt.space->count, 5);
    EXPECT_EQ(cdmtest::ReadFile(inf), oldTable) << "nothing written at open";
    // The revert reads the saved state again, where the table still has one block. It must not
    // treat the other four as appended since the save and cut them off.
    ASSERT_EQ(flush_dat(), 1);
    EXPECT_EQ(dt.space->count, 5) << "the revert keeps the blocks the old table missed";
    EXPECT_EQ(cdmtest::ReadFile(dat), data);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadBack(later[static_cast<std::size_t>(i)], 1), Values{Fill(900, static_cast<std::uint32_t>(10 + i))});
    ASSERT_EQ(save_dt(), 1);
    // 2 bytes for the count and 2 for each of the five blocks.
    EXPECT_EQ(cdmtest::ReadFile(inf).size(), 12u) << "the save writes the whole table";
    ASSERT_EQ(close_dt(), 1);

    // Files that cannot be written open for reading, with the same table in memory, and
    // nothing is written to them.
    cdmtest::WriteFile(inf, oldTable);
    // Permission bits do not stop the superuser from writing, so this part counts on running as an
    // ordinary user.
    chmod(dat.c_str(), 0444);
    chmod(inf.c_str(), 0444);
    ASSERT_EQ(init_dt(dat.c_str(), inf.c_str()), 1);
    EXPECT_EQ(dt.readOnly, 1);
    EXPECT_EQ(dt.space->count, 5);
    EXPECT_EQ(ReadBack(first, 1), Values{Fill(900, 1)});
    EXPECT_EQ(save_dt(), 1) << "nothing to write";
    // Needs no new block, so it succeeds in memory; only the save further down fails.
    EXPECT_EQ(Update(first, {Fill(900, 2)}), first);
    EXPECT_EQ(Insert({Fill(900, 3)}), -1) << "a new block cannot be written";
    EXPECT_EQ(save_dt(), 0) << "the change cannot be saved";
    // Closing succeeds although a change could not be saved, and that change is dropped: both
    // files are compared with their old bytes next.
    ASSERT_EQ(close_dt(), 1);
    EXPECT_EQ(cdmtest::ReadFile(inf), oldTable);
    EXPECT_EQ(cdmtest::ReadFile(dat), data);
    chmod(dat.c_str(), 0644);
    chmod(inf.c_str(), 0644);
}

TEST_F(DataFile, ALostSpaceTableIsRebuiltFromTheBlocks)
{
    std::vector<std::int32_t> records;
    // 1500 bytes make a chain of two pieces, so both first and last pieces are among the blocks to
    // be counted.
    for (int i = 0; i < 5; ++i)
        records.push_back(Insert({Fill(1500, static_cast<std::uint32_t>(i))}));
    Reopen();
    std::int16_t blocks = dt.space->count;
    ASSERT_EQ(close_dt(), 1);
    std::filesystem::remove(inf);
    ASSERT_EQ(init_dt(dat.c_str(), inf.c_str()), 1);
    EXPECT_EQ(dt.space->count, blocks);
    // The real test of the rebuilt table: if it gave a used block as empty, this record could be
    // put over an old one.
    std::int32_t fresh = Insert({Fill(1500, 50)});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadBack(records[static_cast<std::size_t>(i)], 1), Values{Fill(1500, static_cast<std::uint32_t>(i))})
            << "nothing was overwritten";
    EXPECT_EQ(ReadBack(fresh, 1), Values{Fill(1500, 50)});

    // A space table naming blocks beside a missing data file is a damaged set.
    ASSERT_EQ(save_dt(), 1);
    ASSERT_EQ(close_dt(), 1);
    std::filesystem::remove(dat);
    // The opposite loss cannot be repaired, since the records were in the data file. Opening must
    // fail instead of starting with an empty file.
    EXPECT_EQ(init_dt(dat.c_str(), inf.c_str()), 0);
    // The negative handle also tells TearDown that there is nothing to close.
    EXPECT_EQ(dt.dataFile, -1);
}

}  // namespace
