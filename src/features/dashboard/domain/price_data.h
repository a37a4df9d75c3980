#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QString>

#include <optional>

// Prices, costs and promotions per store (operacional "precos" of the summary
// and the item search answer), read with the operational family: keys
// ignoring case, "." always a thousands separator.
namespace orvex {

// The keys of the price section's per-store lists and of a store's products
// (operational key rules: exact, then ignoring case).
inline const json::Keys kStorePricesListKeys{"storePrices", "precosPorFilial", "filiais"};
inline const json::Keys kStoreProductListKeys{"products", "produtos"};

// Goods in and out of one store in one month.
struct ORVEX_APP_EXPORT ItemMonthlyMovement
{
    qint64 year = 0;
    qint64 month = 0; // 1 to 12
    double entriesQuantity = 0;
    double exitsQuantity = 0;

    static ItemMonthlyMovement fromJson(const json::Object &object);
    bool operator==(const ItemMonthlyMovement &) const = default;
};

// One product in one store.
struct ORVEX_APP_EXPORT StoreProductPrice
{
    QString productId;
    QString productName = QStringLiteral("Produto");
    QString productCode = QStringLiteral("-");
    double currentPrice = 0; // the sale price in force
    QString barcode;
    QString fullDescription;
    QString shortDescription;
    QString unit;
    QString productTypeCode;
    QString productTypeName;
    QString photoUrl; // a web address or an inline image
    std::optional<double> stockBalance;
    std::optional<double> costPrice;
    std::optional<double> averageCost;
    std::optional<double> accountingCost;
    std::optional<double> finalCost;
    std::optional<double> registeredPurchasePrice;
    std::optional<double> lastSalePrice;
    std::optional<QDateTime> lastSaleDate;
    std::optional<QDateTime> lastPurchaseDate;
    QString lastPurchaseDocument; // invoice number of the last goods receipt
    std::optional<double> lastPurchaseQuantity;
    std::optional<double> lastPurchasePrice;
    QString lastSupplier;
    std::optional<double> pendingPrice; // requested, not yet confirmed by the back office
    QList<ItemMonthlyMovement> monthlyMovements;

    static StoreProductPrice fromJson(const json::Object &object);
    // The same reading over the members of a list entry read while parsing.
    static StoreProductPrice fromJson(const json::FlatObject &members);

    QString displayDescription() const;
    bool hasProductTypeClassification() const;
    bool isMerchandiseForResale() const;
    bool hasPendingPriceChange() const;

    bool operator==(const StoreProductPrice &) const = default;
};

// Made of Qt's implicitly shared values and plain numbers: a long list of
// them grows by moving its memory, not entry by entry.
} // namespace orvex
Q_DECLARE_TYPEINFO(orvex::ItemMonthlyMovement, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(orvex::StoreProductPrice, Q_RELOCATABLE_TYPE);
namespace orvex {

// The products of one store.
struct ORVEX_APP_EXPORT StorePrices
{
    QString storeId;
    QString storeName = QStringLiteral("Filial");
    QList<StoreProductPrice> products;

    static StorePrices fromJson(const json::Object &object);
    bool operator==(const StorePrices &) const = default;
};

struct ORVEX_APP_EXPORT PromotionProduct
{
    QString productId;
    QString productCode;
    QString productName = QStringLiteral("Produto");
    double standardPrice = 0;
    double promotionPrice = 0;
    QString pendingStatus;
    std::optional<double> pendingPrice;

    static PromotionProduct fromJson(const json::Object &object);
    bool hasPendingStatus() const { return !pendingStatus.trimmed().isEmpty(); }
    bool operator==(const PromotionProduct &) const = default;
};

// One promotion of one store.
struct ORVEX_APP_EXPORT PricePromotion
{
    QString promotionId;
    QString storeId;
    QString description = QStringLiteral("Sem descricao");
    QString storeName = QStringLiteral("Todas");
    qint64 productCount = 0; // as the back office counts them; may differ from products.size()
    QString type = QStringLiteral("NR");
    bool active = true;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    QList<PromotionProduct> products; // only those already loaded into the data store

    static PricePromotion fromJson(const json::Object &object);
    bool operator==(const PricePromotion &) const = default;
};

struct ORVEX_APP_EXPORT PriceDashboardData
{
    QList<PricePromotion> promotions;
    QList<StorePrices> storePrices;

    static PriceDashboardData fromJson(const json::Object &object);
    // No promotion and no store with products.
    bool isEmpty() const;
    bool operator==(const PriceDashboardData &) const = default;
};

// The id a store goes by in a write-back request: its trimmed id, else its name.
ORVEX_APP_EXPORT QString storeIdForRequest(const StorePrices &store);

// The store lists of an item search answer: the entries of its exact key
// "storePrices" when that holds a list, otherwise none.
ORVEX_APP_EXPORT QList<StorePrices> storePricesFromSearch(const json::Object &response);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const ItemMonthlyMovement &movement);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StoreProductPrice &product);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StorePrices &store);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const PromotionProduct &product);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const PricePromotion &promotion);

} // namespace orvex
