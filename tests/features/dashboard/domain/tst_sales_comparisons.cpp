/*
 * Reads the "comparacoes" block of a summary through DashboardData::fromJson and compares the
 * result with structures built by hand. The reading is lenient: an unusable part is dropped on its
 * own, and the block as a whole becomes empty when its current total or its last usable reference
 * is lost. The data rows carry JSON text, summaryWith and storeEntries wrap it into a complete
 * summary, and the expected values come from today(), previousPeriod() and the small lambdas. Null
 * and absent are different things throughout: null keeps a stretch without a total, absent removes
 * it.
 */
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/sales_comparisons.h"
#include "support/fixtures.h"

#include <QTest>

using namespace orvex;

using OptionalComparisons = std::optional<SalesComparisons>;
// Lets the types be data columns. The macro has to stand outside any namespace, with the type
// fully named.
Q_DECLARE_METATYPE(OptionalComparisons)
Q_DECLARE_METATYPE(QList<orvex::StoreSalesComparison>)

namespace {

using Kind = SalesComparisonKind;

// A summary with a sales figure and the block as written.
DashboardData summaryWith(const QByteArray &block)
{
    // The object is left open so the block can be added as a second key; the closing brace comes
    // at the end. An empty block leaves the key out, which is a different case from a null block.
    QByteArray text = R"({"metrics": {"sales": 1000})";
    if (!block.isEmpty())
        text += R"(, "comparacoes": )" + block;
    return DashboardData::fromJson(test::parseObject(text + '}'));
}

QDate day(int d, int m = 3, int y = 2026)
{
    return QDate(y, m, d);
}

// A full block: a clock time, three stretches, one of them with a null total, and one store. A
// store's references are an object keyed by kind and carry no dates, unlike those of the block.
const char *kToday = R"({
  "until": "14:30",
  "current": {"start": "2026-03-18", "end": "2026-03-18", "total": 41234.56},
  "references": [
    {"kind": "yesterday", "start": "2026-03-17", "end": "2026-03-17", "total": 39876.1},
    {"kind": "sameWeekdayLastWeek", "start": "2026-03-11", "end": "2026-03-11", "total": 40111},
    {"kind": "sameDayLastYear", "start": "2025-03-18", "end": "2025-03-18", "total": null}
  ],
  "stores": [
    {"storeId": 7, "storeName": "Express Pinheiros", "storeKey": "7",
     "storeDocument": "31.457.802/0007-04", "current": 2100,
     "references": {"yesterday": 1980.5, "sameWeekdayLastWeek": 2050, "sameDayLastYear": null}}
  ]
})";

// What kToday must be read as, field by field; a change in one needs the same change in the other.
SalesComparisons today()
{
    SalesComparisons c;
    c.until = QTime(14, 30);
    c.start = day(18);
    c.end = day(18);
    c.current = 41234.56;
    c.references = {{Kind::yesterday, day(17), day(17), 39876.1},
                    {Kind::sameWeekdayLastWeek, day(11), day(11), 40111.0},
                    {Kind::sameDayLastYear, day(18, 3, 2025), day(18, 3, 2025), std::nullopt}};
    StoreSalesComparison store;
    store.storeId = 7;
    store.storeName = QStringLiteral("Express Pinheiros");
    store.storeKey = QStringLiteral("7");
    // The punctuation is gone: the 14 digits are kept without dots, slash or hyphen.
    store.storeDocument = QStringLiteral("31457802000704");
    store.current = 2100;
    // The dates are those of the block's references of the same kind, as the store's entry gives
    // just totals.
    store.references = {{Kind::yesterday, day(17), day(17), 1980.5},
                        {Kind::sameWeekdayLastWeek, day(11), day(11), 2050.0},
                        {Kind::sameDayLastYear, day(18, 3, 2025), day(18, 3, 2025), std::nullopt}};
    c.stores = {store};
    return c;
}

// One stretch before a month-long period, whole days, no stores.
SalesComparisons previousPeriod(std::optional<double> total)
{
    SalesComparisons c;
    c.start = day(1, 2);
    c.end = day(28, 2);
    c.current = 900;
    // 4 to 31 January is 28 days, as long as the 28 days of February it is compared with. The
    // until field keeps its default, meaning whole days.
    c.references = {{Kind::previousPeriod, day(4, 1), day(31, 1), total}};
    return c;
}

