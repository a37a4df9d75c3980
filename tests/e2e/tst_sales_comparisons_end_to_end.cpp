#include "app/orvex_bi_app.h"
#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/segmented_selector.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"
#include "features/dashboard/presentation/overview/overview_cards.h"
#include "features/dashboard/presentation/sales_comparison_chip.h"
#include "features/dashboard/presentation/screens/vendas/comparativos_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_charts.h"
#include "features/dashboard/presentation/screens/vendas/vendas_tab_body.h"
#include "standin_process.h"
#include "support/dashboard_driver.h"
#include "support/screenshot.h"

#include <sqlite3.h>

#include <QTest>
#include <QTime>

#include <cmath>
#include <map>

using namespace orvex;

namespace {

using Kind = SalesComparisonKind;

// Days counted from 1970-01-01 as day 0, the form in which the day column is queried.
int dayNumber(const QDate &date)
{
    return int(QDate(1970, 1, 1).daysTo(date));
}

struct StoreRow
{
    qint64 id = 0;
    QString label; // as the sales page names it: code - trade name
};

// A stretch of days whose last day stops at `until` (invalid: the whole day).
struct Stretch
{
    // Decides only the label expected on the chip; the sums depend on the two dates, both of which
    // are included.
    Kind kind = Kind::previousPeriod;
    QDate first;
    QDate last;
};

// What one chip must show: the label and the two amounts it compares.
struct ExpectedChip
{
    QString label;
    // Both amounts are in currency units, while the database sums are in cents, so callers divide
    // by 100.
    double current = 0;
    double base = 0;
};

// The main network's stores and their sales, read from the stand-in's own database.
class ChainDatabase
{
public:
    explicit ChainDatabase(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // all the same. The null left behind is what isOpen tests.
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // Closing works only because each query below finalizes its statement; closing a null handle
    // does nothing.
    ~ChainDatabase() { sqlite3_close(m_db); }
    bool isOpen() const { return m_db != nullptr; }

    // The order by id matters: the test takes the last entry for the newest store.
    QList<StoreRow> stores() const
    {
        QList<StoreRow> rows;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db,
                               "SELECT id, code, trade_name FROM store WHERE group_id = 101 "
                               "ORDER BY id",
                               -1,
                               &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows.append({sqlite3_column_int64(statement, 0),
                             text(statement, 1) + QStringLiteral(" - ") + text(statement, 2)});
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // Cents sold per store in the stretch, the last day up to `until` when valid: its
    // hours before that one whole and the hour it falls in by the minutes gone, since
    // the database keeps sales per hour (and today's rows stop at that minute already).
    std::map<qint64, qint64> sales(const Stretch &stretch, const QTime &until) const
    {
        // Kept as fractions while adding up, because an hour that is cut short can yield part of a
        // cent; rounding each row would let the errors pile up.
        std::map<qint64, double> cents;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db,
                               "SELECT h.store_id, h.day, h.hour, h.total_cents FROM sales_hour h "
                               "JOIN store s ON s.id = h.store_id WHERE s.group_id = 101 "
                               "AND h.day BETWEEN ?1 AND ?2",
                               -1,
                               &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_int(statement, 1, dayNumber(stretch.first));
            sqlite3_bind_int(statement, 2, dayNumber(stretch.last));
            const int lastDay = dayNumber(stretch.last);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const qint64 store = sqlite3_column_int64(statement, 0);
                const int day = sqlite3_column_int(statement, 1);
                const int hour = sqlite3_column_int(statement, 2);
                // With until at 14:30, on the last day the 13 h row counts whole, 10000 cents in
                // the 14 h row count as 5000, and the 15 h row counts as nothing. Rows of earlier
                // days in the stretch are not cut.
                double share = 1.0;
                if (until.isValid() && day == lastDay)
                    share = hour < until.hour()
                                ? 1.0
                                : (hour == until.hour() ? until.minute() / 60.0 : 0.0);
                cents[store] += double(sqlite3_column_int64(statement, 3)) * share;
            }
        }
        sqlite3_finalize(statement);
        // Each store is rounded once, to whole cents. A store without any row in the stretch has
        // no entry, and storeOf turns that into 0.
        std::map<qint64, qint64> rounded;
        for (const auto &[store, amount] : cents)
            rounded[store] = std::llround(amount);
        return rounded;
    }

private:
    // Copies the column's text at once, since SQLite's pointer does not outlive the next step.
    static QString text(sqlite3_stmt *statement, int column)
    {
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
    }

