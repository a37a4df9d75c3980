/*
 * Draws a product photo, or an icon in its place, in a fixed square tile. The constructor asks the
 * loader for the photo; the answer, immediate or later, only stores the image and schedules a
 * repaint. The drawing itself is a static method that reads no widget state, so it works with any
 * painter and rectangle.
 */
#include "features/dashboard/presentation/screens/operacional/product_thumb.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/screens/operacional/product_photo.h"

#include <QPainter>
#include <QPainterPath>

namespace orvex {

ProductThumb::ProductThumb(const QString &photo,
                           int size,
                           ProductPhotoLoader *loader,
                           QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setObjectName(QStringLiteral("productThumb"));
    setFixedSize(size, size);
    if (loader && !photo.trimmed().isEmpty()) {
        // Passing the tile as context drops a late answer once the tile is destroyed, so the
        // captured pointer is not used after that.
        loader->load(photo, this, [this](const QImage &image) {
            m_image = image;
            update();
        });
    }
}

void ProductThumb::paintThumb(QPainter &painter, const QRect &rect, const QImage &image)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect), radius::chip + 2, radius::chip + 2);
    painter.fillPath(clip, tinted(brand::teal, 0.10));
    if (image.isNull()) {
        const qreal glyph = rect.width() * 0.55;
        paintIcon(painter,
                  QRectF(rect.center().x() - glyph / 2 + 0.5,
                         rect.center().y() - glyph / 2 + 0.5,
                         glyph,
                         glyph),
                  QStringLiteral("inventory_2"),
                  QColor::fromRgba(brand::teal));
    } else {
        painter.setClipPath(clip);
        // A 128 × 64 image in a 40 × 40 tile is drawn at 40 × 20, 10 pixels down, with the teal
        // background showing above and below.
        const QSize fitted = image.size().scaled(rect.size(), Qt::KeepAspectRatio);
        const QRect target(rect.left() + (rect.width() - fitted.width()) / 2,
                           rect.top() + (rect.height() - fitted.height()) / 2,
                           fitted.width(),
                           fitted.height());
        painter.drawImage(target, image);
    }
    painter.restore();
}

void ProductThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintThumb(painter, rect(), m_image);
}

} // namespace orvex
