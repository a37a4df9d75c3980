/*
 * Checks how a dashboard answer in JSON becomes a DashboardData value. One group of tests compares
 * a full fixture, read once and shared as m_full, with expected values written out part by part. A
 * second group feeds small snippets to the readers to pin down aliases, letter case, number and
 * date texts, defaults and the rule for an empty answer. The last test reads the same text through
 * the streaming parsers, whole and in pieces, and demands the result that the finished tree gives.
 * The readers differ in how they treat a dot in a number or an unreadable value, so a rule shown
 * for one may not hold for another.
 */
#include "features/dashboard/domain/dashboard_data.h"
#include "support/fixtures.h"
#include "support/summary_payload_builder.h"

#include <boost/json/parse.hpp>

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace orvex;

namespace {

using test::fixtureText;
using test::parseObject;

// The QByteArray made here selects the overload brought in by the using declaration; passing the
// pointer on unchanged would make this function call itself. The text ends at its first null byte.
json::Object parseObject(const char *text)
{
    return parseObject(QByteArray(text));
}

json::Object fixture(const QString &name)
{
    return test::fixtureObject(name);
}

// The answer read as the service reads it: the long lists while parsing.
DashboardData readStreamed(const QByteArray &text)
{
    json::StreamedLists lists(DashboardData::streamPlan());
    boost::system::error_code ec;
    boost::json::parse_options options;
    const json::Value value = json::parseStreaming(
        std::string_view(text.constData(), size_t(text.size())), ec, {}, options, lists);
    // get_object() does not check what the value holds, so this test has to come first. qFatal
    // ends the whole test program and not just the current row.
    if (ec || !value.is_object())
        qFatal("not a JSON object");
    // fromJson is handed nothing but the parsed object, so the lists gathered during the parse are
    // tied to the call by this scope. It is made after the parse and lives until the result has
    // been built.
    const json::StreamedLists::Scope scope(lists);
    return DashboardData::fromJson(value.get_object());
}

// The same, the answer arriving in pieces of `size` bytes.
DashboardData readInPieces(const QByteArray &text, qsizetype size)
{
    json::StreamedLists lists(DashboardData::streamPlan());
    json::IncrementalParser parser({}, boost::json::parse_options(), &lists);
    // Cuts without regard to content: 12 bytes with a size of 5 arrive as 5, 5 and 2, since mid()
    // clips the last piece. Numbers, escapes and multi-byte characters can be split, so the parser
    // has to carry its state from one write to the next. The size must be positive, or the loop
    // would not advance.
    for (qsizetype at = 0; at < text.size(); at += size) {
        const QByteArray piece = text.mid(at, size);
        parser.write(std::string_view(piece.constData(), size_t(piece.size())));
    }
    // Whether the pieces made up one complete object is known after the last write, so the result
    // is asked for here; an empty optional ends the program.
    const std::optional<json::Object> object = parser.finish();
    if (!object)
        qFatal("not a JSON object");
    const json::StreamedLists::Scope scope(lists);
    return DashboardData::fromJson(*object);
}

// A moment in the time zone of the machine that runs the test. QDateTime compares instants, so
// such an expectation follows the machine's zone, while utc() below names a fixed instant.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

QDateTime utc(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::utc());
}

// The values follow the member order of MetricValue. Leaving out the variation means that there is
// none, which is not the same as a variation of 0.
MetricValue
metric(const char *label, double value, const char *unit, std::optional<double> variation = {})
{
    return {QString::fromUtf8(label), value, QString::fromUtf8(unit), variation};
}

} // namespace

class TestDashboardData : public QObject
{
    Q_OBJECT
private slots:
    void fullPayloadHeadline();
    void fullPayloadResumo();
    void fullPayloadVendas();
    void fullPayloadFinanceiro();
    void fullPayloadOperacional();
    void fullPayloadAbcCurve();
    void envelope_data();
    void envelope();
    void emptinessRule_data();
    void emptinessRule();
    void metrics_data();
    void metrics();
    void distributions();
    void displaySales();
    void resumoReading();
    void comparativeAndHourlyReading();
    void financeReading();
    void priceReading_data();
    void priceReading();
    void promotionActive_data();
    void promotionActive();
    void merchandiseForResale_data();
    void merchandiseForResale();
    void pendingPriceChange_data();
    void pendingPriceChange();
    void itemSearchAnswer_data();
    void itemSearchAnswer();
    void abcCurveProducts();
    void readingWhileParsingMatchesTheTree_data();
    void readingWhileParsingMatchesTheTree();

private:
    // Read once, when the test object is constructed and before a slot runs. The fullPayload slots
    // share it and do not change it, so they can run alone or in another order.
    DashboardData m_full = DashboardData::fromJson(fixture(QStringLiteral("summary_full.json")));
};

// The first two metrics expect a variation and the other two expect none. The label "Vendas
// brutas" must be kept; the metrics rows further down show the default "Vendas" for answers that
// give no label.
void TestDashboardData::fullPayloadHeadline()
{
    QVERIFY(m_full.hasData);
    QCOMPARE(m_full.sales, metric("Vendas brutas", 152340.75, "currency", 4.5));
    QCOMPARE(m_full.margin, metric("Margem bruta", 23.4, "percent", -1.5));
    QCOMPARE(m_full.averageTicket, metric("Ticket medio", 48.9, "currency"));
    QCOMPARE(m_full.tickets, metric("Atendimentos", 3115, "number"));
    const QList<RankingItem> ranking{{QStringLiteral("Arroz Tipo 1 5kg"), 12500.5},
                                     {QStringLiteral("Feijao Carioca 1kg"), 8300.25},
                                     {QStringLiteral("Oleo de Soja 900ml"), 4100}};
    QCOMPARE(m_full.topProducts, ranking);
    const QList<StoreComparison> stores{{QStringLiteral("Loja Centro"), 90000},
                                        {QStringLiteral("Loja Bairro"), 62340.75}};
    QCOMPARE(m_full.storeComparisons, stores);
}

