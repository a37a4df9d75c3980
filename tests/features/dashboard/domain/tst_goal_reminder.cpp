/*
 * Checks when a store is reported as behind its monthly sales goal, and the exact Portuguese
 * message that results. The table-driven rule test puts stores, clock and dates through
 * goalReminder and compares names, title and text. The other tests take the parts of that
 * calculation separately: the share of the trading day gone, the usual share taken from hourly
 * sales, the weight of a weekday, and the daily pace shared with monthPacing. A row's expected
 * numbers follow from the fixed date and the default store figures, so changing those shifts many
 * expectations at once.
 */
#include "features/dashboard/domain/goal_reminder.h"

#include <QTest>

using namespace orvex;

namespace {

// Monday 10 March 2025, 20 days left in the answer: a store with a goal of
// R$ 100.000 and R$ 60.000 sold this month needs R$ 2.000 a day. At 14:00,
// 7 of the 15 trading hours (07:00 to 22:00) are gone: R$ 933,33 is due.
const QDate kToday(2025, 3, 10);

QDateTime at(int hour, int minute = 0)
{
    return QDateTime(kToday, QTime(hour, minute));
}

// The month figure already includes today's sales, so a row that changes only today keeps the pace
// at R$ 2.000 a day. The braces fill GoalReminderStore by position: name, today, month, goal.
GoalReminderStore
store(const QString &name, double today, double month = 60000, double goal = 100000)
{
    return {name, today, month, goal};
}

} // namespace

// Qt Test runs the private slots as tests and calls the slot with the same name plus _data first
// to fill its table. Renaming one of a pair without the other breaks the link. paceIsTheMonthCards
// has no table and runs once.
class TestGoalReminder : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void shareGrowsOverTheTradingDay_data();
    void shareGrowsOverTheTradingDay();
    void usualShareComesFromTheHours_data();
    void usualShareComesFromTheHours();
    void weekdayWeighsTheDay_data();
    void weekdayWeighsTheDay();
    void paceIsTheMonthCards();
};

