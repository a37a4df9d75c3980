#include "app/orvex_bi_app.h"
#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/status_banner.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/stale_data_notice.h"
#include "standin_process.h"
#include "support/dashboard_driver.h"
#include "support/screenshot.h"

#include <sqlite3.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace orvex;

namespace {

// Days since 1970-01-01, as the stand-in keeps its days.
int dayNumber(const QDate &date)
{
    return int(QDate(1970, 1, 1).daysTo(date));
}

// Runs one statement on the stand-in's database with the day bound as ?1; the
// first column of its first row, or the rows it changed.
qint64 onDatabase(const QString &path, const char *sql, const QDate &day, bool write = false)
{
    sqlite3 *db = nullptr;
    const int flags = write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt *statement = nullptr;
    qint64 result = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(statement, 1, dayNumber(day));
        const int step = sqlite3_step(statement);
        if (step == SQLITE_ROW)
            result = sqlite3_column_int64(statement, 0);
        else if (step == SQLITE_DONE && write)
            result = sqlite3_changes(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// The day's sales in reais of the main network, as the overview shows them.
QString salesInDatabase(const QString &path, const QDate &day)
{
    const qint64 cents = onDatabase(path,
                                    "SELECT COALESCE(SUM(h.total_cents), 0) FROM sales_hour h "
                                    "JOIN store s ON s.id = h.store_id "
                                    "WHERE s.group_id = 101 AND h.day = ?1",
                                    day);
    return formatBrazilianCurrency(double(cents) / 100.0);
}

} // namespace

// The network goes away under a signed-in dashboard: the stand-in stops, a
// reload fails and the figures stay, stamped with their time; the stand-in
// comes back on the same ports and a retry brings fresh figures.
class TestStaleFiguresEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void figuresSurviveTheStandinGoingAway();
    void failedPeriodChangeStillClearsThePage();

private:
    DashboardShell *shell() const { return m_app->findChild<DashboardShell *>(); }
    QString shownSales() const;
    StaleDataStamp *shownStamp() const;
    QPushButton *failureAction() const;
    // Stops the stand-in and waits until the dashboard has seen it gone.
    void stopStandin();
    void startStandinAgain();

    // Sign-ins kept in the database: the restarted stand-in honours the session.
    const QStringList m_options{QStringLiteral("--dataset"),
                                QStringLiteral("demo"),
                                QStringLiteral("--quiet"),
                                QStringLiteral("--keep-sessions")};
    StandinProcess m_standin;
    bool m_standinRunning = false;
    std::unique_ptr<OrvexBiApp> m_app;
};

void TestStaleFiguresEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    m_standinRunning = m_standin.start(m_options);
    QVERIFY2(m_standinRunning, qPrintable(m_standin.output()));
    m_app = test::appPointedAt(m_standin, QSize(1280, 720));
    test::signInToDashboard(*m_app);
}

void TestStaleFiguresEndToEnd::cleanupTestCase()
{
    m_app.reset();
    if (m_standinRunning) // a test that failed may have left it stopped
        QVERIFY(m_standin.stop());
}

QString TestStaleFiguresEndToEnd::shownSales() const
{
    auto *value = m_app->findChild<QLabel *>(QStringLiteral("overviewSalesValue"));
    return value && value->isVisible() ? value->text() : QString();
}

StaleDataStamp *TestStaleFiguresEndToEnd::shownStamp() const
{
    for (StaleDataStamp *stamp : m_app->findChildren<StaleDataStamp *>()) {
        if (stamp->isVisible())
            return stamp;
    }
    return nullptr;
}

