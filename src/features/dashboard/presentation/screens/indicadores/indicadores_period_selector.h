/*
 * Declares the row in which the user picks the KPI period; it wraps a segmented selector and takes
 * the callback for choices at construction.
 */
#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/indicadores/indicadores_aggregation.h"

#include <QWidget>

#include <functional>

namespace orvex {

class SegmentedSelector;

// "Dia" / "Mes" / "Ano": how the KPI table writes its period column.
class ORVEX_APP_EXPORT IndicadoresPeriodSelector : public QWidget
{
    Q_OBJECT
public:
    IndicadoresPeriodSelector(IndicadoresAggregation current,
                              std::function<void(IndicadoresAggregation)> onChanged,
                              QWidget *parent = nullptr);

    IndicadoresAggregation current() const;
    // The KPI screen goes through this to set the current segment when the aggregation changes.
    SegmentedSelector *selector() const { return m_selector; }

private:
    SegmentedSelector *m_selector;
};

} // namespace orvex
