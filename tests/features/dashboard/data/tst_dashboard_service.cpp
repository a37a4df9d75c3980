/*
 * Runs the dashboard service against a local scripted HTTP server and checks both directions: the
 * method, path, query and body it sends, and how it turns answers into data or an ApiException. A
 * typical test queues an answer, builds a service from the fixture session, waits on the returned
 * future and then inspects the recorded requests. Answers are queued before the call that consumes
 * them, in call order. Server and service are local to each test or data row, so request counts
 * start at zero.
 */
#include "features/dashboard/data/dashboard_service.h"
#include "support/future_wait.h"
#include "support/scripted_http_server.h"
#include "support/summary_payload_builder.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// Compared with endsWith, while another part of the message is checked with contains, so the rest
// of the wording is left open.
const QString kTenantMessageEnd =
    QStringLiteral("Vincule o tenant operacional do Orvex BI no Quova e tente novamente.");

// The base URL is deliberately untidy, with blanks on both sides and a trailing slash, so each
// path comparison also covers its clean-up. A test can pass its own tenant id to replace the
// default.
UserSession sessionFor(const QString &baseUrl, const QString &tenantId = QStringLiteral("tenant-1"))
{
    UserSession session;
    session.accessToken = QStringLiteral("test-token");
    session.tenantId = tenantId;
    session.companyGroupId = QStringLiteral("g-9");
    session.operationalApiBaseUrl = QStringLiteral("  ") + baseUrl + QStringLiteral("/ ");
    // Only L01 and L02 carry a 14-digit document, one punctuated and one bare. L03 has 11 digits
    // and L04 has none, so neither can contribute to a storeIds value.
    session.stores = {
        {QStringLiteral("L01"),
         QStringLiteral("Centro"),
         QStringLiteral("01"),
         QStringLiteral("12.345.678/0001-90")},
        {QStringLiteral("L02"),
         QStringLiteral("Bairro"),
         QStringLiteral("02"),
         QStringLiteral("98765432000110")},
        {QStringLiteral("L03"),
         QStringLiteral("Sem CNPJ"),
         QStringLiteral("03"),
         QStringLiteral("123.456.789-01")},
        {QStringLiteral("L04"), QStringLiteral("Vazia"), QStringLiteral("04"), QString()},
    };
    return session;
}

// Decoding turns escaped commas and blanks back into plain text. The result is a list, not a map,
// so comparisons also fix the order of the parameters and would reveal a repeated one.
QList<QPair<QString, QString>> queryOf(const RecordedRequest &request)
{
    return request.query().queryItems(QUrl::FullyDecoded);
}

using Query = QList<QPair<QString, QString>>;

// These two parameters come first in each query compared below; tests append the others in the
// order in which they are expected on the wire.
Query baseQuery()
{
    return {{QStringLiteral("tenantId"), QStringLiteral("tenant-1")},
            {QStringLiteral("companyGroupId"), QStringLiteral("g-9")}};
}

// QVERIFY contains a plain return and cannot be used in a function that returns a value, so a
// timeout ends the whole run through qFatal. A failure stored in the future is rethrown by
// result().
template<typename T> T resultOf(const QFuture<T> &future)
{
    if (!waitFor(future))
        qFatal("request did not finish");
    return future.result();
}

} // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once per row. A new row
// therefore needs values for all the columns declared there, in the same order.
class TestDashboardService : public QObject
{
    Q_OBJECT
private slots:
    void summaryStoreFilter_data();
    void summaryStoreFilter();
    void summaryDates_data();
    void summaryDates();
    void summaryRequestAndAnswer();
    void largeSummaryIsRead();
    void emptySummaryBody();
    void failuresPassThrough();
    void blankTenantSendsNothing_data();
    void blankTenantSendsNothing();
    void itemSearch();
    void postBodies_data();
    void postBodies();
    void storesDirectory_data();
    void storesDirectory();
    void storesFailure();
    void benchmarkCatalog();
};

