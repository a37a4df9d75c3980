#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// How each selected store does against the thresholds of its state and
// segment: the three measures worked out from the period's sales, their
// ratings and the store's overall rating. Pure functions of the summary, the
// period, the stores and the catalog; the benchmark page draws what they give.
namespace orvex {

namespace detail {

enum class BenchmarkRating { ok, reasonable, bad, pending };

ORVEX_APP_EXPORT QString benchmarkRatingLabel(BenchmarkRating rating);
ORVEX_APP_EXPORT QColor benchmarkRatingColor(BenchmarkRating rating);

struct ORVEX_APP_EXPORT MetricAssessment
{
    QString label;
    QString icon; // Material icon name
    QString value;
    QString reference;
    BenchmarkRating rating = BenchmarkRating::pending;

    bool operator==(const MetricAssessment &) const = default;
};

struct ORVEX_APP_EXPORT StoreBenchmarkResult
{
    DashboardStore store;
    std::optional<OperationalBenchmarkStoreProfile> profile;
    OperationalBenchmarkItem benchmark;
    double averageTicket = 0;
    std::optional<double> receiptsPerSquareMeter; // none without sales area
    std::optional<double> areaPerEmployee;        // none without area or staff
    double orders = 0;
    double sales = 0;
    int days = 1;

    // Ticket, receipts per m², area per employee, in this order.
    std::array<MetricAssessment, 3> assessments() const;
    BenchmarkRating overallRating() const;
};

// Higher is better; a value at the bad maximum is still reasonable.
ORVEX_APP_EXPORT detail::BenchmarkRating
rateHigherIsBetter(double value, double badMax, double okMin);
// The area per employee rule: a value at the bad maximum is already bad.
ORVEX_APP_EXPORT detail::BenchmarkRating
rateAreaPerEmployee(double value, double badMax, double okMin);
// Bad wins over reasonable, reasonable over pending, pending over ok.
ORVEX_APP_EXPORT detail::BenchmarkRating
overallRating(const std::array<detail::BenchmarkRating, 3> &ratings);

// A store id, code or CNPJ reduced to what identifies it: its digits when it
// has any, else the trimmed text lower-cased; blank gives empty.
ORVEX_APP_EXPORT QString storeAlias(const QString &text);

} // namespace detail

using ProfilesByStoreAlias = QHash<QString, OperationalBenchmarkStoreProfile>;

namespace detail {

// The catalog's profiles under the alias of their store id; a later profile
// with the same alias replaces an earlier one.
ORVEX_APP_EXPORT ProfilesByStoreAlias
profilesByStoreAlias(const QList<OperationalBenchmarkStoreProfile> &profiles);
ORVEX_APP_EXPORT bool profileIsConfigured(const OperationalBenchmarkStoreProfile &profile);
// Looks the store up by id, code and document, in this order: the first
// configured profile found wins, else the first found at all.
ORVEX_APP_EXPORT std::optional<OperationalBenchmarkStoreProfile>
profileForStore(const ProfilesByStoreAlias &index, const DashboardStore &store);
// The thresholds of the profile's state and segment, else SP/Geral, else the
// first set. `benchmarks` must not be empty.
ORVEX_APP_EXPORT OperationalBenchmarkItem
benchmarkForProfile(const QList<OperationalBenchmarkItem> &benchmarks,
                    const std::optional<OperationalBenchmarkStoreProfile> &profile);

// Sales and receipts of one store in the summary. `selectedCount` is the
// number of selected stores: a lone store may take the period's totals.
ORVEX_APP_EXPORT double
salesForStore(const DashboardData &data, const DashboardStore &store, int selectedCount);
ORVEX_APP_EXPORT double
ordersForStore(const DashboardData &data, const DashboardStore &store, int selectedCount);

// Days from start to end, both included (1 for a one-day period).
ORVEX_APP_EXPORT int periodDays(QDate startDate, QDate endDate);

// One result per store, in the stores' order. `catalog.benchmarks` must not be empty.
ORVEX_APP_EXPORT QList<detail::StoreBenchmarkResult>
buildResults(const OperationalBenchmarkCatalog &catalog,
             const DashboardData &data,
             QDate startDate,
             QDate endDate,
             const QList<DashboardStore> &stores);

} // namespace detail

} // namespace orvex
