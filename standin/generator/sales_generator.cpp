/*
 * Generates the sales history of each store, day by day from its first day to today, and derives
 * the monthly, purchasing, finance and goal figures from it. A day's total in cents is drawn
 * first, then divided over hours, splits and sections, so the tables describe the same sales.
 * Section days wait in memory until the month's sales have been spread over products, because only
 * the product mix gives their cost. Days must be generated in ascending order, since supplier
 * instalments and unsettled credit sales carry over from one day to later ones.
 */
#include "generator/sales_generator.h"

#include "core/calendar.h"
#include "core/database.h"
#include "core/random.h"
#include "generator/catalog_templates.h"
#include "generator/sales_model.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvex::standin {
namespace {

// The numbers are stored in the split rows as the kind, so changing them changes the meaning of
// the data.
enum SplitKind { fiscalModel = 0, paymentMethod = 1, modality = 2 };

// A label and its relative weight. Weights are jittered before use, so they need not add up to
// 100. The label is a bare pointer, which suits the string literals used here.
struct SplitShare
{
    const char *label;
    double weight;
};

// NF-e takes its share from NFC-e, so the weights add up to 100 in each case: 62 + 35.5 + 2.5 for
// an ordinary store in SP, 62 + 29 + 9 for an Atacarejo there.
std::vector<SplitShare> fiscalModels(const StoreModel &store)
{
    // SAT devices only exist in Sao Paulo; wholesale customers ask for NF-e.
    const double nfe = store.segment == "Atacarejo" ? 9.0 : 2.5;
    if (store.uf == "SP")
        return {{"SAT", 62.0}, {"NFC-e", 38.0 - nfe}, {"NF-e", nfe}};
    return {{"NFC-e", 100.0 - nfe}, {"NF-e", nfe}};
}

// Shifts the weights with the age of the day in years: today cash has 15 and PIX 21, two years
// back 21 and 13. The PIX weight would reach zero at 5.25 years, well beyond the 25 months and
// current month that the dataset covers.
std::vector<SplitShare> paymentMethods(int day, int today)
{
    const double age = static_cast<double>(today - day) / 365.0; // PIX keeps growing
    return {{"Dinheiro", 15.0 + 3.0 * age},
            {"Debito", 27.0},
            {"Credito", 30.0},
            {"PIX", 21.0 - 4.0 * age},
            {"Vale-alimentacao", 7.0}};
}

std::vector<SplitShare> modalities(const StoreModel &store)
{
    if (store.segment == "Atacarejo")
        return {{"Atacado", 36.0}, {"Varejo", 61.0}, {"Delivery", 3.0}};
    return {{"Varejo", 89.0}, {"Delivery", 7.0}, {"Atacado", 4.0}};
}

// Prepared once and shared by all stores. The INSERTs name no columns, so the parameter numbers
// follow the column order of the schema, and a column added or moved there has to be matched here
// and in the bind calls.
struct Statements
{
    explicit Statements(Database &db)
        : hour(db.prepare("INSERT INTO sales_hour VALUES(?1, ?2, ?3, ?4, ?5, ?6)"))
        , split(db.prepare("INSERT INTO sales_split_day VALUES(?1, ?2, ?3, ?4, ?5, ?6)"))
        , section(db.prepare("INSERT INTO section_day VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"))
        , product(db.prepare("INSERT INTO product_month VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"))
        , purchase(db.prepare("INSERT INTO purchase_day VALUES(?1, ?2, ?3, ?4)"))
        , finance(db.prepare("INSERT INTO finance_day VALUES(?1, ?2, ?3, ?4, ?5)"))
        , goal(db.prepare("INSERT INTO goal_month VALUES(?1, ?2, ?3)"))
    {}
    Statement hour, split, section, product, purchase, finance, goal;
};

// A section's sales on one day, held back until its cost can be computed. The section is the index
// into the templates, counted from 0.
struct SectionDay
{
    int day;
    int section;
    std::int64_t cents;
    double quantity;
};

// Generates everything for one store. It keeps references to the chain, the store and the
// statements, which must outlive it, and its running totals belong to a single pass, so use a new
// object for each store.
class StoreSalesGenerator
{
public:
    StoreSalesGenerator(const ChainModel &chain, const StoreModel &store, Statements &sql)
        : m_chain(chain)
        , m_store(store)
        , m_sql(sql)
        , m_sections(catalogTemplates())
    {}

