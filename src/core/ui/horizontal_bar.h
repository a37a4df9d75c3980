#pragma once

#include "orvex/orvex_app_export.h"

#include "core/theme/app_theme.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace orvex {

// value / maximum clamped to 0..1; 0 when the maximum is 0 or less or either is not a number.
ORVEX_APP_EXPORT double barFraction(double value, double maximum);

// What a horizontal bar draws in a box `width` wide and `thickness` high: the
// whole track and the fill from the left, both fully rounded.
struct ORVEX_APP_EXPORT HorizontalBarGeometry
{
    QRectF track;
    QRectF fill; // empty when nothing is filled
    qreal trackRadius = 0;
    qreal fillRadius = 0;
    bool operator==(const HorizontalBarGeometry &) const = default;
};

// `fraction` is clamped to 0..1 (not a number counts as 0). A fill above 0
// is at least `minimumStub` wide so that a tiny share still shows.
ORVEX_APP_EXPORT HorizontalBarGeometry horizontalBarGeometry(qreal width,
                                                             qreal thickness,
                                                             double fraction,
                                                             qreal minimumStub = 0);

// Draws a bar into `box` (vertically centred when the box is taller than
// `thickness`): the track in `track` (the colour at 12 % when invalid,
// nothing when transparent) and the filled part in `color`. For rows that
// paint their bar themselves instead of holding a HorizontalBar.
ORVEX_APP_EXPORT void paintHorizontalBar(QPainter &painter,
                                         const QRectF &box,
                                         qreal thickness,
                                         double fraction,
                                         const QColor &color,
                                         const QColor &track = {},
                                         qreal minimumStub = 0);

// A full-width track in the colour at 12 % with the filled part in the colour:
// a share, a goal attainment, an hour against the best hour.
class ORVEX_APP_EXPORT HorizontalBar : public QWidget
{
    Q_OBJECT
public:
    explicit HorizontalBar(const QColor &color = QColor::fromRgba(brand::teal),
                           int thickness = 8,
                           QWidget *parent = nullptr);

    void setFraction(double fraction);
    void setValue(double value, double maximum) { setFraction(barFraction(value, maximum)); }
    double fraction() const { return m_fraction; }

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    // The track's colour; an invalid colour means the bar colour at 12 %, a
    // transparent one hides the track (for bars laid over another bar).
    void setTrackColor(const QColor &color);
    QColor trackColor() const;
    void setThickness(int thickness);
    int thickness() const { return m_thickness; }
    void setMinimumStub(int width);

    HorizontalBarGeometry barGeometry() const;

    QSize sizeHint() const override { return {120, m_thickness}; }
    QSize minimumSizeHint() const override { return {m_thickness, m_thickness}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction = 0;
    QColor m_color;
    QColor m_trackColor;
    int m_thickness;
    int m_minimumStub = 0;
};

} // namespace orvex
