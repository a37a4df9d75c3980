/*
 * Checks the plain functions behind the benchmark settings form, with no widgets involved. They
 * cover the threshold fields and their JSON keys, the state and segment options, number formatting
 * and parsing, the match between a store and its profile, and the five ABC shares. Most are tables
 * of input and expected result, and two tests send values out and back to show that nothing is
 * lost. Two parsers are covered and they differ on purpose in the cases here: "12.5" is 12.5 as a
 * benchmark number but 125 as a percentage.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_form.h"

#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

namespace {

OperationalBenchmarkItem item(const QString &uf, const QString &segmento)
{
    OperationalBenchmarkItem i;
    i.uf = uf;
    i.segmento = segmento;
    return i;
}

// Only the store id is filled in, as it is the one member that matching a profile to a store
// depends on here.
OperationalBenchmarkStoreProfile profileUnder(const QString &storeId)
{
    OperationalBenchmarkStoreProfile p;
    p.storeId = storeId;
    return p;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot without that ending; the two are tied
// together by name alone.
class TestBenchmarkSettingsForm : public QObject
{
    Q_OBJECT
private slots:
    void fieldSpecsFollowTheThresholdOrder();
    void thresholdsRoundTrip();
    void options();
    void formatInput_data();
    void formatInput();
    void parseBenchmarkNumber_data();
    void parseBenchmarkNumber();
    void formattedInputReadsBackTheSame_data();
    void formattedInputReadsBackTheSame();
    void profileMatch_data();
    void profileMatch();
    void parsePercent_data();
    void parsePercent();
    void abcShares_data();
    void abcShares();
};

void TestBenchmarkSettingsForm::fieldSpecsFollowTheThresholdOrder()
{
    const auto &fields = benchmarkThresholdFields();
    // Spot checks at positions 0, 5, 8 and the last one pin the order, so inserting or moving a
    // field fails here.
    QCOMPARE(fields.front().key, u"ticketRuimMax"_s);
    QCOMPARE(fields.front().label, u"Ruim abaixo de"_s);
    QCOMPARE(fields.front().unit, u"R$"_s);
    QCOMPARE(fields[5].key, u"cuponsM2RazoavelMin"_s);
    QCOMPARE(fields[5].unit, u"cup/m2"_s);
    QCOMPARE(fields[8].label, u"Ruim ate"_s);
    QCOMPARE(fields.back().key, u"areaFuncionarioOkMin"_s);
    QCOMPARE(fields.back().label, u"OK acima de"_s);

    // The keys are the JSON keys of the item, in its JSON order.
    OperationalBenchmarkItem probe;
    // All twelve values differ, so two thresholds swapped between the field list and the item
    // would show up as a wrong number.
    const ThresholdValues values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const json::Object written = withThresholds(probe, values).toJson();
    for (int i = 0; i < kThresholdCount; ++i) {
        // The lookup gives null for an absent key, and the check then prints which key was
        // missing.
        const auto *value = written.if_contains(fields[size_t(i)].key.toStdString());
        QVERIFY2(value, qPrintable(fields[size_t(i)].key));
        // as_double does not convert integers, so whole thresholds such as 1 must also be written
        // to JSON as doubles.
        QCOMPARE(value->as_double(), values[size_t(i)]);
    }
}

void TestBenchmarkSettingsForm::thresholdsRoundTrip()
{
    OperationalBenchmarkItem original = item(u"PR"_s, u"Atacarejo"_s);
    const ThresholdValues values{10, 11, 12, 13, 0.5, 0.6, 0.7, 0.8, 20, 21, 22, 23};
    const OperationalBenchmarkItem edited = withThresholds(original, values);
    // thresholdsOf must undo withThresholds position by position, while the state and segment pass
    // through unchanged and the item becomes marked as customizado.
    QCOMPARE(thresholdsOf(edited), values);
    QCOMPARE(edited.uf, u"PR"_s);
    QCOMPARE(edited.segmento, u"Atacarejo"_s);
    QVERIFY(edited.customizado);
}

void TestBenchmarkSettingsForm::options()
{
    // The list holds a repeated SP and Geral pair, a blank state and a lower-case sp. Repeats must
    // collapse, the blank must be dropped, and sp must stay a state of its own, so Outro is not
    // offered for SP.
    const QList<OperationalBenchmarkItem> benchmarks{item(u"SP"_s, u"Supermercado"_s),
                                                     item(u"PR"_s, u"Atacarejo"_s),
                                                     item(u"SP"_s, u"Geral"_s),
                                                     item(u" "_s, u"Vazio"_s),
                                                     item(u"SP"_s, u"Geral"_s),
                                                     item(u"sp"_s, u"Outro"_s)};
    QCOMPARE(detail::ufOptions(benchmarks), (QStringList{u"PR"_s, u"SP"_s, u"sp"_s}));
    QCOMPARE(detail::segmentsForUf(benchmarks, u"SP"_s),
             (QStringList{u"Geral"_s, u"Supermercado"_s}));
    // A state without thresholds gives an empty list, which firstOrNull then turns into an empty
    // string.
    QCOMPARE(detail::segmentsForUf(benchmarks, u"BA"_s), QStringList());
    QCOMPARE(detail::firstOrNull({}), QString());
    QCOMPARE(detail::firstOrNull({u"Geral"_s}), u"Geral"_s);
    // Character-code order: upper case before lower case, accents last.
    QCOMPARE(detail::sorted({u"b"_s, u"Á"_s, u"B"_s, u"a"_s}),
             (QStringList{u"B"_s, u"a"_s, u"b"_s, u"Á"_s}));
}

void TestBenchmarkSettingsForm::formatInput_data()
{
    // The text uses a decimal comma, drops trailing zeros and rounds to at most four places, so
    // 3.14159 becomes 3,1416.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5 << u"12,5"_s;
    QTest::newRow("100") << 100.0 << u"100"_s;
    QTest::newRow("0.125") << 0.125 << u"0,125"_s;
    QTest::newRow("3.14159 to four places") << 3.14159 << u"3,1416"_s;
    QTest::newRow("0") << 0.0 << u"0"_s;
    QTest::newRow("thousands are not grouped") << 1234.5 << u"1234,5"_s;
}

void TestBenchmarkSettingsForm::formatInput()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(detail::formatInput(value), text);
}

void TestBenchmarkSettingsForm::parseBenchmarkNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal comma") << u"12,5"_s << true << 12.5;
    QTest::newRow("decimal point") << u"12.5"_s << true << 12.5;
    QTest::newRow("Brazilian thousands and decimals") << u"1.234,5"_s << true << 1234.5;
    // A dot followed by exactly three digits groups thousands, so this is 1234, whereas "12.5"
    // above has one digit after the dot and stays a decimal.
    QTest::newRow("thousands dot alone") << u"1.234"_s << true << 1234.0;
    // Three digits follow the dot here too, but no grouped number starts with a lone zero, so it
    // reads as 0.125.
    QTest::newRow("leading zero keeps the point") << u"0.125"_s << true << 0.125;
    QTest::newRow("currency text") << u" R$ 45,90 "_s << true << 45.9;
    QTest::newRow("integer") << u"45"_s << true << 45.0;
    QTest::newRow("letters only") << u"abc"_s << false << 0.0;
    QTest::newRow("blank") << u"   "_s << false << 0.0;
    QTest::newRow("two commas") << u"1,2,3"_s << false << 0.0;
    QTest::newRow("a minus inside") << u"1-2"_s << false << 0.0;
    // Skipping the letter would turn this into 13, so the whole text is refused instead.
    QTest::newRow("an exponent is not dropped into digits") << u"1e3"_s << false << 0.0;
    QTest::newRow("letters after digits") << u"12abc"_s << false << 0.0;
    // Blanks around the number are accepted, as in the currency row, but one between digits is not
    // taken as a thousands separator.
    QTest::newRow("blank inside") << u"1 500"_s << false << 0.0;
    // The sign is accepted here; refusing negative values is left to the callers.
    QTest::newRow("negative reads as a number") << u"-12,5"_s << true << -12.5;
}

void TestBenchmarkSettingsForm::parseBenchmarkNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(double, value);
    const std::optional<double> read = detail::parseBenchmarkNumber(text);
    QCOMPARE(read.has_value(), parses);
    // Rows that must not parse carry 0.0 only to fill the column, so the value is compared just
    // when there is one.
    if (read)
        QCOMPARE(*read, value);
}

void TestBenchmarkSettingsForm::formattedInputReadsBackTheSame_data()
{
    QTest::addColumn<double>("value");
    // This becomes "1,125". Written with a dot it would read back as 1125, so the comma is what
    // keeps the value intact.
    QTest::newRow("three decimals") << 1.125;
    QTest::newRow("three decimals above a thousand") << 1250.125;
    QTest::newRow("a whole thousand") << 2500.0;
    QTest::newRow("small") << 0.35;
}

void TestBenchmarkSettingsForm::formattedInputReadsBackTheSame()
{
    QFETCH(double, value);
    // None of the rows holds -1, so a text that fails to parse cannot pass as equal. The rows have
    // at most three decimals, within the four that formatInput keeps.
    QCOMPARE(detail::parseBenchmarkNumber(detail::formatInput(value)).value_or(-1), value);
}

void TestBenchmarkSettingsForm::profileMatch_data()
{
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<bool>("matches");
    QTest::newRow("the store's id") << u"7"_s << true;
    QTest::newRow("the store's code") << u"03"_s << true;
    // Only the digits count: they give 12345678000195, the document of the store under test.
    QTest::newRow("the CNPJ with punctuation") << u"12.345.678/0001-95"_s << true;
    QTest::newRow("another store") << u"8"_s << false;
    QTest::newRow("blank never matches") << u" "_s << false;
}

void TestBenchmarkSettingsForm::profileMatch()
{
    QFETCH(QString, storeId);
    QFETCH(bool, matches);
    DashboardStore store;
    store.id = u"7"_s;
    store.code = u"03"_s;
    store.document = u"12345678000195"_s;
    QCOMPARE(detail::profileMatchesStore(profileUnder(storeId), store), matches);
    // The profile under 99 belongs to no store here and comes first, so the search has to go past
    // it, and must return nothing when the second does not match either.
    const auto selected =
        detail::selectedProfile({profileUnder(u"99"_s), profileUnder(storeId)}, store);
    QCOMPARE(selected.has_value(), matches);
}

void TestBenchmarkSettingsForm::parsePercent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << u"50"_s << 50.0;
    QTest::newRow("decimal comma") << u" 33,33 "_s << 33.33;
    // The dot is dropped whatever follows it, so the digits run together as 125.
    QTest::newRow("a dot is a thousands separator") << u"12.5"_s << 125.0;
    QTest::newRow("Brazilian thousands") << u"1.234,5"_s << 1234.5;
    // Unreadable text gives 0 rather than an error; validatedAbcShares then refuses it, because a
    // class of 0 is not accepted.
    QTest::newRow("letters count as 0") << u"abc"_s << 0.0;
    QTest::newRow("blank counts as 0") << QString() << 0.0;
}

void TestBenchmarkSettingsForm::parsePercent()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(detail::parsePercent(text), value);
}

void TestBenchmarkSettingsForm::abcShares_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the default") << QStringList{u"50"_s, u"25"_s, u"15"_s, u"9"_s, u"1"_s} << true;
    QTest::newRow("40, 30, 20, 5, 5")
        << QStringList{u"40"_s, u"30"_s, u"20"_s, u"5"_s, u"5"_s} << true;
    QTest::newRow("sum not 100") << QStringList{u"40"_s, u"30"_s, u"20"_s, u"5"_s, u"4"_s} << false;
    QTest::newRow("a class of 0 with sum 100")
        << QStringList{u"50"_s, u"25"_s, u"25"_s, u"0"_s, u"0"_s} << false;
    // The shares add up to 99.99 + 0.009 = 99.999, which is 0.001 away from 100 and inside the
    // tolerance.
    QTest::newRow("within 0.01 of 100")
        << QStringList{u"33,33"_s, u"33,33"_s, u"33,33"_s, u"0,004"_s, u"0,005"_s} << true;
    // The text counts as 0 and the rest add up to 100, so the refusal must come from the empty
    // class and not from the sum.
    QTest::newRow("a field abc") << QStringList{u"abc"_s, u"25"_s, u"15"_s, u"9"_s, u"51"_s}
                                 << false;
    QTest::newRow("a field 1.234,5")
        << QStringList{u"1.234,5"_s, u"25"_s, u"15"_s, u"9"_s, u"1"_s} << false;
    // The sum is exactly 100 here as well, which shows that each class is checked by itself.
    QTest::newRow("a negative class")
        << QStringList{u"60"_s, u"25"_s, u"15"_s, u"-1"_s, u"1"_s} << false;
}

void TestBenchmarkSettingsForm::abcShares()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, accepted);
    // The texts take the same path as typed input: parsePercent turns each into a number, and the
    // five are then validated together.
    std::array<double, 5> shares{};
    for (int i = 0; i < 5; ++i)
        shares[size_t(i)] = detail::parsePercent(fields.at(i));
    const auto settings = detail::validatedAbcShares(shares);
    QCOMPARE(settings.has_value(), accepted);
    if (settings)
        QCOMPARE(settings->aPercent, shares[0]);
}

// No widget is created, so a QCoreApplication is enough and the test can run without a display.
QTEST_GUILESS_MAIN(TestBenchmarkSettingsForm)
#include "tst_benchmark_settings_form.moc"
