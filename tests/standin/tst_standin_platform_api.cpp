// The platform API of the stand-in as the client's sign-in flow uses it.

#include "standin_process.h"

#include <QtTest>

#include <set>

using Reply = StandinProcess::Reply;

class TestStandinPlatformApi : public QObject
{
    Q_OBJECT

private:
    StandinProcess m_server;

    // Returns the reply's data object, or an empty object for any status but 200. A caller that
    // then reads a key with at() gets an exception, so a failed login cannot pass unnoticed. An
    // account with a second factor also answers 200 here, but its data holds a challenge instead
    // of a session.
    boost::json::object loginData(const std::string &email)
    {
        const auto body = boost::json::serialize(
            boost::json::object{{"email", email}, {"password", StandinProcess::passwordOf(email)}});
        const Reply reply = m_server.platformPost("/api/erp/auth/login", body);
        return reply.status == 200 ? reply.object().at("data").as_object() : boost::json::object();
    }

    // Strips punctuation first, so 12.345.678/0001-00 and its bare digits are judged alike.
    // Anything but 14 digits is refused before the lambda indexes into the string, which keeps its
    // accesses in range. The text is taken by value because it is edited in place.
    static bool validCnpj(std::string digits)
    {
        digits.erase(
            std::remove_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }),
            digits.end());
        if (digits.size() != 14)
            return false;
        // Computes the check digit that follows the first length digits and compares it with the
        // one present. A weighted sum of 102 leaves 3 modulo 11 and needs the digit 8; a sum of
        // 111 leaves 1 and needs 0, since remainders 0 and 1 both map to 0.
        auto check = [&](int length) {
            const int weights[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
            int sum = 0;
            // The offset 13 - length lines the weights up on the right. For length 12 the weights
            // start at index 1, with 5, and for length 13 at index 0, with 6; in both cases the
            // last digit gets weight 2.
            for (int i = 0; i < length; ++i)
                sum += (digits[static_cast<std::size_t>(i)] - '0') * weights[13 - length + i];
            const int rest = sum % 11;
            return digits[static_cast<std::size_t>(length)] - '0' == (rest < 2 ? 0 : 11 - rest);
        };
        // The second check digit covers the first one as well, hence 12 digits and then 13.
        return check(12) && check(13);
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test slots, so the server's own output
        // is attached as the message to show why it did not start.
        QVERIFY2(m_server.start({QStringLiteral("--quiet")}), qPrintable(m_server.output()));
        // The console names the demo users, never their passwords.
        QVERIFY(m_server.output().contains(QStringLiteral("gerente@bompreco.example")));
        QVERIFY(!m_server.output().contains(
            QString::fromStdString(StandinProcess::passwordOf("gerente@bompreco.example"))));
    }

    void cleanupTestCase() { QVERIFY(m_server.stop()); }

    void singleGroupLoginCarriesSessionAndStores()
    {
        const auto data = loginData("gerente@bompreco.example");
        const std::string token(data.at("accessToken").as_string());
        QVERIFY(token.size() >= 22); // at least 128 random bits
        QVERIFY(data.at("refreshToken").as_string() != data.at("accessToken").as_string());
        QCOMPARE(data.at("user").at("email").as_string(), "gerente@bompreco.example");
        // The references below point into data, which therefore has to stay a named local until
        // the test ends.
        const auto &groups = data.at("companyGroups").as_array();
        QCOMPARE(groups.size(), 1u);
        QCOMPARE(groups[0].at("id").as_string(), "101");
        QVERIFY(!groups[0].at("tenantId").as_string().empty());
        const auto &stores = groups[0].at("stores").as_array();
        QVERIFY(stores.size() >= 5 && stores.size() <= 8);
        // The serialized store is the failure message, so a bad document number can be traced to
        // its store.
        for (const auto &store : stores)
            QVERIFY2(validCnpj(std::string(store.at("document").as_string())),
                     boost::json::serialize(store).c_str());
        QVERIFY(data.at("api").at("orvexApiBaseUrl").as_string().starts_with("http://127.0.0.1:"));
        QVERIFY(!data.at("permissions").as_array().empty());
    }

    void tokensAreFreshForEverySignIn()
    {
        // A set drops duplicates, so three sign-ins leave three entries only if no token was
        // repeated.
        std::set<std::string> tokens;
        for (int i = 0; i < 3; ++i)
            tokens.insert(
                std::string(loginData("gerente@bompreco.example").at("accessToken").as_string()));
        QCOMPARE(tokens.size(), 3u);
    }

    // Walks one challenge through its life: login issues it, a wrong code is refused, the fixed
    // code turns it into a session, and the same code is refused afterwards. The order matters,
    // because the last check needs the challenge to be used up.
    void twoFactorChallengeThenSession()
    {
        const auto challenge = loginData("diretoria@grupoaurora.example");
        QVERIFY(challenge.at("requiresTwoFactor").as_bool());
        const std::string id(challenge.at("twoFactor").at("challengeId").as_string());
        const std::string target(challenge.at("twoFactor").at("deliveryTarget").as_string());
        // The delivery address must be masked yet keep its domain, so the user can tell which
        // mailbox to open.
        QVERIFY(target.find("***") != std::string::npos &&
                target.ends_with("@grupoaurora.example"));
        // The code reaches the console the way a mailbox would receive it.
        QTRY_VERIFY(m_server.platformGet("/").status >= 0 &&
                    m_server.output().contains(QString::fromStdString(
                        "[correio] Codigo de verificacao enviado para " + target)));

        const std::string path = "/api/erp/auth/2fa/challenges/" + id + "/verify";
        // Sent before the correct code on purpose: the 200 that follows shows that one wrong
        // attempt does not use up the challenge.
        const Reply wrong = m_server.platformPost(path, R"({"code":"000000"})");
        QCOMPARE(wrong.status, 401);
        QVERIFY(!wrong.object().at("message").as_string().empty());

        const Reply right = m_server.platformPost(
            path, std::string("{\"code\":\"") + StandinProcess::fixedCode + "\"}");
        QCOMPARE(right.status, 200);
        const auto &data = right.object().at("data").as_object();
        QVERIFY(!data.contains("twoFactor"));
        QCOMPARE(data.at("companyGroups").as_array().size(), 3u);
        // A challenge is good for one sign-in only.
        QCOMPARE(
            m_server
                .platformPost(path, std::string("{\"code\":\"") + StandinProcess::fixedCode + "\"}")
                .status,
            401);
    }

    void refreshRotatesTheRefreshToken()
    {
        // The token is copied into a string within this statement, because the object returned by
        // loginData is gone once it ends.
        const std::string refresh(
            loginData("gerente@bompreco.example").at("refreshToken").as_string());
        const std::string body =
            boost::json::serialize(boost::json::object{{"refreshToken", refresh}});
        const Reply renewed = m_server.platformPost("/api/auth/refresh", body);
        QCOMPARE(renewed.status, 200);
        QVERIFY(!renewed.object().at("data").at("accessToken").as_string().empty());
        // The body still carries the first refresh token. The renewal above has replaced it, so
        // the second use must be refused.
        QCOMPARE(m_server.platformPost("/api/auth/refresh", body).status, 401);
    }

    // Each row holds the account, the group asked for, the expected status and whether a tenant id
    // is expected. The last column is read only for status 200, so its value in the 403 and 404
    // rows has no effect.
    void tenantOfBusinessGroup_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasTenant");
        QTest::newRow("configured group") << "diretoria@grupoaurora.example"
                                          << "102" << 200 << true;
        QTest::newRow("group without operational tenant") << "suporte@quova.example"
                                                          << "103" << 200 << false;
        QTest::newRow("group of another customer") << "gerente@bompreco.example"
                                                   << "104" << 403 << false;
        QTest::newRow("unknown group") << "suporte@quova.example"
                                       << "999" << 404 << false;
    }

    void tenantOfBusinessGroup()
    {
        QFETCH(QString, email);
        QFETCH(QString, group);
        QFETCH(int, status);
        QFETCH(bool, hasTenant);
        // Some rows use the account that loginData shows to need a second factor, so login has to
        // end with a usable token for that account too.
        const std::string token = m_server.login(email.toStdString());
        const Reply reply = m_server.platformGet(
            "/api/erp/governance/business-groups/" + group.toStdString() + "/tenant", token);
        QCOMPARE(reply.status, status);
        if (status == 200) {
            const auto &data = reply.object().at("data");
            QCOMPARE(data.at("businessGroupId").as_string(), group.toStdString());
            // at() throws on an absent key, so a group without a tenant must still answer with the
            // key tenantId, holding something other than a string.
            QCOMPARE(data.at("tenantId").is_string(), hasTenant);
        }
    }

    // Follows the client's path from group to tenant to context, then checks that the context
    // names the same tenant and group it was reached through.
    void runtimeContextOfTenant()
    {
        const std::string token = m_server.login("diretoria@grupoaurora.example");
        const std::string tenant(
            m_server.platformGet("/api/erp/governance/business-groups/104/tenant", token)
                .object()
                .at("data")
                .at("tenantId")
                .as_string());
        const Reply reply =
            m_server.platformGet("/api/erp/runtime/tenants/" + tenant + "/context", token);
        QCOMPARE(reply.status, 200);
        const auto &context = reply.object().at("loginContext");
        QCOMPARE(context.at("tenantId").as_string(), tenant);
        QCOMPARE(context.at("businessGroupId").as_string(), "104");
        QCOMPARE(context.at("authorizedStores").as_array().size(), 3u);
        QVERIFY(!context.at("permissions").as_array().empty());
        QVERIFY(reply.object()
                    .at("api")
                    .at("orvexApiBaseUrl")
                    .as_string()
                    .starts_with("http://127.0.0.1:"));
    }

    void outdatedTenantIsReportedAsNotFound()
    {
        // The login lists an outdated tenant for group 104; the client retries through the group.
        const auto data = loginData("suporte@quova.example");
        std::string listed;
        // The tenant id is read only for the matching group, as a group entry may come without
        // that key and at() would throw. If group 104 were absent, listed would stay empty.
        for (const auto &group : data.at("companyGroups").as_array())
            if (group.at("id").as_string() == "104")
                listed = std::string(group.at("tenantId").as_string());
        const std::string token(data.at("accessToken").as_string());
        const Reply reply =
            m_server.platformGet("/api/erp/runtime/tenants/" + listed + "/context", token);
        QCOMPARE(reply.status, 404);
        // Lower-casing leaves the test indifferent to capitals in the message, while both
        // fragments must still be present.
        const QString message =
            QString::fromStdString(std::string(reply.object().at("message").as_string())).toLower();
        QVERIFY(message.contains(QStringLiteral("tenant erp")));
        QVERIFY(message.contains(QStringLiteral("não encontrado")));
    }

    void userWithoutOperationalTenant()
    {
        const auto groups = loginData("compras@valeverde.example").at("companyGroups").as_array();
        QCOMPARE(groups.size(), 1u);
        // In the login reply the key itself is left out when a group has no tenant, unlike the
        // tenant lookup, where the key stays.
        QVERIFY(!groups[0].as_object().contains("tenantId"));
    }

    // Status 400 stands for a body that cannot be used and 401 for credentials, codes or tokens
    // that are not accepted. Wrong password and unknown user share 401, so the status does not
    // tell which accounts exist.
    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("malformed JSON") << "/api/erp/auth/login"
                                        << "{\"email\":" << 400;
        QTest::newRow("body not an object") << "/api/erp/auth/login"
                                            << "[1,2]" << 400;
        QTest::newRow("missing password") << "/api/erp/auth/login"
                                          << R"({"email":"gerente@bompreco.example"})" << 400;
        QTest::newRow("wrong password")
            << "/api/erp/auth/login"
            << R"({"email":"gerente@bompreco.example","password":"x"})" << 401;
        QTest::newRow("unknown user") << "/api/erp/auth/login"
                                      << R"({"email":"ninguem@example.com","password":"x"})" << 401;
        // The challenge abc is the unknown one of the next row too. Getting 400 here and 401 there
        // shows that the body is checked before the challenge is looked up.
        QTest::newRow("missing code") << "/api/erp/auth/2fa/challenges/abc/verify"
                                      << "{}" << 400;
        QTest::newRow("unknown challenge") << "/api/erp/auth/2fa/challenges/abc/verify"
                                           << R"({"code":"123456"})" << 401;
        QTest::newRow("unknown refresh token") << "/api/auth/refresh"
                                               << R"({"refreshToken":"nope"})" << 401;
    }

    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(int, status);
        const Reply reply = m_server.platformPost(path.toStdString(), body.toStdString());
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.object().at("message").as_string().empty());
    }

    void protectedRequestsNeedAValidToken()
    {
        QCOMPARE(m_server.platformGet("/api/erp/governance/business-groups/101/tenant").status,
                 401);
        // The tenant x plays no part: the answer must be 401 and not 404, so the token is judged
        // before the path.
        QCOMPARE(m_server.platformGet("/api/erp/runtime/tenants/x/context", "forged-token").status,
                 401);
    }

    void updateDecisionUpToDate()
    {
        // The empty second argument is the token: the update check has to work before anyone has
        // signed in.
        const Reply reply = m_server.platformGet("/api/solvaneengine-updates/mobile-apps/effective",
                                                 {},
                                                 {{"productCode", "OrvexBI"},
                                                  {"platform", "windows"},
                                                  {"version", "1.0.0"},
                                                  {"buildNumber", "1"},
                                                  {"channel", "stable"}});
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().at("updateAvailable").as_bool(), false);
        QCOMPARE(reply.object().at("forceUpdate").as_bool(), false);
        // Only the platform is sent, and the absent parameters must lead to 400 instead of a
        // default decision.
        QCOMPARE(m_server
                     .platformGet("/api/solvaneengine-updates/mobile-apps/effective",
                                  {},
                                  {{"platform", "windows"}})
                     .status,
                 400);
    }

    void mandatoryUpdateAndExpiringTokens()
    {
        // A second stand-in on the same database: it reuses the data and keeps its own sessions.
        StandinProcess strict;
        QVERIFY2(strict.start({QStringLiteral("--quiet"),
                               QStringLiteral("--update"),
                               QStringLiteral("mandatory"),
                               QStringLiteral("--token-ttl"),
                               QStringLiteral("1")},
                              m_server.databasePath()),
                 qPrintable(strict.output()));
        // The console must say that the existing database was taken over; a freshly built one
        // would not show this word.
        QVERIFY(strict.output().contains(QStringLiteral("reaproveitada")));
        // Version 1.0.0 counts as current on the shared server, so the forced update comes from
        // the --update option. The build number and channel are left out and a decision is still
        // expected.
        const Reply update = strict.platformGet(
            "/api/solvaneengine-updates/mobile-apps/effective",
            {},
            {{"productCode", "OrvexBI"}, {"platform", "windows"}, {"version", "1.0.0"}});
        QCOMPARE(update.object().at("forceUpdate").as_bool(), true);
        QVERIFY(!update.object().at("latest").at("downloadUrl").as_string().empty());

        const std::string token = strict.login("gerente@bompreco.example");
        // The token may still be accepted on the first tries. The request is repeated until the
        // short lifetime has passed and the server answers 401, for at most five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(
            strict.platformGet("/api/erp/governance/business-groups/101/tenant", token).status,
            401,
            5000);
        QVERIFY(strict.stop());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStandinPlatformApi)
#include "tst_standin_platform_api.moc"
