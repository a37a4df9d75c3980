/*
 * Drives a SegmentedSelector by mouse, by keyboard and from code, and checks that one segment at a
 * time is chosen and that currentChanged fires for real changes. A signal spy is attached in the
 * tests that count changes, and where it is attached decides what is counted. Further tests sample
 * painted pixels and compare the wide and the compact layout.
 */
#include "core/theme/app_theme.h"
#include "core/ui/segmented_selector.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;

class TestSegmentedSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clickChoosesOneSegment();
    void arrowKeysMoveTheChoice_data();
    void arrowKeysMoveTheChoice();
    void narrowSelectorDropsOrElidesLabels_data();
    void narrowSelectorDropsOrElidesLabels();
    void programmaticChoiceOutOfRangeIsIgnored();
};

namespace {

// Each option is an icon name followed by its label; three of them make 0 to 2 the valid indexes.
const QList<SegmentOption> kPeriods{{QStringLiteral("today"), QStringLiteral("Dia")},
                                    {QStringLiteral("calendar_month"), QStringLiteral("Mes")},
                                    {QStringLiteral("event"), QStringLiteral("Ano")}};

// The grabbed image is in device pixels while the point is logical, so it is scaled: at a ratio of
// 2, (6, 10) reads pixel (12, 20). Each call renders the whole widget again.
QColor pixelAt(QWidget &widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point * widget.devicePixelRatioF());
}

} // namespace

void TestSegmentedSelector::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestSegmentedSelector::clickChoosesOneSegment()
{
    SegmentedSelector selector(
        {{QStringLiteral("schedule"), QStringLiteral("Por Horario")},
         {QStringLiteral("compare_arrows"), QStringLiteral("Comparativos")}});
    QSignalSpy changes(&selector, &SegmentedSelector::currentChanged);
    selector.resize(selector.sizeHint());
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    // The first segment is chosen from the start, so the click below has to go to the second to
    // cause a change.
    QCOMPARE(selector.currentIndex(), 0);

    auto *second = selector.findChild<QAbstractButton *>(QStringLiteral("segment1"));
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(selector.currentIndex(), 1);
    QCOMPARE(changes.count(), 1);
    // takeFirst() also empties the spy, which is why the count after the second click is expected
    // to be 0.
    QCOMPARE(changes.takeFirst().at(0).toInt(), 1);
    QVERIFY(second->isChecked());
    QVERIFY(!selector.segment(0)->isChecked());
    // Focus belongs to the selector and not to the clicked button, as the arrow keys are handled
    // there.
    QVERIFY(selector.hasFocus());

    QTest::mouseClick(second, Qt::LeftButton); // the current one stays chosen
    QVERIFY(second->isChecked());
    QCOMPARE(changes.count(), 0);

    // The current segment is filled teal, the other one stays light.
    const QPoint inside(6, second->height() / 2);
    // Six pixels in at half height stays away from the corners. Adding the segment's top-left
    // turns that into a point of the selector.
    QCOMPARE(pixelAt(selector, second->geometry().topLeft() + inside).rgb(),
             QColor::fromRgba(brand::teal).rgb());
    QVERIFY(pixelAt(selector, selector.segment(0)->geometry().topLeft() + inside).lightness() >
            220);
}

void TestSegmentedSelector::arrowKeysMoveTheChoice_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changeCount");
    QTest::newRow("right from the first") << 0 << QList<int>{Qt::Key_Right} << 1 << 1;
    QTest::newRow("right twice") << 0 << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2 << 2;
    // At either end the choice neither wraps nor signals, hence a change count of 0.
    QTest::newRow("right stops at the last") << 2 << QList<int>{Qt::Key_Right} << 2 << 0;
    QTest::newRow("left stops at the first") << 0 << QList<int>{Qt::Key_Left} << 0 << 0;
    QTest::newRow("left from the last") << 2 << QList<int>{Qt::Key_Left} << 1 << 1;
    // From 1, End goes to 2 and Home to 0: two changes, although the keys skip segments.
    QTest::newRow("home and end") << 1 << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << 2;
}