void TestDashboardData::fullPayloadResumo()
{
    const ResumoDashboardData &r = m_full.resumo;
    // The outer parentheses are required: the preprocessor does not treat braces as grouping, so
    // the commas of a bare list would split it into extra macro arguments. The values go by member
    // order, and a member inserted in the middle would shift those after it.
    QCOMPARE(r.periodSales,
             (ResumoSalesPeriod{
                 152340.75, 3115, 48.91, 7.25, 21012, 1840, 6.75, 160000, 98765.4, 1200.5}));
    QCOMPARE(r.monthSales, (ResumoSalesMonth{310500.5, 12, 450000}));
    QCOMPARE(r.monthSalesByBranch,
             (QList<ResumoBranchAmount>{{QStringLiteral("Centro"), 200000},
                                        {QStringLiteral("Bairro"), 110500.5}}));
    // The size comes first because a failed QCOMPARE returns from the function, so index 0 is not
    // reached on an empty list.
    QCOMPARE(r.branchComparisons.size(), 1);
    QVERIFY(r.branchComparisons[0] ==
            (ResumoBranchComparison{QStringLiteral("Centro"), 90000, 24.5}));
    QVERIFY(r.accountsPayableByBranch ==
            (QList<ResumoBranchAmount>{{QStringLiteral("Centro"), 35000}}));
    QVERIFY(r.accountsReceivableByBranch ==
            (QList<ResumoBranchAmount>{{QStringLiteral("Bairro"), 12500}}));
    QVERIFY(r.hasData());
}

void TestDashboardData::fullPayloadVendas()
{
    const QList<HourlySaleSlot> expectedSlots{
        {QStringLiteral("08:00"), QStringLiteral("09:00"), 5100.5, 3.35, 120},
        {QStringLiteral("09:00"), QStringLiteral("10:00"), 7200.5, 4.73, 151}};
    QCOMPARE(m_full.hourlySlots, expectedSlots);
    QCOMPARE(m_full.hourlySlots[1].rangeLabel(), QStringLiteral("09:00 - 10:00"));
    // The second store has no slots but is still expected, with an empty list, so stores are not
    // dropped for lack of sales.
    const QList<StoreHourlySales> stores{
        {1,
         QStringLiteral("Loja Centro"),
         {{QStringLiteral("08:00"), QStringLiteral("09:00"), 3000, 2, 70}}},
        {2, QStringLiteral("Loja Bairro"), {}}};
    QCOMPARE(m_full.storeHourlySales, stores);

    // The two amounts add up to the total: 140000 + 12340.75 = 152340.75. One share is stated as
    // 91.9 and the other stays unset; reading does not work it out, which is left to shareOf() as
    // distributions() shows.
    QCOMPARE(
        m_full.salesModels,
        (OperacionalDistributionData{152340.75,
                                     {{QStringLiteral("NFC-e"), 140000, 2900, 91.9},
                                      {QStringLiteral("NF-e"), 12340.75, 215, std::nullopt}}}));
    QCOMPARE(
        m_full.paymentMethods,
        (OperacionalDistributionData{152340.75,
                                     {{QStringLiteral("Cartao de credito"), 80000, 1500, 52.5},
                                      {QStringLiteral("Pix"), 72340.75, 1615, std::nullopt}}}));

    // comparative is an optional, and a failed QVERIFY returns from the function, so the
    // dereference below is not reached without a value.
    QVERIFY(m_full.comparative);
    const ComparativeSalesData &c = *m_full.comparative;
    QCOMPARE(c.dayGoal, 5200.0);
    QCOMPARE(c.previousYearDailyAverage, 4800.5);
    QCOMPARE(c.monthlyTrend, 160500.0);
    QCOMPARE(c.dailyAverage, 5078.03);
    // Wrapping the expected point in std::optional gives both sides of QCOMPARE the same type; it
    // also makes a missing best day a plain mismatch.
    QCOMPARE(c.bestDay, std::optional(DailySalePoint{local(2025, 3, 14), 7900.1}));
    QCOMPARE(c.worstDay, std::optional(DailySalePoint{local(2025, 3, 2), 2100.4}));
    QCOMPARE(c.dailySales,
             (QList<DailySalePoint>{{local(2025, 3, 1), 5000}, {local(2025, 3, 2), 2100.4}}));
    QCOMPARE(c.storeSeries,
             (QList<StoreDailySalesSeries>{{1,
                                            QStringLiteral("Loja Centro"),
                                            {{local(2025, 3, 1), 3000}},
                                            QStringLiteral("L01"),
                                            QStringLiteral("12345678000190")}}));
    // The second entry has the id 3 and leaves its last two texts empty, so neither consecutive
    // ids nor these texts can be relied on.
    QCOMPARE(
        c.monthlyStoreSales,
        (QList<MonthlyStoreSale>{{1,
                                  QStringLiteral("Loja Centro"),
                                  200000,
                                  250000,
                                  QStringLiteral("L01"),
                                  QStringLiteral("12345678000190")},
                                 {3, QStringLiteral("Loja Bairro"), 110500.5, 200000, {}, {}}}));
}

void TestDashboardData::fullPayloadFinanceiro()
{
    const FinanceiroDashboardData &f = m_full.financeiro;
    const QList<FinanceiroFilialSeries> receber{
        {QStringLiteral("Loja Centro"),
         {{QStringLiteral("Em aberto"),
           {{local(2025, 3, 1), 1500.5}, {utc(2025, 3, 2, 12, 0), 250.25}},
           FinanceiroSeriesKind::info},
          {QStringLiteral("Vencido"), {{local(2025, 3, 1), 0}}, FinanceiroSeriesKind::danger}}}};
    QCOMPARE(f.contasReceber.filiais, receber);
    // The sum of the two points, 1500.5 + 250.25. They lie on different days and one is given in
    // UTC, which makes no difference to the total.
    QCOMPARE(f.contasReceber.filiais[0].series[0].total(), 1750.75);
    // This series has a point, but its value is 0: hasData() goes by the values and not by the
    // number of points.
    QVERIFY(!f.contasReceber.filiais[0].series[1].hasData());
    // Kind names are matched with their letter case.
    const QList<FinanceiroFilialSeries> pagar{
        {QStringLiteral("Loja Bairro"),
         {{QStringLiteral("A pagar"), {{local(2025, 3, 3), 980}}, FinanceiroSeriesKind::neutral}}}};
    QCOMPARE(f.contasPagar.filiais, pagar);

    // The expected figures agree with one another: 152340.75 - 116700.2 = 35640.55, which is 23.4
    // % of the first. The last product runs at a loss, and its -120.5 and -1.45 must keep their
    // sign.
    const RentabilidadeData expected{
        152340.75,
        116700.2,
        35640.55,
        23.4,
        {{QStringLiteral("Mercearia"),
          90000,
          70000,
          20000,
          22.2,
          {{QStringLiteral("Arroz Tipo 1 5kg"), 2.5, 12500.5, 2500, 20},
           {QStringLiteral("Feijao Carioca 1kg"), 300, 8300.25, -120.5, -1.45}}}}};
    QCOMPARE(f.rentabilidade, expected);
    QVERIFY(f.hasData());
}

