/*
 * Feeds small JSON objects to the payload readers of several families and pins down where they
 * disagree about the same value. The number and flag tests are driven by rows: Qt Test runs the
 * slot once per row of its _data partner, and the slot parses the row's text and compares the
 * readers with their columns. The text and record tests use one fixed object instead. No test
 * depends on another, so a new difference is added as a row.
 */
#include "features/dashboard/domain/payload_readers.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex;
using namespace orvex::payload;

namespace {

// Parsing throws on malformed text, and the top level must be an object. The object is returned by
// value because the parsed value is a temporary.
json::Object parseObject(const QString &text)
{
    return boost::json::parse(text.toStdString()).as_object();
}

} // namespace

// The families differ on purpose; one table shows every difference side by side.
class TestPayloadReaders : public QObject
{
    Q_OBJECT
private slots:
    void numbersByFamily_data();
    void numbersByFamily();
    void flagsByFamily_data();
    void flagsByFamily();
    void textByFamily();
    void recordsOfSkipsNonObjects();
};

void TestPayloadReaders::numbersByFamily_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<double>("dashboard");   // _readNum: bad texts skipped
    QTest::addColumn<double>("operational"); // first text ends the search
    QTest::addColumn<double>("summary");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("benchmark"); // first key present decides

    // Keys tried: "valor", then "total".
    QTest::newRow("12.5") << R"({"valor":"12.5"})" << 12.5 << 125.0 << 125.0 << 12.5 << 12.5;
    // With both marks present, three families drop the dot and read the comma as the decimal mark.
    // Dashboard and sales cannot read the text and end at 0.
    QTest::newRow("1.234,56") << R"({"valor":"1.234,56"})" << 0.0 << 1234.56 << 1234.56 << 0.0
                              << 1234.56;
    QTest::newRow("12,5") << R"({"valor":"12,5"})" << 12.5 << 12.5 << 12.5 << 12.5 << 12.5;
    // Benchmark takes a dot before three digits as a thousands mark, so this is 1234 while "12.5"
    // stays 12.5. Operational and summary drop the dot in both, giving 1234 and 125.
    QTest::newRow("1.234") << R"({"valor":"1.234"})" << 1.234 << 1234.0 << 1234.0 << 1.234
                           << 1234.0;
    // A leading zero does not make the dot a decimal mark: three families read 125.
    QTest::newRow("0.125") << R"({"valor":"0.125"})" << 0.125 << 125.0 << 125.0 << 0.125 << 0.125;
    QTest::newRow("R$ 1.234,50") << R"({"valor":"R$ 1.234,50"})" << 0.0 << 0.0 << 0.0 << 0.0
                                 << 1234.5;
    QTest::newRow("number as it is") << R"({"valor":12.5})" << 12.5 << 12.5 << 12.5 << 12.5 << 12.5;
    // Dashboard skips "abc" and reaches 7; the others stop at the first text and give 0.
    QTest::newRow("bad text then a number")
        << R"({"valor":"abc","total":7})" << 7.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("null hides the next key only in benchmark")
        << R"({"valor":null,"total":7})" << 7.0 << 7.0 << 7.0 << 7.0 << 0.0;
    // A flag is neither number nor text, so four families go on to "total". Benchmark stops at
    // "valor" because the key is there.
    QTest::newRow("flag moves on")
        << R"({"valor":true,"total":7})" << 7.0 << 7.0 << 7.0 << 7.0 << 0.0;
    QTest::newRow("other letter case") << R"({"VALOR":3})" << 3.0 << 3.0 << 0.0 << 0.0 << 0.0;
    // The variant stands first in the object, so taking the first match regardless of case would
    // give 1.
    QTest::newRow("exact key beats a case variant")
        << R"({"VALOR":1,"valor":2})" << 2.0 << 2.0 << 2.0 << 2.0 << 2.0;
    QTest::newRow("nothing") << R"({"x":1})" << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestPayloadReaders::numbersByFamily()
{
    QFETCH(QString, json);
    QFETCH(double, dashboard);
    QFETCH(double, operational);
    QFETCH(double, summary);
    QFETCH(double, sales);
    QFETCH(double, benchmark);
    const json::Object o = parseObject(json);
    QCOMPARE(dashboardReader.firstParsableNumber(o, {"valor", "total"}), dashboard);
    QCOMPARE(operationalReader.number(o, {"valor", "total"}), operational);
    QCOMPARE(summaryReader.number(o, {"valor", "total"}), summary);
    QCOMPARE(salesReader.number(o, {"valor", "total"}), sales);
    // Finance has no column of its own: it must agree with sales in every row.
    QCOMPARE(financeReader.number(o, {"valor", "total"}), sales);
    QCOMPARE(benchmarkNumber(o, {"valor", "total"}), benchmark);
}

