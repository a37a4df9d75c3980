/*
 * Keeps a single column centred in a scroll area by adjusting the side margins of a row around it.
 * The constructor nests the column in a canvas and installs that through setScrollContent; changes
 * of width limit, padding or viewport size all end in placeColumn.
 */
#include "core/ui/scroll_column.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvex {

ScrollColumn::ScrollColumn(QWidget *parent)
    : QScrollArea(parent)
    , m_column(new QWidget)
    , m_columnLayout(new QVBoxLayout(m_column))
{
    setObjectName(QStringLiteral("scrollColumnArea"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // The slim scroll bar over the page's background comes from the theme.

    auto *canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("scrollColumnCanvas"));
    canvas->setAutoFillBackground(false);
    m_centring = new QHBoxLayout(canvas);
    m_centring->setSpacing(0);
    m_column->setObjectName(QStringLiteral("scrollColumn"));
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(16);
    m_centring->addWidget(m_column);
    placeColumn();
    setScrollContent(this, canvas);
}

void ScrollColumn::setMaxContentWidth(int width)
{
    m_maxContentWidth = width;
    placeColumn();
}

void ScrollColumn::setPadding(const QMargins &padding)
{
    m_padding = padding;
    placeColumn();
}

void ScrollColumn::placeColumn()
{
    // Half the width beyond the limit goes to each side. At limit 1280 a viewport of 1600 gives
    // margins of 160; one of 1300 gives 10, so a padding of 20 wins; a narrower one gives a
    // negative value and the padding holds.
    const int spare = (viewport()->width() - m_maxContentWidth) / 2;
    m_centring->setContentsMargins(std::max(m_padding.left(), spare),
                                   m_padding.top(),
                                   std::max(m_padding.right(), spare),
                                   m_padding.bottom());
}

bool ScrollColumn::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        placeColumn();
    return QScrollArea::viewportEvent(event);
}

void setScrollContent(QScrollArea *area, QWidget *content)
{
    Q_ASSERT(area->widgetResizable());
    content->resize(area->viewport()->size());
    area->setWidget(content);
}

} // namespace orvex
