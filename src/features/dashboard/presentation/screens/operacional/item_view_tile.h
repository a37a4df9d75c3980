#pragma once

#include "features/dashboard/presentation/screens/operacional/item_tables.h"
#include "features/dashboard/presentation/screens/operacional/price_cell.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace orvex {

class ProductPhotoLoader;
class ProductThumb;

namespace detail {

// The always-built part of an item tile, painted in one widget so that a page
// of hundreds of tiles builds quickly: photo, description on up to two lines,
// and a wrapping line with code, barcode, unit and either the number of
// stores or the one store's price and its edit chip. Clicking it (or Enter,
// Space) toggles the tile.
class ItemTileHeader : public QWidget
{
    Q_OBJECT
public:
    ItemTileHeader(const ItemView &item, ProductPhotoLoader *photos, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // The subtitle's texts in order ("Código interno: 12", ..., "3 filiais").
    QStringList subtitleTexts() const { return m_segments; }
    // The price cell of a one-store item.
    const std::optional<PriceCellContent> &price() const { return m_price; }
    QPushButton *chip() const { return m_chip; }

    void setExpanded(bool expanded);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void toggled();
    void editRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Placed
    {
        QStringList titleLines;
        QList<QRect> segments; // one per subtitle text
        QRect price;
        QRect chip;
        int height = 0;
    };
    Placed place(int width) const;

    QString m_title;
    QStringList m_segments;
    std::optional<PriceCellContent> m_price;
    ProductThumb *m_thumb = nullptr;
    QPushButton *m_chip = nullptr;
    bool m_expanded = false;
    mutable int m_cachedWidth = -1;
    mutable Placed m_cached;
};

// One item of the prices page: the header above and, once opened, the store
// table (or the single store's details) and the monthly movement grid, built
// on first open.
class ItemViewTile : public QWidget
{
    Q_OBJECT
public:
    ItemViewTile(ItemView item,
                 bool storeTable,
                 int year,
                 EditRow onEdit,
                 ProductPhotoLoader *photos,
                 QWidget *parent = nullptr);

    const ItemView &item() const { return m_item; }
    ItemTileHeader *header() const { return m_header; }
    bool isExpanded() const { return m_expanded; }
    QWidget *body() const { return m_body; } // none until first opened
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildBody();

    ItemView m_item;
    bool m_storeTable;
    int m_year;
    EditRow m_onEdit;
    ItemTileHeader *m_header;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    bool m_expanded = false;
};

} // namespace detail
} // namespace orvex