    void run()
    {
        // Starts at the opening day for a store younger than the history. The steps after the loop
        // depend on order: the product months need the section totals gathered by the days, and
        // the section days need the costs found by the product months.
        for (int day = std::max(m_chain.firstDay, m_store.openedDay); day <= m_chain.today; ++day)
            generateDay(day);
        generateProductMonths();
        writeSectionDays();
        generateGoals();
    }

private:
    void generateDay(int day)
    {
        // Every day has its own stream, so the draws of one day do not shift the next. Store id
        // and day share one key, which stays unique while day numbers are below 100000.
        Random random(mixSeed(m_chain.seed,
                              static_cast<std::uint64_t>(m_store.id) * 100000ULL +
                                  static_cast<std::uint64_t>(day)));
        const double expected = expectedDaySales(m_store, day, m_chain.today);
        if (expected <= 0.0)
            return;
        // The weights are jittered first and trimmed afterwards, so today's share is measured on
        // the same curve that the hours are then split by.
        std::vector<double> weights = hourWeights(m_store, day);
        for (double &w : weights)
            w *= std::max(0.2, random.normal(1.0, 0.12));
        const double dayShare = day == m_chain.today ? trimToNow(weights) : 1.0;
        const double noise = std::max(0.4, random.normal(1.0, 0.07));
        // The expected sales are in reais; the factor 100 turns them into cents, the unit of the
        // amounts from here on.
        const auto total =
            static_cast<std::int64_t>(std::llround(expected * noise * dayShare * 100.0));
        if (total <= 0)
            return;
        // Must come before addSections, which uses the item count gathered here.
        const std::int64_t receipts = writeHours(day, total, weights, random);
        writeSplits(day, total, receipts, random);
        addSections(day, total, receipts, random);
        writePurchasesAndFinance(day, total, random);
    }

    // Keeps the hours that already happened today, the current one in part.
    double trimToNow(std::vector<double> &weights) const
    {
        // Returns the part of the day's weight that has passed. With fifteen equal hours from 7 to
        // 21 and the time at 10:30, three full hours and half of the fourth remain: 3.5 / 15, or
        // about 23% of a full day's sales. A day without weight returns 0 and so produces no
        // sales.
        double before = 0.0;
        double after = 0.0;
        for (std::size_t hour = 0; hour < weights.size(); ++hour) {
            before += weights[hour];
            const int h = static_cast<int>(hour);
            if (h > m_chain.nowHour)
                weights[hour] = 0.0;
            else if (h == m_chain.nowHour)
                weights[hour] *= static_cast<double>(m_chain.nowMinute) / 60.0;
            after += weights[hour];
        }
        return before > 0.0 ? after / before : 0.0;
    }

