/*
 * Turns the gathered SummaryFacts into the product side of the summary: the best-seller list, the
 * ABC curve, and the operational block with its modality, section and price views. The three
 * builders share one ranking, productsBySales, which points into the facts instead of copying
 * them, so the facts must stay alive and unchanged while a ranking is in use. Names come from the
 * catalog by id. Only buildOperacional reads the database, for price requests, promotions and
 * store prices.
 */
#include "api/back_office.h"
#include "api/price_records.h"
#include "api/product_catalog.h"
#include "api/summary_parts.h"

#include "core/calendar.h"
#include "core/database.h"
#include "core/json_text.h"

#include <algorithm>
#include <cmath>

namespace orvex::standin {
namespace {

std::vector<std::pair<std::int64_t, const AmountAndCost *>>
productsBySales(const SummaryFacts &facts)
{
    std::vector<std::pair<std::int64_t, const AmountAndCost *>> rows;
    rows.reserve(facts.products.size());
    for (const auto &[id, figures] : facts.products)
        rows.emplace_back(id, &figures);
    // Equal sales fall back to the lower id, so the order, and with it the cut-offs the callers
    // apply, does not vary between runs.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.second->cents > b.second->cents ||
               (a.second->cents == b.second->cents && a.first < b.first);
    });
    return rows;
}

boost::json::object modalities(Database &db, const SummaryFacts &facts)
{
    (void)db;
    std::vector<DistributionEntry> entries;
    for (const SplitTotals &split : facts.splits[2])
        entries.push_back({split.label, static_cast<double>(split.cents), split.count});
    return distribution(entries);
}

boost::json::object sections(const ProductCatalog &catalog, const SummaryFacts &facts)
{
    std::vector<DistributionEntry> entries;
    // The quantity sold, rounded to a whole number, fills the transactions field: 12.6 becomes 13.
    for (const auto &[id, figures] : facts.sections)
        entries.push_back({catalog.sectionName(id), figures.cents, std::llround(figures.quantity)});
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.cents > b.cents;
    });
    return distribution(entries);
}

} // namespace

boost::json::array
buildTopProducts(const ProductCatalog &catalog, const SummaryFacts &facts, std::size_t count)
{
    boost::json::array list;
    for (const auto &[id, figures] : productsBySales(facts)) {
        if (list.size() >= count)
            break;
        const ProductInfo *product = catalog.find(id);
        // A product the catalog lacks still takes one of the count places, under a placeholder
        // name; buildAbcCurve leaves such products out instead.
        list.push_back({{"name", product ? product->description : "Produto"},
                        {"value", money(std::llround(figures->cents))}});
    }
    return list;
}

boost::json::object buildAbcCurve(const ProductCatalog &catalog, const SummaryFacts &facts)
{
    boost::json::array products;
    for (const auto &[id, figures] : productsBySales(facts)) {
        const ProductInfo *product = catalog.find(id);
        if (!product)
            continue;
        // Both amounts become whole cents before the subtraction, so the reported profit equals
        // reported sales minus reported cost. Sales of 15000 and a cost of 10000 give a profit of
        // 5000 and a markup of 50 percent; a cost of 0 gives markup 0 rather than a division by
        // zero.
        const auto sales = std::llround(figures->cents);
        const auto cost = std::llround(figures->costCents);
        const double profit = static_cast<double>(sales - cost);
        products.push_back(
            {{"description", product->description},
             {"sku", product->barcode},
             {"salesTotal", money(sales)},
             {"costTotal", money(cost)},
             {"profitTotal", money(sales - cost)},
             {"finalCost", money(cost)},
             {"grossProfit", money(sales - cost)},
             {"marginPercent",
              rounded(margin(static_cast<double>(sales), static_cast<double>(cost)))},
             {"markupPercent",
              cost > 0 ? rounded(profit / static_cast<double>(cost) * 100.0) : 0.0}});
    }
    return {{"products", std::move(products)}};
}

boost::json::object buildOperacional(Database &db,
                                     const ProductCatalog &catalog,
                                     const SummaryFacts &facts,
                                     const std::string &biBaseUrl)
{
    // The prices view opens on the products with a recent price request and the period's
    // best sellers; the item search reaches the rest.
    std::vector<std::int64_t> featured = recentlyRequestedProducts(
        db, facts.stores, BackOffice::nowSeconds() - requestVisibleSeconds);
    std::size_t bestSellers = 0;
    for (const auto &[id, figures] : productsBySales(facts)) {
        // The limit counts only products added here, not those already featured: with 4 recent
        // requests the list can reach 34 entries.
        if (bestSellers >= 30)
            break;
        if (std::find(featured.begin(), featured.end(), id) != featured.end())
            continue;
        featured.push_back(id);
        ++bestSellers;
    }
    return {{"modalidades", modalities(db, facts)},
            {"secoes", sections(catalog, facts)},
            {"precos",
             {{"promotions", promotions(db, catalog, facts.stores, facts.start, facts.end)},
              {"storePrices",
               storePrices(
                   db, catalog, facts.stores, featured, civilDate(facts.end).year, biBaseUrl)}}}};
}

} // namespace orvex::standin
