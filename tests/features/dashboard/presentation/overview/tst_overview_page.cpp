#include "core/theme/app_theme.h"
#include "core/ui/empty_state.h"
#include "core/ui/gradient_scaffold.h"
#include "features/dashboard/presentation/dashboard_backdrop.h"
#include "features/dashboard/presentation/navigation/dashboard_bottom_navigation.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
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

using namespace orvex;

namespace {

using test::dashboardFixture;
using test::parseObject;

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
    QStringList modelRows;
    for (QWidget *row : models->findChildren<QWidget *>(QStringLiteral("legendRow")))
        modelRows << row->findChild<QLabel *>(QStringLiteral("legendLabel"))->text() +
                         QLatin1Char('|') +
                         row->findChild<QLabel *>(QStringLiteral("legendCount"))->text() +
                         QLatin1Char('|') +
                         row->findChild<QLabel *>(QStringLiteral("legendShare"))->text();
    QCOMPARE(modelRows,
             (QStringList{QStringLiteral("NFC-e|Qtd 1.100|80,0%"),
                          QStringLiteral("NF-e|Qtd 134|20,0%")}));
    QVERIFY(models->findChildren<QLabel *>(QStringLiteral("legendValue")).isEmpty());

    // Payments: the total is the sum of the values; the zero item stays in the
    // legend; "Dinheiro" shows the payload's share.
    auto *payments = page.findChild<QWidget *>(QStringLiteral("overviewPaymentsCard"));
    QCOMPARE(payments->findChild<QLabel *>(QStringLiteral("cardTitle"))->text(),
             QStringLiteral("Formas de pagamento"));
    auto *ring = payments->findChild<detail::ShareDonutRing *>();
    QVERIFY(ring);
    QCOMPARE(ring->totalText(), QStringLiteral("R$ 1.500,75"));
    QStringList paymentRows;
    for (QWidget *row : payments->findChildren<QWidget *>(QStringLiteral("legendRow")))
        paymentRows
            << row->findChild<QLabel *>(QStringLiteral("legendLabel"))->text() + QLatin1Char('|') +
                   row->findChild<QLabel *>(QStringLiteral("legendValue"))->text().trimmed() +
                   QLatin1Char('|') +
                   row->findChild<QLabel *>(QStringLiteral("legendShare"))->text();
    QCOMPARE(paymentRows,
             (QStringList{QStringLiteral("Pix|R$ 1.000,00|66,6%"),
                          QStringLiteral("Cheque|R$ 0,00|0,0%"),
                          QStringLiteral("Dinheiro|R$ 500,75|40,0%")}));
    QVERIFY(payments->findChildren<QLabel *>(QStringLiteral("legendCount")).isEmpty());
}

void TestOverviewPage::headlineFigures_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("ticket");
    QTest::addColumn<double>("coupons");

    QTest::newRow("period sales win over the metrics")
        << QByteArray(R"({"metrics": {"sales": 900, "averageTicket": 12.5, "tickets": 80},
                          "resumo": {"periodSales": {"salesTotal": 1000, "customerReceipts": 40, "averageTicket": 25}}})")
        << 900.0 << 25.0 << 40.0;
    QTest::newRow("metrics without period sales")
        << QByteArray(R"({"metrics": {"sales": 900, "averageTicket": 12.5, "tickets": 80}})")
        << 900.0 << 12.5 << 80.0;
    QTest::newRow("any period figure counts as data")
        << QByteArray(R"({"metrics": {"sales": 900, "averageTicket": 12.5, "tickets": 80},
                          "resumo": {"periodSales": {"goal": 5000}}})")
        << 900.0 << 0.0 << 0.0;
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
    QCOMPARE(data.displaySales().value, sales);
    QCOMPARE(OverviewPage::_overviewAverageTicket(data), ticket);
    QCOMPARE(OverviewPage::_overviewCoupons(data), coupons);
}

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
    OverviewPage page(DashboardData::fromJson(parseObject(kSmallPayload)));
    page.resize(pageWidth, 1600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QList<ShareDonutChart *> charts = page.findChildren<ShareDonutChart *>();
    QCOMPARE(charts.size(), 2);
    for (ShareDonutChart *chart : charts) {
        QCOMPARE(chart->isCompact(), compact);
        QCOMPARE(chart->isCompact(), chart->width() < ShareDonutChart::kCompactBelow);
    }
}

void TestOverviewPage::screenshots()
{
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("ORVEX_SCREENSHOT_DIR is not set");
    const DashboardData data = dashboardFixture(QStringLiteral("summary_overview.json"));
    for (const QSize size : {QSize(1280, 720), QSize(480, 900)}) {
        auto *content =
            new DashboardContent(test::pageContext(data, QDate(2025, 3, 1), QDate(2025, 3, 31)),
                                 DashboardPageId::overview);
        auto *navigation = new DashboardBottomNavigation(DashboardPageId::overview);
        GradientScaffold frame(content, navigation);
        frame.setBackdrop(new detail::OrvexDashboardBackdrop);
        frame.resize(size);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        test::saveScreenshot(&frame, QStringLiteral("overview-%1").arg(size.width()));
        // The whole page, for a look below the fold.
        test::saveScreenshot(content->widget(),
                             QStringLiteral("overview-full-%1").arg(size.width()));
    }
}

QTEST_MAIN(TestOverviewPage)
#include "tst_overview_page.moc"
