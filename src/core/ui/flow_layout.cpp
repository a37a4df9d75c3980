/*
 * Places items left to right at their hinted sizes and starts a new row when the next one would
 * not fit. Measuring and placing both run through arrange(), so the height reported for a width
 * follows the same row breaks as the real layout. The layout owns its items until takeAt() hands
 * them over.
 */
#include "core/ui/flow_layout.h"

#include <QWidget>

namespace orvex {

FlowLayout::FlowLayout(QWidget *parent, int spacing, Qt::Alignment rowAlignment)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_rowAlignment(rowAlignment)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt() gives null once the list is empty, which ends the loop.
    while (QLayoutItem *item = FlowLayout::takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, false);
}

int FlowLayout::arrange(const QRect &rect, bool measureOnly) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int rowSpacing = m_rowSpacing >= 0 ? m_rowSpacing : m_spacing;
    int y = area.y();
    int rowStart = 0;
    while (rowStart < m_items.size()) {
        // Collect one row.
        int rowWidth = 0;
        int rowHeight = 0;
        int rowEnd = rowStart;
        for (; rowEnd < m_items.size(); ++rowEnd) {
            const QLayoutItem *item = m_items[rowEnd];
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            const int next = rowWidth == 0 ? hint.width() : rowWidth + m_spacing + hint.width();
            // A row accepts its first item even when that is wider than the area, so every pass
            // moves on. With width 100, spacing 8 and three items of 40, the row grows to 40, then
            // 88; 136 is too wide and the third item wraps.
            if (rowWidth > 0 && next > area.width())
                break;
            rowWidth = next;
            rowHeight = qMax(rowHeight, hint.height());
        }
        if (!measureOnly) {
            int x = area.x();
            if (m_rowAlignment & Qt::AlignRight)
                x = area.right() + 1 - rowWidth;
            else if (m_rowAlignment & Qt::AlignHCenter)
                x = area.x() + (area.width() - rowWidth) / 2;
            for (int i = rowStart; i < rowEnd; ++i) {
                QLayoutItem *item = m_items[i];
                if (item->isEmpty())
                    continue;
                const QSize hint = item->sizeHint();
                const int width = qMin(hint.width(), area.width());
                // Items lower than the row are centred in its height.
                item->setGeometry(QRect(QPoint(x, y + (rowHeight - hint.height()) / 2),
                                        QSize(width, hint.height())));
                x += width + m_spacing;
            }
        }
        y += rowHeight + rowSpacing;
        rowStart = rowEnd;
    }
    const QMargins margins = contentsMargins();
    // Takes back the spacing added after the last row: two rows of height 20 with spacing 8 move y
    // by 56 and give 48, plus the margins.
    return (y == area.y() ? 0 : y - rowSpacing - area.y()) + margins.top() + margins.bottom();
}

} // namespace orvex
