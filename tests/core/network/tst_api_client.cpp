/*
 * Runs ApiClient against scripted servers on the loopback interface and checks both what is sent
 * and what the returned future ends with. A test scripts its answer before the request goes out,
 * calls get or post, and then waits through waitFor or failureOf. Successful answers go to a
 * reader function, whose calls are often counted, since a refused or broken answer must not reach
 * it. Large answers are parsed off the calling thread while they arrive, so several tests vary how
 * the body is cut, delayed, compressed or dropped.
 */
#include "core/json/json_text.h"
#include "core/network/api_client.h"
#include "support/future_wait.h"
#include "support/scripted_http_server.h"
#include "support/streamed_rows.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThreadPool>

using namespace orvex;
using namespace orvex::test;

// Lets the type travel through the test tables, which store their cells as QVariant. The macro has
// to stand outside any namespace and needs the full name.
Q_DECLARE_METATYPE(orvex::test::ScriptedResponse)

namespace {

// Stands for a member that is not there, so that a missing name and an empty one do not look alike
// in a comparison.
constexpr char kAbsent[] = "<absent>";
const QString kTooLarge = QStringLiteral("Resposta da API muito grande.");

// CRC-32 as the gzip trailer needs it, worked out bit by bit without a table. The register starts
// with all bits set and is inverted at the end; for empty data the two cancel out and the result
// is 0.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero when it is not, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A gzip member: header, the raw deflate stream of zlib's output, CRC and size.
QByteArray gzip(const QByteArray &data)
{
    const QByteArray zlib = qCompress(data, 9).mid(4); // without Qt's length prefix
    // The length is given because the header contains zero bytes, at the first of which a plain C
    // string would end.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // A zlib stream has 2 bytes in front and a 4-byte checksum behind. Gzip brings its own header
    // and trailer, so those 6 bytes are dropped.
    out += zlib.mid(2, zlib.size() - 6);
    // Both trailer words go out lowest byte first: a size of 300, which is 0x12C, becomes 2C 01 00
    // 00.
    for (const quint32 word : {crc32(data), quint32(data.size())}) {
        for (int shift = 0; shift < 32; shift += 8)
            out += char((word >> shift) & 0xFF);
    }
    return out;
}

// Answers are read on the application's own workers: off the calling thread,
// and off Qt's global pool, whose threads the UI thread's large fills wait for.
bool onDataWorker(const QThread *callerThread)
{
    // Must be called on the thread in question, so the tests call it from inside the reader.
    return QThread::currentThread() != callerThread &&
           !QThreadPool::globalInstance()->contains(QThread::currentThread());
}

// Gives an object of exactly `size` bytes. The head takes 38 and the closing quote and brace take
// 2, so a size of 61440 is filled with 61400 spaces. Sizes below 40 do not fit this scheme.
QByteArray paddedObject(qsizetype size)
{
    const QByteArray head = R"({"message":"Falha no servidor","pad":")";
    return head + QByteArray(size - head.size() - 2, ' ') + "\"}";
}

} // namespace

// Each test starts its own server on a port of its own, so requests recorded for one test or table
// row cannot show up in another.
class TestApiClient : public QObject
{
    Q_OBJECT
private slots:
    void failures_data();
    void failures();
    void transportFailures_data();
    void transportFailures();
    void unfitAddressSendsNothing_data();
    void unfitAddressSendsNothing();
    void redirects_data();
    void redirects();
    void answerLimits_data();
    void answerLimits();
    void tlsFailurePassesThroughAsTransportSecurityError();
    void successBodies_data();
    void successBodies();
    void headersInOrder_data();
    void headersInOrder();
    void queryIsFormEncoded();
    void postBodyKeepsKeyOrder();
    void largeAnswerIsReadOffThread();
    void largeAnswerArrivesWhole_data();
    void largeAnswerArrivesWhole();
    void streamedAnswers_data();
    void streamedAnswers();
    void decodingOverlapsTheDownload();
    void interruptedMidBody_data();
    void interruptedMidBody();
    void clientMayGoWhileTheAnswerStreams();
    void exceptionTextForm();
};

