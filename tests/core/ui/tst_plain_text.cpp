/*
 * Shows that text from an answer appears as written and is not read as markup. Screens builds one
 * screen at a time inside a test's window, with kMarkupName wherever a server, a store or a
 * product could supply text, and brings it to the state where that text is visible. richTextLeaks
 * then walks the window and lists the places where Qt would treat the text as rich text; the list
 * has to be empty. Two more tests cover the tools themselves: plainToolTip, and the walk, which
 * must find planted leaks and nothing else.
 */
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/plain_text.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/status_banner.h"
#include "core/ui/update_dialog.h"
#include "core/update/app_update_service.h"
#include "features/auth/data/auth_service.h"
#include "features/auth/data/biometric_unlock_service.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/two_factor_dialog.h"
#include "features/context/presentation/company_group_selection_page.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_tab.h"
#include "features/dashboard/presentation/screens/benchmark/abc_product_table.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"
#include "features/dashboard/presentation/screens/operacional/precos_filters_card.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"
#include "features/dashboard/presentation/screens/operacional/promotions_view.h"
#include "features/settings/presentation/endpoint_settings_dialog.h"
#include "support/fixtures.h"
#include "support/page_context.h"
#include "support/recording_url_opener.h"
#include "support/rich_text_walk.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"

#include <boost/json/parse.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

using namespace orvex;
using namespace orvex::test;

namespace {

// A JSON text with the markup name, escaped as JSON needs it.
QByteArray jsonName()
{
    QByteArray name = kMarkupName.toUtf8();
    // Quotes are the one thing escaped, so kMarkupName must hold no backslash or control
    // character, or the JSON would be invalid or say something else.
    name.replace('"', "\\\"");
    // The surrounding quotes are part of the result, so it goes into a JSON text as a complete
    // value.
    return '"' + name + '"';
}

// The full summary fixture with every name, label and description replaced
// by kMarkupName: the texts a page shows as they came.
json::Object summaryWithMarkupNames()
{
    // The comparison is exact and case matters, which is why some keys stand here in two
    // spellings. A new text field in the fixture needs its key added, or its text stays ordinary
    // and is not tested.
    static const QSet<std::string_view> nameKeys{"BranchName",
                                                 "Descricao",
                                                 "branchName",
                                                 "descricao",
                                                 "description",
                                                 "filialNome",
                                                 "fullDescription",
                                                 "label",
                                                 "lastSupplier",
                                                 "loja",
                                                 "modalidade",
                                                 "name",
                                                 "nome",
                                                 "productName",
                                                 "productTypeName",
                                                 "produto",
                                                 "secao",
                                                 "shortDescription",
                                                 "storeName",
                                                 "titulo"};
    const std::string markup = kMarkupName.toStdString();
    // A std::function, because the lambda calls itself through this name, which it captures by
    // reference.
    std::function<void(json::Value &)> rename = [&](json::Value &value) {
        if (value.is_object()) {
            for (auto &member : value.get_object()) {
                // Only strings are replaced. A listed key that holds an object or a list is
                // entered like any other, so the shape of the answer stays as the readers expect
                // it.
                if (member.value().is_string() && nameKeys.contains(member.key()))
                    member.value() = markup;
                else
                    rename(member.value());
            }
        } else if (value.is_array()) {
            // Strings that stand directly in a list have no key and are left as they are.
            for (json::Value &entry : value.get_array())
                rename(entry);
        }
    };
    json::Value root = fixtureObject(QStringLiteral("summary_full.json"));
    rename(root);
    // Returns the object inside root, so callers get the whole renamed summary and not a wrapper
    // around it.
    return root.get_object();
}

// Every screen that shows text from an answer, built with kMarkupName in each
// such text, inside `window`. What must stay alive with it goes in `keep`.
struct Screens
{
    QWidget &window;
    // A shared_ptr<void> still destroys its object as the type it was made with, so servers,
    // stores and services can share one list.
    std::vector<std::shared_ptr<void>> keep;

    void statusBanner() { new StatusBanner(kMarkupName, StatusTone::error, nullptr, &window); }

