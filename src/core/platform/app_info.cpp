/*
 * Fills AppInfo from the constants in the build configuration header.
 */
#include "core/platform/app_info.h"

#include <orvex/build_config.h>

namespace orvex {

AppInfo AppInfo::current()
{
    return {QString::fromLatin1(build::kVersion), QString::fromLatin1(build::kBuildNumber)};
}

} // namespace orvex
