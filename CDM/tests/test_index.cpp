// Index files: the layout of a new file, the entry order and lengths, the block cache,
// the free list, failed writes, and damaged files.
#include <sys/stat.h>

#include <array>
#include <vector>

#include "cdm_test_util.h"

namespace {

using cdmtest::Bytes;
using Block = std::array<std::uint8_t, IxBlockSize>;

// Each test gets its own temporary directory and descriptor. Several helpers, such as init_cache,
// get_free and update_block, take no descriptor, so they rely on an index having been opened
// through Open first.
class IndexFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("x.idx");
        // A negative file number means "not open". TearDown tests for it, so a test that never
        // manages to open the file ends without a call to closeix.
        d.file = -1;
        cdmtest::SetCurrentType(1, {{AtrDtBytes, AtrFkeyed}});
        // saved_dd is shared between tests, and some of them compare it with 0 or 1, so it has to
        // start from a known value.
        saved_dd = 0;
    }
    void TearDown() override
    {
        if (d.file >= 0)
            closeix(&d);
    }
    // Only a result of exactly 1 counts as opened; every other value reads as false. The file is
    // created unless the test passes 0.
    bool Open(std::int16_t create = 1) { return init_ix_file(create, path.c_str(), &d, comp_entry, size_entry) == 1; }

    cdmtest::TempDir dir;
    std::string path;
    IXDESC d{};
};

// A new file is two 512-byte blocks: the header at 0 and one leaf at 512, which is also the root.
// The block count of 2 therefore includes the header.
TEST_F(IndexFile, NewFileLayout)
{
    EXPECT_FALSE(Open(0)) << "no creation without create";
    EXPECT_FALSE(cdmtest::Exists(path));
    ASSERT_TRUE(Open());
    Bytes file = cdmtest::ReadFile(path);
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_EQ(GetI16(&file[0]), 1);      // height
    EXPECT_EQ(GetU16(&file[2]), 2);      // block count
    EXPECT_EQ(GetI32(&file[4]), 512);    // root
    EXPECT_EQ(GetI32(&file[8]), -1);     // free head
    EXPECT_EQ(GetI32(&file[12]), -1);    // end marker: record field
    EXPECT_EQ(GetI16(&file[16]), 0x7fff);  // and type
    // The header's end marker starts at 12 and takes 6 bytes, 4 for the record and 2 for the type,
    // so the unused rest begins at 18.
    for (std::size_t i = 18; i < 512; ++i)
        ASSERT_EQ(file[i], 0) << i;
    EXPECT_EQ(GetI32(&file[512]), 0);    // the first leaf's own offset
    // Six bytes is the end marker alone. The count leaves out the leaf's own 8 leading bytes,
    // which is why the marker lies at 520 and not at 512.
    EXPECT_EQ(GetI16(&file[516]), 6);    // bytes used
    EXPECT_EQ(file[518], 0);             // level
    EXPECT_EQ(file[519], 0);             // changed mark
    EXPECT_EQ(GetI32(&file[520]), -1);
    EXPECT_EQ(GetI16(&file[524]), 0x7fff);

    // Reopened, the cursor stands on the end marker.
    ASSERT_EQ(closeix(&d), 0);
    ASSERT_TRUE(Open(0));
    std::uint8_t current[IxEntryMax];
    ASSERT_EQ(get_current(current, &d), IxOk);
    EXPECT_EQ(EntTypeOf(current), IxEndType);
    EXPECT_EQ(EntRecord(current), -1);
    // The end marker is the only entry, so neither direction has anywhere to go.
    EXPECT_EQ(get_next(current, &d), IxEnd);
    EXPECT_EQ(get_previous(current, &d), IxEnd);
}

// One comparison: key is the search side and entry the stored side. The sides are not
// interchangeable, because an empty key sorts before an identical empty entry.
struct Order {
    const char *name;
    Bytes key;
    Bytes entry;
    int sign;
};

