/*
 * Opens and closes a body under a header row by animating one number, the openness from 0 to 1.
 * Clicks and keys go through toggle() to setExpanded(), which builds the body if needed and starts
 * the animation; step() turns each value into a height limit and an arrow angle, and finish()
 * settles the end state. m_expanded holds the target state, not the current look, so it changes
 * before the movement starts.
 */
#include "core/ui/expandable_tile.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kArrowSize = 24;
}

// Wraps the factory in a builder that ignores the parent it is given. An empty factory has to
// become an empty builder: a lambda around it would pass the null test in buildBody() and throw
// when called.
ExpandableTile::ExpandableTile(QWidget *header, BodyFactory bodyFactory, QWidget *parent)
    : ExpandableTile(header,
                     bodyFactory ? BodyBuilder([factory = std::move(bodyFactory)](QWidget *) {
                         return factory();
                     })
                                 : BodyBuilder(),
                     parent)
{}

// A null header is replaced by an empty widget, so m_header can be used without checks.
ExpandableTile::ExpandableTile(QWidget *header, BodyBuilder bodyBuilder, QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(bodyBuilder))
    , m_headerRow(new QHBoxLayout)
    , m_header(header ? header : new QWidget)
    , m_arrowSlot(new QSpacerItem(kArrowSize, kArrowSize, QSizePolicy::Fixed, QSizePolicy::Fixed))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("expandableTile"));
    setFocusPolicy(Qt::StrongFocus);
    // A fixed vertical policy holds the tile to its size hint, so the surrounding layout follows
    // the body's height limit as it changes.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The header row is a layout, not a widget: the tile takes its clicks
    // and hover and paints its arrow.
    setAttribute(Qt::WA_Hover);
    m_header->setCursor(Qt::PointingHandCursor);
    m_headerRow->setContentsMargins(12, 10, 12, 10);
    m_headerRow->setSpacing(12);
    m_headerRow->addWidget(m_header, 1);
    m_headerRow->addItem(m_arrowSlot);

    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Joining the column, which is already installed on the tile, makes the tile the header's
    // parent and hands the row to the column.
    m_column->addLayout(m_headerRow);

    m_animation.setDuration(200);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        step(value.toReal());
    });
    connect(&m_animation, &QVariantAnimation::finished, this, &ExpandableTile::finish);
}

void ExpandableTile::setAnimationDuration(int ms)
{
    m_animation.setDuration(qMax(0, ms));
}

void ExpandableTile::setExpanded(bool expanded, bool animated)
{
    // Asking for the current state does nothing: no signal, no restarted animation.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    if (expanded && !m_body)
        buildBody();
    // Start from where a running animation stands, so a quick second click reverses it.
    const qreal from = isAnimating() ? m_animation.currentValue().toReal() : (expanded ? 0 : 1);
    // The position is read before this stop, since isAnimating() would be false after it. A
    // closing tile caught at 0.4 reopens from 0.4 to 1.
    m_animation.stop();
    if (expanded) {
        // The height is limited before the frame is shown, otherwise the body could appear at full
        // size before the first step.
        m_bodyFrame->setMaximumHeight(int(from * bodyHeight()));
        m_bodyFrame->show();
    }
    // With no duration, or on a tile that is not visible, there is no movement to see and the end
    // state is applied at once.
    if (animated && m_animation.duration() > 0 && isVisible()) {
        m_animation.setStartValue(from);
        m_animation.setEndValue(expanded ? 1.0 : 0.0);
        m_animation.start();
    } else {
        finish();
    }
    // Listeners already see the new isExpanded(), but the body may still be moving.
    emit expandedChanged(expanded);
}

void ExpandableTile::buildBody()
{
    // Made in the tile, hidden until the opening shows it.
    m_bodyFrame = new QWidget(this);
    m_bodyFrame->setObjectName(QStringLiteral("expandableTileBody"));
    m_bodyFrame->hide();
    auto *frame = new QVBoxLayout(m_bodyFrame);
    frame->setContentsMargins(12, 0, 12, 12);
    frame->setSpacing(0);
    // A missing builder or a null result gives an empty widget. m_body is therefore set after the
    // first opening, and the builder is not called again.
    m_body = m_builder ? m_builder(m_bodyFrame) : nullptr;
    if (!m_body)
        m_body = new QWidget(m_bodyFrame);
    // A body that a plain factory made without a parent gets the frame as its parent here.
    frame->addWidget(m_body);
    m_column->addWidget(m_bodyFrame);
}

