/*
 * Exercises the benchmark page through real clicks and keys, against callbacks that record each
 * call and return futures the test controls. The page loads a catalog, publishes its menu actions,
 * and shows store cards or the ABC curve; its settings dialogs save through the callbacks, and a
 * successful save closes the dialog and loads the catalog again. One test runs the whole dashboard
 * against a scripted HTTP server to cover the header menu. Results arrive through the event loop,
 * so most checks wait for a state before they read widgets.
 */
#include "core/network/api_exception.h"
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/foot_notice.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_settings_dialog.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_tab.h"
#include "features/dashboard/presentation/screens/benchmark/abc_product_table.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_dialog.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"
#include "support/benchmark_items.h"
#include "support/dashboard_driver.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"
#include "support/sessions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvex;
using namespace Qt::StringLiterals;

namespace {

// The text of the notice at the foot of the window while it is up, or empty.
QString shownNotice(QWidget *window)
{
    // A notice that exists but is hidden counts as no notice, so an old text is not taken for a
    // new one.
    const FootNotice *notice = FootNotice::of(window);
    return notice && !notice->isHidden() ? notice->text() : QString();
}

// The id and the code are separate arguments because a store profile may be keyed by either; the
// document number is built from the id to keep it distinct per store.
DashboardStore store(const QString &id, const QString &code, const QString &name)
{
    DashboardStore s;
    s.id = id;
    s.code = code;
    s.document = u"31.457.802/000"_s + id + u"-00"_s;
    s.tradeName = name;
    return s;
}

using test::thresholdSet;

// The last member, the customised flag, is false here; a profile sent by a save has it true.
OperationalBenchmarkStoreProfile
profile(const QString &storeId, const QString &uf, const QString &segmento, double area, int staff)
{
    return {storeId, uf, segmento, area, staff, false};
}

// One slot carries the whole total and all the receipts, so the store's sums are exactly the two
// arguments.
StoreHourlySales hourly(qint64 id, double total, qint64 orders)
{
    StoreHourlySales entry;
    entry.storeId = id;
    HourlySaleSlot slot;
    slot.total = total;
    slot.orders = orders;
    entry.hourlySlots = {slot};
    return entry;
}

// Derives the remaining figures from sales and profit so that they agree with each other. Sales of
// 900 with a profit of -40 give a cost of 940, a margin of -40 / 900 = -4.4 % and a markup of -40
// / 940 = -4.3 %.
AbcCurveProduct product(const QString &name, double sales, double profit)
{
    AbcCurveProduct p;
    p.description = name;
    // The sales figure completes the SKU, so two products with equal sales would share one; the
    // fixtures keep their sales distinct.
    p.sku = u"7891000"_s + QString::number(int(sales));
    p.salesTotal = sales;
    p.costTotal = sales - profit;
    p.finalCost = sales - profit;
    p.profitTotal = profit;
    p.grossProfit = profit;
    // Both ratios fall back to 0 when their divisor is 0: the sales for the margin, the cost for
    // the markup.
    p.marginPercent = sales != 0 ? profit / sales * 100 : 0;
    p.markupPercent = sales - profit != 0 ? profit / (sales - profit) * 100 : 0;
    return p;
}

// The future has already failed when it is returned, so a save given this one never stays pending
// for long. The exception type matters, since the text of an ApiException is shown to the user
// while other exceptions get a fixed message.
QFuture<void> failedWith(const QString &message)
{
    return QtFuture::makeExceptionalFuture(std::make_exception_ptr(ApiException(message, 500)));
}

// A page with its callbacks bound to what the test records and decides.
struct Harness
{
    // The callbacks set up in the constructor capture this harness by address. It must therefore
    // outlive the page and must not be copied or moved; the tests declare it before the window, so
    // it is destroyed after it.
    DashboardPageContext context;
    // Read at the moment of each load, so a test can change it after building the harness and
    // before showing the page.
    OperationalBenchmarkCatalog catalog;
    // Counts calls, not successes: a load that fails counts too.
    int loads = 0;
    // While this is empty, a load answers at once with the catalog. Setting it back to nullptr
    // restores that.
    std::function<QFuture<OperationalBenchmarkCatalog>()> nextLoad;
    // One entry per call, thresholds first and store profiles second. Saving one kind leaves the
    // other list empty.
    QList<QPair<QList<OperationalBenchmarkItem>, QList<OperationalBenchmarkStoreProfile>>> saves;
    QList<AbcCurveSettings> abcSaves;
    // Decides the outcome of both kinds of save, operational and ABC.
    std::function<QFuture<void>()> saveResult = [] {
        return QtFuture::makeReadyFuture();
    };
    // The history of what the page gave the header, in order. A null entry is a withdrawal of the
    // menu, so the length and the nulls both carry meaning.
    QList<std::shared_ptr<OperationalBenchmarkMenuActions>> published;

    Harness()
    {
        context.startDate = QDate(2026, 3, 1);
        context.endDate = QDate(2026, 3, 30);
        // Ids without and codes with a leading zero, so a lookup by one cannot match the other by
        // accident.
        context.stores = {store(u"1"_s, u"01"_s, u"Bom Preco Mooca"_s),
                          store(u"2"_s, u"02"_s, u"Bom Preco Curitiba Centro"_s),
                          store(u"3"_s, u"03"_s, u"Bom Preco Vila Nova"_s)};
        context.selectedStoreIds = {u"1"_s, u"2"_s, u"3"_s};
        DashboardData data;
        // The average tickets are 1 500 000 / 30 000 = 50, 900 000 / 12 000 = 75 and 300 000 / 9
        // 000 = 33.33, which lie between, above and below the bounds of 40 and 60.
        data.storeHourlySales = {
            hourly(1, 1500000, 30000), hourly(2, 900000, 12000), hourly(3, 300000, 9000)};
        // The sales add up to 10 000, so a hundred in sales is one percent. The two losses, -40
        // and -5, fall in different classes.
        data.abcCurve.products = {product(u"Arroz Tipo 1 5kg"_s, 6000, 900),
                                  product(u"Feijao Carioca 1kg"_s, 2500, 300),
                                  product(u"Oleo de Soja 900ml"_s, 900, -40),
                                  product(u"Cafe Torrado 500g"_s, 400, 60),
                                  product(u"Sabao em Po 1kg"_s, 150, -5),
                                  product(u"Sal Refinado 1kg"_s, 50, 10)};
        // Shared as const: a test that needs other figures copies the data and puts a new pointer
        // in the context.
        context.data = std::make_shared<const DashboardData>(std::move(data));

        // SP offers two segments and PR a single different one, so moving between the states
        // always forces a new segment.
        catalog.benchmarks = {thresholdSet(u"SP"_s, u"Geral"_s),
                              thresholdSet(u"SP"_s, u"Supermercado"_s, 40, true),
                              thresholdSet(u"PR"_s, u"Atacarejo"_s)};
        // The first profile is keyed by store id and the second by store code; the third store is
        // left without one on purpose.
        catalog.storeProfiles = {profile(u"1"_s, u"SP"_s, u"Supermercado"_s, 1500, 70),
                                 profile(u"02"_s, u"PR"_s, u"Atacarejo"_s, 2400, 95)};

        DashboardPageCallbacks &c = context.callbacks;
        c.loadOperationalBenchmark = [this] {
            // Counted before the outcome is chosen, so that a failing load is included.
            ++loads;
            return nextLoad ? nextLoad() : QtFuture::makeReadyFuture(catalog);
        };
        c.saveOperationalBenchmark =
            [this](const QList<OperationalBenchmarkItem> &items,
                   const QList<OperationalBenchmarkStoreProfile> &profiles) {
                // Recorded before the result is produced, so a refused save still shows what was
                // sent.
                saves.append({items, profiles});
                return saveResult();
            };
        c.saveAbcCurveSettings = [this](const AbcCurveSettings &settings) {
            abcSaves.append(settings);
            return saveResult();
        };
        c.setBenchmarkMenuActions =
            [this](const std::shared_ptr<OperationalBenchmarkMenuActions> &a) {
                // Null pointers are kept as well, as they are how the page takes its entries back.
                published.append(a);
            };
    }
};

// The page in a window like the dashboard's: a vertical scroll area.
struct Window
{
    // Must stay the first member: the scroll area is constructed with this widget as its parent,
    // and members are initialised in the order of declaration. The widget tree owns the other two,
    // so destroying the window frees them.
    QWidget window;
    QScrollArea *scroll;
    OperationalBenchmarkScreen *screen;

