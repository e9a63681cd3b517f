// Memory lists: growth and capacities, limits, insertion, deletion, searches, freeing.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MEMPRO.h"
#include "MemAllocHook.h"

namespace {

// The block sizes of the growth rule.
const long blockSizes[] = {20,   30,   45,   67,   100,  150,   225,   337,   505,   757,  1135,
                           1702, 2553, 3829, 5743, 8614, 12921, 19381, 29071, 43606, 64000};

int capacityOf(const void *list) { return MemListHeader(list)->capacity; }

// Widens the elements to int so that a whole list can be compared with a vector literal and
// printed as numbers when a test fails. It copies the counted elements only, not the spare
// capacity.
std::vector<int> shorts(const std::int16_t *list)
{
    return std::vector<int>(list, list + MemListCount(list));
}

// Builds a list by appending: MemListMaxEntries as the index lies past every count and so means
// the end. The insertion takes the address of the list because growing may move it. Up to 6 values
// fit the first 20-byte block, (20 - 8) / 2. The caller frees the list.
std::int16_t *shortList(std::initializer_list<std::int16_t> values)
{
    auto *list = static_cast<std::int16_t *>(MemListMalloc(DataTshort, 0, 0));
    for (std::int16_t v : values)
        MemListInsert(&list, MemListMaxEntries, &v);
    return list;
}

TEST(MemListGrowth, NewListsFollowTheGrowthRule)
{
    struct Case {
        std::int16_t type;
        MemIndex count;
        MemSize size;
        // The expected capacity is (block size - 8) / element size, rounded down, for the smallest
        // block that holds the header and count elements. Four longs need 8 + 16 = 24 bytes, so
        // the 30-byte block is taken and has room for (30 - 8) / 4 = 5. For the two pointer types
        // the division uses 4, whatever elemSize says.
        int capacity;
        MemSize elemSize;
    };
    const Case cases[] = {
        {DataTlong, 0, 0, 3, 4},          // 20-byte block
        {DataTlong, 4, 0, 5, 4},          // 30-byte block
        {DataTlong, 3, 99, 3, 4},         // the size counts only for types 9 and 11
        {DataTdouble, 7999, 0, 7999, 8},  // 64000 bytes
        {DataTrecord, 3199, 20, 3199, 20},
        {DataTchararray, 0, 5, 2, 5},
        {DataTshort, 31996, 0, 31996, 2},
        {DataTshort, 21800, 0, 31996, 2},  // past 43606 bytes: capped at 64000
        // Pointers count at a nominal 4 bytes; the block holds them at their real width.
        {DataTstring, 0, 0, 3, sizeof(void *)},
        {DataTpointer, 4, 0, 5, sizeof(void *)},
        {DataTstring, 15998, 0, 15998, sizeof(void *)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " count " << c.count);
        void *list = MemListMalloc(c.type, c.count, c.size);
        ASSERT_NE(list, nullptr);
        const MEMLISTHDR *hdr = MemListHeader(list);
        EXPECT_EQ(hdr->capacity, c.capacity);
        EXPECT_EQ(hdr->count, 0);
        EXPECT_EQ(hdr->elemSize, c.elemSize);
        EXPECT_EQ(hdr->type, c.type);
        // The elements start right behind the header, and doubles and pointers among them need
        // this alignment.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(list) % 8, 0u);
        // Every slot of the capacity is really there (ASan checks the last one).
        std::memset(list, 0xAB, static_cast<std::size_t>(hdr->capacity) * hdr->elemSize);
        MemListFree(list);
    }
}

TEST(MemListGrowth, EveryBlockSizeOfTheSequence)
{
    // With 1-byte elements the capacity is the block size less the header, and the
    // capacity of large blocks does not fit a signed 16-bit field.
    for (std::size_t k = 0; k + 2 < std::size(blockSizes); ++k) {
        SCOPED_TRACE(blockSizes[k]);
        // The first count fills a block exactly and the second is one element too many for it. For
        // the 20-byte block, 12 elements give capacity 12, while 13 need 21 bytes and move up to
        // the 30-byte block with capacity 22.
        void *fits = MemListMalloc(DataTchar, static_cast<MemIndex>(blockSizes[k] - 8), 0);
        void *next = MemListMalloc(DataTchar, static_cast<MemIndex>(blockSizes[k] - 7), 0);
        EXPECT_EQ(capacityOf(fits), blockSizes[k] - 8);
        EXPECT_EQ(capacityOf(next), blockSizes[k + 1] - 8);
        MemListFree(fits);
        MemListFree(next);
    }
    // The loop stops before the 64000-byte block because 1-byte elements cannot reach it: that
    // would take 43599 entries, and a list may have 32000. The largest permitted request needs
    // 32008 bytes and gets the 43606-byte block.
    void *last = MemListMalloc(DataTchar, 32000, 0);
    EXPECT_EQ(capacityOf(last), 43606 - 8);
    MemListFree(last);
}

TEST(MemListGrowth, InsertionGrowsByTheRuleAndDeletionNeverShrinks)
{
    auto *list = static_cast<std::int32_t *>(MemListMalloc(DataTlong, 0, 0));
    std::vector<int> capacities;
    for (std::int32_t i = 0; i < 40; ++i) {
        MemListInsert(&list, MemListMaxEntries, &i);
        // A capacity is noted only when it differs from the last one, so the vector ends up
        // holding the growth steps in order.
        if (capacities.empty() || capacities.back() != capacityOf(list))
            capacities.push_back(capacityOf(list));
    }
    // These are the block sizes from 20 to 225, less 8 and divided by 4: (67 - 8) / 4 gives 14 and
    // (225 - 8) / 4 gives 54, which is enough for all 40 entries.
    EXPECT_EQ(capacities, (std::vector<int>{3, 5, 9, 14, 23, 35, 54}));
    for (std::int32_t i = 0; i < 40; ++i)
        EXPECT_EQ(list[i], i);
    MemListDeleteRange(list, 0, 39);
    EXPECT_EQ(MemListCount(list), 0);
    EXPECT_EQ(capacityOf(list), 54);
    MemListFree(list);
}

TEST(MemListGrowth, ReallocMakesRoomOnlyWhenNeeded)
{
    EXPECT_EQ(MemListRealloc(nullptr, 10), nullptr);
    std::int16_t *list = shortList({1, 2, 3});
    // The same address must come back: a sufficient capacity leaves the list where it is, and
    // pointers into it stay valid.
    EXPECT_EQ(MemListRealloc(list, 6), list);  // capacity 6 already
    list = static_cast<std::int16_t *>(MemListRealloc(list, 100));
    EXPECT_EQ(capacityOf(list), 108);  // 225-byte block
    EXPECT_EQ(shorts(list), (std::vector<int>{1, 2, 3}));
    MemListFree(list);
}

TEST(MemListGrowth, RefusesUnknownTypesAndEmptyElements)
{
    // The size passed is a usable 4, so the refusal can only come from the type.
    for (std::int16_t type : {0, 3, 8, 12, -1, 100})
        EXPECT_EQ(MemListMalloc(type, 1, 4), nullptr) << type;
    // These two types take their element size from the caller, so a size of 0 leaves nothing to
    // store. A refusal returns null and does not end the process, unlike passing a limit.
    EXPECT_EQ(MemListMalloc(DataTrecord, 1, 0), nullptr);
    EXPECT_EQ(MemListMalloc(DataTchararray, 1, 0), nullptr);
}

// ---- Limits ------------------------------------------------------------------------------

constexpr const char *TooLarge = "A list required a too large a size";
// The two messages belong to separate limits. The first is reported when header and elements
// exceed 64000 bytes, the second when there are more than 32000 entries, even if their bytes would
// fit.
constexpr const char *TooMany = "A list required too many entries";

// Appends count copies of one dummy element, so the list passes through every growth step up to
// the limit under test. With size 0 the buffer has 8 bytes, enough for the widest fixed-size
// element. Its last byte is a terminator, so it can also be read as text.
void fillList(std::int16_t type, MemSize size, int count)
{
    void *list = MemListMalloc(type, 0, size);
    std::vector<char> element(size ? size : 8, 'x');
    element.back() = '\0';
    for (int i = 0; i < count; ++i)
        MemListInsert(&list, MemListMaxEntries, element.data());
    // For the pointer types the elements are only filler bytes. The list alone may be freed here,
    // because freeing the elements would hand invalid addresses to the allocator.
    MemListFree(list);
}

// Each count is the largest that its type allows. 15998 nominal 4-byte pointers, 7999 doubles and
// 31996 shorts all come to exactly 64000 bytes with the header; 3199 records of 20 bytes come to
// 63988. For chars the entry limit of 32000 applies first.
TEST(MemListLimits, ListsUpToTheLimitsWork)
{
    fillList(DataTstring, 0, 15998);
    fillList(DataTdouble, 0, 7999);
    fillList(DataTshort, 0, 31996);
    fillList(DataTrecord, 20, 3199);
    fillList(DataTchar, 0, 32000);
}

// GoogleTest runs suites whose names end in DeathTest before the others. Each count is one past
// the limit: 15999 * 4 + 8 = 64004 bytes is too large, whereas 32001 chars would need just 32009
// bytes and are stopped by the number of entries.
TEST(MemListLimitsDeathTest, PassingALimitEndsTheProcessWithAFailureStatus)
{
    struct Case {
        std::int16_t type;
        MemSize size;
        int count;
        const char *message;
    };
    const Case cases[] = {
        {DataTstring, 0, 15999, TooLarge},
        {DataTpointer, 0, 15999, TooLarge},
        {DataTdouble, 0, 8000, TooLarge},
        {DataTshort, 0, 31997, TooLarge},
        {DataTrecord, 20, 3200, TooLarge},
        {DataTchar, 0, 32001, TooMany},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // The anchors require the message to be all that is written to stderr. The status is
        // EXIT_FAILURE, which sets a passed limit apart from exhausted memory, where the process
        // ends with -1.
        EXPECT_EXIT(fillList(c.type, c.size, c.count), testing::ExitedWithCode(EXIT_FAILURE), std::string("^") + c.message + "$");
    }
    // The limits also hold when the room is asked for at once and nothing is inserted: 15999 * 4 +
    // 8 = 64004 bytes here, and 16000 * 4 + 8 = 64008 in the reallocation below.
    EXPECT_EXIT(MemListMalloc(DataTstring, 15999, 0), testing::ExitedWithCode(EXIT_FAILURE), TooLarge);
    EXPECT_EXIT(MemListRealloc(MemListMalloc(DataTlong, 0, 0), 16000), testing::ExitedWithCode(EXIT_FAILURE), TooLarge);
}

// ---- Insertion -------------------------------------------------------------------------

TEST(MemListInsert, IndexPlacesOrAppends)
{
    struct Case {
        MemIndex index;
        // The position where the element really landed, which is what the insertion returns. With
        // three entries, a requested index of 4 is brought down to 3.
        MemIndex placed;
        std::vector<int> result;
    };
    const Case cases[] = {
        {0, 0, {99, 10, 20, 30}},
        {1, 1, {10, 99, 20, 30}},
        {3, 3, {10, 20, 30, 99}},
        {4, 3, {10, 20, 30, 99}},
        {MemListMaxEntries, 3, {10, 20, 30, 99}},
        {-1, 0, {99, 10, 20, 30}},  // a negative index counts as 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        std::int16_t *list = shortList({10, 20, 30});
        std::int16_t element = 99;
        EXPECT_EQ(MemListInsert(&list, c.index, &element), c.placed);
        EXPECT_EQ(shorts(list), c.result);
        MemListFree(list);
    }
}

TEST(MemListInsert, NullAddressListOrElementDoNothing)
{
    // A refused insertion returns 0, which is also the position of a successful insertion at the
    // front. The return value alone cannot tell a caller which of the two happened, so the test
    // looks at the list as well.
    std::int16_t element = 5;
    std::int16_t *none = nullptr;
    EXPECT_EQ(MemListInsert(nullptr, 0, &element), 0);
    EXPECT_EQ(MemListInsert(&none, 0, &element), 0);
    EXPECT_EQ(none, nullptr);
    std::int16_t *list = shortList({1});
    EXPECT_EQ(MemListInsert(&list, 1, nullptr), 0);
    EXPECT_EQ(shorts(list), (std::vector<int>{1}));
    MemListFree(list);
}

TEST(MemListInsert, AnElementOfTheSameListIsCopiedBeforeTheListMoves)
{
    std::int16_t *list = shortList({10, 20, 30, 40, 50, 60});  // full: the next insertion moves it
    ASSERT_EQ(capacityOf(list), 6);
    // The source points into the block that this insertion replaces, so the value 30 has to be
    // saved before the block is reallocated. Afterwards the address may no longer be valid.
    EXPECT_EQ(MemListInsert(&list, 0, &list[2]), 0);
    EXPECT_EQ(shorts(list), (std::vector<int>{30, 10, 20, 30, 40, 50, 60}));
    // The list now has room for 11, so it stays in place and only the shift matters. Slot 5 holds
    // 50 beforehand. Once the entries from index 1 on have moved up, it holds 40, and a late read
    // would insert that.
    MemListInsert(&list, 1, &list[5]);  // shifted over if read late
    EXPECT_EQ(shorts(list), (std::vector<int>{30, 50, 10, 20, 30, 40, 50, 60}));
    MemListFree(list);

    // A 100-byte element needs 108 bytes with the header, so the 150-byte block holds just one.
    // The second insertion therefore moves the list while its source lies inside it.
    auto *texts = static_cast<char *>(MemListMalloc(DataTchararray, 0, 100));
    MemListInsert(&texts, 0, "first");
    MemListInsert(&texts, 0, texts);  // a large element, copied through a block
    EXPECT_STREQ(texts, "first");
    EXPECT_STREQ(texts + 100, "first");
    MemListFree(texts);
}

TEST(MemListInsert, InlineTextIsCutAndPadded)
{
    // Each element is 4 bytes including the terminator, so "abcdef" keeps three characters.
    auto *list = static_cast<char *>(MemListMalloc(DataTchararray, 0, 4));
    MemListInsert(&list, MemListMaxEntries, "abcdef");
    MemListInsert(&list, MemListMaxEntries, "ab");
    // The short text was read only up to its end (ASan checks it).
    static const char shortText[2] = {'z', '\0'};
    MemListInsert(&list, MemListMaxEntries, shortText);
    EXPECT_STREQ(list, "abc");
    // Compares all 4 bytes, because a string comparison would stop at the first terminator and
    // miss a leftover byte in the padding.
    EXPECT_EQ(std::memcmp(list + 4, "ab\0\0", 4), 0);
    EXPECT_STREQ(list + 8, "z");
    MemListFree(list);
}

TEST(MemListInsert, RecordsAreCopiedWhole)
{
    struct Rec {
        char name[6];
        std::int32_t value;
    };
    auto *list = static_cast<Rec *>(MemListMalloc(DataTrecord, 0, sizeof(Rec)));
    // The zero byte inside the name would end a text copy after "a". Comparing the whole record
    // shows that the bytes behind it and the value arrived too.
    Rec a = {"a\0bc", 7};
    MemListInsert(&list, 0, &a);
    EXPECT_EQ(std::memcmp(&list[0], &a, sizeof a), 0);
    MemListFree(list);
}

// ---- Deletion ------------------------------------------------------------------------------

TEST(MemListDelete, RangesAreNotClamped)
{
    // Both ends are part of the range. A range that reaches outside the list or runs backwards
    // leaves the list unchanged and is not trimmed to fit: with 6 entries the last valid index is
    // 5, so 2..6 deletes nothing, not even entries 2 to 5.
    struct Case {
        MemIndex first, last;
        std::vector<int> result;
    };
    const std::vector<int> all = {0, 1, 2, 3, 4, 5};
    const Case cases[] = {
        {2, 6, all},  // last at the count
        {3, 2, all},
        {-1, 2, all},
        {6, 6, all},
        {1, 3, {0, 4, 5}},
        {0, 5, {}},
        {5, 5, {0, 1, 2, 3, 4}},
        {0, 0, {1, 2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        std::int16_t *list = shortList({0, 1, 2, 3, 4, 5});
        MemListDeleteRange(list, c.first, c.last);
        EXPECT_EQ(shorts(list), c.result);
        // A range of one entry must do the same as the single deletion, also for the index 6 just
        // past the end, so these cases run through both functions on equal lists.
        if (c.first == c.last) {
            std::int16_t *again = shortList({0, 1, 2, 3, 4, 5});
            MemListDelete(again, c.first);
            EXPECT_EQ(shorts(again), c.result);
            MemListFree(again);
        }
        MemListFree(list);
    }
    // All four deletion functions accept a null list and do nothing; the test passes by not
    // crashing.
    MemListDelete(nullptr, 0);
    MemListDeleteRange(nullptr, 0, 0);
    MemListDeleteFree(nullptr, 0);
    MemListDeleteRangeFree(nullptr, 0, 0);
}

// Counts the blocks the allocator frees, around the standard one.
struct FreeCounter {
    // Static because the allocator table holds plain function pointers, which carry no object to
    // count in. All instances share the number, so the constructor resets it.
    static inline int frees = 0;
    static void countedFree(void *block)
    {
        ++frees;
        std::free(block);
    }
    // Must stay declared before previous: members are initialised in declaration order, and the
    // initialiser of previous already installs this table.
    const MemAllocatorFns fns = {std::malloc, std::calloc, std::realloc, countedFree};
    const MemAllocatorFns *previous;
    FreeCounter() : previous(MemSetAllocator(&fns)) { frees = 0; }
    ~FreeCounter() { MemSetAllocator(previous); }
};

// Builds a list that owns its texts: every element is a separate block from MemStrDup, and a null
// text is stored as a null pointer. The insertion receives the address of the pointer, since the
// pointer itself is the element.
String *textList(std::initializer_list<const char *> texts)
{
    auto *list = static_cast<String *>(MemListMalloc(DataTstring, 0, 0));
    for (const char *t : texts) {
        String copy = t ? MemStrDup(t) : nullptr;
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    return list;
}

TEST(MemListDelete, FreeingVariantsFreeOwnedElementsOnly)
{
    FreeCounter counter;
    String *texts = textList({"a", "b", nullptr, "d", "e"});
    MemListDeleteFree(texts, 0);
    // One free for "a" and none for the building of the list, although five texts made it grow
    // from 3 slots to 5.
    EXPECT_EQ(counter.frees, 1);
    EXPECT_STREQ(texts[0], "b");
    // Four entries remain, so index 4 is invalid. An invalid index must free nothing as well as
    // delete nothing, or the list would keep a pointer to a freed block.
    MemListDeleteFree(texts, 4);  // past the count: nothing
    MemListDeleteRangeFree(texts, 1, 4);  // not clamped: nothing
    EXPECT_EQ(counter.frees, 1);
    MemListDeleteRangeFree(texts, 0, 1);  // "b" and the null text
    // Two entries went but the count rose by one, because a null element causes no call to the
    // allocator's free.
    EXPECT_EQ(counter.frees, 2);
    EXPECT_EQ(MemListCount(texts), 2);
    MemListFreeFree(texts);  // "d", "e", then the list
    // Two were counted before; "d", "e" and the list's own block make five.
    EXPECT_EQ(counter.frees, 5);

    counter.frees = 0;
    String *plain = textList({"kept"});
    String kept = plain[0];
    // The plain variant releases just the list's block. The text stays valid and belongs to
    // whoever kept its pointer, here the test.
    MemListFree(plain);
    EXPECT_EQ(counter.frees, 1);
    EXPECT_STREQ(kept, "kept");
    MemFree(kept);

    counter.frees = 0;
    std::int16_t *numbers = shortList({1, 2, 3});
    // Shorts own no memory, so the freeing variants act like the plain ones and must not take the
    // numbers for addresses. The single free further down is the list's block.
    MemListDeleteFree(numbers, 0);
    MemListDeleteRangeFree(numbers, 0, 1);
    EXPECT_EQ(counter.frees, 0);
    MemListFreeFree(numbers);
    EXPECT_EQ(counter.frees, 1);
    MemListFreeFree(nullptr);
    MemListFree(nullptr);
}

TEST(MemListDelete, OwnedPointerElementsAreFreed)
{
    FreeCounter counter;
    auto *blocks = static_cast<void **>(MemListMalloc(DataTpointer, 0, 0));
    for (int i = 0; i < 3; ++i) {
        void *block = MemMalloc(32);
        MemListInsert(&blocks, MemListMaxEntries, &block);
    }
    MemListFreeFree(blocks);
    // Three element blocks and the list itself.
    EXPECT_EQ(counter.frees, 4);
}

// ---- Searches ------------------------------------------------------------------------------

TEST(MemListSearch, BinarySearchGivesTheInsertionPoint)
{
    struct Case {
        std::int16_t key;
        bool found;
        // The position of the match or, without one, the place where the key would keep the list
        // sorted: 25 belongs at 4, between the last 20 and the 30. Among equal entries the match
        // is whichever one a probe meets first. With five entries the first probe is index 2, so
        // key 20 gives 2 and not 1.
        MemIndex index;
    };
    const Case cases[] = {
        {5, false, 0}, {10, true, 0}, {15, false, 1}, {20, true, 2},  // the probe lands on the middle 20
        {25, false, 4}, {30, true, 4}, {99, false, 5}, {-32768, false, 0},
    };
    std::int16_t *list = shortList({10, 20, 20, 20, 30});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // A value that no search yields, so a search that left the index unwritten would be
        // noticed.
        MemIndex index = -7;
        void *found = MemListBFind(list, DataTshort, 0, &c.key, &index);
        EXPECT_EQ(found != nullptr, c.found);
        EXPECT_EQ(index, c.index);
        if (found) {
            // The result points at the entry inside the list and is not a copy, so it is good only
            // until the list moves or its entries shift.
            EXPECT_EQ(found, &list[index]);
        }
    }
    MemListFree(list);
}

TEST(MemListSearch, EmptyNullAndUnusableSearchesGiveIndexZero)
{
    std::int16_t key = 1;
    std::int16_t *empty = shortList({});
    std::int16_t *list = shortList({1, 2});
    // Both searches have the same signature and must refuse the same input in the same way, so one
    // loop covers them.
    for (auto find : {MemListBFind, MemListLFind}) {
        MemIndex index = -7;
        EXPECT_EQ(find(nullptr, DataTshort, 0, &key, &index), nullptr);
        EXPECT_EQ(index, 0);
        index = -7;
        EXPECT_EQ(find(empty, DataTshort, 0, &key, &index), nullptr);
        EXPECT_EQ(index, 0);
        index = -7;
        EXPECT_EQ(find(list, DataTrecord, 0, &key, &index), nullptr);  // not a key type
        EXPECT_EQ(index, 0);
        index = -7;
        // A 2-byte key field at offset 1 would end at byte 3 of a 2-byte element. The long key two
        // checks below fails for the same reason, needing 4 bytes at offset 0.
        EXPECT_EQ(find(list, DataTshort, 1, &key, &index), nullptr);  // field past the element
        EXPECT_EQ(index, 0);
        EXPECT_EQ(find(list, DataTlong, 0, &key, &index), nullptr);
        EXPECT_EQ(find(list, DataTshort, 0, nullptr, &index), nullptr);
        EXPECT_NE(find(list, DataTshort, 0, &key, nullptr), nullptr);  // no index wanted
    }
    MemListFree(empty);
    MemListFree(list);
}

TEST(MemListSearch, LinearSearchFindsTheFirstEqual)
{
    std::int16_t *list = shortList({30, 20, 10, 20});
    std::int16_t key = 20;
    MemIndex index;
    EXPECT_EQ(MemListLFind(list, DataTshort, 0, &key, &index), &list[1]);
    EXPECT_EQ(index, 1);
    key = 99;
    EXPECT_EQ(MemListLFind(list, DataTshort, 0, &key, &index), nullptr);
    // A failed linear search gives the count, so inserting at that index appends. The list need
    // not be sorted, and the match for 20 is the first one, at index 1.
    EXPECT_EQ(index, 4);
    MemListFree(list);
}

// A record with one key field of each key type, each ascending from row to row.
struct Keys {
    String name;
    char code[6];
    std::int16_t s;
    std::int32_t l;
    float f;
    double d;
    unsigned char c;
};

TEST(MemListSearch, EveryKeyTypeComparesItsOwnWay)
{
    // Texts are ordered by unsigned bytes: 'A' is 0x41, 'a' is 0x61, and the accented text starts
    // with 0xC3. Compared as signed chars, 0xC3 would be negative and the last row would belong
    // first.
    String names[] = {MemStrDup("Alpha"), MemStrDup("alpha"), MemStrDup("\xC3\xA9t\xC3\xA9")};
    const Keys rows[] = {
        {names[0], "AB", -300, -70000, -1.5f, -1e300, 0x7F},
        {names[1], "ABC", -1, 5, 0.25f, 0.5, 0x80},  // "ABC" past "AB"; 0x80 past 0x7F (unsigned)
        {names[2], "b", 2, 70000, 3e30f, 1e300, 0xFF},
    };
    auto *list = static_cast<Keys *>(MemListMalloc(DataTrecord, 0, sizeof(Keys)));
    for (const Keys &r : rows)
        MemListInsert(&list, MemListMaxEntries, &r);

    struct Case {
        const char *what;
        std::int16_t keyType;
        std::size_t offset;
        // A key is passed in the form the field has in the record. For an owned text that is the
        // address of the String pointer, for inline text the address of the characters, and for
        // numbers the address of the value.
        const void *present[3];
        const void *absent;  // sorts between rows 0 and 1
    };
    // "B" is 0x42 and so falls between "Alpha" and "alpha". For the inline field "ABB" does the
    // same between "AB" and "ABC".
    const String between = const_cast<String>("B");
    const std::int16_t s = -2;
    const std::int32_t l = 0;
    const float f = 0.0f;
    const double d = 0.0;
    const char *code = "ABB";
    const Case cases[] = {
        {"text", DataTstring, offsetof(Keys, name), {&rows[0].name, &rows[1].name, &rows[2].name}, &between},
        {"inline", DataTchararray, offsetof(Keys, code), {rows[0].code, rows[1].code, rows[2].code}, code},
        {"short", DataTshort, offsetof(Keys, s), {&rows[0].s, &rows[1].s, &rows[2].s}, &s},
        {"long", DataTlong, offsetof(Keys, l), {&rows[0].l, &rows[1].l, &rows[2].l}, &l},
        {"float", DataTfloat, offsetof(Keys, f), {&rows[0].f, &rows[1].f, &rows[2].f}, &f},
        {"double", DataTdouble, offsetof(Keys, d), {&rows[0].d, &rows[1].d, &rows[2].d}, &d},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // With three rows the first probe is row 1, so finding rows 0 and 2 makes the comparison
        // steer the search correctly both ways.
        for (MemIndex i = 0; i < 3; ++i) {
            MemIndex index = -1;
            EXPECT_EQ(MemListBFind(list, k.keyType, static_cast<MemSize>(k.offset), k.present[i], &index), &list[i]);
            EXPECT_EQ(index, i);
            EXPECT_EQ(MemListLFind(list, k.keyType, static_cast<MemSize>(k.offset), k.present[i], &index), &list[i]);
        }
        MemIndex index = -1;
        EXPECT_EQ(MemListBFind(list, k.keyType, static_cast<MemSize>(k.offset), k.absent, &index), nullptr);
        // The absent key sorts after row 0 and before row 1, so its insertion point is 1.
        EXPECT_EQ(index, 1);
    }
    // Chars compare unsigned: 0x7F sorts before the middle row's 0x80 (signed, it would
    // not be found).
    const unsigned char low = 0x7F;
    MemIndex index = -1;
    EXPECT_EQ(MemListBFind(list, DataTchar, offsetof(Keys, c), &low, &index), &list[0]);
    // A NaN key is neither smaller nor greater: it counts as equal to the first probe.
    const float nan = std::nanf("");
    EXPECT_EQ(MemListBFind(list, DataTfloat, offsetof(Keys, f), &nan, &index), &list[1]);
    MemListFree(list);
    // The records held the same pointers as this array, and freeing the list left the texts alone.
    // Each is freed once, here.
    for (String n : names)
        MemFree(n);
}

TEST(MemListSearch, FindNameSearchesRegistriesByTheirLeadingName)
{
    // The name has to be the first member, because the search by name takes no offset and reads
    // the key at the start of each record.
    struct Entry {
        String name;
        int value;
    };
    auto *registry = static_cast<Entry *>(MemListMalloc(DataTrecord, 0, sizeof(Entry)));
    for (const char *name : {"Beta", "Gamma", "Alpha", "Delta"}) {
        MemIndex at;
        ASSERT_EQ(MemListFindName(registry, name, &at), nullptr);
        Entry e = {MemStrDup(name), static_cast<int>(std::strlen(name))};
        // Inserting at the index the failed search gave keeps the registry sorted, which the next
        // search depends on. Beta goes to 0, Gamma to 1, Alpha to 0, and Delta to 2, between Beta
        // and Gamma.
        MemListInsert(&registry, at, &e);
    }
    const char *expected[] = {"Alpha", "Beta", "Delta", "Gamma"};
    for (MemIndex i = 0; i < 4; ++i)
        EXPECT_STREQ(registry[i].name, expected[i]);
    MemIndex at;
    auto *found = static_cast<Entry *>(MemListFindName(registry, "Delta", &at));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(at, 2);
    EXPECT_EQ(MemListFindName(registry, "delta", &at), nullptr);  // bytes, not case
    // Lower-case 'd' (0x64) is greater than every capital, so the key belongs after all four
    // entries.
    EXPECT_EQ(at, 4);
    EXPECT_EQ(MemListFindName(registry, "", &at), nullptr);
    EXPECT_EQ(at, 0);
    // The registry's records hold these copies by pointer, and MemListFree releases only the
    // list's block, so the names have to go first, while the entries can still be read.
    for (MemIndex i = 0; i < 4; ++i)
        MemFree(registry[i].name);
    MemListFree(registry);
}

TEST(MemListSearch, InlineKeyFieldsAreReadOnlyWithinTheElement)
{
    // Unterminated inline texts end at the element's end.
    auto *list = static_cast<char *>(MemListMalloc(DataTrecord, 0, 4));
    // Four characters fill the element and leave no terminator. A comparison that ran on would
    // read "abcdabce" for the first entry and miss the key "abcd".
    MemListInsert(&list, 0, "abcd");
    MemListInsert(&list, 1, "abce");
    MemIndex index = -1;
    EXPECT_EQ(MemListBFind(list, DataTchararray, 0, "abcd", &index), list);
    // From offset 2 only two bytes of each element are left, so "cd" and "ce" are compared and the
    // second entry matches.
    EXPECT_EQ(MemListBFind(list, DataTchararray, 2, "ce", &index), list + 4);
    // Offset 4 equals the element size, so the field has no byte inside the element. The search is
    // refused and gives index 0.
    EXPECT_EQ(MemListBFind(list, DataTchararray, 4, "", &index), nullptr);
    EXPECT_EQ(index, 0);
    MemListFree(list);
}

}  // namespace
