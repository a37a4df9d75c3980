/*
 * Builds the JSON of store prices and promotions from database rows and catalog entries, and picks
 * the product ids to show. Lists of stores and products reach SQL as JSON text that json_each
 * unfolds, so one bound parameter carries a list of any length. storePrices() gathers the monthly
 * movements of all its stores first, then runs one query per store and joins both with the
 * catalog. The two id searches return their results in display order, in the form storePrices()
 * takes and whose order it keeps. The statements here only read.
 */
#include "api/price_records.h"

#include "api/product_catalog.h"
#include "core/calendar.h"
#include "core/database.h"
#include "core/json_text.h"
#include "core/random.h"

#include <cmath>
#include <map>

namespace orvex::standin {
namespace {

// Ids 3 and 7 give "[3,7]"; no ids give "[]", which json_each turns into no rows, so an empty list
// matches nothing rather than everything. The array position becomes the json_each key that
// storePrices() sorts by.
std::string idsJson(const std::vector<std::int64_t> &ids)
{
    std::string json = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i)
            json += ',';
        json += std::to_string(ids[i]);
    }
    return json + "]";
}

std::string storesJson(const std::vector<StoreRow> &stores)
{
    std::vector<std::int64_t> ids;
    ids.reserve(stores.size());
    for (const StoreRow &store : stores)
        ids.push_back(store.id);
    return idsJson(ids);
}

using MovementKey = std::pair<std::int64_t, std::int64_t>; // store, product

// Goods out are the month's sales; goods in follow them in whole cases, a little ahead.
std::map<MovementKey, boost::json::array>
movements(Database &db, const std::string &stores, const std::string &products, int year)
{
    // Rows arrive sorted by month, so each array is in month order. A store and product without
    // rows in the year get no entry, which storePrices() has to allow for.
    std::map<MovementKey, boost::json::array> result;
    // INDEXED BY makes SQLite reject the statement if that index is missing or unusable, so
    // dropping or renaming it breaks this query. The product ids should be distinct: a repeated
    // one joins twice and doubles its months.
    Statement query = db.prepare(
        "SELECT pm.store_id, pm.product_id, pm.month, pm.quantity "
        "FROM json_each(?2) AS wanted JOIN product_month pm INDEXED BY product_month_product "
        "  ON pm.product_id = wanted.value "
        "WHERE pm.store_id IN (SELECT value FROM json_each(?1)) AND pm.month BETWEEN ?3 AND ?4 "
        "ORDER BY pm.store_id, pm.product_id, pm.month");
    // Months are stored as year * 100 + month, so 2024 covers 202401 to 202412.
    query.bind(1, stores).bind(2, products).bind(3, year * 100 + 1).bind(4, year * 100 + 12);
    while (query.step()) {
        const std::int64_t store = query.integer(0);
        const std::int64_t product = query.integer(1);
        const auto month = static_cast<int>(query.integer(2));
        const double exits = query.real(3);
        // The seed comes from store, product and month, not from the clock or the row order, so
        // the factor drawn below belongs to that one month whatever else is queried.
        Random random(mixSeed(static_cast<std::uint64_t>(store * 7919 + product),
                              static_cast<std::uint64_t>(month)));
        // Whole quantities are rounded up to full cases: 30 sold with a factor of 1.05 is 31.5, or
        // 2.625 cases of 12, so 3 cases and 36 units. A quantity with a fraction is not sold by
        // the case and keeps its decimals.
        const double caseSize = exits >= 24 ? 12.0 : 6.0;
        const double entries =
            exits == std::floor(exits)
                ? std::ceil(exits * random.uniform(0.95, 1.15) / caseSize) * caseSize
                : rounded(exits * random.uniform(0.95, 1.15), 3);
        // Splits the stored month again: 202403 becomes year 2024 and month 3.
        result[{store, product}].push_back({{"year", month / 100},
                                            {"month", month % 100},
                                            {"entriesQuantity", entries},
                                            {"exitsQuantity", rounded(exits, 3)}});
    }
    return result;
}

// Only a path that starts with a slash gets the base in front; an empty value or a full address is
// returned unchanged. The base should therefore not end in a slash.
std::string photoUrl(const std::string &photo, const std::string &biBaseUrl)
{
    return !photo.empty() && photo[0] == '/' ? biBaseUrl + photo : photo;
}

// The time of day is derived from the product id, so it stays the same between calls and falls
// from 08:00 to 20:59. For product 25, 925 % 780 is 145, and 480 + 145 = 625 minutes gives
// T10:25:00.
std::string saleMoment(std::int64_t day, std::int64_t productId)
{
    const int minutes = 8 * 60 + static_cast<int>((productId * 37) % (13 * 60));
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:00", minutes / 60, minutes % 60);
    return isoDate(static_cast<int>(day)) + time;
}

// Null stays null in the answer, so that "no price" can be told from a price of zero.
boost::json::value optionalMoney(const Statement &row, int column)
{
    return row.isNull(column) ? boost::json::value(nullptr) : money(row.integer(column));
}

