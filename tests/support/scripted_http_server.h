#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QThread>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace orvex::test {

class ScriptedHttpConnections;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct ScriptedResponse
{
    int status = 200;
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;
    bool drop = false; // close the connection without an answer
    bool hang = false; // never answer
    // Content-Length sent instead of the body's size (a lying or early header);
    // -1 sends none, so the body ends when the connection closes.
    std::optional<qint64> declaredLength = std::nullopt;
    // The body written in this many pieces of about equal size, the first at
    // once and each next `pieceDelayMs` later; with `chunked`, each piece is
    // one chunk of a chunked answer (which declares no length).
    int pieces = 1;
    int pieceDelayMs = 0;
    bool chunked = false;
    // The connection is dropped instead of writing this piece; -1: never.
    int dropAtPiece = -1;

    static ScriptedResponse json(int status,
                                 const QByteArray &body,
                                 const QByteArray &contentType = "application/json; charset=utf-8");
};

struct RecordedRequest
{
    QByteArray method;
    QByteArray target;  // path and query exactly as sent
    HeaderList headers; // in the order they arrived
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    QString path() const;
    QByteArray rawQuery() const;
    QUrlQuery query() const;
    // The decoded value of a query parameter.
    QString queryValue(const QString &key) const;
};

// A small HTTP/1.1 server on 127.0.0.1 that answers from a script: queued
// answers first, then routes by method and path, then a handler, else 404.
// It records every request it receives.
//
// The sockets live on the server's own thread, so that writing a large answer
// never holds up the thread of the client under test. The script (queue,
// routes, handler) and the recorded requests stay on the thread that owns the
// server: handlers may use that thread's state as before.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    bool listen();
    quint16 port() const { return m_port; }
    QString baseUrl() const;

    void enqueue(const ScriptedResponse &response);
    void route(const QByteArray &method, const QString &path, const ScriptedResponse &response);
    void setHandler(std::function<ScriptedResponse(const RecordedRequest &)> handler);

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // The recorded requests to one path, in order.
    QList<RecordedRequest> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    void onRequest(quint64 connection, const RecordedRequest &request);
    ScriptedResponse answerFor(const RecordedRequest &request);

    QThread m_thread;
    ScriptedHttpConnections *m_connections;
    quint16 m_port = 0;
    QQueue<ScriptedResponse> m_queue;
    QHash<QByteArray, ScriptedResponse> m_routes;
    std::function<ScriptedResponse(const RecordedRequest &)> m_handler;
    QList<RecordedRequest> m_requests;
};

} // namespace orvex::test
