/*
 * Holds the figures of the dashboard summary as plain value types. ResumoDashboardData is the
 * root: it nests the period and month figures and carries the branch figures as lists. Each type
 * has its own static fromJson() taking one JSON object, and numbers start at zero until something
 * fills them. Equality is defaulted throughout, so a new field joins the comparison by itself,
 * while reading and debug output have to be extended by hand.
 */
#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDebug>
#include <QList>
#include <QString>

// The summary page's figures (the payload's "resumo" object), read with the
// summary family: exact keys, "." a thousands separator.
namespace orvex {

// The chosen period's movement.
struct ORVEX_APP_EXPORT ResumoSalesPeriod
{
    double salesTotal = 0;
    double customerReceipts = 0;
    double averageTicket = 0;
    double averagePrice = 0;
    double itemsQuantity = 0;
    double skuCount = 0;
    double productsPerReceipt = 0;
    double goal = 0;
    double purchasesTotal = 0;
    double purchaseBonusTotal = 0;

    static ResumoSalesPeriod fromJson(const json::Object &object);
    bool hasData() const;
    bool operator==(const ResumoSalesPeriod &) const = default;
};

// The calendar month of the period's last day against its goal.
struct ORVEX_APP_EXPORT ResumoSalesMonth
{
    double salesTotal = 0;
    // Copied by summaryMonthPacingInput() into the pacing input, which the store ranking then
    // shares among its stores.
    qint64 remainingDays = 0;
    double goal = 0;

    static ResumoSalesMonth fromJson(const json::Object &object);
    bool hasData() const;
    bool operator==(const ResumoSalesMonth &) const = default;
};

// Serves three lists of the root type, so whether the amount is sales, payables or receivables
// depends on the list holding it.
struct ORVEX_APP_EXPORT ResumoBranchAmount
{
    QString branchName = QStringLiteral("Filial");
    double amount = 0;

    static ResumoBranchAmount fromJson(const json::Object &object);
    bool operator==(const ResumoBranchAmount &) const = default;
};

struct ORVEX_APP_EXPORT ResumoBranchComparison
{
    QString branchName = QStringLiteral("Filial");
    double salesTotal = 0;
    double marginPercent = 0;

    static ResumoBranchComparison fromJson(const json::Object &object);
    bool operator==(const ResumoBranchComparison &) const = default;
};

struct ORVEX_APP_EXPORT ResumoDashboardData
{
    ResumoSalesPeriod periodSales;
    ResumoSalesMonth monthSales;
    QList<ResumoBranchAmount> monthSalesByBranch;
    QList<ResumoBranchComparison> branchComparisons;
    QList<ResumoBranchAmount> accountsPayableByBranch;
    QList<ResumoBranchAmount> accountsReceivableByBranch;

    static ResumoDashboardData fromJson(const json::Object &object);
    bool hasData() const;
    // The lists compare in order: the same branches in another sequence count as different data.
    bool operator==(const ResumoDashboardData &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const ResumoSalesPeriod &period);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const ResumoSalesMonth &month);

} // namespace orvex
