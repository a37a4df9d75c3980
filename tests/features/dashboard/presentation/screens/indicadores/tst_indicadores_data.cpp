/*
 * Tests how a dashboard payload becomes the figures of the indicators page, without creating a
 * widget. Hourly sales turn into one group per store, labelled through an index of the selected
 * stores, while the period figures turn into a single row. The totals of several rows are checked
 * separately, above all how the average ticket is weighted. The small builders fill in just the
 * fields a case needs and leave the rest at their defaults.
 */
#include "features/dashboard/presentation/screens/indicadores/indicadores_data.h"
#include "support/fixtures.h"

#include <QTest>

#include <utility>

using namespace orvex;

namespace {

const QDate kStart(2025, 3, 5);

IndicadorItem item(double averageTicket, qint64 receipts, double sales = 0)
{
    IndicadorItem i;
    i.date = kStart;
    i.averageTicket = averageTicket;
    i.receipts = receipts;
    i.sales = sales;
    return i;
}

HourlySaleSlot slot(double total, qint64 orders)
{
    HourlySaleSlot s;
    s.total = total;
    s.orders = orders;
    return s;
}

// The parameter cannot be called slots, because Qt defines that word as a macro. The list is taken
// by value and moved into the store.
StoreHourlySales hourly(const QString &name, QList<HourlySaleSlot> hourSlots)
{
    StoreHourlySales s;
    s.storeName = name;
    s.hourlySlots = std::move(hourSlots);
    return s;
}

} // namespace

class TestIndicadoresData : public QObject
{
    Q_OBJECT
private slots:
    void totals_data();
    void totals();
    void nameIndex_data();
    void nameIndex();
    void storeGroupFigures();
    void storeGroupsFollowThePayloadOrder();
    void fromResumo_data();
    void fromResumo();
};

// The average ticket is weighted by receipts: (20 * 10 + 40 * 30) / 40 is 35, where a plain
// average would give 30. With no receipts there is no weight to divide by, so (20 + 40) / 2 = 30
// is used. The last row leaves sales at 0 and still expects 40, so the ticket comes from tickets
// and receipts, not from sales divided by receipts.
void TestIndicadoresData::totals_data()
{
    QTest::addColumn<QList<IndicadorItem>>("items");
    QTest::addColumn<IndicadorTotals>("expected");
    QTest::newRow("no items") << QList<IndicadorItem>{} << IndicadorTotals{};
    QTest::newRow("one group keeps its own ticket")
        << QList<IndicadorItem>{item(48.9, 12, 586.8)} << IndicadorTotals{586.8, 48.9, 12};
    QTest::newRow("weighted by receipts")
        << QList<IndicadorItem>{item(20, 10, 200), item(40, 30, 1200)}
        << IndicadorTotals{1400, 35, 40};
    QTest::newRow("zero receipts fall back to the plain average")
        << QList<IndicadorItem>{item(20, 0), item(40, 0)} << IndicadorTotals{0, 30, 0};
    QTest::newRow("an item without receipts weighs nothing")
        << QList<IndicadorItem>{item(20, 0), item(40, 5)} << IndicadorTotals{0, 40, 5};
}

void TestIndicadoresData::totals()
{
    QFETCH(QList<IndicadorItem>, items);
    QFETCH(IndicadorTotals, expected);
    QCOMPARE(IndicadorTotals::fromItems(items), expected);
}

// A payload store is matched by display name or by short label ("02 - Bom Preco Batel"), ignoring
// case and outer blanks, and the group then shows the short label. In the last row the first store
// alone would give "01 - 03 - Antigo"; the label of the second store takes over that key.
void TestIndicadoresData::nameIndex_data()
{
    QTest::addColumn<QList<DashboardStore>>("stores");
    QTest::addColumn<QString>("storeName");
    QTest::addColumn<QString>("label");

    const QList<DashboardStore> two{test::makeStore("1", "01", "Bom Preco Centro"),
                                    test::makeStore("2", "02", "Bom Preco Batel")};
    QTest::newRow("display name, other case and blanks") << two << "  bom preco CENTRO "
                                                         << "01 - Bom Preco Centro";
    QTest::newRow("short label") << two << "02 - Bom Preco Batel"
                                 << "02 - Bom Preco Batel";
    // A code of blanks counts as no code, so the id 7 takes its place in the label.
    QTest::newRow("short label uses the id without a code")
        << QList<DashboardStore>{test::makeStore("7", " ", "Loja Sete")} << "7 - loja sete"
        << "7 - Loja Sete";
    QTest::newRow("unknown name keeps the payload's name") << two << "Filial Desconhecida"
                                                           << "Filial Desconhecida";
    QTest::newRow("no selected stores") << QList<DashboardStore>{} << "Bom Preco Centro"
                                        << "Bom Preco Centro";
    // Two stores share a display name: the later one wins.
    QTest::newRow("later store replaces earlier")
        << QList<DashboardStore>{test::makeStore("1", "01", "Mercado"),
                                 test::makeStore("2", "02", "Mercado")}
        << "mercado"
        << "02 - Mercado";
    // A short label written like another store's name: labels go in after names.
    QTest::newRow("short label replaces a name under the same key")
        << QList<DashboardStore>{test::makeStore("1", "01", "03 - Antigo"),
                                 test::makeStore("2", "03", "Antigo")}
        << "03 - antigo"
        << "03 - Antigo";
}

