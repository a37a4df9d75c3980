// Builds the summary page from the demo chain's 30-day summary, as the
// stand-in answers it: each of its three views, laid out at 1280 wide and
// painted once, as the shell does after every load.
#include "core/theme/app_theme.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"

#include "demo_summary.h"
#include "page_host.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QApplication>

#include <memory>

using namespace orvex;

namespace {

std::shared_ptr<const DashboardData> g_data;
QDate g_start;

bool loadDemoSummary()
{
    g_data = bench::demoThirtyDaySummary();
    g_start = QDate::currentDate().addDays(-29);
    return g_data != nullptr;
}

// Construction, layout at 1280 wide and the first frame of one view.
void BM_ResumoPage(benchmark::State &state)
{
    const auto section = detail::ResumoSection(state.range(0));
    DashboardPageContext context;
    context.data = g_data;
    context.startDate = g_start;
    context.endDate = g_start.addDays(29);
    context.today = context.endDate;
    context.choices->resumoSection = section;
    bench::PageHost host;
    host.measure(state, [&](QWidget *parent) { return buildResumoPage(context, parent); });
    state.counters["sections"] = double(g_data->financeiro.rentabilidade.secoes.size());
}

} // namespace

BENCHMARK(BM_ResumoPage)
    ->Arg(int(detail::ResumoSection::movimento))
    ->Arg(int(detail::ResumoSection::resultado))
    ->Arg(int(detail::ResumoSection::metas))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::installFonts();
    AppTheme::light().applyTo(app);
    if (!loadDemoSummary()) {
        fprintf(stderr, "could not read the demo summary from orvex_standin\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
