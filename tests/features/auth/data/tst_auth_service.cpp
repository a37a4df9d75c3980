/*
 * Checks how AuthService turns the platform's JSON answers into sessions, two-factor challenges or
 * error messages, and which requests it sends on the way. The tests that use HTTP build a fresh
 * Fixture, queue answers or install a handler before the call, wait for the future, then compare
 * the result and often the recorded requests. They follow the sign-in path: login, second factor,
 * refresh, then the choice of a company group, which resolves a tenant and reads its runtime
 * context. Most cases are table rows, and the names given to addColumn have to match those in
 * QFETCH. The last test calls the boolean reader directly, without a server.
 */
#include "core/config/app_config.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "features/auth/data/auth_service.h"
#include "support/future_wait.h"
#include "support/scripted_http_server.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// The failure tests compare these texts whole, so a rewording in the service has to be repeated
// here.
const QString kNoToken = QStringLiteral("O Quova nao retornou token de acesso.");
const QString kNoGroups = QStringLiteral("O Quova nao retornou grupos empresariais habilitados.");
const QString kNoChallenge = QStringLiteral("O Quova nao retornou o desafio de 2 fatores.");
const QString kNoBiLink =
    QStringLiteral("O Quova nao retornou o link operacional do FieldRelayV2 para este grupo.");
const QString kNoContext = QStringLiteral("O Quova nao retornou o contexto operacional do grupo.");
const QString kNoStores =
    QStringLiteral("O grupo selecionado nao possui lojas habilitadas no Quova.");
// The address from loginBody without its trailing slash, which the service is expected to strip.
const QString kBi = QStringLiteral("https://bi.grupo.example");
const QString kClearTextBiLink = QStringLiteral(
    "O Quova retornou um link operacional do FieldRelayV2 sem https para este grupo; "
    "use https para enderecos fora deste computador.");
const QString kInvalidBiLink = QStringLiteral(
    "O Quova retornou um link operacional do FieldRelayV2 invalido para este grupo.");

// A server on loopback and a service whose platform URL points at it.
struct Fixture
{
    ScriptedHttpServer server;
    // Has to stay above the service, whose initializer copies this pointer: members are
    // initialized in declaration order.
    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    AuthService service{EndpointConfigRepository(store), std::chrono::milliseconds(3000)};

    Fixture()
    {
        // A constructor cannot fail a test by returning, so the whole run is aborted instead.
        if (!server.listen())
            qFatal("no loopback server");
        // Written after the service was built, so the tests rely on the URL being read later than
        // construction. The extra slash checks that joining does not double it: the login path is
        // still expected as "/api/erp/auth/login".
        store->write(EndpointConfigRepository::kQuovaKey, server.baseUrl() + QLatin1Char('/'));
    }
    // Queued answers are served in the order of the calls, one per request, which the retry test
    // depends on.
    void answer(int status, const QByteArray &body)
    {
        server.enqueue(ScriptedResponse::json(status, body));
    }
};

// A login answer: one group with a tenant, stores and a BI address.
QByteArray loginBody(const QByteArray &extra = {})
{
    // The literal leaves the object open and the last brace is added after the extra text. That
    // text is therefore either empty or starts with a comma, as in ,"permissions":[].
    return R"({"accessToken":"tok-1","refreshToken":"ref-1",
              "user":{"id":"u1","name":"Ana Lima","email":"ana@mercado.example"},
              "companyGroup":{"id":"G1","name":"Rede Sol","tenantId":"T1",
                              "stores":[{"id":"1","name":"Loja Centro","code":"01","cnpj":"12.345.678/0001-90"}]},
              "orvexApiBaseUrl":"https://bi.grupo.example/")" +
           extra + "}";
}

// The starting point for choosing a group. The permission "old" and the bi.login address act as
// markers: finding them in the result shows that the answer did not replace them. Tenant and
// stores stay unset, so their values in the result come from the group or the answers.
UserSession sessionWithGroups()
{
    UserSession session;
    session.accessToken = QStringLiteral("tok-1");
    session.email = QStringLiteral("ana@mercado.example");
    session.permissions = {QStringLiteral("old")};
    session.operationalApiBaseUrl = QStringLiteral("https://bi.login.example");
    return session;
}

// The first argument is a complete JSON object, the second is entries placed beside it with a
// leading comma. For example, {} and ,"a":1 give {"loginContext":{},"a":1}.
QByteArray contextBody(const QByteArray &context, const QByteArray &outer = {})
{
    return "{\"loginContext\":" + context + outer + "}";
}

} // namespace

