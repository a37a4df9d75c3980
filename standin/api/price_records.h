#pragma once

#include "api/chain_directory.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::standin {

class Database;
class ProductCatalog;

// Per-store product records with prices, costs, last sale and goods receipt and monthly
// movements of the given year, as the prices page reads them; stores in the given order,
// products in the given order, only those the store carries.
boost::json::array storePrices(Database &db,
                               const ProductCatalog &catalog,
                               const std::vector<StoreRow> &stores,
                               const std::vector<std::int64_t> &productIds,
                               int year,
                               const std::string &biBaseUrl);

// Promotions of the stores that overlap the period, with their products.
boost::json::array promotions(Database &db,
                              const ProductCatalog &catalog,
                              const std::vector<StoreRow> &stores,
                              int start,
                              int end);

// Products with a regular price request in these stores since the given moment (seconds
// since the epoch), newest request first: the summary and an empty item search list them
// whatever they sell, so a requester sees the request pending and then confirmed.
std::vector<std::int64_t> recentlyRequestedProducts(Database &db,
                                                    const std::vector<StoreRow> &stores,
                                                    std::int64_t sinceSeconds);
// How far back a request keeps its product in view.
inline constexpr std::int64_t requestVisibleSeconds = 24 * 60 * 60;

struct ItemQuery
{
    std::string text;
    bool resaleOnly = true;
    int limit = 500;
    std::int64_t requestedSince = 0; // see recentlyRequestedProducts
};
// Products whose code, barcode or description holds the text, best sellers first when the
// text is empty (after the recently requested ones).
std::vector<std::int64_t>
searchProducts(Database &db, const std::vector<StoreRow> &stores, const ItemQuery &query);

} // namespace orvex::standin
