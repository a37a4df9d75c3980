/*
 * Turns a share into a rounded track with a fill from the left. The fraction is clamped to 0..1,
 * horizontalBarGeometry() makes rectangles at the origin from it, and paintHorizontalBar() draws
 * them. The widget keeps only the settings and paints through that same free function, so rows
 * that draw their own bar look alike.
 */
#include "core/ui/horizontal_bar.h"

#include <QPainter>

#include <cmath>

namespace orvex {

namespace {
double clampedFraction(double fraction)
{
    // clamp() would return a NaN unchanged, as its comparisons are all false, so it is turned into
    // 0 first.
    return std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}
} // namespace

double barFraction(double value, double maximum)
{
    if (std::isnan(value) || std::isnan(maximum) || maximum <= 0)
        return 0;
    // 30 of 120 gives 0.25 and 150 of 120 is cut to 1; infinity over infinity is a NaN and ends as
    // 0.
    return clampedFraction(value / maximum);
}

HorizontalBarGeometry
horizontalBarGeometry(qreal width, qreal thickness, double fraction, qreal minimumStub)
{
    width = qMax<qreal>(0, width);
    thickness = qMax<qreal>(0, thickness);
    HorizontalBarGeometry geometry;
    geometry.track = QRectF(0, 0, width, thickness);
    geometry.trackRadius = qMin(thickness, width) / 2;
    const double f = clampedFraction(fraction);
    if (f <= 0 || width <= 0)
        return geometry;
    // The stub widens a tiny share but never beyond the track: at width 200 and stub 6, a fraction
    // of 0.01 gives 6 rather than 2, while a track 4 wide is simply filled.
    const qreal filled = qMin(width, qMax(width * f, minimumStub));
    geometry.fill = QRectF(0, 0, filled, thickness);
    // Half the shorter side, so a fill narrower than the bar is thick stays fully rounded: 6 by 8
    // gets radius 3.
    geometry.fillRadius = qMin(thickness, filled) / 2;
    return geometry;
}

HorizontalBar::HorizontalBar(const QColor &color, int thickness, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_thickness(thickness)
{
    setObjectName(QStringLiteral("horizontalBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(thickness);
}

void HorizontalBar::setFraction(double fraction)
{
    m_fraction = clampedFraction(fraction);
    update();
}

void HorizontalBar::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void HorizontalBar::setTrackColor(const QColor &color)
{
    m_trackColor = color;
    update();
}

QColor HorizontalBar::trackColor() const
{
    if (m_trackColor.isValid())
        return m_trackColor;
    QColor track = m_color;
    // Scales the bar colour's own alpha, so a half-transparent bar gets a track at 6 %.
    track.setAlphaF(m_color.alphaF() * 0.12f);
    return track;
}

void HorizontalBar::setThickness(int thickness)
{
    m_thickness = thickness;
    setFixedHeight(thickness);
    updateGeometry();
    update();
}

void HorizontalBar::setMinimumStub(int width)
{
    m_minimumStub = qMax(0, width);
    update();
}

HorizontalBarGeometry HorizontalBar::barGeometry() const
{
    return horizontalBarGeometry(width(), m_thickness, m_fraction, m_minimumStub);
}

void HorizontalBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintHorizontalBar(
        painter, QRectF(rect()), m_thickness, m_fraction, m_color, trackColor(), m_minimumStub);
}

void paintHorizontalBar(QPainter &painter,
                        const QRectF &box,
                        qreal thickness,
                        double fraction,
                        const QColor &color,
                        const QColor &track,
                        qreal minimumStub)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Moves the origin to the bar's corner, as the geometry starts at 0,0; a bar 8 thick in a box
    // 20 high begins 6 down.
    painter.translate(box.left(), box.top() + (box.height() - thickness) / 2.0);
    const HorizontalBarGeometry g =
        horizontalBarGeometry(box.width(), thickness, fraction, minimumStub);
    QColor trackFill = track;
    if (!trackFill.isValid()) {
        trackFill = color;
        trackFill.setAlphaF(color.alphaF() * 0.12f);
    }
    if (trackFill.alpha() > 0) {
        painter.setBrush(trackFill);
        painter.drawRoundedRect(g.track, g.trackRadius, g.trackRadius);
    }
    if (!g.fill.isEmpty()) {
        painter.setBrush(color);
        painter.drawRoundedRect(g.fill, g.fillRadius, g.fillRadius);
    }
    painter.restore();
}

} // namespace orvex
