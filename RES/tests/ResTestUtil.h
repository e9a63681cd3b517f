// ResTestUtil.h: a fresh resource store and temporary resource databases for the tests.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../RESFMT.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "TestSupport.h"

// A directory of its own for one test, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/res_test_XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "";
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// Every test starts with a fresh store and a closed database set.
class ResTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestClearErrors();
        ASSERT_EQ(btInitialize(), RtnOk);
        ASSERT_EQ(ResInitialize(), RtnOk);
    }
    void TearDown() override
    {
        ResTerminate();
        btTerminate();
    }
    // A new resource database (left open and current) carrying the version.
    std::string newDb(const std::string &name, const char *version = "002.200.000")
    {
        std::string path = dir.path() + "/" + name;
        EXPECT_NE(btCreateDb(path.c_str()), 0);
        if (version) {
            EXPECT_EQ(ResUpdateDbVersionString(version), RtnOk);
        }
        return path;
    }
    // The number of reports whose text contains part.
    static int errorsWith(const std::string &part)
    {
        int n = 0;
        for (const RecordedError &e : TestErrors())
            n += e.text.find(part) != std::string::npos;
        return n;
    }
    TempDir dir;
};

inline std::string groupKey(const std::string &group)
{
    char key[btKeyClassBufferSize];
    btAddEscToKey(group.c_str(), "RS", key);
    return key;
}

// The raw bytes of a record of the current database.
inline std::vector<std::uint8_t> readRecord(LONG rec, std::size_t size)
{
    std::vector<std::uint8_t> buf(size);
    LONG length = 0;
    if (!btReadRec(rec, buf.data(), static_cast<LONG>(buf.size()), &length))
        return {};
    buf.resize(static_cast<std::size_t>(length));
    return buf;
}

// The first block record of the entries of a group's first directory record.
inline std::vector<LONG> firstBlocks(const std::string &group)
{
    std::vector<LONG> out;
    for (LONG rec = btSearchKey(groupKey(group).c_str()); rec != 0;) {
        std::vector<std::uint8_t> dir = readRecord(rec, resfmt::kDirRecSize);
        if (dir.size() != resfmt::kDirRecSize)
            break;
        int count = resfmt::GetI16(dir, resfmt::kDirCountOff);
        for (int i = 0; i < count; ++i)
            out.push_back(resfmt::GetI32(dir, resfmt::kDirEntriesOff + resfmt::kDirEntrySize * i + resfmt::kEntFirstBlockOff));
        rec = resfmt::GetI32(dir, resfmt::kDirNextOff);
    }
    return out;
}

inline String dupText(const char *t) { return MemStrDup(t); }
