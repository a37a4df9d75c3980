#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/dashboard_store.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How the per-store sales charts find the payload entry of each of the
// group's stores. The API names a store by its 14-digit CNPJ when it has one,
// and otherwise by whichever of id, key or name its source system used, so
// each side is turned into a list of candidate keys and the store's keys are
// tried in order against an index of the entries' keys.
namespace orvex {

namespace detail {
// One row of the store comparison chart.
struct ORVEX_APP_EXPORT StoreTotal
{
    QString name;
    double total = 0;
    bool operator==(const StoreTotal &) const = default;
};
// The digits of a 14-digit document, then the document trimmed and lower-cased
// when that differs; nothing for any other document.
ORVEX_APP_EXPORT QStringList documentKeys(const QString &document);
// Each value trimmed and lower-cased, then its digits; empty results skipped.
ORVEX_APP_EXPORT QStringList normalizeKeys(const QStringList &values);
// A payload entry's keys: its document keys, else its id (none when 0), key and name.
ORVEX_APP_EXPORT QStringList seriesKeys(const QString &document,
                                        qint64 storeId,
                                        const QString &storeKey,
                                        const QString &storeName);
// A store's keys: its document keys, else its id, code, name and short label.
ORVEX_APP_EXPORT QStringList storeKeys(const DashboardStore &store);

} // namespace detail

// Entries under every one of their keys, in order; a later entry replaces an
// earlier one under the same key.
template<typename T, typename KeysOf>
QHash<QString, T> indexByKeys(const QList<T> &entries, KeysOf keysOf)
{
    QHash<QString, T> index;
    for (const T &entry : entries) {
        for (const QString &key : keysOf(entry))
            index.insert(key, entry);
    }
    return index;
}

namespace detail {

// The entry under the first of the store's keys present in the index.
template<typename T>
std::optional<T> lookupByStore(const QHash<QString, T> &index, const DashboardStore &store)
{
    for (const QString &key : detail::storeKeys(store)) {
        const auto found = index.constFind(key);
        if (found != index.cend())
            return *found;
    }
    return std::nullopt;
}

} // namespace detail

// Rows of "Comparação de Vendas por Filial": one per selected store (0 without
// a match), or one per series when no store is given; largest total first,
// ties by name.
ORVEX_APP_EXPORT QList<detail::StoreTotal>
storeComparisonRows(const QList<StoreDailySalesSeries> &series,
                    const QList<DashboardStore> &stores);
// Rows of "Vendas do Mês por Filial": the monthly sales as they come when no
// store is given, else one new entry per selected store; sorted as above.
ORVEX_APP_EXPORT QList<MonthlyStoreSale> monthlyStoreRows(const QList<MonthlyStoreSale> &sales,
                                                          const QList<DashboardStore> &stores);

} // namespace orvex