// The table fixes where the message of a failure comes from: a usable "message", then "error",
// then "detail", then a fixed text. Answers with a 2xx status that hold no object fail as well,
// but without a status code.
void TestApiClient::failures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("statusCode"); // -1: none

    const QString notFound = QStringLiteral(
        "Recurso da API nao encontrado. Verifique se o backend publicado esta atualizado.");
    const QString refused = QStringLiteral("A API recusou a requisicao.");
    const QString invalid = QStringLiteral("Resposta da API em formato invalido.");

    // 404 has a fixed text of its own; the other statuses here share the general refusal when the
    // body offers nothing.
    QTest::newRow("404 without message") << 404 << QByteArray("{}") << notFound << 404;
    QTest::newRow("404 with message") << 404 << QByteArray(R"({"message":"Loja nao encontrada"})")
                                      << "Loja nao encontrada" << 404;
    QTest::newRow("500 without message") << 500 << QByteArray() << refused << 500;
    QTest::newRow("500 nested error with title")
        << 500 << QByteArray(R"({"error":{"title":"Falha interna"}})") << "Falha interna" << 500;
    // Inside an "error" object, "message" comes before "title".
    QTest::newRow("nested message beats title")
        << 409 << QByteArray(R"({"error":{"message":"Conflito","title":"x"}})") << "Conflito"
        << 409;
    // With neither a message nor a title, the error object itself is shown as compact JSON.
    QTest::newRow("nested error without usable text")
        << 422 << QByteArray(R"({"error":{"code":7}})") << R"({"code":7})" << 422;
    // The keys stand in the opposite order, so the choice depends on the key and not on which one
    // comes first in the text.
    QTest::newRow("message before error")
        << 403 << QByteArray(R"({"error":"b","message":"a"})") << "a" << 403;
    QTest::newRow("null message falls to error")
        << 403 << QByteArray(R"({"message":null,"error":"Sem acesso"})") << "Sem acesso" << 403;
    QTest::newRow("400 detail only")
        << 400 << QByteArray(R"({"detail":"Data invalida"})") << "Data invalida" << 400;
    QTest::newRow("400 not JSON") << 400 << QByteArray("<html>bad</html>") << refused << 400;
    // A text of blanks counts as no message, so the user does not see an empty failure.
    QTest::newRow("blank message uses the status text")
        << 401 << QByteArray(R"({"message":"  "})") << refused << 401;
    // The number keeps its decimal part: 12.0 is shown as "12.0", not as "12".
    QTest::newRow("numeric message in its text form")
        << 418 << QByteArray(R"({"message":12.0})") << "12.0" << 418;
    // The body is valid JSON, but a successful answer has to be an object.
    QTest::newRow("2xx array") << 200 << QByteArray("[1,2]") << invalid << -1;
    QTest::newRow("2xx not JSON") << 200 << QByteArray("ok") << invalid << -1;
    QTest::newRow("2xx text value") << 201 << QByteArray(R"("ok")") << invalid << -1;
}

void TestApiClient::failures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(int, statusCode);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(status, body));
    const ApiClient client(server.baseUrl());
    // The future goes straight to failureOf, with no waitFor before it.
    const auto failure = failureOf<ApiException>(client.get(QStringLiteral("/api/x")));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->message(), message);
    // -1 stands for "no status code", which keeps the column a plain int.
    QCOMPARE(failure->statusCode().value_or(-1), statusCode);
}

// Only the start of each message is compared, because the text after "Falha de conexao: "
// describes the network error and differs between platforms.
void TestApiClient::transportFailures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("messageStart");
    QTest::newRow("no answer in time") << "hang"
                                       << "Tempo de resposta esgotado.";
    QTest::newRow("answer after the limit") << "slow"
                                            << "Tempo de resposta esgotado.";
    QTest::newRow("connection refused") << "refused"
                                        << "Falha de conexao: ";
    QTest::newRow("connection dropped") << "drop"
                                        << "Falha de conexao: ";
}

void TestApiClient::transportFailures()
{
    QFETCH(QString, situation);
    QFETCH(QString, messageStart);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    ScriptedResponse response = ScriptedResponse::json(200, "{}");
    response.hang = situation == QLatin1String("hang");
    response.drop = situation == QLatin1String("drop");
    // 1500 ms is well past the client's limit of 400 ms, so the answer does come, but too late to
    // count.
    response.delayMs = situation == QLatin1String("slow") ? 1500 : 0;
    // Qt resends a request once when the connection closes unanswered.
    server.setHandler([response](const RecordedRequest &) { return response; });

    // The refused case needs a port on which nobody listens; the other cases use the running
    // server.
    const QString base =
        situation == QLatin1String("refused")
            ? QStringLiteral("http://127.0.0.1:%1").arg(ScriptedHttpServer::closedPort())
            : server.baseUrl();
    const ApiClient client(base, {}, std::chrono::milliseconds(400));
    const auto failure = failureOf<ApiException>(client.get(QStringLiteral("/api/x")));
    QVERIFY(failure.has_value());
    QVERIFY2(failure->message().startsWith(messageStart), qPrintable(failure->message()));
    // The prefix alone would tell the user nothing, so some detail has to follow it.
    if (messageStart.startsWith(QLatin1String("Falha")))
        QVERIFY(failure->message().size() > messageStart.size());
    // No complete answer was received, so there is no HTTP status to report.
    QVERIFY(!failure->statusCode());
}

// Clear-text http is accepted for this computer only. Addresses with user info, another scheme, a
// query or a fragment are refused as invalid, even on loopback. An empty message marks the rows
// whose requests must go out.
void TestApiClient::unfitAddressSendsNothing_data()
{
    QTest::addColumn<QString>("base"); // {port}: the test server's port
    QTest::addColumn<QString>("message");
    const QString clearText =
        QStringLiteral("Conexao recusada: use https para enderecos fora deste computador.");
    const QString invalid = QStringLiteral("Endereco da API invalido.");
    QTest::newRow("http to a LAN address") << "http://10.255.0.1:{port}" << clearText;
    QTest::newRow("http to a named host") << "http://bi.grupo.example:{port}" << clearText;
    QTest::newRow("user info on loopback") << "http://ana:pw@127.0.0.1:{port}" << invalid;
    QTest::newRow("another scheme") << "ftp://127.0.0.1:{port}" << invalid;
    QTest::newRow("no address") << "" << invalid;
    // Paths and queries are appended to the base, so a base that already has a query or a fragment
    // leaves no proper place for them.
    QTest::newRow("base with a query") << "http://127.0.0.1:{port}/api?tenant=1" << invalid;
    QTest::newRow("base with a fragment") << "http://127.0.0.1:{port}/api#x" << invalid;
    QTest::newRow("http to loopback is sent") << "http://127.0.0.1:{port}"
                                              << "";
    QTest::newRow("http to localhost is sent") << "http://localhost:{port}"
                                               << "";
}

