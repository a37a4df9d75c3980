#include "app/orvex_bi_app.h"
#include "core/theme/app_theme.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/goal_reminder.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/desktop/dashboard_tray.h"
#include "features/dashboard/presentation/desktop/goal_reminder_watch.h"
#include "standin_process.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <QTest>

using namespace orvex;

namespace {

// Keeps messages in memory instead of showing them. The test shares ownership with the tray and so
// can read them afterwards.
struct RecordingNotifier final : DesktopNotifier
{
    QList<std::pair<QString, QString>> messages;
    void notify(const QString &title, const QString &text) override
    {
        messages.append({title, text});
    }
};

// Makes the CNPJ a plain key: "12.345/0001" becomes "123450001".
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// Each store's sales today and in the month so far and its goal for the
// month, in reais, by CNPJ digits, as the stand-in's database keeps them.
QHash<QString, GoalReminderStore> storeFigures(const QString &path, const QDate &today)
{
    QHash<QString, GoalReminderStore> figures;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return figures;
    // Separate subqueries keep a row for a store without sales or goal, with 0 in place of the
    // missing figure. Joining both tables directly would repeat sales rows or drop such stores.
    const char *sql =
        "SELECT s.cnpj,"
        " (SELECT COALESCE(SUM(total_cents), 0) FROM sales_hour h WHERE h.store_id = s.id"
        "  AND h.day = ?1),"
        " (SELECT COALESCE(SUM(total_cents), 0) FROM sales_hour h WHERE h.store_id = s.id"
        "  AND h.day BETWEEN ?2 AND ?1),"
        " (SELECT COALESCE(MAX(goal_cents), 0) FROM goal_month g WHERE g.store_id = s.id"
        "  AND g.month = ?3)"
        " FROM store s";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const QDate epoch(1970, 1, 1);
        sqlite3_bind_int64(statement, 1, epoch.daysTo(today));
        // The month so far runs from its first day up to and including today: on 17 May, from 1
        // May to 17 May.
        sqlite3_bind_int64(statement, 2, epoch.daysTo(QDate(today.year(), today.month(), 1)));
        // Months are stored as year times 100 plus month, so May 2024 is 202405.
        sqlite3_bind_int64(statement, 3, today.year() * 100 + today.month());
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const QString cnpj = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            // The name is left empty and filled in by the test from the shell's store. Should two
            // rows share the same digits, the later one replaces the earlier.
            figures.insert(digitsOf(cnpj),
                           {QString(),
                            double(sqlite3_column_int64(statement, 1)) / 100.0,
                            double(sqlite3_column_int64(statement, 2)) / 100.0,
                            double(sqlite3_column_int64(statement, 3)) / 100.0});
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return figures;
}

// The group's sales of the seven days before `today`, by hour and by day, as
// the stand-in's database keeps them.
std::pair<QList<HourlySaleSlot>, QList<DailySalePoint>> lastWeek(const QString &path,
                                                                 const QDate &today)
{
    std::pair<QList<HourlySaleSlot>, QList<DailySalePoint>> sales;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return sales;
    const QDate epoch(1970, 1, 1);
    // Runs one query over the week and hands each row to the callback. The statement is valid only
    // during that call, so callbacks must copy what they need.
    const auto rows = [&](const char *sql, const std::function<void(sqlite3_stmt *)> &row) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            // Today is left out because it is not over yet: if today is the 15th, the days are the
            // 8th to the 14th.
            sqlite3_bind_int64(statement, 1, epoch.daysTo(today.addDays(-7)));
            sqlite3_bind_int64(statement, 2, epoch.daysTo(today.addDays(-1)));
            while (sqlite3_step(statement) == SQLITE_ROW)
                row(statement);
        }
        sqlite3_finalize(statement);
    };
    const char *where = " FROM sales_hour WHERE day BETWEEN ?1 AND ?2 AND store_id IN"
                        " (SELECT id FROM store WHERE group_id = 101)";
    // The joined string is a temporary that lives until the whole call ends, so the pointer stays
    // valid while the query runs.
    rows((std::string("SELECT hour, SUM(total_cents)") + where + " GROUP BY hour").c_str(),
         [&](sqlite3_stmt *statement) {
             const int hour = sqlite3_column_int(statement, 0);
             HourlySaleSlot slot;
             slot.startLabel = QTime(hour, 0).toString(QStringLiteral("HH:mm"));
             // The hour after 23 wraps to 00:00; without the remainder, QTime(24, 0) would be
             // invalid and give an empty label.
             slot.endLabel = QTime((hour + 1) % 24, 0).toString(QStringLiteral("HH:mm"));
             slot.total = double(sqlite3_column_int64(statement, 1)) / 100.0;
             sales.first.append(slot);
         });
    rows((std::string("SELECT day, SUM(total_cents)") + where + " GROUP BY day").c_str(),
         [&](sqlite3_stmt *statement) {
             // Turns the day number back into a date at midnight. A day without sales has no row
             // and so no point in the list.
             sales.second.append(
                 {QDateTime(epoch.addDays(sqlite3_column_int64(statement, 0)), QTime(0, 0)),
                  double(sqlite3_column_int64(statement, 1)) / 100.0});
         });
    sqlite3_close(db);
    return sales;
}

} // namespace

