#pragma once

#include "features/dashboard/presentation/dashboard_page_context.h"

class QWidget;

namespace orvex {

// Builds the page for a navigation index from its context (index 0 to 6, in
// the bottom bar's order). Every page is built anew after each summary load.
// A page not built yet shows its "Em construção" card; an index out of range
// gives an empty widget.
QWidget *buildDashboardPage(int pageIndex, const DashboardPageContext &context, QWidget *parent);

// A page that takes a newer summary of the same period and stores in place,
// keeping all the user has opened, typed and scrolled to. A page that loads
// more data of its own when built (the item search, the benchmark catalog)
// is one, so that a quiet refresh shows no progress of it either.
class DashboardRefreshablePage
{
public:
    virtual ~DashboardRefreshablePage() = default;
    // False when the page cannot show `context` in place; it must then be built anew.
    virtual bool refreshData(const DashboardPageContext &context) = 0;
};

} // namespace orvex