    Window(const DashboardPageContext &context, int width, int height = 720)
        : scroll(new QScrollArea(&window))
        , screen(new OperationalBenchmarkScreen(context))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *holder = new QWidget;
        auto *padding = new QVBoxLayout(holder);
        padding->setContentsMargins(20, 8, 20, 24);
        padding->addWidget(screen);
        // Makes the holder follow the width of the viewport, so the page is laid out for the
        // window's width less the padding of 20 on each side.
        scroll->setWidgetResizable(true);
        scroll->setWidget(holder);
        layout->addWidget(scroll);
        // The name selector keeps the background on the outer widget instead of letting it reach
        // the page's own widgets.
        window.setStyleSheet(u"QWidget#window { background: #F8FAFC; }"_s);
        window.setObjectName(u"window"_s);
        // Sized before it is shown, so the first layout already uses the width under test.
        window.resize(width, height);
        window.show();
    }
};

// Runs the event loop until the condition holds, for at most three seconds. It gives false on a
// timeout, so callers wrap it in QVERIFY.
bool settle(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 3000);
}

// Gives null while the page has no tab selector. Index 0 is the operational tab and 1 the ABC
// curve.
QAbstractButton *segment(OperationalBenchmarkScreen *screen, int index)
{
    SegmentedSelector *tabs = screen->tabSelector();
    return tabs ? tabs->segment(index) : nullptr;
}

// Uses key events, so the field reacts as it does to a user, which setText would not fully
// imitate. The old text is removed first, so passing an empty string leaves the field empty.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The parts of the settings dialog, found by name as on screen.
detail::NumberField *field(QWidget *dialog, const QString &name)
{
    return dialog->findChild<detail::NumberField *>(name);
}

// Gives null for a name that is not in the dialog, so a lookup can be checked before use.
QLineEdit *edit(QWidget *dialog, const QString &name)
{
    detail::NumberField *found = field(dialog, name);
    return found ? found->lineEdit() : nullptr;
}

QComboBox *choice(QWidget *dialog, const QString &name)
{
    auto *found = dialog->findChild<detail::ChoiceField *>(name);
    return found ? found->comboBox() : nullptr;
}

// Index 0 is the store profile and 1 the thresholds. The fields of a tab are typed into after it
// has been brought up.
void showTab(QWidget *dialog, int index)
{
    QTest::mouseClick(
        dialog->findChild<SegmentedSelector *>(u"benchmarkSettingsTabs"_s)->segment(index),
        Qt::LeftButton);
}

// Looks the dialog up again on each poll, since it may not exist yet at the first one. After a
// timeout it returns what the last look found: null, or a dialog still hidden.
template<typename Dialog> Dialog *openDialog(QWidget *window)
{
    Dialog *dialog = nullptr;
    settle([&] {
        dialog = window->findChild<Dialog *>();
        return dialog && dialog->isVisible();
    });
    return dialog;
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name. Each test
// builds its own harness or server, so the slots do not depend on their order beyond initTestCase.
class TestOperationalBenchmarkScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsTheCatalogAndPublishesTheMenu();
    void menuEntriesOnTheBenchmarkPageOnly();
    void failureOffersRetry_data();
    void failureOffersRetry();
    void tabSelector();
    void storeCards();
    void columns_data();
    void columns();
    void operationalBanners();
    void negativesFilter();
    void abcSectionsWidenTheGrid();
    void thresholdSaveReadsBrazilianNumbers();
    void invalidFieldIsRefusedUnderIt();
    void nonsenseThresholdsAreRefused_data();
    void nonsenseThresholdsAreRefused();
    void failedSaveKeepsTheInput();
    void profileSave();
    void profileTabFitsThePanel_data();
    void profileTabFitsThePanel();
    void abcDialogValidation_data();
    void abcDialogValidation();
    void abcDialogFailedSave();
    void abcDialogSaveReloads();
    void screenshots();
};

void TestOperationalBenchmarkScreen::initTestCase()
{
    // Fonts and theme come before any widget is made, because text widths and heights decide the
    // layouts that later tests measure.
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestOperationalBenchmarkScreen::loadsTheCatalogAndPublishesTheMenu()
{
    Harness h;
    // An unfinished promise holds the load open, which gives the test time to look at the loading
    // state.
    QPromise<OperationalBenchmarkCatalog> pending;
    h.nextLoad = [&] {
        return pending.future();
    };
    Window w(h.context, 1280);
    QCOMPARE(w.screen->state(), OperationalBenchmarkScreen::State::Loading);
    QVERIFY(w.screen->findChild<QWidget *>(u"benchmarkProgress"_s));
    // A new page first takes back whatever an earlier one left in the header.
    QVERIFY(settle([&] { return h.published.size() == 1; }));
    QVERIFY(!h.published.last());

    // The result must be added between start and finish: a finished promise accepts no more
    // results.
    pending.start();
    pending.addResult(h.catalog);
    pending.finish();
    QVERIFY(settle([&] { return h.published.size() == 2; }));
    QCOMPARE(w.screen->state(), OperationalBenchmarkScreen::State::Loaded);
    QVERIFY(h.published.last());

    // Switching tabs shows the same catalog: nothing is published again.
    QTest::mouseClick(segment(w.screen, 1), Qt::LeftButton);
    // Gives a late, unwanted publication the chance to arrive before the count is checked.
    QTest::qWait(20);
    QCOMPARE(h.published.size(), 2);

    // The first entry opens the operational settings, the second the ABC ones.
    h.published.last()->openOperationalSettings();
    auto *settings = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);
    QVERIFY(settings);
    QTest::mouseClick(settings->findChild<QToolButton *>(u"benchmarkSettingsClose"_s),
                      Qt::LeftButton);
    // The dialog may be deleted by a later event, so its disappearance is waited for instead of
    // checked right after the click.
    QVERIFY(settle(
        [&] { return !w.window.findChild<detail::OperationalBenchmarkSettingsDialog *>(); }));
    QCOMPARE(h.loads, 1); // closed without saving: no reload
    h.published.last()->openAbcSettings();
    QVERIFY(openDialog<detail::AbcCurveSettingsDialog>(&w.window));

    // A reload withdraws the entries until the new catalog is shown.
    w.screen->_reload();
    // The history is now null, entries, null, entries. The second load gets the same future, which
    // is already finished, so it completes without further help from the promise.
    QVERIFY(settle([&] { return h.published.size() == 4; }));
    QVERIFY(!h.published.at(2));
    QVERIFY(h.published.at(3));
    QCOMPARE(h.loads, 2);
}

