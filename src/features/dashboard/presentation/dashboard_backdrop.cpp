/*
 * Paints two decorative layers: static corner patches with an amber stroke, and an animated sine
 * band. For each, free functions derive the shapes and the pixels they can touch from a plain
 * size, and a widget paints from the result. The static widget renders into pixmaps when its size
 * or pixel ratio changes and otherwise copies from them; the wave widget invalidates the strip its
 * edge moves through and fills the path from a cached gradient. Shapes and areas must be changed
 * together, or a shape gets cut off or leaves stale pixels behind.
 */
#include "features/dashboard/presentation/dashboard_backdrop.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace orvex {

namespace {

// Replaces the alpha of the given colour, so the FF in the constants below has no effect on what
// is painted.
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
constexpr int kMinFrameIntervalMs = 50;
constexpr int kLiquidWaveStep = 18; // px between two samples of the wave

std::pair<QColor, QColor> waveGradientColors(bool dark)
{
    return {withAlpha(kTeal, dark ? 0.10 : 0.08), withAlpha(kGreen, dark ? 0.06 : 0.08)};
}

void paintBackdrop(QPainter &painter, const BackdropGeometry &g)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(g.upperLeftPatch, withAlpha(kTeal, 0.08));
    QPen amber(withAlpha(kAmber, 0.20), g.amberStrokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter.strokePath(g.amberStroke, amber);
    painter.fillPath(g.lowerRightPatch, withAlpha(kDarkTeal, 0.05));
}

} // namespace

// Coordinates are fractions of the canvas, so the shapes stretch with it. The stroke alone starts
// and ends at fixed distances outside, at x = -24 and y = -10, which keeps its round caps out of
// view.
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

QList<QRect> backdropAreas(QSize size)
{
    const BackdropGeometry g = backdropGeometry(QSizeF(size));
    // Half the stroke lies on each side of its path, plus a pixel for antialiasing: a width of 11
    // reaches 6.5 px.
    const qreal reach = g.amberStrokeWidth / 2 + 1;
    const QRect canvas(QPoint(0, 0), size);
    // A curve never leaves the box of its control points, so this box is a cheap upper bound. It
    // may be larger than the drawn shape but not smaller.
    QRect upper =
        g.upperLeftPatch.controlPointRect()
            .adjusted(-1, -1, 1, 1)
            .united(g.amberStroke.controlPointRect().adjusted(-reach, -reach, reach, reach))
            .toAlignedRect() &
        canvas;
    QRect lower =
        g.lowerRightPatch.controlPointRect().adjusted(-1, -1, 1, 1).toAlignedRect() & canvas;
    // On a short canvas the two meet; one piece then, so that no pixel is painted twice.
    if (upper.intersects(lower))
        return {upper | lower};
    QList<QRect> areas;
    for (const QRect &area : {upper, lower}) {
        if (!area.isEmpty())
            areas.append(area);
    }
    return areas;
}

detail::OrvexDashboardBackdrop::OrvexDashboardBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void detail::OrvexDashboardBackdrop::render()
{
    m_renderedSize = size();
    m_renderedRatio = devicePixelRatioF();
    m_pieces.clear();
    const BackdropGeometry g = backdropGeometry(QSizeF(size()));
    for (const QRect &area : backdropAreas(size())) {
        // Allocated in device pixels, while the ratio set next lets the painter go on working in
        // logical coordinates.
        QPixmap pixels(area.size() * m_renderedRatio);
        pixels.setDevicePixelRatio(m_renderedRatio);
        pixels.fill(Qt::transparent);
        QPainter painter(&pixels);
        // The geometry is in widget coordinates; the shift brings this area's corner to the
        // pixmap's origin.
        painter.translate(-area.topLeft());
        paintBackdrop(painter, g);
        painter.end();
        m_pieces.append({area, pixels});
    }
}

void detail::OrvexDashboardBackdrop::paintEvent(QPaintEvent *event)
{
    // The ratio is checked as well as the size, because moving to another screen can change it
    // while the size stays the same.
    if (m_renderedSize != size() || m_renderedRatio != devicePixelRatioF())
        render();
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const Piece &piece : std::as_const(m_pieces)) {
        const QRect target = piece.area & dirty;
        if (target.isEmpty())
            continue;
        // The source rectangle is in the pixmap's own pixels. At ratio 2, a target 100 px into the
        // piece and 50 px wide reads 100 pixels starting at 200.
        const QRectF source(QPointF(target.topLeft() - piece.area.topLeft()) * m_renderedRatio,
                            QSizeF(target.size()) * m_renderedRatio);
        painter.drawPixmap(QRectF(target), piece.pixels, source);
    }
}

