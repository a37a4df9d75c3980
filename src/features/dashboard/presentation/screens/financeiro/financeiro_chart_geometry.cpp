/*
 * Turns finance series into the coordinates of a line chart, without painting and without keeping
 * anything between calls. A first pass over all points collects the calendar days and the peak
 * value. The plot area, the scale, the grid, the date labels and the paths are then derived from
 * these in that order. Labels and points share one x rule, and grid and points one scale, so they
 * line up.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_chart_geometry.h"

#include "core/formatters/date_formatters.h"
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_formatters.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace orvex::financeiro {

namespace {
constexpr QRgb kTurquoise = 0xFF14B8A6;
constexpr int kGridSteps = 4;
// Ends 8 short of the plot, which starts at 58.
constexpr double kAxisLabelWidth = 50;
constexpr double kDateLabelWidth = 56;
constexpr double kLabelHeight = 16; // one line of 11 px text
} // namespace

double niceAxisMax(double peak)
{
    // Written as a negation so that NaN, too, gets the default scale.
    if (!(peak > 0))
        return 100;
    const double raw = peak * 1.18;
    if (!std::isfinite(raw))
        return peak;
    // Digits of the rounded value: 1180 has 4; 0.354 rounds to 0, which has 1.
    const double rounded = std::round(raw);
    const int digits = rounded < 1 ? 1 : int(std::floor(std::log10(rounded))) + 1;
    const double magnitude = std::pow(10.0, digits - 1);
    // The digits come from the rounded value but the ratio from the raw one, so the ratio can fall
    // below 1: a raw 9.6 rounds to 10, has magnitude 10 and ratio 0.96, and gives a maximum of 20.
    const double ratio = raw / magnitude;
    const double factor = ratio <= 2 ? 2 : ratio <= 5 ? 5 : 10;
    return factor * magnitude;
}

QList<int> dateLabelIndexes(int n)
{
    if (n <= 0)
        return {};
    // Seven dates give 0, 3 and 6. For two dates the middle index, 1, would repeat the last one,
    // so it is left out.
    QList<int> indexes{0};
    if (n > 2)
        indexes.append(n / 2);
    if (n > 1)
        indexes.append(n - 1);
    return indexes;
}

QColor seriesColor(FinanceiroSeriesKind kind)
{
    switch (kind) {
    case FinanceiroSeriesKind::danger:
        return QColor::fromRgba(brand::red);
    case FinanceiroSeriesKind::success:
        return QColor::fromRgba(brand::green);
    case FinanceiroSeriesKind::warning:
        return QColor::fromRgba(brand::amber);
    case FinanceiroSeriesKind::info:
        return QColor::fromRgba(brand::teal);
    // Neutral shares the colour after the switch. Without a default label, compilers can warn
    // about a kind that is added but not handled.
    case FinanceiroSeriesKind::neutral:
        break;
    }
    return QColor::fromRgba(kTurquoise);
}

QList<FinanceiroSeries> drawnSeries(const QList<FinanceiroSeries> &series)
{
    QList<FinanceiroSeries> drawn;
    for (const FinanceiroSeries &line : series) {
        if (!line.points.isEmpty())
            drawn.append(line);
    }
    return drawn;
}

FinanceiroChartGeometry chartGeometry(const QList<FinanceiroSeries> &series, QSizeF canvas)
{
    FinanceiroChartGeometry g;
    double peak = 0;
    for (const FinanceiroSeries &line : series) {
        for (const FinanceiroPoint &point : line.points) {
            g.dates.append(point.date.date());
            // Starts from 0, so negative values do not affect the scale.
            peak = std::max(peak, point.value);
        }
    }
    if (g.dates.isEmpty())
        return g;
    // unique() drops only neighbouring duplicates, so the days must be sorted first.
    std::sort(g.dates.begin(), g.dates.end());
    g.dates.erase(std::unique(g.dates.begin(), g.dates.end()), g.dates.end());

    // A canvas of 300 x 200 gives a plot of 234 x 160. The lower limit of 1 keeps the size
    // positive on a canvas smaller than the margins.
    g.plot = QRectF(kPlotLeft,
                    kPlotTop,
                    std::max(canvas.width() - kPlotLeft - kPlotRight, 1.0),
                    std::max(canvas.height() - kPlotTop - kPlotBottom, 1.0));
    g.maxValue = niceAxisMax(peak);
    const QRectF &plot = g.plot;

    // Five lines for four steps, both ends included: a maximum of 2000 puts them at 0, 500, 1000,
    // 1500 and 2000.
    for (int i = 0; i <= kGridSteps; ++i) {
        const double y = plot.bottom() - i * plot.height() / kGridSteps;
        g.gridLines.append({y,
                            {QRectF(0, y - 8, kAxisLabelWidth, kLabelHeight),
                             formatCompactCurrency(i * g.maxValue / kGridSteps)}});
    }

    // Days are spaced evenly by their position in the list, whatever the gap between them. A
    // single day goes to the centre, as n - 1 would be a division by zero.
    const qsizetype n = g.dates.size();
    const auto xAt = [&](qsizetype index) {
        return n == 1 ? plot.center().x()
                      : plot.left() + double(index) * plot.width() / double(n - 1);
    };
    for (const int index : dateLabelIndexes(int(n))) {
        const QDate day = g.dates.at(index);
        // On a canvas 300 wide the last point is at 292; its label would start at 264 and is moved
        // back to 244.
        const double x = xAt(index);
        // Centred under its point, but kept inside the canvas at both ends.
        const double left = std::clamp(
            x - kDateLabelWidth / 2, 0.0, std::max(canvas.width() - kDateLabelWidth, 0.0));
        g.dateLabels.append(
            {QRectF(left, plot.bottom() + 8, kDateLabelWidth, kLabelHeight), formatDayMonth(day)});
    }

    // Every day looked up below is in this table, since g.dates was collected from the same
    // points.
    QHash<QDate, double> xOfDay;
    xOfDay.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        xOfDay.insert(g.dates.at(i), xAt(i));
    for (const FinanceiroSeries &line : series) {
        if (line.points.isEmpty())
            continue;
        ChartSeriesPath path{{}, line.kind};
        path.points.reserve(line.points.size());
        for (const FinanceiroPoint &point : line.points) {
            // Screen y grows downwards, so values are subtracted from the bottom: 500 of 2000 on a
            // plot 160 high with its bottom at 172 gives 132.
            path.points.append(QPointF(xOfDay.value(point.date.date()),
                                       plot.bottom() - point.value / g.maxValue * plot.height()));
        }
        g.paths.append(std::move(path));
    }
    return g;
}

} // namespace orvex::financeiro
