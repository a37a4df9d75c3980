#include "features/dashboard/presentation/dashboard_backdrop.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace orvex {

namespace {

QColor withAlpha(QRgb rgb, qreal opacity)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(float(opacity));
    return color;
}

constexpr QRgb kTeal = 0xFF007D83;
constexpr QRgb kDarkTeal = 0xFF004A52;
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kGreen = 0xFF10B981;

} // namespace

BackdropGeometry backdropGeometry(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    BackdropGeometry g;

    g.upperLeftPatch.moveTo(0, 0);
    g.upperLeftPatch.lineTo(0.48 * w, 0);
    g.upperLeftPatch.cubicTo(0.34 * w, 0.10 * h, 0.14 * w, 0.08 * h, 0, 0.20 * h);
    g.upperLeftPatch.closeSubpath();

    g.amberStroke.moveTo(-24, 0.18 * h);
    g.amberStroke.cubicTo(0.18 * w, 0.08 * h, 0.34 * w, 0.13 * h, 0.58 * w, -10);
    g.amberStrokeWidth = w >= 520 ? 11 : 7;

    g.lowerRightPatch.moveTo(w, h);
    g.lowerRightPatch.lineTo(0.58 * w, h);
    g.lowerRightPatch.cubicTo(0.70 * w, 0.92 * h, 0.90 * w, 0.94 * h, w, 0.82 * h);
    g.lowerRightPatch.closeSubpath();
    return g;
}

detail::OrvexDashboardBackdrop::OrvexDashboardBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void detail::OrvexDashboardBackdrop::paintEvent(QPaintEvent *)
{
    const BackdropGeometry g = backdropGeometry(size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(g.upperLeftPatch, withAlpha(kTeal, 0.08));
    QPen amber(withAlpha(kAmber, 0.20), g.amberStrokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter.strokePath(g.amberStroke, amber);
    painter.fillPath(g.lowerRightPatch, withAlpha(kDarkTeal, 0.05));
}

LiquidWaveGeometry liquidWaveGeometry(QSizeF size, qreal phase, bool dark)
{
    const qreal w = size.width();
    const qreal h = size.height();
    LiquidWaveGeometry g;
    g.gradientStart = withAlpha(kTeal, dark ? 0.10 : 0.08);
    g.gradientEnd = withAlpha(kGreen, dark ? 0.06 : 0.08);

    const qreal baseline = 0.24 * h;
    g.path.moveTo(0, baseline);
    if (w > 0) {
        for (int step = 0;; ++step) {
            const qreal x = 18.0 * step;
            if (x > w)
                break;
            const QPointF point(x, baseline + 8 * std::sin(x / w * 2 * std::numbers::pi + phase));
            g.points.push_back(point);
            g.path.lineTo(point);
        }
    }
    g.path.lineTo(w, 0);
    g.path.lineTo(0, 0);
    g.path.closeSubpath();
    return g;
}

detail::LiquidBackground::LiquidBackground(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void detail::LiquidBackground::setPhase(qreal phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    update();
}

void detail::LiquidBackground::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    update();
}

void detail::LiquidBackground::paintEvent(QPaintEvent *)
{
    const LiquidWaveGeometry g = liquidWaveGeometry(size(), m_phase, m_dark);
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, g.gradientStart);
    gradient.setColorAt(1, g.gradientEnd);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(g.path, gradient);
}

} // namespace orvex
