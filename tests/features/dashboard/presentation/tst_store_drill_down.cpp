#include "core/theme/app_theme.h"
#include "core/ui/segmented_selector.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/header/store_selector.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"
#include "features/dashboard/presentation/screens/financeiro/contas_chart_panel.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_tables.h"
#include "features/dashboard/presentation/screens/resumo/resumo_goal_ranking.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horizontal_bar.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_carousel.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_charts.h"
#include "features/dashboard/presentation/store_drill_down.h"
#include "support/dashboard_driver.h"
#include "support/fixtures.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"
#include "support/sessions.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

const QString kResumo = QStringLiteral("/api/orvex/dashboard/resumo");
const QString kBenchmark = QStringLiteral("/api/orvex/dashboard/benchmark/operacional");
const QString kStoreIds = QStringLiteral("storeIds");

// The three stores of threeStoreSession(), as the directory has them.
QList<DashboardStore> directory()
{
    return {makeStore(QStringLiteral("1"),
                      QStringLiteral("001"),
                      QStringLiteral("Centro"),
                      QStringLiteral("11.111.111/0001-11")),
            makeStore(QStringLiteral("2"),
                      QStringLiteral("002"),
                      QStringLiteral("Bairro"),
                      QStringLiteral("22.222.222/0001-22")),
            makeStore(QStringLiteral("12"), QStringLiteral("012"), QStringLiteral("Loja 2"))};
}

QStringList actionNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            names.append(action->objectName());
    }
    return names;
}

// Every summary the dashboard asks for is the three stores' sales of
// tests/data/summary_stores.json, Bairro first in every per-store list.
struct Backend
{
    ScriptedHttpServer server;

    Backend()
    {
        server.listen();
        server.setHandler([](const RecordedRequest &request) {
            if (request.path() == kResumo)
                return ScriptedResponse::json(200,
                                              fixtureText(QStringLiteral("summary_stores.json")));
            if (request.path() == kBenchmark)
                return ScriptedResponse::json(
                    200, R"({"benchmarks":[{"uf":"SP","segmento":"Geral","ticketRuimMax":40}]})");
            return ScriptedResponse::json(404, "{}");
        });
    }

    QList<RecordedRequest> summaries() const { return server.requestsTo(kResumo); }
};

enum class Kind {
    salesByStore,
    monthByStore,
    hourlyCard,
    kpiTable,
    receivables,
    benchmarkCard,
    goalRanking
};

// Where a store is clicked: the widget and the point in it.
struct Target
{
    QWidget *widget = nullptr;
    QPoint position;
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestStoreDrillDown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppTheme::installFonts();
        AppTheme::light().applyTo(*qApp);
    }
    void referencesNameDirectoryStores_data();
    void referencesNameDirectoryStores();
    void menuOffersWhatTheSelectionLacks_data();
    void menuOffersWhatTheSelectionLacks();
    void widgetOutsideADashboardOffersNothing();
    void eachPerStoreWidgetDrillsDownAndBack_data();
    void eachPerStoreWidgetDrillsDownAndBack();
    void keyboardOpensTheMenu();
    void headerChipSelectsEveryStoreAgain_data();
    void headerChipSelectsEveryStoreAgain();

private:
    static bool loaded(DashboardShell &shell, DashboardPageId page);
    static Target target(DashboardShell &shell, Kind kind);
    static QMenu *clickStore(DashboardShell &shell, Kind kind);
    static bool choose(QMenu *menu, const QString &action);

    ManualClock m_clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
};

