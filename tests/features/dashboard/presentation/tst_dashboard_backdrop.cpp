/*
 * Checks the decorative backdrop and the animated wave on two levels: the functions that compute
 * their shapes, and the widgets that paint them. For the painting, a reference image is drawn
 * straight from the computed shapes and compared with the widget pixel by pixel. Further tests
 * make sure that a phase change repaints just the strip that differs, and that this strip misses
 * no changed pixel. The time between frames is derived from how fast the edge moves.
 */
#include "features/dashboard/presentation/dashboard_backdrop.h"
#include "features/dashboard/presentation/dashboard_info_button.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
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
    void backdropDrawnFromItsAreas_data();
    void backdropDrawnFromItsAreas();
    void waveSamples_data();
    void waveSamples();
    void waveGradientFollowsTheme();
    void waveRepaintsOnlyOnChange();
    void waveChangeHoldsEveryChangedPixel_data();
    void waveChangeHoldsEveryChangedPixel();
    void newPhaseRepaintsOnlyWhatChanged();
    void waveLooksLikeItsPathFilled_data();
    void waveLooksLikeItsPathFilled();
    void waveFrameInterval_data();
    void waveFrameInterval();
};

void TestDashboardBackdrop::amberStrokeWidthByCanvas_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("strokeWidth");
    QTest::newRow("519 wide") << 519.0 << 7.0;
    // The switch lies exactly at 520: that width already gets the thick stroke, while 519 still
    // has the thin one.
    QTest::newRow("520 wide") << 520.0 << 11.0;
    QTest::newRow("1280 wide") << 1280.0 << 11.0;
}

void TestDashboardBackdrop::amberStrokeWidthByCanvas()
{
    QFETCH(qreal, width);
    QFETCH(qreal, strokeWidth);
    QCOMPARE(backdropGeometry(QSizeF(width, 700)).amberStrokeWidth, strokeWidth);
}

// The canvas of 1000 x 500 makes the proportions easy to read: 480 is 0.48 of the width and 100 is
// 0.2 of the height. A cubic curve takes three path elements, so in the patches 2 and 3 are
// control points and 4 is the end.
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
    // The stroke has no straight line before its curve, so the end point is already element 3.
    QCOMPARE(QPointF(g.amberStroke.elementAt(3)), QPointF(580, -10));
    // Lower-right patch: (w,h) -> (580,h) -> curve to (w, 0.82h).
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(0)), QPointF(1000, 500));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(1)), QPointF(580, 500));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(2)), QPointF(700, 460));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(3)), QPointF(900, 470));
    QCOMPARE(QPointF(g.lowerRightPatch.elementAt(4)), QPointF(1000, 410));
}

void TestDashboardBackdrop::backdropDrawnFromItsAreas_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("areas");
    QTest::newRow("window") << QSize(1280, 720) << 2;
    QTest::newRow("narrow, thin stroke") << QSize(519, 400) << 2;
    QTest::newRow("short") << QSize(400, 40) << 2;
    // At a height of 8 the upper and the lower shapes are so close that a single rectangle is
    // expected instead of two.
    QTest::newRow("very short: the two meet") << QSize(400, 8) << 1;
}