class TestAuthService : public QObject
{
    Q_OBJECT
private slots:
    void loginSendsTrimmedEmailAndPasswordAsTyped();
    void loginBuildsSession();
    void sessionReading_data();
    void sessionReading();
    void tokenAliases_data();
    void tokenAliases();
    void storesFromAuthorizedStoreIds();
    void loginFailures_data();
    void loginFailures();
    void challenges_data();
    void challenges();
    void verifyTwoFactorEncodesChallengeAndTrimsCode();
    void verifyTwoFactorMayAnswerWithAnotherChallenge();
    void refresh_data();
    void refresh();
    void refreshWithBlankTokenSendsNothing();
    void tenantResolution_data();
    void tenantResolution();
    void groupWithoutNumericIdAndTenantSendsNothing();
    void tenantNotFoundRetriesThroughBusinessGroupOnce_data();
    void tenantNotFoundRetriesThroughBusinessGroupOnce();
    void runtimeContextReading_data();
    void runtimeContextReading();
    void runtimeContextFailures_data();
    void runtimeContextFailures();
    void readBoolStopsAtFirstBoolean_data();
    void readBoolStopsAtFirstBoolean();
};

// The email loses its outer spaces, but the password keeps them, since they may be part of it. The
// body is compared byte for byte, so the order of the keys counts as well.
void TestAuthService::loginSendsTrimmedEmailAndPasswordAsTyped()
{
    Fixture f;
    f.answer(200, loginBody());
    const auto future =
        f.service.login(QStringLiteral("  ana@mercado.example "), QStringLiteral(" s3nha "));
    QVERIFY(waitFor(future));
    QCOMPARE(f.server.requests().size(), 1);
    const RecordedRequest &request = f.server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path(), QStringLiteral("/api/erp/auth/login"));
    QCOMPARE(request.body, QByteArray(R"({"email":"ana@mercado.example","password":" s3nha "})"));
    QVERIFY(!request.hasHeader("Authorization"));
}

void TestAuthService::loginBuildsSession()
{
    Fixture f;
    // The tenant object has a name but no id, so the expected id T1 has to come from the group
    // while the name comes from here.
    f.answer(200, loginBody(R"(,"tenant":{"name":"Tenant Sol"},"permissions":["dashboard",7])"));
    const auto future = f.service.login(QStringLiteral("ana@mercado.example"), QStringLiteral("x"));
    QVERIFY(waitFor(future));
    const AuthLoginResult result = future.result();
    QVERIFY(!result.challenge);
    QVERIFY(result.session);

    UserSession expected;
    expected.accessToken = QStringLiteral("tok-1");
    expected.refreshToken = QStringLiteral("ref-1");
    expected.userId = QStringLiteral("u1");
    expected.userName = QStringLiteral("Ana Lima");
    expected.email = QStringLiteral("ana@mercado.example");
    expected.tenantId = QStringLiteral("T1");
    expected.tenantName = QStringLiteral("Tenant Sol");
    expected.companyGroupId = QStringLiteral("G1");
    const StoreAccess store{QStringLiteral("1"),
                            QStringLiteral("Loja Centro"),
                            QStringLiteral("01"),
                            QStringLiteral("12.345.678/0001-90")};
    // A lone group is chosen automatically, so its store appears both in the session and inside
    // the group.
    expected.stores = {store};
    expected.companyGroups = {CompanyGroupAccess{
        QStringLiteral("G1"), QStringLiteral("Rede Sol"), QStringLiteral("T1"), {store}}};
    // The permission sent as the number 7 is kept in its text form instead of being dropped.
    expected.permissions = {QStringLiteral("dashboard"), QStringLiteral("7")};
    expected.operationalApiBaseUrl = kBi;
    QCOMPARE(*result.session, expected);
}

