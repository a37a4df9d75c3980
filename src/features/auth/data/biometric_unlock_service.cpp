/*
 * Answers with futures that are already finished: the state has its default flags, all false,
 * saving completes without storing anything, and unlocking ends in an ApiException. The auth
 * service and store are only held; no method here calls them.
 */
#include "features/auth/data/biometric_unlock_service.h"

#include "core/network/api_exception.h"
#include "core/platform/secure_store.h"
#include "features/auth/data/auth_service.h"

#include <QPromise>

namespace orvex {

BiometricUnlockService::BiometricUnlockService(std::shared_ptr<const AuthService> auth,
                                               std::shared_ptr<SecureStore> store)
    : m_auth(std::move(auth))
    , m_store(std::move(store))
{}

QFuture<BiometricUnlockState> BiometricUnlockService::checkState() const
{
    return QtFuture::makeReadyFuture(BiometricUnlockState{});
}

QFuture<void> BiometricUnlockService::saveSession(const UserSession &) const
{
    // The refresh token stays in memory on the desktop.
    return QtFuture::makeReadyFuture();
}

QFuture<UserSession> BiometricUnlockService::unlock() const
{
    // With the default state canUnlock() is false, so the first throw is the one reached. Throwing
    // inside the continuation puts the exception in the returned future, so callers meet it in
    // onFailed and not as a throw from unlock().
    return checkState().then([](BiometricUnlockState state) -> UserSession {
        if (!state.canUnlock())
            throw ApiException(QStringLiteral("Biometria nao configurada neste aparelho."));
        // No user verification exists on the desktop, so nothing can confirm it.
        throw ApiException(QStringLiteral("Biometria nao confirmada."));
    });
}

QDebug operator<<(QDebug debug, const BiometricUnlockState &state)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "BiometricUnlockState(" << state.isSupported << ", "
                    << state.canCheckBiometrics << ", " << state.hasSavedSession << ')';
    return debug;
}

} // namespace orvex
