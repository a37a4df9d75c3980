/*
 * Verifies how benchmark thresholds, store profiles and ABC curve percentages are read from
 * loosely typed JSON and written back. Numbers may arrive as JSON numbers or as text with a comma
 * or a dot, and keys in more than one spelling. The first spelling present decides even when its
 * value is null, unlike DashboardStore::fromJson, which moves on to the next key. ABC percentages
 * are also repaired, scaled or replaced by defaults so that they add up to about 100, and the
 * catalog reader brings the three kinds of data together.
 */
#include "core/json/json_writer.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex;

namespace {

json::Object parseObject(const QByteArray &text)
{
    return boost::json::parse(text.toStdString()).as_object();
}

} // namespace

class TestOperationalBenchmark : public QObject
{
    Q_OBJECT
private slots:
    void thresholdTexts_data();
    void thresholdTexts();
    void itemFields();
    void customizado_data();
    void customizado();
    void profile();
    void abcSettings_data();
    void abcSettings();
    void levels();
    void toJsonKeyOrder();
    void catalog();
};

void TestOperationalBenchmark::thresholdTexts_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("expected");

    // Once a comma is present it is the decimal mark and the dots only group thousands; the
    // currency sign and blanks are dropped.
    QTest::newRow("R$ 1.234,50") << QByteArray(R"("R$ 1.234,50")") << 1234.5;
    QTest::newRow("45") << QByteArray(R"("45")") << 45.0;
    // Text without a number reads as 0, just as null and true do below, so a caller cannot tell
    // these from a real 0.
    QTest::newRow("abc") << QByteArray(R"("abc")") << 0.0;
    QTest::newRow("0.5") << QByteArray(R"("0.5")") << 0.5;
    // A single dot followed by three digits groups thousands, giving 2500, while the shorter tails
    // in "0.5" and "12.5" make it a decimal point. Repeated dots, as in "1.234.567", are grouping
    // too.
    QTest::newRow("2.500") << QByteArray(R"("2.500")") << 2500.0;
    QTest::newRow("12.5") << QByteArray(R"("12.5")") << 12.5;
    QTest::newRow("1.234.567") << QByteArray(R"("1.234.567")") << 1234567.0;
    QTest::newRow("12,5") << QByteArray(R"("12,5")") << 12.5;
    QTest::newRow("-3,5") << QByteArray(R"(" -3,5 ")") << -3.5;
    QTest::newRow("number") << QByteArray("7.25") << 7.25;
    QTest::newRow("null") << QByteArray("null") << 0.0;
    QTest::newRow("flag") << QByteArray("true") << 0.0;
}

void TestOperationalBenchmark::thresholdTexts()
{
    QFETCH(QByteArray, value);
    QFETCH(double, expected);
    // The value column holds raw JSON with any quotes included, so one concatenation serves texts,
    // numbers, null and flags alike.
    const auto item =
        OperationalBenchmarkItem::fromJson(parseObject("{\"ticketOkMin\":" + value + "}"));
    QCOMPARE(item.ticketOkMin, expected);
}

void TestOperationalBenchmark::itemFields()
{
    // The numbers 1 to 12 follow the field order of the struct, so two swapped fields would show
    // up in the comparison. Some keys start with a capital to prove that this spelling is accepted
    // as well.
    const auto item = OperationalBenchmarkItem::fromJson(parseObject(
        R"({"uf":null,"Uf":"SP","Segmento":" Atacarejo ","ticketRuimMax":1,"TicketRazoavelMin":2,
            "ticketRazoavelMax":3,"ticketOkMin":4,"cuponsM2RuimMax":5,"cuponsM2RazoavelMin":6,
            "cuponsM2RazoavelMax":7,"CuponsM2OkMin":8,"areaFuncionarioRuimMax":9,"areaFuncionarioRazoavelMin":10,
            "areaFuncionarioRazoavelMax":11,"areaFuncionarioOkMin":12,"customizado":false,"Customizado":true})"));
    // The first key present wins even when null; texts are kept untrimmed.
    const OperationalBenchmarkItem expected{
        QString(), QStringLiteral(" Atacarejo "), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, false};
    QCOMPARE(item, expected);
    // copyWith takes the twelve thresholds in field order and keeps uf and segmento. It also turns
    // customizado from false to true, so an edited copy is marked as customised without the caller
    // asking for it.
    const OperationalBenchmarkItem edited =
        item.copyWith(21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
    QCOMPARE(edited,
             (OperationalBenchmarkItem{QString(),
                                       QStringLiteral(" Atacarejo "),
                                       21,
                                       22,
                                       23,
                                       24,
                                       25,
                                       26,
                                       27,
                                       28,
                                       29,
                                       30,
                                       31,
                                       32,
                                       true}));
}

void TestOperationalBenchmark::customizado_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");
    // Texts are trimmed and compared without regard to case, but only certain words count: "Sim"
    // and " TRUE " are true, "yes" is not.
    QTest::newRow("text Sim") << QByteArray(R"("Sim")") << true;
    QTest::newRow("number 1") << QByteArray("1") << true;
    QTest::newRow("text yes") << QByteArray(R"("yes")") << false;
    QTest::newRow("text TRUE with blanks") << QByteArray(R"(" TRUE ")") << true;
    QTest::newRow("number 0") << QByteArray("0") << false;
    QTest::newRow("null") << QByteArray("null") << false;
}

