/*
 * Checks how products fall into the sales classes A to E, how one class is summed up and which
 * colour each class has. The data functions supply rows of products, settings and expected
 * results, and QTest runs every row through the test of the same name. Groups are flattened to a
 * single string by describe, so one comparison covers the classes, their members and the order
 * inside each class. Colours and sums are checked without going through the classification.
 */
#include "features/dashboard/presentation/screens/benchmark/abc_curve_groups.h"

#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

namespace {

// Cost is derived as sales minus profit, so the three totals agree. With the default profit of 1 a
// product is not a loss; rows that need one pass a negative profit.
AbcCurveProduct product(const char *name, double sales, double profit = 1)
{
    AbcCurveProduct p;
    p.description = QString::fromLatin1(name);
    p.salesTotal = sales;
    p.costTotal = sales - profit;
    p.profitTotal = profit;
    return p;
}

// "A:x,y B: C:z ..." — each class with its products' names in curve order.
QString describe(const QList<detail::AbcCurveGroup> &groups)
{
    QStringList parts;
    for (const detail::AbcCurveGroup &group : groups) {
        QStringList names;
        for (const detail::AbcCurveEntry &entry : group.entries)
            names.append(entry.product->description);
        parts.append(group.level + QLatin1Char(':') + names.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestAbcCurveGroups : public QObject
{
    Q_OBJECT
private slots:
    void classification_data();
    void classification();
    void cumulativeSharesFollowTheSettings();
    void summary_data();
    void summary();
    void levelColours();
};

void TestAbcCurveGroups::classification_data()
{
    using Products = QList<AbcCurveProduct>;
    QTest::addColumn<Products>("products");
    QTest::addColumn<AbcCurveSettings>("settings");
    QTest::addColumn<bool>("negativesOnly");
    QTest::addColumn<QString>("expected");
    const AbcCurveSettings defaults;

    // Sorted by sales, the products start at 0, 60 and 90 percent of the total. Bounds are
    // exclusive, so p10 at exactly 90 misses C and lands in D.
    QTest::newRow("60/30/10: A, B and D (share 90 is not below C's 90)")
        << Products{product("p10", 10), product("p60", 60), product("p30", 30)} << defaults << false
        << u"A:p60 B:p30 C: D:p10 E:"_s;
    QTest::newRow("a single product is A")
        << Products{product("only", 5)} << defaults << false << u"A:only B: C: D: E:"_s;
    QTest::newRow("no positive sale at all: everything is E")
        << Products{product("zero", 0), product("minus", -3)} << defaults << false
        << u"A: B: C: D: E:zero,minus"_s;
    // p40 starts at 60 of 100 and is B. If the -50 were taken off the total it would start at 60
    // of 50, beyond every bound.
    QTest::newRow("negative sales sort last and fall into E")
        << Products{product("minus", -50), product("p60", 60), product("p40", 40)} << defaults
        << false << u"A:p60 B:p40 C: D: E:minus"_s;
    // The shares before each product are 0, 50, 75, 90 and 99. Counting its own sales, p50 would
    // stand at 50, where p25 is already B.
    QTest::newRow("own sales do not count in the share")
        << Products{product("p50", 50),
                    product("p25", 25),
                    product("p15", 15),
                    product("p9", 9),
                    product("p1", 1)}
        << defaults << false << u"A:p50 B:p25 C:p15 D:p9 E:p1"_s;
    // The bounds add up to 70, 90, 95, 99 and 100. p30 starts at 60, still below 70; p10 starts at
    // 90, which is not below B's 90, so it goes to C.
    QTest::newRow("other settings move the bounds")
        << Products{product("p60", 60), product("p30", 30), product("p10", 10)}
        << AbcCurveSettings{70, 20, 5, 4, 1} << false << u"A:p60,p30 B: C:p10 D: E:"_s;
    // The class is settled on the full curve before the filter: p60 is dropped, yet p30 still
    // starts at 60 and p10 at 90.
    QTest::newRow("Negativos keeps only losses, in the classes they had")
        << Products{product("p60", 60, 5), product("p30", 30, -2), product("p10", 10, -1)}
        << defaults << true << u"A: B:p30 C: D:p10 E:"_s;
    // A profit of exactly 0 is not a loss, so p40 is dropped as well.
    QTest::newRow("Negativos without losses: every class empty")
        << Products{product("p60", 60, 5), product("p40", 40, 0)} << defaults << true
        << u"A: B: C: D: E:"_s;
}

void TestAbcCurveGroups::classification()
{
    QFETCH(QList<AbcCurveProduct>, products);
    QFETCH(AbcCurveSettings, settings);
    QFETCH(bool, negativesOnly);
    QFETCH(QString, expected);
    QCOMPARE(describe(detail::abcGroups(products, settings, negativesOnly)), expected);
}

void TestAbcCurveGroups::cumulativeSharesFollowTheSettings()
{
    // All five classes come back even for an empty product list.
    const auto groups =
        detail::abcGroups({}, AbcCurveSettings{33.3, 33.3, 33.3, 0.05, 0.05}, false);
    QCOMPARE(groups.size(), 5);
    QCOMPARE(groups.at(0).level, QStringLiteral("A"));
    QCOMPARE(groups.at(0).cumulative, 33.3);
    QCOMPARE(groups.at(4).level, QStringLiteral("E"));
    // The five shares are added up in floating point, so the total may miss 100 by a rounding
    // error.
    QVERIFY(qFuzzyCompare(groups.at(4).cumulative, 100.0));
}

void TestAbcCurveGroups::summary_data()
{
    using Products = QList<AbcCurveProduct>;
    QTest::addColumn<Products>("products");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("profit");
    QTest::addColumn<double>("margin");
    // The costs are 70 and 110, and the margin is a percentage: 20 / 200 * 100 = 10.
    QTest::newRow("sums include losses") << Products{product("a", 100, 30), product("b", 100, -10)}
                                         << 200.0 << 180.0 << 20.0 << 10.0;
    // A margin over zero sales would divide by zero; 0 is expected instead.
    QTest::newRow("no sales: margin 0")
        << Products{product("z", 0, -5)} << 0.0 << 5.0 << -5.0 << 0.0;
}

void TestAbcCurveGroups::summary()
{
    QFETCH(QList<AbcCurveProduct>, products);
    QFETCH(double, sales);
    QFETCH(double, cost);
    QFETCH(double, profit);
    QFETCH(double, margin);
    detail::AbcCurveGroup group{QStringLiteral("A"), 50, {}};
    // Each entry stores the address of a list element, so the loop must bind by reference and
    // products must outlive group.
    for (const AbcCurveProduct &p : products)
        group.entries.append({&p});
    QCOMPARE(group.summary(), (detail::AbcCurveSummary{sales, cost, profit, margin}));
}

void TestAbcCurveGroups::levelColours()
{
    QCOMPARE(detail::abcLevelColor(QStringLiteral("A")).rgba(), 0xFF16A34Au);
    QCOMPARE(detail::abcLevelColor(QStringLiteral("B")).rgba(), 0xFF84CC16u);
    QCOMPARE(detail::abcLevelColor(QStringLiteral("C")).rgba(), 0xFFEAB308u);
    QCOMPARE(detail::abcLevelColor(QStringLiteral("D")).rgba(), 0xFFF59E0Bu);
    QCOMPARE(detail::abcLevelColor(QStringLiteral("E")).rgba(), 0xFFEA580Cu);
    // A level outside A to E gets a fallback colour of its own.
    QCOMPARE(detail::abcLevelColor(QStringLiteral("X")).rgba(), 0xFF007D83u);
}

QTEST_GUILESS_MAIN(TestAbcCurveGroups)
#include "tst_abc_curve_groups.moc"
