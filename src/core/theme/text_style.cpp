/*
 * Formats size, weight and an optional colour as style sheet declarations, writing the colour as
 * #AARRGGBB so its alpha survives.
 */
#include "core/theme/text_style.h"

namespace orvex {

QString textStyle(int pixelSize, int weight, const QColor &color)
{
    QString style = QStringLiteral("font-size: %1px; font-weight: %2;").arg(pixelSize).arg(weight);
    if (color.isValid())
        style += QStringLiteral(" color: %1;").arg(color.name(QColor::HexArgb));
    return style;
}

} // namespace orvex
