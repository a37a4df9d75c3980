#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

namespace orvex {

// The application's own version and build number, fixed by the build.
struct ORVEX_APP_EXPORT AppInfo
{
    QString version;
    QString buildNumber;

    static AppInfo current();
    bool operator==(const AppInfo &) const = default;
};

} // namespace orvex
