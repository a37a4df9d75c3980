#pragma once

#include "generator/chain_model.h"

namespace orvex::standin {

class Database;

// Company groups, stores (CNPJ, codes, profiles), each store's price records, promotions,
// benchmark thresholds and ABC settings.
std::vector<StoreModel> generateStores(Database &db, const ChainModel &chain);
void generateStoreProducts(Database &db, const ChainModel &chain);
void generatePromotions(Database &db, const ChainModel &chain);
void generateBenchmarks(Database &db, const ChainModel &chain);

} // namespace orvex::standin
