/*
 * Plays the server side of HTTP exchanges, with socket work on one thread and the choice of each
 * answer on another. Bytes from a client gather per connection until a request is whole; it is
 * then posted to the owning object, which records it, picks an answer and posts that back under
 * the connection's number. Both hops are queued calls, so the owner's thread has to run its event
 * loop for requests to be answered. Answers go out whole or piece by piece, driven by timers on
 * the socket's thread.
 */
#include "support/scripted_http_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace orvex::test {

ScriptedResponse
ScriptedResponse::json(int status, const QByteArray &body, const QByteArray &contentType)
{
    ScriptedResponse response;
    response.status = status;
    response.body = body;
    // An empty `contentType` gives an answer without a Content-Type header.
    if (!contentType.isEmpty())
        response.headers.append({"Content-Type", contentType});
    return response;
}

// The first match wins when a header is repeated. An absent header and one with an empty value
// both give an empty result; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Percent escapes stay as sent: "/a%20b?x=1" gives "/a%20b". Routes and requestsTo() compare with
// this form.
QString RecordedRequest::path() const
{
    const qsizetype mark = target.indexOf('?');
    return QString::fromUtf8(mark < 0 ? target : target.left(mark));
}

QByteArray RecordedRequest::rawQuery() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

QUrlQuery RecordedRequest::query() const
{
    QByteArray raw = rawQuery();
    // QUrlQuery leaves a plus sign as it is, while forms send it for a space. "a+b" becomes
    // "a%20b" and so reads "a b"; a real plus, sent as "%2B", is not touched.
    raw.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(raw));
}

QString RecordedRequest::queryValue(const QString &key) const
{
    return query().queryItemValue(key, QUrl::FullyDecoded);
}

// The listening socket and the connections, on the server's thread: reads
// requests, hands each to the owner through `deliver`, and writes the answers
// the owner sends back with answer().
class ScriptedHttpConnections : public QObject
{
public:
    using Deliver = std::function<void(quint64 connection, RecordedRequest request)>;

    // The QTcpServer is a child of this object, so moveToThread() takes it along to the server's
    // thread.
    explicit ScriptedHttpConnections(Deliver deliver)
        : m_server(new QTcpServer(this))
        , m_deliver(std::move(deliver))
    {
        connect(
            m_server, &QTcpServer::newConnection, this, &ScriptedHttpConnections::onNewConnection);
    }

    // Port 0 lets the system pick a free port; a result of 0 means that listening failed.
    quint16 listen()
    {
        return m_server->listen(QHostAddress::LocalHost, 0) ? m_server->serverPort() : 0;
    }

