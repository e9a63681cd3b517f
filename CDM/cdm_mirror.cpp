// cdm_mirror.cpp: the block mirror of an index or data file (see CDM_LOC.h): the file's
// blocks as the file holds them, kept below the block caches so that a cache miss is a
// copy rather than a read.
//
// Blocks are numbered from 0 (index files: offset / 512, data files: the block number) and
// held in chunks of 64 blocks, allocated as blocks of the chunk arrive (nothing is moved
// when the file grows); a per-block tag says whether the slot holds the block (Absent) and,
// if so, what its check found.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "CDM_LOC.h"

namespace {

constexpr std::int16_t Absent = -2;
constexpr std::int32_t ChunkBlocks = 64;

}  // namespace

struct CDMMIRROR {
    std::int32_t blockSize;
    std::int32_t maxBlocks;
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks;  // block n in chunk n / 64
    std::vector<std::int16_t> tags;  // per block: Absent, MirrorUnchecked or a check tag

    std::uint8_t *at(std::int32_t n) const
    {
        return chunks[static_cast<std::size_t>(n / ChunkBlocks)].get() +
               static_cast<std::size_t>(n % ChunkBlocks) * static_cast<std::size_t>(blockSize);
    }
};

namespace {

bool held(const CDMMIRROR *m, std::int32_t n)
{
    return m && n >= 0 && n < static_cast<std::int32_t>(m->tags.size()) && m->tags[static_cast<std::size_t>(n)] != Absent;
}

}  // namespace

CDMMIRROR *MirrorNew(std::int32_t blockSize, std::int32_t maxBlocks)
{
    return new CDMMIRROR{blockSize, maxBlocks, {}, {}};
}

void MirrorFree(CDMMIRROR *mirror) { delete mirror; }

bool MirrorGet(const CDMMIRROR *mirror, std::int32_t n, std::uint8_t *out)
{
    if (!held(mirror, n))
        return false;
    std::memcpy(out, mirror->at(n), static_cast<std::size_t>(mirror->blockSize));
    return true;
}

const std::uint8_t *MirrorPeek(const CDMMIRROR *mirror, std::int32_t n)
{
    return held(mirror, n) ? mirror->at(n) : nullptr;
}

void MirrorPut(CDMMIRROR *mirror, std::int32_t n, const std::uint8_t *bytes)
{
    if (!mirror || n < 0 || n >= mirror->maxBlocks)
        return;
    auto index = static_cast<std::size_t>(n);
    if (index >= mirror->tags.size())
        mirror->tags.resize(index + 1, Absent);
    auto chunk = static_cast<std::size_t>(n / ChunkBlocks);
    if (chunk >= mirror->chunks.size())
        mirror->chunks.resize(chunk + 1);
    if (!mirror->chunks[chunk])
        mirror->chunks[chunk] = std::make_unique_for_overwrite<std::uint8_t[]>(
            static_cast<std::size_t>(ChunkBlocks) * static_cast<std::size_t>(mirror->blockSize));
    std::memcpy(mirror->at(n), bytes, static_cast<std::size_t>(mirror->blockSize));
    mirror->tags[index] = MirrorUnchecked;
}

void MirrorDrop(CDMMIRROR *mirror, std::int32_t n)
{
    if (held(mirror, n))
        mirror->tags[static_cast<std::size_t>(n)] = Absent;
}

void MirrorTruncate(CDMMIRROR *mirror, std::int32_t blocks)
{
    if (!mirror)
        return;
    blocks = std::max(blocks, 0);
    if (static_cast<std::size_t>(blocks) < mirror->tags.size())
        mirror->tags.resize(static_cast<std::size_t>(blocks));
    auto chunks = static_cast<std::size_t>((blocks + ChunkBlocks - 1) / ChunkBlocks);
    if (chunks < mirror->chunks.size())
        mirror->chunks.resize(chunks);
}

std::int16_t MirrorTag(const CDMMIRROR *mirror, std::int32_t n)
{
    return held(mirror, n) ? mirror->tags[static_cast<std::size_t>(n)] : MirrorUnchecked;
}

void MirrorSetTag(CDMMIRROR *mirror, std::int32_t n, std::int16_t tag)
{
    if (held(mirror, n))
        mirror->tags[static_cast<std::size_t>(n)] = tag;
}