// The rows put the same facts under different keys and at different depths. An empty
// companyGroupId means that the user still has to choose a group, and storeCount counts the stores
// of the session, not those inside the groups.
void TestAuthService::sessionReading_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("companyGroupId");
    QTest::addColumn<int>("groupCount");
    QTest::addColumn<int>("storeCount");
    QTest::addColumn<QString>("tenantId");
    QTest::addColumn<bool>("isStaff");
    QTest::addColumn<QString>("biUrl");

    const QByteArray single = loginBody();
    QTest::newRow("data envelope reads like the object") << "{\"data\":" + single + "}"
                                                         << "G1" << 1 << 1 << "T1" << false << kBi;
    // With no group chosen, the session has 0 stores although group A lists one. The tenant comes
    // from the payload, and the missing BI address falls back to the configured default.
    QTest::newRow("two groups: none chosen")
        << QByteArray(R"({"token":"t","companyGroups":[{"id":"1","name":"A","stores":[{"id":"s"}]},
                      {"id":"2","name":"B"}],"tenant":{"id":"TT"}})")
        << "" << 2 << 0 << "TT" << false << AppConfig::defaultOrvexApiBaseUrl();
    // The separate group X makes the service choose, but the choice falls on the first entry of
    // the list: id 1 with T1, not X with TX. X does not join the list either, so the count stays
    // 2.
    QTest::newRow("single group beside a list picks the list's first")
        << QByteArray(R"({"jwt":"t","group":{"id":"X","tenantId":"TX"},
                      "groups":[{"id":"1","tenantId":"T1"},{"id":"2","tenantId":"T2"}],"orvexBaseUrl":"https://b"})")
        << "1" << 2 << 0 << "T1" << false << "https://b";
    // The group names no tenant, so Q9 is taken from the tenant object. The BI address loses its
    // final slash here too.
    QTest::newRow("group tenant falls back to the payload tenant")
        << QByteArray(
               R"({"token":"t","gruposEmpresariais":[{"grupoId":"9","nome":"Nove"}],"tenant":{"quovaTenantId":"Q9"},
                      "api":{"orvex_bi_api_base_url":"https://api/"}})")
        << "9" << 1 << 0 << "Q9" << false << "https://api";
    // The two stores use different id keys, storeId and lojaId, and both have to be counted.
    QTest::newRow("erpContext business group becomes the single group")
        << QByteArray(
               R"({"token":"t","erpContext":{"businessGroupId":"77","businessGroupName":"BG","tenantId":"T77",
                      "authorizedStores":[{"storeId":"1","storeName":"A"},{"lojaId":"2"}],"orvexApiBaseUrl":"https://ctx"}})")
        << "77" << 1 << 2 << "T77" << false << "https://ctx";
    // Two entries and no choice leave the tenant empty, and this is not an error: the tenant is
    // settled when a group is selected.
    QTest::newRow("available tenants of the erpContext")
        << QByteArray(
               R"({"token":"t","erpContext":{"availableTenants":[{"tenantId":"A1"},{"tenantId":"A2"}]}})")
        << "" << 2 << 0 << "" << false << AppConfig::defaultOrvexApiBaseUrl();
    QTest::newRow("authorized companies of the erpContext")
        << QByteArray(
               R"({"token":"t","erpContext":{"authorizedCompanies":[{"id":"C","tenantId":"TC","lojas":[{"id":"1"}]}]}})")
        << "C" << 1 << 1 << "TC" << false << AppConfig::defaultOrvexApiBaseUrl();
    QTest::newRow("operating companies of the user")
        << QByteArray(
               R"({"token":"t","user":{"operatingCompanies":[{"id":"O","tenantId":"TO","branches":[{"id":"1"},{"id":"2"}]}]}})")
        << "O" << 1 << 2 << "TO" << false << AppConfig::defaultOrvexApiBaseUrl();
    // Staff may sign in without a tenant, whereas the same shape with an ordinary email fails in
    // loginFailures. The padding and capitals check that the domain is compared trimmed and
    // without regard to case.
    QTest::newRow("staff without tenant")
        << (R"({"token":"t","user":{"email":"  BEA@)" +
            AppConfig::staffEmailDomain().toUpper().toUtf8() + R"( "},"companyGroup":{"id":"1"}})")
        << "1" << 1 << 0 << "" << true << AppConfig::defaultOrvexApiBaseUrl();
    QTest::newRow("staff by kind")
        << QByteArray(R"({"token":"t","user":{"kind":"Staff"},"companyGroup":{"id":"1"}})") << "1"
        << 1 << 0 << "" << true << AppConfig::defaultOrvexApiBaseUrl();
    // The flag is text in a snake_case key at the top level, and "sim" counts as true.
    QTest::newRow("staff by flag text")
        << QByteArray(R"({"token":"t","is_staff":"sim","companyGroup":{"id":"1"}})") << "1" << 1
        << 0 << "" << true << AppConfig::defaultOrvexApiBaseUrl();
}

