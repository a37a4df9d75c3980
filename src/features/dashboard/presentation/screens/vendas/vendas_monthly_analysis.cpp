/*
 * Builds the monthly analysis card from one ComparativeSalesData: two money figures, the best and
 * the lowest day, and the daily chart, from top to bottom. VendasMonthlyAnalysis formats the
 * figures and passes the days on as optionals; dayChip() turns each into texts, with dashes for a
 * missing day. The texts are set once during construction, so new data needs a new widget. The Qt
 * parents own all the parts, and the accessors hand out plain pointers that live as long as the
 * card.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_monthly_analysis.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/material_icon.h"
#include "core/ui/section_card.h"
#include "features/dashboard/presentation/screens/vendas/vendas_daily_chart.h"
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"
#include "features/dashboard/presentation/screens/vendas/vendas_pair_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace detail {

// The value comes in already formatted; the block neither knows nor checks what it stands for.
// Only its label is kept as a member, for valueText(), while the caption is left to the parent.
MetricBlock::MetricBlock(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_value(new QLabel(value, this))
{
    setObjectName(QStringLiteral("vendasMetricBlock"));
    auto *caption = new QLabel(label, this);
    caption->setStyleSheet(textStyle(typeSize::small, 500, palette().color(QPalette::Mid)));
    m_value->setObjectName(QStringLiteral("vendasMetricBlockValue"));
    m_value->setStyleSheet(textStyle(20, 700));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(m_value);
}

QString MetricBlock::valueText() const
{
    return m_value->text();
}

// One colour drives the whole chip: at full strength for the icon and the value, and thinned in
// paintEvent() for the fill and the border.
DayChip::DayChip(const QString &iconName,
                 const QString &caption,
                 const QString &value,
                 QRgb color,
                 QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_caption(new QLabel(caption, this))
    , m_value(new QLabel(value, this))
{
    auto *icon = new QLabel(this);
    icon->setPixmap(iconPixmap(iconName, 22, QColor::fromRgba(color), devicePixelRatioF()));
    m_caption->setObjectName(QStringLiteral("vendasDayChipCaption"));
    m_caption->setStyleSheet(textStyle(typeSize::small, 500, palette().color(QPalette::Mid)));
    m_value->setObjectName(QStringLiteral("vendasDayChipValue"));
    m_value->setStyleSheet(textStyle(typeSize::body, 700, QColor::fromRgba(color)));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_caption);
    texts->addWidget(m_value);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(icon);
    // The texts take all the spare width, so the icon stays at the left edge with its own size.
    layout->addLayout(texts, 1);
}

QString DayChip::captionText() const
{
    return m_caption->text();
}

QString DayChip::valueText() const
{
    return m_value->text();
}

void DayChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Inset by half the width of the 1 wide pen, so the border stroke lies fully inside the
    // widget.
    path.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::input, radius::input);
    painter.fillPath(path, tinted(m_color, 0.08));
    painter.setPen(QPen(tinted(m_color, 0.25), 1));
    painter.drawPath(path);
}

namespace {

// Caption and value are built together so that they agree on whether there is a day. With a day
// the caption is the title and the short date, and the value the amount; without one they read,
// for example, "Melhor dia: -" and "-". A chip is returned in both cases.
DayChip *dayChip(const QString &title,
                 const std::optional<DailySalePoint> &day,
                 const QString &iconName,
                 QRgb color,
                 QWidget *parent)
{
    if (!day)
        return new DayChip(
            iconName, title + QStringLiteral("-"), QStringLiteral("-"), color, parent);
    return new DayChip(iconName,
                       title + vendasShortDate(day->date.date()),
                       vendasCurrency(day->total),
                       color,
                       parent);
}

} // namespace

// The chips are made in the initialiser list with this as parent, which works because the QWidget
// base is constructed first. Both pointers are set even when a day is missing, so bestChip() and
// worstChip() never return null.
BestWorstDays::BestWorstDays(const std::optional<DailySalePoint> &best,
                             const std::optional<DailySalePoint> &worst,
                             QWidget *parent)
    : QWidget(parent)
    , m_best(dayChip(
          QStringLiteral("Melhor dia: "), best, QStringLiteral("trending_up"), brand::green, this))
    , m_worst(dayChip(
          QStringLiteral("Menor dia: "), worst, QStringLiteral("trending_down"), brand::red, this))
{
    m_best->setObjectName(QStringLiteral("vendasBestDay"));
    m_worst->setObjectName(QStringLiteral("vendasWorstDay"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Equal stretch gives both chips the same share of the width. This pair has no breakpoint and
    // stays side by side when narrow.
    layout->addWidget(m_best, 1);
    layout->addWidget(m_worst, 1);
}

} // namespace detail

VendasMonthlyAnalysis::VendasMonthlyAnalysis(const ComparativeSalesData &data, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasMonthlyAnalysis"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card =
        new SectionCard(QStringLiteral("Análise Mensal"), QStringLiteral("insights"), this);
    outer->addWidget(card);
    QVBoxLayout *content = card->contentLayout();

    // The breakpoint of 640 is compared with the width of this row inside the card, not with that
    // of the window.
    auto *metrics = new detail::PairRow(640, 12, card);
    auto *trend = new detail::MetricBlock(
        QStringLiteral("Tendência de Vendas"), vendasCurrency(data.monthlyTrend), metrics);
    // Replaces the general name set by the MetricBlock constructor, so a lookup by name tells the
    // two blocks apart. The same goes for the average below.
    trend->setObjectName(QStringLiteral("vendasTrend"));
    auto *average = new detail::MetricBlock(
        QStringLiteral("Venda Média Diária"), vendasCurrency(data.dailyAverage), metrics);
    average->setObjectName(QStringLiteral("vendasDailyAverage"));
    metrics->addWidget(trend);
    metrics->addWidget(average);
    content->addWidget(metrics);

    // The optionals are passed on unchecked; dayChip() deals with a missing day.
    m_days = new detail::BestWorstDays(data.bestDay, data.worstDay, card);
    content->addWidget(m_days);
    m_chart = new VendasDailyChart(data.dailySales, card);
    content->addWidget(m_chart);
}

} // namespace orvex
