#pragma once

#include "orvex/orvex_app_export.h"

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
    NavigationItem(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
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
    int m_index;
    bool m_current = false;
    bool m_hovered = false;
    int m_badgeCount = 0;
};

} // namespace detail

// The bar at the foot of the dashboard with its seven pages. Labels turn
// compact when the bar itself is narrower than 600 px.
class ORVEX_APP_EXPORT DashboardBottomNavigation : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardBottomNavigation(int currentIndex = 0, QWidget *parent = nullptr);

    static constexpr int kCompactBelow = 600;

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    bool isCompact() const { return m_compact; }
    detail::NavigationItem *item(int index) const { return m_items.value(index); }
    // A count on a page's icon (things waiting there); 0 hides it.
    void setBadgeCount(int index, int count);
    int badgeCount(int index) const;

signals:
    // A user chose a page (the current one included).
    void pageSelected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setCompact(bool compact);

    QHBoxLayout *m_row;
    int m_current = 0;
    bool m_compact = false;
    QList<detail::NavigationItem *> m_items;
};

} // namespace orvex