void TestApiClient::unfitAddressSendsNothing()
{
    QFETCH(QString, base);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, "{}"); });
    // The port is known only once the server listens, so the placeholder is filled in here.
    const ApiClient client(base.replace(QStringLiteral("{port}"), QString::number(server.port())),
                           QStringLiteral("tok-1"),
                           std::chrono::milliseconds(2000));
    // Both methods are tried with a token set, and the POST also has a password in its body; these
    // are what must not leave for an unfit address.
    for (const bool post : {false, true}) {
        const auto future = post
                                ? client.post(QStringLiteral("/p"), json::Object{{"password", "x"}})
                                : client.get(QStringLiteral("/g"));
        const auto failure = failureOf<ApiException>(future);
        QCOMPARE(failure ? failure->message() : QString(), message);
    }
    // One GET and one POST reach the server for an accepted address, and none for a refused one.
    QCOMPARE(server.requests().size(), message.isEmpty() ? 2 : 0);
}

// An origin is scheme, host and port together. The refused rows change at least one of these, the
// followed rows only the path.
void TestApiClient::redirects_data()
{
    QTest::addColumn<QString>("location"); // {this}, {other}: the two servers' ports
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("followed");
    QTest::newRow("307 to another port, GET with token")
        << "http://127.0.0.1:{other}/x" << 307 << false << false;
    QTest::newRow("307 to another port, POST with password")
        << "http://127.0.0.1:{other}/x" << 307 << true << false;
    QTest::newRow("302 to another host name")
        << "http://localhost:{other}/x" << 302 << false << false;
    // Only the scheme differs here; even a move to https on the same host and port counts as
    // another origin.
    QTest::newRow("307 to https on the same port")
        << "https://127.0.0.1:{this}/x" << 307 << false << false;
    // 307 keeps the method and the body, so this row resends the POST, within its own origin.
    QTest::newRow("307 to another path of the same origin")
        << "http://127.0.0.1:{this}/x" << 307 << true << true;
    QTest::newRow("relative 301 on the same origin") << "/x" << 301 << false << true;
}

// A redirect may not carry the token or the body to another origin.
void TestApiClient::redirects()
{
    QFETCH(QString, location);
    QFETCH(int, status);
    QFETCH(bool, post);
    QFETCH(bool, followed);

    ScriptedHttpServer server;
    ScriptedHttpServer other;
    QVERIFY(server.listen());
    QVERIFY(other.listen());
    // Both servers must be listening before this, since their ports go into the address. The
    // handler reads `location` by reference and so sends the finished text.
    location.replace(QStringLiteral("{this}"), QString::number(server.port()));
    location.replace(QStringLiteral("{other}"), QString::number(other.port()));
    // "/x" is where a redirect arrives and gets a real answer; any other path is redirected there.
    // Without that split a followed redirect would go round in circles.
    server.setHandler([&](const RecordedRequest &request) {
        if (request.path() == QLatin1String("/x"))
            return ScriptedResponse::json(200, R"({"ok":true})");
        ScriptedResponse moved = ScriptedResponse::json(status, {});
        moved.headers.append({QByteArray("Location"), location.toUtf8()});
        return moved;
    });
    other.setHandler(
        [](const RecordedRequest &) { return ScriptedResponse::json(200, R"({"ok":true})"); });

    const ApiClient client(server.baseUrl(), QStringLiteral("tok-1"));
    const json::Object body{{"password", "s3nha"}};
    const auto future =
        post ? client.post(QStringLiteral("/p"), body) : client.get(QStringLiteral("/g"));
    // Waiting comes first: the request counts below mean something only after the exchange has
    // ended.
    QVERIFY(waitFor(future));
    // Holds for the followed rows too, because their target lies on the first server.
    QCOMPARE(other.requests().size(), 0);
    if (!followed) {
        const auto failure = failureOf<ApiException>(future);
        QVERIFY(failure);
        QCOMPARE(failure->message(),
                 QStringLiteral("A API redirecionou a requisicao para outro endereco; o "
                                "redirecionamento foi recusado."));
        // The refusal comes after a single request, so nothing was tried a second time.
        QCOMPARE(server.requests().size(), 1);
        return;
    }
    QVERIFY(future.result().at("ok").as_bool());
    // The request, then its redirect. Every answer closes its connection, and
    // the transport may send a request again when it finds the connection
    // closed (Wine's sockets show this now and then): a repeat of the same
    // request, never another destination.
    const QList<RecordedRequest> seen = server.requests();
    QVERIFY(seen.size() >= 2);
    const QString first = post ? QStringLiteral("/p") : QStringLiteral("/g");
    QCOMPARE(seen.first().path(), first);
    QCOMPARE(seen.last().path(), QStringLiteral("/x"));
    for (const RecordedRequest &request : seen)
        QVERIFY2(request.path() == first || request.path() == QLatin1String("/x"),
                 qPrintable(request.path()));
    // Within the same origin the redirected request still carries the token, or the followed rows
    // would lose their login on the way.
    QCOMPARE(seen.last().header("Authorization"), QByteArray("Bearer tok-1"));
}

