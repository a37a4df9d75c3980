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

// Construction, layout at 1280 wide and the first frame of one view.
void BM_ResumoPage(benchmark::State &state)
{
    const auto section = detail::ResumoSection(state.range(0));
    DashboardPageContext context = bench::demoPageContext();
    context.choices->resumoSection = section;
    bench::PageHost host;
    host.measure(state, [&](QWidget *parent) { return buildResumoPage(context, parent); });
    state.counters["sections"] =
        double(bench::demoSummary()->financeiro.rentabilidade.secoes.size());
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
    return bench::runOnDemoSummary(argc, argv);
}
