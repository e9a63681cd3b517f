// Profiles: any file must be read and written without a crash; a damaged file must stay
// exactly as it was, and a readable one must give back what was written into it. Any
// application, key and value (without NUL) must round-trip through a new profile.
//
// Input: the first byte chooses. Even: the rest is a profile file, into which "a"/"k" is
// written. Odd: the rest is split at the first two 0xFF bytes into application, key and
// value, written into a new profile and read back.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SYSPRO.h"

namespace {

std::string g_dir;

void removeDir() { std::filesystem::remove_all(g_dir); }

const std::string &directory()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/fuzz_profile_XXXXXX";
        if (!mkdtemp(pattern))
            abort();
        g_dir = pattern;
        atexit(removeDir);
        return g_dir;
    }();
    return dir;
}

std::string contents(const std::string &native)
{
    std::ifstream in(native, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void check(bool condition)
{
    if (!condition)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string native = directory() + "/p.ini";
    const std::string file = "C:" + native;
    std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
    std::filesystem::remove(native);
    if (data[0] % 2 == 0) {
        {
            std::ofstream out(native, std::ios::binary | std::ios::trunc);
            out << input;
        }
        std::string value;
        RtnStatus read = SysReadProfileString(file.c_str(), "a", "k", &value);
        RtnStatus written = SysWriteProfileString(file.c_str(), "a", "k", "written");
        if (read == SysProfileDamaged) {
            check(written == SysProfileDamaged);
            check(contents(native) == input);
        } else {
            check(written == RtnOk);
            check(SysReadProfileString(file.c_str(), "a", "k", &value) == RtnOk && value == "written");
        }
        return 0;
    }
    std::string parts[3];
    int part = 0;
    for (char c : input) {
        if (static_cast<unsigned char>(c) == 0xFF && part < 2)
            ++part;
        else if (c != '\0')
            parts[part] += c;
    }
    if (parts[0].empty() || parts[1].empty())
        return 0;
    check(SysWriteProfileString(file.c_str(), parts[0].c_str(), parts[1].c_str(), parts[2].c_str()) == RtnOk);
    if (parts[0] != "other" || parts[1] != "key")
        check(SysWriteProfileString(file.c_str(), "other", "key", "value") == RtnOk);
    std::string value;
    check(SysReadProfileString(file.c_str(), parts[0].c_str(), parts[1].c_str(), &value) == RtnOk);
    check(value == parts[2]);
    return 0;
}
