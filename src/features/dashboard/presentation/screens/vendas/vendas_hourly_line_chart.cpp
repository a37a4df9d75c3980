/*
 * Draws the hourly totals as a line over a shaded area, or shows a message when there are no
 * slots. VendasHourlyLineChart supplies the card and creates the canvas, HourlyLineChart owns the
 * sorted slots, and HourlyLineChartPainter holds a snapshot of everything that affects the
 * picture. The canvas replaces that snapshot only when it differs, while positions are worked out
 * anew from the widget's size at each paint.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_line_chart.h"

#include "core/theme/app_theme.h"
#include "core/ui/section_card.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace detail {

namespace {

constexpr double kLineWidth = 3;
constexpr double kMarkerOuter = 5;
constexpr double kMarkerInner = 3.5;

} // namespace

HourlyLineChartPainter::HourlyLineChartPainter(Inputs inputs)
    : m_inputs(std::move(inputs))
{}

void HourlyLineChartPainter::paint(QPainter &painter, QSizeF canvas) const
{
    const HourlyChartGeometry g = hourlyChartGeometry(m_inputs.hourSlots, m_inputs.maximum, canvas);
    if (!g.drawable)
        return;
    // Paired with restore() at the end, so the caller's painter gets back its pen, brush, font and
    // hints. The early return above comes before it and leaves nothing to undo.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QFont font = AppTheme::font(10, QFont::DemiBold);
    painter.setFont(font);
    // Without a valid text colour, as in a default-constructed painter, labels fall back to white
    // at 70 % opacity.
    const QColor labelColor = m_inputs.textColor.isValid() ? tinted(m_inputs.textColor.rgba(), 0.78)
                                                           : tinted(0xFFFFFFFF, 0.70);
    const QFontMetricsF metrics(font);

    for (const HourlyChartGeometry::GridLine &line : g.grid) {
        // Line and label need different pens, so the pen is set twice in each round.
        painter.setPen(QPen(m_inputs.gridColor, 1));
        painter.drawLine(QPointF(line.x1, line.y), QPointF(line.x2, line.y));
        painter.setPen(labelColor);
        painter.drawText(line.labelBox,
                         Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                         metrics.elidedText(line.label, Qt::ElideLeft, line.labelBox.width()));
    }

    if (!g.points.isEmpty()) {
        const double bottom = g.plot.bottom();
        // The area starts on the baseline below the first point and, after the last one, drops
        // back to it, so the fill is bounded by the bottom of the plot. The line path holds only
        // the points and stays open.
        QPainterPath area(QPointF(g.points.first().x(), bottom));
        QPainterPath line(g.points.first());
        for (const QPointF &point : g.points) {
            area.lineTo(point);
            // The line path already stands at the first point. With a single slot it therefore has
            // no segment and the area has no width, so only the marker shows.
            if (point != g.points.first())
                line.lineTo(point);
        }
        area.lineTo(QPointF(g.points.last().x(), bottom));
        area.closeSubpath();
        // Both ends share the same x, so the shade changes only with height, fading from the top
        // of the plot to its bottom.
        QLinearGradient fill(QPointF(0, g.plot.top()), QPointF(0, bottom));
        fill.setColorAt(0, tinted(brand::green, 0.22));
        fill.setColorAt(1, tinted(brand::green, 0.02));
        painter.fillPath(area, fill);

        QPen pen(QColor::fromRgba(brand::green), kLineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(line, pen);

        // Without this the markers would be outlined with the pen left from the grid labels.
        painter.setPen(Qt::NoPen);
        for (const QPointF &point : g.points) {
            // The white disc of radius 5 lies under a green one of 3.5, which leaves a white ring
            // 1.5 wide. Markers come after the line so that they cover it.
            painter.setBrush(Qt::white);
            painter.drawEllipse(point, kMarkerOuter, kMarkerOuter);
            painter.setBrush(QColor::fromRgba(brand::green));
            painter.drawEllipse(point, kMarkerInner, kMarkerInner);
        }
    }

    // The markers left the painter without a pen, and text drawn that way would not appear.
    painter.setPen(labelColor);
    for (const HourlyChartGeometry::HourLabel &label : g.hourLabels) {
        painter.drawText(label.box,
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         metrics.elidedText(label.text, Qt::ElideRight, label.box.width()));
    }
    painter.restore();
}

HourlyLineChart::HourlyLineChart(const QList<HourlySaleSlot> &hourSlots, QWidget *parent)
    : QWidget(parent)
    , m_slots(slotsInHourOrder(hourSlots))
{
    setObjectName(QStringLiteral("vendasHourlyLineChartCanvas"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Needs m_slots, which the initializer list has already sorted; without this call the first
    // paint would use an empty painter.
    updatePainter();
}

// Builds a complete new painter from the slots and the current palette, and swaps it in only if
// its inputs differ. The maximum comes from the same slots, so the highest positive total touches
// the top grid line.
void HourlyLineChart::updatePainter()
{
    const QColor muted = palette().color(QPalette::Mid);
    QColor grid = muted;
    grid.setAlphaF(0.32f);
    HourlyLineChartPainter next({m_slots, largestSlotTotal(m_slots), muted, grid});
    // The comparison must come before the move, which leaves next without its inputs. On the first
    // call m_painter is default-constructed and has no slots.
    if (next.shouldRepaint(m_painter)) {
        m_painter = std::move(next);
        update();
    }
}

void HourlyLineChart::changeEvent(QEvent *event)
{
    // The colours are copied into the painter, so a new palette has no effect on the chart until
    // they are read again.
    if (event->type() == QEvent::PaletteChange)
        updatePainter();
    QWidget::changeEvent(event);
}

void HourlyLineChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter.paint(painter, size());
}

} // namespace detail

VendasHourlyLineChart::VendasHourlyLineChart(const QList<HourlySaleSlot> &hourSlots,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasHourlyLineChart"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new SectionCard(QStringLiteral("Vendas por Hora"), QString(), this);
    card->setSubtitle(QStringLiteral("Consolidado do período selecionado"));
    outer->addWidget(card);
    QVBoxLayout *content = card->contentLayout();
    if (hourSlots.isEmpty()) {
        // In this branch m_chart stays null, and the card still shows its title and subtitle
        // around the message.
        content->addWidget(new VendasEmptyState(QStringLiteral("Nenhuma venda encontrada."), card));
    } else {
        m_chart = new detail::HourlyLineChart(hourSlots, card);
        content->addWidget(m_chart);
    }
}

} // namespace orvex
