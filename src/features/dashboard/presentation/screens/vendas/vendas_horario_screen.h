#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/hourly_sales.h"

#include <QWidget>

namespace orvex {

class VendasHighlightPair;
class VendasHourlyLineChart;
class VendasHourlyList;
class VendasStoreCarousel;

// The "Por Horario" tab of the sales page: the consolidated line chart, the
// best and lowest hour, the ranked hours and, with more than one store, a
// carousel with each store's ranking.
class ORVEX_APP_EXPORT VendasHorarioScreen : public QWidget
{
    Q_OBJECT
public:
    VendasHorarioScreen(const QList<HourlySaleSlot> &hourSlots,
                        const QList<StoreHourlySales> &storeSales,
                        QWidget *parent = nullptr);

    static constexpr int kMaxWidth = 1280;

    VendasHourlyLineChart *lineChart() const { return m_lineChart; }
    VendasHighlightPair *highlightPair() const { return m_highlights; } // none without slots
    VendasHourlyList *hourlyList() const { return m_list; }
    VendasStoreCarousel *carousel() const { return m_carousel; } // none up to one store

private:
    VendasHourlyLineChart *m_lineChart = nullptr;
    VendasHighlightPair *m_highlights = nullptr;
    VendasHourlyList *m_list = nullptr;
    VendasStoreCarousel *m_carousel = nullptr;
};

} // namespace orvex
