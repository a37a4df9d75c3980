#pragma once

#include "orvex/orvex_app_export.h"

#include "core/export/export_table.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QList>

class QWidget;

namespace orvex {

// The tables a dashboard page shows, as a spreadsheet receives them: the same
// rows the page lists, built from the same slice of the summary by the same
// rules, headed with the page's own words, each figure with the decimals the
// page gives it; a figure the answer does not give is an empty cell. A sheet
// may hold more rows than the page lists (the page stops at a count). Empty
// when the page has no table to hand out. `page` is the page's widget as
// shown: the benchmark page adds what it loads itself (its catalog) and the
// choices it keeps (the "Negativos" filter), the prices page its search and
// filters. The page table says which tables each page hands out
// (DashboardPage::exportTables); tables without rows are left out.
ORVEX_APP_EXPORT QList<ExportTable> dashboardPageExportTables(DashboardPageId pageId,
                                                              const DashboardPageContext &context,
                                                              const QWidget *page = nullptr);

// The tables of each page, for its row in the page table; empty ones included.
ORVEX_APP_EXPORT QList<ExportTable> overviewExportTables(const DashboardPageContext &context,
                                                         const QWidget *page);
ORVEX_APP_EXPORT QList<ExportTable> resumoExportTables(const DashboardPageContext &context,
                                                       const QWidget *page);
ORVEX_APP_EXPORT QList<ExportTable> indicadoresExportTables(const DashboardPageContext &context,
                                                            const QWidget *page);
ORVEX_APP_EXPORT QList<ExportTable> vendasExportTables(const DashboardPageContext &context,
                                                       const QWidget *page);
ORVEX_APP_EXPORT QList<ExportTable> financeiroExportTables(const DashboardPageContext &context,
                                                           const QWidget *page);
ORVEX_APP_EXPORT QList<ExportTable> operacionalExportTables(const DashboardPageContext &context,
                                                            const QWidget *page);
ORVEX_APP_EXPORT QList<ExportTable> benchmarkExportTables(const DashboardPageContext &context,
                                                          const QWidget *page);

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
