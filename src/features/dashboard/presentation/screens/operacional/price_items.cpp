/*
 * Turns the price data of several stores into the list the prices page shows, and filters its
 * promotions. Comparisons rest on two kinds of key: storeIdentity decides when two stores are the
 * same, productGroupKey when two products are. filteredItemViews normalises the search once,
 * groups the matching products by key, picks the rows the store filter asks for, and sorts the
 * items. The store choice is built by storeOptionsSource, and selectedStore turns a chosen key
 * back into a store. The functions keep no state between calls, so a result depends on the
 * arguments alone.
 */
#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace orvex::detail {

namespace {

// Knows lower-case letters only, so the caller has to lower the text first. Letters outside the
// table, such as ñ, come back unchanged.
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

// `query` must already be normalised, because only `text` is normalised here: a query "Água" would
// never be found, while "agua" finds "ÁGUA MINERAL".
bool containsNormalized(const QString &text, const QString &query)
{
    return normalize(text).contains(query);
}

} // namespace

// Both sides of a comparison have to go through this. "  Pão de Açúcar " is trimmed and lowered to
// "pão de açúcar", then folded letter by letter to "pao de acucar". Blanks inside the text stay as
// they are.
QString normalize(const QString &text)
{
    // Lowering comes before folding since foldAccent has no upper-case entries: "Ç" has to become
    // "ç" before it can become "c".
    QString folded = text.trimmed().toLower();
    for (QChar &c : folded) {
        // The letters in foldAccent's table all lie at 0xC0 or above, so plain ASCII skips the
        // lookup.
        if (c.unicode() >= 0xC0)
            c = QChar(foldAccent(c.unicode()));
    }
    return folded;
}

// Two stores are the same when these texts are equal. An id wins over the name, and the prefix
// keeps a store with the id "10" apart from one without an id that is named "10". A store with an
// id never equals one without, even when their names agree.
QString storeIdentity(const StorePrices &store)
{
    const QString id = store.storeId.trimmed();
    if (!id.isEmpty())
        return QStringLiteral("id:") + id;
    return QStringLiteral("name:") + normalize(store.storeName);
}

// The short label becomes the store's name, so for a store without an id it is also what
// storeIdentity compares. The product list stays empty.
StorePrices storePricesFromDashboard(const DashboardStore &store)
{
    StorePrices prices;
    prices.storeId = store.id;
    prices.storeName = store.shortLabel();
    return prices;
}

// Gives the key of an entry in the store choice. A store without an id is named by its position,
// for example "__store_2" for the third entry, so such a key holds only for the list it was made
// from and changes when the order does.
QString storeKey(const StorePrices &store, qsizetype index)
{
    if (!store.storeId.trimmed().isEmpty())
        return store.storeId;
    return QStringLiteral("__store_") + QString::number(index);
}

// Products with equal keys become one item. The first usable field wins, in the order id, barcode,
// code, description, and its prefix keeps equal values of different fields apart. A product with
// an id in one store and only a barcode in another therefore makes two items, even if the barcodes
// agree.
QString productGroupKey(const StoreProductPrice &product)
{
    const QString id = product.productId.trimmed();
    if (!id.isEmpty())
        return QStringLiteral("id:") + id;
    const QString barcode = product.barcode.trimmed();
    if (!barcode.isEmpty())
        return QStringLiteral("barcode:") + barcode;
    const QString code = product.productCode.trimmed();
    // A lone "-" counts as no code; otherwise products with that code would fall into one group
    // and hide their different descriptions.
    if (!code.isEmpty() && code != QLatin1String("-"))
        return QStringLiteral("code:") + code;
    return QStringLiteral("name:") + normalize(product.displayDescription());
}

// The product type is judged before the text, so with `resaleOnly` a search cannot bring back a
// product classified as something other than resale. The text then has to occur in at least one of
// five fields.
bool productMatches(const StoreProductPrice &product, const QString &query, bool resaleOnly)
{
    // Products that say nothing about their type are never hidden.
    if (resaleOnly && product.hasProductTypeClassification() && !product.isMerchandiseForResale())
        return false;
    // An empty query would match anyway; leaving here spares normalising the fields of each
    // product.
    if (query.isEmpty())
        return true;
    return containsNormalized(product.productName, query) ||
           containsNormalized(product.productCode, query) ||
           containsNormalized(product.barcode, query) ||
           containsNormalized(product.fullDescription, query) ||
           containsNormalized(product.shortDescription, query);
}

