/*
 * Shapes the loaded facts of a period into the summary's JSON object. buildSummary loads the facts
 * once, hands them unchanged to the builder of each block, and then moves two per-branch lists out
 * of the finance block into the resumo. Amounts stay in cents until they are written out in reais,
 * so rounding comes last. The resumo and the period goal also query the database, because they
 * need whole months that can reach beyond the chosen period. margin, sharesOf and distribution sit
 * outside the anonymous namespace, so other parts of the summary can use the same arithmetic.
 */
#include "api/summary_builder.h"

#include "api/summary_parts.h"
#include "core/calendar.h"
#include "core/json_text.h"

#include <algorithm>
#include <cmath>

namespace orvex::standin {
namespace {

// Percent change against the previous value: 150 after 120 gives 25. Without a previous value the
// result is 0, which avoids the division by zero but looks the same as "no change".
double variation(double current, double previous)
{
    return previous == 0.0 ? 0.0 : rounded((current - previous) / previous * 100.0, 2);
}

// The value is a JSON value so that receipt counts stay integers next to decimal amounts. The
// change is stored as given: a percentage for most metrics, percentage points for the margin.
boost::json::object
metric(const char *label, boost::json::value value, const char *unit, double change)
{
    return {{"label", label}, {"value", std::move(value)}, {"unit", unit}, {"variation", change}};
}

// Sets the period against the equally long one that ends the day before it starts. The margin's
// change is a plain difference in percentage points: going from 30% to 33% reports 3, not 10.
boost::json::object buildMetrics(const SummaryFacts &facts)
{
    const SalesTotals now = facts.total();
    const SalesTotals before = facts.previousPeriod;
    const double marginNow = margin(static_cast<double>(now.cents), facts.totalCost());
    const double marginBefore = margin(static_cast<double>(before.cents), facts.previousPeriodCost);
    // Cents become reais before the division by receipts: 100000 cents over 40 receipts is 25.00.
    // Without receipts the ticket is 0.
    const double ticketNow =
        now.receipts ? static_cast<double>(now.cents) / 100.0 / static_cast<double>(now.receipts)
                     : 0.0;
    const double ticketBefore = before.receipts ? static_cast<double>(before.cents) / 100.0 /
                                                      static_cast<double>(before.receipts)
                                                : 0.0;
    return {
        {"sales",
         metric("Vendas",
                money(now.cents),
                "currency",
                variation(static_cast<double>(now.cents), static_cast<double>(before.cents)))},
        {"margin",
         metric("Margem", rounded(marginNow, 2), "percent", rounded(marginNow - marginBefore, 2))},
        {"averageTicket",
         metric("Ticket medio",
                rounded(ticketNow, 2),
                "currency",
                variation(ticketNow, ticketBefore))},
        {"tickets",
         metric(
             "Atendimentos",
             now.receipts,
             "number",
             variation(static_cast<double>(now.receipts), static_cast<double>(before.receipts)))}};
}

// Ranks by the period's sales, highest first. Stores that sold nothing are listed too, with zero.
boost::json::array buildStoreComparisons(const SummaryFacts &facts)
{
    // The pointers refer to facts.stores, which must stay unchanged while rows is in use.
    std::vector<std::pair<std::int64_t, const StoreRow *>> rows;
    for (const StoreRow &store : facts.stores) {
        const auto it = facts.byStore.find(store.id);
        rows.emplace_back(it == facts.byStore.end() ? 0 : it->second.cents, &store);
    }
    // A stable sort keeps stores with equal sales, such as several at zero, in the order of
    // facts.stores.
    std::stable_sort(
        rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    boost::json::array list;
    for (const auto &[cents, store] : rows)
        list.push_back({{"name", store->tradeName}, {"sales", money(cents)}});
    return list;
}

// Goal of the period: each month's goal in proportion to the period's days in that month.
double periodGoalCents(Database &db, const SummaryFacts &facts)
{
    // From 16 April to 10 May, April counts 15 of its 30 days and May 10 of its 31. With a goal of
    // 300000 cents in each month that makes 150000 + 96774, about 246774 cents.
    double goal = 0.0;
    for (int first = firstDayOfMonth(facts.start); first <= facts.end;
         first = lastDayOfMonth(first) + 1) {
        const int last = lastDayOfMonth(first);
        // Both ends are inclusive, hence the + 1. The min and max trim the first and last month to
        // the period; months in between count in full.
        const int covered = std::min(last, facts.end) - std::max(first, facts.start) + 1;
        std::int64_t monthGoal = 0;
        for (const auto &[store, cents] : goalsByStore(db, facts.storeIdsJson, monthKey(first)))
            monthGoal += cents;
        goal += static_cast<double>(monthGoal) * covered / (last - first + 1);
    }
    return goal;
}

boost::json::object buildPeriodSales(Database &db, const SummaryFacts &facts)
{
    const SalesTotals total = facts.total();
    // Product quantities are monthly figures scaled down to the period, so they can be fractions.
    // A product counts as sold from half a unit: 0.5 is counted, 0.4 is not.
    int skus = 0;
    for (const auto &[id, product] : facts.products)
        if (product.quantity >= 0.5)
            ++skus;
    const double receipts = static_cast<double>(total.receipts);
    const double items = static_cast<double>(total.items);
    return {{"salesTotal", money(total.cents)},
            {"customerReceipts", total.receipts},
            {"averageTicket",
             receipts > 0 ? rounded(static_cast<double>(total.cents) / 100.0 / receipts) : 0.0},
            {"averagePrice",
             items > 0 ? rounded(static_cast<double>(total.cents) / 100.0 / items) : 0.0},
            {"itemsQuantity", total.items},
            {"skuCount", skus},
            {"productsPerReceipt", receipts > 0 ? rounded(items / receipts) : 0.0},
            {"goal", money(static_cast<std::int64_t>(std::llround(periodGoalCents(db, facts))))},
            {"purchasesTotal", money(facts.purchasesCents)},
            {"purchaseBonusTotal", money(facts.bonusCents)}};
}

// Mixes two time spans: periodSales and branchComparisons cover the chosen period, while
// monthSales and monthSalesByBranch cover the month in which the period ends. For 20 March to 10
// April the month figures are those of April.
boost::json::object buildResumo(Database &db, const SummaryFacts &facts)
{
    const int monthFirst = firstDayOfMonth(facts.end);
    const int monthLast = lastDayOfMonth(facts.end);
    // Stops at today, yet may run past the end of the period. For a month that has not begun the
    // range is empty and every store gets zero.
    const auto monthSales =
        salesByStore(db, facts.storeIdsJson, monthFirst, std::min(monthLast, facts.today));
    const auto goals = goalsByStore(db, facts.storeIdsJson, monthKey(facts.end));
    std::int64_t monthTotal = 0;
    std::int64_t goalTotal = 0;
    boost::json::array byBranch;
    boost::json::array comparisons;
    // One pass fills both lists, so they share the order of facts.stores. A store missing from any
    // of the maps counts as zero instead of being left out.
    for (const StoreRow &store : facts.stores) {
        const auto sold = monthSales.find(store.id);
        const std::int64_t cents = sold == monthSales.end() ? 0 : sold->second;
        const auto goal = goals.find(store.id);
        monthTotal += cents;
        goalTotal += goal == goals.end() ? 0 : goal->second;
        byBranch.push_back({{"branchName", store.tradeName}, {"amount", money(cents)}});
        const auto period = facts.byStore.find(store.id);
        const double periodCents =
            period == facts.byStore.end() ? 0.0 : static_cast<double>(period->second.cents);
        const auto cost = facts.costByStore.find(store.id);
        comparisons.push_back(
            {{"branchName", store.tradeName},
             {"salesTotal", money(static_cast<std::int64_t>(periodCents))},
             {"marginPercent",
              rounded(margin(periodCents, cost == facts.costByStore.end() ? 0.0 : cost->second))}});
    }
    // Days left to sell, today included: its sales are still coming in, and the month's
    // trend leaves it out of the elapsed days, so the two add up to the month.
    const int remaining =
        facts.today > monthLast ? 0 : monthLast - std::max(facts.today, monthFirst) + 1;
    // On the 10th of a 30-day month remaining is 21; a month still ahead counts all its days, a
    // past one none. The goal here is the full month's, unlike the prorated one in periodSales.
    boost::json::object resumo{{"periodSales", buildPeriodSales(db, facts)},
                               {"monthSales",
                                {{"salesTotal", money(monthTotal)},
                                 {"remainingDays", remaining},
                                 {"goal", money(goalTotal)}}},
                               {"monthSalesByBranch", std::move(byBranch)},
                               {"branchComparisons", std::move(comparisons)}};
    return resumo;
}

} // namespace

// Share of sales left after cost, in percent and unrounded: sales of 200 with a cost of 150 give
// 25. It turns negative when cost exceeds sales, and is 0 without sales whatever the cost.
double margin(double salesCents, double costCents)
{
    return salesCents == 0.0 ? 0.0 : (salesCents - costCents) / salesCents * 100.0;
}

// Percentages with two decimals that add up to 100, using the largest remainder method: three
// equal values give 33.34, 33.33 and 33.33. Negative values count as zero. If nothing is positive,
// all shares are 0 and the sum is 0 as well.
std::vector<double> sharesOf(const std::vector<double> &values)
{
    double sum = 0.0;
    for (double v : values)
        sum += std::max(0.0, v);
    std::vector<double> shares(values.size(), 0.0);
    if (sum <= 0.0)
        return shares;
    // Counting in whole hundredths of a percent keeps the sum exact: 10000 of them make 100%.
    std::vector<std::int64_t> hundredths(values.size(), 0);
    std::vector<std::pair<double, std::size_t>> remainders;
    std::int64_t assigned = 0;
    // Each share is first rounded down and its lost fraction remembered. Three equal values give
    // 3333 each with about 0.33 lost, so 9999 are assigned and one is left over.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double exact = std::max(0.0, values[i]) / sum * 10000.0;
        hundredths[i] = static_cast<std::int64_t>(std::floor(exact));
        assigned += hundredths[i];
        remainders.emplace_back(exact - std::floor(exact), i);
    }
    // Largest lost fraction first; on a tie the earlier entry gets the extra hundredth, so equal
    // input gives equal output.
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto &a, const auto &b) {
        return a.first > b.first;
    });
    // Rounding down loses less than one hundredth per entry, so a single pass hands out all that
    // is left.
    for (std::size_t i = 0; assigned < 10000 && i < remainders.size(); ++i, ++assigned)
        ++hundredths[remainders[i].second];
    for (std::size_t i = 0; i < values.size(); ++i)
        shares[i] = static_cast<double>(hundredths[i]) / 100.0;
    return shares;
}

