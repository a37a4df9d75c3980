#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/segmented_selector.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/screens/vendas/comparativos_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_daily_chart.h"
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horario_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_list.h"
#include "features/dashboard/presentation/screens/vendas/vendas_tab_body.h"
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

// Days since 1 January 1970, the form in which grouped() binds the days of its query: 2 January
// 1970 gives 1.
int dayNumber(const QDate &date)
{
    return int(QDate(1970, 1, 1).daysTo(date));
}

} // namespace

// The sales page against the real stand-in: what it shows for "7D" is what the
// stand-in's database holds.
class TestVendasEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sevenDaysMatchTheDatabase();

private:
    // Rows of (key, cents) from a query over the main network's stores and the days.
    QList<QPair<int, qint64>>
    grouped(const char *groupBy, const QDate &first, const QDate &last) const;
    detail::VendasTabBody *salesPage() const;

    // Declared before m_app, so it is destroyed after it: even when cleanupTestCase() has not run,
    // the app goes before its server.
    StandinProcess m_standin;
    std::unique_ptr<OrvexBiApp> m_app;
};

void TestVendasEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    // Should the start fail, the process's own output becomes the failure message.
    QVERIFY2(m_standin.start(
                 {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}),
             qPrintable(m_standin.output()));
}

void TestVendasEndToEnd::cleanupTestCase()
{
    // The app goes first, so that it is not left running against a stopped server.
    m_app.reset();
    QVERIFY(m_standin.stop());
}

