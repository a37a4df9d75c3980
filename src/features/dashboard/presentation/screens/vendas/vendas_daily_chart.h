#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"

#include <QList>
#include <QWidget>

namespace orvex {

namespace detail {

// The bars and day labels, with a tooltip per bar.
class ORVEX_APP_EXPORT DailyBarsCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DailyBarsCanvas(QList<DailyBar> bars, QWidget *parent = nullptr);

    const QList<DailyBar> &bars() const { return m_bars; }
    // The bar under a point of the canvas (its whole column), or -1.
    int barAt(QPointF position) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<DailyBar> m_bars;
};

} // namespace detail

// Daily sales of the period as vertical bars, the best day in green; or
// "Sem vendas diárias no período." without points.
class ORVEX_APP_EXPORT VendasDailyChart : public QWidget
{
    Q_OBJECT
public:
    explicit VendasDailyChart(const QList<DailySalePoint> &points, QWidget *parent = nullptr);

    detail::DailyBarsCanvas *canvas() const { return m_canvas; } // none without points

private:
    detail::DailyBarsCanvas *m_canvas = nullptr;
};

} // namespace orvex
