#include "core/ui/soft_shadow.h"

#include "core/ui/fast_blur.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <qdrawutil.h>

#include <array>
#include <cmath>

namespace orvex {

namespace {

// A premultiplied pixel times alpha / 255, rounded, as the painter's
// DestinationIn composition gives it.
QRgb scaledPixel(QRgb pixel, uint alpha)
{
    const auto channel = [alpha](uint c) {
        return (c * alpha + 127) / 255;
    };
    return qRgba(channel(uint(qRed(pixel))),
                 channel(uint(qGreen(pixel))),
                 channel(uint(qBlue(pixel))),
                 channel(uint(qAlpha(pixel))));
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
    // The shape is black, so its blur is all in the alpha: a one-channel
    // mask blurs in a quarter of the time, and the colour goes on after. A
    // wide blur leaves no detail finer than a few pixels, so it is worked out
    // at half the size and scaled up: a quarter of the pixels again.
    const QSize full = size + QSize(4 * blur, 4 * blur);
    const int shrink = blur >= 20 ? 2 : 1;
    const QSize reduced((full.width() + shrink - 1) / shrink,
                        (full.height() + shrink - 1) / shrink);
    QImage mask(reduced, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / shrink, 1.0 / shrink);
        QPainterPath path;
        path.addRoundedRect(
            QRectF(2 * blur, 2 * blur, size.width(), size.height()), radius, radius);
        p.fillPath(path, Qt::black);
    }
    boxBlur(mask, qMax(1, blur / (3 * shrink)));
    QImage tintedImage(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb premultiplied = qPremultiply(color.rgba());
    std::array<QRgb, 256> tint;
    for (uint alpha = 0; alpha < 256; ++alpha)
        tint[alpha] = scaledPixel(premultiplied, alpha);
    const int width = mask.width();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *alpha = mask.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(tintedImage.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = tint[alpha[x]];
    }
    if (shrink > 1)
        tintedImage = tintedImage.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    // Each direction is stretched on its own: a short, wide strip is the
    // shadow of a short, narrow one, stretched across.
    const int corner = 4 * blur + int(std::ceil(radius));
    const int small = 2 * (corner - 2 * blur) + 2;
    const bool acrossX = size.width() > small;
    const bool acrossY = size.height() > small;
    if (!acrossX && !acrossY) {
        painter.drawPixmap(origin, shadowPixmap(size, radius, blur, color));
        return;
    }
    const QSize source(acrossX ? small : size.width(), acrossY ? small : size.height());
    const QPixmap pm = shadowPixmap(source, radius, blur, color);
    const QMargins margins(
        acrossX ? corner : 0, acrossY ? corner : 0, acrossX ? corner : 0, acrossY ? corner : 0);
    const QRect target(origin.toPoint(), size + QSize(4 * blur, 4 * blur));
    qDrawBorderPixmap(&painter, target, margins, pm);
}

} // namespace orvex
