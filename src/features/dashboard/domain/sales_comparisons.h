#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDate>
#include <QDebug>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The period's sales so far set against earlier stretches of time, like for
// like (the payload's "comparacoes" block): today up to now against the same
// hours of yesterday, of the same weekday a week ago and of the same day a
// year ago, or any other period against the one of the same length before it.
// An API that does not send the block, or sends one that cannot be read,
// gives none and the comparisons are not shown.
namespace orvex {

enum class SalesComparisonKind {
    yesterday,
    sameWeekdayLastWeek,
    sameDayLastYear,
    previousPeriod,
};

// One earlier stretch and what was sold in it; none: nothing was sold then
// (a store not open yet, a closed day), so there is nothing to compare with.
struct ORVEX_APP_EXPORT SalesComparisonReference
{
    SalesComparisonKind kind = SalesComparisonKind::previousPeriod;
    QDate start;
    QDate end;
    std::optional<double> total;

    bool operator==(const SalesComparisonReference &) const = default;
};

// One store's sales so far and its figures in the block's stretches, in the
// block's order (a stretch the store's entry does not name is left out).
struct ORVEX_APP_EXPORT StoreSalesComparison
{
    qint64 storeId = 0;
    QString storeName = QStringLiteral("Filial");
    QString storeKey;
    QString storeDocument; // digits only
    double current = 0;
    QList<SalesComparisonReference> references;

    bool operator==(const StoreSalesComparison &) const = default;
};

struct ORVEX_APP_EXPORT SalesComparisons
{
    // The time of day the last day of every stretch stops at; invalid when
    // whole days are compared (a period that ended before today).
    QTime until;
    QDate start; // the current stretch: the period up to today
    QDate end;
    double current = 0;
    QList<SalesComparisonReference> references;
    QList<StoreSalesComparison> stores;

    // Read with the sales family (exact keys, "," as decimal point). None for
    // anything but an object with a current total and at least one stretch
    // of a known kind. A total that is null means nothing was sold; one that
    // is absent or unreadable drops its stretch.
    static std::optional<SalesComparisons> fromJson(const json::Value *block);

    bool operator==(const SalesComparisons &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const SalesComparisonReference &reference);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StoreSalesComparison &store);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const SalesComparisons &comparisons);

} // namespace orvex
