#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/overview/share_donut_geometry.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPainter;

namespace orvex {

class FitTextLabel;

namespace detail {

// Paints the ring on a canvas: track, glowing slices with a sweep gradient,
// separators and the two ring lines. Draws only what shareDonutGeometry()
// returns; the glow may spill a little outside the canvas.
class ORVEX_APP_EXPORT ShareDonutPainter
{
public:
    struct ORVEX_APP_EXPORT Inputs
    {
        QList<OperacionalShareItem> items;
        double total = 0;
        QList<QColor> palette;
        QColor track;
        QColor separator;
        QColor ring;

        bool operator==(const Inputs &) const = default;
    };

    ShareDonutPainter();
    explicit ShareDonutPainter(Inputs inputs);

    const Inputs &inputs() const { return m_inputs; }
    bool shouldRepaint(const detail::ShareDonutPainter &previous) const
    {
        return !(m_inputs == previous.m_inputs);
    }
    // `painter` is translated so that the canvas starts at (0, 0).
    void paint(QPainter &painter, QSizeF canvas) const;

    static constexpr int kGlowMargin = 24; // room around the canvas for the blurred glow

private:
    QImage
    glowLayer(const ShareDonutGeometry &geometry, QSizeF canvas, qreal devicePixelRatio) const;

    Inputs m_inputs;
    mutable QImage m_glowCache; // the blurred glow for m_glowCanvas
    mutable QSizeF m_glowCanvas;
};

// The ring inside its soft circle, with "Total" and the total in the centre.
class ORVEX_APP_EXPORT ShareDonutRing : public QWidget
{
    Q_OBJECT
public:
    ShareDonutRing(const detail::ShareDonutPainter::Inputs &inputs, QWidget *parent = nullptr);

    // Repaints only when the new painter's inputs differ.
    void setPainter(const detail::ShareDonutPainter &painter);
    const detail::ShareDonutPainter &donutPainter() const { return m_painter; }
    void setCircleDiameter(int diameter);
    int circleDiameter() const { return m_diameter; }
    // The square the ring is painted in: the circle less 8 px on every side.
    QRectF canvasRect() const;
    QRectF circleRect() const;
    QString totalText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCenter();

    int m_diameter;
    detail::ShareDonutPainter m_painter;
    QWidget *m_center;
    FitTextLabel *m_totalValue;
};

} // namespace detail

// How a period's sales split by one criterion: a donut with the total in its
// centre and a legend of the first eight items, side by side from 720 px of
// width and stacked below it. Without items or without a positive total it
// shows the empty message instead.
class ORVEX_APP_EXPORT ShareDonutChart : public QWidget
{
    Q_OBJECT
public:
    ShareDonutChart(const QList<OperacionalShareItem> &items,
                    double total,
                    const QList<QColor> &palette,
                    const QString &emptyMessage,
                    bool showValue,
                    bool showCount,
                    QWidget *parent = nullptr);

    static constexpr int kCompactBelow = 720;
    static constexpr int kCircle = 270;
    static constexpr int kCompactCircle = 230;

    bool isEmptyState() const { return m_ring == nullptr; }
    bool isCompact() const { return m_compact; }
    detail::ShareDonutRing *ring() const { return m_ring; }

    // Track, separator and ring-line colours for the given theme.
    static detail::ShareDonutPainter::Inputs painterInputs(const QList<OperacionalShareItem> &items,
                                                           double total,
                                                           const QList<QColor> &palette,
                                                           bool dark,
                                                           const QColor &surface,
                                                           const QColor &divider);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildLegend(const QList<OperacionalShareItem> &items,
                         double total,
                         const QList<QColor> &palette,
                         bool showValue,
                         bool showCount);
    void setCompact(bool compact);

    bool m_compact = false;
    QBoxLayout *m_layout = nullptr;
    detail::ShareDonutRing *m_ring = nullptr;
    QWidget *m_legend = nullptr;
};

} // namespace orvex
