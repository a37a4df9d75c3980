/*
 * Builds the product catalogue: expands the templates into candidates, cuts that list to the
 * wanted size, then prices each item, writes its row and keeps a model of it in memory. One
 * Random, seeded from the dataset seed, runs through selection, pricing, photos and suppliers, so
 * adding, removing or reordering a draw changes what follows for the same seed. Sections and
 * suppliers are inserted first because product rows refer to them by id. storeCarries stays
 * outside that stream and can be asked in any order.
 */
#include "generator/catalog_generator.h"

#include "core/database.h"
#include "core/random.h"
#include "generator/brazil_documents.h"
#include "generator/catalog_templates.h"
#include "generator/png_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvex::standin {
namespace {

// One sellable combination before it has an id or a price. The item pointer leads into the list
// held by catalogTemplates(); brand and size are positions in that item's lists, and pricing
// depends on them.
struct Candidate
{
    int section = 0;
    const ItemTemplate *item = nullptr;
    std::size_t brand = 0;
    std::size_t size = 0;
    std::string variant;
    int pack = 1; // 1: single unit; more: a multipack of the same item
    std::string description;
};

const int packSizes[] = {1, 2, 3, 6, 12, 24};
// Product lines a large catalogue adds on top of the regular items.
const char *const productLines[] = {"", " EMB ECONOMICA", " EDICAO LIMITADA", " NOVA FORMULA"};

// Makes one candidate per brand, size and variant. packLevel and line index packSizes and
// productLines, so they must stay below 6 and 4.
void addCandidates(
    std::vector<Candidate> &result, int section, const ItemTemplate &item, int packLevel, int line)
{
    if ((packLevel > 0 || line > 0) && item.unit == "KG")
        return;
    const std::vector<std::string> variants =
        item.variants.empty() ? std::vector<std::string>{""} : item.variants;
    for (std::size_t b = 0; b < item.brands.size(); ++b)
        for (std::size_t z = 0; z < item.sizes.size(); ++z)
            for (const std::string &variant : variants) {
                Candidate c{section, &item, b, z, variant, packSizes[packLevel], {}};
                c.description = item.noun + (item.brands[b].empty() ? "" : " " + item.brands[b]) +
                                (variant.empty() ? "" : " " + variant);
                if (item.sizes[z] != "KG" && item.sizes[z] != "UN")
                    c.description += " " + item.sizes[z];
                if (c.pack > 1)
                    c.description += " C/" + std::to_string(c.pack);
                c.description += productLines[line];
                result.push_back(std::move(c));
            }
}

// Line and pack level are the outer loops, so the single regular items come first;
// chooseCandidates relies on that prefix.
std::vector<Candidate> enumerateCandidates(int packLevels, int lines = 1)
{
    std::vector<Candidate> result;
    const auto &sections = catalogTemplates();
    for (int line = 0; line < lines; ++line) {
        for (int packLevel = 0; packLevel < packLevels; ++packLevel) {
            for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
                for (const ItemTemplate &item : sections[s].items)
                    addCandidates(result, s, item, packLevel, line);
            }
        }
    }
    return result;
}

// Base items first, then multipacks, each level shuffled, until the catalogue is full.
std::vector<Candidate> chooseCandidates(int count, Random &random)
{
    for (int levels = 1; levels <= 9; ++levels) {
        // Levels 1 to 6 add pack sizes; 7, 8 and 9 keep all six and use 2, 3 and 4 product lines.
        // Level 9 is accepted even when it falls short of count.
        const int lines = levels <= 6 ? 1 : levels - 5;
        std::vector<Candidate> all = enumerateCandidates(std::min(levels, 6), lines);
        if (static_cast<int>(all.size()) < count && levels < 9)
            continue;
        // The base items keep template order. When count is smaller than this prefix, the cut
        // below drops the last sections first.
        std::vector<Candidate> base(all.begin(),
                                    all.begin() + static_cast<long>(enumerateCandidates(1).size()));
        std::vector<Candidate> rest(all.begin() + static_cast<long>(base.size()), all.end());
        // Fisher-Yates over the whole remainder, so pack sizes and product lines mix in one pool.
        for (std::size_t i = rest.size(); i > 1; --i)
            std::swap(rest[i - 1], rest[static_cast<std::size_t>(random.next() % i)]);
        base.insert(base.end(), rest.begin(), rest.end());
        if (static_cast<int>(base.size()) > count)
            base.resize(static_cast<std::size_t>(count));
        return base;
    }
    return {};
}

