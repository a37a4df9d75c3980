/*
 * Paints a pale diagonal gradient with translucent shapes and curved ribbons over it. The shapes
 * are worked out as fractions of the widget's size by free functions and rebuilt on each paint, so
 * nothing has to be updated on a resize. paintEvent() lays the gradient over the exposed region
 * first, then draws the shapes on top.
 */
#include "core/ui/login_background.h"

#include "core/theme/app_theme.h"
#include "core/ui/gradient_fill.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvex {

namespace {

LoginBackgroundShape fill(const QPainterPath &path, QColor color)
{
    // The width of 0 marks a filled shape: paintEvent() strokes only shapes whose width is above
    // 0.
    return {path, color, 0, false};
}

LoginBackgroundShape
stroke(const QPainterPath &path, QColor color, qreal width, bool roundCap = false)
{
    return {path, color, width, roundCap};
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QList<LoginBackgroundShape> shelfGlow(qreal W, qreal H)
{
    QList<LoginBackgroundShape> shapes{
        fill(polygon({{0, 0.22 * H}, {0.32 * W, 0.36 * H}, {0.28 * W, 0.56 * H}, {0, 0.48 * H}}),
             tinted(0xFFE4ECEF, 0.30)),
        fill(polygon({{W, 0.18 * H}, {0.62 * W, 0.36 * H}, {0.68 * W, 0.57 * H}, {W, 0.42 * H}}),
             tinted(0xFFF7C66E, 0.14)),
    };
    // Seven mirrored pairs of lines, each dropping by 0.08 H towards the middle. For H = 1000 the
    // first pair runs from 260 to 340 and the last from 470 to 550.
    for (int i = 0; i < 7; ++i) {
        const qreal y1 = (0.26 + 0.035 * i) * H;
        const qreal y2 = y1 + 0.08 * H;
        QPainterPath left(QPointF(0, y1));
        left.lineTo(0.34 * W, y2);
        QPainterPath right(QPointF(W, y1));
        right.lineTo(0.68 * W, y2);
        shapes << stroke(left, tinted(0xFFD2DEE2, 0.24), 2)
               << stroke(right, tinted(brand::amber, 0.14), 2);
    }
    return shapes;
}

qreal accentWidth(qreal W)
{
    // A step, not a scale: 479 gives 9 and 480 gives 14.
    return W >= 480 ? 14 : 9;
}

QList<LoginBackgroundShape> topRibbons(qreal W, qreal H)
{
    QPainterPath dark(QPointF(0, 0));
    dark.lineTo(0.28 * W, 0);
    dark.cubicTo(0.12 * W, 0.06 * H, 0.03 * W, 0.10 * H, 0, 0.16 * H);
    dark.closeSubpath();

    // Starts at 0.16 H on the left edge, where the dark shape ends, so the two meet there without
    // a gap.
    QPainterPath teal(QPointF(0, 0.16 * H));
    teal.cubicTo(0.15 * W, 0.03 * H, 0.46 * W, 0.08 * H, 0.72 * W, 0);
    teal.lineTo(0.9 * W, 0);
    teal.cubicTo(0.62 * W, 0.04 * H, 0.30 * W, 0.05 * H, 0, 0.19 * H);
    teal.closeSubpath();

    QPainterPath accent(QPointF(-10, 0.18 * H));
    accent.cubicTo(0.22 * W, 0.08 * H, 0.44 * W, 0.06 * H, 0.68 * W, -6);

    return {fill(dark, QColor::fromRgba(brand::darkTeal)),
            fill(teal, tinted(brand::teal, 0.92)),
            stroke(accent, QColor::fromRgba(brand::amber), accentWidth(W), true)};
}

QList<LoginBackgroundShape> bottomRibbons(qreal W, qreal H)
{
    QPainterPath dark(QPointF(W, H));
    dark.lineTo(0.52 * W, H);
    dark.cubicTo(0.65 * W, 0.92 * H, 0.88 * W, 0.93 * H, W, 0.80 * H);
    dark.closeSubpath();

    // Meets the right edge at 0.83 H, below the dark shape's 0.80 H, so a strip of dark stays
    // uncovered above it.
    QPainterPath teal(QPointF(W, 0.83 * H));
    teal.cubicTo(0.86 * W, 0.94 * H, 0.67 * W, 0.94 * H, 0.5 * W, H);
    teal.lineTo(W, H);
    teal.closeSubpath();

    // Both ends lie outside the widget by more than the widest pen's 7 px cap radius, so the
    // ribbon seems to run off the edges.
    QPainterPath accent(QPointF(0.42 * W, H + 8));
    accent.cubicTo(0.62 * W, 0.94 * H, 0.86 * W, 0.95 * H, W + 10, 0.82 * H);

    return {fill(dark, QColor::fromRgba(brand::darkTeal)),
            fill(teal, QColor::fromRgba(brand::teal)),
            stroke(accent, QColor::fromRgba(brand::amber), accentWidth(W), true)};
}

} // namespace

LoginBackgroundGeometry loginBackgroundGeometry(QSizeF size)
{
    const qreal W = size.width();
    const qreal H = size.height();
    return {shelfGlow(W, H), topRibbons(W, H), bottomRibbons(W, H)};
}

LoginBackground::LoginBackground(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loginBackground"));
    // Qt does not clear the background under this attribute, so _paintBase() has to cover the
    // whole exposed region.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LoginBackground::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    _paintBase(painter, event->region());
    // Set only after the base, which is made of whole device pixels and has no edges to smooth.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const LoginBackgroundShape &shape : loginBackgroundGeometry(size()).all()) {
        if (shape.strokeWidth > 0) {
            QPen pen(shape.color, shape.strokeWidth);
            pen.setCapStyle(shape.roundCap ? Qt::RoundCap : Qt::FlatCap);
            painter.strokePath(shape.path, pen);
        } else {
            painter.fillPath(shape.path, shape.color);
        }
    }
}

