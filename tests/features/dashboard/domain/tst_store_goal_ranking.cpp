/*
 * Checks storeGoalRanking, which turns monthly store sales into a list of standings ordered by how
 * far each store is behind the pace its goal needs. The ranking table shortens the result to
 * "id:state" rows, so order and state are checked together. Further tests tie a standing's figures
 * to monthPacing, the inputs of that rule to the summary's JSON, and the labels to the store
 * directory. The moment and the remaining days are passed in through march(), so no result depends
 * on the day of the run.
 */
#include "features/dashboard/domain/store_goal_ranking.h"

#include "support/fixtures.h"

#include <QTest>

using namespace orvex;

namespace {

// March 2026 has 31 days; at 15:00 on the 18th, 17 of them are complete and
// the answer counts 14 left, today included.
const QDateTime kNow(QDate(2026, 3, 18), QTime(15, 0));

// Sales, goal and trend are left at their defaults: the ranking works with the sales and goal of
// each store. The day is the 18th even when a row passes another moment.
MonthPacingInput march(const QDateTime &now = kNow, qint64 remainingDays = 14)
{
    MonthPacingInput input;
    input.monthDay = QDate(2026, 3, 18);
    input.now = now;
    input.remainingDays = remainingDays;
    return input;
}

// Names the store "Loja n" while the directory below says "Filial n", so a label shows which of
// the two it came from.
MonthlyStoreSale sale(qint64 storeId, double total, double goal)
{
    MonthlyStoreSale entry;
    entry.storeId = storeId;
    entry.storeName = QStringLiteral("Loja %1").arg(storeId);
    entry.total = total;
    entry.goal = goal;
    return entry;
}

QList<DashboardStore> stores(const QStringList &ids)
{
    QList<DashboardStore> list;
    for (const QString &id : ids)
        list.append(test::makeStore(id, QStringLiteral("0") + id, QStringLiteral("Filial ") + id));
    return list;
}

// "id:state" for each standing, in ranking order.
QStringList shown(const QList<StoreGoalStanding> &ranking)
{
    QStringList rows;
    for (const StoreGoalStanding &standing : ranking) {
        // The goal is asked for first because the other two states mean nothing without one. "On
        // pace" is what remains, and so also covers a store before its first full day.
        const QString state = !standing.hasGoal()      ? QStringLiteral("no goal")
                              : standing.goalReached() ? QStringLiteral("reached")
                              : standing.behindPace()  ? QStringLiteral("behind")
                                                       : QStringLiteral("on pace");
        rows.append(standing.storeId + QLatin1Char(':') + state);
    }
    return rows;
}

} // namespace

class TestStoreGoalRanking : public QObject
{
    Q_OBJECT
private slots:
    void ranking_data();
    void ranking();
    void paceIsTheMonthCardRule();
    void monthInputIsTheMonthCards();
    void labels();
};

