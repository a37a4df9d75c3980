#pragma once

#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/clock.h"
#include "core/platform/secure_store.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "standin_process.h"
#include "support/recording_url_opener.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace orvex::test {

// The client's clock in these tests: it starts at the day and hour every stand-in is
// started for and runs on from there, so that timers and animations still move.
class PinnedRunningClock final : public Clock
{
public:
    PinnedRunningClock()
        : m_start(pinnedNow())
    {
        m_elapsed.start();
    }
    QDateTime now() const override { return m_start.addMSecs(m_elapsed.elapsed()); }

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
};

inline const Clock &pinnedClock()
{
    static const PinnedRunningClock clock;
    return clock;
}

// The whole program, signed out, with both endpoints pointed at `standin`
// and an in-memory keychain; shown at `size` and exposed.
inline std::unique_ptr<OrvexBiApp> appPointedAt(const StandinProcess &standin, QSize size)
{
    auto store = std::make_shared<InMemorySecureStore>();
    store->write(EndpointConfigRepository::kQuovaKey,
                 QStringLiteral("http://127.0.0.1:%1").arg(standin.platformPort()));
    store->write(EndpointConfigRepository::kOrvexKey,
                 QStringLiteral("http://127.0.0.1:%1").arg(standin.biPort()));
    PlatformServices services;
    services.secureStore = store;
    services.urlOpener = std::make_shared<RecordingUrlOpener>();
    services.appInfo = AppInfo::current();
    services.clock = &pinnedClock();
    auto app = std::make_unique<OrvexBiApp>(services);
    app->resize(size);
    app->show();
    if (!QTest::qWaitForWindowExposed(app.get()))
        qWarning("The program's window was not exposed");
    return app;
}

// Types the demo user's e-mail and password on the login page; Enter is left
// to the caller, who may want to look at the filled page first.
inline void typeCredentials(OrvexBiApp &app, const QString &email)
{
    auto *emailField = app.findChild<QLineEdit *>(QStringLiteral("emailField"));
    auto *password = app.findChild<QLineEdit *>(QStringLiteral("passwordField"));
    QVERIFY(emailField && password);
    QTRY_VERIFY(emailField->isEnabled());
    QTest::keyClicks(emailField, email);
    QTest::keyClicks(password,
                     QString::fromStdString(StandinProcess::passwordOf(email.toStdString())));
}

// Waits until the dashboard shows a loaded page (after sign-in, a new period
// or a reload).
inline void waitForLoadedDashboard(OrvexBiApp &app)
{
    QTRY_VERIFY_WITH_TIMEOUT(app.findChild<DashboardShell *>(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(app.findChild<DashboardShell *>()->contentState(),
                              DashboardShell::ContentState::Loaded,
                              30000);
}

// Signs in as a user of one company group and waits for the dashboard's first
// load. Callers check QTest::currentTestFailed() afterwards.
inline void signInToDashboard(OrvexBiApp &app,
                              const QString &email = QStringLiteral("gerente@bompreco.example"))
{
    typeCredentials(app, email);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(app.findChild<QLineEdit *>(QStringLiteral("passwordField")), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(app.screen() == OrvexBiApp::Screen::Dashboard, 30000);
    waitForLoadedDashboard(app);
}

// Picks the "30D" quick range and waits for its load. Callers check
// QTest::currentTestFailed() afterwards.
inline void showLastThirtyDays(OrvexBiApp &app)
{
    auto *thirtyDays = app.findChild<QAbstractButton *>(QStringLiteral("quickRange30"));
    QVERIFY(thirtyDays);
    QTest::mouseClick(thirtyDays, Qt::LeftButton);
    auto *shell = app.findChild<DashboardShell *>();
    QVERIFY(shell);
    // The load waited for below is the one of the thirty days.
    QTRY_COMPARE(shell->startDate().daysTo(shell->endDate()), 29);
    waitForLoadedDashboard(app);
}

} // namespace orvex::test
