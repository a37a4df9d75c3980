#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace orvex::detail {

namespace {

char16_t foldAccent(char16_t c)
{
    switch (c) {
    case u'á':
    case u'à':
    case u'â':
    case u'ã':
    case u'ä':
        return u'a';
    case u'é':
    case u'è':
    case u'ê':
    case u'ë':
        return u'e';
    case u'í':
    case u'ì':
    case u'î':
    case u'ï':
        return u'i';
    case u'ó':
    case u'ò':
    case u'ô':
    case u'õ':
    case u'ö':
        return u'o';
    case u'ú':
    case u'ù':
    case u'û':
    case u'ü':
        return u'u';
    case u'ç':
        return u'c';
    default:
        return c;
    }
}

bool containsNormalized(const QString &text, const QString &query)
{
    return _normalize(text).contains(query);
}

} // namespace

QString _normalize(const QString &text)
{
    QString folded = text.trimmed().toLower();
    for (QChar &c : folded) {
        if (c.unicode() >= 0xC0)
            c = QChar(foldAccent(c.unicode()));
    }
    return folded;
}

QString _storeIdentity(const StorePrices &store)
{
    const QString id = store.storeId.trimmed();
    if (!id.isEmpty())
        return QStringLiteral("id:") + id;
    return QStringLiteral("name:") + _normalize(store.storeName);
}

StorePrices _storePricesFromDashboard(const DashboardStore &store)
{
    StorePrices prices;
    prices.storeId = store.id;
    prices.storeName = store.shortLabel();
    return prices;
}

QString _storeIdForRequest(const StorePrices &store)
{
    return storeIdForRequest(store);
}

QString _storeKey(const StorePrices &store, qsizetype index)
{
    if (!store.storeId.trimmed().isEmpty())
        return store.storeId;
    return QStringLiteral("__store_") + QString::number(index);
}

QString _productGroupKey(const StoreProductPrice &product)
{
    const QString id = product.productId.trimmed();
    if (!id.isEmpty())
        return QStringLiteral("id:") + id;
    const QString barcode = product.barcode.trimmed();
    if (!barcode.isEmpty())
        return QStringLiteral("barcode:") + barcode;
    const QString code = product.productCode.trimmed();
    if (!code.isEmpty() && code != QLatin1String("-"))
        return QStringLiteral("code:") + code;
    return QStringLiteral("name:") + _normalize(product.displayDescription());
}

bool _productMatches(const StoreProductPrice &product, const QString &query, bool resaleOnly)
{
    // Products that say nothing about their type are never hidden.
    if (resaleOnly && product.hasProductTypeClassification() && !product.isMerchandiseForResale())
        return false;
    if (query.isEmpty())
        return true;
    return containsNormalized(product.productName, query) ||
           containsNormalized(product.productCode, query) ||
           containsNormalized(product.barcode, query) ||
           containsNormalized(product.fullDescription, query) ||
           containsNormalized(product.shortDescription, query);
}

QList<StoreOption> _storeOptionsSource(const QList<StorePrices> &source,
                                       const QList<DashboardStore> &stores)
{
    QList<StorePrices> entries;
    if (stores.isEmpty()) {
        for (const StorePrices &store : source) {
            StorePrices bare = store;
            bare.products.clear();
            entries.append(bare);
        }
    } else {
        QSet<QString> noted;
        for (const DashboardStore &store : stores) {
            const StorePrices entry = _storePricesFromDashboard(store);
            noted.insert(_storeIdentity(entry));
            entries.append(entry);
        }
        for (const StorePrices &store : source) {
            const QString identity = _storeIdentity(store);
            if (noted.contains(identity))
                continue;
            noted.insert(identity);
            StorePrices bare = store;
            bare.products.clear();
            entries.append(bare);
        }
    }
    QList<StoreOption> options;
    options.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        options.append(StoreOption{_storeKey(entries.at(i), i), entries.at(i)});
    return options;
}

std::optional<StorePrices> _selectedStore(const QList<StoreOption> &options,
                                          const QString &selectedStoreKey)
{
    if (selectedStoreKey.isEmpty())
        return std::nullopt;
    for (const StoreOption &option : options) {
        if (option.key == selectedStoreKey)
            return option.store;
    }
    return std::nullopt;
}

StoreProductPrice _zeroProductForMissingStore(const StoreProductPrice &product)
{
    StoreProductPrice zero;
    zero.productId = product.productId;
    zero.productName = product.productName;
    zero.productCode = product.productCode;
    zero.barcode = product.barcode;
    zero.fullDescription = product.fullDescription;
    zero.shortDescription = product.shortDescription;
    zero.unit = product.unit;
    zero.photoUrl = product.photoUrl;
    zero.currentPrice = 0;
    zero.lastPurchaseQuantity = 0;
    zero.lastPurchasePrice = 0;
    return zero;
}

