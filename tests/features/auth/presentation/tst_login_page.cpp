/*
 * Exercises the sign-in page through its widgets, with the platform's answers scripted on a local
 * HTTP server and the password store held in memory. Fixture connects the page to its services and
 * collects the sessions it hands over; a test scripts the answers it needs, shows the page, types
 * and clicks, then checks labels, requests and stored values. Stored values the page should start
 * with must be written before show(), because loading begins when the page first appears. Answers
 * arrive through the event loop, so results are awaited with the QTRY macros, and a short wait is
 * used where nothing should happen.
 */
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/status_banner.h"
#include "core/ui/status_pill.h"
#include "core/ui/update_dialog.h"
#include "core/update/app_update_service.h"
#include "features/auth/data/auth_service.h"
#include "features/auth/data/biometric_unlock_service.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/orvex_logo.h"
#include "features/auth/presentation/two_factor_dialog.h"
#include "features/settings/presentation/endpoint_settings_dialog.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvex;
using namespace orvex::test;

namespace {

// Carries token, user and company group together, so it serves both as a direct sign-in answer and
// as the answer to a verified code. The tests recognise the session by the token "tok".
const QByteArray kSession = R"({"accessToken":"tok","user":{"email":"ana@mercado.example"},
    "companyGroup":{"id":"1","tenantId":"T1"},"orvexApiBaseUrl":"https://bi.example"})";
// Lets the version check pass without opening a dialog.
const QByteArray kNoUpdate = R"({"status":"ok","updateAvailable":false})";
const QString kLoginPath = QStringLiteral("/api/erp/auth/login");
const QString kUpdatePath = QStringLiteral("/api/solvaneengine-updates/mobile-apps/effective");

// A login page over a scripted platform, in a 1280x720 window.
struct Fixture
{
    ScriptedHttpServer server;
    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<AuthService> auth;
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    QList<UserSession> sessions;
    // Declared after sessions, so it is destroyed before it: the page's callback appends to that
    // list.
    std::unique_ptr<LoginPage> page;
    const AppInfo appInfo{QStringLiteral("1.4.0"), QStringLiteral("27")};

    // The width is set before the page is first shown. With configured false no platform address
    // is stored, and show() then has nothing to wait for.
    explicit Fixture(int width = 1280, bool configured = true)
    {
        // A failed QVERIFY would only leave the constructor, and the test would go on with no
        // page; qFatal ends the program instead.
        if (!server.listen())
            qFatal("no loopback server");
        // The address can be stored only after listen(), and it has to be there before the page
        // loads its configuration.
        if (configured)
            store->write(EndpointConfigRepository::kQuovaKey, server.baseUrl());
        const EndpointConfigRepository repository(store);
        auth = std::make_shared<AuthService>(repository, std::chrono::milliseconds(3000));
        // The page and the biometric service share one AuthService, and the store given here is
        // the one the tests read and write. The callback captures this, so a Fixture must stay
        // where it was built.
        page = std::make_unique<LoginPage>(auth,
                                           std::make_shared<BiometricUnlockService>(auth, store),
                                           std::make_shared<AppUpdateService>(repository, appInfo),
                                           repository,
                                           opener,
                                           appInfo,
                                           [this](const UserSession &s) { sessions << s; });
        page->resize(width, 720);
    }
    // Waits until the stored address has been read, because the submit button stays disabled until
    // then. With no address in the store the second half is true at once and the wait ends.
    void show()
    {
        page->show();
        QTRY_VERIFY(page->isConfigured() ||
                    !store->values().contains(EndpointConfigRepository::kQuovaKey));
    }
    // Searches the whole tree below the page, and gives null when no child has both that name and
    // that type.
    template<typename T> T *find(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *email() const { return find<QLineEdit>("emailField"); }
    QLineEdit *password() const { return find<QLineEdit>("passwordField"); }
    GradientButton *submit() const { return find<GradientButton>("submitButton"); }
    // Empty both when there is no banner and when it has no message, so tests can compare with an
    // empty string in either case.
    QString banner() const
    {
        auto *b = find<StatusBanner>("loginErrorBanner");
        return b ? b->message() : QString();
    }
    // Each comparison adds 0 or 1. Only the path is compared, not the HTTP method.
    int count(const QString &path) const
    {
        int n = 0;
        for (const RecordedRequest &r : server.requests())
            n += r.path() == path;
        return n;
    }
    // Returns as soon as Enter has been pressed, without waiting for an answer. The keys are added
    // to whatever the fields already hold, so both should be empty beforehand.
    void signIn(const QString &mail = QStringLiteral("ana@mercado.example"),
                const QString &pass = QStringLiteral("pw"))
    {
        QTest::keyClicks(email(), mail);
        QTest::keyClicks(password(), pass);
        QTest::keyClick(password(), Qt::Key_Return);
    }
};

} // namespace

class TestLoginPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsNotConfiguredUntilTheConfigurationLoads();
    void showsVersionAndHidesBiometrics();
    void screenshots_data();
    void screenshots();
    void validation_data();
    void validation();
    void enterSignsInOnceWhileBusy();
    void failedSignInShowsThePlatformMessage();
    void versionGate_data();
    void versionGate();
    void passwordVisibilityToggle();
    void twoFactorFlow();
    void twoFactorErrors_data();
    void twoFactorErrors();
    void savedSettingsClearTheErrorBanner();
    void rememberedEmailIsFilledIn();
    void signInRemembersTheEmail_data();
    void signInRemembersTheEmail();
    void notMeForgetsTheEmail_data();
    void notMeForgetsTheEmail();
};

// Fonts and theme belong to the application, not to a page, so they are set once before the first
// Fixture is built.
void TestLoginPage::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// The address is already in the store when the page is built, yet the pill and the button have to
// say otherwise until the page is shown and has read it.
void TestLoginPage::startsNotConfiguredUntilTheConfigurationLoads()
{
    Fixture f;
    auto *pill = f.find<StatusPill>("quovaStatusPill");
    QCOMPARE(pill->text(), QStringLiteral("Quova: não configurado"));
    QVERIFY(!pill->isOk());
    QVERIFY(!f.submit()->isEnabled());
    f.page->show(); // the loads start when the page is first shown
    QTRY_COMPARE(pill->text(), QStringLiteral("Quova: configurado"));
    QVERIFY(pill->isOk());
    QVERIFY(f.submit()->isEnabled());
}

// The label joins version and build number with a plus sign: "1.4.0" and "27" give "v1.4.0+27".
// The store holds nothing but the platform address, so neither biometric control may be visible.
void TestLoginPage::showsVersionAndHidesBiometrics()
{
    Fixture f;
    f.show();
    QCOMPARE(f.find<QLabel>("versionLabel")->text(), QStringLiteral("Versão v1.4.0+27"));
    QVERIFY(!f.find<QWidget>("unlockButton")->isVisible());
    QVERIFY(!f.find<QCheckBox>("enableBiometrics")->isVisible());
    QCOMPARE(f.find<QToolButton>("settingsButton")->toolTip(), QStringLiteral("Configuracoes"));
    QVERIFY2(f.find<OrvexLogo>("orvexLogo")->hasImage(), "the product logo is read");
}

void TestLoginPage::screenshots_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1280;
    QTest::newRow("479") << 479;
    QTest::newRow("480") << 480;
}

void TestLoginPage::screenshots()
{
    QFETCH(int, width);
    Fixture f(width);
    f.show();
    QTest::keyClick(f.password(), Qt::Key_Return); // shows both validation messages
    QVERIFY(!f.find<QLabel>("emailError")->text().isEmpty());
    auto *column = f.find<QWidget>("loginColumn");
    QVERIFY(column->width() <= 430);
    // QRect::right() is left plus width minus one, the last column inside the rectangle. In a
    // window 480 wide, 479 is therefore the largest value that still fits.
    QVERIFY(column->geometry().right() < width);
    saveScreenshot(f.page.get(), QStringLiteral("login-%1").arg(width));
}

