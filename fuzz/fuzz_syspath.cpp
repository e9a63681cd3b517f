// Framework paths from outside (list entries, variables, user input) through the path
// services: taking them apart, mapping them and building paths from list entries.
// The drives point at directories that do not exist, so nothing on disk is touched.
#include <cstdlib>
#include <string>

#include "MEMPRO.h"
#include "SYSPRO.h"

namespace {

void release(String text)
{
    if (text && text != NULL_CHARARRAY)
        MemFree(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static bool ready = [] {
        setenv("TOLMO_DRIVES", "C=/nonexistent-tolmo-fuzz/c;D=/nonexistent-tolmo-fuzz/d", 1);
        SysResetDrives();
        return true;
    }();
    (void)ready;
    // The first line is a directory, the rest an entry or a path.
    std::string input(reinterpret_cast<const char *>(data), size);
    input = input.substr(0, input.find('\0'));
    std::size_t cut = input.find('\n');
    std::string first = input.substr(0, cut);
    std::string second = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    std::string native;
    if (SysMapPath(input.c_str(), &native) == RtnOk && native.empty())
        std::abort();
    String full = nullptr;
    if (SysMakeFullPath(input.c_str(), &full) == RtnOk && (!full || std::string(full).size() > 127))
        std::abort();
    release(full);

    String path = nullptr;
    SysBuildFilePath(first.c_str(), second.c_str(), &path);
    release(path);
    SysBuildFilePath(nullptr, second.c_str(), &path);
    release(path);

    String drive = nullptr, directory = nullptr, name = nullptr;
    SysSplitFilePath(input.c_str(), &drive, &directory, &name);
    release(drive);
    release(directory);
    release(name);

    if (SysSetCurrentPath(input.c_str()) == RtnOk)
        std::abort();  // no directory exists on these drives
    SysSetCurrentDrive(input.c_str());
    String current = nullptr;
    SysGetCurrentPath(&current);
    release(current);
    return 0;
}
