// Loads the input as the text of a user-database dump (tolmodb load) into a fresh database,
// then dumps what was built: a faulty text must be refused with a message, never crash,
// hang or leave the database in a state the dump cannot read.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "DbText.h"
#include "MEMPRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "TestSupport.h"

namespace {

std::string g_dir;

void removeDir() { std::filesystem::remove_all(g_dir); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char pattern[] = "/tmp/fuzz_dbtext_XXXXXX";
    if (!mkdtemp(pattern))
        abort();
    g_dir = pattern;
    atexit(removeDir);
    MemInitialize();
    SysInitialize();
    DbInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string base = g_dir + "/DB";
    DbDeleteDatabase(base.c_str());
    SHORT handle = 0;
    if (DbCreate(base.c_str(), &handle) != RtnOk)
        abort();
    std::string error;
    if (dbtext::LoadDatabase(handle, std::string(reinterpret_cast<const char *>(data), size), "fuzz", &error)) {
        std::string text;
        if (!dbtext::DumpDatabase(handle, &text, &error))
            abort();  // what load built, dump reads
    } else if (error.empty()) {
        abort();  // a refusal says why
    }
    DbClose(handle);
    DbDeleteDatabase(base.c_str());
    TestClearErrors();
    return 0;
}
