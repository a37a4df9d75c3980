/*
 * Checks the gross profitability panel as a reader sees it: label texts, text colours, bar
 * fractions and the value of the donut. The number rules behind it (limiting the margin, turning
 * it into an arc, computing a share) are tested on their own with data tables, and the widget
 * tests then show that the panel applies them. Most widget tests share one fixture with two
 * sections, the first at a loss and the second without products, and pick the tiles by first and
 * last. Labels are found by object name, so renaming one in the panel breaks the lookup here.
 */
#include "core/theme/app_theme.h"
#include "core/ui/expandable_tile.h"
#include "core/ui/horizontal_bar.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_empty_state.h"
#include "features/dashboard/presentation/screens/financeiro/rentabilidade_geometry.h"
#include "features/dashboard/presentation/screens/financeiro/rentabilidade_panel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <limits>

using namespace orvex;

namespace {

RentabilidadeProdutoData
product(const QString &name, double quantity, double sales, double profit, double margin)
{
    RentabilidadeProdutoData p;
    p.nome = name;
    p.quantidade = quantity;
    p.vendaTotal = sales;
    p.lucroBruto = profit;
    p.margemBruta = margin;
    return p;
}

// Sales stay at 10000 and the cost follows from the profit, so data(-8, -800) has a cost of 10800.
// The margin is stored as given and not derived, which lets data(135, 1350) ask for a margin above
// 100. Tests rely on the order of the two sections.
RentabilidadeData data(double margin, double profit)
{
    RentabilidadeData d;
    d.vendaTotal = 10000;
    d.ultimoCusto = 10000 - profit;
    d.lucroBruto = profit;
    d.margemBruta = margin;
    RentabilidadeSecaoData bebidas;
    bebidas.nome = QStringLiteral("Bebidas");
    bebidas.vendaTotal = 4000;
    bebidas.ultimoCusto = 4200;
    bebidas.lucroBruto = -200;
    bebidas.margemBruta = -5;
    // Products summing to more than the section: bars full, percentages above 100.
    bebidas.produtos = {product(QStringLiteral("REFRIGERANTE 2L"), 3, 4800, -150, -3.1),
                        product(QStringLiteral("AGUA 500ML"), 2.5, 600, 40, 6.7)};
    RentabilidadeSecaoData vazia;
    vazia.nome = QStringLiteral("Hortifruti");
    vazia.vendaTotal = 1000;
    d.secoes = {bebidas, vazia};
    return d;
}

QStringList texts(QWidget *root, const QString &objectName)
{
    QStringList result;
    for (QLabel *label : root->findChildren<QLabel *>(objectName))
        result.append(label->text());
    return result;
}

// Reads the colour from the label's own style sheet, so one set through the palette is not seen.
// In "color: #C00; font-weight: 600" the text after the 6 characters of "color:" is cut at the
// next ';' and trimmed to "#C00". Without a match the result is an invalid QColor, which equals no
// brand colour.
QColor textColor(QLabel *label)
{
    const QString style = label->styleSheet();
    const qsizetype at = style.indexOf(QStringLiteral("color:"));
    return at < 0 ? QColor() : QColor(style.mid(at + 6).section(QLatin1Char(';'), 0, 0).trimmed());
}

} // namespace

class TestRentabilidadePanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void donutMargin_data();
    void donutMargin();
    void donutGeometry_data();
    void donutGeometry();
    void salesShare_data();
    void salesShare();
    void withoutDataTheEmptyState();
    void negativeProfitPrintsRed();
    void summarySideBySideFrom760_data();
    void summarySideBySideFrom760();
    void sectionOpensIntoItsProducts();
    void sectionWithoutProducts();
    void zeroPanelSalesGiveZeroShares();
    void screenshots();
};

