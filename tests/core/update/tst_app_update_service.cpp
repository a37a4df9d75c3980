/*
 * Checks the update service in two layers: requests against a local scripted HTTP server, and the
 * reading of JSON answers without any network. For the first, the server's address is written to
 * an in-memory store, from which the service learns where to ask, and the recorded request or the
 * returned future is then examined. The second feeds small JSON bodies to fromJson and compares
 * the decision or package that comes out. The last test covers which download addresses count as
 * usable.
 */
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/update/app_update_service.h"
#include "support/future_wait.h"
#include "support/scripted_http_server.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// The text must hold a JSON object at its top level; malformed text makes the parser throw.
json::Object parse(const QByteArray &text)
{
    return boost::json::parse(text.toStdString()).as_object();
}

} // namespace

class TestAppUpdateService : public QObject
{
    Q_OBJECT
private slots:
    void queryOrder_data();
    void queryOrder();
    void checkReadsTheAnswer();
    void checkFailsWithTheApiMessage();
    void decision_data();
    void decision();
    void package_data();
    void package();
    void downloadUrlMustBeAWebAddress_data();
    void downloadUrlMustBeAWebAddress();
};

// The expected text is the whole raw query, so the order of the parameters is checked along with
// their values.
void TestAppUpdateService::queryOrder_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("numeric build")
        << "42"
        << QByteArray(
               "productCode=OrvexBI&platform=windows&version=1.2.3&buildNumber=42&channel=stable");
    // The blanks must be trimmed, not encoded into the query.
    QTest::newRow("build with blanks")
        << " 7 "
        << QByteArray(
               "productCode=OrvexBI&platform=windows&version=1.2.3&buildNumber=7&channel=stable");
    // The parameter is dropped altogether, not sent empty, and the ones around it keep their
    // order.
    QTest::newRow("build that is not a number is left out")
        << "abc" << QByteArray("productCode=OrvexBI&platform=windows&version=1.2.3&channel=stable");
    QTest::newRow("empty build is left out")
        << "" << QByteArray("productCode=OrvexBI&platform=windows&version=1.2.3&channel=stable");
}

void TestAppUpdateService::queryOrder()
{
    QFETCH(QString, build);
    QFETCH(QByteArray, query);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The answer has to be queued before check() is called, since the server replies from its
    // script. Its content matters little here; the request is what is examined.
    server.enqueue(ScriptedResponse::json(200, R"({"status":"ok"})"));
    auto store = std::make_shared<InMemorySecureStore>();
    store->write(EndpointConfigRepository::kQuovaKey, server.baseUrl());
    const AppUpdateService service(EndpointConfigRepository(store),
                                   AppInfo{QStringLiteral("1.2.3"), build});
    QVERIFY(waitFor(service.check()));
    // One check must cause exactly one request. This also makes first() below valid.
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest &request = server.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path(), QStringLiteral("/api/solvaneengine-updates/mobile-apps/effective"));
    QCOMPARE(request.rawQuery(), query);
    // The check must carry no credentials.
    QVERIFY(!request.hasHeader("Authorization"));
}

void TestAppUpdateService::checkReadsTheAnswer()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(
        ScriptedResponse::json(200, R"({"status":"ok","updateAvailable":true,"forceUpdate":false,
        "message":"Nova versao","latest":{"version":"2.0.0","downloadUrl":"https://d.example/orvex.msi",
        "buildNumber":"20","releaseNotes":"Correcoes"}})"));
    auto store = std::make_shared<InMemorySecureStore>();
    store->write(EndpointConfigRepository::kQuovaKey, server.baseUrl());
    const AppUpdateService service(EndpointConfigRepository(store),
                                   AppInfo{QStringLiteral("1.0.0"), QStringLiteral("1")});
    const auto future = service.check();
    QVERIFY(waitFor(future));
    // The fields are given by position: status, available, forced, message, package. The server
    // sends the build number as the text "20", and it must arrive as the number 20.
    const AppUpdateDecision expected{QStringLiteral("ok"),
                                     true,
                                     false,
                                     QStringLiteral("Nova versao"),
                                     AppUpdatePackage{QStringLiteral("2.0.0"),
                                                      QStringLiteral("https://d.example/orvex.msi"),
                                                      20,
                                                      QStringLiteral("Correcoes")}};
    QCOMPARE(future.result(), expected);
    // An available update is enough to notify; it need not be forced.
    QVERIFY(future.result().shouldNotify());
}

void TestAppUpdateService::checkFailsWithTheApiMessage()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(503, R"({"message":"Servico de versoes indisponivel"})"));
    auto store = std::make_shared<InMemorySecureStore>();
    store->write(EndpointConfigRepository::kQuovaKey, server.baseUrl());
    const AppUpdateService service(EndpointConfigRepository(store),
                                   AppInfo{QStringLiteral("1.0.0"), {}});
    // The failure comes through the future as an exception, not as a decision. The caller gets the
    // server's own message together with the HTTP status.
    const auto failure = failureOf<ApiException>(service.check());
    QVERIFY(failure);
    QCOMPARE(failure->message(), QStringLiteral("Servico de versoes indisponivel"));
    QCOMPARE(failure->statusCode(), std::optional<int>(503));
}

