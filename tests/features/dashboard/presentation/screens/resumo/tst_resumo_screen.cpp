/*
 * Drives the summary page as a user would: builds it from a fixed payload and context, shows it in
 * a frame, finds its parts by class or object name, clicks and types, and reads the labels back.
 * The checks cover the three views and their cards, the layout of the tiles, the goal figures and
 * ranking, and the dialog that edits the monthly goals. Saving goes through a callback in the
 * context, which the checks replace to record the call or make it fail. One check holds the month
 * card against the sales page, built from the same data, so both pages tell the same story.
 */
#include "core/formatters/number_text.h"
#include "core/network/api_exception.h"
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/expandable_tile.h"
#include "core/ui/foot_notice.h"
#include "core/ui/horizontal_bar.h"
#include "core/ui/metric_tile.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/financeiro/rentabilidade_panel.h"
#include "features/dashboard/presentation/screens/resumo/monthly_goals_dialog.h"
#include "features/dashboard/presentation/screens/resumo/resumo_cards.h"
#include "features/dashboard/presentation/screens/resumo/resumo_goal_ranking.h"
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"
#include "features/dashboard/presentation/screens/vendas/comparativos_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_comparison_cards.h"
#include "features/dashboard/presentation/screens/vendas/vendas_monthly_analysis.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace orvex;

namespace {

const QDate kStart(2025, 3, 1);
const QDate kEnd(2025, 3, 10);

// The document is padded with blanks on purpose: the goals dialog has to trim it for its hint. The
// id fills the last two digits, so id 2 ends in 0001-02.
DashboardStore store(const QString &id, const QString &code, const QString &tradeName)
{
    DashboardStore s;
    s.id = id;
    s.code = code;
    s.tradeName = tradeName;
    s.document = QStringLiteral(" 11.111.111/0001-%1 ").arg(id.toInt(), 2, 10, QLatin1Char('0'));
    return s;
}

MonthlyStoreSale monthly(qint64 storeId, double total, double goal)
{
    MonthlyStoreSale sale;
    sale.storeId = storeId;
    sale.total = total;
    sale.goal = goal;
    return sale;
}

// One section and one product run at a loss, so negative amounts are on show as well. The margins
// fit the amounts, for example 1500 / 8800 = 17.0%, but the sections add up to 120 000 of the 180
// 000 total; no check here sums them.
RentabilidadeData profitability()
{
    RentabilidadeData data;
    data.vendaTotal = 180000;
    data.ultimoCusto = 140000;
    data.lucroBruto = 40000;
    data.margemBruta = 22.2;
    RentabilidadeSecaoData mercearia;
    mercearia.nome = QStringLiteral("Mercearia");
    mercearia.vendaTotal = 90000;
    mercearia.ultimoCusto = 70000;
    mercearia.lucroBruto = 20000;
    mercearia.margemBruta = 22.2;
    mercearia.produtos = {{QStringLiteral("ARROZ TIO JOAO 5KG"), 320, 8800, 1500, 17.0},
                          {QStringLiteral("FEIJAO CARIOCA 1KG"), 410, 3900, -120, -3.1}};
    RentabilidadeSecaoData padaria;
    padaria.nome = QStringLiteral("Padaria");
    padaria.vendaTotal = 30000;
    padaria.ultimoCusto = 31000;
    padaria.lucroBruto = -1000;
    padaria.margemBruta = -3.3;
    data.secoes = {mercearia, padaria};
    return data;
}

// The base case that checks alter before handing it to context(), which is why it is returned
// non-const. The figures agree with each other: 180 000 / 3120 receipts = 57.69, and the two
// stores' month sales add up to the same 180 000. Changing a number here moves the expected texts
// in many checks.
std::shared_ptr<DashboardData> payload()
{
    auto data = std::make_shared<DashboardData>();
    ResumoSalesPeriod &p = data->resumo.periodSales;
    p.salesTotal = 180000;
    p.customerReceipts = 3120;
    p.averageTicket = 57.69;
    p.averagePrice = 9.91;
    p.productsPerReceipt = 5.8;
    p.itemsQuantity = 18160;
    p.skuCount = 1432;
    p.purchasesTotal = 120000;
    p.purchaseBonusTotal = 2500;
    data->resumo.monthSales.salesTotal = 180000;
    data->resumo.monthSales.goal = 600000;
    data->resumo.monthSales.remainingDays = 21;
    // Eight products, more than the five the panel shows, with falling values from 9500 down to
    // 6000.
    for (int i = 1; i <= 8; ++i)
        data->topProducts.append({QStringLiteral("PRODUTO %1").arg(i), 10000.0 - i * 500});
    data->financeiro.rentabilidade = profitability();
    ComparativeSalesData comparative;
    comparative.monthlyTrend = 558000;
    // The goal of 12345.678 has a third decimal to show how it is rounded to cents on its way into
    // the dialog. Store 3 has no entry, which makes it the store without a goal in the ranking and
    // dialog checks.
    comparative.monthlyStoreSales = {monthly(1, 100000, 12345.678), monthly(2, 80000, 300000)};
    data->comparative = comparative;
    return data;
}

// The period ends today, and the three stores are all selected. The ids run from 1 to 3 in list
// order, which lets a check reach a store as stores[id - 1].
DashboardPageContext context(std::shared_ptr<const DashboardData> data)
{
    DashboardPageContext c;
    c.data = std::move(data);
    c.startDate = kStart;
    c.endDate = kEnd;
    c.today = kEnd;
    c.stores = {store("1", "01", "Bom Preco Centro"),
                store("2", "02", "Bom Preco Batel"),
                store("3", "03", "Atacarejo Norte")};
    c.selectedStoreIds = {"1", "2", "3"};
    return c;
}

// The page on the page colour with the content's side padding, as in the shell.
// The page stays the caller's: the frame lets go of it when it ends.
class Frame : public QWidget
{
public:
    explicit Frame(QWidget *page)
        : m_page(page)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(brand::page));
        setPalette(pal);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 20);
        // The layout belongs to this widget, so adding the page makes it a child of the frame. The
        // stretch after it takes the spare height, and the page keeps its own.
        column->addWidget(page);
        column->addStretch(1);
    }
    ~Frame() override
    {
        // Runs before QWidget's destructor deletes the children. The pages here are stack objects,
        // and deleting one as a child would free memory that was never on the heap.
        if (m_page)
            m_page->setParent(nullptr);
    }