void TestRentabilidadePanel::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// The drawn value stays within 0 and 100 whatever margin is reported. NaN has its own row because
// it compares false with both limits, so a plain clamp would let it through; here it must become
// 0.
void TestRentabilidadePanel::donutMargin_data()
{
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("drawn");
    QTest::newRow("inside") << 22.5 << 22.5;
    QTest::newRow("above 100") << 135.0 << 100.0;
    QTest::newRow("negative") << -8.0 << 0.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 100.0;
}

void TestRentabilidadePanel::donutMargin()
{
    QFETCH(double, margin);
    QFETCH(double, drawn);
    QCOMPARE(rentabilidade::donutMargin(margin), drawn);
}

// Each row holds one angle twice: in radians, and in the sixteenths of a degree that QPainter
// takes. A value of 25 is a quarter of 6.2832, so 1.5708, and 90 degrees times 16 is 1440. The
// signs differ because Qt counts counterclockwise as positive.
void TestRentabilidadePanel::donutGeometry_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<int>("qtSpan");
    QTest::addColumn<bool>("positive");
    QTest::newRow("empty") << 0.0 << 0.0 << 0 << true;
    QTest::newRow("quarter") << 25.0 << 1.5708 << -90 * 16 << true;
    QTest::newRow("full ring") << 100.0 << 6.2832 << -360 * 16 << true;
    // Unclamped negative values turn the other way, in red.
    QTest::newRow("negative") << -10.0 << -0.62832 << 36 * 16 << false;
}

void TestRentabilidadePanel::donutGeometry()
{
    QFETCH(double, value);
    QFETCH(double, sweep);
    QFETCH(int, qtSpan);
    QFETCH(bool, positive);
    const rentabilidade::MarginDonutGeometry g =
        rentabilidade::marginDonutGeometry(QSizeF(210, 210), value);
    // The stroke is centred on the edge of the box, so the box is inset by half of 18 on each
    // side: 210 - 2 * 9 = 192. Otherwise the outer half of the ring would be cut off.
    QCOMPARE(g.box, QRectF(9, 9, 192, 192));
    QCOMPARE(g.strokeWidth, 18.0);
    QCOMPARE(g.startAngle, -1.5708);
    QCOMPARE(g.trackSweep, 6.2832);
    // An absolute tolerance also works for a sweep of 0, where a relative comparison would reject
    // the smallest rounding error.
    QVERIFY(std::abs(g.valueSweep - sweep) < 1e-9);
    QVERIFY(std::abs(g.qtValueSpan - qtSpan) <= 1);
    QCOMPARE(g.qtStartAngle, 90 * 16);
    QCOMPARE(g.positive, positive);
}

// Shares are percentages without limits: 1200 of 1000 is 120, and -100 of 1000 is -10. A total of
// 0 gives 0 instead of a division by zero.
void TestRentabilidadePanel::salesShare_data()
{
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("share");
    QTest::newRow("a quarter") << 250.0 << 1000.0 << 25.0;
    QTest::newRow("no total") << 250.0 << 0.0 << 0.0;
    QTest::newRow("more than the total") << 1200.0 << 1000.0 << 120.0;
    QTest::newRow("negative part") << -100.0 << 1000.0 << -10.0;
}

void TestRentabilidadePanel::salesShare()
{
    QFETCH(double, part);
    QFETCH(double, total);
    QFETCH(double, share);
    QCOMPARE(rentabilidade::salesShare(part, total), share);
}

// Two cases with different messages: default data leaves no donut at all, while totals without
// sections report that the sections are missing.
void TestRentabilidadePanel::withoutDataTheEmptyState()
{
    RentabilidadePanel panel{RentabilidadeData{}};
    QCOMPARE(panel.title(), QStringLiteral("Rentabilidade Bruta"));
    auto *empty = panel.findChild<FinanceiroEmptyState *>();
    QVERIFY(empty);
    QCOMPARE(empty->message(), QStringLiteral("Sem dados de rentabilidade no período."));
    QVERIFY(!panel.findChild<detail::MarginDonut *>());

    RentabilidadeData noSections = data(12.5, 1250);
    noSections.secoes.clear();
    RentabilidadePanel summaryOnly(noSections);
    QCOMPARE(summaryOnly.findChild<FinanceiroEmptyState *>()->message(),
             QStringLiteral("Sem seções de rentabilidade no período."));
}