// The limit counts the body after decompression, whether its length was declared or not, and a
// body of exactly the limit is still accepted. Failure bodies follow another rule: they are cut
// instead of refused.
void TestApiClient::answerLimits_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("large");      // the limit of the summary instead of the default
    QTest::addColumn<QString>("message"); // empty: read

    const qint64 limit = ApiClient::kAnswerLimit;
    ScriptedResponse declared = ScriptedResponse::json(200, "{}");
    // The body is just "{}", so a refusal here can come only from the declared length, before the
    // bytes themselves could exceed anything.
    declared.declaredLength = limit + 1;
    declared.hang = false;
    QTest::newRow("declared too large") << declared << false << kTooLarge;
    ScriptedResponse declaredLarge = ScriptedResponse::json(200, "{}");
    declaredLarge.declaredLength = ApiClient::kLargeAnswerLimit + 1;
    QTest::newRow("declared above the summary limit") << declaredLarge << true << kTooLarge;

    // Without a declared length the size shows only as the bytes arrive, so the client has to
    // count them. This body is one byte too long; the next row fits exactly.
    ScriptedResponse streamed = ScriptedResponse::json(200, paddedObject(limit + 1));
    streamed.declaredLength = -1;
    QTest::newRow("streamed without length past the limit") << streamed << false << kTooLarge;
    ScriptedResponse atLimit = ScriptedResponse::json(200, paddedObject(limit));
    atLimit.declaredLength = -1;
    QTest::newRow("streamed up to the limit") << atLimit << false << "";

    // The long run of spaces compresses to a small fraction of its size, so the bytes on the wire
    // stay low while the text grows to four times the default limit.
    ScriptedResponse inflated = ScriptedResponse::json(200, gzip(paddedObject(4 * limit)));
    inflated.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    QTest::newRow("gzip that inflates past the limit") << inflated << false << kTooLarge;
    QTest::newRow("same gzip under the summary limit") << inflated << true << "";

    // Cutting the body leaves JSON without its end, so the message inside cannot be read and the
    // general text takes its place.
    ScriptedResponse bigError = ScriptedResponse::json(500, paddedObject(limit * 3));
    QTest::newRow("error body is cut at 64 KB, not refused")
        << bigError << false << "A API recusou a requisicao.";
    // 60 KB is 61440 bytes, below the cut at 65536, so the object arrives complete and its message
    // can be used.
    ScriptedResponse smallError = ScriptedResponse::json(500, paddedObject(60 * 1024));
    QTest::newRow("error body under 64 KB keeps its message")
        << smallError << false << "Falha no servidor";
}

void TestApiClient::answerLimits()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, large);
    QFETCH(QString, message);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    const ApiClient client(server.baseUrl());
    // Written by the reader through a reference. It is looked at only after the future has
    // finished, when the reader no longer runs.
    int reads = 0;
    // The arguments after the path are the query, the reader, the plan for streamed lists (none
    // here) and the limit for the body.
    auto future = client.get<int>(
        QStringLiteral("/big"),
        {},
        [&reads](const json::Object &) { return ++reads; },
        nullptr,
        large ? ApiClient::kLargeAnswerLimit : ApiClient::kAnswerLimit);
    QVERIFY(waitFor(future));
    const auto failure = failureOf<ApiException>(future);
    QCOMPARE(failure ? failure->message() : QString(), message);
    // A refused answer is never handed to the reader.
    QCOMPARE(reads, message.isEmpty() ? 1 : 0);
}

// A server that answers the TLS handshake with plain HTTP: the handshake
// fails, and that failure must reach the caller as a transport-security
// error, not as a connection problem or an answer.
void TestApiClient::tlsFailurePassesThroughAsTransportSecurityError()
{
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    // `plain` is also the context object, so the connection is dropped together with the server.
    connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QTcpSocket *socket = plain.nextPendingConnection()) {
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        }
    });
    const ApiClient client(QStringLiteral("https://127.0.0.1:%1").arg(plain.serverPort()),
                           QStringLiteral("tok-1"),
                           std::chrono::milliseconds(5000));
    const auto future = client.get(QStringLiteral("/g"));
    QVERIFY(waitFor(future));
    // The failure has a type of its own, which lets callers tell a refused certificate or
    // handshake from an ordinary network error.
    const auto failure = failureOf<TransportSecurityException>(future);
    QVERIFY(failure);
    QVERIFY(!failure->detail().isEmpty());
    // The same future must not also pass for an ApiException, or code that handles those would
    // treat this as a common failure.
    QVERIFY(!failureOf<ApiException>(future));
}

