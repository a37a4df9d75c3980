#pragma once

#include "api/summary_facts.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::standin {

class Database;
class ProductCatalog;

boost::json::object buildVendas(Database &db, const SummaryFacts &facts);
boost::json::object
buildFinanceiro(Database &db, const ProductCatalog &catalog, const SummaryFacts &facts);
boost::json::object buildOperacional(Database &db,
                                     const ProductCatalog &catalog,
                                     const SummaryFacts &facts,
                                     const std::string &biBaseUrl);
boost::json::array
buildTopProducts(const ProductCatalog &catalog, const SummaryFacts &facts, std::size_t count);
boost::json::object buildAbcCurve(const ProductCatalog &catalog, const SummaryFacts &facts);
// The period's sales so far against earlier stretches of the same length, in total and per
// store ("comparacoes"); null for a period that has not begun.
boost::json::value buildComparisons(Database &db, const SummaryFacts &facts);

// Percent shares of the values, rounded to two decimals and adding up to exactly 100
// (largest remainder), or all 0 when the values add up to nothing.
std::vector<double> sharesOf(const std::vector<double> &values);

// {"total", "items": [{"label", "value", "transactions", "share"}]}.
struct DistributionEntry
{
    std::string label;
    double cents = 0;
    std::int64_t transactions = 0;
};
boost::json::object distribution(const std::vector<DistributionEntry> &entries);

double margin(double salesCents, double costCents);

} // namespace orvex::standin
