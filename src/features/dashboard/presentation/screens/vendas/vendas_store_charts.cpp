/*
 * Draws two ranked bar charts inside section cards, one for the period's sales per store and one
 * for the month against the goal. Each chart constructor gets sorted rows from the matching
 * functions, finds the largest value so that its bars share one scale, and then adds one row
 * widget per store with a drill-down attached. The first chart also looks up each row's
 * comparisons, going back from the row's name to its store or series. Without rows, a chart shows
 * only an empty-state message.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_store_charts.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/section_card.h"
#include "features/dashboard/presentation/sales_comparison_chip.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horizontal_bar.h"
#include "features/dashboard/presentation/store_drill_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

namespace detail {

namespace {
constexpr int kStoreBarThickness = 8;
// Height of both bars and of the strip that stacks them, so goal and total cover each other
// exactly.
constexpr int kMonthlyStripThickness = 34;
// A fixed column, so that the names start at the same place in every row whatever the width of the
// code.
constexpr int kCodeColumn = 42;
constexpr QRgb kLightGreen = 0xFFA7F3D0;
} // namespace

// The maximum comes from the chart and must be the same for all its rows, or the bar lengths could
// not be compared.
StoreTotalRow::StoreTotalRow(const StoreTotal &row, double maximum, QWidget *parent)
    : QWidget(parent)
    , m_name(new ElidedLabel(row.name, this))
    , m_total(new QLabel(vendasCurrency(row.total), this))
    , m_bar(new VendasHorizontalBar(
          row.total, maximum, QColor::fromRgba(brand::teal), kStoreBarThickness, this))
{
    setObjectName(QStringLiteral("vendasStoreTotalRow"));
    m_name->setObjectName(QStringLiteral("vendasStoreTotalName"));
    m_name->setStyleSheet(textStyle(typeSize::body, 700));
    m_total->setObjectName(QStringLiteral("vendasStoreTotalValue"));
    m_total->setStyleSheet(textStyle(typeSize::body, 600));
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    line->addWidget(m_name, 1);
    line->addWidget(m_total);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(line);
    layout->addWidget(m_bar);
}

// Relies on the layout set by the constructor and appends below the bar. A second call would add a
// second line of chips, so it is meant to be called once per row. When no chip row comes back, the
// widget stays as it was.
void StoreTotalRow::showComparisons(const SalesComparisons &comparisons,
                                    const StoreSalesComparison &store)
{
    QWidget *chips = salesComparisonRow(
        comparisons, store.current, store.references, SalesComparisonChip::Backdrop::surface, this);
    if (!chips)
        return;
    chips->setObjectName(QStringLiteral("vendasStoreComparisons"));
    layout()->addWidget(chips);
}

QString StoreTotalRow::nameText() const
{
    return m_name->text();
}

QString StoreTotalRow::totalText() const
{
    return m_total->text();
}

// The code is padded to two digits: 7 becomes "07", while 123 stays "123". The attainment label
// and the two bars start without a parent; adding them to the stacked layout makes them children
// of the strip, which then owns them.
MonthlyStoreRow::MonthlyStoreRow(const MonthlyStoreSale &row, double maximum, QWidget *parent)
    : QWidget(parent)
    , m_code(new QLabel(QStringLiteral("%1").arg(row.storeId, 2, 10, QLatin1Char('0')), this))
    , m_name(new ElidedLabel(row.storeName, this))
    , m_total(new QLabel(vendasCompactCurrency(row.total), this))
    , m_attainment(new QLabel(goalAttainmentText(row.total, row.goal)))
    , m_goalBar(new VendasHorizontalBar(
          row.goal, maximum, QColor::fromRgba(kLightGreen), kMonthlyStripThickness))
    , m_totalBar(new VendasHorizontalBar(
          row.total, maximum, QColor::fromRgba(brand::green), kMonthlyStripThickness))
{
    setObjectName(QStringLiteral("vendasMonthlyStoreRow"));
    m_code->setObjectName(QStringLiteral("vendasMonthlyStoreCode"));
    m_code->setFixedWidth(kCodeColumn);
    m_code->setStyleSheet(textStyle(typeSize::body, 700));
    m_name->setObjectName(QStringLiteral("vendasMonthlyStoreName"));
    m_name->setStyleSheet(textStyle(typeSize::body, 500));
    m_total->setObjectName(QStringLiteral("vendasMonthlyStoreTotal"));
    m_total->setStyleSheet(textStyle(typeSize::body, 700));

    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(m_code);
    line->addWidget(m_name, 1);
    line->addWidget(m_total);

    // Goal bar, total bar over it, and the attainment over both.
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("vendasMonthlyStoreStrip"));
    strip->setFixedHeight(kMonthlyStripThickness);
    auto *stack = new QStackedLayout(strip);
    // The default mode would show one widget at a time; here all three must be visible together.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_goalBar->setObjectName(QStringLiteral("vendasMonthlyGoalBar"));
    m_totalBar->setObjectName(QStringLiteral("vendasMonthlyTotalBar"));
    m_attainment->setObjectName(QStringLiteral("vendasMonthlyAttainment"));
    m_attainment->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_attainment->setContentsMargins(0, 0, 12, 0);
    // The label covers the whole strip, so it lets mouse events through to what lies under it.
    m_attainment->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Share of the strip the total covers: 150 against a maximum of 200 gives 0.75. Negative
    // totals become 0, and a maximum of 0 gives 0 without a division.
    m_totalFraction = maximum > 0 ? std::clamp(row.total / maximum, 0.0, 1.0) : 0.0;
    // Needs the fraction and the label's margin set above. The width is not the laid-out one yet,
    // so resizeEvent repeats the choice later.
    colourAttainment();
    // The total lies over the goal without a track of its own.
    m_totalBar->setTrackColor(Qt::transparent);
    stack->addWidget(m_goalBar);
    stack->addWidget(m_totalBar);
    stack->addWidget(m_attainment);
    // In this mode the current widget is on top, and that is the goal bar, as the first one added.
    // Raising the total and then the label gives the order goal, total, text.
    m_totalBar->raise();
    m_attainment->raise();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(line);
    layout->addWidget(strip);
}

void MonthlyStoreRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    colourAttainment();
}

// Compares where the total bar ends with where the right-aligned text begins. The row's width
// serves as the strip's, which holds because the outer layout has no side margins. At width 400,
// with a margin of 12 and text 48 wide, the text starts at 340: a fraction of 0.9 ends at 360 and
// gives white, 0.8 ends at 320 and gives dark teal. Text only partly covered by the total bar
// therefore stays dark.
void MonthlyStoreRow::colourAttainment()
{
    const int stripWidth = width();
    const int textStart = stripWidth - m_attainment->contentsMargins().right() -
                          m_attainment->fontMetrics().horizontalAdvance(m_attainment->text());
    const bool onTotalBar = stripWidth > 0 && m_totalFraction * stripWidth >= textStart;
    const QColor color = onTotalBar ? QColor(Qt::white) : QColor::fromRgba(brand::darkTeal);
    // Saves restyling the label on each resize step. The colour starts out invalid and so differs
    // from both choices, which means the first call sets the style.
    if (color == m_attainmentColor)
        return;
    m_attainmentColor = color;
    m_attainment->setStyleSheet(textStyle(typeSize::body, 700, color));
}

QString MonthlyStoreRow::codeText() const
{
    return m_code->text();
}

QString MonthlyStoreRow::nameText() const
{
    return m_name->text();
}

QString MonthlyStoreRow::totalText() const
{
    return m_total->text();
}

QString MonthlyStoreRow::attainmentText() const
{
    return m_attainment->text();
}

} // namespace detail

namespace {

// The comparisons of the store a row of the store chart stands for: the
// selected store it was named after, or, without a store list, the series.
std::optional<StoreSalesComparison>
comparisonOfRow(const QHash<QString, StoreSalesComparison> &index,
                const QList<DashboardStore> &stores,
                const QList<StoreDailySalesSeries> &series,
                const QString &rowName)
{
    // The short label is the only link from a row back to its store, so it must be built here
    // exactly as storeComparisonRows builds the row name.
    for (const DashboardStore &store : stores) {
        if (store.shortLabel() == rowName)
            return detail::lookupByStore(index, store);
    }
    // With a store list the rows are named after stores, not series, so the series names are not
    // searched.
    if (!stores.isEmpty())
        return std::nullopt;
    for (const StoreDailySalesSeries &s : series) {
        if (s.storeName != rowName)
            continue;
        for (const QString &key :
             detail::seriesKeys(s.storeDocument, s.storeId, s.storeKey, s.storeName)) {
            const auto found = index.constFind(key);
            if (found != index.cend())
                return *found;
        }
        // The first series with this name decides, even when none of its keys is in the index.
        return std::nullopt;
    }
    return std::nullopt;
}

// Installs the owner's outer layout, so it must run once per chart and before anything else gives
// the owner a layout.
SectionCard *chartCard(QWidget *owner, const QString &title, const QString &iconName)
{
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new SectionCard(title, iconName, owner);
    card->contentLayout()->setSpacing(16);
    outer->addWidget(card);
    return card;
}

} // namespace

VendasStoreComparisonChart::VendasStoreComparisonChart(
    const QList<StoreDailySalesSeries> &series,
    const QList<DashboardStore> &stores,
    const std::optional<SalesComparisons> &comparisons,
    QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasStoreComparisonChart"));
    SectionCard *card = chartCard(
        this, QStringLiteral("Comparação de Vendas por Filial"), QStringLiteral("storefront"));
    const QList<detail::StoreTotal> rows = storeComparisonRows(series, stores);
    // Given stores, there is a row for each of them even at 0, so the message appears only when
    // both the store list and the series are empty.
    if (rows.isEmpty()) {
        card->contentLayout()->addWidget(
            new VendasEmptyState(QStringLiteral("Nenhuma filial com venda no período."), card));
        return;
    }
    double maximum = 0;
    for (const detail::StoreTotal &row : rows)
        maximum = std::max(maximum, row.total);
    // Uses the same key builder as the series, so that both sides of the lookup are written alike.
    // It stays empty without comparisons and is then not read.
    QHash<QString, StoreSalesComparison> index;
    if (comparisons) {
        index = indexByKeys(comparisons->stores, [](const StoreSalesComparison &store) {
            return detail::seriesKeys(
                store.storeDocument, store.storeId, store.storeKey, store.storeName);
        });
    }
    for (const detail::StoreTotal &row : rows) {
        auto *shown = new detail::StoreTotalRow(row, maximum, card);
        if (comparisons) {
            if (const auto store = comparisonOfRow(index, stores, series, row.name))
                shown->showComparisons(*comparisons, *store);
        }
        attachStoreDrillDown(shown, row.name);
        card->contentLayout()->addWidget(shown);
    }
}

// The rows are not kept in a member but searched for in the object tree, as they sit inside the
// card rather than directly under the chart. The result is empty when the message is shown.
QList<detail::StoreTotalRow *> VendasStoreComparisonChart::rows() const
{
    return findChildren<detail::StoreTotalRow *>();
}

VendasMonthlyStoreChart::VendasMonthlyStoreChart(const QList<MonthlyStoreSale> &sales,
                                                 const QList<DashboardStore> &stores,
                                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasMonthlyStoreChart"));
    SectionCard *card =
        chartCard(this, QStringLiteral("Vendas do Mês por Filial"), QStringLiteral("flag"));
    const QList<MonthlyStoreSale> rows = monthlyStoreRows(sales, stores);
    if (rows.isEmpty()) {
        card->contentLayout()->addWidget(new VendasEmptyState(
            QStringLiteral("Sem vendas mensais por filial no período."), card));
        return;
    }
    // Totals and goals share one scale, so a goal above every total still fits. With totals 80 and
    // 50 and goals 100 and 120 the maximum is 120, and the first row's total covers two thirds of
    // its strip.
    double maximum = 0;
    for (const MonthlyStoreSale &row : rows)
        maximum = std::max({maximum, row.total, row.goal});
    for (const MonthlyStoreSale &row : rows) {
        auto *line = new detail::MonthlyStoreRow(row, maximum, card);
        attachStoreDrillDown(line, row.storeName);
        card->contentLayout()->addWidget(line);
    }
}

QList<detail::MonthlyStoreRow *> VendasMonthlyStoreChart::rows() const
{
    return findChildren<detail::MonthlyStoreRow *>();
}

} // namespace orvex
