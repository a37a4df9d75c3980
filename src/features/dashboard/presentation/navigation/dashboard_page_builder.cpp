/*
 * Maps a navigation index to a newly allocated page widget. Index 0 receives only the dereferenced
 * data, so context.data must not be null there, while indexes 1 to 6 are handed the whole context.
 * Each branch passes on the caller's parent, and a null parent leaves the result for the caller to
 * own.
 */
#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"

#include "features/dashboard/presentation/overview/overview_page.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_screen.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_tab_body.h"

namespace orvex {

QWidget *buildDashboardPage(int pageIndex, const DashboardPageContext &context, QWidget *parent)
{
    switch (pageIndex) {
    // The case numbers must follow the order of the table behind dashboardPage(): 3 is Vendas in
    // both, 6 is Benchmark in both.
    case 0:
        return new OverviewPage(*context.data, parent);
    case 1:
        return buildResumoPage(context, parent);
    case 2:
        return buildIndicadoresPage(context, parent);
    case 3:
        return new detail::VendasTabBody(context, parent);
    case 4:
        return buildFinanceiroPage(context, parent);
    case 5:
        return new DashboardOperacionalScreen(context, parent);
    case 6:
        return new OperationalBenchmarkScreen(context, parent);
    default:
        return new QWidget(parent);
    }
}

} // namespace orvex
