/*
 * Turns the chain definition into rows for company groups, their stores and each store's product
 * records. generateStores runs first and returns the store models; the caller has to put them into
 * chain.stores, next to the products, before generateStoreProducts can loop over both. A store's
 * segment sets the base figures, its state scales the price level, and random factors spread the
 * stores around them. The random streams are seeded from chain.seed, so the number and order of
 * draws are part of the result: an extra draw changes the values that follow it in the same
 * stream.
 */
#include "generator/chain_generator.h"

#include "core/calendar.h"
#include "core/database.h"
#include "core/random.h"
#include "generator/brazil_documents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace orvex::standin {
namespace {

// Base figures of a store segment, before the random spread. The profiles are brace-initialised by
// position, so reordering these fields silently swaps their values.
struct SegmentProfile
{
    double dailySales;
    double ticket;
    double itemsPerReceipt;
    double assortment;
    double area;
    // Square metres per employee: an area of 1300 at 21 gives about 62 people.
    double areaPerEmployee;
};

// Matches the segment text exactly; a text that matches none of the names tested gets the last
// profile, which is how "Supermercado" is served.
SegmentProfile segmentProfile(const std::string &segment)
{
    if (segment == "Hipermercado")
        return {310000, 118, 11.5, 1.0, 5200, 26};
    if (segment == "Atacarejo")
        return {240000, 162, 15.0, 0.55, 4300, 38};
    if (segment == "Vizinhanca")
        return {26000, 39, 5.2, 0.45, 380, 16};
    return {98000, 72, 8.4, 0.82, 1300, 21};
}

// Price level of a state relative to 1.0. A state missing from the table gets 0.97 rather than an
// error.
double regionalPriceFactor(const std::string &uf)
{
    static const std::map<std::string, double> factors = {{"SP", 1.04},
                                                          {"RJ", 1.06},
                                                          {"DF", 1.05},
                                                          {"SC", 1.02},
                                                          {"PR", 1.0},
                                                          {"RS", 1.01},
                                                          {"MG", 0.98},
                                                          {"GO", 0.97},
                                                          {"BA", 0.95},
                                                          {"PE", 0.95},
                                                          {"CE", 0.94}};
    const auto it = factors.find(uf);
    return it == factors.end() ? 0.97 : it->second;
}

// Permissions are stored as the text of a JSON array. Group 103 may only view; the other groups
// also get the request and edit rights.
std::string permissionsFor(int groupId)
{
    return groupId == 103 ? "[\"dashboard.view\"]"
                          : "[\"dashboard.view\",\"prices.request\",\"promotions.manage\","
                            "\"goals.edit\",\"benchmark.edit\"]";
}

// Makes a shelf price ending in 9: rounds to whole cents, raises anything lower to 99, then
// replaces the last digit. 1234 and 1230 both become 1239, and 50 becomes 99. Past the minimum,
// the last step can raise a price by up to 9 cents but never lowers it.
std::int64_t roundToNine(double cents)
{
    auto value = static_cast<std::int64_t>(std::llround(cents));
    value = std::max<std::int64_t>(value, 99);
    return value - value % 10 + 9;
}

} // namespace

