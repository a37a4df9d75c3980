/*
 * Works out how each store stands against its monthly goal and orders the stores by how far behind
 * they are. summaryMonthPacingInput() gathers the group's month from the loaded data;
 * storeGoalRanking() takes such an input, and standingOf() swaps in each store's own sales and
 * goal before calling monthPacing(). The sort then reads only the finished standings, through
 * hasGoal() and behindKey().
 */
#include "features/dashboard/domain/store_goal_ranking.h"

#include <QDebugStateSaver>
#include <QHash>

#include <algorithm>

namespace orvex {

namespace {

// A null sale means the store has no monthly entry: it still gets a standing, with 0 sold and no
// goal.
StoreGoalStanding standingOf(const QString &storeId,
                             const QString &label,
                             const MonthlyStoreSale *sale,
                             const MonthPacingInput &month)
{
    StoreGoalStanding standing;
    standing.storeId = storeId;
    standing.label = label;
    standing.monthToDate = sale ? sale->total : 0.0;
    // A goal of 0 or less counts as no goal, which also keeps the division valid. With 12000 sold
    // against 10000, the share is 120.
    if (sale && sale->goal > 0) {
        standing.goal = sale->goal;
        standing.shareReached = standing.monthToDate / sale->goal * 100.0;
    }
    // Works on a copy, so one store's sales and goal never reach the next; day, clock and
    // remaining days stay the group's.
    MonthPacingInput input = month;
    input.salesSoFar = standing.monthToDate;
    input.goal = standing.goal.value_or(0.0);
    // The answer's trend is the group's month; a store's is worked out from its days.
    input.trend.reset();
    standing.pacing = monthPacing(input);
    // Avoids dividing by zero before a day has elapsed. 9000 sold over 10 elapsed days gives 900
    // per day.
    if (standing.pacing.elapsedDays > 0)
        standing.currentPerDay = standing.monthToDate / standing.pacing.elapsedDays;
    return standing;
}

// Lower is further behind; stores that reached their goal come after every
// store that has not, the least ahead of them first.
double behindKey(const StoreGoalStanding &standing)
{
    // The large offset puts reached goals behind the others: a share of 120 gives 1000120.
    if (standing.goalReached())
        return 1e6 + standing.shareReached.value_or(0.0);
    // Selling 800 per day where 1000 is required gives 0.8.
    if (standing.pacing.requiredPerDay && standing.currentPerDay)
        return *standing.currentPerDay / *standing.pacing.requiredPerDay;
    // Without both paces the share stands in, divided by 100 to be on the same scale as the pace
    // ratio: 40 percent gives 0.4.
    return standing.shareReached.value_or(0.0) / 100.0;
}

QString saleLabel(const MonthlyStoreSale &sale)
{
    // Id 0 is shown by name alone; other ids are padded to two digits, so 5 gives "05 - Centro"
    // and 123 stays as it is.
    if (sale.storeId == 0)
        return sale.storeName;
    return QStringLiteral("%1 - %2").arg(sale.storeId, 2, 10, QLatin1Char('0')).arg(sale.storeName);
}

} // namespace

MonthPacingInput
summaryMonthPacingInput(const DashboardData &data, const QDate &periodEnd, const QDateTime &now)
{
    const ResumoSalesMonth &month = data.resumo.monthSales;
    MonthPacingInput input;
    input.monthDay = periodEnd;
    input.now = now;
    input.salesSoFar = month.salesTotal;
    input.goal = month.goal;
    input.remainingDays = month.remainingDays;
    // The sales page shows the same trend for the same month.
    if (data.comparative)
        input.trend = data.comparative->monthlyTrend;
    return input;
}

bool StoreGoalStanding::behindPace() const
{
    // False when either pace is missing, and also when both are equal.
    return pacing.requiredPerDay && currentPerDay && *currentPerDay < *pacing.requiredPerDay;
}

QList<StoreGoalStanding> storeGoalRanking(const QList<DashboardStore> &stores,
                                          const QStringList &selectedStoreIds,
                                          const QList<MonthlyStoreSale> &monthlyStoreSales,
                                          const MonthPacingInput &month)
{
    if (monthlyStoreSales.isEmpty())
        return {};
    QList<StoreGoalStanding> standings;
    // Without a store list the selection is not applied: every monthly sale becomes a standing,
    // duplicates included.
    if (stores.isEmpty()) {
        for (const MonthlyStoreSale &sale : monthlyStoreSales)
            standings.append(
                standingOf(QString::number(sale.storeId), saleLabel(sale), &sale, month));
    } else {
        // A later entry for the same store replaces an earlier one, as in the goals dialog.
        QHash<QString, const MonthlyStoreSale *> byId;
        for (const MonthlyStoreSale &sale : monthlyStoreSales)
            byId.insert(QString::number(sale.storeId), &sale);
        for (const DashboardStore &store : stores) {
            if (!selectedStoreIds.isEmpty() && !selectedStoreIds.contains(store.id))
                continue;
            standings.append(
                standingOf(store.id, store.shortLabel(), byId.value(store.id, nullptr), month));
        }
    }
    // Stability matters: stores with equal keys, and those without a goal, keep the order in which
    // they were appended.
    std::stable_sort(standings.begin(),
                     standings.end(),
                     [](const StoreGoalStanding &a, const StoreGoalStanding &b) {
                         if (a.hasGoal() != b.hasGoal())
                             return a.hasGoal();
                         // Neither store has a goal here, so they compare as equal.
                         if (!a.hasGoal())
                             return false; // list order
                         return behindKey(a) < behindKey(b);
                     });
    return standings;
}

QDebug operator<<(QDebug debug, const StoreGoalStanding &s)
{
    const QDebugStateSaver saver(debug);
    const auto number = [](const std::optional<double> &value) {
        return value ? QString::number(*value, 'f', 2) : QStringLiteral("-");
    };
    debug.nospace() << "StoreGoalStanding(" << s.storeId << ' ' << s.label << ", month "
                    << QString::number(s.monthToDate, 'f', 2) << ", goal " << number(s.goal)
                    << ", share " << number(s.shareReached) << ", per day "
                    << number(s.currentPerDay) << ", " << s.pacing << ')';
    return debug;
}

} // namespace orvex
