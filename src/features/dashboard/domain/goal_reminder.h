#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/hourly_sales.h"
#include "features/dashboard/domain/month_pacing.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The daily goal reminder: at an hour the user chose, once a day, say which
// stores are selling today below the pace their monthly goal needs.
//
// The rule. A store's pace is the "Ritmo necessário" of the summary's month
// card, from monthPacing() with the same inputs (the month's sales so far,
// today's included, and the days left, today included): what is still missing
// to the goal, per day left. By now, today should have brought in the share
// of that pace that a day like today usually brings in by this time. The
// group's last complete days tell it: their sales by hour say how a day's
// sales come in (a supermarket sells little before ten and most after work),
// and their daily totals how today's weekday compares with an average day (a
// Saturday sells more than a Monday, while the pace is per average day).
// Without sales by hour the day is taken to sell evenly from
// kStoreOpeningHour to kStoreClosingHour. A store is behind when its sales
// today so far are below that share of its pace. Stores without a goal, or
// that have already reached it, are never behind.
//
// The reminder is due from the chosen time until closing, once a day, and
// only on figures of the current month.
namespace orvex {

// Before this hour a store has sold nothing of the day yet (closing is
// kStoreClosingHour).
inline constexpr int kStoreOpeningHour = 7;
// At most this many stores are named, furthest behind first.
inline constexpr int kGoalReminderNamedStores = 3;

ORVEX_APP_EXPORT QTime defaultGoalReminderTime(); // 14:00

struct ORVEX_APP_EXPORT GoalReminderStore
{
    QString name;
    double todaySales = 0; // today so far
    double monthSales = 0; // the calendar month so far, today included
    double goal = 0;       // the month's goal

    bool operator==(const GoalReminderStore &) const = default;
};

struct ORVEX_APP_EXPORT GoalReminderInput
{
    QDateTime now;
    QTime time;         // the hour the user chose
    QDate lastNotified; // invalid: never
    QDate monthDay;     // any day of the month the figures are for
    // The days left in the month, today included, as the answer gives them;
    // none: counted by the clock.
    std::optional<qint64> remainingDays;
    // What a day like today usually brings in by now, as a share of an
    // average day's sales (usualShareByNow()); none: an average day, selling
    // evenly over its trading hours (tradingDayShare()).
    std::optional<double> dayShareByNow;
    QList<GoalReminderStore> stores;
};

struct ORVEX_APP_EXPORT GoalReminderLag
{
    QString name;
    double todaySales = 0;
    double requiredPerDay = 0; // the month card's pace for this store
    double expectedByNow = 0;  // its share due by now

    // Today's sales against what was due by now, in percent.
    double reachedPercent() const;
    bool operator==(const GoalReminderLag &) const = default;
};

struct ORVEX_APP_EXPORT GoalReminderDecision
{
    bool notify = false;
    // Every store behind, furthest behind first (lowest share reached; then
    // the larger shortfall; then by name).
    QList<GoalReminderLag> behind;
    int storesWithGoal = 0;
    QString title;
    QString text;

    bool operator==(const GoalReminderDecision &) const = default;
};

// Whether the reminder may run now: from `time` until closing, not on a day it
// already ran.
ORVEX_APP_EXPORT bool
goalReminderDue(const QDateTime &now, const QTime &time, const QDate &lastNotified);

// The share of a day's sales due by `time` when the day sells evenly: 0 until
// opening, growing evenly to 1 at closing.
ORVEX_APP_EXPORT double tradingDayShare(const QTime &time);

// The share of a day's sales usually made by `time`, from sales by hour of
// recent complete days: the hours that end by then, and the part gone of the
// hour under way. None when the hours sold nothing.
ORVEX_APP_EXPORT std::optional<double> usualDayShare(const QList<HourlySaleSlot> &hours,
                                                     const QTime &time);

// How a day of `dayOfWeek` (1 Monday to 7 Sunday) sells against an average
// day, from recent daily totals: the mean of those days of the week over the
// mean of all. Days that sold nothing (a closed holiday) are left out; 1 when
// the days do not tell.
ORVEX_APP_EXPORT double weekdayWeight(const QList<DailySalePoint> &days, int dayOfWeek);

// What a day like `day` usually brings in by `time`, as a share of an average
// day: usualDayShare() times weekdayWeight(). None without sales by hour.
ORVEX_APP_EXPORT std::optional<double> usualShareByNow(const QList<HourlySaleSlot> &hours,
                                                       const QList<DailySalePoint> &days,
                                                       const QDate &day,
                                                       const QTime &time);

ORVEX_APP_EXPORT GoalReminderDecision goalReminder(const GoalReminderInput &input);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const GoalReminderLag &lag);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const GoalReminderDecision &decision);

} // namespace orvex