// The e-mail is judged after trimming, the password exactly as typed: three spaces fail as an
// e-mail but pass as a password.
void TestLoginPage::validation_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("emailError");
    QTest::addColumn<QString>("passwordError");
    QTest::newRow("both empty") << ""
                                << ""
                                << "Informe o e-mail cadastrado no Quova."
                                << "Informe a senha.";
    QTest::newRow("blank e-mail") << "   "
                                  << "pw"
                                  << "Informe o e-mail cadastrado no Quova."
                                  << "";
    QTest::newRow("blank password is accepted") << "ana@mercado.example"
                                                << "   "
                                                << ""
                                                << "";
}

void TestLoginPage::validation()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, emailError);
    QFETCH(QString, passwordError);
    Fixture f;
    // A refusal is enough here, since the test looks at what is sent and not at what follows a
    // successful sign-in.
    f.server.route(
        "POST", kLoginPath, ScriptedResponse::json(401, R"({"message":"Credenciais invalidas"})"));
    f.show();
    QTest::keyClicks(f.email(), email);
    QTest::keyClicks(f.password(), password);
    QTest::mouseClick(f.submit(), Qt::LeftButton);
    // No waiting here: the messages are expected to be set by the time the click returns.
    QCOMPARE(f.find<QLabel>("emailError")->text(), emailError);
    QCOMPARE(f.find<QLabel>("passwordError")->text(), passwordError);
    QCOMPARE(f.email()->property("error").toBool(), !emailError.isEmpty());
    const bool sent = emailError.isEmpty() && passwordError.isEmpty();
    if (sent) {
        QTRY_COMPARE(f.count(kLoginPath), 1);
        // The blank password has to reach the platform with its three spaces intact.
        QCOMPARE(f.server.requests().first().body,
                 QByteArray(R"({"email":"ana@mercado.example","password":"   "})"));
    } else {
        QTest::qWait(50); // nothing is sent later either
        QCOMPARE(f.server.requests().size(), 0);
    }
}

void TestLoginPage::enterSignsInOnceWhileBusy()
{
    Fixture f;
    ScriptedResponse slow = ScriptedResponse::json(200, kSession);
    // Holds the answer back for 300 ms, so that the checks below meet the page while it is still
    // waiting.
    slow.delayMs = 300;
    f.server.route("POST", kLoginPath, slow);
    f.server.route("GET", kUpdatePath, ScriptedResponse::json(200, kNoUpdate));
    f.show();
    f.signIn(QStringLiteral("  ana@mercado.example "));
    QVERIFY(f.page->isBusy());
    QCOMPARE(f.submit()->text(), QStringLiteral("Entrando..."));
    QVERIFY(!f.email()->isEnabled());
    QVERIFY(!f.password()->isEnabled());
    QVERIFY(!f.find<QToolButton>("settingsButton")->isEnabled());
    // Tries both ways of submitting again while busy; the count further down must still be one.
    QTest::keyClick(f.password(), Qt::Key_Return);
    QTest::mouseClick(f.submit(), Qt::LeftButton);
    QTRY_COMPARE(f.sessions.size(), 1);
    // Checked after the session has arrived, when a second request would have had time to be
    // recorded.
    QCOMPARE(f.count(kLoginPath), 1);
    QCOMPARE(f.sessions.first().accessToken, QStringLiteral("tok"));
    // The session may be handed over before the page is idle again, so this is awaited separately.
    QTRY_VERIFY(!f.page->isBusy());
}

