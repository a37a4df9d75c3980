/*
 * Holds the table of dashboard pages against literal expectations. One test looks each expected
 * row up by id, compares its texts, shortcut and flags, and calls its build function to see which
 * widget class comes out. Another walks the table itself to check that ids are distinct, valid and
 * lead back to their own row. The last one asks for an id outside the table and expects a blank
 * but usable page. Since page ids are also positions in the list, adding or moving a page touches
 * the first two tests together.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/desktop/page_export_tables.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"
#include "support/page_context.h"

#include <QSet>
#include <QTest>
#include <QWidget>

#include <algorithm>

using namespace orvex;
using namespace Qt::StringLiterals;

class TestDashboardPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::installFonts(); }
    void rowsInNavigationOrder_data();
    void rowsInNavigationOrder();
    void idsAreDistinctAndKeepTheirValues();
    void anIdWithoutARowBuildsAnEmptyPage();
};

// Each row repeats the table's values as literals, so a change in the table has to be made here on
// purpose. The class names carry their namespaces because that is how the meta object reports
// them.
void TestDashboardPages::rowsInNavigationOrder_data()
{
    QTest::addColumn<DashboardPageId>("id");
    QTest::addColumn<QString>("pageTitle");
    QTest::addColumn<QString>("compactLabel");
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<QString>("shortcutText");
    QTest::addColumn<QString>("screenClass");
    QTest::addColumn<bool>("noDataBanner");
    QTest::addColumn<bool>("officeTvDefault");

    using Id = DashboardPageId;
    // The overview is the one row here that asks for the no-data banner, which agrees with the
    // banner test of DashboardContent.
    QTest::newRow("overview") << Id::overview << u"Visão Geral"_s << u"Geral"_s << u"dashboard"_s
                              << u"Ctrl+1"_s << u"orvex::OverviewPage"_s << true << true;
    QTest::newRow("summary") << Id::resumo << u"Resumo"_s << u"Resumo"_s << u"summarize"_s
                             << u"Ctrl+2"_s << u"orvex::ResumoScreen"_s << false << true;
    QTest::newRow("KPIs") << Id::indicadores << u"Indicadores"_s << u"KPIs"_s << u"bar_chart"_s
                          << u"Ctrl+3"_s << u"orvex::IndicadoresScreen"_s << false << true;
    // This page is built directly as a widget from the detail namespace, not as a class named
    // after a screen like most of its neighbours.
    QTest::newRow("sales") << Id::vendas << u"Vendas"_s << u"Vendas"_s << u"attach_money"_s
                           << u"Ctrl+4"_s << u"orvex::detail::VendasTabBody"_s << false << true;
    QTest::newRow("finance") << Id::financeiro << u"Financeiro"_s << u"Finan."_s
                             << u"account_balance_wallet"_s << u"Ctrl+5"_s
                             << u"orvex::FinanceiroScreen"_s << false << true;
    // From here on the pages are not part of the office screen's default selection; the five
    // before them are.
    QTest::newRow("prices") << Id::operacional << u"Operacional"_s << u"Preço"_s << u"grid_view"_s
                            << u"Ctrl+6"_s << u"orvex::DashboardOperacionalScreen"_s << false
                            << false;
    QTest::newRow("benchmark") << Id::benchmark << u"Benchmark"_s << u"Bench"_s << u"tune"_s
                               << u"Ctrl+7"_s << u"orvex::OperationalBenchmarkScreen"_s << false
                               << false;
}

// The bottom bar, the shortcuts and the office screen list the pages in the
// table's order; each row builds its own screen from a context alone.
void TestDashboardPages::rowsInNavigationOrder()
{
    QFETCH(DashboardPageId, id);
    QFETCH(QString, pageTitle);
    QFETCH(QString, compactLabel);
    QFETCH(QString, iconName);
    QFETCH(QString, shortcutText);
    QFETCH(QString, screenClass);
    QFETCH(bool, noDataBanner);
    QFETCH(bool, officeTvDefault);

    const QList<DashboardPage> &pages = dashboardPages();
    // The index in the list must equal the id's integer value. Benchmark, with value 6, is
    // therefore the seventh entry, which also fits its shortcut Ctrl+7.
    const auto row = std::find_if(
        pages.cbegin(), pages.cend(), [id](const DashboardPage &page) { return page.id == id; });
    QCOMPARE(row - pages.cbegin(), qsizetype(id)); // today's pages are in their values' order

    const DashboardPage &page = dashboardPage(id);
    QCOMPARE(page.id, id);
    QCOMPARE(page.title, pageTitle);
    QCOMPARE(page.compactLabel, compactLabel);
    QCOMPARE(page.iconName, iconName);
    // PortableText gives the same "Ctrl+1" spelling on every platform, where the native format
    // would vary.
    QCOMPARE(page.shortcut.toString(QKeySequence::PortableText), shortcutText);
    QCOMPARE(page.noDataBanner, noDataBanner);
    QCOMPARE(page.officeTvDefault, officeTvDefault);
    // Only checks that the row has an export function; it is not called here.
    QVERIFY(page.exportTables);

    // The page is returned as a raw pointer and belongs to this parent, which deletes it when the
    // test ends. That is why the parent link is checked as well.
    QWidget parent;
    const DashboardPageContext context =
        test::pageContext(DashboardData::empty(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    QWidget *built = page.build(context, &parent);
    QVERIFY(built);
    QCOMPARE(built->parentWidget(), &parent);
    // The name comes from the object's actual class, although build returns a plain QWidget
    // pointer. A screen class without Q_OBJECT would report its base class here.
    QCOMPARE(QString::fromLatin1(built->metaObject()->className()), screenClass);
}

// The values are kept in the office screen's settings and in the scroll key:
// two rows may not share one, and each names its row.
void TestDashboardPages::idsAreDistinctAndKeepTheirValues()
{
    QSet<int> values;
    for (const DashboardPage &page : dashboardPages()) {
        // Must come before the insert, or every id would already be found. The page title in the
        // message tells which row repeats a value.
        QVERIFY2(!values.contains(int(page.id)), qPrintable(page.title));
        values.insert(int(page.id));
        QVERIFY(isDashboardPageId(int(page.id)));
        // Compares addresses, not contents: the lookup has to return the table's own row and not a
        // copy of it.
        QCOMPARE(&dashboardPage(page.id), &page);
    }
    // Pins both ends of the range. Because the values are stored, a new page must not shift the
    // existing ones.
    QCOMPARE(int(DashboardPageId::overview), 0);
    QCOMPARE(int(DashboardPageId::benchmark), 6);
    QVERIFY(!isDashboardPageId(-1));
    // The count of distinct ids is the first number past the last one: with ids 0 to 6 it is 7.
    // This holds only while the values run from 0 without a gap.
    QVERIFY(!isDashboardPageId(int(values.size())));
}

void TestDashboardPages::anIdWithoutARowBuildsAnEmptyPage()
{
    // The lookup returns a reference, so an unknown id cannot be reported as null; it yields a row
    // with empty texts instead.
    const DashboardPage &none = dashboardPage(DashboardPageId(42));
    QVERIFY(none.title.isEmpty());
    QVERIFY(none.shortcut.isEmpty());
    QWidget parent;
    // Even the blank row can be built, and from a default context, so callers need no check before
    // calling build.
    QWidget *built = none.build(DashboardPageContext{}, &parent);
    QVERIFY(built);
    // A bare widget without children, and below it an empty list of export tables: an unknown page
    // shows nothing and exports nothing.
    QVERIFY(built->children().isEmpty());
    QVERIFY(dashboardPageExportTables(DashboardPageId(42), DashboardPageContext{}).isEmpty());
}

QTEST_MAIN(TestDashboardPages)
#include "tst_dashboard_pages.moc"