void TestDashboardService::summaryStoreFilter_data()
{
    QTest::addColumn<QStringList>("storeIds");
    QTest::addColumn<QString>("sent"); // "<none>": no storeIds parameter

    // An entry with exactly 14 digits is taken as a document and sent without punctuation:
    // 12.345.678/0001-90 becomes 12345678000190.
    QTest::newRow("formatted CNPJ as its digits")
        << QStringList{QStringLiteral("12.345.678/0001-90")} << "12345678000190";
    // The key is trimmed and compared without regard to case, so " l01 " finds L01, and what is
    // sent is that store's document, not its id.
    QTest::newRow("id with blanks matches a session id")
        << QStringList{QStringLiteral(" l01 ")} << "12345678000190";
    QTest::newRow("code matches a session code")
        << QStringList{QStringLiteral("02")} << "98765432000110";
    // With 13 digits the entry is no document, so it is tried as a store key; no session store has
    // it and it is dropped. The 15-digit row covers the other side of the limit.
    QTest::newRow("13 digits looked up as a key")
        << QStringList{QStringLiteral("1234567890123")} << "<none>";
    QTest::newRow("15 digits looked up as a key")
        << QStringList{QStringLiteral("123456789012345")} << "<none>";
    // Both stores are found, but their documents have 11 and 0 digits. With nothing left to send,
    // the parameter is omitted altogether.
    QTest::newRow("stores without a 14-digit document")
        << QStringList{QStringLiteral("L03"), QStringLiteral("L04")} << "<none>";
    // L02 and 98.765.432/0001-10 both resolve to 98765432000110, which is sent once, at its first
    // position. The order follows the selection, not the session, so the document of L01 comes
    // last.
    QTest::newRow("same store by id and by document")
        << QStringList{QStringLiteral("L02"),
                       QStringLiteral("98.765.432/0001-10"),
                       QStringLiteral("L01")}
        << "98765432000110,12345678000190";
    // "x" and the empty id match nothing and are skipped without failing the call; "01" is the
    // code of L01 and still resolves.
    QTest::newRow("unknown ids dropped")
        << QStringList{QStringLiteral("x"), QStringLiteral(""), QStringLiteral("01")}
        << "12345678000190";
    QTest::newRow("no selection") << QStringList() << "<none>";
}

void TestDashboardService::summaryStoreFilter()
{
    QFETCH(QStringList, storeIds);
    QFETCH(QString, sent);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(200, "{}"));
    const DashboardService service(sessionFor(server.baseUrl()));
    QVERIFY(waitFor(service.getSummary(QDate(2025, 3, 1), QDate(2025, 3, 7), storeIds)));

    Query expected = baseQuery();
    // The filter belongs between the base parameters and the dates. When no store resolves, the
    // parameter must be missing, not present with an empty value.
    if (sent != QLatin1String("<none>"))
        expected.append({QStringLiteral("storeIds"), sent});
    expected.append({QStringLiteral("startDate"), QStringLiteral("2025-03-01")});
    expected.append({QStringLiteral("endDate"), QStringLiteral("2025-03-07")});
    // Checked before indexing, since QCOMPARE leaves the test on a mismatch and requests()[0]
    // needs an entry.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(queryOf(server.requests()[0]), expected);
}

void TestDashboardService::summaryDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded month and day") << QDate(2025, 1, 5) << "2025-01-05";
    QTest::newRow("end of year") << QDate(2024, 12, 31) << "2024-12-31";
    // Only month and day are padded, to two digits. The year is written as it is, so 999 stays
    // three digits long, where Qt's own ISO format would give 0999.
    QTest::newRow("year below 1000") << QDate(999, 3, 7) << "999-03-07";
}

void TestDashboardService::summaryDates()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(DashboardService::_formatDate(date), text);
}

