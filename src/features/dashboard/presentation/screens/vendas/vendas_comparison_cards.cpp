/*
 * Builds the card that sets the daily average against the daily goal and against the previous
 * year's average. VendasComparisonCards computes both variations with salesVariation() and hands
 * them to two tiles, which only format, colour and paint what they receive. The texts and the
 * colour are fixed at construction, so different data needs a new widget.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_comparison_cards.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/section_card.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"
#include "features/dashboard/presentation/screens/vendas/vendas_pair_row.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace detail {

// The sign of the variation is kept in m_positive, which picks the tone of the text here and of
// the background in paintEvent(), so the two agree. The value is shown as given and plays no part
// in that choice.
ComparisonTile::ComparisonTile(
    const QString &label, double value, double variation, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_positive(variation >= 0)
    , m_value(new QLabel(vendasCurrency(value), this))
    , m_variation(new QLabel(vendasPercent(variation) + QLatin1Char(' ') + caption, this))
{
    setObjectName(QStringLiteral("vendasComparisonTile"));
    const QColor tone = QColor::fromRgba(m_positive ? brand::green : brand::red);
    auto *labelText = new QLabel(label, this);
    labelText->setObjectName(QStringLiteral("vendasComparisonTileLabel"));
    labelText->setStyleSheet(textStyle(typeSize::small, 500, palette().color(QPalette::Mid)));
    m_value->setObjectName(QStringLiteral("vendasComparisonTileValue"));
    m_value->setStyleSheet(textStyle(22, 700));
    m_variation->setObjectName(QStringLiteral("vendasComparisonTileVariation"));
    m_variation->setStyleSheet(textStyle(typeSize::small, 600, tone));
    // The caption can hold two full dates, so it may need more than one line in a narrow tile.
    m_variation->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    layout->addWidget(labelText);
    layout->addWidget(m_value);
    layout->addWidget(m_variation);
}

QString ComparisonTile::valueText() const
{
    return m_value->text();
}

QString ComparisonTile::variationText() const
{
    return m_variation->text();
}

void ComparisonTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb tone = m_positive ? brand::green : brand::red;
    QPainterPath path;
    // The outline is 1 wide and centred on the path; moving the path in by half a pixel keeps the
    // outer half of the stroke within the widget.
    path.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::input, radius::input);
    // The fill goes first so that the stronger outline is drawn over its edge.
    painter.fillPath(path, tinted(tone, 0.08));
    painter.setPen(QPen(tinted(tone, 0.35), 1));
    painter.drawPath(path);
}

} // namespace detail

VendasComparisonCards::VendasComparisonCards(const ComparativeSalesData &data,
                                             QDate startDate,
                                             QDate endDate,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasComparisonCards"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new SectionCard(
        QStringLiteral("Comparativo de Vendas"), QStringLiteral("compare_arrows"), this);
    outer->addWidget(card);

    // An average of 1200 against a goal of 1000 shows +20,00% in green. With a goal of 0 the
    // variation is 0, which also counts as green.
    m_goalTile = new detail::ComparisonTile(QStringLiteral("Venda media diaria"),
                                            data.dailyAverage,
                                            salesVariation(data.dailyAverage, data.dayGoal),
                                            QStringLiteral("em relacao a meta diaria"),
                                            card);
    // Replaces the general name set in the tile's constructor, so each of the two tiles can be
    // found by its own name.
    m_goalTile->setObjectName(QStringLiteral("vendasGoalTile"));
    // The value shown is last year's average, but the variation measures this period against it:
    // 1200 now and 1500 then shows 1500 with -20,00% in red. Swapping the arguments would give +25
    // and turn the tile green.
    m_previousYearTile = new detail::ComparisonTile(
        QStringLiteral("Media diaria do ano anterior"),
        data.previousYearDailyAverage,
        salesVariation(data.dailyAverage, data.previousYearDailyAverage),
        QStringLiteral("em relacao a ") + previousPeriodLabel(startDate, endDate),
        card);
    m_previousYearTile->setObjectName(QStringLiteral("vendasPreviousYearTile"));

    m_row = new detail::PairRow(640, 12, card);
    m_row->addWidget(m_goalTile);
    m_row->addWidget(m_previousYearTile);
    card->contentLayout()->addWidget(m_row);
}

} // namespace orvex
