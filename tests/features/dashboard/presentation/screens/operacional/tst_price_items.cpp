/*
 * Checks the functions that turn the prices of several stores into items, store options, a
 * subtitle and filtered promotions. Small builders fill in the fields a case needs, and most cases
 * come from data tables. The product tests follow the path of the data: text is normalized for
 * searching and for name-based group keys, equal keys merge products across stores into one item,
 * and the item's rows follow the shell's stores, with a placeholder where a store lacks the
 * product. The promotion tests cover store matching, searching and which promotions may be edited
 * or switched.
 */
#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QTest>

using namespace orvex;
using namespace orvex::detail;

namespace {

// The default code "-" counts as no code when the group key is built, so a product made without
// one is keyed by its id, barcode or description.
StoreProductPrice product(const QString &id,
                          const QString &name,
                          const QString &barcode = {},
                          const QString &code = QStringLiteral("-"))
{
    StoreProductPrice p;
    p.productId = id;
    p.productName = name;
    p.barcode = barcode;
    p.productCode = code;
    return p;
}

// The list is taken by value so that it can be moved into the store; leaving it out gives a store
// that carries no products.
StorePrices store(const QString &id, const QString &name, QList<StoreProductPrice> products = {})
{
    StorePrices s;
    s.storeId = id;
    s.storeName = name;
    s.products = std::move(products);
    return s;
}

// Code and id hold the same text, so an expected label such as "2 - Bairro" fits either of them.
DashboardStore dashboardStore(const QString &id, const QString &name)
{
    DashboardStore s;
    s.id = id;
    s.code = id;
    s.tradeName = name;
    return s;
}

// Type, description and products keep the defaults of PricePromotion. promotionSearch depends on
// this for the type.
PricePromotion promotion(const QString &id, const QString &storeId, const QString &storeName)
{
    PricePromotion p;
    p.promotionId = id;
    p.storeId = storeId;
    p.storeName = storeName;
    return p;
}

// A row without a price record gets "*" after its store name, so one list of strings shows both
// the order of the rows and which of them are placeholders.
QStringList storeNamesOf(const ItemView &item)
{
    QStringList names;
    for (const ProductWithStore &row : item.rows)
        names.append(row.store.storeName + (row.hasPriceRecord ? QString() : QStringLiteral("*")));
    return names;
}

} // namespace

// QTest runs a test slot once for each row filled in by the slot of the same name plus "_data", so
// the two names of a pair must change together. A slot named like the function it tests hides that
// function inside this class, which is why some calls are qualified with detail::.
class TestPriceItems : public QObject
{
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
    void groupKey_data();
    void groupKey();
    void productMatches_data();
    void productMatches();
    void sameProductInTwoStoresIsOneItem();
    void itemsSortByDescriptionCharacterCode();
    void rowsFollowTheShellsStoreOrder_data();
    void rowsFollowTheShellsStoreOrder();
    void placeholderRowCopiesIdentityOnly();
    void storeOptions();
    void subtitle();
    void promotionStoreMatch_data();
    void promotionStoreMatch();
    void promotionSearch_data();
    void promotionSearch();
    void promotionEditability_data();
    void promotionEditability();
};

// Blanks at both ends are removed, while those between words stay, as the vowel row shows. Case
// and accents both disappear, so "CAFÉ" and "cafe" end up as the same text.
void TestPriceItems::normalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper case accents") << QStringLiteral("  CAFÉ ") << QStringLiteral("cafe");
    QTest::newRow("cedilla and tilde") << QStringLiteral("çã") << QStringLiteral("ca");
    QTest::newRow("every vowel family") << QStringLiteral("ÁàÂãä éÈêë íìÎï óòôÕö úùûÜ")
                                        << QStringLiteral("aaaaa eeee iiii ooooo uuuu");
    QTest::newRow("plain") << QStringLiteral("Arroz 5kg") << QStringLiteral("arroz 5kg");
}

void TestPriceItems::normalize()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Without detail:: the name would resolve to this slot, which takes no arguments, and the call
    // would not compile.
    QCOMPARE(detail::normalize(text), expected);
}

