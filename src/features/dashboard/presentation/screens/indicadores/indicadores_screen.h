#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/indicadores/indicadores_aggregation.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_data.h"

#include <QWidget>

class QVBoxLayout;

namespace orvex {

struct DashboardPageContext;

class IndicadoresPeriodSelector;

// The KPI page: the period selector, then the KPI table of the period, or the
// store comparison table when two or more stores have hourly sales. The chosen
// aggregation goes out through aggregationChanged so that the page builder can
// hand it back to the page it builds after the next load.
class ORVEX_APP_EXPORT IndicadoresScreen : public QWidget
{
    Q_OBJECT
public:
    IndicadoresScreen(const IndicadoresData &data,
                      IndicadoresAggregation initialAggregation = IndicadoresAggregation::day,
                      QWidget *parent = nullptr);

    IndicadoresAggregation aggregation() const { return m_aggregation; }
    void _selectAggregation(IndicadoresAggregation aggregation);

signals:
    void aggregationChanged(IndicadoresAggregation aggregation);

private:
    void buildTable();

    IndicadoresData m_data;
    IndicadoresAggregation m_aggregation;
    IndicadoresPeriodSelector *m_selector;
    QVBoxLayout *m_column;
    QWidget *m_table = nullptr;
};

// The KPI page of a loaded summary, starting with the aggregation last chosen
// and keeping each new choice in the context's page choices.
ORVEX_APP_EXPORT IndicadoresScreen *buildIndicadoresPage(const DashboardPageContext &context,
                                                         QWidget *parent);

} // namespace orvex
