#pragma once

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

QString benchmarkRatingLabel(BenchmarkRating rating);
QColor benchmarkRatingColor(BenchmarkRating rating);

struct MetricAssessment
{
    QString label;
    QString icon; // Material icon name
    QString value;
    QString reference;
    BenchmarkRating rating = BenchmarkRating::pending;

    bool operator==(const MetricAssessment &) const = default;
};

struct StoreBenchmarkResult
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

} // namespace detail

// Higher is better; a value at the bad maximum is still reasonable.
detail::BenchmarkRating _rateHigherIsBetter(double value, double badMax, double okMin);
// The area per employee rule: a value at the bad maximum is already bad.
detail::BenchmarkRating _rateAreaPerEmployee(double value, double badMax, double okMin);
// Bad wins over reasonable, reasonable over pending, pending over ok.
detail::BenchmarkRating _overallRating(const std::array<detail::BenchmarkRating, 3> &ratings);

// A store id, code or CNPJ reduced to what identifies it: its digits when it
// has any, else the trimmed text lower-cased; blank gives empty.
QString _storeAlias(const QString &text);

using ProfilesByStoreAlias = QHash<QString, OperationalBenchmarkStoreProfile>;

// The catalog's profiles under the alias of their store id; a later profile
// with the same alias replaces an earlier one.
ProfilesByStoreAlias _profilesByStoreAlias(const QList<OperationalBenchmarkStoreProfile> &profiles);
bool _profileIsConfigured(const OperationalBenchmarkStoreProfile &profile);
// Looks the store up by id, code and document, in this order: the first
// configured profile found wins, else the first found at all.
std::optional<OperationalBenchmarkStoreProfile> _profileForStore(const ProfilesByStoreAlias &index,
                                                                 const DashboardStore &store);
// The thresholds of the profile's state and segment, else SP/Geral, else the
// first set. `benchmarks` must not be empty.
OperationalBenchmarkItem
_benchmarkForProfile(const QList<OperationalBenchmarkItem> &benchmarks,
                     const std::optional<OperationalBenchmarkStoreProfile> &profile);

// Sales and receipts of one store in the summary. `selectedCount` is the
// number of selected stores: a lone store may take the period's totals.
double _salesForStore(const DashboardData &data, const DashboardStore &store, int selectedCount);
double _ordersForStore(const DashboardData &data, const DashboardStore &store, int selectedCount);

// Days from start to end, both included (1 for a one-day period).
int _periodDays(QDate startDate, QDate endDate);

// One result per store, in the stores' order. `catalog.benchmarks` must not be empty.
QList<detail::StoreBenchmarkResult> _buildResults(const OperationalBenchmarkCatalog &catalog,
                                                  const DashboardData &data,
                                                  QDate startDate,
                                                  QDate endDate,
                                                  const QList<DashboardStore> &stores);

} // namespace orvex
