/*
 * Builds OverviewPage widgets from small payloads or from a stored fixture and reads the visible
 * texts back by object name. For the attention list the data passes through two helpers:
 * withAttention puts known problems into the fixture, and attentionContext adds the fixed time,
 * the stores and the period that turn them into sentences. The tests then check the order and
 * wording of the lines, the page each one opens, and the all-clear banner when the same fixture
 * goes in unchanged. The remaining tests cover the headline figures, the donuts' compact form and
 * optional screenshots.
 */
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/ui/empty_state.h"
#include "core/ui/gradient_scaffold.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/dashboard_backdrop.h"
#include "features/dashboard/presentation/navigation/dashboard_bottom_navigation.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/overview/overview_attention_card.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "features/dashboard/presentation/overview/share_donut_chart.h"
#include "support/fixtures.h"
#include "support/page_context.h"
#include "support/screenshot.h"

#include <boost/json/parse.hpp>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

namespace {

using test::dashboardFixture;
using test::parseObject;

// Looks for the container first and for the label only inside it, because label names repeat: the
// ticket and the coupons tile both have a "metricValue". A missing widget gives a text such as
// "<no overviewTicket>", so the comparison fails with a readable message instead of using a null
// pointer.
QString labelText(const QWidget *root, const QString &container, const QString &label)
{
    auto *box = root->findChild<QWidget *>(container);
    if (!box)
        return QStringLiteral("<no %1>").arg(container);
    auto *found = box->findChild<QLabel *>(label);
    return found ? found->text() : QStringLiteral("<no %1>").arg(label);
}

// A small payload: period sales in the summary, two fiscal models and three
// payment methods of which one has no sales.
const char *kSmallPayload = R"({
  "metrics": {"sales": 1500.75, "averageTicket": 12.5, "tickets": 80},
  "resumo": {"periodSales": {"salesTotal": 1500.75, "customerReceipts": 1234, "averageTicket": 1.22}},
  "vendas": {
    "modelos": {"total": 1500.75, "items": [
      {"label": "NFC-e", "value": 1200.75, "transactions": 1100},
      {"label": "NF-e", "value": 300, "transactions": 134}]},
    "formasPagamento": {"items": [
      {"label": "Pix", "value": 1000},
      {"label": "Cheque", "value": 0},
      {"label": "Dinheiro", "value": 500.75, "share": 40}]}
  }
})";

// The overview's summary with something for each kind of attention line, as
// on 18 March 2026 at 15:00: two products sold below cost, a product sold
// without stock, and a store of two behind its goal's pace.
DashboardData withAttention(DashboardData data)
{
    // Losses are negative profits: -45.5 and -12 add up to the 57,50 quoted in the attention line,
    // and the first product is the one named as the largest.
    AbcCurveProduct arroz;
    arroz.description = QStringLiteral("ARROZ TIO JOAO 5KG");
    arroz.salesTotal = 900;
    arroz.profitTotal = -45.5;
    AbcCurveProduct feijao;
    feijao.description = QStringLiteral("FEIJAO CARIOCA 1KG");
    feijao.salesTotal = 300;
    feijao.profitTotal = -12;
    // Replaces the fixture's products instead of adding to them, so the count and the sum in the
    // sentence depend on these two alone.
    data.abcCurve.products = {arroz, feijao};
    // The line needs both facts: a stock balance below zero and a sale on the day that the context
    // calls today.
    StoreProductPrice leite;
    leite.productId = QStringLiteral("77");
    leite.productName = QStringLiteral("LEITE UHT INTEGRAL 1L");
    leite.stockBalance = -3;
    leite.lastSaleDate = QDateTime(QDate(2026, 3, 18), QTime(11, 20));
    StorePrices centro;
    centro.storeId = QStringLiteral("1");
    centro.storeName = QStringLiteral("Bom Preco Centro");
    centro.products = {leite};
    data.operacional.precos.storePrices = {centro};
    // Counts the 18th itself: 18 to 31 March is 14 days, which leaves 17 days already sold.
    data.resumo.monthSales.remainingDays = 14;
    // Starts from the fixture's comparison data when there is some, so that only the monthly store
    // sales are exchanged.
    ComparativeSalesData comparative = data.comparative.value_or(ComparativeSalesData{});
    // The first store lacks 3,100,000 - 1,000,000 = 2,100,000, or 150,000 a day over 14 days, but
    // has sold 1,000,000 / 17 = 58,823.53 a day, so it is behind.
    MonthlyStoreSale first;
    first.storeId = 1;
    first.total = 1000000;
    first.goal = 3100000;
    // The second store needs 1,100,000 / 14 = 78,571 a day and sells 2,000,000 / 17 = 117,647, so
    // it is ahead and gets no line.
    MonthlyStoreSale second;
    second.storeId = 2;
    second.total = 2000000;
    second.goal = 3100000;
    comparative.monthlyStoreSales = {first, second};
    data.comparative = comparative;
    return data;
}

