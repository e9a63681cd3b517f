// cdm_btree.cpp: search, stepping, insertion and deletion on one index file.
//
// The descriptor's path is the only cursor: step L holds the block the cursor passes
// through at level L and the position of the entry there (the leaf step's entry is the
// current entry; a higher step's entry designates the block of the step below).
//
// Tree invariants (the checker tests them; they are kept here):
//   T1  entries of a block ascend in the file's order; so do all leaf entries
//   T2  each level's rightmost block ends with the end marker; no other block holds one
//   T3  an entry above the leaves is a copy of its child's last entry, its record field
//       the child's offset (so the rightmost child's entry is an end marker)
//   T4  no block but the root is empty; the root leaf holds at least the end marker
//   T5  every block fits its 504-byte area
//
// Splits: the block and the new entry are laid out in a work image and cut at entry
// boundaries; the lower parts go to new blocks, the old block keeps the upper part and its
// place in the parent. The cut ends the lower part with the entry that starts last before
// half of the bytes. Entries of up to 264 bytes can make that cut leave the upper part
// empty or a part above 504 bytes; the nearest boundary that leaves both parts non-empty
// and within a block is taken instead. When no boundary does (a long entry straddles the
// middle: 242 | 264 | 262 bytes), the image is divided into the fewest parts that fit,
// evened out so that none is left full, and the new blocks' separators go into the parent
// together, as one group that the parent again divides as a whole if it must. (Inserted
// one by one, they can rebuild the same unsplittable pattern on every level above and grow
// the tree without end.)
//
// Deletion frees emptied blocks, carries a changed last key upwards (level by level from
// the bottom, so that a failed correction leaves only keys that still cover their blocks,
// which searches step over), merges a block that fell below 252 bytes with its left or
// right neighbour when the pair fits, and shrinks the tree while the root is left with a
// single child. Afterwards the cursor is on the entry that followed the deleted one.
//
// With entries of up to 264 bytes in 504-byte blocks an upper block may hold one entry,
// so trees of long keys grow tall; the level byte bounds the height at 255.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "CDM_LOC.h"

