/*
 * Passes an address to the desktop only if it is valid, names a host and uses http or https;
 * otherwise returns false without opening anything.
 */
#include "core/platform/url_opener.h"

#include <QDesktopServices>

namespace orvex {

bool UrlOpener::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace orvex