void TestPayloadReaders::flagsByFamily_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("operational");
    QTest::addColumn<bool>("benchmark");

    // Keys tried: "ativa", then "active".
    QTest::newRow("true") << R"({"ativa":true})" << true << true;
    QTest::newRow("false then true") << R"({"ativa":false,"active":true})" << false << false;
    // The accepted words differ: operational takes "S" in either case but not "Sim", benchmark the
    // reverse.
    QTest::newRow("text S") << R"({"ativa":"S"})" << true << false;
    QTest::newRow("text s") << R"({"ativa":"s"})" << true << false;
    QTest::newRow("text Sim") << R"({"ativa":"Sim"})" << false << true;
    QTest::newRow("text TRUE") << R"({"ativa":"TRUE"})" << true << true;
    QTest::newRow("text yes") << R"({"ativa":"yes"})" << false << false;
    QTest::newRow("number 1") << R"({"ativa":1})" << false << true;
    QTest::newRow("text 1") << R"({"ativa":"1"})" << false << true;
    QTest::newRow("text ends the search") << R"({"ativa":"N","active":true})" << false << false;
    // Null sends operational on to "active", while benchmark stops at the first key present.
    QTest::newRow("null") << R"({"ativa":null,"active":true})" << true << false;
    QTest::newRow("other letter case") << R"({"ATIVA":true})" << true << false;
    QTest::newRow("absent") << R"({})" << false << false;
}

void TestPayloadReaders::flagsByFamily()
{
    QFETCH(QString, json);
    QFETCH(bool, operational);
    QFETCH(bool, benchmark);
    const json::Object o = parseObject(json);
    QCOMPARE(operationalFlag(o, {"ativa", "active"}), operational);
    QCOMPARE(benchmarkFlag(o, {"ativa", "active"}), benchmark);
}

void TestPayloadReaders::textByFamily()
{
    const json::Object o = parseObject(R"({"uf":" SP ","n":12.0,"nil":null,"Seg":"x"})");
    // Benchmark text: untrimmed, null gives empty text and hides later keys.
    QCOMPARE(benchmarkText(o, {"uf"}), QStringLiteral(" SP "));
    // QCOMPARE treats a null and an empty QString as equal, so either passes here.
    QCOMPARE(benchmarkText(o, {"nil", "uf"}), QString());
    QCOMPARE(benchmarkText(o, {"n"}), QStringLiteral("12.0"));
    QCOMPARE(benchmarkText(o, {"seg"}), QString());
    // The other families trim, skip null and blank values, and keep 12.0's text form.
    QCOMPARE(salesReader.text(o, {"nil", "uf"}), QStringLiteral("SP"));
    QCOMPARE(operationalReader.text(o, {"N"}), QStringLiteral("12.0"));
    QCOMPARE(dashboardReader.text(o, {"seg"}), QStringLiteral("x"));
    // Summary matches the exact letter case, so "seg" misses "Seg" and the fallback is returned.
    QCOMPARE(summaryReader.text(o, {"seg"}, QStringLiteral("Filial")), QStringLiteral("Filial"));
}

void TestPayloadReaders::recordsOfSkipsNonObjects()
{
    // A minimal record for recordsOf, which builds it through the static fromJson. The at() call
    // throws when "k" is absent.
    struct Probe
    {
        int k = 0;
        static Probe fromJson(const json::Object &o) { return {int(o.at("k").as_int64())}; }
    };
    const json::Object o = parseObject(R"({"list":[1,{"k":1},"t",null,{"k":2}],"obj":{"k":3}})");
    const QList<Probe> probes = recordsOf<Probe>(o.if_contains("list"));
    // Two of the five elements are objects; 1, "t" and null are dropped and the order is kept.
    QCOMPARE(probes.size(), 2);
    QCOMPARE(probes[1].k, 2);
    // A lone object is not taken as a list of one.
    QVERIFY(recordsOf<Probe>(o.if_contains("obj")).isEmpty());
    // For an absent key if_contains gives a null pointer, which must yield an empty list.
    QVERIFY(recordsOf<Probe>(o.if_contains("missing")).isEmpty());
}

QTEST_GUILESS_MAIN(TestPayloadReaders)
#include "tst_payload_readers.moc"
