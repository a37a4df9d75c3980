// Arbitrary bytes as a BI API answer: body decoding, then every reader of a
// summary, store directory, item search and benchmark catalog. Nothing may
// crash, trip a sanitizer or take unbounded time. The summary is also
// decoded as a large answer is while it arrives: in pieces, on a worker.
#include "core/formatters/number_text.h"
#include "core/json/json_text.h"
#include "core/network/api_exception.h"
#include "core/network/content_type.h"
#include "core/network/detail/answer_decoding.h"
#include "core/network/streaming_body_decoder.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <future>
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

// The summary as a large UTF-8 answer is read: its body handed to the
// decoder in pieces of 1 to 64 bytes (sizes drawn from `seed`), parsed and
// read on a worker thread. nullopt where the client reports "formato invalido".
std::optional<DashboardData> readInPieces(const QByteArray &body, unsigned seed)
{
    std::promise<std::optional<DashboardData>> result;
    auto decoder = std::make_shared<detail::StreamingBodyDecoder>(
        &DashboardData::streamPlan(),
        detail::parseOptions(),
        [&result](const json::Object *object, std::exception_ptr failure) {
            if (failure)
                std::rethrow_exception(failure); // parsing raised: a finding
            result.set_value(object ? std::optional(DashboardData::fromJson(*object))
                                    : std::nullopt);
        });
    unsigned state = seed * 2654435761u + 1;
    for (qsizetype at = 0; at < body.size();) {
        state = state * 1103515245u + 12345u;
        const qsizetype size = std::min<qsizetype>(1 + (state >> 16) % 64, body.size() - at);
        decoder->push(body.mid(at, size));
        at += size;
    }
    decoder->end();
    decoder.reset();
    return result.get_future().get();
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
    detail::RawResponse response;
    response.status = 200;
    response.contentType = kContentTypes[data[0] % 4];
    response.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        detail::finishAndRead<int>(response, [](const json::Object &object) {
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
        fromTree = detail::finishAndRead<DashboardData>(response, &DashboardData::fromJson);
    } catch (const ApiException &) {
    }
    try {
        whileParsing = detail::finishAndRead<DashboardData>(
            response, &DashboardData::fromJson, &DashboardData::streamPlan());
    } catch (const ApiException &) {
    }
    if (fromTree.has_value() != whileParsing.has_value())
        std::abort();
    // Only UTF-8 answers are parsed while they arrive.
    std::optional<DashboardData> inPieces;
    const bool streamable = isUtf8Text(response.contentType);
    if (streamable) {
        inPieces = readInPieces(response.body, data[0]);
        if (inPieces.has_value() != whileParsing.has_value())
            std::abort();
        // The client takes exactly the texts boost::json::parse reads as an
        // object once their ASCII blanks are trimmed (or blank ones).
        const std::string_view text = trimAscii(
            std::string_view(response.body.constData(), std::size_t(response.body.size())));
        boost::system::error_code ec;
        const json::Value value = boost::json::parse(text, ec, {}, detail::parseOptions());
        if (fromTree.has_value() != (text.empty() || (!ec && value.is_object())))
            std::abort();
    }
    if (fromTree) {
        const auto lists = [](const DashboardData &d) {
            return std::pair(d.operacional.precos, d.abcCurve);
        };
        // A NaN equals nothing, itself included: compare only what equals itself.
        if (lists(*fromTree) == lists(*fromTree) && !(lists(*fromTree) == lists(*whileParsing)))
            std::abort();
        if (streamable && lists(*fromTree) == lists(*fromTree) &&
            !(lists(*fromTree) == lists(*inPieces)))
            std::abort();
    }
    return 0;
}
