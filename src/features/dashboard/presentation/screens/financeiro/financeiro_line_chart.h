#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/financeiro_data.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_chart_geometry.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace orvex {

namespace detail {

// The chart area: grid, axis and date labels, one line with dots per series.
// Recomputes its geometry only when the series, the colours or its size change.
class ORVEX_APP_EXPORT FinanceiroLineChartPainter : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceiroLineChartPainter(const QList<FinanceiroSeries> &series,
                                        QWidget *parent = nullptr);

    void setSeries(const QList<FinanceiroSeries> &series);
    void setColors(const QColor &label, const QColor &grid);
    QColor labelColor() const { return m_labelColor; }
    QColor gridColor() const { return m_gridColor; }
    const financeiro::FinanceiroChartGeometry &geometry() const;
    QSize sizeHint() const override { return {400, 230}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void takeColorsFromPalette();

    QList<FinanceiroSeries> m_series;
    QColor m_labelColor;
    QColor m_gridColor;
    mutable financeiro::FinanceiroChartGeometry m_geometry;
    mutable bool m_geometryValid = false;
};

// One legend entry: a dot in the series colour, the label and the total in bold.
class ORVEX_APP_EXPORT LegendItem : public QWidget
{
    Q_OBJECT
public:
    LegendItem(const FinanceiroSeries &series, QWidget *parent = nullptr);

    QString labelText() const;
    QString totalText() const;
};

} // namespace detail

// A store's receivables or payables over the period: one coloured line per
// series on a 230-high chart, and a wrapping legend with each series' total.
// Without a series that has points it takes no space.
class ORVEX_APP_EXPORT FinanceiroLineChart : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceiroLineChart(const QList<FinanceiroSeries> &series, QWidget *parent = nullptr);

    static constexpr int kChartHeight = 230;

    QList<FinanceiroSeries> series() const { return m_series; }
    detail::FinanceiroLineChartPainter *painter() const { return m_painter; }
    QList<detail::LegendItem *> legendItems() const;

private:
    QList<FinanceiroSeries> m_series; // the drawn ones
    detail::FinanceiroLineChartPainter *m_painter = nullptr;
};

} // namespace orvex