    void updateDialog()
    {
        AppUpdateDecision decision;
        // Without an available update there would be no reason for the dialog to show the
        // package's texts.
        decision.updateAvailable = true;
        decision.message = kMarkupName;
        decision.latest = AppUpdatePackage{
            kMarkupName, QStringLiteral("https://d.example/a.msi"), 7, kMarkupName};
        // The dialog gets this by reference, so something else has to own it while the dialog is
        // open.
        auto opener = std::make_shared<RecordingUrlOpener>();
        keep.push_back(opener);
        UpdateDialog::ask(decision, *opener, &window, window);
    }

    void endpointSettingsDialog()
    {
        auto store = std::make_shared<InMemorySecureStore>();
        keep.push_back(store);
        // The callback holds its own copy of the repository, so it does not depend on a local
        // variable of this method, which returns while the dialog is still open.
        EndpointSettingsDialog::ask(
            [repository = EndpointConfigRepository(store)](const EndpointConfig &config) {
                return repository.save(config);
            },
            EndpointConfig{kMarkupName, kMarkupName},
            &window,
            window);
        // Found through the window, since ask() opens the dialog inside it.
        auto *field = window.findChild<QLineEdit *>(QStringLiteral("quovaUrlField"));
        QTest::keyClick(field, Qt::Key_Return); // refused: shows its error
    }