    sqlite3 *m_db = nullptr;
};

// Adds the amounts already rounded per store, so the network's total equals the sum of its store
// rows. Two stores with 0.5 cents each give 2 here, where rounding only the total would give 1.
qint64 totalOf(const std::map<qint64, qint64> &byStore)
{
    qint64 sum = 0;
    for (const auto &[store, cents] : byStore)
        sum += cents;
    return sum;
}

qint64 storeOf(const std::map<qint64, qint64> &byStore, qint64 store)
{
    const auto it = byStore.find(store);
    return it == byStore.end() ? 0 : it->second;
}

// A missing row gives an empty list, so checkChips fails on the number of chips instead of
// crashing on a null pointer.
QList<SalesComparisonChip *> chipsIn(const QWidget *row)
{
    return row ? row->findChildren<SalesComparisonChip *>() : QList<SalesComparisonChip *>();
}

} // namespace

// Today so far and any other period against earlier stretches, from the stand-in at
// several times of day: every figure the overview's sales card and the sales page's
// store rows show is what the stand-in's database holds for those stretches.
class TestSalesComparisonsEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest finds this function by its _data suffix and runs the test once for each row it adds.
    void comparisonsMatchTheDatabase_data();
    void comparisonsMatchTheDatabase();

private:
    // Not a slot, so QtTest does not run it as a test. Callers check currentTestFailed after it,
    // since a failure here ends only this function.
    void checkChips(const QList<SalesComparisonChip *> &chips, const QList<ExpectedChip> &expected);
};

void TestSalesComparisonsEndToEnd::initTestCase()
{
    AppTheme::installFonts();
}

void TestSalesComparisonsEndToEnd::comparisonsMatchTheDatabase_data()
{
    // The column names and types must match the QFETCH lines in the test.
    QTest::addColumn<QTime>("timeOfDay");
    QTest::addColumn<int>("days"); // 1: "Hoje"
    QTest::addColumn<QString>("screenshots");
    // At a full hour the hour just begun contributes nothing to the earlier days; 14:30 is the row
    // that tests a split hour. An empty last column means that no screenshots are taken.
    QTest::newRow("today at 09:00") << QTime(9, 0) << 1 << QString();
    QTest::newRow("today at 14:30") << QTime(14, 30) << 1 << QStringLiteral("today");
    QTest::newRow("today at 23:00") << QTime(23, 0) << 1 << QString();
    QTest::newRow("thirty days at 15:00") << QTime(15, 0) << 30 << QStringLiteral("thirty-days");
}

void TestSalesComparisonsEndToEnd::checkChips(const QList<SalesComparisonChip *> &chips,
                                              const QList<ExpectedChip> &expected)
{
    // Comes first because the loop uses the same index in both lists.
    QCOMPARE(chips.size(), expected.size());
    for (qsizetype i = 0; i < chips.size(); ++i) {
        const ExpectedChip &want = expected.at(i);
        SalesComparisonChip *chip = chips.at(i);
        QCOMPARE(chip->labelText(), want.label);
        // Compares the change computed from the database amounts; the tooltip checks below cover
        // the amounts themselves, which a matching percentage alone would not prove.
        QCOMPARE(chip->change(), salesChange(want.current, want.base));
        const QString tooltip = chip->toolTip();
        // The colon before and the line break after pin down the whole amount, so a longer number
        // that merely contains it does not match.
        QVERIFY2(tooltip.contains(QStringLiteral(": ") + formatBrazilianCurrency(want.current) +
                                  QLatin1Char('\n')),
                 qPrintable(tooltip));
        // A base of zero appears as words and not as a zero amount.
        const QString before =
            want.base > 0 ? formatBrazilianCurrency(want.base) : QStringLiteral("sem vendas");
        QVERIFY2(tooltip.endsWith(QStringLiteral(": ") + before), qPrintable(tooltip));
    }
}