private:
    // Turns null by itself if the page is destroyed first, so the destructor does not touch a dead
    // page.
    QPointer<QWidget> m_page;
};

// The index is the position of the view: 0 Movimento, 1 Resultado, 2 Metas. Gives null when the
// selector is not there, and callers pass the result straight on to mouseClick.
QAbstractButton *segment(QWidget *screen, int index)
{
    auto *selector =
        screen->findChild<SegmentedSelector *>(QStringLiteral("resumoSectionSelector"));
    return selector ? selector->findChild<QAbstractButton *>(QStringLiteral("segment%1").arg(index))
                    : nullptr;
}

// Searches the whole tree below root and includes hidden labels, in the order findChildren gives.
// No match yields an empty list, which the checks use to show that a line was left out.
QStringList texts(QWidget *root, const QString &objectName)
{
    QStringList result;
    for (QLabel *label : root->findChildren<QLabel *>(objectName))
        result.append(label->text());
    return result;
}

// The first tile with this label wins. An unknown label gives an empty string, which toInt() turns
// into 0, so a renamed tile can look like a zero.
QString tileValue(QWidget *root, const QString &label)
{
    for (MetricTile *tile : root->findChildren<MetricTile *>()) {
        if (tile->label() == label)
            return tile->value();
    }
    return {};
}

// The amount of the first "R$ ..." in a text, read as the screens write it.
std::optional<double> amountIn(const QString &text)
{
    // In "Ritmo necessário: R$ 20.000,00 por dia" the figure starts three characters after the
    // match and ends at the next blank, leaving "20.000,00" to parse. Callers dereference the
    // result directly, so their text has to contain an amount.
    const qsizetype at = text.indexOf(QStringLiteral("R$ "));
    if (at < 0)
        return std::nullopt;
    const QString figure = text.mid(at + 3).section(QLatin1Char(' '), 0, 0);
    return parseThousandsDot(figure.toStdString());
}

// Goes by the currency prefix because the chip also holds labels that are not amounts; the first
// amount is returned.
QString chipValue(QWidget *chip)
{
    for (QLabel *label : chip->findChildren<QLabel *>()) {
        if (label->text().startsWith(QStringLiteral("R$ ")))
            return label->text();
    }
    return {};
}

// Opens the goals dialog from the "Metas" view's pencil.
MonthlyGoalsDialog *openGoals(ResumoScreen &screen)
{
    // The month card and its pencil exist in this view alone, so the view has to change before the
    // button can be found. The click is handled before mouseClick returns, so the dialog can be
    // asked for right after it.
    screen._selectSection(detail::ResumoSection::metas);
    auto *edit = screen.findChild<QToolButton *>(QStringLiteral("resumoEditGoals"));
    if (!edit)
        return nullptr;
    QTest::mouseClick(edit, Qt::LeftButton);
    return screen.goalsDialog();
}

// A save that has succeeded before the caller sees it. finish() is needed: a QPromise destroyed
// unfinished cancels its future, which would not count as success. The future keeps the shared
// state alive after the promise is gone.
QFuture<void> doneFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// The cursor goes to the end without selecting anything, because the field shifts new digits in
// from the right; a digit typed elsewhere would change the amount differently.
void typeInto(QLineEdit *field, const QString &keys)
{
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, keys);
}

} // namespace

// Each check builds its own context and page, so they can run alone or in any order. What they
// share is the application: the theme set up first, and the clipboard, which the paste check fills
// itself.
class TestResumoScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutDataACardComesFirst();
    void sectionsShowTheirCards_data();
    void sectionsShowTheirCards();
    void sectionSurvivesAReload();
    void periodTilesInOrder();
    void tileColumnsFollowTheWidth_data();
    void tileColumnsFollowTheWidth();
    void topProductsShowTheFirstFive();
    void topProductsWithoutRanking();
    void resultCardPurchasesOverSales_data();
    void resultCardPurchasesOverSales();
    void attentionPanelOnlyWithAlerts();
    void monthCardGoalAndPacing();
    void monthCardAgreesWithTheSalesPage_data();
    void monthCardAgreesWithTheSalesPage();
    void goalRankingShowsTheFurthestBehindFirst();
    void goalRankingNeedsMonthlyStoreSales();
    void storeWithoutAGoalOpensTheGoalsDialog();
    void goalsDialogListsTheSelectedStores_data();
    void goalsDialogListsTheSelectedStores();
    void goalFieldTakesCents_data();
    void goalFieldTakesCents();
    void goalFieldTakesAPastedAmount();
    void savingSendsTheGoalsAndConfirms();
    void failedSaveKeepsTheDialogAndItsInput_data();
    void failedSaveKeepsTheDialogAndItsInput();
    void cancelSendsNothing();
    void screenshots();
};

// Runs once before the first check, so fonts and theme are in place before any page is built.
void TestResumoScreen::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestResumoScreen::withoutDataACardComesFirst()
{
    ResumoScreen screen(context(std::make_shared<DashboardData>()));
    Frame frame(&screen);
    frame.resize(800, 700);
    // isVisible() is true only when the whole chain of parents is shown, and showing the frame is
    // also what lays the page out, which the position check below depends on.
    frame.show();
    auto *empty = screen.findChild<StatusBanner *>(QStringLiteral("resumoNoData"));
    QVERIFY(empty);
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->message(), QStringLiteral("Sem dados no periodo selecionado."));
    // geometry() counts from a widget's own parent, so this comparison means something only while
    // banner and selector share one.
    QVERIFY(empty->geometry().bottom() < screen.selector()->geometry().top());
    // The section still shows, with zeros.
    QCOMPARE(tileValue(&screen, QStringLiteral("Venda Total")), QStringLiteral("R$ 0,00"));

    ResumoScreen withData(context(payload()));
    QVERIFY(!withData.findChild<StatusBanner *>(QStringLiteral("resumoNoData")));
}

