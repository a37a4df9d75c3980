#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_arena.h"
#include "core/json/json_lookup.h"
#include "core/json/json_stream.h"
#include "core/network/api_exception.h"
#include "core/network/streaming_body_decoder.h"
#include "core/platform/data_workers.h"

#include <boost/json/parse_options.hpp>
#include <boost/json/storage_ptr.hpp>

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QPromise>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace orvex {

using QueryItems = QList<QPair<QString, QString>>;

// JSON over HTTP to one base URL, with an optional bearer token and one time
// limit for the whole exchange. Every answer it accepts is a JSON object;
// every failure is an ApiException (or, for TLS failures, a
// TransportSecurityException). Requests run on the caller's event loop; large
// answers are decoded on a worker thread, those of GET while they arrive.
class ORVEX_APP_EXPORT ApiClient
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};
    // Answers at least this big are decoded (and read) off the calling thread.
    static constexpr qsizetype kWorkerDecodeThreshold = 256 * 1024;
    // The most one successful answer may hold once decompressed. Every answer
    // is small but the summary and the item search, which are read while they
    // are parsed and may be large.
    static constexpr qint64 kAnswerLimit = 1024 * 1024;
    static constexpr qint64 kLargeAnswerLimit = 256 * 1024 * 1024;

    explicit ApiClient(QString baseUrl,
                       QString accessToken = {},
                       std::chrono::milliseconds timeout = kDefaultTimeout);

    QString baseUrl() const { return m_baseUrl; }
    bool hasAccessToken() const { return !m_accessToken.isEmpty(); }

    QFuture<json::Object> get(const QString &path,
                              const std::optional<QueryItems> &query = {}) const;
    QFuture<json::Object> post(const QString &path,
                               const std::optional<json::Object> &body = {}) const;

    // GET whose answer is turned into T by `read`; for large answers decoding
    // and reading both run on a worker thread, so `read` must be thread-safe
    // (a pure function of the object). The object lives only for the call:
    // T must not point into it (copy with json::Object(object, {}) to keep it).
    // The lists `plan` names are read while the answer is parsed; `plan` must
    // outlive the request.
    //
    // A large successful answer in UTF-8 is parsed on the worker while it
    // arrives, and read there right after its last byte; any other answer is
    // decoded once it is complete. The result is the same either way.
    template<typename T>
    QFuture<T> get(const QString &path,
                   const std::optional<QueryItems> &query,
                   std::function<T(const json::Object &)> read,
                   const json::StreamPlan *plan = nullptr,
                   qint64 answerLimit = kAnswerLimit) const
    {
        auto streamedResult = std::make_shared<QPromise<T>>();
        streamedResult->start();
        QFuture<T> streamed = streamedResult->future();
        auto decoder = std::make_shared<detail::StreamingBodyDecoder>(
            plan,
            _parseOptions(),
            [read, streamedResult](const json::Object *object, std::exception_ptr failure) {
                try {
                    if (failure)
                        std::rethrow_exception(failure);
                    if (!object)
                        _throwInvalidFormat();
                    streamedResult->addResult(read(*object));
                } catch (...) {
                    streamedResult->setException(std::current_exception());
                }
                streamedResult->finish();
            });
        return _send(Method::Get, path, {}, query, answerLimit, std::move(decoder))
            .then([read, plan, streamed](RawResponse response) {
                if (response.streamed)
                    return streamed;
                if (response.body.size() < kWorkerDecodeThreshold)
                    return QtFuture::makeReadyFuture(_finishAndRead(response, read, plan));
                return QtConcurrent::run(&dataWorkers(),
                                         [read, plan, response = std::move(response)] {
                                             return _finishAndRead(response, read, plan);
                                         });
            })
            .unwrap();
    }

    // Form-style query: UTF-8, unreserved characters kept, a blank as "+",
    // everything else percent-encoded.
    static QByteArray encodeQuery(const QueryItems &query);

    struct ORVEX_APP_EXPORT RawResponse
    {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        // A successful answer whose body went to the decoder instead (see get<T>).
        bool streamed = false;
    };

    // Decodes the text by the content type's charset and returns the JSON
    // object, or throws the ApiException of the status and body. The object's
    // memory comes from `storage` (the default heap when none is given).
    // With `streamed`, its plan's lists are read while parsing (see json::StreamPlan).
    static json::Object _finish(const RawResponse &response,
                                boost::json::storage_ptr storage = {},
                                json::StreamedLists *streamed = nullptr);
    static std::optional<json::Object> _tryDecodeBody(const QByteArray &utf8Text,
                                                      boost::json::storage_ptr storage = {},
                                                      json::StreamedLists *streamed = nullptr);

    // _finish, then `read` of the object. The object lives in one arena for
    // the read only: no allocation per node and nothing freed node by node.
    template<typename T>
    static T _finishAndRead(const RawResponse &response,
                            const std::function<T(const json::Object &)> &read,
                            const json::StreamPlan *plan = nullptr)
    {
        json::JsonArena arena;
        if (!plan)
            return read(_finish(response, &arena));
        json::StreamedLists streamed(*plan);
        const json::Object object = _finish(response, &arena, &streamed);
        const json::StreamedLists::Scope scope(streamed);
        return read(object);
    }
    // Every answer is parsed with these.
    static boost::json::parse_options _parseOptions();
    [[noreturn]] static void _throwInvalidFormat();
    static std::optional<QString> _extractMessage(const std::optional<json::Object> &body);
    static QByteArray decodeToUtf8(const QByteArray &body, const QByteArray &contentType);

private:
    enum class Method { Get, Post };

    QFuture<RawResponse> _send(Method method,
                               const QString &path,
                               const std::optional<json::Object> &body,
                               const std::optional<QueryItems> &query,
                               qint64 answerLimit,
                               std::shared_ptr<detail::StreamingBodyDecoder> decoder = {}) const;

    QString m_baseUrl;
    QString m_accessToken;
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<QNetworkAccessManager> m_http;
};

} // namespace orvex