    // Writes a row for each hour with sales and returns the day's receipts. The items are added to
    // m_dayItems as a side effect.
    std::int64_t
    writeHours(int day, std::int64_t total, const std::vector<double> &weights, Random &random)
    {
        const std::vector<std::int64_t> parts = splitCents(total, weights);
        std::int64_t receiptsTotal = 0;
        for (int hour = 0; hour < 24; ++hour) {
            const std::int64_t cents = parts[static_cast<std::size_t>(hour)];
            if (cents <= 0)
                continue;
            // Small baskets in the morning, the big weekly shop in the evening.
            const double ticket = m_store.ticket *
                                  (hour < 10    ? 0.8
                                   : hour >= 17 ? 1.12
                                                : 1.0) *
                                  std::max(0.6, random.normal(1.0, 0.06));
            // An hour with sales has at least one receipt, and a receipt at least one item. 500
            // reais at a ticket of 72 gives 6.94, so 7 receipts; at 8.4 items each and a neutral
            // draw, that is 59 items.
            const std::int64_t receipts = std::max<std::int64_t>(
                1, std::llround(static_cast<double>(cents) / 100.0 / ticket));
            const std::int64_t items = std::max<std::int64_t>(
                receipts,
                std::llround(static_cast<double>(receipts) * m_store.itemsPerReceipt *
                             random.uniform(0.9, 1.1)));
            m_sql.hour.bind(1, m_store.id)
                .bind(2, day)
                .bind(3, hour)
                .bind(4, cents)
                .bind(5, receipts)
                .bind(6, items)
                .run();
            receiptsTotal += receipts;
            m_dayItems += items;
        }
        return receiptsTotal;
    }

    void writeSplit(int day,
                    SplitKind kind,
                    const std::vector<SplitShare> &shares,
                    std::int64_t total,
                    std::int64_t receipts,
                    Random &random)
    {
        // The same jittered weights divide both money and receipts, so a label's average ticket
        // stays close to the store's. The floor of 0.1 keeps a weight positive whatever the draw.
        std::vector<double> weights;
        weights.reserve(shares.size());
        for (const SplitShare &share : shares)
            weights.push_back(std::max(0.1, share.weight * random.normal(1.0, 0.08)));
        const auto cents = splitCents(total, weights);
        const auto counts = splitCents(receipts, weights);
        for (std::size_t i = 0; i < shares.size(); ++i) {
            if (cents[i] <= 0)
                continue;
            // A label with money gets at least one receipt, so on very quiet days these counts can
            // add up to more than the day's receipts.
            m_sql.split.bind(1, m_store.id)
                .bind(2, day)
                .bind(3, static_cast<int>(kind))
                .bind(4, shares[i].label)
                .bind(5, cents[i])
                .bind(6, std::max<std::int64_t>(counts[i], 1))
                .run();
        }
    }

    void writeSplits(int day, std::int64_t total, std::int64_t receipts, Random &random)
    {
        writeSplit(day, fiscalModel, fiscalModels(m_store), total, receipts, random);
        writeSplit(day, paymentMethod, paymentMethods(day, m_chain.today), total, receipts, random);
        writeSplit(day, modality, modalities(m_store), total, receipts, random);
    }

    void addSections(int day, std::int64_t total, std::int64_t, Random &random)
    {
        std::vector<double> weights;
        for (const SectionTemplate &section : m_sections)
            weights.push_back(section.salesWeight * std::max(0.3, random.normal(1.0, 0.1)));
        const auto parts = splitCents(total, weights);
        const double items = static_cast<double>(m_dayItems);
        // Reset here so that the next day starts counting from zero.
        m_dayItems = 0;
        for (std::size_t s = 0; s < parts.size(); ++s) {
            if (parts[s] <= 0)
                continue;
            // Items are shared out in proportion to money and kept to three decimals: with 1000
            // items, a section with 20% of the sales gets 200.
            const double quantity = std::round(items * static_cast<double>(parts[s]) /
                                               static_cast<double>(total) * 1000.0) /
                                    1000.0;
            m_sectionDays.push_back({day, static_cast<int>(s), parts[s], quantity});
            m_sectionMonth[{monthKey(day), static_cast<int>(s)}] += parts[s];
        }
    }

