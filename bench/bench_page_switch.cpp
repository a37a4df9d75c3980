// What a user waits for on opening a page after a load: the page built by the
// dashboard's page builder in its scroll column, laid out at 1280 wide and
// painted once, in a window that is already shown. The demo chain's 30-day
// summary, as the stand-in answers it.
#include "core/theme/app_theme.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"

#include "demo_summary.h"
#include "page_host.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

using namespace orvex;

namespace {

void BM_OpenPage(benchmark::State &state)
{
    const DashboardPageContext context = bench::demoPageContext();
    const auto page = DashboardPageId(state.range(0));
    bench::PageHost host;
    host.measure(
        state,
        [&](QWidget *parent) { return new DashboardContent(context, page, {}, parent); },
        bench::PageHost::Place::slot);
}

} // namespace

// The pages by their ids' values, from the overview to the prices (the
// benchmark page loads its catalog first: bench_benchmark_page).
BENCHMARK(BM_OpenPage)
    ->DenseRange(int(DashboardPageId::overview), int(DashboardPageId::operacional))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench::runOnDemoSummary(argc, argv);
}
