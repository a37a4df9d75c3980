#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "features/auth/presentation/login_page.h"
#include "features/context/presentation/company_group_selection_page.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "support/recording_url_opener.h"
#include "support/scripted_http_server.h"

#include <QAbstractButton>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

CompanyGroupAccess group(const QString &id)
{
    return {id,
            QStringLiteral("Grupo ") + id,
            QStringLiteral("tenant-") + id,
            {{id + QStringLiteral("1"),
              QStringLiteral("Loja"),
              QStringLiteral("001"),
              QStringLiteral("11111111000111")}}};
}

UserSession sessionWithGroups(int count, const QString &baseUrl)
{
    UserSession session;
    session.accessToken = QStringLiteral("token");
    session.userName = QStringLiteral("Ana");
    session.email = QStringLiteral("ana@loja.example");
    for (int i = 1; i <= count; ++i)
        session.companyGroups.append(group(QString::number(i)));
    session.operationalApiBaseUrl = baseUrl;
    return session;
}

} // namespace

class TestOrvexBiApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::installFonts(); }
    void init();
    void startsSignedOutWithoutTraffic();
    void screenFollowsTheSession_data();
    void screenFollowsTheSession();
    void groupResolutionRunsOnceAndReportsFailure();
    void signOutShowsAFreshLoginPage();
    void signOutWhileAGroupResolvesStaysSignedOut();

private:
    std::unique_ptr<OrvexBiApp> makeApp();

    std::unique_ptr<ScriptedHttpServer> m_server;
    ManualClock m_clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
};

void TestOrvexBiApp::init()
{
    m_server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(m_server->listen());
    m_server->setHandler([](const RecordedRequest &) {
        ScriptedResponse response =
            ScriptedResponse::json(500, R"({"message":"Contexto indisponivel no Quova"})");
        response.delayMs = 150;
        return response;
    });
}

std::unique_ptr<OrvexBiApp> TestOrvexBiApp::makeApp()
{
    auto store = std::make_shared<InMemorySecureStore>();
    store->write(EndpointConfigRepository::kQuovaKey, m_server->baseUrl());
    store->write(EndpointConfigRepository::kOrvexKey, m_server->baseUrl());
    PlatformServices services;
    services.secureStore = store;
    services.urlOpener = std::make_shared<RecordingUrlOpener>();
    services.appInfo = AppInfo::current();
    services.clock = &m_clock;
    auto app = std::make_unique<OrvexBiApp>(services);
    app->resize(1000, 700);
    app->show();
    return app;
}

void TestOrvexBiApp::startsSignedOutWithoutTraffic()
{
    auto app = makeApp();
    QCOMPARE(app->screen(), OrvexBiApp::Screen::Login);
    QVERIFY(qobject_cast<LoginPage *>(app->currentScreen()));
    QVERIFY(!app->session());
    QTest::qWait(100); // nothing is sent later either
    QVERIFY(m_server->requests().isEmpty());
}

void TestOrvexBiApp::screenFollowsTheSession_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("screen");
    QTest::newRow("two groups, none chosen") << 2 << false << int(OrvexBiApp::Screen::CompanyGroup);
    QTest::newRow("one group") << 1 << false << int(OrvexBiApp::Screen::Dashboard);
    QTest::newRow("group already chosen") << 3 << true << int(OrvexBiApp::Screen::Dashboard);
}

void TestOrvexBiApp::screenFollowsTheSession()
{
    QFETCH(int, groups);
    QFETCH(bool, chosen);
    QFETCH(int, screen);
    auto app = makeApp();
    UserSession session = sessionWithGroups(groups, m_server->baseUrl());
    if (chosen || groups == 1)
        session =
            session.withOperationalCompanyGroup(session.companyGroups.first(), m_server->baseUrl());
    app->_onAuthenticated(session);
    QCOMPARE(int(app->screen()), screen);
    if (screen == int(OrvexBiApp::Screen::Dashboard))
        QVERIFY(qobject_cast<DashboardShell *>(app->currentScreen()));
    else
        QVERIFY(qobject_cast<CompanyGroupSelectionPage *>(app->currentScreen()));
}

void TestOrvexBiApp::groupResolutionRunsOnceAndReportsFailure()
{
    auto app = makeApp();
    app->_onAuthenticated(sessionWithGroups(2, m_server->baseUrl()));
    auto *page = app->currentScreen();

    // Two quick choices: one resolution.
    app->_selectCompanyGroup(group(QStringLiteral("1")));
    app->_selectCompanyGroup(group(QStringLiteral("2")));
    QVERIFY(app->isBusy());
    QTRY_VERIFY(!app->isBusy());
    QCOMPARE(m_server->requests().size(), 1);

    // The failure keeps the session and the page, with the message.
    QCOMPARE(app->screen(), OrvexBiApp::Screen::CompanyGroup);
    QCOMPARE(app->currentScreen(), page);
    QCOMPARE(app->errorMessage().value_or(QString()),
             QStringLiteral("Contexto indisponivel no Quova"));
    QVERIFY(app->session().has_value());

    // The next sign-in clears the old message.
    app->_logout();
    app->_onAuthenticated(sessionWithGroups(2, m_server->baseUrl()));
    QVERIFY(!app->errorMessage());
}

void TestOrvexBiApp::signOutShowsAFreshLoginPage()
{
    auto app = makeApp();
    QPointer<QWidget> firstLogin = app->currentScreen();
    app->_onAuthenticated(
        sessionWithGroups(1, m_server->baseUrl())
            .withOperationalCompanyGroup(group(QStringLiteral("1")), m_server->baseUrl()));
    QPointer<QWidget> shell = app->currentScreen();
    QVERIFY(qobject_cast<DashboardShell *>(shell));
    app->_logout();
    QCOMPARE(app->screen(), OrvexBiApp::Screen::Login);
    QVERIFY(!app->session());
    QVERIFY(app->currentScreen() != firstLogin);
    QTRY_VERIFY(!shell); // the old shell is gone, with its state
}

void TestOrvexBiApp::signOutWhileAGroupResolvesStaysSignedOut()
{
    // The group's tenant and context resolve, slowly and successfully.
    m_server->setHandler([](const RecordedRequest &request) {
        ScriptedResponse response = ScriptedResponse::json(
            200,
            R"({"loginContext":{"authorizedStoreIds":["11"],"orvexApiBaseUrl":"http://127.0.0.1:9"}})");
        response.delayMs = 300;
        if (request.path().contains(QLatin1String("business-groups")))
            response = ScriptedResponse::json(200, R"({"data":{"quovaTenantId":"tenant-1"}})");
        return response;
    });
    auto app = makeApp();
    app->_onAuthenticated(sessionWithGroups(2, m_server->baseUrl()));
    app->_selectCompanyGroup(group(QStringLiteral("1")));
    QVERIFY(app->isBusy());

    auto *logout =
        app->currentScreen()->findChild<QAbstractButton *>(QStringLiteral("logoutButton"));
    QVERIFY(logout);
    QTest::mouseClick(logout, Qt::LeftButton);
    QCOMPARE(app->screen(), OrvexBiApp::Screen::Login);

    // The resolution ends after the sign-out: it must not open the dashboard.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests().isEmpty(), 3000);
    QTest::qWait(600); // time for the late answer to be read: nothing follows it
    QCOMPARE(app->screen(), OrvexBiApp::Screen::Login);
    QVERIFY(!app->session());
    QVERIFY(qobject_cast<LoginPage *>(app->currentScreen()));
}

QTEST_MAIN(TestOrvexBiApp)
#include "tst_orvex_bi_app.moc"
