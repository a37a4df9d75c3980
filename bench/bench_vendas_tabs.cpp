// The sales page's two tabs built from the demo chain's 30-day summary (all stores of
// the main network, answered by the real stand-in): the time to build and lay out each
// tab, and the longest stall of the UI thread while the store carousel slides from
// page to page.
#include "core/theme/app_theme.h"
#include "core/ui/pager.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/screens/vendas/comparativos_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horario_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_carousel.h"
#include "page_host.h"
#include "standin_process.h"
#include "ui_stall_meter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

using namespace orvex;

namespace {

constexpr const char *kTenant = "tn-bompreco-7f3a9c";

struct DemoSummary
{
    DashboardData data;
    QList<DashboardStore> stores;
    QDate start;
    QDate end;
};

// The demo's 30-day summary, fetched once per process.
const DemoSummary &demoSummary()
{
    static DemoSummary summary = [] {
        DemoSummary s;
        StandinProcess standin;
        if (!standin.start(
                {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}))
            qFatal("the stand-in did not start");
        const std::string token = standin.login("gerente@bompreco.example");
        s.end = QDate::currentDate();
        s.start = s.end.addDays(-29);
        const auto reply =
            standin.biGet("resumo",
                          token,
                          {{"tenantId", kTenant},
                           {"companyGroupId", "101"},
                           {"startDate", s.start.toString(Qt::ISODate).toStdString()},
                           {"endDate", s.end.toString(Qt::ISODate).toStdString()}});
        const auto stores =
            standin.biGet("stores", token, {{"tenantId", kTenant}, {"companyGroupId", "101"}});
        if (reply.status != 200 || stores.status != 200)
            qFatal("the stand-in did not answer");
        s.data = DashboardData::fromJson(reply.object());
        s.stores = mergeStoreDirectory(stores.object().at("stores").as_array(), {});
        standin.stop();
        return s;
    }();
    return summary;
}

template<typename Build> void buildTab(benchmark::State &state, Build build)
{
    bench::PageHost host;
    host.measure(state, build);
}

void buildHorario(benchmark::State &state)
{
    const DemoSummary &demo = demoSummary();
    buildTab(state, [&](QWidget *parent) {
        return new VendasHorarioScreen(demo.data.hourlySlots, demo.data.storeHourlySales, parent);
    });
    state.counters["stores"] = double(demo.data.storeHourlySales.size());
    state.counters["slots"] = double(demo.data.hourlySlots.size());
}

void buildComparativos(benchmark::State &state)
{
    const DemoSummary &demo = demoSummary();
    buildTab(state, [&](QWidget *parent) {
        return new ComparativosScreen(demo.data.comparative,
                                      demo.start,
                                      demo.end,
                                      demo.stores,
                                      demo.data.comparisons,
                                      parent);
    });
    state.counters["days"] =
        double(demo.data.comparative ? demo.data.comparative->dailySales.size() : 0);
}

// Slides through every store and back, one animated move after the other with
// a pause between moves (a user's next click); reports the longest gap
// between two ticks of a 1 ms timer on the UI thread while a move runs, and
// apart from it the longest gap in the pauses, where the carousel builds the
// stores next to the one shown.
void carouselMoves(benchmark::State &state)
{
    const DemoSummary &demo = demoSummary();
    VendasStoreCarousel carousel(demo.data.storeHourlySales);
    carousel.resize(1240, 700);
    carousel.show();
    bench::UiStallMeter::settle();
    Pager *pager = carousel.pager();
    bench::UiStallMeter meter(&carousel, 1);
    int moves = 0;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        meter.start();
        const int count = pager->count();
        for (int step = 0; step < 2 * (count - 1); ++step) {
            meter.measureMove(
                [&] {
                    if (step < count - 1)
                        pager->next();
                    else
                        pager->previous();
                },
                [&] { return pager->isAnimating(); });
            ++moves;
        }
        meter.stop();
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
    }
    state.counters["moves"] = moves;
    state.counters["longest_ui_stall_ms"] = meter.longestWallMs(true);
    state.counters["longest_ui_stall_cpu_ms"] = meter.longestCpuMs(true);
    state.counters["longest_pause_gap_ms"] = meter.longestWallMs(false);
    state.counters["longest_pause_gap_cpu_ms"] = meter.longestCpuMs(false);
}

} // namespace

BENCHMARK(buildHorario)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(buildComparativos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(carouselMoves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::installFonts();
    AppTheme::light().applyTo(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
