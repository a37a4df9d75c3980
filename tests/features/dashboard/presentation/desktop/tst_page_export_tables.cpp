/*
 * Tests the tables that dashboard pages hand to the spreadsheet export: the ABC curve of products,
 * the rating of stores against benchmark thresholds, and the price promotions. Each test fills the
 * dashboard's data structures by hand, calls an export function and compares titles, columns and
 * cells. Cells hold typed values such as numbers and dates, and a null cell stands for a value
 * that cannot be given. Decimals belong to the columns and take effect once csvBytes() turns the
 * tables into text.
 */
#include "core/export/spreadsheet_writers.h"
#include "features/dashboard/presentation/desktop/page_export_tables.h"

#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

namespace {

// Sales must be neither zero nor equal to the profit, as sales and cost are divisors: margin is
// profit over sales, markup profit over cost. Oleo with 900 and -40 costs 940, so its margin is
// -4.4 % and its markup -4.3 %.
AbcCurveProduct product(const QString &name, double sales, double profit)
{
    AbcCurveProduct p;
    p.description = name;
    p.sku = u"SKU-"_s + name.left(3);
    p.salesTotal = sales;
    p.costTotal = sales - profit;
    p.finalCost = sales - profit;
    p.profitTotal = profit;
    p.grossProfit = profit;
    p.marginPercent = profit / sales * 100;
    p.markupPercent = profit / (sales - profit) * 100;
    return p;
}

// 10000 of sales: the products before Arroz, Feijao, Oleo, Sal and Acucar
// hold 0, 60, 80, 89 and 95 % of them, so under the default shares (A up to
// 50 %, B 75 %, C 90 %, D 99 %) they are A, B, C, C and D.
DashboardData abcData()
{
    DashboardData data;
    // The list is not in order of sales: Sal stands before Oleo here but Oleo leads the class C
    // table, so the export has to sort the products itself.
    data.abcCurve.products = {product(u"Sal"_s, 600, 60),
                              product(u"Arroz"_s, 6000, 900),
                              product(u"Oleo"_s, 900, -40),
                              product(u"Acucar"_s, 500, 50),
                              product(u"Feijao"_s, 2000, 300)};
    return data;
}

QStringList titles(const QList<ExportTable> &tables)
{
    QStringList result;
    for (const ExportTable &table : tables)
        result.append(table.title);
    return result;
}

} // namespace

class TestPageExportTables : public QObject
{
    Q_OBJECT
private slots:
    void abcClassesAndTheirProducts();
    void abcNegativesKeepTheLossMakers();
    void abcWithoutProductsHasNoTables();
    void storeRatings();
    void promotionsOneRowAProduct();
};

void TestPageExportTables::abcClassesAndTheirProducts()
{
    const QList<ExportTable> tables = abcCurveExportTables(abcData(), AbcCurveSettings{}, false);
    QCOMPARE(titles(tables),
             (QStringList{u"Curva ABC"_s,
                          u"Curva ABC - Classe A"_s,
                          u"Curva ABC - Classe B"_s,
                          u"Curva ABC - Classe C"_s,
                          u"Curva ABC - Classe D"_s}));
    const ExportTable &classes = tables.at(0);
    QCOMPARE(classes.columns.at(3).kind, ExportColumnKind::money);
    QCOMPARE(classes.columns.at(6).kind, ExportColumnKind::percent);
    // Class C: two products, their sums and the margin of the sums.
    QCOMPARE(classes.rows.size(), 4);
    // The cells are class, cumulative share, products, sales, cost, profit and margin. Oleo and
    // Sal add up to 900 + 600 = 1500 sold and 940 + 540 = 1480 cost; 20 / 1500 gives a margin of
    // 1.33 %, not the mean of -4.4 % and 10 %.
    QCOMPARE(classes.rows.at(2),
             (QVariantList{u"Classe C"_s, 90.0, 2.0, 1500.0, 1480.0, 20.0, 20.0 / 1500 * 100}));
    const ExportTable &c = tables.at(3);
    QCOMPARE(c.rows.size(), 2);
    QCOMPARE(c.rows.at(0).mid(0, 5), (QVariantList{u"Oleo"_s, u"SKU-Ole"_s, 900.0, 940.0, -40.0}));

    // As Excel in Brazil reads it: "," decimals, ";" between cells.
    const QByteArray csv = csvBytes(tables);
    // Percents with the decimals of the tab: the cumulative share whole, the
    // margins with one.
    QVERIFY(csv.contains("Classe A;50;1;6000,00;5100,00;900,00;15,0\r\n"));
    // All tables go into one text, each with its title, header and rows, and lines end in CRLF.
    QVERIFY(csv.contains("Curva ABC - Classe C\r\n"
                         "Descricao;SKU;Venda total;Custo final;Lucro bruto;Margem;Markup\r\n"
                         "Oleo;SKU-Ole;900,00;940,00;-40,00;-4,4;-4,3\r\n"));
}

