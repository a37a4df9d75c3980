#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

namespace orvex {

// Rules for the two API base URLs: trimming, and the rewriting of outdated
// addresses of the platform and the BI API to the current defaults.
class ORVEX_APP_EXPORT AppConfig
{
public:
    static QString defaultQuovaApiBaseUrl();
    static QString defaultOrvexApiBaseUrl();
    static QString defaultQuovaHost();
    static QString quovaLegacyHost();
    static QString orvexLegacyHost();
    static QString staffEmailDomain();

    // Trims and removes exactly one trailing "/".
    static QString normalizeBaseUrl(const QString &text);
    static QString normalizeQuovaApiBaseUrl(const QString &text);
    static QString normalizeOrvexApiBaseUrl(const QString &text);

    // Host of an absolute URL, trimmed and lower-cased; empty when the text
    // has no scheme or does not parse.
    static QString hostOf(const QString &url);
};

} // namespace orvex