void TestAppUpdateService::decision_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<bool>("notify");
    QTest::addColumn<bool>("hasLatest");

    // The status outweighs the flags: forceUpdate is true here, yet nothing is announced.
    QTest::newRow("not configured never notifies")
        << QByteArray(R"({"status":"not_configured","forceUpdate":true})") << false << false
        << false;
    // The flag must be a JSON boolean; the text "true" is treated as not set.
    QTest::newRow("text true does not count")
        << QByteArray(R"({"updateAvailable":"true"})") << true << false << false;
    QTest::newRow("forced update notifies")
        << QByteArray(R"({"status":"ok","forceUpdate":true})") << true << true << false;
    QTest::newRow("no status counts as configured")
        << QByteArray(R"({"updateAvailable":true})") << true << true << false;
    // A latest of the wrong type is dropped without spoiling the rest: the update is still
    // announced, just without a package.
    QTest::newRow("latest that is not an object")
        << QByteArray(R"({"updateAvailable":true,"latest":"2.0"})") << true << true << false;
    // An empty object still counts as a package, but it does not notify by itself, as neither flag
    // is set.
    QTest::newRow("latest object") << QByteArray(R"({"latest":{}})") << true << false << true;
}

void TestAppUpdateService::decision()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, configured);
    QFETCH(bool, notify);
    QFETCH(bool, hasLatest);
    const AppUpdateDecision decision = AppUpdateDecision::fromJson(parse(body));
    QCOMPARE(decision.isConfigured(), configured);
    QCOMPARE(decision.shouldNotify(), notify);
    QCOMPARE(decision.latest.has_value(), hasLatest);
}

void TestAppUpdateService::package_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<AppUpdatePackage>("expected");

    QTest::newRow("build number as text") << QByteArray(R"({"version":"2.1","buildNumber":"31"})")
                                          << AppUpdatePackage{"2.1", {}, 31, std::nullopt};
    // 31.9 becomes 31; rounding would give 32.
    QTest::newRow("fractional build number is truncated")
        << QByteArray(R"({"buildNumber":31.9})") << AppUpdatePackage{{}, {}, 31, std::nullopt};
    // The whole text must be a number: "31a" gives no build at all, not 31.
    QTest::newRow("build number text that is not a number")
        << QByteArray(R"({"buildNumber":"31a"})")
        << AppUpdatePackage{{}, {}, std::nullopt, std::nullopt};
    // Null reads like a missing field: an empty version, no build and no notes.
    QTest::newRow("null values")
        << QByteArray(R"({"version":null,"buildNumber":null,"releaseNotes":null})")
        << AppUpdatePackage{{}, {}, std::nullopt, std::nullopt};
    // The number 2.0 must keep its decimal and become "2.0", not "2". Empty notes are present but
    // empty, which differs from the std::nullopt that null gives above.
    QTest::newRow("numbers in their text form")
        << QByteArray(R"({"version":2.0,"releaseNotes":""})")
        << AppUpdatePackage{"2.0", {}, std::nullopt, QString("")};
}

void TestAppUpdateService::package()
{
    QFETCH(QByteArray, body);
    QFETCH(AppUpdatePackage, expected);
    QCOMPARE(AppUpdatePackage::fromJson(parse(body)), expected);
}

void TestAppUpdateService::downloadUrlMustBeAWebAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("usable");
    // The blanks around the address are ignored when it is judged.
    QTest::newRow("https") << " https://d.example/a.msi " << true;
    // Plain http is refused for another host but accepted for the loopback address in the next
    // row, so the host decides as well as the scheme.
    QTest::newRow("http to another computer") << "http://d.example/a.msi" << false;
    QTest::newRow("http to this computer") << "http://127.0.0.1:18080/a.msi" << true;
    // An address with a user name and password in it is refused even over https.
    QTest::newRow("user info") << "https://u:p@d.example/a.msi" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("file scheme") << "file:///C:/Windows/system32/calc.exe" << false;
    QTest::newRow("custom handler") << "ms-settings:windowsupdate" << false;
    // Without a scheme the text is not completed to a web address but refused.
    QTest::newRow("no scheme") << "d.example/a.msi" << false;
}

void TestAppUpdateService::downloadUrlMustBeAWebAddress()
{
    QFETCH(QString, url);
    QFETCH(bool, usable);
    AppUpdateDecision decision;
    // The flags, the build and the notes stay unset, so the result rests on the address alone.
    decision.latest = AppUpdatePackage{QStringLiteral("2"), url, {}, {}};
    QCOMPARE(decision.hasDownloadUrl(), usable);
}

// No window is needed here, so the test runs on a QCoreApplication, which still provides the event
// loop for the network requests.
QTEST_GUILESS_MAIN(TestAppUpdateService)
#include "tst_app_update_service.moc"
