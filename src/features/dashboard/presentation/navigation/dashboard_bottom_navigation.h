#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace orvex {

namespace detail {

// One destination of the bottom bar: icon above its label. The current one
// shows a larger teal icon in a tinted rounded box.
class ORVEX_APP_EXPORT NavigationItem : public QAbstractButton
{
    Q_OBJECT
public:
    explicit NavigationItem(const DashboardPage &page, QWidget *parent = nullptr);

    DashboardPageId pageId() const { return m_page.id; }
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    void setCompact(bool compact);
    // A count shown in a small pill on the icon; 0 hides it.
    void setBadgeCount(int count);
    int badgeCount() const { return m_badgeCount; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    DashboardPage m_page;
    bool m_current = false;
    bool m_hovered = false;
    int m_badgeCount = 0;
};

} // namespace detail

// The bar at the foot of the dashboard with an item for every page of the
// page table, in its order. Labels turn compact when the bar itself is
// narrower than 600 px.
class ORVEX_APP_EXPORT DashboardBottomNavigation : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardBottomNavigation(DashboardPageId current = DashboardPageId::overview,
                                       QWidget *parent = nullptr);

    static constexpr int kCompactBelow = 600;

    DashboardPageId currentPage() const { return m_current; }
    void setCurrentPage(DashboardPageId page);
    bool isCompact() const { return m_compact; }
    // The page's item; none for an id without a row.
    detail::NavigationItem *item(DashboardPageId page) const;
    // A count on a page's icon (things waiting there); 0 hides it.
    void setBadgeCount(DashboardPageId page, int count);
    int badgeCount(DashboardPageId page) const;

signals:
    // A user chose a page (the current one included).
    void pageSelected(DashboardPageId page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setCompact(bool compact);

    QHBoxLayout *m_row;
    DashboardPageId m_current = DashboardPageId::overview;
    bool m_compact = false;
    QList<detail::NavigationItem *> m_items;
};

} // namespace orvex