// The charset comes from the content type: UTF-8 for JSON that names none, ISO-8859-1 for other
// types that name none. An empty or blank body counts as an empty object.
void TestApiClient::successBodies_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("name");

    const QByteArray utf8 = QStringLiteral(R"({"name":"São João"})").toUtf8();
    QTest::newRow("empty body is an empty object")
        << QByteArray("application/json") << QByteArray() << kAbsent;
    QTest::newRow("blank body is an empty object")
        << QByteArray("application/json") << QByteArray(" \n ") << kAbsent;
    QTest::newRow("json without charset is UTF-8")
        << QByteArray("application/json") << utf8 << "São João";
    QTest::newRow("charset utf-8")
        << QByteArray("application/json; charset=UTF-8") << utf8 << "São João";
    QTest::newRow("charset latin1")
        << QByteArray("application/json; charset=ISO-8859-1")
        << QStringLiteral(R"({"name":"São João"})").toLatin1() << "São João";
    QTest::newRow("quoted charset")
        << QByteArray("application/json; charset=\"utf-8\"") << utf8 << "São João";
    // The bytes are UTF-8 but are read one by one: "ã" is C3 A3, which comes out as "Ã£".
    QTest::newRow("other type reads as ISO-8859-1")
        << QByteArray("text/plain") << utf8 << "SÃ£o JoÃ£o";
    QTest::newRow("no content type reads as ISO-8859-1")
        << QByteArray() << QByteArray(R"({"name":"Loja"})") << "Loja";
}

void TestApiClient::successBodies()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, name);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(200, body, contentType));
    const ApiClient client(server.baseUrl());
    auto future = client.get(QStringLiteral("/api/x"));
    QVERIFY(waitFor(future));
    const json::Object object = future.result();
    const json::Value *value = object.if_contains("name");
    // A missing member becomes the marker text, which is how the rows with empty bodies show that
    // the object really was empty.
    QCOMPARE(value ? json::textForm(*value) : QString::fromLatin1(kAbsent), name);
}

// The empty token checks that the Authorization header is left out altogether, not sent with an
// empty value.
void TestApiClient::headersInOrder_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("post");
    QTest::newRow("GET with token") << "tok-123" << false;
    QTest::newRow("POST with token") << "tok-123" << true;
    QTest::newRow("GET without token") << "" << false;
}

void TestApiClient::headersInOrder()
{
    QFETCH(QString, token);
    QFETCH(bool, post);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(200, "{}"));
    const ApiClient client(server.baseUrl(), token);
    QVERIFY(waitFor(post ? client.post(QStringLiteral("/p")) : client.get(QStringLiteral("/g"))));
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest &request = server.requests().first();

    // Collected in the order received. Qt adds headers of its own, such as Host, so only those set
    // by the client are kept for the comparison.
    QByteArrayList ours;
    for (const auto &[name, value] : request.headers) {
        if (name == "Accept" || name == "Content-Type" || name == "Authorization")
            ours << name;
    }
    QByteArrayList expected{"Accept", "Content-Type"};
    if (!token.isEmpty())
        expected << "Authorization";
    QCOMPARE(ours, expected);
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.hasHeader("Authorization"), !token.isEmpty());
    if (!token.isEmpty())
        QCOMPARE(request.header("Authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(request.method, post ? QByteArray("POST") : QByteArray("GET"));
    // A POST without a body argument still sends an empty object, while a GET sends no body at
    // all.
    QCOMPARE(request.body, post ? QByteArray("{}") : QByteArray());
}

void TestApiClient::queryIsFormEncoded()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(200, "{}"));
    // The base has a path of its own, which must stay in front of the path of the request.
    const ApiClient client(server.baseUrl() + QStringLiteral("/base"));
    const QueryItems query{{QStringLiteral("tenantId"), QStringLiteral("t 1")},
                           {QStringLiteral("q"), QStringLiteral("pão&leite=1,5/kg")},
                           {QStringLiteral("empty"), QString()},
                           {QStringLiteral("safe"), QStringLiteral("A-z_0.9~")}};
    QVERIFY(waitFor(client.get(QStringLiteral("/api/orvex/dashboard/resumo"), query)));
    const RecordedRequest &request = server.requests().first();
    QCOMPARE(request.path(), QStringLiteral("/base/api/orvex/dashboard/resumo"));
    // Form encoding turns a space into "+" and writes other characters as their UTF-8 bytes, so
    // "ã" becomes %C3%A3. The separators & = , / inside a value are escaped, "-", "_", "." and "~"
    // are not, and an item without a value keeps its "=".
    QCOMPARE(request.rawQuery(),
             QByteArray("tenantId=t+1&q=p%C3%A3o%26leite%3D1%2C5%2Fkg&empty=&safe=A-z_0.9~"));
}

void TestApiClient::postBodyKeepsKeyOrder()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // 201 is a success like 200, and its body is read the same way.
    server.enqueue(ScriptedResponse::json(201, R"({"ok":true})"));
    const ApiClient client(server.baseUrl());
    // The keys are added in an order that is not alphabetical, so sorting them anywhere on the way
    // would show in the comparison.
    json::Object body;
    body["tenantId"] = "t1";
    body["companyGroupId"] = "9";
    body["goal"] = 12.9;
    body["month"] = "2026-12";
    auto future = client.post(QStringLiteral("/api/goals"), body);
    QVERIFY(waitFor(future));
    QVERIFY(future.result().at("ok").as_bool());
    // The number's form is checked as well: boost::json::serialize would write 12.9 as 1.29E1, but
    // the server must receive 12.9.
    QCOMPARE(server.requests().first().body,
             QByteArray(R"({"tenantId":"t1","companyGroupId":"9","goal":12.9,"month":"2026-12"})"));
}

