#pragma once

#include "features/dashboard/domain/price_data.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QString>

#include <optional>

// Texts and figures of the item tiles and their tables, beside the
// operational formatter family (formatCurrency, formatPercent,
// formatShortDate).
namespace orvex::operacional {

// The text trimmed, or "-" when that is empty.
QString _dash(const QString &text);
// A whole value without grouping (1234, -3); otherwise three decimals with
// "," (2.5 -> "2,500").
QString _formatNumber(double value);
QString _formatZeroNumber(const std::optional<double> &value);
QString _formatZeroCurrency(const std::optional<double> &value);
// The store's id, else the first run of digits in its name, else its name.
QString _storeNumberLabel(const StorePrices &store);
QString _regularPriceActionLabel(const detail::ProductWithStore &row);
QString _regularPriceActionTooltip(const detail::ProductWithStore &row);

// Cost of goods sold, gross profit, markup and margin of one product.
struct ProductProfitMetrics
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
double _productCmv(const StoreProductPrice &product);

} // namespace orvex::operacional
