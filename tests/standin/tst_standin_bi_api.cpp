// The BI API of the stand-in: answer shapes, scope checks and figures that agree.

#include "standin_process.h"

#include <QtTest>

#include <httplib.h>

#include <set>

#include <cmath>

using Reply = StandinProcess::Reply;
using Query = StandinProcess::Query;

namespace {

// Goes with company group 101 in the queries of this file; scopeChecks() pairs that group with
// another tenant to get a 403.
constexpr const char *tenant = "tn-bompreco-7f3a9c";

// Adds up one numeric member over an array of objects. to_number() converts integers as well as
// fractions, so counts such as "orders" and amounts such as "total" both work. An empty array
// gives 0, and an item without the key makes at() throw.
double sumOf(const boost::json::array &items, const char *key)
{
    double sum = 0;
    for (const auto &item : items)
        sum += item.at(key).to_number<double>();
    return sum;
}

// Compares by absolute difference, the bound included: with the default 0.05, 100.04 is near 100
// and 100.06 is not. A tolerance of 0.0 asks for equal values.
bool near(double a, double b, double tolerance = 0.05)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

// One server serves the whole class: initTestCase() starts it, signs in and keeps a 30-day
// summary, and cleanupTestCase() stops it. Many slots send nothing and only compare figures inside
// that summary; the others send their own queries, mostly with the same token. A slot ending in
// _data fills the rows for the slot of the same name. No slot changes the shared members after
// initTestCase(), so each can be run alone.
class TestStandinBiApi : public QObject
{
    Q_OBJECT

private:
    StandinProcess m_server;
    // Set once in initTestCase(). Tests that need another user sign in to a local variable and
    // leave this one as it is.
    std::string m_token;
    boost::json::value m_summary; // last 30 days, all stores of the main network

    // Builds the parameters that summary and item queries have in common; callers add storeIds,
    // query or limit to the returned copy. Both dates count: daysAgo(29) to daysAgo(0) is 30 days,
    // the number of points financeSeriesAreDailyWithEveryKind() expects.
    Query scope(const std::string &start, const std::string &end) const
    {
        return {{"tenantId", tenant},
                {"companyGroupId", "101"},
                {"startDate", start},
                {"endDate", end}};
    }

private slots:
    // Qt Test runs this first and runs no test slot when it fails, so the others can count on a
    // running server, a token and a filled summary.
    void initTestCase()
    {
        QVERIFY2(m_server.start({QStringLiteral("--quiet")}), qPrintable(m_server.output()));
        m_token = m_server.login("gerente@bompreco.example");
        QVERIFY(!m_token.empty());
        // The status is checked before the body is kept, so the slots that read m_summary never
        // work on an error answer.
        const Reply reply = m_server.biGet("resumo", m_token, scope(daysAgo(29), daysAgo(0)));
        QCOMPARE(reply.status, 200);
        m_summary = reply.json;
    }

    // A server that crashes, or ends with another status than 0, fails the run here even when each
    // test before it passed.
    void cleanupTestCase() { QVERIFY(m_server.stop()); }

    // The directory is asked for by tenant and group alone; unlike the summary it needs no dates.
    void storeDirectory()
    {
        const Reply reply =
            m_server.biGet("stores", m_token, {{"tenantId", tenant}, {"companyGroupId", "101"}});
        QCOMPARE(reply.status, 200);
        const auto &stores = reply.object().at("stores").as_array();
        QVERIFY(stores.size() >= 5);
        // A set, so its size counts different states: stores in SP, SP, SP, RJ and MG would count
        // as 3.
        std::set<std::string> ufs;
        for (const auto &store : stores) {
            // The key serves as the failure message and tells which field was empty. A field that
            // is absent or not a string throws instead.
            for (const char *key : {"id", "code", "document", "tradeName", "legalName"})
                QVERIFY2(!store.at(key).as_string().empty(), key);
            ufs.insert(std::string(store.at("uf").as_string()));
        }
        QVERIFY(ufs.size() >= 3);
    }

