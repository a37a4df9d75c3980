/*
 * Checks the row of page dots in two layers: pageDotRects, a plain function from widths to
 * rectangles, and the PageDots widget that animates those widths and colours. The widget tests
 * read the values it would draw, through dotWidths, dotColors and dotRects, instead of comparing
 * pixels. A change of index animates unless told not to, so the tests look once on the way and
 * once after the end. A click merely reports a dot; the index stays as it was.
 */
#include "core/theme/app_theme.h"
#include "core/ui/page_dots.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;

class TestPageDots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowIsCentred_data();
    void rowIsCentred();
    void currentDotGrowsAndTakesItsColour();
    void changeDuringAnAnimationStartsFromWhatIsDrawn();
    void clickOnADotAsksForItsPage();
};

void TestPageDots::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestPageDots::rowIsCentred_data()
{
    QTest::addColumn<QList<qreal>>("widths");
    // The expected left edge of each dot, in the order of the widths.
    QTest::addColumn<QList<qreal>>("lefts");
    // 100 wide area, dots 8 high 8 apart.
    QTest::newRow("one dot") << QList<qreal>{24} << QList<qreal>{38};
    // The row is 24 + 8 + 8 plus two gaps of 8, so 56 wide, and starts at (100 - 56) / 2 = 22. The
    // next dots follow at 22 + 24 + 8 = 54 and 54 + 8 + 8 = 70.
    QTest::newRow("three dots, first current")
        << QList<qreal>{24, 8, 8} << QList<qreal>{22, 54, 70};
    // One dot loses what the other gains, so the row is still 56 wide and neither its start nor
    // the third dot moves.
    QTest::newRow("mid animation") << QList<qreal>{16, 16, 8} << QList<qreal>{22, 46, 70};
    QTest::newRow("none") << QList<qreal>{} << QList<qreal>{};
}

void TestPageDots::rowIsCentred()
{
    QFETCH(QList<qreal>, widths);
    QFETCH(QList<qreal>, lefts);
    const QList<QRectF> rects = pageDotRects(widths, 8, 8, QRectF(0, 0, 100, 20));
    QCOMPARE(rects.size(), lefts.size());
    for (int i = 0; i < rects.size(); ++i) {
        QCOMPARE(rects.at(i).left(), lefts.at(i));
        QCOMPARE(rects.at(i).width(), widths.at(i));
        // Centred vertically as well: (20 - 8) / 2 = 6.
        QCOMPARE(rects.at(i).top(), 6.0);
        QCOMPARE(rects.at(i).height(), 8.0);
    }
}

void TestPageDots::currentDotGrowsAndTakesItsColour()
{
    PageDots dots;
    dots.setDotStyle({8, 24, 8, QColor::fromRgba(brand::teal), tinted(brand::slate, 0.36), 2000});
    dots.setCount(3);
    dots.show();
    QCOMPARE(dots.dotWidths(), (QList<qreal>{24, 8, 8}));
    QCOMPARE(dots.dotColors().at(1), tinted(brand::slate, 0.36));

    dots.setCurrentIndex(1);
    QVERIFY(dots.isAnimating());
    QTRY_VERIFY(dots.dotWidths().at(0) < 24);
    // One copy for the checks that follow, so they compare widths from the same moment.
    const QList<qreal> mid = dots.dotWidths();
    QVERIFY(mid.at(0) < 24 && mid.at(0) > 8);
    QVERIFY(mid.at(1) > 8 && mid.at(1) < 24);
    // The third dot takes no part in the change from 0 to 1, so its width is exact even midway.
    QCOMPARE(mid.at(2), 8.0);
    QTRY_VERIFY(!dots.isAnimating());
    QCOMPARE(dots.dotWidths(), (QList<qreal>{8, 24, 8}));
    QCOMPARE(dots.dotColors().at(1), QColor::fromRgba(brand::teal));
    QCOMPARE(dots.dotColors().at(0), tinted(brand::slate, 0.36));

    // With false the final widths are there on return.
    dots.setCurrentIndex(2, false);
    QVERIFY(!dots.isAnimating());
    QCOMPARE(dots.dotWidths(), (QList<qreal>{8, 8, 24}));
}

void TestPageDots::changeDuringAnAnimationStartsFromWhatIsDrawn()
{
    PageDots dots;
    dots.setDotStyle({8, 24, 8, QColor::fromRgba(brand::teal), tinted(brand::slate, 0.36), 2000});
    dots.setCount(3);
    dots.show();
    dots.setCurrentIndex(1);
    QTRY_VERIFY(dots.dotWidths().at(0) < 24);
    const qreal firstMid = dots.dotWidths().at(0);
    // Dot 0 is still shrinking when the target moves from dot 1 to dot 2.
    dots.setCurrentIndex(2);
    QVERIFY(qAbs(dots.dotWidths().at(0) - firstMid) < 0.001); // no jump back to 24 or 8
    QTRY_COMPARE(dots.dotWidths(), (QList<qreal>{8, 8, 24}));
}

void TestPageDots::clickOnADotAsksForItsPage()
{
    PageDots dots;
    dots.setCount(4);
    dots.resize(dots.sizeHint());
    dots.show();
    QSignalSpy clicks(&dots, &PageDots::dotClicked);
    QTest::mouseClick(&dots, Qt::LeftButton, {}, dots.dotRects().at(3).center().toPoint());
    // Dot 0 is still the current one here, because the click before did not change the index.
    QTest::mouseClick(&dots, Qt::LeftButton, {}, dots.dotRects().at(0).center().toPoint());
    QCOMPARE(clicks.count(), 1); // the current dot asks for nothing
    QCOMPARE(clicks.at(0).at(0).toInt(), 3);
    QCOMPARE(dots.currentIndex(), 0); // the owner decides
}

QTEST_MAIN(TestPageDots)
#include "tst_page_dots.moc"
