// Write-backs to the stand-in's BI API and how the next summary shows them.

#include "standin_process.h"

#include <QtTest>

#include <set>

using Reply = StandinProcess::Reply;
using Query = StandinProcess::Query;

namespace {

constexpr const char *tenant = "tn-bompreco-7f3a9c";

// Serializes a request body that begins with the tenant and group the tests work in and then takes
// over the given fields. A field with the key tenantId or companyGroupId would replace the
// default, since operator[] overwrites an existing entry.
std::string bodyWith(boost::json::object fields)
{
    boost::json::object body{{"tenantId", tenant}, {"companyGroupId", "101"}};
    for (auto &entry : fields)
        body[entry.key()] = entry.value();
    return boost::json::serialize(body);
}

// The body with the JSON number text `raw` in place of the null under `key`: a text such as
// 1e999 has no double to build it from.
std::string withRawNumber(std::string body, const std::string &key, const QString &raw)
{
    // The match relies on the serializer writing no space around the colon. With key
    // requestedPrice and raw 1e999, "requestedPrice":null becomes "requestedPrice":1e999. Only the
    // first match is replaced, and a body without the placeholder comes back unchanged, so callers
    // have to set the key to null first.
    const std::string placeholder = "\"" + key + "\":null";
    const auto at = body.find(placeholder);
    if (at != std::string::npos)
        body.replace(at, placeholder.size(), "\"" + key + "\":" + raw.toStdString());
    return body;
}

} // namespace

// One server process and one token serve all the tests, and Qt Test runs them in the order of
// their declaration. What a test writes is still there for the next ones, so the tests read the
// current state first and pick their store, product or promotion from it. Reordering them changes
// the data they meet.
class TestStandinWriteBacks : public QObject
{
    Q_OBJECT

private:
    StandinProcess m_server;
    std::string m_token;

    // Asks for the period from the given number of days ago up to today; the default of 6 spans
    // seven dates, counting both ends. Any status but 200 gives a JSON null, which a caller then
    // meets as missing data. The value is returned whole, and pointers or references taken from it
    // last only as long as the caller keeps it.
    boost::json::value summary(int days = 6)
    {
        const Reply reply = m_server.biGet("resumo",
                                           m_token,
                                           {{"tenantId", tenant},
                                            {"companyGroupId", "101"},
                                            {"startDate", daysAgo(days)},
                                            {"endDate", daysAgo(0)}});
        return reply.status == 200 ? reply.json : boost::json::value();
    }

    // The record of a product in a store, as the item search answers it.
    boost::json::object itemRecord(const std::string &storeId, const std::string &code)
    {
        // The limit of 5 leaves room for other products that match the query, so the loops below
        // compare the store and the code exactly instead of taking the first hit. resaleOnly is
        // false so that the search is not narrowed to resale products.
        const Reply reply = m_server.biGet("items",
                                           m_token,
                                           {{"tenantId", tenant},
                                            {"companyGroupId", "101"},
                                            {"startDate", daysAgo(6)},
                                            {"endDate", daysAgo(0)},
                                            {"query", code},
                                            {"limit", "5"},
                                            {"resaleOnly", "false"}});
        for (const auto &store : reply.object().at("storePrices").as_array())
            if (store.at("storeId").as_string() == storeId)
                for (const auto &product : store.at("products").as_array())
                    if (product.at("productCode").as_string() == code)
                        return product.as_object();
        // An empty object stands for "not found"; the at() calls of the tests then throw on the
        // missing key, so a lost product cannot pass for one without a pending price.
        return {};
    }

