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

// The wave's samples: every kLiquidWaveStep px from x = 0 while x <= width.
std::vector<QPointF> wavePoints(QSizeF size, qreal phase)
{
    const qreal w = size.width();
    const qreal baseline = 0.24 * size.height();
    std::vector<QPointF> points;
    if (w <= 0)
        return points;
    points.reserve(std::size_t(w / kLiquidWaveStep) + 1);
    for (int step = 0;; ++step) {
        const qreal x = qreal(kLiquidWaveStep) * step;
        if (x > w)
            break;
        points.emplace_back(
            x, baseline + kLiquidWaveAmplitude * std::sin(x / w * 2 * std::numbers::pi + phase));
    }
    return points;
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
    const qreal reach = g.amberStrokeWidth / 2 + 1;
    const QRect canvas(QPoint(0, 0), size);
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
        QPixmap pixels(area.size() * m_renderedRatio);
        pixels.setDevicePixelRatio(m_renderedRatio);
        pixels.fill(Qt::transparent);
        QPainter painter(&pixels);
        painter.translate(-area.topLeft());
        paintBackdrop(painter, g);
        painter.end();
        m_pieces.append({area, pixels});
    }
}

void detail::OrvexDashboardBackdrop::paintEvent(QPaintEvent *event)
{
    if (m_renderedSize != size() || m_renderedRatio != devicePixelRatioF())
        render();
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const Piece &piece : std::as_const(m_pieces)) {
        const QRect target = piece.area & dirty;
        if (target.isEmpty())
            continue;
        const QRectF source(QPointF(target.topLeft() - piece.area.topLeft()) * m_renderedRatio,
                            QSizeF(target.size()) * m_renderedRatio);
        painter.drawPixmap(QRectF(target), piece.pixels, source);
    }
}

LiquidWaveGeometry liquidWaveGeometry(QSizeF size, qreal phase, bool dark)
{
    LiquidWaveGeometry g;
    std::tie(g.gradientStart, g.gradientEnd) = waveGradientColors(dark);
    g.points = wavePoints(size, phase);
    g.path.moveTo(0, 0.24 * size.height());
    for (const QPointF &point : g.points)
        g.path.lineTo(point);
    g.path.lineTo(size.width(), 0);
    g.path.lineTo(0, 0);
    g.path.closeSubpath();
    return g;
}

QRegion liquidWaveChange(QSize size, qreal fromPhase, qreal toPhase)
{
    const QRect canvas(QPoint(0, 0), size);
    if (canvas.isEmpty())
        return {};
    const std::vector<QPointF> from = wavePoints(QSizeF(size), fromPhase);
    const std::vector<QPointF> to = wavePoints(QSizeF(size), toPhase);
    // A straight piece of the edge stays inside the box of its ends; a pixel
    // of antialiasing around it.
    const auto piece = [](qreal left, qreal right, qreal top, qreal bottom) {
        return QRect(QPoint(int(std::floor(left)) - 1, int(std::floor(top)) - 1),
                     QPoint(int(std::ceil(right)) + 1, int(std::ceil(bottom)) + 1));
    };
    // Neighbouring pieces share a box, at most 16 boxes across: a few rows
    // more, but a region cheap to build and to clip to on every frame.
    const std::size_t piecesPerBox = std::max<std::size_t>(1, from.size() / 16);
    QRegion change;
    for (std::size_t first = 0; first + 1 < from.size(); first += piecesPerBox) {
        const std::size_t last = std::min(first + piecesPerBox, from.size() - 1);
        qreal top = from[first].y();
        qreal bottom = top;
        for (std::size_t i = first; i <= last; ++i) {
            top = std::min({top, from[i].y(), to[i].y()});
            bottom = std::max({bottom, from[i].y(), to[i].y()});
        }
        change += piece(from[first].x(), from[last].x(), top, bottom) & canvas;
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
    update(liquidWaveChange(size(), previous, phase));
}

void detail::LiquidBackground::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    update();
}

// The fill of the whole canvas, rendered at logical size: a smooth gradient
// loses nothing when a high-density screen stretches it.
const QImage &detail::LiquidBackground::gradient()
{
    if (m_gradient.size() == size() && m_gradientDark == m_dark)
        return m_gradient;
    const auto [start, end] = waveGradientColors(m_dark);
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    fill.setColorAt(0, start);
    fill.setColorAt(1, end);
    // An image, not a pixmap: a texture brush paints from an image without a
    // conversion per paint.
    m_gradient = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_gradient.fill(Qt::transparent);
    QPainter painter(&m_gradient);
    painter.fillRect(rect(), fill);
    painter.end();
    m_gradientDark = m_dark;
    return m_gradient;
}

// The wave's shape, in two parts that tile it exactly: the block above the
// rows its edge can reach (and left of its last sample), where the shape
// always covers the canvas and the gradient is only copied, and the rest,
// filled as a path. Both parts meet on pixel boundaries, so antialiasing
// adds nothing along the seam; only the edge costs a path fill, and only over
// a few rows instead of the whole shape.
void detail::LiquidBackground::paintEvent(QPaintEvent *event)
{
    if (width() <= 0 || height() <= 0)
        return;
    const QImage &fill = gradient();
    const std::vector<QPointF> points = wavePoints(QSizeF(size()), m_phase);
    const qreal baseline = 0.24 * height();
    const int solidBottom = std::max(0, int(std::floor(baseline - kLiquidWaveAmplitude)) - 1);
    const int solidRight = points.empty() ? 0 : int(std::floor(points.back().x()));

    QPainter painter(this);
    const QRect solid = QRect(0, 0, solidRight, solidBottom) & event->rect();
    if (!solid.isEmpty())
        painter.drawImage(solid, fill, solid);

    QPainterPath edge;
    edge.moveTo(0, solidBottom);
    edge.lineTo(0, baseline);
    for (const QPointF &point : points)
        edge.lineTo(point);
    edge.lineTo(width(), 0);
    edge.lineTo(solidRight, 0);
    edge.lineTo(solidRight, solidBottom);
    edge.closeSubpath();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillPath(edge, QBrush(fill));
}

} // namespace orvex
