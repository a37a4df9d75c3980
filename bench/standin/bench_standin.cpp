// Speed of the stand-in: building the sample chains and answering a 30-day summary for
// every store of the main network, as the dashboard asks for it.

#include "api/chain_directory.h"
#include "api/product_catalog.h"
#include "api/summary_builder.h"
#include "core/calendar.h"
#include "core/database.h"
#include "core/json_text.h"
#include "generator/dataset_builder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace orvex::standin;

namespace {

// The same name gives the same path on each run, so a dataset file left by one run can be found by
// the next.
std::string scratchPath(const char *name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

// The catalog is built on *db. Members are destroyed in reverse order, so the catalog goes before
// the database it was made from.
struct Chain
{
    std::unique_ptr<Database> db;
    std::unique_ptr<ProductCatalog> catalog;
    std::vector<StoreRow> stores;
};

// Opens (building it when missing or stale) the dataset once per process.
Chain &chainOf(DatasetKind kind)
{
    static std::map<DatasetKind, Chain> chains;
    // The first request for a kind inserts an empty Chain, whose null db marks it as not yet
    // opened. Map references survive later inserts, so the one returned stays valid.
    Chain &chain = chains[kind];
    if (!chain.db) {
        DatasetReport report;
        chain.db = openDataset(scratchPath(kind == DatasetKind::demo ? "orvex_bench_demo.sqlite"
                                                                     : "orvex_bench_large.sqlite"),
                               kind,
                               defaultSeed,
                               FixedNow{},
                               report);
        chain.catalog = std::make_unique<ProductCatalog>(*chain.db);
        chain.stores = ChainDirectory(*chain.db).storesOf(101);
    }
    return chain;
}

void buildDemoDataset(benchmark::State &state)
{
    const std::string path = scratchPath("orvex_bench_build.sqlite");
    for (auto _ : state) {
        // SQLite keeps its write-ahead log and shared memory beside the main file; all three go,
        // so that each build starts from nothing. A missing file is no error here.
        for (const char *suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
        Database db(path);
        buildDataset(db, DatasetKind::demo, defaultSeed);
    }
}

void summary30Days(benchmark::State &state, DatasetKind kind)
{
    // Opened before the loop, so its cost stays out of the timing.
    Chain &chain = chainOf(kind);
    const int today = localNow().today;
    // Both ends count: with today = 100 the range is 71 to 100, 30 days.
    const SummaryRequest request{chain.stores, today - 29, today, today, "http://127.0.0.1:18081"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = toJsonText(buildSummary(*chain.db, *chain.catalog, request));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["stores"] = static_cast<double>(chain.stores.size());
    state.counters["payload_kb"] = static_cast<double>(bytes) / 1024.0;
}

void demoSummary30Days(benchmark::State &state)
{
    summary30Days(state, DatasetKind::demo);
}
void largeSummary30Days(benchmark::State &state)
{
    summary30Days(state, DatasetKind::large);
}

} // namespace

BENCHMARK(buildDemoDataset)->Unit(benchmark::kSecond)->Iterations(1);
// The library may call the function repeatedly to fill two seconds; chainOf() opens the dataset
// only once.
BENCHMARK(demoSummary30Days)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(largeSummary30Days)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
