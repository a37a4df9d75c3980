/*
 * Tests the calculations behind the sales charts without creating a widget: variations, date
 * labels, bar fractions, slot ranking and the pixel positions of lines, points and labels. Most
 * cases are tables of input and expected result, and small builders turn plain lists of totals
 * into the daily points and hourly slots that the functions take. The hourly chart is tested on a
 * canvas of 470 x 250, which leaves a plot of 400 x 200, so the expected coordinates can be
 * checked by hand.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"

#include <QTest>

using namespace orvex;

namespace {

// Total i is dated March i + 1 at 10:00. A list may hold at most 31 totals, as a later day would
// make an invalid QDate.
QList<DailySalePoint> points(const QList<double> &totals)
{
    QList<DailySalePoint> list;
    for (qsizetype i = 0; i < totals.size(); ++i)
        list.append({QDateTime(QDate(2025, 3, int(i) + 1), QTime(10, 0)), totals.at(i)});
    return list;
}

// Builds one-hour slots in a row, each ending where the next starts. With the default first hour,
// {5, 10} becomes 08:00 to 09:00 and 09:00 to 10:00.
QList<HourlySaleSlot> slotList(const QList<double> &totals, int firstHour = 8)
{
    QList<HourlySaleSlot> list;
    for (qsizetype i = 0; i < totals.size(); ++i) {
        HourlySaleSlot slot;
        // The hour is padded to two digits because slots are ordered by comparing their labels as
        // text.
        slot.startLabel = QStringLiteral("%1:00").arg(firstHour + int(i), 2, 10, QLatin1Char('0'));
        slot.endLabel =
            QStringLiteral("%1:00").arg(firstHour + int(i) + 1, 2, 10, QLatin1Char('0'));
        slot.total = totals.at(i);
        list.append(slot);
    }
    return list;
}

// Pulls one field out of each bar so that a whole row of the table can be compared at once;
// largestOf() does the same for the flag.
QList<double> fractionsOf(const QList<DailyBar> &bars)
{
    QList<double> out;
    for (const DailyBar &bar : bars)
        out.append(bar.fraction);
    return out;
}

QList<bool> largestOf(const QList<DailyBar> &bars)
{
    QList<bool> out;
    for (const DailyBar &bar : bars)
        out.append(bar.largest);
    return out;
}

} // namespace

// Several slots bear the name of the function they test. Inside the class that name finds the slot
// first, so those calls need the orvex:: prefix to reach the function.
class TestVendasChartGeometry : public QObject
{
    Q_OBJECT
private slots:
    void variation_data();
    void variation();
    void previousPeriodLabel_data();
    void previousPeriodLabel();
    void goalAttainment_data();
    void goalAttainment();
    void dailyBars_data();
    void dailyBars();
    void dailyBarLabelsAndTooltips();
    void dailyBarLayoutSharesTheWidth();
    void ranking();
    void hourOrderComparesText();
    void hourLabelIndexes_data();
    void hourLabelIndexes();
    void gridValues_data();
    void gridValues();
    void pointPositions_data();
    void pointPositions();
    void hourLabelBoxes();
    void tooSmallCanvasDrawsNothing_data();
    void tooSmallCanvasDrawsNothing();
};

// The result is the difference as a percentage of the reference: (900 - 1000) / 1000 gives -10. A
// reference of 0 gives 0 instead of a division by zero.
void TestVendasChartGeometry::variation_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("expected");
    QTest::newRow("no reference") << 900.0 << 0.0 << 0.0;
    QTest::newRow("below the goal") << 900.0 << 1000.0 << -10.0;
    QTest::newRow("above") << 1500.0 << 1000.0 << 50.0;
    QTest::newRow("equal") << 1000.0 << 1000.0 << 0.0;
}

void TestVendasChartGeometry::variation()
{
    QFETCH(double, current);
    QFETCH(double, reference);
    QFETCH(double, expected);
    QCOMPARE(salesVariation(current, reference), expected);
}

// Each end moves back one year on its own, and two ends that land on the same day are written as
// one date. A leap day has no counterpart in the year before and becomes 1 March.
void TestVendasChartGeometry::previousPeriodLabel_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("label");
    QTest::newRow("ten days of March")
        << QDate(2025, 3, 1) << QDate(2025, 3, 10) << QStringLiteral("01/03/2024 a 10/03/2024");
    QTest::newRow("leap day alone becomes 1 March")
        << QDate(2024, 2, 29) << QDate(2024, 2, 29) << QStringLiteral("01/03/2023");
    QTest::newRow("a single day") << QDate(2025, 6, 15) << QDate(2025, 6, 15)
                                  << QStringLiteral("15/06/2024");
    // 28 February keeps its date and the leap day moves to 1 March, so two different days remain
    // and both are written.
    QTest::newRow("28 Feb to leap day collapses")
        << QDate(2024, 2, 28) << QDate(2024, 2, 29) << QStringLiteral("28/02/2023 a 01/03/2023");
    // The leap day moves to 1 March 2023, where the other end lands as well, so one date is left.
    QTest::newRow("leap day and 1 March meet on one day")
        << QDate(2024, 2, 29) << QDate(2024, 3, 1) << QStringLiteral("01/03/2023");
    // The ends lie in different years, so each loses a year from its own: 2025 becomes 2024 and
    // 2026 becomes 2025.
    QTest::newRow("across the new year")
        << QDate(2025, 12, 25) << QDate(2026, 1, 5) << QStringLiteral("25/12/2024 a 05/01/2025");
}

void TestVendasChartGeometry::previousPeriodLabel()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, label);
    QCOMPARE(orvex::previousPeriodLabel(start, end), label);
}

// A goal of zero or less gives 0% whatever was sold. Otherwise the share is rounded to a whole
// percent and not capped at 100: 1235 / 1000 is 123.5, shown as 124%.
void TestVendasChartGeometry::goalAttainment_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("goal");
    QTest::addColumn<QString>("text");
    QTest::newRow("three quarters") << 45000.0 << 60000.0 << QStringLiteral("75%");
    QTest::newRow("no goal") << 45000.0 << 0.0 << QStringLiteral("0%");
    QTest::newRow("negative goal") << 45000.0 << -1.0 << QStringLiteral("0%");
    QTest::newRow("above the goal, rounded") << 1235.0 << 1000.0 << QStringLiteral("124%");
    QTest::newRow("nothing sold") << 0.0 << 1000.0 << QStringLiteral("0%");
}

void TestVendasChartGeometry::goalAttainment()
{
    QFETCH(double, total);
    QFETCH(double, goal);
    QFETCH(QString, text);
    QCOMPARE(goalAttainmentText(total, goal), text);
}

// A bar's fraction is its total over the largest total, but never below 0.04, so a day with no
// sales still shows a stub. For {1, 1000} the first fraction would be 0.001 and is raised to 0.04.
void TestVendasChartGeometry::dailyBars_data()
{
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QList<double>>("fractions");
    QTest::addColumn<QList<bool>>("largest");
    QTest::newRow("0, 50 and 100: stub, half, full; only the maximum green")
        << QList<double>{0, 50, 100} << QList<double>{0.04, 0.5, 1.0}
        << QList<bool>{false, false, true};
    // With a maximum of 0 there is nothing to divide by, so every bar is a stub. Each total still
    // equals the maximum, and so each bar is marked as largest.
    QTest::newRow("all zero: stubs, all green")
        << QList<double>{0, 0, 0} << QList<double>{0.04, 0.04, 0.04}
        << QList<bool>{true, true, true};
    QTest::newRow("a tiny day keeps the stub")
        << QList<double>{1, 1000} << QList<double>{0.04, 1.0} << QList<bool>{false, true};
    // The flag marks every bar that equals the maximum, not just the first one found.
    QTest::newRow("two days share the maximum")
        << QList<double>{80, 40, 80} << QList<double>{1.0, 0.5, 1.0}
        << QList<bool>{true, false, true};
    QTest::newRow("a single day") << QList<double>{10} << QList<double>{1.0} << QList<bool>{true};
    QTest::newRow("a negative correction is a stub")
        << QList<double>{-20, 40} << QList<double>{0.04, 1.0} << QList<bool>{false, true};
}

void TestVendasChartGeometry::dailyBars()
{
    QFETCH(QList<double>, totals);
    QFETCH(QList<double>, fractions);
    QFETCH(QList<bool>, largest);
    const QList<DailyBar> bars = orvex::dailyBars(points(totals));
    QCOMPARE(fractionsOf(bars), fractions);
    QCOMPARE(largestOf(bars), largest);
}

// The day label has no leading zero, while the tooltip has the full date and the amount on two
// lines.
void TestVendasChartGeometry::dailyBarLabelsAndTooltips()
{
    const QList<DailyBar> bars = orvex::dailyBars(points({1234.5, 10}));
    QCOMPARE(bars.at(0).dayLabel, QStringLiteral("1"));
    QCOMPARE(bars.at(0).tooltip, QStringLiteral("01/03/2025\nR$ 1.234,50"));
    QCOMPARE(bars.at(1).dayLabel, QStringLiteral("2"));
}

// Four bars on a width of 400 get columns of 100 each. The label takes the full column at the
// bottom of the canvas, and the bar stays within the column's sides and above the label.
void TestVendasChartGeometry::dailyBarLayoutSharesTheWidth()
{
    const QList<DailyBar> bars = orvex::dailyBars(points({0, 50, 100, 25}));
    const QList<DailyBarBoxes> boxes = dailyBarLayout(bars, QSizeF(400, kDailyChartHeight));
    QCOMPARE(boxes.size(), 4);
    // The bottom of the first bar serves as the common base line, and the loop checks the others
    // against it. It is also the full bar height, so a bar with fraction 1 reaches the top of the
    // canvas at y = 0.
    const double barArea = boxes.first().bar.bottom();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(boxes.at(i).label.left(), 100.0 * i);
        QCOMPARE(boxes.at(i).label.width(), 100.0);
        QCOMPARE(boxes.at(i).label.bottom(), double(kDailyChartHeight));
        QVERIFY(boxes.at(i).bar.left() >= boxes.at(i).label.left());
        QVERIFY(boxes.at(i).bar.right() <= boxes.at(i).label.right());
        QCOMPARE(boxes.at(i).bar.bottom(), barArea); // all bars stand on one line
        QVERIFY(barArea <= boxes.at(i).label.top());
        QCOMPARE(boxes.at(i).bar.height(), barArea * bars.at(i).fraction);
    }
    QVERIFY(dailyBarLayout({}, QSizeF(400, 190)).isEmpty());
}

// Equal totals keep their incoming order, so the ranking must be stable: 09:00 and 12:00 both have
// 50, and 09:00 stays ahead.
void TestVendasChartGeometry::ranking()
{
    QList<HourlySaleSlot> list = slotList({30, 50, 30, 10, 50});
    const QList<HourlySaleSlot> ranked = rankedSlots(list);
    QStringList order;
    for (const HourlySaleSlot &slot : ranked)
        order.append(slot.startLabel);
    // Largest first, equal totals in payload order.
    QCOMPARE(order,
             (QStringList{QStringLiteral("09:00"),
                          QStringLiteral("12:00"),
                          QStringLiteral("08:00"),
                          QStringLiteral("10:00"),
                          QStringLiteral("11:00")}));
    QCOMPARE(largestSlotTotal(list), 50.0);
    // The largest total has a floor of 0, so slots with only negative totals do not yield a
    // negative scale.
    QCOMPARE(largestSlotTotal(slotList({-5, -1})), 0.0);
    QCOMPARE(largestSlotTotal({}), 0.0);
}

void TestVendasChartGeometry::hourOrderComparesText()
{
    QList<HourlySaleSlot> list = slotList({1, 2, 3}, 8); // 08:00 09:00 10:00
    list.append(slotList({4}, 7));                       // 07:00
    // The unpadded label follows 10:00 because the character 9 sorts after 1.
    list[1].startLabel = QStringLiteral("9:00");         // text order puts "9:00" last
    QStringList order;
    for (const HourlySaleSlot &slot : slotsInHourOrder(list))
        order.append(slot.startLabel);
    QCOMPARE(order,
             (QStringList{QStringLiteral("07:00"),
                          QStringLiteral("08:00"),
                          QStringLiteral("10:00"),
                          QStringLiteral("9:00")}));
}

// Up to 8 slots are all labelled. The larger rows agree with a step of count / 6 rounded up: 9 and
// 12 give 2, 13 gives 3 and 24 gives 4. The last slot is added when the step misses it, as with 11
// after 10.
void TestVendasChartGeometry::hourLabelIndexes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("indexes");
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("one") << 1 << QList<int>{0};
    QTest::newRow("8: every slot") << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("9: step 2") << 9 << QList<int>{0, 2, 4, 6, 8};
    QTest::newRow("12: step 2 and the last") << 12 << QList<int>{0, 2, 4, 6, 8, 10, 11};
    QTest::newRow("13: step 3") << 13 << QList<int>{0, 3, 6, 9, 12};
    QTest::newRow("24: step 4 and the last") << 24 << QList<int>{0, 4, 8, 12, 16, 20, 23};
}

void TestVendasChartGeometry::hourLabelIndexes()
{
    QFETCH(int, count);
    QFETCH(QList<int>, indexes);
    QCOMPARE(orvex::hourLabelIndexes(count), indexes);
    // The chart must label exactly the slots that the index function selects. Hours start at 0
    // here so that 24 slots fit into one day.
    const HourlyChartGeometry g =
        hourlyChartGeometry(slotList(QList<double>(count, 1.0), 0), 1, QSizeF(600, 260));
    QList<int> drawn;
    for (const HourlyChartGeometry::HourLabel &label : g.hourLabels)
        drawn.append(label.index);
    QCOMPARE(drawn, indexes);
}

// Five lines run from the maximum down to 0 in quarters, with labels rounded to whole numbers. For
// 1234 the middle ones are 925.5, 617 and 308.5, written 926, 617 and 309.
void TestVendasChartGeometry::gridValues_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("a round maximum") << 4000.0
                                     << QStringList{QStringLiteral("4.000"),
                                                    QStringLiteral("3.000"),
                                                    QStringLiteral("2.000"),
                                                    QStringLiteral("1.000"),
                                                    QStringLiteral("0")};
    QTest::newRow("quarters rounded to whole numbers") << 1234.0
                                                       << QStringList{QStringLiteral("1.234"),
                                                                      QStringLiteral("926"),
                                                                      QStringLiteral("617"),
                                                                      QStringLiteral("309"),
                                                                      QStringLiteral("0")};
    QTest::newRow("all totals 0") << 0.0
                                  << QStringList{QStringLiteral("0"),
                                                 QStringLiteral("0"),
                                                 QStringLiteral("0"),
                                                 QStringLiteral("0"),
                                                 QStringLiteral("0")};
}

void TestVendasChartGeometry::gridValues()
{
    QFETCH(double, maximum);
    QFETCH(QStringList, labels);
    // The scale comes from the maximum passed in, not from the slots, whose totals are just 1 and
    // 2 here.
    const HourlyChartGeometry g = hourlyChartGeometry(slotList({1, 2}), maximum, QSizeF(470, 250));
    QVERIFY(g.drawable);
    // On 470 x 250 this leaves margins of 58 on the left, 12 at the top and right, and 38 at the
    // bottom.
    QCOMPARE(g.plot, QRectF(58, 12, 400, 200));
    QStringList drawn;
    QList<double> ys;
    for (const HourlyChartGeometry::GridLine &line : g.grid) {
        drawn.append(line.label);
        ys.append(line.y);
        QCOMPARE(line.x1, 58.0);
        QCOMPARE(line.x2, 458.0);
        QCOMPARE(line.labelBox.left(), 0.0);
        QCOMPARE(line.labelBox.width(), 50.0);
        // The label box starts 7 above its line and ends at x = 50, which is 8 short of the plot.
        QCOMPARE(line.labelBox.top(), line.y - 7);
    }
    QCOMPARE(drawn, labels);
    // The plot height of 200 makes four steps of 50, starting from the top edge at 12.
    QCOMPARE(ys, (QList<double>{12, 62, 112, 162, 212}));
}

void TestVendasChartGeometry::pointPositions_data()
{
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QList<QPointF>>("expected");
    // Canvas 470 x 250: plot x 58..458 (A = 400), y 12..212 (P = 200).
    QTest::newRow("a single slot stands in the middle")
        << QList<double>{50} << 100.0 << QList<QPointF>{{258, 112}};
    // Slots are spaced at width / (count - 1), so the first and last points lie on the plot's
    // edges: 400 / 2 = 200 apart for three slots.
    QTest::newRow("spread over the width")
        << QList<double>{0, 100, 50} << 100.0 << QList<QPointF>{{58, 212}, {258, 12}, {458, 112}};
    QTest::newRow("all totals 0 run along the bottom")
        << QList<double>{0, 0, 0} << 0.0 << QList<QPointF>{{58, 212}, {258, 212}, {458, 212}};
    // -10 of 100 is treated as 0 and 200 of 100 as 1, which keeps both points inside the plot.
    QTest::newRow("ratio clamped to 0..1")
        << QList<double>{-10, 200} << 100.0 << QList<QPointF>{{58, 212}, {458, 12}};
}

void TestVendasChartGeometry::pointPositions()
{
    QFETCH(QList<double>, totals);
    QFETCH(double, maximum);
    QFETCH(QList<QPointF>, expected);
    QCOMPARE(hourlyChartGeometry(slotList(totals), maximum, QSizeF(470, 250)).points, expected);
}

// Each label box is 52 wide and centred on its point, so it starts 26 to the left of it. The first
// box therefore begins at 32, left of the plot.
void TestVendasChartGeometry::hourLabelBoxes()
{
    const HourlyChartGeometry g = hourlyChartGeometry(slotList({5, 10}), 10, QSizeF(470, 250));
    QCOMPARE(g.hourLabels.size(), 2);
    QCOMPARE(g.hourLabels.at(0).text, QStringLiteral("08:00"));
    QCOMPARE(g.hourLabels.at(0).box.topLeft(), QPointF(58 - 26, 224)); // 12 below the plot
    QCOMPARE(g.hourLabels.at(0).box.width(), 52.0);
    QCOMPARE(g.hourLabels.at(1).box.left(), 458.0 - 26);
}

// The margins take up 58 + 12 = 70 of the width and 12 + 38 = 50 of the height. One more pixel
// leaves a plot 1 wide or 1 high, which is enough to draw.
void TestVendasChartGeometry::tooSmallCanvasDrawsNothing_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("drawable");
    QTest::newRow("70 wide") << QSizeF(70, 260) << false;
    QTest::newRow("71 wide") << QSizeF(71, 260) << true;
    QTest::newRow("50 high") << QSizeF(400, 50) << false;
    QTest::newRow("51 high") << QSizeF(400, 51) << true;
}

void TestVendasChartGeometry::tooSmallCanvasDrawsNothing()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, drawable);
    const HourlyChartGeometry g = hourlyChartGeometry(slotList({1, 2, 3}), 3, size);
    QCOMPARE(g.drawable, drawable);
    // A canvas that cannot be drawn on must also return empty lists, not just a false flag.
    if (!drawable) {
        QVERIFY(g.grid.isEmpty());
        QVERIFY(g.points.isEmpty());
        QVERIFY(g.hourLabels.isEmpty());
    }
}

// No window system is needed, as this main creates a QCoreApplication and the tests touch no
// widgets.
QTEST_GUILESS_MAIN(TestVendasChartGeometry)
#include "tst_vendas_chart_geometry.moc"
