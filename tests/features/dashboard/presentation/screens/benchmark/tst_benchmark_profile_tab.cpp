/*
 * Drives the benchmark profile tab with key presses and mouse clicks, then checks what its fields
 * show, what edit() returns and how the two number fields are laid out. Every test builds its own
 * tab, mostly from the shared constant lists of stores, profiles and thresholds, so no test
 * depends on what another typed. Fields and buttons are found by object name, which makes those
 * names part of what the tab must keep. A tab is shown before it receives any input.
 */
#include "core/theme/app_theme.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_profile_tab.h"
#include "support/key_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

// addColumn and QFETCH carry the expected result as a Qt metatype, so the type is declared here,
// at global scope and ahead of the slots that use it.
Q_DECLARE_METATYPE(std::optional<OperationalBenchmarkStoreProfile>)

namespace {

// The trade name is built from the id, so the label expected for id 1 and code 01 is "01 - Loja
// 1".
DashboardStore store(const QString &id, const QString &code, const QString &document)
{
    DashboardStore s;
    s.id = id;
    s.code = code;
    s.document = document;
    s.tradeName = u"Loja "_s + id;
    return s;
}

// Sets just the state and segment, which are what the tab's choices are built from; the threshold
// numbers keep their defaults.
OperationalBenchmarkItem thresholds(const QString &uf, const QString &segmento)
{
    OperationalBenchmarkItem item;
    item.uf = uf;
    item.segmento = segmento;
    return item;
}

// The last member is false here but true in the profiles editIsWhatASaveSends expects, so
// returning a stored profile unchanged would fail that test.
OperationalBenchmarkStoreProfile
profile(const QString &storeId, const QString &uf, const QString &segmento, double area, int staff)
{
    return {storeId, uf, segmento, area, staff, false};
}

// Three stores; profiles for the first by its id and for the second by its
// CNPJ written with punctuation; the third has none.
const QList<DashboardStore> kStores{store(u"1"_s, u"01"_s, u"11111111000111"_s),
                                    store(u"2"_s, u"02"_s, u"22345678000195"_s),
                                    store(u"3"_s, u"03"_s, u"33333333000133"_s)};
const QList<OperationalBenchmarkStoreProfile> kProfiles{
    profile(u"1"_s, u"PR"_s, u"Atacarejo"_s, 2400.5, 95),
    profile(u"22.345.678/0001-95"_s, u"SP"_s, u"Supermercado"_s, 1500, 70)};
// The order matters to the expectations. SP lists Supermercado before Geral, yet a store without a
// profile must start on Geral, so the segments have to be sorted. PR has no Supermercado, which
// forces a replacement when the state changes.
const QList<OperationalBenchmarkItem> kThresholds{thresholds(u"SP"_s, u"Supermercado"_s),
                                                  thresholds(u"SP"_s, u"Geral"_s),
                                                  thresholds(u"PR"_s, u"Atacarejo"_s),
                                                  thresholds(u"PR"_s, u"Geral"_s)};

// Goes through the ChoiceField to its inner combo box, since the object name sits on the field.
// Gives null when the tab has no such field.
QComboBox *choice(QWidget *tab, const QString &name)
{
    auto *found = tab->findChild<detail::ChoiceField *>(name);
    return found ? found->comboBox() : nullptr;
}

// The counterpart of choice() for number fields. It returns the inner line edit and is unrelated
// to the tab's own edit().
QLineEdit *edit(QWidget *tab, const QString &name)
{
    auto *found = tab->findChild<detail::NumberField *>(name);
    return found ? found->lineEdit() : nullptr;
}

// What the tab shows: store, state, segment, area and staff.
QStringList shown(QWidget *tab)
{
    // The order must match the lists in showsTheChosenStoresProfile_data. The tab needs at least
    // one store, because without stores it has none of these fields.
    return {choice(tab, u"benchmarkStoreChoice"_s)->currentText(),
            choice(tab, u"benchmarkProfileUf"_s)->currentText(),
            choice(tab, u"benchmarkProfileSegment"_s)->currentText(),
            edit(tab, u"benchmarkAreaField"_s)->text(),
            edit(tab, u"benchmarkEmployeesField"_s)->text()};
}

} // namespace

// Qt Test runs initTestCase first and feeds each slot the rows of the slot with the same name plus
// _data, so such a pair must be renamed together.
class TestBenchmarkProfileTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheChosenStoresProfile_data();
    void showsTheChosenStoresProfile();
    void stateChoiceKeepsOrReplacesTheSegment_data();
    void stateChoiceKeepsOrReplacesTheSegment();
    void editIsWhatASaveSends_data();
    void editIsWhatASaveSends();
    void enterAsksForASave();
    void withoutStoresOnlyABanner();
    void numbersSideBySideFrom720_data();
    void numbersSideBySideFrom720();
};

