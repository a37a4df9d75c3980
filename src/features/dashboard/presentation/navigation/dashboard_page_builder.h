#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

class QWidget;

namespace orvex {

// Builds a page from its context, as its row in the page table says. Every
// page is built anew after each summary load.
ORVEX_APP_EXPORT QWidget *
buildDashboardPage(DashboardPageId id, const DashboardPageContext &context, QWidget *parent);

// A page that takes a newer summary of the same period and stores in place,
// keeping all the user has opened, typed and scrolled to. A page that loads
// more data of its own when built (the item search, the benchmark catalog)
// is one, so that a quiet refresh shows no progress of it either.
class ORVEX_APP_EXPORT DashboardRefreshablePage
{
public:
    virtual ~DashboardRefreshablePage() = default;
    // False when the page cannot show `context` in place; it must then be built anew.
    virtual bool refreshData(const DashboardPageContext &context) = 0;
};

} // namespace orvex
