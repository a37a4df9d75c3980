/*
 * Draws a round icon button in layers: state fill, focus ring, then the glyph. Setters store a
 * value and ask for a repaint, and paintEvent() works out the colours afresh from the down, hover,
 * focus and enabled states. Of the settings only the diameter also affects layout, since
 * sizeHint() is built from it.
 */
#include "core/ui/icon_button.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QEvent>
#include <QPainter>

namespace orvex {

IconButton::IconButton(const QString &iconName, const QString &toolTip, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
    , m_color(QColor::fromRgba(brand::teal))
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click does not take focus away from the form (as QToolButton).
    setFocusPolicy(Qt::TabFocus);
    // Qt then repaints when the pointer enters or leaves, which paintEvent() needs as it reads
    // underMouse().
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
}

void IconButton::setIconName(const QString &name)
{
    m_iconName = name;
    update();
}

void IconButton::setDiameter(int diameter)
{
    m_diameter = diameter;
    updateGeometry();
    update();
}

void IconButton::setIconPixelSize(int size)
{
    m_iconSize = size;
    update();
}

void IconButton::setIconColor(const QColor &color)
{
    m_color = color;
    update();
}

void IconButton::setRestingFill(const QColor &color)
{
    m_restingFill = color;
    update();
}

QSize IconButton::sizeHint() const
{
    return {m_diameter, m_diameter};
}

bool IconButton::event(QEvent *event)
{
    // The accessible name follows the tooltip, whoever changes it.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    return QAbstractButton::event(event);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    // A circle on the shorter side, centred: in 50 by 40 it is 40 wide and starts at x = 5.
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);

    QColor fill = m_restingFill;
    if (isEnabled() && (isDown() || underMouse())) {
        // Material state layers: 8 % on hover, 12 % while pressed, over the resting fill.
        const qreal opacity = isDown() ? 0.12 : 0.08;
        // A flat button has no fill to darken, so it gets the icon colour at low opacity; a filled
        // one has its brightness divided by 1.06 on hover or 1.12 while pressed.
        fill =
            fill.alpha() == 0 ? tinted(m_color.rgb(), opacity) : fill.darker(isDown() ? 112 : 106);
    }
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
    }
    if (hasFocus() && !isDown()) { // only keyboard focus reaches it
        painter.setPen(QPen(tinted(m_color.rgb(), 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen reaches 1 pixel either side of its path, so the inset keeps the ring
        // within the circle.
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    const QColor glyph = isEnabled() ? m_color : tinted(brand::slate, 0.55);
    // Caps the glyph at the circle's size when the button is smaller than the icon.
    const qreal size = qMin<qreal>(m_iconSize, side);
    paintIcon(painter,
              QRectF(circle.center().x() - size / 2, circle.center().y() - size / 2, size, size),
              m_iconName,
              glyph);
}

} // namespace orvex