// Goes through the group builder rather than reading the index, so both the lookup and the
// fallback to the payload's name are covered. The sales figures play no part here.
void TestIndicadoresData::nameIndex()
{
    QFETCH(QList<DashboardStore>, stores);
    QFETCH(QString, storeName);
    QFETCH(QString, label);
    DashboardData data;
    data.storeHourlySales = {hourly(storeName, {slot(100, 2)})};
    const QList<IndicadorStoreGroup> groups = detail::indicadorStoreGroups(data, kStart, stores);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first().label, label);
    // No selected store may be filed under an empty key, or a payload store without a name would
    // take its label.
    QVERIFY(!detail::indicadorStoreNameIndex(stores).contains(QString()));
}

// Slots are added up per store: 300 + 200.5 is 500.5 over 4 + 6 = 10 orders, a ticket of 50.05.
// Store B has sales but no orders, and store C has no slots at all; both still get a group. With
// no selected stores the names stay as sent.
void TestIndicadoresData::storeGroupFigures()
{
    DashboardData data;
    data.storeHourlySales = {hourly("A", {slot(300, 4), slot(200.5, 6)}),
                             hourly("B", {slot(80, 0), slot(20, 0)}),
                             hourly("C", {})};
    const QList<IndicadorStoreGroup> groups = detail::indicadorStoreGroups(data, kStart, {});
    QCOMPARE(groups.size(), 3);
    IndicadorItem a;
    a.date = kStart;
    a.sales = 500.5;
    a.receipts = 10;
    a.averageTicket = 50.05;
    QCOMPARE(groups.at(0).items, QList<IndicadorItem>{a});
    // Hourly sales carry no average price nor products per receipt: none, not 0.
    QVERIFY(!groups.at(0).items.first().averagePrice);
    QVERIFY(!groups.at(0).items.first().productsPerReceipt);
    // Without orders the ticket is zero, not a division by zero.
    QCOMPARE(groups.at(1).items.first().averageTicket, 0.0);
    QCOMPARE(groups.at(1).items.first().receipts, qint64(0));
    QCOMPARE(groups.at(1).items.first().sales, 100.0);
    QCOMPARE(groups.at(2).totals(), (IndicadorTotals{0, 0, 0}));
}

// Z comes before A in the payload and must stay there; sorting by label, or walking a sorted name
// index, would turn them round.
void TestIndicadoresData::storeGroupsFollowThePayloadOrder()
{
    DashboardData data;
    data.storeHourlySales = {hourly("Z", {slot(1, 1)}), hourly("A", {slot(1, 1)})};
    QStringList labels;
    for (const IndicadorStoreGroup &group : detail::indicadorStoreGroups(data, kStart, {}))
        labels << group.label;
    QCOMPARE(labels, (QStringList{"Z", "A"}));
}

// The number of rows depends on whether there is data, not on how many stores there are: three
// stores still give one row, next to three groups.
void TestIndicadoresData::fromResumo_data()
{
    QTest::addColumn<bool>("withPeriod");
    QTest::addColumn<int>("hourlyStores");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("groups");
    QTest::newRow("nothing: empty data") << false << 0 << 0 << 0;
    QTest::newRow("period only: one row") << true << 0 << 1 << 0;
    QTest::newRow("period and one store") << true << 1 << 1 << 1;
    QTest::newRow("stores without period figures still give a row") << false << 3 << 1 << 3;
}

void TestIndicadoresData::fromResumo()
{
    QFETCH(bool, withPeriod);
    QFETCH(int, hourlyStores);
    QFETCH(int, items);
    QFETCH(int, groups);
    DashboardData data;
    if (withPeriod) {
        ResumoSalesPeriod &p = data.resumo.periodSales;
        p.salesTotal = 152340.75;
        p.customerReceipts = 3120.5; // halves away from zero
        p.averageTicket = 48.82;
        p.averagePrice = 9.91;
        p.productsPerReceipt = 4.927;
        p.skuCount = 800; // not shown, still counts as data
    }
    for (int i = 0; i < hourlyStores; ++i)
        data.storeHourlySales.append(hourly(QStringLiteral("Loja %1").arg(i), {slot(10, 1)}));

    const IndicadoresData result = detail::indicadoresFromResumo(data, kStart, {});
    QCOMPARE(result.items.size(), items);
    QCOMPARE(result.storeGroups.size(), groups);
    if (withPeriod) {
        IndicadorItem expected;
        expected.date = kStart;
        expected.sales = 152340.75;
        expected.averageTicket = 48.82;
        expected.receipts = 3121;
        expected.averagePrice = 9.91;
        expected.productsPerReceipt = 4.927;
        QCOMPARE(result.items.first(), expected);
    } else if (items > 0) {
        // The row made for stores alone keeps sales at 0 and does not add up the 10 of each store.
        QCOMPARE(result.items.first().date, kStart);
        QCOMPARE(result.items.first().sales, 0.0);
    }
}

// No application object is created, so tests added here cannot use widgets.
QTEST_APPLESS_MAIN(TestIndicadoresData)
#include "tst_indicadores_data.moc"