// The widget draws from pixmaps of backdropAreas(): it must look exactly like
// the shapes drawn straight onto the canvas, and nothing may fall outside them.
void TestDashboardBackdrop::backdropDrawnFromItsAreas()
{
    QFETCH(QSize, size);
    QFETCH(int, areas);
    QImage direct(size, QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::white);
    {
        // The block ends the painter before the image is read; an active painter could still hold
        // unfinished drawing.
        const BackdropGeometry g = backdropGeometry(QSizeF(size));
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::Antialiasing);
        // The int() cuts the alpha down, so 0.08 * 255 = 20.4 becomes 20 and, further below, 0.05
        // * 255 = 12.75 becomes 12. The comparison with the widget depends on these exact values.
        painter.fillPath(g.upperLeftPatch, QColor(0x00, 0x7D, 0x83, int(0.08 * 255)));
        QPen amber(QColor(0xF5, 0x9E, 0x0B, int(0.20 * 255)),
                   g.amberStrokeWidth,
                   Qt::SolidLine,
                   Qt::RoundCap);
        painter.strokePath(g.amberStroke, amber);
        painter.fillPath(g.lowerRightPatch, QColor(0x00, 0x4A, 0x52, int(0.05 * 255)));
    }
    const QList<QRect> pieces = backdropAreas(size);
    QCOMPARE(pieces.size(), areas);
    QRegion covered;
    for (const QRect &piece : pieces)
        covered += piece;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The image started out white, so any other colour marks a pixel touched by a shape,
            // antialiased edges included. Such a pixel outside the areas would be missing from the
            // widget.
            if (direct.pixel(x, y) != qRgb(255, 255, 255))
                QVERIFY2(covered.contains(QPoint(x, y)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }

    QWidget page;
    // The backdrop is translucent, so the page behind it must be filled with the same white as the
    // reference image, or the blended colours would differ everywhere.
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    page.resize(size);
    // The page is the parent and deletes the backdrop when it goes out of scope.
    auto *backdrop = new detail::OrvexDashboardBackdrop(&page);
    backdrop->resize(size);
    QImage drawn = page.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(1);
    int worst = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = direct.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            // Keeps the largest difference of any colour channel over the whole image, so a
            // failure reports how far off the drawing is.
            worst = std::max({worst,
                              std::abs(qRed(a) - qRed(b)),
                              std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    // Blending twice (into the pixmap, then onto the page) may round once more.
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
}

// Samples are 18 px apart, starting at x = 0. A width of 360 holds 20 steps and so 21 points; 370
// holds 20 full steps as well and ends at 360, and 17 leaves only the first point.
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
    // Counted from the end, because the number of samples before these points varies with the
    // width.
    QCOMPARE(QPointF(g.path.elementAt(n - 3)), QPointF(width, 0));
    QCOMPARE(QPointF(g.path.elementAt(n - 2)), QPointF(0, 0));
}

void TestDashboardBackdrop::waveGradientFollowsTheme()
{
    const auto light = liquidWaveGeometry(QSizeF(400, 100), 0, false);
    const auto dark = liquidWaveGeometry(QSizeF(400, 100), 0, true);
    // QColor::rgb() leaves out the alpha, which the lines below check separately. They allow 0.001
    // because a QColor rounds its alpha when it stores it.
    QCOMPARE(light.gradientStart.rgb(), QColor(0x00, 0x7D, 0x83).rgb());
    QVERIFY(qAbs(light.gradientStart.alphaF() - 0.08) < 0.001);
    QVERIFY(qAbs(light.gradientEnd.alphaF() - 0.08) < 0.001);
    // The light wave keeps 8% from end to end, while the dark one fades from 10% to 6%.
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
    // The phase stays at 1.0, so the gradient is the only thing that can make the two images
    // differ.
    wave.setDark(false);
    QVERIFY(wave.grab().toImage() != darkImage);
}

void TestDashboardBackdrop::waveChangeHoldsEveryChangedPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide header") << QSize(1280, 152);
    QTest::newRow("compact header") << QSize(480, 130);
    QTest::newRow("odd height") << QSize(333, 97);
}

// Two phases drawn in full differ only inside liquidWaveChange(), and from
// one frame to the next that is a thin strip along the edge.
void TestDashboardBackdrop::waveChangeHoldsEveryChangedPixel()
{
    QFETCH(QSize, size);
    // The phase runs through 2π in 8000 ms, so a frame advances it by its share of that time: 80
    // ms would give 2π / 100, about 0.063.
    const qreal frameStep = 2 * std::numbers::pi * liquidWaveFrameInterval(8000) / 8000;
    int frameArea = 0;
    // The rectangles of a QRegion never overlap, so their areas can be added up without counting a
    // pixel twice.
    for (const QRect &rect : liquidWaveChange(size, 1.0, 1.0 + frameStep))
        frameArea += rect.width() * rect.height();
    // At most half of the full band the edge sweeps over a cycle.
    const int band = int(2 * kLiquidWaveAmplitude + 4) * size.width();
    // With the amplitude of 8 that waveSamples() expects, the band is 2 * 8 + 4 = 20 px high. At
    // 1280 wide that is 25600 pixels, and one frame may touch 12800 of them.
    QVERIFY2(frameArea <= band / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(frameArea).arg(band)));

    detail::LiquidBackground wave;
    wave.resize(size);
    // Matches the phase of a newly built wave, which the first image shows; the first region would
    // be wrong if the wave started elsewhere.
    qreal previousPhase = 0;
    QImage previous = wave.grab().toImage();
    // Two steps of a single frame come first, then larger jumps, and at the end a move back from
    // 6.0 to 0.2, as when a cycle starts over.
    for (qreal phase : {frameStep, 2 * frameStep, 0.4, 1.3, 2.9, 4.4, 6.0, 0.2}) {
        wave.setPhase(phase);
        const QImage image = wave.grab().toImage();
        const QRegion change = liquidWaveChange(size, previousPhase, phase);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // The check goes one way only: the region may hold pixels that stayed the same,
                // but a changed pixel outside it would be left stale on screen.
                if (image.pixel(x, y) != previous.pixel(x, y)) {
                    QVERIFY2(change.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("%1,%2 from %3 to %4")
                                            .arg(x)
                                            .arg(y)
                                            .arg(previousPhase)
                                            .arg(phase)));
                }
            }
        }
        previous = image;
        previousPhase = phase;
    }
}

