// Who may reach what on the stand-in: tokens and scope on every BI route, write
// permissions, request size, sign-in throttling and what the console shows.

#include "standin_process.h"

#include <QtTest>

#include <thread>

using Reply = StandinProcess::Reply;
using Query = StandinProcess::Query;

namespace {

// Scope comes in pairs here: this tenant belongs with group 101, the next one with group 102. A
// request that mixes them is refused.
constexpr const char *tenant = "tn-bompreco-7f3a9c";
constexpr const char *otherTenant = "tn-souza-19c2e4";
// A store of the main network outside the supervisor's three.
constexpr const char *foreignStore = "31457802000310";

// The scope a request names: tenant, group and one store.
struct Target
{
    std::string tenantId;
    std::string groupId;
    std::string storeId; // empty: none named
};

// Every BI route, reads and writes, sent as the client frames it.
Reply send(StandinProcess &server,
           const std::string &route,
           const std::string &token,
           const Target &target)
{
    // Reads carry the scope in the query; writes repeat it in the body below and send no query.
    Query query{{"tenantId", target.tenantId}, {"companyGroupId", target.groupId}};
    if (!target.storeId.empty())
        query.emplace("storeIds", target.storeId);
    // Write bodies have to name some store. Without one in the target they name "1", and the
    // own-scope rows expect neither 401 nor 403 for it.
    const std::string store = target.storeId.empty() ? "1" : target.storeId;
    if (route == "GET stores" || route == "GET benchmark/operacional")
        return server.biGet(route.substr(4), token, query);
    query.emplace("startDate", daysAgo(6));
    query.emplace("endDate", daysAgo(0));
    if (route == "GET resumo")
        return server.biGet("resumo", token, query);
    if (route == "GET items") {
        query.emplace("query", "arroz");
        query.emplace("limit", "500");
        query.emplace("resaleOnly", "true");
        return server.biGet("items", token, query);
    }
    // From here on every listed route is a write, and substr(5) cuts off "POST ". A new read needs
    // its own branch above, or it would be posted under a damaged path.
    boost::json::object body{{"tenantId", target.tenantId}, {"companyGroupId", target.groupId}};
    std::string path = route.substr(5);
    if (route == "POST prices/changes") {
        body["storeId"] = store;
        body["productId"] = "1";
        body["productCode"] = "1";
        body["productName"] = "Arroz";
        body["currentPrice"] = 10.0;
        body["requestedPrice"] = 9.9;
        body["source"] = "regular";
    } else if (route == "POST promotions/status/changes") {
        body["storeId"] = store;
        body["promotionId"] = "1";
        body["active"] = false;
    } else if (route == "POST goals/monthly") {
        body["year"] = 2026;
        body["month"] = 1;
        body["goals"] =
            boost::json::array{boost::json::object{{"storeId", store}, {"goal", 1000.0}}};
    } else if (route == "POST benchmark/operacional") {
        // storeIds stays empty, so the server has to look into storeProfiles to find a foreign
        // store and refuse it. The goals body likewise names the store only inside its list.
        body["storeIds"] = boost::json::array{};
        body["benchmarks"] = boost::json::array{};
        body["storeProfiles"] = boost::json::array{boost::json::object{{"storeId", store},
                                                                       {"uf", "SP"},
                                                                       {"segmento", "Supermercado"},
                                                                       {"areaVendasM2", 800.0},
                                                                       {"funcionariosAtivos", 40}}};
    }
    return server.biPost(path, boost::json::serialize(body), token);
}

// These names select the branch in send() and label the test rows, so an entry added here needs a
// matching branch there.
const char *const routes[] = {"GET stores",
                              "GET resumo",
                              "GET items",
                              "GET benchmark/operacional",
                              "POST prices/changes",
                              "POST promotions/status/changes",
                              "POST goals/monthly",
                              "POST benchmark/operacional"};

std::string loginBody(const std::string &email, const std::string &password)
{
    return boost::json::serialize(boost::json::object{{"email", email}, {"password", password}});
}

} // namespace

