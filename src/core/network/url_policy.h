#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>
#include <QUrl>

namespace orvex {

// Which addresses may carry a password or a bearer token. https goes to any
// host; plain http only to this computer (the local stand-in and the tests),
// where nothing crosses a network. An address with user info is refused: it
// carries a credential of its own and can disguise the host it names.
enum class UrlProblem {
    none,
    invalid,         // not an absolute URL with a host
    scheme,          // neither http nor https
    userInfo,        // "user:password@" before the host
    queryOrFragment, // a base URL with "?" or "#": paths and queries are added to it
    clearText,       // http to a host other than this computer
};

// 127.0.0.0/8, ::1 (also as an IPv4-mapped address) and "localhost".
ORVEX_APP_EXPORT bool isLoopbackHost(const QString &host);

ORVEX_APP_EXPORT UrlProblem credentialUrlProblem(const QUrl &url);
ORVEX_APP_EXPORT UrlProblem credentialUrlProblem(const QString &url);
// The same, for a base URL that request paths are appended to.
ORVEX_APP_EXPORT UrlProblem baseUrlProblem(const QUrl &url);
ORVEX_APP_EXPORT UrlProblem baseUrlProblem(const QString &url);

} // namespace orvex
