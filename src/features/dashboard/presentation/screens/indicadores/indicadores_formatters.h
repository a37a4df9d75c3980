#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/indicadores/indicadores_aggregation.h"

#include <QDate>
#include <QString>

// The KPI formatter family. Unlike the shared currency formatter, a negative
// amount keeps its minus sign after the symbol ("R$ -1.234,50").
namespace orvex {

// "R$ 1.234.567,89": two decimals, thousands grouped with ".".
ORVEX_APP_EXPORT QString formatIndicadorCurrency(double value);
// Three decimals with a comma: 2.5 -> "2,500".
ORVEX_APP_EXPORT QString formatIndicadorNumber(double value);
// "05/03/2025" by day, "03/2025" by month, "2025" by year.
ORVEX_APP_EXPORT QString formatIndicadorPeriod(QDate date, IndicadoresAggregation aggregation);

} // namespace orvex
