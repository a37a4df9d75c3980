#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/price_data.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QString>

#include <optional>

// Texts and figures of the item tiles and their tables, beside the
// operational formatter family (formatCurrency, formatPercent,
// formatShortDate).
namespace orvex::operacional {

// The text trimmed, or "-" when that is empty.
ORVEX_APP_EXPORT QString dashIfBlank(const QString &text);
// A whole value without grouping (1234, -3); otherwise three decimals with
// "," (2.5 -> "2,500").
ORVEX_APP_EXPORT QString formatItemNumber(double value);
ORVEX_APP_EXPORT QString formatNumberOrZero(const std::optional<double> &value);
ORVEX_APP_EXPORT QString formatCurrencyOrZero(const std::optional<double> &value);
// The store's id, else the first run of digits in its name, else its name.
ORVEX_APP_EXPORT QString storeNumberLabel(const StorePrices &store);
ORVEX_APP_EXPORT QString regularPriceActionLabel(const detail::ProductWithStore &row);
ORVEX_APP_EXPORT QString regularPriceActionTooltip(const detail::ProductWithStore &row);

// Cost of goods sold, gross profit, markup and margin of one product.
struct ORVEX_APP_EXPORT ProductProfitMetrics
{
    double cmv = 0;
    double grossProfit = 0;
    double markup = 0; // percent of the cost
    double margin = 0; // percent of the price

    static ProductProfitMetrics from(const StoreProductPrice &product);
    bool operator==(const ProductProfitMetrics &) const = default;
};

// The first known of final, accounting, cost, average, registered purchase
// and last purchase price; a known 0 counts.
ORVEX_APP_EXPORT double productCmv(const StoreProductPrice &product);

} // namespace orvex::operacional