void TestStoreDrillDown::referencesNameDirectoryStores_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("storeId");
    QTest::newRow("the id") << QStringLiteral("2") << QStringLiteral("2");
    QTest::newRow("the CNPJ as written")
        << QStringLiteral("22.222.222/0001-22") << QStringLiteral("2");
    QTest::newRow("the CNPJ's digits") << QStringLiteral("22222222000122") << QStringLiteral("2");
    QTest::newRow("the short label") << QStringLiteral("002 - Bairro") << QStringLiteral("2");
    QTest::newRow("the name, case and blanks aside")
        << QStringLiteral("  bairro ") << QStringLiteral("2");
    QTest::newRow("the code") << QStringLiteral("012") << QStringLiteral("12");
    // "Loja 2" is the store named so, not the one whose id is 2.
    QTest::newRow("a name before the digits in it")
        << QStringLiteral("Loja 2") << QStringLiteral("12");
    QTest::newRow("digits of an unknown name")
        << QStringLiteral("Filial 001") << QStringLiteral("1");
    QTest::newRow("unknown") << QStringLiteral("Matriz") << QString();
    QTest::newRow("blank") << QStringLiteral("  ") << QString();
}

void TestStoreDrillDown::referencesNameDirectoryStores()
{
    QFETCH(QString, reference);
    QFETCH(QString, storeId);
    QWidget host;
    StoreDrillDown drill(&host);
    drill.setStores(directory(), {QStringLiteral("1"), QStringLiteral("2")});
    const std::optional<DashboardStore> store = drill.storeFor(reference);
    QCOMPARE(store ? store->id : QString(), storeId);
}

void TestStoreDrillDown::menuOffersWhatTheSelectionLacks_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("actions");
    const QString store = QStringLiteral("storeDrillDownStore");
    const QString only = QStringLiteral("storeDrillDownOnly");
    const QString all = QStringLiteral("storeDrillDownAll");
    QTest::newRow("every store: only this one")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12")}
        << QStringLiteral("2") << QStringList{store, only};
    QTest::newRow("some stores: this one or all")
        << QStringList{QStringLiteral("1"), QStringLiteral("2")} << QStringLiteral("2")
        << QStringList{store, only, all};
    QTest::newRow("this one alone: all again")
        << QStringList{QStringLiteral("2")} << QStringLiteral("Bairro") << QStringList{store, all};
    QTest::newRow("a store not in the directory: none")
        << QStringList{QStringLiteral("2")} << QStringLiteral("Matriz") << QStringList{};
}

void TestStoreDrillDown::menuOffersWhatTheSelectionLacks()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, reference);
    QFETCH(QStringList, actions);
    QWidget host;
    StoreDrillDown drill(&host);
    drill.setStores(directory(), selected);
    QCOMPARE(drill.offersMenu(reference), !actions.isEmpty());
    std::unique_ptr<QMenu> menu(drill.menuFor(reference, &host));
    QCOMPARE(menu ? actionNames(menu.get()) : QStringList{}, actions);
    if (menu)
        QCOMPARE(menu->actions().first()->text(), drill.storeFor(reference)->shortLabel());

    // A group of one store has nothing to offer.
    drill.setStores({directory().first()}, {QStringLiteral("1")});
    QVERIFY(!drill.offersMenu(QStringLiteral("1")));
    QVERIFY(!drill.menuFor(QStringLiteral("1"), &host));
}

