/*
 * Computes how much a store should sell on a day and in which hours, without any randomness. Daily
 * sales are a base amount multiplied by independent trend, ramp-up, weekday and season factors,
 * and hourly weights are only relative. splitCents turns such weights into whole cents without
 * losing any.
 */
#include "generator/sales_model.h"

#include "core/calendar.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvex::standin {
namespace {

// Indexed from Sunday as 0 to Saturday as 6.
double weekdayFactor(int day)
{
    static constexpr double factors[] = {0.82, 0.86, 0.88, 0.97, 0.93, 1.10, 1.30};
    return factors[weekday(day)];
}

// Factors stack: December 23 gives 1.22 * 1.6 = 1.952, and December 31 gives 1.22 * 0.94 * 1.3,
// about 1.49.
double seasonFactor(const CivilDate &date)
{
    static constexpr double months[] = {
        0.94, 0.92, 0.98, 0.99, 1.0, 0.98, 1.0, 0.98, 0.97, 1.0, 1.03, 1.22};
    double factor = months[date.month - 1];
    if (date.day >= 5 && date.day <= 12)
        factor *= 1.08; // wages paid on the fifth working day
    else if (date.day >= 25)
        factor *= 0.94;
    if (date.month == 12 && (date.day == 23 || date.day == 24))
        factor *= date.day == 23 ? 1.6 : 1.45;
    if (date.month == 12 && date.day == 31)
        factor *= 1.3;
    return factor;
}

bool closedHoliday(const CivilDate &date)
{
    return (date.month == 12 && date.day == 25) || (date.month == 1 && date.day == 1);
}

} // namespace

double expectedDaySales(const StoreModel &store, int day, int today)
{
    if (day < store.openedDay)
        return 0.0;
    const CivilDate date = civilDate(day);
    if (closedHoliday(date))
        return 0.0;
    // Growth is linear around today: 0.93 a year ago, and slightly above 1 for the future days
    // that goals include.
    const double trend = 1.0 + 0.07 * static_cast<double>(day - today) / 365.0;
    // A new store starts at 60% of its level, reaches 80% after 30 days and 100% after 60.
    const double rampUp =
        std::min(1.0, 0.6 + 0.4 * static_cast<double>(day - store.openedDay) / 60.0);
    return store.dailySales * trend * rampUp * weekdayFactor(day) * seasonFactor(date);
}

std::vector<double> hourWeights(const StoreModel &store, int day)
{
    // Morning shopping, a lunch peak and the after-work rush.
    static constexpr double profile[24] = {0,   0,    0,    0,    0,   0,   1.5, 3.0,
                                           4.6, 6.4,  8.2,  9.6,  8.8, 7.0, 6.3, 6.6,
                                           7.8, 10.4, 12.0, 10.2, 7.0, 4.2, 2.4, 1.2};
    std::vector<double> weights(24, 0.0);
    const bool sunday = weekday(day) == 0;
    // The closing hour is exclusive. A store open from 7 to 22 sells in hours 8 to 19 on Sunday,
    // or 8 to 21 if it is a Vizinhanca.
    const int open = store.openHour + (sunday ? 1 : 0);
    const int close =
        sunday && store.segment != "Vizinhanca" ? store.closeHour - 2 : store.closeHour;
    for (int hour = open; hour < close; ++hour)
        weights[static_cast<std::size_t>(hour)] =
            profile[hour] * (store.segment == "Vizinhanca" && hour >= 18 ? 1.25 : 1.0);
    return weights;
}

std::vector<std::int64_t> splitCents(std::int64_t total, const std::vector<double> &weights)
{
    std::vector<std::int64_t> parts(weights.size(), 0);
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    // With no usable weights the whole amount goes to the first part, so the sum still holds; an
    // empty list gives an empty result.
    if (sum <= 0.0 || weights.empty()) {
        if (!parts.empty())
            parts[0] = total;
        return parts;
    }
    std::vector<std::pair<double, std::size_t>> remainders;
    std::int64_t assigned = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double exact = static_cast<double>(total) * weights[i] / sum;
        parts[i] = static_cast<std::int64_t>(std::floor(exact));
        assigned += parts[i];
        remainders.emplace_back(exact - std::floor(exact), i);
    }
    // Splitting 100 by three equal weights floors to 33 each, and the missing cent goes to the
    // first. Breaking ties by index keeps the result repeatable, since std::sort is not stable.
    std::sort(remainders.begin(), remainders.end(), [](const auto &a, const auto &b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    for (std::size_t i = 0; assigned < total && i < remainders.size(); ++i, ++assigned)
        ++parts[remainders[i].second];
    return parts;
}

} // namespace orvex::standin
