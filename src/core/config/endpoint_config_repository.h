#pragma once

#include "orvex/orvex_app_export.h"

#include "core/config/endpoint_config.h"

#include <QFuture>

#include <memory>
#include <optional>

namespace orvex {

class SecureStore;

// Keeps the user's choice of API base URLs in the secure store; loading
// falls back to the build defaults. Store failures reach the caller.
class ORVEX_APP_EXPORT EndpointConfigRepository
{
public:
    static inline const QString kQuovaKey = QStringLiteral("orvex_bi.config.quova_api_base_url");
    static inline const QString kOrvexKey = QStringLiteral("orvex_bi.config.orvex_api_base_url");

    explicit EndpointConfigRepository(std::shared_ptr<SecureStore> store);

    QFuture<EndpointConfig> load() const;
    QFuture<void> save(const EndpointConfig &config) const;

    static QString _pick(const std::optional<QString> &stored, const QString &fallback);

private:
    QFuture<void> _writeOrDelete(const QString &key, const QString &value) const;

    std::shared_ptr<SecureStore> m_store;
};

} // namespace orvex
