#include "api/summary_parts.h"

#include "core/calendar.h"
#include "core/database.h"
#include "core/json_text.h"

#include <cmath>
#include <cstdio>

namespace orvex::standin {
namespace {

// A run of days whose last day may stop at a time of day: the sales "so far" of a
// period, or the like-for-like stretch of an earlier one.
struct SalesWindow
{
    const char *kind = nullptr; // null for the current window
    int first = 0;
    int last = 0;
};

std::string clockText(int minuteOfDay)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
    return text;
}

// Sales per store in the window, in cents. With `cutAt`, the last day counts only up to
// that minute: its hours before that one whole, and the hour in progress in proportion,
// since the database keeps sales per hour. Today's rows already stop there.
std::map<std::int64_t, double>
windowSales(Database &db, const SummaryFacts &facts, const SalesWindow &window, int cutAt)
{
    Statement query = db.prepare(
        "SELECT store_id, "
        "  COALESCE(SUM(CASE WHEN day < ?3 OR hour < ?4 THEN total_cents ELSE 0 END), 0), "
        "  COALESCE(SUM(CASE WHEN day = ?3 AND hour = ?4 THEN total_cents ELSE 0 END), 0) "
        "FROM sales_hour WHERE store_id IN (SELECT value FROM json_each(?1)) "
        "AND day BETWEEN ?2 AND ?3 GROUP BY store_id");
    // Without a cut every hour of the last day is below the 25th.
    const bool cut = cutAt >= 0 && window.last != facts.today;
    query.bind(1, facts.storeIdsJson)
        .bind(2, window.first)
        .bind(3, window.last)
        .bind(4, cut ? cutAt / 60 : 25);
    std::map<std::int64_t, double> sales;
    while (query.step()) {
        const double partial =
            cut ? static_cast<double>(query.integer(2)) * (cutAt % 60) / 60.0 : 0.0;
        sales[query.integer(0)] = static_cast<double>(query.integer(1)) + partial;
    }
    return sales;
}

// Cents rounded to whole cents, as reais; null when nothing was sold (a store not open
// yet, a closed day): there is nothing to compare with.
boost::json::value amountOrNull(double cents)
{
    const auto whole = static_cast<std::int64_t>(std::llround(cents));
    return whole > 0 ? money(whole) : boost::json::value(nullptr);
}

boost::json::object windowJson(const SalesWindow &window)
{
    boost::json::object json;
    if (window.kind)
        json["kind"] = window.kind;
    json["start"] = isoDate(window.first);
    json["end"] = isoDate(window.last);
    return json;
}

// The earlier windows the current one is set against: for today alone, the same hours
// of yesterday, of the same weekday a week ago and of the same day a year ago; for any
// other period, the period of the same length just before it, to the same point.
std::vector<SalesWindow> referenceWindows(const SummaryFacts &facts, const SalesWindow &current)
{
    if (facts.start == facts.today && facts.end == facts.today)
        return {{"yesterday", facts.today - 1, facts.today - 1},
                {"sameWeekdayLastWeek", facts.today - 7, facts.today - 7},
                {"sameDayLastYear",
                 sameDayPreviousYear(facts.today),
                 sameDayPreviousYear(facts.today)}};
    const int length = facts.end - facts.start + 1;
    return {{"previousPeriod", current.first - length, current.last - length}};
}

} // namespace

boost::json::value buildComparisons(Database &db, const SummaryFacts &facts)
{
    if (facts.start > facts.today)
        return nullptr; // nothing sold yet to compare
    const SalesWindow current{nullptr, facts.start, std::min(facts.end, facts.today)};
    // A period that reaches today is compared up to this minute; a past one by whole days.
    const int cutAt =
        facts.end >= facts.today ? std::stoi(db.meta("built_minute").value_or("1439")) : -1;
    const std::vector<SalesWindow> references = referenceWindows(facts, current);

    const auto currentSales = windowSales(db, facts, current, -1);
    std::vector<std::map<std::int64_t, double>> referenceSales;
    referenceSales.reserve(references.size());
    for (const SalesWindow &window : references)
        referenceSales.push_back(windowSales(db, facts, window, cutAt));

    auto centsOf = [](const std::map<std::int64_t, double> &sales, std::int64_t store) {
        const auto it = sales.find(store);
        return it == sales.end() ? 0.0 : std::round(it->second);
    };
    double currentTotal = 0.0;
    std::vector<double> referenceTotals(references.size(), 0.0);
    boost::json::array stores;
    for (const StoreRow &store : facts.stores) {
        const double cents = centsOf(currentSales, store.id);
        currentTotal += cents;
        boost::json::object byKind;
        for (std::size_t i = 0; i < references.size(); ++i) {
            const double before = centsOf(referenceSales[i], store.id);
            referenceTotals[i] += before;
            byKind[references[i].kind] = amountOrNull(before);
        }
        stores.push_back({{"storeId", store.id},
                          {"storeName", store.tradeName},
                          {"storeKey", std::to_string(store.id)},
                          {"storeDocument", store.cnpj},
                          {"current", money(static_cast<std::int64_t>(cents))},
                          {"references", std::move(byKind)}});
    }
    boost::json::object currentJson = windowJson(current);
    currentJson["total"] = money(static_cast<std::int64_t>(currentTotal));
    boost::json::array referencesJson;
    for (std::size_t i = 0; i < references.size(); ++i) {
        boost::json::object json = windowJson(references[i]);
        json["total"] = amountOrNull(referenceTotals[i]);
        referencesJson.push_back(std::move(json));
    }
    boost::json::object block{
        {"until", cutAt >= 0 ? boost::json::value(clockText(cutAt)) : boost::json::value(nullptr)},
        {"current", std::move(currentJson)},
        {"references", std::move(referencesJson)},
        {"stores", std::move(stores)}};
    return block;
}

} // namespace orvex::standin