void TestAuthService::sessionReading()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, companyGroupId);
    QFETCH(int, groupCount);
    QFETCH(int, storeCount);
    QFETCH(QString, tenantId);
    QFETCH(bool, isStaff);
    QFETCH(QString, biUrl);

    Fixture f;
    f.answer(200, body);
    const auto future = f.service.login(QStringLiteral("a@b.example"), QStringLiteral("x"));
    QVERIFY(waitFor(future));
    // Checked before the dereference below, because an answer read as a challenge leaves the
    // session empty.
    QVERIFY(future.result().session);
    const UserSession session = *future.result().session;
    QCOMPARE(session.companyGroupId, companyGroupId);
    QCOMPARE(session.companyGroups.size(), groupCount);
    QCOMPARE(session.stores.size(), storeCount);
    QCOMPARE(session.tenantId, tenantId);
    QCOMPARE(session.isStaff, isStaff);
    QCOMPARE(session.operationalApiBaseUrl, biUrl);
}

void TestAuthService::tokenAliases_data()
{
    QTest::addColumn<QByteArray>("tokenEntries");
    QTest::addColumn<QString>("token");
    QTest::newRow("Capitalised") << QByteArray(R"("AccessToken":"a")") << "a";
    QTest::newRow("snake_case") << QByteArray(R"("access_token":"b")") << "b";
    QTest::newRow("any letter case") << QByteArray(R"("ACCESSTOKEN":"c")") << "c";
    // A null under the first spelling ends the search among the spellings of that alias, so "x" is
    // not found. The search then goes on to the next aliases and ends at "j".
    QTest::newRow("null hides other spellings")
        << QByteArray(R"("accessToken":null,"access_token":"x","jwt":"j")") << "j";
    // Text made of spaces counts as missing, so the search moves on to the next alias.
    QTest::newRow("blank moves to the next alias")
        << QByteArray(R"("accessToken":"  ","Token":"t")") << "t";
    // The fraction survives: 12.0 becomes "12.0" and not "12".
    QTest::newRow("number in its text form") << QByteArray(R"("token":12.0)") << "12.0";
}

void TestAuthService::tokenAliases()
{
    QFETCH(QByteArray, tokenEntries);
    QFETCH(QString, token);
    Fixture f;
    // The group and its tenant are there because a login without them fails before the token can
    // be compared.
    f.answer(200, "{" + tokenEntries + R"(,"companyGroup":{"id":"1","tenantId":"T"}})");
    const auto future = f.service.login(QStringLiteral("a@b.example"), QStringLiteral("x"));
    QVERIFY(waitFor(future));
    QCOMPARE(future.result().session->accessToken, token);
}

// Bare ids become stores with a made-up name: " 12 " is trimmed and named "Loja 12", the empty id
// is dropped, and the number 7 becomes "7". Code and cnpj stay empty.
void TestAuthService::storesFromAuthorizedStoreIds()
{
    Fixture f;
    f.answer(200, R"({"token":"t","erpContext":{"businessGroupId":"5","tenantId":"T5",
                     "authorizedStoreIds":[" 12 ","",7]}})");
    const auto future = f.service.login(QStringLiteral("a@b.example"), QStringLiteral("x"));
    QVERIFY(waitFor(future));
    const QList<StoreAccess> expected{{QStringLiteral("12"), QStringLiteral("Loja 12"), {}, {}},
                                      {QStringLiteral("7"), QStringLiteral("Loja 7"), {}, {}}};
    QCOMPARE(future.result().session->stores, expected);
}

void TestAuthService::loginFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    // The group here also lacks a tenant, so the expected message shows that the token is checked
    // before the tenant.
    QTest::newRow("no token") << 200 << QByteArray(R"({"user":{},"companyGroup":{"id":"1"}})")
                              << kNoToken;
    QTest::newRow("no groups") << 200 << QByteArray(R"({"token":"t"})") << kNoGroups;
    // An explanation sent by the platform takes precedence over the service's own text.
    QTest::newRow("no groups, erpContext message")
        << 200 << QByteArray(R"({"token":"t","erpContext":{"mensagem":"Usuario sem empresas"}})")
        << "Usuario sem empresas";
    QTest::newRow("tenant not configured")
        << 200
        << QByteArray(
               R"({"token":"t","user":{"email":"ana@mercado.example"},"companyGroup":{"id":"1"}})")
        << AuthService::tenantNotConfigured().message();
    // The flag asks for a second factor, but without an id there is nothing to verify against, so
    // the login fails instead of returning an unusable challenge.
    QTest::newRow("two factors required without id")
        << 200
        << QByteArray(R"({"requiresTwoFactor":true,"twoFactor":{"deliveryTarget":"a***@b"}})")
        << kNoChallenge;
    QTest::newRow("wrong credentials")
        << 401 << QByteArray(R"({"message":"Credenciais invalidas"})") << "Credenciais invalidas";
    // Entries without the outer braces, complete enough for a session, so that the BI address is
    // what makes the next rows fail.
    const QByteArray group =
        R"("token":"t","companyGroup":{"id":"1","tenantId":"T1","stores":[{"id":"1"}]})";
    // An address on the local network is refused like any other host outside this computer when it
    // uses plain http.
    QTest::newRow("BI address over http to a LAN host")
        << 200 << "{" + group + R"(,"api":{"orvexApiBaseUrl":"http://10.1.2.3:8081"}})"
        << kClearTextBiLink;
    QTest::newRow("BI address with user info")
        << 200 << "{" + group + R"(,"orvexApiBaseUrl":"https://u:p@bi.grupo.example"})"
        << kInvalidBiLink;
    QTest::newRow("BI address of another scheme")
        << 200 << "{" + group + R"(,"orvexApiBaseUrl":"ftp://bi.grupo.example"})" << kInvalidBiLink;
}

