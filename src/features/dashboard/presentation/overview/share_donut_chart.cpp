/*
 * Draws shares of a total as a donut with a legend. The chart turns its items and palette into
 * painter inputs for the ring widget and into formatted legend rows. On a repaint the ring widget
 * lays down its shadow and disc, moves the painter to the canvas corner and hands over to the
 * donut painter, which computes the geometry afresh and draws it. Blurred glows are kept both in
 * the donut painter and in a cache shared by the process. The chart's own width picks the wide or
 * compact form; an empty chart has neither ring nor legend.
 */
#include "features/dashboard/presentation/overview/share_donut_chart.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/empty_state.h"
#include "core/ui/fast_blur.h"
#include "core/ui/fit_text_label.h"
#include "core/ui/soft_shadow.h"
#include "features/dashboard/presentation/operacional_formatters.h"
#include "features/dashboard/presentation/overview/overview_cards.h"

#include <QBoxLayout>
#include <QCache>
#include <QConicalGradient>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace orvex {

namespace {

constexpr int kCirclePadding = 8; // between the soft circle and the ring canvas
constexpr int kSideRoom = 16;     // room for the circle's shadow
constexpr int kTopRoom = 4;
constexpr int kBottomRoom = 26;
constexpr int kLegendRowHeight = 36;

qreal degrees(qreal radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// An arc in screen angles (clockwise from the x axis) as a Qt path, whose
// angles run counter-clockwise.
QPainterPath arcPath(const QRectF &rect, qreal start, qreal sweep)
{
    QPainterPath path;
    // arcTo joins the current position to the arc with a line, so the path must first move to the
    // arc's start. Both angles change sign: a start of -π/2 becomes 90°, Qt's top, and a sweep of
    // π/2 becomes -90°, a quarter turn clockwise.
    path.arcMoveTo(rect, -degrees(start));
    path.arcTo(rect, -degrees(start), -degrees(sweep));
    return path;
}

QColor withOpacity(QColor color, qreal opacity)
{
    // Replaces the alpha the colour came with; it does not multiply it.
    color.setAlphaF(float(opacity));
    return color;
}

// Clockwise from the slice's start: lighter, the colour at 55 %, darker at
// its end. A conical gradient runs counter-clockwise, so it starts at the
// slice's end and the stops are laid out backwards over the slice's share of
// the circle; outside the slice (the round caps) each end keeps its colour.
QConicalGradient sliceGradient(const QPointF &center, const DonutSlice &slice)
{
    const DonutSliceShades shades = donutSliceShades(slice.color);
    // Capped because gradient stops must lie between 0 and 1. A quarter slice gives f = 0.25: the
    // end shade sits at 0, the middle at 0.1125, which is 55 % of the way from the slice's start,
    // and the start shade at 0.25.
    const qreal f = std::min(1.0, slice.sweep / (2 * std::numbers::pi));
    QConicalGradient gradient(center, -degrees(slice.startAngle + slice.sweep));
    gradient.setColorAt(0, shades.end);
    gradient.setColorAt(f * 0.45, shades.middle);
    gradient.setColorAt(f, shades.start);
    // The bare part is split midway, as far as possible from both caps: for f = 0.25 the start
    // shade holds up to 0.625, then the end shade runs on to 1, where the gradient meets position
    // 0 again. A slice filling nearly the whole circle leaves no room for these stops.
    if (f < 0.999) {
        const qreal half = (f + 1) / 2;
        gradient.setColorAt(half, shades.start);
        gradient.setColorAt(std::min(1.0, half + 0.0001), shades.end);
        gradient.setColorAt(1, shades.end);
    }
    return gradient;
}

} // namespace

detail::ShareDonutPainter::ShareDonutPainter() = default;

detail::ShareDonutPainter::ShareDonutPainter(Inputs inputs)
    : m_inputs(std::move(inputs))
{}

// Looks in the painter's own copy first, then in the shared cache, and draws and blurs the glow
// when both miss. The image reaches kGlowMargin beyond the canvas on each side. Although const, it
// fills the mutable cache members.
QImage
detail::ShareDonutPainter::glowLayer(const ShareDonutGeometry &g, QSizeF canvas, qreal dpr) const
{
    // The inputs are not compared here: they change only when a whole painter is assigned, which
    // replaces the cached glow too. A setter for m_inputs would also have to clear m_glowCache.
    if (m_glowCanvas == canvas && !m_glowCache.isNull() &&
        qFuzzyCompare(m_glowCache.devicePixelRatio(), dpr))
        return m_glowCache;
    // Every load builds new charts with, mostly, the same rings: the blur is
    // kept for the process, by what it is drawn from.
    QString key = QStringLiteral("%1x%2@%3/%4/%5,%6,%7,%8")
                      .arg(canvas.width())
                      .arg(canvas.height())
                      .arg(dpr)
                      .arg(g.strokeWidth)
                      .arg(g.arcRect.x())
                      .arg(g.arcRect.y())
                      .arg(g.arcRect.width())
                      .arg(g.arcRect.height());
    for (const DonutSlice &slice : g.slices)
        key += QStringLiteral("/%1:%2:%3")
                   .arg(slice.startAngle)
                   .arg(slice.sweep)
                   .arg(slice.color.rgba(), 8, 16);
    // The limit and the cost given to insert() are both in bytes. A 254 px canvas at ratio 1 makes
    // a 302 × 302 image of about 365 kB, so some 22 of them fit before old ones are dropped.
    static QCache<QString, QImage> blurred(8 * 1024 * 1024);
    if (const QImage *known = blurred.object(key)) {
        // The cache owns the object and may delete it on a later insert, so the image is copied
        // out; QImage shares its pixels, which makes the copy cheap.
        m_glowCache = *known;
        m_glowCanvas = canvas;
        return m_glowCache;
    }
    // Drawn and blurred at half the resolution, then scaled up: a glow has
    // no detail to lose, and the blur costs a quarter.
    const QSizeF full = canvas + QSizeF(2 * kGlowMargin, 2 * kGlowMargin);
    // Device pixels per logical unit at half resolution: 0.5 on a ratio 1 screen, where the 302 px
    // layer is drawn into 151 px.
    const qreal scale = dpr / 2;
    QImage half((full * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, which the blur would spread into the glow.
    half.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is blurred.
        QPainter p(&half);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // Comes after scale(), so the margin and the geometry below are both in logical units.
        p.translate(kGlowMargin, kGlowMargin);
        for (const DonutSlice &slice : g.slices) {
            p.setPen(QPen(withOpacity(slice.color, ShareDonutGeometry::glowOpacity),
                          g.strokeWidth + ShareDonutGeometry::glowExtraWidth,
                          Qt::SolidLine,
                          Qt::RoundCap));
            p.drawPath(arcPath(g.arcRect, slice.startAngle, slice.sweep));
        }
    }
    // The sigma is in logical units and has to shrink with the drawing: 5 becomes 2.5 at ratio 1.
    boxBlur(half, boxRadiusForSigma(ShareDonutGeometry::glowSigma * scale));
    // The half size was rounded, so its proportions may be slightly off; ignoring them gives
    // exactly the full size.
    QImage image =
        half.scaled((full * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Lets drawImage() place the layer at its logical size, and is what the check at the top
    // compares with the requested ratio.
    image.setDevicePixelRatio(dpr);
    m_glowCache = image;
    m_glowCanvas = canvas;
    // The cache gets its own QImage object and deletes it at once if the cost exceeds the limit,
    // so the result is returned from the local copy.
    blurred.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    return image;
}

// Paints from the bottom up: track, glow, slices, separators, ring lines. The order matters, as
// the glow would otherwise veil the slices and the slices would cover the marks at their starts.
void detail::ShareDonutPainter::paint(QPainter &painter, QSizeF canvas) const
{
    const ShareDonutGeometry g =
        shareDonutGeometry(canvas, m_inputs.items, m_inputs.total, m_inputs.palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring widget arrives here with its disc gradient as the brush, which would fill the track
    // ellipse and the arcs.
    painter.setBrush(Qt::NoBrush);

    painter.setPen(QPen(m_inputs.track, g.strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(g.arcRect);

    if (!g.slices.empty()) {
        // The glow is cached per pixel ratio, so it is taken from the device being painted on,
        // with 1 when the painter has none.
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawImage(QPointF(-kGlowMargin, -kGlowMargin), glowLayer(g, canvas, dpr));
    }
    for (const DonutSlice &slice : g.slices) {
        painter.setPen(QPen(
            QBrush(sliceGradient(g.center, slice)), g.strokeWidth, Qt::SolidLine, Qt::RoundCap));
        // Round caps reach half a stroke beyond both ends of the arc, so a slice overlaps its
        // neighbours and the one drawn later lies on top.
        painter.drawPath(arcPath(g.arcRect, slice.startAngle, slice.sweep));
    }

    // The arc is centred on the slice's start, 0.004 rad to either side.
    painter.setPen(
        QPen(m_inputs.separator, ShareDonutGeometry::separatorWidth, Qt::SolidLine, Qt::RoundCap));
    for (qreal angle : g.separatorAngles)
        painter.drawPath(arcPath(g.arcRect,
                                 angle - ShareDonutGeometry::separatorSweep / 2,
                                 ShareDonutGeometry::separatorSweep));

    painter.setPen(QPen(m_inputs.ring, ShareDonutGeometry::ringLineWidth));
    for (qreal radius : {g.outerRingRadius, g.innerRingRadius})
        painter.drawEllipse(g.center, radius, radius);
    painter.restore();
}

// m_center is the parent of m_totalValue, so it must stay declared before it in the class: members
// are initialised in declaration order.
detail::ShareDonutRing::ShareDonutRing(const detail::ShareDonutPainter::Inputs &inputs,
                                       QWidget *parent)
    : QWidget(parent)
    , m_diameter(ShareDonutChart::kCircle)
    , m_painter(inputs)
    , m_center(new QWidget(this))
    , m_totalValue(new FitTextLabel(operacional::formatCurrency(inputs.total).trimmed(), m_center))
{
    setObjectName(QStringLiteral("donutRing"));
    auto *caption = new QLabel(QStringLiteral("Total"), m_center);
    caption->setObjectName(QStringLiteral("donutTotalCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(textStyle(typeSize::small, 500, palette().color(QPalette::Mid)));
    m_totalValue->setObjectName(QStringLiteral("donutTotalValue"));
    m_totalValue->setAlignment(Qt::AlignCenter);
    m_totalValue->setFitFont(AppTheme::font(20, QFont::Bold));
    m_totalValue->setTextColor(palette().color(QPalette::WindowText));
    auto *column = new QVBoxLayout(m_center);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(caption);
    column->addWidget(m_totalValue);
    // Comes last because placing the centre asks for its size hint, which needs the finished
    // column.
    setCircleDiameter(m_diameter);
}

void detail::ShareDonutRing::setPainter(const detail::ShareDonutPainter &painter)
{
    // Compared before the assignment, after which both painters would be equal. The painter is
    // taken over even when nothing changed.
    const bool changed = painter.shouldRepaint(m_painter);
    m_painter = painter;
    if (changed)
        update();
}

void detail::ShareDonutRing::setCircleDiameter(int diameter)
{
    m_diameter = diameter;
    // The extra room holds the shadow: a 270 px circle gives a widget of 302 × 300.
    setFixedSize(diameter + 2 * kSideRoom, diameter + kTopRoom + kBottomRoom);
    // Called directly because a hidden widget gets its resize event only once it is shown.
    placeCenter();
    update();
}

QRectF detail::ShareDonutRing::circleRect() const
{
    // Centred across the width but pinned near the top, since the shadow needs more room below: in
    // a 302 px wide widget the 270 px circle starts at (16, 4).
    return QRectF((width() - m_diameter) / 2.0, kTopRoom, m_diameter, m_diameter);
}

QRectF detail::ShareDonutRing::canvasRect() const
{
    return circleRect().adjusted(kCirclePadding, kCirclePadding, -kCirclePadding, -kCirclePadding);
}

QString detail::ShareDonutRing::totalText() const
{
    return m_totalValue->text();
}

void detail::ShareDonutRing::placeCenter()
{
    const QRectF canvas = canvasRect();
    // Only the inner radius is wanted, and that call gets no items, total or palette.
    const ShareDonutGeometry g = shareDonutGeometry(canvas.size(), {}, 0, {});
    // A box as wide as the whole inner circle would touch the ring at its corners. At 80 % of the
    // diameter, it stays inside up to a height of 60 % of it.
    const qreal width = 2 * g.innerRingRadius * 0.8;
    const int height = m_center->sizeHint().height();
    m_center->setGeometry(
        QRectF(canvas.center().x() - width / 2, canvas.center().y() - height / 2.0, width, height)
            .toRect());
}

void detail::ShareDonutRing::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCenter();
}

void detail::ShareDonutRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleRect();
    // The first palette colour tints the shadow and the disc; an empty palette falls back to teal.
    const QColor first = m_painter.inputs().palette.value(0, QColor::fromRgba(brand::teal));
    const QColor surface = palette().color(QPalette::Base);

    const qreal spread = 8;
    const QRectF shadow = circle.adjusted(spread, spread, -spread, -spread);
    paintSoftShadow(painter, shadow, shadow.width() / 2, 22, withOpacity(first, 0.22), 12);

    QRadialGradient disc(circle.center(), circle.width() / 2);
    // Mixes 6 % of the first colour into the surface, channel by channel, so a channel of 1.0 and
    // one of 0.5 give 0.97.
    QColor softTone = QColor::fromRgbF(float(surface.redF() * 0.94 + first.redF() * 0.06),
                                       float(surface.greenF() * 0.94 + first.greenF() * 0.06),
                                       float(surface.blueF() * 0.94 + first.blueF() * 0.06));
    disc.setColorAt(0, surface);
    disc.setColorAt(0.7, softTone);
    // The surface colour at zero opacity makes the disc fade out instead of ending in a hard edge.
    disc.setColorAt(1, withOpacity(surface, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(circle);

    const QRectF canvas = canvasRect();
    // The donut painter expects its canvas to start at (0, 0).
    painter.translate(canvas.topLeft());
    m_painter.paint(painter, canvas.size());
}

namespace {

// The coloured dot of a legend row.
class LegendDot : public QWidget
{
public:
    LegendDot(QColor color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

// A legend row with a hairline below it unless it is the last.
class LegendRow : public QWidget
{
public:
    // Rows are laid out independently, so the columns line up only because count, value and share
    // have fixed widths. The label takes what is left.
    LegendRow(const DonutLegendRow &row, bool last, QWidget *parent)
        : QWidget(parent)
        , m_last(last)
    {
        setObjectName(QStringLiteral("legendRow"));
        setFixedHeight(kLegendRowHeight);
        const QColor muted = palette().color(QPalette::Mid);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(10);
        layout->addWidget(new LegendDot(row.color, this), 0, Qt::AlignVCenter);

        auto *label = new ElidedLabel(row.label, this);
        label->setObjectName(QStringLiteral("legendLabel"));
        label->setStyleSheet(textStyle(typeSize::body, 500));
        layout->addWidget(label, 1);

        if (!row.countText.isEmpty()) {
            auto *count = new QLabel(row.countText, this);
            count->setObjectName(QStringLiteral("legendCount"));
            count->setFixedWidth(86);
            count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            count->setStyleSheet(textStyle(typeSize::small, 400, muted));
            layout->addWidget(count);
        }
        if (!row.valueText.isEmpty()) {
            auto *value = new FitTextLabel(row.valueText, this);
            value->setObjectName(QStringLiteral("legendValue"));
            value->setFixedWidth(116);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setFitFont(AppTheme::font(13, QFont::Medium));
            layout->addWidget(value);
        }
        auto *share = new QLabel(row.shareText, this);
        share->setObjectName(QStringLiteral("legendShare"));
        share->setFixedWidth(52);
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        share->setStyleSheet(textStyle(13, 700));
        layout->addWidget(share);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_last)
            return;
        QPainter painter(this);
        painter.setPen(QPen(withOpacity(palette().color(QPalette::Mid), 0.14), 1));
        // Half a pixel up puts the 1 px line exactly on the last pixel row: y = 35.5 in a row 36
        // high.
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }

private:
    bool m_last;
};

} // namespace

ShareDonutChart::ShareDonutChart(const QList<OperacionalShareItem> &items,
                                 double total,
                                 const QList<QColor> &palette,
                                 const QString &emptyMessage,
                                 bool showValue,
                                 bool showCount,
                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shareDonutChart"));
    // Returns with m_ring, m_legend and m_layout still null; isEmptyState() and resizeEvent() rely
    // on the null ring.
    if (shareDonutIsEmpty(items, total)) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new EmptyState(emptyMessage, QStringLiteral("pie_chart"), 260, this));
        return;
    }
    // The parameter named palette hides QWidget::palette(), hence the explicit this.
    const QPalette &pal = this->palette();
    const bool dark = pal.color(QPalette::Window).lightness() < 128;
    m_ring = new detail::ShareDonutRing(
        painterInputs(
            items, total, palette, dark, pal.color(QPalette::Base), pal.color(QPalette::Mid)),
        this);
    m_legend = buildLegend(items, total, palette, showValue, showCount);
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_ring);
    m_layout->addWidget(m_legend, 1);
    // Applies the wide sizes and spacing as a start; the first resize switches to compact if the
    // chart is too narrow.
    setCompact(false);
    // The wide form needs more room than the compact one; it must not keep
    // the chart from getting narrow enough to switch.
    setMinimumWidth(240);
}

detail::ShareDonutPainter::Inputs
ShareDonutChart::painterInputs(const QList<OperacionalShareItem> &items,
                               double total,
                               const QList<QColor> &palette,
                               bool dark,
                               const QColor &surface,
                               const QColor &divider)
{
    const QColor first = palette.value(0, QColor::fromRgba(brand::teal));
    // The values follow the field order of Inputs: track, separator, ring. All three are QColor,
    // so a swapped pair would still compile.
    return {items,
            total,
            palette,
            withOpacity(divider, dark ? 0.20 : 0.18),
            withOpacity(surface, dark ? 0.70 : 0.92),
            withOpacity(first, dark ? 0.36 : 0.24)};
}

QWidget *ShareDonutChart::buildLegend(const QList<OperacionalShareItem> &items,
                                      double total,
                                      const QList<QColor> &palette,
                                      bool showValue,
                                      bool showCount)
{
    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("donutLegend"));
    auto *column = new QVBoxLayout(legend);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<DonutLegendRow> rows =
        shareDonutLegend(items, total, palette, showValue, showCount);
    // The last row is flagged so that it draws no line below itself.
    for (qsizetype i = 0; i < rows.size(); ++i)
        column->addWidget(new LegendRow(rows.at(i), i + 1 == rows.size(), legend));
    return legend;
}

// Needs the ring, legend and layout, so it must not run on an empty chart. The spacing comes to 18
// - 13 = 5 px in the compact form and 24 - 16 = 8 px in the wide one.
void ShareDonutChart::setCompact(bool compact)
{
    // Set first, so that a resize event caused by the changes below already finds the new state.
    m_compact = compact;
    m_ring->setCircleDiameter(compact ? kCompactCircle : kCircle);
    m_layout->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The ring's own bottom room already separates it from a legend below.
    m_layout->setSpacing(compact ? 18 - kBottomRoom / 2 : 24 - kSideRoom);
    m_layout->setAlignment(m_ring, compact ? Qt::AlignHCenter : Qt::AlignVCenter);
    // No alignment lets the legend fill the full width below the ring.
    m_layout->setAlignment(m_legend, compact ? Qt::Alignment() : Qt::AlignVCenter);
}

void ShareDonutChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Acts only when the form has to change: 719 px is compact, 720 px is wide. Without the
    // comparison, each resize would set up the layout again.
    if (m_ring && (width() < kCompactBelow) != m_compact)
        setCompact(width() < kCompactBelow);
}

} // namespace orvex
