#include "core/ui/fast_blur.h"

#include <QImage>
#include <QTest>

using namespace orvex;

namespace {

// A transparent square image with one opaque white pixel in its centre.
QImage singlePixel(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(side / 2, side / 2, qRgba(255, 255, 255, 255));
    return image;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace

class TestFastBlur : public QObject
{
    Q_OBJECT
private slots:
    void radiusZeroIsIdentity();
    void aPixelSpreadsSymmetricallyAndKeepsItsAlpha_data();
    void aPixelSpreadsSymmetricallyAndKeepsItsAlpha();
    void flatImageStaysFlat();
    void otherFormatsAreConverted();
    void alphaMaskBlursLikeTheAlphaOfColourPixels_data();
    void alphaMaskBlursLikeTheAlphaOfColourPixels();
    void radiusForSigma_data();
    void radiusForSigma();
};

void TestFastBlur::radiusZeroIsIdentity()
{
    QImage image = singlePixel(9);
    const QImage before = image;
    boxBlur(image, 0);
    QCOMPARE(image, before);
}

void TestFastBlur::aPixelSpreadsSymmetricallyAndKeepsItsAlpha_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("radius 1") << 1;
    QTest::newRow("radius 2") << 2;
    QTest::newRow("radius 4") << 4;
}

void TestFastBlur::aPixelSpreadsSymmetricallyAndKeepsItsAlpha()
{
    QFETCH(int, radius);
    // Wide enough that nothing reaches the edges (three passes spread 3 r).
    const int side = 6 * radius + 9;
    const int c = side / 2;
    QImage image = singlePixel(side);
    boxBlur(image, radius);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);

    int total = 0;
    int touched = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int a = alphaAt(image, x, y);
            total += a;
            touched += a > 0;
            // Mirror images left/right and up/down; across the diagonal up to
            // rounding (rows are blurred before columns).
            QCOMPARE(a, alphaAt(image, side - 1 - x, y));
            QCOMPARE(a, alphaAt(image, x, side - 1 - y));
            QVERIFY(std::abs(a - alphaAt(image, y, x)) <= 1);
            // Premultiplied white: colour equals alpha.
            QCOMPARE(qRed(image.pixel(x, y)), a);
        }
    }
    QVERIFY(touched > 1);
    QVERIFY2(std::abs(total - 255) <= touched,
             qPrintable(QStringLiteral("total alpha %1 over %2 pixels").arg(total).arg(touched)));
    // It falls off from the centre and never spreads past three radii.
    QVERIFY(alphaAt(image, c, c) > alphaAt(image, c + radius, c));
    QCOMPARE(alphaAt(image, c + 3 * radius + 1, c), 0);
}

void TestFastBlur::flatImageStaysFlat()
{
    // Edge pixels count as repeated: a flat colour keeps its value everywhere.
    QImage image(20, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(0, 60, 62, 120));
    const QImage before = image;
    boxBlur(image, 3);
    QCOMPARE(image, before);
}

void TestFastBlur::otherFormatsAreConverted()
{
    QImage image(15, 15, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(7, 7, qRgba(0, 0, 0, 255));
    boxBlur(image, 2);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(alphaAt(image, 7, 7) < 255);
    QVERIFY(alphaAt(image, 9, 7) > 0);
}

void TestFastBlur::alphaMaskBlursLikeTheAlphaOfColourPixels_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("1") << 1;
    QTest::newRow("4") << 4;
    QTest::newRow("wider than the image") << 40;
}

// A shadow's shape is blurred as a one-channel mask: it must come out as the
// alpha of the same shape blurred in colour pixels, to the value.
void TestFastBlur::alphaMaskBlursLikeTheAlphaOfColourPixels()
{
    QFETCH(int, radius);
    QImage colour(37, 23, QImage::Format_ARGB32_Premultiplied);
    QImage mask(colour.size(), QImage::Format_Alpha8);
    for (int y = 0; y < colour.height(); ++y) {
        for (int x = 0; x < colour.width(); ++x) {
            const int a = (x * 37 + y * 101 + x * y) % 256; // uneven, with edges
            colour.setPixel(x, y, qRgba(0, 0, 0, a));
            mask.scanLine(y)[x] = uchar(a);
        }
    }
    boxBlur(colour, radius);
    boxBlur(mask, radius);
    QCOMPARE(mask.format(), QImage::Format_Alpha8);
    for (int y = 0; y < colour.height(); ++y) {
        for (int x = 0; x < colour.width(); ++x)
            QCOMPARE(int(mask.constScanLine(y)[x]), qAlpha(colour.pixel(x, y)));
    }
}

void TestFastBlur::radiusForSigma_data()
{
    QTest::addColumn<qreal>("sigma");
    QTest::addColumn<int>("radius");
    QTest::newRow("tiny sigma still blurs") << 0.2 << 1;
    QTest::newRow("sigma 3") << 3.0 << 3;
    QTest::newRow("sigma 10") << 10.0 << 10;
}

void TestFastBlur::radiusForSigma()
{
    QFETCH(qreal, sigma);
    QFETCH(int, radius);
    QCOMPARE(boxRadiusForSigma(sigma), radius);
}

QTEST_MAIN(TestFastBlur)
#include "tst_fast_blur.moc"
