#include "core/config/endpoint_config.h"
#include "features/auth/data/auth_service.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"
#include "features/dashboard/domain/price_data.h"
#include "standin_process.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace orvex;
using Query = StandinProcess::Query;

namespace {

constexpr const char *tenant = "tn-bompreco-7f3a9c";

bool isFilled(const json::Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return false;
    case boost::json::kind::bool_:
        return value.get_bool();
    case boost::json::kind::string:
        return !value.get_string().empty();
    case boost::json::kind::array:
        return !value.get_array().empty();
    case boost::json::kind::object:
        return !value.get_object().empty();
    default:
        return value.to_number<double>() != 0;
    }
}

// Keys whose removal rightly changes nothing: sent for people and other tools
// (not read by this client), or read with a fallback that equals what the
// stand-in sent (a default label, a total the client adds up itself, a flag
// that a second key repeats).
bool ignoredOnPurpose(const QString &path)
{
    static const QStringList ignored{
        // Login: token metadata; the user kind "customer" is the default.
        QStringLiteral(R"(data\.(tokenType|expiresIn|user\.kind))"),
        // Two-factor: the challenge id alone asks for the code; channel and
        // expiry are for the user's mail.
        QStringLiteral(R"(data\.(requiresTwoFactor|twoFactor\.(channel|expiresInSeconds)))"),
        // Runtime context: the chosen group already names its tenant and group.
        QStringLiteral(R"(loginContext\.(tenantId|businessGroupId|businessGroupName))"),
        // Store directory: city, state and segment are for other screens' tools.
        QStringLiteral(R"(stores\[0\]\.(city|uf|segment))"),
        // Summary: the period echoes the request; labels and units equal the
        // client's own; totals equal the sum of their items, which the client
        // takes when they are missing; a promotion's type and status repeat
        // the client's defaults for the stand-in's manual promotions.
        QStringLiteral(R"(period(\..*)?)"),
        QStringLiteral(R"(metrics\.\w+\.(label|unit))"),
        QStringLiteral(
            R"((vendas\.(formasPagamento|modelos)|operacional\.(modalidades|secoes))\.total)"),
        QStringLiteral(R"(financeiro\.(contasReceber|contasPagar)\.filiais\[0\]\.codigo)"),
        QStringLiteral(R"(financeiro\.rentabilidade\.secoes\[0\]\.produtos\[0\]\.ultimoCusto)"),
        QStringLiteral(R"(operacional\.precos\.promotions\[0\]\.(type|active|status))"),
        // Comparisons: a store's figure is read for the stretches the block
        // lists, and the walk keeps only the first of them.
        QStringLiteral(
            R"(comparacoes\.stores\[0\]\.references\.(sameWeekdayLastWeek|sameDayLastYear))"),
        // Item search: the search text echoes the request.
        QStringLiteral(R"(query)"),
        // Benchmark catalog: the stand-in's ABC classes are the client's defaults.
        QStringLiteral(R"(abcSettings(\..*)?)"),
    };
    for (const QString &pattern : ignored) {
        if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(path).hasMatch())
            return true;
    }
    return false;
}

// Cuts every list down to its first entry, the only one the walk below
// looks into: each trial read then decodes a few kilobytes rather than the
// whole answer.
void keepFirstEntries(json::Value &value)
{
    if (value.is_object()) {
        for (auto &entry : value.get_object())
            keepFirstEntries(entry.value());
    } else if (value.is_array()) {
        json::Array &list = value.get_array();
        if (list.size() > 1)
            list.resize(1);
        for (json::Value &entry : list)
            keepFirstEntries(entry);
    }
}

// Every filled key of `answer` (objects to `depth` levels, and the first entry
// of each list) whose removal leaves what `read` returns unchanged: the
// stand-in filled it and the client's reader let it go empty.
template<typename R>
QStringList unreadKeys(const json::Object &answer,
                       const std::function<R(const json::Object &)> &read,
                       int depth = 4)
{
    const auto readOrNothing = [&](const json::Object &object) -> std::optional<R> {
        try {
            return read(object);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    };
    json::Value trimmed = answer;
    keepFirstEntries(trimmed);
    json::Object &copy = trimmed.get_object();
    const std::optional<R> whole = readOrNothing(copy);
    QStringList unread;
    std::function<void(json::Object &, const QString &, int)> walk =
        [&](json::Object &object, const QString &prefix, int level) {
            std::vector<std::string> keys;
            for (const auto &entry : object)
                keys.emplace_back(entry.key());
            for (const std::string &key : keys) {
                const QString path = prefix + QString::fromStdString(key);
                json::Value removed = object.at(key);
                if (!isFilled(removed))
                    continue;
                object.erase(key);
                if (readOrNothing(copy) == whole && !ignoredOnPurpose(path))
                    unread << path;
                auto it = object.emplace(key, removed).first;
                if (level <= 1)
                    continue;
                json::Value &inner = it->value();
                if (inner.is_object()) {
                    walk(inner.get_object(), path + QLatin1Char('.'), level - 1);
                } else if (inner.is_array() && inner.get_array().front().is_object()) {
                    walk(inner.get_array().front().get_object(),
                         path + QStringLiteral("[0]."),
                         level - 1);
                }
            }
        };
    walk(copy, {}, depth);
    return unread;
}

const json::Object &objectOf(const StandinProcess::Reply &reply)
{
    return reply.object();
}

} // namespace

