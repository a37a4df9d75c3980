/*
 * Builds the pair of API base URLs from the built-in defaults, normalises each URL by its own
 * AppConfig rule, and prints the pair for debugging.
 */
#include "core/config/endpoint_config.h"

#include "core/config/app_config.h"

namespace orvex {

EndpointConfig EndpointConfig::fromEnvironment()
{
    return EndpointConfig{AppConfig::defaultQuovaApiBaseUrl(), AppConfig::defaultOrvexApiBaseUrl()}
        .normalized();
}

EndpointConfig EndpointConfig::normalized() const
{
    return {AppConfig::normalizeQuovaApiBaseUrl(quovaApiBaseUrl),
            AppConfig::normalizeOrvexApiBaseUrl(orvexApiBaseUrl)};
}

QDebug operator<<(QDebug debug, const EndpointConfig &config)
{
    // Restores the stream's spacing on return; otherwise nospace() would carry over to what the
    // caller prints next.
    QDebugStateSaver saver(debug);
    debug.nospace() << "EndpointConfig(" << config.quovaApiBaseUrl << ", " << config.orvexApiBaseUrl
                    << ')';
    return debug;
}

} // namespace orvex