void TestOperationalBenchmarkScreen::menuEntriesOnTheBenchmarkPageOnly()
{
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Counts requests for the catalog, which reveals whether the page was built more than once.
    int catalogReads = 0;
    server.setHandler([&](const test::RecordedRequest &request) {
        // The two known paths are matched by their endings; any other request gets the same small
        // metrics answer, enough for the dashboard to finish loading.
        if (request.path().endsWith(u"/benchmark/operacional"_s)) {
            ++catalogReads;
            return test::ScriptedResponse::json(
                200, R"({"benchmarks":[{"uf":"SP","segmento":"Geral","ticketRuimMax":40}]})");
        }
        if (request.path().endsWith(u"/stores"_s))
            return test::ScriptedResponse::json(200, R"({"stores":[]})");
        return test::ScriptedResponse::json(200, R"({"metrics":{"sales":10}})");
    });
    // A fixed time keeps what the shell takes from the clock the same on whatever day the test
    // runs.
    ManualClock clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
    DashboardShell shell(
        test::dashboardServiceFor(test::threeStoreSession(server.baseUrl())), [] {}, clock);
    shell.resize(1280, 720);
    shell.show();
    // The first content must be loaded before the driver navigates.
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    // Reads the header's state anew at each call, so it can be polled and cannot hold on to
    // entries already withdrawn.
    auto entries = [&] {
        return shell.header()->state().menuActions;
    };

    test::DashboardDriver user(shell);
    QVERIFY(user.openPage(DashboardPageId::benchmark));
    QVERIFY(qobject_cast<OperationalBenchmarkScreen *>(
        shell.findChild<OperationalBenchmarkScreen *>()));
    // Polled for, because the entries follow the catalog and that arrives over HTTP.
    QTRY_COMPARE(entries().size(), 2);
    QCOMPARE(entries().at(0).label, u"Parametros operacionais"_s);
    QCOMPARE(entries().at(1).label, u"Parametros da Curva ABC"_s);
    // Publishing the entries does not build the page again (which would read the catalog again).
    QTest::qWait(50);
    QCOMPARE(catalogReads, 1);

    entries().at(1).onSelected();
    QVERIFY(openDialog<detail::AbcCurveSettingsDialog>(&shell));
    // The dialog is closed before leaving the page, so it does not stand over the navigation that
    // follows.
    shell.findChild<detail::AbcCurveSettingsDialog *>()
        ->findChild<QPushButton *>(u"abcSettingsCancel"_s)
        ->click();

    QVERIFY(user.openPage(DashboardPageId::overview));
    // Checked without waiting: the entries are gone as soon as the other page is open.
    QVERIFY(entries().isEmpty());
    QTest::qWait(50); // nor are they published again later
    QVERIFY(entries().isEmpty());
    QVERIFY(user.openPage(DashboardPageId::benchmark));
    // Coming back makes the entries available a second time, so leaving does not disable them for
    // good.
    QTRY_COMPARE(entries().size(), 2);
}

void TestOperationalBenchmarkScreen::failureOffersRetry_data()
{
    QTest::addColumn<bool>("api");
    QTest::addColumn<QString>("message");
    // The message of an API error is shown as it came; any other exception is replaced by a fixed
    // text, so "boom" must not reach the banner.
    QTest::newRow("API failure") << true << u"Tenant sem benchmark configurado."_s;
    QTest::newRow("any other failure") << false << OperationalBenchmarkScreen::kLoadFailed;
}

void TestOperationalBenchmarkScreen::failureOffersRetry()
{
    QFETCH(bool, api);
    QFETCH(QString, message);
    Harness h;
    // Builds a fresh failed future at each call, so a second load would fail too until this is
    // cleared.
    h.nextLoad = [&] {
        return QtFuture::makeExceptionalFuture<OperationalBenchmarkCatalog>(
            api ? std::make_exception_ptr(ApiException(message, 500))
                : std::make_exception_ptr(std::runtime_error("boom")));
    };
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Failed; }));
    auto *banner = w.screen->findChild<StatusBanner *>(u"benchmarkFailure"_s);
    QVERIFY(banner);
    QCOMPARE(banner->message(), message);
    QCOMPARE(banner->tone(), StatusTone::error);

    // From here the harness answers with its catalog, so the retry succeeds where the first load
    // failed.
    h.nextLoad = nullptr;
    auto *retry = w.screen->findChild<QPushButton *>(u"benchmarkRetry"_s);
    QCOMPARE(retry->text(), u"Tentar novamente"_s);
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    // The failed load and the retry, with no automatic attempt in between.
    QCOMPARE(h.loads, 2);
}

void TestOperationalBenchmarkScreen::tabSelector()
{
    Harness h;
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    QCOMPARE(segment(w.screen, 0)->text(), u"Operacional"_s);
    QCOMPARE(segment(w.screen, 1)->text(), u"Curva ABC"_s);
    QVERIFY(qobject_cast<detail::StoreBenchmarkGrid *>(w.screen->currentTab()));

    QTest::mouseClick(segment(w.screen, 1), Qt::LeftButton);
    QCOMPARE(w.screen->selectedTab(), 1);
    QVERIFY(qobject_cast<detail::AbcCurveTab *>(w.screen->currentTab()));
    // The new tab may become visible in a later event than the one that selected it.
    QVERIFY(settle([&] { return w.screen->currentTab()->isVisible(); }));

    // The tab stays chosen across a reload of the catalog.
    w.screen->_reload();
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    // The current tab is asked for again instead of reusing an earlier pointer, because a reload
    // may have replaced the widget.
    QVERIFY(qobject_cast<detail::AbcCurveTab *>(w.screen->currentTab()));

    QTest::mouseClick(segment(w.screen, 0), Qt::LeftButton);
    QVERIFY(qobject_cast<detail::StoreBenchmarkGrid *>(w.screen->currentTab()));
}

