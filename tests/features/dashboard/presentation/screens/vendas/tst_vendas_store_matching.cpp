/*
 * Checks how sales entries are joined to the selected stores, using plain data and no widgets.
 * Entries and stores are each turned into an ordered list of text keys and match when they share
 * one; a 14-digit document takes the place of all other keys. The first tests pin down those key
 * lists, and the later ones pass whole payloads to storeComparisonRows and monthlyStoreRows and
 * compare the complete result, order included. Labels in the results come from the stores when any
 * are selected, otherwise from the payload.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_store_matching.h"
#include "support/fixtures.h"

#include <QTest>

using namespace orvex;

namespace {

// Both have the 14 digits that make a document count as a key. The tests also write the first one
// with punctuation, which must lead to the same bare digits.
const QString kCnpj = QStringLiteral("12345678000190");
const QString kOtherCnpj = QStringLiteral("98765432000110");

// Gives each total its own day from 1 March 2025 on, so at most 31 totals yield valid dates. An id
// of 0 means the series has no usable id, and leaving out the document lets id, key and name take
// part in matching.
StoreDailySalesSeries series(qint64 id,
                             const QString &name,
                             const QList<double> &totals,
                             const QString &key = {},
                             const QString &document = {})
{
    StoreDailySalesSeries s;
    s.storeId = id;
    s.storeName = name;
    s.storeKey = key;
    s.storeDocument = document;
    for (qsizetype i = 0; i < totals.size(); ++i)
        s.points.append({QDateTime(QDate(2025, 3, int(i) + 1), QTime(0, 0)), totals.at(i)});
    return s;
}

// Serves both as payload and as expected row, so key and document must be filled in wherever the
// result is supposed to carry them.
MonthlyStoreSale monthly(qint64 id,
                         const QString &name,
                         double total,
                         double goal,
                         const QString &key = {},
                         const QString &document = {})
{
    MonthlyStoreSale m;
    m.storeId = id;
    m.storeName = name;
    m.total = total;
    m.goal = goal;
    m.storeKey = key;
    m.storeDocument = document;
    return m;
}

} // namespace

using StoreTotals = QList<detail::StoreTotal>;

class TestVendasStoreMatching : public QObject
{
    Q_OBJECT
private slots:
    void documentKeys_data();
    void documentKeys();
    void normalizeKeys();
    void seriesKeys_data();
    void seriesKeys();
    void storeKeysPreferTheDocument();
    void comparisonRows_data();
    void comparisonRows();
    void laterEntryUnderTheSameKeyWins();
    void monthlyRowsWithoutStoresKeepThePayload();
    void monthlyRowForAMatchedStore();
    void monthlyRowForAnUnmatchedStore_data();
    void monthlyRowForAnUnmatchedStore();
};

// The bare digits always come first, and the trimmed, lower-cased written form follows only if it
// differs. The digit count decides, not the punctuation: 11 or 15 digits give no key at all.
void TestVendasStoreMatching::documentKeys_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("bare digits give one key") << kCnpj << QStringList{kCnpj};
    QTest::newRow("punctuated document adds its written form")
        << QStringLiteral(" 12.345.678/0001-90 ")
        << QStringList{kCnpj, QStringLiteral("12.345.678/0001-90")};
    QTest::newRow("letters are lower-cased")
        << QStringLiteral("CNPJ12345678000190")
        << QStringList{kCnpj, QStringLiteral("cnpj12345678000190")};
    QTest::newRow("eleven digits give none") << QStringLiteral("123.456.789-01") << QStringList{};
    QTest::newRow("fifteen digits give none") << QStringLiteral("123456780001901") << QStringList{};
    QTest::newRow("empty gives none") << QString() << QStringList{};
}

void TestVendasStoreMatching::documentKeys()
{
    QFETCH(QString, document);
    QFETCH(QStringList, keys);
    QCOMPARE(detail::documentKeys(document), keys);
}

void TestVendasStoreMatching::normalizeKeys()
{
    // Blank entries vanish, and each remaining one is trimmed and lower-cased, then followed by
    // its digits if it has any. " Loja 2 " gives "loja 2" and "2", while "7" gives "7" twice:
    // duplicates are kept, and harmless in a lookup.
    QCOMPARE(detail::normalizeKeys({QStringLiteral(" Loja 2 "),
                                    QString(),
                                    QStringLiteral("  "),
                                    QStringLiteral("7"),
                                    QStringLiteral("Centro")}),
             (QStringList{QStringLiteral("loja 2"),
                          QStringLiteral("2"),
                          QStringLiteral("7"),
                          QStringLiteral("7"),
                          QStringLiteral("centro")}));
}

void TestVendasStoreMatching::seriesKeys_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<qint64>("storeId");
    QTest::addColumn<QString>("storeKey");
    QTest::addColumn<QString>("storeName");
    QTest::addColumn<QStringList>("keys");
    // With a document present the other fields are ignored, so an entry cannot fall back to an id
    // that may belong to a different store.
    QTest::newRow("a document hides id, key and name")
        << kCnpj << qint64(3) << QStringLiteral("K3") << QStringLiteral("Loja")
        << QStringList{kCnpj};
    QTest::newRow("without document: id, key, name")
        << QString() << qint64(3) << QStringLiteral("K3") << QStringLiteral("Centro")
        << QStringList{QStringLiteral("3"),
                       QStringLiteral("3"),
                       QStringLiteral("k3"),
                       QStringLiteral("3"),
                       QStringLiteral("centro")};
    // Without this rule every entry lacking an id would share the key "0" and they would replace
    // one another.
    QTest::newRow("id 0 gives no key")
        << QString() << qint64(0) << QString() << QStringLiteral("Loja 2")
        << QStringList{QStringLiteral("loja 2"), QStringLiteral("2")};
}

void TestVendasStoreMatching::seriesKeys()
{
    QFETCH(QString, document);
    QFETCH(qint64, storeId);
    QFETCH(QString, storeKey);
    QFETCH(QString, storeName);
    QFETCH(QStringList, keys);
    QCOMPARE(detail::seriesKeys(document, storeId, storeKey, storeName), keys);
}

void TestVendasStoreMatching::storeKeysPreferTheDocument()
{
    QCOMPARE(detail::storeKeys(test::makeStore(
                 QStringLiteral("5"), QStringLiteral("05"), QStringLiteral("Centro"), kCnpj)),
             QStringList{kCnpj});
    // Without a document the order is id, code, name and then the short label, each followed by
    // its digits. "L5" gives "l5" and "5", and "L5 - Centro" gives "l5 - centro" and "5". The
    // order matters because lookups try the keys from first to last.
    QCOMPARE(detail::storeKeys(test::makeStore(
                 QStringLiteral("5"), QStringLiteral("L5"), QStringLiteral("Centro"))),
             (QStringList{QStringLiteral("5"),
                          QStringLiteral("5"),
                          QStringLiteral("l5"),
                          QStringLiteral("5"),
                          QStringLiteral("centro"),
                          QStringLiteral("l5 - centro"),
                          QStringLiteral("5")}));
}

void TestVendasStoreMatching::comparisonRows_data()
{
    QTest::addColumn<QList<StoreDailySalesSeries>>("payload");
    QTest::addColumn<QList<DashboardStore>>("stores");
    QTest::addColumn<StoreTotals>("rows");

    const DashboardStore centro =
        test::makeStore(QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("Centro"));
    const DashboardStore norte =
        test::makeStore(QStringLiteral("2"), QStringLiteral("02"), QStringLiteral("Norte"));
    const QString centroLabel = centro.shortLabel();
    const QString norteLabel = norte.shortLabel();

    // The series names match no store, so only the ids can join them. Centro's days add up to 10 +
    // 20 = 30, which puts it behind Norte's 50 although it comes first in both inputs.
    QTest::newRow("matched by id, summed, largest first")
        << QList{series(1, QStringLiteral("X"), {10, 20}), series(2, QStringLiteral("Y"), {50})}
        << QList{centro, norte} << StoreTotals{{norteLabel, 50}, {centroLabel, 30}};
    QTest::newRow("matched by key")
        << QList{series(0, QStringLiteral("X"), {10}, QStringLiteral("01"))} << QList{centro}
        << StoreTotals{{centroLabel, 10}};
    QTest::newRow("matched by name") << QList{series(0, QStringLiteral(" CENTRO "), {10})}
                                     << QList{centro} << StoreTotals{{centroLabel, 10}};
    // The first series has the store's id but another CNPJ and must be passed over. The second has
    // no id and a foreign name, yet its bare digits equal those of the punctuated document, so the
    // row shows 7 and not 10.
    QTest::newRow("matched by document only")
        << QList{series(1, QStringLiteral("X"), {10}, {}, kOtherCnpj),
                 series(0, QStringLiteral("Y"), {7}, {}, kCnpj)}
        << QList{test::makeStore(QStringLiteral("1"),
                                 QStringLiteral("01"),
                                 QStringLiteral("Centro"),
                                 QStringLiteral("12.345.678/0001-90"))}
        << StoreTotals{{QStringLiteral("01 - Centro"), 7}};
    // Id and name both agree here, but the series is known only by its document and the store has
    // none, so they share no key and the row stays at 0.
    QTest::newRow("a document series does not match by id")
        << QList{series(1, QStringLiteral("Centro"), {10}, {}, kCnpj)} << QList{centro}
        << StoreTotals{{centroLabel, 0}};
    // A selected store never drops out for lack of sales, and a series that belongs to no selected
    // store adds no row.
    QTest::newRow("unmatched store stays with 0")
        << QList{series(9, QStringLiteral("Z"), {10})} << QList{centro, norte}
        << StoreTotals{{centroLabel, 0}, {norteLabel, 0}};
    // Without a selection the payload names become the labels. A and B both total 5, so the name
    // decides and A moves ahead of B, against the payload order.
    QTest::newRow("no stores: one row per series, ties by name")
        << QList{series(1, QStringLiteral("B"), {5}),
                 series(2, QStringLiteral("A"), {5}),
                 series(3, QStringLiteral("C"), {9})}
        << QList<DashboardStore>{}
        << StoreTotals{
               {QStringLiteral("C"), 9}, {QStringLiteral("A"), 5}, {QStringLiteral("B"), 5}};
    QTest::newRow("nothing at all")
        << QList<StoreDailySalesSeries>{} << QList<DashboardStore>{} << StoreTotals{};
}

void TestVendasStoreMatching::comparisonRows()
{
    QFETCH(QList<StoreDailySalesSeries>, payload);
    QFETCH(QList<DashboardStore>, stores);
    QFETCH(StoreTotals, rows);
    // Compares labels, totals and order in one go, so each data row must list its expected rows
    // already sorted.
    QCOMPARE(storeComparisonRows(payload, stores), rows);
}

void TestVendasStoreMatching::laterEntryUnderTheSameKeyWins()
{
    // Two entries for one store: the later replaces the earlier under every shared key.
    const QList payload{series(1, QStringLiteral("Centro"), {10}),
                        series(1, QStringLiteral("Centro"), {99})};
    const DashboardStore centro =
        test::makeStore(QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("Centro"));
    // The result is 99 and not 109: entries for the same store are replaced, not added together.
    QCOMPARE(storeComparisonRows(payload, {centro}), (StoreTotals{{centro.shortLabel(), 99}}));

    // The store's keys are tried in its order: its id before its name.
    const QList crossed{series(0, QStringLiteral("1"), {40}),
                        series(0, QStringLiteral("Centro"), {60})};
    // The first entry has only the key "1", the second only "centro". The store tries "1" first
    // and stops there, so 40 is taken although 60 is larger and comes later.
    QCOMPARE(storeComparisonRows(crossed, {centro}), (StoreTotals{{centro.shortLabel(), 40}}));
}

void TestVendasStoreMatching::monthlyRowsWithoutStoresKeepThePayload()
{
    const QList payload{monthly(1, QStringLiteral("B"), 10, 20),
                        monthly(2, QStringLiteral("A"), 30, 5),
                        monthly(3, QStringLiteral("C"), 10, 1)};
    // The entries come back unchanged, names included, and only their order differs. Totals decide
    // it, 30 before the two 10s, while the goals 20, 5 and 1 play no part.
    QCOMPARE(monthlyStoreRows(payload, {}), (QList{payload.at(1), payload.at(0), payload.at(2)}));
}

void TestVendasStoreMatching::monthlyRowForAMatchedStore()
{
    const QList payload{
        monthly(7, QStringLiteral("Loja"), 45000, 60000, QStringLiteral("K7"), kCnpj)};
    // The id "abc" is not a number, so the row has to keep the payload's storeId of 7. The match
    // itself rests on the shared CNPJ.
    DashboardStore s = test::makeStore(
        QStringLiteral("abc"), QStringLiteral("07"), QStringLiteral("Centro"), kCnpj);
    const QList<MonthlyStoreSale> rows = monthlyStoreRows(payload, {s});
    QCOMPARE(rows.size(), 1);
    // Only the name changes, to the store's short label; total, goal, key and document are carried
    // over from the payload.
    QCOMPARE(rows.first(), monthly(7, s.shortLabel(), 45000, 60000, QStringLiteral("K7"), kCnpj));

    s.id = QStringLiteral("12");
    QCOMPARE(monthlyStoreRows(payload, {s}).first().storeId, 12); // the store's numeric id wins
}

void TestVendasStoreMatching::monthlyRowForAnUnmatchedStore_data()
{
    QTest::addColumn<DashboardStore>("selected");
    QTest::addColumn<MonthlyStoreSale>("row");
    const DashboardStore withCnpj = test::makeStore(QStringLiteral("4"),
                                                    QString(),
                                                    QStringLiteral("Sul"),
                                                    QStringLiteral("12.345.678/0001-90"));
    const DashboardStore textId = test::makeStore(
        QStringLiteral("x9"), QString(), QStringLiteral("Leste"), QStringLiteral("123"));
    // With no entry to copy from, the row is built from the store: id "4" becomes both the number
    // 4 and the key "4", and the document is reduced to its bare digits.
    QTest::newRow("numeric id and 14-digit document")
        << withCnpj << monthly(4, withCnpj.shortLabel(), 0, 0, QStringLiteral("4"), kCnpj);
    // An id that is not a number gives storeId 0 but survives as the key, and a document without
    // 14 digits is left empty instead of being copied.
    QTest::newRow("text id and short document")
        << textId << monthly(0, textId.shortLabel(), 0, 0, QStringLiteral("x9"), QString());
}

void TestVendasStoreMatching::monthlyRowForAnUnmatchedStore()
{
    QFETCH(DashboardStore, selected);
    QFETCH(MonthlyStoreSale, row);
    // This entry shares no key with either store, so its amounts must not appear, and the result
    // is the zero row alone.
    const QList payload{monthly(99, QStringLiteral("Outra"), 10, 10, {}, kOtherCnpj)};
    QCOMPARE(monthlyStoreRows(payload, {selected}), QList{row});
}

// No test here creates a widget, so the guiless main is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestVendasStoreMatching)
#include "tst_vendas_store_matching.moc"