void TestAuthService::loginFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    Fixture f;
    f.answer(status, body);
    const auto failure = failureOf<ApiException>(
        f.service.login(QStringLiteral("a@b.example"), QStringLiteral("x")));
    QVERIFY(failure);
    QCOMPARE(failure->message(), message);
    // One request shows that a failed login is not repeated.
    QCOMPARE(f.server.requests().size(), 1);
}

void TestAuthService::challenges_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("challengeId");
    QTest::addColumn<QString>("target");

    QTest::newRow("twoFactor object") << QByteArray(R"({"data":{"requiresTwoFactor":true,
        "twoFactor":{"challengeId":"c-1","deliveryTarget":"a***@mercado.example"}}})")
                                      << "c-1"
                                      << "a***@mercado.example";
    // An id is enough to make the answer a challenge, even when no flag requires one.
    QTest::newRow("id without any flag")
        << QByteArray(R"({"mfa":{"id":"c-2","maskedEmail":"m"}})") << "c-2"
        << "m";
    // Inside the challenge object, "token" is the challenge id and not an access token.
    QTest::newRow("flag text sim on the challenge")
        << QByteArray(R"({"challenge":{"required":"sim","token":"c-3","target":"t"}})") << "c-3"
        << "t";
    // The answer also carries an access token, yet the challenge wins and no session is made. A
    // missing target reads as empty text.
    QTest::newRow("null twoFactor gives way to mfa")
        << QByteArray(R"({"twoFactor":null,"mfa":{"id":"c-4"},"token":"t"})") << "c-4"
        << "";
}

void TestAuthService::challenges()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, challengeId);
    QFETCH(QString, target);
    Fixture f;
    f.answer(200, body);
    const auto future = f.service.login(QStringLiteral("a@b.example"), QStringLiteral("x"));
    QVERIFY(waitFor(future));
    const AuthLoginResult result = future.result();
    QVERIFY(!result.session);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    QCOMPARE(result.challenge, (TwoFactorChallenge{challengeId, target}));
}

// The challenge id is a single path segment, so "ab/c d" has to travel as ab%2Fc%20d; a bare slash
// would split it in two. The raw target is compared because the escapes matter here. The code is
// trimmed, as the email is at login.
void TestAuthService::verifyTwoFactorEncodesChallengeAndTrimsCode()
{
    Fixture f;
    f.answer(200, loginBody());
    const auto future =
        f.service.verifyTwoFactor(QStringLiteral("ab/c d"), QStringLiteral(" 123456 "));
    QVERIFY(waitFor(future));
    QVERIFY(future.result().session);
    const RecordedRequest &request = f.server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/api/erp/auth/2fa/challenges/ab%2Fc%20d/verify"));
    QCOMPARE(request.body, QByteArray(R"({"code":"123456"})"));
}

// A correct code does not have to end the sign-in: the answer is read as at login and may ask for
// a further step.
void TestAuthService::verifyTwoFactorMayAnswerWithAnotherChallenge()
{
    Fixture f;
    f.answer(200, R"({"twoFactor":{"challengeId":"next"}})");
    const auto future = f.service.verifyTwoFactor(QStringLiteral("c-1"), QStringLiteral("1"));
    QVERIFY(waitFor(future));
    QCOMPARE(future.result().challenge->challengeId, QStringLiteral("next"));
}

void TestAuthService::refresh_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message"); // empty: a session
    QTest::newRow("session") << loginBody() << "";
    QTest::newRow("challenge instead of a session")
        << QByteArray(R"({"requiresMfa":true,"mfa":{"id":"c"}})")
        << "Renovacao exige nova validacao de seguranca.";
}

