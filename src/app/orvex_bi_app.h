#pragma once

#include "orvex/orvex_app_export.h"

#include "core/config/endpoint_config_repository.h"
#include "core/platform/app_info.h"
#include "core/platform/clock.h"
#include "features/auth/domain/access_scope.h"
#include "features/dashboard/presentation/dashboard_shell.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QApplication;
class QStackedLayout;

namespace orvex {

class AppUpdateService;
class AuthService;
class BiometricUnlockService;
class CompanyGroupSelectionPage;
class SecureStore;
class UrlOpener;

// What the program hands the application: the platform's services.
struct ORVEX_APP_EXPORT PlatformServices
{
    std::shared_ptr<SecureStore> secureStore;
    std::shared_ptr<UrlOpener> urlOpener;
    AppInfo appInfo;
    const Clock *clock = &Clock::system();
    DashboardShellOptions dashboardOptions;
    // The BI service of a signed-in session; one per dashboard.
    std::function<std::shared_ptr<DashboardService>(const UserSession &)> dashboardService;
};

// Creates the services of this platform, each in its own guard: a service
// that fails to start is reported on the debug output and replaced by a
// stand-in (an in-memory store, a URL opener that opens nothing).
ORVEX_APP_EXPORT PlatformServices registerPlatformServices();

// Sets up the C library's heap for answers of tens of megabytes, decoded on a
// worker thread and released on another while the UI thread stays responsive:
// - One heap for every thread. With the default of one heap per thread, the
//   memory a released answer (or a parsed network piece) leaves in one heap is
//   not where the next answer is decoded, and each load touches fresh pages;
//   the first touch of a page costs more than decoding into it.
// - Blocks up to 32 MB come from the heap and freed memory up to 64 MB stays
//   in it, so that one load reuses the pages of the last instead of mapping
//   and returning them block by block.
// - No fast bins: the small blocks a worker frees would otherwise wait in them
//   until some thread's next large request merges them all at once, and with
//   one heap that request is often the UI thread's. Each free merges its own
//   block instead, on the thread that frees it.
// Call first in main(), before any thread starts. Does nothing off glibc.
ORVEX_APP_EXPORT void tuneHeapForLargeAnswers();

// Title, Portuguese (Brazil) locale with Qt's own Portuguese texts, fonts and
// the light theme, for the whole application.
ORVEX_APP_EXPORT void installApplicationFrame(QApplication &app);

// The application root: holds the session in memory and shows the login page,
// the company-group choice or the dashboard.
class ORVEX_APP_EXPORT OrvexBiApp : public QWidget
{
    Q_OBJECT
public:
    enum class Screen { Login, CompanyGroup, Dashboard };

    explicit OrvexBiApp(PlatformServices services, QWidget *parent = nullptr);
    ~OrvexBiApp() override;

    Screen screen() const { return m_screenKind; }
    const std::optional<UserSession> &session() const { return m_session; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    QWidget *currentScreen() const { return m_screen; }

    void _onAuthenticated(const UserSession &session);
    void _selectCompanyGroup(const CompanyGroupAccess &group);
    void _logout();
    // Back to the company-group choice with the signed-in session: no new
    // sign-in and no new code; the choice builds a new dashboard.
    void _switchCompanyGroup();

private:
    Screen _chooseScreen() const;
    void _showScreen();
    void _applySelectionState();

    PlatformServices m_services;
    EndpointConfigRepository m_repository;
    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<BiometricUnlockService> m_biometrics;
    std::shared_ptr<AppUpdateService> m_updateService;
    // Identifies the session: a group resolution that ends after a sign-out
    // or a new sign-in belongs to an older one and is dropped.
    quint64 m_sessionSerial = 0;

    std::optional<UserSession> m_session;
    // The session as it came from the sign-in, before any group was bound to
    // it: switching starts again from it, so nothing of the last group (its
    // tenant, stores, permissions, BI address) carries over to the next.
    std::optional<UserSession> m_signInSession;
    bool m_busy = false;
    std::optional<QString> m_errorMessage;

    QStackedLayout *m_stack;
    Screen m_screenKind = Screen::Login;
    QPointer<QWidget> m_screen;
};

} // namespace orvex