void TestDashboardService::summaryRequestAndAnswer()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The summary sits inside a "data" object, and the sales value is a string with a decimal
    // comma, so this one body covers unwrapping and number parsing.
    const QByteArray body =
        R"({"data":{"sales":{"value":"1234,5"},"topProducts":[{"name":"Cafe","value":3}]}})";
    server.enqueue(ScriptedResponse::json(200, body));
    const DashboardService service(sessionFor(server.baseUrl()));
    const DashboardData data =
        resultOf(service.getSummary(QDate(2025, 3, 1), QDate(2025, 3, 1), {}));

    // value(0) yields a default-constructed request if none arrived, so the comparisons fail in
    // the normal way instead of reading past the end.
    const RecordedRequest &request = server.requests().value(0);
    QCOMPARE(request.method, QByteArray("GET"));
    // The base URL was trimmed and lost its trailing "/".
    QCOMPARE(request.path(), QStringLiteral("/api/orvex/dashboard/resumo"));
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer test-token"));
    // The expected value comes from the same fromJson, which shows only that the service passes
    // the body through unchanged. The literal 1234.5 below checks the parsing itself.
    QCOMPARE(data, DashboardData::fromJson(boost::json::parse(body.toStdString()).as_object()));
    QCOMPARE(data.sales.value, 1234.5);
    QVERIFY(data.hasData);
}

void TestDashboardService::largeSummaryIsRead()
{
    // Past the client's threshold the answer is decoded and read on a worker thread.
    const std::string payload = buildSummaryPayload(2 * 1024 * 1024);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(200, QByteArray::fromStdString(payload)));
    const DashboardService service(sessionFor(server.baseUrl()));
    const DashboardData data =
        resultOf(service.getSummary(QDate(2025, 3, 1), QDate(2025, 3, 31), {}));
    // Parsed directly in the test, without the service, to give a reference for what the worker
    // thread produced.
    const DashboardData expected = DashboardData::fromJson(boost::json::parse(payload).as_object());
    QVERIFY(data.hasData);
    // Without this check, two empty price lists would compare equal and the test would prove
    // nothing about the large part of the answer.
    QVERIFY(!data.operacional.precos.storePrices.isEmpty());
    QCOMPARE(data.operacional.precos, expected.operacional.precos);
    QCOMPARE(data.abcCurve, expected.abcCurve);
    QCOMPARE(data.sales, expected.sales);
}

void TestDashboardService::emptySummaryBody()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // A 200 with no body at all is a valid, empty summary. It differs from a body holding the
    // wrong kind of JSON, which failuresPassThrough expects to be an error.
    server.enqueue(ScriptedResponse::json(200, QByteArray()));
    const DashboardService service(sessionFor(server.baseUrl()));
    QCOMPARE(resultOf(service.getSummary(QDate(2025, 3, 1), QDate(2025, 3, 1), {})),
             DashboardData::empty());
}

void TestDashboardService::failuresPassThrough()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The three answers are used up in this order by the three calls below, so moving either an
    // answer or a call breaks the pairing.
    server.enqueue(ScriptedResponse::json(401, R"({"message":"Sessao expirada"})"));
    server.enqueue(ScriptedResponse::json(200, "[1]"));
    ScriptedResponse hang = ScriptedResponse::json(200, "{}");
    hang.hang = true;
    server.enqueue(hang);
    // The 300 ms limit holds for all three calls. It has to be long enough for the first two
    // answers to arrive and short enough that the hanging one does not slow the run.
    const DashboardService service(sessionFor(server.baseUrl()), std::chrono::milliseconds(300));

    const auto expired =
        failureOf<ApiException>(service.getSummary(QDate(2025, 3, 1), QDate(2025, 3, 1), {}));
    QVERIFY(expired);
    // Status and text both come from the answer: 401 from the status line and the message from the
    // "message" field of the body.
    QCOMPARE(expired->statusCode(), std::optional<int>(401));
    QCOMPARE(expired->message(), QStringLiteral("Sessao expirada"));
    // "[1]" is well-formed JSON but not an object, so the call must fail with the format message
    // and not return an empty summary.
    const auto malformed =
        failureOf<ApiException>(service.getSummary(QDate(2025, 3, 1), QDate(2025, 3, 1), {}));
    QVERIFY(malformed);
    QCOMPARE(malformed->message(), QStringLiteral("Resposta da API em formato invalido."));
    const auto late =
        failureOf<ApiException>(service.getSummary(QDate(2025, 3, 1), QDate(2025, 3, 1), {}));
    QVERIFY(late);
    QCOMPARE(late->message(), QStringLiteral("Tempo de resposta esgotado."));
}

