/*
 * Looks up a page's titles and icon in a table that is built on the first call and kept from then
 * on, and returns a copy of the entry.
 */
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <array>

namespace orvex {

DashboardPageInfo dashboardPage(int index)
{
    // kDashboardPageCount fixes the array's size: an extra entry does not compile, but a missing
    // one leaves a blank entry at the end.
    static const std::array<DashboardPageInfo, kDashboardPageCount> pages = {{
        {QStringLiteral("Visão Geral"), QStringLiteral("Geral"), QStringLiteral("dashboard")},
        {QStringLiteral("Resumo"), QStringLiteral("Resumo"), QStringLiteral("summarize")},
        {QStringLiteral("Indicadores"), QStringLiteral("KPIs"), QStringLiteral("bar_chart")},
        {QStringLiteral("Vendas"), QStringLiteral("Vendas"), QStringLiteral("attach_money")},
        {QStringLiteral("Financeiro"),
         QStringLiteral("Finan."),
         QStringLiteral("account_balance_wallet")},
        {QStringLiteral("Operacional"), QStringLiteral("Preço"), QStringLiteral("grid_view")},
        {QStringLiteral("Benchmark"), QStringLiteral("Bench"), QStringLiteral("tune")},
    }};
    // Tested before the cast below, because -1 as a size_t would become a huge subscript.
    if (index < 0 || index >= kDashboardPageCount)
        return {};
    return pages[size_t(index)];
}

} // namespace orvex
