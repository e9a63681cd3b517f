// Memory lists of shorts against std::vector: insertion that keeps the order, sorted
// search and deletion at a position, at 1000 and 30000 elements (30000 shorts fit both
// limits of a list: 60008 bytes, fewer than 32000 entries).
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "MEMPRO.h"

namespace {

using Key = std::int16_t;

// The same seed gives both containers the same keys. They span all 65536 values of a short and
// duplicates are not removed, so sorted insertion meets equal keys.
std::vector<Key> randomKeys(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> keys(-32768, 32767);
    std::vector<Key> out(n);
    for (Key &k : out)
        k = static_cast<Key>(keys(random));
    return out;
}

// Positions for k deletions from a container of n: each valid for the size it meets.
std::vector<std::size_t> deletePositions(std::size_t n, std::size_t k)
{
    std::mt19937 random(7);
    std::vector<std::size_t> out(k);
    // Deletion i meets n - i elements. For n = 1000 and k = 100 the last position is drawn from 0
    // to 900. k must not exceed n, or the divisor would reach zero.
    for (std::size_t i = 0; i < k; ++i)
        out[i] = random() % (n - i);
    return out;
}

// Owns one memory list and offers the same four operations as VectorShorts, so the benchmark
// templates accept either.
struct MemListShorts {
    Key *list = static_cast<Key *>(MemListMalloc(DataTshort, 0, 0));
    MemListShorts() = default;
    // A copy would hold the same pointer and free the list twice. Declaring this constructor also
    // removes the implicit default one, hence the line above.
    MemListShorts(const MemListShorts &) = delete;
    ~MemListShorts() { MemListFree(list); }

    void insertSorted(Key key)
    {
        MemIndex at;
        // Only the position matters here. The match itself is ignored, so a key that is already
        // present goes in again.
        MemListBFind(list, DataTshort, 0, &key, &at);
        MemListInsert(&list, at, &key);
    }
    bool contains(Key key) const { return MemListBFind(list, DataTshort, 0, &key, nullptr) != nullptr; }
    void eraseAt(std::size_t position) { MemListDelete(list, static_cast<MemIndex>(position)); }
    // The input must already be sorted: it is appended as it comes, and contains does a binary
    // search on the result.
    void assign(const std::vector<Key> &sorted)
    {
        // The last index is included: a list of 1000 is emptied with 0 to 999.
        MemListDeleteRange(list, 0, static_cast<MemIndex>(MemListCount(list) - 1));
        for (Key k : sorted)
            MemListInsert(&list, MemListMaxEntries, &k);
    }
};

struct VectorShorts {
    std::vector<Key> v;

    // lower_bound finds the first element not less than key, so an equal key goes in before those
    // already there.
    void insertSorted(Key key) { v.insert(std::lower_bound(v.begin(), v.end(), key), key); }
    bool contains(Key key) const
    {
        auto it = std::lower_bound(v.begin(), v.end(), key);
        // The end test comes first because a key above all elements yields end(), which must not
        // be read.
        return it != v.end() && *it == key;
    }
    void eraseAt(std::size_t position) { v.erase(v.begin() + static_cast<std::ptrdiff_t>(position)); }
    void assign(const std::vector<Key> &sorted) { v = sorted; }
};

template <class C>
void InsertSorted(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<Key> keys = randomKeys(n, 1);
    for (auto _ : state) {
        // A new container per iteration, so its creation and release are timed along with the n
        // insertions.
        C c;
        for (Key k : keys)
            c.insertSorted(k);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

template <class C>
void FindSorted(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Key> sorted = randomKeys(n, 1);
    std::sort(sorted.begin(), sorted.end());
    C c;
    c.assign(sorted);
    // Half the probes are present, half are random.
    std::vector<Key> probes = randomKeys(4096, 2);
    // Even probes are taken from the data. The modulo is needed when n is below 4096: with n =
    // 1000, probe 1000 takes sorted[0].
    for (std::size_t i = 0; i < probes.size(); i += 2)
        probes[i] = sorted[i % n];
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.contains(probes[next]));
        next = (next + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

template <class C>
void DeleteAt(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Key> sorted = randomKeys(n, 1);
    std::sort(sorted.begin(), sorted.end());
    // A tenth of the elements per round, so the size stays near n.
    const std::vector<std::size_t> positions = deletePositions(n, n / 10);
    C c;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round leaves only nine tenths of the elements, 900 of 1000, so the container is
        // refilled while the clock is stopped. The positions are valid only for a full one.
        c.assign(sorted);
        state.ResumeTiming();
        for (std::size_t p : positions)
            c.eraseAt(p);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * positions.size()));
}

// The seeds are fixed in the templates, so both containers of a pair get the same keys, probes and
// positions.
BENCHMARK_TEMPLATE(InsertSorted, MemListShorts)->Arg(1000)->Arg(30000);
BENCHMARK_TEMPLATE(InsertSorted, VectorShorts)->Arg(1000)->Arg(30000);
BENCHMARK_TEMPLATE(FindSorted, MemListShorts)->Arg(1000)->Arg(30000);
BENCHMARK_TEMPLATE(FindSorted, VectorShorts)->Arg(1000)->Arg(30000);
BENCHMARK_TEMPLATE(DeleteAt, MemListShorts)->Arg(1000)->Arg(30000);
BENCHMARK_TEMPLATE(DeleteAt, VectorShorts)->Arg(1000)->Arg(30000);

}  // namespace

BENCHMARK_MAIN();
