/*
 * Builds inclusive day ranges from a clock or a date, and tests whether a given range equals the
 * one lastDays yields at the moment of the call.
 */
#include "features/dashboard/domain/dashboard_period.h"

namespace orvex {

DashboardPeriod DashboardPeriod::today(const Clock &clock)
{
    // One clock reading serves both ends, so they agree even if midnight passes during the call.
    const QDate today = clock.today();
    return {today, today};
}

DashboardPeriod DashboardPeriod::lastDays(int days, const Clock &clock)
{
    // For 7 days ending 10 March the start lies 6 days back, on 4 March; a count of 0 or less is
    // treated as 1.
    const QDate end = clock.today();
    // Calendar days, not 24-hour steps: a daylight-saving change inside the
    // range must not move the first day.
    return {end.addDays(-qint64(qMax(days, 1) - 1)), end};
}

DashboardPeriod DashboardPeriod::month(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    // Stepping to the next month's first day and back one finds the last day whatever the month's
    // length: 1 February 2024, 1 March, 29 February.
    return {first, first.addMonths(1).addDays(-1)};
}

bool DashboardPeriod::_sameDate(const QDateTime &a, const QDateTime &b)
{
    return a.date() == b.date();
}

bool DashboardPeriod::_matchesRange(int days,
                                    const QDate &start,
                                    const QDate &end,
                                    const Clock &clock)
{
    const DashboardPeriod range = lastDays(days, clock);
    return start == range.start && end == range.end;
}

bool DashboardPeriod::_matchesRange(int days,
                                    const QDateTime &start,
                                    const QDateTime &end,
                                    const Clock &clock)
{
    return _matchesRange(days, start.date(), end.date(), clock);
}

QDebug operator<<(QDebug debug, const DashboardPeriod &period)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "DashboardPeriod(" << period.start << ", " << period.end << ')';
    return debug;
}

} // namespace orvex