void TestApiClient::largeAnswerIsReadOffThread()
{
    // About 30 bytes a row, so 20000 rows come to roughly 600 KB.
    QByteArray body = "{\"rows\":[";
    for (int i = 0; i < 20000; ++i)
        body += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) +
                R"(,"name":"Produto"})";
    body += "]}";
    // Keeps the test meaningful: below the threshold the answer need not go to a worker, and the
    // thread check would say nothing.
    QVERIFY(body.size() > ApiClient::kWorkerDecodeThreshold);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(ScriptedResponse::json(200, body));
    const ApiClient client(server.baseUrl());
    // Taken before the request, while still on the calling thread, and compared inside the reader.
    QThread *uiThread = QThread::currentThread();
    // The reader returns the row count together with the thread check, because the worker's thread
    // is the current one only while the reader runs.
    auto future = client.get<QPair<qsizetype, bool>>(
        QStringLiteral("/big"), {}, [uiThread](const json::Object &object) {
            return qMakePair(qsizetype(object.at("rows").as_array().size()),
                             onDataWorker(uiThread));
        });
    QVERIFY(waitFor(future));
    QCOMPARE(future.result().first, qsizetype(20000));
    QVERIFY(future.result().second);
}

void TestApiClient::largeAnswerArrivesWhole_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<int>("busyMs");
    QTest::newRow("read as it arrives") << false << 0;
    QTest::newRow("arrives while the caller is busy") << false << 300;
    // The declared length is that of the compressed body, far below the real one.
    QTest::newRow("compressed") << true << 0;
}

// The body is read in steps as it arrives; the answer must still be every
// byte, in order, however the steps fall.
void TestApiClient::largeAnswerArrivesWhole()
{
    QFETCH(bool, compressed);
    QFETCH(int, busyMs);

    QByteArray text;
    // The text is "0 1 2 3 …" up to about 12 MB. Hardly any stretch of it equals another, so a
    // lost, doubled or swapped step changes the result, which a constant filler could hide.
    for (int i = 0; text.size() < 12 * 1024 * 1024; ++i)
        text += QByteArray::number(i) + ' ';
    const QByteArray body = "{\"text\":\"" + text + "\"}";
    ScriptedResponse response = ScriptedResponse::json(200, body);
    if (compressed) {
        // HTTP's "deflate" means the zlib format, so the header and checksum stay, unlike in
        // gzip() above.
        response.body = qCompress(body).mid(4); // the zlib stream without Qt's length prefix
        response.headers.append({QByteArray("Content-Encoding"), QByteArray("deflate")});
    }

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    const ApiClient client(server.baseUrl());
    auto future = client.get<QByteArray>(
        QStringLiteral("/big"),
        {},
        [](const json::Object &object) {
            const boost::json::string &value = object.at("text").as_string();
            return QByteArray(value.data(), qsizetype(value.size()));
        },
        nullptr,
        ApiClient::kLargeAnswerLimit);
    // Blocks the calling thread without running its events, so data piles up and later has to be
    // taken in larger steps.
    QThread::msleep(busyMs);
    QVERIFY(waitFor(future));
    const auto failure = failureOf<ApiException>(future);
    // Checked before result() is used, because asking a failed future for its result throws the
    // stored exception.
    QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
    // The size comes first: a short answer then shows as two numbers, before the contents are
    // compared.
    QCOMPARE(future.result().size(), text.size());
    QVERIFY(future.result() == text);
}

