/*
 * Checks a Pager that builds its pages through a factory and slides between them. The index, dots,
 * buttons and counter change as soon as a move is asked for, while the pages catch up during the
 * slide, so the tests check the first group at once and wait for isAnimating to end before looking
 * at the pages. Building is spread out the same way: the current page at once, a neighbour when
 * nothing moves. Fixture records the order of the builds, and detail::pagerSlide is tested alone
 * as plain arithmetic.
 */
#include "core/theme/app_theme.h"
#include "core/ui/pager.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;

class TestPager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void slideGeometry_data();
    void slideGeometry();
    void pagesAreBuiltWhenFirstShown();
    void buttonsAndCounterFollowThePage_data();
    void buttonsAndCounterFollowThePage();
    void singlePageHasNoButtonsDotsOrCounter();
    void arrowKeysMovePages_data();
    void arrowKeysMovePages();
    void slideOnlyMovesTheTwoPagesInvolved();
    void moveDuringASlideLandsTheFirstOne();
    void slidePicturesFollowTheViewportSize();
    void dotClickMovesToItsPage();
    void newPagesKeepTheIndexWhileItExists_data();
    void newPagesKeepTheIndexWhileItExists();

private:
    // The factory captures this, so a Fixture has to stay where it was made; the tests keep it as
    // a local variable.
    struct Fixture
    {
        Pager pager;
        QList<int> built; // indexes in build order

        explicit Fixture(int count)
        {
            // Builds page 0 before it returns. That works because both members are already
            // constructed when the constructor's body runs.
            pager.setPages(count, [this](int index) {
                built.append(index);
                // Made without a parent; the pager puts it into its page area and owns it from
                // then on.
                auto *page = new QLabel(QStringLiteral("Filial %1").arg(index + 1));
                page->setObjectName(QStringLiteral("page%1").arg(index));
                return page;
            });
            pager.setPageHeight(200);
            pager.resize(480, 260);
        }
        // Apart from the constructor, so a test can set options or look at the pager before it is
        // first shown.
        bool show()
        {
            pager.show();
            return QTest::qWaitForWindowExposed(&pager);
        }
    };
};

void TestPager::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestPager::slideGeometry_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("arriving");
    // The width is 400. The leaving page starts at 0 and the arriving one a full width away, on
    // the right when moving forward.
    QTest::newRow("forward, start") << 0 << 1 << 0.0 << 0 << 400;
    QTest::newRow("forward, half way") << 0 << 1 << 0.5 << -200 << 200;
    QTest::newRow("forward, done") << 0 << 1 << 1.0 << -400 << 0;
    // Moving back mirrors the signs: the arriving page starts at -400 and both move to the right.
    QTest::newRow("back, start") << 3 << 2 << 0.0 << 0 << -400;
    // A quarter of 400 is 100, so the pages are at 0 + 100 and -400 + 100.
    QTest::newRow("back, a quarter") << 3 << 2 << 0.25 << 100 << -300;
    // Just the direction from 0 to 4 counts, not the distance, so the numbers equal those of a
    // move to page 1.
    QTest::newRow("a jump slides like a neighbour") << 0 << 4 << 0.5 << -200 << 200;
    QTest::newRow("progress beyond the end is clamped") << 0 << 1 << 1.2 << -400 << 0;
}

void TestPager::slideGeometry()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(qreal, progress);
    QFETCH(int, leaving);
    QFETCH(int, arriving);
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // braces.
    QCOMPARE(detail::pagerSlide(400, from, to, progress), (detail::PagerSlide{leaving, arriving}));
}

