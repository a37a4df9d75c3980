/*
 * Checks the dashboard header from outside: each widget test gives a DashboardHeader a state,
 * mostly through setState, then clicks children found by object name and reads the signals, texts
 * and visibility that result. The header only asks for changes: a click ends in a signal, and the
 * new period or store selection is for its owner to hand back through setState. Time comes from a
 * ManualClock, so the quick ranges and the wave depend on clock.advance and not on the day or
 * speed of the run. Two table tests call the text functions directly, and the last test saves
 * pictures at a wide and a compact width.
 */
#include "core/theme/app_theme.h"
#include "core/ui/date_range_picker.h"
#include "core/ui/plain_text.h"
#include "features/dashboard/presentation/header/company_group_badge.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/header/header_texts.h"
#include "features/dashboard/presentation/header/header_wave_clock.h"
#include "features/dashboard/presentation/header/month_picker_sheet.h"
#include "features/dashboard/presentation/header/store_selector.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <numbers>

using namespace orvex;

namespace {

// The document number is made from the id padded to two digits, so id "1" gives
// "12.345.678/0001-01". A longer id would be kept whole, as rightJustified does not truncate by
// default.
DashboardStore store(const QString &id, const QString &name, const QString &code)
{
    DashboardStore s;
    s.id = id;
    s.code = code;
    s.tradeName = name;
    s.document = QStringLiteral("12.345.678/0001-%1").arg(id.rightJustified(2, QLatin1Char('0')));
    return s;
}

// Order matters here: tests take the first n stores with mid(0, n), and read kStores[1] as the
// store with id "2".
const QList<DashboardStore> kStores{
    store(QStringLiteral("1"), QStringLiteral("Centro"), QStringLiteral("001")),
    store(QStringLiteral("2"), QStringLiteral("Bairro Alto"), QStringLiteral("002")),
    store(QStringLiteral("3"), QStringLiteral("Rodoviaria"), QStringLiteral("003"))};

} // namespace

// Qt Test runs each private slot as a test, in the order declared. A slot ending in _data is not a
// test itself: it fills the rows for the slot of the same name, which then runs once per row.
class TestDashboardHeader : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other tests. The fonts have to be there first because the elision and
    // size hint checks depend on text widths.
    void initTestCase() { AppTheme::installFonts(); }
    void periodText_data();
    void periodText();
    void storeSummary_data();
    void storeSummary();
    void compactBelow600_data();
    void compactBelow600();
    void quickRangesReportAndLightUp();
    void chipsToggleStores();
    void monthPickerGoesBackYears();
    void dateRangePickerReportsRange();
    void menuEntries();
    void companyGroupBesideTheBrand_data();
    void companyGroupBesideTheBrand();
    void badgeAtItsHintShowsTheWholeName();
    void switchGroupAboveSair_data();
    void switchGroupAboveSair();
    void waveRunsOnlyWhileOnScreen();
    void wavePausesAfterAMinuteInAnotherApplication();
    void screenshots();

private:
    // Shared by the tests that need a fixed day but never move time. A test that calls advance
    // makes its own clock, since moving this one would change the date for every test after it.
    ManualClock m_clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
};

// Inside one month the start shrinks to its bare day without a leading zero, so 1 to 31 March 2025
// reads "1 a 31/03/2025". When the month or the year differs, both dates are written in full, and
// a single day is written once.
void TestDashboardHeader::periodText_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("text");
    QTest::newRow("one day") << QDate(2025, 3, 5) << QDate(2025, 3, 5) << "05/03/2025";
    QTest::newRow("same month") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << "1 a 31/03/2025";
    QTest::newRow("across months")
        << QDate(2025, 2, 25) << QDate(2025, 3, 3) << "25/02/2025 a 03/03/2025";
    QTest::newRow("across years") << QDate(2024, 12, 30) << QDate(2025, 1, 2)
                                  << "30/12/2024 a 02/01/2025";
}