    void writePurchasesAndFinance(int day, std::int64_t total, Random &random)
    {
        // Weekdays count from Sunday as 0. No goods are received on Sundays, and Saturdays take
        // about a third of a normal delivery.
        const int wd = weekday(day);
        const double receiving = wd == 0 ? 0.0 : wd == 6 ? 0.35 : 1.0;
        // A weekday with 1,000,000 cents of sales and a neutral draw buys for 780,000; the same
        // sales on a Saturday give 273,000.
        const auto purchases = static_cast<std::int64_t>(std::llround(
            static_cast<double>(total) * 0.78 * receiving * random.uniform(0.55, 1.45)));
        const std::int64_t bonus =
            random.chance(0.18) ? static_cast<std::int64_t>(std::llround(
                                      static_cast<double>(purchases) * random.uniform(0.01, 0.05)))
                                : 0;
        if (purchases > 0)
            m_sql.purchase.bind(1, m_store.id).bind(2, day).bind(3, purchases).bind(4, bonus).run();
        scheduleSupplierTerms(day, purchases);

        // Sales on credit (cards, meal vouchers, company accounts) are settled by the
        // acquirers and the account customers once a week, on the store's settlement day.
        m_termSales += static_cast<std::int64_t>(
            std::llround(static_cast<double>(total) * random.uniform(0.40, 0.50)));
        // Receivables appear only on settlement days, each covering the credit sales added up
        // since the one before, including that day's own.
        if (wd == kSettlementWeekday) {
            writeFinance(day, 0, m_termSales, random);
            m_termSales = 0;
        }
        // Instalments that fell on a day the store was closed are paid with this one.
        std::int64_t payable = 0;
        // upper_bound finds the first due day after this one, so the sum takes in today and
        // anything older. The entries are then erased so that no instalment is paid twice.
        const auto firstLater = m_payablesDue.upper_bound(day);
        for (auto it = m_payablesDue.begin(); it != firstLater; ++it)
            payable += it->second;
        m_payablesDue.erase(m_payablesDue.begin(), firstLater);
        writeFinance(day, 1, payable, random);
    }

    // Perishables are paid a week after delivery; dry goods in three instalments at
    // 28, 35 and 42 days, the usual supplier terms of the trade.
    void scheduleSupplierTerms(int day, std::int64_t purchases)
    {
        if (purchases <= 0)
            return;
        const auto perishables = static_cast<std::int64_t>(
            std::llround(static_cast<double>(purchases) * kPerishableShare));
        m_payablesDue[day + 7] += perishables;
        const std::int64_t dryGoods = purchases - perishables;
        // The last instalment takes what the integer division leaves over, so nothing is lost.
        // Purchases of 100,000 cents give 35,000 for perishables, then 21,666, 21,666 and 21,668.
        const std::int64_t instalment = dryGoods / 3;
        m_payablesDue[day + 28] += instalment;
        m_payablesDue[day + 35] += instalment;
        m_payablesDue[day + 42] += dryGoods - 2 * instalment;
    }

    // Series per due day: due, settled, overdue and still open. Titles of the last
    // few days are partly settled and the rest still open; older ones are settled
    // but for a few that went overdue.
    void writeFinance(int day, int side, std::int64_t due, Random &random)
    {
        if (due <= 0)
            return;
        // Settled, overdue and open always add up to due, because one part is drawn and the other
        // is found by subtraction. Side 0 is money to receive, side 1 money to pay.
        std::int64_t overdue = 0;
        std::int64_t settled = due;
        std::int64_t open = 0;
        // Covers today and the two days before it. With 10,000 due and a draw of 0.6, 6,000 is
        // settled and 4,000 stays open.
        if (day >= m_chain.today - 2) {
            settled = static_cast<std::int64_t>(
                std::llround(static_cast<double>(due) * random.uniform(0.2, 0.7)));
            open = due - settled;
        } else if (random.chance(side == 0 ? 0.3 : 0.2)) {
            overdue = static_cast<std::int64_t>(
                std::llround(static_cast<double>(due) * random.uniform(0.01, 0.08)));
            settled = due - overdue;
        }
        // The position in this array is the series number stored in the table, so the order must
        // stay as it is.
        const std::int64_t values[] = {due, settled, overdue, open};
        for (int series = 0; series < 4; ++series)
            m_sql.finance.bind(1, m_store.id)
                .bind(2, day)
                .bind(3, side)
                .bind(4, series)
                .bind(5, values[series])
                .run();
    }

