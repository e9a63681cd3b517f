// The keyed record store against SQLite 3, LMDB and Berkeley DB: insert N records of 100
// bytes under 16-character keys, look every key up in random order (reading its record),
// then walk all keys in key order (reading each record). N = 1k, 10k and 100k by default; with
// --store_large also 235k (about the most the store's format holds: 32750 data blocks of
// 1 KB, 65535 index blocks of 512 bytes) and 1M for the three others.
//
// Each engine works in a fresh directory under TMPDIR with its own defaults unless said:
// - store: bt... calls, one save at the end. The save writes the journal and syncs it, writes
//   the files and syncs each, then invalidates the journal and syncs it (docs/database.md).
//   Every block read stays in memory (the block mirror), so lookups and walks never read
//   the file once it is loaded.
// - sqlite: prepared statements in one transaction, SQLite's defaults: rollback journal on,
//   synchronous FULL (the journal and the database synced at commit), a 2 MB page cache.
//   Lookups run in one read transaction.
// - sqlite_bigcache: the same with a page cache of 256 MB, large enough to hold the whole
//   database as the store's mirror does.
// - lmdb: its defaults (a sync of the map at commit) but a 4 GB map, as the default 10 MB
//   would not hold the data; one write transaction for the load, one read transaction for
//   the lookups and for the walk.
// - bdb: a plain B-tree file with its default cache; db->sync after the load.
// Every insert phase ends with its data on disk; lookups and walks start just after it.
#include <lmdb.h>
#include <sqlite3.h>
#include <unistd.h>

#include <db.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "SYSPRO.h"
#include "TOLMODB.h"

namespace {

constexpr std::size_t ValueSize = 100;
constexpr std::size_t KeySize = bench::KeySize;

struct Data {
    std::vector<std::string> keys;          // insertion order
    std::vector<std::string> values;
    std::vector<std::size_t> lookupOrder;   // a random permutation
};

const Data &dataFor(std::size_t n)
{
    static std::map<std::size_t, Data> cache;
    auto it = cache.find(n);
    if (it != cache.end())
        return it->second;
    Data d;
    std::mt19937_64 rng(n);
    d.keys = bench::randomKeys(n, rng);
    d.values = bench::randomValues(n, ValueSize, rng);
    d.lookupOrder = bench::randomOrder(n, rng);
    return cache.emplace(n, std::move(d)).first->second;
}

enum Phase { insertPhase, lookupPhase, walkPhase };

// ---- Engines ---------------------------------------------------------------------------------
// Each engine: load(d) inserts everything; lookup(d) and walk(d) return a checksum.

struct Store {
    bench::TempDir dir{"benchstore"};
    std::string path = dir.framework("bench");
    Store() { btCreateDb(path.c_str()); }
    ~Store() { btCloseDb(); }
    bool load(const Data &d)
    {
        for (std::size_t i = 0; i < d.keys.size(); ++i) {
            LONG r = btAddRec(d.values[i].data(), ValueSize);
            if (!r || btAddKey(d.keys[i].c_str(), r) != 1)
                return false;
        }
        return SaveCDMForBench();
    }
    static bool SaveCDMForBench() { return DbSave(0) == RtnOk; }
    // The saved index's height, the first field of its header: a lookup reads one block
    // per level.
    int height() const
    {
        unsigned char h[2] = {};
        std::FILE *f = std::fopen((dir.path() + "/bench.idx").c_str(), "rb");
        bool read = f && std::fread(h, 1, 2, f) == 2;
        if (f)
            std::fclose(f);
        return read ? h[0] | h[1] << 8 : -1;
    }
    std::size_t lookup(const Data &d)
    {
        std::size_t sum = 0;
        char buffer[ValueSize];
        for (std::size_t i : d.lookupOrder) {
            LONG r = btSearchKey(d.keys[i].c_str());
            if (r && btReadRec(r, buffer, sizeof buffer) == 1)
                sum += static_cast<unsigned char>(buffer[0]);
        }
        return sum;
    }
    std::size_t walk(const Data &)
    {
        std::size_t sum = 0, count = 0;
        char key[btKeyBufferSize];
        char buffer[ValueSize];
        std::vector<LONG> records;
        for (LONG r = btFirstKey(key); r; r = btNextKey(key)) {
            if (key[0] == 'D')  // the database's own version key
                continue;
            records.push_back(r);
        }
        // The walk position moves with any other store call, so records are read after it.
        for (LONG r : records)
            if (btReadRec(r, buffer, sizeof buffer) == 1)
                sum += static_cast<unsigned char>(buffer[0]), ++count;
        return sum + count;
    }
};

template <bool BigCache>
struct SqliteEngine {
    bench::TempDir dir{"benchstore"};
    sqlite3 *db = nullptr;
    SqliteEngine()
    {
        sqlite3_open((dir.path() + "/bench.sqlite").c_str(), &db);
        if (BigCache)
            sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);  // in KiB
        sqlite3_exec(db, "CREATE TABLE kv (k BLOB PRIMARY KEY, v BLOB) WITHOUT ROWID", nullptr, nullptr, nullptr);
    }
    ~SqliteEngine() { sqlite3_close(db); }
    bool load(const Data &d)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO kv VALUES (?, ?)", -1, &st, nullptr);
        bool ok = true;
        for (std::size_t i = 0; i < d.keys.size() && ok; ++i) {
            sqlite3_bind_blob(st, 1, d.keys[i].data(), KeySize, SQLITE_STATIC);
            sqlite3_bind_blob(st, 2, d.values[i].data(), ValueSize, SQLITE_STATIC);
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    std::size_t lookup(const Data &d)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);  // one read transaction, not one per lookup
        sqlite3_prepare_v2(db, "SELECT v FROM kv WHERE k = ?", -1, &st, nullptr);
        std::size_t sum = 0;
        for (std::size_t i : d.lookupOrder) {
            sqlite3_bind_blob(st, 1, d.keys[i].data(), KeySize, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                sum += static_cast<const unsigned char *>(sqlite3_column_blob(st, 0))[0];
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return sum;
    }
    std::size_t walk(const Data &)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT k, v FROM kv ORDER BY k", -1, &st, nullptr);
        std::size_t sum = 0, count = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += static_cast<const unsigned char *>(sqlite3_column_blob(st, 1))[0], ++count;
        sqlite3_finalize(st);
        return sum + count;
    }
};

