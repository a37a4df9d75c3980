#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace orvex {

// Icons from the embedded Material Icons font, named by their ligature
// ("login", "visibility_off"). A disabled icon is drawn in the muted slate.
QIcon icon(const QString &name, const QColor &color = QColor::fromRgba(0xFF007D83));
QPixmap
iconPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio = 1.0);
void paintIcon(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color);

} // namespace orvex
