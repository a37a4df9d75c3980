/*
 * Checks the text and profit helpers behind the item tiles with fixed inputs and exact
 * Brazilian-format strings. Most slots come in pairs: a _data() slot fills a table, and Qt Test
 * then runs the slot of the same name once per row, where QFETCH reads the columns back by name.
 * Column names and types must therefore agree between the two halves, or the run aborts. The slots
 * share no state, so rows can be added or reordered freely.
 */
#include "features/dashboard/presentation/operacional_formatters.h"
#include "features/dashboard/presentation/screens/operacional/item_formatters.h"

#include <QTest>

using namespace orvex;
using namespace orvex::operacional;

namespace {

// Sets just the two fields that the price action cases vary. The price and the record flag stay
// independent, because a price of 0 means something different with and without a record.
detail::ProductWithStore row(double price, bool hasRecord)
{
    detail::ProductWithStore r;
    r.product.currentPrice = price;
    r.hasPriceRecord = hasRecord;
    return r;
}

} // namespace

class TestItemFormatters : public QObject
{
    Q_OBJECT
private slots:
    void number_data();
    void number();
    void dashAndZeros();
    void storeNumberLabel_data();
    void storeNumberLabel();
    void priceAction_data();
    void priceAction();
    void profit_data();
    void profit();
};

void TestItemFormatters::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole without grouping") << 1234.0 << QStringLiteral("1234");
    QTest::newRow("negative whole") << -3.0 << QStringLiteral("-3");
    // A whole value is printed bare, while a value with a fraction is padded to three decimals: 12
    // gives "12", but 12.5 gives "12,500".
    QTest::newRow("fraction with three decimals") << 2.5 << QStringLiteral("2,500");
    QTest::newRow("stock 12.5") << 12.5 << QStringLiteral("12,500");
    QTest::newRow("stock 12") << 12.0 << QStringLiteral("12");
}

void TestItemFormatters::number()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatItemNumber(value), expected);
}

void TestItemFormatters::dashAndZeros()
{
    // Only the outer blanks go; the one inside "NF 12" has to stay. Text that is empty after
    // trimming becomes the dash.
    QCOMPARE(dashIfBlank(QStringLiteral("  NF 12 ")), QStringLiteral("NF 12"));
    QCOMPARE(dashIfBlank(QStringLiteral("   ")), QStringLiteral("-"));
    QCOMPARE(formatNumberOrZero(std::nullopt), QStringLiteral("0"));
    QCOMPARE(formatCurrencyOrZero(std::nullopt), QStringLiteral(" R$ 0,00"));
    QCOMPARE(formatCurrencyOrZero(8.5), QStringLiteral(" R$ 8,50"));
}

void TestItemFormatters::storeNumberLabel_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("id trimmed") << " 12 "
                                << "Loja 07"
                                << "12";
    // The first run of digits wins and keeps its leading zero: "Loja 07 Centro 9" gives "07",
    // neither "7" nor "079".
    QTest::newRow("first digits of the name") << ""
                                              << "Loja 07 Centro 9"
                                              << "07";
    QTest::newRow("the name without digits") << ""
                                             << "Matriz"
                                             << "Matriz";
}

void TestItemFormatters::storeNumberLabel()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    StorePrices store;
    store.storeId = id;
    store.storeName = name;
    QCOMPARE(operacional::storeNumberLabel(store), expected);
}

void TestItemFormatters::priceAction_data()
{
    QTest::addColumn<detail::ProductWithStore>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("placeholder") << row(0, false) << "Sem cadastro de preço"
                                 << "Item sem cadastro de preço nesta filial";
    // A record with price 0 counts as unpriced, so it asks for a first price instead of a change.
    QTest::newRow("no price yet") << row(0, true) << "Definir preço de venda"
                                  << "Definir primeiro preço de venda";
    QTest::newRow("priced") << row(9.9, true) << "Alterar preço"
                            << "Alterar preço";
}

void TestItemFormatters::priceAction()
{
    QFETCH(detail::ProductWithStore, row);
    QFETCH(QString, label);
    QFETCH(QString, tooltip);
    QCOMPARE(regularPriceActionLabel(row), label);
    QCOMPARE(regularPriceActionTooltip(row), tooltip);
}

void TestItemFormatters::profit_data()
{
    QTest::addColumn<StoreProductPrice>("product");
    QTest::addColumn<double>("cmv");
    QTest::addColumn<QString>("profit");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("margin");
    StoreProductPrice costOnly;
    costOnly.currentPrice = 10;
    costOnly.costPrice = 8;
    // Profit is 10 - 8 = 2; markup divides it by the cost (2 / 8 = 25%) and margin by the price (2
    // / 10 = 20%).
    QTest::newRow("cost price when final and accounting are unknown")
        << costOnly << 8.0 << " R$ 2,00"
        << "25,0%"
        << "20,0%";
    StoreProductPrice zeroFinal = costOnly;
    zeroFinal.finalCost = 0;
    // The cost price of 8 is still set here, so a final cost of 0 must be told apart from an unset
    // one. Markup would divide by that 0 and is reported as 0 instead.
    QTest::newRow("a known final cost of 0 wins") << zeroFinal << 0.0 << " R$ 10,00"
                                                  << "0,0%"
                                                  << "100,0%";
    StoreProductPrice unpriced;
    unpriced.averageCost = 5;
    // With price 0 the loss equals the cost, so markup is -5 / 5 = -100%, and margin, whose
    // divisor is 0, falls back to 0.
    QTest::newRow("no price") << unpriced << 5.0 << "- R$ 5,00"
                              << "-100,0%"
                              << "0,0%";
    StoreProductPrice lastPurchase;
    lastPurchase.currentPrice = 3;
    lastPurchase.lastPurchasePrice = 2;
    QTest::newRow("last purchase price as the last resort") << lastPurchase << 2.0 << " R$ 1,00"
                                                            << "50,0%"
                                                            << "33,3%";
    QTest::newRow("nothing known") << StoreProductPrice() << 0.0 << " R$ 0,00"
                                   << "0,0%"
                                   << "0,0%";
}

void TestItemFormatters::profit()
{
    QFETCH(StoreProductPrice, product);
    QFETCH(double, cmv);
    QFETCH(QString, profit);
    QFETCH(QString, markup);
    QFETCH(QString, margin);
    const ProductProfitMetrics metrics = ProductProfitMetrics::from(product);
    QCOMPARE(metrics.cmv, cmv);
    QCOMPARE(formatCurrency(metrics.grossProfit), profit);
    QCOMPARE(formatPercent(metrics.markup), markup);
    QCOMPARE(formatPercent(metrics.margin), margin);
}

// These checks run without an application object. The moc output is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestItemFormatters)
#include "tst_item_formatters.moc"