using Sqlite = SqliteEngine<false>;
using SqliteBigCache = SqliteEngine<true>;

struct Lmdb {
    bench::TempDir dir{"benchstore"};
    MDB_env *env = nullptr;
    MDB_dbi dbi = 0;
    Lmdb()
    {
        mdb_env_create(&env);
        mdb_env_set_mapsize(env, std::size_t{4} << 30);
        mdb_env_open(env, dir.path().c_str(), 0, 0644);
        MDB_txn *txn = nullptr;
        mdb_txn_begin(env, nullptr, 0, &txn);
        mdb_dbi_open(txn, nullptr, 0, &dbi);
        mdb_txn_commit(txn);
    }
    ~Lmdb() { mdb_env_close(env); }
    bool load(const Data &d)
    {
        MDB_txn *txn = nullptr;
        mdb_txn_begin(env, nullptr, 0, &txn);
        bool ok = true;
        for (std::size_t i = 0; i < d.keys.size() && ok; ++i) {
            MDB_val k{KeySize, const_cast<char *>(d.keys[i].data())};
            MDB_val v{ValueSize, const_cast<char *>(d.values[i].data())};
            ok = mdb_put(txn, dbi, &k, &v, 0) == 0;
        }
        return mdb_txn_commit(txn) == 0 && ok;
    }
    std::size_t lookup(const Data &d)
    {
        MDB_txn *txn = nullptr;
        mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn);
        std::size_t sum = 0;
        for (std::size_t i : d.lookupOrder) {
            MDB_val k{KeySize, const_cast<char *>(d.keys[i].data())}, v;
            if (mdb_get(txn, dbi, &k, &v) == 0)
                sum += static_cast<const unsigned char *>(v.mv_data)[0];
        }
        mdb_txn_abort(txn);
        return sum;
    }
    std::size_t walk(const Data &)
    {
        MDB_txn *txn = nullptr;
        MDB_cursor *c = nullptr;
        mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn);
        mdb_cursor_open(txn, dbi, &c);
        MDB_val k, v;
        std::size_t sum = 0, count = 0;
        for (int r = mdb_cursor_get(c, &k, &v, MDB_FIRST); r == 0; r = mdb_cursor_get(c, &k, &v, MDB_NEXT))
            sum += static_cast<const unsigned char *>(v.mv_data)[0], ++count;
        mdb_cursor_close(c);
        mdb_txn_abort(txn);
        return sum + count;
    }
};

struct Bdb {
    bench::TempDir dir{"benchstore"};
    DB *db = nullptr;
    Bdb()
    {
        db_create(&db, nullptr, 0);
        db->open(db, nullptr, (dir.path() + "/bench.bdb").c_str(), nullptr, DB_BTREE, DB_CREATE, 0644);
    }
    ~Bdb() { db->close(db, 0); }
    bool load(const Data &d)
    {
        bool ok = true;
        for (std::size_t i = 0; i < d.keys.size() && ok; ++i) {
            DBT k{}, v{};
            k.data = const_cast<char *>(d.keys[i].data());
            k.size = KeySize;
            v.data = const_cast<char *>(d.values[i].data());
            v.size = ValueSize;
            ok = db->put(db, nullptr, &k, &v, 0) == 0;
        }
        return db->sync(db, 0) == 0 && ok;
    }
    std::size_t lookup(const Data &d)
    {
        std::size_t sum = 0;
        for (std::size_t i : d.lookupOrder) {
            DBT k{}, v{};
            k.data = const_cast<char *>(d.keys[i].data());
            k.size = KeySize;
            if (db->get(db, nullptr, &k, &v, 0) == 0)
                sum += static_cast<const unsigned char *>(v.data)[0];
        }
        return sum;
    }
    std::size_t walk(const Data &)
    {
        DBC *c = nullptr;
        db->cursor(db, nullptr, &c, 0);
        DBT k{}, v{};
        std::size_t sum = 0, count = 0;
        while (c->get(c, &k, &v, DB_NEXT) == 0)
            sum += static_cast<const unsigned char *>(v.data)[0], ++count;
        c->close(c);
        return sum + count;
    }
};

