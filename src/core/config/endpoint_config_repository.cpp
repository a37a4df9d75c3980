/*
 * Loads and saves the API base URLs and the last e-mail as separate entries of the secure store.
 * Writing goes through _writeOrDelete() and reading the URLs through _pick(), which agree that a
 * blank value means no entry, so saving a blank URL brings back the build default on the next
 * load. The asynchronous steps hold the store by shared pointer and can outlive the repository
 * object.
 */
#include "core/config/endpoint_config_repository.h"

#include "core/platform/secure_store.h"

namespace orvex {

EndpointConfigRepository::EndpointConfigRepository(std::shared_ptr<SecureStore> store)
    : m_store(std::move(store))
{}

QString EndpointConfigRepository::_pick(const std::optional<QString> &stored,
                                        const QString &fallback)
{
    const QString trimmed = stored ? stored->trimmed() : QString();
    return trimmed.isEmpty() ? fallback : trimmed;
}

QFuture<EndpointConfig> EndpointConfigRepository::load() const
{
    const EndpointConfig defaults = EndpointConfig::fromEnvironment();
    auto store = m_store;
    // The second read starts once the first has succeeded; a failed read skips the later steps and
    // reaches the caller through the returned future. unwrap() flattens the future inside a future
    // that the nested step creates.
    return store->read(kQuovaKey)
        .then([store, defaults](const std::optional<QString> &quova) {
            return store->read(kOrvexKey).then(
                [defaults, quova](const std::optional<QString> &orvex) {
                    return EndpointConfig{_pick(quova, defaults.quovaApiBaseUrl),
                                          _pick(orvex, defaults.orvexApiBaseUrl)}
                        .normalized();
                });
        })
        .unwrap();
}

QFuture<void> EndpointConfigRepository::save(const EndpointConfig &config) const
{
    const EndpointConfig normalized = config.normalized();
    // A copy shares the store through its pointer, so the second write does not need the original
    // object.
    const EndpointConfigRepository self = *this;
    return _writeOrDelete(kQuovaKey, normalized.quovaApiBaseUrl)
        .then([self, normalized] {
            return self._writeOrDelete(kOrvexKey, normalized.orvexApiBaseUrl);
        })
        .unwrap();
}

QFuture<QString> EndpointConfigRepository::loadLastEmail() const
{
    return m_store->read(kLastEmailKey).then([](std::optional<QString> stored) {
        return stored ? stored->trimmed() : QString();
    });
}

QFuture<void> EndpointConfigRepository::saveLastEmail(const QString &email) const
{
    return _writeOrDelete(kLastEmailKey, email);
}

QFuture<void> EndpointConfigRepository::forgetLastEmail() const
{
    return m_store->remove(kLastEmailKey);
}

QFuture<void> EndpointConfigRepository::_writeOrDelete(const QString &key,
                                                       const QString &value) const
{
    const QString trimmed = value.trimmed();
    // Removing the key, not storing an empty text, keeps "not set" down to one form in the store.
    if (trimmed.isEmpty())
        return m_store->remove(key);
    return m_store->write(key, trimmed);
}

} // namespace orvex
