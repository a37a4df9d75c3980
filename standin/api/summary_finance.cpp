/*
 * Builds the finance part of the summary: receivables and payables as daily series per branch, and
 * profitability by section and product. loadSide reads one side of the finance table into a
 * StoreFinance per store, and sideJson writes it out in store order while collecting each branch's
 * open amount in a separate list. Profitability needs no query of its own, as it comes from the
 * section and product figures already in SummaryFacts. buildFinanceiro joins these and adds the
 * open amounts under two extra keys that buildSummary moves elsewhere.
 */
#include "api/product_catalog.h"
#include "api/summary_parts.h"

#include "core/calendar.h"
#include "core/database.h"
#include "core/json_text.h"

#include <algorithm>
#include <cmath>

namespace orvex::standin {
namespace {

struct SeriesName
{
    const char *label;
    const char *kind;
};

// Series of each side, in the order they are stored: due, settled, overdue, still open.
constexpr int seriesCount = 4;
// The position in this table is the series number in the database and the index into
// StoreFinance::points, so reordering the entries would put labels on the wrong figures.
const SeriesName receivableSeries[seriesCount] = {{"A receber", "info"},
                                                  {"Recebido", "success"},
                                                  {"Vencido", "danger"},
                                                  {"Em aberto", "neutral"}};
const SeriesName payableSeries[seriesCount] = {
    {"A pagar", "warning"}, {"Pago", "success"}, {"Vencido", "danger"}, {"Em aberto", "neutral"}};

struct StoreFinance
{
    std::map<int, std::int64_t> points[seriesCount]; // series -> day -> cents
    std::int64_t open = 0;
};

std::map<std::int64_t, StoreFinance> loadSide(Database &db, const SummaryFacts &facts, int side)
{
    std::map<std::int64_t, StoreFinance> stores;
    Statement query = db.prepare("SELECT store_id, day, series, value_cents FROM finance_day "
                                 "WHERE store_id IN (SELECT value FROM json_each(?1)) AND day "
                                 "BETWEEN ?2 AND ?3 AND side = ?4 "
                                 "ORDER BY store_id, day, series");
    query.bind(1, facts.storeIdsJson).bind(2, facts.start).bind(3, facts.end).bind(4, side);
    while (query.step()) {
        const auto series = static_cast<int>(query.integer(2));
        // Checked before the store is looked up, so a row with an unknown series neither indexes
        // outside the array nor creates an entry for its store.
        if (series < 0 || series >= seriesCount)
            continue;
        StoreFinance &store = stores[query.integer(0)];
        store.points[series][static_cast<int>(query.integer(1))] = query.integer(3);
        // The open amount is what fell due less what was settled: 50000 due and 30000 settled
        // leave 20000. Series 2 and 3 do not enter into it.
        store.open += series == 0 ? query.integer(3) : series == 1 ? -query.integer(3) : 0;
    }
    return stores;
}

// Every day of the period up to today gets a point, zero on days nothing fell due,
// as the BI engine reports a daily series.
boost::json::array dailyPoints(const SummaryFacts &facts, const std::map<int, std::int64_t> &days)
{
    boost::json::array points;
    // A period that starts after today gives an empty list.
    const int last = std::min(facts.end, facts.today);
    for (int day = facts.start; day <= last; ++day) {
        const auto it = days.find(day);
        points.push_back(
            {{"date", isoDate(day)}, {"value", money(it == days.end() ? 0 : it->second)}});
    }
    return points;
}

boost::json::object sideJson(const SummaryFacts &facts,
                             const std::map<std::int64_t, StoreFinance> &data,
                             const SeriesName (&names)[seriesCount],
                             boost::json::array &openByBranch)
{
    boost::json::array filiais;
    // Walking the store list keeps both outputs in the same order with one row per store. A store
    // without finance rows gets an empty series list and an open amount of 0.
    for (const StoreRow &store : facts.stores) {
        const auto it = data.find(store.id);
        boost::json::array series;
        std::int64_t open = 0;
        if (it != data.end()) {
            open = it->second.open;
            for (int s = 0; s < seriesCount; ++s) {
                series.push_back({{"label", names[s].label},
                                  {"kind", names[s].kind},
                                  {"points", dailyPoints(facts, it->second.points[s])}});
            }
        }
        filiais.push_back(
            {{"nome", store.tradeName}, {"codigo", store.code}, {"series", std::move(series)}});
        openByBranch.push_back({{"branchName", store.tradeName}, {"amount", money(open)}});
    }
    return {{"filiais", std::move(filiais)}};
}

// Sales and cost are in cents and may be fractions after prorating. The profit is rounded from the
// exact difference, so it can be a cent away from the two shown figures: 1000.4 less 600.6 shows
// 1000, 601 and 400.
boost::json::object profitabilityFigures(double sales, double cost)
{
    return {{"vendaTotal", money(std::llround(sales))},
            {"ultimoCusto", money(std::llround(cost))},
            {"lucroBruto", money(std::llround(sales - cost))},
            {"margemBruta", rounded(margin(sales, cost))}};
}

boost::json::array
sectionProducts(const ProductCatalog &catalog, const SummaryFacts &facts, int section)
{
    std::vector<std::pair<std::int64_t, const AmountAndCost *>> rows;
    // Products missing from the catalog are dropped here, which is why the second loop can use the
    // result of find without a check.
    for (const auto &[id, figures] : facts.products) {
        const ProductInfo *product = catalog.find(id);
        if (product && product->sectionId == section)
            rows.emplace_back(id, &figures);
    }
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.second->cents > b.second->cents;
    });
    // Cut after sorting, so the ten products with the highest sales remain.
    if (rows.size() > 10)
        rows.resize(10);
    boost::json::array list;
    for (const auto &[id, figures] : rows) {
        const ProductInfo *product = catalog.find(id);
        // Goods sold by the kilogram keep three decimals, others are rounded to whole units:
        // 2.4567 shows as 2.457 or as 2.
        boost::json::object item{
            {"nome", product->description},
            {"quantidade", rounded(figures->quantity, product->unit == "KG" ? 3 : 0)}};
        for (auto &entry : profitabilityFigures(figures->cents, figures->costCents))
            item[entry.key()] = entry.value();
        list.push_back(std::move(item));
    }
    return list;
}