void TestOperationalBenchmark::customizado()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    QCOMPARE(OperationalBenchmarkItem::fromJson(parseObject("{\"customizado\":" + value + "}"))
                 .customizado,
             expected);
}

void TestOperationalBenchmark::profile()
{
    // The numeric StoreId turns into text, and the area follows the same comma rule as the
    // thresholds. The head count is rounded to a whole number: "41,5" gives 42, where cutting off
    // the fraction would give 41.
    const auto profile = OperationalBenchmarkStoreProfile::fromJson(parseObject(
        R"({"StoreId":12,"uf":"RS","segmento":"Supermercado","areaVendasM2":"1.250,5","funcionariosAtivos":"41,5",
            "customizado":"sim"})"));
    QCOMPARE(profile,
             (OperationalBenchmarkStoreProfile{QStringLiteral("12"),
                                               QStringLiteral("RS"),
                                               QStringLiteral("Supermercado"),
                                               1250.5,
                                               42,
                                               true}));
    // The head count is written as an integer, without the ".0" that whole-valued doubles receive.
    QCOMPARE(
        json::toJsonText(profile.toJson()),
        QByteArray(R"({"storeId":"12","uf":"RS","segmento":"Supermercado","areaVendasM2":1250.5,)"
                   R"("funcionariosAtivos":42,"customizado":true})"));
}

void TestOperationalBenchmark::abcSettings_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<AbcCurveSettings>("expected");

    // The defaults are 50, 25, 15, 9 and 1, as the levels test spells out.
    const AbcCurveSettings defaults;
    QTest::newRow("empty object") << QByteArray("{}") << defaults;
    // Without D and E the given 60, 20 and 10 are discarded too; defaults are not mixed into a
    // partial set.
    QTest::newRow("without D and E")
        << QByteArray(R"({"aPercent":60,"bPercent":20,"cPercent":10})") << defaults;
    // A null D counts as missing, and the 5 under DPercent is not consulted, so the whole set
    // falls back to the defaults.
    QTest::newRow("D null") << QByteArray(
                                   R"({"aPercent":60,"bPercent":20,"cPercent":10,"dPercent":null,
                                             "DPercent":5,"ePercent":5})")
                            << defaults;
    // Zero is treated differently from a missing value here: A, B and C stay, and D and E become 9
    // and 1. The total is then 40 + 30 + 20 + 9 + 1 = 100; scaling the original 90 would have
    // changed A, B and C.
    QTest::newRow("D and E of 0 are repaired, not scaled")
        << QByteArray(R"({"aPercent":40,"bPercent":30,"cPercent":20,"dPercent":0,"ePercent":0})")
        << AbcCurveSettings{40, 30, 20, 9, 1};
    // The sum is 250, so each share becomes 50 * 100 / 250 = 20.
    QTest::newRow("scaled to 100")
        << QByteArray(R"({"aPercent":50,"bPercent":50,"cPercent":50,"dPercent":50,
                                                    "ePercent":50})")
        << AbcCurveSettings{20, 20, 20, 20, 20};
    // The sum is 100.005, only 0.005 off, so A keeps its 50.005. The row also covers capitalised
    // and underscored keys.
    QTest::newRow("within 0.01 of 100 unchanged")
        << QByteArray(
               R"({"APercent":"50,005","b_percent":25,"cPercent":15,"DPercent":9,"e_percent":1})")
        << AbcCurveSettings{50.005, 25, 15, 9, 1};
    // These add up to 100, yet a zero for A is not repaired as it is for D and E: the whole set is
    // replaced.
    QTest::newRow("a class of 0 gives the default")
        << QByteArray(R"({"aPercent":0,"bPercent":50,"cPercent":40,"dPercent":9,"ePercent":1})")
        << defaults;
    // Three times 33.3 plus twice 0.05 is 100, so nothing is scaled and the row tests number
    // parsing alone.
    QTest::newRow("texts")
        << QByteArray(R"({"aPercent":"33.3","bPercent":"33,3","cPercent":33.3,"dPercent":"0.05",
                                            "ePercent":0.05})")
        << AbcCurveSettings{33.3, 33.3, 33.3, 0.05, 0.05};
}