// Checks access rules against servers that live for the whole run, so their state carries over
// from test to test. Qt Test runs the slots in declaration order, and that order matters:
// signInIsThrottledAfterRepeatedFailures() uses up the failed sign-ins allowed for this address.
// After it m_server answers further sign-ins with 429, so the later tests start servers of their
// own. Earlier tests must not cause failed sign-ins on m_server, or the counts in that test would
// be off.
class TestStandinAccess : public QObject
{
    Q_OBJECT

private:
    StandinProcess m_server;
    StandinProcess m_brief; // same data, tokens that last a second
    // Issued by m_brief, so it is tried on m_brief; on m_server a refusal would not show that
    // expiry was the reason.
    std::string m_expired;
    QTemporaryDir m_dir;
    QString m_users; // the seed users and a reader; every stand-in here loads it

private slots:
    // Writes the user list, starts both servers and waits for a token to run out. m_server comes
    // first because m_brief opens its database, whose path is known only after that start.
    void initTestCase()
    {
        // A reader without write permissions in the main network.
        m_users = m_dir.filePath(QStringLiteral("users.json"));
        QFile file(m_users);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QFile seed(QStringLiteral(ORVEX_STANDIN_SEED_USERS));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        auto seedUsers = boost::json::parse(seed.readAll().toStdString());
        // Same group id as the main network, so a refused write cannot be put down to a wrong
        // scope.
        const boost::json::object group{{"id", 101},
                                        {"permissions", boost::json::array{"dashboard.view"}}};
        seedUsers.at("users").as_array().push_back(
            boost::json::object{{"email", "leitura@bompreco.example"},
                                {"name", "Somente Leitura"},
                                {"password", "Leitura#2024"},
                                {"groups", boost::json::array{group}}});
        file.write(QByteArray::fromStdString(boost::json::serialize(seedUsers)));
        // Flushes the file before the servers read it.
        file.close();

        // Low limits keep the throttling test short: three failures lock an e-mail, six lock the
        // address.
        QVERIFY2(m_server.start({QStringLiteral("--users"),
                                 m_users,
                                 QStringLiteral("--login-failures-email"),
                                 QStringLiteral("3"),
                                 QStringLiteral("--login-failures-address"),
                                 QStringLiteral("6")}),
                 qPrintable(m_server.output()));

        QVERIFY2(m_brief.start({QStringLiteral("--quiet"),
                                QStringLiteral("--users"),
                                m_users,
                                QStringLiteral("--token-ttl"),
                                "1"},
                               m_server.databasePath()),
                 qPrintable(m_brief.output()));
        m_expired = m_brief.login("gerente@bompreco.example");
        QVERIFY(!m_expired.empty());
        // Polls until the token is refused. Without this the first expired-token row could run
        // while it is still valid.
        QTRY_COMPARE_WITH_TIMEOUT(
            send(m_brief, "GET stores", m_expired, {tenant, "101", {}}).status, 401, 10000);
    }

    // Both stops are checked here because the destructor ignores how the process ended. m_brief's
    // database lies in m_server's temporary folder, which lasts until m_server itself is
    // destroyed.
    void cleanupTestCase()
    {
        QVERIFY(m_brief.stop());
        QVERIFY(m_server.stop());
    }

