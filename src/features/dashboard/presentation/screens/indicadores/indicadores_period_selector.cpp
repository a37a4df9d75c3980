/*
 * Offers the three aggregations as segments and reports the user's choice through a callback. One
 * ordered array links the two sides: it supplies the labels, turns a segment index back into an
 * aggregation for the callback, and answers queries for the current choice.
 */
#include "features/dashboard/presentation/screens/indicadores/indicadores_period_selector.h"

#include "core/ui/segmented_selector.h"

#include <QHBoxLayout>

namespace orvex {

namespace {
// The position here is the segment index. The constructor also selects by int(current), so the
// enumerators' values must follow this same order.
constexpr IndicadoresAggregation kOrder[] = {
    IndicadoresAggregation::day, IndicadoresAggregation::month, IndicadoresAggregation::year};
} // namespace

IndicadoresPeriodSelector::IndicadoresPeriodSelector(
    IndicadoresAggregation current,
    std::function<void(IndicadoresAggregation)> onChanged,
    QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("indicadoresPeriodSelector"));
    QList<SegmentOption> options;
    for (const IndicadoresAggregation aggregation : kOrder)
        options.append({QString(), indicadoresAggregationLabel(aggregation)});
    m_selector = new SegmentedSelector(options, this);
    // Set before the signal is connected, so the initial selection does not reach the callback.
    m_selector->setCurrentIndex(int(current));
    m_selector->setMinimumWidth(m_selector->sizeHint().width());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_selector);
    row->addStretch(1);
    connect(m_selector,
            &SegmentedSelector::currentChanged,
            this,
            [onChanged = std::move(onChanged)](int index) {
                // An empty callback is allowed, and an index outside the array, such as -1 for no
                // selection, is dropped before it is used.
                if (onChanged && index >= 0 && index < int(std::size(kOrder)))
                    onChanged(kOrder[index]);
            });
}

IndicadoresAggregation IndicadoresPeriodSelector::current() const
{
    // The clamp keeps the lookup inside the array; an index of -1 reads as the first entry, day.
    return kOrder[std::clamp(m_selector->currentIndex(), 0, int(std::size(kOrder)) - 1)];
}

} // namespace orvex
