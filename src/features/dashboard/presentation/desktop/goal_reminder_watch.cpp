/*
 * Checks once a day whether the stores are behind their goal and passes the resulting message to a
 * callback. A timer calls `check`, which leaves early unless the reminder is due, then loads
 * today's summary and, after it, the summary of the days before. `decide` joins the two into the
 * input of the goal rule and notifies if the rule says so; `failed` records when a load went
 * wrong. `m_checking` is set for the whole chain, so beats that arrive meanwhile start nothing.
 */
#include "features/dashboard/presentation/desktop/goal_reminder_watch.h"

#include "features/dashboard/presentation/screens/vendas/vendas_store_matching.h"

#include <QSettings>
#include <QTimer>

namespace orvex {

namespace {

const QString kEnabledKey = QStringLiteral("avisoMeta/ativo");
const QString kTimeKey = QStringLiteral("avisoMeta/horario");
const QString kTimeFormat = QStringLiteral("HH:mm");

// Adds up every point that falls on the day, whatever its time: points of 120 at 10:00 and 80 at
// 15:00 give 200. A day without points gives 0.
double salesOn(const StoreDailySalesSeries &series, const QDate &day)
{
    double total = 0;
    for (const DailySalePoint &point : series.points) {
        if (point.date.date() == day)
            total += point.total;
    }
    return total;
}

// Must list the same identifiers in the same order as `seriesKeysOf`: a monthly entry finds its
// daily series only because both sides build their keys alike.
QStringList monthlyKeys(const MonthlyStoreSale &sale)
{
    return detail::seriesKeys(sale.storeDocument, sale.storeId, sale.storeKey, sale.storeName);
}

QStringList seriesKeysOf(const StoreDailySalesSeries &series)
{
    return detail::seriesKeys(
        series.storeDocument, series.storeId, series.storeKey, series.storeName);
}

} // namespace

GoalReminderSettings GoalReminderSettings::load(QSettings &settings)
{
    GoalReminderSettings loaded;
    loaded.enabled = settings.value(kEnabledKey, false).toBool();
    const QTime time = QTime::fromString(settings.value(kTimeKey).toString(), kTimeFormat);
    // The dialog offers whole hours only, so a stored "10:30", an hour out of range or a missing
    // value leaves the default in place.
    if (time.isValid() && time.minute() == 0 && time.hour() >= kFirstHour &&
        time.hour() <= kLastHour)
        loaded.time = time;
    return loaded;
}

void GoalReminderSettings::save(QSettings &settings) const
{
    settings.setValue(kEnabledKey, enabled);
    settings.setValue(kTimeKey, time.toString(kTimeFormat));
    // Writes to storage now instead of waiting for QSettings to do it later.
    settings.sync();
}

QList<GoalReminderStore> goalReminderStores(const DashboardData &today,
                                            const QDate &day,
                                            const QList<DashboardStore> &stores)
{
    QList<GoalReminderStore> result;
    if (!today.comparative)
        return result;
    const QList<MonthlyStoreSale> &monthly = today.comparative->monthlyStoreSales;
    const QHash<QString, StoreDailySalesSeries> series =
        indexByKeys(today.comparative->storeSeries, seriesKeysOf);
    // Tries the keys in order and stops at the first one with a series, even if that series has no
    // sales on the day. No match counts as 0.
    const auto todayOf = [&](const QStringList &keys) {
        for (const QString &key : keys) {
            const auto found = series.constFind(key);
            if (found != series.cend())
                return salesOn(*found, day);
        }
        return 0.0;
    };
    if (stores.isEmpty()) {
        for (const MonthlyStoreSale &sale : monthly)
            result.append({sale.storeName, todayOf(monthlyKeys(sale)), sale.total, sale.goal});
        return result;
    }
    const QHash<QString, MonthlyStoreSale> byStore = indexByKeys(monthly, monthlyKeys);
    for (const DashboardStore &store : stores) {
        // The monthly entry holds the goal, so a store without one is skipped. A missing daily
        // series only means 0 sales so far, which keeps a store that has sold nothing today in the
        // list.
        const std::optional<MonthlyStoreSale> sale = detail::lookupByStore(byStore, store);
        if (!sale)
            continue;
        const std::optional<StoreDailySalesSeries> daily = detail::lookupByStore(series, store);
        result.append({store.name(), daily ? salesOn(*daily, day) : 0.0, sale->total, sale->goal});
    }
    return result;
}

GoalReminderWatch::GoalReminderWatch(
    const Clock &clock, Loader load, Stores stores, Notify notify, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_load(std::move(load))
    , m_stores(std::move(stores))
    , m_notify(std::move(notify))
    , m_heartbeat(new QTimer(this))
{
    setObjectName(QStringLiteral("goalReminderWatch"));
    m_heartbeat->setObjectName(QStringLiteral("goalReminderHeartbeat"));
    m_heartbeat->setInterval(std::chrono::minutes(1));
    connect(m_heartbeat, &QTimer::timeout, this, &GoalReminderWatch::check);
}

// Switching off stops the timer but does not cancel a load under way; `decide` looks at the
// setting again for that case. The record of the last checked day is kept, so saving new settings
// does not erase today's run.
void GoalReminderWatch::setSettings(const GoalReminderSettings &settings)
{
    m_settings = settings;
    if (!m_settings.enabled) {
        m_heartbeat->stop();
        return;
    }
    // Starting an active timer would restart its interval, so a running one is left alone.
    if (!m_heartbeat->isActive())
        m_heartbeat->start();
    check();
}

void GoalReminderWatch::setHeartbeat(std::chrono::milliseconds heartbeat)
{
    m_heartbeat->setInterval(heartbeat);
}

void GoalReminderWatch::check()
{
    if (!m_settings.enabled || m_checking || !m_load)
        return;
    const QDateTime now = m_clock.now();
    if (!goalReminderDue(now, m_settings.time, m_lastChecked))
        return;
    // Holds back retries on the same day: after a failure at 14:00:00, a beat at 14:09:00 is 540
    // seconds later and returns, while one at 14:10:00 reaches 600 and loads again. A failure from
    // yesterday does not delay today.
    if (m_failedAt.isValid() && m_failedAt.date() == now.date() &&
        m_failedAt.secsTo(now) < std::chrono::seconds(kRetryAfterFailure).count())
        return;
    m_checking = true;
    const QDate day = now.date();
    m_load(day, day)
        .then(this,
              [this, day](const DashboardData &today) {
                  // Today is left out because it is still incomplete: for the 15th, the range runs
                  // from the 8th to the 14th, seven days. The inner chain needs its own failure
                  // handler, since the outer one does not see this future.
                  m_load(day.addDays(-kProfileDays), day.addDays(-1))
                      .then(this,
                            [this, day, today](const DashboardData &lastDays) {
                                decide(day, today, lastDays);
                            })
                      .onFailed(this, [this] { failed(); });
              })
        .onFailed(this, [this] { failed(); });
}

void GoalReminderWatch::failed()
{
    m_checking = false;
    m_failedAt = m_clock.now();
}

void GoalReminderWatch::decide(const QDate &day,
                               const DashboardData &today,
                               const DashboardData &lastDays)
{
    // Cleared before any return below; otherwise a load that ended after midnight would block all
    // later checks.
    m_checking = false;
    m_failedAt = {};
    const QDateTime now = m_clock.now();
    if (now.date() != day)
        return; // a new day has its own reminder
    // Marked even when there is nothing to tell, so the day is not loaded again.
    m_lastChecked = day;
    GoalReminderInput input;
    input.now = now;
    input.time = m_settings.time;
    input.lastNotified = m_lastNotified;
    input.monthDay = day;
    // A count of zero or less is not passed on; the input then keeps its own initial value.
    if (today.resumo.monthSales.remainingDays > 0)
        input.remainingDays = today.resumo.monthSales.remainingDays;
    input.dayShareByNow = usualShareByNow(lastDays.hourlySlots,
                                          lastDays.comparative ? lastDays.comparative->dailySales
                                                               : QList<DailySalePoint>(),
                                          day,
                                          now.time());
    input.stores = goalReminderStores(today, day, m_stores ? m_stores() : QList<DashboardStore>());
    const GoalReminderDecision decision = goalReminder(input);
    // The reminder may have been switched off while the data was loading. The day still counts as
    // checked, but not as notified.
    if (!decision.notify || !m_settings.enabled)
        return;
    m_lastNotified = day;
    if (m_notify)
        m_notify(decision.title, decision.text);
}

} // namespace orvex
