#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QString>

#include <optional>

// The sales comparison of the period (the payload's vendas "comparative"
// object), read with the sales family: exact keys, "," as decimal point.
namespace orvex {

// One day's sales. A point without a readable date is placed at the moment it
// was read, as the API's older answers expect.
struct ORVEX_APP_EXPORT DailySalePoint
{
    QDateTime date;
    double total = 0;

    static DailySalePoint fromJson(const json::Object &object);
    bool operator==(const DailySalePoint &) const = default;
};

// One store's daily sales in the period.
struct ORVEX_APP_EXPORT StoreDailySalesSeries
{
    qint64 storeId = 0;
    QString storeName = QStringLiteral("Filial");
    QList<DailySalePoint> points;
    QString storeKey;
    QString storeDocument; // digits only

    static StoreDailySalesSeries fromJson(const json::Object &object);
    bool operator==(const StoreDailySalesSeries &) const = default;
};

// One store's sales in the calendar month and its monthly goal.
struct ORVEX_APP_EXPORT MonthlyStoreSale
{
    qint64 storeId = 0;
    QString storeName = QStringLiteral("Filial");
    double total = 0;
    double goal = 0;
    QString storeKey;
    QString storeDocument; // digits only

    static MonthlyStoreSale fromJson(const json::Object &object);
    bool operator==(const MonthlyStoreSale &) const = default;
};

struct ORVEX_APP_EXPORT ComparativeSalesData
{
    double dayGoal = 0;
    double previousYearDailyAverage = 0;
    double monthlyTrend = 0;
    double dailyAverage = 0;
    std::optional<DailySalePoint> bestDay;
    std::optional<DailySalePoint> worstDay;
    QList<DailySalePoint> dailySales;
    QList<StoreDailySalesSeries> storeSeries;
    QList<MonthlyStoreSale> monthlyStoreSales;

    static ComparativeSalesData fromJson(const json::Object &object);
    bool operator==(const ComparativeSalesData &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const DailySalePoint &point);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StoreDailySalesSeries &series);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const MonthlyStoreSale &sale);

} // namespace orvex
