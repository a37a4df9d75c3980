/*
 * Runs monthPacing over a table of month situations and compares the figures it returns. Each row
 * of rule_data holds the six inputs followed by the six expected results, and QtTest calls rule
 * once per row, which fetches the columns by name. A missing figure is an empty optional and must
 * come back empty, not as 0. The current moment is one of the inputs, so the rows give the same
 * result on whatever day they run.
 */
#include "features/dashboard/domain/month_pacing.h"

#include <QTest>

#include <cmath>

using namespace orvex;

namespace {

// Pins a moment: the test never reads the clock.
QDateTime at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Two missing figures match, a missing one never matches a present one, and two present ones may
// differ by less than half a cent.
bool sameFigure(const std::optional<double> &actual, const std::optional<double> &expected)
{
    // Has to come first: past this point both are present or both are empty, so testing actual
    // alone is enough before reading the two values.
    if (actual.has_value() != expected.has_value())
        return false;
    return !actual || std::abs(*actual - *expected) < 0.005;
}

// Text for a failure message; four decimals keep a difference just over the 0.005 tolerance
// visible.
QString shown(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 4) : QStringLiteral("none");
}

} // namespace

class TestMonthPacing : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

void TestMonthPacing::rule_data()
{
    // The values of a row are streamed in the order of these columns and with exactly these types,
    // hence the explicit qint64 and std::optional in the rows.
    QTest::addColumn<QDate>("monthDay");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("goal");
    QTest::addColumn<std::optional<qint64>>("remainingDays");
    QTest::addColumn<std::optional<double>>("trend");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<std::optional<double>>("required");
    QTest::addColumn<std::optional<double>>("projection");
    QTest::addColumn<std::optional<double>>("share");

    const std::optional<double> none;
    // Left empty, the count of days left has to come from now and the month itself.
    const std::optional<qint64> byTheClock;
    // January 2027 and March 2025 have 31 days, February 2024 has 29.
    QTest::newRow("the answer's trend is the projection")
        << QDate(2027, 1, 3) << at(2027, 1, 3, 15) << 1521531.49 << 26962000.0
        << std::optional<qint64>(29) << std::optional(17737191.57) << 2 << qint64(29)
        << std::optional((26962000.0 - 1521531.49) / 29) << std::optional(17737191.57)
        << std::optional(17737191.57 / 26962000.0 * 100);
    // The required pace still works, 62000 / 31 = 2000, while both projection figures stay empty
    // instead of showing 0.
    QTest::newRow("a trend of 0 projects nothing")
        << QDate(2025, 3, 1) << at(2025, 3, 1, 0, 30) << 0.0 << 62000.0 << std::optional<qint64>(31)
        << std::optional(0.0) << 0 << qint64(31) << std::optional(2000.0) << none << none;
    // Nine full days sold 180000, so 20000 a day; times 31 days that projects 620000, or 103.33 %
    // of the goal.
    QTest::newRow("without a trend today is not elapsed before closing")
        << QDate(2025, 3, 10) << at(2025, 3, 10, 15) << 180000.0 << 600000.0
        << std::optional<qint64>(22) << none << 9 << qint64(22) << std::optional(420000.0 / 22)
        << std::optional(620000.0) << std::optional(620000.0 / 6000);
    // Same day at 22:00: ten days count, 186000 / 10 * 31 = 576600, which is 96.1 % of 600000.
    QTest::newRow("from closing time today is elapsed")
        << QDate(2025, 3, 10) << at(2025, 3, 10, 22) << 186000.0 << 600000.0
        << std::optional<qint64>(21) << none << 10 << qint64(21) << std::optional(414000.0 / 21)
        << std::optional(576600.0) << std::optional(96.1);
    // One minute before the 22:00 of the row above, today still counts as left and not as elapsed.
    // With 0 elapsed days there is no daily average to project from.
    QTest::newRow("first day before closing: nothing elapsed, nothing projected")
        << QDate(2025, 3, 1) << at(2025, 3, 1, 21, 59) << 1000.0 << 62000.0 << byTheClock << none
        << 0 << qint64(31) << std::optional(61000.0 / 31) << none << none;
    // 60000 over 30 days is 2000 a day, so 62000 for 31 days; the 2000 still missing falls on the
    // one day left.
    QTest::newRow("remaining days by the clock, today included")
        << QDate(2025, 3, 31) << at(2025, 3, 31, 9) << 60000.0 << 62000.0 << byTheClock << none
        << 30 << qint64(1) << std::optional(2000.0) << std::optional(62000.0)
        << std::optional(100.0);
    // With 0 days left the required pace is empty rather than a division by zero, and the
    // projection is what was sold.
    QTest::newRow("last day after closing: no day left")
        << QDate(2025, 3, 31) << at(2025, 3, 31, 23) << 60000.0 << 62000.0 << byTheClock << none
        << 31 << qint64(0) << none << std::optional(60000.0) << std::optional(60000.0 / 620);
    QTest::newRow("29 February counts in its month")
        << QDate(2024, 2, 29) << at(2024, 2, 29, 12) << 56000.0 << 58000.0 << byTheClock << none
        << 28 << qint64(1) << std::optional(2000.0) << std::optional(58000.0)
        << std::optional(100.0);
    // Elapsed stops at the 28 days of February although now is in March, so the projection equals
    // the sales.
    QTest::newRow("a month that is over counts all its days")
        << QDate(2025, 2, 28) << at(2025, 3, 10, 15) << 50000.0 << 62000.0
        << std::optional<qint64>(0) << none << 28 << qint64(0) << none << std::optional(50000.0)
        << std::optional(50000.0 / 620);
    // All 30 days of April are left, so the pace is 60000 / 30 = 2000.
    QTest::newRow("a month not begun has nothing to project")
        << QDate(2025, 4, 30) << at(2025, 3, 10, 15) << 0.0 << 60000.0 << byTheClock << none << 0
        << qint64(30) << std::optional(2000.0) << none << none;
    // 70000 is past the goal of 62000, so nothing is required per day. The given trend still
    // passes through: 108500 / 62000 = 175 %.
    QTest::newRow("goal reached: no pace")
        << QDate(2025, 3, 20) << at(2025, 3, 20, 15) << 70000.0 << 62000.0
        << std::optional<qint64>(12) << std::optional(108500.0) << 19 << qint64(12) << none
        << std::optional(108500.0) << std::optional(175.0);
    // A goal of 0 means no goal. The projection does not need one: 10000 / 10 * 31 = 31000.
    QTest::newRow("no goal: no pace and no share")
        << QDate(2025, 3, 11) << at(2025, 3, 11, 15) << 10000.0 << 0.0 << std::optional<qint64>(21)
        << none << 10 << qint64(21) << none << std::optional(31000.0) << none;
}