// The total goes in as raw JSON, so a row can pass a number, null or a quoted text.
QByteArray previousPeriodBlock(const QByteArray &total)
{
    return R"({"current": {"start": "2026-02-01", "end": "2026-02-28", "total": 900},
               "references": [{"kind": "previousPeriod", "start": "2026-01-04",
                               "end": "2026-01-31", "total": )" +
           total + "}]}";
}

} // namespace

class TestSalesComparisons : public QObject
{
    Q_OBJECT
private slots:
    void lenientReading_data();
    void lenientReading();
    void storeEntries_data();
    void storeEntries();
    void blockDoesNotCountAsContent();
};

void TestSalesComparisons::lenientReading_data()
{
    QTest::addColumn<QByteArray>("blockText");
    QTest::addColumn<OptionalComparisons>("expected");

    QTest::newRow("no block") << QByteArray() << OptionalComparisons();
    QTest::newRow("null block") << QByteArray("null") << OptionalComparisons();
    QTest::newRow("a list is no block") << QByteArray("[]") << OptionalComparisons();
    // The reference is fine, but there is no current figure to set against it.
    QTest::newRow("without the current stretch")
        << QByteArray(R"({"references": [{"kind": "yesterday", "total": 1}]})")
        << OptionalComparisons();
    QTest::newRow("current total that is no number")
        << QByteArray(R"({"current": {"total": "muito"},
                          "references": [{"kind": "yesterday", "total": 1}]})")
        << OptionalComparisons();
    QTest::newRow("references that are no list")
        << QByteArray(R"({"current": {"total": 1}, "references": {"kind": "yesterday"}})")
        << OptionalComparisons();
    // An unknown kind is skipped like an unreadable entry; with no reference left the block is
    // empty.
    QTest::newRow("only kinds it does not know") << QByteArray(R"({"current": {"total": 1},
                          "references": [{"kind": "lastMonth", "total": 1}]})")
                                                 << OptionalComparisons();

    QTest::newRow("today against three stretches")
        << QByteArray(kToday) << OptionalComparisons(today());
    QTest::newRow("whole days without until")
        << previousPeriodBlock("800") << OptionalComparisons(previousPeriod(800.0));
    // The stretch stays with an empty total, unlike the rows below where it is dropped.
    QTest::newRow("null total: nothing sold then")
        << previousPeriodBlock("null") << OptionalComparisons(previousPeriod(std::nullopt));
    // Numbers may arrive as text with a comma: "812,5" is read as 812.5.
    QTest::newRow("a total written with a decimal comma")
        << previousPeriodBlock(R"("812,5")") << OptionalComparisons(previousPeriod(812.5));
    QTest::newRow("an unreadable total drops the stretch, and with it the block")
        << previousPeriodBlock(R"("oitocentos")") << OptionalComparisons();
    // "yesterday" has no total and goes, while previousPeriod stays with its 0, which is a total
    // like any other. The block survives because one stretch is left.
    QTest::newRow("an absent total drops the stretch")
        << QByteArray(R"({"current": {"start": "2026-02-01", "end": "2026-02-28", "total": 900},
                          "references": [{"kind": "yesterday"},
                                         {"kind": "previousPeriod", "start": "2026-01-04",
                                          "end": "2026-01-31", "total": 0}]})")
        << OptionalComparisons(previousPeriod(0.0));

    // Same as without until: "25:99" is no time of day, so the field keeps its default and the
    // rest of the block is unaffected.
    SalesComparisons badClock = previousPeriod(800.0);
    QTest::newRow("an unreadable until compares whole days")
        << QByteArray(R"({"until": "25:99", "current": {"start": "2026-02-01", "end": "2026-02-28",
                          "total": 900}, "references": [{"kind": "previousPeriod",
                          "start": "2026-01-04", "end": "2026-01-31", "total": 800}]})")
        << OptionalComparisons(badClock);
}

