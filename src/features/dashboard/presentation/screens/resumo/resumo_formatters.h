#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/month_pacing.h"
#include "features/dashboard/domain/rentabilidade_data.h"
#include "features/dashboard/domain/resumo_data.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The summary page's own figures and texts: its money and percent family,
// the movement title, the attention list, the goal summary and the month's
// pacing. Pure functions, so the page only lays out what they return.
namespace orvex {

// "R$ " + thousands with "." + "," + two decimals; the minus follows the
// blank ("R$ -1.234,50"). Values that are not finite count as 0.
ORVEX_APP_EXPORT QString resumoCurrency(double value);
// One decimal with a decimal comma and "%" (12.34 → "12,3%"); not finite → 0.
ORVEX_APP_EXPORT QString resumoPercent(double value);

namespace detail {

// dd/MM/yyyy.
ORVEX_APP_EXPORT QString formatDate(const QDate &date);
// "Movimento do Dia 05/03/2025" or "Movimento de 01/03/2025 ate 05/03/2025".
ORVEX_APP_EXPORT QString movementTitle(const QDate &start, const QDate &end);

} // namespace detail

// One line of the attention panel.
struct ORVEX_APP_EXPORT ResumoAlert
{
    enum class Accent { Orange, Red };
    QString iconName;
    Accent accent = Accent::Orange;
    QString message;

    bool operator==(const ResumoAlert &) const = default;
};

inline constexpr int kResumoAlertLimit = 5;

// The points that need attention, in order and at most five: no sales, no
// purchases, cost of sales missing, and (only without sales in a group of
// several stores) each selected store without sales in the month.
ORVEX_APP_EXPORT QList<ResumoAlert> resumoAlerts(const ResumoSalesPeriod &period,
                                                 const RentabilidadeData &rentabilidade,
                                                 const QList<DashboardStore> &stores,
                                                 const QStringList &selectedStoreIds,
                                                 const QList<MonthlyStoreSale> &monthlyStoreSales);

// The month's goal bar: what is still missing and how far along it is.
struct ORVEX_APP_EXPORT ResumoGoalFigures
{
    double goal = 0;      // a goal at or below 0 counts as 0
    double remaining = 0; // goal − realized, at least 0
    double ratio = 0;     // realized / goal within 0..1; 0 without a goal

    bool operator==(const ResumoGoalFigures &) const = default;
};

ORVEX_APP_EXPORT ResumoGoalFigures resumoGoalFigures(double realized, double goal);

// "Ritmo necessário: R$ X por dia" and "Projeção do mês: R$ Y (Z% da meta)",
// or empty texts when there is nothing to say.
ORVEX_APP_EXPORT QString resumoRequiredPaceText(const MonthPacing &pacing);
ORVEX_APP_EXPORT QString resumoProjectionText(const MonthPacing &pacing);

} // namespace orvex