// Shelf prices end in 9 or 0 centavos, as Brazilian shoppers expect.
std::int64_t shelfPrice(double reais)
{
    auto cents = static_cast<std::int64_t>(std::llround(reais * 100.0));
    cents = std::max<std::int64_t>(cents, 99);
    // Replaces the last digit with 9: 1290 becomes 1299, so this step never lowers a price.
    return cents - cents % 10 + 9;
}

// Cuts at 24 bytes, even inside a word: PAO DE QUEIJO PADARIA PROPRIA becomes PAO DE QUEIJO
// PADARIA PR.
std::string shortDescription(const std::string &description)
{
    return description.size() <= 24 ? description : description.substr(0, 24);
}

// Ids are list positions plus one; generateCatalog and supplierFor count on that numbering.
void insertSectionsAndSuppliers(Database &db)
{
    Statement section = db.prepare("INSERT INTO section(id, name, margin) VALUES(?1, ?2, ?3)");
    const auto &sections = catalogTemplates();
    for (std::size_t i = 0; i < sections.size(); ++i)
        section.bind(1, static_cast<std::int64_t>(i + 1))
            .bind(2, sections[i].name)
            .bind(3, sections[i].margin)
            .run();
    Statement supplier = db.prepare("INSERT INTO supplier(id, name) VALUES(?1, ?2)");
    const auto &names = supplierNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        supplier.bind(1, static_cast<std::int64_t>(i + 1)).bind(2, names[i]).run();
}

// Each section buys from the distributors and makers that supply it in real life.
std::int64_t supplierFor(int section, Random &random, std::int64_t supplierCount)
{
    // One row per section in template order, holding supplier ids that start at 1.
    static const std::vector<std::vector<int>> bySection = {{1, 2, 3, 5, 13, 17},
                                                            {2, 8, 11},
                                                            {9, 1, 2},
                                                            {16, 8, 1},
                                                            {6, 7},
                                                            {7, 6},
                                                            {12},
                                                            {5, 17},
                                                            {8, 17, 2},
                                                            {17, 8, 3},
                                                            {6, 8, 10},
                                                            {14, 10, 15},
                                                            {10, 15, 2},
                                                            {8, 2},
                                                            {2, 5},
                                                            {18}};
    if (section < 0 || section >= static_cast<int>(bySection.size()))
        return random.between(1, supplierCount);
    return random.pick(bySection[static_cast<std::size_t>(section)]);
}

// A single draw gives about 2.5% of products an image embedded in the row, 27.5% a path and the
// rest no photo.
std::string photoFor(std::int64_t id, Random &random)
{
    const double draw = random.uniform();
    if (draw < 0.025)
        return "data:image/png;base64," + base64Encode(productPng(id, 24));
    if (draw < 0.30)
        return "/media/produtos/" + std::to_string(id) + ".png";
    return "";
}

} // namespace

// Seeds a fresh generator from seed, store and product, so repeated calls agree without storing
// the answer. Goods for internal use and popular items are in every store; the rest appear with
// probability store.assortment.
bool storeCarries(const StoreModel &store, const ProductModel &product, std::uint64_t seed)
{
    if (!product.forResale || product.popularity > 0.35)
        return true;
    Random random(mixSeed(seed ^ 0xA550127ULL,
                          static_cast<std::uint64_t>(store.id) * 1000003ULL +
                              static_cast<std::uint64_t>(product.id)));
    return random.uniform() < store.assortment;
}

