#include "features/dashboard/presentation/dashboard_backdrop.h"
#include "features/dashboard/presentation/dashboard_info_button.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace orvex;

class TestDashboardBackdrop : public QObject
{
    Q_OBJECT
private slots:
    void amberStrokeWidthByCanvas_data();
    void amberStrokeWidthByCanvas();
    void backdropShapes();
    void waveSamples_data();
    void waveSamples();
    void waveGradientFollowsTheme();
    void waveRepaintsOnlyOnChange();
};

void TestDashboardBackdrop::amberStrokeWidthByCanvas_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("strokeWidth");
    QTest::newRow("519 wide") << 519.0 << 7.0;
    QTest::newRow("520 wide") << 520.0 << 11.0;
    QTest::newRow("1280 wide") << 1280.0 << 11.0;
}

void TestDashboardBackdrop::amberStrokeWidthByCanvas()
{
    QFETCH(qreal, width);
    QFETCH(qreal, strokeWidth);
    QCOMPARE(backdropGeometry(QSizeF(width, 700)).amberStrokeWidth, strokeWidth);
}

void TestDashboardBackdrop::backdropShapes()
{
    const BackdropGeometry g = backdropGeometry(QSizeF(1000, 500));
    // Upper-left patch: (0,0) -> (480,0) -> curve to (0,100), closed.
    QVERIFY(g.upperLeftPatch.elementAt(0).isMoveTo());
    QCOMPARE(QPointF(g.upperLeftPatch.elementAt(0)), QPointF(0, 0));
    QCOMPARE(QPointF(g.upperLeftPatch.elementAt(1)), QPointF(480, 0));
    QCOMPARE(QPointF(g.upperLeftPatch.elementAt(2)), QPointF(340, 50));
    QCOMPARE(QPointF(g.upperLeftPatch.elementAt(3)), QPointF(140, 40));
    QCOMPARE(QPointF(g.upperLeftPatch.elementAt(4)), QPointF(0, 100));
    // The amber stroke starts and ends outside the canvas.
    QCOMPARE(QPointF(g.amberStroke.elementAt(0)), QPointF(-24, 90));
    QCOMPARE(QPointF(g.amberStroke.elementAt(3)), QPointF(580, -10));
    // Lower-right patch: (w,h) -> (580,h) -> curve to (w, 0.82h).
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(0)), QPointF(1000, 500));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(1)), QPointF(580, 500));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(2)), QPointF(700, 460));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(3)), QPointF(900, 470));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(4)), QPointF(1000, 410));
}

void TestDashboardBackdrop::waveSamples_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("points");
    QTest::addColumn<qreal>("lastX");
    QTest::newRow("multiple of 18 reaches the edge") << 360.0 << 21 << 360.0;
    QTest::newRow("other width stops before the edge") << 370.0 << 21 << 360.0;
    QTest::newRow("narrow") << 17.0 << 1 << 0.0;
}

void TestDashboardBackdrop::waveSamples()
{
    QFETCH(qreal, width);
    QFETCH(int, points);
    QFETCH(qreal, lastX);
    const qreal phase = 0.7;
    const LiquidWaveGeometry g = liquidWaveGeometry(QSizeF(width, 100), phase, false);
    QCOMPARE(int(g.points.size()), points);
    QCOMPARE(g.points.back().x(), lastX);
    for (const QPointF &p : g.points)
        QCOMPARE(p.y(), 24 + 8 * std::sin(p.x() / width * 2 * std::numbers::pi + phase));
    // After the samples the path goes straight up to (w, 0), then to (0, 0).
    const int n = g.path.elementCount();
    QCOMPARE(QPointF(g.path.elementAt(n - 3)), QPointF(width, 0));
    QCOMPARE(QPointF(g.path.elementAt(n - 2)), QPointF(0, 0));
}

void TestDashboardBackdrop::waveGradientFollowsTheme()
{
    const auto light = liquidWaveGeometry(QSizeF(400, 100), 0, false);
    const auto dark = liquidWaveGeometry(QSizeF(400, 100), 0, true);
    QCOMPARE(light.gradientStart.rgb(), QColor(0x00, 0x7D, 0x83).rgb());
    QVERIFY(qAbs(light.gradientStart.alphaF() - 0.08) < 0.001);
    QVERIFY(qAbs(light.gradientEnd.alphaF() - 0.08) < 0.001);
    QVERIFY(qAbs(dark.gradientStart.alphaF() - 0.10) < 0.001);
    QVERIFY(qAbs(dark.gradientEnd.alphaF() - 0.06) < 0.001);
    QCOMPARE(dark.gradientEnd.rgb(), QColor(0x10, 0xB9, 0x81).rgb());
}

void TestDashboardBackdrop::waveRepaintsOnlyOnChange()
{
    detail::LiquidBackground wave;
    wave.resize(400, 120);
    wave.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wave));
    wave.setPhase(1.0);
    wave.setDark(true);
    QCOMPARE(wave.phase(), 1.0);
    QVERIFY(wave.isDark());
    // A theme switch alone changes the painted gradient.
    const QImage darkImage = wave.grab().toImage();
    wave.setDark(false);
    QVERIFY(wave.grab().toImage() != darkImage);
}

QTEST_MAIN(TestDashboardBackdrop)
#include "tst_dashboard_backdrop.moc"
