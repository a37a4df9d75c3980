#include "core/ui/scroll_column.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvex {

namespace {

// A slim bar over the page's background instead of the platform's gutter.
QString slimScrollBarStyle()
{
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 0; "
               "}"
               "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: "
               "40px; }"
               "QScrollBar::handle:vertical:hover { background: %2; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
               " { background: transparent; }")
        .arg(tinted(brand::slate, 0.35).name(QColor::HexArgb),
             tinted(brand::slate, 0.6).name(QColor::HexArgb));
}

} // namespace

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
    verticalScrollBar()->setStyleSheet(slimScrollBarStyle());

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
    setWidget(canvas);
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

} // namespace orvex