void TestStoreGoalRanking::ranking_data()
{
    QTest::addColumn<QStringList>("storeIds"); // empty: no store directory
    QTest::addColumn<QStringList>("selected"); // empty: every store
    QTest::addColumn<QList<MonthlyStoreSale>>("sales");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("remainingDays");
    QTest::addColumn<QStringList>("expected");

    // Named for what an empty selection means: no filter.
    const QStringList all;
    // 3100 over the month: on pace sells 100 a day. 2000 after 17 days sells
    // 117,65 a day against 78,57 still needed; 1000 sells 58,82 against 150.
    QTest::newRow("behind, then on pace, then reached, then without a goal")
        << QStringList{QStringLiteral("1"),
                       QStringLiteral("2"),
                       QStringLiteral("3"),
                       QStringLiteral("4")}
        << all
        << QList<MonthlyStoreSale>{sale(1, 3500, 3100),
                                   sale(2, 500, 0),
                                   sale(3, 2000, 3100),
                                   sale(4, 1000, 3100)}
        << kNow << qint64(14)
        << QStringList{QStringLiteral("4:behind"),
                       QStringLiteral("3:on pace"),
                       QStringLiteral("1:reached"),
                       QStringLiteral("2:no goal")};
    // Sold per day against needed per day: 0,68, 0,39 and 0,88.
    QTest::newRow("the furthest behind first")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << all
        << QList<MonthlyStoreSale>{sale(1, 1400, 3100), sale(2, 1000, 3100), sale(3, 1600, 3100)}
        << kNow << qint64(14)
        << QStringList{
               QStringLiteral("2:behind"), QStringLiteral("1:behind"), QStringLiteral("3:behind")};
    // 1700 / 17 = 100 sold a day and (3100 - 1700) / 14 = 100 needed, so being behind takes
    // strictly less than the needed pace.
    QTest::newRow("exactly on pace is not behind")
        << QStringList{QStringLiteral("1")} << all << QList<MonthlyStoreSale>{sale(1, 1700, 3100)}
        << kNow << qint64(14) << QStringList{QStringLiteral("1:on pace")};
    // Store 2 is in the directory but not in the sales; it stays in the list, at the end, instead
    // of vanishing.
    QTest::newRow("a store without a monthly sale has no goal")
        << QStringList{QStringLiteral("1"), QStringLiteral("2")} << all
        << QList<MonthlyStoreSale>{sale(1, 1000, 3100)} << kNow << qint64(14)
        << QStringList{QStringLiteral("1:behind"), QStringLiteral("2:no goal")};
    // The order is that of the directory, 3, 1, 2, not that of the sales. A negative goal such as
    // -5 counts as none.
    QTest::newRow("stores without a goal keep the list's order")
        << QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")} << all
        << QList<MonthlyStoreSale>{sale(1, 10, 0), sale(2, 20, -5), sale(3, 30, 0)} << kNow
        << qint64(14)
        << QStringList{QStringLiteral("3:no goal"),
                       QStringLiteral("1:no goal"),
                       QStringLiteral("2:no goal")};
    // The selection filters but does not order: 3 is selected first, yet 1 leads because it is
    // behind.
    QTest::newRow("only the selected stores")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}
        << QStringList{QStringLiteral("3"), QStringLiteral("1")}
        << QList<MonthlyStoreSale>{sale(1, 1000, 3100), sale(2, 1000, 3100), sale(3, 2000, 3100)}
        << kNow << qint64(14)
        << QStringList{QStringLiteral("1:behind"), QStringLiteral("3:on pace")};
    // The standings are then built from the sales entries and ranked as usual: 5 is behind and
    // moves ahead of 7, which came first.
    QTest::newRow("without a store list, the monthly sales as they come")
        << QStringList{} << all << QList<MonthlyStoreSale>{sale(7, 100, 0), sale(5, 1000, 3100)}
        << kNow << qint64(14)
        << QStringList{QStringLiteral("5:behind"), QStringLiteral("7:no goal")};
    // At 9:00 on the 1st no day is complete, so there is no daily figure to compare. The share
    // reached decides instead, lowest first: 50 / 3100 is 1.6 %, 100 / 3100 is 3.2 %.
    QTest::newRow("before a day has elapsed: by share reached, nobody behind yet")
        << QStringList{QStringLiteral("1"), QStringLiteral("2")} << all
        << QList<MonthlyStoreSale>{sale(1, 100, 3100), sale(2, 50, 3100)}
        << QDateTime(QDate(2026, 3, 1), QTime(9, 0)) << qint64(31)
        << QStringList{QStringLiteral("2:on pace"), QStringLiteral("1:on pace")};
    // The second entry, 3200 of 3100, reaches the goal; keeping the first, 100 of 3100, would show
    // the store as behind.
    QTest::newRow("a later entry of a store replaces an earlier one")
        << QStringList{QStringLiteral("1")} << all
        << QList<MonthlyStoreSale>{sale(1, 100, 3100), sale(1, 3200, 3100)} << kNow << qint64(14)
        << QStringList{QStringLiteral("1:reached")};
    // The directory alone ranks nobody. One sale is enough to bring in the other stores too, as
    // the row about a store without a monthly sale shows.
    QTest::newRow("no monthly sales: nothing to rank")
        << QStringList{QStringLiteral("1"), QStringLiteral("2")} << all << QList<MonthlyStoreSale>{}
        << kNow << qint64(14) << QStringList{};
}

void TestStoreGoalRanking::ranking()
{
    QFETCH(QStringList, storeIds);
    QFETCH(QStringList, selected);
    QFETCH(QList<MonthlyStoreSale>, sales);
    QFETCH(QDateTime, now);
    QFETCH(qint64, remainingDays);
    QFETCH(QStringList, expected);
    QCOMPARE(shown(storeGoalRanking(stores(storeIds), selected, sales, march(now, remainingDays))),
             expected);
}

