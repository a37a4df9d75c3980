/*
 * Runs the dashboard's tray entry against a scripted HTTP server and checks what the user would
 * see of it. Backend answers the summary, item and store requests from a price list that a test
 * can change while the shell is running, so a price confirmation is just a different answer to the
 * next refresh. RecordingNotifier takes the place of the real notifier and keeps the messages.
 * Most tests build a DashboardShell, wait until its content is Loaded and then trigger entries of
 * the tray's menu; one goes through the whole app to follow sign-in and sign-out, and one builds
 * the tray alone.
 */
#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/desktop/dashboard_tray.h"
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"
#include "support/dashboard_driver.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"
#include "support/sessions.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// Matched exactly against the request path. Counting the requests to it is also how the tests see
// that a load or refresh has taken place.
const QString kResumo = QStringLiteral("/api/orvex/dashboard/resumo");
const QString kPriceChanges = QStringLiteral("/api/orvex/dashboard/prices/changes");

// What the tray would have shown, in order.
struct RecordingNotifier final : DesktopNotifier
{
    // Pairs of title and text. The test shares ownership of the notifier with the tray, so it can
    // read this list while the shell is running.
    QList<std::pair<QString, QString>> messages;
    void notify(const QString &title, const QString &text) override
    {
        messages.append({title, text});
    }
};

// The summary and item search of store "1" with three products, the first
// ("Produto 1") priced `firstPrice`.
struct Backend
{
    ScriptedHttpServer server;
    // A JSON member without its enclosing braces, so the same text can be placed inside both the
    // summary and the item search answer.
    QByteArray prices;

    // The prices are filled in before the server listens, so even the first answer is complete.
    // The handler captures this object's address, so a Backend has to stay where it was built
    // while the server runs.
    Backend()
    {
        showPrices(11);
        server.listen();
        server.setHandler([this](const RecordedRequest &request) {
            // The opening text leaves three objects open (the root, operacional and precos), and
            // the three closing braces after the prices end them in turn.
            if (request.path() == kResumo)
                return ScriptedResponse::json(200,
                                              R"({"metrics":{"sales":1500,"tickets":12},)"
                                              R"("operacional":{"precos":{"promotions":[],)" +
                                                  prices + "}}}");
            if (request.path() == QLatin1String("/api/orvex/dashboard/items"))
                return ScriptedResponse::json(200, "{" + prices + "}");
            if (request.path() == QLatin1String("/api/orvex/dashboard/stores"))
                return ScriptedResponse::json(404, "{}");
            // The price change request ends up here too: it is accepted with an empty object, and
            // the prices stay as they are until a test calls showPrices.
            return ScriptedResponse::json(200, "{}");
        });
    }

    // Only the first product takes the given price; the others cost 10 + i. showPrices(11)
    // therefore lists 11, 12 and 13, and showPrices(10.5) changes the first to 10.5 and leaves 12
    // and 13. The new text is used from the next request on.
    void showPrices(double firstPrice)
    {
        QStringList products;
        for (int i = 1; i <= 3; ++i)
            products.append(QStringLiteral(R"({"productId":"p%1","productCode":"%1",)"
                                           R"("productName":"Produto %1","currentPrice":%2,)"
                                           R"("productTypeCode":"01"})")
                                .arg(i)
                                .arg(i == 1 ? firstPrice : 10 + i));
        prices = QStringLiteral(
                     R"("storePrices":[{"storeId":"1","storeName":"Centro","products":[%1]}])")
                     .arg(products.join(QLatin1Char(',')))
                     .toUtf8();
    }

    qsizetype requestsTo(const QString &path) const { return server.requestsTo(path).size(); }
};

// Gives null until the shell is Loaded and a prices page is visible and not searching, so
// QTRY_VERIFY can poll it after a page change.
PrecosOperacionalScreen *shownPricesPage(const DashboardShell &shell)
{
    if (shell.contentState() != DashboardShell::ContentState::Loaded)
        return nullptr;
    for (PrecosOperacionalScreen *page : shell.findChildren<PrecosOperacionalScreen *>()) {
        if (page->isVisible() && !page->isSearching())
            return page;
    }
    return nullptr;
}

// Looks entries up by object name because the visible text can vary: that of "trayGroup" is the
// group's name. Gives null when no entry has the name.
QAction *menuEntry(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

class TestDashboardTray : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppTheme::installFonts();
        AppTheme::light().applyTo(*qApp);
    }
    void confirmedPriceChangeIsNotifiedFromAnyPage();
    void menuOpensRefreshesAndSignsOut();
    void trayGoesWithTheSignedInDashboard();
    void groupNameShowsAsWritten();
    void screenshots();

private:
    // A member of the test object, so it outlives the shells and the app that the tests build on
    // the stack and hand it to.
    ManualClock m_clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
};

