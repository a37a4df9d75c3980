#include "core/network/api_client.h"
#include "core/network/detail/answer_decoding.h"
#include "core/network/reply_body_reader.h"
#include "core/network/streaming_body_decoder.h"
#include "support/scripted_http_server.h"
#include "support/streamed_rows.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <optional>

using namespace orvex;
using namespace orvex::test;

using Outcome = ReplyBodyReader::Outcome;

Q_DECLARE_METATYPE(orvex::ReplyBodyReader::Outcome)

namespace {

constexpr qint64 kStreamFrom = 64 * 1024;

// What a decoder handed to a reader was given in the end.
struct Decoded
{
    std::atomic<int> runs{0};
    std::atomic<qsizetype> rows{-1};
};

std::shared_ptr<detail::StreamingBodyDecoder> decoderInto(const std::shared_ptr<Decoded> &decoded)
{
    return std::make_shared<detail::StreamingBodyDecoder>(
        &rowPlan(),
        detail::parseOptions(),
        [decoded](const json::Object *object, const std::exception_ptr &) {
            decoded->rows = object ? readRows(*object).size() : -1;
            ++decoded->runs;
        });
}

} // namespace

class TestReplyBodyReader : public QObject
{
    Q_OBJECT
private slots:
    void onlyLargeSuccessfulUtf8AnswersStream_data();
    void onlyLargeSuccessfulUtf8AnswersStream();
    void deletingTheReplyMidBodyAbandonsTheDecoder();
};

void TestReplyBodyReader::onlyLargeSuccessfulUtf8AnswersStream_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("rows");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("large UTF-8 answer")
        << 200 << QByteArray("application/json; charset=utf-8") << 5000 << Outcome::streamed;
    QTest::newRow("large JSON without a charset")
        << 200 << QByteArray("application/json") << 5000 << Outcome::streamed;
    QTest::newRow("small answer") << 200 << QByteArray("application/json") << 100
                                  << Outcome::complete;
    QTest::newRow("large answer in another charset")
        << 200 << QByteArray("application/json; charset=iso-8859-1") << 5000 << Outcome::complete;
    QTest::newRow("large plain text")
        << 200 << QByteArray("text/plain") << 5000 << Outcome::complete;
    QTest::newRow("large error answer")
        << 500 << QByteArray("application/json") << 5000 << Outcome::truncatedError;
}

// A streamed body is handed over as the outcome only; every other body whole
// (an error one cut), and its decoder is never run.
void TestReplyBodyReader::onlyLargeSuccessfulUtf8AnswersStream()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(int, rows);
    QFETCH(Outcome, outcome);

    const QByteArray body = rowsBody(rows);
    ScriptedResponse response = ScriptedResponse::json(status, body, contentType);
    response.pieces = 10;
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    QNetworkAccessManager http;
    QNetworkReply *reply = http.get(QNetworkRequest(QUrl(server.baseUrl() + "/rows")));
    auto decoded = std::make_shared<Decoded>();
    auto decoder = decoderInto(decoded);
    std::optional<std::pair<QByteArray, Outcome>> handedOver;
    new ReplyBodyReader(
        reply,
        ApiClient::kLargeAnswerLimit,
        [&](const QByteArray &received, Outcome result) { handedOver.emplace(received, result); },
        decoder,
        kStreamFrom);
    QTRY_VERIFY(handedOver);
    QCOMPARE(handedOver->second, outcome);
    if (outcome == Outcome::streamed) {
        QVERIFY(handedOver->first.isEmpty());
        decoder->end();
        QTRY_COMPARE(decoded->runs.load(), 1);
        QCOMPARE(decoded->rows.load(), qsizetype(rows));
        return;
    }
    const qsizetype kept =
        outcome == Outcome::truncatedError ? ReplyBodyReader::kErrorBodyLimit : body.size();
    QVERIFY(handedOver->first == body.left(kept));
    decoder->end();   // too late: the reader has let it go
    QTest::qWait(50); // no decoding starts later either
    QCOMPARE(decoded->runs.load(), 0);
    delete reply;
}

// The reply (with its reader) may be deleted while pieces are being parsed:
// the decoder stops, never reports, and is released.
void TestReplyBodyReader::deletingTheReplyMidBodyAbandonsTheDecoder()
{
    ScriptedResponse response = ScriptedResponse::json(200, rowsBody(20000));
    response.pieces = 20;
    response.pieceDelayMs = 100;
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(response);
    QNetworkAccessManager http;
    QNetworkReply *reply = http.get(QNetworkRequest(QUrl(server.baseUrl() + "/rows")));
    auto decoded = std::make_shared<Decoded>();
    auto decoder = decoderInto(decoded);
    const std::weak_ptr<detail::StreamingBodyDecoder> watched = decoder;
    bool handedOver = false;
    Row::reads = 0;
    new ReplyBodyReader(
        reply,
        ApiClient::kLargeAnswerLimit,
        [&](const QByteArray &, Outcome) { handedOver = true; },
        std::move(decoder),
        kStreamFrom);
    QTRY_VERIFY(Row::reads > 0);
    delete reply;
    QTRY_VERIFY(watched.expired());
    QTest::qWait(300); // pieces that were still coming
    QVERIFY(!handedOver);
    QCOMPARE(decoded->runs.load(), 0);
}

QTEST_GUILESS_MAIN(TestReplyBodyReader)
#include "tst_reply_body_reader.moc"
