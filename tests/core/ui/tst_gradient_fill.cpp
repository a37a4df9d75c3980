/*
 * Compares fillLinearGradient() with QPainter's own gradient fill, and checks that it turns down
 * input it does not handle. For the comparison, painted() fills a part of a full-size canvas and
 * cuts it out, while the function under test gets an image only as large as that part, plus its
 * offset in the canvas. Both must agree to within one step of a channel. For refused input the
 * function must return false and leave the pixels as they were.
 */
#include "core/ui/gradient_fill.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

using namespace orvex;

namespace {

// Stops are (position from 0 to 1, 0xAARRGGBB) pairs. QColor::fromRgba() keeps the alpha byte,
// which the translucent row depends on; constructing a QColor straight from a QRgb would make it
// opaque.
QLinearGradient gradient(QPointF start, QPointF end, const QList<QPair<qreal, QRgb>> &stops)
{
    QLinearGradient g(start, end);
    for (const auto &[position, colour] : stops)
        g.setColorAt(position, QColor::fromRgba(colour));
    return g;
}

// What the painter gives for the same fill of `part` (device pixels) of a
// canvas of `pixels`.
QImage
painted(QSize pixels, qreal ratio, QImage::Format format, const QLinearGradient &g, QRect part)
{
    QImage canvas(pixels, format);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // The painter works in logical units, so the device pixels of `part` are divided by the ratio.
    // At ratio 2 a part of 800 x 600 becomes a rectangle of 400 x 300, in the same units as the
    // gradient's points.
    painter.fillRect(QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio), g);
    painter.end();
    QImage expected = canvas.copy(part);
    expected.setDevicePixelRatio(ratio);
    return expected;
}

// The most any channel of any pixel differs by.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Rows are read as 32-bit pixels, so both images need a 32-bit format and the same size. A
        // new row in matchesThePainter_data() must keep to such formats.
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max({largest,
                                std::abs(qRed(p[x]) - qRed(q[x])),
                                std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x])),
                                std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
    }
    return largest;
}

} // namespace

class TestGradientFill : public QObject
{
    Q_OBJECT
private slots:
    void matchesThePainter_data();
    void matchesThePainter();
    void leavesWhatItCannotFill_data();
    void leavesWhatItCannotFill();
};

void TestGradientFill::matchesThePainter_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("format");
    QTest::addColumn<QLinearGradient>("fill");
    QTest::addColumn<QRect>("part");

    // The pale stops are close together: red falls only from 255 to 242, 13 steps over half the
    // length, which makes broad bands of equal colour. The strong ones change quickly and have
    // their middle stop off centre, at 0.3.
    const QList<QPair<qreal, QRgb>> pale = {{0, 0xFFFFFFFF}, {0.5, 0xFFF2F8F9}, {1, 0xFFFFFFFF}};
    const QList<QPair<qreal, QRgb>> strong = {{0, 0xFF004A52}, {0.3, 0xFFF59E0B}, {1, 0xFF0F172A}};
    // An empty QRect() in the last column stands for the whole image; matchesThePainter() replaces
    // it with the full size.
    QTest::newRow("pale diagonal, window") << QSize(1280, 720) << 1.0 << int(QImage::Format_RGB32)
                                           << gradient({0, 0}, {1280, 720}, pale) << QRect();
    QTest::newRow("pale diagonal, narrow and tall")
        << QSize(479, 900) << 1.0 << int(QImage::Format_ARGB32_Premultiplied)
        << gradient({0, 0}, {479, 900}, pale) << QRect();
    QTest::newRow("strong diagonal, bottom right to top left")
        << QSize(640, 480) << 1.0 << int(QImage::Format_RGB32)
        << gradient({640, 480}, {0, 0}, strong) << QRect();
    // The gradient covers only x from 100 to 300 of 700, so the pixels on either side must take
    // the colours of the end stops.
    QTest::newRow("horizontal, shorter than the image")
        << QSize(700, 40) << 1.0 << int(QImage::Format_RGB32)
        << gradient({100, 0}, {300, 0}, strong) << QRect();
    QTest::newRow("vertical: one colour a row")
        << QSize(300, 500) << 1.0 << int(QImage::Format_RGB32) << gradient({0, 0}, {0, 500}, strong)
        << QRect();
    // The first pixel is already about 0.2 of the way along: from (-200, -50) to the origin,
    // measured along the direction (550, 650), is 142500 / 725000.
    QTest::newRow("starting outside the image")
        << QSize(400, 300) << 1.0 << int(QImage::Format_RGB32)
        << gradient({-200, -50}, {350, 600}, pale) << QRect();
    // The gradient ends at (400, 300) in logical units, which is the far corner of 800 x 600
    // device pixels at ratio 2.
    QTest::newRow("twice the pixels") << QSize(800, 600) << 2.0 << int(QImage::Format_RGB32)
                                      << gradient({0, 0}, {400, 300}, strong) << QRect();
    QTest::newRow("a band in the middle of a window")
        << QSize(1280, 720) << 1.0 << int(QImage::Format_RGB32)
        << gradient({0, 0}, {1280, 720}, pale) << QRect(0, 320, 1280, 16);
    QTest::newRow("a piece away from the edges")
        << QSize(1280, 720) << 1.0 << int(QImage::Format_RGB32)
        << gradient({0, 0}, {1280, 720}, strong) << QRect(417, 93, 300, 40);
    QTest::newRow("a piece of a vertical one")
        << QSize(300, 500) << 1.0 << int(QImage::Format_RGB32) << gradient({0, 0}, {0, 500}, strong)
        << QRect(10, 200, 100, 50);
}

