#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_arena.h"
#include "core/json/json_lookup.h"
#include "core/json/json_stream.h"

#include <boost/json/parse_options.hpp>
#include <boost/json/storage_ptr.hpp>

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// How ApiClient turns an answer into a JSON object or an ApiException. Not for
// the client's users: besides the client, only tests, benchmarks and fuzz
// targets call these, to check, time and shake the decoding without a network.
namespace orvex::detail {

// One answer as it arrived.
struct ORVEX_APP_EXPORT RawResponse
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // A successful answer whose body went to the streaming decoder instead.
    bool streamed = false;
};

// Every answer is parsed with these.
ORVEX_APP_EXPORT boost::json::parse_options parseOptions();

// The text in UTF-8: as it is for JSON without a charset, by the charset the
// content type names, ISO-8859-1 when it names none or an unknown one.
ORVEX_APP_EXPORT QByteArray decodeToUtf8(const QByteArray &body, const QByteArray &contentType);

// The object the text holds; an empty object for a blank text; none for
// invalid JSON or any other JSON value. The object's memory comes from
// `storage` (the default heap when none is given). With `streamed`, its plan's
// lists are read while parsing (see json::StreamPlan).
ORVEX_APP_EXPORT std::optional<json::Object> tryDecodeBody(const QByteArray &utf8Text,
                                                           boost::json::storage_ptr storage = {},
                                                           json::StreamedLists *streamed = nullptr);

// The user's text an error answer carries: "message", "error" or "detail",
// looking into an object for its "message", "detail" or "title".
ORVEX_APP_EXPORT std::optional<QString> extractMessage(const std::optional<json::Object> &body);

// "Resposta da API em formato invalido.": a success that is no JSON object.
[[noreturn]] ORVEX_APP_EXPORT void throwInvalidFormat();

// Decodes the text by the content type's charset and returns the JSON
// object, or throws the ApiException of the status and body (see
// tryDecodeBody for `storage` and `streamed`).
ORVEX_APP_EXPORT json::Object finish(const RawResponse &response,
                                     boost::json::storage_ptr storage = {},
                                     json::StreamedLists *streamed = nullptr);

// finish, then `read` of the object. The object lives in one arena for the
// read only: no allocation per node and nothing freed node by node.
template<typename T>
T finishAndRead(const RawResponse &response,
                const std::function<T(const json::Object &)> &read,
                const json::StreamPlan *plan = nullptr)
{
    json::JsonArena arena;
    if (!plan)
        return read(finish(response, &arena));
    json::StreamedLists streamed(*plan);
    const json::Object object = finish(response, &arena, &streamed);
    const json::StreamedLists::Scope scope(streamed);
    return read(object);
}

} // namespace orvex::detail