void TestDashboardData::fullPayloadOperacional()
{
    const DashboardOperacionalData &o = m_full.operacional;
    QCOMPARE(o.modalidades,
             (OperacionalDistributionData{
                 152340.75, {{QStringLiteral("Balcao"), 152340.75, 3115, std::nullopt}}}));
    // The total is the sum of both entries, 90000 + 30 = 90030. Their shares are unset and must
    // stay so instead of turning into 0.
    QCOMPARE(o.secoes,
             (OperacionalDistributionData{90030,
                                          {{QStringLiteral("Mercearia"), 90000, 2000, std::nullopt},
                                           {QStringLiteral("Hortifruti"), 30, 0, std::nullopt}}}));

    PromotionProduct promoted{QStringLiteral("901"),
                              QStringLiteral("A5"),
                              QStringLiteral("Arroz Tipo 1 5kg"),
                              29.9,
                              24.9,
                              QStringLiteral("Aguardando Kanvo"),
                              23.9};
    // The start is a local midnight and the end an instant in UTC, so both forms of date meet in
    // one promotion.
    const PricePromotion promotion{QStringLiteral("P-10"),
                                   QStringLiteral("1"),
                                   QStringLiteral("Semana do arroz"),
                                   QStringLiteral("Loja Centro"),
                                   3,
                                   QStringLiteral("LEVE3"),
                                   true,
                                   local(2025, 3, 1),
                                   utc(2025, 3, 15, 23, 59, 59),
                                   {promoted}};
    QCOMPARE(o.precos.promotions, QList<PricePromotion>{promotion});
    QVERIFY(o.precos.promotions[0].products[0].hasPendingStatus());

    // Filled member by member and then compared as a whole within the store list below. Its
    // pending price of 27.9 differs from the current 1234.56, which is why hasPendingPriceChange()
    // must hold at the end.
    StoreProductPrice product;
    product.productId = QStringLiteral("901");
    product.productName = QStringLiteral("Arroz Tipo 1 5kg");
    product.productCode = QStringLiteral("A5");
    product.currentPrice = 1234.56;
    product.barcode = QStringLiteral("7891234567895");
    product.fullDescription = QStringLiteral("Arroz branco tipo 1 pacote 5kg");
    product.shortDescription = QStringLiteral("Arroz 5kg");
    product.unit = QStringLiteral("PC");
    product.productTypeCode = QStringLiteral("01");
    product.productTypeName = QStringLiteral("Mercadoria para revenda");
    product.photoUrl = QStringLiteral("https://img.example/arroz.png");
    product.stockBalance = 320;
    product.costPrice = 18.5;
    product.averageCost = 18.75;
    product.accountingCost = 18.6;
    product.finalCost = 18.9;
    product.registeredPurchasePrice = 18.4;
    product.lastSalePrice = 29.9;
    product.lastSaleDate = local(2025, 3, 7);
    product.lastPurchaseDate = local(2025, 3, 5, 10, 30);
    product.lastPurchaseDocument = QStringLiteral("NF 12345");
    product.lastPurchaseQuantity = 500;
    product.lastPurchasePrice = 18.4;
    product.lastSupplier = QStringLiteral("Cerealista Sul");
    product.pendingPrice = 27.9;
    // Year and month come first in each entry. Nothing is expected for month 3: the gap between 2
    // and 4 is not filled with zeros.
    product.monthlyMovements = {{2025, 2, 600, 580.5}, {2025, 4, 500, 410}};
    QCOMPARE(o.precos.storePrices,
             (QList<StorePrices>{{QStringLiteral("1"), QStringLiteral("Loja Centro"), {product}}}));
    const StoreProductPrice &read = o.precos.storePrices[0].products[0];
    // The full description is preferred to the product name; the priceReading rows show the name
    // taking over when it is blank.
    QCOMPARE(read.displayDescription(), QStringLiteral("Arroz branco tipo 1 pacote 5kg"));
    QVERIFY(read.hasProductTypeClassification());
    QVERIFY(read.isMerchandiseForResale());
    QVERIFY(read.hasPendingPriceChange());
    QVERIFY(!o.precos.isEmpty());
}

// The last two figures of an entry set its profit against sales and against cost: 2500 is 20 % of
// 12500.5 and 25 % of 10000.5. For the second product 8300.25 - 8420.75 = -120.5, which gives
// -1.45 and -1.43.
void TestDashboardData::fullPayloadAbcCurve()
{
    // "products" is null, so the list under "items" is used.
    const QList<AbcCurveProduct> products{{QStringLiteral("Arroz Tipo 1 5kg"),
                                           QStringLiteral("7891234567895"),
                                           12500.5,
                                           10000.5,
                                           2500,
                                           10000.5,
                                           2500,
                                           20,
                                           25},
                                          {QStringLiteral("Feijao Carioca 1kg"),
                                           QStringLiteral("F1"),
                                           8300.25,
                                           8420.75,
                                           -120.5,
                                           8420.75,
                                           -120.5,
                                           -1.45,
                                           -1.43}};
    QCOMPARE(m_full.abcCurve.products, products);
}

// Each row pairs an answer with the plain one it must equal. An object under "data" replaces the
// outer object completely, even when it is empty, whereas a null or a list there leaves the outer
// object in use.
void TestDashboardData::envelope_data()
{
    QTest::addColumn<QByteArray>("wrapped");
    QTest::addColumn<QByteArray>("plain");

    QTest::newRow("data object") << QByteArray(
                                        R"({"data":{"sales":10,"topProducts":[{"name":"A"}]}})")
                                 << QByteArray(R"({"sales":10,"topProducts":[{"name":"A"}]})");
    QTest::newRow("data null uses the outer object")
        << QByteArray(R"({"data":null,"sales":10})") << QByteArray(R"({"sales":10})");
    QTest::newRow("data list uses the outer object")
        << QByteArray(R"({"data":[1],"margin":3})") << QByteArray(R"({"margin":3})");
    QTest::newRow("empty data object is an empty payload")
        << QByteArray(R"({"data":{},"sales":10})") << QByteArray("{}");
}