void TestLoginPage::failedSignInShowsThePlatformMessage()
{
    Fixture f;
    f.server.route(
        "POST", kLoginPath, ScriptedResponse::json(401, R"({"message":"Credenciais invalidas"})"));
    f.show();
    f.signIn();
    QTRY_COMPARE(f.banner(), QStringLiteral("Credenciais invalidas"));
    QVERIFY(!f.page->isBusy());
    QVERIFY(f.email()->isEnabled());
    QCOMPARE(f.email()->text(), QStringLiteral("ana@mercado.example"));
    QCOMPARE(f.submit()->text(), QStringLiteral("Entrar"));
    QVERIFY(f.sessions.isEmpty());
    // Back in the password field, so that Enter tries again.
    QTRY_COMPARE(QApplication::focusWidget(), f.password());
    // Nothing is retyped. Validation would stop an empty password before sending, so a second
    // request also shows that the first password was kept.
    QTest::keyClick(f.password(), Qt::Key_Return);
    QTRY_COMPARE(f.count(kLoginPath), 2);
}

// Once the platform accepts the password, the version check decides whether the session is handed
// over. A failing check keeps the user out with a message, an optional update lets them in after
// Continuar, and a mandatory one keeps them out without a banner.
void TestLoginPage::versionGate_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("choice"); // button of the update dialog, or empty
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("banner");

    QTest::newRow("update service fails")
        << 503 << QByteArray(R"({"message":"Servico de versoes fora do ar"})") << "" << false
        << "Nao foi possivel validar a versao do app: Servico de versoes fora do ar";
    // The status outweighs the flag: forceUpdate is true here, but with no version configured the
    // user still gets in and no dialog is expected.
    QTest::newRow("not configured lets in")
        << 200 << QByteArray(R"({"status":"not_configured","forceUpdate":true})") << "" << true
        << "";
    QTest::newRow("optional update, Continuar")
        << 200 << QByteArray(R"({"updateAvailable":true,"latest":{"version":"2"}})")
        << "updateContinueButton" << true << "";
    QTest::newRow("mandatory update, Baixar")
        << 200
        << QByteArray(
               R"({"forceUpdate":true,"latest":{"version":"2","downloadUrl":"https://d.example/x.msi"}})")
        << "updateDownloadButton" << false << "";
}

void TestLoginPage::versionGate()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, choice);
    QFETCH(bool, signedIn);
    QFETCH(QString, banner);
    Fixture f;
    f.server.route("POST", kLoginPath, ScriptedResponse::json(200, kSession));
    f.server.route("GET", kUpdatePath, ScriptedResponse::json(status, answer));
    f.show();
    f.signIn();
    // Only the rows that name a button expect a dialog. It opens after two answers have come back,
    // hence the wait before the click.
    if (!choice.isEmpty()) {
        QTRY_VERIFY(f.page->findChild<UpdateDialog *>());
        QTest::mouseClick(f.page->findChild<QPushButton *>(choice), Qt::LeftButton);
    }
    // Busy lasts until the version check and its dialog are done, so an idle page means the
    // outcome is settled.
    QTRY_VERIFY(!f.page->isBusy());
    if (signedIn)
        QTRY_COMPARE(f.sessions.size(), 1);
    QTest::qWait(10); // no session, or no second one, follows
    QCOMPARE(f.sessions.size(), signedIn ? 1 : 0);
    QCOMPARE(f.banner(), banner);
}

// The tooltip tells what the next click will do, not the present state: while the password is
// hidden it offers to show it.
void TestLoginPage::passwordVisibilityToggle()
{
    Fixture f;
    f.show();
    QAction *eye = f.page->findChild<QAction *>(QStringLiteral("passwordVisibility"));
    QCOMPARE(f.password()->echoMode(), QLineEdit::Password);
    QCOMPARE(eye->toolTip(), QStringLiteral("Mostrar senha"));
    eye->trigger();
    QCOMPARE(f.password()->echoMode(), QLineEdit::Normal);
    QCOMPARE(eye->toolTip(), QStringLiteral("Ocultar senha"));
}

