/*
 * Handles three requests that change data: asking for a new product price, switching a promotion
 * on or off, and saving monthly store goals. Each handler checks the user, parses the body, builds
 * the scope and tests the permission before it validates fields, and only then takes the database
 * mutex and opens a transaction. Refusals raised here are ApiErrors carrying an HTTP status and a
 * message for the user, and the success response is sent after the commit. A price change is
 * recorded as pending with a time for its confirmation, whereas promotion flags and goals are
 * written directly.
 */
#include "api/back_office.h"
#include "api/bi_handlers.h"
#include "api/bi_scope.h"
#include "api/http_support.h"
#include "api/standin_services.h"
#include "core/database.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace orvex::standin {
namespace {

// Far above any store's month, and small enough that the cents fit in 64 bits.
constexpr double maxGoalReais = 1e10;
// Far above any product a supermarket sells.
constexpr double maxPriceReais = 1000000.0;

// Rounds instead of truncating because most decimal prices have no exact binary form: 19.99 * 100
// comes out just under 1999 and a plain cast would give 1998. Callers check the range first, as
// llround has no defined result for a value that does not fit.
std::int64_t centsOf(double reais)
{
    return static_cast<std::int64_t>(std::llround(reais * 100.0));
}

// Malformed ids get the same 404 as an unknown record; what supplies the noun for the message.
std::int64_t idOf(const std::string &text, const char *what)
{
    try {
        std::size_t used = 0;
        const long long id = std::stoll(trimmed(text), &used);
        // stoll stops at the first character it cannot use, so "12abc" would pass as 12. Here used
        // is 2 while the text has 5 characters, and the id is refused. Text without digits or out
        // of range makes stoll throw, which ends in the same 404.
        if (used == trimmed(text).size())
            return id;
    } catch (const std::exception &) {
    }
    throw ApiError(404, std::string(what) + " nao encontrado.");
}

// A promotional request must name a product of an NR promotion of that store.
void checkPromotion(Database &db,
                    std::int64_t promotionId,
                    std::int64_t storeId,
                    std::int64_t productId)
{
    Statement query = db.prepare(
        "SELECT p.type FROM promotion p JOIN promotion_product pp ON pp.promotion_id = p.id "
        "WHERE p.id = ?1 AND p.store_id = ?2 AND pp.product_id = ?3");
    query.bind(1, promotionId).bind(2, storeId).bind(3, productId);
    // A promotion of another store and a product outside the promotion both give no row, so the
    // caller cannot tell them apart. The type is looked at only once the row is found.
    if (!query.step())
        throw ApiError(404, "Produto nao encontrado nesta promocao.");
    if (query.text(0) != "NR")
        throw ApiError(409, "Somente promocoes do tipo NR permitem ajuste manual de preco.");
}

// A requested price is whole cents of a plausible shelf price; each refusal names its reason.
void checkRequestedPrice(double requested)
{
    // Has to come first: a NaN makes each comparison below false and would pass them all.
    if (!std::isfinite(requested))
        throw ApiError(400, "Campo \"requestedPrice\" deve ser um numero finito.");
    if (requested <= 0.0)
        throw ApiError(400, "Preco solicitado deve ser maior que zero.");
    // Catches values above zero but below one cent, such as 0.004, which centsOf would round to 0.
    if (requested < 0.01)
        throw ApiError(400, "Preco solicitado deve ser de pelo menos R$ 0,01.");
    if (requested > maxPriceReais)
        throw ApiError(400, "Preco solicitado acima do limite de R$ 1.000.000,00.");
}

// The store the body names, which must be one this user may see.
const StoreRow *bodyStore(const BiScope &scope, const boost::json::object &body)
{
    const StoreRow *store = scope.authorisedStore(requiredText(body, "storeId"));
    if (!store)
        throw ApiError(403, "Loja fora do escopo deste usuario.");
    return store;
}

} // namespace

