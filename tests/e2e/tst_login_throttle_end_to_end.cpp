#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/status_banner.h"
#include "core/update/app_update_service.h"
#include "features/auth/data/auth_service.h"
#include "features/auth/data/biometric_unlock_service.h"
#include "features/auth/presentation/login_page.h"
#include "standin_process.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

// The login page against the stand-in, which locks an e-mail after repeated
// failed sign-ins: the user reads the platform's own words for it.
class TestLoginThrottleEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QVERIFY(m_standin.stop()); }
    void lockedSignInShowsThePlatformMessage();

private:
    StandinProcess m_standin;
};

void TestLoginThrottleEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
    // Two failures lock the e-mail, and the 120 seconds match the one or two minutes that the
    // message may name.
    QVERIFY2(m_standin.start({QStringLiteral("--quiet"),
                              QStringLiteral("--login-failures-email"),
                              QStringLiteral("2"),
                              QStringLiteral("--login-lockout"),
                              QStringLiteral("120")}),
             qPrintable(m_standin.output()));
}

void TestLoginThrottleEndToEnd::lockedSignInShowsThePlatformMessage()
{
    auto store = std::make_shared<InMemorySecureStore>();
    // The port is known only once the server runs, so the address is put together here.
    store->write(EndpointConfigRepository::kQuovaKey,
                 QStringLiteral("http://127.0.0.1:%1").arg(m_standin.platformPort()));
    const EndpointConfigRepository repository(store);
    auto auth = std::make_shared<AuthService>(repository);
    // Declared before the page, whose callback holds a reference to it, so that it outlives the
    // page.
    QList<UserSession> sessions;
    LoginPage page(auth,
                   std::make_shared<BiometricUnlockService>(auth, store),
                   std::make_shared<AppUpdateService>(repository),
                   repository,
                   std::make_shared<RecordingUrlOpener>(),
                   AppInfo{QStringLiteral("1.0.0"), QStringLiteral("1")},
                   [&sessions](const UserSession &session) { sessions << session; });
    page.resize(1280, 720);
    page.show();
    QTRY_VERIFY(page.isConfigured());

    auto *email = page.findChild<QLineEdit *>(QStringLiteral("emailField"));
    auto *password = page.findChild<QLineEdit *>(QStringLiteral("passwordField"));
    // Clears both fields first, since typed keys would otherwise be added to the text of the last
    // try. It returns once the page is no longer busy.
    const auto attempt = [&](const QString &typed) {
        email->clear();
        password->clear();
        QTest::keyClicks(email, QStringLiteral("gerente@bompreco.example"));
        QTest::keyClicks(password, typed);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 30000);
    };
    // A missing or hidden banner reads as an empty text, which matches neither expected message,
    // so the retrying checks keep waiting.
    const auto banner = [&page] {
        auto *shown = page.findChild<StatusBanner *>(QStringLiteral("loginErrorBanner"));
        return shown && shown->isVisible() ? shown->message() : QString();
    };

    // The count equals the server's limit: both of these tries still get the plain answer, and the
    // third is the first to meet the lock.
    for (int i = 0; i < 2; ++i) {
        attempt(QStringLiteral("senha-errada"));
        QTRY_COMPARE(banner(), QStringLiteral("E-mail ou senha invalidos."));
    }
    // The lock lasts what is left of the two-minute window.
    const QRegularExpression locked(QStringLiteral("^Muitas tentativas de entrada sem sucesso\\. "
                                                   "Tente novamente em (1 minuto|2 minutos)\\.$"));
    attempt(QStringLiteral("senha-errada"));
    QTRY_VERIFY2(locked.match(banner()).hasMatch(), qPrintable(banner()));
    // While locked even the right password waits.
    attempt(QString::fromStdString(StandinProcess::passwordOf("gerente@bompreco.example")));
    QTRY_VERIFY2(locked.match(banner()).hasMatch(), qPrintable(banner()));
    // No try, the one with the right password included, may have reached the sign-in callback.
    QVERIFY(sessions.isEmpty());
    saveScreenshot(&page, QStringLiteral("login-throttled-1280"));
}

QTEST_MAIN(TestLoginThrottleEndToEnd)
#include "tst_login_throttle_end_to_end.moc"