// Rows that expect silence mostly use a store that would be behind on its figures, so that only
// the condition named in the row can keep the reminder quiet.
void TestGoalReminder::rule_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("lastNotified");
    QTest::addColumn<QDate>("monthDay");
    QTest::addColumn<QList<GoalReminderStore>>("stores");
    QTest::addColumn<std::optional<double>>("usualShare");
    QTest::addColumn<QStringList>("behind");
    QTest::addColumn<QString>("text");

    // A default QDate is null, which here stands for no reminder sent so far.
    const QDate never;
    // Without a usual share the rule falls back to the even spread over the trading hours, 7/15 at
    // 14:00.
    const std::optional<double> evenly;
    QTest::newRow("ahead of the pace")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 1000)} << evenly
        << QStringList() << QString();
    // R$ 933,34 is just above the 933,333... due, so this row and the 930 one below hold the limit
    // from both sides.
    QTest::newRow("a cent over what was due is not behind")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 933.34)} << evenly
        << QStringList() << QString();
    // 800 / 933,33 is 85,7 %, and the text shows 85: the percentage is cut, not rounded.
    QTest::newRow("behind: named with the share of what was due")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 800)} << evenly
        << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (85% do esperado).");
    // A supermarket sells little in the morning: by 14:00 a day usually
    // brings in 40 %, R$ 800 of the R$ 2.000.
    QTest::newRow("by the usual hours: a quiet morning is not behind")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 800)}
        << std::optional(0.4) << QStringList() << QString();
    QTest::newRow("by the usual hours: behind")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 700)}
        << std::optional(0.4) << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (87% do esperado).");
    // 930 / 933,33 is 99,6 %. Rounding would print 100% for a store that is reported as behind.
    QTest::newRow("just under the pace reads 99%, never 100%")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 930)} << evenly
        << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (99% do esperado).");
    // Centro has a goal of 0 and drops out of the total as well, hence "1 de 1" although two
    // stores go in.
    QTest::newRow("no goal: never behind, not counted")
        << at(14) << never << kToday
        << QList{store(QStringLiteral("Centro"), 0, 60000, 0), store(QStringLiteral("Praia"), 400)}
        << evenly << QStringList{QStringLiteral("Praia")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Praia (42% do esperado).");
    QTest::newRow("no store has a goal")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 0, 60000, 0)}
        << evenly << QStringList() << QString();
    // Goal and month sales are both 100000, so nothing more is required per day and zero sales
    // today are not behind.
    QTest::newRow("goal already reached")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 0, 100000)} << evenly
        << QStringList() << QString();
    // One minute before the reminder time. Together with the 14:00 rows this shows that the
    // reminder time itself already counts as due.
    QTest::newRow("before the hour")
        << at(13, 59) << never << kToday << QList{store(QStringLiteral("Centro"), 0)} << evenly
        << QStringList() << QString();
    // By 17:00, 10 of the 15 hours are gone and R$ 1.333,33 is due, so 1100 reads 82%. Measured
    // against the 933,33 of 14:00 the store would be ahead.
    QTest::newRow("later in the day: due by then, not by the hour")
        << at(17) << never << kToday << QList{store(QStringLiteral("Centro"), 1100)} << evenly
        << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 17:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (82% do esperado).");
    // 22:00 itself already counts as closed. The store sold nothing, so the hour alone keeps this
    // row silent.
    QTest::newRow("after closing: the day is over")
        << at(22) << never << kToday << QList{store(QStringLiteral("Centro"), 0)} << evenly
        << QStringList() << QString();
    // The list of stores comes back empty too, not just the notify flag, although Centro sold
    // nothing.
    QTest::newRow("already notified today")
        << at(15) << kToday << kToday << QList{store(QStringLiteral("Centro"), 0)} << evenly
        << QStringList() << QString();
    QTest::newRow("notified yesterday: due again")
        << at(14) << kToday.addDays(-1) << kToday << QList{store(QStringLiteral("Centro"), 0)}
        << evenly << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (0% do esperado).");
    // The figures are from February while the clock is in March, so they say nothing about today's
    // pace.
    QTest::newRow("month over: figures of an earlier month")
        << at(14) << never << QDate(2025, 2, 28) << QList{store(QStringLiteral("Centro"), 0)}
        << evenly << QStringList() << QString();
    // Centro, at 1200, is ahead and counts only in the "5". All four lagging stores stay in the
    // list, ordered by share (21, 53, 77, 96 %), while the text names the first three and switches
    // to the "Mais atrasadas" wording.
    QTest::newRow("furthest behind first, three named")
        << at(14) << never << kToday
        << QList{store(QStringLiteral("Bairro"), 720),
                 store(QStringLiteral("Centro"), 1200),
                 store(QStringLiteral("Praia"), 200),
                 store(QStringLiteral("Serra"), 500),
                 store(QStringLiteral("Lago"), 900)}
        << evenly
        << QStringList{QStringLiteral("Praia"),
                       QStringLiteral("Serra"),
                       QStringLiteral("Bairro"),
                       QStringLiteral("Lago")}
        << QStringLiteral("Até 14:00, 4 de 5 lojas estão abaixo do ritmo que a meta do mês pede. "
                          "Mais atrasadas: Praia (21% do esperado), Serra (53%), Bairro (77%).");
    // Same share of what was due; the bigger store misses more.
    QTest::newRow("equal shares: the larger shortfall first")
        << at(14) << never << kToday
        << QList{store(QStringLiteral("Loja A"), 400),
                 store(QStringLiteral("Loja B"), 800, 120000, 200000)}
        << evenly << QStringList{QStringLiteral("Loja B"), QStringLiteral("Loja A")}
        << QStringLiteral("Até 14:00, 2 de 2 lojas estão abaixo do ritmo que a meta do mês pede: "
                          "Loja B (42% do esperado), Loja A (42%).");
}

// Builds the input from one row and checks the whole decision. An empty list of expected names
// also means no notification and an empty title, so rows need no columns for those.
void TestGoalReminder::rule()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, lastNotified);
    QFETCH(QDate, monthDay);
    QFETCH(QList<GoalReminderStore>, stores);
    QFETCH(std::optional<double>, usualShare);
    QFETCH(QStringList, behind);
    QFETCH(QString, text);

    GoalReminderInput input;
    input.now = now;
    input.time = defaultGoalReminderTime();
    input.lastNotified = lastNotified;
    input.monthDay = monthDay;
    // Given explicitly to keep the pace at 40000 / 20 = 2000. Counted from the clock, 10 to 31
    // March would be 22 days and the amounts in the rows would no longer fit.
    input.remainingDays = 20;
    input.stores = stores;
    input.dayShareByNow = usualShare;
    const GoalReminderDecision decision = goalReminder(input);

    QStringList names;
    for (const GoalReminderLag &lag : decision.behind)
        names.append(lag.name);
    // Comparing the lists checks the order as well as the names.
    QCOMPARE(names, behind);
    QCOMPARE(decision.notify, !behind.isEmpty());
    QCOMPARE(decision.text, text);
    QCOMPARE(decision.title,
             behind.isEmpty() ? QString() : QStringLiteral("Vendas de hoje abaixo da meta"));
}

