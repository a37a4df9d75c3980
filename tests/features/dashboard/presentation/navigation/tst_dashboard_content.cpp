/*
 * Builds DashboardContent widgets from a page context and a page id, then inspects the live widget
 * tree: which screen sits in the content column, whether the no-data banner stands above it, how
 * the column is padded and centred, and where the scroll bar rests. Most tests are pairs, with a
 * _data slot filling a table and the slot of the same name running once per row. The scroll tests
 * go together: the first fixes the key's text, the last shows that an offset stored by one
 * DashboardContent is picked up by the next one with an equal key.
 */
#include "core/theme/app_theme.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/navigation/under_construction_card.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"
#include "support/page_context.h"

#include <boost/json/parse.hpp>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace orvex;

namespace {

// The first scrollKey row spells these two dates out inside its expected key, so changing them
// here means changing that text too.
const QDate kStart(2025, 3, 1);
const QDate kEnd(2025, 3, 31);

// A single non-zero sales figure is enough for the overview to count as having data and leave the
// banner out.
DashboardData withData()
{
    return DashboardData::fromJson(
        boost::json::parse(R"({"metrics": {"sales": 1500}})").as_object());
}

// The column is found by its object name, so the lookup gives null as soon as that name changes in
// DashboardContent.
QWidget *contentColumn(const DashboardContent &content)
{
    return content.findChild<QWidget *>(QStringLiteral("dashboardContentColumn"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared here and pairs a _data slot with
// its test by name alone, so both must be renamed together.
class TestDashboardContent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scrollKey_data();
    void scrollKey();
    void noDataBannerOnTheOverviewOnly_data();
    void noDataBannerOnTheOverviewOnly();
    void summaryPageShowsTheResumoScreen();
    void pricesPageIsBuilt();
    void builtPagesShowTheirScreen_data();
    void builtPagesShowTheirScreen();
    void contentIsPaddedCentredAndBounded_data();
    void contentIsPaddedCentredAndBounded();
    void scrollPositionFollowsTheKey_data();
    void scrollPositionFollowsTheKey();
};

// Runs once before the first test, so the sizes measured below come from the app's own fonts and
// the light theme.
void TestDashboardContent::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// The key is a fixed prefix, the page's integer value and the two dates in ISO form. The page
// counts by number, 0 for overview and 6 for benchmark, and a period of one day repeats its date
// rather than shortening the key.
void TestDashboardContent::scrollKey_data()
{
    QTest::addColumn<DashboardPageId>("page");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("key");
    QTest::newRow("overview, one month")
        << DashboardPageId::overview << kStart << kEnd
        << QStringLiteral("dashboard-scroll-0-2025-03-01-2025-03-31");
    QTest::newRow("benchmark, one day")
        << DashboardPageId::benchmark << QDate(2024, 12, 9) << QDate(2024, 12, 9)
        << QStringLiteral("dashboard-scroll-6-2024-12-09-2024-12-09");
}

void TestDashboardContent::scrollKey()
{
    QFETCH(DashboardPageId, page);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, key);
    QCOMPARE(DashboardContent::scrollKey(page, start, end), key);
    // The member overload takes its dates from the context and its page from the constructor, and
    // has to give the same text as the static function.
    QCOMPARE(
        DashboardContent(test::pageContext(DashboardData::empty(), start, end), page).scrollKey(),
        key);
}

void TestDashboardContent::noDataBannerOnTheOverviewOnly_data()
{
    QTest::addColumn<DashboardPageId>("page");
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<bool>("banner");
    // The banner needs both conditions at once: the overview page and no data. The last two rows
    // show that missing data alone does not bring it up on other pages.
    QTest::newRow("overview without data") << DashboardPageId::overview << false << true;
    QTest::newRow("overview with data") << DashboardPageId::overview << true << false;
    QTest::newRow("another page without data") << DashboardPageId::resumo << false << false;
    QTest::newRow("benchmark without data") << DashboardPageId::benchmark << false << false;
}

void TestDashboardContent::noDataBannerOnTheOverviewOnly()
{
    QFETCH(DashboardPageId, page);
    QFETCH(bool, hasData);
    QFETCH(bool, banner);
    DashboardContent content(
        test::pageContext(hasData ? withData() : DashboardData::empty(), kStart, kEnd), page);
    content.resize(800, 600);
    content.show();
    QVERIFY(QTest::qWaitForWindowExposed(&content));

    // The accessor and the widget tree are checked separately: without a banner the accessor is
    // null and no child of that name exists, not even a hidden one.
    QCOMPARE(content.noDataBanner() != nullptr, banner);
    QCOMPARE(content.findChildren<StatusBanner *>(QStringLiteral("noDataBanner")).size(),
             banner ? 1 : 0);
    // Without a banner the accessor returns null, so its message, tone and position can only be
    // read inside this branch.
    if (banner) {
        QCOMPARE(content.noDataBanner()->message(),
                 QStringLiteral("Sem dados no periodo selecionado."));
        QCOMPARE(content.noDataBanner()->tone(), StatusTone::info);
        // Above the page, 16 px apart.
        QCOMPARE(content.page()->geometry().top() - content.noDataBanner()->geometry().bottom() - 1,
                 16);
    }
}

void TestDashboardContent::summaryPageShowsTheResumoScreen()
{
    DashboardContent content(test::pageContext(withData(), kStart, kEnd), DashboardPageId::resumo);
    // qobject_cast gives null for any other class, so this proves the type of the screen and not
    // only that some page was built.
    auto *page = qobject_cast<ResumoScreen *>(content.page());
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("resumoScreen"));
    QVERIFY(!content.findChild<UnderConstructionCard *>());
    QVERIFY(!content.findChild<OverviewPage *>());

    // The counterpart: the same data with another page id gives an OverviewPage, so the choice
    // depends on the id and not on the payload.
    DashboardContent overview(test::pageContext(withData(), kStart, kEnd),
                              DashboardPageId::overview);
    QVERIFY(qobject_cast<OverviewPage *>(overview.page()));
}

void TestDashboardContent::pricesPageIsBuilt()
{
    DashboardContent content(test::pageContext(withData(), kStart, kEnd),
                             DashboardPageId::operacional);
    auto *page = qobject_cast<DashboardOperacionalScreen *>(content.page());
    QVERIFY(page);
    // The class alone is not enough here: the prices part inside the screen must exist as well.
    QVERIFY(page->precos());
    QVERIFY(!content.findChild<UnderConstructionCard *>());
}

// These screens are recognised by object name instead of by class, which keeps their headers out
// of this test.
void TestDashboardContent::builtPagesShowTheirScreen_data()
{
    QTest::addColumn<DashboardPageId>("page");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("Indicadores") << DashboardPageId::indicadores
                                 << QStringLiteral("indicadoresScreen");
    QTest::newRow("Financeiro") << DashboardPageId::financeiro
                                << QStringLiteral("financeiroScreen");
}

void TestDashboardContent::builtPagesShowTheirScreen()
{
    QFETCH(DashboardPageId, page);
    QFETCH(QString, objectName);
    DashboardContent content(test::pageContext(withData(), kStart, kEnd), page);
    QVERIFY(content.page());
    QCOMPARE(content.page()->objectName(), objectName);
    QVERIFY(!content.findChild<UnderConstructionCard *>());
}

// Each side has 20 px of padding and the column stops growing at 1280 px. So 480 leaves 440, 1320
// leaves exactly 1280, and 1700 would leave 1660 but is held at 1280.
void TestDashboardContent::contentIsPaddedCentredAndBounded_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columnWidth");
    QTest::newRow("narrow") << 480 << 440;
    QTest::newRow("exactly the maximum and its padding") << 1320 << 1280;
    QTest::newRow("wider than the maximum") << 1700 << 1280;
}

