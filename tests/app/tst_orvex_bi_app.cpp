/*
 * Drives a whole OrvexBiApp window against a local scripted HTTP server and checks that the screen
 * shown (login, group selection or dashboard) follows the session. Sessions are handed straight to
 * _onAuthenticated, so the tests need no sign-in request; groups are then chosen by clicking a
 * card or calling _selectCompanyGroup. Before each test init() installs a slow, failing handler,
 * and tests that need successful answers replace it before makeApp() builds the window. Answers
 * arrive through the event loop, so results are polled with the QTRY macros, and fixed waits are
 * kept for proving that nothing more happens.
 */
#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "features/auth/presentation/login_page.h"
#include "features/context/presentation/company_group_card.h"
#include "features/context/presentation/company_group_selection_page.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "support/recording_url_opener.h"
#include "support/scripted_http_server.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// The id runs through all the fields, and the other helpers and expectations rely on that: "2"
// gives "Grupo 2", "tenant-2" and a single store "21".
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

// Groups are numbered from "1" to `count` and none is selected, even when there is just one. A
// test that wants the dashboard straight away must apply withOperationalCompanyGroup itself.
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

// The platform and the BI API of groups "1" to "3": group n's context binds
// its store "n1" (group 1's also grants a permission of its own), and its
// summary sells n * 1000. The summary of `slowGroup` takes 400 ms.
std::function<ScriptedResponse(const RecordedRequest &)> groupBackend(const QString &baseUrl,
                                                                      const QString &slowGroup = {})
{
    // Captured by value because the server keeps this handler after groupBackend has returned and
    // its reference parameters may be gone.
    return [baseUrl, slowGroup](const RecordedRequest &request) {
        const QString path = request.path();
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            if (path.endsWith(QStringLiteral("/tenants/tenant-%1/context").arg(id))) {
                // The fragment carries its own leading comma, so the JSON stays valid when it is
                // left out for groups 2 and 3.
                const QString permissions =
                    id == QStringLiteral("1")
                        ? QStringLiteral(R"(,"permissions":["precos.alterar"])")
                        : QString();
                // For group 1 this yields authorizedStoreIds ["11"] plus the permission. The
                // orvexApiBaseUrl points back to the same server, so the summary request that
                // follows lands in this handler too.
                return ScriptedResponse::json(
                    200,
                    QStringLiteral(R"({"loginContext":{"authorizedStoreIds":["%1"]%2,)"
                                   R"("orvexApiBaseUrl":"%3"}})")
                        .arg(id + QLatin1Char('1'), permissions, baseUrl)
                        .toUtf8());
            }
        }
        if (path == QStringLiteral("/api/orvex/dashboard/resumo")) {
            // The answer depends on the group the request names, so the sales figure on screen
            // tells which group was really asked for: "2" gives 2000.
            const QString group = request.queryValue(QStringLiteral("companyGroupId"));
            ScriptedResponse summary = ScriptedResponse::json(
                200,
                QStringLiteral(R"({"data":{"metrics":{"sales":{"value":%1}}}})")
                    .arg(group.toInt() * 1000)
                    .toUtf8());
            if (group == slowGroup)
                summary.delayMs = 400;
            return summary;
        }
        return ScriptedResponse::json(404, "{}");
    };
}

// Null while another screen is shown, so callers wait for the Dashboard screen or check the result
// before using it.
DashboardShell *shownShell(const OrvexBiApp &app)
{
    return qobject_cast<DashboardShell *>(app.currentScreen());
}

// Returns -1 until a loaded dashboard is on screen. The backend's figures are 1000, 2000 and 3000,
// so QTRY_COMPARE can poll this through a switch without taking an unfinished state for a result.
double shownSales(const OrvexBiApp &app)
{
    const DashboardShell *shell = shownShell(app);
    return shell && shell->contentState() == DashboardShell::ContentState::Loaded && shell->data()
               ? shell->data()->sales.value
               : -1;
}

