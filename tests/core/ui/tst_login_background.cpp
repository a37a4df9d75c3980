#include "core/ui/login_background.h"

#include <QTest>

using namespace orvex;

class TestLoginBackground : public QObject
{
    Q_OBJECT
private slots:
    void accentStrokeWidth_data();
    void accentStrokeWidth();
    void shelfGlowHasSevenLinePairs();
    void ribbonsFollowTheCanvas();
    void repaintsForItsNewSize();
    void aRepaintOfPartsMatchesTheWhole();
};

void TestLoginBackground::accentStrokeWidth_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("stroke");
    QTest::newRow("479 wide") << 479.0 << 9.0;
    QTest::newRow("480 wide") << 480.0 << 14.0;
    QTest::newRow("1280 wide") << 1280.0 << 14.0;
}

void TestLoginBackground::accentStrokeWidth()
{
    QFETCH(qreal, width);
    QFETCH(qreal, stroke);
    const LoginBackgroundGeometry g = loginBackgroundGeometry(QSizeF(width, 720));
    QCOMPARE(g.topRibbons.size(), 3);
    QCOMPARE(g.bottomRibbons.size(), 3);
    for (const auto &ribbons : {g.topRibbons, g.bottomRibbons}) {
        const LoginBackgroundShape &accent = ribbons.last();
        QCOMPARE(accent.strokeWidth, stroke);
        QVERIFY(accent.roundCap);
        QCOMPARE(accent.color, QColor::fromRgba(0xFFF59E0B));
    }
}

void TestLoginBackground::shelfGlowHasSevenLinePairs()
{
    const qreal W = 1000, H = 800;
    const LoginBackgroundGeometry g = loginBackgroundGeometry(QSizeF(W, H));
    QCOMPARE(g.shelfGlow.size(), 2 + 7 * 2);
    const LoginBackgroundShape &lastLeft = g.shelfGlow.at(g.shelfGlow.size() - 2);
    const LoginBackgroundShape &lastRight = g.shelfGlow.last();
    QCOMPARE(lastLeft.path.elementAt(0).y, 0.47 * H);
    QCOMPARE(lastLeft.path.elementAt(0).x, 0.0);
    QCOMPARE(lastLeft.path.elementAt(1).x, 0.34 * W);
    QCOMPARE(lastLeft.path.elementAt(1).y, 0.55 * H);
    QCOMPARE(lastRight.path.elementAt(0).x, W);
    QCOMPARE(lastRight.path.elementAt(1).x, 0.68 * W);
    for (qsizetype i = 2; i < g.shelfGlow.size(); ++i)
        QCOMPARE(g.shelfGlow.at(i).strokeWidth, 2.0);
    QVERIFY(qAbs(g.shelfGlow.first().color.alphaF() - 0.30f) < 0.005f);
}

void TestLoginBackground::ribbonsFollowTheCanvas()
{
    const LoginBackgroundGeometry g = loginBackgroundGeometry(QSizeF(1280, 720));
    // The dark top ribbon starts at the corner and ends at 0.16 H on the left edge.
    const QPainterPath &dark = g.topRibbons.first().path;
    QCOMPARE(dark.elementAt(0).x, 0.0);
    QCOMPARE(dark.elementAt(1).x, 0.28 * 1280);
    QCOMPARE(g.topRibbons.first().color, QColor::fromRgba(0xFF004A52));
    QVERIFY(qAbs(g.topRibbons.at(1).color.alphaF() - 0.92f) < 0.01f);
    // The bottom amber stroke runs from below the bottom edge past the right edge.
    const QPainterPath &accent = g.bottomRibbons.last().path;
    QCOMPARE(accent.elementAt(0).y, 728.0);
    QCOMPARE(accent.currentPosition(), QPointF(1290, 0.82 * 720));
}

void TestLoginBackground::repaintsForItsNewSize()
{
    LoginBackground resized;
    resized.resize(1280, 720);
    const QImage wide = resized.grab().toImage();
    resized.resize(480, 800);
    const QImage narrow = resized.grab().toImage();

    LoginBackground fresh;
    fresh.resize(480, 800);
    QCOMPARE(narrow, fresh.grab().toImage());
    QCOMPARE(narrow.size(), QSize(480, 800));
    // The base runs white to pale teal along the diagonal: the middle is tinted.
    QCOMPARE(wide.pixel(640, 360), 0xFFF2F8F9u);
}

// A button's hover repaints only what lies under it: the pieces must match
// the background painted whole.
void TestLoginBackground::aRepaintOfPartsMatchesTheWhole()
{
    LoginBackground background;
    background.resize(1280, 720);
    const QImage whole = background.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage parts(whole.size(), QImage::Format_RGB32);
    parts.fill(Qt::black);
    const QRegion pieces =
        QRegion(417, 93, 300, 40) + QRegion(900, 500, 120, 200) + QRegion(0, 700, 1280, 20);
    // The region's corner lands on the offset given: each piece stays in place.
    background.render(&parts, pieces.boundingRect().topLeft(), pieces);
    for (const QRect &piece : pieces) {
        int largest = 0;
        for (int y = piece.top(); y <= piece.bottom(); ++y) {
            for (int x = piece.left(); x <= piece.right(); ++x) {
                const QRgb a = parts.pixel(x, y);
                const QRgb b = whole.pixel(x, y);
                largest = std::max({largest,
                                    std::abs(qRed(a) - qRed(b)),
                                    std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // The painter starts its positions along the gradient afresh at the
        // left of what it paints: a piece may differ by one step of a channel.
        QVERIFY2(largest <= 1, qPrintable(QStringLiteral("%1 off").arg(largest)));
    }
}

QTEST_MAIN(TestLoginBackground)
#include "tst_login_background.moc"