// Without shell stores the options are the source's stores, in order and with repeats kept. With
// them, the shell's stores come first in their own order, followed by source stores whose identity
// has not appeared yet. Shell stores A and B with source stores B and C give A, B, C.
QList<StoreOption> storeOptionsSource(const QList<StorePrices> &source,
                                      const QList<DashboardStore> &stores)
{
    QList<StorePrices> entries;
    if (stores.isEmpty()) {
        for (const StorePrices &store : source) {
            StorePrices bare = store;
            // An option needs only the store itself, so its product list is not carried along.
            bare.products.clear();
            entries.append(bare);
        }
    } else {
        QSet<QString> noted;
        for (const DashboardStore &store : stores) {
            const StorePrices entry = storePricesFromDashboard(store);
            noted.insert(storeIdentity(entry));
            entries.append(entry);
        }
        for (const StorePrices &store : source) {
            const QString identity = storeIdentity(store);
            if (noted.contains(identity))
                continue;
            // Noting the identity here as well keeps a store that occurs twice in the source from
            // being offered twice.
            noted.insert(identity);
            StorePrices bare = store;
            bare.products.clear();
            entries.append(bare);
        }
    }
    QList<StoreOption> options;
    options.reserve(entries.size());
    // The index is the position in the merged list, which keeps the keys of stores without an id
    // distinct from one another.
    for (qsizetype i = 0; i < entries.size(); ++i)
        options.append(StoreOption{storeKey(entries.at(i), i), entries.at(i)});
    return options;
}

// The first option with the key wins. No value comes back both for the empty key, which means all
// stores, and for a key that is no longer among the options, so a caller cannot tell these apart
// from the result.
std::optional<StorePrices> selectedStore(const QList<StoreOption> &options,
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

// Copies what identifies and describes the product and sets the prices and the quantity to 0.
// Fields not named here keep their defaults, so a field added to StoreProductPrice must be copied
// here if a placeholder row is to show it.
StoreProductPrice zeroProductForMissingStore(const StoreProductPrice &product)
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

// A store that gets a row, with its identity worked out once so that matching it against rows only
// compares texts.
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
        const StorePrices target = storePricesFromDashboard(store);
        // An empty key takes all the shell's stores; otherwise only those whose request id equals
        // the key remain.
        if (filter.selectedStoreKey.isEmpty() ||
            storeIdForRequest(target) == filter.selectedStoreKey)
            targets.append({target, storeIdentity(target)});
    }
    return targets;
}

// The shell's stores take precedence; the rows themselves are searched only when the shell has
// none selected. An empty result does not mean "no rows": rowsForTargets then hands the rows back
// as they are, which also happens when the key matches nothing.
QList<TargetStore> targetsFor(const QList<ProductWithStore> &rows, const PriceFilter &filter)
{
    if (!filter.stores.isEmpty())
        return shellTargets(filter);
    QList<TargetStore> targets;
    if (!filter.selectedStoreKey.isEmpty()) {
        for (const ProductWithStore &row : rows) {
            if (storeIdForRequest(row.store) == filter.selectedStoreKey)
                targets.append({row.store, storeIdentity(row.store)});
        }
    }
    return targets;
}

// Gives one row per target, in the targets' order, and drops rows of other stores. When a target
// has no row, the first row's product serves as the model for the placeholder, so `rows` must not
// be empty if a target can go unmatched.
QList<ProductWithStore> rowsForTargets(const QList<ProductWithStore> &rows,
                                       const QList<TargetStore> &targets)
{
    if (targets.isEmpty())
        return rows;
    QHash<QString, qsizetype> byIdentity;
    byIdentity.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        byIdentity.insert(storeIdentity(rows.at(i).store), i); // the later row wins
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
                store, zeroProductForMissingStore(rows.constFirst().product), false});
        }
    }
    return result;
}

} // namespace

// Handles one product's rows. filteredItemViews applies the same rules to positions instead of
// copies, so a change to either has to be made in both.
QList<ProductWithStore> rowsForSelectedStores(const QList<ProductWithStore> &rows,
                                              const PriceFilter &filter)
{
    return rowsForTargets(rows, targetsFor(rows, filter));
}