// Clicks the card of group `id` on the selection page.
bool chooseGroup(const OrvexBiApp &app, const QString &id)
{
    // False here, or when no card has the id, fails the caller's QVERIFY at the choice itself
    // instead of in a later timeout.
    if (app.screen() != OrvexBiApp::Screen::CompanyGroup)
        return false;
    for (CompanyGroupCard *card : app.currentScreen()->findChildren<CompanyGroupCard *>()) {
        if (card->group().id == id) {
            // Returns right after the click without touching the remaining card pointers, since
            // the click may lead to the page being replaced.
            QTest::mouseClick(card, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, calls init() before it, and feeds a test from the slot
// of the same name ending in _data. The app is a local of each test, so it is destroyed before
// init() replaces the server it talks to.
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
    void switchIsOfferedWithSeveralGroups_data();
    void switchIsOfferedWithSeveralGroups();
    void switchingGroupStartsAgainFromTheSignIn();
    void oldShellsLateAnswerIsDropped();

private:
    std::unique_ptr<OrvexBiApp> makeApp();

    std::unique_ptr<ScriptedHttpServer> m_server;
    // The app receives a raw pointer to this clock, so it has to outlive the app. No test advances
    // it.
    ManualClock m_clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
};

void TestOrvexBiApp::init()
{
    // A new server per test also starts a new request list, which the tests that count requests or
    // expect none depend on.
    m_server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(m_server->listen());
    // The 150 ms delay keeps a group resolution pending long enough for a second choice to arrive
    // during it, and the message is the text groupResolutionRunsOnceAndReportsFailure expects to
    // read back.
    m_server->setHandler([](const RecordedRequest &) {
        ScriptedResponse response =
            ScriptedResponse::json(500, R"({"message":"Contexto indisponivel no Quova"})");
        response.delayMs = 150;
        return response;
    });
}

// Both endpoint keys get the same server, so platform and BI requests end up in one recorded list.
// The handler must be set beforehand if the default failure is not wanted.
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
    // qWait keeps the event loop running, so a request queued or put on a short timer at start-up
    // would still be sent and recorded.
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
    // The one-group row also gets its group bound here, so both dashboard rows hand over a session
    // whose group is already selected. first() needs a non-empty list, which the rows guarantee.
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
    // Kept to prove later that the failure leaves this very widget in place, not a rebuilt page of
    // the same kind.
    auto *page = app->currentScreen();

    // Two quick choices: one resolution.
    app->_selectCompanyGroup(group(QStringLiteral("1")));
    // Made before the event loop runs again, so the first resolution is certain to be still
    // pending.
    app->_selectCompanyGroup(group(QStringLiteral("2")));
    QVERIFY(app->isBusy());
    QTRY_VERIFY(!app->isBusy());
    // The single request is answered with status 500, which ends the resolution. A second one
    // would mean that the choice of group 2 had started its own.
    QCOMPARE(m_server->requests().size(), 1);

    // The failure keeps the session and the page, with the message.
    QCOMPARE(app->screen(), OrvexBiApp::Screen::CompanyGroup);
    QCOMPARE(app->currentScreen(), page);
    // The text comes from the "message" field of the server's JSON body; value_or makes a missing
    // message show up as a plain mismatch.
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
    // A QPointer turns null when its widget is destroyed. A raw pointer could equal the new login
    // page by chance if the memory were reused.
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
    // Polled, because the shell may be deleted by a later turn of the event loop and not inside
    // _logout().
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
        // Replacing the whole response also drops the 300 ms delay set above, so a tenant lookup
        // is answered without it and the context answer is the slow one.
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
    // Clicks the page's real button while the app is busy, which also checks that signing out
    // stays possible during a resolution.
    QTest::mouseClick(logout, Qt::LeftButton);
    QCOMPARE(app->screen(), OrvexBiApp::Screen::Login);

    // The resolution ends after the sign-out: it must not open the dashboard.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests().isEmpty(), 3000);
    QTest::qWait(600); // time for the late answer to be read: nothing follows it
    QCOMPARE(app->screen(), OrvexBiApp::Screen::Login);
    QVERIFY(!app->session());
    QVERIFY(qobject_cast<LoginPage *>(app->currentScreen()));
}

void TestOrvexBiApp::switchIsOfferedWithSeveralGroups_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("offered");
    QTest::newRow("one group") << 1 << false;
    QTest::newRow("three groups, one named at sign-in") << 3 << true;
}

void TestOrvexBiApp::switchIsOfferedWithSeveralGroups()
{
    QFETCH(int, groups);
    QFETCH(bool, offered);
    m_server->setHandler(groupBackend(m_server->baseUrl()));
    auto app = makeApp();
    // Group 1 is selected in both rows, so the number of groups alone decides whether the switch
    // is offered.
    const UserSession signedIn =
        sessionWithGroups(groups, m_server->baseUrl())
            .withOperationalCompanyGroup(group(QStringLiteral("1")), m_server->baseUrl());
    app->_onAuthenticated(signedIn);
    DashboardShell *shell = shownShell(*app);
    QVERIFY(shell);
    QCOMPARE(shell->header()->state().companyGroup, QStringLiteral("Grupo 1"));
    QCOMPARE(shell->header()->state().canSwitchGroup, offered);
    QAction *entry =
        shell->header()->buildMenu()->findChild<QAction *>(QStringLiteral("switch-group"));
    // With one group the entry must be missing from the menu altogether, not just disabled.
    QCOMPARE(entry != nullptr, offered);
    if (!entry)
        return;
    // A group named at sign-in is not kept: the choice offers every group.
    entry->trigger();
    QTRY_COMPARE(app->screen(), OrvexBiApp::Screen::CompanyGroup);
    QVERIFY(!app->session()->hasSelectedCompanyGroup());
    // All three cards are expected, including the one for group 1 that was just left.
    QCOMPARE(app->currentScreen()->findChildren<CompanyGroupCard *>().size(), groups);
}

void TestOrvexBiApp::switchingGroupStartsAgainFromTheSignIn()
{
    m_server->setHandler(groupBackend(m_server->baseUrl()));
    auto app = makeApp();
    UserSession signedIn = sessionWithGroups(3, m_server->baseUrl());
    // A permission of the user's own, different from the one group 1 grants, so the later checks
    // can tell where a list came from.
    signedIn.permissions = {QStringLiteral("dashboard.ver")};
    app->_onAuthenticated(signedIn);
    QVERIFY(chooseGroup(*app, QStringLiteral("1")));
    QTRY_COMPARE(app->screen(), OrvexBiApp::Screen::Dashboard);
    QPointer<DashboardShell> first = shownShell(*app);
    QTRY_COMPARE(shownSales(*app), 1000.0);
    // The context's list replaces the user's: "dashboard.ver" is gone while group 1 is selected.
    QCOMPARE(app->session()->permissions, QStringList{QStringLiteral("precos.alterar")});
    QCOMPARE(first->header()->state().tenant, QStringLiteral("tenant-1"));

    first->header()->buildMenu()->findChild<QAction *>(QStringLiteral("switch-group"))->trigger();
    QTRY_COMPARE(app->screen(), OrvexBiApp::Screen::CompanyGroup);
    QTRY_VERIFY(!first); // the old shell is gone, with its service
    // Compares the whole session, so any group field left over from group 1 fails here, not just a
    // wrong permission.
    QCOMPARE(*app->session(), signedIn);

    QVERIFY(chooseGroup(*app, QStringLiteral("2")));
    QTRY_COMPARE(app->screen(), OrvexBiApp::Screen::Dashboard);
    QTRY_COMPARE(shownSales(*app), 2000.0);
    const UserSession &second = *app->session();
    QCOMPARE(second.companyGroupId, QStringLiteral("2"));
    QCOMPARE(second.accessToken, signedIn.accessToken);
    // Nothing of group 1 is left: its permission was the group's, not the user's.
    QCOMPARE(second.permissions, signedIn.permissions);
    QCOMPARE(second.stores.size(), 1);
    QCOMPARE(second.stores.first().id, QStringLiteral("21"));
    QCOMPARE(shownShell(*app)->header()->state().companyGroup, QStringLiteral("Grupo 2"));
    // findChildren searches the whole widget tree, so an old shell that was merely hidden would be
    // counted as well.
    QCOMPARE(app->findChildren<DashboardShell *>().size(), 1);
    // No sign-in went to the platform.
    for (const RecordedRequest &request : m_server->requests())
        QVERIFY2(!request.path().contains(QLatin1String("/auth/")), request.target.constData());
}

void TestOrvexBiApp::oldShellsLateAnswerIsDropped()
{
    m_server->setHandler(groupBackend(m_server->baseUrl(), QStringLiteral("1")));
    auto app = makeApp();
    app->_onAuthenticated(sessionWithGroups(3, m_server->baseUrl()));
    QVERIFY(chooseGroup(*app, QStringLiteral("1")));
    QTRY_COMPARE(app->screen(), OrvexBiApp::Screen::Dashboard);
    QPointer<DashboardShell> first = shownShell(*app);
    // Group 1's summary is held back 400 ms, so the switch below happens with that request still
    // open.
    QCOMPARE(first->contentState(), DashboardShell::ContentState::Loading);

    // Switched while group 1's summary is still on its way.
    first->header()->buildMenu()->findChild<QAction *>(QStringLiteral("switch-group"))->trigger();
    QTRY_COMPARE(app->screen(), OrvexBiApp::Screen::CompanyGroup);
    QVERIFY(chooseGroup(*app, QStringLiteral("3")));
    QTRY_COMPARE(shownSales(*app), 3000.0);
    QPointer<DashboardShell> third = shownShell(*app);
    // The wait is longer than the 400 ms delay and starts after the request was sent, so the late
    // answer falls due within it. If it still reached the screen, the sales would turn from 3000
    // to 1000.
    QTest::qWait(500); // past group 1's answer: nothing follows it
    QVERIFY(!first);
    QCOMPARE(shownShell(*app), third.data());
    QCOMPARE(shownSales(*app), 3000.0);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestOrvexBiApp)
#include "tst_orvex_bi_app.moc"
