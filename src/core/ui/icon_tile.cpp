/*
 * Paints a rounded square with an icon centred on it; each setter stores its values and repaints,
 * while the tile's side is held by the widget's fixed size and not in a field.
 */
#include "core/ui/icon_tile.h"

#include "core/ui/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace orvex {

IconTile::IconTile(const QString &iconName,
                   const QColor &iconColor,
                   const QColor &fill,
                   int size,
                   int iconSize,
                   QWidget *parent)
    : QWidget(parent)
    , m_iconName(iconName)
    , m_iconColor(iconColor)
    , m_fill(fill)
    , m_iconSize(iconSize)
{
    setFixedSize(size, size);
}

void IconTile::setIconName(const QString &name)
{
    m_iconName = name;
    update();
}

void IconTile::setColors(const QColor &iconColor, const QColor &fill)
{
    m_iconColor = iconColor;
    m_fill = fill;
    update();
}

void IconTile::setSizes(int size, int iconSize)
{
    setFixedSize(size, size);
    m_iconSize = iconSize;
    update();
}

void IconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The corner radius follows the side, so tiles of different sizes keep one shape: 40 gives
    // 11.2.
    const qreal r = width() * 0.28;
    path.addRoundedRect(QRectF(rect()), r, r);
    painter.fillPath(path, m_fill);
    // Equal margins on both sides: an icon of 24 in a tile of 40 starts at 8.
    const QRectF glyph(
        (width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
    paintIcon(painter, glyph, m_iconName, m_iconColor);
}

} // namespace orvex
