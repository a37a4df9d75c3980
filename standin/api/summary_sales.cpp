#include "api/summary_parts.h"

#include "core/calendar.h"
#include "core/database.h"
#include "core/json_text.h"

#include <algorithm>
#include <cstdio>

namespace orvex::standin {
namespace {

std::string hourLabel(int hour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:00", hour % 24);
    return text;
}

boost::json::array slotsOf(const std::map<int, SalesTotals> &hours)
{
    std::vector<double> values;
    for (const auto &[hour, totals] : hours)
        values.push_back(static_cast<double>(totals.cents));
    const auto shares = sharesOf(values);
    boost::json::array slots;
    std::size_t i = 0;
    for (const auto &[hour, totals] : hours)
        slots.push_back({{"startLabel", hourLabel(hour)},
                         {"endLabel", hourLabel(hour + 1)},
                         {"total", money(totals.cents)},
                         {"share", shares[i++]},
                         {"orders", totals.receipts}});
    return slots;
}

std::map<int, SalesTotals> consolidatedHours(const SummaryFacts &facts)
{
    std::map<int, SalesTotals> hours;
    for (const auto &[store, byHour] : facts.byStoreHour)
        for (const auto &[hour, totals] : byHour) {
            SalesTotals &sum = hours[hour];
            sum.cents += totals.cents;
            sum.receipts += totals.receipts;
            sum.items += totals.items;
        }
    return hours;
}

boost::json::array storeSales(const SummaryFacts &facts)
{
    boost::json::array list;
    for (const StoreRow &store : facts.stores) {
        const auto it = facts.byStoreHour.find(store.id);
        list.push_back(
            {{"storeId", store.id},
             {"storeName", store.tradeName},
             {"slots",
              it == facts.byStoreHour.end() ? boost::json::array() : slotsOf(it->second)}});
    }
    return list;
}

std::vector<DistributionEntry> entriesOf(const std::vector<SplitTotals> &splits)
{
    std::vector<DistributionEntry> entries;
    for (const SplitTotals &split : splits)
        entries.push_back({split.label, static_cast<double>(split.cents), split.count});
    return entries;
}

boost::json::object dayPoint(int day, std::int64_t cents)
{
    return {{"date", isoDate(day)}, {"total", money(cents)}};
}

boost::json::array storeSeries(const SummaryFacts &facts)
{
    boost::json::array list;
    for (const StoreRow &store : facts.stores) {
        boost::json::array points;
        const auto it = facts.dailyByStore.find(store.id);
        if (it != facts.dailyByStore.end())
            for (const auto &[day, cents] : it->second)
                points.push_back(dayPoint(day, cents));
        list.push_back({{"storeId", store.id},
                        {"storeName", store.tradeName},
                        {"storeKey", std::to_string(store.id)},
                        {"storeDocument", store.cnpj},
                        {"points", std::move(points)}});
    }
    return list;
}

boost::json::object comparative(Database &db, const SummaryFacts &facts)
{
    std::map<int, std::int64_t> daily;
    for (const auto &[store, days] : facts.dailyByStore)
        for (const auto &[day, cents] : days)
            daily[day] += cents;
    boost::json::array points;
    std::optional<std::pair<int, std::int64_t>> best, worst;
    const bool skipToday = daily.size() > 1; // today's partial sales are no "lowest day"
    for (const auto &[day, cents] : daily) {
        points.push_back(dayPoint(day, cents));
        if (skipToday && day == facts.today)
            continue;
        if (!best || cents > best->second)
            best = {{day, cents}};
        if (!worst || cents < worst->second)
            worst = {{day, cents}};
    }
    const int monthFirst = firstDayOfMonth(facts.end);
    const int monthLast = lastDayOfMonth(facts.end);
    const int monthDays = monthLast - monthFirst + 1;
    const auto monthSales =
        salesByStore(db, facts.storeIdsJson, monthFirst, std::min(monthLast, facts.today));
    const auto goals = goalsByStore(db, facts.storeIdsJson, monthKey(facts.end));
    std::int64_t monthTotal = 0;
    std::int64_t goalTotal = 0;
    boost::json::array monthly;
    for (const StoreRow &store : facts.stores) {
        const auto sold = monthSales.find(store.id);
        const auto goal = goals.find(store.id);
        const std::int64_t soldCents = sold == monthSales.end() ? 0 : sold->second;
        const std::int64_t goalCents = goal == goals.end() ? 0 : goal->second;
        monthTotal += soldCents;
        goalTotal += goalCents;
        monthly.push_back({{"storeId", store.id},
                           {"storeName", store.tradeName},
                           {"total", money(soldCents)},
                           {"goal", money(goalCents)},
                           {"storeKey", std::to_string(store.id)},
                           {"storeDocument", store.cnpj}});
    }
    const int elapsedInMonth = std::clamp(facts.today - monthFirst + 1, 1, monthDays);
    const double trend = static_cast<double>(monthTotal) / elapsedInMonth * monthDays;
    const double days = facts.elapsedDays();
    boost::json::object result{
        {"dayGoal", rounded(static_cast<double>(goalTotal) / 100.0 / monthDays)},
        {"previousYearDailyAverage",
         rounded(static_cast<double>(facts.previousYearCents) / 100.0 / days)},
        {"monthlyTrend", rounded(trend / 100.0)},
        {"dailyAverage", rounded(static_cast<double>(facts.total().cents) / 100.0 / days)}};
    result["bestDay"] = best ? boost::json::value(dayPoint(best->first, best->second))
                             : boost::json::value(nullptr);
    result["worstDay"] = worst ? boost::json::value(dayPoint(worst->first, worst->second))
                               : boost::json::value(nullptr);
    result["dailySales"] = std::move(points);
    result["storeSeries"] = storeSeries(facts);
    result["monthlyStoreSales"] = std::move(monthly);
    return result;
}

} // namespace

boost::json::object buildVendas(Database &db, const SummaryFacts &facts)
{
    return {{"slots", slotsOf(consolidatedHours(facts))},
            {"storeSales", storeSales(facts)},
            {"modelos", distribution(entriesOf(facts.splits[0]))},
            {"formasPagamento", distribution(entriesOf(facts.splits[1]))},
            {"comparative", comparative(db, facts)}};
}

} // namespace orvex::standin
