/*
 * Turns the addresses fixed at build time, and those entered as text, into one comparable form.
 * Base URLs lose surrounding blanks and one trailing slash; hosts are trimmed and lowercased. The
 * two API normalizers compare hosts to replace known default or legacy addresses with the current
 * default and leave other addresses in place.
 */
#include "core/config/app_config.h"

#include <orvex/build_config.h>

#include <QUrl>

namespace orvex {

QString AppConfig::defaultQuovaApiBaseUrl()
{
    return normalizeBaseUrl(QString::fromUtf8(build::kDefaultPlatformUrl));
}

QString AppConfig::defaultOrvexApiBaseUrl()
{
    return normalizeBaseUrl(QString::fromUtf8(build::kDefaultBiUrl));
}

QString AppConfig::defaultQuovaHost()
{
    return QString::fromUtf8(build::kDefaultPlatformHost).trimmed().toLower();
}

QString AppConfig::quovaLegacyHost()
{
    return QString::fromUtf8(build::kPlatformLegacyHost).trimmed().toLower();
}

QString AppConfig::orvexLegacyHost()
{
    return QString::fromUtf8(build::kBiLegacyHost).trimmed().toLower();
}

QString AppConfig::staffEmailDomain()
{
    return QString::fromUtf8(build::kStaffEmailDomain).trimmed().toLower();
}

QString AppConfig::normalizeBaseUrl(const QString &text)
{
    QString base = text.trimmed();
    // Only one slash goes: "host/api/" becomes "host/api", but "host/api//" keeps one.
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Empty for invalid text and also for text without a scheme, such as "host/api", which parses as a
// plain path.
QString AppConfig::hostOf(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return {};
    return parsed.host().trimmed().toLower();
}

QString AppConfig::normalizeQuovaApiBaseUrl(const QString &text)
{
    const QString base = normalizeBaseUrl(text);
    const QString host = hostOf(base);
    // The empty test keeps text without a host from matching a blank build constant. On a match
    // the whole URL is replaced, including its scheme, port and path.
    if (!host.isEmpty() && (host == defaultQuovaHost() || host == quovaLegacyHost()))
        return defaultQuovaApiBaseUrl();
    return base;
}

QString AppConfig::normalizeOrvexApiBaseUrl(const QString &text)
{
    const QString base = normalizeBaseUrl(text);
    // Blank text selects the default here, whereas normalizeQuovaApiBaseUrl returns it empty.
    if (base.isEmpty())
        return defaultOrvexApiBaseUrl();
    const QString host = hostOf(base);
    if (!host.isEmpty() &&
        (host == defaultQuovaHost() || host == quovaLegacyHost() || host == orvexLegacyHost()))
        return defaultOrvexApiBaseUrl();
    return base;
}

} // namespace orvex
