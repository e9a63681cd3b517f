// BenchData.h: what the keyed-store benchmarks share: their random keys, values and orders
// (the same for the same generator state), and a scratch directory with the framework's
// path of a file in it.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace bench {

inline constexpr std::size_t KeySize = 16;

// n distinct keys of KeySize hexadecimal digits.
inline std::vector<std::string> randomKeys(std::size_t n, std::mt19937_64 &rng)
{
    static const char hex[] = "0123456789abcdef";
    std::vector<std::string> keys;
    std::set<std::string> seen;
    while (keys.size() < n) {
        std::uint64_t v = rng();
        std::string k(KeySize, '0');
        for (std::size_t i = 0; i < KeySize; ++i)
            k[i] = hex[(v >> (4 * i)) & 15];
        if (seen.insert(k).second)
            keys.push_back(k);
    }
    return keys;
}

// n values of size random bytes.
inline std::vector<std::string> randomValues(std::size_t n, std::size_t size, std::mt19937_64 &rng)
{
    std::vector<std::string> values(n);
    for (auto &value : values) {
        value.resize(size);
        for (auto &c : value)
            c = static_cast<char>(rng());
    }
    return values;
}

// A random permutation of 0 .. n-1.
inline std::vector<std::size_t> randomOrder(std::size_t n, std::mt19937_64 &rng)
{
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    return order;
}

// A directory of its own under the temporary directory, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const char *prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        std::vector<char> b(pattern.begin(), pattern.end());
        b.push_back('\0');
        path_ = mkdtemp(b.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    // The framework's (drive and backslash) form of a file's path in it.
    std::string framework(const std::string &name) const
    {
        std::string p = "C:" + path_ + "/" + name;
        std::replace(p.begin(), p.end(), '/', '\\');
        return p;
    }

private:
    std::string path_;
};

}  // namespace bench