QRect ExpandableTile::arrowRect() const
{
    // The slot spans the row's height; the arrow sits in its middle.
    const QRect slot = m_arrowSlot->geometry();
    // QRect::center() rounds down for even heights, hence the + 1. For a slot at y 10 and 44 high,
    // the centre is 31 and the arrow starts at 31 - 12 + 1 = 20, with 10 pixels free above and
    // below.
    return {slot.left(), slot.center().y() - kArrowSize / 2 + 1, kArrowSize, kArrowSize};
}

void ExpandableTile::setTurn(qreal turn)
{
    m_turn = turn;
    update(arrowRect());
}

// The height wanted when fully open, asked of the content because the frame's own height is
// limited during the animation. The column has no margins, so the tile's width is also the
// frame's, which matters for wrapped text.
int ExpandableTile::bodyHeight() const
{
    const int forWidth =
        m_bodyFrame->hasHeightForWidth() ? m_bodyFrame->heightForWidth(width()) : -1;
    return forWidth > 0 ? forWidth : m_bodyFrame->sizeHint().height();
}

void ExpandableTile::step(qreal openness)
{
    m_bodyFrame->setMaximumHeight(qRound(openness * bodyHeight()));
    setTurn(openness);
}

void ExpandableTile::finish()
{
    m_animation.stop();
    setTurn(m_expanded ? 1 : 0);
    if (!m_bodyFrame)
        return;
    // Lifting the limit lets an open body grow later, for example when its content changes or the
    // tile gets narrower.
    m_bodyFrame->setMaximumHeight(QWIDGETSIZE_MAX);
    m_bodyFrame->setVisible(m_expanded);
}

void ExpandableTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        toggle();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

QRect ExpandableTile::headerRect() const
{
    return m_headerRow->geometry();
}

void ExpandableTile::mousePressEvent(QMouseEvent *event)
{
    // Taking the press makes the tile receive the release too.
    if (event->button() == Qt::LeftButton && headerRect().contains(event->position().toPoint()))
        return;
    QWidget::mousePressEvent(event);
}

void ExpandableTile::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is tested again on release, so a press dragged off the header does not toggle.
    if (event->button() == Qt::LeftButton && headerRect().contains(event->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        toggle();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool ExpandableTile::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        const bool hovered =
            event->type() != QEvent::HoverLeave &&
            headerRect().contains(static_cast<QHoverEvent *>(event)->position().toPoint());
        // Repaints only when the pointer enters or leaves the header row; moves within it or over
        // the body cost nothing.
        if (hovered != m_hovered) {
            m_hovered = hovered;
            update(headerRect());
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void ExpandableTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF arrow = arrowRect();
    painter.save();
    painter.translate(arrow.center());
    // One icon serves both states: a turn of 0.5 draws it at 90 degrees, a turn of 1 upside down.
    painter.rotate(180 * m_turn);
    paintIcon(painter,
              QRectF(-arrow.width() / 2.0, -arrow.height() / 2.0, arrow.width(), arrow.height()),
              QStringLiteral("expand_more"),
              palette().color(QPalette::Mid));
    // The highlight below is in tile coordinates, so the translation and rotation must be undone
    // first.
    painter.restore();
    if (!m_hovered && !hasFocus())
        return;
    QPainterPath path;
    // The inset of 1 pixel leaves room for the outer half of the 1.5 pixel focus line.
    path.addRoundedRect(
        QRectF(headerRect()).adjusted(1, 1, -1, -1), radius::button, radius::button);
    if (m_hovered)
        painter.fillPath(path, tinted(brand::teal, 0.05));
    if (hasFocus()) {
        painter.setPen(QPen(tinted(brand::teal, 0.6), 1.5));
        painter.drawPath(path);
    }
}

} // namespace orvex