void TestStoreGoalRanking::paceIsTheMonthCardRule()
{
    // A store of the ranking and a month card with the same sales and goal must give identical
    // pacing, so the two views cannot disagree.
    const QList<StoreGoalStanding> ranking =
        storeGoalRanking(stores({QStringLiteral("4")}), {}, {sale(4, 1000, 3100)}, march());
    // Leaves the test on failure, which keeps constFirst() off an empty list.
    QCOMPARE(ranking.size(), 1);
    const StoreGoalStanding &standing = ranking.constFirst();

    // Built by hand as the card would be: the same month and moment, with the store's 1000 and
    // 3100 filled in.
    MonthPacingInput card = march();
    card.salesSoFar = 1000;
    card.goal = 3100;
    QCOMPARE(standing.pacing, monthPacing(card));
    QCOMPARE(standing.pacing.requiredPerDay, std::optional(150.0)); // 2100 over 14 days
    // Optionals are compared exactly, without the tolerance QCOMPARE gives plain doubles, so
    // reordering the arithmetic of the rule could fail here by a last digit. 1000 over the 17
    // complete days is about 58.82.
    QCOMPARE(standing.currentPerDay, std::optional(1000.0 / 17));
    QCOMPARE(standing.monthToDate, 1000.0);
    QCOMPARE(standing.goal, std::optional(3100.0));
    QCOMPARE(standing.shareReached, std::optional(1000.0 / 3100 * 100));

    // The group's trend does not stand for a store's month.
    MonthPacingInput withTrend = march();
    // A trend in the input would otherwise become the projection of the store. The expected value
    // is the card without a trend, so the ranking has to drop it.
    withTrend.trend = 99999.0;
    QCOMPARE(storeGoalRanking(stores({QStringLiteral("4")}), {}, {sale(4, 1000, 3100)}, withTrend)
                 .constFirst()
                 .pacing,
             monthPacing(card));
}

void TestStoreGoalRanking::monthInputIsTheMonthCards()
{
    // Sales, goal and remaining days come from resumo.monthSales and the trend from
    // vendas.comparative. The 1 under metrics is a different figure, there to show that it is not
    // taken as the month's sales.
    const DashboardData data = DashboardData::fromJson(test::parseObject(R"({
      "metrics": {"sales": 1},
      "resumo": {"monthSales": {"salesTotal": 5000, "goal": 9000, "remainingDays": 14}},
      "vendas": {"comparative": {"monthlyTrend": 8500, "monthlyStoreSales": []}}})"));
    // The day and the moment are passed in by the caller and must arrive unchanged.
    const MonthPacingInput input = summaryMonthPacingInput(data, QDate(2026, 3, 18), kNow);
    QCOMPARE(input.monthDay, QDate(2026, 3, 18));
    QCOMPARE(input.now, kNow);
    QCOMPARE(input.salesSoFar, 5000.0);
    QCOMPARE(input.goal, 9000.0);
    QCOMPARE(input.remainingDays, std::optional<qint64>(14));
    QCOMPARE(input.trend, std::optional(8500.0));

    const MonthPacingInput withoutComparison = summaryMonthPacingInput(
        DashboardData::fromJson(test::parseObject(R"({"metrics": {"sales": 1}})")),
        QDate(2026, 3, 18),
        kNow);
    // Without a comparative block the trend is empty, not 0; monthPacing treats a trend of 0 as
    // nothing to project, but without one it projects from the daily average.
    QCOMPARE(withoutComparison.trend, std::optional<double>());
}

void TestStoreGoalRanking::labels()
{
    // With a directory, code and name come from the store, so "Filial 4" wins over the "Loja 4" of
    // the sale. A goal of 0 still gives a standing, so there is a first entry to read.
    QCOMPARE(storeGoalRanking(stores({QStringLiteral("4")}), {}, {sale(4, 1, 0)}, march())
                 .constFirst()
                 .label,
             QStringLiteral("04 - Filial 4"));
    // Without a directory the id 4 is padded to "04" and the name comes from the sale, which keeps
    // the label in the same form.
    QCOMPARE(storeGoalRanking({}, {}, {sale(4, 1, 0)}, march()).constFirst().label,
             QStringLiteral("04 - Loja 4"));
}

QTEST_APPLESS_MAIN(TestStoreGoalRanking)
#include "tst_store_goal_ranking.moc"