// Rows with an empty message must give all their records. For the others the record count is -1
// and is not used, because the test ends once the failure has been compared.
void TestApiClient::streamedAnswers_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("rows");        // expected, when read
    QTest::addColumn<QString>("message"); // empty: read

    const int count = 20000; // about 900 KB: parsed while it arrives
    const QByteArray body = rowsBody(count);
    const qint64 large = ApiClient::kLargeAnswerLimit;
    const QString invalid = QStringLiteral("Resposta da API em formato invalido.");

    ScriptedResponse pieces = ScriptedResponse::json(200, body);
    pieces.pieces = 97;
    QTest::newRow("many pieces") << pieces << large << count << "";
    // Chunked transfer sends no total length, so the end of the answer is known only from the last
    // chunk.
    ScriptedResponse chunks = pieces;
    chunks.chunked = true;
    QTest::newRow("chunks of a chunked answer") << chunks << large << count << "";
    // Pauses between the pieces leave the parser waiting with an unfinished text, which it must
    // neither give up nor take as the end.
    ScriptedResponse slow = ScriptedResponse::json(200, body);
    slow.pieces = 6;
    slow.pieceDelayMs = 150;
    QTest::newRow("slow pieces") << slow << large << count << "";
    ScriptedResponse noCharset = ScriptedResponse::json(200, body, "application/json");
    noCharset.pieces = 5;
    QTest::newRow("JSON without a charset") << noCharset << large << count << "";
    // The pieces cut the compressed stream, so what can be inflated from each one ends at
    // arbitrary places in the JSON.
    ScriptedResponse compressed = ScriptedResponse::json(200, gzip(body));
    compressed.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    compressed.pieces = 17;
    QTest::newRow("gzip in pieces") << compressed << large << count << "";
    // Form feed and vertical tab are not JSON blanks, yet after the object they must be accepted,
    // as they are for a text read whole.
    ScriptedResponse blankTail = ScriptedResponse::json(200, "\n " + body + "\r\n\f\v ");
    blankTail.pieces = 9;
    QTest::newRow("blanks around the object") << blankTail << large << count << "";
    ScriptedResponse latin1 = ScriptedResponse::json(
        200, QString::fromUtf8(rowsBody(count)).toLatin1(), "application/json; charset=iso-8859-1");
    latin1.pieces = 9;
    // Names with characters Latin-1 lacks arrive as '?'.
    QTest::newRow("another charset is converted first") << latin1 << large << count << "";

    // Read waits while the worker is behind by more than the queue holds.
    const int many = 200000;
    QTest::newRow("parsed slower than it arrives")
        << ScriptedResponse::json(200, rowsBody(many)) << large << many << "";
    ScriptedResponse manyCompressed = ScriptedResponse::json(200, gzip(rowsBody(many)));
    manyCompressed.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    QTest::newRow("gzip parsed slower than it arrives") << manyCompressed << large << many << "";

    // The text goes wrong only in its last bytes, after the rows have been read. Those records
    // must then be thrown away.
    ScriptedResponse malformedTail = ScriptedResponse::json(200, rowsBody(count, "],}"));
    malformedTail.pieces = 33;
    QTest::newRow("malformed tail") << malformedTail << large << -1 << invalid;
    ScriptedResponse textAfter = ScriptedResponse::json(200, rowsBody(count, "]} {}"));
    textAfter.pieces = 33;
    QTest::newRow("text after the object") << textAfter << large << -1 << invalid;
    ScriptedResponse cut = ScriptedResponse::json(200, rowsBody(count, ""));
    // With no declared length, closing the connection is a normal end of the answer. The failure
    // is therefore one of format, not a connection error.
    cut.declaredLength = -1;
    cut.pieces = 8;
    QTest::newRow("ends before the object does") << cut << large << -1 << invalid;
    // The text is already wrong at its first character, while some 600 KB are still to come; the
    // failure must be the same as for a short page.
    ScriptedResponse notJson =
        ScriptedResponse::json(200, "<html>" + QByteArray(600 * 1024, 'x') + "</html>");
    notJson.pieces = 8;
    QTest::newRow("a page instead of JSON") << notJson << large << -1 << invalid;
    ScriptedResponse list = ScriptedResponse::json(200, "[" + body + "]");
    list.pieces = 8;
    QTest::newRow("a list instead of an object") << list << large << -1 << invalid;

    // Twice the usual rows, about 1.8 MB in chunks, so parsing is well under way when the count
    // passes the default limit.
    ScriptedResponse tooLarge = ScriptedResponse::json(200, rowsBody(2 * count));
    tooLarge.chunked = true;
    tooLarge.pieces = 40;
    QTest::newRow("limit passed while parsing")
        << tooLarge << ApiClient::kAnswerLimit << -1 << kTooLarge;
    // mid(1) drops the opening brace of the rows, so the text begins {"broken":, and is malformed
    // almost at once. The size is still counted to the limit, and "too large" wins over "invalid
    // format", just as if the size had been checked before any parsing.
    ScriptedResponse tooLargeAndBroken =
        ScriptedResponse::json(200, "{\"broken\":," + rowsBody(2 * count).mid(1));
    tooLargeAndBroken.chunked = true;
    tooLargeAndBroken.pieces = 40;
    QTest::newRow("limit passed after the text went wrong")
        << tooLargeAndBroken << ApiClient::kAnswerLimit << -1 << kTooLarge;
}

// A large answer is parsed while its pieces arrive; whatever the pieces, the
// result (or failure) is that of the whole answer.
void TestApiClient::streamedAnswers()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(qint64, limit);
    QFETCH(int, rows);
    QFETCH(QString, message);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    const ApiClient client(server.baseUrl());
    // Counts the calls of the reader: one for a good answer, however many pieces it came in, and
    // none for a failed one.
    int reads = 0;
    auto future = client.get<QList<Row>>(
        QStringLiteral("/rows"),
        {},
        [&reads](const json::Object &object) {
            ++reads;
            return readRows(object);
        },
        &rowPlan(),
        limit);
    QVERIFY(waitFor(future));
    const auto failure = failureOf<ApiException>(future);
    QCOMPARE(failure ? failure->message() : QString(), message);
    QCOMPARE(reads, message.isEmpty() ? 1 : 0);
    if (!message.isEmpty())
        return;
    QList<Row> expected = rowsList(rows);
    // Only this row lost characters on the way, so only its expected names take the same trip
    // through Latin-1.
    if (QTest::currentDataTag() == QByteArray("another charset is converted first")) {
        for (Row &row : expected)
            row.name = QString::fromLatin1(row.name.toLatin1());
    }
    // Comparing the sizes first shows missing rows as a number; the next line then compares
    // contents and order.
    QCOMPARE(future.result().size(), expected.size());
    QVERIFY(future.result() == expected);
}