// Reduces a comparison to -1, 0 or 1, since a comparison may return a larger difference, such as
// the 100 that comp_binary gives below.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(IndexOrder, CompareAndSize)
{
    using cdmtest::KeyedEntry;
    using cdmtest::NamedEntry;
    // The position in this list is the attribute number that the cases pass as third argument to
    // KeyedEntry: 0 is the short, 3 the string, 4 the byte string, 5 and 6 the fixed sizes. Number
    // 9 lies beyond the list on purpose. Inserting an attribute in the middle would shift the
    // meaning of the cases.
    cdmtest::SetCurrentType(4, {{AtrDtShort, 0x42}, {AtrDtLong, 0x44}, {AtrDtDouble, 0x48}, {AtrDtString, 0x40},
                                {AtrDtBytes, 0x40}, {9, 0x43}, {9, 0x40}});
    auto i16 = [](std::int16_t v) { Bytes b(2); PutI16(b.data(), v); return b; };
    auto i32 = [](std::int32_t v) { Bytes b(4); PutI32(b.data(), v); return b; };
    auto f64 = [](double v) { Bytes b(8); PutF64(b.data(), v); return b; };
    // The terminating zero is part of the key, hence the + 1.
    auto str = [](const char *s) { return Bytes(s, s + std::strlen(s) + 1); };
    // Only the first ndum bytes are the marker. The buffer has the full entry length so that a
    // comparison has room to read behind them.
    Bytes end(IxEntryMax, 0);
    std::memcpy(end.data(), dume, ndum);
    // Arguments of KeyedEntry are record, type, attribute and key bytes. Order is decided by type,
    // then attribute, then value: i32(-5) under attribute 1 is still above i16(9) under attribute
    // 0. Bytes count as unsigned, so "\xe9" (233) follows "z" (122).
    const Order cases[] = {
        {"smaller type first", KeyedEntry(1, 3, 0, {9}), KeyedEntry(1, 4, 0, {1}), -1},
        {"named below keyed", NamedEntry(1, 0, "zz"), KeyedEntry(1, 1, 0, {1}), -1},
        {"names by bytes", NamedEntry(1, -1, "abc"), NamedEntry(1, -1, "abd"), -1},
        {"equal names", NamedEntry(5, -1, "abc"), NamedEntry(7, -1, "abc"), 0},
        {"everything before the end marker", KeyedEntry(1, 0x7ffe, 255, Bytes(255, 0xff)), end, -1},
        {"the end marker equals the end marker", end, end, 0},
        {"attribute first", KeyedEntry(1, 4, 1, i32(-5)), KeyedEntry(1, 4, 0, i16(9)), 1},
        {"empty key before an empty entry", KeyedEntry(1, 4, 4, {}), KeyedEntry(1, 4, 4, {}), -1},
        {"empty entry before a key", KeyedEntry(1, 4, 4, {0}), KeyedEntry(1, 4, 4, {}), 1},
        {"short numbers signed", KeyedEntry(1, 4, 0, i16(-2)), KeyedEntry(1, 4, 0, i16(1)), -1},
        {"long numbers signed", KeyedEntry(1, 4, 1, i32(70000)), KeyedEntry(1, 4, 1, i32(-70000)), 1},
        {"doubles", KeyedEntry(1, 4, 2, f64(-0.5)), KeyedEntry(1, 4, 2, f64(0.25)), -1},
        {"strings stop at their zero", KeyedEntry(1, 4, 3, str("ab")), KeyedEntry(1, 4, 3, Bytes{'a', 'b', 0, 'z'}), 0},
        {"strings as unsigned bytes", KeyedEntry(1, 4, 3, str("\xe9")), KeyedEntry(1, 4, 3, str("z")), 1},
        // Long strings are compared a word at a time: differences and ends on either side
        // of a word's edge, and bytes behind an end that must not count.
        {"long strings differ late", KeyedEntry(1, 4, 3, str("0123456789abcdeX")), KeyedEntry(1, 4, 3, str("0123456789abcdeY")), -1},
        {"long strings differ in the second word", KeyedEntry(1, 4, 3, str("01234567z")), KeyedEntry(1, 4, 3, str("01234567a")), 1},
        {"long equal strings", KeyedEntry(1, 4, 3, str("the same text, twice")), KeyedEntry(1, 4, 3, str("the same text, twice")), 0},
        {"a prefix first, in a word", KeyedEntry(1, 4, 3, str("0123456")), KeyedEntry(1, 4, 3, str("01234567")), -1},
        {"a prefix first, across words", KeyedEntry(1, 4, 3, str("0123456789")), KeyedEntry(1, 4, 3, str("01234567")), 1},
        {"bytes behind the zero, in a word", KeyedEntry(1, 4, 3, Bytes{'a', 'b', 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x'}),
         KeyedEntry(1, 4, 3, Bytes{'a', 'b', 0, 'y', 'y', 'y', 'y', 'y', 'y', 'y'}), 0},
        {"a zero where the other goes on", KeyedEntry(1, 4, 3, Bytes{'a', 'b', 'c', 'd', 0, 'z', 'z', 'z', 'z'}),
         KeyedEntry(1, 4, 3, Bytes{'a', 'b', 'c', 'd', 'e', 0, 0, 0, 0}), -1},
        {"a difference behind a zero", KeyedEntry(1, 4, 3, Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', 0, 'q'}),
         KeyedEntry(1, 4, 3, Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', 0, 'r'}), 0},
        {"long names", NamedEntry(1, -1, "a name of some length"), NamedEntry(1, -1, "a name of some lengtH"), 1},
        {"byte strings: prefix first", KeyedEntry(1, 4, 4, {1, 2}), KeyedEntry(1, 4, 4, {1, 2, 0}), -1},
        {"byte strings unsigned", KeyedEntry(1, 4, 4, {0x80}), KeyedEntry(1, 4, 4, {0x7f, 0xff}), 1},
        {"fixed size: only its bytes", KeyedEntry(1, 4, 5, {1, 2, 3, 9}), KeyedEntry(1, 4, 5, {1, 2, 3, 0}), 0},
        {"fixed size 0: always equal", KeyedEntry(1, 4, 6, {1}), KeyedEntry(1, 4, 6, {2}), 0},
        {"a short number too short for one", KeyedEntry(1, 4, 0, {5}), KeyedEntry(1, 4, 0, i16(3)), 1},
        {"an attribute the type lacks: bytes", KeyedEntry(1, 4, 9, {2}), KeyedEntry(1, 4, 9, {1, 5}), 1},
        {"record field takes no part", KeyedEntry(11, 4, 4, {3}), KeyedEntry(99, 4, 4, {3}), 0},
    };
    for (const Order &c : cases)
        EXPECT_EQ(Sign(comp_entry(c.key.data(), c.entry.data())), c.sign) << c.name;

    // The block search of the object index settles the search key once per block: it must
    // stop where a plain scan with comp_entry stops, with the same comparison, for every key
    // against blocks mixing types, attributes, names, empty keys and the end marker.
    {
        // Both sides of the cases serve as search keys and as block contents. The limit keeps out
        // the 264-byte key, since up to nine neighbours must fit into one block's entry area; long
        // new cases have to respect that too.
        std::vector<Bytes> entries;
        for (const Order &c : cases)
            for (const Bytes *e : {&c.key, &c.entry})
                if (size_entry(e->data()) <= 64)
                    entries.push_back(*e);
        IXDESC objectIndex{};
        objectIndex.compare = comp_entry;
        objectIndex.size = size_entry;
        // pci is pointed at a descriptor local to this scope, so the old value must be put back
        // before the scope ends.
        IXDESC *before = pci;
        pci = &objectIndex;
        // Steps of 7 with up to 9 entries make neighbouring blocks overlap by two: entries 0 to 8,
        // then 7 to 15. The entries are not sorted, which does no harm because both searches stop
        // at the first one that is not below the key.
        for (std::size_t first = 0; first < entries.size(); first += 7) {
            Block block{};
            std::int32_t used = 0;
            for (std::size_t i = first; i < entries.size() && i < first + 9; ++i) {
                std::int16_t n = size_entry(entries[i].data());
                std::memcpy(block.data() + IxBlkEntries + used, entries[i].data(), static_cast<std::size_t>(n));
                used += n;
            }
            PutI16(block.data() + IxBlkUsed, static_cast<std::int16_t>(used));
            for (const Bytes &key : entries) {
                // These values hold when the key is above everything in the block: the position
                // just behind the last entry, and 1.
                std::int16_t expectedAt = static_cast<std::int16_t>(used), expected = 1;
                for (std::int32_t p = 0; p < used; p += size_entry(block.data() + IxBlkEntries + p)) {
                    std::int16_t r = comp_entry(key.data(), block.data() + IxBlkEntries + p);
                    // The raw comparison is kept, not its sign, so IxSearchBlock must return the
                    // very number comp_entry returns.
                    if (r <= 0) {
                        expectedAt = static_cast<std::int16_t>(p), expected = r;
                        break;
                    }
                }
                std::int16_t result = 99;
                EXPECT_EQ(IxSearchBlock(key.data(), block.data(), &result), expectedAt) << first;
                EXPECT_EQ(result, expected) << first;
            }
        }
        pci = before;
    }

    EXPECT_EQ(Sign(comp_binary(2, Bytes{1, 2}.data(), 3, Bytes{1, 2, 0}.data())), -1);
    // The exact difference of unsigned bytes, 200 - 100. Read as signed bytes it would be -56 -
    // 100 = -156.
    EXPECT_EQ(comp_binary(1, Bytes{200}.data(), 1, Bytes{100}.data()), 100);

    // Lengths.
    EXPECT_EQ(size_entry(end.data()), 6);
    // A named entry takes 6 bytes, one more, and the name, rounded up to an even length: 6 + 1 + 3
    // = 10, but 6 + 1 + 4 = 11 becomes 12.
    EXPECT_EQ(size_entry(NamedEntry(1, 0, "abc").data()), 10);
    EXPECT_EQ(size_entry(NamedEntry(1, 0, "abcd").data()), 12);
    EXPECT_EQ(size_entry(NamedEntry(1, 0, std::string(255, 'n')).data()), 262);
    // A keyed entry takes 8 bytes plus the key, again rounded up to even: 8 + 1 = 9 becomes 10,
    // and 8 + 255 = 263 becomes 264.
    EXPECT_EQ(size_entry(KeyedEntry(1, 1, 0, {}).data()), 8);
    EXPECT_EQ(size_entry(KeyedEntry(1, 1, 0, {1}).data()), 10);
    EXPECT_EQ(size_entry(KeyedEntry(1, 1, 0, Bytes(255, 1)).data()), 264);
    Bytes def(IxEntryMax, 0);
    SetEntType(def.data(), 7);
    // The length is 8 plus 2 for each attribute: 3 give 14 and 128 give 264. With 129 it would be
    // 266, which is refused with -1.
    def[DefAtrCount] = 3;
    EXPECT_EQ(size_def_entry(def.data()), 14);
    def[DefAtrCount] = 128;
    EXPECT_EQ(size_def_entry(def.data()), 264);
    def[DefAtrCount] = 129;
    EXPECT_EQ(size_def_entry(def.data()), -1);
    Bytes key(IxEntryMax, 0), other(IxEntryMax, 0);
    SetEntType(key.data(), 3);
    SetEntType(other.data(), 5);
    EXPECT_EQ(Sign(comp_def_entry(key.data(), other.data())), -1);
}

// Blocks taken from the file and recorded, each a leaf with one entry.
std::vector<std::int32_t> TakeChangedBlocks(int n)
{
    std::vector<std::int32_t> offsets;
    for (int i = 0; i < n; ++i) {
        Block b;
        EXPECT_EQ(get_block(0, b), 0);
        // The block holds the end marker and nothing else, so its used count is the marker's
        // length.
        PutI16(b.data() + IxBlkUsed, ndum);
        std::memcpy(b.data() + IxBlkEntries, dume, ndum);
        // This overwrites the first byte of the record field. The type behind it is untouched, so
        // the entry is still an end marker.
        b[IxBlkEntries] = static_cast<std::uint8_t>(i);  // tells the blocks apart
        update_block(b);
        // get_block has stored the block's own file offset in its first four bytes.
        offsets.push_back(GetI32(b.data()));
    }
    return offsets;
}

// Ten images fill the cache. The victim is the first clean image, or image 0 once they are all
// changed, and a changed victim must be written before its memory is reused.
TEST_F(IndexFile, CacheEvictsFirstCleanElseFirstAndWritesIt)
{
    ASSERT_TRUE(Open());
    init_cache();  // empty: the blocks below fill it
    std::vector<std::int32_t> offsets = TakeChangedBlocks(10);
    EXPECT_EQ(d.cache->count, 10);
    EXPECT_EQ(saved_dd, 0) << "extending the file is not a change";
    Bytes before = cdmtest::ReadFile(path);

    // An eleventh changed block: every image is changed, so image 0 is written and reused.
    std::uint8_t *first = *VarrAt<std::uint8_t *>(d.cache, 0);
    TakeChangedBlocks(1);
    EXPECT_EQ(d.cache->count, 10);
    EXPECT_EQ(*VarrAt<std::uint8_t *>(d.cache, 9), first) << "the victim's image, moved to the end";
    EXPECT_EQ(saved_dd, 1);
    Bytes after = cdmtest::ReadFile(path);
    std::size_t at = static_cast<std::size_t>(offsets[0]);
    EXPECT_EQ(after[at + IxBlkEntries], 0);  // block 0's content reached the file
    EXPECT_EQ(after[at + IxBlkChanged], 0) << "the mark is 0 in the file";
    EXPECT_EQ(GetI16(&after[at + IxBlkUsed]), ndum);
    // The used count differs from the copy read before the eviction, so it was the eviction that
    // wrote the block, not the earlier growing of the file.
    EXPECT_NE(before[at + IxBlkUsed], after[at + IxBlkUsed]);
    EXPECT_EQ(chk_cache(offsets[0]), -1);

    // A clean block is the victim before any changed one.
    ASSERT_EQ(saveix(&d), 0);
    // Saving clears the changed marks, so that a single block can be marked again below.
    Block b;
    ASSERT_EQ(retrieve_block(0, offsets[5], b, 1), 0);
    b[IxBlkEntries + 1] = 1;
    update_block(b);  // offsets[5] changed again, the rest clean
    // The victim's offset is read before the eviction, because the eviction changes the order of
    // the images.
    std::int16_t clean = unchg_bl();
    std::int32_t victim = GetI32(*VarrAt<std::uint8_t *>(d.cache, clean));
    TakeChangedBlocks(1);
    EXPECT_EQ(chk_cache(victim), -1);
    EXPECT_NE(chk_cache(offsets[5]), -1);
}

TEST_F(IndexFile, RootHitMovesToTheEndOfAFullCache)
{
    ASSERT_TRUE(Open());
    Block root;
    ASSERT_EQ(retrieve_block(0, d.header.root, root, 1), 0);
    ASSERT_EQ(d.cache->count, 1);
    TakeChangedBlocks(9);
    ASSERT_EQ(d.cache->count, 10);
    // chk_cache is more than a lookup: the root was cached first, at position 0, and this call
    // moves it to 9. Positions obtained earlier are out of date afterwards.
    EXPECT_EQ(chk_cache(d.header.root), 9);
    EXPECT_EQ(GetI32(*VarrAt<std::uint8_t *>(d.cache, 9)), d.header.root);
}

// Free blocks form a chain through their first four bytes, with the head in the header and -1 at
// the end. Freeing a and then b gives head 1536, which points to 1024, so b is handed out first.
TEST_F(IndexFile, FreeBlocksComeBackLastInFirstOut)
{
    ASSERT_TRUE(Open());
    Block a, b;
    ASSERT_EQ(get_block(0, a), 0);
    ASSERT_EQ(get_block(0, b), 0);
    std::int32_t offsetA = GetI32(a.data()), offsetB = GetI32(b.data());
    // A new block goes at the block count times 512: 2 * 512 = 1024, then 3 * 512 = 1536.
    EXPECT_EQ(offsetA, 1024);
    EXPECT_EQ(offsetB, 1536);
    EXPECT_EQ(d.header.blockCount, 4);
    put_free(a);
    put_free(b);
    EXPECT_EQ(d.header.freeHead, offsetB);
    // No saveix comes first, so put_free itself must have written the block to the file.
    Bytes file = cdmtest::ReadFile(path);
    EXPECT_EQ(GetI32(&file[static_cast<std::size_t>(offsetB)]), offsetA) << "the freed block points at the old head";
    EXPECT_EQ(file[static_cast<std::size_t>(offsetB) + IxBlkLevel], 255);
    EXPECT_EQ(get_free(), offsetB);
    EXPECT_EQ(get_free(), offsetA);
    EXPECT_EQ(d.header.freeHead, -1);
    // The chain is empty and the count is 4, so the next block is 4 * 512 = 2048.
    EXPECT_EQ(get_free(), 2048) << "only then does the file grow";
    EXPECT_EQ(d.header.blockCount, 5);
}

TEST_F(IndexFile, FailedWritesReachTheCaller)
{
    ASSERT_TRUE(Open());
    std::vector<std::int32_t> offsets = TakeChangedBlocks(3);
    {
        // Header and first leaf end at 1024, so they can still be written, while the three changed
        // blocks from 1024 on cannot. The limit ends with the enclosing braces, which lets the
        // later save succeed.
        cdmtest::WriteLimit limit(1024);  // the blocks behind the first leaf cannot be written
        EXPECT_EQ(saveix(&d), -1);
        Block b;
        EXPECT_EQ(get_block(0, b), -1) << "the file cannot grow";
    }
    for (std::int32_t offset : offsets)
        EXPECT_NE((*VarrAt<std::uint8_t *>(d.cache, chk_cache(offset)))[IxBlkChanged], 0) << "kept for the next save";
    EXPECT_EQ(saveix(&d), 0);

    {
        // The limit falls inside the 512-byte header, so a write that is only partly done must
        // count as failed.
        cdmtest::WriteLimit limit(100);  // a short header write
        EXPECT_EQ(saveix(&d), -1);
    }
    EXPECT_EQ(saveix(&d), 0);
}

TEST_F(IndexFile, FailedEvictionKeepsTheBlock)
{
    ASSERT_TRUE(Open());
    // Drops the images cached so far, so that the ten changed blocks alone fill the cache and no
    // clean victim is left.
    init_cache();
    std::vector<std::int32_t> offsets = TakeChangedBlocks(10);
    {
        // Blocks from 1024 on cannot be written, but the root at 512 can still be read. Storing it
        // needs a victim, whose write fails, so the cache grows to 11 images instead of losing a
        // change.
        cdmtest::WriteLimit limit(static_cast<rlim_t>(offsets[0]));
        Block b;
        ASSERT_EQ(retrieve_block(0, d.header.root, b, 1), 0);  // a clean block to store: victim write fails
    }
    EXPECT_EQ(d.cache->count, 11) << "nothing changed was dropped";
    ASSERT_EQ(saveix(&d), 0);
    Bytes file = cdmtest::ReadFile(path);
    // The tag of each block equals its index in offsets, so a lost or mixed-up block shows here.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(file[static_cast<std::size_t>(offsets[i]) + IxBlkEntries], i);
}

// Files installed without write access: they open for reading, and nothing is written to
// them at open, save or close; changes cannot be saved.
TEST_F(IndexFile, AReadOnlyFileOpensAndIsNeverWritten)
{
    ASSERT_TRUE(Open());
    TakeChangedBlocks(3);
    ASSERT_EQ(saveix(&d), 0);
    ASSERT_EQ(closeix(&d), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The modification time is compared as well as the contents, because writing identical bytes
    // would leave the contents equal.
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const Bytes file = cdmtest::ReadFile(path);

    ASSERT_TRUE(Open(0));
    EXPECT_EQ(d.readOnly, 1);
    Block root;
    ASSERT_EQ(retrieve_block(0, d.header.root, root, 1), 0);
    EXPECT_EQ(saveix(&d), 0) << "nothing to write";
    ASSERT_EQ(closeix(&d), 0);

    ASSERT_TRUE(Open(0));
    // Set back to 0 so that the check after the failed save sees only writes made from here on.
    saved_dd = 0;
    Block b;
    EXPECT_EQ(get_block(0, b), -1) << "the file cannot grow";
    ASSERT_EQ(retrieve_block(0, d.header.root, root, 1), 0);
    // Flipping one bit makes a real change in the cached block. The save must report it as
    // unsaved, yet the close still succeeds.
    root[IxBlkEntries] ^= 1;
    update_block(root);
    EXPECT_EQ(saveix(&d), -1) << "a change cannot be saved";
    EXPECT_EQ(saved_dd, 0) << "nothing reached the file";
    EXPECT_EQ(closeix(&d), 0);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(cdmtest::ReadFile(path), file);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    chmod(path.c_str(), 0644);
}

TEST_F(IndexFile, CloseWritesTheHeaderOnlyWhenItChanged)
{
    ASSERT_TRUE(Open());
    ASSERT_EQ(closeix(&d), 0);
    ASSERT_TRUE(Open(0));
    {
        // With a limit of 0 a write cannot succeed, so a result of 0 shows that closeix wrote
        // nothing.
        cdmtest::WriteLimit limit(0);  // any write would fail the close
        EXPECT_EQ(closeix(&d), 0);
    }
    ASSERT_TRUE(Open(0));
    Block b;
    ASSERT_EQ(get_block(0, b), 0);  // the block count changes
    {
        cdmtest::WriteLimit limit(0);
        EXPECT_EQ(closeix(&d), -1) << "the changed header could not be written";
    }
    // The file grew to 3 * 512 bytes in get_block already; the failed header write does not undo
    // that.
    EXPECT_EQ(cdmtest::ReadFile(path).size(), 1536u);
}

// A new index file, damaged one way, then opened.
struct Damage {
    const char *name;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    bool opens;
};

TEST_F(IndexFile, DamagedFilesFailCleanly)
{
    ASSERT_TRUE(Open());
    ASSERT_EQ(closeix(&d), 0);
    const Bytes good = cdmtest::ReadFile(path);
    // Numbers are stored low byte first: {0, 1, 0, 0} is 256, inside the header, {1, 2, 0, 0} is
    // 513, and {0xfa, 0x01} is 506, more than the 504 bytes a leaf has for entries. A used count
    // of 8 leaves 2 bytes behind the 6-byte marker, too few for another entry. The changed mark
    // matters only in the cache, so a stale one does not stop the open.
    const Damage cases[] = {
        {"height 0", 0, {0, 0}, false},
        {"height 40", 0, {40, 0}, false},
        {"block count 1", 2, {1, 0}, false},
        {"block count beyond the file", 2, {9, 0}, false},
        {"root inside the header block", 4, {0, 1, 0, 0}, false},
        {"root not on a block boundary", 4, {1, 2, 0, 0}, false},
        {"free head outside the file", 8, {0, 8, 0, 0}, false},
        {"no end marker in the header", 16, {0, 0}, false},
        {"root leaf empty", 516, {0, 0}, false},
        {"root leaf beyond its area", 516, {0xfa, 0x01}, false},
        {"root at a wrong level", 518, {1}, false},
        {"root entry running past bytes used", 516, {8, 0}, false},
        {"root marked free", 518, {255}, false},
        {"stale changed mark in the file", 519, {1}, true},
    };
    for (const Damage &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the sound copy each time keeps one damage from adding to the next.
        Bytes bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.offset));
        cdmtest::WriteFile(path, bad);
        EXPECT_EQ(Open(0), c.opens);
        if (d.file >= 0)
            closeix(&d);
    }
    // At 700 bytes the header is whole but the root leaf, which runs from 512 to 1024, is cut off.
    // At 100 bytes even the header is incomplete.
    cdmtest::WriteFile(path, Bytes(good.begin(), good.begin() + 700));
    EXPECT_FALSE(Open(0)) << "truncated";
    cdmtest::WriteFile(path, Bytes(good.begin(), good.begin() + 100));
    EXPECT_FALSE(Open(0)) << "short header";
}

}  // namespace
