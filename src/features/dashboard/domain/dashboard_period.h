#pragma once

#include "orvex/orvex_app_export.h"

#include "core/platform/clock.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>

// The whole days a dashboard query covers, first and last included. Only the
// calendar dates matter to the API, so the period holds dates: local midnight
// does not exist on a day when daylight saving starts at 00:00.
namespace orvex {

struct ORVEX_APP_EXPORT DashboardPeriod
{
    QDate start;
    QDate end;

    static DashboardPeriod today(const Clock &clock = Clock::system());
    // The last `days` calendar days ending today; lastDays(1) is today().
    static DashboardPeriod lastDays(int days, const Clock &clock = Clock::system());
    // The calendar month of `date`.
    static DashboardPeriod month(const QDate &date);

    // Same year, month and day; the time of day is ignored.
    static bool _sameDate(const QDateTime &a, const QDateTime &b);
    // Whether start..end is lastDays(days) as of now.
    static bool _matchesRange(int days,
                              const QDate &start,
                              const QDate &end,
                              const Clock &clock = Clock::system());
    static bool _matchesRange(int days,
                              const QDateTime &start,
                              const QDateTime &end,
                              const Clock &clock = Clock::system());

    bool operator==(const DashboardPeriod &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const DashboardPeriod &period);

} // namespace orvex
