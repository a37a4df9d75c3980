#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/scroll_column.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QDate>
#include <QHash>

#include <memory>

namespace orvex {

class StatusBanner;

// Last scroll offsets by scroll key, kept by the shell across rebuilds.
using DashboardScrollOffsets = QHash<QString, int>;

// The frame every dashboard page is shown in: the shared scroll column
// (20/8/20/24 padding, content centred and at most 1280 wide), the "no data"
// banner where the page's row asks for it, then the page itself.
//
// The scroll position is remembered under scrollKey(): a rebuild for new
// stores keeps it, a new page or period starts at the top.
class ORVEX_APP_EXPORT DashboardContent : public ScrollColumn
{
    Q_OBJECT
public:
    DashboardContent(const DashboardPageContext &context,
                     DashboardPageId pageId,
                     std::shared_ptr<DashboardScrollOffsets> scrollOffsets = {},
                     QWidget *parent = nullptr);

    // "dashboard-scroll-" + page + "-" + start + "-" + end, the page by its
    // id's value and the dates in ISO form.
    static QString scrollKey(DashboardPageId pageId, QDate startDate, QDate endDate);
    QString scrollKey() const { return m_scrollKey; }

    DashboardPageId pageId() const { return m_pageId; }
    QWidget *page() const { return m_page; }

    // Shows newer data of the same period and stores without progress and
    // without moving anything the user arranged: the page takes it in place
    // (DashboardRefreshablePage), or is built anew inside this frame, which
    // keeps its scroll position, with the tiles opened, the selectors' choices
    // and the focus of the page it replaces (view_state.h). False when the
    // frame itself must be built anew (the overview's "no data" banner comes
    // or goes).
    bool refresh(const DashboardPageContext &context);
    // None unless the page shows the banner and the summary has no data.
    StatusBanner *noDataBanner() const { return m_banner; }

private:
    void restoreScroll();

    DashboardPageId m_pageId;
    QString m_scrollKey;
    std::shared_ptr<DashboardScrollOffsets> m_scrollOffsets;
    int m_pendingOffset = -1;
    QWidget *m_page = nullptr;
    StatusBanner *m_banner = nullptr;
};

} // namespace orvex
