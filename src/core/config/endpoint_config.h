#pragma once

#include "orvex/orvex_app_export.h"

#include <QDebug>
#include <QString>

namespace orvex {

// The base URLs of the platform API and of the default BI API.
struct ORVEX_APP_EXPORT EndpointConfig
{
    QString quovaApiBaseUrl; // empty: the platform API is not configured
    QString orvexApiBaseUrl;

    // The defaults fixed when the application was built, normalised.
    static EndpointConfig fromEnvironment();
    EndpointConfig normalized() const;
    bool hasQuovaApi() const { return !quovaApiBaseUrl.trimmed().isEmpty(); }

    bool operator==(const EndpointConfig &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const EndpointConfig &config);

} // namespace orvex
