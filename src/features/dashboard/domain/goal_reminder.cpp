/*
 * Decides whether the daily sales reminder goes out now and, if so, builds its title and text.
 * goalReminder() first checks the hour, the last day notified and the month, then works out one
 * share of the day for the whole group and compares each store's sales today with that share of
 * its pace from monthPacing(). The caller may supply the share from usualShareByNow(), which
 * combines the hourly and weekday figures; otherwise tradingDayShare() stands in. Nothing is
 * stored between calls, so the last notified day has to come in with the input.
 */
#include "features/dashboard/domain/goal_reminder.h"

#include "core/formatters/number_formatters.h"

#include <QDebugStateSaver>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

// The year counts too, so figures for last year's March do not pass in this March. An invalid date
// matches nothing.
bool sameMonth(const QDate &a, const QDate &b)
{
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

// Whole percent, rounded down: a store at 99.6 % of what was due is behind
// and must not read "100%".
QString percentText(double percent)
{
    // Negative sales, as on a day of net returns, would give a negative percentage; they read as
    // 0%.
    return formatBrazilianPercent(std::floor(std::max(0.0, percent)), 0);
}

// Expects `behind` already sorted and not empty, since it names the entries from the front. Only
// the first name carries "do esperado"; the later ones show the bare percentage.
QString messageText(const GoalReminderDecision &decision, const QTime &at)
{
    const qsizetype behind = decision.behind.size();
    QStringList named;
    for (const GoalReminderLag &lag : decision.behind.mid(0, kGoalReminderNamedStores)) {
        named.append(named.isEmpty()
                         ? lag.name + QStringLiteral(" (") + percentText(lag.reachedPercent()) +
                               QStringLiteral(" do esperado)")
                         : lag.name + QStringLiteral(" (") + percentText(lag.reachedPercent()) +
                               QLatin1Char(')'));
    }
    const QString count =
        QString::number(behind) + QStringLiteral(" de ") +
        QString::number(decision.storesWithGoal) +
        (behind == 1 ? QStringLiteral(" loja está") : QStringLiteral(" lojas estão"));
    QString text = QStringLiteral("Até ") + at.toString(QStringLiteral("HH:mm")) +
                   QStringLiteral(", ") + count +
                   QStringLiteral(" abaixo do ritmo que a meta do mês pede");
    text += behind > kGoalReminderNamedStores ? QStringLiteral(". Mais atrasadas: ")
                                              : QStringLiteral(": ");
    return text + named.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

QTime defaultGoalReminderTime()
{
    return QTime(14, 0);
}

double GoalReminderLag::reachedPercent() const
{
    // With nothing due yet there is no ratio to take, so the store counts as fully on pace instead
    // of dividing by zero.
    return expectedByNow > 0 ? todaySales / expectedByNow * 100.0 : 100.0;
}

bool goalReminderDue(const QDateTime &now, const QTime &time, const QDate &lastNotified)
{
    if (!now.isValid() || !time.isValid())
        return false;
    // A last day later than today, as after the clock is set back, also holds the reminder until
    // that day has passed.
    if (lastNotified.isValid() && lastNotified >= now.date())
        return false;
    return now.time() >= time && now.time().hour() < kStoreClosingHour;
}

double tradingDayShare(const QTime &time)
{
    if (!time.isValid())
        return 0;
    constexpr double opening = kStoreOpeningHour * 60.0;
    constexpr double closing = kStoreClosingHour * 60.0;
    const double minute = time.hour() * 60.0 + time.minute() + time.second() / 60.0;
    return std::clamp((minute - opening) / (closing - opening), 0.0, 1.0);
}

std::optional<double> usualDayShare(const QList<HourlySaleSlot> &hours, const QTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    const auto minuteOf = [](const QString &label) {
        const QTime at = QTime::fromString(label.trimmed(), QStringLiteral("HH:mm"));
        // -1 marks an unreadable label, distinct from 0, which is midnight.
        return at.isValid() ? at.hour() * 60 + at.minute() : -1;
    };
    const double now = time.hour() * 60.0 + time.minute() + time.second() / 60.0;
    double total = 0;
    double byNow = 0;
    for (const HourlySaleSlot &hour : hours) {
        const int start = minuteOf(hour.startLabel);
        int end = minuteOf(hour.endLabel);
        if (start < 0 || hour.total <= 0)
            continue;
        // Also covers an unreadable end (-1), taken as one hour after the start. The divisor below
        // therefore stays above zero.
        if (end <= start) // the last hour ends at "00:00"
            end = end == 0 ? 24 * 60 : start + 60;
        total += hour.total;
        // Each hour adds the part of it already gone. With 100 sold from 08:00 to 09:00 and 300
        // from 09:00 to 10:00, at 09:30 this gives 100 + 150 of 400, a share of 0.625.
        byNow += hour.total * std::clamp((now - start) / double(end - start), 0.0, 1.0);
    }
    if (total <= 0)
        return std::nullopt;
    return byNow / total;
}

double weekdayWeight(const QList<DailySalePoint> &days, int dayOfWeek)
{
    double all = 0;
    int allCount = 0;
    double same = 0;
    int sameCount = 0;
    for (const DailySalePoint &point : days) {
        if (point.total <= 0 || !point.date.isValid())
            continue;
        all += point.total;
        ++allCount;
        if (point.date.date().dayOfWeek() == dayOfWeek) {
            same += point.total;
            ++sameCount;
        }
    }
    if (sameCount == 0 || all <= 0)
        return 1;
    // Two Saturdays of 150 and four other days of 75 average 100 a day, so Saturday weighs 1.5.
    return (same / sameCount) / (all / allCount);
}

std::optional<double> usualShareByNow(const QList<HourlySaleSlot> &hours,
                                      const QList<DailySalePoint> &days,
                                      const QDate &day,
                                      const QTime &time)
{
    const std::optional<double> share = usualDayShare(hours, time);
    if (!share || !day.isValid())
        return share;
    // May exceed 1: 0.8 of the day's sales on a weekday weighing 1.5 is 1.2 average days. Clamping
    // it would understate what a strong day owes.
    return *share * weekdayWeight(days, day.dayOfWeek());
}

GoalReminderDecision goalReminder(const GoalReminderInput &input)
{
    GoalReminderDecision decision;
    if (!goalReminderDue(input.now, input.time, input.lastNotified) ||
        !sameMonth(input.monthDay, input.now.date()))
        return decision;
    const double share =
        std::max(0.0, input.dayShareByNow.value_or(tradingDayShare(input.now.time())));
    for (const GoalReminderStore &store : input.stores) {
        if (store.goal <= 0)
            continue;
        // Counted before the pace is known, so stores that already reached their goal are still in
        // the "de N" of the message.
        ++decision.storesWithGoal;
        MonthPacingInput pacingInput;
        pacingInput.monthDay = input.monthDay;
        pacingInput.now = input.now;
        pacingInput.salesSoFar = store.monthSales;
        pacingInput.goal = store.goal;
        pacingInput.remainingDays = input.remainingDays;
        const MonthPacing pacing = monthPacing(pacingInput);
        if (!pacing.requiredPerDay)
            continue; // reached, or no day left
        // A pace of 10000 a day at a share of 0.625 makes 6250 due; a store at 5000 is behind with
        // 80%, one at exactly 6250 is not.
        const double expected = *pacing.requiredPerDay * share;
        if (store.todaySales < expected)
            decision.behind.append(
                {store.name, store.todaySales, *pacing.requiredPerDay, expected});
    }
    // Must run before messageText(), which names only the first entries. The comparisons are exact
    // because a tolerance could break the strict ordering std::sort requires. At an equal 50%, a
    // store short by 1000 comes before one short by 200.
    std::sort(decision.behind.begin(),
              decision.behind.end(),
              [](const GoalReminderLag &a, const GoalReminderLag &b) {
                  if (a.reachedPercent() != b.reachedPercent())
                      return a.reachedPercent() < b.reachedPercent();
                  const double shortA = a.expectedByNow - a.todaySales;
                  const double shortB = b.expectedByNow - b.todaySales;
                  if (shortA != shortB)
                      return shortA > shortB;
                  return a.name < b.name;
              });
    if (decision.behind.isEmpty())
        return decision;
    decision.notify = true;
    decision.title = QStringLiteral("Vendas de hoje abaixo da meta");
    decision.text = messageText(decision, input.now.time());
    return decision;
}

QDebug operator<<(QDebug debug, const GoalReminderLag &lag)
{
    // Restores the caller's spacing settings on return, so nospace() does not leak into the rest
    // of the stream.
    const QDebugStateSaver saver(debug);
    debug.nospace() << "GoalReminderLag(" << lag.name << ", today "
                    << QString::number(lag.todaySales, 'f', 2) << ", pace "
                    << QString::number(lag.requiredPerDay, 'f', 2) << ", due "
                    << QString::number(lag.expectedByNow, 'f', 2) << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const GoalReminderDecision &decision)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "GoalReminderDecision(notify " << decision.notify << ", with goal "
                    << decision.storesWithGoal << ", behind " << decision.behind << ", "
                    << decision.text << ')';
    return debug;
}

} // namespace orvex
