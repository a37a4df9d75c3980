/*
 * Checks a horizontal bar at three levels. barFraction() turns a value and a maximum into a share
 * from 0 to 1, horizontalBarGeometry() turns a share into track and fill rectangles, and
 * HorizontalBar paints them. The first two are run from tables that hold the odd inputs; the
 * widget is shown and read back at two pixels.
 */
#include "core/theme/app_theme.h"
#include "core/ui/horizontal_bar.h"

#include <QApplication>
#include <QTest>

#include <limits>

using namespace orvex;

// QtTest runs initTestCase() first. A slot ending in _data fills a table, and the slot of the same
// name without that ending then runs once per row.
class TestHorizontalBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fractionOfAValue_data();
    void fractionOfAValue();
    void geometry_data();
    void geometry();
    void paintsFillOverTrack();
};

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

void TestHorizontalBar::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestHorizontalBar::fractionOfAValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("fraction");
    QTest::newRow("a quarter") << 25.0 << 100.0 << 0.25;
    QTest::newRow("the maximum itself") << 80.0 << 80.0 << 1.0;
    QTest::newRow("above the maximum clamps") << 150.0 << 100.0 << 1.0;
    QTest::newRow("negative value clamps") << -10.0 << 100.0 << 0.0;
    QTest::newRow("maximum 0") << 10.0 << 0.0 << 0.0;
    QTest::newRow("negative maximum") << 10.0 << -5.0 << 0.0;
    // Comparisons such as < and > are false for a NaN, so a plain clamp could let it through; both
    // NaN rows must still give 0.
    QTest::newRow("value not a number") << kNaN << 100.0 << 0.0;
    QTest::newRow("maximum not a number") << 10.0 << kNaN << 0.0;
    QTest::newRow("infinite value") << kInf << 100.0 << 1.0;
}

void TestHorizontalBar::fractionOfAValue()
{
    QFETCH(double, value);
    QFETCH(double, maximum);
    QFETCH(double, fraction);
    QCOMPARE(barFraction(value, maximum), fraction);
}

void TestHorizontalBar::geometry_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qreal>("stub");
    QTest::addColumn<qreal>("fillWidth");
    // The radius is half the fill's smaller side: a fill 100 by 8 gives 4, one only 2 wide gives
    // 1.
    QTest::addColumn<qreal>("fillRadius");
    // A 200-wide bar of thickness 8.
    QTest::newRow("half") << 0.5 << 0.0 << 100.0 << 4.0;
    QTest::newRow("full") << 1.0 << 0.0 << 200.0 << 4.0;
    QTest::newRow("above one clamps") << 3.0 << 0.0 << 200.0 << 4.0;
    QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative is nothing") << -0.4 << 0.0 << 0.0 << 0.0;
    QTest::newRow("not a number is nothing") << kNaN << 6.0 << 0.0 << 0.0;
    QTest::newRow("tiny share without stub") << 0.01 << 0.0 << 2.0 << 1.0;
    QTest::newRow("tiny share shows the stub") << 0.01 << 6.0 << 6.0 << 3.0;
    QTest::newRow("stub does not shorten a longer fill") << 0.5 << 6.0 << 100.0 << 4.0;
    QTest::newRow("nothing stays nothing with a stub") << 0.0 << 6.0 << 0.0 << 0.0;
    // The stub is a minimum width, itself limited by the bar: 0.01 of 200 is 2, the stub asks for
    // 500, and the fill ends at 200.
    QTest::newRow("stub wider than the bar") << 0.01 << 500.0 << 200.0 << 4.0;
}

void TestHorizontalBar::geometry()
{
    QFETCH(double, fraction);
    QFETCH(qreal, stub);
    QFETCH(qreal, fillWidth);
    QFETCH(qreal, fillRadius);
    const HorizontalBarGeometry g = horizontalBarGeometry(200, 8, fraction, stub);
    QCOMPARE(g.track, QRectF(0, 0, 200, 8));
    QCOMPARE(g.trackRadius, 4.0);
    QCOMPARE(g.fill.width(), fillWidth);
    QCOMPARE(g.fill.isEmpty(), fillWidth == 0);
    if (fillWidth > 0)
        QCOMPARE(g.fill, QRectF(0, 0, fillWidth, 8));
    QCOMPARE(g.fillRadius, fillRadius);
}

void TestHorizontalBar::paintsFillOverTrack()
{
    HorizontalBar bar(QColor::fromRgba(brand::green), 10);
    bar.setValue(30, 40);
    bar.resize(200, 10);
    bar.setAttribute(Qt::WA_TranslucentBackground);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // 30 of 40 fills a 200-wide bar up to x = 150, so x = 100 lies in the fill and x = 180 on the
    // bare track. The image is in device pixels, hence the factor dpr.
    QCOMPARE(bar.fraction(), 0.75);
    const QImage image = bar.grab().toImage();
    const qreal dpr = bar.devicePixelRatioF();
    QCOMPARE(image.pixelColor(QPoint(100, 5) * dpr).rgb(), QColor::fromRgba(brand::green).rgb());
    const QColor track = image.pixelColor(QPoint(180, 5) * dpr);
    QVERIFY(track.rgb() != QColor::fromRgba(brand::green).rgb());
    QCOMPARE(bar.trackColor(), tinted(brand::green, 0.12));

    bar.setTrackColor(Qt::transparent); // laid over another bar
    QCOMPARE(bar.trackColor().alpha(), 0);
}

QTEST_MAIN(TestHorizontalBar)
#include "tst_horizontal_bar.moc"
