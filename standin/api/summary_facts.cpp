/*
 * Gathers the figures of a period for a set of stores from the database into one SummaryFacts.
 * loadSummaryFacts first sets the period, today and the store ids, which the loaders bind in their
 * queries; each loader then fills fields of its own, so their order among themselves is free. Days
 * are integers and ranges include both ends. Stores, hours or days without rows get no map entry,
 * so lookups must allow for a missing key. Period totals are not stored but summed from the
 * per-store maps on request.
 */
#include "api/summary_facts.h"

#include "core/calendar.h"
#include "core/database.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace orvex::standin {
namespace {

// Expects parameter 1 to be a JSON array of store ids. A single bound text serves any number of
// stores, and "[]" matches no row.
constexpr const char *inStores = "store_id IN (SELECT value FROM json_each(?1))";

// Each hour's figure is summed over all days of the period. The store totals are added up from the
// same rows, so they agree with the hours.
void loadHourly(Database &db, SummaryFacts &facts)
{
    Statement query = db.prepare(std::string("SELECT store_id, hour, SUM(total_cents), "
                                             "SUM(receipts), SUM(items) FROM sales_hour WHERE ") +
                                 inStores + " AND day BETWEEN ?2 AND ?3 GROUP BY store_id, hour");
    query.bind(1, facts.storeIdsJson).bind(2, facts.start).bind(3, facts.end);
    while (query.step()) {
        const SalesTotals hour{query.integer(2), query.integer(3), query.integer(4)};
        facts.byStoreHour[query.integer(0)][static_cast<int>(query.integer(1))] = hour;
        SalesTotals &store = facts.byStore[query.integer(0)];
        store.cents += hour.cents;
        store.receipts += hour.receipts;
        store.items += hour.items;
    }
}

void loadDaily(Database &db, SummaryFacts &facts)
{
    Statement query =
        db.prepare(std::string("SELECT store_id, day, SUM(total_cents) FROM sales_hour WHERE ") +
                   inStores + " AND day BETWEEN ?2 AND ?3 GROUP BY store_id, day");
    query.bind(1, facts.storeIdsJson).bind(2, facts.start).bind(3, facts.end);
    while (query.step())
        facts.dailyByStore[query.integer(0)][static_cast<int>(query.integer(1))] = query.integer(2);
}

// Each row is one store and section, and feeds two sums: the section across all stores, and the
// store's cost across all sections.
void loadSections(Database &db, SummaryFacts &facts)
{
    Statement query =
        db.prepare(std::string("SELECT store_id, section_id, SUM(total_cents), SUM(cost_cents), "
                               "SUM(quantity) FROM section_day WHERE ") +
                   inStores + " AND day BETWEEN ?2 AND ?3 GROUP BY store_id, section_id");
    query.bind(1, facts.storeIdsJson).bind(2, facts.start).bind(3, facts.end);
    while (query.step()) {
        AmountAndCost &section = facts.sections[static_cast<int>(query.integer(1))];
        section.cents += static_cast<double>(query.integer(2));
        section.costCents += static_cast<double>(query.integer(3));
        section.quantity += query.real(4);
        facts.costByStore[query.integer(0)] += static_cast<double>(query.integer(3));
    }
}

// Product figures of a period: each store's monthly product sales, scaled by the share of
// the month's section sales that falls inside the period. The scaling runs here rather than
// in SQL: one ordered pass over the month rows, no temporary sort.
void loadProducts(Database &db, SummaryFacts &facts)
{
    // If a section sold 200000 cents in the month and 50000 of them inside the period, its ratio
    // is 0.25. A product of that section with 8000 cents and 4 units in the month then counts 2000
    // cents and 1 unit.
    std::map<std::tuple<std::int64_t, int, int>, double> ratios; // store, month, section
    // Parameters 4 and 5 widen the range to whole months, because the divisor must be the full
    // month's sales; 2 and 3 pick the part inside the period. The cast to REAL prevents an integer
    // division, which would cut a share such as 0.25 to 0.
    Statement sections =
        db.prepare(std::string("SELECT store_id, month, section_id, "
                               "  CAST(SUM(CASE WHEN day BETWEEN ?2 AND ?3 THEN total_cents ELSE 0 "
                               "END) AS REAL) / SUM(total_cents) "
                               "FROM section_day WHERE ") +
                   inStores +
                   " AND day BETWEEN ?4 AND ?5 "
                   "GROUP BY store_id, month, section_id");
    sections.bind(1, facts.storeIdsJson)
        .bind(2, facts.start)
        .bind(3, facts.end)
        .bind(4, firstDayOfMonth(facts.start))
        .bind(5, lastDayOfMonth(facts.end));
    // Only positive shares are kept. A section missing from the map is read as 0 below, so its
    // products are skipped.
    while (sections.step())
        if (sections.real(3) > 0.0)
            ratios[{sections.integer(0),
                    static_cast<int>(sections.integer(1)),
                    static_cast<int>(sections.integer(2))}] = sections.real(3);

    std::unordered_map<std::int64_t, AmountAndCost> products;
    Statement rows = db.prepare(std::string("SELECT store_id, month, section_id, product_id, "
                                            "total_cents, cost_cents, quantity FROM product_month "
                                            "WHERE ") +
                                inStores + " AND month BETWEEN ?2 AND ?3");
    rows.bind(1, facts.storeIdsJson).bind(2, monthKey(facts.start)).bind(3, monthKey(facts.end));
    // No row has been seen yet, and the ratio starts at 0 so that nothing could be added before a
    // lookup.
    std::tuple<std::int64_t, int, int> current{-1, 0, 0};
    double ratio = 0.0;
    while (rows.step()) {
        const std::tuple<std::int64_t, int, int> key{
            rows.integer(0), static_cast<int>(rows.integer(1)), static_cast<int>(rows.integer(2))};
        // The ratio is looked up only when store, month or section changes. Rows arriving in
        // another order would cost more lookups but give the same sums.
        if (key != current) {
            current = key;
            const auto it = ratios.find(key);
            ratio = it == ratios.end() ? 0.0 : it->second;
        }
        if (ratio <= 0.0)
            continue;
        // A product's parts from several stores and months are added up, each already scaled with
        // its own ratio.
        AmountAndCost &product = products[rows.integer(3)];
        product.cents += static_cast<double>(rows.integer(4)) * ratio;
        product.costCents += static_cast<double>(rows.integer(5)) * ratio;
        product.quantity += rows.real(6) * ratio;
    }
    // insert does not overwrite existing keys, so this relies on facts.products being empty before
    // the load.
    facts.products.insert(products.begin(), products.end());
}

// The query sorts by amount within each kind, so every list in splits starts with its largest
// entry.
void loadSplits(Database &db, SummaryFacts &facts)
{
    Statement query = db.prepare(
        std::string(
            "SELECT kind, label, SUM(total_cents), SUM(count) FROM sales_split_day WHERE ") +
        inStores +
        " AND day BETWEEN ?2 AND ?3 GROUP BY kind, label ORDER BY kind, SUM(total_cents) DESC");
    query.bind(1, facts.storeIdsJson).bind(2, facts.start).bind(3, facts.end);
    while (query.step()) {
        const auto kind = query.integer(0);
        // The kind is used as an index into splits, so rows with a kind outside 0 to 2 are
        // dropped.
        if (kind >= 0 && kind < 3)
            facts.splits[kind].push_back({query.text(1), query.integer(2), query.integer(3)});
    }
}

void loadPurchasesAndComparisons(Database &db, SummaryFacts &facts)
{
    Statement purchases =
        db.prepare(std::string("SELECT COALESCE(SUM(purchases_cents), 0), "
                               "COALESCE(SUM(bonus_cents), 0) FROM purchase_day WHERE ") +
                   inStores + " AND day BETWEEN ?2 AND ?3");
    purchases.bind(1, facts.storeIdsJson).bind(2, facts.start).bind(3, facts.end);
    // An aggregate without GROUP BY returns one row even when nothing matches; COALESCE then turns
    // the NULL sums into 0.
    if (purchases.step()) {
        facts.purchasesCents = purchases.integer(0);
        facts.bonusCents = purchases.integer(1);
    }
    // The previous period has the same number of days and ends the day before the start: for days
    // 100 to 106 the length is 7 and it covers days 93 to 99.
    const int length = facts.end - facts.start + 1;
    Statement previous =
        db.prepare(std::string("SELECT COALESCE(SUM(total_cents), 0), COALESCE(SUM(receipts), 0), "
                               "COALESCE(SUM(items), 0) "
                               "FROM sales_hour WHERE ") +
                   inStores + " AND day BETWEEN ?2 AND ?3");
    previous.bind(1, facts.storeIdsJson).bind(2, facts.start - length).bind(3, facts.start - 1);
    if (previous.step())
        facts.previousPeriod = {previous.integer(0), previous.integer(1), previous.integer(2)};
    // The same statement runs again for last year, so it has to be reset before new values are
    // bound.
    previous.reset();
    // The end is capped at today, so a period still running is set against only the matching
    // stretch of last year. The previous period above has no such cap.
    previous.bind(1, facts.storeIdsJson)
        .bind(2, sameDayPreviousYear(facts.start))
        .bind(3, sameDayPreviousYear(std::min(facts.end, facts.today)));
    if (previous.step())
        facts.previousYearCents = previous.integer(0);
    // Uses the same days as previousPeriod, so that the earlier margin sets sales and cost of one
    // stretch against each other.
    Statement cost =
        db.prepare(std::string("SELECT COALESCE(SUM(cost_cents), 0) FROM section_day WHERE ") +
                   inStores + " AND day BETWEEN ?2 AND ?3");
    cost.bind(1, facts.storeIdsJson).bind(2, facts.start - length).bind(3, facts.start - 1);
    if (cost.step())
        facts.previousPeriodCost = static_cast<double>(cost.integer(0));
}

} // namespace

