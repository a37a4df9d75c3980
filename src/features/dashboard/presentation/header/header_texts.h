#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The header's texts, as pure functions.
namespace orvex::header {

namespace detail {

// dd/MM/yyyy (the year unpadded).
ORVEX_APP_EXPORT QString format(const QDate &date);
// "07/03/2025", "1 a 31/03/2025" or "25/02/2025 a 03/03/2025".
ORVEX_APP_EXPORT QString formatPeriod(const QDate &start, const QDate &end);
// The compact store summary: "Nenhuma filial", "Todas as filiais (3)", ...
ORVEX_APP_EXPORT QString storeSummary(const QList<DashboardStore> &stores,
                                      const QStringList &selectedIds);

} // namespace detail

} // namespace orvex::header
