/*
 * Runs the financeiro screen and its chart panel as real widgets on data built in memory. The
 * helpers turn lists of daily values into series and stores; a panel makes a page of each store
 * that has series, then shows either a pager or an empty state. Visibility checks need the widget
 * shown first, and page changes by click are waited out before the next step. The last test saves
 * images of the whole screen at two widths.
 */
#include "core/theme/app_theme.h"
#include "core/ui/page_dots.h"
#include "core/ui/pager.h"
#include "features/dashboard/presentation/dashboard_info_button.h"
#include "features/dashboard/presentation/screens/financeiro/contas_chart_panel.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_empty_state.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_line_chart.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_screen.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_section_card.h"
#include "support/page_frame.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

namespace {

// A Monday, so the first Wednesday is at offset 2.
const QDate kFirst(2025, 3, 3);

// Places one value per consecutive day at midnight, starting at kFirst: {1000, 234.5} falls on 3
// and 4 March. An empty list gives a series without points.
FinanceiroSeries
series(const QString &label, FinanceiroSeriesKind kind, const QList<double> &values)
{
    FinanceiroSeries s;
    s.label = label;
    s.kind = kind;
    for (int i = 0; i < values.size(); ++i)
        s.points.append({QDateTime(kFirst.addDays(i), QTime(0, 0)), values.at(i)});
    return s;
}

// An empty list of lines makes a store that gets no page, which several tests rely on.
FinanceiroFilialSeries filial(const QString &nome, QList<FinanceiroSeries> lines)
{
    return {nome, std::move(lines)};
}

// A store with a realistic month: due each Wednesday, settled, a little overdue.
FinanceiroFilialSeries busyStore(const QString &nome, double scale)
{
    QList<double> due, settled, overdue, open;
    // Thirty days from a Monday hold Wednesdays at offsets 2, 9, 16 and 23. With a scale of 10000
    // their amounts are 9600, 10200, 9300 and 9900, and the days between stay at 0.
    for (int day = 0; day < 30; ++day) {
        const bool wednesday = kFirst.addDays(day).dayOfWeek() == 3;
        const double amount = wednesday ? scale * (0.9 + 0.03 * (day % 5)) : 0;
        due << amount;
        // Settled, overdue and open add up to the amount due on each day: 0.96 + 0.04 before
        // offset 27, and 0.4 + 0.6 from there on.
        settled << (day < 27 ? amount * 0.96 : amount * 0.4);
        overdue << (day < 27 ? amount * 0.04 : 0);
        open << (day < 27 ? 0 : amount * 0.6);
    }
    return filial(nome,
                  {series(QStringLiteral("A receber"), FinanceiroSeriesKind::info, due),
                   series(QStringLiteral("Recebido"), FinanceiroSeriesKind::success, settled),
                   series(QStringLiteral("Vencido"), FinanceiroSeriesKind::danger, overdue),
                   series(QStringLiteral("Em aberto"), FinanceiroSeriesKind::neutral, open)});
}

// The fields are filled by position and all four are strings, so the compiler would not notice two
// of them being swapped.
ContasChartPanel::Texts texts()
{
    return {QStringLiteral("Contas a Receber por Loja"),
            QStringLiteral("account_balance_wallet"),
            QStringLiteral("Sem contas a receber no período."),
            QStringLiteral("Mostra a evolução das contas a receber.")};
}

// Gives an empty string both when the counter does not exist and when it is hidden, so one check
// covers either way of showing no counter. A child is visible only once its window is shown, so
// call show() on the panel before expecting text.
QString counterText(const ContasChartPanel &panel)
{
    auto *counter = panel.findChild<QLabel *>(QStringLiteral("contasPageCounter"));
    return counter && counter->isVisible() ? counter->text() : QString();
}

} // namespace

// The panels are created inside the individual tests, so no widget state passes from one to the
// next; just the fonts and theme are shared.
class TestFinanceiroScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutFinanceBothPanelsAreEmpty();
    void emptyStatesOfThePanel_data();
    void emptyStatesOfThePanel();
    void singlePageHasNoChrome();
    void pagerButtonsFollowThePage();
    void legendShowsEachSeriesTotal();
    void newStoreListKeepsOrResetsThePage();
    void screenshots();
};