    // Finds the first promotion of the given type and state that has at least one product, so a
    // caller may take the front of its product list. The result points into data: the caller has
    // to keep that summary in a variable for as long as it uses the pointer, and to check for
    // nullptr.
    static const boost::json::object *
    promotionOf(const boost::json::value &data, const char *type, bool active)
    {
        for (const auto &promotion : valueAt(data, "operacional.precos.promotions").as_array())
            if (promotion.at("type").as_string() == type &&
                promotion.at("active").as_bool() == active &&
                !promotion.at("products").as_array().empty())
                return &promotion.as_object();
        return nullptr;
    }

private slots:
    // Runs once before the tests; if a check fails here, Qt Test skips them all. The confirm delay
    // matters to the price tests, which have to see a new price while it is pending and again once
    // it is confirmed.
    void initTestCase()
    {
        QVERIFY2(m_server.start({QStringLiteral("--quiet"),
                                 QStringLiteral("--confirm-delay"),
                                 QStringLiteral("2")}),
                 qPrintable(m_server.output()));
        m_token = m_server.login("gerente@bompreco.example");
        QVERIFY(!m_token.empty());
    }

    // Runs after the last test, also when some of them failed, so the server process is ended in
    // either case and a bad stop counts as a failure.
    void cleanupTestCase() { QVERIFY(m_server.stop()); }

    void monthlyGoalShowsInTheNextSummary()
    {
        const QDate today = pinnedToday();
        // The store id is sent as text here, while the monthly list of the summary is read below
        // with a numeric id.
        const Reply saved = m_server.biPost(
            "goals/monthly",
            bodyWith({{"year", today.year()},
                      {"month", today.month()},
                      {"goals", boost::json::array{{{"storeId", "2"}, {"goal", 1234567.89}}}}}),
            m_token);
        QCOMPARE(saved.status, 200);
        const auto data = summary();
        // Starts at -1, which no saved goal can be, so a store absent from the summary fails the
        // comparison instead of looking like a goal of zero.
        double goal = -1;
        double consolidated = 0;
        for (const auto &store : valueAt(data, "vendas.comparative.monthlyStoreSales").as_array()) {
            consolidated += store.at("goal").to_number<double>();
            if (store.at("storeId").to_number<int>() == 2)
                goal = store.at("goal").to_number<double>();
        }
        QCOMPARE(goal, 1234567.89);
        // The group's goal has to follow the change too: it must equal the sum over the stores,
        // the new 1234567.89 included. The margin of 0.01 absorbs the rounding of adding doubles.
        QVERIFY(std::fabs(consolidated - numberAt(data, "resumo.monthSales.goal")) < 0.01);
    }

    void promotionSwitchedOffShowsInactive()
    {
        // Kept in a variable because promotion points into it; the id and the store are copied to
        // strings for use in the request and in the search through the later summary.
        const auto before = summary();
        const auto *promotion = promotionOf(before, "NR", true);
        QVERIFY(promotion);
        const std::string id(promotion->at("promotionId").as_string());
        const std::string store(promotion->at("storeId").as_string());
        const Reply reply =
            m_server.biPost("promotions/status/changes",
                            bodyWith({{"storeId", store}, {"promotionId", id}, {"active", false}}),
                            m_token);
        QCOMPARE(reply.status, 200);
        // Without this flag the test would pass when the promotion vanished from the summary, as
        // the loop would then compare nothing. Switching off has to leave the entry listed, with
        // active false and status "I".
        bool found = false;
        const auto after = summary();
        for (const auto &entry : valueAt(after, "operacional.precos.promotions").as_array())
            if (entry.at("promotionId").as_string() == id) {
                found = true;
                QCOMPARE(entry.at("active").as_bool(), false);
                QCOMPARE(entry.at("status").as_string(), "I");
            }
        QVERIFY(found);
    }

    // The promotion is active and has products, like the one switched off in the test before, and
    // the request has the same fields. Only the type differs, ENCARTE instead of NR, so the 409
    // answers the type and not a malformed request.
    void onlyManualPromotionsCanBeSwitched()
    {
        const auto data = summary();
        const auto *promotion = promotionOf(data, "ENCARTE", true);
        QVERIFY(promotion);
        const Reply reply = m_server.biPost("promotions/status/changes",
                                            bodyWith({{"storeId", promotion->at("storeId")},
                                                      {"promotionId", promotion->at("promotionId")},
                                                      {"active", false}}),
                                            m_token);
        QCOMPARE(reply.status, 409);
    }

