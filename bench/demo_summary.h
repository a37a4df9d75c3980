#pragma once

#include "features/dashboard/domain/dashboard_data.h"
#include "standin_process.h"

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

} // namespace orvex::bench
