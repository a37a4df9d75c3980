#pragma once

#include "orvex/orvex_app_export.h"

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
// to the goal, per day left. Today should bring in that much by closing time,
// and its share by now grows evenly over the trading day, from
// kStoreOpeningHour to kStoreClosingHour (the payload carries no usual hourly
// profile to weigh the hours by). A store is behind when its sales today so
// far are below that share of its pace. Stores without a goal, or that have
// already reached it, are never behind. Evenly spread hours ask a little more
// of the morning than a supermarket usually sells by then, which errs on the
// side of telling.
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

// The share of a day's sales due by `time`: 0 until opening, growing evenly
// to 1 at closing.
ORVEX_APP_EXPORT double tradingDayShare(const QTime &time);

ORVEX_APP_EXPORT GoalReminderDecision goalReminder(const GoalReminderInput &input);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const GoalReminderLag &lag);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const GoalReminderDecision &decision);

} // namespace orvex
