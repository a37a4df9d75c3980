#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QByteArray>
#include <QString>

// Request bodies: keys in the order they were added, decimals written plainly
// (12.9, 12.0) instead of Boost.JSON's 1.29E1.
namespace orvex::json {

ORVEX_APP_EXPORT QByteArray toJsonText(const Value &value);
ORVEX_APP_EXPORT void appendJsonText(std::string &out, const Value &value);

// Quoted JSON string for a UTF-8 text.
ORVEX_APP_EXPORT void appendQuoted(std::string &out, std::string_view text);

// Boost.JSON strings are UTF-8; these bridge from QString.
ORVEX_APP_EXPORT std::string toUtf8(const QString &text);
ORVEX_APP_EXPORT Value textValue(const QString &text);

} // namespace orvex::json