// Builds the text bound as parameter 1, such as [3,7] for two stores, or [] for none.
std::string storeIdsJson(const std::vector<StoreRow> &stores)
{
    std::string json = "[";
    for (std::size_t i = 0; i < stores.size(); ++i) {
        if (i)
            json += ',';
        json += std::to_string(stores[i].id);
    }
    return json + "]";
}

// Summed anew from byStore on each call, so callers that need several figures keep the result.
SalesTotals SummaryFacts::total() const
{
    SalesTotals sum;
    for (const auto &[id, store] : byStore) {
        sum.cents += store.cents;
        sum.receipts += store.receipts;
        sum.items += store.items;
    }
    return sum;
}

double SummaryFacts::totalCost() const
{
    double sum = 0;
    for (const auto &[id, cost] : costByStore)
        sum += cost;
    return sum;
}

// Days of the period up to today, today included: from day 100 to 130 with today at 109 it is 10.
// A period that has not begun yields 1, so the result can be used as a divisor.
int SummaryFacts::elapsedDays() const
{
    return std::max(1, std::min(end, today) - start + 1);
}

// The fields set here must come before the loaders, which bind start, end and storeIdsJson and
// would otherwise query the wrong rows.
SummaryFacts
loadSummaryFacts(Database &db, const std::vector<StoreRow> &stores, int start, int end, int today)
{
    SummaryFacts facts;
    facts.start = start;
    facts.end = end;
    facts.today = today;
    facts.stores = stores;
    facts.storeIdsJson = storeIdsJson(stores);
    loadHourly(db, facts);
    loadDaily(db, facts);
    loadSections(db, facts);
    loadProducts(db, facts);
    loadSplits(db, facts);
    loadPurchasesAndComparisons(db, facts);
    return facts;
}