void TestDashboardContent::contentIsPaddedCentredAndBounded()
{
    QFETCH(int, width);
    QFETCH(int, columnWidth);
    DashboardContent content(test::pageContext(DashboardData::empty(), kStart, kEnd),
                             DashboardPageId::overview);
    content.resize(width, 700);
    content.show();
    QVERIFY(QTest::qWaitForWindowExposed(&content));
    QWidget *column = contentColumn(content);
    // A vertical scroll bar can take part of the window's width, so the expected width is bounded
    // by the viewport. With a viewport of 470 px in the narrow row, the column would be 430 px
    // instead of 440.
    const int viewportWidth = content.viewport()->width();
    QCOMPARE(column->width(), std::min(columnWidth, viewportWidth - 40));
    // One pixel of slack covers integer halving: a 440 px column starting at x = 20 has its centre
    // at 239, while half of a 480 px viewport is 240.
    QVERIFY(std::abs(column->geometry().center().x() - viewportWidth / 2) <= 1);
    QCOMPARE(column->geometry().top(), 8);
    QVERIFY(column->geometry().left() >= 20);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A column from 8
    // with a height of 668 has its bottom at 675, and in a content widget 700 px high that leaves
    // 700 - 675 - 1 = 24 px below it.
    QCOMPARE(content.widget()->height() - column->geometry().bottom() - 1, 24);
}

// The first content is the overview from kStart in every row; a row gives the page and start date
// of the second one. Changing either changes the key, and the stored offset no longer applies.
void TestDashboardContent::scrollPositionFollowsTheKey_data()
{
    QTest::addColumn<DashboardPageId>("page");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("kept");
    QTest::newRow("same page and period (new stores)")
        << DashboardPageId::overview << kStart << true;
    QTest::newRow("another period") << DashboardPageId::overview << kStart.addDays(1) << false;
    QTest::newRow("another page") << DashboardPageId::resumo << kStart << false;
}

void TestDashboardContent::scrollPositionFollowsTheKey()
{
    QFETCH(DashboardPageId, page);
    QFETCH(QDate, start);
    QFETCH(bool, kept);
    // The offsets live outside both contents, so they outlast the first one, which is destroyed at
    // the end of the inner block.
    auto offsets = std::make_shared<DashboardScrollOffsets>();
    int scrolled = 0;
    {
        DashboardContent first(
            test::pageContext(withData(), kStart, kEnd), DashboardPageId::overview, offsets);
        first.resize(480, 400);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // The scroll range is only known once the layout has settled, so this waits for it. The
        // range must be long enough for one page step to move the bar clearly away from 0.
        QTRY_VERIFY(first.verticalScrollBar()->maximum() > 300);
        // Pages down as a user would: triggerAction emits actionTriggered, which a plain setValue
        // does not.
        first.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        scrolled = first.verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
    }
    // By now the first content is gone, so a position other than 0 can only come from the shared
    // offsets.
    DashboardContent rebuilt(test::pageContext(withData(), start, kEnd), page, offsets);
    rebuilt.resize(480, 400);
    rebuilt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rebuilt));
    // A scroll bar clamps its value to its range, so an offset can take hold only after the layout
    // has made the content tall enough. The kept case therefore retries until the value matches.
    if (kept)
        QTRY_COMPARE(rebuilt.verticalScrollBar()->value(), scrolled);
    else
        QCOMPARE(rebuilt.verticalScrollBar()->value(), 0);
}

// The class carries Q_OBJECT inside a .cpp file, so the generated .moc has to be included after
// its definition.
QTEST_MAIN(TestDashboardContent)
#include "tst_dashboard_content.moc"
