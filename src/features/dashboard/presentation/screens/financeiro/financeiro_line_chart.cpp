/*
 * Draws the lines of a chart with a wrapping legend under it. FinanceiroLineChart filters out
 * series without points once and gives the same list to painter and legend, so the two match. The
 * painter computes its geometry when first needed and keeps it until the series or the size
 * changes; paintEvent then just draws those numbers. Colours are kept apart from the geometry, so
 * a theme change repaints without a new layout.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_line_chart.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/flow_layout.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_formatters.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

using namespace financeiro;

namespace detail {

namespace {
constexpr QRgb kLabelLight = 0xFF64748B;
constexpr QRgb kLabelDark = 0xFFD1D5DB;
constexpr QRgb kGridLight = 0xFFE5E7EB;
constexpr QRgb kGridDark = 0xFF334155;
constexpr int kLabelPixelSize = 11;
constexpr int kLegendDot = 10;
} // namespace

FinanceiroLineChartPainter::FinanceiroLineChartPainter(const QList<FinanceiroSeries> &series,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_series(series)
{
    setObjectName(QStringLiteral("financeiroLineChartPainter"));
    // Much of the area stays unpainted, so Qt must draw what lies behind before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Palette events arrive only on later changes, so the first colours are taken here.
    takeColorsFromPalette();
}

void FinanceiroLineChartPainter::setSeries(const QList<FinanceiroSeries> &series)
{
    // An equal list keeps the cached geometry and causes no repaint.
    if (series == m_series)
        return;
    m_series = series;
    m_geometryValid = false;
    update();
}

// Colours set here last until the next palette change, which replaces them with those for the
// light or dark theme.
void FinanceiroLineChartPainter::setColors(const QColor &label, const QColor &grid)
{
    if (label == m_labelColor && grid == m_gridColor)
        return;
    m_labelColor = label;
    m_gridColor = grid;
    update();
}

// Hides QWidget::geometry(): inside this class the name means the chart layout, not the widget's
// rectangle. The reference points into the cache, whose contents are replaced by the first call
// after a resize or a new series list.
const FinanceiroChartGeometry &FinanceiroLineChartPainter::geometry() const
{
    if (!m_geometryValid) {
        m_geometry = chartGeometry(m_series, QSizeF(size()));
        m_geometryValid = true;
    }
    return m_geometry;
}

void FinanceiroLineChartPainter::takeColorsFromPalette()
{
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    setColors(QColor::fromRgba(dark ? kLabelDark : kLabelLight),
              QColor::fromRgba(dark ? kGridDark : kGridLight));
}

void FinanceiroLineChartPainter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        takeColorsFromPalette();
}

void FinanceiroLineChartPainter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No update() is needed, as Qt repaints a resized widget by itself. A hidden or repeatedly
    // resized chart is not computed until something asks for its geometry.
    m_geometryValid = false;
}

// Paints from back to front: grid, labels, then each series with its dots. Where series cross, the
// later one covers the earlier one.
void FinanceiroLineChartPainter::paintEvent(QPaintEvent *)
{
    const FinanceiroChartGeometry &g = geometry();
    if (g.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor grid = m_gridColor;
    grid.setAlphaF(0.45f);
    painter.setPen(QPen(grid, 1));
    for (const ChartGridLine &line : g.gridLines)
        painter.drawLine(QPointF(g.plot.left(), line.y), QPointF(g.plot.right(), line.y));

    QFont font = AppTheme::font(kLabelPixelSize);
    painter.setFont(font);
    painter.setPen(m_labelColor);
    const QFontMetrics metrics(font);
    for (const ChartGridLine &line : g.gridLines) {
        // Amounts too wide for the label column are elided, so that they do not run into the plot.
        painter.drawText(
            line.label.rect,
            Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
            metrics.elidedText(line.label.text, Qt::ElideRight, int(line.label.rect.width())));
    }
    for (const ChartTextBox &label : g.dateLabels)
        painter.drawText(
            label.rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, label.text);

    for (const ChartSeriesPath &series : g.paths) {
        const QColor color = seriesColor(series.kind);
        QPainterPath path;
        // Safe to take the first point, because chartGeometry leaves out series without points. A
        // series of one point has no segment and shows up by its dot alone.
        path.moveTo(series.points.first());
        for (qsizetype i = 1; i < series.points.size(); ++i)
            path.lineTo(series.points.at(i));
        // The previous series left its dot colour in the brush; without this reset the area under
        // the next line would be filled.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        // With the line pen still set, each dot would get a 3 px outline and grow beyond its
        // radius.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const QPointF &point : series.points)
            painter.drawEllipse(point, kDotRadius, kDotRadius);
    }
}

namespace {

// The round mark in front of a legend entry.
class LegendDot : public QWidget
{
public:
    LegendDot(const QColor &color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(kLegendDot, kLegendDot);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

} // namespace

// The total is the full currency amount, unlike the compact amounts on the axis.
LegendItem::LegendItem(const FinanceiroSeries &series, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("financeiroLegendItem"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new LegendDot(seriesColor(series.kind), this), 0, Qt::AlignVCenter);
    auto *label = new QLabel(series.label, this);
    // labelText() and totalText() find the labels by these object names, so a name must change in
    // both places; otherwise the getters return an empty string.
    label->setObjectName(QStringLiteral("financeiroLegendLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(textStyle(typeSize::small, 400, QColor::fromRgba(brand::slate)));
    auto *total = new QLabel(formatCurrency(series.total()), this);
    total->setObjectName(QStringLiteral("financeiroLegendTotal"));
    total->setTextFormat(Qt::PlainText);
    total->setStyleSheet(textStyle(typeSize::small, 700));
    row->addWidget(label);
    row->addWidget(total);
}

QString LegendItem::labelText() const
{
    auto *label = findChild<QLabel *>(QStringLiteral("financeiroLegendLabel"));
    return label ? label->text() : QString();
}

QString LegendItem::totalText() const
{
    auto *total = findChild<QLabel *>(QStringLiteral("financeiroLegendTotal"));
    return total ? total->text() : QString();
}

} // namespace detail

FinanceiroLineChart::FinanceiroLineChart(const QList<FinanceiroSeries> &series, QWidget *parent)
    : QWidget(parent)
    , m_series(drawnSeries(series))
{
    setObjectName(QStringLiteral("financeiroLineChart"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_series.isEmpty()) {
        // With nothing to draw, the chart takes no height and has neither painter nor legend.
        setFixedHeight(0);
        return;
    }
    m_painter = new detail::FinanceiroLineChartPainter(m_series, this);
    // 230 high; a page too short for a legend of several rows takes from the chart.
    m_painter->setMinimumHeight(kChartHeight / 2);
    // The painter can shrink to half its full height when the legend wraps, but does not grow
    // beyond the full height on a tall page.
    m_painter->setMaximumHeight(kChartHeight);
    m_painter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_painter, 1);

    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("financeiroLegend"));
    auto *flow = new FlowLayout(legend, 12, Qt::AlignHCenter);
    flow->setRowSpacing(8);
    // as_const keeps the range loop from detaching the shared list, which would copy it.
    for (const FinanceiroSeries &line : std::as_const(m_series))
        flow->addWidget(new detail::LegendItem(line, legend));
    column->addWidget(legend);
}

QList<detail::LegendItem *> FinanceiroLineChart::legendItems() const
{
    // The search is recursive, which it has to be: the items are children of the legend widget,
    // not of the chart. Without series the list is empty.
    return findChildren<detail::LegendItem *>();
}

} // namespace orvex
