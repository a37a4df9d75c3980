#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace orvex {

// A soft drop shadow under a rounded rectangle, painted from a cached blurred
// pixmap (one per size), so cards keep working inside scroll areas.
ORVEX_APP_EXPORT void paintSoftShadow(QPainter &painter,
                                      const QRectF &rect,
                                      qreal radius,
                                      int blur = 18,
                                      const QColor &color = QColor(15, 23, 42, 40),
                                      qreal offsetY = 6);

} // namespace orvex
