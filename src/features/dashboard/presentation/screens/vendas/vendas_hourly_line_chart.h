#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/hourly_sales.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QPainter;

namespace orvex {

namespace detail {

// Draws the consolidated hourly line: grid with value labels, the green area
// and line, the point markers and the hour labels, from hourlyChartGeometry().
class ORVEX_APP_EXPORT HourlyLineChartPainter
{
public:
    struct ORVEX_APP_EXPORT Inputs
    {
        QList<HourlySaleSlot> hourSlots; // in hour order
        double maximum = 0;
        QColor textColor;
        QColor gridColor;
        bool operator==(const Inputs &) const = default;
    };

    HourlyLineChartPainter() = default;
    explicit HourlyLineChartPainter(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }
    bool shouldRepaint(const HourlyLineChartPainter &previous) const
    {
        return !(m_inputs == previous.m_inputs);
    }
    void paint(QPainter &painter, QSizeF canvas) const;

private:
    Inputs m_inputs;
};

// The chart area, 260 high.
class ORVEX_APP_EXPORT HourlyLineChart : public QWidget
{
    Q_OBJECT
public:
    explicit HourlyLineChart(const QList<HourlySaleSlot> &hourSlots, QWidget *parent = nullptr);

    static constexpr int kHeight = 260;
    const HourlyLineChartPainter &chartPainter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updatePainter();

    QList<HourlySaleSlot> m_slots;
    HourlyLineChartPainter m_painter;
};

} // namespace detail

// "Vendas por Hora": the consolidated slots in hour order, or "Nenhuma venda
// encontrada." without slots.
class ORVEX_APP_EXPORT VendasHourlyLineChart : public QWidget
{
    Q_OBJECT
public:
    explicit VendasHourlyLineChart(const QList<HourlySaleSlot> &hourSlots,
                                   QWidget *parent = nullptr);

    detail::HourlyLineChart *chart() const { return m_chart; } // none without slots

private:
    detail::HourlyLineChart *m_chart = nullptr;
};

} // namespace orvex
