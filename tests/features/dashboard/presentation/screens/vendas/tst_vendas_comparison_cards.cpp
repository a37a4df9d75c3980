/*
 * Tests the two tiles that compare the daily average with the day's goal and with the previous
 * year. Table rows set the averages, the goal and the period, and the test reads back each tile's
 * amount, variation text and positive flag. A second test resizes the shown cards to see the tiles
 * move from side by side to stacked.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/screens/vendas/vendas_comparison_cards.h"
#include "features/dashboard/presentation/screens/vendas/vendas_pair_row.h"

#include <QApplication>
#include <QTest>

using namespace orvex;

class TestVendasComparisonCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tiles_data();
    void tiles();
    void tilesStackBelow640();
};

void TestVendasComparisonCards::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestVendasComparisonCards::tiles_data()
{
    QTest::addColumn<double>("dailyAverage");
    QTest::addColumn<double>("dayGoal");
    QTest::addColumn<double>("previousYear");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("goalLine");
    QTest::addColumn<bool>("goalGreen");
    QTest::addColumn<QString>("previousValue");
    QTest::addColumn<QString>("previousLine");
    QTest::addColumn<bool>("previousGreen");

    // Against the goal, (900 - 1000) / 1000 is -10 %; against last year, (900 - 800) / 800 is
    // +12.5 %. The two tiles can therefore differ in colour.
    QTest::newRow("below the goal, above last year")
        << 900.0 << 1000.0 << 800.0 << QDate(2025, 3, 1) << QDate(2025, 3, 10)
        << QStringLiteral("-10,00% em relacao a meta diaria") << false
        << QStringLiteral("R$ 800,00")
        << QStringLiteral("+12,50% em relacao a 01/03/2024 a 10/03/2024") << true;
    // A missing reference of 0 counts as no change, and no change counts as positive, hence green.
    // The leap day also reduces the period to one date.
    QTest::newRow("no goal and no history: 0,00% and green")
        << 900.0 << 0.0 << 0.0 << QDate(2024, 2, 29) << QDate(2024, 2, 29)
        << QStringLiteral("0,00% em relacao a meta diaria") << true << QStringLiteral("R$ 0,00")
        << QStringLiteral("0,00% em relacao a 01/03/2023") << true;
}

void TestVendasComparisonCards::tiles()
{
    QFETCH(double, dailyAverage);
    QFETCH(double, dayGoal);
    QFETCH(double, previousYear);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    ComparativeSalesData data;
    data.dailyAverage = dailyAverage;
    data.dayGoal = dayGoal;
    data.previousYearDailyAverage = previousYear;
    VendasComparisonCards cards(data, start, end);

    // The goal tile shows the daily average, not the goal. The text is fixed because both rows use
    // 900; a row with another average would need its own column.
    QCOMPARE(cards.goalTile()->valueText(), QStringLiteral("R$ 900,00"));
    // QTEST takes the expected value straight from the named column of the current row, so these
    // columns need no QFETCH.
    QTEST(cards.goalTile()->variationText(), "goalLine");
    QTEST(cards.goalTile()->isPositive(), "goalGreen");
    QTEST(cards.previousYearTile()->valueText(), "previousValue");
    QTEST(cards.previousYearTile()->variationText(), "previousLine");
    QTEST(cards.previousYearTile()->isPositive(), "previousGreen");
}

void TestVendasComparisonCards::tilesStackBelow640()
{
    ComparativeSalesData data;
    VendasComparisonCards cards(data, QDate(2025, 3, 1), QDate(2025, 3, 10));
    cards.resize(1280, 300);
    cards.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cards));
    QVERIFY(cards.tiles()->isSideBySide());
    QVERIFY(cards.goalTile()->y() == cards.previousYearTile()->y());
    cards.resize(480, 400);
    // The new layout may arrive with later events, so the check is repeated while the event loop
    // runs instead of being made once.
    QTRY_VERIFY(!cards.tiles()->isSideBySide());
    QTRY_VERIFY(cards.previousYearTile()->y() > cards.goalTile()->y());
}

QTEST_MAIN(TestVendasComparisonCards)
#include "tst_vendas_comparison_cards.moc"
