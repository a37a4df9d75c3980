#pragma once

#include "orvex/orvex_app_export.h"

#include "core/config/endpoint_config.h"

#include <QFuture>

#include <memory>
#include <optional>

namespace orvex {

class SecureStore;

// Keeps the user's choice of API base URLs in the secure store; loading
// falls back to the build defaults. Beside them it keeps the e-mail of the
// last successful sign-in (never a password), which the login page fills in.
// Store failures reach the caller.
class ORVEX_APP_EXPORT EndpointConfigRepository
{
public:
    static inline const QString kQuovaKey = QStringLiteral("orvex_bi.config.quova_api_base_url");
    static inline const QString kOrvexKey = QStringLiteral("orvex_bi.config.orvex_api_base_url");
    static inline const QString kLastEmailKey = QStringLiteral("orvex_bi.config.last_email");

    explicit EndpointConfigRepository(std::shared_ptr<SecureStore> store);

    QFuture<EndpointConfig> load() const;
    QFuture<void> save(const EndpointConfig &config) const;

    // The remembered e-mail without surrounding blanks; empty when none is kept.
    QFuture<QString> loadLastEmail() const;
    // Keeps `email` (trimmed); an empty one forgets it.
    QFuture<void> saveLastEmail(const QString &email) const;
    QFuture<void> forgetLastEmail() const;

    static QString _pick(const std::optional<QString> &stored, const QString &fallback);

private:
    QFuture<void> _writeOrDelete(const QString &key, const QString &value) const;

    std::shared_ptr<SecureStore> m_store;
};

} // namespace orvex
