#pragma once

#include "orvex/orvex_app_export.h"

#include <QRectF>
#include <QSizeF>

// What the gross profitability panel draws, as pure functions of its figures.
namespace orvex::rentabilidade {

inline constexpr double kArcStart = -1.5708; // the top, in radians
inline constexpr double kFullTurn = 6.2832;
inline constexpr qreal kRingWidth = 18;
inline constexpr qreal kRingInset = 9;

// The margin the donut draws: clamped to 0..100; not a number counts as 0.
ORVEX_APP_EXPORT double donutMargin(double margemBruta);

// The ring and the value arc of the margin donut on a canvas of `canvas`
// size. Angles in radians, clockwise from kArcStart; the Qt form is in 1/16
// degree, counter-clockwise from three o'clock, as QPainter::drawArc wants.
struct ORVEX_APP_EXPORT MarginDonutGeometry
{
    QRectF box;
    qreal strokeWidth = kRingWidth;
    double startAngle = kArcStart;
    double trackSweep = kFullTurn;
    double valueSweep = 0;
    bool positive = true; // green at 0 or more, red below
    int qtStartAngle = 90 * 16;
    int qtValueSpan = 0;

    bool operator==(const MarginDonutGeometry &) const = default;
};

ORVEX_APP_EXPORT MarginDonutGeometry marginDonutGeometry(const QSizeF &canvas, double value);

// part / total × 100, or 0 when the total is 0 (or either is not a number).
ORVEX_APP_EXPORT double salesShare(double part, double total);

} // namespace orvex::rentabilidade