// A refresh returns a plain session, which has no place for a challenge, so a challenge becomes an
// error. The token is sent exactly as given, with its leading space, and travels in the body
// without an Authorization header.
void TestAuthService::refresh()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    Fixture f;
    f.answer(200, body);
    const auto future = f.service.refresh(QStringLiteral(" r-1"));
    if (message.isEmpty()) {
        QVERIFY(waitFor(future));
        QCOMPARE(future.result().accessToken, QStringLiteral("tok-1"));
    } else {
        const auto failure = failureOf<ApiException>(future);
        QVERIFY(failure);
        QCOMPARE(failure->message(), message);
    }
    const RecordedRequest &request = f.server.requests().first();
    QCOMPARE(request.path(), QStringLiteral("/api/auth/refresh"));
    QCOMPARE(request.body, QByteArray(R"({"refreshToken":" r-1"})"));
    QVERIFY(!request.hasHeader("Authorization"));
}

// A token of spaces counts as no stored session, and the failure comes before any request.
void TestAuthService::refreshWithBlankTokenSendsNothing()
{
    Fixture f;
    const auto failure = failureOf<ApiException>(f.service.refresh(QStringLiteral("   ")));
    QVERIFY(failure);
    QCOMPARE(failure->message(), QStringLiteral("Sessao segura nao encontrada neste aparelho."));
    QVERIFY(f.server.requests().isEmpty());
}

// The paths column lists the expected requests in order. A group's own tenant is used directly,
// but a tenant that merely repeats the numeric group id, or is missing, is first looked up through
// the business group.
void TestAuthService::tenantResolution_data()
{
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QString>("groupTenant");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("tenantId");

    const QString ctx = QStringLiteral("/api/erp/runtime/tenants/%1/context");
    const QString bg = QStringLiteral("/api/erp/governance/business-groups/%1/tenant");
    // Tenant 123 equals group id 123, so the lookup runs first, answers T-123, and the context is
    // then asked for T-123.
    QTest::newRow("id copied into tenant")
        << "123"
        << "123" << QStringList{bg.arg(123), ctx.arg("T-123")} << "T-123";
    // The spaces around 42 must not reach the lookup path.
    QTest::newRow("numeric id without tenant")
        << " 42 "
        << "" << QStringList{bg.arg(42), ctx.arg("T-123")} << "T-123";
    // This tenant equals the group id as well, but the leading zero exempts it from the lookup.
    QTest::newRow("tenant with leading zero is kept")
        << "0123"
        << "0123" << QStringList{ctx.arg("0123")} << "0123";
    QTest::newRow("own tenant") << "123"
                                << "T9" << QStringList{ctx.arg("T9")} << "T9";
    QTest::newRow("text id with tenant") << "abc"
                                         << "T9" << QStringList{ctx.arg("T9")} << "T9";
}