void TestOperationalBenchmarkScreen::storeCards()
{
    Harness h;
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    auto *grid = qobject_cast<detail::StoreBenchmarkGrid *>(w.screen->currentTab());
    QVERIFY(grid);
    // One card per selected store, in the order of the context's stores, including the store
    // without a profile.
    QCOMPARE(grid->cards().size(), 3);

    // Store 1: 1.5 M in 30 000 receipts, profile by id (1 500 m2, 70 people).
    const detail::StoreBenchmarkCard *first = grid->cards().at(0);
    QCOMPARE(first->title(), u"Bom Preco Mooca"_s);
    QCOMPARE(first->subtitle(), u"SP - Supermercado"_s);
    // Collects the small facts of the card in the order in which they were created.
    const QStringList values = [&] {
        QStringList texts;
        for (auto *fact : first->findChildren<detail::MiniFact *>())
            texts.append(fact->value());
        return texts;
    }();
    QCOMPARE(values, (QStringList{u"R$ 1.500.000,00"_s, u"30.000"_s, u"30"_s}));
    // Each row shows its label, reference, value and rating, none cut.
    QCOMPARE(first->rows().size(), 3);
    // 1 500 000 / 30 000 = 50, neither below 40 nor above 60, hence Razoavel.
    QCOMPARE(first->rows().at(0)->texts(),
             (QStringList{u"Ticket medio"_s,
                          u"Ruim < R$ 40,00 | OK > R$ 60,00"_s,
                          u"R$ 50,00"_s,
                          u"Razoavel"_s}));
    // Receipts per square metre and per day: 30 000 / 1 500 = 20 over the 30 days from 1 to 30
    // March, both counted, gives 0.6667, between 0.50 and 1.10.
    QCOMPARE(first->rows().at(1)->texts(),
             (QStringList{
                 u"Cupons por m2"_s, u"Ruim < 0,50 | OK > 1,10"_s, u"0,6667"_s, u"Razoavel"_s}));
    // 1 500 m2 / 70 people = 21.43, shown with one decimal. It is above 16 and not above 24.
    QCOMPARE(
        first->rows().at(2)->texts(),
        (QStringList{
            u"Area por funcionario"_s, u"Ruim <= 16 | OK > 24"_s, u"21,4 m2"_s, u"Razoavel"_s}));
    for (const detail::AssessmentRow *row : first->rows())
        QVERIFY(row->isVisible() && row->width() > 0);
    // All three rows are Razoavel, so the card is too.
    QCOMPARE(first->badge()->text(), u"Razoavel"_s);

    // Store 2 is found by its code; store 3 has no profile at all.
    QCOMPARE(grid->cards().at(1)->subtitle(), u"PR - Atacarejo"_s);
    const detail::StoreBenchmarkCard *third = grid->cards().at(2);
    QCOMPARE(third->subtitle(), u"Perfil operacional nao configurado"_s);
    // Position 2 of a row's texts is the value and 3 the rating. With no area to divide by, the
    // value gives way to a request to configure it.
    QCOMPARE(third->rows().at(1)->texts().at(2), u"Configurar area"_s);
    QCOMPARE(third->rows().at(1)->texts().at(3), u"Pendente"_s);
    QCOMPARE(third->rows().at(2)->texts().at(2), u"Configurar equipe"_s);
    // The ticket needs no profile, so it is rated even here and decides the badge while the area
    // row is pending.
    QCOMPARE(third->badge()->text(), u"Ruim"_s); // ticket 33,33 below 40
}

void TestOperationalBenchmarkScreen::columns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("compactRows");
    // 1060 is the first width with two columns; the 340 row checks that compactness is a matter of
    // the card's own width.
    QTest::newRow("1060: two columns") << 1060 << 2 << false;
    QTest::newRow("1059: one column") << 1059 << 1 << false;
    QTest::newRow("a narrow card: compact rows") << 340 << 1 << true;
}

void TestOperationalBenchmarkScreen::columns()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, compactRows);
    Harness h;
    // Shown without the scrolling window, whose padding would take 40 pixels and make the exact
    // breakpoint widths impossible to hit.
    OperationalBenchmarkScreen screen(h.context);
    screen.setFixedWidth(width);
    screen.show();
    QVERIFY(settle([&] { return screen.state() == OperationalBenchmarkScreen::State::Loaded; }));
    auto *grid = qobject_cast<detail::StoreBenchmarkGrid *>(screen.currentTab());
    QVERIFY(grid);
    // The column count follows from the grid's width, so it is read after the grid has reached the
    // full width.
    QVERIFY(settle([&] { return grid->width() == width; }));
    QCOMPARE(grid->columnCount(), columns);
    const auto *card = grid->cards().first();
    // Side by side, the cards have a fixed height and the spacing lies between them horizontally;
    // in one column the same spacing lies between the bottom of one card and the top of the next.
    if (columns == 2) {
        QCOMPARE(card->height(), detail::StoreBenchmarkGrid::kCardHeight);
        QTRY_COMPARE(grid->cards().at(1)->y(), card->y());
        QCOMPARE(grid->cards().at(1)->x() - (card->x() + card->width()),
                 detail::StoreBenchmarkGrid::kSpacing);
    } else {
        QTRY_COMPARE(grid->cards().at(1)->y() - (card->y() + card->height()),
                     detail::StoreBenchmarkGrid::kSpacing);
    }
    QTRY_COMPARE(card->rows().first()->isCompact(), compactRows);
}