// The section number serves both as the segment to click and as the value of the enum, so a new
// order of the views has to change both together.
void TestResumoScreen::sectionsShowTheirCards_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("Movimento") << 0
                               << QStringList{"resumoPeriodSalesCard", "resumoTopProductsPanel"}
                               << QStringList{"resumoResultCard", "resumoMonthSalesCard"};
    QTest::newRow("Resultado") << 1
                               << QStringList{"resumoResultCard",
                                              "rentabilidadePanel",
                                              "resumoAttentionPanel"}
                               << QStringList{"resumoPeriodSalesCard", "resumoMonthSalesCard"};
    QTest::newRow("Metas") << 2 << QStringList{"resumoMonthSalesCard", "resumoGoalRankingCard"}
                           << QStringList{"resumoPeriodSalesCard", "resumoResultCard"};
}

void TestResumoScreen::sectionsShowTheirCards()
{
    QFETCH(int, section);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, absent);
    // The context keeps a pointer to const data, so changes to the payload are made before the
    // page is built from it.
    auto data = payload();
    data->resumo.periodSales.purchasesTotal = 0; // one alert, so the panel shows
    ResumoScreen screen(context(data));
    Frame frame(&screen);
    frame.resize(1000, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTest::mouseClick(segment(&screen, section), Qt::LeftButton);
    QCOMPARE(int(screen.section()), section);
    QCOMPARE(screen.selector()->currentIndex(), section);
    for (const QString &name : cards) {
        QWidget *card = screen.findChild<QWidget *>(name);
        QVERIFY2(card && card->isVisible(), qPrintable(name));
    }
    // findChild also finds hidden widgets. The cards of the other views must therefore have left
    // the tree by the time the click returns, not just be out of sight.
    for (const QString &name : absent)
        QVERIFY2(!screen.findChild<QWidget *>(name), qPrintable(name));
}

// The chosen view outlives the page because it is kept in the choices object that both contexts
// point to, not in the page. The inner block destroys the first page before the second is built,
// so nothing can be carried over from one to the other directly.
void TestResumoScreen::sectionSurvivesAReload()
{
    auto choices = std::make_shared<DashboardPageChoices>();
    DashboardPageContext c = context(payload());
    c.choices = choices;
    {
        std::unique_ptr<ResumoScreen> first(buildResumoPage(c, nullptr));
        QCOMPARE(first->section(), detail::ResumoSection::movimento);
        first->show();
        QTest::mouseClick(segment(first.get(), 2), Qt::LeftButton);
        QCOMPARE(first->section(), detail::ResumoSection::metas);
    }
    // The page built after the next load opens on the view last chosen.
    std::unique_ptr<ResumoScreen> rebuilt(buildResumoPage(c, nullptr));
    QCOMPARE(rebuilt->section(), detail::ResumoSection::metas);
    QCOMPARE(rebuilt->selector()->currentIndex(), 2);
    QVERIFY(rebuilt->findChild<ResumoMonthSalesCard *>());

    // A new page (another shell) starts on "Movimento".
    DashboardPageContext fresh = context(payload());
    // This context was never given the shared choices, so the earlier click on Metas must not
    // reach it.
    std::unique_ptr<ResumoScreen> other(buildResumoPage(fresh, nullptr));
    QCOMPARE(other->section(), detail::ResumoSection::movimento);
}

// Compares labels and values as two lists in display order, so a swapped pair of tiles fails even
// when the texts are right. Counts carry a thousands dot but no currency mark, and products per
// receipt has two decimals: 5.8 reads 5,80.
void TestResumoScreen::periodTilesInOrder()
{
    ResumoScreen screen(context(payload()));
    auto *card = screen.findChild<ResumoPeriodSalesCard *>();
    QVERIFY(card);
    QCOMPARE(card->title(), QStringLiteral("Movimento de 01/03/2025 ate 10/03/2025"));
    QStringList labels;
    QStringList values;
    for (QWidget *tile : card->tiles()->tiles()) {
        // The cast is unchecked and holds while this card fills its wrap with MetricTile objects
        // alone.
        labels.append(static_cast<MetricTile *>(tile)->label());
        values.append(static_cast<MetricTile *>(tile)->value());
    }
    QCOMPARE(labels,
             (QStringList{"Venda Total",
                          "Clientes (cupons)",
                          "Ticket Médio",
                          "Preço Médio",
                          "Produtos por Cupom",
                          "Itens",
                          "SKUs",
                          "Compras fiscais",
                          "Bonificacoes"}));
    QCOMPARE(values,
             (QStringList{"R$ 180.000,00",
                          "3.120",
                          "R$ 57,69",
                          "R$ 9,91",
                          "5,80",
                          "18.160",
                          "1.432",
                          "R$ 120.000,00",
                          "R$ 2.500,00"}));
}

// Both sides of the two breakpoints: the third column comes at exactly 640 and the fourth at 980.
// The gap grows from 8 to 10 at the first one and then stays.
void TestResumoScreen::tileColumnsFollowTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("gap");
    QTest::newRow("639") << 639 << 2 << 8;
    QTest::newRow("640") << 640 << 3 << 10;
    QTest::newRow("979") << 979 << 3 << 10;
    QTest::newRow("980") << 980 << 4 << 10;
}