void TestAuthService::tenantResolution()
{
    QFETCH(QString, groupId);
    QFETCH(QString, groupTenant);
    QFETCH(QStringList, paths);
    QFETCH(QString, tenantId);

    Fixture f;
    // Answers by path instead of from a queue, because some rows send one request and others two.
    // The context names no tenant, so the session keeps the resolved one.
    f.server.setHandler([](const RecordedRequest &request) {
        if (request.path().contains(QLatin1String("business-groups")))
            return ScriptedResponse::json(
                200, R"({"data":{"quovaTenantId":"T-123","businessGroupName":"Grupo 123"}})");
        return ScriptedResponse::json(
            200,
            contextBody(R"({"authorizedStoreIds":[1,2],"orvexApiBaseUrl":"https://bi.ctx/"})"));
    });
    const CompanyGroupAccess group{groupId, QStringLiteral("Rede"), groupTenant, {}};
    const auto future = f.service.selectCompanyGroup(group, sessionWithGroups());
    QVERIFY(waitFor(future));
    const UserSession session = future.result();
    QCOMPARE(session.tenantId, tenantId);
    // The id is kept as passed in, so " 42 " still has its spaces here although the path used 42.
    QCOMPARE(session.companyGroupId, groupId);
    QCOMPARE(session.stores.size(), 2);
    QCOMPARE(session.operationalApiBaseUrl, QStringLiteral("https://bi.ctx"));

    QStringList sent;
    for (const RecordedRequest &request : f.server.requests()) {
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        sent << request.path();
    }
    // The order is compared too: the lookup has to come before the context request that uses its
    // result.
    QCOMPARE(sent, paths);
}

// "abc" cannot be used for the business group lookup and no tenant is given, so the call fails
// without touching the network.
void TestAuthService::groupWithoutNumericIdAndTenantSendsNothing()
{
    Fixture f;
    const CompanyGroupAccess group{QStringLiteral("abc"), QStringLiteral("Rede"), {}, {}};
    const auto failure =
        failureOf<ApiException>(f.service.selectCompanyGroup(group, sessionWithGroups()));
    QVERIFY(failure);
    QCOMPARE(failure->message(), AuthService::tenantNotConfigured().message());
    QVERIFY(f.server.requests().isEmpty());
}

void TestAuthService::tenantNotFoundRetriesThroughBusinessGroupOnce_data()
{
    QTest::addColumn<bool>("secondContextSucceeds");
    QTest::newRow("retry succeeds") << true;
    QTest::newRow("retry fails for good") << false;
}

// The first context request for T1 answers 404, the lookup for group 55 gives T2, and the context
// is asked once more. A second 404 has to reach the caller instead of starting another round.
void TestAuthService::tenantNotFoundRetriesThroughBusinessGroupOnce()
{
    QFETCH(bool, secondContextSucceeds);
    Fixture f;
    // Capitals with an accented letter: recognizing this message has to ignore case beyond plain
    // ASCII.
    const QByteArray notFound =
        QStringLiteral(R"({"message":"TENANT ERP T1 NÃO ENCONTRADO"})").toUtf8();
    f.answer(404, notFound);
    f.answer(200, R"({"tenantId":"T2","businessGroupId":"55"})");
    // The third answer in the queue, served to the repeated context request.
    if (secondContextSucceeds)
        f.answer(200, contextBody(R"({"authorizedStores":[{"id":"s1"}]})"));
    else
        f.answer(404, notFound);

    const CompanyGroupAccess group{
        QStringLiteral("55"), QStringLiteral("Rede"), QStringLiteral("T1"), {}};
    const auto future = f.service.selectCompanyGroup(group, sessionWithGroups());
    if (secondContextSucceeds) {
        QVERIFY(waitFor(future));
        QCOMPARE(future.result().tenantId, QStringLiteral("T2"));
    } else {
        const auto failure = failureOf<ApiException>(future);
        QVERIFY(failure);
        QCOMPARE(failure->statusCode(), std::optional<int>(404));
    }
    QStringList sent;
    for (const RecordedRequest &request : f.server.requests())
        sent << request.path();
    // Three requests in both rows: in the failing one this shows that the second 404 led to no
    // further lookup.
    QCOMPARE(sent,
             (QStringList{QStringLiteral("/api/erp/runtime/tenants/T1/context"),
                          QStringLiteral("/api/erp/governance/business-groups/55/tenant"),
                          QStringLiteral("/api/erp/runtime/tenants/T2/context")}));
}

// The group passed in has tenant T1 and stores g1 and g2, so those ids in a result mean that the
// stores of the answer were not used.
void TestAuthService::runtimeContextReading_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("storeIds");
    QTest::addColumn<QStringList>("permissions");
    QTest::addColumn<QString>("biUrl");

    // The stores of a foreign tenant are ignored, while the permissions of the same answer are
    // still taken.
    QTest::newRow("context of another tenant keeps the group's stores")
        << contextBody(
               R"({"tenantId":"OTHER","authorizedStores":[{"id":"x"}],"permissions":["a"]})")
        << QStringList{"g1", "g2"} << QStringList{"a"} << "https://bi.login.example";
    // Matching ids let store x replace g1 and g2. The answer has no permissions, so "old" stays.
    QTest::newRow("context of the same tenant gives its stores")
        << contextBody(
               R"({"tenantId":"T1","businessGroupId":"G1","authorizedStores":[{"id":"x"}]})")
        << QStringList{"x"} << QStringList{"old"} << "https://bi.login.example";
    // The context may also arrive as erpContext. It names no tenant here, and its stores are
    // accepted. An empty permission list counts as missing.
    QTest::newRow("empty permissions keep the old ones")
        << QByteArray(R"({"erpContext":{"authorizedStoreIds":["9"],"permissions":[]}})")
        << QStringList{"9"} << QStringList{"old"} << "https://bi.login.example";
    // The address sits beside the context, not inside it, and still replaces the one from the
    // login.
    QTest::newRow("BI address at the top of the answer")
        << contextBody(R"({"authorizedStoreIds":["9"]})", R"(,"orvex_api_base_url":"https://top/")")
        << QStringList{"9"} << QStringList{"old"} << "https://top";
}

void TestAuthService::runtimeContextReading()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, storeIds);
    QFETCH(QStringList, permissions);
    QFETCH(QString, biUrl);
    Fixture f;
    f.answer(200, body);
    // T1 is not a copy of G1, so no lookup is sent and the single queued answer is enough.
    const CompanyGroupAccess group{
        QStringLiteral("G1"),
        QStringLiteral("Rede"),
        QStringLiteral("T1"),
        {{QStringLiteral("g1"), {}, {}, {}}, {QStringLiteral("g2"), {}, {}, {}}}};
    const auto future = f.service.selectCompanyGroup(group, sessionWithGroups());
    QVERIFY(waitFor(future));
    const UserSession session = future.result();
    QStringList ids;
    for (const StoreAccess &store : session.stores)
        ids << store.id;
    QCOMPARE(ids, storeIds);
    QCOMPARE(session.permissions, permissions);
    QCOMPARE(session.operationalApiBaseUrl, biUrl);
    QCOMPARE(session.accessToken, QStringLiteral("tok-1"));
}

