#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "features/auth/data/auth_service.h"
#include "standin_process.h"
#include "support/future_wait.h"

#include <QTest>

using namespace orvex;
using orvex::test::waitFor;

// The real sign-in services against the stand-in platform API.
class TestAuthEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QVERIFY(m_standin.stop()); }
    void singleGroupManagerGoesStraightIn();
    void twoFactorManagerChoosesAGroup_data();
    void twoFactorManagerChoosesAGroup();

private:
    AuthLoginResult login(const std::string &email);

    StandinProcess m_standin;
    std::unique_ptr<AuthService> m_auth;
};

void TestAuthEndToEnd::initTestCase()
{
    // A failed check leaves the function at once, so the ports below are read and the service is
    // built only when the process has started.
    QVERIFY2(m_standin.start(
                 {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}),
             qPrintable(m_standin.output()));
    auto store = std::make_shared<InMemorySecureStore>();
    store->write(EndpointConfigRepository::kQuovaKey,
                 QStringLiteral("http://127.0.0.1:%1").arg(m_standin.platformPort()));
    store->write(EndpointConfigRepository::kOrvexKey,
                 QStringLiteral("http://127.0.0.1:%1").arg(m_standin.biPort()));
    m_auth = std::make_unique<AuthService>(EndpointConfigRepository(store));
}

// Turns the asynchronous password step into a plain call by waiting for its future. After 30
// seconds without an answer it returns a default-constructed result, so callers check `session` or
// `challenge` before they use it.
AuthLoginResult TestAuthEndToEnd::login(const std::string &email)
{
    auto future = m_auth->login(QString::fromStdString(email),
                                QString::fromStdString(StandinProcess::passwordOf(email)));
    if (!waitFor(future, 30000))
        return {};
    return future.result();
}

void TestAuthEndToEnd::singleGroupManagerGoesStraightIn()
{
    const AuthLoginResult result = login("gerente@bompreco.example");
    QVERIFY(result.session);
    QVERIFY(!result.session->needsCompanyGroupSelection());
    QVERIFY(result.session->hasSelectedCompanyGroup());
    QVERIFY(!result.session->tenantId.isEmpty());
    QVERIFY(result.session->stores.size() > 1);
    QVERIFY(result.session->operationalApiBaseUrl.startsWith(QStringLiteral("http://127.0.0.1:")));
}

// Each row repeats the whole flow from the password on, so every group is chosen from a fresh
// sign-in.
void TestAuthEndToEnd::twoFactorManagerChoosesAGroup_data()
{
    QTest::addColumn<QString>("groupId");
    QTest::newRow("main network") << "101";
    QTest::newRow("tenant found through the business group") << "102";
    QTest::newRow("retry after an outdated tenant") << "104";
}

void TestAuthEndToEnd::twoFactorManagerChoosesAGroup()
{
    QFETCH(QString, groupId);
    const AuthLoginResult first = login("diretoria@grupoaurora.example");
    QVERIFY(first.challenge);
    QVERIFY(first.challenge->deliveryTarget.contains(QLatin1Char('*')));

    auto verified = m_auth->verifyTwoFactor(first.challenge->challengeId,
                                            QString::fromLatin1(StandinProcess::fixedCode));
    QVERIFY(waitFor(verified, 30000));
    const AuthLoginResult second = verified.result();
    QVERIFY(second.session);
    // The code alone does not settle the group: the session still asks for one, and the rest of
    // the test supplies it.
    QVERIFY(second.session->needsCompanyGroupSelection());

    const auto &groups = second.session->companyGroups;
    const auto chosen =
        std::find_if(groups.cbegin(), groups.cend(), [&](const CompanyGroupAccess &group) {
            return group.id == groupId;
        });
    // `chosen` points into the group list held by `second`, so `second` must stay alive until the
    // selection call below, and the end check must come before the dereference.
    QVERIFY(chosen != groups.cend());
    auto selected = m_auth->selectCompanyGroup(*chosen, *second.session);
    QVERIFY(waitFor(selected, 30000));
    const UserSession session = selected.result();
    QCOMPARE(session.companyGroupId, groupId);
    QVERIFY(!session.tenantId.isEmpty());
    QVERIFY(!session.stores.isEmpty());
    // The suffix check ties the session to the BI port; a session left on the platform port would
    // fail here.
    QVERIFY(session.operationalApiBaseUrl.endsWith(QStringLiteral(":%1").arg(m_standin.biPort())));
}

QTEST_GUILESS_MAIN(TestAuthEndToEnd)
#include "tst_auth_end_to_end.moc"
