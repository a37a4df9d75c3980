/*
 * Starts the application's services and switches its root widget between sign-in, group choice and
 * dashboard. The session decides the screen: each handler changes m_session, m_busy or
 * m_errorMessage first and then calls _showScreen(), which asks _chooseScreen() what to show and
 * builds it. The screens report back through callbacks bound to this object, which closes the
 * loop. Group resolution is asynchronous, and m_sessionSerial ties each answer to the session that
 * asked for it. The process-wide set-up functions are separate from the widget and keep no state
 * here.
 */
#include "app/orvex_bi_app.h"

#include "core/network/api_failure.h"
#include "core/platform/secure_store.h"
#include "core/platform/url_opener.h"
#include "core/theme/app_theme.h"
#include "core/update/app_update_service.h"
#include "features/auth/data/auth_service.h"
#include "features/auth/data/biometric_unlock_service.h"
#include "features/auth/presentation/login_page.h"
#include "features/context/presentation/company_group_selection_page.h"
#include "features/dashboard/data/dashboard_service.h"

#include <QApplication>
#include <QDebug>
#include <QLocale>
#include <QStackedLayout>
#include <QTranslator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvex {

namespace {

const QString kGroupLoadFailed =
    QStringLiteral("Nao foi possivel carregar as lojas deste grupo no Quova.");

// Opens nothing; stands in when the desktop's URL handler is unavailable.
class InertUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

// Runs `make` and returns its result; if it throws, logs `what` and returns the fallback's result
// instead. The fallback runs outside the try block, so an exception from it reaches the caller.
template<typename Make, typename Fallback>
auto guarded(const char *what, Make make, Fallback fallback) -> decltype(make())
{
    try {
        return make();
    } catch (const std::exception &error) {
        qWarning("Orvex BI: %s unavailable (%s)", what, error.what());
    } catch (...) {
        qWarning("Orvex BI: %s unavailable", what);
    }
    return fallback();
}

} // namespace

PlatformServices registerPlatformServices()
{
    PlatformServices services;
    // Both lambdas name the base class as their return type: guarded() takes its own return type
    // from `make`, and the fallback's different class must convert to it.
    services.secureStore = guarded(
        "secure store",
        []() -> std::shared_ptr<SecureStore> { return std::make_shared<KeychainSecureStore>(); },
        []() -> std::shared_ptr<SecureStore> { return std::make_shared<InMemorySecureStore>(); });
    services.urlOpener = guarded(
        "URL opener",
        []() -> std::shared_ptr<UrlOpener> { return std::make_shared<DesktopUrlOpener>(); },
        []() -> std::shared_ptr<UrlOpener> { return std::make_shared<InertUrlOpener>(); });
    services.appInfo = guarded(
        "application information", [] { return AppInfo::current(); }, [] { return AppInfo{}; });
    // `clock` keeps its default, the system clock, and `dashboardService` stays empty; the
    // OrvexBiApp constructor fills in the latter.
    return services;
}

void tuneHeapForLargeAnswers()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    // The thresholds glibc moves to by itself once the first large block is
    // freed, fixed from the start instead of after the first answer.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Twice the mmap threshold, the same ratio glibc keeps when it adjusts the two by itself.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MXFAST, 0);
#endif
}

void installApplicationFrame(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Orvex BI"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvex BI"));
    QApplication::setOrganizationName(QStringLiteral("Solvane"));
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Reaches only QLocale objects that are default-constructed from here on, so it has to come
    // before code that formats through one.
    QLocale::setDefault(brazil);
    auto *qtTexts = new QTranslator(&app);
    // Tries the file for pt_BR first and then the one for pt. If neither loads, Qt's own texts
    // stay untranslated and start-up goes on; the unused translator is freed with `app`.
    if (qtTexts->load(brazil,
                      QStringLiteral("qtbase"),
                      QStringLiteral("_"),
                      QStringLiteral(":/translations")))
        QApplication::installTranslator(qtTexts);
    AppTheme::installFonts();
    // The theme is fixed to light; the dark theme is never chosen on its own.
    AppTheme::light().applyTo(app);
}

OrvexBiApp::OrvexBiApp(PlatformServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_repository(m_services.secureStore)
    , m_auth(std::make_shared<AuthService>(m_repository))
    , m_biometrics(std::make_shared<BiometricUnlockService>(m_auth, m_services.secureStore))
    , m_updateService(std::make_shared<AppUpdateService>(m_repository, m_services.appInfo))
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("orvexBiApp"));
    // A factory given by the caller is kept. The default one captures the timeout by value, so it
    // does not depend on this widget or on later changes to the options.
    if (!m_services.dashboardService) {
        const auto timeout = m_services.dashboardOptions.requestTimeout;
        m_services.dashboardService = [timeout](const UserSession &session) {
            return std::make_shared<DashboardService>(session, timeout);
        };
    }
    m_stack->setContentsMargins(0, 0, 0, 0);
    _showScreen();
}

OrvexBiApp::~OrvexBiApp() = default;

