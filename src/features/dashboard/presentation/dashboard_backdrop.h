#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

#include <vector>

namespace orvex {

// The shapes painted behind every dashboard page: a teal patch at the upper
// left, an amber stroke across the top and a dark-teal patch at the lower right.
struct BackdropGeometry
{
    QPainterPath upperLeftPatch;
    QPainterPath amberStroke;
    qreal amberStrokeWidth = 0;
    QPainterPath lowerRightPatch;
};

BackdropGeometry backdropGeometry(QSizeF size);

namespace detail {

// Static backdrop; draws only what backdropGeometry() returns.
class OrvexDashboardBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit OrvexDashboardBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace detail

// The sine band along the top of the dashboard header. `points` are the
// sampled wave points (every 18 px from x = 0 while x <= width).
struct LiquidWaveGeometry
{
    std::vector<QPointF> points;
    QPainterPath path;
    QColor gradientStart;
    QColor gradientEnd;
};

LiquidWaveGeometry liquidWaveGeometry(QSizeF size, qreal phase, bool dark);

namespace detail {

// Paints the header wave for the current animation phase (radians, 0..2π).
class LiquidBackground : public QWidget
{
    Q_OBJECT
public:
    explicit LiquidBackground(QWidget *parent = nullptr);

    qreal phase() const { return m_phase; }
    bool isDark() const { return m_dark; }
    // Repaints only when the phase or the theme changed.
    void setPhase(qreal phase);
    void setDark(bool dark);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_phase = 0;
    bool m_dark = false;
};

} // namespace detail

} // namespace orvex
