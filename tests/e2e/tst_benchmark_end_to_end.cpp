#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/segmented_selector.h"
#include "e2e_session.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_settings_dialog.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_tab.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_dialog.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"
#include "standin_process.h"
#include "support/dashboard_driver.h"
#include "support/key_input.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

namespace {

// Upper limit in milliseconds for the steps that depend on the server. The polling macros go on as
// soon as their condition holds, so a large value costs time only when a step fails.
constexpr int kWait = 30000;
// The same account serves the direct login in the setup and the one typed on the login page.
const std::string kManager = "gerente@bompreco.example";

// Replaces the text with key events, not setText, so the field's own handling of typed input takes
// part. The selection is removed first; otherwise the new number would be added to the old one.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Chooses the option whose value is `value` in the drop-down named `name` as
// a keyboard user does: from the first option down with the arrow key.
void choose(QWidget *dialog, const QString &name, const QString &value)
{
    auto *field = dialog->findChild<detail::ChoiceField *>(name);
    QVERIFY2(field, qPrintable(name));
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): QVERIFY2 has returned if it is null.
    QVERIFY2(test::chooseWithKeys(field->comboBox(), value), qPrintable(value));
}

// The name belongs to the surrounding number field, and keys have to go to the line edit inside
// it. Gives null when there is no such field.
QLineEdit *edit(QWidget *dialog, const QString &name)
{
    auto *field = dialog->findChild<detail::NumberField *>(name);
    return field ? field->lineEdit() : nullptr;
}

// Entries of a JSON list keyed by what identifies them, as text.
std::map<std::string, std::string>
byKey(const boost::json::array &list,
      const std::function<std::string(const boost::json::object &)> &key)
{
    // A map makes the comparison independent of the order in which the server lists the entries.
    // Two entries with the same key would collapse into the last one, so the key must tell them
    // apart.
    std::map<std::string, std::string> entries;
    for (const auto &entry : list)
        entries[key(entry.as_object())] = boost::json::serialize(entry);
    return entries;
}

// A threshold set is identified by its state and segment together, as in "SP/Supermercado".
std::string itemKey(const boost::json::object &item)
{
    return std::string(item.at("uf").as_string()) + "/" +
           std::string(item.at("segmento").as_string());
}

// The area is part of the key, so two profiles of one store with different areas stay separate
// entries. std::to_string writes six decimals: store 7 with 1200 gives "7#1200.000000".
std::string profileKey(const boost::json::object &profile)
{
    return std::string(profile.at("storeId").as_string()) + "#" +
           std::to_string(profile.at("areaVendasM2").to_number<double>());
}

} // namespace

// Signs in against the stand-in, opens the benchmark page and saves a
// threshold set, a store profile and the ABC percentages through its dialogs:
// each save shows on the page after its reload and changes nothing else of
// the stored catalog.
class TestBenchmarkEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void savesShowAfterTheReloadAndChangeNothingElse();

private:
    // Reads the catalog straight from the server, so the final comparison does not rest on what
    // the program believes it saved.
    boost::json::object catalog();
    OperationalBenchmarkScreen *shownScreen() const;
    bool reloaded(const std::shared_ptr<const OperationalBenchmarkCatalog> &before) const;
    const detail::StoreBenchmarkCard *card(const QString &storeId) const;

    // Declared before m_app, so it is destroyed after it and the server outlasts the program that
    // talks to it.
    StandinProcess m_standin;
    std::string m_token;
    std::string m_tenant;
    std::unique_ptr<OrvexBiApp> m_app;
    // Found inside the program's window and not owned here; it must not be used once m_app has
    // been reset.
    DashboardShell *m_shell = nullptr;
};

void TestBenchmarkEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
    // The server's output goes into the failure message, as it is the best hint when the process
    // does not start.
    QVERIFY2(m_standin.start({u"--dataset"_s, u"demo"_s, u"--quiet"_s}),
             qPrintable(m_standin.output()));
    const boost::json::object body{{"email", kManager},
                                   {"password", StandinProcess::passwordOf(kManager)}};
    const auto reply = m_standin.platformPost("/api/erp/auth/login", boost::json::serialize(body));
    QCOMPARE(reply.status, 200);
    const auto &data = reply.object().at("data").as_object();
    m_token = std::string(data.at("accessToken").as_string());
    // Takes the tenant of the first company group in the reply; catalog requests need it next to
    // the token.
    m_tenant = std::string(data.at("companyGroups").at(0).at("tenantId").as_string());
}

