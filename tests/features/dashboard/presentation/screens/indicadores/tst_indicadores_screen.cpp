/*
 * Shows the indicators page with made-up payloads and reads the result cell by cell from its grid.
 * The payload decides what appears: nothing gives an empty message, period figures with at most
 * one store give a single KPI row, and several stores give a comparison table. Clicks on the
 * segmented selector change the period text of the KPI row but not the comparison figures. Some
 * tests construct the screen directly; others go through the page builder with a context, which
 * resolves store names and carries the selector's choice from one page to the next.
 */
#include "core/theme/app_theme.h"
#include "core/ui/empty_state.h"
#include "core/ui/segmented_selector.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_tables.h"
#include "support/fixtures.h"
#include "support/page_frame.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvex;

namespace {

const QDate kStart(2025, 3, 5);

HourlySaleSlot slot(double total, qint64 orders)
{
    HourlySaleSlot s;
    s.total = total;
    s.orders = orders;
    return s;
}

StoreHourlySales hourly(const QString &name, QList<HourlySaleSlot> hourSlots)
{
    StoreHourlySales s;
    s.storeName = name;
    s.hourlySlots = std::move(hourSlots);
    return s;
}

// Returns a pointer to const, the type a page context holds. Tests that add hourly sales cast the
// const away, which is allowed because the object itself is created non-const, and they do it
// before a screen reads the data.
std::shared_ptr<const DashboardData> periodPayload(double sales)
{
    auto data = std::make_shared<DashboardData>();
    ResumoSalesPeriod &p = data->resumo.periodSales;
    p.salesTotal = sales;
    p.customerReceipts = 3120;
    p.averageTicket = 48.82;
    p.averagePrice = 9.91;
    p.productsPerReceipt = 4.9271;
    return data;
}

// A start and end 29 days apart cover 30 days, counting both. All three stores are known and
// selected, so a payload name outside this list shows how unknown stores are labelled.
DashboardPageContext context(std::shared_ptr<const DashboardData> data)
{
    DashboardPageContext c;
    c.data = std::move(data);
    c.startDate = kStart;
    c.endDate = kStart.addDays(29);
    c.stores = {test::makeStore("1", "01", "Bom Preco Centro"),
                test::makeStore("2", "02", "Bom Preco Batel"),
                test::makeStore("3", "03", "Atacarejo Norte")};
    c.selectedStoreIds = {"1", "2", "3"};
    return c;
}

detail::IndicadoresGrid *gridOf(QWidget *screen)
{
    return screen->findChild<detail::IndicadoresGrid *>();
}

// Segments are found by object name, "segment0" being the first. Returns null when the screen has
// no selector, so callers that want a clear failure verify the button before clicking.
QAbstractButton *segment(QWidget *screen, int index)
{
    auto *selector = screen->findChild<SegmentedSelector *>();
    return selector ? selector->findChild<QAbstractButton *>(QStringLiteral("segment%1").arg(index))
                    : nullptr;
}

} // namespace

class TestIndicadoresScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutDataTheTableSaysSo();
    void kpiRowAndPeriodTexts_data();
    void kpiRowAndPeriodTexts();
    void twoStoresShowTheComparisonTable();
    void comparisonScrollsSidewaysWhenNarrow();
    void selectorKeepsItsChoiceAcrossAReload();
    void screenshots();
};

void TestIndicadoresScreen::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// The screen is shown before the check because isVisible() is false for a child of a hidden
// window.
void TestIndicadoresScreen::withoutDataTheTableSaysSo()
{
    IndicadoresScreen screen(detail::indicadoresFromResumo(DashboardData{}, kStart, {}));
    screen.resize(800, 600);
    screen.show();
    auto *empty = screen.findChild<EmptyState *>(QStringLiteral("indicadoresEmptyTable"));
    QVERIFY(empty);
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->message(), QStringLiteral("Sem indicadores para o período."));
    QCOMPARE(empty->height(), 160);
    QVERIFY(!gridOf(&screen));
}

// One start date, 5 March 2025, is cut to day, month or year. Day and month differ, so swapping
// them would change the text.
void TestIndicadoresScreen::kpiRowAndPeriodTexts_data()
{
    QTest::addColumn<int>("segmentIndex");
    QTest::addColumn<QString>("period");
    QTest::newRow("Dia") << 0 << "05/03/2025";
    QTest::newRow("Mes") << 1 << "03/2025";
    QTest::newRow("Ano") << 2 << "2025";
}