// The user asks for a new price on the prices page and moves on to another
// page; when the back office confirms it, the tray says so once.
void TestDashboardTray::confirmedPriceChangeIsNotifiedFromAnyPage()
{
    Backend backend;
    DashboardShellOptions options;
    // Short enough for several refreshes to fit in the five seconds that the QTRY macros wait by
    // default.
    options.priceRefreshInterval = std::chrono::milliseconds(100);
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock, options);
    auto notifier = std::make_shared<RecordingNotifier>();
    shell.desktop()->tray()->setNotifier(notifier);
    shell.resize(1280, 720);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    DashboardDriver user(shell);
    // The backend lists prices for store "1" alone, so the other two stores are toggled before the
    // load is awaited.
    QVERIFY(user.toggleStore(QStringLiteral("2")));
    QVERIFY(user.toggleStore(QStringLiteral("3")));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QVERIFY(user.openPage(DashboardPageId::operacional));
    QTRY_VERIFY(shownPricesPage(shell));

    // The first tile has to be "p1", the one product whose price showPrices can change; a change
    // asked for another would not be confirmed below.
    detail::ItemViewTile *tile = shownPricesPage(shell)->itemTiles().first();
    QCOMPARE(tile->item().product().productId, QStringLiteral("p1"));
    QVERIFY(tile->header()->chip());
    QTest::mouseClick(tile->header()->chip(), Qt::LeftButton);
    QPointer<PriceChangeDialog> dialog = shell.findChild<PriceChangeDialog *>();
    QVERIFY(dialog);
    // Selects the text already in the field, so that the typed price replaces it instead of being
    // added to it. Return then submits.
    QTest::keyClick(dialog->field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->field(), QStringLiteral("10,50"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QTRY_COMPARE(backend.requestsTo(kPriceChanges), 1);
    QTRY_VERIFY(shell.priceConfirmationRunning());
    QVERIFY(user.openPage(DashboardPageId::overview));
    QTRY_VERIFY(user.shows(DashboardPageId::overview));
    // The server still answers 11 for the product, so no refresh up to here can have confirmed the
    // new price.
    QVERIFY(notifier->messages.isEmpty());

    // The next refresh reads 10.5, which matches the typed "10,50". The message gives the price
    // before the change, 11,00, and the confirmed one.
    backend.showPrices(10.5); // the back office confirms
    QTRY_COMPARE(notifier->messages.size(), 1);
    QCOMPARE(notifier->messages.first().first, QStringLiteral("Preço confirmado no ERP"));
    QCOMPARE(notifier->messages.first().second,
             QStringLiteral("Produto 1 em Centro: R$ 11,00 → R$ 10,50."));
    // Later refreshes show it confirmed again: nothing more to tell.
    const qsizetype summaries = backend.requestsTo(kResumo);
    // Waiting for two further summaries gives a repeated message the time to appear; comparing the
    // count right away would prove nothing.
    QTRY_VERIFY(backend.requestsTo(kResumo) >= summaries + 2);
    QCOMPARE(notifier->messages.size(), 1);
}

void TestDashboardTray::menuOpensRefreshesAndSignsOut()
{
    Backend backend;
    int logouts = 0;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())),
        [&logouts] { ++logouts; },
        m_clock);
    shell.resize(1280, 720);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);

    DashboardTray *tray = shell.desktop()->tray();
    // The icon exists only where the system has a tray, while the menu and tool tip are there
    // either way, so the test also runs on platforms without one.
    QCOMPARE(tray->trayIcon() != nullptr, QSystemTrayIcon::isSystemTrayAvailable());
    QCOMPARE(tray->toolTip(), QStringLiteral("Solvane Orvex BI - Grupo"));
    QStringList entries;
    for (const QAction *action : tray->menu()->actions()) {
        if (!action->isSeparator())
            entries.append(action->text());
    }
    QCOMPARE(entries,
             (QStringList{QStringLiteral("Grupo"),
                          QStringLiteral("Abrir"),
                          QStringLiteral("Atualizar"),
                          QStringLiteral("Sair")}));
    // The group's name is a heading in the menu, not something to choose.
    QVERIFY(!menuEntry(tray->menu(), QStringLiteral("trayGroup"))->isEnabled());

    const qsizetype loads = backend.requestsTo(kResumo);
    menuEntry(tray->menu(), QStringLiteral("trayRefresh"))->trigger();
    // trigger() runs the refresh before it returns, so Loading must be visible at once, without a
    // wait. The exact count below holds only if nothing else asks for the summary in between.
    QCOMPARE(shell.contentState(), DashboardShell::ContentState::Loading);
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QCOMPARE(backend.requestsTo(kResumo), loads + 1);

    shell.showMinimized();
    QTRY_VERIFY(shell.isMinimized());
    menuEntry(tray->menu(), QStringLiteral("trayOpen"))->trigger();
    QTRY_VERIFY(!shell.isMinimized() && shell.isVisible());

    // Without a tray, a notification shows at the foot of the window.
    if (!tray->trayIcon()) {
        // The notice has a single text, so title and message are joined with a full stop and a
        // space.
        tray->notify(QStringLiteral("Preço confirmado no ERP"), QStringLiteral("Arroz em Centro."));
        QVERIFY(FootNotice::of(&shell));
        QCOMPARE(FootNotice::of(&shell)->text(),
                 QStringLiteral("Preço confirmado no ERP. Arroz em Centro."));
    }

    menuEntry(tray->menu(), QStringLiteral("trayLogout"))->trigger();
    QCOMPARE(logouts, 1);
}