void TestOperationalBenchmarkScreen::operationalBanners()
{
    Harness noThresholds;
    // Removed before the window is built, since the page loads the catalog when it is shown.
    noThresholds.catalog.benchmarks.clear();
    Window a(noThresholds.context, 1280);
    QVERIFY(settle([&] { return a.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    // With nothing to compare against, the banner takes the place of the grid as the current tab.
    auto *banner = qobject_cast<StatusBanner *>(a.screen->currentTab());
    QVERIFY(banner);
    QCOMPARE(banner->message(), u"Nenhum benchmark operacional encontrado."_s);
    QCOMPARE(banner->tone(), StatusTone::info);

    Harness noStores;
    // The stores still exist in the context; they are just not selected, and that alone is enough
    // for the banner.
    noStores.context.selectedStoreIds.clear();
    Window b(noStores.context, 1280);
    QVERIFY(settle([&] { return b.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    banner = qobject_cast<StatusBanner *>(b.screen->currentTab());
    QVERIFY(banner);
    QCOMPARE(banner->message(),
             u"Selecione uma loja para comparar os indicadores com o benchmark."_s);
    // The settings can still be opened without a selected store, and the dialog then explains the
    // missing stores itself.
    QTest::mouseClick(b.screen->findChild<QPushButton *>(u"benchmarkConfigure"_s), Qt::LeftButton);
    auto *dialog = openDialog<detail::OperationalBenchmarkSettingsDialog>(&b.window);
    QVERIFY(dialog);
    QVERIFY(dialog->findChild<StatusBanner *>(u"benchmarkNoStores"_s));
}

void TestOperationalBenchmarkScreen::negativesFilter()
{
    Harness h;
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    QTest::mouseClick(segment(w.screen, 1), Qt::LeftButton);
    auto *tab = qobject_cast<detail::AbcCurveTab *>(w.screen->currentTab());
    QVERIFY(tab);
    // Describes each section as level and product count, "D:2" for two products in D. It asks the
    // tab's grid for its sections each time, so it sees the result of a filter.
    auto levels = [&] {
        QStringList shown;
        for (const auto *section : tab->grid()->sections())
            shown.append(section->level() + u":"_s +
                         section->summaryTable()->cells().first().value);
        return shown;
    };
    // 6000, 2500, 900, 400, 150, 50 of 10 000: shares 0, 60, 85, 94, 98 and 99.5.
    QCOMPARE(levels(), (QStringList{u"A:1"_s, u"B:1"_s, u"C:1"_s, u"D:2"_s, u"E:1"_s}));
    // The title shows the running total, 50 + 25, and not the class's own 25.
    QCOMPARE(tab->grid()->sections().at(1)->summaryTable()->title(), u"Classe B - 75%"_s);

    QTest::mouseClick(tab->negativesChip(), Qt::LeftButton);
    // The flag is held by the page and not just by the tab, which is what lets it outlast the tab
    // switch below.
    QVERIFY(w.screen->negativesOnly());
    // Classes are assigned before the filter: Oleo stays in C, while ranking the two losses alone
    // would put it in A. Classes left empty disappear.
    QCOMPARE(levels(), (QStringList{u"C:1"_s, u"D:1"_s}));
    // Index 1 is now D, because the filtered grid starts at C.
    const auto &cells = tab->grid()->sections().at(1)->summaryTable()->cells();
    QCOMPARE(cells.at(1).value, u"R$ 150,00"_s);
    QCOMPARE(cells.at(3).value, u"-R$ 5,00"_s);

    // The filter survives a tab switch; without losses it says so.
    QTest::mouseClick(segment(w.screen, 0), Qt::LeftButton);
    QTest::mouseClick(segment(w.screen, 1), Qt::LeftButton);
    tab = qobject_cast<detail::AbcCurveTab *>(w.screen->currentTab());
    QVERIFY(tab->negativesChip()->isChecked());

    Harness gains;
    // A copy, as the shared data is const.
    auto data = *gains.context.data;
    // Only profitTotal is turned positive. The gross profit of the two losses stays negative, so
    // the empty result shows that the filter goes by profitTotal.
    for (AbcCurveProduct &p : data.abcCurve.products)
        p.profitTotal = qAbs(p.profitTotal);
    gains.context.data = std::make_shared<const DashboardData>(data);
    // The last argument turns the filter on from the start; with no loss left to list, the tab has
    // a banner.
    detail::AbcCurveTab onlyGains(gains.context.data, AbcCurveSettings{}, true);
    QVERIFY(onlyGains.banner());
    QCOMPARE(onlyGains.banner()->message(), u"Nenhum produto com lucro negativo no periodo."_s);

    // No products at all gives a different message from products without losses.
    detail::AbcCurveTab none(std::make_shared<const DashboardData>(), AbcCurveSettings{}, false);
    QCOMPARE(none.banner()->message(), u"Nenhum produto vendido no periodo selecionado."_s);
}

void TestOperationalBenchmarkScreen::abcSectionsWidenTheGrid()
{
    Harness h;
    detail::AbcCurveTab tab(h.context.data, AbcCurveSettings{}, false);
    tab.resize(480, 600);
    tab.show();
    detail::AbcCurveClassGrid *grid = tab.grid();
    QCOMPARE(grid->boxWidth(), detail::AbcCurveClassGrid::kClosedWidth);
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The section pointers are used through the whole test, so opening and closing must not
    // rebuild the sections.
    detail::AbcCurveSection *a = grid->sections().at(0);
    detail::AbcCurveSection *c = grid->sections().at(2);
    QVERIFY(!a->productTable()); // built on first opening
    QTest::mouseClick(a->header(), Qt::LeftButton);
    QCOMPARE(grid->boxWidth(), detail::AbcCurveClassGrid::kOpenWidth);
    // Opens C and then closes A. The box stays wide as long as one section is open, and narrows
    // only when the last one closes.
    QTest::mouseClick(c->header(), Qt::LeftButton);
    QTest::mouseClick(a->header(), Qt::LeftButton);
    QCOMPARE(grid->boxWidth(), detail::AbcCurveClassGrid::kOpenWidth);
    QVERIFY(a->productTable()); // kept while closed
    QTest::mouseClick(c->header(), Qt::LeftButton);
    QCOMPARE(grid->boxWidth(), detail::AbcCurveClassGrid::kClosedWidth);

    // A loss has a pale red row and its gross profit in red.
    QTest::mouseClick(c->header(), Qt::LeftButton);
    // C is open again at this point; its table exists from the first opening on.
    const detail::AbcProductModel *model = c->productTable()->productModel();
    // Oleo is the one product in C, so row 0 is the loss.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 0).data().toString(), u"Oleo de Soja 900ml"_s);
    QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), tinted(brand::red, 0.07));
    QCOMPARE(model->index(0, detail::AbcProductModel::GrossProfit)
                 .data(Qt::ForegroundRole)
                 .value<QColor>(),
             QColor::fromRgba(brand::red));
    // -40 / 900 = -4.44 %, shown with one decimal and a comma.
    QCOMPARE(model->index(0, detail::AbcProductModel::Margin).data().toString(), u"-4,4%"_s);
}

void TestOperationalBenchmarkScreen::thresholdSaveReadsBrazilianNumbers()
{
    Harness h;
    Window w(h.context, 1280);
    // The first publication is a null that clears the header, so a non-empty history is not
    // enough: the latest entry must be set.
    QVERIFY(settle([&] { return !h.published.isEmpty() && h.published.last(); }));
    h.published.last()->openOperationalSettings();
    auto *dialog = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);
    QVERIFY(dialog);
    showTab(dialog, 1);
    // The first state and its first segment: PR / Atacarejo.
    QCOMPARE(choice(dialog, u"benchmarkThresholdUf"_s)->currentText(), u"PR"_s);
    QCOMPARE(choice(dialog, u"benchmarkThresholdSegment"_s)->currentText(), u"Atacarejo"_s);
    QCOMPARE(edit(dialog, u"threshold_ticketRuimMax"_s)->text(), u"40"_s);
    QCOMPARE(edit(dialog, u"threshold_cuponsM2RuimMax"_s)->text(), u"0,5"_s);

    // The new values keep the bounds in ascending order, 12.5 below 1234.5 and 0.75 between 0.5
    // and 1.1, since the save would otherwise be refused.
    typeInto(edit(dialog, u"threshold_ticketRuimMax"_s), u"12,5"_s);
    typeInto(edit(dialog, u"threshold_ticketOkMin"_s), u"1.234,5"_s);
    typeInto(edit(dialog, u"threshold_cuponsM2RazoavelMin"_s), u"0.75"_s);
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"benchmarkSaveThresholds"_s),
                      Qt::LeftButton);
    QVERIFY(settle(
        [&] { return !w.window.findChild<detail::OperationalBenchmarkSettingsDialog *>(); }));
    QCOMPARE(h.saves.size(), 1);
    // A threshold save sends the one edited set and no profiles; the rest of the catalog is not
    // sent along.
    QVERIFY(h.saves.first().second.isEmpty());
    QCOMPARE(h.saves.first().first.size(), 1);
    const OperationalBenchmarkItem &sent = h.saves.first().first.first();
    QCOMPARE(sent.uf, u"PR"_s);
    QCOMPARE(sent.ticketRuimMax, 12.5);
    QCOMPARE(sent.ticketOkMin, 1234.5);
    QCOMPARE(sent.cuponsM2RazoavelMin, 0.75);
    // Not edited, so it must arrive with the value it was loaded with.
    QCOMPARE(sent.areaFuncionarioOkMin, 24.0);
    // The PR set was loaded as not customised, so the flag comes from the edit.
    QVERIFY(sent.customizado);
    QCOMPARE(shownNotice(&w.window), u"Parametros salvos no FieldRelay."_s);
    QCOMPARE(h.loads, 2); // the page reloads after a save
}

void TestOperationalBenchmarkScreen::invalidFieldIsRefusedUnderIt()
{
    Harness h;
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    // Opens the dialog directly, without going through the published menu action.
    w.screen->_openSettings(h.catalog);
    auto *dialog = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);
    showTab(dialog, 1);
    detail::NumberField *upTo = field(dialog, u"threshold_ticketRazoavelMax"_s);
    detail::NumberField *okFrom = field(dialog, u"threshold_cuponsM2OkMin"_s);
    // Two bad fields at once, to check that both get their error and not just the first. An empty
    // field is treated like unreadable text, not like zero.
    typeInto(upTo->lineEdit(), u"abc"_s);
    typeInto(okFrom->lineEdit(), QString());
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"benchmarkSaveThresholds"_s),
                      Qt::LeftButton);
    QCOMPARE(upTo->error(), u"Informe um numero valido."_s);
    QCOMPARE(okFrom->error(), u"Informe um numero valido."_s);
    // A valid field next to a refused one stays without an error.
    QCOMPARE(field(dialog, u"threshold_ticketRuimMax"_s)->error(), QString());
    QVERIFY(upTo->findChild<QLabel *>(u"benchmarkFieldError"_s)->isVisible());
    QVERIFY(h.saves.isEmpty());

    // Typing again clears the error; the profile tab refuses the same way.
    QTest::keyClicks(upTo->lineEdit(), u"1"_s);
    // The text is still no number with the added digit, so the error goes away because of the
    // typing, not because the value became valid.
    QCOMPARE(upTo->error(), QString());
    showTab(dialog, 0);
    typeInto(edit(dialog, u"benchmarkEmployeesField"_s), u"muitos"_s);
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"benchmarkSaveProfile"_s),
                      Qt::LeftButton);
    QCOMPARE(field(dialog, u"benchmarkEmployeesField"_s)->error(), u"Informe um numero valido."_s);
    QVERIFY(h.saves.isEmpty());
    QVERIFY(dialog->isVisible());
}

