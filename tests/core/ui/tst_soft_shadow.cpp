/*
 * Compares paintSoftShadow() with a slow but simple reference, pixel by pixel. Each row of the
 * table gives a card size, corner radius and blur; both versions are painted on equal transparent
 * canvases and the largest channel difference decides.
 */
#include "core/ui/fast_blur.h"
#include "core/ui/soft_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

using namespace orvex;

// A card's shadow must look the same whatever way it is drawn: compared here
// with the plain recipe (a rounded rectangle, blurred, tinted) at full size.
class TestSoftShadow : public QObject
{
    Q_OBJECT

private:
    // Room around the card for the whole shadow. The reference reaches 2 * blur beyond it plus the
    // offset: at the largest blur, 22, that is 44 + 6 = 50.
    static constexpr int kMargin = 60;

    static QImage canvas(QSize card)
    {
        QImage image(card + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before painting.
        image.fill(Qt::transparent);
        return image;
    }

    static QImage reference(QSize card, qreal radius, int blur, const QColor &color, qreal offsetY)
    {
        // Leaves 2 * blur free on each side, so the blur can spread without being cut at the image
        // edge.
        QImage shape(card + QSize(4 * blur, 4 * blur), QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter p(&shape);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(QRectF(QPointF(2 * blur, 2 * blur), card), radius, radius);
            p.fillPath(path, Qt::black);
        }
        // The box radius is a third of the blur, rounded down: 16 gives 5, 22 gives 7. It never
        // falls below 1.
        boxBlur(shape, qMax(1, blur / 3));
        QImage tinted(shape.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(color);
        {
            QPainter p(&tinted);
            // Keeps the flat colour but multiplies it by the blurred shape's alpha.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, shape);
        }
        QImage out = canvas(card);
        QPainter p(&out);
        // Undoes the free border: with blur 16 the image starts at 28, and the card inside it at
        // 28 + 32 = 60. Only y gets the offset.
        p.drawImage(QPointF(kMargin - 2 * blur, kMargin - 2 * blur + offsetY), tinted);
        return out;
    }

    // Both images must have the same size and a 32-bit format, since b is read with a's bounds.
    static int largestDifference(const QImage &a, const QImage &b)
    {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                largest = std::max({largest,
                                    std::abs(qAlpha(pa[x]) - qAlpha(pb[x])),
                                    std::abs(qRed(pa[x]) - qRed(pb[x])),
                                    std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            }
        }
        return largest;
    }

private slots:
    void matchesTheBlurredShape_data()
    {
        QTest::addColumn<QSize>("card");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<int>("blur");
        QTest::newRow("page-wide card") << QSize(900, 420) << qreal(16) << 16;
        QTest::newRow("tall narrow card") << QSize(130, 600) << qreal(22) << 12;
        QTest::newRow("small tile") << QSize(60, 48) << qreal(12) << 18;
        QTest::newRow("square corners") << QSize(300, 200) << qreal(0) << 9;
        QTest::newRow("short wide strip") << QSize(900, 60) << qreal(16) << 16;
        QTest::newRow("tall thin bar") << QSize(40, 500) << qreal(8) << 10;
        // A radius of 127 is half of 254, so the corners meet and no straight edge is left.
        QTest::newRow("wide blur of a disc") << QSize(254, 254) << qreal(127) << 22;
    }

    void matchesTheBlurredShape()
    {
        QFETCH(QSize, card);
        QFETCH(qreal, radius);
        QFETCH(int, blur);
        const QColor color(15, 23, 42, 40);
        QImage drawn = canvas(card);
        {
            QPainter p(&drawn);
            paintSoftShadow(p, QRectF(QPointF(kMargin, kMargin), card), radius, blur, color, 6);
        }
        // Three levels of 255 are allowed for rounding; the colour's alpha of 40 caps how strong
        // the shadow can get.
        QVERIFY2(largestDifference(drawn, reference(card, radius, blur, color, 6)) <= 3,
                 "the shadow differs from the blurred shape");
    }
};

QTEST_MAIN(TestSoftShadow)
#include "tst_soft_shadow.moc"
