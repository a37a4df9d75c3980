#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"

#include <QDate>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The KPI page's rows. The summary payload has no KPI object of its own: the
// rows are made from the period's sales figures and the per-store hourly sales.
namespace orvex {

// One row of the KPI table.
struct ORVEX_APP_EXPORT IndicadorItem
{
    QDate date;
    double sales = 0;
    double averageTicket = 0;
    qint64 receipts = 0; // customers
    // Only the period's figures carry these; a store's hourly sales do not,
    // and a figure the answer does not give is shown blank, not as 0.
    std::optional<double> averagePrice;
    std::optional<double> productsPerReceipt;

    bool operator==(const IndicadorItem &) const = default;
};

// Sales, receipt-weighted average ticket and receipts of a list of rows.
struct ORVEX_APP_EXPORT IndicadorTotals
{
    double sales = 0;
    double averageTicket = 0;
    qint64 receipts = 0;

    static IndicadorTotals fromItems(const QList<IndicadorItem> &items);
    bool operator==(const IndicadorTotals &) const = default;
};

// One store of the comparison table.
struct ORVEX_APP_EXPORT IndicadorStoreGroup
{
    QString label;
    QList<IndicadorItem> items;

    IndicadorTotals totals() const { return IndicadorTotals::fromItems(items); }
    bool operator==(const IndicadorStoreGroup &) const = default;
};

struct ORVEX_APP_EXPORT IndicadoresData
{
    QList<IndicadorItem> items;
    QList<IndicadorStoreGroup> storeGroups;

    bool operator==(const IndicadoresData &) const = default;
};

namespace detail {

// The KPI data of a summary: one row for the period (dated its first day)
// unless the period has no figures and no store has hourly sales.
ORVEX_APP_EXPORT IndicadoresData indicadoresFromResumo(const DashboardData &data,
                                                       QDate startDate,
                                                       const QList<DashboardStore> &selectedStores);

// One group per store entry of the hourly sales, labelled with the short label
// of the selected store of the same name (ignoring case and blanks around it).
ORVEX_APP_EXPORT QList<IndicadorStoreGroup> indicadorStoreGroups(
    const DashboardData &data, QDate startDate, const QList<DashboardStore> &selectedStores);

} // namespace detail

namespace detail {
// Selected stores by trimmed, lower-cased display name and short label; a
// later store under the same key replaces the earlier one.
ORVEX_APP_EXPORT QHash<QString, DashboardStore>
indicadorStoreNameIndex(const QList<DashboardStore> &stores);
} // namespace detail

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const IndicadorItem &item);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const IndicadorTotals &totals);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const IndicadorStoreGroup &group);

} // namespace orvex
