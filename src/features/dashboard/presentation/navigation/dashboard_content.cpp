#include "features/dashboard/presentation/navigation/dashboard_content.h"

#include "core/ui/status_banner.h"
#include "core/ui/view_state.h"
#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace orvex {

namespace {

bool showsNoDataBanner(DashboardPageId pageId, const DashboardPageContext &context)
{
    return dashboardPage(pageId).noDataBanner && !context.data->hasData;
}

} // namespace

DashboardContent::DashboardContent(const DashboardPageContext &context,
                                   DashboardPageId pageId,
                                   std::shared_ptr<DashboardScrollOffsets> scrollOffsets,
                                   QWidget *parent)
    : ScrollColumn(parent)
    , m_pageId(pageId)
    , m_scrollKey(scrollKey(pageId, context.startDate, context.endDate))
    , m_scrollOffsets(std::move(scrollOffsets))
{
    setObjectName(QStringLiteral("dashboardContent"));
    column()->setObjectName(QStringLiteral("dashboardContentColumn"));
    QVBoxLayout *stack = columnLayout();
    if (showsNoDataBanner(pageId, context)) {
        m_banner = new StatusBanner(QStringLiteral("Sem dados no periodo selecionado."),
                                    StatusTone::info,
                                    nullptr,
                                    column());
        m_banner->setObjectName(QStringLiteral("noDataBanner"));
        stack->addWidget(m_banner);
    }
    m_page = buildDashboardPage(pageId, context, column());
    stack->addWidget(m_page);
    stack->addStretch(1);

    if (m_scrollOffsets) {
        m_pendingOffset = m_scrollOffsets->value(m_scrollKey, -1);
        connect(
            verticalScrollBar(), &QScrollBar::rangeChanged, this, &DashboardContent::restoreScroll);
        // A user who scrolls before the page is tall enough keeps where he went.
        connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
            m_pendingOffset = -1;
        });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (m_pendingOffset < 0)
                m_scrollOffsets->insert(m_scrollKey, value);
        });
    }
}

bool DashboardContent::refresh(const DashboardPageContext &context)
{
    if ((m_banner != nullptr) != showsNoDataBanner(m_pageId, context))
        return false;
    Q_ASSERT(m_page);
    if (auto *page = dynamic_cast<DashboardRefreshablePage *>(m_page))
        return page->refreshData(context);

    const ViewState state = captureViewState(m_page);
    const int offset = verticalScrollBar()->value();
    QWidget *next = buildDashboardPage(m_pageId, context, column());
    restoreViewState(next, state); // tiles open before the first layout
    delete columnLayout()->replaceWidget(m_page, next);
    m_page->hide();
    m_page->deleteLater();
    m_page = next;
    next->show();
    restoreViewState(next, state); // the focus, now that it can be shown
    // The new page may lay out taller in steps; the offset follows it there.
    m_pendingOffset = offset;
    restoreScroll();
    return true;
}

QString DashboardContent::scrollKey(DashboardPageId pageId, QDate startDate, QDate endDate)
{
    return QStringLiteral("dashboard-scroll-%1-%2-%3")
        .arg(int(pageId))
        .arg(startDate.toString(Qt::ISODate), endDate.toString(Qt::ISODate));
}

// The page grows while it is laid out: move towards the saved offset on every
// new range and stop once it is reached.
void DashboardContent::restoreScroll()
{
    if (m_pendingOffset < 0)
        return;
    QScrollBar *bar = verticalScrollBar();
    const int offset = m_pendingOffset;
    // Cleared before setValue(), so the final position is stored again. With 900 saved, a maximum
    // of 500 moves to 500 and keeps waiting; a maximum of 1200 then moves to 900 and ends the
    // restore.
    if (bar->maximum() >= offset)
        m_pendingOffset = -1;
    bar->setValue(std::min(offset, bar->maximum()));
}

} // namespace orvex
