/*
 * Builds the sign-in screen and runs its two ways in: e-mail with password, and biometric unlock.
 * Both end in _handOver, but only after _ensureAppVersionAllowed lets the app version through; a
 * password sign-in may pass the two-factor dialog first. m_busy and m_unlocking mark a running
 * attempt, and starting another, opening the settings or forgetting the e-mail is refused while
 * either is set. Code that changes this state then calls _refresh, which derives the widgets' look
 * from the flags, the endpoint configuration and the biometric state. Future continuations take
 * the page as context, so they are dropped once it is destroyed.
 */
#include "features/auth/presentation/login_page.h"

#include "core/network/api_failure.h"
#include "core/platform/url_opener.h"
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/card.h"
#include "core/ui/field_error.h"
#include "core/ui/login_background.h"
#include "core/ui/material_icon.h"
#include "core/ui/scroll_column.h"
#include "core/ui/status_banner.h"
#include "core/ui/status_pill.h"
#include "core/ui/update_dialog.h"
#include "core/update/app_update_service.h"
#include "features/auth/data/auth_service.h"
#include "features/auth/presentation/orvex_logo.h"
#include "features/auth/presentation/two_factor_dialog.h"
#include "features/settings/presentation/endpoint_settings_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr int kColumnWidth = 430;
// Shown when the failed check brought no message from the API; otherwise the prefix below is used.
const QString kVersionGateFailed = QStringLiteral("Nao foi possivel validar a versao do app.");
// Followed by the API's own message.
const QString kVersionGatePrefix = QStringLiteral("Nao foi possivel validar a versao do app: ");
const QString kForgetFailed =
    QStringLiteral("Nao foi possivel apagar o e-mail lembrado do cofre de senhas do sistema.");

} // namespace

// Builds the widget tree without reading any stored setting; that waits for the first showEvent.
// The widget pointers missing from the initialiser list are set here and in _buildForm, so
// _refresh, which uses nearly all of them, has to stay at the end.
LoginPage::LoginPage(std::shared_ptr<const AuthService> auth,
                     std::shared_ptr<const BiometricUnlockService> biometrics,
                     std::shared_ptr<const AppUpdateService> updateService,
                     EndpointConfigRepository repository,
                     std::shared_ptr<UrlOpener> urlOpener,
                     AppInfo appInfo,
                     OnAuthenticated onAuthenticated,
                     QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_biometrics(std::move(biometrics))
    , m_updateService(std::move(updateService))
    , m_repository(std::move(repository))
    , m_urlOpener(std::move(urlOpener))
    , m_appInfo(std::move(appInfo))
    , m_onAuthenticated(std::move(onAuthenticated))
    , m_background(new LoginBackground(this))
    , m_scroll(new QScrollArea(this))
    , m_settingsButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("loginPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The scroll area is the only item in this layout. The background and the settings button are
    // siblings of it, placed by hand in resizeEvent.
    outer->addWidget(m_scroll);
    // The content grows with the viewport, which gives the stretches around the column room to
    // centre it; content taller than the viewport scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Viewport and content are left unfilled so that m_background, which lies beneath them, shows
    // through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(16, 20, 16, 12);
    auto *column = new QWidget(content);
    column->setObjectName(QStringLiteral("loginColumn"));
    column->setMaximumWidth(kColumnWidth);
    // The column outweighs the side stretches 100 to 1, so it takes nearly all the width until it
    // reaches kColumnWidth; the rest is then shared equally. With 968 pixels free, the column gets
    // 430 and each side 269.
    centre->addStretch(1);
    centre->addWidget(column, 100);
    centre->addStretch(1);
    setScrollContent(m_scroll, content);

    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addStretch(1);
    stack->addWidget(new OrvexLogo(150, OrvexLogo::kAsset, column));
    stack->addSpacing(10);
    stack->addWidget(new OrvexLoginTitle(column));
    auto *tagline = new QLabel(QStringLiteral("Indicadores. Decisões. Resultado."), column);
    tagline->setObjectName(QStringLiteral("loginTagline"));
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(cssColor(brand::slate)));
    stack->addSpacing(4);
    stack->addWidget(tagline);
    stack->addSpacing(14);
    m_pill = new StatusPill(QString(), false, column);
    m_pill->setObjectName(QStringLiteral("quovaStatusPill"));
    stack->addWidget(m_pill, 0, Qt::AlignHCenter);
    stack->addSpacing(6);

    auto *card = new Card(Card::Variant::Translucent, column);
    card->setObjectName(QStringLiteral("loginCard"));
    _buildForm(card->contentLayout());
    stack->addWidget(card);

    m_version = new QLabel(QStringLiteral("Versão"), column);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(cssColor(brand::slate)));
    stack->addSpacing(4);
    stack->addWidget(m_version);
    stack->addSpacing(8);
    stack->addWidget(new BrandFooter(column));
    stack->addStretch(1);

    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    m_settingsButton->setIcon(icon(QStringLiteral("settings"), QColor::fromRgba(brand::darkTeal)));
    m_settingsButton->setIconSize(QSize(24, 24));
    m_settingsButton->setToolTip(QStringLiteral("Configuracoes"));
    m_settingsButton->setAccessibleName(QStringLiteral("Configuracoes"));
    m_settingsButton->setCursor(Qt::PointingHandCursor);
    m_settingsButton->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 20px; padding: 8px; }"
                       "QToolButton:hover { background: %2; }")
            .arg(cssColor(brand::surface, 0.85), cssColor(brand::surface)));
    connect(m_settingsButton, &QToolButton::clicked, this, &LoginPage::_openSettings);

    // Stacking order: background at the bottom, scroll area in between, settings button on top.
    // Without raise() the scroll area could cover the button and take its clicks.
    m_background->lower();
    m_settingsButton->raise();
    // First pass with m_config still empty: the pill reads as not configured and the submit button
    // is off until the configuration arrives.
    _refresh();
}