    // Builds 8 routes times 7 situations, 56 rows. 401 stands for a token problem and 403 for a
    // scope problem; 0 is no HTTP status but marks the rows that must get past both checks.
    void everyBiRouteChecksTokenAndScope_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("status");
        for (const char *route : routes) {
            for (const auto &[name, status] : {std::pair{"no token", 401},
                                               std::pair{"expired token", 401},
                                               std::pair{"forged token", 401},
                                               std::pair{"tenant of another group", 403},
                                               std::pair{"group of another customer", 403},
                                               std::pair{"store outside the user's scope", 403},
                                               std::pair{"own scope", 0}})
                QTest::addRow("%s, %s", route, name) << route << name << status;
        }
    }

    // Each row starts from a valid sign-in and, except for the own scope, spoils either the token
    // or the target. The situation text is both row label and switch, so renaming one means
    // changing the comparisons here.
    void everyBiRouteChecksTokenAndScope()
    {
        QFETCH(QString, route);
        QFETCH(QString, situation);
        QFETCH(int, status);
        // Just one situation starts with "store". It needs the supervisor, who is limited to some
        // of the stores.
        const bool supervisor = situation.startsWith(QLatin1String("store"));
        std::string token = m_server.login(supervisor ? "supervisor.sp@bompreco.example"
                                                      : "gerente@bompreco.example");
        if (situation == QLatin1String("no token"))
            token.clear();
        else if (situation == QLatin1String("expired token"))
            token = m_expired;
        else if (situation == QLatin1String("forged token"))
            token = "forged";
        Target target{tenant, "101", {}};
        // This target mixes a foreign tenant with the user's own group 101. The next one is a
        // matching pair, but of another customer.
        if (situation == QLatin1String("tenant of another group"))
            target.tenantId = otherTenant;
        else if (situation == QLatin1String("group of another customer"))
            target = {otherTenant, "102", {}};
        else if (supervisor)
            target.storeId = foreignStore;
        StandinProcess &server = situation == QLatin1String("expired token") ? m_brief : m_server;
        const Reply reply = send(server, route.toStdString(), token, target);
        if (status == 0) {
            // Past every check: what follows depends on the data, never a refusal of access.
            QVERIFY2(reply.status != 401 && reply.status != 403, reply.body.c_str());
            return;
        }
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.object().at("message").as_string().empty());
    }

    void writesNeedTheirPermission_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("message");
        QTest::newRow("prices") << "POST prices/changes"
                                << "Usuario sem permissao para solicitar alteracao de precos.";
        QTest::newRow("promotions") << "POST promotions/status/changes"
                                    << "Usuario sem permissao para ativar ou desativar promocoes.";
        QTest::newRow("goals") << "POST goals/monthly"
                               << "Usuario sem permissao para alterar metas.";
        QTest::newRow("benchmark")
            << "POST benchmark/operacional"
            << "Usuario sem permissao para alterar os parametros do benchmark.";
    }

    void writesNeedTheirPermission()
    {
        QFETCH(QString, route);
        QFETCH(QString, message);
        // Signs in by hand because login() looks passwords up in the seed file, where the reader
        // is missing, and because the permissions in the answer are checked.
        const Reply login = m_server.platformPost(
            "/api/erp/auth/login", loginBody("leitura@bompreco.example", "Leitura#2024"));
        QVERIFY2(login.status == 200, login.body.c_str());
        const auto &data = login.object().at("data");
        // Compares the whole list, so an extra permission would fail as well.
        QCOMPARE(boost::json::serialize(data.at("permissions")),
                 std::string("[\"dashboard.view\"]"));
        const std::string token(data.at("accessToken").as_string());
        // A read that works with the same token and target shows that the 403 below comes from the
        // missing permission.
        QCOMPARE(send(m_server, "GET resumo", token, {tenant, "101", {}}).status, 200);
        const Reply reply = send(m_server, route.toStdString(), token, {tenant, "101", {}});
        QCOMPARE(reply.status, 403);
        QCOMPARE(QString::fromStdString(std::string(reply.object().at("message").as_string())),
                 message);
    }

    // A supervisor of three stores may set their own stores' profiles, not the
    // thresholds and ABC classes that hold for the whole group.
    void groupWideSettingsNeedTheWholeGroup()
    {
        const std::string token = m_server.login("supervisor.sp@bompreco.example");
        // The ranges meet at their edges (up to 1, 1 to 2, from 2), and the shares below add up to
        // 50 + 20 + 15 + 10 + 5 = 100, so the numbers themselves are in order.
        const boost::json::object thresholds{{"uf", "SP"},
                                             {"segmento", "Geral"},
                                             {"ticketRuimMax", 1},
                                             {"ticketRazoavelMin", 1},
                                             {"ticketRazoavelMax", 2},
                                             {"ticketOkMin", 2},
                                             {"cuponsRuimMax", 1},
                                             {"cuponsRazoavelMin", 1},
                                             {"cuponsRazoavelMax", 2},
                                             {"cuponsOkMin", 2},
                                             {"areaRuimMax", 1},
                                             {"areaRazoavelMin", 1},
                                             {"areaRazoavelMax", 2},
                                             {"areaOkMin", 2}};
        const boost::json::object abc{{"a", 50}, {"b", 20}, {"c", 15}, {"d", 10}, {"e", 5}};
        // Sends the two group-wide settings one at a time, first the thresholds, then the ABC
        // classes; sent together, one refusal could hide that the other is allowed. Null means
        // abcSettings is left out of the body.
        for (const auto &[list, settings] :
             {std::pair{boost::json::array{thresholds}, boost::json::value(nullptr)},
              std::pair{boost::json::array{}, boost::json::value(abc)}}) {
            boost::json::object body{{"tenantId", tenant},
                                     {"companyGroupId", "101"},
                                     {"storeIds", boost::json::array{}},
                                     {"benchmarks", list},
                                     {"storeProfiles", boost::json::array{}}};
            if (!settings.is_null())
                body["abcSettings"] = settings;
            const Reply reply =
                m_server.biPost("benchmark/operacional", boost::json::serialize(body), token);
            QCOMPARE(reply.status, 403);
        }
        const Reply catalog =
            send(m_server, "GET benchmark/operacional", token, {tenant, "101", {}});
        QCOMPARE(catalog.status, 200);
    }

    void goalValueIsBounded_data()
    {
        QTest::addColumn<double>("goal");
        QTest::addColumn<int>("status");
        // The limit itself is allowed. The 1e300 row is a valid JSON number but far beyond a
        // 64-bit integer, so the value has to be checked before any such conversion.
        QTest::newRow("ten billion") << 1e10 << 200;
        QTest::newRow("above ten billion") << 1.5e10 << 400;
        QTest::newRow("far above") << 1e300 << 400;
    }

    void goalValueIsBounded()
    {
        QFETCH(double, goal);
        QFETCH(int, status);
        const std::string token = m_server.login("gerente@bompreco.example");
        // The accepted row needs a store in the user's scope, so the id comes from the server's
        // own list. That row leaves its goal for January 2025 in the shared database.
        const Reply stores = send(m_server, "GET stores", token, {tenant, "101", {}});
        const std::string store(stores.object().at("stores").at(0).at("id").as_string());
        const boost::json::object body{
            {"tenantId", tenant},
            {"companyGroupId", "101"},
            {"year", 2025},
            {"month", 1},
            {"goals", boost::json::array{{{"storeId", store}, {"goal", goal}}}}};
        QCOMPARE(m_server.biPost("goals/monthly", boost::json::serialize(body), token).status,
                 status);
    }

    void requestBodiesOverOneMegabyteAreRefused()
    {
        const std::string token = m_server.login("gerente@bompreco.example");
        // With "{}" in front the body has 1,048,579 bytes, 3 over 1,048,576. Blanks after a value
        // are valid JSON, so the padding changes the size and not the meaning.
        const std::string padding(1024 * 1024 + 1, ' ');
        const Reply bi = m_server.biPost("goals/monthly", "{}" + padding, token);
        QCOMPARE(bi.status, 413);
        QVERIFY(!bi.object().at("message").as_string().empty());
        const Reply platform = m_server.platformPost("/api/erp/auth/login", "{}" + padding);
        QCOMPARE(platform.status, 413);
        // Just under the limit is read (and refused for what it says).
        const Reply under =
            m_server.biPost("goals/monthly", "{}" + std::string(1024 * 1024 - 2, ' '), token);
        // 2 + 1,048,574 bytes make exactly 1,048,576, which is still read. The body parses as an
        // empty object, and the 400 is for what it lacks.
        QCOMPARE(under.status, 400);
    }

    // Failed sign-ins of one e-mail lock it for a while with a message for the
    // user; successes do not count, and other e-mails go on.
    void signInIsThrottledAfterRepeatedFailures()
    {
        const std::string email = "compras@valeverde.example";
        const std::string password = StandinProcess::passwordOf(email);
        // Five successes are more than the limit of three, so the lock would show here if they
        // counted.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(
                m_server.platformPost("/api/erp/auth/login", loginBody(email, password)).status,
                200);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(
                m_server.platformPost("/api/erp/auth/login", loginBody(email, "errada")).status,
                401);
        // The second round shows that the right password does not lift the lock.
        for (const std::string &attempt : {std::string("errada"), password}) {
            const Reply locked =
                m_server.platformPost("/api/erp/auth/login", loginBody(email, attempt));
            QCOMPARE(locked.status, 429);
            // The lock lasts the rest of a 15-minute window.
            const QString message =
                QString::fromStdString(std::string(locked.object().at("message").as_string()));
            // Accepts 10 to 15 minutes, which leaves room for a slow run.
            QVERIFY2(message.contains(QRegularExpression(QStringLiteral(
                         "^Muitas tentativas de entrada sem sucesso\\. Tente novamente em "
                         "1[0-5] minutos\\.$"))),
                     qPrintable(message));
            QVERIFY(std::stoi(locked.headers.at("Retry-After")) > 0);
        }
        // The e-mail's case and blanks do not make a new one.
        QCOMPARE(m_server
                     .platformPost("/api/erp/auth/login",
                                   loginBody(" COMPRAS@valeverde.example", password))
                     .status,
                 429);
        // The address has three failures by now, fewer than its six, so other e-mails still get
        // in.
        QVERIFY(!m_server.login("gerente@bompreco.example").empty());

        // Past the address's limit every e-mail from it waits.
        const std::string other = "diretoria@grupoaurora.example";
        // Failures four and five of the address. The three 429 answers above must not count, or
        // the limit would be reached too soon.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(
                m_server.platformPost("/api/erp/auth/login", loginBody(other, "errada")).status,
                401);
        const Reply address = m_server.platformPost(
            "/api/erp/auth/login", loginBody("gerente@bompreco.example", "errada"));
        QCOMPARE(address.status, 401); // the sixth failure of this address
        // This e-mail has one failure of its own and the password is right, so the 429 comes from
        // the address limit.
        QCOMPARE(
            m_server
                .platformPost("/api/erp/auth/login",
                              loginBody("gerente@bompreco.example",
                                        StandinProcess::passwordOf("gerente@bompreco.example")))
                .status,
            429);
    }

    void consoleKeepsSecretsOut()
    {
        // A server of its own, because m_server refuses sign-ins by now and because the output is
        // read after a full stop().
        StandinProcess loud;
        QVERIFY2(loud.start({QStringLiteral("--users"), m_users}, m_server.databasePath()),
                 qPrintable(loud.output()));
        const Reply challenge = loud.platformPost(
            "/api/erp/auth/login",
            loginBody("diretoria@grupoaurora.example",
                      StandinProcess::passwordOf("diretoria@grupoaurora.example")));
        const std::string id(
            challenge.object().at("data").at("twoFactor").at("challengeId").as_string());
        // The answer is not kept; the "verify 200" searched for below shows that the code was
        // accepted.
        loud.platformPost("/api/erp/auth/2fa/challenges/" + id + "/verify",
                          std::string("{\"code\":\"") + StandinProcess::fixedCode + "\"}");
        QVERIFY(loud.stop());
        const QString output = loud.output();
        QVERIFY(output.contains(QStringLiteral("/api/erp/auth/2fa/challenges/***/verify 200")));
        QVERIFY(!output.contains(QString::fromStdString(id)));
        // No warning is expected with the default host; the next test asks for the opposite.
        QVERIFY(!output.contains(QStringLiteral("[aviso]")));
    }

    void warnsWhenReachableFromOtherComputers()
    {
        StandinProcess open;
        QVERIFY2(open.start({QStringLiteral("--quiet"),
                             QStringLiteral("--users"),
                             m_users,
                             QStringLiteral("--host"),
                             "0.0.0.0"},
                            m_server.databasePath()),
                 qPrintable(open.output()));
        // start() stops reading once it has "Pronto.", so the warning has to be printed by then,
        // and --quiet must not silence it.
        QVERIFY(open.output().contains(QStringLiteral("[aviso] Ouvindo em 0.0.0.0")));
        // Stopped right after "Pronto.": the servers' loops must be up by then.
        QVERIFY2(open.stop(), qPrintable(open.output()));
    }
};

QTEST_GUILESS_MAIN(TestStandinAccess)
#include "tst_standin_access.moc"
