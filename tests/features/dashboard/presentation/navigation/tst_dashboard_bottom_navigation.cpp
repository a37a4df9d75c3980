/*
 * Checks the dashboard's bottom navigation bar through its public surface: item texts, tooltips,
 * accessible names, signals and rendered pixels. Qt Test runs the private slots in declaration
 * order after initTestCase, and a slot whose name ends in _data feeds rows to the slot of the same
 * name without that suffix. The tests build their own bars, so no selection or badge carries over
 * from one to the next; only the application-wide fonts and theme are shared. Pages are addressed
 * by zero-based index throughout, and the page table is also checked directly, without a bar.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/navigation/dashboard_bottom_navigation.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;

class TestDashboardBottomNavigation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsByWidth_data();
    void labelsByWidth();
    void clickingAnItemSelectsItsPage_data();
    void clickingAnItemSelectsItsPage();
    void currentIndexFromTheOwner();
    void pageTitles();
    void countBadge();
};

namespace {

// Reads the item texts as they stand at the moment of the call, in page order, so a test must call
// it again after each resize.
QStringList labels(const DashboardBottomNavigation &navigation)
{
    QStringList out;
    for (int i = 0; i < kDashboardPageCount; ++i)
        out << navigation.item(i)->text();
    return out;
}

} // namespace

void TestDashboardBottomNavigation::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestDashboardBottomNavigation::labelsByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("expected");
    // 599 and 600 sit on either side of the switch, so moving the threshold by a single pixel
    // breaks one of the two rows.
    QTest::newRow("599 px: compact") << 599
                                     << QStringList{QStringLiteral("Geral"),
                                                    QStringLiteral("Resumo"),
                                                    QStringLiteral("KPIs"),
                                                    QStringLiteral("Vendas"),
                                                    QStringLiteral("Finan."),
                                                    QStringLiteral("Preço"),
                                                    QStringLiteral("Bench")};
    QTest::newRow("600 px: wide") << 600
                                  << QStringList{QStringLiteral("Visão Geral"),
                                                 QStringLiteral("Resumo"),
                                                 QStringLiteral("Indicadores"),
                                                 QStringLiteral("Vendas"),
                                                 QStringLiteral("Financeiro"),
                                                 QStringLiteral("Operacional"),
                                                 QStringLiteral("Benchmark")};
}

void TestDashboardBottomNavigation::labelsByWidth()
{
    QFETCH(int, width);
    QFETCH(QStringList, expected);
    DashboardBottomNavigation navigation;
    // Only the width varies; the bar keeps the height it already has.
    navigation.resize(width, navigation.height());
    navigation.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigation));
    // Guards the label check below: if the window did not get the requested width, the labels
    // could belong to the other mode.
    QCOMPARE(navigation.width(), width);
    QCOMPARE(labels(navigation), expected);
    // The whole name stays reachable for a shortened label; the tooltip
    // also tells the page's shortcut.
    QCOMPARE(navigation.item(5)->accessibleName(), QStringLiteral("Operacional"));
    // The shortcut digit is the index plus one: item 5 answers to Ctrl+6, item 1 to Ctrl+2.
    QCOMPARE(navigation.item(5)->toolTip(), QStringLiteral("Operacional (Ctrl+6)"));
    QCOMPARE(navigation.item(1)->toolTip(), QStringLiteral("Resumo (Ctrl+2)"));

    // Growing the bar back brings the wide labels.
    navigation.resize(900, navigation.height());
    // The first label is enough to tell the modes apart, since it reads "Geral" when compact. In
    // the 599 row this proves that the labels are recomputed on resize and not fixed at
    // construction.
    QCOMPARE(labels(navigation).first(), QStringLiteral("Visão Geral"));
}

void TestDashboardBottomNavigation::clickingAnItemSelectsItsPage_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("Resumo") << 1;
    QTest::newRow("Benchmark") << 6;
    // The bar starts on page 0, so this row clicks the item that is already selected and still
    // expects one signal.
    QTest::newRow("the current page again") << 0;
}

void TestDashboardBottomNavigation::clickingAnItemSelectsItsPage()
{
    QFETCH(int, index);
    DashboardBottomNavigation navigation(0);
    navigation.resize(800, navigation.height());
    navigation.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigation));
    // A spy records only what is emitted after it is created, so it has to exist before the click.
    QSignalSpy selected(&navigation, &DashboardBottomNavigation::pageSelected);

    QTest::mouseClick(navigation.item(index), Qt::LeftButton);

    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), index);
    QCOMPARE(navigation.currentIndex(), index);
    // Checks every item, so an old selection left highlighted next to the new one fails too.
    for (int i = 0; i < kDashboardPageCount; ++i)
        QCOMPARE(navigation.item(i)->isCurrent(), i == index);
}

void TestDashboardBottomNavigation::currentIndexFromTheOwner()
{
    DashboardBottomNavigation navigation(3);
    QSignalSpy selected(&navigation, &DashboardBottomNavigation::pageSelected);
    QCOMPARE(navigation.currentIndex(), 3);
    QVERIFY(navigation.item(3)->isCurrent());
    navigation.setCurrentIndex(5);
    QVERIFY(!navigation.item(3)->isCurrent());
    QVERIFY(navigation.item(5)->isCurrent());
    QCOMPARE(selected.count(), 0); // only a user's choice is announced
}

void TestDashboardBottomNavigation::pageTitles()
{
    QStringList titles;
    for (int i = 0; i < kDashboardPageCount; ++i)
        titles << dashboardPage(i).title;
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Visão Geral"),
                          QStringLiteral("Resumo"),
                          QStringLiteral("Indicadores"),
                          QStringLiteral("Vendas"),
                          QStringLiteral("Financeiro"),
                          QStringLiteral("Operacional"),
                          QStringLiteral("Benchmark")}));
    // Valid indexes run from 0 to 6; 7 is the first one past the end. Both out-of-range lookups
    // must give a page with an empty title.
    QVERIFY(dashboardPage(7).title.isEmpty());
    QVERIFY(dashboardPage(-1).title.isEmpty());
}

void TestDashboardBottomNavigation::countBadge()
{
    DashboardBottomNavigation navigation;
    navigation.resize(900, 80);
    navigation.show();
    QCOMPARE(navigation.badgeCount(5), 0);
    // Reference picture without a badge, taken before any count is set; the later grabs are
    // compared with it.
    const QImage plain = navigation.item(5)->grab().toImage();

    navigation.setBadgeCount(5, 3);
    QCOMPARE(navigation.badgeCount(5), 3);
    QCOMPARE(navigation.item(5)->accessibleName(), QStringLiteral("Operacional (3 pendentes)"));
    QVERIFY(navigation.item(5)->grab().toImage() != plain);
    // The neighbouring item keeps its zero, so a count belongs to one page only.
    QCOMPARE(navigation.badgeCount(4), 0);

    navigation.setBadgeCount(5, 0);
    QCOMPARE(navigation.item(5)->accessibleName(), QStringLiteral("Operacional"));
    // A count of zero has to restore the exact pixels of the reference, not merely hide the
    // number.
    QCOMPARE(navigation.item(5)->grab().toImage(), plain);
    navigation.setBadgeCount(42, 1); // no such page: nothing happens
}

QTEST_MAIN(TestDashboardBottomNavigation)
#include "tst_dashboard_bottom_navigation.moc"