QList<ItemView> filteredItemViews(const QList<StorePrices> &source, const PriceFilter &filter)
{
    // Rows are found as (store, product) positions and each kept row is copied
    // once at the end: a product is a large record and a page may hold tens of
    // thousands of them. Works as rowsForSelectedStores on each group.
    struct SourceStore
    {
        StorePrices bare; // without products, shared by the store's rows
        QString identity;
        bool selected = false; // carries the store the filter selected by key
    };
    // Indexes into `source` and its products; they hold because `source` is not changed during the
    // call.
    struct Ref
    {
        qsizetype store;
        qsizetype product;
    };

    const QString query = normalize(filter.searchText);
    QList<SourceStore> stores;
    stores.reserve(source.size());
    for (const StorePrices &store : source) {
        SourceStore entry;
        // Only id and name are taken, which is what storeIdentity reads, so no product list is
        // copied.
        entry.bare.storeId = store.storeId;
        entry.bare.storeName = store.storeName;
        entry.identity = storeIdentity(entry.bare);
        entry.selected = !filter.selectedStoreKey.isEmpty() &&
                         storeIdForRequest(entry.bare) == filter.selectedStoreKey;
        stores.append(std::move(entry));
    }

    QHash<QString, qsizetype> groupIndex;
    QList<QList<Ref>> groups;
    // Stores and products are walked in source order, so groups stand in order of first appearance
    // and the last position in a group is the latest one in the source.
    for (qsizetype s = 0; s < source.size(); ++s) {
        const QList<StoreProductPrice> &products = source.at(s).products;
        for (qsizetype p = 0; p < products.size(); ++p) {
            const StoreProductPrice &product = products.at(p);
            if (!productMatches(product, query, filter.resaleOnly))
                continue;
            const QString key = productGroupKey(product);
            auto found = groupIndex.constFind(key);
            if (found == groupIndex.cend()) {
                // The group's index is the size before the append: the first key gets 0, the
                // second 1.
                found = groupIndex.insert(key, groups.size());
                groups.append(QList<Ref>());
            }
            groups[*found].append({s, p});
        }
    }

    // The shell's stores every item shows a row for, and which of them each
    // source store stands for.
    const QList<TargetStore> sharedTargets =
        filter.stores.isEmpty() ? QList<TargetStore>() : shellTargets(filter);
    // Matching stores to targets once here spares comparing identities again for each item. Two
    // source stores with the same identity both lead to the same target.
    QList<QList<qsizetype>> targetsOfStore(stores.size());
    for (qsizetype t = 0; t < sharedTargets.size(); ++t) {
        for (qsizetype s = 0; s < stores.size(); ++s) {
            if (stores.at(s).identity == sharedTargets.at(t).identity)
                targetsOfStore[s].append(t);
        }
    }

    // The one place where a product record is copied out of the source, paired with its store
    // without products.
    const auto row = [&](const Ref &ref) {
        return ProductWithStore{
            stores.at(ref.store).bare, source.at(ref.store).products.at(ref.product), true};
    };
    QList<ItemView> items;
    items.reserve(groups.size());
    for (const QList<Ref> &group : std::as_const(groups)) {
        QList<ProductWithStore> rows;
        if (!sharedTargets.isEmpty()) {
            // A row per target: the group's last row of that store, or a
            // placeholder without a price record.
            QList<qsizetype> chosen(sharedTargets.size(), -1);
            // Later positions overwrite earlier ones. If rows 0 and 2 belong to the target's
            // store, chosen ends at 2; a target left at -1 gets a placeholder.
            for (qsizetype r = 0; r < group.size(); ++r) {
                for (const qsizetype t : targetsOfStore.at(group.at(r).store))
                    chosen[t] = r;
            }
            rows.reserve(sharedTargets.size());
            for (qsizetype t = 0; t < sharedTargets.size(); ++t) {
                if (chosen.at(t) >= 0) {
                    rows.append(row(group.at(chosen.at(t))));
                } else {
                    StorePrices store = sharedTargets.at(t).store;
                    store.products.clear();
                    const Ref &first = group.constFirst();
                    rows.append(
                        ProductWithStore{std::move(store),
                                         zeroProductForMissingStore(
                                             source.at(first.store).products.at(first.product)),
                                         false});
                }
            }
        } else if (filter.stores.isEmpty() && !filter.selectedStoreKey.isEmpty() &&
                   std::any_of(group.cbegin(), group.cend(), [&](const Ref &ref) {
                       // Groups the selected store does not carry fail this test and fall through
                       // to the last branch, which keeps their rows from all stores.
                       return stores.at(ref.store).selected;
                   })) {
            // Each row of the selected store stands for the group's last row
            // of the same store.
            for (const Ref &ref : group) {
                if (!stores.at(ref.store).selected)
                    continue;
                const QString &identity = stores.at(ref.store).identity;
                // Always ends at 0 or more, because the row being handled is itself in the group
                // and has this identity.
                qsizetype last = -1;
                for (qsizetype r = 0; r < group.size(); ++r) {
                    if (stores.at(group.at(r).store).identity == identity)
                        last = r;
                }
                rows.append(row(group.at(last)));
            }
        } else {
            rows.reserve(group.size());
            for (const Ref &ref : group)
                rows.append(row(ref));
        }
        // ItemView::product() reads the first row, and the sort below calls it, so an item without
        // rows must not enter the list.
        if (!rows.isEmpty())
            items.append(ItemView{std::move(rows)});
    }
    // The order goes by character code, so "Zebra" comes before "abacate" and "Água" after both.
    // Items with equal descriptions keep the order in which they first appeared in the source.
    std::stable_sort(items.begin(), items.end(), [](const ItemView &a, const ItemView &b) {
        return a.product().displayDescription() < b.product().displayDescription();
    });
    return items;
}

