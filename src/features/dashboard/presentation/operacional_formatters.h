#pragma once

#include "orvex/orvex_app_export.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The operational formatter family, used by the price and promotion screens
// and by the overview's donut charts. Its rules differ from the shared
// Brazilian formatters on purpose (blank before "R$", one-decimal percent),
// so it lives in its own namespace beside the finance family's equal names.
namespace orvex::operacional {

// Sign, then " R$ ", grouped integer, "," and two decimals:
// 1234.5 -> " R$ 1.234,50", -3 -> "- R$ 3,00".
ORVEX_APP_EXPORT QString formatCurrency(double value);
// One decimal with a comma, then "%": 12.345 -> "12,3%".
ORVEX_APP_EXPORT QString formatPercent(double value);
// "dd/MM/yyyy", or "-" without a date.
ORVEX_APP_EXPORT QString formatShortDate(const std::optional<QDateTime> &date);

} // namespace orvex::operacional