void TestPager::pagesAreBuiltWhenFirstShown()
{
    Fixture f(5);
    QCOMPARE(f.built, QList<int>{0}); // the current page at once
    QVERIFY(f.show());
    // The neighbour is built from the event loop, so it needs a wait. Built is not shown: it stays
    // hidden until a move reaches it.
    QTRY_COMPARE(f.built, (QList<int>{0, 1})); // its neighbour while nothing moves
    QVERIFY(!f.pager.page(1)->isVisible());
    QVERIFY(!f.pager.isPageBuilt(2));

    QTest::mouseClick(f.pager.nextButton(), Qt::LeftButton);
    // No wait here on purpose: the move finds page 1 ready, and page 2 must not be built while the
    // slide starts.
    QCOMPARE(f.built, (QList<int>{0, 1})); // the move itself builds nothing
    QTRY_VERIFY(!f.pager.isAnimating());
    QTRY_COMPARE(f.built, (QList<int>{0, 1, 2})); // the next neighbour once it has landed
    QTest::mouseClick(f.pager.previousButton(), Qt::LeftButton);
    QTRY_VERIFY(!f.pager.isAnimating());
    // Nor later: no page is built again.
    QTest::qWait(50);
    QCOMPARE(f.built, (QList<int>{0, 1, 2})); // pages are kept, not built again
    QCOMPARE(f.pager.currentIndex(), 0);
    QVERIFY(f.pager.page(0)->isVisible());
    QVERIFY(!f.pager.page(1)->isVisible());
}

void TestPager::buttonsAndCounterFollowThePage_data()
{
    QTest::addColumn<bool>("hidesDisabled");
    QTest::newRow("disabled buttons stay visible") << false;
    QTest::newRow("disabled buttons hide") << true;
}

void TestPager::buttonsAndCounterFollowThePage()
{
    QFETCH(bool, hidesDisabled);
    Fixture f(3);
    f.pager.setHidesDisabledButtons(hidesDisabled);
    // The options are set before the first show, so the first look at the buttons already reflects
    // them.
    f.pager.setCounterVisible(true);
    f.pager.setButtonToolTips(QStringLiteral("Filial anterior"), QStringLiteral("Próxima filial"));
    QVERIFY(f.show());
    auto *previous = f.pager.findChild<QAbstractButton *>(QStringLiteral("pagerPrevious"));
    auto *next = f.pager.findChild<QAbstractButton *>(QStringLiteral("pagerNext"));
    auto *counter = f.pager.findChild<QLabel *>(QStringLiteral("pagerCounter"));
    QCOMPARE(next->toolTip(), QStringLiteral("Próxima filial"));
    QCOMPARE(previous->accessibleName(), QStringLiteral("Filial anterior"));

    // Counts from 1, while currentIndex counts from 0.
    QCOMPARE(counter->text(), QStringLiteral("1/3"));
    QVERIFY(!previous->isEnabled());
    // In both rows the button is disabled on the first page; the option decides only whether it
    // can still be seen.
    QCOMPARE(previous->isVisible(), !hidesDisabled);
    QVERIFY(next->isEnabled() && next->isVisible());

    QTest::mouseClick(next, Qt::LeftButton);
    // The second click may come while the first slide is running. It still counts, since the index
    // moved on with the first click.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(f.pager.currentIndex(), 2);
    QCOMPARE(counter->text(), QStringLiteral("3/3"));
    QVERIFY(previous->isEnabled() && previous->isVisible());
    QVERIFY(!next->isEnabled());
    QCOMPARE(next->isVisible(), !hidesDisabled);
    QTest::mouseClick(next, Qt::LeftButton); // disabled: nothing happens
    QCOMPARE(f.pager.currentIndex(), 2);

    // The buttons sit over the page area's edges, vertically centred.
    QTRY_VERIFY(!f.pager.isAnimating());
    const QRect viewport = f.pager.findChild<QWidget *>(QStringLiteral("pagerViewport"))->rect();
    QVERIFY(previous->geometry().left() >= 0 && previous->geometry().left() < 10);
    QVERIFY(next->geometry().right() <= viewport.right());
    // One pixel of tolerance, because centres of odd and even heights round differently.
    QVERIFY(qAbs(previous->geometry().center().y() - viewport.center().y()) <= 1);

    // The counter can live elsewhere, a card header for instance, and keeps counting.
    QWidget header;
    // The label is taken out of the pager's tree, so the pager has to keep its own pointer to
    // update it. The header is declared after the fixture and goes first, taking the label with it
    // while the pager still lives.
    counter->setParent(&header);
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(counter->text(), QStringLiteral("2/3"));
}

void TestPager::singlePageHasNoButtonsDotsOrCounter()
{
    Fixture f(1);
    // Asked for, yet expected to stay hidden, as there is nothing to count with one page.
    f.pager.setCounterVisible(true);
    QVERIFY(f.show());
    QVERIFY(!f.pager.previousButton()->isVisible());
    QVERIFY(!f.pager.nextButton()->isVisible());
    QVERIFY(!f.pager.dots()->isVisible());
    QVERIFY(!f.pager.counterLabel()->isVisible());
    QVERIFY(f.pager.page(0)->isVisible());
    // The page fills the page area from its top left corner, without a move having placed it.
    QCOMPARE(f.pager.page(0)->geometry(), f.pager.page(0)->parentWidget()->rect());
}

