/*
 * Drives the goal reminder dialog the way a user does: a click on the header's menu button, a
 * click on the entry, then the switch, the hour and the Save or Cancel button. ShownShell supplies
 * a loaded dashboard whose settings go to a temporary file, and its helpers give null when a step
 * fails, so a test needs one check for each. The tests then compare the dialog's outcome in three
 * places: the settings of the running reminder, the settings file and the notice at the foot of
 * the window.
 */
#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "core/ui/switch_button.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/desktop/goal_reminder_dialog.h"
#include "features/dashboard/presentation/desktop/goal_reminder_watch.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"
#include "support/sessions.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvex;
using namespace orvex::test;

namespace {

// A shown shell, its first load done, with its choices kept in a file of its own.
struct ShownShell
{
    // The server, clock and directory are declared before the shell, so they are destroyed after
    // it and remain valid for as long as it exists.
    ScriptedHttpServer server;
    ManualClock clock{QDateTime(QDate(2025, 3, 10), QTime(9, 0))};
    // Removed with its contents at the end of each test, so no choice carries over from one test
    // to the next.
    QTemporaryDir dir;
    std::unique_ptr<DashboardShell> shell;

    // True only once the window is exposed and the first load has finished; either wait can time
    // out and give false. The server listens first, because the session needs its address.
    bool start(QSize size = QSize(1280, 720))
    {
        server.listen();
        server.setHandler([](const RecordedRequest &request) {
            // Only the summary succeeds. Every other path gets a 404, and the shell still has to
            // reach Loaded.
            return ScriptedResponse::json(request.path().endsWith(QLatin1String("/resumo")) ? 200
                                                                                            : 404,
                                          R"({"metrics":{"sales":1500}})");
        });
        shell = std::make_unique<DashboardShell>(
            dashboardServiceFor(threeStoreSession(server.baseUrl())), [] {}, clock);
        // Set before the window is shown, so that the choices made in a test go to the temporary
        // file.
        shell->desktop()->setSettingsFile(settingsPath());
        shell->resize(size);
        shell->show();
        return QTest::qWaitForWindowExposed(shell.get()) && QTest::qWaitFor([this] {
                   return shell->contentState() == DashboardShell::ContentState::Loaded;
               });
    }

    QString settingsPath() const { return dir.filePath(QStringLiteral("orvex.ini")); }

    // The header's menu, opened with a click on its button.
    QMenu *openHeaderMenu() const
    {
        auto *button =
            shell->header()->findChild<QToolButton *>(QStringLiteral("headerMenuButton"));
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        auto *menu = shell->header()->findChild<QMenu *>(QStringLiteral("headerMenu"));
        // The menu has to be on screen before the entries can be clicked by their position.
        return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }

    GoalReminderDialog *openDialogFromTheMenu() const
    {
        QMenu *menu = openHeaderMenu();
        if (!menu)
            return nullptr;
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("goal-reminder"));
        if (!entry || entry->text() != QStringLiteral("Avisar quando o dia estiver abaixo da meta"))
            return nullptr;
        // Clicks the middle of the entry's rectangle in the menu, so the choice arrives through
        // the menu's own mouse handling and not through a direct trigger().
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        GoalReminderDialog *dialog = shell->findChild<GoalReminderDialog *>();
        // A closed dialog can remain a child of the shell until it is deleted, so one that has
        // finished does not count as open.
        return dialog && !dialog->isFinished() && dialog->isVisible() ? dialog : nullptr;
    }
};

} // namespace

class TestGoalReminderDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppTheme::installFonts();
        AppTheme::light().applyTo(*qApp);
    }
    void chosenFromTheMenuAndKept();
    void cancelKeepsTheChoice();
    void screenshots();
};

