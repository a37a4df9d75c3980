/*
 * Drives the threshold tab by key presses and checks what it shows, what it would save and how its
 * cards are laid out. A tab is built from a list of threshold sets; the chosen state narrows the
 * segments, and the pair picks the set whose numbers fill the fields. Reading the tab's edit turns
 * those fields back into one item, or into nothing when a field is refused. Each test builds its
 * own tab from a constant list, so no edit carries over from one to the next.
 */
#include "core/theme/app_theme.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_threshold_tab.h"
#include "support/benchmark_items.h"
#include "support/key_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

namespace {

using test::thresholdSet;

// The order and the gaps matter. SP is listed first although the tab starts on PR, so the start
// cannot come from list order; Atacarejo exists in PR alone and Supermercado in SP alone, so a
// change of state can force a change of segment. The numbers 45, 40, 35 and 30 differ so that the
// "Ruim" bound tells which set is on screen.
const QList<OperationalBenchmarkItem> kThresholds{
    thresholdSet(u"SP"_s, u"Supermercado"_s, 45, true),
    thresholdSet(u"SP"_s, u"Geral"_s, 40),
    thresholdSet(u"PR"_s, u"Geral"_s, 35),
    thresholdSet(u"PR"_s, u"Atacarejo"_s, 30)};

// Goes through the named wrapper field to its combo box, since the object name sits on the
// wrapper. Gives null when the tab has no such field.
QComboBox *choice(QWidget *tab, const QString &name)
{
    auto *found = tab->findChild<detail::ChoiceField *>(name);
    return found ? found->comboBox() : nullptr;
}

// The key is the item's member name, such as ticketRuimMax; the prefix of the object name is added
// here.
QLineEdit *edit(QWidget *tab, const QString &key)
{
    auto *found = tab->findChild<detail::NumberField *>(u"threshold_"_s + key);
    return found ? found->lineEdit() : nullptr;
}

// State, segment, chip and the ticket's "Ruim" bound as the tab shows them.
QStringList shown(QWidget *tab)
{
    // The order of these four values is the order of the "shown" column in the data rows.
    return {choice(tab, u"benchmarkThresholdUf"_s)->currentText(),
            choice(tab, u"benchmarkThresholdSegment"_s)->currentText(),
            tab->findChild<QLabel *>(u"benchmarkCustomChip"_s)->accessibleName(),
            edit(tab, u"ticketRuimMax"_s)->text()};
}

} // namespace

class TestBenchmarkThresholdTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void choicesRefillTheFields_data();
    void choicesRefillTheFields();
    void editIsWhatASaveSends();
    void refusedFieldsSendNothing();
    void withoutThresholdsOnlyABanner();
    void cardsThreeAcrossFrom980_data();
    void cardsThreeAcrossFrom980();
};

void TestBenchmarkThresholdTab::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestBenchmarkThresholdTab::choicesRefillTheFields_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("segmentShown"); // empty: none chosen after the state
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("the first state and its first segment at the start")
        << QString() << QString() << QStringList{u"PR"_s, u"Atacarejo"_s, u"Padrao"_s, u"30"_s};
    QTest::newRow("Atacarejo is not in SP: its first segment")
        << u"SP"_s << QString() << QStringList{u"SP"_s, u"Geral"_s, u"Padrao"_s, u"40"_s};
    QTest::newRow("a customised set")
        << u"SP"_s << u"Supermercado"_s
        << QStringList{u"SP"_s, u"Supermercado"_s, u"Personalizado"_s, u"45"_s};
}

void TestBenchmarkThresholdTab::choicesRefillTheFields()
{
    QFETCH(QString, uf);
    QFETCH(QString, segmentShown);
    QFETCH(QStringList, shown);
    detail::BenchmarkThresholdTab tab(kThresholds);
    tab.show();
    // An empty state leaves the tab as it was built, which is how the first row checks the
    // starting choice.
    if (!uf.isEmpty()) {
        // An edit not saved is lost when the choice changes.
        test::typeWithKeys(edit(&tab, u"ticketRuimMax"_s), u"99"_s);
        QVERIFY(test::chooseWithKeys(choice(&tab, u"benchmarkThresholdUf"_s), uf));
    }
    // The segment comes after the state, because the segments on offer depend on the state:
    // Supermercado can be picked once SP is chosen, not while PR is.
    if (!segmentShown.isEmpty())
        QVERIFY(test::chooseWithKeys(choice(&tab, u"benchmarkThresholdSegment"_s), segmentShown));
    // The leading :: reaches the helper, which the fetched variable of the same name hides here.
    QCOMPARE(::shown(&tab), shown);
}

