/*
 * Turns aggregates already loaded into SummaryFacts into the sales block of the summary, going
 * back to the database for month figures, goals and the comparison with last year. Amounts are
 * added up as integer cents and converted when the JSON is written. In buildVendas the hourly
 * slots, store slots and two distributions are plain reshaping, while comparative gathers the
 * daily series and the month's sales and passes the month's total to dailyAverages. Days are plain
 * integers, so ranges are walked and counted by arithmetic with both ends included.
 */
#include "api/summary_parts.h"

#include "core/calendar.h"
#include "core/database.h"
#include "core/json_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace orvex::standin {
namespace {

// The modulo serves the end label of the day's last slot: hour 23 runs from 23:00 to 00:00,
// because hourLabel(24) wraps to 0.
std::string hourLabel(int hour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:00", hour % 24);
    return text;
}

// Slots come out in ascending hour order because std::map iterates by key. An hour without an
// entry is left out, not shown as 0.
boost::json::array slotsOf(const std::map<int, SalesTotals> &hours)
{
    std::vector<double> values;
    values.reserve(hours.size());
    for (const auto &[hour, totals] : hours)
        values.push_back(static_cast<double>(totals.cents));
    // Shares are computed over the whole list at once, since rounding each alone could miss 100.
    // The second loop must walk the same map in the same order, as only the position i ties a
    // share to its hour.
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

// Sums the stores hour by hour; operator[] starts a new hour from zeroed totals. The slots' shares
// have to come from these sums, as percentages of separate stores cannot be added.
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

// Walks facts.stores, not byStoreHour, so a store without sales still appears, with an empty slots
// array. Each store's shares are relative to its own total.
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
    entries.reserve(splits.size());
    for (const SplitTotals &split : splits)
        entries.push_back({split.label, static_cast<double>(split.cents), split.count});
    return entries;
}

boost::json::object dayPoint(int day, std::int64_t cents)
{
    return {{"date", isoDate(day)}, {"total", money(cents)}};
}

// The period's days up to today, each with its sales or 0: closed days and days before a
// store opened are points too, so that every chart shows the same calendar.
boost::json::array dayPoints(const SummaryFacts &facts, const std::map<int, std::int64_t> *days)
{
    boost::json::array points;
    // Days after today get no point, and a period that starts after today gives an empty array. A
    // null days means a store without sales, which gets 0 on each day.
    for (int day = facts.start; day <= std::min(facts.end, facts.today); ++day) {
        std::int64_t cents = 0;
        if (days)
            if (const auto it = days->find(day); it != days->end())
                cents = it->second;
        points.push_back(dayPoint(day, cents));
    }
    return points;
}

boost::json::array storeSeries(const SummaryFacts &facts)
{
    boost::json::array list;
    for (const StoreRow &store : facts.stores) {
        const auto it = facts.dailyByStore.find(store.id);
        list.push_back(
            {{"storeId", store.id},
             {"storeName", store.tradeName},
             {"storeKey", std::to_string(store.id)},
             {"storeDocument", store.cnpj},
             {"points", dayPoints(facts, it == facts.dailyByStore.end() ? nullptr : &it->second)}});
    }
    return list;
}

// Both ends count, so passing the same day twice gives that day's sales; dailyAverages does this
// for today and for last year's day.
std::int64_t salesBetween(Database &db, const SummaryFacts &facts, int from, int to)
{
    std::int64_t sum = 0;
    for (const auto &[store, cents] : salesByStore(db, facts.storeIdsJson, from, to))
        sum += cents;
    return sum;
}

// Sales of one day in the hours that today had already reached when the data was
// generated (the last of them in part), to compare a partial today with.
double salesInTodaysHours(Database &db, const SummaryFacts &facts, int day)
{
    // Minute of the day: 870 gives hour 14 and 30 minutes past it. Without the entry, 1439 stands
    // for 23:59, so nearly the whole day counts.
    const int builtAt = std::stoi(db.meta("built_minute").value_or("1439"));
    const int hour = builtAt / 60;
    Statement query = db.prepare(
        "SELECT COALESCE(SUM(CASE WHEN hour < ?4 THEN total_cents ELSE 0 END), 0), "
        "COALESCE(SUM(CASE WHEN hour = ?4 THEN total_cents ELSE 0 END), 0) FROM sales_hour "
        "WHERE store_id IN (SELECT value FROM json_each(?1)) AND day BETWEEN ?2 AND ?3");
    query.bind(1, facts.storeIdsJson).bind(2, day).bind(3, day).bind(4, hour);
    if (!query.step())
        return 0;
    // Sales are taken as spread evenly within the hour reached. With 870, 10000 cents before 14:00
    // and 3000 in hour 14 give 10000 + 3000 * 30 / 60 = 11500.
    return static_cast<double>(query.integer(0)) +
           static_cast<double>(query.integer(1)) * (builtAt % 60) / 60.0;
}

// Averages and trend count complete days only: today's sales so far would pull them down.
// A period of today alone compares today so far with the same hours a year earlier.
struct DailyAverages
{
    double dailyCents = 0;
    double previousYearCents = 0;
    double trendCents = 0;
};

DailyAverages dailyAverages(Database &db, const SummaryFacts &facts, std::int64_t monthSoFar)
{
    DailyAverages result;
    // For a period from day 100 to 130 with today at 110, the last complete day is 109 and there
    // are 10 of them. A past period is limited by its own end instead.
    const int lastComplete = std::min(facts.end, facts.today - 1);
    const int completeDays = lastComplete - facts.start + 1;
    const int lastYearToday = sameDayPreviousYear(facts.today);
    const double todaySoFar =
        static_cast<double>(salesBetween(db, facts, facts.today, facts.today));
    const double lastYearSameHours = salesInTodaysHours(db, facts, lastYearToday);
    if (completeDays >= 1) {
        result.dailyCents =
            static_cast<double>(salesBetween(db, facts, facts.start, lastComplete)) / completeDays;
        result.previousYearCents =
            static_cast<double>(salesBetween(
                db, facts, sameDayPreviousYear(facts.start), sameDayPreviousYear(lastComplete))) /
            completeDays;
    } else if (facts.start <= facts.today) {
        // Reached when the period starts today. One that starts later takes neither branch and
        // leaves both averages at 0.
        result.dailyCents = todaySoFar;
        result.previousYearCents = lastYearSameHours;
    }

    const int monthFirst = firstDayOfMonth(facts.end);
    const int monthDays = lastDayOfMonth(facts.end) - monthFirst + 1;
    // Counts the days of the month of facts.end up to yesterday, or the full month once it has
    // passed. The result is 0 or less when the month begins today or later.
    const int completeInMonth =
        std::min(lastDayOfMonth(facts.end), facts.today - 1) - monthFirst + 1;
    if (completeInMonth >= 1) {
        const bool monthIncludesToday = facts.today <= lastDayOfMonth(facts.end);
        // monthSoFar includes today if today falls in this month, so that part is taken out first.
        // In a 30-day month on the 11th, 600000 cents with 100000 from today give 500000 / 10 * 30
        // = 1500000. For a past month the trend equals its actual sales.
        const double complete =
            static_cast<double>(monthSoFar) - (monthIncludesToday ? todaySoFar : 0.0);
        result.trendCents = complete / std::min(completeInMonth, monthDays) * monthDays;
    } else if (monthFirst == facts.today) {
        // The month's first day: today so far, grown as last year's day grew after this hour.
        const double lastYearDay =
            static_cast<double>(salesBetween(db, facts, lastYearToday, lastYearToday));
        // If last year's day made 200000 cents, 50000 of them by this hour, growth is 4, and 40000
        // so far today gives 160000 per day. The fallback of 1 avoids dividing by zero.
        const double growth = lastYearSameHours > 0 ? lastYearDay / lastYearSameHours : 1.0;
        result.trendCents = todaySoFar * growth * monthDays;
    }
    return result;
}

// Works on two spans: the days of the period, and the calendar month holding facts.end, which may
// begin before the period does.
boost::json::object comparative(Database &db, const SummaryFacts &facts)
{
    std::map<int, std::int64_t> daily;
    for (const auto &[store, days] : facts.dailyByStore)
        for (const auto &[day, cents] : days)
            daily[day] += cents;
    boost::json::array points = dayPoints(facts, &daily);
    // The best and the lowest day among the days that sold: a closed day (25/12, 1/1) or
    // a day before the stores opened tells nothing about how the period went. No day
    // with sales, no best or lowest day.
    std::optional<std::pair<int, std::int64_t>> best, worst;
    // Today is left out of the best day too, as the loop skips it before both comparisons. When it
    // is the only point it stays in and can be both best and worst.
    const bool skipToday = points.size() > 1; // today's partial sales are no "lowest day"
    for (int day = facts.start; day <= std::min(facts.end, facts.today); ++day) {
        if (skipToday && day == facts.today)
            continue;
        const auto it = daily.find(day);
        const std::int64_t cents = it == daily.end() ? 0 : it->second;
        if (cents <= 0)
            continue;
        // The strict comparisons here and below keep the earliest day on a tie.
        if (!best || cents > best->second)
            best = {{day, cents}};
        if (!worst || cents < worst->second)
            worst = {{day, cents}};
    }
    const int monthFirst = firstDayOfMonth(facts.end);
    const int monthLast = lastDayOfMonth(facts.end);
    const int monthDays = monthLast - monthFirst + 1;
    // Sales up to and including today; dailyAverages counts on today being in this total when it
    // takes today out again.
    const auto monthSales =
        salesByStore(db, facts.storeIdsJson, monthFirst, std::min(monthLast, facts.today));
    const auto goals = goalsByStore(db, facts.storeIdsJson, monthKey(facts.end));
    std::int64_t monthTotal = 0;
    std::int64_t goalTotal = 0;
    boost::json::array monthly;
    // A store without sales or without a goal counts as 0 and still gets its entry.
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
    const DailyAverages averages = dailyAverages(db, facts, monthTotal);
    // The day goal spreads the month's goal over all its days, not only those elapsed: 9000000
    // cents over 30 days is 3000.00.
    boost::json::object result{
        {"dayGoal", rounded(static_cast<double>(goalTotal) / 100.0 / monthDays)},
        {"previousYearDailyAverage", rounded(averages.previousYearCents / 100.0)},
        {"monthlyTrend", rounded(averages.trendCents / 100.0)},
        {"dailyAverage", rounded(averages.dailyCents / 100.0)}};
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
    // The split indexes are fixed by position: 0 holds the fiscal models and 1 the payments.
    return {{"slots", slotsOf(consolidatedHours(facts))},
            {"storeSales", storeSales(facts)},
            {"modelos", distribution(entriesOf(facts.splits[0]))},
            {"formasPagamento", distribution(entriesOf(facts.splits[1]))},
            {"comparative", comparative(db, facts)}};
}

} // namespace orvex::standin