// The ring takes the limited margin and the label prints the real one: -8 draws as 0 but reads
// -8,00%, and 135 draws as 100 but reads 135,00%. The colour follows the sign of the profit.
void TestRentabilidadePanel::negativeProfitPrintsRed()
{
    RentabilidadePanel panel(data(-8, -800));
    auto *donut = panel.findChild<detail::MarginDonut *>();
    QVERIFY(donut);
    QCOMPARE(donut->value(), 0.0);
    QCOMPARE(texts(&panel, QStringLiteral("rentabilidadeMargin")), QStringList{"-8,00%"});
    auto *profit = panel.findChild<QLabel *>(QStringLiteral("rentabilidadeProfit"));
    QCOMPARE(profit->text(), QStringLiteral("- R$ 800,00"));
    QCOMPARE(textColor(profit), QColor::fromRgba(brand::red));
    // Section bodies use the same object name for their rows, but they are not built while the
    // tiles are closed, so just sales, cost and profit of the summary are found, in that order.
    const QStringList metrics = texts(&panel, QStringLiteral("metricRowValue"));
    QCOMPARE(metrics, (QStringList{"R$ 10.000,00", "R$ 10.800,00", "- R$ 800,00"}));
    auto rows = panel.findChildren<QLabel *>(QStringLiteral("metricRowValue"));
    QCOMPARE(textColor(rows.last()), QColor::fromRgba(brand::red));

    RentabilidadePanel full(data(135, 1350));
    QCOMPARE(full.findChild<detail::MarginDonut *>()->value(), 100.0);
    QCOMPARE(texts(&full, QStringLiteral("rentabilidadeMargin")), QStringList{"135,00%"});
    QCOMPARE(textColor(full.findChild<QLabel *>(QStringLiteral("rentabilidadeProfit"))),
             QColor::fromRgba(brand::green));
}

void TestRentabilidadePanel::summarySideBySideFrom760_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("759") << 759 << false;
    QTest::newRow("760") << 760 << true;
}

void TestRentabilidadePanel::summarySideBySideFrom760()
{
    QFETCH(int, width);
    QFETCH(bool, sideBySide);
    detail::RentabilidadeSummary summary(data(20, 2000));
    summary.resize(width, 400);
    // A hidden widget receives its resize event when it is shown, so positions are read after the
    // window is exposed.
    summary.show();
    QVERIFY(QTest::qWaitForWindowExposed(&summary));
    QCOMPARE(summary.isSideBySide(), sideBySide);
    auto *margin = summary.findChild<detail::MarginSummary *>();
    auto *metrics = summary.findChild<QWidget *>(QStringLiteral("rentabilidadeMetricSummary"));
    if (sideBySide) {
        QCOMPARE(margin->width(), 280);
        // The margin column is 280 wide and a gap of 20 follows.
        QCOMPARE(metrics->x(), 300);
    } else {
        QVERIFY(metrics->y() > margin->geometry().bottom());
    }
}

