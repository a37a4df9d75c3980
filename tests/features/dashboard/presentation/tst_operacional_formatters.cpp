/*
 * Pins the exact text that operacional::formatCurrency, formatPercent and formatShortDate give for
 * Brazilian output. Each _data slot fills a table of inputs and expected strings, and Qt Test runs
 * the slot of the same name once for each row. The comparison is on the whole string, so blanks,
 * signs and separators count too.
 */
#include "features/dashboard/presentation/operacional_formatters.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace orvex;

class TestOperacionalFormatters : public QObject
{
    Q_OBJECT
private slots:
    void currency_data();
    void currency();
    void percent_data();
    void percent();
    void shortDate_data();
    void shortDate();
};

void TestOperacionalFormatters::currency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thousands with one decimal") << 1234.5 << QStringLiteral(" R$ 1.234,50");
    QTest::newRow("zero") << 0.0 << QStringLiteral(" R$ 0,00");
    QTest::newRow("negative whole") << -3.0 << QStringLiteral("- R$ 3,00");
    // The sign is taken from the value before rounding: -0.001 rounds to 0,00 and still shows the
    // minus.
    QTest::newRow("negative rounding to zero keeps its sign")
        << -0.001 << QStringLiteral("- R$ 0,00");
    QTest::newRow("millions") << 1234567.891 << QStringLiteral(" R$ 1.234.567,89");
    // Grouping follows rounding: 999.999 becomes 1000.00 first, and then needs the dot.
    QTest::newRow("rounds up into a new group") << 999.999 << QStringLiteral(" R$ 1.000,00");
    // The nearest double to 2.675 is slightly smaller, about 2.67499999999999982, so the result is
    // 2,67 and not 2,68.
    QTest::newRow("half cent stored below the half") << 2.675 << QStringLiteral(" R$ 2,67");
    QTest::newRow("not a number") << std::nan("") << QStringLiteral(" R$ 0,00");
}

void TestOperacionalFormatters::currency()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(operacional::formatCurrency(value), expected);
}

void TestOperacionalFormatters::percent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rounded to one decimal") << 12.345 << QStringLiteral("12,3%");
    QTest::newRow("negative whole") << -5.0 << QStringLiteral("-5,0%");
    QTest::newRow("whole") << 40.0 << QStringLiteral("40,0%");
    // 0.25 is exact in binary, so this is a true tie; rounding half to even would give 0,2%.
    QTest::newRow("half away from zero") << 0.25 << QStringLiteral("0,3%");
    QTest::newRow("no thousands grouping") << 1234.56 << QStringLiteral("1234,6%");
    QTest::newRow("hundred") << 100.0 << QStringLiteral("100,0%");
}

void TestOperacionalFormatters::percent()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(operacional::formatPercent(value), expected);
}

void TestOperacionalFormatters::shortDate_data()
{
    QTest::addColumn<std::optional<QDateTime>>("date");
    QTest::addColumn<QString>("expected");
    // The cell is a typed empty optional because its type has to match the column's; a bare
    // std::nullopt would not.
    QTest::newRow("no date") << std::optional<QDateTime>() << QStringLiteral("-");
    QTest::newRow("padded day and month")
        << std::optional<QDateTime>(QDateTime(QDate(2025, 3, 7), QTime(15, 30)))
        << QStringLiteral("07/03/2025");
    QTest::newRow("two-digit day and month")
        << std::optional<QDateTime>(QDateTime(QDate(2024, 12, 31), QTime(0, 0)))
        << QStringLiteral("31/12/2024");
}

void TestOperacionalFormatters::shortDate()
{
    QFETCH(std::optional<QDateTime>, date);
    QFETCH(QString, expected);
    QCOMPARE(operacional::formatShortDate(date), expected);
}

QTEST_APPLESS_MAIN(TestOperacionalFormatters)
#include "tst_operacional_formatters.moc"
