// Builds the finance and KPI pages from the demo chain's 30-day summary, as the
// stand-in answers it, and slides the receivables pager from store to store
// while measuring the longest gap of the UI thread's event loop.
#include "core/theme/app_theme.h"
#include "core/ui/pager.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/financeiro/contas_chart_panel.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_screen.h"

#include "demo_summary.h"
#include "page_host.h"
#include "ui_stall_meter.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

using namespace orvex;

namespace {

void BM_FinanceiroPage(benchmark::State &state)
{
    bench::PageHost host;
    host.measure(state, [](QWidget *parent) {
        return buildFinanceiroPage(bench::demoPageContext(), parent);
    });
    state.counters["stores"] =
        double(bench::demoSummary()->financeiro.contasReceber.filiais.size());
}

void BM_IndicadoresPage(benchmark::State &state)
{
    bench::PageHost host;
    host.measure(state, [](QWidget *parent) {
        return buildIndicadoresPage(bench::demoPageContext(), parent);
    });
    state.counters["stores"] = double(bench::demoSummary()->storeHourlySales.size());
}

// One move of the receivables pager (220 ms slide), with the window painting
// what each frame changes, then a pause as before a user's next click; the counters are the
// longest the event loop went without a turn while the move ran, and apart
// from it in the pauses, where the pager builds the pages next to the shown
// one.
void BM_FinanceiroPaging(benchmark::State &state)
{
    QWidget host;
    host.resize(1240, 900);
    FinanceiroScreen *screen = buildFinanceiroPage(bench::demoPageContext(), &host);
    screen->resize(1240, 900);
    host.show();
    bench::UiStallMeter::settle();
    Pager *pager = screen->receberPanel()->pager();
    if (!pager || pager->count() < 2) {
        state.SkipWithError("the receivables panel has fewer than two pages");
        return;
    }
    bench::UiStallMeter meter(&host);
    int moves = 0;
    for (auto _ : state) {
        const int target =
            pager->currentIndex() + 1 < pager->count() ? pager->currentIndex() + 1 : 0;
        meter.start();
        // A user's next click comes later: the pager gets the pages around
        // the new one ready meanwhile.
        meter.measureMove([&] { pager->setCurrentIndex(target); },
                          [&] { return pager->isAnimating(); });
        meter.stop();
        ++moves;
    }
    state.counters["longest_gap_ms"] = meter.longestWallMs(true);
    state.counters["longest_gap_cpu_ms"] = meter.longestCpuMs(true);
    state.counters["longest_pause_gap_ms"] = meter.longestWallMs(false);
    state.counters["longest_pause_gap_cpu_ms"] = meter.longestCpuMs(false);
    state.counters["moves"] = moves;
}

} // namespace

BENCHMARK(BM_FinanceiroPage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndicadoresPage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinanceiroPaging)->Unit(benchmark::kMillisecond)->Iterations(12);

int main(int argc, char **argv)
{
    return bench::runOnDemoSummary(argc, argv);
}
