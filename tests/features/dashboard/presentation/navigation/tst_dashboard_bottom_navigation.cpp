/*
 * Checks the bottom navigation bar and the page table behind it. dashboardPages() gives the pages
 * in order, and item(id) leads from a page to its button, whose text, current mark, tooltip and
 * badge are then read. The current page can change in two ways: a click moves it and emits
 * pageSelected, while setCurrentPage moves it silently, so an owner can follow the signal without
 * being called back by its own update. Labels switch between short and full names at 600 px.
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

// Collects the button texts in page order, so a comparison checks the labels and their order
// together.
QStringList labels(const DashboardBottomNavigation &navigation)
{
    QStringList out;
    for (const DashboardPage &page : dashboardPages())
        out << navigation.item(page.id)->text();
    return out;
}

} // namespace

void TestDashboardBottomNavigation::initTestCase()
{
    AppTheme::installFonts();
    // The theme is applied to the whole application before any bar is created, so sizes and
    // painted images come from the real style.
    AppTheme::light().applyTo(*qApp);
}

// The rows sit on both sides of the limit. Some short forms are other words and not cut ones, such
// as "Preço" for "Operacional", so they cannot be derived from the full name.
void TestDashboardBottomNavigation::labelsByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("expected");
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
    // Only the width is set; the bar keeps the height it chose itself.
    navigation.resize(width, navigation.height());
    navigation.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigation));
    // Makes sure the bar really took this width. A minimum width above 599 would otherwise test
    // the wide labels by mistake.
    QCOMPARE(navigation.width(), width);
    QCOMPARE(labels(navigation), expected);
    // The whole name stays reachable for a shortened label; the tooltip
    // also tells the page's shortcut.
    QCOMPARE(navigation.item(DashboardPageId::operacional)->accessibleName(),
             QStringLiteral("Operacional"));
    // The shortcut number is the page's place counted from one: "Operacional" is sixth, hence
    // Ctrl+6, and "Resumo" second, hence Ctrl+2.
    QCOMPARE(navigation.item(DashboardPageId::operacional)->toolTip(),
             QStringLiteral("Operacional (Ctrl+6)"));
    QCOMPARE(navigation.item(DashboardPageId::resumo)->toolTip(),
             QStringLiteral("Resumo (Ctrl+2)"));

    // Growing the bar back brings the wide labels.
    navigation.resize(900, navigation.height());
    QCOMPARE(labels(navigation).first(), QStringLiteral("Visão Geral"));
}

void TestDashboardBottomNavigation::clickingAnItemSelectsItsPage_data()
{
    QTest::addColumn<DashboardPageId>("page");
    QTest::newRow("Resumo") << DashboardPageId::resumo;
    QTest::newRow("Benchmark") << DashboardPageId::benchmark;
    // Choosing the page that is already current must still emit the signal once, so the owner
    // hears about a repeated click.
    QTest::newRow("the current page again") << DashboardPageId::overview;
}

void TestDashboardBottomNavigation::clickingAnItemSelectsItsPage()
{
    QFETCH(DashboardPageId, page);
    DashboardBottomNavigation navigation(DashboardPageId::overview);
    navigation.resize(800, navigation.height());
    navigation.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigation));
    QSignalSpy selected(&navigation, &DashboardBottomNavigation::pageSelected);

    QTest::mouseClick(navigation.item(page), Qt::LeftButton);

    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<DashboardPageId>(), page);
    QCOMPARE(navigation.currentPage(), page);
    // Goes through all pages, so a button that keeps its mark after the change is caught too.
    for (const DashboardPage &other : dashboardPages())
        QCOMPARE(navigation.item(other.id)->isCurrent(), other.id == page);
}

void TestDashboardBottomNavigation::currentIndexFromTheOwner()
{
    DashboardBottomNavigation navigation(DashboardPageId::vendas);
    QSignalSpy selected(&navigation, &DashboardBottomNavigation::pageSelected);
    QCOMPARE(navigation.currentPage(), DashboardPageId::vendas);
    QVERIFY(navigation.item(DashboardPageId::vendas)->isCurrent());
    // The owner's way to change the page: the mark moves from the old button to the new one, but
    // no signal is sent.
    navigation.setCurrentPage(DashboardPageId::operacional);
    QVERIFY(!navigation.item(DashboardPageId::vendas)->isCurrent());
    QVERIFY(navigation.item(DashboardPageId::operacional)->isCurrent());
    QCOMPARE(selected.count(), 0); // only a user's choice is announced
}

void TestDashboardBottomNavigation::pageTitles()
{
    QStringList titles;
    // Takes each id from the list and looks the page up again by that id, so both ways into the
    // table have to agree.
    for (const DashboardPage &page : dashboardPages())
        titles << dashboardPage(page.id).title;
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Visão Geral"),
                          QStringLiteral("Resumo"),
                          QStringLiteral("Indicadores"),
                          QStringLiteral("Vendas"),
                          QStringLiteral("Financeiro"),
                          QStringLiteral("Operacional"),
                          QStringLiteral("Benchmark")}));
    // An id outside the table gives a page with an empty title instead of failing.
    QVERIFY(dashboardPage(DashboardPageId(-1)).title.isEmpty());
}

void TestDashboardBottomNavigation::countBadge()
{
    DashboardBottomNavigation navigation;
    navigation.resize(900, 80);
    navigation.show();
    QCOMPARE(navigation.badgeCount(DashboardPageId::operacional), 0);
    // A picture of the button without a badge, kept to compare with later. The test checks that
    // something is drawn without fixing how it looks.
    const QImage plain = navigation.item(DashboardPageId::operacional)->grab().toImage();

    navigation.setBadgeCount(DashboardPageId::operacional, 3);
    QCOMPARE(navigation.badgeCount(DashboardPageId::operacional), 3);
    QCOMPARE(navigation.item(DashboardPageId::operacional)->accessibleName(),
             QStringLiteral("Operacional (3 pendentes)"));
    QVERIFY(navigation.item(DashboardPageId::operacional)->grab().toImage() != plain);
    // The count belongs to one page; its neighbours stay at zero.
    QCOMPARE(navigation.badgeCount(DashboardPageId::financeiro), 0);

    // Zero removes the badge altogether: the accessible name loses its suffix and the button must
    // match the first picture pixel for pixel.
    navigation.setBadgeCount(DashboardPageId::operacional, 0);
    QCOMPARE(navigation.item(DashboardPageId::operacional)->accessibleName(),
             QStringLiteral("Operacional"));
    QCOMPARE(navigation.item(DashboardPageId::operacional)->grab().toImage(), plain);
    navigation.setBadgeCount(DashboardPageId(42), 1); // no such page: nothing happens
}

// Supplies main() with a QApplication. The .moc include after it holds the meta-object code for
// the test class defined in this .cpp file.
QTEST_MAIN(TestDashboardBottomNavigation)
#include "tst_dashboard_bottom_navigation.moc"
