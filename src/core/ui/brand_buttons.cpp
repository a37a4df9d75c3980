/*
 * Paints icon-and-label buttons from one shared base: each subclass draws its own background, then
 * passes a foreground colour to paintContent(). The label drawn is the inherited text(), which
 * setBusy() switches between the busy label and m_label, so the size hint and the painting follow
 * it. While busy, a timer advances m_angle and asks for repaints. updateSpin() alone starts and
 * stops that timer, and runs on busy changes and on show and hide.
 */
#include "core/ui/brand_buttons.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace orvex {

namespace {
constexpr int kIconSize = 20;
constexpr int kGap = 10;
} // namespace

void paintSpinner(
    QPainter &painter, const QRectF &rect, int angle, const QColor &color, qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the pen width keeps the stroke inside the rectangle, plus one pixel of slack: 2.25 for
    // a width of 2.5.
    const qreal inset = width / 2 + 1;
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign makes a
    // growing angle turn clockwise. The arc covers 270 degrees and leaves a quarter open.
    painter.drawArc(rect.adjusted(inset, inset, -inset, -inset), -angle * 16, 270 * 16);
    painter.restore();
}

BrandButton::BrandButton(const QString &iconName, const QString &label, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
    , m_label(label)
    , m_spin(new QTimer(this))
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spin->setObjectName(QStringLiteral("busySpinner"));
    m_spin->setInterval(16);
    connect(m_spin, &QTimer::timeout, this, [this] {
        // Eight degrees per 16 ms tick gives a full turn in 45 ticks, about 0.7 s.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void BrandButton::setIconName(const QString &name)
{
    m_iconName = name;
    update();
}

// Being busy changes only the looks: the enabled state is left alone, so a caller that wants no
// clicks meanwhile has to disable the button as well. An empty busy label keeps the normal one.
void BrandButton::setBusy(bool busy, const QString &busyLabel)
{
    m_busy = busy;
    m_busyLabel = busyLabel;
    setText(busy && !busyLabel.isEmpty() ? busyLabel : m_label);
    updateSpin();
    update();
}

void BrandButton::updateSpin()
{
    // A button made busy before it is shown gets its timer from showEvent(), once it is visible.
    if (m_busy && isVisible())
        m_spin->start();
    else
        m_spin->stop();
}

void BrandButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    updateSpin();
}

void BrandButton::hideEvent(QHideEvent *event)
{
    QAbstractButton::hideEvent(event);
    updateSpin();
}

QSize BrandButton::sizeHint() const
{
    const QFontMetrics fm(AppTheme::font(15, QFont::Bold));
    // Must stay at least as wide as what paintContent() reserves, or the label is cut at its
    // preferred size. A 100 px label asks for 178 px, which leaves it 116 px of room there.
    return {fm.horizontalAdvance(text()) + kIconSize + kGap + 48, 52};
}

QSize BrandButton::minimumSizeHint() const
{
    // Leaves the label out, so a layout may squeeze the button and paintContent() shortens the
    // text.
    return {kIconSize + 48, 44};
}

void BrandButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void BrandButton::paintContent(QPainter &painter, const QColor &color)
{
    const QFont font = AppTheme::font(15, QFont::Bold);
    const QFontMetrics fm(font);
    // Sixteen pixels stay free on each side. At a width of 200 the label has 138 px; one of 100 px
    // makes the content 130 wide, so the icon starts at 35 and the label at 65.
    const int room = width() - 32 - kIconSize - kGap;
    const QString label = fm.elidedText(text(), Qt::ElideRight, qMax(0, room));
    const int contentWidth = kIconSize + kGap + fm.horizontalAdvance(label);
    const qreal x = (width() - contentWidth) / 2.0;
    const QRectF iconRect(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    if (m_busy)
        paintSpinner(painter, iconRect.adjusted(1, 1, -1, -1), m_angle, color);
    else
        paintIcon(painter, iconRect, m_iconName, color);
    painter.setFont(font);
    painter.setPen(color);
    // The extra 2 px give the last glyph some slack against clipping at the rectangle's edge.
    painter.drawText(QRectF(x + kIconSize + kGap, 0, fm.horizontalAdvance(label) + 2, height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     label);
}

GradientButton::GradientButton(const QString &iconName, const QString &label, QWidget *parent)
    : BrandButton(iconName, label, parent)
{}

void GradientButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Grey whenever it has no action, busy included.
    const bool enabled = isEnabled();
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor::fromRgba(enabled ? brand::lightTeal : brand::disabledStart));
    gradient.setColorAt(1, QColor::fromRgba(enabled ? brand::teal : brand::disabledEnd));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius::button + 2, radius::button + 2);
    painter.fillPath(path, gradient);
    // A darkening veil over the gradient, twice as strong when pressed as when only hovered.
    if (enabled && (underMouse() || isDown()))
        painter.fillPath(path, QColor(0, 0, 0, isDown() ? 36 : 18));
    if (hasFocus() && enabled) {
        painter.setPen(QPen(QColor(255, 255, 255, 150), 2));
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(3, 3, -3, -3), radius::button - 1, radius::button - 1);
    }
    paintContent(painter, Qt::white);
}

OutlineButton::OutlineButton(const QString &iconName, const QString &label, QWidget *parent)
    : BrandButton(iconName, label, parent)
{}

void OutlineButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Busy keeps the teal even when the button is disabled, unlike the gradient button, which
    // turns grey.
    const QColor color = QColor::fromRgba(isEnabled() || m_busy ? brand::teal : brand::slate);
    QPainterPath path;
    // The inset is half the normal 1.5 px pen, so the outline is not cut off at the widget's edge.
    path.addRoundedRect(
        QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius::button + 2, radius::button + 2);
    painter.fillPath(
        path, isEnabled() && underMouse() ? tinted(brand::teal, 0.08) : QColor(255, 255, 255, 200));
    painter.setPen(QPen(color, hasFocus() ? 2 : 1.5));
    painter.drawPath(path);
    paintContent(painter, color);
}

} // namespace orvex
