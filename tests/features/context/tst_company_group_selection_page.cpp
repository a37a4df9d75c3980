/*
 * Tests the company group picker at several levels: the static filter function on plain data, the
 * grid and card classes alone, and the whole page driven by synthetic keys and clicks. The fixture
 * session supplies the groups, and the page reports selection and logout through callbacks that
 * the tests capture by reference. Qt Test runs initTestCase before the other slots, so fonts and
 * theme are set when the first widget is built. Pages and grids are local to each test, so no
 * search text or busy state carries over.
 */
#include "core/theme/app_theme.h"
#include "core/ui/gradient_scaffold.h"
#include "core/ui/status_banner.h"
#include "features/context/presentation/company_group_card.h"
#include "features/context/presentation/company_group_selection_page.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

using namespace orvex;
using namespace orvex::test;

namespace {

// The ids 10, 20 and G-30 and the total of three groups are repeated in expectations below, so a
// group added here changes the filter rows and the card count after clearing.
UserSession sessionWithGroups()
{
    UserSession s;
    s.accessToken = QStringLiteral("tok");
    // Documents come in three forms: punctuated in group 10, bare digits for Filial Praia and none
    // for Filial Serra. G-30 has neither name nor stores, so it can be found by its id alone.
    s.companyGroups = {
        {QStringLiteral("10"),
         QStringLiteral("Rede Sol Supermercados"),
         {},
         {{QStringLiteral("1"),
           QStringLiteral("Loja Centro"),
           QStringLiteral("01"),
           QStringLiteral("12.345.678/0001-90")}}},
        {QStringLiteral("20"),
         QStringLiteral("Mercados Aurora"),
         {},
         {{QStringLiteral("2"),
           QStringLiteral("Filial Praia"),
           {},
           QStringLiteral("98765432000110")},
          {QStringLiteral("3"), QStringLiteral("Filial Serra"), {}, {}}}},
        {QStringLiteral("G-30"), {}, {}, {}},
    };
    return s;
}

// Keeps the order of the groups, so comparing the result checks order as well as content, and a
// failure prints plain ids.
QStringList ids(const QList<CompanyGroupAccess> &groups)
{
    QStringList out;
    for (const CompanyGroupAccess &g : groups)
        out << g.id;
    return out;
}

} // namespace

class TestCompanyGroupSelectionPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filter_data();
    void filter();
    void typingFiltersTheCards();
    void gridColumns_data();
    void gridColumns();
    void cardTexts();
    void busyDisablesCardsAndSearchButNotLogout();
    void errorBannerKeepsTheSearch();
    void screenshots_data();
    void screenshots();
};

void TestCompanyGroupSelectionPage::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestCompanyGroupSelectionPage::filter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    // Two blanks count as an empty search, so the text has to be trimmed before it is matched.
    QTest::newRow("empty shows all") << "  " << QStringList{"10", "20", "G-30"};
    QTest::newRow("name, any case") << " AURORA " << QStringList{"20"};
    QTest::newRow("id") << "g-" << QStringList{"G-30"};
    // The digits of "g-3" are "3", which occurs in both 12345678000190 and 98765432000110, while
    // G-30 matches by id. The row above, "g-", has no digits and finds G-30 only.
    QTest::newRow("digits of a mixed query also search documents")
        << "g-3" << QStringList{"10", "20", "G-30"};
    QTest::newRow("store name only") << "praia" << QStringList{"20"};
    // Both sides are reduced to digits: this search becomes 98765432000110, the stored form in
    // group 20. The next row goes the other way, finding 12345678 in a document stored with dots.
    QTest::newRow("CNPJ with punctuation") << "98.765.432/0001-10" << QStringList{"20"};
    QTest::newRow("digits against a punctuated document") << "12345678" << QStringList{"10"};
    // "abc" leaves no digits, and an empty digit string is contained in every document, so the
    // document match has to be skipped in that case.
    QTest::newRow("letters never match documents") << "abc" << QStringList{};
    QTest::newRow("no match") << "inexistente" << QStringList{};
}

void TestCompanyGroupSelectionPage::filter()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    QCOMPARE(
        ids(CompanyGroupSelectionPage::_filteredGroups(sessionWithGroups().companyGroups, search)),
        expected);
}

void TestCompanyGroupSelectionPage::typingFiltersTheCards()
{
    QList<CompanyGroupAccess> selected;
    CompanyGroupSelectionPage page(
        sessionWithGroups(), [&](const CompanyGroupAccess &g) { selected << g; }, [] {});
    page.resize(1280, 720);
    page.show();
    // The light theme's page frame carries the dashboard's backdrop drawing.
    auto *frame = page.findChild<GradientScaffold *>();
    QVERIFY(frame && frame->backdrop() && frame->backdrop()->isVisible());
    auto *search = page.findChild<QLineEdit *>(QStringLiteral("groupSearchField"));
    auto *clear = page.findChild<QAction *>(QStringLiteral("clearSearch"));
    QVERIFY(!clear->isVisible());
    QTest::keyClicks(search, QStringLiteral("praia"));
    QVERIFY(clear->isVisible());
    QCOMPARE(clear->toolTip(), QStringLiteral("Limpar busca"));
    // findChildren also returns hidden widgets, so a count of 1 means that the filtered-out cards
    // have left the page's object tree.
    auto cards = page.findChildren<CompanyGroupCard *>();
    QCOMPARE(cards.size(), 1);
    QTest::mouseClick(cards.first(), Qt::LeftButton);
    QCOMPARE(ids(selected), QStringList{"20"});

    // These keys are added to the earlier ones, making the search "praiaxyz", which matches no
    // group.
    QTest::keyClicks(search, QStringLiteral("xyz"));
    QVERIFY(page.findChild<QWidget *>(QStringLiteral("noGroupsCard"))->isVisible());
    saveScreenshot(&page, QStringLiteral("company-group-empty-1280"));
    clear->trigger();
    QCOMPARE(search->text(), QString());
    QCOMPARE(page.findChildren<CompanyGroupCard *>().size(), 3);
}