DashboardPageContext attentionContext(const DashboardData &data)
{
    DashboardPageContext context = test::pageContext(data, QDate(2026, 3, 12), QDate(2026, 3, 18));
    // A fixed time keeps the sentences stable: both the sale made "today" and the age of a price
    // request are measured against it.
    context.now = QDateTime(QDate(2026, 3, 18), QTime(15, 0));
    // The ids are the link to the data above, where prices carry the store id as text and monthly
    // sales carry it as a number. Code and name together form the "01 - Bom Preco Centro" of the
    // goal line.
    context.stores = {
        test::makeStore(
            QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("Bom Preco Centro")),
        test::makeStore(
            QStringLiteral("2"), QStringLiteral("02"), QStringLiteral("Bom Preco Batel"))};
    context.selectedStoreIds = {QStringLiteral("1"), QStringLiteral("2")};
    return context;
}

} // namespace

class TestOverviewPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyPayloadShowsZeroSales();
    void showsThePayloadFigures();
    void headlineFigures_data();
    void headlineFigures();
    void attentionListComesFirst();
    void attentionLineOpensItsPage_data();
    void attentionLineOpensItsPage();
    void nothingToAttendIsAllClear();
    void donutsTurnCompactOnNarrowPages_data();
    void donutsTurnCompactOnNarrowPages();
    void screenshots();
};

