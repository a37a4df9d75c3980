/*
 * Gives each store the same set of promotions with its own products and prices, then writes
 * benchmark limits, store profiles and ABC settings. Both entry points read the finished chain
 * model, so they run after the stores and products are generated. generatePromotions() also reads
 * prices back from store_product, which must be filled by then. The benchmark part uses no random
 * numbers: it follows from the groups, the stores and their order.
 */
#include "core/calendar.h"
#include "core/database.h"
#include "core/random.h"
#include "generator/catalog_templates.h"
#include "generator/chain_generator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace orvex::standin {
namespace {

// One promotion as planned for every store. Dates are offsets from today, so a rebuilt dataset
// keeps the same mix of running and finished promotions.
struct PromotionPlan
{
    const char *description;
    const char *type;
    bool active;
    int startOffset; // days from today
    int endOffset;
    const char *section; // empty: any section
    int products;        // products loaded into the data store
    int extraCounted;    // products the back office counts but has not loaded yet
};

// The rows cover different states: inactive although its dates include today, long finished,
// counted products with none loaded (0 and 18), partly loaded (7 of 10), and active with no
// products at all.
const PromotionPlan plans[] = {
    {"Quarta Verde - Hortifruti", "NR", true, -24, 6, "HORTIFRUTI", 8, 0},
    {"Festival de Carnes", "NR", true, -10, 12, "ACOUGUE", 10, 0},
    {"Ofertas da Semana - Encarte", "ENCARTE", true, -3, 4, "", 22, 0},
    {"Clube de Vantagens - Laticinios", "CLUBE", true, -40, 20, "LATICINIOS", 12, 0},
    {"Leve Mais Pague Menos - Limpeza", "NR", false, -15, 15, "LIMPEZA", 9, 0},
    {"Aniversario da Loja", "NR", true, -2, 13, "", 0, 18},
    {"Semana da Cerveja", "NR", true, -5, 2, "BEBIDAS ALCOOLICAS", 7, 3},
    {"Esquenta Black Friday", "ENCARTE", false, -220, -205, "", 16, 0},
    {"Oferta Relampago", "NR", true, -1, 1, "", 0, 0},
};

// Maps a section name to the same index that ProductModel::section holds.
std::map<std::string, int> sectionIndexByName()
{
    std::map<std::string, int> index;
    const auto &sections = catalogTemplates();
    for (std::size_t i = 0; i < sections.size(); ++i)
        index[sections[i].name] = static_cast<int>(i);
    return index;
}

// Products on sale in this store that are not too slow-moving; a negative section accepts all
// sections. The pointers lead into chain.products, so that vector must not change while they are
// used.
std::vector<const ProductModel *>
candidatesFor(const ChainModel &chain, const StoreModel &store, int section)
{
    std::vector<const ProductModel *> result;
    for (const ProductModel &p : chain.products)
        if (p.forResale && (section < 0 || p.section == section) && p.popularity > 0.05 &&
            storeCarries(store, p, chain.seed))
            result.push_back(&p);
    return result;
}

// Returns 0 if the store has no record of the product. Candidates have passed storeCarries(), the
// same test that decided which records were written.
std::int64_t storePrice(Database &db, std::int64_t store, std::int64_t product)
{
    Statement query =
        db.prepare("SELECT price_cents FROM store_product WHERE store_id = ?1 AND product_id = ?2");
    query.bind(1, store).bind(2, product);
    return query.step() ? query.integer(0) : 0;
}

} // namespace

void generatePromotions(Database &db, const ChainModel &chain)
{
    const auto sections = sectionIndexByName();
    Statement promotion =
        db.prepare("INSERT INTO promotion(store_id, description, type, active, start_day, end_day, "
                   "product_count) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    Statement item = db.prepare(
        "INSERT OR IGNORE INTO promotion_product(promotion_id, product_id, standard_cents, "
        "promotion_cents) VALUES(?1, ?2, ?3, ?4)");
    for (const StoreModel &store : chain.stores) {
        // One stream per store runs through all plans, so a changed product number in one plan
        // alters the picks of the plans after it.
        Random random(mixSeed(chain.seed, 0x980E0000ULL + static_cast<std::uint64_t>(store.id)));
        for (const PromotionPlan &plan : plans) {
            // at() throws if the catalogue has no section of that name, so renaming a section
            // there means renaming it in the plans too.
            const int section = *plan.section ? sections.at(plan.section) : -1;
            const auto candidates = candidatesFor(chain, store, section);
            // With no candidates this is 0, the loop below does not run, and its modulo never
            // divides by zero.
            const int loaded = std::min<int>(plan.products, static_cast<int>(candidates.size()));
            promotion.bind(1, store.id)
                .bind(2, plan.description)
                .bind(3, plan.type)
                .bind(4, plan.active ? 1 : 0)
                .bind(5, chain.today + plan.startOffset)
                .bind(6, chain.today + plan.endOffset)
                .bind(7, loaded + plan.extraCounted)
                .run();
            // Must be read before the product rows are inserted, because those inserts can change
            // the last id.
            const std::int64_t promotionId = db.lastInsertId();
            for (int i = 0; i < loaded; ++i) {
                // Picks are independent, so a product can come up twice; OR IGNORE lets a
                // conflicting second row pass without an error.
                const ProductModel *p =
                    candidates[static_cast<std::size_t>(random.next() % candidates.size())];
                const std::int64_t standard = storePrice(db, store.id, p->id);
                // A discount of 7 to 22 percent, then an ending in 9 and a floor of 49 cents: 1049
                // * 0.85 rounds to 892, which becomes 899.
                auto promo = static_cast<std::int64_t>(
                    std::llround(static_cast<double>(standard) * random.uniform(0.78, 0.93)));
                promo = std::max<std::int64_t>(promo - promo % 10 + 9, 49);
                item.bind(1, promotionId).bind(2, p->id).bind(3, standard).bind(4, promo).run();
            }
        }
    }
}

