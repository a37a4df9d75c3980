/*
 * Drives an ExpandableTile inside a shown window and checks what toggles it, when its body is
 * created and how its height moves. Most tests take their window from Fixture, whose builder
 * counts its calls; the last one sets up its own, because its builder takes the parent widget as
 * an argument. Where timing matters, the animation duration is set before the tile is expanded: 0
 * to see end states, 2000 ms to catch the movement. Heights and body visibility after opening are
 * polled with the QTRY macros, since layout settles through the event loop.
 */
#include "core/theme/app_theme.h"
#include "core/ui/expandable_tile.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

class TestExpandableTile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bodyIsBuiltOnFirstExpandOnly();
    void keysToggle_data();
    void keysToggle();
    void heightIsAnimated();
    void buttonInTheHeaderDoesNotToggle();
    void builderMakesTheBodyInsideTheTile();

private:
    // The body builder captures `this`, so a Fixture must stay at the address where it was
    // constructed; the tests keep it as a local and never copy it.
    struct Fixture
    {
        QWidget window;
        ExpandableTile *tile = nullptr;
        QPushButton *action = nullptr;
        int builds = 0;

        Fixture()
        {
            auto *header = new QWidget;
            auto *row = new QHBoxLayout(header);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new QLabel(QStringLiteral("ARROZ TIPO 1 5KG")), 1);
            action = new QPushButton(QStringLiteral("Alterar preço"));
            action->setObjectName(QStringLiteral("editPrice"));
            row->addWidget(action);
            // The label is returned without a parent, leaving the tile to take it in. Its fixed
            // height of 120 is the figure the tests rely on: an open tile must be at least 120
            // taller than a collapsed one.
            tile = new ExpandableTile(header, [this] {
                ++builds;
                auto *body = new QLabel(QStringLiteral("Tabela por filial"));
                body->setObjectName(QStringLiteral("tileBody"));
                body->setFixedHeight(120);
                return body;
            });
            auto *column = new QVBoxLayout(&window);
            column->addWidget(tile);
            // The stretch takes up the spare height of the 400 px window, so that the tile's
            // height can follow its content.
            column->addStretch(1);
            window.resize(480, 400);
        }
        bool show()
        {
            window.show();
            return QTest::qWaitForWindowExposed(&window);
        }
        QWidget *headerRow() const { return tile->header(); }
    };
};