// The key is taken from the first identity that is present, in the order id, barcode, code,
// description. The prefix tells the kinds apart, so an id 789 and a barcode 789 do not fall into
// one group.
void TestPriceItems::groupKey_data()
{
    QTest::addColumn<StoreProductPrice>("product");
    QTest::addColumn<QString>("expected");
    // The barcode is filled in too, which shows that the id wins over it.
    QTest::newRow("id first, trimmed")
        << product(QStringLiteral(" 77 "), QStringLiteral("Arroz"), QStringLiteral("789"))
        << QStringLiteral("id:77");
    // Both a barcode and a code are given, and the barcode is the one used.
    QTest::newRow("barcode without id")
        << product({}, QStringLiteral("Arroz"), QStringLiteral(" 789 "), QStringLiteral("A1"))
        << QStringLiteral("barcode:789");
    QTest::newRow("code without id and barcode")
        << product({}, QStringLiteral("Arroz"), {}, QStringLiteral("A1"))
        << QStringLiteral("code:A1");
    // The description is normalized as well as trimmed, so "  Café Forte " and "cafe forte" share
    // a key.
    QTest::newRow("a dash code falls to the description")
        << product({}, QStringLiteral("  Café Forte "), {}, QStringLiteral("-"))
        << QStringLiteral("name:cafe forte");
    // The name "Cafe" would give "name:cafe"; the expected key shows that the full description is
    // preferred when there is one.
    StoreProductPrice described = product({}, QStringLiteral("Cafe"), {}, {});
    described.fullDescription = QStringLiteral("CAFÉ TORRADO");
    QTest::newRow("full description over the name")
        << described << QStringLiteral("name:cafe torrado");
}

void TestPriceItems::groupKey()
{
    QFETCH(StoreProductPrice, product);
    QFETCH(QString, expected);
    QCOMPARE(productGroupKey(product), expected);
}

void TestPriceItems::productMatches_data()
{
    QTest::addColumn<StoreProductPrice>("product");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("resaleOnly");
    QTest::addColumn<bool>("expected");
    const StoreProductPrice cafe = product(QStringLiteral("1"), QStringLiteral("Café Pilão"));
    // The name holds nothing like "cafe", so a match can come only from the short description.
    StoreProductPrice shortOnly = product(QStringLiteral("2"), QStringLiteral("Bebida"));
    shortOnly.shortDescription = QStringLiteral("café gelado");
    StoreProductPrice consumption = product(QStringLiteral("3"), QStringLiteral("Uso e consumo"));
    consumption.productTypeCode = QStringLiteral("02");
    consumption.productTypeName = QStringLiteral("MATERIAL DE USO E CONSUMO");
    // Only the type code changes; the type name still says use and consumption. The row that
    // expects this product to be shown therefore proves that code "01" decides, not the name.
    StoreProductPrice resale = consumption;
    resale.productTypeCode = QStringLiteral("01");
    QTest::newRow("upper case without accent finds the name") << cafe << "CAFE" << true << true;
    QTest::newRow("short description") << shortOnly << "cafe" << true << true;
    // "ab1" is just a part of "AB12", so the search looks for a fragment and ignores case. The
    // barcode row does the same with the last digits of "7891000".
    QTest::newRow("code") << product(QStringLiteral("4"),
                                     QStringLiteral("X"),
                                     {},
                                     QStringLiteral("AB12"))
                          << "ab1" << true << true;
    QTest::newRow("barcode") << product(QStringLiteral("4"),
                                        QStringLiteral("X"),
                                        QStringLiteral("7891000"))
                             << "1000" << true << true;
    QTest::newRow("no match") << cafe << "arroz" << true << false;
    // Three blanks normalize to an empty search, which filters nothing out.
    QTest::newRow("blank search matches") << cafe << "   " << true << true;
    QTest::newRow("use and consumption hidden with resale only")
        << consumption << "" << true << false;
    QTest::newRow("use and consumption shown without it") << consumption << "" << false << true;
    QTest::newRow("resale type shown") << resale << "" << true << true;
    QTest::newRow("no type information always shown") << cafe << "" << true << true;
}

void TestPriceItems::productMatches()
{
    QFETCH(StoreProductPrice, product);
    QFETCH(QString, search);
    QFETCH(bool, resaleOnly);
    QFETCH(bool, expected);
    // productMatches is given a search that is already normalized. The table holds raw text such
    // as "CAFE", so it has to be normalized here first.
    QCOMPARE(detail::productMatches(product, detail::normalize(search), resaleOnly), expected);
}

