// cdm_test_util.h: fixtures shared by the engine's tests: a fresh temporary directory,
// file helpers, a current type for keyed entries, and a way to make file writes fail.
#pragma once
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDM_LOC.h"

namespace cdmtest {

using Bytes = std::vector<std::uint8_t>;

// A directory made with mkdtemp, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cdmtestXXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        char *made = mkdtemp(buffer.data());
        EXPECT_NE(made, nullptr);
        path_ = made ? made : "";
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline Bytes ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::string &path) { return std::filesystem::exists(path); }

// Makes the current type a type of the given attribute descriptors {data type, flags}.
inline void SetCurrentType(std::int16_t type, const std::vector<std::pair<std::uint8_t, std::uint8_t>> &atrs)
{
    std::memset(def_entry, 0, IxEntryMax);
    SetEntRecord(def_entry, -1);
    SetEntType(def_entry, type);
    def_entry[DefAtrCount] = static_cast<std::uint8_t>(atrs.size());
    for (std::size_t i = 0; i < atrs.size(); ++i) {
        def_entry[DefAtrs + 2 * i] = atrs[i].first;
        def_entry[DefAtrs + 2 * i + 1] = atrs[i].second;
    }
}

// A keyed entry {record, type, attribute, key}.
inline Bytes KeyedEntry(std::int32_t record, std::int16_t type, std::uint8_t attribute, const Bytes &key)
{
    Bytes e(IxEntryMax, 0);
    SetEntRecord(e.data(), record);
    SetEntType(e.data(), type);
    e[EntAttr] = attribute;
    e[EntKeyLen] = static_cast<std::uint8_t>(key.size());
    std::copy(key.begin(), key.end(), e.begin() + EntKey);
    return e;
}

inline Bytes NamedEntry(std::int32_t record, std::int16_t type, const std::string &name)
{
    Bytes e(IxEntryMax, 0);
    SetEntRecord(e.data(), record);
    SetEntType(e.data(), type);
    std::memcpy(e.data() + EntName, name.c_str(), name.size() + 1);
    return e;
}

// While alive, writes at or past limit bytes into any file fail (the process file-size
// limit; its signal is ignored so the write just reports the error).
class WriteLimit {
public:
    explicit WriteLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved_;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~WriteLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    WriteLimit(const WriteLimit &) = delete;
    WriteLimit &operator=(const WriteLimit &) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// A VARR of bytes holding data (the caller frees it with fre_ar).
inline VARR *ByteArray(const Bytes &data)
{
    VARR *a = new_vl(1, static_cast<std::int16_t>(data.empty() ? 1 : (data.size() > 32750 ? 32750 : data.size())));
    if (!data.empty())
        add_els(a, static_cast<std::int16_t>(data.size()), data.data());
    return a;
}

inline Bytes ArrayBytes(const VARR *a)
{
    const auto *p = static_cast<const std::uint8_t *>(a->buffer);
    return Bytes(p, p + VarrByteCount(a));
}

}  // namespace cdmtest
