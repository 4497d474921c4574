// Speed of the shipped preference store: reads come from the cache, writes are synced upserts.
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store file in a scratch directory that goes away with the benchmark.
class ScratchStore {
public:
    // SQLite creates a missing file but not a missing directory, so the directory is made before
    // the store opens. That is why `store_` is an optional, filled in the body. The random number
    // in the name keeps runs from sharing a directory.
    explicit ScratchStore(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("skyway-prefs-bench-" + name + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_);
        store_.emplace(dir_ / engine::kPreferenceFileName, log_);
    }
    // The store is closed before its files are deleted, since an open database can block their
    // removal on some platforms. The `error_code` overload keeps a failed removal from throwing
    // out of the destructor.
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // A copy would name the same directory, and the first of the two to go would delete it under
    // the other.
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    engine::SqlitePreferenceStore& store() { return *store_; }

private:
    fs::path dir_;
    engine::Log log_;
    std::optional<engine::SqlitePreferenceStore> store_;
};

void BM_SqliteCachedGetInt(benchmark::State& state) {
    ScratchStore scratch("read");
    auto& store = scratch.store();
    for (int i = 0; i < 1000; ++i)
        store.setInt("Purchasedcar" + std::to_string(i), i);
    // Built once outside the loop, so the timing covers the lookup and not the making of the
    // string.
    const std::string key = "Purchasedcar512";
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt(key));
    // A store that fell back to memory would report times that say nothing about SQLite, so such a
    // run is marked as an error.
    if (!store.persistent()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SqliteCachedGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SqliteDurableSetInt(benchmark::State& state) {
    ScratchStore scratch("write");
    auto& store = scratch.store();
    std::int32_t value = 0;
    // The value rises each time, so no write repeats the one before it.
    for (auto _ : state)
        store.setInt("TotalCash", ++value);
    if (!store.persistent()) state.SkipWithError("store fell back to memory");
}
// Syncing to disk varies from run to run, so five repetitions are made and only their aggregates
// are printed.
BENCHMARK(BM_SqliteDurableSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// A purchase: cash and ownership in one transaction, one synced commit for both.
void BM_SqliteTransactionOfTwo(benchmark::State& state) {
    ScratchStore scratch("purchase");
    auto& store = scratch.store();
    std::int32_t value = 0;
    for (auto _ : state) {
        ++value;
        store.transaction([&] {
            store.setInt("TotalCash", value);
            store.setInt("PurchasedCar3", value);
        });
    }
    if (!store.persistent()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SqliteTransactionOfTwo)->Repetitions(5)->ReportAggregatesOnly(true);

// The same upsert on a plain connection with the given synchronous setting: what FULL costs
// over NORMAL (which keeps a write across a killed process only, not a power cut).
void BM_SqliteUpsertBySync(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() /
                         ("skyway-prefs-bench-sync-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // In WAL mode FULL syncs the log at every commit, while NORMAL leaves syncing to the
    // checkpoints. Argument 1 selects FULL and 0 NORMAL.
    sqlite3_exec(db, state.range(0) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                 nullptr, nullptr, nullptr);
    // WITHOUT ROWID keeps each row inside the primary key's own tree, so an upsert changes one
    // tree and not a table plus an index.
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, so parsing is not timed. The first step inserts the row and each later one
    // updates it, changing only `value`.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, kind, value) VALUES ('TotalCash', 0, ?1) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    std::int32_t value = 0;
    for (auto _ : state) {
        sqlite3_bind_int(upsert, 1, ++value);
        // No transaction is open, so each step commits by itself and pays for its own sync.
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        // A statement has to be reset before a parameter can be bound again; without this the next
        // bind fails.
        sqlite3_reset(upsert);
    }
    // `sqlite3_close` refuses to close a connection that still has unfinalised statements, so this
    // comes first, and the files are removed last.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
BENCHMARK(BM_SqliteUpsertBySync)
    ->ArgName("full")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
