#pragma once

#include "orvex/orvex_app_export.h"

#include <QDate>
#include <QString>

// The sales formatter family, shared by the two tabs of the sales page. Its
// currency keeps the minus sign after "R$ " and its percent carries a "+" for
// gains, unlike the shared Brazilian formatters.
namespace orvex {

// "R$ " + grouped integer + "," + two decimals: R$ 1.234,50, R$ -1.234,50.
ORVEX_APP_EXPORT QString vendasCurrency(double value);
// R$ 1,2 mi from a million up, R$ 13 mil from a thousand up, else vendasCurrency.
ORVEX_APP_EXPORT QString vendasCompactCurrency(double value);
// Two decimals with a comma and "%", "+" above zero: +12,50%, 0,00%, -3,10%.
ORVEX_APP_EXPORT QString vendasPercent(double value);
// "dd/MM".
ORVEX_APP_EXPORT QString vendasShortDate(QDate date);
// "dd/MM/yyyy".
ORVEX_APP_EXPORT QString vendasFullDate(QDate date);

} // namespace orvex