    void twoFactorDialog()
    {
        auto *dialog = new TwoFactorDialog(
            TwoFactorChallenge{QStringLiteral("c1"), kMarkupName},
            [](const QString &) {
                // The check of the code answers at once with a text, which the dialog shows as its
                // error. The markup arrives by the same path as a refusal.
                return QtFuture::makeReadyFuture(std::optional<QString>(kMarkupName));
            },
            &window,
            window);
        // Opened explicitly here, unlike the dialogs above that open through ask().
        dialog->open(window.findChild<QLineEdit *>(QStringLiteral("twoFactorCode")));
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("twoFactorCode")),
                         QStringLiteral("123456"));
        QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("twoFactorValidate")),
                          Qt::LeftButton);
        // The answer is delivered through a future, so the label may appear a turn later. A failed
        // check returns from this method only; the test asks for failures after the call.
        QTRY_VERIFY(window.findChild<QLabel *>(QStringLiteral("twoFactorError"))->isVisible());
    }

    // The platform refuses the sign-in with the markup as its message.
    void loginPage()
    {
        auto server = std::make_shared<ScriptedHttpServer>();
        QVERIFY(server->listen());
        // Gives the same refusal to whatever the page requests, so the order and number of its
        // requests do not matter.
        server->setHandler([](const RecordedRequest &) {
            return ScriptedResponse::json(401, "{\"message\":" + jsonName() + "}");
        });
        auto store = std::make_shared<InMemorySecureStore>();
        // The address has to be stored before the page is made, because the page counts as
        // configured only with an address to talk to. It is known once the server listens.
        store->write(EndpointConfigRepository::kQuovaKey, server->baseUrl());
        const EndpointConfigRepository repository(store);
        auto auth = std::make_shared<AuthService>(repository, std::chrono::milliseconds(3000));
        // These have to outlast this method, as the page stays open for the walk after it returns.
        keep.insert(keep.end(), {server, store, auth});
        auto *page = new LoginPage(
            auth,
            std::make_shared<BiometricUnlockService>(auth, store),
            std::make_shared<AppUpdateService>(repository),
            repository,
            std::make_shared<RecordingUrlOpener>(),
            AppInfo{QStringLiteral("1.4.0"), QStringLiteral("27")},
            [](const UserSession &) {},
            &window);
        page->resize(window.size());
        page->show();
        // The page becomes ready through the event loop; typing starts after that.
        QTRY_VERIFY(page->isConfigured());
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("emailField")),
                         QStringLiteral("ana@mercado.example"));
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("passwordField")),
                         QStringLiteral("pw"));
        // Return in the password field submits the form.
        QTest::keyClick(page->findChild<QLineEdit *>(QStringLiteral("passwordField")),
                        Qt::Key_Return);
        // Waits for the round trip to the server and checks that its message arrived unchanged.
        // Without this, a different error text would let the walk pass with no markup on the page.
        QTRY_COMPARE(page->errorText(), kMarkupName);
    }

    void companyGroupPage()
    {
        UserSession session;
        session.accessToken = QStringLiteral("tok");
        session.userName = kMarkupName;
        session.tenantName = kMarkupName;
        const StoreAccess store{QStringLiteral("1"), kMarkupName, kMarkupName, kMarkupName};
        // The second name is the markup twice, so the two groups differ. One group has a store and
        // the other has none, which covers both kinds of entry.
        session.companyGroups = {{QStringLiteral("10"), kMarkupName, {}, {store}},
                                 {QStringLiteral("20"), kMarkupName + kMarkupName, {}, {}}};
        auto *page = new CompanyGroupSelectionPage(
            session, [](const CompanyGroupAccess &) {}, [] {}, &window);
        page->resize(window.size());
        page->show();
        // Set directly, as no request is involved in showing an error here.
        page->setErrorText(kMarkupName);
    }

    void dashboardHeader()
    {
        auto *header = new DashboardHeader(Clock::system(), &window);
        DashboardHeaderState state;
        for (int i = 1; i <= 3; ++i) {
            DashboardStore store;
            store.id = QString::number(i);
            store.code = kMarkupName;
            // The last digit follows the counter, so the three documents differ although the names
            // are all the same.
            store.document = QStringLiteral("12.345.678/0001-9%1").arg(i);
            store.tradeName = kMarkupName;
            store.legalName = kMarkupName;
            state.stores.append(store);
        }
        // Two of three stores, so the header has to present a partial choice, neither one store
        // nor all of them.
        state.selectedIds = {QStringLiteral("1"), QStringLiteral("2")};
        state.title = QStringLiteral("Visão Geral");
        state.start = QDate(2026, 12, 1);
        state.end = QDate(2026, 12, 15);
        header->setState(state);
        // The header takes its preferred height at the width under test instead of filling the
        // window.
        header->resize(window.width(), header->sizeHint().height());
        header->show();
    }

    void overviewPage()
    {
        const QByteArray name = jsonName();
        // The name is spliced in between raw strings and brings its own quotes. The parts add up
        // to the total: 1200 + 300 and 1000 + 500 both give 1500, and the transactions give 1234.
        const QByteArray payload = R"({"metrics":{"sales":1500.75},
            "vendas":{"modelos":{"total":1500,"items":[{"label":)" +
                                   name + R"(,"value":1200,"transactions":1100},
                {"label":)" + name +
                                   R"(,"value":300,"transactions":134}]},
              "formasPagamento":{"items":[{"label":)" +
                                   name + R"(,"value":1000},{"label":)" + name +
                                   R"(,"value":500}]}}})";
        // The parser reads the bytes of payload through a view, so payload has to stay alive and
        // unchanged until the call returns.
        const auto object = boost::json::parse(std::string_view(payload.data(), payload.size()));
        auto *page = new OverviewPage(DashboardData::fromJson(object.as_object()), &window);
        page->resize(window.size());
        page->show();
    }

    // The full summary with markup names, for stores whose names are markup too.
    static DashboardPageContext markupContext()
    {
        DashboardPageContext context =
            pageContext(DashboardData::fromJson(summaryWithMarkupNames()),
                        QDate(2026, 11, 16),
                        QDate(2026, 12, 15));
        // The last day of the period, which is 30 days long: 15 in November and 15 in December.
        context.today = QDate(2026, 12, 15);
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")}) {
            DashboardStore store;
            store.id = id;
            store.code = id;
            store.tradeName = kMarkupName;
            context.stores.append(store);
            // Both stores are selected, so pages that split by store have more than one to list.
            context.selectedStoreIds.append(id);
        }
        return context;
    }

    // Returned so that callers can look for the screen inside it; the window owns the page.
    QWidget *showPage(DashboardPageId id, const DashboardPageContext &context)
    {
        QWidget *page = buildDashboardPage(id, context, &window);
        page->resize(window.size());
        page->show();
        return page;
    }

    void showMarkupPage(DashboardPageId id) { showPage(id, markupContext()); }

    // Opens every item tile of the prices page and waits for what opening
    // builds (the store table or the store's details, the month grid). Tiles
    // the user opened before a rebuild of the list come back open.
    static void openItemTiles(PrecosOperacionalScreen *screen)
    {
        for (detail::ItemViewTile *tile : screen->itemTiles()) {
            // Without an animation the tile does not pass through half-open states that the checks
            // would have to wait out.
            tile->setAnimationDuration(0);
            QTRY_VERIFY(tile->header()->isVisible());
            // A click on a tile that is already open would close it, and the wait below would then
            // fail.
            if (!tile->isExpanded())
                QTest::mouseClick(tile->header(), Qt::LeftButton, {}, QPoint(10, 10));
            // Being expanded is not enough: the body is built separately, and until it exists the
            // walk would miss its texts.
            QTRY_VERIFY(tile->isExpanded() && tile->isBodyBuilt());
            QTRY_VERIFY(tile->body()->findChild<QWidget *>(QStringLiteral("monthlyMovementGrid")));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The prices page as a user goes through it: an item search whose answer
    // holds markup names (a title long enough to be cut short), every tile
    // opened in the all-stores table and then in one store's details.
    void precosSearch()
    {
        DashboardPageContext context = markupContext();
        // The answer's items carry longer titles than the summary's, which lets the test tell the
        // two apart.
        const QList<StorePrices> answer =
            storePricesFromSearch(fixtureObject(QStringLiteral("items_markup_names.json")));
        // Shared by the callback and this method, so the callback can keep recording for as long
        // as the page holds it.
        auto queries = std::make_shared<QStringList>();
        context.callbacks.searchItemPrices = [answer, queries](const QString &query, bool) {
            queries->append(query);
            // After start, addResult and finish, in this order, the future already holds its
            // result, so the page never waits on a real request.
            QPromise<QList<StorePrices>> promise;
            promise.start();
            promise.addResult(answer);
            promise.finish();
            return promise.future();
        };
        auto *screen =
            showPage(DashboardPageId::operacional, context)->findChild<PrecosOperacionalScreen *>();
        QTest::keyClicks(screen->filters()->searchField(), QStringLiteral("Filial"));
        // Typing may cause searches for parts of the word first. Both conditions together mean
        // that the whole word was asked for and no search is still open.
        QTRY_VERIFY(queries->contains(QStringLiteral("Filial")) && !screen->isSearching());
        // Names in the summary are exactly kMarkupName, so a title that goes on with a space after
        // it comes from the search. This guards against opening tiles of the old list just before
        // it is replaced.
        const auto answered = [screen] {
            const QList<detail::ItemViewTile *> tiles = screen->itemTiles();
            return std::any_of(tiles.cbegin(), tiles.cend(), [](const detail::ItemViewTile *tile) {
                return tile->header()->title().startsWith(kMarkupName + QLatin1Char(' '));
            });
        };
        QTRY_VERIFY(answered());
        openItemTiles(screen);
        // A failed check inside openItemTiles returns from that function alone, so the failure has
        // to be asked for here. Going on would pile up errors that follow from the first.
        if (QTest::currentTestFailed())
            return;
        // Proves that the tiles are in the all-stores form before it is walked.
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("itemStoresTable")));
        // Walked now, because choosing a store below replaces these widgets and the final walk
        // would not see them.
        const QList<RichTextLeak> inTable = richTextLeaks(&window);
        if (!inTable.isEmpty())
            leaks += inTable;

        QComboBox *stores = screen->filters()->storeCombo();
        stores->setFocus();
        // Down on a closed combo box selects the next entry, the way a user would with the
        // keyboard.
        QTest::keyClick(stores, Qt::Key_Down);
        // The list is rebuilt after the choice. Waiting for the table to disappear keeps the loop
        // below from opening tiles that are about to be deleted.
        QTRY_VERIFY(!screen->itemTiles().isEmpty() &&
                    !screen->findChild<QWidget *>(QStringLiteral("itemStoresTable")));
        openItemTiles(screen);
        if (QTest::currentTestFailed())
            return;
        // The counterpart of the table check: the tiles now show the details of one store.
        QVERIFY(screen->findChild<QLabel *>(QStringLiteral("singleStoreName")));
        leaks += richTextLeaks(&window);

        // The price dialog of the store's first item.
        auto *edit = screen->findChild<QAbstractButton *>(QStringLiteral("itemEditButton"));
        // A disabled button would ignore the click, and the wait for the dialog would end with a
        // less clear failure.
        QVERIFY(edit && edit->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(window.findChild<PriceChangeDialog *>());
        // Includes the open dialog, which is closed again before the last walk.
        leaks += richTextLeaks(&window);
        // The dialog covers the window, so it has to go before the promotions button can be used
        // as a user would.
        QTest::keyClick(window.findChild<PriceChangeDialog *>()->panel(), Qt::Key_Escape);

        // The promotions, each opened.
        QTest::mouseClick(screen->promotionsViewButton(), Qt::LeftButton);
        QTRY_VERIFY(!screen->promotionTiles().isEmpty());
        for (detail::PromotionTile *tile : screen->promotionTiles()) {
            tile->setAnimationDuration(0);
            tile->setExpanded(true, false);
            // Bodies may be built after expanding; the walk in the test needs them all.
            QTRY_VERIFY(tile->isBodyBuilt());
        }
    }

    // The benchmark page with its catalog loaded, on the "Curva ABC" tab with
    // every class opened.
    void benchmarkAbc()
    {
        DashboardPageContext context = markupContext();
        context.callbacks.loadOperationalBenchmark = [] {
            // The catalog is empty but loaded, which is enough to reach the tabs. Markup shown
            // there comes from the page's context, not from the catalog.
            return QtFuture::makeReadyFuture(OperationalBenchmarkCatalog{});
        };
        QWidget *page = showPage(DashboardPageId::benchmark, context);
        // The builder may return the screen itself or a page that holds it; both are accepted.
        auto *screen = qobject_cast<OperationalBenchmarkScreen *>(page);
        if (!screen)
            screen = page->findChild<OperationalBenchmarkScreen *>();
        QVERIFY(screen);
        QTRY_COMPARE(screen->state(), OperationalBenchmarkScreen::State::Loaded);
        // Segments count from 0, so this is the second tab.
        QTest::mouseClick(screen->tabSelector()->segment(1), Qt::LeftButton);
        detail::AbcCurveTab *tab = nullptr;
        // The assignment is part of the condition, so each retry looks at the current tab again. A
        // pointer taken once could stay on the tab that was current before the click.
        QTRY_VERIFY((tab = qobject_cast<detail::AbcCurveTab *>(screen->currentTab())) &&
                    tab->isVisible());
        QVERIFY(tab->grid());
        for (detail::AbcCurveSection *section : tab->grid()->sections())
            QTest::mouseClick(section->header(), Qt::LeftButton);
        // Proves that opening the classes produced a product table; with all of them closed the
        // walk would have no product names to check.
        QVERIFY(tab->findChild<detail::AbcProductTable *>());
    }

    // Leaks found while a screen was on its way to its last state.
    QList<RichTextLeak> leaks;

    // The methods from here on need nothing but the markup context. Each takes no argument, so
    // that it fits the table of member functions in the test.
    void resumoPage() { showMarkupPage(DashboardPageId::resumo); }
    void indicadoresPage() { showMarkupPage(DashboardPageId::indicadores); }
    void vendasPage() { showMarkupPage(DashboardPageId::vendas); }
    void financeiroPage() { showMarkupPage(DashboardPageId::financeiro); }
    void precosPage() { showMarkupPage(DashboardPageId::operacional); }
    void benchmarkPage() { showMarkupPage(DashboardPageId::benchmark); }
};

// Shows `tip` from its event handler when hovered over its right half.
class HoverTipWidget : public QWidget
{
public:
    HoverTipWidget(const QString &tip, QWidget *parent)
        : QWidget(parent)
        , m_tip(tip)
    {}

protected:
    // Shows its tip without setting the toolTip property, so a walk that reads properties alone
    // would miss it. Over the left half it hides the tip, which means the walk has to try more
    // than one position.
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto *help = static_cast<QHelpEvent *>(event);
        if (help->pos().x() >= width() / 2)
            QToolTip::showText(help->globalPos(), m_tip, this);
        else
            QToolTip::hideText();
        // Marks the event as handled, so it does not travel on to the parent.
        return true;
    }

private:
    QString m_tip;
};

} // namespace

class TestPlainText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void plainToolTip_data();
    void plainToolTip();
    void screensShowAnswersAsPlainText_data();
    void screensShowAnswersAsPlainText();
    void walkFindsMarkupShownAsRichText();
};

void TestPlainText::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestPlainText::plainToolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << kMarkupName;
    // Already looks escaped. It must be shown with the five characters of the entity, not turned
    // into a bare ampersand.
    QTest::newRow("entity") << "Mercado &amp; Cia";
    // Combines a line break with angle brackets: the break has to survive, although HTML by itself
    // treats it as a space.
    QTest::newRow("two lines") << "Loja <1>\nFilial <2>";
    QTest::newRow("plain name") << "Rede Bom Preco";
}