void TestRentabilidadePanel::sectionOpensIntoItsProducts()
{
    RentabilidadePanel panel(data(20, 2000));
    panel.resize(900, 900);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QList<ExpandableTile *> tiles = panel.findChildren<ExpandableTile *>();
    QCOMPARE(tiles.size(), 2);
    ExpandableTile *bebidas = tiles.first();
    QVERIFY(!bebidas->isExpanded());
    QCOMPARE(texts(bebidas, QStringLiteral("rentabilidadeSectionSales")),
             QStringList{"Venda R$ 4.000,00"});
    QCOMPARE(texts(bebidas, QStringLiteral("rentabilidadeSectionMargin")),
             QStringList{"Margem -5,00%"});
    // A section's share is measured against the panel, 4000 of 10000, while a product's share
    // further down is measured against its section.
    QCOMPARE(texts(bebidas->header(), QStringLiteral("rentabilidadeSharePercent")),
             QStringList{"40,00%"});
    // Must come before the click, since opening the tile is what builds the body.
    QVERIFY(!bebidas->isBodyBuilt());

    QTest::mouseClick(bebidas->header(), Qt::LeftButton);
    QTRY_VERIFY(bebidas->isExpanded());
    QWidget *body = bebidas->body();
    QVERIFY(body);
    QCOMPARE(texts(body, QStringLiteral("metricRowValue")),
             (QStringList{"R$ 4.200,00", "- R$ 200,00"}));
    QCOMPARE(texts(body, QStringLiteral("rentabilidadeProductName")),
             (QStringList{"REFRIGERANTE 2L", "AGUA 500ML"}));
    // Whole quantities print without decimals and others with two, so 2.5 reads 2,50.
    QCOMPARE(texts(body, QStringLiteral("rentabilidadeProductFigures")),
             (QStringList{"Qtd 3  Venda R$ 4.800,00  Margem -3,10%",
                          "Qtd 2,50  Venda R$ 600,00  Margem 6,70%"}));
    const QList<QLabel *> profits =
        body->findChildren<QLabel *>(QStringLiteral("rentabilidadeProductProfit"));
    QCOMPARE(profits.first()->text(), QStringLiteral("- R$ 150,00"));
    QCOMPARE(textColor(profits.first()), QColor::fromRgba(brand::red));
    QCOMPARE(textColor(profits.last()), QColor::fromRgba(brand::green));
    // 4 800 of a 4 000 section: the bar is full, the figure says 120,00%.
    auto *share = body->findChildren<detail::SalesShareBar *>().first();
    QCOMPARE(share->bar()->fraction(), 1.0);
    QCOMPARE(share->percentLabel()->text(), QStringLiteral("120,00%"));
}

void TestRentabilidadePanel::sectionWithoutProducts()
{
    RentabilidadePanel panel(data(20, 2000));
    ExpandableTile *hortifruti = panel.findChildren<ExpandableTile *>().last();
    hortifruti->setExpanded(true, false);
    auto *empty = hortifruti->body()->findChild<FinanceiroEmptyState *>();
    QVERIFY(empty);
    QCOMPARE(empty->message(), QStringLiteral("Sem produtos nessa seção."));
}

// The sections keep their sales of 4000 and 1000 while the panel total is 0, so each share would
// divide by zero; the headers must read 0,00%.
void TestRentabilidadePanel::zeroPanelSalesGiveZeroShares()
{
    RentabilidadeData d = data(0, 0);
    d.vendaTotal = 0;
    d.lucroBruto = 5; // still data
    RentabilidadePanel panel(d);
    for (ExpandableTile *tile : panel.findChildren<ExpandableTile *>())
        QCOMPARE(texts(tile->header(), QStringLiteral("rentabilidadeSharePercent")),
                 QStringList{"0,00%"});
}

void TestRentabilidadePanel::screenshots()
{
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("screenshots only on request");
    for (const int width : {1280, 480}) {
        RentabilidadePanel panel(data(-8, -800));
        panel.resize(width, 900);
        panel.show();
        panel.findChildren<ExpandableTile *>().first()->setExpanded(true, false);
        QVERIFY(test::waitUntilLaidOut(&panel));
        // The height needed is known once the open section is laid out at this width, so the panel
        // is shown at 900 first and then resized to its hint.
        panel.resize(width, panel.sizeHint().height());
        test::saveScreenshot(&panel, QStringLiteral("rentabilidade-%1").arg(width));
    }
}

QTEST_MAIN(TestRentabilidadePanel)
#include "tst_rentabilidade_panel.moc"