void TestStoreDrillDown::widgetOutsideADashboardOffersNothing()
{
    QWidget shellLike;
    auto *drill = new StoreDrillDown(&shellLike);
    drill->setStores(directory(), {QStringLiteral("1")});
    auto *inside = new QLabel(QStringLiteral("Bairro"), new QWidget(&shellLike));
    QCOMPARE(StoreDrillDown::of(inside), drill);
    // A window of its own (the office screen) is outside, even when owned.
    QWidget window(&shellLike, Qt::Window);
    auto *row = new QLabel(QStringLiteral("Bairro"), &window);
    attachStoreDrillDown(row, QStringLiteral("Bairro"));
    QCOMPARE(StoreDrillDown::of(row), nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::qWait(50); // a menu would show at once
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

bool TestStoreDrillDown::loaded(DashboardShell &shell, DashboardPageId page)
{
    DashboardDriver user(shell);
    if (!user.shows(page) && !user.openPage(page))
        return false;
    return QTest::qWaitFor([&] { return user.shows(page); });
}

// Bairro ("002 - Bairro") in the widget of that kind, the page opened and
// scrolled to it as a user would.
Target TestStoreDrillDown::target(DashboardShell &shell, Kind kind)
{
    const auto tab = [&shell](int index) {
        auto *tabs =
            shell.currentContent()->findChild<SegmentedSelector *>(QStringLiteral("vendasTabs"));
        if (tabs && tabs->currentIndex() != index)
            QTest::mouseClick(tabs->segment(index), Qt::LeftButton);
        (void)waitUntilLaidOut(&shell);
    };
    Target found;
    switch (kind) {
    case Kind::salesByStore:
        if (!loaded(shell, DashboardPageId::vendas))
            return {};
        tab(1);
        (void)QTest::qWaitFor([&] {
            auto *chart = shell.currentContent()->findChild<VendasStoreComparisonChart *>();
            for (detail::StoreTotalRow *row :
                 chart ? chart->rows() : QList<detail::StoreTotalRow *>{})
                if (row->nameText() == QStringLiteral("002 - Bairro"))
                    found.widget = row;
            return found.widget != nullptr;
        });
        break;
    case Kind::monthByStore:
        if (!loaded(shell, DashboardPageId::vendas))
            return {};
        tab(1);
        (void)QTest::qWaitFor([&] {
            auto *chart = shell.currentContent()->findChild<VendasMonthlyStoreChart *>();
            for (detail::MonthlyStoreRow *row :
                 chart ? chart->rows() : QList<detail::MonthlyStoreRow *>{})
                if (row->nameText() == QStringLiteral("002 - Bairro"))
                    found.widget = row->goalBar(); // on the bar itself
            return found.widget != nullptr;
        });
        break;
    case Kind::hourlyCard:
        if (!loaded(shell, DashboardPageId::vendas))
            return {};
        tab(0);
        (void)QTest::qWaitFor([&] {
            for (auto *card : shell.currentContent()->findChildren<detail::StoreHourlyCard *>()) {
                auto *name = card->findChild<QLabel *>(QStringLiteral("vendasStoreHourlyName"));
                if (card->isVisible() && name && name->text() == QStringLiteral("Bairro"))
                    found.widget = card;
            }
            return found.widget != nullptr;
        });
        break;
    case Kind::kpiTable: {
        if (!loaded(shell, DashboardPageId::indicadores) || !waitUntilLaidOut(&shell))
            return {};
        auto *table = shell.currentContent()->findChild<IndicadoresStoreComparisonTable *>();
        detail::IndicadoresGrid *grid = table ? table->grid() : nullptr;
        for (int row = 0; grid && row < grid->rowCountShown(); ++row) {
            if (grid->cellText(row, 0) == QStringLiteral("002 - Bairro")) {
                found.widget = grid->viewport();
                found.position = grid->visualRect(grid->model()->index(row, 1)).center();
            }
        }
        break;
    }
    case Kind::receivables:
        if (!loaded(shell, DashboardPageId::financeiro))
            return {};
        (void)QTest::qWaitFor([&] {
            auto *panel = shell.currentContent()->findChild<ContasChartPanel *>(
                QStringLiteral("contasReceberPanel"));
            for (auto *chart : panel ? panel->findChildren<detail::FilialChart *>()
                                     : QList<detail::FilialChart *>{})
                if (chart->isVisible())
                    found.widget = chart;
            return found.widget != nullptr;
        });
        break;
    case Kind::benchmarkCard:
        if (!loaded(shell, DashboardPageId::benchmark))
            return {};
        (void)QTest::qWaitFor([&] {
            for (auto *card : shell.currentContent()->findChildren<detail::StoreBenchmarkCard *>())
                if (card->property("storeId").toString() == QStringLiteral("2"))
                    found.widget = card;
            return found.widget != nullptr;
        });
        break;
    case Kind::goalRanking: {
        if (!loaded(shell, DashboardPageId::resumo))
            return {};
        auto *sections = shell.currentContent()->findChild<SegmentedSelector *>(
            QStringLiteral("resumoSectionSelector"));
        if (!sections)
            return {};
        if (sections->currentIndex() != 2)
            QTest::mouseClick(sections->segment(2), Qt::LeftButton);
        (void)QTest::qWaitFor([&] {
            for (auto *row : shell.currentContent()->findChildren<ResumoGoalRankingRow *>())
                if (row->isVisible() && row->standing().storeId == QStringLiteral("2"))
                    found.widget = row;
            return found.widget != nullptr;
        });
        break;
    }
    }
    if (!found.widget || !waitUntilLaidOut(&shell))
        return {};
    if (found.position.isNull())
        found.position = found.widget->rect().center();
    if (auto *scroll = qobject_cast<QScrollArea *>(shell.currentContent()))
        scroll->ensureWidgetVisible(found.widget, 0, 0);
    return found;
}

QMenu *TestStoreDrillDown::clickStore(DashboardShell &shell, Kind kind)
{
    const Target at = target(shell, kind);
    if (!at.widget)
        return nullptr;
    QTest::mouseClick(at.widget, Qt::LeftButton, {}, at.position);
    QMenu *menu = nullptr;
    (void)QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu && menu->objectName() == QStringLiteral("storeDrillDownMenu");
    });
    return menu;
}

