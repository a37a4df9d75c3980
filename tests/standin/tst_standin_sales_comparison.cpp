// The stand-in's sales comparison: every day is a point, the history reaches back far
// enough for year-earlier figures, and today's partial sales do not count as a day; the
// comparisons block sets a period against the one before it.

#include "standin_process.h"

#include <QtTest>

#include <cmath>

using Reply = StandinProcess::Reply;
using Query = StandinProcess::Query;

namespace {

// Sent together with group 101, to which the account used below has access.
constexpr const char *tenant = "tn-bompreco-7f3a9c";

std::string iso(const QDate &date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// The tolerance is absolute, so callers comparing large sums pass a wider one.
bool near(double a, double b, double tolerance = 0.05)
{
    return std::fabs(a - b) <= tolerance;
}

// to_number takes integers as well as fractions; as_double would throw on a total written as a
// plain 0.
double totalAt(const boost::json::value &point)
{
    return point.at("total").to_number<double>();
}

} // namespace

class TestStandinSalesComparison : public QObject
{
    Q_OBJECT

private:
    StandinProcess m_server;
    std::string m_token;

    Reply summary(const QDate &start, const QDate &end)
    {
        const Query query{{"tenantId", tenant},
                          {"companyGroupId", "101"},
                          {"startDate", iso(start)},
                          {"endDate", iso(end)}};
        return m_server.biGet("resumo", m_token, query);
    }

    boost::json::object comparative(const QDate &start, const QDate &end)
    {
        const Reply reply = summary(start, end);
        if (reply.status != 200)
            return {};
        return valueAt(reply.json, "vendas.comparative").as_object();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start({QStringLiteral("--quiet")}), qPrintable(m_server.output()));
        m_token = m_server.login("gerente@bompreco.example");
        QVERIFY(!m_token.empty());
    }

    void cleanupTestCase() { QVERIFY(m_server.stop()); }

    void closedDaysAreZeroPoints()
    {
        const QDate today = pinnedToday();
        QDate christmas(today.year() - 1, 12, 25);
        if (christmas.addDays(8) >= today)
            christmas = christmas.addYears(-1); // the days up to 2 January must be past
        const QDate start = christmas.addDays(-3);
        const QDate end = christmas.addDays(8); // over 1 January too
        const boost::json::object data = comparative(start, end);
        QVERIFY(!data.empty());
        const auto &daily = data.at("dailySales").as_array();
        QCOMPARE(qsizetype(daily.size()), start.daysTo(end) + 1);
        for (qsizetype i = 0; i < qsizetype(daily.size()); ++i) {
            const QDate day = start.addDays(i);
            QCOMPARE(daily[size_t(i)].at("date").as_string(), iso(day).c_str());
            const bool closed =
                (day.month() == 12 && day.day() == 25) || (day.month() == 1 && day.day() == 1);
            QVERIFY2(closed == (totalAt(daily[size_t(i)]) == 0), qPrintable(day.toString()));
        }
        for (const auto &series : data.at("storeSeries").as_array()) {
            const auto &points = series.at("points").as_array();
            QCOMPARE(points.size(), daily.size());
            QCOMPARE(totalAt(points[size_t(start.daysTo(christmas))]), 0.0);
        }
        // The lowest and the best day are days that sold: a closed day is no "lowest day".
        double lowest = 0;
        double highest = 0;
        for (const auto &point : daily) {
            const double total = totalAt(point);
            if (total > 0 && (lowest == 0 || total < lowest))
                lowest = total;
            highest = std::max(highest, total);
        }
        QVERIFY(lowest > 0);
        QCOMPARE(totalAt(data.at("worstDay")), lowest);
        QCOMPARE(totalAt(data.at("bestDay")), highest);
        const QDate worst = QDate::fromString(
            QString::fromUtf8(data.at("worstDay").at("date").as_string().c_str()), Qt::ISODate);
        QVERIFY2(worst != christmas && worst != christmas.addDays(7), qPrintable(worst.toString()));
    }

    // A period whose every day is closed or before the stores opened has no best or
    // lowest day.
    void periodWithoutSalesHasNoBestOrLowestDay()
    {
        QDate christmas(pinnedToday().year() - 1, 12, 25);
        if (christmas >= pinnedToday())
            christmas = christmas.addYears(-1);
        const boost::json::object data = comparative(christmas, christmas);
        QVERIFY(!data.empty());
        QCOMPARE(totalAt(data.at("dailySales").at(0)), 0.0);
        QVERIFY(data.at("worstDay").is_null());
        QVERIFY(data.at("bestDay").is_null());
    }

    void daysBeforeAStoreOpenedAreZeroPoints()
    {
        // Two years back every store series still lists every day; the newest store of
        // the network had not opened yet and shows only zeros then.
        const QDate today = pinnedToday();
        const QDate first(today.addMonths(-24).year(), today.addMonths(-24).month(), 1);
        const boost::json::object data = comparative(first, first.addDays(6));
        bool someStoreClosed = false;
        for (const auto &series : data.at("storeSeries").as_array()) {
            const auto &points = series.at("points").as_array();
            QCOMPARE(points.size(), size_t(7));
            double sum = 0;
            for (const auto &point : points)
                sum += totalAt(point);
            someStoreClosed = someStoreClosed || sum == 0;
        }
        QVERIFY(someStoreClosed);
    }

    void historyCoversTheYearBeforeEveryRecentMonth_data()
    {
        QTest::addColumn<int>("monthsBack");
        // The twelfth row needs sales from 24 months back, because its comparison month lies a
        // year earlier still.
        for (int back = 1; back <= 12; ++back)
            QTest::addRow("%d months back", back) << back;
    }