void TestCompanyGroupSelectionPage::gridColumns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cellHeight");
    // The column count changes at 640. One column gives 639 / 3.4 = 187.9, rounded to 188; two
    // columns share 640 - 12 = 628, so each cell is 314 wide and 314 / 2.8 = 112.1 gives 112.
    QTest::newRow("639") << 639 << 1 << qRound(639 / 3.4);
    QTest::newRow("640") << 640 << 2 << qRound((640 - 12) / 2.0 / 2.8);
}

void TestCompanyGroupSelectionPage::gridColumns()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(int, cellHeight);
    CompanyGroupGrid grid;
    grid.setGroups(sessionWithGroups().companyGroups, [](const CompanyGroupAccess &) {});
    grid.resize(width, grid.heightForWidth(width));
    grid.show();
    QCOMPARE(grid.columns(), columns);
    QCOMPARE(CompanyGroupGrid::cellHeightFor(width), cellHeight);
    const auto cards = grid.cards();
    QCOMPARE(cards.at(1)->y() > cards.at(0)->y(), columns == 1);
    // With one column the second card starts a cell height plus the 12 pixel gap lower, 188 + 12 =
    // 200. With two columns both cards share a row and the difference is 0.
    QCOMPARE(cards.at(1)->y() - cards.at(0)->y(), columns == 1 ? cellHeight + 12 : 0);
}

void TestCompanyGroupSelectionPage::cardTexts()
{
    QCOMPARE(CompanyGroupCard::storeCountText(1), QStringLiteral("1 loja habilitada"));
    QCOMPARE(CompanyGroupCard::storeCountText(0), QStringLiteral("0 lojas habilitadas"));
    QCOMPARE(CompanyGroupCard::storeCountText(2), QStringLiteral("2 lojas habilitadas"));
    // A name made only of blanks counts as missing, so the card shows the id instead.
    CompanyGroupCard unnamed(
        CompanyGroupAccess{QStringLiteral("G-30"), QStringLiteral("  "), {}, {}});
    QCOMPARE(unnamed.displayName(), QStringLiteral("G-30"));
}

void TestCompanyGroupSelectionPage::busyDisablesCardsAndSearchButNotLogout()
{
    int selections = 0;
    int logouts = 0;
    CompanyGroupSelectionPage page(
        sessionWithGroups(), [&](const CompanyGroupAccess &) { ++selections; }, [&] { ++logouts; });
    page.resize(1280, 720);
    page.show();
    page.setBusy(true);
    QVERIFY(page.findChild<QProgressBar *>(QStringLiteral("groupProgress"))->isVisible());
    QVERIFY(!page.findChild<QLineEdit *>(QStringLiteral("groupSearchField"))->isEnabled());
    auto *card = page.findChildren<CompanyGroupCard *>().first();
    QVERIFY(!card->isEnabled());
    QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(selections, 0);
    auto *logout = page.findChild<QToolButton *>(QStringLiteral("logoutButton"));
    QCOMPARE(logout->toolTip(), QStringLiteral("Sair"));
    QTest::mouseClick(logout, Qt::LeftButton);
    QCOMPARE(logouts, 1);
    page.setBusy(false);
    // The card is looked up again, so the test does not depend on the earlier pointer outliving
    // the change of busy state.
    QTest::mouseClick(page.findChildren<CompanyGroupCard *>().first(), Qt::LeftButton);
    QCOMPARE(selections, 1);
}

void TestCompanyGroupSelectionPage::errorBannerKeepsTheSearch()
{
    CompanyGroupSelectionPage page(
        sessionWithGroups(), [](const CompanyGroupAccess &) {}, [] {});
    page.resize(1280, 720);
    page.show();
    auto *search = page.findChild<QLineEdit *>(QStringLiteral("groupSearchField"));
    QTest::keyClicks(search, QStringLiteral("sol"));
    page.setErrorText(QStringLiteral("O grupo selecionado nao possui lojas habilitadas no Quova."));
    auto *banner = page.findChild<StatusBanner *>(QStringLiteral("groupErrorBanner"));
    QVERIFY(banner);
    QCOMPARE(banner->tone(), StatusTone::error);
    QCOMPARE(search->text(), QStringLiteral("sol"));
    page.setErrorText(std::nullopt);
    // The lookup must return null, so clearing the error has to remove the banner from the object
    // tree; hiding it would not be enough.
    QVERIFY(!page.findChild<StatusBanner *>(QStringLiteral("groupErrorBanner")));
}

void TestCompanyGroupSelectionPage::screenshots_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1280;
    QTest::newRow("narrow") << 480;
}

void TestCompanyGroupSelectionPage::screenshots()
{
    QFETCH(int, width);
    CompanyGroupSelectionPage page(
        sessionWithGroups(), [](const CompanyGroupAccess &) {}, [] {});
    page.resize(width, 720);
    page.show();
    saveScreenshot(&page, QStringLiteral("company-group-%1").arg(width));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCompanyGroupSelectionPage)
#include "tst_company_group_selection_page.moc"
