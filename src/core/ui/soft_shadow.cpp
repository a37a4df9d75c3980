#include "core/ui/soft_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace orvex {

namespace {

// Box blur of the alpha channel, three passes (close to a Gaussian).
void blurAlpha(QImage &image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(size_t(qMax(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[size_t(x)] = qAlpha(row[x]);
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += line[size_t(qBound(0, x, w - 1))];
            for (int x = 0; x < w; ++x) {
                row[x] = qRgba(0, 0, 0, sum / (2 * radius + 1));
                sum +=
                    line[size_t(qMin(x + radius + 1, w - 1))] - line[size_t(qMax(x - radius, 0))];
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[size_t(y)] = qAlpha(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]);
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += line[size_t(qBound(0, y, h - 1))];
            for (int y = 0; y < h; ++y) {
                reinterpret_cast<QRgb *>(image.scanLine(y))[x] =
                    qRgba(0, 0, 0, sum / (2 * radius + 1));
                sum +=
                    line[size_t(qMin(y + radius + 1, h - 1))] - line[size_t(qMax(y - radius, 0))];
            }
        }
    }
}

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
    QImage image(size + QSize(4 * blur, 4 * blur), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(
            QRectF(2 * blur, 2 * blur, size.width(), size.height()), radius, radius);
        p.fillPath(path, Qt::black);
    }
    blurAlpha(image, qMax(1, blur / 3));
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
    const QPixmap pm = shadowPixmap(size, radius, blur, color);
    painter.drawPixmap(QPointF(rect.x() - 2 * blur, rect.y() - 2 * blur + offsetY), pm);
}

} // namespace orvex