std::vector<ProductModel> generateCatalog(Database &db, DatasetKind kind, std::uint64_t seed)
{
    insertSectionsAndSuppliers(db);
    Random random(mixSeed(seed, 0xCA7A1060ULL));
    const std::vector<Candidate> chosen = chooseCandidates(productCount(kind), random);
    const auto &sections = catalogTemplates();
    const auto supplierCount = static_cast<std::int64_t>(supplierNames().size());

    Statement insert = db.prepare(
        "INSERT INTO product(id, code, barcode, description, short_description, unit, type_code, "
        "type_name, section_id, photo, base_price_cents, supplier_id, popularity) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    std::vector<ProductModel> products;
    products.reserve(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const Candidate &c = chosen[i];
        const SectionTemplate &section = sections[static_cast<std::size_t>(c.section)];
        ProductModel p;
        // Ids follow the chosen order without gaps, so product n sits at index n - 1 of the
        // result.
        p.id = static_cast<std::int64_t>(i + 1);
        p.section = c.section;
        p.weighed = c.item->unit == "KG";
        p.forResale = section.forResale;
        const double brandFactor = c.brand == 0 ? 1.12 : random.uniform(0.86, 1.08);
        // Depends on the place in the size list, not on its text: 1.0, 2.7, 4.4. A base price of
        // 6.49 with the first brand, second size and single pack gives 6.49 * 1.12 * 2.7 = 19.63
        // before the random factor.
        const double sizeFactor = 1.0 + 1.7 * static_cast<double>(c.size);
        const double packFactor = c.pack == 1 ? 1.0 : c.pack * 0.94;
        p.priceCents = shelfPrice(c.item->basePrice * brandFactor * sizeFactor * packFactor *
                                  random.uniform(0.92, 1.08));
        // The usual cost ratio is one minus this margin, so 0.22 gives 0.78; the clamp cuts off
        // the tails of the normal draw.
        const double margin = section.margin + random.normal(0.0, 0.06);
        // A few loss leaders sell below cost, as in any real price war.
        p.costRatio = random.chance(0.025) ? random.uniform(1.02, 1.12)
                                           : std::clamp(1.0 - margin, 0.45, 0.97);
        const double rank = random.uniform(0.0, 1.0);
        // Cubing a uniform rank leaves few strong sellers: 0.5 gives 0.125, or 0.2 for a first
        // brand. Multipacks stay below 0.4.
        p.popularity =
            (c.pack == 1 ? 1.0 : 0.25) * std::pow(rank, 3.0) * (c.brand == 0 ? 1.6 : 1.0);
        products.push_back(p);

        const std::string code = std::to_string(10000 + p.id);
        char digits[16];
        // Both forms give the twelve digits ean13WithCheckDigit reads, as long as a weighed
        // product's id has at most six. Id 1 would give 200000100000 and check digit 7.
        if (p.weighed)
            std::snprintf(digits, sizeof digits, "2%06lld00000", static_cast<long long>(p.id));
        else
            std::snprintf(digits,
                          sizeof digits,
                          "789%09llu",
                          static_cast<unsigned long long>(random.next() % 1000000000ULL));
        // Chained calls are evaluated left to right since C++17, so the photo's draw comes before
        // the supplier's.
        insert.bind(1, p.id)
            .bind(2, code)
            .bind(3, ean13WithCheckDigit(digits))
            .bind(4, c.description)
            .bind(5, shortDescription(c.description))
            .bind(6, c.item->unit)
            .bind(7, section.forResale ? "01" : "07")
            .bind(8, section.forResale ? "MERCADORIA PARA REVENDA" : "MATERIAL DE USO E CONSUMO")
            .bind(9, static_cast<std::int64_t>(c.section + 1))
            .bind(10, photoFor(p.id, random))
            .bind(11, p.priceCents)
            .bind(12, supplierFor(c.section, random, supplierCount))
            .bind(13, p.popularity)
            .run();
    }
    return products;
}

} // namespace orvex::standin