    void answer(quint64 connection, const ScriptedResponse &response)
    {
        QTcpSocket *socket = m_sockets.value(connection);
        if (!socket)
            return; // the client went away first
        // Tested before the delay, so a dropped connection ignores `delayMs`.
        if (response.drop) {
            socket->abort();
            return;
        }
        // With the socket as context, the timer's call is discarded if the socket is deleted
        // before the delay ends.
        if (response.delayMs > 0)
            QTimer::singleShot(
                response.delayMs, socket, [socket, response] { write(socket, response); });
        else
            write(socket, response);
    }

private:
    void onNewConnection()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // Numbers count up and are not reused, so a late answer finds no socket rather than
            // another client's.
            const quint64 id = ++m_lastId;
            m_sockets.insert(id, socket);
            connect(socket, &QTcpSocket::readyRead, this, [this, id] { onReadyRead(id); });
            connect(socket, &QTcpSocket::disconnected, this, [this, id, socket] {
                m_sockets.remove(id);
                m_buffers.remove(id);
                socket->deleteLater();
            });
        }
    }

    void onReadyRead(quint64 id)
    {
        QByteArray &buffer = m_buffers[id];
        buffer += m_sockets.value(id)->readAll();
        // One read may bring part of a request or several of them. An incomplete one stays in the
        // buffer until the next readyRead.
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            RecordedRequest request;
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            request.method = requestLine.value(0);
            request.target = requestLine.value(1);
            qsizetype contentLength = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                request.headers.append({name, value});
                if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                    contentLength = value.toLongLong();
            }
            // The 4 is the blank line's "\r\n\r\n": headers ending at 40 with a body of 5 bytes
            // make 49. Without a Content-Length the body counts as empty.
            const qsizetype total = headerEnd + 4 + contentLength;
            if (buffer.size() < total)
                return;
            request.body = buffer.mid(headerEnd + 4, contentLength);
            buffer.remove(0, total);
            m_deliver(id, std::move(request));
        }
    }

    // The body goes to the socket as its own block: the socket keeps a
    // reference to it instead of a copy.
    static void write(QTcpSocket *socket, const ScriptedResponse &response)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
        for (const auto &[name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        const qint64 length = response.declaredLength.value_or(response.body.size());
        if (response.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else if (length >= 0)
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (response.pieces <= 1 && !response.chunked && response.dropAtPiece < 0) {
            socket->write(response.body);
            // Closes only after the bytes still waiting have been written, unlike abort().
            socket->disconnectFromHost();
            return;
        }
        writePiece(socket, response, 0);
    }

    static void writePiece(QTcpSocket *socket, const ScriptedResponse &response, int index)
    {
        const int count = std::max(1, response.pieces);
        // Tested before the end of the body, so `dropAtPiece` equal to the piece count sends all
        // the data but not the closing chunk. The flush comes first because abort() throws away
        // what is still buffered.
        if (index == response.dropAtPiece) {
            socket->flush();
            socket->abort();
            return;
        }
        if (index == count) {
            if (response.chunked)
                socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const qsizetype size = response.body.size();
        // Cutting at multiples of size / count loses no byte to rounding: 10 bytes in 3 pieces
        // start at 0, 3 and 6 and hold 3, 3 and 4.
        const qsizetype from = size * index / count;
        const QByteArray piece = response.body.mid(from, size * (index + 1) / count - from);
        // An empty piece is skipped, since a chunk of size zero would end the body early. Sizes
        // are in hexadecimal: 16 bytes are announced as "10".
        if (response.chunked && !piece.isEmpty())
            socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        else if (!response.chunked)
            socket->write(piece);
        const int delay = index + 1 < count ? response.pieceDelayMs : 0;
        QTimer::singleShot(
            delay, socket, [socket, response, index] { writePiece(socket, response, index + 1); });
    }

    QTcpServer *m_server;
    Deliver m_deliver;
    quint64 m_lastId = 0;
    QHash<quint64, QTcpSocket *> m_sockets;
    QHash<quint64, QByteArray> m_buffers;
};

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent)
{
    // Created without a parent, because an object with one cannot be moved to another thread. The
    // callback runs on the server's thread and only posts the request to the owner's.
    m_connections = new ScriptedHttpConnections([this](quint64 connection,
                                                       RecordedRequest request) {
        QMetaObject::invokeMethod(
            this,
            [this, connection, request = std::move(request)] { onRequest(connection, request); },
            Qt::QueuedConnection);
    });
    m_connections->moveToThread(&m_thread);
    // Deferred deletes still run as the thread finishes, so the sockets are destroyed on the
    // thread they belong to.
    connect(&m_thread, &QThread::finished, m_connections, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("ScriptedHttpServer"));
    m_thread.start();
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // The thread must have ended before its QThread member is destroyed.
    m_thread.quit();
    m_thread.wait();
}

bool ScriptedHttpServer::listen()
{
    // Blocks until the server's thread has listened, so `m_port` is set before it is read here.
    QMetaObject::invokeMethod(
        m_connections, [this] { m_port = m_connections->listen(); }, Qt::BlockingQueuedConnection);
    return m_port != 0;
}

QList<RecordedRequest> ScriptedHttpServer::requestsTo(const QString &path) const
{
    QList<RecordedRequest> result;
    for (const RecordedRequest &request : m_requests) {
        if (request.path() == path)
            result.append(request);
    }
    return result;
}

QString ScriptedHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void ScriptedHttpServer::enqueue(const ScriptedResponse &response)
{
    m_queue.enqueue(response);
}

void ScriptedHttpServer::route(const QByteArray &method,
                               const QString &path,
                               const ScriptedResponse &response)
{
    // The key looks like "GET /a"; a second route for the same method and path replaces the first.
    m_routes.insert(method + ' ' + path.toUtf8(), response);
}

void ScriptedHttpServer::setHandler(
    std::function<ScriptedResponse(const RecordedRequest &)> handler)
{
    m_handler = std::move(handler);
}

quint16 ScriptedHttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void ScriptedHttpServer::onRequest(quint64 connection, const RecordedRequest &request)
{
    // Recorded before the answer is chosen, so a handler already finds its own request in
    // requests(), and requests left hanging are listed too.
    m_requests.append(request);
    const ScriptedResponse response = answerFor(request);
    if (response.hang)
        return;
    QMetaObject::invokeMethod(
        m_connections,
        [connections = m_connections, connection, response] {
            connections->answer(connection, response);
        },
        Qt::QueuedConnection);
}

ScriptedResponse ScriptedHttpServer::answerFor(const RecordedRequest &request)
{
    // A queued answer serves one request, whatever its path, while a route keeps answering.
    if (!m_queue.isEmpty())
        return m_queue.dequeue();
    const auto it = m_routes.constFind(request.method + ' ' + request.path().toUtf8());
    if (it != m_routes.constEnd())
        return *it;
    if (m_handler)
        return m_handler(request);
    return ScriptedResponse::json(404, R"({"message":"rota desconhecida no servidor de teste"})");
}

} // namespace orvex::test
