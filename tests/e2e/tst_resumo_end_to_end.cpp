#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/foot_notice.h"
#include "core/ui/metric_tile.h"
#include "core/ui/segmented_selector.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/screens/resumo/monthly_goals_dialog.h"
#include "features/dashboard/presentation/screens/resumo/resumo_cards.h"
#include "features/dashboard/presentation/screens/resumo/resumo_formatters.h"
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"
#include "standin_process.h"
#include "support/dashboard_driver.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace orvex;

namespace {

// Days since 1970-01-01, as the stand-in keeps its days.
int dayNumber(const QDate &date)
{
    // 1970-01-01 is day 0 and 1970-02-01 is day 31; earlier dates come out negative.
    return int(QDate(1970, 1, 1).daysTo(date));
}

// One integer from the stand-in's database, with the integers bound in order.
std::optional<qint64> databaseValue(const QString &path, const char *sql, QList<qint64> binds)
{
    // Stays empty if the file cannot be opened, the SQL does not compile or no row comes back. An
    // SQL NULL would read as 0.
    std::optional<qint64> value;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return value;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        // SQLite counts parameters from 1: binds {10, 20} become ?1 = 10 and ?2 = 20.
        for (int i = 0; i < binds.size(); ++i)
            sqlite3_bind_int64(statement, i + 1, binds[i]);
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// The value of the first tile with this label below root, or an empty string if there is none.
// Callers must rule out the empty case themselves where it could hide a missing tile.
QString tileValue(QWidget *root, const QString &label)
{
    for (MetricTile *tile : root->findChildren<MetricTile *>()) {
        if (tile->label() == label)
            return tile->value();
    }
    return {};
}

} // namespace

// Signs in against the stand-in, opens "Resumo" and checks the period's sales
// against the stand-in's database, then sets a store's monthly goal in the
// dialog and sees the month's goal follow after the reload.
class TestResumoEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void summaryShowsTheDatabaseAndSavesAGoal();

private:
    void signIn();
    // Shell and screen are looked up on each use and not stored, because a reload may replace the
    // page.
    DashboardShell *shell() const { return m_app->findChild<DashboardShell *>(); }
    ResumoScreen *screen() const { return m_app->findChild<ResumoScreen *>(); }

    // Declared before the app, so the app is destroyed first.
    StandinProcess m_standin;
    std::unique_ptr<OrvexBiApp> m_app;
};

void TestResumoEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    QVERIFY2(m_standin.start(
                 {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}),
             qPrintable(m_standin.output()));
}

void TestResumoEndToEnd::cleanupTestCase()
{
    m_app.reset();
    QVERIFY(m_standin.stop());
}

void TestResumoEndToEnd::signIn()
{
    m_app = test::appPointedAt(m_standin, QSize(1280, 800));
    test::signInToDashboard(*m_app);
}