void TestDashboardService::blankTenantSendsNothing_data()
{
    QTest::addColumn<QString>("operation");
    // Each name is both the row label and the key for the if chain in the test. That chain ends in
    // a plain else for saveAbcCurveSettings, so a new name needs its own branch before it.
    for (const char *name : {"getStores",
                             "getSummary",
                             "searchItemPrices",
                             "requestPriceChange",
                             "requestPromotionStatusChange",
                             "saveMonthlyGoals",
                             "getOperationalBenchmark",
                             "saveOperationalBenchmark",
                             "saveAbcCurveSettings"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDashboardService::blankTenantSendsNothing()
{
    QFETCH(QString, operation);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Any request that did get out would be answered with 404. For getStores that counts as
    // success with the session's stores, and elsewhere the failure would carry a status code, so
    // the checks below would notice either.
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(404, "{}"); });
    // The tenant is not empty but consists of blanks and a tab, so a plain isEmpty() test in the
    // service would not catch it.
    const DashboardService service(sessionFor(server.baseUrl(), QStringLiteral(" \t ")));
    const QDate day(2025, 3, 1);

    std::optional<ApiException> failure;
    if (operation == QLatin1String("getStores"))
        failure = failureOf<ApiException>(service.getStores());
    else if (operation == QLatin1String("getSummary"))
        failure = failureOf<ApiException>(service.getSummary(day, day, {}));
    else if (operation == QLatin1String("searchItemPrices"))
        failure = failureOf<ApiException>(service.searchItemPrices(day, day, {}, false, {}));
    else if (operation == QLatin1String("requestPriceChange"))
        failure =
            failureOf<ApiException>(service.requestPriceChange({{}, {}, {}, {}, 1, 2, {}, {}}));
    else if (operation == QLatin1String("requestPromotionStatusChange"))
        failure = failureOf<ApiException>(service.requestPromotionStatusChange(true, {}, {}));
    else if (operation == QLatin1String("saveMonthlyGoals"))
        failure = failureOf<ApiException>(service.saveMonthlyGoals({}, 3, 2025));
    else if (operation == QLatin1String("getOperationalBenchmark"))
        failure = failureOf<ApiException>(service.getOperationalBenchmark());
    else if (operation == QLatin1String("saveOperationalBenchmark"))
        failure = failureOf<ApiException>(service.saveOperationalBenchmark());
    else
        failure = failureOf<ApiException>(service.saveAbcCurveSettings({}));

    QVERIFY(failure);
    // A missing status code shows that the failure was raised locally and does not stem from an
    // HTTP answer.
    QVERIFY(!failure->statusCode());
    QVERIFY(failure->message().contains(
        QLatin1String("o ambiente de dados desta empresa ainda nao foi configurado.")));
    QVERIFY(failure->message().endsWith(kTenantMessageEnd));
    QTest::qWait(50); // nothing is sent later either
    QVERIFY(server.requests().isEmpty());
}

void TestDashboardService::itemSearch()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The bare 1 in storePrices is not an object and is skipped, which leaves one store. The price
    // "1.234,5" uses a dot for thousands and a comma for decimals, so it reads as 1234.5.
    server.enqueue(ScriptedResponse::json(
        200,
        R"({"storePrices":[1,{"storeId":"5","products":[{"productName":"Cafe","currentPrice":"1.234,5"}]}]})"));
    const DashboardService service(sessionFor(server.baseUrl()));
    const QList<StorePrices> stores =
        resultOf(service.searchItemPrices(QDate(2025, 3, 1),
                                          QDate(2025, 3, 7),
                                          QStringLiteral("cafe torrado"),
                                          true,
                                          {QStringLiteral("L01")}));

    Query expected = baseQuery();
    // The store filter is resolved as for the summary: L01 goes out as its document.
    expected.append({QStringLiteral("storeIds"), QStringLiteral("12345678000190")});
    expected.append({QStringLiteral("startDate"), QStringLiteral("2025-03-01")});
    expected.append({QStringLiteral("endDate"), QStringLiteral("2025-03-07")});
    expected.append({QStringLiteral("query"), QStringLiteral("cafe torrado")});
    // The caller passes no limit; the service adds 500 itself, between the search text and the
    // resale flag.
    expected.append({QStringLiteral("limit"), QStringLiteral("500")});
    expected.append({QStringLiteral("resaleOnly"), QStringLiteral("true")});
    QCOMPARE(server.requests().value(0).path(), QStringLiteral("/api/orvex/dashboard/items"));
    QCOMPARE(queryOf(server.requests().value(0)), expected);
    QCOMPARE(stores.size(), 1);
    QCOMPARE(stores[0].storeId, QStringLiteral("5"));
    QCOMPARE(stores[0].products.value(0).currentPrice, 1234.5);
}

