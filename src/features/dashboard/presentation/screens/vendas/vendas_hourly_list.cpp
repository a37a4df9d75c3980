#include "features/dashboard/presentation/screens/vendas/vendas_hourly_list.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horizontal_bar.h"
#include "features/dashboard/presentation/screens/vendas/vendas_pair_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace detail {

namespace {
constexpr int kIconSquare = 40;
constexpr int kArrowColumn = 26;
constexpr int kShareColumn = 70;
constexpr int kRowBarThickness = 8;
} // namespace

HighlightTile::HighlightTile(const QString &label,
                             const QString &iconName,
                             QRgb color,
                             const HourlySaleSlot &slot,
                             QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_range(new ElidedLabel(slot.rangeLabel(), this))
    , m_value(new ElidedLabel(vendasCurrency(slot.total), this))
{
    auto *icon = new QLabel(this);
    icon->setFixedSize(kIconSquare, kIconSquare);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(iconPixmap(iconName, 22, QColor::fromRgba(color), devicePixelRatioF()));
    const QColor tile = tinted(color, 0.14);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(cssColor(tile)));
    auto *caption = new QLabel(label, this);
    caption->setStyleSheet(textStyle(typeSize::small, 500, palette().color(QPalette::Mid)));
    m_range->setObjectName(QStringLiteral("vendasHighlightRange"));
    m_range->setStyleSheet(textStyle(typeSize::body, 700, QColor::fromRgba(color)));
    m_value->setObjectName(QStringLiteral("vendasHighlightValue"));
    m_value->setStyleSheet(textStyle(typeSize::cardTitle, 700));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(caption);
    texts->addWidget(m_range);
    texts->addWidget(m_value);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
}

QString HighlightTile::rangeText() const
{
    return m_range->text();
}

QString HighlightTile::valueText() const
{
    return m_value->text();
}

void HighlightTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::input, radius::input);
    painter.fillPath(path, tinted(m_color, 0.06));
    painter.setPen(QPen(tinted(m_color, 0.25), 1));
    painter.drawPath(path);
}

HourlyRow::HourlyRow(const HourlySaleSlot &slot, double maximum, Mark mark, QWidget *parent)
    : QWidget(parent)
    , m_mark(mark)
    , m_range(new QLabel(slot.rangeLabel(), this))
    , m_value(new QLabel(vendasCurrency(slot.total), this))
    , m_share(new QLabel(vendasPercent(slot.share), this))
{
    setObjectName(QStringLiteral("vendasHourlyRow"));
    const QRgb color = mark == Mark::Best     ? brand::green
                       : mark == Mark::Lowest ? brand::red
                                              : brand::teal;
    auto *arrow = new QLabel(this);
    arrow->setObjectName(QStringLiteral("vendasHourlyRowArrow"));
    arrow->setFixedWidth(kArrowColumn);
    if (mark != Mark::None) {
        const QString name =
            mark == Mark::Best ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward");
        arrow->setPixmap(iconPixmap(name, 18, QColor::fromRgba(color), devicePixelRatioF()));
        arrow->setProperty("arrowIcon", name);
    }
    m_range->setObjectName(QStringLiteral("vendasHourlyRowRange"));
    m_range->setStyleSheet(textStyle(typeSize::body, 700));
    m_value->setObjectName(QStringLiteral("vendasHourlyRowValue"));
    m_value->setStyleSheet(textStyle(typeSize::body, 700));
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_share->setObjectName(QStringLiteral("vendasHourlyRowShare"));
    m_share->setFixedWidth(kShareColumn);
    m_share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_share->setStyleSheet(textStyle(typeSize::small, 500, palette().color(QPalette::Mid)));
    m_bar = new VendasHorizontalBar(
        slot.total, maximum, QColor::fromRgba(color), kRowBarThickness, this);

    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(arrow);
    line->addWidget(m_range, 1);
    line->addWidget(m_value, 1);
    line->addWidget(m_share);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(line);
    layout->addWidget(m_bar);
}

void HourlyRow::paintEvent(QPaintEvent *)
{
    if (m_mark == Mark::None)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius::chip, radius::chip);
    painter.fillPath(path, tinted(m_mark == Mark::Best ? brand::green : brand::red, 0.07));
}

QString HourlyRow::rangeText() const
{
    return m_range->text();
}

QString HourlyRow::valueText() const
{
    return m_value->text();
}

QString HourlyRow::shareText() const
{
    return m_share->text();
}

} // namespace detail

VendasHighlightPair::VendasHighlightPair(const HourlySaleSlot &best,
                                         const HourlySaleSlot &lowest,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasHighlightPair"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_row = new detail::PairRow(520, 12, this);
    m_best = new detail::HighlightTile(
        QStringLiteral("Melhor horário"), QStringLiteral("trending_up"), brand::green, best, m_row);
    m_best->setObjectName(QStringLiteral("vendasBestHour"));
    m_lowest = new detail::HighlightTile(QStringLiteral("Menor horário"),
                                         QStringLiteral("trending_down"),
                                         brand::red,
                                         lowest,
                                         m_row);
    m_lowest->setObjectName(QStringLiteral("vendasLowestHour"));
    m_row->addWidget(m_best);
    m_row->addWidget(m_lowest);
    layout->addWidget(m_row);
}

VendasHourlyList::VendasHourlyList(const QList<HourlySaleSlot> &hourSlots,
                                   const QString &title,
                                   const QString &subtitle,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasHourlyList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("vendasHourlyListTitle"));
    titleLabel->setStyleSheet(textStyle(typeSize::cardTitle, 700));
    auto *subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setObjectName(QStringLiteral("vendasHourlyListSubtitle"));
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setStyleSheet(textStyle(typeSize::small, 400, palette().color(QPalette::Mid)));
    auto *heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(titleLabel);
    heading->addWidget(subtitleLabel);
    layout->addLayout(heading);

    if (hourSlots.isEmpty()) {
        layout->addWidget(new VendasEmptyState(QStringLiteral("Nenhuma venda encontrada."), this));
        return;
    }
    const QList<HourlySaleSlot> ranked = rankedSlots(hourSlots);
    const double maximum = ranked.first().total;
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        // With one slot it is both; it shows as the best.
        const auto mark = i == 0                   ? detail::HourlyRow::Mark::Best
                          : i == ranked.size() - 1 ? detail::HourlyRow::Mark::Lowest
                                                   : detail::HourlyRow::Mark::None;
        layout->addWidget(new detail::HourlyRow(ranked.at(i), maximum, mark, this));
    }
}

QList<detail::HourlyRow *> VendasHourlyList::rows() const
{
    return findChildren<detail::HourlyRow *>();
}

} // namespace orvex
