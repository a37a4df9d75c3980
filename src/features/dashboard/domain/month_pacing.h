#pragma once

#include "orvex/orvex_app_export.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>

#include <optional>

// Where a calendar month's sales are heading against its goal. Every figure
// that paces a month (the summary's month card, a store's goal, a reminder)
// comes from monthPacing(), so that two of them never tell different stories.
namespace orvex {

// Until this hour today's sales are still coming in: today is not an elapsed
// day yet, it is one of the days left to sell.
inline constexpr int kStoreClosingHour = 22;

struct ORVEX_APP_EXPORT MonthPacingInput
{
    QDate monthDay; // any day of the month
    QDateTime now;  // the clock's
    double salesSoFar = 0;
    double goal = 0;
    // The days left to sell as the answer gives them; none: counted by the clock.
    std::optional<qint64> remainingDays;
    // The answer's own projection of the month; none: worked out from the days.
    std::optional<double> trend;
};

struct ORVEX_APP_EXPORT MonthPacing
{
    int monthDays = 0;
    // Days whose sales are complete: the month's days before today, and today
    // from closing time on; all of them once the month is over.
    int elapsedDays = 0;
    // Days the required pace is spread over.
    qint64 remainingDays = 0;
    // What is still missing to the goal per remaining day; only while the goal
    // is not reached and days remain.
    std::optional<double> requiredPerDay;
    // The answer's trend when it gives one above 0; otherwise sales so far per
    // elapsed day times the month's days (none before a day has elapsed).
    std::optional<double> projection;
    // The projection against the goal, in percent; only with a goal above 0.
    std::optional<double> projectionPercent;

    bool operator==(const MonthPacing &) const = default;
};

ORVEX_APP_EXPORT MonthPacing monthPacing(const MonthPacingInput &input);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const MonthPacing &pacing);

} // namespace orvex