// The column numbers are positions in the SELECT of storePrices(); adding or moving a column there
// means renumbering here. Amounts are read as whole cents, and the final cost is rounded back to a
// cent: an average cost of 2000 gives 2073.
boost::json::object
productRecord(const Statement &row, const ProductInfo &product, const std::string &biBaseUrl)
{
    const std::int64_t price = row.integer(2);
    boost::json::object record{
        {"productId", std::to_string(product.id)},
        {"productName", product.description},
        {"productCode", product.code},
        {"currentPrice", money(price)},
        {"barcode", product.barcode},
        {"fullDescription", product.description},
        {"shortDescription", product.shortDescription},
        {"unit", product.unit},
        {"productTypeCode", product.typeCode},
        {"productTypeName", product.typeName},
        {"photoUrl", photoUrl(product.photo, biBaseUrl)},
        {"stockBalance", rounded(row.real(7), 3)},
        {"costPrice", money(row.integer(3))},
        {"averageCost", money(row.integer(4))},
        {"accountingCost", money(row.integer(5))},
        // Final cost adds the taxes the store cannot recover to the average cost.
        {"finalCost", money(std::llround(static_cast<double>(row.integer(4)) * 1.0365))},
        {"registeredPurchasePrice", money(row.integer(6))}};
    // No separate sale price is stored, so the current price stands in for it. Price and date hang
    // on the same column and are null together for a product never sold.
    record["lastSalePrice"] = row.isNull(8) ? boost::json::value(nullptr) : money(price);
    record["lastSaleDate"] = row.isNull(8)
                                 ? boost::json::value(nullptr)
                                 : boost::json::value(saleMoment(row.integer(8), product.id));
    // Only the day of a purchase is stored; the hour is fixed.
    record["lastPurchaseDate"] =
        row.isNull(9) ? boost::json::value(nullptr)
                      : boost::json::value(isoDate(static_cast<int>(row.integer(9))) + "T07:30:00");
    record["lastPurchaseDocument"] = row.text(10);
    record["lastPurchaseQuantity"] = rounded(row.real(11), 3);
    record["lastPurchasePrice"] = money(row.integer(12));
    record["lastSupplier"] = product.supplier;
    record["pendingPrice"] = optionalMoney(row, 13);
    return record;
}

} // namespace

boost::json::array storePrices(Database &db,
                               const ProductCatalog &catalog,
                               const std::vector<StoreRow> &stores,
                               const std::vector<std::int64_t> &productIds,
                               int year,
                               const std::string &biBaseUrl)
{
    const std::string products = idsJson(productIds);
    // Fetched once for all stores, ahead of the loop, which then only looks up its pairs.
    auto moves = movements(db, storesJson(stores), products, year);
    // Sorting by wanted.key returns the products in the order of productIds, so a ranking made by
    // the caller survives. Products the store does not carry drop out in the join.
    Statement query = db.prepare(
        "SELECT sp.store_id, sp.product_id, sp.price_cents, sp.cost_cents, sp.average_cost_cents, "
        "sp.accounting_cost_cents, sp.registered_purchase_cents, sp.stock, sp.last_sale_day, "
        "sp.last_purchase_day, sp.last_purchase_document, sp.last_purchase_quantity, "
        "sp.last_purchase_cents, sp.pending_price_cents, wanted.key "
        "FROM json_each(?2) AS wanted JOIN store_product sp ON sp.product_id = wanted.value AND "
        "sp.store_id = ?1 "
        "ORDER BY wanted.key");
    boost::json::array result;
    for (const StoreRow &store : stores) {
        boost::json::array list;
        query.bind(1, store.id).bind(2, products);
        while (query.step()) {
            // A product the catalog does not know is left out, as its name, code and unit would be
            // missing.
            const ProductInfo *product = catalog.find(query.integer(1));
            if (!product)
                continue;
            boost::json::object record = productRecord(query, *product, biBaseUrl);
            // Each pair is needed once, so its array is moved out of the map, not copied. A pair
            // without movements gets an empty array, not a missing field.
            auto move = moves.find({store.id, product->id});
            record["monthlyMovements"] =
                move == moves.end() ? boost::json::array() : std::move(move->second);
            list.push_back(std::move(record));
        }
        // The statement serves every store and must be reset before the next bind, which SQLite
        // refuses on a statement still in progress.
        query.reset();
        // Added even when the list is empty, so the answer has one entry per store, in the order
        // given.
        result.push_back({{"storeId", std::to_string(store.id)},
                          {"storeName", store.tradeName},
                          {"products", std::move(list)}});
    }
    return result;
}

