// TempDrive.h: a fresh temporary directory mapped as drive T: (and made the current drive),
// with helpers to make files in it and to read the texts and lists the services hand out.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MEMPRO.h"
#include "SYSPRO.h"
#include "TestSupport.h"

// Takes a handed-out text and frees it at the end of the scope.
struct Owned {
    String text = nullptr;
    ~Owned()
    {
        if (text && text != NULL_CHARARRAY)
            MemFree(text);
    }
    String *operator&() { return &text; }
    std::string str() const { return text ? text : "<null>"; }
};

// The texts of a type-1 memory list, then the list freed.
inline std::vector<std::string> TakeTexts(String *list)
{
    std::vector<std::string> out;
    for (MemIndex i = 0; i < MemListCount(list); ++i)
        out.emplace_back(list[i]);
    MemListFreeFree(list);
    return out;
}

class TempDrive : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tolmo-os2-XXXXXX";
        TestClearErrors();
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("TOLMO_DRIVES", ("T=" + root).c_str(), 1);
        setenv("TZ", "UTC", 1);
        tzset();
        SysResetDrives();
        ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(root);
        unsetenv("TOLMO_DRIVES");
        SysResetDrives();
        EXPECT_TRUE(TestErrors().empty());  // failures are results, never reports
    }

    // The POSIX path of a name below the drive's root ("a/b").
    std::string Native(const std::string &relative = "") const
    {
        return relative.empty() ? root : root + "/" + relative;
    }
    void MakeFile(const std::string &relative, const std::string &content = "", mode_t mode = 0644) const
    {
        std::ofstream(Native(relative), std::ios::binary) << content;
        ASSERT_EQ(chmod(Native(relative).c_str(), mode), 0);
    }
    void MakeDir(const std::string &relative) const { ASSERT_TRUE(std::filesystem::create_directories(Native(relative))); }
    std::string Read(const std::string &relative) const
    {
        std::ifstream in(Native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string &relative) const { return std::filesystem::exists(std::filesystem::symlink_status(Native(relative))); }
    // Sets a file's last-write time to the UTC date and time given.
    void SetWriteTime(const std::string &relative, int year, int month, int day, int hour, int minute, int second) const
    {
        struct tm tm {};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        struct timespec times[2] = {{timegm(&tm), 0}, {timegm(&tm), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, Native(relative).c_str(), times, 0), 0);
    }

    std::string root;
};