void TestResumoScreen::tileColumnsFollowTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(int, gap);
    ResumoScreen screen(context(payload()));
    Frame frame(&screen);
    frame.resize(1100, 900);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    detail::MetricWrap *wrap = screen.findChild<ResumoPeriodSalesCard *>()->tiles();
    // Give the tiles exactly `width`: the rest of the frame is padding.
    const int padding = frame.width() - wrap->width();
    frame.resize(width + padding, 900);
    QTRY_COMPARE(wrap->width(), width);
    QCOMPARE(wrap->columns(), columns);

    const QList<QWidget *> &tiles = wrap->tiles();
    // Integer division, so left-over pixels stay unused at the right edge. At width 639 with two
    // columns, (639 - 8) / 2 gives 315, and the second column starts at 315 + 8 = 323.
    const int tileWidth = (width - (columns - 1) * gap) / columns;
    for (int i = 0; i < tiles.size(); ++i) {
        QCOMPARE(tiles[i]->width(), tileWidth);
        QCOMPARE(tiles[i]->height(), 68);
        QCOMPARE(tiles[i]->x(), (i % columns) * (tileWidth + gap));
        QCOMPARE(tiles[i]->y(), (i / columns) * (68 + gap));
    }
    // Nine tiles, with the row count rounded up: two columns need 10 / 2 = 5 rows, three need 11 /
    // 3 = 3 and four need 12 / 4 = 3. Five rows with a gap of 8 make 5 * 68 + 4 * 8 = 372 pixels.
    const int rows = (9 + columns - 1) / columns;
    QCOMPARE(wrap->height(), rows * 68 + (rows - 1) * gap);
}

// The payload has eight products, so the cut to five is visible. The first value is 10000 - 1 *
// 500 = 9500.
void TestResumoScreen::topProductsShowTheFirstFive()
{
    ResumoScreen screen(context(payload()));
    auto *panel = screen.findChild<ResumoTopProductsPanel *>();
    QVERIFY(panel);
    QCOMPARE(panel->title(), QStringLiteral("Produtos de Destaque"));
    QCOMPARE(texts(panel, QStringLiteral("resumoTopProductName")),
             (QStringList{"PRODUTO 1", "PRODUTO 2", "PRODUTO 3", "PRODUTO 4", "PRODUTO 5"}));
    QCOMPARE(texts(panel, QStringLiteral("resumoTopProductValue")).first(),
             QStringLiteral("R$ 9.500,00"));
}

// An empty ranking gives a notice in place of the rows; the panel itself stays.
void TestResumoScreen::topProductsWithoutRanking()
{
    auto data = payload();
    data->topProducts.clear();
    ResumoScreen screen(context(data));
    auto *panel = screen.findChild<ResumoTopProductsPanel *>();
    QCOMPARE(texts(panel, QStringLiteral("resumoTopProductsEmpty")),
             QStringList{"Ranking de produtos ainda nao carregado."});
    QVERIFY(texts(panel, QStringLiteral("resumoTopProductName")).isEmpty());
}

// The share is purchases over sales: 120 000 / 180 000 gives 66,7%. Without sales it is 0,0%
// instead of a division by zero, and it may pass 100%, since it is not capped.
void TestResumoScreen::resultCardPurchasesOverSales_data()
{
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("purchases");
    QTest::addColumn<QString>("share");
    QTest::newRow("two thirds") << 180000.0 << 120000.0 << "66,7%";
    QTest::newRow("no sales") << 0.0 << 120000.0 << "0,0%";
    QTest::newRow("more purchases than sales") << 1000.0 << 1500.0 << "150,0%";
}

void TestResumoScreen::resultCardPurchasesOverSales()
{
    QFETCH(double, sales);
    QFETCH(double, purchases);
    QFETCH(QString, share);
    auto data = payload();
    data->resumo.periodSales.salesTotal = sales;
    data->resumo.periodSales.purchasesTotal = purchases;
    ResumoScreen screen(context(data), detail::ResumoSection::resultado);
    auto *card = screen.findChild<ResumoResultCard *>();
    QVERIFY(card);
    QCOMPARE(card->title(), QStringLiteral("Resultado do Periodo"));
    QCOMPARE(tileValue(card, QStringLiteral("Compras / Vendas")), share);
}

void TestResumoScreen::attentionPanelOnlyWithAlerts()
{
    // Sales, purchases and costs all present: nothing to point at.
    ResumoScreen calm(context(payload()), detail::ResumoSection::resultado);
    // Store 3 has no month sales in this payload, yet that alone raises no alert while the period
    // has sales.
    QVERIFY(!calm.findChild<ResumoAttentionPanel *>());

    // No sales and no purchases in a group of three without monthly sales:
    // two alerts, then store alerts, five lines in all.
    auto data = payload();
    data->resumo.periodSales.salesTotal = 0;
    data->resumo.periodSales.purchasesTotal = 0;
    // Dropping the comparative data leaves the three stores without month sales. With the sales
    // and purchases lines before them this makes exactly five, and messages[2] is the first store
    // line.
    data->comparative.reset();
    data->financeiro.rentabilidade = {};
    ResumoScreen alarmed(context(data), detail::ResumoSection::resultado);
    auto *panel = alarmed.findChild<ResumoAttentionPanel *>();
    QVERIFY(panel);
    QCOMPARE(panel->title(), QStringLiteral("Pontos de Atencao"));
    const QStringList messages = texts(panel, QStringLiteral("resumoAlertMessage"));
    QCOMPARE(messages.size(), 5);
    QCOMPARE(messages[0], QStringLiteral("Nao ha vendas no periodo selecionado."));
    QCOMPARE(messages[2],
             QStringLiteral("01 - Bom Preco Centro nao tem vendas no periodo selecionado."));
    // Without profitability data the panel is left out.
    QVERIFY(!alarmed.findChild<RentabilidadePanel *>());
}

