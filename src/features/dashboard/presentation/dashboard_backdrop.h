#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace orvex {

// The shapes painted behind every dashboard page: a teal patch at the upper
// left, an amber stroke across the top and a dark-teal patch at the lower right.
struct ORVEX_APP_EXPORT BackdropGeometry
{
    QPainterPath upperLeftPatch;
    QPainterPath amberStroke;
    qreal amberStrokeWidth = 0;
    QPainterPath lowerRightPatch;
};

ORVEX_APP_EXPORT BackdropGeometry backdropGeometry(QSizeF size);

// The parts of a canvas of `size` that the backdrop's shapes can touch: the
// band of the upper patch and the amber stroke, and the lower-right corner.
// Everything outside them stays unpainted.
ORVEX_APP_EXPORT QList<QRect> backdropAreas(QSize size);

namespace detail {

// Static backdrop; draws only what backdropGeometry() returns. The drawing is
// rendered once per size into pixmaps of backdropAreas(), so that a repaint of
// any part of the page (the header wave repaints a band many times a second)
// only copies pixels.
class ORVEX_APP_EXPORT OrvexDashboardBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit OrvexDashboardBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct ORVEX_APP_EXPORT Piece
    {
        QRect area;
        QPixmap pixels;
    };
    void render();

    QList<Piece> m_pieces;
    QSize m_renderedSize;
    qreal m_renderedRatio = 0;
};

} // namespace detail

// The sine band along the top of the dashboard header. `points` are the
// sampled wave points (every 18 px from x = 0 while x <= width).
struct ORVEX_APP_EXPORT LiquidWaveGeometry
{
    std::vector<QPointF> points;
    QPainterPath path;
    QColor gradientStart;
    QColor gradientEnd;
};

ORVEX_APP_EXPORT LiquidWaveGeometry liquidWaveGeometry(QSizeF size, qreal phase, bool dark);

// How far the wave's edge reaches above and below its baseline, in px.
constexpr qreal kLiquidWaveAmplitude = 8;

// The pixels of a canvas of `size` that can differ between the wave at
// `fromPhase` and at `toPhase`: along each straight piece of the edge, the box
// around both positions of its ends, with a pixel of antialiasing around it.
// Between two frames that is a few rows at each place; everything else stays.
ORVEX_APP_EXPORT QRegion liquidWaveChange(QSize size, qreal fromPhase, qreal toPhase);

// Milliseconds between two frames of a wave that runs one cycle in `cycleMs`,
// so that no point of its edge moves more than `maxStepPx` from one frame to
// the next. A point of the edge rises and falls by the amplitude along a sine,
// at most 2π × amplitude per cycle, whatever the width. Never more than 20
// frames a second.
ORVEX_APP_EXPORT int liquidWaveFrameInterval(int cycleMs, qreal maxStepPx = 1.25);

namespace detail {

// Paints the header wave for the current animation phase (radians, 0..2π).
// The gradient is rendered once per size and theme; a new phase repaints only
// liquidWaveChange().
class ORVEX_APP_EXPORT LiquidBackground : public QWidget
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
    const QImage &gradient();

    qreal m_phase = 0;
    bool m_dark = false;
    QImage m_gradient;
    bool m_gradientDark = false;
};

} // namespace detail

} // namespace orvex
