/*
 * Turns numbers and dates into Brazilian display text, formatting the unsigned magnitude first and
 * adding sign and separators around it.
 */
#include "features/dashboard/presentation/operacional_formatters.h"

#include "core/formatters/date_formatters.h"
#include "core/formatters/number_formatters.h"

namespace orvex::operacional {

QString formatCurrency(double value)
{
    // The magnitude is rounded alone, so a small negative value keeps its sign.
    const QString fixed = fixedMagnitude(value, 2);
    // For 1234.5 the text is "1234.50" and dot is 4: the left part is grouped to "1.234" and
    // mid(5) gives "50".
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + QStringLiteral(" R$ ") + detail::groupThousands(fixed.left(dot)) +
           QLatin1Char(',') + fixed.mid(dot + 1);
}

QString formatPercent(double value)
{
    // As with currency, -0.04 keeps its sign and gives "-0,0%". Thousands are not grouped.
    QString fixed = fixedMagnitude(value, 1);
    fixed.replace(QLatin1Char('.'), QLatin1Char(','));
    return (value < 0 ? QStringLiteral("-") : QString()) + fixed + QLatin1Char('%');
}

QString formatShortDate(const std::optional<QDateTime> &date)
{
    // The optional is tested before it is dereferenced; an invalid date counts as none.
    if (!date || !date->isValid())
        return QStringLiteral("-");
    return formatDayMonthYear(date->date());
}

} // namespace orvex::operacional