void TestDashboardHeader::periodText()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, text);
    QCOMPARE(header::detail::formatPeriod(start, end), text);
}

// The rows cover the order in which cases win: no stores at all, none of them selected, all
// selected, exactly one, and otherwise a count.
void TestDashboardHeader::storeSummary_data()
{
    QTest::addColumn<int>("storeCount");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("summary");
    QTest::newRow("no stores") << 0 << QStringList() << "Nenhuma filial";
    // The selection is not empty, but id "9" belongs to none of the three stores. Only ids that
    // match a store count.
    QTest::newRow("none selected")
        << 3 << QStringList{QStringLiteral("9")} << "Nenhuma filial selecionada";
    QTest::newRow("all selected") << 3
                                  << QStringList{QStringLiteral("1"),
                                                 QStringLiteral("2"),
                                                 QStringLiteral("3")}
                                  << "Todas as filiais (3)";
    // With a single store, "all selected" and "one selected" are both true. The "all" wording has
    // to win over the store's own label.
    QTest::newRow("one store, selected")
        << 1 << QStringList{QStringLiteral("1")} << "Todas as filiais (1)";
    QTest::newRow("one of three") << 3 << QStringList{QStringLiteral("2")}
                                  << kStores[1].shortLabel();
    QTest::newRow("two of three") << 3 << QStringList{QStringLiteral("1"), QStringLiteral("3")}
                                  << "2 filiais selecionadas";
}

void TestDashboardHeader::storeSummary()
{
    QFETCH(int, storeCount);
    QFETCH(QStringList, selected);
    QFETCH(QString, summary);
    QCOMPARE(header::detail::storeSummary(kStores.mid(0, storeCount), selected), summary);
}

// The two rows sit on both sides of the limit: 599 is the last compact width and 600 the first
// wide one.
void TestDashboardHeader::compactBelow600_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("599") << 599 << true;
    QTest::newRow("600") << 600 << false;
}

