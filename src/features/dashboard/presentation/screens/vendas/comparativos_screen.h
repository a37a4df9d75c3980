#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/sales_comparisons.h"

#include <QDate>
#include <QWidget>

#include <optional>

namespace orvex {

// The "Comparativos" tab of the sales page: comparison cards, the monthly
// analysis and the two per-store charts (the store sales with their
// comparisons when the summary has them); one empty card without data.
class ORVEX_APP_EXPORT ComparativosScreen : public QWidget
{
    Q_OBJECT
public:
    ComparativosScreen(const std::optional<ComparativeSalesData> &data,
                       QDate startDate,
                       QDate endDate,
                       const QList<DashboardStore> &selectedStores,
                       const std::optional<SalesComparisons> &comparisons = std::nullopt,
                       QWidget *parent = nullptr);

    static constexpr int kMaxWidth = 1280;
};

} // namespace orvex
