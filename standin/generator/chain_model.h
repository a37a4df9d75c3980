#pragma once

#include "generator/chain_definition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::standin {

// What the generators keep in memory while they fill the database: enough of each product
// and store to derive prices, costs and sales consistently.
struct ProductModel
{
    std::int64_t id = 0;
    int section = 0; // index into catalogTemplates()
    std::int64_t priceCents = 0;
    double costRatio = 0.75;
    double popularity = 1.0;
    bool weighed = false;
    bool forResale = true;
};

struct StoreModel
{
    std::int64_t id = 0;
    int groupId = 0;
    std::string uf;
    std::string segment;
    int openedDay = 0;
    double dailySales = 0; // reais on an ordinary weekday, before trend and season
    double ticket = 0;     // average receipt in reais
    double itemsPerReceipt = 0;
    double priceFactor = 1.0; // regional price level
    double assortment = 1.0;  // share of the catalogue the store carries
    double areaM2 = 0;
    int employees = 0;
    int openHour = 7;
    int closeHour = 22;
};

struct ChainModel
{
    DatasetKind kind = DatasetKind::demo;
    std::uint64_t seed = 0;
    int firstDay = 0;
    int today = 0;
    int nowHour = 0;
    int nowMinute = 0;
    std::vector<StoreModel> stores;
    std::vector<ProductModel> products;
};

// Whether a store carries a product: a fixed function of both ids, so every generator and
// the price records agree without a lookup.
bool storeCarries(const StoreModel &store, const ProductModel &product, std::uint64_t seed);

} // namespace orvex::standin