LoginPage::~LoginPage() = default;

// Fills the card from top to bottom and connects the form's signals. The widgets get the card
// layout's own widget as parent, which _setErrorText later finds again through m_email.
void LoginPage::_buildForm(QVBoxLayout *card)
{
    QWidget *parent = card->parentWidget();
    // An empty slot ahead of the fields, so that an error banner added later appears at the top of
    // the card.
    m_bannerSlot = new QVBoxLayout;
    m_bannerSlot->setContentsMargins(0, 0, 0, 0);
    card->addLayout(m_bannerSlot);

    m_unlockButton = new OutlineButton(
        QStringLiteral("fingerprint"), QStringLiteral("Entrar com digital ou face"), parent);
    m_unlockButton->setObjectName(QStringLiteral("unlockButton"));
    // Hidden until the biometric check reports canUnlock(); the check box further down waits for
    // canEnable() in the same way.
    m_unlockButton->hide();
    connect(m_unlockButton, &QAbstractButton::clicked, this, &LoginPage::_unlockWithBiometrics);
    card->addWidget(m_unlockButton);

    m_email = new QLineEdit(parent);
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->setPlaceholderText(QStringLiteral("E-mail do Quova"));
    m_email->setAccessibleName(QStringLiteral("E-mail do Quova"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_email->addAction(icon(QStringLiteral("mail_outline"), QColor::fromRgba(brand::slate)),
                       QLineEdit::LeadingPosition);
    m_emailError = FieldError::label(QStringLiteral("emailError"), parent);
    m_notMe = new QPushButton(QStringLiteral("Não sou eu"), parent);
    m_notMe->setObjectName(QStringLiteral("notMeLink"));
    m_notMe->setAccessibleName(QStringLiteral("Não sou eu"));
    m_notMe->setAccessibleDescription(QStringLiteral("Esquece o e-mail lembrado neste computador"));
    m_notMe->setToolTip(QStringLiteral("Esquecer este e-mail neste computador"));
    m_notMe->setCursor(Qt::PointingHandCursor);
    m_notMe->setStyleSheet(
        QStringLiteral("QPushButton#notMeLink { border: none; background: transparent; color: %1; "
                       "font-size: 13px; font-weight: 600; padding: 1px 2px; min-height: 0; }"
                       "QPushButton#notMeLink:hover, QPushButton#notMeLink:focus "
                       "{ text-decoration: underline; }"
                       "QPushButton#notMeLink:disabled { color: %2; }")
            .arg(cssColor(brand::teal), cssColor(brand::slate)));
    m_notMe->hide();
    connect(m_notMe, &QPushButton::clicked, this, &LoginPage::_forgetLastEmail);
    auto *emailNotes = new QHBoxLayout;
    emailNotes->setContentsMargins(0, 0, 0, 0);
    emailNotes->addWidget(m_emailError, 1);
    emailNotes->addWidget(m_notMe, 0, Qt::AlignRight | Qt::AlignTop);
    auto *emailBox = new QVBoxLayout;
    emailBox->setSpacing(4);
    emailBox->addWidget(m_email);
    emailBox->addLayout(emailNotes);
    card->addLayout(emailBox);

    m_password = new QLineEdit(parent);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setPlaceholderText(QStringLiteral("Senha"));
    m_password->setAccessibleName(QStringLiteral("Senha"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->addAction(icon(QStringLiteral("lock_outline"), QColor::fromRgba(brand::slate)),
                          QLineEdit::LeadingPosition);
    m_eye =
        m_password->addAction(icon(QStringLiteral("visibility"), QColor::fromRgba(brand::slate)),
                              QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("passwordVisibility"));
    // Flips the flag alone. _refresh sets echo mode, icon and tooltip from it, so the three cannot
    // disagree.
    connect(m_eye, &QAction::triggered, this, [this] {
        m_passwordHidden = !m_passwordHidden;
        _refresh();
    });
    m_passwordError = FieldError::label(QStringLiteral("passwordError"), parent);
    auto *passwordBox = new QVBoxLayout;
    passwordBox->setSpacing(4);
    passwordBox->addWidget(m_password);
    passwordBox->addWidget(m_passwordError);
    card->addLayout(passwordBox);

    m_enableBiometrics =
        new QCheckBox(QStringLiteral("Ativar digital ou face neste aparelho"), parent);
    m_enableBiometrics->setObjectName(QStringLiteral("enableBiometrics"));
    m_enableBiometrics->hide();
    card->addWidget(m_enableBiometrics);

    m_submitButton = new GradientButton(QStringLiteral("login"), QStringLiteral("Entrar"), parent);
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    card->addSpacing(2);
    card->addWidget(m_submitButton);

    // Enter in the e-mail field moves on to the password; Enter there submits.
    connect(m_email, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginPage::_submit);
    connect(m_submitButton, &QAbstractButton::clicked, this, &LoginPage::_submit);
    // textEdited fires for the user's typing but not for setText() or clear(), so only typing
    // removes the error here.
    connect(m_email, &QLineEdit::textEdited, this, [this] {
        _setFieldError(m_email, m_emailError, {});
    });
    // textChanged, unlike textEdited, also fires when _loadLastEmail fills the field, and the link
    // has to follow that change too.
    connect(m_email, &QLineEdit::textChanged, this, &LoginPage::_refreshNotMe);
    connect(m_password, &QLineEdit::textEdited, this, [this] {
        _setFieldError(m_password, m_passwordError, {});
    });
}

// Starts the loads on the first show. Qt sends further show events when the page is hidden and
// shown again; m_started keeps those from loading twice and overwriting newer state. The loads run
// independently, and their answers may arrive in any order.
void LoginPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    _loadPackageInfo();
    _loadEndpointConfig();
    _loadBiometricState();
    _loadLastEmail();
}

// Places the two widgets that no layout manages. The background covers the whole page and the
// button keeps 16 pixels from the top right corner: on a page 500 wide, a button 40 wide starts at
// x = 444.
void LoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    const QSize hint = m_settingsButton->sizeHint();
    m_settingsButton->setGeometry(width() - hint.width() - 16, 16, hint.width(), hint.height());
}

// False while the configuration is still loading, and also when the loaded base address is blank
// or only spaces.
bool LoginPage::isConfigured() const
{
    return m_config && !m_config->quovaApiBaseUrl.trimmed().isEmpty();
}

// The build number follows the version after a plus sign; a blank build number drops the plus sign
// as well.
void LoginPage::_loadPackageInfo()
{
    const QString version = m_appInfo.version.trimmed();
    const QString build = m_appInfo.buildNumber.trimmed();
    m_version->setText(QStringLiteral("Versão v") + version +
                       (build.isEmpty() ? QString() : QLatin1Char('+') + build));
}

void LoginPage::_loadEndpointConfig()
{
    m_repository.load().then(this, [this](const EndpointConfig &config) {
        m_config = config;
        _refresh();
    });
}

// Until the answer comes m_biometricState is empty, and _refresh treats that as neither unlocking
// nor enabling being possible.
void LoginPage::_loadBiometricState()
{
    m_biometrics->checkState().then(this, [this](BiometricUnlockState state) {
        m_biometricState = state;
        _refresh();
    });
}

void LoginPage::_loadLastEmail()
{
    m_repository.loadLastEmail().then(this, [this](const QString &email) {
        // Kept even if the field is not filled below: should the user type the same address,
        // _refreshNotMe can still offer to forget it.
        m_rememberedEmail = email;
        // What the user began to type meanwhile wins.
        if (!email.isEmpty() && m_email->text().isEmpty() && !m_busy && !m_unlocking) {
            m_email->setText(email);
            m_password->setFocus(Qt::OtherFocusReason);
        }
        // Needed when the field was left alone, since no textChanged then updates the link.
        _refreshNotMe();
    });
}

// The page forgets the address at once, while the stored copy is removed in the background. If
// that removal fails a banner says so, but the field stays empty.
void LoginPage::_forgetLastEmail()
{
    if (m_busy || m_unlocking)
        return;
    // Cleared before the field, because clear() emits textChanged and _refreshNotMe should then
    // already find nothing remembered.
    m_rememberedEmail.clear();
    m_email->clear();
    _setFieldError(m_email, m_emailError, {});
    m_email->setFocus(Qt::OtherFocusReason);
    _refreshNotMe();
    m_repository.forgetLastEmail().onFailed(this, [this] { _setErrorText(kForgetFailed); });
}

// Called from _handOver, so an address is stored only after the sign-in succeeded and the version
// was allowed. m_signingInEmail is empty after a biometric unlock, which leaves the stored address
// as it was; an unchanged address is not written again.
void LoginPage::_rememberEmail()
{
    if (m_signingInEmail.isEmpty() || m_signingInEmail == m_rememberedEmail)
        return;
    m_rememberedEmail = m_signingInEmail;
    // Not awaited: a keychain that cannot keep it must not hold up the sign-in.
    m_repository.saveLastEmail(m_signingInEmail);
}

// Offers the link only while the field holds the remembered address. Spaces around it make no
// difference, but one more letter hides the link, and deleting that letter brings it back.
void LoginPage::_refreshNotMe()
{
    m_notMe->setVisible(!m_rememberedEmail.isEmpty() &&
                        m_email->text().trimmed() == m_rememberedEmail);
    m_notMe->setEnabled(!m_busy && !m_unlocking);
}

// Sets every state-dependent property from the current members, so it can be called at any time
// after construction and as often as needed. A new flag that affects the form belongs here rather
// than in the handlers.
void LoginPage::_refresh()
{
    const bool configured = isConfigured();
    m_pill->setState(QStringLiteral("Quova: ") + (configured ? QStringLiteral("configurado")
                                                             : QStringLiteral("não configurado")),
                     configured);
    m_settingsButton->setEnabled(!m_busy && !m_unlocking);
    m_email->setEnabled(!m_busy);
    m_password->setEnabled(!m_busy);
    m_password->setEchoMode(m_passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(
        icon(m_passwordHidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
             QColor::fromRgba(brand::slate)));
    m_eye->setToolTip(m_passwordHidden ? QStringLiteral("Mostrar senha")
                                       : QStringLiteral("Ocultar senha"));
    m_eye->setEnabled(!m_busy);
    // Its visibility matters beyond looks: _saveForBiometrics reads it to decide whether a tick
    // counts.
    m_enableBiometrics->setVisible(m_biometricState && m_biometricState->canEnable());
    m_enableBiometrics->setEnabled(!m_busy);
    m_unlockButton->setVisible(m_biometricState && m_biometricState->canUnlock());
    m_unlockButton->setEnabled(configured && !m_unlocking);
    m_unlockButton->setBusy(m_unlocking, QStringLiteral("Validando..."));
    // Signing in needs a configured address and no attempt of either kind under way.
    m_submitButton->setEnabled(configured && !m_busy && !m_unlocking);
    m_submitButton->setBusy(m_busy, QStringLiteral("Entrando..."));
    _refreshNotMe();
}

void LoginPage::_setFieldError(QLineEdit *field, QLabel *label, const QString &error)
{
    FieldError::set(field, label, error);
}

// Checks both fields before returning, so both messages can appear at once. The e-mail is trimmed,
// as it is when sent; the password is not, so one made of spaces counts as filled in.
bool LoginPage::_validate()
{
    const QString emailError = m_email->text().trimmed().isEmpty()
                                   ? QStringLiteral("Informe o e-mail cadastrado no Quova.")
                                   : QString();
    const QString passwordError =
        m_password->text().isEmpty() ? QStringLiteral("Informe a senha.") : QString();
    _setFieldError(m_email, m_emailError, emailError);
    _setFieldError(m_password, m_passwordError, passwordError);
    return emailError.isEmpty() && passwordError.isEmpty();
}

void LoginPage::_setBusy(bool busy)
{
    m_busy = busy;
    _refresh();
}

// A flag of its own, apart from m_busy, so that the waiting text appears on the button whose
// attempt is running.
void LoginPage::_setUnlocking(bool unlocking)
{
    m_unlocking = unlocking;
    _refresh();
}

// Replaces the banner, so at most one exists; an empty text just removes it. m_banner is reset
// after the delete because the next call deletes whatever it points to.
void LoginPage::_setErrorText(const QString &text)
{
    m_errorText = text;
    delete m_banner;
    m_banner = nullptr;
    if (!text.isEmpty()) {
        m_banner = new StatusBanner(text, StatusTone::error, nullptr, m_email->parentWidget());
        m_banner->setObjectName(QStringLiteral("loginErrorBanner"));
        m_bannerSlot->addWidget(m_banner);
    }
}

// Validation comes first in the condition, so Enter in the password field shows missing input even
// while the page is not configured and nothing can be sent.
void LoginPage::_submit()
{
    if (!_validate() || m_busy || m_unlocking || !isConfigured())
        return;
    _setBusy(true);
    _setErrorText({});
    // Kept for _rememberEmail, which runs much later and should store the address that was sent.
    m_signingInEmail = m_email->text().trimmed();
    // unwrap() flattens the future returned by _handleLoginResult, so the busy state lasts through
    // the two-factor dialog and the version check. An exception from any of these steps ends up in
    // the one failure handler.
    m_auth->login(m_signingInEmail, m_password->text())
        .then(this, [this](const AuthLoginResult &result) { return _handleLoginResult(result); })
        .unwrap()
        .then(this, [this] { _setBusy(false); })
        .onFailed(this,
                  withFailureText(QStringLiteral("Nao foi possivel entrar no Orvex BI."),
                                  [this](const QString &text) {
                                      _setErrorText(text);
                                      _setBusy(false);
                                      // Has to follow _setBusy(false): the password field is
                                      // disabled while busy, and a disabled field takes no focus.
                                      _focusPasswordForRetry();
                                  }));
}

// After a failed sign-in Enter retries at once; the password stays as typed.
void LoginPage::_focusPasswordForRetry()
{
    m_password->setFocus(Qt::OtherFocusReason);
    m_password->selectAll();
}

// Sends the result down one of two paths. With a challenge, the returned future waits for the
// dialog, and _verifyTwoFactor does the saving, version check and hand-over; without one, those
// steps happen here.
QFuture<void> LoginPage::_handleLoginResult(const AuthLoginResult &result)
{
    if (result.challenge)
        return _openTwoFactor(*result.challenge);
    // Dereferenced without a check because AuthLoginResult holds a session whenever it holds no
    // challenge. The copy is for the continuation, which outlives `result`.
    const UserSession session = *result.session;
    // Comes before the version check, so the session is passed on for saving even if the check
    // then keeps the user on this page.
    _saveForBiometrics(session);
    return _ensureAppVersionAllowed().then(this, [this, session](bool allowed) {
        if (allowed)
            _handOver(session);
    });
}

// A tick counts only while the box is shown, that is, while biometrics can be enabled. The save is
// not awaited and does not delay the sign-in.
void LoginPage::_saveForBiometrics(const UserSession &session)
{
    if (m_enableBiometrics->isVisible() && m_enableBiometrics->isChecked())
        m_biometrics->saveSession(session);
}

// The common end of all sign-in paths. The session is captured by value because the callback runs
// in a later pass of the event loop, after the caller's copy may be gone.
void LoginPage::_handOver(const UserSession &session)
{
    _rememberEmail();
    // After the current step ends (a dialog closes first), and only while the page exists.
    QTimer::singleShot(0, this, [this, session] {
        if (m_onAuthenticated)
            m_onAuthenticated(session);
    });
}

// Turns the dialog into a future that finishes when the dialog goes away, whether the code was
// accepted or the user cancelled. The outcome is not passed on: on success _verifyTwoFactor has
// already arranged the hand-over, and after a cancel there is only the busy state to end.
QFuture<void> LoginPage::_openTwoFactor(const TwoFactorChallenge &challenge)
{
    // Shared because both connections below hold it, and either may be the one to finish it.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto *dialog = new TwoFactorDialog(
        challenge,
        [this, challenge](const QString &code) { return _verifyTwoFactor(challenge, code); },
        this,
        *this);
    connect(dialog, &TwoFactorDialog::finished, this, [promise] { promise->finish(); });
    // Covers a dialog deleted before it emitted finished, for which the future would otherwise
    // stay pending. The application is the context because the page may be going away too; the
    // isFinished() test leaves the normal case alone.
    connect(dialog, &QObject::destroyed, QCoreApplication::instance(), [promise] {
        if (!promise->future().isFinished())
            promise->finish();
    });
    // The field is looked up by object name, so the name has to match the one set in
    // TwoFactorDialog.
    dialog->open(dialog->findChild<QLineEdit *>(QStringLiteral("twoFactorCode")));
    return promise->future();
}

// Supplies the dialog's answer: an empty optional accepts the code and closes the dialog, a text
// is shown there as the error and lets the user try again. Failures are turned into a text as
// well, so they stay inside the dialog and do not reach the handler in _submit.
QFuture<std::optional<QString>> LoginPage::_verifyTwoFactor(const TwoFactorChallenge &challenge,
                                                            const QString &code)
{
    using Answer = std::optional<QString>;
    return m_auth->verifyTwoFactor(challenge.challengeId, code)
        .then(this,
              [this](AuthLoginResult result) -> QFuture<Answer> {
                  // A reply without a session, such as another challenge, cannot be handed over
                  // and is answered as an error.
                  if (!result.session)
                      return QtFuture::makeReadyFuture(
                          Answer(QStringLiteral("O Quova nao retornou sessao apos o 2FA.")));
                  const UserSession session = *result.session;
                  _saveForBiometrics(session);
                  return _ensureAppVersionAllowed().then(
                      this, [this, session](bool allowed) -> Answer {
                          if (!allowed)
                              return QStringLiteral("Atualize o Orvex BI para continuar.");
                          // Before the empty answer, but it only queues the callback, so the
                          // dialog can close ahead of the change of screen.
                          _handOver(session);
                          return std::nullopt;
                      });
              })
        .unwrap()
        .onFailed(this,
                  withFailureText(QStringLiteral("Nao foi possivel validar o codigo."),
                                  [](const QString &text) { return Answer(text); }));
}

// Resolves to true when the update service has nothing to report; otherwise the update dialog's
// answer decides. A failed check resolves to false, so sign-in does not go on without one. Callers
// see a plain false and not an exception, and the reason is already in the banner.
QFuture<bool> LoginPage::_ensureAppVersionAllowed()
{
    return m_updateService->check()
        .then(this,
              [this](const AppUpdateDecision &decision) {
                  if (!decision.shouldNotify())
                      return QtFuture::makeReadyFuture(true);
                  return _showUpdateDialog(decision);
              })
        .unwrap()
        .onFailed(this, withFailureText({}, [this](const QString &apiText) {
                      // The fallback text passed in is empty, so an empty text here means the API
                      // gave no message of its own. With the message "X" the banner ends in "do
                      // app: X".
                      _setErrorText(apiText.isEmpty() ? kVersionGateFailed
                                                      : kVersionGatePrefix + apiText);
                      return false;
                  }));
}

QFuture<bool> LoginPage::_showUpdateDialog(const AppUpdateDecision &decision)
{
    return UpdateDialog::ask(decision, *m_urlOpener, this, *this);
}

// The counterpart of _submit for a session kept by the biometric service: no field validation and
// no two-factor step, but the same version check and hand-over.
void LoginPage::_unlockWithBiometrics()
{
    if (m_unlocking || m_busy)
        return;
    _setUnlocking(true);
    _setErrorText({});
    // Without this, an address left over from an earlier password attempt would be remembered as
    // if it had just signed in.
    m_signingInEmail.clear();
    m_biometrics->unlock()
        .then(this,
              [this](const UserSession &session) {
                  return _ensureAppVersionAllowed().then(this, [this, session](bool allowed) {
                      if (allowed)
                          _handOver(session);
                  });
              })
        .unwrap()
        .then(this, [this] { _setUnlocking(false); })
        .onFailed(this,
                  withFailureText(QStringLiteral("Nao foi possivel entrar com biometria."),
                                  [this](const QString &text) {
                                      _setErrorText(text);
                                      _setUnlocking(false);
                                  }));
}

// Uses the configuration already loaded, if there is one. Otherwise it reads the repository and
// opens the dialog when the answer arrives.
void LoginPage::_openSettings()
{
    if (m_busy || m_unlocking)
        return;
    if (m_config) {
        _showSettings(*m_config);
        return;
    }
    m_repository.load().then(this, [this](const EndpointConfig &config) { _showSettings(config); });
}

void LoginPage::_showSettings(const EndpointConfig &config)
{
    // Before the configuration is loaded, two quick clicks can start two loads that both end here;
    // the second finds the first one's dialog and stops. The search starts at the window, so a
    // dialog placed outside this page is found too.
    if (window()->findChild<EndpointSettingsDialog *>())
        return;
    EndpointSettingsDialog::ask(
        [repository = m_repository](const EndpointConfig &config) {
            // Works on a copy of the repository, so the callback does not depend on the page's
            // member.
            return repository.save(config);
        },
        config,
        this,
        *this)
        .then(this, [this](std::optional<EndpointConfig> saved) {
            // Closed without saving: configuration and banner stay as they are.
            if (!saved)
                return;
            // Taken over directly, without reading the repository again. The refresh can enable
            // both sign-in buttons at once, and a banner about the old settings is gone.
            m_config = *saved;
            _setErrorText({});
            _refresh();
        });
}

} // namespace orvex
