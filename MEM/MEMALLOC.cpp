// MEMALLOC.cpp: every block of the system goes through MemMalloc, MemCalloc, MemRealloc
// and MemFree, which never hand out null.
//
// State: the emergency reserve, 64000 bytes taken by MemAllocInitialize and given back by
// the first failed allocation (which then warns and retries once) or by MemAllocTerminate.
// Once it is gone a failure ends the process with exit code -1. The allocator underneath
// is the standard library's unless a test installs another (MemAllocHook.h).
#include <cstdlib>
#include <cstring>

#include "ADMPRO.h"
#include "MEMPRO.h"
#include "MemAllocHook.h"

namespace {

constexpr std::size_t ReserveSize = 64000;
constexpr int OutOfMemoryExit = -1;
constexpr const char *OutOfMemoryWarning = "Emergency!  Out of memory!  Get out quick!";

constexpr MemAllocatorFns StandardAllocator = {std::malloc, std::calloc, std::realloc, std::free};

// The allocator in use, the reserve (null once spent or when never obtained), and the
// failures still to simulate.
const MemAllocatorFns *allocator = &StandardAllocator;
void *reserve = nullptr;
int failuresToSimulate = 0;

bool simulateFailure()
{
    if (failuresToSimulate <= 0)
        return false;
    --failuresToSimulate;
    return true;
}

// A request of 0 bytes asks for 1: glibc's realloc(p, 0) frees p and returns null, which
// would pass for exhaustion and retry on a freed block.
std::size_t atLeastOne(std::size_t size) { return size ? size : 1; }

// One request to the allocator: f tries it and returns null on failure.
template <class Try>
void *allocateWithReserve(Try f)
{
    if (void *block = simulateFailure() ? nullptr : f())
        return block;
    if (!reserve)
        std::exit(OutOfMemoryExit);
    allocator->free(reserve);
    reserve = nullptr;
    AdmTolmoError(OutOfMemoryWarning, AdmSevWarning);
    if (void *block = simulateFailure() ? nullptr : f())
        return block;
    std::exit(OutOfMemoryExit);
}

}  // namespace

// The shared empty text; MemFree and MemRealloc recognise it, so a holder that frees it
// by mistake does no harm.
char NULL_CHARARRAY[1] = {'\0'};

const MemAllocatorFns *MemSetAllocator(const MemAllocatorFns *fns)
{
    const MemAllocatorFns *previous = allocator;
    allocator = fns ? fns : &StandardAllocator;
    return previous;
}

void MemFailNextAllocations(int count) { failuresToSimulate = count > 0 ? count : 0; }

// ---- Blocks --------------------------------------------------------------------------

void *MemMalloc(std::size_t size)
{
    size = atLeastOne(size);
    return allocateWithReserve([size] { return allocator->malloc(size); });
}

void *MemCalloc(std::size_t count, std::size_t size)
{
    // calloc checks count * size for overflow itself.
    if (count == 0 || size == 0)
        count = size = 1;
    return allocateWithReserve([count, size] { return allocator->calloc(count, size); });
}

void *MemRealloc(void *block, std::size_t size)
{
    size = atLeastOne(size);
    if (block == NULL_CHARARRAY) {
        // Its contents, one zero byte, move into a block of its own.
        char *fresh = static_cast<char *>(MemMalloc(size));
        fresh[0] = '\0';
        return fresh;
    }
    return allocateWithReserve([block, size] { return allocator->realloc(block, size); });
}

void MemFree(void *block)
{
    if (block && block != NULL_CHARARRAY)
        allocator->free(block);
}

String MemStrDup(const char *text)
{
    if (!text)
        return nullptr;
    std::size_t length = std::strlen(text) + 1;
    return static_cast<String>(std::memcpy(MemMalloc(length), text, length));
}

// ---- Start and stop --------------------------------------------------------------------

RtnStatus MemAllocInitialize()
{
    // Taken without the policy: without a reserve the first failure simply ends the run.
    if (!reserve && !simulateFailure())
        reserve = allocator->malloc(ReserveSize);
    return RtnOk;
}

RtnStatus MemAllocTerminate()
{
    if (reserve)
        allocator->free(reserve);
    reserve = nullptr;
    return RtnOk;
}

RtnStatus MemInitialize() { return MemAllocInitialize(); }

RtnStatus MemTerminate() { return MemAllocTerminate(); }
