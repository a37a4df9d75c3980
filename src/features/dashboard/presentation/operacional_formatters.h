#pragma once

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
QString formatCurrency(double value);
// One decimal with a comma, then "%": 12.345 -> "12,3%".
QString formatPercent(double value);
// "dd/MM/yyyy", or "-" without a date.
QString formatShortDate(const std::optional<QDateTime> &date);

} // namespace orvex::operacional