// Every answer of the stand-in goes through the client's own readers, and
// nothing the stand-in filled comes back empty.
class TestStandinContract : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QVERIFY(m_standin.stop()); }
    void login_data();
    void login();
    void twoFactorChallenge();
    void groupTenant();
    void runtimeContext();
    void stores();
    void summary_data();
    void summary();
    void items();
    void benchmarkCatalog();

private:
    StandinProcess::Reply signIn(const std::string &email);
    // The BI default differs from the stand-in's address, so that an address
    // the client fails to read shows.
    EndpointConfig config() const
    {
        return {QStringLiteral("http://127.0.0.1:%1").arg(m_standin.platformPort()),
                QStringLiteral("https://bi.padrao.example")};
    }
    Query scope() const { return {{"tenantId", tenant}, {"companyGroupId", "101"}}; }

    StandinProcess m_standin;
    std::string m_token;
    UserSession m_session;
};

void TestStandinContract::initTestCase()
{
    QVERIFY2(m_standin.start({QStringLiteral("--quiet")}), qPrintable(m_standin.output()));
    m_token = m_standin.login("gerente@bompreco.example");
    QVERIFY(!m_token.empty());
    const auto result = AuthService::_loginResultFromResponse(
        objectOf(signIn("gerente@bompreco.example")), config());
    QVERIFY(result.session);
    m_session = *result.session;
}

StandinProcess::Reply TestStandinContract::signIn(const std::string &email)
{
    return m_standin.platformPost(
        "/api/erp/auth/login",
        boost::json::serialize(boost::json::object{
            {"email", email}, {"password", StandinProcess::passwordOf(email)}}));
}

void TestStandinContract::login_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("one group") << "gerente@bompreco.example";
    QTest::newRow("staff of every group") << "suporte@quova.example";
    QTest::newRow("three of seven stores") << "supervisor.sp@bompreco.example";
}