void TestExpandableTile::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestExpandableTile::bodyIsBuiltOnFirstExpandOnly()
{
    Fixture f;
    f.tile->setAnimationDuration(0);
    QVERIFY(f.show());
    QSignalSpy changes(f.tile, &ExpandableTile::expandedChanged);
    QVERIFY(!f.tile->isBodyBuilt());
    QVERIFY(!f.tile->isExpanded());
    const int collapsedHeight = f.tile->height();

    // The point (20, 10) is near the left end of the header row, over the product label and away
    // from the button at the right, which would take the click for itself.
    QTest::mouseClick(f.headerRow(), Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(f.tile->isExpanded());
    QVERIFY(f.tile->isBodyBuilt());
    QCOMPARE(f.builds, 1);
    QTRY_VERIFY(f.tile->body()->isVisible());
    QTRY_VERIFY(f.tile->height() >= collapsedHeight + 120);

    QTest::mouseClick(f.headerRow(), Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(!f.tile->isExpanded());
    QTRY_COMPARE(f.tile->height(), collapsedHeight);
    QVERIFY(!f.tile->body()->isVisible());
    QTest::mouseClick(f.headerRow(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(f.builds, 1); // kept, not built again
    // Open, close, open: three clicks give exactly three signals, so a toggle must not emit twice.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
    QVERIFY(f.tile->hasFocus());
}

void TestExpandableTile::keysToggle_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
}

void TestExpandableTile::keysToggle()
{
    QFETCH(int, key);
    QFETCH(bool, toggles);
    Fixture f;
    f.tile->setAnimationDuration(0);
    QVERIFY(f.show());
    f.tile->setFocus();
    QTest::keyClick(f.tile, Qt::Key(key));
    QCOMPARE(f.tile->isExpanded(), toggles);
    QCOMPARE(f.tile->isBodyBuilt(), toggles);
    // One check serves all rows after the second press: a toggling key has opened and closed the
    // tile again, and the letter never opened it.
    QTest::keyClick(f.tile, Qt::Key(key));
    QVERIFY(!f.tile->isExpanded());
}

void TestExpandableTile::heightIsAnimated()
{
    Fixture f;
    f.tile->setAnimationDuration(2000); // long enough to look mid-way on a busy machine
    QVERIFY(f.show());
    const int collapsedHeight = f.tile->height();
    f.tile->setExpanded(true);
    QVERIFY(f.tile->isAnimating());
    QTRY_VERIFY(f.tile->height() > collapsedHeight);
    // With 2000 ms to run, the first height seen above the collapsed one should still be far below
    // the full 120 extra, so both bounds below can hold.
    const int midHeight = f.tile->height();
    QVERIFY(midHeight > collapsedHeight);
    QVERIFY(midHeight < collapsedHeight + 120);

    // Collapsing mid-way turns back from where it stands.
    f.tile->setExpanded(false);
    QVERIFY(f.tile->isAnimating());
    // The lambda runs at each poll and records the tallest height met on the way down. Checking
    // only the final height would miss a jump to fully open before the collapse.
    int highest = midHeight;
    QTRY_VERIFY([&] {
        highest = qMax(highest, f.tile->height());
        return f.tile->height() < midHeight;
    }());
    // The 20 px leave room for a little more growth around the turn. If the collapsed height were
    // 50 and midHeight 55, a peak of 75 would pass, while a jump to the open height of 170 would
    // fail.
    QVERIFY(highest <= midHeight + 20);
    // The second argument asks for no animation: the running collapse has to stop at once,
    // although the new height may still need a layout pass, hence the polling.
    f.tile->setExpanded(true, false);
    QVERIFY(!f.tile->isAnimating());
    QTRY_VERIFY(f.tile->height() >= collapsedHeight + 120);
}

void TestExpandableTile::buttonInTheHeaderDoesNotToggle()
{
    Fixture f;
    QVERIFY(f.show());
    QSignalSpy clicks(f.action, &QPushButton::clicked);
    QTest::mouseClick(f.action, Qt::LeftButton);
    // Shows that the click really reached the button; without this, a click that missed everything
    // would also leave the tile closed.
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!f.tile->isExpanded());
    QVERIFY(!f.tile->isBodyBuilt());
}

// A body built with its parent is inside the tile from its first moment, so
// it is never moved there (under a style sheet a move styles it again).
void TestExpandableTile::builderMakesTheBodyInsideTheTile()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Declared before the tile is created because the builder refers to it. The builder may
    // therefore run only after the constructor has returned and `tile` is assigned; until then the
    // pointer is null.
    ExpandableTile *tile = nullptr;
    QWidget *givenParent = nullptr;
    bool parentInTile = false;
    tile = new ExpandableTile(new QLabel(QStringLiteral("ARROZ TIPO 1 5KG")), [&](QWidget *parent) {
        givenParent = parent;
        // Recorded while the builder runs: asking afterwards could not tell a parent that was
        // inside the tile from the start from one moved there later.
        parentInTile = parent && tile->isAncestorOf(parent);
        auto *body = new QLabel(QStringLiteral("Tabela por filial"), parent);
        body->setFixedHeight(120);
        return body;
    });
    column->addWidget(tile);
    column->addStretch(1);
    window.resize(480, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int collapsedHeight = tile->height();

    tile->setExpanded(true, false);
    QVERIFY(givenParent);
    QVERIFY(parentInTile);
    QCOMPARE(tile->body()->parentWidget(), givenParent);
    QTRY_VERIFY(tile->body()->isVisible());
    QTRY_VERIFY(tile->height() >= collapsedHeight + 120);
}

QTEST_MAIN(TestExpandableTile)
#include "tst_expandable_tile.moc"