void TestGradientFill::matchesThePainter()
{
    QFETCH(QSize, pixels);
    QFETCH(qreal, ratio);
    QFETCH(int, format);
    QFETCH(QLinearGradient, fill);
    QFETCH(QRect, part);
    if (part.isNull())
        part = QRect(QPoint(0, 0), pixels);

    const QImage expected = painted(pixels, ratio, QImage::Format(format), fill, part);
    QImage image(part.size(), QImage::Format(format));
    image.setDevicePixelRatio(ratio);
    // Black is also what painted() starts from, and it is far from the gradients' colours, so a
    // pixel left unfilled shows up as a large difference.
    image.fill(Qt::black);
    // The offset is in device pixels and says where the image's corner lies in the canvas: for the
    // piece at (417, 93), pixel (0, 0) takes the colour of canvas pixel (417, 93).
    QVERIFY(fillLinearGradient(image, fill, part.topLeft()));
    // The painter's table and positions: the same pixels, give or take one
    // step of a channel where a position falls on a table entry's edge.
    QCOMPARE_LE(largestDifference(image, expected), 1);
}

void TestGradientFill::leavesWhatItCannotFill_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QLinearGradient>("fill");

    const QList<QPair<qreal, QRgb>> opaque = {{0, 0xFF004A52}, {1, 0xFFF59E0B}};
    QLinearGradient reflected = gradient({0, 0}, {50, 50}, opaque);
    reflected.setSpread(QGradient::ReflectSpread);
    QTest::newRow("reflected") << int(QImage::Format_RGB32) << reflected;
    QTest::newRow("translucent stop")
        << int(QImage::Format_RGB32)
        << gradient({0, 0}, {50, 50}, {{0, 0x80004A52}, {1, 0xFFF59E0B}});
    // Start and end are the same point, so there is no direction to measure a position along.
    QTest::newRow("no length") << int(QImage::Format_RGB32) << gradient({7, 7}, {7, 7}, opaque);
    QTest::newRow("other pixel format")
        << int(QImage::Format_RGB888) << gradient({0, 0}, {50, 50}, opaque);
}

void TestGradientFill::leavesWhatItCannotFill()
{
    QFETCH(int, format);
    QFETCH(QLinearGradient, fill);

    QImage image(64, 48, QImage::Format(format));
    image.fill(Qt::red);
    // The copy shares its pixels with `image` until one of them is written to; a write through
    // `image` detaches it, and this one stays red for the comparison.
    const QImage before = image;
    QVERIFY(!fillLinearGradient(image, fill));
    QCOMPARE(image, before);
}

QTEST_MAIN(TestGradientFill)
#include "tst_gradient_fill.moc"
