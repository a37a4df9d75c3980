/*
 * Turns share items and a canvas size into the angles, radii, colours and texts of the donut, with
 * no painter and no state between calls. Ring and legend are computed apart, but both pick colours
 * by item index through the same palette lookup, so a legend row matches its slice. An item too
 * small to give an angle gets no slice, yet it still takes a legend row if it is among the first
 * ones.
 */
#include "features/dashboard/presentation/overview/share_donut_geometry.h"

#include "core/formatters/number_formatters.h"
#include "features/dashboard/presentation/operacional_formatters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvex {

namespace {

// The empty check also keeps the modulo from dividing by zero. With 3 colours, item 4 gets colour
// 1.
QColor paletteColor(const QList<QColor> &palette, qsizetype index)
{
    return palette.isEmpty() ? QColor() : palette.at(index % palette.size());
}

// Linear blend per channel that keeps the alpha of `from`: 100 moved 0.12 towards white gives
// 118.6, rounded to 119.
QColor mixed(const QColor &from, const QColor &to, qreal amount)
{
    auto channel = [amount](int a, int b) {
        return qRound(a + (b - a) * amount);
    };
    return QColor(channel(from.red(), to.red()),
                  channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()),
                  from.alpha());
}

} // namespace

ShareDonutGeometry shareDonutGeometry(QSizeF canvas,
                                      const QList<OperacionalShareItem> &items,
                                      double total,
                                      const QList<QColor> &palette)
{
    ShareDonutGeometry g;
    const qreal s = std::min(canvas.width(), canvas.height());
    const qreal t = 0.14 * s;
    g.strokeWidth = t;
    // Inset by half the stroke, because a pen paints half its width on each side of the path. On a
    // 200 × 200 canvas t is 28, the outer radius 100 and the inner one 72.
    g.arcRect = QRectF(t / 2, t / 2, canvas.width() - t, canvas.height() - t);
    g.center = QPointF(canvas.width() / 2, canvas.height() / 2);
    g.outerRingRadius = (s - t) / 2 + t / 2;
    g.innerRingRadius = (s - t) / 2 - t / 2;

    qreal start = ShareDonutGeometry::startAngle;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Clamped so that one item covers at most a full turn and a negative value covers nothing.
        const double fraction = total > 0 ? std::clamp(items.at(i).value / total, 0.0, 1.0) : 0.0;
        const qreal sweep = fraction * 2 * std::numbers::pi;
        // Skipped before `start` moves on, so the next slice begins where the last drawn one
        // ended. A value of 50 in a total of 200 sweeps π/2, from the top to the right.
        if (!(sweep > 0))
            continue;
        g.slices.push_back({int(i), start, sweep, paletteColor(palette, i)});
        if (items.size() >= 2)
            g.separatorAngles.push_back(start);
        start += sweep;
    }
    return g;
}

bool shareDonutIsEmpty(const QList<OperacionalShareItem> &items, double total)
{
    // Written as a negation so that a NaN total counts as empty too.
    return items.isEmpty() || !(total > 0);
}

QList<DonutLegendRow> shareDonutLegend(const QList<OperacionalShareItem> &items,
                                       double total,
                                       const QList<QColor> &palette,
                                       bool showValue,
                                       bool showCount)
{
    QList<DonutLegendRow> rows;
    const qsizetype count = std::min<qsizetype>(items.size(), kDonutLegendMaxRows);
    for (qsizetype i = 0; i < count; ++i) {
        const OperacionalShareItem &item = items.at(i);
        DonutLegendRow row;
        row.color = paletteColor(palette, i);
        row.label = item.label;
        if (showCount)
            row.countText =
                QStringLiteral("Qtd ") + formatBrazilianNumber(double(item.transactions));
        if (showValue)
            row.valueText = operacional::formatCurrency(item.value);
        row.shareText = operacional::formatPercent(item.shareOf(total));
        rows.append(row);
    }
    return rows;
}

DonutSliceShades donutSliceShades(const QColor &color)
{
    return {mixed(color, Qt::white, 0.12), color, mixed(color, Qt::black, 0.10)};
}

QDebug operator<<(QDebug debug, const DonutSlice &slice)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "DonutSlice(" << slice.itemIndex << ", start " << slice.startAngle
                    << ", sweep " << slice.sweep << ", " << slice.color.name(QColor::HexArgb)
                    << ')';
    return debug;
}

} // namespace orvex
