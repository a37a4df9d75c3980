#pragma once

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
// built on an earlier day, for another dataset or by an older schema is rebuilt from the
// deterministic generator: the same seed on the same day gives the same chain. Today's
// sales stop at the clock's time, or at `timeOfDay` (minutes after midnight) when given;
// a file built for a fixed time serves only that time.
std::unique_ptr<Database> openDataset(const std::string &path,
                                      DatasetKind kind,
                                      std::uint64_t seed,
                                      std::optional<int> timeOfDay,
                                      DatasetReport &report);

// Fills an empty database (schema included) with the dataset, in one transaction.
void buildDataset(Database &db,
                  DatasetKind kind,
                  std::uint64_t seed,
                  std::optional<int> timeOfDay = std::nullopt);

} // namespace orvex::standin
