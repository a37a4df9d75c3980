/*
 * Tests a donut chart of shares at two levels. The geometry, legend, emptiness and shading
 * functions are called directly on lists built by itemsWithValues and palette, and their numbers
 * are compared without a window. The ShareDonutChart widget is then shown in a real window and
 * examined through its ring, its legend and its child labels, found by object name. The slots
 * ending in _data fill tables of inputs and expected results, and Qt Test runs the slot of the
 * matching name once per row.
 */
#include "core/theme/app_theme.h"
#include "core/ui/empty_state.h"
#include "features/dashboard/presentation/overview/share_donut_chart.h"
#include "features/dashboard/presentation/overview/share_donut_geometry.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace orvex;

namespace {

// Angles are in radians, so a share of the total becomes a sweep by multiplying it by this.
constexpr double kFullTurn = 2 * std::numbers::pi;
// Minus a quarter turn points straight up when angle zero points right and y grows downwards, as
// on a Qt canvas.
constexpr double kTop = -std::numbers::pi / 2;

// Hues 40 degrees apart make a wrong colour index show up as a wrong colour. QColor accepts hues
// up to 359, so size may go up to 9 (last hue 320); the tests here ask for 8 at most.
QList<QColor> palette(int size)
{
    QList<QColor> colors;
    for (int i = 0; i < size; ++i)
        colors.append(QColor::fromHsv(i * 40, 200, 200));
    return colors;
}

// Labels count from 1 and transactions go 100, 200, 300, so an item can be recognised by its
// position. The share field is left at its default, which makes the legend work the percentage out
// from value and total.
QList<OperacionalShareItem> itemsWithValues(const QList<double> &values)
{
    QList<OperacionalShareItem> items;
    for (qsizetype i = 0; i < values.size(); ++i) {
        OperacionalShareItem item;
        item.label = QStringLiteral("Item %1").arg(i + 1);
        item.value = values.at(i);
        item.transactions = 100 * (i + 1);
        items.append(item);
    }
    return items;
}

} // namespace

class TestShareDonutChart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void slices_data();
    void slices();
    void coloursRepeatAfterThePalette();
    void strokeAndRingRadii_data();
    void strokeAndRingRadii();
    void emptyDecision_data();
    void emptyDecision();
    void legend_data();
    void legend();
    void legendListsAtMostEightRows();
    void sliceShades();
    void painterInputsFollowTheTheme_data();
    void painterInputsFollowTheTheme();
    void showsTheEmptyMessage_data();
    void showsTheEmptyMessage();
    void compactBelow720_data();
    void compactBelow720();
    void ringShowsTheTotal();
};

// Runs once before the first test, so that the widgets created later are measured with the
// installed fonts and the light theme.
void TestShareDonutChart::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// Each expected turn is value ÷ total, clamped to the range 0 to 1. drawnItems holds positions in
// the list of values, not positions among the slices, because items without a sweep get no slice.
void TestShareDonutChart::slices_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("total");
    QTest::addColumn<QList<int>>("drawnItems");
    QTest::addColumn<QList<double>>("turns"); // sweep of each drawn slice, in full turns
    QTest::addColumn<bool>("separators");

    // 30 ÷ 40 gives 0.75 of a turn and 10 ÷ 40 gives 0.25, which together close the ring.
    QTest::newRow("two items fill the ring")
        << QList<double>{30, 10} << 40.0 << QList<int>{0, 1} << QList<double>{0.75, 0.25} << true;
    QTest::newRow("zero item drawn as nothing")
        << QList<double>{10, 0, 30} << 40.0 << QList<int>{0, 2} << QList<double>{0.25, 0.75}
        << true;
    // Separators are still expected although one slice is left: what counts is the two items
    // passed in, not the slices drawn.
    QTest::newRow("negative value clamps to nothing")
        << QList<double>{-5, 20} << 40.0 << QList<int>{1} << QList<double>{0.5} << true;
    QTest::newRow("values short of the total leave the track bare")
        << QList<double>{10, 10} << 100.0 << QList<int>{0, 1} << QList<double>{0.1, 0.1} << true;
    // The clamp works on each slice and not on the sum: 150 ÷ 100 is cut to 1.0, 50 ÷ 100 stays
    // 0.5, and the two sweeps add up to one and a half turns.
    QTest::newRow("a value above the total clamps to one turn")
        << QList<double>{150, 50} << 100.0 << QList<int>{0, 1} << QList<double>{1.0, 0.5} << true;
    QTest::newRow("single item equal to the total")
        << QList<double>{250} << 250.0 << QList<int>{0} << QList<double>{1.0} << false;
    // A lone slice has no neighbour to be parted from, so no separator is expected even where the
    // ring stays open.
    QTest::newRow("single item short of the total")
        << QList<double>{25} << 100.0 << QList<int>{0} << QList<double>{0.25} << false;
    // The zero total must yield no slices instead of a division by zero. The separators flag is
    // true, but the expected count is the number of drawn items, which is 0.
    QTest::newRow("total of zero draws nothing")
        << QList<double>{10, 20} << 0.0 << QList<int>{} << QList<double>{} << true;
}

