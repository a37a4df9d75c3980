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

GoalReminderStore
store(const QString &name, double today, double month = 60000, double goal = 100000)
{
    return {name, today, month, goal};
}

} // namespace

class TestGoalReminder : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void shareGrowsOverTheTradingDay_data();
    void shareGrowsOverTheTradingDay();
    void paceIsTheMonthCards();
};

void TestGoalReminder::rule_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("lastNotified");
    QTest::addColumn<QDate>("monthDay");
    QTest::addColumn<QList<GoalReminderStore>>("stores");
    QTest::addColumn<QStringList>("behind");
    QTest::addColumn<QString>("text");

    const QDate never;
    QTest::newRow("ahead of the pace")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 1000)}
        << QStringList() << QString();
    QTest::newRow("a cent over what was due is not behind")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 933.34)}
        << QStringList() << QString();
    QTest::newRow("behind: named with the share of what was due")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 800)}
        << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (85% do esperado).");
    QTest::newRow("just under the pace reads 99%, never 100%")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 930)}
        << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (99% do esperado).");
    QTest::newRow("no goal: never behind, not counted")
        << at(14) << never << kToday
        << QList{store(QStringLiteral("Centro"), 0, 60000, 0), store(QStringLiteral("Praia"), 400)}
        << QStringList{QStringLiteral("Praia")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Praia (42% do esperado).");
    QTest::newRow("no store has a goal")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 0, 60000, 0)}
        << QStringList() << QString();
    QTest::newRow("goal already reached")
        << at(14) << never << kToday << QList{store(QStringLiteral("Centro"), 0, 100000)}
        << QStringList() << QString();
    QTest::newRow("before the hour")
        << at(13, 59) << never << kToday << QList{store(QStringLiteral("Centro"), 0)}
        << QStringList() << QString();
    QTest::newRow("later in the day: due by then, not by the hour")
        << at(17) << never << kToday << QList{store(QStringLiteral("Centro"), 1100)}
        << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 17:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (82% do esperado).");
    QTest::newRow("after closing: the day is over")
        << at(22) << never << kToday << QList{store(QStringLiteral("Centro"), 0)} << QStringList()
        << QString();
    QTest::newRow("already notified today")
        << at(15) << kToday << kToday << QList{store(QStringLiteral("Centro"), 0)} << QStringList()
        << QString();
    QTest::newRow("notified yesterday: due again")
        << at(14) << kToday.addDays(-1) << kToday << QList{store(QStringLiteral("Centro"), 0)}
        << QStringList{QStringLiteral("Centro")}
        << QStringLiteral("Até 14:00, 1 de 1 loja está abaixo do ritmo que a meta do mês pede: "
                          "Centro (0% do esperado).");
    QTest::newRow("month over: figures of an earlier month")
        << at(14) << never << QDate(2025, 2, 28) << QList{store(QStringLiteral("Centro"), 0)}
        << QStringList() << QString();
    QTest::newRow("furthest behind first, three named")
        << at(14) << never << kToday
        << QList{store(QStringLiteral("Bairro"), 720),
                 store(QStringLiteral("Centro"), 1200),
                 store(QStringLiteral("Praia"), 200),
                 store(QStringLiteral("Serra"), 500),
                 store(QStringLiteral("Lago"), 900)}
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
        << QStringList{QStringLiteral("Loja B"), QStringLiteral("Loja A")}
        << QStringLiteral("Até 14:00, 2 de 2 lojas estão abaixo do ritmo que a meta do mês pede: "
                          "Loja B (42% do esperado), Loja A (42%).");
}

void TestGoalReminder::rule()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, lastNotified);
    QFETCH(QDate, monthDay);
    QFETCH(QList<GoalReminderStore>, stores);
    QFETCH(QStringList, behind);
    QFETCH(QString, text);

    GoalReminderInput input;
    input.now = now;
    input.time = defaultGoalReminderTime();
    input.lastNotified = lastNotified;
    input.monthDay = monthDay;
    input.remainingDays = 20;
    input.stores = stores;
    const GoalReminderDecision decision = goalReminder(input);

    QStringList names;
    for (const GoalReminderLag &lag : decision.behind)
        names.append(lag.name);
    QCOMPARE(names, behind);
    QCOMPARE(decision.notify, !behind.isEmpty());
    QCOMPARE(decision.text, text);
    QCOMPARE(decision.title,
             behind.isEmpty() ? QString() : QStringLiteral("Vendas de hoje abaixo da meta"));
}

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
    QCOMPARE(byTheClock.behind.size(), 1);
    MonthPacingInput card;
    card.monthDay = kToday;
    card.now = at(14);
    card.salesSoFar = 38000;
    card.goal = 100000;
    QCOMPARE(byTheClock.behind.first().requiredPerDay, *monthPacing(card).requiredPerDay);
    QCOMPARE(byTheClock.behind.first().requiredPerDay, 62000.0 / 22);

    input.remainingDays = 31;
    QCOMPARE(goalReminder(input).behind.first().requiredPerDay, 2000.0);
    QCOMPARE(goalReminder(input).behind.first().expectedByNow, 2000.0 * 7 / 15);
}

QTEST_GUILESS_MAIN(TestGoalReminder)
#include "tst_goal_reminder.moc"