// Both sides go through the same reader, so the rows need no expected figures. In the last row a
// sales value of 10 leaking in from the outer object would make the two results differ.
void TestDashboardData::envelope()
{
    QFETCH(QByteArray, wrapped);
    QFETCH(QByteArray, plain);
    QCOMPARE(DashboardData::fromJson(parseObject(wrapped)),
             DashboardData::fromJson(parseObject(plain)));
}

void TestDashboardData::emptinessRule_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("hasData");

    QTest::newRow("empty object") << QByteArray("{}") << false;
    // Names and empty containers do not count: a section with a name but no products and a store
    // with an empty product list leave the answer empty. Zeros do not count either, whether given
    // as a number, a text or an object.
    QTest::newRow("every figure 0 and every list empty")
        << QByteArray(R"({"metrics":{"sales":0,"margin":{"value":0}},"tickets":"0","topProducts":[],
            "resumo":{"periodSales":{"salesTotal":0}},"vendas":{"slots":[],"modelos":{"total":0,"items":[]}},
            "financeiro":{"rentabilidade":{"secoes":[{"nome":"X"}]}},
            "operacional":{"precos":{"storePrices":[{"storeId":"1","products":[]}]}},"abcCurve":{"products":[]}})")
        << false;
    // The goal of 100 is a real figure, but the comparison has no say in whether there is data.
    // The same goes for the sales per store in the next row.
    QTest::newRow("only a comparison")
        << QByteArray(R"({"vendas":{"comparative":{"dayGoal":100}}})") << false;
    QTest::newRow("only per-store hourly sales")
        << QByteArray(R"({"vendas":{"storeSales":[{"storeId":1,"slots":[{"total":5}]}]}})")
        << false;
    QTest::newRow("unknown keys only") << QByteArray(R"({"foo":1})") << false;
    QTest::newRow("a variation alone is no figure")
        << QByteArray(R"({"sales":{"value":0,"variation":3}})") << false;
    QTest::newRow("a sales figure") << QByteArray(R"({"sales":1})") << true;
    // Lists like this one count by their length: one entry is enough, even an object without
    // members.
    QTest::newRow("a ranked product with no value")
        << QByteArray(R"({"topProducts":[{}]})") << true;
    QTest::newRow("a store comparison") << QByteArray(R"({"storeComparisons":[{}]})") << true;
    QTest::newRow("a resumo list entry")
        << QByteArray(R"({"resumo":{"branchComparisons":[{}]}})") << true;
    QTest::newRow("an hourly slot") << QByteArray(R"({"vendas":{"slots":[{}]}})") << true;
    QTest::newRow("a payment method total")
        << QByteArray(R"({"vendas":{"formasPagamento":{"total":"1"}}})") << true;
    // Points count by their value, so the 2 matters here. In the full fixture a series whose one
    // point is 0 has no data.
    QTest::newRow("a payable point")
        << QByteArray(
               R"({"financeiro":{"contasPagar":{"filiais":[{"series":[{"points":[{"value":2}]}]}]}}})")
        << true;
    QTest::newRow("a profitability section product")
        << QByteArray(R"({"financeiro":{"rentabilidade":{"secoes":[{"produtos":[{}]}]}}})") << true;
    QTest::newRow("an operational section")
        << QByteArray(R"({"operacional":{"secoes":{"items":[{}]}}})") << true;
    QTest::newRow("a promotion") << QByteArray(R"({"operacional":{"precos":{"promotions":[{}]}}})")
                                 << true;
    // Both keys are accepted with capitals, even at the top level, whereas the metrics rows show
    // that a top-level "Sales" is not found.
    QTest::newRow("an ABC product") << QByteArray(R"({"AbcCurve":{"Products":[{}]}})") << true;
}

void TestDashboardData::emptinessRule()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, hasData);
    const DashboardData data = DashboardData::fromJson(parseObject(json));
    QCOMPARE(data.hasData, hasData);
    // An answer judged empty must equal empty() as a whole. Whatever else it held, such as the day
    // goal of 100 above, is dropped and not kept beside a false hasData.
    if (!hasData)
        QCOMPARE(data, DashboardData::empty());
}

void TestDashboardData::metrics_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<MetricValue>("sales");

    QTest::newRow("number") << QByteArray(R"({"sales":12})") << metric("Vendas", 12, "currency");
    // The comma is the decimal mark and a dot is not removed as a thousands separator. So "1234,5"
    // gives 1234.5, while "1.234,5" in the next row cannot be read and gives 0.
    QTest::newRow("text with a decimal comma")
        << QByteArray(R"({"sales":"1234,5"})") << metric("Vendas", 1234.5, "currency");
    QTest::newRow("text that does not parse")
        << QByteArray(R"({"sales":"1.234,5"})") << metric("Vendas", 0, "currency");
    QTest::newRow("object with thousands dot and decimal comma")
        << QByteArray(R"({"sales":{"valor":"1.234,56"}})") << metric("Vendas", 0, "currency");
    // Inside an object an unreadable text lets the search go on: "value" fails and "total"
    // supplies 7.5.
    QTest::newRow("object: a bad text is skipped")
        << QByteArray(R"({"sales":{"value":"x","total":"7,5"}})")
        << metric("Vendas", 7.5, "currency");
    QTest::newRow("object: capitalised key found")
        << QByteArray(R"({"sales":{"Valor":9,"Unidade":"BRL"}})") << metric("Vendas", 9, "BRL");
    // The variation follows the opposite rule to the value: the unreadable "x" ends its search, so
    // the 2 under the other key is not used.
    QTest::newRow("object: a bad variation text is none")
        << QByteArray(R"({"sales":{"value":1,"variation":"x","variacao":2}})")
        << metric("Vendas", 1, "currency");
    // The margin of 1 keeps the answer from counting as empty. The expected 0 therefore shows that
    // "Sales" was not matched, and does not come from empty().
    QTest::newRow("top level is matched exactly")
        << QByteArray(R"({"Sales":5,"margin":1})") << metric("Vendas", 0, "currency");
    QTest::newRow("null metric falls through to the top level")
        << QByteArray(R"({"metrics":{"sales":null},"sales":8})") << metric("Vendas", 8, "currency");
    QTest::newRow("metrics before the top level")
        << QByteArray(R"({"indicadores":{"vendas":3},"sales":8})")
        << metric("Vendas", 3, "currency");
    // The same key serves twice: it holds the object with the hourly slots, and its total is taken
    // as the sales figure when no other key gives one.
    QTest::newRow("the vendas object read as a metric")
        << QByteArray(R"({"vendas":{"total":44,"slots":[]}})") << metric("Vendas", 44, "currency");
    QTest::newRow("net revenue as the last alias")
        << QByteArray(R"({"netRevenue":6})") << metric("Vendas", 6, "currency");
    // The list is passed over, and as no other alias is present the default label, value and unit
    // remain. The margin again keeps the answer from being empty.
    QTest::newRow("a list is no metric")
        << QByteArray(R"({"sales":[1],"margin":1})") << metric("Vendas", 0, "currency");
}

