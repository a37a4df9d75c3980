/*
 * Checks how a store's sales figures are turned into benchmark ratings, from the single rules up
 * to the finished result. The first tests cover rating one value, combining several, normalising
 * store keys, and looking up a profile, a benchmark, the sales and the orders of a store. The last
 * three run buildResults over a whole catalog and dashboard, where those steps work together.
 * Small builders make the input, so each test states just the fields it depends on. No state is
 * shared between the tests.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"

#include <QTest>

using namespace orvex;
using detail::BenchmarkRating;

// Lets the enum travel through QTest's data columns. The macro specialises a template of Qt's and
// has to stand outside any namespace.
Q_DECLARE_METATYPE(BenchmarkRating)

namespace {

// One set of limits serves all states and segments, so a test tells benchmarks apart by uf and
// segmento and can keep its expected ratings simple.
OperationalBenchmarkItem thresholds(const QString &uf, const QString &segmento)
{
    OperationalBenchmarkItem item;
    item.uf = uf;
    item.segmento = segmento;
    item.ticketRuimMax = 20;
    item.ticketOkMin = 35;
    item.cuponsM2RuimMax = 0.5;
    item.cuponsM2OkMin = 1.5;
    item.areaFuncionarioRuimMax = 40;
    item.areaFuncionarioOkMin = 60;
    return item;
}

// State and segment are fixed to SP and Supermercado; a test that needs others overwrites them
// afterwards. With area and employees both 0 and customizado false, the profile counts as not
// configured.
OperationalBenchmarkStoreProfile
profile(const QString &storeId, double area, qint64 employees, bool customizado = false)
{
    OperationalBenchmarkStoreProfile p;
    p.storeId = storeId;
    p.uf = QStringLiteral("SP");
    p.segmento = QStringLiteral("Supermercado");
    p.areaVendasM2 = area;
    p.funcionariosAtivos = employees;
    p.customizado = customizado;
    return p;
}

DashboardStore store(const QString &id, const QString &code, const QString &document)
{
    DashboardStore s;
    s.id = id;
    s.code = code;
    s.document = document;
    s.tradeName = QStringLiteral("Loja ") + id;
    return s;
}

StoreHourlySales hourly(qint64 storeId, double total, qint64 orders)
{
    StoreHourlySales entry;
    entry.storeId = storeId;
    HourlySaleSlot morning;
    morning.total = total / 2;
    // Integer division drops the odd order, and the afternoon takes the remainder: 11 would become
    // 5 and 6. Two slots make sure the code under test adds them up instead of reading just one.
    morning.orders = orders / 2;
    HourlySaleSlot afternoon;
    afternoon.total = total - morning.total;
    afternoon.orders = orders - morning.orders;
    entry.hourlySlots = {morning, afternoon};
    return entry;
}

// Turns the ratings into their labels in the order of assessments(): ticket, receipts per area,
// area per employee. One list comparison then covers all three.
QStringList ratingLabels(const detail::StoreBenchmarkResult &result)
{
    QStringList labels;
    for (const detail::MetricAssessment &assessment : result.assessments())
        labels.append(detail::benchmarkRatingLabel(assessment.rating));
    return labels;
}

} // namespace

class TestBenchmarkEvaluation : public QObject
{
    Q_OBJECT
private slots:
    void ratingLabelsAndColours();
    void ticketAndReceiptsRatings_data();
    void ticketAndReceiptsRatings();
    void areaRatings_data();
    void areaRatings();
    void overallRating_data();
    void overallRating();
    void storeAlias_data();
    void storeAlias();
    void profileLookup_data();
    void profileLookup();
    void benchmarkLookup_data();
    void benchmarkLookup();
    void salesAndOrders_data();
    void salesAndOrders();
    void periodDays_data();
    void periodDays();
    void measuresOfAConfiguredStore();
    void storeWithoutProfileIsPending();
    void storeWithoutReceiptsRatesBadTicket();
};

void TestBenchmarkEvaluation::ratingLabelsAndColours()
{
    QCOMPARE(detail::benchmarkRatingLabel(BenchmarkRating::ok), QStringLiteral("OK"));
    QCOMPARE(detail::benchmarkRatingLabel(BenchmarkRating::reasonable), QStringLiteral("Razoavel"));
    QCOMPARE(detail::benchmarkRatingLabel(BenchmarkRating::bad), QStringLiteral("Ruim"));
    QCOMPARE(detail::benchmarkRatingLabel(BenchmarkRating::pending), QStringLiteral("Pendente"));
    QCOMPARE(detail::benchmarkRatingColor(BenchmarkRating::ok).rgba(), 0xFF10B981u);
    QCOMPARE(detail::benchmarkRatingColor(BenchmarkRating::reasonable).rgba(), 0xFFF59E0Bu);
    QCOMPARE(detail::benchmarkRatingColor(BenchmarkRating::bad).rgba(), 0xFFEF4444u);
    QCOMPARE(detail::benchmarkRatingColor(BenchmarkRating::pending).rgba(), 0xFF007D83u);
}

void TestBenchmarkEvaluation::ticketAndReceiptsRatings_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("badMax");
    QTest::addColumn<double>("okMin");
    QTest::addColumn<BenchmarkRating>("expected");
    // Both limits are exclusive: below 20 is bad, above 35 is OK, and 20 and 35 themselves are
    // reasonable. The rows for receipts repeat this with 0.5 and 1.5.
    QTest::newRow("ticket just below the bad maximum")
        << 19.99 << 20.0 << 35.0 << BenchmarkRating::bad;
    QTest::newRow("ticket at the bad maximum")
        << 20.0 << 20.0 << 35.0 << BenchmarkRating::reasonable;
    QTest::newRow("ticket at the OK minimum")
        << 35.0 << 20.0 << 35.0 << BenchmarkRating::reasonable;
    QTest::newRow("ticket just above the OK minimum")
        << 35.01 << 20.0 << 35.0 << BenchmarkRating::ok;
    // A value of 0 is rated like any other, so a store without sales is bad and not pending.
    QTest::newRow("no ticket with a bad maximum above 0")
        << 0.0 << 20.0 << 35.0 << BenchmarkRating::bad;
    QTest::newRow("receipts below") << 0.49 << 0.5 << 1.5 << BenchmarkRating::bad;
    QTest::newRow("receipts at the bad maximum")
        << 0.5 << 0.5 << 1.5 << BenchmarkRating::reasonable;
    QTest::newRow("receipts above") << 1.5001 << 0.5 << 1.5 << BenchmarkRating::ok;
}

void TestBenchmarkEvaluation::ticketAndReceiptsRatings()
{
    QFETCH(double, value);
    QFETCH(double, badMax);
    QFETCH(double, okMin);
    QFETCH(BenchmarkRating, expected);
    QCOMPARE(detail::rateHigherIsBetter(value, badMax, okMin), expected);
}

void TestBenchmarkEvaluation::areaRatings_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<BenchmarkRating>("expected");
    QTest::newRow("39.9") << 39.9 << BenchmarkRating::bad;
    // Here the lower limit belongs to bad, unlike for ticket and receipts, where a value equal to
    // it is reasonable. The upper limit works the same in both: 60 is not yet OK.
    QTest::newRow("exactly 40 is bad") << 40.0 << BenchmarkRating::bad;
    QTest::newRow("40.5") << 40.5 << BenchmarkRating::reasonable;
    QTest::newRow("exactly 60 is reasonable") << 60.0 << BenchmarkRating::reasonable;
    QTest::newRow("60.5") << 60.5 << BenchmarkRating::ok;
}

void TestBenchmarkEvaluation::areaRatings()
{
    QFETCH(double, value);
    QFETCH(BenchmarkRating, expected);
    // The limits are the 40 and 60 that thresholds() sets as well.
    QCOMPARE(detail::rateAreaPerEmployee(value, 40, 60), expected);
}

void TestBenchmarkEvaluation::overallRating_data()
{
    using R = BenchmarkRating;
    QTest::addColumn<R>("ticket");
    QTest::addColumn<R>("receipts");
    QTest::addColumn<R>("area");
    QTest::addColumn<R>("expected");
    QTest::newRow("all OK") << R::ok << R::ok << R::ok << R::ok;
    // The rows give the precedence: bad first, then reasonable, then pending, and OK only if all
    // three are OK. A single missing measure is enough to hold back an OK.
    QTest::newRow("OK, Pendente, Pendente") << R::ok << R::pending << R::pending << R::pending;
    // Pending does not hide a reasonable rating; only an otherwise OK result is turned into
    // pending.
    QTest::newRow("Razoavel, Pendente, OK")
        << R::reasonable << R::pending << R::ok << R::reasonable;
    QTest::newRow("one bad wins over everything") << R::ok << R::reasonable << R::bad << R::bad;
    QTest::newRow("bad with pending") << R::bad << R::pending << R::pending << R::bad;
}

void TestBenchmarkEvaluation::overallRating()
{
    QFETCH(BenchmarkRating, ticket);
    QFETCH(BenchmarkRating, receipts);
    QFETCH(BenchmarkRating, area);
    QFETCH(BenchmarkRating, expected);
    QCOMPARE(detail::overallRating({ticket, receipts, area}), expected);
}

void TestBenchmarkEvaluation::storeAlias_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("alias");
    // A blank text has an empty alias, which stands for no key at all.
    QTest::newRow("blank") << QStringLiteral("   ") << QString();
    QTest::newRow("numeric id") << QStringLiteral(" 12 ") << QStringLiteral("12");
    // As soon as a text has digits only these are kept, so L12 and 12 share an alias, and so do a
    // formatted document number and its bare digits.
    QTest::newRow("id with letters and digits") << QStringLiteral("L12") << QStringLiteral("12");
    QTest::newRow("formatted CNPJ")
        << QStringLiteral("12.345.678/0001-95") << QStringLiteral("12345678000195");
    // Without digits the text is trimmed and lowercased instead.
    QTest::newRow("letters only") << QStringLiteral(" Centro ") << QStringLiteral("centro");
    // The alias stays text and is not read as a number, so 03 and 3 remain different stores.
    QTest::newRow("leading zeros kept") << QStringLiteral("03") << QStringLiteral("03");
}

void TestBenchmarkEvaluation::storeAlias()
{
    QFETCH(QString, text);
    QFETCH(QString, alias);
    QCOMPARE(detail::storeAlias(text), alias);
}

void TestBenchmarkEvaluation::profileLookup_data()
{
    using Profiles = QList<OperationalBenchmarkStoreProfile>;
    QTest::addColumn<Profiles>("profiles");
    QTest::addColumn<QString>("expectedStoreId"); // empty: no profile
    QTest::addColumn<double>("expectedArea");

    QTest::newRow("by id") << Profiles{profile(QStringLiteral("7"), 400, 8)} << QStringLiteral("7")
                           << 400.0;
    QTest::newRow("by code") << Profiles{profile(QStringLiteral("03"), 500, 9)}
                             << QStringLiteral("03") << 500.0;
    QTest::newRow("by formatted document")
        << Profiles{profile(QStringLiteral("12.345.678/0001-95"), 600, 10)}
        << QStringLiteral("12.345.678/0001-95") << 600.0;
    // Lookup tries the store's id, code and document in that order, but a configured profile
    // further on beats an unconfigured one found earlier.
    QTest::newRow("an unconfigured profile under the id loses to a configured one under the code")
        << Profiles{profile(QStringLiteral("7"), 0, 0), profile(QStringLiteral("03"), 500, 9)}
        << QStringLiteral("03") << 500.0;
    // The customised flag is enough to count as configured, so the profile under the id wins
    // despite its area of 0.
    QTest::newRow("a customised profile counts as configured without area")
        << Profiles{profile(QStringLiteral("7"), 0, 0, true), profile(QStringLiteral("03"), 500, 9)}
        << QStringLiteral("7") << 0.0;
    // The order follows the store's keys and not the list: 7 is the id and is tried before the
    // code 03, although its profile comes second.
    QTest::newRow("only unconfigured profiles: the first found")
        << Profiles{profile(QStringLiteral("03"), 0, 0), profile(QStringLiteral("7"), 0, 0)}
        << QStringLiteral("7") << 0.0;
    // Both ids reduce to the alias 7. The blanks in the expected id show which of the two profiles
    // was kept.
    QTest::newRow("a later profile with the same alias replaces the earlier")
        << Profiles{profile(QStringLiteral("7"), 100, 1), profile(QStringLiteral(" 7 "), 200, 2)}
        << QStringLiteral(" 7 ") << 200.0;
    QTest::newRow("another store's profile")
        << Profiles{profile(QStringLiteral("8"), 400, 8)} << QString() << 0.0;
    QTest::newRow("a blank store id is never indexed")
        << Profiles{profile(QStringLiteral("  "), 400, 8)} << QString() << 0.0;
}

void TestBenchmarkEvaluation::profileLookup()
{
    QFETCH(QList<OperationalBenchmarkStoreProfile>, profiles);
    QFETCH(QString, expectedStoreId);
    QFETCH(double, expectedArea);
    // The three keys differ, so each row can aim at exactly one of them. The document is bare
    // digits here while a profile may have it formatted, and both must meet in the same alias.
    const DashboardStore s =
        store(QStringLiteral("7"), QStringLiteral("03"), QStringLiteral("12345678000195"));
    const auto found = detail::profileForStore(detail::profilesByStoreAlias(profiles), s);
    // An empty expected id stands for no match, and then there is nothing further to compare.
    QCOMPARE(found.has_value(), !expectedStoreId.isEmpty());
    if (found) {
        QCOMPARE(found->storeId, expectedStoreId);
        QCOMPARE(found->areaVendasM2, expectedArea);
    }
}

void TestBenchmarkEvaluation::benchmarkLookup_data()
{
    using Items = QList<OperationalBenchmarkItem>;
    QTest::addColumn<Items>("benchmarks");
    QTest::addColumn<QString>("profileUf"); // empty: no profile
    QTest::addColumn<QString>("profileSegment");
    QTest::addColumn<QString>("expected"); // uf/segmento

    const auto pr = thresholds(QStringLiteral("PR"), QStringLiteral("Supermercado"));
    const auto spGeral = thresholds(QStringLiteral("SP"), QStringLiteral("Geral"));
    const auto mg = thresholds(QStringLiteral("MG"), QStringLiteral("Atacarejo"));
    QTest::newRow("the profile's state and segment")
        << Items{spGeral, pr} << QStringLiteral("PR") << QStringLiteral("Supermercado")
        << QStringLiteral("PR/Supermercado");
    // State and segment are compared exactly as written, so pr does not find PR and the lookup
    // falls back.
    QTest::newRow("case matters: SP/Geral")
        << Items{pr, spGeral} << QStringLiteral("pr") << QStringLiteral("Supermercado")
        << QStringLiteral("SP/Geral");
    // The segment alone is no match: BA/Geral goes to SP/Geral through the fallback.
    QTest::newRow("no match: SP/Geral") << Items{mg, pr, spGeral} << QStringLiteral("BA")
                                        << QStringLiteral("Geral") << QStringLiteral("SP/Geral");
    QTest::newRow("no profile: SP/Geral")
        << Items{pr, spGeral} << QString() << QString() << QStringLiteral("SP/Geral");
    // With SP/Geral absent as well, the first item is the last resort. It depends on the order of
    // the list.
    QTest::newRow("neither: the first of the list")
        << Items{mg, pr} << QStringLiteral("BA") << QStringLiteral("Geral")
        << QStringLiteral("MG/Atacarejo");
}

void TestBenchmarkEvaluation::benchmarkLookup()
{
    QFETCH(QList<OperationalBenchmarkItem>, benchmarks);
    QFETCH(QString, profileUf);
    QFETCH(QString, profileSegment);
    QFETCH(QString, expected);
    std::optional<OperationalBenchmarkStoreProfile> p;
    // Without a state the optional stays empty, which is the case of a store that has no profile.
    if (!profileUf.isEmpty()) {
        p = profile(QStringLiteral("1"), 100, 2);
        p->uf = profileUf;
        p->segmento = profileSegment;
    }
    const OperationalBenchmarkItem item = detail::benchmarkForProfile(benchmarks, p);
    QCOMPARE(item.uf + QLatin1Char('/') + item.segmento, expected);
}

void TestBenchmarkEvaluation::salesAndOrders_data()
{
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<int>("selectedCount");
    QTest::addColumn<bool>("withPeriodSales");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("orders");

    // The hourly entries are matched by numeric id. The sums of both slots, 1000 and 40, are
    // expected even though period figures are present.
    QTest::newRow("id 12 finds the hourly entry of store 12")
        << QStringLiteral("12") << 2 << true << 1000.0 << 40.0;
    // L12 is not a number, so the hourly entry of store 12 is not used although the alias would be
    // the same. The comparison by name supplies sales only, so orders stay 0 with two stores
    // selected.
    QTest::newRow("id L12 falls back to the comparison by name")
        << QStringLiteral("L12") << 2 << true << 777.0 << 0.0;
    // Sales and orders fall back separately: sales still come from the comparison, 777 and not the
    // period's 5000, while orders take the period's 300.
    QTest::newRow("a lone store without hourly entry takes the period's figures")
        << QStringLiteral("L12") << 1 << true << 777.0 << 300.0;
    QTest::newRow("a lone unknown store takes the period's figures")
        << QStringLiteral("99") << 1 << true << 5000.0 << 300.0;
    // With the period's figures left unset, the headline values 4200 and 150 are the last source.
    QTest::newRow("a lone unknown store without period figures takes the headline metrics")
        << QStringLiteral("99") << 1 << false << 4200.0 << 150.0;
    // Totals of the whole selection cannot be assigned to one store among several, so they are
    // used only when it is the only one selected.
    QTest::newRow("an unknown store among several has nothing")
        << QStringLiteral("99") << 2 << true << 0.0 << 0.0;
}

void TestBenchmarkEvaluation::salesAndOrders()
{
    QFETCH(QString, storeId);
    QFETCH(int, selectedCount);
    QFETCH(bool, withPeriodSales);
    QFETCH(double, sales);
    QFETCH(double, orders);

    DashboardData data;
    data.storeHourlySales = {hourly(11, 300, 10), hourly(12, 1000, 40)};
    StoreComparison comparison;
    // The name must equal the tradeName given to store L12 below, as that is what links the two.
    comparison.name = QStringLiteral("Loja Centro");
    comparison.sales = 777;
    data.storeComparisons = {comparison};
    data.sales.value = 4200;
    data.tickets.value = 150;
    if (withPeriodSales) {
        data.resumo.periodSales.salesTotal = 5000;
        data.resumo.periodSales.customerReceipts = 300;
    }
    DashboardStore s = store(storeId, QString(), QString());
    // Only L12 gets the name of the comparison; the other stores must not find it by accident.
    s.tradeName =
        storeId == QLatin1String("L12") ? QStringLiteral("Loja Centro") : QStringLiteral("Outra");
    QCOMPARE(detail::salesForStore(data, s, selectedCount), sales);
    QCOMPARE(detail::ordersForStore(data, s, selectedCount), orders);
}

void TestBenchmarkEvaluation::periodDays_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("days");
    QTest::newRow("one day") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << 1;
    // Both ends count: 29 days lie between the dates, plus 1 gives 30.
    QTest::newRow("thirty days") << QDate(2026, 3, 1) << QDate(2026, 3, 30) << 30;
    // The sign is dropped before the 1 is added: 29 + 1 = 30. Adding it to -29 first would end at
    // 28.
    QTest::newRow("reversed dates drop the sign") << QDate(2026, 3, 30) << QDate(2026, 3, 1) << 30;
}

void TestBenchmarkEvaluation::periodDays()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, days);
    QCOMPARE(detail::periodDays(start, end), days);
}

void TestBenchmarkEvaluation::measuresOfAConfiguredStore()
{
    OperationalBenchmarkCatalog catalog;
    catalog.benchmarks = {thresholds(QStringLiteral("SP"), QStringLiteral("Supermercado"))};
    catalog.storeProfiles = {profile(QStringLiteral("12"), 400, 8)};
    DashboardData data;
    // Ticket is 360000 / 12000 = 30. Receipts per area are 12000 / 400 / 30 days = 1. Area per
    // employee is 400 / 8 = 50. Each lies between its two limits, hence three reasonable ratings.
    data.storeHourlySales = {hourly(12, 360000, 12000)};

    const auto results = detail::buildResults(catalog,
                                              data,
                                              QDate(2026, 3, 1),
                                              QDate(2026, 3, 30),
                                              {store(QStringLiteral("12"), {}, {})});
    QCOMPARE(results.size(), 1);
    const detail::StoreBenchmarkResult &r = results.first();
    QCOMPARE(r.days, 30);
    QCOMPARE(r.averageTicket, 30.0);
    // A missing measure turns into -1 and fails the comparison, where reading an empty optional
    // would be undefined.
    QCOMPARE(r.receiptsPerSquareMeter.value_or(-1), 1.0);
    QCOMPARE(r.areaPerEmployee.value_or(-1), 50.0);

    const auto assessments = r.assessments();
    QCOMPARE(assessments[0].label, QStringLiteral("Ticket medio"));
    QCOMPARE(assessments[0].value, QStringLiteral("R$ 30,00"));
    QCOMPARE(assessments[0].reference, QStringLiteral("Ruim < R$ 20,00 | OK > R$ 35,00"));
    QCOMPARE(assessments[1].label, QStringLiteral("Cupons por m2"));
    // The value has four decimals and its reference two.
    QCOMPARE(assessments[1].value, QStringLiteral("1,0000"));
    QCOMPARE(assessments[1].reference, QStringLiteral("Ruim < 0,50 | OK > 1,50"));
    QCOMPARE(assessments[2].label, QStringLiteral("Area por funcionario"));
    QCOMPARE(assessments[2].value, QStringLiteral("50,0 m2"));
    // Shows <= where the other two references show <, matching the rule that exactly 40 is bad.
    QCOMPARE(assessments[2].reference, QStringLiteral("Ruim <= 40 | OK > 60"));
    QCOMPARE(ratingLabels(r),
             (QStringList{QStringLiteral("Razoavel"),
                          QStringLiteral("Razoavel"),
                          QStringLiteral("Razoavel")}));
    QCOMPARE(r.overallRating(), BenchmarkRating::reasonable);
}

void TestBenchmarkEvaluation::storeWithoutProfileIsPending()
{
    OperationalBenchmarkCatalog catalog;
    // SP/Geral stands second on purpose: picking it proves the fallback for a missing profile, not
    // just the first item.
    catalog.benchmarks = {thresholds(QStringLiteral("PR"), QStringLiteral("Atacarejo")),
                          thresholds(QStringLiteral("SP"), QStringLiteral("Geral"))};
    DashboardData data;
    // 4000 / 100 = 40 is above the OK limit of 35. Ticket needs no profile, so it is rated while
    // the other two wait for one.
    data.storeHourlySales = {hourly(5, 4000, 100)}; // ticket 40: OK
    const auto results = detail::buildResults(
        catalog, data, QDate(2026, 3, 1), QDate(2026, 3, 1), {store(QStringLiteral("5"), {}, {})});
    const detail::StoreBenchmarkResult &r = results.first();
    QVERIFY(!r.profile);
    QCOMPARE(r.benchmark.segmento, QStringLiteral("Geral"));
    QVERIFY(!r.receiptsPerSquareMeter);
    QVERIFY(!r.areaPerEmployee);
    const auto assessments = r.assessments();
    // A measure without a value shows what has to be set up instead of a number.
    QCOMPARE(assessments[1].value, QStringLiteral("Configurar area"));
    QCOMPARE(assessments[2].value, QStringLiteral("Configurar equipe"));
    QCOMPARE(ratingLabels(r),
             (QStringList{
                 QStringLiteral("OK"), QStringLiteral("Pendente"), QStringLiteral("Pendente")}));
    // One OK and two pending give pending, so the good ticket alone does not make the store OK.
    QCOMPARE(r.overallRating(), BenchmarkRating::pending);
}

void TestBenchmarkEvaluation::storeWithoutReceiptsRatesBadTicket()
{
    OperationalBenchmarkCatalog catalog;
    catalog.benchmarks = {thresholds(QStringLiteral("SP"), QStringLiteral("Geral"))};
    // Area without employees: receipts per m² are measured, area per employee is not.
    catalog.storeProfiles = {profile(QStringLiteral("5"), 300, 0)};
    // The dashboard data is empty, so sales and orders are 0 for both stores. The ticket must then
    // be 0 and not the result of a division by zero.
    const auto results = detail::buildResults(
        catalog,
        DashboardData{},
        QDate(2026, 3, 1),
        QDate(2026, 3, 2),
        {store(QStringLiteral("5"), {}, {}), store(QStringLiteral("6"), {}, {})});
    const detail::StoreBenchmarkResult &r = results.first();
    QCOMPARE(r.averageTicket, 0.0);
    // Receipts are 0 / 300 / 2 days = 0, a measured value. It is rated bad against 0.5, whereas
    // the area per employee has no employees to divide by and stays pending.
    QCOMPARE(r.receiptsPerSquareMeter.value_or(-1), 0.0);
    QVERIFY(!r.areaPerEmployee);
    QCOMPARE(
        ratingLabels(r),
        (QStringList{QStringLiteral("Ruim"), QStringLiteral("Ruim"), QStringLiteral("Pendente")}));
    QCOMPARE(r.overallRating(), BenchmarkRating::bad);
    // Results keep the order of the stores passed in, and a store without a profile still gets its
    // entry.
    QCOMPARE(results.at(1).store.id, QStringLiteral("6"));
}

// The evaluation uses no widgets, and QColor works without a GUI application, so a core
// application is enough.
QTEST_GUILESS_MAIN(TestBenchmarkEvaluation)
#include "tst_benchmark_evaluation.moc"