    void historyCoversTheYearBeforeEveryRecentMonth()
    {
        QFETCH(int, monthsBack);
        const QDate month = pinnedToday().addMonths(-monthsBack);
        const QDate first(month.year(), month.month(), 1);
        const boost::json::object data = comparative(first, first.addDays(first.daysInMonth() - 1));
        QVERIFY(data.at("previousYearDailyAverage").to_number<double>() > 0);
        // A month in the past is complete: the trend is what it sold.
        double sold = 0;
        for (const auto &store : data.at("monthlyStoreSales").as_array())
            sold += totalAt(store);
        QVERIFY2(near(data.at("monthlyTrend").to_number<double>(), sold, 1.0),
                 qPrintable(QString::number(sold)));
    }

    void todayIsLeftOutOfTheAverage()
    {
        const QDate today = pinnedToday();
        const boost::json::object week = comparative(today.addDays(-6), today);
        const auto &daily = week.at("dailySales").as_array();
        QCOMPARE(daily.size(), size_t(7));
        double complete = 0;
        for (size_t i = 0; i + 1 < daily.size(); ++i)
            complete += totalAt(daily[i]);
        QVERIFY(near(week.at("dailyAverage").to_number<double>(), complete / 6));
        QVERIFY(week.at("previousYearDailyAverage").to_number<double>() > 0);
    }

    void trendAndDaysLeftSplitTheMonth()
    {
        // Today is not an elapsed day of the trend, so it is one of the days left: the
        // two add up to the month, and the month card's pace and the trend agree.
        const QDate today = pinnedToday();
        const QDate first(today.year(), today.month(), 1);
        const Query query{{"tenantId", tenant},
                          {"companyGroupId", "101"},
                          {"startDate", iso(first)},
                          {"endDate", iso(today)}};
        const Reply reply = m_server.biGet("resumo", m_token, query);
        QCOMPARE(reply.status, 200);
        const int monthDays = today.daysInMonth();
        const int left = int(numberAt(reply.json, "resumo.monthSales.remainingDays"));
        QCOMPARE(left, monthDays - today.day() + 1);
        const int elapsed = monthDays - left;
        if (elapsed == 0)
            return; // the month's first day: its trend grows today's hours so far
        const auto &daily = valueAt(reply.json, "vendas.comparative.dailySales").as_array();
        QCOMPARE(daily.back().at("date").as_string(), iso(today).c_str());
        const double completeDays =
            numberAt(reply.json, "resumo.monthSales.salesTotal") - totalAt(daily.back());
        const double trend = numberAt(reply.json, "vendas.comparative.monthlyTrend");
        QVERIFY2(near(trend, completeDays / elapsed * monthDays, 0.01 * monthDays),
                 qPrintable(QString::number(trend, 'f', 2)));
    }

    void todayAloneComparesTheSameHours()
    {
        const QDate today = pinnedToday();
        const boost::json::object day = comparative(today, today);
        const auto &daily = day.at("dailySales").as_array();
        QCOMPARE(daily.size(), size_t(1));
        QVERIFY(near(day.at("dailyAverage").to_number<double>(), totalAt(daily[0])));
        // Last year's same day in full is more than its hours up to now, unless the
        // database was built at the end of the day.
        const boost::json::object lastYear = comparative(today.addYears(-1), today.addYears(-1));
        QVERIFY(day.at("previousYearDailyAverage").to_number<double>() <=
                lastYear.at("dailyAverage").to_number<double>() + 0.05);
    }

    // A period over before today is set against the one of the same length before it,
    // whole days each: the block's totals are the two periods' own sales figures.
    void pastPeriodComparesWholeDaysBefore()
    {
        const QDate end = pinnedToday().addDays(-40);
        const QDate start = end.addDays(-9);
        const Reply reply = summary(start, end);
        QCOMPARE(reply.status, 200);
        const auto &block = valueAt(reply.json, "comparacoes");
        QVERIFY(block.at("until").is_null());
        QCOMPARE(block.at("current").at("start").as_string(), iso(start).c_str());
        QCOMPARE(block.at("current").at("end").as_string(), iso(end).c_str());
        QVERIFY(near(block.at("current").at("total").to_number<double>(),
                     numberAt(reply.json, "metrics.sales.value"),
                     0.005));
        const auto &references = block.at("references").as_array();
        QCOMPARE(references.size(), size_t(1));
        const auto &before = references[0];
        QCOMPARE(before.at("kind").as_string(), "previousPeriod");
        QCOMPARE(before.at("start").as_string(), iso(start.addDays(-10)).c_str());
        QCOMPARE(before.at("end").as_string(), iso(end.addDays(-10)).c_str());
        const Reply earlier = summary(start.addDays(-10), end.addDays(-10));
        QVERIFY(near(before.at("total").to_number<double>(),
                     numberAt(earlier.json, "metrics.sales.value"),
                     0.005));
        // One entry per store, naming it as the other per-store lists do.
        const auto &stores = block.at("stores").as_array();
        QCOMPARE(stores.size(), valueAt(reply.json, "vendas.storeSales").as_array().size());
        double sum = 0;
        for (const auto &store : stores)
            sum += store.at("references").at("previousPeriod").to_number<double>();
        QVERIFY(near(sum, before.at("total").to_number<double>(), 0.005));
    }

    void periodNotBegunHasNoComparisons()
    {
        const QDate tomorrow = pinnedToday().addDays(1);
        const Reply reply = summary(tomorrow, tomorrow.addDays(6));
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.object().contains("comparacoes"));
    }
};

QTEST_GUILESS_MAIN(TestStandinSalesComparison)
#include "tst_standin_sales_comparison.moc"