std::vector<StoreModel> generateStores(Database &db, const ChainModel &chain)
{
    Statement group = db.prepare(
        "INSERT INTO company_group(id, name, legal_name, tenant_id, login_tenant_id, permissions) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    Statement store = db.prepare(
        "INSERT INTO store(id, group_id, code, cnpj, trade_name, legal_name, city, uf, segment, "
        "area_m2, employees, opened_day) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
        "?12)");
    // One stream serves all stores in definition order, so inserting a store or a draw changes the
    // figures of the stores after it.
    Random random(mixSeed(chain.seed, 0x5709E5ULL));
    std::vector<StoreModel> stores;
    std::int64_t nextId = 1;
    for (const GroupDefinition &definition : chainDefinition(chain.kind)) {
        group.bind(1, definition.id).bind(2, definition.name).bind(3, definition.legalName);
        // An empty tenant is written as NULL, which keeps a group without one distinct from a
        // group with a tenant text.
        definition.tenantId.empty() ? group.bindNull(4) : group.bind(4, definition.tenantId);
        definition.loginTenantId.empty() ? group.bindNull(5)
                                         : group.bind(5, definition.loginTenantId);
        group.bind(6, permissionsFor(definition.id)).run();
        int branch = 1;
        for (const StoreDefinition &s : definition.stores) {
            const SegmentProfile profile = segmentProfile(s.segment);
            StoreModel m;
            m.id = nextId++;
            m.groupId = definition.id;
            m.uf = s.uf;
            m.segment = s.segment;
            const CivilDate now = civilDate(chain.today);
            // Counts months as year * 12 + (month - 1), so subtraction crosses years without
            // special cases. In March 2025 a store opened 60 months ago gives 24302 - 60 = 24242,
            // which is year 2020, remainder 2, so 1 March 2020. Up to 20 random days are added,
            // and the result is never earlier than 1990.
            const int months = now.year * 12 + now.month - 1 - s.openedMonthsAgo;
            m.openedDay = std::max(dayNumber(months / 12, months % 12 + 1, 1) +
                                       static_cast<int>(random.between(0, 20)),
                                   dayNumber(1990, 1, 1));
            m.dailySales = profile.dailySales * random.uniform(0.78, 1.22);
            // The regional factor is applied here as well as in priceFactor, so receipts grow with
            // the prices they are made of.
            m.ticket = profile.ticket * random.uniform(0.9, 1.1) * regionalPriceFactor(s.uf);
            m.itemsPerReceipt = profile.itemsPerReceipt * random.uniform(0.9, 1.1);
            m.priceFactor = regionalPriceFactor(s.uf);
            m.assortment = profile.assortment;
            m.areaM2 = std::round(profile.area * random.uniform(0.8, 1.2) / 10.0) * 10.0;
            // Uses the area already rounded to tens, so the stored head count and area fit
            // together.
            m.employees = static_cast<int>(
                std::round(m.areaM2 / profile.areaPerEmployee * random.uniform(0.85, 1.15)));
            // Other segments keep the opening hours that StoreModel starts with, 7 to 22.
            if (s.segment == "Vizinhanca") {
                m.openHour = 7;
                m.closeHour = 23;
            } else if (s.segment == "Atacarejo") {
                m.openHour = 7;
                m.closeHour = 21;
            }
            // The branch number restarts in every group, so codes repeat between groups; only the
            // id, which keeps counting, identifies a store across the chain.
            char code[16];
            std::snprintf(code, sizeof code, "%02d", branch);
            char twelve[16];
            // An 8-digit root and a 4-digit branch form the twelve digits that the check digits
            // are computed from: root 12345678, branch 1 gives 123456780001.
            std::snprintf(twelve, sizeof twelve, "%s%04d", definition.cnpjRoot.c_str(), branch);
            store.bind(1, m.id)
                .bind(2, definition.id)
                .bind(3, code)
                .bind(4, cnpjWithCheckDigits(twelve))
                .bind(5, s.tradeName)
                .bind(6, definition.legalName)
                .bind(7, s.city)
                .bind(8, s.uf)
                .bind(9, s.segment)
                .bind(10, m.areaM2)
                .bind(11, m.employees)
                .bind(12, m.openedDay)
                .run();
            stores.push_back(m);
            ++branch;
        }
    }
    return stores;
}

// Share of the products for resale whose stock balance reads zero or below.
constexpr double kStockShortfallShare = 0.04;