// Rows are read while the answer is still arriving, and the answer is read
// off the calling thread.
void TestApiClient::decodingOverlapsTheDownload()
{
    // The times are chosen to fit together: the second piece leaves 4000 ms after the first, while
    // the rows must appear within 3000 ms. Rows counted in that time can come only from the first
    // piece.
    const int count = 20000;
    ScriptedResponse response = ScriptedResponse::json(200, rowsBody(count));
    response.pieces = 2;
    response.pieceDelayMs = 4000;
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    const ApiClient client(server.baseUrl());
    QThread *callerThread = QThread::currentThread();
    // The counter is static and shared by all tests, so it is set back to zero before the request
    // starts.
    Row::reads = 0;
    auto future = client.get<QPair<QList<Row>, bool>>(
        QStringLiteral("/rows"),
        {},
        [callerThread](const json::Object &object) {
            return qMakePair(readRows(object), onDataWorker(callerThread));
        },
        &rowPlan(),
        ApiClient::kLargeAnswerLimit);
    // The first half has been read well before the second one is sent.
    QTRY_VERIFY_WITH_TIMEOUT(Row::reads >= count / 3, 3000);
    // A third of the rows has been read and the answer is still open, so the reading did not wait
    // for the end of the download.
    QVERIFY(!future.isFinished());
    QVERIFY(waitFor(future));
    QVERIFY(future.result().first == rowsList(count));
    QVERIFY(future.result().second);
    // Exactly one read per row: neither the reader nor the step from the first piece to the second
    // made any record again.
    QCOMPARE(Row::reads.load(), count);
}

void TestApiClient::interruptedMidBody_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<QString>("messageStart");

    // Twelve pieces at 150 ms take more than 1.6 s, so the limit of 1200 ms passes after several
    // pieces have been parsed and before the last one is sent.
    ScriptedResponse slow = ScriptedResponse::json(200, rowsBody(20000));
    slow.pieces = 12;
    slow.pieceDelayMs = 150;
    QTest::newRow("time limit passes mid-body") << slow << 1200 << "Tempo de resposta esgotado.";
    // The limit of 10 s is far beyond the whole transfer, so the only thing that can end this
    // request early is the dropped connection.
    ScriptedResponse dropped = slow;
    dropped.dropAtPiece = 6;
    QTest::newRow("connection dropped mid-body") << dropped << 10000 << "Falha de conexao: ";
    // Here no length was declared, and the break shows only by the missing last chunk. It must
    // still count as a connection failure and not as a short answer.
    ScriptedResponse droppedChunks = dropped;
    droppedChunks.chunked = true;
    QTest::newRow("connection dropped mid-body, chunked")
        << droppedChunks << 10000 << "Falha de conexao: ";
}

// An answer cut off while its pieces are parsed fails as it always did; what
// was parsed is dropped and never read.
void TestApiClient::interruptedMidBody()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(int, timeLimitMs);
    QFETCH(QString, messageStart);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    const ApiClient client(server.baseUrl(), {}, std::chrono::milliseconds(timeLimitMs));
    int reads = 0;
    auto future = client.get<QList<Row>>(
        QStringLiteral("/rows"),
        {},
        [&reads](const json::Object &object) {
            ++reads;
            return readRows(object);
        },
        &rowPlan(),
        ApiClient::kLargeAnswerLimit);
    // failureOf has seen the end of the request by the time it returns, so the count of reads
    // below is final.
    const auto failure = failureOf<ApiException>(future);
    QVERIFY(failure);
    QVERIFY2(failure->message().startsWith(messageStart), qPrintable(failure->message()));
    QCOMPARE(reads, 0);
}

// The client (and whoever made the request) may go while the answer is
// still arriving; the request goes on to its end.
void TestApiClient::clientMayGoWhileTheAnswerStreams()
{
    ScriptedResponse response = ScriptedResponse::json(200, rowsBody(20000));
    response.pieces = 8;
    response.pieceDelayMs = 50;
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    // Declared outside the block, so that it outlives the client whose request it follows.
    QFuture<QList<Row>> future;
    {
        const ApiClient client(server.baseUrl());
        // The reader is a plain function and the plan a static object, so the running request
        // refers to nothing that ends with this block.
        future = client.get<QList<Row>>(
            QStringLiteral("/rows"), {}, &readRows, &rowPlan(), ApiClient::kLargeAnswerLimit);
        QTRY_VERIFY(!server.requests().isEmpty()); // the answer is on its way
    }
    // The client is gone by now; the future must still finish, and with all the rows.
    QVERIFY(waitFor(future));
    QVERIFY(future.result() == rowsList(20000));
}

// The status code is added in brackets only when there is one; transport failures show their
// message alone.
void TestApiClient::exceptionTextForm()
{
    QCOMPARE(ApiException(QStringLiteral("A API recusou a requisicao."), 500).toString(),
             QStringLiteral("A API recusou a requisicao. (500)"));
    QCOMPARE(ApiException(QStringLiteral("Tempo de resposta esgotado.")).toString(),
             QStringLiteral("Tempo de resposta esgotado."));
}

// Starts a QCoreApplication, whose event loop the network classes need, without asking for a
// display.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
