#pragma once

#include <QString>

namespace orvex {

// The application's own version and build number, fixed by the build.
struct AppInfo
{
    QString version;
    QString buildNumber;

    static AppInfo current();
    bool operator==(const AppInfo &) const = default;
};

} // namespace orvex