void TestOperationalBenchmarkScreen::nonsenseThresholdsAreRefused_data()
{
    // The prefix of this name also tells the test which tab the field is on: "benchmark" for the
    // profile, "threshold" for the other.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused"); // the field that shows the error
    QTest::addColumn<QString>("error");
    const QString invalid = u"Informe um numero valido."_s;
    const QString negative = u"Informe um numero maior ou igual a zero."_s;
    QTest::newRow("an exponent is no Brazilian number")
        << u"threshold_ticketRuimMax"_s << u"1e3"_s << u"threshold_ticketRuimMax"_s << invalid;
    QTest::newRow("blanks inside a number")
        << u"threshold_ticketOkMin"_s << u"1 500"_s << u"threshold_ticketOkMin"_s << invalid;
    // "-0,5" is a well-formed number, so it gets the message about the sign instead of the one
    // about the format.
    QTest::newRow("negative threshold") << u"threshold_cuponsM2RuimMax"_s << u"-0,5"_s
                                        << u"threshold_cuponsM2RuimMax"_s << negative;
    // 70 is typed in the "Ruim" field, but the error appears under the OK field, whose 60 is now
    // too low. The upper bound of a pair carries the refusal and quotes the lower one.
    QTest::newRow("Ruim above OK")
        << u"threshold_ticketRuimMax"_s << u"70"_s << u"threshold_ticketOkMin"_s
        << u"Nao pode ser menor que \"Ruim abaixo de\" (70)."_s;
    // 10,5 is below the 16 at which the range starts; here the field typed into is itself the
    // upper bound.
    QTest::newRow("reasonable range upside down")
        << u"threshold_areaFuncionarioRazoavelMax"_s << u"10,5"_s
        << u"threshold_areaFuncionarioRazoavelMax"_s
        << u"Nao pode ser menor que \"Razoavel de\" (16)."_s;
    // 1 against the 1,1 at which the reasonable range ends: a small gap is refused like a large
    // one.
    QTest::newRow("OK below Razoavel")
        << u"threshold_cuponsM2OkMin"_s << u"1"_s << u"threshold_cuponsM2OkMin"_s
        << u"Nao pode ser menor que \"Razoavel ate\" (1,1)."_s;
    // The dot groups thousands, so this reads as minus 1200 and is refused for its sign.
    QTest::newRow("negative sales area")
        << u"benchmarkAreaField"_s << u"-1.200"_s << u"benchmarkAreaField"_s << negative;
    QTest::newRow("staff as an exponent")
        << u"benchmarkEmployeesField"_s << u"1.23e29"_s << u"benchmarkEmployeesField"_s << invalid;
}

void TestOperationalBenchmarkScreen::nonsenseThresholdsAreRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(QString, error);
    Harness h;
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    w.screen->_openSettings(h.catalog);
    auto *dialog = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);
    QVERIFY(dialog);
    // The local name hides the helper function of the same name for the rest of this test.
    const bool profile = field.startsWith(u"benchmark"_s);
    showTab(dialog, profile ? 0 : 1);
    auto *typedInto = dialog->findChild<detail::NumberField *>(field);
    auto *shown = dialog->findChild<detail::NumberField *>(refused);
    QVERIFY(typedInto && shown);

    typeInto(typedInto->lineEdit(), typed);
    // Return in the field takes the same path as the save button.
    QTest::keyClick(typedInto->lineEdit(), Qt::Key_Return);
    // The error is looked for in the refused field, which for a pair of bounds may not be the one
    // typed into.
    QCOMPARE(shown->error(), error);
    QVERIFY(shown->findChild<QLabel *>(u"benchmarkFieldError"_s)->isVisible());
    QVERIFY(h.saves.isEmpty());
    QVERIFY(dialog->isVisible());
}