namespace {

using Block = std::array<std::uint8_t, IxBlockSize>;

IXPATHSTEP &step(int level) { return *VarrAt<IXPATHSTEP>(pci->path, static_cast<std::int16_t>(level)); }
int height() { return pci->header.height; }

std::uint8_t *area(std::uint8_t *block) { return block + IxBlkEntries; }
const std::uint8_t *area(const std::uint8_t *block) { return block + IxBlkEntries; }
std::int16_t used(const std::uint8_t *block) { return GetI16(block + IxBlkUsed); }
void setUsed(std::uint8_t *block, std::int32_t u) { PutI16(block + IxBlkUsed, static_cast<std::int16_t>(u)); }
[[gnu::always_inline]] inline std::int16_t entrySize(const std::uint8_t *entry)
{
    return pci->size == size_entry ? SizeEntryOf(entry) : pci->size(entry);
}
std::int32_t own(const std::uint8_t *block) { return GetI32(block + IxBlkOwn); }

// ---- Entry routines (blocks here were checked when read, or built here) ----

void copy_entry(std::uint8_t *destination, const std::uint8_t *entry)
{
    mover(destination, entry, static_cast<std::uint16_t>(entrySize(entry)));
}

std::int16_t next_entry(const std::uint8_t *block, std::int16_t position)
{
    std::int32_t next = position + entrySize(area(block) + position);
    return next < used(block) ? static_cast<std::int16_t>(next) : -1;
}

// The entry before position (which may be bytes used, behind the last entry).
std::int16_t prev_entry(const std::uint8_t *block, std::int16_t position)
{
    if (position <= 0)
        return -1;
    std::int32_t p = 0;
    for (;;) {
        std::int32_t q = p + entrySize(area(block) + p);
        if (q >= position)
            return static_cast<std::int16_t>(p);
        p = q;
    }
}

std::int16_t scan_blk(const std::uint8_t *block, std::int32_t limit)
{
    std::int32_t p = 0;
    std::int32_t last = 0;
    std::int32_t u = used(block);
    while (p < limit && p < u) {
        last = p;
        p += entrySize(area(block) + p);
    }
    return static_cast<std::int16_t>(last);
}

std::int16_t last_entry(const std::uint8_t *block) { return scan_blk(block, used(block)); }

std::int16_t find_block(const std::uint8_t *key, const std::uint8_t *block, std::int16_t *result)
{
    return IxSearchBlock(key, block, result);
}

void ins_block(std::uint8_t *block, const std::uint8_t *entry, std::int32_t position)
{
    std::int32_t length = entrySize(entry);
    std::int32_t u = used(block);
    mover(area(block) + position + length, area(block) + position, static_cast<std::uint16_t>(u - position));
    mover(area(block) + position, entry, static_cast<std::uint16_t>(length));
    setUsed(block, u + length);
}

void del_block(std::uint8_t *block, std::int32_t position)
{
    std::int32_t length = entrySize(area(block) + position);
    std::int32_t u = used(block);
    mover(area(block) + position, area(block) + position + length,
          static_cast<std::uint16_t>(u - position - length));
    std::memset(area(block) + u - length, 0, static_cast<std::size_t>(length));
    setUsed(block, u - length);
}

// Puts the entries of first in front of those of second.
void combine(const std::uint8_t *first, std::uint8_t *second)
{
    std::int32_t a = used(first);
    std::int32_t b = used(second);
    mover(area(second) + a, area(second), static_cast<std::uint16_t>(b));
    mover(area(second), area(first), static_cast<std::uint16_t>(a));
    setUsed(second, a + b);
}

// ---- Reading along the path ----

// The cursor moves: whether its path is sound must be found again.
void pathMoved() { pci->pathStamp = 0; }

std::int16_t readStep(int level, Block &b)
{
    return retrieve_block(static_cast<std::int16_t>(level), step(level).block, b, 1);
}

// The block of a step, only to read (valid until the next block or cache routine).
const std::uint8_t *peekStep(int level) { return peek_block(static_cast<std::int16_t>(level), step(level).block); }

// The child offset that step level designates.
std::int16_t childOf(int level, std::int32_t *child)
{
    const std::uint8_t *b = peekStep(level);
    if (!b || step(level).entry >= used(b))
        return -1;
    *child = EntRecord(area(b) + step(level).entry);
    return 0;
}

// Sets step level on the first (or last) entry of the block that the step above
// designates (the root at the top).
std::int16_t enterLevel(int level, bool last)
{
    pathMoved();
    std::int32_t offset = pci->header.root;
    if (level < height() - 1 && childOf(level + 1, &offset) != 0)
        return -1;
    const std::uint8_t *b = peek_block(static_cast<std::int16_t>(level), offset);
    if (!b)
        return -1;
    step(level) = {offset, last ? last_entry(b) : static_cast<std::int16_t>(0)};
    return 0;
}

std::int16_t descend(int fromLevel, bool last)
{
    for (int level = fromLevel; level >= 0; --level)
        if (enterLevel(level, last) != 0)
            return -1;
    return 0;
}

// Whether every step designates an entry and each block is the child of the one above.
// A path found by a search (or checked here) stays sound while no block or header of the
// index changes and the cursor does not move: it is not read again then.
bool pathSound()
{
    if (!pci->pathOk || !pci->path || pci->path->count != height() || step(height() - 1).block != pci->header.root)
        return false;
    if (pci->pathStamp == pci->generation)
        return true;
    for (int level = height() - 1; level >= 0; --level) {
        const std::uint8_t *b = peekStep(level);
        if (!b || step(level).entry < 0 || step(level).entry >= used(b))
            return false;
        if (level > 0 && EntRecord(area(b) + step(level).entry) != step(level - 1).block)
            return false;
    }
    pci->pathStamp = pci->generation;
    return true;
}


// ---- Stepping ----

std::int16_t next_ix(int level)
{
    pathMoved();
    const std::uint8_t *b = peekStep(level);
    if (!b)
        return IxFail;
    std::int32_t position = step(level).entry;
    std::int32_t u = used(b);
    std::int32_t next = position < u ? position + entrySize(area(b) + position) : u;
    if (next < u) {
        step(level).entry = static_cast<std::int16_t>(next);
        return IxOk;
    }
    if (level == height() - 1)
        return IxEnd;
    std::int16_t r = next_ix(level + 1);
    if (r != IxOk)
        return r;
    return enterLevel(level, false);
}

std::int16_t last_ix(int level)
{
    pathMoved();
    const std::uint8_t *b = peekStep(level);
    if (!b)
        return IxFail;
    std::int16_t position = step(level).entry;
    if (position > 0) {
        step(level).entry = prev_entry(b, position);
        return IxOk;
    }
    if (level == height() - 1)
        return IxEnd;
    std::int16_t r = last_ix(level + 1);
    if (r != IxOk)
        return r;
    return enterLevel(level, true);
}

// Moves a step that stands behind its block's last entry onto the next entry.
std::int16_t settle(int level)
{
    const std::uint8_t *b = peekStep(level);
    if (!b)
        return IxFail;
    if (step(level).entry < used(b))
        return IxOk;
    return next_ix(level) == IxOk ? IxOk : IxFail;
}

// ---- Insertion ----

// Entries inserted together at one place, in order: one new entry, or the separators of
// the blocks a split made.
using Entry = std::array<std::uint8_t, IxEntryMax>;
using Group = std::span<const Entry>;

std::int16_t ins_group(int level, Group group);

std::int16_t ins_level(int level, const std::uint8_t *entry)
{
    Entry one;
    copy_entry(one.data(), entry);
    return ins_group(level, Group(&one, 1));
}

// A new root holding the end marker that designates the old root; the group goes in front
// of it (and splits the new root, growing the tree again, when it does not fit).
std::int16_t grow_tree(Group group)
{
    if (height() >= IxMaxHeight)
        return IxFail;
    Block root;
    if (get_block(static_cast<std::int16_t>(height()), root) != 0)
        return IxFail;
    if (!add_els(pci->path, 1, nullptr)) {
        put_free(root);
        return IxFail;
    }
    std::int32_t oldRoot = pci->header.root;
    std::uint8_t marker[ndum];
    std::memcpy(marker, pci->header.marker, ndum);
    SetEntRecord(marker, oldRoot);
    ins_block(root.data(), marker, 0);
    update_block(root);
    pci->header.root = own(root.data());
    ++pci->header.height;
    step(height() - 1) = {own(root.data()), 0};
    if (ins_group(height() - 1, group) == IxOk)
        return IxOk;
    pci->header.root = oldRoot;  // as it was
    --pci->header.height;
    del_els(pci->path, static_cast<std::int16_t>(pci->path->count - 1), 1);
    put_free(root);
    return IxFail;
}

bool cutFits(std::int32_t cut, std::int32_t total)
{
    return cut > 0 && cut < total && cut <= IxAreaSize && total - cut <= IxAreaSize;
}

// The fewest parts of at most 504 bytes into which entries of these lengths can be cut,
// and among those the cuts that make the largest part smallest (so that no part is left
// full, to split again at the next insertion).
std::vector<std::int32_t> balancedCuts(const std::vector<std::int32_t> &lengths)
{
    std::size_t n = lengths.size();
    std::vector<std::int32_t> prefix(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + lengths[i];
    std::size_t parts = 1;
    for (std::int32_t filled = 0, i = 0; i < static_cast<std::int32_t>(n); ++i) {
        if (filled + lengths[static_cast<std::size_t>(i)] > IxAreaSize) {
            ++parts;
            filled = 0;
        }
        filled += lengths[static_cast<std::size_t>(i)];
    }
    // worst[j][i]: the smallest largest part when the first i entries make j parts.
    constexpr std::int32_t Never = INT32_MAX;
    std::vector<std::vector<std::int32_t>> worst(parts + 1, std::vector<std::int32_t>(n + 1, Never));
    std::vector<std::vector<std::size_t>> from(parts + 1, std::vector<std::size_t>(n + 1, 0));
    worst[0][0] = 0;
    for (std::size_t j = 1; j <= parts; ++j)
        for (std::size_t i = 1; i <= n; ++i)
            for (std::size_t k = i; k-- > 0;) {
                std::int32_t part = prefix[i] - prefix[k];
                if (part > IxAreaSize)
                    break;
                if (worst[j - 1][k] == Never)
                    continue;
                std::int32_t w = std::max(worst[j - 1][k], part);
                if (w < worst[j][i]) {
                    worst[j][i] = w;
                    from[j][i] = k;
                }
            }
    std::vector<std::int32_t> cuts;
    for (std::size_t j = parts, i = n; j > 1; --j) {
        i = from[j][i];
        cuts.insert(cuts.begin(), prefix[i]);
    }
    return cuts;
}

// Where to divide a work image of total bytes: one cut where the rule puts it (the lower
// part ends with the entry that starts last before half the bytes), else the nearest
// boundary that leaves both parts within a block, else the fewest parts that fit, evened.
std::vector<std::int32_t> chooseCuts(const std::uint8_t *work, std::int32_t total)
{
    std::int32_t half = total / 2;
    std::int32_t start = scan_blk(work, half);
    std::int32_t cut = start + entrySize(area(work) + start);
    if (cutFits(cut, total))
        return {cut};
    std::int32_t best = -1;
    std::vector<std::int32_t> lengths;
    for (std::int32_t p = 0; p < total;) {
        lengths.push_back(entrySize(area(work) + p));
        p += lengths.back();
        if (cutFits(p, total) && (best < 0 || std::abs(p - half) < std::abs(best - half)))
            best = p;
    }
    if (best >= 0)
        return {best};
    return balancedCuts(lengths);
}

// The block at the step of level, with the group inserted at the step's position, divided
// at cuts: the parts before the last go to new blocks, whose separators (copies of their
// last entries) go into the level above as one group in front of the old block's entry;
// the old block keeps the last part and its place. Afterwards the step names the group's
// first entry again, and the step above the entry that designates its block.
std::int16_t divide(int level, const std::vector<std::uint8_t> &work, const std::vector<std::int32_t> &cuts,
                    std::int32_t position)
{
    const std::uint8_t *w = work.data();
    std::size_t parts = cuts.size() + 1;
    std::vector<Block> lower(parts - 1);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (get_block(static_cast<std::int16_t>(level), lower[i]) != 0) {
            for (std::size_t j = 0; j < i; ++j)
                put_free(lower[j]);
            return IxFail;
        }
    }
    std::vector<Entry> separators(lower.size());
    for (std::size_t i = 0; i < lower.size(); ++i) {
        copy_entry(separators[i].data(), area(w) + scan_blk(w, cuts[i]));
        SetEntRecord(separators[i].data(), own(lower[i].data()));
    }
    std::int16_t r = ins_group(level + 1, separators);
    if (r != IxOk) {
        for (Block &b : lower)
            put_free(b);
        return r;
    }
    std::int32_t total = used(w);
    std::int32_t from = 0;
    std::size_t part = parts - 1;  // the part that holds position
    for (std::size_t i = 0; i < parts; ++i) {
        std::int32_t to = i < cuts.size() ? cuts[i] : total;
        Block b{};
        if (i < lower.size())
            b = lower[i];
        else
            std::memcpy(b.data(), w, IxBlkEntries);  // the old block's head
        std::memcpy(area(b.data()), area(w) + from, static_cast<std::size_t>(to - from));
        setUsed(b.data(), to - from);
        update_block(b);
        if (position >= from && position < to) {
            part = i;
            step(level) = {own(b.data()), static_cast<std::int16_t>(position - from)};
        }
        from = to;
    }
    for (std::size_t i = 0; i < part; ++i)  // first separator -> the part's entry above
        if (next_ix(level + 1) != IxOk)
            return IxFail;
    return IxOk;
}

std::int16_t ins_group(int level, Group group)
{
    if (level == height())
        return grow_tree(group);
    Block b;
    if (readStep(level, b) != 0)
        return IxFail;
    std::int32_t position = step(level).entry;
    std::int32_t u = used(b.data());
    std::int32_t bytes = 0;
    for (const Entry &e : group)
        bytes += entrySize(e.data());
    if (position < 0 || position > u || u + bytes > INT16_MAX - IxBlkEntries)
        return IxFail;
    if (u + bytes <= IxAreaSize) {  // it fits: straight into the block
        std::int32_t at = position;
        for (const Entry &e : group) {
            ins_block(b.data(), e.data(), at);
            at += entrySize(e.data());
        }
        update_block(b);
        return IxOk;
    }
    std::vector<std::uint8_t> work(static_cast<std::size_t>(IxBlkEntries + u + bytes));
    std::memcpy(work.data(), b.data(), static_cast<std::size_t>(IxBlkEntries + u));
    std::int32_t at = position;
    for (const Entry &e : group) {
        ins_block(work.data(), e.data(), at);
        at += entrySize(e.data());
    }
    return divide(level, work, chooseCuts(work.data(), u + bytes), position);
}

// ---- Deletion ----

std::int16_t del_level(int level);

// Replaces the entry at the step of level with key (same child, new highest key).
std::int16_t replace_entry(int level, Block &b, const std::uint8_t *key)
{
    std::int32_t position = step(level).entry;
    std::uint8_t old[IxEntryMax];
    copy_entry(old, area(b.data()) + position);
    del_block(b.data(), position);
    if (used(b.data()) + entrySize(key) <= IxAreaSize) {
        ins_block(b.data(), key, position);
        update_block(b);
        return IxOk;
    }
    update_block(b);
    if (ins_level(level, key) == IxOk)
        return IxOk;
    // No block for the split: the old key goes back (it fitted before).
    Block again;
    if (readStep(level, again) == 0) {
        ins_block(again.data(), old, step(level).entry);
        update_block(again);
    }
    return IxFail;
}

// The child designated at parent level now ends with key (record field = the child):
// correct the designating entry, then, when that entry is its block's last, the level
// above in the same way. Bottom-up, so that a correction that fails for want of a block
// changes nothing at its level and leaves only keys above that still cover their blocks.
std::int16_t replace_up(int parent, const std::uint8_t *key)
{
    Block b;
    if (readStep(parent, b) != 0 || step(parent).entry >= used(b.data()))
        return IxFail;
    std::int16_t position = step(parent).entry;
    if (EntTypeOf(area(b.data()) + position) == IxEndType)
        return IxOk;  // the rightmost child's entry: no key to carry
    bool last = next_entry(b.data(), position) == -1;
    if (replace_entry(parent, b, key) != IxOk)
        return IxFail;
    if (!last || parent >= height() - 1)
        return IxOk;
    std::uint8_t upper[IxEntryMax];
    copy_entry(upper, key);
    SetEntRecord(upper, step(parent).block);
    return replace_up(parent + 1, upper);
}

std::int16_t fix_last(int level, const Block &b)
{
    if (level >= height() - 1)
        return IxOk;
    std::uint8_t key[IxEntryMax];
    copy_entry(key, area(b.data()) + last_entry(b.data()));
    SetEntRecord(key, step(level).block);
    return replace_up(level + 1, key);
}

std::int16_t shrink_tree(Block &root)
{
    pci->header.root = EntRecord(area(root.data()));
    --pci->header.height;
    del_els(pci->path, static_cast<std::int16_t>(pci->path->count - 1), 1);
    put_free(root);
    return IxOk;
}

// While the root is left with a single child (its one entry the end marker), the child
// becomes the root: a deletion far below the root can leave such a chain on top.
std::int16_t shrinkRoot()
{
    while (height() > 1) {
        Block root;
        if (retrieve_block(static_cast<std::int16_t>(height() - 1), pci->header.root, root, 1) != 0)
            return IxFail;
        if (EntTypeOf(area(root.data())) != IxEndType)
            break;
        shrink_tree(root);
    }
    return IxOk;
}

std::int16_t compress(int level, Block &b)
{
    if (level == height() - 1) {
        if (level > 0 && EntTypeOf(area(b.data())) == IxEndType)
            return shrink_tree(b);
        update_block(b);
        return IxOk;
    }
    Block parent;
    if (readStep(level + 1, parent) != 0) {
        update_block(b);
        return IxOk;
    }
    std::int16_t position = step(level + 1).entry;
    if (position < 0 || position >= used(parent.data())) {
        update_block(b);
        return IxOk;
    }
    std::int32_t mine = used(b.data());
    Block neighbour;
    std::int16_t left = prev_entry(parent.data(), position);
    if (left >= 0 &&
        retrieve_block(static_cast<std::int16_t>(level), EntRecord(area(parent.data()) + left), neighbour, 0) == 0 &&
        used(neighbour.data()) + mine <= IxAreaSize) {
        combine(neighbour.data(), b.data());
        update_block(b);
        step(level).entry = static_cast<std::int16_t>(step(level).entry + used(neighbour.data()));
        put_free(neighbour);
        step(level + 1).entry = left;
        return del_level(level + 1);
    }
    std::int16_t right = next_entry(parent.data(), position);
    if (right >= 0) {
        std::int32_t rightOffset = EntRecord(area(parent.data()) + right);
        if (retrieve_block(static_cast<std::int16_t>(level), rightOffset, neighbour, 0) == 0 &&
            used(neighbour.data()) + mine <= IxAreaSize) {
            combine(b.data(), neighbour.data());
            update_block(neighbour);
            step(level).block = rightOffset;
            put_free(b);
            return del_level(level + 1);
        }
    }
    update_block(b);
    return IxOk;
}

// After the entry designating an emptied block went: the cursor from this level down goes
// onto the first entry of the next subtree.
std::int16_t reposition(int level)
{
    if (level >= height() - 1)  // the tree shrank onto this level
        return descend(height() - 1, false);
    if (settle(level + 1) != IxOk)
        return IxFail;
    return descend(level, false);
}

std::int16_t del_level(int level)
{
    Block b;
    if (readStep(level, b) != 0)
        return IxFail;
    std::int32_t position = step(level).entry;
    if (position < 0 || position >= used(b.data()))
        return IxFail;
    del_block(b.data(), position);
    if (used(b.data()) == 0) {
        if (level == height() - 1)
            return IxFail;
        put_free(b);
        std::int16_t r = del_level(level + 1);
        if (r != IxOk)
            return r;
        return reposition(level);
    }
    if (position == used(b.data()))
        fix_last(level, b);  // a failure leaves higher keys above, which searches step over
    if (used(b.data()) < IxCombSize)
        return compress(level, b);
    update_block(b);
    return IxOk;
}

std::int16_t edge(IXDESC *descriptor, bool last)
{
    pci = descriptor;
    pci->pathOk = 0;
    if (!pci->path || pci->path->count != height())
        return IxFail;
    if (descend(height() - 1, last) != 0)
        return IxFail;
    pci->pathOk = 1;
    pci->pathStamp = pci->generation;
    return IxOk;
}

std::int16_t currentAt(int level, std::uint8_t *buffer)
{
    if (!pci->pathOk || level < 0 || level >= height())
        return IxFail;
    const std::uint8_t *b = peekStep(level);
    if (!b || step(level).entry >= used(b))
        return IxFail;
    copy_entry(buffer, area(b) + step(level).entry);
    return IxOk;
}

bool entryAcceptable(const std::uint8_t *entry)
{
    std::int16_t length = pci->size(entry);
    return length >= ndum && length % 2 == 0 && length <= IxEntryMax && EntTypeOf(entry) != IxEndType;
}

}  // namespace

