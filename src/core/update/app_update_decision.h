#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDebug>
#include <QString>

#include <optional>

namespace orvex {

// The newest package the platform offers for this product and channel.
struct ORVEX_APP_EXPORT AppUpdatePackage
{
    QString version;
    QString downloadUrl;
    std::optional<qint64> buildNumber;
    std::optional<QString> releaseNotes;

    static AppUpdatePackage fromJson(const json::Object &object);
    bool operator==(const AppUpdatePackage &) const = default;
};

// The platform's answer to "may this version be used, and is there a newer one?".
// Keys are read exactly as written, at the top level of the answer.
struct ORVEX_APP_EXPORT AppUpdateDecision
{
    QString status;
    bool updateAvailable = false;
    bool forceUpdate = false;
    QString message;
    std::optional<AppUpdatePackage> latest;

    static AppUpdateDecision fromJson(const json::Object &object);

    bool isConfigured() const { return status != QLatin1String("not_configured"); }
    bool shouldNotify() const { return isConfigured() && (updateAvailable || forceUpdate); }
    // "Baixar" is offered only for a package with a web address.
    bool hasDownloadUrl() const;

    bool operator==(const AppUpdateDecision &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const AppUpdatePackage &package);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const AppUpdateDecision &decision);

} // namespace orvex
