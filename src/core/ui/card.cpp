#include "core/ui/card.h"

#include "core/theme/app_theme.h"
#include "core/ui/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kShadowRoom = 14; // translucent cards keep room for their shadow
}

Card::Card(Variant variant, QWidget *parent)
    : QWidget(parent)
    , m_variant(variant)
    , m_layout(new QVBoxLayout(this))
{
    const int room = variant == Variant::Translucent ? kShadowRoom : 0;
    m_layout->setContentsMargins(20 + room, 20 + room / 2, 20 + room, 20 + room + 4);
    m_layout->setSpacing(14);
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_variant == Variant::Translucent) {
        const QRectF box =
            QRectF(rect()).adjusted(kShadowRoom, kShadowRoom / 2.0, -kShadowRoom, -kShadowRoom - 4);
        paintSoftShadow(painter, box, radius::card + 6, 16, QColor(0, 74, 82, 46), 8);
        QPainterPath path;
        path.addRoundedRect(box, radius::card + 6, radius::card + 6);
        painter.fillPath(path, QColor(255, 255, 255, 232));
        painter.setPen(QPen(QColor(255, 255, 255, 255), 1));
        painter.drawPath(path);
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, radius::card, radius::card);
    painter.fillPath(path, palette().color(QPalette::Base));
    QColor border = palette().color(QPalette::Mid); // the theme's muted colour, as a hairline
    border.setAlphaF(0.3f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

} // namespace orvex
