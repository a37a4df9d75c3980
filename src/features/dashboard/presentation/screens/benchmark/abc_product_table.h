#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/benchmark/abc_curve_groups.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace orvex::detail {

// The products of one ABC class, one row each in curve order. Texts are
// formatted when a row is drawn, so a class of thousands costs nothing until
// it is seen.
class ORVEX_APP_EXPORT AbcProductModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Description, Sales, FinalCost, GrossProfit, Margin, Markup, ColumnCount };
    static constexpr int SkuRole = Qt::UserRole + 1;
    static constexpr int LossRole = Qt::UserRole + 2; // profit below zero

    explicit AbcProductModel(QList<AbcCurveEntry> entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString cellText(const AbcCurveProduct &product, int column);

private:
    QList<AbcCurveEntry> m_entries;
};

// Draws a row's cells: the loss tint, a hairline under the row, the
// description in bold with the SKU in small text under it, and the figures.
class ORVEX_APP_EXPORT AbcProductDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The product table of a class: as tall as its rows, so the page scrolls it.
class ORVEX_APP_EXPORT AbcProductTable : public QTableView
{
    Q_OBJECT
public:
    explicit AbcProductTable(QList<AbcCurveEntry> entries, QWidget *parent = nullptr);

    static constexpr int kRowHeight = 46;
    static constexpr int kHeaderHeight = 36;
    static constexpr int kDescriptionWidth = 240;

    AbcProductModel *productModel() const { return m_model; }
    int naturalWidth() const;

private:
    AbcProductModel *m_model;
};

} // namespace orvex::detail
