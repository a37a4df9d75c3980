#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/pager.h"
#include "core/ui/segmented_selector.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/store_selector.h"
#include "features/dashboard/presentation/screens/financeiro/contas_chart_panel.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_formatters.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_line_chart.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_tables.h"
#include "standin_process.h"
#include "support/dashboard_driver.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace orvex;

namespace {

// Days since 1970-01-01, as the stand-in keeps its days.
int dayNumber(const QDate &date)
{
    return int(QDate(1970, 1, 1).daysTo(date));
}

// Runs a query with (first day, last day, store name) bound and gives its
// first column of each row, in cents.
QList<qint64> centsFromDatabase(const QString &path,
                                const char *sql,
                                const QDate &first,
                                const QDate &last,
                                const QString &storeName)
{
    // Stays empty when the file cannot be opened or the query cannot be prepared, which differs
    // from a list holding a single 0.
    QList<qint64> values;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return values;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray name = storeName.toUtf8();
        // Every query passed in must number its parameters this way: ?1 the first day, ?2 the last
        // day, ?3 the store name.
        sqlite3_bind_int(statement, 1, dayNumber(first));
        sqlite3_bind_int(statement, 2, dayNumber(last));
        sqlite3_bind_text(statement, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        // A sum without GROUP BY yields exactly one row, even when nothing matches; a grouped
        // query yields one row per group, in the query's order.
        while (sqlite3_step(statement) == SQLITE_ROW)
            values.append(sqlite3_column_int64(statement, 0));
    }
    // Also reached after a failed prepare, where the statement is null and finalizing it does
    // nothing. It has to precede the close.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

} // namespace

// Signs in against the stand-in, chooses "30D" and checks the KPI page (and the
// finance page) against the stand-in's own database.
class TestFinanceiroIndicadoresEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void kpiPageShowsTheDatabaseFigures();

private:
    void signIn();
    // Searches for the shell on each call, so the test does not hold a pointer of its own; null
    // when the app has no dashboard.
    DashboardShell *shell() const { return m_app->findChild<DashboardShell *>(); }

    StandinProcess m_standin;
    std::unique_ptr<OrvexBiApp> m_app;
};

void TestFinanceiroIndicadoresEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    QVERIFY2(m_standin.start(
                 {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}),
             qPrintable(m_standin.output()));
}

void TestFinanceiroIndicadoresEndToEnd::cleanupTestCase()
{
    m_app.reset();
    QVERIFY(m_standin.stop());
}

void TestFinanceiroIndicadoresEndToEnd::signIn()
{
    m_app = test::appPointedAt(m_standin, QSize(1280, 800));
    test::signInToDashboard(*m_app);
}