void TestSalesComparisonsEndToEnd::comparisonsMatchTheDatabase()
{
    QFETCH(QTime, timeOfDay);
    QFETCH(int, days);
    QFETCH(QString, screenshots);

    // Created before the database and the app, so it is destroyed last when a failed check returns
    // early.
    StandinProcess standin;
    QVERIFY2(standin.start({QStringLiteral("--dataset"),
                            QStringLiteral("demo"),
                            QStringLiteral("--quiet"),
                            QStringLiteral("--time-of-day"),
                            timeOfDay.toString(QStringLiteral("HH:mm"))}),
             qPrintable(standin.output()));
    const ChainDatabase db(standin.databasePath());
    QVERIFY(db.isOpen());
    const QList<StoreRow> stores = db.stores();
    // Fixes the number of stores, so that a query finding too few cannot make the later loop over
    // them pass unnoticed.
    QCOMPARE(stores.size(), 7);

    // The stretches the stand-in's own sales are summed over.
    const QDate today = pinnedToday();
    // Both ends count, hence 1 - days: for thirty days ending June 30 it starts on June 1, and for
    // one day it is today alone.
    const Stretch current{Kind::previousPeriod, today.addDays(1 - days), today};
    QList<Stretch> references;
    if (days == 1) {
        references = {{Kind::yesterday, today.addDays(-1), today.addDays(-1)},
                      {Kind::sameWeekdayLastWeek, today.addDays(-7), today.addDays(-7)},
                      {Kind::sameDayLastYear, today.addYears(-1), today.addYears(-1)}};
        // Qt's addYears(-1) turns February 29, 2024 into February 28, 2023; the expected day is
        // March 1, 2023 instead.
        if (today.month() == 2 && today.day() == 29)
            references.last().first = references.last().last = QDate(today.year() - 1, 3, 1);
    } else {
        // Shifts the whole stretch back by its own length: June 1 to 30 is compared with May 2 to
        // 31, without a gap or an overlap.
        references = {{Kind::previousPeriod, current.first.addDays(-days), today.addDays(-days)}};
    }
    const auto currentSales = db.sales(current, {});
    QList<std::map<qint64, qint64>> referenceSales;
    // Earlier stretches end at the same time of day as today. The results share their index with
    // references.
    for (const Stretch &stretch : references)
        referenceSales.append(db.sales(stretch, timeOfDay));
    auto labelOf = [](const Stretch &s) {
        return salesComparisonLabel({s.kind, s.first, s.last, std::nullopt});
    };

    auto app = test::appPointedAt(standin, QSize(1280, 900));
    test::signInToDashboard(*app);
    if (QTest::currentTestFailed())
        return;
    auto *shell = app->findChild<DashboardShell *>();
    // The one-day rows keep the period the dashboard opens on, which has to be today for the
    // figures to match.
    if (days == 30) {
        test::showLastThirtyDays(*app);
        if (QTest::currentTestFailed())
            return;
    }

    // The overview's sales card: the whole network.
    // The page a load replaces may linger until its deletion; the one shown counts.
    OverviewSalesCard *card = nullptr;
    // The lambda runs again on each poll, so a card that becomes visible late is still found.
    QTRY_VERIFY([&] {
        for (OverviewSalesCard *each : app->findChildren<OverviewSalesCard *>()) {
            if (each->isVisible())
                card = each;
        }
        return card != nullptr;
    }());
    QList<ExpectedChip> expected;
    for (qsizetype i = 0; i < references.size(); ++i)
        expected.append({labelOf(references.at(i)),
                         double(totalOf(currentSales)) / 100.0,
                         double(totalOf(referenceSales.at(i))) / 100.0});
    checkChips(chipsIn(card->findChild<QWidget *>(QStringLiteral("overviewSalesComparisons"))),
               expected);
    if (QTest::currentTestFailed())
        return;
    if (!screenshots.isEmpty()) {
        test::saveScreenshot(app.get(), QStringLiteral("e2e-comparisons-%1-1280").arg(screenshots));
        app->resize(480, 900);
        test::saveScreenshot(app.get(), QStringLiteral("e2e-comparisons-%1-480").arg(screenshots));
        // Back to the wide window, so the clicks that follow meet the same layout whether or not
        // screenshots were taken.
        app->resize(1280, 900);
    }

    // The sales page's store rows: each store of the network.
    QVERIFY(test::DashboardDriver(*shell).openPage(DashboardPageId::vendas));
    detail::VendasTabBody *page = nullptr;
    // The same search as for the card: only a visible page is taken, so a hidden one left by a
    // load is ignored.
    QTRY_VERIFY([&] {
        for (detail::VendasTabBody *each : app->findChildren<detail::VendasTabBody *>()) {
            if (each->isVisible())
                page = each;
        }
        return page != nullptr;
    }());
    auto *tabs = page->findChild<SegmentedSelector *>(QStringLiteral("vendasTabs"));
    QVERIFY(tabs);
    QTest::mouseClick(tabs->segment(1), Qt::LeftButton);
    // The tab must have changed before its chart is looked up and its rows are read.
    QTRY_COMPARE(page->currentTab(), 1);
    auto *chart = page->findChild<VendasStoreComparisonChart *>();
    QTRY_VERIFY(chart && chart->isVisible());
    const QList<detail::StoreTotalRow *> rows = chart->rows();
    // Together with the lookup by name below, this shows that the chart has no rows beyond the
    // network's stores.
    QCOMPARE(rows.size(), stores.size());
    for (const StoreRow &store : stores) {
        // Rows are found by name, because the chart need not list the stores in id order.
        const auto row = std::find_if(
            rows.cbegin(), rows.cend(), [&](auto *r) { return r->nameText() == store.label; });
        QVERIFY2(row != rows.cend(), qPrintable(store.label));
        QList<ExpectedChip> storeExpected;
        for (qsizetype i = 0; i < references.size(); ++i)
            storeExpected.append({labelOf(references.at(i)),
                                  double(storeOf(currentSales, store.id)) / 100.0,
                                  double(storeOf(referenceSales.at(i), store.id)) / 100.0});
        checkChips(chipsIn((*row)->findChild<QWidget *>(QStringLiteral("vendasStoreComparisons"))),
                   storeExpected);
        // Stops at the first store that fails, so its messages are not buried under those of the
        // others.
        if (QTest::currentTestFailed())
            return;
    }

    // The newest store opened within the last year: a year ago it sold nothing, and its
    // comparison says so instead of an infinite gain.
    if (days == 1) {
        const StoreRow &newest = stores.last();
        // For one day the last reference is the same day last year, so this confirms that the data
        // really has the case tested here.
        QCOMPARE(storeOf(referenceSales.last(), newest.id), 0);
        QVERIFY(storeOf(currentSales, newest.id) > 0);
        const auto row = std::find_if(
            rows.cbegin(), rows.cend(), [&](auto *r) { return r->nameText() == newest.label; });
        // The row is used without an end check because the loop above has already found one for
        // each store, this one included.
        const QList<SalesComparisonChip *> chips =
            chipsIn((*row)->findChild<QWidget *>(QStringLiteral("vendasStoreComparisons")));
        // The last chip belongs to the last reference stretch, the one a year ago.
        QCOMPARE(chips.last()->change().text, QStringLiteral("sem histórico"));
        QCOMPARE(chips.last()->change().direction, SalesChange::Direction::noHistory);
    }
    if (!screenshots.isEmpty()) {
        test::saveScreenshot(chart,
                             QStringLiteral("e2e-comparisons-%1-stores-1280").arg(screenshots));
        app->resize(480, 900);
        test::saveScreenshot(chart,
                             QStringLiteral("e2e-comparisons-%1-stores-480").arg(screenshots));
    }
    app.reset();
    QVERIFY(standin.stop());
}

// Supplies main; the moc output is included below because the class is declared in this source
// file.
QTEST_MAIN(TestSalesComparisonsEndToEnd)
#include "tst_sales_comparisons_end_to_end.moc"