void TestShareDonutChart::slices()
{
    QFETCH(QList<double>, values);
    QFETCH(double, total);
    QFETCH(QList<int>, drawnItems);
    QFETCH(QList<double>, turns);
    QFETCH(bool, separators);

    const QList<QColor> colors = palette(6);
    const ShareDonutGeometry g =
        shareDonutGeometry(QSizeF(254, 254), itemsWithValues(values), total, colors);

    QCOMPARE(qsizetype(g.slices.size()), drawnItems.size());
    // Follows the ring from the top: each slice must begin where the previous one ended, so a gap
    // or an overlap fails at the first slice that is out of place.
    double start = kTop;
    for (size_t i = 0; i < g.slices.size(); ++i) {
        const DonutSlice &slice = g.slices[i];
        QCOMPARE(slice.itemIndex, drawnItems.at(qsizetype(i)));
        // The start is a running sum of doubles, so it is compared with a tolerance and not for
        // equality.
        QVERIFY2(std::abs(slice.startAngle - start) < 1e-9,
                 qPrintable(QStringLiteral("slice %1").arg(i)));
        QVERIFY(std::abs(slice.sweep - turns.at(qsizetype(i)) * kFullTurn) < 1e-9);
        // The colour follows the item, not the slice. With values 10, 0 and 30 the second slice
        // belongs to item 2 and takes colour 2, so it matches its legend row even though item 1 is
        // not drawn.
        QCOMPARE(slice.color, colors.at(slice.itemIndex % colors.size()));
        start += slice.sweep;
    }
    // A separator marks the start of every drawn slice, and only with two or more items.
    QCOMPARE(qsizetype(g.separatorAngles.size()), separators ? drawnItems.size() : 0);
    for (size_t i = 0; i < g.separatorAngles.size(); ++i)
        QCOMPARE(g.separatorAngles[i], g.slices[i].startAngle);
}

void TestShareDonutChart::coloursRepeatAfterThePalette()
{
    QList<double> values(10, 10.0);
    // Eight colours for ten items force the palette to wrap: item 8 takes 8 % 8 = 0 and item 9
    // takes 9 % 8 = 1.
    const QList<QColor> colors = palette(8);
    const ShareDonutGeometry g =
        shareDonutGeometry(QSizeF(214, 214), itemsWithValues(values), 100, colors);
    QCOMPARE(g.slices.size(), size_t(10)); // the ring draws all ten
    QCOMPARE(g.slices[8].color, colors.at(0));
    QCOMPARE(g.slices[9].color, colors.at(1));
    // Ten slices of 10 out of 100 make one full turn, so the last must end where the first began.
    QVERIFY(std::abs(g.slices[9].startAngle + g.slices[9].sweep - (kTop + kFullTurn)) < 1e-9);
}