void TestOverviewPage::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestOverviewPage::emptyPayloadShowsZeroSales()
{
    // Even without a payload the figures are formatted zeros, not blanks or dashes.
    OverviewPage page(DashboardData::empty());
    page.resize(800, 1200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(
        labelText(&page, QStringLiteral("overviewSalesCard"), QStringLiteral("overviewSalesTitle")),
        QStringLiteral("Vendas"));
    QCOMPARE(
        labelText(&page, QStringLiteral("overviewSalesCard"), QStringLiteral("overviewSalesValue")),
        QStringLiteral("R$ 0,00"));
    QCOMPARE(labelText(&page, QStringLiteral("overviewTicket"), QStringLiteral("metricValue")),
             QStringLiteral("R$ 0,00"));
    QCOMPARE(labelText(&page, QStringLiteral("overviewCoupons"), QStringLiteral("metricValue")),
             QStringLiteral("0"));

    // With nothing to draw, each card holds an EmptyState with a message of its own.
    const auto models =
        page.findChild<QWidget *>(QStringLiteral("overviewModelsCard"))->findChild<EmptyState *>();
    const auto payments = page.findChild<QWidget *>(QStringLiteral("overviewPaymentsCard"))
                              ->findChild<EmptyState *>();
    QVERIFY(models && payments);
    QCOMPARE(models->message(), QStringLiteral("Nenhuma venda por modelo encontrada."));
    QCOMPARE(payments->message(), QStringLiteral("Nenhuma forma de pagamento encontrada."));
}

void TestOverviewPage::showsThePayloadFigures()
{
    OverviewPage page(DashboardData::fromJson(parseObject(kSmallPayload)));
    page.resize(1000, 1400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(
        labelText(&page, QStringLiteral("overviewSalesCard"), QStringLiteral("overviewSalesValue")),
        QStringLiteral("R$ 1.500,75"));
    QCOMPARE(labelText(&page, QStringLiteral("overviewTicket"), QStringLiteral("metricLabel")),
             QStringLiteral("Ticket"));
    // The payload has two candidates for each figure. Ticket and coupons come from periodSales
    // (1.22 and 1234), not from the metrics (12.5 and 80).
    QCOMPARE(labelText(&page, QStringLiteral("overviewTicket"), QStringLiteral("metricValue")),
             QStringLiteral("R$ 1,22"));
    QCOMPARE(labelText(&page, QStringLiteral("overviewCoupons"), QStringLiteral("metricLabel")),
             QStringLiteral("Cupons"));
    QCOMPARE(labelText(&page, QStringLiteral("overviewCoupons"), QStringLiteral("metricValue")),
             QStringLiteral("1.234"));

    auto *models = page.findChild<QWidget *>(QStringLiteral("overviewModelsCard"));
    QCOMPARE(models->findChild<QLabel *>(QStringLiteral("cardTitle"))->text(),
             QStringLiteral("Vendas por Modelo"));
    QCOMPARE(models->findChild<QLabel *>(QStringLiteral("cardSubtitle"))->text(),
             QStringLiteral("Consolidado fiscal do periodo selecionado"));
    // Each entry is read from within one legend row, so a count or share that slipped to another
    // label would be noticed.
    QStringList modelRows;
    for (QWidget *row : models->findChildren<QWidget *>(QStringLiteral("legendRow")))
        modelRows << row->findChild<QLabel *>(QStringLiteral("legendLabel"))->text() +
                         QLatin1Char('|') +
                         row->findChild<QLabel *>(QStringLiteral("legendCount"))->text() +
                         QLatin1Char('|') +
                         row->findChild<QLabel *>(QStringLiteral("legendShare"))->text();
    // The shares are worked out from the values: 1200.75 / 1500.75 = 80.01% and 300 / 1500.75 =
    // 19.99%, each rounded to one decimal.
    QCOMPARE(modelRows,
             (QStringList{QStringLiteral("NFC-e|Qtd 1.100|80,0%"),
                          QStringLiteral("NF-e|Qtd 134|20,0%")}));
    // The two cards use the legend differently: this one shows quantities and no money values, the
    // payments card the reverse.
    QVERIFY(models->findChildren<QLabel *>(QStringLiteral("legendValue")).isEmpty());

    // Payments: the total is the sum of the values; the zero item stays in the
    // legend; "Dinheiro" shows the payload's share.
    auto *payments = page.findChild<QWidget *>(QStringLiteral("overviewPaymentsCard"));
    QCOMPARE(payments->findChild<QLabel *>(QStringLiteral("cardTitle"))->text(),
             QStringLiteral("Formas de pagamento"));
    auto *ring = payments->findChild<detail::ShareDonutRing *>();
    QVERIFY(ring);
    // This payload gives no total for the payments, so the ring shows the sum 1000 + 0 + 500.75.
    QCOMPARE(ring->totalText(), QStringLiteral("R$ 1.500,75"));
    QStringList paymentRows;
    for (QWidget *row : payments->findChildren<QWidget *>(QStringLiteral("legendRow")))
        paymentRows
            << row->findChild<QLabel *>(QStringLiteral("legendLabel"))->text() + QLatin1Char('|') +
                   row->findChild<QLabel *>(QStringLiteral("legendValue"))->text().trimmed() +
                   QLatin1Char('|') +
                   row->findChild<QLabel *>(QStringLiteral("legendShare"))->text();
    // Pix is computed, 1000 / 1500.75 = 66.6%. Dinheiro would come to 33.4%, but the 40 in the
    // payload takes precedence, so the shares need not add up to 100.
    QCOMPARE(paymentRows,
             (QStringList{QStringLiteral("Pix|R$ 1.000,00|66,6%"),
                          QStringLiteral("Cheque|R$ 0,00|0,0%"),
                          QStringLiteral("Dinheiro|R$ 500,75|40,0%")}));
    QVERIFY(payments->findChildren<QLabel *>(QStringLiteral("legendCount")).isEmpty());
}

// The three figures do not share one source. Sales prefer the metrics, while ticket and coupons
// prefer the period as soon as it has any data.
void TestOverviewPage::headlineFigures_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("ticket");
    QTest::addColumn<double>("coupons");

    // Sales stay at the metrics' 900 although the period says 1000; ticket 25 and coupons 40 do
    // come from the period.
    QTest::newRow("period sales win over the metrics")
        << QByteArray(R"({"metrics": {"sales": 900, "averageTicket": 12.5, "tickets": 80},
                          "resumo": {"periodSales": {"salesTotal": 1000, "customerReceipts": 40, "averageTicket": 25}}})")
        << 900.0 << 25.0 << 40.0;
    QTest::newRow("metrics without period sales")
        << QByteArray(R"({"metrics": {"sales": 900, "averageTicket": 12.5, "tickets": 80}})")
        << 900.0 << 12.5 << 80.0;
    // A goal alone makes the period count as present. Its missing ticket and receipts are then
    // read as 0, and the metrics' 12.5 and 80 are not used.
    QTest::newRow("any period figure counts as data")
        << QByteArray(R"({"metrics": {"sales": 900, "averageTicket": 12.5, "tickets": 80},
                          "resumo": {"periodSales": {"goal": 5000}}})")
        << 900.0 << 0.0 << 0.0;
    // Sales of 0 in the metrics count as missing, so the period's 777.5 is taken. The coupons are
    // 0 and not 3, because the period is present.
    QTest::newRow("sales fall back to the period total")
        << QByteArray(R"({"metrics": {"sales": 0, "tickets": 3},
                          "resumo": {"periodSales": {"salesTotal": 777.5}}})")
        << 777.5 << 0.0 << 0.0;
}

