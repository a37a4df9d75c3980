#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

namespace orvex {

// How the KPI table writes the period column: by day, month or year.
enum class IndicadoresAggregation { day, month, year };

// "Dia", "Mes", "Ano".
ORVEX_APP_EXPORT QString indicadoresAggregationLabel(IndicadoresAggregation aggregation);

} // namespace orvex