// Signing in brings the tray with the group's name; signing out takes it away.
void TestDashboardTray::trayGoesWithTheSignedInDashboard()
{
    Backend backend;
    auto store = std::make_shared<InMemorySecureStore>();
    // Both addresses are stored before the app is built, so that it starts out configured for the
    // scripted server.
    store->write(EndpointConfigRepository::kQuovaKey, backend.server.baseUrl());
    store->write(EndpointConfigRepository::kOrvexKey, backend.server.baseUrl());
    PlatformServices services;
    services.secureStore = store;
    services.urlOpener = std::make_shared<RecordingUrlOpener>();
    services.clock = &m_clock;
    OrvexBiApp app(services);
    app.resize(1000, 700);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QVERIFY(!app.findChild<DashboardTray *>());

    UserSession session = threeStoreSession(backend.server.baseUrl());
    // Differs from the session's usual "Grupo", which shows that the tray takes the name from the
    // session that signed in.
    session.companyGroups.first().name = QStringLiteral("Rede Bom Preco");
    // Hands the session over directly, so the test does not have to go through the login form.
    app._onAuthenticated(session);
    QCOMPARE(app.screen(), OrvexBiApp::Screen::Dashboard);
    // A QPointer turns null when the tray is deleted. The wait after sign-out relies on this, as
    // the deletion may come only after the event loop has run.
    QPointer<DashboardTray> tray = app.findChild<DashboardTray *>();
    QVERIFY(tray);
    QCOMPARE(tray->toolTip(), QStringLiteral("Solvane Orvex BI - Rede Bom Preco"));
    QCOMPARE(menuEntry(tray->menu(), QStringLiteral("trayGroup"))->text(),
             QStringLiteral("Rede Bom Preco"));

    // "Sair" from the tray signs out as the header's does.
    menuEntry(tray->menu(), QStringLiteral("trayLogout"))->trigger();
    QCOMPARE(app.screen(), OrvexBiApp::Screen::Login);
    QVERIFY(!app.session());
    QTRY_VERIFY(!tray);
    QVERIFY(!app.findChild<DashboardTray *>());
}

// A group's name comes from the platform: markup in it is shown as text, not
// drawn.
void TestDashboardTray::groupNameShowsAsWritten()
{
    // Declared before the tray, so it is destroyed after it.
    QWidget window;
    const QString name = QStringLiteral("Rede <b>Bom</b> Preco");
    DashboardTray tray(name,
                       {[] {},
                        [] {
                        }},
                       &window,
                       nullptr);
    QAction *title = menuEntry(tray.menu(), QStringLiteral("trayGroup"));
    QVERIFY(title);
    QCOMPARE(title->text(), name);
    // Qt draws a tool tip as rich text when it looks like markup, so the name is escaped there:
    // <b> becomes &lt;b&gt;. The entry's own text is drawn plain and keeps the name unchanged.
    QVERIFY(title->toolTip().contains(QStringLiteral("&lt;b&gt;Bom&lt;/b&gt;")));
}

void TestDashboardTray::screenshots()
{
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("ORVEX_SCREENSHOT_DIR is not set");
    Backend backend;
    // One wide and one narrow window, 1280 x 720 and 480 x 860, each with a shell of its own.
    for (const int width : {1280, 480}) {
        UserSession session = threeStoreSession(backend.server.baseUrl());
        session.companyGroups.first().name = QStringLiteral("Rede Bom Preco");
        DashboardShell shell(
            dashboardServiceFor(session), [] {}, m_clock);
        shell.resize(width, width == 480 ? 860 : 720);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
        // Where a tray's menu opens: the bottom right corner of the screen.
        QMenu *menu = shell.desktop()->tray()->menu();
        // popup() returns at once, where exec() would block until the menu closed and leave no
        // chance to save the picture.
        menu->popup(shell.mapToGlobal(QPoint(width - 8, shell.height() - 8)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        saveScreenshot(menu, QStringLiteral("tray-menu-%1").arg(width));
        menu->hide();
    }
}

QTEST_MAIN(TestDashboardTray)
#include "tst_dashboard_tray.moc"
