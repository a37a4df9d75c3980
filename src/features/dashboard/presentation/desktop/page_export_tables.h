#pragma once

#include "orvex/orvex_app_export.h"

#include "core/export/export_table.h"
#include "features/dashboard/presentation/dashboard_page_context.h"

#include <QList>

class QWidget;

namespace orvex {

// The tables a dashboard page shows, as a spreadsheet receives them: the same
// rows the page lists, built from the same slice of the summary. Empty when
// the page has no table to hand out. `page` is the page's widget as shown:
// the benchmark page adds what it loads itself (its catalog) and the choices
// it keeps (the "Negativos" filter).
ORVEX_APP_EXPORT QList<ExportTable> dashboardPageExportTables(int pageIndex,
                                                              const DashboardPageContext &context,
                                                              const QWidget *page = nullptr);

// The "Curva ABC" tab as tables: the classes, one row each as their summary
// strips show them, then the products of each class that has any, in curve
// order. `negativesOnly` keeps the products the tab's "Negativos" filter keeps.
ORVEX_APP_EXPORT QList<ExportTable> abcCurveExportTables(const DashboardData &data,
                                                         const AbcCurveSettings &settings,
                                                         bool negativesOnly);

// The "Operacional" tab as one table: each store's figures and rating.
ORVEX_APP_EXPORT ExportTable operationalBenchmarkExportTable(
    const OperationalBenchmarkCatalog &catalog, const DashboardPageContext &context);

} // namespace orvex