void TestSalesComparisons::lenientReading()
{
    QFETCH(QByteArray, blockText);
    QFETCH(OptionalComparisons, expected);
    const DashboardData data = summaryWith(blockText);
    // The sales figure makes this a summary with data, whatever became of the block.
    QVERIFY(data.hasData);
    QCOMPARE(data.comparisons, expected);
}

void TestSalesComparisons::storeEntries_data()
{
    QTest::addColumn<QByteArray>("stores");
    QTest::addColumn<QList<StoreSalesComparison>>("expected");

    // This reference and the next mirror the two in the block that storeEntries writes, still
    // without totals; the rows fill those in through with().
    const SalesComparisonReference yesterday{Kind::yesterday, day(17), day(17), std::nullopt};
    const SalesComparisonReference lastYear{
        Kind::sameDayLastYear, day(18, 3, 2025), day(18, 3, 2025), std::nullopt};
    // Key and document are left unset because the rows' JSON does not give them.
    auto store = [](double current, QList<SalesComparisonReference> references) {
        StoreSalesComparison s;
        s.storeId = 3;
        s.storeName = QStringLiteral("Centro");
        s.current = current;
        s.references = std::move(references);
        return s;
    };
    // Takes the reference by value, so filling in a total leaves the shared original untouched for
    // the next row.
    auto with = [](SalesComparisonReference r, std::optional<double> total) {
        r.total = total;
        return r;
    };

    // The store names sameDayLastYear first, yet yesterday is expected first, as in the block.
    QTest::newRow("each stretch of the block, in the block's order")
        << QByteArray(R"([{"storeId": 3, "storeName": "Centro", "current": 10,
                           "references": {"sameDayLastYear": 7, "yesterday": 9}}])")
        << QList<StoreSalesComparison>{store(10, {with(yesterday, 9.0), with(lastYear, 7.0)})};
    // "10,5" is read as 10.5. Yesterday stays without a total, while the empty object under
    // sameDayLastYear is no number and drops that stretch.
    QTest::newRow("null: no history; absent or unreadable: not shown")
        << QByteArray(R"([{"storeId": 3, "storeName": "Centro", "current": "10,5",
                           "references": {"yesterday": null, "sameDayLastYear": {}}}])")
        << QList<StoreSalesComparison>{store(10.5, {yesterday})};
    // Of three entries the first has no readable current and the last is no object. The middle one
    // has no references at all and is still kept, with an empty list.
    QTest::newRow("a store without a readable current is left out")
        << QByteArray(R"([{"storeId": 3, "current": "x"}, {"storeId": 3, "storeName": "Centro",
                           "current": 1}, 12])")
        << QList<StoreSalesComparison>{store(1, {})};
    // Just the store list is lost here; the test still expects the block itself to be present.
    QTest::newRow("stores that are no list")
        << QByteArray(R"({"storeId": 3})") << QList<StoreSalesComparison>{};
}

void TestSalesComparisons::storeEntries()
{
    QFETCH(QByteArray, stores);
    QFETCH(QList<StoreSalesComparison>, expected);
    // The order of these two references sets the order expected for the stores. The text ends at
    // "stores" so that the row's JSON completes it.
    const DashboardData data = summaryWith(
        R"({"until": "09:00", "current": {"start": "2026-03-18", "end": "2026-03-18", "total": 5},
            "references": [
              {"kind": "yesterday", "start": "2026-03-17", "end": "2026-03-17", "total": 4},
              {"kind": "sameDayLastYear", "start": "2025-03-18", "end": "2025-03-18", "total": 3}],
            "stores": )" +
        stores + '}');
    // Leaves the test on failure, so the empty optional is not dereferenced below.
    QVERIFY(data.comparisons);
    QCOMPARE(data.comparisons->stores, expected);
}

// A summary whose only content is the block has nothing to show beside it.
void TestSalesComparisons::blockDoesNotCountAsContent()
{
    // kToday reads fully in the first table. Without a sales figure beside it the summary counts
    // as empty and the comparisons are not kept either.
    const DashboardData data = DashboardData::fromJson(
        test::parseObject(R"({"comparacoes": )" + QByteArray(kToday) + '}'));
    QVERIFY(!data.hasData);
    QCOMPARE(data.comparisons, std::nullopt);
}

QTEST_MAIN(TestSalesComparisons)
#include "tst_sales_comparisons.moc"
