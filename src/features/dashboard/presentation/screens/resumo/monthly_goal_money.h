#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

#include <optional>

// The money rule of the monthly goal fields: a field holds a count of cents
// typed from the right ("R$ 0,01", "R$ 0,15", "R$ 1,50" ...).
namespace orvex {

namespace detail {

// 1234567 → "1.234.567".
ORVEX_APP_EXPORT QString formatThousands(quint64 value);
// 123456 → "R$ 1.234,56"; -250 → "-R$ 2,50".
ORVEX_APP_EXPORT QString formatCurrencyFromCents(qint64 cents);

} // namespace detail

// The digits of `text` read as cents: every other character is dropped, no
// digit gives 0, and more digits than a 64-bit count of cents holds give none.
ORVEX_APP_EXPORT std::optional<qint64> centsFromText(const QString &text);

// A goal as the field starts with it: rounded half away from zero to cents;
// goals beyond what a field can hold are clamped to its largest value.
ORVEX_APP_EXPORT qint64 centsOfGoal(double goal);

} // namespace orvex