void TestResumoScreen::monthCardGoalAndPacing()
{
    ResumoScreen screen(context(payload()), detail::ResumoSection::metas);
    auto *card = screen.findChild<ResumoMonthSalesCard *>();
    QVERIFY(card);
    QCOMPARE(card->title(), QStringLiteral("Vendas do Mês"));
    QCOMPARE(card->editButton()->toolTip(), QStringLiteral("Ajustar metas"));
    QCOMPARE(tileValue(card, QStringLiteral("Vendas até agora")), QStringLiteral("R$ 180.000,00"));
    QCOMPARE(tileValue(card, QStringLiteral("Meta mensal")), QStringLiteral("R$ 600.000,00"));
    QCOMPARE(tileValue(card, QStringLiteral("Dias restantes")), QStringLiteral("21"));
    // 180 000 of 600 000 is 30,0%. The bar takes the same share as a fraction, 0.3, while the
    // projection further down has its own: 558 000 of 600 000 is 93,0%.
    QCOMPARE(texts(card, QStringLiteral("resumoGoalShare")), QStringList{"30,0% da meta"});
    QCOMPARE(texts(card, QStringLiteral("resumoGoalCaption")), QStringList{"21 dias restantes"});
    auto *summary = card->findChild<ResumoGoalSummary *>();
    QCOMPARE(summary->bar()->fraction(), 0.3);
    // 420 000 missing over the 21 days left; the answer's trend is the projection.
    QCOMPARE(texts(card, QStringLiteral("resumoRequiredPace")),
             QStringList{"Ritmo necessário: R$ 20.000,00 por dia"});
    QCOMPARE(texts(card, QStringLiteral("resumoProjection")),
             QStringList{"Projeção do mês: R$ 558.000,00 (93,0% da meta)"});
}

// The rows surround the turning point where the average times the days of the month meets the
// goal. In the first, 572 167.47 * 31 = 17 737 191.57 stays below the goal; in the third, 20 000 *
// 31 is exactly 620 000, which has to count as reaching it. The fourth is the 29th of a leap
// February, with a single day left to sell.
void TestResumoScreen::monthCardAgreesWithTheSalesPage_data()
{
    // A month as the BI answer describes it: `complete` days with `perDay` sales each,
    // today's sales so far, the goal; the period runs from the 1st to today.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("complete");
    QTest::addColumn<double>("perDay");
    QTest::addColumn<double>("today");
    QTest::addColumn<double>("goal");

    QTest::newRow("behind the goal, today partly sold")
        << QDateTime(QDate(2027, 1, 3), QTime(15, 0)) << 2 << 572167.47 << 377196.55 << 26962000.0;
    QTest::newRow("ahead of the goal")
        << QDateTime(QDate(2025, 3, 10), QTime(9, 30)) << 9 << 21000.0 << 1500.0 << 600000.0;
    QTest::newRow("exactly on the goal's pace")
        << QDateTime(QDate(2025, 3, 16), QTime(15, 0)) << 15 << 20000.0 << 12000.0 << 620000.0;
    QTest::newRow("last day before closing")
        << QDateTime(QDate(2024, 2, 29), QTime(20, 0)) << 28 << 1900.0 << 1700.0 << 58000.0;
    QTest::newRow("goal already reached")
        << QDateTime(QDate(2025, 3, 25), QTime(12, 0)) << 24 << 30000.0 << 9000.0 << 600000.0;
}

// Feeds the same month to the summary page and the sales page and compares what they display.
// Amounts are read back from the texts, so formatting is covered too, and comparisons have to
// allow for rounding to cents.
void TestResumoScreen::monthCardAgreesWithTheSalesPage()
{
    QFETCH(QDateTime, now);
    QFETCH(int, complete);
    QFETCH(double, perDay);
    QFETCH(double, today);
    QFETCH(double, goal);
    const QDate day = now.date();
    const int monthDays = day.daysInMonth();

    auto data = std::make_shared<DashboardData>();
    data->resumo.monthSales.salesTotal = complete * perDay + today;
    data->resumo.monthSales.goal = goal;
    // Today counts among the remaining days because it is not complete: on 10 March with 9
    // complete days, 31 - 9 = 22 are left.
    data->resumo.monthSales.remainingDays = monthDays - complete;
    ComparativeSalesData comparative;
    comparative.dailyAverage = perDay;
    comparative.dayGoal = goal / monthDays;
    comparative.monthlyTrend = perDay * monthDays;
    data->comparative = comparative;
    DashboardPageContext c = context(data);
    c.startDate = QDate(day.year(), day.month(), 1);
    c.endDate = day;
    c.today = day;
    c.now = now;

    ResumoScreen resumo(c, detail::ResumoSection::metas);
    ComparativosScreen vendas(data->comparative, c.startDate, c.endDate, {});
    auto *card = resumo.findChild<ResumoMonthSalesCard *>();
    auto *trend = vendas.findChild<detail::MetricBlock *>(QStringLiteral("vendasTrend"));
    auto *goalTile = vendas.findChild<VendasComparisonCards *>()->goalTile();
    QVERIFY(card && trend && goalTile);

    // One projection: the card's is the sales page's trend.
    const QStringList projection = texts(card, QStringLiteral("resumoProjection"));
    QCOMPARE(projection.size(), 1);
    // The closing bracket text pins the end of the amount, so a longer number that merely starts
    // with the trend does not pass. It also requires the share of the goal to follow.
    QVERIFY2(projection.first().startsWith(QStringLiteral("Projeção do mês: ") +
                                           trend->valueText() + QStringLiteral(" (")),
             qPrintable(projection.first() + QStringLiteral(" / ") + trend->valueText()));
    const bool reachesGoal = *amountIn(trend->valueText()) >= goal;

    // The daily average against the daily goal tells the same story as the projection.
    QCOMPARE(goalTile->isPositive(), reachesGoal);

    // The pace: what is missing spread over the days the card counts, and not above the
    // daily goal while the month is heading for its goal.
    const QStringList pace = texts(card, QStringLiteral("resumoRequiredPace"));
    const double missing = *amountIn(chipValue(card->findChild<QWidget *>("resumoMissingChip")));
    // Once the goal is met there is nothing left to spread, so the pace line must be absent and
    // the checks below do not apply. In the last row 24 * 30 000 + 9 000 = 729 000 is past 600
    // 000.
    if (missing == 0) {
        QVERIFY(pace.isEmpty());
        return;
    }
    QCOMPARE(pace.size(), 1);
    const double perDayNeeded = *amountIn(pace.first());
    const int daysLeft = tileValue(card, QStringLiteral("Dias restantes")).toInt();
    // The pace on screen is off by up to half a cent, and that error grows with the days it is
    // multiplied by; one cent per day covers it together with the rounding of the missing amount.
    // For the first row, 877 257.53 * 29 differs from 25 440 468.51 by 0.14, with 0.29 allowed.
    QVERIFY2(std::abs(perDayNeeded * daysLeft - missing) <= 0.01 * daysLeft, qPrintable(pace[0]));
    // If the average is at least the daily goal, the complete days have brought in their part, so
    // what is missing is at most the daily goal times the days left. The 0.005 covers the rounding
    // of the pace to cents.
    if (reachesGoal)
        QVERIFY2(perDayNeeded <= comparative.dayGoal + 0.005, qPrintable(pace[0]));
}