// groupBy is pasted into the SQL because a column name cannot be a bound parameter, so pass only
// the literal name of an integer column of sales_hour, such as "hour" or "day". Both end days are
// included. A database that cannot be opened or a query that does not compile gives an empty list,
// the same as no sales.
QList<QPair<int, qint64>>
TestVendasEndToEnd::grouped(const char *groupBy, const QDate &first, const QDate &last) const
{
    QList<QPair<int, qint64>> rows;
    sqlite3 *db = nullptr;
    // Read-only, so the check cannot alter the data it measures, and a wrong path is an error
    // instead of a new, empty database.
    if (sqlite3_open_v2(
            m_standin.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return rows;
    const QByteArray sql = QByteArray("SELECT h.") + groupBy +
                           ", SUM(h.total_cents) FROM sales_hour h JOIN store s ON s.id = "
                           "h.store_id WHERE s.group_id = 101 AND h.day BETWEEN ?1 AND ?2 "
                           "GROUP BY h." +
                           groupBy + " ORDER BY h." + groupBy;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        // SQLite numbers bound parameters from 1, but result columns from 0.
        sqlite3_bind_int(statement, 1, dayNumber(first));
        sqlite3_bind_int(statement, 2, dayNumber(last));
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.append({sqlite3_column_int(statement, 0), sqlite3_column_int64(statement, 1)});
    }
    // Finalizing a null statement does nothing, so a failed prepare can pass through here too. It
    // has to come before the close, which refuses while a statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Null until the shell has loaded and a sales page is visible, which lets callers poll it with
// QTRY_VERIFY. Look the page up again after a reload instead of keeping the pointer.
detail::VendasTabBody *TestVendasEndToEnd::salesPage() const
{
    auto *shell = m_app->findChild<DashboardShell *>();
    if (!shell || shell->contentState() != DashboardShell::ContentState::Loaded)
        return nullptr;
    for (auto *page : m_app->findChildren<detail::VendasTabBody *>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

void TestVendasEndToEnd::sevenDaysMatchTheDatabase()
{
    m_app = test::appPointedAt(m_standin, QSize(1280, 720));
    test::signInToDashboard(*m_app);
    // A failed check inside the helper returns only from the helper, so the test has to ask for
    // itself whether to go on.
    if (QTest::currentTestFailed())
        return;
    auto *shell = m_app->findChild<DashboardShell *>();

    auto *sevenDays = m_app->findChild<QAbstractButton *>(QStringLiteral("quickRange7"));
    QVERIFY(sevenDays);
    QTest::mouseClick(sevenDays, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shell->contentState(), DashboardShell::ContentState::Loaded, 30000);
    QVERIFY(test::DashboardDriver(*shell).openPage(DashboardPageId::vendas));
    QTRY_VERIFY(salesPage());

    const QDate today = pinnedToday();
    // Today counts as one of the seven days: with today the 15th, the range runs from the 9th to
    // the 15th.
    const QDate first = today.addDays(-6);

    // "Por Horario": the best hour is the hour with the most sales in the database.
    detail::VendasTabBody *page = salesPage();
    QCOMPARE(page->currentTab(), 0);
    auto *horario = page->findChild<VendasHorarioScreen *>();
    QVERIFY(horario && horario->isVisible());
    const QList<QPair<int, qint64>> hours = grouped("hour", first, today);
    QVERIFY(!hours.isEmpty());
    QPair<int, qint64> best = hours.first();
    // Rows come ordered by hour and the comparison is strict, so the earliest hour wins a tie.
    for (const auto &hour : hours) {
        if (hour.second > best.second)
            best = hour;
    }
    // Hour 9 gives "09:00 - 10:00"; the modulo turns the end of hour 23 into "00:00".
    const QString bestRange = QStringLiteral("%1:00 - %2:00")
                                  .arg(best.first, 2, 10, QLatin1Char('0'))
                                  .arg((best.first + 1) % 24, 2, 10, QLatin1Char('0'));
    auto *bestTile = horario->findChild<detail::HighlightTile *>(QStringLiteral("vendasBestHour"));
    QVERIFY(bestTile);
    QCOMPARE(bestTile->rangeText(), bestRange);
    QCOMPARE(bestTile->valueText(), vendasCurrency(double(best.second) / 100.0));
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-vendas-horario-1280"));

    // "Comparativos": one bar per day of the seven, each with the database's total.
    auto *tabs = page->findChild<SegmentedSelector *>(QStringLiteral("vendasTabs"));
    QVERIFY(tabs);
    QTest::mouseClick(tabs->segment(1), Qt::LeftButton);
    QTRY_COMPARE(page->currentTab(), 1);
    // The pointer is looked up once and only its visibility is polled, so the screen must exist by
    // the time currentTab() is 1.
    auto *comparativos = page->findChild<ComparativosScreen *>();
    QTRY_VERIFY(comparativos && comparativos->isVisible());
    auto *daily = comparativos->findChild<VendasDailyChart *>();
    QVERIFY(daily && daily->canvas());
    const QList<QPair<int, qint64>> days = grouped("day", first, today);
    QStringList expected;
    // Walks the calendar and not the rows: a day without sales has no row in the query, yet a bar
    // showing zero is expected for it.
    for (int i = 0; i < 7; ++i) {
        qint64 cents = 0;
        for (const auto &day : days) {
            if (day.first == dayNumber(first.addDays(i)))
                cents = day.second;
        }
        expected.append(vendasFullDate(first.addDays(i)) + QLatin1Char('\n') +
                        vendasCurrency(double(cents) / 100.0));
    }
    QStringList shown;
    for (const DailyBar &bar : daily->canvas()->bars())
        shown.append(bar.tooltip);
    // Comparing whole lists also catches a missing or extra bar and a wrong order; the oldest day
    // comes first.
    QCOMPARE(shown, expected);
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-vendas-comparativos-1280"));

    // A reload builds the page anew: it opens on "Por Horario" again.
    auto *thirtyDays = m_app->findChild<QAbstractButton *>(QStringLiteral("quickRange30"));
    QVERIFY(thirtyDays);
    QTest::mouseClick(thirtyDays, Qt::LeftButton);
    // The old page may already be deleted, so its address is compared but never followed.
    // salesPage() is null while the reload runs, hence the first half of the condition.
    QTRY_VERIFY_WITH_TIMEOUT(salesPage() && salesPage() != page, 30000);
    QCOMPARE(salesPage()->currentTab(), 0);
    QTRY_VERIFY(salesPage()->findChild<VendasHorarioScreen *>() &&
                salesPage()->findChild<VendasHorarioScreen *>()->isVisible());
    // Not merely hidden: the new page holds no such screen at all.
    QVERIFY(!salesPage()->findChild<ComparativosScreen *>());
}

QTEST_MAIN(TestVendasEndToEnd)
#include "tst_vendas_end_to_end.moc"
