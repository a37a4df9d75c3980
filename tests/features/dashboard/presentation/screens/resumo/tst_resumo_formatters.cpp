/*
 * Checks the text and number helpers behind the summary page: money and percent texts, the period
 * title, the alert list, goal figures, pacing lines, and the conversion between whole cents and
 * text. Most checks are table driven: a _data slot lists inputs with the expected result, and the
 * slot of the same name fetches one row and compares. The alert checks build their stores and
 * sales by hand instead, because what matters there is which lines appear together and in what
 * order. No state passes from one check to the next.
 */
#include "features/dashboard/presentation/screens/resumo/monthly_goal_money.h"
#include "features/dashboard/presentation/screens/resumo/resumo_formatters.h"

#include <QTest>

#include <limits>

using namespace orvex;

namespace {

DashboardStore store(const QString &id, const QString &code, const char *name)
{
    DashboardStore s;
    s.id = id;
    s.code = code;
    s.tradeName = QString::fromUtf8(name);
    return s;
}

MonthlyStoreSale sale(qint64 storeId, double total)
{
    MonthlyStoreSale s;
    s.storeId = storeId;
    s.total = total;
    return s;
}

} // namespace

// QTest finds these slots by name. For a slot with a _data partner it runs the partner first, then
// the slot once per row. A new check has to be declared under private slots, or it never runs.
class TestResumoFormatters : public QObject
{
    Q_OBJECT
private slots:
    void currency_data();
    void currency();
    void percent_data();
    void percent();
    void movementTitle_data();
    void movementTitle();
    void alerts();
    void alertsOfAOneStoreGroup();
    void goalFigures_data();
    void goalFigures();
    void pacing_data();
    void pacing();
    void centsFromCurrency_data();
    void centsFromCurrency();
    void typedText_data();
    void typedText();
};

// Money is rounded to two decimals, with a dot between thousands. The sign stands after the
// currency mark, and a value that rounds to zero loses it: -0.001 reads R$ 0,00. NaN and infinity
// also show as zero.
void TestResumoFormatters::currency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "R$ 0,00";
    QTest::newRow("thousands") << 1234567.891 << "R$ 1.234.567,89";
    QTest::newRow("three digits, no dot") << 999.5 << "R$ 999,50";
    QTest::newRow("minus after the blank") << -1234.5 << "R$ -1.234,50";
    QTest::newRow("minus and three digits") << -123.0 << "R$ -123,00";
    QTest::newRow("tiny negative rounds to zero") << -0.001 << "R$ 0,00";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "R$ 0,00";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "R$ 0,00";
}

void TestResumoFormatters::currency()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(resumoCurrency(value), text);
}

// The input is already a percentage, so 12.34 becomes 12,3% without a factor of 100. The true tie
// is -3.25, which a double holds exactly: it goes away from zero to -3,3%, where rounding half to
// even would give -3,2%.
void TestResumoFormatters::percent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one decimal") << 12.34 << "12,3%";
    QTest::newRow("rounds half up") << 12.36 << "12,4%";
    QTest::newRow("over a hundred") << 150.0 << "150,0%";
    QTest::newRow("negative") << -3.25 << "-3,3%";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0,0%";
}

void TestResumoFormatters::percent()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(resumoPercent(value), text);
}

void TestResumoFormatters::movementTitle_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("title");
    QTest::newRow("one day") << QDate(2025, 3, 5) << QDate(2025, 3, 5)
                             << "Movimento do Dia 05/03/2025";
    QTest::newRow("several days") << QDate(2025, 3, 1) << QDate(2025, 3, 5)
                                  << "Movimento de 01/03/2025 ate 05/03/2025";
}

void TestResumoFormatters::movementTitle()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, title);
    QCOMPARE(detail::movementTitle(start, end), title);
}