// Takes its own range rather than that of the facts, so it can serve a whole month around a
// shorter period. Stores without rows are absent from the result, and a range with from after to
// gives an empty map.
std::map<std::int64_t, std::int64_t>
salesByStore(Database &db, const std::string &ids, int from, int to)
{
    std::map<std::int64_t, std::int64_t> result;
    Statement query =
        db.prepare(std::string("SELECT store_id, SUM(total_cents) FROM sales_hour WHERE ") +
                   inStores + " AND day BETWEEN ?2 AND ?3 GROUP BY store_id");
    query.bind(1, ids).bind(2, from).bind(3, to);
    while (query.step())
        result[query.integer(0)] = query.integer(1);
    return result;
}

// The month must be in the form monthKey returns. Goals are assigned, not summed, so one row per
// store and month is expected; a store without a goal is absent.
std::map<std::int64_t, std::int64_t> goalsByStore(Database &db, const std::string &ids, int month)
{
    std::map<std::int64_t, std::int64_t> result;
    Statement query = db.prepare(std::string("SELECT store_id, goal_cents FROM goal_month WHERE ") +
                                 inStores + " AND month = ?2");
    query.bind(1, ids).bind(2, month);
    while (query.step())
        result[query.integer(0)] = query.integer(1);
    return result;
}

} // namespace orvex::standin
