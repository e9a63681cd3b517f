// Loads a resource database whose stored records the input damages: directory records and
// the blocks of a window, a dialog and a menu with every kind of record in them. Each input
// is a list of four-byte changes (a byte, a size, an item handle or another record's number
// at some offset of some record); every load must end, report what it rejects and free all
// it built.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../RES/tests/ResMutate.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "TestSupport.h"

namespace {
MutationBed bed;
std::string workDir;

void removeWorkDir()
{
    std::error_code ec;
    std::filesystem::remove_all(workDir, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MemInitialize();
    SysInitialize();
    btInitialize();
    ResInitialize();
    char pattern[] = "/tmp/fuzz_res_load_XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::abort();
    }
    workDir = pattern;
    std::atexit(removeWorkDir);
    if (!bed.create(workDir + "/FUZZDB")) {
        std::fprintf(stderr, "fuzz_res_load: the database cannot be built\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4 * 64)
        return 0;  // a few changes at a time find more than many at once
    bed.mutate(data, size);
    bed.loadAll();
    TestClearErrors();
    return 0;
}
