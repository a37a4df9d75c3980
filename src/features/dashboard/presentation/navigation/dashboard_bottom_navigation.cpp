/*
 * Paints the dashboard's bottom bar and keeps one item per page, laid out in equal shares. A click
 * first moves the current mark and then emits pageSelected(), while a call to setCurrentPage()
 * moves the mark silently. The bar owns the current page and the compact state and pushes both
 * down to the items, which keep copies for painting. Compact labels follow from the bar's own
 * width on each resize.
 */
#include "features/dashboard/presentation/navigation/dashboard_bottom_navigation.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvex {

namespace {
// Part of the widget's fixed height, which is 10 + 70 = 80 px; the row's top margin keeps the
// items out of it.
constexpr int kShadowRoom = 10; // above the bar, where its shadow falls
constexpr int kBarHeight = 70;
constexpr int kMaxItemsWidth = 960;
constexpr QSize kIndicator(56, 32);
constexpr int kBadgeHeight = 16;

// The count in an amber pill over the icon's top right corner.
void paintBadge(QPainter &painter, const QRectF &glyph, int count)
{
    // 99 is shown as it is, 100 and more as "99+".
    const QString text = count > 99 ? QStringLiteral("99+") : QString::number(count);
    const QFont font = AppTheme::font(10, QFont::Bold);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
    // Never narrower than high, so a single digit sits in a circle: text of 5 px gives 16, text of
    // 20 px gives 28. The pill overlaps the icon by 6 px and grows to the right.
    const qreal width = std::max<qreal>(kBadgeHeight, textWidth + 8);
    const QRectF pill(glyph.right() - 6, glyph.top() - 6, width, kBadgeHeight);
    QPainterPath path;
    path.addRoundedRect(pill, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
    painter.fillPath(path, QColor::fromRgba(brand::amber));
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(pill, Qt::AlignCenter, text);
}
} // namespace

detail::NavigationItem::NavigationItem(const DashboardPage &page, QWidget *parent)
    : QAbstractButton(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("navItem%1").arg(int(page.id)));
    setText(page.title);
    setAccessibleName(page.title);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab only, so a mouse click doesn't take the focus away from the page.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void detail::NavigationItem::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    update();
}

// Changes the text that paintEvent() draws; the accessible name keeps the full title.
void detail::NavigationItem::setCompact(bool compact)
{
    setText(compact ? m_page.compactLabel : m_page.title);
    // The whole name when the label is shortened, and the page's shortcut.
    setToolTip(QStringLiteral("%1 (%2)").arg(m_page.title,
                                             m_page.shortcut.toString(QKeySequence::PortableText)));
}

void detail::NavigationItem::setBadgeCount(int count)
{
    // Negative counts become 0, which hides the pill.
    count = std::max(0, count);
    if (m_badgeCount == count)
        return;
    m_badgeCount = count;
    const QString &title = m_page.title;
    // Holds the exact count, even where the pill says "99+".
    setAccessibleName(count > 0 ? QStringLiteral("%1 (%2 pendentes)").arg(title).arg(count)
                                : title);
    update();
}

QSize detail::NavigationItem::sizeHint() const
{
    return {80, kBarHeight};
}

QSize detail::NavigationItem::minimumSizeHint() const
{
    // Half the preferred width, so the items can shrink in a narrow bar; paintEvent() then elides
    // the label.
    return {40, kBarHeight};
}

void detail::NavigationItem::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void detail::NavigationItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void detail::NavigationItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor teal = QColor::fromRgba(brand::teal);
    const QColor grey = palette().color(QPalette::Mid);

    // The box spans 9 to 41 px from the top and the label 45 to 63, which fits the 70 px height.
    const QRectF indicator(
        width() / 2.0 - kIndicator.width() / 2.0, 9, kIndicator.width(), kIndicator.height());
    // Hover and focus share the faint tint; the current item keeps the stronger one whether or not
    // it is hovered.
    if (m_current || m_hovered || hasFocus()) {
        QPainterPath pill;
        pill.addRoundedRect(indicator, 12, 12);
        painter.fillPath(pill, tinted(brand::teal, m_current ? 0.15 : 0.07));
    }
    const int iconSize = m_current ? 24 : 22;
    // Centred in the box, so the icon grows from 22 to 24 px without shifting.
    const QRectF glyph(indicator.center().x() - iconSize / 2.0,
                       indicator.center().y() - iconSize / 2.0,
                       iconSize,
                       iconSize);
    paintIcon(painter, glyph, m_page.iconName, m_current ? teal : grey);
    if (m_badgeCount > 0)
        paintBadge(painter, glyph, m_badgeCount);

    // The current label is bold and therefore wider, so it is elided with the same font it is
    // drawn in.
    QFont font = AppTheme::font(typeSize::small, m_current ? QFont::Bold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(m_current ? teal : grey);
    const QRectF labelBox(2, indicator.bottom() + 4, width() - 4, 18);
    const QString shown =
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(labelBox.width()));
    painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
}

