#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

#include <optional>

// Brazilian notation for figures: "." groups thousands, "," separates
// decimals, money as "R$ 1.234,56". Independent of the system locale.
namespace orvex {

// Places default to 0 for whole values and 2 otherwise.
ORVEX_APP_EXPORT QString formatBrazilianNumber(double value,
                                               std::optional<int> decimals = std::nullopt);
// "-R$ 1.234,56": the minus sign stands before the currency symbol.
ORVEX_APP_EXPORT QString formatBrazilianCurrency(double value);
ORVEX_APP_EXPORT QString formatBrazilianPercent(double value, int decimals);

namespace detail {

// 1234567 -> 1.234.567
ORVEX_APP_EXPORT QString groupThousands(const QString &digits);

} // namespace detail

// The exact stored value in fixed notation, halves rounded away from zero
// (2.5 -> "3", 2.675 at 2 places -> "2.67" since it is stored just below).
// NaN and infinities count as 0; the sign is left to the caller.
ORVEX_APP_EXPORT QString fixedMagnitude(double value, int places);

} // namespace orvex
