#pragma once

#include <QString>

namespace orvex {

// How the KPI table writes the period column: by day, month or year.
enum class IndicadoresAggregation { day, month, year };

// "Dia", "Mes", "Ano".
QString indicadoresAggregationLabel(IndicadoresAggregation aggregation);

} // namespace orvex