    // One row for each path, so a figure that is zero is reported under its own name and the
    // remaining rows still run. numberAt() follows the keys between the dots from the root of the
    // summary.
    void summaryHasEverySection_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"metrics.sales.value",
                                 "metrics.margin.value",
                                 "metrics.averageTicket.value",
                                 "metrics.tickets.value",
                                 "resumo.periodSales.salesTotal",
                                 "resumo.periodSales.customerReceipts",
                                 "resumo.periodSales.averageTicket",
                                 "resumo.periodSales.averagePrice",
                                 "resumo.periodSales.itemsQuantity",
                                 "resumo.periodSales.skuCount",
                                 "resumo.periodSales.productsPerReceipt",
                                 "resumo.periodSales.purchasesTotal",
                                 "resumo.periodSales.purchaseBonusTotal",
                                 "resumo.monthSales.salesTotal",
                                 "resumo.monthSales.goal",
                                 "vendas.comparative.dayGoal",
                                 "vendas.comparative.previousYearDailyAverage",
                                 "vendas.comparative.monthlyTrend",
                                 "vendas.comparative.dailyAverage",
                                 "vendas.comparative.bestDay.total",
                                 "vendas.comparative.worstDay.total",
                                 "vendas.modelos.total",
                                 "vendas.formasPagamento.total",
                                 "financeiro.rentabilidade.vendaTotal",
                                 "financeiro.rentabilidade.ultimoCusto",
                                 "financeiro.rentabilidade.margemBruta",
                                 "operacional.modalidades.total",
                                 "operacional.secoes.total"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    // Expects a figure above zero at each path, except for the two month-to-date sums when the
    // month has sold nothing yet. With today pinned to 1 January, resumo.monthSales.salesTotal
    // must be 0 while resumo.monthSales.goal must still be positive.
    void summaryHasEverySection()
    {
        QFETCH(QString, path);
        // The month so far is empty when it has only closed days (1 January).
        const bool monthToDate = path == QStringLiteral("resumo.monthSales.salesTotal") ||
                                 path == QStringLiteral("vendas.comparative.monthlyTrend");
        // The empty month is compared with 0 rather than skipped, so sales reported on closed days
        // would still fail.
        if (monthToDate && !monthSoldSoFar())
            QCOMPARE(numberAt(m_summary, path.toStdString()), 0.0);
        else
            QVERIFY2(numberAt(m_summary, path.toStdString()) > 0, qPrintable(path));
    }

    // These paths lead to arrays and are kept apart from the figures above, because as_array()
    // throws on any other kind of value.
    void summaryListsAreFilled_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"topProducts",
                                 "storeComparisons",
                                 "resumo.monthSalesByBranch",
                                 "resumo.branchComparisons",
                                 "resumo.accountsPayableByBranch",
                                 "resumo.accountsReceivableByBranch",
                                 "vendas.slots",
                                 "vendas.storeSales",
                                 "vendas.comparative.dailySales",
                                 "vendas.comparative.storeSeries",
                                 "vendas.comparative.monthlyStoreSales",
                                 "financeiro.contasReceber.filiais",
                                 "financeiro.contasPagar.filiais",
                                 "financeiro.rentabilidade.secoes",
                                 "operacional.precos.promotions",
                                 "operacional.precos.storePrices",
                                 "abcCurve.products"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    // Asks only for at least one entry in each list; whether the entries add up is left to the
    // tests that follow.
    void summaryListsAreFilled()
    {
        QFETCH(QString, path);
        QVERIFY2(!valueAt(m_summary, path.toStdString()).as_array().empty(), qPrintable(path));
    }