// The banner's action on screen: a banner the shell has let go of may still
// be around, hidden, until its deletion runs.
QPushButton *TestStaleFiguresEndToEnd::failureAction() const
{
    for (QPushButton *button :
         m_app->findChildren<QPushButton *>(QStringLiteral("dashboardFailureAction"))) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

void TestStaleFiguresEndToEnd::stopStandin()
{
    m_standinRunning = false;
    QVERIFY2(m_standin.stop(), qPrintable(m_standin.output()));
}

void TestStaleFiguresEndToEnd::startStandinAgain()
{
    m_standinRunning = m_standin.startAgain(m_options);
    QVERIFY2(m_standinRunning, qPrintable(m_standin.output()));
}

void TestStaleFiguresEndToEnd::figuresSurviveTheStandinGoingAway()
{
    const QString database = m_standin.databasePath();
    const QDate today = pinnedToday();
    QTRY_COMPARE_WITH_TIMEOUT(shownSales(), salesInDatabase(database, today), 30000);
    const QString figures = shownSales();
    QVERIFY(!figures.isEmpty());
    QVERIFY(shell()->dataLoadedAt());
    const QDateTime loadedAt = *shell()->dataLoadedAt();
    QVERIFY(!shownStamp());

    stopStandin();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitForWindowActive(m_app.get()));
    QTest::keyClick(m_app.get(), Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(shownStamp(), 30000);

    // The figures are still there, under the failure and their time.
    QCOMPARE(shell()->contentState(), DashboardShell::ContentState::Loaded);
    QCOMPARE(shownSales(), figures);
    QCOMPARE(shownStamp()->text(),
             QStringLiteral("Dados de %1").arg(loadedAt.toString(QStringLiteral("dd/MM HH:mm"))));
    auto *banner = m_app->findChild<StatusBanner *>(QStringLiteral("dashboardFailureBanner"));
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->tone(), StatusTone::error);
    QVERIFY(!banner->message().isEmpty());
    QTRY_VERIFY(failureAction());
    QCOMPARE(failureAction()->text(), QStringLiteral("Tentar novamente"));
    QVERIFY(m_app->findChild<StaleDataVeil *>());
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-stale-1280"));
    m_app->resize(480, 860);
    QTRY_VERIFY(shell()->header()->isCompact());
    QVERIFY(shownStamp());
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-stale-480"));
    m_app->resize(1280, 720);

    // Meanwhile a sale arrives at the data engine; it comes back on the same ports.
    const qint64 changed = onDatabase(
        database,
        "UPDATE sales_hour SET total_cents = total_cents + 12345 "
        "WHERE (store_id, day, hour) = (SELECT h.store_id, h.day, h.hour FROM sales_hour h "
        "JOIN store s ON s.id = h.store_id WHERE s.group_id = 101 AND h.day = ?1 "
        "ORDER BY h.store_id, h.hour LIMIT 1)",
        today,
        true);
    QVERIFY(changed >= 0);
    startStandinAgain();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(failureAction());
    QTest::mouseClick(failureAction(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!shell()->showsStaleData() &&
                                 shell()->contentState() == DashboardShell::ContentState::Loaded,
                             30000);
    QTRY_VERIFY(!shownStamp());
    QTRY_VERIFY(!m_app->findChild<StaleDataVeil *>());
    QVERIFY(!m_app->findChild<StatusBanner *>(QStringLiteral("dashboardFailureBanner")));
    QTRY_COMPARE(shownSales(), salesInDatabase(database, today));
    if (changed > 0) // a day the network sold on: the new sale shows
        QVERIFY(shownSales() != figures);
    QVERIFY(*shell()->dataLoadedAt() > loadedAt);
}

// Figures of another period would answer another question: with the stand-in
// gone, a new period leaves the failure alone on the page.
void TestStaleFiguresEndToEnd::failedPeriodChangeStillClearsThePage()
{
    test::waitForLoadedDashboard(*m_app);
    QTRY_VERIFY(!shownSales().isEmpty());
    stopStandin();
    if (QTest::currentTestFailed())
        return;
    test::DashboardDriver user(*shell());
    QVERIFY(user.chooseQuickRange(7));
    QTRY_COMPARE_WITH_TIMEOUT(shell()->contentState(), DashboardShell::ContentState::Failed, 30000);
    QCOMPARE(shownSales(), QString());
    QVERIFY(!shownStamp());
    QVERIFY(!m_app->findChild<StaleDataVeil *>());
    QTRY_VERIFY(failureAction());
    QCOMPARE(failureAction()->text(), QStringLiteral("Tentar novamente"));

    startStandinAgain();
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(failureAction(), Qt::LeftButton);
    test::waitForLoadedDashboard(*m_app);
    QTRY_VERIFY(!shownSales().isEmpty());
    QCOMPARE(shell()->startDate(), pinnedToday().addDays(-6));
}

QTEST_MAIN(TestStaleFiguresEndToEnd)
#include "tst_stale_figures_end_to_end.moc"
