/*
 * Turns a complete answer into a JSON object or an exception. The body is converted to UTF-8 and
 * parsed in one piece before the status is judged. Outside 2xx the parsed object serves only to
 * find a message for the ApiException, so an error body that is no JSON still ends in a status
 * text. Inside 2xx a missing object is itself the failure.
 */
#include "core/network/detail/answer_decoding.h"

#include "core/json/json_text.h"
#include "core/network/api_exception.h"
#include "core/network/content_type.h"

#include <QStringDecoder>

namespace orvex::detail {

namespace {

const QString kNotFoundMessage = QStringLiteral(
    "Recurso da API nao encontrado. Verifique se o backend publicado esta atualizado.");
const QString kRefusedMessage = QStringLiteral("A API recusou a requisicao.");
const QString kInvalidFormatMessage = QStringLiteral("Resposta da API em formato invalido.");

} // namespace

QByteArray decodeToUtf8(const QByteArray &body, const QByteArray &contentType)
{
    if (isUtf8Text(contentType))
        return body;
    const std::optional<QByteArray> charset = charsetOf(contentType);
    // Latin-1 gives every byte a character, so this fallback cannot fail.
    if (!charset)
        return QString::fromLatin1(body).toUtf8();
    QStringDecoder decoder(charset->toLower().constData());
    if (!decoder.isValid())
        return QString::fromLatin1(body).toUtf8();
    const QString text = decoder.decode(body);
    return text.toUtf8();
}

std::optional<json::Object> tryDecodeBody(const QByteArray &utf8Text,
                                          boost::json::storage_ptr storage,
                                          json::StreamedLists *streamed)
{
    // One piece through the parser a streamed answer goes through.
    json::IncrementalParser parser(std::move(storage), parseOptions(), streamed);
    parser.write(std::string_view(utf8Text.constData(), std::size_t(utf8Text.size())));
    return parser.finish();
}

boost::json::parse_options parseOptions()
{
    boost::json::parse_options options;
    // Boost.JSON stops at 32 nested levels by default; this admits 64.
    options.max_depth = 64;
    return options;
}

void throwInvalidFormat()
{
    throw ApiException(kInvalidFormatMessage);
}

std::optional<QString> extractMessage(const std::optional<json::Object> &body)
{
    if (!body)
        return std::nullopt;
    const json::Value *candidate = nullptr;
    // The first key that is present and not null wins, blank or not: {"message": null, "error":
    // "x"} picks "error", while {"message": "", "error": "x"} stays with "message".
    for (std::string_view key : {"message", "error", "detail"}) {
        const json::Value *value = json::findExact(*body, key);
        if (value && !value->is_null()) {
            candidate = value;
            break;
        }
    }
    if (!candidate)
        return std::nullopt;
    if (candidate->is_object()) {
        for (std::string_view key : {"message", "detail", "title"}) {
            const json::Value *inner = json::findExact(candidate->get_object(), key);
            if (!inner || inner->is_null())
                continue;
            const QString text = json::textForm(*inner);
            if (!text.trimmed().isEmpty())
                return text;
            // A blank text ends the inner search: later keys are not tried, and the whole object's
            // text form is returned.
            break;
        }
    }
    return json::textForm(*candidate);
}

json::Object
finish(const RawResponse &response, boost::json::storage_ptr storage, json::StreamedLists *streamed)
{
    // An error answer is read whole: only its message matters.
    const bool success = response.status >= 200 && response.status <= 299;
    std::optional<json::Object> decoded =
        tryDecodeBody(decodeToUtf8(response.body, response.contentType),
                      std::move(storage),
                      success ? streamed : nullptr);
    if (response.status < 200 || response.status > 299) {
        std::optional<QString> message = extractMessage(decoded);
        // A blank message says nothing to the user; the status texts below do.
        if (!message || message->trimmed().isEmpty())
            message = response.status == 404 ? kNotFoundMessage : kRefusedMessage;
        // Only this path attaches a status; an invalid format inside 2xx carries none.
        throw ApiException(*message, response.status);
    }
    if (!decoded)
        throwInvalidFormat();
    // The dereferenced optional is an lvalue, so without the move the whole object would be
    // copied.
    return std::move(*decoded);
}

} // namespace orvex::detail