void TestResumoEndToEnd::summaryShowsTheDatabaseAndSavesAGoal()
{
    signIn();
    test::showLastThirtyDays(*m_app);
    // One check covers both helpers above: a failure inside them does not stop this function by
    // itself.
    if (QTest::currentTestFailed())
        return;
    const QDate last = shell()->endDate();
    const QDate first = shell()->startDate();
    // Both end days belong to the period, so thirty days are 29 apart: from June 1 to June 30.
    QCOMPARE(first.daysTo(last), 29);

    // "Resumo": the period's sales of the stores shown, as the database has them.
    QVERIFY(test::DashboardDriver(*shell()).openPage(DashboardPageId::resumo));
    QTRY_VERIFY(screen());
    const QList<DashboardStore> stores = shell()->effectiveStores();
    // With a single store, the sum of the other stores' goals further down would test nothing.
    QVERIFY(stores.size() > 1);
    QString ids;
    // Builds a list such as "3,5,8" for the IN clause, since SQLite cannot bind a whole list to
    // one parameter.
    for (const DashboardStore &store : stores)
        ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + store.id;
    // arg() fills in only %1; ?1 and ?2 stay in the text for SQLite to bind. The bytes are kept in
    // a variable because the pointer to them is used in the next statement.
    const QByteArray salesSql =
        QStringLiteral("SELECT COALESCE(SUM(total_cents), 0) FROM sales_hour WHERE day BETWEEN "
                       "?1 AND ?2 AND store_id IN (%1)")
            .arg(ids)
            .toUtf8();
    const std::optional<qint64> sales = databaseValue(
        m_standin.databasePath(), salesSql.constData(), {dayNumber(first), dayNumber(last)});
    QVERIFY(sales);
    // COALESCE turns "no rows" into 0, so this check keeps an empty period from matching an empty
    // tile.
    QVERIFY(*sales > 0);
    QCOMPARE(tileValue(screen(), QStringLiteral("Venda Total")),
             resumoCurrency(double(*sales) / 100.0));
    QTRY_VERIFY(screen()->isVisible());
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-resumo-1280"));

    // The checks in here return from the lambda only, so the caller has to look at
    // currentTestFailed afterwards. The section's enum value serves as the segment index, which
    // requires the selector to list its segments in enum order.
    const auto chooseSection = [this](detail::ResumoSection section) {
        auto *sections =
            screen()->findChild<SegmentedSelector *>(QStringLiteral("resumoSectionSelector"));
        QVERIFY(sections);
        QTest::mouseClick(sections->segment(int(section)), Qt::LeftButton);
        QCOMPARE(screen()->section(), section);
    };
    chooseSection(detail::ResumoSection::resultado);
    // The selector reports the new section at once, but its content may appear later, hence the
    // wait.
    QTRY_VERIFY(screen()->findChild<QWidget *>(QStringLiteral("resumoResultado")) &&
                screen()->findChild<QWidget *>(QStringLiteral("resumoResultado"))->isVisible());
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-resumo-resultado-1280"));

    // "Metas": the first store's goal set in the dialog shows after the reload.
    chooseSection(detail::ResumoSection::metas);
    if (QTest::currentTestFailed())
        return;
    const QString goalBefore = tileValue(screen(), QStringLiteral("Meta mensal"));
    QVERIFY(!goalBefore.isEmpty());
    const QString storeId = stores.first().id;
    // Adds up the month's goals of all shown stores except the one about to be edited, so the new
    // total can be predicted whatever that store had before. The month key is year * 100 + month,
    // so March 2024 is 202403. The temporary SQL text lives until the call returns, which is long
    // enough here.
    const std::optional<qint64> otherGoals = databaseValue(
        m_standin.databasePath(),
        QStringLiteral("SELECT COALESCE(SUM(goal_cents), 0) FROM goal_month WHERE month = ?1 AND "
                       "store_id IN (%1) AND store_id <> ?2")
            .arg(ids)
            .toUtf8()
            .constData(),
        {last.year() * 100 + last.month(), storeId.toLongLong()});
    QVERIFY(otherGoals);

    QTest::mouseClick(screen()->findChild<QToolButton *>(QStringLiteral("resumoEditGoals")),
                      Qt::LeftButton);
    // Read without waiting: the click must open the dialog and return, not block until the dialog
    // is closed.
    MonthlyGoalsDialog *dialog = screen()->goalsDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->fields().size(), stores.size());
    QLineEdit *field = dialog->field(storeId);
    QVERIFY(field);
    field->setFocus();
    field->selectAll();
    // Clears the selected amount, so that the digits below start from an empty field.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("123456789"));
    // The field reads the digits as cents and formats them while they are typed: 123456789 is
    // 1,234,567.89.
    QCOMPARE(field->text(), QStringLiteral("R$ 1.234.567,89"));
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-resumo-metas-dialog-1280"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The notice may not exist yet, so the pointer is tested before its visibility.
    QTRY_VERIFY_WITH_TIMEOUT(
        FootNotice::of(m_app.get()) && FootNotice::of(m_app.get())->isVisible(), 30000);
    QCOMPARE(FootNotice::of(m_app.get())->text(), QStringLiteral("Metas mensais atualizadas."));
    // The tile is read only after the reload; before that it could still show the old goal.
    test::waitForLoadedDashboard(*m_app);
    QTRY_VERIFY(screen());
    // The page came back on "Metas", with the new goal in the month's total.
    QCOMPARE(screen()->section(), detail::ResumoSection::metas);
    const QString goalAfter = tileValue(screen(), QStringLiteral("Meta mensal"));
    // With 5000000 cents in the other stores the total is 128456789 cents, or R$ 1.284.567,89.
    QCOMPARE(goalAfter, resumoCurrency(double(*otherGoals + 123456789) / 100.0));
    // Rules out that the month already had this total, in which case the check above would prove
    // nothing.
    QVERIFY(goalAfter != goalBefore);
    // Saved for the calendar month of the period's end.
    const std::optional<qint64> stored =
        databaseValue(m_standin.databasePath(),
                      "SELECT goal_cents FROM goal_month WHERE month = ?1 AND store_id = ?2",
                      {last.year() * 100 + last.month(), storeId.toLongLong()});
    // The tile shows only a total; this proves that the amount was stored for the right store and
    // month.
    QCOMPARE(stored, std::optional<qint64>(123456789));
    QTRY_VERIFY(screen()->isVisible());
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-resumo-metas-1280"));
}

// Supplies main; the moc include below is needed because the test class is defined in this source
// file.
QTEST_MAIN(TestResumoEndToEnd)
#include "tst_resumo_end_to_end.moc"
