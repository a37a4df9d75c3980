#include "core/ui/material_icon.h"

#include "core/theme/app_theme.h"
#include "core/ui/icon_font_codepoints.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>

namespace orvex {

namespace {

class MaterialIconEngine final : public QIconEngine
{
public:
    MaterialIconEngine(QString name, QColor color)
        : m_name(std::move(name))
        , m_color(std::move(color))
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor color = mode == QIcon::Disabled ? tinted(brand::slate, 0.6) : m_color;
        paintIcon(*painter, rect, m_name, color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new MaterialIconEngine(m_name, m_color); }
    QString key() const override { return QStringLiteral("orvex-material"); }

private:
    QString m_name;
    QColor m_color;
};

} // namespace

namespace {

QFont iconFont(int pixelSize)
{
    QFont font(iconFontFamily());
    font.setPixelSize(pixelSize);
    return font;
}

// Shaping an icon's ligature costs milliseconds each time; a page paints the
// same few icons over and over.
QPixmap renderedIcon(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    const QString key = QStringLiteral("orvex-icon/%1/%2/%3/%4")
                            .arg(name)
                            .arg(size)
                            .arg(color.rgba(), 8, 16)
                            .arg(devicePixelRatio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, iconCharacter(name));
    painter.end();
    QPixmapCache::insert(key, pm);
    return pm;
}

} // namespace

void paintIcon(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color)
{
    const int size = qMax(1, int(qMin(rect.width(), rect.height())));
    const QPaintDevice *device = painter.device();
    const bool screen =
        device &&
        (device->devType() == QInternal::Widget || device->devType() == QInternal::Pixmap ||
         device->devType() == QInternal::Image) &&
        !painter.deviceTransform().isScaling();
    if (screen) {
        QRectF target(0, 0, size, size);
        target.moveCenter(rect.center());
        painter.drawPixmap(target.topLeft(),
                           renderedIcon(name, size, color, device->devicePixelRatioF()));
        return;
    }
    // Printed and scaled output keeps the glyph as a shape.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, iconCharacter(name));
    painter.restore();
}

QString iconFontFamily()
{
    return QString::fromLatin1(detail::kIconFontFamily);
}

QString iconCharacter(const QString &name)
{
    const auto *end = std::end(detail::kIconCodepoints);
    const auto *found = std::lower_bound(
        std::begin(detail::kIconCodepoints),
        end,
        name,
        [](const detail::IconCodepoint &entry, const QString &key) {
            return QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())) < key;
        });
    if (found == end ||
        QLatin1StringView(found->name.data(), qsizetype(found->name.size())) != name)
        return {};
    return QString(QChar(found->codepoint));
}

QIcon icon(const QString &name, const QColor &color)
{
    return QIcon(new MaterialIconEngine(name, color));
}

QPixmap iconPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    return renderedIcon(name, size, color, devicePixelRatio);
}

} // namespace orvex