void TestBenchmarkEndToEnd::cleanupTestCase()
{
    // The program is closed first, so it is not left running against a server that has stopped.
    m_app.reset();
    QVERIFY(m_standin.stop());
}

boost::json::object TestBenchmarkEndToEnd::catalog()
{
    const auto reply = m_standin.biGet(
        "benchmark/operacional", m_token, {{"tenantId", m_tenant}, {"companyGroupId", "101"}});
    // A failed request yields an empty object, which the test checks for before it relies on the
    // first copy.
    return reply.status == 200 ? reply.object() : boost::json::object();
}

OperationalBenchmarkScreen *TestBenchmarkEndToEnd::shownScreen() const
{
    // More than one benchmark screen may exist under the window, so only a visible one counts.
    // Null means that none is showing at the moment, and the polling callers simply try again.
    for (auto *screen : m_app->findChildren<OperationalBenchmarkScreen *>()) {
        if (screen->isVisible())
            return screen;
    }
    return nullptr;
}

// Compares the pointers, not the contents, so a reload that brings equal data still counts. The
// caller keeps the old catalog alive through `before`, so a new one cannot turn up at the same
// address and look unchanged.
bool TestBenchmarkEndToEnd::reloaded(
    const std::shared_ptr<const OperationalBenchmarkCatalog> &before) const
{
    auto *screen = shownScreen();
    return screen && screen->state() == OperationalBenchmarkScreen::State::Loaded &&
           screen->catalog() != before;
}

// Looks only in the tab that is open: when it is not the store grid the cast gives null, and so
// does this method.
const detail::StoreBenchmarkCard *TestBenchmarkEndToEnd::card(const QString &storeId) const
{
    auto *screen = shownScreen();
    auto *grid =
        screen ? qobject_cast<detail::StoreBenchmarkGrid *>(screen->currentTab()) : nullptr;
    if (!grid)
        return nullptr;
    for (const auto *c : grid->cards()) {
        if (c->property("storeId").toString() == storeId)
            return c;
    }
    return nullptr;
}

