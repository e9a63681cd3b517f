// Variable arrays: the growth rule and its limits, and the element moves.
#include <numeric>
#include <vector>

#include "cdm_test_util.h"

namespace {

// Drives the VARR calls through their public effects: the return value, count, capacity and
// element bytes. The growth table appends single elements until add_els refuses, which shows both
// the capacity steps and the limit where they end. The other tests run a chain of edits on one
// array, so each expectation builds on the state left by the step before. Arrays come from new_vl
// and go back through fre_ar at the end of each test. Searching is checked on a plain sorted C
// array, without a VARR.
struct Growth {
    const char *name;
    std::int16_t elementSize;
    std::int16_t capacity;
    std::int32_t lastCount;            // appending one at a time stops after this many
    std::vector<std::int16_t> capacities;  // the first capacities passed through
};

TEST(Varr, GrowthRuleAndLimits)
{
    const Growth cases[] = {
        {"bytes double to 32, then step by 32; the 32737th fails", 1, 1, 32736, {1, 2, 4, 8, 16, 32, 64, 96, 128}},
        {"8-byte elements stop at the last multiple of 4 within 65500 bytes", 8, 1, 8184, {1, 2, 4, 8, 12, 16}},
        {"4-byte elements from 10 grow by 8", 4, 10, 16370, {10, 18, 26, 34}},
        {"elements above 32 bytes grow by exactly one", 40, 1, 1637, {1, 2, 3, 4, 5}},
    };
    for (const Growth &c : cases) {
        SCOPED_TRACE(c.name);
        VARR *a = new_vl(c.elementSize, c.capacity);
        ASSERT_NE(a, nullptr);
        // Seeded with the starting capacity, so the first expected entry is the one new_vl gave
        // and not the first growth.
        std::vector<std::int16_t> seen{a->capacity};
        std::vector<std::uint8_t> element(static_cast<std::size_t>(c.elementSize), 0xab);
        std::int32_t appended = 0;
        while (add_els(a, 1, element.data())) {
            ++appended;
            if (seen.back() != a->capacity)
                seen.push_back(a->capacity);
        }
        EXPECT_EQ(appended, c.lastCount);
        EXPECT_EQ(a->count, c.lastCount);
        // With 8-byte elements 8184 * 8 = 65472 still fits in 65500, while the next step of 4
        // would need 65504.
        EXPECT_LE(static_cast<std::int32_t>(a->capacity) * c.elementSize, VarrMaxBytes);
        // Only the listed prefix is compared. The min keeps a shorter list short, so too few
        // growth steps fail the comparison instead of being padded with zeros.
        seen.resize(std::min(seen.size(), c.capacities.size()));
        EXPECT_EQ(seen, c.capacities);
        // A failed growth leaves the array as it was.
        std::int16_t capacity = a->capacity;
        EXPECT_EQ(ver_arr(a, 100), 0);
        EXPECT_EQ(a->capacity, capacity);
        EXPECT_EQ(a->count, c.lastCount);
        fre_ar(a);
    }
}

TEST(Varr, CreationShrinkAndCountingWithoutSource)
{
    VARR *a = new_vl(4, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->capacity, 1);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(ver_arr(a, 0), 1);

    // Counted without a source: the new elements read as zero, also after growth.
    ASSERT_EQ(add_els(a, 5, nullptr), 1);
    EXPECT_EQ(a->count, 5);
    for (std::int16_t i = 0; i < 5; ++i)
        EXPECT_EQ(*VarrAt<std::int32_t>(a, i), 0);

    EXPECT_EQ(ver_arr(a, -2), 1);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->capacity, 3);
    EXPECT_EQ(ver_arr(a, -4), 0) << "below zero elements";
    EXPECT_EQ(a->count, 3);
    // Removing the last three elements empties the array, yet the capacity stops at 1, the same
    // floor that new_vl(4, 0) gives.
    EXPECT_EQ(ver_arr(a, -3), 1);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(a->capacity, 1);
    fre_ar(a);

    EXPECT_EQ(new_vl(0, 4), nullptr);
    EXPECT_EQ(new_vl(8, 8188), nullptr) << "65504 bytes";
    fre_ar(nullptr);
}

// Reads the elements as 32-bit integers, so it suits only arrays created with element size 4.
std::vector<int> Contents(VARR *a)
{
    std::vector<int> v;
    for (std::int16_t i = 0; i < a->count; ++i)
        v.push_back(*VarrAt<std::int32_t>(a, i));
    return v;
}

TEST(Varr, InsertDeleteAndMove)
{
    VARR *a = new_vl(4, 2);
    std::vector<std::int32_t> start(6);
    std::iota(start.begin(), start.end(), 0);
    // Six elements go into a capacity of 2, so this one call has to grow the array as well.
    ASSERT_EQ(add_els(a, 6, start.data()), 1);

    std::int32_t two[] = {70, 71};
    ASSERT_EQ(ins_els(a, 1, 2, two), 1);
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 70, 71, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ins_els(a, 9, 1, two), 0) << "past the count";
    EXPECT_EQ(ins_els(a, -1, 1, two), 0);

    del_els(a, 1, 2);
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    del_els(a, 4, 3);  // outside the count: nothing
    del_els(a, -1, 1);
    EXPECT_EQ(a->count, 6);

    // The target is the index the element has after the move: 2 leaves index 2, the later ones
    // close up, and it ends at index 5.
    mov_els(a, 2, static_cast<std::int16_t>(a->count - 1), 1);
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 3, 4, 5, 2}));
    mov_els(a, 4, 0, 2);
    EXPECT_EQ(Contents(a), (std::vector<int>{5, 2, 0, 1, 3, 4}));
    mov_els(a, 3, 3, 1);
    EXPECT_EQ(Contents(a), (std::vector<int>{5, 2, 0, 1, 3, 4}));
    fre_ar(a);
}

int CompareInts(const void *key, const void *element)
{
    // Compares instead of subtracting, because a difference of two ints can overflow.
    int k = *static_cast<const int *>(key);
    int e = *static_cast<const int *>(element);
    return k < e ? -1 : (k > e ? 1 : 0);
}

TEST(Varr, BinarySearch)
{
    const int values[] = {10, 20, 30, 40};
    // On a miss index is where the key would be inserted: 25 belongs before 30, at 2, and 50 after
    // the last, at 4.
    struct Case {
        int key;
        std::int16_t found;
        std::int16_t index;
    } cases[] = {{5, 0, 0}, {10, 1, 0}, {25, 0, 2}, {40, 1, 3}, {50, 0, 4}};
    for (const Case &c : cases) {
        std::int16_t index = -1;
        EXPECT_EQ(bin_search(&c.key, values, sizeof(int), 4, CompareInts, &index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
    std::int16_t index = -1;
    int key = 1;
    EXPECT_EQ(bin_search(&key, values, sizeof(int), 0, CompareInts, &index), 0);
    EXPECT_EQ(index, 0);
}

}  // namespace
