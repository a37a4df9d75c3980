/*
 * Checks the Brazilian number, currency and percent texts, and the helper that groups digits, each
 * with its own table. The rows pin down rounding, the sign of tiny values and what becomes of NaN
 * and infinity.
 */
#include "core/formatters/number_formatters.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace orvex;

class TestNumberFormatters : public QObject
{
    Q_OBJECT
private slots:
    void number_data();
    void number();
    void currency_data();
    void currency();
    void percent_data();
    void percent();
    void groupThousands_data();
    void groupThousands();
};

void TestNumberFormatters::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals"); // -1: not given
    QTest::addColumn<QString>("text");

    QTest::newRow("millions") << 1234567.0 << -1 << "1.234.567";
    // Without a count the value decides: a whole number gets no decimals, one with a fraction gets
    // two.
    QTest::newRow("fraction gets two places") << 1234.5 << -1 << "1.234,50";
    QTest::newRow("rounds half up at zero places") << 1234.5 << 0 << "1.235";
    QTest::newRow("2.5 rounds away from zero") << 2.5 << 0 << "3";
    QTest::newRow("-2.5 rounds away from zero") << -2.5 << 0 << "-3";
    // The nearest double to 2.675 is about 2.6749999999999998, so rounding the stored value gives
    // 2,67. By contrast 0.125 is exact in binary, a true half, and goes up to 0,13.
    QTest::newRow("2.675 is stored below the half") << 2.675 << 2 << "2,67";
    QTest::newRow("1.005 is stored below the half") << 1.005 << 2 << "1,00";
    QTest::newRow("0.125 is an exact half") << 0.125 << 2 << "0,13";
    // Rounding has to come before grouping: 999.999 first becomes 1000.00, and only then is there
    // a fourth digit to set apart.
    QTest::newRow("carry into a new group") << 999.999 << 2 << "1.000,00";
    QTest::newRow("zero") << 0.0 << -1 << "0";
    QTest::newRow("negative rounding to zero keeps sign") << -0.001 << 2 << "-0,00";
    QTest::newRow("integral decimal as integer") << 12.0 << -1 << "12";
    QTest::newRow("NaN") << std::nan("") << -1 << "0";
    // Infinity is written as zero but keeps its sign.
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 2 << "-0,00";
    QTest::newRow("large") << 98765432101.0 << 2 << "98.765.432.101,00";
}

void TestNumberFormatters::number()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // The table cannot hold an optional, so a negative count stands for leaving it out.
    QCOMPARE(
        formatBrazilianNumber(value, decimals < 0 ? std::nullopt : std::optional<int>(decimals)),
        text);
}

void TestNumberFormatters::currency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("negative") << -1234.56 << "-R$ 1.234,56";
    QTest::newRow("zero") << 0.0 << "R$ 0,00";
    QTest::newRow("negative tiny keeps sign") << -0.001 << "-R$ 0,00";
    QTest::newRow("NaN") << std::nan("") << "R$ 0,00";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-R$ 0,00";
    QTest::newRow("millions") << 1500000.0 << "R$ 1.500.000,00";
    // 9.995 is stored just below the half, so it rounds down and nothing carries.
    QTest::newRow("rounding carries") << 9.995 << "R$ 9,99";
}

void TestNumberFormatters::currency()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatBrazilianCurrency(value), text);
}

void TestNumberFormatters::percent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // The value is already in percent points and is not multiplied by 100.
    QTest::newRow("one place") << 12.345 << 1 << "12,3%";
    QTest::newRow("negative whole") << -5.0 << 0 << "-5%";
    QTest::newRow("thousands") << 1234.5 << 1 << "1.234,5%";
}

void TestNumberFormatters::percent()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(formatBrazilianPercent(value, decimals), text);
}

void TestNumberFormatters::groupThousands_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("seven") << "1234567"
                           << "1.234.567";
    // Groups are counted from the right, and a full first group gets no dot in front of it.
    QTest::newRow("three") << "123"
                           << "123";
    QTest::newRow("four") << "1234"
                          << "1.234";
    QTest::newRow("six") << "123456"
                         << "123.456";
    QTest::newRow("empty") << ""
                           << "";
}

void TestNumberFormatters::groupThousands()
{
    QFETCH(QString, digits);
    QFETCH(QString, grouped);
    QCOMPARE(detail::groupThousands(digits), grouped);
}

QTEST_GUILESS_MAIN(TestNumberFormatters)
#include "tst_number_formatters.moc"
