/*
 * Serves the BI API's store list, summary, item search and product photos, and registers these
 * routes together with the write-back and benchmark handlers declared elsewhere. The store,
 * summary and item handlers first have authorizeQuery settle which stores the caller may see, then
 * validate parameters. Summary and item search next take the database mutex and apply price
 * changes that have come due, so their answers show current prices. The photo handler skips
 * authorisation and works from the catalog alone.
 */
#include "api/bi_api.h"

#include "api/back_office.h"
#include "api/bi_handlers.h"
#include "api/bi_scope.h"
#include "api/http_support.h"
#include "api/price_records.h"
#include "api/standin_services.h"
#include "api/summary_builder.h"
#include "core/calendar.h"
#include "core/database.h"
#include "generator/png_image.h"

#include <charconv>
#include <mutex>

namespace orvex::standin {
namespace {

// Lists the authorised stores, ignoring any filter, and needs no database lock because the scope
// holds its own copies of the rows. Ids are sent as text.
void stores(StandinServices &services, const httplib::Request &request, httplib::Response &response)
{
    const BiScope scope = authorizeQuery(services, request);
    boost::json::array list;
    for (const StoreRow &store : scope.authorised)
        list.push_back({{"id", std::to_string(store.id)},
                        {"code", store.code},
                        {"document", formattedCnpj(store.cnpj)},
                        {"tradeName", store.tradeName},
                        {"legalName", store.legalName},
                        {"city", store.city},
                        {"uf", store.uf},
                        {"segment", store.segment}});
    sendJson(response, 200, {{"stores", std::move(list)}});
}

void summary(StandinServices &services,
             const httplib::Request &request,
             httplib::Response &response)
{
    const BiScope scope = authorizeQuery(services, request);
    const Period period = periodOf(request);
    const SummaryRequest summaryRequest{scope.selected,
                                        period.start,
                                        period.end,
                                        localNow(services.options.fixedNow()).today,
                                        services.biBaseUrl};
    // Held until the answer is built: confirmDue requires the caller to hold this mutex, and
    // buildSummary then reads the same state. Confirming first lets a price whose delay has just
    // passed count in this summary.
    std::lock_guard lock(services.db.mutex());
    BackOffice::confirmDue(services.db, BackOffice::nowSeconds());
    sendJson(response, 200, buildSummary(services.db, services.catalog, summaryRequest));
}

// Blank or missing means 500. The whole text must be a number, so "20x" is refused because parsing
// stops before the end; "0", "2001" and values too large for an int are refused too.
int limitOf(const httplib::Request &request)
{
    const std::string text = trimmed(request.get_param_value("limit"));
    if (text.empty())
        return 500;
    int limit = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || limit < 1 ||
        limit > 2000)
        throw ApiError(400, "Parametro limit deve ser um numero entre 1 e 2000.");
    return limit;
}

void items(StandinServices &services, const httplib::Request &request, httplib::Response &response)
{
    const BiScope scope = authorizeQuery(services, request);
    const Period period = periodOf(request);
    const std::string resale = trimmed(request.get_param_value("resaleOnly"));
    if (!resale.empty() && resale != "true" && resale != "false")
        throw ApiError(400, "Parametro resaleOnly deve ser true ou false.");
    // Only an explicit "false" lifts the resale filter; a missing parameter behaves like "true".
    // The last field is a cutoff time, requestVisibleSeconds before now.
    const ItemQuery query{trimmed(request.get_param_value("query")),
                          resale != "false",
                          limitOf(request),
                          BackOffice::nowSeconds() - requestVisibleSeconds};
    std::lock_guard lock(services.db.mutex());
    BackOffice::confirmDue(services.db, BackOffice::nowSeconds());
    const auto ids = searchProducts(services.db, scope.selected, query);
    // Goes out while the mutex is still held, since storePrices reads the database as the answer
    // is composed. The year comes from the period's end, so a period from December to January uses
    // the January year.
    sendJson(response,
             200,
             {{"query", query.text},
              {"storePrices",
               storePrices(services.db,
                           services.catalog,
                           scope.selected,
                           ids,
                           civilDate(period.end).year,
                           services.biBaseUrl)}});
}

// Product photos are public, like a CDN: image loaders fetch them without a token.
void productPhoto(StandinServices &services,
                  const httplib::Request &request,
                  httplib::Response &response)
{
    // The route admits digits only, but a number too large for 64 bits leaves id at 0, and the
    // catalog is then asked for product 0.
    std::int64_t id = 0;
    const std::string text = request.matches[1].str();
    std::from_chars(text.data(), text.data() + text.size(), id);
    const ProductInfo *product = services.catalog.find(id);
    // An image is drawn only for products whose photo is a local path starting with "/"; an empty
    // or absolute address gives 404.
    if (!product || product->photo.empty() || product->photo[0] != '/')
        throw ApiError(404, "Foto nao encontrada.");
    response.set_header("Cache-Control", "public, max-age=86400");
    response.set_content(productPng(id, 160), "image/png");
}

} // namespace

void registerBiRoutes(httplib::Server &server, StandinServices &services)
{
    // Adapts a plain handler function to the server's callback form. `handler` is copied because
    // this call's frame is gone when requests arrive, while `services` is held by reference and
    // must outlive the server's use of these routes.
    auto bind = [&services](void (*handler)(
                    StandinServices &, const httplib::Request &, httplib::Response &)) {
        return guarded([&services, handler](const httplib::Request &q, httplib::Response &r) {
            handler(services, q, r);
        });
    };
    const std::string base = "/api/orvex/dashboard/";
    server.Get(base + "stores", bind(stores));
    server.Get(base + "resumo", bind(summary));
    server.Get(base + "items", bind(items));
    server.Post(base + "prices/changes", bind(requestPriceChange));
    server.Post(base + "promotions/status/changes", bind(requestPromotionStatus));
    server.Post(base + "goals/monthly", bind(saveMonthlyGoals));
    server.Get(base + "benchmark/operacional", bind(getBenchmark));
    server.Post(base + "benchmark/operacional", bind(saveBenchmark));
    server.Get(R"(/media/produtos/(\d+)\.png)", bind(productPhoto));
}

} // namespace orvex::standin
