#pragma once

#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/price_data.h"

#include <QList>
#include <QString>

#include <optional>

// The prices page's item list without widgets: which stores the "Filial"
// choice offers, which products the search and "Só revenda" keep, how one
// product in several stores becomes one item with a row per store, and which
// promotions the filters keep.
namespace orvex::detail {

// One row of an item: a product in a store. A placeholder row stands for a
// selected store that does not carry the product.
struct ProductWithStore
{
    StorePrices store;
    StoreProductPrice product;
    bool hasPriceRecord = true;

    bool operator==(const ProductWithStore &) const = default;
};

// One item of the list; never without rows.
struct ItemView
{
    QList<ProductWithStore> rows;

    const StoreProductPrice &product() const { return rows.constFirst().product; }
    bool operator==(const ItemView &) const = default;
};

// One entry of the "Filial" choice.
struct StoreOption
{
    QString key;
    StorePrices store; // without products

    bool operator==(const StoreOption &) const = default;
};

// What the page's filters say at one moment.
struct PriceFilter
{
    QList<DashboardStore> stores; // selected in the shell, in its order
    QString selectedStoreKey;     // "" means all
    QString searchText;
    bool resaleOnly = true;
};

// Trimmed, lower case, without the accents of Portuguese and their neighbours.
QString _normalize(const QString &text);
QString _storeIdentity(const StorePrices &store);
StorePrices _storePricesFromDashboard(const DashboardStore &store);
QString _storeIdForRequest(const StorePrices &store);
QString _storeKey(const StorePrices &store, qsizetype index);
QString _productGroupKey(const StoreProductPrice &product);
// `query` already normalised.
bool _productMatches(const StoreProductPrice &product, const QString &query, bool resaleOnly);

QList<StoreOption> _storeOptionsSource(const QList<StorePrices> &source,
                                       const QList<DashboardStore> &stores);
std::optional<StorePrices> _selectedStore(const QList<StoreOption> &options,
                                          const QString &selectedStoreKey);
StoreProductPrice _zeroProductForMissingStore(const StoreProductPrice &product);
QList<ProductWithStore> _rowsForSelectedStores(const QList<ProductWithStore> &rows,
                                               const PriceFilter &filter);
// Every matching item, sorted by description (by character code).
QList<ItemView> _filteredItemViews(const QList<StorePrices> &source, const PriceFilter &filter);
QString _itemsSubtitle(const std::optional<StorePrices> &selectedStore, qsizetype count);

// Promotions.
bool isEditablePromotion(const PricePromotion &promotion);
// Editable, with an id and a store to name in the request.
bool canSwitchPromotion(const PricePromotion &promotion);
bool _promotionMatchesSelectedStore(const PricePromotion &promotion,
                                    const std::optional<StorePrices> &selectedStore);
QList<PricePromotion> _filteredPromotions(const QList<PricePromotion> &promotions,
                                          const std::optional<StorePrices> &selectedStore,
                                          const QString &searchText);
// (promotion − standard) ÷ standard × 100; 0 without a standard price.
double promotionVariation(const PromotionProduct &product);

} // namespace orvex::detail