// Each store has its own stream, so a change to one store's draws leaves the others alone.
// Products the store does not carry are skipped before anything is drawn and use no document
// number.
void generateStoreProducts(Database &db, const ChainModel &chain)
{
    Statement insert = db.prepare(
        "INSERT INTO store_product(store_id, product_id, price_cents, cost_cents, "
        "average_cost_cents, accounting_cost_cents, registered_purchase_cents, stock, "
        "last_sale_day, last_purchase_day, last_purchase_document, last_purchase_quantity, "
        "last_purchase_cents, pending_price_cents) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, NULL)");
    for (const StoreModel &store : chain.stores) {
        Random random(mixSeed(chain.seed, 0x9A1CE000ULL + static_cast<std::uint64_t>(store.id)));
        std::int64_t invoice = 40000 + random.between(0, 50000);
        for (const ProductModel &p : chain.products) {
            if (!storeCarries(store, p, chain.seed))
                continue;
            const double price =
                static_cast<double>(p.priceCents) * store.priceFactor * random.uniform(0.97, 1.03);
            // Goods for the stores' own use keep the catalogue price, without regional factor or
            // rounding. For resale, 1000 cents at factor 1.04 and a neutral draw gives 1040, then
            // 1049; with a cost ratio of 0.75 the cost is 787.
            const std::int64_t priceCents = p.forResale ? roundToNine(price) : p.priceCents;
            const double cost = static_cast<double>(priceCents) * p.costRatio;
            const auto costCents = static_cast<std::int64_t>(std::llround(cost));
            const auto averageCents =
                static_cast<std::int64_t>(std::llround(cost * random.uniform(0.96, 1.02)));
            // Weighed goods get a stock with three decimals, counted goods a whole number whose
            // upper limit grows with popularity: 440 at popularity 1, 80 at 0.1.
            double stock = p.weighed ? std::round(random.uniform(5, 180) * 1000) / 1000
                                     : static_cast<double>(random.between(
                                           0, 40 + static_cast<int>(p.popularity * 400)));
            // A few shelves sell ahead of their stock records (goods sold before
            // their receipt was entered, a count gone wrong): the balance reads
            // zero or below. Drawn from a stream of their own, so that the rest
            // of the chain is the same as without them.
            Random records(mixSeed(chain.seed ^ 0x57C0CC0057C0CC00ULL,
                                   static_cast<std::uint64_t>(store.id) * 1000003ULL +
                                       static_cast<std::uint64_t>(p.id)));
            // Replaces the balance drawn above with a whole number from 0 down to -6, for weighed
            // goods too. The stock draw has been made by then, so the main stream is not shifted.
            if (p.forResale && records.uniform(0, 1) < kStockShortfallShare)
                stock = -static_cast<double>(records.between(0, 6));
            const int lastPurchase =
                chain.today - static_cast<int>(random.between(1, p.forResale ? 24 : 70));
            const double quantity = p.weighed ? std::round(random.uniform(20, 300))
                                              : static_cast<double>(random.between(1, 20) * 6);
            // The same average is bound as both average cost and accounting cost.
            insert.bind(1, store.id)
                .bind(2, p.id)
                .bind(3, priceCents)
                .bind(4, costCents)
                .bind(5, averageCents)
                .bind(6, averageCents)
                .bind(7, static_cast<std::int64_t>(std::llround(cost * random.uniform(0.98, 1.06))))
                .bind(8, stock);
            // Products with popularity above 0.1 last sold today or yesterday, slower ones up to
            // 20 days ago. Goods not for resale have no sale day, hence NULL.
            if (p.forResale)
                insert.bind(9,
                            chain.today -
                                static_cast<int>(random.between(0, p.popularity > 0.1 ? 1 : 20)));
            else
                insert.bindNull(9);
            insert.bind(10, lastPurchase)
                .bind(11, std::to_string(invoice++))
                .bind(12, quantity)
                .bind(13,
                      static_cast<std::int64_t>(std::llround(cost * random.uniform(0.97, 1.03))))
                .run();
        }
    }
}

} // namespace orvex::standin
