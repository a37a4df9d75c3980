#pragma once

#include "features/dashboard/presentation/dashboard_page_context.h"

#include <memory>

namespace orvex::test {

// A page context without a shell: the data and period only, as seen on the
// period's last day, no stores and callbacks that are not set. Tests fill in
// what their page needs.
inline DashboardPageContext pageContext(DashboardData data, QDate start, QDate end)
{
    DashboardPageContext context;
    context.data = std::make_shared<const DashboardData>(std::move(data));
    context.startDate = start;
    context.endDate = end;
    context.today = end;
    return context;
}

} // namespace orvex::test