void TestIndicadoresScreen::kpiRowAndPeriodTexts()
{
    QFETCH(int, segmentIndex);
    QFETCH(QString, period);
    // Hourly sales of one store only: still the KPI table.
    auto data = std::const_pointer_cast<DashboardData>(periodPayload(152340.75));
    data->storeHourlySales = {hourly("Bom Preco Centro", {slot(500, 10)})};
    IndicadoresScreen screen(detail::indicadoresFromResumo(*data, kStart, {}));
    screen.resize(1000, 600);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QAbstractButton *button = segment(&screen, segmentIndex);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The enum values must keep the order of the segments: day 0, month 1, year 2.
    QCOMPARE(int(screen.aggregation()), segmentIndex);

    detail::IndicadoresGrid *grid = gridOf(&screen);
    QVERIFY(grid);
    QVERIFY(!screen.findChild<IndicadoresStoreComparisonTable *>());
    QCOMPARE(grid->rowCountShown(), 1);
    // Each figure has its own format: money with two decimals and dots between thousands, receipts
    // as a whole number without dots, products per receipt with three decimals, so 4.9271 reads
    // 4,927.
    const QStringList expected{period, "R$ 152.340,75", "R$ 48,82", "3120", "R$ 9,91", "4,927"};
    for (int column = 0; column < expected.size(); ++column) {
        QCOMPARE(grid->cellText(0, column), expected.at(column));
        // The mask drops the vertical bits, which would otherwise make the comparison fail.
        const Qt::Alignment horizontal = grid->cellAlignment(0, column) & Qt::AlignHorizontal_Mask;
        QCOMPARE(horizontal, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    QCOMPARE(grid->model()->headerData(4, Qt::Horizontal).toString(),
             QStringLiteral("Preço Médio"));
}

// Three payload stores cover the labelling and the figures. The first matches a selected store
// despite case and blanks, and its two slots add up to 500 over 10 orders, a ticket of 50. The
// second is unknown, keeps its name, and has a ticket of 0 without orders. The third checks large
// amounts, with 1234567.891 rounded to two decimals.
void TestIndicadoresScreen::twoStoresShowTheComparisonTable()
{
    auto data = std::const_pointer_cast<DashboardData>(periodPayload(1000));
    data->storeHourlySales = {hourly(" bom preco batel ", {slot(300, 4), slot(200, 6)}),
                              hourly("Loja Fechada", {slot(0, 0)}),
                              hourly("Atacarejo Norte", {slot(1234567.891, 1)})};
    DashboardPageContext c = context(data);
    // Built without a parent, so the unique_ptr owns the page and deletes it at the end of the
    // test.
    std::unique_ptr<IndicadoresScreen> screen(buildIndicadoresPage(c, nullptr));
    screen->resize(1000, 600);
    screen->show();
    QVERIFY(screen->findChild<IndicadoresStoreComparisonTable *>());
    QVERIFY(!screen->findChild<IndicadoresTable *>());
    detail::IndicadoresGrid *grid = gridOf(screen.get());
    QVERIFY(grid);
    QCOMPARE(grid->rowCountShown(), 3);
    QCOMPARE(grid->cellText(0, 0), QStringLiteral("02 - Bom Preco Batel"));
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("R$ 500,00"));
    QCOMPARE(grid->cellText(0, 2), QStringLiteral("R$ 50,00"));
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("10"));
    QCOMPARE(grid->cellText(1, 0), QStringLiteral("Loja Fechada"));
    QCOMPARE(grid->cellText(1, 2), QStringLiteral("R$ 0,00"));
    QCOMPARE(grid->cellText(1, 3), QStringLiteral("0"));
    QCOMPARE(grid->cellText(2, 0), QStringLiteral("03 - Atacarejo Norte"));
    QCOMPARE(grid->cellText(2, 1), QStringLiteral("R$ 1.234.567,89"));
    QCOMPARE(grid->cellAlignment(2, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // The figures do not depend on the period aggregation.
    QTest::mouseClick(segment(screen.get(), 2), Qt::LeftButton);
    // The grid is looked up again, so the check holds even if the click replaces the table.
    QCOMPARE(gridOf(screen.get())->cellText(2, 1), QStringLiteral("R$ 1.234.567,89"));
}

// At 260 wide the long store name and the amount do not fit, so the grid must offer sideways
// scrolling; at 1000 the range goes back to 0. Both are polled because layout may settle after the
// window is exposed.
void TestIndicadoresScreen::comparisonScrollsSidewaysWhenNarrow()
{
    auto data = std::const_pointer_cast<DashboardData>(periodPayload(1000));
    data->storeHourlySales = {
        hourly("Supermercado Bom Preco Centro Historico", {slot(123456789, 7)}),
        hourly("B", {slot(1, 1)})};
    IndicadoresScreen screen(detail::indicadoresFromResumo(*data, kStart, {}));
    screen.resize(260, 600);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    detail::IndicadoresGrid *grid = gridOf(&screen);
    QVERIFY(grid);
    QTRY_VERIFY(grid->horizontalScrollBar()->maximum() > 0);
    // Every row stays visible: the grid grows instead of scrolling down.
    QCOMPARE(grid->verticalScrollBar()->maximum(), 0);

    screen.resize(1000, 600);
    QTRY_COMPARE(grid->horizontalScrollBar()->maximum(), 0);
}

// The choice has to outlive the page. The first page is destroyed at the closing brace, so the
// second can know about the month only through the context they share. New data and a new start
// date must show up while the choice stays, hence 04/2025 and R$ 2.000,00.
void TestIndicadoresScreen::selectorKeepsItsChoiceAcrossAReload()
{
    DashboardPageContext c = context(periodPayload(1000));
    {
        std::unique_ptr<IndicadoresScreen> first(buildIndicadoresPage(c, nullptr));
        first->show();
        QCOMPARE(first->aggregation(), IndicadoresAggregation::day);
        QTest::mouseClick(segment(first.get(), 1), Qt::LeftButton);
        QCOMPARE(first->aggregation(), IndicadoresAggregation::month);
    }
    // The shell builds the page again from the next load, with the same choices.
    c.data = periodPayload(2000);
    c.startDate = QDate(2025, 4, 1);
    std::unique_ptr<IndicadoresScreen> second(buildIndicadoresPage(c, nullptr));
    second->show();
    QCOMPARE(second->aggregation(), IndicadoresAggregation::month);
    QVERIFY(segment(second.get(), 1)->isChecked());
    QCOMPARE(gridOf(second.get())->cellText(0, 0), QStringLiteral("04/2025"));
    QCOMPARE(gridOf(second.get())->cellText(0, 1), QStringLiteral("R$ 2.000,00"));

    // A context made without the shell starts by day.
    DashboardPageContext fresh = context(periodPayload(1));
    std::unique_ptr<IndicadoresScreen> third(buildIndicadoresPage(fresh, nullptr));
    QCOMPARE(third->aggregation(), IndicadoresAggregation::day);
}

// The first payload has no hourly sales and gives the KPI row; the second has three stores and
// gives the comparison table. Each picture gets a new context, so no selector choice carries over
// and the period is by day.
void TestIndicadoresScreen::screenshots()
{
    auto single = std::const_pointer_cast<DashboardData>(periodPayload(152340.75));
    auto stores = std::const_pointer_cast<DashboardData>(periodPayload(1000));
    stores->storeHourlySales = {hourly("Bom Preco Centro", {slot(84210.4, 1720)}),
                                hourly("Bom Preco Batel", {slot(61233.9, 1310)}),
                                hourly("Atacarejo Norte", {slot(214876.15, 2244)})};
    for (const int width : {1280, 480}) {
        for (const auto &[name, data] : {std::pair{QStringLiteral("indicadores"), single},
                                         std::pair{QStringLiteral("indicadores-lojas"), stores}}) {
            test::PageFrame frame(buildIndicadoresPage(context(data), nullptr),
                                  QMargins(20, 20, 20, 20));
            frame.resize(width, 420);
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            test::saveScreenshot(&frame, QStringLiteral("%1-%2").arg(name).arg(width));
        }
    }
}

// Unlike a test of plain data, this one needs a QApplication for its widgets, fonts and theme.
QTEST_MAIN(TestIndicadoresScreen)
#include "tst_indicadores_screen.moc"
