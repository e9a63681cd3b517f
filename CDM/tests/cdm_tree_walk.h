// cdm_tree_walk.h: the invariant walker of an index tree, and the model of its entries
// (a std::multimap) with random keys, shared by the tree and checker tests.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "cdm_test_util.h"

namespace cdmtest {

using Block = std::array<std::uint8_t, IxBlockSize>;

// ---- The invariant walker -------------------------------------------------------------

struct Shape {
    std::vector<std::vector<std::int32_t>> levels;  // block offsets per level, left to right
    std::vector<Bytes> leaves;                      // every leaf entry in order
    std::set<std::int32_t> freeBlocks;
};

inline Bytes EntryBytes(const std::uint8_t *e) { return Bytes(e, e + pci->size(e)); }

// Walks the tree and the free list of d through the cache (nothing enters it) and checks
// every invariant; failures are reported with the block concerned. With exactKeys off, a
// parent's key may stand above its child's last entry (left by a failed key correction).
inline Shape Walk(IXDESC *d, bool exactKeys = true)
{
    pci = d;
    Shape shape;
    shape.levels.resize(static_cast<std::size_t>(d->header.height));
    std::set<std::int32_t> seen;
    // Depth first, left to right: lists the blocks of each level in key order.
    std::function<void(std::int32_t, int, const std::uint8_t *, bool)> visit =
        [&](std::int32_t offset, int level, const std::uint8_t *parentEntry, bool rightmost) {
            SCOPED_TRACE("block " + std::to_string(offset) + " level " + std::to_string(level));
            ASSERT_TRUE(seen.insert(offset).second) << "a block reached twice";
            Block b;
            ASSERT_EQ(retrieve_block(static_cast<std::int16_t>(level), offset, b, 0), 0);
            shape.levels[static_cast<std::size_t>(level)].push_back(offset);
            std::int16_t used = GetI16(b.data() + IxBlkUsed);
            ASSERT_GE(used, ndum) << "T4: no empty block";
            ASSERT_LE(used, IxAreaSize) << "T5";
            const std::uint8_t *area = b.data() + IxBlkEntries;
            const std::uint8_t *previous = nullptr;
            std::int32_t pos = 0;
            while (pos < used) {
                const std::uint8_t *e = area + pos;
                std::int16_t length = pci->size(e);
                ASSERT_GE(length, ndum);
                bool last = pos + length == used;
                if (EntTypeOf(e) == IxEndType) {
                    ASSERT_TRUE(last && rightmost) << "T2: the end marker only ends the rightmost block";
                }
                if (previous) {
                    ASSERT_LE(pci->compare(previous, e), 0) << "T1: entries ascend";
                }
                if (level > 0) {
                    visit(EntRecord(e), level - 1, e, rightmost && last);
                    pci = d;
                } else {
                    shape.leaves.push_back(EntryBytes(e));
                }
                previous = e;
                pos += length;
            }
            ASSERT_EQ(pos, used);
            if (rightmost) {
                ASSERT_EQ(EntTypeOf(previous), IxEndType) << "T2: the rightmost block ends with the end marker";
            }
            if (parentEntry && !exactKeys) {
                ASSERT_EQ(EntRecord(parentEntry), offset);
                ASSERT_LE(pci->compare(previous, parentEntry), 0) << "T3: the parent's key covers the block";
            } else if (parentEntry) {
                // T3: the parent's entry is a copy of this block's last entry.
                ASSERT_EQ(EntRecord(parentEntry), offset);
                Bytes mine = EntryBytes(previous), theirs = EntryBytes(parentEntry);
                ASSERT_EQ(mine.size(), theirs.size()) << "T3";
                ASSERT_TRUE(std::equal(mine.begin() + 4, mine.end(), theirs.begin() + 4)) << "T3";
            }
        };
    visit(d->header.root, d->header.height - 1, nullptr, true);
    for (std::int32_t f = d->header.freeHead; f != -1;) {
        EXPECT_TRUE(shape.freeBlocks.insert(f).second) << "the free list loops";
        EXPECT_EQ(seen.count(f), 0u) << "a live block on the free list";
        Block b;
        EXPECT_EQ(read_block(f, b), 0);
        EXPECT_EQ(b[IxBlkLevel], IxFreeLevel);
        if (shape.freeBlocks.size() > d->header.blockCount)
            break;
        f = GetI32(b.data());
    }
    EXPECT_EQ(seen.size() + shape.freeBlocks.size(), static_cast<std::size_t>(d->header.blockCount - 1))
        << "every block is in the tree or on the free list";
    return shape;
}

// ---- The model ---------------------------------------------------------------------------

struct ModelKey {
    std::int16_t type;
    int attribute;  // -1 for named entries
    Bytes key;
    bool operator<(const ModelKey &o) const
    {
        return std::tie(type, attribute, key) < std::tie(o.type, o.attribute, o.key);
    }
    bool operator==(const ModelKey &o) const = default;
};
using Model = std::multimap<ModelKey, std::int32_t>;

// An object-index entry (measured as such whichever descriptor is current).
inline Bytes ToEntry(const ModelKey &k, std::int32_t record)
{
    Bytes full = k.attribute < 0 ? NamedEntry(record, k.type, std::string(k.key.begin(), k.key.end()))
                                 : KeyedEntry(record, k.type, static_cast<std::uint8_t>(k.attribute), k.key);
    full.resize(static_cast<std::size_t>(size_entry(full.data())));
    return full;
}

inline std::vector<Bytes> ModelEntries(const Model &m)
{
    std::vector<Bytes> out;
    for (const auto &[k, r] : m)
        out.push_back(ToEntry(k, r));
    return out;
}

inline std::vector<Bytes> Forward(IXDESC *d)
{
    std::vector<Bytes> out;
    std::uint8_t e[IxEntryMax];
    EXPECT_EQ(go_first(d), IxOk);
    EXPECT_EQ(get_current(e, d), IxOk);
    while (EntTypeOf(e) != IxEndType) {
        out.push_back(EntryBytes(e));
        if (get_next(e, d) != IxOk) {
            ADD_FAILURE() << "get_next stopped before the end marker";
            break;
        }
    }
    EXPECT_EQ(get_next(e, d), IxEnd);
    return out;
}

inline std::vector<Bytes> Backward(IXDESC *d)
{
    std::vector<Bytes> out;
    std::uint8_t e[IxEntryMax];
    EXPECT_EQ(go_last(d), IxOk);
    while (get_previous(e, d) == IxOk)
        out.push_back(EntryBytes(e));
    std::reverse(out.begin(), out.end());
    return out;
}

inline ModelKey RandomKey(std::mt19937 &rng)
{
    ModelKey k;
    std::size_t length;
    int band = static_cast<int>(rng() % 10);
    if (band < 4)
        length = 200 + rng() % 56;  // 200-255: the awkward splits
    else if (band < 6)
        length = rng() % 4;
    else
        length = 4 + rng() % 196;
    if (rng() % 10 == 0) {  // named
        k.type = static_cast<std::int16_t>(-(static_cast<int>(rng() % 2)));
        k.attribute = -1;
        for (std::size_t i = 0; i < length; ++i)
            k.key.push_back(static_cast<std::uint8_t>(1 + rng() % 255));
    } else {
        k.type = static_cast<std::int16_t>(1 + rng() % 3);
        k.attribute = static_cast<int>(rng() % 3);
        for (std::size_t i = 0; i < length; ++i)
            k.key.push_back(static_cast<std::uint8_t>(rng() % 4 == 0 ? 'x' : rng() % 256));
    }
    return k;
}

}  // namespace cdmtest
