/*
 * Assembles a payload with fixed sales of 1500.75 and, depending on the row, a comparisons block,
 * builds a whole OverviewPage from it and reads the sales card back. The chips' texts are joined
 * into a list and compared with the row's expectation, so number, wording and order are checked in
 * one go. The page is kept narrow on purpose, because the chips must also fit inside the card.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/overview/overview_cards.h"
#include "features/dashboard/presentation/overview/overview_page.h"
#include "features/dashboard/presentation/sales_comparison_chip.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace orvex;

// The overview's sales card with and without the comparisons block: the block
// adds a row of comparisons under the total, and a missing or unreadable one
// leaves the card as it was.
class TestOverviewCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void salesCardComparisons_data();
    void salesCardComparisons();
};

void TestOverviewCards::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestOverviewCards::salesCardComparisons_data()
{
    // The block is raw JSON text to be placed in the payload. An expected chip is its change and
    // its label joined by a space.
    QTest::addColumn<QByteArray>("blockText");
    QTest::addColumn<QStringList>("chips");

    QTest::newRow("no block") << QByteArray() << QStringList();
    // Here "current" is a string where the other rows have an object, so the block is dropped as a
    // whole.
    QTest::newRow("an unreadable block") << QByteArray(R"({"current": "hoje"})") << QStringList();
    // 1500.75 / 1200 = 1.2506, shown as +25,1%; 1500.75 / 1600 = 0.9380, shown as -6,2%. A null
    // total gives "sem histórico" instead of a percentage. 18 March 2026 is a Wednesday, hence
    // "quarta passada".
    QTest::newRow("today against three stretches")
        << QByteArray(R"({"until": "14:30",
              "current": {"start": "2026-03-18", "end": "2026-03-18", "total": 1500.75},
              "references": [
                {"kind": "yesterday", "start": "2026-03-17", "end": "2026-03-17", "total": 1200},
                {"kind": "sameWeekdayLastWeek", "start": "2026-03-11", "end": "2026-03-11",
                 "total": 1600},
                {"kind": "sameDayLastYear", "start": "2025-03-18", "end": "2025-03-18",
                 "total": null}]})")
        << QStringList{QStringLiteral("+25,1% vs ontem"),
                       QStringLiteral("-6,2% vs quarta passada"),
                       QStringLiteral("sem histórico vs ano passado")};
    // Both stretches are 28 days long. Equal totals give "0,0%" without a sign.
    QTest::newRow("a period against the one before")
        << QByteArray(R"({"current": {"start": "2026-02-01", "end": "2026-02-28", "total": 1500.75},
              "references": [{"kind": "previousPeriod", "start": "2026-01-04",
                              "end": "2026-01-31", "total": 1500.75}]})")
        << QStringList{QStringLiteral("0,0% vs período anterior")};
}

void TestOverviewCards::salesCardComparisons()
{
    QFETCH(QByteArray, blockText);
    QFETCH(QStringList, chips);
    // The outer object is left open so that the block can be appended as another member; the
    // closing brace is added when the text is parsed.
    QByteArray payload = R"({"metrics": {"sales": 1500.75})";
    if (!blockText.isEmpty())
        payload += R"(, "comparacoes": )" + blockText;
    OverviewPage page(DashboardData::fromJson(test::parseObject(payload + '}')));
    page.resize(480, 1600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    auto *card = page.findChild<OverviewSalesCard *>();
    QVERIFY(card);
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("overviewSalesValue"))->text(),
             QStringLiteral("R$ 1.500,75"));
    auto *row = card->findChild<QWidget *>(QStringLiteral("overviewSalesComparisons"));
    // Without chips the row widget is not created at all, so no empty strip is left under the
    // total.
    QCOMPARE(row != nullptr, !chips.isEmpty());
    QStringList shown;
    for (auto *chip : card->findChildren<SalesComparisonChip *>()) {
        shown.append(chip->change().text + QLatin1Char(' ') + chip->labelText());
        // Every chip fits the narrow card.
        QVERIFY(chip->isVisible());
        // A chip's own geometry is relative to its direct parent, so its corner is mapped into the
        // card's coordinates before the two rectangles are compared.
        QVERIFY(card->rect().contains(QRect(chip->mapTo(card, QPoint()), chip->size())));
    }
    // Lists compare element by element, so the chips must also appear in the order of the block's
    // references.
    QCOMPARE(shown, chips);
}

QTEST_MAIN(TestOverviewCards)
#include "tst_overview_cards.moc"
