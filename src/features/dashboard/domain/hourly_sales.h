#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDebug>
#include <QList>
#include <QString>

// Sales by hour of the day (the payload's vendas "slots" and "storeSales"),
// read with the sales family.
namespace orvex {

struct ORVEX_APP_EXPORT HourlySaleSlot
{
    QString startLabel = QStringLiteral("00:00");
    QString endLabel = QStringLiteral("01:00");
    double total = 0;
    double share = 0; // percent of the period's sales
    qint64 orders = 0;

    static HourlySaleSlot fromJson(const json::Object &object);
    QString rangeLabel() const { return startLabel + QStringLiteral(" - ") + endLabel; }
    bool operator==(const HourlySaleSlot &) const = default;
};

struct ORVEX_APP_EXPORT StoreHourlySales
{
    qint64 storeId = 0;
    QString storeName = QStringLiteral("Filial");
    QList<HourlySaleSlot> hourlySlots; // "slots" in the payload; the word is a Qt keyword

    static StoreHourlySales fromJson(const json::Object &object);
    bool operator==(const StoreHourlySales &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const HourlySaleSlot &slot);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StoreHourlySales &store);

} // namespace orvex