// Whatever the text holds, the tooltip shows it exactly as written.
void TestPlainText::plainToolTip()
{
    QFETCH(QString, text);
    const QString tip = orvex::plainToolTip(text);
    // The result must be recognised as rich text. Otherwise Qt would show it as plain text, and
    // the escapes in it would become visible.
    QVERIFY(Qt::mightBeRichText(tip));
    // Stands in for the tooltip: it reads the HTML and gives back the text a user would see.
    QTextDocument shown;
    shown.setHtml(tip);
    QCOMPARE(shown.toPlainText(), text);
    // An empty text must not turn into empty markup, because an empty string is how a widget has
    // no tooltip.
    QCOMPARE(orvex::plainToolTip(QString()), QString());
}

void TestPlainText::screensShowAnswersAsPlainText_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("width");
    // Sixteen screens at two widths give 32 rows. These names are the keys of the table in the
    // test below, so a new screen needs an entry in both places.
    for (const char *screen : {"status banner",
                               "update dialog",
                               "endpoint settings dialog",
                               "two-factor dialog",
                               "login page",
                               "company-group page",
                               "dashboard header",
                               "overview page",
                               "summary page",
                               "KPI page",
                               "sales page",
                               "finance page",
                               "prices page",
                               "prices page item search",
                               "benchmark page",
                               "benchmark page ABC curve"}) {
        for (const int width : {1280, 480})
            QTest::addRow("%s at %d", screen, width) << QString::fromLatin1(screen) << width;
    }
}

