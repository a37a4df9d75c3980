/*
 * Shows the KPI page as a column holding the period selector and one table beneath it. A choice in
 * the selector reaches _selectAggregation, which stores it, rebuilds the table if needed and emits
 * the signal. The page builder listens to that signal to remember the choice.
 */
#include "features/dashboard/presentation/screens/indicadores/indicadores_screen.h"

#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_period_selector.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_tables.h"

#include "core/ui/segmented_selector.h"

#include <QVBoxLayout>

namespace orvex {

IndicadoresScreen::IndicadoresScreen(const IndicadoresData &data,
                                     IndicadoresAggregation initialAggregation,
                                     QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_aggregation(initialAggregation)
    , m_selector(new IndicadoresPeriodSelector(
          initialAggregation,
          [this](IndicadoresAggregation aggregation) { _selectAggregation(aggregation); },
          this))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("indicadoresScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_column->addWidget(m_selector);
    buildTable();
}

void IndicadoresScreen::_selectAggregation(IndicadoresAggregation aggregation)
{
    // Also ends a possible loop: if setting the index below reports the choice back here,
    // m_aggregation already holds it.
    if (aggregation == m_aggregation)
        return;
    m_aggregation = aggregation;
    // The enumerator's number serves as the segment index, so both must keep the same order.
    m_selector->selector()->setCurrentIndex(int(aggregation));
    buildTable();
    emit aggregationChanged(aggregation);
}

void IndicadoresScreen::buildTable()
{
    // Only the KPI table writes the period; the comparison table does not change.
    if (m_table && m_data.storeGroups.size() >= 2)
        return;
    // Deleting the old table also takes it out of the layout; on the first call the pointer is
    // null and nothing happens.
    delete m_table;
    if (m_data.storeGroups.size() >= 2)
        m_table = new IndicadoresStoreComparisonTable(m_data.storeGroups, this);
    else
        m_table = new IndicadoresTable(m_data.items, m_aggregation, this);
    m_column->addWidget(m_table);
}

IndicadoresScreen *buildIndicadoresPage(const DashboardPageContext &context, QWidget *parent)
{
    // A shared copy, captured by the connection below, keeps the choices alive as long as the
    // screen, even if the context goes first.
    const std::shared_ptr<DashboardPageChoices> choices = context.choices;
    auto *screen = new IndicadoresScreen(
        detail::indicadoresFromResumo(*context.data, context.startDate, context.selectedStores()),
        choices ? choices->indicadoresAggregation : IndicadoresAggregation::day,
        parent);
    if (choices) {
        QObject::connect(screen,
                         &IndicadoresScreen::aggregationChanged,
                         screen,
                         [choices](IndicadoresAggregation aggregation) {
                             choices->indicadoresAggregation = aggregation;
                         });
    }
    return screen;
}

} // namespace orvex
