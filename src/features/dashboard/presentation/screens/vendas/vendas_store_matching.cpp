/*
 * Turns payload entries and the selected stores into the sorted rows of the two store charts. Both
 * sides are reduced to text keys by the same rules, the entries are put in a hash under their
 * keys, and each store takes the first hit among its own. A store without a hit still gets a row
 * with zero amounts. When no store is selected, matching is skipped and the entries themselves
 * become the rows.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_store_matching.h"

#include <algorithm>

namespace orvex {

namespace {

// Keeps ASCII digits only, so "12.345-6" gives "123456"; digits of other scripts are dropped.
QString onlyDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QStringList seriesKeysOf(const StoreDailySalesSeries &s)
{
    return detail::seriesKeys(s.storeDocument, s.storeId, s.storeKey, s.storeName);
}

QStringList monthlyKeysOf(const MonthlyStoreSale &m)
{
    return detail::seriesKeys(m.storeDocument, m.storeId, m.storeKey, m.storeName);
}

// Totals are compared exactly, and names by character code rather than by locale, so an accented
// capital sorts after Z. Rows equal in both keep their order. For B 50, A 50 and C 70 the result
// is C, A, B.
template<typename T, typename TotalOf, typename NameOf>
void sortLargestFirst(QList<T> &rows, TotalOf totalOf, NameOf nameOf)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const T &a, const T &b) {
        if (totalOf(a) != totalOf(b))
            return totalOf(a) > totalOf(b);
        return nameOf(a) < nameOf(b);
    });
}

} // namespace

// A document written with punctuation gives two keys, one of bare digits gives a single key. An
// empty result tells the callers to fall back to other identifiers.
QStringList detail::documentKeys(const QString &document)
{
    const QString digits = onlyDigits(document);
    if (digits.size() != 14)
        return {};
    QStringList keys{digits};
    const QString written = document.trimmed().toLower();
    if (!written.isEmpty() && written != digits)
        keys.append(written);
    return keys;
}

// "Loja 07" gives "loja 07" and "07". Leading zeros stay, so "07" and "7" are different keys. A
// plain number appears twice, which changes nothing in the index or the lookup.
QStringList detail::normalizeKeys(const QStringList &values)
{
    QStringList keys;
    for (const QString &value : values) {
        const QString text = value.trimmed().toLower();
        if (!text.isEmpty())
            keys.append(text);
        const QString digits = onlyDigits(value);
        if (!digits.isEmpty())
            keys.append(digits);
    }
    return keys;
}

// A 14-digit document excludes the rest: such an entry is filed under its document alone, not
// under its id, key or name.
QStringList detail::seriesKeys(const QString &document,
                               qint64 storeId,
                               const QString &storeKey,
                               const QString &storeName)
{
    const QStringList documentKeys = detail::documentKeys(document);
    if (!documentKeys.isEmpty())
        return documentKeys;
    return detail::normalizeKeys(
        {storeId == 0 ? QString() : QString::number(storeId), storeKey, storeName});
}

// The order matters, since lookupByStore stops at the first key it finds: the id is tried before
// the code, and the names come last.
QStringList detail::storeKeys(const DashboardStore &store)
{
    const QStringList documentKeys = detail::documentKeys(store.document);
    if (!documentKeys.isEmpty())
        return documentKeys;
    return detail::normalizeKeys({store.id, store.code, store.name(), store.shortLabel()});
}

QList<detail::StoreTotal> storeComparisonRows(const QList<StoreDailySalesSeries> &series,
                                              const QList<DashboardStore> &stores)
{
    QList<detail::StoreTotal> rows;
    if (stores.isEmpty()) {
        for (const StoreDailySalesSeries &s : series) {
            double total = 0;
            for (const DailySalePoint &point : s.points)
                total += point.total;
            rows.append({s.storeName, total});
        }
    } else {
        QHash<QString, detail::StoreTotal> index;
        for (const StoreDailySalesSeries &s : series) {
            double total = 0;
            for (const DailySalePoint &point : s.points)
                total += point.total;
            // Each series is summed once and filed under all its keys. A later series with the
            // same key replaces the earlier total; the two are not added.
            for (const QString &key : seriesKeysOf(s))
                index.insert(key, {s.storeName, total});
        }
        rows.reserve(stores.size());
        for (const DashboardStore &store : stores) {
            const auto match = detail::lookupByStore(index, store);
            // The row takes the store's label, not the name in the series, and comparisonOfRow
            // relies on this to find the store again.
            rows.append({store.shortLabel(), match ? match->total : 0.0});
        }
    }
    sortLargestFirst(
        rows,
        [](const detail::StoreTotal &r) { return r.total; },
        [](const detail::StoreTotal &r) { return r.name; });
    return rows;
}

QList<MonthlyStoreSale> monthlyStoreRows(const QList<MonthlyStoreSale> &sales,
                                         const QList<DashboardStore> &stores)
{
    QList<MonthlyStoreSale> rows;
    if (stores.isEmpty()) {
        rows = sales;
    } else {
        const QHash<QString, MonthlyStoreSale> index = indexByKeys(sales, monthlyKeysOf);
        rows.reserve(stores.size());
        for (const DashboardStore &store : stores) {
            const std::optional<MonthlyStoreSale> match = detail::lookupByStore(index, store);
            MonthlyStoreSale row;
            bool isNumber = false;
            const qint64 id = store.id.toLongLong(&isNumber);
            // The store's own id wins when it is a number: "12" gives 12. For an id such as "A12"
            // the matched entry's id is used, or 0 without a match.
            row.storeId = isNumber ? id : (match ? match->storeId : 0);
            row.storeName = store.shortLabel();
            row.total = match ? match->total : 0;
            row.goal = match ? match->goal : 0;
            row.storeKey = match ? match->storeKey : store.id;
            if (match) {
                row.storeDocument = match->storeDocument;
            } else {
                // Without a match the document is filled from the store, as bare digits, and left
                // empty unless there are exactly 14.
                const QString digits = onlyDigits(store.document);
                row.storeDocument = digits.size() == 14 ? digits : QString();
            }
            rows.append(row);
        }
    }
    // Sorts the local list, so the caller's sales keep their order even when they were taken over
    // as they came.
    sortLargestFirst(
        rows,
        [](const MonthlyStoreSale &r) { return r.total; },
        [](const MonthlyStoreSale &r) { return r.storeName; });
    return rows;
}

} // namespace orvex
