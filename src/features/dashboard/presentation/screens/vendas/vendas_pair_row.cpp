/*
 * Lays its widgets out in one box layout and turns the layout's direction as its own width crosses
 * the breakpoint.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_pair_row.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace orvex::detail {

PairRow::PairRow(int breakpoint, int spacing, QWidget *parent)
    : QWidget(parent)
    , m_breakpoint(breakpoint)
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void PairRow::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget, 1);
}

bool PairRow::isSideBySide() const
{
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

void PairRow::resizeEvent(QResizeEvent *event)
{
    // The breakpoint itself counts as wide: with 520, a width of 520 is side by side and 519
    // stacked.
    const auto direction =
        event->size().width() >= m_breakpoint ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction)
        m_layout->setDirection(direction);
    QWidget::resizeEvent(event);
}

} // namespace orvex::detail
