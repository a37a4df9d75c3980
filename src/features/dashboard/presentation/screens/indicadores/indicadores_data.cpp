/*
 * Turns a dashboard summary into the rows of the KPI page. indicadoresFromResumo makes one row
 * from the period's figures and asks indicadorStoreGroups for one group per store, adding up that
 * store's hourly slots. Store names are matched to the selected stores through an index keyed by
 * nameKey. Totals are computed separately, on request, from any list of rows.
 */
#include "features/dashboard/presentation/screens/indicadores/indicadores_data.h"

#include <cmath>

namespace orvex {

namespace {

// The member pointer picks the field to average. An empty list gives 0, which avoids dividing zero
// by zero.
double simpleAverage(const QList<IndicadorItem> &items, double IndicadorItem::*value)
{
    if (items.isEmpty())
        return 0;
    double sum = 0;
    for (const IndicadorItem &item : items)
        sum += item.*value;
    return sum / double(items.size());
}

// Falls back to the plain average when no item carries any weight.
template<typename Weight>
double weightedAverage(const QList<IndicadorItem> &items,
                       double IndicadorItem::*value,
                       Weight IndicadorItem::*weight)
{
    // Tickets of 10 with 1 receipt and 20 with 3 receipts give (10 + 60) / 4 = 17.5, where the
    // plain average would be 15.
    double weights = 0;
    double weighted = 0;
    for (const IndicadorItem &item : items) {
        weights += double(item.*weight);
        weighted += item.*value * double(item.*weight);
    }
    return weights > 0 ? weighted / weights : simpleAverage(items, value);
}

// Both the index and the lookup must go through this key, or names differing in case or outer
// blanks stop matching.
QString nameKey(const QString &name)
{
    return name.trimmed().toLower();
}

} // namespace

IndicadorTotals IndicadorTotals::fromItems(const QList<IndicadorItem> &items)
{
    IndicadorTotals totals;
    for (const IndicadorItem &item : items) {
        totals.sales += item.sales;
        totals.receipts += item.receipts;
    }
    // Weighted by receipts so that a busy row counts for more than a quiet one. The rows' own
    // tickets are used, not sales divided by receipts.
    totals.averageTicket =
        weightedAverage(items, &IndicadorItem::averageTicket, &IndicadorItem::receipts);
    return totals;
}

QHash<QString, DashboardStore> detail::indicadorStoreNameIndex(const QList<DashboardStore> &stores)
{
    QHash<QString, DashboardStore> index;
    for (const DashboardStore &store : stores)
        index.insert(nameKey(store.name()), store);
    // A second pass, so a short label wins over a display name with the same key, whichever store
    // comes first in the list.
    for (const DashboardStore &store : stores)
        index.insert(nameKey(store.shortLabel()), store);
    // Blank names and labels end up under the empty key; dropping it keeps a sales entry without a
    // name from matching a store.
    index.remove(QString());
    return index;
}

QList<IndicadorStoreGroup> detail::indicadorStoreGroups(const DashboardData &data,
                                                        QDate startDate,
                                                        const QList<DashboardStore> &selectedStores)
{
    QList<IndicadorStoreGroup> groups;
    if (data.storeHourlySales.isEmpty())
        return groups;
    const QHash<QString, DashboardStore> index = detail::indicadorStoreNameIndex(selectedStores);
    groups.reserve(data.storeHourlySales.size());
    for (const StoreHourlySales &store : data.storeHourlySales) {
        IndicadorItem item;
        item.date = startDate;
        for (const HourlySaleSlot &slot : store.hourlySlots) {
            item.sales += slot.total;
            item.receipts += slot.orders;
        }
        // Slots of 100 with 2 orders and 50 with 1 order give 150 / 3 = 50; a store without orders
        // gets 0.
        item.averageTicket = item.receipts != 0 ? item.sales / double(item.receipts) : 0;
        const auto match = index.constFind(nameKey(store.storeName));
        // An entry that matches no selected store is kept under its own name, and entries with
        // equal names stay separate groups.
        groups.append({match != index.cend() ? match->shortLabel() : store.storeName, {item}});
    }
    return groups;
}

IndicadoresData detail::indicadoresFromResumo(const DashboardData &data,
                                              QDate startDate,
                                              const QList<DashboardStore> &selectedStores)
{
    const ResumoSalesPeriod &period = data.resumo.periodSales;
    QList<IndicadorStoreGroup> groups =
        detail::indicadorStoreGroups(data, startDate, selectedStores);
    // Either source is enough: with store groups alone, the period row is still added.
    if (!period.hasData() && groups.isEmpty())
        return {};
    IndicadorItem item;
    item.date = startDate;
    item.sales = period.salesTotal;
    item.averageTicket = period.averageTicket;
    // Rounds to the nearest whole number, halves away from zero: 12.5 becomes 13, where a plain
    // conversion would cut it to 12.
    item.receipts = std::llround(period.customerReceipts);
    item.averagePrice = period.averagePrice;
    item.productsPerReceipt = period.productsPerReceipt;
    return {{item}, std::move(groups)};
}

// An absent optional figure prints as nan, which tells it apart from a real 0. The saver restores
// the stream's spacing afterwards.
QDebug operator<<(QDebug debug, const IndicadorItem &i)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "IndicadorItem(" << i.date << ", " << i.sales << ", " << i.averageTicket
                    << ", " << i.receipts << ", " << i.averagePrice.value_or(qQNaN()) << ", "
                    << i.productsPerReceipt.value_or(qQNaN()) << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const IndicadorTotals &t)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "IndicadorTotals(" << t.sales << ", " << t.averageTicket << ", "
                    << t.receipts << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const IndicadorStoreGroup &g)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "IndicadorStoreGroup(" << g.label << ", " << g.items << ')';
    return debug;
}

} // namespace orvex
