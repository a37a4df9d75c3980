#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/indicadores/indicadores_aggregation.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_data.h"

#include <QStringList>
#include <QTableView>
#include <QWidget>

class QStandardItemModel;

namespace orvex {

namespace detail {

// A read-only table of texts with a tinted heading row, 28 px between columns,
// text columns left and figures right-aligned. It is as tall as its rows and
// scrolls sideways when its columns do not fit; spare width goes to the first column.
class ORVEX_APP_EXPORT IndicadoresGrid : public QTableView
{
    Q_OBJECT
public:
    IndicadoresGrid(const QStringList &headers,
                    int textColumns,
                    const QList<QStringList> &rows,
                    QWidget *parent = nullptr);

    QString cellText(int row, int column) const;
    Qt::Alignment cellAlignment(int row, int column) const;
    int rowCountShown() const;

    static constexpr int kColumnGap = 28;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitColumns();
    void fitHeight();

    QStandardItemModel *m_model;
    QList<int> m_naturalWidths;
};

} // namespace detail

// The period's KPIs, headed "Indicadores": one row per item, or a bar-chart icon
// over "Sem indicadores para o período." without items.
class ORVEX_APP_EXPORT IndicadoresTable : public QWidget
{
    Q_OBJECT
public:
    IndicadoresTable(const QList<IndicadorItem> &items,
                     IndicadoresAggregation aggregation,
                     QWidget *parent = nullptr);

    static QStringList headers();
    static QStringList _rowForItem(const IndicadorItem &item, IndicadoresAggregation aggregation);
    detail::IndicadoresGrid *grid() const { return m_grid; }

private:
    detail::IndicadoresGrid *m_grid = nullptr;
};

// One row per store group, headed "KPIs de vendas por empresa".
class ORVEX_APP_EXPORT IndicadoresStoreComparisonTable : public QWidget
{
    Q_OBJECT
public:
    explicit IndicadoresStoreComparisonTable(const QList<IndicadorStoreGroup> &groups,
                                             QWidget *parent = nullptr);

    static QStringList headers();
    static QStringList _rowForGroup(const IndicadorStoreGroup &group);
    detail::IndicadoresGrid *grid() const { return m_grid; }

private:
    detail::IndicadoresGrid *m_grid = nullptr;
};

} // namespace orvex