void TestDashboardHeader::compactBelow600()
{
    QFETCH(int, width);
    QFETCH(bool, compact);
    DashboardHeader header(m_clock);
    header.setState({kStores,
                     {QStringLiteral("1")},
                     QStringLiteral("Resumo"),
                     QDate(2025, 3, 7),
                     QDate(2025, 3, 7),
                     {}});
    // The width is set before showing, so the header is already in its final layout when the
    // checks start.
    header.resize(width, 200);
    header.show();
    // isVisible is true only once the widget and its parents are shown, so the visibility checks
    // below need the window up first.
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    QCOMPARE(header.isCompact(), compact);
    QCOMPARE(header.findChild<QLabel *>(QStringLiteral("headerBrand"))->text(),
             compact ? QStringLiteral("Orvex") : QStringLiteral("Solvane Orvex"));
    auto *bar = header.findChild<StoreSummaryBar *>(QStringLiteral("storeSummaryBar"));
    QCOMPARE(bar->isVisible(), compact);
    QCOMPARE(header.findChild<QToolButton *>(QStringLiteral("periodToggle"))->isVisible(), compact);
    if (compact) {
        // The store list and the period actions open from their toggles.
        QVERIFY(!header.findChild<QWidget *>(QStringLiteral("storeTagsArea"))->isVisible());
        // The expanded flag must be set by the time the click returns, while the list itself may
        // take a moment to appear, hence the polling check after it.
        QTest::mouseClick(bar, Qt::LeftButton);
        QVERIFY(header.storesExpanded());
        QTRY_VERIFY(header.findChild<QWidget *>(QStringLiteral("storeTagsArea"))->isVisible());
        auto *toggle = header.findChild<QToolButton *>(QStringLiteral("periodToggle"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->toolTip(), QStringLiteral("Recolher periodo"));
        QTRY_VERIFY(header.findChild<QWidget *>(QStringLiteral("periodActions"))->isVisible());
    } else {
        // In the wide layout nothing has to be opened first: the period actions and the refresh
        // button show straight away.
        QVERIFY(header.findChild<QWidget *>(QStringLiteral("periodActions"))->isVisible());
        QVERIFY(header.findChild<QToolButton *>(QStringLiteral("refreshButton"))->isVisible());
    }
    // Title and period must read the same in both layouts, so these checks stand outside the
    // branch.
    QCOMPARE(header.findChild<QLabel *>(QStringLiteral("headerTitle"))->text(),
             QStringLiteral("Resumo"));
    QCOMPARE(header.findChild<QLabel *>(QStringLiteral("headerPeriod"))->text(),
             QStringLiteral("07/03/2025"));
}

void TestDashboardHeader::quickRangesReportAndLightUp()
{
    // A clock of its own, because this test moves to the next day.
    ManualClock clock(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
    DashboardHeader header(clock);
    header.resize(1000, 200);
    header.setState({kStores,
                     {QStringLiteral("1")},
                     QStringLiteral("Vendas"),
                     QDate(2025, 3, 1),
                     QDate(2025, 3, 7),
                     {}});
    header.show();
    auto *seven = header.findChild<QAbstractButton *>(QStringLiteral("quickRange7"));
    auto *today = header.findChild<QAbstractButton *>(QStringLiteral("quickRange1"));
    // Both ends count: 1 to 7 March is seven days and ends on the clock's today, so the 7 button
    // is lit. The 1 button would need a period of 7 March alone.
    QCOMPARE(seven->accessibleDescription(), QStringLiteral("ativo"));
    QVERIFY(today->accessibleDescription().isEmpty());

    // A click only reports the number of days. It carries 30 and leaves working out the dates to
    // whoever receives the signal.
    QSignalSpy spy(&header, &DashboardHeader::quickRangeRequested);
    QTest::mouseClick(header.findChild<QAbstractButton *>(QStringLiteral("quickRange30")),
                      Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toInt(), 30);

    // The next day the same period is no longer "the last 7 days".
    clock.advance(24 * 3600);
    // The clock now says 8 March while the period still ends on the 7th. The state passed in is
    // the same as before, so setState must work out the lit button again even when nothing in the
    // state has changed; skipping equal states would leave the 7 button lit.
    header.setState(header.state());
    QVERIFY(seven->accessibleDescription().isEmpty());
}

void TestDashboardHeader::chipsToggleStores()
{
    DashboardHeader header(m_clock);
    header.resize(1000, 200);
    header.setState({kStores,
                     {QStringLiteral("1"), QStringLiteral("3")},
                     QStringLiteral("Resumo"),
                     QDate(2025, 3, 7),
                     QDate(2025, 3, 7),
                     {}});
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    // The checks below index this list by store, which relies on the chips being created in the
    // order of kStores.
    const QList<StoreChip *> chips = header.findChildren<StoreChip *>();
    QCOMPARE(chips.size(), 3);
    QVERIFY(chips[0]->isSelectedStore());
    QVERIFY(!chips[1]->isSelectedStore());
    QCOMPARE(chips[1]->toolTip(), plainToolTip(kStores[1].detailLabel()));
    // Clicking an unselected chip reports its store id, here "2" for the middle chip. The signal
    // names the store but not whether it was switched on or off.
    QSignalSpy spy(&header, &DashboardHeader::storeToggled);
    QTest::mouseClick(chips[1], Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("2"));
}

void TestDashboardHeader::monthPickerGoesBackYears()
{
    // The header is put inside a larger window because the month sheet is looked up among the
    // window's descendants, not the header's.
    QWidget window;
    window.resize(800, 600);
    auto *header = new DashboardHeader(m_clock, &window);
    header->setGeometry(0, 0, 800, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(header, &DashboardHeader::monthRequested);
    QTest::mouseClick(header->findChild<QToolButton *>(QStringLiteral("monthButton")),
                      Qt::LeftButton);
    // Looked up right after the click without waiting, so the sheet must exist by the time the
    // click handler returns, and opening it must not block.
    auto *sheet = window.findChild<detail::MonthPickerSheet *>();
    QVERIFY(sheet);
    // No state was set on this header. The sheet opens at 2025, the year of m_clock, whatever the
    // real date is.
    QCOMPARE(sheet->year(), 2025);
    auto *previous = sheet->findChild<QToolButton *>(QStringLiteral("previousYear"));
    QCOMPARE(previous->toolTip(), QStringLiteral("Ano anterior"));
    // Each click goes back one year: 2025, 2024, 2023.
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(sheet->findChild<QLabel *>(QStringLiteral("monthPickerYear"))->text(),
             QStringLiteral("2023"));
    auto *march = sheet->findChild<QPushButton *>(QStringLiteral("month3"));
    QCOMPARE(march->text(), QStringLiteral("Mar"));
    QTest::mouseClick(march, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    // A month is reported as its first day, so March 2023 arrives as 1 March 2023.
    QCOMPARE(spy.first().first().toDate(), QDate(2023, 3, 1));
    // Waits until the sheet is out of the object tree and not merely hidden. The lookup for the
    // second sheet below would otherwise find this one.
    QTRY_VERIFY(!window.findChild<detail::MonthPickerSheet *>());

    // Esc closes without a choice.
    QTest::mouseClick(header->findChild<QToolButton *>(QStringLiteral("monthButton")),
                      Qt::LeftButton);
    sheet = window.findChild<detail::MonthPickerSheet *>();
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!window.findChild<detail::MonthPickerSheet *>());
    // The count is still the one from the March click, so Esc has sent nothing.
    QCOMPARE(spy.size(), 1);
}

void TestDashboardHeader::dateRangePickerReportsRange()
{
    DashboardHeader header(m_clock);
    header.resize(1000, 200);
    header.setState({kStores,
                     {QStringLiteral("1")},
                     QStringLiteral("Resumo"),
                     QDate(2025, 3, 7),
                     QDate(2025, 3, 7),
                     {}});
    header.show();
    QSignalSpy spy(&header, &DashboardHeader::periodRequested);
    QTest::mouseClick(header.findChild<QToolButton *>(QStringLiteral("dateRangeButton")),
                      Qt::LeftButton);
    // The dialog is found while still open, so the click must return without waiting for the
    // user's answer. A blocking dialog would hang the test here.
    auto *picker = header.findChild<DateRangePickerDialog *>();
    QVERIFY(picker);
    // The days are picked by calling the dialog directly. This keeps the test independent of which
    // month the calendar shows and where a day is drawn.
    picker->pickDate(QDate(2025, 2, 20));
    picker->pickDate(QDate(2025, 2, 10)); // before the start: the two swap
    QCOMPARE(picker->findChild<QLabel *>(QStringLiteral("rangeSummary"))->text(),
             QStringLiteral("10/02/2025 a 20/02/2025"));
    // The summary label changes with each pick, but the period is sent only on confirming, and
    // exactly once.
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("rangeConfirm")),
                      Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toDate(), QDate(2025, 2, 10));
    QCOMPARE(spy.first().at(1).toDate(), QDate(2025, 2, 20));
}

void TestDashboardHeader::menuEntries()
{
    DashboardHeader header(m_clock);
    header.setState({kStores,
                     {QStringLiteral("1")},
                     QStringLiteral("Benchmark"),
                     QDate(2025, 3, 7),
                     QDate(2025, 3, 7),
                     {}});
    // The menu is built without being popped up, so its entries can be read and triggered without
    // a screen position or a blocking popup.
    QMenu *menu = header.buildMenu();
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Sair"));
    QSignalSpy logout(&header, &DashboardHeader::logoutRequested);
    menu->actions().first()->trigger();
    QCOMPARE(logout.size(), 1);

    int operational = 0;
    DashboardHeaderState state = header.state();
    // In each entry the third value is the text shown and the last one the callback run when it is
    // triggered. The counter is captured by reference so the test can see that call.
    state.menuActions = {{QStringLiteral("benchmark-operational-settings"),
                          QStringLiteral("tune"),
                          QStringLiteral("Parametros operacionais"),
                          [&] {
                              ++operational;
                          }},
                         {QStringLiteral("benchmark-abc-settings"),
                          QStringLiteral("leaderboard"),
                          QStringLiteral("Parametros da Curva ABC"),
                          [] {
                          }}};
    header.setState(state);
    // The entries are read from a newly built menu after the state changed; the earlier one was
    // made before they existed.
    menu = header.buildMenu();
    const QList<QAction *> actions = menu->actions();
    // Two page entries, a separator and "Sair" make four. With no page entries the separator is
    // left out too, which is why the first menu had one action only.
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->text(), QStringLiteral("Parametros operacionais"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Parametros da Curva ABC"));
    QVERIFY(actions[2]->isSeparator());
    QCOMPARE(actions[3]->text(), QStringLiteral("Sair"));
    actions[0]->trigger();
    QCOMPARE(operational, 1);
}

// The rows pair name length with width, because only a long name in a compact header may be cut.
// The empty name stands for a user without a group, for whom the badge is hidden.
void TestDashboardHeader::companyGroupBesideTheBrand_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("elided");
    const QString longName =
        QStringLiteral("Rede de Supermercados Bom Preco do Vale do Itajai e Litoral Norte");
    QTest::newRow("long name, wide") << 1280 << longName << false;
    QTest::newRow("long name, compact") << 480 << longName << true;
    QTest::newRow("short name, compact") << 480 << QStringLiteral("Rede Bom Preco") << false;
    QTest::newRow("no group") << 1280 << QString() << false;
}

void TestDashboardHeader::companyGroupBesideTheBrand()
{
    QFETCH(int, width);
    QFETCH(QString, name);
    QFETCH(bool, elided);
    DashboardHeader header(m_clock);
    DashboardHeaderState state{kStores,
                               {QStringLiteral("1")},
                               QStringLiteral("Resumo"),
                               QDate(2025, 3, 7),
                               QDate(2025, 3, 7),
                               {}};
    state.companyGroup = name;
    state.tenant = QStringLiteral("tenant-9");
    header.setState(state);
    header.resize(width, 200);
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));

    auto *badge = header.findChild<CompanyGroupBadge *>(QStringLiteral("headerCompanyGroup"));
    QVERIFY(badge);
    QCOMPARE(badge->isVisible(), !name.isEmpty());
    if (name.isEmpty())
        return;
    // The layout may settle after the window is exposed, and the text shown depends on the badge's
    // final width.
    QTRY_VERIFY(badge->width() > 0);
    const QString shown = badge->shownText();
    QCOMPARE(shown.endsWith(QStringLiteral("…")), elided);
    if (!elided)
        QCOMPARE(shown, name);
    // The tooltip and the accessible name carry the whole name even when the badge shows it
    // shortened, so elision loses nothing.
    QCOMPARE(badge->toolTip(),
             plainToolTip(QStringLiteral("Grupo empresarial: %1\nTenant: tenant-9").arg(name)));
    QCOMPARE(badge->accessibleName(), QStringLiteral("Grupo empresarial: ") + name);
    // Beside the brand, clear of the menu button, on the top line.
    const QWidget *brand = header.findChild<QLabel *>(QStringLiteral("headerBrand"));
    const QWidget *menu = header.findChild<QWidget *>(QStringLiteral("headerMenuButton"));
    // Badge, brand and menu button may have different parents, so their positions are compared
    // only after mapping them to the header's coordinates.
    const QRect box(badge->mapTo(&header, QPoint(0, 0)), badge->size());
    QVERIFY(box.left() > brand->mapTo(&header, QPoint(brand->width(), 0)).x());
    QVERIFY(box.right() < menu->mapTo(&header, QPoint(0, 0)).x());
    // The centres may differ by up to 2 px, which leaves room for rounding when heights are odd
    // and even.
    QVERIFY(qAbs(box.center().y() - brand->mapTo(&header, brand->rect().center()).y()) <= 2);
}