void LoginBackground::_paintBase(QPainter &painter, const QRegion &region) const
{
    // Spans the whole widget whatever part is exposed, so that partial repaints join up with what
    // is already on screen. The stops must stay opaque, or fillLinearGradient() refuses them.
    QLinearGradient base(0, 0, width(), height());
    base.setColorAt(0, Qt::white);
    base.setColorAt(0.5, QColor::fromRgba(0xFFF2F8F9));
    base.setColorAt(1, Qt::white);
    // The base changes colour every few dozen pixels: it is written a band of
    // rows at a time, run by run, into one small image and copied in. A
    // window-sized image would cost more in fresh memory than it saves.
    constexpr int bandRows = 16;
    const qreal ratio = devicePixelRatioF();
    for (const QRect &area : region) {
        // Rounds outwards to whole device pixels: at ratio 1.5, an area from x = 1 and 3 wide
        // covers 1.5 to 6 and becomes pixels 1 to 5.
        const QRect pixels =
            QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
        QImage band;
        for (int y = pixels.top(); y <= pixels.bottom(); y += bandRows) {
            const int rows = std::min(bandRows, pixels.bottom() + 1 - y);
            // The image is reused while the height stays the same; 40 rows make bands of 16, 16
            // and 8, so only the first and last allocate.
            if (band.height() != rows) {
                band = QImage(pixels.width(), rows, QImage::Format_RGB32);
                band.setDevicePixelRatio(ratio);
            }
            if (!fillLinearGradient(band, base, QPoint(pixels.left(), y))) {
                // Covers the whole area, including bands already drawn, so no later band is
                // needed.
                painter.fillRect(area, base);
                break;
            }
            // The painter counts in logical units, so the position is divided by the ratio; with
            // the band's own ratio set, each image pixel lands on one device pixel.
            painter.drawImage(QPointF(pixels.left(), y) / ratio, band);
        }
    }
}

} // namespace orvex
