/*
 * Shows the daily totals as bars with a tooltip for each day, or a message when there are no
 * points. VendasDailyChart converts the points once with dailyBars() and gives the result to the
 * canvas, which keeps it for its lifetime. Painting and tooltips both call dailyBarLayout() with
 * the current size, so they follow a resize without any cached boxes.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_daily_chart.h"

#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvex {

namespace detail {

namespace {
constexpr double kCornerRadius = 4;
}

DailyBarsCanvas::DailyBarsCanvas(QList<DailyBar> bars, QWidget *parent)
    : QWidget(parent)
    , m_bars(std::move(bars))
{
    setObjectName(QStringLiteral("vendasDailyBars"));
    setFixedHeight(kDailyChartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

int DailyBarsCanvas::barAt(QPointF position) const
{
    // The right and bottom edges are excluded: x equal to the width would give an index one past
    // the last bar.
    if (m_bars.isEmpty() || width() <= 0 || position.x() < 0 || position.x() >= width() ||
        position.y() < 0 || position.y() >= height())
        return -1;
    // Inverts the equal columns of dailyBarLayout(): with 10 bars in 300, x = 95 falls in bar 3,
    // which spans 90 to 120.
    return int(position.x() * double(m_bars.size()) / double(width()));
}

bool DailyBarsCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = barAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // A valid index implies at least one bar and a positive width, so the layout is not
            // empty and at(index) holds.
            const QList<DailyBarBoxes> boxes = dailyBarLayout(m_bars, size());
            // Qt hides the tip once the cursor leaves the given rectangle, here the bar joined
            // with its label, so a tip does not linger over another day.
            QToolTip::showText(
                help->globalPos(),
                m_bars.at(index).tooltip,
                this,
                boxes.at(index).bar.toAlignedRect().united(boxes.at(index).label.toAlignedRect()));
        }
        return true;
    }
    return QWidget::event(event);
}

void DailyBarsCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<DailyBarBoxes> boxes = dailyBarLayout(m_bars, size());
    const QFont font = AppTheme::font(11, QFont::Medium);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRectF bar = boxes.at(i).bar;
        // Limits the radius to half the width and to the full height: a bar 6 wide is rounded by
        // 3, and a very low one by no more than its height.
        const double r = std::min({kCornerRadius, bar.width() / 2, bar.height()});
        // Rounded top corners only: a rounded rect whose lower rounding is
        // hidden under a plain rect.
        QPainterPath path;
        path.addRoundedRect(bar, r, r);
        path.addRect(bar.adjusted(0, r, 0, 0));
        // The two shapes overlap, and the default odd-even rule would leave the overlap unpainted.
        path.setFillRule(Qt::WindingFill);
        painter.fillPath(path, QColor::fromRgba(m_bars.at(i).largest ? brand::green : brand::teal));

        const QRectF label = boxes.at(i).label;
        painter.setPen(palette().color(QPalette::Mid));
        // Keeps a day number from running into the next column when columns are narrow. The clip
        // is lifted again below, or it would cut off the next bar.
        painter.setClipRect(label);
        painter.drawText(
            label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_bars.at(i).dayLabel);
        painter.setClipping(false);
    }
}

} // namespace detail

VendasDailyChart::VendasDailyChart(const QList<DailySalePoint> &points, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasDailyChart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (points.isEmpty()) {
        layout->addWidget(
            new VendasEmptyState(QStringLiteral("Sem vendas diárias no período."), this));
        // Leaves m_canvas null, so users of canvas() must check it.
        return;
    }
    m_canvas = new detail::DailyBarsCanvas(dailyBars(points), this);
    layout->addWidget(m_canvas);
}

} // namespace orvex
