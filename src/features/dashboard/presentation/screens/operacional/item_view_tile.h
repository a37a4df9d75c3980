#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/operacional/item_tables.h"
#include "features/dashboard/presentation/screens/operacional/price_cell.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"
#include "features/dashboard/presentation/screens/operacional/product_photo.h"

#include "core/theme/app_theme.h"
#include "core/ui/expandable_tile.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

class QPushButton;

namespace orvex {

namespace detail {

// The item tiles' look that a palette cannot give, set once on the page that
// holds them: a style sheet on each of hundreds of tiles would be parsed and
// matched for each.
inline QString itemTileStyleSheet()
{
    return QStringLiteral("QPushButton#itemPriceChip { color: %1; background: %2;"
                          " border: 1px solid %3; border-radius: 8px; padding: 3px 10px; }"
                          "QPushButton#itemPriceChip:hover { background: %4; }"
                          "QPushButton#itemPriceChip:disabled { color: %5; background: transparent;"
                          " border-color: %6; }")
        .arg(cssColor(brand::teal),
             cssColor(brand::teal, 0.07),
             cssColor(brand::teal, 0.35),
             cssColor(brand::teal, 0.14),
             cssColor(brand::slate, 0.7),
             cssColor(brand::border));
}

// The always-built part of an item tile, painted in one widget so that a page
// of hundreds of tiles builds quickly: photo (asked for when the header is
// first painted), description on up to two lines,
// and a wrapping line with code, barcode, unit and either the number of
// stores or the one store's price and its edit chip. The tile around it
// opens and closes on a click.
class ORVEX_APP_EXPORT ItemTileHeader : public QWidget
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

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void editRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct ORVEX_APP_EXPORT Placed
    {
        QStringList titleLines;
        QList<QRect> segments; // one per subtitle text
        QRect price;
        QRect chip;
        int height = 0;
    };
    Placed place(int width) const;
    // The widths of the texts, measured once: shaping text is what a header
    // costs, and layouts ask for its height at several widths.
    void measure() const;
    QRect thumbRect() const;
    void askForPhoto();

    QString m_title;
    QStringList m_segments;
    std::optional<PriceCellContent> m_price;
    QPointer<ProductPhotoLoader> m_photos; // until the photo is asked for
    QString m_photo;
    QImage m_image; // null: the placeholder icon
    QPushButton *m_chip = nullptr;
    mutable bool m_measured = false;
    mutable int m_titleWidth = 0;
    mutable QList<int> m_segmentWidths;
    mutable QSize m_priceBeside;  // the price cell on one line
    mutable QSize m_priceStacked; // the pill under the price
    mutable int m_cachedWidth = -1;
    mutable Placed m_cached;
    mutable std::array<std::pair<int, int>, 4> m_heights{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
    mutable int m_nextHeight = 0;
};

// One item of the prices page: the header above and, once opened, the store
// table (or the single store's details) and the monthly movement grid, built
// on first open.
class ORVEX_APP_EXPORT ItemViewTile : public ExpandableTile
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
    ItemTileHeader *header() const
    {
        return static_cast<ItemTileHeader *>(ExpandableTile::header());
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildBody(QWidget *parent);

    ItemView m_item;
    bool m_storeTable;
    int m_year;
    EditRow m_onEdit;
};

} // namespace detail
} // namespace orvex
