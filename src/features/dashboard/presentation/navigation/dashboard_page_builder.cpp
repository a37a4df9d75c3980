#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"

#include "features/dashboard/presentation/navigation/dashboard_pages.h"
#include "features/dashboard/presentation/navigation/under_construction_card.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_tab_body.h"

namespace orvex {

QWidget *buildDashboardPage(int pageIndex, const DashboardPageContext &context, QWidget *parent)
{
    switch (pageIndex) {
    case 0:
        return new OverviewPage(*context.data, parent);
    case 2:
        return buildIndicadoresPage(context, parent);
    case 3:
        return new detail::VendasTabBody(context, parent);
    case 4:
        return buildFinanceiroPage(context, parent);
    case 1:
    case 5:
    case 6:
        return new UnderConstructionCard(dashboardPage(pageIndex).title, parent);
    default:
        return new QWidget(parent);
    }
}

} // namespace orvex
