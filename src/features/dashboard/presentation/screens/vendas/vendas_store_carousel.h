#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/hourly_sales.h"

#include <QWidget>

namespace orvex {

class Pager;
class PageDots;

namespace detail {

// One store's page: its name, its best and lowest hour and its ranked hours
// scrolling in the rest of the card.
class ORVEX_APP_EXPORT StoreHourlyCard : public QWidget
{
    Q_OBJECT
public:
    explicit StoreHourlyCard(const StoreHourlySales &store, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace detail

// "Vendas por Filial": one page per store with its hourly ranking, buttons
// over the edges and dots under the pages. Pages are built when first shown.
class ORVEX_APP_EXPORT VendasStoreCarousel : public QWidget
{
    Q_OBJECT
public:
    explicit VendasStoreCarousel(const QList<StoreHourlySales> &stores, QWidget *parent = nullptr);

    static constexpr int kPagerHeight = 560;
    static constexpr int kSlideMs = 240;

    int currentIndex() const { return m_current; }
    Pager *pager() const { return m_pager; }

private:
    QList<StoreHourlySales> m_stores;
    Pager *m_pager = nullptr;
    int m_current = 0;
};

} // namespace orvex