void TestDashboardData::metrics()
{
    QFETCH(QByteArray, json);
    QFETCH(MetricValue, sales);
    QCOMPARE(DashboardData::fromJson(parseObject(json)).sales, sales);
}

void TestDashboardData::distributions()
{
    const DashboardData data = DashboardData::fromJson(parseObject(
        R"({"vendas":{"modelos":{"items":[{"label":"A","valor":10},{"label":"B","valor":30,"share":"50"}]},
            "formasPagamento":{"items":[{"valor":"1.234,56"},{"valor":"12.5"}]}}})"));
    // Without a total the items' values add up to it.
    QCOMPARE(data.salesModels.total, 40.0);
    // Item A states no share, so it is worked out as 10 / 40 = 25 %. Item B states "50", which
    // wins over the 75 % that 30 of 40 would give.
    QCOMPARE(data.salesModels.items[0].shareOf(40), 25.0);
    QCOMPARE(data.salesModels.items[1].shareOf(40), 50.0);
    // A total of 0 must give 0 and not the result of a division by zero.
    QCOMPARE(data.salesModels.items[0].shareOf(0), 0.0);
    QCOMPARE(data.salesModels.items[0].label, QStringLiteral("A"));
    // Operational family: "." is a thousands separator.
    QCOMPARE(data.paymentMethods.items[0].value, 1234.56);
    QCOMPARE(data.paymentMethods.items[1].value, 125.0);
    // Neither item of this list has a label, so the default text is expected.
    QCOMPARE(data.paymentMethods.items[1].label, QStringLiteral("Sem descricao"));
}

// The sales metric is shown unless its value is 0; then the period's sales total takes its place.
// In the first case 900 replaces the 0 while the label "V" and the variation 2 stay. In the second
// the metric's own 5 wins over 900.
void TestDashboardData::displaySales()
{
    const DashboardData fromPeriod = DashboardData::fromJson(parseObject(
        R"({"sales":{"value":0,"variation":2,"label":"V"},"resumo":{"periodSales":{"salesTotal":900}}})"));
    QCOMPARE(fromPeriod.displaySales(), metric("V", 900, "currency", 2));
    const DashboardData fromMetric = DashboardData::fromJson(
        parseObject(R"({"sales":5,"resumo":{"periodSales":{"salesTotal":900}}})"));
    QCOMPARE(fromMetric.displaySales(), metric("Vendas", 5, "currency"));
    QCOMPARE(DashboardData::empty().displaySales(), metric("Vendas", 0, "currency"));
}

void TestDashboardData::resumoReading()
{
    // Several keys appear twice, as an alias or in other letter case, to show where the search
    // stops: "salesTotal" before "SalesTotal", and "skuCount" before "skus" although it holds no
    // number. "Goal" is found despite its capital.
    const ResumoDashboardData resumo = ResumoDashboardData::fromJson(parseObject(
        R"({"periodSales":{"salesTotal":"12.5","SalesTotal":3,"skuCount":"x","skus":9,"Goal":"1,5"},
            "monthSales":null,"MonthSales":{"salesTotal":1},
            "monthSalesByBranch":[{"branchName":"  ","amount":1}]})"));
    // "." is a thousands separator; a text ends the search even when it does not parse.
    QCOMPARE(resumo.periodSales.salesTotal, 125.0);
    QCOMPARE(resumo.periodSales.skuCount, 0.0);
    QCOMPARE(resumo.periodSales.goal, 1.5);
    // The first alias present wins even when null.
    QCOMPARE(resumo.monthSales, ResumoSalesMonth{});
    // A name of nothing but spaces counts as missing, so the default is used.
    QCOMPARE(resumo.monthSalesByBranch[0].branchName, QStringLiteral("Filial"));
    QVERIFY(resumo.hasData());
    QVERIFY(!ResumoDashboardData::fromJson({}).hasData());
}

void TestDashboardData::comparativeAndHourlyReading()
{
    // The dot is a decimal mark in this reader, unlike in the resumo one: "1.5" stays 1.5, while
    // "1.234,56" cannot be read and gives 0. The goal is taken from the first of its two keys, so
    // the 9 is not used.
    const ComparativeSalesData c = ComparativeSalesData::fromJson(parseObject(
        R"({"dayGoal":"1.5","metaDia":9,"dailyAverage":"1.234,56","bestDay":[1],"worstDay":{"valor":2},
            "dailySales":[{"date":"05/03/2025","data":"2025-03-05","total":1}],
            "monthlyStoreSales":null,"MonthlyStoreSales":[{"storeId":1}]})"));
    QCOMPARE(c.dayGoal, 1.5);
    QCOMPARE(c.dailyAverage, 0.0);
    // A list in place of the object gives no day at all, while an object with a value but no date
    // still gives one. Such a day takes the current time, so the checks below allow a difference
    // of 60 seconds instead of an exact match.
    QVERIFY(!c.bestDay);
    QVERIFY(c.worstDay);
    QCOMPARE(c.worstDay->total, 2.0);
    // A point without a readable date is placed at the moment it was read.
    QVERIFY(qAbs(c.worstDay->date.secsTo(QDateTime::currentDateTime())) < 60);
    // The first date text ends the search even when it does not parse.
    QVERIFY(qAbs(c.dailySales[0].date.secsTo(QDateTime::currentDateTime())) < 60);
    // The null under the first key ends the search, so the filled list under the capitalised key
    // is not read.
    QVERIFY(c.monthlyStoreSales.isEmpty());

    const HourlySaleSlot slot =
        HourlySaleSlot::fromJson(parseObject(R"({"total":"1.5","orders":-2.5})"));
    // The slot states neither start nor end, so the label comes from the defaults for both.
    QCOMPARE(slot.rangeLabel(), QStringLiteral("00:00 - 01:00"));
    QCOMPARE(slot.total, 1.5);
    // Halves are rounded away from zero: -2.5 becomes -3, where cutting off the fraction would
    // give -2.
    QCOMPARE(slot.orders, qint64(-3));
}

