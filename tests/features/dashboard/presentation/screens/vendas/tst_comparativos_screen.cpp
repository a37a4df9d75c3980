/*
 * Builds the sales comparison screen and its charts from fixed March 2025 data and checks the
 * texts, bar fractions, spacing and label colours that come out. The sample payload and the store
 * list overlap by CNPJ and by id, so a chart has to join the two before it can label a row.
 * Several tests build one chart directly and read its rows through accessors; those that depend on
 * geometry show the widget first and wait until it is exposed. The last test renders the whole
 * screen at two widths for screenshots.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/sales_comparison_chip.h"
#include "features/dashboard/presentation/screens/vendas/comparativos_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_comparison_cards.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horizontal_bar.h"
#include "features/dashboard/presentation/screens/vendas/vendas_monthly_analysis.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_charts.h"
#include "support/fixtures.h"
#include "support/page_frame.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

namespace {

// Both ends count: the range covers ten days, and sample() holds exactly ten daily values counted
// from kStart. Changing either date also changes the previous-year range expected in
// everyCardInOrder.
const QDate kStart(2025, 3, 1);
const QDate kEnd(2025, 3, 10);

// Only the first store has a CNPJ, written with punctuation while the payload has bare digits, so
// a match must ignore the punctuation. The other two can be found only by id, code or name. The
// long third name puts pressure on the narrow layouts.
QList<DashboardStore> stores()
{
    return {
        test::makeStore(QStringLiteral("1"),
                        QStringLiteral("01"),
                        QStringLiteral("Centro"),
                        QStringLiteral("11.111.111/0001-11")),
        test::makeStore(QStringLiteral("2"), QStringLiteral("02"), QStringLiteral("Bairro Alto")),
        test::makeStore(QStringLiteral("7"),
                        QStringLiteral("07"),
                        QStringLiteral("Hiper Avenida das Nacoes Unidas Zona Sul"))};
}

// The averages, goal and trend are given directly, not computed from the daily values, so a test
// that reads them checks formatting and comparison, not summing.
ComparativeSalesData sample()
{
    ComparativeSalesData data;
    data.dayGoal = 52000;
    data.dailyAverage = 48750.4;
    data.previousYearDailyAverage = 45100;
    data.monthlyTrend = 1511262.4;
    const QList<double> days{41200, 39800, 47650, 52300, 61000, 58800, 0, 44100, 45900, 48100};
    for (qsizetype i = 0; i < days.size(); ++i)
        data.dailySales.append({QDateTime(kStart.addDays(i), QTime(0, 0)), days.at(i)});
    // These indexes follow the list above: 4 is the 61000 of 5 March and 6 is the 0 of 7 March.
    // Reordering the days means moving them too.
    data.bestDay = data.dailySales.at(4);
    data.worstDay = data.dailySales.at(6);
    StoreDailySalesSeries centro;
    centro.storeId = 1;
    centro.storeName = QStringLiteral("CENTRO");
    centro.storeDocument = QStringLiteral("11111111000111");
    // The ten days are split between two stores: the first five add up to 241950 and the last five
    // to 196900. Those sums are the totals storeComparisonRows expects.
    centro.points = data.dailySales.mid(0, 5);
    StoreDailySalesSeries alto;
    alto.storeId = 2;
    alto.storeName = QStringLiteral("BAIRRO ALTO");
    alto.points = data.dailySales.mid(5);
    data.storeSeries = {centro, alto};
    MonthlyStoreSale m1;
    m1.storeId = 1;
    m1.storeDocument = QStringLiteral("11111111000111");
    m1.total = 242000;
    m1.goal = 280000;
    MonthlyStoreSale m7;
    m7.storeId = 7;
    m7.total = 45000;
    m7.goal = 60000;
    // Store 2 is left out on purpose of the monthly rows, and neither entry has a name, so labels
    // must come from the selected stores.
    data.monthlyStoreSales = {m1, m7};
    return data;
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase before the others. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
class TestComparativosScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutData();
    void everyCardInOrder();
    void storeComparisonRows();
    void storeRowsShowTheirComparisons_data();
    void storeRowsShowTheirComparisons();
    void monthlyStoreRows();
    void attainmentIsReadableOnEitherBar();
    void emptyStoreCharts();
    void screenshots_data();
    void screenshots();
};

void TestComparativosScreen::initTestCase()
{
    // Fonts and theme are set once, before any widget exists, so that sizes, colours and
    // screenshots in all tests start from the same look.
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestComparativosScreen::withoutData()
{
    ComparativosScreen screen(std::nullopt, kStart, kEnd, stores());
    QVERIFY(screen.findChild<QWidget *>(QStringLiteral("comparativosEmptyCard")));
    const QList<VendasEmptyState *> empty = screen.findChildren<VendasEmptyState *>();
    // Exactly one empty state is expected: the screen replaces its whole content with a single
    // message instead of letting each chart show its own.
    QCOMPARE(empty.size(), 1);
    QCOMPARE(empty.first()->message(),
             QStringLiteral("Sem comparativos para o período selecionado."));
    QVERIFY(!screen.findChild<VendasComparisonCards *>());
    QVERIFY(!screen.findChild<VendasMonthlyAnalysis *>());
}

void TestComparativosScreen::everyCardInOrder()
{
    ComparativosScreen screen(sample(), kStart, kEnd, stores());
    // The window must be shown and exposed before positions are read, since the layout places the
    // cards only then.
    screen.resize(1240, 2400);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QList<QWidget *> order{screen.findChild<VendasComparisonCards *>(),
                                 screen.findChild<VendasMonthlyAnalysis *>(),
                                 screen.findChild<VendasStoreComparisonChart *>(),
                                 screen.findChild<VendasMonthlyStoreChart *>()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QVERIFY(order.at(i - 1) && order.at(i));
        // QRect::bottom() is y + height - 1, so the extra 1 turns the difference into the real
        // gap. A card at y 0 with height 100 has bottom 99; the next must start at 116, giving 116
        // - 99 - 1 = 16. The null check above has to come first, as findChild returns null for a
        // missing card.
        QCOMPARE(order.at(i)->y() - order.at(i - 1)->geometry().bottom() - 1, 16);
    }
    auto *cards = screen.findChild<VendasComparisonCards *>();
    // 48750.4 / 45100 is about 1.0809, hence +8,09%. The dates are kStart and kEnd moved back one
    // year.
    QCOMPARE(cards->previousYearTile()->variationText(),
             QStringLiteral("+8,09% em relacao a 01/03/2024 a 10/03/2024"));
}

void TestComparativosScreen::storeComparisonRows()
{
    VendasStoreComparisonChart chart(sample().storeSeries, stores());
    QStringList names, totals;
    QList<double> fractions;
    for (detail::StoreTotalRow *row : chart.rows()) {
        names.append(row->nameText());
        totals.append(row->totalText());
        fractions.append(row->bar()->fraction());
    }
    // Centro by its CNPJ, Bairro Alto by id; the third store has no series and stays at 0.
    QCOMPARE(names,
             (QStringList{QStringLiteral("01 - Centro"),
                          QStringLiteral("02 - Bairro Alto"),
                          QStringLiteral("07 - Hiper Avenida das Nacoes Unidas Zona Sul")}));
    QCOMPARE(totals,
             (QStringList{QStringLiteral("R$ 241.950,00"),
                          QStringLiteral("R$ 196.900,00"),
                          QStringLiteral("R$ 0,00")}));
    // Bars are scaled to the largest total, so the first row is full and a store without sales is
    // empty. The middle row would be 196900 / 241950, about 0.81.
    QCOMPARE(fractions.first(), 1.0);
    QCOMPARE(fractions.last(), 0.0);
}

void TestComparativosScreen::storeRowsShowTheirComparisons_data()
{
    QTest::addColumn<bool>("withStores");
    QTest::newRow("rows of the selected stores") << true;
    QTest::newRow("rows of the series alone") << false;
}

// Each row carries its own store's comparisons, found as the series are: by
// CNPJ first, else by id or name. A store the block does not list shows none.
void TestComparativosScreen::storeRowsShowTheirComparisons()
{
    QFETCH(bool, withStores);
    SalesComparisons comparisons;
    comparisons.until = QTime(10, 0);
    comparisons.start = comparisons.end = kEnd;
    // The overall figure differs from the stores' on purpose: 300 against 100 would read +200,0%,
    // so a row that used it instead of its own store's 110 would fail.
    comparisons.current = 300;
    const SalesComparisonReference yesterday{
        SalesComparisonKind::yesterday, kEnd.addDays(-1), kEnd.addDays(-1), 100.0};
    StoreSalesComparison centro;
    centro.storeId = 99; // the CNPJ names it
    centro.storeName = QStringLiteral("Centro");
    centro.storeDocument = QStringLiteral("11111111000111");
    centro.current = 110;
    centro.references = {yesterday};
    StoreSalesComparison alto;
    alto.storeId = 2;
    alto.storeName = QStringLiteral("BAIRRO ALTO");
    alto.current = 90;
    // The reference has its dates but an empty value, which must give "sem histórico" rather than
    // a percentage against zero.
    alto.references = {{SalesComparisonKind::yesterday, yesterday.start, yesterday.end, {}}};
    comparisons.references = {yesterday};
    comparisons.stores = {centro, alto};

    VendasStoreComparisonChart chart(
        sample().storeSeries, withStores ? stores() : QList<DashboardStore>{}, comparisons);
    QStringList shown;
    for (detail::StoreTotalRow *row : chart.rows()) {
        QStringList chips;
        for (auto *chip : row->findChildren<SalesComparisonChip *>())
            chips.append(chip->change().text + QLatin1Char(' ') + chip->labelText());
        // The label and chips are joined into one string per row, so a chip on the wrong row fails
        // as clearly as a missing one. A row without chips ends in a bare ": ".
        shown.append(row->nameText() + QStringLiteral(": ") + chips.join(QStringLiteral(", ")));
    }
    const QStringList expected =
        withStores ? QStringList{QStringLiteral("01 - Centro: +10,0% vs ontem"),
                                 QStringLiteral("02 - Bairro Alto: sem histórico vs ontem"),
                                 QStringLiteral("07 - Hiper Avenida das Nacoes Unidas Zona Sul: ")}
                   // Without the store list only names can match: BAIRRO ALTO does.
                   : QStringList{QStringLiteral("CENTRO: +10,0% vs ontem"),
                                 QStringLiteral("BAIRRO ALTO: sem histórico vs ontem")};
    QCOMPARE(shown, expected);

    // Without the block no row shows any.
    VendasStoreComparisonChart plain(sample().storeSeries, stores());
    QVERIFY(plain.findChildren<SalesComparisonChip *>().isEmpty());
}

// Stores with sales come first, by falling total, and the selected store with no monthly entry
// still gets a row. The percentage is total over goal: 242000 / 280000 is 86.4, shown as 86%.
void TestComparativosScreen::monthlyStoreRows()
{
    VendasMonthlyStoreChart chart(sample().monthlyStoreSales, stores());
    const QList<detail::MonthlyStoreRow *> rows = chart.rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0)->codeText(), QStringLiteral("01"));
    QCOMPARE(rows.at(0)->totalText(), QStringLiteral("R$ 242 mil"));
    QCOMPARE(rows.at(0)->attainmentText(), QStringLiteral("86%"));
    QCOMPARE(rows.at(1)->codeText(), QStringLiteral("07"));
    QCOMPARE(rows.at(1)->totalText(), QStringLiteral("R$ 45 mil"));
    QCOMPARE(rows.at(1)->attainmentText(), QStringLiteral("75%"));
    // The scale is the largest total or goal: 280 000.
    QCOMPARE(rows.at(1)->totalBar()->fraction(), 45000.0 / 280000.0);
    QCOMPARE(rows.at(1)->goalBar()->fraction(), 60000.0 / 280000.0);
    QCOMPARE(rows.at(2)->nameText(), QStringLiteral("02 - Bairro Alto"));
    // This store has no goal to divide by, and the row must still read 0% instead of an invalid
    // number.
    QCOMPARE(rows.at(2)->attainmentText(), QStringLiteral("0%"));
    QCOMPARE(rows.at(2)->totalText(), QStringLiteral("R$ 0,00"));
}

// White on the green total bar; on the light goal bar or the empty track the
// text is dark, or it could not be read.
void TestComparativosScreen::attainmentIsReadableOnEitherBar()
{
    // The two entries fall on either side of their goal: 100000 of 80000 is 125%, with the total
    // bar the longer one, and 30000 of 100000 is 30%, with the goal bar reaching well past it.
    MonthlyStoreSale ahead;
    ahead.storeId = 1;
    ahead.total = 100000;
    ahead.goal = 80000;
    MonthlyStoreSale behind;
    behind.storeId = 2;
    behind.total = 30000;
    behind.goal = 100000;
    VendasMonthlyStoreChart chart(
        {ahead, behind},
        {test::makeStore("1", "01", "Centro"), test::makeStore("2", "02", "Bairro Alto")});
    // The label colour is read at a real width, after the chart is exposed, because which bar lies
    // under the text depends on the laid-out size.
    chart.resize(800, chart.sizeHint().height());
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QList<detail::MonthlyStoreRow *> rows = chart.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->attainmentText(), QStringLiteral("125%"));
    QCOMPARE(rows.at(0)->attainmentColor(), QColor(Qt::white));
    QCOMPARE(rows.at(1)->attainmentText(), QStringLiteral("30%"));
    QCOMPARE(rows.at(1)->attainmentColor(), QColor::fromRgba(brand::darkTeal));
}

// Both the payload and the store list must be empty here. With stores selected, a missing payload
// entry gives a zero row, as storeComparisonRows shows for the third store.
void TestComparativosScreen::emptyStoreCharts()
{
    VendasStoreComparisonChart comparison({}, {});
    QCOMPARE(comparison.findChild<VendasEmptyState *>()->message(),
             QStringLiteral("Nenhuma filial com venda no período."));
    VendasMonthlyStoreChart monthly({}, {});
    QCOMPARE(monthly.findChild<VendasEmptyState *>()->message(),
             QStringLiteral("Sem vendas mensais por filial no período."));
}

void TestComparativosScreen::screenshots_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("several");
    QTest::newRow("1280, one store") << 1280 << false;
    QTest::newRow("480, one store") << 480 << false;
    QTest::newRow("1280, several stores") << 1280 << true;
    QTest::newRow("480, several stores") << 480 << true;
}

void TestComparativosScreen::screenshots()
{
    QFETCH(int, width);
    QFETCH(bool, several);
    // The one-store case keeps only Centro but passes the same sample, so the payload still holds
    // data for stores that are not selected.
    test::PageFrame frame(
        new ComparativosScreen(sample(), kStart, kEnd, several ? stores() : stores().mid(0, 1)));
    frame.resize(width, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The height is fitted only once the frame is exposed, and the pending events are then
    // processed so that the resize has taken effect before the image is saved.
    frame.fitHeight(width);
    QApplication::processEvents();
    // Store mode and width both go into the name, for example vendas-comparativos-lojas-480, so
    // the four data rows do not overwrite each other.
    test::saveScreenshot(&frame,
                         QStringLiteral("vendas-comparativos-%1-%2")
                             .arg(several ? QStringLiteral("lojas") : QStringLiteral("loja"))
                             .arg(width));
}

QTEST_MAIN(TestComparativosScreen)
#include "tst_comparativos_screen.moc"
