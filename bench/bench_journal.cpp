// What crash safety costs: the keyed record store with its rollback journal, the same store
// with the journal off (the engine as it was before it had one), and SQLite 3 with its
// default rollback journal and synchronous setting (its equal in durability). N records of
// 100 bytes under 16-character keys, N = 10k and 100k:
//   insert   add every record and its key, saving (committing) after every 1000
//   rewrite  rewrite every record in random order with new bytes, saving after every 1000
//   lookup   look every key up in random order and read its record
// Files live in a fresh directory under TMPDIR; every save or commit is synced to disk.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CDM_LOC.h"
#include "BenchData.h"
#include "SYSPRO.h"
#include "TOLMODB.h"

namespace {

// Every record has exactly this length. It sizes the writes, the SQLite blobs and the lookup
// buffer alike, so both engines handle the same amount of data.
constexpr std::size_t ValueSize = 100;
constexpr std::size_t KeySize = bench::KeySize;
// 10,000 records make ten full batches. Both engines then end with one more save or commit, which
// covers the tail when n is not a multiple of this.
constexpr std::size_t SaveEvery = 1000;

// The first three vectors run in parallel: index i names one record in each of them. order holds
// such indices, so it must have as many entries as keys.
struct Data {
    std::vector<std::string> keys;
    std::vector<std::string> values;     // inserted
    std::vector<std::string> rewritten;  // the rewrite phase's values
    std::vector<std::size_t> order;      // a random permutation
};

// Builds the data for n once and keeps it, so all engines and repetitions work on the same bytes
// and the cost stays outside the timed part. The returned reference stays valid when another n is
// added, because a std::map does not move its elements.
const Data &dataFor(std::size_t n)
{
    static std::map<std::size_t, Data> cache;
    auto it = cache.find(n);
    if (it != cache.end())
        return it->second;
    Data d;
    // The seed depends on n alone (310007 for 10,000), so each run of the program starts from the
    // same generator state.
    std::mt19937_64 rng(n * 31 + 7);
    d.keys = bench::randomKeys(n, rng);
    d.values = bench::randomValues(n, ValueSize, rng);
    d.rewritten = bench::randomValues(n, ValueSize, rng);
    d.order = bench::randomOrder(n, rng);
    return cache.emplace(n, std::move(d)).first->second;
}

enum Phase { insertPhase, rewritePhase, lookupPhase };

// The bt calls after btCreateDb name no database, so two stores must not be alive at once. run
// keeps to this by making one engine per iteration.
template <bool Journal>
struct Store {
    // dir comes before path, which is built from it. It is also destroyed after the destructor's
    // body, so the database is closed before its directory object goes.
    bench::TempDir dir{"benchjnl"};
    std::string path = dir.framework("bench");
    // The record number for each key index, filled by insert. rewrite reads it, so insert must
    // have succeeded first.
    std::vector<LONG> records;
    Store()
    {
        // Set before the database is created, so that creation already runs in the chosen mode.
        JnlSetEnabled(Journal);
        btCreateDb(path.c_str());
    }
    ~Store()
    {
        btCloseDb();
        // Turned on again whatever Journal was, so that a store without a journal does not leave
        // the switch off for what follows.
        JnlSetEnabled(true);
    }
    bool insert(const Data &d)
    {
        records.resize(d.keys.size());
        for (std::size_t i = 0; i < d.keys.size(); ++i) {
            // The record goes in first because its key is stored with the number returned here.
            // Zero means it was not added.
            LONG r = btAddRec(d.values[i].data(), ValueSize);
            if (!r || btAddKey(d.keys[i].c_str(), r) != 1)
                return false;
            records[i] = r;
            if ((i + 1) % SaveEvery == 0 && btSaveDb() != 1)
                return false;
        }
        return btSaveDb() == 1;
    }
    bool rewrite(const Data &d)
    {
        std::size_t done = 0;
        for (std::size_t i : d.order) {
            // The record must keep its number, since its key was stored with it; any other result
            // fails the phase.
            if (btWriteRec(records[i], d.rewritten[i].data(), ValueSize) != records[i])
                return false;
            if (++done % SaveEvery == 0 && btSaveDb() != 1)
                return false;
        }
        return btSaveDb() == 1;
    }
    // Adds up the first byte of each record, which gives the reads a result that run can keep
    // alive. A key that is not found adds nothing.
    std::size_t lookup(const Data &d)
    {
        std::size_t sum = 0;
        char buffer[ValueSize];
        for (std::size_t i : d.order) {
            LONG r = btSearchKey(d.keys[i].c_str());
            if (r && btReadRec(r, buffer, sizeof buffer) == 1)
                sum += static_cast<unsigned char>(buffer[0]);
        }
        return sum;
    }
};

// Default journal mode (DELETE) and synchronous (FULL): each commit is durable.
struct Sqlite {
    bench::TempDir dir{"benchjnl"};
    sqlite3 *db = nullptr;
    Sqlite()
    {
        sqlite3_open((dir.path() + "/bench.sqlite").c_str(), &db);
        // WITHOUT ROWID keeps the rows in the primary key's own tree, so finding a value takes one
        // search instead of one in an index and another in the table.
        sqlite3_exec(db, "CREATE TABLE kv (k BLOB PRIMARY KEY, v BLOB) WITHOUT ROWID", nullptr, nullptr, nullptr);
    }
    ~Sqlite() { sqlite3_close(db); }
    // Runs one prepared statement over all records, each binding the parameters for index i.
    // inOrder picks the stored order; otherwise d.order decides. The first failed step or commit
    // ends the loop.
    template <class Each>
    bool batches(const Data &d, const char *sql, Each each, bool inOrder)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (std::size_t n = 0; n < d.keys.size() && ok; ++n) {
            std::size_t i = inOrder ? n : d.order[n];
            each(st, i);
            ok = sqlite3_step(st) == SQLITE_DONE;
            // A statement must be reset before it can take new bindings and run again.
            sqlite3_reset(st);
            // Commits and at once opens the next transaction, so the loop never runs outside one.
            // Without the BEGIN, each later statement would be a commit of its own, with its own
            // sync.
            if ((n + 1) % SaveEvery == 0)
                ok = ok && sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        // sqlite3_close refuses to close a connection that still has an open statement, so it is
        // finalized here.
        sqlite3_finalize(st);
        // The COMMIT stands before ok so that it is tried even after a failed step; the result is
        // still false then.
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    bool insert(const Data &d)
    {
        return batches(
            d, "INSERT INTO kv VALUES (?, ?)",
            [&](sqlite3_stmt *st, std::size_t i) {
                // SQLITE_STATIC makes SQLite use these bytes without copying them. They belong to
                // the cached Data, which outlives the statement.
                sqlite3_bind_blob(st, 1, d.keys[i].data(), KeySize, SQLITE_STATIC);
                sqlite3_bind_blob(st, 2, d.values[i].data(), ValueSize, SQLITE_STATIC);
            },
            true);
    }
    bool rewrite(const Data &d)
    {
        return batches(
            d, "UPDATE kv SET v = ? WHERE k = ?",
            [&](sqlite3_stmt *st, std::size_t i) {
                // The parameters follow the SQL text: here the value is first and the key second,
                // the reverse of insert.
                sqlite3_bind_blob(st, 1, d.rewritten[i].data(), ValueSize, SQLITE_STATIC);
                sqlite3_bind_blob(st, 2, d.keys[i].data(), KeySize, SQLITE_STATIC);
            },
            false);
    }
    std::size_t lookup(const Data &d)
    {
        sqlite3_stmt *st = nullptr;
        // One transaction around all the reads takes the file lock once, not once per SELECT.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT v FROM kv WHERE k = ?", -1, &st, nullptr);
        std::size_t sum = 0;
        for (std::size_t i : d.order) {
            sqlite3_bind_blob(st, 1, d.keys[i].data(), KeySize, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                sum += static_cast<const unsigned char *>(sqlite3_column_blob(st, 0))[0];
            // The column's bytes are valid only until this reset, so the sum reads them before it.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return sum;
    }
};

// Times one phase on a new engine per iteration. Creating and closing the engine, and the load
// that rewrite and lookup need, stay outside the measured interval.
template <class Engine>
void run(benchmark::State &state, Phase phase)
{
    auto n = static_cast<std::size_t>(state.range(0));
    const Data &d = dataFor(n);
    for (auto _ : state) {
        Engine engine;
        if (phase != insertPhase && !engine.insert(d)) {
            state.SkipWithError("the load failed");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        switch (phase) {
        case insertPhase:
            if (!engine.insert(d))
                state.SkipWithError("the insert failed");
            break;
        case rewritePhase:
            if (!engine.rewrite(d))
                state.SkipWithError("the rewrite failed");
            break;
        case lookupPhase: benchmark::DoNotOptimize(engine.lookup(d)); break;
        }
        // Read while the engine is still open, so the time includes the phase's last save but not
        // the close.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

template <class Engine>
void registerEngine(const char *name)
{
    const std::pair<const char *, Phase> phases[] = {
        {"insert", insertPhase}, {"rewrite", rewritePhase}, {"lookup", lookupPhase}};
    for (const auto &[phaseName, phase] : phases) {
        // Before C++20 a lambda may not capture a structured binding, hence this copy. It is
        // captured by value because the lambda runs after the loop has ended.
        Phase p = phase;
        // One iteration is a whole phase over n records. The three repetitions give the median
        // that RatioReporter collects.
        benchmark::RegisterBenchmark((std::string(name) + "/" + phaseName).c_str(),
                                     [p](benchmark::State &s) { run<Engine>(s, p); })
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Only the medians are kept, in milliseconds, under keys such as "sqlite/insert/10000".
        // Using function name and arguments leaves out the suffixes for iterations, repeats and
        // manual time.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Gives -1 for a benchmark that did not run, for example one left out by a filter; the
        // loop below then skips the row.
        auto at = [&](const char *engine, const char *phase, const char *n) {
            auto it = medians.find(std::string(engine) + "/" + phase + "/" + n);
            return it == medians.end() ? -1.0 : it->second;
        };
        std::printf("\nMicroseconds per record (medians), and the journal's ratios:\n%-8s %-7s %10s %10s %10s %12s %12s\n",
                    "phase", "N", "journal", "none", "SQLite", "journal/none", "journal/SQL");
        for (const char *phase : {"insert", "rewrite", "lookup"})
            for (const char *n : {"10000", "100000"}) {
                // These engine names must match the ones registered in main, or no row is printed.
                double j = at("store_journal", phase, n), o = at("store_nojournal", phase, n), s = at("sqlite", phase, n);
                if (j < 0 || o < 0 || s < 0)
                    continue;
                // For n = 10000 this is 0.1, so a median of 250 ms prints as 25 microseconds per
                // record.
                double per = 1000.0 / std::stod(n);  // milliseconds to microseconds per record
                std::printf("%-8s %-7s %10.2f %10.2f %10.2f %12.2f %12.2f\n", phase, n, j * per, o * per, s * per,
                            j / o, j / s);
            }
    }

private:
    std::map<std::string, double> medians;
};

}  // namespace

// The benchmarks are registered at run time, so that must come before RunSpecifiedBenchmarks.
// btInitialize and btTerminate enclose all use of the stores.
int main(int argc, char **argv)
{
    SysResetDrives();
    btInitialize();
    registerEngine<Store<true>>("store_journal");
    registerEngine<Store<false>>("store_nojournal");
    registerEngine<Sqlite>("sqlite");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    btTerminate();
    return 0;
}