void TestPager::arrowKeysMovePages_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("left") << 2 << int(Qt::Key_Left) << 1;
    QTest::newRow("left on the first") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("right on the last") << 2 << int(Qt::Key_Right) << 2;
}

void TestPager::arrowKeysMovePages()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    Fixture f(3);
    // Set before the spy exists, so reaching the start page is not counted as a change.
    f.pager.setCurrentIndex(start, false);
    QVERIFY(f.show());
    QSignalSpy changes(&f.pager, &Pager::currentIndexChanged);
    f.pager.setFocus();
    QTest::keyClick(&f.pager, Qt::Key(key));
    QCOMPARE(f.pager.currentIndex(), expected);
    // A key that would lead past either end sends no signal at all, not one with the old index.
    QCOMPARE(changes.count(), expected == start ? 0 : 1);
    QCOMPARE(f.pager.dots()->currentIndex(), expected);
}

void TestPager::slideOnlyMovesTheTwoPagesInvolved()
{
    Fixture f(4);
    f.pager.setSlideDuration(2000); // long enough to look mid-way on a busy machine
    QVERIFY(f.show());
    // Visits page 2 and returns without sliding, so that it is built and lies between the two ends
    // of the coming jump. Otherwise the check that it is not dragged along would prove nothing.
    f.pager.setCurrentIndex(2, false);
    f.pager.setCurrentIndex(0, false);
    QVERIFY(f.pager.isPageBuilt(2));

    // Page 3 is no neighbour of page 0, so it may not exist yet; it is then built before the slide
    // starts.
    f.pager.setCurrentIndex(3);
    QVERIFY(f.pager.isAnimating());
    QCOMPARE(f.pager.currentIndex(), 3); // the index, dots and buttons follow at once
    // A copy, compared again after the slide to show that the factory was not called meanwhile.
    const QList<int> atStart = f.built;
    QVERIFY(atStart.contains(3));
    // At progress 0 the leaving page is still at 0, so a negative position proves that the slide
    // has moved.
    QTRY_VERIFY(f.pager.slidePlacement().leavingX < 0); // under way
    QWidget *leaving = f.pager.page(0);
    QWidget *arriving = f.pager.page(3);
    // Pictures of the two pages slide over the hidden pages; the pages in
    // between are not dragged along.
    auto *layer = f.pager.findChild<QWidget *>(QStringLiteral("pagerSlideLayer"));
    QVERIFY(layer && layer->isVisible());
    QVERIFY(!leaving->isVisible() && !arriving->isVisible() && !f.pager.page(2)->isVisible());
    const detail::PagerSlide placed = f.pager.slidePlacement();
    QVERIFY(placed.leavingX < 0);
    QVERIFY(placed.arrivingX > 0);
    // Holds at any progress: with width w the pages are at -w * p and w - w * p, so the difference
    // stays w.
    QCOMPARE(placed.arrivingX - placed.leavingX, layer->width()); // side by side
    // The buttons stay over the pictures.
    QCOMPARE(layer->parentWidget()->childAt(f.pager.previousButton()->geometry().center()),
             f.pager.previousButton());

    QTRY_VERIFY(!f.pager.isAnimating());
    QCOMPARE(arriving->pos(), QPoint(0, 0));
    // The real pages are swapped in at the end, and the layer with the pictures must go, or it
    // would cover them.
    QVERIFY(arriving->isVisible() && !leaving->isVisible() && !layer->isVisible());
    QCOMPARE(f.built, atStart); // nothing built during the slide
}

