/*
 * Checks three date formatters against one table, where each row gives the day/month,
 * day/month/year and month/year texts expected for the same QDate.
 */
#include "core/formatters/date_formatters.h"

#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

class TestDateFormatters : public QObject
{
    Q_OBJECT
private slots:
    void dates_data();
    void dates();
};

void TestDateFormatters::dates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("dayMonth");
    QTest::addColumn<QString>("dayMonthYear");
    QTest::addColumn<QString>("monthYear");
    QTest::newRow("day and month padded")
        << QDate(2025, 3, 7) << u"07/03"_s << u"07/03/2025"_s << u"03/2025"_s;
    QTest::newRow("two-digit day and month")
        << QDate(2026, 12, 31) << u"31/12"_s << u"31/12/2026"_s << u"12/2026"_s;
    // Day and month are padded to two digits but the year is written as it is, so 999 does not
    // become 0999.
    QTest::newRow("the year is not padded")
        << QDate(999, 1, 2) << u"02/01"_s << u"02/01/999"_s << u"01/999"_s;
    QTest::newRow("leap day") << QDate(2028, 2, 29) << u"29/02"_s << u"29/02/2028"_s
                              << u"02/2028"_s;
    // An invalid date must give empty text in the three forms, not zeros.
    QTest::newRow("invalid date: nothing") << QDate() << QString() << QString() << QString();
}

void TestDateFormatters::dates()
{
    QFETCH(QDate, date);
    QFETCH(QString, dayMonth);
    QFETCH(QString, dayMonthYear);
    QFETCH(QString, monthYear);
    QCOMPARE(formatDayMonth(date), dayMonth);
    QCOMPARE(formatDayMonthYear(date), dayMonthYear);
    QCOMPARE(formatMonthYear(date), monthYear);
}

QTEST_APPLESS_MAIN(TestDateFormatters)
#include "tst_date_formatters.moc"
