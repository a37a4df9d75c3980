#pragma once

#include <QDate>
#include <QString>

// The sales formatter family, shared by the two tabs of the sales page. Its
// currency keeps the minus sign after "R$ " and its percent carries a "+" for
// gains, unlike the shared Brazilian formatters.
namespace orvex {

// "R$ " + grouped integer + "," + two decimals: R$ 1.234,50, R$ -1.234,50.
QString vendasCurrency(double value);
// R$ 1,2 mi from a million up, R$ 13 mil from a thousand up, else vendasCurrency.
QString vendasCompactCurrency(double value);
// Two decimals with a comma and "%", "+" above zero: +12,50%, 0,00%, -3,10%.
QString vendasPercent(double value);
// "dd/MM".
QString vendasShortDate(QDate date);
// "dd/MM/yyyy".
QString vendasFullDate(QDate date);

} // namespace orvex
