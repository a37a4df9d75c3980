/*
 * Writes amounts, percentages and quantities as Brazilian text. Each function puts its own minus
 * sign in front and turns the decimal point of the fixed digits into a comma.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_formatters.h"

#include "core/formatters/number_formatters.h"

#include <cmath>

namespace orvex::financeiro {

namespace {

QString withComma(QString fixed)
{
    fixed.replace(QLatin1Char('.'), QLatin1Char(','));
    return fixed;
}

// One decimal below ten ("2,5"), none from ten on ("25").
QString compact(double value)
{
    // The unrounded value decides, so 9.96 still gets one decimal.
    return withComma(fixedMagnitude(value, value >= 10 ? 0 : 1));
}

} // namespace

QString formatCurrency(double value)
{
    const QString fixed = fixedMagnitude(value, 2);
    // Two decimals were asked for, so there is a point to split at: 1234.5 gives "1234", which is
    // grouped, and "50".
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    const QString sign = value < 0 ? QStringLiteral("- ") : QString();
    return sign + QStringLiteral("R$ ") + detail::groupThousands(fixed.left(dot)) +
           QLatin1Char(',') + fixed.mid(dot + 1);
}

QString formatCompactCurrency(double value)
{
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double magnitude = std::abs(value);
    // The largest unit is tested first. 999999 stays in "mil", as it is compared before rounding.
    if (magnitude >= 1e9)
        return sign + compact(magnitude / 1e9) + QStringLiteral(" bi");
    if (magnitude >= 1e6)
        return sign + compact(magnitude / 1e6) + QStringLiteral(" mi");
    if (magnitude >= 1e3)
        return sign + compact(magnitude / 1e3) + QStringLiteral(" mil");
    return sign + fixedMagnitude(magnitude, 0);
}

QString formatPercent(double value)
{
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + withComma(fixedMagnitude(value, 2)) + QLatin1Char('%');
}

QString formatQuantity(double value)
{
    // Infinity equals its own trunc() and would pass as whole without the first test. 3 gets no
    // decimals, 2.5 gets two.
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + withComma(fixedMagnitude(value, whole ? 0 : 2));
}

} // namespace orvex::financeiro
