#pragma once

#include "generator/chain_model.h"

namespace orvex::standin {

class Database;

// Sales history of every store from the first day of the chain's history up to the current
// hour, kept as a BI engine keeps it: per store and hour, per store, day and section, per
// store, month and product, plus fiscal models, payment methods, modalities, purchases,
// receivables and payables per day, and the monthly goals.
void generateSales(Database &db, const ChainModel &chain);

} // namespace orvex::standin