    // Takes metrics.sales.value as the reference and reaches the same amount by six other ways: by
    // store, by period, by profitability, by section, by store series and by day. A section that
    // filters or counts differently shows up as a difference.
    void storeTotalsAddUpToTheTotal()
    {
        const double total = numberAt(m_summary, "metrics.sales.value");
        QVERIFY(near(sumOf(valueAt(m_summary, "storeComparisons").as_array(), "sales"), total));
        QVERIFY(near(numberAt(m_summary, "resumo.periodSales.salesTotal"), total));
        QVERIFY(near(numberAt(m_summary, "financeiro.rentabilidade.vendaTotal"), total));
        // Sections get a tolerance of 0.5 instead of 0.05: a sum of 1000.30 against a total of
        // 1000.00 passes here but would fail for the stores.
        QVERIFY(near(
            sumOf(valueAt(m_summary, "financeiro.rentabilidade.secoes").as_array(), "vendaTotal"),
            total,
            0.5));
        // Adds the points within each series and then the series, so a day or a series left out or
        // counted twice moves the sum off the total.
        double seriesTotal = 0;
        for (const auto &series : valueAt(m_summary, "vendas.comparative.storeSeries").as_array())
            seriesTotal += sumOf(series.at("points").as_array(), "total");
        QVERIFY(near(seriesTotal, total));
        QVERIFY(near(sumOf(valueAt(m_summary, "vendas.comparative.dailySales").as_array(), "total"),
                     total));
    }

    void hourlySlotsAddUpToThePeriod()
    {
        const auto &hourSlots = valueAt(m_summary, "vendas.slots").as_array();
        QVERIFY(near(sumOf(hourSlots, "total"), numberAt(m_summary, "metrics.sales.value")));
        // Orders are whole numbers, which a double holds exactly, so the tolerance is 0.0 and a
        // single order missing from the slots fails.
        QVERIFY(
            near(sumOf(hourSlots, "orders"), numberAt(m_summary, "metrics.tickets.value"), 0.0));
        // Each store's shares add up to 100 on their own, not across stores. The tolerance of
        // 0.001 rules out shares rounded to two decimals: three times 33.33 is 99.99, which is
        // 0.01 off.
        for (const auto &store : valueAt(m_summary, "vendas.storeSales").as_array())
            QVERIFY(near(sumOf(store.at("slots").as_array(), "share"), 100.0, 0.001));
        // Five characters means hours with a leading zero, as in "09:00".
        // todayStopsAtTheTimeOfDay() relies on that when it compares labels as text.
        QCOMPARE(hourSlots.front().at("startLabel").as_string().size(), 5u);
    }

    // Today's sales stop at the time of day the stand-in was given (15:00 for
    // every test), not at the clock's: the last hour with sales is the one before.
    // On a closed day nothing is sold at any hour.
    void todayStopsAtTheTimeOfDay()
    {
        // Start and end are the same day, which is a valid period of one day.
        const Reply reply = m_server.biGet("resumo", m_token, scope(daysAgo(0), daysAgo(0)));
        QCOMPARE(reply.status, 200);
        // A closed day must give an empty list of slots, not slots with zeros. The slot returns
        // here because the checks below need sales.
        if (isClosedDay(pinnedToday())) {
            QCOMPARE(numberAt(reply.json, "metrics.sales.value"), 0.0);
            QVERIFY(valueAt(reply.json, "vendas.slots").as_array().empty());
            return;
        }
        QVERIFY(numberAt(reply.json, "metrics.sales.value") > 0);
        // The empty string sorts before any label, so the first slot replaces it. std::max
        // compares text, which follows the time only with two-digit hours: "09:00" sorts before
        // "14:00", but "9:00" would sort after it.
        std::string lastHour;
        for (const auto &slot : valueAt(reply.json, "vendas.slots").as_array())
            lastHour = std::max(lastHour, std::string(slot.at("startLabel").as_string()));
        QCOMPARE(lastHour, std::string("14:00"));
    }