void TestMonthPacing::rule()
{
    QFETCH(QDate, monthDay);
    QFETCH(QDateTime, now);
    QFETCH(double, sales);
    QFETCH(double, goal);
    QFETCH(std::optional<qint64>, remainingDays);
    QFETCH(std::optional<double>, trend);
    QFETCH(int, elapsed);
    QFETCH(qint64, remaining);
    QFETCH(std::optional<double>, required);
    QFETCH(std::optional<double>, projection);
    QFETCH(std::optional<double>, share);

    // Filled by position: sales and goal are both doubles, so swapping them would still compile.
    const MonthPacing pacing = monthPacing({monthDay, now, sales, goal, remainingDays, trend});
    QCOMPARE(pacing.monthDays, monthDay.daysInMonth());
    QCOMPARE(pacing.elapsedDays, elapsed);
    QCOMPARE(pacing.remainingDays, remaining);
    // QCOMPARE would compare the optionals exactly; sameFigure allows for rounding and the message
    // shows the figure obtained.
    QVERIFY2(sameFigure(pacing.requiredPerDay, required), qPrintable(shown(pacing.requiredPerDay)));
    QVERIFY2(sameFigure(pacing.projection, projection), qPrintable(shown(pacing.projection)));
    QVERIFY2(sameFigure(pacing.projectionPercent, share),
             qPrintable(shown(pacing.projectionPercent)));
}

QTEST_APPLESS_MAIN(TestMonthPacing)
#include "tst_month_pacing.moc"