// ---- Positioning and reading ------------------------------------------------------------

std::int16_t find_ix(std::uint8_t *key, IXDESC *descriptor)
{
    pci = descriptor;
    if (EntTypeOf(key) == IxEndType)
        return go_last(descriptor) == IxOk ? 1 : IxCorrupt;
    pci->pathOk = 0;
    pathMoved();
    if (!pci->path || pci->path->count != height())
        return IxCorrupt;
    std::int32_t offset = pci->header.root;
    std::int16_t result = 1;
    for (int level = height() - 1; level >= 0; --level) {
        const std::uint8_t *b;
        std::int16_t position;
        for (;;) {
            if (!(b = peek_block(static_cast<std::int16_t>(level), offset)))
                return IxCorrupt;
            position = find_block(key, b, &result);
            if (position < used(b))
                break;
            // Above a block whose key correction failed (no block for a split) its old,
            // higher key remains: the search goes on in the next block of the level.
            if (level == height() - 1)
                return IxCorrupt;  // no end marker where one must be
            step(level) = {offset, position};
            if (next_ix(level) != IxOk)
                return IxCorrupt;
            offset = step(level).block;
        }
        step(level) = {offset, position};
        const std::uint8_t *found = area(b) + position;
        if (level > 0)
            offset = EntRecord(found);
        else if (result == 0)
            SetEntRecord(key, EntRecord(found));
    }
    pci->pathOk = 1;
    pci->pathStamp = pci->generation;
    return result == 0 ? IxOk : IxFail;
}