// Guards the size hint against being a little too narrow: at exactly the width it asks for, the
// badge must not elide. Several names are tried because rounding of text widths differs from one
// text to another.
void TestDashboardHeader::badgeAtItsHintShowsTheWholeName()
{
    // The application's style sheet sets 14 px on every widget.
    CompanyGroupBadge badge;
    badge.setFont(AppTheme::font(14, QFont::DemiBold));
    for (const QString &name : {QStringLiteral("Grupo"),
                                QStringLiteral("Rede Bom Preco"),
                                QStringLiteral("Mercado Familia Souza"),
                                QStringLiteral("Atacarejo Serra Azul"),
                                QStringLiteral("Supermercados Vale Verde")}) {
        badge.setGroup(name, QStringLiteral("tenant-1"));
        // The hint is read after setGroup since it depends on the name, so each name gets a width
        // of its own.
        badge.resize(badge.sizeHint());
        QCOMPARE(badge.shownText(), name);
    }
}

// In the expected texts an empty string stands for a separator, matching how the test body turns
// the menu into a list.
void TestDashboardHeader::switchGroupAboveSair_data()
{
    QTest::addColumn<bool>("canSwitch");
    QTest::addColumn<bool>("appEntries");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("one group") << false << false << QStringList{QStringLiteral("Sair")};
    QTest::newRow("several groups")
        << true << false << QStringList{QStringLiteral("Trocar grupo"), QStringLiteral("Sair")};
    QTest::newRow("several groups, after the entries")
        << true << true
        << QStringList{QStringLiteral("Modo TV"),
                       QString(),
                       QStringLiteral("Trocar grupo"),
                       QStringLiteral("Sair")};
}

