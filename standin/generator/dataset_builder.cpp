/*
 * Decides whether a database file can be reused and otherwise replaces it with a newly generated
 * one. A stamp describing the request is compared with the one stored in the file; when they
 * differ, the file is deleted and buildDataset fills a new one. The generators share one
 * ChainModel, and each relies on the parts filled in before it.
 */
#include "generator/dataset_builder.h"

#include "core/calendar.h"
#include "core/database.h"
#include "generator/catalog_generator.h"
#include "generator/chain_generator.h"
#include "generator/sales_generator.h"
#include "generator/schema.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace orvex::standin {
namespace {

// The clock's time is left out, so an afternoon run reuses the morning's file. A fixed time is
// added, 14:30 as "/at 870", so such a file matches only requests for that minute.
std::string buildStamp(DatasetKind kind, std::uint64_t seed, int today, const FixedNow &fixed)
{
    std::string stamp = std::string(datasetName(kind)) + "/" + std::to_string(seed) + "/" +
                        isoDate(today) + "/" + schemaVersion;
    if (fixed.minuteOfDay)
        stamp += "/at " + std::to_string(*fixed.minuteOfDay);
    return stamp;
}

bool isCurrent(Database &db, const std::string &stamp)
{
    try {
        return db.meta("build") == stamp;
    } catch (const std::exception &) {
        return false; // an empty or foreign file
    }
}

// SQLite's side files must go too, or they could be applied to the new database. Removing a file
// that does not exist is not an error.
void removeDatabaseFiles(const std::string &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
}

// A table name cannot be a bound parameter, so it is joined into the SQL; pass only fixed names.
int countOf(Database &db, const char *table)
{
    Statement query = db.prepare(std::string("SELECT COUNT(*) FROM ") + table);
    return query.step() ? static_cast<int>(query.integer(0)) : 0;
}

} // namespace

void buildDataset(Database &db, DatasetKind kind, std::uint64_t seed, const FixedNow &fixed)
{
    const LocalNow now = localNow(fixed);
    ChainModel chain;
    chain.kind = kind;
    chain.seed = seed;
    chain.today = now.today;
    chain.nowHour = now.hour;
    chain.nowMinute = now.minute;
    const CivilDate date = civilDate(now.today);
    // 25 full months: a month chosen in the past year still has its own year-earlier month.
    const int firstMonth = date.year * 12 + date.month - 1 - 25;
    // In March 2025, 24302 - 25 = 24277 gives 1 February 2023.
    chain.firstDay = dayNumber(firstMonth / 12, firstMonth % 12 + 1, 1);

    createSchema(db);
    Transaction transaction(db);
    // Products and stores must both be in the model before the later generators run.
    chain.products = generateCatalog(db, kind, seed);
    chain.stores = generateStores(db, chain);
    generateStoreProducts(db, chain);
    generatePromotions(db, chain);
    generateBenchmarks(db, chain);
    generateSales(db, chain);
    createIndexes(db);
    // Written in the same transaction as the data, so an interrupted build leaves no stamp and is
    // rebuilt next time.
    db.setMeta("build", buildStamp(kind, seed, now.today, fixed));
    db.setMeta("first_day", std::to_string(chain.firstDay));
    // Today's sales stop at this minute; partial-day comparisons use the same hours.
    db.setMeta("built_minute", std::to_string(now.hour * 60 + now.minute));
    transaction.commit();
    db.execute("ANALYZE");
}

std::unique_ptr<Database> openDataset(const std::string &path,
                                      DatasetKind kind,
                                      std::uint64_t seed,
                                      const FixedNow &fixed,
                                      DatasetReport &report)
{
    const std::string stamp = buildStamp(kind, seed, localNow(fixed).today, fixed);
    auto db = std::make_unique<Database>(path);
    if (!isCurrent(*db, stamp)) {
        // Closes the connection before its files are deleted.
        db.reset();
        removeDatabaseFiles(path);
        db = std::make_unique<Database>(path);
        const auto started = std::chrono::steady_clock::now();
        buildDataset(*db, kind, seed, fixed);
        report.built = true;
        report.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    report.stores = countOf(*db, "store");
    report.products = countOf(*db, "product");
    return db;
}

} // namespace orvex::standin
