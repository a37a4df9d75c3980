/*
 * Shows the hourly sales of each store as a titled pager with one card per entry of the list. The
 * carousel keeps its own copy of the list, and the page factory it gives the pager reads that copy
 * by index when a page is asked for. A card ranks its store's slots, puts the first and last of
 * the ranking at the top and gives the remaining height to a scrolling list. The pager's index
 * signal is copied into m_current.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_store_carousel.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/material_icon.h"
#include "core/ui/pager.h"
#include "core/ui/scroll_column.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_list.h"
#include "features/dashboard/presentation/store_drill_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvex {

namespace detail {

StoreHourlyCard::StoreHourlyCard(const StoreHourlySales &store, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vendasStoreHourlyCard"));
    attachStoreDrillDown(this, store.storeName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto *icon = new QLabel(this);
    icon->setPixmap(iconPixmap(
        QStringLiteral("store"), 22, QColor::fromRgba(brand::teal), devicePixelRatioF()));
    auto *name = new QLabel(store.storeName, this);
    name->setObjectName(QStringLiteral("vendasStoreHourlyName"));
    // Without this QLabel guesses the format, and a name that looks like markup would be rendered
    // as rich text.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setStyleSheet(textStyle(typeSize::cardTitle, 700));
    // Two lines at most: the label is as high as two lines of its text.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(icon, 0, Qt::AlignTop);
    heading->addWidget(name, 1);
    layout->addLayout(heading);

    // first() and last() below need at least one slot, so a store without any gets the message
    // instead. The stretch keeps it at the top of the card.
    if (store.hourlySlots.isEmpty()) {
        layout->addWidget(new VendasEmptyState(
            QStringLiteral("Nenhuma venda encontrada para esta filial."), this));
        layout->addStretch(1);
        return;
    }
    // When the ranking holds a single slot, both arguments of the pair are that same slot.
    const QList<HourlySaleSlot> ranked = rankedSlots(store.hourlySlots);
    layout->addWidget(new VendasHighlightPair(ranked.first(), ranked.last(), this));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("vendasStoreHourlyScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The list receives the slots in their original order, not the ranking computed above.
    auto *list = new VendasHourlyList(store.hourlySlots,
                                      QStringLiteral("Horários da Filial"),
                                      QStringLiteral("Ordenado do maior para o menor valor"));
    list->setAutoFillBackground(false);
    setScrollContent(scroll, list);
    layout->addWidget(scroll, 1);
}

// The outline is inset by half a pixel so that the 1-pixel border lies inside the widget. On a
// card 300 wide the path runs from 0.5 to 299.5, and the stroke covers 0 to 1 and 299 to 300.
void StoreHourlyCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card, radius::card);
    painter.fillPath(path, palette().color(QPalette::Base));
    QColor border = palette().color(QPalette::Mid);
    border.setAlphaF(0.3f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

} // namespace detail

VendasStoreCarousel::VendasStoreCarousel(const QList<StoreHourlySales> &stores, QWidget *parent)
    : QWidget(parent)
    , m_stores(stores)
{
    setObjectName(QStringLiteral("vendasStoreCarousel"));
    // With no stores no pager is created: pager() stays null and currentIndex() stays 0, so
    // callers must check the pointer.
    if (m_stores.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *heading = new QLabel(QStringLiteral("Vendas por Filial"), this);
    heading->setObjectName(QStringLiteral("vendasStoreCarouselTitle"));
    heading->setStyleSheet(textStyle(typeSize::cardTitle, 700));
    layout->addWidget(heading);

    m_pager = new Pager(this);
    m_pager->setObjectName(QStringLiteral("vendasStorePager"));
    m_pager->setPageHeight(kPagerHeight);
    m_pager->setSlideDuration(kSlideMs);
    m_pager->setHidesDisabledButtons(true);
    m_pager->setButtonToolTips(QStringLiteral("Filial anterior"), QStringLiteral("Próxima filial"));
    // The factory runs through this, so m_pager has to be assigned before this call and m_stores
    // must keep its entries for as long as pages can still be built.
    m_pager->setPages(int(m_stores.size()), [this](int index) -> QWidget * {
        return new detail::StoreHourlyCard(m_stores.at(index), m_pager->pageParent());
    });
    connect(m_pager, &Pager::currentIndexChanged, this, [this](int index) { m_current = index; });
    layout->addWidget(m_pager);
}

} // namespace orvex
