#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/dashboard_page_context.h"

class QWidget;

namespace orvex {

// Builds the page for a navigation index from its context (index 0 to 6, in
// the bottom bar's order). Every page is built anew after each summary load.
// A page not built yet shows its "Em construção" card; an index out of range
// gives an empty widget.
ORVEX_APP_EXPORT QWidget *
buildDashboardPage(int pageIndex, const DashboardPageContext &context, QWidget *parent);

} // namespace orvex