// The share is 0 up to opening at 07:00, grows evenly, and stays at 1 from 22:00 on: 09:30 is 2,5
// of 15 hours.
void TestGoalReminder::shareGrowsOverTheTradingDay_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("share");
    QTest::newRow("night") << QTime(3, 0) << 0.0;
    QTest::newRow("opening") << QTime(7, 0) << 0.0;
    QTest::newRow("half past nine") << QTime(9, 30) << 2.5 / 15;
    QTest::newRow("two o'clock") << QTime(14, 0) << 7.0 / 15;
    QTest::newRow("closing") << QTime(22, 0) << 1.0;
    QTest::newRow("after closing") << QTime(23, 30) << 1.0;
}

void TestGoalReminder::shareGrowsOverTheTradingDay()
{
    QFETCH(QTime, time);
    QFETCH(double, share);
    QCOMPARE(tradingDayShare(time), share);
}

void TestGoalReminder::usualShareComesFromTheHours_data()
{
    // Builds one hourly slot from text labels, so that rows can also pass labels that are not
    // times.
    const auto slot = [](const char *start, const char *end, double total) {
        HourlySaleSlot s;
        s.startLabel = QString::fromLatin1(start);
        s.endLabel = QString::fromLatin1(end);
        s.total = total;
        return s;
    };
    // 10 % by 09:00, 50 % by 14:00, the last hour ending at midnight.
    const QList<HourlySaleSlot> day{slot("07:00", "08:00", 40),
                                    slot("08:00", "09:00", 60),
                                    slot("09:00", "14:00", 400),
                                    slot("14:00", "22:00", 400),
                                    slot("23:00", "00:00", 100)};
    QTest::addColumn<QList<HourlySaleSlot>>("hours");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<std::optional<double>>("share");
    QTest::newRow("before opening") << day << QTime(6, 0) << std::optional(0.0);
    QTest::newRow("whole hours gone") << day << QTime(9, 0) << std::optional(0.1);
    // Half of the 07:00 slot counts: 20 of the day's 1000, or 0.02.
    QTest::newRow("half the hour under way") << day << QTime(7, 30) << std::optional(0.02);
    QTest::newRow("the hours ending at 14:00") << day << QTime(14, 0) << std::optional(0.5);
    // The slot's end label 00:00 has to be read as the end of the day, not its start: 900 plus
    // half of 100 gives 0.95.
    QTest::newRow("within the last hour") << day << QTime(23, 30) << std::optional(0.95);
    QTest::newRow("no sales by hour")
        << QList<HourlySaleSlot>() << QTime(14, 0) << std::optional<double>();
    // A total of zero leaves nothing to divide by, so the answer is no share rather than 0, which
    // would mean that nothing is due yet.
    QTest::newRow("hours that sold nothing")
        << QList{slot("08:00", "09:00", 0)} << QTime(14, 0) << std::optional<double>();
    // The 500 must leave the total as well as the part gone by: 100 of 200 is 0.5, while keeping
    // it in the total would give 100 of 700.
    QTest::newRow("an unreadable hour is left out")
        << QList{slot("x", "y", 500), slot("10:00", "11:00", 100), slot("12:00", "13:00", 100)}
        << QTime(12, 0) << std::optional(0.5);
}

void TestGoalReminder::usualShareComesFromTheHours()
{
    QFETCH(QList<HourlySaleSlot>, hours);
    QFETCH(QTime, time);
    QFETCH(std::optional<double>, share);
    const std::optional<double> actual = usualDayShare(hours, time);
    // A failed QCOMPARE leaves the test function, so the dereference below is reached only when
    // both sides hold a value. Comparing the plain doubles also gives Qt's tolerance for rounding.
    QCOMPARE(actual.has_value(), share.has_value());
    if (share)
        QCOMPARE(*actual, *share);
}