// Items keep the order of the entries. A negative entry lowers the total but gets a share of 0,
// since sharesOf ignores it.
boost::json::object distribution(const std::vector<DistributionEntry> &entries)
{
    std::vector<double> values;
    double total = 0.0;
    for (const DistributionEntry &entry : entries) {
        values.push_back(entry.cents);
        total += entry.cents;
    }
    const auto shares = sharesOf(values);
    boost::json::array items;
    for (std::size_t i = 0; i < entries.size(); ++i)
        items.push_back(
            {{"label", entries[i].label},
             {"value", money(static_cast<std::int64_t>(std::llround(entries[i].cents)))},
             {"transactions", entries[i].transactions},
             {"share", shares[i]}});
    // The total is rounded once from the unrounded sum, so it can differ slightly from the sum of
    // the items: two entries of 10.4 cents show 10 each but total 21.
    return {{"total", money(static_cast<std::int64_t>(std::llround(total)))},
            {"items", std::move(items)}};
}

// The finance block must be built before the resumo can be completed, and both must be complete
// before they are moved into the summary.
boost::json::object
buildSummary(Database &db, const ProductCatalog &catalog, const SummaryRequest &request)
{
    const SummaryFacts facts =
        loadSummaryFacts(db, request.stores, request.start, request.end, request.today);
    boost::json::object resumo = buildResumo(db, facts);
    boost::json::object financeiro = buildFinanceiro(db, catalog, facts);
    // The resumo's open receivables and payables per branch come from the finance series.
    resumo["accountsPayableByBranch"] = financeiro["openPayablesByBranch"];
    // These assignments copy the lists, so the erase calls that follow leave the resumo's copies
    // intact. Erasing first would leave null in the resumo, because operator[] creates a missing
    // key.
    resumo["accountsReceivableByBranch"] = financeiro["openReceivablesByBranch"];
    financeiro.erase("openPayablesByBranch");
    financeiro.erase("openReceivablesByBranch");
    boost::json::object summary{
        {"period", {{"startDate", isoDate(request.start)}, {"endDate", isoDate(request.end)}}},
        {"metrics", buildMetrics(facts)},
        {"topProducts", buildTopProducts(catalog, facts, 10)},
        {"storeComparisons", buildStoreComparisons(facts)},
        {"resumo", std::move(resumo)},
        {"vendas", buildVendas(db, facts)},
        {"financeiro", std::move(financeiro)},
        {"operacional", buildOperacional(db, catalog, facts, request.biBaseUrl)},
        {"abcCurve", buildAbcCurve(catalog, facts)}};
    // The comparisons are null for a period that starts after today; the key is then absent rather
    // than null.
    if (boost::json::value comparisons = buildComparisons(db, facts); !comparisons.is_null())
        summary["comparacoes"] = std::move(comparisons);
    return summary;
}

} // namespace orvex::standin
