/*
 * Paints a rounded card whose shadow lies inside the widget's own rectangle. shadowRoom() is the
 * shared measure: updateMargins() adds it to the padding to place the content, and boxRect() takes
 * it off the widget to place the painted box, so the two stay aligned. A change to the padding or
 * the shadow must therefore go through updateMargins().
 */
#include "core/ui/card.h"

#include "core/theme/app_theme.h"
#include "core/ui/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

Card::Card(Variant variant, QWidget *parent)
    : QWidget(parent)
    , m_variant(variant)
    , m_shadow(variant == Variant::Translucent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(14);
    updateMargins();
}

void Card::setPadding(const QMargins &padding)
{
    m_padding = padding;
    updateMargins();
}

void Card::setShadow(bool shadow)
{
    if (m_variant == Variant::Translucent || shadow == m_shadow)
        return;
    m_shadow = shadow;
    updateMargins();
    update();
}

QMargins Card::shadowRoom() const
{
    if (m_variant == Variant::Translucent)
        return {14, 7, 14, 18};
    // A solid card's shadow is lighter and falls mostly below it.
    return m_shadow ? QMargins(8, 4, 8, 12) : QMargins();
}

QRect Card::boxRect() const
{
    return rect().marginsRemoved(shadowRoom());
}

void Card::updateMargins()
{
    // With the default padding of 20, a solid card has margins of 20 all round; its shadow makes
    // them 28, 24, 28 and 32 (left, top, right, bottom).
    m_layout->setContentsMargins(m_padding + shadowRoom());
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_variant == Variant::Translucent) {
        const QRectF box = boxRect();
        // The shadow goes first so that the box is painted over it.
        paintSoftShadow(painter, box, radius::card + 6, 16, QColor(0, 74, 82, 46), 8);
        QPainterPath path;
        path.addRoundedRect(box, radius::card + 6, radius::card + 6);
        painter.fillPath(path, QColor(255, 255, 255, 232));
        painter.setPen(QPen(QColor(255, 255, 255, 255), 1));
        painter.drawPath(path);
        return;
    }
    // Half a pixel inwards centres the 1 px pen on whole pixels, which keeps the hairline sharp
    // and inside the box.
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_shadow)
        paintSoftShadow(painter, box, radius::card, 12, QColor(15, 23, 42, 22), 4);
    QPainterPath path;
    path.addRoundedRect(box, radius::card, radius::card);
    painter.fillPath(path, palette().color(QPalette::Base));
    QColor border = palette().color(QPalette::Mid); // the theme's muted colour, as a hairline
    border.setAlphaF(0.3f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

} // namespace orvex