// Covers the sign-in with a code from start to end: the challenge opens the dialog, a blank code
// is stopped in place, a click outside leaves the dialog open, and a good code delivers the
// session. The id "c1" from the first answer becomes part of the verify path, and the delivery
// target appears in the prompt.
void TestLoginPage::twoFactorFlow()
{
    Fixture f;
    f.server.route(
        "POST",
        kLoginPath,
        ScriptedResponse::json(
            200, R"({"twoFactor":{"challengeId":"c1","deliveryTarget":"a***@mercado.example"}})"));
    f.server.route("POST",
                   QStringLiteral("/api/erp/auth/2fa/challenges/c1/verify"),
                   ScriptedResponse::json(200, kSession));
    f.server.route("GET", kUpdatePath, ScriptedResponse::json(200, kNoUpdate));
    f.show();
    f.signIn();
    QTRY_VERIFY(f.page->findChild<TwoFactorDialog *>());
    auto *dialog = f.page->findChild<TwoFactorDialog *>();
    // The sign-in is not over while the code is being asked for, so the page stays busy behind the
    // dialog.
    QVERIFY(f.page->isBusy());
    QCOMPARE(f.page->findChild<QLabel *>(QStringLiteral("twoFactorPrompt"))->text(),
             QStringLiteral("Codigo enviado para a***@mercado.example."));
    auto *code = f.page->findChild<QLineEdit *>(QStringLiteral("twoFactorCode"));
    auto *error = f.page->findChild<QLabel *>(QStringLiteral("twoFactorError"));

    QTest::keyClicks(code, QStringLiteral("   "));
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(error->text(), QStringLiteral("Informe o codigo."));
    // Still just the sign-in request: three spaces count as no code and never reach the platform.
    QCOMPARE(f.server.requests().size(), 1);

    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4)); // outside the panel
    // Nor does it close a turn later.
    QTest::qWait(20);
    QVERIFY(dialog->isVisible());
    saveScreenshot(f.page.get(), QStringLiteral("two-factor-dialog-1280"));

    // Removes the three spaces of the first attempt, since typed keys are added to the existing
    // text.
    code->clear();
    QTest::keyClicks(code, QStringLiteral(" 123456 "));
    QTest::keyClick(code, Qt::Key_Return);
    QTRY_COMPARE(f.sessions.size(), 1);
    QTRY_VERIFY(!f.page->findChild<TwoFactorDialog *>());
    QTRY_VERIFY(!f.page->isBusy());
    // Request 0 is the sign-in and request 1 the code; the version check comes later. The code
    // typed as " 123456 " is sent without its spaces.
    QCOMPARE(f.server.requests().at(1).body, QByteArray(R"({"code":"123456"})"));
}

// Ways for the dialog to end without a session: the code is refused, the answer brings a new
// challenge in place of a session, or the code is accepted but the version is not. In each row the
// reason appears inside the dialog, which stays open.
void TestLoginPage::twoFactorErrors_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("verifyAnswer");
    QTest::addColumn<QByteArray>("updateAnswer");
    QTest::addColumn<QString>("error");
    QTest::newRow("wrong code") << 400 << QByteArray(R"({"message":"Codigo invalido"})")
                                << kNoUpdate << "Codigo invalido";
    QTest::newRow("another challenge") << 200 << QByteArray(R"({"mfa":{"id":"c2"}})") << kNoUpdate
                                       << "O Quova nao retornou sessao apos o 2FA.";
    QTest::newRow("update refused")
        << 200 << kSession
        << QByteArray(
               R"({"forceUpdate":true,"latest":{"version":"9","downloadUrl":"https://d.example/x"}})")
        << "Atualize o Orvex BI para continuar.";
}