// The stroke works out as 14 % of the shorter side: 254 × 0.14 = 35.56. The arc rectangle is inset
// by half of that, 17.78, which leaves 254 − 35.56 = 218.44. The outer radius is half the shorter
// side, 127, and the inner one is 127 − 35.56 = 91.44.
void TestShareDonutChart::strokeAndRingRadii_data()
{
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<double>("stroke");
    QTest::addColumn<QRectF>("arcRect");
    QTest::addColumn<double>("outer");
    QTest::addColumn<double>("inner");

    QTest::newRow("wide ring") << QSizeF(254, 254) << 35.56 << QRectF(17.78, 17.78, 218.44, 218.44)
                               << 127.0 << 91.44;
    QTest::newRow("compact ring") << QSizeF(214, 214) << 29.96
                                  << QRectF(14.98, 14.98, 184.04, 184.04) << 107.0 << 77.04;
    // The 200 side sets the stroke (28) and the radii (100 and 72), while the arc rectangle keeps
    // the shape of the canvas: 300 − 28 = 272 by 200 − 28 = 172.
    QTest::newRow("shorter side decides")
        << QSizeF(300, 200) << 28.0 << QRectF(14, 14, 272, 172) << 100.0 << 72.0;
}

void TestShareDonutChart::strokeAndRingRadii()
{
    QFETCH(QSizeF, canvas);
    QFETCH(double, stroke);
    QFETCH(QRectF, arcRect);
    QFETCH(double, outer);
    QFETCH(double, inner);

    // One item equal to its total is enough input here, since the expected sizes depend on the
    // canvas alone.
    const ShareDonutGeometry g = shareDonutGeometry(canvas, itemsWithValues({1}), 1, palette(1));
    QVERIFY(std::abs(g.strokeWidth - stroke) < 1e-9);
    QVERIFY(std::abs(g.arcRect.x() - arcRect.x()) < 1e-9);
    QVERIFY(std::abs(g.arcRect.width() - arcRect.width()) < 1e-9);
    QVERIFY(std::abs(g.arcRect.height() - arcRect.height()) < 1e-9);
    QVERIFY(std::abs(g.outerRingRadius - outer) < 1e-9);
    QVERIFY(std::abs(g.innerRingRadius - inner) < 1e-9);
    QCOMPARE(g.center, QPointF(canvas.width() / 2, canvas.height() / 2));
}

// The chart counts as empty without items or with a total of zero or less. The values themselves
// do not matter: a single 0 with a total of 10 is not empty and would show a bare track.
void TestShareDonutChart::emptyDecision_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("empty");
    QTest::newRow("no items") << QList<double>{} << 100.0 << true;
    QTest::newRow("items with a total of 0") << QList<double>{10, 20} << 0.0 << true;
    QTest::newRow("items with a negative total") << QList<double>{10} << -1.0 << true;
    QTest::newRow("items with a total") << QList<double>{10} << 10.0 << false;
    QTest::newRow("zero-valued items with a total") << QList<double>{0} << 10.0 << false;
}

void TestShareDonutChart::emptyDecision()
{
    QFETCH(QList<double>, values);
    QFETCH(double, total);
    QFETCH(bool, empty);
    QCOMPARE(shareDonutIsEmpty(itemsWithValues(values), total), empty);
}

// The two flags switch the legend's columns, and a column that is off must give an empty text. The
// texts expected here belong to the first row.
void TestShareDonutChart::legend_data()
{
    QTest::addColumn<bool>("showValue");
    QTest::addColumn<bool>("showCount");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QString>("valueText");

    QTest::newRow("models: counts, no values")
        << false << true << QStringLiteral("Qtd 2.900") << QString();
    // The value text begins with a space, which is part of the expected string. Thousands are
    // parted by a dot and decimals by a comma.
    QTest::newRow("payments: values, no counts")
        << true << false << QString() << QStringLiteral(" R$ 140.000,00");
}

