/*
 * Checks how sales comparisons are worded and coloured: the percent change, the short label, the
 * tooltip and the chip widget that shows them. Most checks are table driven: a slot ending in
 * _data fills rows, and QtTest then runs the slot of the same base name once per row, which
 * fetches the columns by name. The text checks call plain functions, while the last one builds a
 * real widget row and compares its chip with those same functions. Expected strings are Brazilian
 * Portuguese, with a decimal comma, dots between thousands and day/month dates.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/sales_comparison_chip.h"

#include <QTest>

#include <limits>

using namespace orvex;

using OptionalAmount = std::optional<double>;
// QFETCH and addColumn need these types registered with the meta-type system. The macro
// specialises a Qt template, so it has to stay at global scope, outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(OptionalAmount)
Q_DECLARE_METATYPE(orvex::SalesComparisons)
Q_DECLARE_METATYPE(orvex::SalesComparisonReference)

namespace {

using Direction = SalesChange::Direction;
using Kind = SalesComparisonKind;

// Builds a single-day comparison on a fixed Wednesday, 18 March 2026, cut off at the given time.
// The fixed date keeps the expected texts independent of the day the tests run.
SalesComparisons todayAt(QTime until)
{
    SalesComparisons c;
    c.until = until;
    c.start = QDate(2026, 3, 18);
    c.end = c.start;
    c.current = 1500;
    return c;
}

} // namespace

// QtTest finds the private slots through the meta-object, so a data slot and its test are paired
// by name alone; renaming one without the other breaks the pair.
class TestSalesComparisonChip : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once, before the first test function.
    void initTestCase();
    void percentText_data();
    void percentText();
    void labels_data();
    void labels();
    void tooltip_data();
    void tooltip();
    void chipTone_data();
    void chipTone();
};

void TestSalesComparisonChip::initTestCase()
{
    AppTheme::installFonts();
}

void TestSalesComparisonChip::percentText_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<OptionalAmount>("base");
    // Directions travel as int because the enum is not registered as a meta-type here; the test
    // casts them back.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");

    // The text goes through fromUtf8 because the expected strings hold accented letters.
    auto row =
        [](const char *name, double current, OptionalAmount base, Direction d, const char *text) {
            QTest::newRow(name) << current << base << int(d) << QString::fromUtf8(text);
        };
    row("a gain", 1100, 1000.0, Direction::up, "+10,0%");
    row("a loss", 900, 1000.0, Direction::down, "-10,0%");
    row("one decimal", 1000, 999.0, Direction::up, "+0,1%");
    // The change is -0.04%, which rounds to 0,0%. Direction must follow the rounded figure, so the
    // row expects flat and no minus sign.
    row("a loss below a tenth is flat", 999.6, 1000.0, Direction::flat, "0,0%");
    row("no change", 1000, 1000.0, Direction::flat, "0,0%");
    // (150000 - 100) / 100 is 1499, or 149900%, enough to need a thousands separator.
    row("thousands grouped", 150000, 100.0, Direction::up, "+149.900,0%");
    row("nothing sold now", 0, 1000.0, Direction::down, "-100,0%");
    row("no base", 1000, std::nullopt, Direction::noHistory, "sem histórico");
    row("a base of 0 is no history, not infinity",
        1000,
        0.0,
        Direction::noHistory,
        "sem histórico");
    row("a base below 0 is no history", 1000, -5.0, Direction::noHistory, "sem histórico");
    // NaN compares false with everything, so a check written as base <= 0 would let it through.
    row("a base that is no number",
        1000,
        std::numeric_limits<double>::quiet_NaN(),
        Direction::noHistory,
        "sem histórico");
}

void TestSalesComparisonChip::percentText()
{
    QFETCH(double, current);
    QFETCH(OptionalAmount, base);
    QFETCH(int, direction);
    QFETCH(QString, text);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(salesChange(current, base), (SalesChange{Direction(direction), text}));
}

void TestSalesComparisonChip::labels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("label");
    QTest::newRow("yesterday") << int(Kind::yesterday) << QDate(2026, 3, 17)
                               << QStringLiteral("vs ontem");
    // The weekday name comes from the start date, and the adjective agrees with its gender: quarta
    // passada, but sábado passado in the next row.
    QTest::newRow("a Wednesday a week ago") << int(Kind::sameWeekdayLastWeek) << QDate(2026, 3, 11)
                                            << QStringLiteral("vs quarta passada");
    QTest::newRow("a Saturday a week ago") << int(Kind::sameWeekdayLastWeek) << QDate(2026, 3, 14)
                                           << QStringLiteral("vs sábado passado");
    // A null date has no weekday to name, so the label falls back to the generic week.
    QTest::newRow("a week ago without a date")
        << int(Kind::sameWeekdayLastWeek) << QDate() << QStringLiteral("vs semana passada");
    QTest::newRow("a year ago") << int(Kind::sameDayLastYear) << QDate(2025, 3, 18)
                                << QStringLiteral("vs ano passado");
    QTest::newRow("the period before")
        << int(Kind::previousPeriod) << QDate(2026, 1, 4) << QStringLiteral("vs período anterior");
}

void TestSalesComparisonChip::labels()
{
    QFETCH(int, kind);
    QFETCH(QDate, start);
    QFETCH(QString, label);
    // End repeats start and the amount stays 1.0, so the rows vary only in kind and start date.
    QCOMPARE(salesComparisonLabel({Kind(kind), start, start, 1.0}), label);
}

void TestSalesComparisonChip::tooltip_data()
{
    QTest::addColumn<SalesComparisons>("comparisons");
    QTest::addColumn<SalesComparisonReference>("reference");
    QTest::addColumn<QString>("text");

    QTest::newRow("yesterday up to the hour")
        << todayAt(QTime(14, 30))
        << SalesComparisonReference{Kind::yesterday, QDate(2026, 3, 17), QDate(2026, 3, 17), 1234.5}
        << QStringLiteral("Hoje até 14:30: R$ 1.500,00\nOntem (17/03) até 14:30: R$ 1.234,50");
    QTest::newRow("the same weekday")
        << todayAt(QTime(9, 0))
        << SalesComparisonReference{Kind::sameWeekdayLastWeek,
                                    QDate(2026, 3, 11),
                                    QDate(2026, 3, 11),
                                    10.0}
        << QStringLiteral(
               "Hoje até 09:00: R$ 1.500,00\nQuarta passada (11/03) até 09:00: R$ 10,00");
    // A missing amount reads "sem vendas" instead of R$ 0,00, and the date carries its year
    // because it differs from the current one.
    QTest::newRow("a year ago without sales")
        << todayAt(QTime(23, 0))
        << SalesComparisonReference{Kind::sameDayLastYear,
                                    QDate(2025, 3, 18),
                                    QDate(2025, 3, 18),
                                    std::nullopt}
        << QStringLiteral("Hoje até 23:00: R$ 1.500,00\n"
                          "Mesmo dia do ano passado (18/03/2025) até 23:00: sem vendas");
    // No cut-off time is set here, so the expected text names date ranges without an "até" part.
    SalesComparisons month;
    month.start = QDate(2026, 2, 1);
    month.end = QDate(2026, 2, 28);
    // The year is decided per date: 05/12/2025 shows it, while 31/01 falls in the same year as the
    // current period and does not.
    QTest::newRow("whole days of the period before, across a year")
        << month
        << SalesComparisonReference{Kind::previousPeriod,
                                    QDate(2025, 12, 5),
                                    QDate(2026, 1, 31),
                                    99.0}
        << QStringLiteral("Período (01/02 a 28/02): R$ 1.500,00\n"
                          "Período anterior (05/12/2025 a 31/01): R$ 99,00");
}

void TestSalesComparisonChip::tooltip()
{
    QFETCH(SalesComparisons, comparisons);
    QFETCH(SalesComparisonReference, reference);
    QFETCH(QString, text);
    // The current total is passed separately from the comparisons; the month row leaves its
    // current field unset and still expects R$ 1.500,00.
    QCOMPARE(salesComparisonTooltip(comparisons, 1500, reference), text);
}

void TestSalesComparisonChip::chipTone_data()
{
    QTest::addColumn<OptionalAmount>("base");
    QTest::addColumn<QColor>("tone");
    // The test sets current sales to 200, so a base of 100 is a gain and the 300 in the next row
    // is a loss.
    QTest::newRow("up in the success colour")
        << OptionalAmount(100.0) << QColor::fromRgba(brand::green);
    QTest::newRow("down in the error colour")
        << OptionalAmount(300.0) << QColor::fromRgba(brand::red);
    QTest::newRow("no history muted") << OptionalAmount() << QColor::fromRgba(brand::slate);
}

void TestSalesComparisonChip::chipTone()
{
    QFETCH(OptionalAmount, base);
    QFETCH(QColor, tone);
    SalesComparisons comparisons = todayAt(QTime(15, 0));
    comparisons.current = 200;
    const SalesComparisonReference reference{
        Kind::yesterday, QDate(2026, 3, 17), QDate(2026, 3, 17), base};
    // With a null parent, no other widget owns the row, so the unique_ptr deletes it together with
    // its child chip.
    std::unique_ptr<QWidget> row(salesComparisonRow(
        comparisons, 200, {reference}, SalesComparisonChip::Backdrop::surface, nullptr));
    QVERIFY(row);
    auto *chip = row->findChild<SalesComparisonChip *>();
    QVERIFY(chip);
    QCOMPARE(chip->toneColor(), tone);
    QCOMPARE(chip->labelText(), QStringLiteral("vs ontem"));
    QCOMPARE(chip->toolTip(), salesComparisonTooltip(comparisons, 200, reference));
    // An empty reference list must give a null pointer, not an empty row, so callers have to check
    // the result.
    QVERIFY(
        !salesComparisonRow(comparisons, 200, {}, SalesComparisonChip::Backdrop::brand, nullptr));
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// definition.
QTEST_MAIN(TestSalesComparisonChip)
#include "tst_sales_comparison_chip.moc"
