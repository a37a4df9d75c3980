// Arbitrary bytes as a BI API answer: body decoding, then every reader of a
// summary, store directory, item search and benchmark catalog. Nothing may
// crash, trip a sanitizer or take unbounded time.
#include "core/network/api_client.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

using namespace orvex;

namespace {

const QList<StoreAccess> kSessionStores{
    {QStringLiteral("L01"),
     QStringLiteral("Centro"),
     QStringLiteral("01"),
     QStringLiteral("12.345.678/0001-90")},
    {QStringLiteral("7"), QString(), QStringLiteral("7"), QString()},
};

void readEverything(const json::Object &object)
{
    const DashboardData data = DashboardData::fromJson(object);
    (void)data.displaySales();
    for (const OperacionalShareItem &item : data.salesModels.items)
        (void)item.shareOf(data.salesModels.total);
    for (const StorePrices &store : storePricesFromSearch(object)) {
        for (const StoreProductPrice &product : store.products) {
            (void)product.isMerchandiseForResale();
            (void)product.hasPendingPriceChange();
        }
    }
    const OperationalBenchmarkCatalog catalog = OperationalBenchmarkCatalog::fromJson(object);
    (void)catalog.abcSettings.levels();
    if (const json::Value *stores = json::findExact(object, "stores");
        stores && stores->is_array()) {
        for (const DashboardStore &store : mergeStoreDirectory(stores->get_array(), kSessionStores))
            (void)store.detailLabel();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the content type, so that charset decoding is
    // fuzzed too; the rest is the body.
    static const QByteArray kContentTypes[] = {"application/json; charset=utf-8",
                                               "application/json",
                                               "text/plain; charset=iso-8859-1",
                                               "application/json; charset=utf-16"};
    if (size == 0)
        return 0;
    ApiClient::RawResponse response;
    response.status = 200;
    response.contentType = kContentTypes[data[0] % 4];
    response.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        ApiClient::_finishAndRead<int>(response, [](const json::Object &object) {
            readEverything(object);
            return 0;
        });
    } catch (const ApiException &) {
        // Not a JSON object: the client's "formato invalido" failure.
    }
    // Reading the long lists while parsing gives the lists the tree gives.
    // (Only those: points without a date are stamped with the current time.)
    std::optional<DashboardData> fromTree;
    std::optional<DashboardData> whileParsing;
    try {
        fromTree = ApiClient::_finishAndRead<DashboardData>(response, &DashboardData::fromJson);
    } catch (const ApiException &) {
    }
    try {
        whileParsing = ApiClient::_finishAndRead<DashboardData>(
            response, &DashboardData::fromJson, &DashboardData::streamPlan());
    } catch (const ApiException &) {
    }
    if (fromTree.has_value() != whileParsing.has_value())
        std::abort();
    if (fromTree) {
        const auto lists = [](const DashboardData &d) {
            return std::pair(d.operacional.precos, d.abcCurve);
        };
        // A NaN equals nothing, itself included: compare only what equals itself.
        if (lists(*fromTree) == lists(*fromTree) && !(lists(*fromTree) == lists(*whileParsing)))
            std::abort();
    }
    return 0;
}
