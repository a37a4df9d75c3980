#include "core/network/api_client.h"

#include "core/json/json_text.h"
#include "core/json/json_writer.h"
#include "core/network/content_type.h"
#include "core/network/reply_body_reader.h"
#include "core/network/url_policy.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace orvex {

// Emitted here so that the library exports it to programs that take its address.
constexpr qint64 ApiClient::kAnswerLimit;

namespace {

const QString kTimeoutMessage = QStringLiteral("Tempo de resposta esgotado.");
const QString kConnectionFailure = QStringLiteral("Falha de conexao: ");
const QString kNotFoundMessage = QStringLiteral(
    "Recurso da API nao encontrado. Verifique se o backend publicado esta atualizado.");
const QString kRefusedMessage = QStringLiteral("A API recusou a requisicao.");
const QString kInvalidFormatMessage = QStringLiteral("Resposta da API em formato invalido.");
const QString kClearTextMessage =
    QStringLiteral("Conexao recusada: use https para enderecos fora deste computador.");
const QString kBadAddressMessage = QStringLiteral("Endereco da API invalido.");
const QString kTooLargeMessage = QStringLiteral("Resposta da API muito grande.");
const QString kRedirectMessage = QStringLiteral(
    "A API redirecionou a requisicao para outro endereco; o redirecionamento foi recusado.");
// Same-origin redirects (a trailing slash, a moved path) are few in a row.
constexpr int kMaxRedirects = 5;

// Socket-level (1..99) and proxy (101..199) errors; HTTP protocol errors
// (301..399) count only when no status line arrived.
bool isTransportFailure(QNetworkReply::NetworkError error, bool hasStatus)
{
    const int code = int(error);
    if (code >= 1 && code <= 199)
        return true;
    return !hasStatus && error != QNetworkReply::NoError;
}

} // namespace