void TestPlainText::screensShowAnswersAsPlainText()
{
    QFETCH(QString, screen);
    QFETCH(int, width);
    QWidget window;
    window.resize(width, 720);
    window.show();
    // Initialised in the order of the members: window, keep, leaks. A new member in between has to
    // be added here too.
    Screens screens{window, {}, {}};
    // value() gives a null member pointer for a name that is not listed, and the call below needs
    // a real one.
    const QHash<QString, void (Screens::*)()> builders{
        {QStringLiteral("status banner"), &Screens::statusBanner},
        {QStringLiteral("update dialog"), &Screens::updateDialog},
        {QStringLiteral("endpoint settings dialog"), &Screens::endpointSettingsDialog},
        {QStringLiteral("two-factor dialog"), &Screens::twoFactorDialog},
        {QStringLiteral("login page"), &Screens::loginPage},
        {QStringLiteral("company-group page"), &Screens::companyGroupPage},
        {QStringLiteral("dashboard header"), &Screens::dashboardHeader},
        {QStringLiteral("overview page"), &Screens::overviewPage},
        {QStringLiteral("summary page"), &Screens::resumoPage},
        {QStringLiteral("KPI page"), &Screens::indicadoresPage},
        {QStringLiteral("sales page"), &Screens::vendasPage},
        {QStringLiteral("finance page"), &Screens::financeiroPage},
        {QStringLiteral("prices page"), &Screens::precosPage},
        {QStringLiteral("benchmark page"), &Screens::benchmarkPage},
        {QStringLiteral("prices page item search"), &Screens::precosSearch},
        {QStringLiteral("benchmark page ABC curve"), &Screens::benchmarkAbc},
    };
    (screens.*builders.value(screen))();
    // Checks inside a builder return from the builder alone. Without this the walk would run over
    // a half-built screen and report on the wrong state.
    if (QTest::currentTestFailed())
        return;
    // Let layouts settle, so that elided labels set their tooltips.
    for (QWidget *child : window.findChildren<QWidget *>())
        child->adjustSize();
    window.resize(width, 720);
    QVERIFY(test::waitUntilLaidOut(&window));
    // Adds what was found in earlier states of the screen to what its last state shows.
    const QList<RichTextLeak> leaks = screens.leaks + richTextLeaks(&window);
    if (!leaks.isEmpty()) // the failure message has room for a few lines only
        qWarning().noquote() << describe(leaks);
    QVERIFY2(leaks.isEmpty(),
             qPrintable(QStringLiteral("%1 places show markup").arg(leaks.size())));
}

