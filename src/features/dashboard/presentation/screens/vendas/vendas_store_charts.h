#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/sales_comparisons.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_matching.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace orvex {

class VendasHorizontalBar;

namespace detail {

// A store's name and total over a teal bar against the largest total.
class ORVEX_APP_EXPORT StoreTotalRow : public QWidget
{
    Q_OBJECT
public:
    StoreTotalRow(const StoreTotal &row, double maximum, QWidget *parent = nullptr);
    // Adds the store's comparisons of the period so far under the bar.
    void showComparisons(const SalesComparisons &comparisons, const StoreSalesComparison &store);
    QString nameText() const;
    QString totalText() const;
    VendasHorizontalBar *bar() const { return m_bar; }

private:
    QLabel *m_name;
    QLabel *m_total;
    VendasHorizontalBar *m_bar;
};

// A store's code, name and month total, over a strip with its goal (light
// green), its total (green) and the goal attainment.
class ORVEX_APP_EXPORT MonthlyStoreRow : public QWidget
{
    Q_OBJECT
public:
    MonthlyStoreRow(const MonthlyStoreSale &row, double maximum, QWidget *parent = nullptr);
    QString codeText() const;
    QString nameText() const;
    QString totalText() const;
    QString attainmentText() const;
    // White over the green total bar; dark teal where the text lies on the
    // light goal bar or the empty track, where white could not be read.
    QColor attainmentColor() const { return m_attainmentColor; }
    VendasHorizontalBar *goalBar() const { return m_goalBar; }
    VendasHorizontalBar *totalBar() const { return m_totalBar; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void colourAttainment();

    double m_totalFraction = 0;
    QColor m_attainmentColor;
    QLabel *m_code;
    QLabel *m_name;
    QLabel *m_total;
    QLabel *m_attainment;
    VendasHorizontalBar *m_goalBar;
    VendasHorizontalBar *m_totalBar;
};

} // namespace detail

// "Comparação de Vendas por Filial": the period's sales of each store, each
// with its comparisons when the summary has them.
class ORVEX_APP_EXPORT VendasStoreComparisonChart : public QWidget
{
    Q_OBJECT
public:
    VendasStoreComparisonChart(const QList<StoreDailySalesSeries> &series,
                               const QList<DashboardStore> &stores,
                               const std::optional<SalesComparisons> &comparisons = std::nullopt,
                               QWidget *parent = nullptr);
    QList<detail::StoreTotalRow *> rows() const;
};

// "Vendas do Mês por Filial": each store's month against its goal.
class ORVEX_APP_EXPORT VendasMonthlyStoreChart : public QWidget
{
    Q_OBJECT
public:
    VendasMonthlyStoreChart(const QList<MonthlyStoreSale> &sales,
                            const QList<DashboardStore> &stores,
                            QWidget *parent = nullptr);
    QList<detail::MonthlyStoreRow *> rows() const;
};

} // namespace orvex
