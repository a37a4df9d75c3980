/*
 * Pins the date arithmetic of DashboardPeriod against a ManualClock, so no result depends on the
 * real date. Periods include both their first and last day, which is why seven days ending on the
 * 15th begin on the 9th. The whole run uses one fixed time zone, set before the first test,
 * because the daylight-saving cases hold only there. Rows from a _data slot feed the test slot of
 * the same name.
 */
#include "features/dashboard/domain/dashboard_period.h"

#include <QTest>

#include <cstdlib>
#include <ctime>

using namespace orvex;

namespace {

// The default time is mid-afternoon, so a test that names only a date stays well away from
// midnight. A test that needs a day boundary passes its own time or advances the clock.
ManualClock clockAt(const QDate &date, const QTime &time = QTime(15, 30))
{
    return ManualClock(QDateTime(date, time));
}

} // namespace

class TestDashboardPeriod : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lastDays_data();
    void lastDays();
    void lastDaysAcrossDaylightSaving();
    void month_data();
    void month();
    void matchesRange();
};

void TestDashboardPeriod::initTestCase()
{
    // A zone whose daylight saving started at local midnight (until 2019).
    qputenv("TZ", "America/Sao_Paulo");
    // Makes the C library read TZ again; without this, local-time conversions could go on using a
    // zone loaded earlier.
    tzset();
}

void TestDashboardPeriod::lastDays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDate>("start");

    QTest::newRow("one day is today") << QDate(2025, 3, 15) << 1 << QDate(2025, 3, 15);
    QTest::newRow("seven days") << QDate(2025, 3, 15) << 7 << QDate(2025, 3, 9);
    // 15 days of March plus 14 to 28 February make 30. In the leap year 29 February supplies one
    // of them, so the start moves to the 15th.
    QTest::newRow("thirty days, non-leap year") << QDate(2025, 3, 15) << 30 << QDate(2025, 2, 14);
    QTest::newRow("thirty days, leap year") << QDate(2024, 3, 15) << 30 << QDate(2024, 2, 15);
    QTest::newRow("across the year") << QDate(2025, 1, 3) << 7 << QDate(2024, 12, 28);
    // A count of 0 still gives today alone, not an empty or reversed range.
    QTest::newRow("zero counts as one") << QDate(2025, 3, 15) << 0 << QDate(2025, 3, 15);
}

void TestDashboardPeriod::lastDays()
{
    QFETCH(QDate, today);
    QFETCH(int, days);
    QFETCH(QDate, start);
    const ManualClock clock = clockAt(today);
    QCOMPARE(DashboardPeriod::lastDays(days, clock), (DashboardPeriod{start, today}));
    QCOMPARE(DashboardPeriod::lastDays(1, clock), DashboardPeriod::today(clock));
}

void TestDashboardPeriod::lastDaysAcrossDaylightSaving()
{
    // Clocks jumped from 00:00 to 01:00 on 4 November 2018 in Sao Paulo:
    // stepping back 6 x 24 hours from midnight would land on 30 October.
    const ManualClock clock = clockAt(QDate(2018, 11, 6), QTime(0, 10));
    // Counted in calendar days, 6 November minus 6 is 31 October. At ten past midnight even one
    // lost hour would change the date.
    const DashboardPeriod week = DashboardPeriod::lastDays(7, clock);
    QCOMPARE(week.start, QDate(2018, 10, 31));
    // daysTo gives the gap between the dates, so 1 is added to count both ends: 6 + 1 = 7.
    QCOMPARE(week.start.daysTo(week.end) + 1, 7);
    // And when they went back an hour on 17 February 2019.
    const DashboardPeriod back = DashboardPeriod::lastDays(7, clockAt(QDate(2019, 2, 20)));
    QCOMPARE(back.start, QDate(2019, 2, 14));
}

void TestDashboardPeriod::month_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    QTest::newRow("leap February") << QDate(2024, 2, 17) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("February") << QDate(2025, 2, 28) << QDate(2025, 2, 1) << QDate(2025, 2, 28);
    QTest::newRow("January") << QDate(2025, 1, 1) << QDate(2025, 1, 1) << QDate(2025, 1, 31);
    QTest::newRow("December") << QDate(2025, 12, 31) << QDate(2025, 12, 1) << QDate(2025, 12, 31);
}

void TestDashboardPeriod::month()
{
    QFETCH(QDate, date);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QCOMPARE(DashboardPeriod::month(date), (DashboardPeriod{start, end}));
}

void TestDashboardPeriod::matchesRange()
{
    ManualClock clock = clockAt(QDate(2025, 3, 15));
    QVERIFY(DashboardPeriod::_matchesRange(7, QDate(2025, 3, 9), QDate(2025, 3, 15), clock));
    // Seven days ending yesterday are not "the last seven days".
    QVERIFY(!DashboardPeriod::_matchesRange(7, QDate(2025, 3, 8), QDate(2025, 3, 14), clock));
    // Times of day do not matter.
    QVERIFY(DashboardPeriod::_matchesRange(1,
                                           QDateTime(QDate(2025, 3, 15), QTime(0, 0)),
                                           QDateTime(QDate(2025, 3, 15), QTime(23, 59)),
                                           clock));
    QVERIFY(DashboardPeriod::_sameDate(QDateTime(QDate(2025, 3, 15), QTime(1, 0)),
                                       QDateTime(QDate(2025, 3, 15), QTime(22, 0))));
    // "Today" is read afresh: after midnight the old period no longer matches.
    const DashboardPeriod today = DashboardPeriod::today(clock);
    // 15:30 plus 12 hours is 03:30 on 16 March, so a one-day range must now be the 16th, while the
    // saved period still holds the 15th.
    clock.advance(12 * 3600);
    QVERIFY(!DashboardPeriod::_matchesRange(1, today.start, today.end, clock));
}

QTEST_GUILESS_MAIN(TestDashboardPeriod)
#include "tst_dashboard_period.moc"
