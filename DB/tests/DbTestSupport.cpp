// DbTestSupport.cpp: the database tests' fixtures.
#include "DbTestSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SYSPRO.h"
#include "TestSupport.h"

namespace dbtest {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dbtestXXXXXX").string();
    // mkdtemp overwrites the X's in place, so it gets a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    char *made = mkdtemp(buffer.data());
    EXPECT_NE(made, nullptr);
    // A failed mkdtemp is recorded as a test failure, and construction still finishes with an
    // empty name.
    native_ = made ? made : "";
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A test may have left the directory or its files read-only. The directory comes first, since
    // listing and emptying it need the owner's rights. Only direct entries get theirs back, not
    // those of subdirectories.
    std::filesystem::permissions(native_, std::filesystem::perms::owner_all, ignored);
    for (const auto &e : std::filesystem::directory_iterator(native_, ignored))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignored);
    std::filesystem::remove_all(native_, ignored);
}

std::string TempDir::path(const std::string &name) const
{
    std::string p = "C:" + native_ + "/" + name;
    // Slashes inside name are turned as well, so "a/b" ends in "\a\b".
    std::replace(p.begin(), p.end(), '/', '\\');
    return p;
}

Bytes ReadFile(const std::string &native)
{
    // A file that cannot be opened reads as empty, just like one of zero length.
    std::ifstream in(native, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string &native, const Bytes &bytes)
{
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string &native)
{
    struct stat st;
    return stat(native.c_str(), &st) == 0;
}

std::vector<std::string> Snapshot(const std::string &directory)
{
    std::vector<std::string> lines;
    for (const auto &e : std::filesystem::directory_iterator(directory)) {
        struct stat st;
        stat(e.path().c_str(), &st);
        // The nanoseconds are not zero-padded (5 ns gives ".5"), so compare lines for equality
        // only.
        lines.push_back(e.path().filename().string() + " " + std::to_string(st.st_size) + " " +
                        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec));
    }
    // Directory iteration has no fixed order; sorting makes two snapshots comparable.
    std::sort(lines.begin(), lines.end());
    return lines;
}

void DbFixture::SetUp()
{
    SysResetDrives();
    // Cleared before the start, so reports from DbInitialize count in TearDown.
    TestClearErrors();
    ASSERT_EQ(DbInitialize(), RtnOk);
}

void DbFixture::TearDown()
{
    // Terminating first lets the loop below also see what the shutdown reported.
    EXPECT_EQ(DbTerminate(), RtnOk);
    for (const auto &e : TestErrors())
        EXPECT_LT(e.severity, 4) << e.text;
}

std::vector<std::pair<std::string, LONG>> Keys()
{
    std::vector<std::pair<std::string, LONG>> keys;
    char key[btKeyBufferSize];
    // Record number 0 ends the walk, so an empty database gives an empty list.
    for (LONG r = btFirstKey(key); r != 0; r = btNextKey(key))
        keys.emplace_back(key, r);
    return keys;
}

}  // namespace dbtest

#include "CDM_LOC.h"

namespace dbtest {
::testing::AssertionResult Checked(const TempDir &dir, const std::string &base)
{
    if (CheckCDM() == 1)
        return ::testing::AssertionSuccess();
    // The log is closed before it is read back. base must be the set's name within dir; without a
    // log there the message carries no details.
    chk_close_log();
    Bytes log = ReadFile(dir.file(base + ".err"));
    return ::testing::AssertionFailure() << "CheckCDM failed: " << std::string(log.begin(), log.end());
}
}  // namespace dbtest