void TestDashboardData::financeReading()
{
    const FinanceiroSeries series = FinanceiroSeries::fromJson(parseObject(
        R"({"kind":" danger ","points":[{"date":"2025-03-01","value":"1,5"},{"date":"2025-03-02","value":"1.234,5"}]})"));
    // The kind text is trimmed like every text, then matched exactly.
    QCOMPARE(series.kind, FinanceiroSeriesKind::danger);
    QCOMPARE(series.label, QStringLiteral("Serie"));
    // The second point, "1.234,5", cannot be read by this reader and adds 0, so the 1.5 of the
    // first point is the whole total.
    QCOMPARE(series.total(), 1.5);
    QVERIFY(series.hasData());
    QCOMPARE(FinanceiroSeries::fromJson({}).kind, FinanceiroSeriesKind::neutral);

    const RentabilidadeData profit =
        RentabilidadeData::fromJson(parseObject(R"({"secoes":[{"nome":"Vazia"}]})"));
    // A section with a name but no products stays in the list, as the next check shows, yet does
    // not count as data. A non-empty list of sections is therefore no sign of content.
    QVERIFY(!profit.hasData());
    QCOMPARE(profit.secoes[0].nome, QStringLiteral("Vazia"));
    QCOMPARE(RentabilidadeSecaoData::fromJson({}).nome, QStringLiteral("Secao"));
    QCOMPARE(RentabilidadeProdutoData::fromJson({}).nome, QStringLiteral("Produto"));
}

void TestDashboardData::priceReading_data()
{
    // The "field" column chooses which part of the product priceReading() turns into text, and
    // "expected" is that text. Plain literals streamed into a row are stored as QString, which
    // matches both columns.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("price with thousands dot and decimal comma")
        << QByteArray(R"({"currentPrice":"1.234,56"})") << "currentPrice"
        << "1234.56";
    QTest::newRow("price as a number") << QByteArray(R"({"currentPrice":12.5})") << "currentPrice"
                                       << "12.5";
    // In a text the dot is dropped as a thousands separator, so "12.5" becomes 125; the JSON
    // number 12.5 in the row above keeps its value.
    QTest::newRow("price text 12.5") << QByteArray(R"({"currentPrice":"12.5"})") << "currentPrice"
                                     << "125";
    // A text ends the search even when it is no number, so the 5 under the later key is not used.
    // A null, as in the next row, is passed over.
    QTest::newRow("bad stock text ends the search")
        << QByteArray(R"({"saldoEstoque":"abc","estoque":5})") << "stockBalance"
        << "none";
    QTest::newRow("stock from a later alias")
        << QByteArray(R"({"saldoEstoque":null,"estoque":5})") << "stockBalance"
        << "5";
    QTest::newRow("id in other letter case") << QByteArray(R"({"productID":"77"})") << "productId"
                                             << "77";
    QTest::newRow("descricao fills name") << QByteArray(R"({"descricao":"Cafe"})") << "productName"
                                          << "Cafe";
    // The same key fills the product name in the row above and the full description here, so one
    // text can serve both.
    QTest::newRow("descricao fills the full description")
        << QByteArray(R"({"descricao":"Cafe"})") << "displayDescription"
        << "Cafe";
    QTest::newRow("blank full description shows the name")
        << QByteArray(R"({"nome":"Cafe","fullDescription":"  "})") << "displayDescription"
        << "Cafe";
    QTest::newRow("defaults") << QByteArray("{}") << "nameAndCode"
                              << "Produto|-";
    QTest::newRow("day/month/year date does not parse")
        << QByteArray(R"({"dataUltimaVenda":"07/03/2025"})") << "lastSaleDate"
        << "none";
    // An unreadable date text is passed over in favour of the next alias. The stock balance above
    // and the daily sales points in comparativeAndHourlyReading() stop at the first text instead.
    QTest::newRow("bad date text moves on")
        << QByteArray(R"({"lastSaleDate":"x","dtUltimaVenda":"2025-03-07"})") << "lastSaleDate"
        << "2025-03-07";
    // The year may be given as text, and the month 3.6 is rounded to 4 and not cut to 3.
    QTest::newRow("year text and rounded month")
        << QByteArray(R"({"monthlyMovements":[{"ano":"2025","mes":3.6}]})") << "movement"
        << "2025-4";
}

void TestDashboardData::priceReading()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const StoreProductPrice p = StoreProductPrice::fromJson(parseObject(json));
    // QString::number() writes six significant digits by default, just enough for 1234.56. An
    // expectation with more digits would not match, because the printed value is rounded.
    const auto optional = [](std::optional<double> v) {
        return v ? QString::number(*v) : QStringLiteral("none");
    };
    // A field name that no branch knows leaves this empty, which fails the row because each row
    // expects some text. For a missing movement value(0) returns a default one, where an index
    // into an empty list would be invalid.
    QString actual;
    if (field == QLatin1String("currentPrice"))
        actual = QString::number(p.currentPrice);
    else if (field == QLatin1String("stockBalance"))
        actual = optional(p.stockBalance);
    else if (field == QLatin1String("productId"))
        actual = p.productId;
    else if (field == QLatin1String("productName"))
        actual = p.productName;
    else if (field == QLatin1String("displayDescription"))
        actual = p.displayDescription();
    else if (field == QLatin1String("nameAndCode"))
        actual = p.productName + QLatin1Char('|') + p.productCode;
    else if (field == QLatin1String("lastSaleDate"))
        actual =
            p.lastSaleDate ? p.lastSaleDate->date().toString(Qt::ISODate) : QStringLiteral("none");
    else if (field == QLatin1String("movement"))
        actual = QStringLiteral("%1-%2")
                     .arg(p.monthlyMovements.value(0).year)
                     .arg(p.monthlyMovements.value(0).month);
    QCOMPARE(actual, expected);
}