// Bodies are compared byte for byte, so the rows fix the order of the keys and the way numbers are
// written. Changing either in the service fails here even if the JSON means the same.
void TestDashboardService::postBodies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    // Ends with a comma so that a row can append its own fields. Adjacent raw literals are joined
    // by the compiler before the + is applied, so each row adds one single string.
    const QByteArray scope = R"({"tenantId":"tenant-1","companyGroupId":"g-9",)";
    // Used by the benchmark, profile and ABC rows. It lists the session stores that have a
    // 14-digit document; L03 and L04 are left out.
    const QByteArray storeIds = R"("storeIds":["12345678000190","98765432000110"],)";
    // The store id is sent as given, not replaced by its document as in queries. The whole number
    // 27 is written as 27.0, and the blank promotion id passed by the test must leave no
    // promotionId key.
    QTest::newRow("regular price change")
        << "priceRegular"
        << "/api/orvex/dashboard/prices/changes"
        << scope + R"("storeId":"L01","productId":"901","productCode":"A5",)"
                   R"("productName":"Arroz","currentPrice":29.9,)"
                   R"("requestedPrice":27.0,"source":"regular"})";
    // Here the promotion id is not blank, so it appears as the last key.
    QTest::newRow("promotional price change")
        << "pricePromotion"
        << "/api/orvex/dashboard/prices/changes"
        << scope + R"("storeId":"1","productId":"901","productCode":"A5",)"
                   R"("productName":"Arroz","currentPrice":24.9,)"
                   R"("requestedPrice":23.5,"source":"promotion",)"
                   R"("promotionId":"P-10"})";
    QTest::newRow("promotion status")
        << "promotionStatus"
        << "/api/orvex/dashboard/promotions/status/changes"
        << scope + R"("storeId":"1","promotionId":"P-10","active":false})";
    // The call takes month before year, 3 and then 2025, but the body puts year first. The goals
    // keep the caller's order, L02 before L01, and 2000 is written as 2000.0.
    QTest::newRow("monthly goals")
        << "goals"
        << "/api/orvex/dashboard/goals/monthly"
        << scope + R"("year":2025,"month":3,"goals":[{"storeId":"L02","goal":1500.5},)"
                   R"({"storeId":"L01","goal":2000.0}]})";
    // The test sets uf, segmento and the twelve limits only, yet customizado is expected to be
    // true. Neighbouring limits share a value: the first band ends at 30.0, where the second
    // begins.
    QTest::newRow("benchmark thresholds")
        << "benchmark"
        << "/api/orvex/dashboard/benchmark/operacional"
        << scope + storeIds +
               R"("benchmarks":[{"uf":"SP","segmento":"Supermercado",)"
               R"("ticketRuimMax":30.0,"ticketRazoavelMin":30.0,)"
               R"("ticketRazoavelMax":50.0,"ticketOkMin":50.0,)"
               R"("cuponsM2RuimMax":1.0,"cuponsM2RazoavelMin":1.0,)"
               R"("cuponsM2RazoavelMax":2.5,"cuponsM2OkMin":2.5,)"
               R"("areaFuncionarioRuimMax":20.0,)"
               R"("areaFuncionarioRazoavelMin":20.0,)"
               R"("areaFuncionarioRazoavelMax":35.0,)"
               R"("areaFuncionarioOkMin":35.0,"customizado":true}],)"
               R"("storeProfiles":[]})";
    // funcionariosAtivos is an integer and is written as 42, without the ".0" that whole
    // floating-point values get.
    QTest::newRow("store profile")
        << "profile"
        << "/api/orvex/dashboard/benchmark/operacional"
        << scope + storeIds +
               R"("benchmarks":[],"storeProfiles":[{"storeId":"L01","uf":"SP",)"
               R"("segmento":"Supermercado","areaVendasM2":850.5,)"
               R"("funcionariosAtivos":42,"customizado":true}]})";
    // The values are those of a default-constructed AbcCurveSettings: 50 + 25 + 15 + 9 + 1 = 100.
    // The abcSettings key appears in this row alone; the other two benchmark saves must leave it
    // out.
    QTest::newRow("ABC settings")
        << "abc"
        << "/api/orvex/dashboard/benchmark/operacional"
        << scope + storeIds +
               R"("benchmarks":[],"storeProfiles":[],"abcSettings":{"aPercent":50.0,)"
               R"("bPercent":25.0,"cPercent":15.0,"dPercent":9.0,"ePercent":1.0}})";
}