std::int16_t go_first(IXDESC *descriptor) { return edge(descriptor, false); }
std::int16_t go_last(IXDESC *descriptor) { return edge(descriptor, true); }

std::int16_t get_current(std::uint8_t *buffer, IXDESC *descriptor)
{
    pci = descriptor;
    return currentAt(0, buffer);
}

std::int16_t copy_current(std::int16_t level, std::uint8_t *buffer) { return currentAt(level, buffer); }

std::int16_t upd_current(std::int16_t level, const std::uint8_t *entry)
{
    if (!pci->pathOk || level < 0 || level >= height())
        return IxFail;
    Block b;
    if (readStep(level, b) != 0 || step(level).entry >= used(b.data()))
        return IxFail;
    std::uint8_t *at = area(b.data()) + step(level).entry;
    std::int16_t length = entrySize(at);
    if (pci->size(entry) != length || EntTypeOf(entry) != EntTypeOf(at))
        return IxFail;
    if (level > 0 && EntRecord(entry) != EntRecord(at))
        return IxFail;  // child offsets are the tree's own business
    std::memcpy(at, entry, static_cast<std::size_t>(length));
    update_block(b);
    return IxOk;
}

std::int16_t get_next(std::uint8_t *buffer, IXDESC *descriptor)
{
    pci = descriptor;
    if (currentAt(0, buffer) != IxOk)
        return IxFail;
    if (EntTypeOf(buffer) == IxEndType)
        return IxEnd;
    std::int16_t r = next_ix(0);
    if (r == IxEnd)
        return IxEnd;
    if (r != IxOk) {
        pci->pathOk = 0;
        return IxFail;
    }
    return currentAt(0, buffer);
}

