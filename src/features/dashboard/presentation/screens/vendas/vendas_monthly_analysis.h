#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"

#include <QWidget>

class QLabel;

namespace orvex {

class VendasDailyChart;

namespace detail {

// A label over a bold value.
class ORVEX_APP_EXPORT MetricBlock : public QWidget
{
    Q_OBJECT
public:
    MetricBlock(const QString &label, const QString &value, QWidget *parent = nullptr);
    QString valueText() const;

private:
    QLabel *m_value;
};

// Icon, a small caption and a bold value, in the chip's colour.
class ORVEX_APP_EXPORT DayChip : public QWidget
{
    Q_OBJECT
public:
    DayChip(const QString &iconName,
            const QString &caption,
            const QString &value,
            QRgb color,
            QWidget *parent = nullptr);
    QString captionText() const;
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRgb m_color;
    QLabel *m_caption;
    QLabel *m_value;
};

// "Melhor dia" and "Menor dia" side by side.
class ORVEX_APP_EXPORT BestWorstDays : public QWidget
{
    Q_OBJECT
public:
    BestWorstDays(const std::optional<DailySalePoint> &best,
                  const std::optional<DailySalePoint> &worst,
                  QWidget *parent = nullptr);
    DayChip *bestChip() const { return m_best; }
    DayChip *worstChip() const { return m_worst; }

private:
    DayChip *m_best;
    DayChip *m_worst;
};

} // namespace detail

// "Análise Mensal": the month's trend and the daily average, the best and
// the lowest day, and the daily bar chart.
class ORVEX_APP_EXPORT VendasMonthlyAnalysis : public QWidget
{
    Q_OBJECT
public:
    explicit VendasMonthlyAnalysis(const ComparativeSalesData &data, QWidget *parent = nullptr);

    detail::BestWorstDays *bestWorstDays() const { return m_days; }
    VendasDailyChart *dailyChart() const { return m_chart; }

private:
    detail::BestWorstDays *m_days;
    VendasDailyChart *m_chart;
};

} // namespace orvex
