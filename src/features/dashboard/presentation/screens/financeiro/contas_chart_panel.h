#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/financeiro_data.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace orvex {

class FinanceiroEmptyState;
class FinanceiroSectionCard;
class Pager;

namespace detail {

// One store's page: its name centred on one line over its line chart, with
// room on both sides for the page buttons.
class ORVEX_APP_EXPORT FilialChart : public QWidget
{
    Q_OBJECT
public:
    explicit FilialChart(const FinanceiroFilialSeries &filial, QWidget *parent = nullptr);

    static constexpr int kSideRoom = 30;
};

} // namespace detail

// Receivables or payables of every store, one store per page: a section card
// with the page counter and an info button in its header, a pager of store
// charts 310 high with chevrons and dots, or an empty state when no store has
// a non-zero value.
class ORVEX_APP_EXPORT ContasChartPanel : public QWidget
{
    Q_OBJECT
public:
    struct Texts
    {
        QString title;
        QString iconName;
        QString emptyMessage;
        QString infoText;
    };

    ContasChartPanel(const Texts &texts,
                     const QList<FinanceiroFilialSeries> &filiais,
                     QWidget *parent = nullptr);

    static constexpr int kPagerHeight = 310;

    // A new store list keeps the current page unless the list is too short for it.
    void setFiliais(const QList<FinanceiroFilialSeries> &filiais);

    // The stores that get a page: those with at least one series, in order.
    static QList<FinanceiroFilialSeries> pageStores(const QList<FinanceiroFilialSeries> &filiais);

    int pageCount() const { return int(m_pages.size()); }
    int currentIndex() const { return m_index; }
    bool hasData() const;
    Pager *pager() const { return m_pager; }
    FinanceiroSectionCard *card() const { return m_card; }

private:
    void rebuildBody();

    Texts m_texts;
    QList<FinanceiroFilialSeries> m_pages;
    int m_index = 0;
    FinanceiroSectionCard *m_card;
    Pager *m_pager = nullptr;
    FinanceiroEmptyState *m_empty = nullptr;
};

} // namespace orvex
