#pragma once

#include "core/calendar.h"
#include "generator/chain_definition.h"

#include <memory>
#include <optional>
#include <string>

namespace orvex::standin {

class Database;

struct DatasetReport
{
    bool built = false; // false: an up-to-date database was reused
    double seconds = 0;
    int stores = 0;
    int products = 0;
};

inline constexpr std::uint64_t defaultSeed = 20240917;

// Opens the database file and makes sure it holds the requested dataset for today. A file
// built for another day, for another dataset or by an older schema is rebuilt from the
// deterministic generator: the same seed on the same day gives the same chain. Today is
// the clock's day, or `fixed.today` when given; today's sales stop at the clock's time, or
// at `fixed.minuteOfDay` when given. A file built for a fixed time serves only that time.
std::unique_ptr<Database> openDataset(const std::string &path,
                                      DatasetKind kind,
                                      std::uint64_t seed,
                                      const FixedNow &fixed,
                                      DatasetReport &report);

// Fills an empty database (schema included) with the dataset, in one transaction.
void buildDataset(Database &db, DatasetKind kind, std::uint64_t seed, const FixedNow &fixed = {});

} // namespace orvex::standin