bool TestStoreDrillDown::choose(QMenu *menu, const QString &action)
{
    QAction *entry = menu ? menu->findChild<QAction *>(action) : nullptr;
    if (!entry || !menu->actions().contains(entry))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    return true;
}

void TestStoreDrillDown::eachPerStoreWidgetDrillsDownAndBack_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("sales by store") << Kind::salesByStore;
    QTest::newRow("month by store, on its bar") << Kind::monthByStore;
    QTest::newRow("a store's hours") << Kind::hourlyCard;
    QTest::newRow("KPI store table") << Kind::kpiTable;
    QTest::newRow("receivables of a store") << Kind::receivables;
    QTest::newRow("benchmark card") << Kind::benchmarkCard;
    QTest::newRow("goal ranking row") << Kind::goalRanking;
}

void TestStoreDrillDown::eachPerStoreWidgetDrillsDownAndBack()
{
    QFETCH(Kind, kind);
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    shell.resize(1280, 800);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);

    QMenu *menu = clickStore(shell, kind);
    QVERIFY(menu);
    QCOMPARE(
        actionNames(menu),
        (QStringList{QStringLiteral("storeDrillDownStore"), QStringLiteral("storeDrillDownOnly")}));
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("002 - Bairro"));
    const qsizetype before = backend.summaries().size();
    QVERIFY(choose(menu, QStringLiteral("storeDrillDownOnly")));

    // Bairro alone is asked for, and the header says so.
    QTRY_COMPARE(backend.summaries().size(), before + 1);
    QCOMPARE(backend.summaries().last().queryValue(kStoreIds), QStringLiteral("22222222000122"));
    QCOMPARE(shell.selectedStoreIds(), QStringList{QStringLiteral("2")});
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QStringList chosen;
    for (StoreChip *chip : shell.header()->findChild<StoreTags *>()->chips()) {
        if (chip->isSelectedStore())
            chosen.append(chip->storeId());
    }
    QCOMPARE(chosen, QStringList{QStringLiteral("2")});
    QVERIFY(shell.header()->findChild<AllStoresChip *>());

    // The same store's menu now offers every store again.
    menu = clickStore(shell, kind);
    QVERIFY(menu);
    QCOMPARE(
        actionNames(menu),
        (QStringList{QStringLiteral("storeDrillDownStore"), QStringLiteral("storeDrillDownAll")}));
    QVERIFY(choose(menu, QStringLiteral("storeDrillDownAll")));
    QTRY_COMPARE(backend.summaries().size(), before + 2);
    QVERIFY(!backend.summaries().last().query().hasQueryItem(kStoreIds));
    QCOMPARE(shell.selectedStoreIds(),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

void TestStoreDrillDown::keyboardOpensTheMenu()
{
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    shell.resize(1280, 800);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);

    // A row of a table: the current row's store, the row moved by the arrows.
    const Target grid = target(shell, Kind::kpiTable);
    QVERIFY(grid.widget);
    auto *view = qobject_cast<QAbstractItemView *>(grid.widget->parentWidget());
    QVERIFY(view);
    QVERIFY(view->focusPolicy() & Qt::TabFocus);
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    auto *ring = view->viewport()->findChild<QWidget *>(QStringLiteral("storeDrillDownFocus"));
    QVERIFY(ring);
    QTRY_VERIFY(ring->isVisible());
    const int bairro = view->indexAt(grid.position).row();
    while (view->currentIndex().row() < bairro)
        QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(ring->geometry().center().y(), view->visualRect(view->currentIndex()).center().y());
    QTest::keyClick(view, Qt::Key_Return);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("002 - Bairro"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // A card: focused by Tab, named for screen readers, Enter and then Enter
    // on the menu's first choice.
    const Target card = target(shell, Kind::benchmarkCard);
    QVERIFY(card.widget);
    QCOMPARE(card.widget->accessibleName(), QStringLiteral("002 - Bairro"));
    shell.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shell));
    card.widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(card.widget->hasFocus());
    saveScreenshot(shell.window(), QStringLiteral("store-drill-down-focus-1280"));
    QTest::keyClick(card.widget, Qt::Key_Return);
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    if (!menu->activeAction())
        QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("storeDrillDownOnly"));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(shell.selectedStoreIds(), QStringList{QStringLiteral("2")});
    QTRY_COMPARE(backend.summaries().last().queryValue(kStoreIds),
                 QStringLiteral("22222222000122"));
}