void TestBenchmarkProfileTab::initTestCase()
{
    // Runs once, before any tab exists, so every tab is built under the same fonts and light
    // theme.
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestBenchmarkProfileTab::showsTheChosenStoresProfile_data()
{
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<QStringList>("shown");
    // An empty store id means that no choice is made, so the row checks the initial selection. The
    // area 2400.5 must appear with a decimal comma and no thousands dot.
    QTest::newRow("the first store at the start, its profile by id")
        << QString()
        << QStringList{u"01 - Loja 1"_s, u"PR"_s, u"Atacarejo"_s, u"2400,5"_s, u"95"_s};
    // The profile is filed under 22.345.678/0001-95, whose digits 22345678000195 are the document
    // of store 2.
    QTest::newRow("a profile under the CNPJ with punctuation")
        << u"2"_s << QStringList{u"02 - Loja 2"_s, u"SP"_s, u"Supermercado"_s, u"1500"_s, u"70"_s};
    QTest::newRow("no profile: SP, its first segment, zeros")
        << u"3"_s << QStringList{u"03 - Loja 3"_s, u"SP"_s, u"Geral"_s, u"0"_s, u"0"_s};
}

void TestBenchmarkProfileTab::showsTheChosenStoresProfile()
{
    QFETCH(QString, storeId);
    QFETCH(QStringList, shown);
    detail::BenchmarkProfileTab tab(kStores, kProfiles, kThresholds);
    tab.show();
    if (!storeId.isEmpty())
        QVERIFY(test::chooseWithKeys(choice(&tab, u"benchmarkStoreChoice"_s), storeId));
    // The leading :: is needed because the fetched column named shown hides the function of that
    // name.
    QCOMPARE(::shown(&tab), shown);
}

void TestBenchmarkProfileTab::stateChoiceKeepsOrReplacesTheSegment_data()
{
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("segmentShown");
    // Store 3 has no profile and so starts on SP with Geral, a segment that PR also offers.
    QTest::newRow("Geral is in PR too: kept") << u"3"_s << u"PR"_s << u"Geral"_s;
    // Store 2 starts on Supermercado. PR offers Atacarejo and Geral in sorted order, so Atacarejo
    // takes its place.
    QTest::newRow("Supermercado is not in PR: its first segment")
        << u"2"_s << u"PR"_s << u"Atacarejo"_s;
}

void TestBenchmarkProfileTab::stateChoiceKeepsOrReplacesTheSegment()
{
    QFETCH(QString, storeId);
    QFETCH(QString, uf);
    QFETCH(QString, segmentShown);
    detail::BenchmarkProfileTab tab(kStores, kProfiles, kThresholds);
    tab.show();
    // The store comes first, since choosing one loads its own state and would overwrite a state
    // picked earlier.
    QVERIFY(test::chooseWithKeys(choice(&tab, u"benchmarkStoreChoice"_s), storeId));
    QVERIFY(test::chooseWithKeys(choice(&tab, u"benchmarkProfileUf"_s), uf));
    QCOMPARE(choice(&tab, u"benchmarkProfileSegment"_s)->currentText(), segmentShown);
    // Checked as well as the combo box, so that the segment on screen and the one to be saved
    // cannot drift apart.
    QCOMPARE(tab.edit()->segmento, segmentShown);
}

void TestBenchmarkProfileTab::editIsWhatASaveSends_data()
{
    // An empty area or staff text leaves that field untouched, so the number loaded from the
    // profile is what counts.
    QTest::addColumn<QList<OperationalBenchmarkStoreProfile>>("profiles");
    QTest::addColumn<QList<OperationalBenchmarkItem>>("benchmarks");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("staff");
    QTest::addColumn<std::optional<OperationalBenchmarkStoreProfile>>("sent");
    // In "1.250" the dot groups thousands, giving 1250, while "12,6" is 12.6 and rounds to 13
    // people.
    QTest::newRow("typed numbers, staff rounded")
        << kProfiles << kThresholds << u"1.250"_s << u"12,6"_s
        << std::optional(
               OperationalBenchmarkStoreProfile{u"1"_s, u"PR"_s, u"Atacarejo"_s, 1250, 13, true});
    QTest::newRow("a state and segment no threshold set has: kept and sent")
        << QList{profile(u"1"_s, u"BA"_s, u"Mercearia"_s, 300, 4)} << kThresholds << QString()
        << QString()
        << std::optional(
               OperationalBenchmarkStoreProfile{u"1"_s, u"BA"_s, u"Mercearia"_s, 300, 4, true});
    // Without a profile the state falls back to SP, but the only threshold set is for PR. No
    // segment can be chosen, and edit() must come back empty.
    QTest::newRow("no profile and no SP thresholds: no segment, nothing sent")
        << QList<OperationalBenchmarkStoreProfile>{} << QList{thresholds(u"PR"_s, u"Geral"_s)}
        << QString() << QString() << std::optional<OperationalBenchmarkStoreProfile>();
    QTest::newRow("staff that is no number: nothing sent")
        << kProfiles << kThresholds << QString() << u"muitos"_s
        << std::optional<OperationalBenchmarkStoreProfile>();
    QTest::newRow("a negative area: nothing sent")
        << kProfiles << kThresholds << u"-10"_s << QString()
        << std::optional<OperationalBenchmarkStoreProfile>();
}

void TestBenchmarkProfileTab::editIsWhatASaveSends()
{
    QFETCH(QList<OperationalBenchmarkStoreProfile>, profiles);
    QFETCH(QList<OperationalBenchmarkItem>, benchmarks);
    QFETCH(QString, area);
    QFETCH(QString, staff);
    QFETCH(std::optional<OperationalBenchmarkStoreProfile>, sent);
    detail::BenchmarkProfileTab tab(kStores, profiles, benchmarks);
    tab.show();
    if (!area.isEmpty())
        test::typeWithKeys(edit(&tab, u"benchmarkAreaField"_s), area);
    if (!staff.isEmpty())
        test::typeWithKeys(edit(&tab, u"benchmarkEmployeesField"_s), staff);
    // Compares whole optionals, so a missing profile, an unexpected one and a single differing
    // member all fail.
    QCOMPARE(tab.edit(), sent);
}

void TestBenchmarkProfileTab::enterAsksForASave()
{
    detail::BenchmarkProfileTab tab(kStores, kProfiles, kThresholds);
    tab.show();
    // The spy must exist before the first key press, and its count is cumulative: 1 after Return,
    // 2 after the click, still 2 after the click during a save.
    QSignalSpy asked(&tab, &detail::BenchmarkProfileTab::saveRequested);
    QTest::keyClick(edit(&tab, u"benchmarkEmployeesField"_s), Qt::Key_Return);
    QCOMPARE(asked.size(), 1);
    QTest::mouseClick(tab.findChild<QAbstractButton *>(u"benchmarkSaveProfile"_s), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);

    // While a save is on its way the button cannot be pressed.
    tab.setSaving(true);
    QTest::mouseClick(tab.findChild<QAbstractButton *>(u"benchmarkSaveProfile"_s), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
}

void TestBenchmarkProfileTab::withoutStoresOnlyABanner()
{
    // Profiles and thresholds are still passed in, which leaves the missing stores as the sole
    // cause of the banner.
    detail::BenchmarkProfileTab tab({}, kProfiles, kThresholds);
    tab.show();
    auto *banner = tab.findChild<StatusBanner *>(u"benchmarkNoStores"_s);
    QVERIFY(banner);
    QCOMPARE(banner->message(), u"Nenhuma loja disponivel para configurar."_s);
    // Searching by type without a name proves that no field of either kind exists, whatever it is
    // called.
    QVERIFY(!tab.findChild<detail::ChoiceField *>());
    QVERIFY(!tab.findChild<detail::NumberField *>());
    QVERIFY(!tab.edit());
}

void TestBenchmarkProfileTab::numbersSideBySideFrom720_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("720: side by side") << 720 << true;
    QTest::newRow("719: one below the other") << 719 << false;
}

void TestBenchmarkProfileTab::numbersSideBySideFrom720()
{
    QFETCH(int, width);
    QFETCH(bool, sideBySide);
    detail::BenchmarkProfileTab tab(kStores, kProfiles, kThresholds);
    // The widget is 760 wide in both rows, so the change in layout can come only from the width
    // given to setLayoutWidth.
    tab.resize(760, 600);
    tab.show();
    tab.setLayoutWidth(width);
    QWidget *area = tab.findChild<detail::NumberField *>(u"benchmarkAreaField"_s);
    QWidget *staff = tab.findChild<detail::NumberField *>(u"benchmarkEmployeesField"_s);
    // The new positions may arrive only once the event loop has run, so this check retries; after
    // it passes, the x positions can be compared at once.
    QTRY_COMPARE(staff->y() == area->y(), sideBySide);
    QCOMPARE(staff->x() > area->x(), sideBySide);
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestBenchmarkProfileTab)
#include "tst_benchmark_profile_tab.moc"