void TestOverviewPage::headlineFigures()
{
    QFETCH(QByteArray, payload);
    QFETCH(double, sales);
    QFETCH(double, ticket);
    QFETCH(double, coupons);
    const DashboardData data = DashboardData::fromJson(parseObject(payload));
    // All three figures are computed from the data alone, so no page has to be built or shown.
    QCOMPARE(data.displaySales().value, sales);
    QCOMPARE(OverviewPage::_overviewAverageTicket(data), ticket);
    QCOMPARE(OverviewPage::_overviewCoupons(data), coupons);
}

void TestOverviewPage::attentionListComesFirst()
{
    const DashboardData data =
        withAttention(dashboardFixture(QStringLiteral("summary_overview.json")));
    // The request is recorded at 14:10 by this clock, while the context's time is 15:00; the
    // difference is the "50 min" in the expected line.
    ManualClock clock(QDateTime(QDate(2026, 3, 18), QTime(14, 10)));
    auto requests = std::make_shared<PriceRequestTracker>(clock);
    PriceChangeDraft draft;
    draft.storeId = QStringLiteral("1");
    draft.productName = QStringLiteral("CAFE PILAO 500G");
    draft.requestedPrice = 18.9;
    requests->recordPriceChange(draft, QStringLiteral("Bom Preco Centro"));
    // The tracker joins the context before the page is built, since the page gets its context
    // through the constructor.
    DashboardPageContext context = attentionContext(data);
    context.priceRequests = requests;

    OverviewPage page(context);
    page.resize(1000, 1800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *card = page.findChild<OverviewAttentionCard *>();
    QVERIFY(card && card->isVisible());
    // Being visible is not enough: the card must be the first item of the page's layout, above the
    // sales figures.
    QCOMPARE(page.layout()->itemAt(0)->widget(), card);
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("cardTitle"))->text(),
             QStringLiteral("Atenção hoje"));
    QStringList lines;
    for (OverviewAttentionLine *line : card->lineButtons()) {
        QVERIFY(line->isVisible());
        // The line's accessible name must equal its visible sentence, so that a screen reader
        // reads out the same text.
        QCOMPARE(line->accessibleName(),
                 line->findChild<QLabel *>(QStringLiteral("overviewAttentionText"))->text());
        lines.append(line->accessibleName() + QLatin1Char('|') +
                     line->findChild<QLabel *>(QStringLiteral("overviewAttentionPage"))->text());
    }
    // The order is part of the expectation: losses first, then the unconfirmed price request, the
    // negative stock and the goal. Only the first store has a goal line. The part after the bar is
    // the label that names the page to be opened.
    QCOMPARE(lines,
             (QStringList{
                 QStringLiteral("2 produtos foram vendidos abaixo do custo no período, com "
                                "prejuízo bruto de R$ 57,50; o maior é ARROZ TIO JOAO 5KG (R$ "
                                "45,50).|Abrir Benchmark · Curva ABC"),
                 QStringLiteral("O ERP ainda não confirmou o pedido de novo preço de CAFE PILAO "
                                "500G em Bom Preco Centro, enviado há 50 min.|Abrir Operacional"),
                 QStringLiteral("LEITE UHT INTEGRAL 1L vendeu em Bom Preco Centro com estoque "
                                "negativo (saldo de -3).|Abrir Operacional"),
                 QStringLiteral("01 - Bom Preco Centro está abaixo do ritmo da meta: precisa "
                                "vender R$ 150.000,00 por dia e vem vendendo R$ "
                                "58.823,53.|Abrir Resumo · Metas")}));
}

// This test records no price request, so the list has three lines and the stock line moves up to
// index 1. The link's last value is true only for the loss makers, and only the goal line names a
// section of its page.
void TestOverviewPage::attentionLineOpensItsPage_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<DashboardPageLink>("opens");
    QTest::newRow("below cost: the ABC curve's loss makers")
        << 0 << DashboardPageLink{DashboardPageId::benchmark, std::nullopt, true};
    QTest::newRow("without stock: the prices page")
        << 1 << DashboardPageLink{DashboardPageId::operacional, std::nullopt, false};
    QTest::newRow("behind the goal: the summary's goals")
        << 2 << DashboardPageLink{DashboardPageId::resumo, detail::ResumoSection::metas, false};
}

