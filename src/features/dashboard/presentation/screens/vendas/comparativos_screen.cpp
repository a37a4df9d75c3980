/*
 * Lays out the comparatives tab once, in the constructor, as a column no wider than kMaxWidth.
 * With data it stacks the comparison cards, the monthly analysis and the two store charts, handing
 * each its part of the summary; without data a single card with a message takes their place. No
 * data is kept in the screen, so new figures need a new screen.
 */
#include "features/dashboard/presentation/screens/vendas/comparativos_screen.h"

#include "core/ui/card.h"
#include "features/dashboard/presentation/screens/vendas/vendas_comparison_cards.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_monthly_analysis.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_charts.h"

#include <QVBoxLayout>

namespace orvex {

ComparativosScreen::ComparativosScreen(const std::optional<ComparativeSalesData> &data,
                                       QDate startDate,
                                       QDate endDate,
                                       const QList<DashboardStore> &selectedStores,
                                       const std::optional<SalesComparisons> &comparisons,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("comparativosScreen"));
    setMaximumWidth(kMaxWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Keeps the content at the top when the tab is taller than it, rather than spreading spare
    // height between the cards.
    layout->setAlignment(Qt::AlignTop);
    // Returning early is what makes the dereferences of data below valid.
    if (!data) {
        auto *card = new Card(Card::Variant::Solid, this);
        card->setObjectName(QStringLiteral("comparativosEmptyCard"));
        card->contentLayout()->addWidget(new VendasEmptyState(
            QStringLiteral("Sem comparativos para o período selecionado."), card));
        layout->addWidget(card);
        return;
    }
    layout->addWidget(new VendasComparisonCards(*data, startDate, endDate, this));
    layout->addWidget(new VendasMonthlyAnalysis(*data, this));
    layout->addWidget(
        new VendasStoreComparisonChart(data->storeSeries, selectedStores, comparisons, this));
    layout->addWidget(new VendasMonthlyStoreChart(data->monthlyStoreSales, selectedStores, this));
}

} // namespace orvex