namespace {

// Two limits per measure make three bands: bad up to the first, fair between them, ok from the
// second on.
struct Thresholds
{
    double ticketBad, ticketOk, receiptsBad, receiptsOk, areaBad, areaOk;
};

// How the catalog lists a store's profile (see benchmark_catalog.cpp), in turn per group.
const char *const profileKeyStyles[] = {"id", "code", "document", "code-after-blank-id"};

// The last line serves "Geral", the general row of each group, and unknown segments.
Thresholds thresholdsFor(const std::string &segment)
{
    if (segment == "Hipermercado")
        return {90, 130, 0.35, 0.6, 20, 30};
    if (segment == "Atacarejo")
        return {120, 180, 0.25, 0.4, 30, 45};
    if (segment == "Vizinhanca")
        return {28, 45, 1.2, 2.0, 12, 20};
    if (segment == "Supermercado")
        return {55, 80, 0.7, 1.1, 16, 24};
    return {50, 85, 0.6, 1.2, 18, 28};
}

} // namespace

void generateBenchmarks(Database &db, const ChainModel &chain)
{
    // Parameters 4 to 9 are each used twice, so the end of one band is also the start of the next
    // and no gap can open between them.
    Statement item =
        db.prepare("INSERT OR IGNORE INTO benchmark_item(group_id, uf, segmento, ticket_ruim_max, "
                   "ticket_razoavel_min, ticket_razoavel_max, ticket_ok_min, cupons_ruim_max, "
                   "cupons_razoavel_min, cupons_razoavel_max, cupons_ok_min, area_ruim_max, "
                   "area_razoavel_min, area_razoavel_max, area_ok_min, customizado, position) "
                   "VALUES(?1, ?2, ?3, ?4, ?4, ?5, ?5, ?6, ?6, ?7, ?7, ?8, ?8, ?9, ?9, 0, ?10)");
    Statement profile = db.prepare("INSERT INTO store_profile(store_id, uf, segmento, area_m2, "
                                   "employees, customizado, listed_as) "
                                   "VALUES(?1, ?2, ?3, ?4, ?5, 0, ?6)");
    Statement abc = db.prepare(
        "INSERT OR IGNORE INTO abc_settings(group_id, a, b, c, d, e) VALUES(?1, 50, 25, 15, 9, 1)");
    std::map<int, int> positions;
    // Only the ticket limits follow regional prices: Supermercado in SP gets 55 * 1.05 = 58 and 80
    // * 1.05 = 84 after rounding. The position counter moves on even when OR IGNORE drops a
    // repeated row, so positions give an order but may have gaps.
    auto addItem = [&](int group, const std::string &uf, const std::string &segment) {
        const Thresholds t = thresholdsFor(segment);
        const double regional = uf == "SP" || uf == "RJ" || uf == "DF" ? 1.05
                                : uf == "BA" || uf == "PE"             ? 0.92
                                                                       : 1.0;
        item.bind(1, group)
            .bind(2, uf)
            .bind(3, segment)
            .bind(4, std::round(t.ticketBad * regional))
            .bind(5, std::round(t.ticketOk * regional))
            .bind(6, t.receiptsBad)
            .bind(7, t.receiptsOk)
            .bind(8, t.areaBad)
            .bind(9, t.areaOk)
            .bind(10, positions[group]++)
            .run();
    };
    for (const GroupDefinition &group : chainDefinition(chain.kind)) {
        // Comes before the store rows so that the general entry has position 0 in every group.
        addItem(group.id, "SP", "Geral");
        abc.bind(1, group.id).run();
    }
    // Points into chain.stores, since the loop below recognises the store by its address. If two
    // opened on the same day, the first one is kept.
    const StoreModel *newest = nullptr;
    for (const StoreModel &store : chain.stores) {
        addItem(store.groupId, store.uf, store.segment);
        if (store.groupId == 101 && (!newest || store.openedDay > newest->openedDay))
            newest = &store;
    }
    // The newest store of the main network has no operational profile yet. The others are
    // listed under different keys of their store, as profiles entered over the years were.
    std::map<int, int> listed;
    for (const StoreModel &store : chain.stores) {
        if (&store == newest)
            continue;
        // The key style advances per group and the skipped store uses no turn. In demo, the main
        // network's six listed stores get id, code, document, code-after-blank-id, id and code.
        profile.bind(1, store.id)
            .bind(2, store.uf)
            .bind(3, store.segment)
            .bind(4, store.areaM2)
            .bind(5, store.employees)
            .bind(6, profileKeyStyles[listed[store.groupId]++ % std::size(profileKeyStyles)])
            .run();
    }
}

} // namespace orvex::standin