void TestResumoFormatters::alerts()
{
    // No sales, no purchases, three stores without monthly sales: five lines at most.
    const QList<DashboardStore> stores = {store(QStringLiteral("1"), QStringLiteral("01"), "A"),
                                          store(QStringLiteral("2"), QStringLiteral(" "), "B"),
                                          store(QStringLiteral("3"), QStringLiteral("03"), "C"),
                                          store(QStringLiteral("4"), QStringLiteral("04"), "D")};
    // Two general lines plus one for each of the four stores would make six, so the limit of five
    // cuts off D. B has a blank code, and its line falls back to the id: "2 - B".
    const QList<ResumoAlert> all = resumoAlerts({}, {}, stores, {}, {});
    QCOMPARE(all.size(), 5);
    QCOMPARE(all[0].message, QStringLiteral("Nao ha vendas no periodo selecionado."));
    QVERIFY(all[1].message.startsWith(QStringLiteral("Nao ha compras fiscais no periodo.")));
    QCOMPARE(all[2].message, QStringLiteral("01 - A nao tem vendas no periodo selecionado."));
    QCOMPARE(all[3].message, QStringLiteral("2 - B nao tem vendas no periodo selecionado."));
    QCOMPARE(all[4].accent, ResumoAlert::Accent::Red);

    // Only selected stores, and a store with month sales is left out.
    const QList<ResumoAlert> some =
        resumoAlerts({}, {}, stores, {QStringLiteral("1"), QStringLiteral("3")}, {sale(1, 500)});
    // The two general lines stay and the selection leaves stores 1 and 3. Store 1 has 500 of month
    // sales, so 03 is the one store line. An empty selection, as above, stands for the whole
    // group.
    QCOMPARE(some.size(), 3);
    QCOMPARE(some[2].message, QStringLiteral("03 - C nao tem vendas no periodo selecionado."));

    // Sales without a cost of sales.
    ResumoSalesPeriod period;
    period.salesTotal = 100;
    period.purchasesTotal = 50;
    // The stores have no month sales here either, yet no store line appears: with sales and
    // purchases in the period, the missing cost is all that is reported.
    const QList<ResumoAlert> costs = resumoAlerts(period, {}, stores, {}, {});
    QCOMPARE(costs.size(), 1);
    QVERIFY(costs[0].message.startsWith(QStringLiteral("Custos de venda zerados")));
    RentabilidadeData rentabilidade;
    rentabilidade.lucroBruto = 10;
    // Setting lucroBruto alone is enough to silence the cost alert; ultimoCusto keeps its default.
    QVERIFY(resumoAlerts(period, rentabilidade, stores, {}, {}).isEmpty());
}

void TestResumoFormatters::alertsOfAOneStoreGroup()
{
    const QList<ResumoAlert> alerts =
        resumoAlerts({}, {}, {store(QStringLiteral("1"), QStringLiteral("01"), "A")}, {}, {});
    QCOMPARE(alerts.size(), 2); // no store lines with a single store
}

// remaining is goal minus realized, never below zero, and ratio is realized over goal, held
// between 0 and 1. With -100 realized of 1000, 1100 is missing and the ratio stops at 0. A goal of
// zero or less gives 0 for both, so nothing is divided by zero.
void TestResumoFormatters::goalFigures_data()
{
    QTest::addColumn<double>("realized");
    QTest::addColumn<double>("goal");
    QTest::addColumn<double>("remaining");
    QTest::addColumn<double>("ratio");
    QTest::newRow("half way") << 500.0 << 1000.0 << 500.0 << 0.5;
    QTest::newRow("goal 0") << 1000.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative goal counts as 0") << 10.0 << -5.0 << 0.0 << 0.0;
    QTest::newRow("over the goal") << 1500.0 << 1000.0 << 0.0 << 1.0;
    QTest::newRow("losses") << -100.0 << 1000.0 << 1100.0 << 0.0;
}

void TestResumoFormatters::goalFigures()
{
    QFETCH(double, realized);
    QFETCH(double, goal);
    QFETCH(double, remaining);
    QFETCH(double, ratio);
    const ResumoGoalFigures figures = resumoGoalFigures(realized, goal);
    QCOMPARE(figures.remaining, remaining);
    QCOMPARE(figures.ratio, ratio);
}

