/*
 * Works out how a month is pacing from its sales so far, its goal and the clock. monthPacing()
 * first settles the elapsed and remaining days, then derives the pace per day, the projection and
 * its percentage from them. Figures that cannot be worked out stay empty, and the debug output
 * prints those as "-".
 */
#include "features/dashboard/domain/month_pacing.h"

#include <QDebugStateSaver>

#include <cmath>

namespace orvex {

namespace {

int elapsedDaysOf(const QDate &first, const QDateTime &now)
{
    const QDate today = now.date();
    // A month that has not begun, or an invalid clock date, has no elapsed days.
    if (!today.isValid() || today < first)
        return 0;
    // Earlier dates have already returned, so a different month here means this one is over.
    if (today.year() != first.year() || today.month() != first.month())
        return first.daysInMonth();
    const bool closed = now.time().isValid() && now.time().hour() >= kStoreClosingHour;
    // On the 15th this gives 14 at 21:59 and 15 from 22:00.
    return today.day() - 1 + (closed ? 1 : 0);
}

} // namespace

MonthPacing monthPacing(const MonthPacingInput &input)
{
    MonthPacing pacing;
    if (!input.monthDay.isValid())
        return pacing;
    const QDate first(input.monthDay.year(), input.monthDay.month(), 1);
    pacing.monthDays = first.daysInMonth();
    pacing.elapsedDays = elapsedDaysOf(first, input.now);
    pacing.remainingDays = input.remainingDays.value_or(pacing.monthDays - pacing.elapsedDays);

    const double goal = input.goal > 0 ? input.goal : 0.0;
    const double missing = goal - input.salesSoFar;
    if (goal > 0 && missing > 0 && pacing.remainingDays > 0)
        pacing.requiredPerDay = missing / double(pacing.remainingDays);

    // A supplied trend that is zero, negative or not finite leaves the projection empty; it does
    // not fall back to the daily average.
    if (input.trend) {
        // The answer knows which of its sales are complete days; the client
        // cannot tell today's part from the month's total.
        if (*input.trend > 0 && std::isfinite(*input.trend))
            pacing.projection = *input.trend;
    } else if (pacing.elapsedDays > 0) {
        // 28,000 sold in 14 elapsed days of a 30-day month projects 60,000, which is 80 percent of
        // a goal of 75,000.
        pacing.projection = input.salesSoFar / pacing.elapsedDays * pacing.monthDays;
    }
    if (pacing.projection && goal > 0)
        pacing.projectionPercent = *pacing.projection / goal * 100.0;
    return pacing;
}

QDebug operator<<(QDebug debug, const MonthPacing &p)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "MonthPacing(days " << p.monthDays << ", elapsed " << p.elapsedDays
                    << ", remaining " << p.remainingDays << ", required "
                    << (p.requiredPerDay ? QString::number(*p.requiredPerDay, 'f', 2)
                                         : QStringLiteral("-"))
                    << ", projection "
                    << (p.projection ? QString::number(*p.projection, 'f', 2) : QStringLiteral("-"))
                    << ", share "
                    << (p.projectionPercent ? QString::number(*p.projectionPercent, 'f', 2)
                                            : QStringLiteral("-"))
                    << ')';
    return debug;
}

} // namespace orvex
