/*
 * Checks the pure arithmetic behind the financeiro line chart, from series and a canvas size to
 * axis maximum, grid lines, date labels and paths. The small functions for the axis, the label
 * indexes and the kinds are driven by data tables, and the rest goes through chartGeometry with
 * hand-computed pixels. Most cases share a 466 by 230 canvas, whose plot runs from x 58 to 458 and
 * from y 12 down to 202, so expected coordinates can be worked out from those edges.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_chart_geometry.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex;
using namespace orvex::financeiro;

namespace {

// The hour lets a test place a point later in the day, to show that the position depends on the
// date alone.
FinanceiroPoint point(const QDate &day, double value, int hour = 0)
{
    return {QDateTime(day, QTime(hour, 0)), value};
}

FinanceiroSeries series(QList<FinanceiroPoint> points,
                        FinanceiroSeriesKind kind = FinanceiroSeriesKind::info)
{
    FinanceiroSeries s;
    s.points = std::move(points);
    s.kind = kind;
    return s;
}

// The offsets used below stay inside March, so the expected label texts run from 01/03 to 05/03.
const QDate kFirst(2025, 3, 1);

} // namespace

// Qt Test runs each slot with a matching _data slot once per row of that table; the remaining
// slots run once.
class TestFinanceiroChartGeometry : public QObject
{
    Q_OBJECT
private slots:
    void niceMax_data();
    void niceMax();
    void dateLabelIndexes_data();
    void dateLabelIndexes();
    void kindByName_data();
    void kindByName();

    void plotAndGridFollowTheCanvas();
    void dateLabelsSitUnderTheirDays_data();
    void dateLabelsSitUnderTheirDays();
    void pointsJoinInPayloadOrderOnTheirCalendarDay();
    void negativeValuesFallBelowThePlot();
    void seriesWithoutPointsAreNotDrawn();
};

// The larger peaks fit 18 percent of headroom followed by rounding up to 1, 2, 5 or 10 times a
// power of ten: 4300 becomes 5074, just past 5000, so the axis ends at 10000. A peak of zero or
// less gets a fixed 100, which keeps the scale from dividing by zero.
void TestFinanceiroChartGeometry::niceMax_data()
{
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("expected");
    QTest::newRow("zero peak") << 0.0 << 100.0;
    QTest::newRow("negative peak") << -50.0 << 100.0;
    QTest::newRow("1 000 rounds to a factor of two") << 1000.0 << 2000.0;
    QTest::newRow("4 300 needs a factor of ten") << 4300.0 << 10000.0;
    QTest::newRow("50 to a hundred") << 50.0 << 100.0;
    // With headroom 0.3 is still under 0.5, yet 2 is expected, so the steps are not carried down
    // below one.
    QTest::newRow("below one") << 0.3 << 2.0;
    QTest::newRow("85 000 crosses into six digits") << 85000.0 << 200000.0;
    QTest::newRow("factor of five") << 3000.0 << 5000.0;
    // This peak times 1.18 is 2000 to within rounding, so a value landing on a step must stay
    // there and not jump on to 5000.
    QTest::newRow("headroom exactly at the factor") << 1694.915254237288 << 2000.0;
}

void TestFinanceiroChartGeometry::niceMax()
{
    QFETCH(double, peak);
    QFETCH(double, expected);
    QCOMPARE(niceAxisMax(peak), expected);
}

// The labels are the first index, count / 2 and the last, without repeats. For 31 dates that gives
// 0, 15 and 30; for 2 dates the middle is 1, which is also the last, so two labels remain.
void TestFinanceiroChartGeometry::dateLabelIndexes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("no dates") << 0 << QList<int>{};
    QTest::newRow("one date, one label") << 1 << QList<int>{0};
    QTest::newRow("two dates, both ends") << 2 << QList<int>{0, 1};
    QTest::newRow("five dates") << 5 << QList<int>{0, 2, 4};
    QTest::newRow("a week") << 7 << QList<int>{0, 3, 6};
    QTest::newRow("a month of 31 days") << 31 << QList<int>{0, 15, 30};
    QTest::newRow("90 days, middle rounded down") << 90 << QList<int>{0, 45, 89};
}

void TestFinanceiroChartGeometry::dateLabelIndexes()
{
    QFETCH(int, count);
    QFETCH(QList<int>, expected);
    // The namespace is required: inside this class the plain name finds the test slot, which hides
    // the free function.
    QCOMPARE(financeiro::dateLabelIndexes(count), expected);
}

// Matching is case-sensitive after trimming, and a name that does not match falls back to neutral
// without an error. The colours are written as alpha, red, green, blue, with alpha fully opaque.
void TestFinanceiroChartGeometry::kindByName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FinanceiroSeriesKind>("expected");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("danger in red") << "danger" << FinanceiroSeriesKind::danger << QRgb(0xFFEF4444);
    QTest::newRow("success in green")
        << "success" << FinanceiroSeriesKind::success << QRgb(0xFF10B981);
    QTest::newRow("warning in amber")
        << "warning" << FinanceiroSeriesKind::warning << QRgb(0xFFF59E0B);
    QTest::newRow("info in teal") << "info" << FinanceiroSeriesKind::info << QRgb(0xFF007D83);
    QTest::newRow("neutral in turquoise")
        << "neutral" << FinanceiroSeriesKind::neutral << QRgb(0xFF14B8A6);
    QTest::newRow("a capital letter is another name")
        << "Danger" << FinanceiroSeriesKind::neutral << QRgb(0xFF14B8A6);
    QTest::newRow("upper case") << "SUCCESS" << FinanceiroSeriesKind::neutral << QRgb(0xFF14B8A6);
    QTest::newRow("blanks around are trimmed")
        << " info " << FinanceiroSeriesKind::info << QRgb(0xFF007D83);
    QTest::newRow("unknown name") << "overdue" << FinanceiroSeriesKind::neutral << QRgb(0xFF14B8A6);
}

// Goes through fromJson with an object holding just the kind, so parsing must also cope with the
// other keys being absent.
void TestFinanceiroChartGeometry::kindByName()
{
    QFETCH(QString, kind);
    QFETCH(FinanceiroSeriesKind, expected);
    QFETCH(QRgb, color);
    boost::json::object object;
    object["kind"] = kind.toStdString();
    const FinanceiroSeries read = FinanceiroSeries::fromJson(object);
    QCOMPARE(read.kind, expected);
    QCOMPARE(seriesColor(read.kind).rgba(), color);
}

// The margins are 58 left, 12 top, 8 right and 28 bottom, which leaves 400 by 190. The peak of
// 1000 gives an axis to 2000, and five lines split it into steps of 500 that lie 47.5 pixels
// apart.
void TestFinanceiroChartGeometry::plotAndGridFollowTheCanvas()
{
    const auto g = chartGeometry({series({point(kFirst, 1000), point(kFirst.addDays(1), 400)})},
                                 QSizeF(466, 230));
    QCOMPARE(g.plot, QRectF(58, 12, 400, 190));
    QCOMPARE(g.maxValue, 2000.0);
    QCOMPARE(g.gridLines.size(), 5);
    // Grid lines run from value 0 at the bottom upwards, so the first has the largest y and the
    // middle one is at 202 - 95 = 107.
    QCOMPARE(g.gridLines.first().y, 202.0);
    QCOMPARE(g.gridLines.last().y, 12.0);
    QCOMPARE(g.gridLines.at(2).y, 107.0);
    QStringList labels;
    for (const ChartGridLine &line : g.gridLines)
        labels << line.label.text;
    QCOMPARE(labels, (QStringList{"0", "500", "1,0 mil", "1,5 mil", "2,0 mil"}));
    // Right-aligned in a 50-wide box from the left edge, top 8 above the line.
    QCOMPARE(g.gridLines.last().label.rect.topLeft(), QPointF(0, 4));
    QCOMPARE(g.gridLines.last().label.rect.width(), 50.0);

    // A tiny canvas keeps a plot of at least one pixel.
    const auto tiny = chartGeometry({series({point(kFirst, 1)})}, QSizeF(20, 10));
    // The margins alone need 66 by 40, so subtracting them from 20 by 10 would give a negative
    // size.
    QCOMPARE(tiny.plot.size(), QSizeF(1, 1));

    // Top labels of the peaks the chart meets: 0, 1 000 and 85 000.
    QCOMPARE(
        chartGeometry({series({point(kFirst, 0)})}, QSizeF(466, 230)).gridLines.last().label.text,
        QStringLiteral("100"));
    QCOMPARE(chartGeometry({series({point(kFirst, 85000)})}, QSizeF(466, 230))
                 .gridLines.last()
                 .label.text,
             QStringLiteral("200 mil"));
}

void TestFinanceiroChartGeometry::dateLabelsSitUnderTheirDays_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<double>>("centres");
    QTest::addColumn<QStringList>("texts");
    // Plot from x = 58 to 458 (400 wide) on a canvas 466 wide: a label
    // centred on the last day would end at 486, so it moves in to end at 466.
    QTest::newRow("one date in the middle") << 1 << QList<double>{258} << QStringList{"01/03"};
    QTest::newRow("two dates at both edges")
        << 2 << QList<double>{58, 438} << QStringList{"01/03", "02/03"};
    QTest::newRow("five dates, the middle one too")
        << 5 << QList<double>{58, 258, 438} << QStringList{"01/03", "03/03", "05/03"};
}

// Rebuilds the days in reverse, so the ascending label texts also prove that the dates get sorted.
void TestFinanceiroChartGeometry::dateLabelsSitUnderTheirDays()
{
    QFETCH(int, days);
    QFETCH(QList<double>, centres);
    QFETCH(QStringList, texts);
    QList<FinanceiroPoint> points;
    for (int i = days - 1; i >= 0; --i) // out of order on purpose
        points.append(point(kFirst.addDays(i), 10));
    const auto g = chartGeometry({series(points)}, QSizeF(466, 230));
    QCOMPARE(g.dates.size(), days);
    QList<double> shownCentres;
    QStringList shownTexts;
    for (const ChartTextBox &label : g.dateLabels) {
        shownCentres << label.rect.center().x();
        shownTexts << label.text;
        // The bottom of the plot is 202, which puts the label tops at 210.
        QCOMPARE(label.rect.top(), g.plot.bottom() + 8);
        QCOMPARE(label.rect.width(), 56.0);
        QVERIFY(label.rect.left() >= 0 && label.rect.right() <= 466);
    }
    QCOMPARE(shownCentres, centres);
    QCOMPARE(shownTexts, texts);
}

// Dates are the sorted union of both series, with the shared third day counted once. One axis
// serves both paths, so the second is scaled by the first one's peak of 1000.
void TestFinanceiroChartGeometry::pointsJoinInPayloadOrderOnTheirCalendarDay()
{
    // Two series over three days; the second has a point in the afternoon of day 2
    // and lists its days backwards.
    const auto g =
        chartGeometry({series({point(kFirst, 500), point(kFirst.addDays(2), 1000)}),
                       series({point(kFirst.addDays(2), 0), point(kFirst.addDays(1), 250, 15)},
                              FinanceiroSeriesKind::danger)},
                      QSizeF(466, 230));
    QCOMPARE(g.dates, (QList<QDate>{kFirst, kFirst.addDays(1), kFirst.addDays(2)}));
    QCOMPARE(g.maxValue, 2000.0);
    QCOMPARE(g.paths.size(), 2);
    // The first series has no value for day 2 and gets no point there; its line runs straight from
    // x 58 to 458. Heights are value / 2000 * 190, so 500 rises 47.5 pixels.
    QCOMPARE(g.paths.at(0).points, (QList<QPointF>{{58, 202 - 47.5}, {458, 202 - 95}}));
    QCOMPARE(g.paths.at(1).kind, FinanceiroSeriesKind::danger);
    // Points keep the order of the payload, so this path runs right to left. The 15:00 point sits
    // exactly on day 2 at x 258, not shifted towards day 3.
    QCOMPARE(g.paths.at(1).points, (QList<QPointF>{{458, 202}, {258, 202 - 23.75}}));
}

// The highest value is 0, so the axis takes its fallback of 100. Values are not clamped: on that
// scale -500 lies 950 pixels under the zero line.
void TestFinanceiroChartGeometry::negativeValuesFallBelowThePlot()
{
    const auto g = chartGeometry({series({point(kFirst, -500), point(kFirst.addDays(1), 0)})},
                                 QSizeF(466, 230));
    QCOMPARE(g.maxValue, 100.0);
    QVERIFY(g.paths.first().points.first().y() > g.plot.bottom());
}

// A series without points is dropped before drawing, and when none is left the geometry is empty,
// grid included.
void TestFinanceiroChartGeometry::seriesWithoutPointsAreNotDrawn()
{
    const FinanceiroSeries empty = series({});
    const FinanceiroSeries full = series({point(kFirst, 10)}, FinanceiroSeriesKind::warning);
    QCOMPARE(drawnSeries({empty, full, empty}), QList<FinanceiroSeries>{full});
    const auto g = chartGeometry({empty}, QSizeF(466, 230));
    QVERIFY(g.isEmpty());
    QVERIFY(g.gridLines.isEmpty());
    QCOMPARE(chartGeometry({empty, full}, QSizeF(466, 230)).paths.size(), 1);
}

// Nothing here needs an application object or event loop, so the main function creates none. The
// moc include below is needed because the Q_OBJECT class lives in a .cpp file.
QTEST_APPLESS_MAIN(TestFinanceiroChartGeometry)
#include "tst_financeiro_chart_geometry.moc"
