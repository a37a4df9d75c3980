#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

// The tables of an expanded item tile: one row per store with price, stock,
// costs, profit and the last sale and goods receipt; the same figures of a
// single store; and the month-by-month goods in and out. They are table views
// over small models (a tile may have a row for each of many stores) that
// scroll sideways and paint their price and movement cells themselves.
namespace orvex::detail {

using EditRow = std::function<void(const ProductWithStore &)>;

// The figures of an item's rows; the column set differs between the store
// table and the single store's details.
class ORVEX_APP_EXPORT ItemStoresModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Layout { StoreTable, SingleStore };
    enum class Column {
        Store,
        Stock,
        Cost,
        AverageCost,
        Cmv,
        Price,
        Action,
        LastSale,
        LastSaleDate,
        GrossProfit,
        Markup,
        Margin,
        Document,
        LastPurchaseDate,
        LastPurchaseQuantity,
        LastPurchasePrice,
        Supplier,
    };
    // The cell's PriceCellContent (price column) or whether the row can be
    // edited (action column).
    static constexpr int PriceRole = Qt::UserRole + 1;
    static constexpr int EditableRole = Qt::UserRole + 2;

    ItemStoresModel(QList<ProductWithStore> rows, Layout layout, QObject *parent = nullptr);

    QList<Column> columns() const { return m_columns; }
    int columnOf(Column column) const { return int(m_columns.indexOf(column)); }
    const ProductWithStore &rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const ProductWithStore &row, Column column) const;
    bool hasRecord(const ProductWithStore &row) const;

    QList<ProductWithStore> m_rows;
    Layout m_layout;
    QList<Column> m_columns;
};

// Goods in ("Entrada") and out ("Saida") per store and month of one year:
// two table rows per item row.
class ORVEX_APP_EXPORT MonthlyMovementModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int MovementRole = Qt::UserRole + 3; // the quantity, a double
    static constexpr int EntryRole = Qt::UserRole + 4;    // true on "Entrada" rows

    MonthlyMovementModel(const QList<ProductWithStore> &rows, int year, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The month's quantity of the product in that year; the last movement of
    // a repeated month counts; 0 without one.
    static double quantity(const StoreProductPrice &product, int year, int month, bool entries);

private:
    struct ORVEX_APP_EXPORT Line
    {
        QString store;
        QString storeName;
        bool entries;
        double months[12];
    };
    QList<Line> m_lines;
};

// Paints the price cell, the edit button, the coloured figures and the
// movement pills; a click on an enabled edit button asks to edit its row.
class ORVEX_APP_EXPORT ItemCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemCellDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event,
                   QAbstractItemView *view,
                   const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void editRequested(int row);

private:
    // Made once: a table paints thousands of cells.
    QFont m_cellFont;
    QFont m_movementPlain;
    QFont m_movementBold;
};

// A table sized to all its rows that scrolls only sideways, its scroll bar
// always shown. Its look comes from itemTableStyleSheet(), set once on the
// page that holds the tables.
class ORVEX_APP_EXPORT ItemTableView : public QTableView
{
    Q_OBJECT
public:
    explicit ItemTableView(QAbstractTableModel *model, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void editRequested(int row);

protected:
    bool event(QEvent *event) override;

private:
    // Each column as wide as its widest cell or its heading.
    void fitColumns();
    int fittedHeight() const;
};

// Each is built in `parent`, the widget it goes into: a table moved into a
// page with a style sheet would be styled again, part by part.
// The store table of an item with several stores.
ORVEX_APP_EXPORT QWidget *buildItemStoresTable(const QList<ProductWithStore> &rows,
                                               const EditRow &onEdit,
                                               QWidget *parent = nullptr);
// The framed details of an item's only store.
ORVEX_APP_EXPORT QWidget *buildSingleStoreDetails(const ProductWithStore &row,
                                                  const EditRow &onEdit,
                                                  QWidget *parent = nullptr);
// "Entradas e saidas por mes - <year>" and its grid.
ORVEX_APP_EXPORT QWidget *
buildMonthlyMovementGrid(const QList<ProductWithStore> &rows, int year, QWidget *parent = nullptr);
// Whether any row's product moved in the year.
ORVEX_APP_EXPORT bool hasMovementsIn(const QList<ProductWithStore> &rows, int year);

// The tables' rules, for the style sheet of the page that holds them: one
// sheet for the page rather than one to parse and match per table.
ORVEX_APP_EXPORT QString itemTableStyleSheet();

} // namespace orvex::detail
