#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace orvex::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct ScriptedResponse
{
    int status = 200;
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;
    bool drop = false; // close the connection without an answer
    bool hang = false; // never answer

    static ScriptedResponse json(int status, const QByteArray &body,
                                 const QByteArray &contentType = "application/json; charset=utf-8");
};

struct RecordedRequest
{
    QByteArray method;
    QByteArray target; // path and query exactly as sent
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
class ScriptedHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    bool listen();
    quint16 port() const;
    QString baseUrl() const;

    void enqueue(const ScriptedResponse &response);
    void route(const QByteArray &method, const QString &path, const ScriptedResponse &response);
    void setHandler(std::function<ScriptedResponse(const RecordedRequest &)> handler);

    const QList<RecordedRequest> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    ScriptedResponse answerFor(const RecordedRequest &request);
    static void write(QTcpSocket *socket, const ScriptedResponse &response);

    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QQueue<ScriptedResponse> m_queue;
    QHash<QByteArray, ScriptedResponse> m_routes;
    std::function<ScriptedResponse(const RecordedRequest &)> m_handler;
    QList<RecordedRequest> m_requests;
};

} // namespace orvex::test
