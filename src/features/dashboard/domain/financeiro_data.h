#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"
#include "features/dashboard/domain/rentabilidade_data.h"

#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QString>

// Receivables, payables and profitability (the payload's "financeiro"
// object), read with the finance family: exact keys, "," as decimal point.
namespace orvex {

// What a series stands for; decides its colour on the chart.
enum class FinanceiroSeriesKind { danger, success, warning, info, neutral };

// A point without a readable date is placed at the moment it was read.
struct ORVEX_APP_EXPORT FinanceiroPoint
{
    QDateTime date;
    double value = 0;

    static FinanceiroPoint fromJson(const json::Object &object);
    // The same reading over the members of a list entry read while parsing.
    static FinanceiroPoint fromJson(const json::FlatObject &members);
    bool operator==(const FinanceiroPoint &) const = default;
};

// One line of a store's chart (for example open, overdue or settled amounts).
struct ORVEX_APP_EXPORT FinanceiroSeries
{
    QString label = QStringLiteral("Serie");
    QList<FinanceiroPoint> points;
    FinanceiroSeriesKind kind = FinanceiroSeriesKind::neutral;

    static FinanceiroSeries fromJson(const json::Object &object);
    bool hasData() const;
    double total() const;
    bool operator==(const FinanceiroSeries &) const = default;
};

struct ORVEX_APP_EXPORT FinanceiroFilialSeries
{
    QString nome = QStringLiteral("Filial");
    QList<FinanceiroSeries> series;

    static FinanceiroFilialSeries fromJson(const json::Object &object);
    bool hasData() const;
    bool operator==(const FinanceiroFilialSeries &) const = default;
};

// Accounts receivable and accounts payable share one shape.
struct ORVEX_APP_EXPORT ContasFiliaisData
{
    QList<FinanceiroFilialSeries> filiais;

    bool hasData() const;
    bool operator==(const ContasFiliaisData &) const = default;

protected:
    static QList<FinanceiroFilialSeries> filiaisOf(const json::Object &object);
};

struct ORVEX_APP_EXPORT ContasReceberData : ContasFiliaisData
{
    static ContasReceberData fromJson(const json::Object &object);
    bool operator==(const ContasReceberData &) const = default;
};

struct ORVEX_APP_EXPORT ContasPagarData : ContasFiliaisData
{
    static ContasPagarData fromJson(const json::Object &object);
    bool operator==(const ContasPagarData &) const = default;
};

struct ORVEX_APP_EXPORT FinanceiroDashboardData
{
    ContasReceberData contasReceber;
    ContasPagarData contasPagar;
    RentabilidadeData rentabilidade;

    static FinanceiroDashboardData fromJson(const json::Object &object);
    bool hasData() const;
    bool operator==(const FinanceiroDashboardData &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, FinanceiroSeriesKind kind);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const FinanceiroPoint &point);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const FinanceiroSeries &series);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const FinanceiroFilialSeries &filial);

} // namespace orvex