void TestPriceItems::sameProductInTwoStoresIsOneItem()
{
    // Each pair of products is joined by a different key: "Arroz" by id 10, "Feijão" and "Feijão
    // preto" by barcode 789 despite their names, and "Sal" and "SAL" by the normalized name. Six
    // products therefore become three items with two rows each.
    const QList<StorePrices> source{
        store(QStringLiteral("1"),
              QStringLiteral("Centro"),
              {product(QStringLiteral("10"), QStringLiteral("Arroz")),
               product({}, QStringLiteral("Feijão"), QStringLiteral("789")),
               product({}, QStringLiteral("Sal"), {}, QStringLiteral("-"))}),
        store(QStringLiteral("2"),
              QStringLiteral("Bairro"),
              {product(QStringLiteral("10"), QStringLiteral("Arroz")),
               product({}, QStringLiteral("Feijão preto"), QStringLiteral("789")),
               product({}, QStringLiteral("SAL"), {}, QStringLiteral("-"))})};
    PriceFilter filter;
    const QList<ItemView> items = filteredItemViews(source, filter);
    QCOMPARE(items.size(), 3);
    for (const ItemView &item : items) {
        QCOMPARE(item.rows.size(), 2);
        // With no shell stores in the filter, the rows keep the order of the source. The absence
        // of "*" shows that both come from real price records.
        QCOMPARE(storeNamesOf(item),
                 (QStringList{QStringLiteral("Centro"), QStringLiteral("Bairro")}));
    }
}

void TestPriceItems::itemsSortByDescriptionCharacterCode()
{
    const QList<StorePrices> source{
        store(QStringLiteral("1"),
              QStringLiteral("Centro"),
              {product(QStringLiteral("1"), QStringLiteral("banana")),
               product(QStringLiteral("2"), QStringLiteral("Cebola")),
               product(QStringLiteral("3"), QStringLiteral("Abacate"))})};
    const QList<ItemView> items = filteredItemViews(source, {});
    QStringList names;
    for (const ItemView &item : items)
        names.append(item.product().productName);
    // Capital letters come before small ones by character code: "A" is 65, "C" is 67 and "b" is
    // 98. That puts "banana" last, where an alphabetical sort ignoring case would put it second.
    QCOMPARE(names,
             (QStringList{
                 QStringLiteral("Abacate"), QStringLiteral("Cebola"), QStringLiteral("banana")}));
}

void TestPriceItems::rowsFollowTheShellsStoreOrder_data()
{
    QTest::addColumn<QList<DashboardStore>>("stores");
    QTest::addColumn<QString>("selectedKey");
    QTest::addColumn<QStringList>("expected");
    // The shell lists store 2 before store 1, the opposite of id order, so a result sorted by id
    // would fail. The source used by the test has prices for store 1 only, which leaves store 2 to
    // be filled by a placeholder.
    const QList<DashboardStore> two{dashboardStore(QStringLiteral("2"), QStringLiteral("Bairro")),
                                    dashboardStore(QStringLiteral("1"), QStringLiteral("Centro"))};
    QTest::newRow("placeholder for the store without the product, in the shell's order")
        << two << QString() << QStringList{QStringLiteral("2 - Bairro*"), QStringLiteral("Centro")};
    // The chosen store does not carry the product, yet the item stays in the list with the
    // placeholder as its single row.
    QTest::newRow("one store chosen: its row only")
        << two << QStringLiteral("2") << QStringList{QStringLiteral("2 - Bairro*")};
    // Placeholders are made from the shell's stores, so with none of those only the store with a
    // price record gets a row.
    QTest::newRow("no store in the shell: the stores that carry it")
        << QList<DashboardStore>{} << QString() << QStringList{QStringLiteral("Centro")};
    QTest::newRow("no store in the shell, one chosen")
        << QList<DashboardStore>{} << QStringLiteral("1") << QStringList{QStringLiteral("Centro")};
}

void TestPriceItems::rowsFollowTheShellsStoreOrder()
{
    QFETCH(QList<DashboardStore>, stores);
    QFETCH(QString, selectedKey);
    QFETCH(QStringList, expected);
    const QList<StorePrices> source{
        store(QStringLiteral("1"),
              QStringLiteral("Centro"),
              {product(QStringLiteral("10"), QStringLiteral("Arroz"))})};
    PriceFilter filter;
    filter.stores = stores;
    filter.selectedStoreKey = selectedKey;
    const QList<ItemView> items = filteredItemViews(source, filter);
    QCOMPARE(items.size(), 1);
    // A placeholder row names its store by the shell's short label and is marked "*".
    QCOMPARE(storeNamesOf(items.first()), expected);
}