void TestBenchmarkEndToEnd::savesShowAfterTheReloadAndChangeNothingElse()
{
    auto store = std::make_shared<InMemorySecureStore>();
    // The endpoints have to be in the store before the program is constructed with it, so that it
    // finds them when it starts.
    store->write(EndpointConfigRepository::kQuovaKey,
                 u"http://127.0.0.1:%1"_s.arg(m_standin.platformPort()));
    store->write(EndpointConfigRepository::kOrvexKey,
                 u"http://127.0.0.1:%1"_s.arg(m_standin.biPort()));
    PlatformServices services;
    services.secureStore = store;
    services.urlOpener = std::make_shared<test::RecordingUrlOpener>();
    services.appInfo = AppInfo::current();
    // The clock is handed over as a plain pointer; it refers to a static object and so outlives
    // the program.
    services.clock = &test::pinnedClock();
    m_app = std::make_unique<OrvexBiApp>(services);
    m_app->resize(1280, 720);
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));

    auto *email = m_app->findChild<QLineEdit *>(u"emailField"_s);
    auto *password = m_app->findChild<QLineEdit *>(u"passwordField"_s);
    // Keys sent to a disabled field would be lost, so typing waits until the login page accepts
    // input.
    QTRY_VERIFY(email && email->isEnabled());
    QTest::keyClicks(email, QString::fromStdString(kManager));
    QTest::keyClicks(password, QString::fromStdString(StandinProcess::passwordOf(kManager)));
    QTest::keyClick(password, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->screen() == OrvexBiApp::Screen::Dashboard, kWait);
    m_shell = m_app->findChild<DashboardShell *>();
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->contentState(), DashboardShell::ContentState::Loaded, kWait);
    // The store directory may reload the summary once; wait until all seven stores are chosen.
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->selectedStoreIds().size(), 7, kWait);
    // Checked a second time because the first Loaded may have been seen before the reload that the
    // store directory can cause.
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->contentState(), DashboardShell::ContentState::Loaded, kWait);
    // Thirty days always sold something; today alone did not when it is a closed day, and
    // then the ABC curve has no products.
    test::showLastThirtyDays(*m_app);
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(test::DashboardDriver(*m_shell).openPage(DashboardPageId::benchmark));
    QTRY_VERIFY_WITH_TIMEOUT(shownScreen() && shownScreen()->state() ==
                                                  OperationalBenchmarkScreen::State::Loaded,
                             kWait);
    // The entries are used by position below: 0 opens the benchmark settings and 1 the ABC
    // percentages. Waiting for both keeps at() within range.
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->header()->state().menuActions.size(), 2, kWait);
    // Has to be read before the first save, as the comparisons at the end measure against it.
    const boost::json::object before = catalog();
    QVERIFY(!before.empty());
    QVERIFY(card(u"7"_s));
    QCOMPARE(card(u"7"_s)->subtitle(), u"Perfil operacional nao configurado"_s);
    test::saveScreenshot(m_app.get(), u"e2e-benchmark-before-1280"_s);

    // 1. The SP / Supermercado thresholds: "OK acima de" of the ticket in Brazilian notation.
    auto shown = shownScreen()->catalog();
    // Calls the entry's handler directly instead of opening the menu. The catalog on display was
    // kept just before, so the reload after the save can be recognised.
    m_shell->header()->state().menuActions.at(0).onSelected();
    detail::OperationalBenchmarkSettingsDialog *dialog = nullptr;
    // The assignment inside the macro is repeated on each try, so the pointer is set once the
    // dialog exists.
    QTRY_VERIFY((dialog = m_app->findChild<detail::OperationalBenchmarkSettingsDialog *>()));
    // The thresholds are on the second tab. The profile save further down does not switch tabs,
    // because its fields are on the one the dialog opens with.
    QTest::mouseClick(
        dialog->findChild<SegmentedSelector *>(u"benchmarkSettingsTabs"_s)->segment(1),
        Qt::LeftButton);
    choose(dialog, u"benchmarkThresholdUf"_s, u"SP"_s);
    choose(dialog, u"benchmarkThresholdSegment"_s, u"Supermercado"_s);
    // The dot groups thousands and the comma marks decimals, so this is 1234.5. The card then
    // shows it as "R$ 1.234,50", and the stored value is compared with 1234.5.
    typeInto(edit(dialog, u"threshold_ticketOkMin"_s), u"1.234,5"_s);
    test::saveScreenshot(m_app.get(), u"e2e-benchmark-thresholds-1280"_s);
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"benchmarkSaveThresholds"_s),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(reloaded(shown), kWait);
    // The cards may appear a little after the screen reports Loaded, so the first lookup is polled
    // and the next can use the card directly.
    QTRY_VERIFY(card(u"1"_s));
    QVERIFY(card(u"1"_s)->rows().at(0)->assessment().reference.endsWith(u"OK > R$ 1.234,50"_s));

    // 2. A profile for the newest store, which had none. The reload withdrew the
    // menu entries; the page publishes them again after the frame that shows it.
    shown = shownScreen()->catalog();
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->header()->state().menuActions.size(), 2, kWait);
    m_shell->header()->state().menuActions.at(0).onSelected();
    QTRY_VERIFY((dialog = m_app->findChild<detail::OperationalBenchmarkSettingsDialog *>()));
    choose(dialog, u"benchmarkStoreChoice"_s, u"7"_s);
    choose(dialog, u"benchmarkProfileUf"_s, u"SP"_s);
    choose(dialog, u"benchmarkProfileSegment"_s, u"Vizinhanca"_s);
    // Here too the dot groups thousands: the area is 1200, not 1.2.
    typeInto(edit(dialog, u"benchmarkAreaField"_s), u"1.200"_s);
    typeInto(edit(dialog, u"benchmarkEmployeesField"_s), u"48"_s);
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"benchmarkSaveProfile"_s),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(reloaded(shown), kWait);
    QTRY_VERIFY(card(u"7"_s));
    QCOMPARE(card(u"7"_s)->subtitle(), u"SP - Vizinhanca"_s);
    // The third row is the area per employee: 1200 divided by 48 gives 25,0 m2.
    QCOMPARE(card(u"7"_s)->rows().at(2)->assessment().value, u"25,0 m2"_s);

    // 3. The ABC percentages.
    shown = shownScreen()->catalog();
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->header()->state().menuActions.size(), 2, kWait);
    m_shell->header()->state().menuActions.at(1).onSelected();
    detail::AbcCurveSettingsDialog *abc = nullptr;
    QTRY_VERIFY((abc = m_app->findChild<detail::AbcCurveSettingsDialog *>()));
    // The five shares add up to 100: 60 + 20 + 10 + 8 + 2. They go into the fields in order, from
    // class A to class E.
    const QStringList shares{u"60"_s, u"20"_s, u"10"_s, u"8"_s, u"2"_s};
    for (int i = 0; i < 5; ++i)
        typeInto(abc->field(i)->lineEdit(), shares.at(i));
    QTest::mouseClick(abc->findChild<QAbstractButton *>(u"abcSettingsSave"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(reloaded(shown), kWait);
    // The store grid is the tab on display until now; the curve is on the second one, and its
    // first section carries the new share of class A in its title.
    QTest::mouseClick(shownScreen()->tabSelector()->segment(1), Qt::LeftButton);
    auto *tab = qobject_cast<detail::AbcCurveTab *>(shownScreen()->currentTab());
    QVERIFY(tab && tab->grid());
    QCOMPARE(tab->grid()->sections().first()->summaryTable()->title(), u"Classe A - 60%"_s);
    test::saveScreenshot(m_app.get(), u"e2e-benchmark-abc-1280"_s); // once laid out

    // The stored catalog changed only where the dialogs saved.
    const boost::json::object after = catalog();
    auto itemsBefore = byKey(before.at("benchmarks").as_array(), itemKey);
    auto itemsAfter = byKey(after.at("benchmarks").as_array(), itemKey);
    QCOMPARE(itemsAfter.size(), itemsBefore.size());
    // The entries were kept as text, so the edited one is parsed again to look at single fields.
    const auto edited = boost::json::parse(itemsAfter.at("SP/Supermercado")).as_object();
    QCOMPARE(edited.at("ticketOkMin").to_number<double>(), 1234.5);
    QVERIFY(edited.at("customizado").as_bool());
    // The expected entry is the old one with just two changes: the typed threshold and the flag
    // that marks the set as customised. Comparing whole objects makes a change to another field
    // fail the test.
    auto uneditedFields = boost::json::parse(itemsBefore.at("SP/Supermercado")).as_object();
    uneditedFields["ticketOkMin"] = 1234.5;
    uneditedFields["customizado"] = true;
    QCOMPARE(edited, uneditedFields);
    // With the edited entry taken out of both maps, what remains must be identical text for text.
    itemsBefore.erase("SP/Supermercado");
    itemsAfter.erase("SP/Supermercado");
    QVERIFY(itemsAfter == itemsBefore);

    auto profilesBefore = byKey(before.at("storeProfiles").as_array(), profileKey);
    auto profilesAfter = byKey(after.at("storeProfiles").as_array(), profileKey);
    // Exactly one profile more: the save must add one for store 7 without replacing or dropping
    // another.
    QCOMPARE(profilesAfter.size(), profilesBefore.size() + 1);
    // Built with the same std::to_string as profileKey, so the decimals match. Finding the entry
    // already proves both the store and the area of 1200.
    const auto added = profilesAfter.find("7#" + std::to_string(1200.0));
    QVERIFY(added != profilesAfter.end());
    const auto addedProfile = boost::json::parse(added->second).as_object();
    QCOMPARE(addedProfile.at("funcionariosAtivos").to_number<double>(), 48.0);
    QCOMPARE(addedProfile.at("segmento").as_string(), "Vizinhanca");
    // Once the new profile is removed, the others must equal those read before the saves.
    profilesAfter.erase(added);
    QVERIFY(profilesAfter == profilesBefore);

    const auto &settings = after.at("abcSettings").as_object();
    // The first and the last of the five shares are compared, which would show values stored in
    // the wrong order.
    QCOMPARE(settings.at("aPercent").to_number<double>(), 60.0);
    QCOMPARE(settings.at("ePercent").to_number<double>(), 2.0);
}

QTEST_MAIN(TestBenchmarkEndToEnd)
#include "tst_benchmark_end_to_end.moc"