    // The stand-in answers as on the day it was given (the tests' pinned day), not the
    // clock's: a period reaching past it ends on that day.
    void todayIsTheDayGiven()
    {
        const QDate today = pinnedToday();
        // Asks for five days, from two before today to two after it.
        const Reply reply =
            m_server.biGet("resumo",
                           m_token,
                           scope(daysAgo(2), today.addDays(2).toString(Qt::ISODate).toStdString()));
        QCOMPARE(reply.status, 200);
        const auto &daily = valueAt(reply.json, "vendas.comparative.dailySales").as_array();
        // Three of the five days remain: two days ago, yesterday and today. A closed day among
        // them must keep its entry, or the count would fall short.
        QCOMPARE(daily.size(), size_t(3));
        // The days come in ascending order, so the last entry has to be today.
        QCOMPARE(daily.back().at("date").as_string(), daysAgo(0).c_str());
        // Compares two truth values, so it checks both cases: sales on an open day and none on a
        // closed one.
        QCOMPARE(daily.back().at("total").to_number<double>() > 0, !isClosedDay(today));
    }

    // Each store with finance data has the four series of each side, every day of
    // the 30 days, zero on days nothing fell due; receivables fall due weekly.
    void financeSeriesAreDailyWithEveryKind()
    {
        // Receivables and payables have the same shape and go through the same checks; the path is
        // the message that tells which side failed.
        for (const char *side :
             {"financeiro.contasReceber.filiais", "financeiro.contasPagar.filiais"}) {
            int storesWithSeries = 0;
            for (const auto &store : valueAt(m_summary, side).as_array()) {
                const auto &series = store.at("series").as_array();
                // A store may be listed without finance data. Such stores are passed over, and the
                // count after the loop keeps the test from passing when all of them are empty.
                if (series.empty())
                    continue;
                ++storesWithSeries;
                QStringList kinds;
                for (const auto &line : series) {
                    kinds << QString::fromStdString(std::string(line.at("kind").as_string()));
                    QCOMPARE(line.at("points").as_array().size(), std::size_t(30));
                }
                // The size counts entries, repeats included; three of the kinds are then looked up
                // by name.
                QCOMPARE(kinds.size(), 4);
                QVERIFY2(kinds.contains(QStringLiteral("neutral")), side);
                QVERIFY2(kinds.contains(QStringLiteral("success")), side);
                QVERIFY2(kinds.contains(QStringLiteral("danger")), side);
                int zeroDays = 0;
                int dueDays = 0;
                // Counts the days of the first series only. The conditional in parentheses picks
                // one of the two counters, and the one picked goes up by one.
                for (const auto &point : series.front().at("points").as_array()) {
                    (numberAt(point, "value") == 0 ? zeroDays : dueDays) += 1;
                }
                QVERIFY2(zeroDays > 0, side);
                QVERIFY2(dueDays > 0, side);
                // A weekday falls four or five times in 30 days, since 30 is 4 * 7 + 2, so weekly
                // due dates give at most 5 days. Payables have no such bound.
                if (std::string_view(side) == "financeiro.contasReceber.filiais")
                    QVERIFY2(dueDays <= 5, "receivables fall due once a week");
            }
            // Requires at least two stores with series on this side, so a single filled store is
            // not enough.
            QVERIFY2(storesWithSeries > 1, side);
        }
    }

    // Lists whose "share" members must come to 100. Those ending in ".items" have a total beside
    // them; vendas.slots is a bare array and has none.
    void sharesAddUpToHundred_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("hourly slots") << "vendas.slots";
        QTest::newRow("fiscal models") << "vendas.modelos.items";
        QTest::newRow("payment methods") << "vendas.formasPagamento.items";
        QTest::newRow("modalities") << "operacional.modalidades.items";
        QTest::newRow("sections") << "operacional.secoes.items";
    }

    void sharesAddUpToHundred()
    {
        QFETCH(QString, path);
        const auto &items = valueAt(m_summary, path.toStdString()).as_array();
        QVERIFY(near(sumOf(items, "share"), 100.0, 0.001));
        // Six is the length of ".items": "vendas.modelos.items" is cut to "vendas.modelos" and
        // becomes "vendas.modelos.total", the figure that the values of the items must add up to.
        if (path.endsWith(QStringLiteral(".items")))
            QVERIFY(near(sumOf(items, "value"),
                         numberAt(m_summary, path.left(path.size() - 6).toStdString() + ".total")));
    }