void TestBenchmarkThresholdTab::editIsWhatASaveSends()
{
    detail::BenchmarkThresholdTab tab(kThresholds);
    tab.show();
    QVERIFY(test::chooseWithKeys(choice(&tab, u"benchmarkThresholdUf"_s), u"PR"_s));
    QVERIFY(test::chooseWithKeys(choice(&tab, u"benchmarkThresholdSegment"_s), u"Geral"_s));
    // Three ways of writing a number: "12,5" has a decimal comma, "1.234,5" a dot for thousands
    // before the comma, and "24.75" a lone dot with two digits after it, read as a decimal point.
    test::typeWithKeys(edit(&tab, u"ticketRuimMax"_s), u"12,5"_s);
    test::typeWithKeys(edit(&tab, u"ticketOkMin"_s), u"1.234,5"_s);
    test::typeWithKeys(edit(&tab, u"areaFuncionarioOkMin"_s), u"24.75"_s);
    // Index 2 is PR / Geral, the set chosen above. Starting from the original item makes the
    // comparison cover the untouched fields too, which must come back unchanged.
    OperationalBenchmarkItem expected = kThresholds.at(2);
    expected.ticketRuimMax = 12.5;
    expected.ticketOkMin = 1234.5;
    expected.areaFuncionarioOkMin = 24.75;
    // The set was not customised when loaded; the edit marks it so.
    expected.customizado = true;
    QCOMPARE(tab.edit(), std::optional(expected));

    // The spy starts after the typing, so its count is that of the Return press alone. Return is
    // pressed in a field not edited here.
    QSignalSpy asked(&tab, &detail::BenchmarkThresholdTab::saveRequested);
    QTest::keyClick(edit(&tab, u"cuponsM2OkMin"_s), Qt::Key_Return);
    QCOMPARE(asked.size(), 1);
}

void TestBenchmarkThresholdTab::refusedFieldsSendNothing()
{
    detail::BenchmarkThresholdTab tab(kThresholds);
    tab.show();
    test::typeWithKeys(edit(&tab, u"ticketRuimMax"_s), u"1e3"_s);
    test::typeWithKeys(edit(&tab, u"cuponsM2RazoavelMax"_s), u"0,4"_s);
    // One refused field is enough to give no item at all, rather than an item with some fields
    // left out.
    QVERIFY(!tab.edit());
    const auto error = [&](const QString &key) {
        return tab.findChild<detail::NumberField *>(u"threshold_"_s + key)->error();
    };
    QCOMPARE(error(u"ticketRuimMax"_s), u"Informe um numero valido."_s);
    // 0,4 is a readable number, but it lies below the 0,5 where the same range starts, so the
    // refusal is about order and names the other bound with its value.
    QCOMPARE(error(u"cuponsM2RazoavelMax"_s), u"Nao pode ser menor que \"Razoavel de\" (0,5)."_s);
    // The lower ticket bound is unreadable, so the upper one has nothing to be compared with and
    // carries no error.
    QCOMPARE(error(u"ticketOkMin"_s), QString());
}

void TestBenchmarkThresholdTab::withoutThresholdsOnlyABanner()
{
    detail::BenchmarkThresholdTab tab({});
    tab.show();
    auto *banner = tab.findChild<StatusBanner *>(u"benchmarkNoThresholds"_s);
    QVERIFY(banner);
    QCOMPARE(banner->message(), u"Nenhum parametro de benchmark disponivel."_s);
    // The banner replaces the choices and the numbers; they are absent, not just hidden.
    QVERIFY(!tab.findChild<detail::ChoiceField *>());
    QVERIFY(!tab.findChild<detail::NumberField *>());
    QVERIFY(!tab.edit());
}

void TestBenchmarkThresholdTab::cardsThreeAcrossFrom980_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("threeAcross");
    // The breakpoint belongs to the wide layout: 980 gives a row, one pixel less gives a column.
    QTest::newRow("980: three across") << 980 << true;
    QTest::newRow("979: one across") << 979 << false;
}

void TestBenchmarkThresholdTab::cardsThreeAcrossFrom980()
{
    QFETCH(int, width);
    QFETCH(bool, threeAcross);
    detail::BenchmarkThresholdTab tab(kThresholds);
    // The tab is 1000 wide in both rows, so 979 stacks the cards because of the width passed to
    // setLayoutWidth and not because of the tab's own size.
    tab.resize(1000, 1400);
    tab.show();
    tab.setLayoutWidth(width);
    const QList<QWidget *> cards = tab.findChildren<QWidget *>(u"benchmarkMetricCard"_s);
    QCOMPARE(cards.size(), 3);
    // The new layout may take effect in a later event, so the second card is polled for; once it
    // is in place the third can be checked directly.
    QTRY_COMPARE(cards.at(1)->y() == cards.at(0)->y(), threeAcross);
    QCOMPARE(cards.at(2)->y() == cards.at(0)->y(), threeAcross);
}

QTEST_MAIN(TestBenchmarkThresholdTab)
#include "tst_benchmark_threshold_tab.moc"