    static constexpr int kSettlementWeekday = 3; // Wednesday
    static constexpr double kPerishableShare = 0.35;

    void generateProductMonths();
    void distributeSectionMonth(int month, int section, std::int64_t cents, Random &random);
    void writeSectionDays();
    void generateGoals();

    const ChainModel &m_chain;
    const StoreModel &m_store;
    Statements &m_sql;
    const std::vector<SectionTemplate> &m_sections;
    // Items sold on the day in progress, passed from writeHours to addSections.
    std::int64_t m_dayItems = 0;
    std::int64_t m_termSales = 0;              // credit sales since the last settlement
    std::map<int, std::int64_t> m_payablesDue; // due day -> cents
    std::vector<SectionDay> m_sectionDays;
    // Sales in cents by month key and section index; m_sectionMonthCost uses the same keys.
    std::map<std::pair<int, int>, std::int64_t> m_sectionMonth;
    std::map<std::pair<int, int>, double> m_sectionMonthCost;
    // Points into the chain's product list, which must not be changed while this object is in use.
    std::map<int, std::vector<const ProductModel *>> m_productsBySection;
};

void StoreSalesGenerator::generateProductMonths()
{
    // Only products for resale that this store carries can receive sales. Since storeCarries also
    // decides the price records, a product sold here has one.
    for (const ProductModel &p : m_chain.products)
        if (p.forResale && storeCarries(m_store, p, m_chain.seed))
            m_productsBySection[p.section].push_back(&p);
    for (const auto &[key, cents] : m_sectionMonth) {
        // Each month and section has its own stream, so a change in one section's product list
        // leaves the draws of the others alone.
        Random random(mixSeed(m_chain.seed,
                              static_cast<std::uint64_t>(m_store.id) * 10000000ULL +
                                  static_cast<std::uint64_t>(key.first) * 100ULL +
                                  static_cast<std::uint64_t>(key.second)));
        distributeSectionMonth(key.first, key.second, cents, random);
    }
}

// Spreads a section's monthly sales over its products: popular items sell every month,
// the long tail only now and then, so the per-product table stays as sparse as real sales.
void StoreSalesGenerator::distributeSectionMonth(int month,
                                                 int section,
                                                 std::int64_t cents,
                                                 Random &random)
{
    const auto &products = m_productsBySection[section];
    if (products.empty() || cents <= 0)
        return;
    double weightSum = 0.0;
    std::vector<double> weights;
    for (const ProductModel *p : products) {
        // The small constant keeps the weight above zero for a product without popularity, so the
        // sum used as a divisor below is positive.
        weights.push_back(p->popularity * random.uniform(0.55, 1.45) + 0.0005);
        weightSum += weights.back();
    }
    std::vector<const ProductModel *> sold;
    std::vector<double> soldWeights;
    std::vector<double> quantities;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const ProductModel *p = products[i];
        const double unitPrice = static_cast<double>(p->priceCents) * m_store.priceFactor;
        // The product's share of the money divided by its price in this store. With 1,000,000
        // cents in the section, a 2% share and a price of 500, that is 40 units.
        const double quantity = static_cast<double>(cents) * weights[i] / weightSum / unitPrice;
        const double rounded =
            p->weighed ? std::round(quantity * 1000.0) / 1000.0 : std::round(quantity);
        // A quantity that rounds to zero becomes the probability of a sale: 0.3 units means one
        // unit in about three months out of ten. Without this draw, slow products would never
        // sell.
        if (rounded <= 0.0 && !random.chance(quantity))
            continue;
        const double finalQuantity = rounded > 0.0 ? rounded : (p->weighed ? 0.5 : 1.0);
        sold.push_back(p);
        quantities.push_back(finalQuantity);
        // Money is shared by the final quantities rather than the first weights, so amount divided
        // by quantity stays near the store's price.
        soldWeights.push_back(finalQuantity * unitPrice);
    }
    // The section has sales to account for even if no product was drawn, so the first product
    // takes the whole amount.
    if (sold.empty()) {
        sold.push_back(products.front());
        quantities.push_back(1.0);
        soldWeights.push_back(1.0);
    }
    const auto amounts = splitCents(cents, soldWeights);
    double cost = 0.0;
    for (std::size_t i = 0; i < sold.size(); ++i) {
        // Costs are rounded per product before they are added, so the section's cost equals the
        // sum of the product rows written here.
        const auto productCost = static_cast<std::int64_t>(
            std::llround(static_cast<double>(amounts[i]) * sold[i]->costRatio));
        cost += static_cast<double>(productCost);
        // Sections are stored counting from 1, while the code uses the template index from 0.
        m_sql.product.bind(1, m_store.id)
            .bind(2, month)
            .bind(3, sold[i]->id)
            .bind(4, static_cast<std::int64_t>(section + 1))
            .bind(5, amounts[i])
            .bind(6, productCost)
            .bind(7, quantities[i])
            .run();
    }
    m_sectionMonthCost[{month, section}] = cost;
}