// Signs in against the stand-in, turns the goal reminder on for the hour the
// tests run at and checks that what it tells (or that it tells nothing) is
// what the rule gives for the stand-in's own figures.
class TestGoalReminderEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void remindsWithTheStandinsFigures();

private:
    StandinProcess m_standin;
};

void TestGoalReminderEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    QVERIFY2(m_standin.start(
                 {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}),
             qPrintable(m_standin.output()));
}

void TestGoalReminderEndToEnd::cleanupTestCase()
{
    QVERIFY(m_standin.stop());
}

void TestGoalReminderEndToEnd::remindsWithTheStandinsFigures()
{
    std::unique_ptr<OrvexBiApp> app = test::appPointedAt(m_standin, QSize(1280, 800));
    test::signInToDashboard(*app);
    // The sign-in helper can fail without ending this function, and the lookups below need a
    // dashboard.
    if (QTest::currentTestFailed())
        return;
    auto *shell = app->findChild<DashboardShell *>();
    QVERIFY(shell);
    DashboardDesktop *desktop = shell->desktop();
    QCOMPARE(desktop->tray()->toolTip(), QStringLiteral("Solvane Orvex BI - Rede Bom Preco"));

    auto notifier = std::make_shared<RecordingNotifier>();
    // Set before the reminder is turned on, so that its first message already reaches the
    // recorder.
    desktop->tray()->setNotifier(notifier);
    QTemporaryDir dir;
    // A temporary file keeps the test away from the settings of whoever runs it.
    desktop->setSettingsFile(dir.filePath(QStringLiteral("orvex.ini")));
    const QDateTime now = test::pinnedClock().now();
    // The start of the current hour is a time already reached: at 14:37 the reminder is set for
    // 14:00, so it is due at once.
    const GoalReminderSettings chosen{true, QTime(now.time().hour(), 0)};
    desktop->goalReminder()->setSettings(chosen);
    // Waits for the completed check and not for a message, since having nothing to tell is a valid
    // outcome.
    QTRY_COMPARE_WITH_TIMEOUT(desktop->goalReminder()->lastChecked(), now.date(), 30000);

    // The rule on the database's figures of the group's stores.
    const QHash<QString, GoalReminderStore> figures =
        storeFigures(m_standin.databasePath(), now.date());
    GoalReminderInput input;
    input.now = test::pinnedClock().now();
    input.time = chosen.time;
    input.monthDay = now.date();
    const auto [hours, days] = lastWeek(m_standin.databasePath(), now.date());
    // Each of the seven days needs sales, as a day without them would be missing from the grouped
    // rows.
    QCOMPARE(days.size(), 7);
    // Estimates how much of a day's sales is usually made by this time, from the hours and days of
    // the past week.
    input.dayShareByNow = usualShareByNow(hours, days, now.date(), input.now.time());
    const QList<DashboardStore> stores = shell->effectiveStores();
    QVERIFY(stores.size() > 1);
    for (const DashboardStore &store : stores) {
        // Relies on queryId having the same digits-only form as the keys of the hash.
        QVERIFY2(figures.contains(store.queryId()), qPrintable(store.document));
        GoalReminderStore figure = figures.value(store.queryId());
        figure.name = store.name();
        // A zero here could be a missing goal row, which would leave the rule nothing to measure
        // this store against.
        QVERIFY(figure.goal > 0);
        input.stores.append(figure);
    }
    const GoalReminderDecision expected = goalReminder(input);
    // The exact count catches a missing message, an unwanted one and a repeated one.
    QCOMPARE(notifier->messages.size(), expected.notify ? 1 : 0);
    if (expected.notify) {
        QCOMPARE(notifier->messages.first().first, expected.title);
        QCOMPARE(notifier->messages.first().second, expected.text);
    }
    // Both outcomes pass, so the log records which of them this run exercised.
    qInfo("%s", qPrintable(expected.notify ? expected.text : QStringLiteral("nothing behind")));
}

QTEST_MAIN(TestGoalReminderEndToEnd)
#include "tst_goal_reminder_end_to_end.moc"