void TestOperationalBenchmark::abcSettings()
{
    QFETCH(QByteArray, json);
    QFETCH(AbcCurveSettings, expected);
    const AbcCurveSettings settings = AbcCurveSettings::fromJson(parseObject(json));
    // QCOMPARE allows doubles a small relative tolerance, so rounding left by the scaling does not
    // fail a row. Comparing field by field also shows which percentage is wrong.
    QCOMPARE(settings.aPercent, expected.aPercent);
    QCOMPARE(settings.bPercent, expected.bPercent);
    QCOMPARE(settings.cPercent, expected.cPercent);
    QCOMPARE(settings.dPercent, expected.dPercent);
    QCOMPARE(settings.ePercent, expected.ePercent);
}

void TestOperationalBenchmark::levels()
{
    const QList<AbcCurveLevelSetting> levels = AbcCurveSettings{}.levels();
    // Each level carries its own share and the running total up to it: 50, then 50 + 25 = 75, then
    // 90, 99 and 100.
    const QList<AbcCurveLevelSetting> expected{{QStringLiteral("A"), 50, 50},
                                               {QStringLiteral("B"), 25, 75},
                                               {QStringLiteral("C"), 15, 90},
                                               {QStringLiteral("D"), 9, 99},
                                               {QStringLiteral("E"), 1, 100}};
    QCOMPARE(levels, expected);
    // Five shares of 10 add up to 50, so normalized() doubles each to 20 and the last running
    // total reaches 100.
    QCOMPARE(AbcCurveSettings({10, 10, 10, 10, 10}).normalized().levels().last().cumulative, 100.0);
}

void TestOperationalBenchmark::toJsonKeyOrder()
{
    // Comparing the text rather than parsed objects fixes the key order and the number format,
    // such as 50.0 for a whole double.
    QCOMPARE(
        json::toJsonText(AbcCurveSettings{}.toJson()),
        QByteArray(
            R"({"aPercent":50.0,"bPercent":25.0,"cPercent":15.0,"dPercent":9.0,"ePercent":1.0})"));
    const OperationalBenchmarkItem item{
        QStringLiteral("SP"), QStringLiteral("S"), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5, false};
    QCOMPARE(
        json::toJsonText(item.toJson()),
        QByteArray(
            R"({"uf":"SP","segmento":"S","ticketRuimMax":1.0,"ticketRazoavelMin":2.0,)"
            R"("ticketRazoavelMax":3.0,"ticketOkMin":4.0,"cuponsM2RuimMax":5.0,)"
            R"("cuponsM2RazoavelMin":6.0,"cuponsM2RazoavelMax":7.0,"cuponsM2OkMin":8.0,)"
            R"("areaFuncionarioRuimMax":9.0,"areaFuncionarioRazoavelMin":10.0,)"
            R"("areaFuncionarioRazoavelMax":11.0,"areaFuncionarioOkMin":12.5,"customizado":false})"));
    // What is written reads back the same.
    QCOMPARE(OperationalBenchmarkItem::fromJson(item.toJson()), item);
}

void TestOperationalBenchmark::catalog()
{
    // Every capitalised key except StoreProfiles has a lower-case rival of the wrong type. Had
    // AbcSettings been used, its five ones would scale to 20 each, which differs from the
    // defaults, so the check below can tell the two apart.
    const auto catalog = OperationalBenchmarkCatalog::fromJson(parseObject(
        R"({"benchmarks":null,"Benchmarks":[{"uf":"SP"}],"StoreProfiles":[{"storeId":"1"},"x"],
            "abcSettings":[1],"AbcSettings":{"aPercent":1,"bPercent":1,"cPercent":1,"dPercent":1,"ePercent":1}})"));
    // The first key present decides, even when it holds no list or object.
    QVERIFY(catalog.benchmarks.isEmpty());
    // The text "x" is not an object and is skipped, without spoiling the valid profile before it.
    QCOMPARE(catalog.storeProfiles.size(), 1);
    QCOMPARE(catalog.abcSettings, AbcCurveSettings{});
    // An empty object gives the same catalog as default construction, so missing sections need no
    // special handling by callers.
    QCOMPARE(OperationalBenchmarkCatalog::fromJson({}), OperationalBenchmarkCatalog{});
}

QTEST_GUILESS_MAIN(TestOperationalBenchmark)
#include "tst_operational_benchmark.moc"
