/*
 * Checks the monthly sales figures and the daily bar chart through the texts and bar indexes their
 * widgets report. The figures are read from labelled blocks found by object name and from the best
 * and worst day chips, with and without days set. The chart is tested empty, where a message
 * replaces the canvas, and with three points, where a position is mapped to a bar and then to a
 * tooltip.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/screens/vendas/vendas_daily_chart.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_monthly_analysis.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

using namespace orvex;

namespace {

// Midnight of a day in March 2025, so day has to lie between 1 and 31; day 5 is shown as "05/03".
DailySalePoint point(int day, double total)
{
    return {QDateTime(QDate(2025, 3, day), QTime(0, 0)), total};
}

} // namespace

class TestVendasMonthlyAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void figuresAndDays_data();
    void figuresAndDays();
    void dailyChartWithoutPoints();
    void dailyChartTooltips();
};

void TestVendasMonthlyAnalysis::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestVendasMonthlyAnalysis::figuresAndDays_data()
{
    QTest::addColumn<bool>("withDays");
    QTest::addColumn<QStringList>("best");
    QTest::addColumn<QStringList>("worst");
    QTest::newRow("both days") << true
                               << QStringList{QStringLiteral("Melhor dia: 05/03"),
                                              QStringLiteral("R$ 2.500,00")}
                               << QStringList{QStringLiteral("Menor dia: 02/03"),
                                              QStringLiteral("R$ 300,50")};
    // Without a day the caption keeps its prefix and both the date and the amount turn into a
    // dash, instead of showing a zero or an invalid date.
    QTest::newRow("missing days") << false
                                  << QStringList{QStringLiteral("Melhor dia: -"),
                                                 QStringLiteral("-")}
                                  << QStringList{QStringLiteral("Menor dia: -"),
                                                 QStringLiteral("-")};
}

void TestVendasMonthlyAnalysis::figuresAndDays()
{
    QFETCH(bool, withDays);
    QFETCH(QStringList, best);
    QFETCH(QStringList, worst);
    ComparativeSalesData data;
    data.monthlyTrend = 75000;
    data.dailyAverage = 2500;
    // In the other case bestDay and worstDay stay as the data type initialises them, which the
    // widget must treat as missing.
    if (withDays) {
        data.bestDay = point(5, 2500);
        data.worstDay = point(2, 300.5);
    }
    VendasMonthlyAnalysis analysis(data);
    QCOMPARE(analysis.findChild<detail::MetricBlock *>(QStringLiteral("vendasTrend"))->valueText(),
             QStringLiteral("R$ 75.000,00"));
    QCOMPARE(analysis.findChild<detail::MetricBlock *>(QStringLiteral("vendasDailyAverage"))
                 ->valueText(),
             QStringLiteral("R$ 2.500,00"));
    detail::BestWorstDays *days = analysis.bestWorstDays();
    QCOMPARE((QStringList{days->bestChip()->captionText(), days->bestChip()->valueText()}), best);
    QCOMPARE((QStringList{days->worstChip()->captionText(), days->worstChip()->valueText()}),
             worst);
}

void TestVendasMonthlyAnalysis::dailyChartWithoutPoints()
{
    VendasDailyChart chart({});
    // No canvas is created for an empty list, so callers must check canvas() for null before using
    // it.
    QVERIFY(!chart.canvas());
    auto *empty = chart.findChild<VendasEmptyState *>();
    QVERIFY(empty);
    QCOMPARE(empty->message(), QStringLiteral("Sem vendas diárias no período."));
    // The message has a fixed height that holds even though the chart was never shown or laid out.
    QCOMPARE(empty->height(), 180);
}

void TestVendasMonthlyAnalysis::dailyChartTooltips()
{
    // Three points split the canvas into three equal columns, about 100 px each at a width of 300.
    // The first total is 0, yet its column still counts as bar 0.
    VendasDailyChart chart({point(1, 0), point(2, 50), point(3, 1234.5)});
    chart.resize(300, 190);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    detail::DailyBarsCanvas *canvas = chart.canvas();
    QVERIFY(canvas);
    QCOMPARE(canvas->height(), 190);
    QCOMPARE(canvas->barAt(QPointF(10, 100)), 0);
    QCOMPARE(canvas->barAt(QPointF(canvas->width() - 1, 100)), 2);
    // Left of the canvas there is no bar, and the answer is -1 rather than the nearest index.
    QCOMPARE(canvas->barAt(QPointF(-1, 100)), -1);

    // Five sixths of the width is the middle of the last third, x = 250 on a canvas 300 wide, and
    // so well inside bar 2.
    const QPoint inThird(canvas->width() * 5 / 6, 150);
    // The event is sent by hand, so the test depends neither on the real pointer nor on the hover
    // delay. It carries the local position and the matching global one.
    QHelpEvent help(QEvent::ToolTip, inThird, canvas->mapToGlobal(inThird));
    QApplication::sendEvent(canvas, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("03/03/2025\nR$ 1.234,50"));
    // The tooltip is a window of its own and would otherwise stay open after the chart is gone.
    QToolTip::hideText();
}

QTEST_MAIN(TestVendasMonthlyAnalysis)
#include "tst_vendas_monthly_analysis.moc"