void TestLoginPage::twoFactorErrors()
{
    QFETCH(int, status);
    QFETCH(QByteArray, verifyAnswer);
    QFETCH(QByteArray, updateAnswer);
    QFETCH(QString, error);
    Fixture f;
    // This challenge gives its id as "id", where twoFactorFlow uses "challengeId"; both have to
    // lead to the same verify path. It names no delivery target, so the prompt falls back to the
    // general sentence.
    f.server.route(
        "POST",
        kLoginPath,
        ScriptedResponse::json(200, R"({"requiresTwoFactor":true,"twoFactor":{"id":"c1"}})"));
    f.server.route("POST",
                   QStringLiteral("/api/erp/auth/2fa/challenges/c1/verify"),
                   ScriptedResponse::json(status, verifyAnswer));
    f.server.route("GET", kUpdatePath, ScriptedResponse::json(200, updateAnswer));
    f.show();
    f.signIn();
    QTRY_VERIFY(f.page->findChild<TwoFactorDialog *>());
    QCOMPARE(f.page->findChild<QLabel *>(QStringLiteral("twoFactorPrompt"))->text(),
             QStringLiteral("Informe o codigo de seguranca do Quova."));
    auto *code = f.page->findChild<QLineEdit *>(QStringLiteral("twoFactorCode"));
    QTest::keyClicks(code, QStringLiteral("111111"));
    QTest::mouseClick(f.page->findChild<QWidget *>(QStringLiteral("twoFactorValidate")),
                      Qt::LeftButton);
    // The update dialog opens only after the answers have come back, so it may not exist yet when
    // this line runs. The expected text is known beforehand and tells the test whether to wait for
    // the dialog.
    if (auto *update = f.page->findChild<UpdateDialog *>();
        update || error.startsWith(QLatin1String("Atualize"))) {
        QTRY_VERIFY(f.page->findChild<UpdateDialog *>());
        QTest::mouseClick(f.page->findChild<QPushButton *>(QStringLiteral("updateDownloadButton")),
                          Qt::LeftButton);
    }
    auto *errorLabel = f.page->findChild<QLabel *>(QStringLiteral("twoFactorError"));
    QTRY_COMPARE(errorLabel->text(), error);
    // The typed code stays and can be edited, so the user can correct it and try again.
    QVERIFY(code->isEnabled());
    QCOMPARE(code->text(), QStringLiteral("111111"));
    QVERIFY(f.sessions.isEmpty());
    // Cancelling gives up the whole sign-in: the dialog goes and the page is free again.
    QTest::mouseClick(f.page->findChild<QPushButton *>(QStringLiteral("twoFactorCancel")),
                      Qt::LeftButton);
    QTRY_VERIFY(!f.page->findChild<TwoFactorDialog *>());
    QTRY_VERIFY(!f.page->isBusy());
}

void TestLoginPage::savedSettingsClearTheErrorBanner()
{
    Fixture f;
    f.server.route(
        "POST", kLoginPath, ScriptedResponse::json(401, R"({"message":"Credenciais invalidas"})"));
    f.show();
    f.signIn();
    QTRY_COMPARE(f.banner(), QStringLiteral("Credenciais invalidas"));
    QTest::mouseClick(f.find<QToolButton>("settingsButton"), Qt::LeftButton);
    QTRY_VERIFY(f.page->findChild<EndpointSettingsDialog *>());
    auto *field = f.page->findChild<QLineEdit *>(QStringLiteral("quovaUrlField"));
    QCOMPARE(field->text(), f.server.baseUrl());
    // The address is saved just as it was loaded, so it is the saving itself, and not a changed
    // value, that clears the banner.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!f.page->findChild<EndpointSettingsDialog *>());
    QTRY_COMPARE(f.banner(), QString());
    QVERIFY(f.submit()->isEnabled());
}

