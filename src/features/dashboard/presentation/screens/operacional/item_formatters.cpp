/*
 * Prepares the texts and profit figures shown for an item in each store. Missing values are
 * replaced here, by a dash, a zero or a fallback field, so that the views can print the results as
 * they come. The profit metrics all rest on the one cost that productCmv picks.
 */
#include "features/dashboard/presentation/screens/operacional/item_formatters.h"

#include "features/dashboard/presentation/operacional_formatters.h"

#include <QRegularExpression>

#include <cmath>

namespace orvex::operacional {

QString dashIfBlank(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

QString formatItemNumber(double value)
{
    // NaN and the infinities have no sensible digits and would make the integer conversion below
    // undefined.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The limit keeps the cast well inside qint64. 1234.0 gives "1234", while larger whole values
    // take the three-decimal form.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatNumberOrZero(const std::optional<double> &value)
{
    return formatItemNumber(value.value_or(0));
}

QString formatCurrencyOrZero(const std::optional<double> &value)
{
    return formatCurrency(value.value_or(0));
}

QString storeNumberLabel(const StorePrices &store)
{
    const QString id = store.storeId.trimmed();
    if (!id.isEmpty())
        return id;
    // Static, so the pattern is compiled once. A store without an id named "Loja 012" gives "012",
    // leading zero kept.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = digits.match(store.storeName);
    return match.hasMatch() ? match.captured() : store.storeName;
}

QString regularPriceActionLabel(const detail::ProductWithStore &row)
{
    if (!row.hasPriceRecord)
        return QStringLiteral("Sem cadastro de preço");
    if (row.product.currentPrice == 0)
        return QStringLiteral("Definir preço de venda");
    return QStringLiteral("Alterar preço");
}

QString regularPriceActionTooltip(const detail::ProductWithStore &row)
{
    if (!row.hasPriceRecord)
        return QStringLiteral("Item sem cadastro de preço nesta filial");
    if (row.product.currentPrice == 0)
        return QStringLiteral("Definir primeiro preço de venda");
    return QStringLiteral("Alterar preço");
}

double productCmv(const StoreProductPrice &p)
{
    // The order of this list is the order of preference; moving an entry changes every figure
    // derived from the cost.
    for (const std::optional<double> &cost : {p.finalCost,
                                              p.accountingCost,
                                              p.costPrice,
                                              p.averageCost,
                                              p.registeredPurchasePrice,
                                              p.lastPurchasePrice}) {
        if (cost)
            return *cost;
    }
    return 0;
}

ProductProfitMetrics ProductProfitMetrics::from(const StoreProductPrice &product)
{
    ProductProfitMetrics metrics;
    metrics.cmv = productCmv(product);
    metrics.grossProfit = product.currentPrice - metrics.cmv;
    // Cost 10 and price 15 give a gross profit of 5, a markup of 50 and a margin of about 33.3. A
    // zero divisor yields 0 instead of an infinity or NaN.
    metrics.markup = metrics.cmv == 0 ? 0 : metrics.grossProfit / metrics.cmv * 100;
    metrics.margin =
        product.currentPrice == 0 ? 0 : metrics.grossProfit / product.currentPrice * 100;
    return metrics;
}

} // namespace orvex::operacional
