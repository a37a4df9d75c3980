#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"
#include "core/json/json_stream.h"
#include "core/network/api_exception.h"
#include "core/network/detail/answer_decoding.h"
#include "core/network/request_timeout.h"
#include "core/network/streaming_body_decoder.h"
#include "core/platform/data_workers.h"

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
    // Answers at least this big are decoded (and read) off the calling thread.
    static constexpr qsizetype kWorkerDecodeThreshold = 256 * 1024;
    // The most one successful answer may hold once decompressed. Every answer
    // is small but the summary and the item search, which are read while they
    // are parsed and may be large.
    static constexpr qint64 kAnswerLimit = 1024 * 1024;
    static constexpr qint64 kLargeAnswerLimit = 256 * 1024 * 1024;

    explicit ApiClient(QString baseUrl,
                       QString accessToken = {},
                       std::chrono::milliseconds timeout = kDefaultRequestTimeout);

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
            detail::parseOptions(),
            [read, streamedResult](const json::Object *object, const std::exception_ptr &failure) {
                try {
                    if (failure)
                        std::rethrow_exception(failure);
                    if (!object)
                        detail::throwInvalidFormat();
                    streamedResult->addResult(read(*object));
                } catch (...) {
                    streamedResult->setException(std::current_exception());
                }
                streamedResult->finish();
            });
        return _send(Method::Get, path, {}, query, answerLimit, std::move(decoder))
            .then([read, plan, streamed](detail::RawResponse response) {
                if (response.streamed)
                    return streamed;
                if (response.body.size() < kWorkerDecodeThreshold)
                    return QtFuture::makeReadyFuture(detail::finishAndRead(response, read, plan));
                return QtConcurrent::run(&dataWorkers(),
                                         [read, plan, response = std::move(response)] {
                                             return detail::finishAndRead(response, read, plan);
                                         });
            })
            .unwrap();
    }

private:
    enum class Method { Get, Post };

    QFuture<detail::RawResponse>
    _send(Method method,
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