boost::json::object profitability(const ProductCatalog &catalog, const SummaryFacts &facts)
{
    // The totals cover every section in full, while each section lists at most ten products, so
    // the listed products need not add up to them.
    double sales = 0.0;
    double cost = 0.0;
    std::vector<std::pair<int, const AmountAndCost *>> sections;
    for (const auto &[id, figures] : facts.sections) {
        sales += figures.cents;
        cost += figures.costCents;
        sections.emplace_back(id, &figures);
    }
    // Sorts pointers by sales, largest first; the figures themselves stay in facts.sections, which
    // must not change meanwhile.
    std::sort(sections.begin(), sections.end(), [](const auto &a, const auto &b) {
        return a.second->cents > b.second->cents;
    });
    boost::json::array secoes;
    for (const auto &[id, figures] : sections) {
        boost::json::object section{{"nome", catalog.sectionName(id)}};
        for (auto &entry : profitabilityFigures(figures->cents, figures->costCents))
            section[entry.key()] = entry.value();
        section["produtos"] = sectionProducts(catalog, facts, id);
        secoes.push_back(std::move(section));
    }
    boost::json::object result = profitabilityFigures(sales, cost);
    result["secoes"] = std::move(secoes);
    return result;
}

} // namespace

boost::json::object
buildFinanceiro(Database &db, const ProductCatalog &catalog, const SummaryFacts &facts)
{
    boost::json::array openReceivables;
    boost::json::array openPayables;
    // Side 0 holds the receivables and side 1 the payables. The sideJson calls also fill the two
    // open lists, so these can be moved into the result only after this statement.
    boost::json::object result{
        {"contasReceber",
         sideJson(facts, loadSide(db, facts, 0), receivableSeries, openReceivables)},
        {"contasPagar", sideJson(facts, loadSide(db, facts, 1), payableSeries, openPayables)},
        {"rentabilidade", profitability(catalog, facts)}};
    result["openReceivablesByBranch"] = std::move(openReceivables);
    result["openPayablesByBranch"] = std::move(openPayables);
    return result;
}

} // namespace orvex::standin
