#pragma once

#include "orvex/orvex_app_export.h"

#include <optional>
#include <string>
#include <string_view>

// The rules that turn a number written as text into a number: typed input
// and number texts inside payloads alike. Each rule is named after what it
// does with "," and "."; callers pick the one their text follows.
namespace orvex {

// The text without the ASCII blanks (space, tab, line ends) at either end.
ORVEX_APP_EXPORT std::string_view trimAscii(std::string_view text);

// A plain number text (integer or decimal, blanks around it ignored).
ORVEX_APP_EXPORT std::optional<double> parseNumber(std::string_view text);

// "Decimal comma": "12,5" -> 12.5 and "12.5" -> 12.5; "1.234,56" does not parse.
ORVEX_APP_EXPORT std::optional<double> parseDecimalComma(std::string_view text);
// "Thousands dot": "1.234,56" -> 1234.56, "12,5" -> 12.5 and "12.5" -> 125.
ORVEX_APP_EXPORT std::optional<double> parseThousandsDot(std::string_view text);
// Tells a thousands dot from a decimal point by its shape:
// "1.234" -> "1234", "12.5" and "0.125" unchanged, "1.234,56" -> "1234.56".
ORVEX_APP_EXPORT std::string normalizeNumberText(std::string_view text);
ORVEX_APP_EXPORT std::optional<double> parseNormalized(std::string_view text);

} // namespace orvex
