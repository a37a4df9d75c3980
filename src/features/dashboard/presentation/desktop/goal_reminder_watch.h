#pragma once

#include "orvex/orvex_app_export.h"

#include "core/platform/clock.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/goal_reminder.h"

#include <QDate>
#include <QFuture>
#include <QObject>
#include <QTime>

#include <chrono>
#include <functional>

class QSettings;
class QTimer;

namespace orvex {

// "Avisar quando o dia estiver abaixo da meta": on or off and at what time,
// kept with the user's other application settings. Nothing about the data is
// kept: the day last reminded lives in memory only.
struct ORVEX_APP_EXPORT GoalReminderSettings
{
    bool enabled = false;
    QTime time = defaultGoalReminderTime();

    // The whole hours the reminder can be set to.
    static constexpr int kFirstHour = kStoreOpeningHour + 1;
    static constexpr int kLastHour = kStoreClosingHour - 1;

    // A time that is not one of the whole hours offered gives the default.
    static GoalReminderSettings load(QSettings &settings);
    void save(QSettings &settings) const;
    bool operator==(const GoalReminderSettings &) const = default;
};

// The group's stores in a summary of today: today's sales so far (the day's
// point of each store's series), the month's sales and goal (the monthly store
// sales), each store of `stores` matched to its entries as the sales charts
// match them, named by the directory. Stores without a monthly entry are left out; without
// `stores`, the monthly entries are taken as they come.
ORVEX_APP_EXPORT QList<GoalReminderStore> goalReminderStores(const DashboardData &today,
                                                             const QDate &day,
                                                             const QList<DashboardStore> &stores);

// Runs the goal reminder while the dashboard is open: a heartbeat reads the
// clock, and once the chosen time has come (and until closing), once a day,
// it asks quietly for two summaries of all the group's stores, today's (the
// sales so far, the month and its goals) and the last week's (how a day's
// sales come in by the hour and by weekday), and tells the stores behind
// through `notify`.
// A failed request is tried again a few minutes later.
class ORVEX_APP_EXPORT GoalReminderWatch : public QObject
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<DashboardData>(const QDate &start, const QDate &end)>;
    using Stores = std::function<QList<DashboardStore>()>;
    using Notify = std::function<void(const QString &title, const QString &text)>;

    GoalReminderWatch(
        const Clock &clock, Loader load, Stores stores, Notify notify, QObject *parent = nullptr);

    GoalReminderSettings settings() const { return m_settings; }
    // Checks at once, then on every heartbeat while on.
    void setSettings(const GoalReminderSettings &settings);
    void setHeartbeat(std::chrono::milliseconds heartbeat);

    static constexpr std::chrono::minutes kRetryAfterFailure{10};
    // The complete days before today whose sales by hour show how a day sells.
    static constexpr int kProfileDays = 7;

    // The day the reminder last ran to the end, told or not.
    QDate lastChecked() const { return m_lastChecked; }
    bool isChecking() const { return m_checking; }

    void check();

private:
    void decide(const QDate &day, const DashboardData &today, const DashboardData &lastDays);
    void failed();

    const Clock &m_clock;
    Loader m_load;
    Stores m_stores;
    Notify m_notify;
    GoalReminderSettings m_settings;
    QTimer *m_heartbeat;
    bool m_checking = false;
    QDate m_lastChecked;
    QDate m_lastNotified;
    QDateTime m_failedAt;
};

} // namespace orvex