// Qt Test calls this once before the other slots, so every widget is built with the fonts and
// theme in place.
void TestFinanceiroScreen::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// Default-constructed data has no stores for either panel. Each must show its own message with the
// common hint, and keep its header.
void TestFinanceiroScreen::withoutFinanceBothPanelsAreEmpty()
{
    FinanceiroScreen screen{FinanceiroDashboardData{}};
    screen.resize(900, 700);
    screen.show();
    const QList<FinanceiroEmptyState *> empties = screen.findChildren<FinanceiroEmptyState *>();
    QCOMPARE(empties.size(), 2);
    QCOMPARE(screen.receberPanel()->findChild<FinanceiroEmptyState *>()->message(),
             QStringLiteral("Sem contas a receber no período."));
    QCOMPARE(screen.pagarPanel()->findChild<FinanceiroEmptyState *>()->message(),
             QStringLiteral("Sem contas a pagar no período."));
    for (FinanceiroEmptyState *empty : empties) {
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->findChild<QLabel *>(QStringLiteral("financeiroEmptyHint"))->text(),
                 QStringLiteral("Ajuste o período, confira a filial selecionada ou atualize os "
                                "dados."));
    }
    // Searches the whole screen, so this covers both panels at once.
    QVERIFY(!screen.findChild<Pager *>());
    // The header keeps its info button, with the panel's title.
    auto *info = screen.pagarPanel()->findChild<DashboardInfoButton *>();
    QVERIFY(info);
    QCOMPARE(info->title(), QStringLiteral("Contas a Pagar por Loja"));
    QVERIFY(counterText(*screen.pagarPanel()).isEmpty());
    QCOMPARE(screen.receberPanel()->card()->title(), QStringLiteral("Contas a Receber por Loja"));
}

// Page count and emptiness are separate rules. A store counts as a page if it has a series, even
// one of zeros, while the panel is empty unless some store has a value other than zero. Two stores
// of zeros therefore give 2 pages and still the empty state.
void TestFinanceiroScreen::emptyStatesOfThePanel_data()
{
    QTest::addColumn<QList<FinanceiroFilialSeries>>("filiais");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("empty");
    const auto zeros = series(QStringLiteral("A pagar"), FinanceiroSeriesKind::warning, {0, 0, 0});
    const auto some = series(QStringLiteral("A pagar"), FinanceiroSeriesKind::warning, {0, 12, 0});
    QTest::newRow("no stores") << QList<FinanceiroFilialSeries>{} << 0 << true;
    QTest::newRow("a store without series gets no page")
        << QList<FinanceiroFilialSeries>{filial("Sem series", {}), filial("Centro", {some})} << 1
        << false;
    QTest::newRow("stores with only zeros")
        << QList<FinanceiroFilialSeries>{filial("A", {zeros}), filial("B", {zeros})} << 2 << true;
    // Store A keeps its page although it holds only zeros, because B has a value.
    QTest::newRow("one store with a value is enough")
        << QList<FinanceiroFilialSeries>{filial("A", {zeros}), filial("B", {some})} << 2 << false;
}

// The panel is never shown, so these checks ask whether the child widgets exist, not whether they
// are visible.
void TestFinanceiroScreen::emptyStatesOfThePanel()
{
    QFETCH(QList<FinanceiroFilialSeries>, filiais);
    QFETCH(int, pages);
    QFETCH(bool, empty);
    ContasChartPanel panel(texts(), filiais);
    QCOMPARE(panel.pageCount(), pages);
    QCOMPARE(panel.findChild<FinanceiroEmptyState *>() != nullptr, empty);
    QCOMPARE(panel.findChild<Pager *>() != nullptr, !empty);
    // An empty panel has no pager to ask, hence the condition.
    if (!empty)
        QCOMPARE(panel.pager()->count(), pages);
}

// With one page the pager exists, but its buttons and dots are hidden. A hidden window would pass
// those checks too, so the panel is exposed first, and the info button at the end confirms that
// its children can be visible.
void TestFinanceiroScreen::singlePageHasNoChrome()
{
    ContasChartPanel panel(texts(), {busyStore("Centro", 10000)});
    panel.resize(900, 500);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.pageCount(), 1);
    QVERIFY(counterText(panel).isEmpty());
    QVERIFY(!panel.pager()->previousButton()->isVisible());
    QVERIFY(!panel.pager()->nextButton()->isVisible());
    QVERIFY(!panel.pager()->dots()->isVisible());
    QVERIFY(panel.findChild<DashboardInfoButton *>()->isVisible());
}