ApiClient::ApiClient(QString baseUrl, QString accessToken, std::chrono::milliseconds timeout)
    : m_baseUrl(std::move(baseUrl))
    , m_accessToken(std::move(accessToken))
    , m_timeout(timeout)
    // Released with deleteLater: the last reference may be dropped while one of
    // the manager's own replies is being destroyed, and deleting the manager
    // there would delete that reply a second time.
    , m_http(new QNetworkAccessManager, [](QNetworkAccessManager *http) { http->deleteLater(); })
{
    // Every request may carry the token or a password: a redirect may not
    // take them to another scheme, host or port.
    m_http->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QFuture<json::Object> ApiClient::get(const QString &path,
                                     const std::optional<QueryItems> &query) const
{
    // A plain copy would keep pointing into the decoding arena.
    return get<json::Object>(
        path, query, [](const json::Object &object) { return json::Object(object, {}); });
}

QFuture<json::Object> ApiClient::post(const QString &path,
                                      const std::optional<json::Object> &body) const
{
    return _send(Method::Post, path, body, {}, kAnswerLimit)
        .then([](RawResponse response) {
            if (response.body.size() < kWorkerDecodeThreshold)
                return QtFuture::makeReadyFuture(_finish(response));
            return QtConcurrent::run(
                &dataWorkers(), [response = std::move(response)] { return _finish(response); });
        })
        .unwrap();
}

QByteArray ApiClient::encodeQuery(const QueryItems &query)
{
    auto encode = [](const QString &text, QByteArray &out) {
        static constexpr char hex[] = "0123456789ABCDEF";
        for (unsigned char c : text.toUtf8()) {
            const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                    (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                    c == '~';
            if (unreserved) {
                out.append(char(c));
            } else if (c == ' ') {
                out.append('+');
            } else {
                out.append('%');
                out.append(hex[c >> 4]);
                out.append(hex[c & 0xF]);
            }
        }
    };
    QByteArray out;
    for (const auto &[key, value] : query) {
        if (!out.isEmpty())
            out.append('&');
        encode(key, out);
        out.append('=');
        encode(value, out);
    }
    return out;
}

QFuture<ApiClient::RawResponse>
ApiClient::_send(Method method,
                 const QString &path,
                 const std::optional<json::Object> &body,
                 const std::optional<QueryItems> &query,
                 qint64 answerLimit,
                 std::shared_ptr<detail::StreamingBodyDecoder> decoder) const
{
    auto promise = std::make_shared<QPromise<RawResponse>>();
    promise->start();
    QFuture<RawResponse> future = promise->future();

    // Nothing leaves for an address where the token or a password could be
    // read on the way or handed to someone else.
    const QUrl base(m_baseUrl, QUrl::StrictMode);
    if (const UrlProblem problem = baseUrlProblem(base); problem != UrlProblem::none) {
        promise->setException(ApiException(problem == UrlProblem::clearText ? kClearTextMessage
                                                                            : kBadAddressMessage));
        promise->finish();
        return future;
    }
    // The path is added to the base's own path (its segments are already
    // percent-encoded); scheme, host and port stay those of the base.
    QUrl url = base;
    url.setPath(base.path(QUrl::FullyEncoded) + path, QUrl::TolerantMode);
    if (query)
        url.setQuery(QString::fromLatin1(encodeQuery(*query)), QUrl::StrictMode);

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    if (!m_accessToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_accessToken.toUtf8());
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // The answer limit below applies to the decompressed bytes; Qt's own ratio
    // check would refuse a large, well compressed summary first.
    request.setDecompressedSafetyCheckThreshold(-1);

    QNetworkReply *reply = nullptr;
    if (method == Method::Get)
        reply = m_http->get(request);
    else
        reply = m_http->post(
            request, json::toJsonText(body ? json::Value(*body) : json::Value(json::Object())));

    auto timedOut = std::make_shared<bool>(false);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(m_timeout);
    // The limit is for the exchange: reading what already arrived is not part of it.
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);

    // The body is read while it arrives (a large one given to the decoder);
    // the result follows once the reply has finished and all of it is read.
    // The manager stays alive while a request it made is in flight.
    using Outcome = ReplyBodyReader::Outcome;
    new ReplyBodyReader(
        reply,
        answerLimit,
        [reply, promise, timedOut, decoder, http = m_http](QByteArray body, Outcome outcome) {
            reply->deleteLater();
            const auto failWith = [&](const QException &exception) {
                if (outcome == Outcome::streamed)
                    decoder->abandon();
                promise->setException(exception);
                promise->finish();
            };
            if (*timedOut)
                return failWith(ApiException(kTimeoutMessage));
            if (outcome == Outcome::tooLarge)
                return failWith(ApiException(kTooLargeMessage));

            const QNetworkReply::NetworkError error = reply->error();
            if (error == QNetworkReply::SslHandshakeFailedError)
                return failWith(TransportSecurityException(reply->errorString()));
            if (error == QNetworkReply::InsecureRedirectError)
                return failWith(ApiException(kRedirectMessage));
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (isTransportFailure(error, status.isValid()))
                return failWith(ApiException(kConnectionFailure + reply->errorString()));

            RawResponse response;
            response.status = status.toInt();
            response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            if (outcome == Outcome::streamed) {
                // What a closed reply gives is an empty body, not what was parsed.
                if (reply->isOpen()) {
                    response.streamed = true;
                    decoder->end();
                } else {
                    decoder->abandon();
                }
            } else if (reply->isOpen()) {
                response.body = std::move(body);
            }
            promise->addResult(std::move(response));
            promise->finish();
        },
        decoder,
        kWorkerDecodeThreshold);
    return future;
}

QByteArray ApiClient::decodeToUtf8(const QByteArray &body, const QByteArray &contentType)
{
    if (isUtf8Text(contentType))
        return body;
    const std::optional<QByteArray> charset = charsetOf(contentType);
    if (!charset)
        return QString::fromLatin1(body).toUtf8();
    QStringDecoder decoder(charset->toLower().constData());
    if (!decoder.isValid())
        return QString::fromLatin1(body).toUtf8();
    const QString text = decoder.decode(body);
    return text.toUtf8();
}

std::optional<json::Object> ApiClient::_tryDecodeBody(const QByteArray &utf8Text,
                                                      boost::json::storage_ptr storage,
                                                      json::StreamedLists *streamed)
{
    // One piece through the parser a streamed answer goes through.
    json::IncrementalParser parser(std::move(storage), _parseOptions(), streamed);
    parser.write(std::string_view(utf8Text.constData(), std::size_t(utf8Text.size())));
    return parser.finish();
}

boost::json::parse_options ApiClient::_parseOptions()
{
    boost::json::parse_options options;
    options.max_depth = 64;
    return options;
}

void ApiClient::_throwInvalidFormat()
{
    throw ApiException(kInvalidFormatMessage);
}

std::optional<QString> ApiClient::_extractMessage(const std::optional<json::Object> &body)
{
    if (!body)
        return std::nullopt;
    const json::Value *candidate = nullptr;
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
            break;
        }
    }
    return json::textForm(*candidate);
}

json::Object ApiClient::_finish(const RawResponse &response,
                                boost::json::storage_ptr storage,
                                json::StreamedLists *streamed)
{
    // An error answer is read whole: only its message matters.
    const bool success = response.status >= 200 && response.status <= 299;
    std::optional<json::Object> decoded =
        _tryDecodeBody(decodeToUtf8(response.body, response.contentType),
                       std::move(storage),
                       success ? streamed : nullptr);
    if (response.status < 200 || response.status > 299) {
        std::optional<QString> message = _extractMessage(decoded);
        // A blank message says nothing to the user; the status texts below do.
        if (!message || message->trimmed().isEmpty())
            message = response.status == 404 ? kNotFoundMessage : kRefusedMessage;
        throw ApiException(*message, response.status);
    }
    if (!decoded)
        _throwInvalidFormat();
    return std::move(*decoded);
}

} // namespace orvex
