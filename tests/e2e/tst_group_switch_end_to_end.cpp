#include "app/orvex_bi_app.h"
#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "e2e/e2e_session.h"
#include "features/auth/presentation/login_page.h"
#include "features/context/presentation/company_group_card.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/company_group_badge.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "standin_process.h"
#include "support/screenshot.h"

#include <sqlite3.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace orvex;

namespace {

const QString kDirector = QStringLiteral("diretoria@grupoaurora.example");
constexpr int kWait = 30000;

int dayNumber(const QDate &date)
{
    return int(QDate(1970, 1, 1).daysTo(date));
}

// Used on both the database's and the dashboard's numbers, so a difference in punctuation does not
// matter.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// What the stand-in's database holds for one company group.
struct GroupInDatabase
{
    QString name;
    QSet<QString> cnpjs; // digits only
    // Negative until the sum has been read, so an unread figure differs from a group that sold
    // nothing.
    double sales30Days = -1;
};

// Fills the struct with three queries. An unknown group leaves the name and the CNPJ set empty,
// and a file that cannot be opened leaves every field at its default.
GroupInDatabase groupInDatabase(const QString &databasePath, int groupId)
{
    GroupInDatabase group;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return group;
    const auto each = [db, groupId](const char *sql, const auto &row) {
        sqlite3_stmt *statement = nullptr;
        // A failed prepare leaves the statement null, so there is nothing to finalize before
        // returning.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return;
        sqlite3_bind_int(statement, 1, groupId);
        // The query's own parameters decide: one that uses ?1 to ?3 counts 3 and gets the dates,
        // while one with ?1 alone counts 1 and gets only the group.
        if (sqlite3_bind_parameter_count(statement) == 3) { // the last thirty days
            // Going back 29 days and counting today gives thirty days, the range the dashboard is
            // set to later.
            sqlite3_bind_int(statement, 2, dayNumber(pinnedToday().addDays(-29)));
            sqlite3_bind_int(statement, 3, dayNumber(pinnedToday()));
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
        sqlite3_finalize(statement);
    };
    // SQLite's text pointer is valid only until the next step, and fromUtf8 copies the bytes
    // before that.
    const auto text = [](sqlite3_stmt *statement, int column) {
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
    };
    each("SELECT name FROM company_group WHERE id = ?1",
         [&](sqlite3_stmt *statement) { group.name = text(statement, 0); });
    each("SELECT cnpj FROM store WHERE group_id = ?1",
         [&](sqlite3_stmt *statement) { group.cnpjs.insert(digitsOf(text(statement, 0))); });
    each("SELECT COALESCE(SUM(h.total_cents), 0) FROM sales_hour h JOIN store s ON s.id = "
         "h.store_id WHERE s.group_id = ?1 AND h.day BETWEEN ?2 AND ?3",
         [&](sqlite3_stmt *statement) {
             group.sales30Days = double(sqlite3_column_int64(statement, 0)) / 100.0;
         });
    sqlite3_close(db);
    return group;
}

// The window with the open menu drawn under its button, right-aligned, as it
// pops up: a menu is a window of its own, which a grab of the main window
// leaves out (and the offscreen screen is smaller than the window).
void saveWithMenu(QWidget *window, QWidget *button, QMenu *menu, const QString &name)
{
    // Without this variable nothing is drawn or checked; with it, a picture that cannot be saved
    // fails the test.
    const QString folder = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QVERIFY(test::waitUntilLaidOut(window));
    QPixmap shot = window->grab();
    {
        // The inner block ends the painter before the pixmap is written to disk.
        QPainter painter(&shot);
        // The button's bottom right corner in window coordinates. If that is (1240, 50) and the
        // menu is 200 wide, the menu is drawn from (1040, 50).
        const QPoint below = button->mapTo(window, QPoint(button->width(), button->height()));
        painter.drawPixmap(below - QPoint(menu->width(), 0), menu->grab());
    }
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(shot.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

} // namespace

// A director of three company groups signs in once, with the two-factor code,
// and moves between the groups from the header's menu.
class TestGroupSwitchEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void switchesGroupsWithoutSigningInAgain();

private:
    DashboardShell *shownShell() const
    {
        // Null while another screen is current, even if a shell still exists elsewhere in the
        // widget tree.
        return qobject_cast<DashboardShell *>(m_app->currentScreen());
    }
    QString shownSales() const;
    QMenu *openMenu(DashboardShell *shell);
    void chooseGroup(const QString &id);

    StandinProcess m_standin;
    std::unique_ptr<OrvexBiApp> m_app;
};

void TestGroupSwitchEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    QVERIFY2(m_standin.start(
                 {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}),
             qPrintable(m_standin.output()));
}

void TestGroupSwitchEndToEnd::cleanupTestCase()
{
    m_app.reset();
    QVERIFY(m_standin.stop());
}

QString TestGroupSwitchEndToEnd::shownSales() const
{
    DashboardShell *shell = shownShell();
    // The label is searched within the current shell and only after its load, so another group's
    // text is not picked up.
    if (!shell || shell->contentState() != DashboardShell::ContentState::Loaded)
        return {};
    auto *value = shell->findChild<QLabel *>(QStringLiteral("overviewSalesValue"));
    return value && value->isVisible() ? value->text() : QString();
}

QMenu *TestGroupSwitchEndToEnd::openMenu(DashboardShell *shell)
{
    auto *button = shell->header()->findChild<QToolButton *>(QStringLiteral("headerMenuButton"));
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto *menu = shell->header()->findChild<QMenu *>(QStringLiteral("headerMenu"));
    // Null means a missing button, a missing menu or one that did not appear in time, so callers
    // verify the pointer before using it.
    return menu && QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

void TestGroupSwitchEndToEnd::chooseGroup(const QString &id)
{
    // The failing macros here return from this method alone, so the caller has to ask whether the
    // test has failed.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->screen() == OrvexBiApp::Screen::CompanyGroup, kWait);
    CompanyGroupCard *card = nullptr;
    for (CompanyGroupCard *candidate : m_app->currentScreen()->findChildren<CompanyGroupCard *>()) {
        if (candidate->group().id == id)
            card = candidate;
    }
    QVERIFY2(card, qPrintable(QStringLiteral("no card for group %1").arg(id)));
    // Qt does not deliver mouse clicks to a disabled widget, so the card must be ready before it
    // is clicked.
    QTRY_VERIFY(card->isVisible() && card->isEnabled());
    QTest::mouseClick(card, Qt::LeftButton);
}

void TestGroupSwitchEndToEnd::switchesGroupsWithoutSigningInAgain()
{
    m_app = test::appPointedAt(m_standin, QSize(1280, 720));
    test::typeCredentials(*m_app, kDirector);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(m_app->findChild<QLineEdit *>(QStringLiteral("passwordField")), Qt::Key_Return);
    QLineEdit *code = nullptr;
    // The lookup sits inside the polled condition, so each try searches again and the pointer is
    // set once the field is visible.
    QTRY_VERIFY_WITH_TIMEOUT(
        (code = m_app->findChild<QLineEdit *>(QStringLiteral("twoFactorCode"))) &&
            code->isVisible(),
        kWait);
    QTest::keyClicks(code, QString::fromLatin1(StandinProcess::fixedCode));
    QTest::keyClick(code, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->screen() == OrvexBiApp::Screen::CompanyGroup, kWait);
    // Taken before any group is chosen; each later comparison with it shows that no new sign-in
    // took place.
    const QString token = m_app->session()->accessToken;
    QVERIFY(!token.isEmpty());

    // A QPointer becomes null when its shell is destroyed, which the loop below uses to see that
    // the old one is gone.
    QPointer<DashboardShell> previous;
    QList<double> figures;
    const QStringList groups{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("104")};
    for (const QString &id : groups) {
        const GroupInDatabase expected = groupInDatabase(m_standin.databasePath(), id.toInt());
        // Guards against an empty expectation, which would make the later comparisons meaningless.
        QVERIFY2(!expected.name.isEmpty() && !expected.cnpjs.isEmpty(), qPrintable(id));

        // Null in the first round, where the choice is already on screen after sign-in, so the
        // menu is used only from the second group on.
        if (previous) {
            // "Trocar grupo" from the menu: back to the choice, same session.
            QMenu *menu = openMenu(previous);
            QVERIFY(menu);
            QAction *switchGroup = menu->findChild<QAction *>(QStringLiteral("switch-group"));
            QVERIFY(switchGroup);
            QCOMPARE(switchGroup->text(), QStringLiteral("Trocar grupo"));
            const QList<QAction *> entries = menu->actions();
            // With five entries, for example, the switch has index 3 and the last entry index 4.
            QCOMPARE(entries.indexOf(switchGroup), entries.size() - 2); // right above "Sair"
            QCOMPARE(entries.constLast()->text(), QStringLiteral("Sair"));
            // Clicks the middle of the entry inside the open menu instead of triggering the
            // action, so the mouse path is tested as well.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(switchGroup).center());
            QTRY_COMPARE(m_app->screen(), OrvexBiApp::Screen::CompanyGroup);
            // The switch must not pass through the login page, not even as a hidden widget left in
            // the tree.
            QVERIFY(!m_app->findChild<LoginPage *>());
            QCOMPARE(m_app->session()->accessToken, token);
            QCOMPARE(m_app->currentScreen()->findChildren<CompanyGroupCard *>().size(), 3);
        }
        chooseGroup(id);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(shownShell(), kWait);
        DashboardShell *shell = shownShell();
        // The last group's shell is gone before the new one asks for anything.
        QTRY_VERIFY(!previous);
        // Counts every shell under the app, so a hidden leftover would be noticed too.
        QCOMPARE(m_app->findChildren<DashboardShell *>().size(), 1);
        QCOMPARE(m_app->session()->companyGroupId, id);
        QCOMPARE(m_app->session()->accessToken, token);

        // The header names the group; the tooltip adds its tenant.
        auto *badge = shell->header()->findChild<CompanyGroupBadge *>();
        QVERIFY(badge);
        QTRY_VERIFY(badge->isVisible());
        QCOMPARE(badge->name(), expected.name);
        // The tooltip holds the name escaped for HTML, so a name with an ampersand would not be
        // found in its plain form.
        QVERIFY(badge->toolTip().contains(expected.name.toHtmlEscaped()));
        QVERIFY(badge->toolTip().contains(m_app->session()->tenantId));

        // The stores and the figures are the group's.
        QTRY_COMPARE_WITH_TIMEOUT(
            shell->contentState(), DashboardShell::ContentState::Loaded, kWait);
        QSet<QString> shownStores;
        for (const DashboardStore &store : shell->effectiveStores())
            shownStores.insert(digitsOf(store.document));
        // Comparing sets ignores the order but catches a missing store as well as one from another
        // group.
        QCOMPARE(shownStores, expected.cnpjs);
        test::showLastThirtyDays(*m_app);
        if (QTest::currentTestFailed())
            return;
        // The load that follows the new range may still be running, so the figure is polled until
        // it matches.
        QTRY_COMPARE_WITH_TIMEOUT(
            shownSales(), formatBrazilianCurrency(expected.sales30Days), kWait);
        figures.append(expected.sales30Days);

        // The menu pictures are taken for the first group only, as they would differ little for
        // the others.
        if (id == groups.constFirst()) {
            for (const int width : {1280, 480}) {
                m_app->resize(width, width == 1280 ? 720 : 860);
                QVERIFY(test::waitUntilLaidOut(m_app.get()));
                test::saveScreenshot(m_app.get(), QStringLiteral("e2e-group-header-%1").arg(width));
                QMenu *menu = openMenu(shell);
                QVERIFY(menu);
                saveWithMenu(
                    m_app.get(),
                    shell->header()->findChild<QWidget *>(QStringLiteral("headerMenuButton")),
                    menu,
                    QStringLiteral("e2e-group-menu-%1").arg(width));
                // Closed before the next round, which clicks the same button again to open it.
                menu->close();
            }
            // Returns to the wide layout, in which the remaining groups are visited.
            m_app->resize(1280, 720);
        }
        // Set last, so that the next round opens the menu of this shell and then waits for it to
        // go away.
        previous = shell;
    }
    // Three groups, three different figures: a stale answer would have shown.
    QCOMPARE(QSet<double>(figures.cbegin(), figures.cend()).size(), 3);

    // "Sair": the next sign-in starts from the remembered e-mail.
    QMenu *menu = openMenu(previous);
    QVERIFY(menu);
    QAction *logout = menu->findChild<QAction *>(QStringLiteral("logout"));
    QVERIFY(logout);
    // Triggered directly, without a click on the entry as in the group switch.
    logout->trigger();
    QTRY_COMPARE(m_app->screen(), OrvexBiApp::Screen::Login);
    // Searched within the current screen, so only the login form now shown can supply the field.
    auto *email = m_app->currentScreen()->findChild<QLineEdit *>(QStringLiteral("emailField"));
    QVERIFY(email);
    QTRY_COMPARE(email->text(), kDirector);
    // The focus the window gives back when it is active again (the menu had it).
    QTRY_COMPARE(m_app->focusWidget(),
                 m_app->currentScreen()->findChild<QLineEdit *>(QStringLiteral("passwordField")));
}

QTEST_MAIN(TestGroupSwitchEndToEnd)
#include "tst_group_switch_end_to_end.moc"
