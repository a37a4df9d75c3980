/*
 * Builds the texts of the KPI tables. The two number functions take the digits from fixedMagnitude
 * and put the minus sign on themselves, so grouping and the decimal comma are applied to digits
 * alone.
 */
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"

#include "core/formatters/date_formatters.h"
#include "core/formatters/number_formatters.h"

namespace orvex {

QString indicadoresAggregationLabel(IndicadoresAggregation aggregation)
{
    switch (aggregation) {
    case IndicadoresAggregation::day:
        return QStringLiteral("Dia");
    case IndicadoresAggregation::month:
        return QStringLiteral("Mes");
    case IndicadoresAggregation::year:
        return QStringLiteral("Ano");
    }
    // Reached just for a value outside the three cases, which then gets an empty label.
    return {};
}

QString formatIndicadorCurrency(double value)
{
    // For -1234.5 the digits are "1234.50": "1234" is grouped to "1.234", "50" follows the comma,
    // and the result is "R$ -1.234,50".
    const QString fixed = fixedMagnitude(value, 2);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return QStringLiteral("R$ ") + sign + detail::groupThousands(fixed.left(dot)) +
           QLatin1Char(',') + fixed.mid(dot + 1);
}

QString formatIndicadorNumber(double value)
{
    QString fixed = fixedMagnitude(value, 3);
    fixed.replace(QLatin1Char('.'), QLatin1Char(','));
    return (value < 0 ? QStringLiteral("-") : QString()) + fixed;
}

QString formatIndicadorPeriod(QDate date, IndicadoresAggregation aggregation)
{
    switch (aggregation) {
    case IndicadoresAggregation::day:
        return formatDayMonthYear(date);
    case IndicadoresAggregation::month:
        return formatMonthYear(date);
    case IndicadoresAggregation::year:
        return QString::number(date.year());
    }
    return {};
}

} // namespace orvex