void TestSegmentedSelector::arrowKeysMoveTheChoice()
{
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, expected);
    QFETCH(int, changeCount);
    SegmentedSelector selector(kPeriods);
    selector.setCurrentIndex(start);
    // Attached after the start index is set, since that call can emit too; a start of 2 would
    // otherwise add one to the count.
    QSignalSpy changes(&selector, &SegmentedSelector::currentChanged);
    selector.show();
    selector.setFocus();
    for (int key : keys)
        QTest::keyClick(&selector, Qt::Key(key));
    QCOMPARE(selector.currentIndex(), expected);
    QCOMPARE(changes.count(), changeCount);
    // Looks at all segments, so a previous one left checked would be caught.
    for (int i = 0; i < selector.count(); ++i)
        QCOMPARE(selector.segment(i)->isChecked(), i == expected);
}

void TestSegmentedSelector::narrowSelectorDropsOrElidesLabels_data()
{
    QTest::addColumn<bool>("withIcons");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("labelsShown");
    QTest::newRow("wide, icons and labels") << true << 600 << false << true;
    // Compact means different things with and without icons. At 150 pixels the icons can stand
    // alone and the labels go; without icons the label is all there is, so it stays and is
    // shortened.
    QTest::newRow("narrow, icons only") << true << 150 << true << false;
    QTest::newRow("wide, labels only") << false << 600 << false << true;
    QTest::newRow("narrow, labels elided") << false << 150 << true << true;
}

void TestSegmentedSelector::narrowSelectorDropsOrElidesLabels()
{
    QFETCH(bool, withIcons);
    QFETCH(int, width);
    QFETCH(bool, compact);
    QFETCH(bool, labelsShown);
    QList<SegmentOption> options{{QStringLiteral("schedule"), QStringLiteral("Operacional")},
                                 {QStringLiteral("insights"), QStringLiteral("Curva ABC")},
                                 {QStringLiteral("tune"), QStringLiteral("Comparativos")}};
    // An empty icon name is how an option says it has no icon.
    if (!withIcons)
        for (auto &option : options)
            option.iconName.clear();
    SegmentedSelector selector(options);
    selector.resize(width, selector.sizeHint().height());
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QCOMPARE(selector.isCompact(), compact);
    for (int i = 0; i < selector.count(); ++i) {
        auto *segment = selector.segment(i);
        QCOMPARE(segment->showsLabel(), labelsShown);
        // A label that is not shown stays reachable as tooltip and accessible name.
        QCOMPARE(segment->toolTip(), labelsShown ? QString() : options.at(i).label);
        QCOMPARE(segment->accessibleName(), options.at(i).label);
        QVERIFY(segment->geometry().right() < selector.width());
    }
    // The minimum must allow the narrow width tested here, or a layout could never shrink the
    // selector far enough to become compact.
    QVERIFY(selector.minimumSizeHint().width() <= 150);
}

void TestSegmentedSelector::programmaticChoiceOutOfRangeIsIgnored()
{
    SegmentedSelector selector(kPeriods);
    QSignalSpy changes(&selector, &SegmentedSelector::currentChanged);
    selector.setCurrentIndex(2);
    // Neither call may be clamped. Clamping 7 would go unnoticed at index 2, but clamping -1 would
    // move the choice to 0 and emit a second signal.
    selector.setCurrentIndex(7);
    selector.setCurrentIndex(-1);
    QCOMPARE(selector.currentIndex(), 2);
    // The one signal comes from setCurrentIndex(2): a change made from code is announced just like
    // a click.
    QCOMPARE(changes.count(), 1);
    QVERIFY(selector.segment(2)->isChecked());
}

QTEST_MAIN(TestSegmentedSelector)
#include "tst_segmented_selector.moc"