void TestDashboardService::postBodies()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // A 204 with no body has to count as success for all the saving calls, since none of them
    // returns data.
    server.enqueue(ScriptedResponse::json(204, QByteArray()));
    const DashboardService service(sessionFor(server.baseUrl()));

    QFuture<void> sent;
    if (operation == QLatin1String("priceRegular")) {
        // The values are matched by position, so the order here is the order of the keys in the
        // expected body, from store id to promotion id.
        sent = service.requestPriceChange({QStringLiteral("L01"),
                                           QStringLiteral("901"),
                                           QStringLiteral("A5"),
                                           QStringLiteral("Arroz"),
                                           29.9,
                                           27,
                                           QStringLiteral("regular"),
                                           QStringLiteral("  ")});
    } else if (operation == QLatin1String("pricePromotion")) {
        sent = service.requestPriceChange({QStringLiteral("1"),
                                           QStringLiteral("901"),
                                           QStringLiteral("A5"),
                                           QStringLiteral("Arroz"),
                                           24.9,
                                           23.5,
                                           QStringLiteral("promotion"),
                                           QStringLiteral("P-10")});
    } else if (operation == QLatin1String("promotionStatus")) {
        sent = service.requestPromotionStatusChange(
            false, QStringLiteral("P-10"), QStringLiteral("1"));
    } else if (operation == QLatin1String("goals")) {
        sent = service.saveMonthlyGoals(
            {{QStringLiteral("L02"), 1500.5}, {QStringLiteral("L01"), 2000}}, 3, 2025);
    } else if (operation == QLatin1String("benchmark")) {
        OperationalBenchmarkItem item;
        item.uf = QStringLiteral("SP");
        item.segmento = QStringLiteral("Supermercado");
        // The twelve numbers are four limits each for ticket, cuponsM2 and areaFuncionario, in the
        // order of the body: upper end of the first band, both ends of the second, start of the
        // third.
        sent = service.saveOperationalBenchmark(
            {item.copyWith(30, 30, 50, 50, 1, 1, 2.5, 2.5, 20, 20, 35, 35)});
    } else if (operation == QLatin1String("profile")) {
        const OperationalBenchmarkStoreProfile profile{QStringLiteral("L01"),
                                                       QStringLiteral("SP"),
                                                       QStringLiteral("Supermercado"),
                                                       850.5,
                                                       42,
                                                       true};
        // An empty first list is still written, as "benchmarks":[], and the profile goes into the
        // second list.
        sent = service.saveOperationalBenchmark({}, {profile});
    } else {
        sent = service.saveAbcCurveSettings(AbcCurveSettings{});
    }
    // waitFor covers only the case of a future that never finishes; a future that finished with an
    // exception gets past this line.
    QVERIFY(waitFor(sent));
    sent.waitForFinished(); // rethrows a failure
    // Exactly one request, so a save that was sent twice would fail here.
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest &request = server.requests()[0];
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path(), path);
    QCOMPARE(request.body, body);
}

