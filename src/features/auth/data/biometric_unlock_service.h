#pragma once

#include "orvex/orvex_app_export.h"

#include "features/auth/domain/access_scope.h"

#include <QDebug>
#include <QFuture>

#include <memory>

namespace orvex {

class AuthService;
class SecureStore;

struct ORVEX_APP_EXPORT BiometricUnlockState
{
    bool isSupported = false;
    bool canCheckBiometrics = false;
    bool hasSavedSession = false;

    bool canEnable() const { return isSupported && canCheckBiometrics; }
    bool canUnlock() const { return canEnable() && hasSavedSession; }
    bool operator==(const BiometricUnlockState &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const BiometricUnlockState &state);

// Signing in again with the operating system's user verification and a
// stored refresh token. The desktop build offers no such verification: the
// capability answer is fixed to "unsupported", no refresh token is ever
// written, and unlocking always fails before anything is asked or read.
class ORVEX_APP_EXPORT BiometricUnlockService
{
public:
    static inline const QString kRefreshTokenKey = QStringLiteral("orvex_bi.refresh_token");

    BiometricUnlockService(std::shared_ptr<const AuthService> auth,
                           std::shared_ptr<SecureStore> store);

    QFuture<BiometricUnlockState> checkState() const;
    QFuture<void> saveSession(const UserSession &session) const;
    QFuture<UserSession> unlock() const;

private:
    std::shared_ptr<const AuthService> m_auth;
    std::shared_ptr<SecureStore> m_store;
};

} // namespace orvex