void TestOperationalBenchmarkScreen::failedSaveKeepsTheInput()
{
    Harness h;
    // The save fails with an API error, whose message is expected in the notice word for word.
    h.saveResult = [] {
        return failedWith(u"FieldRelay indisponivel."_s);
    };
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    w.screen->_openSettings(h.catalog);
    auto *dialog = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);
    typeInto(edit(dialog, u"benchmarkAreaField"_s), u"1.620,5"_s);
    auto *saveProfile = dialog->findChild<GradientButton *>(u"benchmarkSaveProfile"_s);
    QTest::mouseClick(saveProfile, Qt::LeftButton);
    QVERIFY(settle([&] { return !shownNotice(&w.window).isEmpty(); }));
    QCOMPARE(h.saves.size(), 1);
    QCOMPARE(shownNotice(&w.window), u"FieldRelay indisponivel."_s);
    QVERIFY(dialog->isVisible());
    // The text stays exactly as typed, with its dot and comma, and is neither reformatted nor
    // reset to the stored 1500.
    QCOMPARE(edit(dialog, u"benchmarkAreaField"_s)->text(), u"1.620,5"_s);
    // The button must work again after a failure, or the user could not try a second time.
    QVERIFY(saveProfile->isEnabled());
    QVERIFY(!saveProfile->isBusy());
    // Still the first load: a failed save changes nothing, so nothing is read again.
    QCOMPARE(h.loads, 1);

    // An exception that is not an API error; its own text "x" must not be shown.
    h.saveResult = [] {
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("x")));
    };
    showTab(dialog, 1);
    auto *saveThresholds = dialog->findChild<GradientButton *>(u"benchmarkSaveThresholds"_s);
    QTest::mouseClick(saveThresholds, Qt::LeftButton);
    // Waits for the exact text, because the notice of the first failure may still be up and would
    // satisfy a check for any notice.
    QVERIFY(settle([&] {
        return shownNotice(&w.window) == u"Nao foi possivel salvar o benchmark operacional."_s;
    }));
    QCOMPARE(h.saves.size(), 2);
    QVERIFY(dialog->isVisible());
    QVERIFY(saveThresholds->isEnabled());
}

void TestOperationalBenchmarkScreen::profileSave()
{
    Harness h;
    // Keeps the save in flight, so the busy state can be inspected for as long as needed.
    QPromise<void> pending;
    h.saveResult = [&] {
        return pending.future();
    };
    Window w(h.context, 1280);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    w.screen->_openSettings(h.catalog);
    auto *dialog = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);

    // Store 2's profile is listed under its code.
    QComboBox *stores = choice(dialog, u"benchmarkStoreChoice"_s);
    QComboBox *uf = choice(dialog, u"benchmarkProfileUf"_s);
    QComboBox *segment = choice(dialog, u"benchmarkProfileSegment"_s);
    QCOMPARE(stores->itemText(1), u"02 - Bom Preco Curitiba Centro"_s);
    // The store is chosen with its id "2", although the text of the item starts with the code.
    QVERIFY(test::chooseWithKeys(stores, u"2"_s));
    QCOMPARE(uf->currentText(), u"PR"_s);
    // The stored number is filled in without a thousands dot.
    QCOMPARE(edit(dialog, u"benchmarkAreaField"_s)->text(), u"2400"_s);
    QCOMPARE(edit(dialog, u"benchmarkEmployeesField"_s)->text(), u"95"_s);

    // Store 3 has none: SP and its first segment, zeros.
    QVERIFY(test::chooseWithKeys(stores, u"3"_s));
    QCOMPARE(uf->currentText(), u"SP"_s);
    QCOMPARE(segment->currentText(), u"Geral"_s);
    // A store without a profile starts from zero, not from the values of the store shown before
    // it.
    QCOMPARE(edit(dialog, u"benchmarkAreaField"_s)->text(), u"0"_s);

    // A UF without the current segment takes its first one.
    QVERIFY(test::chooseWithKeys(uf, u"PR"_s));
    QCOMPARE(segment->currentText(), u"Atacarejo"_s);
    // A dot followed by three digits groups thousands, so "1.250" is 1250. Staff is a whole
    // number, so "12,6" is rounded to 13.
    typeInto(edit(dialog, u"benchmarkAreaField"_s), u"1.250"_s);
    typeInto(edit(dialog, u"benchmarkEmployeesField"_s), u"12,6"_s);
    auto *save = dialog->findChild<GradientButton *>(u"benchmarkSaveProfile"_s);
    QTest::mouseClick(save, Qt::LeftButton);
    // Checked right after the click with no wait: the button is blocked before control returns to
    // the event loop, which closes the gap in which a second press could get through.
    QVERIFY(save->isBusy());
    QVERIFY(!save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton); // a second press while saving does nothing
    QCOMPARE(h.saves.size(), 1);
    // A copy is taken, so the comparison does not depend on the recorded list afterwards.
    const OperationalBenchmarkStoreProfile sent = h.saves.first().second.first();
    QVERIFY(h.saves.first().first.isEmpty());
    // The profile is sent under the store's id, with the customised flag set.
    QCOMPARE(sent,
             (OperationalBenchmarkStoreProfile{u"3"_s, u"PR"_s, u"Atacarejo"_s, 1250, 13, true}));

    // The promise carries no value, so finishing it is the whole success signal, and the dialog
    // closes after it.
    pending.start();
    pending.finish();
    QVERIFY(settle(
        [&] { return !w.window.findChild<detail::OperationalBenchmarkSettingsDialog *>(); }));
    QCOMPARE(shownNotice(&w.window), u"Perfil da loja salvo no FieldRelay."_s);
    // The reload may follow the closing of the dialog, so it gets its own wait.
    QVERIFY(settle([&] { return h.loads == 2; }));
}

void TestOperationalBenchmarkScreen::profileTabFitsThePanel_data()
{
    QTest::addColumn<int>("width");
    // The two widths give the two arrangements of the number fields, and so two different heights
    // for the tab.
    QTest::newRow("wide: numbers side by side") << 1280;
    QTest::newRow("narrow: numbers stacked") << 480;
}

void TestOperationalBenchmarkScreen::profileTabFitsThePanel()
{
    QFETCH(int, width);
    Harness h;
    Window w(h.context, width);
    QVERIFY(settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
    w.screen->_openSettings(h.catalog);
    auto *dialog = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);
    QVERIFY(dialog);
    // The geometry below is read once, so the layout has to be finished first.
    QVERIFY(test::waitUntilLaidOut(dialog));
    // The panel grows with the tab, whose fields stack when narrow: its
    // save button is inside the panel, not cut off under it.
    auto *save = dialog->findChild<QWidget *>(u"benchmarkSaveProfile"_s);
    QVERIFY(save);
    // The button's rectangle in the panel's coordinates. It must lie inside the panel as a whole,
    // so a button that is cut in half fails as well.
    const QRect inPanel(save->mapTo(dialog->panel(), QPoint(0, 0)), save->size());
    QVERIFY2(dialog->panel()->rect().contains(inPanel),
             qPrintable(u"%1 in %2"_s.arg(inPanel.bottom()).arg(dialog->panel()->height())));
}

void TestOperationalBenchmarkScreen::abcDialogValidation_data()
{
    // The five shares in the order of the dialog's fields. An empty list means that nothing is
    // typed and the defaults stay.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("sent");
    QTest::newRow("the defaults save unchanged") << QStringList{} << true;
    QTest::newRow("40 30 20 5 5") << QStringList{u"40"_s, u"30"_s, u"20"_s, u"5"_s, u"5"_s} << true;
    // 40 + 30 + 20 + 5 + 4 = 99, one short.
    QTest::newRow("sum not 100") << QStringList{u"40"_s, u"30"_s, u"20"_s, u"5"_s, u"4"_s} << false;
    // The sum is 100, so this is refused for the zeros alone.
    QTest::newRow("a share of 0") << QStringList{u"50"_s, u"25"_s, u"25"_s, u"0"_s, u"0"_s}
                                  << false;
    // The other four already add up to 100, so a dialog that read "abc" as 0 would find the sum
    // right; the row makes sure that unreadable text is refused.
    QTest::newRow("a field abc") << QStringList{u"abc"_s, u"25"_s, u"15"_s, u"9"_s, u"51"_s}
                                 << false;
    // The other four make 50, so the first would have to be 50 as well.
    QTest::newRow("a field 1.234,5")
        << QStringList{u"1.234,5"_s, u"25"_s, u"15"_s, u"9"_s, u"1"_s} << false;
}