void TestResumoScreen::goalRankingShowsTheFurthestBehindFirst()
{
    ResumoScreen screen(context(payload()), detail::ResumoSection::metas);
    Frame frame(&screen);
    frame.resize(1000, 1200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *card = screen.findChild<ResumoGoalRankingCard *>();
    QVERIFY(card && card->isVisible());
    QCOMPARE(card->title(), QStringLiteral("Metas por filial"));

    // Seen at the start of 10 March: 9 days complete, 21 left as the answer says.
    // Batel sells 8 888,89 a day and needs 220 000 / 21 = 10 476,19: behind.
    // Centro is far past its goal; Atacarejo Norte has none.
    QStringList rows;
    // Flattens a row into place|store|share|amounts|pace, so a missing label leaves an empty slot
    // instead of shifting the rest. Atacarejo Norte shows this with the two bars after its name,
    // where the share would be.
    for (ResumoGoalRankingRow *row : card->rows()) {
        rows.append(texts(row, QStringLiteral("resumoGoalRankingPlace")).join(QString()) +
                    QLatin1Char('|') +
                    texts(row, QStringLiteral("resumoGoalRankingStore")).join(QString()) +
                    QLatin1Char('|') +
                    texts(row, QStringLiteral("resumoGoalRankingShare")).join(QString()) +
                    QLatin1Char('|') +
                    texts(row, QStringLiteral("resumoGoalRankingAmounts")).join(QString()) +
                    QLatin1Char('|') +
                    texts(row, QStringLiteral("resumoGoalRankingPace")).join(QString()));
    }
    QCOMPARE(
        rows,
        (QStringList{QStringLiteral("1|02 - Bom Preco Batel|26,7%|R$ 80.000,00 de R$ "
                                    "300.000,00|Ritmo necessário: R$ 10.476,19 por dia"),
                     QStringLiteral("2|01 - Bom Preco Centro|810,0%|R$ 100.000,00 de R$ "
                                    "12.345,68|Meta atingida"),
                     QStringLiteral("3|03 - Atacarejo Norte||R$ 0,00 no mês|Sem meta definida")}));

    // The bar is capped at full while the text keeps the real share: Centro has 1.0 on the bar and
    // 810,0% beside it. A store without a goal has no bar, and it is the one that gets the button.
    const QList<ResumoGoalRankingRow *> shown = card->rows();
    QVERIFY(shown[0]->bar() && shown[1]->bar());
    QCOMPARE(shown[0]->bar()->color(), QColor::fromRgba(brand::amber));
    QVERIFY(qAbs(shown[0]->bar()->fraction() - 80000.0 / 300000) < 1e-9);
    QCOMPARE(shown[1]->bar()->color(), QColor::fromRgba(brand::green));
    QCOMPARE(shown[1]->bar()->fraction(), 1.0);
    QVERIFY(!shown[2]->bar());
    QVERIFY(!shown[0]->setGoalButton() && !shown[1]->setGoalButton());
    QVERIFY(shown[2]->setGoalButton() && shown[2]->setGoalButton()->isVisible());
    QCOMPARE(shown[2]->setGoalButton()->text(), QStringLiteral("Definir meta"));
}

// The ranking is built from the comparative data, which may be missing altogether. The month card
// does not need it and must still appear.
void TestResumoScreen::goalRankingNeedsMonthlyStoreSales()
{
    auto data = payload();
    data->comparative.reset();
    ResumoScreen screen(context(data), detail::ResumoSection::metas);
    QVERIFY(screen.findChild<ResumoMonthSalesCard *>());
    QVERIFY(!screen.findChild<ResumoGoalRankingCard *>());
}

void TestResumoScreen::storeWithoutAGoalOpensTheGoalsDialog()
{
    ResumoScreen screen(context(payload()), detail::ResumoSection::metas);
    Frame frame(&screen);
    frame.resize(1000, 1200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The search returns the first match, and store 3 is the only row that has this button, as the
    // ranking check shows.
    auto *setGoal = screen.findChild<QPushButton *>(QStringLiteral("resumoGoalRankingSetGoal"));
    QVERIFY(setGoal && setGoal->isVisible());
    QCOMPARE(setGoal->accessibleName(), QStringLiteral("Definir meta de 03 - Atacarejo Norte"));
    QTest::mouseClick(setGoal, Qt::LeftButton);
    MonthlyGoalsDialog *dialog = screen.goalsDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QStringList fields;
    // The id is the part of the object name after the first underscore. The dialog lists the three
    // selected stores, not just the one whose button was clicked.
    for (QLineEdit *field : dialog->fields())
        fields.append(field->objectName().section(QLatin1Char('_'), 1) + QLatin1Char('=') +
                      field->text());
    QCOMPARE(fields,
             (QStringList{QStringLiteral("1=R$ 12.345,68"),
                          QStringLiteral("2=R$ 300.000,00"),
                          QStringLiteral("3=R$ 0,00")}));
    // Closes the dialog while the page and its frame still exist.
    dialog->finish();
}

// An empty selection means the whole group here, as it does for the alerts. A store without a goal
// starts at R$ 0,00, and 12345.678 is shown rounded to cents.
void TestResumoScreen::goalsDialogListsTheSelectedStores_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("startTexts");
    QTest::newRow("one of three") << QStringList{"2"} << QStringList{"2"}
                                  << QStringList{"R$ 300.000,00"};
    QTest::newRow("none selected means all")
        << QStringList{} << QStringList{"1", "2", "3"}
        << QStringList{"R$ 12.345,68", "R$ 300.000,00", "R$ 0,00"};
}

void TestResumoScreen::goalsDialogListsTheSelectedStores()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, startTexts);
    DashboardPageContext c = context(payload());
    c.selectedStoreIds = selected;
    ResumoScreen screen(c);
    Frame frame(&screen);
    frame.resize(900, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    MonthlyGoalsDialog *dialog = openGoals(screen);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QStringList ids;
    QStringList shown;
    for (QLineEdit *field : dialog->fields()) {
        ids.append(field->objectName().section(QLatin1Char('_'), 1));
        shown.append(field->text());
    }
    QCOMPARE(ids, fields);
    QCOMPARE(shown, startTexts);
    // Short label above, the trimmed document under each field.
    QCOMPARE(texts(dialog, QStringLiteral("monthlyGoalLabel")).first(),
             c.stores[fields.first().toInt() - 1].shortLabel());
    QCOMPARE(texts(dialog, QStringLiteral("monthlyGoalHint")).first(),
             c.stores[fields.first().toInt() - 1].document.trimmed());
}