// The flag and the "sit" code are weighed together. A true flag, given as true or "S", settles it
// and beats sit "I". A false flag alone does not switch the promotion off; that takes an "I", with
// or without the flag. The code is trimmed and its letter case ignored, and a promotion that says
// nothing is active.
void TestDashboardData::promotionActive_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("active");

    QTest::newRow("nothing said") << QByteArray("{}") << true;
    QTest::newRow("sit I") << QByteArray(R"({"sit":"I"})") << false;
    QTest::newRow("sit a") << QByteArray(R"({"status":" a "})") << true;
    QTest::newRow("ativa S beats sit I") << QByteArray(R"({"ativa":"S","sit":"I"})") << true;
    QTest::newRow("active false without sit") << QByteArray(R"({"active":false})") << true;
    QTest::newRow("active false with sit I")
        << QByteArray(R"({"active":false,"sit":"I"})") << false;
    QTest::newRow("active true with sit I") << QByteArray(R"({"active":true,"sit":"I"})") << true;
}

void TestDashboardData::promotionActive()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, active);
    const PricePromotion promotion = PricePromotion::fromJson(parseObject(json));
    QCOMPARE(promotion.active, active);
    // No row states a type, so each of them must end up with this default.
    QCOMPARE(promotion.type, QStringLiteral("NR"));
}

// Either the code or the name can mark a product as resale. The codes "01" and "1 - Revenda" are
// accepted by themselves, while another code leaves the decision to the name. The name is compared
// without regard to letter case, and "Mercadoria" alone is not enough.
void TestDashboardData::merchandiseForResale_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("resale");

    QTest::newRow("code 01") << "01"
                             << "" << true;
    QTest::newRow("code 1 - Revenda") << "1 - Revenda"
                                      << "" << true;
    // The leading zeros are not stripped at will: "001" is not taken for "01", and the empty name
    // cannot make up for it.
    QTest::newRow("code 001 falls to the name") << "001"
                                                << "" << false;
    QTest::newRow("upper-case name") << ""
                                     << "MERCADORIA PARA REVENDA" << true;
    QTest::newRow("accented name") << "" << u"Mercadoria para Revenda (Revendão)"_qs << true;
    QTest::newRow("only mercadoria") << ""
                                     << "Mercadoria" << false;
    // The code 2 does not rule the product out, because the name is still looked at and decides.
    QTest::newRow("code 2 and a resale name") << "2"
                                              << "mercadoria de revenda" << true;
}

void TestDashboardData::merchandiseForResale()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, resale);
    StoreProductPrice product;
    product.productTypeCode = code;
    product.productTypeName = name;
    QCOMPARE(product.isMerchandiseForResale(), resale);
}

// Two prices count as equal within a small tolerance: a difference of 0.00005 is no change, while
// one cent is. This keeps floating-point noise from showing up as a pending price.
void TestDashboardData::pendingPriceChange_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("pending"); // NaN: none
    QTest::addColumn<bool>("expected");
    QTest::newRow("none") << 10.0 << qQNaN() << false;
    QTest::newRow("equal") << 10.0 << 10.0 << false;
    QTest::newRow("within a ten-thousandth") << 10.0 << 10.00005 << false;
    QTest::newRow("one cent") << 10.0 << 10.01 << true;
}

void TestDashboardData::pendingPriceChange()
{
    QFETCH(double, current);
    QFETCH(double, pending);
    QFETCH(bool, expected);
    StoreProductPrice product;
    product.currentPrice = current;
    // NaN is unequal even to itself, so the mark for "none" has to be tested with qIsNaN(). The
    // member is then left unset, as it is when an answer has no pending price.
    if (!qIsNaN(pending))
        product.pendingPrice = pending;
    QCOMPARE(product.hasPendingPriceChange(), expected);
}

void TestDashboardData::itemSearchAnswer_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("stores"); // storeId|storeName|product count

    QTest::newRow("object instead of a list")
        << QByteArray(R"({"storePrices":{}})") << QStringList();
    // The key is matched with its letter case, so "StorePrices" gives no stores, although the list
    // under it has an entry.
    QTest::newRow("no key") << QByteArray(R"({"StorePrices":[{}]})") << QStringList();
    // The number 1 is skipped without ending the list. The store that follows has no name and no
    // products, so it gets the default name and a count of 0.
    QTest::newRow("non-objects skipped") << QByteArray(R"({"storePrices":[1,{"storeId":"5"}]})")
                                         << QStringList{QStringLiteral("5|Filial|0")};
    // The numeric id 7 is turned into text, and a product without members still counts as one.
    QTest::newRow("aliases")
        << QByteArray(R"({"storePrices":[{"codFilial":7,"loja":"Centro","produtos":[{}]}]})")
        << QStringList{QStringLiteral("7|Centro|1")};
}

void TestDashboardData::itemSearchAnswer()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, stores);
    QStringList actual;
    // The first arg() call fills %1 and %2 together, so a percent sign in an id or a name is not
    // taken for a place mark at that step; the count then goes into %3.
    for (const StorePrices &store : storePricesFromSearch(parseObject(json)))
        actual << QStringLiteral("%1|%2|%3")
                      .arg(store.storeId, store.storeName)
                      .arg(store.products.size());
    QCOMPARE(actual, stores);
}

void TestDashboardData::abcCurveProducts()
{
    const AbcCurveData data = AbcCurveData::fromJson(parseObject(
        R"({"Products":{"x":1},"items":[{"DESCRIPTION":"Cafe","salesTotal":"x","vendaTotal":"1,5"}]})"));
    // The first non-null key decides even when it holds no list.
    QVERIFY(data.products.isEmpty());
    // An unreadable text is passed over here: "x" gives way to the 1,5 under the later key,
    // whereas the resumo reader would stop at the first text and give 0. The barcode of one space
    // is trimmed away and leaves the sku empty.
    const AbcCurveProduct product = AbcCurveProduct::fromJson(parseObject(
        R"({"DESCRIPTION":"Cafe","salesTotal":"x","vendaTotal":"1,5","codigoBarras":" "})"));
    QCOMPARE(product.description, QStringLiteral("Cafe"));
    QCOMPARE(product.salesTotal, 1.5);
    QCOMPARE(product.sku, QString());
    QCOMPARE(AbcCurveProduct::fromJson(json::Object{}).description, QStringLiteral("Produto"));
}

