#pragma once

#include "generator/chain_model.h"

namespace orvex::standin {

class Database;

// Fills sections, suppliers and products (descriptions, EAN-13 barcodes, units, types,
// photos, list prices) and returns their in-memory model.
std::vector<ProductModel> generateCatalog(Database &db, DatasetKind kind, std::uint64_t seed);

} // namespace orvex::standin