void TestGoalReminderDialog::chosenFromTheMenuAndKept()
{
    ShownShell shown;
    QVERIFY(shown.start());
    // The dialog may be deleted once it closes. The QPointer then turns null, which is why the
    // waits below accept either a null pointer or a finished dialog.
    QPointer<GoalReminderDialog> dialog = shown.openDialogFromTheMenu();
    QVERIFY(dialog);
    // Off until the user turns it on, at 14:00; the hour waits for the switch.
    QVERIFY(!dialog->enabledSwitch()->isChecked());
    QCOMPARE(dialog->enabledSwitch()->accessibleName(),
             QStringLiteral("Avisar quando o dia estiver abaixo da meta"));
    QCOMPARE(dialog->timeCombo()->currentText(), QStringLiteral("14:00"));
    QVERIFY(!dialog->timeCombo()->isEnabled());
    QCOMPARE(dialog->timeCombo()->itemText(0), QStringLiteral("08:00"));
    QCOMPARE(dialog->timeCombo()->itemText(dialog->timeCombo()->count() - 1),
             QStringLiteral("21:00"));

    QTest::mouseClick(dialog->enabledSwitch(), Qt::LeftButton);
    QVERIFY(dialog->enabledSwitch()->isChecked());
    QVERIFY(dialog->timeCombo()->isEnabled());
    dialog->timeCombo()->setFocus(Qt::TabFocusReason);
    // Each key press moves one entry down the list: from 14:00 to 15:00, then to 16:00.
    QTest::keyClick(dialog->timeCombo(), Qt::Key_Down);
    QTest::keyClick(dialog->timeCombo(), Qt::Key_Down);
    QCOMPARE(dialog->timeCombo()->currentText(), QStringLiteral("16:00"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("goalReminderSave")),
                      Qt::LeftButton);
    QTRY_VERIFY(!dialog || dialog->isFinished());

    const GoalReminderSettings chosen{true, QTime(16, 0)};
    // Checked twice: here in the reminder that is running, and below in what a fresh read of the
    // file gives.
    QCOMPARE(shown.shell->desktop()->goalReminder()->settings(), chosen);
    QSettings stored(shown.settingsPath(), QSettings::IniFormat);
    QCOMPARE(GoalReminderSettings::load(stored), chosen);
    QVERIFY(FootNotice::of(shown.shell.get()));
    QCOMPARE(FootNotice::of(shown.shell.get())->text(),
             QStringLiteral("Aviso ligado: todos os dias às 16:00."));

    // The next dashboard (a new sign-in) starts with the choice.
    DashboardShell next(
        dashboardServiceFor(threeStoreSession(shown.server.baseUrl())), [] {}, shown.clock);
    // This second shell is neither shown nor loaded; naming the file is enough for its reminder to
    // take over the stored choice.
    next.desktop()->setSettingsFile(shown.settingsPath());
    QCOMPARE(next.desktop()->goalReminder()->settings(), chosen);

    // Turned off again from the same dialog.
    dialog = shown.openDialogFromTheMenu();
    QVERIFY(dialog);
    QVERIFY(dialog->enabledSwitch()->isChecked());
    QCOMPARE(dialog->timeCombo()->currentText(), QStringLiteral("16:00"));
    QTest::mouseClick(dialog->enabledSwitch(), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("goalReminderSave")),
                      Qt::LeftButton);
    QTRY_VERIFY(!dialog || dialog->isFinished());
    // Turning the reminder off keeps the chosen hour, so the settings are off with 16:00 and not
    // back at 14:00.
    QCOMPARE(shown.shell->desktop()->goalReminder()->settings(),
             (GoalReminderSettings{false, QTime(16, 0)}));
    QCOMPARE(FootNotice::of(shown.shell.get())->text(), QStringLiteral("Aviso desligado."));
}

void TestGoalReminderDialog::cancelKeepsTheChoice()
{
    ShownShell shown;
    QVERIFY(shown.start());
    // Two ways to cancel: the Escape key in the first round, and 0 for a click on the Cancel
    // button in the second. Both use the same shell, so the second round also starts from settings
    // that the first must have left alone.
    for (const int key : {int(Qt::Key_Escape), 0}) {
        QPointer<GoalReminderDialog> dialog = shown.openDialogFromTheMenu();
        QVERIFY(dialog);
        // Without this change there would be nothing for the cancel to discard.
        QTest::mouseClick(dialog->enabledSwitch(), Qt::LeftButton);
        if (key)
            QTest::keyClick(dialog->enabledSwitch(), Qt::Key(key));
        else
            QTest::mouseClick(
                dialog->findChild<QPushButton *>(QStringLiteral("goalReminderCancel")),
                Qt::LeftButton);
        QTRY_VERIFY(!dialog || dialog->isFinished());
        QCOMPARE(shown.shell->desktop()->goalReminder()->settings(), GoalReminderSettings{});
        // The key must be absent altogether: cancelling writes nothing, not even the default
        // values.
        QVERIFY(!QSettings(shown.settingsPath(), QSettings::IniFormat)
                     .contains(QStringLiteral("avisoMeta/ativo")));
    }
}

void TestGoalReminderDialog::screenshots()
{
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("ORVEX_SCREENSHOT_DIR is not set");
    for (const int width : {1280, 480}) {
        // A new shell and settings file for each width, so the reminder starts switched off both
        // times.
        ShownShell shown;
        QVERIFY(shown.start(QSize(width, width == 480 ? 860 : 720)));
        QMenu *menu = shown.openHeaderMenu();
        QVERIFY(menu);
        saveScreenshot(menu, QStringLiteral("header-menu-%1").arg(width));
        // Closed again because openDialogFromTheMenu opens the menu with a click of its own.
        menu->hide();
        GoalReminderDialog *dialog = shown.openDialogFromTheMenu();
        QVERIFY(dialog);
        // Switched on so that the picture shows the hour field enabled.
        QTest::mouseClick(dialog->enabledSwitch(), Qt::LeftButton);
        saveScreenshot(shown.shell.get(), QStringLiteral("goal-reminder-dialog-%1").arg(width));
    }
}

QTEST_MAIN(TestGoalReminderDialog)
#include "tst_goal_reminder_dialog.moc"
