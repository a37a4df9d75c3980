/*
 * Holds the dashboard's page table, a list of rows that each pair an id with labels, an icon, a
 * shortcut, a builder and an export function. The table is built on the first call and then
 * shared: the lookup by id and the id check both go through it, so a page is added or changed in
 * one place. Rows are found by id and not by position, while the order of the list is what callers
 * get when they walk it. A lookup with an unknown id still returns a row whose builder works, so
 * its result can be used without a test.
 */
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/desktop/page_export_tables.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_screen.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_tab_body.h"

#include <QWidget>

#include <algorithm>

namespace orvex {

namespace {

// A page whose widget takes the whole context.
template<typename Screen> QWidget *construct(const DashboardPageContext &context, QWidget *parent)
{
    // Once Screen is named, the function has the signature of a row's build pointer and can be
    // stored there directly. Screen needs a constructor that takes the context and the parent.
    return new Screen(context, parent);
}

QKeySequence ctrl(Qt::Key key)
{
    // Joins modifier and key into a single chord, so Key_1 gives Ctrl+1; on macOS Qt maps Qt::CTRL
    // to the Command key.
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

const QList<DashboardPage> &dashboardPages()
{
    using Id = DashboardPageId;
    // A function-local static is built on first use, so the table doesn't depend on the
    // initialization order of globals elsewhere, and references to its rows stay valid while the
    // program runs. The build lambdas must capture nothing, because a capturing lambda doesn't
    // convert to the plain function pointer in the row. Flags left out of a row keep their false
    // default, as officeTvDefault does for operacional and benchmark.
    static const QList<DashboardPage> pages{
        {.id = Id::overview,
         .title = QStringLiteral("Visão Geral"),
         .compactLabel = QStringLiteral("Geral"),
         .iconName = QStringLiteral("dashboard"),
         .shortcut = ctrl(Qt::Key_1),
         .build = [](const DashboardPageContext &context, QWidget *parent) -> QWidget * {
             return new OverviewPage(context, parent);
         },
         .exportTables = overviewExportTables,
         .noDataBanner = true,
         .officeTvDefault = true},
        {.id = Id::resumo,
         .title = QStringLiteral("Resumo"),
         .compactLabel = QStringLiteral("Resumo"),
         .iconName = QStringLiteral("summarize"),
         .shortcut = ctrl(Qt::Key_2),
         .build = [](const DashboardPageContext &context, QWidget *parent) -> QWidget * {
             return buildResumoPage(context, parent);
         },
         .exportTables = resumoExportTables,
         .officeTvDefault = true},
        {.id = Id::indicadores,
         .title = QStringLiteral("Indicadores"),
         .compactLabel = QStringLiteral("KPIs"),
         .iconName = QStringLiteral("bar_chart"),
         .shortcut = ctrl(Qt::Key_3),
         .build = [](const DashboardPageContext &context, QWidget *parent) -> QWidget * {
             return buildIndicadoresPage(context, parent);
         },
         .exportTables = indicadoresExportTables,
         .officeTvDefault = true},
        {.id = Id::vendas,
         .title = QStringLiteral("Vendas"),
         .compactLabel = QStringLiteral("Vendas"),
         .iconName = QStringLiteral("attach_money"),
         .shortcut = ctrl(Qt::Key_4),
         .build = construct<detail::VendasTabBody>,
         .exportTables = vendasExportTables,
         .officeTvDefault = true},
        {.id = Id::financeiro,
         .title = QStringLiteral("Financeiro"),
         .compactLabel = QStringLiteral("Finan."),
         .iconName = QStringLiteral("account_balance_wallet"),
         .shortcut = ctrl(Qt::Key_5),
         .build = [](const DashboardPageContext &context, QWidget *parent) -> QWidget * {
             return buildFinanceiroPage(context, parent);
         },
         .exportTables = financeiroExportTables,
         .officeTvDefault = true},
        {.id = Id::operacional,
         .title = QStringLiteral("Operacional"),
         .compactLabel = QStringLiteral("Preço"),
         .iconName = QStringLiteral("grid_view"),
         .shortcut = ctrl(Qt::Key_6),
         .build = construct<DashboardOperacionalScreen>,
         .exportTables = operacionalExportTables},
        {.id = Id::benchmark,
         .title = QStringLiteral("Benchmark"),
         .compactLabel = QStringLiteral("Bench"),
         .iconName = QStringLiteral("tune"),
         .shortcut = ctrl(Qt::Key_7),
         .build = construct<OperationalBenchmarkScreen>,
         .exportTables = benchmarkExportTables},
    };
    return pages;
}

const DashboardPage &dashboardPage(DashboardPageId id)
{
    const QList<DashboardPage> &pages = dashboardPages();
    const auto found = std::find_if(
        pages.cbegin(), pages.cend(), [id](const DashboardPage &page) { return page.id == id; });
    if (found != pages.cend())
        return *found;
    // The fallback row carries id -1 and not the id asked for. Its exportTables stays null, so
    // that pointer must be tested before it is called.
    static const DashboardPage none{.id = DashboardPageId(-1),
                                    .title = {},
                                    .compactLabel = {},
                                    .iconName = {},
                                    .shortcut = {},
                                    .build = [](const DashboardPageContext &, QWidget *parent) {
                                        // A plain widget and not null, so the caller can put the
                                        // result in a layout like a real page.
                                        return new QWidget(parent);
                                    }};
    return none;
}

bool isDashboardPageId(int value)
{
    // The ids are compared as integers, so an unchecked number need not be cast to the enum first;
    // one that matches no row gives false.
    const QList<DashboardPage> &pages = dashboardPages();
    return std::any_of(pages.cbegin(), pages.cend(), [value](const DashboardPage &page) {
        return int(page.id) == value;
    });
}

} // namespace orvex
