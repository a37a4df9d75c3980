#pragma once

#include "api/chain_directory.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace orvex::standin {

class Database;
class ProductCatalog;

struct SummaryRequest
{
    std::vector<StoreRow> stores; // the selected stores, in group order
    int start = 0;
    int end = 0;
    int today = 0;
    std::string biBaseUrl; // photo addresses point back at the stand-in
};

// The summary payload of one period and set of stores: headline metrics, rankings, the
// resumo, hourly and comparative sales, fiscal models and payment methods, finance and
// profitability, operational distributions with prices and promotions, and the ABC curve.
boost::json::object
buildSummary(Database &db, const ProductCatalog &catalog, const SummaryRequest &request);

} // namespace orvex::standin