void requestPriceChange(StandinServices &services,
                        const httplib::Request &request,
                        httplib::Response &response)
{
    requireBiUser(services, request);
    const auto body = jsonBody(request);
    const BiScope scope = authorizeBody(services, request, body);
    scope.requirePermission("prices.request",
                            "Usuario sem permissao para solicitar alteracao de precos.");
    const StoreRow *store = bodyStore(scope, body);
    const std::int64_t productId = idOf(requiredText(body, "productId"), "Produto");
    const double requested = requiredNumber(body, "requestedPrice");
    requiredNumber(body, "currentPrice");
    const std::string source = requiredText(body, "source");
    if (source != "regular" && source != "promotion")
        throw ApiError(400, "Campo \"source\" deve ser regular ou promotion.");
    checkRequestedPrice(requested);
    const auto promotionText = optionalText(body, "promotionId");
    // Makes the later dereference of promotionText valid, since that happens only when source is
    // "promotion". For a regular price a promotionId in the body is ignored.
    if (source == "promotion" && (!promotionText || trimmed(*promotionText).empty()))
        throw ApiError(400, "Campo obrigatorio ausente: \"promotionId\".");

    // Taken after the body has been validated, so a bad request does not hold up other users of
    // the database. It stays held until the handler returns, which keeps the product check and the
    // writes together.
    std::lock_guard lock(services.db.mutex());
    Statement exists =
        services.db.prepare("SELECT 1 FROM store_product WHERE store_id = ?1 AND product_id = ?2");
    exists.bind(1, store->id).bind(2, productId);
    if (!exists.step())
        throw ApiError(404, "Produto nao encontrado nesta loja.");
    const std::int64_t cents = centsOf(requested);
    // Read once, so that requested_at, confirm_at and the immediate confirmation below share the
    // same moment.
    const std::int64_t now = BackOffice::nowSeconds();
    Transaction transaction(services.db);
    Statement insert = services.db.prepare(
        "INSERT INTO price_change(store_id, product_id, promotion_id, requested_cents, source, "
        "requested_at, "
        "confirm_at, state, user_id) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, 'pendente', ?8)");
    // Parameter 3, the promotion id, is left out here and bound in one of the branches below, so
    // the insert must not run before them.
    insert.bind(1, store->id)
        .bind(2, productId)
        .bind(4, cents)
        .bind(5, source)
        .bind(6, now)
        .bind(7, now + services.confirmDelaySeconds)
        .bind(8, scope.user.id);
    if (source == "promotion") {
        const std::int64_t promotionId = idOf(*promotionText, "Promocao");
        // Throws before either write has run, so a refused promotion leaves no price_change row
        // and no pending price.
        checkPromotion(services.db, promotionId, store->id, productId);
        insert.bind(3, promotionId);
        services.db
            .prepare("UPDATE promotion_product SET pending_cents = ?3, pending_status = "
                     "'Aguardando Kanvo' "
                     "WHERE promotion_id = ?1 AND product_id = ?2")
            .bind(1, promotionId)
            .bind(2, productId)
            .bind(3, cents)
            .run();
    } else {
        // A null promotion_id marks a regular price change, whose pending price goes on the
        // store's product, not on the promotion's.
        insert.bindNull(3);
        services.db
            .prepare("UPDATE store_product SET pending_price_cents = ?3 WHERE store_id = ?1 AND "
                     "product_id = ?2")
            .bind(1, store->id)
            .bind(2, productId)
            .bind(3, cents)
            .run();
    }
    insert.run();
    const std::int64_t id = services.db.lastInsertId();
    transaction.commit();
    // With no delay, confirm_at equals now, so the request is already due and is handed to
    // confirmDue at once. This comes after the commit, with the mutex still held.
    if (services.confirmDelaySeconds == 0)
        BackOffice::confirmDue(services.db, now);
    // Answers 202 and not 200 because the price has been accepted as a request; the status sent is
    // "pendente" even when the delay is 0.
    sendJson(response,
             202,
             {{"id", std::to_string(id)},
              {"status", "pendente"},
              {"message", "Alteracao de preco enviada ao Kanvo."},
              {"confirmationDelaySeconds", services.confirmDelaySeconds}});
}