    // Month figures follow the calendar month of the pinned today and not the 30 days asked for,
    // so they are checked against each other and not against metrics.sales.value.
    void monthFiguresAgree()
    {
        const auto &monthly = valueAt(m_summary, "vendas.comparative.monthlyStoreSales").as_array();
        QVERIFY(near(sumOf(monthly, "total"), numberAt(m_summary, "resumo.monthSales.salesTotal")));
        QVERIFY(near(sumOf(monthly, "goal"), numberAt(m_summary, "resumo.monthSales.goal")));
        const int remaining =
            static_cast<int>(numberAt(m_summary, "resumo.monthSales.remainingDays"));
        const QDate today = pinnedToday();
        // On the 10th of a month with 31 days this gives 31 - 10 + 1 = 22, and on the last day of
        // a month 1, never 0.
        QCOMPARE(remaining, today.daysInMonth() - today.day() + 1); // today still sells
    }

    // Gathers the labels of both lists in one set and looks up the expected ones, so further
    // labels are allowed.
    void paymentMethodsAndFiscalModelsAreTheRetailOnes()
    {
        std::set<std::string> labels;
        for (const char *path : {"vendas.modelos.items", "vendas.formasPagamento.items"})
            for (const auto &item : valueAt(m_summary, path).as_array())
                labels.insert(std::string(item.at("label").as_string()));
        // The labels are matched byte for byte and are served without accents, as in "Debito" and
        // "Credito".
        for (const char *expected :
             {"NFC-e", "NF-e", "SAT", "Dinheiro", "Debito", "Credito", "PIX"})
            QVERIFY2(labels.count(expected), expected);
    }

    // Takes the first product of the first store as a sample, so both lists must have an entry.
    // Only the presence of the keys is checked: a field that is there but null passes.
    void priceRecordsCarryProductFields()
    {
        const auto &stores = valueAt(m_summary, "operacional.precos.storePrices").as_array();
        const auto &product = stores.front().at("products").as_array().front().as_object();
        for (const char *key : {"productId",
                                "productName",
                                "productCode",
                                "currentPrice",
                                "barcode",
                                "unit",
                                "productTypeCode",
                                "productTypeName",
                                "costPrice",
                                "averageCost",
                                "finalCost",
                                "lastSaleDate",
                                "lastPurchaseDate",
                                "lastSupplier",
                                "monthlyMovements"})
            QVERIFY2(product.contains(key), key);
        // Thirteen characters is the length of an EAN-13 code; the digits themselves are not
        // checked.
        QCOMPARE(product.at("barcode").as_string().size(), 13u);
    }

    // Asks for the same 30 days as m_summary but for a single store, so the two answers can be
    // compared directly.
    void storeFilterNarrowsTheSummary()
    {
        const auto directory =
            m_server.biGet("stores", m_token, {{"tenantId", tenant}, {"companyGroupId", "101"}});
        // Takes the second store, so the directory must list at least two. The document is copied
        // because the next step edits it.
        std::string document(
            directory.object().at("stores").as_array()[1].at("document").as_string());
        // Keeps the digits only, the form scopeChecks() sends too: "12.345.678/0001-90" becomes
        // "12345678000190". remove_if() moves the digits to the front and erase() cuts off what is
        // left behind them.
        document.erase(std::remove_if(document.begin(),
                                      document.end(),
                                      [](char c) { return c < '0' || c > '9'; }),
                       document.end());
        Query query = scope(daysAgo(29), daysAgo(0));
        query.emplace("storeIds", document);
        const Reply reply = m_server.biGet("resumo", m_token, query);
        QCOMPARE(reply.status, 200);
        const auto &comparisons = valueAt(reply.json, "storeComparisons").as_array();
        QCOMPARE(comparisons.size(), 1u);
        QVERIFY(near(comparisons[0].at("sales").to_number<double>(),
                     numberAt(reply.json, "metrics.sales.value")));
        // The comparison is strict: if the filter were ignored, both totals would be equal and the
        // test would fail.
        QVERIFY(numberAt(reply.json, "metrics.sales.value") <
                numberAt(m_summary, "metrics.sales.value"));
    }