void TestAuthService::runtimeContextFailures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("sessionBiUrl");
    QTest::addColumn<QString>("message");
    // An empty object counts as no context at all, which is reported before the lack of stores.
    QTest::newRow("empty context")
        << QByteArray(R"({"loginContext":{}})") << "https://b" << kNoContext;
    QTest::newRow("no stores") << contextBody(R"({"tenantId":"T1"})") << "https://b" << kNoStores;
    QTest::newRow("no stores, context message")
        << contextBody(R"({"tenantId":"T1","message":"Sem lojas liberadas"})") << "https://b"
        << "Sem lojas liberadas";
    // Unlike the login, this step does not fall back to the default address: with none in the
    // answer or the session it fails.
    QTest::newRow("no BI address anywhere")
        << contextBody(R"({"authorizedStoreIds":[1]})") << "" << kNoBiLink;
    QTest::newRow("BI address over http to a LAN host")
        << contextBody(R"({"authorizedStoreIds":[1],"orvexApiBaseUrl":"http://bi.lan:8081"})")
        << "https://b" << kClearTextBiLink;
    // The address carried over from the login is held to the same https rule as one from the
    // answer.
    QTest::newRow("BI address of the login over http to a LAN host")
        << contextBody(R"({"authorizedStoreIds":[1]})") << "http://192.168.0.9" << kClearTextBiLink;
}

void TestAuthService::runtimeContextFailures()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, sessionBiUrl);
    QFETCH(QString, message);
    Fixture f;
    f.answer(200, body);
    UserSession session = sessionWithGroups();
    session.operationalApiBaseUrl = sessionBiUrl;
    // The group has no stores of its own, so the rows without stores have nothing to fall back on.
    const CompanyGroupAccess group{QStringLiteral("G1"), {}, QStringLiteral("T1"), {}};
    const auto failure = failureOf<ApiException>(f.service.selectCompanyGroup(group, session));
    QVERIFY(failure);
    QCOMPARE(failure->message(), message);
}

// The keys are tried in the order given. A JSON boolean ends the search with its own value, a text
// meaning true ends it with true, and anything else passes to the next key.
void TestAuthService::readBoolStopsAtFirstBoolean_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<bool>("expected");
    // The explicit false wins, although the second key says true.
    QTest::newRow("false stops the search")
        << QByteArray(R"({"requiresTwoFactor":false,"requiresMfa":true})") << false;
    QTest::newRow("other text goes on")
        << QByteArray(R"({"requiresTwoFactor":"nao","requiresMfa":true})") << true;
    // The number 1 decides nothing, whereas the text "1" in the next row means true. Texts are
    // trimmed and read in any letter case.
    QTest::newRow("number is skipped")
        << QByteArray(R"({"requiresTwoFactor":1,"requiresMfa":" TRUE "})") << true;
    // The snake_case key is found through the camelCase name requiresMfa.
    QTest::newRow("text 1") << QByteArray(R"({"requires_mfa":"1"})") << true;
    // When no key decides, the result is false.
    QTest::newRow("nothing decides") << QByteArray(R"({"requiresTwoFactor":null})") << false;
}

void TestAuthService::readBoolStopsAtFirstBoolean()
{
    QFETCH(QByteArray, object);
    QFETCH(bool, expected);
    // The column has to hold a JSON object: as_object throws for any other kind of value.
    const json::Object parsed = boost::json::parse(object.toStdString()).as_object();
    QCOMPARE(AuthService::_readBool(parsed, {"requiresTwoFactor", "requiresMfa"}), expected);
}

// No widgets are needed here, so the tests run under a QCoreApplication, which still provides an
// event loop.
QTEST_GUILESS_MAIN(TestAuthService)
#include "tst_auth_service.moc"
