#pragma once

#include "orvex/orvex_app_export.h"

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
struct ORVEX_APP_EXPORT ProductWithStore
{
    StorePrices store;
    StoreProductPrice product;
    bool hasPriceRecord = true;

    bool operator==(const ProductWithStore &) const = default;
};

// One item of the list; never without rows.
struct ORVEX_APP_EXPORT ItemView
{
    QList<ProductWithStore> rows;

    const StoreProductPrice &product() const { return rows.constFirst().product; }
    bool operator==(const ItemView &) const = default;
};

// One entry of the "Filial" choice.
struct ORVEX_APP_EXPORT StoreOption
{
    QString key;
    StorePrices store; // without products

    bool operator==(const StoreOption &) const = default;
};

// What the page's filters say at one moment.
struct ORVEX_APP_EXPORT PriceFilter
{
    QList<DashboardStore> stores; // selected in the shell, in its order
    QString selectedStoreKey;     // "" means all
    QString searchText;
    bool resaleOnly = true;
};

// Trimmed, lower case, without the accents of Portuguese and their neighbours.
ORVEX_APP_EXPORT QString normalize(const QString &text);
ORVEX_APP_EXPORT QString storeIdentity(const StorePrices &store);
ORVEX_APP_EXPORT StorePrices storePricesFromDashboard(const DashboardStore &store);
ORVEX_APP_EXPORT QString storeKey(const StorePrices &store, qsizetype index);
ORVEX_APP_EXPORT QString productGroupKey(const StoreProductPrice &product);
// `query` already normalised.
ORVEX_APP_EXPORT bool
productMatches(const StoreProductPrice &product, const QString &query, bool resaleOnly);

ORVEX_APP_EXPORT QList<StoreOption> storeOptionsSource(const QList<StorePrices> &source,
                                                       const QList<DashboardStore> &stores);
ORVEX_APP_EXPORT std::optional<StorePrices> selectedStore(const QList<StoreOption> &options,
                                                          const QString &selectedStoreKey);
ORVEX_APP_EXPORT StoreProductPrice zeroProductForMissingStore(const StoreProductPrice &product);
ORVEX_APP_EXPORT QList<ProductWithStore> rowsForSelectedStores(const QList<ProductWithStore> &rows,
                                                               const PriceFilter &filter);
// Every matching item, sorted by description (by character code).
ORVEX_APP_EXPORT QList<ItemView> filteredItemViews(const QList<StorePrices> &source,
                                                   const PriceFilter &filter);
ORVEX_APP_EXPORT QString itemsSubtitle(const std::optional<StorePrices> &selectedStore,
                                       qsizetype count);

// Promotions.
ORVEX_APP_EXPORT bool isEditablePromotion(const PricePromotion &promotion);
// Editable, with an id and a store to name in the request.
ORVEX_APP_EXPORT bool canSwitchPromotion(const PricePromotion &promotion);
ORVEX_APP_EXPORT bool
promotionMatchesSelectedStore(const PricePromotion &promotion,
                              const std::optional<StorePrices> &selectedStore);
ORVEX_APP_EXPORT QList<PricePromotion>
filteredPromotions(const QList<PricePromotion> &promotions,
                   const std::optional<StorePrices> &selectedStore,
                   const QString &searchText);
// (promotion − standard) ÷ standard × 100; 0 without a standard price.
ORVEX_APP_EXPORT double promotionVariation(const PromotionProduct &product);

} // namespace orvex::detail