LiquidWaveGeometry liquidWaveGeometry(QSizeF size, qreal phase, bool dark)
{
    const qreal w = size.width();
    const qreal h = size.height();
    LiquidWaveGeometry g;
    std::tie(g.gradientStart, g.gradientEnd) = waveGradientColors(dark);

    const qreal baseline = 0.24 * h;
    g.path.moveTo(0, baseline);
    // Without width there are no samples; this also keeps x / w from dividing by zero.
    if (w > 0) {
        // Samples sit at multiples of the step, so the last one usually falls short of the right
        // edge: a width of 100 gives 0, 18, ... 90, and a straight line leads from there to the
        // corner at (100, 0).
        for (int step = 0;; ++step) {
            const qreal x = qreal(kLiquidWaveStep) * step;
            if (x > w)
                break;
            const QPointF point(x,
                                baseline + kLiquidWaveAmplitude *
                                               std::sin(x / w * 2 * std::numbers::pi + phase));
            g.points.push_back(point);
            g.path.lineTo(point);
        }
    }
    // Closing along the top makes the filled part the region above the wave, not below it.
    g.path.lineTo(w, 0);
    g.path.lineTo(0, 0);
    g.path.closeSubpath();
    return g;
}

QRegion liquidWaveChange(QSize size, qreal fromPhase, qreal toPhase)
{
    const QRect canvas(QPoint(0, 0), size);
    if (canvas.isEmpty())
        return {};
    // The theme affects only the colours, so false serves for both. Equal sizes give equal x
    // positions and counts, which lets the loop compare the two waves index by index; a non-empty
    // canvas yields at least the sample at x = 0.
    const std::vector<QPointF> from = liquidWaveGeometry(QSizeF(size), fromPhase, false).points;
    const std::vector<QPointF> to = liquidWaveGeometry(QSizeF(size), toPhase, false).points;
    // A straight piece of the edge stays inside the box of its ends; a pixel
    // of antialiasing around it.
    const auto piece = [](qreal left, qreal right, qreal top, qreal bottom) {
        // Both corners are inclusive. Ends at x 18 and 36 with y from 20.3 to 24.7 give columns 17
        // to 37 and rows 19 to 26.
        return QRect(QPoint(int(std::floor(left)) - 1, int(std::floor(top)) - 1),
                     QPoint(int(std::ceil(right)) + 1, int(std::ceil(bottom)) + 1));
    };
    QRegion change;
    for (std::size_t i = 0; i + 1 < from.size(); ++i) {
        const auto [top, bottom] =
            std::minmax({from[i].y(), from[i + 1].y(), to[i].y(), to[i + 1].y()});
        change += piece(from[i].x(), from[i + 1].x(), top, bottom) & canvas;
    }
    // From the last sample the path rises to the top-right corner.
    const QPointF lastFrom = from.back();
    const QPointF lastTo = to.back();
    change += piece(lastFrom.x(), size.width(), 0, std::max(lastFrom.y(), lastTo.y())) & canvas;
    // The first sample hangs from the start of the path at the baseline.
    const qreal baseline = 0.24 * size.height();
    change += piece(0,
                    0,
                    std::min({baseline, from.front().y(), to.front().y()}),
                    std::max({baseline, from.front().y(), to.front().y()})) &
              canvas;
    return change;
}

int liquidWaveFrameInterval(int cycleMs, qreal maxStepPx)
{
    const qreal fastestPxPerMs = 2 * std::numbers::pi * kLiquidWaveAmplitude / cycleMs;
    // A cycle of 10000 ms moves at most about 0.005 px per ms, so 1.25 px takes 249 ms. A cycle of
    // 1000 ms would give 25 ms, which the minimum raises to 50.
    return std::max(kMinFrameIntervalMs, int(std::lround(maxStepPx / fastestPxPerMs)));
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
    const qreal previous = m_phase;
    m_phase = phase;
    // Needs both phases: the old edge has to be erased as well as the new one drawn. Regions from
    // several calls add up until the next paint.
    update(liquidWaveChange(size(), previous, phase));
}

void detail::LiquidBackground::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // A theme change alters the colour of the whole band, so the edge region would not be enough.
    update();
}

// The fill of the whole canvas, rendered at logical size: a smooth gradient
// loses nothing when a high-density screen stretches it.
const QImage &detail::LiquidBackground::gradient()
{
    // Size and theme are the whole cache key; the phase is left out because it moves only the
    // outline, not the fill.
    if (m_gradient.size() == size() && m_gradientDark == m_dark)
        return m_gradient;
    const auto [start, end] = waveGradientColors(m_dark);
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    fill.setColorAt(0, start);
    fill.setColorAt(1, end);
    // An image, not a pixmap: a texture brush paints from an image without a
    // conversion per paint.
    m_gradient = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // A new image has undefined contents, and the translucent gradient is blended over whatever is
    // there.
    m_gradient.fill(Qt::transparent);
    QPainter painter(&m_gradient);
    painter.fillRect(rect(), fill);
    painter.end();
    m_gradientDark = m_dark;
    return m_gradient;
}

void detail::LiquidBackground::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    const LiquidWaveGeometry g = liquidWaveGeometry(size(), m_phase, m_dark);
    // The texture starts at the widget's origin and is as large as the widget, so the colours stay
    // in place while the wave moves across them.
    const QBrush fill(gradient());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillPath(g.path, fill);
}

} // namespace orvex