namespace {

struct TargetStore
{
    StorePrices store;
    QString identity;
};

// The stores every item shows a row for when the shell has stores selected;
// they depend on the filter only, so a list of items works them out once.
QList<TargetStore> shellTargets(const PriceFilter &filter)
{
    QList<TargetStore> targets;
    for (const DashboardStore &store : filter.stores) {
        const StorePrices target = _storePricesFromDashboard(store);
        if (filter.selectedStoreKey.isEmpty() ||
            _storeIdForRequest(target) == filter.selectedStoreKey)
            targets.append({target, _storeIdentity(target)});
    }
    return targets;
}

QList<TargetStore> targetsFor(const QList<ProductWithStore> &rows, const PriceFilter &filter)
{
    if (!filter.stores.isEmpty())
        return shellTargets(filter);
    QList<TargetStore> targets;
    if (!filter.selectedStoreKey.isEmpty()) {
        for (const ProductWithStore &row : rows) {
            if (_storeIdForRequest(row.store) == filter.selectedStoreKey)
                targets.append({row.store, _storeIdentity(row.store)});
        }
    }
    return targets;
}

QList<ProductWithStore> rowsForTargets(const QList<ProductWithStore> &rows,
                                       const QList<TargetStore> &targets)
{
    if (targets.isEmpty())
        return rows;
    QHash<QString, qsizetype> byIdentity;
    byIdentity.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        byIdentity.insert(_storeIdentity(rows.at(i).store), i); // the later row wins
    QList<ProductWithStore> result;
    result.reserve(targets.size());
    for (const TargetStore &target : targets) {
        const auto found = byIdentity.constFind(target.identity);
        if (found != byIdentity.cend()) {
            result.append(rows.at(*found));
        } else {
            StorePrices store = target.store;
            store.products.clear();
            result.append(ProductWithStore{
                store, _zeroProductForMissingStore(rows.constFirst().product), false});
        }
    }
    return result;
}

} // namespace

QList<ProductWithStore> _rowsForSelectedStores(const QList<ProductWithStore> &rows,
                                               const PriceFilter &filter)
{
    return rowsForTargets(rows, targetsFor(rows, filter));
}

QList<ItemView> _filteredItemViews(const QList<StorePrices> &source, const PriceFilter &filter)
{
    const QString query = _normalize(filter.searchText);
    QHash<QString, qsizetype> groupIndex;
    QList<QList<ProductWithStore>> groups;
    for (const StorePrices &store : source) {
        StorePrices bare;
        bool bareMade = false;
        for (const StoreProductPrice &product : store.products) {
            if (!_productMatches(product, query, filter.resaleOnly))
                continue;
            if (!bareMade) {
                bare.storeId = store.storeId;
                bare.storeName = store.storeName;
                bareMade = true;
            }
            const QString key = _productGroupKey(product);
            auto found = groupIndex.constFind(key);
            if (found == groupIndex.cend()) {
                found = groupIndex.insert(key, groups.size());
                groups.append(QList<ProductWithStore>());
            }
            groups[*found].append(ProductWithStore{bare, product, true});
        }
    }

    const QList<TargetStore> sharedTargets =
        filter.stores.isEmpty() ? QList<TargetStore>() : shellTargets(filter);
    QList<ItemView> items;
    items.reserve(groups.size());
    for (const QList<ProductWithStore> &group : std::as_const(groups)) {
        QList<ProductWithStore> rows = rowsForTargets(
            group, filter.stores.isEmpty() ? targetsFor(group, filter) : sharedTargets);
        if (!rows.isEmpty())
            items.append(ItemView{std::move(rows)});
    }
    std::stable_sort(items.begin(), items.end(), [](const ItemView &a, const ItemView &b) {
        return a.product().displayDescription() < b.product().displayDescription();
    });
    return items;
}

QString _itemsSubtitle(const std::optional<StorePrices> &selectedStore, qsizetype count)
{
    return QString::number(count) + QStringLiteral(" itens encontrados - ") +
           (selectedStore ? selectedStore->storeName
                          : QStringLiteral("Todas as filiais selecionadas"));
}

bool isEditablePromotion(const PricePromotion &promotion)
{
    return promotion.type.trimmed().toUpper() == QLatin1String("NR");
}

bool canSwitchPromotion(const PricePromotion &promotion)
{
    return isEditablePromotion(promotion) && !promotion.promotionId.trimmed().isEmpty() &&
           !promotion.storeId.trimmed().isEmpty();
}

bool _promotionMatchesSelectedStore(const PricePromotion &promotion,
                                    const std::optional<StorePrices> &selectedStore)
{
    if (!selectedStore)
        return true;
    if (!promotion.storeId.trimmed().isEmpty() && !selectedStore->storeId.trimmed().isEmpty())
        return promotion.storeId == selectedStore->storeId;
    return _normalize(promotion.storeName) == _normalize(selectedStore->storeName);
}

QList<PricePromotion> _filteredPromotions(const QList<PricePromotion> &promotions,
                                          const std::optional<StorePrices> &selectedStore,
                                          const QString &searchText)
{
    const QString query = _normalize(searchText);
    QList<PricePromotion> kept;
    for (const PricePromotion &promotion : promotions) {
        if (!_promotionMatchesSelectedStore(promotion, selectedStore))
            continue;
        bool matches = query.isEmpty() || containsNormalized(promotion.description, query) ||
                       containsNormalized(promotion.storeName, query) ||
                       containsNormalized(promotion.type, query);
        for (qsizetype i = 0; !matches && i < promotion.products.size(); ++i) {
            const PromotionProduct &product = promotion.products.at(i);
            matches = containsNormalized(product.productName, query) ||
                      containsNormalized(product.productCode, query);
        }
        if (matches)
            kept.append(promotion);
    }
    return kept;
}

double promotionVariation(const PromotionProduct &product)
{
    if (product.standardPrice == 0)
        return 0;
    return (product.promotionPrice - product.standardPrice) / product.standardPrice * 100;
}

} // namespace orvex::detail