    // The second row searches in lower case and expects an upper-case name, so the search has to
    // ignore case. The third needs resaleOnly to be false; the next test shows the same text
    // finding nothing when it is true.
    void itemSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("resaleOnly");
        QTest::addColumn<QString>("mustContain");
        QTest::newRow("description") << "ARROZ" << true << "ARROZ";
        QTest::newRow("lower-case description") << "leite" << true << "LEITE";
        QTest::newRow("supplies only without resale filter") << "SACOLA" << false << "SACOLA";
    }

    void itemSearch()
    {
        QFETCH(QString, text);
        QFETCH(bool, resaleOnly);
        QFETCH(QString, mustContain);
        Query query = scope(daysAgo(6), daysAgo(0));
        query.emplace("query", text.toStdString());
        query.emplace("limit", "500");
        query.emplace("resaleOnly", resaleOnly ? "true" : "false");
        const Reply reply = m_server.biGet("items", m_token, query);
        QCOMPARE(reply.status, 200);
        const auto &stores = reply.object().at("storePrices").as_array();
        QVERIFY(!stores.empty());
        int found = 0;
        for (const auto &store : stores)
            for (const auto &product : store.at("products").as_array()) {
                // contains() minds the case here, so each product returned, not just the first,
                // must have the upper-case text in its name.
                QVERIFY(QString::fromStdString(std::string(product.at("productName").as_string()))
                            .contains(mustContain));
                ++found;
            }
        // A store may come with an empty product list, for which the loop checks nothing. The
        // count makes sure that at least one product was looked at.
        QVERIFY(found > 0);
    }

    // Makes three checks in turn: a product is found by its code and by its barcode, the resale
    // filter hides supplies, and the limit holds.
    void itemSearchByCodeAndBarcodeAndResaleFilter()
    {
        // Takes a product the summary already lists, so no code is written into the test. The
        // searches below set resaleOnly, so it has to be a product for resale.
        const auto &first = valueAt(m_summary, "operacional.precos.storePrices")
                                .as_array()
                                .front()
                                .at("products")
                                .as_array()
                                .front();
        for (const char *key : {"productCode", "barcode"}) {
            Query query = scope(daysAgo(6), daysAgo(0));
            query.emplace("query", std::string(first.at(key).as_string()));
            query.emplace("resaleOnly", "true");
            const Reply reply = m_server.biGet("items", m_token, query);
            QCOMPARE(reply.status, 200);
            const auto &found =
                reply.object().at("storePrices").as_array().front().at("products").as_array();
            QVERIFY2(!found.empty(), key);
            // Looks at the first hit, so the product with exactly this code must come before
            // others the text may match.
            QCOMPARE(found.front().at("productId"), first.at("productId"));
        }
        // itemSearch() finds products for this text with the filter off, so an empty result here
        // is the work of the filter. Stores may still be listed, each with no products.
        Query supplies = scope(daysAgo(6), daysAgo(0));
        supplies.emplace("query", "SACOLA");
        supplies.emplace("resaleOnly", "true");
        const Reply reply = m_server.biGet("items", m_token, supplies);
        for (const auto &store : reply.object().at("storePrices").as_array())
            QVERIFY(store.at("products").as_array().empty());
        // Without a search text the limit applies to the whole list. It is counted for each store
        // and not over all stores together.
        Query limited = scope(daysAgo(6), daysAgo(0));
        limited.emplace("limit", "3");
        const Reply few = m_server.biGet("items", m_token, limited);
        for (const auto &store : few.object().at("storePrices").as_array())
            QVERIFY(store.at("products").as_array().size() <= 3);
    }

    // Covers the benchmark answer: the reference entries, the store profiles and the settings of
    // the ABC curve.
    void benchmarkCatalog()
    {
        const Reply reply = m_server.biGet(
            "benchmark/operacional", m_token, {{"tenantId", tenant}, {"companyGroupId", "101"}});
        QCOMPARE(reply.status, 200);
        // Turns true once a single entry has both values; "SP" in one entry and "Geral" in another
        // do not count together.
        bool spGeral = false;
        for (const auto &item : reply.object().at("benchmarks").as_array())
            spGeral |=
                item.at("uf").as_string() == "SP" && item.at("segmento").as_string() == "Geral";
        QVERIFY(spGeral);
        QVERIFY(!reply.object().at("storeProfiles").as_array().empty());
        QCOMPARE(numberAt(reply.json, "abcSettings.aPercent"), 50.0);

        // Profiles are listed under the keys clients meet in the field: a store id, a
        // store code, a punctuated CNPJ, and an empty placeholder under the id of a store
        // whose figures are listed under its code.
        bool underId = false, underCode = false, underCnpj = false, placeholder = false;
        // Tells the kinds of key apart by their shape, and the order matters: a CNPJ may start
        // with 0 as well, so the slash is looked for first. A leading 0 then means a store code,
        // and what remains is an id, with or without figures.
        for (const auto &entry : reply.object().at("storeProfiles").as_array()) {
            const std::string key(entry.at("storeId").as_string());
            // Zero figures alone do not make a placeholder: an entry marked "customizado" counts
            // as filled.
            const bool empty = numberAt(entry, "areaVendasM2") == 0 &&
                               numberAt(entry, "funcionariosAtivos") == 0 &&
                               !entry.at("customizado").as_bool();
            if (key.find('/') != std::string::npos)
                underCnpj = true;
            else if (key.front() == '0')
                underCode = true;
            else if (empty)
                placeholder = true;
            else
                underId = true;
        }
        QVERIFY(underId);
        QVERIFY(underCode);
        QVERIFY(underCnpj);
        QVERIFY(placeholder);
    }

    // A row with a user signs in as that user; a row without one sends the token column as it
    // stands. The statuses tell the reasons apart: 401 for a caller who is not signed in, 403 for
    // a scope the user may not see, 400 for a parameter that is missing or malformed.
    void scopeChecks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("tenantId");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QString>("storeIds");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<int>("status");
        // The start date of all rows but the last two, so that the dates are valid there and
        // cannot be the reason for the refusal.
        const QString today = QString::fromStdString(daysAgo(0));
        QTest::newRow("no token") << ""
                                  << "" << tenant << "101"
                                  << "" << today << 401;
        QTest::newRow("forged token") << ""
                                      << "forged" << tenant << "101"
                                      << "" << today << 401;
        QTest::newRow("missing tenant") << "gerente@bompreco.example"
                                        << ""
                                        << ""
                                        << "101"
                                        << "" << today << 400;
        QTest::newRow("tenant of another group") << "gerente@bompreco.example"
                                                 << ""
                                                 << "tn-souza-19c2e4"
                                                 << "101"
                                                 << "" << today << 403;
        // Changes tenant and group together, where the row above changes the tenant alone; both
        // must be refused.
        QTest::newRow("group of another customer") << "gerente@bompreco.example"
                                                   << ""
                                                   << "tn-souza-19c2e4"
                                                   << "102"
                                                   << "" << today << 403;
        // Fourteen digits are well formed, so the refusal is about the user's stores and gives
        // 403. The "3" of the next row fails on its form and gives 400.
        QTest::newRow("store outside the user's stores") << "supervisor.sp@bompreco.example"
                                                         << "" << tenant << "101"
                                                         << "31457802000310" << today << 403;
        QTest::newRow("store ids that are no CNPJ") << "gerente@bompreco.example"
                                                    << "" << tenant << "101"
                                                    << "3" << today << 400;
        QTest::newRow("date in another format") << "gerente@bompreco.example"
                                                << "" << tenant << "101"
                                                << ""
                                                << "15/03/2025" << 400;
        // The date is well formed and only its order is wrong, since the end date is the pinned
        // today.
        QTest::newRow("start after end") << "gerente@bompreco.example"
                                         << "" << tenant << "101"
                                         << ""
                                         << "2999-01-01" << 400;
    }

    void scopeChecks()
    {
        QFETCH(QString, user);
        QFETCH(QString, token);
        QFETCH(QString, tenantId);
        QFETCH(QString, groupId);
        QFETCH(QString, storeIds);
        QFETCH(QString, startDate);
        QFETCH(int, status);
        const std::string bearer =
            user.isEmpty() ? token.toStdString() : m_server.login(user.toStdString());
        // An empty tenantId goes into the query with an empty value, which is the "missing tenant"
        // case.
        Query query{{"tenantId", tenantId.toStdString()},
                    {"companyGroupId", groupId.toStdString()},
                    {"startDate", startDate.toStdString()},
                    {"endDate", daysAgo(0)}};
        // Left out when empty, so that those rows ask with no store filter at all.
        if (!storeIds.isEmpty())
            query.emplace("storeIds", storeIds.toStdString());
        const Reply reply = m_server.biGet("resumo", bearer, query);
        QCOMPARE(reply.status, status);
        // Each refusal must carry a text, whichever check turned the request down.
        QVERIFY(!reply.object().at("message").as_string().empty());
    }

    // Sends no storeIds, and the answer is 200 cut down to the user's three stores, not a 403.
    // Only naming a store outside them is refused, as scopeChecks() shows.
    void restrictedUserSeesOnlyTheirStores()
    {
        const std::string token = m_server.login("supervisor.sp@bompreco.example");
        const Reply reply = m_server.biGet("resumo", token, scope(daysAgo(6), daysAgo(0)));
        QCOMPARE(reply.status, 200);
        QCOMPARE(valueAt(reply.json, "storeComparisons").as_array().size(), 3u);
    }

    void gzipWhenAccepted_data()
    {
        QTest::addColumn<std::string>("accepted");
        QTest::newRow("gzip only") << std::string("gzip");
        // What Qt's network access sends: brotli would be chosen by the HTTP
        // library and take seconds per summary.
        QTest::newRow("brotli too") << std::string("gzip, deflate, br");
    }

    void gzipWhenAccepted()
    {
        QFETCH(std::string, accepted);
        const Reply reply = m_server.biGet(
            "resumo", m_token, scope(daysAgo(6), daysAgo(0)), {{"Accept-Encoding", accepted}});
        QCOMPARE(reply.status, 200);
        // The headers are in a std::map, which minds the case, so the name must be spelled exactly
        // like this.
        const auto encoding = reply.headers.find("Content-Encoding");
        QVERIFY(encoding != reply.headers.end());
        QCOMPARE(encoding->second, std::string("gzip"));
        // A gzip stream starts with the bytes 1f 8b, so this shows that the body itself is
        // compressed and not only labelled so.
        QVERIFY(reply.body.starts_with("\x1f\x8b"));
    }

    // Looks for a product with a photo under an absolute http address and downloads it from there,
    // as a client would.
    void servedProductPhotos()
    {
        std::string photo;
        Query query = scope(daysAgo(6), daysAgo(0));
        query.emplace("limit", "300");
        query.emplace("resaleOnly", "false");
        const Reply items = m_server.biGet("items", m_token, query);
        // The test on photo.empty() keeps the first address found; the loops run on but change
        // nothing more.
        for (const auto &store : items.object().at("storePrices").as_array())
            for (const auto &product : store.at("products").as_array())
                if (product.at("photoUrl").as_string().starts_with("http://") && photo.empty())
                    photo = std::string(product.at("photoUrl").as_string());
        QVERIFY(!photo.empty());
        const std::string path = photo.substr(photo.find("/media/"));
        httplib::Client client(photo.substr(7, photo.find("/media/") - 7));
        const auto image = client.Get(path);
        // The result is empty when the connection failed, so it is checked before its status and
        // body are read.
        QVERIFY(image);
        QCOMPARE(image->status, 200);
        // The first four bytes of any PNG file, so an error page sent with status 200 would not
        // pass.
        QVERIFY(image->body.starts_with("\x89PNG"));
    }
};

// Provides a main() with no GUI, so the tests run without a display. The class is declared in a
// .cpp file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestStandinBiApi)
#include "tst_standin_bi_api.moc"
