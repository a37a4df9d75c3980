#pragma once

#include "api/chain_directory.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvex::standin {

class Database;
class ProductCatalog;

struct SalesTotals
{
    std::int64_t cents = 0;
    std::int64_t receipts = 0;
    std::int64_t items = 0;
};

struct AmountAndCost
{
    double cents = 0;
    double costCents = 0;
    double quantity = 0;
};

struct SplitTotals
{
    std::string label;
    std::int64_t cents = 0;
    std::int64_t count = 0;
};

// The aggregates one summary needs, read with a handful of grouped queries over the
// selected stores and the period; the builders only shape them into the payload.
struct SummaryFacts
{
    int start = 0;
    int end = 0;
    int today = 0;
    std::vector<StoreRow> stores;
    std::string storeIdsJson; // bound to the queries as a JSON array

    std::map<std::int64_t, SalesTotals> byStore;
    std::map<std::int64_t, std::map<int, SalesTotals>> byStoreHour;
    std::map<std::int64_t, std::map<int, std::int64_t>> dailyByStore;
    std::map<std::int64_t, double> costByStore;
    std::map<int, AmountAndCost> sections;          // section id
    std::map<std::int64_t, AmountAndCost> products; // product id, prorated to the period
    std::vector<SplitTotals> splits[3];             // fiscal models, payments, modalities
    std::int64_t purchasesCents = 0;
    std::int64_t bonusCents = 0;
    SalesTotals previousPeriod;
    double previousPeriodCost = 0;
    std::int64_t previousYearCents = 0;

    SalesTotals total() const;
    double totalCost() const;
    int elapsedDays() const; // days of the period up to today
};

SummaryFacts
loadSummaryFacts(Database &db, const std::vector<StoreRow> &stores, int start, int end, int today);

// Sales per store between two days (inclusive), for month figures.
std::map<std::int64_t, std::int64_t>
salesByStore(Database &db, const std::string &storeIdsJson, int from, int to);
// Monthly goals per store for a month key (year * 100 + month).
std::map<std::int64_t, std::int64_t>
goalsByStore(Database &db, const std::string &storeIdsJson, int month);
std::string storeIdsJson(const std::vector<StoreRow> &stores);

} // namespace orvex::standin
