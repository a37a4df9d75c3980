#include "core/ui/soft_shadow.h"

#include "core/ui/fast_blur.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <qdrawutil.h>

#include <cmath>

namespace orvex {

namespace {

QPixmap shadowPixmap(QSize size, qreal radius, int blur, const QColor &color)
{
    const QString key = QStringLiteral("orvex-shadow-%1x%2-%3-%4-%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(blur)
                            .arg(color.rgba());
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QImage image(size + QSize(4 * blur, 4 * blur), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(
            QRectF(2 * blur, 2 * blur, size.width(), size.height()), radius, radius);
        p.fillPath(path, Qt::black);
    }
    boxBlur(image, qMax(1, blur / 3));
    QImage tintedImage(image.size(), QImage::Format_ARGB32_Premultiplied);
    tintedImage.fill(color);
    {
        QPainter p(&tintedImage);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, image);
    }
    cached = QPixmap::fromImage(tintedImage);
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace

void paintSoftShadow(QPainter &painter,
                     const QRectF &rect,
                     qreal radius,
                     int blur,
                     const QColor &color,
                     qreal offsetY)
{
    const QSize size = rect.size().toSize();
    if (size.isEmpty())
        return;
    const QPointF origin(rect.x() - 2 * blur, rect.y() - 2 * blur + offsetY);
    // Past its rounded corners and the blur's reach the shadow does not change
    // along an edge, so a large rectangle's shadow is the shadow of a small one
    // with its middle stretched: one small blur serves every card size, where a
    // blur per size costs milliseconds and megabytes for a page-wide card.
    const int corner = 4 * blur + int(std::ceil(radius));
    const QSize small(2 * (corner - 2 * blur) + 2, 2 * (corner - 2 * blur) + 2);
    if (size.width() <= small.width() || size.height() <= small.height()) {
        painter.drawPixmap(origin, shadowPixmap(size, radius, blur, color));
        return;
    }
    const QPixmap pm = shadowPixmap(small, radius, blur, color);
    const QMargins margins(corner, corner, corner, corner);
    const QRect target(origin.toPoint(), size + QSize(4 * blur, 4 * blur));
    qDrawBorderPixmap(&painter, target, margins, pm);
}

} // namespace orvex