void TestPriceItems::placeholderRowCopiesIdentityOnly()
{
    StoreProductPrice full = product(
        QStringLiteral("10"), QStringLiteral("Arroz"), QStringLiteral("789"), QStringLiteral("A1"));
    // These fields get values so that a copy made by mistake would show up in the checks below.
    full.currentPrice = 12.5;
    full.costPrice = 8;
    full.pendingPrice = 13;
    full.productTypeCode = QStringLiteral("01");
    full.unit = QStringLiteral("UN");
    full.lastPurchasePrice = 7;
    full.monthlyMovements = {{2025, 3, 1, 2}};
    const StoreProductPrice zero = zeroProductForMissingStore(full);
    QCOMPARE(zero.productId, full.productId);
    QCOMPARE(zero.barcode, full.barcode);
    QCOMPARE(zero.unit, full.unit);
    QCOMPARE(zero.currentPrice, 0.0);
    // The cost and the pending price set above must not carry over, because the other store has no
    // such values of its own.
    QVERIFY(!zero.costPrice && !zero.pendingPrice && !zero.stockBalance);
    QVERIFY(zero.productTypeCode.isEmpty());
    // Both last purchase fields must hold 0; an empty optional would not compare equal. The
    // quantity was not set on the original, so its 0 is filled in by the function.
    QCOMPARE(zero.lastPurchasePrice, std::optional<double>(0));
    QCOMPARE(zero.lastPurchaseQuantity, std::optional<double>(0));
    QVERIFY(zero.monthlyMovements.isEmpty());
}

void TestPriceItems::storeOptions()
{
    // The middle store has no id and the last one appears in the shell list used further down,
    // which covers both the made-up key and the removal of duplicates.
    const QList<StorePrices> source{store(QStringLiteral("1"), QStringLiteral("Centro")),
                                    store(QString(), QStringLiteral("Sem id")),
                                    store(QStringLiteral("9"), QStringLiteral("Outra"))};
    const QList<StoreOption> fromSource = storeOptionsSource(source, {});
    QCOMPARE(fromSource.size(), 3);
    // A store without an id gets a key made from its position in the list, here 1.
    QCOMPARE(fromSource.at(1).key, QStringLiteral("__store_1"));

    const QList<StoreOption> withShell =
        storeOptionsSource(source,
                           {dashboardStore(QStringLiteral("9"), QStringLiteral("Outra")),
                            dashboardStore(QStringLiteral("1"), QStringLiteral("Centro"))});
    QStringList keys;
    for (const StoreOption &option : withShell)
        keys.append(option.key);
    // The shell's stores come first in their own order, and source stores with the same ids are
    // not added again. The store without an id follows at position 2, so its key is now
    // "__store_2" instead of "__store_1". Such a key is meaningful only together with the list it
    // was built with.
    QCOMPARE(keys,
             (QStringList{QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("__store_2")}));
    // An unknown or empty key yields no store, so a caller has to test the result before
    // dereferencing it. Here the key is known to be in the list.
    QCOMPARE(selectedStore(withShell, QStringLiteral("1"))->storeId, QStringLiteral("1"));
    QVERIFY(!selectedStore(withShell, QStringLiteral("nope")));
    QVERIFY(!selectedStore(withShell, QString()));
}

void TestPriceItems::subtitle()
{
    QCOMPARE(itemsSubtitle(std::nullopt, 301),
             QStringLiteral("301 itens encontrados - Todas as filiais selecionadas"));
    // The word "itens" is fixed text and does not change with the count.
    QCOMPARE(itemsSubtitle(store(QStringLiteral("2"), QStringLiteral("Bairro")), 1),
             QStringLiteral("1 itens encontrados - Bairro"));
}

