/*
 * Runs each text through three number parsers side by side, because the same text can be a
 * different number, or none, to each of them. Results are compared as text, so that a refusal has
 * a place in the table as "none".
 */
#include "core/formatters/number_text.h"
#include "core/json/json_text.h"

#include <QTest>

using namespace orvex;

namespace {

QString optionalText(std::optional<double> number)
{
    // doubleText keeps a decimal on whole numbers, so 7 appears as "7.0" in the rows.
    return number ? QString::fromStdString(json::doubleText(*number)) : QStringLiteral("none");
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void numberTextRules_data();
    void numberTextRules();
};

void TestNumberText::numberTextRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimalComma");
    QTest::addColumn<QString>("thousandsDot");
    QTest::addColumn<QString>("normalized");

    // parseThousandsDot drops the dot whatever follows it, giving 125. parseNormalized keeps it as
    // a decimal point, since two digits or one do not make a thousands group.
    QTest::newRow("decimal point") << "12.5"
                                   << "12.5"
                                   << "125.0"
                                   << "12.5";
    QTest::newRow("decimal comma") << "12,5"
                                   << "12.5"
                                   << "12.5"
                                   << "12.5";
    QTest::newRow("brazilian thousands") << "1.234,56"
                                         << "none"
                                         << "1234.56"
                                         << "1234.56";
    // A single dot with three digits after it is ambiguous: parseDecimalComma reads 1.234, while
    // the other two read 1234.
    QTest::newRow("thousands dot only") << "1.234"
                                        << "1.234"
                                        << "1234.0"
                                        << "1234.0";
    // The leading zero settles that ambiguity for parseNormalized, as no thousands group starts
    // with a lone 0.
    QTest::newRow("leading zero keeps the point") << "0.125"
                                                  << "0.125"
                                                  << "125.0"
                                                  << "0.125";
    QTest::newRow("two thousands dots") << "1.234.567"
                                        << "none"
                                        << "1234567.0"
                                        << "1234567.0";
    QTest::newRow("blanks around") << "  7 "
                                   << "7.0"
                                   << "7.0"
                                   << "7.0";
    // Only parseNormalized gets past the currency mark; the stricter two refuse the text as a
    // whole.
    QTest::newRow("currency text") << "R$ 1.234,50"
                                   << "none"
                                   << "none"
                                   << "1234.5";
    QTest::newRow("negative") << "-3,5"
                              << "-3.5"
                              << "-3.5"
                              << "-3.5";
    QTest::newRow("empty") << ""
                           << "none"
                           << "none"
                           << "none";
    QTest::newRow("words") << "abc"
                           << "none"
                           << "none"
                           << "none";
    // Common C and C++ number parsing accepts these words as NaN or infinity, so they must be
    // refused explicitly or a non-finite value would get through.
    for (const char *word : {"nan", "NaN", "-nan", "inf", "+inf", "-Infinity", "infinity"}) {
        QTest::addRow("%s is not a number", word) << word << "none"
                                                  << "none"
                                                  << "none";
    }
    // With its dot dropped, ".5" becomes 5 for parseThousandsDot.
    QTest::newRow("point first") << ".5"
                                 << "0.5"
                                 << "5.0"
                                 << "0.5";
}

void TestNumberText::numberTextRules()
{
    QFETCH(QString, text);
    QFETCH(QString, decimalComma);
    QFETCH(QString, thousandsDot);
    QFETCH(QString, normalized);
    const std::string t = text.toStdString();
    QCOMPARE(optionalText(parseDecimalComma(t)), decimalComma);
    QCOMPARE(optionalText(parseThousandsDot(t)), thousandsDot);
    QCOMPARE(optionalText(parseNormalized(t)), normalized);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