    void priceIsPendingThenConfirmed()
    {
        // Has to outlive store and product, which are references into it.
        const auto data = summary();
        const auto &store = valueAt(data, "operacional.precos.storePrices").as_array().front();
        const auto &product = store.at("products").as_array().front();
        const std::string storeId(store.at("storeId").as_string());
        const std::string code(product.at("productCode").as_string());
        // Takes ten percent off, rounds to the cent and adds nine cents. A price of 4.49 gives
        // 404.1, rounded to 404, so 4.04 and then 4.13. Rounding before the division keeps the
        // request at whole cents.
        const double requested =
            std::round(product.at("currentPrice").to_number<double>() * 90.0) / 100.0 + 0.09;
        const Reply reply = m_server.biPost("prices/changes",
                                            bodyWith({{"storeId", storeId},
                                                      {"productId", product.at("productId")},
                                                      {"productCode", code},
                                                      {"productName", product.at("productName")},
                                                      {"currentPrice", product.at("currentPrice")},
                                                      {"requestedPrice", requested},
                                                      {"source", "regular"}}),
                                            m_token);
        // Integer division lets any 2xx status pass: 202 / 100 is 2, while 400 / 100 is 4.
        QCOMPARE(reply.status / 100, 2);
        // Has to come right after the request, before the confirm delay runs out. While the change
        // waits, the new price is found under pendingPrice.
        QCOMPARE(itemRecord(storeId, code).at("pendingPrice").to_number<double>(), requested);
        // The macro evaluates its expression again on each try, so every round sends a new item
        // search, for up to 15 seconds. Confirmation shows as pendingPrice turning null while the
        // key stays in the record; only then is currentPrice compared.
        QTRY_VERIFY_WITH_TIMEOUT(itemRecord(storeId, code).at("pendingPrice").is_null(), 15000);
        QCOMPARE(itemRecord(storeId, code).at("currentPrice").to_number<double>(), requested);
    }