OrvexBiApp::Screen OrvexBiApp::_chooseScreen() const
{
    if (!m_session)
        return Screen::Login;
    if (m_session->needsCompanyGroupSelection())
        return Screen::CompanyGroup;
    return Screen::Dashboard;
}

void OrvexBiApp::_showScreen()
{
    // Only the selection page is ever reused; any other call builds a new widget, even when the
    // kind of screen stays the same.
    const Screen next = _chooseScreen();
    // The selection page stays while only busy and error change, so the search text survives.
    if (m_screen && next == Screen::CompanyGroup && m_screenKind == Screen::CompanyGroup) {
        _applySelectionState();
        return;
    }

    // Each screen is built in its final parent: one added to the stack
    // afterwards would have every styled widget of it styled again.
    QWidget *widget = nullptr;
    switch (next) {
    case Screen::Login:
        widget = new LoginPage(
            m_auth,
            m_biometrics,
            m_updateService,
            m_repository,
            m_services.urlOpener,
            m_services.appInfo,
            [this](const UserSession &session) { _onAuthenticated(session); },
            this);
        break;
    case Screen::CompanyGroup:
        widget = new CompanyGroupSelectionPage(
            *m_session,
            [this](const CompanyGroupAccess &group) { _selectCompanyGroup(group); },
            [this] { _logout(); },
            this);
        break;
    case Screen::Dashboard: {
        // The dereference of m_session here and in the case above relies on _chooseScreen(), which
        // returns these two screens only when a session exists.
        auto *shell = new DashboardShell(
            m_services.dashboardService(*m_session),
            [this] { _logout(); },
            *m_services.clock,
            m_services.dashboardOptions,
            this);
        shell->setOnSwitchGroup([this] { _switchCompanyGroup(); });
        widget = shell;
        break;
    }
    }
    if (m_screen) {
        m_stack->removeWidget(m_screen);
        // Deletion waits for the event loop because the callbacks given to a screen can run from
        // inside that very screen, for example _logout() called by the dashboard.
        m_screen->deleteLater();
    }
    m_screenKind = next;
    m_screen = widget;
    m_stack->addWidget(widget);
    m_stack->setCurrentWidget(widget);
    // Has to follow the assignment of m_screen, which _applySelectionState() reads to find the
    // page.
    if (next == Screen::CompanyGroup)
        _applySelectionState();
}

void OrvexBiApp::_applySelectionState()
{
    // The cast gives null for the other screens and when there is none, so the call then does
    // nothing.
    if (auto *page = qobject_cast<CompanyGroupSelectionPage *>(m_screen.data())) {
        page->setBusy(m_busy);
        page->setErrorText(m_errorMessage);
    }
}

void OrvexBiApp::_onAuthenticated(const UserSession &session)
{
    ++m_sessionSerial;
    m_session = session;
    // Kept apart from m_session, which a group choice replaces; _switchCompanyGroup() starts from
    // this copy.
    m_signInSession = session;
    m_errorMessage.reset();
    _showScreen();
}

void OrvexBiApp::_selectCompanyGroup(const CompanyGroupAccess &group)
{
    // While one resolution runs, further choices are ignored, so at most one answer is awaited for
    // each session.
    if (!m_session || m_busy)
        return;
    m_busy = true;
    m_errorMessage.reset();
    _showScreen();

    // Captured before the request starts. If it is 1 and the user signs out, _logout() makes it 2,
    // and the late answer finds 1 != 2 and changes nothing.
    const quint64 serial = m_sessionSerial;
    // With `this` as context the handlers run on this widget's thread, and they are not run once
    // the widget is gone.
    m_auth->selectCompanyGroup(group, *m_session)
        .then(this,
              [this, serial](const UserSession &session) {
                  if (serial != m_sessionSerial)
                      return; // signed out (or in again) meanwhile
                  m_busy = false;
                  m_session = session;
                  _showScreen();
              })
        .onFailed(this, withFailureText(kGroupLoadFailed, [this, serial](const QString &text) {
                      if (serial != m_sessionSerial)
                          return;
                      m_busy = false;
                      m_errorMessage = text;
                      _showScreen();
                  }));
}

void OrvexBiApp::_logout()
{
    // Nothing goes to the platform and nothing is removed from the store.
    ++m_sessionSerial;
    m_session.reset();
    m_signInSession.reset();
    // Must be cleared here: the handler of a dropped answer returns before it would do so, and a
    // busy flag left set would block the group choice after the next sign-in.
    m_busy = false;
    _showScreen();
}

void OrvexBiApp::_switchCompanyGroup()
{
    // With fewer than two groups there is nothing to switch to. As m_busy is false past this
    // point, no resolution of this session is pending and the serial can stay as it is.
    if (!m_signInSession || m_busy || m_screenKind != Screen::Dashboard ||
        m_signInSession->companyGroups.size() < 2)
        return;
    UserSession choosing = *m_signInSession;
    // A sign-in that named its group directly offers the choice all the same.
    choosing.companyGroupId.clear();
    m_session = choosing;
    m_errorMessage.reset();
    _showScreen();
}

} // namespace orvex