void TestOverviewPage::attentionLineOpensItsPage()
{
    QFETCH(int, line);
    QFETCH(DashboardPageLink, opens);
    DashboardPageContext context =
        attentionContext(withAttention(dashboardFixture(QStringLiteral("summary_overview.json"))));
    // Declared before the page because the callback holds a reference to it and must not outlive
    // it.
    QList<DashboardPageLink> opened;
    context.callbacks.openPage = [&opened](const DashboardPageLink &to) {
        opened.append(to);
    };
    OverviewPage page(context);
    page.resize(1000, 1800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QList<OverviewAttentionLine *> lines =
        page.findChild<OverviewAttentionCard *>()->lineButtons();
    // Checked before the list is indexed with the row's line number; a missing line stops the test
    // here.
    QCOMPARE(lines.size(), 3);
    QTest::mouseClick(lines[line], Qt::LeftButton);
    // Comparing the whole list also proves that one click opens exactly one page.
    QCOMPARE(opened, QList<DashboardPageLink>{opens});
    // From the keyboard too.
    lines[line]->setFocus();
    // The click has already left one entry, so a count of two means that the space key ran the
    // callback once more.
    QTest::keyClick(lines[line], Qt::Key_Space);
    QCOMPARE(opened.size(), 2);
}

void TestOverviewPage::nothingToAttendIsAllClear()
{
    // The fixture goes in without withAttention, so with these stores and this time it has to
    // produce no line of its own.
    OverviewPage page(attentionContext(dashboardFixture(QStringLiteral("summary_overview.json"))));
    page.resize(1000, 1800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *card = page.findChild<OverviewAttentionCard *>();
    // An empty list does not mean an empty card: the card stays on the page and shows a success
    // banner in place of the lines.
    QVERIFY(card && card->lineButtons().isEmpty());
    auto *clear = card->findChild<StatusBanner *>(QStringLiteral("overviewAttentionAllClear"));
    QVERIFY(clear && clear->isVisible());
    QCOMPARE(clear->message(), QStringLiteral("Tudo em ordem"));
    QCOMPARE(clear->tone(), StatusTone::success);
}

// The two page widths lie on either side of the point where the charts change their form.
void TestOverviewPage::donutsTurnCompactOnNarrowPages_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<bool>("compact");
    QTest::newRow("narrow window") << 440 << true;
    QTest::newRow("wide window") << 1240 << false;
}

void TestOverviewPage::donutsTurnCompactOnNarrowPages()
{
    QFETCH(int, pageWidth);
    QFETCH(bool, compact);
    // The payload must contain sales for both cards, because without them they show an EmptyState
    // instead of a chart.
    OverviewPage page(DashboardData::fromJson(parseObject(kSmallPayload)));
    page.resize(pageWidth, 1600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QList<ShareDonutChart *> charts = page.findChildren<ShareDonutChart *>();
    QCOMPARE(charts.size(), 2);
    for (ShareDonutChart *chart : charts) {
        QCOMPARE(chart->isCompact(), compact);
        // What decides is the chart's own width, not the page's. The limit is exclusive: a chart
        // exactly kCompactBelow wide is still drawn in full.
        QCOMPARE(chart->isCompact(), chart->width() < ShareDonutChart::kCompactBelow);
    }
}

void TestOverviewPage::screenshots()
{
    // Skipped on ordinary runs. A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("ORVEX_SCREENSHOT_DIR is not set");
    const DashboardData data =
        withAttention(dashboardFixture(QStringLiteral("summary_overview.json")));
    for (const QSize size : {QSize(1280, 720), QSize(480, 900)}) {
        // Unlike the other tests, this one shows the page in its real surroundings, with the
        // scrolling content, the bottom navigation and the backdrop, so the pictures match what a
        // user sees.
        auto *content = new DashboardContent(attentionContext(data), DashboardPageId::overview);
        auto *navigation = new DashboardBottomNavigation(DashboardPageId::overview);
        GradientScaffold frame(content, navigation);
        frame.setBackdrop(new detail::OrvexDashboardBackdrop);
        frame.resize(size);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The file name carries only the width, so two sizes of equal width would write to the
        // same name.
        test::saveScreenshot(&frame, QStringLiteral("overview-%1").arg(size.width()));
        // The whole page, for a look below the fold.
        test::saveScreenshot(content->widget(),
                             QStringLiteral("overview-full-%1").arg(size.width()));
    }
}

QTEST_MAIN(TestOverviewPage)
#include "tst_overview_page.moc"