void TestStandinContract::login()
{
    QFETCH(QString, email);
    const auto reply = signIn(email.toStdString());
    QCOMPARE(reply.status, 200);
    const EndpointConfig endpoints = config();
    const auto read = [endpoints](const json::Object &answer) {
        return AuthService::_loginResultFromResponse(answer, endpoints);
    };
    const AuthLoginResult result = read(objectOf(reply));
    QVERIFY(result.session);
    QVERIFY(!result.session->accessToken.isEmpty());
    QVERIFY(!result.session->companyGroups.isEmpty());
    for (const CompanyGroupAccess &group : result.session->companyGroups) {
        QVERIFY(!group.id.isEmpty() && !group.name.isEmpty());
        for (const StoreAccess &store : group.stores)
            QVERIFY(!store.id.isEmpty() && !store.name.isEmpty() && !store.code.isEmpty() &&
                    !store.document.isEmpty());
    }
    const QStringList unread = unreadKeys<AuthLoginResult>(
        objectOf(reply), std::function<AuthLoginResult(const json::Object &)>(read));
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void TestStandinContract::twoFactorChallenge()
{
    const auto reply = signIn("diretoria@grupoaurora.example");
    const AuthLoginResult result = AuthService::_loginResultFromResponse(objectOf(reply), config());
    QVERIFY(result.challenge);
    QVERIFY(!result.challenge->challengeId.isEmpty());
    QVERIFY(!result.challenge->deliveryTarget.isEmpty());
    const std::function<std::optional<TwoFactorChallenge>(const json::Object &)> read =
        [](const json::Object &answer) {
            return AuthService::_twoFactorChallenge(AuthService::_payload(answer));
        };
    const QStringList unread = unreadKeys(objectOf(reply), read);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void TestStandinContract::groupTenant()
{
    const std::string token = m_standin.login("diretoria@grupoaurora.example");
    const auto reply =
        m_standin.platformGet("/api/erp/governance/business-groups/102/tenant", token);
    QCOMPARE(reply.status, 200);
    const std::function<QStringList(const json::Object &)> read = [](const json::Object &answer) {
        const json::Object &payload = AuthService::_payload(answer);
        return QStringList{AuthService::_readString(payload, {"tenantId", "quovaTenantId"}),
                           AuthService::_readString(payload, {"businessGroupId"}),
                           AuthService::_readString(payload, {"businessGroupName"})};
    };
    const QStringList fields = read(objectOf(reply));
    QVERIFY(!fields.contains(QString()));
    const QStringList unread = unreadKeys(objectOf(reply), read);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void TestStandinContract::runtimeContext()
{
    const auto reply = m_standin.platformGet(
        std::string("/api/erp/runtime/tenants/") + tenant + "/context", m_token);
    QCOMPARE(reply.status, 200);
    UserSession session = m_session;
    // What the session had before must not hide what the context sends.
    session.operationalApiBaseUrl = QStringLiteral("https://bi.login.example");
    session.permissions = {QStringLiteral("login.only")};
    const CompanyGroupAccess group{QStringLiteral("101"), {}, QString::fromLatin1(tenant), {}};
    const std::function<UserSession(const json::Object &)> read =
        [session, group](const json::Object &answer) {
            return AuthService::_sessionFromRuntimeContext(session, group, answer);
        };
    const UserSession bound = read(objectOf(reply));
    QVERIFY(!bound.stores.isEmpty());
    QVERIFY(!bound.permissions.isEmpty());
    QVERIFY(!bound.tenantName.isEmpty() || !bound.companyGroups.isEmpty());
    const QStringList unread = unreadKeys(objectOf(reply), read);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void TestStandinContract::stores()
{
    const auto reply = m_standin.biGet("stores", m_token, scope());
    QCOMPARE(reply.status, 200);
    // Without session stores to fill gaps, so that the directory alone counts.
    const std::function<QList<DashboardStore>(const json::Object &)> read =
        [](const json::Object &answer) {
            const json::Value *stores = answer.if_contains("stores");
            return stores && stores->is_array() ? mergeStoreDirectory(stores->get_array(), {})
                                                : QList<DashboardStore>();
        };
    const QList<DashboardStore> stores = read(objectOf(reply));
    QVERIFY(stores.size() > 1);
    for (const DashboardStore &store : stores) {
        QVERIFY(!store.id.isEmpty() && !store.code.isEmpty() && !store.tradeName.isEmpty() &&
                !store.legalName.isEmpty() && store.queryId().size() == 14);
    }
    const QStringList unread = unreadKeys(objectOf(reply), read);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void TestStandinContract::summary_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("storeIds"); // empty: every store
    const QString oneStore = QStringLiteral("first");
    for (const int days : {1, 7, 30, 365}) {
        QTest::addRow("%d days, every store", days) << days << QString();
        QTest::addRow("%d days, one store", days) << days << oneStore;
    }
}

void TestStandinContract::summary()
{
    QFETCH(int, days);
    QFETCH(QString, storeIds);
    Query query = scope();
    // Up to the last day that sold: a closed day's answer has its lists empty, and the
    // keys of their entries would go unchecked.
    const QDate end = lastDayThatSold();
    query.emplace("startDate", end.addDays(1 - days).toString(Qt::ISODate).toStdString());
    query.emplace("endDate", end.toString(Qt::ISODate).toStdString());
    if (!storeIds.isEmpty())
        query.emplace("storeIds",
                      QString(m_session.stores.first().document)
                          .remove(QRegularExpression(QStringLiteral("\\D")))
                          .toStdString());
    const auto reply = m_standin.biGet("resumo", m_token, query);
    QCOMPARE(reply.status, 200);
    const std::function<DashboardData(const json::Object &)> read = &DashboardData::fromJson;
    const DashboardData data = read(objectOf(reply));
    QVERIFY(data.sales.value > 0);
    QVERIFY(!data.storeComparisons.isEmpty());
    const QStringList unread = unreadKeys(objectOf(reply), read, 5);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void TestStandinContract::items()
{
    Query query = scope();
    query.emplace("startDate", daysAgo(29));
    query.emplace("endDate", daysAgo(0));
    query.emplace("query", "a");
    query.emplace("limit", "500");
    query.emplace("resaleOnly", "true");
    const auto reply = m_standin.biGet("items", m_token, query);
    QCOMPARE(reply.status, 200);
    const std::function<QList<StorePrices>(const json::Object &)> read = &storePricesFromSearch;
    QVERIFY(!read(objectOf(reply)).isEmpty());
    const QStringList unread = unreadKeys(objectOf(reply), read, 6);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void TestStandinContract::benchmarkCatalog()
{
    const auto reply = m_standin.biGet("benchmark/operacional", m_token, scope());
    QCOMPARE(reply.status, 200);
    const std::function<OperationalBenchmarkCatalog(const json::Object &)> read =
        &OperationalBenchmarkCatalog::fromJson;
    const OperationalBenchmarkCatalog catalog = read(objectOf(reply));
    QVERIFY(!catalog.benchmarks.isEmpty());
    QVERIFY(!catalog.storeProfiles.isEmpty());
    const QStringList unread = unreadKeys(objectOf(reply), read);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestStandinContract)
#include "tst_standin_contract.moc"