void TestDashboardHeader::switchGroupAboveSair()
{
    QFETCH(bool, canSwitch);
    QFETCH(bool, appEntries);
    QFETCH(QStringList, texts);
    DashboardHeader header(m_clock);
    // These entries come through setAppActions and not through the state, so the setState call
    // below must not drop them.
    if (appEntries)
        header.setAppActions(
            {{QStringLiteral("tv-mode"), QStringLiteral("tv"), QStringLiteral("Modo TV"), [] {
              }}});
    // Starts from the header's current state and changes two fields, leaving the rest at their
    // defaults.
    DashboardHeaderState state = header.state();
    state.companyGroup = QStringLiteral("Rede Bom Preco");
    state.canSwitchGroup = canSwitch;
    header.setState(state);

    QMenu *menu = header.buildMenu();
    QStringList shown;
    for (const QAction *action : menu->actions())
        shown.append(action->isSeparator() ? QString() : action->text());
    QCOMPARE(shown, texts);

    QSignalSpy switched(&header, &DashboardHeader::switchGroupRequested);
    QSignalSpy logout(&header, &DashboardHeader::logoutRequested);
    // The entry is found by its object name and is absent when there is a single group. The count
    // check below covers both cases: one signal if it was there, none if not.
    if (auto *entry = menu->findChild<QAction *>(QStringLiteral("switch-group"))) {
        QVERIFY(!entry->icon().isNull());
        entry->trigger();
    }
    QCOMPARE(switched.size(), canSwitch ? 1 : 0);
    // Both entries sit next to each other at the end of the menu, so this makes sure that
    // switching group does not also log out.
    QCOMPARE(logout.size(), 0);
}

