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

namespace detail {

ExpandArrow::ExpandArrow(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kArrowSize, kArrowSize);
    setAttribute(Qt::WA_TransparentForMouseEvents); // clicks go to the header row
}

void ExpandArrow::setTurn(qreal turn)
{
    m_turn = turn;
    update();
}

void ExpandArrow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(180 * m_turn);
    paintIcon(painter,
              QRectF(-width() / 2.0, -height() / 2.0, width(), height()),
              QStringLiteral("expand_more"),
              palette().color(QPalette::Mid));
}

} // namespace detail

ExpandableTile::ExpandableTile(QWidget *header, BodyFactory bodyFactory, QWidget *parent)
    : QWidget(parent)
    , m_factory(std::move(bodyFactory))
    , m_headerRow(new QWidget(this))
    , m_header(header ? header : new QWidget)
    , m_arrow(new detail::ExpandArrow(m_headerRow))
    , m_bodyFrame(new QWidget(this))
    , m_bodyLayout(new QVBoxLayout(m_bodyFrame))
{
    setObjectName(QStringLiteral("expandableTile"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_headerRow->setObjectName(QStringLiteral("expandableTileHeader"));
    m_headerRow->setCursor(Qt::PointingHandCursor);
    m_headerRow->setAttribute(Qt::WA_Hover);
    m_headerRow->installEventFilter(this);
    m_arrow->setObjectName(QStringLiteral("expandableTileArrow"));
    m_bodyFrame->setObjectName(QStringLiteral("expandableTileBody"));

    auto *row = new QHBoxLayout(m_headerRow);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(m_header, 1);
    row->addWidget(m_arrow, 0, Qt::AlignVCenter);

    m_bodyLayout->setContentsMargins(12, 0, 12, 12);
    m_bodyLayout->setSpacing(0);
    m_bodyFrame->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_headerRow);
    column->addWidget(m_bodyFrame);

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
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    if (expanded && !m_body) {
        m_body = m_factory ? m_factory() : nullptr;
        if (!m_body)
            m_body = new QWidget;
        m_bodyLayout->addWidget(m_body);
    }
    // Start from where a running animation stands, so a quick second click reverses it.
    const qreal from = isAnimating() ? m_animation.currentValue().toReal() : (expanded ? 0 : 1);
    m_animation.stop();
    if (expanded) {
        m_bodyFrame->setMaximumHeight(int(from * bodyHeight()));
        m_bodyFrame->show();
    }
    if (animated && m_animation.duration() > 0 && isVisible()) {
        m_animation.setStartValue(from);
        m_animation.setEndValue(expanded ? 1.0 : 0.0);
        m_animation.start();
    } else {
        finish();
    }
    emit expandedChanged(expanded);
}

int ExpandableTile::bodyHeight() const
{
    const int forWidth =
        m_bodyFrame->hasHeightForWidth() ? m_bodyFrame->heightForWidth(width()) : -1;
    return forWidth > 0 ? forWidth : m_bodyFrame->sizeHint().height();
}

void ExpandableTile::step(qreal openness)
{
    m_bodyFrame->setMaximumHeight(qRound(openness * bodyHeight()));
    m_arrow->setTurn(openness);
}

void ExpandableTile::finish()
{
    m_animation.stop();
    m_arrow->setTurn(m_expanded ? 1 : 0);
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

bool ExpandableTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headerRow) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Taking the press makes the row receive the release too.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                return true;
            break;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_headerRow->rect().contains(mouse->position().toPoint())) {
                setFocus(Qt::MouseFocusReason);
                toggle();
                return true;
            }
            break;
        }
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            m_hovered = event->type() == QEvent::HoverEnter;
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExpandableTile::paintEvent(QPaintEvent *)
{
    if (!m_hovered && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(
        QRectF(m_headerRow->geometry()).adjusted(1, 1, -1, -1), radius::button, radius::button);
    if (m_hovered)
        painter.fillPath(path, tinted(brand::teal, 0.05));
    if (hasFocus()) {
        painter.setPen(QPen(tinted(brand::teal, 0.6), 1.5));
        painter.drawPath(path);
    }
}

} // namespace orvex
