/*
 * Pins down the text that the sales screens use for amounts, percentages and dates in Brazilian
 * style, with a comma for decimals and a point between thousands. Each formatter has a table of
 * values and exact expected strings, followed by a test that compares them row by row. The tables
 * concentrate on rounding, signs and the limits where the format changes.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"

#include <QTest>

using namespace orvex;

class TestVendasFormatters : public QObject
{
    Q_OBJECT
private slots:
    void currency_data();
    void currency();
    void compactCurrency_data();
    void compactCurrency();
    void percent_data();
    void percent();
    void dates_data();
    void dates();
};

// Amounts are rounded to two decimals before grouping and sign are settled. So 999.999 becomes
// 1.000,00 with a separator, and -0.001 becomes 0,00 without a minus.
void TestVendasFormatters::currency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << QStringLiteral("R$ 0,00");
    QTest::newRow("cents") << 0.5 << QStringLiteral("R$ 0,50");
    QTest::newRow("thousands grouped") << 1234.5 << QStringLiteral("R$ 1.234,50");
    QTest::newRow("millions grouped") << 1234567.891 << QStringLiteral("R$ 1.234.567,89");
    QTest::newRow("exactly a thousand") << 1000.0 << QStringLiteral("R$ 1.000,00");
    QTest::newRow("minus before the first digit") << -1234.5 << QStringLiteral("R$ -1.234,50");
    QTest::newRow("minus under a thousand") << -999.0 << QStringLiteral("R$ -999,00");
    // 0.125 is exact in binary, so this is a true half and shows the rounding direction without
    // floating point error.
    QTest::newRow("half a cent rounds away from zero") << 0.125 << QStringLiteral("R$ 0,13");
    QTest::newRow("rounding carries into the integer") << 999.999 << QStringLiteral("R$ 1.000,00");
    QTest::newRow("a negative that rounds to zero has no sign")
        << -0.001 << QStringLiteral("R$ 0,00");
}

void TestVendasFormatters::currency()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(vendasCurrency(value), expected);
}

// From a million up the amount is in mi with one decimal, from a thousand up in mil with none, and
// below that in full. The size is judged without the sign, so -2500000 is also in millions.
void TestVendasFormatters::compactCurrency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("millions with one decimal") << 1234567.0 << QStringLiteral("R$ 1,2 mi");
    QTest::newRow("exactly a million") << 1000000.0 << QStringLiteral("R$ 1,0 mi");
    QTest::newRow("thousands rounded") << 12500.0 << QStringLiteral("R$ 13 mil");
    QTest::newRow("goal row total") << 45000.0 << QStringLiteral("R$ 45 mil");
    QTest::newRow("exactly a thousand") << 1000.0 << QStringLiteral("R$ 1 mil");
    // The unit is chosen before rounding: 999999 is under a million, so it stays in thousands,
    // where 999.999 rounds to 1000.
    QTest::newRow("thousands are not grouped") << 999999.0 << QStringLiteral("R$ 1000 mil");
    QTest::newRow("below a thousand in full") << 999.5 << QStringLiteral("R$ 999,50");
    QTest::newRow("negative millions") << -2500000.0 << QStringLiteral("R$ -2,5 mi");
    // -1.5 thousand rounds away from zero to -2, just as 12.5 becomes 13 above.
    QTest::newRow("negative thousands") << -1500.0 << QStringLiteral("R$ -2 mil");
}

void TestVendasFormatters::compactCurrency()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(vendasCompactCurrency(value), expected);
}

// The value is already a percentage and is not multiplied by 100. Unlike currency, it has no
// separator between thousands.
void TestVendasFormatters::percent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero has no sign") << 0.0 << QStringLiteral("0,00%");
    QTest::newRow("positive gets a plus") << 12.5 << QStringLiteral("+12,50%");
    QTest::newRow("negative") << -3.1 << QStringLiteral("-3,10%");
    QTest::newRow("ten percent below the goal") << -10.0 << QStringLiteral("-10,00%");
    QTest::newRow("not grouped") << 1234.567 << QStringLiteral("+1234,57%");
    // The plus depends on the rounded value: 0.001 is positive but prints as 0,00, so it gets no
    // sign.
    QTest::newRow("tiny positive rounds to zero without plus") << 0.001 << QStringLiteral("0,00%");
}

void TestVendasFormatters::percent()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(vendasPercent(value), expected);
}

// Both forms put the day before the month and pad each to two digits; the short one leaves out the
// year.
void TestVendasFormatters::dates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("fullText");
    QTest::newRow("padded day and month")
        << QDate(2025, 3, 1) << QStringLiteral("01/03") << QStringLiteral("01/03/2025");
    QTest::newRow("two-digit day and month")
        << QDate(2024, 12, 25) << QStringLiteral("25/12") << QStringLiteral("25/12/2024");
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QStringLiteral("29/02")
                              << QStringLiteral("29/02/2024");
}

void TestVendasFormatters::dates()
{
    QFETCH(QDate, date);
    QFETCH(QString, shortText);
    QFETCH(QString, fullText);
    QCOMPARE(vendasShortDate(date), shortText);
    QCOMPARE(vendasFullDate(date), fullText);
}

// The formatters return plain strings, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestVendasFormatters)
#include "tst_vendas_formatters.moc"