void TestDashboardData::readingWhileParsingMatchesTheTree_data()
{
    QTest::addColumn<QByteArray>("text");
    // A negative count in this column or the next means that the number is not checked for that
    // row.
    QTest::addColumn<int>("storeProducts"); // in the first store
    QTest::addColumn<int>("abcProducts");

    QTest::newRow("every field") << fixtureText(QStringLiteral("summary_full.json")) << -1 << -1;
    // A long answer, which the test cuts into pieces of 4093 bytes because single bytes are kept
    // for the short rows.
    QTest::newRow("generated summary")
        << QByteArray::fromStdString(test::buildSummaryPayload(300 * 1024)) << -1 << -1;
    // The price lists under their other keys and letter case, a null first
    // key, and entries that are not objects.
    QTest::newRow("aliases")
        << QByteArray(
               R"({"operacional":{"precos":{"storePrices":null,"PrecosPorFilial":[{"storeId":"1",)"
               R"("PRODUTOS":[{"productId":"9","currentPrice":"1.234,5"},7,{"productId":"10"}]},"x"]}},)"
               R"("curvaAbc":{"products":null,"items":[{"description":"A"},[],{"Description":"B"}]}})")
        << 2 << 2;
    // The first key the readers try wins, whichever comes first in the text.
    QTest::newRow("earlier key wins")
        << QByteArray(
               R"({"operacional":{"precos":{"storePrices":[{"Products":[{"productId":"a"}],)"
               R"("products":[{"productId":"b"},{"productId":"c"}]}]}},)"
               R"("abcCurve":{"items":[{"description":"I"}],"products":[{"description":"P"}]}})")
        << 2 << 1;
    // What matters here is that both ways of reading agree on which of the repeated lists is kept;
    // the -1 leaves its length open. The 0 holds because the text has no stores.
    QTest::newRow("repeated key")
        << QByteArray(
               R"({"abcCurve":{"products":[{"description":"first"}],"products":[{"description":"x"},{"description":"y"}]}})")
        << 0 << -1;
    // Under "data" the payload is the envelope's: lists beside it are not read.
    QTest::newRow("envelope and beside it")
        << QByteArray(R"({"data":{"abcCurve":{"products":[{"description":"in"}]}},)"
                      R"("abcCurve":{"products":[{"description":"out"},{"description":"out"}]}})")
        << 0 << 1;
    // Entries read from their members: odd values and keys give what they
    // give in the tree.
    QTest::newRow("odd values in streamed entries")
        << QStringLiteral(
               R"({"operacional":{"precos":{"storePrices":[{"storeId":"1","products":[)"
               R"({"productId":"a","PRODUCTID":"b","productName":"Caf\u00e9 \"forte\" ✓ 😀",)"
               R"("currentPrice":"1.234,5","barcode":null,"ean":" 789 ","stockBalance":"12",)"
               R"("costPrice":null,"precoCusto":3,"UNIT":"kg","unit":"  ","unidade":"UN",)"
               R"("photoUrl":{"src":"x"},"lastSaleDate":"2025-13-40","dataUltimaVenda":"2025-03-01",)"
               R"("monthlyMovements":{"year":1},"movimentosMensais":[{"ano":"2025","mes":3.5},7],)"
               R"("unknown":[1,{"a":2}],"productId":"c","finalCost":"x","cmv":2},)"
               R"({},{"productName":"","descricao":"D","codigo":12,"lastSupplier":true,)"
               R"("monthlyMovements":null,"pendingPrice":"1.5","Products":[1]},)"
               R"({"productId":18446744073709551615,"currentPrice":-0.0,"stockBalance":1e300}]}]}},)"
               R"("financeiro":{"contasPagar":{"filiais":[{"series":[{"label":"S","points":[)"
               R"({"date":"2025-03-01","value":"1,5"},{"date":" 2025-03-02T10:00:00Z ","value":null},)"
               R"({"date":"2025-03-03","DATE":"x","value":"1.234,5","Value":9}]}]}]}},)"
               R"("abcCurve":{"products":[{"Description":"B","description":"","DESCRICAO":"C",)"
               R"("salesTotal":"x","SalesTotal":"2,5","sku":[1],"costTotal":null,"CostTotal":"3"},)"
               R"({"description":"A","description":"A2"}]}})")
               .toUtf8()
        << 4 << 2;
    // Lists of the right name in the wrong place must not be picked up while streaming, so both
    // counts are 0. The sales figure of 5 keeps the answer from being reduced to empty(), which
    // would hide other differences.
    QTest::newRow("lists where no reader looks")
        << QByteArray(
               R"({"metrics":{"sales":5},"operacional":{"precos":{"products":[{"productId":"a"}],)"
               R"("storePrices":{"products":[{"productId":"b"}]}}},"abcCurve":{"x":{"products":[{}]}}})")
        << 0 << 0;
}

void TestDashboardData::readingWhileParsingMatchesTheTree()
{
    QFETCH(QByteArray, text);
    QFETCH(int, storeProducts);
    QFETCH(int, abcProducts);

    // The tree reading serves as the reference: it parses the whole text first and uses no
    // streamed lists. Both must agree in all that the comparison of DashboardData covers, not just
    // in the long lists.
    const DashboardData streamed = readStreamed(text);
    const DashboardData tree = DashboardData::fromJson(parseObject(text));
    QCOMPARE(streamed, tree);
    // Short texts are cut after each byte and after each fifth one, so the cuts fall inside keys,
    // numbers, escapes and multi-byte characters. Long ones use 4093 bytes, an odd size, so the
    // cuts drift against blocks of 4096 instead of falling on their edges.
    if (text.size() < 4096) {
        for (const qsizetype size : {1, 5})
            QCOMPARE(readInPieces(text, size), tree);
    } else {
        QCOMPARE(readInPieces(text, 4093), tree);
    }
    const QList<StorePrices> &stores = streamed.operacional.precos.storePrices;
    // An answer without stores counts as 0 products, so first() is not called on an empty list.
    if (storeProducts >= 0)
        QCOMPARE(stores.isEmpty() ? 0 : stores.first().products.size(), storeProducts);
    if (abcProducts >= 0)
        QCOMPARE(streamed.abcCurve.products.size(), abcProducts);
    // Without exact counts both readings could come out empty and still be equal. Asking for at
    // least one store product and one ABC product makes sure that the comparison had something to
    // compare.
    if (storeProducts < 0 && abcProducts < 0) {
        QVERIFY(!stores.isEmpty() && !stores.first().products.isEmpty());
        QVERIFY(!streamed.abcCurve.products.isEmpty());
    }
}

// Creates a core application object but no graphical one, so the tests run without a display. The
// moc include that follows is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestDashboardData)
#include "tst_dashboard_data.moc"