DashboardBottomNavigation::DashboardBottomNavigation(DashboardPageId current, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardBottomNavigation"));
    // The shadow and the bar's surface are painted partly transparent, so what lies behind must
    // show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kShadowRoom + kBarHeight);
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(0);
    m_row->setContentsMargins(8, kShadowRoom, 8, 0);
    auto *row = m_row;
    for (const DashboardPage &page : dashboardPages()) {
        auto *item = new detail::NavigationItem(page, this);
        // The mark moves before the signal goes out, so a receiver already finds the new page as
        // current. Clicking the current page emits as well.
        connect(item, &QAbstractButton::clicked, this, [this, id = page.id] {
            setCurrentPage(id);
            emit pageSelected(id);
        });
        row->addWidget(item, 1);
        m_items.append(item);
    }
    // m_compact is false already, but the call also gives each item its tooltip.
    setCompact(false);
    setCurrentPage(current);
}

// Compares every item, so the old mark is cleared in the same pass. A page without an item leaves
// none marked.
void DashboardBottomNavigation::setCurrentPage(DashboardPageId page)
{
    m_current = page;
    for (detail::NavigationItem *item : std::as_const(m_items))
        item->setCurrent(item->pageId() == page);
}

// Null when no item has this page; the badge methods then ignore the count or report 0.
detail::NavigationItem *DashboardBottomNavigation::item(DashboardPageId page) const
{
    for (detail::NavigationItem *item : m_items) {
        if (item->pageId() == page)
            return item;
    }
    return nullptr;
}

void DashboardBottomNavigation::setBadgeCount(DashboardPageId page, int count)
{
    if (detail::NavigationItem *target = item(page))
        target->setBadgeCount(count);
}

int DashboardBottomNavigation::badgeCount(DashboardPageId page) const
{
    const detail::NavigationItem *target = item(page);
    return target ? target->badgeCount() : 0;
}

void DashboardBottomNavigation::setCompact(bool compact)
{
    m_compact = compact;
    for (detail::NavigationItem *item : std::as_const(m_items))
        item->setCompact(compact);
}

void DashboardBottomNavigation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a wide window the items keep together in the middle.
    const int side = std::max(8, (width() - kMaxItemsWidth) / 2);
    // 1200 px of width gives (1200 - 960) / 2 = 120 px on each side; at 800 px the result is
    // negative and the 8 px minimum applies.
    m_row->setContentsMargins(side, kShadowRoom, side, 0);
    // 599 px is compact, 600 is not. Labels are reset only when the width crosses that limit, not
    // on every resize step.
    const bool compact = width() < kCompactBelow;
    if (compact != m_compact)
        setCompact(compact);
}

void DashboardBottomNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF bar(0, kShadowRoom, width(), kBarHeight);

    // A soft shadow cast upward: a short gradient above the bar.
    QLinearGradient shadow(0, 0, 0, kShadowRoom);
    // Fades from fully transparent at the top to an alpha of 22 out of 255 where the bar begins.
    shadow.setColorAt(0, QColor(15, 23, 42, 0));
    shadow.setColorAt(1, QColor(15, 23, 42, 22));
    painter.fillRect(QRectF(0, 0, width(), kShadowRoom), shadow);

    QColor surface = palette().color(QPalette::Base);
    surface.setAlphaF(0.88f);
    painter.fillRect(bar, surface);
    QColor border = palette().color(QPalette::Mid);
    border.setAlphaF(0.18f);
    painter.setPen(QPen(border, 1));
    // The half pixel puts the 1 px line in the middle of the bar's first pixel row.
    painter.drawLine(QPointF(0, bar.top() + 0.5), QPointF(width(), bar.top() + 0.5));
}

} // namespace orvex