// The field behaves like a till: a digit enters at the right and pushes the others left, so 15000
// typed after zero passes through 0,01 and 0,15 and ends at 150,00. Backspace works the other way
// round. Input that adds no digit, or would take the count of cents past 64 bits, leaves the text
// as it was.
void TestResumoScreen::goalFieldTakesCents_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits shift in from the right") << "R$ 0,00"
                                                    << "15000"
                                                    << "R$ 150,00";
    QTest::newRow("letters are refused") << "R$ 1,50"
                                         << "abc"
                                         << "R$ 1,50";
    QTest::newRow("backspace drops the last digit") << "R$ 150,00"
                                                    << "\b"
                                                    << "R$ 15,00";
    QTest::newRow("a digit beyond a 64-bit count is refused") << "R$ 92.233.720.368.547.758,07"
                                                              << "1"
                                                              << "R$ 92.233.720.368.547.758,07";
    // Sits exactly on the limit: 922337203685477580 cents followed by a 7 make
    // 9223372036854775807, the largest qint64. One more digit, as in the row before, no longer
    // fits.
    QTest::newRow("the largest count is taken") << "R$ 9.223.372.036.854.775,80"
                                                << "7"
                                                << "R$ 92.233.720.368.547.758,07";
}

void TestResumoScreen::goalFieldTakesCents()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QLineEdit field;
    // Set before the formatter is attached, so the row starts from exactly this text.
    field.setText(start);
    new detail::BrazilianCurrencyFormatter(&field);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // "\b" is just a marker in the table. Backspace has to be sent as a key, since the field edits
    // on the key and not on a typed control character.
    if (keys == QLatin1String("\b")) {
        field.end(false);
        QTest::keyClick(&field, Qt::Key_Backspace);
    } else {
        typeInto(&field, keys);
    }
    QCOMPARE(field.text(), shown);
    // The cursor must end up behind the last digit after reformatting, or the next digit would
    // land inside the amount.
    QCOMPARE(field.cursorPosition(), int(shown.size()));
}

// A paste replaces the selected text and is read like typing, digits only: "1.234,56" becomes
// 123456 cents. Pasted text without digits counts as zero, so the field goes to R$ 0,00 and does
// not keep the old amount.
void TestResumoScreen::goalFieldTakesAPastedAmount()
{
    QLineEdit field;
    field.setText(QStringLiteral("R$ 0,00"));
    new detail::BrazilianCurrencyFormatter(&field);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QGuiApplication::clipboard()->setText(QStringLiteral("1.234,56"));
    field.selectAll();
    QTest::keySequence(&field, QKeySequence::Paste);
    QCOMPARE(field.text(), QStringLiteral("R$ 1.234,56"));
    QGuiApplication::clipboard()->setText(QStringLiteral("sem valor"));
    field.selectAll();
    QTest::keySequence(&field, QKeySequence::Paste);
    QCOMPARE(field.text(), QStringLiteral("R$ 0,00"));
}

