#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/month_pacing.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QString>

#include <optional>

// Every store's month against its own goal, ranked so that the stores
// furthest behind come first. Each store is paced by monthPacing() with the
// same month, clock and days left as the summary's month card, so a store's
// "ritmo necessário" is worked out exactly as the group's is.
namespace orvex {

// The pacing input of the summary's month card: the calendar month of the
// period's end, the clock, the month's sales, goal and days left as the
// answer gives them, and the sales page's trend of the month when there is one.
ORVEX_APP_EXPORT MonthPacingInput summaryMonthPacingInput(const DashboardData &data,
                                                          const QDate &periodEnd,
                                                          const QDateTime &now);

// One store of the ranking.
struct ORVEX_APP_EXPORT StoreGoalStanding
{
    QString storeId; // the store's id, as the goals dialog keys it
    QString label;   // its short label ("05 - Centro")
    double monthToDate = 0;
    // None when the store has no goal above 0 for the month.
    std::optional<double> goal;
    // Month to date against the goal, in percent (not capped at 100).
    std::optional<double> shareReached;
    // The store's month paced like the month card; required pace only while
    // the goal is not reached and days remain.
    MonthPacing pacing;
    // Month to date per elapsed day; none before a day has elapsed.
    std::optional<double> currentPerDay;

    bool hasGoal() const { return goal.has_value(); }
    bool goalReached() const { return goal && monthToDate >= *goal; }
    // Selling less per day than the goal now needs per remaining day.
    bool behindPace() const;

    bool operator==(const StoreGoalStanding &) const = default;
};

// The selected stores (every store when the selection is empty), in the
// store list's order, each matched to its monthly sale as the goals dialog
// matches it (the store's id equals the sale's storeId); without a store
// list, the monthly sales as they come. Stores with a goal come first, the
// furthest behind first: the goal not reached and the least of the required
// pace sold per day (or, before a day has elapsed or once none remains, the
// smallest share reached), then the stores that reached their goal; the
// stores without a goal come last in list order. Empty when the summary has
// no monthly store sales to rank.
ORVEX_APP_EXPORT QList<StoreGoalStanding>
storeGoalRanking(const QList<DashboardStore> &stores,
                 const QStringList &selectedStoreIds,
                 const QList<MonthlyStoreSale> &monthlyStoreSales,
                 const MonthPacingInput &month);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StoreGoalStanding &standing);

} // namespace orvex