// The walk itself: markup in a label or tooltip that Qt reads as rich text is
// found; the same text escaped or as plain text is not.
void TestPlainText::walkFindsMarkupShownAsRichText()
{
    QWidget root;
    root.resize(400, 300);
    // Keeps QLabel's default format, which detects markup by itself; this is the first leak the
    // walk must report.
    auto *richLabel = new QLabel(kMarkupName, &root);
    auto *plainLabel = new QLabel(kMarkupName, &root);
    // Same text, but never interpreted, so it must not be reported.
    plainLabel->setTextFormat(Qt::PlainText);
    auto *tipped = new QWidget(&root);
    tipped->setToolTip(kMarkupName);
    auto *escaped = new QWidget(&root);
    // Here markup is present and rich, but what it displays is the literal name. The walk has to
    // tell this from the raw name above.
    escaped->setToolTip(orvex::plainToolTip(kMarkupName));
    // Tooltips shown from an event handler, over the right half of each.
    auto *painted = new HoverTipWidget(kMarkupName, &root);
    painted->setObjectName(QStringLiteral("hoverTip"));
    // With a width of 200 the tip shows from x = 100 on. Each widget has a row of its own, so
    // hovering over one does not reach another.
    painted->setGeometry(0, 100, 200, 40);
    auto *paintedEscaped = new HoverTipWidget(orvex::plainToolTip(kMarkupName), &root);
    paintedEscaped->setGeometry(0, 150, 200, 40);
    richLabel->setGeometry(0, 0, 200, 20);
    plainLabel->setGeometry(0, 25, 200, 20);
    tipped->setGeometry(0, 50, 200, 20);
    escaped->setGeometry(0, 75, 200, 20);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    const QList<RichTextLeak> leaks = richTextLeaks(&root);
    // Six widgets, three of them leaking: the rich label, the raw tooltip and the raw hover tip.
    QCOMPARE(leaks.size(), 3);
    QCOMPARE(leaks.at(0).where, QStringLiteral("text"));
    QCOMPARE(leaks.at(1).where, QStringLiteral("toolTip"));
    // The right half runs from x = 100 to 199, so the reported position begins with a 1.
    QVERIFY(leaks.at(2).where.startsWith(QStringLiteral("tooltip shown at 1")));
    // HoverTipWidget has no Q_OBJECT, so its meta-object still gives the class name QWidget. The
    // object name is what identifies it.
    QCOMPARE(leaks.at(2).widget, QStringLiteral("QWidget#hoverTip"));
    QVERIFY(!QToolTip::isVisible()); // the walk leaves no tooltip up
}

QTEST_MAIN(TestPlainText)
#include "tst_plain_text.moc"
