/*
 * Pins down how biometric unlock behaves on desktop: the state is available at once and equals a
 * default one, saving a session leaves the store untouched, and unlocking fails with a fixed
 * message. The auth configuration and the unlock service share one in-memory store.
 */
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "features/auth/data/auth_service.h"
#include "features/auth/data/biometric_unlock_service.h"
#include "support/future_wait.h"

#include <QTest>

using namespace orvex;
using namespace orvex::test;

class TestBiometricUnlockService : public QObject
{
    Q_OBJECT
private slots:
    void desktopAnswersUnsupportedAndKeepsNothing();
};

void TestBiometricUnlockService::desktopAnswersUnsupportedAndKeepsNothing()
{
    auto store = std::make_shared<InMemorySecureStore>();
    // Planted before the service exists, so the comparison after saveSession catches both an
    // overwrite with "r" and a removal of the entry.
    store->write(BiometricUnlockService::kRefreshTokenKey, QStringLiteral("stale"));
    auto auth = std::make_shared<AuthService>(EndpointConfigRepository(store));
    const BiometricUnlockService service(auth, store);

    const auto state = service.checkState();
    QVERIFY(state.isFinished());
    QCOMPARE(state.result(), BiometricUnlockState{});

    UserSession session;
    session.accessToken = QStringLiteral("a");
    session.refreshToken = QStringLiteral("r");
    QVERIFY(waitFor(service.saveSession(session)));
    QCOMPARE(store->values().value(BiometricUnlockService::kRefreshTokenKey),
             QStringLiteral("stale"));

    const auto failure = failureOf<ApiException>(service.unlock());
    QVERIFY(failure);
    QCOMPARE(failure->message(), QStringLiteral("Biometria nao configurada neste aparelho."));
}

QTEST_GUILESS_MAIN(TestBiometricUnlockService)
#include "tst_biometric_unlock_service.moc"
