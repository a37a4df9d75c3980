/*
 * Tests the daily reminder that compares each store's sales so far today with what its monthly
 * goal asks for by that hour. A scripted HTTP server plays the dashboard API, a manual clock sets
 * the day and hour, and a recording notifier collects what would have been shown on the desktop.
 * The tests start a real shell on these, move the clock, and let a short heartbeat make the watch
 * look at the time again. They then count requests against a number taken beforehand, since the
 * shell's own loads reach the same server. Settings and store matching are tested without a shell.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/desktop/dashboard_tray.h"
#include "features/dashboard/presentation/desktop/goal_reminder_watch.h"
#include "support/dashboard_driver.h"
#include "support/fixtures.h"
#include "support/scripted_http_server.h"
#include "support/sessions.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

const QString kResumo = QStringLiteral("/api/orvex/dashboard/resumo");

struct RecordingNotifier final : DesktopNotifier
{
    QList<std::pair<QString, QString>> messages;
    void notify(const QString &title, const QString &text) override
    {
        messages.append({title, text});
    }
};

// Today's summary of the three stores of threeStoreSession(): each with
// R$ 60.000 sold this month against a goal of R$ 100.000, 20 days left
// (R$ 2.000 a day), and today's sales so far as given; entries named as the
// API names them, by CNPJ.
QByteArray todaySummary(const QDate &day, double centro, double bairro, double praia)
{
    const QString date = day.toString(Qt::ISODate);
    QStringList series;
    QStringList monthly;
    const QList<std::pair<QString, double>> stores{{QStringLiteral("11111111000111"), centro},
                                                   {QStringLiteral("22222222000122"), bairro},
                                                   {QStringLiteral("33333333000133"), praia}};
    // Incremented before use, so the answer names its stores Filial 101 to Filial 103. A result
    // with the directory's names was therefore matched and renamed, not taken as it came.
    int id = 100;
    for (const auto &[cnpj, today] : stores) {
        ++id;
        series.append(
            QStringLiteral(R"({"storeId":%1,"storeName":"Filial %1","storeDocument":"%2",)"
                           R"("points":[{"date":"%3","total":%4}]})")
                .arg(id)
                .arg(cnpj, date)
                .arg(today));
        monthly.append(
            QStringLiteral(R"({"storeId":%1,"storeName":"Filial %1","storeDocument":"%2",)"
                           R"("total":60000,"goal":100000})")
                .arg(id)
                .arg(cnpj));
    }
    // The group's month is the sum of the stores' months: 3 x 60000 = 180000 sold of 3 x 100000 =
    // 300000.
    return QStringLiteral(R"({"metrics":{"sales":1500},)"
                          R"("resumo":{"monthSales":{"salesTotal":180000,"remainingDays":20,)"
                          R"("goal":300000}},"vendas":{"comparative":{"storeSeries":[%1],)"
                          R"("monthlyStoreSales":[%2]}}})")
        .arg(series.join(QLatin1Char(',')), monthly.join(QLatin1Char(',')))
        .toUtf8();
}

// Answers a summary of one day with `summary`, and one of several days with
// the week of 3 to 9 March 2025: its Monday sold 80 % of an average day, its
// Tuesday an average day; 40 % of a day's sales come in by 14:00, the rest
// by 22:00.
struct Backend
{
    ScriptedHttpServer server;
    QByteArray summary;
    bool failing = false;

    Backend()
    {
        server.listen();
        // The handler keeps a pointer to this Backend, so the object has to stay where it was
        // constructed. It reads the fields at every request, which lets a test change the sales or
        // the failure between two checks.
        server.setHandler([this](const RecordedRequest &request) {
            if (request.path() != kResumo)
                return ScriptedResponse::json(404, "{}");
            if (failing)
                return ScriptedResponse::json(500, R"({"message":"fora do ar"})");
            if (request.queryValue(QStringLiteral("startDate")) ==
                request.queryValue(QStringLiteral("endDate")))
                return ScriptedResponse::json(200, summary);
            // The days add up to 70000, an average of 10000, so Monday's 8000 is the 80 %; of the
            // slots, 28000 of 70000 is the 40 % sold by 14:00. The same week answers any range of
            // several days, also the one asked for on 11 March.
            return ScriptedResponse::json(
                200,
                R"({"metrics":{"sales":70000},"vendas":{"slots":[)"
                R"({"startLabel":"07:00","endLabel":"14:00","total":28000},)"
                R"({"startLabel":"14:00","endLabel":"22:00","total":42000}],)"
                R"("comparative":{"dailySales":[{"date":"2025-03-03","total":8000},)"
                R"({"date":"2025-03-04","total":10000},{"date":"2025-03-05","total":10000},)"
                R"({"date":"2025-03-06","total":10000},{"date":"2025-03-07","total":10000},)"
                R"({"date":"2025-03-08","total":12000},{"date":"2025-03-09","total":10000}]}}})");
        });
    }

    QList<RecordedRequest> summaries() const { return server.requestsTo(kResumo); }
};

// A shown shell on Monday 10 March 2025 whose first load has completed, its
// reminder's choices in a file of its own and its notifications recorded.
struct ReminderShell
{
    static inline const QDate kDay{2025, 3, 10};
    // Members are constructed in this order: the server has to listen before the shell is given
    // its address, and the clock has to exist before the shell takes it. They are destroyed in
    // reverse, so the shell goes before the clock and the server it uses.
    Backend backend;
    ManualClock clock{QDateTime(kDay, QTime(9, 0))};
    DashboardShell shell{
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, clock};
    QTemporaryDir dir;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();

    // False when the window is not exposed or the first load does not complete in time, so callers
    // wrap it in QVERIFY. The settings file, notifier and heartbeat are in place before the event
    // loop first runs.
    bool start()
    {
        backend.summary = todaySummary(kDay, 600, 1200, 300);
        shell.desktop()->setSettingsFile(dir.filePath(QStringLiteral("orvex.ini")));
        shell.desktop()->tray()->setNotifier(notifier);
        // Far shorter than the 120 ms of someHeartbeats(), which thus leaves room for about six
        // beats.
        watch()->setHeartbeat(std::chrono::milliseconds(20));
        shell.resize(1280, 720);
        shell.show();
        return QTest::qWaitForWindowExposed(&shell) && QTest::qWaitFor([this] {
                   return shell.contentState() == DashboardShell::ContentState::Loaded;
               });
    }

    GoalReminderWatch *watch() const { return shell.desktop()->goalReminder(); }

    void turnOn(QTime time = defaultGoalReminderTime()) { watch()->setSettings({true, time}); }

    // Lets the heartbeat run a few times.
    static void someHeartbeats() { QTest::qWait(120); }
};

} // namespace

class TestGoalReminderWatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::installFonts(); }
    void settingsAreKept_data();
    void settingsAreKept();
    void storesAreMatchedAsTheSalesChartsMatchThem();
    void remindsOnceADayWhenBehind();
    void onPaceItAsksOnceAndTellsNothing();
    void offItAsksNothing();
    void failedRequestIsTriedAgainLater();
};

void TestGoalReminderWatch::settingsAreKept_data()
{
    QTest::addColumn<QVariant>("enabled");
    QTest::addColumn<QVariant>("time");
    QTest::addColumn<bool>("loadedEnabled");
    QTest::addColumn<QTime>("loadedTime");
    QTest::newRow("nothing kept: off at 14:00")
        << QVariant() << QVariant() << false << QTime(14, 0);
    QTest::newRow("on at 09:00") << QVariant(true) << QVariant(QStringLiteral("09:00")) << true
                                 << QTime(9, 0);
    QTest::newRow("the last hour offered")
        << QVariant(true) << QVariant(QStringLiteral("21:00")) << true << QTime(21, 0);
    // In this row and the next ones a time that is not a whole hour, lies outside the hours
    // offered or is no time at all falls back to 14:00, while the on or off choice is kept. 21:00
    // is still accepted, 22:00 is not.
    QTest::newRow("not a whole hour")
        << QVariant(true) << QVariant(QStringLiteral("14:30")) << true << QTime(14, 0);
    QTest::newRow("before opening")
        << QVariant(true) << QVariant(QStringLiteral("06:00")) << true << QTime(14, 0);
    QTest::newRow("at closing") << QVariant(false) << QVariant(QStringLiteral("22:00")) << false
                                << QTime(14, 0);
    QTest::newRow("not a time") << QVariant(true) << QVariant(QStringLiteral("tarde")) << true
                                << QTime(14, 0);
}

void TestGoalReminderWatch::settingsAreKept()
{
    QFETCH(QVariant, enabled);
    QFETCH(QVariant, time);
    QFETCH(bool, loadedEnabled);
    QFETCH(QTime, loadedTime);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvex.ini"));
    {
        // An invalid QVariant leaves its key unwritten, which is not the same as writing a bad
        // value. The block ends the writer before the settings are opened again for loading.
        QSettings settings(path, QSettings::IniFormat);
        if (enabled.isValid())
            settings.setValue(QStringLiteral("avisoMeta/ativo"), enabled);
        if (time.isValid())
            settings.setValue(QStringLiteral("avisoMeta/horario"), time);
    }
    QSettings settings(path, QSettings::IniFormat);
    const GoalReminderSettings loaded = GoalReminderSettings::load(settings);
    QCOMPARE(loaded.enabled, loadedEnabled);
    QCOMPARE(loaded.time, loadedTime);

    // What is saved reads back the same, and is only the choice itself.
    const GoalReminderSettings chosen{!loadedEnabled, QTime(18, 0)};
    // Both values differ from the loaded ones: the switch is flipped and 18:00 appears in no data
    // row, so leftovers cannot pass for saved values. No sync() is needed before reading, as
    // QSettings objects of one process see each other's changes to the same file.
    chosen.save(settings);
    QSettings again(path, QSettings::IniFormat);
    QCOMPARE(GoalReminderSettings::load(again), chosen);
    QCOMPARE(again.value(QStringLiteral("avisoMeta/horario")).toString(), QStringLiteral("18:00"));
    QCOMPARE(again.childGroups(), QStringList{QStringLiteral("avisoMeta")});
    QCOMPARE(again.allKeys().size(), 2);
}

void TestGoalReminderWatch::storesAreMatchedAsTheSalesChartsMatchThem()
{
    const QDate day(2025, 3, 10);
    const QByteArray payload = todaySummary(day, 800, 1200, 300);
    const DashboardData data = DashboardData::fromJson(parseObject(payload));

    // The group's stores by their CNPJ, named as the directory names them; a store
    // the answer does not list is left out.
    QList<DashboardStore> stores;
    for (const StoreAccess &access : threeStoreSession(QString()).stores)
        stores.append(DashboardStore::fromAccess(access));
    StoreAccess other{QStringLiteral("4"),
                      QStringLiteral("Serra"),
                      QStringLiteral("004"),
                      QStringLiteral("44.444.444/0001-44")};
    stores.append(DashboardStore::fromAccess(other));
    QList<GoalReminderStore> expected;
    const QList<double> today{800, 1200, 300};
    for (int i = 0; i < 3; ++i)
        expected.append({stores.at(i).name(), today.at(i), 60000, 100000});
    QCOMPARE(goalReminderStores(data, day, stores), expected);

    // Without the directory, the answer's own names; another day has no sales yet.
    const QList<GoalReminderStore> asTheyCome = goalReminderStores(data, day.addDays(1), {});
    QCOMPARE(asTheyCome.size(), 3);
    QCOMPARE(asTheyCome.first(),
             (GoalReminderStore{QStringLiteral("Filial 101"), 0, 60000, 100000}));
    // Stores alone give no entries: without figures in the answer the result is empty, although
    // the directory lists four.
    QVERIFY(goalReminderStores(DashboardData::empty(), day, stores).isEmpty());
}

void TestGoalReminderWatch::remindsOnceADayWhenBehind()
{
    ReminderShell shown;
    QVERIFY(shown.start());
    // The dashboard shows two stores over the last week: the reminder asks
    // about today and all the group's stores all the same.
    DashboardDriver user(shown.shell);
    QVERIFY(user.toggleStore(QStringLiteral("2")));
    QTRY_COMPARE(shown.shell.contentState(), DashboardShell::ContentState::Loaded);
    QVERIFY(user.chooseQuickRange(7));
    QTRY_COMPARE(shown.shell.contentState(), DashboardShell::ContentState::Loaded);
    shown.turnOn();
    ReminderShell::someHeartbeats();
    // Taken after the dashboard's own loads, with the watch on but its time not reached at 09:00.
    // Later requests are judged from this index on.
    const qsizetype loads = shown.backend.summaries().size();
    QVERIFY(shown.notifier->messages.isEmpty());

    shown.clock.set(QDateTime(ReminderShell::kDay, QTime(14, 0)));
    QTRY_COMPARE(shown.notifier->messages.size(), 1);
    // Today's figures, then the last week's days and hours, of all the stores.
    QStringList asked;
    // Each entry ends in the storeIds value. It is empty in both expected entries, hence their
    // trailing blank: the watch names no stores even though the dashboard has a selection.
    for (const RecordedRequest &request : shown.backend.summaries().mid(loads))
        asked.append(request.queryValue(QStringLiteral("startDate")) + QLatin1Char(' ') +
                     request.queryValue(QStringLiteral("endDate")) + QLatin1Char(' ') +
                     request.queryValue(QStringLiteral("storeIds")));
    QCOMPARE(asked,
             (QStringList{QStringLiteral("2025-03-10 2025-03-10 "),
                          QStringLiteral("2025-03-03 2025-03-09 ")}));
    QCOMPARE(shown.notifier->messages.first().first,
             QStringLiteral("Vendas de hoje abaixo da meta"));
    // A Monday sells 80 % of an average day, 40 % of it by 14:00: R$ 640 of
    // the R$ 2.000 a day is due. Praia and Centro are behind, Bairro is ahead.
    QCOMPARE(shown.notifier->messages.first().second,
             QStringLiteral("Até 14:00, 2 de 3 lojas estão abaixo do ritmo que a meta do mês "
                            "pede: Praia (46% do esperado), Centro (93%)."));

    // One check takes two requests, so a count still at loads + 2 shows that 16:00 started no
    // second check.
    shown.clock.set(QDateTime(ReminderShell::kDay, QTime(16, 0)));
    ReminderShell::someHeartbeats();
    QCOMPARE(shown.backend.summaries().size(), loads + 2);
    QCOMPARE(shown.notifier->messages.size(), 1);

    // The next day has its own reminder. A Tuesday sells an average day's:
    // at 14:05, R$ 812,50 is due.
    shown.backend.summary = todaySummary(ReminderShell::kDay.addDays(1), 100, 100, 2000);
    // Due by 14:05 are the 40 % of 14:00 plus 5 of the 480 minutes until 22:00 of the other 60 %:
    // 0.4 + 0.6 x 5 / 480 = 0.40625 of 2000, or 812.50. The 100 sold are 12.3 % of that.
    shown.clock.set(QDateTime(ReminderShell::kDay.addDays(1), QTime(14, 5)));
    QTRY_COMPARE(shown.notifier->messages.size(), 2);
    // Centro and Bairro tie here, and Bairro is expected first although the summary lists Centro
    // before it.
    QCOMPARE(shown.notifier->messages.last().second,
             QStringLiteral("Até 14:05, 2 de 3 lojas estão abaixo do ritmo que a meta do mês "
                            "pede: Bairro (12% do esperado), Centro (12%)."));
}

void TestGoalReminderWatch::onPaceItAsksOnceAndTellsNothing()
{
    ReminderShell shown;
    QVERIFY(shown.start());
    // A Monday at 15:00: R$ 760,00 due.
    shown.backend.summary = todaySummary(ReminderShell::kDay, 1100, 1200, 2000);
    // Monday's 1600 x (0.4 + 0.6 x 60 / 480) = 1600 x 0.475 = 760, and the lowest store has sold
    // 1100.
    shown.clock.set(QDateTime(ReminderShell::kDay, QTime(15, 0)));
    const qsizetype loads = shown.backend.summaries().size();
    shown.turnOn();
    // No message will come to wait for, so the recorded day tells that the check has ended.
    QTRY_COMPARE(shown.watch()->lastChecked(), ReminderShell::kDay);
    ReminderShell::someHeartbeats();
    QCOMPARE(shown.backend.summaries().size(), loads + 2);
    QVERIFY(shown.notifier->messages.isEmpty());
}

void TestGoalReminderWatch::offItAsksNothing()
{
    ReminderShell shown;
    QVERIFY(shown.start());
    shown.clock.set(QDateTime(ReminderShell::kDay, QTime(15, 0)));
    const qsizetype loads = shown.backend.summaries().size();
    shown.turnOn();
    QTRY_COMPARE(shown.notifier->messages.size(), 1);
    shown.watch()->setSettings({false, defaultGoalReminderTime()});
    shown.clock.set(QDateTime(ReminderShell::kDay.addDays(1), QTime(15, 0)));
    ReminderShell::someHeartbeats();
    // Called directly as well, to show that check() itself heeds the switch and not only the
    // heartbeat.
    shown.watch()->check();
    QCOMPARE(shown.backend.summaries().size(), loads + 2);
    QCOMPARE(shown.notifier->messages.size(), 1);
}

void TestGoalReminderWatch::failedRequestIsTriedAgainLater()
{
    ReminderShell shown;
    QVERIFY(shown.start());
    shown.backend.failing = true;
    shown.clock.set(QDateTime(ReminderShell::kDay, QTime(14, 0)));
    const qsizetype loads = shown.backend.summaries().size();
    shown.turnOn();
    QTRY_COMPARE(shown.backend.summaries().size(), loads + 1); // today's failed
    // The server may have counted the request before the watch has its answer, so the count alone
    // does not show that the failure was handled.
    QTRY_VERIFY(!shown.watch()->isChecking());
    // Nine minutes after the failure the watch still holds off; at 14:10, ten minutes after it,
    // the request is made again.
    shown.clock.set(QDateTime(ReminderShell::kDay, QTime(14, 9)));
    ReminderShell::someHeartbeats();
    QCOMPARE(shown.backend.summaries().size(), loads + 1);
    QVERIFY(shown.notifier->messages.isEmpty());
    // A failed check does not use up the day: it is not recorded as checked, which leaves room for
    // the retry.
    QVERIFY(!shown.watch()->lastChecked().isValid());

    shown.backend.failing = false;
    shown.clock.set(QDateTime(ReminderShell::kDay, QTime(14, 10)));
    QTRY_COMPARE(shown.notifier->messages.size(), 1);
    // The failed request plus the two of the complete check. By 14:10 1600 x (0.4 + 0.6 x 10 /
    // 480) = 660 is due, which Centro with 600 and Praia with 300 miss.
    QCOMPARE(shown.backend.summaries().size(), loads + 3);
    QVERIFY(
        shown.notifier->messages.first().second.startsWith(QStringLiteral("Até 14:10, 2 de 3")));
}

QTEST_MAIN(TestGoalReminderWatch)
#include "tst_goal_reminder_watch.moc"