void TestOperationalBenchmarkScreen::abcDialogValidation()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, sent);
    Harness h;
    QWidget window;
    window.resize(1280, 720);
    window.show();
    // Built without a page around it: the save callback leads straight to the harness, and no
    // reload takes part.
    auto *dialog = new detail::AbcCurveSettingsDialog(
        AbcCurveSettings{}, h.context.callbacks.saveAbcCurveSettings, &window, window);
    dialog->open();
    QStringList shown;
    for (int i = 0; i < 5; ++i)
        shown.append(dialog->field(i)->text());
    // The defaults, which add up to 100 and so can be saved as they are.
    QCOMPARE(shown, (QStringList{u"50"_s, u"25"_s, u"15"_s, u"9"_s, u"1"_s}));
    for (int i = 0; i < fields.size(); ++i)
        typeInto(dialog->field(i)->lineEdit(), fields.at(i));
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"abcSettingsSave"_s), Qt::LeftButton);
    // The callback runs within the click, so the count is final here without a wait.
    QCOMPARE(h.abcSaves.size(), sent ? 1 : 0);
    if (!sent) {
        // One text covers each kind of refusal, and the dialog stays open for a correction.
        QCOMPARE(dialog->errorText(), u"Use valores positivos e soma igual a 100%."_s);
        QVERIFY(dialog->isVisible());
    }
}

void TestOperationalBenchmarkScreen::abcDialogFailedSave()
{
    Harness h;
    h.saveResult = [] {
        return failedWith(u"Percentuais recusados pelo FieldRelay."_s);
    };
    QWidget window;
    window.resize(1280, 720);
    window.show();
    auto *dialog = new detail::AbcCurveSettingsDialog(
        AbcCurveSettings{}, h.context.callbacks.saveAbcCurveSettings, &window, window);
    dialog->open();
    // 45 + 30 + 15 + 9 + 1 = 100, so the dialog's own check passes and the refusal comes from the
    // failing save.
    typeInto(dialog->field(0)->lineEdit(), u"45"_s);
    typeInto(dialog->field(1)->lineEdit(), u"30"_s);
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"abcSettingsSave"_s), Qt::LeftButton);
    // The failure reaches the dialog through the event loop; the end of saving is the sign that it
    // has been handled.
    QVERIFY(settle([&] { return !dialog->isSaving(); }));
    QCOMPARE(h.abcSaves.size(), 1);
    QCOMPARE(h.abcSaves.first(), (AbcCurveSettings{45, 30, 15, 9, 1}));
    // Unlike the operational settings, this dialog shows a failed save in its own error text.
    QCOMPARE(dialog->errorText(), u"Percentuais recusados pelo FieldRelay."_s);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->field(0)->text(), u"45"_s);
    // Both buttons are usable again, so the user can correct the values or give up.
    QVERIFY(dialog->findChild<QAbstractButton *>(u"abcSettingsSave"_s)->isEnabled());
    QVERIFY(dialog->findChild<QAbstractButton *>(u"abcSettingsCancel"_s)->isEnabled());
}

void TestOperationalBenchmarkScreen::abcDialogSaveReloads()
{
    Harness h;
    Window w(h.context, 1280);
    // Waits past the initial null publication for the entries of the loaded catalog.
    QVERIFY(settle([&] { return !h.published.isEmpty() && h.published.last(); }));
    h.published.last()->openAbcSettings();
    auto *dialog = openDialog<detail::AbcCurveSettingsDialog>(&w.window);
    // The fields are left alone, as unchanged defaults are a valid save.
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"abcSettingsSave"_s), Qt::LeftButton);
    QVERIFY(settle([&] { return !w.window.findChild<detail::AbcCurveSettingsDialog *>(); }));
    QCOMPARE(shownNotice(&w.window), u"Parametros da Curva ABC salvos no FieldRelay."_s);
    // The first load and the one that follows the save; it is waited for because it may start
    // after the dialog has gone.
    QVERIFY(settle([&] { return h.loads == 2; }));
}

void TestOperationalBenchmarkScreen::screenshots()
{
    // Pictures are taken on request: with the variable unset or empty the test is skipped, not
    // failed.
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("ORVEX_SCREENSHOT_DIR is not set");
    // A new harness and window for each width, so nothing opened or filtered at one width shows up
    // in the pictures of the other.
    for (int width : {1280, 480}) {
        Harness h;
        Window w(h.context, width);
        QVERIFY(
            settle([&] { return w.screen->state() == OperationalBenchmarkScreen::State::Loaded; }));
        test::saveScreenshot(&w.window, u"benchmark-operacional-%1"_s.arg(width));

        QTest::mouseClick(segment(w.screen, 1), Qt::LeftButton);
        auto *tab = qobject_cast<detail::AbcCurveTab *>(w.screen->currentTab());
        // Section 2 is C, which holds the loss of -40, so the picture includes a row in the loss
        // colours.
        QTest::mouseClick(tab->grid()->sections().at(2)->header(), Qt::LeftButton);
        test::saveScreenshot(&w.window, u"benchmark-abc-%1"_s.arg(width));

        w.screen->_openSettings(h.catalog);
        auto *settings = openDialog<detail::OperationalBenchmarkSettingsDialog>(&w.window);
        // The dialog opens on the store tab, so this picture is taken before any tab is chosen.
        test::saveScreenshot(&w.window, u"benchmark-settings-lojas-%1"_s.arg(width));
        showTab(settings, 1);
        test::saveScreenshot(&w.window, u"benchmark-settings-parametros-%1"_s.arg(width));
        // Closed before the next dialog opens, to keep it out of the following picture.
        QTest::mouseClick(settings->findChild<QToolButton *>(u"benchmarkSettingsClose"_s),
                          Qt::LeftButton);

        w.screen->_openAbcSettings(h.catalog.abcSettings);
        auto *abc = openDialog<detail::AbcCurveSettingsDialog>(&w.window);
        // 50 + 25 + 15 + 9 + 2 = 101, so the save is refused and the picture shows the dialog with
        // its error text.
        typeInto(abc->field(4)->lineEdit(), u"2"_s);
        QTest::mouseClick(abc->findChild<QAbstractButton *>(u"abcSettingsSave"_s), Qt::LeftButton);
        test::saveScreenshot(&w.window, u"benchmark-abc-settings-%1"_s.arg(width));
    }
}

// Creates the QApplication that the widgets need and runs the slots. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestOperationalBenchmarkScreen)
#include "tst_operational_benchmark_screen.moc"
