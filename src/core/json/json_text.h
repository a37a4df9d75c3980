#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The text form of JSON values and the rules that turn number texts into numbers.
namespace orvex::json {

// Shortest text that reads back as the same double, with ".0" on integral
// values (12.0 -> "12.0", 0.1 -> "0.1", 1e21 -> "1e+21", NaN -> "NaN").
ORVEX_APP_EXPORT std::string doubleText(double value);

// The text form of any value: a text as it is, 12 as "12", 12.0 as "12.0",
// true/false, null as "null", lists and objects as their JSON text.
ORVEX_APP_EXPORT std::string textFormUtf8(const Value &value);
ORVEX_APP_EXPORT QString textForm(const Value &value);

// Text form with surrounding blanks removed; empty for null or a missing value.
ORVEX_APP_EXPORT QString trimmedText(const Value *value);

ORVEX_APP_EXPORT std::string_view trimAscii(std::string_view text);

// A plain number text (integer or decimal, blanks around it ignored).
ORVEX_APP_EXPORT std::optional<double> parseNumber(std::string_view text);

// Number-text rules. The readers of each payload family pick one.
// "12,5" -> 12.5 and "12.5" -> 12.5; "1.234,56" does not parse.
ORVEX_APP_EXPORT std::optional<double> parseDecimalComma(std::string_view text);
// "1.234,56" -> 1234.56, "12,5" -> 12.5 and "12.5" -> 125.
ORVEX_APP_EXPORT std::optional<double> parseThousandsDot(std::string_view text);
// Tells a thousands dot from a decimal point by its shape:
// "1.234" -> "1234", "12.5" and "0.125" unchanged, "1.234,56" -> "1234.56".
ORVEX_APP_EXPORT std::string normalizeNumberText(std::string_view text);
ORVEX_APP_EXPORT std::optional<double> parseNormalized(std::string_view text);

// A JSON number as a double; nullopt for every other kind.
inline std::optional<double> numberOf(const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::int64:
        return double(value.get_int64());
    case boost::json::kind::uint64:
        return double(value.get_uint64());
    case boost::json::kind::double_:
        return value.get_double();
    default:
        return std::nullopt;
    }
}

// Rounds halves away from zero; NaN and infinities give 0.
ORVEX_APP_EXPORT qint64 roundToInteger(double value);

} // namespace orvex::json