void TestResumoScreen::savingSendsTheGoalsAndConfirms()
{
    // Declared before the page because the callback writes to it by reference for as long as the
    // page may call it.
    QList<MonthlyGoals> sent;
    DashboardPageContext c = context(payload());
    c.selectedStoreIds = {"1", "3"};
    c.callbacks.saveMonthlyGoals = [&sent](const MonthlyGoals &goals) {
        sent.append(goals);
        return doneFuture();
    };
    ResumoScreen screen(c);
    Frame frame(&screen);
    frame.resize(900, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    MonthlyGoalsDialog *dialog = openGoals(screen);
    QVERIFY(dialog);
    // Has to listen before the click: the callback returns a finished future, so the signal may
    // come at once.
    QSignalSpy saved(dialog, &MonthlyGoalsDialog::saved);
    typeInto(dialog->field(QStringLiteral("3")), QStringLiteral("4500000"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(sent.size(), 1);
    // Both listed stores are sent, the untouched one as well, and with the amount its field shows:
    // 12345.678 goes out as 12345.68. The digits 4500000 are cents, so store 3 gets 45000.0. Batel
    // was not selected and is not sent.
    QCOMPARE(sent.first(),
             (MonthlyGoals{{QStringLiteral("1"), 12345.68}, {QStringLiteral("3"), 45000.0}}));
    // The dialog may already be gone or just be marked as finished at this point, and both count
    // as closed.
    QTRY_VERIFY(!screen.goalsDialog() || screen.goalsDialog()->isFinished());
    FootNotice *notice = FootNotice::of(&frame);
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Metas mensais atualizadas."));
    QCOMPARE(notice->tone(), StatusTone::success);
}

void TestResumoScreen::failedSaveKeepsTheDialogAndItsInput_data()
{
    QTest::addColumn<bool>("apiFailure");
    QTest::addColumn<QString>("message");
    QTest::newRow("the API's message") << true << "Meta acima do permitido.";
    QTest::newRow("any other failure") << false << "Nao foi possivel salvar as metas mensais.";
}

// Walks through one failed save and a retry. The first call gets a future that the check itself
// holds open, so the busy state can be looked at before the failure arrives; the second call
// succeeds at once.
void TestResumoScreen::failedSaveKeepsTheDialogAndItsInput()
{
    QFETCH(bool, apiFailure);
    QFETCH(QString, message);
    int calls = 0;
    // Shared between the callback and the body: the callback starts it and hands out the future,
    // and the body later decides how it ends.
    auto promise = std::make_shared<QPromise<void>>();
    DashboardPageContext c = context(payload());
    c.selectedStoreIds = {"1"};
    c.callbacks.saveMonthlyGoals = [&](const MonthlyGoals &) -> QFuture<void> {
        ++calls;
        if (calls == 1) {
            promise->start();
            return promise->future();
        }
        return doneFuture();
    };
    ResumoScreen screen(c);
    Frame frame(&screen);
    frame.resize(900, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    MonthlyGoalsDialog *dialog = openGoals(screen);
    QVERIFY(dialog);
    QLineEdit *field = dialog->field(QStringLiteral("1"));
    field->selectAll();
    // Emptying the field first matters, since 777 typed behind the existing amount would be added
    // to its digits instead of replacing them.
    QTest::keyClick(field, Qt::Key_Backspace);
    typeInto(field, QStringLiteral("777"));
    QCOMPARE(field->text(), QStringLiteral("R$ 7,77"));

    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QVERIFY(dialog->isSaving());
    QVERIFY(!dialog->saveButton()->isEnabled());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton); // busy: a second click does nothing
    QCOMPARE(calls, 1);
    if (apiFailure)
        promise->setException(ApiException(message, 422));
    else
        promise->setException(std::make_exception_ptr(std::runtime_error("socket")));
    // The exception has to be stored before this call, because a finished promise accepts no
    // further result.
    promise->finish();

    QTRY_VERIFY(dialog->failure()->isVisible());
    QCOMPARE(dialog->failure()->message(), message);
    QVERIFY(!dialog->isFinished());
    // It must be the same dialog and not a new one, since the typed amount lives in its field.
    QCOMPARE(screen.goalsDialog(), dialog);
    QCOMPARE(field->text(), QStringLiteral("R$ 7,77"));
    QVERIFY(dialog->saveButton()->isEnabled());
    QVERIFY(!FootNotice::of(&frame) || !FootNotice::of(&frame)->isVisible());

    // The user retries and it goes through.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog == nullptr || screen.goalsDialog() == nullptr ||
                screen.goalsDialog()->isFinished());
    QCOMPARE(calls, 2);
}

// Two ways out, the cancel button and Escape, and neither may call the save or leave a notice.
// Opening the dialog a second time also shows that a cancelled one does not block the next.
void TestResumoScreen::cancelSendsNothing()
{
    int calls = 0;
    DashboardPageContext c = context(payload());
    c.callbacks.saveMonthlyGoals = [&calls](const MonthlyGoals &) {
        ++calls;
        return doneFuture();
    };
    ResumoScreen screen(c);
    Frame frame(&screen);
    frame.resize(900, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    MonthlyGoalsDialog *dialog = openGoals(screen);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(dialog->isFinished());
    QCOMPARE(calls, 0);
    QVERIFY(!FootNotice::of(&frame));

    dialog = openGoals(screen);
    // Sent to a field, where the focus is while typing, so the key has to find its way from there
    // to the dialog.
    QTest::keyClick(dialog->fields().first(), Qt::Key_Escape);
    QVERIFY(dialog->isFinished());
    QCOMPARE(calls, 0);
}

// Writes pictures instead of checking values, and is skipped unless the environment variable names
// a folder. Both widths run through the three views and then the dialog.
void TestResumoScreen::screenshots()
{
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("screenshots only on request");
    for (const int width : {1280, 480}) {
        ResumoScreen screen(context(payload()));
        QScrollArea area;
        // On the heap because the scroll area takes ownership and deletes it. The page was
        // declared before the area and so outlives it; the frame releases the page on the way out.
        auto *frame = new Frame(&screen);
        area.setWidget(frame);
        area.setWidgetResizable(true);
        area.resize(width, 1300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const QStringList names{"movimento", "resultado", "metas"};
        for (int i = 0; i < 3; ++i) {
            // The cast relies on the enum running from 0 to 2 in the order of the names above;
            // another order would put pictures under the wrong file names.
            screen._selectSection(detail::ResumoSection(i));
            if (i == 1) {
                // The first section opened, to show its products.
                for (auto *tile : screen.findChildren<ExpandableTile *>()) {
                    tile->setExpanded(true, false);
                    break;
                }
            }
            QVERIFY(test::waitUntilLaidOut(&area));
            // Fits the window to the content, so the picture holds the whole view without
            // scrolling, but is at least 700 high. The size hint is read after the wait, when the
            // new view has been laid out.
            area.resize(width, std::max(700, frame->sizeHint().height()));
            test::saveScreenshot(&area, QStringLiteral("resumo-%1-%2").arg(names[i]).arg(width));
        }
        area.resize(width, 800);
        MonthlyGoalsDialog *dialog = screen._showMonthlyGoalsDialog();
        test::saveScreenshot(&area, QStringLiteral("resumo-metas-dialog-%1").arg(width));
        // Finished here so that the page does not end its round of the loop with the dialog open.
        dialog->finish();
    }
}

QTEST_MAIN(TestResumoScreen)
#include "tst_resumo_screen.moc"
