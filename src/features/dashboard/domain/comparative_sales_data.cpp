/*
 * Reads the sales comparison of a period: scalar figures, the best and worst day, daily points,
 * one series per store and the monthly sales per store. ComparativeSalesData::fromJson is the
 * entry point and hands each nested list to the fromJson of its record type, with a series reading
 * its own points in the same way. The figures are taken as sent; none is worked out from the
 * points. The stream operators print the nested records for logs.
 */
#include "features/dashboard/domain/comparative_sales_data.h"

#include "features/dashboard/domain/payload_readers.h"

namespace orvex {

using payload::salesReader;

namespace {

// Stands in for a missing store name in both store records; the structs' initial values in the
// header spell the same word, so change them together.
const QString kBranch = QStringLiteral("Filial");

// Anything but an object gives no point at all. Without this check an absent best day would turn
// into a point dated now with a total of 0.
std::optional<DailySalePoint> pointOf(const json::Value *value)
{
    if (!value || !value->is_object())
        return std::nullopt;
    return DailySalePoint::fromJson(value->get_object());
}

} // namespace

DailySalePoint DailySalePoint::fromJson(const json::Object &o)
{
    DailySalePoint p;
    auto date = salesReader.dateOfFirstText(o, {"date", "data"});
    // An undated point takes the clock's time, so reading the same undated entry twice can give
    // two points that do not compare equal.
    p.date = date ? std::move(*date) : QDateTime::currentDateTime();
    p.total = salesReader.number(o, {"total", "valor"});
    return p;
}

StoreDailySalesSeries StoreDailySalesSeries::fromJson(const json::Object &o)
{
    StoreDailySalesSeries s;
    s.storeId = salesReader.integer(o, {"storeId", "codFilial"});
    s.storeName = salesReader.text(o, {"storeName", "filialNome"}, kBranch);
    s.points = payload::recordsOf<DailySalePoint>(salesReader.value(o, "points"));
    s.storeKey = salesReader.text(o, {"storeKey", "StoreKey"});
    // Punctuation is dropped so that documents compare by their digits: "12.345/6" is kept as
    // "123456".
    s.storeDocument =
        payload::onlyDigits(salesReader.text(o, {"storeDocument", "StoreDocument", "cnpj"}));
    return s;
}

MonthlyStoreSale MonthlyStoreSale::fromJson(const json::Object &o)
{
    MonthlyStoreSale m;
    // Sales keys match exactly, so each accepted spelling has to be listed. The capitalised forms
    // taken here for id and name are not taken by the daily series above.
    m.storeId = salesReader.integer(o, {"storeId", "StoreId", "codFilial"});
    m.storeName = salesReader.text(o, {"storeName", "StoreName", "filialNome"}, kBranch);
    m.total = salesReader.number(o, {"total", "Total", "valor"});
    m.goal = salesReader.number(o, {"goal", "Goal", "meta"});
    m.storeKey = salesReader.text(o, {"storeKey", "StoreKey"});
    m.storeDocument =
        payload::onlyDigits(salesReader.text(o, {"storeDocument", "StoreDocument", "cnpj"}));
    return m;
}

ComparativeSalesData ComparativeSalesData::fromJson(const json::Object &o)
{
    ComparativeSalesData c;
    c.dayGoal = salesReader.number(o, {"dayGoal", "metaDia"});
    c.previousYearDailyAverage =
        salesReader.number(o, {"previousYearDailyAverage", "mediaDiariaAnoAnterior"});
    c.monthlyTrend = salesReader.number(o, {"monthlyTrend", "tendenciaMensal"});
    c.dailyAverage = salesReader.number(o, {"dailyAverage", "mediaDiaria"});
    // Stays empty when the payload has no such day, which callers can tell from a day that sold 0.
    c.bestDay = pointOf(salesReader.value(o, "bestDay"));
    c.worstDay = pointOf(salesReader.value(o, "worstDay"));
    c.dailySales = payload::recordsOf<DailySalePoint>(salesReader.value(o, "dailySales"));
    c.storeSeries = payload::recordsOf<StoreDailySalesSeries>(salesReader.value(o, "storeSeries"));
    // The first key present wins, even when it holds null.
    c.monthlyStoreSales = payload::recordsOf<MonthlyStoreSale>(
        salesReader.firstPresent(o, {"monthlyStoreSales", "MonthlyStoreSales"}));
    return c;
}

QDebug operator<<(QDebug debug, const DailySalePoint &p)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "DailySalePoint(" << p.date << ", " << p.total << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const StoreDailySalesSeries &s)
{
    // The points print through their own operator, which saves and restores the stream too, so the
    // spacing set here still holds after the list.
    QDebugStateSaver saver(debug);
    debug.nospace() << "StoreDailySalesSeries(" << s.storeId << ", " << s.storeName << ", "
                    << s.points << ", " << s.storeKey << ", " << s.storeDocument << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const MonthlyStoreSale &m)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "MonthlyStoreSale(" << m.storeId << ", " << m.storeName << ", " << m.total
                    << ", " << m.goal << ", " << m.storeKey << ", " << m.storeDocument << ')';
    return debug;
}

} // namespace orvex
