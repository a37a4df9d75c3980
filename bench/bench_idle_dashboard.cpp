// What a signed-in dashboard costs while nobody touches it: the shell loads a
// summary from a server on loopback, shows the overview, and then the event
// loop runs untouched for ten seconds. Reported: the CPU time of the process
// and of the UI thread over those seconds as a share of one core, how often
// the UI thread woke up, and the timer and paint events it handled; with the
// window shown, and with it minimised.
//
// Runs under the offscreen platform unless QT_QPA_PLATFORM says otherwise
// (e.g. `xvfb-run -a env QT_QPA_PLATFORM=xcb ./bench_idle_dashboard`).
#include "app/orvex_bi_app.h"
#include "features/dashboard/data/dashboard_service.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "support/scripted_http_server.h"
#include "support/summary_payload_builder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

using namespace orvex;

namespace {

constexpr int kIdleSeconds = 10;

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
                       QStringLiteral("11.111.111/0001-11")},
                      {QStringLiteral("2"),
                       QStringLiteral("Bairro Alto"),
                       QStringLiteral("002"),
                       QStringLiteral("22.222.222/0001-22")},
                      {QStringLiteral("3"),
                       QStringLiteral("Rodoviaria"),
                       QStringLiteral("003"),
                       QStringLiteral("33.333.333/0001-33")}};
    return session;
}

bool overviewShown(const DashboardShell &shell)
{
    if (shell.contentState() != DashboardShell::ContentState::Loaded)
        return false;
    const QList<OverviewPage *> pages = shell.findChildren<OverviewPage *>();
    return std::any_of(
        pages.cbegin(), pages.cend(), [](const OverviewPage *page) { return page->isVisible(); });
}

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long voluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// Counts the timer and paint events of the UI thread, by receiver class, so
// that a report can name what still wakes the thread.
class EventCounter : public QObject
{
public:
    int timers = 0;
    int paints = 0;
    QHash<QByteArray, int> timersByClass;
    QHash<QByteArray, int> paintsByClass;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            ++timers;
            ++timersByClass[watched->metaObject()->className()];
        } else if (event->type() == QEvent::Paint) {
            ++paints;
            ++paintsByClass[watched->metaObject()->className()];
        }
        return false;
    }
};

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The CPU time the UI thread spends repainting windows (the update requests
// that paint the dirty widgets and flush them to the screen).
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool timing = false;
    qint64 repaintNs = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!timing || event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        const qint64 before = threadCpuNs();
        const bool handled = QApplication::notify(receiver, event);
        repaintNs += threadCpuNs() - before;
        return handled;
    }
};

void printTop(const char *what, const QHash<QByteArray, int> &counts)
{
    QList<QPair<int, QByteArray>> sorted;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.first > b.first;
    });
    for (qsizetype i = 0; i < std::min<qsizetype>(sorted.size(), 8); ++i)
        std::fprintf(
            stderr, "  %s %-40s %d\n", what, sorted[i].second.constData(), sorted[i].first);
}

void idleDashboard(benchmark::State &state)
{
    const QByteArray payload =
        QByteArray::fromStdString(test::SummaryPayloadBuilder().build(256 * 1024));
    test::ScriptedHttpServer server;
    server.listen();
    server.setHandler([&payload](const test::RecordedRequest &request) {
        if (request.path().endsWith(QLatin1String("/resumo")))
            return test::ScriptedResponse::json(200, payload);
        return test::ScriptedResponse::json(404, "{}");
    });

    for (auto _ : state) {
        DashboardShell shell(std::make_shared<DashboardService>(sessionFor(server.baseUrl())),
                             [] {});
        shell.resize(1280, 720);
        shell.show();
        shell.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!overviewShown(shell)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (waited.elapsed() > 60000) {
                state.SkipWithError("the overview did not appear");
                return;
            }
        }
        if (state.range(0) == 1)
            shell.showMinimized();
        // Let the first paints and the release of the loading page settle.
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();

        EventCounter counter;
        qApp->installEventFilter(&counter);
        auto *app = static_cast<TimingApplication *>(qApp);
        app->repaintNs = 0;
        app->timing = true;
        const double processBefore = cpuSeconds(RUSAGE_SELF);
        const double threadBefore = cpuSeconds(RUSAGE_THREAD);
        const long switchesBefore = voluntarySwitches();
        QEventLoop idle;
        QTimer::singleShot(kIdleSeconds * 1000, &idle, &QEventLoop::quit);
        idle.exec();
        const double processCpu = cpuSeconds(RUSAGE_SELF) - processBefore;
        const double threadCpu = cpuSeconds(RUSAGE_THREAD) - threadBefore;
        const long switches = voluntarySwitches() - switchesBefore;
        qApp->removeEventFilter(&counter);
        app->timing = false;

        state.SetIterationTime(kIdleSeconds);
        state.counters["process_cpu_pct"] = 100.0 * processCpu / kIdleSeconds;
        state.counters["ui_thread_cpu_pct"] = 100.0 * threadCpu / kIdleSeconds;
        state.counters["ui_wakeups_per_s"] = double(switches) / kIdleSeconds;
        state.counters["timer_events_per_s"] = double(counter.timers) / kIdleSeconds;
        state.counters["paint_events_per_s"] = double(counter.paints) / kIdleSeconds;
        state.counters["repaint_cpu_pct"] = 100.0 * double(app->repaintNs) / 1e9 / kIdleSeconds;
        printTop("timer", counter.timersByClass);
        printTop("paint", counter.paintsByClass);
    }
}

} // namespace

// Argument 0: the window shown and in front; 1: the window minimised.
BENCHMARK(idleDashboard)
    ->ArgName("minimised")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    installApplicationFrame(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
