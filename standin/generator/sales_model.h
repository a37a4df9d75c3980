#pragma once

#include "generator/chain_model.h"

#include <cstdint>
#include <vector>

namespace orvex::standin {

// The expected shape of a store's sales: yearly growth, season, weekday, payday and
// holidays. The generator adds noise on top of it; goals are set from it.
double expectedDaySales(const StoreModel &store, int day, int today);

// Relative weight of each opening hour of a day (index = hour of day); 0 when closed.
std::vector<double> hourWeights(const StoreModel &store, int day);

// Splits an amount of cents by weights so the parts add up exactly (largest remainder).
std::vector<std::int64_t> splitCents(std::int64_t total, const std::vector<double> &weights);

} // namespace orvex::standin
