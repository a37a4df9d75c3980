#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

#include <optional>

// Reading and pre-filling the money fields of the price dialogs.
namespace orvex::operacional {

// The amount in a typed money text, or none when the text is not one.
// "R$" and blanks around are tolerated; "," is always the decimal point; a
// "." followed by exactly three digits (and then the end, a "," or another
// such group) groups thousands, any other "." is the decimal point. So
// "1.234,50", "1234,50" and "1.234.5" give 1234.5, "12.90" and "12,9" give
// 12.9; a second decimal point ("1.2.3", "1,2,3") or any other character
// ("abc", "12a") gives none. A sign is accepted only in front.
ORVEX_APP_EXPORT std::optional<double> parseMoney(const QString &text);

// A price as the field starts with it: two decimals, "," as decimal point,
// no thousands separator (1234.5 -> "1234,50").
ORVEX_APP_EXPORT QString moneyFieldText(double value);

} // namespace orvex::operacional