// ---- Benchmarks ------------------------------------------------------------------------------

template <class Engine>
void run(benchmark::State &state, Phase phase)
{
    auto n = static_cast<std::size_t>(state.range(0));
    const Data &d = dataFor(n);
    for (auto _ : state) {
        Engine engine;
        if (phase != insertPhase && !engine.load(d)) {
            state.SkipWithError("the load failed");
            break;
        }
        if constexpr (requires { engine.height(); })
            if (phase != insertPhase)
                state.counters["height"] = engine.height();
        auto start = std::chrono::steady_clock::now();
        switch (phase) {
        case insertPhase:
            if (!engine.load(d))
                state.SkipWithError("the insert failed");
            break;
        case lookupPhase: benchmark::DoNotOptimize(engine.lookup(d)); break;
        case walkPhase: benchmark::DoNotOptimize(engine.walk(d)); break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

bool large = false;
// About the most records of this size the store's format holds.
constexpr int StoreLimit = 235000;

void sizes(benchmark::internal::Benchmark *b, bool store)
{
    b->Arg(1000)->Arg(10000)->Arg(100000);
    if (large) {
        b->Arg(StoreLimit);
        if (!store)
            b->Arg(1000000);
    }
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

template <class Engine>
void registerEngine(const char *name, bool store)
{
    const std::pair<const char *, Phase> phases[] = {{"insert", insertPhase}, {"lookup", lookupPhase}, {"walk", walkPhase}};
    for (const auto &[phaseName, phase] : phases) {
        Phase p = phase;
        sizes(benchmark::RegisterBenchmark((std::string(name) + "/" + phaseName).c_str(),
                                           [p](benchmark::State &s) { run<Engine>(s, p); }),
              store);
    }
}

// Collects the median times to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char *engines[] = {"store", "sqlite", "sqlite_bigcache", "lmdb", "bdb"};
        const char *sizes[] = {"1000", "10000", "100000", "235000", "1000000"};
        auto at = [&](const char *engine, const char *phase, const char *n) {
            auto it = medians.find(std::string(engine) + "/" + phase + "/" + n);
            return it == medians.end() ? -1.0 : it->second;
        };
        std::printf("\nMicroseconds per record (medians):\n%-8s %-8s %9s %9s %9s %9s %9s\n", "phase", "N", "store",
                    "SQLite", "SQLite256M", "LMDB", "BerkeleyDB");
        for (const char *phase : {"insert", "lookup", "walk"})
            for (const char *n : sizes) {
                if (at("sqlite", phase, n) < 0)
                    continue;
                std::printf("%-8s %-8s", phase, n);
                for (const char *e : engines) {
                    double t = at(e, phase, n);
                    if (t < 0)
                        std::printf(" %9s", "-");
                    else
                        std::printf(" %9.2f", t * 1000.0 / std::stod(n));  // t in milliseconds
                }
                std::printf("\n");
            }
        std::printf("\nStore time / other engine's time (below 1: the store is faster):\n%-8s %-8s %9s %9s %9s %9s\n",
                    "phase", "N", "SQLite", "SQLite256M", "LMDB", "BerkeleyDB");
        for (const char *phase : {"insert", "lookup", "walk"})
            for (const char *n : sizes) {
                double store = at("store", phase, n);
                if (store < 0)
                    continue;
                std::printf("%-8s %-8s", phase, n);
                for (const char *e : {"sqlite", "sqlite_bigcache", "lmdb", "bdb"}) {
                    double other = at(e, phase, n);
                    if (other > 0)
                        std::printf(" %9.2f", store / other);
                    else
                        std::printf(" %9s", "-");
                }
                std::printf("\n");
            }
    }

private:
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--store_large") == 0)
            large = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    SysResetDrives();
    DbInitialize();
    registerEngine<Store>("store", true);
    registerEngine<Sqlite>("sqlite", false);
    registerEngine<SqliteBigCache>("sqlite_bigcache", false);
    registerEngine<Lmdb>("lmdb", false);
    registerEngine<Bdb>("bdb", false);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DbTerminate();
    return 0;
}