void TestDashboardHeader::waveRunsOnlyWhileOnScreen()
{
    ManualClock clock(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
    QWidget window;
    auto *header = new DashboardHeader(clock, &window);
    header->resize(900, 160);
    // Creating the header must not start the animation; it waits for the window to be shown.
    QVERIFY(!header->waveClock()->isRunning());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(header->waveClock()->isRunning());

    // The wave moves with the clock: two of its eight seconds are a quarter turn.
    clock.advance(2);
    // Two of eight seconds is 2/8 of 2π, which gives π/2. The check polls because the phase is
    // brought up to date by a later frame.
    QTRY_COMPARE(header->waveClock()->phase(), std::numbers::pi / 2);

    window.hide();
    // Checked without waiting: hiding has to stop the wave at once, before another event is
    // handled.
    QVERIFY(!header->waveClock()->isRunning());
    clock.advance(3); // time while hidden does not move the wave
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(header->waveClock()->isRunning());
    // Lets a few frames pass so that a wave stepping by frame instead of by clock would show a
    // changed phase.
    QTest::qWait(3 * int(header->waveClock()->frameInterval().count())); // frames do not move it

    // Still a quarter turn. Had the 3 hidden seconds counted, the phase would be 5/8 of a turn,
    // 5π/4.
    QCOMPARE(header->waveClock()->phase(), std::numbers::pi / 2);

    // Minimizing goes through the window system and takes effect later, so unlike hide() it is
    // checked by polling.
    window.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!header->waveClock()->isRunning());
    window.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(header->waveClock()->isRunning());

    // The header alone hidden inside a shown window (another screen in front).
    header->hide();
    // The window stays visible here, so the wave has to follow the header's own visibility and not
    // just that of its window.
    QVERIFY(!header->waveClock()->isRunning());
    header->show();
    QTRY_VERIFY(header->waveClock()->isRunning());
}