// Walks three stores forward to the end and one step back. At either end the button that leads
// nowhere is disabled but keeps its place, unlike the single page, where both are hidden.
void TestFinanceiroScreen::pagerButtonsFollowThePage()
{
    ContasChartPanel panel(
        texts(), {busyStore("Centro", 10000), busyStore("Batel", 20000), busyStore("Norte", 5000)});
    panel.resize(900, 500);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QAbstractButton *previous = panel.pager()->previousButton();
    QAbstractButton *next = panel.pager()->nextButton();
    // A lower bound, so the pager may grow taller with the panel.
    QCOMPARE(panel.pager()->height() >= ContasChartPanel::kPagerHeight, true);

    QCOMPARE(counterText(panel), QStringLiteral("1/3"));
    QVERIFY(previous->isVisible());
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    QVERIFY(panel.pager()->dots()->isVisible());
    QCOMPARE(panel.pager()->dots()->count(), 3);
    QCOMPARE(panel.pager()->dots()->dotStyle().currentWidth, 22);
    QCOMPARE(panel.pager()->dots()->dotStyle().dotSize, 7);

    QTest::mouseClick(next, Qt::LeftButton);
    // Runs the event loop until the slide has ended, so that the counter and the next click work
    // on a settled page.
    QTRY_VERIFY(!panel.pager()->isAnimating());
    QCOMPARE(counterText(panel), QStringLiteral("2/3"));
    QVERIFY(previous->isEnabled());
    QVERIFY(next->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_VERIFY(!panel.pager()->isAnimating());
    QTRY_COMPARE(counterText(panel), QStringLiteral("3/3"));
    QCOMPARE(panel.currentIndex(), 2);
    QVERIFY(previous->isEnabled());
    QVERIFY(next->isVisible());
    QVERIFY(!next->isEnabled());
    // The page shown is the third store's.
    auto *name =
        panel.pager()->page(2)->findChild<QLabel *>(QStringLiteral("financeiroFilialName"));
    QCOMPARE(name->text(), QStringLiteral("Norte"));

    QTest::mouseClick(previous, Qt::LeftButton);
    QTRY_VERIFY(!panel.pager()->isAnimating());
    QCOMPARE(counterText(panel), QStringLiteral("2/3"));
}

// Totals are the sum of a series' points in Brazilian format: 1000 + 234.5 reads R$ 1.234,50, and
// a negative sum puts the minus sign before the currency. The series without points gets no legend
// entry.
void TestFinanceiroScreen::legendShowsEachSeriesTotal()
{
    FinanceiroFilialSeries store =
        filial("Centro",
               {series(QStringLiteral("A receber"), FinanceiroSeriesKind::info, {1000, 234.5}),
                series(QStringLiteral("Estornos"), FinanceiroSeriesKind::neutral, {-50, 0}),
                series(QStringLiteral("Sem pontos"), FinanceiroSeriesKind::danger, {})});
    ContasChartPanel panel(texts(), {store});
    panel.resize(900, 500);
    panel.show();
    auto *chart = panel.findChild<FinanceiroLineChart *>();
    QVERIFY(chart);
    QStringList legend;
    for (detail::LegendItem *item : chart->legendItems())
        legend << item->labelText() + QLatin1Char('=') + item->totalText();
    QCOMPARE(legend, (QStringList{"A receber=R$ 1.234,50", "Estornos=- R$ 50,00"}));
    // The drawing area keeps its fixed height even though the panel is 500 high.
    QCOMPARE(chart->painter()->height(), FinanceiroLineChart::kChartHeight);
}

// Replacing the stores keeps the current index while it still exists. With two stores index 2 is
// out of range, and the panel returns to 0 instead of stopping at the last page. The tiny scales
// still give values above zero, so the pager stays in use.
void TestFinanceiroScreen::newStoreListKeepsOrResetsThePage()
{
    const QList<FinanceiroFilialSeries> three{
        busyStore("A", 1), busyStore("B", 2), busyStore("C", 3)};
    ContasChartPanel panel(texts(), three);
    panel.show();
    // The index is read on the next line without waiting, so this jump must not depend on an
    // animation.
    panel.pager()->setCurrentIndex(2, false);
    QCOMPARE(panel.currentIndex(), 2);
    // Same length: the page stays.
    panel.setFiliais({busyStore("D", 1), busyStore("E", 2), busyStore("F", 3)});
    QCOMPARE(panel.currentIndex(), 2);
    // The index has to be right at once, whereas the counter is given time to catch up through the
    // event loop.
    QTRY_COMPARE(counterText(panel), QStringLiteral("3/3"));
    // Too short for it: back to the first store.
    panel.setFiliais({busyStore("G", 1), busyStore("H", 2)});
    QCOMPARE(panel.currentIndex(), 0);
    QTRY_COMPARE(counterText(panel), QStringLiteral("1/2"));
}

// One picture covers both states: the upper data gives two pages, since the third store has no
// series, and the payables are empty. The images are saved without being compared, so a change in
// looks does not fail the test.
void TestFinanceiroScreen::screenshots()
{
    FinanceiroDashboardData data;
    data.contasReceber.filiais = {busyStore("Bom Preco Centro", 84000),
                                  busyStore("Bom Preco Batel", 61000),
                                  filial("Bom Preco Norte", {})};
    data.contasPagar.filiais = {};
    for (const int width : {1280, 480}) {
        test::PageFrame frame(new FinanceiroScreen(data), QMargins(20, 20, 20, 20));
        frame.resize(width, 900);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The height of 900 is provisional. Once the frame is exposed at its final width, the size
        // hint gives the height its content asks for at that width.
        frame.resize(width, frame.sizeHint().height());
        test::saveScreenshot(&frame, QStringLiteral("financeiro-%1").arg(width));
    }
}

// Widgets need a QApplication, which this main function creates before the first slot runs.
QTEST_MAIN(TestFinanceiroScreen)
#include "tst_financeiro_screen.moc"
