#pragma once

#include "orvex/orvex_app_export.h"

#include "core/export/export_table.h"
#include "features/dashboard/domain/dashboard_page_id.h"

#include <QKeySequence>
#include <QList>
#include <QString>

class QWidget;

namespace orvex {

struct DashboardPageContext;

// One row of the page table: all the dashboard knows about a page.
struct ORVEX_APP_EXPORT DashboardPage
{
    DashboardPageId id = DashboardPageId::overview;
    QString title;         // header title and wide navigation label
    QString compactLabel;  // navigation label below 600 px
    QString iconName;      // Material icon
    QKeySequence shortcut; // opens the page from anywhere in the window
    // The page shown for `context`. Every page is built anew after each
    // summary load (or takes the new summary in place: DashboardRefreshablePage).
    QWidget *(*build)(const DashboardPageContext &context, QWidget *parent) = nullptr;
    // The tables a spreadsheet export of the page receives, empty ones
    // included; none when the page has no table. `page` is the page's widget
    // as shown, for what it loaded and chose itself.
    QList<ExportTable> (*exportTables)(const DashboardPageContext &context,
                                       const QWidget *page) = nullptr;
    // The "no data" banner stands above the page when the summary is empty.
    bool noDataBanner = false;
    // Among the pages the office screen shows until the user chooses.
    bool officeTvDefault = false;
};

// Every page, in navigation order.
ORVEX_APP_EXPORT const QList<DashboardPage> &dashboardPages();

// The row of `id`; an id without a row (a value read from elsewhere) gives
// an empty row that builds an empty widget.
ORVEX_APP_EXPORT const DashboardPage &dashboardPage(DashboardPageId id);

// Whether `value` is the id of a page of the table.
ORVEX_APP_EXPORT bool isDashboardPageId(int value);

} // namespace orvex