void TestPageExportTables::abcNegativesKeepTheLossMakers()
{
    // Classes are settled over all products before the filter applies. Ranked alone, Oleo would
    // have 0 % before it and land in class A; its 80 % keeps it in C. The class row then sums the
    // filtered products only, while its share stays at 90.
    const QList<ExportTable> tables = abcCurveExportTables(abcData(), AbcCurveSettings{}, true);
    // Oleo keeps its class (C) under the filter; the classes left empty go.
    QCOMPARE(titles(tables), (QStringList{u"Curva ABC"_s, u"Curva ABC - Classe C"_s}));
    QCOMPARE(
        tables.at(0).rows,
        (QList<QVariantList>{{u"Classe C"_s, 90.0, 1.0, 900.0, 940.0, -40.0, -40.0 / 900 * 100}}));
}

void TestPageExportTables::abcWithoutProductsHasNoTables()
{
    // No products give an empty list, not a summary table without rows; so does the filter below
    // when each product made a profit.
    QVERIFY(abcCurveExportTables(DashboardData{}, AbcCurveSettings{}, false).isEmpty());
    DashboardData gains;
    gains.abcCurve.products = {product(u"Arroz"_s, 6000, 900)};
    QVERIFY(abcCurveExportTables(gains, AbcCurveSettings{}, true).isEmpty());
}

void TestPageExportTables::storeRatings()
{
    DashboardPageContext context;
    context.startDate = QDate(2026, 3, 1);
    // Both ends count: 1 to 30 March makes the 30 days by which the receipts are divided.
    context.endDate = QDate(2026, 3, 30);
    DashboardStore store;
    store.id = u"1"_s;
    store.code = u"01"_s;
    store.tradeName = u"Bom Preco Mooca"_s;
    context.stores = {store};
    context.selectedStoreIds = {u"1"_s};
    DashboardData data;
    StoreHourlySales hourly;
    hourly.storeId = 1;
    HourlySaleSlot slot;
    slot.total = 1500000;
    slot.orders = 30000;
    hourly.hourlySlots = {slot};
    data.storeHourlySales = {hourly};
    // The context gets a copy, so data has to be complete before this line.
    context.data = std::make_shared<const DashboardData>(data);

    OperationalBenchmarkCatalog catalog;
    OperationalBenchmarkItem thresholds;
    thresholds.uf = u"SP"_s;
    thresholds.segmento = u"Geral"_s;
    catalog.benchmarks = {thresholds};
    // 1500 is the sales area in m2 and 60 the number of employees: 30000 orders / 30 days / 1500 =
    // 0.6667 receipts a day per m2, and 1500 / 60 = 25 m2 per employee.
    catalog.storeProfiles = {{u"1"_s, u"SP"_s, u"Geral"_s, 1500, 60, false}};

    const ExportTable table = operationalBenchmarkExportTable(catalog, context);
    QCOMPARE(table.title, u"Benchmark operacional"_s);
    QCOMPARE(table.rows.size(), 1);
    const QVariantList &row = table.rows.first();
    QCOMPARE(row.at(0).toString(), u"Bom Preco Mooca"_s); // as the card names the store
    QCOMPARE(row.at(1).toString(), u"SP"_s);
    QCOMPARE(row.at(2).toString(), u"Geral"_s);
    QCOMPARE(row.at(3).toDouble(), 1500000.0);
    QCOMPARE(row.at(4).toDouble(), 30000.0);
    QCOMPARE(row.at(5).toDouble(), 30.0);                // days
    QCOMPARE(row.at(6).toDouble(), 50.0);                // ticket
    QCOMPARE(row.at(7).toDouble(), 30000.0 / 30 / 1500); // receipts a day per m2
    QCOMPARE(row.at(8).toDouble(), 25.0);                // m2 per employee
    QVERIFY(!row.at(9).toString().isEmpty());            // the overall rating
    QCOMPARE(table.columns.at(7).decimals, 4);           // 0,6667 as the card writes it
    QCOMPARE(table.columns.at(8).decimals, 1);           // 25,0 m2

    // Without an area the per-m2 figures are empty cells, not zeros.
    catalog.storeProfiles.first().areaVendasM2 = 0;
    const QVariantList noArea = operationalBenchmarkExportTable(catalog, context).rows.first();
    QVERIFY(noArea.at(7).isNull());
    QVERIFY(noArea.at(8).isNull());
    // Without a profile the card names no state nor segment: the thresholds
    // used (SP/Geral) are not the store's.
    catalog.storeProfiles.clear();
    // The store keeps its row without a profile; first() relies on that.
    const QVariantList noProfile = operationalBenchmarkExportTable(catalog, context).rows.first();
    QVERIFY(noProfile.at(1).isNull());
    QVERIFY(noProfile.at(2).isNull());
}