void TestLoginPage::rememberedEmailIsFilledIn()
{
    for (const int width : {1280, 480}) {
        Fixture f(width);
        f.server.route("POST", kLoginPath, ScriptedResponse::json(200, kSession));
        f.server.route("GET", kUpdatePath, ScriptedResponse::json(200, kNoUpdate));
        // Stored with spaces around it to show that the field gets the trimmed address. It is
        // written before show() because the page reads it while loading.
        f.store->write(EndpointConfigRepository::kLastEmailKey,
                       QStringLiteral(" ana@mercado.example "));
        f.show();
        QTRY_COMPARE(f.email()->text(), QStringLiteral("ana@mercado.example"));
        // With the e-mail filled in, the password is the only thing left to type, so the focus
        // goes there.
        QTRY_COMPARE(QApplication::focusWidget(), f.password());
        auto *notMe = f.find<QPushButton>("notMeLink");
        QVERIFY(notMe && notMe->isVisible());
        QCOMPARE(notMe->text(), QStringLiteral("Não sou eu"));
        QCOMPARE(notMe->accessibleName(), QStringLiteral("Não sou eu"));
        saveScreenshot(f.page.get(), QStringLiteral("login-remembered-%1").arg(width));
        // The narrow width is there for the layout and the screenshot; the typing below runs once,
        // at 1280.
        if (width != 1280)
            continue;

        // Another e-mail typed in: "Não sou eu" no longer speaks of it.
        QTest::keyClicks(f.email(), QStringLiteral(".br"));
        QVERIFY(!notMe->isVisible());
        // Three backspaces take ".br" off again. The field then matches the remembered address,
        // and the link comes back.
        QTest::keyClick(f.email(), Qt::Key_Backspace);
        QTest::keyClick(f.email(), Qt::Key_Backspace);
        QTest::keyClick(f.email(), Qt::Key_Backspace);
        QVERIFY(notMe->isVisible());

        // The password alone signs in.
        QTest::keyClicks(f.password(), QStringLiteral("pw"));
        QTest::keyClick(f.password(), Qt::Key_Return);
        QTRY_COMPARE(f.sessions.size(), 1);
        QCOMPARE(f.server.requests().first().body,
                 QByteArray(R"({"email":"ana@mercado.example","password":"pw"})"));
    }
}

// The address is remembered only once a session has been handed over, with or without a code. A
// refused password or a refused version leaves nothing stored, even though the platform accepted
// the password in the latter case.
void TestLoginPage::signInRemembersTheEmail_data()
{
    QTest::addColumn<QByteArray>("loginAnswer");
    QTest::addColumn<QByteArray>("updateAnswer");
    QTest::addColumn<bool>("remembered");
    const QByteArray mandatory =
        R"({"forceUpdate":true,"latest":{"version":"9","downloadUrl":"https://d.example/x"}})";
    const QByteArray challenge =
        R"({"twoFactor":{"challengeId":"c1","deliveryTarget":"a***@mercado.example"}})";
    QTest::newRow("signed in") << kSession << kNoUpdate << true;
    QTest::newRow("signed in with a code") << challenge << kNoUpdate << true;
    QTest::newRow("wrong password")
        << QByteArray(R"({"message":"Credenciais invalidas"})") << kNoUpdate << false;
    QTest::newRow("version refused") << kSession << mandatory << false;
}