void TestFinanceiroIndicadoresEndToEnd::kpiPageShowsTheDatabaseFigures()
{
    signIn();
    test::showLastThirtyDays(*m_app);
    // One check covers both helpers above, since a failure inside either returns only from that
    // helper.
    if (QTest::currentTestFailed())
        return;
    const QDate today = pinnedToday();
    // Today is the thirtieth day: if today is 30 June, the range starts on 1 June.
    const QDate first = today.addDays(-29);

    // All stores: one comparison row per store, sales as in the database.
    test::DashboardDriver user(*shell());
    QVERIFY(user.openPage(DashboardPageId::indicadores));
    QTRY_VERIFY(m_app->findChild<IndicadoresStoreComparisonTable *>());
    const QList<DashboardStore> stores = shell()->effectiveStores();
    // With a single store there would be nothing to compare or to deselect.
    QVERIFY(stores.size() > 1);
    // The store is matched by its trade name. COALESCE turns a period without sales into 0, so the
    // query still gives one usable row.
    const char *salesSql =
        "SELECT COALESCE(SUM(h.total_cents), 0) FROM sales_hour h JOIN store s ON s.id = "
        "h.store_id WHERE h.day BETWEEN ?1 AND ?2 AND s.trade_name = ?3";
    {
        auto *grid = m_app->findChild<IndicadoresStoreComparisonTable *>()->grid();
        QVERIFY(grid);
        QCOMPARE(grid->rowCountShown(), int(stores.size()));
        // Only the first store's figure is checked here; for the others the row count is enough.
        const QList<qint64> cents = centsFromDatabase(
            m_standin.databasePath(), salesSql, first, today, stores.first().name());
        QCOMPARE(cents.size(), 1);
        // Expects the grid to list the stores in the order of effectiveStores, with the label in
        // column 0 and the sales in column 1.
        QCOMPARE(grid->cellText(0, 0), stores.first().shortLabel());
        QCOMPARE(grid->cellText(0, 1), formatIndicadorCurrency(double(cents.first()) / 100.0));
    }
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-indicadores-lojas-1280"));

    // One store: the KPI table with one row dated the period's first day.
    for (const DashboardStore &store : stores.mid(1)) {
        // A toggle flips the state, so an unselected store must be left alone or it would join the
        // selection.
        if (!shell()->selectedStoreIds().contains(store.id))
            continue;
        QVERIFY(user.toggleStore(store.id));
        test::waitForLoadedDashboard(*m_app);
    }
    // The single-store table may appear a moment after the load has ended, so its presence is
    // polled before the pointer is taken.
    QTRY_VERIFY(m_app->findChild<IndicadoresTable *>());
    auto *table = m_app->findChild<IndicadoresTable *>();
    QVERIFY(table->grid());
    const QList<qint64> cents =
        centsFromDatabase(m_standin.databasePath(), salesSql, first, today, stores.first().name());
    // Row 0 starts at the first day of the range, which is why the label is built from that day
    // and not from today.
    QCOMPARE(table->grid()->cellText(0, 0),
             formatIndicadorPeriod(first, IndicadoresAggregation::day));
    // The cell is compared with the sum for the whole thirty days, although the label in this row
    // uses the day format.
    QCOMPARE(table->grid()->cellText(0, 1), formatIndicadorCurrency(double(cents.first()) / 100.0));

    // "Mes" stays chosen after the next load.
    auto *selector = m_app->findChild<IndicadoresScreen *>()->findChild<SegmentedSelector *>();
    // The comparison that follows does not wait, so the table must have changed its label by the
    // time the click returns.
    QTest::mouseClick(selector->segment(1), Qt::LeftButton);
    QCOMPARE(m_app->findChild<IndicadoresTable *>()->grid()->cellText(0, 0),
             formatIndicadorPeriod(first, IndicadoresAggregation::month));
    QVERIFY(user.refresh());
    test::waitForLoadedDashboard(*m_app);
    QTRY_VERIFY(m_app->findChild<IndicadoresScreen *>());
    // The screen is looked up anew after the reload, so this holds whether the load kept the old
    // widget or built another.
    QCOMPARE(m_app->findChild<IndicadoresScreen *>()->aggregation(), IndicadoresAggregation::month);
    QCOMPARE(m_app->findChild<IndicadoresTable *>()->grid()->cellText(0, 0),
             formatIndicadorPeriod(first, IndicadoresAggregation::month));
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-indicadores-1280"));

    // The finance page: the store's receivables legend totals, series by series.
    QVERIFY(user.openPage(DashboardPageId::financeiro));
    QTRY_VERIFY(m_app->findChild<FinanceiroScreen *>());
    ContasChartPanel *panel = m_app->findChild<FinanceiroScreen *>()->receberPanel();
    QVERIFY(panel->pager());
    // With one store selected the panel has one page, and page 0 holds the chart to read.
    QCOMPARE(panel->pageCount(), 1);
    auto *chart = panel->pager()->page(0)->findChild<FinanceiroLineChart *>();
    QVERIFY(chart);
    QStringList shown;
    // Joining label and total lets one list comparison check names, order and amounts together.
    for (detail::LegendItem *item : chart->legendItems())
        shown << item->labelText() + QLatin1Char('=') + item->totalText();
    // No COALESCE here: a series without entries gives no row at all. The order by series fixes
    // which label each sum belongs to.
    const char *financeSql =
        "SELECT SUM(f.value_cents) FROM finance_day f JOIN store s ON s.id = f.store_id "
        "WHERE f.day BETWEEN ?1 AND ?2 AND s.trade_name = ?3 AND f.side = 0 "
        "GROUP BY f.series ORDER BY f.series";
    const QList<qint64> series = centsFromDatabase(
        m_standin.databasePath(), financeSql, first, today, stores.first().name());
    const QStringList labels{"A receber", "Recebido", "Vencido", "Em aberto"};
    // Guards the indexed access below and shows that no series is missing, which would shift the
    // later sums onto wrong labels.
    QCOMPARE(series.size(), labels.size());
    QStringList expected;
    // Pairs by position: if the first sum is 123456 cents, the first entry is "A receber="
    // followed by 1234.56 formatted as currency.
    for (int i = 0; i < labels.size(); ++i)
        expected << labels.at(i) + QLatin1Char('=') +
                        financeiro::formatCurrency(double(series.at(i)) / 100.0);
    QCOMPARE(shown, expected);
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-financeiro-1280"));
}

QTEST_MAIN(TestFinanceiroIndicadoresEndToEnd)
#include "tst_financeiro_indicadores_end_to_end.moc"
