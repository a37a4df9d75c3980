// Time to build the benchmark page's two tabs from the demo chain: the
// stand-in's 30-day summary of all stores of the main network and its
// benchmark catalog, read once; each iteration builds the tab, lays it out at
// 1240 wide and renders one frame, as the page does when it is shown.
#include "core/theme/app_theme.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_tab.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "page_host.h"
#include "standin_process.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

using namespace orvex;

namespace {

// The benchmarks may read the other fields only when ok is true. It is set as the last step of
// loading, so an early return leaves it false with the context and catalog still empty or half
// filled.
struct DemoInputs
{
    DashboardPageContext context;
    OperationalBenchmarkCatalog catalog;
    bool ok = false;
};

// Starts the stand-in with the demo chain and reads what the page is built from.
DemoInputs &demo()
{
    // The static's initialiser runs on the first call only, so the benchmarks share one set of
    // inputs and no iteration pays for loading it. An early return is remembered too: every later
    // caller then sees ok as false and skips.
    static DemoInputs inputs = [] {
        DemoInputs in;
        static StandinProcess standin;
        if (!standin.start(
                {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}))
            return in;
        const std::string email = "gerente@bompreco.example";
        const boost::json::object body{{"email", email},
                                       {"password", StandinProcess::passwordOf(email)}};
        const auto login =
            standin.platformPost("/api/erp/auth/login", boost::json::serialize(body));
        if (login.status != 200)
            return in;
        // Boost.JSON's at() throws when a key or index is absent, so an answer of another shape
        // ends the load here instead of passing on an empty token or tenant.
        const auto &data = login.object().at("data").as_object();
        const std::string token(data.at("accessToken").as_string());
        const std::string tenant(data.at("companyGroups").at(0).at("tenantId").as_string());
        const StandinProcess::Query scope{{"tenantId", tenant}, {"companyGroupId", "101"}};

        const auto stores = standin.biGet("stores", token, scope);
        for (const auto &entry : stores.object().at("stores").as_array()) {
            const DashboardStore store = DashboardStore::fromJson(entry.as_object());
            in.context.stores.append(store);
            // Every store is also selected, so the page covers the whole chain.
            in.context.selectedStoreIds.append(store.id);
        }
        in.context.endDate = QDate::currentDate();
        // Both ends count, so going back 29 days gives 30: an end of 30 June starts on 1 June. The
        // query below asks for the same span.
        in.context.startDate = in.context.endDate.addDays(-29);
        StandinProcess::Query period = scope;
        period.emplace("startDate", daysAgo(29));
        period.emplace("endDate", daysAgo(0));
        const auto summary = standin.biGet("resumo", token, period);
        in.context.data =
            std::make_shared<const DashboardData>(DashboardData::fromJson(summary.object()));
        const auto catalog = standin.biGet("benchmark/operacional", token, scope);
        in.catalog = OperationalBenchmarkCatalog::fromJson(catalog.object());
        // The callback outlives this lambda's local, so it captures a copy of the catalog by value
        // rather than a reference to in.
        const OperationalBenchmarkCatalog loaded = in.catalog;
        in.context.callbacks.loadOperationalBenchmark = [loaded] {
            return QtFuture::makeReadyFuture(loaded);
        };
        // Empty products or benchmarks count as a failed load, so that no nearly empty tab is
        // timed.
        in.ok = !in.context.data->abcCurve.products.isEmpty() && !in.catalog.benchmarks.isEmpty();
        standin.stop();
        return in;
    }();
    return inputs;
}

void operationalTab(benchmark::State &state)
{
    DemoInputs &in = demo();
    if (!in.ok) {
        state.SkipWithError("the stand-in did not answer");
        return;
    }
    bench::PageHost host;
    bool loaded = true;
    host.measure(state, [&](QWidget *parent) {
        auto *screen = new OperationalBenchmarkScreen(in.context, parent);
        // The catalog arrives through a ready future: one turn of the loop.
        QCoreApplication::processEvents();
        // One iteration that misses the Loaded state keeps this false for the rest of the run, and
        // the error is raised once after measuring.
        loaded = loaded && screen->state() == OperationalBenchmarkScreen::State::Loaded;
        return screen;
    });
    if (!loaded)
        state.SkipWithError("the catalog did not load");
    state.counters["stores"] = double(in.context.stores.size());
}

void abcCurveTab(benchmark::State &state)
{
    DemoInputs &in = demo();
    if (!in.ok) {
        state.SkipWithError("the stand-in did not answer");
        return;
    }
    bench::PageHost host;
    host.measure(state, [&](QWidget *parent) {
        return new detail::AbcCurveTab(in.context.data, in.catalog.abcSettings, false, parent);
    });
    state.counters["products"] = double(in.context.data->abcCurve.products.size());
}

// Opening class E, the one with the most products, builds its product table.
void abcCurveTabWithTheLargestClassOpen(benchmark::State &state)
{
    DemoInputs &in = demo();
    if (!in.ok) {
        state.SkipWithError("the stand-in did not answer");
        return;
    }
    bench::PageHost host;
    host.measure(state, [&](QWidget *parent) {
        auto *tab = new detail::AbcCurveTab(in.context.data, in.catalog.abcSettings, false, parent);
        // Expanding inside the builder makes the product table part of the page being measured.
        tab->grid()->sections().last()->setExpanded(true);
        return tab;
    });
}

} // namespace

// With manual time, the library reports the times handed to it for each iteration, not the wall
// time of the whole loop.
BENCHMARK(operationalTab)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(abcCurveTab)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(abcCurveTabWithTheLargestClassOpen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so the default must be set
    // before that. A value already in the environment, such as xcb, is kept.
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