// Daily section costs follow the month's product mix, so margins agree at every grain.
void StoreSalesGenerator::writeSectionDays()
{
    for (const SectionDay &row : m_sectionDays) {
        const std::pair<int, int> key{monthKey(row.day), row.section};
        const double monthCents = static_cast<double>(m_sectionMonth[key]);
        // Every day of a month uses the same cost ratio. If a month with 1,000,000 cents of sales
        // cost 750,000, a day with 40,000 costs 30,000. The fallback avoids a division by zero.
        const double ratio = monthCents > 0.0 ? m_sectionMonthCost[key] / monthCents : 0.75;
        m_sql.section.bind(1, m_store.id)
            .bind(2, row.day)
            .bind(3, row.section + 1)
            .bind(4, key.first)
            .bind(5, row.cents)
            .bind(6,
                  static_cast<std::int64_t>(std::llround(static_cast<double>(row.cents) * ratio)))
            .bind(7, row.quantity)
            .run();
    }
}

void StoreSalesGenerator::generateGoals()
{
    Random random(mixSeed(m_chain.seed, 0x60A1ULL + static_cast<std::uint64_t>(m_store.id)));
    // Steps by whole months, from the first of one to the first of the next. The current month is
    // included in full, so its goal also counts the days still to come.
    for (int first = firstDayOfMonth(m_chain.firstDay); first <= m_chain.today;
         first = lastDayOfMonth(first) + 1) {
        double expected = 0.0;
        for (int day = first; day <= lastDayOfMonth(first); ++day)
            expected += expectedDaySales(m_store, day, m_chain.today);
        // Drawn before the check below, so a month without expected sales uses up a draw as well
        // and later months keep theirs.
        const double ambition = random.uniform(1.0, 1.09);
        if (expected <= 0.0)
            continue;
        // Rounds to whole thousands of reais, as a person setting a goal would, and stores cents:
        // 1,234,567 expected with an ambition of 1.05 gives 1,296,000 reais, stored as
        // 129,600,000.
        const auto reais =
            static_cast<std::int64_t>(std::llround(expected * ambition / 1000.0)) * 1000;
        m_sql.goal.bind(1, m_store.id).bind(2, monthKey(first)).bind(3, reais * 100).run();
    }
}

} // namespace

void generateSales(Database &db, const ChainModel &chain)
{
    // Preparing the statements requires the tables to exist, so the schema must be created first.
    // A new generator for each store keeps its payables and totals from reaching the next one.
    Statements sql(db);
    for (const StoreModel &store : chain.stores)
        StoreSalesGenerator(chain, store, sql).run();
}

} // namespace orvex::standin
