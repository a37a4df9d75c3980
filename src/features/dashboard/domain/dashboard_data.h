#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"
#include "core/json/json_stream.h"
#include "features/dashboard/domain/abc_curve_data.h"
#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/financeiro_data.h"
#include "features/dashboard/domain/hourly_sales.h"
#include "features/dashboard/domain/price_data.h"
#include "features/dashboard/domain/resumo_data.h"
#include "features/dashboard/domain/sales_comparisons.h"

#include <QDebug>
#include <QList>
#include <QString>

#include <optional>

// The summary payload: everything the dashboard pages show for one period and
// one set of stores, read once per load.
namespace orvex {

// A headline figure. Screens show only `value`; the rest is carried along.
struct ORVEX_APP_EXPORT MetricValue
{
    QString label;
    double value = 0;
    QString unit; // "currency", "percent", "number" or what the payload says
    std::optional<double> variation;

    // `raw` may be a number, a number text, a metric object or anything else
    // (which gives 0 with the defaults).
    static MetricValue
    fromJson(const json::Value *raw, const QString &defaultLabel, const QString &defaultUnit);
    bool operator==(const MetricValue &) const = default;
};

struct ORVEX_APP_EXPORT RankingItem
{
    QString name = QStringLiteral("Sem descricao");
    double value = 0;

    static RankingItem fromJson(const json::Object &object);
    bool operator==(const RankingItem &) const = default;
};

struct ORVEX_APP_EXPORT StoreComparison
{
    QString name = QStringLiteral("Loja");
    double sales = 0;

    static StoreComparison fromJson(const json::Object &object);
    bool operator==(const StoreComparison &) const = default;
};

struct ORVEX_APP_EXPORT OperacionalShareItem
{
    QString label = QStringLiteral("Sem descricao");
    double value = 0;
    qint64 transactions = 0;
    std::optional<double> share; // percent, when the payload gives it

    static OperacionalShareItem fromJson(const json::Object &object);
    // The payload's share, else this item's percentage of `total`.
    double shareOf(double total) const;
    bool operator==(const OperacionalShareItem &) const = default;
};

// Sales split by one criterion (fiscal model, payment method, modality, section).
struct ORVEX_APP_EXPORT OperacionalDistributionData
{
    double total = 0;
    QList<OperacionalShareItem> items;

    static OperacionalDistributionData fromJson(const json::Object &object);
    bool isEmpty() const { return total == 0 && items.isEmpty(); }
    bool operator==(const OperacionalDistributionData &) const = default;
};

struct ORVEX_APP_EXPORT DashboardOperacionalData
{
    OperacionalDistributionData modalidades;
    OperacionalDistributionData secoes;
    PriceDashboardData precos;

    static DashboardOperacionalData empty() { return {}; }
    bool operator==(const DashboardOperacionalData &) const = default;
};

struct ORVEX_APP_EXPORT DashboardData
{
    MetricValue sales;
    MetricValue margin;
    MetricValue averageTicket;
    MetricValue tickets; // attendances (receipts)
    QList<RankingItem> topProducts;
    QList<StoreComparison> storeComparisons;
    ResumoDashboardData resumo;
    QList<HourlySaleSlot> hourlySlots;
    QList<StoreHourlySales> storeHourlySales;
    OperacionalDistributionData salesModels;
    OperacionalDistributionData paymentMethods;
    std::optional<ComparativeSalesData> comparative;
    FinanceiroDashboardData financeiro;
    DashboardOperacionalData operacional;
    AbcCurveData abcCurve;
    // The period so far against earlier stretches; none when the answer has none.
    std::optional<SalesComparisons> comparisons;
    bool hasData = false;

    // Never fails. The answer may wrap the payload in "data"; a payload
    // without content gives empty().
    static DashboardData fromJson(const json::Object &response);
    static DashboardData empty();
    // The long lists of the answer (store product prices, daily receivables
    // and payables per store, ABC curve products), for reading them while
    // the answer is parsed.
    static const json::StreamPlan &streamPlan();

    // The sales metric, or the period's sales total when the metric is 0.
    MetricValue displaySales() const;
    bool _containsOnlyZeroes() const;

    bool operator==(const DashboardData &) const = default;

private:
    bool _hasContent() const;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const MetricValue &metric);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const RankingItem &item);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StoreComparison &comparison);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const OperacionalShareItem &item);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const OperacionalDistributionData &distribution);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const DashboardData &data);

} // namespace orvex
