/*
 * Pins the exact text of the four number formatters: currency, compact currency, percent and
 * quantity. Each has a table of values with expected strings and a slot that Qt Test calls once
 * per row. The strings use a comma for decimals, and where thousands are grouped, a dot. Rows for
 * the sign, rounding and grouping mark where the formatters differ, so a change to one should not
 * be copied blindly to the others.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_formatters.h"

#include <QTest>

#include <cmath>

using namespace orvex;

class TestFinanceiroFormatters : public QObject
{
    Q_OBJECT
private slots:
    void currency_data();
    void currency();
    void compactCurrency_data();
    void compactCurrency();
    void percent_data();
    void percent();
    void quantity_data();
    void quantity();
};

void TestFinanceiroFormatters::currency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // The minus goes before the currency symbol, followed by a space; the compact, percent and
    // quantity forms put it right against the digits.
    QTest::newRow("negative with thousands") << -1234.5 << QStringLiteral("- R$ 1.234,50");
    QTest::newRow("zero") << 0.0 << QStringLiteral("R$ 0,00");
    // -0.0 compares equal to 0 but carries a sign bit, which must not show up as a minus.
    QTest::newRow("negative zero prints as zero") << -0.0 << QStringLiteral("R$ 0,00");
    QTest::newRow("millions") << 1234567.891 << QStringLiteral("R$ 1.234.567,89");
    // Rounding to cents has to come before grouping: 999.999 becomes 1000.00, which then needs a
    // dot.
    QTest::newRow("rounds up into a new group") << 999.999 << QStringLiteral("R$ 1.000,00");
    QTest::newRow("below a thousand") << 87.1 << QStringLiteral("R$ 87,10");
    // A value that is not a number prints as zero, so the word nan never reaches the screen.
    QTest::newRow("not a number") << std::nan("") << QStringLiteral("R$ 0,00");
}

void TestFinanceiroFormatters::currency()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(financeiro::formatCurrency(value), expected);
}

void TestFinanceiroFormatters::compactCurrency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("below a thousand, no decimals") << 850.4 << QStringLiteral("850");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("thousands under ten keep a decimal") << 2500.0 << QStringLiteral("2,5 mil");
    QTest::newRow("thousands from ten on drop it") << 25000.0 << QStringLiteral("25 mil");
    QTest::newRow("a round two thousand") << 2000.0 << QStringLiteral("2,0 mil");
    // 1.25 is exact in binary, so this is a true tie: it goes up to 1,3, where rounding half to
    // even would print 1,2.
    QTest::newRow("millions round half up") << 1250000.0 << QStringLiteral("1,3 mi");
    QTest::newRow("billions") << 3.4e9 << QStringLiteral("3,4 bi");
    QTest::newRow("negative thousands") << -2500.0 << QStringLiteral("-2,5 mil");
    QTest::newRow("negative below a thousand") << -12.0 << QStringLiteral("-12");
    QTest::newRow("two hundred thousand") << 200000.0 << QStringLiteral("200 mil");
}

void TestFinanceiroFormatters::compactCurrency()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(financeiro::formatCompactCurrency(value), expected);
}

void TestFinanceiroFormatters::percent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // The value is already a percentage and is not multiplied by 100.
    QTest::newRow("two decimals") << 12.5 << QStringLiteral("12,50%");
    QTest::newRow("above a hundred") << 135.0 << QStringLiteral("135,00%");
    QTest::newRow("negative") << -8.0 << QStringLiteral("-8,00%");
    QTest::newRow("no grouping") << 1234.567 << QStringLiteral("1234,57%");
}

void TestFinanceiroFormatters::percent()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(financeiro::formatPercent(value), expected);
}

void TestFinanceiroFormatters::quantity_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Decimals depend on the value: none for a whole number, otherwise two, even when the second
    // is zero, as in 2,50.
    QTest::newRow("whole") << 3.0 << QStringLiteral("3");
    QTest::newRow("fraction gets two decimals") << 2.5 << QStringLiteral("2,50");
    QTest::newRow("weighed goods") << 12.345 << QStringLiteral("12,35");
    QTest::newRow("no grouping") << 12345.0 << QStringLiteral("12345");
    QTest::newRow("negative fraction") << -1.5 << QStringLiteral("-1,50");
}

void TestFinanceiroFormatters::quantity()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(financeiro::formatQuantity(value), expected);
}

QTEST_APPLESS_MAIN(TestFinanceiroFormatters)
#include "tst_financeiro_formatters.moc"
