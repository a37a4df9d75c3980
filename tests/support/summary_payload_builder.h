/*
 * Writes a JSON text by appending to one string, with values drawn from a seeded generator, so the
 * same size and seed give the same text. build() runs the section writers in a set order: the
 * earlier ones write a fixed number of entries, while operacional() and abcCurve() measure the
 * string so far to decide how many products to add. List entries end with a comma that closeList()
 * turns into the closing bracket, so each writer depends on what the one before left at the end of
 * the string.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

// Generates summary-shaped answers of the BI API of about a given size, for
// tests of large answers, benchmarks and fuzz seeds. Header-only so that the
// benchmarks can use it without the test support library. The bulk of a big
// answer is what a real one holds: per-store product prices with their
// monthly movements, ABC curve products, and daily finance points per store.
namespace orvex::test {

class SummaryPayloadBuilder
{
public:
    // Zero works as a seed too, since next() adds a constant at each step and so moves away from
    // it.
    explicit SummaryPayloadBuilder(std::uint32_t seed = 7)
        : m_state(seed)
    {}

    // The target is a goal, not a limit: the fixed sections are written in full even for a target
    // of 0, and the ABC curve adds at least one product. A second call on the same builder empties
    // the text but carries on the number sequence, so it need not repeat the first result.
    std::string build(std::size_t targetBytes)
    {
        m_out.clear();
        // Reserves room beyond the target so that a large answer is not copied again and again as
        // it grows. This is no upper bound; the string can still grow past it.
        m_out.reserve(targetBytes + 64 * 1024);
        // Some writers put the store number after fixed zeros, as in "0001" or "08", so a
        // single-digit count keeps those codes at their width.
        const int stores = 8;
        m_out += R"({"data":{"metrics":{"sales":{"label":"Vendas","value":)";
        number(1500000, 100);
        m_out += R"(,"unit":"currency","variation":)";
        number(20, 100);
        m_out +=
            R"(},"margin":{"value":"23,4","unit":"percent"},"averageTicket":48.9,"tickets":3115},)";
        topProducts(50);
        storeComparisons(stores);
        resumo();
        vendas(stores);
        financeiro(stores);
        // The operational section and the ABC curve grow until the target size.
        const std::size_t budget = targetBytes > m_out.size() ? targetBytes - m_out.size() : 0;
        // Three quarters of what is left goes to the store price lists, and abcCurve() fills the
        // rest. With a target of 1000000 and 200000 bytes written, the budget is 800000 and the
        // price lists get about 600000. A target already passed gives a budget of 0 instead of an
        // unsigned wrap-around.
        operacional(stores, budget * 3 / 4);
        abcCurve(targetBytes);
        // Closes "data" and the outermost object; abcCurve() has already closed its own and leaves
        // no comma.
        m_out += "}}";
        return m_out;
    }

private:
    std::uint32_t next()
    {
        // Unsigned arithmetic wraps modulo 2^32 by definition, which keeps the sequence
        // repeatable. The lowest eight bits are dropped because the low bits of such a generator
        // repeat in short cycles, so results run from 0 to 16777215.
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }

    // A decimal with two places below `scale`.
    void number(std::uint32_t scale, std::uint32_t cents = 100)
    {
        // A scale of 0 counts as 1, which avoids a division by zero; `cents` has no such guard and
        // must not be 0. Both parts are printed as integers, so the decimal point does not depend
        // on the locale: 48 and 7 give 48.07.
        const std::uint32_t whole = next() % (scale ? scale : 1);
        const std::uint32_t fraction = next() % cents;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%u.%02u", whole, fraction % 100);
        m_out += buffer;
    }

    void integer(std::uint32_t scale) { m_out += std::to_string(next() % (scale ? scale : 1)); }

    // A Brazilian money text such as "1.234,56".
    void moneyText(std::uint32_t scale)
    {
        // The part below a thousand is padded to three digits, so 1005 becomes "1.005" and not
        // "1.5". Either branch draws one more number for the cents, so a call moves the sequence
        // on by two whatever its value.
        const std::uint32_t whole = next() % (scale ? scale : 1);
        char buffer[32];
        if (whole >= 1000)
            std::snprintf(buffer,
                          sizeof buffer,
                          "\"%u.%03u,%02u\"",
                          whole / 1000,
                          whole % 1000,
                          next() % 100);
        else
            std::snprintf(buffer, sizeof buffer, "\"%u,%02u\"", whole, next() % 100);
        m_out += buffer;
    }

    // Days wrap after 28: index 27 gives 2025-03-28 and index 28 gives 2025-03-01 again. The
    // quotes are part of the output, and the suffix goes inside them to add a time of day.
    void date(int day, const char *suffix = "")
    {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "\"2025-03-%02d%s\"", 1 + (day % 28), suffix);
        m_out += buffer;
    }

    // Names are copied without JSON escaping, so they must hold no quote, backslash or control
    // character.
    void key(std::string_view name)
    {
        m_out += '"';
        m_out += name;
        m_out += "\":";
    }

    // Ends with a comma, unlike key() followed by number(), integer(), moneyText() or date(),
    // where the caller adds it. The value is not escaped either.
    void text(std::string_view name, std::string_view value)
    {
        key(name);
        m_out += '"';
        m_out += value;
        m_out += "\",";
    }

    void closeObject()
    {
        if (m_out.back() == ',')
            m_out.back() = '}';
        else
            m_out += '}';
    }

    // Overwrites the comma after the last entry, so `[{...},` becomes `[{...}]`. An empty list
    // ends in '[' and gets its bracket appended, giving `[]`. The caller writes any comma that
    // must follow the list.
    void closeList()
    {
        if (m_out.back() == ',')
            m_out.back() = ']';
        else
            m_out += ']';
    }

    void topProducts(int count)
    {
        m_out += R"("topProducts":[)";
        for (int i = 0; i < count; ++i) {
            m_out += R"({"name":"Produto destaque )" + std::to_string(i) + R"(","value":)";
            number(20000);
            m_out += "},";
        }
        closeList();
        m_out += ',';
    }

    void storeComparisons(int stores)
    {
        m_out += R"("storeComparisons":[)";
        for (int s = 0; s < stores; ++s) {
            m_out += R"({"name":"Loja )" + std::to_string(s + 1) + R"(","sales":)";
            number(300000);
            m_out += "},";
        }
        closeList();
        m_out += ',';
    }

    // Mixes plain numbers with a quoted money text for "purchasesTotal", so a reader of this
    // section has to accept both forms.
    void resumo()
    {
        m_out += R"("resumo":{"periodSales":{"salesTotal":)";
        number(2000000);
        m_out +=
            R"(,"customerReceipts":31150,"averageTicket":48.91,"averagePrice":7.25,"itemsQuantity":210120,)"
            R"("skuCount":18400,"productsPerReceipt":6.75,"goal":1600000,"purchasesTotal":)";
        moneyText(900000);
        m_out +=
            R"(,"purchaseBonusTotal":1200.5},"monthSales":{"salesTotal":3105000.5,"remainingDays":11,)"
            R"("goal":4500000},"monthSalesByBranch":[{"branchName":"Centro","amount":200000}]},)";
    }

    // The remainder makes the slot that starts at 23:00 end at "00:00" instead of "24:00". Nothing
    // follows the closing bracket, so callers add the comma or brace themselves.
    void hourSlots(int hours)
    {
        m_out += '[';
        for (int h = 0; h < hours; ++h) {
            char buffer[64];
            std::snprintf(buffer,
                          sizeof buffer,
                          R"({"startLabel":"%02d:00","endLabel":"%02d:00","total":)",
                          h,
                          (h + 1) % 24);
            m_out += buffer;
            number(20000);
            m_out += R"(,"share":)";
            number(10);
            m_out += R"(,"orders":)";
            integer(500);
            m_out += "},";
        }
        closeList();
    }

    // Leaves a comma after the object, so another member must follow it, as happens at each of the
    // calls here. The total and the item values are drawn separately and do not add up.
    void distribution(std::string_view name, std::initializer_list<std::string_view> labels)
    {
        key(name);
        m_out += R"({"total":)";
        moneyText(2000000);
        m_out += R"(,"items":[)";
        for (std::string_view label : labels) {
            m_out += R"({"label":")";
            m_out += label;
            m_out += R"(","value":)";
            number(500000);
            m_out += R"(,"transactions":)";
            integer(9000);
            m_out += "},";
        }
        closeList();
        m_out += "},";
    }

    // Store ids are bare numbers here but quoted texts in operacional(). The final braces close
    // "comparative" and then "vendas".
    void vendas(int stores)
    {
        m_out += R"("vendas":{"slots":)";
        hourSlots(24);
        m_out += R"(,"storeSales":[)";
        for (int s = 0; s < stores; ++s) {
            m_out += R"({"storeId":)" + std::to_string(s + 1) + R"(,"storeName":"Loja )" +
                     std::to_string(s + 1) + R"(","slots":)";
            hourSlots(24);
            m_out += "},";
        }
        closeList();
        m_out += ',';
        distribution("modelos", {"NFC-e", "NF-e", "SAT"});
        distribution("formasPagamento",
                     {"Dinheiro", "Cartao de credito", "Cartao de debito", "Pix"});
        m_out +=
            R"("comparative":{"dayGoal":52000,"previousYearDailyAverage":"48000,5","monthlyTrend":1605000,)"
            R"("dailyAverage":50780.03,"bestDay":{"date":"2025-03-14","total":79000.1},)"
            R"("worstDay":{"date":"2025-03-02","total":21000.4},"dailySales":)";
        dailyPoints(31, "total");
        m_out += R"(,"storeSeries":[)";
        for (int s = 0; s < stores; ++s) {
            m_out += R"({"storeId":)" + std::to_string(s + 1) + R"(,"storeName":"Loja )" +
                     std::to_string(s + 1) + R"(","storeDocument":"12.345.678/000)" +
                     std::to_string(s + 1) + R"(-90","points":)";
            dailyPoints(31, "total");
            m_out += "},";
        }
        closeList();
        m_out += R"(,"monthlyStoreSales":[)";
        for (int s = 0; s < stores; ++s) {
            m_out += R"({"storeId":)" + std::to_string(s + 1) + R"(,"storeName":"Loja )" +
                     std::to_string(s + 1) + R"(","total":)";
            number(400000);
            m_out += R"(,"goal":450000},)";
        }
        closeList();
        m_out += "}},";
    }

    // The caller picks the value's key, "total" for sales and "value" for accounts. With 31 days,
    // the last three points carry the dates of the first three, because date() wraps after 28.
    void dailyPoints(int days, std::string_view valueKey)
    {
        m_out += '[';
        for (int d = 0; d < days; ++d) {
            m_out += R"({"date":)";
            date(d);
            m_out += ",\"";
            m_out += valueKey;
            m_out += "\":";
            number(90000);
            m_out += "},";
        }
        closeList();
    }

    // Writes three series of 31 points for each store, so eight stores give 744 points a call
    // whatever the target size. The trailing comma relies on the member that financeiro() writes
    // next.
    void contas(std::string_view name, int stores)
    {
        key(name);
        m_out += R"({"filiais":[)";
        for (int s = 0; s < stores; ++s) {
            m_out += R"({"nome":"Loja )" + std::to_string(s + 1) + R"(","codigo":"0)" +
                     std::to_string(s + 1) + R"(","series":[)";
            for (const char *kind : {"info", "danger", "success"}) {
                m_out += R"({"label":"Serie )";
                m_out += kind;
                m_out += R"(","kind":")";
                m_out += kind;
                m_out += R"(","points":)";
                dailyPoints(31, "value");
                m_out += "},";
            }
            closeList();
            m_out += "},";
        }
        closeList();
        m_out += "},";
    }

    void financeiro(int stores)
    {
        m_out += R"("financeiro":{)";
        contas("contasReceber", stores);
        contas("contasPagar", stores);
        m_out +=
            R"("rentabilidade":{"vendaTotal":1523400.75,"ultimoCusto":1167000.2,"lucroBruto":356400.55,)"
            R"("margemBruta":23.4,"secoes":[)";
        // Twelve sections of 20 products each. Numbering by s * 100 + p keeps product names
        // distinct across sections, as p stays below 100: section 3, product 7 is "Produto 307".
        for (int s = 0; s < 12; ++s) {
            m_out += R"({"nome":"Secao )" + std::to_string(s) + R"(","vendaTotal":)";
            number(200000);
            m_out += R"(,"ultimoCusto":)";
            number(150000);
            m_out += R"(,"lucroBruto":)";
            number(50000);
            m_out += R"(,"margemBruta":)";
            number(40);
            m_out += R"(,"produtos":[)";
            for (int p = 0; p < 20; ++p) {
                m_out +=
                    R"({"nome":"Produto )" + std::to_string(s * 100 + p) + R"(","quantidade":)";
                integer(900);
                m_out += R"(,"vendaTotal":)";
                number(9000);
                m_out += R"(,"lucroBruto":)";
                number(2000);
                m_out += R"(,"margemBruta":)";
                number(40);
                m_out += "},";
            }
            closeList();
            m_out += "},";
        }
        closeList();
        m_out += "}},";
    }

    // The index determines the identity and the variants, and the generator supplies prices and
    // quantities. Index 10, for example, has id "100010", unit "UN" and type "04". The object ends
    // with a comma, ready for the next product or for closeList().
    void product(int index)
    {
        const std::string id = std::to_string(100000 + index);
        m_out += '{';
        text("productId", id);
        text("productName", "Produto de mercearia " + id);
        text("productCode", "C" + id);
        key("currentPrice");
        moneyText(3000);
        m_out += ',';
        text("barcode", "789" + std::to_string(1000000000 + index));
        text("fullDescription", "Produto de mercearia " + id + " embalagem economica");
        text("shortDescription", "Merc " + id);
        text("unit", index % 3 ? "UN" : "KG");
        text("productTypeCode", index % 5 ? "01" : "04");
        text("productTypeName", index % 5 ? "Mercadoria para revenda" : "Uso e consumo");
        text("photoUrl", "https://img.example/p/" + id + ".png");
        key("stockBalance");
        integer(5000);
        m_out += ',';
        key("costPrice");
        number(2000);
        m_out += ',';
        key("averageCost");
        number(2000);
        m_out += ',';
        key("finalCost");
        number(2000);
        m_out += ',';
        key("lastSalePrice");
        number(3000);
        m_out += ',';
        key("lastSaleDate");
        date(index, "T18:42:10");
        m_out += ',';
        key("lastPurchaseDate");
        date(index + 3);
        m_out += ',';
        text("lastPurchaseDocument", "NF " + std::to_string(index * 7));
        key("lastPurchaseQuantity");
        integer(900);
        m_out += ',';
        key("lastPurchasePrice");
        moneyText(2000);
        m_out += ',';
        text("lastSupplier", "Distribuidora Sul");
        // One product in ten has this key and the others leave it out entirely, so readers meet
        // both cases. The member before it already ended with a comma, so skipping it leaves valid
        // JSON.
        if (index % 10 == 0) {
            key("pendingPrice");
            number(3000);
            m_out += ',';
        }
        m_out += R"("monthlyMovements":[)";
        for (int month = 1; month <= 3; ++month) {
            m_out += R"({"year":2025,"month":)" + std::to_string(month) + R"(,"entriesQuantity":)";
            integer(900);
            m_out += R"(,"exitsQuantity":)";
            integer(900);
            m_out += "},";
        }
        closeList();
        m_out += "},";
    }

    // The budget covers the "storePrices" products alone; the distributions and the 20 promotions
    // come on top of it.
    void operacional(int stores, std::size_t budget)
    {
        m_out += R"("operacional":{)";
        distribution("modalidades", {"Balcao", "Delivery", "Televendas"});
        distribution("secoes", {"Mercearia", "Hortifruti", "Acougue", "Padaria", "Bebidas"});
        m_out += R"("precos":{"promotions":[)";
        for (int p = 0; p < 20; ++p) {
            m_out += R"({"promotionId":"P)" + std::to_string(p) + R"(","storeId":")" +
                     std::to_string(p % stores + 1) + R"(","description":"Oferta )" +
                     std::to_string(p) +
                     R"(","storeName":"Loja","productCount":5,"type":"NR","sit":"A",)"
                     R"("startDate":"2025-03-01","endDate":"2025-03-31T23:59:59Z","products":[)";
            for (int i = 0; i < 5; ++i) {
                m_out += R"({"productId":")" + std::to_string(p * 10 + i) +
                         R"(","productCode":"C)" + std::to_string(i) +
                         R"(","productName":"Produto em oferta","standardPrice":)";
                moneyText(100);
                m_out += R"(,"promotionPrice":)";
                number(90);
                m_out += "},";
            }
            closeList();
            m_out += "},";
        }
        closeList();
        m_out += R"(,"storePrices":[)";
        // Measured after the promotions, so that their size does not eat into the stores' share.
        const std::size_t start = m_out.size();
        // Runs on across stores, so no two stores list the same product id.
        int index = 0;
        for (int s = 0; s < stores; ++s) {
            m_out += R"({"storeId":")" + std::to_string(s + 1) + R"(","storeName":"Loja )" +
                     std::to_string(s + 1) + R"(","products":[)";
            // An absolute end position for each store, not a size of its own, so one store's
            // overshoot is not added to the next. With start 200000, budget 800000 and eight
            // stores, the first fills up to 300000 and the second up to 400000.
            const std::size_t storeBudget =
                start + budget * std::size_t(s + 1) / std::size_t(stores);
            // The size is checked before each product, so a store may pass its mark by part of one
            // product. With a budget of 0 the loop does not run and each store gets an empty list.
            while (m_out.size() < storeBudget)
                product(index++);
            closeList();
            m_out += "},";
        }
        closeList();
        m_out += "}},";
    }

    void abcCurve(std::size_t targetBytes)
    {
        m_out += R"("abcCurve":{"products":[)";
        int index = 0;
        // Runs at least once, so the curve is not empty even when the target is already passed.
        // Three bytes are still to come after the loop, one brace here and two in build(), so the
        // result is at least the target less one byte. Adding 4 to the size, not subtracting it
        // from the target, avoids a wrap-around for tiny targets.
        do {
            const std::string id = std::to_string(index);
            m_out += R"({"description":"Produto da curva )" + id + R"(","sku":"789)" + id +
                     R"(","salesTotal":)";
            number(90000);
            m_out += R"(,"costTotal":)";
            number(70000);
            m_out += R"(,"profitTotal":)";
            number(20000);
            m_out += R"(,"finalCost":)";
            number(70000);
            m_out += R"(,"grossProfit":)";
            number(20000);
            m_out += R"(,"marginPercent":)";
            number(40);
            m_out += R"(,"markupPercent":)";
            number(60);
            m_out += "},";
            ++index;
        } while (m_out.size() + 4 < targetBytes);
        closeList();
        m_out += '}';
    }

    // Advanced by each draw and not reset by build(). Adding, removing or reordering a draw
    // therefore changes the values that come after it for a given seed.
    std::uint32_t m_state;
    // The text under construction, shared by the writers. build() returns a copy, so a later call
    // does not alter an earlier result.
    std::string m_out;
};

// Uses a fresh builder for each call, so equal arguments give equal text.
inline std::string buildSummaryPayload(std::size_t targetBytes, std::uint32_t seed = 7)
{
    return SummaryPayloadBuilder(seed).build(targetBytes);
}

} // namespace orvex::test
