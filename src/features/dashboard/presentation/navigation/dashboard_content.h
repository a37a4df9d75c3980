#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/scroll_column.h"
#include "features/dashboard/presentation/dashboard_page_context.h"

#include <QDate>
#include <QHash>

#include <memory>

namespace orvex {

class StatusBanner;

// Last scroll offsets by scroll key, kept by the shell across rebuilds.
using DashboardScrollOffsets = QHash<QString, int>;

// The frame every dashboard page is shown in: the shared scroll column
// (20/8/20/24 padding, content centred and at most 1280 wide), the "no data"
// banner above the overview, then the page built for the index.
//
// The scroll position is remembered under scrollKey(): a rebuild for new
// stores keeps it, a new page or period starts at the top.
class ORVEX_APP_EXPORT DashboardContent : public ScrollColumn
{
    Q_OBJECT
public:
    DashboardContent(const DashboardPageContext &context,
                     int pageIndex,
                     std::shared_ptr<DashboardScrollOffsets> scrollOffsets = {},
                     QWidget *parent = nullptr);

    // "dashboard-scroll-" + page + "-" + start + "-" + end, dates in ISO form.
    static QString scrollKey(int pageIndex, QDate startDate, QDate endDate);
    QString scrollKey() const { return m_scrollKey; }

    int pageIndex() const { return m_pageIndex; }
    QWidget *page() const { return m_page; }
    StatusBanner *noDataBanner() const { return m_banner; } // none unless page 0 without data

private:
    void restoreScroll();

    int m_pageIndex;
    QString m_scrollKey;
    std::shared_ptr<DashboardScrollOffsets> m_scrollOffsets;
    int m_pendingOffset = -1;
    QWidget *m_page = nullptr;
    StatusBanner *m_banner = nullptr;
};

} // namespace orvex