std::int16_t get_previous(std::uint8_t *buffer, IXDESC *descriptor)
{
    pci = descriptor;
    if (!pci->pathOk)
        return IxFail;
    std::int16_t r = last_ix(0);
    if (r == IxEnd)
        return IxEnd;
    if (r != IxOk) {
        pci->pathOk = 0;
        return IxFail;
    }
    return currentAt(0, buffer);
}

// ---- Changes -------------------------------------------------------------------------------

std::int16_t insert_ix(const std::uint8_t *entry, IXDESC *descriptor)
{
    pci = descriptor;
    if (!entryAcceptable(entry) || !pathSound())
        return IxFail;
    if (ins_level(0, entry) != IxOk) {
        pci->pathOk = 0;
        return IxFail;
    }
    if (next_ix(0) != IxOk) {  // back onto the entry that was current
        pci->pathOk = 0;
        return IxFail;
    }
    return IxOk;
}

std::int16_t delete_ix(IXDESC *descriptor)
{
    pci = descriptor;
    if (!pathSound())
        return IxFail;
    std::uint8_t current[IxEntryMax];
    if (currentAt(0, current) != IxOk || EntTypeOf(current) == IxEndType)
        return IxFail;
    if (del_level(0) != IxOk || shrinkRoot() != IxOk || settle(0) != IxOk) {
        pci->pathOk = 0;
        return IxFail;
    }
    return IxOk;
}

