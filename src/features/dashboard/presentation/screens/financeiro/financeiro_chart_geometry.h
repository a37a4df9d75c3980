#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/financeiro_data.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Where the receivables and payables line chart puts its grid, labels, lines
// and dots, computed without painting so that it can be checked as numbers.
namespace orvex::financeiro {

// A round scale maximum above the peak with some headroom: 1000 -> 2000,
// 4300 -> 10000, 50 -> 100, 0.3 -> 2; a peak of 0 or less gives 100.
ORVEX_APP_EXPORT double niceAxisMax(double peak);

// Indexes of the dates that get a label among n dates: the first, the last
// and, from three dates on, the middle one; each once, in ascending order.
ORVEX_APP_EXPORT QList<int> dateLabelIndexes(int n);

// The colour of a series' line, dots and legend mark.
ORVEX_APP_EXPORT QColor seriesColor(FinanceiroSeriesKind kind);

// The series a chart draws: those with at least one point, in payload order.
ORVEX_APP_EXPORT QList<FinanceiroSeries> drawnSeries(const QList<FinanceiroSeries> &series);

struct ORVEX_APP_EXPORT ChartTextBox
{
    QRectF rect; // one line of text, aligned inside it as the chart says
    QString text;
    bool operator==(const ChartTextBox &) const = default;
};

struct ORVEX_APP_EXPORT ChartGridLine
{
    double y = 0;
    ChartTextBox label; // right-aligned
    bool operator==(const ChartGridLine &) const = default;
};

struct ORVEX_APP_EXPORT ChartSeriesPath
{
    QList<QPointF> points; // payload order, not date order
    FinanceiroSeriesKind kind = FinanceiroSeriesKind::neutral;
    bool operator==(const ChartSeriesPath &) const = default;
};

struct ORVEX_APP_EXPORT FinanceiroChartGeometry
{
    QRectF plot;
    double maxValue = 0;
    QList<QDate> dates;             // distinct calendar days, ascending
    QList<ChartGridLine> gridLines; // bottom to top
    QList<ChartTextBox> dateLabels; // centred
    QList<ChartSeriesPath> paths;

    bool isEmpty() const { return paths.isEmpty(); }
};

inline constexpr double kPlotLeft = 58;
inline constexpr double kPlotRight = 8;
inline constexpr double kPlotTop = 12;
inline constexpr double kPlotBottom = 28;
inline constexpr double kDotRadius = 3.4;
inline constexpr double kLineWidth = 3;

// The chart of the drawn series on a canvas of the given size; empty when no
// series has a point.
ORVEX_APP_EXPORT FinanceiroChartGeometry chartGeometry(const QList<FinanceiroSeries> &series,
                                                       QSizeF canvas);

} // namespace orvex::financeiro