void TestStoreDrillDown::headerChipSelectsEveryStoreAgain_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1280;
    QTest::newRow("compact") << 480;
}

void TestStoreDrillDown::headerChipSelectsEveryStoreAgain()
{
    QFETCH(int, width);
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    shell.resize(width, 800);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QVERIFY(!shell.header()->findChild<StoreTags *>()->allStoresChip());

    QMenu *menu = clickStore(shell, Kind::salesByStore);
    QVERIFY(menu);
    saveScreenshot(menu, QStringLiteral("store-drill-down-menu-%1").arg(width));
    QVERIFY(choose(menu, QStringLiteral("storeDrillDownOnly")));
    QTRY_COMPARE(shell.selectedStoreIds(), QStringList{QStringLiteral("2")});
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);

    DashboardHeader *header = shell.header();
    if (header->isCompact())
        QTest::mouseClick(header->findChild<QAbstractButton *>(QStringLiteral("storeSummaryBar")),
                          Qt::LeftButton);
    AllStoresChip *all = nullptr;
    QTRY_VERIFY((all = header->findChild<StoreTags *>()->allStoresChip()) && all->isVisible());
    QTest::qWait(250); // the compact store list slides open
    saveScreenshot(shell.window(), QStringLiteral("store-drill-down-header-%1").arg(width));
    const qsizetype before = backend.summaries().size();
    QTest::mouseClick(all, Qt::LeftButton);
    QTRY_COMPARE(backend.summaries().size(), before + 1);
    QVERIFY(!backend.summaries().last().query().hasQueryItem(kStoreIds));
    QCOMPARE(shell.selectedStoreIds().size(), 3);
    QTRY_VERIFY(!header->findChild<StoreTags *>()->allStoresChip());
}

QTEST_MAIN(TestStoreDrillDown)
#include "tst_store_drill_down.moc"
