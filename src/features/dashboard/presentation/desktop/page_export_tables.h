#pragma once

#include "core/export/export_table.h"
#include "features/dashboard/presentation/dashboard_page_context.h"

#include <QList>

namespace orvex {

// The tables a dashboard page shows, as a spreadsheet receives them: the same
// rows the page lists, built from the same slice of the summary. Empty when
// the page has no table to hand out.
QList<ExportTable> dashboardPageExportTables(int pageIndex, const DashboardPageContext &context);

} // namespace orvex