void TestPriceItems::promotionStoreMatch_data()
{
    QTest::addColumn<PricePromotion>("promotion");
    QTest::addColumn<QString>("chosenId");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<bool>("expected");
    // Equal ids are enough; the differing names are not looked at.
    QTest::newRow("ids equal") << promotion("P", "3", "Loja") << "3"
                               << "Outra" << true;
    // Ids are compared as text, so "03" is not "3". The names are equal here, which shows that the
    // name is no fallback once the promotion has an id.
    QTest::newRow("ids compared as stored") << promotion("P", "03", "Loja") << "3"
                                            << "Loja" << false;
    // Only a promotion without a store id is matched by name, and then both names are normalized,
    // so "LOJA CENTRÃO" equals "loja centrao".
    QTest::newRow("no id: by name ignoring case and accents")
        << promotion("P", "", "LOJA CENTRÃO") << "3"
        << "loja centrao" << true;
    QTest::newRow("no id and another name") << promotion("P", "", "Bairro") << "3"
                                            << "Centro" << false;
    QTest::newRow("all stores promotion hidden once a store is chosen") << PricePromotion() << "3"
                                                                        << "Centro" << false;
}

void TestPriceItems::promotionStoreMatch()
{
    QFETCH(PricePromotion, promotion);
    QFETCH(QString, chosenId);
    QFETCH(QString, chosenName);
    QFETCH(bool, expected);
    QCOMPARE(promotionMatchesSelectedStore(promotion, store(chosenId, chosenName)), expected);
    // With no store chosen, every promotion in the table has to match, including those expected to
    // fail above.
    QVERIFY(promotionMatchesSelectedStore(promotion, std::nullopt));
}

void TestPriceItems::promotionSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty keeps all in order") << "" << QStringList{"1", "2", "3"};
    // Promotions 1 and 3 never set a type in the test, so this row relies on the default type of
    // PricePromotion containing "NR". Changing that default breaks the row.
    QTest::newRow("type") << "nr" << QStringList{"1", "3"};
    QTest::newRow("product code") << "a77" << QStringList{"2"};
    QTest::newRow("product name without accents") << "FEIJAO" << QStringList{"2"};
    QTest::newRow("description") << "natal" << QStringList{"3"};
}

void TestPriceItems::promotionSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    PricePromotion first = promotion("1", "1", "Centro");
    PricePromotion second = promotion("2", "1", "Centro");
    second.type = QStringLiteral("ENCARTE");
    second.products = {
        {QStringLiteral("7"), QStringLiteral("A77"), QStringLiteral("Feijão"), 10, 8, {}, {}}};
    PricePromotion third = promotion("3", "1", "Centro");
    third.description = QStringLiteral("Natal");
    QStringList ids;
    // The search is passed as typed, unlike with productMatches: filteredPromotions has to ignore
    // case and accents itself for "FEIJAO" to find "Feijão". No store is chosen, so the search
    // alone decides what is kept.
    for (const PricePromotion &kept :
         filteredPromotions({first, second, third}, std::nullopt, search))
        ids.append(kept.promotionId);
    QCOMPARE(ids, expected);
}

// Editing depends on the type alone, compared without outer blanks or case. Switching also needs
// both a promotion id and a store id, so a promotion can be editable without being switchable.
void TestPriceItems::promotionEditability_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("switchable");
    QTest::newRow("NR with ids") << "NR"
                                 << "9"
                                 << "1" << true << true;
    QTest::newRow("nr in lower case with blanks") << " nr "
                                                  << "9"
                                                  << "1" << true << true;
    // A store id made of blanks counts as missing, so the promotion can be edited but not
    // switched.
    QTest::newRow("NR without store id") << "NR"
                                         << "9"
                                         << "  " << true << false;
    QTest::newRow("NR without id") << "NR"
                                   << ""
                                   << "1" << true << false;
    // Both ids are present, so it is the type that rules out editing and switching.
    QTest::newRow("flyer") << "ENCARTE"
                           << "9"
                           << "1" << false << false;
}

void TestPriceItems::promotionEditability()
{
    QFETCH(QString, type);
    QFETCH(QString, id);
    QFETCH(QString, storeId);
    QFETCH(bool, editable);
    QFETCH(bool, switchable);
    PricePromotion p = promotion(id, storeId, QStringLiteral("Centro"));
    p.type = type;
    QCOMPARE(isEditablePromotion(p), editable);
    QCOMPARE(canSwitchPromotion(p), switchable);
}

// No application object is created, since the tested functions work on plain values. A test that
// needs widgets or an event loop would require QTEST_MAIN or QTEST_GUILESS_MAIN instead.
QTEST_APPLESS_MAIN(TestPriceItems)
#include "tst_price_items.moc"