    // A product the summary does not feature, found by the item search and repriced, joins
    // the summary and leads the empty item search, pending and then confirmed.
    void requestedProductStaysInView()
    {
        // Gathers the product ids of all stores into one set; a product listed in several stores
        // counts once. The set owns copies of the ids, so it does not depend on the JSON it was
        // read from.
        auto productsIn = [](const boost::json::value &storePrices) {
            std::set<std::string> ids;
            for (const auto &store : storePrices.as_array())
                for (const auto &product : store.at("products").as_array())
                    ids.insert(std::string(product.at("productId").as_string()));
            return ids;
        };
        // The summary is a temporary that is gone after this statement; that is fine here because
        // productsIn returns copies.
        const auto featured = productsIn(valueAt(summary(), "operacional.precos.storePrices"));
        // With no search text and a high limit the answer is broad enough to hold products that
        // the summary does not list. The same query is used again further down with a smaller
        // limit.
        Query query{{"tenantId", tenant},
                    {"companyGroupId", "101"},
                    {"startDate", daysAgo(6)},
                    {"endDate", daysAgo(0)},
                    {"query", ""},
                    {"limit", "2000"},
                    {"resaleOnly", "true"}};
        const Reply all = m_server.biGet("items", m_token, query);
        QCOMPARE(all.status, 200);
        // Will point into the answer held by all, which therefore has to stay in scope until the
        // request is built.
        const boost::json::object *picked = nullptr;
        std::string storeId;
        // The loops run to the end, but the test on picked keeps the first product whose id is in
        // no store of the summary. The store id is taken at the same moment, so the pair belongs
        // together.
        for (const auto &store : all.object().at("storePrices").as_array())
            for (const auto &product : store.at("products").as_array())
                if (!picked && !featured.count(std::string(product.at("productId").as_string()))) {
                    picked = &product.as_object();
                    storeId = std::string(store.at("storeId").as_string());
                }
        QVERIFY(picked);
        const std::string productId(picked->at("productId").as_string());
        const double requested = picked->at("currentPrice").to_number<double>() + 0.5;
        const Reply reply = m_server.biPost("prices/changes",
                                            bodyWith({{"storeId", storeId},
                                                      {"productId", productId},
                                                      {"productCode", picked->at("productCode")},
                                                      {"productName", picked->at("productName")},
                                                      {"currentPrice", picked->at("currentPrice")},
                                                      {"requestedPrice", requested},
                                                      {"source", "regular"}}),
                                            m_token);
        QCOMPARE(reply.status / 100, 2);

        // Looks the product up in a fresh summary on each call, in the store of the request only.
        // It returns a copy, since the summary dies with the call, and an empty object when the
        // product is not there, on which at() throws.
        auto inSummary = [&]() -> boost::json::object {
            const auto answer = summary(); // the lists below point into it
            for (const auto &store : valueAt(answer, "operacional.precos.storePrices").as_array())
                if (store.at("storeId").as_string() == storeId)
                    for (const auto &product : store.at("products").as_array())
                        if (product.at("productId").as_string() == productId)
                            return product.as_object();
            return {};
        };
        // Proves two things at once: the product has joined the summary, and its new price is
        // still waiting. Before the request its id was in none of the summary's stores.
        QCOMPARE(inSummary().at("pendingPrice").to_number<double>(), requested);
        // Only the limit changes, from 2000 to 5. A product that shows up in so short an answer to
        // an empty search has to be near the front.
        query.find("limit")->second = "5";
        const Reply first = m_server.biGet("items", m_token, query);
        bool leads = false;
        // Set once the product turns up anywhere in the short answer; its exact place is not
        // compared.
        for (const auto &store : first.object().at("storePrices").as_array())
            for (const auto &product : store.at("products").as_array())
                leads = leads || product.at("productId").as_string() == productId;
        QVERIFY(leads);
        // The product has to stay in the summary after confirmation as well: if it dropped out,
        // inSummary would return an empty object and at() would throw.
        QTRY_VERIFY_WITH_TIMEOUT(inSummary().at("pendingPrice").is_null(), 15000);
        QCOMPARE(inSummary().at("currentPrice").to_number<double>(), requested);
    }

    void promotionalPriceIsPendingThenConfirmed()
    {
        const auto data = summary();
        // An earlier test has switched off the first NR promotion it found, so the search for an
        // active one goes past that entry. The data needs more than one active NR promotion with
        // products.
        const auto *promotion = promotionOf(data, "NR", true);
        QVERIFY(promotion);
        const auto &product = promotion->at("products").as_array().front();
        const double requested = 1.99;
        // Differs from a regular price change in three fields: source is "promotion", promotionId
        // names the promotion, and currentPrice carries the promotion price of the product instead
        // of its shelf price.
        const Reply reply =
            m_server.biPost("prices/changes",
                            bodyWith({{"storeId", promotion->at("storeId")},
                                      {"productId", product.at("productId")},
                                      {"productCode", product.at("productCode")},
                                      {"productName", product.at("productName")},
                                      {"currentPrice", product.at("promotionPrice")},
                                      {"requestedPrice", requested},
                                      {"source", "promotion"},
                                      {"promotionId", promotion->at("promotionId")}}),
                            m_token);
        QCOMPARE(reply.status / 100, 2);
        const std::string promotionId(promotion->at("promotionId").as_string());
        const std::string productId(product.at("productId").as_string());
        // Reads the product's entry inside this one promotion from a fresh summary on each call.
        // Both ids have to match, as the same product may stand in other promotions with another
        // price.
        auto promotionPrice = [&]() -> boost::json::object {
            const auto latest = summary();
            for (const auto &entry : valueAt(latest, "operacional.precos.promotions").as_array())
                if (entry.at("promotionId").as_string() == promotionId)
                    for (const auto &item : entry.at("products").as_array())
                        if (item.at("productId").as_string() == productId)
                            return item.as_object();
            return {};
        };
        QCOMPARE(promotionPrice().at("pendingPrice").to_number<double>(), requested);
        // In a promotion the pendingPrice key disappears on confirmation, whereas the regular
        // records of the tests above keep it with a null value. Hence the test for the key and not
        // for null.
        QTRY_VERIFY_WITH_TIMEOUT(!promotionPrice().contains("pendingPrice"), 15000);
        QCOMPARE(promotionPrice().at("promotionPrice").to_number<double>(), requested);
    }

