// MemAllocHook.h: the allocator under MemMalloc, MemCalloc, MemRealloc and MemFree, for
// tests that need allocations to fail (the emergency reserve cannot be reached otherwise,
// since Linux overcommits).
#pragma once
#include <cstddef>

struct MemAllocatorFns {
    void *(*malloc)(std::size_t size);
    void *(*calloc)(std::size_t count, std::size_t size);
    void *(*realloc)(void *block, std::size_t size);
    void (*free)(void *block);
};

// Installs fns (null: the standard library's) and returns the one it replaces. Blocks
// keep the allocator they came from, so install a wrapper of the current one, or install
// before anything is allocated.
const MemAllocatorFns *MemSetAllocator(const MemAllocatorFns *fns);

// The next count requests to the allocator (allocation, zeroed allocation, reallocation,
// the reserve's included) fail as if memory were exhausted; 0 ends that.
void MemFailNextAllocations(int count);
