/*
 * Checks how a ScrollColumn lays out its inner column in a shown window: capped at a maximum
 * width, centred, inset by the padding and scrolling vertically. Each test builds its own area,
 * fills it through columnLayout(), resizes and shows it, and measures after the window is exposed.
 * Positions are compared with the viewport rather than the area, because a scroll bar takes its
 * width from the viewport.
 */
#include "core/theme/app_theme.h"
#include "core/ui/scroll_column.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

class TestScrollColumn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void columnIsCentredPaddedAndBounded_data();
    void columnIsCentredPaddedAndBounded();
    void tallContentScrollsVerticallyOnly();
    void columnStaysCentredWhenTheScrollBarAppears();
};

void TestScrollColumn::initTestCase()
{
    // Label sizes depend on fonts and theme, so both are set once, before the first test function
    // runs.
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestScrollColumn::columnIsCentredPaddedAndBounded_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QMargins>("padding");
    QTest::addColumn<int>("columnWidth");
    // 480 - 20 - 20 = 440 stays below the 1280 maximum, so the padding decides. In the next row
    // 1320 - 40 is exactly 1280.
    QTest::newRow("narrow: padding only") << 480 << 1280 << QMargins(20, 8, 20, 24) << 440;
    QTest::newRow("just fits") << 1320 << 1280 << QMargins(20, 8, 20, 24) << 1280;
    QTest::newRow("wide: centred at the maximum")
        << 1700 << 1280 << QMargins(20, 8, 20, 24) << 1280;
    QTest::newRow("smaller maximum, other padding") << 900 << 600 << QMargins(12, 0, 12, 0) << 600;
}

void TestScrollColumn::columnIsCentredPaddedAndBounded()
{
    QFETCH(int, width);
    QFETCH(int, maxWidth);
    QFETCH(QMargins, padding);
    QFETCH(int, columnWidth);
    ScrollColumn area;
    area.setMaxContentWidth(maxWidth);
    area.setPadding(padding);
    area.columnLayout()->addWidget(new QLabel(QStringLiteral("Conteúdo")));
    area.resize(width, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QWidget *column = area.findChild<QWidget *>(QStringLiteral("scrollColumn"));
    QCOMPARE(column, area.column());
    const int viewportWidth = area.viewport()->width();
    // Should the viewport be narrower than the area, the room left between the paddings can drop
    // below the row's value, so the smaller of the two is expected.
    QCOMPARE(column->width(),
             std::min(columnWidth, viewportWidth - padding.left() - padding.right()));
    // Integer rounding can cost one pixel: in a 1700 viewport a 1280 column spans 210 to 1489, and
    // its centre comes out as 849 against 850.
    QVERIFY(std::abs(column->geometry().center().x() - viewportWidth / 2) <= 1);
    QCOMPARE(column->geometry().top(), padding.top());
    QVERIFY(column->geometry().left() >= padding.left());
}

void TestScrollColumn::tallContentScrollsVerticallyOnly()
{
    ScrollColumn area;
    // 30 rows of 40 pixels need at least 1200, three times the height of the area.
    for (int i = 0; i < 30; ++i) {
        auto *row = new QLabel(QStringLiteral("Linha %1").arg(i));
        row->setFixedHeight(40);
        area.columnLayout()->addWidget(row);
    }
    area.resize(480, 400);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QTRY_VERIFY(area.verticalScrollBar()->maximum() > 0);
    QVERIFY(area.verticalScrollBar()->isVisible());
    QCOMPARE(area.horizontalScrollBar()->maximum(), 0);
    // The bottom padding follows the last row.
    QCOMPARE(area.widget()->height() - area.column()->geometry().bottom() - 1, 24);
    QVERIFY(!area.viewport()->autoFillBackground());
}

// Content growing past the height brings the scroll bar in: the viewport
// narrows without the area being resized, and the column must follow.
void TestScrollColumn::columnStaysCentredWhenTheScrollBarAppears()
{
    ScrollColumn area;
    area.columnLayout()->addWidget(new QLabel(QStringLiteral("Conteúdo")));
    area.resize(1400, 400);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // No maximum was set here, so this relies on the default of 1280.
    QCOMPARE(area.column()->width(), 1280);

    auto *tall = new QWidget;
    tall->setFixedHeight(2000);
    area.columnLayout()->addWidget(tall);
    QTRY_VERIFY(area.verticalScrollBar()->isVisible());
    const int viewportWidth = area.viewport()->width();
    // Confirms that the bar really took width; otherwise the centring check below would only
    // repeat the first layout.
    QVERIFY(viewportWidth < 1400);
    QTRY_COMPARE(area.column()->width(), 1280);
    QVERIFY(std::abs(area.column()->geometry().center().x() - viewportWidth / 2) <= 1);
}

QTEST_MAIN(TestScrollColumn)
#include "tst_scroll_column.moc"