    void benchmarkSaveMergesAndKeepsTheRest()
    {
        const Query query{{"tenantId", tenant}, {"companyGroupId", "101"}};
        const Reply before = m_server.biGet("benchmark/operacional", m_token, query);
        // A copy of the list as it was before the save, against which the later answers are
        // compared.
        const auto itemsBefore = before.object().at("benchmarks").as_array();
        boost::json::object edited = itemsBefore.front().as_object();
        edited["ticketOkMin"] = 99.5;
        edited["customizado"] = true;
        // Starts as a copy of the edited entry and differs from it only in uf and segmento. That
        // pair sets it apart, so the save has to add it as a new entry and not overwrite the
        // edited one.
        boost::json::object added = edited;
        added["uf"] = "AM";
        added["segmento"] = "Atacarejo";
        const boost::json::object profile{{"storeId", "7"},
                                          {"uf", "SP"},
                                          {"segmento", "Vizinhanca"},
                                          {"areaVendasM2", 410.0},
                                          {"funcionariosAtivos", 19},
                                          {"customizado", true}};
        // The request carries just one changed and one new entry, not the full list, and no
        // abcSettings. The checks below show that what it leaves out survives.
        const Reply saved =
            m_server.biPost("benchmark/operacional",
                            bodyWith({{"storeIds", boost::json::array{}},
                                      {"benchmarks", boost::json::array{edited, added}},
                                      {"storeProfiles", boost::json::array{profile}}}),
                            m_token);
        QCOMPARE(saved.status, 200);
        const Reply after = m_server.biGet("benchmark/operacional", m_token, query);
        const auto &itemsAfter = after.object().at("benchmarks").as_array();
        // One more than before: the edited entry replaces its old self and only the AM entry is
        // added. With 10 entries before the save there would be 11 after it.
        QCOMPARE(itemsAfter.size(), itemsBefore.size() + 1);
        QCOMPARE(numberAt(itemsAfter.front(), "ticketOkMin"), 99.5);
        QCOMPARE(itemsAfter.front().at("customizado").as_bool(), true);
        QCOMPARE(itemsAfter.back().at("uf").as_string(), "AM");
        // Starts at 1 because entry 0 is the edited one. The others have to be equal and in their
        // old places, with the new entry behind them.
        for (std::size_t i = 1; i < itemsBefore.size(); ++i)
            QCOMPARE(itemsAfter[i], itemsBefore[i]);
        // Stays false both when store 7 has no profile and when one of the compared fields differs
        // from what was sent.
        bool profileFound = false;
        for (const auto &entry : after.object().at("storeProfiles").as_array())
            if (entry.at("storeId").as_string() == "7")
                profileFound = numberAt(entry, "areaVendasM2") == 410.0 &&
                               numberAt(entry, "funcionariosAtivos") == 19 &&
                               entry.at("segmento") == profile.at("segmento") &&
                               entry.at("customizado").as_bool();
        QVERIFY(profileFound);
        // The first save did not mention these settings, so they have to be unchanged.
        QCOMPARE(after.object().at("abcSettings"), before.object().at("abcSettings"));

        // The reverse case: empty lists together with new settings. The five shares add up to 100
        // (60 + 20 + 10 + 8 + 2).
        const Reply abc = m_server.biPost("benchmark/operacional",
                                          bodyWith({{"storeIds", boost::json::array{}},
                                                    {"benchmarks", boost::json::array{}},
                                                    {"storeProfiles", boost::json::array{}},
                                                    {"abcSettings",
                                                     {{"aPercent", 60},
                                                      {"bPercent", 20},
                                                      {"cPercent", 10},
                                                      {"dPercent", 8},
                                                      {"ePercent", 2}}}}),
                                          m_token);
        QCOMPARE(abc.status, 200);
        const Reply latest = m_server.biGet("benchmark/operacional", m_token, query);
        QCOMPARE(numberAt(latest.json, "abcSettings.aPercent"), 60.0);
        // Empty lists mean "nothing to change" and not "remove all": the number of benchmarks is
        // the same as after the first save.
        QCOMPARE(latest.object().at("benchmarks").as_array().size(), itemsAfter.size());
    }