void TestPager::moveDuringASlideLandsTheFirstOne()
{
    Fixture f(3);
    f.pager.setSlideDuration(1000);
    QVERIFY(f.show());
    QSignalSpy changes(&f.pager, &Pager::currentIndexChanged);
    f.pager.next();
    // Comes before the event loop has run, so the slide from 0 to 1 is cut off at its start. It
    // has to finish at once and give way to one from 1 to 2.
    f.pager.next();
    QCOMPARE(f.pager.currentIndex(), 2);
    // Each move reports its own change; the first is not swallowed by the second.
    QCOMPARE(changes.count(), 2);
    QVERIFY(!f.pager.page(0)->isVisible());         // page 0 landed off screen at once
    QCOMPARE(f.pager.slidePlacement().leavingX, 0); // the second slide starts from page 1
    QTRY_VERIFY(!f.pager.isAnimating());
    // Page 1 was a target and then a start, and must not be left visible.
    QVERIFY(!f.pager.page(1)->isVisible() && f.pager.page(2)->isVisible());
}

// The page next to the shown one is pictured while nothing moves; a picture
// taken before the pager was resized is not the one that slides in.
void TestPager::slidePicturesFollowTheViewportSize()
{
    Fixture f(3);
    f.pager.setSlideDuration(1000);
    QVERIFY(f.show());
    // The neighbour must exist before a picture of it can be taken.
    QTRY_VERIFY(f.pager.isPageBuilt(1));
    QCoreApplication::sendPostedEvents(); // the turn that takes its picture
    // Makes the picture taken at a width of 480 out of date.
    f.pager.resize(360, 260);
    QApplication::processEvents();
    f.pager.next();
    auto *layer = f.pager.findChild<detail::PagerSlideLayer *>();
    QVERIFY(layer && layer->isVisible());
    // A picture from before the resize would still be 480 wide here, against a layer of 360.
    QCOMPARE(layer->arrivingSize(), layer->size());
    QCOMPARE(layer->width(), 360);
}

void TestPager::dotClickMovesToItsPage()
{
    Fixture f(4);
    f.pager.setDotStyle({7, 22, 6, QColor::fromRgba(brand::teal), tinted(brand::teal, 0.22), 180});
    QVERIFY(f.show());
    PageDots *dots = f.pager.dots();
    // One current dot of 22, three others of 7 and three gaps of 6: 22 + 3 * 13 = 61 wide and 7
    // high.
    QCOMPARE(dots->sizeHint(), QSize(22 + 3 * (7 + 6), 7));
    const QRectF third = dots->dotRects().at(2);
    QTest::mouseClick(dots, Qt::LeftButton, {}, third.center().toPoint());
    // PageDots alone does not change its index on a click; here the pager does it in answer to the
    // signal.
    QCOMPARE(f.pager.currentIndex(), 2);
    QTRY_COMPARE(dots->dotWidths(), (QList<qreal>{7, 7, 22, 7}));
}

void TestPager::newPagesKeepTheIndexWhileItExists_data()
{
    QTest::addColumn<int>("newCount");
    QTest::addColumn<int>("expected");
    QTest::newRow("more pages") << 6 << 2;
    QTest::newRow("index still there") << 3 << 2;
    // Index 2 does not exist among two pages, so the pager falls back to the first one.
    QTest::newRow("index gone") << 2 << 0;
    // With no pages the index is still 0, not -1.
    QTest::newRow("no pages") << 0 << 0;
}

void TestPager::newPagesKeepTheIndexWhileItExists()
{
    QFETCH(int, newCount);
    QFETCH(int, expected);
    Fixture f(4);
    f.pager.setCurrentIndex(2, false);
    QVERIFY(f.show());
    // Shows whether the page built by the former factory is really deleted.
    QPointer<QWidget> old = f.pager.page(2);
    QSignalSpy changes(&f.pager, &Pager::currentIndexChanged);
    int builds = 0;
    f.pager.setPages(newCount, [&builds](int) {
        ++builds;
        return new QLabel(QStringLiteral("nova"));
    });
    // Checked without running the event loop, so setPages has to delete the old pages itself
    // before it returns.
    QVERIFY(old.isNull());
    QCOMPARE(f.pager.currentIndex(), expected);
    QCOMPARE(f.pager.count(), newCount);
    // Just the current page so far. The event loop has not run since, so no neighbour has been
    // built.
    QCOMPARE(builds, newCount > 0 ? 1 : 0);
    // The signal tells of a changed index, not of new pages: going from 2 to 0 sends one, staying
    // at 2 none.
    QCOMPARE(changes.count(), expected == 2 ? 0 : 1);
    QCOMPARE(f.pager.dots()->count(), newCount);
}

QTEST_MAIN(TestPager)
#include "tst_pager.moc"
