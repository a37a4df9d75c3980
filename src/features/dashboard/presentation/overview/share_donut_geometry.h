#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// What the share donut draws, computed without a painter. Angles are in
// radians on the screen's axes (y down), so growing angles run clockwise and
// -π/2 is the top of the ring.
namespace orvex {

struct ORVEX_APP_EXPORT DonutSlice
{
    int itemIndex = 0;
    qreal startAngle = 0;
    qreal sweep = 0;
    QColor color;

    bool operator==(const DonutSlice &) const = default;
};

struct ORVEX_APP_EXPORT ShareDonutGeometry
{
    qreal strokeWidth = 0; // t = 0.14 × the shorter side
    QRectF arcRect;        // the track and the slices run on this rectangle
    QPointF center;
    std::vector<DonutSlice> slices; // items with a sweep above 0, in item order
    // One short mark at each drawn slice's start, only with two or more items.
    std::vector<qreal> separatorAngles;
    qreal outerRingRadius = 0;
    qreal innerRingRadius = 0;

    static constexpr qreal startAngle = -1.5707963267948966; // the top
    static constexpr qreal separatorSweep = 0.008;
    static constexpr qreal separatorWidth = 2;
    static constexpr qreal ringLineWidth = 1.1;
    static constexpr qreal glowExtraWidth = 4;
    static constexpr qreal glowOpacity = 0.18;
    static constexpr qreal glowSigma = 5;
};

// Slices are not rescaled: values adding up to less than `total` leave the
// track bare, more than `total` overlap. Each item's colour is palette colour
// number (item index modulo palette size), skipped items included.
ORVEX_APP_EXPORT ShareDonutGeometry shareDonutGeometry(QSizeF canvas,
                                                       const QList<OperacionalShareItem> &items,
                                                       double total,
                                                       const QList<QColor> &palette);

// No items, or nothing to share: the chart shows its empty message instead.
ORVEX_APP_EXPORT bool shareDonutIsEmpty(const QList<OperacionalShareItem> &items, double total);

// One legend row, with its texts already formatted; the optional columns are
// empty when the chart does not show them.
struct ORVEX_APP_EXPORT DonutLegendRow
{
    QColor color;
    QString label;
    QString countText; // "Qtd " + transactions
    QString valueText; // operational money
    QString shareText; // operational percent of the total

    bool operator==(const DonutLegendRow &) const = default;
};

inline constexpr int kDonutLegendMaxRows = 8;

ORVEX_APP_EXPORT QList<DonutLegendRow> shareDonutLegend(const QList<OperacionalShareItem> &items,
                                                        double total,
                                                        const QList<QColor> &palette,
                                                        bool showValue,
                                                        bool showCount);

// Sweep-gradient stops of one slice, clockwise from its start: lighter, the
// colour itself at 55 %, darker at the end.
struct ORVEX_APP_EXPORT DonutSliceShades
{
    QColor start;
    QColor middle;
    QColor end;
};
ORVEX_APP_EXPORT DonutSliceShades donutSliceShades(const QColor &color);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const DonutSlice &slice);

} // namespace orvex