void TestShareDonutChart::legend()
{
    QFETCH(bool, showValue);
    QFETCH(bool, showCount);
    QFETCH(QString, countText);
    QFETCH(QString, valueText);

    OperacionalShareItem withShare;
    withShare.label = QStringLiteral("NFC-e");
    withShare.value = 140000;
    withShare.transactions = 2900;
    withShare.share = 40; // the payload's share wins over value ÷ total
    OperacionalShareItem computed;
    computed.label = QStringLiteral("NF-e");
    computed.value = 12345;
    const QList<QColor> colors = palette(2);

    const QList<DonutLegendRow> rows =
        shareDonutLegend({withShare, computed}, 160000, colors, showValue, showCount);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).label, QStringLiteral("NFC-e"));
    QCOMPARE(rows.at(0).color, colors.at(0));
    QCOMPARE(rows.at(0).countText, countText);
    QCOMPARE(rows.at(0).valueText, valueText);
    // Dividing 140000 by 160000 would give 87,5%, so 40,0% proves that the share field was used.
    QCOMPARE(rows.at(0).shareText, QStringLiteral("40,0%"));
    // No share is set on this item, so it is computed: 12345 ÷ 160000 = 7.716 %, shown with one
    // decimal.
    QCOMPARE(rows.at(1).shareText, QStringLiteral("7,7%"));
    QCOMPARE(rows.at(1).color, colors.at(1));
}

// The legend stops after the first eight items in list order, while the ring goes on to draw all
// ten.
void TestShareDonutChart::legendListsAtMostEightRows()
{
    const QList<QColor> colors = palette(8);
    const QList<DonutLegendRow> rows =
        shareDonutLegend(itemsWithValues(QList<double>(10, 10.0)), 100, colors, true, false);
    QCOMPARE(rows.size(), 8);
    QCOMPARE(rows.last().label, QStringLiteral("Item 8"));
    QCOMPARE(rows.last().color, colors.at(7));
}

void TestShareDonutChart::sliceShades()
{
    // Each channel is mixed separately and rounded. For the lighter shade red is 100 + 0.12 × 155
    // = 118.6, so 119; green is 200 + 0.12 × 55 = 206.6, so 207; blue is 0.12 × 255 = 30.6, so 31.
    const DonutSliceShades shades = donutSliceShades(QColor(100, 200, 0));
    // 12 % towards white, the colour, 10 % towards black.
    QCOMPARE(shades.start.rgba(), qRgb(119, 207, 31));
    QCOMPARE(shades.middle.rgba(), qRgb(100, 200, 0));
    // Mixing 10 % of black in leaves nine tenths of each channel: 100 becomes 90 and 200 becomes
    // 180.
    QCOMPARE(shades.end.rgba(), qRgb(90, 180, 0));
}

// The three numbers are opacities. The base colours come from the arguments: gray for the track,
// white for the separators and the first palette colour for the ring.
void TestShareDonutChart::painterInputsFollowTheTheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("track");
    QTest::addColumn<double>("separator");
    QTest::addColumn<double>("ring");
    QTest::newRow("light") << false << 0.18 << 0.92 << 0.24;
    QTest::newRow("dark") << true << 0.20 << 0.70 << 0.36;
}

void TestShareDonutChart::painterInputsFollowTheTheme()
{
    QFETCH(bool, dark);
    QFETCH(double, track);
    QFETCH(double, separator);
    QFETCH(double, ring);
    const QList<QColor> colors = {QColor::fromRgba(0xFF10B981), QColor::fromRgba(0xFF008B8F)};
    const auto inputs =
        ShareDonutChart::painterInputs(itemsWithValues({1}), 1, colors, dark, Qt::white, Qt::gray);
    QCOMPARE(inputs.track.rgb(), QColor(Qt::gray).rgb());
    // An opacity stored in 8 bits moves in steps of 1 ÷ 255, about 0.004, so the tolerance accepts
    // the nearest step but not a different setting.
    QVERIFY(std::abs(inputs.track.alphaF() - track) < 0.005);
    QCOMPARE(inputs.separator.rgb(), QColor(Qt::white).rgb());
    QVERIFY(std::abs(inputs.separator.alphaF() - separator) < 0.005);
    QCOMPARE(inputs.ring.rgb(), colors.at(0).rgb());
    QVERIFY(std::abs(inputs.ring.alphaF() - ring) < 0.005);

    // The painter asks for a repaint only when an input changed.
    const detail::ShareDonutPainter before(inputs);
    // The new painter is asked about the old one. Equal inputs held by two separate objects must
    // count as unchanged, so the comparison is by content and not by identity.
    QVERIFY(!detail::ShareDonutPainter(inputs).shouldRepaint(before));
    auto changed = inputs;
    // The total alone differs, which must be enough to trigger a repaint.
    changed.total = 2;
    QVERIFY(detail::ShareDonutPainter(changed).shouldRepaint(before));
}