void TestLoginPage::signInRemembersTheEmail()
{
    QFETCH(QByteArray, loginAnswer);
    QFETCH(QByteArray, updateAnswer);
    QFETCH(bool, remembered);
    // Unusual enough that the search through the stored values at the end cannot match it by
    // chance.
    const QString password = QStringLiteral("Senha#Secreta1");
    Fixture f;
    // The status is derived from the wording of the row's answer, so changing that message in the
    // table would turn the 401 into a 200.
    const bool rejected = loginAnswer.contains("Credenciais");
    f.server.route("POST", kLoginPath, ScriptedResponse::json(rejected ? 401 : 200, loginAnswer));
    f.server.route("POST",
                   QStringLiteral("/api/erp/auth/2fa/challenges/c1/verify"),
                   ScriptedResponse::json(200, kSession));
    f.server.route("GET", kUpdatePath, ScriptedResponse::json(200, updateAnswer));
    // A different address is stored first, so the final check can tell three outcomes apart: the
    // old address left in place, the new one stored, or none at all.
    f.store->write(EndpointConfigRepository::kLastEmailKey,
                   QStringLiteral("outra@mercado.example"));
    f.show();
    auto *notMe = f.find<QPushButton>("notMeLink");
    QVERIFY(notMe);
    QTRY_VERIFY(notMe->isVisible());
    // Forgets the old address and empties the field. Without this, signIn() would add the new
    // address to the end of the old one.
    QTest::mouseClick(notMe, Qt::LeftButton);
    f.signIn(QStringLiteral("  ana@mercado.example "), password);
    // The row's answers say which dialogs will appear, and the one for the code comes before the
    // one for the update.
    if (loginAnswer.contains("twoFactor")) {
        QTRY_VERIFY(f.page->findChild<TwoFactorDialog *>());
        auto *code = f.page->findChild<QLineEdit *>(QStringLiteral("twoFactorCode"));
        QTest::keyClicks(code, QStringLiteral("123456"));
        QTest::keyClick(code, Qt::Key_Return);
    }
    // Only the mandatory answer contains this key; kNoUpdate does not, so the other rows skip the
    // dialog.
    if (updateAnswer.contains("forceUpdate")) {
        QTRY_VERIFY(f.page->findChild<UpdateDialog *>());
        QTest::mouseClick(f.page->findChild<QPushButton *>(QStringLiteral("updateDownloadButton")),
                          Qt::LeftButton);
    }
    QTRY_VERIFY(!f.page->isBusy());
    QTRY_COMPARE(f.sessions.size(), remembered ? 1 : 0);
    // A missing key reads as an empty string, which is what the refused rows expect after the old
    // address has been forgotten.
    QCOMPARE(f.store->values().value(EndpointConfigRepository::kLastEmailKey),
             remembered ? QStringLiteral("ana@mercado.example") : QString());
    // The password is never kept, under any key.
    for (const QString &value : f.store->values())
        QVERIFY(!value.contains(password));
}

// The field is emptied whether or not the store obeys. When the store refuses, the banner has to
// say so, because the address is still kept and could be filled in again later.
void TestLoginPage::notMeForgetsTheEmail_data()
{
    QTest::addColumn<bool>("storeFails");
    QTest::addColumn<QString>("banner");
    QTest::newRow("forgotten") << false << "";
    QTest::newRow("keychain refuses")
        << true << "Nao foi possivel apagar o e-mail lembrado do cofre de senhas do sistema.";
}

void TestLoginPage::notMeForgetsTheEmail()
{
    QFETCH(bool, storeFails);
    QFETCH(QString, banner);
    Fixture f;
    f.store->write(EndpointConfigRepository::kLastEmailKey, QStringLiteral("ana@mercado.example"));
    f.show();
    QTRY_COMPARE(f.email()->text(), QStringLiteral("ana@mercado.example"));
    // Switched on only after the address has been stored and loaded; set earlier, it would make
    // the preparation itself fail. Forgetting the address counts as a write here.
    f.store->setFailWrites(storeFails);
    auto *notMe = f.find<QPushButton>("notMeLink");
    QVERIFY(notMe);
    QTest::mouseClick(notMe, Qt::LeftButton);
    // The field and the link change at once, without waiting; the focus and the banner may follow
    // a little later.
    QCOMPARE(f.email()->text(), QString());
    QVERIFY(!notMe->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), f.email());
    QTRY_COMPARE(f.banner(), banner);
    // The key is still present exactly when the store refused to give it up.
    QCOMPARE(f.store->values().contains(EndpointConfigRepository::kLastEmailKey), storeFails);
}

// The tests show real widgets and check the focus, so they need a full QApplication.
QTEST_MAIN(TestLoginPage)
#include "tst_login_page.moc"
