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

// One move of the receivables pager (220 ms slide), repainting as a window
// does; the counter is the longest the event loop went without a turn.
void BM_FinanceiroPaging(benchmark::State &state)
{
    QWidget host;
    host.resize(1240, 900);
    FinanceiroScreen *screen = buildFinanceiroPage(bench::demoPageContext(), &host);
    screen->resize(1240, 900);
    host.show();
    QApplication::processEvents();
    Pager *pager = screen->receberPanel()->pager();
    if (!pager || pager->count() < 2) {
        state.SkipWithError("the receivables panel has fewer than two pages");
        return;
    }
    bench::UiStallMeter meter(&host);
    QTimer repaint;
    repaint.setInterval(0);
    QObject::connect(&repaint, &QTimer::timeout, &host, [&] { host.repaint(); });
    int moves = 0;
    for (auto _ : state) {
        const int target =
            pager->currentIndex() + 1 < pager->count() ? pager->currentIndex() + 1 : 0;
        meter.start();
        pager->setCurrentIndex(target);
        repaint.start();
        while (pager->isAnimating())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        repaint.stop();
        meter.stop();
        ++moves;
    }
    state.counters["longest_gap_ms"] = meter.longestWallMs();
    state.counters["longest_gap_cpu_ms"] = meter.longestCpuMs();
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