void TestDashboardHeader::wavePausesAfterAMinuteInAnotherApplication()
{
    ManualClock clock(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
    DashboardHeader header(clock);
    header.resize(900, 160);
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    // The application signals are emitted by hand, so the test does not depend on which program
    // really has the focus.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_VERIFY(header.waveClock()->isRunning());
    const int frame = int(header.waveClock()->frameInterval().count());

    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    clock.advance(59);
    // Real time has to pass here as well: the wave can only notice the new clock time when its own
    // timer fires.
    QTest::qWait(3 * frame); // a few frames: it must not stop before the minute is over
    QVERIFY2(header.waveClock()->isRunning(), "still running before the minute is over");
    // This brings the time in the background to 60 seconds, the point from which the wave pauses.
    clock.advance(1);
    QTRY_VERIFY(!header.waveClock()->isRunning());
    const qreal pausedAt = header.waveClock()->phase();

    clock.advance(600);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // No polling: the wave must restart inside the signal's handler and not at some later frame.
    QVERIFY2(header.waveClock()->isRunning(), "resumes at once");
    QTest::qWait(3 * frame); // frames do not move it: only the clock does
    QCOMPARE(header.waveClock()->phase(), pausedAt);
}

void TestDashboardHeader::screenshots()
{
    // One width on each side of the 600 px limit, so both layouts are pictured.
    for (int width : {1280, 480}) {
        DashboardHeader header(m_clock);
        header.setState({kStores,
                         {QStringLiteral("1"), QStringLiteral("2")},
                         QStringLiteral("Visão Geral"),
                         QDate(2025, 3, 1),
                         QDate(2025, 3, 7),
                         {}});
        header.resize(width, header.sizeHint().height());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // The height hint is asked for again once the window is up, as the layout for this width
        // may need another height than the one guessed before showing.
        header.resize(width, header.sizeHint().height());
        test::saveScreenshot(&header, QStringLiteral("dashboard-header-%1").arg(width));

        DashboardHeaderState named = header.state();
        named.companyGroup =
            QStringLiteral("Rede de Supermercados Bom Preco do Vale do Itajai e Litoral Norte");
        named.tenant = QStringLiteral("tenant-9");
        // The same header is reused with a group name added, so the second picture differs from
        // the first only by the badge and what it pushes aside.
        header.setState(named);
        header.resize(width, header.sizeHint().height());
        test::saveScreenshot(&header, QStringLiteral("dashboard-header-group-%1").arg(width));
    }
}

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDashboardHeader)
#include "tst_dashboard_header.moc"
