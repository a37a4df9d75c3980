// Loads a ~40 MB summary through the real shell from a server on loopback and
// reports the time until the overview is shown and the longest stall of the
// UI thread while it happens: on a fresh shell, and as a refresh of a shell
// that already shows an earlier answer. peak_over_payload is the largest
// growth of the resident set during one load (from its start), divided by
// the payload size.
#include "app/orvex_bi_app.h"
#include "core/theme/app_theme.h"
#include "features/dashboard/data/dashboard_service.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "peak_memory.h"
#include "support/scripted_http_server.h"
#include "support/summary_payload_builder.h"
#include "ui_stall_meter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <string>

using namespace orvex;

namespace {

UserSession sessionFor(const QString &baseUrl)
{
    UserSession session;
    session.accessToken = QStringLiteral("token");
    session.tenantId = QStringLiteral("tenant-1");
    session.companyGroupId = QStringLiteral("10");
    session.operationalApiBaseUrl = baseUrl;
    session.stores = {{QStringLiteral("1"),
                       QStringLiteral("Centro"),
                       QStringLiteral("001"),
                       QStringLiteral("11.111.111/0001-11")}};
    return session;
}

// Serves a summary of `megabytes` MB on loopback for as long as it lives.
struct SummaryServer
{
    explicit SummaryServer(qint64 megabytes)
        : payload(QByteArray::fromStdString(
              test::SummaryPayloadBuilder().build(std::size_t(megabytes) * 1024 * 1024)))
    {
        server.listen();
        server.setHandler([this](const test::RecordedRequest &request) {
            if (request.path().endsWith(QLatin1String("/resumo")))
                return test::ScriptedResponse::json(200, payload);
            return test::ScriptedResponse::json(404, "{}");
        });
    }

    QByteArray payload;
    test::ScriptedHttpServer server;
};

using bench::PeakGrowth;

// The page of an earlier load may still exist, hidden, until it is deleted.
bool overviewShown(const DashboardShell &shell)
{
    if (shell.contentState() != DashboardShell::ContentState::Loaded)
        return false;
    const QList<OverviewPage *> pages = shell.findChildren<OverviewPage *>();
    return std::any_of(
        pages.cbegin(), pages.cend(), [](const OverviewPage *page) { return page->isVisible(); });
}

// Runs the UI thread until the overview is shown (and painted). Returns the
// time that took in seconds, or a negative value after two minutes. A 1 ms
// ticker on the UI thread meanwhile measures the longest gap between ticks:
// the longest time the thread was busy with something else.
double untilOverviewShown(DashboardShell &shell, double &longestStallMs, double &longestStallCpuMs)
{
    bench::UiStallMeter meter(&shell, 1);
    meter.start();
    QElapsedTimer elapsed;
    elapsed.start();
    while (!overviewShown(shell)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (elapsed.elapsed() > 120000)
            return -1;
    }
    QCoreApplication::processEvents(); // paint it
    const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
    QCoreApplication::processEvents(); // a tick after the paint
    meter.stop();
    longestStallMs = std::max(longestStallMs, meter.longestWallMs());
    longestStallCpuMs = std::max(longestStallCpuMs, meter.longestCpuMs());
    return seconds;
}

// One iteration: `start` sets a load going, its time runs until the overview
// is shown. False (the benchmark skipped) when it never appears.
template<typename Start>
bool timeUntilOverview(benchmark::State &state,
                       DashboardShell &shell,
                       double &longestStallMs,
                       double &longestStallCpuMs,
                       double &peakBytes,
                       Start start)
{
    const PeakGrowth growth;
    start();
    const double seconds = untilOverviewShown(shell, longestStallMs, longestStallCpuMs);
    if (seconds < 0) {
        state.SkipWithError("the overview did not appear");
        return false;
    }
    state.SetIterationTime(seconds);
    peakBytes = std::max(peakBytes, growth.bytes());
    return true;
}

// From the shell's first request to the overview of the answer.
void loadThroughShell(benchmark::State &state)
{
    SummaryServer backend(state.range(0));
    double longestStallMs = 0;
    double longestStallCpuMs = 0;
    double peakBytes = 0;
    for (auto _ : state) {
        DashboardShell shell(
            std::make_shared<DashboardService>(sessionFor(backend.server.baseUrl())), [] {});
        shell.resize(1280, 720);
        if (!timeUntilOverview(
                state, shell, longestStallMs, longestStallCpuMs, peakBytes, [&] { shell.show(); }))
            return;
    }
    state.counters["payload_MB"] = double(backend.payload.size()) / (1024.0 * 1024.0);
    state.counters["longest_ui_stall_ms"] = longestStallMs;
    state.counters["longest_ui_stall_cpu_ms"] = longestStallCpuMs;
    state.counters["peak_over_payload"] = peakBytes / double(backend.payload.size());
}

// A refresh while the overview of an earlier answer is shown: the earlier
// data and page go away while the new answer arrives.
void reloadThroughShell(benchmark::State &state)
{
    SummaryServer backend(state.range(0));
    DashboardShell shell(std::make_shared<DashboardService>(sessionFor(backend.server.baseUrl())),
                         [] {});
    shell.resize(1280, 720);
    shell.show();
    double ignored = 0;
    if (untilOverviewShown(shell, ignored, ignored) < 0) {
        state.SkipWithError("the overview did not appear");
        return;
    }
    double longestStallMs = 0;
    double longestStallCpuMs = 0;
    double peakBytes = 0;
    for (auto _ : state) {
        if (!timeUntilOverview(state, shell, longestStallMs, longestStallCpuMs, peakBytes, [&] {
                shell.desktop()->refresh();
            }))
            return;
    }
    state.counters["payload_MB"] = double(backend.payload.size()) / (1024.0 * 1024.0);
    state.counters["longest_ui_stall_ms"] = longestStallMs;
    state.counters["longest_ui_stall_cpu_ms"] = longestStallCpuMs;
    state.counters["peak_over_payload"] = peakBytes / double(backend.payload.size());
}

} // namespace

BENCHMARK(loadThroughShell)
    ->Arg(1)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(reloadThroughShell)
    ->Arg(1)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    // As the program does: see host/main.cpp.
    orvex::tuneHeapForLargeAnswers();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::installFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