namespace {

// Whether current carries the same key as entry. An empty keyed value sorts before every
// entry and so never compares equal; for exact matching, empty values of one type and
// attribute are one run of equal keys (else such entries could never be found again).
bool sameKey(const std::uint8_t *entry, const std::uint8_t *current)
{
    std::int16_t type = EntTypeOf(entry);
    if (pci->compare == comp_entry && type > 0 && type != IxEndType && entry[EntKeyLen] == 0)
        return EntTypeOf(current) == type && current[EntAttr] == entry[EntAttr] && current[EntKeyLen] == 0;
    return pci->compare(entry, current) == 0;
}

}  // namespace

std::int16_t find_exact(const std::uint8_t *entry, IXDESC *descriptor)
{
    pci = descriptor;
    std::uint8_t key[IxEntryMax];
    std::int16_t length = pci->size(entry);
    if (length < ndum || length > IxEntryMax)
        return IxFail;
    std::memcpy(key, entry, static_cast<std::size_t>(length));
    if (find_ix(key, descriptor) == IxCorrupt)
        return IxFail;
    std::uint8_t current[IxEntryMax];
    for (;;) {
        if (currentAt(0, current) != IxOk)
            return IxFail;
        if (!sameKey(entry, current))
            return IxFail;  // the first entry behind the equal ones
        if (EntRecord(current) == EntRecord(entry))
            return IxOk;
        if (EntTypeOf(current) == IxEndType || next_ix(0) != IxOk)
            return IxFail;
    }
}

std::int16_t find_ins(const std::uint8_t *entry, IXDESC *descriptor)
{
    if (find_exact(entry, descriptor) == IxOk || !descriptor->pathOk)
        return IxFail;
    return insert_ix(entry, descriptor);
}

std::int16_t find_del(const std::uint8_t *entry, IXDESC *descriptor)
{
    if (find_exact(entry, descriptor) != IxOk)
        return IxFail;
    return delete_ix(descriptor);
}