void TestDashboardService::storesDirectory_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("labels"); // shortLabel of each store

    const QStringList session{QStringLiteral("01 - Centro"),
                              QStringLiteral("02 - Bairro"),
                              QStringLiteral("03 - Sem CNPJ"),
                              QStringLiteral("04 - Vazia")};
    // A 404 is not an error for this call: the list falls back to the session's four stores, in
    // their own order.
    QTest::newRow("404: the session's stores")
        << 404 << QByteArray(R"({"message":"nao"})") << session;
    // A 200 whose "stores" is not a list gives an empty result. The session's stores are used
    // neither as a fallback nor for merging in this case.
    QTest::newRow("stores not a list")
        << 200 << QByteArray(R"({"stores":{"id":1}})") << QStringList();
    // Id 99 is matched to L02 by its document and L03 by its id, and both keep the session's
    // names, not "Bairro SA" or "Nova". Stores from the answer come first in its order; L01 and
    // L04, which it lacks, follow in session order.
    QTest::newRow("merged with the session")
        << 200
        << QByteArray(
               R"({"stores":[{"id":"99","cnpj":"98.765.432/0001-10","legalName":"Bairro SA"},)"
               R"({"id":"L03","tradeName":"Nova"}]})")
        << QStringList{QStringLiteral("02 - Bairro"),
                       QStringLiteral("03 - Sem CNPJ"),
                       QStringLiteral("01 - Centro"),
                       QStringLiteral("04 - Vazia")};
}

void TestDashboardService::storesDirectory()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, labels);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(status, answer));
    const DashboardService service(sessionFor(server.baseUrl()));
    QStringList actual;
    for (const DashboardStore &store : resultOf(service.getStores()))
        actual << store.shortLabel();
    QCOMPARE(actual, labels);
    QCOMPARE(server.requests().value(0).path(), QStringLiteral("/api/orvex/dashboard/stores"));
    // The directory is asked for with the base parameters only; a storeIds or date parameter would
    // make the lists differ.
    QCOMPARE(queryOf(server.requests().value(0)), baseQuery());
}

void TestDashboardService::storesFailure()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Only the status differs in kind from the 404 row above: a 500 must reach the caller as a
    // failure and must not be covered up by the session's stores.
    server.enqueue(ScriptedResponse::json(500, R"({"message":"Falha"})"));
    const DashboardService service(sessionFor(server.baseUrl()));
    const auto failure = failureOf<ApiException>(service.getStores());
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), std::optional<int>(500));
    QCOMPARE(failure->message(), QStringLiteral("Falha"));
}

void TestDashboardService::benchmarkCatalog()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Keys are accepted in other spellings, here "Benchmarks" and "abc_settings". The bare 2 is
    // skipped, the null profile list reads as empty, and "R$ 1.234,50" loses its currency sign and
    // becomes 1234.5.
    server.enqueue(ScriptedResponse::json(
        200,
        R"({"Benchmarks":[{"uf":"SP","ticketRuimMax":"R$ 1.234,50"},2],"storeProfiles":null,)"
        R"("abc_settings":{"aPercent":40,"bPercent":30,"cPercent":20,"dPercent":0,"ePercent":0}})"));
    const DashboardService service(sessionFor(server.baseUrl()));
    const OperationalBenchmarkCatalog catalog = resultOf(service.getOperationalBenchmark());

    Query expected = baseQuery();
    // Every session store with a 14-digit document, not the caller's selection.
    expected.append({QStringLiteral("storeIds"), QStringLiteral("12345678000190,98765432000110")});
    QCOMPARE(queryOf(server.requests().value(0)), expected);
    QCOMPARE(catalog.benchmarks.size(), 1);
    QCOMPARE(catalog.benchmarks[0].ticketRuimMax, 1234.5);
    QVERIFY(catalog.storeProfiles.isEmpty());
    // The zeros sent for D and E are replaced by the defaults 9 and 1, while 40, 30 and 20 are
    // kept. The extra parentheses stop the macro from splitting the braced list at its commas.
    QCOMPARE(catalog.abcSettings, (AbcCurveSettings{40, 30, 20, 9, 1}));
}

// The guiless variant creates a QCoreApplication, which provides the event loop for the network
// traffic without needing a display.
QTEST_GUILESS_MAIN(TestDashboardService)
#include "tst_dashboard_service.moc"
