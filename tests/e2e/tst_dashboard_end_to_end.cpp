#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/formatters/number_formatters.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/store_selector.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"
#include "features/dashboard/presentation/overview/overview_attention_card.h"
#include "standin_process.h"
#include "support/dashboard_driver.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace orvex;

namespace {

// Days since 1970-01-01, as the stand-in keeps its days.
int dayNumber(const QDate &date)
{
    // 1970-01-01 gives 0 and 1970-01-31 gives 30; earlier dates would be negative.
    return int(QDate(1970, 1, 1).daysTo(date));
}

// Drops punctuation so that a formatted document number can be compared with the stripped CNPJ in
// the query of salesInDatabase.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

} // namespace

// Signs in through the real login page against the stand-in, and checks the
// overview against the figures in the stand-in's own database.
class TestDashboardEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void overviewShowsTheDatabaseFigures();

private:
    // Sales in reais of the main network's stores (all when `cnpj` is empty) over the days.
    double salesInDatabase(const QDate &first, const QDate &last, const QString &cnpj = {}) const;
    QString shownSales() const;

    StandinProcess m_standin;
    std::unique_ptr<OrvexBiApp> m_app;
};

void TestDashboardEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    QVERIFY2(m_standin.start(
                 {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}),
             qPrintable(m_standin.output()));
}

void TestDashboardEndToEnd::cleanupTestCase()
{
    m_app.reset();
    QVERIFY(m_standin.stop());
}

double TestDashboardEndToEnd::salesInDatabase(const QDate &first,
                                              const QDate &last,
                                              const QString &cnpj) const
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(
            m_standin.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return -1;
    // BETWEEN includes both end days. The stored CNPJ loses its dots, slash and dashes before the
    // comparison, so ?3 must hold digits only.
    const char *sql =
        "SELECT COALESCE(SUM(h.total_cents), 0) FROM sales_hour h JOIN store s ON s.id = "
        "h.store_id "
        "WHERE s.group_id = 101 AND h.day BETWEEN ?1 AND ?2 "
        "AND (?3 = '' OR REPLACE(REPLACE(REPLACE(s.cnpj, '.', ''), '/', ''), '-', '') = ?3)";
    sqlite3_stmt *statement = nullptr;
    // Stays at -1 when the query cannot run, which makes the result -0.01. A period without sales
    // gives 0 through COALESCE, so the two cases stay apart.
    double cents = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray digits = cnpj.toUtf8();
        sqlite3_bind_int(statement, 1, dayNumber(first));
        sqlite3_bind_int(statement, 2, dayNumber(last));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend on the
        // local buffer, which is gone by the time it is finalized.
        sqlite3_bind_text(statement, 3, digits.constData(), int(digits.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            cents = double(sqlite3_column_int64(statement, 0));
    }
    // Finalize comes before close, because sqlite3_close refuses a connection with open
    // statements. After a failed prepare the pointer is null and this does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The database counts in cents: 123456 becomes 1234.56.
    return cents / 100.0;
}

QString TestDashboardEndToEnd::shownSales() const
{
    auto *shell = m_app->findChild<DashboardShell *>();
    // Gives an empty string while a load is running, so a polling comparison does not accept the
    // figure of the previous range.
    if (!shell || shell->contentState() != DashboardShell::ContentState::Loaded)
        return {};
    auto *value = m_app->findChild<QLabel *>(QStringLiteral("overviewSalesValue"));
    return value && value->isVisible() ? value->text() : QString();
}

void TestDashboardEndToEnd::overviewShowsTheDatabaseFigures()
{
    m_app = test::appPointedAt(m_standin, QSize(1280, 720));

    // Sign in as the manager of one company group: straight to the dashboard.
    test::typeCredentials(*m_app, QStringLiteral("gerente@bompreco.example"));
    // A failed check inside a helper only leaves the helper, so the test has to stop itself here.
    if (QTest::currentTestFailed())
        return;
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-login-1280"));
    QTest::keyClick(m_app->findChild<QLineEdit *>(QStringLiteral("passwordField")), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->screen() == OrvexBiApp::Screen::Dashboard, 30000);

    const QDate today = pinnedToday();
    // Both sides are evaluated again on each poll, so the database is reopened and queried every
    // time.
    QTRY_COMPARE_WITH_TIMEOUT(
        shownSales(), formatBrazilianCurrency(salesInDatabase(today, today)), 30000);
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-overview-today-1280"));
    // The demo chain sells a few products below cost and a few without stock:
    // "Atenção hoje" at the top says so.
    const auto attention = [this] {
        // Reads the kinds from the line widgets present at the moment of the call, not from a
        // stored list.
        QList<AttentionLine::Kind> kinds;
        for (const OverviewAttentionLine *line : m_app->findChildren<OverviewAttentionLine *>())
            kinds.append(line->line().kind);
        return kinds;
    };
    QVERIFY(attention().contains(AttentionLine::Kind::belowCost));
    QVERIFY(attention().contains(AttentionLine::Kind::stockMissing));

    // "7D": the last seven calendar days.
    auto *sevenDays = m_app->findChild<QAbstractButton *>(QStringLiteral("quickRange7"));
    QVERIFY(sevenDays);
    QTest::mouseClick(sevenDays, Qt::LeftButton);
    // Both ends count, so going back 6 days covers seven: if today is the 10th, the range is the
    // 4th to the 10th.
    QTRY_COMPARE_WITH_TIMEOUT(
        shownSales(), formatBrazilianCurrency(salesInDatabase(today.addDays(-6), today)), 30000);

    // One store: deselect every chip but the first.
    auto *shell = m_app->findChild<DashboardShell *>();
    const QList<DashboardStore> stores = shell->effectiveStores();
    QVERIFY(stores.size() > 1);
    test::DashboardDriver user(*shell);
    for (const DashboardStore &store : stores.mid(1)) {
        // Toggling a store that is not selected would select it. With A, B and C selected, B and C
        // are toggled and A remains.
        if (!shell->selectedStoreIds().contains(store.id))
            continue;
        QVERIFY(user.toggleStore(store.id));
        // Each toggle has to finish loading before the next one is made.
        QTRY_COMPARE_WITH_TIMEOUT(
            shell->contentState(), DashboardShell::ContentState::Loaded, 30000);
    }
    QCOMPARE(shell->selectedStoreIds(), QStringList{stores.first().id});
    // The seven-day range is still in force, so the database sum uses the same days and adds the
    // store's digits.
    QTRY_COMPARE_WITH_TIMEOUT(shownSales(),
                              formatBrazilianCurrency(salesInDatabase(
                                  today.addDays(-6), today, digitsOf(stores.first().document))),
                              30000);
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-overview-one-store-1280"));

    // A tour of every page, wide and narrow.
    for (const int width : {1280, 480}) {
        // The wide window is 1280 by 720 and the narrow one 480 by 860.
        m_app->resize(width, width == 1280 ? 720 : 860);
        for (const DashboardPage &page : dashboardPages()) {
            QVERIFY(user.openPage(page.id));
            QTRY_VERIFY(user.shows(page.id));
            // The name carries the page's numeric id and the width, so the two rounds do not
            // overwrite each other's pictures.
            test::saveScreenshot(m_app.get(),
                                 QStringLiteral("e2e-page%1-%2").arg(int(page.id)).arg(width));
        }
    }
    QVERIFY(user.openPage(DashboardPageId::overview));
}

QTEST_MAIN(TestDashboardEndToEnd)
#include "tst_dashboard_end_to_end.moc"