    // Each row gives a path, a body and the status it must be refused with: 400 for a body that is
    // malformed or breaks a rule, 403 for a well-formed one that reaches outside the user's own
    // tenant or group.
    void refusedWrites_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        const int year = pinnedToday().year();
        // Builds a goals request for January with a single store, so that a row varies only the
        // store and the amount.
        auto goals = [&](const char *storeId, double goal) {
            return QString::fromStdString(
                bodyWith({{"year", year},
                          {"month", 1},
                          {"goals", boost::json::array{{{"storeId", storeId}, {"goal", goal}}}}}));
        };
        // The text ends in the middle of an object, so it fails at parsing, before any field can
        // be looked at.
        QTest::newRow("malformed JSON") << "goals/monthly"
                                        << "{\"year\":" << 400;
        QTest::newRow("goals without list")
            << "goals/monthly" << QString::fromStdString(bodyWith({{"year", year}, {"month", 1}}))
            << 400;
        QTest::newRow("negative goal") << "goals/monthly" << goals("1", -5) << 400;
        // The amount is valid and the group is still 101; only the store lies outside it, hence
        // 403 and not 400.
        QTest::newRow("goal of another group's store")
            << "goals/monthly" << goals("9", 1000) << 403;
        // The goals list is present but empty, which leaves the month as the value under test.
        QTest::newRow("month 13")
            << "goals/monthly"
            << QString::fromStdString(
                   bodyWith({{"year", year}, {"month", 13}, {"goals", boost::json::array{}}}))
            << 400;
        QTest::newRow("price without requested price")
            << "prices/changes"
            << QString::fromStdString(bodyWith({{"storeId", "1"},
                                                {"productId", "1"},
                                                {"productCode", "10001"},
                                                {"productName", "X"},
                                                {"currentPrice", 5},
                                                {"source", "regular"}}))
            << 400;
        QTest::newRow("price of zero") << "prices/changes"
                                       << QString::fromStdString(bodyWith({{"storeId", "1"},
                                                                           {"productId", "1"},
                                                                           {"productCode", "10001"},
                                                                           {"productName", "X"},
                                                                           {"currentPrice", 5},
                                                                           {"requestedPrice", 0},
                                                                           {"source", "regular"}}))
                                       << 400;
        QTest::newRow("promotion status without flag")
            << "promotions/status/changes"
            << QString::fromStdString(bodyWith({{"storeId", "1"}, {"promotionId", "1"}})) << 400;
        // Built without bodyWith, since it names another tenant and group than the defaults. The
        // remaining fields are well formed, so the 403 is about the tenant.
        QTest::newRow("tenant of another customer")
            << "goals/monthly"
            << QString::fromStdString(
                   boost::json::serialize(boost::json::object{{"tenantId", "tn-serraazul-b81d07"},
                                                              {"companyGroupId", "104"},
                                                              {"year", year},
                                                              {"month", 1},
                                                              {"goals", boost::json::array{}}}))
            << 403;
    }

    // The requested price is kept as raw JSON text, because some rows have no double to hold them
    // and one is not a number at all. The rows cover both sides of each limit and the message that
    // goes with it.
    void priceRequestsNameTheirReason_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString positive = "Preco solicitado deve ser maior que zero.";
        const QString cent = "Preco solicitado deve ser de pelo menos R$ 0,01.";
        const QString ceiling = "Preco solicitado acima do limite de R$ 1.000.000,00.";
        QTest::newRow("zero") << "0" << 400 << positive;
        QTest::newRow("negative") << "-4.49" << 400 << positive;
        // 1e-320 is too small for a normal double but still greater than zero, so it has to get
        // the message about the cent and not the one about zero.
        QTest::newRow("a denormal above zero") << "1e-320" << 400 << cent;
        QTest::newRow("under a cent") << "0.004" << 400 << cent;
        QTest::newRow("over a million") << "1000000.01" << 400 << ceiling;
        QTest::newRow("far over a million") << "4.49e9" << 400 << ceiling;
        // The text is valid JSON, but its value is larger than the biggest double, so it is
        // reported as not finite and not as over the price limit.
        QTest::newRow("beyond any double")
            << "1e999" << 400 << "Campo \"requestedPrice\" deve ser um numero finito.";
        QTest::newRow("text") << "\"4,49\"" << 400 << "Campo \"requestedPrice\" deve ser numerico.";
        // Both limits are inclusive: 0.01 and 1000000 are accepted with 202, while 0.004 and
        // 1000000.01 above are refused.
        QTest::newRow("one cent") << "0.01" << 202 << "Alteracao de preco enviada ao Kanvo.";
        QTest::newRow("one million") << "1000000" << 202 << "Alteracao de preco enviada ao Kanvo.";
    }

    void priceRequestsNameTheirReason()
    {
        QFETCH(QString, requested);
        QFETCH(int, status);
        QFETCH(QString, message);
        const auto data = summary(); // the lists below point into it
        const auto &stores = valueAt(data, "operacional.precos.storePrices").as_array();
        // The last product of the last store, while priceIsPendingThenConfirmed reprices the first
        // product of the first store. The two accepted rows start real price changes on the shared
        // server.
        const auto &product = stores.back().at("products").as_array().back();
        // requestedPrice is null only as a marker: withRawNumber puts the row's text in its place
        // just before sending.
        const std::string body = bodyWith({{"storeId", stores.back().at("storeId")},
                                           {"productId", product.at("productId")},
                                           {"productCode", product.at("productCode")},
                                           {"productName", product.at("productName")},
                                           {"currentPrice", product.at("currentPrice")},
                                           {"requestedPrice", nullptr},
                                           {"source", "regular"}});
        const Reply reply = m_server.biPost(
            "prices/changes", withRawNumber(body, "requestedPrice", requested), m_token);
        QCOMPARE(reply.status, status);
        QCOMPARE(QString::fromStdString(std::string(reply.object().at("message").as_string())),
                 message);
    }

    // Each row spoils one field of an otherwise usable entry; the value is raw JSON text, so that
    // 1e999 and a quoted number can be sent as they are.
    void benchmarkNonsenseIsRefused_data()
    {
        QTest::addColumn<QString>("list"); // "benchmarks" or "storeProfiles"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative threshold") << "benchmarks"
                                            << "ticketRuimMax"
                                            << "-5"
                                            << "Campo \"ticketRuimMax\" nao pode ser negativo.";
        // The message names another field than the changed one: raising ticketRuimMax to 100
        // leaves the untouched ticketRazoavelMin below it, and that field is reported.
        QTest::newRow("Ruim above OK")
            << "benchmarks"
            << "ticketRuimMax"
            << "100"
            << "Campo \"ticketRazoavelMin\" nao pode ser menor que \"ticketRuimMax\".";
        QTest::newRow("OK below Razoavel")
            << "benchmarks"
            << "areaFuncionarioOkMin"
            << "1"
            << "Campo \"areaFuncionarioOkMin\" nao pode ser menor que "
               "\"areaFuncionarioRazoavelMax\".";
        QTest::newRow("threshold beyond any double")
            << "benchmarks"
            << "cuponsM2OkMin"
            << "1e999"
            << "Campo \"cuponsM2OkMin\" deve ser um numero finito.";
        // The quoted text reads like the number 1000, yet a string is refused whatever it
        // contains.
        QTest::newRow("threshold as text") << "benchmarks"
                                           << "ticketOkMin"
                                           << "\"1e3\""
                                           << "Campo \"ticketOkMin\" deve ser numerico.";
        // Far too large for an integer but a finite double, so the limit of 1000000 has to catch
        // it before the value is stored as a head count.
        QTest::newRow("staff that overflows")
            << "storeProfiles"
            << "funcionariosAtivos"
            << "1.23e29"
            << "Campo \"funcionariosAtivos\" acima do limite de 1000000.";
        QTest::newRow("negative staff") << "storeProfiles"
                                        << "funcionariosAtivos"
                                        << "-3"
                                        << "Campo \"funcionariosAtivos\" nao pode ser negativo.";
        QTest::newRow("area that overflows")
            << "storeProfiles"
            << "areaVendasM2"
            << "1e300"
            << "Campo \"areaVendasM2\" acima do limite de 1000000.";
        QTest::newRow("negative area") << "storeProfiles"
                                       << "areaVendasM2"
                                       << "-410"
                                       << "Campo \"areaVendasM2\" nao pode ser negativo.";
    }

    void benchmarkNonsenseIsRefused()
    {
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const Query query{{"tenantId", tenant}, {"companyGroupId", "101"}};
        const Reply before = m_server.biGet("benchmark/operacional", m_token, query);
        QCOMPARE(before.status, 200);
        // For a threshold the entry is the server's own first benchmark, so the one changed field
        // is the only thing to object to. For a profile it is a complete entry for store 7, built
        // here.
        boost::json::object entry =
            list == "benchmarks" ? before.object().at("benchmarks").as_array().front().as_object()
                                 : boost::json::object{{"storeId", "7"},
                                                       {"uf", "SP"},
                                                       {"segmento", "Vizinhanca"},
                                                       {"areaVendasM2", 410.0},
                                                       {"funcionariosAtivos", 19},
                                                       {"customizado", true}};
        // Marks the place for withRawNumber; operator[] overwrites the value the entry already has
        // under this key.
        entry[key.toStdString()] = nullptr;
        const bool items = list == "benchmarks";
        // The entry goes into the list named by the row and the other list stays empty.
        const std::string body =
            bodyWith({{"storeIds", boost::json::array{}},
                      {"benchmarks", items ? boost::json::array{entry} : boost::json::array{}},
                      {"storeProfiles", items ? boost::json::array{} : boost::json::array{entry}}});
        const Reply reply = m_server.biPost(
            "benchmark/operacional", withRawNumber(body, key.toStdString(), value), m_token);
        QCOMPARE(reply.status, 400);
        QCOMPARE(QString::fromStdString(std::string(reply.object().at("message").as_string())),
                 message);
        // Nothing of the refused save is kept.
        const Reply after = m_server.biGet("benchmark/operacional", m_token, query);
        // Compares the entire answer, so a save that kept some of its entries before refusing
        // would show here.
        QCOMPARE(after.json, before.json);
    }

    void refusedWrites()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(int, status);
        const Reply reply = m_server.biPost(path.toStdString(), body.toStdString(), m_token);
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.object().at("message").as_string().empty());
        // The same request without a token has to give 401 in every row, also where the body is
        // malformed or names another tenant: the sign-in is checked before the content.
        QCOMPARE(m_server.biPost(path.toStdString(), body.toStdString(), {}).status, 401);
    }
};

// Creates a QCoreApplication, so the tests run without a display and the QTRY macros still have an
// event loop while they wait.
QTEST_GUILESS_MAIN(TestStandinWriteBacks)
#include "tst_standin_write_backs.moc"