void TestDashboardBackdrop::newPhaseRepaintsOnlyWhatChanged()
{
    // Adds up the regions of the paint events that the wave receives. The filter returns false, so
    // each event still reaches the widget.
    struct PaintRecorder : QObject
    {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } recorder;
    detail::LiquidBackground wave;
    wave.resize(900, 150);
    wave.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wave));
    // Installed only after the window is exposed, so that the first full paint is not recorded.
    wave.installEventFilter(&recorder);
    wave.setPhase(1.5);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    // The region must be exactly the one computed for the step from the initial phase 0 to 1.5,
    // not merely contain it.
    QCOMPARE(recorder.painted, liquidWaveChange(wave.size(), 0, 1.5));

    // The recorder only ever adds, so it has to be emptied before the next change is measured.
    recorder.painted = {};
    wave.setDark(true); // a new gradient: everything
    QTRY_COMPARE(recorder.painted, QRegion(wave.rect()));
}

void TestDashboardBackdrop::waveLooksLikeItsPathFilled_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("phase");
    QTest::addColumn<bool>("dark");
    QTest::newRow("wide") << QSize(1280, 152) << 0.7 << false;
    QTest::newRow("width a multiple of 18") << QSize(900, 140) << 2.2 << false;
    QTest::newRow("compact, dark") << QSize(480, 130) << 4.0 << true;
    // The edge can reach down to 24 + 8 = 32, below a canvas 30 px high, so there are no full rows
    // beneath it to fill in one go.
    QTest::newRow("too short for a solid part") << QSize(300, 30) << 5.5 << false;
}

// However the widget splits its painting, it shows the wave's path filled
// with the diagonal gradient over the whole canvas.
void TestDashboardBackdrop::waveLooksLikeItsPathFilled()
{
    QFETCH(QSize, size);
    QFETCH(qreal, phase);
    QFETCH(bool, dark);
    const LiquidWaveGeometry g = liquidWaveGeometry(QSizeF(size), phase, dark);
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        // The gradient runs from corner to corner of the whole canvas. A widget that paints in
        // parts must keep these end points for each part, or the seams would show.
        QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
        gradient.setColorAt(0, g.gradientStart);
        gradient.setColorAt(1, g.gradientEnd);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(g.path, gradient);
    }
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    page.resize(size);
    auto *wave = new detail::LiquidBackground(&page);
    wave->resize(size);
    // Theme and phase are set before the grab, which renders the page directly and needs no shown
    // window.
    wave->setDark(dark);
    wave->setPhase(phase);
    const QImage drawn = page.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = expected.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            worst = std::max({worst,
                              std::abs(qRed(a) - qRed(b)),
                              std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    // One level of difference per channel is accepted for rounding; a visible seam or a shifted
    // edge would exceed it.
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
}

void TestDashboardBackdrop::waveFrameInterval_data()
{
    QTest::addColumn<int>("cycleMs");
    QTest::addColumn<qreal>("maxStepPx");
    QTest::addColumn<int>("intervalMs");
    // The edge moves at most 2π × 8 px per cycle: 6.28 px/s over 8 s.
    QTest::newRow("half a pixel per frame") << 8000 << 0.5 << 80;
    // The time is the step divided by the speed, rounded to the nearest millisecond: 1.0 px at
    // 6.28 px/s takes 159.2 ms. In the same way 0.5 px gives 79.6 and so 80, and 1.25 px gives
    // 198.9 and so 199.
    QTest::newRow("a pixel per frame") << 8000 << 1.0 << 159;
    QTest::newRow("a pixel and a quarter per frame") << 8000 << 1.25 << 199;
    // Half a pixel would take about 10 ms at this speed, and the lower limit of 50 ms replaces it.
    // The edge then moves further per frame than maxStepPx asks for.
    QTest::newRow("a fast wave is capped at 20 frames a second") << 1000 << 0.5 << 50;
}

void TestDashboardBackdrop::waveFrameInterval()
{
    QFETCH(int, cycleMs);
    QFETCH(qreal, maxStepPx);
    QFETCH(int, intervalMs);
    // The step is passed explicitly here; waveChangeHoldsEveryChangedPixel() leaves it out and
    // gets the default.
    QCOMPARE(liquidWaveFrameInterval(cycleMs, maxStepPx), intervalMs);
}

// The tests show and grab widgets, so they need the full QApplication that this macro creates.
QTEST_MAIN(TestDashboardBackdrop)
#include "tst_dashboard_backdrop.moc"