void TestPageExportTables::promotionsOneRowAProduct()
{
    DashboardData data;
    PricePromotion loaded;
    loaded.storeName = u"Loja Centro"_s;
    loaded.description = u"Semana do cafe"_s;
    loaded.startDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    loaded.endDate = QDateTime(QDate(2026, 3, 8), QTime(23, 59));
    PromotionProduct coffee;
    coffee.productCode = u"789"_s;
    coffee.productName = u"Cafe 500g"_s;
    coffee.standardPrice = 18.9;
    coffee.promotionPrice = 15.49;
    // The same product twice still makes two rows, as duplicates are not merged. The promotion
    // without products adds one more, which gives the three rows expected.
    loaded.products = {coffee, coffee};
    PricePromotion pending;
    pending.description = u"Hortifruti"_s;
    pending.active = false;
    data.operacional.precos.promotions = {loaded, pending};
    DashboardPageContext context;
    context.data = std::make_shared<const DashboardData>(data);

    const QList<ExportTable> tables =
        dashboardPageExportTables(DashboardPageId::operacional, context);
    QCOMPARE(titles(tables), QStringList{u"Promoções"_s}); // no store prices loaded
    const ExportTable &table = tables.first();
    QCOMPARE(table.rows.size(), 3);
    // The dates drop their time of day, and the change from 18.90 to 15.49 comes out as -18.04 %.
    QCOMPARE(table.rows.at(0),
             (QVariantList{u"Loja Centro"_s,
                           u"Semana do cafe"_s,
                           0.0,
                           u"NR"_s,
                           u"Ativa"_s,
                           QDate(2026, 3, 2),
                           QDate(2026, 3, 8),
                           u"Manual editavel"_s,
                           u"789"_s,
                           u"Cafe 500g"_s,
                           18.9,
                           15.49,
                           (15.49 - 18.9) / 18.9 * 100,
                           QVariant()}));
    // This row stops after its eight promotion cells, where a full one has fourteen, so code that
    // reads rows must not count on their length. Its dates were never set and come out null.
    QCOMPARE(table.rows.at(2).size(), 8); // the promotion alone, product cells empty
    QCOMPARE(table.rows.at(2).at(4).toString(), u"Inativa"_s);
    QVERIFY(table.rows.at(2).at(5).isNull());
}

QTEST_MAIN(TestPageExportTables)
#include "tst_page_export_tables.moc"
