#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

// The finance formatter family: receivables and payables charts and the gross
// profitability panel. Money carries a blank after "R$" and a "- " in front
// when negative; chart axes use compact amounts without a currency symbol.
namespace orvex::financeiro {

// "R$ 1.234,50"; below zero "- R$ 1.234,50"; a negative zero prints as zero.
ORVEX_APP_EXPORT QString formatCurrency(double value);
// Axis amounts: 2500 -> "2,5 mil", 25000 -> "25 mil", 1250000 -> "1,3 mi",
// values under a thousand without decimals ("850"), "-" in front when negative.
ORVEX_APP_EXPORT QString formatCompactCurrency(double value);
// Two decimals with a comma, then "%": 12.5 -> "12,50%".
ORVEX_APP_EXPORT QString formatPercent(double value);
// Whole quantities without decimals (3 -> "3"), others with two (2.5 -> "2,50"); no grouping.
ORVEX_APP_EXPORT QString formatQuantity(double value);

} // namespace orvex::financeiro