// A weight is the average of that weekday divided by the average of the days that sold something;
// 1 means an ordinary day.
void TestGoalReminder::weekdayWeighsTheDay_data()
{
    // 3 to 9 March 2025, Monday to Sunday.
    const auto week = [](const QList<double> &totals) {
        QList<DailySalePoint> days;
        for (int i = 0; i < totals.size(); ++i)
            days.append({QDateTime(QDate(2025, 3, 3).addDays(i), QTime(0, 0)), totals.at(i)});
        return days;
    };
    QTest::addColumn<QList<DailySalePoint>>("days");
    QTest::addColumn<int>("dayOfWeek");
    QTest::addColumn<double>("weight");
    const QList<DailySalePoint> ordinary = week({8000, 10000, 10000, 10000, 10000, 12000, 10000});
    QTest::newRow("a Monday sells less") << ordinary << 1 << 0.8;
    QTest::newRow("a Saturday sells more") << ordinary << 6 << 1.2;
    // The average is 60000 / 6 = 10000, giving 0.8. Counting the closed Thursday would make it
    // 60000 / 7 and raise Monday's weight to about 0.93.
    QTest::newRow("a closed day is left out")
        << week({8000, 10000, 10000, 0, 10000, 12000, 10000}) << 1 << 8000.0 / (60000.0 / 6);
    QTest::newRow("the weekday closed: an average day")
        << week({0, 10000, 10000, 10000, 10000, 12000, 10000}) << 1 << 1.0;
    // The two Mondays average (6000 + 10000) / 2 = 8000 against 136000 / 14 for a day, about 0.82.
    QTest::newRow("two weeks") << week({6000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000,
                                        10000})
                               << 1 << 8000.0 / (136000.0 / 14);
    QTest::newRow("no days") << QList<DailySalePoint>() << 1 << 1.0;
}

// Checks the weight alone, then its product with the hourly share in usualShareByNow, using the
// same rows.
void TestGoalReminder::weekdayWeighsTheDay()
{
    QFETCH(QList<DailySalePoint>, days);
    QFETCH(int, dayOfWeek);
    QFETCH(double, weight);
    QCOMPARE(weekdayWeight(days, dayOfWeek), weight);

    // What a Monday brings in by 14:00 when 40 % of a day comes in by then.
    HourlySaleSlot morning;
    morning.startLabel = QStringLiteral("07:00");
    morning.endLabel = QStringLiteral("14:00");
    morning.total = 40;
    HourlySaleSlot afternoon;
    afternoon.startLabel = QStringLiteral("14:00");
    afternoon.endLabel = QStringLiteral("22:00");
    afternoon.total = 60;
    const QDate monday(2025, 3, 10);
    // 10 March is a Monday, so adding dayOfWeek - 1 lands on the weekday of the row: 6 gives
    // Saturday the 15th, where 0.4 * 1.2 = 0.48 is expected.
    QCOMPARE(
        usualShareByNow({morning, afternoon}, days, monday.addDays(dayOfWeek - 1), QTime(14, 0)),
        std::optional(0.4 * weight));
    // Without hourly sales there is no usual share, whatever the weekday weight says.
    QCOMPARE(usualShareByNow({}, days, monday, QTime(14, 0)), std::optional<double>());
}

// The pace is the month card's: today's sales are part of the month so far,
// and the days are the answer's when it gives them, else the clock's (today
// included).
void TestGoalReminder::paceIsTheMonthCards()
{
    GoalReminderInput input;
    input.now = at(14);
    input.time = defaultGoalReminderTime();
    input.monthDay = kToday;
    input.stores = {store(QStringLiteral("Centro"), 500, 38000, 100000)};
    const GoalReminderDecision byTheClock = goalReminder(input);
    // Checked first because the lines below call first(), which needs a list that is not empty.
    QCOMPARE(byTheClock.behind.size(), 1);
    MonthPacingInput card;
    card.monthDay = kToday;
    card.now = at(14);
    card.salesSoFar = 38000;
    card.goal = 100000;
    QCOMPARE(byTheClock.behind.first().requiredPerDay, *monthPacing(card).requiredPerDay);
    // The goal less the month so far is 62000, spread over the 22 days from 10 to 31 March.
    QCOMPARE(byTheClock.behind.first().requiredPerDay, 62000.0 / 22);

    // 31 differs from the 22 days of the calendar, so a pace of 62000 / 31 = 2000 can only come
    // from the given count. By 14:00 that makes 933,33 due, and with 500 sold the store is still
    // in the list.
    input.remainingDays = 31;
    QCOMPARE(goalReminder(input).behind.first().requiredPerDay, 2000.0);
    QCOMPARE(goalReminder(input).behind.first().expectedByNow, 2000.0 * 7 / 15);
}

// Runs the tests without a GUI application. The .moc include has to follow the class, because
// Q_OBJECT is used in a .cpp file and the generated code needs the full definition.
QTEST_GUILESS_MAIN(TestGoalReminder)
#include "tst_goal_reminder.moc"
