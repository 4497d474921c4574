// Speed of the shipped preference store: reads come from the cache, writes are durable upserts.
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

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
    explicit ScratchStore(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("skyway-prefs-bench-" + name + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_);
        store_.emplace(dir_ / engine::kPreferenceFileName, log_);
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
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
    const std::string key = "Purchasedcar512";
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt(key));
    if (!store.persistent()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SqliteCachedGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SqliteDurableSetInt(benchmark::State& state) {
    ScratchStore scratch("write");
    auto& store = scratch.store();
    std::int32_t value = 0;
    for (auto _ : state)
        store.setInt("TotalCash", ++value);
    if (!store.persistent()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SqliteDurableSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
