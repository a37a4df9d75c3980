// Loads a ~40 MB summary through the real shell from a server on loopback and
// reports the time until the overview is shown and the longest stall of the
// UI thread while it happens.
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "support/scripted_http_server.h"
#include "support/summary_payload_builder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace orvex;

namespace {

UserSession sessionFor(const QString &baseUrl)
{
    UserSession session;
    session.accessToken = QStringLiteral("token");
    session.tenantId = QStringLiteral("tenant-1");
    session.companyGroupId = QStringLiteral("10");
    session.operationalApiBaseUrl = baseUrl;
    session.stores = {{QStringLiteral("1"), QStringLiteral("Centro"), QStringLiteral("001"),
                       QStringLiteral("11.111.111/0001-11")}};
    return session;
}

void loadThroughShell(benchmark::State &state)
{
    const std::size_t bytes = std::size_t(state.range(0)) * 1024 * 1024;
    const QByteArray payload = QByteArray::fromStdString(test::SummaryPayloadBuilder().build(bytes));

    test::ScriptedHttpServer server;
    server.listen();
    server.setHandler([&](const test::RecordedRequest &request) {
        if (request.path().endsWith(QLatin1String("/resumo")))
            return test::ScriptedResponse::json(200, payload);
        return test::ScriptedResponse::json(404, "{}");
    });

    double longestStallMs = 0;
    for (auto _ : state) {
        DashboardShell shell(sessionFor(server.baseUrl()), [] {});
        shell.resize(1280, 720);
        shell.show();

        // A 1 ms ticker on the UI thread: the longest gap between ticks is the
        // longest time the thread was busy with something else.
        QElapsedTimer sinceTick;
        sinceTick.start();
        double stall = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, &shell, [&] {
            stall = std::max(stall, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticker.start();

        QElapsedTimer elapsed;
        elapsed.start();
        while (!(shell.contentState() == DashboardShell::ContentState::Loaded && shell.findChild<OverviewPage *>()
                 && shell.findChild<OverviewPage *>()->isVisible())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (elapsed.elapsed() > 120000) {
                state.SkipWithError("the overview did not appear");
                return;
            }
        }
        QCoreApplication::processEvents(); // paint it
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        longestStallMs = std::max(longestStallMs, stall);
    }
    state.counters["payload_MB"] = double(payload.size()) / (1024.0 * 1024.0);
    state.counters["longest_ui_stall_ms"] = longestStallMs;
}

} // namespace

BENCHMARK(loadThroughShell)->Arg(1)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::installFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
