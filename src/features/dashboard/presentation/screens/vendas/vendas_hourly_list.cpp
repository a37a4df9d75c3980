/*
 * Builds the hourly sales views: a pair of highlight tiles for the best and the lowest hour, and a
 * ranked list with one row per hour. VendasHourlyList ranks the slots, takes the first one's total
 * as the scale of the bars and gives each row its mark; the row turns its slot into texts, a
 * fraction and a colour once, in its constructor. HourlyRow has no child widgets:
 * hourlyRowGeometry() places its parts, and both the size hints and the painting go through it, so
 * they agree on the height. The highlight tiles use labels and a layout instead, and paint just
 * their rounded background.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_list.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/horizontal_bar.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"
#include "features/dashboard/presentation/screens/vendas/vendas_pair_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

namespace detail {

namespace {
constexpr int kIconSquare = 40;
// The arrow and the share have fixed widths, so they line up from row to row; the range and the
// value split what is left. The size hints add up the same constants as hourlyRowGeometry(), so a
// new column has to go into both.
constexpr int kArrowColumn = 26;
constexpr int kShareColumn = 70;
constexpr int kRowBarThickness = 8;
} // namespace

// The labels are filled here from the slot and no reference to it is kept; a changed slot needs a
// new tile. The children belong to the tile through their parent.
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
    // The pen is 1 wide and centred on the path, so the half pixel inset keeps the whole border
    // inside the widget instead of cutting off its outer half.
    path.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::input, radius::input);
    painter.fillPath(path, tinted(m_color, 0.06));
    painter.setPen(QPen(tinted(m_color, 0.25), 1));
    painter.drawPath(path);
}

namespace {
constexpr int kRowPadding = 8;
constexpr int kRowColumnGap = 8;
constexpr int kRowLineGap = 6; // between the text line and the bar
constexpr int kArrowIconSize = 18;

QFont rowTextFont()
{
    return AppTheme::font(typeSize::body, QFont::Bold);
}

QFont rowShareFont()
{
    return AppTheme::font(typeSize::small, QFont::Medium);
}
} // namespace

// Walks x from left to right, adding each column and its gap. Width 400 with a line of 20: inner
// is 384, texts 384 - 26 - 70 - 24 = 264, so range and value get 132 each; they start at 42 and
// 182, and the share at 322 ends at 392, the right padding. Below the fixed widths the qMax calls
// hold the text columns at 0 rather than negative.
HourlyRowGeometry hourlyRowGeometry(int width, int lineHeight)
{
    HourlyRowGeometry g;
    const int inner = qMax(0, width - 2 * kRowPadding);
    const int texts = qMax(0, inner - kArrowColumn - kShareColumn - 3 * kRowColumnGap);
    const int rangeWidth = (texts + 1) / 2; // an odd pixel goes to the range, as a layout does
    int x = kRowPadding;
    const int y = kRowPadding;
    g.arrow = QRect(x, y, kArrowColumn, lineHeight);
    x += kArrowColumn + kRowColumnGap;
    g.range = QRect(x, y, rangeWidth, lineHeight);
    x += rangeWidth + kRowColumnGap;
    g.value = QRect(x, y, texts - rangeWidth, lineHeight);
    x += texts - rangeWidth + kRowColumnGap;
    g.share = QRect(x, y, kShareColumn, lineHeight);
    g.bar = QRect(kRowPadding, y + lineHeight + kRowLineGap, inner, kRowBarThickness);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a line of 20 the
    // bar covers 34 to 41 and the height is 50; the width has no part in it.
    g.height = g.bar.bottom() + 1 + kRowPadding;
    return g;
}

// The slot is turned into display values here and not kept. barFraction needs the orvex:: prefix,
// because inside the class the plain name finds the member function that takes no arguments. The
// maximum has to be the same for all rows of a list, or their bars can't be compared.
HourlyRow::HourlyRow(const HourlySaleSlot &slot, double maximum, Mark mark, QWidget *parent)
    : QWidget(parent)
    , m_mark(mark)
    , m_range(slot.rangeLabel())
    , m_value(vendasCurrency(slot.total))
    , m_share(vendasPercent(slot.share))
    , m_fraction(orvex::barFraction(slot.total, maximum))
    , m_color(QColor::fromRgba(mark == Mark::Best     ? brand::green
                               : mark == Mark::Lowest ? brand::red
                                                      : brand::teal))
{
    setObjectName(QStringLiteral("vendasHourlyRow"));
    // The height is fixed to the size hint, so a tall list leaves free space to the layout instead
    // of stretching its rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The texts are painted and not held in labels, so a screen reader gets them from this name.
    // The arg() with three values fills the places in one pass, so a percent sign within a value
    // is not taken for a place marker.
    setAccessibleName(QStringLiteral("%1: %2 (%3)").arg(m_range, m_value, m_share));
}

QString HourlyRow::arrowIcon() const
{
    switch (m_mark) {
    case Mark::Best:
        return QStringLiteral("arrow_upward");
    case Mark::Lowest:
        return QStringLiteral("arrow_downward");
    case Mark::None:
        break;
    }
    return {};
}

int HourlyRow::lineHeight() const
{
    // The tallest of both fonts and the arrow sets the line, so it is at least 18 high and the
    // arrow always fits.
    return std::max({QFontMetrics(rowTextFont()).height(),
                     QFontMetrics(rowShareFont()).height(),
                     kArrowIconSize});
}

HourlyRowGeometry HourlyRow::rowGeometry() const
{
    return hourlyRowGeometry(width(), lineHeight());
}

// Measured once, for the layout and for every paint after it.
const QList<int> &HourlyRow::textWidths() const
{
    // An empty list means not measured yet. The texts don't change after construction, so only a
    // new font or style makes the widths stale, and changeEvent() clears them then.
    if (m_textWidths.isEmpty()) {
        const QFontMetrics text(rowTextFont());
        m_textWidths = {text.horizontalAdvance(m_range),
                        text.horizontalAdvance(m_value),
                        QFontMetrics(rowShareFont()).horizontalAdvance(m_share)};
    }
    return m_textWidths;
}

QSize HourlyRow::sizeHint() const
{
    const QList<int> &widths = textWidths();
    // Range and value get equal columns, so the wider of the two counts twice. With texts of 90
    // and 110 the width is 136 + 2 * 110 = 356, and hourlyRowGeometry() gives back 110 for each.
    const int texts = qMax(widths.at(0), widths.at(1));
    const int width = 2 * kRowPadding + kArrowColumn + kShareColumn + 3 * kRowColumnGap + 2 * texts;
    return {width, hourlyRowGeometry(width, lineHeight()).height};
}

QSize HourlyRow::minimumSizeHint() const
{
    // Just the fixed columns, gaps and padding, 136 in all: the texts may shrink to nothing
    // because they are elided. The height can be asked for width 0, as it depends on the line
    // alone.
    return {2 * kRowPadding + kArrowColumn + kShareColumn + 3 * kRowColumnGap,
            hourlyRowGeometry(0, lineHeight()).height};
}

void HourlyRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Dropping the widths makes the next textWidths() call measure again, and updateGeometry()
        // makes the parent layout ask for the new size hints.
        m_textWidths.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void HourlyRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_mark != Mark::None) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius::chip, radius::chip);
        painter.fillPath(path, tinted(m_mark == Mark::Best ? brand::green : brand::red, 0.07));
    }
    const HourlyRowGeometry g = rowGeometry();
    // An unmarked row draws no arrow but keeps its column, so the ranges start at the same x in
    // every row.
    if (const QString arrow = arrowIcon(); !arrow.isEmpty()) {
        const QPixmap icon = iconPixmap(arrow, kArrowIconSize, m_color, devicePixelRatioF());
        // Centres the arrow in the text line: with a line of 20 it starts 1 below the top.
        // lineHeight() is never under the icon size, so the offset can't be negative.
        const int y = g.arrow.top() + (g.arrow.height() - kArrowIconSize) / 2;
        painter.drawPixmap(g.arrow.left(), y, icon);
    }
    // Only a text wider than its column is elided.
    const QList<int> &widths = textWidths();
    const QFont textFont = rowTextFont();
    painter.setFont(textFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(g.range,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     elidedToFit(m_range, widths.at(0), textFont, g.range.width()));
    painter.drawText(g.value,
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     elidedToFit(m_value, widths.at(1), textFont, g.value.width()));
    const QFont shareFont = rowShareFont();
    painter.setFont(shareFont);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawText(g.share,
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     elidedToFit(m_share, widths.at(2), shareFont, g.share.width()));
    paintHorizontalBar(painter, QRectF(g.bar), kRowBarThickness, m_fraction, m_color);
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
    // The row must exist before the tiles, which take it as their parent.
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

    // Only the heading and the message are shown then. Returning here also protects ranked.first()
    // below, which must not be called on an empty list.
    if (hourSlots.isEmpty()) {
        layout->addWidget(new VendasEmptyState(QStringLiteral("Nenhuma venda encontrada."), this));
        return;
    }
    const QList<HourlySaleSlot> ranked = rankedSlots(hourSlots);
    // Relies on rankedSlots() putting the largest total first; that total is the scale for every
    // bar in the list.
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
    // Finds the rows among the child objects, so no list of them has to be kept in step. They were
    // created in ranked order and come back in it; without slots the result is empty.
    return findChildren<detail::HourlyRow *>();
}

} // namespace orvex
