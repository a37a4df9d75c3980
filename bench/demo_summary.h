#pragma once

#include "core/theme/app_theme.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "standin_process.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <memory>

namespace orvex::bench {

// The last 30 days' summary of every store of the demo chain's main network,
// as a fresh stand-in answers it to the demo manager; none when it cannot.
inline std::shared_ptr<const DashboardData> demoThirtyDaySummary()
{
    StandinProcess standin;
    if (!standin.start(
            {QStringLiteral("--dataset"), QStringLiteral("demo"), QStringLiteral("--quiet")}))
        return nullptr;
    const std::string token = standin.login("gerente@bompreco.example");
    const StandinProcess::Reply reply = standin.biGet("resumo",
                                                      token,
                                                      {{"tenantId", "tn-bompreco-7f3a9c"},
                                                       {"companyGroupId", "101"},
                                                       {"startDate", daysAgo(29)},
                                                       {"endDate", daysAgo(0)}});
    standin.stop();
    if (reply.status != 200 || !reply.json.is_object())
        return nullptr;
    return std::make_shared<const DashboardData>(DashboardData::fromJson(reply.json.as_object()));
}

// The summary runOnDemoSummary() read, for the benchmarks it runs.
inline std::shared_ptr<const DashboardData> &demoSummary()
{
    static std::shared_ptr<const DashboardData> data;
    return data;
}

// What a page receives for that summary: its 30 days ending today.
inline DashboardPageContext demoPageContext()
{
    DashboardPageContext context;
    context.data = demoSummary();
    context.endDate = QDate::currentDate();
    context.startDate = context.endDate.addDays(-29);
    context.today = context.endDate;
    return context;
}

// main() of a benchmark program on the demo summary: a themed off-screen
// application, the summary read once, then every registered benchmark.
inline int runOnDemoSummary(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::installFonts();
    AppTheme::light().applyTo(app);
    demoSummary() = demoThirtyDaySummary();
    if (!demoSummary()) {
        std::fprintf(stderr, "could not read the demo summary from orvex_standin\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace orvex::bench
