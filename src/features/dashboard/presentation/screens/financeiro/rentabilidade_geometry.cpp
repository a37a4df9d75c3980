/*
 * Turns margin and sales figures into arc angles and percentages, without state or painting.
 */
#include "features/dashboard/presentation/screens/financeiro/rentabilidade_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvex::rentabilidade {

double donutMargin(double margemBruta)
{
    // std::clamp would hand NaN back unchanged, because its comparisons are false, so it is caught
    // first.
    if (std::isnan(margemBruta))
        return 0;
    return std::clamp(margemBruta, 0.0, 100.0);
}

MarginDonutGeometry marginDonutGeometry(const QSizeF &canvas, double value)
{
    MarginDonutGeometry geometry;
    geometry.box =
        QRectF(QPointF(0, 0), canvas).adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset);
    const double v = std::isfinite(value) ? value : 0.0;
    geometry.positive = v >= 0;
    geometry.valueSweep = v / 100.0 * kFullTurn;
    const double degrees = geometry.valueSweep * 180.0 / std::numbers::pi;
    // Negative because Qt counts positive spans counter-clockwise. A value of 25 gives a sweep of
    // 1.5708, about 90 degrees, and a span of -1440.
    geometry.qtValueSpan = -int(std::lround(degrees * 16.0));
    return geometry;
}

double salesShare(double part, double total)
{
    if (total == 0 || !std::isfinite(total) || !std::isfinite(part))
        return 0;
    return part / total * 100.0;
}

} // namespace orvex::rentabilidade
