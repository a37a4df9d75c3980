#pragma once

#include "core/json/json_lookup.h"

#include <QByteArray>
#include <QString>

// Request bodies: keys in the order they were added, decimals written plainly
// (12.9, 12.0) instead of Boost.JSON's 1.29E1.
namespace orvex::json {

QByteArray toJsonText(const Value &value);
void appendJsonText(std::string &out, const Value &value);

// Quoted JSON string for a UTF-8 text.
void appendQuoted(std::string &out, std::string_view text);

// Boost.JSON strings are UTF-8; these bridge from QString.
std::string toUtf8(const QString &text);
Value textValue(const QString &text);

} // namespace orvex::json
