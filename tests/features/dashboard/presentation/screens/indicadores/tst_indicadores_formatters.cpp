/*
 * Pins the text forms of the indicator tables: currency with grouping and two decimals, plain
 * numbers with three decimals and no grouping, and dates cut to day, month or year. Each test
 * feeds one formatter from its own table of rows and compares the whole string, so separators,
 * signs and padding all count.
 */
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"

#include <QTest>

using namespace orvex;

class TestIndicadoresFormatters : public QObject
{
    Q_OBJECT
private slots:
    void currency_data();
    void currency();
    void number_data();
    void number();
    void period_data();
    void period();
};

void TestIndicadoresFormatters::currency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("millions") << 1234567.891 << QStringLiteral("R$ 1.234.567,89");
    QTest::newRow("zero") << 0.0 << QStringLiteral("R$ 0,00");
    QTest::newRow("whole value gets zero decimals") << 35.0 << QStringLiteral("R$ 35,00");
    // The minus sits between the symbol and the digits, unlike the "- R$ 800,00" form used by the
    // profitability panel. The two formats are not interchangeable.
    QTest::newRow("minus sign after the symbol") << -1234.5 << QStringLiteral("R$ -1.234,50");
    // Rounding has to come before grouping: the value becomes 1000.00 and only then needs the
    // thousands dot.
    QTest::newRow("rounds up into a new group") << 999.995 << QStringLiteral("R$ 1.000,00");
}

void TestIndicadoresFormatters::currency()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatIndicadorCurrency(value), expected);
}

void TestIndicadoresFormatters::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three decimals") << 2.5 << QStringLiteral("2,500");
    QTest::newRow("rounded") << 1.23456 << QStringLiteral("1,235");
    // The number format leaves out the thousands dot that currency uses, so 1234 must not become
    // "1.234,000".
    QTest::newRow("no grouping") << 1234.0 << QStringLiteral("1234,000");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0,000");
}

void TestIndicadoresFormatters::number()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatIndicadorNumber(value), expected);
}

void TestIndicadoresFormatters::period_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<IndicadoresAggregation>("aggregation");
    QTest::addColumn<QString>("expected");
    const QDate march5(2025, 3, 5);
    QTest::newRow("by day") << march5 << IndicadoresAggregation::day << "05/03/2025";
    // The same date is used for all three aggregations, so only the chosen unit explains the
    // different texts.
    QTest::newRow("by month") << march5 << IndicadoresAggregation::month << "03/2025";
    QTest::newRow("by year") << march5 << IndicadoresAggregation::year << "2025";
    QTest::newRow("two-digit day and month need no padding")
        << QDate(2024, 12, 31) << IndicadoresAggregation::day << "31/12/2024";
    // The year is not padded to four digits, so 999 must not come out as "0999".
    QTest::newRow("year below 1000 is written as it is")
        << QDate(999, 1, 1) << IndicadoresAggregation::year << "999";
}

void TestIndicadoresFormatters::period()
{
    QFETCH(QDate, date);
    QFETCH(IndicadoresAggregation, aggregation);
    QFETCH(QString, expected);
    QCOMPARE(formatIndicadorPeriod(date, aggregation), expected);
}

QTEST_APPLESS_MAIN(TestIndicadoresFormatters)
#include "tst_indicadores_formatters.moc"
