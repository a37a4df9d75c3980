/*
 * Looks up the page's entry by id and has its build function create the widget.
 */
#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"

namespace orvex {

QWidget *
buildDashboardPage(DashboardPageId id, const DashboardPageContext &context, QWidget *parent)
{
    return dashboardPage(id).build(context, parent);
}

} // namespace orvex