void TestResumoFormatters::pacing_data()
{
    QTest::addColumn<std::optional<double>>("required");
    QTest::addColumn<std::optional<double>>("projection");
    QTest::addColumn<std::optional<double>>("share");
    QTest::addColumn<QString>("requiredText");
    QTest::addColumn<QString>("projectionText");

    // A typed empty value, because a row entry must have exactly the column's type and
    // std::nullopt has its own. For the same reason the numbers below are written as doubles:
    // std::optional(2000) would hold an int.
    const std::optional<double> none;
    QTest::newRow("both lines") << std::optional(877257.5348) << std::optional(17737191.57)
                                << std::optional(65.786)
                                << "Ritmo necessário: R$ 877.257,53 por dia"
                                << "Projeção do mês: R$ 17.737.191,57 (65,8% da meta)";
    QTest::newRow("goal reached: no pace")
        << none << std::optional(108500.0) << std::optional(175.0) << ""
        << "Projeção do mês: R$ 108.500,00 (175,0% da meta)";
    QTest::newRow("no goal: projection without a share")
        << none << std::optional(31000.0) << none << ""
        << "Projeção do mês: R$ 31.000,00";
    QTest::newRow("nothing to project yet")
        << std::optional(2000.0) << none << none << "Ritmo necessário: R$ 2.000,00 por dia"
        << "";
}

// The pacing is filled in by hand, so this checks wording and not arithmetic. A missing pace or
// projection gives an empty text; a missing share drops just the bracket after the projection.
void TestResumoFormatters::pacing()
{
    QFETCH(std::optional<double>, required);
    QFETCH(std::optional<double>, projection);
    QFETCH(std::optional<double>, share);
    QFETCH(QString, requiredText);
    QFETCH(QString, projectionText);
    MonthPacing pacing;
    pacing.requiredPerDay = required;
    pacing.projection = projection;
    pacing.projectionPercent = share;
    QCOMPARE(resumoRequiredPaceText(pacing), requiredText);
    QCOMPARE(resumoProjectionText(pacing), projectionText);
}

// Works on whole cents, and the minus stands before the currency mark, unlike in resumoCurrency.
// The largest row fails if the amount passes through a double, which cannot hold
// 9223372036854775807 exactly.
void TestResumoFormatters::centsFromCurrency_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << qint64(123456) << "R$ 1.234,56";
    QTest::newRow("cents only") << qint64(5) << "R$ 0,05";
    QTest::newRow("negative") << qint64(-250) << "-R$ 2,50";
    QTest::newRow("millions") << qint64(123456789) << "R$ 1.234.567,89";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << "R$ 92.233.720.368.547.758,07";
}

void TestResumoFormatters::centsFromCurrency()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(detail::formatCurrencyFromCents(cents), text);
}

// The digits of the text are read as a count of cents and everything else is skipped: "R$ 0,015"
// gives 0015, which is 15 cents. Text without digits is a valid 0, while a count beyond qint64
// gives no value, so the two cases stay apart.
void TestResumoFormatters::typedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("fits");
    QTest::newRow("digits shift in from the right") << "R$ 0,015" << qint64(15) << true;
    QTest::newRow("pasted amount") << "R$ 1.500,00" << qint64(150000) << true;
    QTest::newRow("pasted with comma") << "1.234,56" << qint64(123456) << true;
    QTest::newRow("letters only") << "abc" << qint64(0) << true;
    QTest::newRow("empty") << "" << qint64(0) << true;
    QTest::newRow("largest count")
        << "9223372036854775807" << std::numeric_limits<qint64>::max() << true;
    QTest::newRow("one digit too many") << "92233720368547758070" << qint64(0) << false;
    QTest::newRow("just past the largest") << "9223372036854775808" << qint64(0) << false;
}

void TestResumoFormatters::typedText()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QFETCH(bool, fits);
    const std::optional<qint64> read = centsFromText(text);
    QCOMPARE(read.has_value(), fits);
    // An empty optional must not be dereferenced, so the cents column of a row that does not fit
    // is a filler.
    if (fits)
        QCOMPARE(*read, cents);
}

// Supplies main(). The moc include has to follow because the Q_OBJECT class is declared in this
// .cpp and not in a header.
QTEST_MAIN(TestResumoFormatters)
#include "tst_resumo_formatters.moc"
