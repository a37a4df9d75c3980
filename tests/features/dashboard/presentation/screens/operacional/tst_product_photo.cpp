/*
 * Checks how the text of a product photo is sorted into a remote address, inline bytes or nothing,
 * how those bytes become a bounded image, and how the loader fetches and keeps remote photos. Test
 * images are made in memory, and the loader talks to a scripted local server, so no outside
 * network is used. The size limits come from the photo constants, so most limit cases move along
 * with them.
 */
#include "features/dashboard/presentation/screens/operacional/product_photo.h"

#include "support/scripted_http_server.h"

#include <QBuffer>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// Encodes a real PNG into a byte array through a buffer, which must be open for writing before
// save. The fill matters because a new QImage holds uninitialized pixels.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestProductPhoto : public QObject
{
    Q_OBJECT
private slots:
    void sources_data();
    void sources();
    void decoding_data();
    void decoding();
    void remotePhotosLoadOnceWithoutToken();
    void failuresGiveThePlaceholder_data();
    void failuresGiveThePlaceholder();
};

void TestProductPhoto::sources_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("decodes");
    const QString png = QString::fromLatin1(pngBytes(4, 4).toBase64());
    const int none = int(PhotoSource::Kind::None);
    const int inlined = int(PhotoSource::Kind::Inline);
    const int remote = int(PhotoSource::Kind::Remote);
    // Remote sources expect no decoding because sorting the text fetches nothing, so their bytes
    // stay empty.
    QTest::newRow("http address") << "http://cdn.example/p/1.png" << remote << false;
    QTest::newRow("https address, blanks around")
        << "  https://cdn.example/p/1.png " << remote << false;
    QTest::newRow("data URI") << "data:image/png;base64," + png << inlined << true;
    QTest::newRow("bare Base64") << png << inlined << true;
    // This form writes - and _ in place of + and / and drops the trailing =, so a strict standard
    // decoder would not accept all such texts.
    QTest::newRow("URL-safe Base64 without padding")
        << "data:image/png;base64," +
               QString::fromLatin1(pngBytes(4, 4).toBase64(QByteArray::Base64UrlEncoding |
                                                           QByteArray::OmitTrailingEquals))
        << inlined << true;
    QTest::newRow("bad Base64 in a data URI")
        << "data:image/png;base64,@@not base64@@" << none << false;
    QTest::newRow("a file name") << "foto.jpg" << none << false;
    QTest::newRow("empty") << "   " << none << false;
    // Well-formed Base64, but 16 bytes over the limit once decoded, so the size alone turns it
    // into no source.
    QTest::newRow("oversized data URI")
        << "data:image/png;base64," +
               QString::fromLatin1(QByteArray(photo::kMaxBytes + 16, 'x').toBase64())
        << none << false;
    // The kind is settled by the Base64 alone. Whether the bytes are an image shows only in
    // decodePhoto, hence inline but not decodable.
    QTest::newRow("Base64 that is not an image")
        << "data:image/png;base64," + QString::fromLatin1(QByteArray("hello, world").toBase64())
        << inlined << false;
}

void TestProductPhoto::sources()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, decodes);
    const PhotoSource source = photoSource(text);
    QCOMPARE(int(source.kind), kind);
    if (source.kind == PhotoSource::Kind::Remote)
        QCOMPARE(source.url.toString(), text.trimmed());
    QCOMPARE(decodePhoto(source.bytes).has_value(), decodes);
}

void TestProductPhoto::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("small image kept as is") << pngBytes(40, 20) << true << QSize(40, 20);
    QTest::newRow("large image scaled down") << pngBytes(1024, 512) << true << QSize(128, 64);
    // A width of 1024 is accepted above, so the limit is at least that, and shrinking to 128 takes
    // a height of 1 to an eighth or less. The expected height of 1 shows that it must not round
    // down to an empty image.
    QTest::newRow("at the side limit") << pngBytes(photo::kMaxSide, 1) << true << QSize(128, 1);
    QTest::newRow("wider than the limit") << pngBytes(photo::kMaxSide + 1, 1) << false << QSize();
    // The zeros follow a complete 8 by 8 PNG, so its sides are within bounds and only the byte
    // count can cause the rejection.
    QByteArray tooLarge = pngBytes(8, 8);
    tooLarge.append(QByteArray(photo::kMaxBytes, '\0'));
    QTest::newRow("more bytes than the limit") << tooLarge << false << QSize();
    QTest::newRow("not an image") << QByteArray("<html>404</html>") << false << QSize();
    QTest::newRow("nothing") << QByteArray() << false << QSize();
}

void TestProductPhoto::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decodes);
    QFETCH(QSize, stored);
    const std::optional<QImage> image = decodePhoto(bytes);
    QCOMPARE(image.has_value(), decodes);
    // Rows that must fail carry an invalid QSize, which is never compared.
    if (image)
        QCOMPARE(image->size(), stored);
}

void TestProductPhoto::remotePhotosLoadOnceWithoutToken()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.route("GET",
                 QStringLiteral("/media/1.png"),
                 {200, {{"Content-Type", "image/png"}}, pngBytes(64, 64)});
    ProductPhotoLoader loader;
    const QString url = server.baseUrl() + QStringLiteral("/media/1.png");
    QObject context;
    QImage received;
    int calls = 0;
    loader.load(url, &context, [&](const QImage &image) {
        received = image;
        ++calls;
    });
    // The reply arrives through the event loop, so this macro keeps processing events until the
    // callback has run or the wait times out.
    QTRY_COMPARE(calls, 1);
    QCOMPARE(received.size(), QSize(64, 64));
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(!server.requests().first().hasHeader("Authorization"));

    // A page built again gets the kept photo at once, without another request.
    loader.load(url, &context, [&](const QImage &image) {
        received = image;
        ++calls;
    });
    // A plain comparison, with no event processing in between: the kept photo must be handed over
    // inside load itself.
    QCOMPARE(calls, 2);
    QCOMPARE(server.requests().size(), 1);
}

void TestProductPhoto::failuresGiveThePlaceholder_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("404") << 404 << QByteArray("missing");
    // Status and content type both claim an image, so only decoding the body can reveal the
    // failure.
    QTest::newRow("not an image") << 200 << QByteArray("<html>hello</html>");
    QByteArray huge = pngBytes(8, 8);
    huge.append(QByteArray(photo::kMaxBytes, '\0'));
    QTest::newRow("more than the limit") << 200 << huge;
}

void TestProductPhoto::failuresGiveThePlaceholder()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", QStringLiteral("/p.png"), {status, {{"Content-Type", "image/png"}}, body});
    ProductPhotoLoader loader;
    QObject context;
    // The optional tells "callback not run yet" from "called with a null image", which is what a
    // failed load must deliver.
    std::optional<QImage> received;
    loader.load(server.baseUrl() + QStringLiteral("/p.png"), &context, [&](const QImage &image) {
        received = image;
    });
    QTRY_VERIFY(received.has_value());
    QVERIFY(received->isNull());
}

// Creates the application object that the server and loader need for their events.
QTEST_MAIN(TestProductPhoto)
#include "tst_product_photo.moc"