void requestPromotionStatus(StandinServices &services,
                            const httplib::Request &request,
                            httplib::Response &response)
{
    requireBiUser(services, request);
    const auto body = jsonBody(request);
    const BiScope scope = authorizeBody(services, request, body);
    scope.requirePermission("promotions.manage",
                            "Usuario sem permissao para ativar ou desativar promocoes.");
    const StoreRow *store = bodyStore(scope, body);
    const std::int64_t promotionId = idOf(requiredText(body, "promotionId"), "Promocao");
    const bool active = requiredFlag(body, "active");
    std::lock_guard lock(services.db.mutex());
    Statement query =
        services.db.prepare("SELECT type FROM promotion WHERE id = ?1 AND store_id = ?2");
    // Matching on the store as well ties the promotion to the store the user was authorised for.
    // The update below can then go by id alone, under the same lock.
    query.bind(1, promotionId).bind(2, store->id);
    if (!query.step())
        throw ApiError(404, "Promocao nao encontrada nesta loja.");
    if (query.text(0) != "NR")
        throw ApiError(
            409, "Somente promocoes do tipo NR podem ser ativadas ou desativadas manualmente.");
    // The flag and its record in promotion_change are committed together, so the log cannot miss a
    // switch. Setting a flag to the value it already has is logged too.
    Transaction transaction(services.db);
    services.db.prepare("UPDATE promotion SET active = ?2 WHERE id = ?1")
        .bind(1, promotionId)
        .bind(2, active ? 1 : 0)
        .run();
    services.db
        .prepare("INSERT INTO promotion_change(promotion_id, active, requested_at, user_id) "
                 "VALUES(?1, ?2, ?3, ?4)")
        .bind(1, promotionId)
        .bind(2, active ? 1 : 0)
        .bind(3, BackOffice::nowSeconds())
        .bind(4, scope.user.id)
        .run();
    transaction.commit();
    sendJson(response,
             200,
             {{"promotionId", std::to_string(promotionId)},
              {"active", active},
              {"message", active ? "Promocao ativada." : "Promocao desativada."}});
}

void saveMonthlyGoals(StandinServices &services,
                      const httplib::Request &request,
                      httplib::Response &response)
{
    requireBiUser(services, request);
    const auto body = jsonBody(request);
    const BiScope scope = authorizeBody(services, request, body);
    scope.requirePermission("goals.edit", "Usuario sem permissao para alterar metas.");
    const double year = requiredNumber(body, "year");
    const double month = requiredNumber(body, "month");
    // Comparing with floor refuses fractions such as 3.5, and NaN as well, since NaN differs from
    // itself. The ranges stop infinities and keep the casts to int below well defined.
    if (year != std::floor(year) || month != std::floor(month) || month < 1 || month > 12 ||
        year < 2000 || year > 2100)
        throw ApiError(400, "Ano ou mes invalido.");
    const auto *goals = body.if_contains("goals");
    if (!goals || !goals->is_array())
        throw ApiError(400, "Campo obrigatorio ausente: \"goals\".");
    // Entries are all checked and converted before the database is touched, so one bad store or
    // goal refuses the whole request and nothing is saved.
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;
    for (const auto &entry : goals->get_array()) {
        if (!entry.is_object())
            throw ApiError(400, "Cada meta deve ser um objeto com storeId e goal.");
        const StoreRow *store = scope.authorisedStore(requiredText(entry.get_object(), "storeId"));
        if (!store)
            throw ApiError(403, "Loja fora do escopo deste usuario.");
        const double goal = requiredNumber(entry.get_object(), "goal");
        // A goal of 0 is accepted.
        if (goal < 0.0 || !std::isfinite(goal))
            throw ApiError(400, "Meta nao pode ser negativa.");
        if (goal > maxGoalReais)
            throw ApiError(400, "Meta acima do limite de R$ 10 bilhoes por loja.");
        rows.emplace_back(store->id, centsOf(goal));
    }
    std::lock_guard lock(services.db.mutex());
    Transaction transaction(services.db);
    // An existing goal for the same store and month is replaced. If the body names a store twice,
    // the later entry wins, though both count in "updated"; stores it does not name keep their
    // goals.
    Statement upsert = services.db.prepare(
        "INSERT INTO goal_month(store_id, month, goal_cents) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(store_id, month) DO UPDATE SET goal_cents = excluded.goal_cents");
    // March 2025 becomes 202503, the same key form that goalsByStore reads.
    const int monthKey = static_cast<int>(year) * 100 + static_cast<int>(month);
    for (const auto &[store, cents] : rows)
        upsert.bind(1, store).bind(2, monthKey).bind(3, cents).run();
    transaction.commit();
    sendJson(response, 200, {{"message", "Metas mensais atualizadas."}, {"updated", rows.size()}});
}

} // namespace orvex::standin