// Both ways of being empty must reach the widget: a total of zero despite items, and no items
// despite a total.
void TestShareDonutChart::showsTheEmptyMessage_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("total");
    QTest::newRow("total of 0 with items") << QList<double>{10, 20} << 0.0;
    QTest::newRow("no items") << QList<double>{} << 50.0;
}

void TestShareDonutChart::showsTheEmptyMessage()
{
    QFETCH(QList<double>, values);
    QFETCH(double, total);
    const QString message = QStringLiteral("Nenhuma venda por modelo encontrada.");
    ShareDonutChart chart(itemsWithValues(values), total, palette(6), message, false, true);
    chart.resize(800, 300);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QVERIFY(chart.isEmptyState());
    auto *empty = chart.findChild<EmptyState *>();
    QVERIFY(empty);
    QCOMPARE(empty->message(), message);
    QCOMPARE(empty->iconName(), QStringLiteral("pie_chart"));
    // The message keeps a height of its own, below the 300 given to the chart.
    QCOMPARE(empty->height(), 260);
    // The legend must not exist at all in the empty state; a hidden one would still be found by
    // findChild.
    QVERIFY(!chart.findChild<QWidget *>(QStringLiteral("donutLegend")));
}

// 720 itself already gets the wide layout, so the two rows sit on either side of the limit.
void TestShareDonutChart::compactBelow720_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("diameter");
    QTest::newRow("719 px") << 719 << true << 230;
    QTest::newRow("720 px") << 720 << false << 270;
}

void TestShareDonutChart::compactBelow720()
{
    QFETCH(int, width);
    QFETCH(bool, compact);
    QFETCH(int, diameter);

    ShareDonutChart chart(itemsWithValues({60, 30, 10}), 100, palette(6), QString(), true, false);
    chart.resize(width, 600);
    chart.show();
    // Child positions are settled by the layout once the window is shown, so the geometry is read
    // after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QCOMPARE(chart.isCompact(), compact);
    QCOMPARE(chart.ring()->circleDiameter(), diameter);
    // The canvas is 16 narrower than the circle: 230 gives 214 and 270 gives 254, the two square
    // canvases used in the geometry tests.
    QCOMPARE(chart.ring()->canvasRect().width(), diameter - 16.0);
    auto *legend = chart.findChild<QWidget *>(QStringLiteral("donutLegend"));
    QVERIFY(legend);
    if (compact) {
        // Ring centred above the legend.
        QVERIFY(legend->geometry().top() > chart.ring()->geometry().bottom());
        // Centres are whole pixels, so an odd and an even width may differ by one.
        QVERIFY(std::abs(chart.ring()->geometry().center().x() - chart.rect().center().x()) <= 1);
    } else {
        // Ring at the left, legend filling the rest.
        QCOMPARE(chart.ring()->geometry().left(), 0);
        QVERIFY(legend->geometry().left() > chart.ring()->geometry().right());
        // QRect::right() is left + width − 1, so the last pixel column of the chart is width − 1.
        QVERIFY(legend->geometry().right() >= chart.width() - 1);
    }
}

void TestShareDonutChart::ringShowsTheTotal()
{
    // The last two flags switch on values and counts in the legend. Here values are on and counts
    // off, so two legendValue labels and no legendCount label are expected.
    ShareDonutChart chart(
        itemsWithValues({1000, 234.5}), 1234.5, palette(6), QString(), true, false);
    chart.resize(900, 400);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QCOMPARE(chart.findChild<QLabel *>(QStringLiteral("donutTotalCaption"))->text(),
             QStringLiteral("Total"));
    QCOMPARE(chart.ring()->totalText(), QStringLiteral("R$ 1.234,50"));
    const QList<QLabel *> values = chart.findChildren<QLabel *>(QStringLiteral("legendValue"));
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.at(1)->text(), QStringLiteral(" R$ 234,50"));
    QVERIFY(chart.findChildren<QLabel *>(QStringLiteral("legendCount")).isEmpty());
}

// Creates the QApplication that the widgets and qApp need. The .moc file is included below because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestShareDonutChart)
#include "tst_share_donut_chart.moc"
