/*
 * Stacks the sections of the hourly tab from top to bottom: line chart, best and lowest hour, list
 * of hours and store carousel. The constructor does all the work and passes the slots on as
 * received; only the highlight pair needs them ranked first. Highlights and carousel are created
 * on a condition, so their pointers can stay null.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_horario_screen.h"

#include "core/ui/card.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_line_chart.h"
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_list.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_carousel.h"

#include <QVBoxLayout>

namespace orvex {

VendasHorarioScreen::VendasHorarioScreen(const QList<HourlySaleSlot> &hourSlots,
                                         const QList<StoreHourlySales> &storeSales,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasHorarioScreen"));
    setMaximumWidth(kMaxWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Keeps the sections together at the top when the screen is taller than they need.
    layout->setAlignment(Qt::AlignTop);

    m_lineChart = new VendasHourlyLineChart(hourSlots, this);
    layout->addWidget(m_lineChart);

    // first() and last() need a list that is not empty.
    if (!hourSlots.isEmpty()) {
        const QList<HourlySaleSlot> ranked = rankedSlots(hourSlots);
        // Ranking is by falling total, so the ends are the best and the lowest hour. A single slot
        // fills both places; among equal lowest totals the one latest in the input is taken.
        m_highlights = new VendasHighlightPair(ranked.first(), ranked.last(), this);
        layout->addWidget(m_highlights);
    }

    auto *listCard = new Card(Card::Variant::Solid, this);
    listCard->setObjectName(QStringLiteral("vendasHourlyListCard"));
    m_list = new VendasHourlyList(hourSlots,
                                  QStringLiteral("Detalhes por Hora"),
                                  QStringLiteral("Valores e participação por faixa horária"),
                                  listCard);
    listCard->contentLayout()->addWidget(m_list);
    layout->addWidget(listCard);

    if (storeSales.size() > 1) {
        m_carousel = new VendasStoreCarousel(storeSales, this);
        layout->addWidget(m_carousel);
    }
}

} // namespace orvex