boost::json::array promotions(Database &db,
                              const ProductCatalog &catalog,
                              const std::vector<StoreRow> &stores,
                              int start,
                              int end)
{
    // Kept apart from the promotion query because both are open at once: this one runs to its end
    // for each promotion row, without moving the outer one.
    Statement items = db.prepare(
        "SELECT product_id, standard_cents, promotion_cents, pending_cents, pending_status "
        "FROM promotion_product WHERE promotion_id = ?1 ORDER BY product_id");
    // Takes promotions that overlap the period by at least one day, both ends included. For days
    // 100 to 110, one running from 95 to 100 is listed and one starting on 111 is not.
    Statement query = db.prepare(
        "SELECT id, description, type, active, start_day, end_day, product_count FROM promotion "
        "WHERE store_id = ?1 AND end_day >= ?2 AND start_day <= ?3 ORDER BY start_day DESC, id");
    boost::json::array result;
    for (const StoreRow &store : stores) {
        query.bind(1, store.id).bind(2, start).bind(3, end);
        while (query.step()) {
            boost::json::array products;
            items.bind(1, query.integer(0));
            while (items.step()) {
                const ProductInfo *product = catalog.find(items.integer(0));
                // Unlike storePrices(), a product unknown to the catalog stays in the list, with a
                // general name, since its promotion prices come from the promotion row.
                boost::json::object item{
                    {"productId", std::to_string(items.integer(0))},
                    {"productCode", product ? product->code : ""},
                    {"productName", product ? product->description : "Produto"},
                    {"standardPrice", money(items.integer(1))},
                    {"promotionPrice", money(items.integer(2))}};
                // Without a pending price both fields are absent, not null.
                if (!items.isNull(3)) {
                    item["pendingStatus"] = items.text(4);
                    item["pendingPrice"] = money(items.integer(3));
                }
                products.push_back(std::move(item));
            }
            items.reset();
            const bool active = query.integer(3) != 0;
            // The answer is one flat list across stores, so each entry names its store.
            // productCount is the stored figure, not the length of products.
            result.push_back({{"promotionId", std::to_string(query.integer(0))},
                              {"storeId", std::to_string(store.id)},
                              {"description", query.text(1)},
                              {"storeName", store.tradeName},
                              {"productCount", query.integer(6)},
                              {"type", query.text(2)},
                              {"active", active},
                              // Readers that look at the ERP's situation code see the same state.
                              {"status", active ? "A" : "I"},
                              {"startDate", isoDate(static_cast<int>(query.integer(4)))},
                              {"endDate", isoDate(static_cast<int>(query.integer(5)))},
                              {"products", std::move(products)}});
        }
        query.reset();
    }
    return result;
}

std::vector<std::int64_t> recentlyRequestedProducts(Database &db,
                                                    const std::vector<StoreRow> &stores,
                                                    std::int64_t sinceSeconds)
{
    // Grouping lists a product once however many stores or requests it has, and its newest request
    // sets its place: with requests 4 and 9 for one product and 7 for another, the first comes
    // first. Changes that belong to a promotion are left out.
    Statement query = db.prepare(
        "SELECT product_id FROM price_change WHERE promotion_id IS NULL AND requested_at >= ?2 "
        "AND store_id IN (SELECT value FROM json_each(?1)) "
        "GROUP BY product_id ORDER BY MAX(id) DESC");
    query.bind(1, storesJson(stores)).bind(2, sinceSeconds);
    std::vector<std::int64_t> ids;
    while (query.step())
        ids.push_back(query.integer(0));
    return ids;
}

std::vector<std::int64_t>
searchProducts(Database &db, const std::vector<StoreRow> &stores, const ItemQuery &item)
{
    // A product must be carried by at least one of the stores. With a search text, exact code or
    // barcode matches lead and the rest follow by description. Without one, products with a price
    // request since ?5 lead, then the most popular. The CASE terms turn constant when a text is
    // given, so they do not disturb that order.
    Statement query = db.prepare(
        "SELECT p.id FROM product p WHERE (?2 = 0 OR p.type_code = '01') "
        "AND (?3 = '' OR p.code = ?3 OR p.barcode LIKE '%' || ?3 || '%' OR "
        "p.description LIKE '%' || ?3 || '%') "
        "AND EXISTS (SELECT 1 FROM store_product sp WHERE sp.product_id = p.id "
        "  AND sp.store_id IN (SELECT value FROM json_each(?1))) "
        "ORDER BY (p.code = ?3 OR p.barcode = ?3) DESC, "
        "CASE WHEN ?3 = '' THEN EXISTS (SELECT 1 FROM price_change pc WHERE pc.product_id = p.id "
        "  AND pc.promotion_id IS NULL AND pc.requested_at >= ?5 "
        "  AND pc.store_id IN (SELECT value FROM json_each(?1))) ELSE 0 END DESC, "
        "CASE WHEN ?3 = '' THEN -p.popularity ELSE 0 END, "
        "p.description LIMIT ?4");
    // The parameters are numbered, so ?1 and ?3 are bound once though the SQL uses them several
    // times. A 0 in ?2 switches the type filter off.
    query.bind(1, storesJson(stores))
        .bind(2, item.resaleOnly ? 1 : 0)
        .bind(3, item.text)
        .bind(4, item.limit)
        .bind(5, item.requestedSince);
    std::vector<std::int64_t> ids;
    while (query.step())
        ids.push_back(query.integer(0));
    return ids;
}

} // namespace orvex::standin