QString itemsSubtitle(const std::optional<StorePrices> &selectedStore, qsizetype count)
{
    return QString::number(count) + QStringLiteral(" itens encontrados - ") +
           (selectedStore ? selectedStore->storeName
                          : QStringLiteral("Todas as filiais selecionadas"));
}

// Blanks and case do not matter, so " nr " counts as "NR".
bool isEditablePromotion(const PricePromotion &promotion)
{
    return promotion.type.trimmed().toUpper() == QLatin1String("NR");
}

bool canSwitchPromotion(const PricePromotion &promotion)
{
    return isEditablePromotion(promotion) && !promotion.promotionId.trimmed().isEmpty() &&
           !promotion.storeId.trimmed().isEmpty();
}

// Without a selected store every promotion matches. When both sides have an id, the ids alone
// decide and the names are not consulted; if either lacks one, the normalised names are compared.
bool promotionMatchesSelectedStore(const PricePromotion &promotion,
                                   const std::optional<StorePrices> &selectedStore)
{
    if (!selectedStore)
        return true;
    if (!promotion.storeId.trimmed().isEmpty() && !selectedStore->storeId.trimmed().isEmpty())
        return promotion.storeId == selectedStore->storeId;
    return normalize(promotion.storeName) == normalize(selectedStore->storeName);
}

// Keeps a promotion when its own texts or one of its products match. It is kept whole, with all
// its products and not just the matching ones, and the order stays.
QList<PricePromotion> filteredPromotions(const QList<PricePromotion> &promotions,
                                         const std::optional<StorePrices> &selectedStore,
                                         const QString &searchText)
{
    const QString query = normalize(searchText);
    QList<PricePromotion> kept;
    for (const PricePromotion &promotion : promotions) {
        if (!promotionMatchesSelectedStore(promotion, selectedStore))
            continue;
        bool matches = query.isEmpty() || containsNormalized(promotion.description, query) ||
                       containsNormalized(promotion.storeName, query) ||
                       containsNormalized(promotion.type, query);
        // `!matches` skips the products when the promotion's own texts already match and stops at
        // the first product that does.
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

// Negative means cheaper than the standard price: 10.00 down to 8.00 gives (8 - 10) / 10 * 100 =
// -20. A standard price of 0 returns early, as the division has no meaning there.
double promotionVariation(const PromotionProduct &product)
{
    if (product.standardPrice == 0)
        return 0;
    return (product.promotionPrice - product.standardPrice) / product.standardPrice * 100;
}

} // namespace orvex::detail
