#include "features/dashboard/presentation/navigation/dashboard_content.h"

#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvex {

DashboardContent::DashboardContent(const DashboardPageContext &context,
                                   int pageIndex,
                                   std::shared_ptr<DashboardScrollOffsets> scrollOffsets,
                                   QWidget *parent)
    : QScrollArea(parent)
    , m_pageIndex(pageIndex)
    , m_scrollKey(scrollKey(pageIndex, context.startDate, context.endDate))
    , m_scrollOffsets(std::move(scrollOffsets))
{
    setObjectName(QStringLiteral("dashboardContent"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // A slim bar over the page's gradient instead of the platform's gutter.
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 0; }"
        "QScrollBar::handle:vertical { background: rgba(100, 116, 139, 0.35); border-radius: 4px;"
        " min-height: 40px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(100, 116, 139, 0.6); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; "
        "}"));

    auto *canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("dashboardContentCanvas"));
    canvas->setAutoFillBackground(false);
    m_centring = new QHBoxLayout(canvas);
    m_centring->setSpacing(0);
    placeColumn();

    auto *column = new QWidget(canvas);
    column->setObjectName(QStringLiteral("dashboardContentColumn"));
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    if (pageIndex == 0 && !context.data->hasData) {
        m_banner = new StatusBanner(
            QStringLiteral("Sem dados no periodo selecionado."), StatusTone::info, nullptr, column);
        m_banner->setObjectName(QStringLiteral("noDataBanner"));
        stack->addWidget(m_banner);
    }
    m_page = buildDashboardPage(pageIndex, context, column);
    stack->addWidget(m_page);
    stack->addStretch(1);
    m_centring->addWidget(column);
    setWidget(canvas);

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

QString DashboardContent::scrollKey(int pageIndex, QDate startDate, QDate endDate)
{
    return QStringLiteral("dashboard-scroll-%1-%2-%3")
        .arg(pageIndex)
        .arg(startDate.toString(Qt::ISODate), endDate.toString(Qt::ISODate));
}

// Side padding grows beyond 20 px so that the column stays centred and at
// most kMaxContentWidth wide.
void DashboardContent::placeColumn()
{
    const int side = std::max(kSidePadding, (viewport()->width() - kMaxContentWidth) / 2);
    m_centring->setContentsMargins(side, kTopPadding, side, kBottomPadding);
}

void DashboardContent::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeColumn();
}

// The page grows while it is laid out: move towards the saved offset on every
// new range and stop once it is reached.
void DashboardContent::restoreScroll()
{
    if (m_pendingOffset < 0)
        return;
    QScrollBar *bar = verticalScrollBar();
    const int offset = m_pendingOffset;
    if (bar->maximum() >= offset)
        m_pendingOffset = -1;
    bar->setValue(std::min(offset, bar->maximum()));
}

} // namespace orvex
