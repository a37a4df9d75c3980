/*
 * Declares the sign-in page, a widget that gathers input, drives shared services through futures
 * and keeps their results in a few flags and optionals. It is built first and shown later: the
 * first showEvent starts the loads that fill m_config, m_biometricState and m_rememberedEmail.
 * Password sign-in is refused until a configuration with a base address is there.
 */
#pragma once

#include "orvex/orvex_app_export.h"

#include "core/config/endpoint_config.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/app_info.h"
#include "core/update/app_update_decision.h"
#include "features/auth/data/biometric_unlock_service.h"
#include "features/auth/domain/access_scope.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace orvex {

class AppUpdateService;
class AuthService;
class GradientButton;
class LoginBackground;
class OutlineButton;
class StatusBanner;
class StatusPill;
class UrlOpener;

// The first screen of every run: e-mail and password at the platform, the
// two-factor dialog when asked, the version gate, then the session goes to
// the root through `onAuthenticated`.
class ORVEX_APP_EXPORT LoginPage : public QWidget
{
    Q_OBJECT
public:
    using OnAuthenticated = std::function<void(const UserSession &)>;

    // The services are shared with the caller, while the repository is held by value.
    // `onAuthenticated` may be empty, in which case the session goes nowhere.
    LoginPage(std::shared_ptr<const AuthService> auth,
              std::shared_ptr<const BiometricUnlockService> biometrics,
              std::shared_ptr<const AppUpdateService> updateService,
              EndpointConfigRepository repository,
              std::shared_ptr<UrlOpener> urlOpener,
              AppInfo appInfo,
              OnAuthenticated onAuthenticated,
              QWidget *parent = nullptr);
    ~LoginPage() override;

    // Covers a password sign-in up to the end of its two-factor dialog and version check; a
    // biometric unlock does not count.
    bool isBusy() const { return m_busy; }
    bool isConfigured() const;
    // The text of the banner now shown, or empty when there is none.
    QString errorText() const { return m_errorText; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _buildForm(QVBoxLayout *card);
    void _loadPackageInfo();
    void _loadEndpointConfig();
    void _loadBiometricState();
    // The e-mail of the last successful sign-in, filled in when the field is
    // still empty; "Não sou eu" forgets it.
    void _loadLastEmail();
    void _forgetLastEmail();
    void _rememberEmail();
    void _refreshNotMe();
    void _submit();
    void _focusPasswordForRetry();
    // The future finishes once the result is dealt with, which includes a cancelled dialog and a
    // refused version.
    QFuture<void> _handleLoginResult(const AuthLoginResult &result);
    QFuture<void> _openTwoFactor(const TwoFactorChallenge &challenge);
    // An empty answer means the code was accepted; otherwise it is the text to show.
    QFuture<std::optional<QString>> _verifyTwoFactor(const TwoFactorChallenge &challenge,
                                                     const QString &code);
    // False also covers a check that failed.
    QFuture<bool> _ensureAppVersionAllowed();
    QFuture<bool> _showUpdateDialog(const AppUpdateDecision &decision);
    void _unlockWithBiometrics();
    void _openSettings();
    void _showSettings(const EndpointConfig &config);
    void _handOver(const UserSession &session);
    void _saveForBiometrics(const UserSession &session);

    bool _validate();
    void _setFieldError(QLineEdit *field, QLabel *label, const QString &error);
    void _setBusy(bool busy);
    void _setUnlocking(bool unlocking);
    void _setErrorText(const QString &text);
    void _refresh();

    std::shared_ptr<const AuthService> m_auth;
    std::shared_ptr<const BiometricUnlockService> m_biometrics;
    std::shared_ptr<const AppUpdateService> m_updateService;
    EndpointConfigRepository m_repository;
    std::shared_ptr<UrlOpener> m_urlOpener;
    AppInfo m_appInfo;
    OnAuthenticated m_onAuthenticated;

    bool m_started = false;
    bool m_busy = false;
    bool m_unlocking = false;
    bool m_passwordHidden = true;
    // Empty until loaded, which is different from loaded with a blank address.
    std::optional<EndpointConfig> m_config;
    std::optional<BiometricUnlockState> m_biometricState;
    QString m_errorText;
    // The stored e-mail, and the one the running sign-in was sent with.
    QString m_rememberedEmail;
    QString m_signingInEmail;

    // From here on the raw pointers refer to objects owned by their Qt parents and deleted with
    // them.
    LoginBackground *m_background;
    QScrollArea *m_scroll;
    QToolButton *m_settingsButton;
    StatusPill *m_pill;
    QVBoxLayout *m_bannerSlot;
    // Null while no error is shown; _setErrorText deletes and replaces it.
    StatusBanner *m_banner = nullptr;
    OutlineButton *m_unlockButton;
    QLineEdit *m_email;
    QLabel *m_emailError;
    QPushButton *m_notMe;
    QLineEdit *m_password;
    QLabel *m_passwordError;
    QAction *m_eye;
    QCheckBox *m_enableBiometrics;
    GradientButton *m_submitButton;
    QLabel *m_version;
};

} // namespace orvex
