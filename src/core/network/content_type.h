#pragma once

#include "orvex/orvex_app_export.h"

#include <QByteArray>

#include <optional>

namespace orvex {

// The charset parameter of a Content-Type value, quotes removed; nullopt
// when it has none.
ORVEX_APP_EXPORT std::optional<QByteArray> charsetOf(const QByteArray &contentType);

// Whether a body of this content type is read as UTF-8 as it is: a UTF-8
// charset, or JSON that names no charset.
ORVEX_APP_EXPORT bool isUtf8Text(const QByteArray &contentType);

} // namespace orvex
