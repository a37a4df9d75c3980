/*
 * Pins down how typed prices become numbers and how numbers become field text and whole cents. The
 * parse rows separate the two meanings of a dot, thousands group or decimal point, and list texts
 * that must give no value at all. The field text check also feeds its output back into the parser,
 * so both directions have to agree.
 */
#include "features/dashboard/presentation/screens/operacional/money_input.h"

#include <QTest>

using namespace orvex;

class TestMoneyInput : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void fieldText_data();
    void fieldText();
    void cents_data();
    void cents();
};

void TestMoneyInput::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    QTest::newRow("thousands dot and decimal comma")
        << QStringLiteral("1.234,50") << true << 1234.5;
    QTest::newRow("pre-filled form") << QStringLiteral("1234,50") << true << 1234.5;
    QTest::newRow("currency sign and blanks") << QStringLiteral("  R$ 1.234,50 ") << true << 1234.5;
    QTest::newRow("sign without blank") << QStringLiteral("R$12,90") << true << 12.9;
    QTest::newRow("dot as decimal point is not a hundredfold price")
        << QStringLiteral("12.90") << true << 12.9;
    QTest::newRow("comma decimal") << QStringLiteral("12,90") << true << 12.9;
    QTest::newRow("one decimal digit") << QStringLiteral("12,9") << true << 12.9;
    QTest::newRow("whole") << QStringLiteral("15") << true << 15.0;
    // Three digits after the dot make it a group, so "1.234" is 1234, while two digits, as in
    // "12.90", make it a decimal point.
    QTest::newRow("dot with three digits groups thousands")
        << QStringLiteral("1.234") << true << 1234.0;
    QTest::newRow("two thousands groups") << QStringLiteral("1.234.567,8") << true << 1234567.8;
    // The dots are judged separately: the first is followed by three digits and groups, the last
    // by one digit and is the decimal point.
    QTest::newRow("group then decimal dot") << QStringLiteral("1.234.5") << true << 1234.5;
    QTest::newRow("leading zero keeps the dot decimal") << QStringLiteral("0.125") << true << 0.125;
    QTest::newRow("zero parses (refused later)") << QStringLiteral("0") << true << 0.0;
    QTest::newRow("negative parses (refused later)") << QStringLiteral("-5") << true << -5.0;
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
    // Refused because "2" is no three-digit group, so the first dot can't be a thousands
    // separator.
    QTest::newRow("two decimal points") << QStringLiteral("1.2.3") << false << 0.0;
    QTest::newRow("two commas") << QStringLiteral("1,2,3") << false << 0.0;
    QTest::newRow("dot after the decimal comma") << QStringLiteral("12,500.000") << false << 0.0;
    QTest::newRow("trailing letters") << QStringLiteral("12a") << false << 0.0;
    QTest::newRow("sign in the middle") << QStringLiteral("1-2") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("only the currency sign") << QStringLiteral("R$ ") << false << 0.0;
    QTest::newRow("only a comma") << QStringLiteral(",") << false << 0.0;
}

void TestMoneyInput::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    const std::optional<double> parsed = operacional::parseMoney(text);
    QCOMPARE(parsed.has_value(), valid);
    // The expected value of a refused row is only a filler; dereferencing the empty optional would
    // be undefined behaviour.
    if (valid)
        QCOMPARE(*parsed, expected);
}

void TestMoneyInput::fieldText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ten") << 10.0 << QStringLiteral("10,00");
    QTest::newRow("no thousands separator") << 1234.5 << QStringLiteral("1234,50");
    QTest::newRow("rounded to cents") << 2.999 << QStringLiteral("3,00");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0,00");
}

void TestMoneyInput::fieldText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(operacional::moneyFieldText(value), expected);
    // The text must parse back to the rounded value: 2.999 shows as "3,00" and reads as
    // round(299.9) / 100 = 3.
    QCOMPARE(operacional::parseMoney(expected), std::round(value * 100) / 100);
}

void TestMoneyInput::cents_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("cents");
    QTest::newRow("whole cents stay") << 4.49 << 4.49;
    QTest::newRow("below half a cent rounds down") << 4.494 << 4.49;
    QTest::newRow("a typed half cent rounds up though stored below it") << 12.345 << 12.35;
    // The double nearest to 1.005 lies slightly below it, and times 100 it gives
    // 100.49999999999999, which a plain round would turn into 1.00.
    QTest::newRow("the same for 1,005") << 1.005 << 1.01;
    // Limits any tolerance used for the case above: 1.00499 is a real value under the half cent
    // and must not be lifted to 1.01.
    QTest::newRow("just under half a cent") << 1.00499 << 1.0;
    QTest::newRow("large amounts") << 4490.004 << 4490.0;
    QTest::newRow("under half a cent is nothing") << 0.004 << 0.0;
}

void TestMoneyInput::cents()
{
    QFETCH(double, typed);
    QFETCH(double, cents);
    QCOMPARE(operacional::roundedToCents(typed), cents);
}

QTEST_APPLESS_MAIN(TestMoneyInput)
#include "tst_money_input.moc"
